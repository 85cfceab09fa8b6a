#pragma once
// Parameter routines of the close-range surface tiles of the Earth (body 3),
// Mars (4) and the Moon (10): relief ramp at the edge of the tessellated zone,
// child coverage, vertical scale and its cap, slope and bump shading, level
// tints, relief switching with hysteresis, tile request turns, and the relief
// uniforms of one tessellated tile.
#include <QSet>
#include <QtGlobal>

#include <array>
#include <functional>

class ShaderProgram;
class QOpenGLTexture;
class render3D;

// Relief scale of a level (callers pass it as the level scale): level 3 and level 4.
constexpr float ReliefLevel3Scale = 0.099739f;
constexpr float ReliefLevel4Scale = 0.04956527f;

// Per-tile tables of one tile level, row-major (index row x columns + column); a tile carries relief
// when its two flags are non-zero and its two pointers non-null.
struct TileReliefTables {
    const quint8 *flags1 = nullptr;         // first state-flag table
    const quint8 *flags2 = nullptr;         // second state-flag table
    const void *const *pointers1 = nullptr; // first pointer table
    const void *const *pointers2 = nullptr; // second pointer table
};

// Relief ramp of a level-3 tile (32 x 64 grid): counts of consecutive relief tiles, at most
// DbgThrReliefBordTuiles, towards (next columns, previous columns, next rows, previous rows); columns
// wrap, rows stop at the poles; four zeros when the ramp width is below 1 tile.
std::array<float, 4> ReliefRampLevel3(unsigned row, int column, const TileReliefTables &tables);
// The same on the level-4 grid (64 x 128).
std::array<float, 4> ReliefRampLevel4(unsigned row, int column, const TileReliefTables &tables);
// The ramp counts on a grid of rows x columns with a ramp width of maxSteps tiles.
std::array<float, 4> ReliefRampCounts(unsigned row, int column, int rows, int columns, int maxSteps,
                                      const TileReliefTables &tables);

// True when the four children (level + 1, rows 2 row and 2 row + 1, columns 2 column and 2 column + 1)
// are ready by isTileReady(level, row, column); false at level 4 or above, at level 0, or while
// OVDBG_THR_RECOUVREMENT is off.
bool ChildTilesReady(unsigned level, int row, int column,
                     const std::function<bool(int, int, int)> &isTileReady);

// Vertical relief scale (sphere radius units per height unit) of body for a level scale.
float ReliefVerticalScale(int body, float levelScale);
// Upper bound of the vertical scale: cap x (distance - halfDiameter) / halfDiameter; both lengths in
// one unit; 1e30 (no cap) when the cap is 0, the half-diameter at most 1e-12 or the camera not above.
float ReliefCapFactor(int body, double halfDiameter, double distance);
// verticalScale of a tessellated tile: min(amplitude x fade x ReliefVerticalScale, the cap) with the
// body's diameter in km and its camera distance in million km (both brought to million km); a zero
// amplitude while OVDBG_THR_SHADOWFLIP is 4.
float TessellationVerticalScale(int body, float amplitude, float fade, float levelScale, double diameterKm,
                                double distanceMillionKm);
// colour (r, g, b, a 0..1) tinted by level 1..4 while OVDBG_THR_TEINTE_NIVEAU is on (read each call).
std::array<float, 4> LevelTintColour(const float colour[4], int level);
// Slope scale u_normalePente of body at level 1..4; lookup16 is 1 for a 16-bit relief texture, 255 else.
float ReliefSlopeScale(int body, int level, int lookup16);
// u_bumpForce from the bump-mapping setting (50 gives 1); -1 when switched off (explicit zero).
float BumpStrength(float setting);
// New relief state of body (0..40) for its apparent diameter (rad), with hysteresis; false for other
// indices. Each change counts in ReliefStateChangeCount.
bool ReliefActiveByDiameter(int body, float apparentDiameter);
// Number of relief state changes since start.
quint32 ReliefStateChangeCount();
// True on the updates a tile wanted for wantedCount consecutive updates may request its load.
bool TileRequestTurn(int level, int wantedCount, int row, int column);

// What the relief shadow pass lends to SetTessellationReliefUniforms.
struct TessellationReliefContext {
    render3D &view;         // view whose programTessellation is bound
    float &maxFade;         // running maximum of the tile fade factors (written)
    const float &amplitude; // relief amplitude of the pass
    const int &body;        // body index (Planete slot)
    const QSet<const QOpenGLTexture *> *reliefTextures16 = nullptr; // 16-bit relief textures (may be null)
    ShaderProgram *program = nullptr; // program bound for the tiles (null: view.programTessellation)
};
// Binds height (unit 0) and colour (unit 1) textures and sets the relief uniforms of one tile on the
// context's program, by default the view's tessellation program (GL context current, program bound);
// leaves unit 1 active.
void SetTessellationReliefUniforms(TessellationReliefContext &context, QOpenGLTexture *heightTexture,
                                   QOpenGLTexture *colourTexture, float levelScale, float fade);
