// Position of an additional object from its table of dated positions: cubic
// interpolation between the two samples around the date, exact lower-order
// interpolation for tables of two or three samples, and the Sun-Earth L1/L2
// marker tables.
#include "astro/CalculsAstronomiques.h"

#include "app/Units.h"
#include "ephemeris/Reductions.h"

#include <cmath>

namespace
{

// 1 minus and 1 plus 1.5 million km / 149.6 million km: L1 and L2 along the Sun-Earth line.
constexpr double kL1Factor = 0.9899732620320856;
constexpr double kL2Factor = 1.0100267379679144;

// Lagrange marker of a sample: 1 for (-1, -1, -1), 2 for (-2, -2, -2), 0 otherwise.
int markerOf(const TrajectorySample &s)
{
    if (s.x == -1.0 && s.y == -1.0 && s.z == -1.0)
        return 1;
    if (s.x == -2.0 && s.y == -2.0 && s.z == -2.0)
        return 2;
    return 0;
}

// Hermite cubic between p1 (t1) and p2 (t2) with tangents from p0 (t0) and p3 (t3).
double hermite(double t, double t0, double t1, double t2, double t3, double p0, double p1, double p2,
               double p3)
{
    const double u = (t - t1) / (t2 - t1);
    const double m1 = (p2 - p0) * (t2 - t1) / (t2 - t0);
    const double m2 = (p3 - p1) * (t2 - t1) / (t3 - t1);
    return ((2.0 * (p1 - p2) + m1 + m2) * u + (3.0 * (p2 - p1) - 2.0 * m1 - m2)) * u * u + m1 * u + p1;
}

// Lagrange polynomial through the count (1 to 3) first samples, one coordinate.
double lagrange(const TrajectorySample *s, int count, double t, double TrajectorySample::*coordinate)
{
    double sum = 0.0;
    for (int j = 0; j < count; ++j) {
        double weight = 1.0;
        for (int m = 0; m < count; ++m)
            if (m != j)
                weight *= (t - s[m].t) / (s[j].t - s[m].t);
        sum += weight * (s[j].*coordinate);
    }
    return sum;
}

} // namespace

// The point of an object's table at t, km on ecliptic axes (equinox, longitude 90 deg, pole); false when
// it has no table or the table does not reach t.
bool CalculsAstronomiques::TrajectoryPointKm(const DefObjetSup &object, double t, double &a, double &b,
                                             double &c) const
{
    const std::vector<TrajectorySample> &samples = object.trajectory;
    const std::size_t count = samples.size();
    if (count == 0 || t < samples.front().t || t > samples.back().t)
        return false;
    // A table whose last sample is a Lagrange marker stands for that point at every date it covers.
    const int marker = markerOf(samples.back());
    if (marker != 0) {
        const DefPlanete &earth = Planete[BodyEarth];
        const double factor = units::KmPerMillionKm * (marker == 1 ? kL1Factor : kL2Factor);
        // Earth's scene position (x toward longitude 90 deg, y toward the equinox) back to ecliptic axes.
        a = earth.Y * factor;
        b = earth.X * factor;
        c = earth.Z * factor;
    } else if (count < 4) {
        // One, two or three samples: the polynomial through all of them (exact at every sample).
        a = lagrange(samples.data(), static_cast<int>(count), t, &TrajectorySample::x);
        b = lagrange(samples.data(), static_cast<int>(count), t, &TrajectorySample::y);
        c = lagrange(samples.data(), static_cast<int>(count), t, &TrajectorySample::z);
    } else {
        // Bisection for the bracket, then the four samples around it.
        const std::size_t N = count;
        std::size_t hi = N - 1, lo = 0, mid = 0;
        do {
            mid = (hi + lo) / 2;
            if (t > samples[mid].t)
                lo = mid;
            else
                hi = mid;
        } while (hi - lo > 1);
        std::size_t k = mid >= 2 ? mid - 2 : 0;
        while (t > samples[k].t && k < N - 2)
            ++k;
        const std::size_t first = k < 2 ? 0 : k - 2;
        const TrajectorySample &P0 = samples[first];
        const TrajectorySample &P1 = samples[first + 1];
        const TrajectorySample &P2 = samples[first + 2];
        const TrajectorySample &P3 = samples[first + 3];
        a = hermite(t, P0.t, P1.t, P2.t, P3.t, P0.x, P1.x, P2.x, P3.x);
        b = hermite(t, P0.t, P1.t, P2.t, P3.t, P0.y, P1.y, P2.y, P3.y);
        c = hermite(t, P0.t, P1.t, P2.t, P3.t, P0.z, P1.z, P2.z, P3.z);
    }
    return true;
}

bool CalculsAstronomiques::InterpolerTrajectoire(std::int64_t n, double t)
{
    if (n < 0 || static_cast<std::size_t>(n) >= ObjetsSupDef.size())
        return false;
    const std::size_t i = static_cast<std::size_t>(n);
    const DefObjetSup &object = ObjetsSupDef[i];
    // No table, or a date the table does not reach: no position (the record is left as it is).
    double a = 0.0, b = 0.0, c = 0.0;
    if (!TrajectoryPointKm(object, t, a, b, c))
        return false;
    SetObjectPlace(i, b / units::KmPerMillionKm, a / units::KmPerMillionKm, c / units::KmPerMillionKm);
    const double r = std::sqrt(a * a + b * b + c * c);
    SetObjectHeliocentricPlace(i, PositiveAtan2(a, b), r > 0.0 ? std::asin(c / r) : 0.0);

    const double dx = object.x - PositionObservateur[0];
    const double dy = object.y - PositionObservateur[1];
    const double dz = object.z - PositionObservateur[2];
    const double observerDistance = std::sqrt(dx * dx + dy * dy + dz * dz);
    SetObjectDistances(i, {.observer = observerDistance,
                           .nearSide = observerDistance - object.diameter / (2.0 * units::KmPerMillionKm)});
    return true;
}

bool CalculsAstronomiques::PositionDeTrajectoire(std::int64_t n, double t, Vector3d &position)
{
    if (n < 0 || static_cast<std::size_t>(n) >= ObjetsSupDef.size())
        return false;
    double a = 0.0, b = 0.0, c = 0.0;
    if (!TrajectoryPointKm(ObjetsSupDef[static_cast<std::size_t>(n)], t, a, b, c))
        return false;
    position = Vector3d(b / units::KmPerMillionKm, a / units::KmPerMillionKm, c / units::KmPerMillionKm);
    return true;
}
