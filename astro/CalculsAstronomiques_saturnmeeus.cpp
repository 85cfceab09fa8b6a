// Satellites of Saturn in the form of Meeus, Astronomical Algorithms (2nd ed.,
// chapter 46): time arguments, satellites I to IV, the reduction of orbital
// elements to Saturn's equator, rectangular offsets from Saturn, and Phoebe
// from mean elements of its own. Angles of the theory are in degrees, radii in
// Saturn radii of 60330 km, offsets in million km.
#include "CalculsAstronomiques.h"
#include "MeeusSatelliteTheories.h"

#include <cmath>

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kRadToDeg = 57.29577951308232;
// Saturn's equator on the reference plane: node 168.8112 deg, inclination 28.0817 deg.
constexpr double kEquatorNode = 168.8112;
constexpr double kCosEquator = 0.882277259979784;
constexpr double kSinEquator = 0.4707301100658046;
constexpr double kSaturnRadiusKm = 60330.0;

double sind(double degrees)
{
    return std::sin(degrees * kDeg);
}
double cosd(double degrees)
{
    return std::cos(degrees * kDeg);
}

} // namespace

void ElementsEquateurSaturne(double &lambdaOut, double &gammaOut, double &r, double &OmegaOut, double a,
                             double e, double gamma, double Omega, double M, double lambda)
{
    const double e2 = e * e;
    const double e3 = e2 * e;
    const double e4 = e3 * e;
    const double e5 = e4 * e;
    const double C = (2.0 * e - e3 / 4.0 + 0.0520833333 * e5) * sind(M) +
                     (1.25 * e2 - 0.458333333 * e4) * sind(2.0 * M) +
                     (1.083333333 * e3 - 0.671875 * e5) * sind(3.0 * M) + 1.072917 * e4 * sind(4.0 * M) +
                     1.142708 * e5 * sind(5.0 * M);
    const double Cd = C * kRadToDeg;
    const double g = Omega - kEquatorNode;
    const double a1 = sind(gamma) * sind(g);
    const double a2 = kCosEquator * sind(gamma) * cosd(g) - kSinEquator * cosd(gamma);
    const double u = std::atan2(a1, a2) * kRadToDeg;
    const double psi =
        std::atan2(kSinEquator * sind(g), kCosEquator * sind(gamma) - kSinEquator * cosd(gamma) * cosd(g)) *
        kRadToDeg;
    lambdaOut = lambda + Cd + u - g - psi;
    // The sum of squares can round just above 1 for a retrograde equatorial orbit.
    gammaOut = std::asin(std::fmin(1.0, std::sqrt(a1 * a1 + a2 * a2))) * kRadToDeg;
    r = a * (1.0 - e2) / (1.0 + e * cosd(M + Cd));
    OmegaOut = kEquatorNode + u;
}

void ArgumentsSaturniens(double jd, double t[11], double S[9])
{
    t[0] = jd - 2411093.0;                       // t1
    t[1] = t[0] / 365.25;                        // t2
    t[2] = (jd - 2433282.423) / 365.25 + 1950.0; // t3
    t[3] = jd - 2411368.0;                       // t4
    t[4] = t[3] / 365.25;                        // t5
    t[5] = jd - 2415020.0;                       // t6
    t[6] = t[5] / 36525.0;                       // t7
    t[7] = t[5] / 365.25;                        // t8
    t[8] = (jd - 2442000.5) / 365.25;            // t9
    t[9] = jd - 2409786.0;                       // t10
    t[10] = t[9] / 36525.0;                      // t11
    S[0] = 5.095 * (t[2] - 1866.39);
    S[1] = 74.4 + 32.39 * t[1];
    S[2] = 134.3 + 92.62 * t[1];
    S[3] = 42.0 - 0.5118 * t[4];
    S[4] = 276.59 + 0.5118 * t[4];
    S[5] = 267.2635 + 1222.1136 * t[6];
    S[6] = 175.4762 + 1221.5515 * t[6];
    S[7] = 2.4891 + 0.002435 * t[6];
    S[8] = 113.35 - 0.2597 * t[6];
}

void CalculsAstronomiques::RectangulairesSaturne(double &x, double &y, double &z, double lambda, double gamma,
                                                 double Omega, double r) const
{
    const double u = lambda - Omega;
    const double g = Omega - kEquatorNode;
    const double R = -(r * kSaturnRadiusKm / 1000000.0);
    x = R * (sind(u) * cosd(g) * cosd(gamma) + cosd(u) * sind(g));
    y = R * (cosd(g) * cosd(u) - sind(g) * sind(u) * cosd(gamma));
    z = R * sind(u) * sind(gamma);
}

void CalculsAstronomiques::PositionPhoebe(double &x, double &y, double &z) const
{
    const double d = JourJulien - 2433282.5;
    const double b = d / 365.25;
    const double lambda = 277.872 - 0.6541068 * d;
    double lambdaEq = 0, gammaEq = 0, r = 0, OmegaEq = 0;
    ElementsEquateurSaturne(lambdaEq, gammaEq, r, OmegaEq, 214.67703589303233, 0.16326, 173.949 - 0.02 * b,
                            245.998 - 0.41353 * b, lambda - (280.165 - 0.19586 * b), lambda);
    RectangulairesSaturne(x, y, z, lambdaEq, gammaEq, OmegaEq, r);
}

void CalculsAstronomiques::PositionMimas(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    const double lambda = 127.64 + 381.994497 * t[0] - 43.57 * sind(S[0]) - 0.72 * sind(3.0 * S[0]) -
                          0.02144 * sind(5.0 * S[0]);
    const double p = 106.1 + 365.549 * t[1];
    const double M = lambda - p;
    const double C = 2.18287 * sind(M) + 0.025988 * sind(2.0 * M) + 0.00043 * sind(3.0 * M);
    const double r = 3.06879 / (1.0 + 0.01905 * cosd(M + C));
    RectangulairesSaturne(x, y, z, lambda + C, 1.563, 54.5 - 365.072 * t[1], r);
}

void CalculsAstronomiques::PositionEncelade(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    const double lambda = 200.317 + 262.7319002 * t[0] + 0.25667 * sind(S[1]) + 0.20883 * sind(S[2]);
    const double p = 309.107 + 123.44121 * t[1];
    const double M = lambda - p;
    const double C = 0.55577 * sind(M) + 0.00168 * sind(2.0 * M);
    const double r = 3.94118 / (1.0 + 0.00485 * cosd(M + C));
    RectangulairesSaturne(x, y, z, lambda + C, 0.0262, 348.0 - 151.95 * t[1], r);
}

void CalculsAstronomiques::PositionTethys(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    const double lambda = 285.306 + 190.69791226 * t[0] + 2.063 * sind(S[0]) + 0.03409 * sind(3.0 * S[0]) +
                          0.001015 * sind(5.0 * S[0]);
    RectangulairesSaturne(x, y, z, lambda, 1.0976, 111.33 - 72.2441 * t[1], 4.880998);
}

void CalculsAstronomiques::PositionDione(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    const double lambda = 254.712 + 131.53493193 * t[0] - 0.0215 * sind(S[1]) - 0.01733 * sind(S[2]);
    const double p = 174.8 + 30.82 * t[1];
    const double M = lambda - p;
    const double C = 0.24717 * sind(M) + 0.00033 * sind(2.0 * M);
    const double r = 6.24871 / (1.0 + 0.002157 * cosd(M + C));
    RectangulairesSaturne(x, y, z, lambda + C, 0.0139, 232.0 - 30.27 * t[1], r);
}
