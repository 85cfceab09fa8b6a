#pragma once
// One additional object (probe, spacecraft, Lagrange point) of
// CalculsAstronomiques::ObjetsSupDef. Only the fields the computation layer
// uses so far; the definition-file reader completes the record.
#include <QString>

struct DefObjetSup {
    QString name;                     // object name
    QString method;                   // "compute", "tle", "xyz", "elements" or "name"
    double x = 0.0;                   // million km, heliocentric scene frame
    double y = 0.0;                   // million km, heliocentric scene frame
    double z = 0.0;                   // million km, heliocentric scene frame
    double diameter = 0.0;            // km
    float m1 = 0.0f;                  // mag, magnitude parameter H
    double raJ2000 = 0.0;             // rad, sky angle 1 (J2000 RA or screen-derived angle), [0, 2pi)
    double decJ2000 = 0.0;            // rad, sky angle 2 (J2000 declination or screen-derived angle)
    float magnitude = 0.0f;           // mag, visual magnitude (computed)
    float illuminatedFraction = 0.0f; // 0..1 (computed)
};
