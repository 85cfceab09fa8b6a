#include "catalogues/ObjectKinds.h"

#include "astro/KindRows.h"

namespace
{

using namespace objectkinds;

constexpr ObjectKindRow kNoRow{.kind = TYPE_NONE, .name = "no kind"};

const ObjectKindRow kRows[] = {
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
    {.kind = TYPE_BODY, .name = "body", .facts = BodyFacts, .recordKind = TYPE_BODY},
    // The probe information page's kind: its records are additional objects, which it reads itself.
    {.kind = TYPE_SPACE_PROBE, .name = "space probe"},
    {.kind = TYPE_ASTEROID,
     .name = "asteroid",
     .facts = AsteroidFacts,
     .recordKind = TYPE_ASTEROID,
     .labelClass = LABEL_ASTEROIDS_NAMES,
     .smallLabelClass = LABEL_ASTEROIDS_NAMES},
    // A body slot the space view draws with its moon shape model.
    {.kind = TYPE_SHAPED_MOON, .name = "moon with a shape model", .recordKind = TYPE_BODY},
    {.kind = TYPE_COMET,
     .name = "comet",
     .facts = CometFacts,
     .recordKind = TYPE_COMET,
     .labelClass = LABEL_COMETS_NAMES,
     .smallLabelClass = LABEL_COMETS_NAMES},
    {.kind = TYPE_EXOPLANET,
     .name = "exoplanet",
     .facts = ExoplanetFacts,
     .recordKind = TYPE_EXOPLANET,
     .labelClass = LABEL_EXOPLANETS_NAMES,
     .smallLabelClass = LABEL_EXOPLANETS_NAMES},
    {.kind = TYPE_COSMIC_FLOW_GALAXY,
     .name = "cosmic-flow galaxy",
     .facts = GalaxyFacts,
     .recordKind = TYPE_COSMIC_FLOW_GALAXY},
    // Spacecraft under a kilometre are labelled in the probes' colour.
    {.kind = TYPE_ADDITIONAL_OBJECT,
     .name = "additional object",
     .facts = AdditionalObjectFacts,
     .recordKind = TYPE_ADDITIONAL_OBJECT,
     .smallLabelClass = LABEL_PROBES_NAMES},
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
     .smallLabelClass = LABEL_SATELLITES_NAMES},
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

} // namespace

const ObjectKindRow &objectKind(TYPE kind)
{
    return RowOfKindOr(kRows, kind, kNoRow);
}

bool hasObjectKindRow(TYPE kind)
{
    return RowOfKind(kRows, kind) != nullptr;
}
