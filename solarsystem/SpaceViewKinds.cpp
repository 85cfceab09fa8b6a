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

const Row kRows[] = {
    {.kind = TYPE_BODY, .near3D = Near3DDistance, .sizeMatters = true, .glow = BodyGlow, .label = BodyLabel},
    // A body slot drawn with its moon shape model: a body's glow and label, the shape as its model.
    {.kind = TYPE_SHAPED_MOON,
     .near3D = Near3DDistance,
     .sizeMatters = true,
     .glow = BodyGlow,
     .label = BodyLabel,
     .model = ShapedMoonModel,
     .sunDistance = ShapedMoonSunDistance},
    {.kind = TYPE_ASTEROID,
     .near3D = NearSmallBodyDistance,
     .sizeMatters = true,
     .glow = SmallBodyGlow,
     .label = AsteroidLabel,
     .model = SmallBodyModel,
     .sunDistance = AsteroidSunDistance},
    {.kind = TYPE_COMET,
     .near3D = NearSmallBodyDistance,
     .sizeMatters = true,
     .glow = SmallBodyGlow,
     .label = CometLabel,
     .model = SmallBodyModel,
     .sunDistance = CometSunDistance},
    {.kind = TYPE_ADDITIONAL_OBJECT,
     .near3D = Near3DDistance,
     .glow = AdditionalObjectGlow,
     .label = AdditionalObjectLabel,
     .model = AdditionalObjectModel,
     .sunDistance = AdditionalObjectSunDistance,
     .placedObject = true},
    {.kind = TYPE_ARTIFICIAL_SATELLITE,
     .near3D = NearSatelliteDistance,
     .glow = SatelliteGlow,
     .label = SatelliteLabel,
     .model = SatelliteModel,
     .sunDistance = SatelliteSunDistance,
     .placedObject = true},
};

} // namespace

const Row &Of(TYPE kind)
{
    return RowOfKindOr(kRows, kind, kNoRow);
}

} // namespace spaceviewkinds
