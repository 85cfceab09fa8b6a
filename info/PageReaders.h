#pragma once
// Readers of pages the download engine saved as files: the pressure and
// temperature of a current-weather page, the pointing of a space telescope
// from its orientation page, the article of a mobile encyclopedia page and the
// simplified descriptions of an information answer file. Each reads the file as text and says whether it
// found what it looks for; on false the outputs are left as they were unless
// said otherwise.
#include <QString>

namespace pagereaders
{

// Current-weather page: the temperature after "Current Temperature" (and the two characters that
// follow it) up to two characters before the next "</div>", then, on a later line, the pressure after
// "Pressure: " up to "hPa</div>". True when both were read, the pressure is not negative and the
// temperature not below -273.15; pressure then in hPa as read, temperature in degrees Celsius rounded
// to the nearest whole degree (halves away from zero).
bool ParseWeatherPage(const QString &path, double &pressure, double &temperature);

// Orientation page: the first line holding "&amp;ra=" gives ra and dec (degrees) of the link.
// True with ra and dec in radians when both are non-zero numbers; when either is 0 (or not a
// number) both are set to 0 and the result is false; false and untouched without such a line.
bool ExtractSkyPosition(const QString &path, double &rightAscension, double &declination);

// Host of the mobile encyclopedia whose /wiki links are made absolute when the page's own address
// has no host.
inline const QString DefaultEncyclopediaHost = QStringLiteral("fr.m.wikipedia.org");

// Mobile encyclopedia page saved at path, downloaded from pageUrl: the lines from the one holding
// "<h1 id=" (cut to start at its "<h1 ") up to and including the first one holding "<footer class",
// joined; then the section edit links removed, protocol-relative addresses ("//...") given the https
// scheme, "/wiki" links made absolute on the host of pageUrl, and scripts, event attributes and
// unsafe addresses removed. True with text set (empty without a heading line); false with text
// untouched when the file cannot be opened or is empty.
bool CleanWikipediaPage(const QString &path, QString &text, const QString &pageUrl = QString());

// The simplified description of an information answer file (group "RESULT" of an INI file) in the
// interface language: "wiki_simpl_fr" for language 2, "wiki_simpl_es" for 3, otherwise
// "wiki_simpl_en"; empty when the file or the key is missing. A path without ".html" (case
// sensitive) is not read: false, text untouched.
bool ReadSimplifiedDescription(const QString &path, int language, QString &text);

} // namespace pagereaders
