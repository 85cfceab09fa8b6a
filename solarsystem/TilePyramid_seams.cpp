// One-pixel tile borders from the neighbours' edges, the edge and padded-tile
// caches, neighbour strips read from files, and the repair of waiting seams.
#include "engine3d/DebugSwitches.h"
#include "engine3d/Utils3D.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TileTextureFactory.h"

#include <algorithm>
#include <cstring>

namespace
{

// Copies one pixel of bytesPerPixel bytes.
inline void copyPixel(QImage &to, int tx, int ty, const QImage &from, int fx, int fy, int bytesPerPixel)
{
    // Offsets are in bytes, so pixels must be whole bytes wide. Calling scanLine on the target
    // detaches it from other images that share its data, so those keep their pixels.
    std::memcpy(to.scanLine(ty) + size_t(tx * bytesPerPixel),
                from.constScanLine(fy) + size_t(fx * bytesPerPixel), size_t(bytesPerPixel));
}

// Removes the entry with the smallest key (linear scan).
template <class Hash> void removeSmallestKey(Hash &hash)
{
    if (hash.isEmpty())
        return;
    // The level sits in the top bits of the key, then row, column and kind. The smallest key is
    // thus the coarsest tile with the lowest row, not the oldest entry: level 1 row 7 goes before
    // level 2 row 0.
    auto smallest = hash.begin();
    for (auto it = hash.begin(); it != hash.end(); ++it)
        if (it.key() < smallest.key())
            smallest = it;
    hash.erase(smallest);
}

} // namespace

void TilePyramid::NeighbourColumns(int level, int column, int &left, int &right) const
{
    const int columns = levels[size_t(std::clamp(level, 1, 4) - 1)].columns;
    // Adding the column count before the remainder keeps column 0 from going negative: with 16
    // columns it gives (0 - 1 + 16) % 16 = 15.
    const int previous = (column - 1 + columns) % columns;
    const int next = (column + 1) % columns;
    // With mirroring on, the image's left side faces the next column. Column 0 of 16 then has left
    // 1 and right 15 instead of left 15 and right 1.
    if (DbgThrPadMirror(level)) {
        left = next;
        right = previous;
    } else {
        left = previous;
        right = next;
    }
}

// Collects a strip for each side, from the edge cache first and from the neighbour's file second,
// notes the missing ones in mask, and then builds an image two pixels wider and higher. A side
// without a usable strip repeats the tile's own edge, so the border never shows the zero fill.
// StorePaddedTile and FillWaitingSeams later use the mask to replace such borders once the
// neighbour arrives.
QImage TilePyramid::ThrPadBumpImage(int level, int row, int column, int kind, const QImage &image,
                                    quint8 &mask)
{
    mask = 0;
    if (image.isNull() || level < 1 || level > 4)
        return image.copy();
    const Level &grid = levels[size_t(level - 1)];
    int left = 0, right = 0;
    NeighbourColumns(level, column, left, right);
    // The image's top side faces row + 1 and its bottom side row - 1, the same pairing that
    // FillWaitingSeams uses.
    const bool hasTop = row + 1 < grid.rows;
    const bool hasBottom = row - 1 >= 0;
    // This allowance covers the strips read from files for this one tile. The sides draw on it in
    // the order left, right, top, bottom, so the last ones go without first.
    int budget = DbgThrPadRead();

    auto cachedEdges = [this, level, kind](int r, int c) -> const TileEdges * {
        const auto it = tileEdgeCache.constFind(MakeTileKey(level, r, c, kind));
        return it == tileEdgeCache.constEnd() ? nullptr : &it.value();
    };
    QImage leftStrip, rightStrip, topStrip, bottomStrip;
    // The edge that touches is the opposite one: the left neighbour gives its right column, and
    // further down the tile of row + 1 gives its bottom line.
    if (const TileEdges *edges = cachedEdges(row, left); edges && !edges->right.isNull())
        leftStrip = edges->right;
    else
        leftStrip = ReadNeighbourStrip(level, row, left, kind, 0, image, budget);
    if (const TileEdges *edges = cachedEdges(row, right); edges && !edges->left.isNull())
        rightStrip = edges->left;
    else
        rightStrip = ReadNeighbourStrip(level, row, right, kind, 1, image, budget);
    if (hasTop) {
        if (const TileEdges *edges = cachedEdges(row + 1, column); edges && !edges->bottom.isNull())
            topStrip = edges->bottom;
        else
            topStrip = ReadNeighbourStrip(level, row + 1, column, kind, 2, image, budget);
    }
    if (hasBottom) {
        if (const TileEdges *edges = cachedEdges(row - 1, column); edges && !edges->top.isNull())
            bottomStrip = edges->top;
        else
            bottomStrip = ReadNeighbourStrip(level, row - 1, column, kind, 3, image, budget);
    }
    if (leftStrip.isNull())
        mask |= TileFaceLeft;
    if (rightStrip.isNull())
        mask |= TileFaceRight;
    // At the end of the grid there is no neighbour to wait for, so no bit is set: at level 1, row
    // 7 never reports a missing top and row 0 never a missing bottom.
    if (hasTop && topStrip.isNull())
        mask |= TileFaceTop;
    if (hasBottom && bottomStrip.isNull())
        mask |= TileFaceBottom;

    const int w = image.width(), h = image.height();
    if (w <= 1 || h <= 1 || image.depth() < 8)
        return image.copy();
    QImage padded(w + 2, h + 2, image.format());
    if (padded.isNull())
        return image.copy();
    padded.fill(0);

    const QImage::Format format = image.format();
    // Pixels are copied as raw bytes, so a strip must have the tile's exact format and cover its
    // full height or width. Otherwise the tile's own edge stands in.
    const QImage leftSource = (!leftStrip.isNull() && leftStrip.format() == format && leftStrip.width() > 0 &&
                               leftStrip.height() >= h)
                                  ? leftStrip
                                  : ImageColumn(image, 0);
    const QImage rightSource = (!rightStrip.isNull() && rightStrip.format() == format &&
                                rightStrip.width() > 0 && rightStrip.height() >= h)
                                   ? rightStrip
                                   : ImageColumn(image, w - 1);
    const QImage topSource =
        (!topStrip.isNull() && topStrip.format() == format && topStrip.width() >= w && topStrip.height() >= 1)
            ? topStrip
            : ImageRow(image, 0);
    const QImage bottomSource = (!bottomStrip.isNull() && bottomStrip.format() == format &&
                                 bottomStrip.width() >= w && bottomStrip.height() >= 1)
                                    ? bottomStrip
                                    : ImageRow(image, h - 1);

    const int bytes = image.depth() / 8;
    // Lines are copied one by one because the two images have different line lengths. With 8-bit
    // pixels and a width of 256, a source line takes 256 bytes and a padded line of 258 pixels
    // takes 260, since QImage aligns lines to 4 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(padded.scanLine(y + 1) + bytes, image.constScanLine(y), size_t(w * bytes));
    const int n = std::min({h, rightSource.height(), leftSource.height()});
    for (int y = 0; y < n; ++y) {
        copyPixel(padded, 0, y + 1, leftSource, 0, y, bytes);
        copyPixel(padded, w + 1, y + 1, rightSource, 0, y, bytes);
    }
    const int m = std::min({w, bottomSource.width(), topSource.width()});
    for (int x = 0; x < m; ++x) {
        copyPixel(padded, x + 1, 0, topSource, x, 0, bytes);
        copyPixel(padded, x + 1, h + 1, bottomSource, x, 0, bytes);
    }
    // Corners take the end pixels of the left and right columns; diagonal neighbours are not
    // consulted.
    if (n > 0) {
        copyPixel(padded, 0, 0, leftSource, 0, 0, bytes);
        copyPixel(padded, 0, h + 1, leftSource, 0, n - 1, bytes);
        copyPixel(padded, w + 1, 0, rightSource, 0, 0, bytes);
        copyPixel(padded, w + 1, h + 1, rightSource, 0, n - 1, bytes);
    }
    return padded;
}

// Loads the whole neighbour file, turns it into tile orientation and cuts out the one strip that
// faces the asking tile. The budget limits these costly reads and drops by one only when a strip
// is returned.
QImage TilePyramid::ReadNeighbourStrip(int level, int row, int column, int kind, int face,
                                       const QImage &reference, int &budget)
{
    if (budget < 1)
        return {};
    const int body = StripBody();
    // Without a body of sufficient apparent size there is no folder to read from, and the border
    // stays missing.
    if (body == -1)
        return {};
    const QString relative = TilePath(body, level, row, column, kind);
    if (relative.isEmpty())
        return {};
    const QString path = dataDirectory + QLatin1Char('/') + relative;
    QImage image;
    if (!Utils3D::ReadImage(path, 0, 0, 0, maxTextureSize, image) || image.isNull()) {
        diagnostics.StripFileFailure(body, level, row, column, kind, path);
        return {};
    }
    // The vertical flip applies to every level, the horizontal one only to levels 3 and 4. Faces
    // are cut after the flip, so face 2, the last row here, is the first row of the file.
    image = image.mirrored(level > 2, true);
    QImage strip;
    switch (face) {
    case 0:
        strip = ImageColumn(image, image.width() - 1);
        break;
    case 1:
        strip = ImageColumn(image, 0);
        break;
    case 2:
        strip = ImageRow(image, image.height() - 1);
        break;
    case 3:
        strip = ImageRow(image, 0);
        break;
    default:
        break;
    }
    // The depth is compared in whole bytes per pixel, and a null reference skips the comparison.
    // ThrPadBumpImage still checks the exact format before it uses the strip.
    if (strip.isNull() || (!reference.isNull() && reference.depth() / 8 != strip.depth() / 8)) {
        diagnostics.StripFormatFailure(body, level, row, column, kind, face,
                                       strip.isNull() ? 0 : strip.depth() / 8,
                                       reference.isNull() ? 0 : reference.depth() / 8);
        return {};
    }
    --budget;
    ++diagnostics.stripsFromFiles;
    return strip;
}

void TilePyramid::StoreTileEdges(int level, int row, int column, int kind, const QImage &image)
{
    if (image.isNull())
        return;
    // Room is made before the insert. Since the smallest keys go first, edges of coarse levels
    // leave the cache before those of fine ones.
    while (tileEdgeCache.size() > EdgeCacheLimit)
        removeSmallestKey(tileEdgeCache);
    TileEdges edges;
    // For an image below 8 bits the four edges are null, and ThrPadBumpImage treats a null edge as
    // not cached.
    edges.left = ImageColumn(image, 0);
    edges.right = ImageColumn(image, image.width() - 1);
    edges.top = ImageRow(image, 0);
    edges.bottom = ImageRow(image, image.height() - 1);
    tileEdgeCache.insert(MakeTileKey(level, row, column, kind), edges);
}

void TilePyramid::StorePaddedTile(int level, int row, int column, int kind, const QImage &padded, quint8 mask)
{
    const TileKey key = MakeTileKey(level, row, column, kind);
    // Only tiles that still wait for a border stay here. A complete tile also removes the entry of
    // an earlier version, which would otherwise be filled and uploaded over the new one.
    if (mask == 0 || padded.isNull()) {
        paddedTileCache.remove(key);
        return;
    }
    // Overwriting an existing entry does not enlarge the cache, so nothing is evicted for it.
    if (paddedTileCache.size() > PaddedCacheLimit && !paddedTileCache.contains(key))
        removeSmallestKey(paddedTileCache);
    paddedTileCache.insert(key, PaddedTile{padded, mask});
}

// Looks up the four neighbours of a newly arrived tile among the cached padded images, writes the
// touching edge into each border still marked missing, and uploads that neighbour again. The image
// must be the unpadded tile. Corner pixels keep the values set by ThrPadBumpImage.
void TilePyramid::FillWaitingSeams(int level, int row, int column, int kind, const QImage &image, int &budget)
{
    if (image.isNull() || level < 1 || level > 4 || image.depth() < 8)
        return;
    const Level &grid = levels[size_t(level - 1)];
    const int w = image.width(), h = image.height(), bytes = image.depth() / 8;
    // A waiting tile whose right neighbour is the new tile is the new tile's own left neighbour under the
    // same column orientation, and the other way round; rows do not mirror.
    int left = 0, right = 0;
    NeighbourColumns(level, column, left, right);
    // Each entry names the side of the waiting tile that touches the new one. The tile of row + 1
    // has the new tile below it, so its bottom border is the one to fill.
    const struct {
        int row, column, face;
    } waiting[4] = {{row, left, TileFaceRight},
                    {row, right, TileFaceLeft},
                    {row + 1, column, TileFaceBottom},
                    {row - 1, column, TileFaceTop}};

    for (const auto &candidate : waiting) {
        if (budget <= 0)
            break;
        if (candidate.row < 0 || candidate.row >= grid.rows)
            continue;
        const TileKey key = MakeTileKey(level, candidate.row, candidate.column, kind);
        auto entry = paddedTileCache.find(key);
        // A cleared bit means that the border is already filled or has no neighbour, so an upload
        // would gain nothing.
        if (entry == paddedTileCache.end() || !(entry->mask & candidate.face))
            continue;
        QImage &padded = entry->image;
        // The byte copies below rely on the same format and on a border of exactly one pixel: a
        // new tile 256 wide needs a padded image 258 wide.
        if (padded.format() != image.format() || padded.width() != w + 2 || padded.height() != h + 2)
            continue;

        diagnostics.SeamStatistics(level, row, column, candidate.row, candidate.column, candidate.face, image,
                                   padded);

        // The border goes into the cached image itself, so that later fills of its other faces keep it.
        switch (candidate.face) {
        case TileFaceRight:
            for (int y = 0; y < h; ++y)
                copyPixel(padded, w + 1, y + 1, image, 0, y, bytes);
            break;
        case TileFaceLeft:
            for (int y = 0; y < h; ++y)
                copyPixel(padded, 0, y + 1, image, w - 1, y, bytes);
            break;
        case TileFaceBottom:
            // Skipping one pixel at the start of the line leaves the left corner alone, and
            // copying w pixels stops before the right one.
            std::memcpy(padded.scanLine(h + 1) + bytes, image.constScanLine(0), size_t(w * bytes));
            break;
        case TileFaceTop:
            std::memcpy(padded.scanLine(0) + bytes, image.constScanLine(h - 1), size_t(w * bytes));
            break;
        default:
            break;
        }
        // This second handle on the pixels must exist before the erase below, which destroys the
        // entry that padded refers to.
        const QImage filled = padded;
        // Only the filled side is cleared: a mask of 5 (left and top) becomes 4 after the left
        // fill, and the tile goes on waiting for its top.
        entry->mask = quint8(entry->mask & ~candidate.face);
        if (entry->mask == 0)
            paddedTileCache.erase(entry);

        if (QOpenGLTexture *texture = textureFactory.Create(filled, kind == TileColour)) {
            // A padded tile of 258 x 258 counts 133128 bytes at 16 bits per pixel and 66564 at 8
            // bits.
            tileTextureBytes.insert(texture, qint64(filled.width()) * filled.height() *
                                                 (filled.depth() > 15 ? filled.depth() / 8 : 1));
            if (TileTextureSlot(level, candidate.row, candidate.column, kind))
                InstallTileTexture(level, candidate.row, candidate.column, kind, texture);
            else
                textureFactory.Destroy(texture);
        }
        // Each filled border costs one unit even if no texture could be made, which bounds the
        // work of the call.
        --budget;
    }
}
