#pragma once
// When the telescope follow sends a new slew: the target moved by more than
// 1e-4 rad in right ascension or declination since the last slew (the
// differences folded into [0, pi]).
#include <cmath>

inline double FoldedAngleDifference(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 2.0 * 3.14159265358979323846);
    if (d > 3.14159265358979323846)
        d = 2.0 * 3.14159265358979323846 - d;
    return d;
}

inline bool TelescopeTargetMoved(double ra, double dec, double lastRa, double lastDec)
{
    return FoldedAngleDifference(ra, lastRa) > 1e-4 || FoldedAngleDifference(dec, lastDec) > 1e-4;
}
