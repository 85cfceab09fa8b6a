// The view's frame drawn for real into an offscreen framebuffer under the test
// display: a main view in a temporary home, its GL start in an offscreen
// context, the observer of the default settings (40.42 degrees north) on
// 2000 January 1 at 0 h, the start-up look (south, 0.2 rad up, field 0.75 rad)
// and one bright fixture star placed 0.12 rad east and 0.1 rad above the
// window centre. The star lights the pixel where the camera projects its
// horizontal place (J2000 place from the textbook inverse formulas, Meeus
// 13.5 and 13.6), the empty night sky is the dark clear colour of the frame,
// the frame marks itself drawn, and a navigation-3D frame runs without a GL
// error.
#include "../solarsystem/BodyTestFixtures.h"
#include "OneStarSky.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "view/Orvalon3View.h"

#include <QColor>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace onestar;
using namespace testsupport;

namespace
{

constexpr int Size = 256;

} // namespace

class ViewFrameTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<TestView> view;
    OffscreenTarget target;
    std::unique_ptr<QOpenGLTexture> white;
    double starAzimuth = 0, starAltitude = 0;

    void positions(bool planetarium)
    {
        view->Planetarium = planetarium;
        view->placeBodies(planetarium);
    }

  private slots:
    void initTestCase()
    {
        SetMessageBoxFunction(quietBox);
        home = std::make_unique<TemporaryHome>();
        view = std::make_unique<TestView>();
        QVERIFY(target.Create(4, 1, Size, Size));
        view->startGL();
        QVERIFY(view->glContext == &target.context);
        TestView &v = *view;
        v.LargeurVue = v.HauteurVue = Size;
        white = installWhitePictures(v);
        v.elapsedClock.start();

        // The date and the observer of the default settings.
        setJ2000Midnight(v);
        positions(true);
        QCOMPARE_NEAR(v.LatitudeObservateur * units::RadiansToDegrees, 40.422172, 1e-6);
        QVERIFY(v.Planete[BodySun].Hauteur < -0.5); // deep night

        // The start-up look.
        v.FieldOfView = 0.75f;
        v.LookTowards(units::Pi + 0.01, 0.2);

        // One bright star as Gaia part 1, zone 1; every zone centred on it; BSC5 empty.
        starAzimuth = units::Pi + 0.01 + 0.12;
        starAltitude = 0.3;
        double ra = 0, dec = 0;
        equatorialOf(starAzimuth, starAltitude, v.LatitudeObservateur, v.TempsSideralLocal, ra, dec);
        installOneGaiaStar(v, ra, dec);
        v.StarsNames = false;
        v.ConstellationsNames = false;
        v.GaiaPartie2 = false;
        v.Landscape = false;
        v.sceneStarted = true;
    }

    void cleanupTestCase()
    {
        target.context.makeCurrent(&target.surface);
        view->whiteTexture = view->starPictureTexture = nullptr;
        white.reset();
        view.reset();
        home.reset();
        SetMessageBoxFunction(nullptr);
    }

    void planetariumFrame_data()
    {
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<QColor>("sky");
        // Night sky without the gradient: base (10, 10, 10), night-sky light n = 255 x 0.01 added
        // (1.1 n to red): (12.805, 12.55, 12.55), cleared at 1.7 x that / 255 (the zenith bytes keep
        // blue raised to 20 for the brightness laws; the drawn background does not).
        QTest::newRow("plain night sky") << false << QColor(22, 21, 21);
        // Gradient sky with the Sun far below: the base colour far below 0, the night-sky light
        // alone (2.805, 2.55, 2.55) with red and green turned to the hue of the zenith keyframe
        // (8, 12, 28) at the same luminance 0.2126 r + 0.7152 g: r = 2.805 x 8 / 28 x k,
        // g = 2.55 x 12 / 28 x k, k = 2.4198 / 0.9520: (2.04, 2.78, 2.55), x 1.7: a black sky.
        QTest::newRow("gradient sky") << true << QColor(3, 5, 4);
    }
    void planetariumFrame()
    {
        QFETCH(bool, gradient);
        QFETCH(QColor, sky);
        TestView &v = *view;
        v.GradientSky = gradient;
        positions(true);
        target.Clear();
        v.firstFrameDrawn = false;
        v.RenderFrame();
        QVERIFY(v.firstFrameDrawn);
        QVERIFY(v.sceneReady);
        const QImage image = target.Image();
        image.convertToFormat(QImage::Format_RGB32)
            .save(QStringLiteral("/tmp/view-frame-%1.png").arg(gradient ? "gradient" : "plain"));

        // The star where the camera puts its horizontal place.
        const QVector3D direction = horizontalDirection(starAzimuth, starAltitude) * units::SkyRadiusF;
        const QVector3D ndc = v.mvpMatrix.map(direction);
        const QPointF at((1.0 + ndc.x()) / 2.0 * Size, (1.0 - ndc.y()) / 2.0 * Size);
        QVERIFY2(image.rect().contains(at.toPoint()),
                 qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.y())));
        QVERIFY2(brightestAround(image, at, 2) > 120,
                 qPrintable(QStringLiteral("star not lit at %1, %2").arg(at.x()).arg(at.y())));
        // West (azimuth above 180 degrees) is right when facing south; higher is up.
        QVERIFY(at.x() > Size / 2.0 && at.y() < Size / 2.0);

        // The empty sky, far from the star: the clear colour of the dark sky (one step of rounding).
        const QRgb c = image.pixel(QPoint(int(Size * 0.8), int(Size * 0.85)));
        QVERIFY2(std::abs(qRed(c) - sky.red()) <= 1 && std::abs(qGreen(c) - sky.green()) <= 1 &&
                     std::abs(qBlue(c) - sky.blue()) <= 1,
                 qPrintable(QStringLiteral("sky %1 %2 %3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c))));
        // The frame's colours as the passes read them.
        QCOMPARE(int(v.skyColor[0]), 0);
        QCOMPARE(int(v.skyColor[3]), 20);
        auto *f = target.context.functions();
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
    }

    // The bright stars twinkle (planetarium, landscape and gradient sky, field under 1 rad) after the
    // frame's seed: the same seed draws the same picture, which is what lets a still picture be
    // recognised; other seeds draw other twinkles.
    void twinkleFollowsTheFrameSeed()
    {
        TestView &v = *view;
        // A soft sprite, as the star pictures are: a change of the sprite's size changes its pixels.
        QImage sprite(64, 64, QImage::Format_RGBA8888);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double r = std::hypot(x - 31.5, y - 31.5) / 32.0;
                const int a = int(255.0 * std::max(0.0, 1.0 - r));
                sprite.setPixelColor(x, y, QColor(a, a, a, a));
            }
        QOpenGLTexture soft(sprite);
        v.starPictureTexture = &soft;
        v.GradientSky = true;
        v.Landscape = true;
        v.FieldOfView = 0.9f;
        positions(true);
        const auto frameWith = [&](quint64 seed) {
            v.twinkleSeed = seed;
            target.Clear();
            v.RenderFrame();
            return target.Image();
        };
        const QImage first = frameWith(12345);
        const bool same = frameWith(12345) == first;
        bool changed = false;
        for (quint64 seed = 1; seed <= 8 && !changed; ++seed)
            changed = frameWith(seed * 7919) != first;
        v.Landscape = false;
        v.GradientSky = false;
        v.starPictureTexture = white.get();
        v.FieldOfView = 0.75f;
        positions(true);
        QVERIFY2(same, "the same seed draws another picture");
        QVERIFY2(changed, "the twinkle does not follow the seed");
    }

    // A mode switch clears to transparent black and leaves the frame flags alone.
    void modeSwitchClearsOnly()
    {
        TestView &v = *view;
        target.Clear();
        v.changingMode = true;
        v.sceneReady = true;
        v.firstFrameDrawn = false;
        v.RenderFrame();
        v.changingMode = false;
        QVERIFY(!v.firstFrameDrawn);
        QVERIFY(v.sceneReady);
        QCOMPARE(litPixels(target.Image(), 0), 0);
    }

    // The graphics tick of a process: the first two ticks request no frame, the third does; every
    // tick counts images; a tick entered while one runs does nothing at all; a closing view neither.
    void graphicsTickStart()
    {
        TestView &v = *view;
        const quint64 images = v.images;
        const qint64 delay = v.modelLoadDelay;
        v.processGraphics();
        v.processGraphics();
        QCOMPARE(v.images, images + 2);
        QCOMPARE(v.modelLoadDelay, delay);
        v.processGraphics();
        QCOMPARE(v.images, images + 3);
        QCOMPARE(v.modelLoadDelay, delay + 1);
        QVERIFY(!v.graphicsBusy);
        v.graphicsBusy = true;
        v.processGraphics();
        QCOMPARE(v.images, images + 3);
        v.graphicsBusy = false;
        // A box on screen: frames only on multiples of 3 of images.
        MenusQML->boxShown = true;
        v.processGraphics(); // the flag change forces one
        QCOMPARE(v.modelLoadDelay, delay + 2);
        int frames = 0;
        for (int i = 0; i < 6; ++i) {
            const qint64 before = v.modelLoadDelay;
            const bool third = v.images % 3 == 0;
            v.processGraphics();
            QCOMPARE(v.modelLoadDelay - before, third ? 1 : 0);
            frames += int(v.modelLoadDelay - before);
        }
        QCOMPARE(frames, 2);
        MenusQML->boxShown = false;
        v.closing = true;
        v.processGraphics();
        QCOMPARE(v.images, images + 10);
        v.closing = false;
        QVERIFY(!v.graphicsBusy);
    }

    // Paint before the scene start-up has finished: counted, cleared black, no frame drawn.
    void paintHeldUntilSceneStarted()
    {
        TestView &v = *view;
        v.sceneStarted = false;
        v.firstFrameDrawn = false;
        const quint64 paints = v.paintCount;
        target.Clear();
        v.paint();
        QCOMPARE(v.paintCount, paints + 1);
        QVERIFY(!v.firstFrameDrawn);
        const QRgb c = target.Image().pixel(10, 10);
        QCOMPARE(qRed(c) + qGreen(c) + qBlue(c), 0);
        v.sceneStarted = true;
        target.framebuffer->bind();
        v.paint();
        QVERIFY(v.firstFrameDrawn);
        QCOMPARE(qBlue(target.Image().pixel(10, 10)), 21); // the plain night sky
    }

    // Lens flares at noon with the Sun 0.3 rad right of the window centre: the four quads light the
    // window places C + (C - S) / 6, C + (S - C) / 3, C + (S - C) / 4 and C + (C - S) / 4 (S the
    // Sun's window place, C the centre) and nothing else changes.
    void lensFlaresWherePlaced()
    {
        TestView &v = *view;
        QImage picture(8, 8, QImage::Format_RGBA8888);
        picture.fill(Qt::white);
        QOpenGLTexture lens(picture), lens2(picture);
        v.lensTexture = &lens;
        v.lens2Texture = &lens2;
        v.Heure = 12;
        positions(true);
        const DefPlanete sun = v.Planete[BodySun];
        QVERIFY(sun.Hauteur > 0.3);
        QVERIFY(v.SeparationSoleilLune > 0.1);
        v.LookTowards(sun.Azimut - 0.3, sun.Hauteur);
        const auto draw = [&](bool flares) {
            v.ShowLensFlares = flares;
            target.Clear();
            v.RenderFrame();
            return target.Image();
        };
        const QImage without = draw(false);
        const QImage with = draw(true);
        const QVector3D ndc = v.mvpMatrix.map(horizontalDirection(sun.Azimut, sun.Hauteur) * 2.0f);
        const QPointF S((1.0 + ndc.x()) / 2.0 * Size, (1.0 - ndc.y()) / 2.0 * Size),
            C(Size / 2.0, Size / 2.0);
        QVERIFY2(S.x() > C.x() + 20 && S.x() < Size && S.y() > 0 && S.y() < Size,
                 qPrintable(QStringLiteral("Sun at %1, %2 (azimuth %3, altitude %4)")
                                .arg(S.x())
                                .arg(S.y())
                                .arg(sun.Azimut)
                                .arg(sun.Hauteur)));
        with.convertToFormat(QImage::Format_RGB32).save(QStringLiteral("/tmp/view-frame-flares.png"));
        const QPointF places[4] = {C + (C - S) / 6.0, C + (S - C) / 3.0, C + (S - C) / 4.0,
                                   C + (C - S) / 4.0};
        const auto gain = [&](QPointF at) {
            int best = 0;
            for (int y = int(at.y()) - 1; y <= int(at.y()) + 1; ++y)
                for (int x = int(at.x()) - 1; x <= int(at.x()) + 1; ++x)
                    best = std::max(best, qRed(with.pixel(x, y)) - qRed(without.pixel(x, y)));
            return best;
        };
        for (const QPointF &at : places)
            QVERIFY2(gain(at) >= 20,
                     qPrintable(QStringLiteral("no flare at %1, %2").arg(at.x()).arg(at.y())));
        // Away from the flare line nothing changed.
        QCOMPARE(gain(QPointF(C.x(), 20)), 0);
        QCOMPARE(gain(QPointF(C.x(), Size - 20)), 0);
        v.lensTexture = v.lens2Texture = nullptr;
        v.Heure = 0;
        positions(true);
        v.LookTowards(units::Pi + 0.01, 0.2);
    }

    // The Moon and Jupiter above the horizon of the default observer light the window centre when
    // the start-up look is turned to the place the computation step gives them.
    void bodiesAboveTheHorizon_data()
    {
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::newRow("Jupiter, 2000 January 1, 0 h") << int(BodyJupiter) << 1 << 0;
        QTest::newRow("Moon, 2000 January 14, 20 h") << int(BodyMoon) << 14 << 20;
    }
    void bodiesAboveTheHorizon()
    {
        QFETCH(int, body);
        QFETCH(int, day);
        QFETCH(int, hour);
        TestView &v = *view;
        v.Jour = day;
        v.Heure = hour;
        // The Moon's globe as the mesh step makes it: the lod spheres and the body registry with a
        // white Moon picture.
        bodytests::TextureFolder folder(
            {{"moon", QColor(255, 255, 255)}, {"moonbump1k", QColor(128, 128, 128)}});
        CelestialBodyRegistry registry;
        if (body == BodyMoon) {
            for (size_t i = 0; i < 5; ++i)
                QVERIFY(v.MakeSphereSimple(v.lodSphereMeshes[i], 1.0f, render3D::LodSphereBands[i],
                                           render3D::LodSphereSegments[i]));
            BodyNeedFlags flags{};
            flags[NeedFlag::Moon] = true;
            registry.SyncBodies(2, false, true, true, flags, true, true, folder.path(), 0, &target.context,
                                &target.surface);
            QVERIFY(registry.moon);
            v.bodyRegistry = &registry;
            v.BumpMapping = 0.0f;
        }
        positions(true);
        const DefPlanete p = v.Planete[size_t(body)];
        QVERIFY2(p.Hauteur > 0.1, qPrintable(QString::number(p.Hauteur)));
        v.LookTowards(p.Azimut, p.Hauteur);
        target.Clear();
        v.RenderFrame();
        const QImage image = target.Image();
        image.convertToFormat(QImage::Format_RGB32)
            .save(QStringLiteral("/tmp/view-frame-body-%1.png").arg(body));
        const QVector3D ndc = v.mvpMatrix.map(horizontalDirection(p.Azimut, p.Hauteur) * units::SkyRadiusF);
        const QPointF at((1.0 + ndc.x()) / 2.0 * Size, (1.0 - ndc.y()) / 2.0 * Size);
        QVERIFY(v.Planete[BodySun].Hauteur < -0.2);
        v.bodyRegistry = nullptr;
        v.Jour = 1;
        v.Heure = 0;
        positions(true);
        v.LookTowards(units::Pi + 0.01, 0.2);
        QCOMPARE_NEAR(at.x(), Size / 2.0, 1.5);
        QCOMPARE_NEAR(at.y(), Size / 2.0, 1.5);
        QVERIFY2(brightestAround(image, at, 3) > 100,
                 qPrintable(QString::number(brightestAround(image, at, 3))));
        QVERIFY(brightestAround(image, QPointF(20, 20), 2) < 40);
    }

    // Status texts of the strip on a fifth frame: the short date text up to 499 pixels, the long one
    // from 500 with the zoom and both fields; the LST text only from 900 pixels.
    void statusTexts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("longText");
        QTest::addColumn<bool>("lst");
        QTest::newRow("499 pixels") << 499 << false << false;
        QTest::newRow("500 pixels") << 500 << true << false;
        QTest::newRow("899 pixels") << 899 << true << false;
        QTest::newRow("900 pixels") << 900 << true << true;
    }
    void statusTexts()
    {
        QFETCH(int, width);
        QFETCH(bool, longText);
        QFETCH(bool, lst);
        TestView &v = *view;
        QWindow window;
        window.resize(20, 20);
        window.show();
        QObject &bridge = *MenusQML->anchorInformationsSups;
        MenusQML->strip.window = &window;
        MenusQML->stripReady = true;
        v.LargeurVue = width;
        v.HauteurVue = 400;
        v.images = 25;
        v.FieldOfView = 0.75f;
        v.BuildStatusTexts();
        const QString date = bridge.property("Date").toString();
        // The same texts on the next fifth frame are not written again (the strip's text bindings are
        // not woken); a minute later the date text is written with the new time.
        QSignalSpy written(&bridge, SIGNAL(TextChanged()));
        v.images += 5;
        v.BuildStatusTexts();
        QCOMPARE(written.count(), 0);
        QCOMPARE(bridge.property("Date").toString(), date);
        v.Minute += 1.0;
        v.images += 5;
        v.BuildStatusTexts();
        QVERIFY(written.count() >= 1);
        QVERIFY(bridge.property("Date").toString().startsWith(v.FormaterHeure(0.25, false, false) +
                                                              QStringLiteral(" (local time)")));
        v.Minute -= 1.0;
        MenusQML->strip.window = nullptr;
        v.LargeurVue = v.HauteurVue = Size;
        const QString time = v.FormaterHeure(0.0, false, false);
        const QString lstText =
            lst ? QStringLiteral("LST: ") +
                      v.FormaterHeure(units::FoldTwoPi(v.TempsSideralLocal) * units::RadiansToDegrees, false,
                                      false)
                : QString();
        QString expected =
            QStringLiteral("%1 (local time)  1 January 2000    %2    Zoom: 1.0x").arg(time, lstText);
        // The field drawn: 0.75 rad high, and across the width the angle whose tangent is the aspect
        // times tan(0.375) on either side (the field's angles, not the height's times the aspect).
        if (longText)
            expected +=
                QStringLiteral(" (%1\u00B0x43.0\u00B0)")
                    .arg(2.0 * std::atan(double(width) / 400.0 * std::tan(0.375)) * 57.29578, 2, 'f', 1);
        QCOMPARE(date, expected);
        QCOMPARE(bridge.property("Verrouille").toString(), QString());
    }

    // The marker of the locked object (Jupiter) is drawn around the window place of the body, and
    // nowhere far from it.
    void lockMarkerOnTheLockedBody()
    {
        TestView &v = *view;
        QImage picture(8, 8, QImage::Format_RGBA8888);
        picture.fill(Qt::red); // over the body's white glow
        QOpenGLTexture marker(picture);
        v.pointerIconTexture = &marker;
        positions(true);
        const DefPlanete p = v.Planete[BodyJupiter];
        v.LookTowards(p.Azimut + 0.1, p.Hauteur + 0.05);
        v.locked.index = BodyJupiter;
        v.locked.kind = TYPE_BODY;
        const auto draw = [&](bool shown) {
            v.lockMarkerShown = shown;
            target.Clear();
            v.RenderFrame();
            return target.Image();
        };
        const QImage without = draw(false);
        const QImage with = draw(true);
        v.pointerIconTexture = nullptr;
        v.lockMarkerShown = false;
        v.locked.index = BodyEarth;
        with.convertToFormat(QImage::Format_RGB32).save(QStringLiteral("/tmp/view-frame-marker.png"));
        const QVector3D ndc = v.mvpMatrix.map(horizontalDirection(p.Azimut, p.Hauteur) * units::SkyRadiusF);
        v.LookTowards(units::Pi + 0.01, 0.2);
        QCOMPARE_NEAR(ndc.x(), 0.0, 1.0); // in the window
        const QPointF at((1.0 + ndc.x()) / 2.0 * Size, (1.0 - ndc.y()) / 2.0 * Size);
        QRect changed;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        QVERIFY(!changed.isEmpty());
        QVERIFY2(changed.contains(at.toPoint()) || QRectF(changed).adjusted(-3, -3, 3, 3).contains(at),
                 qPrintable(QStringLiteral("marker %1,%2 %3x%4, body at %5, %6")
                                .arg(changed.x())
                                .arg(changed.y())
                                .arg(changed.width())
                                .arg(changed.height())
                                .arg(at.x())
                                .arg(at.y())));
        QVERIFY(changed.width() >= 4 && changed.height() >= 4);
        QVERIFY(changed.width() < Size / 4 && changed.height() < Size / 4);
    }

    // The frame-rate text at the top right (x = width - 80) in grey, and with "OVDBG_THR_HUD" unset
    // the four debug lines from x = 20 under it; nothing of either while the rate is not measured.
    void frameRateText()
    {
        TestView &v = *view;
        QVERIFY(qgetenv("OVDBG_THR_HUD").isNull());
        const auto draw = [&](bool show, float fps) {
            v.ShowFPS = show;
            v.measuredFps = fps;
            target.Clear();
            v.RenderFrame();
            return target.Image();
        };
        const QImage plain = draw(false, 50.0f);
        const QImage unmeasured = draw(true, 0.0f);
        const QImage shown = draw(true, 50.0f);
        shown.convertToFormat(QImage::Format_RGB32).save(QStringLiteral("/tmp/view-frame-fps.png"));
        v.ShowFPS = false;
        const auto changed = [&](const QImage &a, const QRect &r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += a.pixel(x, y) != plain.pixel(x, y);
            return n;
        };
        const QRect rate(Size - 80, 0, 80, 40), overlay(15, 40, 120, 80);
        QCOMPARE(changed(unmeasured, QRect(0, 0, Size, Size)), 0);
        QVERIFY(changed(shown, rate) > 10);
        QVERIFY(changed(shown, overlay) > 10);
        QCOMPARE(changed(shown, QRect(0, Size - 60, Size, 60)), 0);
    }

    // Labels under the pointer by the kind of the pick: a body's name, a part-1 star by its proper
    // name (HD 48915, Sirius), a star without numbers gets none, an index outside its list none.
    void pointerLabels()
    {
        TestView &v = *view;
        frame::PointerPick pick;
        pick.indexes.fill(-1);
        pick.kind = TYPE_BODY;
        pick.index = BodyJupiter;
        QCOMPARE(v.PointerLabelFor(pick), QStringLiteral("Jupiter"));
        pick.index = 41;
        QCOMPARE(v.PointerLabelFor(pick), QString());
        // A planetarium star pick is an index of the part-1 star list (as the selection's).
        DefStarsLevel1 sirius;
        sirius.hd = 48915;
        sirius.hr = 2491;
        DefStarsLevel1 anonymous;
        const auto fixtureStars = v.GaiaStarsLevel1;
        v.GaiaStarsLevel1 = {sirius, anonymous};
        pick = frame::PointerPick{};
        pick.indexes.fill(-1);
        pick.kind = TYPE_STAR;
        pick.index = 0;
        QCOMPARE(v.PointerLabelFor(pick), QStringLiteral("Sirius"));
        pick.index = 1;
        QCOMPARE(v.PointerLabelFor(pick), QString());
        pick.index = 2;
        QCOMPARE(v.PointerLabelFor(pick), QString());
        v.GaiaStarsLevel1 = fixtureStars;
        pick.kind = TYPE_SETI_MARKER;
        QCOMPARE(v.PointerLabelFor(pick), QStringLiteral("Boinc"));
    }

    // Navigation 3D from the Earth: the frame runs through the space-view pass; the sky is dark.
    void navigationFrame()
    {
        TestView &v = *view;
        positions(false);
        v.PositionObservateur[0] = v.Planete[BodyEarth].X + 0.05;
        v.PositionObservateur[1] = v.Planete[BodyEarth].Y;
        v.PositionObservateur[2] = v.Planete[BodyEarth].Z;
        target.Clear();
        v.RenderFrame();
        QVERIFY(v.sceneReady);
        const QImage image = target.Image();
        image.convertToFormat(QImage::Format_RGB32).save(QStringLiteral("/tmp/view-frame-navigation.png"));
        std::vector<int> blues;
        for (int y = 0; y < Size; y += 8)
            for (int x = 0; x < Size; x += 8)
                blues.push_back(qBlue(image.pixel(x, y)));
        std::nth_element(blues.begin(), blues.begin() + long(blues.size() / 2), blues.end());
        QVERIFY2(blues[blues.size() / 2] < 60, qPrintable(QString::number(blues[blues.size() / 2])));
        v.Planetarium = true;
    }
};

QTEST_MAIN(ViewFrameTest)
#include "gltest_view_frame.moc"
