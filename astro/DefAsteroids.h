#pragma once
// One asteroid of CalculsAstronomiques::Asteroides: orbital elements read from
// the element files, then the values the computation step writes.
#include "ephemeris/Vector3d.h"

#include <QString>

#include <vector>

struct DefAsteroids {
    QString name;                     // designation from the file
    double epoch = 0.0;               // Julian day, epoch of the elements
    double semiMajorAxis = 0.0;       // AU
    double inclination = 0.0;         // degrees, J2000 ecliptic
    double perihelionArgument = 0.0;  // degrees, J2000
    double ascendingNode = 0.0;       // degrees, J2000
    double meanAnomaly = 0.0;         // degrees, at the epoch
    double dailyMotion = 0.0;         // degrees per day
    double eccentricity = 0.0;        // dimensionless
    float H = 0.0f;                   // mag, absolute magnitude
    float G = 0.0f;                   // slope parameter of the H-G law
    float magnitude = 0.0f;           // mag, apparent magnitude (computed)
    float diameter = 0.0f;            // km
    float angularRadius = 0.0f;       // rad, apparent angular radius (computed)
    double raJ2000 = 0.0;             // rad, apparent place precessed back to J2000
    double decJ2000 = 0.0;            // rad
    double secondLongitude = 0.0;     // rad, second place: longitude in [0, 2pi)
    double secondLatitude = 0.0;      // rad, second place: latitude
    double raOfDate = 0.0;            // rad, apparent RA of date, [0, 2pi)
    double decOfDate = 0.0;           // rad, apparent declination of date
    double raTopocentric = 0.0;       // rad, apparent topocentric RA before refraction, [0, 2pi)
    double decTopocentric = 0.0;      // rad, apparent topocentric declination before refraction
    double helioLongitude = 0.0;      // rad, heliocentric longitude, [0, 2pi)
    double helioLatitude = 0.0;       // rad, heliocentric latitude
    double thirdPlace1 = 0.0;         // further value of the apparent-place computation
    double thirdPlace2 = 0.0;         // further value of the apparent-place computation
    double altitude = 0.0;            // rad
    double azimuth = 0.0;             // rad, from north through east
    double radiusVector = 0.0;        // million km, distance from the Sun
    float illuminatedFraction = 0.0f; // 0..1 (computed)
    double x = 0.0;                   // million km, heliocentric scene frame
    double y = 0.0;                   // million km, heliocentric scene frame
    double z = 0.0;                   // million km, heliocentric scene frame
    double observerDistance = 0.0;    // million km, from PositionObservateur
    double furtherValue = 0.0;        // further value of the apparent-place computation
    double sunDistance = 0.0;         // AU, from Planete slot 0
    std::vector<Vector3d> orbit;      // million km, scene frame: the drawn orbit line (made once shown)
    bool orbitClosed = true;          // the line is an ellipse (else the open arc of a parabola or hyperbola)
};
