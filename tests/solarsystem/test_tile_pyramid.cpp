// Tile pyramid state, readiness, installation, requests with tickets, the
// answers of the loader with the 16-result cap, and the budgeted upload.
#include "TileTestSupport.h"
#include "solarsystem/ThrTileLoader.h"
#include "solarsystem/TileAnswers.h"
#include "solarsystem/TilePyramid.h"

#include <QtTest>

namespace
{

QImage colourImage(int w = 8, int h = 4)
{
    return LabelledTile(1, 1, w, h);
}

// Gives tile (level, row, column) both textures and marks it needed.
void complete(TilePyramid &pyramid, FakeTileTextureFactory &factory, int level, int row, int column)
{
    pyramid.InstallTileTexture(level, row, column, 0, factory.Create(colourImage(), true));
    pyramid.InstallTileTexture(level, row, column, 1, factory.Create(LabelledRelief(row, column), false));
    const int columns = pyramid.levels[size_t(level - 1)].columns;
    pyramid.levels[size_t(level - 1)].needed[size_t(row * columns + column)] = 1;
}

void setNeeded(TilePyramid &pyramid, int level, int row, int column)
{
    const int columns = pyramid.levels[size_t(level - 1)].columns;
    pyramid.levels[size_t(level - 1)].needed[size_t(row * columns + column)] = 1;
}

} // namespace

class TestTilePyramid : public QObject
{
    Q_OBJECT

  private slots:
    void readiness()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        // Levels 1 and 2 need no relief texture.
        setNeeded(pyramid, 1, 2, 3);
        pyramid.InstallTileTexture(1, 2, 3, 0, factory.Create(colourImage(), true));
        QVERIFY(pyramid.IsTileReady(1, 2, 3));
        pyramid.levels[0].needed[2 * 16 + 3] = 0;
        QVERIFY(!pyramid.IsTileReady(1, 2, 3));
        // Level 3 needs both; the row meshes count.
        setNeeded(pyramid, 3, 4, 5);
        pyramid.InstallTileTexture(3, 4, 5, 0, factory.Create(colourImage(), true));
        QVERIFY(!pyramid.IsTileReady(3, 4, 5));
        pyramid.InstallTileTexture(3, 4, 5, 1, factory.Create(LabelledRelief(4, 5), false));
        QVERIFY(pyramid.IsTileReady(3, 4, 5));
        pyramid.rowMeshReady = [](int level, int row) { return !(level == 3 && row == 4); };
        QVERIFY(!pyramid.IsTileReady(3, 4, 5));
        QVERIFY(!pyramid.TileAndNeighboursReady(3, 4, 5, false));
        pyramid.rowMeshReady = nullptr;
        // Outside the levels and grids: not ready, no slot.
        QVERIFY(!pyramid.IsTileReady(0, 0, 0));
        QVERIFY(!pyramid.IsTileReady(5, 0, 0));
        QVERIFY(!pyramid.TileTextureSlot(3, 32, 0, 0));
        QVERIFY(!pyramid.TileTextureSlot(3, 0, 64, 0));
        QVERIFY(!pyramid.HasTileTexture(3, -1, 0, 1));
    }

    void neighboursWrapAndStopAtTheEdges()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        complete(pyramid, factory, 3, 5, 0);
        QVERIFY(pyramid.TileAndNeighboursReady(3, 5, 0, true));
        // The last column is the left neighbour of column 0: needed there without relief spoils it.
        setNeeded(pyramid, 3, 5, 63);
        pyramid.InstallTileTexture(3, 5, 63, 0, factory.Create(colourImage(), true));
        QVERIFY(!pyramid.TileAndNeighboursReady(3, 5, 0, true));
        QVERIFY(pyramid.TileAndNeighboursReady(3, 5, 0, false));
        // Row 0 has no row below; a needed incomplete row 1 neighbour counts.
        complete(pyramid, factory, 4, 0, 10);
        QVERIFY(pyramid.TileAndNeighboursReady(4, 0, 10, true));
        setNeeded(pyramid, 4, 1, 10);
        QVERIFY(!pyramid.TileAndNeighboursReady(4, 0, 10, true));
        // A neighbour that is not needed does not count.
        pyramid.levels[3].needed[1 * 128 + 10] = 0;
        QVERIFY(pyramid.TileAndNeighboursReady(4, 0, 10, true));
        // Levels 1 and 2: always true.
        QVERIFY(pyramid.TileAndNeighboursReady(2, 0, 0, true));
    }

    void childTilesReadTheTables()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        for (int r = 6; r <= 7; ++r)
            for (int c = 14; c <= 15; ++c)
                complete(pyramid, factory, 3, r, c);
        QVERIFY(pyramid.ChildTilesReady(2, 3, 7));
        QVERIFY(!pyramid.ChildTilesReady(2, 3, 6));
        QVERIFY(!pyramid.ChildTilesReady(4, 0, 0));
        pyramid.ReleaseTileTexture(3, 7, 15, 1);
        QVERIFY(!pyramid.ChildTilesReady(2, 3, 7));
    }

    void installAndReleaseKeepTheSixteenBitSet()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        QImage grey8(8, 4, QImage::Format_Grayscale8);
        grey8.fill(9);
        QOpenGLTexture *eightBit = factory.Create(grey8, false);
        pyramid.InstallTileTexture(3, 1, 1, 1, eightBit);
        QVERIFY(!pyramid.IsSixteenBitRelief(eightBit));
        QCOMPARE(pyramid.levels[2].reliefFade[1 * 64 + 1], 0.0f);

        pyramid.levels[2].reliefFade[1 * 64 + 1] = 0.6f;
        QOpenGLTexture *sixteen = factory.Create(LabelledRelief(1, 1), false);
        pyramid.InstallTileTexture(3, 1, 1, 1, sixteen);
        QVERIFY(pyramid.IsSixteenBitRelief(sixteen));
        QVERIFY(!factory.live.contains(eightBit));                // the replaced texture is deleted
        QCOMPARE(pyramid.levels[2].reliefFade[1 * 64 + 1], 0.6f); // replacing keeps the fade
        QCOMPARE(pyramid.diagnostics.installations, qint64(2));

        pyramid.ReleaseTileTexture(3, 1, 1, 1);
        QVERIFY(!pyramid.IsSixteenBitRelief(sixteen));
        QVERIFY(pyramid.reliefTextureSet.isEmpty());
        QVERIFY(!pyramid.HasTileTexture(3, 1, 1, 1));
        QCOMPARE(factory.live.size(), 0);
    }

    void requestsDeduplicateAndAskNeighbours()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        ThrTileLoader loader;
        pyramid.tileLoader = &loader;
        pyramid.dataDirectory = QStringLiteral("/nonexistent");
        pyramid.currentReliefBody = 10;

        // Twice the same tile in one tick, priority 1: one request.
        const QString path = pyramid.TilePath(10, 2, 5, 6, 0);
        pyramid.RequestTileLoad(path, 2, 5, 6, 0, 1);
        pyramid.RequestTileLoad(path, 2, 5, 6, 0, 1);
        QCOMPARE(pyramid.tileSequence, qint64(1));
        QCOMPARE(pyramid.pendingTiles.value(MakeTileKey(2, 5, 6, 0)), MakeTileTicket(1, 1));

        // Priority 0 at row 0, column 0: the tile and three neighbours, the left one in the last column.
        pyramid.RequestTileLoad(pyramid.TilePath(10, 1, 0, 0, 1), 1, 0, 0, 1, 0);
        QCOMPARE(pyramid.tileSequence, qint64(5));
        for (const auto &[row, column] : {std::pair{1, 0}, std::pair{0, 15}, std::pair{0, 1}})
            QVERIFY2(pyramid.pendingTiles.contains(MakeTileKey(1, row, column, 1)),
                     qPrintable(QString::number(column)));

        // Textured or pending neighbours are not asked again and take no ticket.
        pyramid.InstallTileTexture(3, 9, 20, 0, factory.Create(colourImage(), true));
        pyramid.RequestTileLoad(pyramid.TilePath(10, 3, 11, 20, 0), 3, 11, 20, 0, 1);
        const qint64 before = pyramid.tileSequence;
        pyramid.RequestTileLoad(pyramid.TilePath(10, 3, 10, 20, 0), 3, 10, 20, 0, 0);
        QCOMPARE(pyramid.tileSequence, before + 3); // itself, columns 19 and 21
        QVERIFY(pyramid.pendingTiles.contains(MakeTileKey(3, 10, 19, 0)));
        QVERIFY(pyramid.pendingTiles.contains(MakeTileKey(3, 10, 21, 0)));

        // A textured tile, an empty path and a missing worker post nothing.
        const qint64 after = pyramid.tileSequence;
        pyramid.RequestTileLoad(pyramid.TilePath(10, 3, 9, 20, 0), 3, 9, 20, 0, 1);
        pyramid.RequestTileLoad(QString(), 3, 1, 1, 0, 1);
        pyramid.tileLoader = nullptr;
        pyramid.RequestTileLoad(pyramid.TilePath(10, 3, 1, 1, 0), 3, 1, 1, 0, 1);
        pyramid.RequestBaseLevel(10);
        pyramid.tileLoader = &loader;
        pyramid.RequestBaseLevel(-1);
        QCOMPARE(pyramid.tileSequence, after);

        // The loader receives full paths with the mirror flag of levels 3 and 4: every request is answered
        // (dropped: no such files), and the answers free the pending entries.
        ConnectTileAnswers(&loader, this, pyramid);
        QTRY_VERIFY(pyramid.pendingTiles.isEmpty());
    }

    void baseLevelAsksEveryLevelOneTile()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        ThrTileLoader loader;
        pyramid.tileLoader = &loader;
        pyramid.RequestBaseLevel(4);
        QCOMPARE(pyramid.tileSequence, qint64(256));
        QCOMPARE(pyramid.pendingTiles.value(MakeTileKey(1, 0, 0, 0)), MakeTileTicket(1, 1));
        QCOMPARE(pyramid.pendingTiles.value(MakeTileKey(1, 0, 0, 1)), MakeTileTicket(1, 2));
        loader.Clear();
    }

    void staleGenerationsAndTheSixteenResultCap()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        ThrTileLoader loader;
        pyramid.tileLoader = &loader;
        for (int column = 0; column < 17; ++column)
            pyramid.RequestTileLoad(pyramid.TilePath(3, 4, 1, column, 0), 4, 1, column, 0, 1);
        QCOMPARE(pyramid.pendingTiles.size(), 17);
        for (int column = 0; column < 17; ++column)
            pyramid.OnTileReady(pyramid.pendingTiles.value(MakeTileKey(4, 1, column, 0)), colourImage(), 4, 1,
                                column, 0);
        QCOMPARE(pyramid.readyTiles.size(), TilePyramid::ReadyListLimit);
        QCOMPARE(pyramid.pendingTiles.size(), 16); // the 17th was dropped and is requestable again
        QVERIFY(!pyramid.pendingTiles.contains(MakeTileKey(4, 1, 16, 0)));
        // A 17th answer with a ticket that is not the pending one leaves the entry alone.
        pyramid.OnTileReady(MakeTileTicket(1, 999), colourImage(), 4, 1, 0, 0);
        QVERIFY(pyramid.pendingTiles.contains(MakeTileKey(4, 1, 0, 0)));

        const TileTicket old = pyramid.pendingTiles.value(MakeTileKey(4, 1, 3, 0));
        pyramid.ResetTilePipeline();
        QCOMPARE(pyramid.tileGeneration, qint64(2));
        QVERIFY(pyramid.readyTiles.isEmpty());
        QVERIFY(pyramid.pendingTiles.isEmpty());
        QCOMPARE(pyramid.diagnostics.purges, qint64(1));
        // The same tile asked again in the new generation; the late answers of the old one are ignored.
        pyramid.RequestTileLoad(pyramid.TilePath(3, 4, 1, 3, 0), 4, 1, 3, 0, 1);
        const TileTicket fresh = pyramid.pendingTiles.value(MakeTileKey(4, 1, 3, 0));
        QCOMPARE(TicketGeneration(fresh), qint64(2));
        QCOMPARE(fresh, MakeTileTicket(2, 18)); // the sequence goes on
        pyramid.OnTileReady(old, colourImage(), 4, 1, 3, 0);
        pyramid.OnTileDropped(old, 4, 1, 3, 0);
        QVERIFY(pyramid.readyTiles.isEmpty());
        QCOMPARE(pyramid.pendingTiles.value(MakeTileKey(4, 1, 3, 0)), fresh);
        pyramid.OnTileDropped(fresh, 4, 1, 3, 0);
        QVERIFY(pyramid.pendingTiles.isEmpty());
        loader.Clear();
    }

    void uploadTimeBudget_data()
    {
        QTest::addColumn<double>("msPerTexture");
        QTest::addColumn<int>("uploaded");
        QTest::newRow("instant: all 16") << 0.0 << 16;
        QTest::newRow("4 ms: started at 0 and 4") << 4.0 << 2;
        QTest::newRow("3.5 ms: the one begun at 7 ms is finished") << 3.5 << 3;
        QTest::newRow("8 ms: one per call") << 8.0 << 1;
    }
    void uploadTimeBudget()
    {
        QFETCH(double, msPerTexture);
        QFETCH(int, uploaded);
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        qint64 clock = 5000000000;
        pyramid.clockNs = [&clock] { return clock; };
        factory.onCreate = [&clock, msPerTexture] { clock += qint64(msPerTexture * 1e6); };
        // 16 results of tiles that share no edge (no seam re-uploads).
        for (int n = 0; n < 16; ++n) {
            const TileTicket ticket = MakeTileTicket(1, n + 1);
            pyramid.pendingTiles.insert(MakeTileKey(3, 10, 4 * n, 0), ticket);
            pyramid.readyTiles.append(TileResult{ticket, colourImage(), 3, 10, 4 * n, 0});
        }
        pyramid.UploadReadyTiles();
        QCOMPARE(factory.created, uploaded);
        QCOMPARE(pyramid.readyTiles.size(), 16 - uploaded);
        if (uploaded < 16)
            QCOMPARE(pyramid.readyTiles.first().column, 4 * uploaded); // oldest first
        QCOMPARE(pyramid.pendingTiles.size(), 16 - uploaded);
    }

    void uploadCountLimitAndStaleResults()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.clockNs = [] { return qint64(0); };
        // 10 stale results (no pending entry, or another ticket), then 80 good ones at level 4.
        for (int n = 0; n < 10; ++n) {
            if (n % 2)
                pyramid.pendingTiles.insert(MakeTileKey(4, 60, 2 * n, 0), MakeTileTicket(1, 5000 + n));
            pyramid.readyTiles.append(
                TileResult{MakeTileTicket(1, 1000 + n), colourImage(), 4, 60, 2 * n, 0});
        }
        for (int n = 0; n < 80; ++n) {
            const int row = 2 * (n / 40), column = 3 * (n % 40);
            pyramid.pendingTiles.insert(MakeTileKey(4, row, column, 0), MakeTileTicket(1, n + 1));
            pyramid.readyTiles.append(TileResult{MakeTileTicket(1, n + 1), colourImage(), 4, row, column, 0});
        }
        pyramid.UploadReadyTiles();
        QCOMPARE(factory.created, TilePyramid::UploadLimit);
        QCOMPARE(pyramid.readyTiles.size(), 16);
        QVERIFY(pyramid.tileTextureBytes.isEmpty()); // entered just before installation, removed by it
        // Colour tiles go up padded by one pixel, with mipmaps; stale ones left no texture.
        const QOpenGLTexture *texture = *pyramid.TileTextureSlot(4, 0, 0, 0);
        QVERIFY(texture);
        QCOMPARE(factory.imageOf(texture).size(), QSize(10, 6));
        QVERIFY(factory.live.value(texture).mipmaps);
        QVERIFY(!pyramid.HasTileTexture(4, 60, 0, 0));
        QVERIFY(!pyramid.HasTileTexture(4, 60, 2, 0));
    }

    // A reset keeps the record of the 16-bit relief textures that stay in their slots.
    void resetKeepsSixteenBitRecord()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.clockNs = [] { return qint64(0); };
        pyramid.pendingTiles.insert(MakeTileKey(3, 2, 2, 1), MakeTileTicket(1, 1));
        pyramid.readyTiles.append(TileResult{MakeTileTicket(1, 1), LabelledRelief(2, 2), 3, 2, 2, 1});
        pyramid.UploadReadyTiles();
        QOpenGLTexture *relief = *pyramid.TileTextureSlot(3, 2, 2, 1);
        QVERIFY(relief);
        QVERIFY(!factory.live.value(relief).mipmaps);
        QCOMPARE(factory.imageOf(relief).format(), QImage::Format_Grayscale16);
        QVERIFY(pyramid.IsSixteenBitRelief(relief));

        pyramid.ResetTilePipeline();
        QVERIFY(pyramid.HasTileTexture(3, 2, 2, 1));
        QVERIFY(pyramid.IsSixteenBitRelief(relief));
        pyramid.ReleaseTileTexture(3, 2, 2, 1);
        QVERIFY(pyramid.reliefTextureSet.isEmpty());
    }
};

QTEST_MAIN(TestTilePyramid)
#include "test_tile_pyramid.moc"
