// The galaxy catalogue of the cosmic-flows view: reading edd.cat (header,
// names, texture classes, fields over line ends), and making it from the
// distance list and the galaxy database extract, read back unchanged.
#include "ZoneFixture.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/NameBounds.h"

#include <QLocale>
#include <QTest>

#include <cmath>

// Writes small catalogue files into a fixture's data directory, loads them through FileManager and
// compares the resulting CosmicFlows records field by field. The line helper supplies a
// well-formed record of which the reading tests vary a few fields. The build test goes the other
// way: two source files become a list in memory, the list is written out as edd.cat, and a second
// FileManager must get the same numbers back. Fixtures and managers are local to the test
// functions, so no list carries over from one to the next.
class TestZoneGalaxies : public QObject
{
    Q_OBJECT

    static QByteArray line(const QByteArray &number, const QByteArray &name, const QByteArray &type,
                           const QByteArray &distance = "10.5")
    {
        // Thirteen fields: number, name, distance, its error, longitude, latitude, velocity, kind,
        // type, two orientations, diameter and axis ratio. The constants are the values that the
        // field checks expect, so changing one here means changing its check.
        return number + "|" + name + "|" + distance + "|0.5|1.25|-0.5|700|G|" + type + "|0.1|0.2|3.5|1.5\n";
    }

  private slots:
    // A decimal comma in the host's locale must not change how a default QLocale reads or writes
    // numbers.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void readsTheCatalogue()
    {
        ZoneFileFixture fx;
        FileManager fm;
        // A comment, a blank line and a header that starts with a space come before six records;
        // the size check of 6 shows that none of the three becomes a record.
        const QByteArray text = "# Cosmic flows\n\n header line\n" + line("1", "Milky way", "SBc", "0") +
                                line("2557", "NGC0224", "Sb") + line("13954", "IC0342", "SABc") +
                                line("47413", "NGC5195", "SB0", "7.66") + line("4294967296", "Far", "E") +
                                "17|Last|1|2|3|4|5|G|Irr|6|7|8|9";
        QVERIFY(fx.write(fx.dataDir() + "/cat/EDD/edd.cat", text));
        QVERIFY(fm.LoadGalaxiesCatalogue(fx.dataDir()));
        QCOMPARE(fm.CosmicFlows.size(), std::size_t(6));
        // Index 1, because the Milky way line is record 0.
        const DefGalaxy &m31 = fm.CosmicFlows[1];
        QCOMPARE(m31.number, std::int64_t(2557));
        // The reader drops leading zeros and puts a space after the catalogue prefix: NGC0224
        // becomes NGC 224, and NGC5195 below becomes NGC 5195.
        QCOMPARE(m31.name, QStringLiteral("NGC 224"));
        QCOMPARE(m31.distance, 10.5);
        QCOMPARE(m31.distanceError, 0.5);
        QCOMPARE(m31.galacticLongitude, 1.25);
        QCOMPARE(m31.galacticLatitude, -0.5);
        QCOMPARE(m31.velocity, 700.0);
        QCOMPARE(m31.kind, QStringLiteral("G"));
        QCOMPARE(m31.morphologicalType, QStringLiteral("Sb"));
        QCOMPARE(m31.textureClass, QStringLiteral("Sb"));
        QCOMPARE(m31.orientation1, 0.1f);
        QCOMPARE(m31.orientation2, 0.2f);
        QCOMPARE(m31.diameter, 3.5);
        QCOMPARE(m31.axisRatio, 1.5);
        // No field of the line holds these two; a loaded record carries 1 in both.
        QCOMPARE(m31.drawn, std::uint8_t(1));
        QCOMPARE(m31.value2, 1.0f);
        QCOMPARE(fm.CosmicFlows[2].name, QStringLiteral("IC 342"));
        QCOMPARE(fm.CosmicFlows[3].name, QStringLiteral("NGC 5195"));
        // The line says 7.66, yet the record must hold 8.4: the loader puts in its own distance
        // for this entry.
        QCOMPARE(fm.CosmicFlows[3].distance, 8.4);
        // 4294967296 is 2^32, one more than 32 bits can hold, and comes out as 0 although the
        // record's field has 64 bits.
        QCOMPARE(fm.CosmicFlows[4].number, std::int64_t(0));
        // The last line has no line feed.
        QCOMPARE(fm.CosmicFlows[5].axisRatio, 9.0);
        QCOMPARE(fm.CosmicFlows[5].textureClass, QStringLiteral("I"));

        // A filled list is kept and the file not read again.
        QFile::remove(fx.dataDir() + "/cat/EDD/edd.cat");
        QVERIFY(fm.LoadGalaxiesCatalogue(fx.dataDir()));
        QCOMPARE(fm.CosmicFlows.size(), std::size_t(6));
        // A manager without a list has to open the file, which is now gone, so its load returns
        // false.
        FileManager empty;
        QVERIFY(!empty.LoadGalaxiesCatalogue(fx.dataDir()));
    }

    void textureClasses_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("textureClass");
        // Of two stage letters only the first counts: SBbc gives SBb, and Scd below gives Sc.
        QTest::newRow("SBbc") << "SBbc"
                              << "SBb";
        QTest::newRow("SABb") << "SABb"
                              << "Sb";
        QTest::newRow("Irr") << "Irr"
                             << "I";
        QTest::newRow("E+") << "E+"
                            << "E";
        // The S0 type goes with the ellipticals, not with an S class.
        QTest::newRow("S0-a") << "S0-a"
                              << "E";
        QTest::newRow("Scd") << "Scd"
                             << "Sc";
        QTest::newRow("Sd") << "Sd"
                            << "Sd";
        // SBm goes with the irregulars and does not keep its bar, unlike SBa.
        QTest::newRow("SBm") << "SBm"
                             << "I";
        QTest::newRow("SBa") << "SBa"
                             << "SBa";
        // An empty type stays empty instead of falling into a default class.
        QTest::newRow("empty") << ""
                               << "";
    }
    void textureClasses()
    {
        QFETCH(QString, type);
        ZoneFileFixture fx;
        FileManager fm;
        // The file is one bare record, which also shows that a header is not required.
        QVERIFY(fx.write(fx.dataDir() + "/cat/EDD/edd.cat", line("5", "X", type.toLatin1())));
        QVERIFY(fm.LoadGalaxiesCatalogue(fx.dataDir()));
        QTEST(fm.CosmicFlows.at(0).textureClass, "textureClass");
    }

    void headerOnlyGivesAnEmptyList()
    {
        ZoneFileFixture fx;
        FileManager fm;
        QVERIFY(fx.write(fx.dataDir() + "/cat/EDD/edd.cat", "# only\n header\n"));
        // A file without records is a successful load with an empty list, whereas a missing file
        // makes the load return false.
        QVERIFY(fm.LoadGalaxiesCatalogue(fx.dataDir()));
        QVERIFY(fm.CosmicFlows.empty());
    }

    void longFieldsAreCut()
    {
        ZoneFileFixture fx;
        FileManager fm;
        QVERIFY(fx.write(fx.dataDir() + "/cat/EDD/edd.cat", line("5", QByteArray(5000, 'x'), "Sa")));
        QVERIFY(fm.LoadGalaxiesCatalogue(fx.dataDir()));
        // The name to its kind's bound.
        QCOMPARE(fm.CosmicFlows.at(0).name.size(), nameKindRow(NameKind::Galaxy).longest);
        // The last field is still in its place, so the cut shortens the name alone and does not
        // shift what follows it.
        QCOMPARE(fm.CosmicFlows.at(0).axisRatio, 1.5);
    }

    // EDD.dat + HyperLeda.txt -> edd.cat, then edd.cat read back into the same records.
    void buildAndReadBack()
    {
        ZoneFileFixture fx;
        FileManager builder;
        builder.RepertoireDonnees = fx.dataDir();
        // Angles are in degrees here. The IC0342 row has an extra tenth field, and 999 has no line
        // in the second file.
        QVERIFY(fx.write(fx.dataDir() + "/cat/EDD/EDD.dat",
                         "PGC|Name|Dist|eDist|GLON|GLAT|x|y|Vh\n"
                         "2557|NGC0224|0.78|0.02|121.1743|-21.5733|a|b|-300\n"
                         "13954|IC0342|3.28|0.3|138.1726|10.5799|a|b|31|rest\n"
                         "999|Lonely|12.5|1|10|20|a|b|900\n"));
        // Fields 5 and 6 are decimal logarithms of diameter and axis ratio. The second 2557 line
        // differs in type and in both logarithms, so taking it would fail the three checks on
        // record 1.
        QVERIFY(fx.write(fx.dataDir() + "/cache/HyperLeda.txt", "2557|G|Sb|x|3.28|0.49|0.6806784|1.3439035\n"
                                                                "13954|G|SABc|x|2.33|0.01|0.1|0.2\n"
                                                                "2557|G|E|x|1|1|1|1\n"));
        QVERIFY(builder.LoadEDDCatalogue(fx.dataDir()));
        // Three rows give four records, because the loader puts the Milky way in front.
        QCOMPARE(builder.CosmicFlows.size(), std::size_t(4));
        QCOMPARE(builder.CosmicFlows[0].name, QStringLiteral("Milky way"));
        QCOMPARE(builder.CosmicFlows[1].galacticLongitude, 121.1743 * units::DegreesToRadians);
        QCOMPARE(builder.CosmicFlows[1].velocity, -300.0);
        QVERIFY(builder.BuildGalaxiesCatalogue(fx.dataDir()));
        // First matching line wins; diameter = round(10^logD x 0.1, 3 decimals).
        QCOMPARE(builder.CosmicFlows[1].diameter, std::round(std::pow(10.0, double(3.28f)) * 100.0) / 1000.0);
        // The ratio has no factor of 0.1: 10^0.49 is about 3.0903, kept as 3.09.
        QCOMPARE(builder.CosmicFlows[1].axisRatio,
                 std::round(std::pow(10.0, double(0.49f)) * 1000.0) / 1000.0);
        QCOMPARE(builder.CosmicFlows[1].morphologicalType, QStringLiteral("Sb"));
        // No line for 999: sizes 0, kind and type empty.
        QCOMPARE(builder.CosmicFlows[3].diameter, 0.0);
        QCOMPARE(builder.CosmicFlows[3].kind, QString());

        // A new manager is needed, since the builder already has a list and would keep it without
        // opening the file.
        FileManager reader;
        QVERIFY(reader.LoadGalaxiesCatalogue(fx.dataDir()));
        QCOMPARE(reader.CosmicFlows.size(), builder.CosmicFlows.size());
        for (std::size_t i = 0; i < reader.CosmicFlows.size(); ++i) {
            const DefGalaxy &a = builder.CosmicFlows[i], &b = reader.CosmicFlows[i];
            QCOMPARE(b.number, a.number);
            QCOMPARE(b.distance, a.distance);
            QCOMPARE(b.distanceError, a.distanceError);
            QCOMPARE(b.galacticLongitude, a.galacticLongitude);
            QCOMPARE(b.galacticLatitude, a.galacticLatitude);
            QCOMPARE(b.velocity, a.velocity);
            QCOMPARE(b.kind, a.kind);
            QCOMPARE(b.morphologicalType, a.morphologicalType);
            QCOMPARE(b.orientation1, a.orientation1);
            QCOMPARE(b.orientation2, a.orientation2);
            QCOMPARE(b.diameter, a.diameter);
            QCOMPARE(b.axisRatio, a.axisRatio);
        }
        // The names are normalised on reading.
        QCOMPARE(reader.CosmicFlows[1].name, QStringLiteral("NGC 224"));
        QCOMPARE(reader.CosmicFlows[2].name, QStringLiteral("IC 342"));
        // SABc gives Sb, the same class that SABb gets in the texture rows.
        QCOMPARE(reader.CosmicFlows[2].textureClass, QStringLiteral("Sb"));

        FileManager missing;
        QVERIFY(!missing.BuildGalaxiesCatalogue(fx.dataDir() + "/nowhere"));
        QVERIFY(!missing.LoadEDDCatalogue(fx.dataDir() + "/nowhere"));
    }
};

QTEST_GUILESS_MAIN(TestZoneGalaxies)
#include "test_zone_galaxies.moc"
