// Reader of trajectory tables: a real vector table exported from JPL Horizons,
// plain tables, the right ascension / declination / distance form, the
// Lagrange markers, the end of the table and damaged input.
#include "app/Units.h"
#include "astro/Trajectories.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>

namespace
{

std::vector<TrajectorySample> read(const QByteArray &text, QStringList *refused = nullptr)
{
    std::vector<TrajectorySample> samples = {{1.0, 2.0, 3.0, 4.0}}; // replaced by the reader
    ReadTrajectoryText(text, samples, refused);
    return samples;
}
} // namespace

class TestTrajectoryReader : public QObject
{
    Q_OBJECT
  private slots:
    // Horizons vector table of Artemis II (labels off): 73 records of a Julian-day line and a line of
    // X Y Z in km, the first and last as printed between $$SOE and $$EOE.
    void horizonsVectorTable()
    {
        const QByteArray text = testsupport::readFile(
            testsupport::dataSource("samples/horizons/artemis2_vectors_3h_excerpt_labels-off_DERIVED.txt"));
        QVERIFY(!text.isEmpty());
        QStringList refused;
        const std::vector<TrajectorySample> s = read(text, &refused);
        QVERIFY(refused.isEmpty());
        QCOMPARE(s.size(), std::size_t(73));
        QCOMPARE(s.front().t, 2461132.582326389);
        QCOMPARE(s.front().x, -2.444380199178298E+04);
        QCOMPARE(s.front().y, -1.432558855143395E+04);
        QCOMPARE(s.front().z, -1.284412074714483E+03);
        QCOMPARE(s.back().t, 2461141.495520833);
        QCOMPARE(s.back().x, 4.409899746500672E+03);
        QCOMPARE(s.back().y, 4.895246158142431E+03);
        QCOMPARE(s.back().z, -2.680771245469318E+02);
        for (std::size_t i = 1; i < s.size(); ++i)
            QVERIFY(s[i].t > s[i - 1].t);
    }

    // The labelled export ("X =-2.44E+04 Y =...") does not fit the reader: its records are refused
    // one by one instead of becoming points at the Sun.
    void labelledTableRefused()
    {
        const QByteArray text = testsupport::readFile(
            testsupport::dataSource("samples/horizons/artemis2_vectors_3h_excerpt.txt"));
        QVERIFY(!text.isEmpty());
        QStringList refused;
        QCOMPARE(read(text, &refused).size(), std::size_t(0));
        QCOMPARE(refused.size(), 73);
        QVERIFY(refused.first().contains("2461132.582326"));
    }

    void plainTables_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<double>>("expected"); // t x y z per sample

        QTest::newRow("one sample per line, header before")
            << QByteArray("Voyager 1, heliocentric km\nJD X Y Z\n2451545.0 1000.5 -2000 3e3\n"
                          "2451546.0 1100 -2100 3100\n")
            << QList<double>{2451545.0, 1000.5, -2000, 3000, 2451546.0, 1100, -2100, 3100};
        QTest::newRow("vector table, date text after the day")
            << QByteArray(
                   "header\n$$SOE\n2451545.0 = A.D. 2000-Jan-01 12:00:00.0000 TDB\n 1000 2000 3000\n"
                   "2451546.0 = A.D. 2000-Jan-02 12:00:00.0000 TDB\n 1001 2001 3001\n$$EOE\n2451547 9 9 9\n")
            << QList<double>{2451545.0, 1000, 2000, 3000, 2451546.0, 1001, 2001, 3001};
        QTest::newRow("Lagrange markers")
            << QByteArray(
                   "2451545.0 LAGRANGE1 LAGRANGE1 LAGRANGE1\n2451546.0 LAGRANGE2 LAGRANGE2 LAGRANGE2\n")
            << QList<double>{2451545.0, -1, -1, -1, 2451546.0, -2, -2, -2};
        QTest::newRow("blank line ends the table")
            << QByteArray("2451545.0 1000 2000 3000\n\n2451546.0 1100 2100 3100\n")
            << QList<double>{2451545.0, 1000, 2000, 3000};
        QTest::newRow("time of exactly 2000000 not kept")
            << QByteArray("2451545.0 1000 2000 3000\n2000000 1000 2000 3000\n2451546 1000 2000 3000\n")
            << QList<double>{2451545.0, 1000, 2000, 3000, 2451546.0, 1000, 2000, 3000};
        QTest::newRow("record spread over lines, extra blanks")
            << QByteArray("2451545.0   1000\n   2000 3000 2451546.0 5000 6000 7000\n")
            << QList<double>{2451545.0, 1000, 2000, 3000, 2451546.0, 5000, 6000, 7000};
        QTest::newRow("CR LF line ends")
            << QByteArray("2451545.0 1000 2000 3000\r\n2451546.0 1100 2100 3100\r\n")
            << QList<double>{2451545.0, 1000, 2000, 3000, 2451546.0, 1100, 2100, 3100};
        QTest::newRow("last line without line end")
            << QByteArray("2451545.0 1000 2000 3000") << QList<double>{2451545.0, 1000, 2000, 3000};
        QTest::newRow("no data line") << QByteArray("just a header\nand more\n") << QList<double>{};
        QTest::newRow("empty text") << QByteArray() << QList<double>{};
    }
    void plainTables()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<double>, expected);
        const std::vector<TrajectorySample> s = read(text);
        QCOMPARE(s.size() * 4, std::size_t(expected.size()));
        for (std::size_t i = 0; i < s.size(); ++i) {
            QCOMPARE(s[i].t, expected[int(4 * i)]);
            QCOMPARE(s[i].x, expected[int(4 * i + 1)]);
            QCOMPARE(s[i].y, expected[int(4 * i + 2)]);
            QCOMPARE(s[i].z, expected[int(4 * i + 3)]);
        }
    }

    // Right ascension 180 deg, declination 10 deg, 1.5 AU: the time is moved back by the light time of
    // 1.5 AU (1.5 x 499.004784 s) and the point is that direction at 1.5 AU in km.
    void sphericalForm()
    {
        const std::vector<TrajectorySample> s = read("2451545.0 180 10 1.5\n");
        QCOMPARE(s.size(), std::size_t(1));
        QCOMPARE_NEAR(s[0].t, (2451545.0 - 1.5 * 499.004784 / 86400.0), 1e-9);
        const double r = 1.5 * units::KmPerAU;
        QCOMPARE_NEAR(s[0].x, (-r * std::cos(10 * units::DegreesToRadians)), 1e-3);
        QCOMPARE_NEAR(s[0].y, 0, 1e-3);
        QCOMPARE_NEAR(s[0].z, r * std::sin(10 * units::DegreesToRadians), 1e-3);
    }

    // Damaged input: never a crash, text in a coordinate skips that sample with a reason.
    void damagedInput_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("refusals");
        QTest::newRow("letters in a coordinate")
            << QByteArray("2451545.0 1000 abc 3000\n2451546.0 1100 2100 3100\n") << 1 << 1;
        QTest::newRow("record cut by the end of the text") << QByteArray("2451545.0 1000 2000") << 0 << 0;
        QTest::newRow("record cut by a blank line")
            << QByteArray("2451545.0 1000\n\n2451546 1 2 3\n") << 0 << 0;
        QTest::newRow("very long line")
            << QByteArray("2451545.0 1000 2000 3000 ") + QByteArray(200000, '7') << 1 << 0;
        QTest::newRow("NUL bytes and tabs")
            << testsupport::literalBytes("2451545.0\t1000 2000 3000\n\0\0\0 1 2 3\n") << 0 << 0;
        QTest::newRow("infinite coordinate") << QByteArray("2451545.0 1e999 2000 3000\n") << 0 << 1;
    }
    void damagedInput()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, samples);
        QFETCH(int, refusals);
        QStringList refused;
        QCOMPARE(int(read(text, &refused).size()), samples);
        QCOMPARE(refused.size(), refusals);
    }
};

QTEST_GUILESS_MAIN(TestTrajectoryReader)
#include "test_trajectory_reader.moc"
