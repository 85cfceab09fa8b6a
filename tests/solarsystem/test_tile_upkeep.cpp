// Upkeep of the tile pyramid: relief body changes, no body, landing resets,
// level-1 and level-2 activation, the ground range, the stability lines.
#include "TestSupport.h"
#include "TileTestSupport.h"
#include "solarsystem/ThrTileLoader.h"
#include "solarsystem/TilePyramid.h"

#include <cmath>

#include <QtTest>

namespace
{

constexpr double R = 0.0017374; // million km, the Moon's radius (the Earth's frame uses the same numbers)

// The camera at distance factor x R from the body centre, looking at the tiles of column 0 near the
// equator (the body matrix is the identity).
TileBodyFrame frameAt(double factor)
{
    TileBodyFrame frame;
    frame.relativePosition = QVector3D(0.0f, float(factor * R), 0.0f);
    frame.distance = factor * R;
    frame.radius = R;
    return frame;
}

TileUpkeepInputs inputsFor(int body, double factor)
{
    TileUpkeepInputs inputs;
    inputs.earthDiameter = body == TileBodyEarth ? 1.0f : 0.0f;
    inputs.marsDiameter = body == TileBodyMars ? 1.0f : 0.0f;
    inputs.moonDiameter = body == TileBodyMoon ? 1.0f : 0.0f;
    inputs.earth = inputs.mars = inputs.moon = frameAt(factor);
    return inputs;
}

bool needed(const TilePyramid &pyramid, int level, int row, int column)
{
    const auto &grid = pyramid.levels[size_t(level - 1)];
    return grid.needed[size_t(row * grid.columns + column)] != 0;
}

} // namespace

class TestTileUpkeep : public QObject
{
    Q_OBJECT

  private slots:
    // A change of relief body releases the previous body's textures and asks for the new body's level 1.
    void bodyChangeReleasesThePreviousBody()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        ThrTileLoader loader;
        pyramid.tileLoader = &loader;
        pyramid.dataDirectory = QStringLiteral("/nonexistent");
        pyramid.diagnostics.sink = nullptr;

        QCOMPARE(pyramid.UpdateSurfaceTiles(inputsFor(TileBodyEarth, 1.5)), 1);
        QCOMPARE(pyramid.currentReliefBody, qint64(TileBodyEarth));
        QCOMPARE(pyramid.tileGeneration, qint64(2));
        QCOMPARE(pyramid.tileSequence, qint64(256)); // the base level of the Earth
        // The Earth's picture of a tile in view arrives.
        pyramid.pendingTiles.remove(MakeTileKey(1, 4, 0, 0));
        QOpenGLTexture *earthPicture = factory.Create(LabelledTile(4, 0), true);
        pyramid.InstallTileTexture(1, 4, 0, 0, earthPicture);
        QCOMPARE(pyramid.UpdateSurfaceTiles(inputsFor(TileBodyEarth, 1.5)), 1);
        QVERIFY(pyramid.HasTileTexture(1, 4, 0, 0)); // kept while the body stays

        QCOMPARE(pyramid.UpdateSurfaceTiles(inputsFor(TileBodyMoon, 1.5)), 1);
        QCOMPARE(pyramid.currentReliefBody, qint64(TileBodyMoon));
        QVERIFY(!factory.live.contains(earthPicture));
        QVERIFY(!pyramid.HasTileTexture(1, 4, 0, 0));
        QCOMPARE(factory.live.size(), 0);
        // The tile is asked for again, for the Moon, in the new generation.
        QCOMPARE(TicketGeneration(pyramid.pendingTiles.value(MakeTileKey(1, 4, 0, 0))), qint64(3));
        loader.Clear();
    }

    void noBodyEmptiesThePyramid()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        ThrTileLoader loader;
        pyramid.tileLoader = &loader;
        pyramid.diagnostics.sink = nullptr;
        pyramid.InstallTileTexture(4, 30, 40, 1, factory.Create(LabelledRelief(30, 40), false));
        pyramid.levels[3].needed[30 * 128 + 40] = 1;
        QCOMPARE(pyramid.UpdateSurfaceTiles(inputsFor(-1, 1.5)), 1);
        QCOMPARE(pyramid.currentReliefBody, qint64(-1));
        QCOMPARE(factory.live.size(), 0);
        QVERIFY(!needed(pyramid, 4, 30, 40));
        QVERIFY(pyramid.reliefTextureSet.isEmpty());
        QCOMPARE(pyramid.tileSequence, qint64(0));
    }

    // Without a body, once the pyramid is empty the ticks that follow leave it alone (no context made
    // current); whatever comes into it later (a texture, a needed, active or relief flag on any level)
    // is emptied at the next tick.
    void noBodyKeepsThePyramidEmpty_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("what");
        for (int level = 1; level <= 4; ++level)
            for (const char *what : {"colour", "relief", "needed", "active", "relief3D"}) {
                if (QByteArray(what) == "relief3D" && level < 3)
                    continue;
                QTest::addRow("level %d %s", level, what) << level << QString::fromLatin1(what);
            }
    }
    void noBodyKeepsThePyramidEmpty()
    {
        QFETCH(int, level);
        QFETCH(QString, what);
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.diagnostics.sink = nullptr;
        QCOMPARE(pyramid.UpdateSurfaceTiles(inputsFor(-1, 1.5)), 1);
        QVERIFY(pyramid.Empty());
        const int checks = factory.contextChecks;
        for (int tick = 0; tick < 3; ++tick)
            QCOMPARE(pyramid.UpdateSurfaceTiles(inputsFor(-1, 1.5)), 1);
        QCOMPARE(factory.contextChecks, checks);

        auto &grid = pyramid.levels[size_t(level - 1)];
        const int row = grid.rows - 1, column = grid.columns / 2;
        const size_t i = size_t(row * grid.columns + column);
        if (what == "colour")
            pyramid.InstallTileTexture(level, row, column, TileColour,
                                       factory.Create(LabelledTile(row, column), true));
        else if (what == "relief")
            pyramid.InstallTileTexture(level, row, column, TileRelief,
                                       factory.Create(LabelledRelief(row, column), false));
        else if (what == "needed")
            grid.needed[i] = 1;
        else if (what == "active")
            grid.activeTicks[i] = 2;
        else
            grid.relief3D[i] = 1;
        QVERIFY(!pyramid.Empty());
        QCOMPARE(pyramid.UpdateSurfaceTiles(inputsFor(-1, 1.5)), 1);
        QVERIFY(pyramid.Empty());
        QCOMPARE(factory.live.size(), 0);
        QVERIFY(!pyramid.HasTileTexture(level, row, column, TileColour));
        QVERIFY(!pyramid.HasTileTexture(level, row, column, TileRelief));
    }

    void earlyReturns()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.diagnostics.sink = nullptr;
        TileUpkeepInputs inputs = inputsFor(TileBodyMoon, 1.5);
        inputs.quitting = true;
        QCOMPARE(pyramid.UpdateSurfaceTiles(inputs), 0);
        QCOMPARE(pyramid.tileGeneration, qint64(1));
        inputs.quitting = false;
        inputs.landingDescent = true;
        pyramid.readyTiles.append(TileResult{MakeTileTicket(1, 1), LabelledTile(0, 0), 1, 0, 0, 0});
        QCOMPARE(pyramid.UpdateSurfaceTiles(inputs), 0);
        QCOMPARE(pyramid.tileGeneration, qint64(2));
        QVERIFY(pyramid.readyTiles.isEmpty());
        QCOMPARE(factory.created, 0);
        QCOMPARE(pyramid.currentReliefBody, qint64(-1));
    }

    // Level 1 becomes needed on the third consecutive call (level 2 out of range here, so that the repair
    // pass does not bring the parents in early), level 2 on the first.
    void activationDelays()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.diagnostics.sink = nullptr;
        for (int call = 1; call <= 3; ++call) {
            pyramid.UpdateSurfaceTiles(inputsFor(TileBodyEarth, 3.0));
            QCOMPARE(needed(pyramid, 1, 4, 0), call == 3);
            QCOMPARE(pyramid.levels[0].activeTicks[4 * 16], call);
        }
        QVERIFY(!needed(pyramid, 1, 0, 8)); // the far side stays out
        QVERIFY(!needed(pyramid, 2, 8, 0));

        pyramid.UpdateSurfaceTiles(inputsFor(TileBodyEarth, 1.5));
        QVERIFY(needed(pyramid, 2, 8, 0));
        QCOMPARE(pyramid.levels[1].activeTicks[8 * 32], 1);
        // Moving away releases at once.
        pyramid.UpdateSurfaceTiles(inputsFor(TileBodyEarth, 100.0));
        QVERIFY(!needed(pyramid, 2, 8, 0));
        QVERIFY(!needed(pyramid, 1, 4, 0));
        QCOMPARE(pyramid.levels[1].activeTicks[8 * 32], 0);
    }

    // On the ground the range max(fg D, 0.6 h + 0.05 R) limits levels 1 and 2.
    void groundRangeLimitsTheLowLevels()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.diagnostics.sink = nullptr;
        TileUpkeepInputs inputs = inputsFor(TileBodyEarth, 1.5);
        for (int n = 0; n < 3; ++n)
            pyramid.UpdateSurfaceTiles(inputs);
        QVERIFY(needed(pyramid, 1, 4, 2)); // about 0.9 R away, within 0.8 D = 1.2 R
        inputs.onGround = true;
        pyramid.UpdateSurfaceTiles(inputs);
        const double h = std::sqrt(1.5 * 1.5 - 1.0) * R;
        QCOMPARE_NEAR(pyramid.groundRangeKm, (0.6 * h + 0.05 * R) * 1e6, 0.01);
        QVERIFY(!needed(pyramid, 1, 4, 2));
        for (int n = 0; n < 3; ++n)
            pyramid.UpdateSurfaceTiles(inputs);
        QVERIFY(needed(pyramid, 1, 4, 0)); // about 0.6 R away
    }

    // A level-2 parent whose four level-3 children are complete is released (unless OVDBG_THR_DEDUP is
    // "0"); level-3 parents over incomplete level-4 blocks are brought back with a count of 3.
    void parentReleaseAndRepair_data()
    {
        QTest::addColumn<QByteArray>("dedup");
        QTest::addColumn<bool>("released");
        QTest::newRow("default") << QByteArray() << true;
        QTest::newRow("OVDBG_THR_DEDUP=0") << QByteArray("0") << false;
    }
    void parentReleaseAndRepair()
    {
        QFETCH(QByteArray, dedup);
        QFETCH(bool, released);
        if (dedup.isEmpty())
            qunsetenv("OVDBG_THR_DEDUP");
        else
            qputenv("OVDBG_THR_DEDUP", dedup);
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        pyramid.diagnostics.sink = nullptr;
        // The camera 0.1 R above the Moon's surface over level-3 rows 16-17, columns 0-1 (textures installed
        // after the first call, which makes the Moon the relief body).
        pyramid.UpdateSurfaceTiles(inputsFor(TileBodyMoon, 1.1));
        for (int row = 16; row <= 17; ++row)
            for (int column = 0; column <= 1; ++column) {
                pyramid.InstallTileTexture(3, row, column, 0,
                                           factory.Create(LabelledTile(row, column), true));
                pyramid.InstallTileTexture(3, row, column, 1,
                                           factory.Create(LabelledRelief(row, column), false));
            }
        pyramid.InstallTileTexture(2, 8, 0, 0, factory.Create(LabelledTile(8, 0), true));
        for (int call = 0; call < 5; ++call)
            pyramid.UpdateSurfaceTiles(inputsFor(TileBodyMoon, 1.1));
        for (int row = 16; row <= 17; ++row)
            for (int column = 0; column <= 1; ++column)
                QVERIFY(needed(pyramid, 3, row, column) &&
                        pyramid.levels[2].relief3D[size_t(row * 64 + column)]);
        QCOMPARE(pyramid.HasTileTexture(2, 8, 0, 0), !released);
        QCOMPARE(needed(pyramid, 2, 8, 0), !released);
        // The level-4 tiles under them have been in for more than 2 calls without textures: repair.
        QCOMPARE(pyramid.levels[2].activeTicks[16 * 64], 3);
        qunsetenv("OVDBG_THR_DEDUP");
    }

    void stabilityLineEveryThirtyCalls()
    {
        FakeTileTextureFactory factory;
        TilePyramid pyramid(factory);
        QStringList lines;
        pyramid.diagnostics.sink = [&lines](const QString &line) { lines << line; };
        for (int n = 0; n < 31; ++n)
            pyramid.UpdateSurfaceTiles(inputsFor(TileBodyMoon, 1.5));
        const QStringList stability = lines.filter(QStringLiteral("[SHADOW-DBG] STABILITE pla="));
        QCOMPARE(stability.size(), 2);
        QVERIFY2(stability.first().startsWith(QStringLiteral("[SHADOW-DBG] STABILITE pla=10 activees4=0 "
                                                             "allumes1=0 eteintes1=0 allumes2=0")),
                 qPrintable(stability.first()));
        // Between the two lines the level-1 and level-2 tiles in view came on.
        QVERIFY2(!stability.last().contains(QStringLiteral("allumes2=0 ")), qPrintable(stability.last()));
    }
};

QTEST_MAIN(TestTileUpkeep)
#include "test_tile_upkeep.moc"
