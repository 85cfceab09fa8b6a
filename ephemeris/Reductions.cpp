// Reduction steps shared by the body routines: geometry of the Sun-Earth-body
// triangle, light deflection, annual aberration, precession, obliquity,
// nutation and the conversions to polar coordinates.
#include "ephemeris/Reductions.h"

#include "app/Units.h"
#include "ephemeris/ReferenceTables.h"
#include "ephemeris/TimeScales.h"

#include <algorithm>
#include <cmath>

thread_local ReductionState Reduction;

namespace
{

// Speed of light in AU per day, from the km/s value and the AU in km.
constexpr double LightSpeedAUPerDay = SpeedOfLightKmPerSecond * 86400.0 / units::KmPerAUReductions;

// Precession polynomials in Julian millennia from J2000, leading coefficient first.
constexpr double PrecessionInLongitude[] = { // arc seconds
    -8.66e-10,  -4.759e-8, 2.424e-7, 1.3095e-5, 1.7451e-4,
    -1.8055e-3, -0.235316, 0.076,    110.5414,  50287.91959};
constexpr double NodeOfEcliptic[] = { // radians
    6.6402e-16, -2.69151e-15, -1.547021e-12, 7.521313e-12,   1.9e-10,       -3.54e-9,
    -1.8103e-7, 1.26e-7,      7.436169e-5,   -0.04207794833, 3.052115282424};
constexpr double InclinationOfEcliptic[] = { // radians
    1.2147e-16, 7.3759e-17,  -8.26287e-14,  2.50341e-13, 2.4650839e-11, -5.4000441e-11, 1.32115526e-9,
    -6.012e-7,  -1.62442e-5, 0.00227850649, 0.0};

template <std::size_t N> double Horner(const double (&coefficients)[N], double t)
{
    double value = coefficients[0];
    for (std::size_t i = 1; i < N; ++i)
        value = value * t + coefficients[i];
    return value;
}

// Turns the pair (u, w) by a: (u, w) -> (u cos a + w sin a, w cos a - u sin a).
void RotatePair(double &u, double &w, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    const double turnedU = u * c + w * s;
    const double turnedW = w * c - u * s;
    u = turnedU;
    w = turnedW;
}

// Rotation about z by a: (x, y) turned.
void RotateZ(Vector3d &v, double a)
{
    RotatePair(v.x, v.y, a);
}

// Rotation about x by b: (y, z) turned.
void RotateX(Vector3d &v, double b)
{
    RotatePair(v.y, v.z, b);
}

} // namespace

void TriangleAngles(const Vector3d &p, const Vector3d &q, const Vector3d &e)
{
    Reduction.EO = p.Length();
    Reduction.SO = q.Length();
    Reduction.SE = e.Length();
    Reduction.ep = p.Dot(e) / (Reduction.EO * Reduction.SE);
    if (Reduction.SO > 1e-12) {
        Reduction.pq = q.Dot(p) / (Reduction.EO * Reduction.SO);
        Reduction.qe = e.Dot(q) / (Reduction.SO * Reduction.SE);
    }
}

void LightDeflection(Vector3d &p, const Vector3d &q, const Vector3d &e)
{
    const double C = DeflectionConstant / ((1.0 + Reduction.qe) * Reduction.SE);
    const Vector3d before = p;
    p.x += C * (Reduction.pq * e.x / Reduction.SE - Reduction.ep * q.x / Reduction.SO);
    p.y += C * (Reduction.pq * e.y / Reduction.SE - Reduction.ep * q.y / Reduction.SO);
    p.z += C * (Reduction.pq * e.z / Reduction.SE - Reduction.ep * q.z / Reduction.SO);
    Reduction.work[PlaceElongation] = units::ClampedAcos(-Reduction.ep) * units::RadiansToDegrees;
    ReportCorrection("light defl.", before, p - before);
}

void AnnualAberration(Vector3d &p)
{
    const Vector3d V = EarthVelocity(TimeScales.tt) / LightSpeedAUPerDay;
    const double pV = p.Dot(V);
    const double B = std::sqrt(1.0 - V.Dot(V));
    const Vector3d aberrated = V * ((pV / (B + 1.0) + 1.0) / (pV + 1.0)) + p * (B / (pV + 1.0));
    ReportCorrection("annual aberration", p, aberrated - p);
    p = aberrated;
}

void AberrateToTrueEquatorOfDate(Vector3d &p)
{
    const double tt = TimeScales.tt;
    AnnualAberration(p);
    Precess(p, tt, -1);
    // Precess leaves the mean obliquity of tt in place for the nutation.
    Nutate(p, tt);
}

void Precess(Vector3d &r, double jd, int direction)
{
    if (jd == J2000)
        return;
    const double T = (jd - J2000) / 36525.0 / 10.0;

    // To the ecliptic of the starting equinox.
    MeanObliquity(direction == 1 ? jd : J2000);
    Vector3d v(r.x, Reduction.coseps * r.y + Reduction.sineps * r.z,
               Reduction.coseps * r.z - Reduction.sineps * r.y);

    const double pA = T * units::ArcsecondsToRadians * Horner(PrecessionInLongitude, T);
    const double W = Horner(NodeOfEcliptic, T);
    const double i = Horner(InclinationOfEcliptic, T);

    if (direction == 1) {
        RotateZ(v, pA + W);
        RotateX(v, -i);
        RotateZ(v, -W);
        MeanObliquity(J2000);
    } else {
        RotateZ(v, W);
        RotateX(v, i);
        RotateZ(v, -(W + pA));
        MeanObliquity(jd);
    }
    // Back to the equator of the final equinox.
    r = Vector3d(v.x, Reduction.coseps * v.y - Reduction.sineps * v.z,
                 Reduction.sineps * v.y + Reduction.coseps * v.z);
}

double MeanObliquity(double jd)
{
    if (jd == Reduction.obliquityDate)
        return Reduction.eps;
    Reduction.obliquityDate = jd;
    const double T = (jd - J2000) / 36525.0;
    double eps;
    if (std::fabs(T) < 2.0) {
        eps = 84381.406 + T * (-46.836769 + T * (-0.0001831 + T * (0.0020083 + 6.42e-5 * T)));
    } else {
        // Laskar's polynomial in Julian millennia for the long range.
        const double t = T / 10.0;
        eps =
            84381.448 +
            t * (-468.093 +
                 t * (-0.0155 +
                      t * (1.99925 +
                           t * (-0.005138 +
                                t * (-0.0024967 +
                                     t * (-3.905e-5 +
                                          t * (7.12e-7 + t * (2.787e-7 + t * (5.79e-9 + 2.45e-10 * t)))))))));
    }
    Reduction.eps = eps * units::ArcsecondsToRadians;
    Reduction.coseps = std::cos(Reduction.eps);
    Reduction.sineps = std::sin(Reduction.eps);
    return Reduction.eps;
}

void NutationAngles(double jd)
{
    if (jd == Reduction.nutationDate)
        return;
    Reduction.nutationDate = jd;
    const double T = (jd - J2000) / 36525.0;
    const auto argument = [](double arcseconds) {
        return std::fmod(arcseconds, 1296000.0) * units::ArcsecondsToRadians;
    };
    const double l = argument(485868.249036 + 1717915923.2178 * T);
    const double lp = argument(1287104.79305 + 129596581.0481 * T);
    const double F = argument(335779.526232 + 1739527262.8478 * T);
    const double D = argument(1072260.70369 + 1602961601.209 * T);
    const double Om = argument(450160.398036 - 6962890.5431 * T);

    // Summed from the smallest term to the largest.
    double dpsi = 0.0, deps = 0.0;
    for (int k = 76; k >= 0; --k) {
        const NutationTerm &t = Iau2000bTerms[k];
        const double a = t.l * l + t.lp * lp + t.F * F + t.D * D + t.Om * Om;
        const double s = std::sin(a), c = std::cos(a);
        dpsi += (t.dpsiSin + t.dpsiSinT * T) * s + t.dpsiCos * c;
        deps += (t.depsCos + t.depsCosT * T) * c + t.depsSin * s;
    }
    // Fixed offsets standing in for the planetary terms.
    Reduction.nutl = (dpsi - 1350.0) * 1e-7 * units::ArcsecondsToRadians;
    Reduction.nuto = (deps + 3880.0) * 1e-7 * units::ArcsecondsToRadians;
}

void Nutate(Vector3d &p, double jd)
{
    NutationAngles(jd);
    MeanObliquity(jd);
    const double ce = Reduction.coseps, se = Reduction.sineps;
    const double trueEps = Reduction.eps + Reduction.nuto;
    const double ct = std::cos(trueEps), st = std::sin(trueEps);
    const double cp = std::cos(Reduction.nutl), sp = std::sin(Reduction.nutl);

    // R1(eps): to the mean ecliptic of date.
    const Vector3d a(p.x, ce * p.y + se * p.z, -se * p.y + ce * p.z);
    // R3(-dpsi): along the ecliptic by the nutation in longitude.
    const Vector3d b(cp * a.x - sp * a.y, sp * a.x + cp * a.y, a.z);
    // R1(-(eps + deps)): back to the true equator.
    const Vector3d nutated(b.x, ct * b.y - st * b.z, st * b.y + ct * b.z);
    ReportCorrection("nutation", p, nutated - p);
    p = nutated;
}

// Longitude, latitude (rad) and length of an equatorial vector turned to the
// ecliptic about the x axis by the obliquity whose cosine and sine are given.
static Vector3d EclipticPolarByObliquity(const Vector3d &r, double cosEps, double sinEps)
{
    const double length = r.Length();
    return Vector3d(PositiveAtan2(r.x, r.y * cosEps + r.z * sinEps),
                    std::asin((r.z * cosEps - r.y * sinEps) / length), length);
}

void EquatorialToEclipticPolar(const Vector3d &v, Vector3d &out, bool precessFirst, double jd)
{
    Vector3d r = v;
    if (precessFirst)
        Precess(r, jd, -1);
    MeanObliquity(jd);
    out = EclipticPolarByObliquity(r, Reduction.coseps, Reduction.sineps);
}

void TrueEquatorToEclipticPolar(const Vector3d &v, Vector3d &out, double jd)
{
    // A vector on the true equator goes to the true ecliptic through the true
    // obliquity: the mean one would tilt the latitude by the nutation in obliquity.
    NutationAngles(jd);
    const double trueEps = MeanObliquity(jd) + Reduction.nuto;
    out = EclipticPolarByObliquity(v, std::cos(trueEps), std::sin(trueEps));
}

void EquatorialToPolar(const Vector3d &v, Vector3d &out)
{
    const double length = v.Length();
    out = Vector3d(PositiveAtan2(v.x, v.y), std::asin(v.z / length), length);
}

void AngularDifference(const Vector3d &p0, const Vector3d &p1, double &dRA, double &dDec)
{
    const double P = p0.Length();
    const double Q = p1.Length();
    const Vector3d dp = p1 - p0;
    if (P < 1e-7 || Q < 1e-7 || dp.LengthSquared() / (P * P + Q * Q) > 5e-7) {
        Vector3d a, b;
        EquatorialToPolar(p0, a);
        EquatorialToPolar(p1, b);
        dRA = units::FoldPi(b.x - a.x);
        dDec = b.y - a.y;
        return;
    }
    const double x0 = p0.x, y0 = p0.y, z0 = p0.z;
    if (x0 == 0.0) {
        dRA = 1e38;
    } else {
        const double ratio = y0 / x0;
        dRA = (dp.y - y0 * dp.x / x0) / ((1.0 + ratio * ratio) * x0);
    }
    const double sinDec0 = z0 / P;
    dDec = (p1.z / Q - sinDec0) / std::sqrt(1.0 - sinDec0 * sinDec0);
}

void ReportCorrection(const char *label, const Vector3d &v, const Vector3d &dv)
{
    (void)label;
    if (!Reduction.report)
        return;
    // The size of the correction is worked out; nothing in the program displays it.
    double dRA = 0.0, dDec = 0.0;
    AngularDifference(v, v + dv, dRA, dDec);
}

double PositiveAtan2(double x, double y)
{
    if (x == 0.0) {
        if (y > 0.0)
            return units::HalfPi;
        if (y < 0.0)
            return 1.5 * units::Pi;
        return 0.0;
    }
    if (x < 0.0) {
        if (y == 0.0)
            return units::Pi;
        return units::Pi + std::atan(y / x);
    }
    const double a = std::atan(y / x);
    return y < 0.0 ? a + units::TwoPi : a;
}

double ReduceDegrees(double x)
{
    double y = x - 360.0 * std::trunc(x / 360.0);
    while (y < 0.0)
        y += 360.0;
    while (y > 360.0)
        y -= 360.0;
    return y;
}

double ReduceRadians(double x)
{
    double y = x - units::TwoPi * std::floor(x / units::TwoPi);
    while (y < 0.0)
        y += units::TwoPi;
    while (y >= units::TwoPi)
        y -= units::TwoPi;
    return y;
}

double NormalizeDegrees(double x)
{
    return units::Fold360(x);
}
