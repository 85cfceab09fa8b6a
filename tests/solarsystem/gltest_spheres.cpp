// The sphere shading passes, the ringed body and the body glows drawing into
// an offscreen framebuffer: the level-of-detail strips draw their exact index
// counts (triangle or line strips), a lit sphere is bright on the limb toward
// the light and dark away from it, the daylight blend rule, the state each
// pass leaves (basic program, unit 0, cleared units, no GL error, the saved
// switches put back), the bind and missing-texture errors, the globes' program of navigation 3D
// drawing each globe as the planets' program does, the ring halves
// behind and in front of the globe, the ring attribute layout, and the size
// and brightness rules of the glow sprites.
#include "BodyTestFixtures.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/SavedGLState.h"

#include <QFile>
#include <QOpenGLExtraFunctions>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace testsupport;
using namespace bodytests;

namespace
{

constexpr GLenum kPrimitivesGenerated = 0x8C87; // GL_PRIMITIVES_GENERATED (desktop OpenGL)

enum class Pass { Sphere, SimplePlain, SimpleShell, BumpHandOver, BumpEarth };

// Globes of the program comparison.
enum class Globe { Sun, NightLights, ReliefNormalNight, EarthRelief, Saturn, EarthEclipsed };

// Draws of the uniform table.
enum class Draw {
    SphereSun,
    SphereNight,
    SpherePlain,
    BumpRelief,
    BumpNormalNight,
    EarthNoRelief,
    EarthPlanetarium,
    SimpleShell,
    SimplePlain,
    Rings
};

QVector4D uniformVector(QOpenGLShaderProgram &program, const char *name)
{
    GLfloat v[4] = {0, 0, 0, 0};
    const int location = program.uniformLocation(name);
    if (location >= 0)
        QOpenGLContext::currentContext()->functions()->glGetUniformfv(program.programId(), location, v);
    return QVector4D(v[0], v[1], v[2], v[3]);
}

// A stand-in program that declares the uniforms of the planet, simple-sphere and ring programs with
// the types their passes set, and uses every one of them, so that each has a location whatever the
// shader files in use declare. Swapped into a program of the engine for a uniform check.
const char *kProbeVertex = R"(#version 410 core
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texcoord;
layout(location = 3) in vec2 a_texcoord2;
layout(location = 4) in vec3 a_normal;
layout(location = 5) in vec4 a_tangent;
uniform mat4 mvp_matrix;
uniform mat4 mat;
uniform mat4 u_normal_mat;
uniform vec3 v_light;
uniform vec3 v_light2;
uniform vec3 obs_pos;
uniform vec3 obs_pos_refl;
out vec4 probe;
void main()
{
    probe = vec4(v_light + v_light2 + obs_pos + obs_pos_refl + a_normal, 1.0) + a_color + a_tangent +
            vec4(a_texcoord, a_texcoord2) + u_normal_mat[0];
    gl_Position = mvp_matrix * mat * vec4(a_position.xyz, 1.0);
}
)";
const char *kProbeFragment = R"(#version 410 core
uniform sampler2D texturePrincipale;
uniform sampler2D textureHauteur;
uniform sampler2D textureBump;
uniform sampler2D textureNormal;
uniform sampler2D textureNuit;
uniform sampler2D textureReflexion;
uniform sampler2DShadow shadowMap;
uniform vec4 v_diffuse, params, params2, params3, params4, cloudParams, u_cloudDetail, v_pbr, v_specular;
uniform vec4 u_shadowParams, u_occ0, u_occ1, u_occ2, u_occ3, u_recvPhys;
uniform float v_specularStrength, v_specMapMode, parallaxScale, u_parallaxEchelle, u_parallaxBord, u_parallaxPlis;
uniform float u_parallaxOmbre, u_normalePente, fresnelPower, earthDayGain, u_angSunRadius;
uniform vec2 u_couleurTaille, u_reliefTaille, u_ringShadow;
uniform vec3 u_sunPos;
in vec4 probe;
layout(location = 0) out vec4 fragColor;
void main()
{
    vec4 sum = probe + v_diffuse + params + params2 + params3 + params4 + cloudParams + u_cloudDetail + v_pbr +
               v_specular + u_shadowParams + u_occ0 + u_occ1 + u_occ2 + u_occ3 + u_recvPhys +
               vec4(u_couleurTaille, u_reliefTaille) + vec4(u_ringShadow, u_sunPos.xy) +
               vec4(v_specularStrength + v_specMapMode + parallaxScale + u_parallaxEchelle + u_parallaxBord +
                    u_parallaxPlis + u_parallaxOmbre + u_normalePente + fresnelPower + earthDayGain +
                    u_angSunRadius + u_sunPos.z) +
               texture(textureHauteur, vec2(0.5)) + texture(textureBump, vec2(0.5)) +
               texture(textureNormal, vec2(0.5)) + texture(textureNuit, vec2(0.5)) +
               texture(textureReflexion, vec2(0.5)) + vec4(texture(shadowMap, vec3(0.5)));
    fragColor = texture(texturePrincipale, vec2(0.5)) + sum * 1e-30;
}
)";

// The fragment stage ":/shaders/fshader_<stem>_41.glsl", with the macros (when given) defined after its
// #version line as the engine builds the globes' programs.
QByteArray fragmentSource(const QString &stem, const QByteArrayList &macros)
{
    QFile file(QStringLiteral(":/shaders/fshader_%1_41.glsl").arg(stem));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray code = file.readAll();
    QByteArray defines;
    for (const QByteArray &macro : macros)
        defines += "#define " + macro + '\n';
    code.insert(code.indexOf('\n') + 1, defines);
    return code;
}

// Replaces the shaders of program by the probe (probe true) or by its files
// ":/shaders/<v|f>shader_<stem>_41.glsl", the fragment one with the macros defined.
bool relinkProgram(QOpenGLShaderProgram &program, bool probe, const QString &stem,
                   const QByteArrayList &macros = {})
{
    program.removeAllShaders();
    const bool added =
        probe ? program.addShaderFromSourceCode(QOpenGLShader::Vertex, kProbeVertex) &&
                    program.addShaderFromSourceCode(QOpenGLShader::Fragment, kProbeFragment)
              : program.addShaderFromSourceFile(QOpenGLShader::Vertex,
                                                QStringLiteral(":/shaders/vshader_%1_41.glsl").arg(stem)) &&
                    program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentSource(stem, macros));
    return added && program.link();
}

// The macros the globes' programs of navigation 3D are built with: the globes' program, and the same
// without the eclipse term for the globes no occluder can darken.
const QByteArrayList kSpherePass{"OV_SPHERE_PASS"};
const QByteArrayList kSpherePassUnshadowed{"OV_SPHERE_PASS", "OV_NO_ECLIPSE"};

// Empties the globes' program without the eclipse term (as when it did not build), so that every globe
// draws with the globes' program whatever its occluders; the guard returned builds it again.
auto withoutUnshadowedGlobes(EngineUnderTest &e)
{
    e.programSpaceSpheresUnshadowed.removeAllShaders();
    return qScopeGuard([&e] {
        relinkProgram(e.programSpaceSpheresUnshadowed, false, QStringLiteral("planets"),
                      kSpherePassUnshadowed);
    });
}

// The shared fixture's drawing set-up without the sky passes' line batch (a layer above this one):
// context 4.1 core, the 4.10 shaders, the unit quad, a white star sprite and white texture, and a
// w x h framebuffer, bound.
bool makeDrawingFixture(RenderFixture &f, int w, int h)
{
    SetMessageBoxFunction(&silentMessageBox);
    if (!f.target.Create(4, 1, w, h))
        return false;
    f.width = w;
    f.height = h;
    f.engine = std::make_unique<EngineUnderTest>();
    EngineUnderTest &e = *f.engine;
    e.resolve(&f.target.context, &f.target.surface);
    e.LoadShaderSet(ChooseShaderSet(false, QStringLiteral("4.10")));
    e.CreateUnitQuadMesh();
    QImage picture(8, 8, QImage::Format_RGBA8888);
    picture.fill(Qt::white);
    f.white = std::make_unique<QOpenGLTexture>(picture);
    e.starPictureTexture = f.white.get();
    e.whiteTexture = f.white.get();
    e.LargeurVue = w;
    e.HauteurVue = h;
    f.target.framebuffer->bind();
    return e.fatalFailures == 0;
}

} // namespace

Q_DECLARE_METATYPE(Pass)
Q_DECLARE_METATYPE(Draw)
Q_DECLARE_METATYPE(Globe)

class SpheresTest : public QObject
{
    Q_OBJECT

    RenderFixture fixture;
    std::unique_ptr<QOpenGLTexture> colourMap; // plain white sphere map
    QOpenGLFunctions *gl() { return fixture.target.context.functions(); }
    EngineUnderTest &engine() { return *fixture.engine; }

    // A unit sphere 3 units ahead of the camera (looking along +z, 90 x 90 pixels of field 1 rad).
    static QMatrix4x4 sphereAhead()
    {
        QMatrix4x4 model;
        model.translate(0, 0, 3);
        return model;
    }

    void runPass(Pass pass, quint8 lod, const QVector3D &light)
    {
        EngineUnderTest &e = engine();
        e.sphereLight = light;
        const QVector4D white(1, 1, 1, 1);
        switch (pass) {
        case Pass::Sphere:
            e.RenderSphere(colourMap.get(), lod, nullptr, nullptr, 5, white, sphereAhead(), nullptr, false);
            break;
        case Pass::SimplePlain:
            e.RenderSimpleSphere(colourMap.get(), lod, false, 5, nullptr, white, 0.0f, sphereAhead());
            break;
        case Pass::SimpleShell:
            e.RenderSimpleSphere(colourMap.get(), lod, true, 5, nullptr, white, 0.0f, sphereAhead());
            break;
        case Pass::BumpHandOver:
            e.RenderBumpMapping(colourMap.get(), nullptr, nullptr, nullptr, nullptr, 1.0f, 0.0f, light, lod,
                                sphereAhead(), 5, nullptr);
            break;
        case Pass::BumpEarth:
            e.RenderBumpMapping(colourMap.get(), nullptr, nullptr, nullptr, nullptr, 1.0f, 0.0f, light, lod,
                                sphereAhead(), 3, nullptr);
            break;
        }
    }

    // Default scene: navigation 3D, no night mode, triangle strips, blending and depth as a body step.
    void resetScene()
    {
        EngineUnderTest &e = engine();
        e.Planetarium = false;
        e.Planete.fill(DefPlanete{});
        for (double &c : e.PositionObservateur)
            c = 0;
        e.primitiveMode = GL_TRIANGLE_STRIP;
        e.frameState.skyColor[1] = e.frameState.skyColor[2] = e.frameState.skyColor[3] = 0;
        e.sceneLuminosity = 1.0f;
        e.nightModeFactor = 1.0f;
        e.frameState.luminosity[0] = e.frameState.luminosity[1] = 1.0f;
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 1.0f);
        fixture.clear();
        gl()->glDisable(GL_BLEND);
        gl()->glDisable(GL_CULL_FACE);
        gl()->glEnable(GL_DEPTH_TEST);
        gl()->glDepthFunc(GL_LESS);
        gl()->glDepthMask(GL_TRUE);
        while (gl()->glGetError() != GL_NO_ERROR) {
        }
    }

    // The registry with Saturn (green globe, red ring) in a data folder of its own.
    std::unique_ptr<TextureFolder> saturnFolder;
    std::unique_ptr<CelestialBodyRegistry> registry;

  private slots:
    void initTestCase()
    {
        QVERIFY(makeDrawingFixture(fixture, 128, 128));
        QVERIFY(makeSphereMeshes(engine()));
        QImage white(4, 4, QImage::Format_RGBA8888);
        white.fill(Qt::white);
        colourMap = std::make_unique<QOpenGLTexture>(white);
        // Programs that still take their screen factors from "params3" get neutral ones; the passes set
        // "params2" as the planet and ring programs read it.
        for (QOpenGLShaderProgram *program : {&engine().programPlanets, &engine().programRings}) {
            program->bind();
            program->setUniformValue("params3", QVector4D(1, 1, 0, 0));
        }
        saturnFolder = std::make_unique<TextureFolder>(
            std::map<QString, QColor>{{"saturn", QColor(0, 255, 0)}, {"saturn-rings", QColor(255, 0, 0)}});
        registry = std::make_unique<CelestialBodyRegistry>();
        BodyNeedFlags flags{};
        flags[NeedFlag::Saturn] = true;
        flags[NeedFlag::Sun] = true;
        registry->SyncBodies(2, false, true, true, flags, false, true, saturnFolder->path(), 0,
                             &fixture.target.context, &fixture.target.surface);
        QVERIFY(bodytests::sendAllMaps(*registry));
        QVERIFY(registry->saturn && registry->saturn->textures[Saturn3D::RingMap]);
        QVERIFY(registry->sun && registry->sun->textures[SunTextures::SunMap]);
        engine().bodyRegistry = registry.get();
    }

    void cleanupTestCase()
    {
        engine().bodyRegistry = nullptr;
        registry.reset();
        colourMap.reset();
        freeSphereMeshes(engine());
    }

    void init() { resetScene(); }

    // Each lod mesh holds bands x 2 x (segments + 1) indices, and the passes draw exactly that many as a
    // triangle strip, or as a line strip in wireframe.
    void lodIndexCounts_data()
    {
        QTest::addColumn<int>("lod");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        const int counts[5] = {16512, 3660, 1640, 420, 110};
        for (int lod = 1; lod <= 5; ++lod) {
            QTest::addRow("lod %d, triangles", lod) << lod << int(GL_TRIANGLE_STRIP) << counts[lod - 1];
            QTest::addRow("lod %d, wireframe", lod) << lod << int(GL_LINE_STRIP) << counts[lod - 1];
        }
    }
    void lodIndexCounts()
    {
        QFETCH(int, lod);
        QFETCH(int, mode);
        QFETCH(int, count);
        EngineUnderTest &e = engine();
        QCOMPARE(render3D::LodSphereIndexCounts[size_t(lod - 1)], count);
        QCOMPARE(int(render3D::LodSphereBands[size_t(lod - 1)] * 2 *
                     (render3D::LodSphereSegments[size_t(lod - 1)] + 1)),
                 count);
        MeshHandles &mesh = e.lodSphereMeshes[size_t(lod - 1)];
        QVERIFY(mesh.indexBuffer->bind());
        QCOMPARE(mesh.indexBuffer->size(), count * 2);
        e.primitiveMode = mode;
        QOpenGLExtraFunctions *x = fixture.target.context.extraFunctions();
        for (Pass pass : {Pass::Sphere, Pass::SimpleShell, Pass::BumpEarth}) {
            GLuint query = 0;
            x->glGenQueries(1, &query);
            x->glBeginQuery(kPrimitivesGenerated, query);
            runPass(pass, quint8(lod), QVector3D(0, 0, -1));
            x->glEndQuery(kPrimitivesGenerated);
            GLuint primitives = 0;
            x->glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
            x->glDeleteQueries(1, &query);
            // The Earth of navigation 3D is drawn in two parts: its day side, its night side.
            const int strips = pass == Pass::BumpEarth ? 2 : 1;
            QCOMPARE(int(primitives), strips * (mode == GL_TRIANGLE_STRIP ? count - 2 : count - 1));
        }
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // The limb toward the light is lit and the one away from it dark, whichever pass draws the sphere.
    void litLimbFacesTheLight_data()
    {
        QTest::addColumn<Pass>("pass");
        QTest::addColumn<QVector3D>("light");
        QTest::addColumn<bool>("plusXLit");
        QTest::addColumn<bool>("minusXLit");
        const struct {
            const char *name;
            Pass pass;
        } passes[] = {{"RenderSphere", Pass::Sphere},
                      {"RenderSimpleSphere plain", Pass::SimplePlain},
                      {"RenderSimpleSphere cloud shell", Pass::SimpleShell},
                      {"RenderBumpMapping without relief", Pass::BumpHandOver},
                      {"RenderBumpMapping, the Earth", Pass::BumpEarth}};
        for (const auto &p : passes) {
            QTest::addRow("%s, light +x", p.name) << p.pass << QVector3D(1, 0, 0) << true << false;
            QTest::addRow("%s, light -x", p.name) << p.pass << QVector3D(-1, 0, 0) << false << true;
            QTest::addRow("%s, light from the viewer", p.name)
                << p.pass << QVector3D(0, 0, -1) << true << true;
        }
    }
    void litLimbFacesTheLight()
    {
        QFETCH(Pass, pass);
        QFETCH(QVector3D, light);
        QFETCH(bool, plusXLit);
        QFETCH(bool, minusXLit);
        runPass(pass, 3, light);
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
        const QImage image = fixture.image();
        // Surface points seen at x = +-0.6 of the sphere's centre (normal (+-0.6, 0, -0.8)).
        const int plusX = brightestAround(image, fixture.project(QVector3D(0.6f, 0, 2.2f)), 1);
        const int minusX = brightestAround(image, fixture.project(QVector3D(-0.6f, 0, 2.2f)), 1);
        const int outside = brightestAround(image, fixture.project(QVector3D(1.6f, 0, 3.0f)), 1);
        QCOMPARE(outside, 0);
        for (const auto &[lit, value] : {std::pair{plusXLit, plusX}, std::pair{minusXLit, minusX}}) {
            if (lit)
                QVERIFY2(value >= 100, qPrintable(QStringLiteral("lit limb %1").arg(value)));
            else
                QVERIFY2(value <= 60, qPrintable(QStringLiteral("dark limb %1").arg(value)));
        }
    }

    // The blend factors: alpha blending, or the body added to a daylight sky (zenith blue above 70) in the
    // planetarium; blending itself stays as the caller set it.
    void daylightBlend_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<int>("zenithBlue");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("destination");
        QTest::newRow("navigation, bright sky")
            << false << 255 << int(GL_SRC_ALPHA) << int(GL_ONE_MINUS_SRC_ALPHA);
        QTest::newRow("planetarium, blue 70")
            << true << 70 << int(GL_SRC_ALPHA) << int(GL_ONE_MINUS_SRC_ALPHA);
        QTest::newRow("planetarium, blue 71")
            << true << 71 << int(GL_ONE_MINUS_CONSTANT_COLOR) << int(GL_ONE);
    }
    void daylightBlend()
    {
        QFETCH(bool, planetarium);
        QFETCH(int, zenithBlue);
        QFETCH(int, source);
        QFETCH(int, destination);
        EngineUnderTest &e = engine();
        e.Planetarium = planetarium;
        e.frameState.skyColor[1] = e.frameState.skyColor[2] = 0;
        e.frameState.skyColor[3] = quint8(zenithBlue);
        for (Pass pass : {Pass::Sphere, Pass::SimpleShell, Pass::BumpEarth}) {
            gl()->glBlendFunc(GL_ONE, GL_ZERO);
            runPass(pass, 5, QVector3D(0, 0, -1));
            GLint value = 0;
            gl()->glGetIntegerv(GL_BLEND_SRC_RGB, &value);
            QCOMPARE(value, source);
            gl()->glGetIntegerv(GL_BLEND_DST_RGB, &value);
            QCOMPARE(value, destination);
            QVERIFY(!gl()->glIsEnabled(GL_BLEND));
        }
    }

    // Every pass ends with programBasic, unit 0 active, the units it used cleared (unit 0 then holds the
    // basic program's sprite) and no GL error.
    void statePassesLeave_data()
    {
        QTest::addColumn<Pass>("pass");
        QTest::addColumn<int>("clearedUnits"); // units 1..n cleared
        QTest::newRow("RenderSimpleSphere") << Pass::SimpleShell << 0;
        QTest::newRow("RenderSphere") << Pass::Sphere << 1;
        QTest::newRow("RenderBumpMapping") << Pass::BumpEarth << 4;
    }
    void statePassesLeave()
    {
        QFETCH(Pass, pass);
        QFETCH(int, clearedUnits);
        EngineUnderTest &e = engine();
        runPass(pass, 2, QVector3D(0, 0, -1));
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
        GLint value = 0;
        gl()->glGetIntegerv(GL_CURRENT_PROGRAM, &value);
        QCOMPARE(GLuint(value), e.programBasic.programId());
        gl()->glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
        QCOMPARE(value, int(GL_TEXTURE0));
        gl()->glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        QCOMPARE(GLuint(value), e.starPictureTexture->textureId());
        for (int unit = 1; unit <= clearedUnits; ++unit) {
            gl()->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            gl()->glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
            QCOMPARE(value, 0);
        }
        gl()->glActiveTexture(GL_TEXTURE0);
        gl()->glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &value);
        QCOMPARE(GLuint(value), e.unitQuadMesh.indexBuffer->bufferId());
    }

    // lod 0 or 6 logs the bind error of the pass and draws nothing, and the basic program is bound after;
    // a missing colour map logs "ERROR: No texture !" and changes nothing.
    void bindErrorsAndMissingTexture()
    {
        EngineUnderTest &e = engine();
        const LogCapture log;
        for (quint8 lod : {quint8(0), quint8(6)}) {
            runPass(Pass::Sphere, lod, QVector3D(0, 0, -1));
            runPass(Pass::SimpleShell, lod, QVector3D(0, 0, -1));
            runPass(Pass::BumpEarth, lod, QVector3D(0, 0, -1));
            GLint program = 0;
            gl()->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
            QCOMPARE(GLuint(program), e.programBasic.programId());
        }
        QCOMPARE(log.count(QStringLiteral("Error bind : RenderSphere")), 2);
        QCOMPARE(log.count(QStringLiteral("Error bind : RenderSimpleSphere")), 2);
        QCOMPARE(log.count(QStringLiteral("Error bind : RenderBumpMapping")), 2);
        QCOMPARE(litPixels(fixture.image(), 0), 0);
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));

        gl()->glBlendFunc(GL_ONE, GL_ZERO);
        e.programStars.bind();
        e.RenderSphere(nullptr, 3, nullptr, nullptr, 5, QVector4D(1, 1, 1, 1), sphereAhead(), nullptr, false);
        e.RenderSimpleSphere(nullptr, 3, true, 5, nullptr, QVector4D(1, 1, 1, 1), 0.0f, sphereAhead());
        e.RenderBumpMapping(nullptr, nullptr, nullptr, nullptr, nullptr, 1.0f, 10.0f, QVector3D(0, 0, -1), 3,
                            sphereAhead(), 3, nullptr);
        QCOMPARE(log.count(QStringLiteral("ERROR: No texture !")), 3);
        GLint value = 0;
        gl()->glGetIntegerv(GL_BLEND_SRC_RGB, &value);
        QCOMPARE(value, int(GL_ONE));
        QCOMPARE(litPixels(fixture.image(), 0), 0);
    }

    // Uniform values the programs read: the screen factors and shell switch of the simple sphere, the
    // diffuse colour less the subtracted one.
    void passUniforms()
    {
        EngineUnderTest &e = engine();
        e.sceneLuminosity = 0.8f;
        e.nightModeFactor = 0.3f;
        e.frameState.luminosity[0] = 0.8f;
        e.frameState.luminosity[1] = 0.24f;
        runPass(Pass::SimpleShell, 5, QVector3D(0, 0, -1));
        QCOMPARE(uniformVector(e.programSimplePlanets, "params3"), QVector4D(0.8f, 0.24f, 0.0f, 1.0f));
        runPass(Pass::SimplePlain, 5, QVector3D(0, 0, -1));
        QCOMPARE(uniformVector(e.programSimplePlanets, "params3"), QVector4D(0.8f, 0.24f, 0.0f, 0.0f));
        // The globes of navigation 3D draw with the globes' program.
        const auto unshadowed = withoutUnshadowedGlobes(e);
        const QVector4D subtract(0.1f, 0.2f, 0.3f, 0.0f);
        e.RenderSphere(colourMap.get(), 5, nullptr, nullptr, 5, QVector4D(1, 1, 1, 1), sphereAhead(),
                       &subtract, false);
        QVERIFY(qFuzzyCompare(uniformVector(e.programSpaceSpheres, "v_diffuse"),
                              QVector4D(0.9f, 0.8f, 0.7f, 1.0f)));
        e.RenderBumpMapping(colourMap.get(), nullptr, nullptr, nullptr, nullptr, 0.5f, 10.0f,
                            QVector3D(0, 0, -1), 5, sphereAhead(), 5, &subtract);
        QVERIFY(qFuzzyCompare(uniformVector(e.programSpaceSpheres, "v_diffuse"),
                              QVector4D(0.4f, 0.3f, 0.2f, 1.0f)));
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Unit 3 of RenderSphere: the night map, else the ring texture, else white; the ring texture with
    // Saturn as the receiver.
    void sphereUnitThree()
    {
        EngineUnderTest &e = engine();
        QOpenGLTexture *ring = registry->saturn->textures[Saturn3D::RingMap];
        QOpenGLTexture *night = registry->saturn->textures[Saturn3D::ColourMap];
        const struct {
            QOpenGLTexture *night;
            QOpenGLTexture *ring;
            QOpenGLTexture *expected;
        } cases[] = {{night, ring, night}, {nullptr, ring, ring}, {nullptr, nullptr, e.whiteTexture}};
        for (const auto &c : cases) {
            e.RenderSphere(colourMap.get(), 5, c.night, c.ring, 6, QVector4D(1, 1, 1, 1), sphereAhead(),
                           nullptr, false);
            GLint bound = 0;
            gl()->glActiveTexture(GL_TEXTURE3);
            gl()->glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            gl()->glActiveTexture(GL_TEXTURE0);
            QCOMPARE(GLuint(bound), c.expected->textureId());
        }
    }

    // The uniforms the passes hand to the planet, simple-sphere and ring programs (read back from a
    // stand-in program that declares them with their types): lighting switches, bump level, reflection,
    // the Earth's unified lighting, positions of the tangent frame, cloud-shell values, screen factors.
    void planetProgramUniforms_data()
    {
        QTest::addColumn<Draw>("draw");
        QTest::addColumn<QString>("uniform");
        QTest::addColumn<QVector4D>("expected");
        QTest::newRow("the Sun is unlit") << Draw::SphereSun << "params" << QVector4D(0, 0, 0, 0);
        QTest::newRow("night lights and reflection")
            << Draw::SphereNight << "params" << QVector4D(1, 1, 0, 1);
        QTest::newRow("plain lit sphere") << Draw::SpherePlain << "params" << QVector4D(1, 0, 0, 0);
        QTest::newRow("sphere screen factors")
            << Draw::SpherePlain << "params2" << QVector4D(0.8f, 0.3f, 0, 0);
        QTest::newRow("sphere, no unified lighting")
            << Draw::SpherePlain << "params4" << QVector4D(0, 0, 0, 0);
        QTest::newRow("relief without normal map") << Draw::BumpRelief << "params" << QVector4D(1, 0, 5, 0);
        QTest::newRow("relief parallax scale")
            << Draw::BumpRelief << "parallaxScale" << QVector4D(0.0002f, 0, 0, 0);
        QTest::newRow("relief, no unified lighting")
            << Draw::BumpRelief << "params4" << QVector4D(0, 0, 0, 0);
        QTest::newRow("relief with normal map and night")
            << Draw::BumpNormalNight << "params" << QVector4D(1, 1, 6, 0);
        QTest::newRow("relief screen factors")
            << Draw::BumpNormalNight << "params2" << QVector4D(0.8f, 0.3f, 0, 0);
        QTest::newRow("Earth without relief") << Draw::EarthNoRelief << "params" << QVector4D(1, 0, 4, 1);
        QTest::newRow("Earth unified lighting")
            << Draw::EarthNoRelief << "params4" << QVector4D(1, 0, 0.82f, 0.2f);
        QTest::newRow("Earth day gain") << Draw::EarthNoRelief << "earthDayGain" << QVector4D(1.35f, 0, 0, 0);
        QTest::newRow("light position, navigation")
            << Draw::EarthNoRelief << "v_light2" << QVector4D(-1, 2, 3, 0);
        QTest::newRow("viewer position, navigation")
            << Draw::EarthNoRelief << "obs_pos" << QVector4D(-4, 5, 6, 0);
        QTest::newRow("light position, planetarium")
            << Draw::EarthPlanetarium << "v_light2" << QVector4D(0, 0, -1, 0);
        QTest::newRow("viewer position, planetarium")
            << Draw::EarthPlanetarium << "obs_pos" << QVector4D(0, -2.01f, 0, 0);
        QTest::newRow("Earth parallax off")
            << Draw::EarthNoRelief << "parallaxScale" << QVector4D(0, 0, 0, 0);
        QTest::newRow("Earth maps without border")
            << Draw::EarthNoRelief << "u_reliefTaille" << QVector4D(0, 0, 0, 0);
        QTest::newRow("box material off") << Draw::EarthNoRelief << "v_pbr" << QVector4D(0, 0, 0, 0);
        QTest::newRow("shadow parameters")
            << Draw::SpherePlain << "u_shadowParams" << QVector4D(0, 0, 0.002f, 1);
        QTest::newRow("shell screen factors")
            << Draw::SimpleShell << "params3" << QVector4D(0.8f, 0.24f, 0, 1);
        QTest::newRow("shell terminator")
            << Draw::SimpleShell << "cloudParams" << QVector4D(0.38f, 0.05f, 0.02f, 0.0003f);
        QTest::newRow("shell detail and height map")
            << Draw::SimpleShell << "u_cloudDetail" << QVector4D(0.5f, 2.0f, 0, 0);
        QTest::newRow("plain screen factors")
            << Draw::SimplePlain << "params3" << QVector4D(0.8f, 0.24f, 0, 0);
        QTest::newRow("ring screen factors") << Draw::Rings << "params2" << QVector4D(0.8f, 0.3f, 0, 0);
        QTest::newRow("ring grey") << Draw::Rings << "v_diffuse" << QVector4D(0.5f, 0.5f, 0.5f, 1);
        QTest::newRow("ring without eclipse") << Draw::Rings << "u_recvPhys" << QVector4D(0, 0, 0, -1);
        // The eclipse terms of the drawn body: its scene place and radius (10^6 km), the Sun's place.
        QTest::newRow("sphere eclipse receiver")
            << Draw::SpherePlain << "u_recvPhys" << QVector4D(-7, 8, 9, 0.071492f);
        QTest::newRow("shell eclipse receiver")
            << Draw::SimpleShell << "u_recvPhys" << QVector4D(-7, 8, 9, 0.071492f);
        QTest::newRow("plain eclipse receiver")
            << Draw::SimplePlain << "u_recvPhys" << QVector4D(-7, 8, 9, 0.071492f);
        QTest::newRow("relief eclipse receiver")
            << Draw::BumpRelief << "u_recvPhys" << QVector4D(-10, 11, 12, 0.0033895f);
        QTest::newRow("Earth eclipse receiver")
            << Draw::EarthNoRelief << "u_recvPhys" << QVector4D(-4, 5, 6, 0.006371f);
        QTest::newRow("Earth eclipse Sun") << Draw::EarthNoRelief << "u_sunPos" << QVector4D(-1, 2, 3, 0);
        QTest::newRow("no eclipse on the ground")
            << Draw::EarthPlanetarium << "u_recvPhys" << QVector4D(0, 0, 0, -1);
    }
    void planetProgramUniforms()
    {
        QFETCH(Draw, draw);
        QFETCH(QString, uniform);
        QFETCH(QVector4D, expected);
        EngineUnderTest &e = engine();
        const QByteArray name = uniform.toLatin1();
        // The globes draw with the globes' program in navigation 3D, with the planets' one in the
        // planetarium (whose Moon takes the Earth's shadow).
        QOpenGLShaderProgram &program = draw == Draw::SimpleShell || draw == Draw::SimplePlain
                                            ? e.programSimplePlanets
                                        : draw == Draw::Rings            ? e.programRings
                                        : draw == Draw::EarthPlanetarium ? e.programPlanets
                                                                         : e.programSpaceSpheres;
        const QString stem = &program == &e.programSimplePlanets ? QStringLiteral("simple_planets")
                             : &program == &e.programRings       ? QStringLiteral("rings")
                                                                 : QStringLiteral("planets");
        const QByteArrayList macros = &program == &e.programSpaceSpheres ? kSpherePass : QByteArrayList();
        const auto unshadowed = withoutUnshadowedGlobes(e);
        QVERIFY(relinkProgram(program, true, stem));
        const auto restore = qScopeGuard([&] {
            relinkProgram(program, false, stem, macros);
            program.bind();
            program.setUniformValue("params3", QVector4D(1, 1, 0, 0));
        });
        QVERIFY(program.uniformLocation(name.constData()) >= 0);
        e.sceneLuminosity = 0.8f;
        e.frameState.luminosity[0] = 0.8f;
        e.frameState.luminosity[1] = 0.24f;
        e.nightModeFactor = 0.3f;
        e.Reflection = true;
        // Sun at (1, 2, 3) and the Earth at (4, 5, 6) million km, observer at the Sun; the Earth at the
        // zenith.
        e.Planete[0].X = 1;
        e.Planete[0].Y = 2;
        e.Planete[0].Z = 3;
        e.Planete[3].X = 4;
        e.Planete[3].Y = 5;
        e.Planete[3].Z = 6;
        e.Planete[3].Hauteur = units::HalfPi;
        e.Planete[3].Azimut = 0;
        // Mars at (10, 11, 12) and Jupiter at (7, 8, 9) million km; the radii of the eclipse terms.
        e.Planete[3].Diametre = 12742.0;
        e.Planete[4].X = 10;
        e.Planete[4].Y = 11;
        e.Planete[4].Z = 12;
        e.Planete[4].Diametre = 6779.0;
        e.Planete[5].X = 7;
        e.Planete[5].Y = 8;
        e.Planete[5].Z = 9;
        e.Planete[5].Diametre = 142984.0;
        QOpenGLTexture *white = colourMap.get();
        const QVector3D light(0, 0, -1);
        switch (draw) {
        case Draw::SphereSun:
            e.RenderSphere(registry->sun->textures[SunTextures::SunMap], 5, nullptr, nullptr, 0,
                           QVector4D(1, 1, 1, 1), sphereAhead(), nullptr, true);
            break;
        case Draw::SphereNight:
            e.RenderSphere(white, 5, white, nullptr, 5, QVector4D(1, 1, 1, 1), sphereAhead(), nullptr, true);
            break;
        case Draw::SpherePlain:
            e.RenderSphere(white, 5, nullptr, nullptr, 5, QVector4D(1, 1, 1, 1), sphereAhead(), nullptr,
                           true);
            break;
        case Draw::BumpRelief:
            e.RenderBumpMapping(white, white, nullptr, nullptr, nullptr, 1, 20, light, 5, sphereAhead(), 4,
                                nullptr);
            break;
        case Draw::BumpNormalNight:
            e.RenderBumpMapping(white, white, white, white, nullptr, 1, 20, light, 5, sphereAhead(), 4,
                                nullptr);
            break;
        case Draw::EarthNoRelief:
            e.RenderBumpMapping(white, nullptr, nullptr, nullptr, white, 1, 0, light, 5, sphereAhead(), 3,
                                nullptr);
            break;
        case Draw::EarthPlanetarium:
            e.Planetarium = true;
            e.RenderBumpMapping(white, nullptr, nullptr, nullptr, white, 1, 0, light, 5, sphereAhead(), 3,
                                nullptr);
            break;
        case Draw::SimpleShell:
            e.RenderSimpleSphere(white, 5, true, 5, white, QVector4D(1, 1, 1, 1), 0.5f, sphereAhead());
            break;
        case Draw::SimplePlain:
            e.RenderSimpleSphere(white, 5, false, 5, white, QVector4D(1, 1, 1, 1), 0.5f, sphereAhead());
            break;
        case Draw::Rings: {
            QMatrix4x4 model = sphereAhead();
            e.RenderTexturedSphere(6, &model, 5, 0.7f);
            break;
        }
        }
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
        const QVector4D got = uniformVector(program, name.constData());
        for (int i = 0; i < 4; ++i)
            QCOMPARE_NEAR(got[i], expected[i], 1e-5);
    }

    // The globes' program of navigation 3D leaves out only what no globe uses: each globe comes out as
    // the planets' program draws it, lit from the side (day, terminator and night on screen). Drawn
    // once with the planets' program (the globes' one emptied: the passes then fall back on it), once
    // with the globes' program (the one without the eclipse term emptied) and once with the one they
    // take when no occluder can darken the globe, as none can here (the one without the eclipse term).
    void globesProgramDrawsAsPlanetsProgram_data()
    {
        QTest::addColumn<Globe>("globe");
        QTest::newRow("the Sun") << Globe::Sun;
        QTest::newRow("sphere with night lights") << Globe::NightLights;
        QTest::newRow("relief with normal map and night") << Globe::ReliefNormalNight;
        QTest::newRow("Earth with relief, night lights and reflection") << Globe::EarthRelief;
        QTest::newRow("Saturn's globe with its ring") << Globe::Saturn;
        QTest::newRow("Earth in the Moon's shadow") << Globe::EarthEclipsed;
    }
    void globesProgramDrawsAsPlanetsProgram()
    {
        QFETCH(Globe, globe);
        EngineUnderTest &e = engine();
        e.Reflection = true;
        // The Sun at the origin, the observer 30 units from it; the drawn globe ahead of the camera.
        e.Planete[3].X = 3;
        e.Planete[3].Diametre = 12742.0;
        e.Planete[6].X = 3;
        e.Planete[6].Diametre = 120536.0;
        e.PositionObservateur[2] = -30.0;
        QOpenGLTexture *white = colourMap.get();
        const QVector3D light = QVector3D(1, 0, -0.3f).normalized();
        e.sphereLight = light;
        if (globe == Globe::EarthEclipsed) {
            // The observer at the Earth's centre, the Sun 100 million km away along the line of sight
            // (the eclipse terms' first axis is negated, the others not) and the Moon 20000 km from the
            // Earth on that line: its umbra falls on the middle of the hemisphere drawn, lit from the
            // camera.
            e.PositionObservateur[2] = 0.0;
            e.Planete[3].X = 0;
            e.Planete[0].Z = -100;
            e.Planete[0].Diametre = 1392000.0;
            e.Planete[10].Z = -0.02;
            e.Planete[10].Diametre = 3474.8;
            e.sphereLight = QVector3D(0, 0, -1);
        }
        auto drawn = [&] {
            fixture.clear();
            switch (globe) {
            case Globe::Sun:
                e.RenderSphere(registry->sun->textures[SunTextures::SunMap], 5, nullptr, nullptr, 0,
                               QVector4D(1, 1, 1, 1), sphereAhead(), nullptr, false);
                break;
            case Globe::NightLights:
                e.RenderSphere(white, 5, white, nullptr, 5, QVector4D(1, 1, 1, 1), sphereAhead(), nullptr,
                               true);
                break;
            case Globe::ReliefNormalNight:
                e.RenderBumpMapping(white, white, white, white, nullptr, 1, 20, light, 5, sphereAhead(), 4,
                                    nullptr);
                break;
            case Globe::EarthRelief:
                e.RenderBumpMapping(white, white, nullptr, white, white, 1, 25, light, 5, sphereAhead(), 3,
                                    nullptr);
                break;
            case Globe::Saturn:
                e.RenderSphere(registry->saturn->textures[Saturn3D::ColourMap], 5, nullptr,
                               registry->saturn->textures[Saturn3D::RingMap], 6, QVector4D(1, 1, 1, 1),
                               sphereAhead(), nullptr, false);
                break;
            case Globe::EarthEclipsed:
                e.RenderSphere(white, 5, nullptr, nullptr, 3, QVector4D(1, 1, 1, 1), sphereAhead(), nullptr,
                               false);
                break;
            }
            return fixture.image();
        };
        e.programSpaceSpheres.removeAllShaders();
        const QImage planets = drawn();
        QVERIFY(relinkProgram(e.programSpaceSpheres, false, QStringLiteral("planets"), kSpherePass));
        QImage globes;
        {
            const auto unshadowed = withoutUnshadowedGlobes(e);
            globes = drawn();
        }
        QVERIFY(e.programSpaceSpheresUnshadowed.isLinked());
        const QImage unshadowed = drawn();
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
        QVERIFY(litPixels(planets, 0) > 0);
        if (globe == Globe::EarthEclipsed) {
            // The shadow is there: the middle of the globe darker than its lit ring around.
            const QPoint middle(planets.width() / 2, planets.height() / 2);
            QVERIFY2(qGray(planets.pixel(middle)) * 2 <
                         qGray(planets.pixel(middle + QPoint(planets.width() / 8, 0))),
                     qPrintable(QStringLiteral("middle %1, beside %2")
                                    .arg(qGray(planets.pixel(middle)))
                                    .arg(qGray(planets.pixel(middle + QPoint(planets.width() / 8, 0))))));
        }
        for (const QImage *picture : {static_cast<const QImage *>(&globes), &unshadowed}) {
            int largest = 0;
            for (int y = 0; y < planets.height(); ++y)
                for (int x = 0; x < planets.width(); ++x) {
                    const QColor a = planets.pixelColor(x, y), b = picture->pixelColor(x, y);
                    largest = std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                        std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
                }
            QVERIFY2(largest <= 1,
                     qPrintable(QStringLiteral("%1: largest difference %2 levels")
                                    .arg(picture == &globes ? "globes' program" : "without the eclipse term")
                                    .arg(largest)));
        }
    }

    // The ring attribute layout: six arrays of the 72-byte vertex, the tangent at byte 56 (its last 16
    // bytes), never past the vertex.
    void ringAttributeLayout()
    {
        EngineUnderTest &e = engine();
        e.programRings.bind();
        e.ringsMesh.vertexArray->bind();
        QVERIFY(e.ringsMesh.vertexBuffer->bind());
        e.SetRingVertexAttributes();
        QOpenGLExtraFunctions *x = fixture.target.context.extraFunctions();
        const int offsets[6] = {0, 12, 28, 36, 44, 56};
        const int sizes[6] = {3, 4, 2, 2, 3, 4};
        for (GLuint location = 0; location < 6; ++location) {
            GLint enabled = 0, size = 0, stride = 0;
            x->glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            x->glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
            x->glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
            void *pointer = nullptr;
            x->glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
            QCOMPARE(enabled, 1);
            QCOMPARE(size, sizes[location]);
            QCOMPARE(stride, 72);
            QCOMPARE(int(reinterpret_cast<qintptr>(pointer)), offsets[location]);
            QVERIFY(offsets[location] + 4 * size <= stride);
        }
        e.ringsMesh.vertexArray->release();
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Saturn seen from a little above the ring plane: the rear half of the ring is hidden where the globe
    // covers it, the front half covers the globe, and the ring shows beside the globe.
    void ringHalvesAroundTheGlobe()
    {
        EngineUnderTest &e = engine();
        // Split line along the model's x axis: W + 2.36 - longitude = 0.
        e.Planete[6].MeridienOrigine = 0.0;
        e.Planete[6].LongitudeHelio = 2.36;
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.5f);
        fixture.clear();
        // The ring plane (model x, y) tilted so that model +y leans away from the viewer.
        QMatrix4x4 model;
        model.translate(0, 0, 8);
        model.rotate(70.0f, 1, 0, 0);
        e.sphereLight =
            QVector3D(0, -std::sin(qDegreesToRadians(70.0f)), -std::cos(qDegreesToRadians(70.0f)));
        const SavedGLState before = SaveGLState();
        e.RenderTexturedSphere(6, &model, 3, 1.0f);
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
        const SavedGLState after = SaveGLState();
        QCOMPARE(after.blend, before.blend);
        QCOMPARE(after.depthTest, before.depthTest);
        QCOMPARE(after.cullFace, before.cullFace);
        QCOMPARE(after.depthWrite, before.depthWrite);

        const QImage image = fixture.image();
        auto at = [&](float ringRadius, float angleDegrees) {
            // Ring-local point (globe radii 2.27 x ring radius) through the model.
            const float a = qDegreesToRadians(angleDegrees);
            const QVector3D local(2.27f * ringRadius * std::cos(a), 2.27f * ringRadius * std::sin(a), 0);
            const QPointF p = fixture.project(model.map(local));
            return image.pixelColor(int(p.x()), int(p.y()));
        };
        const QColor rear = at(0.8f, 90.0f);   // behind the globe
        const QColor front = at(0.8f, 270.0f); // in front of the globe
        const QColor side = at(0.75f, 0.0f);   // beside the globe
        QVERIFY2(rear.green() > 100 && rear.red() < 40, qPrintable(rear.name()));
        QVERIFY2(front.red() > 80 && front.green() < 40, qPrintable(front.name()));
        QVERIFY2(side.red() > 80 && side.green() < 40, qPrintable(side.name()));
        // The globe itself where no ring crosses it.
        const QPointF centre = fixture.project(model.map(QVector3D(0, 0, 0)));
        const QColor globe = image.pixelColor(int(centre.x()) + 10, int(centre.y()));
        QVERIFY2(globe.green() > 100 && globe.red() < 40, qPrintable(globe.name()));
    }

    // Without the ring's index buffer both halves are skipped: the globe alone is drawn, without error.
    void ringWithoutBuffersDrawsTheGlobeOnly()
    {
        EngineUnderTest &e = engine();
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.5f);
        fixture.clear();
        QMatrix4x4 model;
        model.translate(0, 0, 8);
        model.rotate(70.0f, 1, 0, 0);
        e.sphereLight =
            QVector3D(0, -std::sin(qDegreesToRadians(70.0f)), -std::cos(qDegreesToRadians(70.0f)));
        // Back faces culled as in the observer view (the ring halves would otherwise switch culling on).
        gl()->glEnable(GL_CULL_FACE);
        QOpenGLBuffer *indices = e.ringsMesh.indexBuffer;
        e.ringsMesh.indexBuffer = nullptr;
        e.RenderTexturedSphere(6, &model, 3, 1.0f);
        e.ringsMesh.indexBuffer = indices;
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
        const QImage image = fixture.image();
        const QPointF front = fixture.project(model.map(QVector3D(0, -2.27f * 0.8f, 0)));
        const QPointF side = fixture.project(model.map(QVector3D(2.27f * 0.75f, 0, 0)));
        const QColor globe = image.pixelColor(int(front.x()), int(front.y()));
        QVERIFY2(globe.green() > 100 && globe.red() < 40, qPrintable(globe.name()));
        QCOMPARE(image.pixelColor(int(side.x()), int(side.y())).red(), 0);
    }

    // Each pass that saves the four switches puts them back, whatever they were; the guard also when the
    // pass is left by an exception.
    void savedSwitchesPutBack_data()
    {
        QTest::addColumn<int>("pattern"); // bits: blend, depth test, face culling, depth write
        for (int pattern : {0, 15, 5, 10})
            QTest::addRow("switches %d", pattern) << pattern;
    }
    void savedSwitchesPutBack()
    {
        QFETCH(int, pattern);
        EngineUnderTest &e = engine();
        auto set = [&] {
            SavedGLState s;
            s.blend = pattern & 1;
            s.depthTest = pattern & 2;
            s.cullFace = pattern & 4;
            s.depthWrite = pattern & 8;
            RestoreGLState(s);
            return s;
        };
        auto check = [&](const SavedGLState &expected, const char *what) {
            const SavedGLState now = SaveGLState();
            QVERIFY2(now.blend == expected.blend && now.depthTest == expected.depthTest &&
                         now.cullFace == expected.cullFace && now.depthWrite == expected.depthWrite,
                     what);
        };
        QMatrix4x4 model = sphereAhead();
        SavedGLState expected = set();
        e.RenderTexturedSphere(6, &model, 4, 0.7f);
        check(expected, "RenderTexturedSphere");
        expected = set();
        e.BindBasicProgram();
        float size = 20.0f;
        const QVector3D position(0, 0, 2);
        e.DrawBodyHalo(e.ComposeFrameState(), 5, TYPE_BODY, &size, &position, 1.0f);
        check(expected, "DrawBodyHalo");
        expected = set();
        try {
            const SavedGLStateGuard guard;
            gl()->glEnable(GL_BLEND);
            gl()->glDisable(GL_DEPTH_TEST);
            gl()->glEnable(GL_CULL_FACE);
            gl()->glDepthMask(GL_FALSE);
            throw std::runtime_error("pass left");
        } catch (const std::runtime_error &) {
        }
        check(expected, "guard left by an exception");
        // A body index outside the table throws before any switch is touched.
        expected = set();
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, e.RenderTexturedSphere(41, &model, 4, 0.7f));
        check(expected, "RenderTexturedSphere(41)");
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Size and brightness of the glow sprites: written size and the colour added at the sprite's centre.
    void haloSizeAndBrightness_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<int>("n");
        QTest::addColumn<float>("magnitude");
        QTest::addColumn<float>("phase");
        QTest::addColumn<double>("altitude");   // Sun's or Moon's, rad
        QTest::addColumn<double>("separation"); // Sun-Moon, degrees
        QTest::addColumn<float>("fov");
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<bool>("cloudy");
        QTest::addColumn<bool>("halo2");
        QTest::addColumn<float>("sizeIn");
        QTest::addColumn<float>("sizeOut");
        QTest::addColumn<QColor>("colour"); // black: nothing drawn
        const QColor none(0, 0, 0);
        auto row = [&](const char *name, TYPE kind, int n, float m, float phase, double altitude,
                       double separation, float fov, bool gradient, bool cloudy, bool halo2, float in,
                       float out, QColor colour) {
            QTest::newRow(name) << kind << n << m << phase << altitude << separation << fov << gradient
                                << cloudy << halo2 << in << out << colour;
        };
        // Planets: 255 below -4, 230 below -3, 210 below -2, 200 below -1, else 170; minus 10 / field.
        row("planet brighter than -4", TYPE_BODY, 5, -4.5f, 0, 0.5, 1, 1, true, false, false, 50, 50,
            QColor(245, 245, 245));
        row("planet at exactly -4", TYPE_BODY, 5, -4.0f, 0, 0.5, 1, 1, true, false, false, 50, 50,
            QColor(220, 220, 220));
        row("planet of magnitude 0", TYPE_BODY, 7, 0.0f, 0, 0.5, 1, 1, true, false, false, 50, 50,
            QColor(160, 160, 160));
        row("Mars glows orange", TYPE_BODY, 4, -2.5f, 0, 0.5, 1, 1, true, false, false, 50, 50,
            QColor(200, 130, 120));
        row("planet at a tiny field", TYPE_BODY, 5, -4.5f, 0, 0.5, 1, 0.0005f, true, false, false, 50, 0,
            none);
        // Moons: a seventh and a half of the size; dim ones keep 200/255.
        row("dim moon", TYPE_BODY, 11, 5.0f, 0, 0.5, 1, 1, true, false, false, 75, 10, QColor(200, 200, 200));
        row("bright moon", TYPE_BODY, 11, -4.5f, 0, 0.5, 1, 1, true, false, false, 75, 10,
            QColor(245, 245, 245));
        row("moon at a tiny field", TYPE_BODY, 11, -4.5f, 0, 0.5, 1, 0.0005f, true, false, false, 75, 10,
            QColor(200, 200, 200));
        // Asteroids and comets: half the size, alpha 0.7.
        row("comet of size 3", TYPE_COMET, 0, 0, 0, 0.5, 1, 1, true, false, false, 3, 1.5f,
            QColor(178, 178, 178));
        row("comet at a tiny field", TYPE_COMET, 0, 0, 0, 0.5, 1, 0.0005f, true, false, false, 3, 1.5f,
            QColor(178, 178, 178));
        row("asteroid without size", TYPE_ASTEROID, 0, 0, 0, 0.5, 1, 1, true, false, false, 0, 0, none);
        row("other kind", TYPE_ADDITIONAL_OBJECT, 0, 0, 0, 0.5, 1, 1, true, false, false, 5, 0, none);
        // The Sun: (factor / 5 + 0.8) x scale x 20, x 1.3 with the gradient sky, / 1.5 under clouds.
        row("Sun high", TYPE_BODY, 0, 0, 0, 0.5, 1, 1, true, false, false, 0, 26, QColor(245, 193, 193));
        row("Sun under clouds", TYPE_BODY, 0, 0, 0, 0.5, 1, 1, false, true, false, 0, 13.333333f,
            QColor(245, 193, 193));
        row("Sun at 0.05 degree from the Moon", TYPE_BODY, 0, 0, 0, 0.5, 0.05, 1, true, false, false, 0,
            18.4f, QColor(245, 193, 193));
        row("total solar eclipse", TYPE_BODY, 0, 0, 0, 0.5, 0.0005, 1, true, false, false, 0, 0, none);
        row("Sun below the horizon", TYPE_BODY, 0, 0, 0, -0.1, 0.0005, 1, true, false, false, 0, 26,
            QColor(200, 35, 35));
        row("Sun low", TYPE_BODY, 0, 0, 0, 0.1, 1, 1, true, false, false, 0, 26, QColor(245, 114, 114));
        row("Sun below the horizon, second glow", TYPE_BODY, 0, 0, 0, -0.1, 1, 1, true, false, true, 0, 26,
            QColor(255, 48, 48));
        // The Moon: |phase| x scale x 200, brightness |phase| x 20.
        row("full Moon", TYPE_BODY, 10, 0, 1.0f, 0.5, 1, 1, true, false, false, 0, 260, QColor(10, 10, 10));
        row("full Moon under clouds", TYPE_BODY, 10, 0, 1.0f, 0.5, 1, 1, false, true, false, 0, 133.33333f,
            QColor(10, 10, 10));
        row("thin crescent", TYPE_BODY, 10, 0, 0.05f, 0.5, 1, 1, true, false, false, 0, 0, none);
    }
    void haloSizeAndBrightness()
    {
        QFETCH(TYPE, kind);
        QFETCH(int, n);
        QFETCH(float, magnitude);
        QFETCH(float, phase);
        QFETCH(double, altitude);
        QFETCH(double, separation);
        QFETCH(float, fov);
        QFETCH(bool, gradient);
        QFETCH(bool, cloudy);
        QFETCH(bool, halo2);
        QFETCH(float, sizeIn);
        QFETCH(float, sizeOut);
        QFETCH(QColor, colour);
        EngineUnderTest &e = engine();
        gl()->glDisable(GL_DEPTH_TEST);
        e.Planete[size_t(n)].Magnitude = magnitude;
        e.Planete[size_t(n)].Phase = phase;
        e.Planete[0].Hauteur = altitude;
        e.Planete[10].Hauteur = altitude;
        e.SeparationSoleilLune = separation;
        e.GradientSky = gradient;
        e.cielnuageux = cloudy;
        e.facteur_soleil = 1;
        e.haloTexture = colourMap.get();
        e.halo2Texture = halo2 ? colourMap.get() : nullptr;
        e.FieldOfView = fov; // the camera keeps its field of 1 rad
        e.BindBasicProgram();
        float size = sizeIn;
        const QVector3D position(0, 0, 0.2f);
        e.DrawBodyHalo(e.ComposeFrameState(), n, kind, &size, &position, 1.0f);
        e.FieldOfView = 1.0f;
        QCOMPARE(gl()->glGetError(), GLenum(GL_NO_ERROR));
        QCOMPARE_NEAR(size, sizeOut, 1e-4);
        const QColor got = fixture.image().pixelColor(64, 64);
        const QString text = QStringLiteral("got %1 %2 %3, expected %4 %5 %6")
                                 .arg(got.red())
                                 .arg(got.green())
                                 .arg(got.blue())
                                 .arg(colour.red())
                                 .arg(colour.green())
                                 .arg(colour.blue());
        QVERIFY2(std::abs(got.red() - colour.red()) <= 2 && std::abs(got.green() - colour.green()) <= 2 &&
                     std::abs(got.blue() - colour.blue()) <= 2,
                 qPrintable(text));
        QVERIFY(!gl()->glIsEnabled(GL_BLEND));
    }
};

QTEST_MAIN(SpheresTest)
#include "gltest_spheres.moc"
