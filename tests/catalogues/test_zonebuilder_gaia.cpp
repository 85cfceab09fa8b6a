// Gaia EDR3 zone builder and the Tycho-2 conversion: real Tycho-2 lines,
// the G estimate of Evans et al. (2018), and a small built catalogue read back
// with the zone readers.
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/ZoneBuilder.h"
#include "catalogues/ZoneReaders.h"

#include "TestSupport.h"
#include <QTemporaryDir>

#include <QtTest>

#include <cmath>

namespace
{

// Lines of the Tycho-2 catalogue (Hog et al. 2000, CDS I/259) as shipped in Debian's source package
// tycho2 2-4 (tycho2_2.orig.tar.xz): tyc2.dat.00 lines 1, 11 (no mean position) and the first
// Hipparcos star (TYC 1-58-1, HIP 416), and suppl_1.dat line 3 (HIP 1397, Hp instead of VT).
const QByteArray MainLine =
    "0001 00008 1| |  2.31750494|  2.23184345|  -16.3|   -9.0| 68| 73| 1.7| 1.8|1958.89|1951.94| "
    "4|1.0|1.0|0.9|1.0|"
    "12.146|0.158|12.146|0.223|999| |         |  2.31754222|  2.23186444|1.67|1.54| 88.0|100.8| |-0.2";
const QByteArray NoMeanLine =
    "0001 00041 1|X|            |            |       |       |   |   |    |    |       |       |  |   |   |  "
    " |   |"
    "13.035|0.320|12.235|0.220|999| |         |  1.80874194|  2.31573611|1.75|1.77|112.2|148.2| | 0.0";
const QByteArray HipparcosLine =
    "0001 00058 1| |  1.26466582|  1.03770719|  110.2|  -49.6|  9| 11| 0.9| "
    "1.0|1989.77|1988.59|11|0.8|0.8|0.8|0.7|"
    " 9.713|0.023| 8.907|0.016|999|T|   416   |  1.26441528|  1.03782167|1.83|1.65|  8.6| 12.3| |-0.1";
const QByteArray SupplementLine = "0002 01127 2|H|004.36837051|+00.31948829|  -32.1|   -9.1| 13.6|  8.3|  "
                                  "8.2|  5.0|H|      |     |10.279|0.041| 75| |  1397B";

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Zone (1..3160) of the part-2/3 grid whose window holds a direction: bands of 3.6 degrees from the
// south pole, trunc(100 cos(centre)) cells (3 in band 0) eastward from right ascension 0.
int part23Zone(double ra, double dec)
{
    int first = 1;
    for (int band = 0; band < 50; ++band) {
        const double low = (-900.0 + 36.0 * band) / 10.0, centre = low + 1.8;
        const int cells =
            band == 0 ? 3 : static_cast<int>(100.0 * std::cos(centre * units::DegreesToRadians));
        if (dec >= low && (dec < (-900.0 + 36.0 * (band + 1)) / 10.0 || band == 49))
            return first + static_cast<int>(ra / (360.0 / cells));
        first += cells;
    }
    return -1;
}

} // namespace

class TestZoneBuilderGaia : public QObject
{
    Q_OBJECT

  private slots:
    void tycho2Lines()
    {
        Tycho2Star s;
        QVERIFY(ParseTycho2MainLine(MainLine, s));
        QCOMPARE(s.raDegrees, 2.31750494);
        QCOMPARE(s.decDegrees, 2.23184345);
        QCOMPARE(s.pmRa, -16.3);
        QCOMPARE(s.pmDec, -9.0);
        QCOMPARE(s.bt, 12.146);
        QCOMPARE(s.vt, 12.146);
        QCOMPARE(s.hip, 0);

        QVERIFY(ParseTycho2MainLine(NoMeanLine, s)); // observed position, no proper motion
        QCOMPARE(s.raDegrees, 1.80874194);
        QCOMPARE(s.decDegrees, 2.31573611);
        QCOMPARE(s.pmRa, 0.0);
        QCOMPARE(s.vt, 12.235);

        QVERIFY(ParseTycho2MainLine(HipparcosLine, s));
        QCOMPARE(s.hip, 416);
        QCOMPARE(s.bt, 9.713);
        QCOMPARE(s.vt, 8.907);

        // Epoch J1991.25 brought to J2000: 8.75 years of -32.1 and -9.1 mas/yr.
        QVERIFY(ParseTycho2SupplementLine(SupplementLine, s));
        QCOMPARE(s.hip, 1397);
        QCOMPARE(s.bt, 0.0);
        QCOMPARE(s.vt, 10.279);
        QCOMPARE_NEAR(s.decDegrees, (0.31948829 - 9.1 * 8.75 / 3.6e6), 1e-9);
        QCOMPARE_NEAR(s.raDegrees,
                      (4.36837051 - 32.1 * 8.75 / 3.6e6 / std::cos(0.3194661 * units::Pi / 180.0)), 1e-9);

        // Too short, blank, without a position.
        QVERIFY(!ParseTycho2MainLine(MainLine.left(150), s));
        QVERIFY(!ParseTycho2MainLine(QByteArray(206, ' '), s));
        QVERIFY(!ParseTycho2SupplementLine(SupplementLine.left(60), s));
        QVERIFY(!ParseTycho2SupplementLine(QByteArray(), s));
    }

    // The class letter of the Tycho colour: B - V = 0.85 (BT - VT) (ESA 1997, the Hipparcos and Tycho
    // Catalogues, vol. 1, section 1.3), against the B - V of the main-sequence classes of Allen's
    // Astrophysical Quantities (4th ed., table 15.7): B0 -0.30, A0 0.00, F0 0.30, G0 0.58, K0 0.81,
    // M0 1.40. Each row is a star of the middle of its class: O5 -0.33, B5 -0.17, A5 0.15, F5 0.44,
    // G5 0.68 (the Sun 0.65), K5 1.15, M2 1.50; HIP 416 of the Tycho-2 lines above is a G star.
    void spectralLetter_data()
    {
        QTest::addColumn<double>("bt");
        QTest::addColumn<double>("vt");
        QTest::addColumn<char>("letter");
        const auto row = [](const char *name, double bv, char letter) {
            QTest::newRow(name) << 8.0 + bv / 0.85 << 8.0 << letter;
        };
        row("O5", -0.33, 'O');
        row("B5", -0.17, 'B');
        row("A5", 0.15, 'A');
        row("F5", 0.44, 'F');
        row("G5", 0.68, 'G');
        row("K5", 1.15, 'K');
        row("M2", 1.50, 'M');
        QTest::newRow("HIP 416") << 9.713 << 8.907 << 'G';
        QTest::newRow("no BT") << 0.0 << 10.279 << ' ';
        QTest::newRow("no VT") << 11.5 << 0.0 << ' ';
    }
    void spectralLetter()
    {
        QFETCH(double, bt);
        QFETCH(double, vt);
        QFETCH(char, letter);
        QCOMPARE(SpectralLetterFromTycho(bt, vt), letter);
    }

    // The type column of the Yale Bright Star Catalogue (bytes 128-147) as the catalogue gives it:
    // Betelgeuse (HR 2061) "  M1-2Ia-Iab", HR 2 "gG9", and the subdwarf and Am-star prefixes; the
    // type is kept from its class letter on.
    void spectralTypeFromClass_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("fromClass");
        QTest::newRow("Betelgeuse") << QByteArray("  M1-2Ia-Iab") << QByteArray("M1-2Ia-Iab");
        QTest::newRow("giant prefix") << QByteArray("gG9") << QByteArray("G9");
        QTest::newRow("subdwarf prefix") << QByteArray("sdG5") << QByteArray("G5");
        QTest::newRow("Am star") << QByteArray("kA2hA5mA7V") << QByteArray("A2hA5mA7V");
        QTest::newRow("plain") << QByteArray("B8Iae") << QByteArray("B8Iae");
        QTest::newRow("blank") << QByteArray("    ") << QByteArray();
    }
    void spectralTypeFromClass()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, fromClass);
        QCOMPARE(SpectralTypeFromClass(type), fromClass);
    }

    // G - VT = -0.01077 - 0.0682 x - 0.2387 x^2 + 0.02342 x^3 (Evans et al. 2018, table A2), the
    // values worked by hand from the published coefficients; x outside -0.2..2.0 is held at the ends.
    void gEstimate_data()
    {
        QTest::addColumn<double>("bt");
        QTest::addColumn<double>("vt");
        QTest::addColumn<double>("g");
        QTest::newRow("x = 0") << 10.0 << 10.0 << 10.0 - 0.01077;
        QTest::newRow("x = 0.5") << 10.5 << 10.0 << 10.0 - 0.1016175;
        QTest::newRow("x = 1") << 11.0 << 10.0 << 10.0 - 0.29425;
        QTest::newRow("x = 3 held at 2") << 13.0 << 10.0 << 10.0 - 0.91461;
        QTest::newRow("x = -0.5 held at -0.2") << 9.5 << 10.0 << 10.0 - 0.00686536;
        QTest::newRow("VT only") << 0.0 << 10.279 << 10.279;
        QTest::newRow("BT only") << 11.5 << 0.0 << 11.5;
    }
    void gEstimate()
    {
        QFETCH(double, bt);
        QFETCH(double, vt);
        QFETCH(double, g);
        QCOMPARE_NEAR(GaiaGFromTycho(bt, vt), g, 1e-9);
    }

    // A small Gaia table and bright-star table built into the three parts and read back.
    void builtZones()
    {
        QTemporaryDir dir;
        const QString d = dir.path();
        for (const char *f :
             {"/cache", "/cat/Gaia_EDR3_part_1", "/cat/Gaia_EDR3_part_2", "/cat/Gaia_EDR3_part_3"})
            QVERIFY(QDir().mkpath(d + f));
        QVERIFY(write(d + "/cache/gaiadr3mag13.tsv",
                      "RA|DE|Source|Plx|pmRA|pmDE|Gmag\n---|---|---|---|---|---|---\n"
                      "10.0|5.0|111|2.5|500.0|-20.0|9.0\n" // part 1 zone 1, saturated proper motion
                      "10.0|0.0|112|0|0|0|10.0\n"          // G 10.0 at declination 0: part 1, north
                      "100.0|-20.0|113|0|0|0|12.0\n"       // part 2
                      "200.0|45.0|114|0|0|0|13.0\n"        // part 3
                      "200.0|45.0|115|0|0|0|13.5\n"        // nowhere
                      "359.9995|10.0|116|0|0|0|7.0"));     // last row without a line feed
        QVERIFY(write(d + "/cache/280b.tsv",
                      "RA|DE|Plx|x|pmRA|pmDE|V2|V|Sp|HIP|HD\n---|---|---|---|---|---|---|---|---|---|---\n"
                      "0.0005|10.0|12.5||1|2|7.1|0|K0III|4242|123\n" // matches row 116 across RA 0
                      "50.0|50.0|100||0|0|1.8|1.8|A0V|1000|2000\n"   // no Gaia star: added
                      "10.0|5.0|0||0|0|9.0|9.0|  |0|0\n"));          // blank row: changes nothing
        QVERIFY(FileManager::BuildGaiaEDR3ZoneFiles(d));

        ZoneParsee<DefStarsLevel1> z1 = ReadGaiaPart1Zone(d, 1, nullptr, 0.5);
        QVERIFY(z1.ok);
        QCOMPARE(z1.records.size(), std::size_t(2));
        QCOMPARE(z1.records[0].sourceId, qint64(111)); // brighter first
        QCOMPARE(z1.records[0].hd, qint64(0));
        QCOMPARE(z1.records[1].sourceId, qint64(112));
        std::vector<DefStarsLevel1Detail> details;
        QByteArray bytes;
        QVERIFY(ReadWholeFile(GaiaPart1ZoneFile(d, 1), bytes));
        ParseGaiaPart1Details(bytes, 1, HdToHrTable(), 0.5, details);
        QCOMPARE(details[0].pmRa, 327.67f); // saturated instead of wrapped
        QCOMPARE(details[0].pmDec, -20.0f);

        // Row 116 lies in the last zone of the equatorial band and took the bright star's numbers,
        // spectral letters and parallax (its own was 0); its own proper motions stay 0 only if both
        // were 0, so it took those as well.
        ZoneParsee<DefStarsLevel1> z24 = ReadGaiaPart1Zone(d, 24, nullptr, 0.5);
        QCOMPARE(z24.records.size(), std::size_t(1));
        QCOMPARE(z24.records[0].hd, qint64(123));
        QCOMPARE(z24.records[0].hip, qint64(4242));
        QCOMPARE(z24.records[0].spectral, 'K');
        QCOMPARE_NEAR(z24.records[0].distance,
                      1.0 / std::tan(12.5 / 1000 / 3600 * units::Pi / 180) / 63241.077, 0.01);

        // The added bright star: zone of (50, +50) in the 15-cell band 45..60, source id 0.
        const int zone = 66 + static_cast<int>(50.0 / 24.0);
        ZoneParsee<DefStarsLevel1> added = ReadGaiaPart1Zone(d, zone, nullptr, 0.5);
        QCOMPARE(added.records.size(), std::size_t(1));
        QCOMPARE(added.records[0].sourceId, qint64(0));
        QCOMPARE(added.records[0].hd, qint64(2000));
        QCOMPARE(added.records[0].magnitude, 1.8f);

        // Parts 2 and 3, and every other file present and empty.
        int stars2 = 0, stars3 = 0;
        for (quint32 z = 1; z <= 3160; ++z) {
            std::vector<DefStarsLevel2Detail> p2, p3;
            QVERIFY(ReadWholeFile(GaiaPart2ZoneFile(d, z), bytes));
            ParseGaiaPart23Details(bytes, z, p2);
            QVERIFY(ReadWholeFile(GaiaPart3ZoneFile(d, z), bytes));
            ParseGaiaPart23Details(bytes, z, p3);
            if (!p2.empty())
                QCOMPARE(int(z), part23Zone(100.0, -20.0));
            if (!p3.empty()) {
                QCOMPARE(int(z), part23Zone(200.0, 45.0));
                QCOMPARE(p3[0].sourceId, qint64(114));
            }
            stars2 += int(p2.size());
            stars3 += int(p3.size());
        }
        QCOMPARE(stars2, 1);
        QCOMPARE(stars3, 1);
        int stars1 = 0;
        for (int z = 1; z <= 184; ++z)
            stars1 += int(ReadGaiaPart1Zone(d, z, nullptr, 0.5).records.size());
        QCOMPARE(stars1, 4);

        // A missing source: false, nothing written.
        QVERIFY(QFile::remove(d + "/cache/280b.tsv"));
        QVERIFY(!FileManager::BuildGaiaEDR3ZoneFiles(d));
    }

    // Zone numbers at the corners of both grids.
    void zoneGrids()
    {
        QCOMPARE(GaiaPart1ZoneOf(0.0, 0.0), 1);
        QCOMPARE(GaiaPart1ZoneOf(359.999, 89.999), 92);
        QCOMPARE(GaiaPart1ZoneOf(0.0, 90.0), 90);
        QCOMPARE(GaiaPart1ZoneOf(0.0, -0.001), 93);
        QCOMPARE(GaiaPart1ZoneOf(359.999, -90.0), 184);
        QCOMPARE(GaiaPart1ZoneOf(360.0, 0.0), 1);
        QCOMPARE(GaiaPart23ZoneOf(0.0, -90.0), 1);
        QCOMPARE(GaiaPart23ZoneOf(359.999, 90.0), 3160);
        for (double ra : {0.0, 45.3, 199.99, 359.9})
            for (double dec : {-89.0, -45.0, -0.01, 0.0, 33.3, 88.0})
                QVERIFY2(GaiaPart23ZoneOf(ra, dec) == part23Zone(ra, dec),
                         qPrintable(QString("%1 %2").arg(ra).arg(dec)));
    }
};

QTEST_GUILESS_MAIN(TestZoneBuilderGaia)
#include "test_zonebuilder_gaia.moc"
