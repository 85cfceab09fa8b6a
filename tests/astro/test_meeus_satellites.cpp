// Galilean satellites against Meeus, Astronomical Algorithms (2nd ed., 1998),
// chapter 44: the worked example of the higher-accuracy method for 1992
// December 16, 0h UT (X1 = -3.4502, Y1 = +0.2137, X2 = +7.4418, Y2 = +0.2753,
// X3 = +1.2010, Y3 = +0.5900, X4 = +7.0720, Y4 = +1.0291). The rougher values
// of the same date in example 44.a (X3 = +1.24, Y3 = +0.65, Y4 = +1.10) belong
// to the chapter's low-accuracy method and are not what this theory gives.
// The Saturnian reduction is checked against the properties of its published
// elements, and satellites I to VIII against TASS 1.7 (IMCCE, Vienne & Duriez),
// an independent theory whose series the program also carries.
//
// The theory gives each satellite's longitude, latitude and radius on
// Jupiter's equator; Meeus' published X, Y are apparent rectangular
// coordinates seen from the Earth, in Jupiter radii. The test completes the
// chain of the chapter's higher-accuracy method (rotations through Jupiter's
// equator and orbit to the ecliptic of date, projection on the sky, light-time
// and perspective corrections). Jupiter's geocentric place of date, light-time
// corrected, comes from PyEphem 4.1.4 (Debian package python3-ephem):
//   /usr/bin/python3 tools/reference/galilean_reference.py
// printed: 191.80444583331777 1.2414726996066947 5.661164283752441
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/MeeusSatelliteTheories.h"
#include "astro/SatelliteTheories.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/Vector3d.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>

namespace
{

// 1992 Dec 16 0h UT = JDE 2448972.50068 (Meeus 44.a).
constexpr double kJde = 2448972.50068;
// Jupiter seen from the Earth at that date (PyEphem, see above): ecliptic of date.
constexpr double kJupiterLongitude = 191.80444583331777; // degrees
constexpr double kJupiterLatitude = 1.2414726996066947;  // degrees
constexpr double kJupiterDistance = 5.661164283752441;   // AU
constexpr double kJupiterRadiusKm = 71398.0;

struct SkyXY {
    double X;
    double Y;
};

// Meeus ch. 44, last stage: satellite at longitude L (rad, precessed to the
// date), latitude B (rad), radius R (Jupiter radii) -> apparent X, Y.
struct MeeusProjection {
    double psi = 0.0; // node of Jupiter's equator, rad, of date
    double T = 0.0;   // Julian centuries from J2000

    void rotate(double X, double Y, double Z, double &A6, double &B6, double &C6) const
    {
        const double I = (3.120262 + 0.0006 * T) * units::DegreesToRadians;
        const double Omega = (100.464407 + 1.0209774 * T + 0.00040315 * T * T + 0.000000404 * T * T * T) *
                             units::DegreesToRadians;
        const double i = (1.303267 - 0.0054965 * T + 0.00000466 * T * T - 0.000000002 * T * T * T) *
                         units::DegreesToRadians;
        const double Phi = psi - Omega;
        const double lambda0 = kJupiterLongitude * units::DegreesToRadians;
        const double beta0 = kJupiterLatitude * units::DegreesToRadians;
        const double A1 = X, B1 = Y * std::cos(I) - Z * std::sin(I), C1 = Y * std::sin(I) + Z * std::cos(I);
        const double A2 = A1 * std::cos(Phi) - B1 * std::sin(Phi),
                     B2 = A1 * std::sin(Phi) + B1 * std::cos(Phi), C2 = C1;
        const double A3 = A2, B3 = B2 * std::cos(i) - C2 * std::sin(i),
                     C3 = B2 * std::sin(i) + C2 * std::cos(i);
        const double A4 = A3 * std::cos(Omega) - B3 * std::sin(Omega),
                     B4 = A3 * std::sin(Omega) + B3 * std::cos(Omega), C4 = C3;
        const double A5 = A4 * std::sin(lambda0) - B4 * std::cos(lambda0),
                     B5 = A4 * std::cos(lambda0) + B4 * std::sin(lambda0), C5 = C4;
        A6 = A5;
        B6 = C5 * std::sin(beta0) + B5 * std::cos(beta0);
        C6 = C5 * std::cos(beta0) - B5 * std::sin(beta0);
    }

    SkyXY project(double L, double B, double R, double K) const
    {
        double A6f, B6f, C6f;
        rotate(0.0, 0.0, 1.0, A6f, B6f, C6f); // the pole: orientation of the disc
        const double D = std::atan2(A6f, C6f);
        double A6, B6, C6;
        rotate(R * std::cos(L - psi) * std::cos(B), R * std::sin(L - psi) * std::cos(B), R * std::sin(B), A6,
               B6, C6);
        double X = A6 * std::cos(D) - C6 * std::sin(D);
        double Y = A6 * std::sin(D) + C6 * std::cos(D);
        const double Z = B6;
        X += std::fabs(Z) / K * std::sqrt(1.0 - (X / R) * (X / R));
        const double W = kJupiterDistance / (kJupiterDistance + Z / 2095.0);
        return {X * W, Y * W};
    }
};

} // namespace

class TestMeeusSatellites : public QObject
{
    Q_OBJECT
  private slots:
    void galileanArgumentsAtEpoch()
    {
        double v[17];
        ArgumentsGalileens(0.0, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                           v[12], v[13], v[14], v[15], v[16]);
        // Meeus ch. 44: l1 = 106.07719 deg, psi = 316.5182 deg, G = 30.23756 deg + great inequality.
        QCOMPARE_NEAR(v[0] / units::DegreesToRadians, 106.07719, 1e-4);
        QCOMPARE_NEAR(v[14] / units::DegreesToRadians, 316.5182, 1e-4);
        QCOMPARE_NEAR((v[15] - v[12]) / units::DegreesToRadians, 30.23756, 1e-4);
    }

    void galileanAgainstMeeus44a_data()
    {
        QTest::addColumn<int>("satellite");
        QTest::addColumn<double>("X");
        QTest::addColumn<double>("Y");
        QTest::addColumn<double>("K"); // differential light-time constant of the satellite
        // Higher-accuracy values of the worked example (Jupiter radii).
        QTest::newRow("Io") << 1 << -3.4502 << 0.2137 << 17295.0;
        QTest::newRow("Europa") << 2 << 7.4418 << 0.2753 << 21819.0;
        QTest::newRow("Ganymede") << 3 << 1.2010 << 0.5900 << 27558.0;
        QTest::newRow("Callisto") << 4 << 7.0720 << 1.0291 << 36548.0;
    }
    void galileanAgainstMeeus44a()
    {
        QFETCH(int, satellite);
        QFETCH(double, X);
        QFETCH(double, Y);
        QFETCH(double, K);
        CalculsAstronomiques c;
        const double tau = 0.0057755183 * kJupiterDistance; // light time, days
        const double jd = kJde - tau;
        double x = 0, y = 0, z = 0, longitude = 0;
        switch (satellite) {
        case 1:
            c.PositionIo(x, y, z, longitude, jd);
            break;
        case 2:
            c.PositionEurope(x, y, z, longitude, jd);
            break;
        case 3:
            c.PositionGanymede(x, y, z, longitude, jd);
            break;
        default:
            c.PositionCallisto(x, y, z, longitude, jd);
            break;
        }
        // Back to Meeus' L + P, B and R (Jupiter radii): undo the fixed 0.25 degree shift.
        const double radius = std::sqrt(x * x + y * y + z * z) * 1.0e6 / kJupiterRadiusKm;
        const double B = std::asin(z * 1.0e6 / kJupiterRadiusKm / radius);
        const double L = longitude + 0.25 * units::DegreesToRadians;
        QVERIFY(std::fabs(std::atan2(x, y) - units::FoldPi(longitude)) < 1e-9 ||
                std::fabs(std::fabs(std::atan2(x, y) - units::FoldPi(longitude)) - units::TwoPi) < 1e-9);

        double a[17];
        ArgumentsGalileens(jd - 2443000.5, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                           a[11], a[12], a[13], a[14], a[15], a[16]);
        const double T0 = (jd - 2433282.423) / 36525.0;
        MeeusProjection projection;
        projection.psi = a[14] + (1.3966626 * T0 + 0.0003088 * T0 * T0) * units::DegreesToRadians;
        projection.T = (kJde - 2451545.0) / 36525.0;
        const SkyXY sky = projection.project(L, B, radius, K);
        // Jupiter's place comes from another theory than Meeus' VSOP87: allow 0.002 radius
        // (a wrong periodic term of the satellite series moves X or Y by 0.01 and more).
        QCOMPARE_NEAR2(sky.X, X, 0.002, qPrintable(QString("X %1 vs %2").arg(sky.X).arg(X)));
        QCOMPARE_NEAR2(sky.Y, Y, 0.002, qPrintable(QString("Y %1 vs %2").arg(sky.Y).arg(Y)));
    }

    void saturnEquatorReduction()
    {
        double lambda = 0, gamma = 0, r = 0, Omega = 0;
        // Circular orbit: no equation of the centre, r = a.
        ElementsEquateurSaturne(lambda, gamma, r, Omega, 8.7, 0.0, 10.0, 200.0, 33.0, 120.0);
        QCOMPARE(r, 8.7);
        // An orbit in Saturn's equator has no inclination on it.
        ElementsEquateurSaturne(lambda, gamma, r, Omega, 5.0, 0.01, 28.0817, 168.8112, 40.0, 60.0);
        QCOMPARE_NEAR(gamma, 0, 1e-6);
        // Perikrone (M = 0) and apokrone (M = 180): r = a(1 - e), a(1 + e).
        ElementsEquateurSaturne(lambda, gamma, r, Omega, 10.0, 0.1, 5.0, 100.0, 0.0, 0.0);
        QCOMPARE_NEAR(r, 9.0, 1e-9);
        ElementsEquateurSaturne(lambda, gamma, r, Omega, 10.0, 0.1, 5.0, 100.0, 180.0, 0.0);
        QCOMPARE_NEAR(r, 11.0, 1e-9);
    }

    void saturnSatelliteDistances()
    {
        // Over 600 days every offset stays within the published orbit, in Saturn
        // radii of 60330 km: r = a/(1 + e cos v) for satellites I to IV (Meeus' form),
        // r = a(1 - e^2)/(1 + e cos v) for Phoebe. Each orbit is swept across its range.
        struct Orbit {
            const char *name;
            double smallestRadius, largestRadius;
            void (CalculsAstronomiques::*position)(double &, double &, double &) const;
        };
        const double phoebeA = 214.67703589303233, phoebeE = 0.16326;
        const Orbit orbits[] = {
            {"Mimas", 3.06879 / 1.01905, 3.06879 / 0.98095, &CalculsAstronomiques::PositionMimas},
            {"Enceladus", 3.94118 / 1.00485, 3.94118 / 0.99515, &CalculsAstronomiques::PositionEncelade},
            {"Tethys", 4.880998, 4.880998, &CalculsAstronomiques::PositionTethys},
            {"Dione", 6.24871 / 1.002157, 6.24871 / 0.997843, &CalculsAstronomiques::PositionDione},
            {"Phoebe", phoebeA * (1.0 - phoebeE), phoebeA * (1.0 + phoebeE),
             &CalculsAstronomiques::PositionPhoebe},
        };
        CalculsAstronomiques c;
        for (const Orbit &orbit : orbits) {
            double smallest = 1e9, largest = 0.0;
            for (int day = 0; day < 600; ++day) {
                c.JourJulien = 2444238.5 + day;
                double x = 0, y = 0, z = 0;
                (c.*orbit.position)(x, y, z);
                const double radii = std::sqrt(x * x + y * y + z * z) * 1.0e6 / 60330.0;
                smallest = std::min(smallest, radii);
                largest = std::max(largest, radii);
            }
            QVERIFY2(smallest >= orbit.smallestRadius - 1e-6, orbit.name);
            QVERIFY2(largest <= orbit.largestRadius + 1e-6, orbit.name);
            // The sweep reaches both ends (Phoebe, period 550 days, nearly).
            const double span = orbit.largestRadius - orbit.smallestRadius;
            QVERIFY2(largest - smallest >= 0.9 * span, orbit.name);
        }
    }

    void saturnSatellitesAgainstTass_data()
    {
        QTest::addColumn<int>("satellite");  // 1 Mimas .. 8 Iapetus
        QTest::addColumn<int>("tassIndex");  // slot of the same satellite in TASS 1.7
        QTest::addColumn<double>("largest"); // Saturn radii, largest distance allowed
        QTest::addColumn<double>("rms");     // Saturn radii, root mean square allowed
        // The chapter's theories are older and simpler than TASS: over 1900-2100 (1000 dates)
        // they were found to differ by (largest / rms, Saturn radii) Mimas 0.081 / 0.026,
        // Enceladus 0.015 / 0.007, Tethys 0.009 / 0.005, Dione 0.012 / 0.008, Rhea 0.039 / 0.034
        // (nearly a constant 0.2 degree along the orbit), Titan 0.064 / 0.043, Hyperion
        // 0.63 / 0.19 and Iapetus 0.42 / 0.17. A wrong term shows in the mean: Hyperion's node
        // term taken as a cosine instead of a sine gives an rms of 0.28.
        QTest::newRow("Mimas") << 1 << 0 << 0.1 << 0.03;
        QTest::newRow("Enceladus") << 2 << 1 << 0.02 << 0.009;
        QTest::newRow("Tethys") << 3 << 2 << 0.015 << 0.006;
        QTest::newRow("Dione") << 4 << 3 << 0.015 << 0.01;
        QTest::newRow("Rhea") << 5 << 4 << 0.05 << 0.04;
        QTest::newRow("Titan") << 6 << 5 << 0.08 << 0.05;
        QTest::newRow("Hyperion") << 7 << 7 << 0.7 << 0.22;
        QTest::newRow("Iapetus") << 8 << 6 << 0.5 << 0.2;
    }
    void saturnSatellitesAgainstTass()
    {
        QFETCH(int, satellite);
        QFETCH(int, tassIndex);
        QFETCH(double, largest);
        QFETCH(double, rms);
        using Position = void (CalculsAstronomiques::*)(double &, double &, double &) const;
        const Position positions[] = {
            &CalculsAstronomiques::PositionMimas,    &CalculsAstronomiques::PositionEncelade,
            &CalculsAstronomiques::PositionTethys,   &CalculsAstronomiques::PositionDione,
            &CalculsAstronomiques::PositionRhea,     &CalculsAstronomiques::PositionTitan,
            &CalculsAstronomiques::PositionHyperion, &CalculsAstronomiques::PositionJapet,
        };
        constexpr double saturnRadiusKm = 60330.0;
        constexpr double b1950 = 2433282.4235;
        // The chapter's elements refer to the ecliptic and equinox B1950 and Saturn's equator on
        // it (node 168.8112, inclination 28.0817 degrees); TASS gives the ecliptic J2000.
        const double c1 = std::cos(28.0817 * units::DegreesToRadians),
                     s1 = std::sin(28.0817 * units::DegreesToRadians);
        const double c2 = std::cos(168.8112 * units::DegreesToRadians),
                     s2 = std::sin(168.8112 * units::DegreesToRadians);
        const double epsB1950 = MeanObliquity(b1950);
        const double epsJ2000 = MeanObliquity(2451545.0);
        CalculsAstronomiques c;
        double worst = 0.0, worstDay = 0.0, sumSquares = 0.0;
        constexpr int dates = 1000;
        for (int step = 0; step < dates; ++step) {
            const double jd = 2415020.5 + 73.37 * step;
            c.JourJulien = jd;
            double x = 0, y = 0, z = 0;
            (c.*positions[satellite - 1])(x, y, z);
            // Back to the chapter's axes (x carries -Y, y carries -X), in Saturn radii.
            const double k = saturnRadiusKm / 1.0e6;
            const double X = -y / k, Y = -x / k, Z = -z / k;
            const double A1 = X, B1 = c1 * Y - s1 * Z, C1 = s1 * Y + c1 * Z;
            const double A2 = c2 * A1 - s2 * B1, B2 = s2 * A1 + c2 * B1;
            Vector3d v(A2, B2 * std::cos(epsB1950) - C1 * std::sin(epsB1950),
                       B2 * std::sin(epsB1950) + C1 * std::cos(epsB1950));
            Precess(v, b1950, 1);
            const Vector3d meeus(v.x, v.y * std::cos(epsJ2000) + v.z * std::sin(epsJ2000),
                                 -v.y * std::sin(epsJ2000) + v.z * std::cos(epsJ2000));
            double p[3];
            SaturnSatellitePosition(tassIndex, p, jd);
            const double scale = units::KmPerAU / saturnRadiusKm;
            const Vector3d tass(p[0] * scale, p[1] * scale, p[2] * scale);
            const double d = Vector3d(meeus.x - tass.x, meeus.y - tass.y, meeus.z - tass.z).Length();
            sumSquares += d * d;
            if (d > worst) {
                worst = d;
                worstDay = jd;
            }
        }
        QVERIFY2(worst <= largest,
                 qPrintable(QString("%1 Saturn radii at JD %2").arg(worst).arg(worstDay, 0, 'f', 1)));
        const double measuredRms = std::sqrt(sumSquares / dates);
        QVERIFY2(measuredRms <= rms, qPrintable(QString("rms %1 Saturn radii").arg(measuredRms)));
    }

    void tethysPeriod()
    {
        // Tethys' mean motion 190.69791226 deg/day: the offset comes back after 1.887802 days.
        CalculsAstronomiques c;
        c.JourJulien = 2444238.5;
        double x0, y0, z0, x1, y1, z1, xh, yh, zh;
        c.PositionTethys(x0, y0, z0);
        c.JourJulien += 360.0 / 190.69791226;
        c.PositionTethys(x1, y1, z1);
        c.JourJulien -= 0.5 * 360.0 / 190.69791226;
        c.PositionTethys(xh, yh, zh);
        const double r = std::sqrt(x0 * x0 + y0 * y0 + z0 * z0);
        // Small libration terms move it a little; half a period puts it across Saturn.
        QVERIFY(std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0)) < 0.08 * r);
        QVERIFY(std::sqrt((xh + x0) * (xh + x0) + (yh + y0) * (yh + y0) + (zh + z0) * (zh + z0)) < 0.08 * r);
    }
};

QTEST_GUILESS_MAIN(TestMeeusSatellites)
#include "test_meeus_satellites.moc"
