// Relief shadow map of the tiled surface: the per-body shadow decision with
// its repaint, the light box fitted to the sunlit relief in view, and the
// tessellated depth pass that renders the relief with the draw's displacement.
#include "engine3d/DebugSwitches.h"
#include "engine3d/DepthPassState.h"
#include "engine3d/ReliefParameters.h"
#include "engine3d/render3D.h"
#include "solarsystem/ReliefShadowFit.h"
#include "solarsystem/ReliefTileHelpers.h"
#include "solarsystem/ReliefTileRecords.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <memory>
#include <utility>

namespace
{

constexpr GLenum kPatches = 0x000E;
constexpr GLenum kPatchVertices = 0x8E72;

// One level of the relief scans: grid size, extent steps and reference scale.
struct ScanLevel {
    int level, rows, columns, rowStep, columnStep;
    float reference;
};
constexpr ScanLevel Level3{3, 32, 64, 4, 2, ReliefLevel3Scale};
constexpr ScanLevel Level4{4, 64, 128, 2, 1, ReliefLevel4Scale};

} // namespace

// A tile of the level that is needed, drawn in relief and has both textures (band mesh not checked).
static bool reliefTileReady(render3D &view, const ScanLevel &scan, int row, int column,
                            QOpenGLTexture **colour, QOpenGLTexture **relief)
{
    const ReliefLevelGrids &grids = view.ReliefTiles().grids[size_t(scan.level - 3)];
    const size_t index = size_t(row) * size_t(scan.columns) + size_t(column);
    const auto &colourSlots = view.colourTileTextures[size_t(scan.level - 1)];
    const auto &reliefSlots = view.reliefTileTextures[size_t(scan.level - 1)];
    if (!grids.needed || !grids.relief3D || index >= colourSlots.size() || index >= reliefSlots.size())
        return false;
    if (!grids.needed[index] || !grids.relief3D[index] || !colourSlots[index] || !reliefSlots[index])
        return false;
    *colour = colourSlots[index];
    *relief = reliefSlots[index];
    return true;
}

// The depth-only relief program of the shadow map for the current context, built on first use; null
// (the caller draws with the shaded program) when it cannot be built. It keeps the shaded program's
// vertex and tessellation stages, so the relief lies exactly where the shaded draw puts it, and leaves
// out the fragment work that a software rasteriser would otherwise do for every texel of the map, and
// the geometry stage, which only adds the wireframe's edge distances and passes each corner on as it is.
static ShaderProgram *reliefDepthProgram(render3D &view, QOpenGLContext *context)
{
    ReliefTileState &state = view.ReliefTiles();
    if (state.depthProgram && state.depthProgramContext == context)
        return state.depthProgram.get();
    if (state.depthProgramRefused && state.depthProgramContext == context)
        return nullptr;
    state.depthProgram.reset();
    state.depthProgramContext = context;
    state.depthProgramRefused = true;
    const QString stem = context->isOpenGLES() ? QStringLiteral(":/shaders/tessellation_32es")
                                               : QStringLiteral(":/shaders/tessellation");
    auto program = std::make_shared<ShaderProgram>();
    const std::pair<QOpenGLShader::ShaderType, QString> stages[] = {
        {QOpenGLShader::Vertex, stem + QStringLiteral(".vert")},
        {QOpenGLShader::TessellationControl, stem + QStringLiteral(".tcs")},
        {QOpenGLShader::TessellationEvaluation, stem + QStringLiteral(".tes")},
        {QOpenGLShader::Fragment, stem + QStringLiteral("_depth.frag")}};
    for (const auto &[type, file] : stages) {
        if (!program->addShaderFromSourceFile(type, file)) {
            view.Trace(
                QStringLiteral("ERROR: compilation of %1, the relief shadow map uses the shaded program\n")
                    .arg(file) +
                program->log().left(1000));
            return nullptr;
        }
    }
    if (!program->link()) {
        view.Trace(
            QStringLiteral("ERROR: link of the depth-only relief program, the relief shadow map uses the "
                           "shaded program\n") +
            program->log().left(1000));
        return nullptr;
    }
    state.depthProgram = program;
    state.depthProgramRefused = false;
    return state.depthProgram.get();
}

static QVector4D extentOf(const ScanLevel &scan, int row, int column)
{
    float geo[4];
    TileExtentWithOverlap(row, column, unsigned(scan.rowStep), unsigned(scan.columnStep), geo);
    return QVector4D(geo[0], geo[1], geo[2], geo[3]);
}

// What the scan of the relief tiles found besides the outcome's own fields.
struct ReliefScanResult {
    float best3 = 0.0f, best4 = 0.0f;     // smallest lodMetric of the level-3 and level-4 tiles
    QOpenGLTexture *bestRelief = nullptr; // relief texture of the closest level-3 tile
    bool scanned = false;                 // a tile of either level was scanned
};

// Scans the needed relief tiles of the levels the request draws in relief: the level-3 tile closest
// to the camera is kept in outcome, a level-4 tile qualifies it, and the sunlit corners and bounds of
// every tile go into fit. light: unit direction to the sun; centre: the body's centre (scene).
static ReliefScanResult scanReliefTiles(render3D &view, const ReliefShadowRequest &request,
                                        const QVector3D &light, const QVector3D &centre,
                                        ReliefShadowOutcome &outcome, ReliefShadowFit &fit)
{
    ReliefScanResult result;
    ReliefTileState &state = view.ReliefTiles();
    for (const ScanLevel *scan : {&Level3, &Level4}) {
        if ((scan == &Level3 && !request.level3Relief) || (scan == &Level4 && !request.level4Relief))
            continue;
        int bandCount = 0;
        const MeshHandles *bands = view.BandMeshes(unsigned(scan->level), &bandCount);
        const float *metric = state.grids[size_t(scan->level - 3)].lodMetric;
        for (int column = 0; column < scan->columns; ++column) {
            for (int row = 0; row < scan->rows; ++row) {
                if (row >= bandCount || !bands[row].vertexBuffer || !bands[row].indexBuffer)
                    continue;
                QOpenGLTexture *colour = nullptr, *relief = nullptr;
                if (!reliefTileReady(view, *scan, row, column, &colour, &relief))
                    continue;
                result.scanned = true;
                const float lod =
                    metric ? metric[size_t(row) * size_t(scan->columns) + size_t(column)] : 0.0f;
                if (scan == &Level3) {
                    if (!outcome.level3TileKept || lod < result.best3) {
                        outcome.level3TileKept = true;
                        result.best3 = lod;
                        outcome.keptRow = row;
                        outcome.keptColumn = column;
                        result.bestRelief = relief;
                    }
                } else if (!outcome.level4Qualified || lod < result.best4) {
                    outcome.level4Qualified = true;
                    result.best4 = lod;
                }
                const QVector4D geo = extentOf(*scan, row, column);
                CollectLitTileCorners(fit, geo, request.model, centre, light);
                AccumulateTileBounds(fit, geo, request.model);
            }
        }
    }
    return result;
}

// The shadow decision of the request's body remembered with what it was made from; a change asks the
// view for one more frame.
static void rememberShadowDecision(render3D &view, const ReliefShadowRequest &request, bool shadows,
                                   bool scanned, bool level4Qualified)
{
    ReliefTileState &state = view.ReliefTiles();
    const QString key = QStringLiteral("%1 cap=%2 cast=%3 fildefer=%4 tuile4=%5")
                            .arg(int(request.level4Relief))
                            .arg(int(scanned))
                            .arg(int(request.castShadows))
                            .arg(int(request.wire))
                            .arg(int(level4Qualified));
    if (!state.lastDecision.contains(request.body) || state.lastDecision.value(request.body) != shadows ||
        state.lastDecisionKey.value(request.body) != key) {
        state.lastDecision.insert(request.body, shadows);
        state.lastDecisionKey.insert(request.body, key);
        view.RequestRepaint();
    }
}

// The light box fitted to fit and, when it is usable, the relief rendered into the third shadow map;
// the shadow state and outcome's tiles rendered follow. best4: the smallest level-4 lodMetric.
static void renderReliefShadowBox(render3D &view, const ReliefShadowRequest &request,
                                  const ReliefShadowFit &fit, const QVector3D &light, float best4,
                                  ReliefShadowOutcome &outcome)
{
    ReliefShadowState &shadow = view.ReliefTiles().shadow;
    view.EnsureShadowFramebuffers();
    const GLuint framebuffer = view.shadowFramebuffers[2];
    const GLuint texture = view.shadowDepthTextures[2];
    const int mapSize = view.reliefShadowSize;
    if (framebuffer == 0 || texture == 0 || mapSize <= 0 || light.lengthSquared() <= 1e-9f)
        return;
    shadow.framebuffer = framebuffer;
    shadow.depthTexture = texture;
    shadow.mapSize = mapSize;
    const float margin3 = request.level3Relief ? ReliefVerticalScale(request.body, ReliefLevel3Scale) : 0.0f;
    const float margin4 =
        outcome.level4Qualified ? ReliefVerticalScale(request.body, ReliefLevel4Scale) : 0.0f;
    const ReliefShadowBox box = FitReliefShadowBox(fit, request.model, light, std::max(margin3, margin4),
                                                   request.reliefGain, mapSize);
    shadow.texelThreshold = box.texelThreshold;
    shadow.biasBase = box.biasBase;
    view.shadowBias = box.biasBase;
    if (!box.usable)
        return;
    const ReliefShadowFloors floors =
        ShadowTessellationFloors(outcome.floor3, outcome.level4Qualified, best4);
    shadow.lightDirection = box.lightDirection;
    shadow.lightMatrix = box.lightMatrix;
    shadow.capRadius = box.capRadius;
    shadow.capCentre = box.capCentre;
    if (DbgNoShow() != 0)
        return;
    const int n = view.RenderReliefShadowMap(framebuffer, mapSize, box.lightMatrix, request.model,
                                             request.level3Relief, request.reliefGain, floors.level3,
                                             floors.level4, outcome.level4Qualified, request.body);
    outcome.tilesRendered = n;
    shadow.valid = n > 0;
    shadow.body = n > 0 ? request.body : -1;
}

ReliefShadowOutcome render3D::PrepareReliefShadows(const ReliefShadowRequest &request)
{
    ReliefShadowOutcome outcome;
    ReliefTileState &state = ReliefTiles();
    ReliefShadowState &shadow = state.shadow;
    shadow.valid = false;
    shadow.body = -1;

    // Light direction and body centre.
    const DefPlanete &lit = Planete[size_t(std::clamp(request.body, 0, int(Planete.size()) - 1))];
    const QVector3D light =
        ReliefLightDirection(Planete[0].X - lit.X, Planete[0].Y - lit.Y, Planete[0].Z - lit.Z);
    const QVector3D centre = request.model.map(QVector3D(0, 0, 0));

    ReliefShadowFit fit;
    const ReliefScanResult scan = scanReliefTiles(*this, request, light, centre, outcome, fit);
    outcome.smallestLevel4Metric = scan.best4;

    // Level-3 floor and the patch grid from the closest level-3 relief tile.
    outcome.floor3 = outcome.level3TileKept ? 8.0f - scan.best3 : 1.0f;
    if (request.level3Relief && outcome.level3TileKept && scan.bestRelief) {
        MakePatchGrid(QSize(scan.bestRelief->width() - 2, scan.bestRelief->height() - 2),
                      ThrTessPatchDensity());
        state.patchGridBuilt = true;
    }

    const bool shadows = (outcome.level3TileKept || outcome.level4Qualified) && fit.boxSet &&
                         request.castShadows && !request.wire && DbgThrShadow();
    rememberShadowDecision(*this, request, shadows, scan.scanned, outcome.level4Qualified);
    outcome.shadows = shadows;
    if (shadows)
        renderReliefShadowBox(*this, request, fit, light, scan.best4, outcome);

    // A forced tessellation level replaces the level-3 floor of the draws.
    if (DbgThrTess() > 0)
        outcome.floor3 = float(DbgThrTess());
    return outcome;
}

int render3D::RenderReliefShadowMap(GLuint framebuffer, int mapSize, const QMatrix4x4 &lightMatrix,
                                    const QMatrix4x4 &model, bool level3, float reliefGain, float floor3,
                                    float floor4, bool level4, int body)
{
    if (framebuffer == 0 || mapSize <= 15 || m_patchCount <= 0 || !patchGridVertexArray || !patchGridBuffer ||
        !programTessellation.isLinked())
        return 0;
    CheckOpenGLContext(glContext, glSurface);
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return 0;
    QOpenGLExtraFunctions *gl = context->extraFunctions();

    // The state this pass changes, and the depth target.
    DepthPassState saved;
    saved.Save(*gl);
    DepthPassState::BeginDepthTarget(*gl, framebuffer, mapSize, DbgThrShadowOffset(), DbgThrShadowOffset());

    // Program: the depth-only one when it can be built (the same placement of the relief).
    ShaderProgram *depthOnly = reliefDepthProgram(*this, context);
    ShaderProgram &program = depthOnly ? *depthOnly : programTessellation;
    program.bind();
    const QMatrix4x4 lightModel = lightMatrix * model;
    program.setUniformValue("modelMatrix", model);
    program.setUniformValue("mvp", lightModel);
    program.setUniformValue("modelViewMatrix", lightModel);
    program.setUniformValue("worldNormalMatrix", model.normalMatrix());
    program.setUniformValue("normalMatrix", QMatrix3x3());
    QMatrix4x4 viewportMatrix;
    viewportMatrix.translate(float(mapSize) / 2, float(mapSize) / 2, 0);
    viewportMatrix.scale(float(mapSize) / 2, float(mapSize) / 2, 1);
    program.setUniformValue("viewportMatrix", viewportMatrix);
    program.setUniformValue("viewportSize", QVector2D(float(mapSize), float(mapSize)));
    program.setUniformValue("pixelsPerTriangleEdge", DbgThrTessScreenPix());
    program.setUniformValue("patchLift", DbgThrLift());
    program.setUniformValue("shaderModel", 2);
    BindShadowMap(program, 0);
    program.setUniformValue("u_lightMat", lightMatrix);
    program.setUniformValue("u_shadowParams", QVector4D(0.0f, 0.0f, DbgThrShadowBias(), 1.0f));
    program.setUniformValue("coefs", QVector4D(1, 1, 1, floor3));

    // The relief tiles of each level.
    BindPatchGrid(*this, program);
    gl->glPatchParameteri(kPatchVertices, 1);
    float maxFade = 0.0f;
    const float gain = reliefGain;
    const int bodyIndex = body;
    TessellationReliefContext reliefContext{*this,   maxFade, gain, bodyIndex, ReliefTiles().sixteenBit,
                                            &program};
    int count = 0;
    for (const ScanLevel *scan : {&Level3, &Level4}) {
        if ((scan == &Level3 && !level3) || (scan == &Level4 && !level4))
            continue;
        if (scan == &Level4)
            program.setUniformValue("coefs", QVector4D(1, 1, 1, floor4));
        const float *fades = ReliefTiles().grids[size_t(scan->level - 3)].reliefFade;
        for (int row = 0; row < scan->rows; ++row) {
            for (int column = 0; column < scan->columns; ++column) {
                QOpenGLTexture *colour = nullptr, *relief = nullptr;
                if (!reliefTileReady(*this, *scan, row, column, &colour, &relief))
                    continue;
                program.setUniformValue("tileGeo", extentOf(*scan, row, column));
                SetReliefBorderUniforms(*this, program, scan->level, row, column);
                const float fade = fades ? fades[size_t(row) * size_t(scan->columns) + size_t(column)] : 1.0f;
                SetTessellationReliefUniforms(reliefContext, relief, colour, scan->reference, fade);
                gl->glDrawArrays(kPatches, 0, m_patchCount);
                ++count;
            }
        }
        if (scan == &Level4)
            program.setUniformValue("coefs", QVector4D(1, 1, 1, floor3));
    }

    // Restore.
    patchGridVertexArray->release();
    program.release();
    saved.Restore(*gl, context->defaultFramebufferObject());
    return count;
}
