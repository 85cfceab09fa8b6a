// Surface tile parameters against values worked by hand from their formulas:
// light matrix, tile boxes at the poles, relief ramps with wrap-around, child
// coverage, vertical scale and its cap (lengths in one unit), slope scale,
// bump strength, level tints, relief hysteresis and tile request turns.
#include "app/Units.h"
#include "engine3d/ReliefParameters.h"
#include "engine3d/render3D.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <vector>

namespace
{

bool closeTo(double value, double expected, double relative = 1e-6)
{
    return std::abs(value - expected) <= relative * std::max(1.0, std::abs(expected));
}

// Flag and pointer tables of a rows x columns grid with relief on the listed tiles.
struct ReliefGrid {
    int columns;
    std::vector<quint8> flags;
    std::vector<const void *> pointers;
    ReliefGrid(int rows, int cols)
        : columns(cols), flags(size_t(rows * cols), 0), pointers(size_t(rows * cols), nullptr)
    {
    }
    void set(int row, int column)
    {
        flags[size_t(row * columns + column)] = 1;
        pointers[size_t(row * columns + column)] = this;
    }
    TileReliefTables tables() const { return {flags.data(), flags.data(), pointers.data(), pointers.data()}; }
};

} // namespace

class ReliefParametersTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase()
    {
        for (const char *name :
             {"OVDBG_THR_DEPASSE", "OVDBG_THR_RELIEFCAP", "OVDBG_THR_RELIEFAMP", "OVDBG_THR_TEINTE_NIVEAU",
              "OVDBG_THR_ACTIVERANDOM", "OVDBG_THR_DIAMMIN", "OVDBG_THR_HYSTERESE"})
            qunsetenv(name);
    }

    void lightMatrix()
    {
        // Zero direction: light from +y, so the up vector is +z; e <= 0: depth range [1.2 r, 3.8 r].
        const QVector3D target(1, 2, 3);
        QMatrix4x4 view;
        view.lookAt(target + QVector3D(0, 5, 0), target, QVector3D(0, 0, 1));
        QMatrix4x4 projection;
        projection.ortho(-2, 2, -2, 2, 2.4f, 7.6f);
        QCOMPARE(render3D::LightMatrix(QVector3D(0, 0, 0), target, 2.0f, 0.0f), projection * view);
        // Slanted light with a depth extent: x = max(1.15 e, 0.12 r) = 1.15, near 5 - 1.15, far 5 + 1.15.
        const QVector3D direction = QVector3D(1, 1, 0).normalized();
        QMatrix4x4 view2;
        view2.lookAt(5.0f * direction, QVector3D(0, 0, 0), QVector3D(0, 1, 0));
        QMatrix4x4 projection2;
        projection2.ortho(-2, 2, -2, 2, 3.85f, 6.15f);
        const QMatrix4x4 light = render3D::LightMatrix(QVector3D(3, 3, 0), QVector3D(0, 0, 0), 2.0f, 1.0f);
        const QMatrix4x4 expected = projection2 * view2;
        for (int i = 0; i < 16; ++i)
            QCOMPARE_NEAR2(light.constData()[i], expected.constData()[i], 1e-6f,
                           qPrintable(QString::number(i)));
    }

    void tileBoxesAtThePoles()
    {
        // Level 3 (row step 4, column step 2): row height f = pi/32, overlap g = 1 + 1/256.
        const double f = units::Pi / 32.0, m = units::Pi / 32.0, g = 1.0 + 1.0 / 256.0;
        float box[4];
        TileExtentWithOverlap(0, 5, 4, 2, box);
        QCOMPARE(box[1], 0.0f);                            // clipped at the pole
        QVERIFY(closeTo(box[3], f * (1.0 + 1.0 / 512.0))); // span less the overlap beyond the pole
        QVERIFY(closeTo(box[0], -5.0 * m + m / 2.0 - g * m / 2.0));
        QVERIFY(closeTo(box[2], g * m));
        TileExtentWithOverlap(31, 0, 4, 2, box);
        QVERIFY(closeTo(box[1], 31.0 * f - f / 512.0));
        QVERIFY(closeTo(double(box[1]) + double(box[3]), units::Pi)); // stops at the south pole
    }

    void reliefRamp()
    {
        ReliefGrid grid(32, 64);
        for (int c : {1, 2, 3, 4, 62, 63})
            grid.set(5, c);
        grid.set(0, 1);
        grid.set(1, 0);
        grid.set(2, 0);
        // Tile (5, 0): three tiles towards the next columns (the fourth is beyond the ramp width),
        // two towards the previous columns through the wrap, none along the rows.
        std::array<float, 4> ramp = ReliefRampLevel3(5, 0, grid.tables());
        QCOMPARE(ramp, (std::array<float, 4>{3, 2, 0, 0}));
        // Tile (0, 0): nothing before row 0; two rows below; column 1 next, column 63 empty.
        ramp = ReliefRampLevel3(0, 0, grid.tables());
        QCOMPARE(ramp, (std::array<float, 4>{1, 0, 2, 0}));
        // A zero ramp width gives zeros.
        QCOMPARE(ReliefRampCounts(5, 0, 32, 64, 0, grid.tables()), (std::array<float, 4>{0, 0, 0, 0}));
        // A flag without its pointer does not carry relief.
        grid.pointers[size_t(5 * 64 + 1)] = nullptr;
        QCOMPARE(ReliefRampLevel3(5, 0, grid.tables())[0], 0.0f);
    }

    void childTiles()
    {
        std::vector<std::array<int, 3>> asked;
        auto allReady = [&](int level, int row, int column) {
            asked.push_back({level, row, column});
            return true;
        };
        QVERIFY(ChildTilesReady(2, 3, 7, allReady));
        QCOMPARE(asked, (std::vector<std::array<int, 3>>{{3, 6, 14}, {3, 6, 15}, {3, 7, 14}, {3, 7, 15}}));
        QVERIFY(!ChildTilesReady(4, 0, 0, allReady));
        QVERIFY(
            !ChildTilesReady(1, 0, 0, [](int, int row, int column) { return !(row == 1 && column == 0); }));
    }

    void verticalScaleAndCap()
    {
        // No level-3 tessellation: 0.93 x the caller's scale, Mars with its extra factor 1.
        QVERIFY(closeTo(ReliefVerticalScale(3, 0.099739f), 0.93 * 0.099739));
        QVERIFY(closeTo(ReliefVerticalScale(4, 0.04956527f), 0.93 * 0.04956527));
        // Cap: c (distance - half) / half; Mars takes the smaller cap 0.08.
        QVERIFY(closeTo(ReliefCapFactor(3, 0.5, 1.0), 0.4));
        QVERIFY(closeTo(ReliefCapFactor(4, 1.0, 3.0), 0.16));
        QCOMPARE(ReliefCapFactor(3, 1.0, 1.0), 1e30f);
        QCOMPARE(ReliefCapFactor(3, 0.0, 1.0), 1e30f);
    }

    // The body table gives the diameter in km and the camera distance in million km; the cap must
    // compare the camera's height with the radius in one unit. Earth, camera 1022 km above the surface.
    void tessellationScaleIsCappedNearTheSurface()
    {
        const double radius = 6378.0 / 1e6, distance = 7400.0 / 1e6;
        const double cap = 0.4 * (distance - radius) / radius; // 0.0641...
        const float scale = TessellationVerticalScale(3, 1.0f, 1.0f, 0.099739f, 2.0 * 6378.0, distance);
        QVERIFY2(closeTo(scale, cap, 1e-5), qPrintable(QString::number(scale)));
        // Far away the relief keeps its own scale.
        QVERIFY(closeTo(TessellationVerticalScale(3, 1.0f, 0.5f, 0.099739f, 2.0 * 6378.0, 1.0),
                        0.5 * 0.93 * 0.099739));
    }

    void slopeScaleAndBump()
    {
        // Earth at level 4 with a 16-bit texture: 0.93 x 0.04956527 x 0.108 / (pi / 64).
        QVERIFY(closeTo(ReliefSlopeScale(3, 4, 1), 0.93 * 0.04956527 * 0.108 / (units::Pi / 64.0), 1e-5));
        // The Moon at level 1: divided by pi/8.
        QVERIFY(closeTo(ReliefSlopeScale(10, 1, 1), 0.93 * 0.04956527 * 0.343 / (units::Pi / 8.0), 1e-5));
        QCOMPARE(ReliefSlopeScale(3, 4, 255), 0.0f);
        QCOMPARE(BumpStrength(50.0f), 1.0f);
        QCOMPARE(BumpStrength(25.0f), 0.5f);
        QCOMPARE(BumpStrength(0.0f), -1.0f);
    }

    void levelTintReadOnEachCall()
    {
        const float colour[4] = {0.5f, 0.5f, 0.5f, 0.8f};
        QCOMPARE(LevelTintColour(colour, 3), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.8f}));
        qputenv("OVDBG_THR_TEINTE_NIVEAU", "on");
        QCOMPARE(LevelTintColour(colour, 3),
                 (std::array<float, 4>{0.5f * 0.35f, 0.5f * 0.55f, 0.5f * 1.6f, 0.8f}));
        QCOMPARE(LevelTintColour(colour, 1),
                 (std::array<float, 4>{0.5f * 1.5f, 0.5f * 0.35f, 0.5f * 0.35f, 0.8f}));
        qunsetenv("OVDBG_THR_TEINTE_NIVEAU");
        QCOMPARE(LevelTintColour(colour, 1)[0], 0.5f);
    }

    void reliefHysteresis()
    {
        const quint32 changes = ReliefStateChangeCount();
        const float off = 0.9f / 1.142857f;         // about 0.7875 rad
        QVERIFY(!ReliefActiveByDiameter(20, 0.9f)); // equal to the threshold: stays off
        QVERIFY(ReliefActiveByDiameter(20, 0.91f));
        QVERIFY(ReliefActiveByDiameter(20, off)); // equal to the off threshold: stays on
        QVERIFY(!ReliefActiveByDiameter(20, std::nextafter(off, 0.0f)));
        QCOMPARE(ReliefStateChangeCount(), changes + 2);
        QVERIFY(!ReliefActiveByDiameter(41, 2.0f)); // no such body slot
    }

    void tileRequestTurns_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("expected");
        QTest::newRow("wanted twice") << 3 << 2 << 0 << 0 << false;
        QTest::newRow("level 3 count 3") << 3 << 3 << 0 << 0 << false;
        QTest::newRow("level 3 count 6") << 3 << 6 << 0 << 0 << true;
        QTest::newRow("phase 1, count 4") << 4 << 4 << 1 << 0 << true;
        QTest::newRow("phase 1, count 9") << 4 << 9 << 1 << 0 << true;
        QTest::newRow("phase 1, count 5") << 4 << 5 << 1 << 0 << false;
    }
    void tileRequestTurns()
    {
        QFETCH(int, level);
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, expected);
        QCOMPARE(TileRequestTurn(level, count, row, column), expected);
    }
};

QTEST_GUILESS_MAIN(ReliefParametersTest)
#include "test_relief_parameters.moc"
