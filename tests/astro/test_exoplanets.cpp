// Reader of the exoplanet catalogue: the real exoplanet.eu export (98-column
// layout) against the values of its own rows, then the rules of the format
// and damaged rows on small fixtures.
#include "app/Units.h"
#include "astro/Exoplanets.h"

#include "TestSupport.h"

#include <QtTest>

#include <map>

namespace
{

// Feeds catalogue text to ReadExoplanetCatalogue and checks the planets that come out. One test
// reads a real sample file and compares chosen rows field by field; the others build small texts
// from kHeader and row(), so that a single column differs from an otherwise empty row. They pass
// through read(), which starts from an empty vector on each call and can also collect the messages
// for refused rows. No state is shared between the tests, so their order does not matter.
const QByteArray kHeader = "# name,planet_status,mass,...\n";

// One catalogue row of 98 columns, empty except the given ones (status "Confirmed" unless given).
QByteArray row(std::map<int, QByteArray> columns)
{
    // The presence of the key is tested, not its text, so a test can still ask for an empty status
    // with {1, ""}.
    if (!columns.count(1))
        columns[1] = "Confirmed";
    QList<QByteArray> fields(98);
    for (const auto &[column, text] : columns)
        fields[column] = text;
    return fields.join(',');
}

std::vector<DefExoplanet> read(const QByteArray &text, QStringList *refused = nullptr)
{
    std::vector<DefExoplanet> planets;
    ReadExoplanetCatalogue(text, planets, refused);
    return planets;
}

// The pointer leads into the caller's vector, so that vector must stay alive and unchanged while
// it is used. The first match wins; nullptr means no such name, hence the QVERIFY before each use.
const DefExoplanet *find(const std::vector<DefExoplanet> &planets, const QString &name)
{
    for (const DefExoplanet &p : planets)
        if (p.name == name)
            return &p;
    return nullptr;
}
} // namespace

class TestExoplanets : public QObject
{
    Q_OBJECT
  private slots:
    void realCatalogue()
    {
        const QByteArray text = testsupport::readFile(
            testsupport::dataSource("samples/exoplanets/exoplanet.eu_catalog_legacy98_sample.csv"));
        QVERIFY(!text.isEmpty());
        QStringList refused;
        const std::vector<DefExoplanet> planets = read(text, &refused);
        // The refusal messages are joined into the failure text, so a failing run shows which rows
        // were refused.
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join('\n')));
        QCOMPARE(planets.size(), std::size_t(300));
        QCOMPARE(planets.front().name, QString("11 Com b"));

        // 51 Peg b as the catalogue row gives it (Mayor & Queloz 1995).
        const DefExoplanet *peg = find(planets, "51 Peg b");
        QVERIFY(peg);
        QCOMPARE(peg->status, QString("Confirmed"));
        QCOMPARE(peg->mass, 0.47f);
        QCOMPARE(peg->orbitalPeriod, 4.2308);
        QCOMPARE(peg->semiMajorAxis, 0.052);
        QCOMPARE(peg->discoveryYear, 1995);
        QCOMPARE(peg->detectionMethod, QString("Radial Velocity"));
        QCOMPARE(peg->molecules, QString("CO, H2O"));
        QCOMPARE(peg->starName, QString("51 Peg"));
        // The file gives degrees and the reader stores radians: 344.3625 degrees becomes about
        // 6.01026.
        QCOMPARE(peg->raJ2000, 344.3625 * units::DegreesToRadians);
        QCOMPARE(peg->decJ2000, 20.7686111 * units::DegreesToRadians);
        QCOMPARE(peg->magV, 5.49f);
        QCOMPARE(peg->starDistance, 14.7f);
        QCOMPARE(peg->spectralType, QString("G2 IV"));
        QCOMPARE(peg->inclination, 80.0);
        QCOMPARE(peg->eccentricity, 0.0069);
        QCOMPARE(peg->periastronTime, 2450404.4);
        QCOMPARE(peg->starExtraValue, 0.2f);
        QCOMPARE(peg->starTeff, 5793.0f);
        // -1000 marks a missing number, in double, float and int fields alike, so code that uses
        // these fields must test for it before calculating.
        QCOMPARE(peg->conjunctionTime, -1000.0); // empty in the file
        QCOMPARE(peg->magI, -1000.0f);
        QVERIFY(peg->notes.isEmpty() && peg->searchKey.isEmpty());

        // Quoted columns with commas keep the columns after them aligned.
        const DefExoplanet *rxs = find(planets, "1RXS 1609 b");
        QVERIFY(rxs);
        QCOMPARE(rxs->alternateNames,
                 QString("1RXS J160929.1-210524 b, 1RXS J1609b, 1RXS J1609-2105b, RXJ 1609"));
        QCOMPARE(rxs->molecules, QString("CO, H2O, K"));
        QCOMPARE(rxs->starName, QString("1RXS 1609"));
        QCOMPARE(rxs->raJ2000, 242.375 * units::DegreesToRadians);
        QCOMPARE(rxs->spectralType, QString("K7V"));
        QCOMPARE(rxs->starAlternateNames, QString("1RXS1609, 1RXS J1609, 1RXS J160929"));
        QCOMPARE(rxs->mass, 14.0f);
        QCOMPARE(rxs->radius, 1.7f);

        const DefExoplanet *cnc = find(planets, "55 Cnc e");
        QVERIFY(cnc);
        QCOMPARE(cnc->orbitalPeriod, 0.7365478);
        QCOMPARE(cnc->starAlternateNames, QString("TOI-1773"));
    }

    void formatRules()
    {
        QCOMPARE(read(kHeader).size(), std::size_t(0));
        // The first line is taken as the header, so text without a line feed holds no rows.
        QCOMPARE(read("no line feed at all").size(), std::size_t(0));

        // Status, exactly "Confirmed".
        const std::vector<DefExoplanet> kept =
            read(kHeader + row({{0, "a"}}) + "\n" + row({{0, "b"}, {1, "confirmed"}}) + "\n" +
                 row({{0, "c"}, {1, "Candidate"}}) + "\n" + row({{0, "d"}}) + "\n");
        QCOMPARE(kept.size(), std::size_t(2));
        QCOMPARE(kept[0].name, QString("a"));
        QCOMPARE(kept[1].name, QString("d"));

        // Empty fields keep -1000; empty coordinates give 0; right ascension 360 deg is accepted.
        const std::vector<DefExoplanet> p = read(kHeader + row({{0, "x"}, {69, "360"}, {70, "-90"}}) + "\n" +
                                                 row({{0, "y"}, {24, "2001"}}) + "\n");
        QCOMPARE(p.size(), std::size_t(2));
        QCOMPARE(p[0].mass, -1000.0f);
        QCOMPARE(p[0].discoveryYear, -1000);
        QCOMPARE(p[0].raJ2000, units::TwoPi);
        QCOMPARE(p[0].decJ2000, -90 * units::DegreesToRadians);
        QCOMPARE(p[1].raJ2000, 0.0);
        QCOMPARE(p[1].decJ2000, 0.0);
        QCOMPARE(p[1].discoveryYear, 2001);

        // Quoted column 66 with a comma, quoted column 67, quotes removed from column 97.
        const std::vector<DefExoplanet> q =
            read(kHeader +
                 row({{0, "q"}, {66, "\"A b, C d\""}, {67, "\"CO, H2O\""}, {68, "Star"}, {97, "\"x, y\""}}));
        QCOMPARE(q.size(), std::size_t(1));
        QCOMPARE(q[0].alternateNames, QString("A b, C d"));
        QCOMPARE(q[0].molecules, QString("CO, H2O"));
        QCOMPARE(q[0].starName, QString("Star"));
        QCOMPARE(q[0].starAlternateNames, QString("x, y"));

        // The last line keeps its last character without a final line feed; CR LF line ends leave no CR.
        QCOMPARE(read(kHeader + row({{0, "n"}, {97, "HIP 1"}}))[0].starAlternateNames, QString("HIP 1"));
        // The second row has an empty last column, so a carriage return left at the line end would
        // be the whole text of that field instead of an empty string.
        const std::vector<DefExoplanet> crlf =
            read("header\r\n" + row({{0, "r"}, {97, "HD 1"}}) + "\r\n" + row({{0, "s"}}) + "\r\n");
        QCOMPARE(crlf.size(), std::size_t(2));
        QCOMPARE(crlf[0].starAlternateNames, QString("HD 1"));
        QCOMPARE(crlf[1].starAlternateNames, QString());

        // A field longer than 999 characters is cut, the next columns still aligned.
        const std::vector<DefExoplanet> longField =
            read(kHeader + row({{0, "L"}, {63, QByteArray(5000, 'm')}, {68, "Host"}}));
        QCOMPARE(longField.size(), std::size_t(1));
        QCOMPARE(longField[0].detectionMethod.size(), 999);
        QCOMPARE(longField[0].starName, QString("Host"));
    }

    // Rows that cannot be read whole are refused alone; the rest of the catalogue stays.
    void refusedRows_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::newRow("declination 91 degrees") << row({{0, "bad"}, {70, "91"}});
        QTest::newRow("right ascension below 0") << row({{0, "bad"}, {69, "-0.5"}});
        // Just past the limit that formatRules accepts: 360 passes, 360.01 does not.
        QTest::newRow("right ascension over 360") << row({{0, "bad"}, {69, "360.01"}});
        QTest::newRow("letters in the mass") << row({{0, "bad"}, {2, "heavy"}});
        // 99999999999 is above 2147483647, the largest 32-bit int, so it must be refused rather
        // than wrapped to some other year.
        QTest::newRow("year out of int range") << row({{0, "bad"}, {24, "99999999999"}});
        // Common text-to-number functions accept "nan" as a valid double, so a check for parse
        // errors alone would let it through.
        QTest::newRow("not-a-number period") << row({{0, "bad"}, {11, "nan"}});
        // The comma in column 63 moves the later columns one place on: "1.0" arrives in column 69
        // as a right ascension and "Star" in column 70, where it cannot be read as a declination.
        QTest::newRow("quoted comma in column 63 (misaligned)")
            << row({{0, "bad"}, {63, "\"Imaging, Other\""}, {68, "1.0"}, {69, "Star"}});
        QTest::newRow("short row") << QByteArray("bad,Confirmed,1.0,2.0");
        QTest::newRow("unclosed quote in column 66") << row({{0, "bad"}, {66, "\"open"}}).left(400);
    }
    void refusedRows()
    {
        QFETCH(QByteArray, bad);
        QStringList refused;
        // The damaged row stands between two good ones. "last" must come out with its mass, which
        // shows that reading resumes at the next line, even after an unclosed quote.
        const std::vector<DefExoplanet> p =
            read(kHeader + row({{0, "first"}}) + "\n" + bad + "\n" + row({{0, "last"}, {2, "3.5"}}) + "\n",
                 &refused);
        QCOMPARE(p.size(), std::size_t(2));
        QCOMPARE(p[0].name, QString("first"));
        QCOMPARE(p[1].name, QString("last"));
        QCOMPARE(p[1].mass, 3.5f);
        QCOMPARE(refused.size(), 1);
        // Lines count from 1 with the header included: header 1, "first" 2, the damaged row 3.
        QVERIFY(refused[0].contains("line 3"));
    }

    void zeroByteEndsText()
    {
        // The zero byte needs the count-and-character constructor, since appending the literal
        // "\0" as a C string would add nothing. Row a, before the byte, is kept; row b, after it,
        // is ignored.
        const QByteArray text =
            kHeader + row({{0, "a"}}) + "\n" + QByteArray(1, '\0') + row({{0, "b"}}) + "\n";
        QCOMPARE(read(text).size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestExoplanets)
#include "test_exoplanets.moc"
