// Tabulated trajectories of additional objects, the coverage test, the
// Catmull-Rom point and the objects placed by a rule of their own.
//
// The real table is the JPL Horizons vector table of the Artemis II Orion
// spacecraft (Horizons id -1024, centre Earth, ecliptic of J2000, km, 3-hour
// spacing) in /work/shared/data/samples/horizons (see its PROVENANCE.md); the
// labels-off form is the one the trajectory reader takes.
#include "TestSupport.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/Trajectories.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

std::vector<TrajectorySample> horizonsSamples()
{
    const QByteArray text = testsupport::readFile(
        testsupport::dataSource("samples/horizons/artemis2_vectors_3h_excerpt_labels-off_DERIVED.txt"));
    std::vector<TrajectorySample> samples;
    ReadTrajectoryText(text, samples, nullptr);
    return samples;
}

// A layer with one additional object holding the given samples; observer at the origin.
std::unique_ptr<CalculsAstronomiques> layerWith(const std::vector<TrajectorySample> &samples)
{
    auto c = std::make_unique<CalculsAstronomiques>();
    DefObjetSup object;
    object.method = "xyz";
    object.diameter = 10.0;
    object.trajectory = samples;
    c->ObjetsSupDef.push_back(object);
    return c;
}

// Position of object 0 back in the samples' axes (km): a toward the equinox, b, c.
void tablePosition(const CalculsAstronomiques &c, double &a, double &b, double &cc)
{
    const DefObjetSup &o = c.ObjetsSupDef[0];
    a = o.y * 1e6;
    b = o.x * 1e6;
    cc = o.z * 1e6;
}

} // namespace

class TestTrajectories : public QObject
{
    Q_OBJECT
  private slots:
    void horizonsTableBetweenItsSamples();
    void smallTablesAreInterpolated_data();
    void smallTablesAreInterpolated();
    void dateOutsideTheTableGivesNoPosition();
    void lagrangeMarkerTable_data();
    void lagrangeMarkerTable();
    void coverageOfTheDate();
    void catmullRomEnds();
    void specialObjects();
};

void TestTrajectories::horizonsTableBetweenItsSamples()
{
    const std::vector<TrajectorySample> all = horizonsSamples();
    QCOMPARE(all.size(), std::size_t(73));
    // Every second sample (6-hour spacing) as the table; the others are the truth in between.
    std::vector<TrajectorySample> table;
    for (std::size_t k = 0; k < all.size(); k += 2)
        table.push_back(all[k]);
    auto c = layerWith(table);
    double worst = 0.0;
    for (std::size_t k = 1; k < all.size(); k += 2) {
        QVERIFY(c->InterpolerTrajectoire(0, all[k].t));
        double a = 0.0, b = 0.0, cc = 0.0;
        tablePosition(*c, a, b, cc);
        const double error = std::sqrt((a - all[k].x) * (a - all[k].x) + (b - all[k].y) * (b - all[k].y) +
                                       (cc - all[k].z) * (cc - all[k].z));
        const double radius = std::sqrt(all[k].x * all[k].x + all[k].y * all[k].y + all[k].z * all[k].z);
        // Near the Earth (the high orbits before the translunar injection and the re-entry) a 6-hour
        // table cannot follow the perigee passes; the cruise beyond 100000 km is the test.
        if (radius > 100000.0)
            worst = std::max(worst, error / radius);
    }
    // Half-way between 6-hour samples of the lunar free-return cruise (the lunar flyby included): within
    // 0.5 % of the geocentric distance (1700 km at the flyby, tens of km elsewhere).
    QVERIFY2(worst < 0.005, qPrintable(QString::number(worst)));
    // At a sample the table is met exactly.
    QVERIFY(c->InterpolerTrajectoire(0, table[5].t));
    double a = 0.0, b = 0.0, cc = 0.0;
    tablePosition(*c, a, b, cc);
    QCOMPARE_NEAR(a, table[5].x, 1e-6);
    QCOMPARE_NEAR(b, table[5].y, 1e-6);
    QCOMPARE_NEAR(cc, table[5].z, 1e-6);
}

// Motion p(t) = (t^2, 2t, -t) km on days 0, 1, 2, ...: every table size reproduces it.
void TestTrajectories::smallTablesAreInterpolated_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("t");
    QTest::newRow("one sample, its date") << 1 << 0.0;
    QTest::newRow("two samples, half-way") << 2 << 0.5;
    QTest::newRow("three samples") << 3 << 1.25;
    QTest::newRow("four samples, first interval") << 4 << 0.3;
    QTest::newRow("four samples, middle") << 4 << 1.5;
    QTest::newRow("five samples, last interval") << 5 << 3.9;
    QTest::newRow("five samples, last date") << 5 << 4.0;
}

void TestTrajectories::smallTablesAreInterpolated()
{
    QFETCH(int, count);
    QFETCH(double, t);
    const double t0 = 2460000.5;
    std::vector<TrajectorySample> samples;
    for (int k = 0; k < count; ++k)
        samples.push_back({t0 + k, double(k) * k * 1e6, 2.0 * k * 1e6, -double(k) * 1e6});
    auto c = layerWith(samples);
    if (count == 2) {
        // Two samples give the straight line between them.
        QVERIFY(c->InterpolerTrajectoire(0, t0 + t));
        double a = 0.0, b = 0.0, cc = 0.0;
        tablePosition(*c, a, b, cc);
        QCOMPARE_NEAR(a, 0.5e6, 1e-3);
        return;
    }
    QVERIFY(c->InterpolerTrajectoire(0, t0 + t));
    double a = 0.0, b = 0.0, cc = 0.0;
    tablePosition(*c, a, b, cc);
    QCOMPARE_NEAR(a, t * t * 1e6, 1e-3);
    QCOMPARE_NEAR(b, 2.0 * t * 1e6, 1e-3);
    QCOMPARE_NEAR(cc, -(t * 1e6), 1e-3);
    // Heliocentric longitude of (a, b) and the distances follow the new position.
    const DefObjetSup &o = c->ObjetsSupDef[0];
    if (t > 0.0)
        QCOMPARE_NEAR(o.helioLongitude, std::atan2(b, a), 1e-12);
    const double d = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
    QCOMPARE_NEAR(o.observerDistance, d, 1e-12);
    QCOMPARE_NEAR(o.surfaceDistance, (d - 10.0 / 2000000.0), 1e-12);
}

void TestTrajectories::dateOutsideTheTableGivesNoPosition()
{
    std::vector<TrajectorySample> samples;
    for (int k = 0; k < 6; ++k)
        samples.push_back({2460000.5 + k, 1e8, 2e8, 0.0});
    auto c = layerWith(samples);
    DefObjetSup &o = c->ObjetsSupDef[0];
    o.x = 7.0;
    o.observerDistance = 9.0;
    QVERIFY(!c->InterpolerTrajectoire(0, 2460000.4));
    QVERIFY(!c->InterpolerTrajectoire(0, 2460005.6));
    QVERIFY(!c->InterpolerTrajectoire(1, 2460001.0));
    QVERIFY(!c->InterpolerTrajectoire(-1, 2460001.0));
    QCOMPARE(c->ObjetsSupDef[0].x, 7.0);
    QCOMPARE(c->ObjetsSupDef[0].observerDistance, 9.0);
    // Both ends belong to the table.
    QVERIFY(c->InterpolerTrajectoire(0, 2460000.5));
    QVERIFY(c->InterpolerTrajectoire(0, 2460005.5));
    QCOMPARE_NEAR(c->ObjetsSupDef[0].y, 100.0, 1e-9);
}

// A table ending with a Lagrange marker places the object at that point for every date it covers,
// the first interval included.
void TestTrajectories::lagrangeMarkerTable_data()
{
    QTest::addColumn<double>("marker");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("t");
    QTest::newRow("L1, first interval") << -1.0 << 0.9899732620320856 << 0.2;
    QTest::newRow("L1, last interval") << -1.0 << 0.9899732620320856 << 5.5;
    QTest::newRow("L2, middle") << -2.0 << 1.0100267379679144 << 3.0;
}

void TestTrajectories::lagrangeMarkerTable()
{
    QFETCH(double, marker);
    QFETCH(double, factor);
    QFETCH(double, t);
    std::vector<TrajectorySample> samples;
    for (int k = 0; k < 7; ++k)
        samples.push_back({2460000.5 + k, marker, marker, marker});
    auto c = layerWith(samples);
    c->Planete[BodyEarth].X = 120.0;
    c->Planete[BodyEarth].Y = -90.0;
    c->Planete[BodyEarth].Z = 0.01;
    QVERIFY(c->InterpolerTrajectoire(0, 2460000.5 + t));
    const DefObjetSup &o = c->ObjetsSupDef[0];
    QCOMPARE_NEAR(o.x, 120.0 * factor, 1e-9);
    QCOMPARE_NEAR(o.y, -(90.0 * factor), 1e-9);
    QCOMPARE_NEAR(o.z, 0.01 * factor, 1e-12);
}

void TestTrajectories::coverageOfTheDate()
{
    std::vector<TrajectorySample> samples = {
        {2460000.5, 1, 2, 3}, {2460001.5, 1, 2, 3}, {2460002.5, 1, 2, 3}};
    auto c = layerWith(samples);
    c->JourJulien = 2460000.5;
    QVERIFY(c->TrajectoireCouvreDate(0));
    c->JourJulien = 2460002.5;
    QVERIFY(c->TrajectoireCouvreDate(0));
    c->JourJulien = 2460002.6;
    QVERIFY(!c->TrajectoireCouvreDate(0));
    QVERIFY(!c->TrajectoireCouvreDate(1));
    QVERIFY(!c->TrajectoireCouvreDate(-1));
    c->ObjetsSupDef[0].trajectory.front().t = 0.0; // a first time of 0 never covers a date
    c->JourJulien = 2460001.0;
    QVERIFY(!c->TrajectoireCouvreDate(0));
    c->ObjetsSupDef[0].trajectory.clear();
    QVERIFY(!c->TrajectoireCouvreDate(0));
}

void TestTrajectories::catmullRomEnds()
{
    const Vector3d p0(0, 0, 0), p1(1, 2, 3), p2(4, -1, 2), p3(9, 9, 9);
    QVERIFY(CalculsAstronomiques::InterpolationCatmullRom(p0, p1, p2, p3, 0.0) == p1);
    QVERIFY((CalculsAstronomiques::InterpolationCatmullRom(p0, p1, p2, p3, 1.0) - p2).Length() < 1e-12);
    // Points evenly spaced on a line: the spline is that line.
    const Vector3d mid = CalculsAstronomiques::InterpolationCatmullRom(
        Vector3d(0, 0, 0), Vector3d(1, 1, 1), Vector3d(2, 2, 2), Vector3d(3, 3, 3), 0.25);
    QVERIFY((mid - Vector3d(1.25, 1.25, 1.25)).Length() < 1e-12);
}

void TestTrajectories::specialObjects()
{
    CalculsAstronomiques c;
    c.Planete[BodyEarth].X = 100.0;
    c.Planete[BodyEarth].Y = 50.0;
    c.Planete[BodyMoon].X = 100.4;
    c.Planete[BodyMoon].Y = 50.0;
    c.Planete[BodyJupiter].X = 700.0;
    c.PositionObservateur[0] = 100.0;
    c.PositionObservateur[1] = 50.0;
    c.ObjetsSupDef.resize(2);
    c.ObjetsSupDef[0].diameter = 10.0;
    c.ObjetsSupDef[0].observerDistance = -1.0;
    // Without another locked object of kind 12 the distances keep their values.
    c.CalculApollo11(0, -1, TYPE_ADDITIONAL_OBJECT);
    QCOMPARE(c.ObjetsSupDef[0].x, 100.2);
    QCOMPARE(c.ObjetsSupDef[0].observerDistance, -1.0);
    c.CalculApollo11(0, 0, TYPE_ADDITIONAL_OBJECT);
    QCOMPARE(c.ObjetsSupDef[0].observerDistance, -1.0);
    c.CalculApollo11(0, 1, TYPE_ADDITIONAL_OBJECT);
    QCOMPARE_NEAR(c.ObjetsSupDef[0].observerDistance, 0.2, 1e-12);
    QCOMPARE_NEAR(c.ObjetsSupDef[0].surfaceDistance, (0.2 - 10.0 / 2000000.0), 1e-12);
    c.CalculDiscovery(1, -1, TYPE_ADDITIONAL_OBJECT);
    QCOMPARE(c.ObjetsSupDef[1].x, 0.999 * 700.0);
}

QTEST_GUILESS_MAIN(TestTrajectories)
#include "test_trajectories.moc"
