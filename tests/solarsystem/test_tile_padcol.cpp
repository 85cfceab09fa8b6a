// Colour tiles without borders (OVDBG_THR_PADCOL = "0"): uploaded as they
// come, no edge strips, no waiting tile, no seam repair; relief tiles are still
// padded.
#include "TileTestSupport.h"
#include "solarsystem/TilePyramid.h"

#include <QtTest>

// Feeds three finished tiles to one upload call and checks the textures the fake factory made as
// well as the pyramid's edge and padding caches. The environment variable is set in initTestCase,
// which Qt Test runs before the test builds its pyramid.
class TestTilePadCol : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { qputenv("OVDBG_THR_PADCOL", "0"); }

    void colourUnpaddedReliefPadded()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.diagnostics.sink = nullptr;
        // A clock that stands still uses up none of the upload time budget, so one call handles
        // all three results.
        pyramid.clockNs = [] { return qint64(0); };
        const struct {
            int column, kind;
        } tiles[3] = {{10, 0}, {11, 0}, {10, 1}};
        for (int n = 0; n < 3; ++n) {
            // Each result needs a pending entry with the same ticket, otherwise the upload skips
            // it as stale.
            pyramid.pendingTiles.insert(MakeTileKey(3, 4, tiles[n].column, tiles[n].kind),
                                        MakeTileTicket(1, n + 1));
            pyramid.readyTiles.append(
                TileResult{MakeTileTicket(1, n + 1),
                           tiles[n].kind ? LabelledRelief(4, 10) : LabelledTile(4, tiles[n].column), 3, 4,
                           tiles[n].column, tiles[n].kind});
        }
        pyramid.UploadReadyTiles();
        // Colour columns 10 and 11 share an edge, so a seam repair would raise this count above
        // one texture per tile.
        QCOMPARE(factory.created, 3);
        QCOMPARE(factory.imageOf(*pyramid.TileTextureSlot(3, 4, 10, 0)), LabelledTile(4, 10));
        QCOMPARE(factory.imageOf(*pyramid.TileTextureSlot(3, 4, 10, 1)).size(), QSize(10, 6));
        QVERIFY(!pyramid.tileEdgeCache.contains(MakeTileKey(3, 4, 10, 0)));
        QVERIFY(!pyramid.paddedTileCache.contains(MakeTileKey(3, 4, 10, 0)));
        QVERIFY(pyramid.tileEdgeCache.contains(MakeTileKey(3, 4, 10, 1)));
        QVERIFY(pyramid.paddedTileCache.contains(MakeTileKey(3, 4, 10, 1)));
    }
};

QTEST_MAIN(TestTilePadCol)
#include "test_tile_padcol.moc"
