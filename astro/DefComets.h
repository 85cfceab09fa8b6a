#pragma once
// One comet of CalculsAstronomiques::Cometes: orbital elements read from the
// element file, then the values the computation step writes.
#include "ephemeris/Vector3d.h"

#include <QString>

#include <vector>

struct DefComets {
    QString name;                     // designation and name from the file
    double perihelionTime = 0.0;      // Julian day of perihelion passage
    double perihelionDistance = 0.0;  // AU, q
    double inclination = 0.0;         // degrees, J2000
    double perihelionArgument = 0.0;  // degrees, J2000
    double ascendingNode = 0.0;       // degrees, J2000
    double eccentricity = 0.0;        // dimensionless
    float g = 0.0f;                   // mag, absolute magnitude
    float k = 0.0f;                   // coefficient of log10(r) in the law: 2.5 x the file's slope
    float magnitude = 0.0f;           // mag, apparent magnitude (computed)
    float diameter = 0.0f;            // km
    float angularRadius = 0.0f;       // rad, apparent angular radius (computed)
    double raJ2000 = 0.0;             // rad
    double decJ2000 = 0.0;            // rad
    double secondLongitude = 0.0;     // rad
    double secondLatitude = 0.0;      // rad
    double raOfDate = 0.0;            // rad, apparent RA of date, [0, 2pi)
    double decOfDate = 0.0;           // rad, apparent declination of date
    double raTopocentric = 0.0;       // rad, apparent topocentric RA, unrefracted, [0, 2pi)
    double decTopocentric = 0.0;      // rad, apparent topocentric declination, unrefracted
    double helioLongitude = 0.0;      // rad
    double helioLatitude = 0.0;       // rad
    double thirdPlace1 = 0.0;         // further value of the apparent-place computation
    double thirdPlace2 = 0.0;         // further value of the apparent-place computation
    double altitude = 0.0;            // rad
    double azimuth = 0.0;             // rad, from north through east
    double radiusVector = 0.0;        // million km, distance from the Sun
    double x = 0.0;                   // million km, heliocentric scene frame
    double y = 0.0;                   // million km, heliocentric scene frame
    double z = 0.0;                   // million km, heliocentric scene frame
    double observerDistance = 0.0;    // million km, from PositionObservateur
    double illuminatedFraction = 0.0; // 0..1 (computed)
    double furtherValue = 0.0;        // further value of the apparent-place computation
    double sunDistance = 0.0;         // AU, from Planete slot 0
    std::vector<Vector3d> orbit;      // million km, scene frame: the drawn orbit line (made once shown)
    bool orbitClosed = true;          // the line is an ellipse (else the open arc of a parabola or hyperbola)
};
