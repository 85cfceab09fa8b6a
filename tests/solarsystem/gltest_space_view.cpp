// The navigation-3D pass drawn for real into a small framebuffer with tiny
// synthetic textures: the Earth lit on its Sun side, the Moon in front of the
// Earth drawn after it (farthest first), Saturn's rings around the globe, the
// atmosphere shell on the globe's limb, no GL error and the switches left off.
#include "BodyTestFixtures.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/CelestialBodyRegistry.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace testsupport;
using namespace bodytests;

namespace
{

struct SpaceScene {
    RenderFixture fixture;
    std::unique_ptr<TextureFolder> folder;
    CelestialBodyRegistry registry;
    bool ready = false;

    explicit SpaceScene(int size)
    {
        if (!fixture.make(size, size))
            return;
        folder =
            std::make_unique<TextureFolder>(std::map<QString, QColor>{{"earth", QColor(40, 90, 240)},
                                                                      {"earthnight", QColor(0, 0, 0)},
                                                                      {"earthspecular", QColor(0, 0, 0)},
                                                                      {"earthnormal", QColor(128, 128, 255)},
                                                                      {"moon", QColor(240, 30, 30)},
                                                                      {"moonbump1k", QColor(128, 128, 128)},
                                                                      {"saturn", QColor(200, 200, 200)},
                                                                      {"saturn-rings", QColor(255, 255, 255)},
                                                                      {"jupiter", QColor(200, 200, 200)}});
        EngineUnderTest &e = *fixture.engine;
        ready = makeSphereMeshes(e);
        e.Atmospheres = false;
        e.TexturesHR = false;
        e.homeGalaxy = true;
        e.galaxyCatalogueDrawn = false;
        e.frameState.skyColor[3] = 20;
        for (DefPlanete &body : e.Planete)
            body = DefPlanete{};
        e.PolesPlanetes.fill(QVector3D());
        e.bodyRegistry = &registry;
    }
    ~SpaceScene()
    {
        if (fixture.engine) {
            fixture.engine->bodyRegistry = nullptr;
            freeSphereMeshes(*fixture.engine);
        }
    }
    void need(std::initializer_list<int> flags)
    {
        BodyNeedFlags f{};
        for (int i : flags)
            f[size_t(i)] = true;
        fixture.engine->bodyNeedFlags = f;
        registry.SyncBodies(2, false, true, true, f, false, true, folder->path(), 0, &fixture.target.context,
                            &fixture.target.surface);
        QVERIFY(bodytests::sendAllMaps(registry));
        fixture.target.framebuffer->bind();
    }
    void place(int n, QVector3D at, double diameter)
    {
        DefPlanete &b = fixture.engine->Planete[size_t(n)];
        b.X = at.x();
        b.Y = at.y();
        b.Z = at.z();
        b.Diametre = diameter;
        b.DistanceSoleil = at.length();
        b.Magnitude = 0;
    }
    // Camera at the heliocentric point, looking at the heliocentric target (scene axes: x negated).
    void camera(QVector3D at, QVector3D target, QVector3D up, float fov)
    {
        EngineUnderTest &e = *fixture.engine;
        e.PositionObservateur[0] = at.x();
        e.PositionObservateur[1] = at.y();
        e.PositionObservateur[2] = at.z();
        for (DefPlanete &b : e.Planete)
            b.DistanceObservateur = (QVector3D(float(b.X), float(b.Y), float(b.Z)) - at).length();
        fixture.look(scene(target), up, fov);
    }
    // Scene point of a heliocentric point seen from the camera.
    QVector3D scene(QVector3D helio) const
    {
        const double *c = fixture.engine->PositionObservateur;
        return QVector3D(float(-(helio.x() - c[0])), float(helio.y() - c[1]), float(helio.z() - c[2]));
    }
    QImage draw()
    {
        fixture.clear();
        // The celestial-sphere pass before it leaves face culling on.
        fixture.target.context.functions()->glEnable(GL_CULL_FACE);
        fixture.engine->DrawNavigation3DView(fixture.engine->ComposeFrameState());
        return fixture.image();
    }
    GLenum error() { return fixture.target.context.functions()->glGetError(); }
    bool enabled(GLenum flag) { return fixture.target.context.functions()->glIsEnabled(flag) == GL_TRUE; }
};

// Screenshot of the colour channels alone: the ring and shell blending keeps the cleared alpha 0,
// which would hide them in a picture viewer.
void saveOpaque(const QImage &image, const QString &path)
{
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            out.setPixel(x, y, qRgb(qRed(c), qGreen(c), qBlue(c)));
        }
    out.save(path);
}

int blueOf(const QImage &image, QPointF at)
{
    return qBlue(image.pixel(int(at.x()), int(at.y())));
}

const QVector3D EarthAt(0, 149.6f, 0);
constexpr double EarthDiameter = 12756.0;

} // namespace

class SpaceViewGLTest : public QObject
{
    Q_OBJECT
  private slots:
    // The Earth seen from the side: the Sun's side of the globe is bright, the far side
    // dark; no GL error; depth test and blending left off.
    void earthDaySideTowardsTheSun()
    {
        SpaceScene s(128);
        if (!s.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        s.place(BodyEarth, EarthAt, EarthDiameter);
        s.need({NeedFlag::Earth});
        // Seen from the side: the terminator runs down the middle of the disc.
        const QVector3D cameraAt = EarthAt + QVector3D(0.05f, 0.0f, 0.0f);
        s.camera(cameraAt, EarthAt, QVector3D(0, 0, 1), 0.5f);
        const QImage image = s.draw();
        saveOpaque(image, "/tmp/spaceview-earth.png");
        QCOMPARE(s.error(), GLenum(GL_NO_ERROR));
        QVERIFY(!s.enabled(GL_DEPTH_TEST));
        QVERIFY(!s.enabled(GL_BLEND));

        // e: across the view, towards the Sun (scene -y).
        const QVector3D centre = s.scene(EarthAt);
        const QVector3D view = centre.normalized();
        QVector3D e = QVector3D::crossProduct(view, QVector3D(0, 0, 1)).normalized();
        if (e.y() > 0)
            e = -e;
        const float R = float(EarthDiameter / 2e6);
        const QPointF day = s.fixture.project(centre + 0.6f * R * e);
        const QPointF night = s.fixture.project(centre - 0.6f * R * e);
        const int dayBlue = blueOf(image, day), nightBlue = blueOf(image, night);
        QVERIFY2(dayBlue > 80, qPrintable(QString("day side blue %1").arg(dayBlue)));
        QVERIFY2(nightBlue < dayBlue / 3,
                 qPrintable(QString("night %1, day %2").arg(nightBlue).arg(dayBlue)));
        // Nothing drawn well outside the globe.
        QCOMPARE(brightestAround(image, s.fixture.project(centre + 2.0f * R * e), 1), 0);
    }

    // The Moon between the camera and the Earth: both are drawn without depth test, so the nearer Moon
    // covers the Earth only when the list is drawn farthest first.
    void farthestFirst()
    {
        SpaceScene s(128);
        if (!s.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        const QVector3D cameraAt = EarthAt + QVector3D(0.035f, -0.035f, 0.0f);
        const QVector3D moonAt = EarthAt + 0.6f * (cameraAt - EarthAt);
        s.place(BodyEarth, EarthAt, EarthDiameter);
        s.place(BodyMoon, moonAt, 3474.0);
        s.need({NeedFlag::Earth, NeedFlag::Moon});
        s.camera(cameraAt, EarthAt, QVector3D(0, 0, 1), 0.5f);
        const QImage image = s.draw();
        saveOpaque(image, "/tmp/spaceview-order.png");
        QCOMPARE(s.error(), GLenum(GL_NO_ERROR));
        const QRgb middle = image.pixel(64, 64);
        QVERIFY2(
            qRed(middle) > 2 * qBlue(middle) && qRed(middle) > 60,
            qPrintable(QString("centre %1,%2,%3").arg(qRed(middle)).arg(qGreen(middle)).arg(qBlue(middle))));
        // The Earth still shows around the Moon.
        const QVector3D centre = s.scene(EarthAt);
        QVector3D e = QVector3D::crossProduct(centre.normalized(), QVector3D(0, 0, 1)).normalized();
        if (e.y() > 0)
            e = -e;
        const QPointF earthOnly = s.fixture.project(centre + 0.85f * float(EarthDiameter / 2e6) * e);
        QVERIFY(blueOf(image, earthOnly) > qRed(image.pixel(int(earthOnly.x()), int(earthOnly.y()))));
    }

    // Saturn from above its ring plane: the ring annulus is drawn around the globe, nothing beyond it;
    // the ring record follows the planet.
    void saturnRings()
    {
        SpaceScene s(128);
        if (!s.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        const QVector3D saturnAt(0, 1430.0f, 0);
        const double diameter = 120536.0;
        s.fixture.engine->JourJulien = 2451545.0;
        s.place(BodySaturn, saturnAt, diameter);
        s.need({NeedFlag::Saturn});
        const QVector3D cameraAt = saturnAt + QVector3D(0.45f, -0.45f, 0.4f);
        s.camera(cameraAt, saturnAt, QVector3D(0, 0, 1), 0.6f);
        const QImage image = s.draw();
        saveOpaque(image, "/tmp/spaceview-saturn.png");
        QCOMPARE(s.error(), GLenum(GL_NO_ERROR));
        QVERIFY(!s.enabled(GL_DEPTH_TEST));
        QVERIFY(!s.enabled(GL_BLEND));

        const QVector3D centre = s.scene(saturnAt);
        const float R = float(diameter / 2e6);
        const QVector3D across = QVector3D(1, -1, 0).normalized(); // in the ring plane, across the view
        for (float sign : {1.0f, -1.0f}) {
            const QPointF ring = s.fixture.project(centre + sign * 1.8f * R * across);
            QVERIFY2(brightestAround(image, ring, 1) > 25,
                     qPrintable(QString("ring at %1,%2").arg(ring.x()).arg(ring.y())));
            QCOMPARE(brightestAround(image, s.fixture.project(centre + sign * 2.8f * R * across), 1), 0);
        }
        QVERIFY(brightestAround(image, s.fixture.project(centre), 1) > 25);
        // The ring mesh's tangent attribute reads the last 16 bytes of the 72-byte vertex.
        EngineUnderTest &e = *s.fixture.engine;
        QOpenGLFunctions *gl = s.fixture.target.context.functions();
        e.ringsMesh.vertexArray->bind();
        void *tangent = nullptr;
        gl->glGetVertexAttribPointerv(5, GL_VERTEX_ATTRIB_ARRAY_POINTER, &tangent);
        GLint stride = 0;
        gl->glGetVertexAttribiv(5, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        e.ringsMesh.vertexArray->release();
        QCOMPARE(qintptr(tangent), qintptr(56));
        QCOMPARE(stride, 72);
        // The pass ends with the basic program bound.
        GLint program = 0;
        gl->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        QCOMPARE(GLuint(program), e.programBasic.programId());
        const auto &ring = s.fixture.engine->ringGeometry;
        QCOMPARE_NEAR(ring.radii.y(), 2.27 * R, 1e-6);
        QCOMPARE_NEAR(ring.radii.x(), 0.548 * 2.27 * R, 1e-6);
        // The ring plane is Saturn's equator: its normal on the pole of right ascension 40.589,
        // declination 83.537 at J2000.0 (IAU WGCCRE, Archinal et al. 2011).
        const QVector3D pole =
            sceneDirectionOfJ2000(40.589 * units::DegreesToRadians, 83.537 * units::DegreesToRadians);
        QCOMPARE_NEAR(std::abs(QVector3D::dotProduct(ring.plane.toVector3D(), pole)), 1.0, 1e-5);
        QCOMPARE_NEAR((ring.centre - centre).length(), 0.0, 1e-5);
        // An hour later the globe has turned 34 degrees about its pole (810.79 degrees a day); the ring
        // has not.
        auto globeMeridian = [&e] {
            SpaceViewPlacement place;
            e.PlaceSpaceViewEntry(VisibleObject{BodySaturn, TYPE_BODY, 0.0}, place);
            return place.orientation.mapVector(QVector3D(0, 1, 0));
        };
        const QVector3D ringAxis = ring.matrix.mapVector(QVector3D(1, 0, 0)).normalized();
        const QVector3D meridian = globeMeridian();
        e.JourJulien += 1.0 / 24.0;
        s.draw();
        const float turned =
            std::acos(std::clamp(QVector3D::dotProduct(meridian, globeMeridian()), -1.0f, 1.0f));
        QCOMPARE_NEAR(turned * 57.29578f, 33.8f, 0.2f);
        const QVector3D ringAxisLater =
            s.fixture.engine->ringGeometry.matrix.mapVector(QVector3D(1, 0, 0)).normalized();
        QCOMPARE_NEAR((ringAxisLater - ringAxis).length(), 0.0, 1e-4);
    }

    // The Sun drawn in 3D: with the star sprites it wears the G sprite and its entry becomes a kind-8
    // entry so that the star model is drawn over it; without them it keeps kind 5.
    void sunSprites_data()
    {
        QTest::addColumn<bool>("sprites");
        QTest::addColumn<TYPE>("kind");
        QTest::newRow("sprites") << true << TYPE_SHAPED_MOON;
        QTest::newRow("no sprites") << false << TYPE_BODY;
    }
    void sunSprites()
    {
        QFETCH(bool, sprites);
        QFETCH(TYPE, kind);
        SpaceScene s(64);
        if (!s.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        if (!sprites)
            s.folder->remove(QStringLiteral("ostar.jpg"));
        s.place(BodySun, QVector3D(0, 0, 0), 1392000.0);
        s.need({NeedFlag::Sun});
        s.camera(QVector3D(0, -10.0f, 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1), 0.5f);
        EngineUnderTest &e = *s.fixture.engine;
        SpaceViewPlacement place;
        VisibleObject entry{BodySun, TYPE_BODY, 10.0};
        e.PlaceSpaceViewEntry(entry, place);
        s.fixture.clear();
        e.DrawSpaceViewBody(e.ComposeFrameState(), entry, place);
        QCOMPARE(entry.kind, kind);
        QCOMPARE(s.error(), GLenum(GL_NO_ERROR));
        QVERIFY(s.enabled(GL_DEPTH_TEST));
        QVERIFY(brightestAround(s.fixture.image(), QPointF(32, 32), 1) > 40);
        s.fixture.target.context.functions()->glDisable(GL_DEPTH_TEST);
    }

    // The atmosphere shell lies on the globe's limb on the Sun's side: the pixels just outside the limb
    // gain light from it, pixels farther out stay dark.
    void shellHugsTheLimb()
    {
        SpaceScene s(256);
        if (!s.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        const QVector3D jupiterAt(0, 778.0f, 0);
        const double diameter = 142984.0;
        s.place(BodyJupiter, jupiterAt, diameter);
        s.need({NeedFlag::Jupiter});
        const QVector3D cameraAt = jupiterAt + QVector3D(0.403f, -0.403f, 0.0f);
        s.camera(cameraAt, jupiterAt, QVector3D(0, 0, 1), 0.3f);
        const QImage without = s.draw();
        s.fixture.engine->Atmospheres = true;
        const QImage with = s.draw();
        saveOpaque(with, "/tmp/spaceview-shell.png");
        QCOMPARE(s.error(), GLenum(GL_NO_ERROR));

        const QVector3D centre = s.scene(jupiterAt);
        const float D = centre.length();
        const float R = float(diameter / 2e6);
        QVector3D e = QVector3D::crossProduct(centre.normalized(), QVector3D(0, 0, 1)).normalized();
        if (e.y() > 0)
            e = -e;
        // The shell spans 1.049 to 1.066 equatorial radii; its apparent radius seen from D.
        auto atRadius = [&](float f) {
            const float r = D * std::tan(std::asin(f * R / D));
            return s.fixture.project(centre + r * e);
        };
        int gained = 0;
        for (float f : {1.052f, 1.058f, 1.063f}) {
            const QPointF p = atRadius(f);
            if (brightestAround(with, p, 1) > brightestAround(without, p, 1) + 15)
                ++gained;
        }
        QVERIFY2(gained >= 2, qPrintable(QString("%1 limb samples lit by the shell").arg(gained)));
        QCOMPARE(brightestAround(with, atRadius(1.3f), 2), 0);
        // Across the globe, on the night side's limb, no shell.
        const float r = D * std::tan(std::asin(1.058f * R / D));
        QCOMPARE(brightestAround(with, s.fixture.project(centre - r * e), 1), 0);
    }
};

QTEST_MAIN(SpaceViewGLTest)
#include "gltest_space_view.moc"
