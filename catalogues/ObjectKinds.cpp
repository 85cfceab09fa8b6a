#include "catalogues/ObjectKinds.h"

#include "app/Units.h"
#include "astro/KindRows.h"
#include "catalogues/FileManager.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/NameTables.h"

// What a row reads of an object of its kind (its facts function): the place, size, magnitude and name
// of the record of that index. The name is the record's own (translated for the bodies and for the
// constellations' common names); the stars and the EDSC objects have none here (the information box
// names them from their catalogue numbers).
namespace
{

template <class List> bool inList(qint64 index, const List &list)
{
    return index >= 0 && std::uint64_t(index) < std::uint64_t(list.size());
}

// The horizontal place of a record.
void takeHorizontal(ObjectFacts &f, double azimuth, double altitude)
{
    f.horizontal = true;
    f.azimuth = azimuth;
    f.altitude = altitude;
}

// The scene place of a record with x, y, z members.
template <class Record> void takeScene(ObjectFacts &f, const Record &r)
{
    f.inScene = true;
    f.x = r.x;
    f.y = r.y;
    f.z = r.z;
}

// A catalogue star or deep-sky record: J2000 place and magnitude.
template <class Record> void takeSky(ObjectFacts &f, const Record &r, float magnitude)
{
    f.ra = double(r.ra);
    f.dec = double(r.dec);
    f.magnitude = double(magnitude);
}

// An asteroid or a comet: their records have the same fields.
template <class Record> void takeMinorBody(ObjectFacts &f, const Record &r)
{
    takeScene(f, r);
    f.ra = r.raJ2000;
    f.dec = r.decJ2000;
    f.distance = r.observerDistance;
    f.diameterKm = double(r.diameter);
    f.apparentSize = 2.0 * double(r.angularRadius);
    f.magnitude = double(r.magnitude);
    takeHorizontal(f, r.azimuth, r.altitude);
    f.name = r.name;
}

// A catalogue star: of the 3D star list when it is in use, else of Gaia part 1.
bool StarFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    const std::size_t n = std::size_t(index);
    if (!m.Etoiles3D.empty()) {
        if (!inList(index, m.Etoiles3D))
            return false;
        const DefEtoile3D &e = m.Etoiles3D[n];
        takeScene(f, e);
        f.distance = double(e.distance);
        f.magnitude = double(e.apparentMagnitude);
        return true;
    }
    if (!inList(index, m.GaiaStarsLevel1))
        return false;
    takeSky(f, m.GaiaStarsLevel1[n], m.GaiaStarsLevel1[n].magnitude);
    return true;
}

bool GaiaPart2StarFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.GaiaStarsLevel2))
        return false;
    const std::size_t n = std::size_t(index);
    takeSky(f, m.GaiaStarsLevel2[n], m.GaiaStarsLevel2[n].magnitude);
    return true;
}

bool GaiaPart3StarFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.GaiaStarsLevel3))
        return false;
    const std::size_t n = std::size_t(index);
    takeSky(f, m.GaiaStarsLevel3[n], m.GaiaStarsLevel3[n].magnitude);
    return true;
}

bool TileStarFacts(const FileManager &m, qint64 index, qint64 tile, ObjectFacts &f)
{
    if (!inList(tile, m.GaiaTiles) || !inList(index, m.GaiaTiles[std::size_t(tile)].stars))
        return false;
    const std::size_t n = std::size_t(index);
    takeSky(f, m.GaiaTiles[std::size_t(tile)].stars[n], m.GaiaTiles[std::size_t(tile)].stars[n].magnitude);
    return true;
}

bool BodyFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (index > 40 || !inList(index, m.Planete))
        return false;
    const std::size_t n = std::size_t(index);
    const DefPlanete &b = m.Planete[n];
    f.inScene = true;
    f.x = b.X;
    f.y = b.Y;
    f.z = b.Z;
    f.ra = b.AscensionDroite;
    f.dec = b.Declinaison;
    f.distance = b.DistanceObservateur;
    f.diameterKm = b.Diametre;
    f.apparentSize = b.DiametreApparent;
    f.magnitude = double(b.Magnitude);
    takeHorizontal(f, b.Azimut, b.Hauteur);
    if (n < BodyNames.size())
        f.name = TranslateTableText(BodyNames[n]);
    return true;
}

bool AsteroidFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.Asteroides))
        return false;
    takeMinorBody(f, m.Asteroides[std::size_t(index)]);
    return true;
}

bool CometFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.Cometes))
        return false;
    takeMinorBody(f, m.Cometes[std::size_t(index)]);
    return true;
}

bool ExoplanetFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.Exoplanetes))
        return false;
    const DefExoplanet &e = m.Exoplanetes[std::size_t(index)];
    f.ra = e.raJ2000;
    f.dec = e.decJ2000;
    takeHorizontal(f, e.azimuth, e.altitude);
    f.name = e.name;
    return true;
}

bool GalaxyFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.CosmicFlows))
        return false;
    const DefGalaxy &g = m.CosmicFlows[std::size_t(index)];
    takeScene(f, g);
    f.distance = g.cameraDistance;
    f.apparentSize = g.diameter / 60.0 * units::DegreesToRadians;
    f.name = g.name;
    return true;
}

bool AdditionalObjectFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.ObjetsSupDef))
        return false;
    const DefObjetSup &o = m.ObjetsSupDef[std::size_t(index)];
    takeScene(f, o);
    f.ra = o.raJ2000;
    f.dec = o.decJ2000;
    f.distance = o.observerDistance;
    f.diameterKm = o.diameter;
    f.apparentSize = o.apparentDiameter;
    f.magnitude = double(o.magnitude);
    takeHorizontal(f, o.azimuth, o.altitude);
    f.name = o.name;
    return true;
}

bool OpenNGCFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.OpenNGCObjects))
        return false;
    const DefNebula &o = m.OpenNGCObjects[std::size_t(index)];
    takeSky(f, o, o.magnitude);
    f.name = o.name;
    return true;
}

bool EDSCFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.EDSCObjects))
        return false;
    const DefNebulaBig &o = m.EDSCObjects[std::size_t(index)];
    takeSky(f, o, o.visualMagnitude);
    return true;
}

bool SatelliteFacts(const FileManager &m, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, m.Satellites))
        return false;
    const DefSatellites &s = m.Satellites[std::size_t(index)];
    takeScene(f, s);
    f.ra = s.rightAscension;
    f.dec = s.declination;
    f.distance = s.observerDistance;
    f.diameterKm = s.size;
    f.apparentSize = 2.0 * s.apparentRadius;
    f.magnitude = double(s.magnitude);
    takeHorizontal(f, s.azimuth, s.altitude);
    f.name = s.name;
    return true;
}

bool ConstellationFacts(const FileManager &, qint64 index, qint64, ObjectFacts &f)
{
    if (!inList(index, ConstellationNames))
        return false;
    f.name = TranslateTableText(ConstellationNames[std::size_t(index)].Nom);
    return true;
}

// The name a comet's shape is listed under: its own with '/' written '-'.
QString CometShapeName(const QString &cometName)
{
    QString name = cometName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name;
}

constexpr ObjectKindRow kNoRow{.kind = TYPE_NONE, .name = "no kind"};

constexpr ObjectKindRow kRows[] = {
    kNoRow,
    {.kind = TYPE_STAR, .name = "star", .facts = StarFacts, .recordKind = TYPE_STAR},
    {.kind = TYPE_GAIA_PART2_STAR,
     .name = "Gaia part 2 star",
     .facts = GaiaPart2StarFacts,
     .recordKind = TYPE_GAIA_PART2_STAR},
    {.kind = TYPE_GAIA_PART3_STAR,
     .name = "Gaia part 3 star",
     .facts = GaiaPart3StarFacts,
     .recordKind = TYPE_GAIA_PART3_STAR},
    {.kind = TYPE_TILE_STAR, .name = "tile star", .facts = TileStarFacts, .recordKind = TYPE_TILE_STAR},
    {.kind = TYPE_BODY,
     .name = "body",
     .facts = BodyFacts,
     .recordKind = TYPE_BODY,
     .notesByName = true,
     .pageIdMarker = "ID_PLANETE",
     .newsBeside = true,
     .newsHiddenSmall = true},
    // The probe information page's kind: its records are additional objects, which it reads itself.
    {.kind = TYPE_SPACE_PROBE, .name = "space probe", .pageIdMarker = "ID_SONDE"},
    {.kind = TYPE_ASTEROID,
     .name = "asteroid",
     .facts = AsteroidFacts,
     .recordKind = TYPE_ASTEROID,
     .labelClass = LABEL_ASTEROIDS_NAMES,
     .smallLabelClass = LABEL_ASTEROIDS_NAMES,
     .notesByName = true,
     .pageIdMarker = "ID_PLANETE",
     .shapes = &FileManager::AsteroidShapes,
     .shapeModelOf = &DefObjetSup::asteroidIndex,
     .newsByName = true,
     .newsBeside = true},
    // A body slot the space view draws with its moon shape model.
    {.kind = TYPE_SHAPED_MOON, .name = "moon with a shape model", .recordKind = TYPE_BODY},
    {.kind = TYPE_COMET,
     .name = "comet",
     .facts = CometFacts,
     .recordKind = TYPE_COMET,
     .labelClass = LABEL_COMETS_NAMES,
     .smallLabelClass = LABEL_COMETS_NAMES,
     .notesByName = true,
     .pageIdMarker = "ID_PLANETE",
     .shapes = &FileManager::CometShapes,
     .shapeName = CometShapeName,
     .shapeModelOf = &DefObjetSup::cometIndex,
     .newsByName = true,
     .newsBeside = true},
    {.kind = TYPE_EXOPLANET,
     .name = "exoplanet",
     .facts = ExoplanetFacts,
     .recordKind = TYPE_EXOPLANET,
     .labelClass = LABEL_EXOPLANETS_NAMES,
     .smallLabelClass = LABEL_EXOPLANETS_NAMES,
     .notesByName = true},
    {.kind = TYPE_COSMIC_FLOW_GALAXY,
     .name = "cosmic-flow galaxy",
     .facts = GalaxyFacts,
     .recordKind = TYPE_COSMIC_FLOW_GALAXY,
     .falseColoursWhenFar = true},
    // Spacecraft under a kilometre are labelled in the probes' colour.
    {.kind = TYPE_ADDITIONAL_OBJECT,
     .name = "additional object",
     .facts = AdditionalObjectFacts,
     .recordKind = TYPE_ADDITIONAL_OBJECT,
     .smallLabelClass = LABEL_PROBES_NAMES,
     .newsByName = true,
     .newsBeside = true,
     .newsHiddenSmall = true},
    {.kind = TYPE_OPENNGC_OBJECT,
     .name = "OpenNGC object",
     .facts = OpenNGCFacts,
     .recordKind = TYPE_OPENNGC_OBJECT},
    {.kind = TYPE_EDSC_OBJECT, .name = "EDSC object", .facts = EDSCFacts, .recordKind = TYPE_EDSC_OBJECT},
    {.kind = TYPE_ARTIFICIAL_SATELLITE,
     .name = "artificial satellite",
     .facts = SatelliteFacts,
     .recordKind = TYPE_ARTIFICIAL_SATELLITE,
     .labelClass = LABEL_SATELLITES_NAMES,
     .smallLabelClass = LABEL_SATELLITES_NAMES,
     .pageIdMarker = "ID_SATELLITE",
     .pageGivesNextPass = true},
    {.kind = TYPE_CONSTELLATION,
     .name = "constellation",
     .facts = ConstellationFacts,
     .recordKind = TYPE_CONSTELLATION},
    // The space view's surface place names, which only their glyphs carry.
    {.kind = TYPE_SURFACE_PLACE, .name = "surface place"},
    // The Seti@Home marker of the sky: a context menu's kind only.
    {.kind = TYPE_SETI_MARKER, .name = "Seti@Home marker"},
    // News articles keep their places in the news list, which the view reads itself.
    {.kind = TYPE_NEWS_ARTICLE, .name = "news article"},
};

// Every kind has its row; what a row says of its records (the notes' names, the news rules, the far
// galaxies, the shapes) it reads through its facts; an article named by a record is placed beside it; a
// kind with shapes names the field its shape models point back with.
constexpr bool RowsComplete()
{
    for (const TYPE kind : AllKinds)
        if (!RowOfKind(kRows, kind))
            return false;
    for (const ObjectKindRow &row : kRows) {
        const bool readsRecords = row.notesByName || row.newsByName || row.newsBeside ||
                                  row.newsHiddenSmall || row.falseColoursWhenFar || row.shapes;
        if ((readsRecords && !row.facts) || (row.newsByName && !row.newsBeside) ||
            (!row.shapes != !row.shapeModelOf) || (row.shapeName && !row.shapes))
            return false;
    }
    return true;
}
static_assert(RowsComplete(), "one row per kind; each rule of a row on records has the records' facts");

} // namespace

const ObjectKindRow &objectKind(TYPE kind)
{
    return RowOfKindOr(kRows, kind, kNoRow);
}

bool hasObjectKindRow(TYPE kind)
{
    return RowOfKind(kRows, kind) != nullptr;
}

bool IsBodySlot(TYPE kind)
{
    return objectKind(kind).recordKind == TYPE_BODY;
}
