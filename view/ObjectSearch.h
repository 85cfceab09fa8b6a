#pragma once
// Object search of the find-an-object box: the query's normal form, the scan
// of the name tables and catalogue lists, and the result lines. Works on the
// lists that FileManager (and CalculsAstronomiques below it) hold; no widget,
// no screen.
#include <QString>
#include <QStringList>

class FileManager;

// Result-line prefixes; the selection of a clicked line recognises its kind by them.
namespace searchline
{
inline const QString SolarSystem = QStringLiteral("Solar system: ");
inline const QString DeepSky = QStringLiteral("Deep sky: ");
inline const QString DeepSkyExt = QStringLiteral("Deep sky ext: ");
inline const QString Asteroid = QStringLiteral("Asteroid: ");
inline const QString Comet = QStringLiteral("Comet: ");
inline const QString Exoplanet = QStringLiteral("Exoplanet: ");
inline const QString Satellite = QStringLiteral("Satellite: ");
inline const QString Object = QStringLiteral("Object: ");
inline const QString Star = QStringLiteral("Star: ");
inline const QString Constellation = QStringLiteral("Constellation: ");
inline const QString ConstellationLatin = QStringLiteral("Constellation (latin): ");
} // namespace searchline

// Most lines a search keeps (the "list ..." commands are not capped).
inline constexpr int SearchResultCap = 200;

// The forms of one typed query.
struct SearchQuery {
    qint64 number = 0; // the lower-cased text read as a base-10 integer, 0 when it is no number
    QString query;     // lower-cased, outer blanks removed, through FileManager::NormaliseSearchName
    QString compact;   // query with every space removed
};

// The query forms of the text typed in the box (normalise: the catalogue layer's search key).
SearchQuery PrepareSearchQuery(const QString &typed, const FileManager &files);

// Aliases ("jwst", "hst", "international space station"), then runs of spaces
// collapsed to one.
QString ApplySearchAliases(QString query);

// Inserts the space between a catalogue prefix at the start of the query and
// its number: "m31" -> "m 31", "ngc224" -> "ngc 224", "hr2491" -> "hr 2491";
// a number starting with 0 ("m0", "ngc0224") is left alone.
QString SpaceDesignations(QString query);

// Runs the whole search for a prepared query (of at least 2 characters):
// aliases, designation spacing, the name tables and catalogue lists in their
// fixed order, the cap, then the "list ..." commands. Lines are in the order
// found, not sorted; duplicates stay. An empty list means nothing was found.
QStringList SearchObjects(const FileManager &files, const SearchQuery &prepared);
