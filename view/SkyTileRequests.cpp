/*
 * Moves a candidate sky position in place by random whole-degree steps, so that repeated calls
 * wander from the start, and also names a position's tile and measures its distance from a centre.
 */
#include "view/SkyTileRequests.h"

#include "app/Units.h"
#include "network/Internet.h"

#include <cmath>

double RoundHalfAway(double value)
{
    return std::round(value); // std::round rounds halves away from zero
}

quint32 BoundedDraw(QRandomGenerator &random, quint32 n)
{
    // The 64-bit product cannot overflow, and its high half is the result: a draw of 0x80000000
    // with n = 11 gives 5.
    return quint32((quint64(random.generate()) * n) >> 32);
}

void MoveSurveyCandidate(QRandomGenerator &random, double &raDeg, double &decDeg)
{
    // The top bit serves as an even coin toss.
    const bool large = (random.generate() & 0x80000000u) != 0;
    if (large) {
        raDeg += double(BoundedDraw(random, 11)) - 5.0;
        decDeg += double(BoundedDraw(random, 6)) - 3.0;
    } else {
        raDeg += double(BoundedDraw(random, 3)) - 1.0;
        decDeg += double(BoundedDraw(random, 3)) - 1.0;
    }
}

void MoveGaiaCandidate(QRandomGenerator &random, double &raDeg, double &decDeg)
{
    if (BoundedDraw(random, 16) < 3) {
        raDeg += double(BoundedDraw(random, 3)) - 1.0;
        decDeg += double(BoundedDraw(random, 3)) - 1.0;
    } else {
        raDeg += double(BoundedDraw(random, 11)) - 5.0;
        decDeg += double(BoundedDraw(random, 6)) - 3.0;
    }
}

QString SkyTileName(double raDeg, double decDeg)
{
    // The download engine names the files it writes by the same rule.
    return Internet::TileStem(raDeg, decDeg);
}

double CentreDistance(double raDeg, double decDeg, double centreRaDeg, double centreDecDeg)
{
    // Folding makes RA 359 and RA 1 lie 2 degrees apart instead of 358.
    const double dRa = units::FoldHalfTurn((raDeg - centreRaDeg) * units::DegreesToRadians);
    const double dDec = (decDeg - centreDecDeg) * units::DegreesToRadians;
    return std::sqrt(dRa * dRa + dDec * dDec);
}
