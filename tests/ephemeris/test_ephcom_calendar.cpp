// Calendar dates and two-part Julian dates, checked against the worked
// examples and Table 7.a of J. Meeus, Astronomical Algorithms (2nd ed.,
// Willmann-Bell 1998), chapter 7, and the edge cases of the three modes.
#include "ephemeris/ephcom.h"

#include "TestSupport.h"

#include <QtTest>

// Checks the conversions between calendar dates and Julian dates held as two doubles, and the
// normaliser for months and days out of range. A calendar date is six ints, year down to second,
// with astronomical year numbers, so there is a year 0. The last argument picks the calendar: 0 is
// Julian up to 1582 October 4 and Gregorian from October 15, 1 is Gregorian throughout, -1 Julian
// throughout. Qt Test feeds the rows of a _data slot one by one to the slot of the same name; the
// other slots compare several calls directly.
class TestEphcomCalendar : public QObject
{
    Q_OBJECT
  private slots:
    void calendarToJulianDate_data();
    void calendarToJulianDate();
    void julianDateToCalendar_data();
    void julianDateToCalendar();
    void reformDaysAreConsecutive();
    void normalisation_data();
    void normalisation();
    void secondEntryPointsAgree();
};

void TestEphcomCalendar::calendarToJulianDate_data()
{
    QTest::addColumn<QList<int>>("cal");
    QTest::addColumn<double>("jd");
    // Meeus, examples 7.a and 7.b and Table 7.a (mixed calendar, mode 0).
    QTest::newRow("1957 Oct 4.81 (Sputnik)") << QList<int>{1957, 10, 4, 19, 26, 24} << 2436116.31;
    QTest::newRow("333 Jan 27.5") << QList<int>{333, 1, 27, 12, 0, 0} << 1842713.0;
    QTest::newRow("2000 Jan 1.5") << QList<int>{2000, 1, 1, 12, 0, 0} << 2451545.0;
    QTest::newRow("1999 Jan 1.0") << QList<int>{1999, 1, 1, 0, 0, 0} << 2451179.5;
    QTest::newRow("1987 Jan 27.0") << QList<int>{1987, 1, 27, 0, 0, 0} << 2446822.5;
    QTest::newRow("1987 Jun 19.5") << QList<int>{1987, 6, 19, 12, 0, 0} << 2446966.0;
    QTest::newRow("1988 Jan 27.0") << QList<int>{1988, 1, 27, 0, 0, 0} << 2447187.5;
    QTest::newRow("1988 Jun 19.5") << QList<int>{1988, 6, 19, 12, 0, 0} << 2447332.0;
    QTest::newRow("1900 Jan 1.0") << QList<int>{1900, 1, 1, 0, 0, 0} << 2415020.5;
    QTest::newRow("1600 Jan 1.0") << QList<int>{1600, 1, 1, 0, 0, 0} << 2305447.5;
    QTest::newRow("1600 Dec 31.0") << QList<int>{1600, 12, 31, 0, 0, 0} << 2305812.5;
    QTest::newRow("837 Apr 10.3") << QList<int>{837, 4, 10, 7, 12, 0} << 2026871.8;
    QTest::newRow("-123 Dec 31.0") << QList<int>{-123, 12, 31, 0, 0, 0} << 1676496.5;
    QTest::newRow("-122 Jan 1.0") << QList<int>{-122, 1, 1, 0, 0, 0} << 1676497.5;
    QTest::newRow("-1000 Jul 12.5") << QList<int>{-1000, 7, 12, 12, 0, 0} << 1356001.0;
    // February 29 exists here because -1000 divides by 4, the Julian leap rule applied to
    // astronomical year numbers.
    QTest::newRow("-1000 Feb 29.0") << QList<int>{-1000, 2, 29, 0, 0, 0} << 1355866.5;
    QTest::newRow("-1001 Aug 17.9") << QList<int>{-1001, 8, 17, 21, 36, 0} << 1355671.4;
    QTest::newRow("-4712 Jan 1.5") << QList<int>{-4712, 1, 1, 12, 0, 0} << 0.0;
    // Hours past 23 must carry into the day part: 25 h after 2451909.5 is 2451910.5 with 1/24 left
    // over, not a second part above 1.
    QTest::newRow("2000 Dec 31, 25:00 is 2001 Jan 1, 01:00")
        << QList<int>{2000, 12, 31, 25, 0, 0} << 2451910.5 + 1.0 / 24;
}

void TestEphcomCalendar::calendarToJulianDate()
{
    QFETCH(QList<int>, cal);
    QFETCH(double, jd);
    double out[2];
    ephcom_cal2jd(out, cal.constData(), 0);
    // Julian days begin at noon, civil days at midnight, hence the half-day shift: 2436116.31
    // gives floor(2436116.81) - 0.5 = 2436115.5 and leaves 0.81 for out[1]. JD 0 splits into -0.5
    // and 0.5.
    QCOMPARE(out[0], std::floor(jd + 0.5) - 0.5); // the day's start
    QVERIFY(out[1] >= 0.0 && out[1] < 1.0);
    // The tolerance leaves room for adding both parts into one double: near 2.4 million,
    // neighbouring doubles are about 4.7e-10 apart.
    QCOMPARE_NEAR(out[0] + out[1], jd, 1e-9);
}

void TestEphcomCalendar::julianDateToCalendar_data()
{
    QTest::addColumn<double>("jd0");
    QTest::addColumn<double>("jd1");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("cal");
    // Meeus example 7.c: JD 2436116.31 is 1957 October 4.81.
    QTest::newRow("2436116.31") << 2436116.0 << 0.31 << 0 << QList<int>{1957, 10, 4, 19, 26, 24};
    QTest::newRow("1842713.0") << 1842713.0 << 0.0 << 0 << QList<int>{333, 1, 27, 12, 0, 0};
    QTest::newRow("1507900.13") << 1507900.0 << 0.13 << 0 << QList<int>{-584, 5, 28, 15, 7, 12};
    QTest::newRow("(0, 0)") << 0.0 << 0.0 << 0 << QList<int>{-4712, 1, 1, 12, 0, 0};
    // The same instant as the row above, but the Gregorian rules carried back to that age name it
    // 38 days earlier in the calendar.
    QTest::newRow("(0, 0) Gregorian") << 0.0 << 0.0 << 1 << QList<int>{-4713, 11, 24, 12, 0, 0};
    QTest::newRow("2451545.0 Julian") << 2451545.0 << 0.0 << -1 << QList<int>{1999, 12, 19, 12, 0, 0};
    // Times round to the nearest second, and the carry must run through to the date: 86399.9 s
    // becomes 86400 s, which is midnight of January 2 and not 24:00:00 of January 1.
    QTest::newRow("a tenth of a second before midnight")
        << 2451544.5 << 1.0 - 0.1 / 86400 << 0 << QList<int>{2000, 1, 2, 0, 0, 0};
    QTest::newRow("0.4 s after midnight") << 2451544.5 << 0.4 / 86400 << 0 << QList<int>{2000, 1, 1, 0, 0, 0};
    QTest::newRow("0.6 s after midnight") << 2451544.5 << 0.6 / 86400 << 0 << QList<int>{2000, 1, 1, 0, 0, 1};
    // The first part need not be a day's start and the second may be negative; their sum
    // 2451545.25 is what counts, a quarter day after noon.
    QTest::newRow("parts on either side of a day")
        << 2451545.75 << -0.5 << 0 << QList<int>{2000, 1, 1, 18, 0, 0};
}

void TestEphcomCalendar::julianDateToCalendar()
{
    QFETCH(double, jd0);
    QFETCH(double, jd1);
    QFETCH(int, mode);
    QFETCH(QList<int>, cal);
    const double jd[2] = {jd0, jd1};
    int out[6];
    ephcom_jd2cal(out, jd, mode);
    QCOMPARE(QList<int>(out, out + 6), cal);
}

void TestEphcomCalendar::reformDaysAreConsecutive()
{
    // 1582 October 4 (Julian) is followed by October 15 (Gregorian) in mode 0.
    const int oct4[6] = {1582, 10, 4, 0, 0, 0};
    const int oct15[6] = {1582, 10, 15, 0, 0, 0};
    double a[2], b[2];
    ephcom_cal2jd(a, oct4, 0);
    ephcom_cal2jd(b, oct15, 0);
    QCOMPARE(a[0], 2299159.5);
    QCOMPARE(b[0], 2299160.5);
    int back[6];
    ephcom_jd2cal(back, a, 0);
    QCOMPARE(QList<int>(back, back + 6), QList<int>({1582, 10, 4, 0, 0, 0}));
    ephcom_jd2cal(back, b, 0);
    QCOMPARE(QList<int>(back, back + 6), QList<int>({1582, 10, 15, 0, 0, 0}));
    // The same days in the other two modes.
    ephcom_cal2jd(a, oct4, 1);
    // Read as a Gregorian date, October 4 falls ten days earlier than the Julian one (2299159.5 -
    // 10); October 15 read as Julian falls ten days later (2299160.5 + 10).
    QCOMPARE(a[0], 2299149.5);
    ephcom_cal2jd(b, oct15, -1);
    QCOMPARE(b[0], 2299170.5);
    // 1 February 1582 goes through the Julian formula in mode 0.
    const int feb1[6] = {1582, 2, 1, 0, 0, 0};
    ephcom_cal2jd(a, feb1, 0);
    ephcom_cal2jd(b, feb1, -1);
    QCOMPARE(a[0], b[0]);
    // Round trip over a wide range of days in each mode.
    for (int mode : {-1, 0, 1})
        for (double day = -2000000.5; day < 4000000.0; day += 997.0) {
            // Day stays on a midnight (.5) because the step is whole, and 0.25 is exactly
            // 06:00:00, so rounding to seconds loses nothing on the way through the calendar.
            const double jd[2] = {day, 0.25};
            int cal[6];
            ephcom_jd2cal(cal, jd, mode);
            double again[2];
            ephcom_cal2jd(again, cal, mode);
            QCOMPARE(again[0], day);
            QCOMPARE(again[1], 0.25);
        }
}

void TestEphcomCalendar::normalisation_data()
{
    QTest::addColumn<QList<int>>("in");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("out");
    QTest::newRow("month 13 of 1999") << QList<int>{1999, 13, 1} << 0 << QList<int>{2000, 1, 1};
    QTest::newRow("month 0") << QList<int>{2000, 0, 5} << 0 << QList<int>{1999, 12, 5};
    // Month 0 is December of the year before, so -12 is December 1998 and -13 November 1998.
    QTest::newRow("month -13") << QList<int>{2000, -13, 5} << 0 << QList<int>{1998, 11, 5};
    QTest::newRow("day 0 of March 2000") << QList<int>{2000, 3, 0} << 0 << QList<int>{2000, 2, 29};
    QTest::newRow("day 0 of March 1900 Gregorian") << QList<int>{1900, 3, 0} << 0 << QList<int>{1900, 2, 28};
    QTest::newRow("day 0 of March 1900 Julian") << QList<int>{1900, 3, 0} << -1 << QList<int>{1900, 2, 29};
    // In mode 0 the year 1500 still follows the Julian rule and is a leap year, although it is a
    // century not divisible by 400.
    QTest::newRow("day 0 of March 1500 mixed") << QList<int>{1500, 3, 0} << 0 << QList<int>{1500, 2, 29};
    QTest::newRow("day 0 of March 1582") << QList<int>{1582, 3, 0} << -1 << QList<int>{1582, 2, 28};
    // 2001 has 365 days, so day 400 is day 35 of 2002, which is February 4.
    QTest::newRow("day 400") << QList<int>{2001, 1, 400} << 1 << QList<int>{2002, 2, 4};
    // Day 0 is 2000 December 31; going back 365 more days reaches January 1 because 2000 has 366.
    QTest::newRow("day -365 across a leap year") << QList<int>{2001, 1, -365} << 1 << QList<int>{2000, 1, 1};
}

void TestEphcomCalendar::normalisation()
{
    QFETCH(QList<int>, in);
    QFETCH(int, mode);
    QFETCH(QList<int>, out);
    int y = in[0], m = in[1], d = in[2];
    // The date is normalised in place through the three pointers, so y, m and d hold the result
    // afterwards.
    ephcom_normalize_date(&y, &m, &d, mode);
    QCOMPARE(QList<int>({y, m, d}), out);
}

void TestEphcomCalendar::secondEntryPointsAgree()
{
    const int cal[6] = {1957, 10, 4, 19, 26, 24};
    double a[2], b[2];
    ephcom_cal2jd(a, cal, 0);
    ephcom_cal2jd2(b, cal, 0);
    QCOMPARE(a[0], b[0]);
    QCOMPARE(a[1], b[1]);
    int x[6], y[6];
    // The date lies after the reform, where modes 0 and 1 agree, so the pair made in mode 0 can be
    // read back in mode 1.
    ephcom_jd2cal(x, a, 1);
    ephcom_jd2cal2(y, a, 1);
    QCOMPARE(QList<int>(x, x + 6), QList<int>(y, y + 6));
}

QTEST_GUILESS_MAIN(TestEphcomCalendar)
#include "test_ephcom_calendar.moc"
