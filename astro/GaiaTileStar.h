#pragma once
// Stars of the one-degree Gaia cache tiles, and one loaded tile.
#include <QString>

#include <vector>

// One star of a tile.
struct GaiaTileStar {
    float ra = 0.0f;        // rad, right ascension J2000
    float dec = 0.0f;       // rad, declination J2000
    float magnitude = 0.0f; // mag, G band
    float work = 0.0f;      // brightness value of the star pass, 0 at load
};

// One loaded tile of GaiaTiles.
struct GaiaTileZone {
    QString name;                    // tile name, such as "12300+4500"
    float centreRa = 0.0f;           // degrees, tile centre right ascension J2000
    float centreDec = 0.0f;          // degrees, tile centre declination J2000
    std::vector<GaiaTileStar> stars; // in ascending magnitude
};
