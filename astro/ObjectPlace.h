#pragma once
// What the computation of one additional object from its element lines or orbital elements gives.

// Its place in km (heliocentric or geocentric as its method gives), its sky angles and horizontal place
// (rad) and, from element lines, its range (km).
struct ObjectPlace {
    double x = 0.0, y = 0.0, z = 0.0; // km
    double skyAngle1 = 0.0, skyAngle2 = 0.0, azimuth = 0.0, altitude = 0.0, state = 0.0;
};
