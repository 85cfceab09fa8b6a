#pragma once
// Helpers shared by the flat and the relief tiles: which sides of a tile face a
// neighbour that is not ready, and the usable size of a bordered tile texture.
#include <QVector2D>
#include <QVector4D>
#include <QtGlobal>

class ShaderProgram;
class QOpenGLTexture;
class render3D;

// Rows and columns of the tile grid of level 3 (32 x 64) and level 4 (64 x 128).
template <int Level> struct ReliefGridSize;
template <> struct ReliefGridSize<3> {
    static constexpr int rows = 32, columns = 64;
};
template <> struct ReliefGridSize<4> {
    static constexpr int rows = 64, columns = 128;
};

// Sides of tile (row, column) of level 3 or 4 whose neighbour is not ready, in the order (column + 1,
// column - 1, row + 1, row - 1): 1 not ready or missing, 0 ready. A neighbour is ready when both byte
// grids are set and both of its textures exist; columns wrap, rows stop at the poles. Grids row-major.
template <int Level>
QVector4D ThrBordPlat(int row, int column, const quint8 *firstGrid, const quint8 *secondGrid,
                      QOpenGLTexture *const *colourTextures, QOpenGLTexture *const *reliefTextures);

// Logical size (texels) of a texture carrying a one-texel border on each side: (width - 2, height - 2)
// when the texture exists and enabled is true, else (0, 0).
QVector2D BorderedTextureSize(const QOpenGLTexture *texture, bool enabled);

// u_parallaxEchelle of a relief texture: 1 when it is in sixteenBit (uploaded as GL_R16), else 255
// (null texture or set included).
template <class TextureSet>
int ReliefTextureScaleIn(const TextureSet *sixteenBit, const QOpenGLTexture *texture)
{
    return texture && sixteenBit && !sixteenBit->isEmpty() && sixteenBit->contains(texture) ? 1 : 255;
}

// The model-material uniforms of programPlanets off (no PBR, no specular) and the tile shadow
// parameters, for what is drawn with it without a model material (flat tiles, spacecraft boxes).
void SetSurfaceMaterialOff(ShaderProgram &program);

// Binds the view's tessellation patch grid (vertex array and corner buffer) and feeds its corners
// to program's vertexPosition (2 floats).
void BindPatchGrid(render3D &view, ShaderProgram &program);

// Border uniforms of relief tile (level 3 or 4, row, column) on program: u_bordPlat from the view's relief
// grids (needed and relief3D) and tile textures, u_bordDistance from the relief ramp, and the fade switches.
void SetReliefBorderUniforms(render3D &view, ShaderProgram &program, int level, int row, int column);
