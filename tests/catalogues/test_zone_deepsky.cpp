// Deep-sky zone files: OpenNGC, EDSC and SAC records written by the record
// encoders and read back, with the text rules, the sorting, the single-zone
// loads, damaged files, and EDSC zones loaded again at run time.
#include "TestSupport.h"
#include "ZoneFixture.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"

#include <QTest>

#include <cmath>

namespace
{

// The position has default values so that a test names only the fields it is about. Angles are in
// degrees here, while the records read back hold radians.
DeepSkyFileRecord ngc(const QString &name, float magnitude, float ra = 10.0f, float dec = 20.0f)
{
    DeepSkyFileRecord r;
    r.raDegrees = ra;
    r.decDegrees = dec;
    r.magnitude = magnitude;
    r.name = name;
    return r;
}

// The pgc number serves the tests as a label: it shows which record is which after sorting or
// loading.
EDSCFileRecord edsc(float visual, float ra = 10.0f, float dec = 20.0f, quint32 pgc = 0)
{
    EDSCFileRecord r;
    r.raDegrees = ra;
    r.decDegrees = dec;
    r.visualMagnitude = visual;
    r.pgc = pgc;
    return r;
}

} // namespace

// The tests read the encoded bytes in two ways. The Parse functions turn the bytes of one zone
// into records, while the loaders of FileManager read zone files and put the records of all zones
// into one list. The endIndex of a zone is where its records stop in that list, so zone z covers
// the entries from endIndex of z - 1 up to, but not including, its own endIndex.
class TestZoneDeepSky : public QObject
{
    Q_OBJECT

  private slots:
    void openNGCRecordRoundTrip()
    {
        DeepSkyFileRecord in = ngc(QStringLiteral("NGC 224"), 3.44f, 10.6847f, 41.2687f);
        in.surfaceBrightness = 23.63f;
        in.majorDegrees = 3.0f;
        in.minorDegrees = 0.98f;
        in.positionAngle = 35;
        in.commonName = QStringLiteral("Andromeda Galaxy");
        in.type = QStringLiteral("G");
        in.constellation = QStringLiteral("And");
        in.morphologicalType = QStringLiteral("Sb");
        // The accented letters take two bytes each in UTF-8: 21 characters become 23 bytes, and
        // the text must come back unbroken.
        in.nedNotes = QStringLiteral("Nébuleuse d'Andromède");
        in.catalogueNotes = QStringLiteral("catalogue note");
        in.identifiers = QStringLiteral("M 31,PGC 2557,UGC 454");
        const QByteArray bytes = EncodeOpenNGCRecord(in);
        QCOMPARE(bytes.size(), OpenNGCRecordSize);

        const ZoneParsee<DefNebula> zone = ParseOpenNGCZone(bytes);
        QVERIFY(zone.ok);
        const DefNebula &o = zone.records.at(0);
        // The expected value goes the same way as the conversion of the reader: the float of the
        // file is widened to double, multiplied, and rounded to float once at the end.
        QCOMPARE(o.ra, float(double(10.6847f) * units::DegreesToRadians));
        QCOMPARE(o.dec, float(double(41.2687f) * units::DegreesToRadians));
        QCOMPARE(o.magnitude, 3.44f);
        QCOMPARE(o.surfaceBrightness, 23.63f);
        QCOMPARE(o.majorAxis, float(double(3.0f) * units::DegreesToRadians));
        QCOMPARE(o.minorAxis, float(double(0.98f) * units::DegreesToRadians));
        QCOMPARE(int(o.positionAngle), 35);
        QCOMPARE(o.name, QStringLiteral("NGC 224"));
        QCOMPARE(o.commonName, QStringLiteral("Andromeda Galaxy"));
        QCOMPARE(o.typeCode, QStringLiteral("G"));
        QCOMPARE(o.constellation, QStringLiteral("And"));
        QCOMPARE(o.morphologicalType, QStringLiteral("Sb"));
        QCOMPARE(o.nedNotes, QStringLiteral("Nébuleuse d'Andromède"));
        QCOMPARE(o.catalogueNotes, QStringLiteral("catalogue note"));
        QCOMPARE(o.identifiers, QStringLiteral("M 31,PGC 2557,UGC 454"));
        // Nothing in the input sets these two, so they have to come out of the parser as zero and
        // not as leftover memory.
        QCOMPARE(o.work1, 0);
        QCOMPARE(o.work3, 0.0);
    }

    void openNGCTextRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("commonName");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("constellation");
        QTest::addColumn<QString>("readName");
        QTest::addColumn<QString>("readCommonName");
        QTest::addColumn<QString>("readType");
        QTest::addColumn<QString>("readConstellation");
        // The name B033 is replaced by IC 434 while the other fields stay as they are. The next
        // rows show how narrow the rule is: a longer name that starts the same way and the
        // lower-case form are both left alone.
        QTest::newRow("B033") << "B033"
                              << "Horsehead"
                              << "DrkN"
                              << "Ori"
                              << "IC 434"
                              << "Horsehead"
                              << "DrkN"
                              << "Ori";
        // The constellation keeps the full width of its three-character field, so "An" comes back
        // with a blank behind it. The one-letter type in the same record is trimmed.
        QTest::newRow("B0331 stays") << "B0331"
                                     << ""
                                     << "G"
                                     << "An"
                                     << "B0331"
                                     << ""
                                     << "G"
                                     << "An ";
        // A common name of one blank is read as an empty text.
        QTest::newRow("b033 stays") << "b033"
                                    << " "
                                    << "OCl"
                                    << "Cyg"
                                    << "b033"
                                    << ""
                                    << "OCl"
                                    << "Cyg";
        // Runs of blanks inside the name and the common name shrink to one blank.
        QTest::newRow("double spaces") << "NGC  1   2"
                                       << "Big  Blob"
                                       << "Cl+N"
                                       << "Sgr"
                                       << "NGC 1 2"
                                       << "Big Blob"
                                       << "Cl+N"
                                       << "Sgr";
        // Blank fields do not all read alike: the name and the type give one blank, the common
        // name gives an empty text, and the constellation gives its three blanks. Code that tests
        // these fields for emptiness has to know the difference.
        QTest::newRow("blank name") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << " "
                                    << ""
                                    << " "
                                    << "   ";
    }
    void openNGCTextRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, commonName);
        QFETCH(QString, type);
        QFETCH(QString, constellation);
        DeepSkyFileRecord in = ngc(name, 10.0f);
        in.commonName = commonName;
        in.type = type;
        in.constellation = constellation;
        const DefNebula o = ParseOpenNGCZone(EncodeOpenNGCRecord(in)).records.at(0);
        // QTEST compares with the column of that name in the current data row, so the expected
        // values need no QFETCH.
        QTEST(o.name, "readName");
        QTEST(o.commonName, "readCommonName");
        QTEST(o.typeCode, "readType");
        QTEST(o.constellation, "readConstellation");
    }

    void openNGCBytesThatAreNotUtf8()
    {
        QByteArray bytes = EncodeOpenNGCRecord(ngc(QStringLiteral("NGC 1"), 5.0f));
        // Offset 79 lies in the nedNotes field of the record. The lone byte 0xE9 is not valid
        // UTF-8, so it becomes the replacement character, and the x after it must survive.
        bytes[79] = char(0xE9); // a Latin-1 e-acute alone
        bytes[80] = 'x';
        QCOMPARE(ParseOpenNGCZone(bytes).records.at(0).nedNotes, QStringLiteral("\uFFFDx"));
        // A NUL inside a field ends the text.
        bytes[81] = '\0';
        bytes[82] = 'y';
        QCOMPARE(ParseOpenNGCZone(bytes).records.at(0).nedNotes, QStringLiteral("\uFFFDx"));
    }

    void openNGCSortsByMagnitude()
    {
        // NaN compares false with every number, so a plain "less than" would give the sort an
        // inconsistent order. The record without a magnitude has to go last, behind 5, 10 and 20.
        std::vector<DeepSkyFileRecord> in = {ngc("a", 20.0f), ngc("b", std::nanf("")), ngc("c", 5.0f),
                                             ngc("d", 10.0f)};
        const ZoneParsee<DefNebula> zone =
            ParseOpenNGCZone(ZoneFileFixture::records(in, EncodeOpenNGCRecord));
        QStringList names;
        for (const DefNebula &o : zone.records)
            names << o.name;
        QCOMPARE(names, QStringList({"c", "d", "a", "b"}));
    }

    void partialRecordIsIgnoredAndLogged_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("OpenNGC") << 0;
        QTest::newRow("EDSC") << 1;
        QTest::newRow("SAC") << 2;
    }
    void partialRecordIsIgnoredAndLogged()
    {
        // The same test serves three formats, so each step below picks its encoder, parser, path
        // and loader by this number.
        QFETCH(int, kind);
        const QByteArray two = kind == 0 ? EncodeOpenNGCRecord(ngc("a", 1)) + EncodeOpenNGCRecord(ngc("b", 2))
                               : kind == 1 ? EncodeEDSCRecord(edsc(1)) + EncodeEDSCRecord(edsc(2))
                                           : EncodeSACRecord(ngc("a", 1)) + EncodeSACRecord(ngc("b", 2));
        const qsizetype size = two.size() / 2;
        // The cuts leave between one record and nearly two in the first three cases, so one record
        // is read. The last leaves size - 1 bytes, less than one record, so none is read.
        for (qsizetype cut : {qsizetype(1), size / 2, size - 1, size + 1}) {
            // A copy of exactly the damaged size, so that a read past the end is caught by the sanitizer.
            std::vector<char> exact(two.begin(), two.end() - cut);
            const QByteArrayView view(exact.data(), qsizetype(exact.size()));
            // The -1 keeps a refused zone apart from an accepted one without records. A piece
            // shorter than one record must give 0, which means that the zone is still reported as
            // ok.
            const auto parsed = [&](const auto &zone) {
                return zone.ok ? qsizetype(zone.records.size()) : -1;
            };
            const qsizetype read = kind == 0   ? parsed(ParseOpenNGCZone(view))
                                   : kind == 1 ? parsed(ParseEDSCZone(view))
                                               : parsed(ParseSACZone(view));
            QCOMPARE(read, cut < size ? 1 : 0);
        }
        // Through the file loaders: the whole record is loaded and a line names the damaged file.
        ZoneFileFixture fx;
        FileManager fm;
        LogCapture log;
        const QString path = kind == 0   ? OpenNGCZoneFile(fx.dataDir(), 3)
                             : kind == 1 ? EDSCZoneFile(fx.dataDir(), 3)
                                         : SACZoneFile(fx.dataDir(), 3);
        // Seven bytes less than two records leaves one whole record and a rest of size - 7 bytes,
        // the number looked for in the log line below.
        QVERIFY(fx.write(path, two.left(two.size() - 7)));
        const bool loaded = kind == 0   ? fm.LoadOpenNGCZone(fx.dataDir(), 3)
                            : kind == 1 ? fm.LoadEDSCZone(fx.dataDir(), 3)
                                        : fm.LoadSACZone(fx.dataDir(), 3);
        QVERIFY(loaded);
        // SAC records go into the OpenNGC list and EDSC records into their own. Adding both sizes
        // covers all three kinds, since the list that is not used stays empty.
        QCOMPARE(fm.OpenNGCObjects.size() + fm.EDSCObjects.size(), std::size_t(1));
        QCOMPARE(fm.OpenNGCZones[3].endIndex + fm.EDSCZones[3].endIndex, 1);
        QCOMPARE(
            log.matching({"ERROR: ", path, "is damaged", "the last " + QString::number(size - 7)}).size(), 1);
    }

    void emptyZoneFile()
    {
        ZoneFileFixture fx;
        FileManager fm;
        QVERIFY(fx.write(OpenNGCZoneFile(fx.dataDir(), 1), EncodeOpenNGCRecord(ngc("a", 1))));
        QVERIFY(fx.write(OpenNGCZoneFile(fx.dataDir(), 2), QByteArray()));
        QVERIFY(fm.LoadOpenNGCZone(fx.dataDir(), 1));
        QVERIFY(fm.LoadOpenNGCZone(fx.dataDir(), 2));
        // An empty file is a valid zone without records. Its end is the same as the end of zone 1,
        // so its range is empty and the next zone can start from it.
        QCOMPARE(fm.OpenNGCZones[2].endIndex, 1);
        // The centre of a zone without records is a huge number and not an angle. Code that uses
        // the centres has to look at the range of the zone first.
        QCOMPARE_NEAR(fm.OpenNGCZones[2].centreRa, 5e37, 1e32);
        QCOMPARE(fm.OpenNGCZones[2].centreDec, 0.0);
        // Zones run from 1 to 60, so 0 and 61 are refused by their number; zone 7 is in range but
        // has no file. None of the three may change the list.
        for (quint32 zone : {0u, 61u, 7u})
            QVERIFY(!fm.LoadOpenNGCZone(fx.dataDir(), zone));
        QCOMPARE(fm.OpenNGCObjects.size(), std::size_t(1));
    }

    void edscRecordRoundTrip()
    {
        // The catalogue number 4000000000 is above the largest signed 32-bit value, 2147483647, so
        // it shows that the number is kept in a wider type on the way through.
        EDSCFileRecord in = edsc(8.1f, 148.888f, 69.065f, 4000000000u);
        in.blueMagnitude = 8.9f;
        in.typeCode = 200; // above the table: stored unchanged
        in.majorArcmin = 60.0f;
        in.minorArcmin = 12.5f;
        // 65535 is the largest unsigned 16-bit value; read as signed it would come back as -1. The
        // IC number 65000 further down makes the same check.
        in.positionAngle = 65535;
        in.redshift = -0.00011f;
        in.redshiftError = 0.00001f;
        in.parallax = 99.0f;
        in.parallaxError = 1.0f;
        in.distance = 3630.0f;
        in.distanceError = 50.0f;
        in.ngc = 3031;
        in.ic = 65000;
        in.messier = 81;
        in.caldwell = 109;
        in.barnard = 370;
        in.ldn = 1780;
        in.lbn = 1113;
        const QByteArray bytes = EncodeEDSCRecord(in);
        QCOMPARE(bytes.size(), EDSCRecordSize);
        const DefNebulaBig o = ParseEDSCZone(bytes).records.at(0);
        QCOMPARE(o.ra, float(double(148.888f) * units::DegreesToRadians));
        QCOMPARE(o.dec, float(double(69.065f) * units::DegreesToRadians));
        QCOMPARE(o.blueMagnitude, 8.9f);
        QCOMPARE(o.visualMagnitude, 8.1f);
        QCOMPARE(int(o.typeCode), 200);
        // The file has arc minutes, the record radians: 60 minutes are one degree, so the result
        // is the conversion factor itself. The minor axis gives 12.5 / 60 of it.
        QCOMPARE(o.majorAxis, units::DegreesToRadiansF);
        QCOMPARE(o.minorAxis, 12.5f / 60.0f * units::DegreesToRadiansF);
        QCOMPARE(o.positionAngle, 65535);
        QCOMPARE(o.redshift, -0.00011f);
        QCOMPARE(o.redshiftError, 0.00001f);
        QCOMPARE(o.parallax, 99.0f);
        QCOMPARE(o.parallaxError, 1.0f);
        QCOMPARE(o.distance, 3630.0f);
        QCOMPARE(o.distanceError, 50.0f);
        QCOMPARE(o.ngc, 3031);
        QCOMPARE(o.ic, 65000);
        QCOMPARE(int(o.messier), 81);
        QCOMPARE(o.caldwell, 109);
        QCOMPARE(o.barnard, 370);
        QCOMPARE(o.ldn, 1780);
        QCOMPARE(o.lbn, 1113);
        QCOMPARE(o.pgc, std::int64_t(4000000000LL));
    }

    void edscSortsUnknownMagnitudesLast()
    {
        // The record given first has magnitude 99 and must end up last. The pgc numbers 1 to 3
        // follow the order of input, so the order after sorting reads 3, 2, 1.
        std::vector<EDSCFileRecord> in = {edsc(99.0f, 1, 1, 1), edsc(12.0f, 1, 1, 2), edsc(3.0f, 1, 1, 3)};
        const ZoneParsee<DefNebulaBig> zone = ParseEDSCZone(ZoneFileFixture::records(in, EncodeEDSCRecord));
        QCOMPARE(zone.records.at(0).pgc, std::int64_t(3));
        QCOMPARE(zone.records.at(2).pgc, std::int64_t(1));
    }

    // Switching the extended catalogue on again loads zones 1..60 once more: each zone replaces its
    // own records instead of adding a second copy, and every zone keeps its own range.
    void edscZonesLoadedAgainAreNotDoubled()
    {
        ZoneFileFixture fx;
        FileManager fm;
        // Zone z gets z % 4 records: 1, 2, 3 and then 0, over and over, so every fourth file is
        // empty. The number 1000 * z + i lets a record tell its zone after an integer division by
        // 1000.
        fx.writeZones(60, EDSCZoneFile, [](int z) {
            QByteArray bytes;
            for (int i = 0; i < z % 4; ++i)
                bytes += EncodeEDSCRecord(edsc(float(i), float(z), 0.0f, quint32(1000 * z + i)));
            return bytes;
        });
        QFile::remove(EDSCZoneFile(fx.dataDir(), 10)); // zone 10 missing at first
        for (quint32 z = 1; z <= 60; ++z)
            QCOMPARE(fm.LoadEDSCZone(fx.dataDir(), z), z != 10);
        // A QCOMPARE that fails in here leaves only the lambda; the failure is recorded and the
        // test function runs on.
        const auto checkRanges = [&fm](bool withZone10) {
            for (int z = 1; z <= 60; ++z) {
                // The end of the zone before is the start of this one. Zones 1 to 9 hold 13
                // records, so zone 10 covers 13 to 13 while its file is missing and 13 to 15 once
                // it is there.
                const int begin = fm.EDSCZones[z - 1].endIndex;
                const int end = fm.EDSCZones[z].endIndex;
                const int expected = (z == 10 && !withZone10) ? 0 : z % 4;
                QCOMPARE(end - begin, expected);
                for (int i = begin; i < end; ++i)
                    QCOMPARE(fm.EDSCObjects[std::size_t(i)].pgc / 1000, std::int64_t(z));
            }
            // The last end must be the size of the list. A second copy of some zone left behind
            // the ranges would show up here.
            QCOMPARE(std::size_t(fm.EDSCZones[60].endIndex), fm.EDSCObjects.size());
        };
        checkRanges(false);
        const std::size_t before = fm.EDSCObjects.size();
        // Run-time switch: zones 1..60 again, zone 10 now present.
        QVERIFY(fx.write(EDSCZoneFile(fx.dataDir(), 10),
                         EncodeEDSCRecord(edsc(1, 10, 0, 10000)) + EncodeEDSCRecord(edsc(2, 10, 0, 10001))));
        for (quint32 z = 1; z <= 60; ++z)
            QVERIFY(fm.LoadEDSCZone(fx.dataDir(), z));
        // The first pass gives 88 records and the second 90. Any zone added to its old records,
        // instead of replacing them, would raise the number further.
        QCOMPARE(fm.EDSCObjects.size(), before + 2);
        checkRanges(true);
        QVERIFY(!fm.LoadEDSCZone(fx.dataDir(), 61));
        QVERIFY(!fm.LoadEDSCZone(fx.dataDir(), 0));
    }

    void sacRecordsIntoTheOpenNGCList()
    {
        ZoneFileFixture fx;
        FileManager fm;
        // The magnitudes 4.0 and 3.4 are given in the wrong order for a sort, so the first entry
        // of the list shows whether one took place.
        DeepSkyFileRecord a = ngc(QStringLiteral("NGC  7000"), 4.0f, 314.7f, 44.3f);
        a.commonName = QStringLiteral("North America");
        a.type = QStringLiteral("BRTNB");
        a.constellation = QStringLiteral("Cyg");
        a.morphologicalType = QStringLiteral("E");
        a.nedNotes = QStringLiteral("!!! pB, vL, dif");
        a.catalogueNotes = QStringLiteral("North  America nebula");
        a.majorDegrees = 2.0f;
        DeepSkyFileRecord b = ngc(QStringLiteral("M 31"), 3.4f, 10.7f, 41.3f);
        const QByteArray bytes = EncodeSACRecord(a) + EncodeSACRecord(b);
        QCOMPARE(bytes.size(), 2 * SACRecordSize);
        QVERIFY(fx.write(SACZoneFile(fx.dataDir(), 5), bytes));
        QVERIFY(fx.write(SACZoneFile(fx.dataDir(), 6), QByteArray()));
        QVERIFY(fm.LoadSACZone(fx.dataDir(), 5));
        QCOMPARE(fm.OpenNGCObjects.size(), std::size_t(2));
        const DefNebula &o = fm.OpenNGCObjects[0]; // file order: no sort
        // The two names change places: the name of the SAC record is read into commonName, and its
        // common name into name. Code that looks for an object by its number has to search both
        // fields.
        QCOMPARE(o.commonName, QStringLiteral("NGC 7000"));
        QCOMPARE(o.name, QStringLiteral("North America"));
        QCOMPARE(o.typeCode, QStringLiteral("BRTNB"));
        QCOMPARE(o.constellation, QStringLiteral("Cyg"));
        QCOMPARE(o.morphologicalType, QStringLiteral("E"));
        QCOMPARE(o.nedNotes, QStringLiteral("!!! pB, vL, dif"));
        // Blanks inside the notes are kept as they are, while the double blank in the name above
        // shrank to one.
        QCOMPARE(o.catalogueNotes, QStringLiteral("North  America nebula"));
        QCOMPARE(o.identifiers, QString());
        QCOMPARE(o.majorAxis, float(double(2.0f) * units::DegreesToRadians));
        QCOMPARE(fm.OpenNGCZones[5].endIndex, 2);
        // With two records the centre is halfway between them: (314.7 + 10.7) / 2 = 162.7 degrees,
        // held in radians. The sum is formed in float as in the loader, so the expected value is
        // rounded the same way.
        QCOMPARE(fm.OpenNGCZones[5].centreRa,
                 double((fm.OpenNGCObjects[0].ra + fm.OpenNGCObjects[1].ra) * 0.5f));
        QVERIFY(fm.LoadSACZone(fx.dataDir(), 6));
        // Zone 6 is empty and takes over the end of zone 5, by the same rule as for the OpenNGC
        // files.
        QCOMPARE(fm.OpenNGCZones[6].endIndex, 2);
        QCOMPARE_NEAR(fm.OpenNGCZones[6].centreRa, 5e37, 1e32);
        QVERIFY(!fm.LoadSACZone(fx.dataDir(), 7));
    }
};

QTEST_GUILESS_MAIN(TestZoneDeepSky)
#include "test_zone_deepsky.moc"
