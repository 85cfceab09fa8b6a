// Rules of the screen command handlers that need no widget: the date-page steps
// against the calendar (month and year ends, leap years, the Gregorian reform),
// the animation rate text, the touch-menu word table, the events-line parser
// and the Moon icon number.
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "view/CommandRules.h"

#include <QDate>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

using commandrules::CivilDate;

// QFETCH and addColumn carry their values through QVariant, so CivilDate has to be a declared
// metatype before the date table can use it as a column type.
Q_DECLARE_METATYPE(CivilDate)

class TestCommandRules : public QObject
{
    Q_OBJECT
  private slots:
    // QTest runs this once, ahead of the test functions. They all share the one calculator, so a
    // FuseauHoraire set by one test is still there in the next, and a test that normalises dates
    // must set its own offset first.
    void initTestCase() { calc = std::make_unique<CalculsAstronomiques>(); }

    // One word on a date, then the normalisation; the expected date is read off the calendar.
    void dateSteps_data()
    {
        QTest::addColumn<QString>("word");
        // QTest checks that a value has exactly its column's type, so offsets are written 0.0 and
        // not 0.
        QTest::addColumn<double>("offset"); // hours east
        QTest::addColumn<CivilDate>("start");
        QTest::addColumn<CivilDate>("expected");
        // The step only makes the month 2, which leaves 31 February. The normalisation resolves
        // it: 2023 has 28 days in February, so day 31 is three days past the end, 3 March. In the
        // leap year of the next row it is two days past, 2 March.
        QTest::newRow("MoisUp 31 Jan, common year -> 3 Mar")
            << "MoisUp" << 0.0 << CivilDate{2023, 1, 31, 10, 0, 0} << CivilDate{2023, 3, 3, 10, 0, 0};
        QTest::newRow("MoisUp 31 Jan, leap year -> 2 Mar")
            << "MoisUp" << 0.0 << CivilDate{2024, 1, 31, 10, 0, 0} << CivilDate{2024, 3, 2, 10, 0, 0};
        // The hour becomes -1 with the minute still 30, and the borrow reaches back over the month
        // start into a leap February, hence the 29th.
        QTest::newRow("HeuDown 00:30 -> 23:30 the day before")
            << "HeuDown" << 1.0 << CivilDate{2024, 3, 1, 0, 30, 0} << CivilDate{2024, 2, 29, 23, 30, 0};
        QTest::newRow("JourDown 1 Mar -> 28 Feb")
            << "JourDown" << 0.0 << CivilDate{2023, 3, 1, 12, 0, 0} << CivilDate{2023, 2, 28, 12, 0, 0};
        // At five hours west, 20:00 local is already 01:00 the next day in universal time. The
        // result must come back as local time, with only the stepped day changed.
        QTest::newRow("JourUp 31 Dec -> 1 Jan")
            << "JourUp" << -5.0 << CivilDate{2023, 12, 31, 20, 0, 0} << CivilDate{2024, 1, 1, 20, 0, 0};
        QTest::newRow("MoisUp Dec -> Jan of the next year")
            << "MoisUp" << 2.0 << CivilDate{2023, 12, 15, 8, 0, 0} << CivilDate{2024, 1, 15, 8, 0, 0};
        // The step leaves month 0 of 2024, which has to borrow from the year.
        QTest::newRow("MoisDown Jan -> Dec of the year before")
            << "MoisDown" << 0.0 << CivilDate{2024, 1, 15, 8, 0, 0} << CivilDate{2023, 12, 15, 8, 0, 0};
        QTest::newRow("AnneeUp 29 Feb -> 1 Mar")
            << "AnneeUp" << 0.0 << CivilDate{2024, 2, 29, 6, 0, 0} << CivilDate{2025, 3, 1, 6, 0, 0};
        QTest::newRow("SecUp 23:59:59 on 31 Jan -> 1 Feb 00:00:00")
            << "SecUp" << 0.0 << CivilDate{2024, 1, 31, 23, 59, 59} << CivilDate{2024, 2, 1, 0, 0, 0};
        QTest::newRow("MinUp 23:59 on 31 Dec -> 1 Jan 00:00")
            << "MinUp" << 3.0 << CivilDate{2023, 12, 31, 23, 59, 0} << CivilDate{2024, 1, 1, 0, 0, 0};
        QTest::newRow("SecDown 00:00:00 on 1 Jan -> 31 Dec 23:59:59")
            << "SecDown" << 0.0 << CivilDate{2024, 1, 1, 0, 0, 0} << CivilDate{2023, 12, 31, 23, 59, 59};
        // The step gives 5 October 1582, a day the reformed calendar skips. The day after the 4th
        // is the 15th, so the ten missing days must not show up as an error.
        QTest::newRow("JourUp 4 Oct 1582 -> 15 Oct 1582 (Gregorian reform)")
            << "JourUp" << 0.0 << CivilDate{1582, 10, 4, 12, 0, 0} << CivilDate{1582, 10, 15, 12, 0, 0};
        // The words are case-sensitive, so nothing is stepped here. The impossible 30 February
        // 2023 is still put right, two days past the 28th, which shows that the normalisation does
        // not depend on a step.
        QTest::newRow("unknown word: only normalised")
            << "jourup" << 0.0 << CivilDate{2023, 2, 30, 12, 0, 0} << CivilDate{2023, 3, 2, 12, 0, 0};
    }
    void dateSteps()
    {
        QFETCH(QString, word);
        QFETCH(double, offset);
        QFETCH(CivilDate, start);
        QFETCH(CivilDate, expected);
        calc->FuseauHoraire = offset;
        CivilDate date = start;
        // The returned flag is not checked, because one row passes an unknown word on purpose.
        commandrules::ApplyDateStepWord(word, date);
        commandrules::NormaliseObservationDate(*calc, date);
        QCOMPARE(date.year, expected.year);
        QCOMPARE(date.month, expected.month);
        QCOMPARE(date.day, expected.day);
        // QCOMPARE on doubles uses a relative tolerance, which shrinks to nothing at 0. Rows that
        // expect 0 hours, minutes or seconds therefore need exactly 0, not a tiny remainder.
        QCOMPARE(date.hour, expected.hour);
        QCOMPARE(date.minute, expected.minute);
        QCOMPARE(date.second, expected.second);
    }

    // The seconds rounding carries into minute, hour and day; the carried day stays a real calendar
    // day. Every second before midnight at the end of each month of 2023 and 2024, with a fraction that
    // rounds up, lands on 00:00:00 of the first of the next month (never day 32, 31 April, 30 February).
    void secondsCarryNeverLeavesTheMonth()
    {
        calc->FuseauHoraire = 1.0;
        for (int year : {2023, 2024}) {
            for (int month = 1; month <= 12; ++month) {
                // Going to the first of the next month and back one day gives the month's length
                // without a table: for February 2024, 1 March less a day is the 29th.
                const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
                // 59.6 rounds to 60, so one rounding has to carry through minute, hour, day and
                // month, and for December through the year as well.
                CivilDate date{double(year), double(month), double(last.day()), 23, 59, 59.6};
                commandrules::NormaliseObservationDate(*calc, date);
                const QDate next = last.addDays(1);
                // The loop has no data rows to name a failure, so the year and month go into the
                // message.
                const QString where = QStringLiteral("%1-%2").arg(year).arg(month);
                QVERIFY2(date.day == next.day() && date.month == next.month() && date.year == next.year(),
                         qPrintable(
                             where +
                             QStringLiteral(" gave %1-%2-%3").arg(date.year).arg(date.month).arg(date.day)));
                QVERIFY2(date.hour == 0 && date.minute == 0 && date.second == 0, qPrintable(where));
            }
        }
    }

    // Every word steps only its own field, all twelve comparisons run.
    void dateWordsTable()
    {
        QCOMPARE(commandrules::DateStepWords.size(), std::size_t(12));
        CivilDate date{2000, 6, 15, 12, 30, 30};
        QVERIFY(commandrules::ApplyDateStepWord(QStringLiteral("AnneeDown"), date));
        QCOMPARE(date.year, 1999.0);
        QCOMPARE(date.month, 6.0);
        // Matching is exact: a trailing blank or another case returns false. The hour check below
        // confirms that neither refused word moved the date.
        QVERIFY(!commandrules::ApplyDateStepWord(QStringLiteral("HeuUp "), date)); // trailing blank
        QVERIFY(!commandrules::ApplyDateStepWord(QStringLiteral("heuup"), date));
        QCOMPARE(date.hour, 12.0);
    }

    void yearText()
    {
        QCOMPARE(commandrules::YearText(2024.0), QStringLiteral("2024"));
        QCOMPARE(commandrules::YearText(-500.0), QStringLiteral("-500"));
    }

    void animationRateText_data()
    {
        // The expected texts keep at most six significant digits and drop trailing zeros. 123456
        // fits as it is, while 1234567 needs a seventh digit and turns into 1.23457e+06.
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("stopped") << 0.0 << "0";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("normal") << 1.0 << "1";
        QTest::newRow("hour per second") << 3600.0 << "3600";
        QTest::newRow("4096") << 4096.0 << "4096";
        QTest::newRow("six digits") << 123456.0 << "123456";
        QTest::newRow("seven digits") << 1234567.0 << "1.23457e+06";
        QTest::newRow("ten million") << 1.0e7 << "1e+07";
        QTest::newRow("third") << 1.0 / 3.0 << "0.333333";
        QTest::newRow("negative") << -2.5 << "-2.5";
    }
    void animationRateText()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(commandrules::AnimationRateText(rate), text);
    }

    // The 35 words of "command", each once, in the compared order.
    void touchWordsTable()
    {
        const auto &words = commandrules::TouchMenuWords;
        // Duplicates collapse in a set, so a word accidentally overwritten by a copy of another
        // brings the size below 35.
        std::set<std::string> unique(words.begin(), words.end());
        QCOMPARE(unique.size(), std::size_t(35));
        QCOMPARE(QString::fromLatin1(words.front()), QStringLiteral("load"));
        QCOMPARE(QString::fromLatin1(words.back()), QStringLiteral("reverse"));
        // "realtime" ends the comparisons: only "play" and "reverse" come after it.
        const auto realtime = std::find(words.begin(), words.end(), std::string("realtime"));
        // This must come before the distance check, since a missing word would only show there as
        // a puzzling distance of 0.
        QVERIFY(realtime != words.end());
        QCOMPARE(std::distance(realtime, words.end()), 3);
    }

    void eventLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<double>("jd");
        QTest::addColumn<int>("body");
        QTest::newRow("day and Jupiter")
            << "<JJ=2460500.25 Planet=5>Jupiter at opposition" << true << 2460500.25 << 5;
        QTest::newRow("day, no body") << "<JJ=2460500.5 x>Full Moon" << true << 2460500.5 << -1;
        // The number has to be ended by a blank. With the > directly behind it the line is
        // refused, although the day itself is readable.
        QTest::newRow("no blank before >") << "<JJ=2460500.5>Full Moon" << false << 0.0 << -1;
        QTest::newRow("no marker") << "Full Moon" << false << 0.0 << -1;
        // An unreadable number does not refuse the line: the day comes out as 0 and the body is
        // still read.
        QTest::newRow("not a number") << "<JJ=abc Planet=3>" << true << 0.0 << 3;
    }
    void eventLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, parsed);
        QFETCH(double, jd);
        QFETCH(int, body);
        // -7 is used by no row, and differs from the -1 that means no body, so a value written by
        // the parser can be told from one left alone.
        double readJd = -7.0;
        int readBody = -7;
        QCOMPARE(commandrules::ParseEventLine(line, readJd, readBody), parsed);
        if (parsed) {
            QCOMPARE(readJd, jd);
            QCOMPARE(readBody, body);
        } else {
            // A refused line must leave the caller's day untouched; the 0.0 in those rows is only
            // a filler.
            QCOMPARE(readJd, -7.0);
        }
    }

    void eventLines()
    {
        QCOMPARE(commandrules::EventLines(QStringLiteral("one")), QStringList{QStringLiteral("one")});
        // A closing <br> yields a last empty entry, which users of the list must expect. The extra
        // parentheses keep the macro from splitting its argument at the commas inside the braces.
        QCOMPARE(commandrules::EventLines(QStringLiteral("a<br>b<br>")),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
    }

    // The events box's year field: a whole number within the ephemeris files' span, or refused.
    void eventsYear_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("year"); // -1: refused
        QTest::newRow("plain") << "2025" << 2025;
        QTest::newRow("spaces around") << " 1999 " << 1999;
        // Both ends of the span are accepted; the rows for 1549 and 2651 pin the first refused
        // year on each side.
        QTest::newRow("first") << "1550" << 1550;
        QTest::newRow("last") << "2650" << 2650;
        QTest::newRow("before") << "1549" << -1;
        QTest::newRow("after") << "2651" << -1;
        QTest::newRow("negative") << "-2025" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("words") << "next year" << -1;
        QTest::newRow("fraction") << "2025.5" << -1;
        QTest::newRow("trailing letters") << "2025a" << -1;
    }
    void eventsYear()
    {
        QFETCH(QString, typed);
        QFETCH(int, year);
        int read = -7;
        QCOMPARE(commandrules::EventsYear(typed, read), year != -1);
        // On refusal the output keeps its earlier value. The -1 exists only in the table and is
        // never expected from the function.
        QCOMPARE(read, year != -1 ? year : -7);
    }

    // Waxing half Moon (first quarter, Moon 90 degrees east of the Earth's longitude field):
    // 180 x 0.5 = 90 degrees, 90 / (360/29) = 7.25 -> 7. Waning (Moon west): 360 - 90 -> 22.
    // The new Moon (phase 0) and the thin crescents on either side have pictures too (0, 1 and 29).
    void moonIcon()
    {
        QCOMPARE(commandrules::MoonIconNumber(0.5, 0.0, -units::HalfPi), 7);
        QCOMPARE(commandrules::MoonIconNumber(0.5, 0.0, units::HalfPi), 22);
        // Full Moon: 180 / (360/29) = 14.5, halfway between two pictures, and the upper one is
        // expected.
        QCOMPARE(commandrules::MoonIconNumber(1.0, 0.0, -units::HalfPi), 15);
        QCOMPARE(commandrules::MoonIconNumber(0.0, 0.0, -units::HalfPi), 0);
        QCOMPARE(commandrules::MoonIconNumber(0.05, 0.0, -units::HalfPi), 1); // 9 degrees -> 0.7 -> 1
        QCOMPARE(commandrules::MoonIconNumber(0.05, 0.0, units::HalfPi), 28); // 351 degrees -> 28.3 -> 28
        QCOMPARE(commandrules::MoonIconNumber(0.02, 0.0, units::HalfPi), 29); // 356.4 degrees -> 28.7 -> 29
    }

    void fontChoiceAndClasses()
    {
        QCOMPARE(commandrules::FontFamilyOfChoice(0), qint32(FONT_QUARTZ));
        QCOMPARE(commandrules::FontFamilyOfChoice(1), qint32(FONT_SEGOE_UI_LIGHT));
        QCOMPARE(commandrules::FontFamilyOfChoice(2), qint32(FONT_SOURCE_SERIF_PRO_LIGHT));
        // Choices outside 0 to 2, negative ones included, fall back to FONT_NONE.
        QCOMPARE(commandrules::FontFamilyOfChoice(3), qint32(FONT_NONE));
        QCOMPARE(commandrules::FontFamilyOfChoice(-1), qint32(FONT_NONE));
        QCOMPARE(commandrules::LabelClassOfWord(QStringLiteral("exoplanets color")), LABEL_EXOPLANETS_NAMES);
        QCOMPARE(commandrules::LabelClassOfWord(QStringLiteral("satellites color")), LABEL_SATELLITES_NAMES);
        // An unmatched word gives the class count instead of a class, so the result must be tested
        // before it is used as an index.
        QCOMPARE(commandrules::LabelClassOfWord(QStringLiteral("Borders color")), LABEL_CLASS_COUNT);
    }

  private:
    std::unique_ptr<CalculsAstronomiques> calc;
};

// This main creates only a QCoreApplication and needs no display, so code tested here must not
// create windows or widgets.
QTEST_GUILESS_MAIN(TestCommandRules)
#include "test_command_rules.moc"
