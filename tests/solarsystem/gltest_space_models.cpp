// Imported models of the space view drawn for real: an asteroid with a shape
// record gets its model entry on the first frame and is drawn at its place, lit
// from the Sun's side, once the model is loaded; at most eight models cast a
// shadow in one frame; the star model shows at a large star and fades out at a
// small one. Every frame leaves the basic state behind and no GL error.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/DefModelGpu.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/BodyNeedFlags.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLVertexArrayObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace
{

constexpr int kSize = 128;
constexpr double AU = units::MillionKmPerAU;

// A unit sphere as an OBJ text: rings x segments quads split in triangles wound outwards, with
// vertex normals.
QByteArray sphereObj(int rings, int segments)
{
    QByteArray text;
    std::vector<QVector3D> points;
    for (int i = 0; i <= rings; ++i) {
        const double theta = units::Pi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            const double phi = units::TwoPi * j / segments;
            const QVector3D p(float(std::sin(theta) * std::cos(phi)), float(std::sin(theta) * std::sin(phi)),
                              float(std::cos(theta)));
            points.push_back(p);
            text += QStringLiteral("v %1 %2 %3\nvn %1 %2 %3\n").arg(p.x()).arg(p.y()).arg(p.z()).toLatin1();
        }
    }
    auto at = [&](int i, int j) { return i * (segments + 1) + j; };
    auto face = [&](int a, int b, int c) {
        const QVector3D n = QVector3D::crossProduct(points[size_t(b)] - points[size_t(a)],
                                                    points[size_t(c)] - points[size_t(a)]);
        if (n.lengthSquared() < 1e-12f)
            return; // the degenerate triangles at the poles
        if (QVector3D::dotProduct(n, points[size_t(a)] + points[size_t(b)] + points[size_t(c)]) < 0)
            std::swap(b, c);
        text += QStringLiteral("f %1//%1 %2//%2 %3//%3\n").arg(a + 1).arg(b + 1).arg(c + 1).toLatin1();
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            face(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            face(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    return text;
}

struct ModelScene {
    RenderFixture fixture;
    QTemporaryDir data;
    bool ready = false;

    ModelScene()
    {
        if (!fixture.make(kSize, kSize))
            return;
        EngineUnderTest &e = *fixture.engine;
        e.RepertoireDonnees = data.path();
        QDir(data.path()).mkpath(QStringLiteral("objects"));
        for (const QString &name : {QStringLiteral("(433) eros"), QStringLiteral("sphere")}) {
            QFile file(data.filePath(QStringLiteral("objects/%1.obj").arg(name)));
            if (!file.open(QIODevice::WriteOnly))
                return;
            file.write(sphereObj(12, 24));
        }
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
        e.bodyNeedFlags[NeedFlag::ShapeModels] = true;
        e.Planete[BodySun].Diametre = 1392700.0;
        e.Planete[BodyEarth].Y = 150.0;
        e.Planete[BodyEarth].Diametre = 12742.0;
        ready = true;
    }

    // The frame's model selection: loads the models asked for and marks them loaded.
    void selectModels()
    {
        EngineUnderTest &e = *fixture.engine;
        for (size_t k = 0; k < e.ObjetsSupDef.size(); ++k) {
            DefObjetSup &object = e.ObjetsSupDef[k];
            if (!object.meshWanted)
                continue;
            if (e.LoadObjectModel(data.filePath(QStringLiteral("objects/") + object.mesh), int(k))) {
                object.meshWanted = false;
                object.meshReady = true;
            }
        }
    }

    void setCamera(double x, double y, double z)
    {
        double *c = fixture.engine->PositionObservateur;
        c[0] = x;
        c[1] = y;
        c[2] = z;
    }

    // Start of a space-view frame as the pass makes it.
    void beginFrame()
    {
        fixture.clear();
        EngineUnderTest &e = *fixture.engine;
        e.ResetShadowFrame();
        e.BuildModelNameIndexes();
        auto *f = fixture.target.context.functions();
        f->glEnable(GL_CULL_FACE);
        f->glDisable(GL_BLEND);
        e.BindBasicProgram();
    }

    // Placement and model step of one entry.
    void drawEntry(const VisibleObject &entry)
    {
        SpaceViewPlacement place;
        fixture.engine->PlaceSpaceViewEntry(entry, place);
        fixture.target.context.functions()->glEnable(GL_DEPTH_TEST);
        fixture.engine->DrawSpaceViewModel(fixture.engine->ComposeFrameState(), entry, place);
    }

    // An additional object at scene position p (camera relative, x negated) carrying the sphere.
    void addSphereObject(const QVector3D &p, double diameter)
    {
        EngineUnderTest &e = *fixture.engine;
        DefObjetSup object;
        object.name = QStringLiteral("probe %1").arg(e.ObjetsSupDef.size());
        object.mesh = QStringLiteral("sphere.obj");
        object.scale = 1.0;
        object.luminosity_mesh = 1.0f;
        object.diameter = diameter;
        object.axis = {0.0f, 0.0f, 1.0f};
        const double *c = e.PositionObservateur;
        object.x = c[0] - double(p.x());
        object.y = c[1] + double(p.y());
        object.z = c[2] + double(p.z());
        object.sunDistance = std::sqrt(object.x * object.x + object.y * object.y + object.z * object.z);
        object.meshWanted = true;
        e.ObjetsSupDef.push_back(object);
    }
};

// The colour channels of image as an opaque picture (the model pass keeps the destination alpha).
QImage opaque(const QImage &image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            out.setPixel(x, y, qRgb(qRed(c), qGreen(c), qBlue(c)));
        }
    return out;
}

// Mean of the largest channel over the pixels of column range [x0, x1) on rows [y0, y1).
double meanBrightness(const QImage &image, int x0, int x1, int y0, int y1)
{
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QRgb c = image.pixel(x, y);
            sum += std::max({qRed(c), qGreen(c), qBlue(c)});
            ++count;
        }
    return count ? sum / count : 0.0;
}

} // namespace

class SpaceModelsGlTest : public QObject
{
    Q_OBJECT
  private slots:
    // The camera 100 million km from the Sun with the asteroid 2000 km ahead; the Sun is on the
    // screen's left (scene +x) or right.
    void asteroidModelMadeThenDrawnLitFromTheSun_data()
    {
        QTest::addColumn<double>("cameraX");
        QTest::addColumn<bool>("sunOnTheLeft");
        QTest::newRow("Sun on the left") << 100.0 << true;
        QTest::newRow("Sun on the right") << -100.0 << false;
    }
    void asteroidModelMadeThenDrawnLitFromTheSun()
    {
        QFETCH(double, cameraX);
        QFETCH(bool, sunOnTheLeft);
        ModelScene scene;
        if (!scene.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        EngineUnderTest &e = *scene.fixture.engine;
        auto *f = scene.fixture.target.context.functions();
        scene.setCamera(cameraX, 0.0, 0.0);
        e.Asteroides.resize(1);
        DefAsteroids &eros = e.Asteroides[0];
        eros.name = QStringLiteral("(433) Eros");
        eros.x = cameraX;
        eros.z = 0.002;
        eros.diameter = 400.0f; // 0.2 rad across from 2000 km
        eros.sunDistance = std::abs(cameraX) / AU;
        DefShape3D shape;
        shape.name = QStringLiteral("(433) eros"); // the file is "objects/(433) eros.obj"
        shape.scale = 1.0f;
        shape.albedo = 1.0f;
        e.AsteroidShapes = {shape};
        const VisibleObject entry{0, TYPE_ASTEROID, 0.002};

        // First frame: the model entry is made and asked for; nothing is drawn yet.
        scene.beginFrame();
        scene.drawEntry(entry);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        QCOMPARE(litPixels(scene.fixture.image(), 0), 0);
        QCOMPARE(e.ObjetsSupDef.size(), size_t(1));
        QCOMPARE(e.ObjetsSupDef[0].name, QStringLiteral("Asteroid(433) Eros"));
        QVERIFY(e.ObjetsSupDef[0].meshWanted);
        scene.selectModels();
        QVERIFY(e.ObjetsSupDef[0].meshReady);

        // Next frame: drawn where the asteroid stands.
        scene.beginFrame();
        GLint framebufferBefore = 0;
        f->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferBefore);
        scene.drawEntry(entry);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        const QImage image = scene.fixture.image();
        if (sunOnTheLeft)
            opaque(image).scaled(4 * kSize, 4 * kSize).save(QStringLiteral("/tmp/models.png"));

        // The disc is about 30 pixels across around the window centre; the Sun's side is lit, the
        // other side dark, and so is everything around the disc.
        const QPointF centre = scene.fixture.project(QVector3D(0, 0, 0.002f));
        QCOMPARE_NEAR(centre.x(), 64.0, 0.5);
        const double left = meanBrightness(image, 52, 60, 60, 68);
        const double right = meanBrightness(image, 68, 76, 60, 68);
        const double lit = sunOnTheLeft ? left : right;
        const double unlit = sunOnTheLeft ? right : left;
        QVERIFY2(lit > 40.0, qPrintable(QStringLiteral("lit side %1").arg(lit)));
        QVERIFY2(unlit < 12.0, qPrintable(QStringLiteral("night side %1").arg(unlit)));
        const int litCount = litPixels(image, 10);
        QVERIFY2(litCount > 150 && litCount < 500, qPrintable(QString::number(litCount)));
        for (const QPointF corner : {QPointF(8, 8), QPointF(120, 8), QPointF(8, 120), QPointF(120, 120)})
            QCOMPARE(brightestAround(image, corner, 6), 0);
        QCOMPARE(brightestAround(image, QPointF(64, 40), 2), 0);                     // above the disc
        QCOMPARE(brightestAround(image, QPointF(sunOnTheLeft ? 40 : 88, 64), 2), 0); // beside it

        // The state left behind: the basic program with the unit quad, no depth test, culling on,
        // blending (alpha over), the same framebuffer and viewport, texture unit 0, and one shadow.
        GLint program = 0, vertexArray = 0, framebuffer = 0, unit = 0, viewport[4] = {};
        GLint srcRgb = 0, dstRgb = 0, srcAlpha = 0, dstAlpha = 0;
        f->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        f->glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        f->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        f->glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        f->glGetIntegerv(GL_VIEWPORT, viewport);
        f->glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        f->glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        f->glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        f->glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        QCOMPARE(GLuint(program), e.programBasic.programId());
        QCOMPARE(GLuint(vertexArray), e.unitQuadMesh.vertexArray->objectId());
        QCOMPARE(framebuffer, framebufferBefore);
        QCOMPARE(unit, GLint(GL_TEXTURE0));
        QCOMPARE(viewport[2], kSize);
        QCOMPARE(viewport[3], kSize);
        QVERIFY(!f->glIsEnabled(GL_DEPTH_TEST));
        QVERIFY(f->glIsEnabled(GL_CULL_FACE));
        QCOMPARE(srcRgb, GLint(GL_SRC_ALPHA));
        QCOMPARE(dstRgb, GLint(GL_ONE_MINUS_SRC_ALPHA));
        QCOMPARE(srcAlpha, GLint(GL_ZERO));
        QCOMPARE(dstAlpha, GLint(GL_ONE));
        QCOMPARE(e.modelShadowPassCount, 1);
        QCOMPARE(e.shadowCasterIndex, 0);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Nine models in view: the first eight cast their shadow, the ninth none; no shadow at all with
    // the shadows or the wire display off, or for models under 5 pixels.
    void atMostEightShadowsPerFrame_data()
    {
        QTest::addColumn<bool>("castShadows");
        QTest::addColumn<bool>("wire");
        QTest::addColumn<double>("diameter");
        QTest::addColumn<int>("expected");
        QTest::newRow("nine casters") << true << false << 400.0 << 8;
        QTest::newRow("shadows off") << false << false << 400.0 << 0;
        QTest::newRow("wire display") << true << true << 400.0 << 0;
        QTest::newRow("under 5 pixels") << true << false << 100.0 << 0;
    }
    void atMostEightShadowsPerFrame()
    {
        QFETCH(bool, castShadows);
        QFETCH(bool, wire);
        QFETCH(double, diameter);
        QFETCH(int, expected);
        ModelScene scene;
        if (!scene.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        EngineUnderTest &e = *scene.fixture.engine;
        auto *f = scene.fixture.target.context.functions();
        scene.setCamera(100.0, 0.0, 0.0);
        for (int k = 0; k < 9; ++k)
            scene.addSphereObject(QVector3D(0.0004f * float(k - 4), 0.0f, 0.004f), diameter);
        scene.selectModels();
        e.CastShadows = castShadows;
        e.Wire = wire;

        scene.beginFrame();
        for (int k = 0; k < 9; ++k) {
            scene.drawEntry(VisibleObject{k, TYPE_ADDITIONAL_OBJECT, 0.004});
            const bool casts = k < expected;
            QCOMPARE(e.modelShadowPassCount, std::min(k + 1, expected));
            QCOMPARE(e.shadowCasterIndex, casts ? k : -1);
        }
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        if (diameter > 300.0)
            QVERIFY(litPixels(scene.fixture.image(), 10) > 0);

        // A new frame starts the count again.
        scene.beginFrame();
        scene.drawEntry(VisibleObject{8, TYPE_ADDITIONAL_OBJECT, 0.004});
        QCOMPARE(e.modelShadowPassCount, expected > 0 ? 1 : 0);
    }

    // A probe with "mesh_environnement" over the Earth's day side, 11 000 km from its centre and
    // 10 000 km off the Sun line (so that the Earth does not hide it): the model drawing receives the
    // Earth as lighting body, lit at phase (1 + cos 63.4 deg) / 2 with albedo 0.30, within 1 AU.
    // Without the key it receives no body, and the Sun's irradiance factor stays.
    void planetLightHandedToTheModelDrawing_data()
    {
        QTest::addColumn<bool>("environment");
        QTest::newRow("mesh_environnement") << true;
        QTest::newRow("without it") << false;
    }
    void planetLightHandedToTheModelDrawing()
    {
        QFETCH(bool, environment);
        ModelScene scene;
        if (!scene.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        EngineUnderTest &e = *scene.fixture.engine;
        scene.setCamera(100.0, 0.0, 0.0);
        DefPlanete &earth = e.Planete[BodyEarth];
        earth.X = 100.0;
        earth.Y = 0.0;
        earth.Z = 0.01;
        scene.addSphereObject(QVector3D(0.005f, 0.01f, 0.01f), 400.0); // the Sun is towards scene +x
        e.ObjetsSupDef[0].mesh_environnement = environment;
        scene.selectModels();
        scene.beginFrame();
        scene.drawEntry(VisibleObject{0, TYPE_ADDITIONAL_OBJECT, 0.014});
        QCOMPARE(scene.fixture.target.context.functions()->glGetError(), GLenum(GL_NO_ERROR));
        QCOMPARE(e.modelSunGain, 1.0f);
        QCOMPARE(e.modelEnvironmentOn, environment);
        if (!environment) {
            QCOMPARE(e.modelEnvironmentBody[3], -1.0f);
            QCOMPARE(e.modelEnvironmentGlow, 0.0f);
            return;
        }
        QCOMPARE_NEAR(e.modelEnvironmentBody[0], 0.0f, 1e-6f);
        QCOMPARE_NEAR(e.modelEnvironmentBody[2], 0.01f, 1e-6f);
        QCOMPARE_NEAR(e.modelEnvironmentBody[3], float(12742.0 / 2e6), 1e-7f);
        QCOMPARE_NEAR(e.modelEnvironmentGlow, float(0.30 * (1.0 + 1.0 / std::sqrt(5.0)) / 2.0), 1e-3f);
    }

    // The star model around the Sun (kind 8 after the body step drew its sprite): seen at 0.5 rad it
    // shows at opacity 0.57; seen at 0.0093 rad it fades out entirely. It casts no shadow and the
    // face culling it turns off comes back.
    void starModelOpacity_data()
    {
        QTest::addColumn<double>("apparentDiameter");
        QTest::addColumn<bool>("visible");
        QTest::newRow("large star") << 0.5 << true;
        QTest::newRow("the Sun from the Earth") << 0.0093 << false;
    }
    void starModelOpacity()
    {
        QFETCH(double, apparentDiameter);
        QFETCH(bool, visible);
        ModelScene scene;
        if (!scene.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        EngineUnderTest &e = *scene.fixture.engine;
        auto *f = scene.fixture.target.context.functions();
        scene.setCamera(0.0, 0.0, -3.0);
        e.Planete[BodySun].DiametreApparent = apparentDiameter;
        e.PolesPlanetes[BodySun] = QVector3D(0, 0, 1);
        DefObjetSup star;
        star.name = QStringLiteral("star3d");
        star.mesh = QStringLiteral("sphere.obj");
        star.scale = 1.0;
        star.meshWanted = true;
        e.ObjetsSupDef.push_back(star);
        scene.selectModels();
        e.ObjetsSupDef[0].meshReady = false; // raised again by the step

        scene.beginFrame();
        scene.drawEntry(VisibleObject{BodySun, TYPE_SHAPED_MOON, 3.0});
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        QVERIFY(e.ObjetsSupDef[0].meshReady);
        QVERIFY(e.ObjetsSupDef[0].meshSpaceViewFlag);
        QCOMPARE(e.modelShadowPassCount, 0);
        QVERIFY(f->glIsEnabled(GL_CULL_FACE));
        const QImage image = scene.fixture.image();
        if (visible) {
            // White x diffuse 0.6 x brightness 0.6, blended at 0.57: about 52 of 255 over the disc.
            QVERIFY2(brightestAround(image, QPointF(64, 64), 2) > 35,
                     qPrintable(image.pixelColor(64, 64).name()));
            QVERIFY(litPixels(image, 20) > 1000);
        } else {
            QCOMPARE(litPixels(image, 0), 0);
        }
    }
};

QTEST_MAIN(SpaceModelsGlTest)
#include "gltest_space_models.moc"
