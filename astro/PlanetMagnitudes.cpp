// The planets' magnitude laws of The Astronomical Almanac (Mallama and Hilton 2018).
#include "astro/PlanetMagnitudes.h"

#include "app/Units.h"
#include "ephemeris/BodyIndex.h"

#include <cmath>

namespace planetmagnitudes
{

namespace
{

// Uranus's flattening, for the planetographic latitudes of its law (IAU radii 25559 and 24973 km).
constexpr double kUranusFlattening = 0.02293;

double planetographic(double planetocentricDegrees, double flattening)
{
    const double c = planetocentricDegrees * units::DegreesToRadians;
    const double k = (1.0 - flattening) * (1.0 - flattening);
    return std::atan2(std::sin(c), k * std::cos(c)) * units::RadiansToDegrees;
}

double mercury(double a)
{
    // Fitted from 2.1 to 169.5 degrees; the polynomial is smooth on either side.
    return -0.613 +
           a * (6.3280e-02 + a * (-1.6336e-03 +
                                  a * (3.3644e-05 + a * (-3.4265e-07 + a * (1.6893e-09 + a * -3.0334e-12)))));
}

double venus(double a)
{
    if (a < 163.7)
        return -4.384 + a * (-1.044e-03 + a * (3.687e-04 + a * (-2.814e-06 + a * 8.938e-09)));
    // The forward scattering of the thin crescent, 163.7 to 179 degrees.
    return 236.05828 + a * (-2.81914 + a * 8.39034e-03);
}

double mars(double a)
{
    if (a <= 50.0)
        return -1.601 + a * (2.267e-02 + a * -1.302e-04);
    return -0.367 + a * (-0.02573 + a * 3.445e-04);
}

double jupiter(double a)
{
    if (a <= 12.0)
        return -9.395 + a * (-3.7e-04 + a * 6.16e-04);
    const double x = a / 180.0;
    return -9.428 -
           2.5 * std::log10(1.0 + x * (-1.507 + x * (-0.363 + x * (-0.062 + x * (2.809 + x * -1.876)))));
}

// Saturn's globe alone.
double saturnGlobe(double a)
{
    if (a <= 6.0)
        return -8.95 + a * (-3.7e-04 + a * 6.16e-04);
    return -8.94 + a * (2.446e-04 + a * (2.672e-04 + a * (-1.505e-06 + a * 4.767e-09)));
}

double saturn(const PlanetGeometry &g)
{
    // The globe and the rings, fitted up to 6.5 degrees of phase and 27 degrees of tilt: the tilt is the
    // geometric mean of the Sun's and the observer's latitudes over the ring plane; with the two on
    // opposite sides the lit face of the rings is turned away, and the law holds with no tilt.
    const double a = g.phaseAngle;
    const double product = g.sunLatitude * g.observerLatitude;
    const double tilt = product > 0.0 ? std::sqrt(product) : 0.0;
    if (a > 6.5 || tilt > 27.0)
        return saturnGlobe(a);
    const double s = std::sin(tilt * units::DegreesToRadians);
    return -8.914 - 1.825 * s + 0.026 * a - 0.378 * s * std::exp(-2.25 * a);
}

double uranus(const PlanetGeometry &g)
{
    const double a = g.phaseAngle;
    const double latitude = 0.5 * (std::fabs(planetographic(g.sunLatitude, kUranusFlattening)) +
                                   std::fabs(planetographic(g.observerLatitude, kUranusFlattening)));
    double m = -7.110 - 8.4e-04 * latitude;
    // The phase term was measured beyond the 3.1 degrees seen from the Earth.
    if (a > 3.1)
        m += a * (6.587e-03 + a * 1.045e-04);
    return m;
}

double neptune(const PlanetGeometry &g)
{
    // Neptune brightened from 1980 to 2000.
    const double absolute = g.year <= 1980.0   ? -6.89
                            : g.year >= 2000.0 ? -7.00
                                               : -6.89 - 0.0054 * (g.year - 1980.0);
    const double a = g.phaseAngle;
    // The phase term was measured beyond the 1.9 degrees seen from the Earth.
    return a > 1.9 ? absolute + a * (7.944e-03 + a * 9.617e-05) : absolute;
}

} // namespace

bool HasPlanetLaw(int body)
{
    return body == BodyMercury || body == BodyVenus || (body >= BodyMars && body <= BodyNeptune);
}

double PlanetMagnitude(int body, const PlanetGeometry &g)
{
    const double distances = 5.0 * std::log10(g.sunDistance * g.observerDistance);
    const double a = g.phaseAngle;
    switch (body) {
    case BodyMercury:
        return distances + mercury(a);
    case BodyVenus:
        return distances + venus(a);
    case BodyMars:
        return distances + mars(a);
    case BodyJupiter:
        return distances + jupiter(a);
    case BodySaturn:
        return distances + saturn(g);
    case BodyUranus:
        return distances + uranus(g);
    case BodyNeptune:
        return distances + neptune(g);
    default:
        return distances;
    }
}

} // namespace planetmagnitudes
