// Precession between J2000 and the computation date.
// References: Meeus, Astronomical Algorithms (2nd ed.), example 21.b: theta
// Persei, alpha0 = 41.054063 deg, delta0 = 49.227750 deg (J2000, proper motion
// applied) to 2028 Nov 13.19 TD (JD 2462088.69): alpha = 41.547214 deg,
// delta = 49.348483 deg, with the IAU 1976 angles, which the IAU 2006 angles
// used here leave by less than 0.05" at that date. Far from J2000, the places
// PyEphem precesses (tools/reference/precession_references.py, libastro's IAU
// 1976 angles: at most 0.4" a century from the IAU 2006 ones).
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include <QtTest>

#include <omp.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// Angle between two places (rad), arcseconds.
double separationArcsec(units::SkyPoint a, units::SkyPoint b)
{
    return units::AngularSeparation(a, b) * units::RadiansToArcseconds;
}
} // namespace

class TestPrecessionJ2000 : public QObject
{
    Q_OBJECT
  private slots:
    void init() { c = std::make_unique<CalculsAstronomiques>(); }

    void meeusExample()
    {
        c->JourJulien = 2462088.69;
        double ra = 41.054063 * units::DegreesToRadians, dec = 49.227750 * units::DegreesToRadians;
        c->CorrectionPrecession(ra, dec, false);
        const double error = separationArcsec(
            {ra, dec}, {41.547214 * units::DegreesToRadians, 49.348483 * units::DegreesToRadians});
        QVERIFY2(error < 0.1, qPrintable(QStringLiteral("%1 arcsec").arg(error)));
    }

    // A century and more from J2000, both ways: to the date within the two models' difference, and
    // back to J2000 where it started (the inverse rotation, not the same angles a century back).
    void farFromJ2000_data()
    {
        QTest::addColumn<double>("jd");
        QTest::addColumn<double>("ra0");
        QTest::addColumn<double>("dec0");
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        // tools/reference/precession_references.py
        QTest::newRow("1900 January 1.0, 215.55 -13.07")
            << 2415020.500000 << 215.550 << -13.070 << 214.1965654 << -12.6131399;
        QTest::newRow("1900 January 1.0, 36.4 18.95")
            << 2415020.500000 << 36.400 << 18.950 << 35.0089922 << 18.4978067;
        QTest::newRow("1900 January 1.0, 101.29 -16.72")
            << 2415020.500000 << 101.290 << -16.720 << 100.1729598 << -16.6163092;
        QTest::newRow("1900 January 1.0, 10 80")
            << 2415020.500000 << 10.000 << 80.000 << 8.2324501 << 79.4501686;
        QTest::newRow("1900 January 1.0, 280 -75")
            << 2415020.500000 << 280.000 << -75.000 << 276.6568993 << -75.0806724;
        QTest::newRow("1950 June 1.0, 215.55 -13.07")
            << 2433433.500000 << 215.550 << -13.070 << 214.8781474 << -12.8444244;
        QTest::newRow("1950 June 1.0, 10 80")
            << 2433433.500000 << 10.000 << 80.000 << 9.1084410 << 79.7277281;
        QTest::newRow("2100 November 20.5, 215.55 -13.07")
            << 2488393.000000 << 215.550 << -13.070 << 216.9214392 << -13.5229478;
        QTest::newRow("2100 November 20.5, 36.4 18.95")
            << 2488393.000000 << 36.400 << 18.950 << 37.8107954 << 19.3978575;
        QTest::newRow("2100 November 20.5, 101.29 -16.72")
            << 2488393.000000 << 101.290 << -16.720 << 102.4172972 << -16.8353504;
        QTest::newRow("2100 November 20.5, 10 80")
            << 2488393.000000 << 10.000 << 80.000 << 11.9158861 << 80.5513247;
        QTest::newRow("2100 November 20.5, 280 -75")
            << 2488393.000000 << 280.000 << -75.000 << 283.3374500 << -74.8864061;
        QTest::newRow("2150 January 1.0, 215.55 -13.07")
            << 2506331.500000 << 215.550 << -13.070 << 217.5913021 << -13.7404727;
        QTest::newRow("2150 January 1.0, 280 -75")
            << 2506331.500000 << 280.000 << -75.000 << 284.9461900 << -74.8196315;
    }
    void farFromJ2000()
    {
        QFETCH(double, jd);
        QFETCH(double, ra0);
        QFETCH(double, dec0);
        QFETCH(double, ra);
        QFETCH(double, dec);
        c->JourJulien = jd;
        const units::SkyPoint start{ra0 * units::DegreesToRadians, dec0 * units::DegreesToRadians};
        double a = start.lon, d = start.lat;
        c->CorrectionPrecession(a, d, false);
        const double centuries = std::fabs(jd - 2451545.0) / 36525.0;
        const double error =
            separationArcsec({a, d}, {ra * units::DegreesToRadians, dec * units::DegreesToRadians});
        QVERIFY2(error < 0.45 * centuries + 0.05, qPrintable(QStringLiteral("%1 arcsec").arg(error)));
        c->CorrectionPrecession(a, d, true);
        const double back = separationArcsec({a, d}, start);
        QVERIFY2(back < 1e-6, qPrintable(QStringLiteral("%1 arcsec").arg(back)));
    }

    void epochOfTheAngles()
    {
        // J2000.0 (JD 2451545.0): the identity in both directions.
        c->JourJulien = 2451545.0;
        for (bool toJ2000 : {false, true}) {
            double ra = 1.0, dec = 0.5;
            c->CorrectionPrecession(ra, dec, toJ2000);
            QVERIFY(std::fabs(ra - 1.0) < 1e-15);
            QVERIFY(std::fabs(dec - 0.5) < 1e-15);
        }
    }

    void anglesKeptWithinOneDay()
    {
        // Dates 0.9 day apart reuse the angles (same output); 1.1 day apart recompute.
        double ra1 = 1.0, dec1 = 0.3, ra2 = 1.0, dec2 = 0.3, ra3 = 1.0, dec3 = 0.3;
        c->JourJulien = 2470000.0;
        c->CorrectionPrecession(ra1, dec1, false);
        c->JourJulien = 2470000.9;
        c->CorrectionPrecession(ra2, dec2, false);
        QCOMPARE(ra2, ra1);
        QCOMPARE(dec2, dec1);
        c->JourJulien = 2470002.0;
        c->CorrectionPrecession(ra3, dec3, false);
        QVERIFY(ra3 != ra2);

        // A flag change recomputes even on the same date; the first call ever computes even at JD 0.
        auto fresh = std::make_unique<CalculsAstronomiques>();
        fresh->JourJulien = 0.0;
        double ra = 1.0, dec = 0.3;
        fresh->CorrectionPrecession(ra, dec, false);
        QVERIFY(std::fabs(ra - 1.0) > 0.1); // 67 centuries of precession
    }

    void outputRanges_data()
    {
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<bool>("toJ2000");
        QTest::newRow("north pole") << 0.0 << units::HalfPi << false;
        QTest::newRow("south pole, back") << 3.0 << -units::HalfPi << true;
        QTest::newRow("just below 2 pi") << units::TwoPi - 1e-12 << 0.0 << true;
        QTest::newRow("negative ra in") << -0.5 << 0.2 << false;
    }
    void outputRanges()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(bool, toJ2000);
        for (double jd : {2451544.5, 2451545.0, 2415020.0, 2488070.0}) {
            c->JourJulien = jd;
            double a = ra, d = dec;
            c->CorrectionPrecession(a, d, toJ2000);
            QVERIFY2(a >= 0.0 && a < units::TwoPi, qPrintable(QString::number(a, 'g', 17)));
            QVERIFY(d >= -units::HalfPi && d <= units::HalfPi);
            QVERIFY(std::isfinite(a) && std::isfinite(d));
        }
    }

    void concurrentCallers()
    {
        // Threads of an OpenMP team precess a grid of directions while the date and the
        // direction flag change between rounds; every thread must get what one thread gets.
        const int count = 20000;
        std::vector<double> ra(count), dec(count);
        for (int i = 0; i < count; ++i) {
            ra[i] = std::fmod(i * 0.37, units::TwoPi);
            dec[i] = std::asin(std::fmod(i * 0.013, 2.0) - 1.0);
        }
        const double dates[] = {2451545.0, 2460000.5, 2460000.7, 2440000.0, 2470000.0};
        for (double jd : dates) {
            for (bool toJ2000 : {false, true}) {
                c->JourJulien = jd;
                std::vector<double> serialRa(ra), serialDec(dec);
                for (int i = 0; i < count; ++i)
                    c->CorrectionPrecession(serialRa[i], serialDec[i], toJ2000);

                // Another date in between, so the threads must refill the shared angles.
                double r = 0.1, d = 0.1;
                c->JourJulien = jd + 50.0;
                c->CorrectionPrecession(r, d, !toJ2000);
                c->JourJulien = jd;

                std::vector<double> parallelRa(ra), parallelDec(dec);
                const CalculsAstronomiques *layer = c.get();
#pragma omp parallel for num_threads(4) schedule(dynamic, 64)
                for (int i = 0; i < count; ++i) {
                    layer->CorrectionPrecession(parallelRa[i], parallelDec[i], toJ2000);
                    if (i % 97 == 0) { // the other direction, from another thread, at the same time
                        double x = parallelRa[i], y = parallelDec[i];
                        layer->CorrectionPrecession(x, y, !toJ2000);
                    }
                }
                for (int i = 0; i < count; ++i) {
                    QCOMPARE(parallelRa[i], serialRa[i]);
                    QCOMPARE(parallelDec[i], serialDec[i]);
                }
            }
        }
    }

  private:
    std::unique_ptr<CalculsAstronomiques> c;
};

QTEST_GUILESS_MAIN(TestPrecessionJ2000)
#include "test_precession_j2000.moc"
