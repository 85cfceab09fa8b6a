// Orbit lines: 721 closed points, the systems shown, the size and the plane
// of each ellipse, and the shift through the body.
// The orientation is checked against the textbook relations between the
// elements and the perihelion's place (Meeus, Astronomical Algorithms, 2nd ed.,
// ch. 33): ecliptic latitude asin(sin i sin w), longitude
// Omega + atan2(cos i sin w, cos w), distance a(1 - e); Mars' mean elements of
// the date (1900-epoch series, Meeus 1st ed. table 30.A) give a = 1.5236883 AU.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>

namespace
{

double distance(const Vector3d &a, const Vector3d &b)
{
    return (a - b).Length();
}

// Scene axes: x toward ecliptic longitude 90 deg, y toward the equinox, z north.
Vector3d scenePoint(double longitude, double latitude, double r)
{
    return Vector3d(r * std::cos(latitude) * std::sin(longitude),
                    r * std::cos(latitude) * std::cos(longitude), r * std::sin(latitude));
}

} // namespace

class TestOrbitLines : public QObject
{
    Q_OBJECT
  private slots:
    void linesOfTheShownSystems()
    {
        CalculsAstronomiques c;
        c.JourJulien = 2451545.0;
        c.CalculOrbites();
        for (std::size_t k = 1; k <= 40; ++k) {
            const bool drawn = k <= 9 || k == 15 || k >= 36;
            QCOMPARE(c.Planete[k].Orbite.size(), drawn ? std::size_t(721) : std::size_t(0));
        }
        QVERIFY(c.Planete[BodySun].Orbite.empty());

        // Showing Jupiter's system adds its four satellites, nothing else.
        c.SystemesActifs[2] = true;
        c.CalculOrbites();
        for (std::size_t k = 11; k <= 14; ++k)
            QCOMPARE(c.Planete[k].Orbite.size(), std::size_t(721));
        QVERIFY(c.Planete[BodyMoon].Orbite.empty());
        QVERIFY(c.Planete[BodyPhobos].Orbite.empty());
        // Hiding it again empties their lines.
        c.SystemesActifs[2] = false;
        c.CalculOrbites();
        QVERIFY(c.Planete[BodyIo].Orbite.empty());
    }

    void closedEllipseOfTheRightSize_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<double>("a"); // AU
        QTest::addColumn<int>("system");
        QTest::newRow("Mercury") << 1 << 0.3870986 << -1;
        QTest::newRow("Mars") << 4 << 1.5236883 << -1;
        QTest::newRow("Neptune") << 8 << 30.10957 << -1;
        QTest::newRow("Io") << 11 << 0.002821035016 << 2;
        QTest::newRow("Titan") << 19 << 0.008168249716 << 3;
        QTest::newRow("Nereid") << 34 << 0.03684816802 << 5;
    }
    void closedEllipseOfTheRightSize()
    {
        QFETCH(int, slot);
        QFETCH(double, a);
        QFETCH(int, system);
        CalculsAstronomiques c;
        c.JourJulien = 2460000.5;
        for (auto &pole : c.PolesPlanetes)
            pole = QVector3D(0.1f, 0.2f, 0.97f);
        c.Planete[BodyJupiter].X = 300.0; // parents somewhere in the scene
        c.Planete[BodySaturn].Y = -1400.0;
        c.Planete[BodyNeptune].Z = 50.0;
        if (system >= 0)
            c.SystemesActifs[static_cast<std::size_t>(system)] = true;
        c.CalculOrbites();
        const std::vector<Vector3d> &line = c.Planete[static_cast<std::size_t>(slot)].Orbite;
        QCOMPARE(line.size(), std::size_t(721));
        const double aKm = a * units::MillionKmPerAU;
        // Closed: the last point (nu = 360 deg) lies on the first.
        QVERIFY(distance(line.front(), line.back()) < 1e-5 * aKm);
        // Perihelion (nu = 0) to aphelion (nu = 180 deg) is the major axis 2a.
        QCOMPARE_NEAR2(distance(line[0], line[360]), 2.0 * aKm, 1e-5 * aKm,
                       qPrintable(QString::number(distance(line[0], line[360]) / (2.0 * aKm), 'g', 10)));
        // The line passes through the body.
        const DefPlanete &body = c.Planete[static_cast<std::size_t>(slot)];
        double nearest = 1e300;
        for (const Vector3d &p : line)
            nearest = std::min(nearest, distance(p, Vector3d(body.X, body.Y, body.Z)));
        QVERIFY(nearest < 1e-9 * aKm);
    }

    void marsOrbitPlaneAndPerihelion()
    {
        CalculsAstronomiques c;
        c.JourJulien = 2451545.0;
        const double T = (c.JourJulien - 2415020.0) / 36525.0;
        const double Omega =
            (48.786442 + 0.7709917 * T - 1.4e-6 * T * T - 5.33e-6 * T * T * T) * units::DegreesToRadians;
        const double w =
            (285.431761 + 1.0697667 * T + 1.313e-4 * T * T + 4.14e-6 * T * T * T) * units::DegreesToRadians;
        const double i = (1.850333 - 6.75e-4 * T + 1.26e-5 * T * T) * units::DegreesToRadians;
        const double e = 0.0933129 + 9.2064e-5 * T - 7.7e-8 * T * T;
        const double aKm = 1.5236883 * units::MillionKmPerAU;
        // Mars placed at its perihelion: the line needs no shift and begins there.
        const Vector3d perihelion = scenePoint(Omega + std::atan2(std::cos(i) * std::sin(w), std::cos(w)),
                                               std::asin(std::sin(i) * std::sin(w)), aKm * (1.0 - e));
        c.Planete[BodyMars].X = perihelion.x;
        c.Planete[BodyMars].Y = perihelion.y;
        c.Planete[BodyMars].Z = perihelion.z;
        c.CalculOrbites();
        const std::vector<Vector3d> &line = c.Planete[BodyMars].Orbite;
        QVERIFY2(distance(line[0], perihelion) < 1e-5 * aKm,
                 qPrintable(QString::number(distance(line[0], perihelion))));
        // The Sun is the focus: aphelion at a(1 + e) opposite.
        QCOMPARE_NEAR(line[360].Length(), aKm * (1.0 + e), 1e-5 * aKm);
        // Plane: inclined by i on the ecliptic, through the node line at longitude Omega.
        const Vector3d normal = (line[180] - line[0]).Cross(line[360] - line[0]).Normalized();
        QCOMPARE_NEAR(std::acos(std::fabs(normal.z)), i, 1e-5);
        QCOMPARE_NEAR(normal.Dot(scenePoint(Omega, 0.0, 1.0)), 0, 1e-5);
    }

    void slotsWithoutElementsSitOnTheBody()
    {
        CalculsAstronomiques c;
        c.Planete[BodyHelene].X = 12.0;
        c.Planete[BodyHelene].Y = -7.0;
        c.Planete[BodyHelene].Z = 3.0;
        c.CalculOrbites();
        for (const Vector3d &p : c.Planete[BodyHelene].Orbite)
            QVERIFY(p == Vector3d(12.0, -7.0, 3.0));
    }
};

QTEST_GUILESS_MAIN(TestOrbitLines)
#include "test_orbitlines.moc"
