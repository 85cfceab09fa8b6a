// Draw of one level-3 or level-4 surface tile in relief: the uniforms of
// programTessellation for the tile and one GL_PATCHES draw of the patch grid.
#include "engine3d/DebugSwitches.h"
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

namespace
{

// Draws a surface tile as displaced patches: DrawReliefTile checks the tile, settles depth testing
// and the shared patch grid, binds the tessellation program and the tile's two textures, then
// passes the program to setters that fill its uniforms by theme before the single draw. The
// setters need the program to be current already. Uniform values persist from one tile to the
// next, which is why the branches without shadow or without Earth shading write zeros.
// ReliefTileState carries the grid flag, shadow data, neighbour grids and draw counts between
// calls. After a completed draw programPlanets is bound again and depth testing is off.
constexpr GLenum kPatches = 0x000E;
constexpr GLenum kPatchVertices = 0x8E72;

// Per-level constants of the relief draw.
struct LevelConstants {
    float reference; // reference scale handed to ReliefVerticalScale
    float intensity; // light.intensity (grey)
    int rowStep;     // TileExtentWithOverlap colatitude steps
    int columnStep;  // TileExtentWithOverlap longitude steps
};
// A level other than 4 gets the level-3 row; DrawReliefTile has already turned away everything but
// 3 and 4.
LevelConstants levelConstants(int level)
{
    return level == 4 ? LevelConstants{ReliefLevel4Scale, 1.6f, 2, 1}
                      : LevelConstants{ReliefLevel3Scale, 1.3f, 4, 2};
}

// m x v for a 3 x 3 matrix.
QVector3D times(const QMatrix3x3 &m, const QVector3D &v)
{
    // QMatrix3x3 is indexed as (row, column), so each component is the dot product of one row with
    // v.
    return QVector3D(m(0, 0) * v.x() + m(0, 1) * v.y() + m(0, 2) * v.z(),
                     m(1, 0) * v.x() + m(1, 1) * v.y() + m(1, 2) * v.z(),
                     m(2, 0) * v.x() + m(2, 1) * v.y() + m(2, 2) * v.z());
}

} // namespace

// Grid pointers of one level for the border and ramp helpers (null when the slots are not sized).
struct ReliefGridView {
    // These pointers are borrowed from the render3D object and own nothing. They hold only as long
    // as its grids and texture lists are not resized, so a view is built afresh for each use.
    const quint8 *needed = nullptr;
    const quint8 *relief3D = nullptr;
    QOpenGLTexture *const *colour = nullptr;
    QOpenGLTexture *const *relief = nullptr;
    // Repacks the same four pointers for the ramp helpers: colour goes into pointers1 and relief
    // into pointers2. A null list stays null through the cast.
    TileReliefTables tables() const
    {
        TileReliefTables t;
        t.flags1 = needed;
        t.flags2 = relief3D;
        t.pointers1 = reinterpret_cast<const void *const *>(colour);
        t.pointers2 = reinterpret_cast<const void *const *>(relief);
        return t;
    }
};

// Collects the neighbour data of one level. The flag grids are stored as index 0 for level 3 and 1
// for level 4, while the texture lists are indexed by level - 1, that is 2 and 3, so the two
// indices must not be mixed.
static ReliefGridView gridView(render3D &view, int level)
{
    ReliefGridView g;
    const int index = level == 4 ? 1 : 0;
    // Level 4 has 64 x 128 = 8192 cells and level 3 has 32 x 64 = 2048.
    const size_t cells = level == 4 ? 64u * 128u : 32u * 64u;
    const ReliefLevelGrids &grids = view.ReliefTiles().grids[size_t(index)];
    g.needed = grids.needed;
    g.relief3D = grids.relief3D;
    const auto &colour = view.colourTileTextures[size_t(level - 1)];
    const auto &relief = view.reliefTileTextures[size_t(level - 1)];
    // A list shorter than the full grid is passed as null, since a helper indexing it by row and
    // column could read past its end.
    g.colour = colour.size() >= cells ? colour.data() : nullptr;
    g.relief = relief.size() >= cells ? relief.data() : nullptr;
    return g;
}

// Computes both border descriptions of a tile, the flat-border vector and the four ramp distances,
// from one snapshot of the neighbour grids so that they agree. The level must be 3 or 4 because it
// indexes the texture lists, and the row must not be negative because the ramp helpers take it
// unsigned.
void SetReliefBorderUniforms(render3D &view, ShaderProgram &program, int level, int row, int column)
{
    const ReliefGridView g = gridView(view, level);
    const QVector4D flat = level == 4 ? ThrBordPlat<4>(row, column, g.needed, g.relief3D, g.colour, g.relief)
                                      : ThrBordPlat<3>(row, column, g.needed, g.relief3D, g.colour, g.relief);
    const std::array<float, 4> ramp = level == 4 ? ReliefRampLevel4(unsigned(row), column, g.tables())
                                                 : ReliefRampLevel3(unsigned(row), column, g.tables());
    program.setUniformValue("u_bordPlat", flat);
    program.setUniformValue("u_reliefBord", DbgThrReliefBord());
    program.setUniformValue("u_reliefBordTous", DbgThrReliefBordTous() ? 1.0f : 0.0f);
    program.setUniformValue("u_bordDistance", QVector4D(ramp[0], ramp[1], ramp[2], ramp[3]));
    program.setUniformValue("u_bordRampe", DbgThrReliefBordTuiles());
    program.setUniformValue("u_vizFondu", DbgThrFonduViz() ? 1.0f : 0.0f);
}

// Relief map uniforms: sizes, patch extent, height law and slope.
static void setReliefMapUniforms(render3D &view, ShaderProgram &program, const ReliefTileDraw &tile)
{
    // Two texels come off each dimension, so a 514 x 258 texture is reported as 512 x 256.
    // DrawReliefTile subtracts the same amount when it builds the patch grid; change both
    // together, or the grid and the map size seen by the shader will differ.
    const QVector2D reliefSize(float(tile.relief->width() - 2), float(tile.relief->height() - 2));
    program.setUniformValue("heightMapSize", reliefSize);
    program.setUniformValue("u_tailleCarte", reliefSize);
    program.setUniformValue("u_reliefTaille", reliefSize);
    program.setUniformValue("u_patchExtent", QVector2D(view.m_patchExtent[0], view.m_patchExtent[1]));
    program.setUniformValue("u_patchesPerTexel", float(ThrTessPatchDensity()));
    program.setUniformValue("u_couleurTaille", BorderedTextureSize(tile.colour, DbgThrPadCol()));
    program.setUniformValue("u_reliefDatum", DbgThrDatum());
    program.setUniformValue("u_reliefKnee", DbgThrKnee());
    program.setUniformValue("u_reliefKneeCoef", DbgThrKneeCoef());
    program.setUniformValue("u_reliefEchelle", view.ReliefEchelle(tile.relief));
    program.setUniformValue("u_normalForce", DbgThrNormal());
    program.setUniformValue("u_penteMax", DbgThrSlopeMax());
    // With the slope switch off the uniform is written as 0 instead of being skipped, otherwise
    // the value of an earlier tile would stay in the program.
    program.setUniformValue(
        "u_normalePente", DbgThrPenteTess()
                              ? ReliefSlopeScale(tile.body, tile.level, view.ReliefTextureScale(tile.relief))
                              : 0.0f);
}

// Matrices, the tessellation floor and the viewport.
static void setReliefViewUniforms(QOpenGLExtraFunctions *gl, ShaderProgram &program,
                                  const ReliefTileDraw &tile, const Camera &camera,
                                  const QMatrix4x4 &modelView)
{
    // World and eye space each get their own normal matrix, the inverse transpose of the upper 3 x
    // 3 part, so normals stay perpendicular to the surface under uneven scaling too.
    program.setUniformValue("modelMatrix", tile.model);
    program.setUniformValue("modelViewMatrix", modelView);
    program.setUniformValue("worldNormalMatrix", tile.model.normalMatrix());
    program.setUniformValue("normalMatrix", modelView.normalMatrix());
    program.setUniformValue("mvp", camera.projection * modelView);

    // Only the fourth component varies here: it carries the tile's tessellation floor.
    program.setUniformValue("coefs", QVector4D(1, 1, 1, tile.tessellationFloor));
    // The size is read back from GL, so it follows whatever viewport is current at the draw. The
    // viewport's origin is not used.
    GLint viewport[4] = {0, 0, 0, 0};
    gl->glGetIntegerv(GL_VIEWPORT, viewport);
    const float w = float(viewport[2]), h = float(viewport[3]);
    program.setUniformValue("viewportSize", QVector2D(w, h));
    // Maps normalised device coordinates to pixels. QMatrix4x4 multiplies on the right, so the
    // scale acts first and the translation second: for a width of 1920, x = -1 gives 960 - 960 = 0
    // and x = 1 gives 1920. Swapping the two calls would scale the offset as well.
    QMatrix4x4 viewportMatrix;
    viewportMatrix.translate(w / 2, h / 2, 0);
    viewportMatrix.scale(w / 2, h / 2, 1);
    program.setUniformValue("viewportMatrix", viewportMatrix);
}

// Cast shadows: the relief shadow map of this body, else none.
static void setReliefShadowUniforms(render3D &view, ShaderProgram &program, const ReliefShadowState &shadow,
                                    const ReliefTileDraw &tile)
{
    const float bias = view.DbgThrShadowBias();
    // The light matrix and depth texture were fitted to one body, so a map made for another body
    // must not be sampled. The remaining conditions need a valid state, a texture, the debug
    // switch at 0 and a tile that asks for level relief.
    if (shadow.valid && shadow.body == tile.body && shadow.depthTexture != 0 && DbgNoSample() == 0 &&
        tile.levelRelief) {
        view.BindShadowMap(program, shadow.depthTexture);
        program.setUniformValue("u_lightMat", shadow.lightMatrix);
        // The components are on/off, strength limited to 0..1, bias, and the size of one map
        // texel: a 2048 map gives 1/2048, about 0.00049. The lower limit of 1 on mapSize prevents
        // a division by zero.
        program.setUniformValue("u_shadowParams", QVector4D(1.0f, std::clamp(DbgThrShadowForce(), 0.0f, 1.0f),
                                                            bias, 1.0f / float(std::max(shadow.mapSize, 1))));
        program.setUniformValue("u_shadowFloor", DbgThrShadowFloor());
        program.setUniformValue("u_termDoux", DbgThrTermDoux());
        // A positive world border is a fraction of the cap radius: 0.05 with a radius of 2 gives a
        // border of 0.1. If either value is not positive, the plain border setting is used
        // instead.
        const float bordMonde = DbgThrShadowBordMonde();
        program.setUniformValue("u_shadowBord", bordMonde > 0.0f && shadow.capRadius > 0.0f
                                                    ? bordMonde * shadow.capRadius
                                                    : DbgThrShadowBord());
        program.setUniformValue("u_shadowCap", QVector4D(shadow.capCentre, shadow.capRadius));
        program.setUniformValue("u_shadowViz", float(DbgShadowViz()));
        program.setUniformValue("u_shadowLightDir", shadow.lightDirection);
        program.setUniformValue("u_shadowSlope", DbgThrShadowSlope());
        program.setUniformValue("u_shadowTexels", shadow.texelThreshold);
    } else {
        // Passing 0 and zeroing the first two parameters clears what a shadowed tile may have left
        // in the program.
        view.BindShadowMap(program, 0);
        program.setUniformValue("u_shadowParams", QVector4D(0.0f, 0.0f, bias, 1.0f));
        program.setUniformValue("u_shadowViz", 0.0f);
        if (shadow.capRadius > 0.0f) {
            program.setUniformValue("u_shadowCap", QVector4D(0, 0, 0, 0));
            program.setUniformValue("u_shadowBord", 1.0f);
        }
    }
}

// Shading parameters, and the Earth's day colour, night and reflection maps.
static void setReliefShadingUniforms(ShaderProgram &program, const ReliefTileDraw &tile)
{
    // The second component tells the shader whether this tile has a night texture.
    program.setUniformValue(
        "params", QVector4D(1.0f, tile.nightTexture ? 1.0f : 0.0f, tile.paramsZ, tile.reflectionMode));
    program.setUniformValue("params2", QVector4D(tile.sceneLuminosity, tile.nightFactor, 0.0f, 0.0f));
    if (tile.earth) {
        program.setUniformValue("v_light", tile.lightDir);
        // Scene positions are taken relative to the observer, so the observer is the scene origin.
        // Sending that origin through the inverse model matrix gives its place in the tile's own
        // coordinates; map() is needed because a point, unlike a direction, takes the translation.
        program.setUniformValue("obs_pos_refl", tile.model.inverted().map(QVector3D(0, 0, 0)));
        const float colour[4] = {tile.tileColour.x(), tile.tileColour.y(), tile.tileColour.z(),
                                 tile.tileColour.w()};
        const std::array<float, 4> tinted = LevelTintColour(colour, tile.level);
        program.setUniformValue("v_diffuse", QVector4D(tinted[0], tinted[1], tinted[2], tinted[3]));
        program.setUniformValue("v_pbr", QVector4D(0, 0, 0, 0));
        program.setUniformValue("v_specular", QVector4D(0, 0, 0, 0));
        program.setUniformValue("v_specularStrength", 0.0f);
        program.setUniformValue("v_specMapMode", 0.0f);
        program.setUniformValue("params4", QVector4D(1.0f, 0.0f, 0.82f, 0.2f));
        program.setUniformValue("earthDayGain", 1.35f);
        program.setUniformValue("u_parite", DbgThrParite());
        program.setUniformValue("fresnelPower", 1.0f);
        // These are texture unit numbers. The night and reflection maps are not bound in this
        // function or in DrawReliefTile, which binds units 0 and 1 itself, so they have to be on
        // units 3 and 4 beforehand.
        program.setUniformValue("textureNuit", 3);
        program.setUniformValue("textureReflexion", 4);
    } else {
        // Clears the Earth's values, which would otherwise carry over to the next body drawn with
        // this program.
        program.setUniformValue("params4", QVector4D(0, 0, 0, 0));
    }
}

// Relief height (the displacement within the cap of the body's radius and distance from the
// observer, 0 for an unknown body), the tile's extent and grid, its borders and the screen-space
// tessellation of the draw.
static void setReliefHeightUniforms(render3D &view, ShaderProgram &program, const ReliefTileDraw &tile,
                                    const QVector4D &tileGeo, double radius, double distance)
{
    const LevelConstants constants = levelConstants(tile.level);
    const float cap = ReliefCapFactor(tile.body, radius, distance);
    const float levelScale = ReliefVerticalScale(tile.body, constants.reference);
    // The fade acts before the cap, and u_liftRef leaves the fade out. With gain 2, level scale
    // 0.001, fade 0.5 and cap 0.0015, verticalScale is min(0.001, 0.0015) = 0.001 while u_liftRef
    // is min(0.002, 0.0015) = 0.0015.
    program.setUniformValue("verticalScale", std::min(tile.reliefGain * tile.reliefFade * levelScale, cap));
    program.setUniformValue("u_liftRef", std::min(tile.reliefGain * levelScale, cap));
    program.setUniformValue("u_grid", float(tile.level));
    program.setUniformValue("tileGeo", tileGeo);
    program.setUniformValue("patchLift", DbgThrLift());

    SetReliefBorderUniforms(view, program, tile.level, tile.row, tile.column);
    program.setUniformValue("pixelsPerTriangleEdge", DbgThrTessScreenPix());
    if (tile.level == 4) {
        program.setUniformValue("line.width", 0.0001f);
        program.setUniformValue("line.color", QVector4D(1, 1, 1, 1));
    }
}

// The light in eye space (modelView: the tile's model-view matrix; along the scene's z axis when the
// body is not known) and its grey intensity by level.
static void setReliefLightUniforms(const render3D &view, ShaderProgram &program, const ReliefTileDraw &tile,
                                   const QMatrix4x4 &modelView, bool bodyKnown)
{
    const LevelConstants constants = levelConstants(tile.level);
    const auto &planets = view.Planete;
    // Scene direction from the body to the Sun (first axis negated), the same as the shadow fit's.
    const QVector3D used = bodyKnown ? ReliefLightDirection(planets[0].X - planets[size_t(tile.body)].X,
                                                            planets[0].Y - planets[size_t(tile.body)].Y,
                                                            planets[0].Z - planets[size_t(tile.body)].Z)
                                     : QVector3D(0, 0, 1);
    // mapVector() leaves out the translation, as a direction requires. If the model matrix is a
    // rotation with uniform scale, its rotation cancels in the next step and the light is turned
    // by the view alone. The length is not preserved: a scale of 2 shortens the vector to a
    // quarter.
    const QVector3D objectPoint = tile.model.inverted().mapVector(used);
    const QVector3D eyeLight = times(modelView.normalMatrix(), objectPoint);
    // A fourth component of 0 marks a direction rather than a point, by the usual homogeneous
    // convention.
    program.setUniformValue("light.position", QVector4D(eyeLight, 0.0f));
    program.setUniformValue("light.intensity",
                            QVector3D(constants.intensity, constants.intensity, constants.intensity));
}

// Draws the tile, or does nothing if a texture is absent, the level is not 3 or 4, the program is
// not linked or no context is current. Those checks come before the first GL change, so a tile
// refused there leaves the state as it was.
void render3D::DrawReliefTile(const ReliefTileDraw &tile)
{
    if (!tile.relief || !tile.colour || (tile.level != 3 && tile.level != 4) ||
        !programTessellation.isLinked())
        return;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    ReliefTileState &state = ReliefTiles();
    const LevelConstants constants = levelConstants(tile.level);
    // A body index outside the table is tolerated: radius and distance become 0 and the light
    // falls back to a fixed axis.
    const bool bodyKnown = tile.body >= 0 && size_t(tile.body) < Planete.size();
    // Kilometres of diameter to millions of kilometres of radius, the unit of DistanceObservateur:
    // 12756 km becomes 0.006378.
    const double radius = bodyKnown ? Planete[size_t(tile.body)].Diametre / 2000000.0 : 0.0;
    const double distance = bodyKnown ? Planete[size_t(tile.body)].DistanceObservateur : 0.0;

    // Depth test.
    const bool noDepth = DbgThrTessSansProfondeur() && distance < 1.05 * radius;
    // Depth testing is dropped only with the debug switch on and the observer within 1.05 radii of
    // the centre, about 319 km above a body of radius 6378 km. For an unknown body the test reads
    // 0 < 0, so depth testing stays on.
    if (noDepth)
        gl->glDisable(GL_DEPTH_TEST);
    else
        gl->glEnable(GL_DEPTH_TEST);
    state.depthTestOn = !noDepth;

    // Patch grid of the call, from the first relief tile's texture.
    if (!state.patchGridBuilt) {
        // One grid serves every tile until the flag is cleared, so its size comes from whichever
        // relief tile is drawn first. Clear the flag when the relief size or the patch density
        // changes.
        MakePatchGrid(QSize(tile.relief->width() - 2, tile.relief->height() - 2), ThrTessPatchDensity());
        state.patchGridBuilt = true;
    }
    // Checked after the build, since a grid that could not be made leaves nothing to draw.
    if (!patchGridVertexArray || !patchGridBuffer || m_patchCount <= 0)
        return;

    // Tile extent on the sphere.
    float geo[4];
    // The overlap steps depend on the level: 2 rows and 1 column at level 4, 4 and 2 at level 3.
    TileExtentWithOverlap(tile.row, tile.column, unsigned(constants.rowStep), unsigned(constants.columnStep),
                          geo);
    const QVector4D tileGeo(geo[0], geo[1], geo[2], geo[3]);

    // Program and patch attributes.
    int bandCount = 0;
    // Releases the band's vertex array, which a flat draw may have left bound, before the patch
    // grid's attributes are set up. The row is checked against the band count before it is used as
    // an index.
    MeshHandles *bands = BandMeshes(unsigned(tile.level), &bandCount);
    if (bands && tile.row >= 0 && tile.row < bandCount && bands[tile.row].vertexArray)
        bands[tile.row].vertexArray->release();
    programPlanets.release();
    ShaderProgram &program = programTessellation;
    // Must precede the uniform calls below, which write to the current program.
    program.bind();
    program.setUniformValue("u_couleurOmbree", tile.couleurOmbree);
    BindPatchGrid(*this, program);

    // Textures.
    gl->glActiveTexture(GL_TEXTURE0);
    tile.relief->bind();
    gl->glActiveTexture(GL_TEXTURE1);
    tile.colour->bind();
    program.setUniformValue("heightMap", 0);
    program.setUniformValue("surfaceTexture", 1);

    // Relief map, matrices, tessellation floor, viewport and cast shadows.
    setReliefMapUniforms(*this, program, tile);
    // Computed once and shared, so the vertices and the light use the same eye space.
    const QMatrix4x4 modelView = sceneCamera.view * tile.model;
    setReliefViewUniforms(gl, program, tile, sceneCamera, modelView);
    setReliefShadowUniforms(*this, program, state.shadow, tile);

    setReliefHeightUniforms(*this, program, tile, tileGeo, radius, distance);
    setReliefLightUniforms(*this, program, tile, modelView, bodyKnown);

    // Shading parameters; the Earth.
    setReliefShadingUniforms(program, tile);

    // The draw.
    patchGridVertexArray->bind();
    // With one vertex per patch, the vertex count given to glDrawArrays is also the number of
    // patches: 4096 vertices make 4096 patches.
    gl->glPatchParameteri(kPatchVertices, 1);
    program.setUniformValue("shaderModel", tile.wireframe ? 1 : 2);
    // Slot 0 counts level 3 and slot 1 level 4, the same order as the grids.
    ++state.tilesDrawn[tile.level == 4 ? 1 : 0];
    gl->glDrawArrays(kPatches, 0, m_patchCount);

    // Back to the planet program.
    patchGridVertexArray->release();
    program.release();
    programPlanets.bind();
    // Depth testing is left off whatever it was on entry, so a later draw that needs it must
    // enable it again.
    gl->glDisable(GL_DEPTH_TEST);
    state.patchGridBuilt = true;
}
