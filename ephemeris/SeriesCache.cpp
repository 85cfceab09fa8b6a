// Linear interpolation over series evaluations cached on a lattice of times.
#include "ephemeris/SeriesCache.h"

namespace
{

void CopyValues(double *to, const double *from, int n)
{
    for (int i = 0; i < n; ++i)
        to[i] = from[i];
}

} // namespace

// The caller owns three slots of n values, spaced h apart, and must pass them back with the same n
// and h. A slot whose time is below EmptySlotThreshold counts as empty.
void InterpolateCachedSeries(double *out, int n, const SeriesEvaluator &evaluate, double &previousTime,
                             double *previousValues, double &centreTime, double t, double h,
                             double *centreValues, double &nextTime, double *nextValues)
{
    // Centres the lattice on t and returns the evaluated values themselves. Both neighbours are
    // emptied because they belong to the old lattice.
    const auto restart = [&]() {
        previousTime = EmptySlotTime;
        nextTime = EmptySlotTime;
        centreTime = t;
        evaluate(t, centreValues);
        CopyValues(out, centreValues, n);
    };

    if (centreTime < EmptySlotThreshold) {
        restart();
        return;
    }

    if (t <= centreTime) {
        // One shift reaches only two steps. With centre 10 and h 1, t = 8.5 moves the centre to 9,
        // while t = 7.9 restarts.
        if (t < centreTime - 2.0 * h) {
            restart();
            return;
        }
        // Filled before the shift, which needs these values as its new centre.
        if (previousTime < EmptySlotThreshold) {
            previousTime = centreTime - h;
            evaluate(previousTime, previousValues);
        }
        if (t < centreTime - h) {
            // Shift back by one step.
            nextTime = centreTime;
            CopyValues(nextValues, centreValues, n);
            centreTime = previousTime;
            CopyValues(centreValues, previousValues, n);
            previousTime = centreTime - h;
            evaluate(previousTime, previousValues);
        }
        // Weights are the distances to the opposite node, so t equal to centreTime returns the
        // centre values.
        for (int i = 0; i < n; ++i)
            out[i] = (previousValues[i] * (centreTime - t) + centreValues[i] * (t - previousTime)) / h;
        return;
    }

    if (t > centreTime + 2.0 * h) {
        restart();
        return;
    }
    if (nextTime < EmptySlotThreshold) {
        nextTime = centreTime + h;
        evaluate(nextTime, nextValues);
    }
    if (t > centreTime + h) {
        // Shift forward by one step.
        previousTime = centreTime;
        // The centre is saved before being overwritten; only the new outer node needs an
        // evaluation.
        CopyValues(previousValues, centreValues, n);
        centreTime = nextTime;
        CopyValues(centreValues, nextValues, n);
        nextTime = centreTime + h;
        evaluate(nextTime, nextValues);
    }
    for (int i = 0; i < n; ++i)
        out[i] = (centreValues[i] * (nextTime - t) + nextValues[i] * (t - centreTime)) / h;
}
