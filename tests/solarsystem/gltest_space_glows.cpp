// Glow sprites of the space view drawn for real: the quad lights the pixels at the
// object's direction in its colour, the wider second halo belongs to the Sun
// alone, and the Sun's glow is depth-tested only once its disc is large.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"

#include <QtTest>

using namespace testsupport;

namespace
{

struct GlowScene {
    RenderFixture fixture;
    bool ready = false;

    GlowScene()
    {
        if (!fixture.make(128, 128))
            return;
        EngineUnderTest &e = *fixture.engine;
        e.haloTexture = fixture.white.get();
        e.halo2Texture = fixture.white.get();
        // A narrow view straight ahead: a quad of half-size 0.0158 at 2.01 is about 20 pixels across.
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.05f);
        e.Planete[BodySun].DistanceObservateur = 1e6; // glow size 400 / 1000 + 1.182
        e.Planete[BodySun].DiametreApparent = 0.01;
        e.Planete[BodyMars].Magnitude = -2.0f; // table entry 0
        e.Planete[BodyMars].MagnitudeAbsolue = -1.52f;
        e.Planete[BodyMars].DiametreApparent = 0.0; // opacity 1
        e.starBrightnessScale = 1.582f;             // Mars as large as the Sun
        e.UpdateStarBrightnessTable();
        e.starBrightnessTable.fill(1.582f); // the table's key is shared by every engine
        ready = true;
    }
    ~GlowScene()
    {
        if (!fixture.engine)
            return;
        fixture.engine->haloTexture = nullptr;
        fixture.engine->halo2Texture = nullptr;
    }

    // Draws the glow of body n straight ahead (scene distance 1) as the space-view pass leaves it.
    QImage draw(int n, SpaceViewPlacement *out = nullptr)
    {
        EngineUnderTest &e = *fixture.engine;
        fixture.clear();
        auto *f = fixture.target.context.functions();
        f->glDisable(GL_DEPTH_TEST);
        e.BindBasicProgram();
        SpaceViewPlacement place;
        place.scenePosition[2] = 1.0;
        e.DrawSpaceViewGlow(e.ComposeFrameState(), VisibleObject{n, TYPE_BODY, 1.0}, place);
        if (out)
            *out = place;
        return fixture.image();
    }
    GLenum error() { return fixture.target.context.functions()->glGetError(); }
};

} // namespace

class SpaceGlowDrawTest : public QObject
{
    Q_OBJECT
  private slots:
    // Mars glows orange-red at its place, moved onto the sky sphere; the corners stay dark.
    void glowLightsItsPlace()
    {
        GlowScene scene;
        QVERIFY(scene.ready);
        SpaceViewPlacement place;
        const QImage image = scene.draw(BodyMars, &place);
        QCOMPARE(scene.error(), GLenum(GL_NO_ERROR));
        QCOMPARE_NEAR(place.scenePosition[2], 2.01, 1e-12);
        const QRgb centre = image.pixel(64, 64);
        QCOMPARE_NEAR(qRed(centre), 255, 2);
        QCOMPARE_NEAR(qGreen(centre), 0.45 * 255, 3);
        QCOMPARE_NEAR(qBlue(centre), 0.4 * 255, 3);
        QCOMPARE(brightestAround(image, QPointF(4, 4), 3), 0);
        // About 20 pixels across, no wider.
        QVERIFY(qRed(image.pixel(64 + 6, 64)) > 200);
        QCOMPARE(qRed(image.pixel(64 + 30, 64)), 0);
    }

    // The second, twice as wide halo is drawn around the Sun only, at opacity i - 0.7.
    void secondHaloOnlyForTheSun()
    {
        GlowScene scene;
        QVERIFY(scene.ready);
        const QImage sun = scene.draw(BodySun);
        QCOMPARE(scene.error(), GLenum(GL_NO_ERROR));
        // The second quad is blended over the first: 0.3 x 0.3 + (1 - 0.3) x 1.
        QCOMPARE_NEAR(qRed(sun.pixel(64, 64)), (0.09 + 0.7) * 255, 3);
        const int ring = qRed(sun.pixel(64 + 30, 64)); // outside the first quad, inside the second
        QCOMPARE_NEAR(ring, 0.3 * 0.3 * 255, 3);
        const QImage mars = scene.draw(BodyMars);
        QCOMPARE(qRed(mars.pixel(64 + 30, 64)), 0);
        scene.fixture.engine->halo2Texture = nullptr;
        const QImage sunAlone = scene.draw(BodySun);
        QCOMPARE(qRed(sunAlone.pixel(64 + 30, 64)), 0);
        QCOMPARE_NEAR(qRed(sunAlone.pixel(64, 64)), 255, 2);
    }

    // Without the second halo the step leaves depth testing as it chose it: on once the Sun's
    // disc is more than 0.002 rad across (opacity under 50), off below.
    void sunDepthTest_data()
    {
        QTest::addColumn<double>("apparentSize");
        QTest::addColumn<bool>("depthTested");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("0.001 rad") << 0.001 << false << true;
        QTest::newRow("0.05 rad") << 0.05 << true << true;
        QTest::newRow("0.5 rad: opacity 0.2") << 0.5 << true << true;
        QTest::newRow("no size: no glow") << 0.0 << false << false;
        QTest::newRow("at distance 0: no glow") << -1.0 << false << false;
    }
    void sunDepthTest()
    {
        QFETCH(double, apparentSize);
        QFETCH(bool, depthTested);
        QFETCH(bool, drawn);
        GlowScene scene;
        QVERIFY(scene.ready);
        scene.fixture.engine->halo2Texture = nullptr;
        // A negative size stands for the camera at distance 0 from the Sun, seen 0.05 rad across.
        scene.fixture.engine->Planete[BodySun].DiametreApparent = apparentSize < 0.0 ? 0.05 : apparentSize;
        if (apparentSize < 0.0)
            scene.fixture.engine->Planete[BodySun].DistanceObservateur = 0.0;
        const QImage image = scene.draw(BodySun);
        auto *f = scene.fixture.target.context.functions();
        QCOMPARE(bool(f->glIsEnabled(GL_DEPTH_TEST)), depthTested);
        QCOMPARE(bool(f->glIsEnabled(GL_BLEND)), false);
        QCOMPARE(scene.error(), GLenum(GL_NO_ERROR));
        const double opacity = apparentSize > 0.0 ? std::min(1.0, 1.0 / (10.0 * apparentSize)) : 0.0;
        QCOMPARE_NEAR(qRed(image.pixel(64, 64)), drawn ? opacity * opacity * 255 : 0.0, 3);
        if (!drawn)
            QCOMPARE(litPixels(image, 0), 0);
    }
};

QTEST_MAIN(SpaceGlowDrawTest)
#include "gltest_space_glows.moc"
