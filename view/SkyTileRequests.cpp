#include "view/SkyTileRequests.h"

#include "app/Units.h"

#include <cmath>

double RoundHalfAway(double value)
{
    return std::round(value); // std::round rounds halves away from zero
}

quint32 BoundedDraw(QRandomGenerator &random, quint32 n)
{
    return quint32((quint64(random.generate()) * n) >> 32);
}

void MoveSurveyCandidate(QRandomGenerator &random, double &raDeg, double &decDeg)
{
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
    double ra = std::fmod(raDeg, 360.0);
    if (ra < 0.0)
        ra += 360.0;
    const int raWhole = int(std::floor(ra));
    const int raMinutes = int(std::floor((ra - raWhole) * 60.0 + 1e-9));
    const double dec = std::fabs(decDeg);
    const int decWhole = int(std::floor(dec));
    const int decMinutes = int(std::floor((dec - decWhole) * 60.0 + 1e-9));
    return QStringLiteral("%1%2%3%4%5")
        .arg(raWhole, 3, 10, QLatin1Char('0'))
        .arg(raMinutes, 2, 10, QLatin1Char('0'))
        .arg(decDeg < 0.0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(decWhole, 2, 10, QLatin1Char('0'))
        .arg(decMinutes, 2, 10, QLatin1Char('0'));
}

double CentreDistance(double raDeg, double decDeg, double centreRaDeg, double centreDecDeg)
{
    double dRa = std::fmod(std::fabs(raDeg - centreRaDeg) * units::DegreesToRadians, 2.0 * units::Pi);
    if (dRa > units::Pi)
        dRa = 2.0 * units::Pi - dRa;
    const double dDec = (decDeg - centreDecDeg) * units::DegreesToRadians;
    return std::sqrt(dRa * dRa + dDec * dDec);
}
