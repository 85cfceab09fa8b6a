#pragma once
// Placements of the allegorical constellation pictures on the sky.

#include <QString>
#include <QtGlobal>

#include <array>

// One picture placement.
struct DefFigureConstellation {
    qint32 Constellation;   // row of ConstellationNames the picture belongs to
    double AscensionDroite; // right ascension of the picture's centre, radians, equinox J2000
    double Declinaison;     // declination of the picture's centre, radians, equinox J2000
    double DemiTaille;      // signed half-size of the picture, radians (negative: turned half a turn)
    float Rotation;         // rotation of the picture about its centre, radians
    QString Image;          // picture key, compared exactly to choose the texture
};

// The 68 placements in increasing order of Constellation, one per row at most.
extern const std::array<DefFigureConstellation, 68> ConstellationFigureTable;
