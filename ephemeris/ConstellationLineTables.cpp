// Boundary segment records and the decoding of packed boundary vertices. The
// line, vertex and pair tables themselves are generated at build time.

#include "ephemeris/ConstellationLineTables.h"
#include "app/Units.h"

#include <cmath>
#include <numbers>

std::array<BoundarySegment, BoundaryPairCount> BoundarySegments{};

namespace
{

// Whole units plus the minutes held by the decimals, both parts with the
// sign of the stored value (-11.3 is -11 units 30 minutes, -11.5 units).
double unpackUnitsMinutes(double packed)
{
    const double whole = std::trunc(packed);
    const double minutes = (packed - whole) * 100.0;
    return whole + minutes / 60.0;
}

} // namespace

double PackedHoursMinutesToRadians(double packed)
{
    return unpackUnitsMinutes(packed) * 15.0 * units::DegreesToRadians;
}

double PackedDegreesMinutesToRadians(double packed)
{
    return unpackUnitsMinutes(packed) * units::DegreesToRadians;
}
