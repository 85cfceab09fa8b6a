#pragma once
// When the telescope follow sends a new slew: the target moved by more than
// 1e-4 rad in right ascension or declination since the last slew (the
// differences folded into [0, pi]).
#include "app/Units.h"

inline bool TelescopeTargetMoved(double ra, double dec, double lastRa, double lastDec)
{
    return units::FoldHalfTurn(ra - lastRa) > 1e-4 || units::FoldHalfTurn(dec - lastDec) > 1e-4;
}
