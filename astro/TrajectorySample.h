#pragma once
// One dated point of a tabulated trajectory of an additional object.

struct TrajectorySample {
    double t = 0.0; // Julian day, as written in the trajectory file
    double x = 0.0; // km, heliocentric ecliptic, toward the equinox; -1 / -2 in all three: L1 / L2 marker
    double y = 0.0; // km, toward ecliptic longitude 90 deg
    double z = 0.0; // km, toward the north ecliptic pole
};
