#pragma once
// Where an observer on the Earth's ellipsoid stands seen from the Earth's centre: rho sin(phi') and
// rho cos(phi'), in equatorial radii, from the geodetic latitude and the height above the ellipsoid
// (the IAU 1976 ellipsoid). The sky computations, the satellites' topocentric places and the
// position sensors all take them from here.
#include <cmath>

namespace geodesy
{
inline constexpr double PolarToEquatorialRatio = 0.99664719; // b / a
inline constexpr double EquatorialRadiusMetres = 6378140.0;
} // namespace geodesy

// Geodetic latitude rad (the poles included) and height m -> rho sin(phi') and rho cos(phi')
inline void GeodeticParallaxFactors(double latitude, double height, double &rhoSinPhi, double &rhoCosPhi)
{
    using namespace geodesy;
    const double u = std::atan(PolarToEquatorialRatio * std::tan(latitude));
    rhoSinPhi = PolarToEquatorialRatio * std::sin(u) + height / EquatorialRadiusMetres * std::sin(latitude);
    rhoCosPhi = std::cos(u) + height / EquatorialRadiusMetres * std::cos(latitude);
}
