// Tile file paths, grid sizes, keys and tickets of the surface tile pipeline.
#include "solarsystem/TileKey.h"
#include "solarsystem/TilePath.h"

#include <QtTest>

// Checks the pure functions that turn a tile's position into a file path, a grid size, a key and a
// ticket. The path cases are table driven: paths_data supplies the rows and paths runs once for
// each of them. The other tests walk the grids given by TileGridSize, so a wrong size there also
// upsets the column and key checks. No pyramid, loader or file on disk is involved.
class TestTilePaths : public QObject
{
    Q_OBJECT

  private slots:
    void paths_data()
    {
        // The values streamed into each row must follow this column order and these types, and
        // QFETCH in paths looks them up by the same names.
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("onGround");
        QTest::addColumn<bool>("geologic");
        QTest::addColumn<QString>("expected");

        // Level 3 has 64 columns, so column 2 becomes x = 64 - 2 = 62. The folder number is the
        // level minus one, and the file name puts x before the row.
        QTest::newRow("Earth colour level 3, x = 64 - 2")
            << 3 << 3 << 5 << 2 << 0 << false << false << "cache/textures2/Earth-BlueMarble/2/tx_62_5.jpg";
        QTest::newRow("Moon relief level 1 origin")
            << 10 << 1 << 0 << 0 << 1 << false << false << "cache/textures2/Moon/bump0/tx_0_0.png";
        QTest::newRow("level 4 column 127 is x 1")
            << 4 << 4 << 63 << 127 << 0 << false << false << "cache/textures2/Mars/3/tx_1_63.png";
        QTest::newRow("column 1 is the last x")
            << 4 << 1 << 7 << 1 << 1 << false << false << "cache/textures2/Mars/bump0/tx_15_7.png";
        QTest::newRow("Earth relief is png") << 3 << 2 << 3 << 31 << 1 << false << false
                                             << "cache/textures2/Earth-BlueMarble/bump1/tx_1_3.png";
        // An unsupported body or level gives an empty path, for which the pyramid posts no
        // request.
        QTest::newRow("Jupiter has no tiles") << 5 << 1 << 0 << 0 << 0 << false << false << QString();
        QTest::newRow("level 0") << 3 << 0 << 0 << 0 << 0 << false << false << QString();
        QTest::newRow("level 5") << 3 << 5 << 0 << 0 << 0 << false << false << QString();
        QTest::newRow("geologic Moon colour")
            << 10 << 2 << 4 << 0 << 0 << false << true << "cache/textures2/Geologic_Moon_Map/1/tx_0_4.jpg";
        // The geologic setting replaces the folder for colour only, so relief still comes from the
        // ordinary Moon folder.
        QTest::newRow("geologic Moon relief keeps Moon")
            << 10 << 2 << 4 << 0 << 1 << false << true << "cache/textures2/Moon/bump1/tx_0_4.png";
        QTest::newRow("geologic setting leaves Mars alone")
            << 4 << 1 << 0 << 0 << 0 << false << true << "cache/textures2/Mars/0/tx_0_0.png";
        // On the ground the coarser relief levels have no path. The first level that keeps one
        // depends on the body: level 3 still has relief for Earth, while the Moon has it only from
        // level 4.
        QTest::newRow("ground: Earth level-2 relief empty")
            << 3 << 2 << 0 << 0 << 1 << true << false << QString();
        QTest::newRow("ground: Mars level-2 relief empty")
            << 4 << 2 << 0 << 0 << 1 << true << false << QString();
        QTest::newRow("ground: Earth level-3 relief stays")
            << 3 << 3 << 1 << 1 << 1 << true << false << "cache/textures2/Earth-BlueMarble/bump2/tx_63_1.png";
        QTest::newRow("ground: Moon level-3 relief empty")
            << 10 << 3 << 1 << 1 << 1 << true << false << QString();
        QTest::newRow("ground: Moon level-4 relief stays")
            << 10 << 4 << 1 << 1 << 1 << true << false << "cache/textures2/Moon/bump3/tx_127_1.png";
        QTest::newRow("ground: colour unaffected")
            << 10 << 3 << 1 << 1 << 0 << true << false << "cache/textures2/Moon/2/tx_63_1.png";
    }
    void paths()
    {
        QFETCH(int, body);
        QFETCH(int, level);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, kind);
        QFETCH(bool, onGround);
        QFETCH(bool, geologic);
        QFETCH(QString, expected);
        QCOMPARE(TilePath(body, level, row, column, kind, onGround, geologic), expected);
    }

    // x = (-column) mod columns for every column of every level: a bijection with x 0 at column 0.
    void fileColumnIsNegatedColumn()
    {
        for (int level = 1; level <= 4; ++level) {
            int rows = 0, columns = 0;
            TileGridSize(level, rows, columns);
            QSet<QString> seen;
            for (int column = 0; column < columns; ++column) {
                const QString path = TilePath(10, level, 0, column, 0, false, false);
                // Row and kind stay fixed here, so the names within a level can differ only in x.
                const QString name = path.section(QLatin1Char('/'), -1);
                const int x = name.section(QLatin1Char('_'), 1, 1).toInt();
                // The outer remainder matters for column 0 alone: at level 1, (16 - 0) % 16 is 0,
                // where the plain difference would name a column 16 that lies outside the grid.
                QCOMPARE(x, (columns - column) % columns);
                seen.insert(name);
            }
            // As many distinct names as columns means that no two columns share a file.
            QCOMPARE(int(seen.size()), columns);
        }
    }

    void gridSizes()
    {
        // Indexed by level. Levels 0 and 5 lie just outside the valid range and must report an
        // empty grid.
        const int expected[6][2] = {{0, 0}, {8, 16}, {16, 32}, {32, 64}, {64, 128}, {0, 0}};
        int total = 0;
        for (int level = 0; level <= 5; ++level) {
            // Starting from -1 shows that the function writes zeros for an invalid level instead
            // of leaving its outputs untouched.
            int rows = -1, columns = -1;
            TileGridSize(level, rows, columns);
            QCOMPARE(rows, expected[level][0]);
            QCOMPARE(columns, expected[level][1]);
            total += rows * columns;
        }
        // 128 + 512 + 2048 + 8192 tiles over the four levels.
        QCOMPARE(total, 10880);
    }

    void keysAndTickets()
    {
        // The kind takes bit 0 and the column starts at bit 1, so the largest column gives 127 * 2
        // + 1 = 255, well below the row at bit 16.
        QCOMPARE(MakeTileKey(4, 63, 127, 1),
                 (quint64(4) << 40) | (quint64(63) << 16) | (quint64(127) << 1) | 1u);
        QSet<TileKey> keys;
        for (int level = 1; level <= 4; ++level) {
            int rows = 0, columns = 0;
            TileGridSize(level, rows, columns);
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column)
                    for (int kind = 0; kind < 2; ++kind)
                        keys.insert(MakeTileKey(level, row, column, kind));
        }
        // A set drops duplicates, so the full count, two kinds for each of the 10880 tiles, proves
        // that no two tiles share a key.
        QCOMPARE(int(keys.size()), 2 * 10880);
        QCOMPARE(MakeTileTicket(1, 1), (quint64(1) << 32) | 1u);
        // The largest sequence that fits in the low 32 bits must leave the generation above it
        // unchanged.
        QCOMPARE(TicketGeneration(MakeTileTicket(7, 0xFFFFFFFFll)), qint64(7));
        // A sequence beyond 32 bits does not spill into the generation.
        QCOMPARE(TicketGeneration(MakeTileTicket(7, 0x100000005ll)), qint64(7));
    }
};

QTEST_GUILESS_MAIN(TestTilePaths)
#include "test_tile_paths.moc"
