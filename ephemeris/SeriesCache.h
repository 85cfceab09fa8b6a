#pragma once
// Linear interpolation over series evaluations cached on a lattice of times
// (step h): the last three evaluations are kept by the caller.
#include <functional>

// Fills values[0..n) with the series at time t (caller's time unit)
using SeriesEvaluator = std::function<void(double t, double *values)>;

// Cache slot time below this value means "empty"; write EmptySlotTime to empty a slot.
constexpr double EmptySlotThreshold = -1e99;
constexpr double EmptySlotTime = -1e100;

// out[0..n): series at t interpolated between lattice points of step h. The
// caller owns the three slots (times and n values each), all times EmptySlotTime at start.
void InterpolateCachedSeries(double *out, int n, const SeriesEvaluator &evaluate, double &previousTime,
                             double *previousValues, double &centreTime, double t, double h,
                             double *centreValues, double &nextTime, double *nextValues);
