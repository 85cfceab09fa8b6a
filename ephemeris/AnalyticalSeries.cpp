// Analytical planetary and lunar series, the mean elements that drive the
// barycentre and Moon series, and the orbit solver.
#include "ephemeris/AnalyticalSeries.h"

#include <cmath>

#include "app/Units.h"
#include "ephemeris/ApparentPlaces.h"

namespace
{

constexpr double EarthMoonMassRatio = 81.300585;
constexpr double GaussConstant = 0.01720209895;     // radians per day
constexpr double ParabolicConstant = 0.0364911624;  // k / sqrt(2), radians per day
constexpr double ElementDailyMotion = 0.9856076686; // degrees per day at a = 1 AU

// Scratch of one series evaluation, one copy per thread (a search may run beside the GUI thread).
// Sines and cosines of 1..31 times each of the 18 arguments.
constexpr int MultipleLimit = 31;
thread_local double SineTable[18][MultipleLimit];
thread_local double CosineTable[18][MultipleLimit];
// Second table of rows of 8 multiples (kept for completeness; unused).
thread_local double SecondSineTable[18][8];
thread_local double SecondCosineTable[18][8];

// Mean-element arguments 1..14 in radians (index 0..13) and the Moon's mean
// longitude in arcseconds, of the last MeanElements call.
thread_local double Arguments[18];
thread_local double MoonMeanLongitude = 0.0;

// Planet arguments of the planet series: phase (arcsec) and rate (arcsec per
// 10000 Julian years), Mercury to Pluto.
const double PlanetPhase[9] = {908103.259872,      655127.28306,       361679.244588,
                               1279558.798488,     123665.46746400002, 180278.79948000002,
                               1130598.0183960001, 1095655.195728,     860492.1546};
const double PlanetRate[9] = {53810162868.8982, 21066413643.3548, 12959774228.3429,
                              6890507749.3988,  1092566037.7991,  439960985.5372,
                              154248119.3933,   78655032.0744,    52272245.1795};

// asin of a ratio that rounding may push just beyond [-1, 1].
double ClampedAsin(double x)
{
    return std::asin(x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x));
}

// (ecliptic longitude rad [0, 2 pi), latitude rad, length) of an equatorial
// vector, on the ecliptic of the obliquity last set by MeanObliquity; latitude 0
// for the zero vector.
Vector3d EclipticPolar(const Vector3d &v)
{
    const double r = v.Length();
    const double ce = Reduction.coseps;
    const double se = Reduction.sineps;
    return Vector3d(PositiveAtan2(v.x, v.y * ce + v.z * se),
                    r > 0.0 ? ClampedAsin((v.z * ce - v.y * se) / r) : 0.0, r);
}

// x reduced to [0, 1296000) arcseconds.
double ReduceArcseconds(double x)
{
    return x - units::ArcsecondsPerTurn * std::floor(x / units::ArcsecondsPerTurn);
}

// Polynomial of the given degree in t, coefficients leading first, taken from
// array at index (advanced past them).
double Polynomial(const SeriesCoefficients &array, int &index, int degree, double t)
{
    double value = array[index++];
    for (int i = 0; i < degree; ++i)
        value = value * t + array[index++];
    return value;
}

// Sine and cosine of the angle sum of a periodic term's factors; codes points
// at the first pair and is advanced past the last.
void FactorAngle(const std::int8_t *&codes, int factors, double &sine, double &cosine)
{
    bool first = true;
    sine = 0.0;
    cosine = 0.0;
    for (int f = 0; f < factors; ++f) {
        const int j = *codes++;
        const int m = *codes++ - 1;
        if (j == 0)
            continue;
        const int k = (j < 0 ? -j : j) - 1;
        double s = SineTable[m][k];
        if (j < 0)
            s = -s;
        const double c = CosineTable[m][k];
        if (first) {
            sine = s;
            cosine = c;
            first = false;
        } else {
            const double t = s * cosine + c * sine;
            cosine = c * cosine - s * sine;
            sine = t;
        }
    }
}

// Which coefficient arrays a walk sums.
enum WalkArrays { WalkAll, WalkLongitudeRadius, WalkFirstOnly };

// Walks a term list at time t (units of the table's time scale); sums in
// arcseconds into sums[0..2] (longitude, latitude, radius). reduceLongitude:
// the longitude polynomials are reduced to one turn (planet tables).
void WalkTerms(const PlanetSeriesTable &table, double t, WalkArrays arrays, bool reduceLongitude,
               double sums[3])
{
    sums[0] = sums[1] = sums[2] = 0.0;
    const std::int8_t *codes = table.terms;
    int il = 0;
    int ib = 0;
    int ir = 0;
    const bool latitude = arrays == WalkAll;
    const bool radius = arrays != WalkFirstOnly;
    for (;;) {
        const int n = *codes++;
        if (n < 0)
            break;
        if (n == 0) {
            const int degree = *codes++;
            const double l = Polynomial(table.longitude, il, degree, t);
            sums[0] += reduceLongitude ? ReduceArcseconds(l) : l;
            if (latitude)
                sums[1] += Polynomial(table.latitude, ib, degree, t);
            if (radius)
                sums[2] += Polynomial(table.radius, ir, degree, t);
            continue;
        }
        double sine;
        double cosine;
        FactorAngle(codes, n, sine, cosine);
        const int degree = *codes++;
        auto periodic = [&](const SeriesCoefficients &array, int &index) {
            double c = array[index++];
            double s = array[index++];
            for (int i = 0; i < degree; ++i) {
                c = c * t + array[index++];
                s = s * t + array[index++];
            }
            return c * cosine + s * sine;
        };
        sums[0] += periodic(table.longitude, il);
        if (latitude)
            sums[1] += periodic(table.latitude, ib);
        if (radius)
            sums[2] += periodic(table.radius, ir);
    }
}

// Sines and cosines of 1..count times angle into sines[0..] and cosines[0..],
// by the addition formulas; the first two multiples are always written.
void FillMultipleAngles(double *sines, double *cosines, int count, double angle)
{
    const double su = std::sin(angle);
    const double cu = std::cos(angle);
    sines[0] = su;
    cosines[0] = cu;
    double sv = 2.0 * su * cu;
    double cv = cu * cu - su * su;
    sines[1] = sv;
    cosines[1] = cv;
    for (int i = 2; i < count; ++i) {
        const double s = su * cv + cu * sv;
        cv = cu * cv - su * sv;
        sv = s;
        sines[i] = sv;
        cosines[i] = cv;
    }
}

// Prepares the multiple angles of the mean-element arguments for the first
// count argument numbers that have a harmonic limit.
void PrepareMeanElementAngles(const PlanetSeriesTable &table, int count)
{
    for (int k = 0; k < count; ++k) {
        if (table.harmonicLimit[k] > 0)
            MultipleAngles(k, table.harmonicLimit[k], Arguments[k]);
    }
}

// Reads the file for target relative to centre at jdTT into position;
// the stand-by vector when the read fails or no file is open.
void FilePosition(int target, int centre, double jdTT, Vector3d &position)
{
    double result[6];
    if (ReadCenturyFile(target, centre, jdTT, result)) {
        position = Vector3d(result[0], result[1], result[2]);
        return;
    }
    const double *standby = apparentPlaceState.standby;
    position = Vector3d(standby[0], standby[1], standby[2]);
}

// sinh(x) - x, by its series where the direct difference would cancel.
double SinhMinusX(double x)
{
    if (std::fabs(x) >= 1.0)
        return std::sinh(x) - x;
    const double x2 = x * x;
    // x^3/3! + x^5/5! + ...: each term is the previous one times x^2 / ((2k)(2k+1)).
    return x * x2 / 6.0 *
           (1.0 +
            x2 / 20.0 *
                (1.0 +
                 x2 / 42.0 *
                     (1.0 +
                      x2 / 72.0 *
                          (1.0 +
                           x2 / 110.0 *
                               (1.0 + x2 / 156.0 *
                                          (1.0 + x2 / 210.0 * (1.0 + x2 / 272.0 * (1.0 + x2 / 342.0))))))));
}

// x - sin(x), by its series where the direct difference would cancel.
double XMinusSin(double x)
{
    if (std::fabs(x) >= 1.0)
        return x - std::sin(x);
    const double x2 = x * x;
    // x^3/3! - x^5/5! + ...: each term is the previous one times -x^2 / ((2k)(2k+1)).
    return x * x2 / 6.0 *
           (1.0 -
            x2 / 20.0 *
                (1.0 -
                 x2 / 42.0 *
                     (1.0 -
                      x2 / 72.0 *
                          (1.0 -
                           x2 / 110.0 *
                               (1.0 - x2 / 156.0 *
                                          (1.0 - x2 / 210.0 * (1.0 - x2 / 272.0 * (1.0 - x2 / 342.0))))))));
}

} // namespace

double EccentricAnomaly(double meanAnomaly, double eccentricity)
{
    // Newton's method on (1 - e) E + e (E - sin E) = M with M in [-pi, pi]:
    // both terms have the sign of M, so the residual keeps its precision
    // relative to M for an orbit near the parabola close to perihelion.
    const double m = std::remainder(meanAnomaly, units::TwoPi);
    const double ecc = eccentricity;
    if (m == 0.0)
        return 0.0;
    // The function is odd, increasing, and convex on [0, pi]: from pi it
    // descends to the root without overshooting.
    double ea = ecc < 0.8 ? m : std::copysign(units::Pi, m);
    for (int i = 0; i < 100; ++i) {
        const double residual = (1.0 - ecc) * ea + ecc * XMinusSin(ea) - m;
        if (std::fabs(residual) <= 1e-15 * std::fabs(m))
            break;
        const double halfSine = std::sin(0.5 * ea);
        const double step = residual / ((1.0 - ecc) + 2.0 * ecc * halfSine * halfSine);
        ea -= step;
        if (std::fabs(step) <= 1e-15 * std::fabs(ea))
            break;
    }
    return ea;
}

double HyperbolicAnomaly(double meanAnomaly, double eccentricity)
{
    // Newton's method on (e - 1) H + e (sinh H - H) = M. Both terms have the
    // sign of M, so the residual keeps its precision relative to M when e is
    // near 1 and M tiny (a comet of a = 4300 AU near perihelion), where the
    // form e sinh H - H - M cancels to a few digits.
    const double m = meanAnomaly;
    const double ecc = eccentricity;
    if (m == 0.0)
        return 0.0;
    // The function is odd and convex for H > 0: from either guess Newton
    // converges without overshooting past zero.
    double h = m / (ecc - 1.0);
    if (std::fabs(h) > 1.0)
        h = std::copysign(std::log(2.0 * std::fabs(m) / ecc + 1.8), m);
    for (int i = 0; i < 200; ++i) {
        const double residual = (ecc - 1.0) * h + ecc * SinhMinusX(h) - m;
        if (std::fabs(residual) <= 1e-15 * std::fabs(m))
            break;
        const double halfSinh = std::sinh(0.5 * h);
        const double step = residual / ((ecc - 1.0) + 2.0 * ecc * halfSinh * halfSinh);
        h -= step;
        if (std::fabs(step) <= 1e-15 * std::fabs(h))
            break;
    }
    return h;
}

namespace
{

// Kepler's equation for an elliptic, parabolic or hyperbolic orbit at jdTT:
// heliocentric longitude and latitude (radians, ecliptic of the equinox of the
// elements) and distance (AU).
void KeplerPosition(const OrbitElements &e, double jdTT, double &longitude, double &latitude,
                    double &distance)
{
    const double t = jdTT - e.epoch;
    const double ecc = e.eccentricity;
    double v;
    double r;
    if (ecc < 1.0) {
        const double a = e.semiMajorAxis;
        double n = e.dailyMotion;
        if (n == 0.0)
            n = ElementDailyMotion / (a * std::sqrt(a));
        const double ea =
            EccentricAnomaly(ReduceRadians((e.meanAnomaly + n * t) * units::DegreesToRadians), ecc);
        v = ReduceRadians(2.0 * std::atan(std::sqrt((1.0 + ecc) / (1.0 - ecc)) * std::tan(0.5 * ea)));
        r = a * (1.0 - ecc * ecc) / (1.0 + ecc * std::cos(v));
    } else if (ecc == 1.0) {
        const double q = e.semiMajorAxis;
        const double w = ParabolicConstant * t / (q * std::sqrt(q));
        double s = 0.0;
        for (int i = 0; i < 200; ++i) {
            const double next = (2.0 * s * s * s + w) / (3.0 * (s * s + 1.0));
            const double change = next == 0.0 ? std::fabs(next - s) : std::fabs((next - s) / next);
            s = next;
            if (change <= 1e-11)
                break;
        }
        r = q * (1.0 + s * s);
        v = 2.0 * std::atan(s);
    } else {
        const double q = e.semiMajorAxis;
        const double a = q / (ecc - 1.0);
        const double h = HyperbolicAnomaly(GaussConstant * t / (a * std::sqrt(a)), ecc);
        r = a * (ecc * std::cosh(h) - 1.0);
        v = 2.0 * std::atan(std::sqrt((ecc + 1.0) / (ecc - 1.0)) * std::tanh(0.5 * h));
    }
    const double u = e.perihelion * units::DegreesToRadians + v;
    const double inclination = e.inclination * units::DegreesToRadians;
    longitude =
        e.node * units::DegreesToRadians + PositiveAtan2(std::cos(u), std::sin(u) * std::cos(inclination));
    latitude = ClampedAsin(std::sin(u) * std::sin(inclination));
    distance = r;
}

} // namespace

void MultipleAngles(int argument, int count, double angle)
{
    FillMultipleAngles(SineTable[argument], CosineTable[argument],
                       count < MultipleLimit ? count : MultipleLimit, angle);
}

void MultipleAnglesSecondTable(int row, int count, double angle)
{
    FillMultipleAngles(SecondSineTable[row], SecondCosineTable[row], count < 8 ? count : 8, angle);
}

double MultipleSine(int argument, int multiple)
{
    return SineTable[argument][multiple - 1];
}

double MultipleCosine(int argument, int multiple)
{
    return CosineTable[argument][multiple - 1];
}

void MeanElements(double jdTT)
{
    const double t = (jdTT - J2000) / 36525.0;
    const double t2 = t * t;
    auto argument = [&](double rate, double constant) { return ReduceArcseconds(rate * t) + constant; };

    // Mercury to Neptune (arguments 1..8)
    double x = argument(538101628.6889819, 908103.213) + (6.39e-6 * t - 0.0192789) * t2;
    Arguments[0] = units::ArcsecondsToRadians * x;
    x = argument(210664136.4335482, 655127.236) + (-6.27e-6 * t + 0.0059381) * t2;
    Arguments[1] = units::ArcsecondsToRadians * x;
    x = argument(129597742.283429, 361679.198) + (-5.23e-6 * t - 0.0204411) * t2;
    Arguments[2] = units::ArcsecondsToRadians * x;
    x = argument(68905077.493988, 1279558.751) + (-1.043e-5 * t + 0.0094264) * t2;
    Arguments[3] = units::ArcsecondsToRadians * x;
    x = argument(10925660.377991, 123665.42) +
        ((((-3.4e-10 * t + 5.91e-8) * t + 4.667e-6) * t + 5.706e-5) * t - 0.3060378) * t2;
    Arguments[4] = units::ArcsecondsToRadians * x;
    x = argument(4399609.855372, 180278.752) +
        ((((8.3e-10 * t - 1.452e-7) * t - 1.1484e-5) * t - 1.6618e-4) * t + 0.7561614) * t2;
    Arguments[5] = units::ArcsecondsToRadians * x;
    x = argument(1542481.193933, 1130597.971) + (2.156e-5 * t - 0.0175083) * t2;
    Arguments[6] = units::ArcsecondsToRadians * x;
    x = argument(786550.320744, 1095655.149) + (-8.95e-6 * t + 0.0021103) * t2;
    Arguments[7] = units::ArcsecondsToRadians * x;
    Arguments[8] = 0.0; // argument 9 is not used by these tables

    // Moon's elongation D (10)
    x = argument(1602961600.9939659, 1072261.2202445078) +
        (((((-3.207663637426e-13 * t + 2.555243317839e-11) * t + 2.560078201452e-9) * t - 3.702060118571e-5) *
              t +
          0.006949274683605842) *
             t -
         6.735220237445752) *
            t2;
    Arguments[9] = units::ArcsecondsToRadians * x;
    // Moon's argument of latitude F (11)
    x = argument(1739527262.8437717, 335779.5141288474) +
        (((((4.474984866301e-13 * t + 4.189032191814e-11) * t - 2.790392351314e-9) * t - 2.165750777942e-6) *
              t -
          0.0007531187848233799) *
             t -
         13.117809789650071) *
            t2;
    Arguments[10] = units::ArcsecondsToRadians * x;
    // Sun's mean anomaly (12)
    x = argument(129596581.0230432, 1287102.7407441526) +
        ((((((((1.62e-20 * t - 1.039e-17) * t - 3.83508e-15) * t + 4.237343e-13) * t + 8.8555011e-11) * t -
            4.77258489e-8) *
               t -
           1.1297037031e-5) *
              t +
          8.74737173673247e-5) *
             t -
         0.5528130642178309) *
            t2;
    Arguments[11] = units::ArcsecondsToRadians * x;
    // Moon's mean anomaly (13)
    x = argument(1717915922.8846793, 485868.1746582533) +
        (((((-1.755312760154e-12 * t + 3.452144225877e-11) * t - 2.506365935364e-8) * t -
           0.0002536291235258) *
              t +
          0.05209964130273582) *
             t +
         31.501359071894147) *
            t2;
    Arguments[12] = units::ArcsecondsToRadians * x;
    // Moon's mean longitude (14), also kept in arcseconds
    x = argument(1732564372.0442266, 785939.8092105242) +
        (((((7.200592540556e-14 * t + 2.235210987108e-10) * t - 1.024222633731e-8) * t - 6.073960534117e-5) *
              t +
          0.006901724852838049) *
             t -
         5.65504600274714) *
            t2;
    MoonMeanLongitude = x;
    Arguments[13] = units::ArcsecondsToRadians * x;
}

double MeanElementArgument(int number)
{
    return Arguments[number - 1];
}

double MoonMeanLongitudeArcsec()
{
    return MoonMeanLongitude;
}

void EvaluatePlanetSeries(const PlanetSeriesTable &table, double polar[3], double jdTT)
{
    const double t = (jdTT - J2000) / table.timeScale;
    for (int k = 0; k < table.argumentCount && k < 9; ++k) {
        if (table.harmonicLimit[k] > 0) {
            const double angle =
                (ReduceArcseconds(PlanetRate[k] * t) + PlanetPhase[k]) * units::ArcsecondsToRadians;
            MultipleAngles(k, table.harmonicLimit[k], angle);
        }
    }
    double sums[3];
    WalkTerms(table, t, WalkAll, true, sums);
    polar[0] = units::ArcsecondsToRadians * sums[0];
    polar[1] = units::ArcsecondsToRadians * sums[1];
    polar[2] = table.meanDistance * (1.0 + units::ArcsecondsToRadians * sums[2]);
}

void EvaluateBarycentreSeries(const PlanetSeriesTable &table, double polar[3], int index, double jdTT)
{
    MeanElements(jdTT);
    const double t = (jdTT - J2000) / table.timeScale;
    PrepareMeanElementAngles(table, table.argumentCount);
    double sums[3];
    WalkTerms(table, t, WalkAll, false, sums);
    polar[0] = table.scale * sums[0] * units::ArcsecondsToRadians + Arguments[index - 1];
    polar[1] = table.scale * sums[1] * units::ArcsecondsToRadians;
    polar[2] = table.meanDistance * (1.0 + table.scale * sums[2] * units::ArcsecondsToRadians);
}

void EvaluateMoonLongitudeSeries(const PlanetSeriesTable &table, double polar[3], double jdTT)
{
    MeanElements(jdTT);
    const double t = (jdTT - J2000) / table.timeScale;
    PrepareMeanElementAngles(table, table.argumentCount);
    double sums[3];
    WalkTerms(table, t, WalkLongitudeRadius, false, sums);
    polar[0] = table.scale * sums[0];
    polar[1] = 0.0;
    polar[2] = table.scale * sums[2];
}

double EvaluateMoonLatitudeSeries(const PlanetSeriesTable &table, double jdTT)
{
    MeanElements(jdTT);
    const double t = (jdTT - J2000) / table.timeScale;
    PrepareMeanElementAngles(table, 18);
    double sums[3];
    WalkTerms(table, t, WalkFirstOnly, false, sums);
    return table.scale * sums[0];
}

void MoonGeocentric(Vector3d &rect, Vector3d &polar, double jdTT)
{
    double lr[3];
    EvaluateMoonLongitudeSeries(MoonLongitudeSeriesTable, lr, jdTT);
    double longitude = lr[0] + MoonMeanLongitude;
    if (longitude < -648000.0)
        longitude += units::ArcsecondsPerTurn;
    if (longitude > 648000.0)
        longitude -= units::ArcsecondsPerTurn;
    longitude *= units::ArcsecondsToRadians;
    const double latitude =
        units::ArcsecondsToRadians * EvaluateMoonLatitudeSeries(MoonLatitudeSeriesTable, jdTT);
    const double distance =
        MoonLongitudeSeriesTable.meanDistance * (1.0 + units::ArcsecondsToRadians * lr[2]);
    polar = Vector3d(longitude, latitude, distance);

    MeanObliquity(jdTT);
    const double cosB = std::cos(latitude);
    const double sinB = std::sin(latitude);
    const double cosL = std::cos(longitude);
    const double sinL = std::sin(longitude);
    const double ce = Reduction.coseps;
    const double se = Reduction.sineps;
    rect = Vector3d(distance * cosB * cosL, distance * (ce * cosB * sinL - se * sinB),
                    distance * (se * cosB * sinL + ce * sinB));

    if (!apparentPlaceState.fileMode)
        return;
    // File mode: the file's geocentric Moon (J2000 equator) turned to the mean
    // equator of date, and its ecliptic coordinates of date.
    FilePosition(9, 2, jdTT, rect);
    Precess(rect, jdTT, -1);
    polar = EclipticPolar(rect);
}

void EarthFromBarycentre(Vector3d &position, double &distance, double jdTT)
{
    Vector3d moonRect;
    Vector3d moonPolar;
    MoonGeocentric(moonRect, moonPolar, jdTT);
    Precess(moonRect, jdTT, 1);
    position -= moonRect / (1.0 + EarthMoonMassRatio);
    distance = position.Length();
}

int SolveOrbit(OrbitElements *elements, Vector3d &position, Vector3d &polar, double jdTT)
{
    if (!elements)
        return 1;
    if (apparentPlaceState.fileMode) {
        const int planet = PlanetNumber(elements);
        if (planet >= 0) {
            FilePosition(planet, 10, jdTT, position);
        } else {
            const double *standby = apparentPlaceState.standby;
            position = Vector3d(standby[0], standby[1], standby[2]);
        }
    } else {
        double longitude;
        double latitude;
        double distance;
        double equinox = elements->equinox;
        if (elements->series) {
            double p[3];
            if (elements == &EarthRecord())
                EvaluateBarycentreSeries(*elements->series, p, 3, jdTT);
            else
                EvaluatePlanetSeries(*elements->series, p, jdTT);
            longitude = p[0];
            latitude = p[1];
            distance = p[2];
            elements->meanLongitude = longitude;
            elements->epoch = jdTT;
            elements->radius = distance;
            elements->equinox = J2000;
            equinox = J2000;
        } else {
            KeplerPosition(*elements, jdTT, longitude, latitude, distance);
        }
        // Ecliptic of the equinox -> equator of the equinox -> J2000 equator.
        const double x = distance * std::cos(latitude) * std::cos(longitude);
        const double y = distance * std::cos(latitude) * std::sin(longitude);
        const double z = distance * std::sin(latitude);
        MeanObliquity(equinox);
        position = Vector3d(x, y * Reduction.coseps - z * Reduction.sineps,
                            y * Reduction.sineps + z * Reduction.coseps);
        Precess(position, equinox, 1);
        if (elements->series && elements == &EarthRecord()) {
            double d;
            EarthFromBarycentre(position, d, jdTT);
        }
    }
    // Heliocentric ecliptic polar coordinates, J2000 ecliptic.
    MeanObliquity(J2000);
    polar = EclipticPolar(position);
    return 0;
}
