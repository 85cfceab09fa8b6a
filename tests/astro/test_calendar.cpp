// Julian-day calendar, rounding and folding helpers. Reference dates from
// Meeus, Astronomical Algorithms, 2nd ed. (1998), chapter 7 (examples 7.a-7.g
// and the table of test dates).
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/LocalClock.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QTimeZone>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <memory>

class TestCalendar : public QObject
{
    Q_OBJECT
  private slots:
    void julianDayOfDate_data()
    {
        QTest::addColumn<double>("year");
        QTest::addColumn<double>("month");
        QTest::addColumn<double>("day"); // with fraction
        QTest::addColumn<double>("jd");
        QTest::newRow("J2000.0") << 2000.0 << 1.0 << 1.5 << 2451545.0;
        QTest::newRow("Meeus 7.a Sputnik") << 1957.0 << 10.0 << 4.81 << 2436116.31;
        QTest::newRow("Meeus 7.b Julian") << 333.0 << 1.0 << 27.5 << 1842713.0;
        QTest::newRow("1987 Jan 27.0") << 1987.0 << 1.0 << 27.0 << 2446822.5;
        QTest::newRow("1987 Jun 19.5") << 1987.0 << 6.0 << 19.5 << 2446966.0;
        QTest::newRow("1988 Jan 27.0") << 1988.0 << 1.0 << 27.0 << 2447187.5;
        QTest::newRow("1988 Jun 19.5") << 1988.0 << 6.0 << 19.5 << 2447332.0;
        QTest::newRow("1900 Jan 1.0") << 1900.0 << 1.0 << 1.0 << 2415020.5;
        QTest::newRow("1600 Jan 1.0") << 1600.0 << 1.0 << 1.0 << 2305447.5;
        QTest::newRow("1600 Dec 31.0") << 1600.0 << 12.0 << 31.0 << 2305812.5;
        QTest::newRow("837 Apr 10.3") << 837.0 << 4.0 << 10.3 << 2026871.8;
        QTest::newRow("-123 Dec 31.0") << -123.0 << 12.0 << 31.0 << 1676496.5;
        QTest::newRow("-122 Jan 1.0") << -122.0 << 1.0 << 1.0 << 1676497.5;
        QTest::newRow("-1000 Jul 12.5") << -1000.0 << 7.0 << 12.5 << 1356001.0;
        QTest::newRow("-1000 Feb 29.0") << -1000.0 << 2.0 << 29.0 << 1355866.5;
        QTest::newRow("-1001 Aug 17.9") << -1001.0 << 8.0 << 17.9 << 1355671.4;
        QTest::newRow("-4712 Jan 1.5") << -4712.0 << 1.0 << 1.5 << 0.0;
        // The Gregorian reform: Thursday 4 October (Julian) is followed by Friday 15 October.
        QTest::newRow("1582 Oct 4") << 1582.0 << 10.0 << 4.0 << 2299159.5;
        QTest::newRow("1582 Oct 15") << 1582.0 << 10.0 << 15.0 << 2299160.5;
        QTest::newRow("1582 Oct 10 is Julian") << 1582.0 << 10.0 << 10.0 << 2299165.5;
    }
    void julianDayOfDate()
    {
        QFETCH(double, year);
        QFETCH(double, month);
        QFETCH(double, day);
        QFETCH(double, jd);
        const double whole = std::floor(day);
        QCOMPARE_NEAR(CalculsAstronomiques::DateVersJourJulien(whole, month, year, day - whole), jd, 1e-6);
    }

    void dateOfJulianDay_data()
    {
        QTest::addColumn<double>("jd");
        QTest::addColumn<double>("zone"); // hours, east positive
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<double>("dayFraction");
        QTest::newRow("J2000.0") << 2451545.0 << 0.0 << 2000 << 1 << 1 << 0.5;
        QTest::newRow("J2000.0 at UTC+1") << 2451545.0 << 1.0 << 2000 << 1 << 1 << 13.0 / 24.0;
        QTest::newRow("Meeus 7.c") << 2436116.31 << 0.0 << 1957 << 10 << 4 << 0.81;
        QTest::newRow("333 Jan 27.5") << 1842713.0 << 0.0 << 333 << 1 << 27 << 0.5;
        QTest::newRow("Meeus -584 May 28.63") << 1507900.13 << 0.0 << -584 << 5 << 28 << 0.63;
        QTest::newRow("zone crosses midnight") << 2451544.5 << -5.0 << 1999 << 12 << 31 << 19.0 / 24.0;
    }
    void dateOfJulianDay()
    {
        QFETCH(double, jd);
        QFETCH(double, zone);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(double, dayFraction);
        CalculsAstronomiques c;
        c.FuseauHoraire = zone;
        double y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
        c.JourJulienVersDate(y, m, d, hh, mm, jd, ss);
        QCOMPARE(int(y), year);
        QCOMPARE(int(m), month);
        QCOMPARE(int(d), day);
        QCOMPARE_NEAR((hh + mm / 60.0 + ss / 3600.0) / 24.0, dayFraction, 1e-6);
        QVERIFY(ss >= 0.0 && ss < 60.0);
    }

    void noonOfJ2000IsTwelveSharp()
    {
        CalculsAstronomiques c;
        double y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
        c.JourJulienVersDate(y, m, d, hh, mm, 2451545.0, ss);
        QCOMPARE(hh, 12.0);
        QCOMPARE(mm, 0.0);
        QVERIFY(ss < 1e-3);
    }

    void leapYears_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        QTest::newRow("1900 Gregorian") << 1900 << false;
        QTest::newRow("2000 Gregorian") << 2000 << true;
        QTest::newRow("2023") << 2023 << false;
        QTest::newRow("2024") << 2024 << true;
        QTest::newRow("1500 Julian") << 1500 << true;
        QTest::newRow("1700 Gregorian") << 1700 << false;
        QTest::newRow("-4 Julian") << -4 << true;
        QTest::newRow("-1 Julian") << -1 << false;
    }
    void leapYears()
    {
        QFETCH(int, year);
        QFETCH(bool, leap);
        QCOMPARE(CalculsAstronomiques::EstBissextile(year), leap);
    }

    // Meeus examples 7.f and 7.g.
    void dayOfYear()
    {
        QCOMPARE(CalculsAstronomiques::JourDeLAnnee(1978, 11, 14), 318);
        QCOMPARE(CalculsAstronomiques::JourDeLAnnee(1988, 4, 22), 113);
        QCOMPARE(CalculsAstronomiques::JourDeLAnnee(2023, 1, 1), 1);
        QCOMPARE(CalculsAstronomiques::JourDeLAnnee(2024, 12, 31), 366);
    }

    // Elapsed fraction of the year: 1 January at 0 h is the year itself and
    // 31 December at 0 h of a common year is 364 days in.
    void decimalYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<double>("day");
        QTest::addColumn<double>("expected");
        QTest::newRow("1 Jan 0h") << 2023 << 1 << 1.0 << 2023.0;
        QTest::newRow("31 Dec 0h common") << 2023 << 12 << 31.0 << 2023.0 + 364.0 / 365.0;
        QTest::newRow("31 Dec 0h leap") << 2024 << 12 << 31.0 << 2024.0 + 365.0 / 366.0;
        QTest::newRow("1 Mar noon leap") << 2024 << 3 << 1.5 << 2024.0 + 60.5 / 366.0;
    }
    void decimalYear()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(double, day);
        QFETCH(double, expected);
        QCOMPARE_NEAR(CalculsAstronomiques::AnneeDecimale(year, month, day), expected, 1e-12);
    }

    void roundingHalvesAwayFromZero_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.5") << 2.5 << 3.0;
        QTest::newRow("-2.5") << -2.5 << -3.0;
        QTest::newRow("-2.4") << -2.4 << -2.0;
        QTest::newRow("2.49") << 2.49 << 2.0;
        QTest::newRow("-0.5") << -0.5 << -1.0;
        QTest::newRow("2^53") << 9007199254740992.0 << 9007199254740992.0;
    }
    void roundingHalvesAwayFromZero()
    {
        QFETCH(double, x);
        QFETCH(double, rounded);
        QCOMPARE(CalculsAstronomiques::Arrondir(x), rounded);
        double inPlace = x;
        QCOMPARE(CalculsAstronomiques::ArrondirSurPlace(inPlace), rounded);
        QCOMPARE(inPlace, rounded);
    }

    void foldingIntoZeroPi()
    {
        const double pi = 3.14159265358979323846;
        QCOMPARE_NEAR(CalculsAstronomiques::ReplierAngle(1.5 * pi), pi / 2, 1e-12);
        QCOMPARE_NEAR(CalculsAstronomiques::ReplierAngle(-pi / 2), pi / 2, 1e-12);
        QCOMPARE_NEAR(CalculsAstronomiques::ReplierAngle(2 * pi), 0, 1e-12);
        QCOMPARE_NEAR(CalculsAstronomiques::ReplierAngleF(4.712389f), 1.5707964f, 1e-6f);
        QCOMPARE(CalculsAstronomiques::ModuloPositif(-1.0, 360.0), 359.0);
        QCOMPARE(CalculsAstronomiques::ModuloPositif(721.0, 360.0), 1.0);
    }

    // The Julian day of the system's local clock to the minute (the local date and time taken as if
    // they were UT): what a reading of the clock on either side of the call gives, and, once the clock
    // has entered the next minute, that minute's.
    void clockJulianDayToTheMinute()
    {
        const auto minuteJd = [](const QDateTime &local) {
            const QDateTime asUt(local.date(), QTime(local.time().hour(), local.time().minute()), Qt::UTC);
            return double(asUt.toMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
        };
        // A call and the clock read on either side of it in one minute (a call on a minute's edge is
        // made again): the call's answer and the minute's Julian day.
        const auto readNow = [&minuteJd](double &answer, double &expected) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                const QDateTime before = QDateTime::currentDateTime();
                answer = CalculsAstronomiques::JourJulienMaintenant();
                const QDateTime after = QDateTime::currentDateTime();
                expected = minuteJd(before);
                if (expected == minuteJd(after))
                    return true;
            }
            return false;
        };
        double answer = 0.0, expected = 0.0;
        QVERIFY(readNow(answer, expected));
        QCOMPARE_NEAR(answer, expected, 1e-8);
        const double first = answer;
        QTRY_VERIFY_WITH_TIMEOUT(CalculsAstronomiques::JourJulienMaintenant() > first, 65000);
        QVERIFY(readNow(answer, expected));
        QCOMPARE_NEAR(answer, expected, 1e-8);
        QVERIFY(answer > first);
    }

    // The local clock in zones with whole-hour, half-hour and quarter-hour offsets, the zone changed
    // between two readings within one minute: the date and time a reading of the zone gives.
    void localClockInAZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("Paris") << QByteArray("Europe/Paris");
        QTest::newRow("St John's") << QByteArray("America/St_Johns");
        QTest::newRow("Kathmandu") << QByteArray("Asia/Kathmandu");
    }
    void localClockInAZone()
    {
        QFETCH(QByteArray, zone);
        if (!QTimeZone(zone).isValid())
            QSKIP("the time-zone database lacks this zone");
        const QByteArray previous = qgetenv("TZ");
        qputenv("TZ", "UTC");
        tzset();
        ReadLocalClock(); // the offset of UTC is kept for the minute
        qputenv("TZ", zone);
        tzset();
        const QDateTime before = QDateTime::currentDateTime();
        const LocalClockReading now = ReadLocalClock();
        if (previous.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous);
        tzset();
        const int ms = int(std::round(now.second * 1000.0));
        const QDateTime read(QDate(now.year, now.month, now.day),
                             QTime(now.hour, now.minute, ms / 1000, ms % 1000), Qt::UTC);
        const QDateTime expected(before.date(), before.time(), Qt::UTC);
        const qint64 late = expected.msecsTo(read);
        QVERIFY2(late >= 0 && late < 2000,
                 qPrintable(QStringLiteral("%1 ms after the zone's clock").arg(late)));
    }

    // The clock of the observer's zone across daylight-saving changes, whatever the machine's zone:
    // the civil time each side of the change at the instants of the published rules (the European
    // Union's changes at 01:00 UT on the last Sundays of March and October, New South Wales' end of
    // summer time at 03:00 local on the first Sunday of April, the United States' start at 02:00
    // local on the second Sunday of March), and the standard time alone without daylight saving.
    void zoneClockAcrossDaylightSaving_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<bool>("daylight");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QDateTime>("civil");
        const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
        };
        QTest::newRow("Paris before spring") << QByteArray("Europe/Paris") << true
                                             << utc(2026, 3, 29, 0, 59, 59) << utc(2026, 3, 29, 1, 59, 59);
        QTest::newRow("Paris after spring")
            << QByteArray("Europe/Paris") << true << utc(2026, 3, 29, 1, 0, 0) << utc(2026, 3, 29, 3, 0, 0);
        QTest::newRow("Paris before autumn") << QByteArray("Europe/Paris") << true
                                             << utc(2026, 10, 25, 0, 59, 59) << utc(2026, 10, 25, 2, 59, 59);
        QTest::newRow("Paris after autumn")
            << QByteArray("Europe/Paris") << true << utc(2026, 10, 25, 1, 0, 0) << utc(2026, 10, 25, 2, 0, 0);
        QTest::newRow("Sydney before April") << QByteArray("Australia/Sydney") << true
                                             << utc(2026, 4, 4, 15, 59, 59) << utc(2026, 4, 5, 2, 59, 59);
        QTest::newRow("Sydney after April") << QByteArray("Australia/Sydney") << true
                                            << utc(2026, 4, 4, 16, 0, 0) << utc(2026, 4, 5, 2, 0, 0);
        QTest::newRow("New York before March") << QByteArray("America/New_York") << true
                                               << utc(2026, 3, 8, 6, 59, 59) << utc(2026, 3, 8, 1, 59, 59);
        QTest::newRow("New York after March")
            << QByteArray("America/New_York") << true << utc(2026, 3, 8, 7, 0, 0) << utc(2026, 3, 8, 3, 0, 0);
        QTest::newRow("Paris summer, standard time")
            << QByteArray("Europe/Paris") << false << utc(2026, 7, 1, 12, 0, 0) << utc(2026, 7, 1, 13, 0, 0);
    }
    void zoneClockAcrossDaylightSaving()
    {
        QFETCH(QByteArray, zone);
        QFETCH(bool, daylight);
        QFETCH(QDateTime, instant);
        QFETCH(QDateTime, civil);
        if (!QTimeZone(zone).isValid())
            QSKIP("the time-zone database lacks this zone");
        const QByteArray previous = qgetenv("TZ");
        qputenv("TZ", "Asia/Kathmandu"); // the machine's zone plays no part
        tzset();
        bool valid = false;
        const qint64 ms = instant.toMSecsSinceEpoch();
        const int offset = ZoneClockOffsetSeconds(zone, daylight, ms, &valid);
        const LocalClockReading read = ClockReadingAt(ms, offset);
        if (previous.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous);
        tzset();
        QVERIFY(valid);
        QCOMPARE(offset, int(instant.secsTo(civil)));
        const QDateTime shown(QDate(read.year, read.month, read.day),
                              QTime(read.hour, read.minute, int(read.second)), Qt::UTC);
        QCOMPARE(shown, civil);
        // An unknown zone is said so.
        ZoneClockOffsetSeconds("Nowhere/Atlantis", daylight, ms, &valid);
        QVERIFY(!valid);
    }
};

QTEST_GUILESS_MAIN(TestCalendar)
#include "test_calendar.moc"
