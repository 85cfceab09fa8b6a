// The device's orientation from gravity and magnetic field, and the smoothing
// of the angles that turn the planetarium view with the device.
#include "TestSupport.h"

#include "view/DeviceOrientation.h"

#include <QtTest>

#include <cmath>

namespace
{
// Checks the orientation maths against hand-worked sensor readings, then the smoother and the
// screen turn on their own. Gravity and field vectors go through RotationMatrixFromGravityField,
// whose matrix OrientationAngles turns into azimuth, pitch and roll in radians; the factor here
// brings them to degrees. The smoother is fed angles directly, and since it carries state from one
// Update to the next, each scenario starts a fresh one.
constexpr double kDegree = 57.29577951308232;
}

class DeviceOrientationTest : public QObject
{
    Q_OBJECT
  private slots:
    void angles_data();
    void angles();
    void freeFallGivesNoRotation();
    void smoothingLengthFollowsMotionAndField();
    void azimuthWrapsAcrossNorth();
    void correctionSettlesAtItsMultiple();
    void screenOrientationTurns();
};

void DeviceOrientationTest::angles_data()
{
    QTest::addColumn<QList<double>>("gravity");
    QTest::addColumn<QList<double>>("field");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("roll");
    // Northern mid-latitude field: 20 uT north, 40 uT down. Device axes: x right, y top, z out of the screen.
    QTest::newRow("flat, top to the north")
        << QList<double>{0, 0, 9.81} << QList<double>{0, 20, -40} << 0.0 << 0.0 << 0.0;
    // Top to the east: north lies along -x.
    QTest::newRow("flat, top to the east")
        << QList<double>{0, 0, 9.81} << QList<double>{-20, 0, -40} << 90.0 << 0.0 << 0.0;
    QTest::newRow("flat, top to the west")
        << QList<double>{0, 0, 9.81} << QList<double>{20, 0, -40} << -90.0 << 0.0 << 0.0;
    // Held upright facing north (top up, screen towards the user): gravity along +y.
    QTest::newRow("upright") << QList<double>{0, 9.81, 0} << QList<double>{0, -40, -20} << 0.0 << -90.0
                             << 0.0;
}

void DeviceOrientationTest::angles()
{
    QFETCH(QList<double>, gravity);
    QFETCH(QList<double>, field);
    QFETCH(double, azimuth);
    QFETCH(double, pitch);
    QFETCH(double, roll);
    std::array<float, 16> rotation{};
    QVERIFY(RotationMatrixFromGravityField(gravity.constData(), field.constData(), rotation));
    const std::array<float, 3> angles = OrientationAngles(rotation);
    QCOMPARE_NEAR(angles[1] * kDegree, pitch, 0.01);
    // At a pitch of -90 degrees azimuth and roll turn about the same axis and cannot be told
    // apart, so the upright row is held to its pitch alone.
    if (std::fabs(pitch) < 89.0) {
        QCOMPARE_NEAR(angles[0] * kDegree, azimuth, 0.01);
        QCOMPARE_NEAR(angles[2] * kDegree, roll, 0.01);
    }
}

void DeviceOrientationTest::freeFallGivesNoRotation()
{
    // The field is at a right angle to this gravity, so the refusal comes from the tiny gravity
    // reading and not from the directions.
    const double g[3] = {0.00001, 0, 0};
    const double m[3] = {0, 0, 3.14159};
    std::array<float, 16> rotation{};
    QVERIFY(!RotationMatrixFromGravityField(g, m, rotation));
    // A field along the gravity axis has no horizontal part, so north cannot be found although
    // both readings are strong.
    const double parallel[3] = {0, 0, -30};
    const double up[3] = {0, 0, 9.81};
    QVERIFY(!RotationMatrixFromGravityField(up, parallel, rotation));
}

void DeviceOrientationTest::smoothingLengthFollowsMotionAndField()
{
    OrientationSmoother still;
    still.Update({10, 5, -3}, 1.0f, 0.0);
    still.Update({10, 5, -3}, 1.0f, 0.0);
    QCOMPARE(still.lastLength, 40); // held still
    OrientationSmoother moving;
    moving.Update({10, 5, -3}, 1.0f, 0.0);
    moving.Update({90, -40, -30}, 1.0f, 0.0);
    QCOMPARE(moving.lastLength, 20); // moved quickly at a wide field
    // The azimuth jumps by 80 degrees again, yet the length goes back to 40: a narrow field
    // outweighs quick motion.
    moving.Update({170, 40, -60}, 0.3f, 0.0);
    QCOMPARE(moving.lastLength, 40); // narrow field
}

void DeviceOrientationTest::azimuthWrapsAcrossNorth()
{
    OrientationSmoother smoother;
    smoother.Update({359, 0, -10}, 1.0f, 0.0);
    QCOMPARE_NEAR(smoother.azimuth, 359.0, 1e-9);
    // The upper bound below lets through less than a tenth of the 2 degree step from 359 to 361.
    smoother.Update({1, 0, -10}, 1.0f, 0.0);
    // A small step towards 361, not a jump towards 1.
    QVERIFY2(smoother.azimuth > 359.0 && smoother.azimuth < 359.2,
             qPrintable(QString::number(smoother.azimuth)));
}

void DeviceOrientationTest::correctionSettlesAtItsMultiple()
{
    for (const float field : {0.3f}) {
        OrientationSmoother smoother;
        // Many updates let the start value fade below the tolerance. With input 100, length 40 and
        // correction 1.0 the azimuth rests 40 x 1.0 under the input, at 60.
        for (int i = 0; i < 4000; ++i)
            smoother.Update({100, 0, -10}, field, 1.0);
        QCOMPARE(smoother.lastLength, 40);
        QCOMPARE_NEAR(smoother.azimuth, 100.0 - 40.0, 1e-6);
    }
}

void DeviceOrientationTest::screenOrientationTurns()
{
    // The vector is turned in place, so each code gets a fresh one: code 1 takes (1, 2) to (2,
    // -1), code 4 to (-2, 1), code 8 to (-1, -2).
    double v[3] = {1, 2, 3};
    TurnForScreenOrientation(1, v);
    QCOMPARE(v[0], 2.0);
    QCOMPARE(v[1], -1.0);
    double w[3] = {1, 2, 3};
    TurnForScreenOrientation(4, w);
    QCOMPARE(w[0], -2.0);
    QCOMPARE(w[1], 1.0);
    double u[3] = {1, 2, 3};
    TurnForScreenOrientation(8, u);
    QCOMPARE(u[0], -1.0);
    QCOMPARE(u[1], -2.0);
    double l[3] = {1, 2, 3};
    TurnForScreenOrientation(2, l);
    QCOMPARE(l[0], 1.0);
    QCOMPARE(l[2], 3.0);
}

QTEST_GUILESS_MAIN(DeviceOrientationTest)
#include "test_device_orientation.moc"
