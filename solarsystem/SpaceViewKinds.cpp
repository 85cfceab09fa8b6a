#include "solarsystem/SpaceViewKinds.h"

#include "astro/KindRows.h"

namespace spaceviewkinds
{
namespace
{

// Nearer than this (million km) a body, the Sun or the star may be drawn in 3D; an additional object is.
constexpr double Near3DDistance = 30.0;
// Asteroids and comets nearer than this (million km).
constexpr double NearSmallBodyDistance = 1.0;
// Artificial satellites nearer than this (million km, 1000 km).
constexpr double NearSatelliteDistance = 0.001;

constexpr Row kNoRow{};

constexpr Row kRows[] = {
    {.kind = TYPE_BODY,
     .near3D = Near3DDistance,
     .sizeMatters = true,
     .glow = BodyGlow,
     .label = BodyLabel,
     .place = BodyPlace,
     .bodyOrientation = true,
     .globe = true,
     .surfacePlaces = BodySurfacePlaces,
     .slotHalo = true,
     .clearOfBodies = BodyClear},
    // A body slot drawn with its moon shape model: a body's place, glow and label, the shape as its model.
    {.kind = TYPE_SHAPED_MOON,
     .near3D = Near3DDistance,
     .sizeMatters = true,
     .glow = ShapedMoonGlow,
     .label = BodyLabel,
     .model = ShapedMoonModel,
     .sunDistance = ShapedMoonSunDistance,
     .place = BodyPlace,
     .bodyOrientation = true,
     .moonShape = true,
     .surfacePlaces = ShapedMoonSurfacePlaces},
    {.kind = TYPE_ASTEROID,
     .near3D = NearSmallBodyDistance,
     .sizeMatters = true,
     .glow = SmallBodyGlow,
     .label = AsteroidLabel,
     .model = SmallBodyModel,
     .sunDistance = AsteroidSunDistance,
     .place = AsteroidPlace,
     .carrier = SmallBodyCarrier,
     .smallBody = true,
     .pointHalo = true},
    {.kind = TYPE_COMET,
     .near3D = NearSmallBodyDistance,
     .sizeMatters = true,
     .glow = SmallBodyGlow,
     .label = CometLabel,
     .model = SmallBodyModel,
     .sunDistance = CometSunDistance,
     .place = CometPlace,
     .carrier = SmallBodyCarrier,
     .smallBody = true,
     .pointHalo = true},
    {.kind = TYPE_ADDITIONAL_OBJECT,
     .near3D = Near3DDistance,
     .glow = AdditionalObjectGlow,
     .label = AdditionalObjectLabel,
     .model = AdditionalObjectModel,
     .sunDistance = AdditionalObjectSunDistance,
     .placedObject = true,
     .place = AdditionalObjectPlace,
     .carrier = AdditionalObjectCarrier,
     .ownModel = true,
     .surfacePlaces = AdditionalObjectSurfacePlaces,
     .clearOfBodies = AdditionalObjectClear},
    {.kind = TYPE_ARTIFICIAL_SATELLITE,
     .near3D = NearSatelliteDistance,
     .glow = SatelliteGlow,
     .label = SatelliteLabel,
     .model = SatelliteModel,
     .sunDistance = SatelliteSunDistance,
     .placedObject = true,
     .place = SatellitePlace,
     .carrier = SatelliteCarrier,
     .pointHalo = true,
     .haloOfStandardMagnitude = true,
     .clearOfBodies = SatelliteClear},
    // The galaxies of the catalogue, drawn by their own step (never in 3D, no glow, label or model).
    {.kind = TYPE_COSMIC_FLOW_GALAXY, .galaxy = true},
};

// A kind drawn in 3D is placed, and a placed kind is oriented (as a body slot or by a carrier); a moon
// shape and a globe are body slots, the moon shape with its model; a small body and a kind that is its own
// model have a carrier; an object on its own path has its rule for a body hiding it.
constexpr bool RowsComplete()
{
    for (const Row &row : kRows) {
        if ((row.near3D > 0.0 && !row.place) || (row.place && !row.bodyOrientation && !row.carrier))
            return false;
        if ((row.moonShape && !(row.bodyOrientation && row.model)) || (row.globe && !row.bodyOrientation))
            return false;
        if (((row.smallBody || row.ownModel) && !row.carrier) || (row.placedObject && !row.clearOfBodies))
            return false;
    }
    return true;
}
static_assert(RowsComplete(), "each rule of a space-view row has the steps it needs");

} // namespace

const Row &Of(TYPE kind)
{
    return RowOfKindOr(kRows, kind, kNoRow);
}

} // namespace spaceviewkinds
