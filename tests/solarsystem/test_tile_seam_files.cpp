// Neighbour strips read from the tile files of a small synthetic pyramid in a
// temporary cache/textures2 layout: borders from files within the per-tile
// budget, the column mirroring, refused pixel sizes and missing files.
#include "TileTestSupport.h"
#include "solarsystem/TilePyramid.h"

#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The sides differ so that a strip cut along the wrong axis has the wrong length: left and right
// strips hold 4 pixels, top and bottom ones 8.
constexpr int W = 8, H = 4;

} // namespace

// The tile files are written once and shared by the tests. Each test builds its own pyramid, so no
// edge of a neighbour is cached beforehand and a border can only come from a file.
class TestTileSeamFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
    QStringList m_lines;

    // A pyramid reading the Moon's files (its apparent diameter above 0.9 rad), lines collected.
    void setUp(TilePyramid &pyramid)
    {
        pyramid.dataDirectory = m_data.path();
        pyramid.moonDiameter = 1.0f;
        m_lines.clear();
        // The sink captures this test object, so the pyramid must not outlive it; each test keeps
        // its pyramid on the stack.
        pyramid.diagnostics.sink = [this](const QString &line) { m_lines << line; };
    }

  private slots:
    void initTestCase()
    {
        // Cleared before a pyramid exists: an inherited value of 0 would turn the neighbour file
        // reads off.
        qunsetenv("OVDBG_THR_PADREAD");
        qunsetenv("OVDBG_THR_PADMIR");
        qputenv("OVDBG_THR_MAPSTATS", "1");
        QVERIFY(m_data.isValid());
        // Level 3 (files mirrored left-right by the loader) around tile (10, 20), level 1 around (2, 0).
        for (const auto &[row, column] :
             {std::pair{10, 19}, std::pair{10, 21}, std::pair{11, 20}, std::pair{9, 20}})
            QVERIFY(WriteTileFile(m_data.path(), 10, 3, row, column, 0, LabelledTile(row, column, W, H)));
        // At level 1, which has 16 columns, these are the two neighbours of column 0.
        for (int column : {1, 15})
            QVERIFY(WriteTileFile(m_data.path(), 10, 1, 2, column, 0, LabelledTile(2, column, W, H)));
        // A 16-bit relief file, there to be refused against an 8-bit tile.
        QVERIFY(WriteTileFile(m_data.path(), 10, 3, 4, 5, 1, LabelledRelief(4, 5, W, H)));
    }

    // Two strips from files (the default budget): left, then right; top and bottom stay missing.
    void stripsFromFilesWithinTheBudget()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        setUp(pyramid);
        quint8 mask = 0;
        const QImage padded = pyramid.ThrPadBumpImage(3, 10, 20, 0, LabelledTile(10, 20, W, H), mask);
        // Mask bits mark borders still without a neighbour: 1 left, 2 right, 4 top, 8 bottom.
        // Files for rows 11 and 9 exist, so the 12 here comes from the budget of two reads running
        // out.
        QCOMPARE(int(mask), 4 | 8);
        QCOMPARE(pyramid.diagnostics.stripsFromFiles, qint64(2));
        const QImage left = LabelledTile(10, 19, W, H), right = LabelledTile(10, 21, W, H);
        for (int y = 0; y < H; ++y) {
            // Tile pixel (x, y) sits at (x + 1, y + 1) in the padded image, so its borders are
            // columns 0 and 9. The left one takes the neighbour's last column, the right one the
            // neighbour's first.
            QCOMPARE(padded.pixel(0, y + 1), left.pixel(W - 1, y));
            QCOMPARE(padded.pixel(W + 1, y + 1), right.pixel(0, y));
        }
        // Straight reads of the other two faces.
        int budget = 2;
        // Face 2 is the top, on the row + 1 side, and face 3 the bottom.
        const QImage top = pyramid.ReadNeighbourStrip(3, 11, 20, 0, 2, padded, budget);
        const QImage bottom = pyramid.ReadNeighbourStrip(3, 9, 20, 0, 3, padded, budget);
        QCOMPARE(budget, 0);
        QCOMPARE(top, ImageRow(LabelledTile(11, 20, W, H), H - 1));
        QCOMPARE(bottom, ImageRow(LabelledTile(9, 20, W, H), 0));
        // The same read succeeded just above, so only the exhausted budget can make it null.
        QVERIFY(pyramid.ReadNeighbourStrip(3, 9, 20, 0, 3, padded, budget).isNull()); // budget spent
    }

    void mirroredColumnsFromFiles()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        setUp(pyramid);
        quint8 mask = 0;
        const QImage padded = pyramid.ThrPadBumpImage(1, 2, 0, 0, LabelledTile(2, 0, W, H), mask);
        QCOMPARE(int(mask), 4 | 8);
        for (int y = 0; y < H; ++y) {
            QCOMPARE(padded.pixel(0, y + 1), LabelledTile(2, 1, W, H).pixel(W - 1, y));
            QCOMPARE(padded.pixel(W + 1, y + 1), LabelledTile(2, 15, W, H).pixel(0, y));
        }
    }

    // No strip without a relief body diameter above 0.9 rad.
    void noBodyNoStrip()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        setUp(pyramid);
        pyramid.moonDiameter = 0.5f;
        int budget = 2;
        // The file of tile (10, 19) exists, so the null result comes from the diameter alone, and
        // it costs neither budget nor a failure count.
        QVERIFY(pyramid.ReadNeighbourStrip(3, 10, 19, 0, 0, QImage(), budget).isNull());
        QCOMPARE(budget, 2);
        QCOMPARE(pyramid.diagnostics.stripFailures, qint64(0));
    }

    void refusedStripsAndTheTwentyLineLimit()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        setUp(pyramid);
        QImage eightBit(W, H, QImage::Format_Grayscale8);
        eightBit.fill(7);
        int budget = 2;
        QVERIFY(pyramid.ReadNeighbourStrip(3, 4, 5, 1, 0, eightBit, budget).isNull());
        QCOMPARE(budget, 2);
        // Comparing the whole list also proves that the refusal logs exactly one line.
        QCOMPARE(m_lines,
                 QStringList{QStringLiteral("[SHADOW-DBG] COUTURE-FORMAT pla=10 grid=3 tuile=(4,5) genre=1 "
                                            "bord=0 octetsBande=2 octetsTuile=1")});
        QCOMPARE(pyramid.diagnostics.stripFailures, qint64(1));

        for (int n = 0; n < 25; ++n)
            QVERIFY(pyramid.ReadNeighbourStrip(3, 30, n, 0, 1, QImage(), budget).isNull());
        QCOMPARE(pyramid.diagnostics.stripFailures, qint64(26));
        // The format line plus 19 of the 25 missing-file lines; the failure counter goes on past
        // the limit, to 1 + 25 = 26.
        QCOMPARE(m_lines.size(), 20);
        QVERIFY(m_lines.at(1).startsWith(
            QStringLiteral("[SHADOW-DBG] COUTURE-SANS-FICHIER pla=10 grid=3 tuile=(30,0) "
                           "genre=0 chemin=")));
        // The folder number is the level minus one, and the name gives the column before the row.
        QVERIFY(m_lines.at(1).endsWith(QStringLiteral("cache/textures2/Moon/2/tx_0_30.png")));
    }

    // A padded upload reports its border steps: 0 where a neighbour gave the border.
    void uploadStatisticsLine()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        setUp(pyramid);
        pyramid.clockNs = [] { return qint64(0); };
        // The pending entry and the result below carry the same ticket, as a delivered tile does.
        pyramid.pendingTiles.insert(MakeTileKey(3, 10, 20, 0), MakeTileTicket(1, 1));
        pyramid.readyTiles.append(TileResult{MakeTileTicket(1, 1), LabelledTile(10, 20, W, H), 3, 10, 20, 0});
        pyramid.UploadReadyTiles();
        QCOMPARE(m_lines.size(), 1);
        const QString line = m_lines.first();
        // Column 20 of 64 is stored mirrored, hence 64 - 20 = 44 in the file name.
        QVERIFY2(line.startsWith(QStringLiteral("[SHADOW-DBG] CARTE grid=3 pla=10 tuile=(10,20) type=0 "
                                                "fichier=cache/textures2/Moon/2/tx_44_10.png brut=[")),
                 qPrintable(line));
        // Left and right come from files and differ from the tile's edge by a step of 1. Top and
        // bottom repeat the tile's own edge, so their step is 0 and H and B are listed as still
        // missing.
        QVERIFY2(line.endsWith(QStringLiteral("bord=[G1..D1..H0..B0] voisine=[--HB]")), qPrintable(line));
    }
};

QTEST_MAIN(TestTileSeamFiles)
#include "test_tile_seam_files.moc"
