#pragma once
// Distances and directions of positions in the scene frame: heliocentric,
// million km, J2000 ecliptic axes with y toward the equinox, x toward
// longitude 90 deg and z toward the ecliptic pole. Shared by the parts of the
// computation step that place bodies, satellites and additional objects.
#include "app/Units.h"
#include "astro/DefPlanete.h"

#include "ephemeris/Reductions.h"

#include <cmath>

namespace scene
{

// Million km in one AU

// Length of (x, y, z), in the unit of the components
inline double Length(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

// rad, not reduced: longitude of (x, y) in scene axes, atan(x / y) plus pi when y < 0; 0 for the origin
inline double Longitude(double x, double y)
{
    if (x == 0.0 && y == 0.0)
        return 0.0;
    double l = std::atan(x / y);
    if (y < 0.0)
        l += units::Pi;
    return l;
}

// Heliocentric longitude rad [0, 2pi) and latitude rad of a scene position (any unit) whose distance
// from the Sun is r (same unit); latitude 0 when r is 0
inline void HeliocentricAngles(double x, double y, double z, double r, double &longitude, double &latitude)
{
    longitude = units::FoldTwoPi(Longitude(x, y));
    latitude = r > 0.0 ? std::asin(z / r) : 0.0;
}

// Geocentric direction of a scene position seen from the Earth's centre.
struct GeocentricPlace {
    double r = 0.0;       // AU, distance from the Earth's centre
    double lambda0 = 0.0; // rad, ecliptic longitude, not reduced
    double lambda = 0.0;  // rad, ecliptic longitude, [0, 2pi)
    double beta = 0.0;    // rad, ecliptic latitude
};

// Scene position x, y, z (million km) and the Earth's slot -> geocentric distance and J2000 ecliptic angles
inline GeocentricPlace Geocentric(double x, double y, double z, const DefPlanete &earth)
{
    const double vx = (x - earth.X) / units::MillionKmPerAU;
    const double vy = (y - earth.Y) / units::MillionKmPerAU;
    const double vz = (z - earth.Z) / units::MillionKmPerAU;
    GeocentricPlace g;
    g.r = Length(vx, vy, vz);
    g.beta = g.r > 0.0 ? std::asin(vz / g.r) : 0.0;
    g.lambda0 = Longitude(vx, vy);
    g.lambda = units::FoldTwoPi(g.lambda0);
    return g;
}

} // namespace scene
