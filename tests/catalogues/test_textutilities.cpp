// Text and value conversions: hexadecimal bytes, sexagesimal texts, spaces,
// tags, element lines after a "SYSTEM)" marker, and the value readers of the
// definition files.
#include "TestSupport.h"
#include "catalogues/FileManager.h"
#include "catalogues/FontsColors.h"
#include "catalogues/TextUtilities.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

// Checks the free conversion functions on literal inputs, plus FileManager's search names and the
// typed readers over a QSettings file. Qt Test runs each slot that has a partner ending in _data
// once per row of that table, so a new case usually needs only a new row. Many rows fix what
// happens on malformed input: the parsers give zero or an empty text, and the element line reader
// leaves its record unset.
class TestTextUtilities : public QObject
{
    Q_OBJECT

  private slots:
    void fontsAndColours();
    void sexagesimal_data();
    void sexagesimal();
    void simplifySpaces_data();
    void simplifySpaces();
    void extractTag_data();
    void extractTag();
    void linesAfterSystemMarker();
    void linesAfterSystemMarkerIncomplete_data();
    void linesAfterSystemMarkerIncomplete();
    void searchName();
    void iniValues();
    void unescapeNames();
};

void TestTextUtilities::fontsAndColours()
{
    // The lower-case spelling is not recognised, while the name given for type 1 leads back to its
    // type.
    QCOMPARE(FontTypeFromName(QStringLiteral("segoe ui light")), FONT_NONE);
    QCOMPARE(FontTypeFromName(FontNameFromType(1)), FONT_SEGOE_UI_LIGHT);
    QCOMPARE(FontNameFromType(5), QString());
    QCOMPARE(ByteToHex(0), QStringLiteral("00"));
    QCOMPARE(ByteToHex(10), QStringLiteral("0A"));
    QCOMPARE(ByteToHex(255), QStringLiteral("FF"));
    // The low byte does not reach the text: 255 has all its bits there, yet the three colour pairs
    // are zero.
    QCOMPARE(ColorToHex(255u), QStringLiteral("#000000"));
    // Five digits are not a colour; the result is 255, the value that prints as black.
    QCOMPARE(HexToColor(QStringLiteral("#12345")), 255u);
    // Every "#" is ignored wherever it stands, so both texts reduce to a0b1c2.
    QCOMPARE(HexToColor(QStringLiteral("a0b1c2")), HexToColor(QStringLiteral("##a0#b1c2")));
    // Three different channels would reveal a swap, and their leading zeros a lost digit.
    QCOMPARE(ColorToHex(HexToColor(QStringLiteral("#0a0b0c"))), QStringLiteral("#0A0B0C"));
}

void TestTextUtilities::sexagesimal_data()
{
    QTest::addColumn<int>("parser"); // 0 spaces, 1 colons, 2 degrees-minutes
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // 12 + 30/60 + 36/3600 = 12.51.
    QTest::newRow("spaces") << 0 << "12 30 36" << 12.51;
    QTest::newRow("spaces trimmed") << 0 << "   12 30 36  " << 12.51;
    // The number -0 compares equal to 0, so the sign has to come from the text and apply to the
    // minutes too.
    QTest::newRow("minus zero") << 0 << "-0 30 0" << -0.5;
    QTest::newRow("negative") << 0 << "-10 30 36" << -10.51;
    // Each blank separates, so the minutes are empty and count as 0, and 30 lands in the seconds:
    // about 10.00833.
    QTest::newRow("two spaces: empty field") << 0 << "10  30" << 10.0 + 30.0 / 3600.0;
    QTest::newRow("not numbers") << 0 << "x y z" << 0.0;
    QTest::newRow("short text") << 0 << "7" << 7.0;
    QTest::newRow("colons") << 1 << "05:35:17.3" << 5.0 + 35.0 / 60.0 + 17.3 / 3600.0;
    QTest::newRow("colons negative") << 1 << "-05:23:28" << -(5.0 + 23.0 / 60.0 + 28.0 / 3600.0);
    QTest::newRow("colons minus zero") << 1 << "-00:30:00" << -0.5;
    QTest::newRow("degrees minutes") << 2 << "41 16.1" << 41.0 + 16.1 / 60.0;
    // Unlike the three-field reader, this one takes a run of blanks as a single separator.
    QTest::newRow("degrees minutes blanks") << 2 << "-41   16.1" << -(41.0 + 16.1 / 60.0);
}

void TestTextUtilities::sexagesimal()
{
    QFETCH(int, parser);
    QFETCH(QString, text);
    QFETCH(double, value);
    const double result = parser == 0   ? SexagesimalToDouble(text)
                          : parser == 1 ? ColonSexagesimalToDouble(text)
                                        : DegreesMinutesToDouble(text);
    // The expected values are themselves rounded sums of fractions, so the comparison allows a
    // tiny difference.
    QCOMPARE_NEAR(result, value, 1e-12);
}

void TestTextUtilities::simplifySpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("simplified");
    QTest::newRow("line break and spaces") << "a\n   b"
                                           << "a b";
    QTest::newRow("tabs and CR") << "\ta\r\n\tb  "
                                 << "a b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextUtilities::simplifySpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, simplified);
    QCOMPARE(SimplifySpaces(text), simplified);
}

void TestTextUtilities::extractTag_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("content");
    QTest::newRow("plain") << "<a><id>42</id></a>"
                           << "id"
                           << "42";
    // The tag name must end where the match ends: "<idx>" begins with "<id" but is another
    // element.
    QTest::newRow("longer name skipped") << "<idx>1</idx><id>2</id>"
                                         << "id"
                                         << "2";
    QTest::newRow("only longer name") << "<identity>1</identity>"
                                      << "id"
                                      << "";
    QTest::newRow("attributes") << "<id kind=\"x\">7</id>"
                                << "id"
                                << "7";
    QTest::newRow("no closing tag") << "<id>7"
                                    << "id"
                                    << "";
    QTest::newRow("first element only") << "<id>1</id><id>2</id>"
                                        << "id"
                                        << "1";
    // The text stops right after the name, so the search must not look for a following character.
    QTest::newRow("name at end of text") << "text <id"
                                         << "id"
                                         << "";
    QTest::newRow("case sensitive") << "<ID>1</ID>"
                                    << "id"
                                    << "";
}

void TestTextUtilities::extractTag()
{
    QFETCH(QString, document);
    QFETCH(QString, tag);
    QFETCH(QString, content);
    QCOMPARE(ExtractTagContent(document, tag), content);
}

void TestTextUtilities::linesAfterSystemMarker()
{
    const QByteArray line1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
    // The first 69 characters are the element line; "EXTRA" must be cut off.
    const QByteArray longLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537EXTRA";
    // The marker stands inside a line. The rest of that line and the whole next line are skipped,
    // and the two lines after them are copied.
    const QByteArray text =
        "header (REFERENCE SYSTEM) line\nskipped line\n" + line1 + "\n" + longLine2 + "\n";
    DefObjetSup record;
    CopyLinesAfterSystemMarker(text.constData(), int(text.size()), false, &record);
    QVERIFY(record.tleLine1 && record.tleLine2);
    QCOMPARE(QByteArray(record.tleLine1), line1);
    QCOMPARE(QByteArray(record.tleLine2), longLine2.left(69));
    // The suppress flag leaves the record untouched.
    DefObjetSup untouched;
    CopyLinesAfterSystemMarker(text.constData(), int(text.size()), true, &untouched);
    QVERIFY(untouched.tleLine1 == nullptr);
    // The copies are arrays that the caller owns, so they are released here with delete[].
    delete[] record.tleLine1;
    delete[] record.tleLine2;
}

void TestTextUtilities::linesAfterSystemMarkerIncomplete_data()
{
    QTest::addColumn<QByteArray>("text");
    // Three full lines follow, yet a marker at the very start of the text is not accepted.
    QTest::newRow("marker at 0") << QByteArray("SYSTEM)\na\nb\nc\n");
    QTest::newRow("no marker") << QByteArray("x\na\nb\nc\n");
    // Line "a" is skipped and "b" is complete, but "c" lacks its line end, so neither line is
    // stored.
    QTest::newRow("second line unterminated") << QByteArray("x SYSTEM)\na\nb\nc");
    QTest::newRow("ends after marker") << QByteArray("x SYSTEM)");
}

void TestTextUtilities::linesAfterSystemMarkerIncomplete()
{
    QFETCH(QByteArray, text);
    // Only the given length is read: the buffer holds no terminating NUL.
    std::vector<char> bytes(text.begin(), text.end());
    DefObjetSup record;
    CopyLinesAfterSystemMarker(bytes.data(), int(bytes.size()), false, &record);
    // Both or nothing: a record never keeps the first line without the second, and there is
    // nothing to release.
    QVERIFY(record.tleLine1 == nullptr && record.tleLine2 == nullptr);
}

void TestTextUtilities::searchName()
{
    FileManager manager;
    manager.Language = 1;
    QCOMPARE(manager.NormaliseSearchName(QStringLiteral("Éta Carinae-B")), QStringLiteral("eta carinaeb"));
    const QString cyrillic = QStringLiteral("Бетельгейзе 2");
    // Under language 1 the Cyrillic letters are dropped and the blank before the digit stays;
    // under language 5 the name comes back unchanged, capital included.
    QCOMPARE(manager.NormaliseSearchName(cyrillic), QStringLiteral(" 2"));
    manager.Language = 5;
    QCOMPARE(manager.NormaliseSearchName(cyrillic), cyrillic);
}

void TestTextUtilities::iniValues()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/values.ini";
    QVERIFY(testsupport::writeFile(path, "[g]\nnum=2.5\nbad=abc\nempty=\nlist=a, b,c\nint=12\nintbad=1.5\n"
                                         "t1=yes\nf1=0\nf2=FALSE\nf3=\n"));
    QSettings s(path, QSettings::IniFormat);
    QCOMPARE(inivalues::number(s, "g/num", 7.0), 2.5);
    // The default serves only a missing key. A key that is present but unreadable or empty gives
    // 0, not 7.
    QCOMPARE(inivalues::number(s, "g/bad", 7.0), 0.0);
    QCOMPARE(inivalues::number(s, "g/empty", 7.0), 0.0);
    QCOMPARE(inivalues::number(s, "g/missing", 7.0), 7.0);
    QCOMPARE(inivalues::integer(s, "g/int", 3), 12);
    // An integer is not cut out of a decimal: "1.5" gives 0, not 1.
    QCOMPARE(inivalues::integer(s, "g/intbad", 3), 0);
    QCOMPARE(inivalues::integer(s, "g/missing", 3), 3);
    // QSettings splits an unquoted value at its commas; the parts are joined again with a comma
    // and a blank, so "b,c" comes back as "b, c".
    QCOMPARE(inivalues::text(s, "g/list"), QStringLiteral("a, b, c"));
    QCOMPARE(inivalues::text(s, "g/missing", "d"), QStringLiteral("d"));
    QVERIFY(inivalues::boolean(s, "g/t1"));
    QVERIFY(!inivalues::boolean(s, "g/f1", true));
    QVERIFY(!inivalues::boolean(s, "g/f2", true));
    // An empty value is present, so it reads as false in spite of the default true.
    QVERIFY(!inivalues::boolean(s, "g/f3", true));
    QVERIFY(inivalues::boolean(s, "g/missing", true));
}

void TestTextUtilities::unescapeNames()
{
    // Only group and key names are decoded; "%20" after the equals sign belongs to the value and
    // stays.
    QCOMPARE(inivalues::unescapeSpacesInNames("[My%20Group]\nkey%20one=va%20lue\nplain=x"),
             QByteArray("[My Group]\nkey one=va%20lue\nplain=x"));
}

QTEST_GUILESS_MAIN(TestTextUtilities)
#include "test_textutilities.moc"
