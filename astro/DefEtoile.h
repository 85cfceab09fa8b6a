#pragma once
// One star of the bright-star catalogue (BSC5) in memory.
#include <cstdint>

struct DefEtoile {
    std::int64_t hd = 0;          // HD number, 0 when none
    std::int64_t hr = 0;          // HR number (number in the bright-star catalogue)
    std::int16_t colourIndex = 0; // colour index x 100, magnitudes
    char constellation[4] = {};   // three-letter IAU abbreviation (blanks when none), NUL-terminated
    std::uint8_t flamsteed = 0;   // Flamsteed number, 0 when none
    char bayer[5] = {};           // Greek letter abbreviation + one character as read, NUL-terminated
    char spectralType[21] = {};   // spectral type, NUL-terminated
    float ra = 0.0f;              // rad, right ascension J2000
    float dec = 0.0f;             // rad, declination J2000
    float magnitude = 0.0f;       // mag, visual
    float pmRa = 0.0f;            // mas/yr, proper motion in RA x cos(dec), whole mas/yr
    float pmDec = 0.0f;           // mas/yr, proper motion in declination, whole mas/yr
};
