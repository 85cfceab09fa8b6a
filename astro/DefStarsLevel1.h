#pragma once
// Gaia EDR3 stars in memory: part 1 (drawing list and detail form) and parts
// 2 and 3 (drawing list and detail form).
#include <QString>

#include <cstdint>

// One Gaia part-1 star of the drawing list, 40 bytes (the list holds about 455,000 of them). The
// catalogue numbers are as narrow as their ranges allow without loss: the file holds 32-bit HIP and HD
// numbers, BSC5's HR numbers end at 9110 and the zones at 184; the fields are ordered so that the
// record has no padding.
struct DefStarsLevel1 {
    std::int64_t sourceId = 0; // Gaia source identifier
    std::int32_t hd = 0;       // HD number, 0 when none
    std::int32_t hip = 0;      // Hipparcos number, 0 when none
    float ra = 0.0f;           // rad, right ascension J2000
    float dec = 0.0f;          // rad, declination J2000
    float magnitude = 0.0f;    // mag, G band
    float work = 0.0f;         // working value of the stars pass, 0 at load
    float distance = 0.0f;     // light-years from the parallax; the parallax itself (mas) when it is <= 0
    std::int16_t hr = 0;       // HR number from BSC5, 0 when none
    std::uint8_t zone = 0;     // zone number (1..184) the record was read from
    char spectral = ' ';       // first letter of the spectral type (blank when unknown)
};
static_assert(sizeof(DefStarsLevel1) == 40, "a Gaia part-1 record of the drawing list has no padding");

// One Gaia part-2 or part-3 star of the drawing lists.
struct DefStarsLevel2 {
    char kind = 'B';        // always 'B'
    float ra = 0.0f;        // rad, right ascension J2000
    float dec = 0.0f;       // rad, declination J2000
    float magnitude = 0.0f; // mag, G band
    float work[2] = {};     // 8 bytes of working space of the stars pass, 0 at load
    std::int32_t zone = 0;  // zone number (1..3160) the record was read from
};

// One Gaia part-1 star with every field, for the information page.
struct DefStarsLevel1Detail {
    std::int64_t sourceId = 0; // Gaia source identifier
    std::int64_t hd = 0;       // HD number, 0 when none
    std::int64_t hip = 0;      // Hipparcos number, 0 when none
    std::int32_t hr = 0;       // HR number from BSC5, 0 when none
    QString spectralType;      // the two spectral characters of the file
    float ra = 0.0f;           // rad, right ascension J2000
    float dec = 0.0f;          // rad, declination J2000
    float magnitude = 0.0f;    // mag, G band
    float unused = 0.0f;       // stays 0
    float pmRa = 0.0f;         // mas/yr, proper motion in right ascension
    float pmDec = 0.0f;        // mas/yr, proper motion in declination
    float distance = 0.0f;     // light-years; the parallax itself (mas) when it is <= 0
    std::int32_t zone = 0;     // zone number (1..184)
};

// One Gaia part-2 or part-3 star with every field.
struct DefStarsLevel2Detail {
    std::int64_t sourceId = 0; // Gaia source identifier
    char kind = 'B';           // always 'B'
    float ra = 0.0f;           // rad, right ascension J2000
    float dec = 0.0f;          // rad, declination J2000
    float pmRa = 0.0f;         // mas/yr, proper motion in right ascension
    float pmDec = 0.0f;        // mas/yr, proper motion in declination
    float magnitude = 0.0f;    // mag, G band
    float unused = 0.0f;       // stays 0
    float parallax = 0.0f;     // mas, the four file bytes kept unchanged
    std::int32_t zone = 0;     // zone number (1..3160)
};
