// Body, weekday, month and star name tables: contents, weekday rule, the
// Russian-interface switches and translation in the context "QObject".
#include "ephemeris/NameTables.h"

#include <QSet>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{

// Translates every key of the context "QObject" to "ru:" + key, nothing else.
class PrefixTranslator : public QTranslator
{
  public:
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        // A null QString tells Qt that this translator has no entry, so the lookup falls back to
        // the source text. The prefix therefore shows up only for lookups made in the context
        // "QObject".
        if (qstrcmp(context, "QObject") != 0 || sourceText == nullptr || *sourceText == '\0')
            return {};
        return QStringLiteral("ru:") + QString::fromUtf8(sourceText);
    }
    // A QTranslator with no loaded file reports itself empty, and installTranslator() returns
    // false for an empty one. Without this override the QVERIFY in translationAtDisplayTime()
    // would fail.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestTablesNames : public QObject
{
    Q_OBJECT

  private slots:
    void bodyNames();
    void weekdayIndex_data();
    void weekdayIndex();
    void monthAndWeekdayTexts();
    void russianSwitches_data();
    void russianSwitches();
    void translationAtDisplayTime();
    void rangeCheckedAccess();
    void starNames_data();
    void starNames();
    void starNameList();
};

void TestTablesNames::bodyNames()
{
    QCOMPARE(BodyNames.size(), std::size_t(41));
    QCOMPARE(BodyNames[0], QStringLiteral("Sun"));
    QCOMPARE(BodyNames[3], QStringLiteral("Earth"));
    QCOMPARE(BodyNames[10], QStringLiteral("Moon"));
    QCOMPARE(BodyNames[15], QStringLiteral("Galileo"));
    QCOMPARE(BodyNames[18], QStringLiteral("Mimas"));
    QCOMPARE(BodyNames[19], QStringLiteral("Titan"));
    QCOMPARE(BodyNames[20], QStringLiteral("Enceladus"));
    QCOMPARE(BodyNames[32], QStringLiteral("Protee"));
    QCOMPARE(BodyNames[34], QStringLiteral("Nereide"));
    QCOMPARE(BodyNames[38], QStringLiteral("Telesto"));
    // The last two slots have empty names but still count in the size, so 40 is a valid index and
    // 41 is the first one that rangeCheckedAccess() expects to be refused.
    QVERIFY(BodyNames[39].isEmpty());
    QVERIFY(BodyNames[40].isEmpty());
    // The bound is the size of the second table, so its entries must line up with the leading
    // slots of BodyNames: slot 4, "Mars", pairs with "Mars_alt".
    for (std::size_t slot = 0; slot < BodyAltNames.size(); ++slot)
        QCOMPARE(BodyAltNames[slot], BodyNames[slot] + QStringLiteral("_alt"));
}

void TestTablesNames::weekdayIndex_data()
{
    QTest::addColumn<double>("julianDay");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // The expected indexes fit floor(JD + 2.5) mod 7 with Saturday as 0. Here 2451544.5 + 2.5 =
    // 2451547 = 7 * 350221, so the index is 0; for JD 0 the floor of 2.5 gives 2, Monday.
    QTest::newRow("2000-01-01 0h") << 2451544.5 << 0 << "Saturday";
    // Julian Days change their whole number at noon but weekdays change at midnight, where the
    // fraction is .5. This row is past noon and must still be Saturday: 2451547.99 floors to
    // 2451547.
    QTest::newRow("2000-01-01 23:45") << 2451545.49 << 0 << "Saturday";
    QTest::newRow("2000-01-02 0h") << 2451545.5 << 1 << "Sunday";
    QTest::newRow("2000-01-07") << 2451550.5 << 6 << "Friday";
    // Meeus, Astronomical Algorithms, example 7.e: 1954 June 30 was a Wednesday.
    QTest::newRow("1954-06-30") << 2434923.5 << 4 << "Wednesday";
    // First Gregorian day, 1582 October 15, a Friday.
    QTest::newRow("1582-10-15") << 2299160.5 << 6 << "Friday";
    // JD 0 (-4712 January 1, noon) was a Monday.
    QTest::newRow("JD 0") << 0.0 << 2 << "Monday";
    // The same rule holds below zero only with a true floor: -100 + 2.5 = -97.5 goes down to -98 =
    // -14 * 7, index 0. Truncation would give -97 and a C++ remainder of -6.
    QTest::newRow("negative JD") << -100.0 << 0 << "Saturday";
    // Neither NaN nor the huge value below fits an integer type, and converting such a double is
    // undefined in C++. Both must yield index 0, which keeps the table lookup in range.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0 << "Saturday";
    QTest::newRow("huge") << 1.0e300 << 0 << "Saturday";
}

void TestTablesNames::weekdayIndex()
{
    QFETCH(double, julianDay);
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(WeekdayIndex(julianDay), index);
    // at() turns an index outside the table into an exception instead of a read past its end.
    QCOMPARE(WeekdayNames.at(static_cast<std::size_t>(WeekdayIndex(julianDay))), name);
}

void TestTablesNames::monthAndWeekdayTexts()
{
    // The order starts at Saturday because WeekdayIndex() returns 0 for that day; both weekday
    // tables share this index.
    const QStringList weekdays{"Saturday", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    const QStringList shortWeekdays{"Sa", "Su", "Mo", "Tu", "We", "Th", "Fr"};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(WeekdayNames[i], weekdays[i]);
        QCOMPARE(WeekdayShortNames[i], shortWeekdays[i]);
    }
    const QStringList months{"january", "february", "march",     "april",   "may",      "june",
                             "july",    "august",   "september", "october", "november", "december"};
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(MonthNames[i], months[i]);
        QCOMPARE(MonthAltNames[i], months[i] + QStringLiteral("_alt"));
    }
    // No translator installed: a month is shown as its key, in lower case.
    QCOMPARE(TranslateTableText(MonthNames[0]), QStringLiteral("january"));
}

void TestTablesNames::russianSwitches_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("secondForms");
    // Language 5 is the one value in 0 to 10 that must select the second forms.
    for (int language = 0; language <= 10; ++language)
        QTest::addRow("language %d", language) << language << (language == 5);
}

void TestTablesNames::russianSwitches()
{
    QFETCH(int, language);
    QFETCH(bool, secondForms);
    // Addresses are compared, not contents: the selectors must return a reference to the shared
    // table itself, so a returned copy would not pass.
    QCOMPARE(&EventWeekdayNames(language), secondForms ? &WeekdayShortNames : &WeekdayNames);
    QCOMPARE(&DateScreenMonthNames(language), secondForms ? &MonthAltNames : &MonthNames);
    QCOMPARE(PairedBodyName(4, language), secondForms ? QStringLiteral("Mars_alt") : QStringLiteral("Mars"));
    QCOMPARE(PairedBodyName(10, language), secondForms ? QStringLiteral("Moon_alt") : QStringLiteral("Moon"));
    // Satellites have no second form.
    QCOMPARE(PairedBodyName(11, language), QStringLiteral("Io"));
}

void TestTablesNames::translationAtDisplayTime()
{
    PrefixTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The tables keep their keys; readers translate when they show an entry.
    QCOMPARE(MonthAltNames[0], QStringLiteral("january_alt"));
    QStringList russianMonths;
    for (const QString &key : DateScreenMonthNames(LanguageRussian))
        russianMonths << TranslateTableText(key);
    QCOMPARE(russianMonths.size(), 12);
    // The suffix is part of the key handed to the translator, so "january" and "january_alt" are
    // separate entries and can have different translations.
    QCOMPARE(russianMonths.first(), QStringLiteral("ru:january_alt"));
    QCOMPARE(russianMonths.last(), QStringLiteral("ru:december_alt"));
    // The form depends on the language argument and not on the installed translator: language 2
    // still picks the plain key "may", which is then translated.
    QCOMPARE(TranslateTableText(DateScreenMonthNames(2)[4]), QStringLiteral("ru:may"));
    QCOMPARE(TranslateTableText(StarProperNames.back().Nom), QStringLiteral("ru:Sun"));
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    // With the translator removed the key comes back unchanged, suffix included, which shows that
    // the earlier translation was not stored in the table.
    QCOMPARE(TranslateTableText(MonthAltNames[0]), QStringLiteral("january_alt"));
}

void TestTablesNames::rangeCheckedAccess()
{
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)MonthNames.at(12));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)MonthAltNames.at(12));
    // The slot is a signed int, so both ends need a check: 41 is one past the last slot, and -1
    // must raise as well.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)PairedBodyName(41, LanguageRussian));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)PairedBodyName(-1, LanguageRussian));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)StarProperNames.at(StarProperNames.size()));
    try {
        (void)BodyNames.at(41);
        // Reached only when at() returns normally; QFAIL records the failure and leaves the test
        // function.
        QFAIL("BodyNames.at(41) did not raise");
    } catch (const std::out_of_range &error) {
        // This is the wording libstdc++ uses for std::array::at. _Nm is the array size, so the
        // text also confirms the 41 slots.
        QCOMPARE(QString::fromLatin1(error.what()),
                 QStringLiteral("array::at: __n (which is 41) >= _Nm (which is 41)"));
    }
}

void TestTablesNames::starNames_data()
{
    QTest::addColumn<qint64>("hd");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("first record") << qint64(18622) << QStringList{"Acamar"};
    QTest::newRow("Sun") << qint64(1) << QStringList{"Sun"};
    QTest::newRow("Sirius") << qint64(48915) << QStringList{"Sirius"};
    // A name may belong to several stars, so the HD number is the key and the name is not: three
    // records share "Muscida".
    QTest::newRow("Muscida 1") << qint64(71369) << QStringList{"Muscida"};
    QTest::newRow("Muscida 2") << qint64(72905) << QStringList{"Muscida"};
    QTest::newRow("Muscida 3") << qint64(73108) << QStringList{"Muscida"};
    QTest::newRow("apostrophe") << qint64(47129) << QStringList{"Plaskett's star"};
    QTest::newRow("words") << qint64(213798) << QStringList{"Al Kalb al Rai"};
    QTest::newRow("last before Sun") << qint64(130322) << QStringList{"Monch"};
    QTest::newRow("absent") << qint64(2) << QStringList{};
}

void TestTablesNames::starNames()
{
    QFETCH(qint64, hd);
    QFETCH(QStringList, names);
    // The search collects every match instead of stopping at the first. A number entered twice
    // would give a two-name list and fail, and an absent number gives an empty list.
    QStringList found;
    for (const DefNomEtoile &record : StarProperNames)
        if (record.HD == hd)
            found << record.Nom;
    QCOMPARE(found, names);
}

void TestTablesNames::starNameList()
{
    QCOMPARE(StarProperNames.size(), std::size_t(372));
    // Capacity equal to size means the vector holds no spare room; growing it by repeated appends
    // could leave some.
    QCOMPARE(StarProperNames.capacity(), std::size_t(372));
    QCOMPARE(StarProperNames.back().HD, qint64(1));
    QSet<qint64> numbers;
    QHash<QString, int> nameCount;
    for (const DefNomEtoile &record : StarProperNames) {
        QVERIFY(record.HD > 0);
        QVERIFY(record.Bayer.isEmpty());
        QVERIFY(record.Flamsteed.isEmpty());
        numbers.insert(record.HD);
        ++nameCount[record.Nom];
    }
    // A set drops duplicates, so 372 distinct numbers for 372 records prove that no HD number
    // occurs twice.
    QCOMPARE(numbers.size(), 372);
    QStringList repeated;
    for (auto it = nameCount.cbegin(); it != nameCount.cend(); ++it)
        if (it.value() > 1)
            repeated << it.key();
    // QHash iterates in no defined order, so the names are sorted before they are compared with
    // the alphabetical list.
    repeated.sort();
    QCOMPARE(repeated, (QStringList{"Marfak", "Marfik", "Markab", "Menkar", "Muscida", "Terebellum"}));
}

QTEST_GUILESS_MAIN(TestTablesNames)
#include "test_tables_names.moc"
