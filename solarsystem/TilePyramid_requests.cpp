// Tile requests with generation tickets, pipeline reset, and the GUI-thread
// handling of the loader's answers.
#include "solarsystem/ThrTileLoader.h"
#include "solarsystem/TilePyramid.h"

// Sends tile requests to the loader and sorts its answers by ticket. Each request is recorded in
// pendingTiles under its slot, and that entry or an installed texture stops a second request for
// the same slot. Answers either join readyTiles for upload or clear their entry. ResetTilePipeline
// moves to a new generation, so that answers to older requests no longer count.
void TilePyramid::RequestTileLoad(const QString &path, int level, int row, int column, int kind, int priority)
{
    if (!tileLoader || path.isEmpty() || !validTile(level, row, column))
        return;
    auto post = [this](const QString &relative, int l, int r, int c, int k, int p) {
        // The sequence number makes each ticket differ from the earlier ones of its generation, so
        // a late answer cannot pass for a newer request of the same slot.
        ++tileSequence;
        const TileTicket ticket = MakeTileTicket(tileGeneration, tileSequence);
        pendingTiles.insert(MakeTileKey(l, r, c, k), ticket);
        PostTileRequest(tileLoader, ticket, dataDirectory + QLatin1Char('/') + relative, l, r, c, uchar(k),
                        uchar(p), l > 2, maxTextureSize);
    };
    if (pendingTiles.contains(MakeTileKey(level, row, column, kind)))
        return;
    if (HasTileTexture(level, row, column, kind))
        return;
    post(path, level, row, column, kind, priority);

    if (priority != 0 || currentReliefBody == -1)
        return;
    const Level &grid = levels[size_t(level - 1)];
    // Neighbours are posted directly at priority 1, not through RequestTileLoad, so the requests
    // do not spread further across the grid.
    for (const auto &n : grid.neighbours(row, column)) {
        if (n[0] < 0 || n[0] >= grid.rows)
            continue;
        if (pendingTiles.contains(MakeTileKey(level, n[0], n[1], kind)) ||
            HasTileTexture(level, n[0], n[1], kind))
            continue;
        const QString neighbourPath = TilePath(int(currentReliefBody), level, n[0], n[1], kind);
        if (neighbourPath.isEmpty())
            continue;
        post(neighbourPath, level, n[0], n[1], kind, 1);
    }
}

void TilePyramid::RequestBaseLevel(int body)
{
    if (!tileLoader || body == -1)
        return;
    // Level 1 has 8 x 16 tiles of two kinds, so at most 256 requests go out; priority 2 brings no
    // neighbour requests.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 16; ++column)
            for (int kind = TileColour; kind <= TileRelief; ++kind)
                RequestTileLoad(TilePath(body, 1, row, column, kind), 1, row, column, kind, 2);
}

void TilePyramid::ResetTilePipeline()
{
    ++diagnostics.purges;
    // With the generation raised from 5 to 6, for example, OnTileReady refuses a ticket that
    // carries 5.
    ++tileGeneration;
    readyTiles.clear();
    pendingTiles.clear();
    tileEdgeCache.clear();
    paddedTileCache.clear();
    // reliefTextureSet describes the textures still in the slots; it changes only with them.
    if (tileLoader)
        PostTileLoaderClear(tileLoader);
}

void TilePyramid::OnTileReady(quint64 ticket, const QImage &image, int level, int row, int column, int kind)
{
    if (TicketGeneration(ticket) != tileGeneration)
        return;
    const TileKey key = MakeTileKey(level, row, column, kind);
    if (readyTiles.size() >= ReadyListLimit) {
        // A full list discards the image. Removing the pending entry lets the tile be requested
        // again, but only if the entry still holds this ticket.
        const auto pending = pendingTiles.constFind(key);
        if (pending != pendingTiles.constEnd() && pending.value() == ticket)
            pendingTiles.erase(pending);
        return;
    }
    readyTiles.append(TileResult{ticket, image, level, row, column, kind});
}

void TilePyramid::OnTileDropped(quint64 ticket, int level, int row, int column, int kind)
{
    // The ticket must match, or a late drop from before a reset would cancel the newer request for
    // the same slot.
    const auto pending = pendingTiles.constFind(MakeTileKey(level, row, column, kind));
    if (pending != pendingTiles.constEnd() && pending.value() == ticket)
        pendingTiles.erase(pending);
}
