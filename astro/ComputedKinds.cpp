/*
 * Ties each record kind in the table to its computing functions, so callers look up a row and test
 * its pointers instead of switching on the kind.
 */
#include "astro/ComputedKinds.h"

#include "astro/KindRows.h"

namespace computedkinds
{
namespace
{

// Lives at namespace scope because Of returns a reference, which must outlive the call.
constexpr Row kNoRow{};

const Row kRows[] = {
    {.kind = TYPE_STAR, .stars3D = true},
    {.kind = TYPE_BODY, .magnitude = BodyMagnitude, .skyPlace = BodySkyPlace, .placeAround = BodyAround},
    {.kind = TYPE_ASTEROID, .magnitude = AsteroidMagnitude},
    {.kind = TYPE_COMET, .magnitude = CometMagnitude},
    {.kind = TYPE_ADDITIONAL_OBJECT,
     .magnitude = AdditionalObjectMagnitude,
     .skyPlace = AdditionalObjectSkyPlace,
     .placeAround = AdditionalObjectAround},
    {.kind = TYPE_ARTIFICIAL_SATELLITE, .skyPlace = SatelliteSkyPlace, .placeAround = SatelliteAround},
};

} // namespace

const Row &Of(TYPE kind)
{
    return RowOfKindOr(kRows, kind, kNoRow);
}

} // namespace computedkinds
