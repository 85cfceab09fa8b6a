// Conversion of a catalogue star from the FK4 system (B1950) to FK5 (J2000):
// removal of the elliptic terms of aberration and the 6 x 6 matrix acting on
// position and space motion.
#include "app/Units.h"
#include "ephemeris/CatalogueReaders.h"
#include "ephemeris/Reductions.h"

#include <cmath>

namespace
{

// Elliptic terms of aberration (radians) and their rate (arcseconds per century).
constexpr double ETerms[3] = {-1.62557e-6, -3.1919e-7, -1.3843e-7};
constexpr double ETermRates[3] = {1.244e-3, -1.579e-3, -6.60e-4};

// B1950 (FK4, E-terms removed) -> J2000 (FK5) on (position, velocity in arcseconds per century).
constexpr double Fk4ToFk5Matrix[6][6] = {
    {0.9999256782, -0.0111820611, -0.0048579477, 2.42395018e-6, -2.710663e-8, -1.177656e-8},
    {0.0111820610, 0.9999374784, -0.0000271765, 2.710663e-8, 2.42397878e-6, -6.587e-11},
    {0.0048579479, -0.0000271474, 0.9999881997, 1.177656e-8, -6.582e-11, 2.42410173e-6},
    {-0.000551, -0.238565, 0.435739, 0.99994704, -0.01118251, -0.00485767},
    {0.238514, -0.002667, -0.008541, 0.01118251, 0.99995883, -0.00002718},
    {-0.435623, 0.012254, 0.002117, 0.00485767, -0.00002714, 1.00000956},
};

} // namespace

void Fk4ToFk5(Vector3d &position, Vector3d &velocity, CatalogueStar &star)
{
    const double r[3] = {position.x, position.y, position.z};
    const double v[3] = {velocity.x * units::RadiansToArcseconds, velocity.y * units::RadiansToArcseconds,
                         velocity.z * units::RadiansToArcseconds};
    double ra = 0.0;
    double rda = 0.0;
    for (int i = 0; i < 3; ++i) {
        ra += ETerms[i] * r[i];
        rda += ETermRates[i] * r[i];
    }
    double in[6];
    for (int i = 0; i < 3; ++i) {
        in[i] = r[i] - ETerms[i] + ra * r[i];
        in[i + 3] = v[i] - ETermRates[i] + rda * r[i];
    }
    double out[6];
    for (int i = 0; i < 6; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 6; ++j)
            sum += Fk4ToFk5Matrix[i][j] * in[j];
        out[i] = sum;
    }
    position = Vector3d(out[0], out[1], out[2]);
    velocity = Vector3d(out[3], out[4], out[5]); // arcseconds per Julian century

    const double *p = out;
    const double *m = out + 3;
    const double b = p[0] * p[0] + p[1] * p[1];
    const double c = b + p[2] * p[2];
    const double a = std::sqrt(c);
    star.rightAscension = PositiveAtan2(p[0], p[1]);
    star.declination = std::asin(p[2] / a);
    // Motions back to radians per Julian century.
    // (At a pole the right ascension and its motion are undefined: both 0.)
    star.properMotionRA = b > 0.0 ? (p[0] * m[1] - p[1] * m[0]) / (units::RadiansToArcseconds * b) : 0.0;
    star.properMotionDec = b > 0.0 ? (m[2] * b - p[2] * (p[0] * m[0] + p[1] * m[1])) /
                                         (units::RadiansToArcseconds * c * std::sqrt(b))
                                   : 0.0;
    if (star.parallax > 0.0) {
        const double radial = p[0] * m[0] + p[1] * m[1] + p[2] * m[2];
        star.radialVelocity =
            radial / (KmPerSecondToAUPerCentury * star.parallax * units::RadiansToArcseconds * a);
    }
    star.parallax /= a;
    star.epoch = J2000;
}
