// Compilation, linking and binding of the chosen shader set, with the fatal
// and soft failure policies of each program.
#include "engine3d/DebugSwitches.h"
#include "engine3d/ShaderSelection.h"
#include "engine3d/render3D.h"

#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QThread>
#include <QWindow>

#include <vector>

namespace
{

// Source of a stage (under :/shaders/) with the macros defined after its #version line; empty when the
// file cannot be read.
QByteArray WithDefines(const QString &file, const std::vector<const char *> &macros)
{
    QFile source(QStringLiteral(":/shaders/") + file);
    if (!source.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray code = source.readAll();
    const qsizetype endOfVersion = code.indexOf('\n');
    QByteArray defines;
    for (const char *macro : macros)
        defines += QByteArray("#define ") + macro + '\n';
    code.insert(endOfVersion < 0 ? code.size() : endOfVersion + 1, defines);
    return code;
}

// Adds the stage in file (under :/shaders/) to program, logged under logName. Every program is linked
// from the driver's binary kept by an earlier start with the same sources (Qt's cache of shader
// programs) when there is one: no source is then compiled before the first frame, and the software
// renderer's compiler is not even set up (a third of a second). A source that does not compile fails
// at the link, whose failure is handled as the compilation's was.
bool CompileStage(render3D &engine, QOpenGLShaderProgram &program, QOpenGLShader::ShaderType type,
                  const QString &file, const QString &logName)
{
    engine.Trace(QStringLiteral("Compilation %1 shader").arg(logName));
    return program.addCacheableShaderFromSourceFile(type, QStringLiteral(":/shaders/") + file);
}

// A program the view cannot draw without did not compile from file: the start-up windows close, the
// log says why and the engine's owner ends the start.
void FailStartup(render3D &engine, QOpenGLShaderProgram &program, const QString &file, bool closeView)
{
    engine.CloseStartupWindows();
    engine.Trace(QStringLiteral("Error compilation ") + file + QLatin1Char('\n') + program.log().left(1000),
                 1);
    engine.Trace(program.log());
    engine.ShaderStartupFailed(closeView);
}

// Compiles the vertex and fragment stages of the ten programs every view draws with, in the set's
// order. The probes' program is optional: when it fails it is emptied and the models draw without it.
// Any other failure ends the start; under OpenGL ES the view closes first for the planets', rings',
// stars', basic and menu programs.
void CompileOrdinaryPrograms(render3D &engine, const ShaderSetChoice &choice)
{
    const bool es = choice.variant == QLatin1String("30es");
    struct Stage {
        QOpenGLShaderProgram *program;
        const char *stem;
    };
    const Stage ordinary[] = {{&engine.programPlanets, "planets"},
                              {&engine.programSondes, "sondes"},
                              {&engine.programSimplePlanets, "simple_planets"},
                              {&engine.programShadow, "shadow"},
                              {&engine.programRings, "rings"},
                              {&engine.programStars, "stars"},
                              {&engine.programBasic, "basic"},
                              {&engine.programMenu, "menu"},
                              {&engine.programText, "text"},
                              {&engine.programAtmosphere, "atmosphere"}};
    for (const Stage &stage : ordinary) {
        const QString stem = QLatin1String(stage.stem);
        for (const bool vertex : {true, false}) {
            const QString base = (vertex ? QStringLiteral("vshader_") : QStringLiteral("fshader_")) + stem +
                                 QLatin1Char('_') + choice.variant;
            const QString file = base + QStringLiteral(".glsl");
            if (CompileStage(engine, *stage.program, vertex ? QOpenGLShader::Vertex : QOpenGLShader::Fragment,
                             file, base))
                continue;
            if (stem == QLatin1String("sondes")) {
                engine.Trace(QStringLiteral("Error compilation ") + file + QLatin1Char('\n') +
                             engine.programSondes.log().left(1000));
                engine.programSondes.removeAllShaders();
            } else {
                const bool closeView =
                    es && (stem == QLatin1String("planets") || stem == QLatin1String("rings") ||
                           stem == QLatin1String("stars") || stem == QLatin1String("basic") ||
                           stem == QLatin1String("menu"));
                FailStartup(engine, *stage.program, file, closeView);
            }
        }
    }
}

// Compiles a program built for some draws alone: the stages of the stem, the vertex one with the macros
// vertexMacros defined (from its file as it is without them), the fragment one with fragmentMacros.
// Optional: when a stage fails the program is emptied and those draws take the stem's ordinary program.
void CompileVariantProgram(render3D &engine, ShaderProgram &program, const char *stem, const QString &variant,
                           const std::vector<const char *> &vertexMacros,
                           const std::vector<const char *> &fragmentMacros, const QString &logName)
{
    const QString vertexStem = QStringLiteral("vshader_") + QLatin1String(stem) + QLatin1Char('_') + variant;
    const QString vertex = vertexStem + QStringLiteral(".glsl");
    const QString fragment = QStringLiteral("fshader_") + QLatin1String(stem) + QLatin1Char('_') + variant +
                             QStringLiteral(".glsl");
    engine.Trace(QStringLiteral("Compilation %1 (%2) shader").arg(vertexStem, logName));
    // Shader objects made at once (not the cacheable calls, which make none before the link where a
    // program cache is on): the link steps take a program without stages for one whose stages failed.
    const bool built =
        (vertexMacros.size() == 0
             ? program.addShaderFromSourceFile(QOpenGLShader::Vertex, QStringLiteral(":/shaders/") + vertex)
             : program.addShaderFromSourceCode(QOpenGLShader::Vertex, WithDefines(vertex, vertexMacros))) &&
        program.addShaderFromSourceCode(QOpenGLShader::Fragment, WithDefines(fragment, fragmentMacros));
    if (built)
        return;
    engine.Trace(QStringLiteral("Error compilation ") + fragment + QStringLiteral(" (") + logName +
                 QStringLiteral(")\n") + program.log().left(1000));
    program.removeAllShaders();
}

// The programs built for some draws alone: the globes of navigation 3D (without the tiles', models' and
// shadow map's terms; the same without the eclipse term, for a globe no occluder can darken; the Earth's
// night side alone), their vertex stage cutting the Earth at its night where asked (OpenGL ES 3.0 has no
// clip distance: its Earth is drawn whole, and no night program is built), the navigation view's sky
// sphere blended over the cleared colour in the program, and the horizon glow in its vertex colours.
void CompileVariantPrograms(render3D &engine, const QString &variant)
{
    const bool clips = variant != QLatin1String("30es");
    const std::vector<const char *> globeVertex =
        clips ? std::vector<const char *>{"OV_TERMINATOR_CLIP"} : std::vector<const char *>{};
    CompileVariantProgram(engine, engine.programSpaceSpheres, "planets", variant, globeVertex,
                          {"OV_SPHERE_PASS"}, QStringLiteral("globes"));
    CompileVariantProgram(engine, engine.programSpaceSpheresUnshadowed, "planets", variant, globeVertex,
                          {"OV_SPHERE_PASS", "OV_NO_ECLIPSE"}, QStringLiteral("globes without eclipse"));
    if (clips)
        CompileVariantProgram(engine, engine.programSpaceEarthNight, "planets", variant, globeVertex,
                              {"OV_SPHERE_PASS", "OV_NIGHT_SIDE"}, QStringLiteral("the Earth's night side"));
    CompileVariantProgram(engine, engine.programSkyOverClear, "basic", variant, {}, {"OV_OVER_CLEAR"},
                          QStringLiteral("sky sphere over the cleared colour"));
    CompileVariantProgram(engine, engine.programVertexColour, "basic", variant, {}, {"OV_VERTEX_COLOUR"},
                          QStringLiteral("horizon glow in its vertex colours"));
}

// Compiles the five stages of the tessellated relief (the OpenGL ES 3.2 sources when es); a stage
// that fails switches the relief off. Without a probe switch the fragment stage is compiled without
// its diagnostic probes.
void CompileTessellationProgram(render3D &engine, bool es)
{
    const struct {
        QOpenGLShader::ShaderType type;
        const char *suffix;
    } stages[] = {{QOpenGLShader::Vertex, "vert"},
                  {QOpenGLShader::TessellationControl, "tcs"},
                  {QOpenGLShader::TessellationEvaluation, "tes"},
                  {QOpenGLShader::Geometry, "geom"},
                  {QOpenGLShader::Fragment, "frag"}};
    for (const auto &stage : stages) {
        const QString suffix = QLatin1String(stage.suffix);
        const QString file =
            (es ? QStringLiteral("tessellation_32es.") : QStringLiteral("tessellation.")) + suffix;
        // The ES geometry stage is logged under its historical name.
        const QString logName =
            es && suffix == QLatin1String("geom") ? QStringLiteral("tessellation.geom_32es") : file;
        if (stage.type == QOpenGLShader::Fragment && DbgShadowViz() == 0 && !DbgThrFonduViz()) {
            engine.Trace(QStringLiteral("Compilation %1 shader").arg(logName));
            if (engine.programTessellation.addCacheableShaderFromSourceCode(
                    stage.type, WithDefines(file, {"RELIEF_WITHOUT_PROBES"})))
                continue;
        } else if (CompileStage(engine, engine.programTessellation, stage.type, file, logName)) {
            continue;
        }
        engine.CloseStartupWindows();
        engine.Trace(QStringLiteral("Error compilation ") + file);
        engine.Trace(engine.programTessellation.log());
        engine.tessellationAvailable = false;
    }
}

// Compiles the seeing effect's vertex and fragment stages for the variant; a failure empties the
// program and switches the effect off (the fragment stage is not tried once it is off).
void CompileSeeingProgram(render3D &engine, const QString &variant)
{
    for (const bool vertex : {true, false}) {
        if (!vertex && engine.seeingDisabled)
            break;
        const QString base =
            (vertex ? QStringLiteral("vshader_seeing_") : QStringLiteral("fshader_seeing_")) + variant;
        const QString file = base + QStringLiteral(".glsl");
        if (CompileStage(engine, engine.programSeeing,
                         vertex ? QOpenGLShader::Vertex : QOpenGLShader::Fragment, file, base))
            continue;
        engine.MarkSeeingUnavailable();
        engine.Trace(QStringLiteral("Error compilation ") + file + QLatin1Char('\n') +
                     engine.programSeeing.log().left(1000));
        engine.programSeeing.removeAllShaders();
    }
}

// Starts the thread that links the solar-system programs (the driver compiles their stages at the
// link, which takes most of the linking time; the start-up draws with none of them before its first
// frame) in a context sharing the current one, while the catalogues and the pictures load. The
// programs live on that thread while it links them (the shader objects a link makes are their
// children), and it hands them back to this one.
void StartLinkingAhead(render3D &engine)
{
    QOpenGLContext *shared = QOpenGLContext::currentContext();
    std::vector<ShaderProgram *> ahead{&engine.programPlanets, &engine.programSondes,
                                       &engine.programSimplePlanets, &engine.programShadow};
    for (ShaderProgram *program : engine.VariantPrograms())
        if (!program->shaders().isEmpty())
            ahead.push_back(program);
    if (engine.tessellationAvailable)
        ahead.push_back(&engine.programTessellation);
    engine.shaderLinkerSurface = new QOffscreenSurface;
    engine.shaderLinkerSurface->setFormat(shared->format());
    engine.shaderLinkerSurface->create();
    QThread *gui = QThread::currentThread();
    QOffscreenSurface *surface = engine.shaderLinkerSurface;
    engine.shaderLinker = QThread::create([ahead, shared, surface, gui] {
        {
            QOpenGLContext context;
            context.setFormat(shared->format());
            context.setShareContext(shared);
            // A program left unlinked here (no context to be had) is linked by FinishShaderSet.
            if (surface->isValid() && context.create() && context.makeCurrent(surface)) {
                for (ShaderProgram *program : ahead)
                    program->link();
                context.doneCurrent();
            }
        }
        for (ShaderProgram *program : ahead)
            program->moveToThread(gui);
    });
    engine.shaderLinker->setObjectName(QStringLiteral("Orvalon3 shader links"));
    for (ShaderProgram *program : ahead)
        program->moveToThread(engine.shaderLinker);
    engine.shaderLinker->start();
}

} // namespace

void render3D::CloseStartupWindows()
{
    QWindow *logo = TraceEchoWindows().logo.window;
    if (TraceEchoWindows().screenManagerExists && logo && logo->isVisible())
        logo->close();
    CloseSplash();
}

void render3D::LoadShaderSet(const ShaderSetChoice &choice, bool linkAhead)
{
    const bool es = choice.variant == QLatin1String("30es");
    if (!choice.refused) {
        CompileOrdinaryPrograms(*this, choice);
        CompileVariantPrograms(*this, choice.variant);
        if (es && !choice.tessellation) {
            Trace(QStringLiteral("OpenGL ES < 3.2: no tessellation"));
            tessellationAvailable = false;
        }
        if (choice.tessellation)
            CompileTessellationProgram(*this, es);
        CompileSeeingProgram(*this, choice.variant);
    }

    shaderSetPending = true;
    if (!linkAhead || choice.refused) {
        FinishShaderSet();
        return;
    }
    StartLinkingAhead(*this);
    // The batches made next take their attribute places from these programs, which link quickly. One
    // that fails ends the start at once as before: the whole set is checked now.
    for (QOpenGLShaderProgram *program :
         {&programBasic, &programStars, &programMenu, &programText, &programAtmosphere}) {
        if (!program->link()) {
            FinishShaderSet();
            return;
        }
    }
}

void render3D::WaitForShaderLinker()
{
    if (!shaderLinker)
        return;
    shaderLinker->wait();
    delete shaderLinker;
    shaderLinker = nullptr;
    delete shaderLinkerSurface;
    shaderLinkerSurface = nullptr;
}

void render3D::FinishShaderSet()
{
    if (!shaderSetPending)
        return;
    WaitForShaderLinker();
    shaderSetPending = false;
    // A program linked ahead is not linked again; its failure is handled here as any other.
    auto linked = [](QOpenGLShaderProgram &program) { return program.isLinked() || program.link(); };
    auto linkFailure = [&](QOpenGLShaderProgram &program, const QString &text) {
        CloseStartupWindows();
        Trace(text + QLatin1Char('\n') + program.log().left(1000), 1);
        Trace(program.log());
        ShaderStartupFailed(true);
    };
    if (!linked(programPlanets))
        linkFailure(programPlanets, QStringLiteral("Main shaders link Error"));
    programPlanets.bind();
    BindShadowMap(programPlanets, 0);
    if (linked(programSondes)) {
        programSondes.bind();
        BindShadowMap(programSondes, 0);
    } else {
        Trace(QStringLiteral("Probes shaders link Error: the models draw with programPlanets\n") +
              programSondes.log().left(1000));
        programSondes.removeAllShaders();
    }
    programPlanets.bind();
    BindShadowMap(programPlanets, 0);
    for (ShaderProgram *program : VariantPrograms()) {
        if (program->shaders().isEmpty() || linked(*program))
            continue;
        Trace(QStringLiteral("Variant shaders link Error: its draws take the ordinary program\n") +
              program->log().left(1000));
        program->removeAllShaders();
    }
    if (!linked(programSimplePlanets))
        linkFailure(programSimplePlanets, QStringLiteral("Main shaders link Error"));
    programSimplePlanets.bind();
    BindShadowMap(programSimplePlanets, 0);
    if (!linked(programShadow))
        linkFailure(programShadow, QStringLiteral("Shadow shaders link Error"));
    if (tessellationAvailable && !linked(programTessellation)) {
        CloseStartupWindows();
        Trace(QStringLiteral(
                  "[SHADOW-DBG] Tessellation link Error (relief displaced by the mesh switched off)\n") +
              programTessellation.log().left(1000));
        Trace(programTessellation.log());
        tessellationAvailable = false;
    }
    for (QOpenGLShaderProgram *program :
         {&programBasic, &programStars, &programMenu, &programText, &programAtmosphere}) {
        if (!program->bind())
            linkFailure(*program, QStringLiteral("Error bind shaders"));
    }
}

void render3D::MarkSeeingUnavailable()
{
    seeingDisabled = true;
}

void render3D::MarkTessellationUnavailable()
{
    tessellationAvailable = false;
}
