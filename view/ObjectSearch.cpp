// Object search: query forms, the catalogue scans and the result lines.
#include "view/ObjectSearch.h"

#include "catalogues/FileManager.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"

#include <algorithm>
#include <array>

namespace
{

// A proper-name entry that names a solar-system body (the table's last entry, the Sun, under a star's
// catalogue number): the body search lists it, the star search does not.
bool NamesABody(const DefNomEtoile &star)
{
    return std::find(BodyNames.begin(), BodyNames.end(), star.Nom) != BodyNames.end();
}

// Catalogue prefixes that take a space before their number, with the length
// the query must exceed for the test to apply.
struct SpacedPrefix {
    const char *prefix;
    int longerThan;
};
constexpr std::array<SpacedPrefix, 7> kSpacedPrefixes{{
    {"m", 1},
    {"ngc", 3},
    {"ic", 2},
    {"hd", 2},
    {"hr", 2},
    {"hip", 3},
    {"gaia", 4},
}};

// The designation catalogues of the extended deep-sky list.
enum class EdscNumber { Ngc, Ic, Caldwell, Barnard, Ldn, Lbn, Pgc };
struct EdscPrefix {
    const char *prefix;
    QChar firstLetter;
    EdscNumber field;
    const char *line;
};
const std::array<EdscPrefix, 7> kEdscPrefixes{{
    {"ngc", QLatin1Char('N'), EdscNumber::Ngc, "NGC %1"},
    {"ic", QLatin1Char('I'), EdscNumber::Ic, "IC %1"},
    {"c", QLatin1Char('C'), EdscNumber::Caldwell, "C %1"},
    {"b", QLatin1Char('B'), EdscNumber::Barnard, "B %1"},
    {"ldn", QLatin1Char('L'), EdscNumber::Ldn, "LDN %1"},
    {"lbn", QLatin1Char('L'), EdscNumber::Lbn, "LBN %1"},
    {"pgc", QLatin1Char('P'), EdscNumber::Pgc, "PGC %1"},
}};

qint64 edscNumberOf(const DefNebulaBig &object, EdscNumber field)
{
    switch (field) {
    case EdscNumber::Ngc:
        return object.ngc;
    case EdscNumber::Ic:
        return object.ic;
    case EdscNumber::Caldwell:
        return object.caldwell;
    case EdscNumber::Barnard:
        return object.barnard;
    case EdscNumber::Ldn:
        return object.ldn;
    case EdscNumber::Lbn:
        return object.lbn;
    case EdscNumber::Pgc:
        return object.pgc;
    }
    return 0;
}

bool containsText(const QString &field, const QString &query)
{
    return field.contains(query, Qt::CaseInsensitive);
}

// The "list ..." commands: each replaces the lines with one whole list.
void applyListCommands(const FileManager &files, const QString &q, QStringList &lines)
{
    // A list of records named by their name field.
    const auto listNames = [&](const char *command, const QString &prefix, const auto &records) {
        if (!q.contains(QLatin1String(command)))
            return;
        lines.clear();
        for (const auto &record : records)
            lines << prefix + record.name;
    };
    listNames("list exo", searchline::Exoplanet, files.Exoplanetes);
    listNames("list ast", searchline::Asteroid, files.Asteroides);
    listNames("list com", searchline::Comet, files.Cometes);
    listNames("list satel", searchline::Satellite, files.Satellites);
    if (q.contains(QLatin1String("list star"))) {
        lines.clear();
        for (const DefNomEtoile &star : StarProperNames)
            if (!NamesABody(star))
                lines << searchline::Star + TranslateTableText(star.Nom);
    }
    if (q.contains(QLatin1String("list const"))) {
        lines.clear();
        for (const DefConstellation &constellation : ConstellationNames)
            lines << searchline::Constellation + TranslateTableText(constellation.Nom);
    }
    listNames("list deep", searchline::DeepSky, files.OpenNGCObjects);
}

} // namespace

SearchQuery PrepareSearchQuery(const QString &typed, const FileManager &files)
{
    SearchQuery prepared;
    QString q = typed.toLower();
    bool ok = false;
    prepared.number = q.toLongLong(&ok, 10);
    if (!ok)
        prepared.number = 0;
    qsizetype first = 0;
    while (first < q.size() && q.at(first) == QLatin1Char(' '))
        ++first;
    qsizetype last = q.size();
    while (last > first && q.at(last - 1) == QLatin1Char(' '))
        --last;
    q = q.mid(first, last - first);
    prepared.query = files.NormaliseSearchName(q);
    prepared.compact = prepared.query;
    prepared.compact.remove(QLatin1Char(' '));
    return prepared;
}

QString ApplySearchAliases(QString query)
{
    query.replace(QLatin1String("jwst"), QLatin1String("James Webb"));
    query.replace(QLatin1String("hst"), QLatin1String("Hubble"));
    query.replace(QLatin1String("international space station"), QLatin1String("iss"));
    while (query.contains(QLatin1String("  ")))
        query.replace(QLatin1String("  "), QLatin1String(" "));
    return query;
}

QString SpaceDesignations(QString query)
{
    for (const SpacedPrefix &spaced : kSpacedPrefixes) {
        const QString prefix = QString::fromLatin1(spaced.prefix);
        if (query.size() <= spaced.longerThan || !query.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (query.mid(prefix.size(), 1).toInt() == 0)
            continue;
        query.replace(prefix, prefix + QLatin1Char(' '), Qt::CaseInsensitive);
    }
    return query;
}

namespace
{

// Solar-system bodies (by their translated names), OpenNGC objects, asteroids, comets, exoplanets,
// satellites and additional objects whose names hold the query q; exoplanets by their compact keys.
void appendNamedObjects(const FileManager &files, const QString &q, const QString &compact,
                        QStringList &lines)
{
    for (const QString &body : BodyNames) {
        const QString name = TranslateTableText(body);
        if (!body.isEmpty() && containsText(files.NormaliseSearchName(name), q))
            lines << searchline::SolarSystem + name;
    }

    // OpenNGC: designation, second designation, then each of the other names that holds the query
    // (a line shows that name, not the whole comma-separated list).
    for (const DefNebula &object : files.OpenNGCObjects) {
        for (const QString *field : {&object.name, &object.commonName})
            if (containsText(*field, q))
                lines << searchline::DeepSky + *field;
        if (!containsText(object.identifiers, q))
            continue;
        for (const QString &identifier : object.identifiers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = identifier.trimmed();
            if (containsText(name, q))
                lines << searchline::DeepSky + name;
        }
    }

    for (const DefAsteroids &asteroid : files.Asteroides)
        if (containsText(asteroid.name, q))
            lines << searchline::Asteroid + asteroid.name;
    for (const DefComets &comet : files.Cometes)
        if (containsText(comet.name, q))
            lines << searchline::Comet + comet.name;
    for (const DefExoplanet &planet : files.Exoplanetes) {
        if (containsText(planet.searchKey, compact))
            lines << searchline::Exoplanet + planet.name;
        if (containsText(planet.alternateNamesKey, compact))
            lines << searchline::Exoplanet + planet.name;
    }
    for (const DefSatellites &satellite : files.Satellites)
        if (containsText(satellite.name, q))
            lines << searchline::Satellite + satellite.name;
    for (const DefObjetSup &object : files.ObjetsSupDef)
        if (containsText(object.name, q))
            lines << searchline::Object + object.name;
}

// Extended deep-sky list by catalogue number ("ngc 7000", "c 14", "pgc 2557").
void appendExtendedDeepSky(const FileManager &files, const QString &q, QStringList &lines)
{
    std::array<qint64, 7> wanted{};
    for (std::size_t p = 0; p < kEdscPrefixes.size(); ++p) {
        const QString prefix = QString::fromLatin1(kEdscPrefixes[p].prefix);
        wanted[p] = -1;
        if (!q.isEmpty() && q.contains(prefix, Qt::CaseInsensitive) &&
            q.at(0).toUpper() == kEdscPrefixes[p].firstLetter) {
            QString digits = q;
            digits.remove(prefix, Qt::CaseInsensitive).remove(QLatin1Char(' '));
            wanted[p] = digits.toLongLong();
        }
    }
    for (const DefNebulaBig &object : files.EDSCObjects)
        for (std::size_t p = 0; p < kEdscPrefixes.size(); ++p)
            if (wanted[p] > 0 && edscNumberOf(object, kEdscPrefixes[p].field) == wanted[p])
                lines << searchline::DeepSkyExt + QString::fromLatin1(kEdscPrefixes[p].line).arg(wanted[p]);
}

// A query that is a number (number != 0): the catalogue stars of that HD, HIP or HR number. Any other:
// the stars' proper, Bayer and Flamsteed names and the constellations' names that hold q.
void appendStarsAndConstellations(const FileManager &files, qint64 number, const QString &q,
                                  QStringList &lines)
{
    if (number != 0) {
        for (const DefStarsLevel1 &star : files.GaiaStarsLevel1) {
            if (star.hd == number)
                lines << searchline::Star + QStringLiteral("hd %1").arg(number);
            if (star.hip == number)
                lines << searchline::Star + QStringLiteral("hip %1").arg(number);
            if (star.hr == number)
                lines << searchline::Star + QStringLiteral("hr %1").arg(number);
        }
        return;
    }
    for (const DefNomEtoile &star : StarProperNames)
        for (const QString *field : {&star.Nom, &star.Bayer, &star.Flamsteed}) {
            if (field->isEmpty() || NamesABody(star))
                continue;
            const QString name = TranslateTableText(*field);
            if (containsText(files.NormaliseSearchName(name), q))
                lines << searchline::Star + name;
        }
    for (const DefConstellation &constellation : ConstellationNames) {
        const QString name = TranslateTableText(constellation.Nom);
        if (containsText(files.NormaliseSearchName(name), q))
            lines << searchline::Constellation + name;
        if (containsText(constellation.NomLatin, q))
            lines << searchline::ConstellationLatin + constellation.NomLatin;
    }
}

// Prefixed star numbers ("hd 39801", "hip 32349", "hr 2491", "bs 2491", "gaia ..."): each prefix the
// query starts with is removed from q, and the catalogue stars of the number left are listed.
void appendPrefixedStarNumbers(const FileManager &files, QString &q, QStringList &lines)
{
    struct StarPrefix {
        const char *prefix;
        const char *line;
    };
    static constexpr std::array<StarPrefix, 5> kStarPrefixes{{
        {"hd", "hd %1"},
        {"hip", "hip %1"},
        {"hr", "hr %1"},
        {"bs", "bs %1"},
        {"gaia", "gaia %1"},
    }};
    for (const StarPrefix &starPrefix : kStarPrefixes) {
        const QString prefix = QString::fromLatin1(starPrefix.prefix);
        if (!q.startsWith(prefix))
            continue;
        q.remove(prefix);
        const bool gaia = prefix == QLatin1String("gaia");
        const qint64 n = gaia ? qint64(q.toULongLong()) : q.toLongLong();
        if (n == 0)
            continue;
        const QString line =
            searchline::Star +
            QString::fromLatin1(starPrefix.line).arg(gaia ? QString::number(quint64(n)) : QString::number(n));
        for (const DefStarsLevel1 &star : files.GaiaStarsLevel1) {
            const qint64 number = prefix == QLatin1String("hd")    ? star.hd
                                  : prefix == QLatin1String("hip") ? star.hip
                                  : gaia                           ? star.sourceId
                                                                   : qint64(star.hr);
            if (number != n)
                continue;
            lines << line;
            if (gaia)
                break;
        }
    }
}

} // namespace

QStringList SearchObjects(const FileManager &files, const SearchQuery &prepared)
{
    QString q = SpaceDesignations(ApplySearchAliases(prepared.query));
    QStringList lines;
    appendNamedObjects(files, q, prepared.compact, lines);
    appendExtendedDeepSky(files, q, lines);
    appendStarsAndConstellations(files, prepared.number, q, lines);
    appendPrefixedStarNumbers(files, q, lines);
    while (lines.size() > SearchResultCap)
        lines.removeLast();
    // The list commands read the query as the star numbers left it.
    applyListCommands(files, q, lines);
    return lines;
}
