#pragma once
// One entry of eyefields.ini: an eyepiece set-up, a camera sensor and/or another circular field.
#include <QString>

#include <cstdint>

struct DefEyepieceField {
    QString eyepieceDescription;       // eyepiece set-up name; empty: no eyepiece part
    float eyepieceFocalLength = 0.0f;  // mm
    float telescopeFocalLength = 0.0f; // mm
    float apparentField = 0.0f;        // degrees, apparent field of the eyepiece
    QString ccdDescription;            // camera sensor name; empty: no sensor part
    float ccdWidth = 0.0f;             // degrees, sensor field width
    float ccdHeight = 0.0f;            // degrees, sensor field height
    std::int32_t ccdMount = 0;         // 0 altazimuth, 1 equatorial
    QString othersDescription;         // other circular field name; empty: none
    float othersDiameter = 0.0f;       // degrees, diameter of that field
};
