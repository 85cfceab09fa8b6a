// The clicked result line and the quick-pick words of the find-an-object box.
#include "view/SearchSelection.h"

#include "app/Basic.h"
#include "astro/TYPE.h"
#include "catalogues/FileManager.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"
#include "view/ObjectSearch.h"

#include <QDebug>

#include <algorithm>
#include <array>

namespace
{

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when one entry of the comma-separated list equals name exactly.
bool nameInCommaList(const QString &list, const QString &name)
{
    const QStringList entries = list.split(QLatin1Char(','));
    return std::any_of(entries.begin(), entries.end(), [&](const QString &entry) { return entry == name; });
}

// The names keep the order of the records, so a position in the result is also the record's index;
// RebuildDisplayIndex stores such positions as record indices.
template <typename Records, typename NameOf>
std::vector<QString> namesOf(const Records &records, NameOf nameOf)
{
    std::vector<QString> names;
    names.reserve(records.size());
    for (const auto &record : records)
        names.push_back(nameOf(record));
    return names;
}

// Finds the record of that name (case ignored) and puts it in its display list (the files' object list of
// that number) when no entry equals it exactly; its kind is computed from now on, and shown when the list
// was empty (ShowPickedKind); its part of the display index is rebuilt (RebuildDisplayIndex's
// caseInsensitive and offset). Its index, -1 when there is none.
template <typename Record>
qint64 displayNamed(FileManager &files, SearchActions &actions, int list, const std::vector<Record> &records,
                    const QString &name, bool caseInsensitive, std::size_t offset)
{
    const auto found =
        std::find_if(records.begin(), records.end(), [&](const Record &r) { return sameText(r.name, name); });
    if (found == records.end())
        return -1;
    // Work goes on in a copy of the list, which is handed back only at the end, once
    // RebuildDisplayIndex has dropped the entries that name no record.
    std::vector<QString> names = files.ObjectList(list);
    // Has to be read before the push below, which would make the list non-empty.
    const bool firstOfList = names.empty();
    // The record's own spelling is compared and added, not the text of the result line: for a
    // record "Ceres", a line naming "ceres" adds "Ceres".
    if (std::find(names.begin(), names.end(), found->name) == names.end())
        names.push_back(found->name);
    actions.ShowPickedKind(list, firstOfList);
    // The part is built on its own from position 0, with -1 in each unused slot;
    // SetDisplayIndexPart then puts it at the kind's real offset.
    std::vector<qint64> part(DisplayIndexSpan, -1);
    RebuildDisplayIndex(names, namesOf(records, [](const Record &r) { return r.name; }), caseInsensitive,
                        part, 0);
    actions.SetDisplayIndexPart(offset, part);
    // The move empties the local copy, so this has to stay after the last use of names.
    files.SetObjectList(list, std::move(names));
    return found - records.begin();
}

// The loop position in BodyNames is the body number given to the lock and the selection. Names are
// compared in their translated form and with case; empty table entries are skipped, and the first
// match ends the search.
void selectBody(FileManager &files, SearchActions &actions, const QString &name)
{
    for (int k = 0; k < int(BodyNames.size()); ++k) {
        if (BodyNames[std::size_t(k)].isEmpty() || TranslateTableText(BodyNames[std::size_t(k)]) != name)
            continue;
        // The shape is asked for only in navigation 3D, and before the lock.
        if (!files.Planetarium)
            actions.DownloadMoonShape(k);
        actions.LockOnPlanet(k, 0.0);
        actions.SelectFromSearch(k, TYPE_BODY);
        return;
    }
}

// Takes the first object of that name, case ignored. The search ends there even when the lock
// fails, so a later object of the same name is not tried.
void selectAdditionalObject(FileManager &files, SearchActions &actions, const QString &name)
{
    for (std::size_t k = 0; k < files.ObjetsSupDef.size(); ++k) {
        const DefObjetSup &object = files.ObjetsSupDef[k];
        if (!sameText(object.name, name))
            continue;
        // An object with a trajectory file is locked on as a probe, one without by its name alone.
        // An xyz_name of "cassini.xyz" becomes "/data/cassini.xyz", the same form that the quick
        // picks pass.
        const bool locked =
            object.xyz_name.isEmpty()
                ? actions.LockOnObjectByName(object.name)
                : actions.LockOnProbe(object.name, QStringLiteral("/data/") + object.xyz_name);
        // A failed lock leaves the selection as it was.
        if (locked)
            actions.SelectFromSearch(qint64(k), TYPE_ADDITIONAL_OBJECT);
        return;
    }
}

// The latin flag says which of the two names the result line carried: the Latin one is compared as
// stored, the other after translation. The constellation is selected in both modes, but locked
// only in the planetarium.
void selectConstellation(FileManager &files, SearchActions &actions, const QString &name, bool latin)
{
    for (std::size_t k = 0; k < ConstellationNames.size(); ++k) {
        const DefConstellation &c = ConstellationNames[k];
        if (!sameText(latin ? c.NomLatin : TranslateTableText(c.Nom), name))
            continue;
        actions.SelectFromSearch(qint64(k), TYPE_CONSTELLATION);
        if (files.Planetarium)
            actions.SetLock(qint64(k), TYPE_CONSTELLATION, false, true);
        return;
    }
}

void selectSatellite(FileManager &files, SearchActions &actions, const QString &name)
{
    // The pack's result is not looked at: the satellite is searched in the list whether or not the
    // installation worked.
    if (sameText(name, QStringLiteral("iss")))
        actions.InstallModule(QStringLiteral("iss.zip"), QStringLiteral("big-iss.zip"));
    if (sameText(name, QStringLiteral("hubble")))
        actions.InstallModule(QStringLiteral("hubble.zip"), QStringLiteral("big-hubble.zip"));
    // Satellites are display list 0 and the one kind whose display index is rebuilt with case
    // ignored; comets (list 1) and asteroids (list 2) need the exact spelling.
    const qint64 s = displayNamed(files, actions, 0, files.Satellites, name, true, DisplayIndexSatellites);
    if (s < 0)
        return;
    // The lock goes by the catalogue's spelling, not by that of the line, and the selection
    // follows only when the lock succeeded.
    if (actions.LockOnObjectByName(files.Satellites[std::size_t(s)].name))
        actions.SelectFromSearch(s, TYPE_ARTIFICIAL_SATELLITE);
}

void selectAsteroid(FileManager &files, SearchActions &actions, const QString &name)
{
    const qint64 a = displayNamed(files, actions, 2, files.Asteroides, name, false, DisplayIndexAsteroids);
    if (a < 0)
        return;
    // Comes after displayNamed, so that the positions are computed with the asteroid already in
    // its display list, and before the lock.
    actions.RecomputePositions();
    if (!files.Planetarium)
        actions.DownloadAsteroidShape(a);
    actions.LockOnAsteroid(a, 0.0);
    actions.SelectFromSearch(a, TYPE_ASTEROID);
}

// Same steps and order as selectAsteroid, with the comets' display list and index part: list the
// comet, recompute, ask for its shape in navigation 3D, then lock and select.
void selectComet(FileManager &files, SearchActions &actions, const QString &name)
{
    const qint64 c = displayNamed(files, actions, 1, files.Cometes, name, false, DisplayIndexComets);
    if (c < 0)
        return;
    actions.RecomputePositions();
    if (!files.Planetarium)
        actions.DownloadCometShape(c);
    actions.LockOnComet(c, 0.0);
    actions.SelectFromSearch(c, TYPE_COMET);
}

// Exoplanets have no display list to extend here, so the catalogue is searched directly, case
// ignored. The first match is taken, and the positions are recomputed before the lock.
void selectExoplanet(FileManager &files, SearchActions &actions, const QString &name)
{
    for (std::size_t e = 0; e < files.Exoplanetes.size(); ++e) {
        if (!sameText(files.Exoplanetes[e].name, name))
            continue;
        actions.RecomputePositions();
        actions.LockOnExoplanet(qint64(e));
        actions.SelectFromSearch(qint64(e), TYPE_EXOPLANET);
        return;
    }
}

// First cosmic-flows galaxy of that name (names of one character are never taken), -1 when none.
qint64 galaxyNamed(const FileManager &files, const QString &name)
{
    for (std::size_t g = 0; g < files.CosmicFlows.size(); ++g) {
        const QString &galaxy = files.CosmicFlows[g].name;
        if (galaxy.size() > 1 && sameText(galaxy, name))
            return qint64(g);
    }
    return -1;
}

// Tries the catalogue designations one after the other. The tests only ask whether the letters
// occur in the name, with case, so one name can enter several branches; the found flag and the n >
// 0 checks decide which of them acts. An IC or NGC name is first looked up among the cosmic-flows
// galaxies, and the EDSC number is used only when no galaxy has that name.
void selectEdscObject(FileManager &files, SearchActions &actions, const QString &name)
{
    bool found = false;
    auto galaxyScan = [&] {
        const qint64 g = galaxyNamed(files, name);
        if (g < 0)
            return;
        actions.LockOnGalaxy(g, 0.0);
        actions.SelectFromSearch(g, TYPE_COSMIC_FLOW_GALAXY);
        found = true;
    };
    // Works on a copy, as QString::remove changes the string itself. "NGC 224" loses "NGC" and the
    // space and gives 224; when any other letter is left, as in "NGC 224A", toLongLong gives 0 and
    // the caller's n > 0 check drops the name.
    auto numberWithout = [&](const QString &prefix) {
        QString digits = name;
        return digits.remove(prefix).remove(QLatin1Char(' ')).toLongLong();
    };
    // Locks on and selects the first record whose catalogue field equals n. The field is passed as
    // a small function, so that one scan serves all the designations; setsFlag says whether the
    // result is reported in found.
    auto edscScan = [&](auto field, qint64 n, bool setsFlag) {
        for (std::size_t k = 0; k < files.EDSCObjects.size(); ++k) {
            if (qint64(field(files.EDSCObjects[k])) != n)
                continue;
            actions.LockOnNebulaBig(qint64(k), 0.0);
            actions.SelectFromSearch(qint64(k), TYPE_EDSC_OBJECT);
            if (setsFlag)
                found = true;
            return;
        }
        if (setsFlag)
            found = false;
    };
    if (name.contains(QLatin1String("IC"))) {
        galaxyScan();
        const qint64 n = numberWithout(QStringLiteral("IC"));
        // Requiring n > 0 rejects names that gave no number, and also keeps a record whose field
        // is 0 from matching.
        if (!found && n > 0)
            edscScan([](const DefNebulaBig &r) { return r.ic; }, n, true);
    }
    if (name.contains(QLatin1String("NGC"))) {
        galaxyScan();
        const qint64 n = numberWithout(QStringLiteral("NGC"));
        if (!found && n > 0)
            edscScan([](const DefNebulaBig &r) { return r.ngc; }, n, true);
    }
    // An "LBN 5" also enters here, but removing "B" leaves "LN5", which reads as 0, so only its
    // own branch below searches for it.
    if (name.contains(QLatin1String("B"))) {
        const qint64 n = numberWithout(QStringLiteral("B"));
        if (!found && n > 0)
            edscScan([](const DefNebulaBig &r) { return r.barnard; }, n, true);
    }
    // Without the "GC" exclusion, NGC and PGC names would enter here too. An "IC 10" still does,
    // but "I10" reads as 0 and nothing is searched.
    if (name.contains(QLatin1String("C")) && !name.contains(QLatin1String("GC"))) {
        const qint64 n = numberWithout(QStringLiteral("C"));
        if (!found && n > 0)
            edscScan([](const DefNebulaBig &r) { return r.caldwell; }, n, true);
    }
    if (name.contains(QLatin1String("LDN"))) {
        const qint64 n = numberWithout(QStringLiteral("LDN"));
        if (!found && n > 0)
            edscScan([](const DefNebulaBig &r) { return r.ldn; }, n, true);
    }
    if (name.contains(QLatin1String("LBN"))) {
        const qint64 n = numberWithout(QStringLiteral("LBN"));
        if (!found && n > 0)
            edscScan([](const DefNebulaBig &r) { return r.lbn; }, n, true);
    }
    if (name.contains(QLatin1String("PGC"))) {
        const qint64 n = numberWithout(QStringLiteral("PGC"));
        // The last branch: nothing reads found after it, so the scan need not report.
        if (!found && n > 0)
            edscScan([](const DefNebulaBig &r) { return r.pgc; }, n, false);
    }
}

// OpenNGC record k and the galaxy g that stands for it (-1 none): in navigation 3D the galaxy is
// locked on, in the planetarium the record; the galaxy is the selection when there is one.
void lockOpenNGCRecord(FileManager &files, SearchActions &actions, qint64 k, qint64 g)
{
    if (g >= 0) {
        if (files.Planetarium)
            actions.LockOnNebula(k, 0.0);
        else
            actions.LockOnGalaxy(g, 0.0);
        actions.SelectFromSearch(g, TYPE_COSMIC_FLOW_GALAXY);
    } else {
        actions.LockOnNebula(k, 0.0);
        actions.SelectFromSearch(k, TYPE_OPENNGC_OBJECT);
    }
}

// Three passes, each reached only when the one before found nothing: the IC or NGC name itself,
// then the other identifiers of each record, then the common names. "M 31" holds neither "IC" nor
// "NGC", so it skips the first pass and is found through a record's identifiers.
void selectOpenNGCObject(FileManager &files, SearchActions &actions, const QString &name)
{
    bool found = false;
    const std::vector<DefNebula> &list = files.OpenNGCObjects;
    if (name.contains(QLatin1String("IC")) || name.contains(QLatin1String("NGC"))) {
        const qint64 g = galaxyNamed(files, name);
        // A galaxy of exactly this name comes before the OpenNGC record and is locked on in both
        // modes; the record list is searched only without one.
        if (g >= 0) {
            actions.LockOnGalaxy(g, 0.0);
            actions.SelectFromSearch(g, TYPE_COSMIC_FLOW_GALAXY);
            found = true;
        } else {
            for (std::size_t k = 0; k < list.size(); ++k) {
                // Names of one character or none are passed over, as in galaxyNamed.
                if (list[k].name.size() > 1 && sameText(list[k].name, name)) {
                    actions.LockOnNebula(qint64(k), 0.0);
                    actions.SelectFromSearch(qint64(k), TYPE_OPENNGC_OBJECT);
                    found = true;
                    break;
                }
            }
        }
    }
    // One of an object's other names, as a result line shows it ("M 31", "UGC 454"): equal to an
    // entry of the list, so that "M 3" is not taken for the "M 31" of an earlier record.
    for (std::size_t k = 0; k < list.size() && !found; ++k) {
        // Empty pieces, such as the one after a trailing comma, are dropped. The others are
        // trimmed before the comparison, so a space after a comma does no harm.
        const QStringList others = list[k].identifiers.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (std::any_of(others.begin(), others.end(),
                        [&](const QString &other) { return sameText(other.trimmed(), name); })) {
            lockOpenNGCRecord(files, actions, qint64(k), galaxyNamed(files, list[k].name));
            return;
        }
    }
    // Only the first pass can have set the flag here, since a match in the second returns at once.
    if (found)
        return;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const DefNebula &record = list[k];
        if (record.commonName.size() <= 1 || !sameText(record.commonName, name))
            continue;
        // The galaxy standing for the record may be listed under the record's name, its common
        // name or one of its identifiers. The first galaxy that fits any of the three is taken,
        // and -1 makes lockOpenNGCRecord use the record itself.
        qint64 g = -1;
        for (std::size_t i = 0; i < files.CosmicFlows.size() && g < 0; ++i) {
            const QString &galaxy = files.CosmicFlows[i].name;
            if (galaxy.size() > 1 && (sameText(galaxy, record.name) || sameText(galaxy, record.commonName) ||
                                      nameInCommaList(record.identifiers, galaxy)))
                g = qint64(i);
        }
        lockOpenNGCRecord(files, actions, qint64(k), g);
        return;
    }
}

// Says which catalogue number a search compares: "hd", "hip" and "hr" lines each have their own
// value, and "bs" lines use Hr.
enum class StarNumber { Hd, Hip, Hr };

// One overload for each star type, so that lockOnStarNumber can treat both lists alike. The hr
// field is widened to the common 64-bit type of the comparison.
qint64 starNumber(const DefStarsLevel1 &star, StarNumber which)
{
    return which == StarNumber::Hd ? star.hd : which == StarNumber::Hip ? star.hip : qint64(star.hr);
}

qint64 starNumber(const DefEtoile3D &star, StarNumber which)
{
    return which == StarNumber::Hd ? star.hd : which == StarNumber::Hip ? star.hip : qint64(star.hr);
}

// Locks on and selects the first star of that number: the Gaia part-1 star in the planetarium,
// the 3D star in navigation 3D.
void lockOnStarNumber(FileManager &files, SearchActions &actions, StarNumber which, qint64 n)
{
    if (files.Planetarium) {
        for (std::size_t k = 0; k < files.GaiaStarsLevel1.size(); ++k)
            if (starNumber(files.GaiaStarsLevel1[k], which) == n) {
                actions.LockOnStar(qint64(k));
                actions.SelectFromSearch(qint64(k), TYPE_STAR);
                return;
            }
    } else {
        // The 3D star list is prepared before it is searched. When no star has the number, the
        // lock and the selection stay as they were.
        actions.InitEtoiles3d();
        for (std::size_t k = 0; k < files.Etoiles3D.size(); ++k)
            if (starNumber(files.Etoiles3D[k], which) == n) {
                actions.LockOnStar3D(qint64(k), 0.0);
                actions.SelectFromSearch(qint64(k), TYPE_STAR);
                return;
            }
    }
}

// A line is either a proper name, turned into an HD number through StarProperNames, or a catalogue
// prefix followed by a number. The prefixes are lower case and include their space: "hip 27989" is
// cut to "27989" and compared with the hip field.
void selectStar(FileManager &files, SearchActions &actions, const QString &name, qint64 number)
{
    qint64 h = number;
    bool found = false;
    if (number == 0) {
        // The break leaves only the scan of one field. The fields are tried in this order, so a
        // match in a later one replaces the HD number of an earlier one.
        for (auto field : {&DefNomEtoile::Nom, &DefNomEtoile::Bayer, &DefNomEtoile::Flamsteed})
            for (const DefNomEtoile &star : StarProperNames)
                if (!(star.*field).isEmpty() && TranslateTableText(star.*field) == name) {
                    h = star.HD;
                    found = true;
                    break;
                }
    }
    const bool hdLine = name.startsWith(QLatin1String("hd "));
    // A name already resolved through the table keeps its HD number; otherwise the digits after
    // the prefix are read.
    if (hdLine && !found)
        h = QString(name).remove(QLatin1String("hd ")).toLongLong();
    if (hdLine || found)
        lockOnStarNumber(files, actions, StarNumber::Hd, h);
    if (name.startsWith(QLatin1String("hip ")))
        lockOnStarNumber(files, actions, StarNumber::Hip,
                         QString(name).remove(QLatin1String("hip ")).toLongLong());
    if (name.startsWith(QLatin1String("hr ")))
        lockOnStarNumber(files, actions, StarNumber::Hr,
                         QString(name).remove(QLatin1String("hr ")).toLongLong());
    // BS and HR are two names for the same Bright Star numbering, so both prefixes search the hr
    // field.
    if (name.startsWith(QLatin1String("bs ")))
        lockOnStarNumber(files, actions, StarNumber::Hr,
                         QString(name).remove(QLatin1String("bs ")).toLongLong());
    if (name.startsWith(QLatin1String("gaia "))) {
        // Read as unsigned to accept the full 64-bit range, then cast to the signed type of the
        // comparison.
        const qint64 id = qint64(QString(name).remove(QLatin1String("gaia ")).toULongLong());
        if (!files.Planetarium)
            actions.InitEtoiles3d();
        for (std::size_t k = 0; k < files.GaiaStarsLevel1.size(); ++k)
            if (files.GaiaStarsLevel1[k].sourceId == id) {
                actions.SelectFromSearch(qint64(k), TYPE_STAR);
                break;
            }
    }
}

} // namespace

// Compacts list in place, keeping its order, and notes for each kept entry the position of its
// name in names. With list {"Ceres", "Foo", "Vesta"} and names {"Vesta", "Ceres"}, list becomes
// {"Ceres", "Vesta"} and the slots from offset on hold 1, 0 and then -1 up to the span.
void RebuildDisplayIndex(std::vector<QString> &list, const std::vector<QString> &names, bool caseInsensitive,
                         std::vector<qint64> &index, std::size_t offset)
{
    // The index only grows here; slots outside this kind's span keep their values.
    if (index.size() < offset + DisplayIndexSpan)
        index.resize(offset + DisplayIndexSpan, -1);
    std::size_t j = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString entry = list[i];
        const auto named = std::find_if(names.begin(), names.end(), [&](const QString &name) {
            return caseInsensitive ? sameText(name, entry) : name == entry;
        });
        if (named == names.end())
            continue;
        // The write position never passes the read position, so no unread entry is overwritten.
        list[j] = entry;
        // Entries beyond the span stay in the list but get no slot, which keeps this kind from
        // writing into the slots after its own.
        if (j < DisplayIndexSpan)
            index[offset + j] = qint64(named - names.begin());
        ++j;
    }
    // The list ends at the write position: an entry that named nothing leaves no copy behind.
    list.resize(j);
    // Clears what an earlier, longer list left in the rest of the span.
    for (std::size_t r = j; r < DisplayIndexSpan; ++r)
        index[offset + r] = -1;
}

// Turns the clicked line into a lock and a selection: the prefix chooses the kind, and the text
// after it is the name searched in that kind's catalogue. The number matters only for star lines.
// A line with no known prefix does nothing.
void ApplySearchResultLine(FileManager &files, SearchActions &actions, const QStringList &lines,
                           qsizetype index, qint64 number)
{
    // An index of -1 means that no line is chosen and is not worth a log line.
    if (index == -1 || lines.isEmpty())
        return;
    qDebug() << "Select object: " << index;
    // Other indices outside the list are logged above but must stop here, since QStringList::at
    // needs a valid one.
    if (index < 0 || index >= lines.size())
        return;
    const QString line = lines.at(index);
    // One kind per line, by the prefix the line starts with: a name that holds another kind's word
    // ("Object", "Star", "Comet", ...) starts no second lookup.
    const auto named = [&line](const QString &prefix, QString &name) {
        // A failed test leaves name untouched, so the chain below can share one variable.
        if (!line.startsWith(prefix))
            return false;
        name = line.mid(prefix.size());
        return true;
    };
    QString name;
    // The first prefix that fits wins, so the order of these tests matters wherever one prefix is
    // the beginning of another.
    if (named(searchline::SolarSystem, name))
        selectBody(files, actions, name);
    else if (named(searchline::Object, name))
        selectAdditionalObject(files, actions, name);
    else if (named(searchline::Constellation, name))
        selectConstellation(files, actions, name, false);
    else if (named(searchline::ConstellationLatin, name))
        selectConstellation(files, actions, name, true);
    else if (named(searchline::Satellite, name))
        selectSatellite(files, actions, name);
    else if (named(searchline::Asteroid, name))
        selectAsteroid(files, actions, name);
    else if (named(searchline::Comet, name))
        selectComet(files, actions, name);
    else if (named(searchline::Exoplanet, name))
        selectExoplanet(files, actions, name);
    else if (named(searchline::DeepSkyExt, name))
        selectEdscObject(files, actions, name);
    else if (named(searchline::DeepSky, name))
        selectOpenNGCObject(files, actions, name);
    else if (named(searchline::Star, name))
        selectStar(files, actions, name, number);
}

namespace
{

// Picks of the planets with their fixed lock-on (bodies 0 to 9 in this order).
const std::array<const char *, 10> kPlanetWords{"Sun",     "Mercury", "Venus",  "Earth",   "Mars",
                                                "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};
// Moons locked on as bodies.
const std::array<const char *, 15> kMoonWords{"Moon",      "Europa",  "Ganymede", "Callisto", "Titan",
                                              "Enceladus", "Miranda", "Ariel",    "Umbriel",  "Titania",
                                              "Oberon",    "Triton",  "Nereide",  "Protee",   "Charon"};
// Moons whose 3D shape is fetched first in navigation 3D.
const std::array<const char *, 8> kShapedMoonWords{"Io",   "Mimas",    "Tethys",  "Dione",
                                                   "Rhea", "Hyperion", "Iapetus", "Phoebe"};

// HD number of the star of the "Star" pick.
constexpr qint64 kStarPickHd = 39801;

// The comparison is exact, case included. The table's type is left open because the word tables
// have different lengths.
bool wordIn(const QString &word, const auto &table)
{
    return std::any_of(table.begin(), table.end(), [&](const char *w) { return word == QLatin1String(w); });
}

// Compares the untranslated names, unlike selectBody: the quick-pick words are fixed English
// words, whatever the language of the display.
int bodyNamed(const QString &word)
{
    for (std::size_t k = 0; k < BodyNames.size(); ++k)
        if (BodyNames[k] == word)
            return int(k);
    return -1;
}

// The caller chooses how strict the match is: probes, Phobos and Deimos need the exact case, while
// Iss and Hubble are found in any case.
qint64 objectNamed(const FileManager &files, const QString &name, Qt::CaseSensitivity cs)
{
    for (std::size_t k = 0; k < files.ObjetsSupDef.size(); ++k)
        if (files.ObjetsSupDef[k].name.compare(name, cs) == 0)
            return qint64(k);
    return -1;
}

void switchToNavigation3D(FileManager &files, SearchActions &actions)
{
    // The test makes repeated calls harmless: in navigation 3D already, nothing is switched.
    if (files.Planetarium)
        actions.ModeSwitch();
}

// The galaxy picks: the galaxy pack, navigation 3D at the galaxy scale, the lock on the named galaxy.
void galaxyPick(FileManager &files, SearchActions &actions, const QString &galaxyName, double distance,
                bool selectGalaxy)
{
    // The pack comes before any change of mode or scale, so a failed installation leaves the scene
    // as it was.
    if (!actions.InstallModule(QStringLiteral("Galactic.zip"), QString()))
        return;
    switchToNavigation3D(files, actions);
    actions.UseGalaxiesCatalogue();
    actions.SetSceneScale(false, true);
    Basic log;
    // By now the mode and the scale have changed; a failed load is logged and leaves them so,
    // without a lock.
    if (!actions.LoadGalaxiesCatalogue()) {
        log.Trace(QStringLiteral("Can't load Cosmic Flow data"), 0);
        return;
    }
    log.Trace(QStringLiteral("Loading Cosmic data"), 0);
    qint64 g = -1;
    for (std::size_t i = 0; i < files.CosmicFlows.size() && g < 0; ++i)
        if (files.CosmicFlows[i].name == galaxyName)
            g = qint64(i);
    if (g < 0)
        return;
    actions.PrepareGalaxies3D();
    actions.LockOnGalaxy(g, distance);
    // M31 and M51 become the selection. The two Milky Way picks select nothing and only slide the
    // search box out.
    if (selectGalaxy)
        actions.SelectFromSearch(g, TYPE_COSMIC_FLOW_GALAXY);
    else
        actions.SlideSearchBoxOut();
}

// Spacecraft with their own module and trajectory.
void probePick(FileManager &files, SearchActions &actions, const QString &word, const QString &module,
               const QString &trajectory)
{
    // Unlike in galaxyPick, the mode changes before the installation, so navigation 3D stays on
    // even when the pack fails.
    switchToNavigation3D(files, actions);
    if (!actions.InstallModule(module, QString()))
        return;
    const qint64 k = objectNamed(files, word, Qt::CaseSensitive);
    // Without a definition of that name there is nothing to select, but the lock is still tried,
    // as it needs only the name and the trajectory.
    if (k >= 0)
        actions.SelectFromSearch(k, TYPE_ADDITIONAL_OBJECT);
    actions.LockOnProbe(word, trajectory);
}

// The two satellites with 3D models (Iss, Hubble): pack, lock, display-list entry, selection.
void satellitePick(FileManager &files, SearchActions &actions, const QString &name, const QString &module,
                   const QString &bigModule, const QString &listedName)
{
    switchToNavigation3D(files, actions);
    if (!actions.InstallModule(module, bigModule))
        return;
    // Comes before the lookup, so the lock is asked for even when the object list has no such
    // entry.
    actions.LockOnProbe(name, QString());
    const qint64 k = objectNamed(files, name, Qt::CaseInsensitive);
    if (k < 0)
        return;
    const auto &list = files.ListeSatellites;
    // Case is ignored, so an "ISS" already listed is not added again for the pick "Iss".
    if (std::none_of(list.begin(), list.end(), [&](const QString &entry) { return sameText(entry, name); })) {
        // Grows a copy, since the list is read through a const reference and replaced as a whole
        // by SetObjectList.
        std::vector<QString> grown = list;
        grown.push_back(listedName);
        files.SetObjectList(0, std::move(grown));
    }
    if (name == QLatin1String("Hubble"))
        actions.LoadHubbleOrientation(CalculsAstronomiques::JourJulienMaintenant());
    // k is an index into ObjetsSupDef, hence this kind; selectSatellite, which searches
    // files.Satellites, selects with TYPE_ARTIFICIAL_SATELLITE instead.
    actions.SelectFromSearch(k, TYPE_ADDITIONAL_OBJECT);
    actions.LockOnProbe(name, QString());
}

} // namespace

// True means that the word is a quick pick, not that the pick worked: a failed installation or a
// missing object still gives true. False means that nothing was done.
bool ServeQuickPick(FileManager &files, SearchActions &actions, const QString &word)
{
    if (word.isEmpty())
        return false;
    const bool galaxyWord = word == QLatin1String("VL") || word == QLatin1String("M31") ||
                            word == QLatin1String("M51") || word == QLatin1String("HighScale");
    // Checked before any action, because the scale below is set for each word that gets that far,
    // and an unknown word must not change the scene.
    const bool known = galaxyWord || wordIn(word, kPlanetWords) || wordIn(word, kMoonWords) ||
                       wordIn(word, kShapedMoonWords) || word == QLatin1String("Phobos") ||
                       word == QLatin1String("Deimos") || word == QLatin1String("Totality") ||
                       word == QLatin1String("Voyager 1") || word == QLatin1String("Voyager 2") ||
                       word == QLatin1String("Cassini") || word == QLatin1String("Iss") ||
                       word == QLatin1String("Hubble") || word == QLatin1String("Star");
    if (!known)
        return false;
    // Served before the scale is set below, since galaxyPick sets the opposite one.
    if (galaxyWord) {
        if (word == QLatin1String("VL"))
            galaxyPick(files, actions, QStringLiteral("Milky way"), 0.0, false);
        else if (word == QLatin1String("M31"))
            galaxyPick(files, actions, QStringLiteral("NGC 224"), 0.0, true);
        else if (word == QLatin1String("M51"))
            galaxyPick(files, actions, QStringLiteral("NGC 5194"), 0.0, true);
        else
            galaxyPick(files, actions, QStringLiteral("Milky way"), 1e14, false);
        return true;
    }
    actions.SetSceneScale(true, false);
    // The position in the table is the body number: "Earth" is entry 3 and locks on body 3.
    for (std::size_t k = 0; k < kPlanetWords.size(); ++k)
        if (word == QLatin1String(kPlanetWords[k])) {
            actions.LockOnPlanet(int(k), 0.0);
            actions.SelectFromSearch(qint64(k), TYPE_BODY);
            return true;
        }
    if (wordIn(word, kMoonWords) || wordIn(word, kShapedMoonWords)) {
        const int k = bodyNamed(word);
        // The word is a known pick, so it counts as served even without a body of that name.
        if (k < 0)
            return true;
        if (wordIn(word, kShapedMoonWords) && !files.Planetarium)
            actions.DownloadMoonShape(k);
        actions.LockOnPlanet(k, 0.0);
        actions.SelectFromSearch(k, TYPE_BODY);
        return true;
    }
    // These two moons are additional objects from their own pack, not bodies, so they are searched
    // by name in ObjetsSupDef. The mode is not switched, and the lock is tried even when the
    // search finds nothing.
    if (word == QLatin1String("Phobos") || word == QLatin1String("Deimos")) {
        if (!actions.InstallModule(QStringLiteral("phobos-deimos.zip"), QString()))
            return true;
        const qint64 k = objectNamed(files, word, Qt::CaseSensitive);
        if (k >= 0)
            actions.SelectFromSearch(k, TYPE_ADDITIONAL_OBJECT);
        actions.LockOnObjectByName(word);
        return true;
    }
    // A view rather than an object: orbits on, navigation 3D, a lock on the Sun at distance 9000
    // and the boxes closed, with no new selection.
    if (word == QLatin1String("Totality")) {
        files.SetOrbitsShown(true);
        switchToNavigation3D(files, actions);
        actions.LockOnPlanet(BodySun, 9000.0);
        actions.CloseAllBoxes();
        return true;
    }
    if (word == QLatin1String("Voyager 1"))
        probePick(files, actions, word, QStringLiteral("voyager.zip"), QStringLiteral("/data/voyager1.xyz"));
    else if (word == QLatin1String("Voyager 2"))
        probePick(files, actions, word, QStringLiteral("voyager.zip"), QStringLiteral("/data/voyager2.xyz"));
    else if (word == QLatin1String("Cassini"))
        probePick(files, actions, word, QStringLiteral("cassini.zip"), QStringLiteral("/data/cassini.xyz"));
    else if (word == QLatin1String("Iss"))
        satellitePick(files, actions, QStringLiteral("Iss"), QStringLiteral("iss.zip"),
                      QStringLiteral("big-iss.zip"), QStringLiteral("ISS"));
    else if (word == QLatin1String("Hubble"))
        satellitePick(files, actions, QStringLiteral("Hubble"), QStringLiteral("hubble.zip"),
                      QStringLiteral("big-hubble.zip"), QStringLiteral("HUBBLE"));
    else if (word == QLatin1String("Star")) {
        // The mode is switched first, then the 3D star list is prepared before the loop reads it.
        switchToNavigation3D(files, actions);
        actions.InitEtoiles3d();
        // The lock and the selection name the same entry of the 3D star list: while that list is
        // filled, a TYPE_STAR star is one of its entries.
        for (std::size_t k = 0; k < files.Etoiles3D.size(); ++k)
            if (files.Etoiles3D[k].hd == kStarPickHd) {
                actions.LockOnStar3D(qint64(k), 0.0);
                actions.SelectFromSearch(qint64(k), TYPE_STAR);
                break;
            }
    }
    return true;
}
