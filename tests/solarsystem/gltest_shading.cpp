// The solar-system shading programs on a real OpenGL context: every program
// of the 3.30 and 4.10 sets compiles and links from its own variant, the
// planet program's pixels follow its lighting formula (colour map x vertex
// light x scene luminosity, green and blue also x the night-mode factor), the
// eclipse term falls to its floor behind an occluder on the Sun line and the
// ring band darkens by its texture's luminance; the shadow depth pass leaves
// the GL state as it found it and writes the orthographic depth of the
// light matrix, logging its depth check once only.
#include "RenderTestFixture.h"
#include "ShadersFromSource.h"
#include "TestSupport.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/MeshGeometry.h"
#include "engine3d/ModelImport.h"
#include "solarsystem/OccluderTable.h"

#include <QGuiApplication>
#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShader>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QTemporaryFile>
#include <QtTest>

#include <array>
#include <map>
#include <memory>

using namespace testsupport;

namespace
{

constexpr int kSize = 63; // viewport of the pixel tests, pixels (odd: the centre pixel is the view axis)

// The program log in a temporary file while an object of this class lives.
class LogCapture
{
  public:
    LogCapture()
    {
        file.open();
        SetProgramLogFile(&file);
    }
    ~LogCapture() { SetProgramLogFile(nullptr); }
    // Lines of the log that contain text.
    int count(const QString &text)
    {
        file.flush();
        int n = 0;
        for (const QString &line : QString::fromUtf8(readFile(file.fileName())).split(QLatin1Char('\n')))
            n += line.contains(text) ? 1 : 0;
        return n;
    }

  private:
    QTemporaryFile file;
};

// An engine with one shader set in a context of that version and a kSize^2 framebuffer bound.
struct ShadingFixture {
    OffscreenTarget target;
    std::unique_ptr<EngineUnderTest> engine;
    MeshHandles sphere;
    int sphereIndexCount = 0;

    bool make(int major, int minor, const QString &glsl)
    {
        SetMessageBoxFunction(&silentMessageBox);
        if (!target.Create(major, minor, kSize, kSize))
            return false;
        engine = std::make_unique<EngineUnderTest>();
        engine->resolve(&target.context, &target.surface);
        engine->LoadShaderSet(ChooseShaderSet(false, glsl));
        target.framebuffer->bind();
        return engine->fatalFailures == 0;
    }

    ~ShadingFixture()
    {
        delete sphere.vertexArray;
        delete sphere.vertexBuffer;
        delete sphere.indexBuffer;
    }

    QOpenGLExtraFunctions *gl() { return target.context.extraFunctions(); }

    // Unit sphere, pole on +z, 64 bands x 128 segments.
    bool makeSphere()
    {
        sphere.vertexArray = new QOpenGLVertexArrayObject;
        sphere.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        sphere.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        sphereIndexCount = int(SphereSimpleArrays(1.0f, 64, 128).indices.size());
        return engine->MakeSphereSimple(sphere, 1.0f, 64, 128);
    }

    // Orthographic view from +x (up +z) of the box +-1.25: the sphere's point (1, 0, 0) at the centre.
    static QMatrix4x4 viewFromPlusX()
    {
        QMatrix4x4 projection, view;
        projection.ortho(-1.25f, 1.25f, -1.25f, 1.25f, 0.1f, 10.0f);
        view.lookAt(QVector3D(5, 0, 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1));
        return projection * view;
    }

    void drawSphere()
    {
        sphere.vertexArray->bind();
        sphere.indexBuffer->bind();
        gl()->glDrawElements(GL_TRIANGLE_STRIP, sphereIndexCount, GL_UNSIGNED_SHORT, nullptr);
        sphere.vertexArray->release();
    }

    QColor centre() const { return target.Image().pixelColor(kSize / 2, kSize / 2); }

    // Raw RGBA bytes of the centre pixel, alpha not folded into the colour.
    std::array<int, 4> rawCentre()
    {
        quint8 rgba[4] = {0, 0, 0, 0};
        gl()->glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // The whole viewport as one quad: attribute 0 holds (x, y, 0, 1) in normalised device
    // coordinates; attributes 1 (colour) and 2 (texture coordinate) are constant.
    void drawScreenQuad(const QVector4D &colour = QVector4D(1, 1, 1, 1))
    {
        const float corners[16] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        QOpenGLVertexArrayObject vertexArray;
        vertexArray.create();
        vertexArray.bind();
        QOpenGLBuffer buffer(QOpenGLBuffer::VertexBuffer);
        buffer.create();
        buffer.bind();
        buffer.allocate(corners, int(sizeof corners));
        gl()->glEnableVertexAttribArray(0);
        gl()->glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
        gl()->glVertexAttrib4f(1, colour.x(), colour.y(), colour.z(), colour.w());
        gl()->glVertexAttrib2f(2, 0.5f, 0.5f);
        gl()->glVertexAttrib3f(4, 0.0f, 0.0f, 1.0f);
        gl()->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        vertexArray.release();
        buffer.release();
    }
};

// Affine map of the screen quad's (x, y) onto the square centre + x s u + y s v (scene units); its
// z goes along u x v, so that the matrix can be inverted.
QMatrix4x4 quadOnto(const QVector3D &centre, const QVector3D &u, const QVector3D &v, float s)
{
    const QVector3D w = QVector3D::crossProduct(u, v);
    return QMatrix4x4(s * u.x(), s * v.x(), w.x(), centre.x(), s * u.y(), s * v.y(), w.y(), centre.y(),
                      s * u.z(), s * v.z(), w.z(), centre.z(), 0, 0, 0, 1);
}

// A square plane (side 1, scene units) of the landscape model, half way from target to the light
// along direction, perpendicular to it; its depth drawn into shadow slot 2 through light.
struct PlaneInShadowMap {
    QVector3D direction = QVector3D(0, 1, 1).normalized();
    QVector3D target{0.5f, -0.25f, 0.0f};
    float r = 2.0f;
    QMatrix4x4 light = render3D::LightMatrix(direction, target, r, -1.0f);
    QVector3D centre = target + 0.5f * r * direction;
    QVector3D u{1, 0, 0};
    QVector3D v = QVector3D::crossProduct(direction, u).normalized();

    bool draw(EngineUnderTest &e)
    {
        e.EnsureShadowFramebuffers();
        if (!e.ShadowSlotReady(2))
            return false;
        std::vector<float> vertices;
        for (const QVector3D &corner : {centre - 0.5f * u - 0.5f * v, centre + 0.5f * u - 0.5f * v,
                                        centre + 0.5f * u + 0.5f * v, centre - 0.5f * u + 0.5f * v}) {
            float vertex[13] = {corner.x(), corner.y(), corner.z(), 1.0f};
            vertices.insert(vertices.end(), vertex, vertex + 13);
        }
        const quint32 indices[6] = {0, 1, 2, 0, 2, 3};
        e.m_landscapeModel = std::make_unique<LandscapeModel>();
        ModelGpuFields &gpu = e.m_landscapeModel->gpu;
        gpu.m_vertexBuffer_mesh = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        gpu.m_indexBuffer_mesh = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        if (!gpu.m_vertexBuffer_mesh->create() || !gpu.m_indexBuffer_mesh->create())
            return false;
        gpu.m_vertexBuffer_mesh->bind();
        gpu.m_vertexBuffer_mesh->allocate(vertices.data(), int(vertices.size() * sizeof(float)));
        gpu.m_indexBuffer_mesh->bind();
        gpu.m_indexBuffer_mesh->allocate(indices, int(sizeof indices));
        ModelNode root;
        auto mesh = std::make_shared<ModelMesh>();
        mesh->indexCount = 6;
        root.meshes.push_back(mesh);
        e.ShadowPass(e.shadowFramebuffers[2], 2048, light, &root, QMatrix4x4(), true, true);
        return e.shadowDrawCount == 1;
    }
};

// 1 x 1 texture of one colour.
std::unique_ptr<QOpenGLTexture> solidTexture(QColor colour)
{
    QImage picture(1, 1, QImage::Format_RGBA8888);
    picture.fill(colour);
    auto texture = std::make_unique<QOpenGLTexture>(picture, QOpenGLTexture::DontGenerateMipMaps);
    texture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
    return texture;
}

// programPlanets as RenderSphere sets it for a plain lit sphere seen along the light: the colour map
// on unit 0, everything optional off.
void setPlainPlanetUniforms(EngineUnderTest &e, float luminosity, float nightFactor)
{
    ShaderProgram &p = e.programPlanets;
    p.bind();
    p.setUniformValue("texturePrincipale", 0);
    p.setUniformValue("textureBump", 1);
    p.setUniformValue("textureNuit", 3);
    p.setUniformValue("textureReflexion", 4);
    p.setUniformValue("textureMetallicRough", 2);
    e.BindShadowMap(p, 0);
    p.setUniformValue("mvp_matrix", ShadingFixture::viewFromPlusX());
    p.setUniformValue("mat", QMatrix4x4());
    p.setUniformValue("u_normal_mat", QMatrix4x4());
    p.setUniformValue("u_lightMat", QMatrix4x4());
    p.setUniformValue("v_diffuse", QVector4D(1, 1, 1, 1));
    p.setUniformValue("v_light", QVector3D(1, 0, 0));
    p.setUniformValue("params", QVector4D(1, 0, 0, 0));
    p.setUniformValue("params2", QVector4D(luminosity, nightFactor, 0, 0));
    p.setUniformValue("params4", QVector4D(0, 0, 0, 0));
    p.setUniformValue("u_couleurTaille", QVector2D(0, 0));
    p.setUniformValue("u_reliefTaille", QVector2D(0, 0));
    p.setUniformValue("v_specularStrength", 0.0f);
    p.setUniformValue("v_pbr", QVector4D(0, 0, 0, 0));
    p.setUniformValue("u_shadowParams", QVector4D(0, 0, 0.002f, 1));
    p.setUniformValue("u_shadowViz", 0.0f);
    for (const char *name : {"u_occ0", "u_occ1", "u_occ2", "u_occ3"})
        p.setUniformValue(name, QVector4D(0, 0, 0, -1));
    p.setUniformValue("u_recvPhys", QVector4D(0, 0, 0, -1));
    p.setUniformValue("u_angSunRadius", 0.0f);
    p.setUniformValue("u_ringShadow", QVector2D(0, 0));
}

// Expected byte of a colour channel c (0..255) times factor.
int scaled(int c, double factor)
{
    return int(std::lround(c * factor));
}

void compareColour(const QColor &actual, int r, int g, int b)
{
    QVERIFY2(std::abs(actual.red() - r) <= 2 && std::abs(actual.green() - g) <= 2 &&
                 std::abs(actual.blue() - b) <= 2,
             qPrintable(QStringLiteral("pixel (%1, %2, %3), expected (%4, %5, %6)")
                            .arg(actual.red())
                            .arg(actual.green())
                            .arg(actual.blue())
                            .arg(r)
                            .arg(g)
                            .arg(b)));
}

void addVariantColumns()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("glsl");
}

// Draws the sphere and compares its centre pixel with a grey level; no GL error.
void drawSphereAndCompareGrey(ShadingFixture &f, int grey)
{
    f.drawSphere();
    compareColour(f.centre(), grey, grey, grey);
    QCOMPARE(f.gl()->glGetError(), GLenum(GL_NO_ERROR));
}

// A row of the shader set "33" or "41", named "<set> <name>".
QTestData &variantRow(const char *variant, const char *name)
{
    const bool core33 = variant[0] == '3';
    return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(variant, name)))
           << (core33 ? 3 : 4) << (core33 ? 3 : 1) << QString(core33 ? "3.30" : "4.10");
}

// One row per desktop shader set.
void addVariantRows()
{
    addVariantColumns();
    QTest::newRow("33") << 3 << 3 << "3.30";
    QTest::newRow("41") << 4 << 1 << "4.10";
}

} // namespace

class ShadingGlTest : public QObject
{
    Q_OBJECT
    // One engine per shader set for the whole run (shaders, sphere and shadow maps made once), made
    // current with its framebuffer bound and the common GL state reset for each test.
    std::map<QString, std::unique_ptr<ShadingFixture>> fixtures;
    // The fixture of the current row's shader set.
    ShadingFixture *rowFixture()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, glsl);
        return use(major, minor, glsl);
    }
    ShadingFixture *use(int major, int minor, const QString &glsl)
    {
        std::unique_ptr<ShadingFixture> &slot = fixtures[glsl];
        if (!slot) {
            slot = std::make_unique<ShadingFixture>();
            if (!slot->make(major, minor, glsl) || !slot->makeSphere()) {
                slot.reset();
                return nullptr;
            }
        }
        ShadingFixture &f = *slot;
        if (!f.target.context.makeCurrent(&f.target.surface))
            return nullptr;
        f.target.framebuffer->bind();
        QOpenGLExtraFunctions *gl = f.gl();
        gl->glViewport(0, 0, kSize, kSize);
        gl->glDisable(GL_DEPTH_TEST);
        gl->glDisable(GL_BLEND);
        gl->glDisable(GL_CULL_FACE);
        gl->glDepthMask(GL_TRUE);
        gl->glActiveTexture(GL_TEXTURE0);
        f.target.Clear();
        return &f;
    }

  private slots:
    void initTestCase() { SetMessageBoxFunction(&silentMessageBox); }
    void cleanupTestCase()
    {
        for (auto &[glsl, fixture] : fixtures)
            if (fixture && fixture->target.context.makeCurrent(&fixture->target.surface))
                fixture.reset();
    }

    void programsBuildFromTheirVariant_data() { addVariantRows(); }
    void programsBuildFromTheirVariant()
    {
        ShadingFixture *fixture = rowFixture();
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        QFETCH(QString, glsl);
        const QByteArray header = glsl == QLatin1String("3.30") ? "#version 330 core" : "#version 410 core";
        QVERIFY2(e.programRings.link(), qPrintable(e.programRings.log()));
        for (QOpenGLShaderProgram *program : {&e.programPlanets, &e.programSimplePlanets, &e.programShadow,
                                              &e.programRings, &e.programAtmosphere}) {
            QVERIFY2(program->isLinked(), qPrintable(program->log()));
            QCOMPARE(program->shaders().size(), 2);
            for (QOpenGLShader *shader : program->shaders())
                QVERIFY2(shader->sourceCode().startsWith(header), shader->sourceCode().left(40).constData());
        }
        // The interface the passes write: eclipse, ring and shadow uniforms are live in the programs.
        for (const char *name : {"u_occ0", "u_sunPos", "u_angSunRadius", "u_recvPhys", "u_ringShadow",
                                 "u_ringPlane", "u_shadowParams", "shadowMap", "params2", "params4"})
            QVERIFY2(e.programPlanets.uniformLocation(name) >= 0, name);
        for (const char *name :
             {"u_occ3", "u_recvPhys", "cloudParams", "u_cloudDetail", "params3", "shadowMap"})
            QVERIFY2(e.programSimplePlanets.uniformLocation(name) >= 0, name);
        for (const char *name : {"u_ringMatPhys", "u_occ0", "params2", "v_diffuse"})
            QVERIFY2(e.programRings.uniformLocation(name) >= 0, name);
        for (const char *name : {"M", "MVP", "viewPos", "sunPos", "colorZenith", "colorHorizon",
                                 "colorSunBand", "twilightT", "lum"})
            QVERIFY2(e.programAtmosphere.uniformLocation(name) >= 0, name);
        QCOMPARE(e.programAtmosphere.attributeLocation("position"), 0);
        QCOMPARE(e.programPlanets.attributeLocation("a_tangent"), 5);
        QCOMPARE(f.gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Centre pixel of a lit sphere seen along the light: texel x vertex light (1 at the centre) x
    // (L, L k, L k); the Sun's draw (params 0) is the colour map alone.
    void plainSphereFollowsTheLightingFormula_data()
    {
        addVariantColumns();
        QTest::addColumn<float>("luminosity");
        QTest::addColumn<float>("night");
        QTest::addColumn<float>("sunlight");
        const struct {
            const char *name;
            float l, k, x;
        } cases[] = {{"day", 1.0f, 1.0f, 1.0f},
                     {"dimmed", 0.8f, 1.0f, 1.0f},
                     {"night mode", 0.8f, 0.3f, 1.0f},
                     {"sun, unlit", 1.0f, 1.0f, 0.0f}};
        for (const char *variant : {"33", "41"})
            for (const auto &c : cases)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(variant, c.name)))
                    << (variant[0] == '3' ? 3 : 4) << (variant[0] == '3' ? 3 : 1)
                    << QString(variant[0] == '3' ? "3.30" : "4.10") << c.l << c.k << c.x;
    }
    void plainSphereFollowsTheLightingFormula()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, glsl);
        QFETCH(float, luminosity);
        QFETCH(float, night);
        QFETCH(float, sunlight);
        ShadingFixture *fixture = use(major, minor, glsl);
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        f.target.Clear();
        auto texture = solidTexture(QColor(200, 150, 100));
        f.gl()->glActiveTexture(GL_TEXTURE0);
        texture->bind();
        setPlainPlanetUniforms(*f.engine, luminosity, night);
        // With the light at 90 degrees, sunlight per vertex leaves the centre black; the Sun ignores it.
        f.engine->programPlanets.setUniformValue("params", QVector4D(sunlight, 0, 0, 0));
        f.drawSphere();
        compareColour(f.centre(), scaled(200, luminosity), scaled(150, luminosity * night),
                      scaled(100, luminosity * night));
        // Background outside the sphere untouched.
        QCOMPARE(f.target.Image().pixelColor(1, 1).alpha(), 0);

        // Light 60 degrees off the view axis: Lambert's cosine 0.5 for the sunlit sphere.
        f.target.Clear();
        f.engine->programPlanets.setUniformValue("v_light", QVector3D(0.5f, 0.0f, std::sqrt(0.75f)));
        f.drawSphere();
        const double lambert = sunlight > 0.5f ? 0.5 : 1.0;
        compareColour(f.centre(), scaled(200, luminosity * lambert),
                      scaled(150, luminosity * night * lambert), scaled(100, luminosity * night * lambert));
        QCOMPARE(f.gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Earth receiving the Moon's shadow, Sun on +z of the scene frame: the eclipse uniforms from the
    // body records (SetOccluderUniforms), the darkening at the sphere point that faces the Sun.
    void eclipseTermFromTheBodyRecords_data()
    {
        addVariantColumns();
        QTest::addColumn<double>("moonZ");      // heliocentric z of the Moon, 10^6 km (Earth at -149.6)
        QTest::addColumn<double>("moonOffset"); // its x offset off the Sun line, 10^6 km
        QTest::addColumn<double>("factor");     // expected light fraction
        for (const char *variant : {"33", "41"}) {
            auto row = [variant](const char *name) -> QTestData & { return variantRow(variant, name); };
            // 0.35e6 km from the Earth the Moon's disc exceeds the Sun's: total, the 0.12 floor.
            row("total eclipse") << -149.25 << 0.0 << 0.12;
            // The Moon beyond the Earth casts nothing on the day side.
            row("moon behind") << -149.95 << 0.0 << 1.0;
            // Far off the line: nothing.
            row("moon off the line") << -149.25 << 0.05 << 1.0;
        }
    }
    void eclipseTermFromTheBodyRecords()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, glsl);
        QFETCH(double, moonZ);
        QFETCH(double, moonOffset);
        QFETCH(double, factor);
        ShadingFixture *fixture = use(major, minor, glsl);
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        e.Planetarium = false;
        e.PositionObservateur[0] = e.PositionObservateur[1] = e.PositionObservateur[2] = 0.0;
        e.Planete[BodySun].Diametre = 1392700.0;
        e.Planete[BodyEarth].Diametre = 12742.0;
        e.Planete[BodyEarth].Z = -149.6;
        e.Planete[BodyMoon].Diametre = 3474.8;
        e.Planete[BodyMoon].Z = moonZ;
        e.Planete[BodyMoon].X = -moonOffset;
        f.target.Clear();
        auto texture = solidTexture(QColor(200, 200, 200));
        f.gl()->glActiveTexture(GL_TEXTURE0);
        texture->bind();
        setPlainPlanetUniforms(e, 1.0f, 1.0f);
        // The sphere's centre pixel has the geometric normal (0, 0, 1) (towards the Sun): u_normal_mat
        // turns the mesh's +x to +z.
        QMatrix4x4 turn;
        turn.rotate(-90.0f, 0, 1, 0);
        e.programPlanets.setUniformValue("u_normal_mat", turn);
        e.SetOccluderUniforms(e.programPlanets, BodyEarth, OccluderModeBody);
        drawSphereAndCompareGrey(f, scaled(200, factor));
    }

    // Ring-band shadow: the band between the point and the Sun darkens by 1 - a 0.65 with a = 1.8 x the
    // ring texel's luminance (clamped to 1), never below 0.12.
    void ringBandDarkening_data()
    {
        addVariantColumns();
        QTest::addColumn<int>("grey");       // ring texel, 0..255
        QTest::addColumn<float>("strength"); // u_ringShadow.y
        QTest::addColumn<float>("radius");   // distance of the crossing from the ring centre
        QTest::addColumn<double>("factor");
        for (const char *variant : {"33", "41"}) {
            auto row = [variant](const char *name) -> QTestData & { return variantRow(variant, name); };
            const double a = std::min(1.0, 1.8 * 51.0 / 255.0);
            row("faint ring") << 51 << 0.65f << 1.0f << 1.0 - a * 0.65;
            row("opaque ring") << 255 << 0.65f << 1.0f << 0.35;
            row("floor") << 255 << 2.0f << 1.0f << 0.12;
            row("inside the inner edge") << 255 << 0.65f << 0.3f << 1.0;
            row("beyond the outer edge") << 255 << 0.65f << 2.5f << 1.0;
        }
    }
    void ringBandDarkening()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, glsl);
        QFETCH(int, grey);
        QFETCH(float, strength);
        QFETCH(float, radius);
        QFETCH(double, factor);
        ShadingFixture *fixture = use(major, minor, glsl);
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        f.target.Clear();
        auto surface = solidTexture(QColor(200, 200, 200));
        auto ring = solidTexture(QColor(grey, grey, grey));
        f.gl()->glActiveTexture(GL_TEXTURE3);
        ring->bind();
        f.gl()->glActiveTexture(GL_TEXTURE0);
        surface->bind();
        setPlainPlanetUniforms(e, 1.0f, 1.0f);
        ShaderProgram &p = e.programPlanets;
        QMatrix4x4 turn;
        turn.rotate(-90.0f, 0, 1, 0);
        p.setUniformValue("u_normal_mat", turn);
        // Receiver of radius 1 at (radius, 0, 0): its centre pixel's point (radius, 0, 1) sees the Sun
        // along +z through the ring plane z = 5 (centre (0, 0, 5), radii 0.5 and 2).
        p.setUniformValue("u_recvPhys", QVector4D(radius, 0, 0, 1));
        p.setUniformValue("u_sunPos", QVector3D(radius, 0, 1000));
        p.setUniformValue("u_angSunRadius", 0.0f);
        p.setUniformValue("u_ringShadow", QVector2D(1.0f, strength));
        p.setUniformValue("u_ringPlane", QVector4D(0, 0, 1, 5));
        p.setUniformValue("u_ringRadii", QVector2D(0.5f, 2.0f));
        p.setUniformValue("u_ringCenter", QVector3D(0, 0, 5));
        drawSphereAndCompareGrey(f, scaled(200, factor));
    }

    // ShadowPass with the space view's empty selection: the map is cleared, nothing is drawn, and
    // every piece of state the pass touches comes back; the depth check is logged once only.
    void shadowPassRestoresTheState_data() { addVariantRows(); }
    void shadowPassRestoresTheState()
    {
        ShadingFixture *fixture = rowFixture();
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        QOpenGLExtraFunctions *gl = f.gl();
        e.EnsureShadowFramebuffers();
        for (int slot = 0; slot < 3; ++slot)
            QVERIFY(e.ShadowSlotReady(slot));
        QCOMPARE(e.ShadowSlotSize(0), 4096);
        QCOMPARE(e.ShadowSlotSize(1), 4096);
        QCOMPARE(e.ShadowSlotSize(2), 2048);
        const auto framebuffers = e.shadowFramebuffers;
        const auto textures = e.shadowDepthTextures;
        e.EnsureShadowFramebuffers();
        QVERIFY(e.shadowFramebuffers == framebuffers && e.shadowDepthTextures == textures);
        QVERIFY(e.dummyShadowTexture != 0);
        // The placeholder compares depth like a map and is lit beyond its edge.
        GLint unit = 0, wrap = 0, compare = 0, function = 0;
        gl->glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        gl->glActiveTexture(GL_TEXTURE0 + 5);
        gl->glBindTexture(GL_TEXTURE_2D, e.dummyShadowTexture);
        gl->glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        gl->glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
        gl->glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, &function);
        gl->glActiveTexture(GLenum(unit));
        QCOMPARE(wrap, GLint(GL_CLAMP_TO_BORDER));
        QCOMPARE(compare, GLint(GL_COMPARE_REF_TO_TEXTURE));
        QCOMPARE(function, GLint(GL_LEQUAL));

        QOpenGLVertexArrayObject vertexArray;
        QVERIFY(vertexArray.create());
        auto run = [&](bool culling) {
            f.target.framebuffer->bind();
            gl->glViewport(3, 4, 50, 60);
            gl->glDisable(GL_DEPTH_TEST);
            if (culling)
                gl->glEnable(GL_CULL_FACE);
            else
                gl->glDisable(GL_CULL_FACE);
            gl->glDepthMask(GL_FALSE);
            e.programBasic.bind();
            vertexArray.bind();
            GLint program = 0;
            gl->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
            ModelNode root;
            e.shadowCasterIndex = -1;
            e.ShadowPass(e.shadowFramebuffers[2], 2048, QMatrix4x4(), &root, QMatrix4x4(), false, true);
            GLint viewport[4], framebuffer = 0, currentProgram = 0, array = 0;
            GLboolean mask = GL_TRUE;
            gl->glGetIntegerv(GL_VIEWPORT, viewport);
            gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
            gl->glGetIntegerv(GL_CURRENT_PROGRAM, &currentProgram);
            gl->glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
            gl->glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
            QCOMPARE(viewport[0], 3);
            QCOMPARE(viewport[1], 4);
            QCOMPARE(viewport[2], 50);
            QCOMPARE(viewport[3], 60);
            QCOMPARE(GLuint(framebuffer), f.target.framebuffer->handle());
            QCOMPARE(currentProgram, program);
            QCOMPARE(GLuint(array), vertexArray.objectId());
            QCOMPARE(mask, GLboolean(GL_FALSE));
            QVERIFY(!gl->glIsEnabled(GL_DEPTH_TEST));
            QCOMPARE(bool(gl->glIsEnabled(GL_CULL_FACE)), culling);
            QVERIFY(!gl->glIsEnabled(GL_POLYGON_OFFSET_FILL));
            QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
            QCOMPARE(e.shadowDrawCount, 0);
        };
        e.shadowPassProbeLogged = false;
        LogCapture log;
        run(true);
        run(false);
        run(true);
        // One depth check per view, not one per frame; the cleared map reads 1.
        QCOMPARE(log.count(QStringLiteral("[ShadowPass Windows Test] Depth Value au centre du FBO:  1.00")),
                 1);
        QCOMPARE(log.count(QStringLiteral("[ShadowPass Windows Test]")), 1);
        // A null root or framebuffer 0 changes nothing at all.
        gl->glViewport(1, 2, 30, 40);
        ModelNode root;
        e.ShadowPass(0, 2048, QMatrix4x4(), &root, QMatrix4x4(), false, true);
        e.ShadowPass(e.shadowFramebuffers[2], 2048, QMatrix4x4(), nullptr, QMatrix4x4(), false, true);
        GLint viewport[4];
        gl->glGetIntegerv(GL_VIEWPORT, viewport);
        QCOMPARE(viewport[2], 30);
        vertexArray.release();
    }

    // A square plane of the landscape model facing a light from +y+z, half way to the light from the
    // target: the depth map holds its orthographic depth through LightMatrix; around it the cleared 1.
    void depthMapOfAPlane_data() { addVariantRows(); }
    void depthMapOfAPlane()
    {
        ShadingFixture *fixture = rowFixture();
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        QOpenGLExtraFunctions *gl = f.gl();
        PlaneInShadowMap plane;
        QVERIFY(plane.draw(e));
        const QMatrix4x4 &light = plane.light;
        const QVector3D centre = plane.centre, u = plane.u, v = plane.v;
        QCOMPARE(e.shadowDrawCount, 1);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));

        GLint previous = 0;
        gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, e.shadowFramebuffers[2]);
        auto depthAt = [&](const QVector3D &point) {
            const QVector3D ndc = light.map(point);
            const int x = int((ndc.x() * 0.5f + 0.5f) * 2048.0f);
            const int y = int((ndc.y() * 0.5f + 0.5f) * 2048.0f);
            GLfloat depth = -1.0f;
            gl->glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
            return std::pair<float, float>(depth, ndc.z() * 0.5f + 0.5f);
        };
        for (const QVector3D &point : {centre, centre + 0.3f * u + 0.2f * v, centre - 0.4f * u - 0.1f * v}) {
            const auto [depth, expected] = depthAt(point);
            QCOMPARE_NEAR(depth, expected, 1e-5);
        }
        // The orthographic depth of a plane half way to the light: eye at 2.5 r, plane at 2 r from the
        // eye between near 1.2 r and far 3.8 r.
        QCOMPARE_NEAR(depthAt(centre).first, (2.0 - 1.2) / (3.8 - 1.2), 1e-5);
        QCOMPARE(depthAt(centre + 0.8f * u).first, 1.0f);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Percentage-closer lookup of the plane's depth map in the planet program: a point behind the plane
    // (seen from the light) is shadowed, one in front of it or beside its footprint is lit; with the
    // grey debug view the factor itself shows.
    void shadowFactorOfThePlane_data()
    {
        addVariantColumns();
        QTest::addColumn<float>("along"); // offset from the plane towards the light, scene units
        QTest::addColumn<float>("aside"); // offset along the plane's u, scene units
        QTest::addColumn<int>("expected");
        for (const char *variant : {"33", "41"}) {
            auto row = [variant](const char *name) -> QTestData & { return variantRow(variant, name); };
            row("behind the plane") << -1.0f << 0.0f << 0;
            row("in front of the plane") << 0.4f << 0.0f << 255;
            row("beside its footprint") << -1.0f << 0.8f << 255;
        }
    }
    void shadowFactorOfThePlane()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, glsl);
        QFETCH(float, along);
        QFETCH(float, aside);
        QFETCH(int, expected);
        ShadingFixture *fixture = use(major, minor, glsl);
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        PlaneInShadowMap plane;
        QVERIFY(plane.draw(e));
        f.target.framebuffer->bind();
        f.target.Clear();
        auto white = solidTexture(QColor(255, 255, 255));
        f.gl()->glActiveTexture(GL_TEXTURE0);
        white->bind();
        setPlainPlanetUniforms(e, 1.0f, 1.0f);
        ShaderProgram &p = e.programPlanets;
        // A small square around the tested point facing the light; its centre pixel is the point.
        const QVector3D point = plane.centre + along * plane.direction + aside * plane.u;
        const QMatrix4x4 model = quadOnto(point, plane.u, plane.v, 0.01f);
        p.setUniformValue("params", QVector4D(0, 0, 0, 0));
        p.setUniformValue("mat", model);
        p.setUniformValue("mvp_matrix", model.inverted());
        p.setUniformValue("u_lightMat", plane.light);
        p.setUniformValue("u_shadowParams", QVector4D(1.0f, 1.0f, 0.002f, 1.0f / 2048.0f));
        e.BindShadowMap(p, e.shadowDepthTextures[2]);
        f.drawScreenQuad();
        compareColour(f.centre(), expected, expected, expected);
        // The grey debug view shows the factor whatever the colour.
        p.setUniformValue("u_shadowParams", QVector4D(0.0f, 1.0f, 0.002f, 1.0f / 2048.0f));
        p.setUniformValue("u_shadowViz", 1.0f);
        f.target.Clear();
        f.drawScreenQuad(QVector4D(0.2f, 0.2f, 0.2f, 1));
        compareColour(f.centre(), expected, expected, expected);
        QCOMPARE(f.gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // The Earth's unified day/night lighting (bump level 4): the day side gets the colour map x the
    // day gain, no vertex light and no ambient; the night side only its city lights at half strength.
    void unifiedEarthDayAndNight_data() { addVariantRows(); }
    void unifiedEarthDayAndNight()
    {
        ShadingFixture *fixture = rowFixture();
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        auto day = solidTexture(QColor(100, 80, 60));
        auto bump = solidTexture(QColor(128, 128, 255));
        auto lights = solidTexture(QColor(120, 100, 40));
        auto mask = solidTexture(QColor(0, 0, 0));
        f.gl()->glActiveTexture(GL_TEXTURE1);
        bump->bind();
        f.gl()->glActiveTexture(GL_TEXTURE3);
        lights->bind();
        f.gl()->glActiveTexture(GL_TEXTURE4);
        mask->bind();
        f.gl()->glActiveTexture(GL_TEXTURE0);
        day->bind();
        setPlainPlanetUniforms(e, 1.0f, 1.0f);
        ShaderProgram &p = e.programPlanets;
        p.setUniformValue("params", QVector4D(1, 1, 4, 0));
        p.setUniformValue("params4", QVector4D(1.0f, 0.0f, 0.82f, 0.2f));
        p.setUniformValue("fresnelPower", 1.0f);
        p.setUniformValue("earthDayGain", 1.35f);
        p.setUniformValue("v_light2", QVector3D(100, 0, 0));
        p.setUniformValue("obs_pos", QVector3D(5, 0, 0));
        p.setUniformValue("obs_pos_refl", QVector3D(5, 0, 0));
        f.drawSphere();
        compareColour(f.centre(), 135, 108, 81);
        // Night: light from behind; at the centre the rim term (1 - N.V)^p vanishes.
        p.setUniformValue("v_light", QVector3D(-1, 0, 0));
        p.setUniformValue("v_light2", QVector3D(-100, 0, 0));
        f.target.Clear();
        f.drawSphere();
        compareColour(f.centre(), 60, 50, 20);
        QCOMPARE(f.gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Relief lighting (bump level 5) of a flat height map lit along the normal: D x (0.6 + N.L x s)
    // with the self-shadow multiplier s capped at 0.7 even where nothing shadows, and 1 without the
    // self-shadow weight.
    void reliefSelfShadowCap_data()
    {
        addVariantColumns();
        QTest::addColumn<float>("selfShadow"); // u_parallaxOmbre
        QTest::addColumn<double>("factor");
        for (const char *variant : {"33", "41"}) {
            const int major = variant[0] == '3' ? 3 : 4, minor = variant[0] == '3' ? 3 : 1;
            const QString glsl = variant[0] == '3' ? "3.30" : "4.10";
            QTest::newRow(qPrintable(QStringLiteral("%1 self-shadow on").arg(variant)))
                << major << minor << glsl << 1.0f << 1.3;
            QTest::newRow(qPrintable(QStringLiteral("%1 self-shadow off").arg(variant)))
                << major << minor << glsl << 0.0f << 1.6;
        }
    }
    void reliefSelfShadowCap()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, glsl);
        QFETCH(float, selfShadow);
        QFETCH(double, factor);
        ShadingFixture *fixture = use(major, minor, glsl);
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        auto colour = solidTexture(QColor(100, 80, 60));
        auto bump = solidTexture(QColor(128, 128, 255)); // flat normal map, height 0.5
        f.gl()->glActiveTexture(GL_TEXTURE1);
        bump->bind();
        f.gl()->glActiveTexture(GL_TEXTURE0);
        colour->bind();
        setPlainPlanetUniforms(e, 1.0f, 1.0f);
        ShaderProgram &p = e.programPlanets;
        p.setUniformValue("params", QVector4D(0, 0, 5, 0));
        p.setUniformValue("v_light2", QVector3D(1000, 0, 0));
        p.setUniformValue("obs_pos", QVector3D(1000, 0, 0));
        p.setUniformValue("parallaxScale", 0.015f);
        p.setUniformValue("u_parallaxEchelle", 1.0f);
        p.setUniformValue("u_parallaxBord", 0.0f);
        p.setUniformValue("u_parallaxPlis", 0.0f);
        p.setUniformValue("u_parallaxOmbre", selfShadow);
        p.setUniformValue("u_normalePente", 0.0f);
        p.setUniformValue("u_bumpForce", 0.0f);
        p.setUniformValue("u_bumpLimbe", 0.0f);
        p.setUniformValue("u_couleurOmbree", 0.0f);
        f.drawSphere();
        compareColour(f.centre(), scaled(100, factor), scaled(80, factor), scaled(60, factor));
        QCOMPARE(f.gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Simple spheres: plain mode is texel x v_diffuse x vertex light x screen factors x v_diffuse once
    // more; a cloud shell keeps 0.15 of its alpha and cloudParams.z of its colour on the night side and
    // gets (base + 1) on the day side.
    void simpleSphereModes_data() { addVariantRows(); }
    void simpleSphereModes()
    {
        ShadingFixture *fixture = rowFixture();
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        auto texture = solidTexture(QColor(200, 150, 100, 255));
        f.gl()->glActiveTexture(GL_TEXTURE0);
        texture->bind();
        ShaderProgram &p = e.programSimplePlanets;
        p.bind();
        p.setUniformValue("texturePrincipale", 0);
        p.setUniformValue("textureHauteur", 1);
        e.BindShadowMap(p, 0);
        p.setUniformValue("mvp_matrix", ShadingFixture::viewFromPlusX());
        p.setUniformValue("mat", QMatrix4x4());
        p.setUniformValue("u_normal_mat", QMatrix4x4());
        p.setUniformValue("u_lightMat", QMatrix4x4());
        p.setUniformValue("v_light", QVector3D(1, 0, 0));
        p.setUniformValue("v_tintCiel", QVector4D(1, 1, 1, 0));
        p.setUniformValue("v_tintSun", QVector4D(1, 1, 1, 0));
        p.setUniformValue("u_shadowParams", QVector4D(0, 0, 0.002f, 1));
        p.setUniformValue("u_recvPhys", QVector4D(0, 0, 0, -1));
        p.setUniformValue("u_angSunRadius", 0.0f);
        for (const char *name : {"u_occ0", "u_occ1", "u_occ2", "u_occ3"})
            p.setUniformValue(name, QVector4D(0, 0, 0, -1));

        f.target.Clear();
        p.setUniformValue("v_diffuse", QVector4D(0.8f, 0.8f, 0.8f, 1));
        p.setUniformValue("params3", QVector4D(1.0f, 0.5f, 0.0f, 0.0f));
        f.drawSphere();
        const auto plain = f.rawCentre();
        QVERIFY2(std::abs(plain[0] - 128) <= 2 && std::abs(plain[1] - 48) <= 2 &&
                     std::abs(plain[2] - 32) <= 2,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(plain[0]).arg(plain[1]).arg(plain[2])));

        p.setUniformValue("v_diffuse", QVector4D(1, 1, 1, 1));
        p.setUniformValue("params3", QVector4D(1.0f, 1.0f, 0.0f, 1.0f));
        p.setUniformValue("cloudParams", QVector4D(0.38f, 0.05f, 0.02f, 0.0003f));
        p.setUniformValue("u_cloudDetail", QVector4D(0, 0, 0, 0));
        f.target.Clear();
        p.setUniformValue("v_light", QVector3D(-1, 0, 0));
        f.drawSphere();
        const auto night = f.rawCentre();
        QVERIFY2(std::abs(night[0] - 4) <= 1 && std::abs(night[1] - 3) <= 1 && std::abs(night[3] - 38) <= 1,
                 qPrintable(
                     QStringLiteral("%1 %2 %3 %4").arg(night[0]).arg(night[1]).arg(night[2]).arg(night[3])));
        f.target.Clear();
        p.setUniformValue("v_light", QVector3D(1, 0, 0));
        f.drawSphere();
        const auto day = f.rawCentre();
        QVERIFY2(std::abs(day[0] - 204) <= 2 && std::abs(day[1] - 153) <= 2 && day[3] == 255,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(day[0]).arg(day[1]).arg(day[2]).arg(day[3])));
        QCOMPARE(f.gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Rings: texel x v_diffuse x vertex colour x (L, L k, L k); Saturn on the Sun line of a ring
    // point darkens it to the eclipse floor.
    void ringsLitAndEclipsed_data() { addVariantRows(); }
    void ringsLitAndEclipsed()
    {
        ShadingFixture *fixture = rowFixture();
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        auto texture = solidTexture(QColor(200, 200, 200));
        f.gl()->glActiveTexture(GL_TEXTURE0);
        texture->bind();
        ShaderProgram &p = e.programRings;
        QVERIFY(p.bind());
        p.setUniformValue("texturePrincipale", 0);
        p.setUniformValue("mvp_matrix", QMatrix4x4());
        p.setUniformValue("mat", QMatrix4x4());
        p.setUniformValue("v_diffuse", QVector4D(1, 1, 1, 1));
        p.setUniformValue("params2", QVector4D(0.8f, 0.5f, 0, 0));
        p.setUniformValue("u_ringMatPhys", QMatrix4x4());
        p.setUniformValue("u_recvPhys", QVector4D(0, 0, 0, 2.27f));
        p.setUniformValue("u_sunPos", QVector3D(0, 0, 1000));
        p.setUniformValue("u_angSunRadius", 0.005f);
        for (const char *name : {"u_occ0", "u_occ1", "u_occ2", "u_occ3"})
            p.setUniformValue(name, QVector4D(0, 0, 0, -1));
        f.target.Clear();
        f.drawScreenQuad();
        compareColour(f.centre(), 160, 80, 80);
        p.setUniformValue("u_occ2", QVector4D(0, 0, 10, 1));
        f.target.Clear();
        f.drawScreenQuad();
        compareColour(f.centre(), scaled(160, 0.12), scaled(80, 0.12), scaled(80, 0.12));
        QCOMPARE(f.gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Sky dome: below the horizon the horizon colour; looking at the Sun at twilight the Sun-band
    // colour at the horizon, half way to it at the zenith.
    void skyDomeColours_data()
    {
        addVariantColumns();
        QTest::addColumn<QVector3D>("view");
        QTest::addColumn<QVector3D>("sun");
        QTest::addColumn<float>("twilight");
        QTest::addColumn<QVector3D>("expected");
        const QVector3D horizon(0.8f, 0.6f, 0.4f), zenith(0.1f, 0.2f, 0.6f), band(1.0f, 0.4f, 0.0f);
        const float w = 1.0f - std::exp(-3.0f * float(units::HalfPi));
        const QVector3D top = horizon + (zenith - horizon) * w;
        for (const char *variant : {"33", "41"}) {
            auto row = [variant](const char *name) -> QTestData & { return variantRow(variant, name); };
            row("below the horizon") << QVector3D(1, 0, -0.5f) << QVector3D(-1, 0, 0) << 0.0f << horizon;
            row("sun on the horizon at twilight") << QVector3D(1, 0, 0) << QVector3D(1, 0, 0) << 1.0f << band;
            row("sun at the zenith at twilight")
                << QVector3D(0, 0, 1) << QVector3D(0, 0, 1) << 1.0f << (top + band) * 0.5f;
            row("zenith by day") << QVector3D(0, 0, 1) << QVector3D(0, 0, 1) << 0.0f << top;
        }
    }
    void skyDomeColours()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, glsl);
        QFETCH(QVector3D, view);
        QFETCH(QVector3D, sun);
        QFETCH(float, twilight);
        QFETCH(QVector3D, expected);
        ShadingFixture *fixture = use(major, minor, glsl);
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        EngineUnderTest &e = *f.engine;
        ShaderProgram &p = e.programAtmosphere;
        QVERIFY(p.bind());
        const QVector3D eye(0, 0, 1); // observer on the +z axis: up is +z
        const QVector3D d = view.normalized();
        const QVector3D u = std::abs(d.z()) > 0.9f ? QVector3D(1, 0, 0) : QVector3D(0, 0, 1);
        const QVector3D side = QVector3D::crossProduct(d, u).normalized();
        const QMatrix4x4 model = quadOnto(eye + d, side, QVector3D::crossProduct(side, d), 0.001f);
        p.setUniformValue("M", model);
        p.setUniformValue("MVP", QMatrix4x4());
        p.setUniformValue("viewPos", eye);
        p.setUniformValue("sunPos", sun);
        p.setUniformValue("colorHorizon", QVector3D(0.8f, 0.6f, 0.4f));
        p.setUniformValue("colorZenith", QVector3D(0.1f, 0.2f, 0.6f));
        p.setUniformValue("colorSunBand", QVector3D(1.0f, 0.4f, 0.0f));
        p.setUniformValue("twilightT", twilight);
        p.setUniformValue("lum", 1.0f);
        f.target.Clear();
        f.drawScreenQuad();
        compareColour(f.centre(), int(std::lround(expected.x() * 255)), int(std::lround(expected.y() * 255)),
                      int(std::lround(expected.z() * 255)));
        QCOMPARE(f.gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // A sky colour between two levels of the 8-bit framebuffer (127.4 of 255) is dithered, never one
    // flat level: its pixels take the two levels around it in about the right shares and nothing
    // else, so a slow twilight gradient shows no bands.
    void skyDomeDithered_data()
    {
        addVariantColumns();
        for (const char *variant : {"33", "41"}) {
            const int major = variant[0] == '3' ? 3 : 4, minor = variant[0] == '3' ? 3 : 1;
            const QString glsl = variant[0] == '3' ? "3.30" : "4.10";
            QTest::newRow(variant) << major << minor << glsl;
        }
    }
    void skyDomeDithered()
    {
        ShadingFixture *fixture = rowFixture();
        QVERIFY(fixture);
        ShadingFixture &f = *fixture;
        ShaderProgram &p = f.engine->programAtmosphere;
        QVERIFY(p.bind());
        const float level = 127.4f / 255.0f;
        const QVector3D grey(level, level, level);
        const QVector3D eye(0, 0, 1);
        p.setUniformValue("M",
                          quadOnto(eye + QVector3D(0, 0, 1), QVector3D(1, 0, 0), QVector3D(0, 1, 0), 0.001f));
        p.setUniformValue("MVP", QMatrix4x4());
        p.setUniformValue("viewPos", eye);
        p.setUniformValue("sunPos", QVector3D(-1, 0, 0));
        p.setUniformValue("colorHorizon", grey);
        p.setUniformValue("colorZenith", grey);
        p.setUniformValue("colorSunBand", grey);
        p.setUniformValue("twilightT", 0.0f);
        p.setUniformValue("lum", 1.0f);
        f.target.Clear();
        f.drawScreenQuad();
        const QImage image = f.target.Image();
        int low = 0, high = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int v = image.pixelColor(x, y).red();
                QVERIFY2(v == 127 || v == 128, qPrintable(QString::number(v)));
                (v == 127 ? low : high)++;
            }
        const double share = double(high) / double(low + high);
        QVERIFY2(share > 0.25 && share < 0.55, qPrintable(QString::number(share)));
    }
};

QTEST_MAIN(ShadingGlTest)
#include "gltest_shading.moc"
