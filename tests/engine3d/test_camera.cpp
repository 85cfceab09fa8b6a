// Camera engine headless: default camera, rotation rules, projection by mode,
// aiming with LookTowards and finding the aimed point back on the window,
// visibility margins, colour bytes, light matrix and tile boxes.
#include "RenderTestFixture.h"
#include "app/Units.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>

using namespace testsupport;

// Checks the camera arithmetic of the engine without a window or a GL context. Each test that
// needs an engine builds its own, so no camera state passes from one test to the next. Where
// pixels are compared, the view size and FieldOfView are set first, UpdateProjection turns them
// into a projection, LookTowards aims the camera, and only then are directions mapped to the
// window. The colour, light and tile checks call free functions and need no engine.
class CameraTest : public QObject
{
    Q_OBJECT
  private slots:
    void defaultCamera()
    {
        Camera camera;
        QCOMPARE(camera.view, QMatrix4x4());
        QCOMPARE(camera.fov, 0.0f);
        QCOMPARE(camera.nearPlane, 0.0f);
        QMatrix4x4 expected;
        // QMatrix4x4::perspective takes degrees: 0.7853975 is a quarter of 3.14159, so this gives
        // 45. The projection is ready to use although fov and nearPlane still read zero.
        expected.perspective(0.7853975f * 180.0f / 3.14159f, 1.0f, 1.0f, 1000.0f);
        QCOMPARE(camera.projection, expected);
    }

    void resetGivesIdentityAxes()
    {
        EngineUnderTest engine;
        engine.Planetarium = true;
        engine.Rotations(0, true, false, false, 0.0, 0.0);
        // A turn by zero angles after the reset must leave the axes as they were. The pull-back
        // axis points opposite to the view centre, -1 against +1 on z.
        engine.Rotations(1, false, false, false, 0.0, 0.0);
        QCOMPARE(engine.cameraRight[0], 1.0);
        QCOMPARE(engine.cameraDown[1], 1.0);
        QCOMPARE(engine.pullBackAxis[2], -1.0);
        QCOMPARE(engine.sceneCamera.centre, QVector3D(0, 0, 1));
        QCOMPARE(engine.sceneCamera.up, QVector3D(0, -1, 0));
    }

    void lookTowardsPutsTheDirectionAtTheWindowCentre_data()
    {
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("altitude");
        QTest::newRow("north low") << 0.01 << 0.2;
        QTest::newRow("south") << 3.151592653589793 << 0.2;
        QTest::newRow("west") << 4.71238898038469 << 0.5;
        QTest::newRow("near zenith") << 0.01 << 1.4;
    }
    void lookTowardsPutsTheDirectionAtTheWindowCentre()
    {
        QFETCH(double, azimuth);
        QFETCH(double, altitude);
        EngineUnderTest engine;
        engine.Planetarium = true;
        engine.LargeurVue = 800;
        engine.HauteurVue = 600;
        engine.aspectRatio = 800.0f / 600.0f;
        engine.FieldOfView = 0.75f;
        engine.UpdateProjection(engine.aspectRatio, 0, 0);
        engine.LookTowards(azimuth, altitude);
        float window[2];
        QVERIFY(engine.ProjectToWindow(window, horizontalDirection(azimuth, altitude)));
        QCOMPARE_NEAR2(window[0], 400.0f, 0.05f,
                       qPrintable(QStringLiteral("%1 %2").arg(window[0]).arg(window[1])));
        QCOMPARE_NEAR2(window[1], 300.0f, 0.05f,
                       qPrintable(QStringLiteral("%1 %2").arg(window[0]).arg(window[1])));
        // A point a little higher shows above the centre, a point to the east (larger azimuth) to the right.
        QVERIFY(engine.ProjectToWindow(window, horizontalDirection(azimuth, altitude + 0.05)));
        // Window y grows downwards, so a direction higher in the sky has the smaller y.
        QVERIFY(window[1] < 300.0f);
        QVERIFY(engine.ProjectToWindow(window, horizontalDirection(azimuth + 0.05, altitude)));
        QVERIFY(window[0] > 400.0f);
        // Behind the viewer: not visible.
        QVERIFY(!engine.IsVisible(horizontalDirection(azimuth + units::Pi, -altitude), 0.0f));
    }

    void zenithGuard()
    {
        EngineUnderTest engine;
        engine.Planetarium = true;
        engine.FieldOfView = 0.75f;
        engine.UpdateProjection(1.0f, 0, 0);
        engine.LookTowards(0.01, 1.5);
        const Quaterniond before = engine.cameraRotation;
        const QMatrix4x4 viewBefore = engine.sceneCamera.view;
        // From altitude 1.5 a further 0.2 would reach 1.7, beyond the zenith at about 1.5708. The
        // turn is dropped whole rather than clamped: both the rotation and the view matrix stay as
        // they were. The later turn of -1.5 leads away from the zenith and must be applied.
        engine.Rotations(1, false, false, false, 0.0, 0.2);
        QCOMPARE(engine.cameraRotation.w, before.w);
        QCOMPARE(engine.cameraRotation.x, before.x);
        QCOMPARE(engine.sceneCamera.view, viewBefore);
        engine.Rotations(1, false, false, false, 0.0, -1.5);
        QVERIFY(engine.sceneCamera.view != viewBefore);
    }

    void rollKeepsTheViewDirection()
    {
        EngineUnderTest engine;
        engine.Planetarium = true;
        engine.LookTowards(1.0, 0.3);
        const QVector3D centre = engine.sceneCamera.centre;
        const QVector3D up = engine.sceneCamera.up;
        // Mode 3 turns about the line of sight. A unit vector at right angles to that axis moves
        // by 2 sin(0.15), about 0.3, well over the 0.1 asked of up, while the centre must stay
        // put.
        engine.Rotations(3, false, false, false, 0.3, 0.0);
        QVERIFY((engine.sceneCamera.centre - centre).length() < 1e-5f);
        QVERIFY((engine.sceneCamera.up - up).length() > 0.1f);
    }

    void projectionDefaults_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<float>("fov");
        QTest::addColumn<float>("nearPlane");
        QTest::addColumn<float>("farPlane");
        QTest::newRow("planetarium wide") << true << 0.75f << 0.00001f << 6.0f;
        QTest::newRow("planetarium narrow") << true << 0.05f << 0.9f << 2.3f;
        QTest::newRow("navigation") << false << 0.75f << 0.00001f << 3.0f;
    }
    void projectionDefaults()
    {
        QFETCH(bool, planetarium);
        QFETCH(float, fov);
        QFETCH(float, nearPlane);
        QFETCH(float, farPlane);
        EngineUnderTest engine;
        engine.Planetarium = planetarium;
        engine.FieldOfView = fov;
        // Zero for the last two arguments asks for the default planes, which depend on the mode
        // and, in the planetarium, on the field of view.
        engine.UpdateProjection(1.5f, 0, 0);
        QCOMPARE(engine.sceneCamera.nearPlane, nearPlane);
        QCOMPARE(engine.sceneCamera.farPlane, farPlane);
        engine.screenOrientation = 1; // portrait: the angle applies across the width
        engine.UpdateProjection(0.5f, 0, 0);
        // With 0.75 and an aspect of 0.5 the stored angle becomes 1.5.
        QCOMPARE(engine.sceneCamera.fov, fov / 0.5f);
    }

    void windowMargins()
    {
        EngineUnderTest engine;
        engine.Planetarium = true;
        engine.LargeurVue = 400;
        engine.HauteurVue = 400;
        engine.FieldOfView = 1.0f;
        engine.UpdateProjection(1.0f, 0, 0);
        engine.LookTowards(0.0, 0.5);
        // Directions spread across and beyond the window: the window test agrees with the 20-pixel margins.
        for (double da = -1.2; da <= 1.2; da += 0.01) {
            const QVector3D p = horizontalDirection(da, 0.5);
            // Mapping a point includes the perspective divide, which would mirror points behind
            // the viewer back into the window. The sweep avoids that: at da = 1.2 the cosine to
            // the view axis is still about 0.51.
            const QVector3D mapped = engine.mvpMatrix.map(p);
            float w[2] = {mapped.x(), mapped.y()};
            engine.NdcToWindow(w);
            const bool inside = w[0] >= -20.0f && w[0] <= 420.0f;
            // Points within 0.01 pixel of a margin are left out, because float rounding could put
            // the two computations on different sides.
            if (std::abs(w[0] + 20.0f) > 0.01f && std::abs(w[0] - 420.0f) > 0.01f)
                QCOMPARE(engine.IsVisible(p, 0.0f), inside);
        }
        // The top left corner in normalised coordinates is (-1, 1) and must become pixel (0, 0),
        // which fixes the flip of y.
        float ndc[2] = {-1.0f, 1.0f};
        engine.NdcToWindow(ndc);
        QCOMPARE(ndc[0], 0.0f);
        QCOMPARE(ndc[1], 0.0f);
    }

    void colourBytesRoundAndSaturate()
    {
        // The first argument lands in the lowest byte and the fourth in the highest. 255 * 0.5 =
        // 127.5 rounds up to 0x80, where truncation would give 0x7F; 128 * 0.5 = 64 is 0x40.
        QCOMPARE(ScaleColorBytes(255, 128, 0, 255, 0.5f), 0x80004080u);
        QCOMPARE(DivideColorBytes(255, 128, 0, 255, 2.0f), 0x80004080u);
        // 200 / 0.5 = 400 saturates at 255 instead of wrapping to 144.
        QCOMPARE(DivideColorBytes(200, 10, 0, 0, 0.5f), 0x000014FFu);
        QCOMPARE(ScaleColorBytes(255, 255, 255, 255, 3.0f), 0xFFFFFFFFu);
    }

    void lightMatrixAndTileBoxes()
    {
        // Zero direction: light from +y; the target projects to the centre of the depth range.
        const QMatrix4x4 light = render3D::LightMatrix(QVector3D(0, 0, 0), QVector3D(1, 2, 3), 2.0f, 0.0f);
        const QVector3D centre = light.map(QVector3D(1, 2, 3));
        QCOMPARE_NEAR(centre.x(), 0, 1e-5f);
        QCOMPARE_NEAR(centre.y(), 0, 1e-5f);
        // Depth range [1.2 r, 3.8 r] from an eye 2.5 r above the target: the target maps to z = 0, the near
        // plane to -1.
        QCOMPARE_NEAR(centre.z(), 0, 1e-5f);
        // With r = 2 the eye stands 5 above the target and the near plane 2.4 below the eye, so at
        // y = 4.6. The target at depth 5 is midway between 2.4 and 7.6.
        QCOMPARE_NEAR(light.map(QVector3D(1, 2 + 5.0f - 2.4f, 3)).z(), -1.0f, 1e-4f);

        float box[4];
        TileExtentWithOverlap(0, 0, 2, 2, box);
        QCOMPARE(box[1], 0.0f);
        // One tile spans 2 pi / 128 here, and its overlap must stay below 1/256 of that.
        QVERIFY(box[3] < 2 * units::Pi / 128 * (1 + 1.0 / 256));
        TileExtentWithOverlap(63, 0, 2, 2, box);
        // Index 63 is the last of 64 tiles, and 64 * 2 pi / 128 = pi, so start plus extent must
        // end at pi with no overlap past it.
        QCOMPARE_NEAR(double(box[1]) + double(box[3]), units::Pi, 1e-6);
    }
};

QTEST_GUILESS_MAIN(CameraTest)
#include "test_camera.moc"
