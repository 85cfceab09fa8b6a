// Which body's surface tiles are fetched and the cache path and server address
// of each tile file: mirrored columns, the Earth's fourth level extension and
// the geologic Moon map.
#include "TestSupport.h"

#include "view/SurfaceTileDownloads.h"

#include <QtTest>

// Checks, row by row, which body is chosen from three distances and which file path and address a
// tile request yields. Qt Test runs each slot once per row added by the slot of the same name
// ending in _data. The path test feeds the mirrored column into both the colour and the relief
// request, so a wrong column shows up in either result.
class SurfaceTileDownloadsTest : public QObject
{
    Q_OBJECT
  private slots:
    void body_data();
    void body();
    void paths_data();
    void paths();
};

void SurfaceTileDownloadsTest::body_data()
{
    QTest::addColumn<double>("earth");
    QTest::addColumn<double>("mars");
    QTest::addColumn<double>("moon");
    QTest::addColumn<bool>("planetarium");
    QTest::addColumn<int>("body");
    QTest::newRow("near the Earth") << 0.01 << 80.0 << 0.38 << false << 3;
    QTest::newRow("near the Moon") << 0.38 << 80.0 << 0.002 << false << 10;
    QTest::newRow("near Mars") << 78.0 << 0.01 << 78.3 << false << 4;
    // A tie goes to the Earth: at 0.2 each, the Moon is not strictly nearer.
    QTest::newRow("Earth and Moon equal: the Earth") << 0.2 << 80.0 << 0.2 << false << 3;
    // Mars and the Moon, both at 1.0, rule each other out, so the result is the Earth although it
    // is farthest at 5.0.
    QTest::newRow("Moon and Mars equal, nearer than the Earth: the Earth") << 5.0 << 1.0 << 1.0 << false << 3;
    // The planetarium flag overrides the distances: the Earth at 0.0 is nearest, yet the Moon is
    // expected.
    QTest::newRow("planetarium: the Moon") << 0.0 << 80.0 << 0.38 << true << 10;
}

void SurfaceTileDownloadsTest::body()
{
    QFETCH(double, earth);
    QFETCH(double, mars);
    QFETCH(double, moon);
    QFETCH(bool, planetarium);
    QFETCH(int, body);
    QCOMPARE(ChooseSurfaceBody(earth, mars, moon, planetarium), body);
}

void SurfaceTileDownloadsTest::paths_data()
{
    QTest::addColumn<int>("body");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("geologic");
    QTest::addColumn<QString>("extension4");
    QTest::addColumn<QString>("colourTarget");
    QTest::addColumn<QString>("colourUrl");
    QTest::addColumn<QString>("reliefTarget");
    QTest::addColumn<QString>("reliefUrl");
    // Mirroring 0 as 16 - 0 would give 16, past the last column 15, so 0 has to stay 0.
    QTest::newRow("Earth level 1, flag 0 keeps column 0")
        << 3 << 1 << 2 << 0 << false << ".jpg"
        << "D/cache/textures2/Earth-BlueMarble/0/tx_0_2.jpg-tmp"
        << "S/datas/textureshr2/bluemarble/0/tx_0_2.jpg"
        << "D/cache/textures2/Earth-BlueMarble/bump0/tx_0_2.png-tmp"
        << "S/datas/textureshr2/bluemarble/bump0/tx_0_2.png";
    QTest::newRow("Earth level 1, flag 1 is column 15")
        << 3 << 1 << 0 << 1 << false << ".jpg"
        << "D/cache/textures2/Earth-BlueMarble/0/tx_15_0.jpg-tmp"
        << "S/datas/textureshr2/bluemarble/0/tx_15_0.jpg"
        << "D/cache/textures2/Earth-BlueMarble/bump0/tx_15_0.png-tmp"
        << "S/datas/textureshr2/bluemarble/bump0/tx_15_0.png";
    // Level 4 has 16 << 3 = 128 columns, so flag 3 becomes 128 - 3 = 125, and the folder number is
    // the level less one. The colour file takes its ending from extension4 here.
    QTest::newRow("Earth level 4 in png") << 3 << 4 << 10 << 3 << false << ".png"
                                          << "D/cache/textures2/Earth-BlueMarble/3/tx_125_10.png-tmp"
                                          << "S/datas/textureshr2/bluemarble/3/tx_125_10.png"
                                          << "D/cache/textures2/Earth-BlueMarble/bump3/tx_125_10.png-tmp"
                                          << "S/datas/textureshr2/bluemarble/bump3/tx_125_10.png";
    // Of 32 columns, flag 31 mirrors to 1. Mars colour tiles are png even though extension4 says
    // .jpg.
    QTest::newRow("Mars level 2") << 4 << 2 << 5 << 31 << false << ".jpg"
                                  << "D/cache/textures2/Mars/1/tx_1_5.png-tmp"
                                  << "S/datas/textureshr2/mars/1/tx_1_5.png"
                                  << "D/cache/textures2/Mars/bump1/tx_1_5.png-tmp"
                                  << "S/datas/textureshr2/mars/bump1/tx_1_5.png";
    // The address numbers the tiles row by row: row 3, column 14 gives 3 * 16 + 14 = 62. The cache
    // keeps the column and row name, and the relief still comes from the ordinary Moon folders.
    QTest::newRow("geologic Moon level 1: numbered map tile")
        << 10 << 1 << 3 << 2 << true << ".jpg"
        << "D/cache/textures2/Geologic_Moon_Map/0/tx_14_3.jpg-tmp"
        << "S/datas/textureshr2/geologic_map_moon/0/moon62.jpg"
        << "D/cache/textures2/Moon/bump0/tx_14_3.png-tmp"
        << "S/datas/textureshr2/moon/bump0/tx_14_3.png";
    // Past level 1 the geologic map refuses both requests, the relief included.
    QTest::newRow("geologic Moon level 2: nothing") << 10 << 2 << 3 << 2 << true << ".jpg"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "";
}

void SurfaceTileDownloadsTest::paths()
{
    QFETCH(int, body);
    QFETCH(int, level);
    QFETCH(int, row);
    QFETCH(int, k);
    QFETCH(bool, geologic);
    QFETCH(QString, extension4);
    // Columns double with each level, from 16 at level 1 to 128 at level 4.
    const int columns = 16 << (level - 1);
    const int column = MirroredTileColumn(k, columns);
    TileFileRequest colour, relief;
    const bool hasColour =
        ColourTileRequest(body, level, row, column, geologic, "D", "S", extension4, colour);
    const bool hasRelief = ReliefTileRequest(body, level, row, column, geologic, "D", "S", relief);
    QFETCH(QString, colourTarget);
    QFETCH(QString, colourUrl);
    QFETCH(QString, reliefTarget);
    QFETCH(QString, reliefUrl);
    // An empty expected target stands for a refused request. A mismatch leaves the slot here, so
    // the strings below are compared only when a request was both expected and made.
    QCOMPARE(hasColour, !colourTarget.isEmpty());
    QCOMPARE(hasRelief, !reliefTarget.isEmpty());
    if (hasColour) {
        QCOMPARE(colour.target, colourTarget);
        QCOMPARE(colour.url, colourUrl);
    }
    if (hasRelief) {
        QCOMPARE(relief.target, reliefTarget);
        QCOMPARE(relief.url, reliefUrl);
    }
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(SurfaceTileDownloadsTest)
#include "test_surface_tile_downloads.moc"
