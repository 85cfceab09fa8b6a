#pragma once
// One star of CalculsAstronomiques::Etoiles3D: a catalogue star placed in 3D
// space for navigation 3D (entry 0 the Sun).
#include <cstdint>

struct DefEtoile3D {
    double x = 0.0;                    // million km, heliocentric scene frame
    double y = 0.0;                    // million km
    double z = 0.0;                    // million km
    std::uint8_t classe = 0;           // class byte of the star (spectral class code)
    float drawPosition[3] = {0, 0, 0}; // scene units: direction from the camera x 2.01 (sky sphere)
    std::int64_t hd = 0;               // HD number (the Sun: 1), 0 when none
    std::int64_t hip = 0;              // HIP number, 0 when none
    std::int32_t hr = 0;               // HR number, 0 when none
    std::uint8_t flamsteed = 0;        // Flamsteed number, 0 when none
    std::int8_t bayer = 0;             // Bayer letter code (letter = code - 29), below 1 when none
    char spectral = ' ';               // first letter of the spectral class (colour key)
    float absoluteMagnitude = 0.0f;    // mag (the Sun 4.83)
    float apparentMagnitude = 0.0f;    // mag seen from the camera (the Sun starts at -26.8)
    float brightness = 0.0f;           // star brightness from the brightness table, 0 when too faint
    std::uint8_t skipCount = 0;        // frames since the last refresh, wraps from 255 to 0
    float distance = 0.0f;             // million km from the camera
    bool visible = true;               // inside the view cone at the last refresh
};
