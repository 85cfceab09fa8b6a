// Apparent-place reductions and the observer stage: precession, obliquity,
// IAU 2000B nutation, angle helpers, refraction, the observer's geocentric
// place, local sidereal time, and the constellation of a direction.
#include "TestSupport.h"

#include <QtTest>

#include "app/Units.h"
#include "ephemeris/Constellation.h"
#include "ephemeris/Observer.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/TimeScales.h"

#include <cmath>

namespace
{

Vector3d Direction(double ra, double dec)
{
    return Vector3d(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

double Hours(double h, double m, double s)
{
    return (h + m / 60.0 + s / 3600.0) * units::HoursToRadians;
}

double Degrees(double d, double m, double s)
{
    return (d + m / 60.0 + s / 3600.0) * units::DegreesToRadians;
}

} // namespace

class TestReductions : public QObject
{
    Q_OBJECT
  private slots:
    void meanObliquity();
    void nutationAgainstErfa_data();
    void nutationAgainstErfa();
    void precessMeeus21b();
    void precessLongInterval_data();
    void precessLongInterval();
    void precessRoundTrip();
    void angleHelpers();
    void refraction_data();
    void refraction();
    void observer();
    void localSiderealTimeMeeus12();
    void constellation_data();
    void constellation();
};

void TestReductions::meanObliquity()
{
    // IAU 2006 (erfa.obl06): 84381.406" at J2000, 0.40912150588886237 rad on 1987 Apr 10.
    QCOMPARE_NEAR(MeanObliquity(J2000) / units::ArcsecondsToRadians, 84381.406, 1e-6);
    QCOMPARE_NEAR(MeanObliquity(2446895.5), 0.40912150588886237, 1e-5 * units::ArcsecondsToRadians);
    QCOMPARE(Reduction.coseps, std::cos(Reduction.eps));
    // The short and long polynomials meet at |T| = 2 with a jump of about 0.1".
    const double shortForm = MeanObliquity(2524595.0 - 1e-6) / units::ArcsecondsToRadians;
    const double longForm = MeanObliquity(2524595.0) / units::ArcsecondsToRadians;
    QCOMPARE_NEAR(shortForm, 84287.749, 2e-3);
    QCOMPARE_NEAR(longForm, 84287.845, 2e-3);
}

void TestReductions::nutationAgainstErfa_data()
{
    QTest::addColumn<double>("tt");
    QTest::addColumn<double>("dpsi");
    QTest::addColumn<double>("deps");
    // erfa.nut00b (Debian python3-erfa 2.0.0.1), tools/reference/reduction_references.py.
    QTest::newRow("1987 Apr 10") << 2446895.5 << -1.8330259111070618e-05 << 4.5793270908405755e-05;
    QTest::newRow("J2000") << 2451545.0 << -6.754261253992235e-05 << -2.7970923310985653e-05;
    QTest::newRow("2023 Feb 25") << 2460000.5 << -4.496465903077654e-05 << 3.753571642681161e-05;
    QTest::newRow("SOFA test date") << 2453736.5 << -9.632552291148318e-06 << 4.063197106621162e-05;
}

void TestReductions::nutationAgainstErfa()
{
    QFETCH(double, tt);
    QFETCH(double, dpsi);
    QFETCH(double, deps);
    NutationAngles(tt);
    QCOMPARE_NEAR2(Reduction.nutl, dpsi, 1e-13, qPrintable(QString::number(Reduction.nutl - dpsi)));
    QCOMPARE_NEAR2(Reduction.nuto, deps, 1e-13, qPrintable(QString::number(Reduction.nuto - deps)));
}

void TestReductions::precessMeeus21b()
{
    // Meeus, Astronomical Algorithms 2nd ed., ex. 21.b: theta Persei, J2000 2h44m11.986s
    // +49 13' 42.48", proper motion +0.03425 s and -0.0895" a year, to 2028 Nov 13.19 TD
    // (JD 2462088.69): 2h46m11.331s +49 20' 54.54". Meeus uses the IAU 1976 precession, whose rate
    // is 0.3" per century faster than the modern one: 7 ms of right ascension over these 29 years.
    const double jd = 2462088.69;
    const double years = (jd - J2000) / 365.25;
    const double ra0 = Hours(2, 44, 11.986 + 0.03425 * years);
    const double dec0 = Degrees(49, 13, 42.48 - 0.0895 * years);
    Vector3d v = Direction(ra0, dec0);
    Precess(v, jd, -1);
    Vector3d polar;
    EquatorialToPolar(v, polar);
    QCOMPARE_NEAR2(
        polar.x, Hours(2, 46, 11.331), 0.010 * 15 * units::ArcsecondsToRadians,
        qPrintable(QString::number((polar.x - Hours(2, 46, 11.331)) / (15 * units::ArcsecondsToRadians))));
    QCOMPARE_NEAR2(
        polar.y, Degrees(49, 20, 54.54), 0.05 * units::ArcsecondsToRadians,
        qPrintable(QString::number((polar.y - Degrees(49, 20, 54.54)) / units::ArcsecondsToRadians)));
    // Direction 1 takes it back to J2000.
    Precess(v, jd, 1);
    QVERIFY((v - Direction(ra0, dec0)).Length() < 1e-12);
}

void TestReductions::precessLongInterval_data()
{
    QTest::addColumn<double>("jd");
    QTest::addColumn<double>("ra0");
    QTest::addColumn<double>("dec0");
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    // erfa.ltp (Vondrak et al. 2011 long-term precession, Debian python3-erfa 2.0.0.1),
    // J2000 -> mean equator and equinox of date, tools/reference/reduction_references.py.
    QTest::newRow("-1000, north") << 1355795.0 << 0.5 << 0.3 << 6.106278702742294 << 0.015708885275274104;
    QTest::newRow("-1000, south") << 1355795.0 << 4.0 << -1.0 << 3.1816718114308915 << -0.7393998616847532;
    QTest::newRow("3000, north") << 2816795.0 << 0.5 << 0.3 << 0.744368013463041 << 0.3786585409892849;
    QTest::newRow("3000, south") << 2816795.0 << 4.0 << -1.0 << 4.36186478537612 << -1.0491938596837411;
}

void TestReductions::precessLongInterval()
{
    QFETCH(double, jd);
    QFETCH(double, ra0);
    QFETCH(double, dec0);
    QFETCH(double, ra);
    QFETCH(double, dec);
    Vector3d v = Direction(ra0, dec0);
    Precess(v, jd, -1);
    // Two long-term models three millennia from J2000: agreement to about an arc second.
    const double separation = std::acos(std::clamp(v.Dot(Direction(ra, dec)), -1.0, 1.0));
    QVERIFY2(separation < 1.5 * units::ArcsecondsToRadians,
             qPrintable(QString::number(separation / units::ArcsecondsToRadians)));
}

void TestReductions::precessRoundTrip()
{
    // J2000 leaves the vector and the current obliquity untouched.
    MeanObliquity(2446895.5);
    Vector3d v(0.3, -0.4, 0.5);
    Precess(v, J2000, 1);
    QCOMPARE(v, Vector3d(0.3, -0.4, 0.5));
    QCOMPARE(Reduction.obliquityDate, 2446895.5);
    // Precess leaves the obliquity of the target equinox current.
    Precess(v, 2446895.5, -1);
    QCOMPARE(Reduction.obliquityDate, 2446895.5);
    Precess(v, 2446895.5, 1);
    QCOMPARE(Reduction.obliquityDate, J2000);
    QVERIFY((v - Vector3d(0.3, -0.4, 0.5)).Length() < 1e-14);
}

void TestReductions::angleHelpers()
{
    QCOMPARE(PositiveAtan2(0, 0), 0.0);
    QCOMPARE(PositiveAtan2(-1, 0), units::Pi);
    QCOMPARE(PositiveAtan2(0, -1), 1.5 * units::Pi);
    QCOMPARE(PositiveAtan2(0, 1), 0.5 * units::Pi);
    QCOMPARE_NEAR(PositiveAtan2(1, -1), 1.75 * units::Pi, 1e-15);
    QCOMPARE_NEAR(PositiveAtan2(-1, -1), 1.25 * units::Pi, 1e-15);
    QCOMPARE(ReduceDegrees(-30.0), 330.0);
    QCOMPARE(ReduceDegrees(750.0), 30.0);
    QCOMPARE(NormalizeDegrees(-360.0), 0.0);
    QCOMPARE_NEAR(ReduceRadians(-0.5), (2 * units::Pi - 0.5), 1e-15);
    const double r = ReduceRadians(-1e-18);
    QVERIFY(r >= 0.0 && r < units::TwoPi);

    // Small and large angular differences agree with the difference of the polar angles.
    const Vector3d p0 = Direction(1.0, 0.2);
    double dRA, dDec;
    AngularDifference(p0, Direction(1.0 + 1e-5, 0.2 + 2e-5), dRA, dDec);
    QCOMPARE_NEAR(dRA, 1e-5, 1e-9);
    QCOMPARE_NEAR(dDec, 2e-5, 1e-9);
    AngularDifference(Direction(6.2, 0.1), Direction(0.1, 0.3), dRA, dDec);
    QCOMPARE_NEAR(dRA, (0.1 + 2 * units::Pi - 6.2), 1e-12);
    QCOMPARE_NEAR(dDec, 0.2, 1e-12);
}

void TestReductions::refraction_data()
{
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("altitude");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("tolerance");
    // Bennett (1982) / Meeus ch. 16 refraction at 1013 mbar and 20 deg C: 0.4620 deg at the
    // horizon, 0.0864 deg at 10 deg; above 15 deg 0.00452 P / ((273 + T) tan h).
    QTest::newRow("horizon") << 1013.0 << 0.0 << 0.4620 << 5e-5;
    QTest::newRow("10 deg") << 1013.0 << 10.0 << 0.0864 << 5e-5;
    QTest::newRow("45 deg") << 1013.0 << 45.0 << 0.00452 * 1013 / 293.0 << 1e-12;
    QTest::newRow("below -2") << 1013.0 << -2.5 << 0.0 << 0.0;
    QTest::newRow("zenith") << 1013.0 << 90.0 << 0.0 << 0.0;
    QTest::newRow("no pressure") << 0.0 << 5.0 << 0.0 << 0.0;
}

void TestReductions::refraction()
{
    QFETCH(double, pressure);
    QFETCH(double, altitude);
    QFETCH(double, degrees);
    QFETCH(double, tolerance);
    SetObserver(0, 45, 0, 20, pressure);
    const double r = Refraction(altitude);
    QCOMPARE_NEAR(r, degrees, tolerance);
    // The result is the refraction of the true altitude: apparent = true + R.
    if (altitude == 0.0) {
        const double apparent = altitude + r;
        const double bennett =
            1.0 / std::tan((apparent + 7.31 / (apparent + 4.4)) * units::Pi / 180.0) / 60.0 *
            (1013.0 - 80.0) / 930.0 /
            (1.0 + 0.00008 *
                       (1.0 / std::tan((apparent + 7.31 / (apparent + 4.4)) * units::Pi / 180.0) + 39.0) *
                       (20.0 - 10.0));
        QCOMPARE_NEAR(bennett, r, 1e-6);
    }
}

void TestReductions::observer()
{
    SetObserver(0, 0, 0, 10, 1010);
    QCOMPARE(CurrentObserver.geocentricLatitude, 0.0);
    QCOMPARE_NEAR(CurrentObserver.geocentricDistance, 1.0, 1e-15);
    SetObserver(0, 90, 0, 10, 1010);
    QCOMPARE_NEAR(CurrentObserver.geocentricLatitude, 90.0, 1e-12);
    // Geocentric latitude at 45 deg geodetic on the ellipsoid: atan((1 - f)^2 tan 45 deg).
    SetObserver(0, -45, 0, 10, 1010);
    const double f = 1.0 / 298.257222;
    QCOMPARE_NEAR(CurrentObserver.geocentricLatitude, -std::atan((1 - f) * (1 - f)) * 180 / units::Pi, 1e-10);
    QCOMPARE_NEAR(CurrentObserver.lightSpeedAUPerDay, 173.1446327, 1e-7);
}

void TestReductions::localSiderealTimeMeeus12()
{
    // Meeus, Astronomical Algorithms 2nd ed., ex. 12.a: 1987 Apr 10 0h UT, apparent sidereal time
    // 13h10m46.1351s (mean 13h10m46.3668s, IAU 1982); the rate here differs from IAU 1982 by
    // 0.02 s per century, 2.5 ms at that date.
    TimeScales.tt = 2446895.5;
    const double seconds = LocalApparentSiderealSeconds(2446895.5, 0.0);
    QCOMPARE_NEAR(seconds, (13 * 3600 + 10 * 60 + 46.1351), 0.004);
    // Ex. 12.b, 19h21m00s UT: mean 8h34m57.0896s, plus the same equation of the equinoxes
    // (-0.2317 s), east longitude 15 deg adds one hour.
    TimeScales.tt = 2446896.30625;
    const double later = LocalApparentSiderealSeconds(2446896.30625, 15.0);
    QCOMPARE_NEAR(later, (9 * 3600 + 34 * 60 + 57.0896 - 0.2317), 0.006);
}

void TestReductions::constellation_data()
{
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("jd");
    QTest::addColumn<QString>("name");
    // J2000 positions; constellations from ephem.constellation (Debian python3-ephem 4.1.4,
    // Roman 1987), tools/reference/reduction_references.py.
    QTest::newRow("Vega") << 4.873565482595027 << 0.6769030671802524 << J2000 << "Lyr Lyrae";
    QTest::newRow("Betelgeuse") << 1.5497291118925427 << 0.12927765276668654 << J2000 << "Ori Orionis";
    QTest::newRow("Polaris") << 0.6624317181687095 << 1.5579526427549426 << J2000 << "UMi Ursae Minoris";
    QTest::newRow("Sirius") << 1.7677943301834267 << -0.2917512739808328 << J2000 << "CMa Canis Majoris";
    QTest::newRow("Acrux") << 3.2576497766421997 << -1.1012867591569453 << J2000 << "Cru Crucis";
    QTest::newRow("5h46m +22, Taurus side")
        << 1.509709802975095 << 0.3839724354387525 << J2000 << "Tau Tauri";
    QTest::newRow("5h52m +22, Orion side")
        << 1.5358897417550101 << 0.3839724354387525 << J2000 << "Ori Orionis";
    QTest::newRow("18h18m -12, Serpens")
        << 4.790928796724435 << -0.20943951023931953 << J2000 << "Ser Serpentis";
    // Poles of B1875.0 (given in that equinox).
    QTest::newRow("north pole B1875") << 0.0 << units::HalfPi << 2405889.25855 << "UMi Ursae Minoris";
    QTest::newRow("dec -89 B1875") << 1.0 << -89.0 * units::DegreesToRadians << 2405889.25855
                                   << "Oct Octantis";
    QTest::newRow("south pole B1875") << 0.0 << -units::HalfPi << 2405889.25855 << "Constellation not found";
}

void TestReductions::constellation()
{
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, jd);
    QFETCH(QString, name);
    const Vector3d v = Direction(ra, dec) * 3.0;
    QCOMPARE(QString::fromStdString(ConstellationOfDirection(v, jd)), name);
}

QTEST_GUILESS_MAIN(TestReductions)
#include "test_reductions.moc"
