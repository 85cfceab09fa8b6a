// The planetarium view that follows the device: gravity and magnetic field
// give the device's orientation, smoothed over 20 or 40 ticks, and the camera
// turns with it.
#include "view/Orvalon3View.h"

#include "app/Units.h"

#include <QAccelerometer>
#include <QMagnetometer>

// Runs one step: reads both sensors, turns them into smoothed angles, then points the camera. Both
// sensor objects must exist, but one active sensor is enough.
void QOrvalon3View::DeviceOrientationStep()
{
    if (!magnetometer || !accelerometer || !compassActive || sensorViewPaused ||
        (!magnetometer->isActive() && !accelerometer->isActive()))
        return;
    double g[3] = {0.00001, 0.0, 0.0};
    if (accelerometer->isActive()) {
        if (QAccelerometerReading *reading = accelerometer->reading()) {
            g[0] = reading->x();
            g[1] = reading->y();
            g[2] = reading->z();
        }
    }
    // Without a magnetometer the field stays fixed on the z axis, so a device lying flat has
    // gravity along it and keeps its previous angles.
    double m[3] = {0.0, 0.0, units::Pi};
    const bool magnetometerActive = magnetometer->isActive();
    if (magnetometerActive) {
        QMagnetometerReading *reading = magnetometer->reading();
        // Calibration is looked at on every 20th image only. A level of 0.75 passes both tests:
        // the compass is accepted and the single warning still appears.
        if (reading && images % 20 == 0) {
            const double level = reading->calibrationLevel();
            if (level > 0.7)
                compassCalibrated = true;
            if (level < 0.8 && compassWarnOnce) {
                compassWarnOnce = false;
                Trace(tr("Your compass needs calibrating! Wave your device in a figure-eight motion. You can "
                         "also use "
                         "the 'GPS Status' utility, available on Google Play, to calibrate your device."),
                      4);
            }
        }
        if (reading) {
            // Qt gives teslas, so 0.00005 becomes 5; one factor for all three axes keeps the
            // direction.
            m[0] = reading->x() * 100000.0;
            m[1] = reading->y() * 100000.0;
            m[2] = reading->z() * 100000.0;
        }
    } else {
        // With no compass to calibrate, the flag must be set here or the angles below would never
        // be computed.
        compassCalibrated = true;
    }
    if (compassCalibrated) {
        // Both vectors need the same turn, or the angle between them would change.
        TurnForScreenOrientation(screenOrientation, g);
        TurnForScreenOrientation(screenOrientation, m);
        std::array<float, 16> rotation{};
        // A reading in free fall or along gravity gives no rotation: the previous angles stay.
        if (RotationMatrixFromGravityField(g, m, rotation)) {
            const std::array<float, 3> angles = OrientationAngles(rotation);
            const double toDegrees = units::RadiansToDegrees;
            if (orientationSmoother.Update(
                    {angles[0] * toDegrees, angles[1] * toDegrees, angles[2] * toDegrees}, FieldOfView,
                    camera_azim_correction))
                UpdateProjection(aspectRatio, 0.0f, 0.0f);
        }
    }
    // Reached even when no new angles came: the camera then uses the last smoothed ones.
    const double degree = units::Pi / 180.0;
    if (magnetometerActive) {
        Rotations(1, true, false, false, units::HalfPi + orientationSmoother.azimuth * degree,
                  -units::HalfPi - orientationSmoother.tilt * degree);
        Rotations(3, false, false, false, orientationSmoother.pitch * degree, 0.0);
    } else {
        // No heading is measured here, so the azimuth comes from the sky at the view's centre and
        // only the tilt from the device.
        double azimuth = 0.0, altitude = 0.0;
        EcranVersCielDouble(azimuth, altitude, true, nullptr, false, width() / 2.0, height() / 2.0);
        LookTowards(-azimuth, -units::HalfPi - units::DegreesToRadians * orientationSmoother.tilt);
    }
}
