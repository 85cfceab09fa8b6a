// Tile pyramid state: slots, readiness tests, installation and release of the
// tile textures, tile paths.
#include "solarsystem/TilePyramid.h"
#include "engine3d/DebugSwitches.h"
#include "engine3d/ReliefParameters.h"
#include "solarsystem/TilePath.h"
#include "solarsystem/TileTextureFactory.h"

#include <algorithm>

// Keeps the texture slots of the four tile levels and tells which tiles are ready. The constructor
// sizes the per-tile arrays and picks the slot storage, its own or the owner's. After that
// InstallTileTexture and ReleaseTileTexture change the slots, and both keep the texture count and
// the address-keyed records in step with them. The readiness tests read the same slots together
// with the needed flags and the row meshes. A slot written by another route would leave the count
// wrong, and Empty relies on it.
TilePyramid::TilePyramid(TileTextureFactory &factory, TextureGrids *colour, TextureGrids *relief)
    : textureFactory(factory)
{
    for (int level = 1; level <= 4; ++level) {
        Level &grid = levels[size_t(level - 1)];
        TileGridSize(level, grid.rows, grid.columns);
        // The grids hold 128, 512, 2048 and 8192 tiles for levels 1 to 4, and every array of a
        // level shares the same row-major index.
        const size_t count = size_t(grid.rows * grid.columns);
        grid.needed.assign(count, 0);
        grid.activeTicks.assign(count, 0);
        grid.relief3D.assign(count, 0);
        grid.reliefFade.assign(count, 0.0f);
        grid.lodMetric.assign(count, 0.0f);
        grid.nearness.assign(count, 0.0f);
        m_ownColour[size_t(level - 1)].assign(count, nullptr);
        m_ownRelief[size_t(level - 1)].assign(count, nullptr);
    }
    colourTextures = colour ? colour : &m_ownColour;
    reliefTextures = relief ? relief : &m_ownRelief;
    // Storage handed in by the owner is brought to the grid sizes (its textures stay).
    for (int level = 1; level <= 4; ++level) {
        const size_t count = levels[size_t(level - 1)].needed.size();
        if ((*colourTextures)[size_t(level - 1)].size() != count)
            (*colourTextures)[size_t(level - 1)].resize(count, nullptr);
        if ((*reliefTextures)[size_t(level - 1)].size() != count)
            (*reliefTextures)[size_t(level - 1)].resize(count, nullptr);
        // Textures already present in the owner's storage must enter the count here, because later
        // only a slot going from empty to filled or back changes it.
        for (const TextureGrids *grids : {colourTextures, reliefTextures})
            m_textureCount += std::size_t(
                std::count_if((*grids)[size_t(level - 1)].begin(), (*grids)[size_t(level - 1)].end(),
                              [](const QOpenGLTexture *t) { return t != nullptr; }));
    }
}

TilePyramid::~TilePyramid()
{
    // Just the pyramid's own grids are searched, so textures in storage handed in by the owner
    // survive. The context is made current only if there is something to delete.
    bool any = false;
    for (const TextureGrids *grids : {&m_ownColour, &m_ownRelief})
        for (const auto &grid : *grids)
            for (const QOpenGLTexture *texture : grid)
                any = any || texture;
    if (!any)
        return;
    textureFactory.MakeContextCurrent();
    for (TextureGrids *grids : {&m_ownColour, &m_ownRelief})
        for (auto &grid : *grids)
            for (QOpenGLTexture *&texture : grid) {
                textureFactory.Destroy(texture);
                texture = nullptr;
            }
}

bool TilePyramid::validTile(int level, int row, int column) const
{
    if (level < 1 || level > 4)
        return false;
    const Level &grid = levels[size_t(level - 1)];
    return row >= 0 && row < grid.rows && column >= 0 && column < grid.columns;
}

bool TilePyramid::rowReady(int level, int row) const
{
    // An unset callback counts as "meshes made", so readiness then depends on the flags and
    // textures alone.
    return !rowMeshReady || rowMeshReady(level, row);
}

QOpenGLTexture **TilePyramid::TileTextureSlot(int level, int row, int column, int kind)
{
    // Indices outside the grid give no slot rather than a range error inside the tick.
    if (!validTile(level, row, column))
        return nullptr;
    TextureGrids &grids = kind == TileRelief ? *reliefTextures : *colourTextures;
    return &grids[size_t(level - 1)][size_t(index(level, row, column))];
}

bool TilePyramid::HasTileTexture(int level, int row, int column, int kind) const
{
    if (!validTile(level, row, column))
        return false;
    const TextureGrids &grids = kind == TileRelief ? *reliefTextures : *colourTextures;
    return grids[size_t(level - 1)][size_t(index(level, row, column))] != nullptr;
}

bool TilePyramid::IsTileReady(int level, int row, int column) const
{
    if (!validTile(level, row, column))
        return false;
    // A tile that still holds its textures but is no longer needed is not ready.
    if (!levels[size_t(level - 1)].needed[size_t(index(level, row, column))])
        return false;
    if (!HasTileTexture(level, row, column, TileColour))
        return false;
    if (level >= 3 && !HasTileTexture(level, row, column, TileRelief))
        return false;
    return rowReady(level, row);
}

bool TilePyramid::TileAndNeighboursReady(int level, int row, int column, bool withNeighbours) const
{
    if (!validTile(level, row, column))
        return false;
    if (level < 3)
        return true;
    // Unlike IsTileReady, this test ignores the needed flag of the tile itself; the flag matters
    // only for the neighbours below.
    auto complete = [this, level](int r, int c) {
        return HasTileTexture(level, r, c, TileColour) && HasTileTexture(level, r, c, TileRelief) &&
               rowReady(level, r);
    };
    if (!complete(row, column))
        return false;
    if (!withNeighbours)
        return true;
    const Level &grid = levels[size_t(level - 1)];
    for (const auto &n : grid.neighbours(row, column)) {
        // Rows end at the poles while columns wrap round, so only the row can fall outside the
        // grid.
        if (n[0] < 0 || n[0] >= grid.rows)
            continue;
        // A neighbour that is not needed cannot hold the tile back; a needed one must have both
        // textures and its row meshes.
        if (grid.needed[size_t(index(level, n[0], n[1]))] && !complete(n[0], n[1]))
            return false;
    }
    return true;
}

bool TilePyramid::ChildTilesReady(int level, int row, int column) const
{
    // The clamp keeps a negative level from turning into a huge unsigned number. The shared rule
    // gets IsTileReady as its test, so children must be needed as well as textured.
    return ::ChildTilesReady(unsigned(std::max(level, 0)), row, column,
                             [this](int l, int r, int c) { return IsTileReady(l, r, c); });
}

void TilePyramid::InstallTileTexture(int level, int row, int column, int kind, QOpenGLTexture *texture)
{
    ++diagnostics.installations;
    // Both records are keyed by address, so an old entry under this address goes before the
    // texture is classed again. The byte figure is kept only up to installation.
    if (kind == TileRelief)
        reliefTextureSet.remove(texture);
    tileTextureBytes.remove(texture);
    if (kind == TileRelief && texture && textureFactory.IsSixteenBit(texture))
        reliefTextureSet.insert(texture);

    QOpenGLTexture **slot = TileTextureSlot(level, row, column, kind);
    if (!slot)
        return;
    const bool wasEmpty = *slot == nullptr;
    // Installing the texture that is already in the slot must not delete it, hence the second
    // test.
    if (*slot && *slot != texture) {
        // The replaced texture leaves both sets with its slot, so that an address reused later is not
        // taken for a 16-bit relief.
        reliefTextureSet.remove(*slot);
        tileTextureBytes.remove(*slot);
        textureFactory.Destroy(*slot);
    }
    *slot = texture;
    // Replacing one texture by another leaves the count alone; only the change between empty and
    // filled moves it.
    if (wasEmpty && texture)
        ++m_textureCount;
    else if (!wasEmpty && !texture)
        --m_textureCount;
    // The relief blend restarts at 0 only for the first relief texture. A replacement, such as a
    // tile uploaded again by FillWaitingSeams, keeps its blend and does not fade in a second time.
    if (kind == TileRelief && level >= 3 && wasEmpty && texture)
        levels[size_t(level - 1)].reliefFade[size_t(index(level, row, column))] = 0.0f;
}

void TilePyramid::ReleaseTileTexture(int level, int row, int column, int kind)
{
    QOpenGLTexture **slot = TileTextureSlot(level, row, column, kind);
    if (!slot || !*slot)
        return;
    // The records are cleared while the address still belongs to this texture; after Destroy a new
    // texture may get the same address.
    if (kind == TileRelief)
        reliefTextureSet.remove(*slot);
    tileTextureBytes.remove(*slot);
    textureFactory.Destroy(*slot);
    *slot = nullptr;
    --m_textureCount;
}

void TilePyramid::ReleaseLevelTextures(int firstLevel, int lastLevel)
{
    for (int level = firstLevel; level <= lastLevel; ++level) {
        // The level is used as an index without a check, so the range must lie within 1 to 4. A
        // first level above the last releases nothing.
        const Level &grid = levels[size_t(level - 1)];
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column)
                for (int kind = TileColour; kind <= TileRelief; ++kind)
                    ReleaseTileTexture(level, row, column, kind);
    }
}

void TilePyramid::ReleaseAllTileTextures()
{
    bool contextChecked = false;
    for (int level = 1; level <= 4; ++level) {
        const Level &grid = levels[size_t(level - 1)];
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column)
                for (int kind = TileColour; kind <= TileRelief; ++kind) {
                    if (!HasTileTexture(level, row, column, kind))
                        continue;
                    // The context is made current once, at the first texture found; an empty
                    // pyramid never asks for it.
                    if (!contextChecked) {
                        textureFactory.MakeContextCurrent();
                        contextChecked = true;
                    }
                    ReleaseTileTexture(level, row, column, kind);
                }
    }
}

bool TilePyramid::Empty() const
{
    const auto zero = [](const auto &values) {
        return std::all_of(values.begin(), values.end(), [](const auto &v) { return !v; });
    };
    // The slots are counted as they fill and empty; only the flags are looked at.
    if (m_textureCount != 0)
        return false;
    // The count answers the common case at once, before the scan of up to 10880 tiles. The fade
    // and distance figures do not matter here.
    for (const Level &grid : levels)
        if (!zero(grid.needed) || !zero(grid.activeTicks) || !zero(grid.relief3D))
            return false;
    return true;
}

QString TilePyramid::TilePath(int body, int level, int row, int column, int kind) const
{
    // The global qualifier is needed because the member of the same name hides the free function.
    return ::TilePath(body, level, row, column, kind, onGround, geologicMoon);
}

int TilePyramid::StripBody() const
{
    // The order decides when several bodies exceed 0.9 rad: the Moon wins over Mars, and Mars over
    // the Earth. Exactly 0.9 is not enough.
    if (moonDiameter > 0.9f)
        return TileBodyMoon;
    if (marsDiameter > 0.9f)
        return TileBodyMars;
    if (earthDiameter > 0.9f)
        return TileBodyEarth;
    return -1;
}

QImage ImageColumn(const QImage &image, int x)
{
    // Below 8 bits a pixel is not a whole number of bytes, which the byte-wise border copies
    // depend on.
    if (image.isNull() || image.depth() < 8 || x < 0 || x >= image.width())
        return {};
    // The copy owns its pixels, so a cached edge does not keep the whole tile image in memory.
    return image.copy(x, 0, 1, image.height());
}

QImage ImageRow(const QImage &image, int y)
{
    if (image.isNull() || image.depth() < 8 || y < 0 || y >= image.height())
        return {};
    return image.copy(0, y, image.width(), 1);
}
