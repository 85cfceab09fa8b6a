// Neighbour sides of a tile, bordered texture sizes, the relief sample scale
// and the relief state of the view.
#include "engine3d/DebugSwitches.h"
#include "engine3d/render3D.h"
#include "solarsystem/ReliefTileHelpers.h"
#include "solarsystem/ReliefTileRecords.h"

#include <QOpenGLBuffer>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

namespace
{

// The null tests come first so that absent arrays count as not ready. The index is not checked;
// the caller keeps it inside the grid.
bool neighbourReady(int index, const quint8 *firstGrid, const quint8 *secondGrid,
                    QOpenGLTexture *const *colourTextures, QOpenGLTexture *const *reliefTextures)
{
    return firstGrid && secondGrid && colourTextures && reliefTextures && firstGrid[index] != 0 &&
           secondGrid[index] != 0 && colourTextures[index] != nullptr && reliefTextures[index] != nullptr;
}

} // namespace

// Gives one flag per side, in the order column + 1, column - 1, row + 1, row - 1: 0 when that
// neighbour is ready, 1 when it is not.
template <int Level>
QVector4D ThrBordPlat(int row, int column, const quint8 *firstGrid, const quint8 *secondGrid,
                      QOpenGLTexture *const *colourTextures, QOpenGLTexture *const *reliefTextures)
{
    constexpr int rows = ReliefGridSize<Level>::rows;
    constexpr int columns = ReliefGridSize<Level>::columns;
    auto flat = [&](int r, int c) {
        // Rows end at the poles and don't wrap, so a side beyond them is flagged 1.
        if (r < 0 || r >= rows)
            return 1.0f;
        // Columns close around the body. The second modulo handles negatives: with 64 columns, -1
        // becomes 63 and 64 becomes 0.
        const int wrappedColumn = ((c % columns) + columns) % columns;
        return neighbourReady(r * columns + wrappedColumn, firstGrid, secondGrid, colourTextures,
                              reliefTextures)
                   ? 0.0f
                   : 1.0f;
    };
    return QVector4D(flat(row, column + 1), flat(row, column - 1), flat(row + 1, column),
                     flat(row - 1, column));
}

// The template body lives in this source file, so other files can link only against the levels
// instantiated here.
template QVector4D ThrBordPlat<3>(int, int, const quint8 *, const quint8 *, QOpenGLTexture *const *,
                                  QOpenGLTexture *const *);
template QVector4D ThrBordPlat<4>(int, int, const quint8 *, const quint8 *, QOpenGLTexture *const *,
                                  QOpenGLTexture *const *);

// Leaves out two texels per axis, so a 514 texel side gives 512. A null texture or a disabled
// border gives (0, 0).
QVector2D BorderedTextureSize(const QOpenGLTexture *texture, bool enabled)
{
    if (!texture || !enabled)
        return QVector2D(0.0f, 0.0f);
    return QVector2D(float(texture->width() - 2), float(texture->height() - 2));
}

// The program must be bound, since uniforms are written to the current one.
void SetSurfaceMaterialOff(ShaderProgram &program)
{
    program.setUniformValue("v_pbr", QVector4D(0, 0, 0, 0));
    program.setUniformValue("v_specular", QVector4D(0, 0, 0, 0));
    program.setUniformValue("v_specularStrength", 0.0f);
    program.setUniformValue("v_specMapMode", 0.0f);
    program.setUniformValue("u_shadowParams",
                            QVector4D(DbgThrTileShadow() ? 1.0f : 0.0f, 0.0f, 0.002f, 1.0f));
}

// The vertex array is bound first because it records the attribute setup, and the buffer before
// the pointer that refers to it. Both stay bound for the caller's draws.
void BindPatchGrid(render3D &view, ShaderProgram &program)
{
    view.patchGridVertexArray->bind();
    view.patchGridBuffer->bind();
    const int position = program.attributeLocation("vertexPosition");
    // The location is -1 when the linked program has no such active attribute.
    if (position >= 0) {
        program.enableAttributeArray(position);
        program.setAttributeBuffer(position, GL_FLOAT, 0, 2, 0);
    }
}

// Creates the state on first use, so callers needn't test for null.
ReliefTileState &render3D::ReliefTiles()
{
    if (!reliefTileState)
        reliefTileState = std::make_shared<ReliefTileState>();
    return *reliefTileState;
}

int render3D::ReliefTextureScale(const QOpenGLTexture *texture)
{
    return ReliefTextureScaleIn(ReliefTiles().sixteenBit, texture);
}

// Full range of a stored sample: 65535 for 16 bits, 255 for 8 bits.
float render3D::ReliefEchelle(const QOpenGLTexture *texture)
{
    return ReliefTextureScale(texture) == 1 ? 65535.0f : 255.0f;
}

// Drops the previous call's shadow so that it can't be applied to another body. The remembered
// shadow decisions are kept, because PrepareReliefShadows compares against them to ask for a
// repaint.
void render3D::BeginReliefCall()
{
    ReliefTileState &state = ReliefTiles();
    state.shadow.valid = false;
    state.shadow.body = -1;
    state.patchGridBuilt = false;
    state.tilesDrawn = {0, 0};
}
