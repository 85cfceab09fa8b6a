// The line elements of the celestial-sphere pass without drawing: the grid
// spacing ladder and layouts, the segments kept near the view centre, and what
// the reference lines, grids, orbits and observing aids hand to the sky line
// batch (through the line recorder of the rendering layer).
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "ephemeris/ConstellationLineTables.h"
#include "ephemeris/ConstellationNameTables.h"
#include "sky/GridLayout.h"
#include "sky/OrbitSampling.h"
#include "sky/SkyLabelKinds.h"

#include <QtTest>

#include <cmath>
#include <set>

using namespace testsupport;
using Call = render3D::SkyLineCall;

namespace
{

// Camera at the origin looking along direction (screen up given), w x h window, field fov; no GL.
void aim(EngineUnderTest &e, const QVector3D &direction, const QVector3D &up, float fov, int w = 200,
         int h = 200)
{
    e.FieldOfView = fov;
    e.LargeurVue = w;
    e.HauteurVue = h;
    e.sceneCamera.LookAt(QVector3D(0, 0, 0), direction.normalized(), up);
    e.sceneCamera.SetPerspective(fov, float(w) / float(h), 0.001f, 100.0f);
    e.mvpMatrix = e.sceneCamera.projection * e.sceneCamera.view;
    e.MatriceVueProjection = e.mvpMatrix;
}

// Planetarium observer at latitude 45 degrees, epoch J2000, no refraction, facing azimuth az (rad from
// north through east) at altitude alt.
void planetarium(EngineUnderTest &e, double lst, double az, double alt, float fov)
{
    e.Planetarium = true;
    e.Landscape = false;
    e.JourJulien = 2451545.0;
    e.LatitudeObservateur = units::QuarterPi;
    e.SinLatitude = std::sin(units::QuarterPi);
    e.CosLatitude = std::cos(units::QuarterPi);
    e.Pression = 0.0;
    e.TempsSideralLocal = lst;
    e.CalculMatriceCiel(true, units::SkyRadiusF);
    e.skyMatrix = e.MatriceCiel;
    aim(e, horizontalDirection(az, alt), QVector3D(0, -1, 0), fov);
    e.viewCentreAzimuth = units::FoldTwoPi(-az);
    e.viewCentreAltitude = alt;
}

quint8 byteOf(quint32 colour, int n)
{
    return quint8((colour >> (8 * n)) & 0xFF);
}

int segments(const std::vector<Call> &calls)
{
    return int(std::count_if(calls.begin(), calls.end(), [](const Call &c) { return !c.flush; }));
}

int flushes(const std::vector<Call> &calls)
{
    return int(std::count_if(calls.begin(), calls.end(), [](const Call &c) { return c.flush; }));
}

int rowOf(const QString &abbreviation)
{
    for (size_t r = 0; r < ConstellationNames.size(); ++r)
        if (ConstellationNames[r].Abreviation == abbreviation)
            return int(r);
    return -1;
}

} // namespace

class GridsTest : public QObject
{
    Q_OBJECT
  private slots:
    // The spacing ladder: for each row of n, both ends of the row give that n and the row's steps.
    void ladder_data()
    {
        QTest::addColumn<int>("nFirst");
        QTest::addColumn<int>("nLast");
        QTest::addColumn<float>("equatorial");
        QTest::addColumn<float>("horizontal");
        const struct {
            int a, b;
            float eq, hz;
        } rows[] = {{2, 3, 5, 5},
                    {4, 5, 3, 3},
                    {6, 6, 2.5f, 2},
                    {7, 7, 2, 2},
                    {8, 10, 1.5f, 1.5f},
                    {11, 15, 1, 1},
                    {16, 16, 0.75f, 0.9f},
                    {17, 18, 0.75f, 0.8f},
                    {19, 20, 0.75f, 0.7f},
                    {21, 21, 0.6f, 0.7f},
                    {22, 25, 0.6f, 0.6f},
                    {26, 30, 0.5f, 0.5f},
                    {31, 37, 0.4f, 0.4f},
                    {38, 50, 0.3f, 0.3f},
                    {51, 75, 0.2f, 0.2f},
                    {76, 90, 1.0f / 6.0f, 1.0f / 6.0f},
                    {91, 100, 0.15f, 0.15f},
                    {101, 112, 2.0f / 15.0f, 2.0f / 15.0f},
                    {113, 128, 7.0f / 60.0f, 7.0f / 60.0f},
                    {129, 150, 0.1f, 0.1f},
                    {151, 180, 1.0f / 12.0f, 1.0f / 12.0f},
                    {181, 225, 1.0f / 15.0f, 1.0f / 15.0f},
                    {226, 300, 0.05f, 0.05f},
                    {301, 450, 1.0f / 30.0f, 1.0f / 30.0f},
                    {451, 600, 0.025f, 0.025f},
                    {601, 900, 1.0f / 60.0f, 1.0f / 60.0f},
                    {901, 1080, 1.0f / 60.0f, 1.0f / 72.0f},
                    {1081, 1350, 1.0f / 60.0f, 1.0f / 90.0f},
                    {1351, 2000, 1.0f / 60.0f, 1.0f / 120.0f}};
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QStringLiteral("n %1-%2").arg(r.a).arg(r.b)))
                << r.a << r.b << r.eq << r.hz;
    }
    void ladder()
    {
        QFETCH(int, nFirst);
        QFETCH(int, nLast);
        QFETCH(float, equatorial);
        QFETCH(float, horizontal);
        for (int n : {nFirst, nLast}) {
            // Inside the row: F just below 0.8 / n, and (for the upper end) just above 0.8 / (n + 1).
            for (float F : {0.8f / (float(n) + 0.5f), std::nextafter(0.8f / float(n), 0.0f)}) {
                QCOMPARE(GridLadderN(F), n);
                QCOMPARE(GridLadderStep(GridKind::Equatorial, F), equatorial);
                QCOMPARE(GridLadderStep(GridKind::Horizontal, F), horizontal);
            }
        }
    }

    void ladderEnds()
    {
        // 0.8 / 2 is not above 0.4: no n, step 15; just below, 5.
        QCOMPARE(GridLadderN(0.4f), 0);
        QCOMPARE(GridLadderStep(GridKind::Equatorial, 0.4f), 15.0f);
        QCOMPARE(GridLadderStep(GridKind::Horizontal, 0.6f), 15.0f);
        QCOMPARE(GridLadderStep(GridKind::Equatorial, std::nextafter(0.4f, 0.0f)), 5.0f);
        // Zoomed far past n = 2000: the last rungs.
        QCOMPARE(GridLadderN(1e-5f), 2000);
        QCOMPARE(GridLadderStep(GridKind::Equatorial, 1e-5f), 1.0f / 60.0f);
        QCOMPARE(GridLadderStep(GridKind::Horizontal, 1e-5f), 1.0f / 120.0f);
    }

    void segmentLength_data()
    {
        QTest::addColumn<float>("F");
        QTest::addColumn<float>("g");
        QTest::newRow("0.1") << 0.1f << 0.8f;
        QTest::newRow("0.8") << 0.8f << 6.4f;
        QTest::newRow("0.81") << 0.81f << 7.0f;
        QTest::newRow("1.1") << 1.1f << 7.0f;
        QTest::newRow("1.11") << 1.11f << 10.0f;
    }
    void segmentLength()
    {
        QFETCH(float, F);
        QFETCH(float, g);
        QCOMPARE(GridSegmentLength(F), g);
    }

    // Layouts by field of view and distance of the view centre from the pole (or zenith).
    void layouts_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<float>("F");
        QTest::addColumn<float>("centreLatitude");
        QTest::addColumn<float>("step");
        QTest::addColumn<int>("i0");
        QTest::addColumn<int>("i1");
        QTest::addColumn<float>("h");
        QTest::addColumn<bool>("polar");
        const float hp = units::HalfPiF;
        QTest::newRow("eq 0.1, 0.69 from north")
            << false << 0.1f << hp - 0.69f << 11.25f << -16 << 16 << 180.0f << true;
        QTest::newRow("eq 0.1, 0.69 from south")
            << false << 0.1f << 0.69f - hp << 11.25f << -16 << 16 << 180.0f << true;
        // h = 2 x 0.1 x 57.29578 = 11.46 degrees, step 2: i from -5 to 4.
        QTest::newRow("eq 0.1, 0.71 from north")
            << false << 0.1f << hp - 0.71f << 2.0f << -5 << 5 << 11.459156f << false;
        QTest::newRow("eq 0.5 near pole")
            << false << 0.5f << hp - 0.3f << 15.0f << -12 << 12 << 180.0f << true;
        // Wide field: only the north pole is tested (1.2 x F).
        QTest::newRow("eq 1.0 near south pole")
            << false << 1.0f << 0.5f - hp << 15.0f << -7 << 7 << 114.59156f << false;
        QTest::newRow("eq 1.0 near north pole")
            << false << 1.0f << hp - 1.1f << 15.0f << -12 << 12 << 180.0f << true;
        QTest::newRow("eq 1.6 equator") << false << 1.6f << 0.0f << 15.0f << -12 << 12 << 180.0f << true;
        QTest::newRow("hz 0.1, 0.49 from zenith")
            << true << 0.1f << hp - 0.49f << 11.25f << -16 << 16 << 180.0f << true;
        QTest::newRow("hz 0.1, 0.49 from nadir")
            << true << 0.1f << 0.49f - hp << 11.25f << -16 << 16 << 180.0f << true;
        // h = 4 x 0.1 x 57.29578 = 22.92 degrees, step 2: i from -11 to 10.
        QTest::newRow("hz 0.1, 0.51 from zenith")
            << true << 0.1f << hp - 0.51f << 2.0f << -11 << 11 << 22.918312f << false;
        QTest::newRow("hz 0.9") << true << 0.9f << 0.3f << 15.0f << -12 << 12 << 180.0f << false;
        QTest::newRow("hz 0.8 capped at 180")
            << true << 0.8f << 0.0f << 15.0f << -12 << 12 << 180.0f << false;
    }
    void layouts()
    {
        QFETCH(bool, horizontal);
        QFETCH(float, F);
        QFETCH(float, centreLatitude);
        QFETCH(float, step);
        QFETCH(int, i0);
        QFETCH(int, i1);
        QFETCH(float, h);
        QFETCH(bool, polar);
        const GridLayout layout = ComputeGridLayout(horizontal ? GridKind::Horizontal : GridKind::Equatorial,
                                                    F, 1.0f, centreLatitude);
        QCOMPARE(layout.step, step);
        QCOMPARE(layout.lineBegin, i0);
        QCOMPARE(layout.lineEnd, i1);
        QCOMPARE_NEAR(layout.halfExtent, h, 1e-4);
        QCOMPARE(layout.polar, polar);
        const float g = GridSegmentLength(F);
        QCOMPARE(layout.segment, g);
        QCOMPARE(layout.segmentBegin, int(std::trunc(-layout.halfExtent / g)));
        QCOMPARE(layout.segmentEnd, int(std::trunc(layout.halfExtent / g)));
    }

    // Kept segments: both ends within 1.2 F of the view centre, parallels on multiples of the step,
    // meridians at the line's longitude, and no segment for a line whose parallel leaves the range.
    void segmentsNearCentre_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<float>("F");
        QTest::addColumn<float>("Lc");
        QTest::addColumn<float>("Bc");
        QTest::newRow("eq 0.1 mid") << false << 0.1f << 1.3f << 0.4f;
        QTest::newRow("eq 0.1 polar") << false << 0.1f << 4.0f << 1.2f;
        QTest::newRow("eq 0.005 mid") << false << 0.005f << 0.001f << -0.2f;
        QTest::newRow("eq 1.0") << false << 1.0f << 2.0f << -0.3f;
        QTest::newRow("hz 0.3") << true << 0.3f << 3.0f << 0.4f;
        QTest::newRow("hz 0.05 zenith") << true << 0.05f << 0.2f << 1.4f;
    }
    void segmentsNearCentre()
    {
        QFETCH(bool, horizontal);
        QFETCH(float, F);
        QFETCH(float, Lc);
        QFETCH(float, Bc);
        const GridKind kind = horizontal ? GridKind::Horizontal : GridKind::Equatorial;
        const GridLayout layout = ComputeGridLayout(kind, F, Lc, Bc);
        std::vector<GridSegment> out;
        BuildGridSegments(kind, layout, F, Lc, Bc, out);
        QVERIFY(!out.empty());
        std::set<int> parallelsOutOfRange;
        const float Bb = std::trunc(Bc * 57.29578f / layout.step) * layout.step;
        for (int i = layout.lineBegin; i < layout.lineEnd; ++i) {
            const float Bi = (Bb - float(i) * layout.step) * 0.017453292f;
            if (Bi <= -1.6707964f || Bi >= units::HalfPiF)
                parallelsOutOfRange.insert(i);
        }
        int parallels = 0, meridians = 0;
        for (const GridSegment &s : out) {
            QVERIFY(units::AngularSeparationF({Lc, Bc}, {s.a0, s.b0}) < 1.2f * F);
            QVERIFY(units::AngularSeparationF({Lc, Bc}, {s.a1, s.b1}) < 1.2f * F);
            QVERIFY(!parallelsOutOfRange.count(s.line));
            if (s.parallel) {
                ++parallels;
                QCOMPARE(s.b0, s.b1);
                const double k = double(s.b0) * units::RadiansToDegrees / layout.step;
                QCOMPARE_NEAR(k, std::round(k), 1e-3);
                QCOMPARE_NEAR(CalculsAstronomiques::ReplierAngle(double(s.a0) - s.a1),
                              layout.segment * units::DegreesToRadians, 1e-5);
            } else {
                ++meridians;
                QCOMPARE(s.a0, s.a1);
                QCOMPARE_NEAR(s.b0 - s.b1, layout.segment * units::DegreesToRadians, 1e-5);
            }
        }
        QVERIFY(parallels > 0 && meridians > 0);
        if (layout.polar)
            QVERIFY(!parallelsOutOfRange.empty());
    }

    // The equatorial grid switched on fades in over nine frames (counter 10 to 1), hands equatorial
    // segments of the date in the planetarium, and ends each frame with one flush.
    void raDecGridFadeAndFlags()
    {
        EngineUnderTest e;
        planetarium(e, 1.0, units::Pi, 0.6, 0.3f);
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        e.ShowRaDecGrid = true;
        e.LabelStyles[LABEL_RA_DEC_GRID].color = PackedColor(90, 180, 255);
        QCOMPARE(e.fadeCounters[FADE_RA_DEC_GRID], 10);
        for (int frame = 1; frame <= 9; ++frame) {
            calls.clear();
            e.DrawRaDecGrid(e.ComposeFrameState());
            const int counter = 10 - frame;
            QCOMPARE(e.fadeCounters[FADE_RA_DEC_GRID], counter);
            QVERIFY(segments(calls) > 10);
            QCOMPARE(flushes(calls), 1);
            QVERIFY(calls.back().flush);
            const Call &c = calls.front();
            QVERIFY(c.precess && !c.horizontal && !c.window && !c.scene);
            QCOMPARE(byteOf(c.colour, 0), quint8(std::nearbyint(255.0f / float(counter))));
            QCOMPARE(byteOf(c.colour, 3), quint8(std::nearbyint(255.0f / float(counter))));
        }
        e.DrawRaDecGrid(e.ComposeFrameState());
        QCOMPARE(e.fadeCounters[FADE_RA_DEC_GRID], 1);
        // Switched off: hidden again at once.
        e.ShowRaDecGrid = false;
        calls.clear();
        e.DrawRaDecGrid(e.ComposeFrameState());
        QVERIFY(calls.empty());
        QCOMPARE(e.fadeCounters[FADE_RA_DEC_GRID], 10);
    }

    // Labels: pairs of kind 4 (right ascension, then declination turned by pi/2), only up to F = 0.8;
    // the horizontal grid still labels at F = 0.9 and is never drawn in navigation 3D.
    void gridLabels()
    {
        EngineUnderTest e;
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        e.ShowRaDecGrid = true;
        e.ShowAzAltGrid = true;
        for (float F : {0.3f, 0.9f}) {
            planetarium(e, 1.0, units::Pi, 0.6, F);
            e.skyLabels.clear();
            e.fadeCounters.fill(1);
            e.DrawRaDecGrid(e.ComposeFrameState());
            const auto raDec = e.skyLabels;
            e.skyLabels.clear();
            e.DrawFrameGrid(e.ComposeFrameState(), SKY_GRID_AZ_ALT);
            const auto azAlt = e.skyLabels;
            QVERIFY(!azAlt.empty());
            QCOMPARE(raDec.empty(), F > 0.8f);
            for (const auto *list : {&raDec, &azAlt}) {
                QCOMPARE(list->size() % 2, size_t(0));
                for (size_t n = 0; n < list->size(); n += 2) {
                    const SkyLabel &a = (*list)[n], &b = (*list)[n + 1];
                    QVERIFY(a.text.startsWith(QLatin1Char(' ')) && b.text.startsWith(QLatin1Char(' ')));
                    QCOMPARE(a.type, list == &raDec ? 4 : 5);
                    QCOMPARE(a.x, b.x);
                    QCOMPARE(a.y, b.y);
                    const double turn = list == &raDec ? units::HalfPi : -units::HalfPi;
                    QCOMPARE_NEAR(CalculsAstronomiques::ReplierAngle(double(b.rotation) - a.rotation - turn),
                                  0.0, 1e-5);
                    QVERIFY(a.x > -50 && a.x < 250 && a.y > -50 && a.y < 250);
                    QCOMPARE(a.alpha, 0.0f);
                }
            }
            if (F < 0.8f)
                QVERIFY(raDec.front().text.contains(QLatin1Char('h')));
        }
        // Navigation 3D: no horizontal grid, its counter back to 10.
        e.Planetarium = false;
        calls.clear();
        e.DrawFrameGrid(e.ComposeFrameState(), SKY_GRID_AZ_ALT);
        QVERIFY(calls.empty());
        QCOMPARE(e.fadeCounters[FADE_AZ_ALT_GRID], 10);
    }

    // The sky's grid pass draws every grid of the grid table: with only a grid's switch on, its first
    // frame lowers its own class's fade counter to 9 (the others stay hidden at 10), draws its segments
    // in its class's colour divided by 9 and hands labels of its own kind only.
    void gridPassDrawsEachRow_data()
    {
        QTest::addColumn<int>("grid");
        for (const SkyGridRow &row : kSkyGrids)
            QTest::newRow(row.settingsKey) << int(row.grid);
    }

    void gridPassDrawsEachRow()
    {
        QFETCH(int, grid);
        const SkyGridRow &row = kSkyGrids[std::size_t(grid)];
        EngineUnderTest e;
        planetarium(e, 1.0, units::Pi, 0.6, 0.3f);
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        for (const SkyGridRow &other : kSkyGrids) {
            e.*other.shown = other.grid == row.grid;
            e.LabelStyles[std::size_t(other.label)].color = PackedColor(0, 0, 0);
        }
        e.LabelStyles[std::size_t(row.label)].color = PackedColor(90, 180, 255);
        e.skyLabels.clear();
        e.DrawSkyGrids(e.ComposeFrameState());
        for (const SkyGridRow &other : kSkyGrids)
            QCOMPARE(e.fadeCounters[std::size_t(kLabelCategories[std::size_t(other.label)].fade)],
                     other.grid == row.grid ? 9 : 10);
        QVERIFY(segments(calls) > 10);
        for (const Call &c : calls)
            if (!c.flush) {
                QCOMPARE(byteOf(c.colour, 1), quint8(10));
                QCOMPARE(byteOf(c.colour, 2), quint8(20));
            }
        QVERIFY(!e.skyLabels.empty());
        for (const SkyLabel &label : e.skyLabels)
            QCOMPARE(label.type, std::int32_t(SkyGridLabelKind(row.grid)));
    }

    // The dashed equator: 360 dashes of half a degree, the first from 0 to 0.5 degree, the point at 360
    // degrees never used, no flush; the ecliptic the same on its own list, then a flush.
    void equatorAndEclipticDashes()
    {
        EngineUnderTest e;
        e.Obliquite = 23.4392911 * units::DegreesToRadians;
        e.CosObliquite = std::cos(e.Obliquite);
        e.SinObliquite = std::sin(e.Obliquite);
        e.BuildSkyReferenceTables();
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        e.Equator = e.Ecliptic = true;
        e.fadeCounters.fill(1);
        e.DrawEquatorLine(e.ComposeFrameState());
        QCOMPARE(segments(calls), 360);
        QCOMPARE(flushes(calls), 0);
        QCOMPARE_NEAR(calls.front().a0, 0.0, 1e-7);
        QCOMPARE_NEAR(calls.front().a1, 0.5 * units::DegreesToRadians, 1e-7);
        QCOMPARE_NEAR(calls.back().a0, 359.0 * units::DegreesToRadians, 1e-6);
        QCOMPARE_NEAR(calls.back().a1, 359.5 * units::DegreesToRadians, 1e-6);
        for (const Call &c : calls)
            QCOMPARE(c.b0, 0.0);
        calls.clear();
        e.DrawEclipticLine(e.ComposeFrameState());
        QCOMPARE(segments(calls), 360);
        QVERIFY(calls.back().flush);
        // Ecliptic longitude 90 degrees (record 180 starts dash 90): right ascension 6 h, declination
        // +epsilon.
        const Call &solstice = calls[90];
        QCOMPARE_NEAR(solstice.a0, units::HalfPi, 1e-6);
        QCOMPARE_NEAR(solstice.b0, e.Obliquite, 1e-6);
    }

    // Borders: three pieces per boundary segment (vertex, one third, two thirds, vertex) joined end to
    // end, the ends at the published vertices; then one flush.
    void borders()
    {
        EngineUnderTest e;
        e.BuildSkyReferenceTables();
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        e.ConstellationsBorders = true;
        e.fadeCounters.fill(1);
        e.DrawConstellationBorders(e.ComposeFrameState());
        QCOMPARE(size_t(segments(calls)), 3 * BoundaryPairs.size());
        QCOMPARE(flushes(calls), 1);
        for (size_t n = 0; n < BoundaryPairs.size(); ++n) {
            const Call &a = calls[3 * n], &b = calls[3 * n + 1], &c = calls[3 * n + 2];
            QCOMPARE(float(a.a1), float(b.a0));
            QCOMPARE(float(b.a1), float(c.a0));
            const BoundaryVertex &v1 = BoundaryVertices[BoundaryPairs[n][0]];
            const BoundaryVertex &v2 = BoundaryVertices[BoundaryPairs[n][1]];
            QCOMPARE_NEAR(a.a0, PackedHoursMinutesToRadians(v1.rightAscension), 1e-6);
            QCOMPARE_NEAR(a.b0, PackedDegreesMinutesToRadians(v1.declination), 1e-6);
            QCOMPARE_NEAR(c.a1, PackedHoursMinutesToRadians(v2.rightAscension), 1e-6);
            QCOMPARE_NEAR(c.b1, PackedDegreesMinutesToRadians(v2.declination), 1e-6);
            // The inner points lie at one and two thirds of the declination step.
            QCOMPARE_NEAR(a.b1 - a.b0, (c.b1 - a.b0) / 3.0, 1e-6);
        }
    }

    // Stick figures: every pen-down point draws from the previous one; the chosen constellation in red
    // (150 q) in the full display, revealed stroke by stroke in the reduced one, nothing without a choice
    // in the reduced display.
    void constellationLines()
    {
        EngineUnderTest e;
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        e.ConstellationsDrawings = true;
        e.fadeCounters.fill(1);
        e.constellationLineIntensity = 1.0f;
        e.LabelStyles[LABEL_FIGURES].color = PackedColor(40, 60, 200);
        const quint32 figure = 0xFFu | (40u << 8) | (60u << 16) | (200u << 24);
        size_t penDown = 0;
        for (size_t i = 1; i < ConstellationLines.size(); ++i)
            penDown += ConstellationLines[i].pen == 1;

        e.DrawConstellationLines(e.ComposeFrameState());
        QCOMPARE(size_t(segments(calls)), penDown);
        QCOMPARE(flushes(calls), 1);
        for (const Call &c : calls)
            if (!c.flush)
                QCOMPARE(c.colour, figure);
        // The first segment joins point 0 and point 1 of the table.
        QCOMPARE(float(calls.front().a0), float(ConstellationLines[0].rightAscension));
        QCOMPARE(float(calls.front().a1), float(ConstellationLines[1].rightAscension));

        const int cep = rowOf(QStringLiteral("Cep"));
        QVERIFY(cep >= 0);
        const quint32 first = ConstellationNames[size_t(cep)].DebutLignes,
                      end = ConstellationNames[size_t(cep)].FinLignes;
        e.chosenConstellation = cep;
        calls.clear();
        e.DrawConstellationLines(e.ComposeFrameState());
        int red = 0;
        for (size_t n = 0, index = 1; index < ConstellationLines.size(); ++index) {
            if (ConstellationLines[index].pen != 1)
                continue;
            const Call &c = calls[n++];
            if (index >= first && index < end) {
                ++red;
                QCOMPARE(c.colour, 0xFFu | (150u << 8));
            } else {
                QCOMPARE(c.colour, figure);
            }
        }
        QCOMPARE(red, int(end - first) - 1);

        // Reduced display, r = 1: the strokes of a 6-point figure get f = (c - first + 1) / 6.
        e.vision_centrale = true;
        e.constellationReveal = 1.0f;
        calls.clear();
        e.DrawConstellationLines(e.ComposeFrameState());
        QCOMPARE(segments(calls), int(end - first) - 1);
        QCOMPARE(end - first, 6u);
        for (int n = 0; n < segments(calls); ++n) {
            const float f = float(n + 2) / 6.0f;
            QCOMPARE(calls[size_t(n)].colour, ScaleColorBytes(255, 40, 60, 200, f));
        }
        e.chosenConstellation = -1;
        calls.clear();
        e.DrawConstellationLines(e.ComposeFrameState());
        QCOMPARE(segments(calls), 0);
        QCOMPARE(flushes(calls), 1);
        // A chosen row outside the table counts as no choice instead of failing.
        e.vision_centrale = false;
        e.chosenConstellation = 500;
        calls.clear();
        e.DrawConstellationLines(e.ComposeFrameState());
        QCOMPARE(size_t(segments(calls)), penDown);
    }

    // The horizon: 5-degree steps at F = 0.5 (75 segments up to 375 degrees); below about 0.0145 rad
    // of field nothing at all (the cone is narrower than one step), just above it 371 one-degree
    // segments; with the landscape shown, no horizon.
    void horizon_data()
    {
        QTest::addColumn<float>("F");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("count");
        QTest::addColumn<float>("stepDegrees");
        QTest::newRow("0.5") << 0.5f << false << 75 << 5.0f;
        QTest::newRow("0.1") << 0.1f << false << 371 << 1.0f;
        QTest::newRow("0.0146") << 0.0146f << false << 371 << 1.0f;
        QTest::newRow("0.0130 vanishes") << 0.0130f << false << 0 << 1.0f;
        QTest::newRow("0.001 vanishes") << 0.001f << false << 0 << 1.0f;
        QTest::newRow("landscape") << 0.5f << true << -1 << 5.0f;
    }
    void horizon()
    {
        QFETCH(float, F);
        QFETCH(bool, landscape);
        QFETCH(int, count);
        QFETCH(float, stepDegrees);
        EngineUnderTest e;
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        e.Landscape = landscape;
        e.FieldOfView = F;
        e.DrawHorizonLine(e.ComposeFrameState());
        if (count < 0) {
            QVERIFY(calls.empty());
            return;
        }
        QCOMPARE(segments(calls), count);
        QCOMPARE(flushes(calls), 1);
        if (count == 0)
            return;
        QCOMPARE_NEAR(calls.front().a0, 0.001, 1e-7);
        const Call &last = calls[size_t(count - 1)];
        QCOMPARE_NEAR(last.a1 * units::RadiansToDegrees, 370.0 + stepDegrees, 1e-3);
        for (const Call &c : calls)
            if (!c.flush)
                QVERIFY(c.horizontal && c.b0 == 0.0 && c.b1 == 0.0);
    }

    // The eyepiece's true field and circle, the other field, the sensor rectangle.
    void eyepieceField()
    {
        DefEyepieceField eyepiece;
        eyepiece.eyepieceDescription = QStringLiteral("25 mm");
        eyepiece.eyepieceFocalLength = 25.0f;
        eyepiece.telescopeFocalLength = 1000.0f;
        eyepiece.apparentField = 50.0f;
        QCOMPARE(render3D::EyepieceTrueField(eyepiece), 1.25f);
        DefEyepieceField broken = eyepiece;
        broken.eyepieceFocalLength = 0.0f;
        QCOMPARE(render3D::EyepieceTrueField(broken), 0.0f);

        EngineUnderTest e;
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        e.EyepieceFields = {eyepiece};
        e.selectedEyepiece = 0;
        for (auto [F, n] : {std::pair{0.02f, 800}, std::pair{0.1f, 160}}) {
            planetarium(e, 1.0, units::Pi, 0.0, F);
            calls.clear();
            e.DrawEyepieceOverlay(e.ComposeFrameState());
            QCOMPARE(segments(calls), n);
            QVERIFY(calls.back().flush);
            // Facing south at the horizon: the window-sense azimuth is -pi, the circle's radius 0.625 degree.
            const Call &c = calls.front();
            QVERIFY(c.horizontal);
            QCOMPARE_NEAR(CalculsAstronomiques::ReplierAngle(c.a0 - units::Pi),
                          0.625 * units::DegreesToRadians, 2e-4);
            QCOMPARE_NEAR(c.b0, 0.0, 1e-4);
            double largest = 0;
            for (const Call &s : calls)
                if (!s.flush)
                    largest = std::max(
                        largest, std::hypot(CalculsAstronomiques::ReplierAngle(s.a0 - units::Pi), s.b0));
            QCOMPARE_NEAR(largest, 0.625 * units::DegreesToRadians, 2e-4);
        }
        // Only an other field: a circle of its diameter.
        DefEyepieceField other;
        other.othersDescription = QStringLiteral("Telrad");
        other.othersDiameter = 4.0f;
        e.EyepieceFields = {other};
        calls.clear();
        e.DrawEyepieceOverlay(e.ComposeFrameState());
        QCOMPARE(segments(calls), 160);
        QCOMPARE_NEAR(
            std::hypot(CalculsAstronomiques::ReplierAngle(calls.front().a0 - units::Pi), calls.front().b0),
            2.0 * units::DegreesToRadians, 2e-4);
        // A sensor on an altazimuth mount: an upright rectangle centred on the window.
        DefEyepieceField sensor;
        sensor.ccdDescription = QStringLiteral("camera");
        sensor.ccdWidth = 1.0f;
        sensor.ccdHeight = 0.5f;
        e.EyepieceFields = {sensor};
        calls.clear();
        e.DrawEyepieceOverlay(e.ComposeFrameState());
        QCOMPARE(segments(calls), 4);
        for (int n = 0; n < 4; ++n) {
            const Call &s = calls[size_t(n)];
            QVERIFY(s.window);
            QVERIFY(s.a0 == s.a1 || s.b0 == s.b1);
        }
        QCOMPARE_NEAR((calls[0].a0 + calls[2].a0) / 2, 100.0, 1e-3);
        QCOMPARE_NEAR((calls[0].b0 + calls[2].b0) / 2, 100.0, 1e-3);
        // Its width spans the sensor's 1 degree at the projection's scale (100 / tan(0.05) pixels a radian).
        const double width = std::abs(calls[0].a0 - calls[0].a1);
        QCOMPARE_NEAR(width, 100.0 / std::tan(0.05) * units::DegreesToRadians, 0.05);
        // On an equatorial mount the rectangle's height follows the celestial north at the window centre
        // (upright facing south on the meridian, tilted by 45 degrees facing east from latitude 45).
        e.EyepieceFields[0].ccdMount = 1;
        for (double azimuth : {units::Pi, units::HalfPi, 4.0}) {
            planetarium(e, 1.0, azimuth, 0.5, 0.1f);
            calls.clear();
            e.DrawEyepieceOverlay(e.ComposeFrameState());
            QCOMPARE(segments(calls), 4);
            // P4 - P1 runs along the rectangle's height.
            const QPointF height(calls[3].a0 - calls[0].a0, calls[3].b0 - calls[0].b0);
            double ra = 0, dec = 0;
            CalculsAstronomiques::HorizontalVersEquatorial(ra, dec, 1.0, units::QuarterPi, azimuth, 0.5);
            QVector3D p1, p2;
            e.StarPosition3D(0, true, false, p1, float(dec), float(ra), units::SkyRadiusF);
            e.StarPosition3D(0, true, false, p2, float(dec) + 0.001f, float(ra), units::SkyRadiusF);
            const QVector3D n1 = e.mvpMatrix.map(p1), n2 = e.mvpMatrix.map(p2);
            float w1[2] = {n1.x(), n1.y()}, w2[2] = {n2.x(), n2.y()};
            e.NdcToWindow(w1);
            e.NdcToWindow(w2);
            const double north = std::atan2(w2[1] - w1[1], w2[0] - w1[0]);
            const double measured = std::atan2(height.y(), height.x());
            // Same direction up to a half turn (the rectangle has no front), within what the mount's
            // estimate allows (a 0.05 rad step along the parallel, its azimuth and altitude differences
            // taken as window directions): 0.018 rad facing south, 0.06 to 0.08 elsewhere at altitude 0.5.
            const double difference = std::remainder(measured - north, units::Pi);
            QCOMPARE_NEAR(difference, 0.0, 0.1);
        }
        e.EyepieceFields[0].ccdMount = 0;
        // No selection or a selection past the list: nothing.
        for (int index : {-1, 1}) {
            e.selectedEyepiece = index;
            calls.clear();
            e.DrawEyepieceOverlay(e.ComposeFrameState());
            QVERIFY(calls.empty());
        }
    }

    void surveyFrames()
    {
        EngineUnderTest e;
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        e.Planetarium = true;
        e.GaiaPart3 = true;
        e.gaiaMarkerShown = true;
        e.gaiaMarkerRa = 83.8;
        e.gaiaMarkerDec = -5.4;
        e.dss = true;
        e.surveyFrameShown = {false, false, true, false};
        e.surveyFrameRa[2] = 10.0;
        e.surveyFrameDec[2] = 41.0;
        e.FieldOfView = 0.0501f;
        e.DrawSurveyFrames(e.ComposeFrameState());
        QVERIFY(calls.empty());
        e.FieldOfView = 0.05f;
        e.DrawSurveyFrames(e.ComposeFrameState());
        QCOMPARE(segments(calls), 8);
        QCOMPARE(flushes(calls), 2);
        // The blue Gaia square, four sides closing on the start, half-side 0.49 degree.
        const double k = units::DegreesToRadians;
        QCOMPARE(calls[0].colour, 0xFFu | (255u << 24));
        QCOMPARE_NEAR(calls[0].a0, (83.8 - 0.49) * k, 1e-9);
        QCOMPARE_NEAR(calls[0].b0, (-5.4 - 0.49) * k, 1e-9);
        QCOMPARE_NEAR(calls[3].a1, calls[0].a0, 1e-12);
        QCOMPARE_NEAR(calls[3].b1, calls[0].b0, 1e-12);
        QVERIFY(calls[4].flush);
        // Exactly one red square, around slot 3.
        for (int n = 5; n < 9; ++n) {
            QCOMPARE(calls[size_t(n)].colour, 0xFFu | (255u << 8));
            QVERIFY(!calls[size_t(n)].precess);
        }
        QCOMPARE_NEAR(calls[5].a0, (10.0 - 0.495) * k, 1e-9);
        QCOMPARE_NEAR(calls[6].b1, (41.0 + 0.495) * k, 1e-9);
    }

    // Orbit method and sampling choices.
    void orbitChoices()
    {
        QCOMPARE(ChooseOrbitMethod(false, OrbitBodyIsNear(5, 60.0)), OrbitMethod::Sampled);
        QCOMPARE(ChooseOrbitMethod(false, OrbitBodyIsNear(5, 40.0)), OrbitMethod::EveryPoint);
        QCOMPARE(ChooseOrbitMethod(false, OrbitBodyIsNear(12, 0.1)), OrbitMethod::EveryPoint);
        QCOMPARE(ChooseOrbitMethod(false, OrbitBodyIsNear(12, 5.0)), OrbitMethod::Sampled);
        QCOMPARE(ChooseOrbitMethod(true, OrbitBodyIsNear(5, 1.0)), OrbitMethod::Sampled);
        QCOMPARE(PlanetariumOrbitStride(0.1f), 2);
        QCOMPARE(PlanetariumOrbitStride(0.8f), 12);
        QCOMPARE(PlanetariumOrbitStride(1.0f), 13);
        QCOMPARE(NavigationOrbitStride(5.0f), 10);
        QCOMPARE(NavigationOrbitStride(299.0f), 8);
        QCOMPARE(NavigationOrbitStride(599.0f), 5);
        QCOMPARE(NavigationOrbitStride(600.0f), 2);
        // Ten points, stride 3: 0, 3, 6, 9, then point 0 until m passes count + 19: the line closes.
        const std::vector<int> samples = OrbitSampleIndices(10, 3);
        QCOMPARE(samples, (std::vector<int>{0, 3, 6, 9, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(OrbitDistanceAlpha(0.0, 1.0), 255);
        QCOMPARE(OrbitDistanceAlpha(1.0, 1.0), 102);
        QCOMPARE(OrbitDistanceAlpha(2.0, 1.0), 0);
    }

    // Orbits drawn: a nearby satellite point by point in scene space with the orbit colour less 20 per
    // byte; beyond 20 million km nothing; the planetarium never draws the Earth's orbit.
    void orbitsDrawn()
    {
        EngineUnderTest e;
        std::vector<Call> calls;
        e.skyLineRecording = &calls;
        e.AfficherOrbites = true;
        e.fadeCounters.fill(1);
        e.LabelStyles[LABEL_ORBITS].color = PackedColor(10, 30, 200);
        e.Planetarium = false;
        aim(e, QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
        // A small circle of 40 points 0.05 million km ahead of the camera (scene +z).
        DefPlanete &moon = e.Planete[12];
        moon.DistanceObservateur = 0.1;
        for (int n = 0; n < 40; ++n) {
            const double t = units::TwoPi * n / 40.0;
            moon.Orbite.emplace_back(0.005 * std::cos(t), 0.005 * std::sin(t), 0.05);
        }
        e.DrawOrbits(e.ComposeFrameState());
        QCOMPARE(segments(calls), 39);
        for (const Call &c : calls) {
            if (c.flush)
                continue;
            QVERIFY(c.scene);
            QCOMPARE(byteOf(c.colour, 1), quint8(0));
            QCOMPARE(byteOf(c.colour, 2), quint8(10));
            QCOMPARE(byteOf(c.colour, 3), quint8(180));
        }
        // The scene's x axis is reversed.
        QCOMPARE_NEAR(calls.front().p0.x(), -0.005, 1e-6);
        calls.clear();
        moon.DistanceObservateur = 25.0;
        e.DrawOrbits(e.ComposeFrameState());
        QCOMPARE(segments(calls), 0);
        // Sampled at 5 million km: fewer segments, still closed on point 0.
        calls.clear();
        moon.DistanceObservateur = 5.0;
        e.DrawOrbits(e.ComposeFrameState());
        QVERIFY(segments(calls) > 0 && segments(calls) < 39);

        // Planetarium: sampled every trunc(15 F) points (13 at F = 1), horizontal segments of alpha 100
        // from each sample back to the previous one, closing on point 0; the Earth's orbit is skipped.
        moon.Orbite.clear();
        planetarium(e, 1.0, units::Pi, 1.4, 1.0f); // w = 1 / (0.4 cos 1.4): the whole sky is near the view
        e.Obliquite = 23.4392911 * units::DegreesToRadians;
        e.CosObliquite = std::cos(e.Obliquite);
        e.SinObliquite = std::sin(e.Obliquite);
        e.Planete[3].X = 0.0;
        e.Planete[3].Y = 149.6;
        e.Planete[3].Z = 0.0;
        DefPlanete &mars = e.Planete[4];
        mars.DistanceObservateur = 100.0;
        for (int n = 0; n < 721; ++n) {
            const double t = units::TwoPi * n / 720.0;
            mars.Orbite.emplace_back(228.0 * std::sin(t), 228.0 * std::cos(t), 5.0 * std::sin(t));
        }
        calls.clear();
        e.DrawOrbits(e.ComposeFrameState());
        QCOMPARE(segments(calls), int(OrbitSampleIndices(721, 13).size()) - 1);
        for (const Call &c : calls)
            if (!c.flush)
                QVERIFY(c.horizontal && byteOf(c.colour, 0) == 100);
        // The first segment ends (previous sample) and the last segment starts (current sample) at point 0.
        QCOMPARE(calls.front().a1, calls[size_t(segments(calls) - 1)].a0);
        QCOMPARE(calls.front().b1, calls[size_t(segments(calls) - 1)].b0);
        // Point 0 lies 228 million km from the Sun on the Earth's far side, at opposition: seen at
        // ecliptic longitude 0, right ascension 0, declination 0 (Pression 0, epoch J2000).
        double az = 0, alt = 0;
        e.EquatorialVersHorizontal(az, alt, false, 1.0, 0.0, 0.0);
        QCOMPARE_NEAR(calls.front().a1, az, 1e-6);
        QCOMPARE_NEAR(calls.front().b1, alt, 1e-6);
        mars.Orbite.clear();

        // Planetarium: the Earth's orbit is skipped.
        moon.Orbite.clear();
        e.Planetarium = true;
        e.Planete[3].Orbite = {Vector3d(1, 2, 3), Vector3d(2, 3, 4)};
        calls.clear();
        e.DrawOrbits(e.ComposeFrameState());
        QCOMPARE(segments(calls), 0);
        QCOMPARE(flushes(calls), 1);
    }
};

QTEST_GUILESS_MAIN(GridsTest)
#include "test_grids.moc"
