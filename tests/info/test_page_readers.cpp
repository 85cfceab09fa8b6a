// Readers of saved pages: the weather page (pressure and temperature), the
// orientation page (a sky position) and the simplified description of an
// information answer file, each over small pages written by the test.
#include "TestSupport.h"
#include "app/Units.h"
#include "info/PageReaders.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pagereaders;

// Qt Test runs each private slot as a test and feeds it one row at a time from the slot of the
// same name ending in _data, if there is one. All tests share one temporary directory, which is
// deleted together with this object.
class PageReadersTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // Turns literal page text into a real file, since the readers take a path. Rows of one test
    // reuse the same file name, so each row depends on its text replacing that of the previous
    // row.
    QString page(const QString &name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        testsupport::writeFile(path, text);
        return path;
    }

  private slots:
    // Both outputs start at 7.0 in the test, so a row that expects false with 7.0 and 7.0 demands
    // that a refused page changes neither value.
    void weatherPage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("pressure");
        QTest::addColumn<double>("temperature");
        const QByteArray head = "<html><body>\n<h2>Madrid</h2>\n";
        // The literal is split before the C because a hex escape takes in every hex digit that
        // follows, so C would otherwise become part of \xb0. The expected 22.0 shows that 21.6 is
        // rounded to a whole degree, while the pressure keeps its decimals.
        QTest::newRow("usual page") << head + "<div>Current Temperature: 21.6 \xc2\xb0"
                                              "C</div>\n"
                                              "<div>Humidity: 40 %</div>\n<div>Pressure: 1013.2 hPa</div>\n"
                                    << true << 1013.2 << 22.0;
        // Plain truncation, or rounding halves upward, would turn -2.5 into -2.0; this row
        // requires -3.0.
        QTest::newRow("negative half rounds away from zero")
            << QByteArray("<div>Current Temperature: -2.5 \xc2\xb0"
                          "C</div>\n<div>Pressure: 990 hPa</div>\n")
            << true << 990.0 << -3.0;
        // The values are the same as in the usual page, so only the order of the lines causes the
        // refusal.
        QTest::newRow("pressure line before the temperature")
            << QByteArray("<div>Pressure: 1013.2 hPa</div>\n<div>Current Temperature: 21.6 \xc2\xb0"
                          "C</div>\n")
            << false << 7.0 << 7.0;
        // The pressure has to stand on a later line than the temperature; sharing its line is not
        // enough.
        QTest::newRow("both on one line") << QByteArray("<div>Current Temperature: 21.6 \xc2\xb0"
                                                        "C</div><div>Pressure: 1013.2 hPa</div>\n")
                                          << false << 7.0 << 7.0;
        QTest::newRow("no pressure") << QByteArray("<div>Current Temperature: 21.6 \xc2\xb0"
                                                   "C</div>\n")
                                     << false << 7.0 << 7.0;
        QTest::newRow("negative pressure refused") << QByteArray("<div>Current Temperature: 21.6 \xc2\xb0"
                                                                 "C</div>\n<div>Pressure: -5 hPa</div>\n")
                                                   << false << 7.0 << 7.0;
        // -300 lies below -273.15, the lowest possible temperature in Celsius. The pressure of
        // 1000 is valid, yet it must not be stored either.
        QTest::newRow("below absolute zero refused") << QByteArray("<div>Current Temperature: -300 \xc2\xb0"
                                                                   "C</div>\n<div>Pressure: 1000 hPa</div>\n")
                                                     << false << 7.0 << 7.0;
        QTest::newRow("not a number refused (would switch refraction off)")
            << QByteArray("<div>Current Temperature: 21.6 \xc2\xb0"
                          "C</div>\n<div>Pressure: n/a hPa</div>\n")
            << false << 7.0 << 7.0;
        QTest::newRow("empty file") << QByteArray() << false << 7.0 << 7.0;
    }
    void weatherPage()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(double, pressure);
        QFETCH(double, temperature);
        double p = 7.0, t = 7.0;
        QCOMPARE(ParseWeatherPage(page(QStringLiteral("wheather.dat"), text), p, t), ok);
        QCOMPARE_NEAR(p, pressure, 1e-9);
        QCOMPARE_NEAR(t, temperature, 1e-9);
    }
    // No test creates none.dat, so this covers a file that cannot be opened, as opposed to the
    // empty file among the rows above.
    void weatherPageMissingFile()
    {
        double p = 7.0, t = 7.0;
        QVERIFY(!ParseWeatherPage(dir.filePath(QStringLiteral("none.dat")), p, t));
        QCOMPARE(p, 7.0);
        QCOMPARE(t, 7.0);
    }

    // Expected angles are in degrees, and 7.0 in these columns marks an output that must stay
    // untouched. A failure can end in two ways: zeros when a link was found but gave no position,
    // sevens when there was no link at all.
    void skyPosition_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("raDeg");
        QTest::addColumn<double>("decDeg");
        QTest::newRow("ra, dec and scale")
            << QByteArray("<p>Pointing</p>\n<a "
                          "href=\"sky?survey=dss&amp;ra=10.68&amp;dec=41.27&amp;scale=0.5\">x</a>\n")
            << true << 10.68 << 41.27;
        QTest::newRow("no scale: the link ends the line")
            << QByteArray("https://sky.example/view?&amp;ra=201.365&amp;dec=-43.019\n") << true << 201.365
            << -43.019;
        // Without a scale part, the declination runs to the end of the line. Here that includes
        // the closing quote and tag after -43.019, so it is not a number.
        QTest::newRow("no scale and text after the link: not a position")
            << QByteArray("<a href=\"sky?&amp;ra=201.365&amp;dec=-43.019\">x</a>\n") << false << 0.0 << 0.0;
        QTest::newRow("only the first link counts")
            << QByteArray("&amp;ra=83.8&amp;dec=-5.4&amp;scale=1\n&amp;ra=10&amp;dec=20&amp;scale=1\n")
            << true << 83.8 << -5.4;
        QTest::newRow("ra 0 gives false and zeros")
            << QByteArray("&amp;ra=0&amp;dec=41.2&amp;scale=0.5\n") << false << 0.0 << 0.0;
        QTest::newRow("no link leaves the outputs")
            << QByteArray("<p>nothing here</p>\n") << false << 7.0 << 7.0;
    }
    void skyPosition()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(double, raDeg);
        QFETCH(double, decDeg);
        // The outputs start at 7 rad so that "untouched" shows; expected values are degrees.
        double ra = 7.0, dec = 7.0;
        QCOMPARE(ExtractSkyPosition(page(QStringLiteral("orientation_hubble.dat"), text), ra, dec), ok);
        // The 7.0 marker is compared before conversion, so a row cannot use 7 degrees as a real
        // coordinate. Other values are converted: 10.68 degrees becomes about 0.1864 rad.
        const double expectRa = raDeg == 7.0 ? 7.0 : raDeg * units::DegreesToRadians;
        const double expectDec = decDeg == 7.0 ? 7.0 : decDeg * units::DegreesToRadians;
        QCOMPARE_NEAR(ra, expectRa, 1e-12);
        QCOMPARE_NEAR(dec, expectDec, 1e-12);
    }

    void simplifiedDescription_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("French") << 2 << QStringLiteral("La Grande Ourse");
        QTest::newRow("Spanish") << 3 << QStringLiteral("La Osa Mayor");
        QTest::newRow("English") << 1 << QStringLiteral("The Great Bear");
        // The page has rows for English, French and Spanish only, so language 6 has to fall back
        // to the English text.
        QTest::newRow("Bulgarian reads English") << 6 << QStringLiteral("The Great Bear");
    }
    void simplifiedDescription()
    {
        QFETCH(int, language);
        QFETCH(QString, expected);
        // Two rows for one object: the second wins.
        const QString path = page(QStringLiteral("wiki.html"),
                                  "[RESULT]\nwiki_simpl_en=\"old\"\nwiki_simpl_fr=\"La Grande Ourse\"\n"
                                  "wiki_simpl_es=\"La Osa Mayor\"\nwiki_simpl_en=\"The Great Bear\"\n");
        // A non-empty start value shows that the reader replaces the text instead of adding to it.
        QString text = QStringLiteral("before");
        QVERIFY(ReadSimplifiedDescription(path, language, text));
        QCOMPARE(text, expected);
    }
    void simplifiedDescriptionPaths()
    {
        QString text = QStringLiteral("before");
        // Extension in capitals: not read, text kept.
        const QString upper = page(QStringLiteral("wiki.HTML"), "[RESULT]\nwiki_simpl_en=\"x\"\n");
        // The content is a valid answer with an English row, so the refusal can come only from the
        // extension, which is matched case-sensitively.
        QVERIFY(!ReadSimplifiedDescription(upper, 1, text));
        QCOMPARE(text, QStringLiteral("before"));
        // No answer file: the lookup had no answer, the text is empty.
        QVERIFY(ReadSimplifiedDescription(dir.filePath(QStringLiteral("missing.html")), 1, text));
        // The text still held "before" from the refused read, so finding it empty proves that the
        // reader cleared it. A missing file therefore counts as success with an empty result,
        // unlike on the weather page.
        QVERIFY(text.isEmpty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(PageReadersTest)
#include "test_page_readers.moc"
