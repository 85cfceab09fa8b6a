// The degree, minute and second texts of the position pages: decomposition
// with the carry of 60 seconds, the full coordinate text, and reading a typed
// coordinate back.
#include "screens/CoordinateTexts.h"

#include <QTest>

#include <cmath>

// Checks how angles in decimal degrees become text and are read back, through Qt Test tables plus
// two standalone checks. Qt runs a slot ending in _data first, then calls the slot of the same
// name once per row, where QFETCH picks up the cells by column name and type. One sign convention
// runs through the tables: positive latitude is North, but positive longitude is West, so East is
// negative. The slots share no state, so none depends on another having run.
class TestCoordinateTexts : public QObject
{
    Q_OBJECT
  private slots:
    void coordinateText_data()
    {
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("text");
        const QString deg = QString(QChar(0x00B0));
        QTest::newRow("half degree north") << true << 45.5 << QString("45%1 30' 00.00\"  North").arg(deg);
        QTest::newRow("east longitude") << false << -2.25 << QString("02%1 15' 00.00\"  East").arg(deg);
        QTest::newRow("36 seconds") << true << 1.01 << QString("01%1 00' 36.00\"  North").arg(deg);
        // The angle is 10 degrees 59' 59.96", which must carry through the minutes into the
        // degrees and never show 60 in the seconds field.
        QTest::newRow("carry to the degree")
            << true << 11.0 - 0.04 / 3600.0 << QString("11%1 00' 00.00\"  North").arg(deg);
        // Just below the carry, 59.9 must not round up to 60: the full text drops the tenths,
        // while the components table expects 59.9 for this same angle.
        QTest::newRow("59.9 seconds stay 59")
            << true << (359.0 + 59.0 / 60.0 + 59.9 / 3600.0) << QString("359%1 59' 59.00\"  North").arg(deg);
        // -0.0 has its sign bit set but is not less than zero, so the hemisphere has to come from
        // a comparison; a sign-bit test would give South here and East in the next row.
        QTest::newRow("negative zero is north")
            << true << -0.0 << QString("00%1 00' 00.00\"  North").arg(deg);
        QTest::newRow("negative zero is west") << false << -0.0 << QString("00%1 00' 00.00\"  West").arg(deg);
        // 0.8675 * 60 = 52.05 minutes and 0.05 * 60 = 3 seconds; floating-point error can leave
        // that just under 3, where plain truncation would print 02.
        QTest::newRow("south") << true << -33.8675 << QString("33%1 52' 03.00\"  South").arg(deg);
    }
    void coordinateText()
    {
        QFETCH(bool, latitude);
        QFETCH(double, degrees);
        QFETCH(QString, text);
        QCOMPARE(CoordinateText(latitude, degrees), text);
    }

    void components_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("text");
        QTest::newRow("3.6 arc seconds: S") << 0.001 << "S"
                                            << "3.6";
        QTest::newRow("3.6 arc seconds: M") << 0.001 << "M"
                                            << "0";
        QTest::newRow("3.6 arc seconds: D") << 0.001 << "D"
                                            << "0";
        QTest::newRow("unknown part") << 0.001 << "X"
                                      << "";
        QTest::newRow("59.9 seconds shown") << (359.0 + 59.0 / 60.0 + 59.9 / 3600.0) << "S"
                                            << "59.9";
        QTest::newRow("59.96 seconds carry: S") << (359.0 + 59.0 / 60.0 + 59.96 / 3600.0) << "S"
                                                << "0";
        QTest::newRow("59.96 seconds carry: M") << (359.0 + 59.0 / 60.0 + 59.96 / 3600.0) << "M"
                                                << "0";
        // The carry ends at 360 and is not wrapped to 0.
        QTest::newRow("59.96 seconds carry: D") << (359.0 + 59.0 / 60.0 + 59.96 / 3600.0) << "D"
                                                << "360";
        // The parts come from the magnitude, 12 and 30; flooring -12.5 would give 13 instead.
        QTest::newRow("sign dropped") << -12.5 << "D"
                                      << "12";
        QTest::newRow("sign dropped M") << -12.5 << "M"
                                        << "30";
    }
    void components()
    {
        QFETCH(double, degrees);
        QFETCH(QString, part);
        QFETCH(QString, text);
        QCOMPARE(AngleComponentText(part, degrees), text);
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("degrees");
        const QChar deg(0x00B0);
        // 45 + 30/60 + 36/3600 = 45.51.
        QTest::newRow("full north") << QString("45%1 30' 36\" N").arg(deg) << true << 45.51;
        QTest::newRow("east without seconds") << QString("2%1 15' E").arg(deg) << true << -2.25;
        QTest::newRow("lower-case south") << QString("10%1 30' s").arg(deg) << true << -10.5;
        QTest::newRow("west word") << QString("1%1 West").arg(deg) << true << 1.0;
        QTest::newRow("seconds only") << QString("36\" N") << true << 0.01;
        // An unreadable number adds 0 but does not fail the read, leaving 30/60 = 0.5.
        QTest::newRow("bad number counts 0") << QString("abc%1 30' N").arg(deg) << true << 0.5;
        QTest::newRow("no mark") << QString("48 51 23 N") << false << 0.0;
        QTest::newRow("no hemisphere") << QString("48%1").arg(deg) << false << 0.0;
        QTest::newRow("unknown word") << QString("12%1 30' Ouest").arg(deg) << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, degrees);
        // A marker no row expects as an angle: a failed read must leave the caller's value
        // untouched, so the degrees cell of failing rows is ignored.
        double value = 777.0;
        QCOMPARE(AngleTextToDegrees(text, value), ok);
        const double expected = ok ? degrees : 777.0;
        QVERIFY2(std::fabs(value - expected) < 1e-9,
                 qPrintable(QString("got %1, expected %2").arg(value, 0, 'g', 17).arg(expected, 0, 'g', 17)));
    }

    // A text written by CoordinateText reads back to the angle, to the whole second.
    void roundTrip()
    {
        // Up to a second may be lost because the text drops fractions: -89.999 is 89 degrees 59'
        // 56.4" and returns as 56".
        for (double degrees : {45.5, -2.25, 1.01, -89.999, 0.5}) {
            for (bool latitude : {true, false}) {
                double value = 0.0;
                QVERIFY(AngleTextToDegrees(CoordinateText(latitude, degrees), value));
                QVERIFY2(std::fabs(value - degrees) < 1.0 / 3600.0,
                         qPrintable(QString("%1 read back as %2").arg(degrees).arg(value)));
            }
        }
    }

    void helpLink()
    {
        const QString local = HelpLinkText(false, "file:///doc/index.html");
        QVERIFY(local.contains("<a href='file:///doc/index.html'>Please, consult the<br>documentation.</a>"));
        const QString online = HelpLinkText(true, QString());
        QVERIFY(online.contains("/docs/en"));
        QVERIFY(online.contains("Please, consult the<br>online documentation."));
        QVERIFY(online.startsWith("<style>a:link{ color: '#8a8afe'; text - decoration: none; }</style>"));
    }
};

// Runs without a GUI application object, as only strings and numbers are tested. The moc include
// must follow the class because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestCoordinateTexts)
#include "test_coordinate_texts.moc"
