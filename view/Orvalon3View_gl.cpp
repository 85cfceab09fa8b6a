// GL start of the view: functions, context, debug logger, driver report,
// shader set, batch meshes and the mesh slots.
#include "view/Orvalon3View.h"

#include "app/OpenGLProbe.h"
#include "engine3d/ShaderSelection.h"
#include "sky/SkySurveyTiles.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/ChargementTextureWorker.h"
#include "solarsystem/ThrTileLoader.h"
#include "solarsystem/TileAnswers.h"
#include "solarsystem/TilePyramid.h"

#include <QOpenGLContext>
#include <QOpenGLDebugLogger>
#include <QOpenGLVertexArrayObject>
#include <QThread>

namespace
{

// glGetString returns null when the query fails, for example for a name the context does not
// accept. The result is then a null QString, so callers can append it to a log line without a
// check.
QString glText(QOpenGLFunctions *gl, GLenum name)
{
    const auto *text = reinterpret_cast<const char *>(gl->glGetString(name));
    return text ? QString::fromUtf8(text) : QString();
}

// Builds one log line from a format, such as "GL format given: OpenGL 3.3 profil Core depth=24
// stencil=8 samples=0". A size that was never set in the format shows as -1, Qt's value for
// unspecified.
QString formatLine(const char *prefix, const QSurfaceFormat &format)
{
    const QString profile = format.profile() == QSurfaceFormat::CoreProfile ? QStringLiteral("Core")
                            : format.profile() == QSurfaceFormat::CompatibilityProfile
                                ? QStringLiteral("Compat")
                                : QStringLiteral("NoProfile");
    // The first arg call takes two strings and fills %1 and %2 together; each later call fills the
    // lowest marker left, so the calls must stay in the order of the text.
    return QStringLiteral("%1: %2 %3.%4 profil %5 depth=%6 stencil=%7 samples=%8")
        .arg(QLatin1String(prefix), format.renderableType() == QSurfaceFormat::OpenGLES
                                        ? QStringLiteral("ES")
                                        : QStringLiteral("OpenGL"))
        .arg(format.majorVersion())
        .arg(format.minorVersion())
        .arg(profile)
        .arg(format.depthBufferSize())
        .arg(format.stencilBufferSize())
        .arg(format.samples());
}

} // namespace

// Runs the GL start in dependency order: the functions are resolved before any gl call, the
// context and surface are stored before the steps that use them, and the shaders are set up before
// the meshes. The mesh slots get their handle objects here, while MakeFixedMeshes fills the fixed
// ones separately.
void QOrvalon3View::initializeGL()
{
    Trace(QStringLiteral("InitializeGL"));
    initializeOpenGLFunctions();
    glContext = QOpenGLContext::currentContext();
    SetGLSurface(glContext ? glContext->surface() : nullptr);
    CreateDummyShadowTex();

    // The debug logger exists only when the context offers debug output (null otherwise).
    if (!debugLogger && glContext && glContext->hasExtension(QByteArrayLiteral("GL_KHR_debug"))) {
        // The view is the parent, so the logger is destroyed with it at the latest.
        debugLogger = new QOpenGLDebugLogger(this);
        if (debugLogger->initialize()) {
            connect(debugLogger, &QOpenGLDebugLogger::messageLogged, this,
                    &QOrvalon3View::OnOpenGLDebugMessage);
            // Logging starts after the connection, so no message is emitted without a receiver. In
            // asynchronous mode the driver may report a message later than the call that caused
            // it, and from another thread.
            debugLogger->startLogging(QOpenGLDebugLogger::AsynchronousLogging);
        } else {
            delete debugLogger;
            // Back to null, so that a non-null pointer means a logger that did initialise, and the
            // test above would allow another try.
            debugLogger = nullptr;
        }
    }

    Trace(QStringLiteral("Video card vendor: ") + glText(this, GL_VENDOR));
    Trace(QStringLiteral("Video card renderer: ") + glText(this, GL_RENDERER));
    Trace(QStringLiteral("Video card driver version: ") + glText(this, GL_VERSION));
    Trace(QStringLiteral("Video card shading language version: ") +
          glText(this, GL_SHADING_LANGUAGE_VERSION));
    Trace(formatLine("GL format asked", format()));
    // Without a context this line repeats the format asked for, so equal lines do not prove that
    // the request was met.
    Trace(formatLine("GL format given", glContext ? glContext->format() : format()));
    Trace(QStringLiteral("GL format given (actual): ") + glText(this, GL_VERSION) +
          QStringLiteral(" ; GLSL ") + glText(this, GL_SHADING_LANGUAGE_VERSION));
    Trace(QStringLiteral("Version OpenGL reclamee par le menu 3D : ") + OpenGLVersion +
          QStringLiteral(" ; ") + OpenGLProbeReport());
    if (glContext) {
        QString extensions = QStringLiteral("Video card extensions: ");
        // The extensions come from a QSet, so their order in the log has no meaning and can differ
        // between runs.
        for (const QByteArray &extension : glContext->extensions())
            extensions += QString::fromLatin1(extension) + QLatin1Char(' ');
        Trace(extensions);
    }
    // Kept in a member because texture loading, as in LoadEDDGalaxies, takes it as an argument; it
    // must be read before the first such load.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    Trace(QStringLiteral("Max texture size: %1").arg(maxTextureSize));
    GLint units = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    Trace(QStringLiteral("Max combined texture units: %1").arg(units));
    glClearColor(0, 0, 0, 1);

    InitShaders();

    CreateUnitQuadMesh();
    CreateStarBatchMesh();
    CreatePlaceholderBuffers();
    CreateTextBatchMesh();

    // Only the C++ wrapper objects are made here. Their GL buffers do not exist yet, so
    // isCreated() stays false, which LoadEDDGalaxies and RemakeLandscapeSphere rely on to tell an
    // empty slot from a filled one.
    for (MeshHandles *mesh : {&hemisphereMesh, &hemisphereMeshLow, &landscapeMesh, &landscapeMesh2,
                              &ringsMesh, &haloMesh, &tubeMesh2})
        AllocateMeshHandles(*mesh);
    AllocateGalaxyMeshes();
    for (MeshHandles *mesh : {&sharedBatchMesh, &tubeMesh1, &skySurveyMesh})
        AllocateMeshHandles(*mesh);
    // This slot gets its two buffers but no vertex array object, so code drawing with it cannot
    // count on mesh.vertexArray.
    AllocateMeshHandles(colouredMesh, false);
    for (MeshHandles &mesh : lodSphereMeshes)
        AllocateMeshHandles(mesh);
    // The sky line batch of the celestial sphere reuses its buffers every frame.
    CreateSkyLineBuffers();

    CreateSceneWorkers();
}

// Chooses the shader set from the kind of GL library and the GLSL version text the driver reports,
// then loads it. It needs the resolved GL functions and a current context, since glText queries
// the driver.
void QOrvalon3View::InitShaders()
{
    Trace(QStringLiteral("Init shaders"));
    const bool es = QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGLES;
    const ShaderSetChoice choice = ChooseShaderSet(es, glText(this, GL_SHADING_LANGUAGE_VERSION));
    Trace(QStringLiteral("GLSL v") + choice.versionText);
    // Only desktop GL is marked here; on OpenGL ES the missing tessellation is neither logged nor
    // recorded by this branch.
    if (!es && !choice.tessellation) {
        Trace(QStringLiteral("GLSL < 4.1 : No tessellation !"));
        MarkTessellationUnavailable();
    }
    if (choice.refused) {
        CloseSplash();
        // Both values are given to a single arg call, so a percent sign inside the renderer name
        // is not taken for a marker.
        Trace(tr("Unsupported graphics processor: GLSL v%1 found, version 3.3 is required.\n"
                 "Graphics processor reported: %2\n"
                 "Update the graphics driver, or use a more recent computer.")
                  .arg(choice.versionText, glText(this, GL_RENDERER)),
              1);
        Trace(QStringLiteral("OpenGL 3.3 and later is required for this application to run."), 1);
        ShutdownAndQuit();
    }
    LoadShaderSet(choice, true);
}

// Ends the program after a shader failure; closeView only decides whether the view is closed
// first, and the shutdown follows in both cases.
void QOrvalon3View::ShaderStartupFailed(bool closeView)
{
    if (closeView)
        close();
    ShutdownAndQuit();
}

// Turns a driver message into one log line, for example "OpenGL debug: text. Source: API. Type:
// Error. Severity: High." Each switch appends its own part, and a value it does not know adds
// nothing, so the line is still logged.
void QOrvalon3View::OnOpenGLDebugMessage(const QOpenGLDebugMessage &message)
{
    // Notifications are dropped before any text is built, which is why the severity switch below
    // has no case for them.
    if (message.severity() == QOpenGLDebugMessage::NotificationSeverity)
        return;
    QString text = QStringLiteral("OpenGL debug: %1. ").arg(message.message());
    switch (message.source()) {
    case QOpenGLDebugMessage::APISource:
        text += QStringLiteral("Source: API. ");
        break;
    case QOpenGLDebugMessage::WindowSystemSource:
        text += QStringLiteral("Source: Window System. ");
        break;
    case QOpenGLDebugMessage::ShaderCompilerSource:
        text += QStringLiteral("Source: Shader Compiler. ");
        break;
    case QOpenGLDebugMessage::ThirdPartySource:
        text += QStringLiteral("Source: Third Party. ");
        break;
    case QOpenGLDebugMessage::ApplicationSource:
        text += QStringLiteral("Source : Application. ");
        break;
    case QOpenGLDebugMessage::OtherSource:
        text += QStringLiteral("Source: Other. ");
        break;
    default:
        break;
    }
    switch (message.type()) {
    case QOpenGLDebugMessage::ErrorType:
        text += QStringLiteral("Type: Error. ");
        break;
    case QOpenGLDebugMessage::DeprecatedBehaviorType:
        text += QStringLiteral("Type: Deprecated Behavior. ");
        break;
    case QOpenGLDebugMessage::UndefinedBehaviorType:
        text += QStringLiteral("Type: Undefined Behavior. ");
        break;
    case QOpenGLDebugMessage::PortabilityType:
        text += QStringLiteral("Type: Portability. ");
        break;
    case QOpenGLDebugMessage::PerformanceType:
        text += QStringLiteral("Type: Performance. ");
        break;
    case QOpenGLDebugMessage::OtherType:
        text += QStringLiteral("Type: Other. ");
        break;
    case QOpenGLDebugMessage::MarkerType:
        text += QStringLiteral("Type: Marker. ");
        break;
    case QOpenGLDebugMessage::GroupPushType:
        text += QStringLiteral("Type: Push Group. ");
        break;
    case QOpenGLDebugMessage::GroupPopType:
        text += QStringLiteral("Type: Pop Group. ");
        break;
    default:
        break;
    }
    switch (message.severity()) {
    case QOpenGLDebugMessage::HighSeverity:
        text += QStringLiteral("Severity: High.");
        break;
    case QOpenGLDebugMessage::MediumSeverity:
        text += QStringLiteral("Severity: Medium.");
        break;
    case QOpenGLDebugMessage::LowSeverity:
        text += QStringLiteral("Severity: Low.");
        break;
    default:
        break;
    }
    Trace(text);
}

// Fills the mesh slots whose shape does not depend on a catalogue. AllocateMeshHandles must have
// run on them before. Returns false if at least one mesh failed, without telling which.
bool QOrvalon3View::MakeFixedMeshes()
{
    constexpr quint32 white = 0xFFFFFFFFu; // -1 as a packed colour
    bool ok = true;
    // The call stands to the left of && so that it runs even after an earlier failure; with ok
    // first, one failure would skip all the meshes that follow. The levels go from finest to
    // coarsest: index 0 uses 64 by 128, index 4 only 5 by 10, and the second count is twice the
    // first at each level.
    ok = MakeSphereSimple(lodSphereMeshes[0], -1.0f, 64, 128) && ok;
    ok = MakeSphereSimple(lodSphereMeshes[1], -1.0f, 30, 60) && ok;
    ok = MakeSphereSimple(lodSphereMeshes[2], -1.0f, 20, 40) && ok;
    ok = MakeSphereSimple(lodSphereMeshes[3], -1.0f, 10, 20) && ok;
    ok = MakeSphereSimple(lodSphereMeshes[4], -1.0f, 5, 10) && ok;
    ok = makeHemi(hemisphereMesh, -1.0f, 10, 20) && ok;
    ok = makeHemi(hemisphereMeshLow, -1.0f, 5, 10) && ok;
    ok = MakeTube(tubeMesh2, -0.3f, 0.3f, 30, white, white, true) && ok;
    ok = MakeTube(tubeMesh1, HorizonGlowBottom, HorizonGlowTop, HorizonGlowSegments, white, white, false) &&
         ok;
    ok = MakeHalo(haloMesh, 10, white, white) && ok;
    // Only this landscape mesh takes landscapeSphereEnds, so it is the only one
    // RemakeLandscapeSphere has to rebuild when that value changes.
    ok = MakeLandscape(landscapeMesh, LandscapeRings, LandscapeSegments, landscapeSphereEnds) && ok;
    ok = MakeLandscape(landscapeMesh2, LandscapeRings, LandscapeSegments) && ok;
    ok = MakeRings(ringsMesh, 0.548f, 140) && ok;
    return ok;
}

// Rebuilds the first landscape mesh with the current landscapeSphereEnds. Before the mesh has been
// made once it does nothing, and MakeFixedMeshes then uses the value current at that time. A
// failed rebuild is not reported to the caller.
void QOrvalon3View::RemakeLandscapeSphere()
{
    if (landscapeMesh.vertexBuffer && landscapeMesh.vertexBuffer->isCreated())
        MakeLandscape(landscapeMesh, LandscapeRings, LandscapeSegments, landscapeSphereEnds);
}

// Call it once per slot: the pointers are overwritten without deleting what they held. With
// vertexArray false, mesh.vertexArray is left as it was.
void QOrvalon3View::AllocateMeshHandles(MeshHandles &mesh, bool vertexArray)
{
    if (vertexArray)
        mesh.vertexArray = new QOpenGLVertexArrayObject;
    mesh.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    // The buffer type is fixed at construction and decides the binding target, so the two buffers
    // cannot be swapped.
    mesh.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
}
