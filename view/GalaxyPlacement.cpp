// Galactic to equatorial directions (B1950.0) and galaxy scene distances.
#include "view/GalaxyPlacement.h"

#include "app/Units.h"

#include <cmath>

void GalactiqueVersEquatorial(double l, double b, double &ra, double &dec)
{
    // B1950.0 equatorial -> galactic rotation of the IAU 1958 system (Blaauw et al. 1960); its transpose
    // turns galactic directions back to equatorial ones.
    static const double m[3][3] = {
        {-0.066988739415, -0.872755765852, -0.483538914632},
        {0.492728466075, -0.450346958020, 0.744584633283},
        {-0.867600811151, -0.188374601723, 0.460199784784},
    };
    const double lr = l * units::DegreesToRadians, br = b * units::DegreesToRadians;
    const double v[3] = {std::cos(br) * std::cos(lr), std::cos(br) * std::sin(lr), std::sin(br)};
    double e[3];
    for (int i = 0; i < 3; ++i)
        e[i] = m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2];
    const double s = e[2];
    double raRad = 0.0, decRad = 0.0;
    if (std::fabs(s) >= 1.0) {
        decRad = std::asin(s > 0.0 ? 1.0 : -1.0);
    } else {
        decRad = std::asin(s);
        raRad = std::atan2(e[1], e[0]);
    }
    ra = raRad * units::RadiansToDegrees;
    while (ra < 0.0)
        ra += 360.0;
    while (ra > 360.0)
        ra -= 360.0;
    dec = decRad * units::RadiansToDegrees;
    if (std::fabs(dec) >= 90.0) {
        ra = 0.0;
        dec = dec > 0.0 ? 90.0 : -90.0;
    }
}

double GalaxySceneDistance(double distance, double uncertainty, int r)
{
    double d = 1e12 * distance;
    if (d > 1e13)
        d += (2.0 * r / 2147483647.0 - 1.0) * 1e12 * uncertainty;
    return d;
}
