#pragma once
// Heading pages of the events list and of the rises-and-sets table: the page
// template of the interface language ("/html/<folder>/ephemerides.html" and
// "/html/<folder>/rises.html" under the data directory) with the observing
// place, the date (rises and sets) and whether the times are universal or
// local times. Neither page is saved; a template that cannot be read gives an
// empty page and a log line.
#include <QString>

class CalculsAstronomiques;

namespace events
{

// Events page: the template filled with text (an HTML fragment, inserted as it is), the observer's
// latitude and longitude of sky and the local-time or universal-time notice.
QString BuildEventsPage(const CalculsAstronomiques &sky, int language, bool universalTime,
                        const QString &text);

// Rises-and-sets page: as the events page, plus the date (day, month 1..12, year; "MOIS" stays for
// another month value).
QString BuildRisesSetsPage(const CalculsAstronomiques &sky, int language, bool universalTime,
                           const QString &text, double day, double month, double year);

} // namespace events
