// Satellites of Saturn in the form of Meeus, Astronomical Algorithms (2nd ed.,
// chapter 46): time arguments, satellites I to VIII, the reduction of orbital
// elements to Saturn's equator, rectangular offsets from Saturn, and Phoebe
// from mean elements of its own. Angles of the theory are in degrees, radii in
// Saturn radii of 60330 km, offsets in million km.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/MeeusSatelliteTheories.h"

#include <cmath>

namespace
{

// Saturn's equator on the reference plane: node 168.8112 deg, inclination 28.0817 deg.
constexpr double kEquatorNode = 168.8112;
// Cosine and sine of the 28.0817 degree inclination given above, entered as numbers. Nothing
// recomputes them, so a new inclination means replacing both together.
constexpr double kCosEquator = 0.882277259979784;
constexpr double kSinEquator = 0.4707301100658046;
constexpr double kSaturnRadiusKm = 60330.0;

double sinDegrees(double degrees)
{
    return std::sin(degrees * units::DegreesToRadians);
}
double cosDegrees(double degrees)
{
    return std::cos(degrees * units::DegreesToRadians);
}
// Keeps the quadrant from the signs of y and x, giving -180 to 180 degrees.
double atan2d(double y, double x)
{
    return std::atan2(y, x) * units::RadiansToDegrees;
}

} // namespace

// Solves the spherical triangle between the reference plane, Saturn's equator and the orbit.
// Inputs are taken by value, so a caller may pass the same variable as input and output. For gamma
// = 0 and Omega = 200, g is 31.1888, u is 180 and psi is 148.8112: gammaOut comes out as 28.0817,
// OmegaOut as 348.8112, and lambdaOut is simply lambda + Cd.
void ElementsEquateurSaturne(double &lambdaOut, double &gammaOut, double &r, double &OmegaOut, double a,
                             double e, double gamma, double Omega, double M, double lambda)
{
    const double e2 = e * e;
    const double e3 = e2 * e;
    const double e4 = e3 * e;
    const double e5 = e4 * e;
    // Equation of centre as a series up to the fifth power of e, in radians although M is in
    // degrees. With e = 0.1 and M = 90 it gives 0.19869, which becomes Cd = 11.384 degrees. The
    // truncated series suits small eccentricities only.
    const double C = (2.0 * e - e3 / 4.0 + 0.0520833333 * e5) * sinDegrees(M) +
                     (1.25 * e2 - 0.458333333 * e4) * sinDegrees(2.0 * M) +
                     (1.083333333 * e3 - 0.671875 * e5) * sinDegrees(3.0 * M) +
                     1.072917 * e4 * sinDegrees(4.0 * M) + 1.142708 * e5 * sinDegrees(5.0 * M);
    const double Cd = C * units::RadiansToDegrees;
    const double g = Omega - kEquatorNode;
    // a1 and a2 are the sine of the orbit's inclination to the equator, multiplied by the sine and
    // the cosine of u. One pair therefore yields both the node, by atan2, and the inclination, by
    // the root of the squares.
    const double a1 = sinDegrees(gamma) * sinDegrees(g);
    const double a2 = kCosEquator * sinDegrees(gamma) * cosDegrees(g) - kSinEquator * cosDegrees(gamma);
    const double u = std::atan2(a1, a2) * units::RadiansToDegrees;
    // Arc along the orbit from its node on the reference plane to its node on the equator.
    const double psi =
        std::atan2(kSinEquator * sinDegrees(g),
                   kCosEquator * sinDegrees(gamma) - kSinEquator * cosDegrees(gamma) * cosDegrees(g)) *
        units::RadiansToDegrees;
    // Subtracting OmegaOut from this leaves lambda + Cd - Omega - psi, the angle along the orbit
    // from the equator node. The equation of centre is already included, so RectangulairesSaturne
    // must not be given it again.
    lambdaOut = lambda + Cd + u - g - psi;
    // The sum of squares can round just above 1 for a retrograde equatorial orbit.
    gammaOut = std::asin(std::fmin(1.0, std::sqrt(a1 * a1 + a2 * a2))) * units::RadiansToDegrees;
    // Conic equation at true anomaly M + Cd, which needs the degree form of C. For e = 0.1 and M =
    // 90 it gives r = 1.0099 a.
    r = a * (1.0 - e2) / (1.0 + e * cosDegrees(M + Cd));
    OmegaOut = kEquatorNode + u;
}

namespace
{

// Elements on the ecliptic (a Saturn radii; e; gamma, Omega, M, lambda degrees) -> offset from
// Saturn, million km, through Saturn's equator.
void OffsetFromEclipticElements(const CalculsAstronomiques &c, double &x, double &y, double &z, double a,
                                double e, double gamma, double Omega, double M, double lambda)
{
    double lambdaEq = 0, gammaEq = 0, r = 0, OmegaEq = 0;
    ElementsEquateurSaturne(lambdaEq, gammaEq, r, OmegaEq, a, e, gamma, Omega, M, lambda);
    // The argument order differs between the two calls: the reduction returns r before the node,
    // while this one takes the node before r. All are doubles, so the compiler would not catch a
    // swap.
    c.RectangulairesSaturne(x, y, z, lambdaEq, gammaEq, OmegaEq, r);
}

// The equation of centre's terms in sin M, sin 2M and sin 3M, degrees.
struct CentreTerms {
    // These are the series of ElementsEquateurSaturne worked out for one fixed eccentricity, so
    // they must change with it. For e = 0.01905, 2e - e^3/4 is 0.038098 rad, or the 2.18287
    // degrees used for Mimas.
    double first, second, third;
};

// A satellite on an eccentric orbit in Saturn's equator (satellites I, II and IV): mean longitude
// lambda and perihelion p (degrees), semi-major axis a (Saturn radii) and eccentricity e, inclination
// gamma and node Omega (degrees) -> offset from Saturn, million km.
void OffsetOnEccentricOrbit(const CalculsAstronomiques &c, double &x, double &y, double &z, double lambda,
                            double p, CentreTerms terms, double a, double e, double gamma, double Omega)
{
    const double M = lambda - p;
    const double C =
        terms.first * sinDegrees(M) + terms.second * sinDegrees(2.0 * M) + terms.third * sinDegrees(3.0 * M);
    // Here a is the whole numerator, without the 1 - e * e factor that ElementsEquateurSaturne
    // applies, so it is the distance at 90 degrees from pericentre. Mimas, with 3.06879 and
    // 0.01905, comes to 3.0114 at pericentre.
    const double r = a / (1.0 + e * cosDegrees(M + C));
    c.RectangulairesSaturne(x, y, z, lambda + C, gamma, Omega, r);
}

} // namespace

// Fills both arrays of the caller, which must hold 11 and 9 doubles, since array parameters are
// plain pointers and carry no size. The t values mix days, years and centuries from several
// epochs, and index n holds the argument called t(n+1). The S values are degrees and are not
// folded to one turn.
void ArgumentsSaturniens(double jd, double t[11], double S[9])
{
    t[0] = jd - 2411093.0;                       // t1
    t[1] = t[0] / 365.25;                        // t2
    // A calendar year rather than an interval: jd 2433282.423 gives 1950.0, and S[0] is then 5.095
    // * 83.61 = 425.99 degrees.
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
    // S[3] and S[4] run at equal and opposite rates, so their sum stays at 318.59 degrees.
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
    // Expects a true longitude, measured through the node: u runs along the orbit from the node, g
    // along the equator from kEquatorNode to the node. With gamma = 0 the two simply add, so only
    // lambda - kEquatorNode matters.
    const double u = lambda - Omega;
    const double g = Omega - kEquatorNode;
    // The minus sign reverses all three axes: with gamma = 0 and lambda = 168.8112 the offset is
    // (0, -r, 0). For r = 20.216193 the distance is 1.2196 million km.
    const double R = -(r * kSaturnRadiusKm / units::KmPerMillionKm);
    x = R * (sinDegrees(u) * cosDegrees(g) * cosDegrees(gamma) + cosDegrees(u) * sinDegrees(g));
    y = R * (cosDegrees(g) * cosDegrees(u) - sinDegrees(g) * sinDegrees(u) * cosDegrees(gamma));
    z = R * sinDegrees(u) * sinDegrees(gamma);
}

void CalculsAstronomiques::PositionPhoebe(double &x, double &y, double &z) const
{
    // Phoebe counts from an epoch of its own and does not use ArgumentsSaturniens. Its longitude
    // advances by days (d), while its node, inclination and pericentre drift by years (b).
    const double d = JourJulien - 2433282.5;
    const double b = d / 365.25;
    const double lambda = 277.872 - 0.6541068 * d;
    // The fifth element is the mean anomaly, longitude minus pericentre. At d = 0 it is 277.872 -
    // 280.165 = -2.293 degrees, close to pericentre, and r is about 179.7 Saturn radii.
    OffsetFromEclipticElements(*this, x, y, z, 214.67703589303233, 0.16326, 173.949 - 0.02 * b,
                               245.998 - 0.41353 * b, lambda - (280.165 - 0.19586 * b), lambda);
}

void CalculsAstronomiques::PositionMimas(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    // Left unfolded, since it is used only inside sines and cosines: at J2000 t[0] is 40452 days
    // and the longitude about 15.45 million degrees. Tethys uses the same argument S[0] with the
    // opposite sign, so one runs ahead while the other lags.
    const double lambda = 127.64 + 381.994497 * t[0] - 43.57 * sinDegrees(S[0]) -
                          0.72 * sinDegrees(3.0 * S[0]) - 0.02144 * sinDegrees(5.0 * S[0]);
    // The pericentre and node rates are per year (t[1]), whereas the longitude above moves per day
    // (t[0]).
    OffsetOnEccentricOrbit(*this, x, y, z, lambda, 106.1 + 365.549 * t[1], {2.18287, 0.025988, 0.00043},
                           3.06879, 0.01905, 1.563, 54.5 - 365.072 * t[1]);
}

void CalculsAstronomiques::PositionEncelade(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    // The S[1] and S[2] terms return in PositionDione with opposite signs and smaller amplitudes.
    const double lambda =
        200.317 + 262.7319002 * t[0] + 0.25667 * sinDegrees(S[1]) + 0.20883 * sinDegrees(S[2]);
    OffsetOnEccentricOrbit(*this, x, y, z, lambda, 309.107 + 123.44121 * t[1], {0.55577, 0.00168, 0.0},
                           3.94118, 0.00485, 0.0262, 348.0 - 151.95 * t[1]);
}

void CalculsAstronomiques::PositionTethys(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    const double lambda = 285.306 + 190.69791226 * t[0] + 2.063 * sinDegrees(S[0]) +
                          0.03409 * sinDegrees(3.0 * S[0]) + 0.001015 * sinDegrees(5.0 * S[0]);
    // The orbit is treated as a circle of constant radius, so there is no equation of centre and
    // the longitude goes straight to the offset.
    RectangulairesSaturne(x, y, z, lambda, 1.0976, 111.33 - 72.2441 * t[1], 4.880998);
}

void CalculsAstronomiques::PositionDione(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    const double lambda =
        254.712 + 131.53493193 * t[0] - 0.0215 * sinDegrees(S[1]) - 0.01733 * sinDegrees(S[2]);
    OffsetOnEccentricOrbit(*this, x, y, z, lambda, 174.8 + 30.82 * t[1], {0.24717, 0.00033, 0.0}, 6.24871,
                           0.002157, 0.0139, 232.0 - 30.27 * t[1]);
}

// Satellites V to VIII: mean elements on the ecliptic (B1950), referred to Saturn's equator
// by ElementsEquateurSaturne before the rectangular offset.
void CalculsAstronomiques::PositionRhea(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    const double pPrime = 342.7 + 10.057 * t[1];
    // a1 and a2 are e sin p and e cos p, the sum of two vectors of lengths 0.000265 and 0.001
    // turning at different rates. Hence e stays between 0.000735 and 0.001265, never zero, and p
    // is always defined.
    const double a1 = 0.000265 * sinDegrees(pPrime) + 0.001 * sinDegrees(S[4]);
    const double a2 = 0.000265 * cosDegrees(pPrime) + 0.001 * cosDegrees(S[4]);
    const double e = std::sqrt(a1 * a1 + a2 * a2);
    const double p = atan2d(a1, a2);
    const double N = 345.0 - 10.057 * t[1];
    const double lambda = 359.4727 + 79.6900472 * t[0] + 0.086754 * sinDegrees(N);
    const double gamma = 28.0362 + 0.346898 * cosDegrees(N) + 0.0193 * cosDegrees(S[3]);
    const double Omega = 168.8494 + 0.73693 * sinDegrees(N) + 0.025 * sinDegrees(S[3]);
    OffsetFromEclipticElements(*this, x, y, z, 8.725924, e, gamma, Omega, lambda - p, lambda);
}

void CalculsAstronomiques::PositionTitan(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    const double e1 = 0.05589 - 0.000346 * t[6]; // Saturn's orbital eccentricity
    const double L = 261.1582 + 22.57697855 * t[3] + 0.074025 * sinDegrees(S[3]);
    const double iPrime = 27.45141 + 0.295999 * cosDegrees(S[3]);
    const double OmegaPrime = 168.66925 + 0.628808 * sinDegrees(S[3]);
    // Same triangle as psi in ElementsEquateurSaturne, with the plane of inclination S[7] and node
    // S[8] in place of the equator. s is the sine of the angle between that plane and the orbit.
    const double a1 = sinDegrees(S[7]) * sinDegrees(OmegaPrime - S[8]);
    const double a2 = cosDegrees(S[7]) * sinDegrees(iPrime) -
                      sinDegrees(S[7]) * cosDegrees(iPrime) * cosDegrees(OmegaPrime - S[8]);
    const double g0 = 102.8623;
    const double psi = atan2d(a1, a2);
    const double s = std::sqrt(a1 * a1 + a2 * a2);
    // The longitude of the pericentre depends on its own argument: three rounds settle it.
    double g = S[4] - OmegaPrime - psi;
    double varpi = 0.0;
    for (int round = 0; round < 3; ++round) {
        // A change in g moves varpi by at most 0.0131 of that change. The first g is within about
        // 0.75 degrees, so three rounds leave an error near 0.000002 degrees.
        varpi = S[4] + 0.37515 * (sinDegrees(2.0 * g) - sinDegrees(2.0 * g0));
        g = varpi - OmegaPrime - psi;
    }
    // Must follow the loop, because it needs the settled g. At g = g0 the correction vanishes and
    // 0.029092 remains.
    const double ePrime = 0.029092 + 0.00019048 * (cosDegrees(2.0 * g) - cosDegrees(2.0 * g0));
    const double q = 2.0 * (S[5] - varpi);
    // The companion pair to a1 and a2: theta is the node of the orbit on the S[7], S[8] plane,
    // found as OmegaOut is.
    const double b1 = sinDegrees(iPrime) * sinDegrees(OmegaPrime - S[8]);
    const double b2 = cosDegrees(S[7]) * sinDegrees(iPrime) * cosDegrees(OmegaPrime - S[8]) -
                      sinDegrees(S[7]) * cosDegrees(iPrime);
    const double theta = atan2d(b1, b2) + S[8];
    const double e = ePrime + 0.002778797 * ePrime * cosDegrees(q);
    const double p = varpi + 0.159215 * sinDegrees(q);
    const double u = 2.0 * S[5] - 2.0 * theta + psi;
    const double h =
        0.9375 * ePrime * ePrime * sinDegrees(q) + 0.1875 * s * s * sinDegrees(2.0 * (S[5] - theta));
    const double lambda =
        L - 0.254744 * (e1 * sinDegrees(S[6]) + 0.75 * e1 * e1 * sinDegrees(2.0 * S[6]) + h);
    const double gamma = iPrime + 0.031843 * s * cosDegrees(u);
    // The division turns a shift across the orbit plane into a shift of the node. iPrime stays
    // between 27.155 and 27.747 degrees, so the divisor cannot reach zero.
    const double Omega = OmegaPrime + 0.031843 * s * sinDegrees(u) / sinDegrees(iPrime);
    OffsetFromEclipticElements(*this, x, y, z, 20.216193, e, gamma, Omega, lambda - p, lambda);
}

void CalculsAstronomiques::PositionHyperion(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    const double eta = 92.39 + 0.5621071 * t[5];
    const double zeta = 148.19 - 19.18 * t[7];
    const double theta = 184.8 - 35.41 * t[8];
    const double thetaPrime = theta - 7.5;
    const double as = 176.0 + 12.22 * t[7];
    const double bs = 8.0 + 24.44 * t[7];
    const double cs = bs + 5.0;
    const double varpi = 69.898 - 18.67088 * t[7];
    const double phi = 2.0 * (varpi - S[5]);
    const double chi = 94.9 - 2.292 * t[7];
    // Unlike the satellites above, the semi-major axis varies too, mostly through eta, which
    // completes a turn in about 640 days.
    const double a = 24.50601 - 0.08686 * cosDegrees(eta) - 0.00166 * cosDegrees(zeta + eta) +
                     0.00175 * cosDegrees(zeta - eta);
    // zeta dominates: leaving out the eta and phi terms, e is 0.1245 at zeta = 0 and 0.0782 at
    // zeta = 180.
    const double e = 0.103458 - 0.004099 * cosDegrees(eta) - 0.000167 * cosDegrees(zeta + eta) +
                     0.000235 * cosDegrees(zeta - eta) + 0.02303 * cosDegrees(zeta) -
                     0.00212 * cosDegrees(2.0 * zeta) + 0.000151 * cosDegrees(3.0 * zeta) +
                     0.00013 * cosDegrees(phi);
    const double p =
        varpi + 0.15648 * sinDegrees(chi) - 0.4457 * sinDegrees(eta) - 0.2657 * sinDegrees(zeta + eta) -
        0.3573 * sinDegrees(zeta - eta) - 12.872 * sinDegrees(zeta) + 1.668 * sinDegrees(2.0 * zeta) -
        0.2419 * sinDegrees(3.0 * zeta) + 0.0407 * sinDegrees(4.0 * zeta) - 0.0244 * sinDegrees(5.0 * zeta) -
        0.0139 * sinDegrees(6.0 * zeta) - 0.0051 * sinDegrees(7.0 * zeta) - 0.0094 * sinDegrees(phi);
    // The 0.15648 sin(chi) term also stands in p, so it cancels in the mean anomaly lambda - p.
    // Changing it in one place only would disturb the anomaly.
    const double lambda = 177.047 + 16.91993829 * t[5] + 0.15648 * sinDegrees(chi) + 9.142 * sinDegrees(eta) +
                          0.007 * sinDegrees(2.0 * eta) - 0.014 * sinDegrees(3.0 * eta) +
                          0.2275 * sinDegrees(zeta + eta) + 0.2112 * sinDegrees(zeta - eta) -
                          0.26 * sinDegrees(zeta) - 0.0098 * sinDegrees(2.0 * zeta) - 0.013 * sinDegrees(as) +
                          0.017 * sinDegrees(bs) - 0.0303 * sinDegrees(phi);
    const double gamma = 27.3347 + 0.643486 * cosDegrees(chi) + 0.315 * cosDegrees(S[3]) +
                         0.018 * cosDegrees(theta) - 0.018 * cosDegrees(cs);
    const double Omega = 168.6812 + 1.40136 * sinDegrees(chi) + 0.68599 * sinDegrees(S[3]) -
                         0.0392 * sinDegrees(cs) + 0.0366 * sinDegrees(thetaPrime);
    OffsetFromEclipticElements(*this, x, y, z, a, e, gamma, Omega, lambda - p, lambda);
}

void CalculsAstronomiques::PositionJapet(double &x, double &y, double &z) const
{
    double t[11], S[9];
    ArgumentsSaturniens(JourJulien, t, S);
    // The local names follow the theory's numbering, one above the array index. They count
    // centuries from different epochs and are not interchangeable.
    const double t7 = t[6], t11 = t[10];
    const double L = 261.1582 + 22.57697855 * t[3]; // Titan's mean longitude
    const double varpiPrime = 91.796 + 0.562 * t7;
    const double psi = 4.367 - 0.195 * t7;
    const double theta = 146.819 - 3.198 * t7;
    const double phi = 60.47 + 1.521 * t7;
    const double Phi = 205.055 - 2.091 * t7;
    const double ePrime = 0.028298 + 0.001156 * t11;
    const double varpi0 = 352.91 + 11.71 * t11;
    const double mu = 76.3852 + 4.53795125 * t[9];
    const double iPrime = 18.4602 - 0.9518 * t11 - 0.072 * t11 * t11 + 0.0054 * t11 * t11 * t11;
    const double OmegaPrime = 143.198 - 3.919 * t11 + 0.116 * t11 * t11 + 0.008 * t11 * t11 * t11;
    // Building blocks of the periodic terms. In sums some parts cancel: ls + gs is S[5] - theta,
    // and lT + gT is L - Phi. varpiPrime and S[4] therefore matter only where ls or gT stands
    // alone.
    const double l = mu - varpi0;
    const double g = varpi0 - OmegaPrime - psi;
    const double g1 = varpi0 - OmegaPrime - phi;
    const double ls = S[5] - varpiPrime;
    const double gs = varpiPrime - theta;
    const double lT = L - S[4];
    const double gT = S[4] - Phi;
    const double u1 = 2.0 * (l + g - ls - gs);
    const double u2 = l + g1 - lT - gT;
    const double u3 = l + 2.0 * (g - ls - gs);
    const double u4 = lT + gT - g1;
    const double u5 = 2.0 * (ls + gs);
    const double a = 58.935028 + 0.004638 * cosDegrees(u1) + 0.058222 * cosDegrees(u2);
    const double e = ePrime - 0.0014097 * cosDegrees(g1 - gT) + 0.0003733 * cosDegrees(u5 - 2.0 * g) +
                     0.000118 * cosDegrees(u3) + 0.0002408 * cosDegrees(l) + 0.0002849 * cosDegrees(l + u2) +
                     0.000619 * cosDegrees(u4);
    const double w = 0.08077 * sinDegrees(g1 - gT) + 0.02139 * sinDegrees(u5 - 2.0 * g) -
                     0.00676 * sinDegrees(u3) + 0.0138 * sinDegrees(l) + 0.01632 * sinDegrees(l + u2) +
                     0.03547 * sinDegrees(u4);
    // w is the pericentre shift multiplied by the eccentricity, so dividing by ePrime magnifies
    // it: the 0.08077 term becomes about 2.85 degrees at t11 = 0.
    const double p = varpi0 + w / ePrime;
    const double lambda = mu - 0.04299 * sinDegrees(u2) - 0.00789 * sinDegrees(u1) -
                          0.06312 * sinDegrees(ls) - 0.00295 * sinDegrees(2.0 * ls) -
                          0.02231 * sinDegrees(u5) + 0.0065 * sinDegrees(u5 + psi);
    const double gamma = iPrime + 0.04204 * cosDegrees(u5 + psi) +
                         0.00235 * cosDegrees(l + g1 + lT + gT + phi) + 0.0036 * cosDegrees(u2 + phi);
    // Sine counterparts of the cosine terms in gamma; the arguments of the two must stay in step.
    // Divided by sin(iPrime), the 0.04204 term moves the node by about 0.133 degrees at t11 = 0.
    const double wPrime = 0.04204 * sinDegrees(u5 + psi) + 0.00235 * sinDegrees(l + g1 + lT + gT + phi) +
                          0.00358 * sinDegrees(u2 + phi);
    const double Omega = OmegaPrime + wPrime / sinDegrees(iPrime);
    OffsetFromEclipticElements(*this, x, y, z, a, e, gamma, Omega, lambda - p, lambda);
}
