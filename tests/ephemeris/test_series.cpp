// Analytical planetary and lunar series and the orbit solver: the published
// J2000 values of the series, agreement with a JPL-based ephemeris over
// 1600-2600, and the three Keplerian branches against closed-form orbits.
#include "TestSupport.h"

#include <QtTest>

#include <cmath>

#include "app/Units.h"
#include "ephemeris/AnalyticalSeries.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Reductions.h"
#include "test_ephemeris_references.h"

namespace
{

// Angle between two directions given as longitude/latitude in degrees, arcseconds.
double SeparationArcsec(double l1, double b1, double l2, double b2)
{
    const Vector3d a(std::cos(b1 * units::DegreesToRadians) * std::cos(l1 * units::DegreesToRadians),
                     std::cos(b1 * units::DegreesToRadians) * std::sin(l1 * units::DegreesToRadians),
                     std::sin(b1 * units::DegreesToRadians));
    const Vector3d b(std::cos(b2 * units::DegreesToRadians) * std::cos(l2 * units::DegreesToRadians),
                     std::cos(b2 * units::DegreesToRadians) * std::sin(l2 * units::DegreesToRadians),
                     std::sin(b2 * units::DegreesToRadians));
    return std::atan2(a.Cross(b).Length(), a.Dot(b)) * units::RadiansToDegrees * 3600.0;
}

const char *const BodyName[11] = {"Sun",    "Mercury", "Venus",   "Earth", "Mars", "Jupiter",
                                  "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};

} // namespace

class TestSeries : public QObject
{
    Q_OBJECT

  private slots:
    void init() { apparentPlaceState.fileMode = false; }

    // The values the series must give at JD 2451545.0 (TT), to the digits published.
    void referenceValuesAtJ2000()
    {
        double mars[3];
        EvaluatePlanetSeries(MarsSeriesTable, mars, J2000);
        QCOMPARE(std::round(units::Fold360(mars[0] * units::RadiansToDegrees) * 1e4) / 1e4, 359.4473);
        QCOMPARE(std::round(mars[1] * units::RadiansToDegrees * 1e4) / 1e4, -1.4197);
        QCOMPARE(std::round(mars[2] * 1e6) / 1e6, 1.391207);

        double emb[3];
        EvaluateBarycentreSeries(BarycentreSeriesTable, emb, 3, J2000);
        QCOMPARE(std::round(units::Fold360(emb[0] * units::RadiansToDegrees) * 1e4) / 1e4, 100.3794);
        QCOMPARE(std::round(emb[2] * 1e6) / 1e6, 0.983310);

        Vector3d rect;
        Vector3d polar;
        MoonGeocentric(rect, polar, J2000);
        QCOMPARE(std::round(units::Fold360(polar.x * units::RadiansToDegrees) * 1e4) / 1e4, 223.3189);
        QCOMPARE(std::round(polar.y * units::RadiansToDegrees * 1e4) / 1e4, 5.1709);
        QCOMPARE(std::round(polar.z * 1e10) / 1e10, 0.0026902030);
        QCOMPARE(std::round(polar.z * units::KmPerAUReductions * 10.0) / 10.0, 402448.6);
        // The rectangular vector is the same place in the mean equator of date.
        QCOMPARE_NEAR(rect.Length(), polar.z, 1e-15);
    }

    // Heliocentric J2000 positions of the nine planet records (the Earth from
    // the barycentre series) against swetest/DE431, every 7 years 1600-2600.
    void planetsAgainstJplBasedEphemeris()
    {
        // Worst angular error allowed per body over 1600-2600 and over
        // 1900-2100, arcseconds, and worst relative distance error. The goal
        // of 1" holds for Mercury, Venus, the Earth, Mars and Saturn over the
        // whole span and for all but Neptune and Pluto near the present. The
        // others are held to their measured worst plus a margin: the series
        // were fitted to DE404, the reference is DE431, and the differences
        // (mean-motion drifts of Jupiter, Uranus and Neptune, Pluto's orbit)
        // grow away from the present.
        //                              Me   Ve   Ea   Ma   Ju   Sa   Ur   Ne   Pl
        const double tolerance[10] = {0, 1.0, 1.0, 1.0, 1.0, 2.0, 1.0, 3.5, 9.0, 20.0};
        const double recentTolerance[10] = {0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 2.5, 2.0};
        const double distanceTolerance[10] = {0, 1e-6, 1e-6, 1e-6, 1e-6, 3e-6, 3e-6, 3e-6, 5e-6, 2e-5};
        double worst[10] = {};
        double worstJd[10] = {};
        double worstRecent[10] = {};
        double worstDistance[10] = {};
        for (const HeliocentricReference &r : HeliocentricJ2000Swetest) {
            OrbitElements *record = &PlanetRecords[r.body - 1];
            Vector3d position;
            Vector3d polar;
            QCOMPARE(SolveOrbit(record, position, polar, r.jdTT), 0);
            const double error = SeparationArcsec(polar.x * units::RadiansToDegrees,
                                                  polar.y * units::RadiansToDegrees, r.longitude, r.latitude);
            if (error > worst[r.body]) {
                worst[r.body] = error;
                worstJd[r.body] = r.jdTT;
            }
            if (std::fabs(r.jdTT - J2000) < 36525.0)
                worstRecent[r.body] = std::max(worstRecent[r.body], error);
            worstDistance[r.body] =
                std::max(worstDistance[r.body], std::fabs(polar.z - r.distance) / r.distance);
            // The planet's position vector is its polar coordinates in the J2000 equator.
            QCOMPARE_NEAR(position.Length(), polar.z, 1e-12);
        }
        for (int b = 1; b <= 9; ++b) {
            qInfo("%-8s worst %.3f arcsec at JD %.1f (1900-2100: %.3f), worst relative distance error %.2e",
                  BodyName[b], worst[b], worstJd[b], worstRecent[b], worstDistance[b]);
        }
        for (int b = 1; b <= 9; ++b) {
            QVERIFY2(worst[b] <= tolerance[b], BodyName[b]);
            QVERIFY2(worstRecent[b] <= recentTolerance[b], BodyName[b]);
            QVERIFY2(worstDistance[b] < distanceTolerance[b], BodyName[b]);
        }
    }

    // Geocentric Moon (ecliptic of date) against swetest/DE431, every 7 years.
    // The goal of 2" holds from 1600 to 2450; the error grows roughly with
    // the square of the time from the present (the lunar secular terms of
    // the DE404 fit against DE431) and reaches 2.9" by 2600: the whole span is
    // held to 3.5".
    void moonAgainstJplBasedEphemeris()
    {
        double worst = 0.0;
        double worstJd = 0.0;
        double worstGoal = 0.0;
        double worstKm = 0.0;
        const double goalEnd = 2616093.5; // 2450-01-01
        for (const HeliocentricReference &r : MoonGeocentricSwetest) {
            Vector3d rect;
            Vector3d polar;
            MoonGeocentric(rect, polar, r.jdTT);
            const double error = SeparationArcsec(polar.x * units::RadiansToDegrees,
                                                  polar.y * units::RadiansToDegrees, r.longitude, r.latitude);
            if (error > worst) {
                worst = error;
                worstJd = r.jdTT;
            }
            if (r.jdTT < goalEnd)
                worstGoal = std::max(worstGoal, error);
            worstKm = std::max(worstKm, std::fabs(polar.z * units::KmPerAUReductions - r.distance));
        }
        qInfo("Moon     worst %.3f arcsec at JD %.1f (1600-2450: %.3f), worst distance error %.3f km", worst,
              worstJd, worstGoal, worstKm);
        QVERIFY(worst <= 3.5);
        QVERIFY(worstGoal <= 2.0);
        QVERIFY(worstKm < 1.0);
    }

    // Keplerian motion: each branch against an orbit whose place is known in
    // closed form (ecliptic elements of J2000, so no precession applies).
    void keplerianBranches_data()
    {
        QTest::addColumn<double>("eccentricity");
        QTest::addColumn<double>("axis"); // a, or q for e >= 1
        QTest::addColumn<double>("dailyMotion");
        QTest::addColumn<double>("meanAnomaly"); // degrees at the epoch
        QTest::addColumn<double>("days");        // time after the epoch
        QTest::addColumn<double>("anomaly");     // expected true anomaly, degrees
        QTest::addColumn<double>("distance");    // expected distance, AU

        // Meeus, Astronomical Algorithms, ex. 30.a: e = 0.1, M = 5 deg gives E = 5.554589 deg.
        const double e = 0.1;
        const double E = 5.554589 * units::DegreesToRadians;
        QTest::newRow("elliptic, Meeus 30.a")
            << e << 1.0 << 1.0 << 5.0 << 0.0
            << 2.0 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2)) * units::RadiansToDegrees
            << 1.0 - e * std::cos(E);
        // Daily motion 0 with a = 1 AU: 0.9856076686 degrees per day on a circle.
        QTest::newRow("circular, derived daily motion")
            << 0.0 << 1.0 << 0.0 << 0.0 << 100.0 << 98.56076686 << 1.0;
        // Parabola (Barker): D = tan(v/2) = 1 is reached t = sqrt(2 q^3) (D + D^3/3) / k days after
        // perihelion.
        const double q = 1.5;
        QTest::newRow("parabolic, v = 90 deg")
            << 1.0 << q << 0.0 << 0.0 << std::sqrt(2.0 * q * q * q) * (4.0 / 3.0) / 0.01720209895 << 90.0
            << 2.0 * q;
        // Hyperbola, e = 2, q = 1 (A = 1): H = 1 is reached when e sinh H - H = k t / A^1.5.
        QTest::newRow("hyperbolic, H = 1")
            << 2.0 << 1.0 << 0.0 << 0.0 << (2.0 * std::sinh(1.0) - 1.0) / 0.01720209895
            << 2.0 * std::atan(std::sqrt(3.0) * std::tanh(0.5)) * units::RadiansToDegrees
            << 2.0 * std::cosh(1.0) - 1.0;
    }

    void keplerianBranches()
    {
        QFETCH(double, eccentricity);
        QFETCH(double, axis);
        QFETCH(double, dailyMotion);
        QFETCH(double, meanAnomaly);
        QFETCH(double, days);
        QFETCH(double, anomaly);
        QFETCH(double, distance);

        OrbitElements body;
        body.epoch = 2450000.5;
        body.equinox = J2000;
        body.semiMajorAxis = axis;
        body.eccentricity = eccentricity;
        body.dailyMotion = dailyMotion;
        body.meanAnomaly = meanAnomaly;
        Vector3d position;
        Vector3d polar;
        QCOMPARE(SolveOrbit(&body, position, polar, body.epoch + days), 0);
        QCOMPARE_NEAR2(units::Fold360(polar.x / units::DegreesToRadians), anomaly, 2e-6,
                       qPrintable(QString::number(polar.x / units::DegreesToRadians, 'f', 8)));
        QCOMPARE_NEAR(polar.y, 0, 1e-12);
        QCOMPARE_NEAR(polar.z, distance, 1e-8 * distance);
        // Argument of perihelion and node turn the orbit in longitude only.
        body.perihelion = 30.0;
        body.node = 40.0;
        Vector3d turned;
        QCOMPARE(SolveOrbit(&body, position, turned, body.epoch + days), 0);
        QCOMPARE_NEAR(units::Fold360(turned.x / units::DegreesToRadians - polar.x / units::DegreesToRadians),
                      70.0, 1e-9);
    }

    // Two comets near the parabola, close to perihelion, where the mean anomaly
    // is a few 1e-8 rad: C/2023 A3 (hyperbolic, q = 0.391411 AU, e = 1.000091,
    // a = 4300 AU) and C/2020 F3 (elliptic, q = 0.294606 AU, e = 0.999241). The
    // reference is the same two-body motion solved at 60 digits by mpmath:
    //   /usr/bin/python3 tools/reference/hyperbolic_kepler_reference.py
    // (columns: comet, JD TT, J2000 ecliptic longitude and latitude in degrees,
    // distance in AU). A solver that stops on an absolute residual is off by
    // hundreds of km here.
    void cometsNearTheParabola()
    {
        struct Row {
            int comet;
            double jdTT, longitude, latitude, distance;
        };
        const Row rows[] = {
            {0, 2460581.2408, 65.1087658699844, -30.8199482658648, 0.391411},
            {0, 2460581.2908, 64.8174404565135, -30.6845918404334, 0.391413414596549},
            {0, 2460580.9408, 66.8737812101323, -31.6180607184396, 0.391497912967027},
            {0, 2460581.5408, 63.3732670702011, -29.9983117590587, 0.391497912967027},
            {0, 2460580.7408, 68.0663374554904, -32.1361556880351, 0.391652361417193},
            {0, 2460583.2408, 54.1279695157267, -24.9913964948912, 0.395249237692179},
            {0, 2460551.2408, 174.255377142566, -21.6630568227217, 0.844189297990169},
            {0, 2460946.2408, 282.57710577001, 40.5399581880526, 5.25679210400484},
            {1, 2459034.9161, 35.2691228044322, 28.1497768092136, 0.294606170341234},
            {1, 2459034.9561, 34.985352082672, 28.392804718391, 0.294610258491457},
            {1, 2459034.8561, 35.6923729280292, 27.7841449971693, 0.294610258491457},
            {1, 2459035.9061, 27.8568334900304, 33.9487981904076, 0.296302889603124},
            {1, 2459029.9061, 62.7619547289688, -2.04340026878579, 0.33366245861315},
            {1, 2459134.9061, 245.15006597606, 4.96090962136973, 2.11370704164199},
        };
        OrbitElements comets[2];
        comets[0].epoch = 2460581.2408;     // perihelion, 2024 September 27.7408 TT
        comets[0].semiMajorAxis = 0.391411; // q
        comets[0].eccentricity = 1.000091;
        comets[0].perihelion = 308.4937;
        comets[0].node = 21.5594;
        comets[0].inclination = 139.1105;
        comets[1].epoch = 2459034.9061; // perihelion, 2020 July 4.4061 TT; mean anomaly 0
        comets[1].semiMajorAxis = 0.294606 / (1.0 - 0.999241);
        comets[1].eccentricity = 0.999241;
        comets[1].perihelion = 37.3860;
        comets[1].node = 61.0972;
        comets[1].inclination = 129.1538;
        comets[0].equinox = comets[1].equinox = J2000;
        const auto rectangular = [](double longitude, double latitude, double distance) {
            return Vector3d(std::cos(latitude) * std::cos(longitude),
                            std::cos(latitude) * std::sin(longitude), std::sin(latitude)) *
                   distance;
        };
        for (const Row &r : rows) {
            Vector3d position;
            Vector3d polar;
            QCOMPARE(SolveOrbit(&comets[r.comet], position, polar, r.jdTT), 0);
            const double km = (rectangular(polar.x, polar.y, polar.z) -
                               rectangular(r.longitude * units::DegreesToRadians,
                                           r.latitude * units::DegreesToRadians, r.distance))
                                  .Length() *
                              units::KmPerAU;
            QVERIFY2(
                km < 0.05,
                qPrintable(QString("comet %1, JD %2: %3 km").arg(r.comet).arg(r.jdTT, 0, 'f', 4).arg(km)));
        }
    }

    // An element record with another equinox is precessed to J2000: the
    // same numbers given for the B1950 equinox put the body about 0.70 degree
    // further on in J2000 longitude (50 years of general precession).
    void equinoxOfTheElements()
    {
        OrbitElements body;
        body.epoch = J2000;
        body.equinox = J2000;
        body.semiMajorAxis = 2.0;
        body.dailyMotion = 0.3;
        Vector3d p2000, l2000, p1950, l1950;
        SolveOrbit(&body, p2000, l2000, J2000 + 10.0);
        body.equinox = 2433282.4235; // B1950
        SolveOrbit(&body, p1950, l1950, J2000 + 10.0);
        // General precession over 50 years: 50.29 arcsec per year.
        QCOMPARE_NEAR((l1950.x - l2000.x) / units::DegreesToRadians * 3600.0, 50.0 * 50.29, 5.0);
    }

    // A null record is refused and its outputs are left as they were.
    void nullRecord()
    {
        Vector3d position(1, 2, 3);
        Vector3d polar(4, 5, 6);
        QCOMPARE(SolveOrbit(nullptr, position, polar, J2000), 1);
        QCOMPARE(position, Vector3d(1, 2, 3));
        QCOMPARE(polar, Vector3d(4, 5, 6));
    }

    // A planet record keeps the last series results.
    void planetRecordKeepsSeriesResults()
    {
        OrbitElements &mars = PlanetRecords[3];
        Vector3d position;
        Vector3d polar;
        SolveOrbit(&mars, position, polar, J2000 + 100.0);
        QCOMPARE(mars.epoch, J2000 + 100.0);
        QCOMPARE(mars.equinox, J2000);
        QCOMPARE_NEAR(mars.radius, polar.z, 1e-12);
        QCOMPARE_NEAR(std::remainder(mars.meanLongitude - polar.x, 2 * units::Pi), 0, 1e-12);
    }
};

QTEST_GUILESS_MAIN(TestSeries)
#include "test_series.moc"
