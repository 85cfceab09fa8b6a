// Built-in element sets and body constants: the list, the constants of the
// body slots, and the orbits themselves checked against published values:
// Kepler's third law with the parents' published GM, and the distances of
// Phobos and Deimos from Mars given by python3-ephem.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

// Distance from the parent (km) of an element set at Julian day jd, two-body ellipse.
double keplerDistance(const DefElementsOrbitaux &set, double jd)
{
    const double M = units::FoldTwoPi((jd - set.epoch) * set.meanMotion + set.meanAnomaly);
    double E = M;
    for (int i = 0; i < 100; ++i)
        E = M + set.eccentricity * std::sin(E);
    const double a = set.q / (1.0 - set.eccentricity) * units::KmPerAU;
    return a * (1.0 - set.eccentricity * std::cos(E));
}

// python3-ephem 4.1.4 (tools/reference/builtin_elements_references.py): Julian day, light time
// Earth-Mars (days), distance of Phobos and of Deimos from Mars (Mars radii).
struct MarsMoonReference {
    double jd, lightTime, phobos, deimos;
};
const MarsMoonReference kMarsMoons[] = {
    {2451545.00, 0.010682438, 2.802664, 6.909791}, {2451545.05, 0.010684005, 2.786811, 6.911012},
    {2451545.10, 0.010685571, 2.748920, 6.912067}, {2451545.15, 0.010687137, 2.714879, 6.912578},
    {2451545.20, 0.010688703, 2.730533, 6.912319}, {2451545.25, 0.010690269, 2.775660, 6.911338},
    {2451545.30, 0.010691836, 2.803196, 6.909984}, {2451545.35, 0.010693402, 2.794666, 6.908786},
    {2451545.40, 0.010694968, 2.766663, 6.908259}, {2451545.45, 0.010696534, 2.722956, 6.908687},
    {2451545.50, 0.010698100, 2.719304, 6.910013}, {2451545.55, 0.010699667, 2.757343, 6.911849},
    {2451545.60, 0.010701234, 2.797679, 6.913634},
};
constexpr double kMarsRadiusKm = 3396.19; // IAU 2015 equatorial radius

} // namespace

class TestBuiltinElements : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        c = std::make_unique<CalculsAstronomiques>();
        c->InitialiserElementsOrbitaux();
    }

    void listAndKinds()
    {
        QCOMPARE(c->ElementsOrbitaux.size(), std::size_t(8));
        const int kinds[8] = {1, 1, 3, 3, 1, 1, 1, 1};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(int(c->ElementsOrbitaux[i].kind), kinds[i]);
        QCOMPARE(c->ElementsOrbitaux[6].epoch, 2447763.5);
        QCOMPARE(c->ElementsOrbitaux[6].meanAnomaly, 0.6292959150990755);
        QCOMPARE(c->ElementsOrbitaux[6].meanMotion, 0.017446692339305268);
        // The start-up calls it once; a second call appends rather than replaces.
        c->InitialiserElementsOrbitaux();
        QCOMPARE(c->ElementsOrbitaux.size(), std::size_t(16));
    }

    // Kepler's third law: n^2 a^3 = GM of the parent (JPL published GM, km^3/s^2) within 0.5 %.
    // With the axis taken as q / (1 - e), Nereid's orbit is only right when q is the periapsis
    // distance: the published axis used as q would make it four times too large.
    void thirdLaw_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<double>("gm");
        QTest::newRow("Phobos around Mars") << 0 << 42828.37;
        QTest::newRow("Deimos around Mars") << 1 << 42828.37;
        QTest::newRow("Proteus around Neptune") << 4 << 6836527.1;
        QTest::newRow("Triton around Neptune") << 5 << 6836527.1;
        QTest::newRow("Nereid around Neptune") << 6 << 6836527.1;
        QTest::newRow("Charon around Pluto (system GM)") << 7 << 975.5;
    }
    void thirdLaw()
    {
        QFETCH(int, set);
        QFETCH(double, gm);
        const DefElementsOrbitaux &e = c->ElementsOrbitaux[std::size_t(set)];
        const double a = e.q / (1.0 - e.eccentricity) * units::KmPerAU;
        const double n = e.meanMotion / 86400.0;
        const double aKepler = std::cbrt(gm / (n * n));
        QCOMPARE_NEAR2(a / aKepler, 1.0, 0.005,
                       qPrintable(QString("a %1 km, Kepler %2 km").arg(a).arg(aKepler)));
    }

    // Distance from Mars over 0.6 day (about two Phobos revolutions) against python3-ephem, the moons
    // seen at the time light left Mars. The distance swings by 280 km for Phobos over each orbit.
    void marsMoonDistances()
    {
        for (const MarsMoonReference &r : kMarsMoons) {
            const double phobos = keplerDistance(c->ElementsOrbitaux[0], r.jd - r.lightTime);
            const double deimos = keplerDistance(c->ElementsOrbitaux[1], r.jd - r.lightTime);
            QCOMPARE_NEAR2(phobos, r.phobos * kMarsRadiusKm, 40.0,
                           qPrintable(QString("Phobos JD %1: %2 km, ephem %3 km")
                                          .arg(r.jd)
                                          .arg(phobos)
                                          .arg(r.phobos * kMarsRadiusKm)));
            QCOMPARE_NEAR2(deimos, r.deimos * kMarsRadiusKm, 30.0,
                           qPrintable(QString("Deimos JD %1: %2 km, ephem %3 km")
                                          .arg(r.jd)
                                          .arg(deimos)
                                          .arg(r.deimos * kMarsRadiusKm)));
        }
    }

    void bodyConstants_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<double>("diameter");
        QTest::addColumn<float>("magnitude");
        QTest::newRow("Sun") << 0 << 1392000.0 << -30.0f;
        QTest::newRow("Earth") << 3 << 12756.0 << 0.0f;
        QTest::newRow("Moon") << 10 << 3474.8 << -12.9f;
        QTest::newRow("Galileo entry") << 15 << 0.02 << 100.0f;
        QTest::newRow("Phobos") << 16 << 22.0 << 12.83f;
        QTest::newRow("Triton slot") << 33 << 2706.0 << -1.32f;
        QTest::newRow("Telesto") << 38 << 32.6 << 25.0f;
        QTest::newRow("slot 39") << 39 << 1392000.0 << -30.0f;
    }
    void bodyConstants()
    {
        QFETCH(int, slot);
        QFETCH(double, diameter);
        QFETCH(float, magnitude);
        QCOMPARE(c->Planete[std::size_t(slot)].Diametre, diameter);
        QCOMPARE(c->Planete[std::size_t(slot)].MagnitudeAbsolue, magnitude);
    }

    void slot40AndOrientation()
    {
        auto fresh = std::make_unique<CalculsAstronomiques>();
        fresh->Planete[BodyNotComputed].Diametre = 123.0;
        fresh->AnglesOrientationSatellites[3] = {1.0f, 2.0f, 3.0f};
        fresh->InitialiserElementsOrbitaux();
        QCOMPARE(fresh->Planete[BodyNotComputed].Diametre, 123.0); // not written
        QCOMPARE(fresh->Planete[BodyNotComputed].MagnitudeAbsolue, 100.0f);
        for (std::size_t i = 0; i < fresh->AnglesOrientationSatellites.size(); ++i) {
            const std::array<float, 3> expected =
                i == 6 ? std::array<float, 3>{0.49f, -0.095f, 0.16f} : std::array<float, 3>{0.0f, 0.0f, 0.0f};
            QCOMPARE(fresh->AnglesOrientationSatellites[i], expected);
        }
    }

  private:
    std::unique_ptr<CalculsAstronomiques> c;
};

QTEST_GUILESS_MAIN(TestBuiltinElements)
#include "test_builtin_elements.moc"
