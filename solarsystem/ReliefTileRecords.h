#pragma once
// Records of the relief tile draw: the per-level grids that the tile pyramid
// lends to the relief passes, one tile's draw inputs, and the relief state kept
// by the view between the passes of one tiled-surface call.
#include "solarsystem/ReliefShadowState.h"

#include <QHash>
#include <QMatrix4x4>
#include <QSet>
#include <QString>
#include <QVector3D>
#include <QVector4D>
#include <QtGlobal>

#include <array>
#include <memory>

class QOpenGLContext;
class ShaderProgram;
class QOpenGLTexture;

// Grids of one tile level (3: 32 x 64, 4: 64 x 128), row-major (row x columns + column); null grids
// make every tile count as absent. The textures are the view's colourTileTextures / reliefTileTextures.
struct ReliefLevelGrids {
    const quint8 *needed = nullptr;    // tile wanted by the upkeep
    const quint8 *relief3D = nullptr;  // tile drawn in relief
    const float *reliefFade = nullptr; // relief fade 0..1
    const float *lodMetric = nullptr;  // level-of-detail metric of the upkeep (smaller: closer)
};

// Inputs of one relief tile draw besides the view's state.
struct ReliefTileDraw {
    int level = 3; // 3 or 4
    int row = 0;
    int column = 0;
    QOpenGLTexture *colour = nullptr; // colour tile (bordered while OVDBG_THR_PADCOL is on)
    QOpenGLTexture *relief = nullptr; // relief tile with a one-texel border
    float reliefFade = 1.0f;          // 0..1
    float reliefGain = 1.0f;          // elevation x body relief factor
    int body = 3;                     // Planete slot of the body
    QMatrix4x4 model;                 // body model matrix (model -> scene)
    QVector4D tileColour{1, 1, 1, 1}; // tile colour before the level tint
    QVector3D lightDir;               // "v_light": direction to the Sun, body frame
    bool nightTexture = false;        // "params".y
    float paramsZ = 4.0f;             // "params".z: 5 or 4, as for the flat tiles
    float reflectionMode = 0.0f;      // "params".w (2 Earth reflection)
    bool earth = false;               // Earth uniforms
    float couleurOmbree = 0.0f;       // u_couleurOmbree
    float tessellationFloor = 1.0f;   // coefs.w of the level
    float sceneLuminosity = 1.0f;     // "params2".x
    float nightFactor = 1.0f;         // "params2".y: 1, or 0.3 in night mode
    bool wireframe = false;           // "3D Settings/Wireframe" draw mode (line strip)
    bool levelRelief = true;          // relief is on at this tile's level (shadow sampling)
};

// Relief state of the view for the current tiled-surface call.
struct ReliefTileState {
    std::array<ReliefLevelGrids, 2> grids;                    // levels 3 and 4 (index level - 3)
    const QSet<const QOpenGLTexture *> *sixteenBit = nullptr; // relief textures uploaded as GL_R16
    ReliefShadowState shadow;                                 // relief shadow map
    bool patchGridBuilt = false;                              // the patch grid of this call exists
    std::array<int, 2> tilesDrawn = {0, 0};                   // relief tiles drawn, levels 3 and 4
    bool depthTestOn = true;                                  // depth test of the last relief tile
    QHash<int, bool> lastDecision;                            // body -> last shadow decision
    QHash<int, QString> lastDecisionKey;                      // body -> key text of that decision
    // Depth-only relief program of the shadow map (the shaded program's placement stages, an empty
    // fragment stage), built on first use in the context of that use; refused: it could not be built
    // and the shaded program draws the map.
    std::shared_ptr<ShaderProgram> depthProgram;
    const QOpenGLContext *depthProgramContext = nullptr;
    bool depthProgramRefused = false;
};

// Inputs of the relief shadow decision and map of one tiled-surface call.
struct ReliefShadowRequest {
    int body = 3;              // Planete slot of the body
    QMatrix4x4 model;          // body model matrix (model -> scene)
    float reliefGain = 1.0f;   // elevation x body relief factor
    bool level3Relief = false; // level-3 tiles are drawn in relief
    bool level4Relief = false; // level-4 tiles are drawn in relief
    bool castShadows = false;  // "3D Settings/Cast Shadows"
    bool wire = false;         // "3D Settings/Wire"
};

// What the relief shadow step leaves to the tile draws.
struct ReliefShadowOutcome {
    float floor3 = 1.0f;               // tessellation floor of the level-3 relief draws
    bool level3TileKept = false;       // a level-3 relief tile was scanned
    int keptRow = -1, keptColumn = -1; // the level-3 tile with the smallest lodMetric
    bool level4Qualified = false;      // a level-4 relief tile was scanned
    float smallestLevel4Metric = 0.0f; // its smallest lodMetric
    bool shadows = false;              // the decision of this call
    int tilesRendered = 0;             // tiles rendered into the map (0: none, state invalid)
};
