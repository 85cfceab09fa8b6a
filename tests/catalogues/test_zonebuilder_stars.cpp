// BSC5 zone builder: the real Yale Bright Star Catalogue built into zone
// files and read back with the zone reader, the zone partition, and bad input.
#include "TestSupport.h"
#include "app/Units.h"
#include "catalogues/ZoneBuilder.h"
#include "catalogues/ZoneReaders.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace
{

struct Built {
    QTemporaryDir dir;
    std::vector<ZoneParsee<DefEtoile>> zones; // zone z at index z - 1
};

} // namespace

class TestZoneBuilderStars : public QObject
{
    Q_OBJECT
    Built built;

  private slots:
    void initTestCase()
    {
        QVERIFY(built.dir.isValid());
        QVERIFY(QDir().mkpath(built.dir.path() + "/cat/BSC5"));
        QVERIFY(BuildBSC5ZoneFilesFrom(testsupport::dataSource("catalogues/bsc5/catalog"), built.dir.path()));
        for (quint32 z = 1; z <= 50; ++z) {
            built.zones.push_back(ReadBSC5Zone(built.dir.path(), z));
            QVERIFY2(built.zones.back().ok, qPrintable(QString("zone %1").arg(z)));
        }
    }

    // Sirius, Vega, Polaris and HR 4550 with their HR and HD numbers, V magnitudes and proper
    // motions (BSC5 itself, the motion kept to the whole mas/yr), and the SIMBAD places J2000:
    // Sirius 06 45 08.9 -16 42 58, Vega 18 36 56.3 +38 47 01, Polaris 02 31 49.1 +89 15 51.
    void brightStars_data()
    {
        QTest::addColumn<int>("hr");
        QTest::addColumn<int>("hd");
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<double>("raHours");
        QTest::addColumn<double>("decDegrees");
        QTest::addColumn<QByteArray>("constellation");
        QTest::addColumn<float>("pmRa");  // mas/yr
        QTest::addColumn<float>("pmDec"); // mas/yr
        QTest::newRow("Sirius") << 2491 << 48915 << -1.46 << (6 + 45 / 60.0 + 8.9 / 3600.0)
                                << -(16 + 42 / 60.0 + 58 / 3600.0) << QByteArray("CMa") << -553.0f
                                << -1205.0f;
        QTest::newRow("Vega") << 7001 << 172167 << 0.03 << (18 + 36 / 60.0 + 56.3 / 3600.0)
                              << (38 + 47 / 60.0 + 1 / 3600.0) << QByteArray("Lyr") << 202.0f << 286.0f;
        QTest::newRow("Polaris") << 424 << 8890 << 2.02 << (2 + 31 / 60.0 + 49.1 / 3600.0)
                                 << (89 + 15 / 60.0 + 51 / 3600.0) << QByteArray("UMi") << 38.0f << -15.0f;
        // The fastest star of the catalogue (Groombridge 1830, SIMBAD 11 52 58.8 +37 43 07).
        QTest::newRow("HR 4550") << 4550 << 103095 << 6.45 << (11 + 52 / 60.0 + 58.8 / 3600.0)
                                 << (37 + 43 / 60.0 + 7 / 3600.0) << QByteArray("UMa") << 4003.0f << -5813.0f;
    }
    void brightStars()
    {
        QFETCH(int, hr);
        QFETCH(int, hd);
        QFETCH(double, magnitude);
        QFETCH(double, raHours);
        QFETCH(double, decDegrees);
        QFETCH(QByteArray, constellation);
        QFETCH(float, pmRa);
        QFETCH(float, pmDec);
        int found = 0;
        for (const auto &zone : built.zones)
            for (const DefEtoile &s : zone.records)
                if (s.hr == hr) {
                    ++found;
                    QCOMPARE(s.hd, hd);
                    QCOMPARE(s.magnitude, static_cast<float>(magnitude));
                    QCOMPARE(QByteArray(s.constellation), constellation);
                    QCOMPARE(s.pmRa, pmRa);
                    QCOMPARE(s.pmDec, pmDec);
                    const double d =
                        units::AngularSeparation({s.ra, s.dec}, {raHours * 15.0 * units::DegreesToRadians,
                                                                 decDegrees * units::DegreesToRadians});
                    QVERIFY2(d < 3.0 / 3600.0 * units::DegreesToRadians,
                             qPrintable(QString::number(d * units::RadiansToDegrees * 3600) + "\""));
                }
        QCOMPARE(found, 1);
    }

    // Every star of the catalogue is written once (9110 entries less the 14 removed objects), and
    // each one has a constellation, taken from its direction when the catalogue gives none.
    void everyStarOnce()
    {
        QSet<qint64> seen;
        for (const auto &zone : built.zones)
            for (const DefEtoile &s : zone.records) {
                QVERIFY(!seen.contains(s.hr));
                seen.insert(s.hr);
                QVERIFY2(QByteArray(s.constellation).trimmed().size() == 3,
                         qPrintable(QString::number(s.hr)));
            }
        QCOMPARE(seen.size(), 9096);
        // HR 1 (no Bayer or Flamsteed name) lies in Andromeda at 00 05 09.9 +45 13 45.
        for (const auto &zone : built.zones)
            for (const DefEtoile &s : zone.records)
                if (s.hr == 1)
                    QCOMPARE(QByteArray(s.constellation), QByteArray("And"));
    }

    // Every star lies in the zone whose centre, as the loader derives it, is the nearest.
    void nearestZoneCentre()
    {
        std::vector<double> raC(51), decC(51);
        for (int z = 1; z <= 50; ++z) {
            QVERIFY(!built.zones[z - 1].records.empty());
            raC[z] = built.zones[z - 1].centreRa();
            decC[z] = built.zones[z - 1].centreDec();
        }
        int wrong = 0;
        double widest = 0.0;
        for (int z = 1; z <= 50; ++z)
            for (const DefEtoile &s : built.zones[z - 1].records) {
                const double own = units::AngularSeparation({s.ra, s.dec}, {raC[z], decC[z]});
                widest = std::max(widest, own);
                for (int k = 1; k <= 50; ++k)
                    if (units::AngularSeparation({s.ra, s.dec}, {raC[k], decC[k]}) < own - 1e-9) {
                        ++wrong;
                        qWarning("HR %d in zone %d is nearer to the centre of zone %d", int(s.hr), z, k);
                        break;
                    }
            }
        // Along right ascension 0 the zones facing each other must mirror closely: the stars
        // nearest that line are within 0.01 to 0.1 degree of it.
        QCOMPARE(wrong, 0);
        // Compact zones: 50 equal caps would have a radius of 16.3 degrees.
        QVERIFY2(widest < 23.0 * units::DegreesToRadians,
                 qPrintable(QString::number(widest * units::RadiansToDegrees)));
    }

    // A handful of stars leaves most zones empty: every star still gets a zone of its own side of
    // right ascension 0, and an empty zone draws no star.
    void fewStars()
    {
        std::vector<BSC5SourceStar> stars(5);
        const double places[5][2] = {{359.9, 10.0}, {0.1, 10.0}, {180.0, -80.0}, {90.0, 45.0}, {0.05, 11.0}};
        for (int i = 0; i < 5; ++i) {
            stars[i].hr = i + 1;
            stars[i].raDegrees = places[i][0];
            stars[i].decDegrees = places[i][1];
        }
        const std::vector<int> zones = AssignBSC5Zones(stars);
        QCOMPARE(zones.size(), std::size_t(5));
        for (int z : zones)
            QVERIFY(z >= 1 && z <= 50);
        QVERIFY(zones[0] != zones[1]);
        QCOMPARE(zones[1], zones[4]);
        QVERIFY(AssignBSC5Zones({}).empty());
    }

    // Lines that are short, long, blank, binary or not numbers never crash the parser; the lines
    // that hold a position and a magnitude are kept.
    void badInput()
    {
        QByteArray text;
        text += "garbage\n\n";
        text += QByteArray(100000, 'x') + "\n";
        text += testsupport::literalBytes("\xff\xfe\x00\x01") + "\n";
        QByteArray good(197, ' ');
        good.replace(0, 4, "  15");
        good.replace(75, 15, "000823.3+290526");
        good.replace(102, 5, " 2.06");
        text += good + "\r\n";
        QByteArray notNumbers = good;
        notNumbers.replace(75, 2, "ab");
        text += notNumbers + "\n";
        text += good.left(107); // no line feed, ends after the magnitude
        const std::vector<BSC5SourceStar> stars = ParseBSC5Catalogue(text);
        QCOMPARE(stars.size(), std::size_t(3));
        QCOMPARE(stars[0].hr, 15);
        QCOMPARE(stars[0].hd, 0);
        QCOMPARE_NEAR(stars[0].raDegrees, (8 / 60.0 + 23.3 / 3600.0) * 15.0, 1e-9);
        QCOMPARE(stars[1].raDegrees, (8 / 60.0 + 23.3 / 3600.0) * 15.0); // "ab" hours read as 0
        QCOMPARE(stars[2].vMagnitude, 2.06);
        QVERIFY(ParseBSC5Catalogue(QByteArray()).empty());
    }
};

QTEST_GUILESS_MAIN(TestZoneBuilderStars)
#include "test_zonebuilder_stars.moc"
