// L1 (Lainey, Duriez & Vienne 2004): Io, Europa, Ganymede and Callisto. No
// cache: every call evaluates the series of the satellite asked for.
#include "app/Units.h"
#include "astro/SatelliteTheories.h"
#include "astro/SatelliteTheoriesCache.h"
#include "astro/SatelliteTheoryTables.h"

#include "ephemeris/Precession.h"
#include "ephemeris/Reductions.h"

#include <cmath>

namespace
{

// JD of the theory's time origin (1950 January 1.0)
constexpr double L1Epoch = 2433282.5;

// Newton corrections allowed; a few suffice for these eccentricities, the cap
// only stops a date that is not a number.
constexpr int MaximumKeplerSteps = 50;

// Jupiter equator (theory frame) -> ecliptic and equinox J2000
constexpr double L1ToEcliptic[3][3] = {
    {0.9994327815023906, 0.030395509933907813, -0.014499249437558434},
    {-0.03089770442223672, 0.9988822846893228, -0.03577028369016394},
    {0.013395787391225667, 0.036197987647056104, 0.9992548516622137},
};

enum { SemiMajorAxisSeries = 0, MeanLongitudeSeries = 1, ZSeries = 2, ZetaSeries = 3 };

// Adds the terms of one series of the satellite at t (days from the epoch): amplitude x cos(argument)
// to *cosSum and amplitude x sin(argument) to *sinSum, each when not null.
void addSeries(const L1Satellite &sat, int series, double t, double *cosSum, double *sinSum)
{
    const L1Term *terms = sat.terms[series];
    for (int i = 0; i < sat.counts[series]; ++i) {
        const double argument = terms[i].phase + terms[i].frequency * t;
        if (cosSum)
            *cosSum += terms[i].amplitude * std::cos(argument);
        if (sinSum)
            *sinSum += terms[i].amplitude * std::sin(argument);
    }
}

} // namespace

void GalileanSatellitePosition(int index, double position[3], double day)
{
    const L1Satellite &sat = L1Satellites[index];
    const double t = day - L1Epoch;

    double a = 0.0;
    addSeries(sat, SemiMajorAxisSeries, t, &a, nullptr);
    double lambda = sat.lambda0 + sat.n * t;
    addSeries(sat, MeanLongitudeSeries, t, nullptr, &lambda);
    lambda = units::FoldTwoPi(lambda);
    double k = 0.0, h = 0.0;
    addSeries(sat, ZSeries, t, &k, &h);
    double q = 0.0, p = 0.0;
    addSeries(sat, ZetaSeries, t, &q, &p);

    // Kepler's equation in equinoctial form: F - k sin F + h cos F = lambda
    const double F = SolveEquinoctialKepler(
        lambda, k, h, lambda + k * std::sin(lambda) - h * std::cos(lambda), 1e-12, MaximumKeplerSteps);

    const double beta = 1.0 / (1.0 + std::sqrt(1.0 - k * k - h * h));
    const double cosF = std::cos(F);
    const double sinF = std::sin(F);
    const double X = a * ((1.0 - beta * h * h) * cosF + beta * h * k * sinF - k);
    const double Y = a * ((1.0 - beta * k * k) * sinF + beta * h * k * cosF - h);

    const double local[3] = {
        (1.0 - 2.0 * p * p) * X + 2.0 * p * q * Y,
        (1.0 - 2.0 * q * q) * Y + 2.0 * p * q * X,
        2.0 * std::sqrt(1.0 - p * p - q * q) * (q * Y - p * X),
    };
    RotateSatellitePosition(L1ToEcliptic, local, position);
}
