#pragma once
// One deep-sky picture of textures/CP/CP.ini with its placement.
#include <QString>

#include <cstdint>

struct DefNebulasParameters {
    QString File;                     // picture file name
    QString Name;                     // name of the pictured object
    std::int64_t catalogueIndex = -1; // index of the matching OpenNGCObjects record, -1 none
    float Scale = 0.0f;               // as in the file (deep-sky picture pass units)
    float RA = 0.0f;                  // rad, right ascension of the picture centre (degrees in the file)
    float De = 0.0f;                  // rad, declination of the picture centre (degrees in the file)
    float RaTranslation = 0.0f;       // as in the file
    float DeTranslation = 0.0f;       // as in the file
    float Rotation = 0.0f;            // as in the file
};
