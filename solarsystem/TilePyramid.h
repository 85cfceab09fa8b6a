#pragma once
// State and upkeep of the close-range surface tiles of the relief body (the
// Earth, Mars or the Moon): four levels of equirectangular tiles (8 x 16 to
// 64 x 128) with a colour and a relief texture slot each, the per-tile flags and
// figures of the upkeep, the requests in flight with their generation tickets,
// the delivered images waiting for upload and the border caches of the seams.
// GUI thread only; textures are made and deleted through a TileTextureFactory.
#include "solarsystem/TileDiagnostics.h"
#include "solarsystem/TileEdgeRecords.h"
#include "solarsystem/TileKey.h"
#include "solarsystem/TileResult.h"
#include "solarsystem/TileUpkeepInputs.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QOpenGLTexture;
class ThrTileLoader;
class TileTextureFactory;

// Column x of image as a 1 x H image of the same format; null outside, for a null image or below 8 bits.
QImage ImageColumn(const QImage &image, int x);
// Row y of image as a W x 1 image; null under the same conditions.
QImage ImageRow(const QImage &image, int y);

class TilePyramid
{
  public:
    // Texture slots by level 1..4 (index 0..3), row-major (row x columns + column).
    using TextureGrids = std::array<std::vector<QOpenGLTexture *>, 4>;

    // Per-level flags and figures, row-major.
    struct Level {
        int rows = 0, columns = 0;
        std::vector<quint8> needed;      // the upkeep wants the tile
        std::vector<qint32> activeTicks; // consecutive upkeep calls the tile has been in (0 out)
        std::vector<quint8> relief3D;    // levels 3-4: may be drawn with tessellated relief
        std::vector<float> reliefFade;   // levels 3-4: relief blend 0..1 (0 at the first relief texture)
        std::vector<float> lodMetric;    // levels 3-4: D x d x K of the last upkeep call
        std::vector<float> nearness;     // levels 3-4: D x d of the last upkeep call (million km squared)

        // The four neighbours {row, column} of a tile: above and below (their row may lie
        // outside the grid), then left and right (the column wraps round).
        std::array<std::array<int, 2>, 4> neighbours(int row, int column) const
        {
            return {{{row - 1, column},
                     {row + 1, column},
                     {row, (column - 1 + columns) % columns},
                     {row, (column + 1) % columns}}};
        }
    };

    // Pipeline limits.
    static constexpr int ReadyListLimit = 16;         // results waiting for upload
    static constexpr qint64 UploadBudgetNs = 7000000; // time of one upload call, ns
    static constexpr int UploadLimit = 64;            // textures created per upload call
    static constexpr int SeamBudget = 64;             // waiting neighbours re-uploaded per upload call
    static constexpr int EdgeCacheLimit = 9000;       // entries of tileEdgeCache
    static constexpr int PaddedCacheLimit = 4096;     // entries of paddedTileCache

    // colour and relief: slot storage kept by the owner (null: the pyramid's own). The pyramid does not
    // delete textures of storage it was given; the owner does at its teardown.
    explicit TilePyramid(TileTextureFactory &factory, TextureGrids *colour = nullptr,
                         TextureGrids *relief = nullptr);
    ~TilePyramid();
    TilePyramid(const TilePyramid &) = delete;
    TilePyramid &operator=(const TilePyramid &) = delete;

    // --- Slots and readiness
    // Slot of (level 1..4, row, column, kind 0 colour / 1 relief); null for another level or outside the
    // grid.
    QOpenGLTexture **TileTextureSlot(int level, int row, int column, int kind);
    bool HasTileTexture(int level, int row, int column, int kind) const;
    // Levels 1-2: needed, colour texture and row meshes; levels 3-4: relief texture as well.
    bool IsTileReady(int level, int row, int column) const;
    // Levels 3-4: own colour and relief textures and row meshes; with neighbours, no needed edge neighbour
    // lacks them. Levels 1-2: true.
    bool TileAndNeighboursReady(int level, int row, int column, bool withNeighbours) const;
    // Level 1..3: the four children of the next level are all ready (false while OVDBG_THR_RECOUVREMENT
    // is off).
    bool ChildTilesReady(int level, int row, int column) const;
    // Puts texture into the slot (deleting the texture it replaces) and keeps the 16-bit relief set.
    void InstallTileTexture(int level, int row, int column, int kind, QOpenGLTexture *texture);
    // Deletes the slot's texture and forgets it in both sets.
    void ReleaseTileTexture(int level, int row, int column, int kind);
    // Releases every slot of levels firstLevel..lastLevel (the caller makes the context current).
    void ReleaseLevelTextures(int firstLevel, int lastLevel);
    // Releases every slot of every level (context made current first when one holds a texture).
    void ReleaseAllTileTextures();
    // No slot holds a texture and no tile is needed, active or marked for relief, on any level.
    bool Empty() const;
    // The slot's texture reads as one 16-bit channel.
    bool IsSixteenBitRelief(const QOpenGLTexture *texture) const
    {
        return reliefTextureSet.contains(texture);
    }

    // --- Paths
    // Relative path of a tile file of body with the pyramid's ground and geologic-map flags.
    QString TilePath(int body, int level, int row, int column, int kind) const;

    // --- Requests and tickets
    // Posts a request for the tile (relative path) unless it is pending or textured; priority 0 also asks
    // for the four edge neighbours at priority 1.
    void RequestTileLoad(const QString &path, int level, int row, int column, int kind, int priority);
    // Asks for the whole level 1 of body (colour then relief per tile, priority 2).
    void RequestBaseLevel(int body);
    // New generation; forgets the results, the requests in flight and the border caches.
    void ResetTilePipeline();

    // --- Answers of the loader (GUI thread)
    void OnTileReady(quint64 ticket, const QImage &image, int level, int row, int column, int kind);
    void OnTileDropped(quint64 ticket, int level, int row, int column, int kind);

    // --- Upload, borders and seams
    // Turns waiting results into textures within 7 ms and 64 textures.
    void UploadReadyTiles();
    // Image grown by one pixel on each side from the neighbours' edges; mask gets the TileFace bits of
    // the borders that no neighbour could give.
    QImage ThrPadBumpImage(int level, int row, int column, int kind, const QImage &image, quint8 &mask);
    // Strip of tile (level, row, column, kind) facing the asking tile, read from its file: face 0 its
    // right column, 1 its left column, 2 its last row, 3 its first row; null when not available.
    QImage ReadNeighbourStrip(int level, int row, int column, int kind, int face, const QImage &reference,
                              int &budget);
    void StoreTileEdges(int level, int row, int column, int kind, const QImage &image);
    void StorePaddedTile(int level, int row, int column, int kind, const QImage &padded, quint8 mask);
    // Writes the new tile's edges into the waiting neighbours' borders and uploads them again.
    void FillWaitingSeams(int level, int row, int column, int kind, const QImage &image, int &budget);
    // Left and right neighbour columns of a tile by the column orientation of its level.
    void NeighbourColumns(int level, int column, int &left, int &right) const;

    // --- Upkeep
    // One calculation-tick upkeep: 0 when it returned early (quitting, landing), 1 otherwise.
    int UpdateSurfaceTiles(const TileUpkeepInputs &inputs);
    // Marks a tile of level 1..3 needed (activeTicks 3, level 3 relief3D) and requests its images.
    void ActivateTile(int level, int row, int column);
    // Body whose files the neighbour strip reader uses: the Moon, Mars, then the Earth whose apparent
    // diameter exceeds 0.9 rad; -1 none.
    int StripBody() const;

    // --- State
    std::array<Level, 4> levels;
    TextureGrids *colourTextures = nullptr; // slots in use (own or the owner's)
    TextureGrids *reliefTextures = nullptr;
    qint64 currentReliefBody = -1; // 3, 4, 10 or -1
    qint64 tileGeneration = 1;     // request generation (upper half of the tickets)
    qint64 tileSequence = 0;       // requests taken in all generations
    ThrTileLoader *tileLoader = nullptr;
    QList<TileResult> readyTiles;                           // delivered images, oldest first, at most 16
    QHash<TileKey, TileTicket> pendingTiles;                // request in flight per tile slot
    QHash<TileKey, TileEdges> tileEdgeCache;                // edges of received tiles
    QHash<TileKey, PaddedTile> paddedTileCache;             // padded tiles with missing borders
    QSet<const QOpenGLTexture *> reliefTextureSet;          // relief textures in slots stored as GL_R16
    QHash<const QOpenGLTexture *, qint64> tileTextureBytes; // bytes of a texture being installed
    int maxTextureSize = 0;                                 // GL_MAX_TEXTURE_SIZE, texels (0 no limit)
    float groundRangeKm = 0.0f; // km, level 1-2 range on the ground (0 before it is computed)
    QString dataDirectory;      // tile files are dataDirectory + "/" + TilePath
    bool onGround = false;      // the navigation camera is on the ground
    bool geologicMoon = false;  // "Divers/Geologic Map Moon"
    float earthDiameter = 0.0f, marsDiameter = 0.0f, moonDiameter = 0.0f; // apparent, rad (last upkeep)
    // Row band meshes made (vertex and index buffers) for level 1..4, row; unset: all made.
    std::function<bool(int, int)> rowMeshReady;
    // Monotonic clock of the upload budget, ns (unset: a QElapsedTimer).
    std::function<qint64()> clockNs;
    TileDiagnostics diagnostics;
    TileTextureFactory &textureFactory;

  private:
    bool rowReady(int level, int row) const;
    bool validTile(int level, int row, int column) const;
    int index(int level, int row, int column) const
    {
        return row * levels[size_t(level - 1)].columns + column;
    }
    // Creates, records and installs a texture of image in the slot; false when none was made.
    bool uploadTexture(int level, int row, int column, int kind, const QImage &image);
    // Requests colour then relief of a tile of the relief body at priority.
    void requestTile(int level, int row, int column, int priority);
    // Clears a tile's flags and releases its two textures.
    void releaseTile(int level, int row, int column);

    // Steps of UpdateSurfaceTiles, in their order.
    // What the upkeep of one call measures the tiles with (body frame, factors, ranges, view centre).
    struct TileReach;
    // Relief body of the apparent diameters (the Moon in the planetarium's telescope); a new body resets
    // the pipeline, releases the old pictures and requests its base level.
    void switchReliefBody(const TileUpkeepInputs &inputs);
    // Clears every tile's flags and releases every texture of the four levels.
    void releaseAllLevels();
    TileReach tileReach(const TileUpkeepInputs &inputs);
    // Needed tiles of level 1, level 2, and level 3 or 4, by distance with hysteresis; their requests
    // and releases, and at levels 3 and 4 the relief flags and the distance figures.
    void upkeepLevel1(const TileReach &reach);
    void upkeepLevel2(const TileReach &reach);
    void upkeepFineLevel(const TileReach &reach, int level);
    // The four tiles of childLevel from (row, column) to (row + 1, column + 1) are needed, in relief and
    // have both textures.
    bool childrenComplete(int childLevel, int row, int column) const;
    // Parents whose four children are complete are released (level 2 always, level 3 for the Moon).
    void releaseCoveredParents();
    // Parents under incomplete children come back.
    void repairParents();

    TextureGrids m_ownColour, m_ownRelief;
    std::size_t m_textureCount = 0; // textures in the slots in use, colour and relief
};
