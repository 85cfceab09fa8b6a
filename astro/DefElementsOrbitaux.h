#pragma once
// One built-in Keplerian element set of CalculsAstronomiques::ElementsOrbitaux
// (small satellites carried as fixed elements instead of a theory).
#include <cstdint>

struct DefElementsOrbitaux {
    double meanMotion = 0.0;        // rad per day
    double epoch = 0.0;             // Julian day of the elements
    double q = 0.0;                 // AU, periapsis distance (semi-major axis a = q / (1 - e))
    double inclination = 0.0;       // rad
    double node = 0.0;              // rad, longitude of the ascending node
    double periapsisArgument = 0.0; // rad, argument of periapsis
    double meanAnomaly = 0.0;       // rad, mean anomaly at the epoch
    double eccentricity = 0.0;      // dimensionless
    double extraElement = 0.0;      // read by kind 2 only (0 in the built-in sets)
    double x = 0.0; // million km, offset from the parent body, scene axes (written by the propagation)
    double y = 0.0; // million km
    double z = 0.0; // million km
    std::uint8_t kind =
        0; // 1 two-body Kepler orbit, 2 orbit from the ephemeris engine, other: not propagated
};
