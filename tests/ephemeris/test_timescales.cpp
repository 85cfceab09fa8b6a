// Time scales and deltaT: the conversion modes, the deltaT model over its
// four ranges, Greenwich sidereal time and the calendar conversions.
#include "TestSupport.h"

#include <QtTest>

#include "app/Units.h"
#include "ephemeris/TimeScales.h"

#include <cmath>

class TestTimeScales : public QObject
{
    Q_OBJECT
  private slots:
    void init();
    void modes();
    void deltaT_data();
    void deltaT();
    void siderealTime_data();
    void siderealTime();
    void apparentSiderealTime();
    void calendar_data();
    void calendar();
};

void TestTimeScales::init()
{
    TimeScales = TimeScaleState();
}

void TestTimeScales::modes()
{
    // No deltaT whatever the override.
    TimeScales.inputJulianDay = 2460000.5;
    TimeScales.mode = 0;
    TimeScales.deltaTOverride = 69.2;
    QCOMPARE(UpdateTimeScales(), 0);
    QCOMPARE(TimeScales.ut, 2460000.5);
    QCOMPARE(TimeScales.tt, 2460000.5);

    // Input is UT.
    TimeScales.mode = 2;
    UpdateTimeScales();
    QCOMPARE(TimeScales.ut, 2460000.5);
    QCOMPARE(TimeScales.tt, 2460000.5 + 69.2 / 86400.0);
    QCOMPARE(TimeScales.deltaTUsed, 69.2);

    // Input is TT, the module's own model (table value of 2017 start: 68.59 s).
    TimeScales.mode = 1;
    TimeScales.deltaTOverride = 0.0;
    TimeScales.inputJulianDay = 2451545.0 + 17.0 * 365.25;
    UpdateTimeScales();
    QCOMPARE(TimeScales.tt, TimeScales.inputJulianDay);
    QCOMPARE_NEAR(TimeScales.deltaTUsed, 68.59, 1e-9);
    QCOMPARE(TimeScales.ut, TimeScales.tt - TimeScales.deltaTUsed / 86400.0);

    // Any other mode leaves UT and TT as they were.
    TimeScales.mode = 7;
    TimeScales.inputJulianDay = 0.0;
    UpdateTimeScales();
    QCOMPARE(TimeScales.tt, 2451545.0 + 17.0 * 365.25);
}

void TestTimeScales::deltaT_data()
{
    QTest::addColumn<double>("year");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("tolerance");
    // Values of the published yearly series (Astronomical Almanac / USNO) at the start of a year.
    QTest::newRow("1800") << 1800.0 << 13.70 << 1e-9;
    QTest::newRow("1700") << 1700.0 << 9.0 << 1e-9;
    QTest::newRow("1900") << 1900.0 << -2.72 << 1e-9;
    QTest::newRow("1950") << 1950.0 << 29.15 << 1e-9;
    QTest::newRow("2000") << 2000.0 << 63.83 << 1e-9;
    QTest::newRow("2017") << 2017.0 << 68.59 << 1e-9;
    // Between the last two table years (2016: 68.10 s, 2017: 68.59 s) only the linear term applies.
    QTest::newRow("2016.5 linear only") << 2016.5 << (68.10 + 68.59) / 2.0 << 1e-9;
    // Before 1700 the century table serves even where the yearly series has values.
    QTest::newRow("1620 century table") << 1620.0 << 120.0 + 0.2 * (9.0 - 120.0) << 1e-9;
    // Century table, linear between 1600 (120 s) and 1700 (9 s).
    QTest::newRow("1699.5") << 1699.5 << 120.0 + 0.995 * (9.0 - 120.0) << 1e-9;
    QTest::newRow("1000") << 1000.0 << 1570.0 << 1e-9;
    // Morrison & Stephenson (2004) parabola -20 + 32 u^2, u = (year - 1820) / 100.
    QTest::newRow("-1000 parabola") << -1000.0 << 25427.68 << 1e-6;
    QTest::newRow("3000 parabola") << 3000.0 << -20.0 + 32.0 * 11.8 * 11.8 << 1e-6;
    // The cubic meets the parabola at 2117 (262.2688 s).
    QTest::newRow("2117 cubic") << 2117.0 << 262.2688 << 1e-9;
    QTest::newRow("2117+ parabola") << 2117.0 + 1e-9 << 262.2688 << 1e-6;
}

void TestTimeScales::deltaT()
{
    QFETCH(double, year);
    QFETCH(double, seconds);
    QFETCH(double, tolerance);
    QCOMPARE_NEAR(DeltaT(year), seconds, tolerance);
}

void TestTimeScales::siderealTime_data()
{
    QTest::addColumn<double>("ut");
    QTest::addColumn<double>("tt");
    QTest::addColumn<double>("radians");
    // erfa.gmst06 (Debian python3-erfa 2.0.0.1), tools/reference/reduction_references.py.
    QTest::newRow("J2000") << 2451545.0 << 2451545.0 << 4.8949612831508285;
    QTest::newRow("1987 Apr 10 0h") << 2446895.5 << 2446895.5 << 3.4503974036641987;
    QTest::newRow("1987 Apr 10 19h21m") << 2446896.30625 << 2446896.30625 << 2.2469000006369755;
    QTest::newRow("2023 Feb 24 18h, TT = UT + 69.2 s")
        << 2460000.25 << 2460000.25 + 69.2 / 86400.0 << 1.1232157019383942;
}

void TestTimeScales::siderealTime()
{
    QFETCH(double, ut);
    QFETCH(double, tt);
    QFETCH(double, radians);
    // The polynomial form agrees with the Earth-rotation-angle form to well under 1 ms of time.
    const double gmst = GreenwichMeanSiderealTime(ut, tt);
    QVERIFY(gmst >= 0.0 && gmst < 2.0 * units::Pi);
    QCOMPARE_NEAR(gmst, radians, 1e-3 * 15.0 * units::ArcsecondsToRadians);
}

void TestTimeScales::apparentSiderealTime()
{
    // Meeus, Astronomical Algorithms 2nd ed., ex. 12.a: 1987 Apr 10 0h UT, equation of the
    // equinoxes -0.2317 s (dpsi = -3.788", eps = 23 26' 36.850"); the series here differ by a few mas.
    const double jd = 2446895.5;
    const double equation = GreenwichApparentSiderealTime(jd, jd) - GreenwichMeanSiderealTime(jd, jd);
    const double seconds = equation * 86400.0 / (2.0 * units::Pi);
    QCOMPARE_NEAR(seconds, -0.2317, 0.002);
}

void TestTimeScales::calendar_data()
{
    QTest::addColumn<qint64>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("day");
    QTest::addColumn<double>("jd");
    QTest::addColumn<int>("flag");
    // Meeus, Astronomical Algorithms 2nd ed., ch. 7 (ex. 7.a, 7.b and the J2000 epoch).
    QTest::newRow("J2000") << qint64(2000) << 1 << 1.5 << 2451545.0 << 1;
    QTest::newRow("7.a 1957 Oct 4.81") << qint64(1957) << 10 << 4.81 << 2436116.31 << 0;
    QTest::newRow("7.b 333 Jan 27.5 (Julian)") << qint64(333) << 1 << 27.5 << 1842713.0 << 0;
    QTest::newRow("1582 Oct 15 Gregorian") << qint64(1582) << 10 << 15.0 << 2299160.5 << 0;
    QTest::newRow("1999 Dec 31") << qint64(1999) << 12 << 31.0 << 2451543.5 << 1;
    // -584 May 28.63 (Meeus ch. 7) is the year -585 of the historical numbering.
    QTest::newRow("-585 May 28.63") << qint64(-585) << 5 << 28.63 << 1507900.13 << 0;
}

void TestTimeScales::calendar()
{
    QFETCH(qint64, year);
    QFETCH(int, month);
    QFETCH(double, day);
    QFETCH(double, jd);
    QFETCH(int, flag);
    QCOMPARE_NEAR(CalendarToJulianDay(year, month, day), jd, 1e-6);
    QCOMPARE(JulianDayToCalendarYear(jd), 0);
    QCOMPARE(qint64(CalendarYear.year), year);
    QCOMPARE(int(CalendarYear.flag), flag);
}

QTEST_GUILESS_MAIN(TestTimeScales)
#include "test_timescales.moc"
