// Tiled surface of the relief body (the Earth, Mars or the Moon) at close
// range: the coarse levels 1 and 2 as an underlay, then the level-3 and level-4
// tiles, each drawn flat on its row's band mesh with programPlanets or, at
// levels 3 and 4, in relief through the tessellation program; the relief shadow
// map is fitted before the level-3 tiles. Records the figures of the call.
#include "engine3d/DebugSwitches.h"
#include "engine3d/ReliefParameters.h"
#include "engine3d/render3D.h"
#include "solarsystem/CelestialBodies.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/ReliefTileHelpers.h"
#include "solarsystem/ReliefTileRecords.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TiledSurfaceStats.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <array>

namespace
{

// Constants of one tile level of the pass.
struct SurfaceLevel {
    int rows, columns;    // tile grid
    int indicesPerTile;   // indices of one tile in its row's band mesh
    float parallaxFactor; // multiplies the parallax base
};
constexpr std::array<SurfaceLevel, 4> kLevels = {
    {{8, 16, 288, 0.125f}, {16, 32, 80, 0.25f}, {32, 64, 24, 0.5f}, {64, 128, 8, 1.0f}}};

void bindSurfaceUnit(QOpenGLFunctions *gl, int unit, QOpenGLTexture *texture)
{
    gl->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (texture)
        texture->bind();
    else
        gl->glBindTexture(GL_TEXTURE_2D, 0);
}

// Per-call inputs of the flat tile draws.
struct FlatContext {
    int body = 3;
    QMatrix4x4 model;
    QVector4D tileColour;
    QVector3D lightDir;
    QVector3D light2;
    QVector3D observer;
    float parallaxBase = 0.0f;
    float bumpForce = 0.0f;
    QVector4D params;
    bool earth = false;
    GLenum drawMode = GL_TRIANGLE_STRIP;
    bool suspendDepthWrites = true;
    const QSet<const QOpenGLTexture *> *sixteenBit = nullptr;
};

} // namespace

TiledSurfaceStats &render3D::SurfaceStats()
{
    if (!tiledSurfaceStats)
        tiledSurfaceStats = std::make_shared<TiledSurfaceStats>();
    return *tiledSurfaceStats;
}

// Sides of a level-1 or level-2 tile whose neighbour is not ready (column + 1, column - 1, row + 1,
// row - 1): ready means needed with a colour and a relief texture; columns wrap, rows stop at the poles.
static QVector4D coarseBordPlat(const TilePyramid *pyramid, const std::vector<QOpenGLTexture *> &colour,
                                const std::vector<QOpenGLTexture *> &relief, int level, int row, int column)
{
    const SurfaceLevel &L = kLevels[size_t(level - 1)];
    auto ready = [&](int r, int c) {
        if (r < 0 || r >= L.rows || !pyramid)
            return false;
        c = ((c % L.columns) + L.columns) % L.columns;
        const size_t i = size_t(r * L.columns + c);
        const auto &needed = pyramid->levels[size_t(level - 1)].needed;
        return i < needed.size() && needed[i] && i < colour.size() && colour[i] && i < relief.size() &&
               relief[i];
    };
    return QVector4D(ready(row, column + 1) ? 0 : 1, ready(row, column - 1) ? 0 : 1,
                     ready(row + 1, column) ? 0 : 1, ready(row - 1, column) ? 0 : 1);
}

void render3D::RenderPlanet(int body, const float *shade, QVector3D lightDir, float brightness, float bump,
                            float elevation, QMatrix4x4 model)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || body < 0 || size_t(body) >= Planete.size())
        return;
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    BeginReliefCall();
    ReliefTileState &relief = ReliefTiles();
    TiledSurfaceStats &stats = SurfaceStats();
    TilePyramid *pyramid = tilePyramid.get();
    const bool planetarium = Planetarium;
    const DefPlanete &planet = Planete[size_t(body)];
    const DefPlanete &sun = Planete[0];

    // Values of the call.
    const QVector4D tileColour = shade ? QVector4D(brightness - shade[0], brightness - shade[1],
                                                   brightness - shade[2], 1.0f - shade[3])
                                       : QVector4D(brightness, brightness, brightness, 1.0f);
    const bool earthBody = body == 3;
    Earth3D *earthObject = earthBody && bodyRegistry ? bodyRegistry->earth : nullptr;
    QOpenGLTexture *nightMap = earthObject ? earthObject->textures[Earth3D::NightMap] : nullptr;
    QOpenGLTexture *reflectionMap = earthObject ? earthObject->textures[Earth3D::SpecularMap] : nullptr;
    const bool earth = earthObject != nullptr;
    const float nightPresent = nightMap ? 1.0f : 0.0f;
    const float paramsZ = bump > 0.0f ? 5.0f : 4.0f;
    const float reflectionMode = earthBody && Reflection ? 2.0f : 0.0f;
    const float parallaxBase = -bump / 2000.0f;
    const float bodyReliefFactor = body == 3 ? 3.0f : body == 4 ? 4.0f : body == 10 ? 2.5f : 1.0f;
    const float reliefGain = elevation * bodyReliefFactor;
    const bool couleurOmbree = DbgThrCouleurOmbree(body);
    const GLenum drawMode = primitiveMode == 3 ? GL_LINE_STRIP : GL_TRIANGLE_STRIP;

    // The pyramid's grids of levels 3 and 4 for the relief passes.
    for (int level = 3; level <= 4; ++level) {
        ReliefLevelGrids &grids = relief.grids[size_t(level - 3)];
        grids = ReliefLevelGrids{};
        if (!pyramid)
            continue;
        const TilePyramid::Level &L = pyramid->levels[size_t(level - 1)];
        const size_t cells = size_t(kLevels[size_t(level - 1)].rows * kLevels[size_t(level - 1)].columns);
        if (L.needed.size() >= cells && L.relief3D.size() >= cells && L.reliefFade.size() >= cells &&
            L.lodMetric.size() >= cells)
            grids = {L.needed.data(), L.relief3D.data(), L.reliefFade.data(), L.lodMetric.data()};
    }
    relief.sixteenBit = pyramid ? &pyramid->reliefTextureSet : nullptr;

    // Tile accessors (false / null outside the slots).
    auto neededAt = [&](int level, int row, int column) {
        if (!pyramid)
            return false;
        const auto &needed = pyramid->levels[size_t(level - 1)].needed;
        const size_t i = size_t(row * kLevels[size_t(level - 1)].columns + column);
        return i < needed.size() && needed[i] != 0;
    };
    auto flagAt = [&](int level, int row, int column) {
        const auto &flags = pyramid->levels[size_t(level - 1)].relief3D;
        const size_t i = size_t(row * kLevels[size_t(level - 1)].columns + column);
        return i < flags.size() && flags[i] != 0;
    };
    auto textureAt = [&](const std::array<std::vector<QOpenGLTexture *>, 4> &slotGrids, int level, int row,
                         int column) -> QOpenGLTexture * {
        const auto &grid = slotGrids[size_t(level - 1)];
        const size_t i = size_t(row * kLevels[size_t(level - 1)].columns + column);
        return i < grid.size() ? grid[i] : nullptr;
    };
    auto bandAt = [&](int level, int row) -> MeshHandles * {
        int count = 0;
        MeshHandles *bands = BandMeshes(unsigned(level), &count);
        if (!bands || row < 0 || row >= count)
            return nullptr;
        MeshHandles *band = &bands[row];
        return band->vertexBuffer && band->indexBuffer ? band : nullptr;
    };

    // 1-2. Planet program, eclipse terms, maps of units 3 and 4, shadow map, blending.
    ShaderProgram &program = programPlanets;
    program.bind();
    SetOccluderUniforms(program, body, 0);
    program.setUniformValue("u_couleurOmbree", couleurOmbree ? 1.0f : 0.0f);
    bindSurfaceUnit(gl, 3, nightMap ? nightMap : whiteTexture);
    bindSurfaceUnit(gl, 4, reflectionMap ? reflectionMap : whiteTexture);
    BindShadowMap(program, 0);
    gl->glEnable(GL_CULL_FACE);
    gl->glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    // 3. Figures of the call.
    const double radius = planet.Diametre / 2000000.0;  // 10^6 km
    const double distance = planet.DistanceObservateur; // 10^6 km
    const bool reliefPossible = tessellationAvailable && !planetarium && TessellationElevation > 0.0f;
    const quint64 calls = stats.calls + 1;
    stats = TiledSurfaceStats{};
    stats.calls = calls;
    stats.body = body;
    stats.distanceKm = distance * 1e6;
    stats.radiusKm = planet.Diametre / 2.0;
    stats.altitudeKm = stats.distanceKm - stats.radiusKm;
    stats.reliefPossible = reliefPossible;
    stats.tessellationLinked = programTessellation.isLinked();
    for (int level = 3; level <= 4 && pyramid; ++level) {
        const SurfaceLevel &L = kLevels[size_t(level - 1)];
        for (int row = 0; row < L.rows; ++row)
            for (int column = 0; column < L.columns; ++column) {
                if (!neededAt(level, row, column))
                    continue;
                const bool drawable = bandAt(level, row) &&
                                      textureAt(colourTileTextures, level, row, column) &&
                                      (level == 3 || textureAt(reliefTileTextures, level, row, column));
                if (!drawable)
                    ++(level == 3 ? stats.level3Undrawable : stats.level4Undrawable);
            }
    }

    // 4. Near and far planes fitted to the body.
    if (!planetarium) {
        double nearPlane = 1e-7, farPlane = 0.01;
        if (!DbgThrNearFar()) { // true: fixed planes asked for
            const double n = std::max((std::max(0.0, distance - radius) - 0.06 * radius) * 0.5,
                                      std::max(1e-9, 1e-5 * radius));
            const double f = (radius + distance) * 1.5;
            if (f > 4.0 * n) {
                nearPlane = n;
                farPlane = f;
            }
        }
        UpdateProjection(aspectRatio, float(nearPlane), float(farPlane));
        stats.nearKm = nearPlane * 1e6;
        stats.farKm = farPlane * 1e6;
    }

    // 5-6. Largest fade of the level-4 relief tiles and the largest possible lift.
    float maxFade = 0.0f;
    if (pyramid) {
        const auto &fades = pyramid->levels[3].reliefFade;
        const auto &reliefSlots = reliefTileTextures[3];
        for (size_t i = 0; i < fades.size() && i < reliefSlots.size(); ++i)
            if (reliefSlots[i])
                maxFade = std::max(maxFade, fades[i]);
    }
    stats.maxLiftKm = (planet.Diametre / 2.0) *
                      std::min(double(maxFade * reliefGain * ReliefVerticalScale(body, ReliefLevel4Scale)),
                               double(ReliefCapFactor(body, radius, distance)));

    // 7. Optional radius of the flat tiles (the band meshes are built at 1.0001).
    if (const std::optional<float> flatRadius = DbgThrRayonPlat())
        model.scale(*flatRadius / 1.0001f);

    // 8. Flat tiles without depth testing, coarse levels first.
    gl->glDisable(GL_DEPTH_TEST);

    FlatContext flat;
    flat.body = body;
    flat.model = model;
    flat.tileColour = tileColour;
    flat.lightDir = lightDir;
    flat.parallaxBase = parallaxBase;
    flat.bumpForce = BumpStrength(bump);
    flat.params = QVector4D(1.0f, nightPresent, paramsZ, reflectionMode);
    flat.earth = earth;
    flat.drawMode = drawMode;
    flat.suspendDepthWrites = DbgThrPlatSansEcriture();
    flat.sixteenBit = relief.sixteenBit;
    if (planetarium) {
        flat.light2 = lightDir;
        SpheriqueVersVecteur(true, flat.observer, planet.Hauteur, planet.Azimut, 2.01f);
    } else {
        flat.light2 = QVector3D(float(-(sun.X - PositionObservateur[0])),
                                float(sun.Y - PositionObservateur[1]), float(sun.Z - PositionObservateur[2]));
        flat.observer =
            QVector3D(float(-(planet.X - PositionObservateur[0])), float(planet.Y - PositionObservateur[1]),
                      float(planet.Z - PositionObservateur[2]));
    }

    // One flat tile on its row's band mesh.
    auto drawFlat = [&](int level, int row, int column) {
        MeshHandles *band = bandAt(level, row);
        QOpenGLTexture *colour = textureAt(colourTileTextures, level, row, column);
        if (!band || !colour)
            return;
        QOpenGLTexture *height = textureAt(reliefTileTextures, level, row, column);
        bindSurfaceUnit(gl, 0, colour);
        bindSurfaceUnit(gl, 1, height ? height : whiteTexture);
        bindSurfaceUnit(gl, 2, whiteTexture);
        if (band->vertexArray)
            band->vertexArray->bind();
        if (!band->vertexBuffer->bind() || !band->indexBuffer->bind()) {
            if (band->vertexArray)
                band->vertexArray->release();
            return;
        }
        program.enableAttributeArray("a_position");
        program.setAttributeBuffer("a_position", GL_FLOAT, 0, 3, 72);
        program.enableAttributeArray("a_color");
        program.setAttributeBuffer("a_color", GL_FLOAT, 12, 4, 72);
        program.enableAttributeArray("a_texcoord");
        program.setAttributeBuffer("a_texcoord", GL_FLOAT, 28, 2, 72);
        program.enableAttributeArray("a_texcoord2");
        program.setAttributeBuffer("a_texcoord2", GL_FLOAT, 36, 2, 72);
        program.enableAttributeArray("a_normal");
        program.setAttributeBuffer("a_normal", GL_FLOAT, 44, 3, 72);
        program.enableAttributeArray("a_tangent");
        program.setAttributeBuffer("a_tangent", GL_FLOAT, 56, 4, 72);

        program.setUniformValue("texturePrincipale", 0);
        program.setUniformValue("textureBump", 1);
        program.setUniformValue("textureNormal", 2);
        program.setUniformValue("textureNuit", 3);
        program.setUniformValue("textureReflexion", 4);
        program.setUniformValue("mvp_matrix", mvpMatrix);
        program.setUniformValue("mat", flat.model);
        program.setUniformValue("u_normal_mat", flat.model.inverted().transposed());
        const float colourIn[4] = {flat.tileColour.x(), flat.tileColour.y(), flat.tileColour.z(),
                                   flat.tileColour.w()};
        const std::array<float, 4> tinted = LevelTintColour(colourIn, level);
        program.setUniformValue("v_diffuse", QVector4D(tinted[0], tinted[1], tinted[2], tinted[3]));
        program.setUniformValue("v_pbr", QVector4D(0, 0, 0, 0));
        program.setUniformValue("v_specular", QVector4D(0, 0, 0, 0));
        program.setUniformValue("v_specularStrength", 0.0f);
        program.setUniformValue("v_specMapMode", 0.0f);
        program.setUniformValue("u_shadowParams",
                                QVector4D(DbgThrTileShadow() ? 1.0f : 0.0f, 0.0f, 0.002f, 1.0f));
        program.setUniformValue("v_light", flat.lightDir);
        program.setUniformValue("v_light2", flat.light2);
        program.setUniformValue("obs_pos", flat.observer);
        program.setUniformValue("parallaxScale",
                                flat.parallaxBase * kLevels[size_t(level - 1)].parallaxFactor);
        const int textureScale = ReliefTextureScaleIn(flat.sixteenBit, height);
        program.setUniformValue("u_parallaxEchelle", float(textureScale));
        program.setUniformValue("u_parallaxBord", DbgThrParallaxBord());
        program.setUniformValue("u_parallaxPlis", DbgThrParallaxPlis());
        program.setUniformValue("u_parallaxOmbre", DbgThrParallaxOmbre());
        program.setUniformValue("u_normalePente", ReliefSlopeScale(flat.body, level, textureScale));
        program.setUniformValue("u_bumpForce", flat.bumpForce);
        program.setUniformValue("u_bumpLimbe", DbgThrBumpLimbe());
        program.setUniformValue("u_bumpLimbeLargeur", DbgThrBumpLimbeLargeur());
        // Sides in the order (column + 1, column - 1, row + 1, row - 1), as the relief tiles get them.
        QVector4D bordPlat;
        if (level <= 2) {
            bordPlat = coarseBordPlat(pyramid, colourTileTextures[size_t(level - 1)],
                                      reliefTileTextures[size_t(level - 1)], level, row, column);
        } else {
            const ReliefLevelGrids &grids = relief.grids[size_t(level - 3)];
            const auto &colourSlots = colourTileTextures[size_t(level - 1)];
            const auto &reliefSlots = reliefTileTextures[size_t(level - 1)];
            const size_t cells = size_t(kLevels[size_t(level - 1)].rows * kLevels[size_t(level - 1)].columns);
            QOpenGLTexture *const *c = colourSlots.size() >= cells ? colourSlots.data() : nullptr;
            QOpenGLTexture *const *r = reliefSlots.size() >= cells ? reliefSlots.data() : nullptr;
            bordPlat = level == 3 ? ThrBordPlat<3>(row, column, grids.needed, grids.needed, c, r)
                                  : ThrBordPlat<4>(row, column, grids.needed, grids.needed, c, r);
        }
        program.setUniformValue("u_bordPlat", bordPlat);
        program.setUniformValue("u_reliefBord", DbgThrReliefBord());
        program.setUniformValue("u_couleurTaille", BorderedTextureSize(colour, DbgThrPadCol()));
        program.setUniformValue("u_reliefTaille",
                                height ? QVector2D(float(height->width() - 2), float(height->height() - 2))
                                       : QVector2D(0, 0));
        program.setUniformValue("params", flat.params);
        if (flat.earth) {
            program.setUniformValue("obs_pos_refl", flat.model.inverted().map(QVector3D(0, 0, 0)));
            program.setUniformValue("params4", QVector4D(1.0f, 0.0f, 0.82f, 0.2f));
            program.setUniformValue("fresnelPower", 1.0f);
            program.setUniformValue("earthDayGain", 1.35f);
        } else {
            program.setUniformValue("params4", QVector4D(0, 0, 0, 0));
        }
        program.setUniformValue("params2", QVector4D(sceneLuminosity, nightModeFactor, 0, 0));

        const bool noWrites = flat.suspendDepthWrites && level <= 3;
        if (noWrites)
            gl->glDepthMask(GL_FALSE);
        const SurfaceLevel &L = kLevels[size_t(level - 1)];
        gl->glDrawElements(
            flat.drawMode, L.indicesPerTile, GL_UNSIGNED_SHORT,
            reinterpret_cast<const void *>(quintptr(column) * quintptr(L.indicesPerTile) * 2u));
        if (noWrites)
            gl->glDepthMask(GL_TRUE);
        ++stats.flatDrawn[level - 1];
        if (band->vertexArray)
            band->vertexArray->release();
    };

    // 9. Underlay of levels 1 and 2 where no finer tiles cover the tile.
    for (int level = 1; level <= 2 && pyramid; ++level) {
        if (!DbgThrDoublureSol())
            break;
        const SurfaceLevel &L = kLevels[size_t(level - 1)];
        for (int column = 0; column < L.columns; ++column)
            for (int row = 0; row < L.rows; ++row)
                if (bandAt(level, row) && neededAt(level, row, column) &&
                    textureAt(colourTileTextures, level, row, column) && !ChildTilesReady(level, row, column))
                    drawFlat(level, row, column);
    }

    // 10. Relief decisions.
    const bool level4Relief = reliefPossible;
    const bool level3Switch = body == 3    ? DbgThrEarthTess3()
                              : body == 10 ? DbgThrMoonTess3()
                              : body == 4  ? DbgThrMarsTess3()
                                           : true;
    const bool level3Relief = level4Relief && level3Switch;

    // One relief tile: the draw of the relief developer with this call's values.
    ReliefTileDraw reliefTile;
    reliefTile.reliefGain = reliefGain;
    reliefTile.body = body;
    reliefTile.model = model;
    reliefTile.tileColour = tileColour;
    reliefTile.lightDir = lightDir;
    reliefTile.nightTexture = nightMap != nullptr;
    reliefTile.paramsZ = paramsZ;
    reliefTile.reflectionMode = reflectionMode;
    reliefTile.earth = earth;
    reliefTile.couleurOmbree = couleurOmbree ? 1.0f : 0.0f;
    reliefTile.sceneLuminosity = sceneLuminosity;
    reliefTile.nightFactor = nightModeFactor;
    reliefTile.wireframe = primitiveMode == 3;
    auto drawRelief = [&](int level, int row, int column, float floor, bool levelRelief) {
        ReliefTileDraw tile = reliefTile;
        tile.level = level;
        tile.row = row;
        tile.column = column;
        tile.colour = textureAt(colourTileTextures, level, row, column);
        tile.relief = textureAt(reliefTileTextures, level, row, column);
        const auto &fades = pyramid->levels[size_t(level - 1)].reliefFade;
        const size_t i = size_t(row * kLevels[size_t(level - 1)].columns + column);
        tile.reliefFade = i < fades.size() ? fades[i] : 1.0f;
        tile.tessellationFloor = floor;
        tile.levelRelief = levelRelief;
        DrawReliefTile(tile);
        if (level == 4) {
            stats.level4Floor = floor;
            stats.level4Patches = m_patchCount;
        }
    };

    // 11. Relief shadow map, and the level-3 floor.
    float floor3 = 1.0f;
    if (level3Relief || level4Relief) {
        ReliefShadowRequest request;
        request.body = body;
        request.model = model;
        request.reliefGain = reliefGain;
        request.level3Relief = level3Relief;
        request.level4Relief = level4Relief;
        request.castShadows = CastShadows;
        request.wire = Wire;
        const ReliefShadowOutcome outcome = PrepareReliefShadows(request);
        floor3 = outcome.floor3;
        program.bind();
    }

    // 12. Level 3.
    for (int column = 0; column < kLevels[2].columns && pyramid; ++column)
        for (int row = 0; row < kLevels[2].rows; ++row) {
            if (!bandAt(3, row) || !neededAt(3, row, column) ||
                !textureAt(colourTileTextures, 3, row, column))
                continue;
            if (level3Relief && flagAt(3, row, column) && textureAt(reliefTileTextures, 3, row, column))
                drawRelief(3, row, column, floor3, true);
            else if (!ChildTilesReady(3, row, column))
                drawFlat(3, row, column);
        }

    // 13. Level-4 floor from the nearest level-4 relief tile; the patch grid from its relief texture.
    float floor4 = 1.0f;
    if (level4Relief && pyramid) {
        int bestRow = -1, bestColumn = -1;
        float bestMetric = 0.0f;
        const auto &metrics = pyramid->levels[3].lodMetric;
        for (int column = 0; column < kLevels[3].columns; ++column)
            for (int row = 0; row < kLevels[3].rows; ++row) {
                const size_t i = size_t(row * kLevels[3].columns + column);
                if (!neededAt(4, row, column) || !flagAt(4, row, column) || !bandAt(4, row) ||
                    !textureAt(colourTileTextures, 4, row, column) ||
                    !textureAt(reliefTileTextures, 4, row, column))
                    continue;
                const float metric = i < metrics.size() ? metrics[i] : 0.0f;
                if (bestRow < 0 || metric < bestMetric) {
                    bestRow = row;
                    bestColumn = column;
                    bestMetric = metric;
                }
            }
        if (bestRow >= 0) {
            floor4 = 3.6f - bestMetric;
            if (!relief.patchGridBuilt) {
                QOpenGLTexture *height = textureAt(reliefTileTextures, 4, bestRow, bestColumn);
                MakePatchGrid(QSize(height->width() - 2, height->height() - 2), ThrTessPatchDensity());
                relief.patchGridBuilt = true;
            }
        }
        if (DbgThrTess() > 0)
            floor4 = float(DbgThrTess());
    }

    // 14. Level 4.
    for (int column = 0; column < kLevels[3].columns && pyramid; ++column)
        for (int row = 0; row < kLevels[3].rows; ++row) {
            if (!bandAt(4, row) || !neededAt(4, row, column) ||
                !textureAt(colourTileTextures, 4, row, column) ||
                !textureAt(reliefTileTextures, 4, row, column))
                continue;
            if (level4Relief && flagAt(4, row, column))
                drawRelief(4, row, column, floor4, true);
            else
                drawFlat(4, row, column);
        }
    stats.reliefDrawn[0] = relief.tilesDrawn[0];
    stats.reliefDrawn[1] = relief.tilesDrawn[1];
    stats.depthTestOn = relief.depthTestOn;

    // 15. Units emptied, shaded colour off in both programs, default planes, basic program.
    for (int unit = 4; unit >= 0; --unit)
        bindSurfaceUnit(gl, unit, nullptr);
    program.bind();
    program.setUniformValue("u_couleurOmbree", 0.0f);
    program.release();
    if (programTessellation.isLinked()) {
        programTessellation.bind();
        programTessellation.setUniformValue("u_couleurOmbree", 0.0f);
        programTessellation.release();
    }
    UpdateProjection(aspectRatio, 0.0f, 0.0f);
    BindBasicProgram();
    if (unitQuadMesh.vertexBuffer)
        unitQuadMesh.vertexBuffer->bind();
    if (unitQuadMesh.indexBuffer)
        unitQuadMesh.indexBuffer->bind();
}
