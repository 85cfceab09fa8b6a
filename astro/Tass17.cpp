// TASS 1.7 (Vienne & Duriez 1995, Duriez & Vienne 1997): the eight major
// satellites of Saturn.
//
// The tables hold the complete IMCCE series: for Iapetus and Hyperion they are
// a superset of the reduced series often distributed with the theory (123 more
// terms, all below 7e-7 in amplitude, a few km in position); every term is used.
#include "astro/SatelliteTheories.h"
#include "astro/SatelliteTheoriesCache.h"
#include "astro/SatelliteTheoryTables.h"

#include "ephemeris/Precession.h"

#include <cmath>

namespace
{

// JD of the theory's time origin
constexpr double Tass17Epoch = 2444240.0;

// AU^3/day^2, Saturn plus satellite (theory order)
constexpr double Tass17Mu[8] = {8.457558957423141e-08, 8.4575596898477e-08,   8.457567386225864e-08,
                                8.457575023401118e-08, 8.457594957866317e-08, 8.459559800923616e-08,
                                8.457584639645044e-08, 8.45755867494069e-08};

// Saturn equator (theory frame) -> ecliptic and equinox J2000
constexpr double Tass17ToEcliptic[3][3] = {
    {-0.9833473364922413, -0.16038715936156497, 0.08546329577978412},
    {0.18173611587577992, -0.8678312794665075, 0.4624292968291582},
    {0.0, 0.4702603847778936, 0.8825277165667645},
};

enum { TassMeanMotionSeries = 0, TassMeanLongitudeSeries = 1, TassZSeries = 2, TassZetaSeries = 3 };
constexpr int Hyperion = 7;

CachedSatelliteElements<48> &tass17Cache()
{
    thread_local CachedSatelliteElements<48> cache;
    return cache;
}

// Sum m_j L_j of a group
double groupShift(const Tass17Group &group, const double longPeriod[7])
{
    double shift = 0.0;
    for (int j = 0; j < 7; ++j)
        shift += group.m[j] * longPeriod[j];
    return shift;
}

// Sums A cos(phi + nu t + S_g) into c and A sin(...) into s (either may be null) over the groups of a
// series from index skipGroups on, from the last group to the first and from the last term to the first
void sumSeries(const Tass17Series &series, int skipGroups, double t, const double longPeriod[7], double *c,
               double *s)
{
    for (int g = series.groupCount - 1; g >= skipGroups; --g) {
        const Tass17Group &group = Tass17Groups[series.firstGroup + g];
        const double shift = groupShift(group, longPeriod);
        for (int i = group.termCount - 1; i >= 0; --i) {
            const Tass17Term &term = Tass17Terms[group.firstTerm + i];
            const double argument = term.phase + term.frequency * t + shift;
            if (c)
                *c += term.amplitude * std::cos(argument);
            if (s)
                *s += term.amplitude * std::sin(argument);
        }
    }
}

} // namespace

void Tass17Elements(double elements[48], double t)
{
    // Long-period parts of the mean longitudes of satellites 0..6: their first
    // mean-longitude group, whose multipliers are all zero.
    double longPeriod[7];
    for (int j = 0; j < 7; ++j) {
        const Tass17Series &series = Tass17Satellites[j].series[TassMeanLongitudeSeries];
        const Tass17Group &first = Tass17Groups[series.firstGroup];
        double sum = 0.0;
        for (int i = first.termCount - 1; i >= 0; --i) {
            const Tass17Term &term = Tass17Terms[first.firstTerm + i];
            sum += term.amplitude * std::sin(term.phase + term.frequency * t);
        }
        longPeriod[j] = sum;
    }

    for (int s = 0; s < 8; ++s) {
        const Tass17Satellite &sat = Tass17Satellites[s];
        double *e = elements + 6 * s;

        double relativeMeanMotion = sat.e0;
        sumSeries(sat.series[TassMeanMotionSeries], 0, t, longPeriod, &relativeMeanMotion, nullptr);

        double lambda = sat.lambda0;
        int skip = 0;
        if (s != Hyperion) {
            lambda += longPeriod[s];
            skip = 1;
        }
        sumSeries(sat.series[TassMeanLongitudeSeries], skip, t, longPeriod, nullptr, &lambda);

        double k = sat.k0, h = sat.h0;
        sumSeries(sat.series[TassZSeries], 0, t, longPeriod, &k, &h);
        double q = sat.q0, p = sat.p0;
        sumSeries(sat.series[TassZetaSeries], 0, t, longPeriod, &q, &p);

        e[0] = sat.n0 * (1.0 + relativeMeanMotion);
        e[1] = sat.n0 * t + lambda;
        e[2] = k;
        e[3] = h;
        e[4] = q;
        e[5] = p;
    }
}

void SaturnSatellitePositionAt(int index, double position[3], double seriesDay, double positionDay)
{
    CachedSatellitePosition(
        tass17Cache(), [](double t, double *values) { Tass17Elements(values, t); }, Tass17Epoch,
        Tass17ToEcliptic, Tass17Mu[index], index, position, seriesDay, positionDay);
}

void SaturnSatellitePosition(int index, double position[3], double day)
{
    SaturnSatellitePositionAt(index, position, day, day);
}
