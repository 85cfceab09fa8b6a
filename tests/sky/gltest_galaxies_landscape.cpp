// The galaxy catalogue pass and the landscape pass drawing for real into an
// offscreen framebuffer: a galaxy lands where its direction projects, and is
// left out beyond its distance, colour-value, size and journey limits; a flat
// landscape model hides what lies below the horizon and leaves the sky above
// it; the nodes of a model hide one another by depth; the horizon glow drawn from its vertex colours
// gives the picture its textured tube gives.
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "engine3d/ModelImport.h"

#include <QDir>
#include <QFile>
#include <QOpenGLBuffer>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace testsupport;

namespace
{

// Camera axes the passes restore the camera from, matching a look along forward with up.
void setCameraAxes(EngineUnderTest &e, const QVector3D &forward, const QVector3D &up)
{
    const QVector3D f = forward.normalized();
    for (int i = 0; i < 3; ++i) {
        e.pullBackAxis[i] = -f[i];
        e.cameraDown[i] = -up[i];
    }
}

// A bright white spot of the unit quad at a scene point, drawn over whatever is there.
void drawSpot(RenderFixture &gl, const QVector3D &point)
{
    EngineUnderTest &e = *gl.engine;
    auto *f = gl.target.context.functions();
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_CULL_FACE);
    f->glDisable(GL_BLEND);
    e.BindBasicProgram();
    QMatrix4x4 model;
    model.translate(point);
    model = model * e.sceneCamera.inverseView;
    model.scale(3.0f);
    e.programBasic.setUniformValue("mat", model);
    f->glDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_SHORT, nullptr);
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Landscape record loaded from an OBJ file text (with its material library).
bool loadLandscape(EngineUnderTest &e, const QString &folder, const QByteArray &obj, const QByteArray &mtl,
                   float scale, float deltaPosZ)
{
    if (!writeText(folder + QStringLiteral("/ground.mtl"), mtl) ||
        !writeText(folder + QStringLiteral("/ground.obj"), obj))
        return false;
    e.m_landscapeModel = std::make_unique<LandscapeModel>();
    e.m_landscapeModel->scale = scale;
    e.m_landscapeModel->deltaPosZ = deltaPosZ;
    if (!e.LoadLandscapeModel(folder + QStringLiteral("/ground.obj")))
        return false;
    e.m_landscapeModel->displayed = true;
    return true;
}

// Planetarium observer facing north on the horizon; landscape on, no panorama pictures.
void planetariumView(RenderFixture &gl, float fov)
{
    EngineUnderTest &e = *gl.engine;
    e.Planetarium = true;
    e.Landscape = true;
    e.LandscapeElevation = 0.0f;
    e.LandscapeOrientation = 0.0f;
    e.frameState.landscapeOpacity = 1.0f;
    e.CastShadows = false;
    e.primitiveMode = 5;
    e.Planete[BodySun].Hauteur = -0.5; // Sun below the horizon: no shadow map unless a row raises it
    e.Planete[BodySun].Azimut = 0.0;
    const QVector3D forward(0, 0, 1), up(0, -1, 0);
    gl.look(forward, up, fov);
    setCameraAxes(e, forward, up);
}

const QByteArray kMaterials = "newmtl bright\nKd 1 1 1\nnewmtl dark\nKd 0.1 0.1 0.1\n";

} // namespace

class GalaxiesLandscapeTest : public QObject
{
    Q_OBJECT
  private slots:
    // One galaxy in front of the camera, off the centre of the view: drawn where its direction
    // projects, or left out by the pass's limits.
    void galaxyDrawnWhereProjected_data()
    {
        QTest::addColumn<QString>("textureClass");
        QTest::addColumn<double>("distance");      // scene units from the observer
        QTest::addColumn<double>("knownDistance"); // observer distance left by the last frame
        QTest::addColumn<double>("colourValue");
        QTest::addColumn<float>("threshold"); // starBrightnessThreshold
        QTest::addColumn<bool>("falseColours");
        QTest::addColumn<bool>("journeyHidden"); // journey pending and the shown flag clear
        QTest::addColumn<bool>("lockedOn");      // view locked on the galaxy (TYPE 11)
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("labelled"); // names on: label queued
        //                                  class  distance known   value  thr   false  journey lock   drawn
        //                                  label
        QTest::newRow("elliptical far")
            << "E" << 2e13 << 2e13 << 1000.0 << 0.0f << false << false << false << true << false;
        QTest::newRow("elliptical near")
            << "E" << 5e12 << 5e12 << 1000.0 << 0.0f << false << false << false << true << true;
        QTest::newRow("spiral far") << "Sb" << 2e13 << 2e13 << 1000.0 << 0.0f << false << false << false
                                    << true << false;
        QTest::newRow("spiral near: label only")
            << "Sb" << 5e12 << 5e12 << 1000.0 << 0.0f << false << false << false << false << true;
        QTest::newRow("elliptical too far to show")
            << "E" << 6e13 << 6e13 << 1000.0 << 0.0f << false << false << false << false << false;
        QTest::newRow("colour value 8000")
            << "E" << 2e13 << 2e13 << 8000.0 << 0.0f << false << false << false << true << false;
        QTest::newRow("colour value above 8000")
            << "E" << 2e13 << 2e13 << 8000.5 << 0.0f << false << false << false << false << false;
        QTest::newRow("unknown distance, size 0.35 under threshold")
            << "E" << 2e13 << 0.0 << 1000.0 << 0.4f << false << false << false << false << false;
        QTest::newRow("unknown distance, size 0.35 over threshold")
            << "E" << 2e13 << 0.0 << 1000.0 << 0.3f << false << false << false << true << true;
        QTest::newRow("during a journey, not shown")
            << "E" << 2e13 << 2e13 << 1000.0 << 0.0f << false << true << false << false << false;
        QTest::newRow("false colours, spiral far")
            << "Sb" << 2e13 << 2e13 << 4000.0 << 0.0f << true << false << false << true << false;
        QTest::newRow("false colours, spiral near")
            << "Sb" << 5e12 << 5e12 << 4000.0 << 0.0f << true << false << false << false << true;
        QTest::newRow("locked on far galaxy: false colours")
            << "Sb" << 2e13 << 2e13 << 4000.0 << 0.0f << false << false << true << true << false;
    }
    void galaxyDrawnWhereProjected()
    {
        QFETCH(QString, textureClass);
        QFETCH(double, distance);
        QFETCH(double, knownDistance);
        QFETCH(double, colourValue);
        QFETCH(float, threshold);
        QFETCH(bool, falseColours);
        QFETCH(bool, journeyHidden);
        QFETCH(bool, lockedOn);
        QFETCH(bool, drawn);
        QFETCH(bool, labelled);

        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        e.Planetarium = false;
        e.primitiveMode = 5;
        gl.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
        e.galaxyTextureSb = gl.white.get();
        e.GalaxiesFalseColors = falseColours;
        e.NomsObjetsCielProfond = true;
        e.starBrightnessThreshold = threshold;
        e.journeyPending = journeyHidden ? 7 : -1;
        e.locked.kind = lockedOn ? TYPE_COSMIC_FLOW_GALAXY : TYPE_BODY;
        e.locked.index = lockedOn ? 0 : 3;

        const QVector3D direction = QVector3D(0.15f, 0.1f, 1.0f).normalized();
        DefGalaxy galaxy;
        galaxy.name = QStringLiteral("NGC 224");
        galaxy.textureClass = textureClass;
        galaxy.x = direction.x() * distance;
        galaxy.y = direction.y() * distance;
        galaxy.z = direction.z() * distance;
        galaxy.cameraDistance = knownDistance;
        galaxy.velocity = colourValue;
        galaxy.drawn = journeyHidden ? 0 : 1;
        // Apparent size 3 (a quad of 0.06 at the sky radius) at the true distance.
        galaxy.drawnSize = float(3.0 * distance / (units::SkyRadius * 136.0));
        e.CosmicFlows = {galaxy};

        gl.clear();
        auto *f = gl.target.context.functions();
        f->glDisable(GL_DEPTH_TEST);
        f->glEnable(GL_BLEND);
        f->glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        e.BindBasicProgram();
        e.DrawGalaxies3D(e.ComposeFrameState());
        QVERIFY(f->glIsEnabled(GL_CULL_FACE));
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));

        const QImage image = gl.image();
        const QPointF at = gl.project(direction * units::SkyRadiusF);
        const QPointF mirrored(gl.width - at.x(), gl.height - at.y());
        QCOMPARE(brightestAround(image, mirrored, 6), 0);
        if (drawn && knownDistance == 0.0) {
            // Size 0.35 is a sprite of about one pixel: check that the galaxy went through the pass.
            QCOMPARE_NEAR(e.CosmicFlows[0].cameraDistance / distance, 1.0, 1e-6);
        } else if (drawn) {
            QVERIFY2(brightestAround(image, at, 2) > 15,
                     qPrintable(QString::number(brightestAround(image, at, 2))));
            QVERIFY(litPixels(image, 5) < 2000); // a spot, not the whole window
        } else {
            QCOMPARE(litPixels(image, 0), 0);
        }
        if (drawn && (falseColours || lockedOn)) {
            // Colour value 4000 and above: tint (0, 0.75, 1).
            const QRgb c = image.pixel(at.toPoint());
            QVERIFY(qRed(c) < qGreen(c) && qGreen(c) < qBlue(c));
            QVERIFY(qRed(c) <= 2);
        }
        int labels = 0;
        for (const SkyLabel &label : e.skyLabels) {
            QCOMPARE(label.type, 11);
            QCOMPARE(label.text, QStringLiteral("NGC 224"));
            QCOMPARE_NEAR(label.x, at.x(), 1.5);
            QCOMPARE_NEAR(label.y, at.y(), 1.5);
            ++labels;
        }
        QCOMPARE(labels, labelled ? 1 : 0);
    }

    // The Milky Way's label is queued whatever the names setting, and twice when names are on and it
    // is nearer than 1e13.
    void milkyWayLabel()
    {
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        EngineUnderTest &e = *gl.engine;
        gl.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
        DefGalaxy galaxy;
        galaxy.name = QStringLiteral("Milky way");
        galaxy.textureClass = QStringLiteral("SBc");
        galaxy.z = 3e11;
        galaxy.cameraDistance = 3e11;
        galaxy.drawnSize = 1e11f;
        e.CosmicFlows = {galaxy};
        for (bool names : {false, true}) {
            e.skyLabels.clear();
            e.NomsObjetsCielProfond = names;
            gl.clear();
            e.BindBasicProgram();
            e.DrawGalaxies3D(e.ComposeFrameState());
            QCOMPARE(int(e.skyLabels.size()), names ? 2 : 1);
        }
    }

    // A flat ground model hides the spots below the horizon and leaves those above it; with the
    // landscape off nothing is drawn and the GL state is unchanged; zoomed in (0.1 and 0.05 rad) the
    // ground is drawn as at any field.
    void groundHidesBelowHorizon_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<float>("fov");
        QTest::addColumn<bool>("sunUpWithShadows");
        QTest::addColumn<bool>("groundDrawn");
        QTest::newRow("landscape on") << true << 0.8f << false << true;
        QTest::newRow("Sun up, shadow map") << true << 0.8f << true << true;
        QTest::newRow("landscape off") << false << 0.8f << false << false;
        QTest::newRow("field 0.1 rad") << true << 0.1f << false << true;
        QTest::newRow("field 0.05 rad") << true << 0.05f << false << true;
        QTest::newRow("field 1.1 rad: no model") << true << 1.1f << false << false;
    }
    void groundHidesBelowHorizon()
    {
        QFETCH(bool, landscape);
        QFETCH(float, fov);
        QFETCH(bool, sunUpWithShadows);
        QFETCH(bool, groundDrawn);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        planetariumView(gl, fov);
        e.Landscape = landscape;
        // A dark square of ground 0.5 x 0.5 model units at height 0, spread to 100 x 100 scene units
        // 0.05 below the eye.
        const QByteArray obj = "mtllib ground.mtl\no ground\nusemtl dark\n"
                               "v -0.5 0 -0.5\nv 0.5 0 -0.5\nv 0.5 0 0.5\nv -0.5 0 0.5\n"
                               "vn 0 1 0\nf 1//1 4//1 3//1\nf 1//1 3//1 2//1\n";
        QVERIFY(loadLandscape(e, folder.path(), obj, kMaterials, 100.0f, 0.05f));
        if (sunUpWithShadows) {
            e.CastShadows = true;
            e.Wire = false;
            e.Planete[BodySun].Hauteur = 0.6;
            e.Planete[BodySun].Azimut = 2.0;
        }

        gl.clear();
        const QVector3D above = horizontalDirection(0.12 * fov, 0.2 * fov) * units::SkyRadiusF;
        const QVector3D below = horizontalDirection(-0.12 * fov, -0.2 * fov) * units::SkyRadiusF;
        drawSpot(gl, above);
        drawSpot(gl, below);
        auto *f = gl.target.context.functions();
        f->glEnable(GL_CULL_FACE);
        f->glDepthMask(GL_FALSE);
        const QMatrix4x4 mvpBefore = e.mvpMatrix;
        e.BindBasicProgram();
        e.DrawLandscape3D(e.ComposeFrameState(), int(0x80808080u));
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));

        // State put back: enables, depth mask, frame matrices, the basic program bound.
        QVERIFY(f->glIsEnabled(GL_CULL_FACE));
        QVERIFY(!f->glIsEnabled(GL_DEPTH_TEST));
        QVERIFY(!f->glIsEnabled(GL_BLEND));
        GLboolean mask = GL_TRUE;
        f->glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        QCOMPARE(mask, GLboolean(GL_FALSE));
        QCOMPARE(e.mvpMatrix, mvpBefore);
        GLint program = 0;
        f->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        QCOMPARE(GLuint(program), e.programBasic.programId());

        const QImage image = gl.image();
        QVERIFY(brightestAround(image, gl.project(above), 1) > 200);
        const int belowLevel = brightestAround(image, gl.project(below), 1);
        if (groundDrawn) {
            QVERIFY2(belowLevel < 30, qPrintable(QString::number(belowLevel)));
            // Ground everywhere below the horizon: the lower quarter of the window is lit but dark.
            const QRgb ground = image.pixel(gl.width / 4, gl.height - 10);
            QVERIFY(qAlpha(ground) > 0);
            QVERIFY(qRed(ground) < 30);
        } else {
            QVERIFY(belowLevel > 200);
        }
        QCOMPARE(e.landscapeShadowReady, sunUpWithShadows);
        if (sunUpWithShadows) {
            QCOMPARE(e.landscapeShadowSize, 4096);
            QVERIFY(e.shadowFramebuffers[0] != 0 && e.shadowDepthTextures[0] != 0);
        }
    }

    // The horizon glow at night over a grey sky: drawn from its tube's vertex colours, every pixel is
    // that of the glow's textured tube within a level (the picture read the same at every height, once
    // at each pixel, its dim end left out), and the glow shows (a pixel dimmed by more than ten levels).
    void horizonGlowFromItsColours()
    {
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        planetariumView(gl, 1.2f);
        // A star picture: a round spot fading from its centre, colour and alpha its level.
        QImage picture(64, 64, QImage::Format_ARGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float d2 = (x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f);
                const int level = int(std::lround(255.0 * std::exp(-d2 / 120.0)));
                picture.setPixel(x, y, qRgba(level, level, level, level));
            }
        QOpenGLTexture texture(QOpenGLTexture::Target2D);
        texture.setData(picture, QOpenGLTexture::DontGenerateMipMaps);
        texture.setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
        texture.setWrapMode(QOpenGLTexture::ClampToEdge);
        e.starGlowTexture = &texture;
        // The textured tube's handles, as the view's GL start makes them.
        e.tubeMesh1.vertexArray = new QOpenGLVertexArrayObject;
        e.tubeMesh1.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        e.tubeMesh1.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        QVERIFY(e.MakeTube(e.tubeMesh1, HorizonGlowBottom, HorizonGlowTop, HorizonGlowSegments, 0xFFFFFFFFu,
                           0xFFFFFFFFu, false));
        // The picture is the same either way up: its rows as uploaded.
        QVERIFY(e.MakeHorizonGlow(picture));
        QVERIFY(e.programVertexColour.isLinked());
        // Looking down at the tube, which lies below the eye at the landscape sphere's centre (5 -
        // LandscapeElevation / 10 scene units down).
        const QVector3D forward(0, 2.2f, 1), up(0, -1, 2.2f);
        gl.look(forward, up, 1.2f);
        setCameraAxes(e, forward, up);
        auto *f = gl.target.context.functions();
        const auto drawn = [&] {
            gl.clear();
            f->glClearColor(0.6f, 0.6f, 0.6f, 1.0f);
            f->glClear(GL_COLOR_BUFFER_BIT);
            f->glEnable(GL_CULL_FACE);
            e.BindBasicProgram();
            e.DrawLandscape3D(e.ComposeFrameState(), int(0x80808080u));
            return gl.image();
        };
        const QImage coloured = drawn();
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        e.programVertexColour.removeAllShaders();
        const QImage textured = drawn();
        int largest = 0, dimmed = 0;
        for (int y = 0; y < gl.height; ++y)
            for (int x = 0; x < gl.width; ++x) {
                const QRgb a = coloured.pixel(x, y), b = textured.pixel(x, y);
                largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
                dimmed = std::max(dimmed, 153 - qGreen(a));
            }
        QVERIFY2(largest <= 1, qPrintable(QString::number(largest)));
        QVERIFY2(dimmed > 10, qPrintable(QString::number(dimmed)));
    }

    // A model of two nodes: the first a small bright square near the eye, the second a large dark wall
    // behind it. Depth is cleared once for the model, so the wall drawn later stays behind the square.
    void nodesHideOneAnotherByDepth()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        planetariumView(gl, 0.8f);
        // Model z = -0.25 (square) and -0.5 (wall) come in front of the eye (the model is turned
        // upside down about x); a speck at z = 0.5 keeps the model's box centred on the origin.
        const QByteArray obj =
            "mtllib ground.mtl\n"
            "o near\nusemtl bright\n"
            "v -0.05 -0.05 -0.25\nv 0.05 -0.05 -0.25\nv 0.05 0.05 -0.25\nv -0.05 0.05 -0.25\n"
            "f 1 2 3\nf 1 3 4\n"
            "o far\nusemtl dark\n"
            "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 0.5 -0.5\nv -0.5 0.5 -0.5\n"
            "v 0 0 0.5\nv 0.01 0 0.5\nv 0 0.01 0.5\n"
            "f 5 6 7\nf 5 7 8\nf 9 10 11\n";
        QVERIFY(loadLandscape(e, folder.path(), obj, kMaterials, 1.0f, 0.0f));
        QVERIFY(e.m_landscapeModel->gpu.m_rootNode_mesh);
        int nodesWithMeshes = 0;
        const std::function<void(const ModelNode &)> count = [&](const ModelNode &n) {
            nodesWithMeshes += n.meshes.empty() ? 0 : 1;
            for (const ModelNode &c : n.children)
                count(c);
        };
        count(*e.m_landscapeModel->gpu.m_rootNode_mesh);
        QCOMPARE(nodesWithMeshes, 2);

        gl.clear();
        auto *f = gl.target.context.functions();
        f->glDisable(GL_CULL_FACE);
        e.BindBasicProgram();
        e.DrawLandscape3D(e.ComposeFrameState(), int(0x80808080u));
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        const QImage image = gl.image();
        const QRgb centre = image.pixel(gl.width / 2, gl.height / 2);
        const QRgb corner = image.pixel(8, 8);
        QVERIFY2(qRed(centre) > 100, qPrintable(QString::number(qRed(centre))));
        QVERIFY(qAlpha(corner) > 0); // the wall is drawn around the square
        QVERIFY(qRed(corner) < 30);
    }
};

QTEST_MAIN(GalaxiesLandscapeTest)
#include "gltest_galaxies_landscape.moc"
