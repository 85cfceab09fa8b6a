// Galilean satellites of Jupiter by the higher-accuracy theory of Meeus,
// Astronomical Algorithms (2nd ed., chapter 44): fundamental arguments, the
// periodic terms in longitude, latitude and radius of each satellite, and the
// offset from Jupiter in million km on Jupiter's equatorial plane.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/MeeusSatelliteTheories.h"

#include <cmath>

namespace
{

// Longitude of the perihelion of Jupiter, radians.
constexpr double kPerihelionJupiter = 13.469942 * units::DegreesToRadians;

// Angles in radians for one instant, shared by the four satellite methods. The digits 1 to 4
// follow the order Io, Europa, Ganymede, Callisto, but a method also reads the entries of the
// other satellites, because their mutual disturbances enter its terms.
struct Arguments {
    double l1, l2, l3, l4, pi1, pi2, pi3, pi4, w1, w2, w3, w4, Gamma, PhiLambda, psi, G, Gp;
};

Arguments argumentsAt(double jd)
{
    Arguments a{};
    // The arguments are counted in days from JD 2443000.5. The seventeen outputs are passed by
    // position and are all doubles, so two swapped names would still compile and would silently
    // corrupt the series; keep this list in step with the signature.
    ArgumentsGalileens(jd - 2443000.5, a.l1, a.l2, a.l3, a.l4, a.pi1, a.pi2, a.pi3, a.pi4, a.w1, a.w2, a.w3,
                       a.w4, a.Gamma, a.PhiLambda, a.psi, a.G, a.Gp);
    return a;
}

// Sum of periodic terms in degrees, reduced modulo 360, in radians.
double longitudeTerms(double sumDegrees)
{
    // The periodic coefficients are written in degrees while their arguments are in radians, so
    // the sum is converted once, here. The sums of the four satellites stay below two degrees, so
    // the reduction leaves them as they are, sign included.
    return std::fmod(sumDegrees, 360.0) * units::DegreesToRadians;
}

// Final step shared by the four satellites: precession from B1950 to the
// date, the fixed shift, and the offset in million km.
void finish(double &x, double &y, double &z, double &longitude, double jd, double L, double B,
            double radiusKm)
{
    // Julian centuries since B1950. At JD 2451545.0 T is about 0.5, precession adds about 0.6984
    // degrees, and after the fixed 0.25 is taken off the longitude has moved forward by about
    // 0.448 degrees.
    const double T = (jd - 2433282.423) / 36525.0;
    const double Lp =
        L + (1.3966626 * T + 0.0003088 * T * T) * units::DegreesToRadians - 0.25 * units::DegreesToRadians;
    // The sine goes to x and the cosine to y, so longitude 0 lies on the positive y axis and a
    // quarter turn on the positive x axis. Code that uses these offsets has to keep this
    // convention.
    x = radiusKm * std::cos(B) * std::sin(Lp) / units::KmPerMillionKm;
    y = radiusKm * std::cos(B) * std::cos(Lp) / units::KmPerMillionKm;
    z = radiusKm * std::sin(B) / units::KmPerMillionKm;
    // Not reduced to one turn: the mean longitudes grow without limit, so a caller that needs a
    // value within one turn must fold it.
    longitude = Lp;
}

} // namespace

// Evaluates the arguments for t in days from the epoch that argumentsAt subtracts. Most are
// straight lines in t, in radians and radians per day, and none is reduced to one turn, since they
// are only used inside sines and cosines or as the base of a longitude.
void ArgumentsGalileens(double t, double &l1, double &l2, double &l3, double &l4, double &pi1, double &pi2,
                        double &pi3, double &pi4, double &omega1, double &omega2, double &omega3,
                        double &omega4, double &Gamma, double &PhiLambda, double &psi, double &G, double &Gp)
{
    // The first three lines are tied together: l1 - 3 l2 + 2 l3 has a rate of practically zero and
    // a constant part of -3.1415924, half a turn. Altering a digit in one of them makes this
    // relation drift, and with it the terms that depend on it. The rate of l1 corresponds to one
    // turn in about 1.769 days.
    l1 = 1.8513962 + 3.551552269981 * t;
    l2 = 3.0670952 + 1.769322724929 * t;
    l3 = 2.1041485 + 0.87820795239 * t;
    l4 = 1.473836 + 0.37648621522 * t;
    // These four advance slowly, the first by one turn in about 2231 days, while the omega angles
    // below have negative rates and move backwards.
    pi1 = 1.69451 + 0.0028167146 * t;
    pi2 = 2.702927 + 0.0008248962 * t;
    pi3 = 3.28443 + 0.000124396 * t;
    pi4 = 5.851859 + 0.0000321 * t;
    omega1 = 5.451267 - 0.0023176901 * t;
    omega2 = 1.753028 - 0.0005695121 * t;
    omega3 = 2.080331 - 0.000125263 * t;
    omega4 = 5.630757 - 0.0000307063 * t;
    // Must be computed before G, which adds it. Its two terms together never exceed 0.0063655 rad,
    // about 0.36 degrees.
    Gamma = 0.0057653 * std::sin(2.85674 + 0.000018347 * t) + 0.0006002 * std::sin(0.60189 - 0.000282274 * t);
    PhiLambda = 3.485014 + 0.003033241 * t;
    // Almost fixed: in a century it moves by only about 0.0013 rad.
    psi = 5.524285 - 0.0000000363 * t;
    // One turn takes about 4332.5 days, and Gp below takes about 10759 days. Five times Gp minus
    // twice G therefore changes very slowly, with a period of roughly 885 years, and it appears as
    // such in the longitude terms of the three outer satellites.
    G = 0.527745 + 0.00145023893 * t + Gamma;
    Gp = 0.5581306 + 0.000583982523 * t;
}

// The four position methods share one sequence: sum the longitude terms, add them to the mean
// longitude, use that corrected longitude for the latitude, form the relative radius correction,
// and let finish() turn the result into an offset. All outputs are overwritten.
void CalculsAstronomiques::PositionIo(double &x, double &y, double &z, double &longitude, double jd) const
{
    const Arguments a = argumentsAt(jd);
    const double P = kPerihelionJupiter;
    // Coefficients in degrees, arguments in radians. The first term dominates and repeats about
    // every 1.763 days, as l1 - l2 gains about 1.782 rad a day.
    const double s =
        0.47259 * std::sin(2.0 * (a.l1 - a.l2)) - 0.03478 * std::sin(a.pi3 - a.pi4) +
        0.01081 * std::sin(a.l2 - 2.0 * a.l3 + a.pi3) + 0.00738 * std::sin(a.PhiLambda) +
        0.00713 * std::sin(a.l2 - 2.0 * a.l3 + a.pi2) -
        0.00674 * std::sin(a.pi1 + a.pi3 - 2.0 * P - 2.0 * a.G) +
        0.00666 * std::sin(a.l2 - 2.0 * a.l3 + a.pi4) + 0.00445 * std::sin(a.l1 - a.pi3) -
        0.00354 * std::sin(a.l1 - a.l2) - 0.00317 * std::sin(2.0 * a.psi - 2.0 * P) +
        0.00265 * std::sin(a.l1 - a.pi4) - 0.00186 * std::sin(a.G) + 0.00162 * std::sin(a.pi2 - a.pi3) +
        0.00158 * std::sin(4.0 * (a.l1 - a.l2)) - 0.00155 * std::sin(a.l1 - a.l3) -
        0.00138 * std::sin(a.psi + a.w3 - 2.0 * P - 2.0 * a.G) -
        0.00115 * std::sin(2.0 * (a.l1 - 2.0 * a.l2 + a.w2)) + 0.00089 * std::sin(a.pi2 - a.pi4) +
        0.00085 * std::sin(a.l1 + a.pi3 - 2.0 * P - 2.0 * a.G) + 0.00083 * std::sin(a.w2 - a.w3) +
        0.00053 * std::sin(a.psi - a.w2);
    const double sigma = longitudeTerms(s);
    const double L = a.l1 + sigma;
    // The series gives the tangent of the latitude and needs L, so it cannot move above the
    // longitude sum. In the term with 3 L the factor 1.9927 takes back most of the correction that
    // L brings in three times, leaving 1.0073 sigma.
    const double tanB = 0.0006393 * std::sin(L - a.w1) + 0.0001825 * std::sin(L - a.w2) +
                        0.0000329 * std::sin(L - a.w3) - 0.0000311 * std::sin(L - a.psi) +
                        0.0000093 * std::sin(L - a.w4) +
                        0.0000075 * std::sin(3.0 * L - 4.0 * a.l2 - 1.9927 * sigma + a.w2) +
                        0.0000046 * std::sin(L + a.psi - 2.0 * P - 2.0 * a.G);
    // A fraction of the mean radius, built from the uncorrected mean longitudes. The first term
    // shares its angle with the main longitude term and moves Io by up to about 1743 km, inwards
    // when that angle is zero.
    const double R = -0.0041339 * std::cos(2.0 * (a.l1 - a.l2)) - 0.0000387 * std::cos(a.l1 - a.pi3) -
                     0.0000214 * std::cos(a.l1 - a.pi4) + 0.000017 * std::cos(a.l1 - a.l2) -
                     0.0000131 * std::cos(4.0 * (a.l1 - a.l2)) + 0.0000106 * std::cos(a.l1 - a.l3) -
                     0.0000066 * std::cos(a.l1 + a.pi3 - 2.0 * P - 2.0 * a.G);
    // atan turns the series value into the angle finish() expects; the last factor is the mean
    // orbital radius in km.
    finish(x, y, z, longitude, jd, L, std::atan(tanB), (1.0 + R) * 421654.45462);
}

void CalculsAstronomiques::PositionEurope(double &x, double &y, double &z, double &longitude, double jd) const
{
    const Arguments a = argumentsAt(jd);
    const double P = kPerihelionJupiter;
    // The leading term is the largest of the four satellites' longitude terms, a little over one
    // degree. The phase 52.225 is given in degrees and must be converted, unlike the other angles.
    const double s =
        1.06476 * std::sin(2.0 * (a.l2 - a.l3)) + 0.04256 * std::sin(a.l1 - 2.0 * a.l2 + a.pi3) +
        0.03581 * std::sin(a.l2 - a.pi3) + 0.02395 * std::sin(a.l1 - 2.0 * a.l2 + a.pi4) +
        0.01984 * std::sin(a.l2 - a.pi4) - 0.01778 * std::sin(a.PhiLambda) +
        0.01654 * std::sin(a.l2 - a.pi2) + 0.01334 * std::sin(a.l2 - 2.0 * a.l3 + a.pi2) +
        0.01294 * std::sin(a.pi3 - a.pi4) - 0.01142 * std::sin(a.l2 - a.l3) - 0.01057 * std::sin(a.G) -
        0.00775 * std::sin(2.0 * (a.psi - P)) + 0.00524 * std::sin(2.0 * (a.l1 - a.l2)) -
        0.0046 * std::sin(a.l1 - a.l3) + 0.00316 * std::sin(a.psi - 2.0 * a.G + a.w3 - 2.0 * P) -
        0.00203 * std::sin(a.pi1 + a.pi3 - 2.0 * P - 2.0 * a.G) + 0.00146 * std::sin(a.psi - a.w3) -
        0.00145 * std::sin(2.0 * a.G) + 0.00125 * std::sin(a.psi - a.w4) -
        0.00115 * std::sin(a.l1 - 2.0 * a.l3 + a.pi3) - 0.00094 * std::sin(2.0 * (a.l2 - a.w2)) +
        0.00086 * std::sin(2.0 * (a.l1 - 2.0 * a.l2 + a.w2)) -
        0.00086 * std::sin(5.0 * a.Gp - 2.0 * a.G + 52.225 * units::DegreesToRadians) -
        0.00078 * std::sin(a.l2 - a.l4) - 0.00064 * std::sin(3.0 * a.l3 - 7.0 * a.l4 + 4.0 * a.pi4) +
        0.00064 * std::sin(a.pi1 - a.pi4) - 0.00063 * std::sin(a.l1 - 2.0 * a.l3 + a.pi4) +
        0.00058 * std::sin(a.w3 - a.w4) + 0.00056 * std::sin(2.0 * (a.psi - P - a.G)) +
        0.00056 * std::sin(2.0 * (a.l2 - a.l4)) + 0.00055 * std::sin(2.0 * (a.l1 - a.l3)) +
        0.00052 * std::sin(3.0 * a.l3 - 7.0 * a.l4 + a.pi3 + 3.0 * a.pi4) - 0.00043 * std::sin(a.l1 - a.pi3) +
        0.00041 * std::sin(5.0 * (a.l2 - a.l3)) + 0.00041 * std::sin(a.pi4 - P) +
        0.00032 * std::sin(a.w2 - a.w3) + 0.00032 * std::sin(2.0 * (a.l3 - a.G - P));
    const double sigma = longitudeTerms(s);
    const double L = a.l2 + sigma;
    // The first term tilts the path by about 0.46 degrees. Two of the small terms take sigma
    // directly with the factor 1.0146 instead of going through L.
    const double tanB =
        0.0081004 * std::sin(L - a.w2) + 0.0004512 * std::sin(L - a.w3) - 0.0003284 * std::sin(L - a.psi) +
        0.000116 * std::sin(L - a.w4) + 0.0000272 * std::sin(a.l1 - 2.0 * a.l3 + 1.0146 * sigma + a.w2) -
        0.0000144 * std::sin(L - a.w1) + 0.0000143 * std::sin(L + a.psi - 2.0 * P - 2.0 * a.G) +
        0.0000035 * std::sin(L - a.psi + a.G) -
        0.0000028 * std::sin(a.l1 - 2.0 * a.l3 + 1.0146 * sigma + a.w3);
    // Through the relation between l1, l2 and l3, l1 - l2 equals twice l2 - l3 less half a turn,
    // so the first term follows the main longitude term with its sign reversed. It amounts to
    // about 6296 km.
    const double R = 0.0093848 * std::cos(a.l1 - a.l2) - 0.0003116 * std::cos(a.l2 - a.pi3) -
                     0.0001744 * std::cos(a.l2 - a.pi4) - 0.0001442 * std::cos(a.l2 - a.pi2) +
                     0.0000553 * std::cos(a.l2 - a.l3) + 0.0000523 * std::cos(a.l1 - a.l3) -
                     0.000029 * std::cos(2.0 * (a.l2 - a.l3)) + 0.0000164 * std::cos(2.0 * (a.l2 - a.w2)) +
                     0.0000107 * std::cos(a.l1 - 2.0 * a.l3 + a.pi3) - 0.0000102 * std::cos(a.l2 - a.pi1) -
                     0.0000091 * std::cos(2.0 * (a.l1 - a.l3));
    finish(x, y, z, longitude, jd, L, std::atan(tanB), (1.0 + R) * 670896.30486);
}

void CalculsAstronomiques::PositionGanymede(double &x, double &y, double &z, double &longitude,
                                            double jd) const
{
    const Arguments a = argumentsAt(jd);
    const double P = kPerihelionJupiter;
    // The first two terms are of similar size, and pi3 and pi4 drift apart by one turn in about
    // 186 years. Together they reach 0.25571 degrees when the two angles agree and only 0.07409
    // when they are opposed, so neither can be dropped as minor.
    const double s =
        0.1649 * std::sin(a.l3 - a.pi3) + 0.09081 * std::sin(a.l3 - a.pi4) - 0.06907 * std::sin(a.l2 - a.l3) +
        0.03784 * std::sin(a.pi3 - a.pi4) + 0.01846 * std::sin(2.0 * (a.l3 - a.l4)) - 0.0134 * std::sin(a.G) -
        0.01014 * std::sin(2.0 * (a.psi - P)) + 0.00704 * std::sin(a.l2 - 2.0 * a.l3 + a.pi3) -
        0.0062 * std::sin(a.l2 - 2.0 * a.l3 + a.pi2) - 0.00541 * std::sin(a.l3 - a.l4) +
        0.00381 * std::sin(a.l2 - 2.0 * a.l3 + a.pi4) + 0.00235 * std::sin(a.psi - a.w3) +
        0.00198 * std::sin(a.psi - a.w4) + 0.00176 * std::sin(a.PhiLambda) +
        0.0013 * std::sin(3.0 * (a.l3 - a.l4)) + 0.00125 * std::sin(a.l1 - a.l3) -
        0.00119 * std::sin(5.0 * a.Gp - 2.0 * a.G + 52.225 * units::DegreesToRadians) +
        0.00109 * std::sin(a.l1 - a.l2) - 0.001 * std::sin(3.0 * a.l3 - 7.0 * a.l4 + 4.0 * a.pi4) +
        0.00091 * std::sin(a.w3 - a.w4) + 0.0008 * std::sin(3.0 * a.l3 - 7.0 * a.l4 + a.pi3 + 3.0 * a.pi4) -
        0.00075 * std::sin(2.0 * a.l2 - 3.0 * a.l3 + a.pi3) +
        0.00072 * std::sin(a.pi1 + a.pi3 - 2.0 * P - 2.0 * a.G) + 0.00069 * std::sin(a.pi4 - P) -
        0.00058 * std::sin(2.0 * a.l3 - 3.0 * a.l4 + a.pi4) - 0.00057 * std::sin(a.l3 - 2.0 * a.l4 + a.pi4) +
        0.00056 * std::sin(a.l3 + a.pi3 - 2.0 * P - 2.0 * a.G) -
        0.00052 * std::sin(a.l2 - 2.0 * a.l3 + a.pi1) - 0.0005 * std::sin(a.pi2 - a.pi3) +
        0.00048 * std::sin(a.l3 - 2.0 * a.l4 + a.pi3) - 0.00045 * std::sin(2.0 * a.l2 - 3.0 * a.l3 + a.pi4) -
        0.00041 * std::sin(a.pi2 - a.pi4) - 0.00038 * std::sin(2.0 * a.G) -
        0.00037 * std::sin(a.pi3 - a.pi4 + a.w3 - a.w4) -
        0.00032 * std::sin(3.0 * a.l3 - 7.0 * a.l4 + 2.0 * a.pi3 + 2.0 * a.pi4) +
        0.0003 * std::sin(4.0 * (a.l3 - a.l4)) + 0.00029 * std::sin(a.l3 + a.pi4 - 2.0 * P - 2.0 * a.G) -
        0.00028 * std::sin(a.w3 + a.psi - 2.0 * P - 2.0 * a.G) + 0.00026 * std::sin(a.l3 - P - a.G) +
        0.00024 * std::sin(a.l2 - 3.0 * a.l3 + 2.0 * a.l4) + 0.00021 * std::sin(2.0 * (a.l3 - P - a.G)) -
        0.00021 * std::sin(a.l3 - a.pi2) + 0.00017 * std::sin(2.0 * (a.l3 - a.pi3));
    const double sigma = longitudeTerms(s);
    const double L = a.l3 + sigma;
    // In the last two terms L is subtracted three times and 4.03 sigma added back, which leaves
    // 1.03 sigma on top of the mean longitudes.
    const double tanB =
        0.0032402 * std::sin(L - a.w3) - 0.0016911 * std::sin(L - a.psi) + 0.0006847 * std::sin(L - a.w4) -
        0.0002797 * std::sin(L - a.w2) + 0.0000321 * std::sin(L + a.psi - 2.0 * P - 2.0 * a.G) +
        0.0000051 * std::sin(L - a.psi + a.G) - 0.0000045 * std::sin(L - a.psi - a.G) -
        0.0000045 * std::sin(L + a.psi - 2.0 * P) + 0.0000037 * std::sin(L + a.psi - 2.0 * P - 3.0 * a.G) +
        0.000003 * std::sin(2.0 * a.l2 - 3.0 * L + 4.03 * sigma + a.w2) -
        0.0000021 * std::sin(2.0 * a.l2 - 3.0 * L + 4.03 * sigma + a.w3);
    // The leading term has the same angle as the main longitude term. Its minus sign puts Ganymede
    // about 1540 km closer to Jupiter when l3 equals pi3, and as much farther half a turn later.
    const double R = -0.0014388 * std::cos(a.l3 - a.pi3) - 0.0007919 * std::cos(a.l3 - a.pi4) +
                     0.0006342 * std::cos(a.l2 - a.l3) - 0.0001761 * std::cos(2.0 * (a.l3 - a.l4)) +
                     0.0000294 * std::cos(a.l3 - a.l4) - 0.0000156 * std::cos(3.0 * (a.l3 - a.l4)) +
                     0.0000156 * std::cos(a.l1 - a.l3) - 0.0000153 * std::cos(a.l1 - a.l2) +
                     0.000007 * std::cos(2.0 * a.l2 - 3.0 * a.l3 + a.pi3) -
                     0.0000051 * std::cos(a.l3 + a.pi3 - 2.0 * P - 2.0 * a.G);
    finish(x, y, z, longitude, jd, L, std::atan(tanB), (1.0 + R) * 1070136.07136);
}

void CalculsAstronomiques::PositionCallisto(double &x, double &y, double &z, double &longitude,
                                            double jd) const
{
    const Arguments a = argumentsAt(jd);
    const double P = kPerihelionJupiter;
    // Dominated by the first term, 0.84287 degrees in l4 - pi4; the term in twice that angle is
    // its much smaller second harmonic.
    const double s =
        0.84287 * std::sin(a.l4 - a.pi4) + 0.03431 * std::sin(a.pi4 - a.pi3) -
        0.03305 * std::sin(2.0 * (a.psi - P)) - 0.03211 * std::sin(a.G) - 0.01862 * std::sin(a.l4 - a.pi3) +
        0.01186 * std::sin(a.psi - a.w4) + 0.00623 * std::sin(a.l4 + a.pi4 - 2.0 * a.G - 2.0 * P) +
        0.00387 * std::sin(2.0 * (a.l4 - a.pi4)) -
        0.00284 * std::sin(5.0 * a.Gp - 2.0 * a.G + 52.225 * units::DegreesToRadians) -
        0.00234 * std::sin(2.0 * (a.psi - a.pi4)) - 0.00223 * std::sin(a.l3 - a.l4) -
        0.00208 * std::sin(a.l4 - P) + 0.00178 * std::sin(a.psi + a.w4 - 2.0 * a.pi4) +
        0.00134 * std::sin(a.pi4 - P) + 0.00125 * std::sin(2.0 * (a.l4 - a.G - P)) -
        0.00117 * std::sin(2.0 * a.G) - 0.00112 * std::sin(2.0 * (a.l3 - a.l4)) +
        0.00107 * std::sin(3.0 * a.l3 - 7.0 * a.l4 + 4.0 * a.pi4) + 0.00102 * std::sin(a.l4 - a.G - P) +
        0.00096 * std::sin(2.0 * a.l4 - a.psi - a.w4) + 0.00087 * std::sin(2.0 * (a.psi - a.w4)) -
        0.00085 * std::sin(3.0 * a.l3 - 7.0 * a.l4 + a.pi3 + 3.0 * a.pi4) +
        0.00085 * std::sin(a.l3 - 2.0 * a.l4 + a.pi4) - 0.00081 * std::sin(2.0 * (a.l4 - a.psi)) +
        0.00071 * std::sin(a.l4 + a.pi4 - 2.0 * P - 3.0 * a.G) + 0.00061 * std::sin(a.l1 - a.l4) -
        0.00056 * std::sin(a.psi - a.w3) - 0.00054 * std::sin(a.l3 - 2.0 * a.l4 + a.pi3) +
        0.00051 * std::sin(a.l2 - a.l4) + 0.00042 * std::sin(2.0 * (a.psi - a.G - P)) +
        0.00039 * std::sin(2.0 * (a.pi4 - a.w4)) + 0.00036 * std::sin(a.psi + P - a.pi4 - a.w4) +
        0.00035 * std::sin(2.0 * a.Gp - a.G + 188.37 * units::DegreesToRadians) -
        0.00035 * std::sin(a.l4 - a.pi4 + 2.0 * P - 2.0 * a.psi) -
        0.00032 * std::sin(a.l4 + a.pi4 - 2.0 * P - a.G) +
        0.0003 * std::sin(2.0 * a.Gp - 2.0 * a.G + 149.15 * units::DegreesToRadians) +
        0.00029 * std::sin(3.0 * a.l3 - 7.0 * a.l4 + 2.0 * a.pi3 + 2.0 * a.pi4) +
        0.00028 * std::sin(a.l4 - a.pi4 + 2.0 * a.psi - 2.0 * P) - 0.00028 * std::sin(2.0 * (a.l4 - a.w4)) -
        0.00027 * std::sin(a.pi3 - a.pi4 + a.w3 - a.w4) -
        0.00026 * std::sin(5.0 * a.Gp - 3.0 * a.G + 188.37 * units::DegreesToRadians) +
        0.00025 * std::sin(a.w4 - a.w3) - 0.00025 * std::sin(a.l2 - 3.0 * a.l3 + 2.0 * a.l4) -
        0.00023 * std::sin(3.0 * (a.l3 - a.l4)) + 0.00021 * std::sin(2.0 * a.l4 - 2.0 * P - 3.0 * a.G) -
        0.00021 * std::sin(2.0 * a.l3 - 3.0 * a.l4 + a.pi4) + 0.00019 * std::sin(a.l4 - a.pi4 - a.G) -
        0.00019 * std::sin(2.0 * a.l4 - a.pi3 - a.pi4) - 0.00018 * std::sin(a.l4 - a.pi4 + a.G) -
        0.00016 * std::sin(a.l4 + a.pi3 - 2.0 * P - 2.0 * a.G);
    const double sigma = longitudeTerms(s);
    const double L = a.l4 + sigma;
    // The first two terms have opposite signs, and w4 moves slowly against the nearly fixed psi.
    // Their joint amplitude thus lies between 0.0032445, when the two angles agree, and 0.0120713,
    // when they are half a turn apart.
    const double tanB =
        -0.0076579 * std::sin(L - a.psi) + 0.0044134 * std::sin(L - a.w4) - 0.0005112 * std::sin(L - a.w3) +
        0.0000773 * std::sin(L + a.psi - 2.0 * P - 2.0 * a.G) + 0.0000104 * std::sin(L - a.psi + a.G) -
        0.0000102 * std::sin(L - a.psi - a.G) + 0.0000088 * std::sin(L + a.psi - 2.0 * P - 3.0 * a.G) -
        0.0000038 * std::sin(L + a.psi - 2.0 * P - a.G);
    // The first term alone changes the distance by up to about 13 843 km, the widest swing of the
    // four satellites.
    const double R =
        -0.0073546 * std::cos(a.l4 - a.pi4) + 0.0001621 * std::cos(a.l4 - a.pi3) +
        0.0000974 * std::cos(a.l3 - a.l4) - 0.0000543 * std::cos(a.l4 + a.pi4 - 2.0 * P - 2.0 * a.G) -
        0.0000271 * std::cos(2.0 * (a.l4 - a.pi4)) + 0.0000182 * std::cos(a.l4 - P) +
        0.0000177 * std::cos(2.0 * (a.l3 - a.l4)) - 0.0000167 * std::cos(2.0 * a.l4 - a.psi - a.w4) +
        0.0000167 * std::cos(a.psi - a.w4) - 0.0000155 * std::cos(2.0 * (a.l4 - P - a.G)) +
        0.0000142 * std::cos(2.0 * (a.l4 - a.psi)) + 0.0000105 * std::cos(a.l1 - a.l4) +
        0.0000092 * std::cos(a.l2 - a.l4) - 0.0000089 * std::cos(a.l4 - P - a.G) -
        0.0000062 * std::cos(a.l4 + a.pi4 - 2.0 * P - 3.0 * a.G) + 0.0000048 * std::cos(2.0 * (a.l4 - a.w4));
    finish(x, y, z, longitude, jd, L, std::atan(tanB), (1.0 + R) * 1882246.19654);
}
