/*
 * Turns gravity and magnetic-field readings into smoothed viewing angles. Both vectors are first
 * turned for the screen orientation, then combined into a rotation matrix, from which the azimuth,
 * pitch and roll are read in radians. The smoother takes those angles in degrees, so the caller
 * converts in between, and it keeps its running averages from one reading to the next.
 */
#include "view/DeviceOrientation.h"

#include <algorithm>
#include <cmath>

bool RotationMatrixFromGravityField(const double g[3], const double m[3], std::array<float, 16> &rotation)
{
    double ax = g[0], ay = g[1], az = g[2];
    const double gravity = 9.81;
    // Compares squares, so the limit of a tenth of 9.81 appears as 0.01.
    if (ax * ax + ay * ay + az * az < 0.01 * gravity * gravity)
        return false;
    const double ex = m[0], ey = m[1], ez = m[2];
    // Field x gravity points east, level with the ground. Its length falls to zero as the two
    // become parallel, hence the test below.
    double hx = ey * az - ez * ay, hy = ez * ax - ex * az, hz = ex * ay - ey * ax;
    const double normH = std::sqrt(hx * hx + hy * hy + hz * hz);
    if (normH < 0.1)
        return false;
    hx /= normH;
    hy /= normH;
    hz /= normH;
    const double normA = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= normA;
    ay /= normA;
    az /= normA;
    // Up x east gives the level north axis, already of unit length.
    const double mx = ay * hz - az * hy, my = az * hx - ax * hz, mz = ax * hy - ay * hx;
    rotation = {float(hx), float(hy), float(hz), 0.0f, float(mx), float(my), float(mz), 0.0f,
                float(ax), float(ay), float(az), 0.0f, 0.0f,      0.0f,      0.0f,      1.0f};
    return true;
}

std::array<float, 3> OrientationAngles(const std::array<float, 16> &r)
{
    return {std::atan2(r[1], r[5]), std::asin(-r[9]), std::atan2(-r[8], r[10])};
}

void TurnForScreenOrientation(int orientation, double v[3])
{
    const double x = v[0], y = v[1];
    switch (orientation) {
    case 1:
        v[0] = y;
        v[1] = -x;
        break;
    case 4:
        v[0] = -y;
        v[1] = x;
        break;
    case 8:
        v[0] = -x;
        v[1] = -y;
        break;
    default:
        break;
    }
}

bool OrientationSmoother::Update(std::array<double, 3> angles, float fieldOfView, double correction)
{
    double a = angles[0];
    const double pitchNow = angles[1];
    double roll = angles[2];
    // Motion since the last reading: the angle between the normalised triples.
    const double length = std::sqrt(a * a + pitchNow * pitchNow + roll * roll);
    std::array<float, 3> normalised{};
    if (length > 0.0)
        normalised = {float(a / length), float(pitchNow / length), float(roll / length)};
    double dot = double(normalised[0]) * previous[0] + double(normalised[1]) * previous[1] +
                 double(normalised[2]) * previous[2];
    // Rounding can push the product of two unit triples just past 1, where acos would give NaN.
    const double motion = std::acos(std::clamp(dot, -1.0, 1.0));
    previous = normalised;
    // A narrow field or a nearly still device gets the longer average, which damps jitter more but
    // follows more slowly.
    const int n = (fieldOfView < 0.5f || motion < 0.02) ? 40 : 20;
    lastLength = n;

    bool refreshProjection = false;
    if (roll > 0.0)
        roll = -roll;
    else
        refreshProjection = true;

    // Exactly 0 means not yet set, so the first reading is taken whole instead of creeping up from
    // 0.
    if (tilt == 0.0)
        tilt = roll;
    tilt = (roll + tilt * (n - 1)) / n;

    if (azimuth == 0.0)
        azimuth = a;
    // Brings the reading within half a turn of the average. With azimuth 350, a = 10 and n = 20, a
    // becomes 370 and the result is 351, not 333. The average may therefore leave 0..360.
    while (azimuth - a >= 180.0)
        a += 360.0;
    while (azimuth - a <= -180.0)
        a -= 360.0;
    const double smoothed = (azimuth * (n - 1) + a) / n;
    // An average of exactly 0 would look unset at the next reading.
    azimuth = smoothed == 0.0 ? a : smoothed;
    azimuth -= correction;

    if (pitch == 0.0)
        pitch = pitchNow;
    pitch = (pitchNow + (n - 1) * pitch) / n;
    return refreshProjection;
}
