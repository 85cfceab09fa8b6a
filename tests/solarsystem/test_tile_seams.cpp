// Tile borders and seams from the edge cache: padding, missing-face masks, the
// column mirroring of levels 1 and 2, and waiting tiles repaired by later
// neighbours. Neighbour files are not read here (OVDBG_THR_PADREAD = 0).
#include "TileTestSupport.h"
#include "solarsystem/TilePyramid.h"

#include <QtTest>

namespace
{

constexpr int W = 8, H = 4;

// Uploads the labelled colour tile (level, row, column) through the ready list.
void deliver(TilePyramid &pyramid, int level, int row, int column)
{
    const TileTicket ticket = MakeTileTicket(pyramid.tileGeneration, ++pyramid.tileSequence);
    pyramid.pendingTiles.insert(MakeTileKey(level, row, column, 0), ticket);
    pyramid.readyTiles.append(TileResult{ticket, LabelledTile(row, column, W, H), level, row, column, 0});
    pyramid.UploadReadyTiles();
}

QImage textureImage(TilePyramid &pyramid, FakeTileTextureFactory &factory, int level, int row, int column)
{
    QOpenGLTexture **slot = pyramid.TileTextureSlot(level, row, column, 0);
    return slot && *slot ? factory.imageOf(*slot) : QImage();
}

// Border of a padded image against the tiles that should have given it; own: the tile's own edge.
bool leftBorderFrom(const QImage &padded, const QImage &source, int sourceX)
{
    for (int y = 0; y < H; ++y)
        if (padded.pixel(0, y + 1) != source.pixel(sourceX, y))
            return false;
    return true;
}
bool rightBorderFrom(const QImage &padded, const QImage &source, int sourceX)
{
    for (int y = 0; y < H; ++y)
        if (padded.pixel(W + 1, y + 1) != source.pixel(sourceX, y))
            return false;
    return true;
}
bool topBorderFrom(const QImage &padded, const QImage &source, int sourceY)
{
    for (int x = 0; x < W; ++x)
        if (padded.pixel(x + 1, 0) != source.pixel(x, sourceY))
            return false;
    return true;
}
bool bottomBorderFrom(const QImage &padded, const QImage &source, int sourceY)
{
    for (int x = 0; x < W; ++x)
        if (padded.pixel(x + 1, H + 1) != source.pixel(x, sourceY))
            return false;
    return true;
}

} // namespace

class TestTileSeams : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        qputenv("OVDBG_THR_PADREAD", "0");
        qunsetenv("OVDBG_THR_PADMIR");
        qunsetenv("OVDBG_THR_PADCOL");
    }

    // The four neighbours arrive first and wait; the tile then takes all four borders from the edge cache
    // and repairs each neighbour's facing border.
    void bordersFromCachedNeighbours()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.clockNs = [] { return qint64(0); };
        deliver(pyramid, 3, 10, 19);
        deliver(pyramid, 3, 10, 21);
        deliver(pyramid, 3, 11, 20);
        deliver(pyramid, 3, 9, 20);
        QCOMPARE(pyramid.paddedTileCache.value(MakeTileKey(3, 10, 19, 0)).mask, quint8(15));
        deliver(pyramid, 3, 10, 20);

        const QImage padded = textureImage(pyramid, factory, 3, 10, 20);
        QCOMPARE(padded.size(), QSize(W + 2, H + 2));
        const QImage own = LabelledTile(10, 20, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                QCOMPARE(padded.pixel(x + 1, y + 1), own.pixel(x, y));
        QVERIFY(leftBorderFrom(padded, LabelledTile(10, 19, W, H), W - 1));
        QVERIFY(rightBorderFrom(padded, LabelledTile(10, 21, W, H), 0));
        QVERIFY(topBorderFrom(padded, LabelledTile(11, 20, W, H), H - 1)); // the row + 1 side
        QVERIFY(bottomBorderFrom(padded, LabelledTile(9, 20, W, H), 0));
        QCOMPARE(padded.pixel(0, 0), LabelledTile(10, 19, W, H).pixel(W - 1, 0)); // corners from the sides
        QCOMPARE(padded.pixel(W + 1, H + 1), LabelledTile(10, 21, W, H).pixel(0, H - 1));
        QVERIFY(!pyramid.paddedTileCache.contains(MakeTileKey(3, 10, 20, 0)));

        // Each waiting neighbour now has its border towards the tile from it.
        QVERIFY(rightBorderFrom(textureImage(pyramid, factory, 3, 10, 19), own, 0));
        QVERIFY(leftBorderFrom(textureImage(pyramid, factory, 3, 10, 21), own, W - 1));
        QVERIFY(bottomBorderFrom(textureImage(pyramid, factory, 3, 11, 20), own, 0));
        QVERIFY(topBorderFrom(textureImage(pyramid, factory, 3, 9, 20), own, H - 1));
        QCOMPARE(pyramid.paddedTileCache.value(MakeTileKey(3, 10, 19, 0)).mask, quint8(1 | 4 | 8));
        QCOMPARE(pyramid.paddedTileCache.value(MakeTileKey(3, 9, 20, 0)).mask, quint8(1 | 2 | 8));
    }

    void polesAndMasks_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("mask");
        QTest::newRow("row 0: no bottom bit") << 1 << 0 << (1 | 2 | 4);
        QTest::newRow("top row: no top bit") << 1 << 7 << (1 | 2 | 8);
        QTest::newRow("level 4 row 63") << 4 << 63 << (1 | 2 | 8);
        QTest::newRow("inner row") << 2 << 5 << 15;
    }
    void polesAndMasks()
    {
        QFETCH(int, level);
        QFETCH(int, row);
        QFETCH(int, mask);
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        const QImage image = LabelledTile(row, 3, W, H);
        quint8 missing = 0;
        const QImage padded = pyramid.ThrPadBumpImage(level, row, 3, 0, image, missing);
        QCOMPARE(int(missing), mask);
        // Without neighbours every border repeats the tile's own edge.
        QVERIFY(leftBorderFrom(padded, image, 0));
        QVERIFY(rightBorderFrom(padded, image, W - 1));
        QVERIFY(topBorderFrom(padded, image, 0));
        QVERIFY(bottomBorderFrom(padded, image, H - 1));
    }

    // Levels 1 and 2 mirror the columns: the left neighbour of column 0 is column 1, its right neighbour
    // the last column; levels 3 and 4 do not.
    void columnMirroring_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("leftColumn");
        QTest::addColumn<int>("rightColumn");
        QTest::newRow("level 1") << 1 << 1 << 15;
        QTest::newRow("level 2") << 2 << 1 << 31;
        QTest::newRow("level 3") << 3 << 63 << 1;
        QTest::newRow("level 4") << 4 << 127 << 1;
    }
    void columnMirroring()
    {
        QFETCH(int, level);
        QFETCH(int, leftColumn);
        QFETCH(int, rightColumn);
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.StoreTileEdges(level, 2, leftColumn, 0, LabelledTile(2, leftColumn, W, H));
        pyramid.StoreTileEdges(level, 2, rightColumn, 0, LabelledTile(2, rightColumn, W, H));
        quint8 mask = 0;
        const QImage padded = pyramid.ThrPadBumpImage(level, 2, 0, 0, LabelledTile(2, 0, W, H), mask);
        QCOMPARE(int(mask), 4 | 8);
        QVERIFY(leftBorderFrom(padded, LabelledTile(2, leftColumn, W, H), W - 1));
        QVERIFY(rightBorderFrom(padded, LabelledTile(2, rightColumn, W, H), 0));
    }

    // A waiting tile whose missing borders are filled by two later neighbours keeps both borders.
    void seamFillsAccumulate()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.clockNs = [] { return qint64(0); };
        deliver(pyramid, 3, 10, 20);
        QCOMPARE(pyramid.paddedTileCache.value(MakeTileKey(3, 10, 20, 0)).mask, quint8(15));
        deliver(pyramid, 3, 10, 19);
        deliver(pyramid, 3, 10, 21);
        deliver(pyramid, 3, 11, 20);

        const QImage padded = textureImage(pyramid, factory, 3, 10, 20);
        QVERIFY(leftBorderFrom(padded, LabelledTile(10, 19, W, H), W - 1));
        QVERIFY(rightBorderFrom(padded, LabelledTile(10, 21, W, H), 0));
        QVERIFY(topBorderFrom(padded, LabelledTile(11, 20, W, H), H - 1));
        QVERIFY(bottomBorderFrom(padded, LabelledTile(10, 20, W, H), H - 1)); // still its own edge
        const PaddedTile waiting = pyramid.paddedTileCache.value(MakeTileKey(3, 10, 20, 0));
        QCOMPARE(waiting.mask, quint8(8));
        QCOMPARE(waiting.image, padded); // the cache holds the borders filled so far

        deliver(pyramid, 3, 9, 20);
        const QImage full = textureImage(pyramid, factory, 3, 10, 20);
        QVERIFY(leftBorderFrom(full, LabelledTile(10, 19, W, H), W - 1));
        QVERIFY(rightBorderFrom(full, LabelledTile(10, 21, W, H), 0));
        QVERIFY(bottomBorderFrom(full, LabelledTile(9, 20, W, H), 0));
        QVERIFY(!pyramid.paddedTileCache.contains(MakeTileKey(3, 10, 20, 0)));
    }

    // At level 1 the tile in column 1 is the left neighbour of column 0: its right column fills the waiting
    // tile's left border, and the right border waits for column 15.
    void seamFillsFollowTheMirroring()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.clockNs = [] { return qint64(0); };
        deliver(pyramid, 1, 2, 0);
        deliver(pyramid, 1, 2, 1);
        QImage padded = textureImage(pyramid, factory, 1, 2, 0);
        QVERIFY(leftBorderFrom(padded, LabelledTile(2, 1, W, H), W - 1));
        QVERIFY(rightBorderFrom(padded, LabelledTile(2, 0, W, H), W - 1)); // own edge, still waiting
        QCOMPARE(pyramid.paddedTileCache.value(MakeTileKey(1, 2, 0, 0)).mask, quint8(2 | 4 | 8));
        // The newcomer itself took the waiting tile's edge for its right border.
        QVERIFY(rightBorderFrom(textureImage(pyramid, factory, 1, 2, 1), LabelledTile(2, 0, W, H), 0));

        deliver(pyramid, 1, 2, 15);
        padded = textureImage(pyramid, factory, 1, 2, 0);
        QVERIFY(leftBorderFrom(padded, LabelledTile(2, 1, W, H), W - 1));
        QVERIFY(rightBorderFrom(padded, LabelledTile(2, 15, W, H), 0));
        QCOMPARE(pyramid.paddedTileCache.value(MakeTileKey(1, 2, 0, 0)).mask, quint8(4 | 8));
    }

    // Relief tiles pad with 16-bit pixels; the shared seam budget bounds the re-uploads of one call.
    void reliefPaddingAndSeamBudget()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        const QImage relief = LabelledRelief(3, 3, W, H);
        pyramid.StoreTileEdges(4, 3, 2, 1, LabelledRelief(3, 2, W, H));
        quint8 mask = 0;
        const QImage padded = pyramid.ThrPadBumpImage(4, 3, 3, 1, relief, mask);
        QCOMPARE(padded.format(), QImage::Format_Grayscale16);
        const auto value = [](const QImage &image, int x, int y) {
            return reinterpret_cast<const quint16 *>(image.constScanLine(y))[x];
        };
        for (int y = 0; y < H; ++y)
            QCOMPARE(value(padded, 0, y + 1), value(LabelledRelief(3, 2, W, H), W - 1, y));
        QCOMPARE(int(mask), 2 | 4 | 8);

        quint8 waitingMask = 0;
        const QImage waiting = pyramid.ThrPadBumpImage(4, 3, 2, 1, LabelledRelief(3, 2, W, H), waitingMask);
        QCOMPARE(int(waitingMask), 15);
        pyramid.StorePaddedTile(4, 3, 2, 1, waiting, waitingMask);
        int budget = 0;
        pyramid.FillWaitingSeams(4, 3, 3, 1, relief, budget);
        QCOMPARE(factory.created, 0);
        budget = 1;
        pyramid.FillWaitingSeams(4, 3, 3, 1, relief, budget);
        QCOMPARE(factory.created, 1);
        QCOMPARE(budget, 0);
    }
};

QTEST_MAIN(TestTileSeams)
#include "test_tile_seams.moc"
