// Constellation of a direction by Roman's (1987) boundary strips, which run
// along lines of constant right ascension and declination at B1875.0.
#include "ephemeris/Constellation.h"

#include "app/Units.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/ReferenceTables.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double B1875 = 2405889.25855;                       // Julian day of the equinox B1875.0
constexpr double SecondsOfTimePerRadian = 13750.987083139758; // 86400 / 2 pi
constexpr char NotFound[] = "Constellation not found";
} // namespace

std::string ConstellationOfDirection(const Vector3d &v, double jd)
{
    Vector3d p = v;
    Precess(p, jd, 1);
    Precess(p, B1875, -1);

    double ra = std::atan2(p.y, p.x) * SecondsOfTimePerRadian;
    if (ra < 0.0)
        ra += 86400.0;
    const double dec = std::asin(std::clamp(p.z / p.Length(), -1.0, 1.0)) * units::RadiansToArcseconds;

    for (const ConstellationStrip &strip : ConstellationStrips) {
        if (strip.raLow <= ra && ra < strip.raHigh && dec > strip.decLow)
            return ConstellationResultNames[strip.constellation];
    }
    return NotFound;
}
