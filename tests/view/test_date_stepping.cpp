// Stepping of the simulated date: the continuous clock at a rate and reversed,
// the step animation's timing and spans, a month end that must not show day 32,
// and the positions computed for a stepped date against a published place of
// the Sun.
#include "view/DateStepping.h"

#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QtTest>

#include <cmath>
#include <memory>
#include <tuple>

namespace
{

std::unique_ptr<CalculsAstronomiques> layer(double timeZoneHours = 0.0)
{
    auto c = std::make_unique<CalculsAstronomiques>();
    c->FuseauHoraire = timeZoneHours;
    return c;
}

QString fields(const CalculsAstronomiques &c)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(c.Annee)
        .arg(c.Mois)
        .arg(c.Jour)
        .arg(c.Heure)
        .arg(c.Minute)
        .arg(c.Seconde, 0, 'f', 4);
}

// Civil date of the fields, and the time of day in seconds (the seconds of a Julian day may come
// back as 59.99999... of the minute before).
QString dateOf(const CalculsAstronomiques &c)
{
    return QStringLiteral("%1-%2-%3").arg(c.Annee).arg(c.Mois).arg(c.Jour);
}
double secondsOfDay(const CalculsAstronomiques &c)
{
    return c.Heure * 3600.0 + c.Minute * 60.0 + c.Seconde;
}

} // namespace

class DateSteppingTest : public QObject
{
    Q_OBJECT
  private slots:
    void continuousClock()
    {
        const double base = 2460000.5;
        // Real speed: one simulated second per real second.
        QCOMPARE_NEAR(ContinuousJulianDay(base, 5000.0, 6000.0, 1.0, false) - base, 1.0 / 86400.0,
                      1e-9); // the Julian day resolves about 40 microseconds
        QCOMPARE_NEAR(ContinuousJulianDay(base, 5000.0, 6000.0, 1.0, true) - base, -1.0 / 86400.0,
                      1e-9); // the Julian day resolves about 40 microseconds
        // 4096 times real speed for 2.5 s.
        QCOMPARE_NEAR(ContinuousJulianDay(base, 0.0, 2500.0, 4096.0, false) - base, 2.5 * 4096.0 / 86400.0,
                      1e-9);
        QCOMPARE_NEAR(ContinuousJulianDay(base, 0.0, 2500.0, 4096.0, true) - base, -2.5 * 4096.0 / 86400.0,
                      1e-9);
    }

    void continuousClockIntoTheDateFields()
    {
        auto c = layer(2.0); // civil time two hours east of Greenwich
        // 2024-03-10 00:00 UT plus 1.5 s of real time at 3600 x: 01:30 UT, 03:30 civil.
        const double base = CalculsAstronomiques::DateVersJourJulien(10, 3, 2024, 0.0);
        SetDateFieldsFromJulianDay(*c, ContinuousJulianDay(base, 1000.0, 2500.0, 3600.0, false));
        QCOMPARE(dateOf(*c), QStringLiteral("2024-3-10"));
        QCOMPARE_NEAR(secondsOfDay(*c), 3.5 * 3600.0, 1e-3);
        QCOMPARE_NEAR(JulianDayOfDateFields(*c), base + 1.5 / 24.0, 1e-8);
        // Reversed: 22:30 UT the day before, 00:30 civil on the 10th.
        SetDateFieldsFromJulianDay(*c, ContinuousJulianDay(base, 1000.0, 2500.0, 3600.0, true));
        QCOMPARE(dateOf(*c), QStringLiteral("2024-3-10"));
        QCOMPARE_NEAR(secondsOfDay(*c), 0.5 * 3600.0, 1e-3);
    }

    void stepTimingFollowsTheFrameRate()
    {
        // At 50 frames per second the n-th step is due 20 n milliseconds after the start.
        QVERIFY(AnimationStepDue(1000.0, 1000.0, 0, 50));
        QVERIFY(!AnimationStepDue(1019.0, 1000.0, 1, 50));
        QVERIFY(AnimationStepDue(1020.0, 1000.0, 1, 50));
        QVERIFY(!AnimationStepDue(1199.0, 1000.0, 10, 50));
        QVERIFY(AnimationStepDue(1200.0, 1000.0, 10, 50));
        QVERIFY(AnimationStepDue(0.0, 0.0, 3, 0));
        // Ten calculation ticks of 20 ms at 10 frames per second give two steps, not ten.
        int steps = 0;
        for (double now = 0.0; now < 200.0; now += 20.0)
            if (AnimationStepDue(now, 0.0, steps, 10))
                ++steps;
        QCOMPARE(steps, 2);
    }

    void stepSpans_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<QString>("date");
        QTest::addColumn<double>("time");
        QTest::newRow("5 minutes") << 0.0 << 0.0 << 5.0 << 0.0 << false << "2023-6-15" << 22.0 * 3600 + 300;
        QTest::newRow("1 day 2 hours") << 2.0 << 1.0 << 0.0 << 0.0 << false << "2023-6-17" << 0.0;
        QTest::newRow("30 seconds back")
            << 0.0 << 0.0 << 0.0 << 30.0 << true << "2023-6-15" << 22.0 * 3600 - 30;
        QTest::newRow("20 days over the month end")
            << 0.0 << 20.0 << 0.0 << 0.0 << false << "2023-7-5" << 22.0 * 3600;
    }
    void stepSpans()
    {
        QFETCH(double, hours);
        QFETCH(double, days);
        QFETCH(double, minutes);
        QFETCH(double, seconds);
        QFETCH(bool, reversed);
        QFETCH(QString, date);
        QFETCH(double, time);
        auto c = layer(0.0);
        c->Annee = 2023, c->Mois = 6, c->Jour = 15, c->Heure = 22, c->Minute = 0, c->Seconde = 0;
        const double span = AnimationStepDays(hours, days, minutes, seconds);
        SetDateFieldsFromJulianDay(*c, JulianDayOfDateFields(*c) + (reversed ? -span : span));
        const double t = secondsOfDay(*c);
        // Midnight may come back as 23:59:59.9999 of the day before.
        if (t > 86399.99)
            QCOMPARE_NEAR(t, 86400.0, 1e-3);
        else {
            QCOMPARE(dateOf(*c), date);
            QCOMPARE_NEAR(t, time, 1e-3);
        }
    }

    void noDay32AfterTheCarries_data()
    {
        QTest::addColumn<QList<double>>("before"); // year, month, day, hour, minute, second
        QTest::addColumn<QString>("after");
        QTest::newRow("second 60 on 31 January")
            << QList<double>{2024, 1, 31, 23, 59, 60.0} << "2024-2-1 0:0:0.0000";
        QTest::newRow("hour 24 on 31 January")
            << QList<double>{2024, 1, 31, 24, 0, 0} << "2024-2-1 0:0:0.0000";
        QTest::newRow("day 32 of January") << QList<double>{2024, 1, 32, 10, 0, 0} << "2024-2-1 10:0:0.0000";
        QTest::newRow("29 February 2024 kept")
            << QList<double>{2024, 2, 29, 12, 0, 0} << "2024-2-29 12:0:0.0000";
        QTest::newRow("29 February 2023") << QList<double>{2023, 2, 29, 12, 0, 0} << "2023-3-1 12:0:0.0000";
        QTest::newRow("New Year's Eve carry")
            << QList<double>{2023, 12, 31, 23, 59, 60.5} << "2024-1-1 0:0:0.5000";
        QTest::newRow("31 April") << QList<double>{1999, 4, 31, 6, 30, 0} << "1999-5-1 6:30:0.0000";
    }
    void noDay32AfterTheCarries()
    {
        QFETCH(QList<double>, before);
        QFETCH(QString, after);
        auto c = layer(1.0);
        c->Annee = before[0], c->Mois = before[1], c->Jour = before[2];
        c->Heure = before[3], c->Minute = before[4], c->Seconde = before[5];
        NormaliseDateFields(*c);
        QCOMPARE(fields(*c), after);
    }

    void julianDaysNearMidnightStayInTheirMonth()
    {
        // Julian days a few rounding steps either side of local midnight at month ends.
        auto c = layer(1.0);
        for (const auto &[year, month, lastDay] : {std::tuple{2024, 1, 31}, std::tuple{2024, 2, 29},
                                                   std::tuple{2023, 12, 31}, std::tuple{1999, 4, 30}}) {
            const double midnightUt =
                CalculsAstronomiques::DateVersJourJulien(lastDay, month, year, 1.0) - 1.0 / 24.0;
            double jd = midnightUt;
            for (int k = 0; k < 50; ++k)
                jd = std::nextafter(jd, 0.0);
            for (int k = 0; k < 100; ++k, jd = std::nextafter(jd, 1e9)) {
                SetDateFieldsFromJulianDay(*c, jd);
                const bool sameDay = c->Mois == month && c->Jour == lastDay;
                const bool nextDay = c->Jour == 1 && c->Mois == month % 12 + 1;
                QVERIFY2(sameDay || nextDay, qPrintable(fields(*c)));
                QVERIFY2(c->Heure < 24.0 && c->Minute < 60.0 && c->Seconde < 60.0, qPrintable(fields(*c)));
            }
        }
    }

    void clockIntoTheDateFields()
    {
        auto c = layer();
        SetDateFieldsFromClock(*c, QDateTime(QDate(2025, 11, 30), QTime(23, 59, 58, 250)));
        QCOMPARE(fields(*c), QStringLiteral("2025-11-30 23:59:58.2500"));
    }

    void steppedDateMovesTheSun()
    {
        // Published place: Meeus, Astronomical Algorithms (2nd ed.), example 25.b, the Sun on
        // 1992 October 13.0 TD: apparent RA 13h13m30.749s, Dec -7d47'01.74" (full VSOP87 theory).
        // 13.0 TD is 1992 October 12, 23:59:01 UT with deltaT = 59 s.
        auto c = layer(0.0);
        c->LatitudeObservateur = 0.0;
        c->LongitudeObservateur = 0.0;
        c->Pression = 0.0; // no refraction
        c->InitialiserElementsOrbitaux();
        // A continuous animation at 43 141 x real speed from 12:00 UT, for one second of real time.
        const double base = CalculsAstronomiques::DateVersJourJulien(12, 10, 1992, 0.5);
        SetDateFieldsFromJulianDay(*c, ContinuousJulianDay(base, 0.0, 1000.0, 43141.0, false));
        QCOMPARE(fields(*c).left(16), QStringLiteral("1992-10-12 23:59"));
        QMatrix4x4 identity;
        c->CalculPositions(true, 5, -1, TYPE_BODY, false, identity, c->UtiliserFichiersEphemerides);
        const DefPlanete &sun = c->Planete[0];
        const double raDeg = (13.0 + 13.0 / 60.0 + 30.749 / 3600.0) * 15.0;
        const double decDeg = -(7.0 + 47.0 / 60.0 + 1.74 / 3600.0);
        // The observed place is topocentric (the Sun's parallax is under 9"): within 15".
        double dRa = std::fmod(std::fabs(sun.AscensionDroiteTopo * units::RadiansToDegrees - raDeg), 360.0);
        if (dRa > 180.0)
            dRa = 360.0 - dRa;
        QCOMPARE_NEAR(dRa * std::cos(decDeg * units::DegreesToRadians), 0.0, 15.0 / 3600.0);
        QCOMPARE_NEAR(sun.DeclinaisonTopo * units::RadiansToDegrees, decDeg, 15.0 / 3600.0);
        // A day later the Sun has moved on by about one degree along the ecliptic.
        SetDateFieldsFromJulianDay(*c, JulianDayOfDateFields(*c) + AnimationStepDays(0, 1, 0, 0));
        c->CalculPositions(true, 6, -1, TYPE_BODY, false, identity, c->UtiliserFichiersEphemerides);
        const double moved = sun.AscensionDroiteTopo * units::RadiansToDegrees - raDeg;
        QVERIFY2(moved > 0.8 && moved < 1.2, qPrintable(QString::number(moved)));
    }
};

QTEST_GUILESS_MAIN(DateSteppingTest)
#include "test_date_stepping.moc"
