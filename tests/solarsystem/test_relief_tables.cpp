// Relief tile helpers without OpenGL: the neighbour sides of ThrBordPlat in
// their order (column + 1, column - 1, row + 1, row - 1) with wrap-around and
// poles, the 16-bit relief scales, and the relief
// shadow box fit (cap on the lit relief, floor radius when nothing is lit,
// every corner across the light box) with its tessellation floors.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "engine3d/ReliefParameters.h"
#include "solarsystem/ReliefShadowFit.h"
#include "solarsystem/ReliefTileHelpers.h"
#include "solarsystem/ReliefTileRecords.h"

#include <QOpenGLTexture>
#include <QSet>
#include <QtTest>

#include <vector>

namespace
{

// Byte grids and texture slots of one level with chosen tiles ready.
struct LevelFixture {
    // The four grids below are row-major with rows x columns entries, so one index, row * columns
    // + column, addresses the same tile in all of them.
    int rows, columns;
    std::vector<quint8> needed, relief3D;
    std::vector<QOpenGLTexture *> colour, relief;
    LevelFixture(int r, int c)
        : rows(r), columns(c), needed(size_t(r * c), 0), relief3D(size_t(r * c), 0),
          colour(size_t(r * c), nullptr), relief(size_t(r * c), nullptr)
    {
    }
    // A stand-in texture address; the helpers only test it against null.
    static QOpenGLTexture *present()
    {
        // A single static serves every slot: its address stays valid and non-null for the whole
        // run without a texture object. It must not be dereferenced or deleted.
        static int token = 0;
        return reinterpret_cast<QOpenGLTexture *>(&token);
    }
    // Marks one tile as needed and sets its other three conditions separately, so a row can
    // withhold just one of them. There is no wrap or range check here: the caller must pass a row
    // and column inside the grid.
    void ready(int row, int column, bool withColour = true, bool withRelief = true, bool reliefFlag = true)
    {
        const size_t i = size_t(row * columns + column);
        needed[i] = 1;
        relief3D[i] = reliefFlag ? 1 : 0;
        colour[i] = withColour ? present() : nullptr;
        relief[i] = withRelief ? present() : nullptr;
    }
    // Longitude closes on itself, so columns wrap; rows end at the poles, so a neighbour beyond
    // the first or last row is left out.
    void readyAround(int row, int column)
    {
        ready(row, (column + 1) % columns);
        // Adding columns before the modulo keeps the operand from going negative: for column 0 of
        // 64 this gives 63, whereas -1 % 64 would be -1 in C++.
        ready(row, (column + columns - 1) % columns);
        if (row + 1 < rows)
            ready(row + 1, column);
        if (row > 0)
            ready(row - 1, column);
    }
};

// Turns the run-time level into the template argument; any level other than 4 uses the level 3
// version. The flat draw passes the needed grid in place of the relief flags, so the flags cannot
// affect its result.
QVector4D bordPlat(int level, const LevelFixture &f, int row, int column, bool flatDraw)
{
    const quint8 *second = flatDraw ? f.needed.data() : f.relief3D.data();
    return level == 4
               ? ThrBordPlat<4>(row, column, f.needed.data(), second, f.colour.data(), f.relief.data())
               : ThrBordPlat<3>(row, column, f.needed.data(), second, f.colour.data(), f.relief.data());
}

} // namespace

Q_DECLARE_METATYPE(QVector4D)

class ReliefTablesTest : public QObject
{
    Q_OBJECT

  private slots:
    void bordPlatSides_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("flatDraw");
        // Components x, y, z, w stand for column + 1, column - 1, row + 1 and row - 1; 0 means
        // that the neighbour is ready and 1 that it is not.
        QTest::addColumn<QVector4D>("expected");
        QTest::newRow("level 3, all four ready")
            << 3 << 5 << 10 << "around" << false << QVector4D(0, 0, 0, 0);
        QTest::newRow("level 3, none ready") << 3 << 5 << 10 << "none" << false << QVector4D(1, 1, 1, 1);
        QTest::newRow("level 3, first row: no row - 1")
            << 3 << 0 << 10 << "around" << false << QVector4D(0, 0, 0, 1);
        // Level 3 has 32 rows here, so row 31 is the last and only the z component becomes 1.
        QTest::newRow("level 3, last row: no row + 1")
            << 3 << 31 << 10 << "around" << false << QVector4D(0, 0, 1, 0);
        QTest::newRow("level 3, column 0 wraps to 63 on the column - 1 side")
            << 3 << 7 << 0 << "column 63 only" << false << QVector4D(1, 0, 1, 1);
        QTest::newRow("level 4, column 127 wraps to 0 on the column + 1 side")
            << 4 << 40 << 127 << "column 0 only" << false << QVector4D(0, 1, 1, 1);
        QTest::newRow("level 4, only the row + 1 neighbour")
            << 4 << 40 << 60 << "row + 1 only" << false << QVector4D(1, 1, 0, 1);
        QTest::newRow("level 3, neighbours without relief texture")
            << 3 << 5 << 10 << "no relief texture" << false << QVector4D(1, 1, 1, 1);
        QTest::newRow("level 3, relief flag off: the relief draw sees no neighbour")
            << 3 << 5 << 10 << "flag off" << false << QVector4D(1, 1, 1, 1);
        // Same tiles as in the row above, with needed set and both textures present: only the
        // choice of the second grid turns four ones into four zeros.
        QTest::newRow("level 3, relief flag off: the flat draw passes needed twice")
            << 3 << 5 << 10 << "flag off" << true << QVector4D(0, 0, 0, 0);
    }
    void bordPlatSides()
    {
        QFETCH(int, level);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, setup);
        QFETCH(bool, flatDraw);
        QFETCH(QVector4D, expected);
        // Level 4 doubles the level 3 grid in both directions, 64 x 128 against 32 x 64; the wrap
        // rows depend on these column counts.
        LevelFixture f(level == 4 ? 64 : 32, level == 4 ? 128 : 64);
        if (setup == "around")
            f.readyAround(row, column);
        else if (setup == "column 63 only")
            f.ready(row, 63);
        else if (setup == "column 0 only")
            f.ready(row, 0);
        else if (setup == "row + 1 only")
            f.ready(row + 1, column);
        else if (setup == "no relief texture" || setup == "flag off") {
            // Each setup removes one condition only: "flag off" keeps the textures, and "no relief
            // texture" keeps the flag. The neighbours are addressed without wrapping, which holds
            // because these rows use tile (5, 10), away from every edge.
            const bool flag = setup != "flag off";
            const bool tex = setup != "no relief texture";
            f.ready(row, column + 1, true, tex, flag);
            f.ready(row, column - 1, true, tex, flag);
            f.ready(row + 1, column, true, tex, flag);
            f.ready(row - 1, column, true, tex, flag);
        }
        QCOMPARE(bordPlat(level, f, row, column, flatDraw), expected);
    }

    // Why the shaders fade the u = 0 edge for the column - 1 neighbour: with longitude
    // theta = start + (1 - u) x span, the u = 0 edge of column c lies where the u = 1 edge of column c - 1
    // lies, and its u = 1 edge where the u = 0 edge of column c + 1 lies (up to the tile overlap).
    void columnNeighboursMeetAcrossTheUEdges_data()
    {
        // The steps shrink as the grid grows: 32 rows x 4 and 64 columns x 2 at level 3, 64 x 2
        // and 128 x 1 at level 4, each product being 128.
        QTest::addColumn<int>("rowStep");
        QTest::addColumn<int>("columnStep");
        QTest::addColumn<int>("column");
        QTest::newRow("level 3, column 10") << 4 << 2 << 10;
        QTest::newRow("level 4, column 100") << 2 << 1 << 100;
    }
    void columnNeighboursMeetAcrossTheUEdges()
    {
        QFETCH(int, rowStep);
        QFETCH(int, columnStep);
        QFETCH(int, column);
        float tile[4], previous[4], next[4];
        TileExtentWithOverlap(5, column, unsigned(rowStep), unsigned(columnStep), tile);
        TileExtentWithOverlap(5, column - 1, unsigned(rowStep), unsigned(columnStep), previous);
        TileExtentWithOverlap(5, column + 1, unsigned(rowStep), unsigned(columnStep), next);
        // g[0] is the starting longitude and g[2] the longitude span, so u = 0 gives the far end
        // of the span and u = 1 its start.
        auto theta = [](const float g[4], float u) { return g[0] + (1.0f - u) * g[2]; };
        // Neighbouring extents overlap slightly, so the edges need only agree within 2/512 of the
        // span plus a rounding margin: a span of 0.1 rad allows about 0.00039 rad.
        const double overlap = tile[2] * 2.0 / 512.0 + 1e-6;
        QCOMPARE_NEAR(theta(tile, 0.0f), theta(previous, 1.0f), overlap);
        QCOMPARE_NEAR(theta(tile, 1.0f), theta(next, 0.0f), overlap);
        // The opposite pairing must fail clearly. Starting longitudes decrease as the column
        // grows, so these two edges lie about two spans apart; half a span is enough to catch
        // swapped sides.
        QVERIFY(std::abs(theta(tile, 0.0f) - theta(next, 1.0f)) > tile[2] / 2);
    }

    void missingGridsCountAsNotReady()
    {
        // Null grids must be tested before they are indexed; every side then counts as missing.
        QCOMPARE(ThrBordPlat<3>(4, 4, nullptr, nullptr, nullptr, nullptr), QVector4D(1, 1, 1, 1));
    }

    void reliefScales_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<bool>("nullTexture");
        QTest::addColumn<int>("parallaxScale");
        QTest::addColumn<float>("reliefScale");
        // Both scales follow whether the asked texture itself is in the set: 1 and 65535 when it
        // is, 255 and 255 otherwise. The "others" row shows that a non-empty set is not enough.
        QTest::newRow("16-bit relief texture") << "contains" << false << 1 << 65535.0f;
        QTest::newRow("8-bit relief texture") << "others" << false << 255 << 255.0f;
        QTest::newRow("no 16-bit texture at all") << "empty" << false << 255 << 255.0f;
        QTest::newRow("no set lent") << "none" << false << 255 << 255.0f;
        QTest::newRow("null texture") << "contains" << true << 255 << 255.0f;
    }
    void reliefScales()
    {
        QFETCH(QString, set);
        QFETCH(bool, nullTexture);
        QFETCH(int, parallaxScale);
        QFETCH(float, reliefScale);
        testsupport::EngineUnderTest engine;
        // The textures are constructed but create() is not called on them; only their addresses
        // serve, as keys of the set.
        QOpenGLTexture texture(QOpenGLTexture::Target2D), other(QOpenGLTexture::Target2D);
        QSet<const QOpenGLTexture *> sixteenBit;
        if (set == "contains")
            sixteenBit.insert(&texture);
        if (set == "others")
            sixteenBit.insert(&other);
        // The engine receives a pointer to the set, not a copy, and a null pointer is the "none"
        // case, distinct from an empty set.
        engine.ReliefTiles().sixteenBit = set == "none" ? nullptr : &sixteenBit;
        const QOpenGLTexture *asked = nullTexture ? nullptr : &texture;
        QCOMPARE(engine.ReliefTextureScale(asked), parallaxScale);
        QCOMPARE(engine.ReliefEchelle(asked), reliefScale);
    }

    // The Sun behind every scanned corner: the cap sits over the bounding-box centre and takes the
    // floor radius (0.125 body radii by default).
    void unlitReliefTakesTheBoxCentreAndTheFloorRadius()
    {
        QMatrix4x4 model;
        model.translate(10, 0, 0);
        // The scale is the body radius in scene units, so lengths given in body radii are doubled
        // below.
        model.scale(2.0f);
        float g[4];
        TileExtentWithOverlap(16, 0, 4, 2, g);
        const QVector4D geo(g[0], g[1], g[2], g[3]);
        const QVector3D centre(10, 0, 0);
        // Direction from the body centre to the middle of the tile. The model has no rotation, so
        // it can serve as a scene direction unchanged; its negative as light leaves all corners of
        // this small tile unlit.
        const QVector3D towardsTile = ReliefSpherePoint(g[0] + g[2] / 2, g[1] + g[3] / 2);
        ReliefShadowFit fit;
        CollectLitTileCorners(fit, geo, model, centre, -towardsTile);
        AccumulateTileBounds(fit, geo, model);
        // Nothing lit was collected, yet the bounds are set: this is the combination that makes
        // the fit fall back on the box centre.
        QCOMPARE(fit.litCount, 0);
        QVERIFY(fit.boxSet);
        const ReliefShadowBox box = FitReliefShadowBox(fit, model, -towardsTile, 0.09f, 1.0f, 2048);
        QVERIFY(box.usable);
        QCOMPARE_NEAR(box.capRadius, 0.125 * 2.0, 1e-6);
        // The middle of the bounding box is generally not on the sphere, so only its direction
        // from the centre is kept and then stretched to the radius 2.
        const QVector3D expectedCentre =
            centre + ((fit.boxMin + fit.boxMax) * 0.5f - centre).normalized() * 2.0f;
        QCOMPARE_NEAR((box.capCentre - expectedCentre).length(), 0.0, 1e-5);
        // The expected value is about 0.000376, hence the much finer tolerance than for the
        // lengths above.
        QCOMPARE_NEAR(box.biasBase, 2.0 / (2.6 * 2048), 1e-9);
        QCOMPARE_NEAR(box.texelThreshold, 0.25, 1e-7);
    }

    // Sunlit relief of a block of tiles: the cap centre lies on the surface under the mean lit
    // direction and every corner, raised by the relief or not, falls across the light box (the
    // depth range is kept tight on purpose; points beyond it are left unshadowed).
    void litReliefFitsInsideTheLightBox()
    {
        QMatrix4x4 model;
        model.translate(-3, 1, 2);
        model.rotate(30, 1, 0.5f, 0);
        model.scale(0.5f);
        const QVector3D centre = model.map(QVector3D(0, 0, 0));
        float middle[4];
        TileExtentWithOverlap(12, 5, 4, 2, middle);
        // mapVector applies the rotation and scale but not the translation, as a direction
        // requires. The mapped vector has length 0.5 and the offset about 0.32, so the light leans
        // at most some 39 degrees from the tile corner, and the whole block stays lit.
        const QVector3D light =
            (model.mapVector(ReliefSpherePoint(middle[0], middle[1])) + QVector3D(0.3f, 0.1f, 0))
                .normalized();
        ReliefShadowFit fit;
        std::vector<QVector3D> corners;
        // Five rows by five columns around tile (12, 5), all gathered into the same fit: sums and
        // bounds accumulate over the calls, and the box is fitted once afterwards.
        for (int row = 10; row <= 14; ++row)
            for (int column = 3; column <= 7; ++column) {
                float g[4];
                TileExtentWithOverlap(row, column, 4, 2, g);
                const QVector4D geo(g[0], g[1], g[2], g[3]);
                CollectLitTileCorners(fit, geo, model, centre, light);
                AccumulateTileBounds(fit, geo, model);
                // The corners are kept on the unit sphere, before the model, so that they can
                // later be raised along their own radius.
                for (float lon : {g[0], g[0] + g[2]})
                    for (float colat : {g[1], g[1] + g[3]})
                        corners.push_back(ReliefSpherePoint(lon, colat));
            }
        // 25 tiles x 4 corners: every corner is lit, and one shared by adjoining tiles counts once
        // for each of them.
        QCOMPARE(fit.litCount, 100);
        const float relief = 0.0928f;
        const ReliefShadowBox box = FitReliefShadowBox(fit, model, light, relief, 1.0f, 2048);
        QVERIFY(box.usable);
        QCOMPARE_NEAR((box.capCentre - centre).length(), 0.5, 1e-5);
        // A dot product of 1 between unit vectors means the same direction; litSum is a sum, so it
        // is normalised first.
        QCOMPARE_NEAR(QVector3D::dotProduct((box.capCentre - centre).normalized(), fit.litSum.normalized()),
                      1.0, 1e-6);
        // The cap must exceed the floor radius, 0.125 x 0.5 = 0.0625; otherwise this would only
        // repeat the unlit case.
        QVERIFY(box.capRadius > 0.125f * 0.5f);
        for (const QVector3D &p : corners)
            for (float lift : {1.0f, 1.0f + relief}) {
                // The lift comes before the model matrix, so it scales about the body centre: the
                // raised corner stands at 1.0928 body radii. In light space the box spans -1 to 1
                // in x and y.
                const QVector3D c = box.lightMatrix.map(model.map(lift * p));
                QVERIFY2(std::abs(c.x()) <= 1.0f && std::abs(c.y()) <= 1.0f,
                         qPrintable(QStringLiteral("corner outside the box: %1 %2").arg(c.x()).arg(c.y())));
            }
    }

    void degenerateLightGivesNoBox()
    {
        // No tile has been collected and the light has zero length, so there is no direction to
        // look along; the caller learns this from usable.
        ReliefShadowFit fit;
        QVERIFY(!FitReliefShadowBox(fit, QMatrix4x4(), QVector3D(0, 0, 0), 0.1f, 1.0f, 2048).usable);
    }

    void shadowFloors_data()
    {
        QTest::addColumn<float>("floor3");
        QTest::addColumn<bool>("level4");
        QTest::addColumn<float>("metric4");
        QTest::addColumn<float>("expected3");
        QTest::addColumn<float>("expected4");
        QTest::newRow("low floors rise to the minimum 4") << 2.0f << false << 0.0f << 4.0f << 4.0f;
        QTest::newRow("level 3 above 8 is cut") << 11.0f << false << 0.0f << 8.0f << 4.0f;
        // 6.5 lies between the limits 4 and 8 and passes unchanged, while level 4 takes its floor
        // from metric4: -2 gives 5.6. In the rows without level 4 its floor is the minimum, 4.
        QTest::newRow("level 4 from its closest tile") << 6.5f << true << -2.0f << 6.5f << 5.6f;
    }
    void shadowFloors()
    {
        QFETCH(float, floor3);
        QFETCH(bool, level4);
        QFETCH(float, metric4);
        QFETCH(float, expected3);
        QFETCH(float, expected4);
        const ReliefShadowFloors floors = ShadowTessellationFloors(floor3, level4, metric4);
        QCOMPARE_NEAR(floors.level3, expected3, 1e-6);
        QCOMPARE_NEAR(floors.level4, expected4, 1e-6);
    }

    void lightDirectionFromTheSun()
    {
        // The vector has length 5, giving 3/5 and 4/5, and the first axis changes sign, as it does
        // for scene positions in the eclipse tests.
        QCOMPARE(ReliefLightDirection(3, 4, 0), QVector3D(-0.6f, 0.8f, 0));
        // A zero vector cannot be normalised, so a fixed unit direction is returned.
        QCOMPARE(ReliefLightDirection(0, 0, 0), QVector3D(0, 0, 1));
    }
};

// QTEST_MAIN provides an application object with GUI support, suited to the QOpenGLTexture objects
// built above; the guiless variant would give only a QCoreApplication.
QTEST_MAIN(ReliefTablesTest)
#include "test_relief_tables.moc"
