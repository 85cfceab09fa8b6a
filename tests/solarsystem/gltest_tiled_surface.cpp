// The tiled surface pass on llvmpipe: near the Earth the day map shows on the
// side toward the Sun and the night map on the other; only ready tiles are
// drawn, a parent whose four children are ready is skipped and the level 1-2
// underlay fills the rest; a level-4 relief tile goes through the tessellation
// stages, lit on the side that faces the Sun, and the flat path draws the band
// strip instead; a given shade darkens the tile colour channel by channel; the
// figures of the call; no GL error and the GL state left as the other passes
// expect; the observer view's Moon is drawn after a close visit as it was
// before.
#include "BodyTestFixtures.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "engine3d/DebugSwitches.h"
#include "solarsystem/CelestialBodies.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/ReliefShadowFit.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TiledSurfaceStats.h"

#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLVertexArrayObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace testsupport;

namespace
{
constexpr GLenum kPrimitivesGenerated = 0x8C87;
constexpr double kEarthDiameterKm = 12742.0;
constexpr float kEarthRadius = float(kEarthDiameterKm / 2.0e6); // scene units (10^6 km)
constexpr int kSize = 96;
const QColor kDay(40, 230, 40);   // day map: green
const QColor kNight(30, 30, 220); // night map: blue
const QColor kFine(230, 40, 40);  // level-2 tiles: red
} // namespace

class TiledSurfaceGlTest : public QObject
{
    Q_OBJECT

    RenderFixture fixture;
    QOpenGLExtraFunctions *gl = nullptr;
    std::vector<std::unique_ptr<QOpenGLTexture>> textures;
    std::unique_ptr<QTemporaryDir> dataDir;

    EngineUnderTest &engine() { return *fixture.engine; }
    TilePyramid &pyramid() { return *fixture.engine->tilePyramid; }

    QOpenGLTexture *flatTexture(int w, int h, QColor c)
    {
        QImage image(w, h, QImage::Format_RGBA8888);
        image.fill(c);
        textures.emplace_back(new QOpenGLTexture(image));
        return textures.back().get();
    }
    // A relief map of 66 x 66 texels (one-texel border) of one 16-bit sample.
    QOpenGLTexture *reliefTexture(quint16 value)
    {
        QImage image(66, 66, QImage::Format_Grayscale16);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<quint16 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = value;
        }
        textures.emplace_back(engine().CreateTexture(image, 0));
        pyramid().reliefTextureSet.insert(textures.back().get());
        return textures.back().get();
    }

    void buildBandMeshes()
    {
        EngineUnderTest &e = engine();
        for (unsigned level = 1; level <= 4; ++level) {
            int count = 0;
            MeshHandles *bands = e.BandMeshes(level, &count);
            for (int row = 0; row < count; ++row) {
                MeshHandles &band = bands[row];
                if (band.vertexArray)
                    continue;
                band.vertexArray = new QOpenGLVertexArrayObject;
                band.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
                band.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
                QVERIFY(e.MakeSpherePortion(band, unsigned(row), level, 0));
            }
        }
    }

    // Empties every tile slot and flag (the textures stay with the test).
    void clearTiles()
    {
        EngineUnderTest &e = engine();
        for (int level = 0; level < 4; ++level) {
            std::fill(e.colourTileTextures[size_t(level)].begin(), e.colourTileTextures[size_t(level)].end(),
                      nullptr);
            std::fill(e.reliefTileTextures[size_t(level)].begin(), e.reliefTileTextures[size_t(level)].end(),
                      nullptr);
            TilePyramid::Level &L = pyramid().levels[size_t(level)];
            std::fill(L.needed.begin(), L.needed.end(), 0);
            std::fill(L.relief3D.begin(), L.relief3D.end(), 0);
            std::fill(L.reliefFade.begin(), L.reliefFade.end(), 1.0f);
            std::fill(L.lodMetric.begin(), L.lodMetric.end(), 1.0f);
        }
    }
    void putTile(int level, int row, int column, QOpenGLTexture *colour, QOpenGLTexture *relief = nullptr,
                 bool relief3D = false)
    {
        TilePyramid::Level &L = pyramid().levels[size_t(level - 1)];
        const size_t i = size_t(row * L.columns + column);
        L.needed[i] = 1;
        L.relief3D[i] = relief3D ? 1 : 0;
        engine().colourTileTextures[size_t(level - 1)][i] = colour;
        engine().reliefTileTextures[size_t(level - 1)][i] = relief;
    }

    // The Earth at scene distance distance ahead of the camera (along -z); the Sun at 10^5 scene units in
    // scene direction sunScene. Model: translate, then rotation taking the model direction facing onto +z.
    QMatrix4x4 placeEarth(double distance, QVector3D sunScene, QVector3D facing = QVector3D(0, 0, 1),
                          int body = 3)
    {
        EngineUnderTest &e = engine();
        e.Planete.fill(DefPlanete{});
        // Scene position of a point P: (-(P.x - O.x), P.y - O.y, P.z - O.z); the Sun is at the origin.
        const QVector3D s = sunScene.normalized() * 1e5f;
        e.PositionObservateur[0] = s.x();
        e.PositionObservateur[1] = -s.y();
        e.PositionObservateur[2] = -s.z();
        DefPlanete &earth = e.Planete[size_t(body)];
        earth.X = e.PositionObservateur[0];
        earth.Y = e.PositionObservateur[1];
        earth.Z = e.PositionObservateur[2] - distance;
        earth.Diametre = kEarthDiameterKm;
        earth.DistanceObservateur = distance;
        earth.DistanceSurface = distance - kEarthRadius;
        QMatrix4x4 model;
        model.translate(0, 0, float(-distance));
        model.rotate(QQuaternion::rotationTo(facing.normalized(), QVector3D(0, 0, 1)));
        model.scale(kEarthRadius);
        return model;
    }
    // Direction to the Sun in the model's frame.
    static QVector3D bodyLight(const QMatrix4x4 &model, QVector3D sunScene)
    {
        return model.inverted().mapVector(sunScene).normalized();
    }

    void resetState()
    {
        EngineUnderTest &e = engine();
        e.Planetarium = false;
        e.TessellationElevation = 3.0f;
        e.CastShadows = false;
        e.Wire = false;
        e.Reflection = false;
        e.primitiveMode = GL_TRIANGLE_STRIP;
        e.sceneLuminosity = 1.0f;
        e.nightModeFactor = 1.0f;
        e.aspectRatio = 1.0f;
        fixture.look(QVector3D(0, 0, -1), QVector3D(0, 1, 0), 1.0f);
        fixture.clear();
        gl->glEnable(GL_DEPTH_TEST);
        gl->glEnable(GL_BLEND);
        while (gl->glGetError() != GL_NO_ERROR) {
        }
    }

    GLuint primitivesOf(const std::function<void()> &draw)
    {
        GLuint query = 0, count = 0;
        gl->glGenQueries(1, &query);
        gl->glBeginQuery(kPrimitivesGenerated, query);
        draw();
        gl->glEndQuery(kPrimitivesGenerated);
        gl->glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
        gl->glDeleteQueries(1, &query);
        return count;
    }

    static double meanOf(const QImage &image, QRect box, int channel)
    {
        double sum = 0;
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                sum += channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
                ++n;
            }
        return n ? sum / n : 0.0;
    }

  private slots:
    void initTestCase()
    {
        qputenv("OVDBG_THR_TESSPATCH", "2");
        qputenv("OVDBG_THR_TESSSCREEN", "0");
        qputenv("OVDBG_THR_TESS", "2");
        qputenv("OVDBG_THR_RELIEFBORD", "0");
        qputenv("OVDBG_THR_RELIEFBORD_TUILES", "0");
        if (!fixture.make(kSize, kSize))
            QSKIP("no OpenGL 4.1 core context under this display");
        gl = fixture.target.context.extraFunctions();
        QVERIFY(engine().tessellationAvailable);
        QVERIFY2(engine().programTessellation.isLinked(), qPrintable(engine().programTessellation.log()));
        engine().CreateTilePipeline(nullptr);
        buildBandMeshes();
        // The Earth object with a night map of its own, from an empty data folder.
        dataDir = std::make_unique<QTemporaryDir>();
        QVERIFY(dataDir->isValid());
        engine().bodyRegistry = new CelestialBodyRegistry;
        engine().bodyRegistry->earth = new Earth3D(dataDir->path(), 2, false, false, false, 0,
                                                   &fixture.target.context, &fixture.target.surface);
        QImage night(4, 4, QImage::Format_RGBA8888);
        night.fill(kNight);
        engine().bodyRegistry->earth->textures[Earth3D::NightMap] = new QOpenGLTexture(night);
        QVERIFY(bodytests::makeSphereMeshes(engine()));
    }

    void cleanupTestCase()
    {
        if (!fixture.engine)
            return;
        clearTiles();
        delete engine().bodyRegistry;
        engine().bodyRegistry = nullptr;
        bodytests::freeSphereMeshes(engine());
        textures.clear();
        fixture.engine.reset();
    }

    // Level 1 all over, green by day; the Sun below the view: the lower half of the disc shows the day
    // map, the upper half the night map.
    void dayTowardTheSunNightAway()
    {
        resetState();
        clearTiles();
        QOpenGLTexture *day = flatTexture(4, 4, kDay);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 16; ++column)
                putTile(1, row, column, day);
        const QVector3D sun(0, -1, 0);
        const QMatrix4x4 model = placeEarth(0.03, sun);
        engine().RenderPlanet(3, nullptr, bodyLight(model, sun), 1.0f, 0.0f, 0.015f, model);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
        const QImage image = fixture.image();
        const int c = kSize / 2;
        const QRect below(c - 3, c + 13, 7, 3), above(c - 3, c - 16, 7, 3);
        const double dayGreen = meanOf(image, below, 1), dayBlue = meanOf(image, below, 2);
        const double nightGreen = meanOf(image, above, 1), nightBlue = meanOf(image, above, 2);
        QVERIFY2(dayGreen > 60 && dayGreen > 2 * dayBlue,
                 qPrintable(QStringLiteral("day side g %1 b %2").arg(dayGreen).arg(dayBlue)));
        QVERIFY2(nightBlue > 30 && nightBlue > 2 * nightGreen,
                 qPrintable(QStringLiteral("night side g %1 b %2").arg(nightGreen).arg(nightBlue)));
        // Outside the disc: nothing.
        QCOMPARE(image.pixel(2, 2) & 0xFFFFFF, 0u);

        const TiledSurfaceStats &stats = engine().SurfaceStats();
        QCOMPARE(stats.body, 3);
        QCOMPARE(stats.flatDrawn[0], 128);
        QCOMPARE(stats.flatDrawn[1] + stats.flatDrawn[2] + stats.flatDrawn[3], 0);
        QCOMPARE(stats.reliefDrawn[0] + stats.reliefDrawn[1], 0);
        QVERIFY(stats.reliefPossible);
        QVERIFY(stats.tessellationLinked);
        QCOMPARE_NEAR(stats.distanceKm, 30000.0, 1e-6);
        QCOMPARE_NEAR(stats.radiusKm, 6371.0, 1e-9);
        QCOMPARE_NEAR(stats.altitudeKm, 23629.0, 1e-6);
        // Planes around the body: half the gap to the surface less 6 % of the radius, 1.5 x the far side.
        QCOMPARE_NEAR(stats.nearKm, (23629.0 - 0.06 * 6371.0) * 0.5, 1e-3);
        QCOMPARE_NEAR(stats.farKm, (30000.0 + 6371.0) * 1.5, 1e-3);
        QCOMPARE(stats.level4Floor, -1.0f);
        QCOMPARE(stats.maxLiftKm, 0.0); // no level-4 relief tile: no fade
    }

    // Only ready tiles draw: a level-1 parent whose four level-2 children are ready gives way to them;
    // a needed tile without its colour map, and a level-4 tile without its relief map, are not drawn.
    void readyTilesAndUnderlay()
    {
        resetState();
        clearTiles();
        QOpenGLTexture *day = flatTexture(4, 4, kDay);
        QOpenGLTexture *fine = flatTexture(4, 4, kFine);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 16; ++column)
                putTile(1, row, column, day);
        // Children of level-1 tile (0, 5): rows 0-1, columns 10-11 of level 2; row 0 touches the pole
        // that faces the camera.
        for (int row = 0; row < 2; ++row)
            for (int column = 10; column < 12; ++column)
                putTile(2, row, column, fine);
        putTile(2, 0, 0, nullptr);        // needed, no colour map
        putTile(4, 10, 10, day, nullptr); // level 4 without relief map
        putTile(3, 5, 5, nullptr);        // level 3 without colour map
        const QVector3D sun(0, 0, 1);
        const QMatrix4x4 model = placeEarth(0.03, sun);
        engine().RenderPlanet(3, nullptr, bodyLight(model, sun), 1.0f, 0.0f, 0.015f, model);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
        const TiledSurfaceStats &stats = engine().SurfaceStats();
        QCOMPARE(stats.flatDrawn[0], 127);
        QCOMPARE(stats.flatDrawn[1], 4);
        QCOMPARE(stats.flatDrawn[2], 0);
        QCOMPARE(stats.flatDrawn[3], 0);
        QCOMPARE(stats.level3Undrawable, 1);
        QCOMPARE(stats.level4Undrawable, 1);
        // Both colours are on screen: the red children near the pole and the green underlay.
        const QImage image = fixture.image();
        int red = 0, green = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const QRgb c = image.pixel(x, y);
                red += qRed(c) > 2 * qGreen(c) && qRed(c) > 40;
                green += qGreen(c) > 2 * qRed(c) && qGreen(c) > 40;
            }
        QVERIFY2(red > 0 && green > red, qPrintable(QStringLiteral("red %1 green %2").arg(red).arg(green)));

        // Without the underlay switch the coarse levels are not drawn at all.
        qputenv("OVDBG_THR_DOUBLURE_SOL", "0");
        engine().RenderPlanet(3, nullptr, bodyLight(model, sun), 1.0f, 0.0f, 0.015f, model);
        qunsetenv("OVDBG_THR_DOUBLURE_SOL");
        if (DbgThrDoublureSol()) // read once per process: the switch cannot change here
            return;
        QCOMPARE(engine().SurfaceStats().flatDrawn[0], 0);
    }

    // A level-4 relief tile facing the camera at 300 km: through the tessellation stages when relief is
    // possible, else as an 8-index strip of the band mesh (6 triangles); lit when the Sun is behind the
    // camera, dark when it is behind the Earth.
    void reliefTileThroughTessellation_data()
    {
        QTest::addColumn<float>("elevationSetting");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<bool>("sunBehindCamera");
        QTest::addColumn<bool>("relief");
        QTest::addColumn<int>("body");
        // The Earth's tiles shade with "v_light"; a body of the Earth's size in the Moon's slot shades its
        // relief tiles with the light of the relief draw itself.
        QTest::newRow("Earth relief, Sun behind the camera") << 3.0f << false << true << true << 3;
        QTest::newRow("Earth relief, Sun behind the Earth") << 3.0f << false << false << true << 3;
        QTest::newRow("Moon slot relief, Sun behind the camera") << 3.0f << false << true << true << 10;
        QTest::newRow("Moon slot relief, Sun behind the body") << 3.0f << false << false << true << 10;
        QTest::newRow("elevation 0: flat") << 0.0f << false << true << false << 3;
        QTest::newRow("planetarium: flat") << 3.0f << true << true << false << 3;
    }
    void reliefTileThroughTessellation()
    {
        QFETCH(float, elevationSetting);
        QFETCH(bool, planetarium);
        QFETCH(bool, sunBehindCamera);
        QFETCH(bool, relief);
        QFETCH(int, body);
        resetState();
        clearTiles();
        engine().TessellationElevation = elevationSetting;
        engine().Planetarium = planetarium;
        const int row = 20, column = 40;
        putTile(4, row, column, flatTexture(66, 66, QColor(200, 200, 200)), reliefTexture(30000), true);
        pyramid().levels[3].lodMetric[size_t(row * 128 + column)] = 0.5f;
        // The tile's centre turned to face the camera.
        float g[4];
        TileExtentWithOverlap(row, column, 2, 1, g);
        const QVector3D facing = ReliefSpherePoint(g[0] + g[2] / 2, g[1] + g[3] / 2);
        const QVector3D sun = sunBehindCamera ? QVector3D(0, 0, 1) : QVector3D(0, 0, -1);
        const double distance = kEarthRadius + 0.0003;
        const QMatrix4x4 model = placeEarth(distance, sun, facing, body);
        const GLuint primitives = primitivesOf([&] {
            engine().RenderPlanet(body, nullptr, bodyLight(model, sun), 1.0f, 0.0f, 0.015f * elevationSetting,
                                  model);
        });
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
        const TiledSurfaceStats &stats = engine().SurfaceStats();
        if (relief) {
            QCOMPARE(stats.reliefDrawn[1], 1);
            QCOMPARE(stats.flatDrawn[3], 0);
            QVERIFY2(primitives > 6u, qPrintable(QString::number(primitives)));
            QCOMPARE(stats.level4Floor, 2.0f); // OVDBG_THR_TESS
            QVERIFY(stats.level4Patches > 0);
            QVERIFY(stats.maxLiftKm > 0.0);
        } else {
            QCOMPARE(stats.reliefDrawn[1], 0);
            QCOMPARE(stats.flatDrawn[3], 1);
            QCOMPARE(primitives, 6u);
            QVERIFY(!stats.reliefPossible);
        }
        if (planetarium) // the planetarium keeps its own planes, which cut a surface this close
            return;
        const QImage image = fixture.image();
        const double centre = meanOf(image, QRect(kSize / 2 - 2, kSize / 2 - 2, 5, 5), 1);
        if (sunBehindCamera)
            QVERIFY2(centre > 60, qPrintable(QString::number(centre)));
        else
            QVERIFY2(centre < 25, qPrintable(QString::number(centre)));
    }

    // A given shade is taken from the grey level channel by channel: (0.6, 0.6, 0, 0) darkens red and
    // green of a flat tile and leaves blue as it was.
    void shadeDarkensChannelByChannel()
    {
        resetState();
        clearTiles();
        engine().TessellationElevation = 0.0f;
        const int row = 20, column = 40;
        putTile(4, row, column, flatTexture(66, 66, QColor(150, 150, 150)), reliefTexture(30000), true);
        float g[4];
        TileExtentWithOverlap(row, column, 2, 1, g);
        const QVector3D facing = ReliefSpherePoint(g[0] + g[2] / 2, g[1] + g[3] / 2);
        const QVector3D sun(0, 0, 1);
        const QMatrix4x4 model = placeEarth(kEarthRadius + 0.0003, sun, facing, 10);
        const QRect box(kSize / 2 - 2, kSize / 2 - 2, 5, 5);
        engine().RenderPlanet(10, nullptr, bodyLight(model, sun), 1.0f, 0.0f, 0.0f, model);
        const QImage plain = fixture.image();
        fixture.clear();
        const float shade[4] = {0.6f, 0.6f, 0.0f, 0.0f};
        engine().RenderPlanet(10, shade, bodyLight(model, sun), 1.0f, 0.0f, 0.0f, model);
        const QImage shaded = fixture.image();
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
        const double blue = meanOf(plain, box, 2);
        QVERIFY2(blue > 40, qPrintable(QString::number(blue)));
        QCOMPARE_NEAR(meanOf(shaded, box, 2), blue, 3.0);
        QVERIFY(meanOf(shaded, box, 0) < 0.6 * meanOf(plain, box, 0));
        QVERIFY(meanOf(shaded, box, 1) < 0.6 * meanOf(plain, box, 1));
    }

    // The state the pass leaves: no error, depth test off, units 0-4 empty, the basic program, the caller's
    // framebuffer and viewport, depth writes on; with relief and cast shadows on (the shadow map pass).
    void leavesTheExpectedState()
    {
        resetState();
        clearTiles();
        engine().CastShadows = true;
        const int row = 20, column = 40;
        putTile(4, row, column, flatTexture(66, 66, QColor(200, 200, 200)), reliefTexture(30000), true);
        QOpenGLTexture *day = flatTexture(4, 4, kDay);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 16; ++c)
                putTile(1, r, c, day);
        float g[4];
        TileExtentWithOverlap(row, column, 2, 1, g);
        const QVector3D facing = ReliefSpherePoint(g[0] + g[2] / 2, g[1] + g[3] / 2);
        const QVector3D sun(0.3f, 0.2f, 1.0f);
        const QMatrix4x4 model = placeEarth(kEarthRadius + 0.0003, sun, facing);
        GLint framebufferBefore = 0, viewportBefore[4] = {0, 0, 0, 0};
        gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferBefore);
        gl->glGetIntegerv(GL_VIEWPORT, viewportBefore);
        engine().RenderPlanet(3, nullptr, bodyLight(model, sun), 1.0f, 20.0f, 0.015f, model);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
        QCOMPARE(engine().SurfaceStats().reliefDrawn[1], 1);
        QVERIFY(!gl->glIsEnabled(GL_DEPTH_TEST));
        QVERIFY(gl->glIsEnabled(GL_CULL_FACE));
        GLint value = 0;
        // Units 1-4 empty; unit 0 holds the basic program's picture again.
        for (int unit = 4; unit >= 0; --unit) {
            gl->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
            QCOMPARE(GLuint(value), unit == 0 ? engine().starPictureTexture->textureId() : 0u);
        }
        gl->glGetIntegerv(GL_CURRENT_PROGRAM, &value);
        QCOMPARE(GLuint(value), engine().programBasic.programId());
        gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &value);
        QCOMPARE(value, framebufferBefore);
        GLint viewport[4] = {0, 0, 0, 0};
        gl->glGetIntegerv(GL_VIEWPORT, viewport);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(viewport[i], viewportBefore[i]);
        GLboolean writes = GL_FALSE;
        gl->glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
        QCOMPARE(writes, GLboolean(GL_TRUE));
        // The default planes of the view mode again.
        QCOMPARE_NEAR(engine().sceneCamera.nearPlane, 0.00001f, 1e-9f);
        QCOMPARE_NEAR(engine().sceneCamera.farPlane, 3.0f, 1e-6f);
    }

    // The observer view's Moon, its globe lit by its relief map, then close visits to the Earth whose
    // flat tiles draw with the planets' program at the tiled surface's relief strength (Bump mapping
    // settings of 10 and 40 give two strengths), each followed by the Moon again: the same picture each
    // time, the strength of a visit not kept for the Moon.
    void observerMoonAsBeforeAVisit()
    {
        EngineUnderTest &e = engine();
        CelestialBodyRegistry &registry = *e.bodyRegistry;
        registry.moon =
            new Moon3D(dataDir->path(), 2, false, 0, &fixture.target.context, &fixture.target.surface);
        QImage grey(8, 8, QImage::Format_RGBA8888);
        grey.fill(QColor(60, 60, 60)); // the lit globe well under white
        QImage level(8, 8, QImage::Format_RGBA8888);
        level.fill(QColor(128, 128, 128));
        registry.moon->textures[Moon3D::ColourMap] = new QOpenGLTexture(grey);
        registry.moon->textures[Moon3D::BumpMap] = new QOpenGLTexture(level);
        e.TexturesHR = false;
        e.PlanetsNames = 0;
        e.BumpMapping = 25.0f;
        QMatrix4x4 moonModel;
        moonModel.translate(0, 0, -2);
        moonModel.scale(0.5f);
        const QVector3D moonLight = QVector3D(0.3f, 0.2f, 1.0f).normalized();
        const auto drawMoon = [&] {
            resetState();
            e.Planetarium = true;
            e.DrawObserverMoon(e.ComposeFrameState(), moonModel, moonLight, 2);
            e.Planetarium = false;
            return fixture.image();
        };
        const QImage before = drawMoon();
        const QRgb centre = before.pixel(kSize / 2, kSize / 2);
        QVERIFY2(qGreen(centre) > 40 && qGreen(centre) < 200,
                 qPrintable(QStringLiteral("the Moon's centre %1").arg(centre, 0, 16)));

        QOpenGLTexture *day = flatTexture(4, 4, kDay);
        for (const float bump : {10.0f, 40.0f}) {
            resetState();
            clearTiles();
            for (int row = 0; row < 8; ++row)
                for (int column = 0; column < 16; ++column)
                    putTile(1, row, column, day);
            const QVector3D sun(0, 0, 1);
            const QMatrix4x4 model = placeEarth(0.03, sun);
            e.RenderPlanet(3, nullptr, bodyLight(model, sun), 1.0f, bump, 0.015f, model);
            QCOMPARE(e.SurfaceStats().flatDrawn[0], 128);

            const QImage after = drawMoon();
            int differing = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    differing += before.pixel(x, y) != after.pixel(x, y);
            QVERIFY2(
                differing == 0,
                qPrintable(QStringLiteral("after a visit at Bump mapping %1, %2 pixels of the Moon changed, "
                                          "its centre %3 then %4")
                               .arg(bump)
                               .arg(differing)
                               .arg(centre, 0, 16)
                               .arg(after.pixel(kSize / 2, kSize / 2), 0, 16)));
        }
        delete registry.moon;
        registry.moon = nullptr;
    }

    // OVDBG_THR_NEARFAR = "0": the fixed planes 10^-7 and 0.01 whatever the distance (0.1 km, 10 000 km).
    void fixedPlanesSwitch()
    {
        resetState();
        clearTiles();
        qputenv("OVDBG_THR_NEARFAR", "0");
        const QVector3D sun(0, 0, 1);
        const QMatrix4x4 model = placeEarth(0.03, sun);
        engine().RenderPlanet(3, nullptr, bodyLight(model, sun), 1.0f, 0.0f, 0.015f, model);
        qunsetenv("OVDBG_THR_NEARFAR");
        QCOMPARE_NEAR(engine().SurfaceStats().nearKm, 0.1, 1e-9);
        QCOMPARE_NEAR(engine().SurfaceStats().farKm, 10000.0, 1e-6);
    }
};

QTEST_MAIN(TiledSurfaceGlTest)
#include "gltest_tiled_surface.moc"
