// Tiled surface of the relief body (the Earth, Mars or the Moon) at close
// range: the coarse levels 1 and 2 as an underlay, then the level-3 and level-4
// tiles, each drawn flat on its row's band mesh with programPlanets or, at
// levels 3 and 4, in relief through the tessellation program; the relief shadow
// map is fitted before the level-3 tiles. Records the figures of the call.
#include "engine3d/DebugSwitches.h"
#include "engine3d/GlObjects.h"
#include "engine3d/ReliefParameters.h"
#include "engine3d/render3D.h"
#include "solarsystem/CelestialBodies.h"
#include "solarsystem/CelestialBodyRegistry.h"
#include "solarsystem/ReliefTileHelpers.h"
#include "solarsystem/ReliefTileRecords.h"
#include "solarsystem/SurfaceVertexAttributes.h"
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
    // Both counts double from one level to the next, from 8 x 16 at level 1 to 64 x 128 at level
    // 4. Tile slots are stored row by row, so slot = row * columns + column.
    int rows, columns;    // tile grid
    int indicesPerTile;   // indices of one tile in its row's band mesh
    // Halves with each coarser level: a base of -0.05 becomes -0.00625 at level 1 (times 0.125)
    // and stays -0.05 at level 4.
    float parallaxFactor; // multiplies the parallax base
};
constexpr std::array<SurfaceLevel, 4> kLevels = {
    {{8, 16, 288, 0.125f}, {16, 32, 80, 0.25f}, {32, 64, 24, 0.5f}, {64, 128, 8, 1.0f}}};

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
    // Applies to levels 1 to 3 only; drawFlat leaves depth writes on for level 4 whatever this
    // says.
    bool suspendDepthWrites = true;
    // Borrowed from the pyramid for the length of one call; null when there is no pyramid.
    const QSet<const QOpenGLTexture *> *sixteenBit = nullptr;
};

} // namespace

TiledSurfaceStats &render3D::SurfaceStats()
{
    // Created on first use, then kept. recordCallFigures overwrites the contents in place, so a
    // reference taken here stays valid through the call.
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
        // The row is rejected before the slot is computed: a negative row would turn into a huge
        // unsigned index.
        if (r < 0 || r >= L.rows || !pyramid)
            return false;
        // The second modulo handles negative columns: with 16 columns, -1 gives -1 + 16 = 15, and
        // 16 gives 0, so the tiles on either side of the map's seam are neighbours.
        c = ((c % L.columns) + L.columns) % L.columns;
        const size_t i = size_t(r * L.columns + c);
        const auto &needed = pyramid->levels[size_t(level - 1)].needed;
        return i < needed.size() && needed[i] && i < colour.size() && colour[i] && i < relief.size() &&
               relief[i];
    };
    // 1 marks a side without a ready neighbour. A tile of row 0 has w = 1 in every case, since row
    // -1 is rejected.
    return QVector4D(ready(row, column + 1) ? 0 : 1, ready(row, column - 1) ? 0 : 1,
                     ready(row + 1, column) ? 0 : 1, ready(row - 1, column) ? 0 : 1);
}

namespace
{

// Values of one call, the same for all its tiles.
struct SurfaceCallValues {
    QVector4D tileColour;
    QOpenGLTexture *nightMap = nullptr;      // the Earth's night map, else null
    QOpenGLTexture *reflectionMap = nullptr; // the Earth's specular map, else null
    bool earth = false;
    float nightPresent = 0.0f;
    float paramsZ = 4.0f;
    float reflectionMode = 0.0f;
    float parallaxBase = 0.0f;
    float reliefGain = 0.0f;
    bool couleurOmbree = false;
    GLenum drawMode = GL_TRIANGLE_STRIP;
};

SurfaceCallValues surfaceCallValues(const render3D &engine, int body, const float *shade, float brightness,
                                    float bump, float elevation)
{
    SurfaceCallValues v;
    // The shade is subtracted per channel, its fourth value from an alpha of 1: brightness 1 with
    // shade (0.2, 0.1, 0, 0) gives (0.8, 0.9, 1, 1).
    v.tileColour = shade ? QVector4D(brightness - shade[0], brightness - shade[1], brightness - shade[2],
                                     1.0f - shade[3])
                         : QVector4D(brightness, brightness, brightness, 1.0f);
    const bool earthBody = body == 3;
    // Stays null for the other bodies and also for body 3 without a registry. Both maps and the
    // earth flag hang on this pointer, while reflectionMode below tests the body number alone.
    Earth3D *earthObject = earthBody && engine.bodyRegistry ? engine.bodyRegistry->earth : nullptr;
    v.nightMap = earthObject ? earthObject->textures[Earth3D::NightMap] : nullptr;
    v.reflectionMap = earthObject ? earthObject->textures[Earth3D::SpecularMap] : nullptr;
    v.earth = earthObject != nullptr;
    v.nightPresent = v.nightMap ? 1.0f : 0.0f;
    v.paramsZ = bump > 0.0f ? 5.0f : 4.0f;
    v.reflectionMode = earthBody && engine.Reflection ? 2.0f : 0.0f;
    // Negative for a positive bump: 100 gives -0.05, before the factor of the tile's level.
    v.parallaxBase = -bump / 2000.0f;
    // Exaggeration per body, multiplied into the elevation: an elevation of 2 gives a gain of 8
    // for body 4 and of 2 for a body not listed.
    const float bodyReliefFactor = body == 3 ? 3.0f : body == 4 ? 4.0f : body == 10 ? 2.5f : 1.0f;
    v.reliefGain = elevation * bodyReliefFactor;
    v.couleurOmbree = DbgThrCouleurOmbree(body);
    // primitiveMode holds a GL primitive number; 3 is GL_LINE_STRIP, the wireframe view. Any other
    // value draws filled strips here.
    v.drawMode = engine.primitiveMode == 3 ? GL_LINE_STRIP : GL_TRIANGLE_STRIP;
    return v;
}

// The pyramid's grids of levels 3 and 4 for the relief passes.
void loadReliefGrids(ReliefTileState &relief, TilePyramid *pyramid)
{
    for (int level = 3; level <= 4; ++level) {
        // Levels 3 and 4 sit at indexes 0 and 1 of the relief grids.
        ReliefLevelGrids &grids = relief.grids[size_t(level - 3)];
        // Cleared first, so that a level that fails the size test below is left with null grids
        // and not with the pointers of an earlier call.
        grids = ReliefLevelGrids{};
        if (!pyramid)
            continue;
        const TilePyramid::Level &L = pyramid->levels[size_t(level - 1)];
        const size_t cells = size_t(kLevels[size_t(level - 1)].rows * kLevels[size_t(level - 1)].columns);
        // The four arrays are handed on as bare pointers without a length, so each must cover the
        // whole grid: 2048 cells at level 3, 8192 at level 4. The pointers lead into the pyramid's
        // vectors, which must not be resized while the pass runs.
        if (L.needed.size() >= cells && L.relief3D.size() >= cells && L.reliefFade.size() >= cells &&
            L.lodMetric.size() >= cells)
            grids = {L.needed.data(), L.relief3D.data(), L.reliefFade.data(), L.lodMetric.data()};
    }
    relief.sixteenBit = pyramid ? &pyramid->reliefTextureSet : nullptr;
}

// One call's tiles: accessors of the slots and the flat and relief draws.
struct SurfacePass {
    // The references and pointers are borrowed: a SurfacePass lives on the stack of one
    // RenderPlanet call and owns no GL object.
    render3D &engine;
    QOpenGLExtraFunctions *gl;
    ReliefTileState &relief;
    TiledSurfaceStats &stats;
    TilePyramid *pyramid;
    ShaderProgram &program;
    // Filled by RenderPlanet just before the underlay; until then it holds defaults, so drawFlat
    // must not run earlier.
    FlatContext flat{};
    // Holds the values common to the call; drawRelief completes a copy of it for each tile.
    ReliefTileDraw reliefTile{};

    // Tile accessors (false / null outside the slots).
    bool neededAt(int level, int row, int column) const
    {
        if (!pyramid)
            return false;
        const auto &needed = pyramid->levels[size_t(level - 1)].needed;
        const size_t i = size_t(row * kLevels[size_t(level - 1)].columns + column);
        // A slot vector shorter than the grid counts as not needed. The column is not wrapped
        // here, so callers must stay within the level's grid.
        return i < needed.size() && needed[i] != 0;
    }
    bool flagAt(int level, int row, int column) const
    {
        // Reads the pyramid without a null test: the callers get here only inside loops or
        // branches that have already checked it.
        const auto &flags = pyramid->levels[size_t(level - 1)].relief3D;
        const size_t i = size_t(row * kLevels[size_t(level - 1)].columns + column);
        return i < flags.size() && flags[i] != 0;
    }
    static QOpenGLTexture *textureAt(const std::array<std::vector<QOpenGLTexture *>, 4> &slotGrids, int level,
                                     int row, int column)
    {
        const auto &grid = slotGrids[size_t(level - 1)];
        const size_t i = size_t(row * kLevels[size_t(level - 1)].columns + column);
        return i < grid.size() ? grid[i] : nullptr;
    }
    QOpenGLTexture *colourAt(int level, int row, int column) const
    {
        return textureAt(engine.colourTileTextures, level, row, column);
    }
    QOpenGLTexture *reliefAt(int level, int row, int column) const
    {
        return textureAt(engine.reliefTileTextures, level, row, column);
    }
    MeshHandles *bandAt(int level, int row) const
    {
        int count = 0;
        MeshHandles *bands = engine.BandMeshes(unsigned(level), &count);
        if (!bands || row < 0 || row >= count)
            return nullptr;
        MeshHandles *band = &bands[row];
        // The vertex array is optional but both buffers are required, which lets drawFlat use the
        // buffers without testing them again.
        return band->vertexBuffer && band->indexBuffer ? band : nullptr;
    }

    void drawFlat(int level, int row, int column);
    void setFlatUniforms(int level, int row, int column, QOpenGLTexture *colour, QOpenGLTexture *height);
    QVector4D flatBorder(int level, int row, int column) const;
    void drawRelief(int level, int row, int column, float floor, bool levelRelief);
};

// One flat tile on its row's band mesh.
void SurfacePass::drawFlat(int level, int row, int column)
{
    MeshHandles *band = bandAt(level, row);
    QOpenGLTexture *colour = colourAt(level, row, column);
    // Without a band mesh or a colour map nothing is bound or counted, and whatever was drawn
    // beneath stays visible.
    if (!band || !colour)
        return;
    QOpenGLTexture *height = reliefAt(level, row, column);
    BindTextureUnit(gl, 0, colour);
    // A missing relief map is replaced by the white texture, so the sampler has a texture bound;
    // setFlatUniforms then sends a relief size of (0, 0).
    BindTextureUnit(gl, 1, height ? height : engine.whiteTexture);
    BindTextureUnit(gl, 2, engine.whiteTexture);
    if (band->vertexArray)
        band->vertexArray->bind();
    if (!band->vertexBuffer->bind() || !band->indexBuffer->bind()) {
        // The vertex array is released on this path too; left bound, it would record the buffer
        // bindings of whatever is drawn next.
        if (band->vertexArray)
            band->vertexArray->release();
        return;
    }
    // Comes after the buffer binds: GL attribute pointers refer to the array buffer bound at the
    // moment they are set.
    SetSurfaceAttributes(program, 6);

    setFlatUniforms(level, row, column, colour, height);

    // With the switch on, a flat tile of levels 1 to 3 leaves the depth buffer as it was, so tiles
    // drawn later are not rejected against it.
    const bool noWrites = flat.suspendDepthWrites && level <= 3;
    if (noWrites)
        gl->glDepthMask(GL_FALSE);
    const SurfaceLevel &L = kLevels[size_t(level - 1)];
    // A band mesh covers one row of tiles, its indices laid out column after column in 16 bits.
    // The byte offset is column * indices * 2: column 5 of level 3 starts at 5 * 24 * 2 = 240.
    gl->glDrawElements(flat.drawMode, L.indicesPerTile, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void *>(quintptr(column) * quintptr(L.indicesPerTile) * 2u));
    // The depth mask is global GL state and also governs glClear, so it is switched back on right
    // after the draw.
    if (noWrites)
        gl->glDepthMask(GL_TRUE);
    ++stats.flatDrawn[level - 1];
    if (band->vertexArray)
        band->vertexArray->release();
}

void SurfacePass::setFlatUniforms(int level, int row, int column, QOpenGLTexture *colour,
                                  QOpenGLTexture *height)
{
    program.setUniformValue("texturePrincipale", 0);
    program.setUniformValue("textureBump", 1);
    program.setUniformValue("textureNormal", 2);
    // Units 3 and 4 keep the maps bound once per call by bindPlanetProgram; only units 0 to 2
    // change from tile to tile.
    program.setUniformValue("textureNuit", 3);
    program.setUniformValue("textureReflexion", 4);
    program.setUniformValue("mvp_matrix", engine.mvpMatrix);
    program.setUniformValue("mat", flat.model);
    // The inverse transpose keeps normals perpendicular to the surface when the model matrix
    // scales.
    program.setUniformValue("u_normal_mat", flat.model.inverted().transposed());
    const float colourIn[4] = {flat.tileColour.x(), flat.tileColour.y(), flat.tileColour.z(),
                               flat.tileColour.w()};
    const std::array<float, 4> tinted = LevelTintColour(colourIn, level);
    program.setUniformValue("v_diffuse", QVector4D(tinted[0], tinted[1], tinted[2], tinted[3]));
    SetSurfaceMaterialOff(program);
    program.setUniformValue("v_light", flat.lightDir);
    program.setUniformValue("v_light2", flat.light2);
    program.setUniformValue("obs_pos", flat.observer);
    program.setUniformValue("parallaxScale", flat.parallaxBase * kLevels[size_t(level - 1)].parallaxFactor);
    // The same scale feeds both the parallax and the slope of the normals below, so the two agree
    // on the height range of this texture.
    const int textureScale = ReliefTextureScaleIn(flat.sixteenBit, height);
    program.setUniformValue("u_parallaxEchelle", float(textureScale));
    program.setUniformValue("u_parallaxBord", DbgThrParallaxBord());
    program.setUniformValue("u_parallaxPlis", DbgThrParallaxPlis());
    program.setUniformValue("u_parallaxOmbre", DbgThrParallaxOmbre());
    program.setUniformValue("u_normalePente", ReliefSlopeScale(flat.body, level, textureScale));
    program.setUniformValue("u_bumpForce", flat.bumpForce);
    program.setUniformValue("u_bumpLimbe", DbgThrBumpLimbe());
    program.setUniformValue("u_bumpLimbeLargeur", DbgThrBumpLimbeLargeur());
    program.setUniformValue("u_bordPlat", flatBorder(level, row, column));
    program.setUniformValue("u_reliefBord", DbgThrReliefBord());
    program.setUniformValue("u_couleurTaille", BorderedTextureSize(colour, DbgThrPadCol()));
    // The usable size is two texels less than the texture on each axis, 256 for a width of 258.
    // nearestLevel4Floor takes the same 2 off for the patch grid, so change them together.
    program.setUniformValue("u_reliefTaille",
                            height ? QVector2D(float(height->width() - 2), float(height->height() - 2))
                                   : QVector2D(0, 0));
    program.setUniformValue("params", flat.params);
    if (flat.earth) {
        // The scene is centred on the viewer, so mapping the origin through the inverse model
        // matrix gives the viewer's place in the globe's own axes.
        program.setUniformValue("obs_pos_refl", flat.model.inverted().map(QVector3D(0, 0, 0)));
        // These Earth values, with fresnelPower and earthDayGain, are the ones RenderBumpMapping
        // sets for the whole globe. Keep the two in step, or the lighting jumps when the tiles
        // take over.
        program.setUniformValue("params4", QVector4D(1.0f, 0.0f, 0.82f, 0.2f));
        program.setUniformValue("fresnelPower", 1.0f);
        program.setUniformValue("earthDayGain", 1.35f);
    } else {
        // Written out for the other bodies because the program is shared and keeps its uniforms:
        // the Earth's values would otherwise stay in force.
        program.setUniformValue("params4", QVector4D(0, 0, 0, 0));
    }
    program.setUniformValue("params2", QVector4D(engine.sceneLuminosity, engine.nightModeFactor, 0, 0));
}

// Sides of a flat tile in the order (column + 1, column - 1, row + 1, row - 1), as the relief tiles get them.
QVector4D SurfacePass::flatBorder(int level, int row, int column) const
{
    // The relief grids exist for levels 3 and 4 only; the two coarse levels look at the pyramid
    // directly.
    if (level <= 2)
        return coarseBordPlat(pyramid, engine.colourTileTextures[size_t(level - 1)],
                              engine.reliefTileTextures[size_t(level - 1)], level, row, column);
    const ReliefLevelGrids &grids = relief.grids[size_t(level - 3)];
    const auto &colourSlots = engine.colourTileTextures[size_t(level - 1)];
    const auto &reliefSlots = engine.reliefTileTextures[size_t(level - 1)];
    const size_t cells = size_t(kLevels[size_t(level - 1)].rows * kLevels[size_t(level - 1)].columns);
    // The border helper receives bare pointers, so a slot vector that does not cover the whole
    // grid is passed as null.
    QOpenGLTexture *const *c = colourSlots.size() >= cells ? colourSlots.data() : nullptr;
    QOpenGLTexture *const *r = reliefSlots.size() >= cells ? reliefSlots.data() : nullptr;
    return level == 3 ? ThrBordPlat<3>(row, column, grids.needed, grids.needed, c, r)
                      : ThrBordPlat<4>(row, column, grids.needed, grids.needed, c, r);
}

// One relief tile: the draw of the relief developer with this call's values.
void SurfacePass::drawRelief(int level, int row, int column, float floor, bool levelRelief)
{
    // Worked on as a copy, so that one tile's textures and fade never reach the next tile.
    ReliefTileDraw tile = reliefTile;
    tile.level = level;
    tile.row = row;
    tile.column = column;
    tile.colour = colourAt(level, row, column);
    tile.relief = reliefAt(level, row, column);
    const auto &fades = pyramid->levels[size_t(level - 1)].reliefFade;
    const size_t i = size_t(row * kLevels[size_t(level - 1)].columns + column);
    // Without a fade entry the tile gets full relief.
    tile.reliefFade = i < fades.size() ? fades[i] : 1.0f;
    tile.tessellationFloor = floor;
    tile.levelRelief = levelRelief;
    engine.DrawReliefTile(tile);
    // Overwritten by each level-4 relief tile, so the figures kept are those of the last one
    // drawn. The patch count is read after the draw for that reason.
    if (level == 4) {
        stats.level4Floor = floor;
        stats.level4Patches = engine.m_patchCount;
    }
}

// Planet program, eclipse terms, maps of units 3 and 4, shadow map, blending.
void bindPlanetProgram(SurfacePass &pass, int body, const SurfaceCallValues &values)
{
    ShaderProgram &program = pass.program;
    QOpenGLExtraFunctions *gl = pass.gl;
    program.bind();
    // The program must already be bound: uniforms set through Qt go to the program that is
    // current.
    pass.engine.SetOccluderUniforms(program, body, 0);
    program.setUniformValue("u_couleurOmbree", values.couleurOmbree ? 1.0f : 0.0f);
    // Units 3 and 4 get the white texture when the body has no such map, so no sampler is left
    // without a texture.
    BindTextureUnit(gl, 3, values.nightMap ? values.nightMap : pass.engine.whiteTexture);
    BindTextureUnit(gl, 4, values.reflectionMap ? values.reflectionMap : pass.engine.whiteTexture);
    pass.engine.BindShadowMap(program, 0);
    gl->glEnable(GL_CULL_FACE);
    gl->glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Colour blends by source alpha, 0.25 giving a quarter of the tile and three quarters of what
    // lies beneath; the ZERO, ONE pair leaves the alpha of the frame buffer unchanged.
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

// Figures of the call: the body, the distances and the level-3 and level-4 tiles that cannot be drawn.
void recordCallFigures(SurfacePass &pass, int body, const DefPlanete &planet, bool reliefPossible)
{
    TiledSurfaceStats &stats = pass.stats;
    const double distance = planet.DistanceObservateur; // 10^6 km
    // The call counter is carried over the reset below; every other figure starts again from its
    // default.
    const quint64 calls = stats.calls + 1;
    stats = TiledSurfaceStats{};
    stats.calls = calls;
    stats.body = body;
    stats.distanceKm = distance * 1e6;
    stats.radiusKm = planet.Diametre / 2.0;
    // Height above the mean sphere, relief not counted: a distance of 0.01 is 10000 km, and with a
    // diameter of 12756 km the altitude is 3622 km.
    stats.altitudeKm = stats.distanceKm - stats.radiusKm;
    stats.reliefPossible = reliefPossible;
    stats.tessellationLinked = pass.engine.programTessellation.isLinked();
    for (int level = 3; level <= 4 && pass.pyramid; ++level) {
        const SurfaceLevel &L = kLevels[size_t(level - 1)];
        for (int row = 0; row < L.rows; ++row)
            for (int column = 0; column < L.columns; ++column) {
                if (!pass.neededAt(level, row, column))
                    continue;
                // The same conditions as in drawLevel3 and drawLevel4: a level-3 tile can be drawn
                // flat without a relief map, a level-4 tile is skipped without one.
                const bool drawable = pass.bandAt(level, row) && pass.colourAt(level, row, column) &&
                                      (level == 3 || pass.reliefAt(level, row, column));
                if (!drawable)
                    ++(level == 3 ? stats.level3Undrawable : stats.level4Undrawable);
            }
    }
}

// Near and far planes fitted to the body (radius and distance in 10^6 km).
void fitNearFarPlanes(render3D &engine, TiledSurfaceStats &stats, double radius, double distance)
{
    double nearPlane = 1e-7, farPlane = 0.01;
    if (!DbgThrNearFar()) { // true: fixed planes asked for
        // Half the distance to the surface, after 6 % of the radius is taken off as room for
        // raised relief. Close to the ground that turns negative and the floor applies: for a
        // radius of 0.006378 it is 6.378e-8, about 64 m.
        const double n =
            std::max((std::max(0.0, distance - radius) - 0.06 * radius) * 0.5, std::max(1e-9, 1e-5 * radius));
        const double f = (radius + distance) * 1.5;
        // The fitted pair is used only when the far plane lies more than four times as far as the
        // near one; otherwise the fixed planes above stay.
        if (f > 4.0 * n) {
            nearPlane = n;
            farPlane = f;
        }
    }
    engine.UpdateProjection(engine.aspectRatio, float(nearPlane), float(farPlane));
    stats.nearKm = nearPlane * 1e6;
    stats.farKm = farPlane * 1e6;
}

// Largest fade of the level-4 tiles that have a relief texture.
float largestLevel4Fade(const SurfacePass &pass)
{
    float maxFade = 0.0f;
    if (pass.pyramid) {
        const auto &fades = pass.pyramid->levels[3].reliefFade;
        const auto &reliefSlots = pass.engine.reliefTileTextures[3];
        // Stops at the shorter of the two vectors, which are sized independently.
        for (size_t i = 0; i < fades.size() && i < reliefSlots.size(); ++i)
            if (reliefSlots[i])
                maxFade = std::max(maxFade, fades[i]);
    }
    return maxFade;
}

// Inputs of the flat tile draws; the observer and the second light from the scene in navigation 3D.
FlatContext flatContext(render3D &engine, int body, const QMatrix4x4 &model, QVector3D lightDir, float bump,
                        const SurfaceCallValues &values, const ReliefTileState &relief)
{
    // Not range-checked here: RenderPlanet has already refused an index outside the table.
    const DefPlanete &planet = engine.Planete[size_t(body)];
    const DefPlanete &sun = engine.Planete[0];
    const double *observer = engine.PositionObservateur;
    FlatContext flat;
    flat.body = body;
    flat.model = model;
    flat.tileColour = values.tileColour;
    flat.lightDir = lightDir;
    flat.parallaxBase = values.parallaxBase;
    flat.bumpForce = BumpStrength(bump);
    flat.params = QVector4D(1.0f, values.nightPresent, values.paramsZ, values.reflectionMode);
    flat.earth = values.earth;
    flat.drawMode = values.drawMode;
    flat.suspendDepthWrites = DbgThrPlatSansEcriture();
    flat.sixteenBit = relief.sixteenBit;
    if (engine.Planetarium) {
        // In the planetarium there is no scene position of the Sun to use, so both lights are the
        // given direction and the observer vector is the body's place on the sky at radius 2.01.
        flat.light2 = lightDir;
        flat.observer = engine.frameState.toScene(SkyFrame::Horizontal, planet.Azimut, planet.Hauteur, 2.01f);
    } else {
        // Positions relative to the observer with the first axis negated, the scene's convention:
        // a Sun at X = 10 seen from X = 4 gives -6.
        flat.light2 =
            QVector3D(float(-(sun.X - observer[0])), float(sun.Y - observer[1]), float(sun.Z - observer[2]));
        flat.observer = QVector3D(float(-(planet.X - observer[0])), float(planet.Y - observer[1]),
                                  float(planet.Z - observer[2]));
    }
    return flat;
}

// This call's values of every relief tile.
ReliefTileDraw reliefTileValues(const render3D &engine, int body, const QMatrix4x4 &model, QVector3D lightDir,
                                const SurfaceCallValues &values)
{
    // Level, row, column, textures, fade and floor are left open here; drawRelief sets them for
    // each tile.
    ReliefTileDraw reliefTile;
    reliefTile.reliefGain = values.reliefGain;
    reliefTile.body = body;
    reliefTile.model = model;
    reliefTile.tileColour = values.tileColour;
    reliefTile.lightDir = lightDir;
    reliefTile.nightTexture = values.nightMap != nullptr;
    reliefTile.paramsZ = values.paramsZ;
    reliefTile.reflectionMode = values.reflectionMode;
    reliefTile.earth = values.earth;
    reliefTile.couleurOmbree = values.couleurOmbree ? 1.0f : 0.0f;
    reliefTile.sceneLuminosity = engine.sceneLuminosity;
    reliefTile.nightFactor = engine.nightModeFactor;
    reliefTile.wireframe = engine.primitiveMode == 3;
    return reliefTile;
}

// Underlay of levels 1 and 2 where no finer tiles cover the tile.
void drawUnderlay(SurfacePass &pass)
{
    // Level 1 goes before level 2: with depth testing off, whatever is drawn later covers what
    // came before.
    for (int level = 1; level <= 2 && pass.pyramid; ++level) {
        if (!DbgThrDoublureSol())
            break;
        const SurfaceLevel &L = kLevels[size_t(level - 1)];
        for (int column = 0; column < L.columns; ++column)
            for (int row = 0; row < L.rows; ++row)
                if (pass.bandAt(level, row) && pass.neededAt(level, row, column) &&
                    pass.colourAt(level, row, column) && !pass.engine.ChildTilesReady(level, row, column))
                    pass.drawFlat(level, row, column);
    }
}

// Level 3: in relief where flagged and the relief texture is there, else flat unless its children cover it.
void drawLevel3(SurfacePass &pass, bool level3Relief, float floor3)
{
    for (int column = 0; column < kLevels[2].columns && pass.pyramid; ++column)
        for (int row = 0; row < kLevels[2].rows; ++row) {
            if (!pass.bandAt(3, row) || !pass.neededAt(3, row, column) || !pass.colourAt(3, row, column))
                continue;
            // A tile in relief is drawn even when its children are ready; only the flat branch
            // gives way to them.
            if (level3Relief && pass.flagAt(3, row, column) && pass.reliefAt(3, row, column))
                pass.drawRelief(3, row, column, floor3, true);
            else if (!pass.engine.ChildTilesReady(3, row, column))
                pass.drawFlat(3, row, column);
        }
}

// Level-4 floor from the nearest level-4 relief tile; the patch grid from its relief texture.
float nearestLevel4Floor(SurfacePass &pass, bool level4Relief)
{
    // Kept when there is no relief at level 4 or no tile qualifies.
    float floor4 = 1.0f;
    if (level4Relief && pass.pyramid) {
        int bestRow = -1, bestColumn = -1;
        float bestMetric = 0.0f;
        const auto &metrics = pass.pyramid->levels[3].lodMetric;
        for (int column = 0; column < kLevels[3].columns; ++column)
            for (int row = 0; row < kLevels[3].rows; ++row) {
                const size_t i = size_t(row * kLevels[3].columns + column);
                // The same tests as the relief branch of drawLevel4, so the tile chosen is one
                // that will be drawn in relief.
                if (!pass.neededAt(4, row, column) || !pass.flagAt(4, row, column) || !pass.bandAt(4, row) ||
                    !pass.colourAt(4, row, column) || !pass.reliefAt(4, row, column))
                    continue;
                // A missing metric counts as 0, the nearest possible for metrics that are not
                // negative.
                const float metric = i < metrics.size() ? metrics[i] : 0.0f;
                // The first candidate is taken whatever its metric; after that only a strictly
                // smaller one replaces it, so a tie keeps the tile met first.
                if (bestRow < 0 || metric < bestMetric) {
                    bestRow = row;
                    bestColumn = column;
                    bestMetric = metric;
                }
            }
        if (bestRow >= 0) {
            // The nearer the tile, the higher the floor: a metric of 1.2 gives 2.4, a metric of 0
            // gives 3.6.
            floor4 = 3.6f - bestMetric;
            // The grid is built once and kept while the flag stays set, so its size comes from the
            // first nearest tile found and not from each call's.
            if (!pass.relief.patchGridBuilt) {
                QOpenGLTexture *height = pass.reliefAt(4, bestRow, bestColumn);
                pass.engine.MakePatchGrid(QSize(height->width() - 2, height->height() - 2),
                                          ThrTessPatchDensity());
                pass.relief.patchGridBuilt = true;
            }
        }
        // A positive debug value replaces the computed floor, even when no tile qualified.
        if (DbgThrTess() > 0)
            floor4 = float(DbgThrTess());
    }
    return floor4;
}

// Level 4: in relief where flagged, else flat.
void drawLevel4(SurfacePass &pass, bool level4Relief, float floor4)
{
    for (int column = 0; column < kLevels[3].columns && pass.pyramid; ++column)
        for (int row = 0; row < kLevels[3].rows; ++row) {
            // The relief map is required here even for a flat draw, unlike level 3.
            if (!pass.bandAt(4, row) || !pass.neededAt(4, row, column) || !pass.colourAt(4, row, column) ||
                !pass.reliefAt(4, row, column))
                continue;
            if (level4Relief && pass.flagAt(4, row, column))
                pass.drawRelief(4, row, column, floor4, true);
            else
                pass.drawFlat(4, row, column);
        }
}

// Units emptied, shaded colour off in both programs, default planes, basic program.
void endSurfacePass(SurfacePass &pass)
{
    render3D &engine = pass.engine;
    for (int unit = 4; unit >= 0; --unit)
        BindTextureUnit(pass.gl, unit, nullptr);
    // Bound again because a relief draw may have left another program current. The flag must be
    // cleared: the sphere passes share this program and do not set it themselves.
    pass.program.bind();
    pass.program.setUniformValue("u_couleurOmbree", 0.0f);
    pass.program.release();
    // A program that did not link cannot be bound, so its flag is left alone.
    if (engine.programTessellation.isLinked()) {
        engine.programTessellation.bind();
        engine.programTessellation.setUniformValue("u_couleurOmbree", 0.0f);
        engine.programTessellation.release();
    }
    // Undoes fitNearFarPlanes; otherwise the objects drawn next would be clipped to this body's
    // depth range.
    engine.UpdateProjection(engine.aspectRatio, 0.0f, 0.0f);
    engine.BindBasicProgram(); // binds the unit quad's buffers too
}

} // namespace

void render3D::RenderPlanet(int body, const float *shade, QVector3D lightDir, float brightness, float bump,
                            float elevation, QMatrix4x4 model)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    // Leaves before any GL state or figure is touched. The sign is tested before the cast, which
    // would turn a negative index into a large one.
    if (!context || body < 0 || size_t(body) >= Planete.size())
        return;
    BeginReliefCall();
    // The pyramid may be null: the steps below then draw no tile, but the state is still set and
    // restored. The initialisers follow the order of the struct's members.
    SurfacePass pass{*this,          context->extraFunctions(), ReliefTiles(),
                     SurfaceStats(), tilePyramid.get(),         programPlanets};
    const DefPlanete &planet = Planete[size_t(body)];
    const SurfaceCallValues values = surfaceCallValues(*this, body, shade, brightness, bump, elevation);
    // Must come before any flat tile of level 3 or 4, whose border flags read these grids.
    loadReliefGrids(pass.relief, pass.pyramid);
    bindPlanetProgram(pass, body, values);

    // The diameter is in km: 12756 gives a radius of 0.006378.
    const double radius = planet.Diametre / 2000000.0;  // 10^6 km
    const double distance = planet.DistanceObservateur; // 10^6 km
    const bool reliefPossible = tessellationAvailable && !Planetarium && TessellationElevation > 0.0f;
    // Must run before fitNearFarPlanes and the lift below: it resets the figures and would wipe
    // the planes and the lift they record.
    recordCallFigures(pass, body, planet, reliefPossible);
    if (!Planetarium)
        fitNearFarPlanes(*this, pass.stats, radius, distance);

    // The largest possible lift.
    const float maxFade = largestLevel4Fade(pass);
    // Radius in km times the smaller of the strongest faded relief and the cap, both fractions of
    // the radius: 6378 km with 0.002 against a cap of 0.01 gives about 12.8 km.
    pass.stats.maxLiftKm =
        (planet.Diametre / 2.0) *
        std::min(double(maxFade * values.reliefGain * ReliefVerticalScale(body, ReliefLevel4Scale)),
                 double(ReliefCapFactor(body, radius, distance)));

    // Optional radius of the flat tiles (the band meshes are built at 1.0001).
    if (const std::optional<float> flatRadius = DbgThrRayonPlat())
        model.scale(*flatRadius / 1.0001f);

    // Flat tiles without depth testing, coarse levels first.
    pass.gl->glDisable(GL_DEPTH_TEST);
    // Takes a copy of the model matrix, so any rescaling of it has to be done before this line.
    pass.flat = flatContext(*this, body, model, lightDir, bump, values, pass.relief);
    drawUnderlay(pass);

    // Relief decisions, the relief shadow map and the level-3 floor.
    const bool level4Relief = reliefPossible;
    // Bodies 3, 10 and 4 each have their own debug switch for relief at level 3; the others have
    // it on.
    const bool level3Switch = body == 3    ? DbgThrEarthTess3()
                              : body == 10 ? DbgThrMoonTess3()
                              : body == 4  ? DbgThrMarsTess3()
                                           : true;
    // Level 3 is never in relief unless level 4 may be as well.
    const bool level3Relief = level4Relief && level3Switch;
    pass.reliefTile = reliefTileValues(*this, body, model, lightDir, values);
    float floor3 = 1.0f;
    if (level3Relief || level4Relief) {
        ReliefShadowRequest request;
        request.body = body;
        request.model = model;
        request.reliefGain = values.reliefGain;
        request.level3Relief = level3Relief;
        request.level4Relief = level4Relief;
        request.castShadows = CastShadows;
        request.wire = Wire;
        const ReliefShadowOutcome outcome = PrepareReliefShadows(request);
        floor3 = outcome.floor3;
        // The shadow preparation may leave another program bound, and the flat tiles that follow
        // set uniforms on this one.
        pass.program.bind();
    }

    drawLevel3(pass, level3Relief, floor3);
    // The floor is worked out as an argument, so the patch grid exists before the first level-4
    // tile is drawn.
    drawLevel4(pass, level4Relief, nearestLevel4Floor(pass, level4Relief));
    pass.stats.reliefDrawn[0] = pass.relief.tilesDrawn[0];
    pass.stats.reliefDrawn[1] = pass.relief.tilesDrawn[1];
    pass.stats.depthTestOn = pass.relief.depthTestOn;
    endSurfacePass(pass);
}
