// Start-up loading of the zones in parallel: the same lists and tables as a
// serial load whatever the number of pool threads and the order in which
// the tasks finish; stop at the first missing zone (BSC5, Gaia part 1,
// OpenNGC) or skip it with an empty range (EDSC).
#include "ZoneFixture.h"
#include "catalogues/FileManager.h"
#include "catalogues/StartCatalogues.h"

#include <QTest>
#include <QThread>
#include <QThreadPool>

namespace
{

// A data directory with every zone of the four start-up catalogues, a few records each (some zones
// empty), magnitudes that tie inside a zone so that the sort order is exercised.
struct StartupCatalogues : ZoneFileFixture {
    // The number of records follows from the zone number z: z % 5 for BSC5, z % 7 for Gaia, z % 6
    // for OpenNGC and z % 4 for EDSC. Zones that are multiples of the divisor are therefore
    // present but empty files. The tests below work out their expected counts and origins from
    // these formulas, so a change here has to be carried over to them.
    StartupCatalogues()
    {
        writeZones(50, BSC5ZoneFile, [](int z) {
            QByteArray bytes;
            for (int i = 0; i < z % 5; ++i) {
                BSC5FileRecord r;
                // With i at most 4, the zone and index can be read back from either number: HD 301
                // and HR 31 both mean zone 3, record 1.
                r.hd = 100 * z + i;
                r.hr = 10 * z + i;
                r.raDegrees = 7.2 * z + i * 0.1;
                r.decDegrees = -80.0 + 3.0 * z - i;
                // Later records are brighter, so the order in the file is the reverse of the order
                // by brightness.
                r.magnitude = 6.0 - i;
                bytes += EncodeBSC5Record(r);
            }
            return bytes;
        });
        writeZones(184, GaiaPart1ZoneFile, [](int z) {
            QByteArray bytes;
            for (int i = 0; i < z % 7; ++i) {
                GaiaFileRecord r;
                r.raDegrees = float(z) + 0.01f * float(i);
                r.decDegrees = float(i);
                // Magnitudes repeat after three records, so records 0 and 3 tie at 5.0 and records
                // 1 and 4 at 6.0.
                r.magnitude = 5.0 + (i % 3);
                r.sourceId = 1000 * z + i;
                // These reuse the HD numbers of BSC5 zone z % 50, so that Gaia stars can find an
                // HR number there: zones 1, 51, 101 and 151 all refer to BSC5 zone 1. Where z % 50
                // is 0 the numbers stay below 100 and match no BSC5 record.
                r.hd = 100 * (z % 50) + i % 5;
                bytes += EncodeGaiaPart1Record(r);
            }
            return bytes;
        });
        writeZones(60, OpenNGCZoneFile, [](int z) {
            QByteArray bytes;
            for (int i = 0; i < z % 6; ++i) {
                DeepSkyFileRecord r;
                r.raDegrees = float(6 * z);
                r.decDegrees = float(i);
                // Even records tie at magnitude 12 and odd ones at 11.
                r.magnitude = float(12 - (i % 2));
                r.name = QStringLiteral("NGC %1").arg(100 * z + i);
                bytes += EncodeOpenNGCRecord(r);
            }
            return bytes;
        });
        writeZones(60, EDSCZoneFile, [](int z) {
            QByteArray bytes;
            for (int i = 0; i < z % 4; ++i) {
                EDSCFileRecord r;
                r.raDegrees = float(6 * z);
                r.visualMagnitude = float(14 - (i % 2));
                // Dividing by 100 gives the zone back, which the test with a missing EDSC zone
                // uses.
                r.pgc = quint32(100 * z + i);
                bytes += EncodeEDSCRecord(r);
            }
            return bytes;
        });
    }
};

// Every field of the records, in list order (padding bytes left out).
QStringList describe(const std::vector<DefEtoile> &list)
{
    // One line of text per record lets a failed comparison name the first record that differs.
    // Nine significant digits are enough to tell any two floats apart, so values that differ
    // slightly do not print the same.
    QStringList out;
    for (const DefEtoile &r : list)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(r.hd)
                   .arg(r.hr)
                   .arg(r.colourIndex)
                   .arg(QLatin1String(r.constellation) + QLatin1String(r.bayer) +
                        QLatin1String(r.spectralType))
                   .arg(r.flamsteed)
                   .arg(double(r.ra), 0, 'g', 9)
                   .arg(double(r.dec), 0, 'g', 9)
                   .arg(double(r.magnitude), 0, 'g', 9)
                   .arg(0);
    return out;
}
QStringList describe(const std::vector<DefStarsLevel1> &list)
{
    // Ten values go into nine markers: distance and zone are joined in the last one.
    QStringList out;
    for (const DefStarsLevel1 &r : list)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(r.sourceId)
                   .arg(r.hd)
                   .arg(r.hip)
                   .arg(r.hr)
                   .arg(QLatin1Char(r.spectral))
                   .arg(double(r.ra), 0, 'g', 9)
                   .arg(double(r.dec), 0, 'g', 9)
                   .arg(double(r.magnitude), 0, 'g', 9)
                   .arg(QStringLiteral("%1 %2").arg(double(r.distance), 0, 'g', 9).arg(r.zone));
    return out;
}
QStringList describe(const std::vector<DefNebulaBig> &list)
{
    QStringList out;
    for (const DefNebulaBig &r : list)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(r.pgc)
                   .arg(double(r.ra), 0, 'g', 9)
                   .arg(double(r.dec), 0, 'g', 9)
                   .arg(double(r.visualMagnitude), 0, 'g', 9);
    return out;
}

// Serves the four zone tables, whose entries share centreRa, centreDec and endIndex. It reads
// entries 0 to count - 1, so count must not exceed the table's length. Callers pass one more than
// the number of zones to take in entry 0, where zone 1 begins, and 186 for the 184 Gaia zones.
template <class Entry> QList<double> tableOf(const Entry *table, int count)
{
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values << table[i].centreRa << table[i].centreDec << double(table[i].endIndex);
    return values;
}

// The fixture gives each object its own name, so comparing these strings also compares the order
// of the lists.
QStringList namesOf(const std::vector<DefNebula> &list)
{
    QStringList names;
    for (const DefNebula &o : list)
        names << o.name + o.typeCode + o.constellation;
    return names;
}

// BSC5, Gaia part 1, OpenNGC and EDSC loaded one zone after the other on this thread.
void loadSerially(FileManager &fm, const QString &dir)
{
    // BSC5 has to come before Gaia, whose stars take their HR numbers from the BSC5 list. The
    // zones go upwards from 1 because each one begins at the end index of the entry before it. A
    // failed QVERIFY leaves only this helper: the calling test is marked as failed but runs on.
    for (quint32 z = 1; z <= 50; ++z)
        QVERIFY(fm.LoadBSC5Zone(dir, z));
    for (quint32 z = 1; z <= 184; ++z)
        QVERIFY(fm.LoadGaiaPart1Zone(dir, z));
    for (quint32 z = 1; z <= 60; ++z)
        QVERIFY(fm.LoadOpenNGCZone(dir, z));
    for (quint32 z = 1; z <= 60; ++z)
        QVERIFY(fm.LoadEDSCZone(dir, z));
}

bool loadInParallel(FileManager &fm, const QString &dir)
{
    // Each result is stored before they are combined, so that one failed load does not keep the
    // later catalogues from being loaded. BSC5 goes first here too, for the HR numbers.
    const bool bsc5 = fm.LoadBSC5_Parallel(dir);
    const bool gaia = fm.LoadGaiaDRX_1_Parallel(dir);
    const bool ngc = fm.LoadNebulaeNGC_Parallel(dir);
    const bool edsc = fm.LoadNebulaeEDSC_Parallel(dir);
    return bsc5 && gaia && ngc && edsc;
}

// The three catalogues of the scene start-up loaded in its order; the results and what they logged.
struct StartLoad {
    bool bsc5 = false, gaia = false, ngc = false;
    QStringList logged;
};
StartLoad loadInStartOrder(FileManager &fm, const QString &dir)
{
    // The capture starts before the first load and ends with this function, so each call returns
    // only the lines of its own three loads.
    LogCapture log;
    StartLoad load;
    load.bsc5 = fm.LoadBSC5_Parallel(dir);
    load.gaia = fm.LoadGaiaDRX_1_Parallel(dir);
    load.ngc = fm.LoadNebulaeNGC_Parallel(dir);
    load.logged = log.lines();
    return load;
}

} // namespace

class TestZoneParallel : public QObject
{
    Q_OBJECT

    int defaultThreads = 0;

  private slots:
    // The global pool belongs to the whole process, so a limit set by one test would still hold in
    // the next. The limit is noted once before the tests, and cleanup, which Qt Test runs after
    // each data row even if it failed, puts it back.
    void initTestCase() { defaultThreads = QThreadPool::globalInstance()->maxThreadCount(); }
    void cleanup() { QThreadPool::globalInstance()->setMaxThreadCount(defaultThreads); }

    void sameRecordsAsASerialLoad_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << 1;
        // 0 is not passed to the pool; it leaves the default limit in force.
        QTest::newRow("all cores") << 0;
        QTest::newRow("more threads than cores") << 64;
    }
    void sameRecordsAsASerialLoad()
    {
        QFETCH(int, threads);
        if (threads > 0)
            QThreadPool::globalInstance()->setMaxThreadCount(threads);
        StartupCatalogues fx;
        FileManager serial, parallel;
        // Both managers start with the same setting, so that the way of loading is the only
        // difference between them.
        serial.BetelgeuseMagnitude = parallel.BetelgeuseMagnitude = 0.7;
        loadSerially(serial, fx.dataDir());
        QVERIFY(loadInParallel(parallel, fx.dataDir()));

        // Two empty lists would compare equal and prove nothing.
        QVERIFY(!serial.BSC5Stars.empty() && !serial.GaiaStarsLevel1.empty());
        QCOMPARE(describe(parallel.BSC5Stars), describe(serial.BSC5Stars));
        QCOMPARE(describe(parallel.GaiaStarsLevel1), describe(serial.GaiaStarsLevel1));
        QCOMPARE(namesOf(parallel.OpenNGCObjects), namesOf(serial.OpenNGCObjects));
        QCOMPARE(describe(parallel.EDSCObjects), describe(serial.EDSCObjects));
        QCOMPARE(tableOf(parallel.BSC5Zones.data(), 51), tableOf(serial.BSC5Zones.data(), 51));
        QCOMPARE(tableOf(parallel.GaiaZonesLevel1.data(), 186), tableOf(serial.GaiaZonesLevel1.data(), 186));
        QCOMPARE(tableOf(parallel.OpenNGCZones.data(), 61), tableOf(serial.OpenNGCZones.data(), 61));
        QCOMPARE(tableOf(parallel.EDSCZones.data(), 61), tableOf(serial.EDSCZones.data(), 61));

        // The tables describe the lists: entry 50 holds the list size, centres are the midpoints.
        QCOMPARE(std::size_t(parallel.BSC5Zones[50].endIndex), parallel.BSC5Stars.size());
        QCOMPARE(std::size_t(parallel.GaiaZonesLevel1[184].endIndex), parallel.GaiaStarsLevel1.size());
        QCOMPARE(std::size_t(parallel.OpenNGCZones[60].endIndex), parallel.OpenNGCObjects.size());
        for (int z = 1; z <= 50; ++z) {
            // Zone z owns the records from the end index of entry z - 1 up to, but not including,
            // its own end index. Zone 7 holds 7 % 5 = 2 stars; zones 5, 10 and so on hold none and
            // have no midpoint to check.
            const auto begin = parallel.BSC5Zones[z - 1].endIndex, end = parallel.BSC5Zones[z].endIndex;
            QCOMPARE(end - begin, std::int64_t(z % 5));
            if (begin == end)
                continue;
            // The first star replaces both start values, since right ascensions are positive here.
            // Plain minimum and maximum are enough because no zone crosses 360 degrees: the
            // highest value is 7.2 * 49 + 0.3 = 353.1.
            float raMin = 1e38f, raMax = -1e-38f;
            for (auto i = begin; i < end; ++i) {
                raMin = std::min(raMin, parallel.BSC5Stars[std::size_t(i)].ra);
                raMax = std::max(raMax, parallel.BSC5Stars[std::size_t(i)].ra);
            }
            // The midpoint is worked out in float and widened afterwards. QCOMPARE accepts doubles
            // only within about one part in 10^12, so a midpoint computed in double could differ
            // from the stored one by more than that.
            QCOMPARE(parallel.BSC5Zones[z].centreRa, double((raMin + raMax) * 0.5f));
        }
        // Gaia part 1 took HR numbers from BSC5 (HD 100z + i <-> HR 10z + i for stars brighter than 6.5).
        int withHr = 0;
        for (const DefStarsLevel1 &s : parallel.GaiaStarsLevel1) {
            if (s.hr != 0) {
                ++withHr;
                // HD 301 must come with HR 31: 301 / 100 and 31 / 10 both give zone 3, and both
                // remainders give record 1.
                QCOMPARE(s.hd / 100, std::int64_t(s.hr / 10));
                QCOMPARE(s.hd % 100, std::int64_t(s.hr % 10));
            }
        }
        // Without this, a load that gave no star an HR number would pass, as the loop would have
        // checked nothing.
        QVERIFY(withHr > 0);
    }

    void zonesMergeInZoneOrderWhateverTheFinishOrder()
    {
        // One thread for each of the 16 zones lets all readers sleep at the same time, so the
        // lengths of the sleeps decide which finishes first.
        QThreadPool::globalInstance()->setMaxThreadCount(16);
        // Early zones finish last.
        const ChargerZonesEnParallele<int>::Lecteur read = [](int zone) {
            // Zone 1 sleeps 32 ms and zone 16 only 2 ms. The reader is given zone numbers that
            // start at 1.
            QThread::msleep(static_cast<unsigned long>(2 * (17 - zone)));
            ZoneParsee<int> result;
            result.ok = true;
            // Two records, both holding the zone number, show afterwards which zone a result came
            // from.
            result.records = {zone, zone};
            return result;
        };
        const std::vector<ZoneParsee<int>> results = ChargerZonesEnParallele<int>::Charger(read, 16);
        QCOMPARE(results.size(), std::size_t(16));
        // Results are indexed from 0, so zone z is at z - 1.
        for (int z = 1; z <= 16; ++z)
            QCOMPARE(results[std::size_t(z - 1)].records, std::vector<int>({z, z}));
    }

    void missingZoneStopsTheMerge_data()
    {
        QTest::addColumn<int>("catalogue");
        QTest::newRow("BSC5") << 0;
        QTest::newRow("Gaia part 1") << 1;
        QTest::newRow("OpenNGC") << 2;
    }
    void missingZoneStopsTheMerge()
    {
        QFETCH(int, catalogue);
        StartupCatalogues fx;
        const QString dir = fx.dataDir();
        // A missing file is not the same as an empty one. BSC5 zone 10 would hold no stars anyway
        // (10 % 5 = 0), and the load must still stop there. Gaia zone 10 would have held 3 records
        // and OpenNGC zone 10 would have held 4.
        const QString missing = catalogue == 0   ? BSC5ZoneFile(dir, 10)
                                : catalogue == 1 ? GaiaPart1ZoneFile(dir, 10)
                                                 : OpenNGCZoneFile(dir, 10);
        QFile::remove(missing);
        FileManager fm;
        LogCapture log;
        // The start values of ok and loaded are the ones that fail the checks below, so a load
        // that sets nothing cannot pass.
        bool ok = true;
        std::size_t loaded = 0;
        // end50 takes the last entry of the table in use: 50 for BSC5, 184 for Gaia and 60 for
        // OpenNGC.
        std::int64_t end9 = 0, end10 = 0, end50 = 0;
        if (catalogue == 0) {
            ok = fm.LoadBSC5_Parallel(dir);
            loaded = fm.BSC5Stars.size();
            end9 = fm.BSC5Zones[9].endIndex, end10 = fm.BSC5Zones[10].endIndex,
            end50 = fm.BSC5Zones[50].endIndex;
        } else if (catalogue == 1) {
            ok = fm.LoadGaiaDRX_1_Parallel(dir);
            loaded = fm.GaiaStarsLevel1.size();
            end9 = fm.GaiaZonesLevel1[9].endIndex, end10 = fm.GaiaZonesLevel1[10].endIndex,
            end50 = fm.GaiaZonesLevel1[184].endIndex;
        } else {
            ok = fm.LoadNebulaeNGC_Parallel(dir);
            loaded = fm.OpenNGCObjects.size();
            end9 = fm.OpenNGCZones[9].endIndex, end10 = fm.OpenNGCZones[10].endIndex,
            end50 = fm.OpenNGCZones[60].endIndex;
        }
        QVERIFY(!ok);
        QCOMPARE(log.matching({"ERROR: ", missing, "cannot be read"}).size(), 1);
        // Zones 1 to 9 loaded and entered, nothing after.
        QVERIFY(loaded > 0);
        // Entry 9 closes the list. For BSC5, zones 1 to 9 hold 1 + 2 + 3 + 4 + 0 + 1 + 2 + 3 + 4 =
        // 20 stars.
        QCOMPARE(std::size_t(end9), loaded);
        // Entry 10 and the last entry still have the zero they started with, so the tables show no
        // range for zones that were not merged.
        QCOMPARE(end10, std::int64_t(0));
        QCOMPARE(end50, std::int64_t(0));
    }

    void damagedZoneIsLoggedAndTheSetKept_data()
    {
        QTest::addColumn<int>("catalogue");
        QTest::addColumn<int>("cut"); // bytes cut off the end of zone 11
        // Both cuts are shorter than a record, so they damage just the last one. Zone 11 has
        // records in all four catalogues: 1 in BSC5, 4 in Gaia, 5 in OpenNGC and 3 in EDSC.
        for (int cut : {1, 7}) {
            QTest::addRow("BSC5, %d bytes short", cut) << 0 << cut;
            QTest::addRow("Gaia part 1, %d bytes short", cut) << 1 << cut;
            QTest::addRow("OpenNGC, %d bytes short", cut) << 2 << cut;
            QTest::addRow("EDSC, %d bytes short", cut) << 3 << cut;
        }
    }
    void damagedZoneIsLoggedAndTheSetKept()
    {
        QFETCH(int, catalogue);
        QFETCH(int, cut);
        StartupCatalogues fx;
        const QString dir = fx.dataDir();
        const QString path = catalogue == 0   ? BSC5ZoneFile(dir, 11)
                             : catalogue == 1 ? GaiaPart1ZoneFile(dir, 11)
                             : catalogue == 2 ? OpenNGCZoneFile(dir, 11)
                                              : EDSCZoneFile(dir, 11);
        const qsizetype recordSize = catalogue == 0   ? BSC5RecordSize
                                     : catalogue == 1 ? GaiaPart1RecordSize
                                     : catalogue == 2 ? OpenNGCRecordSize
                                                      : EDSCRecordSize;
        QFile file(path);
        const qint64 whole = file.size();
        // The zone needs at least one whole record, or there would be none for the cut to damage.
        QVERIFY(whole >= recordSize);
        // With n records, the shortened file keeps n - 1 whole ones and a rest of recordSize - cut
        // bytes, which is the number the log line has to give.
        QVERIFY(file.resize(whole - cut));

        FileManager fm;
        LogCapture log;
        bool ok = false;
        std::size_t loaded = 0, reference = 0, lastEnd = 0;
        // An undamaged copy of the same data, loaded the same way, gives the number of records to
        // expect.
        StartupCatalogues sound;
        FileManager full;
        if (catalogue == 0) {
            ok = fm.LoadBSC5_Parallel(dir);
            QVERIFY(full.LoadBSC5_Parallel(sound.dataDir()));
            loaded = fm.BSC5Stars.size(), reference = full.BSC5Stars.size();
            lastEnd = std::size_t(fm.BSC5Zones[50].endIndex);
        } else if (catalogue == 1) {
            ok = fm.LoadGaiaDRX_1_Parallel(dir);
            QVERIFY(full.LoadGaiaDRX_1_Parallel(sound.dataDir()));
            loaded = fm.GaiaStarsLevel1.size(), reference = full.GaiaStarsLevel1.size();
            lastEnd = std::size_t(fm.GaiaZonesLevel1[184].endIndex);
        } else if (catalogue == 2) {
            ok = fm.LoadNebulaeNGC_Parallel(dir);
            QVERIFY(full.LoadNebulaeNGC_Parallel(sound.dataDir()));
            loaded = fm.OpenNGCObjects.size(), reference = full.OpenNGCObjects.size();
            lastEnd = std::size_t(fm.OpenNGCZones[60].endIndex);
        } else {
            ok = fm.LoadNebulaeEDSC_Parallel(dir);
            QVERIFY(full.LoadNebulaeEDSC_Parallel(sound.dataDir()));
            loaded = fm.EDSCObjects.size(), reference = full.EDSCObjects.size();
            lastEnd = std::size_t(fm.EDSCZones[60].endIndex);
        }
        // Only the partial record is lost; every other zone is merged.
        QVERIFY(ok);
        // In BSC5 the damaged record is the only one of zone 11, so that zone ends up empty and
        // the load still succeeds.
        QCOMPARE(loaded, reference - 1);
        // The last table entry must agree with the shorter list, so the zones after 11 have moved
        // up by one record.
        QCOMPARE(lastEnd, loaded);
        // One line names the file and says what was wrong.
        const QStringList lines = log.matching({"ERROR: ", path, QString::number(whole - cut) + " bytes",
                                                QString::number(recordSize) + "-byte records",
                                                "last " + QString::number(recordSize - cut) + " bytes"});
        QCOMPARE(lines.size(), 1);
    }

    void missingEDSCZoneIsSkippedWithAnEmptyRange()
    {
        StartupCatalogues fx;
        QFile::remove(EDSCZoneFile(fx.dataDir(), 10));
        FileManager fm;
        // The result is false although the other 59 zones are loaded, so false does not mean an
        // empty list for this catalogue.
        QVERIFY(!fm.LoadNebulaeEDSC_Parallel(fx.dataDir()));
        std::size_t expected = 0;
        for (int z = 1; z <= 60; ++z) {
            const int begin = fm.EDSCZones[z - 1].endIndex, end = fm.EDSCZones[z].endIndex;
            // Zone 10 would hold 10 % 4 = 2 records. Its end index must equal that of zone 9, so
            // that zone 11 begins in the right place.
            QCOMPARE(end - begin, z == 10 ? 0 : z % 4);
            for (int i = begin; i < end; ++i)
                QCOMPARE(fm.EDSCObjects[std::size_t(i)].pgc / 100, std::int64_t(z));
            expected += z == 10 ? 0 : std::size_t(z % 4);
        }
        // All 60 zones would give 15 * (1 + 2 + 3) = 90 records; without the two of zone 10 there
        // are 88.
        QCOMPARE(fm.EDSCObjects.size(), expected);
        // The zone's centre keeps its previous value.
        QCOMPARE(fm.EDSCZones[10].centreRa, 0.0);

        // A second start-up load (or the run-time switch) with every zone present doubles nothing.
        QVERIFY(ZoneFileFixture::write(EDSCZoneFile(fx.dataDir(), 10), QByteArray()));
        QVERIFY(fm.LoadNebulaeEDSC_Parallel(fx.dataDir()));
        QCOMPARE(fm.EDSCObjects.size(), expected);
    }

    // Zones read ahead from the start of the view give, at the steps that take them, what loading them
    // there gives: the same lists, tables, results and logged lines, whatever went wrong with a zone
    // file, and whatever changed between the start of the read-ahead and the steps.
    void readAheadLoadsWhatTheStepsLoad_data()
    {
        QTest::addColumn<QString>("missing");      // catalogue whose zone 10 is missing ("" none)
        QTest::addColumn<bool>("otherDirectory");  // read ahead from another data directory
        QTest::addColumn<bool>("betelgeuseLater"); // online Betelgeuse magnitude changed after the start
        QTest::newRow("every zone") << QString() << false << false;
        QTest::newRow("BSC5 zone missing") << QStringLiteral("BSC5") << false << false;
        QTest::newRow("Gaia part-1 zone missing") << QStringLiteral("Gaia") << false << false;
        QTest::newRow("OpenNGC zone missing") << QStringLiteral("OpenNGC") << false << false;
        // Zone 10 is removed only from the directory that the steps load. The one read ahead is
        // complete, so using its zones would make the BSC5 load succeed where it has to fail.
        QTest::newRow("read ahead from another data directory") << QStringLiteral("BSC5") << true << false;
        QTest::newRow("Betelgeuse magnitude changed after the start") << QString() << false << true;
    }
    void readAheadLoadsWhatTheStepsLoad()
    {
        QFETCH(QString, missing);
        QFETCH(bool, otherDirectory);
        QFETCH(bool, betelgeuseLater);
        StartupCatalogues fx, other;
        const QString dir = fx.dataDir();
        // Betelgeuse (HD 39801) among the Gaia part-1 stars.
        GaiaFileRecord betelgeuse;
        betelgeuse.raDegrees = 88.79f;
        betelgeuse.decDegrees = 7.4f;
        // The magnitude in the file differs from both 0.45 and 1.3, so the check at the end can
        // tell whether it was replaced.
        betelgeuse.magnitude = 0.6f;
        betelgeuse.sourceId = 3334;
        betelgeuse.hd = 39801;
        QFile zone(GaiaPart1ZoneFile(dir, 100));
        QVERIFY(zone.open(QIODevice::Append) && zone.write(EncodeGaiaPart1Record(betelgeuse)) > 0);
        // Closing writes out the buffered record, which has to be on disk before the read-ahead
        // opens the file.
        zone.close();
        if (missing == QLatin1String("BSC5"))
            QVERIFY(QFile::remove(BSC5ZoneFile(dir, 10)));
        else if (missing == QLatin1String("Gaia"))
            QVERIFY(QFile::remove(GaiaPart1ZoneFile(dir, 10)));
        else if (missing == QLatin1String("OpenNGC"))
            QVERIFY(QFile::remove(OpenNGCZoneFile(dir, 10)));

        FileManager atTheSteps, readAhead;
        atTheSteps.BetelgeuseMagnitude = readAhead.BetelgeuseMagnitude = 0.45;
        // Only this manager reads ahead; the other loads each catalogue when asked and provides
        // the expected results.
        readAhead.ReadStartCataloguesAhead(otherDirectory ? other.dataDir() : dir);
        QVERIFY(readAhead.startCatalogues);
        // Both managers change after the read-ahead has begun. The star must then show 1.3, so the
        // magnitude in force at the step counts, not the one at the start.
        if (betelgeuseLater)
            atTheSteps.BetelgeuseMagnitude = readAhead.BetelgeuseMagnitude = 1.3;
        const StartLoad expected = loadInStartOrder(atTheSteps, dir);
        const StartLoad got = loadInStartOrder(readAhead, dir);
        // The last catalogue ended the read-ahead.
        QVERIFY(!readAhead.startCatalogues);

        QCOMPARE(got.bsc5, expected.bsc5);
        QCOMPARE(got.gaia, expected.gaia);
        QCOMPARE(got.ngc, expected.ngc);
        // Agreement alone would also accept two loads that fail alike, so success is tied to the
        // rows without a missing file.
        QCOMPARE(got.bsc5 && got.gaia && got.ngc, missing.isEmpty());
        QCOMPARE(got.logged, expected.logged);
        // A missing zone must leave a line in the log, and a complete set must leave none.
        QCOMPARE(got.logged.isEmpty(), missing.isEmpty());
        QCOMPARE(describe(readAhead.BSC5Stars), describe(atTheSteps.BSC5Stars));
        QCOMPARE(describe(readAhead.GaiaStarsLevel1), describe(atTheSteps.GaiaStarsLevel1));
        QCOMPARE(namesOf(readAhead.OpenNGCObjects), namesOf(atTheSteps.OpenNGCObjects));
        QCOMPARE(tableOf(readAhead.BSC5Zones.data(), 51), tableOf(atTheSteps.BSC5Zones.data(), 51));
        QCOMPARE(tableOf(readAhead.GaiaZonesLevel1.data(), 186),
                 tableOf(atTheSteps.GaiaZonesLevel1.data(), 186));
        QCOMPARE(tableOf(readAhead.OpenNGCZones.data(), 61), tableOf(atTheSteps.OpenNGCZones.data(), 61));
        // With Gaia zone 10 missing the merge ends at zone 9, so the star added to zone 100 is not
        // in the list.
        if (missing != QLatin1String("Gaia")) {
            const auto star = std::find_if(readAhead.GaiaStarsLevel1.begin(), readAhead.GaiaStarsLevel1.end(),
                                           [](const DefStarsLevel1 &s) { return s.hd == 39801; });
            QVERIFY(star != readAhead.GaiaStarsLevel1.end());
            QCOMPARE(star->magnitude, float(readAhead.BetelgeuseMagnitude));
        }
        // With BSC5 stopped at zone 10, stars of the Gaia zones that match later BSC5 zones get no HR
        // number: the read-ahead took them from the zones merged, not from all it read.
        if (missing == QLatin1String("BSC5") && !otherDirectory) {
            QVERIFY(std::any_of(readAhead.GaiaStarsLevel1.begin(), readAhead.GaiaStarsLevel1.end(),
                                [](const DefStarsLevel1 &s) { return s.hr != 0; }));
            // For the fixture's stars HD / 100 is the BSC5 zone that would supply the HR number:
            // HD 1100 belongs to zone 11, which was read but not merged.
            QVERIFY(std::none_of(readAhead.GaiaStarsLevel1.begin(), readAhead.GaiaStarsLevel1.end(),
                                 [](const DefStarsLevel1 &s) { return s.hd / 100 > 10 && s.hr != 0; }));
        }
    }

    // An owner that goes before the steps took the zones ends the read-ahead without waiting for every
    // zone to be read.
    void readAheadDroppedUntaken()
    {
        StartupCatalogues fx;
        {
            // The inner block destroys the manager while none of its zones has been taken.
            FileManager fm;
            fm.ReadStartCataloguesAhead(fx.dataDir());
            QVERIFY(fm.startCatalogues);
        }
        // Here one catalogue is taken first, and the reset then drops the read-ahead with Gaia and
        // OpenNGC still untaken. No check follows, so returning from the reset is what passes the
        // test.
        FileManager fm;
        fm.ReadStartCataloguesAhead(fx.dataDir());
        QVERIFY(fm.LoadBSC5_Parallel(fx.dataDir()));
        QVERIFY(!fm.BSC5Stars.empty());
        fm.startCatalogues.reset();
    }

    void emptyBSC5GivesNoHrNumbers()
    {
        StartupCatalogues fx;
        FileManager fm;
        // BSC5 is left out on purpose. The HD numbers would match its stars, but the list is
        // empty, so the Gaia load succeeds and leaves each HR number at 0.
        QVERIFY(fm.LoadGaiaDRX_1_Parallel(fx.dataDir()));
        QVERIFY(!fm.GaiaStarsLevel1.empty());
        for (const DefStarsLevel1 &s : fm.GaiaStarsLevel1)
            QCOMPARE(s.hr, 0);
        // Zones count from 1, so a 0 would mean that the star did not get its zone number.
        for (std::size_t i = 0; i < fm.GaiaStarsLevel1.size(); ++i)
            QVERIFY(fm.GaiaStarsLevel1[i].zone >= 1);
    }
};

QTEST_GUILESS_MAIN(TestZoneParallel)
#include "test_zone_parallel.moc"
