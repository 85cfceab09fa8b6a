// The relief tessellation program on llvmpipe: the desktop set links; a patch
// outside the view produces nothing and an even level n on every edge gives
// 2 n^2 triangles; transform feedback of the displaced points shows
// h = verticalScale x max(c(s) - datum, 0) x fade for a constant height map,
// with the border fade on the side of the missing neighbour; a relief tile near
// the camera is drawn lit through the tessellation stages; the relief shadow
// pass renders the displaced relief into its depth map, restores the caller's
// GL state and leaves no GL error.
#include "RenderTestFixture.h"
#include "ShadersFromSource.h"
#include "TestSupport.h"

#include "engine3d/DebugSwitches.h"
#include "engine3d/ReliefParameters.h"
#include "solarsystem/ReliefShadowFit.h"
#include "solarsystem/ReliefTileHelpers.h"
#include "solarsystem/ReliefTileRecords.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace testsupport;

// The engine under test, counting the repaints it asks for.
class RepaintCountingEngine : public EngineUnderTest
{
  public:
    // Stands in for the engine's repaint request and only counts it, so a test can check how many
    // repaints a decision caused without a window. The count runs across the whole test class; a
    // test that reads it sets it to 0 first.
    void RequestRepaint() override { ++repaints; }
    int repaints = 0;
};

namespace
{

constexpr GLenum kPatches = 0x000E;
constexpr GLenum kPatchVertices = 0x8E72;
constexpr GLenum kPrimitivesGenerated = 0x8C87;
constexpr GLenum kTransformFeedbackBuffer = 0x8C8E;
constexpr GLenum kInterleavedAttribs = 0x8C8C;
constexpr GLenum kRasterizerDiscard = 0x8C89;

constexpr float Pi = 3.14159265f;

// One captured vertex: world position and tile coordinates.
struct Captured {
    // Already divided by w in capture(), so its length is directly the distance from the body's
    // centre, in units of the body's radius.
    QVector3D position;
    // Runs from 0 to 1 across the patch; borderFade() finds the tile edges and the centre from it.
    QVector2D t;
};

// Tile of colatitude pi/2 - 0.05 .. pi/2 + 0.05 and longitude -0.05 .. 0.05: around (0, -1, 0).
const QVector4D kTileGeo(-0.05f, Pi / 2 - 0.05f, 0.1f, 0.1f);

} // namespace

Q_DECLARE_METATYPE(QVector4D)

class ReliefTessellationGlTest : public QObject
{
    Q_OBJECT

    RenderFixture fixture;
    // Borrowed from the fixture's context and set at the end of initTestCase(). The helpers below
    // use it without a check, so none of them may run before that.
    QOpenGLExtraFunctions *gl = nullptr;
    // Owns the textures that relief() and colour() make. Both hand out raw pointers, and the
    // engine's tile slots keep such pointers too, so nothing is removed from here until
    // cleanupTestCase().
    std::vector<std::unique_ptr<QOpenGLTexture>> textures;

    // A relief texture of (n + 2) x (n + 2) texels of one 16-bit value.
    QOpenGLTexture *relief(int n, quint16 value)
    {
        // One border texel is added on each side: n = 8 gives a 10 x 10 image. As all texels are
        // equal, filtering yields the same height wherever the shader samples, and the expected
        // displacement can be worked out by hand.
        QImage image(n + 2, n + 2, QImage::Format_Grayscale16);
        for (int y = 0; y < image.height(); ++y) {
            // Each row is fetched on its own because QImage aligns its scan lines to 4 bytes; with
            // an odd width, 16-bit rows would not follow each other without padding.
            auto *line = reinterpret_cast<quint16 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = value;
        }
        textures.emplace_back(fixture.engine->CreateTexture(image, 0));
        return textures.back().get();
    }
    // An 8-bit texture of one colour. The size is taken as given, so a caller wanting a bordered
    // tile passes the border too, such as 66 x 66 for 64 x 64 useful texels. It also serves as the
    // 8-bit height map in reliefTileUniforms().
    QOpenGLTexture *colour(int w, int h, QColor c)
    {
        QImage image(w, h, QImage::Format_RGBA8888);
        image.fill(c);
        textures.emplace_back(new QOpenGLTexture(image));
        return textures.back().get();
    }

    // The tessellation program bound over one patch covering the tile, fixed levels n.
    void bindOnePatch(QOpenGLShaderProgram &program, QOpenGLTexture *height, int n, float level,
                      const QMatrix4x4 &mvp)
    {
        EngineUnderTest &e = *fixture.engine;
        // n has to divide 64, because 64 / n is an integer division and the same value goes to the
        // shader as u_patchesPerTexel below: n = 8 gives 8. The grid holds many patches, but the
        // tests draw only its first vertex, and u_patchExtent of (1, 1) stretches that single
        // patch over the whole tile.
        e.MakePatchGrid(QSize(n, n), 64 / n);
        program.bind();
        e.patchGridVertexArray->bind();
        e.patchGridBuffer->bind();
        // Looked up for each program, since the one from feedbackProgram() is linked separately
        // and may place the attribute elsewhere than the engine's program does.
        const int position = program.attributeLocation("vertexPosition");
        program.enableAttributeArray(position);
        program.setAttributeBuffer(position, GL_FLOAT, 0, 2, 0);
        gl->glActiveTexture(GL_TEXTURE0);
        height->bind();
        program.setUniformValue("heightMap", 0);
        program.setUniformValue("heightMapSize", QVector2D(float(n), float(n)));
        program.setUniformValue("u_patchesPerTexel", float(64 / n));
        program.setUniformValue("u_patchExtent", QVector2D(1, 1));
        // Neutral values from here on: no displacement, no knee, no border fade. Uniforms stay in
        // a program object between draws, and the engine's program is shared by several tests, so
        // each one is set again here. Callers override what they study after this call, while the
        // program is still bound.
        program.setUniformValue("verticalScale", 0.0f);
        program.setUniformValue("u_reliefDatum", 0.0f);
        program.setUniformValue("u_reliefKnee", 0.0f);
        program.setUniformValue("u_reliefKneeCoef", 0.25f);
        program.setUniformValue("tileGeo", kTileGeo);
        program.setUniformValue("patchLift", 0.0f);
        program.setUniformValue("u_bordPlat", QVector4D(0, 0, 0, 0));
        program.setUniformValue("u_reliefBord", 0.0f);
        program.setUniformValue("u_reliefBordTous", 0.0f);
        program.setUniformValue("u_bordDistance", QVector4D(0, 0, 0, 0));
        program.setUniformValue("u_bordRampe", 0.0f);
        program.setUniformValue("u_penteMax", 0.0f);
        program.setUniformValue("modelMatrix", QMatrix4x4());
        // The same matrix serves as model-view and as full projection: there is no separate
        // projection, w stays 1, and a vertex is in view when the transformed coordinates lie
        // within -1 .. 1.
        program.setUniformValue("modelViewMatrix", mvp);
        program.setUniformValue("worldNormalMatrix", QMatrix3x3());
        program.setUniformValue("normalMatrix", QMatrix3x3());
        program.setUniformValue("mvp", mvp);
        // The level travels in the w component as the floor of the tessellation level. With
        // pixelsPerTriangleEdge at 0 the floor alone decides, which makes the triangle count
        // predictable.
        program.setUniformValue("coefs", QVector4D(1, 1, 1, level));
        program.setUniformValue("pixelsPerTriangleEdge", 0.0f);
        program.setUniformValue("viewportSize", QVector2D(float(fixture.width), float(fixture.height)));
        program.setUniformValue("viewportMatrix", QMatrix4x4());
        // OpenGL starts with 3 vertices per patch, so a draw of one vertex would otherwise form no
        // patch at all. This is context state and outlasts the call.
        gl->glPatchParameteri(kPatchVertices, 1);
    }

    // Counts the primitives that leave the geometry stage while draw() runs. The count is taken
    // before clipping, so a patch outside the view gives 0 only if the tessellation stages drop
    // it, not because its triangles are clipped later. Reading the result waits until the GPU has
    // finished the draw.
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

    // The desktop sources linked again with the world position and tile coordinates captured.
    std::unique_ptr<QOpenGLShaderProgram> feedbackProgram()
    {
        // A separate program is needed because the captured outputs are fixed at link time; the
        // engine's own program is left as it was linked. A compile or link failure returns null,
        // which the callers check before use.
        auto program = std::make_unique<QOpenGLShaderProgram>();
        const struct {
            QOpenGLShader::ShaderType type;
            const char *file;
        } stages[] = {{QOpenGLShader::Vertex, ":/shaders/tessellation.vert"},
                      {QOpenGLShader::TessellationControl, ":/shaders/tessellation.tcs"},
                      {QOpenGLShader::TessellationEvaluation, ":/shaders/tessellation.tes"},
                      {QOpenGLShader::Geometry, ":/shaders/tessellation.geom"},
                      {QOpenGLShader::Fragment, ":/shaders/tessellation.frag"}};
        for (const auto &stage : stages)
            if (!program->addShaderFromSourceFile(stage.type, QString::fromLatin1(stage.file)))
                return nullptr;
        // The order here is the memory layout capture() reads: with interleaved attributes each
        // vertex is 4 floats of position followed by 2 of tile coordinates. Changing a name, its
        // type or the order means changing the stride of 6 and the offsets there.
        const char *names[] = {"wireFrameVertex.worldPosition", "wireFrameVertex.texCoords"};
        gl->glTransformFeedbackVaryings(program->programId(), 2, names, kInterleavedAttribs);
        if (!program->link())
            return nullptr;
        return program;
    }

    // Vertices of one patch at level n (2 n^2 triangles), after setUniforms.
    std::vector<Captured> capture(QOpenGLShaderProgram &program, int n,
                                  const std::function<void(QOpenGLShaderProgram &)> &setUniforms)
    {
        // n must be the level given to bindOnePatch() and even, since the count rests on 2 n^2
        // triangles of 3 vertices. For n = 2 that is 24 vertices of 6 floats, or 576 bytes.
        const int vertices = 2 * n * n * 3;
        GLuint buffer = 0;
        gl->glGenBuffers(1, &buffer);
        gl->glBindBuffer(kTransformFeedbackBuffer, buffer);
        gl->glBufferData(kTransformFeedbackBuffer, vertices * 6 * sizeof(float), nullptr, GL_STATIC_READ);
        // The indexed binding point 0 is where transform feedback writes, while the plain binding
        // above is what glBufferData and glMapBufferRange act on. It has to be in place before
        // feedback begins.
        gl->glBindBufferBase(kTransformFeedbackBuffer, 0, buffer);
        // Runs after bindOnePatch() has set the neutral values and before the draw, so the
        // caller's values win.
        setUniforms(program);
        // Feedback records vertices ahead of rasterization, so dropping the fragments loses
        // nothing and leaves the framebuffer as it was. It must be switched off again, or later
        // tests would draw nothing.
        gl->glEnable(kRasterizerDiscard);
        // The mode has to match what the geometry stage puts out, triangles, and not the patches
        // that go in; otherwise the draw raises a GL error.
        gl->glBeginTransformFeedback(GL_TRIANGLES);
        gl->glDrawArrays(kPatches, 0, 1);
        gl->glEndTransformFeedback();
        gl->glDisable(kRasterizerDiscard);
        std::vector<Captured> out;
        const auto *data = static_cast<const float *>(
            gl->glMapBufferRange(kTransformFeedbackBuffer, 0, vertices * 6 * sizeof(float), GL_MAP_READ_BIT));
        // If the mapping fails the vector stays empty, and the callers' check of the vertex count
        // reports it.
        if (data) {
            for (int i = 0; i < vertices; ++i) {
                const float *v = data + 6 * i;
                out.push_back({QVector3D(v[0], v[1], v[2]) / v[3], QVector2D(v[4], v[5])});
            }
            gl->glUnmapBuffer(kTransformFeedbackBuffer);
        }
        gl->glBindBufferBase(kTransformFeedbackBuffer, 0, 0);
        gl->glDeleteBuffers(1, &buffer);
        return out;
    }

    // Grids of the one level-3 relief tile (16, 0) of the shadow tests (needed, relief flag, fade 1,
    // lodMetric 7).
    std::vector<quint8> shadowNeeded, shadowRelief3D;
    // These grids are members and not locals because installShadowTile() stores raw pointers to
    // their data in the engine's relief state, which the shadow pass reads after that function has
    // returned.
    std::vector<float> shadowFade, shadowLod;

    // Installs tile (16, 0) with its band mesh, textures (relief of one sample value) and grids.
    bool installShadowTile(quint16 sample)
    {
        EngineUnderTest &e = *fixture.engine;
        const int row = 16, column = 0;
        MeshHandles &band = e.bandMeshes3[size_t(row)];
        // The mesh is built on the first call and kept in the engine, so later shadow tests reuse
        // it. The textures and grids below are replaced on each call, as the relief sample may
        // differ.
        if (!band.vertexArray) {
            band.vertexArray = new QOpenGLVertexArrayObject;
            band.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
            band.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
            if (!e.MakeSpherePortion(band, unsigned(row), 3, 0))
                return false;
        }
        // Level 3 sits at index 2 and has 32 rows of 64 columns. Assigning the full size also
        // clears the tiles an earlier test left behind, so that the installed tile is the only one
        // present.
        e.colourTileTextures[2].assign(32 * 64, nullptr);
        e.reliefTileTextures[2].assign(32 * 64, nullptr);
        // Row-major: row 16, column 0 gives 16 x 64 + 0 = 1024.
        const size_t index = size_t(row * 64 + column);
        e.reliefTileTextures[2][index] = relief(64, sample);
        e.colourTileTextures[2][index] = colour(66, 66, Qt::white);
        shadowNeeded.assign(32 * 64, 0);
        shadowRelief3D.assign(32 * 64, 0);
        shadowFade.assign(32 * 64, 1.0f);
        shadowLod.assign(32 * 64, 7.0f);
        // Only this tile is marked as needed and as having relief, which is why the shadow tests
        // expect exactly one rendered tile.
        shadowNeeded[index] = shadowRelief3D[index] = 1;
        e.ReliefTiles().grids[0] = {shadowNeeded.data(), shadowRelief3D.data(), shadowFade.data(),
                                    shadowLod.data()};
        return true;
    }
    // Unit direction of the mean of the tile's four corners (the cap direction of its fit).
    static QVector3D shadowTileDirection()
    {
        // Filled as start longitude, start colatitude, then the two widths, so the loops visit
        // both ends of each range. Averaging the corner points and normalizing brings the mean
        // back onto the unit sphere.
        float g[4];
        TileExtentWithOverlap(16, 0, 4, 2, g);
        QVector3D sum;
        for (float lon : {g[0], g[0] + g[2]})
            for (float colat : {g[1], g[1] + g[3]})
                sum += ReliefSpherePoint(lon, colat);
        return sum.normalized();
    }

  private slots:
    void initTestCase()
    {
        // Low tessellation for llvmpipe; relief drawn without border fade so that heights are exact.
        qputenv("OVDBG_THR_TESSPATCH", "2");
        // The switches are set before the engine is created, so that its setup already runs with
        // them.
        qputenv("OVDBG_THR_TESSSCREEN", "0");
        qputenv("OVDBG_THR_RELIEFBORD", "0");
        qputenv("OVDBG_THR_RELIEFBORD_TUILES", "0");
        // The fixture's context, the 4.10 shader set and a 64 x 64 framebuffer (the sky batches are not
        // part of this layer).
        SetMessageBoxFunction(&silentMessageBox);
        // Without such a context the whole class is skipped rather than failed. cleanupTestCase()
        // still runs then, which is why it checks that the engine exists.
        if (!fixture.target.Create(4, 1, 64, 64))
            QSKIP("no OpenGL 4.1 core context under this display");
        fixture.width = fixture.height = 64;
        // The concrete type matters: shadowsOffRendersNothing() casts the fixture's engine back to
        // it with static_cast.
        fixture.engine = std::make_unique<RepaintCountingEngine>();
        fixture.engine->resolve(&fixture.target.context, &fixture.target.surface);
        fixture.engine->LoadShaderSet(ChooseShaderSet(false, QStringLiteral("4.10")));
        fixture.engine->CreateUnitQuadMesh();
        fixture.engine->LargeurVue = fixture.engine->HauteurVue = 64;
        // Stays bound as the target of the draws that follow; tests that bind another framebuffer
        // have to bring this one back.
        fixture.target.framebuffer->bind();
        QCOMPARE(fixture.engine->fatalFailures, 0);
        gl = fixture.target.context.extraFunctions();
        // A failure and not a skip: tessellation is part of core OpenGL since 4.0, so a 4.1
        // context that reaches this point must offer it.
        QVERIFY(fixture.engine->tessellationAvailable);
    }

    void cleanupTestCase()
    {
        // The tile slots hold textures this test owns: empty them before the engine deletes what is left.
        if (fixture.engine)
            for (auto *tileSlots : {&fixture.engine->colourTileTextures, &fixture.engine->reliefTileTextures})
                for (auto &level : *tileSlots)
                    level.clear();
        // Deleted here, while the fixture's context still exists, because a GL texture can only be
        // released with its context. The slots emptied above no longer point at them when the
        // engine goes next.
        textures.clear();
        fixture.engine.reset();
    }

    void desktopProgramLinks()
    {
        QVERIFY2(fixture.engine->programTessellation.isLinked(),
                 qPrintable(fixture.engine->programTessellation.log()));
        // Vertex, tessellation control, tessellation evaluation, geometry and fragment: the same
        // five stages feedbackProgram() links, so the captured vertices come from the pipeline the
        // engine draws with.
        QCOMPARE(fixture.engine->programTessellation.shaders().size(), 5);
    }

    void primitiveCounts_data()
    {
        QTest::addColumn<float>("level");
        QTest::addColumn<float>("pixelsPerEdge");
        QTest::addColumn<bool>("inView");
        QTest::addColumn<int>("expected");
        // An even level n on all edges cuts the patch into n x n cells of 2 triangles: 2 x 2 x 2 =
        // 8 here, 2 x 4 x 4 = 32 in the next row.
        QTest::newRow("level 2: 8 triangles") << 2.0f << 0.0f << true << 8;
        QTest::newRow("level 4: 32 triangles") << 4.0f << 0.0f << true << 32;
        QTest::newRow("level 8: 128 triangles") << 8.0f << 0.0f << true << 128;
        QTest::newRow("floor above 64 is cut to 64") << 100.0f << 0.0f << true << 2 * 64 * 64;
        // Level 0 would discard the patch, so it is raised to 1, and even spacing rounds that up
        // to 2. The result is 8 triangles, as for level 2.
        QTest::newRow("floor 0 counts as 1, which even spacing makes 2") << 0.0f << 0.0f << true << 8;
        // The tile is 0.1 wide and scaled by 0.5, so it covers about 0.05 of the 2 clip units, or
        // 1.6 of 64 pixels. At 0.001 pixels per edge that asks for some 1600 segments, far beyond
        // the cap, and the floor of 2 plays no part.
        QTest::newRow("screen-space level capped at 64") << 2.0f << 0.001f << true << 2 * 64 * 64;
        QTest::newRow("patch beyond the right clip plane is culled") << 8.0f << 0.0f << false << 0;
    }
    void primitiveCounts()
    {
        QFETCH(float, level);
        QFETCH(float, pixelsPerEdge);
        QFETCH(bool, inView);
        QFETCH(int, expected);
        // The tile faces the screen (its centre turned onto -z).
        QMatrix4x4 mvp;
        // QMatrix4x4 multiplies on the right, so this first call acts last on a vertex: after
        // rotation and scaling, x becomes about 5 with w = 1, well past the clip plane at 1.
        if (!inView)
            mvp.translate(5, 0, 0);
        mvp.scale(0.5f);
        mvp.rotate(90, 1, 0, 0);
        QOpenGLShaderProgram &program = fixture.engine->programTessellation;
        // Has to come before the two uniforms below, as it binds the program and resets both to 0.
        bindOnePatch(program, relief(8, 30000), 8, level, mvp);
        program.setUniformValue("verticalScale", 0.05f);
        program.setUniformValue("pixelsPerTriangleEdge", pixelsPerEdge);
        const GLuint count = primitivesOf([&] { gl->glDrawArrays(kPatches, 0, 1); });
        QCOMPARE(int(count), expected);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
    }

    void displacement_data()
    {
        QTest::addColumn<int>("sample");
        QTest::addColumn<float>("datum");
        QTest::addColumn<float>("knee");
        QTest::addColumn<float>("kneeCoef");
        QTest::addColumn<float>("verticalScale");
        QTest::addColumn<double>("expected");
        // The height a 16-bit texel of 32768 has after normalization to 0 .. 1, just above 0.5.
        const double half = 32768.0 / 65535.0;
        // 0.2 x (0.5 - 0.1) gives a displacement of about 0.08. The knee of 0 means no
        // compression: the 0.25 coefficient is set but must not change the result.
        QTest::newRow("above the datum") << 32768 << 0.1f << 0.0f << 0.25f << 0.2f << 0.2 * (half - 0.1);
        // 3277 / 65535 is about 0.05, under the datum of 0.1. The difference is cut at 0, so the
        // surface stays on the sphere and does not sink below it.
        QTest::newRow("below the datum: no height") << 3277 << 0.1f << 0.0f << 0.25f << 0.2f << 0.0;
        // Only the part above the knee is scaled: 0.3 + (0.5 - 0.3) x 0.25 = 0.35, less the datum
        // 0.1 is 0.25, and times 0.2 gives about 0.05 instead of 0.08. The knee applies to the raw
        // sample, before the datum is taken off.
        QTest::newRow("compressed above the knee")
            << 32768 << 0.1f << 0.3f << 0.25f << 0.2f << 0.2 * (0.3 + (half - 0.3) * 0.25 - 0.1);
        QTest::newRow("under the knee: not compressed")
            << 32768 << 0.1f << 0.6f << 0.25f << 0.2f << 0.2 * (half - 0.1);
        QTest::newRow("zero vertical scale") << 60000 << 0.0f << 0.0f << 0.25f << 0.0f << 0.0;
    }
    void displacement()
    {
        QFETCH(int, sample);
        QFETCH(float, datum);
        QFETCH(float, knee);
        QFETCH(float, kneeCoef);
        QFETCH(float, verticalScale);
        QFETCH(double, expected);
        auto program = feedbackProgram();
        QVERIFY(program);
        QMatrix4x4 mvp;
        // The captured positions are in world space and do not depend on this matrix, but the
        // patch must stay in view or it would be culled. Scaling by 0.5 puts the tile's centre at
        // (0, -0.5, 0), inside the clip volume.
        mvp.scale(0.5f);
        bindOnePatch(*program, relief(8, quint16(sample)), 8, 2.0f, mvp);
        const std::vector<Captured> vertices = capture(*program, 2, [&](QOpenGLShaderProgram &p) {
            p.setUniformValue("verticalScale", verticalScale);
            p.setUniformValue("u_reliefDatum", datum);
            p.setUniformValue("u_reliefKnee", knee);
            p.setUniformValue("u_reliefKneeCoef", kneeCoef);
        });
        QCOMPARE(int(vertices.size()), 24);
        // 1.0001 is the radius of the undisplaced surface, as the row with zero vertical scale
        // shows. The tolerance of 2e-6 is about 16 steps of a float near 1, tight enough to notice
        // a different formula but not rounding.
        for (const Captured &v : vertices)
            QCOMPARE_NEAR(v.position.length(), 1.0001 + expected, 2e-6);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
    }

    // The fade lowers the relief to the sphere on the side whose neighbour is missing. A tile's u = 0
    // edge is the one it shares with column - 1 (longitude grows as u falls), u = 1 with column + 1;
    // v = 0 with row + 1, v = 1 with row - 1.
    void borderFade_data()
    {
        // One flag per missing neighbour, in the order column + 1, column - 1, row + 1, row - 1.
        // The first two flatten u = 1 and u = 0, the last two v = 0 and v = 1.
        QTest::addColumn<QVector4D>("bordPlat");
        QTest::addColumn<float>("reliefBord");
        QTest::addColumn<float>("rampe");
        QTest::addColumn<QString>("flatEdge");
        QTest::addColumn<double>("centreFactor");
        QTest::newRow("column - 1 missing: flat at u = 0")
            << QVector4D(0, 1, 0, 0) << 2.0f << 0.0f << "u0" << 1.0;
        QTest::newRow("column + 1 missing: flat at u = 1")
            << QVector4D(1, 0, 0, 0) << 2.0f << 0.0f << "u1" << 1.0;
        QTest::newRow("row + 1 missing: flat at v = 0")
            << QVector4D(0, 0, 1, 0) << 2.0f << 0.0f << "v0" << 1.0;
        QTest::newRow("row - 1 missing: flat at v = 1")
            << QVector4D(0, 0, 0, 1) << 2.0f << 0.0f << "v1" << 1.0;
        // Flags all four neighbours as missing, yet expects full height: the flags have no effect
        // while the fade width is 0.
        QTest::newRow("no fade width: full relief") << QVector4D(1, 1, 1, 1) << 0.0f << 0.0f << "none" << 1.0;
        // Ramp of 3 tiles without relief neighbours: 0 on the edges, smoothstep(0, 1, 0.5 / 3) at the centre.
        const double x = 0.5 / 3.0;
        // With x = 1/6 the factor is 1/36 x (3 - 1/3), about 0.074, so the centre keeps only about
        // 0.0068 of the full 0.0916.
        QTest::newRow("ramp of 3 tiles, no relief around")
            << QVector4D(1, 1, 1, 1) << 24.0f << 3.0f << "all" << x * x * (3 - 2 * x);
    }
    void borderFade()
    {
        QFETCH(QVector4D, bordPlat);
        QFETCH(float, reliefBord);
        QFETCH(float, rampe);
        QFETCH(QString, flatEdge);
        QFETCH(double, centreFactor);
        auto program = feedbackProgram();
        QVERIFY(program);
        QMatrix4x4 mvp;
        mvp.scale(0.5f);
        // An even level puts a vertex exactly at (0.5, 0.5), which the centre check needs; the
        // coordinates fall on multiples of 0.25.
        const int n = 4;
        const double h = 0.1 * 60000.0 / 65535.0;
        bindOnePatch(*program, relief(8, 60000), 8, float(n), mvp);
        const std::vector<Captured> vertices = capture(*program, n, [&](QOpenGLShaderProgram &p) {
            p.setUniformValue("verticalScale", 0.1f);
            p.setUniformValue("u_bordPlat", bordPlat);
            p.setUniformValue("u_reliefBord", reliefBord);
            p.setUniformValue("u_bordRampe", rampe);
        });
        QCOMPARE(int(vertices.size()), 2 * n * n * 3);
        int onFlatEdge = 0, onOppositeEdge = 0, atCentre = 0;
        for (const Captured &v : vertices) {
            const double lift = v.position.length() - 1.0001;
            const float tu = v.t.x(), tv = v.t.y();
            // The margin only absorbs rounding. At level 4 the nearest inner vertices are 0.25
            // away from an edge, so none can be taken for an edge vertex.
            const bool edgeU0 = tu<1e-5f, edgeU1 = tu> 1 - 1e-5f, edgeV0 = tv<1e-5f, edgeV1 = tv> 1 - 1e-5f;
            const bool onFlat = (flatEdge == "u0" && edgeU0) || (flatEdge == "u1" && edgeU1) ||
                                (flatEdge == "v0" && edgeV0) || (flatEdge == "v1" && edgeV1) ||
                                (flatEdge == "all" && (edgeU0 || edgeU1 || edgeV0 || edgeV1));
            const bool opposite = (flatEdge == "u0" && edgeU1) || (flatEdge == "u1" && edgeU0) ||
                                  (flatEdge == "v0" && edgeV1) || (flatEdge == "v1" && edgeV0);
            if (onFlat) {
                ++onFlatEdge;
                QCOMPARE_NEAR(lift, 0.0, 2e-6);
            }
            // The edge across from the missing neighbour has to keep the full height, which shows
            // that the fade stays on its own side. It would also catch u and v, or the two ends of
            // an axis, being swapped.
            if (opposite) {
                ++onOppositeEdge;
                QCOMPARE_NEAR(lift, h, 2e-6);
            }
            if (std::abs(tu - 0.5f) < 1e-5f && std::abs(tv - 0.5f) < 1e-5f) {
                ++atCentre;
                QCOMPARE_NEAR(lift, h * centreFactor, 2e-6);
            }
        }
        // Without these counts the loop would pass even if no vertex had matched a condition. The
        // rows "none" and "all" have no opposite edge, and "none" has no flat edge either, so they
        // are exempt.
        QVERIFY(atCentre > 0);
        QVERIFY(flatEdge == "none" || onFlatEdge > 0);
        QVERIFY(flatEdge == "none" || flatEdge == "all" || onOppositeEdge > 0);
    }

    void borderedTextureSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QVector2D>("expected");
        // The border of one texel on each side is taken off: 258 - 2 = 256 and 130 - 2 = 128. With
        // padding off, or without a texture, the size is (0, 0).
        QTest::newRow("258 x 130, padding on") << 258 << 130 << true << QVector2D(256, 128);
        QTest::newRow("258 x 130, padding off") << 258 << 130 << false << QVector2D(0, 0);
        QTest::newRow("66 x 66, padding on") << 66 << 66 << true << QVector2D(64, 64);
        QTest::newRow("no texture") << 0 << 0 << true << QVector2D(0, 0);
    }
    void borderedTextureSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, enabled);
        QFETCH(QVector2D, expected);
        // The row of width 0 stands for a missing texture and passes null.
        QOpenGLTexture *texture = width > 0 ? colour(width, height, Qt::white) : nullptr;
        QCOMPARE(BorderedTextureSize(texture, enabled), expected);
    }

    // A Moon relief tile seen from 0.1 radii above it, lit from straight above: drawn through the
    // tessellation stages, it fills the middle of the picture with the lit colour. The Sun's scene
    // position (-(S.x - B.x), S.y - B.y, S.z - B.z) from its heliocentric place S and the body's B (at
    // the origin here) lies along up.
    void reliefTileNearTheSurfaceIsDrawnLit()
    {
        EngineUnderTest &e = *fixture.engine;
        fixture.clear();
        float g[4];
        TileExtentWithOverlap(16, 0, 4, 2, g);
        // The direction of the tile's centre: start plus half the width on both axes. The camera
        // and the Sun are both placed along it. Row 16 of 32 lies at the equator, so the direction
        // is far from the z axis given to the camera as its up vector.
        const QVector3D up = ReliefSpherePoint(g[0] + g[2] / 2, g[1] + g[3] / 2);
        e.sceneCamera.LookAt(1.1f * up, up, QVector3D(0, 0, 1));
        e.sceneCamera.SetPerspective(0.8f, 1.0f, 0.01f, 10.0f);
        // x is negated to undo the sign flip of the scene position: -(S.x - B.x) with B at 0 turns
        // back into up.x x 150. Without it the Sun would be mirrored and the light would not fall
        // straight down.
        e.Planete[0].X = -up.x() * 150;
        e.Planete[0].Y = up.y() * 150;
        e.Planete[0].Z = up.z() * 150;
        e.Planete[10].Diametre = 3474.8;
        // Half the diameter, 1737.4, times one millionth is 0.0017374; the factor 1.1 matches the
        // camera's distance of 1.1 radii above, so both descriptions of the viewpoint agree.
        e.Planete[10].DistanceObservateur = 0.0017374 * 1.1;
        e.BeginReliefCall();

        ReliefTileDraw tile;
        tile.level = 3;
        tile.row = 16;
        tile.column = 0;
        tile.body = 10;
        tile.relief = relief(64, 20000);
        tile.colour = colour(66, 66, QColor(200, 180, 160));
        tile.tessellationFloor = 2.0f;
        auto *f = fixture.target.context.functions();
        // Keeps the result independent of the winding of the generated triangles.
        f->glDisable(GL_CULL_FACE);
        const GLuint primitives = primitivesOf([&] { e.DrawReliefTile(tile); });
        QVERIFY2(primitives > 0, "the tile went through no tessellation stage");
        QCOMPARE(e.ReliefTiles().tilesDrawn[0], 1);
        QVERIFY(e.ReliefTiles().patchGridBuilt);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        // The draw hands the planet program back and switches the depth test off.
        GLint program = 0;
        f->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        QCOMPARE(GLuint(program), e.programPlanets.programId());
        QVERIFY(!f->glIsEnabled(GL_DEPTH_TEST));
        const QImage image = fixture.image();
        // The thresholds tell lit from unlit. The bare tile colour (200, 180, 160) would fail
        // them, while 1.3 times that colour gives about (255, 234, 208) after red is cut at its
        // maximum.
        const QRgb centre = image.pixel(32, 32);
        // Lit from above: diffuse 1.3 x (1 + 0.18) / 1.18 saturates the colour tile.
        QVERIFY2(
            qRed(centre) > 200 && qGreen(centre) > 200 && qBlue(centre) > 180,
            qPrintable(
                QStringLiteral("centre %1 %2 %3").arg(qRed(centre)).arg(qGreen(centre)).arg(qBlue(centre))));
        // Asks for more than 2048 of the 4096 pixels, so that a tile covering only the tested
        // centre pixel does not pass.
        QVERIFY(litPixels(image, 100) > 64 * 64 / 2);
    }

    // The shadow pass of one relief tile with the Sun straight above it: the map holds the displaced
    // relief at the depth the light box gives it, and the caller's state comes back unchanged.
    void shadowPassRendersTheDisplacedReliefAndRestoresState()
    {
        EngineUnderTest &e = *fixture.engine;
        const int body = 10;
        const quint16 sample = 16384;
        QVERIFY(installShadowTile(sample));
        ReliefTileState &state = e.ReliefTiles();
        const QVector3D u = shadowTileDirection();
        e.Planete[0].X = -u.x() * 150;
        e.Planete[0].Y = u.y() * 150;
        e.Planete[0].Z = u.z() * 150;
        e.Planete[body].Diametre = 3474.8;
        e.Planete[body].DistanceObservateur = 1.0;

        e.BeginReliefCall();
        ReliefShadowRequest request;
        request.body = body;
        request.level3Relief = true;
        request.castShadows = true;
        request.reliefGain = 1.0f;
        auto *f = fixture.target.context.extraFunctions();
        // Does the whole preparation, fitting the light box and rendering the map. The explicit
        // pass further down then reuses the framebuffer, size and matrix it leaves in
        // state.shadow.
        const ReliefShadowOutcome outcome = e.PrepareReliefShadows(request);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        QVERIFY(outcome.shadows);
        QCOMPARE(outcome.tilesRendered, 1);
        QVERIFY(state.shadow.valid);
        QCOMPARE(state.shadow.body, body);
        QCOMPARE_NEAR(outcome.floor3, 1.0, 1e-6);

        // The depth pass again, from a caller state that differs from the pass's own in every saved piece.
        fixture.target.framebuffer->bind();
        // The values differ from the 64 x 64 viewport of the fixture on purpose: a pass that put
        // back a usual default instead of the saved state would be noticed.
        f->glViewport(3, 4, 50, 40);
        e.programBasic.bind();
        e.unitQuadMesh.vertexArray->bind();
        f->glActiveTexture(GL_TEXTURE2);
        f->glDisable(GL_DEPTH_TEST);
        f->glEnable(GL_CULL_FACE);
        f->glDepthMask(GL_FALSE);
        const ReliefShadowFloors floors = ShadowTessellationFloors(outcome.floor3, false, 0.0f);
        QCOMPARE(e.RenderReliefShadowMap(state.shadow.framebuffer, state.shadow.mapSize,
                                         state.shadow.lightMatrix, request.model, true, 1.0f, floors.level3,
                                         floors.level4, false, body),
                 1);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));

        GLint viewport[4], drawFramebuffer = 0, readFramebuffer = 0, program = 0, vertexArray = 0, active = 0;
        GLboolean depthMask = GL_TRUE;
        f->glGetIntegerv(GL_VIEWPORT, viewport);
        // The draw and read bindings are separate state, and a pass may restore one but not the
        // other, so both are read.
        f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
        f->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        f->glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        f->glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        f->glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        f->glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        QCOMPARE(viewport[0], 3);
        QCOMPARE(viewport[1], 4);
        QCOMPARE(viewport[2], 50);
        QCOMPARE(viewport[3], 40);
        QCOMPARE(GLuint(drawFramebuffer), fixture.target.framebuffer->handle());
        QCOMPARE(GLuint(readFramebuffer), fixture.target.framebuffer->handle());
        QCOMPARE(GLuint(program), e.programBasic.programId());
        QCOMPARE(GLuint(vertexArray), e.unitQuadMesh.vertexArray->objectId());
        QCOMPARE(active, GLint(GL_TEXTURE2));
        QVERIFY(!f->glIsEnabled(GL_DEPTH_TEST));
        QVERIFY(f->glIsEnabled(GL_CULL_FACE));
        QVERIFY(!f->glIsEnabled(GL_POLYGON_OFFSET_FILL));
        GLint drawBuffer = 0;
        f->glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffer);
        // The draw buffer belongs to the bound framebuffer object and not to the context. This
        // checks that the fixture's framebuffer still writes its colour attachment after a pass
        // that only needs depth.
        QCOMPARE(drawBuffer, GLint(GL_COLOR_ATTACHMENT0));
        QCOMPARE(depthMask, GLboolean(GL_FALSE));

        // Depth under the cap centre: the surface raised by h = verticalScale x (c - datum).
        const double h = ReliefVerticalScale(body, ReliefLevel3Scale) * (sample / 65535.0 - DbgThrDatum());
        const QMatrix4x4 &light = state.shadow.lightMatrix;
        // map() divides by w, and x 0.5 + 0.5 takes the result from -1 .. 1 to the 0 .. 1 range in
        // which depth is stored.
        const double raised = light.map(float(1.0001 + h) * u).z() * 0.5 + 0.5;
        const double flat = light.map(1.0001f * u).z() * 0.5 + 0.5;
        // Makes the depth check below meaningful: the raised and the flat surface lie more than
        // 0.05 apart, so a tolerance of 0.003 cannot confuse them.
        QVERIFY(std::abs(raised - flat) > 0.05);
        const int size = state.shadow.mapSize;
        // Starts outside the range of stored depths, so that a read which writes nothing fails the
        // comparison.
        float depth = -1.0f;
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, state.shadow.framebuffer);
        f->glReadPixels(size / 2, size / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, fixture.target.framebuffer->handle());
        QCOMPARE_NEAR(depth, raised, 0.003);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        // The restored caller state was chosen only for this test. Left in place, the closed depth
        // mask would also stop later depth clears, and culling would affect later draws.
        f->glDepthMask(GL_TRUE);
        f->glDisable(GL_CULL_FACE);
    }

    // The shadow map drawn by the depth-only program holds exactly the depths the shaded program writes:
    // the same relief placement, only the per-fragment work left out.
    void depthOnlyShadowMapEqualsTheShadedProgramsMap()
    {
        EngineUnderTest &e = *fixture.engine;
        const int body = 10;
        QVERIFY(installShadowTile(16384));
        ReliefTileState &state = e.ReliefTiles();
        const QVector3D u = shadowTileDirection();
        e.Planete[0].X = -u.x() * 150;
        e.Planete[0].Y = u.y() * 150;
        e.Planete[0].Z = u.z() * 150;
        e.Planete[body].Diametre = 3474.8;
        e.Planete[body].DistanceObservateur = 1.0;
        e.BeginReliefCall();
        ReliefShadowRequest request;
        request.body = body;
        request.level3Relief = true;
        request.castShadows = true;
        request.reliefGain = 1.0f;
        const ReliefShadowOutcome outcome = e.PrepareReliefShadows(request);
        QVERIFY(outcome.shadows);
        const ReliefShadowFloors floors = ShadowTessellationFloors(outcome.floor3, false, 0.0f);
        const int size = state.shadow.mapSize;
        QVERIFY(size > 0);
        auto *f = fixture.target.context.extraFunctions();
        // Renders the pass into the same framebuffer and reads back the whole map. If the pass
        // does not draw exactly one tile the result is empty, which the size comparisons below
        // turn into a failure.
        const auto drawAndRead = [&] {
            std::vector<float> depths(size_t(size) * size_t(size), -1.0f);
            if (e.RenderReliefShadowMap(state.shadow.framebuffer, size, state.shadow.lightMatrix,
                                        request.model, true, 1.0f, floors.level3, floors.level4, false,
                                        body) != 1)
                return std::vector<float>();
            f->glBindFramebuffer(GL_READ_FRAMEBUFFER, state.shadow.framebuffer);
            f->glReadPixels(0, 0, size, size, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
            f->glBindFramebuffer(GL_READ_FRAMEBUFFER, fixture.target.framebuffer->handle());
            return depths;
        };
        const std::vector<float> depthOnly = drawAndRead();
        QVERIFY(state.depthProgram && state.depthProgram->isLinked());
        QVERIFY(!state.depthProgramRefused);
        // The same pass with the shaded program, as when the depth-only one cannot be built.
        state.depthProgramRefused = true;
        // Taking the program out leaves the state without one, and the refusal flag set just above
        // keeps the pass from building it anew. Both are needed to force the shaded program; the
        // check after the second pass confirms that none was built.
        const auto depthProgram = std::move(state.depthProgram);
        const std::vector<float> shaded = drawAndRead();
        QVERIFY(!state.depthProgram);
        // The state outlives this test, so the program and the flag are put back for the tests
        // that follow.
        state.depthProgram = depthProgram;
        state.depthProgramRefused = false;
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        QCOMPARE(depthOnly.size(), size_t(size) * size_t(size));
        QCOMPARE(shaded.size(), depthOnly.size());
        // A texel that nothing was drawn to keeps the cleared depth of 1. Requiring more covered
        // texels than one row of the map rules out two empty maps being found equal.
        const auto covered =
            std::count_if(depthOnly.begin(), depthOnly.end(), [](float d) { return d < 1.0f; });
        QVERIFY2(covered > size, qPrintable(QStringLiteral("%1 texels of the map covered").arg(covered)));
        // Compared bit for bit and without tolerance, so both programs have to compute the vertex
        // position in exactly the same way.
        size_t differing = 0;
        for (size_t i = 0; i < depthOnly.size(); ++i)
            differing += depthOnly[i] != shaded[i];
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 texels differ").arg(differing)));
    }

    // Uniforms of one relief tile draw read back from the program: relief sample scale by sample depth,
    // bordered colour size, the night factor, the neighbour sides, and no
    // shadow sampling when the shadow map belongs to another body.
    void reliefTileUniforms_data()
    {
        QTest::addColumn<bool>("sixteenBit");
        QTest::addColumn<int>("body");
        QTest::addColumn<float>("nightFactor");
        QTest::addColumn<float>("reliefScale");
        QTest::addColumn<float>("shadowsOn");
        QTest::newRow("16-bit relief, shadow map of this body") << true << 10 << 1.0f << 65535.0f << 1.0f;
        QTest::newRow("8-bit relief, night mode") << false << 10 << 0.3f << 255.0f << 1.0f;
        QTest::newRow("shadow map of another body: unshadowed") << true << 3 << 1.0f << 65535.0f << 0.0f;
    }
    void reliefTileUniforms()
    {
        QFETCH(bool, sixteenBit);
        QFETCH(int, body);
        QFETCH(float, nightFactor);
        QFETCH(float, reliefScale);
        QFETCH(float, shadowsOn);
        EngineUnderTest &e = *fixture.engine;
        fixture.clear();
        e.BeginReliefCall();
        ReliefTileState &state = e.ReliefTiles();
        // A map rendered for the Moon in this call.
        state.shadow.valid = true;
        state.shadow.body = 10;
        // No map is rendered here. Only the uniforms are read back, so it is enough that the state
        // names a texture and looks valid for body 10.
        state.shadow.depthTexture = e.dummyShadowTexture ? e.dummyShadowTexture : 1;
        state.shadow.mapSize = 2048;
        // Level-3 tile (10, 0): the neighbours at column 63 and row 11 are ready, column 1 and row 9 not.
        e.colourTileTextures[2].assign(32 * 64, nullptr);
        e.reliefTileTextures[2].assign(32 * 64, nullptr);
        std::vector<quint8> needed(32 * 64, 0), relief3D(32 * 64, 0);
        QOpenGLTexture *height = nullptr;
        if (sixteenBit) {
            height = relief(64, 20000);
        } else {
            height = colour(66, 66, QColor(80, 80, 80));
        }
        QVERIFY(height);
        QSet<const QOpenGLTexture *> set16;
        // For the 8-bit case the set holds only null, so the height texture is not found in it and
        // the sample scale is expected to be 255 instead of 65535.
        set16.insert(sixteenBit ? height : nullptr);
        state.sixteenBit = &set16;
        QOpenGLTexture *tileColour = colour(258, 130, Qt::white);
        // Columns wrap around, so the neighbour at column - 1 of column 0 is column 63: index 10 x
        // 64 + 63 = 703. The other is row 11, column 0, at index 704. Each needs both flags and
        // both textures to count as ready.
        for (int i : {10 * 64 + 63, 11 * 64 + 0}) {
            needed[size_t(i)] = relief3D[size_t(i)] = 1;
            e.colourTileTextures[2][size_t(i)] = tileColour;
            e.reliefTileTextures[2][size_t(i)] = height;
        }
        state.grids[0] = {needed.data(), relief3D.data(), nullptr, nullptr};

        ReliefTileDraw tile;
        tile.row = 10;
        tile.column = 0;
        tile.body = body;
        tile.relief = height;
        tile.colour = tileColour;
        tile.nightFactor = nightFactor;
        e.DrawReliefTile(tile);
        // From here the state gives up its pointers to the local set and vectors. This comes
        // before the comparisons, because a failing QCOMPARE returns at once and would leave the
        // shared engine pointing at destroyed objects.
        state.sixteenBit = nullptr;
        state.grids[0] = {};
        e.colourTileTextures[2].clear();
        e.reliefTileTextures[2].clear();
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));

        QOpenGLShaderProgram &p = e.programTessellation;
        // Reads a uniform as up to four floats and sets the unused components to 0, so that all of
        // them can be compared as one vector. The buffer has four entries because glGetUniformfv
        // writes as many as the uniform has.
        auto uniform = [&](const char *name, int components) {
            GLfloat v[4] = {0, 0, 0, 0};
            const int location = p.uniformLocation(name);
            if (location >= 0)
                gl->glGetUniformfv(p.programId(), location, v);
            else
                qWarning("uniform %s is not used by the program", name);
            return QVector4D(v[0], components > 1 ? v[1] : 0, components > 2 ? v[2] : 0,
                             components > 3 ? v[3] : 0);
        };
        QCOMPARE(uniform("u_reliefEchelle", 1).x(), reliefScale);
        QCOMPARE(uniform("u_couleurTaille", 2), QVector4D(256, 128, 0, 0));
        QCOMPARE(uniform("params2", 4).y(), nightFactor);
        // Column 1 and row 9 are missing, which sets the first and last components; column 63 and
        // row 11 are ready and leave the middle two at 0.
        QCOMPARE(uniform("u_bordPlat", 4), QVector4D(1, 0, 0, 1));
        QCOMPARE(uniform("u_shadowParams", 4).x(), shadowsOn);
        QCOMPARE(uniform("u_grid", 1).x(), 3.0f);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
    }

    // Cast shadows off: no map, the state stays invalid, and a changed decision asks for one repaint:
    // not again while nothing changes, once more when the setting comes back.
    void shadowsOffRendersNothing()
    {
        auto &e = static_cast<RepaintCountingEngine &>(*fixture.engine);
        QVERIFY(installShadowTile(16384));
        ReliefShadowRequest request;
        request.body = 10;
        request.level3Relief = true;
        request.castShadows = false;
        // Earlier tests also prepared shadows on this engine and may have raised the count.
        e.repaints = 0;
        e.BeginReliefCall();
        const ReliefShadowOutcome first = e.PrepareReliefShadows(request);
        QVERIFY(!first.shadows);
        QCOMPARE(first.tilesRendered, 0);
        QVERIFY(!e.ReliefTiles().shadow.valid);
        QCOMPARE(e.ReliefTiles().shadow.body, -1);
        QCOMPARE(e.ReliefTiles().lastDecision.value(10), false);
        // The key is compared as text, so a change to its format or to the settings it lists has
        // to be made here as well.
        QCOMPARE(e.ReliefTiles().lastDecisionKey.value(10),
                 QStringLiteral("0 cap=1 cast=0 fildefer=0 tuile4=0"));
        QCOMPARE(e.repaints, 1);
        e.BeginReliefCall();
        e.PrepareReliefShadows(request);
        QCOMPARE(e.repaints, 1);
        // Shadows are allowed again, but the wire setting still prevents them. The outcome is the
        // same as before, yet a second repaint is expected: a changed setting counts, not only a
        // changed result.
        request.castShadows = true;
        request.wire = true;
        e.BeginReliefCall();
        QVERIFY(!e.PrepareReliefShadows(request).shadows);
        QCOMPARE(e.repaints, 2);
        request.wire = false;
        e.BeginReliefCall();
        // Needs the tile installed at the start, since only now is a map really rendered. This is
        // the third change of settings and hence the third repaint.
        QVERIFY(e.PrepareReliefShadows(request).shadows);
        QVERIFY(e.ReliefTiles().shadow.valid);
        QCOMPARE(e.repaints, 3);
    }
};

// Provides main() with the application object that the OpenGL context needs. The moc file is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(ReliefTessellationGlTest)
#include "gltest_relief_tessellation.moc"
