#pragma once
// Per-date element cache shared by the cached satellite theories (GUST86, the
// Martian series, TASS 1.7): the elements of the last series day asked for, and
// the three one-day samples through which they are interpolated.
#include "ephemeris/Precession.h"
#include "ephemeris/SeriesCache.h"

#include <cmath>

template <int Count> struct CachedSatelliteElements {
    double lastDay = EmptySlotTime;      // JD TT of the stored elements
    double elements[Count] = {};         // interpolated series values at lastDay
    double previousTime = EmptySlotTime; // series time of the left sample
    double centreTime = EmptySlotTime;   // series time of the centre sample
    double nextTime = EmptySlotTime;     // series time of the right sample
    double previous[Count] = {};
    double centre[Count] = {};
    double next[Count] = {};

    // Refills the elements when seriesDay (JD TT) differs from the stored day (NaN always
    // differs); t is seriesDay in the theory's time argument. Returns true on a refill.
    template <class Evaluator> bool update(double seriesDay, double t, Evaluator evaluate)
    {
        if (seriesDay == lastDay)
            return false;
        lastDay = seriesDay;
        InterpolateCachedSeries(elements, Count, SeriesEvaluator(evaluate), previousTime, previous,
                                centreTime, t, 1.0, centre, nextTime, next);
        return true;
    }
};

// out = matrix (rows) x v
inline void RotateSatellitePosition(const double matrix[3][3], const double v[3], double out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = matrix[r][0] * v[0] + matrix[r][1] * v[1] + matrix[r][2] * v[2];
}

// Place of satellite `index` at positionDay (JD TT): the theory's elements of seriesDay
// (refilled through the cache when the day changed; t = seriesDay - epoch) carried by mean
// motion to positionDay, then turned by toEcliptic. mu: AU^3/day^2; position: AU.
template <int Count, class Evaluator>
void CachedSatellitePosition(CachedSatelliteElements<Count> &cache, Evaluator evaluate, double epoch,
                             const double toEcliptic[3][3], double mu, int index, double position[3],
                             double seriesDay, double positionDay)
{
    cache.update(seriesDay, seriesDay - epoch, evaluate);
    double local[3];
    EquinoctialPositionFromMeanMotion(cache.elements + 6 * index, local, mu, positionDay - seriesDay);
    RotateSatellitePosition(toEcliptic, local, position);
}
