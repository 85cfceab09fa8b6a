// Upload of the delivered tile images within a time and count budget.
#include "engine3d/DebugSwitches.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TileTextureFactory.h"

#include <QElapsedTimer>

// Turns delivered tile images into textures, a few per call so that a tick stays short.
// UploadReadyTiles takes results in order, drops those whose ticket no longer matches the pending
// request, pads relief images (and colour ones when switched on) and passes them to uploadTexture.
// Edge and seam data are stored only once the texture exists.
bool TilePyramid::uploadTexture(int level, int row, int column, int kind, const QImage &image)
{
    QOpenGLTexture *texture = textureFactory.Create(image, kind == TileColour);
    if (!texture)
        return false;
    // A 512 x 512 image counts 1048576 bytes at 32 bits and 262144 at 8 bits; mipmaps are not
    // included.
    tileTextureBytes.insert(texture, qint64(image.width()) * image.height() *
                                         (image.depth() > 15 ? image.depth() / 8 : 1));
    InstallTileTexture(level, row, column, kind, texture);
    return true;
}

void TilePyramid::UploadReadyTiles()
{
    if (readyTiles.isEmpty())
        return;
    textureFactory.MakeContextCurrent();
    QElapsedTimer timer;
    timer.start();
    const auto now = [this, &timer] { return clockNs ? clockNs() : timer.nsecsElapsed(); };
    const qint64 start = now();
    int seamBudget = SeamBudget;
    int uploaded = 0;

    // The time is checked between tiles, so the last upload may overrun the budget.
    while (!readyTiles.isEmpty() && now() - start <= UploadBudgetNs) {
        const TileResult result = readyTiles.takeFirst();
        const TileKey key = MakeTileKey(result.level, result.row, result.column, result.kind);
        const auto pending = pendingTiles.constFind(key);
        if (pending == pendingTiles.constEnd() || pending.value() != result.ticket)
            continue;
        // Erased before the upload, so a failed texture does not leave the tile pending.
        pendingTiles.erase(pending);

        QImage image = result.image;
        quint8 mask = 0;
        const bool padded = result.kind == TileRelief || DbgThrPadCol();
        if (padded) {
            image = ThrPadBumpImage(result.level, result.row, result.column, result.kind, result.image, mask);
            diagnostics.UploadStatistics(*this, result.level, result.row, result.column, result.kind,
                                         result.image, image, mask);
        }
        if (!uploadTexture(result.level, result.row, result.column, result.kind, image))
            continue;
        ++uploaded;
        if (padded) {
            // Edges come from the unpadded image; the padded one is stored separately below.
            StoreTileEdges(result.level, result.row, result.column, result.kind, result.image);
            FillWaitingSeams(result.level, result.row, result.column, result.kind, result.image, seamBudget);
            StorePaddedTile(result.level, result.row, result.column, result.kind, image, mask);
        }
        if (uploaded >= UploadLimit)
            break;
    }
}
