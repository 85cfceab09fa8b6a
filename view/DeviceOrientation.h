#pragma once
// The device's orientation from its gravity and magnetic-field readings, and
// the smoothing that turns the planetarium view with the device.
#include <array>

// Rotation matrix (16 floats, row-major 4 x 4) of the device in the frame east,
// north, up from gravity g and field m (device axes); false when the device is
// in free fall (|g| under a tenth of 9.81) or the field is parallel to gravity.
bool RotationMatrixFromGravityField(const double g[3], const double m[3], std::array<float, 16> &rotation);
// Azimuth, pitch and roll (radians) of a rotation matrix of RotationMatrixFromGravityField.
std::array<float, 3> OrientationAngles(const std::array<float, 16> &rotation);

// Turns gravity and field by the screen orientation: portrait (1) (x, y) -> (y, -x),
// inverted portrait (4) (-y, x), inverted landscape (8) (-x, -y), landscape unchanged.
void TurnForScreenOrientation(int orientation, double v[3]);

// Smoothed azimuth, tilt and pitch (degrees) of the device over 20 or 40 readings.
struct OrientationSmoother {
    std::array<float, 3> previous{}; // previous normalised angle triple
    double azimuth = 0.0, tilt = 0.0, pitch = 0.0;
    int lastLength = 0; // smoothing length of the last update

    // angles: azimuth, pitch, roll in degrees; fieldOfView in rad; correction
    // "Camera/azi_correction" in degrees. Returns true when the roll was at or
    // below 0 (the caller refreshes the projection once).
    bool Update(std::array<double, 3> angles, float fieldOfView, double correction);
};
