// Vertex and index arrays of the built-in meshes: counts, layouts, strip
// index ranges, band overlap and mirroring, patch grid and quad pattern; the
// landscape sphere's bands drawn for a panorama with transparent rows.
#include "engine3d/MeshGeometry.h"
#include "engine3d/ShaderSelection.h"
#include "engine3d/Utils3D.h"

#include "TestSupport.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace
{

template <class Vertex> quint16 largestIndex(const MeshArrays<Vertex> &mesh)
{
    return *std::max_element(mesh.indices.begin(), mesh.indices.end());
}

float length3(const float *p)
{
    return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
}

} // namespace

class MeshGeometryTest : public QObject
{
    Q_OBJECT
  private slots:
    void vertexLayouts()
    {
        QCOMPARE(sizeof(SurfaceVertex), size_t(72));
        QCOMPARE(offsetof(SurfaceVertex, colour), size_t(12));
        QCOMPARE(offsetof(SurfaceVertex, uv), size_t(28));
        QCOMPARE(offsetof(SurfaceVertex, uv2), size_t(36));
        QCOMPARE(offsetof(SurfaceVertex, normal), size_t(44));
        // Four tangent floats fit a 72-byte vertex only from byte 56.
        QCOMPARE(offsetof(SurfaceVertex, tangent), size_t(56));
        QCOMPARE(sizeof(SimpleVertex), size_t(36));
        QCOMPARE(offsetof(SimpleVertex, colour), size_t(12));
        QCOMPARE(offsetof(SimpleVertex, uv), size_t(28));
    }

    void sphereCounts_data()
    {
        QTest::addColumn<unsigned>("rings");
        QTest::addColumn<unsigned>("segments");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<int>("indices");
        QTest::newRow("64x128") << 64u << 128u << 8385 << 16512;
        QTest::newRow("30x60") << 30u << 60u << 1891 << 3660;
        QTest::newRow("20x40") << 20u << 40u << 861 << 1640;
        QTest::newRow("10x20") << 10u << 20u << 231 << 420;
        QTest::newRow("5x10") << 5u << 10u << 66 << 110;
    }
    void sphereCounts()
    {
        QFETCH(unsigned, rings);
        QFETCH(unsigned, segments);
        QFETCH(int, vertices);
        QFETCH(int, indices);
        const auto mesh = SphereSimpleArrays(1.0001f, rings, segments);
        QCOMPARE(int(mesh.vertices.size()), vertices);
        QCOMPARE(int(mesh.indices.size()), indices);
        QCOMPARE(int(largestIndex(mesh)), vertices - 1);
        // Every vertex lies on the sphere, the poles stay 0.00005 pi short.
        for (const SurfaceVertex &v : mesh.vertices)
            QCOMPARE_NEAR(length3(v.position), 1.0001f, 1e-5f);
        // The seam: segment 0 and segment q share a position with u = 1 and u = 0.
        QCOMPARE(mesh.vertices[0].uv[0], 1.0f);
        QCOMPARE(mesh.vertices[segments].uv[0], 0.0f);
        QCOMPARE_NEAR(mesh.vertices[0].position[0], mesh.vertices[segments].position[0], 1e-5f);
    }

    void bandCounts_data()
    {
        QTest::addColumn<unsigned>("level");
        QTest::addColumn<int>("bands");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<int>("indices");
        QTest::addColumn<int>("perColumn");
        QTest::newRow("level 1") << 1u << 8 << 16 << 2448 << 4608 << 288;
        QTest::newRow("level 2") << 2u << 16 << 32 << 1440 << 2560 << 80;
        QTest::newRow("level 3") << 3u << 32 << 64 << 960 << 1536 << 24;
        QTest::newRow("level 4") << 4u << 64 << 128 << 768 << 1024 << 8;
        QTest::newRow("level 7 builds level 1") << 7u << 8 << 16 << 2448 << 4608 << 288;
    }
    void bandCounts()
    {
        QFETCH(unsigned, level);
        QFETCH(int, bands);
        QFETCH(int, columns);
        QFETCH(int, vertices);
        QFETCH(int, indices);
        QFETCH(int, perColumn);
        for (unsigned band : {0u, unsigned(bands - 1)}) {
            const auto mesh = SpherePortionArrays(band, level, 0, 1.0001f, 1);
            QCOMPARE(int(mesh.vertices.size()), vertices);
            QCOMPARE(int(mesh.indices.size()), indices);
            QCOMPARE(columns * perColumn, indices);
            // Each tile column's strip uses only that column's own vertices.
            const int b = 128 / columns;
            const int perRow = columns * (b + 1);
            for (int k = 0; k < columns; ++k) {
                for (int i = k * perColumn; i < (k + 1) * perColumn; ++i) {
                    const int column = (mesh.indices[size_t(i)] % perRow) / (b + 1);
                    QCOMPARE(column, k);
                }
            }
        }
    }

    void bandPolesAndOverlap()
    {
        // First band starts at the north pole, the last band of a level ends at the south pole.
        const auto north = SpherePortionArrays(0, 3, 0, 1.0f, 1);
        QCOMPARE(north.vertices.front().position[2], 1.0f);
        const auto south = SpherePortionArrays(31, 3, 0, 1.0f, 1);
        QCOMPARE(south.vertices.back().position[2], -1.0f);
        // Default overlap: texture coordinates reach 1/512 beyond each edge; none with the switch at 0.
        const auto widened = SpherePortionArrays(5, 2, 0, 1.0f, 1);
        const auto exact = SpherePortionArrays(5, 2, 0, 1.0f, 0);
        auto range = [](const MeshArrays<SurfaceVertex> &m, int axis) {
            float lo = 10, hi = -10;
            for (const SurfaceVertex &v : m.vertices) {
                lo = std::min(lo, v.uv[axis]);
                hi = std::max(hi, v.uv[axis]);
            }
            return std::make_pair(lo, hi);
        };
        QCOMPARE_NEAR(range(widened, 0).first, -(1.0f / 512), 1e-6f);
        QCOMPARE_NEAR(range(widened, 1).second, (1.0f + 1.0f / 512), 1e-6f);
        QCOMPARE(range(exact, 0).first, 0.0f);
        QCOMPARE(range(exact, 1).second, 1.0f);
        // Mirroring: u runs from 1 down to 0 across each tile column.
        const auto mirrored = SpherePortionArrays(5, 2, 1, 1.0f, 0);
        QCOMPARE(mirrored.vertices[0].uv[0], 1.0f);
        QCOMPARE(mirrored.vertices[4].uv[0], 0.0f);
    }

    void smallMeshes()
    {
        const auto hemi = HemisphereArrays(-1.0f, 10, 20);
        QCOMPARE(int(hemi.vertices.size()), 231);
        QCOMPARE(int(hemi.indices.size()), 420);
        QCOMPARE_NEAR(length3(hemi.vertices[0].position), 1.0f, 1e-5f);
        QCOMPARE(int(HemisphereArrays(-1.0f, 5, 10).indices.size()), 110);
        const auto tube1 = TubeArrays(-0.3f, 0.6f, 10, 0xFFFFFFFFu, 0xFFFFFFFFu, false);
        QCOMPARE(int(tube1.vertices.size()), 22);
        QCOMPARE(tube1.vertices[0].uv[0], 0.5f);
        QCOMPARE(tube1.vertices[0].colour[3], 1.0f);
        QCOMPARE(int(TubeArrays(-0.3f, 0.3f, 30, 0xFFFFFFFFu, 0xFFFFFFFFu, true).indices.size()), 62);
        const auto halo = HaloArrays(10, 0xFFFFFFFFu, 0xFFFFFFFFu);
        QCOMPARE(int(halo.vertices.size()), 22);
        // The halo band spans 3 radians, not the full circle.
        QCOMPARE_NEAR(std::atan2(halo.vertices[20].position[1], halo.vertices[20].position[0]), 3.0f, 1e-5f);
        const auto landscape = LandscapeArrays(20, 40);
        QCOMPARE(int(landscape.vertices.size()), 861);
        QCOMPARE(int(landscape.indices.size()), 1640);
        QCOMPARE(landscape.vertices[0].uv[1], 1.0f);
        const auto rings = RingsArrays(0.548f, 140);
        QCOMPARE(int(rings.vertices.size()), 280);
        QCOMPARE(int(rings.indices.size()), 280);
        QCOMPARE(rings.vertices[1].uv[0], 1.0f); // inner edge
        QCOMPARE(rings.vertices[0].uv[0], 0.0f); // outer edge
        QCOMPARE_NEAR(rings.vertices[278].position[0], rings.vertices[0].position[0], 1e-5f);
        QCOMPARE_NEAR(rings.vertices[278].position[1], 0, 1e-5f);
    }

    // The horizon glow's tube coloured by a column of its picture (levels of 255, grey texels whose
    // alpha is their level, row 0 at t = 0): at every height of the tube the colour the rasteriser
    // interpolates between its rings is the linear filter's reading of the column there, from the
    // middle row at z0 to the ring of the first texel of at most one level (after which the column
    // stays at most one level), or to z1 when the first row is brighter; its triangles face as the
    // textured tube's strip does.
    void horizonGlow_data()
    {
        QTest::addColumn<QVector<int>>("levels");
        QTest::addColumn<float>("topRow"); // texel coordinate of the last ring (-0.5: t = 0)
        // The middle column of textures/Stars/etoile.tga, as the linear filter reads it at u = 1/2.
        const QVector<int> star{0,   0,   0,   0,   1,  1,  1,  2,  2,  3,  4,  5,  5,   7,   8,   9,
                                11,  12,  14,  16,  18, 20, 23, 26, 31, 41, 58, 88, 130, 180, 227, 255,
                                255, 227, 180, 130, 88, 58, 41, 31, 26, 23, 20, 18, 16,  14,  12,  11,
                                9,   8,   7,   5,   5,  4,  3,  2,  2,  1,  1,  1,  0,   0,   0,   0};
        QTest::newRow("star picture") << star << 6.0f;
        QTest::newRow("bright to its first row") << QVector<int>{10, 40, 90, 200, 200, 90, 40, 10} << -0.5f;
        QTest::newRow("odd rows") << QVector<int>{0, 1, 128, 1, 0} << 1.0f;
        QTest::newRow("dim rows within the bright ones")
            << QVector<int>{0, 1, 6, 1, 0, 90, 255, 255, 90, 0, 1, 6, 1, 0} << 1.0f;
    }

    void horizonGlow()
    {
        QFETCH(QVector<int>, levels);
        QFETCH(float, topRow);
        const int rows = int(levels.size());
        std::vector<std::array<float, 4>> column;
        for (const int level : levels)
            column.push_back({level / 255.0f, level / 255.0f, level / 255.0f, level / 255.0f});
        const float z0 = HorizonGlowBottom, z1 = HorizonGlowTop;
        const unsigned segments = HorizonGlowSegments;
        const auto mesh = HorizonGlowArrays(z0, z1, segments, column);
        const unsigned across = segments + 1;
        QVERIFY(!mesh.vertices.empty() && mesh.vertices.size() % across == 0);
        const int rings = int(mesh.vertices.size() / across);
        QCOMPARE(int(mesh.indices.size()), (rings - 1) * int(segments) * 6);
        QVERIFY(largestIndex(mesh) < mesh.vertices.size());
        // The linear filter's reading of the column at t (clamped to its edges).
        const auto filtered = [&](float t) {
            const float y = std::clamp(t * float(rows) - 0.5f, 0.0f, float(rows - 1));
            const int below = int(std::floor(y)), above = std::min(int(std::floor(y)) + 1, rows - 1);
            return (levels[below] + (levels[above] - levels[below]) * (y - float(below))) / 255.0f;
        };
        const auto heightOf = [&](float t) { return z1 + (z0 - z1) * 2.0f * t; };
        QCOMPARE_NEAR(mesh.vertices[0].position[2], z0, 1e-6f);
        QCOMPARE_NEAR(mesh.vertices[size_t(rings - 1) * across].position[2], heightOf((topRow + 0.5f) / rows),
                      1e-6f);
        for (int row = 0; row <= int(std::floor(topRow)); ++row)
            QVERIFY2(levels[row] <= 1, qPrintable(QString::number(row)));
        // Up one vertical edge of the tube, 400 heights between its ends.
        for (unsigned j : {0u, 3u}) {
            for (int k = 0; k <= 400; ++k) {
                const float z =
                    z0 + (mesh.vertices[size_t(rings - 1) * across].position[2] - z0) * float(k) / 400.0f;
                int r = 0;
                while (r + 2 < rings && mesh.vertices[size_t(r + 1) * across + j].position[2] < z)
                    ++r;
                const SimpleVertex &a = mesh.vertices[size_t(r) * across + j];
                const SimpleVertex &b = mesh.vertices[size_t(r + 1) * across + j];
                const float f = (z - a.position[2]) / (b.position[2] - a.position[2]);
                const float t = 0.5f * (z1 - z) / (z1 - z0);
                for (int c = 0; c < 4; ++c)
                    QCOMPARE_NEAR2(a.colour[c] + (b.colour[c] - a.colour[c]) * f, filtered(t), 2e-5f,
                                   qPrintable(QStringLiteral("edge %1, height %2").arg(j).arg(z)));
            }
        }
        // Each triangle faces as the first of the textured tube's strip (the normal's side of the axis).
        const auto tube = TubeArrays(z0, z1, segments, 0xFFFFFFFFu, 0xFFFFFFFFu, false);
        const auto facing = [](const SimpleVertex &p, const SimpleVertex &q, const SimpleVertex &r) {
            const float u[3] = {q.position[0] - p.position[0], q.position[1] - p.position[1],
                                q.position[2] - p.position[2]};
            const float v[3] = {r.position[0] - p.position[0], r.position[1] - p.position[1],
                                r.position[2] - p.position[2]};
            const float n[2] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2]};
            const float centre[2] = {(p.position[0] + q.position[0] + r.position[0]) / 3.0f,
                                     (p.position[1] + q.position[1] + r.position[1]) / 3.0f};
            return n[0] * centre[0] + n[1] * centre[1] > 0.0f;
        };
        const bool tubeFacing = facing(tube.vertices[tube.indices[0]], tube.vertices[tube.indices[1]],
                                       tube.vertices[tube.indices[2]]);
        for (size_t i = 0; i < mesh.indices.size(); i += 3)
            QVERIFY2(facing(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                            mesh.vertices[mesh.indices[i + 2]]) == tubeFacing,
                     qPrintable(QString::number(i / 3)));
    }

    // The column a picture's texture gives at u = 1/2 with the linear filter: the two middle columns
    // mixed half and half in an even width, the middle column alone in an odd one.
    void middleColumn()
    {
        QImage even(4, 2, QImage::Format_ARGB32);
        even.fill(0);
        even.setPixel(1, 0, qRgba(100, 0, 20, 255));
        even.setPixel(2, 0, qRgba(0, 50, 40, 0));
        even.setPixel(0, 1, qRgba(255, 255, 255, 255));
        const auto column = Utils3D::MiddleColumn(even);
        QCOMPARE(int(column.size()), 2);
        const std::array<float, 4> first{50 / 255.0f, 25 / 255.0f, 30 / 255.0f, 127.5f / 255.0f};
        for (size_t c = 0; c < 4; ++c) {
            QCOMPARE_NEAR(column[0][c], first[c], 1e-6f);
            QCOMPARE_NEAR(column[1][c], 0.0f, 1e-6f);
        }
        QImage odd(3, 1, QImage::Format_ARGB32);
        odd.fill(qRgba(255, 255, 255, 255));
        odd.setPixel(1, 0, qRgba(10, 20, 30, 40));
        const auto middle = Utils3D::MiddleColumn(odd);
        QCOMPARE(int(middle.size()), 1);
        QCOMPARE_NEAR(middle[0][3], 40 / 255.0f, 1e-6f);
        QCOMPARE_NEAR(middle[0][0], 10 / 255.0f, 1e-6f);
        // A picture in another format gives no column (the glow then draws its textured tube).
        QVERIFY(Utils3D::MiddleColumn(QImage(4, 4, QImage::Format_RGB888)).empty());
    }

    // A picture of 200 rows in the order it is uploaded (row 0 at t = 0) whose rows [opaqueFrom,
    // opaqueTo) hold one opaque texel each (the rest fully transparent), and the bands of the 20-ring
    // landscape sphere drawn with it: band i spans v from 1 - (i + 1) / 20 to 1 - i / 20, and is left
    // out only when every linear sample in it reads transparent rows alone; the texture holds the
    // opaque rows and the transparent row on either side of them.
    void landscapeBands_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("opaqueFrom");
        QTest::addColumn<int>("opaqueTo");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("heldFrom"); // rows [heldFrom, heldTo) the texture holds
        QTest::addColumn<int>("heldTo");
        const int argb = int(QImage::Format_ARGB32), rgba = int(QImage::Format_RGBA8888);
        // A picture without alpha is opaque whatever its bytes: every band.
        QTest::newRow("opaque format") << int(QImage::Format_RGB32) << 0 << 0 << 0 << 20 << 0 << 200;
        QTest::newRow("opaque everywhere") << argb << 0 << 200 << 0 << 20 << 0 << 200;
        QTest::newRow("transparent everywhere") << argb << 0 << 0 << 0 << 0 << 0 << 200;
        // Ground up to t = 0.5: the band [0.5, 0.55] is kept, [0.55, 0.6] and the sky above are not.
        QTest::newRow("ground in the first rows") << argb << 0 << 100 << 9 << 11 << 0 << 101;
        QTest::newRow("ground in the last rows") << rgba << 100 << 200 << 0 << 11 << 99 << 200;
        // Ground up to t = 0.55 exactly, a band edge: a sample just above it still reads the last
        // opaque row, so the band above is kept.
        QTest::newRow("ground to a band edge") << argb << 0 << 110 << 8 << 12 << 0 << 111;
        QTest::newRow("one opaque row") << argb << 100 << 101 << 9 << 2 << 99 << 102;
    }
    void landscapeBands()
    {
        QFETCH(int, format);
        QFETCH(int, opaqueFrom);
        QFETCH(int, opaqueTo);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, heldFrom);
        QFETCH(int, heldTo);
        QImage picture(16, 200, QImage::Format(format));
        picture.fill(Qt::transparent);
        for (int y = opaqueFrom; y < opaqueTo; ++y)
            picture.setPixelColor(7, y, QColor(10, 200, 10, 255));
        const TransparentEnds ends = Utils3D::FindTransparentEnds(picture);
        QCOMPARE(qRound(ends.textureFrom * 200.0f), heldFrom);
        QCOMPARE(qRound(ends.textureTo * 200.0f), heldTo);
        const BandRange bands = LandscapeBandsToDraw(ends, LandscapeRings);
        QCOMPARE(bands.first, first);
        QCOMPARE(bands.count, count);
        QCOMPARE(LandscapeBandIndices * int(LandscapeRings),
                 int(LandscapeArrays(LandscapeRings, LandscapeSegments).indices.size()));
    }

    // A picture of 200 rows as uploaded (row 0, t = 0, its bottom: the nadir's side) whose first
    // `ground` rows are opaque in every texel, a row above them opaque in one texel only, the rest
    // transparent: the bands of the 20-ring landscape sphere from the nadir up whose every linear
    // sample reads the opaque rows alone (band k from the last spans v from k / 20 to (k + 1) / 20,
    // with a texel and a half of margin under the first row not wholly opaque).
    void landscapeOpaqueBands_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("ground");
        QTest::addColumn<int>("bands");
        const int argb = int(QImage::Format_ARGB32), rgba = int(QImage::Format_RGBA8888);
        QTest::newRow("no alpha: opaque everywhere") << int(QImage::Format_RGB32) << 0 << 20;
        QTest::newRow("no opaque row") << argb << 0 << 0;
        QTest::newRow("every row opaque") << argb << 200 << 20;
        // Ground to t = 0.5: (100 - 1.5) / 200 = 0.4925, nine bands (to v = 0.45).
        QTest::newRow("ground to the middle") << argb << 100 << 9;
        // Ground to t = 0.505: (101 - 1.5) / 200 = 0.4975, short of the tenth band's top (0.5).
        QTest::newRow("ground half a texel beyond a band's top") << rgba << 101 << 9;
        QTest::newRow("ground a texel beyond it") << rgba << 102 << 10;
        QTest::newRow("ground below the first band's top") << argb << 11 << 0;
        QTest::newRow("ground just over the first band") << argb << 12 << 1;
    }
    void landscapeOpaqueBands()
    {
        QFETCH(int, format);
        QFETCH(int, ground);
        QFETCH(int, bands);
        QImage picture(16, 200, QImage::Format(format));
        picture.fill(Qt::transparent);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 16; ++x)
                if (y < ground || (y == ground && x == 7))
                    picture.setPixelColor(x, y, QColor(10, 200, 10, 255));
        const TransparentEnds ends = Utils3D::FindTransparentEnds(picture);
        QCOMPARE(LandscapeOpaqueBands(ends, LandscapeRings), bands);
    }

    // What each cell of the landscape sphere shows of a picture of 400 x 200 texels as uploaded (a
    // segment 10 columns wide, a band 10 rows high; band i over the rows from 200 - 10 (i + 1) to
    // 200 - 10 i): ground in every texel of the rows below 60 (bands 14 and beyond), one opaque
    // texel at (x, y), transparent elsewhere. A cell is clear only when every linear sample in it
    // reads transparent texels alone, opaque when they read opaque ones alone: a sample at its edge
    // reads the texels either side of it.
    void landscapeCells_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QList<int>>("mixed"); // band x 40 + segment of the cells the texel shows in
        // In the middle of cell (9, 20).
        QTest::newRow("texel inside a cell") << 205 << 105 << QList<int>{9 * 40 + 20};
        // In the first column of segment 20: a sample at the edge of segment 19 reads it too.
        QTest::newRow("texel at a segment's edge") << 200 << 105 << QList<int>{9 * 40 + 19, 9 * 40 + 20};
        // In the first row of band 9 (row 100): a sample at the edge of band 10 reads it too.
        QTest::newRow("texel at a band's edge") << 205 << 100 << QList<int>{9 * 40 + 20, 10 * 40 + 20};
        // In the last column: the sample at u = 1, clamped to the edge, reads it.
        QTest::newRow("texel in the last column") << 399 << 105 << QList<int>{9 * 40 + 39};
    }
    void landscapeCells()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QList<int>, mixed);
        QImage picture(400, 200, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (int row = 0; row < 60; ++row)
            for (int column = 0; column < 400; ++column)
                picture.setPixelColor(column, row, QColor(10, 200, 10, 255));
        picture.setPixelColor(x, y, QColor(10, 200, 10, 255));
        const TransparentEnds ends = Utils3D::FindTransparentEnds(picture);
        QCOMPARE(int(ends.cells.size()), int(LandscapeRings * LandscapeSegments));
        for (int band = 0; band < int(LandscapeRings); ++band)
            for (int segment = 0; segment < int(LandscapeSegments); ++segment) {
                const int cell = band * int(LandscapeSegments) + segment;
                // Bands 14 (rows 50 to 60) and 13 (60 to 70) read the ground's top rows and the
                // transparent ones above them.
                const LandscapeCell expected = band > 14                            ? LandscapeCell::Opaque
                                               : band >= 13 || mixed.contains(cell) ? LandscapeCell::Mixed
                                                                                    : LandscapeCell::Clear;
                QVERIFY2(ends.cells[size_t(cell)] == expected,
                         qPrintable(QStringLiteral("band %1 segment %2: %3, not %4")
                                        .arg(band)
                                        .arg(segment)
                                        .arg(int(ends.cells[size_t(cell)]))
                                        .arg(int(expected))));
            }
    }

    // What the ground of a picture hides, by the grid of its opaque texels: a 1440 x 720 panorama (two
    // texels a square of the grid) whose rows 0 to 300 are opaque ground, with a hill of columns 700 to
    // 900 up to row 400 and one transparent texel in the ground. A square is opaque when every texel a
    // linear sample in it reads, and one more on either side, is.
    void groundOpacity_data()
    {
        QTest::addColumn<float>("u");
        QTest::addColumn<float>("t");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("deep in the ground") << 0.1f << 0.2f << true;
        QTest::newRow("last square whose texels are all ground (rows 294 to 299)") << 0.1f << 0.410f << true;
        QTest::newRow("square reading the first transparent row") << 0.1f << 0.416f << false;
        QTest::newRow("sky above the ground") << 0.1f << 0.6f << false;
        QTest::newRow("in the hill") << 0.55f << 0.5f << true;
        QTest::newRow("beside the hill, as high") << 0.40f << 0.5f << false;
        QTest::newRow("on the hill's edge (column 700)") << 700.0f / 1440.0f << 0.5f << false;
        QTest::newRow("the transparent texel in the ground") << 200.0f / 1440.0f << 100.0f / 720.0f << false;
        QTest::newRow("a turn further") << 1.1f << 0.2f << true;
        QTest::newRow("a turn back") << -0.9f << 0.2f << true;
    }
    void groundOpacity()
    {
        QFETCH(float, u);
        QFETCH(float, t);
        QFETCH(bool, hidden);
        QImage picture(1440, 720, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (int row = 0; row < 720; ++row)
            for (int column = 0; column < 1440; ++column)
                if (row < 300 || (row < 400 && column >= 700 && column <= 900))
                    picture.setPixelColor(column, row, QColor(120, 90, 40, 255));
        picture.setPixelColor(200, 100, QColor(120, 90, 40, 254));
        const TransparentEnds ends = Utils3D::FindTransparentEnds(picture);
        QCOMPARE(ends.OpaqueAt(u, t), hidden);
        // A picture without alpha hides everything; one transparent everywhere nothing.
        QImage plain(64, 32, QImage::Format_RGB32);
        plain.fill(Qt::darkGreen);
        QVERIFY(Utils3D::FindTransparentEnds(plain).OpaqueAt(u, t));
        QImage clear(64, 32, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QVERIFY(!Utils3D::FindTransparentEnds(clear).OpaqueAt(u, t));
    }

    void packedColour()
    {
        float rgba[4];
        UnpackColour(0x80FF40C0u, rgba); // blue 0x80, green 0xFF, red 0x40, alpha 0xC0
        QCOMPARE(rgba[0], 0x40 / 255.0f);
        QCOMPARE(rgba[1], 1.0f);
        QCOMPARE(rgba[2], 0x80 / 255.0f);
        QCOMPARE(rgba[3], 0xC0 / 255.0f);
    }

    void galaxyLens()
    {
        std::vector<quint8> grey(800 * 800, 10);
        for (int y = 300; y < 500; ++y)
            for (int x = 300; x < 500; ++x)
                grey[size_t(y) * 800 + x] = 200;
        const auto mesh = GalaxyArrays(grey, 0.0f, 80);
        QCOMPARE(int(mesh.vertices.size()), 24960);
        QCOMPARE(int(mesh.indices.size()), 24960);
        float front = 0, back = 0;
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            (i < 12640 ? front : back) += mesh.vertices[i].position[2];
            QCOMPARE_NEAR(mesh.vertices[i].position[2], 0, 150.0f / 7000.0f);
        }
        // The bright core bulges the front face towards -z and the back face towards +z.
        QVERIFY(front < 0.0f);
        QVERIFY(back > 0.0f);
    }

    void patchGrid_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("across");
        QTest::addColumn<float>("extent");
        QTest::newRow("254 at 6") << 254 << 6 << 23 << 1.0f / 23.0f;
        QTest::newRow("below 64") << 10 << 6 << 0 << 0.0f;
        QTest::newRow("density clamped to 64") << 64 << 500 << 64 << 1.0f / 64.0f;
    }
    void patchGrid()
    {
        QFETCH(int, size);
        QFETCH(int, density);
        QFETCH(int, across);
        QFETCH(float, extent);
        const PatchGrid grid = PatchGridArrays(size, size, density);
        QCOMPARE(grid.across, across);
        QCOMPARE(grid.down, across);
        QCOMPARE(grid.extent[0], extent);
        QCOMPARE(int(grid.corners.size()), 2 * across * across);
    }

    void quadPattern()
    {
        const auto indices = QuadIndexPattern(8175);
        QCOMPARE(int(indices.size()), 49050);
        const std::vector<quint16> second(indices.begin() + 6, indices.begin() + 12);
        QCOMPARE(second, (std::vector<quint16>{4, 5, 6, 5, 7, 6}));
        QCOMPARE(int(indices.back()), 32698);
    }

    void shaderSetChoice_data()
    {
        QTest::addColumn<bool>("es");
        QTest::addColumn<QString>("glsl");
        QTest::addColumn<QString>("versionText");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("tessellation");
        QTest::addColumn<bool>("refused");
        QTest::newRow("4.60 vendor") << false << "4.60 NVIDIA"
                                     << "4.60"
                                     << "41" << true << false;
        QTest::newRow("4.60.5 trimmed") << false << "4.60.5 build"
                                        << "4.60"
                                        << "41" << true << false;
        QTest::newRow("llvmpipe 4.50") << false << "4.50"
                                       << "4.50"
                                       << "41" << true << false;
        QTest::newRow("4.10") << false << "4.10"
                              << "4.10"
                              << "41" << true << false;
        QTest::newRow("4.00") << false << "4.00"
                              << "4.00"
                              << "33" << false << false;
        QTest::newRow("3.30") << false << "3.30"
                              << "3.30"
                              << "33" << false << false;
        QTest::newRow("1.30 refused") << false << "1.30"
                                      << "1.30"
                                      << "" << false << true;
        QTest::newRow("empty refused") << false << ""
                                       << ""
                                       << "" << false << true;
        QTest::newRow("ES 3.20") << true << "OpenGL ES GLSL ES 3.20"
                                 << "3.20"
                                 << "30es" << true << false;
        QTest::newRow("ES 3.00") << true << "OpenGL ES GLSL ES 3.00"
                                 << "3.00"
                                 << "30es" << false << false;
        QTest::newRow("ES context, desktop-like text") << true << "4.60"
                                                       << "4.60"
                                                       << "30es" << true << false;
    }
    void shaderSetChoice()
    {
        QFETCH(bool, es);
        QFETCH(QString, glsl);
        QFETCH(QString, versionText);
        QFETCH(QString, variant);
        QFETCH(bool, tessellation);
        QFETCH(bool, refused);
        const ShaderSetChoice choice = ChooseShaderSet(es, glsl);
        QCOMPARE(choice.versionText, versionText);
        QCOMPARE(choice.variant, variant);
        QCOMPARE(choice.tessellation, tessellation);
        QCOMPARE(choice.refused, refused);
    }
};

QTEST_GUILESS_MAIN(MeshGeometryTest)
#include "test_mesh_geometry.moc"
