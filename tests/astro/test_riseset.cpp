// Rise, transit and set: the hour-angle method and the Moon search.
// References:
//  - PyEphem 4.1.4 (Debian package python3-ephem), Paris, local day 2024 March 15
//    (UTC+1); command and definitions in tools/reference/riseset_reference.py:
//      /usr/bin/python3 tools/reference/riseset_reference.py
//      Sun geometric 2024/3/15 07:03:12 2024/3/15 12:59:21 2024/3/15 18:56:24
//      Sun standard 2024/3/15 07:02:48 2024/3/15 12:59:21 2024/3/15 18:56:48
//      Moon geometric 2024/3/15 09:18:29 2024/3/15 17:35:31 2024/3/15 00:47:53
//      Moon standard 2024/3/15 09:11:23 2024/3/15 17:35:31 2024/3/15 00:55:01
//  - Meeus, Astronomical Algorithms, 2nd ed. (1998), example 15.a: Venus at Boston
//    on 1988 March 20: rising 12h25m26s, transit 19h40m30s, setting 2h54m40s UT
//    (m1 = 0.51766, m0 = 0.81980, m2 = 0.12130 after interpolation).
#include "astro/CalculsAstronomiques.h"
#include "app/Units.h"

#include "ephemeris/ApparentPlaces.h"

#include "TestSupport.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <thread>

namespace
{

constexpr double kSecondsPerRad = 86400.0 / units::TwoPi;
constexpr double kMoonShift = 0.019; // rad of clock: the search's allowance for limb and refraction

double clock(int h, int m, int s)
{
    return (h * 3600.0 + m * 60.0 + s) / kSecondsPerRad;
}

// Difference of two clock angles in seconds of time, across midnight as well.
double secondsApart(double a, double b)
{
    return std::fabs(units::FoldPi(a - b)) * kSecondsPerRad;
}

// Paris, 2024 March 15 at local noon, UTC+1.
void setParis(CalculsAstronomiques &c, double day)
{
    c.LongitudeObservateur = -2.3522 * units::DegreesToRadians; // west positive
    c.LatitudeObservateur = 48.8566 * units::DegreesToRadians;
    c.SinLatitude = std::sin(c.LatitudeObservateur);
    c.CosLatitude = std::cos(c.LatitudeObservateur);
    c.AltitudeObservateur = 0.0;
    c.FuseauHoraire = 1.0;
    c.Annee = 2024;
    c.Mois = 3;
    c.Jour = day;
    c.Heure = 12;
    c.Minute = 0;
    c.Seconde = 0;
    c.CalculTemps();
}

} // namespace

class TestRiseSet : public QObject
{
    Q_OBJECT
  private slots:
    void venusAtBostonMeeus15a()
    {
        // The hour-angle method takes the place at 0h and counts the hour angle at the
        // solar rate. Meeus' interpolation refines by the sidereal rate and by Venus'
        // motion, which nearly cancel for a body moving like the Sun: within a minute.
        CalculsAstronomiques c;
        c.LatitudeObservateur = 42.3333 * units::DegreesToRadians;
        c.FuseauHoraire = 0.0;
        c.FractionJourTU = 0.0;
        c.TempsSideralLocal =
            (177.74208 - 71.08333) * units::DegreesToRadians; // apparent sidereal time at 0h UT, Boston
        double rise, transit, set;
        QVERIFY(c.CalculLeverCoucher(rise, transit, set, false, false, 41.73129 * units::DegreesToRadians,
                                     18.44092 * units::DegreesToRadians));
        QVERIFY(secondsApart(rise, clock(12, 25, 26)) < 60.0);
        QVERIFY(secondsApart(transit, clock(19, 40, 30)) < 60.0);
        QVERIFY(secondsApart(set, clock(2, 54, 40)) < 60.0);
    }

    void hourAngleEdges_data()
    {
        QTest::addColumn<double>("dec");
        QTest::addColumn<bool>("rises");
        QTest::newRow("circumpolar") << 80.0 << false;
        QTest::newRow("never rises") << -80.0 << false;
        QTest::newRow("ordinary") << 10.0 << true;
    }
    void hourAngleEdges()
    {
        QFETCH(double, dec);
        QFETCH(bool, rises);
        CalculsAstronomiques c;
        c.LatitudeObservateur = 45.0 * units::DegreesToRadians;
        c.FractionJourTU = 0.5;
        c.TempsSideralLocal = 1.0;
        double rise = 0, transit = 0, set = 0;
        QCOMPARE(c.CalculLeverCoucher(rise, transit, set, false, false, 1.0, dec * units::DegreesToRadians),
                 rises);
        if (!rises) {
            QCOMPARE(rise, -1.0);
            QCOMPARE(transit, -1.0);
            QCOMPARE(set, -1.0);
        } else {
            QCOMPARE_NEAR(transit, units::Pi, 1e-12); // zero hour angle at 12:00 UT, zone 0
            QCOMPARE_NEAR(std::remainder(transit - rise - (set - transit), 2.0 * units::Pi), 0, 1e-12);
        }
    }

    void sunAtParis()
    {
        CalculsAstronomiques c;
        setParis(c, 15);
        const ApparentPlaceBlock block = ComputeApparentPlaces(
            0, 1, "", c.JourJulien, c.LongitudeObservateur * units::RadiansToDegrees,
            c.LatitudeObservateur * units::RadiansToDegrees, 0.0, 10.0, 0.0, OrbitElements{});
        double rise, transit, set;
        QVERIFY(c.CalculLeverCoucher(rise, transit, set, false, true, block.slot[BodySun].column[ApparentRA],
                                     block.slot[BodySun].column[ApparentDec]));
        QVERIFY2(secondsApart(rise, clock(7, 3, 12)) < 60.0,
                 qPrintable(QString::number(rise * kSecondsPerRad)));
        QVERIFY2(secondsApart(transit, clock(12, 59, 21)) < 60.0,
                 qPrintable(QString::number(transit * kSecondsPerRad)));
        QVERIFY2(secondsApart(set, clock(18, 56, 24)) < 60.0,
                 qPrintable(QString::number(set * kSecondsPerRad)));
        // The usual almanac definition (upper limb, standard refraction): the same minute.
        QVERIFY(secondsApart(rise, clock(7, 2, 48)) < 60.0);
        QVERIFY(secondsApart(set, clock(18, 56, 48)) < 60.0);
    }

    void moonAtParis()
    {
        CalculsAstronomiques c;
        setParis(c, 15);
        const double entryJulianDay = c.JourJulien;
        double rise, transit, set;
        QVERIFY(c.CalculLeverCoucher(rise, transit, set, true, false, 0.0, 0.0));
        // The search finds the whole minute before the centre crosses the horizon
        // (topocentric, no refraction): within a minute of that crossing.
        QVERIFY2(secondsApart(rise + kMoonShift, clock(9, 18, 29)) < 75.0,
                 qPrintable(QString::number((rise + kMoonShift) * kSecondsPerRad)));
        QVERIFY2(secondsApart(set - kMoonShift, clock(0, 47, 53)) < 75.0,
                 qPrintable(QString::number((set - kMoonShift) * kSecondsPerRad)));
        QVERIFY2(secondsApart(transit, clock(17, 35, 31)) < 75.0,
                 qPrintable(QString::number(transit * kSecondsPerRad)));
        // Its fixed 4.35-minute allowance for the limb and refraction stands for about
        // 7 minutes at this latitude and season: within 4 minutes of the almanac times.
        QVERIFY(secondsApart(rise, clock(9, 11, 23)) < 240.0);
        QVERIFY(secondsApart(set, clock(0, 55, 1)) < 240.0);
        // The date and the time step are those from before the search.
        QCOMPARE(c.Jour, 15.0);
        QCOMPARE(c.Heure, 12.0);
        QCOMPARE_NEAR(c.JourJulien, entryJulianDay, 1e-9);
    }

    // The Moon's rise, set and upper transit over many local days at three latitudes, days without
    // a rise or a set among them, against PyEphem 4.1.4 (the topocentric centre on the true horizon,
    // no refraction; the transit with the Moon up; a day on which the Moon neither rises nor sets
    // has no events, as for a star that never sets), rows printed by
    //     /usr/bin/python3 tools/reference/moon_riseset_table.py
    // The search finds the whole minute before each crossing (the series agree with PyEphem to a
    // second or two); rise and set carry its fixed allowance for the limb and refraction.
    void moonEventsThroughTheDays_data()
    {
        QTest::addColumn<double>("east");     // longitude, degrees east
        QTest::addColumn<double>("latitude"); // degrees
        QTest::addColumn<double>("zone");     // FuseauHoraire, hours
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("riseSeconds"); // local clock; -1: none that day
        QTest::addColumn<int>("setSeconds");
        QTest::addColumn<int>("transitSeconds");
        QTest::newRow("Paris 2025-01-02") << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 2 << 39370 << 71369 << 55045;
        QTest::newRow("Paris 2025-01-06") << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 6 << 43459 << -1 << 66666;
        QTest::newRow("Paris 2025-01-10") << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 10 << 49073 << 19624 << 79565;
        QTest::newRow("Paris 2025-01-14") << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 14 << 64383 << 33823 << 4010;
        QTest::newRow("Paris 2025-01-18") << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 18 << 81934 << 38421 << 15365;
        QTest::newRow("Paris 2025-01-22") << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 22 << 7776 << 41584 << 24986;
        QTest::newRow("Paris 2025-01-26") << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 26 << 24604 << 49283 << 36962;
        QTest::newRow("Paris 2025-01-30") << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 30 << 33646 << 67950 << 50423;
        QTest::newRow("Paris 2025-02-03") << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 3 << 37603 << -1 << 62233;
        QTest::newRow("Paris 2025-02-07") << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 7 << 44281 << 16532 << 75542;
        QTest::newRow("Paris 2025-02-11") << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 11 << 60665 << 28385 << -1;
        QTest::newRow("Paris 2025-02-15") << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 15 << 77866 << 32337 << 10282;
        QTest::newRow("Paris 2025-02-19") << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 19 << 3853 << 35675 << 20045;
        QTest::newRow("Paris 2025-02-23") << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 23 << 20011 << 44650 << 32287;
        QTest::newRow("Paris 2025-02-27") << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 27 << 27760 << 64110 << 45519;
        QTest::newRow("Reykjavik 2025-01-02") << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 2 << 47903 << 68111 << 57487;
        QTest::newRow("Reykjavik 2025-01-06") << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 6 << 44853 << 2388 << 69091;
        QTest::newRow("Reykjavik 2025-01-10") << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 10 << 41280 << 32139 << 82041;
        QTest::newRow("Reykjavik 2025-01-14") << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 14 << 59298 << 44099 << 6467;
        QTest::newRow("Reykjavik 2025-01-18") << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 18 << 84405 << 41376 << 17760;
        QTest::newRow("Reykjavik 2025-01-22") << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 22 << 15043 << 38768 << 27391;
        QTest::newRow("Reykjavik 2025-01-26") << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 26 << -1 << -1 << -1;
        QTest::newRow("Reykjavik 2025-01-30") << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 30 << 40675 << 66272 << 52863;
        QTest::newRow("Reykjavik 2025-02-03") << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 3 << 37879 << 544 << 64666;
        QTest::newRow("Reykjavik 2025-02-07") << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 7 << -1 << -1 << -1;
        QTest::newRow("Reykjavik 2025-02-11") << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 11 << 57239 << 37022 << 1947;
        QTest::newRow("Reykjavik 2025-02-15") << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 15 << 81200 << 34518 << 12674;
        QTest::newRow("Reykjavik 2025-02-19") << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 19 << 12573 << 31462 << 22455;
        QTest::newRow("Reykjavik 2025-02-23") << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 23 << -1 << -1 << -1;
        QTest::newRow("Reykjavik 2025-02-27") << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 27 << 33707 << 63581 << 47958;
        QTest::newRow("Sydney 2025-01-02") << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 2 << 24233 << 76043 << 50408;
        QTest::newRow("Sydney 2025-01-06") << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 6 << 40431 << 83338 << 62161;
        QTest::newRow("Sydney 2025-01-10") << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 10 << 57190 << 2934 << 74750;
        QTest::newRow("Sydney 2025-01-14") << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 14 << 71329 << 16558 << -1;
        QTest::newRow("Sydney 2025-01-18") << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 18 << 78539 << 31830 << 11023;
        QTest::newRow("Sydney 2025-01-22") << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 22 << 84480 << 45307 << 20614;
        QTest::newRow("Sydney 2025-01-26") << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 26 << 4960 << 59665 << 32240;
        QTest::newRow("Sydney 2025-01-30") << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 30 << 20180 << 70812 << 45795;
        QTest::newRow("Sydney 2025-02-03") << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 3 << 36771 << 78052 << 57681;
        QTest::newRow("Sydney 2025-02-07") << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 7 << 53646 << -1 << 70727;
        QTest::newRow("Sydney 2025-02-11") << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 11 << 66241 << 12530 << 84376;
        QTest::newRow("Sydney 2025-02-15") << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 15 << 72855 << 27358 << 5961;
        QTest::newRow("Sydney 2025-02-19") << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 19 << 79040 << 40910 << 15636;
        QTest::newRow("Sydney 2025-02-23") << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 23 << 122 << 55022 << 27565;
        QTest::newRow("Sydney 2025-02-27") << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 27 << 15831 << 65354 << 40906;
    }
    void moonEventsThroughTheDays()
    {
        QFETCH(double, east);
        QFETCH(double, latitude);
        QFETCH(double, zone);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, riseSeconds);
        QFETCH(int, setSeconds);
        QFETCH(int, transitSeconds);
        CalculsAstronomiques c;
        setParis(c, day);
        c.LongitudeObservateur = -east * units::DegreesToRadians;
        c.LatitudeObservateur = latitude * units::DegreesToRadians;
        c.SinLatitude = std::sin(c.LatitudeObservateur);
        c.CosLatitude = std::cos(c.LatitudeObservateur);
        c.FuseauHoraire = zone;
        c.Annee = year;
        c.Mois = month;
        c.CalculTemps();
        double rise, transit, set;
        c.CalculLeverCoucher(rise, transit, set, true, false, 0.0, 0.0);
        // The whole minute before the event: up to a minute (and the rounding of the reference
        // seconds) ahead of it, never after it.
        const auto check = [](const char *what, double found, double shift, int expected) {
            if (expected < 0) {
                QVERIFY2(found == -1.0, qPrintable(QStringLiteral("%1 at %2 s, none expected")
                                                       .arg(what)
                                                       .arg(found * kSecondsPerRad)));
                return;
            }
            const double ahead = units::FoldPi(expected / kSecondsPerRad - (found + shift)) * kSecondsPerRad;
            QVERIFY2(found >= 0.0 && ahead > -3.0 && ahead < 63.0,
                     qPrintable(QStringLiteral("%1 at %2 s, expected the minute before %3 s")
                                    .arg(what)
                                    .arg(found == -1.0 ? -1.0 : (found + shift) * kSecondsPerRad)
                                    .arg(expected)));
        };
        check("rise", rise, kMoonShift, riseSeconds);
        check("set", set, -kMoonShift, setSeconds);
        check("transit", transit, 0.0, transitSeconds);
    }

    // Upper transits of the Moon at Paris, PyEphem 4.1.4 (no refraction), from
    // /usr/bin/python3 tools/reference/moon_transit_reference.py:
    //     UT 2025/9/5 22:22:14   UTC+1 2025/9/5 23:22:14
    //     UT 2025/9/6 23:11:47   UTC+1 2025/9/7 00:11:47
    //     UT 2025/9/8 00:00:17   UTC+1 2025/9/8 01:00:17
    // In UT, September 7 has none: the next transit comes 17 s after its end, so
    // the search's last whole minute before it is midnight itself, which belongs
    // to September 8 only when the minutes of the search are exact.
    void moonTransitOnlyOnItsDay_data()
    {
        QTest::addColumn<double>("zone");        // FuseauHoraire, hours
        QTest::addColumn<double>("day");         // of 2025 September
        QTest::addColumn<int>("transitSeconds"); // local clock; -1: no transit that day
        QTest::newRow("UT, Sep 6") << 0.0 << 6.0 << (23 * 3600 + 11 * 60 + 47);
        QTest::newRow("UT, Sep 7, none") << 0.0 << 7.0 << -1;
        QTest::newRow("UT, Sep 8, just after midnight") << 0.0 << 8.0 << 17;
        QTest::newRow("UTC+1, Sep 6, none") << 1.0 << 6.0 << -1;
        QTest::newRow("UTC+1, Sep 7") << 1.0 << 7.0 << (11 * 60 + 47);
    }
    void moonTransitOnlyOnItsDay()
    {
        QFETCH(double, zone);
        QFETCH(double, day);
        QFETCH(int, transitSeconds);
        CalculsAstronomiques c;
        setParis(c, day);
        c.FuseauHoraire = zone;
        c.Annee = 2025;
        c.Mois = 9;
        c.CalculTemps();
        double rise, transit, set;
        c.CalculLeverCoucher(rise, transit, set, true, false, 0.0, 0.0);
        if (transitSeconds < 0) {
            QVERIFY2(transit == -1.0, qPrintable(QString::number(transit * kSecondsPerRad)));
        } else {
            // The last whole minute before the meridian passage.
            QVERIFY2(transit >= 0.0 && secondsApart(transit, transitSeconds / kSecondsPerRad) < 75.0,
                     qPrintable(QString::number(transit * kSecondsPerRad)));
        }
    }

    void moonSearchEndsOnUnvalidatedDates_data()
    {
        QTest::addColumn<double>("day");
        QTest::newRow("day 0") << 0.0;
        QTest::newRow("day 32") << 32.0;
        QTest::newRow("fractional day") << 15.5;
        QTest::newRow("negative day") << -3.0;
    }
    void moonSearchEndsOnUnvalidatedDates()
    {
        QFETCH(double, day);
        // The search runs on a worker; a search that does not end in 60 s fails the
        // test and ends the process, which a hanging search could not do itself.
        auto search = std::make_shared<std::packaged_task<bool()>>([day]() {
            CalculsAstronomiques c;
            setParis(c, day);
            double rise, transit, set;
            c.CalculLeverCoucher(rise, transit, set, true, false, 0.0, 0.0);
            // A result, when there is one, is a clock angle.
            for (double v : {rise, transit, set})
                if (v != -1.0 && !(v >= 0.0 && v < units::TwoPi))
                    return false;
            return c.Jour == day; // the entry fields come back unchanged
        });
        std::future<bool> done = search->get_future();
        std::thread([search]() { (*search)(); }).detach();
        if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            qCritical("the Moon search did not end");
            std::_Exit(1);
        }
        QVERIFY(done.get());
    }
};

QTEST_GUILESS_MAIN(TestRiseSet)
#include "test_riseset.moc"
