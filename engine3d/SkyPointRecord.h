#pragma once
// One point of the sky line and grid tables of the view (equator, ecliptic,
// coordinate grids): its place in both frames and an optional label text.
#include <QString>

struct SkyPointRecord {
    double azimuth = 0.0;        // rad, from north through east
    double altitude = 0.0;       // rad
    double rightAscension = 0.0; // rad
    double declination = 0.0;    // rad
    QString text;                // label text, empty when none
};
