// Rise, transit and set: bodies followed through the day, objects of fixed place.
// References:
//  - PyEphem 4.1.4 (Debian package python3-ephem), Paris, local day 2024 March 15
//    (UTC+1); command and definitions in tools/reference/riseset_reference.py:
//      /usr/bin/python3 tools/reference/riseset_reference.py
//      Sun almanac 2024/3/15 07:03:11 2024/3/15 12:59:21 2024/3/15 18:56:25
//      Moon almanac 2024/3/15 09:11:54 2024/3/15 17:35:31 2024/3/15 00:54:29
//    (almanac: the upper limb, the horizon at -0:34 with no further refraction).
//  - Meeus, Astronomical Algorithms, 2nd ed. (1998), example 15.a: Venus at Boston
//    on 1988 March 20: rising 12h25m26s, transit 19h40m30s, setting 2h54m40s UT
//    (m1 = 0.51766, m0 = 0.81980, m2 = 0.12130 after interpolation).
//  - Artemis II at Santiago, local day 2026 April 8 (UTC-4): tools/reference/page_references.py
//    from JPL Horizons' vectors of the spacecraft (its rows "Artemis II rise/transit/set" of
//    tests/app/data/page_references.tsv): rise 21:01.1, transit 04:18.9, set 11:43.9.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/GeodeticParallax.h"
#include "astro/Trajectories.h"

#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/BodyIndex.h"

#include "TestSupport.h"

#include <QtTest>

Q_DECLARE_METATYPE(CalculsAstronomiques::HorizonDay)

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <thread>

namespace
{

constexpr double kSecondsPerRad = 86400.0 / units::TwoPi;
// The agreement asked of every event with the almanac's: a minute.
constexpr double kToleranceSeconds = 60.0;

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
    c.InitialiserElementsOrbitaux(); // the body constants of the program's start-up (the Sun's size)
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

// Santiago, 2026 April 8 at 05:10 local time (UTC-4), with Artemis II as additional object 0 from the
// table of positions the page test gives the program, cut to the samples keep takes.
template <typename Keep> void setSantiagoWithProbe(CalculsAstronomiques &c, const Keep &keep)
{
    setParis(c, 8);
    c.LongitudeObservateur = 70.6693 * units::DegreesToRadians; // west positive
    c.LatitudeObservateur = -33.4489 * units::DegreesToRadians;
    c.SinLatitude = std::sin(c.LatitudeObservateur);
    c.CosLatitude = std::cos(c.LatitudeObservateur);
    GeodeticParallaxFactors(c.LatitudeObservateur, 0.0, c.RhoSinLatitudeGeo, c.RhoCosLatitudeGeo);
    c.FuseauHoraire = -4.0;
    c.Annee = 2026;
    c.Mois = 4;
    c.Heure = 5;
    c.Minute = 10;
    c.CalculTemps();
    std::vector<TrajectorySample> samples;
    ReadTrajectoryText(testsupport::readFile(QStringLiteral(ORVALON3_SOURCE_DIR
                                                            "/tests/app/data/page-references/artemis2.xyz")),
                       samples, nullptr);
    DefObjetSup probe;
    probe.method = QStringLiteral("xyz");
    for (const TrajectorySample &sample : samples)
        if (keep(sample.t))
            probe.trajectory.push_back(sample);
    c.ObjetsSupDef.push_back(probe);
}

} // namespace

class TestRiseSet : public QObject
{
    Q_OBJECT
  private slots:
    void venusAtBostonMeeus15a()
    {
        // Venus followed through the day (its centre, 34' of refraction), UT: Meeus' interpolated
        // times within a minute.
        CalculsAstronomiques c;
        c.LongitudeObservateur = 71.0833 * units::DegreesToRadians; // west positive
        c.LatitudeObservateur = 42.3333 * units::DegreesToRadians;
        c.FuseauHoraire = 0.0;
        c.Annee = 1988;
        c.Mois = 3;
        c.Jour = 20;
        c.Heure = 12;
        c.Minute = 0;
        c.Seconde = 0;
        c.CalculTemps();
        double rise, transit, set;
        QVERIFY(c.CalculLeverCoucher(rise, transit, set, BodyVenus, 0.0, 0.0) ==
                CalculsAstronomiques::HorizonDay::RisesOrSets);
        QVERIFY2(secondsApart(rise, clock(12, 25, 26)) < kToleranceSeconds,
                 qPrintable(QString::number(rise * kSecondsPerRad)));
        QVERIFY2(secondsApart(transit, clock(19, 40, 30)) < kToleranceSeconds,
                 qPrintable(QString::number(transit * kSecondsPerRad)));
        QVERIFY2(secondsApart(set, clock(2, 54, 40)) < kToleranceSeconds,
                 qPrintable(QString::number(set * kSecondsPerRad)));
    }

    // A spacecraft near the Moon's distance moves against the stars: followed on its table through the
    // day, its events come where Horizons' vectors put them (its place at 05:10 turned at the sidereal
    // rate would rise 13 minutes early). The day's instants its table does not cover hold none of them.
    void probeFollowedOnItsTable_data()
    {
        QTest::addColumn<double>("from"); // the first and last instants (TDB, Julian day) the table keeps
        QTest::addColumn<double>("until");
        QTest::addColumn<int>("day");     // HorizonDay
        QTest::addColumn<double>("rise"); // local clock, minutes; -1 none
        QTest::addColumn<double>("transit");
        QTest::addColumn<double>("set");
        // The local day runs from JD 2461138.6667 to 2461139.6667 (UT).
        QTest::newRow("whole table") << 0.0 << 1e9 << int(CalculsAstronomiques::HorizonDay::RisesOrSets)
                                     << 1261.0833 << 258.9 << 703.85;
        QTest::newRow("table ending at 18:00")
            << 0.0 << 2461139.42 << int(CalculsAstronomiques::HorizonDay::RisesOrSets) << -1.0 << 258.9
            << 703.85;
        // Up from the evening before until its set: the table's end is no set, nor the day one above
        // the horizon throughout.
        QTest::newRow("table ending at 08:00")
            << 0.0 << 2461139.0 << int(CalculsAstronomiques::HorizonDay::RisesOrSets) << -1.0 << 258.9
            << -1.0;
        QTest::newRow("table from 15:00")
            << 2461139.29 << 1e9 << int(CalculsAstronomiques::HorizonDay::RisesOrSets) << 1261.0833 << -1.0
            << -1.0;
        QTest::newRow("table after the day")
            << 2461140.0 << 1e9 << int(CalculsAstronomiques::HorizonDay::NoPlace) << -1.0 << -1.0 << -1.0;
    }
    void probeFollowedOnItsTable()
    {
        QFETCH(double, from);
        QFETCH(double, until);
        QFETCH(int, day);
        QFETCH(double, rise);
        QFETCH(double, transit);
        QFETCH(double, set);
        CalculsAstronomiques c;
        setSantiagoWithProbe(c, [&](double t) { return t >= from && t <= until; });
        double found[3] = {-1.0, -1.0, -1.0};
        QCOMPARE(int(c.CalculLeverCoucherTrajectoire(found[0], found[1], found[2], 0)), day);
        const double expected[3] = {rise, transit, set};
        for (int k = 0; k < 3; ++k) {
            const QString what = QStringLiteral("event %1 at %2 s, expected %3 min")
                                     .arg(k)
                                     .arg(found[k] * kSecondsPerRad)
                                     .arg(expected[k]);
            if (expected[k] < 0.0)
                QVERIFY2(found[k] == -1.0, qPrintable(what));
            else
                QVERIFY2(found[k] >= 0.0 &&
                             secondsApart(found[k], expected[k] * 60.0 / kSecondsPerRad) < kToleranceSeconds,
                         qPrintable(what));
        }
    }

    void hourAngleEdges_data()
    {
        using HorizonDay = CalculsAstronomiques::HorizonDay;
        QTest::addColumn<double>("dec");
        QTest::addColumn<HorizonDay>("day");
        QTest::newRow("circumpolar") << 80.0 << HorizonDay::AboveAllDay;
        QTest::newRow("never rises") << -80.0 << HorizonDay::BelowAllDay;
        QTest::newRow("ordinary") << 10.0 << HorizonDay::RisesOrSets;
    }
    void hourAngleEdges()
    {
        using HorizonDay = CalculsAstronomiques::HorizonDay;
        QFETCH(double, dec);
        QFETCH(HorizonDay, day);
        // An object of fixed place on its meridian at 12:00 UT, zone 0.
        CalculsAstronomiques c;
        c.LatitudeObservateur = 45.0 * units::DegreesToRadians;
        c.JourJulien = 2451545.0;
        c.TempsSideralLocal = 1.0;
        double rise = 0, transit = 0, set = 0;
        QVERIFY(c.CalculLeverCoucher(rise, transit, set, -1, 1.0, dec * units::DegreesToRadians) == day);
        // It transits whether or not it rises and sets.
        QCOMPARE_NEAR(transit, units::Pi, 1e-9);
        if (day != HorizonDay::RisesOrSets) {
            QCOMPARE(rise, -1.0);
            QCOMPARE(set, -1.0);
        } else {
            QCOMPARE_NEAR(std::remainder(transit - rise - (set - transit), 2.0 * units::Pi), 0, 1e-9);
            // The hour angle turns at the sidereal rate: half the arc above the horizon of
            // dec 10 at latitude 45 (with 34' of refraction) is 6.73225 h of sidereal time.
            QCOMPARE_NEAR((set - transit) * kSecondsPerRad, 6.73225 * 3600.0 / 1.00273790935, 1.0);
        }
    }

    void sunAtParis()
    {
        CalculsAstronomiques c;
        setParis(c, 15);
        double rise, transit, set;
        QVERIFY(c.CalculLeverCoucher(rise, transit, set, BodySun, 0.0, 0.0) ==
                CalculsAstronomiques::HorizonDay::RisesOrSets);
        QVERIFY2(secondsApart(rise, clock(7, 3, 11)) < kToleranceSeconds,
                 qPrintable(QString::number(rise * kSecondsPerRad)));
        QVERIFY2(secondsApart(transit, clock(12, 59, 21)) < kToleranceSeconds,
                 qPrintable(QString::number(transit * kSecondsPerRad)));
        QVERIFY2(secondsApart(set, clock(18, 56, 25)) < kToleranceSeconds,
                 qPrintable(QString::number(set * kSecondsPerRad)));
    }

    void moonAtParis()
    {
        CalculsAstronomiques c;
        setParis(c, 15);
        const double entryJulianDay = c.JourJulien;
        const double entrySiderealTime = c.TempsSideralLocal;
        double rise, transit, set;
        QVERIFY(c.CalculLeverCoucher(rise, transit, set, BodyMoon, 0.0, 0.0) ==
                CalculsAstronomiques::HorizonDay::RisesOrSets);
        QVERIFY2(secondsApart(rise, clock(9, 11, 54)) < kToleranceSeconds,
                 qPrintable(QString::number(rise * kSecondsPerRad)));
        QVERIFY2(secondsApart(set, clock(0, 54, 29)) < kToleranceSeconds,
                 qPrintable(QString::number(set * kSecondsPerRad)));
        QVERIFY2(secondsApart(transit, clock(17, 35, 31)) < kToleranceSeconds,
                 qPrintable(QString::number(transit * kSecondsPerRad)));
        // The date and the time step are those from before the search.
        QCOMPARE(c.Jour, 15.0);
        QCOMPARE(c.Heure, 12.0);
        QCOMPARE_NEAR(c.JourJulien, entryJulianDay, 1e-9);
        QCOMPARE_NEAR(c.TempsSideralLocal, entrySiderealTime, 1e-12);
    }

    // The Sun, the Moon, Mars and Jupiter on one local day at Paris (UTC+1) and at Sydney (UTC+11),
    // the day looked at from its first hour, its noon and its late evening: the same events, each
    // within a minute of PyEphem 4.1.4 by the almanacs' rule (the Sun's and the Moon's upper limb,
    // the planets' centre, 34' of refraction), as printed (seconds after local midnight) by
    //     /usr/bin/python3 tools/reference/riseset_screens_reference.py
    void bodiesOfOneDay_data()
    {
        QTest::addColumn<double>("east");     // longitude, degrees east
        QTest::addColumn<double>("latitude"); // degrees
        QTest::addColumn<double>("zone");     // FuseauHoraire, hours
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("riseSeconds");
        QTest::addColumn<int>("transitSeconds");
        QTest::addColumn<int>("setSeconds");
        struct Row {
            const char *name;
            double east, latitude, zone;
            int body, rise, transit, set;
        };
        const Row rows[] = {
            {"Paris Sun", 2.3522, 48.8566, 1.0, BodySun, 31125, 46799, 62497},
            {"Paris Moon", 2.3522, 48.8566, 1.0, BodyMoon, 23496, 36661, 49673},
            {"Paris Mars", 2.3522, 48.8566, 1.0, BodyMars, 31348, 46469, 61607},
            {"Paris Jupiter", 2.3522, 48.8566, 1.0, BodyJupiter, 59884, 2240, 30724},
            {"Sydney Sun", 151.2093, -33.8688, 11.0, BodySun, 21568, 47065, 72540},
            {"Sydney Moon", 151.2093, -33.8688, 11.0, BodyMoon, 8453, 35668, 63128},
            {"Sydney Mars", 151.2093, -33.8688, 11.0, BodyMars, 21136, 46759, 72368},
            {"Sydney Jupiter", 151.2093, -33.8688, 11.0, BodyJupiter, 70863, 2626, 20521},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.east << r.latitude << r.zone << r.body << r.rise << r.transit << r.set;
    }
    void bodiesOfOneDay()
    {
        QFETCH(double, east);
        QFETCH(double, latitude);
        QFETCH(double, zone);
        QFETCH(int, body);
        QFETCH(int, riseSeconds);
        QFETCH(int, transitSeconds);
        QFETCH(int, setSeconds);
        for (const double shownHour : {0.5, 12.0, 22.75}) {
            CalculsAstronomiques c;
            setParis(c, 15);
            c.LongitudeObservateur = -east * units::DegreesToRadians;
            c.LatitudeObservateur = latitude * units::DegreesToRadians;
            c.FuseauHoraire = zone;
            c.Annee = 2026;
            c.Mois = 1;
            c.Heure = std::floor(shownHour);
            c.Minute = 60.0 * (shownHour - std::floor(shownHour));
            c.CalculTemps();
            double rise, transit, set;
            QVERIFY(c.CalculLeverCoucher(rise, transit, set, body, 0.0, 0.0) ==
                    CalculsAstronomiques::HorizonDay::RisesOrSets);
            const double found[3] = {rise, transit, set};
            const int expected[3] = {riseSeconds, transitSeconds, setSeconds};
            for (int k = 0; k < 3; ++k)
                QVERIFY2(found[k] >= 0.0 &&
                             secondsApart(found[k], expected[k] / kSecondsPerRad) < kToleranceSeconds,
                         qPrintable(QStringLiteral("shown at %1 h: event %2 at %3 s, expected %4 s")
                                        .arg(shownHour)
                                        .arg(k)
                                        .arg(found[k] * kSecondsPerRad)
                                        .arg(expected[k])));
        }
    }

    // The Moon's rise, set and upper transit over many local days at three latitudes, days without
    // a rise or a set among them, against PyEphem 4.1.4 (the topocentric upper limb on the horizon
    // lowered by 34' of refraction; a day on which the Moon neither rises nor sets keeps its upper
    // transit), rows printed by
    //     /usr/bin/python3 tools/reference/moon_riseset_table.py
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
        QTest::newRow("Paris 2025-01-02")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 2 << 39003 << 71739 << 55045;
        QTest::newRow("Paris 2025-01-06")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 6 << 43149 << -1 << 66666;
        QTest::newRow("Paris 2025-01-10")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 10 << 48660 << 20039 << 79565;
        QTest::newRow("Paris 2025-01-14")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 14 << 63990 << 34216 << 4010;
        QTest::newRow("Paris 2025-01-18")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 18 << 81623 << 38723 << 15365;
        QTest::newRow("Paris 2025-01-22")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 22 << 7433 << 41925 << 24986;
        QTest::newRow("Paris 2025-01-26")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 26 << 24142 << 49745 << 36962;
        QTest::newRow("Paris 2025-01-30")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 1 << 30 << 33298 << 68304 << 50423;
        QTest::newRow("Paris 2025-02-03")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 3 << 37286 << -1 << 62233;
        QTest::newRow("Paris 2025-02-07")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 7 << 43843 << 16969 << 75542;
        QTest::newRow("Paris 2025-02-11")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 11 << 60293 << 28755 << -1;
        QTest::newRow("Paris 2025-02-15")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 15 << 77554 << 32637 << 10282;
        QTest::newRow("Paris 2025-02-19")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 19 << 3494 << 36033 << 20045;
        QTest::newRow("Paris 2025-02-23")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 23 << 19549 << 45113 << 32287;
        QTest::newRow("Paris 2025-02-27")
            << 2.3522 << 48.8566 << 1.0 << 2025 << 2 << 27 << 27424 << 64452 << 45519;
        QTest::newRow("Reykjavik 2025-01-02")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 2 << 47158 << 68864 << 57487;
        QTest::newRow("Reykjavik 2025-01-06")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 6 << 44389 << 2883 << 69091;
        QTest::newRow("Reykjavik 2025-01-10")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 10 << 39055 << 34368 << 82041;
        QTest::newRow("Reykjavik 2025-01-14")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 14 << 58210 << 45183 << 6467;
        QTest::newRow("Reykjavik 2025-01-18")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 18 << 83928 << 41827 << 17760;
        QTest::newRow("Reykjavik 2025-01-22")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 22 << 14402 << 39401 << 27391;
        QTest::newRow("Reykjavik 2025-01-26")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 26 << -1 << -1 << 39423;
        QTest::newRow("Reykjavik 2025-01-30")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 1 << 30 << 40058 << 66901 << 52863;
        QTest::newRow("Reykjavik 2025-02-03")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 3 << 37388 << 1058 << 64666;
        QTest::newRow("Reykjavik 2025-02-07")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 7 << -1 << -1 << 78017;
        QTest::newRow("Reykjavik 2025-02-11")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 11 << 56438 << 37817 << 1947;
        QTest::newRow("Reykjavik 2025-02-15")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 15 << 80719 << 34964 << 12674;
        QTest::newRow("Reykjavik 2025-02-19")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 19 << 11801 << 32228 << 22455;
        QTest::newRow("Reykjavik 2025-02-23")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 23 << -1 << -1 << 34747;
        QTest::newRow("Reykjavik 2025-02-27")
            << -21.9426 << 64.1466 << 0.0 << 2025 << 2 << 27 << 33155 << 64149 << 47958;
        QTest::newRow("Sydney 2025-01-02")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 2 << 23950 << 76312 << 50408;
        QTest::newRow("Sydney 2025-01-06")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 6 << 40178 << 83586 << 62161;
        QTest::newRow("Sydney 2025-01-10")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 10 << 56894 << 3216 << 74750;
        QTest::newRow("Sydney 2025-01-14")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 14 << 71044 << 16856 << -1;
        QTest::newRow("Sydney 2025-01-18")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 18 << 78299 << 32079 << 11023;
        QTest::newRow("Sydney 2025-01-22")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 22 << 84221 << 45566 << 20614;
        QTest::newRow("Sydney 2025-01-26")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 26 << 4664 << 59966 << 32240;
        QTest::newRow("Sydney 2025-01-30")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 1 << 30 << 19903 << 71075 << 45795;
        QTest::newRow("Sydney 2025-02-03")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 3 << 36515 << 78305 << 57681;
        QTest::newRow("Sydney 2025-02-07")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 7 << 53343 << -1 << 70727;
        QTest::newRow("Sydney 2025-02-11")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 11 << 65967 << 12818 << 84376;
        QTest::newRow("Sydney 2025-02-15")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 15 << 72616 << 27604 << 5961;
        QTest::newRow("Sydney 2025-02-19")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 19 << 78774 << 41175 << 15636;
        QTest::newRow("Sydney 2025-02-23")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 23 << -1 << 55322 << 27565;
        QTest::newRow("Sydney 2025-02-27")
            << 151.2093 << -33.8688 << 10.0 << 2025 << 2 << 27 << 15559 << 65612 << 40906;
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
        c.CalculLeverCoucher(rise, transit, set, BodyMoon, 0.0, 0.0);
        const auto check = [](const char *what, double found, int expected) {
            if (expected < 0) {
                QVERIFY2(
                    found == -1.0,
                    qPrintable(
                        QStringLiteral("%1 at %2 s, none expected").arg(what).arg(found * kSecondsPerRad)));
                return;
            }
            QVERIFY2(found >= 0.0 && secondsApart(found, expected / kSecondsPerRad) < kToleranceSeconds,
                     qPrintable(QStringLiteral("%1 at %2 s, expected %3 s")
                                    .arg(what)
                                    .arg(found * kSecondsPerRad)
                                    .arg(expected)));
        };
        check("rise", rise, riseSeconds);
        check("set", set, setSeconds);
        check("transit", transit, transitSeconds);
    }

    // Upper transits of the Moon at Paris, PyEphem 4.1.4 (no refraction), from
    // /usr/bin/python3 tools/reference/moon_transit_reference.py:
    //     UT 2025/9/5 22:22:14   UTC+1 2025/9/5 23:22:14
    //     UT 2025/9/6 23:11:47   UTC+1 2025/9/7 00:11:47
    //     UT 2025/9/8 00:00:17   UTC+1 2025/9/8 01:00:17
    // In UT, September 7 has none: the next transit comes 17 s after its end and
    // belongs to September 8.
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
        c.CalculLeverCoucher(rise, transit, set, BodyMoon, 0.0, 0.0);
        if (transitSeconds < 0) {
            QVERIFY2(transit == -1.0, qPrintable(QString::number(transit * kSecondsPerRad)));
        } else {
            QVERIFY2(transit >= 0.0 &&
                         secondsApart(transit, transitSeconds / kSecondsPerRad) < kToleranceSeconds,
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
            c.CalculLeverCoucher(rise, transit, set, BodyMoon, 0.0, 0.0);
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
