#include "catalogues/ObjectKinds.h"

#include "astro/KindRows.h"
#include "catalogues/FileManager.h"

namespace
{

using namespace objectkinds;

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

QString objectkinds::CometShapeName(const QString &cometName)
{
    QString name = cometName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name;
}
