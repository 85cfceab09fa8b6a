// Deep-sky zone builders: the zone grid, the real OpenNGC catalogue built
// into zone files and read back with the zone reader, the EDSC builder on a
// small catalogue text, and bad source input.
#include "TestSupport.h"
#include "app/Units.h"
#include "catalogues/ZoneBuilder.h"
#include "catalogues/ZoneReaders.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace
{

// The first column of a type-code list: entry i is the text of code i.
QStringList typeCodes()
{
    return {QString(), "Galaxy", "Open cluster", "Planetary nebula", "Dark nebula"};
}

} // namespace

class TestZoneBuilderDeepSky : public QObject
{
    Q_OBJECT
    QTemporaryDir openngc;
    std::vector<ZoneParsee<DefNebula>> zones; // the real OpenNGC zones, zone z at index z - 1

    const DefNebula *find(const QString &name) const
    {
        for (const auto &zone : zones)
            for (const DefNebula &n : zone.records)
                if (n.name == name)
                    return &n;
        return nullptr;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(openngc.path() + "/cat/openngc"));
        const QString release = "catalogues/openngc/v20220109/";
        QVERIFY(BuildOpenNGCZoneFilesFrom(
            {testsupport::dataSource(release + "NGC.csv"), testsupport::dataSource(release + "addendum.csv")},
            openngc.path()));
        for (quint32 z = 1; z <= 60; ++z) {
            zones.push_back(ReadOpenNGCZone(openngc.path(), z));
            QVERIFY(zones.back().ok);
        }
    }

    // 60 cells, 3/8/12/14/12/8/3 per band; every direction falls in the cell of its band and
    // right ascension, edges included.
    void grid_data()
    {
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<int>("cell");
        QTest::newRow("south pole") << 10.0 << -90.0 << 1;
        QTest::newRow("origin: band 3, first cell") << 0.0 << 0.0 << 24;
        QTest::newRow("RA 360 wraps to 0") << 360.0 << 0.0 << 24;
        QTest::newRow("negative RA wraps") << -1.0 << 0.0 << 37;
        QTest::newRow("band 3 last cell") << 359.99 << 12.0 << 37;
        QTest::newRow("north of +64.29: cap") << 0.0 << 64.3 << 58;
        QTest::newRow("north pole") << 359.0 << 90.0 << 60;
        QTest::newRow("beyond the pole clamps") << 200.0 << 95.0 << 59;
        QTest::newRow("band 5 last cell") << 330.0 << 50.0 << 57;
        QTest::newRow("NaN reads as 0") << qQNaN() << qQNaN() << 24;
    }
    void grid()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(int, cell);
        const DeepSkyZoneGrid grid;
        QCOMPARE(grid.cellOf(ra, dec), cell);
        int total = 0;
        for (const DeepSkyZoneCell &c : grid.cells)
            total += c.bandCells > 0 ? 1 : 0;
        QCOMPARE(total, 60);
        QCOMPARE(grid.cells[3].bandCells, 8.0);
        QCOMPARE(grid.cells[23].bandCells, 14.0);
        QCOMPARE(grid.cells[59].bandCells, 3.0);
    }

    // M 31, M 42 and the Double Cluster at their published places: M 31 and M 42 from SIMBAD
    // (00 42 44.3 +41 16 09; 05 35 17.3 -05 23 28), NGC 869 and 884 from Sky Catalogue 2000.0
    // (02 19.0 +57 09; 02 22.4 +57 07, given to 0.1 minute, so within 5').
    void realCatalogue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("raHours");
        QTest::addColumn<double>("decDegrees");
        QTest::addColumn<double>("toleranceArcmin");
        QTest::addColumn<QString>("identifiersStart");
        QTest::newRow("M 31") << "NGC 224" << (0 + 42 / 60.0 + 44.3 / 3600.0) << (41 + 16 / 60.0 + 9 / 3600.0)
                              << 1.0 << "M 31,";
        QTest::newRow("M 42") << "NGC 1976" << (5 + 35 / 60.0 + 17.3 / 3600.0)
                              << -(5 + 23 / 60.0 + 28 / 3600.0) << 1.0 << "M 42,";
        QTest::newRow("h Persei") << "NGC 869" << (2 + 19.0 / 60.0) << (57 + 9 / 60.0) << 5.0 << "MWSC";
        QTest::newRow("chi Persei") << "NGC 884" << (2 + 22.4 / 60.0) << (57 + 7 / 60.0) << 5.0 << "MWSC";
    }
    void realCatalogue()
    {
        QFETCH(QString, name);
        QFETCH(double, raHours);
        QFETCH(double, decDegrees);
        QFETCH(double, toleranceArcmin);
        QFETCH(QString, identifiersStart);
        const DefNebula *n = find(name);
        QVERIFY2(n, qPrintable(name));
        const double d = units::AngularSeparation({n->ra, n->dec}, {raHours * 15.0 * units::DegreesToRadians,
                                                                    decDegrees * units::DegreesToRadians}) *
                         units::RadiansToDegrees * 60.0;
        QVERIFY2(d < toleranceArcmin, qPrintable(QString("%1 arcmin").arg(d)));
        QVERIFY(n->identifiers.startsWith(identifiersStart));
    }

    // Every row of both sources is written (the first data row IC 1 too), each in the zone of
    // its cell, objects north of +64 degrees included; texts keep their UTF-8 characters.
    void everyRowInItsZone()
    {
        const DeepSkyZoneGrid grid;
        std::size_t total = 0;
        for (int z = 1; z <= 60; ++z)
            for (const DefNebula &n : zones[z - 1].records) {
                ++total;
                QCOMPARE(grid.cellOf(double(n.ra) * units::RadiansToDegrees,
                                     double(n.dec) * units::RadiansToDegrees),
                         z);
            }
        QCOMPARE(total, std::size_t(13968 + 23)); // NGC.csv and addendum.csv data rows
        QVERIFY(find("IC 1"));
        const DefNebula *bowTie = find("NGC 40"); // +72 31
        QVERIFY(bowTie);
        QCOMPARE(bowTie->commonName, QString("Bow-Tie nebula"));
        const DefNebula *ic410 = find("IC 410");
        QVERIFY(ic410);
        QVERIFY(ic410->catalogueNotes.startsWith(
            QString::fromUtf8("Coordinates taken from Corwin\u2019s positions.")));
        int horsehead = 0; // the addendum's B033, listed as IC 434 beside NGC.csv's own IC 434
        for (const auto &zone : zones)
            for (const DefNebula &n : zone.records)
                horsehead += n.name == "IC 434" && n.commonName == "Horsehead Nebula";
        QCOMPARE(horsehead, 1);
    }

    void names_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("NGC") << "NGC0224"
                             << "NGC 224";
        QTest::newRow("IC") << "IC0001"
                            << "IC 1";
        QTest::newRow("suffix") << "NGC4676A"
                                << "NGC 4676A";
        QTest::newRow("other catalogue") << "Mel022"
                                         << "Mel022";
    }
    void names()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QCOMPARE(NormaliseOpenNGCName(source), name);
    }

    // Rows with broken fields: non-numeric numbers read as 0, a quoted note holding ';' stays one
    // field, CR LF ends, short rows, a huge row, invalid UTF-8 and a last row without line feed.
    void badSource()
    {
        QByteArray csv = "Name;Type;RA;Dec;Const;MajAx;MinAx;PosAng;B-Mag;V-Mag\n";
        csv +=
            "NGC0001;G;xx:yy:zz;+27:42:29.1;Peg;abc;1.07;1e99;13.69;nan;;;;;Sb;;;;;;;;;0x1F;;;;PGC 000564;;"
            "\"Nominal position; does not exist.\";notes\r\n";
        csv += "NGC0002;G\n";
        csv += "NGC0003;G;00:07:17.0;+08:18:06;Psc;;;;;;;;;;" + QByteArray(2000000, 'S') + "\n";
        csv += "NGC0004;G;00:07:24.47;+08:22:30.5;Psc;;;;;12.1;;;;;;;;;;;;;;;;;;;\xff\xfe\x41;;\n";
        csv += "IC0005;G;00:17:34.1;-09:32:37.0;Cet;;;;14.5"; // no line feed
        std::vector<OpenNGCSourceRow> rows;
        ParseOpenNGCSource(csv, rows);
        QCOMPARE(rows.size(), std::size_t(5));
        QCOMPARE(rows[0].name, QString("NGC 1"));
        QCOMPARE(rows[0].raDegrees, 0.0);
        QCOMPARE(rows[0].majorDegrees, 0.0);
        QCOMPARE(rows[0].positionAngle, quint8(0));
        QCOMPARE(rows[0].magnitude, 13.69f); // V unreadable: B
        QCOMPARE(rows[0].identifiers, QString("PGC 564"));
        QCOMPARE(rows[0].nedNotes, QString("Nominal position; does not exist."));
        QCOMPARE(rows[0].openNGCNotes, QString("notes"));
        QCOMPARE(rows[1].magnitude, 20.0f);
        QCOMPARE(rows[2].hubbleType.size(), qsizetype(2000000));
        QCOMPARE(rows[3].magnitude, 12.1f);
        QCOMPARE(rows[3].commonName,
                 QString(QChar::ReplacementCharacter) + QChar::ReplacementCharacter + "A");
        QCOMPARE(rows[4].name, QString("IC 5"));
        QCOMPARE(rows[4].magnitude, 14.5f);

        // Written and read back: the huge text is cut to its field, the row keeps its place.
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/cat/openngc") && QDir().mkpath(dir.path() + "/cache"));
        QVERIFY(testsupport::writeFile(dir.path() + "/cache/NGC.csv", csv));
        QVERIFY(BuildOpenNGCZoneFilesFrom({dir.path() + "/cache/NGC.csv"}, dir.path()));
        int read = 0;
        for (quint32 z = 1; z <= 60; ++z)
            read += int(ReadOpenNGCZone(dir.path(), z).records.size());
        QCOMPARE(read, 5);
        // No source at all: nothing written, false.
        QVERIFY(!BuildOpenNGCZoneFilesFrom({dir.path() + "/cache/missing.csv"}, dir.path()));
    }

    // EDSC: rows after the data marker (comments skipped, the first row written), type texts
    // matched without case or trailing blanks, and NGC/IC/Messier numbers taken from the OpenNGC
    // object that lists the row's PGC number as a whole identifier.
    void edsc()
    {
        const QByteArray text =
            "header line\n# --- DATA ---\n"
            "# a comment\n"
            "1\t10.0\t41.0\t4.4\t3.4\tgalaxy  "
            "\tSb\t190\t60\t35\t0.001\t0\t0\t0\t780\t10\t0\t0\t0\t0\t0\t\t\t\t0\t0\t\t\t12\textra\n"
            "2\t83.8\t-5.4\t\t4.0\tOPEN "
            "CLUSTER\t\t60\tabc\t65535\t\t\t\t\t\t\t0\t0\t0\t0\t0\t\t\t\t0\t0\t\t\t123\t\n"
            "3\t0\t89."
            "5\t\t12\tnone\t\t1\t1\t0\t\t\t\t\t\t\t7000\t0\t0\t0\t0\t\t\t\t99999\t0\t\t\t4000000000\t\n";
        std::vector<EDSCSourceRow> rows;
        QVERIFY(ParseEDSCSource(text, typeCodes(), rows));
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[0].typeCode, quint8(1));
        QCOMPARE(rows[1].typeCode, quint8(2));
        QCOMPARE(rows[2].typeCode, quint8(0));
        QCOMPARE(rows[1].minorArcmin, 0.0f);
        QCOMPARE(rows[0].pgc, qint64(12));

        // PGC 12 is listed whole by the second object only; the first lists PGC 123.
        const std::vector<QString> names = {"NGC 7000", "NGC 224", "IC 434"};
        const std::vector<QString> ids = {"M 31,PGC 123", "M 31,PGC 12,UGC 454", "LBN 953"};
        QCOMPARE(FindPGCIdentifier(ids, 12), 1);
        QCOMPARE(FindPGCIdentifier(ids, 123), 0);
        QCOMPARE(FindPGCIdentifier(ids, 1), -1);

        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/cat/EDSC"));
        QVERIFY(testsupport::writeFile(dir.path() + "/catalog.txt", text));
        QVERIFY(BuildEDSCZoneFilesFrom(dir.path() + "/catalog.txt", dir.path(), typeCodes(), names, ids));
        std::vector<DefNebulaBig> all;
        for (quint32 z = 1; z <= 60; ++z) {
            const ZoneParsee<DefNebulaBig> zone = ReadEDSCZone(dir.path(), z);
            QVERIFY(zone.ok);
            all.insert(all.end(), zone.records.begin(), zone.records.end());
        }
        QCOMPARE(all.size(), std::size_t(3)); // the first data row is written too
        std::sort(all.begin(), all.end(),
                  [](const DefNebulaBig &a, const DefNebulaBig &b) { return a.pgc < b.pgc; });
        QCOMPARE(all[0].pgc, qint64(12));
        QCOMPARE(all[0].ngc, 224); // from NGC 224, which lists PGC 12, not NGC 7000 (PGC 123)
        QCOMPARE(all[1].pgc, qint64(123));
        QCOMPARE(all[1].ngc, 7000);
        QCOMPARE(all[1].positionAngle, 65535);
        QCOMPARE(all[2].pgc, qint64(4000000000));
        QCOMPARE(all[2].ngc, 7000); // no match: its own column
        QCOMPARE(all[2].ldn, 99999 & 0xFFFF);
        // A source without the marker is refused.
        std::vector<EDSCSourceRow> none;
        QVERIFY(!ParseEDSCSource("no marker\n1\t2\t3\n", typeCodes(), none));
        QVERIFY(none.empty());
    }

    // A source with more data rows than the parse has room for: the first rows are kept, the rest
    // left out. Blank lines (and EDSC comment lines) between the rows take no room. room is the
    // room given to the OpenNGC parse and EDSC's fixed maximum.
    void capacity_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<int>("dataRows");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("kept");
        QTest::newRow("OpenNGC within its room") << "OpenNGC" << 4 << 5 << 4;
        QTest::newRow("OpenNGC filling its room") << "OpenNGC" << 4 << 4 << 4;
        QTest::newRow("OpenNGC beyond its room") << "OpenNGC" << 6 << 3 << 3;
        QTest::newRow("OpenNGC without room") << "OpenNGC" << 2 << 0 << 0;
        QTest::newRow("EDSC at its maximum")
            << "EDSC" << EDSCMaximumRows << EDSCMaximumRows << EDSCMaximumRows;
        QTest::newRow("EDSC beyond its maximum")
            << "EDSC" << EDSCMaximumRows + 3 << EDSCMaximumRows << EDSCMaximumRows;
    }

    void capacity()
    {
        QFETCH(QString, catalogue);
        QFETCH(int, dataRows);
        QFETCH(int, room);
        QFETCH(int, kept);
        if (catalogue == "OpenNGC") {
            QByteArray csv = "Name;Type;RA;Dec\n";
            for (int i = 1; i <= dataRows; ++i)
                csv += QStringLiteral("NGC%1;G;00:00:00;+00:00:00\n\n").arg(i, 4, 10, QChar('0')).toLatin1();
            std::vector<OpenNGCSourceRow> rows;
            ParseOpenNGCSource(csv, rows, room);
            QCOMPARE(int(rows.size()), kept);
            if (kept > 0)
                QCOMPARE(rows.back().name, QString("NGC %1").arg(kept));
            return;
        }
        // EDSC: the PGC number (column 29) numbers the data rows.
        QByteArray text = "header line\n# --- DATA ---\n";
        for (int i = 1; i <= dataRows; ++i)
            text += "0" + QByteArray(28, '\t') + QByteArray::number(i) + "\n# comment\n\n";
        std::vector<EDSCSourceRow> rows;
        QVERIFY(ParseEDSCSource(text, typeCodes(), rows));
        QCOMPARE(int(rows.size()), kept);
        QCOMPARE(rows.back().pgc, qint64(kept));
    }
};

QTEST_GUILESS_MAIN(TestZoneBuilderDeepSky)
#include "test_zonebuilder_deepsky.moc"
