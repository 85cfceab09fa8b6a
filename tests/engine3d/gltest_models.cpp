// Imported models in a real OpenGL context: a cube file goes onto the GPU
// once, draws lit where it projects with the probes program (dark when the
// light is behind it, background untouched), writes its depth in the shadow
// draw, and a build whose buffers cannot be made reports failure and can be
// tried again.
#include "RenderTestFixture.h"
#include "engine3d/ModelImport.h"

#include "TestSupport.h"
#include <QGuiApplication>
#include <QOpenGLFramebufferObject>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QTemporaryDir>

#include <QtTest>

#include <functional>

using namespace testsupport;

namespace
{

// Unit cube corners and outward-wound faces (OBJ, 1-based).
const char *const kCubeObj = "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
                             "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
                             "f 5 6 7\nf 5 7 8\nf 2 1 4\nf 2 4 3\nf 1 5 8\nf 1 8 4\n"
                             "f 6 2 3\nf 6 3 7\nf 8 7 3\nf 8 3 4\nf 1 2 6\nf 1 6 5\n";

// Side of the square render target in pixels. With the -1..1 projections used below, one scene
// unit covers 32 pixels.
constexpr int kSize = 64;

} // namespace

// Each test builds its own engine with makeEngine and cleanup() destroys it again, while the GL
// context and the cube file are shared by the whole run. State a test changes in the context
// itself therefore outlives it.
class ModelsGlTest : public QObject
{
    Q_OBJECT
  private:
    // Declared before the references and the engine: the references bind to its members, and since
    // members are destroyed in reverse order the context outlives the engine.
    OffscreenTarget target;
    QOffscreenSurface &surface = target.surface;
    QOpenGLContext &context = target.context;
    std::unique_ptr<EngineUnderTest> engine;
    QTemporaryDir dir;
    QString cubePath;

    // The engine with the 4.1 shader set, a white picture and one additional object.
    void makeEngine()
    {
        engine = std::make_unique<EngineUnderTest>();
        engine->resolve(&context, &surface);
        engine->LoadShaderSet(ChooseShaderSet(false, QStringLiteral("4.10")));
        QImage white(2, 2, QImage::Format_ARGB32);
        white.fill(Qt::white);
        // A raw pointer that cleanup() deletes; whoever adds another texture here has to release
        // it there too.
        engine->whiteTexture = engine->CreateTexture(white, 0);
        DefObjetSup object;
        object.name = QStringLiteral("cube");
        object.mesh_hierarchy = true;
        // The tests reach this object at index 0 of the list.
        engine->ObjetsSupDef.push_back(object);
    }

  private slots:
    void initTestCase()
    {
        // Set before the first engine exists, so it applies to each load in the run.
        SetMessageBoxFunction(&silentMessageBox);
        // A failure in initTestCase makes Qt Test skip the test functions, so they may rely on a
        // working context and a written cube file.
        QVERIFY(target.Create(4, 1, 0, 0, false));
        cubePath = dir.filePath(QStringLiteral("cube.obj"));
        QFile file(cubePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile destructor flushes and closes the file at the end of this function, before a
        // test reads it.
        file.write(kCubeObj);
    }

    // Qt Test calls this after every test function and every data row, including those that
    // stopped at a failed check.
    void cleanup()
    {
        // GL objects can only be freed with their context current, and a test that stopped halfway
        // through the failed upload leaves none current.
        QVERIFY(context.makeCurrent(&surface));
        if (engine) {
            delete engine->whiteTexture;
            // Cleared before the engine goes, so its destructor never sees a dangling pointer.
            engine->whiteTexture = nullptr;
        }
        engine.reset();
    }

    void failedUploadIsReportedAndRetried()
    {
        makeEngine();
        QCOMPARE(engine->fatalFailures, 0);
        // No current context: the buffers cannot be made.
        engine->glContext = nullptr;
        engine->glSurface = nullptr;
        context.doneCurrent();
        // The load has to return false here rather than leave a half-built model behind.
        QVERIFY(!engine->LoadObjectModel(cubePath, 0));
        // The record is dereferenced, so it must exist even after a failed load; its empty root
        // node shows that nothing counts as built.
        QVERIFY(!FindObjectModelGpu(engine->ObjetsSupDef[0])->m_rootNode_mesh);
        QVERIFY(context.makeCurrent(&surface));
        engine->glContext = &context;
        engine->glSurface = &surface;
        // Same path and index as the failed call: the earlier failure must not be remembered as a
        // finished load.
        QVERIFY(engine->LoadObjectModel(cubePath, 0));
        const ModelGpuFields *gpu = FindObjectModelGpu(engine->ObjetsSupDef[0]);
        QVERIFY(gpu->m_rootNode_mesh && gpu->m_vertexBuffer_mesh && gpu->m_indexBuffer_mesh);
        QCOMPARE(gpu->m_vertexBuffer_mesh->size() % 76, 0);
        // After a successful upload the vertex list in main memory is expected to be empty.
        QVERIFY(gpu->m_vertexData_mesh.empty());
        // Corners of the unit box lie sqrt(3) / 2 from the centre.
        QCOMPARE_NEAR(gpu->m_radius_mesh, 0.8660254f, 1e-5f);
        // A second call keeps what is built.
        QOpenGLBuffer *buffer = gpu->m_vertexBuffer_mesh;
        QVERIFY(engine->LoadObjectModel(cubePath, 0));
        QCOMPARE(gpu->m_vertexBuffer_mesh, buffer);
        // makeEngine pushes a single object, so a load for index 1 must be refused.
        QVERIFY(!engine->LoadObjectModel(cubePath, 1));
    }

    void litCubeDrawsWhereItProjects_data()
    {
        QTest::addColumn<QVector3D>("lightVector");
        QTest::addColumn<bool>("lit");
        // The face towards the viewer is the one at z = +0.5. A vector along -z lights it, so
        // lightVector runs from the light into the scene.
        QTest::newRow("light in front") << QVector3D(0, 0, -10) << true;
        QTest::newRow("light behind") << QVector3D(0, 0, 10) << false;
    }
    void litCubeDrawsWhereItProjects()
    {
        QFETCH(QVector3D, lightVector);
        QFETCH(bool, lit);
        makeEngine();
        QVERIFY(engine->LoadObjectModel(cubePath, 0));
        const ModelGpuFields *gpu = FindObjectModelGpu(engine->ObjetsSupDef[0]);

        QOpenGLFramebufferObject fbo(kSize, kSize, QOpenGLFramebufferObject::Depth);
        QVERIFY(fbo.bind());
        QOpenGLFunctions *gl = context.functions();
        gl->glViewport(0, 0, kSize, kSize);
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl->glEnable(GL_DEPTH_TEST);
        gl->glDisable(GL_BLEND);
        QMatrix4x4 projection;
        // Orthographic, so depth does not change the outline: x = -0.5 lands on pixel (-0.5 + 1) *
        // 32 = 16 and x = 0.5 on pixel 48.
        projection.ortho(-1, 1, -1, 1, -5, 5);
        engine->mvpMatrix = projection;
        engine->lightVector = lightVector;
        // The program is bound by the caller before the node is drawn.
        QVERIFY(engine->programSondes.bind());
        engine->DrawModelNode(engine->ComposeFrameState(), gpu->m_rootNode_mesh.get(), 0, false, 1.0f, 1.0f,
                              QMatrix4x4());
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
        const QImage image = fbo.toImage();
        fbo.release();

        // The unit box covers the middle half of the window.
        const QColor centre = image.pixelColor(kSize / 2, kSize / 2);
        // Loose bounds on a 0..255 scale: they tell lit from dark without fixing the exact shade.
        if (lit)
            QVERIFY2(centre.red() > 60 && centre.green() > 60 && centre.blue() > 60,
                     qPrintable(centre.name()));
        else
            QVERIFY2(centre.red() < 8 && centre.green() < 8 && centre.blue() < 8, qPrintable(centre.name()));
        // These pixels lie well outside 16..48 and must keep the exact clear colour, whichever way
        // the light points.
        for (const QPoint corner :
             {QPoint(3, 3), QPoint(kSize - 4, 3), QPoint(3, kSize - 4), QPoint(kSize - 4, kSize - 4)})
            QCOMPARE(image.pixelColor(corner), QColor(0, 0, 0));
        // The edge of the box: lit inside at 17 px from the border, empty at 14 px.
        QCOMPARE(image.pixelColor(14, kSize / 2), QColor(0, 0, 0));
        if (lit)
            QVERIFY(image.pixelColor(18, kSize / 2).red() > 60);
    }

    // Metallic path of the probes shader: the scene luminosity, the night factor and the received shadow
    // each scale the colour once.
    void metallicPathAppliesSceneFactorsOnce_data()
    {
        // The first three columns are the inputs of the second draw; ratio is the expected colour
        // per channel, divided by that of a neutral draw.
        QTest::addColumn<float>("luminosity");
        QTest::addColumn<float>("night");
        QTest::addColumn<bool>("shadowed");
        QTest::addColumn<QVector3D>("ratio");
        // A factor applied twice would show: with a reference of 200 the test expects 100, while
        // squaring 0.5 would give 50.
        QTest::newRow("half luminosity") << 0.5f << 1.0f << false << QVector3D(0.5f, 0.5f, 0.5f);
        // Night mode leaves red alone and scales green and blue.
        QTest::newRow("night mode") << 1.0f << 0.3f << false << QVector3D(1.0f, 0.3f, 0.3f);
        QTest::newRow("received shadow") << 1.0f << 1.0f << true << QVector3D(0.5f, 0.5f, 0.5f);
    }
    void metallicPathAppliesSceneFactorsOnce()
    {
        QFETCH(float, luminosity);
        QFETCH(float, night);
        QFETCH(bool, shadowed);
        QFETCH(QVector3D, ratio);
        makeEngine();
        QVERIFY(engine->LoadObjectModel(cubePath, 0));
        ModelGpuFields &gpu = *FindObjectModelGpu(engine->ObjetsSupDef[0]);
        // Give the cube's material a flat normal map and metallic-roughness factors.
        std::vector<ModelMesh *> meshes;
        // A std::function rather than auto, because the lambda calls itself to descend into the
        // children. The collected pointers are borrowed; the nodes keep ownership.
        std::function<void(ModelNode &)> collect = [&](ModelNode &node) {
            for (auto &mesh : node.meshes)
                meshes.push_back(mesh.get());
            for (ModelNode &child : node.children)
                collect(child);
        };
        collect(*gpu.m_rootNode_mesh);
        QVERIFY(!meshes.empty() && meshes[0]->material);
        // The name must equal materialName in the record below, which is what pairs the two.
        meshes[0]->material->name = QStringLiteral("metal");
        QImage flat(2, 2, QImage::Format_ARGB32);
        // Normal maps store -1..1 as 0..255, so 128 is about 0 and 255 is 1: the normal points
        // straight out of the surface.
        flat.fill(QColor(128, 128, 255));
        ModelGpuMaterial record;
        record.normalTexture = engine->CreateTexture(flat, 0);
        record.hasPbrFactors = true;
        record.materialName = QStringLiteral("metal");
        // push_back stores a copy, so the record has to be complete by now.
        gpu.m_materials_mesh.push_back(record);

        // A depth map of zeros: everything the light sees lies in shadow.
        QOpenGLFunctions *gl = context.functions();
        GLuint depth = 0;
        gl->glGenTextures(1, &depth);
        gl->glBindTexture(GL_TEXTURE_2D, depth);
        const float zeros[16] = {};
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, 4, 4, 0, GL_DEPTH_COMPONENT, GL_FLOAT, zeros);
        // The default minifying filter expects mipmaps; with only level 0 uploaded the texture
        // would be incomplete.
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, 0x884C /* GL_TEXTURE_COMPARE_MODE */, 0x884E);
        // A lookup passes when the fragment's depth is at most the stored one. The front face has
        // depth 0.45, and 0.45 <= 0 fails, so it is in shadow.
        gl->glTexParameteri(GL_TEXTURE_2D, 0x884D /* GL_TEXTURE_COMPARE_FUNC */, GL_LEQUAL);
        gl->glBindTexture(GL_TEXTURE_2D, 0);

        QMatrix4x4 projection;
        projection.ortho(-1, 1, -1, 1, -5, 5);
        // Renders the cube into a fresh framebuffer and returns the centre pixel as 0..255
        // channels. It sets every varied factor on each call, so one draw leaves no setting for
        // the next.
        auto drawCentre = [&](float lum, float nightFactor, bool inShadow) {
            QOpenGLFramebufferObject fbo(kSize, kSize, QOpenGLFramebufferObject::Depth);
            fbo.bind();
            gl->glViewport(0, 0, kSize, kSize);
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            gl->glEnable(GL_DEPTH_TEST);
            engine->mvpMatrix = projection;
            engine->lightVector = QVector3D(0, 0, -10);
            engine->sceneLuminosity = lum;
            engine->nightModeFactor = nightFactor;
            // This index alone switches the received shadow; the depth map is attached in both
            // cases.
            engine->shadowCasterIndex = inShadow ? 0 : -1;
            engine->shadowDepthTextures[1] = depth;
            engine->shadowMapSize = 4;
            // The light uses the camera's own projection, so each visible point falls inside the
            // depth map.
            engine->lightMatrix = projection;
            engine->programSondes.bind();
            engine->DrawModelNode(engine->ComposeFrameState(), gpu.m_rootNode_mesh.get(), 0, false, 1.0f,
                                  1.0f, QMatrix4x4());
            const QColor c = fbo.toImage().pixelColor(kSize / 2, kSize / 2);
            fbo.release();
            return QVector3D(c.red(), c.green(), c.blue());
        };
        const QVector3D reference = drawCentre(1.0f, 1.0f, false);
        const QVector3D scaled = drawCentre(luminosity, night, shadowed);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
        // The engine's slot is emptied before the texture is deleted, so it holds no stale name
        // when cleanup() destroys the engine.
        engine->shadowDepthTextures[1] = 0;
        gl->glDeleteTextures(1, &depth);
        for (int i = 0; i < 3; ++i) {
            // Below 40 a doubled factor would come close to the tolerance; near 255 clamping could
            // hide the true ratio.
            QVERIFY2(reference[i] > 40 && reference[i] < 250,
                     qPrintable(QString::number(double(reference[i]))));
            // Two steps of 255 allow for both colours being rounded to 8 bits.
            QCOMPARE_NEAR2(scaled[i], reference[i] * ratio[i], 2.0f,
                           qPrintable(QStringLiteral("channel %1: %2 of %3")
                                          .arg(i)
                                          .arg(double(scaled[i]))
                                          .arg(double(reference[i]))));
        }
    }

    void shadowDrawWritesTheModelDepth()
    {
        makeEngine();
        QVERIFY(engine->LoadObjectModel(cubePath, 0));
        const ModelGpuFields *gpu = FindObjectModelGpu(engine->ObjetsSupDef[0]);
        QOpenGLFramebufferObject fbo(kSize, kSize, QOpenGLFramebufferObject::Depth);
        QVERIFY(fbo.bind());
        QOpenGLFunctions *gl = context.functions();
        gl->glViewport(0, 0, kSize, kSize);
        gl->glClearDepthf(1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // GL writes no depth while the depth test is off, so it is needed even for a single
        // object.
        gl->glEnable(GL_DEPTH_TEST);
        gl->glDepthMask(GL_TRUE);
        // A core profile context refuses to draw without a bound vertex array object.
        QOpenGLVertexArrayObject vertexArray;
        vertexArray.create();
        vertexArray.bind();
        QMatrix4x4 light;
        light.ortho(-1, 1, -1, 1, -5, 5);
        // Uniform values go to the program currently bound, so the bind comes first.
        QVERIFY(engine->programShadow.bind());
        engine->programShadow.setUniformValue("mvp_matrix", light);
        engine->programShadow.setUniformValue("u_warp", 0.0f);
        // Zeroed so that the count below belongs to this draw alone.
        engine->shadowDrawCount = 0;
        engine->DrawObjectModelShadow(gpu->m_rootNode_mesh.get(), QMatrix4x4(), 0);
        QCOMPARE(engine->shadowDrawCount, 1);
        engine->DrawObjectModelShadow(gpu->m_rootNode_mesh.get(), QMatrix4x4(), 5); // out of range: nothing
        QCOMPARE(engine->shadowDrawCount, 1);
        float centre = 0.0f, corner = 0.0f;
        // glReadPixels reads the bound framebuffer, so both reads come before the release.
        gl->glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &centre);
        gl->glReadPixels(2, 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &corner);
        QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
        vertexArray.release();
        fbo.release();
        // Front face at z = +0.5 in an orthographic box of depth -5..5: window depth 0.45.
        QCOMPARE_NEAR2(centre, 0.45f, 1e-3f, qPrintable(QString::number(double(centre))));
        // Nothing was drawn here, so the cleared far depth must remain exactly.
        QCOMPARE(corner, 1.0f);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(ModelsGlTest)
#include "gltest_models.moc"
