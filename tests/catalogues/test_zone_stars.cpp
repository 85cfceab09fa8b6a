// Star catalogue zone files: BSC5 and Gaia EDR3 records written by the record
// encoders and read back by the zone readers, with the conversion orders,
// the Gaia rules (HR numbers, HD 1967, Betelgeuse, magnitude limit, sort),
// the single-zone loads, file names and damaged files.
#include "TestSupport.h"
#include "ZoneFixture.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"

#include <QElapsedTimer>
#include <QTest>

#include <cmath>

namespace
{

// Builds a record from the four values most tests need; the remaining fields keep the defaults of
// GaiaFileRecord, and a test that needs a parallax, HD number or spectral type sets it on the
// result. Tests that must tell stars apart after sorting or filtering pass their own source
// number.
GaiaFileRecord gaiaStar(float ra, float dec, double magnitude, qint64 source = 1)
{
    GaiaFileRecord r;
    r.raDegrees = ra;
    r.decDegrees = dec;
    r.magnitude = magnitude;
    r.sourceId = source;
    return r;
}

// bytes: the highest resident memory of this process so far (VmHWM of /proc/self/status); 0 when it
// cannot be read.
qint64 peakResidentBytes()
{
    // The status file is generated by the Linux kernel, so on other systems the open fails and the
    // result is 0. The caller must treat 0 as "unknown", not as a small peak.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("VmHWM:"))
            continue;
        // The line has the form "VmHWM:", blanks, a number and "kB". Dropping the six characters
        // of the label and collapsing the blanks leaves the number as field 0: 12345 kB comes back
        // as 12345 * 1024 = 12641280 bytes.
        const QList<QByteArray> fields = line.mid(6).simplified().split(' ');
        bool ok = false;
        const qint64 kilobytes = fields.value(0).toLongLong(&ok);
        // With no field at all, value(0) is an empty array, the conversion clears ok, and the
        // result is 0 instead of a half-read number.
        return ok ? kilobytes * 1024 : 0;
    }
    return 0;
}

} // namespace

// Qt Test runs the private slots as test functions; a slot whose name ends in _data supplies the
// rows for the slot of the same name and is not run as a test itself. Tests that touch the disk
// make their own ZoneFileFixture, and those that load zones into lists make their own FileManager,
// so no stars carry over from one test to the next.
class TestZoneStars : public QObject
{
    Q_OBJECT

  private slots:
    void bsc5RecordRoundTrip()
    {
        BSC5FileRecord in;
        // The values are chosen to survive the stored integers without loss: 88.79293 degrees
        // becomes 8879293 hundred-thousandths, -1.46 becomes -146 hundredths and 1.85 becomes 185.
        // A difference after reading therefore comes from the conversion or the field layout, not
        // from rounding the input.
        in.hd = 39801;
        in.hr = 2061;
        in.raDegrees = 88.79293;
        in.decDegrees = -7.40706;
        in.pmRa = 27.0;
        in.pmDec = 11.0;
        in.magnitude = -1.46;
        in.colourIndex = 1.85;
        in.constellation = "Ori";
        in.flamsteed = 58;
        in.bayer = "Alp1";
        in.spectralType = "M1-2Ia-Iab";
        const QByteArray bytes = EncodeBSC5Record(in);
        QCOMPARE(bytes.size(), BSC5RecordSize);

        const ZoneParsee<DefEtoile> zone = ParseBSC5Zone(bytes);
        QVERIFY(zone.ok);
        QCOMPARE(zone.records.size(), std::size_t(1));
        const DefEtoile &s = zone.records[0];
        QCOMPARE(s.hd, std::int64_t(39801));
        QCOMPARE(s.hr, std::int64_t(2061));
        // int32 -> float, then / 100000 and times the degree factor in double, stored as float.
        QCOMPARE(s.ra, float(double(float(8879293)) / 100000.0 * units::DegreesToRadians));
        // The expected value repeats the reader's steps in the same order. QCOMPARE on floats
        // allows a relative difference of about 1 in 100000, so a wrong scale or sign fails while
        // a difference in the last bit does not.
        QCOMPARE(s.dec, float(double(float(-740706)) / 100000.0 * units::DegreesToRadians));
        QCOMPARE(s.magnitude, float(-146) / 100.0f);
        QCOMPARE(s.pmRa, 27.0f);
        QCOMPARE(s.pmDec, 11.0f);
        QCOMPARE(s.colourIndex, qint16(185));
        QCOMPARE(QByteArray(s.constellation), QByteArray("Ori"));
        QCOMPARE(int(s.flamsteed), 58);
        QCOMPARE(QByteArray(s.bayer), QByteArray("Alp1"));
        QCOMPARE(QByteArray(s.spectralType), QByteArray("M1-2Ia-Iab"));
        // With a single record the zone's bounds close on that star, so minimum and maximum are
        // the same value. This holds only if the first record replaces the starting bounds on both
        // sides.
        QCOMPARE(zone.raMin, s.ra);
        QCOMPARE(zone.raMax, s.ra);
        QCOMPARE(zone.decMin, s.dec);
    }

    // 180 degrees is stored as 18000000, above 2^24 = 16777216, where floats hold only even
    // integers. As 18000000 is even it passes through the float step unchanged, and the division
    // by 100000 gives 180 again, hence pi.
    void bsc5HalfCircle()
    {
        BSC5FileRecord in;
        in.raDegrees = 180.0;
        const DefEtoile s = ParseBSC5Zone(EncodeBSC5Record(in)).records.at(0);
        QCOMPARE(s.ra, units::PiF);
    }

    void truncatedStarFilesIgnoreThePartialRecord_data()
    {
        // The record size is also the key by which the test picks its encoder and reader, so the
        // four sizes must differ from one another.
        QTest::addColumn<int>("recordSize");
        QTest::newRow("BSC5") << int(BSC5RecordSize);
        QTest::newRow("Gaia part 1") << int(GaiaPart1RecordSize);
        QTest::newRow("Gaia parts 2 and 3") << int(GaiaPart23RecordSize);
        QTest::newRow("tile") << int(GaiaTileRecordSize);
    }
    void truncatedStarFilesIgnoreThePartialRecord()
    {
        QFETCH(int, recordSize);
        QByteArray bytes;
        for (int i = 0; i < 3; ++i) {
            const GaiaFileRecord r = gaiaStar(10.0f + i, 20.0f, 12.0);
            bytes += recordSize == BSC5RecordSize         ? EncodeBSC5Record(BSC5FileRecord{})
                     : recordSize == GaiaPart1RecordSize  ? EncodeGaiaPart1Record(r)
                     : recordSize == GaiaPart23RecordSize ? EncodeGaiaPart23Record(r)
                                                          : EncodeGaiaTileRecord(0.1f, 0.2f, 15.0);
        }
        // One byte missing, half a record missing and one byte left over are the edges of a
        // partial record. With 26-byte records, 78 bytes are cut to 77, 65 or 53, and in all three
        // cases exactly two whole records (52 bytes) remain.
        for (int cut : {1, recordSize / 2, recordSize - 1}) {
            const QByteArray damaged = bytes.left(bytes.size() - cut);
            // A copy of exactly the damaged size, so that a read past the end is caught by the sanitizer.
            std::vector<char> exact(damaged.begin(), damaged.end());
            const QByteArrayView view(exact.data(), qsizetype(exact.size()));
            std::size_t read = 0;
            if (recordSize == BSC5RecordSize)
                read = ParseBSC5Zone(view).records.size();
            else if (recordSize == GaiaPart1RecordSize)
                read = ParseGaiaPart1Zone(view, 1, nullptr, 0.5).records.size();
            else if (recordSize == GaiaPart23RecordSize) {
                std::vector<DefStarsLevel2> out;
                ParseGaiaPart23Zone(view, 1, out);
                read = out.size();
            } else {
                std::vector<GaiaTileStar> out;
                ParseGaiaTileBin(view, out);
                read = out.size();
            }
            QCOMPARE(read, std::size_t(2));
        }
    }

    void appendingReadersGrowGeometrically_data()
    {
        // The number selects both the zone bytes and the reader in the test: readers 0 and 2 share
        // the record format of parts 2 and 3, reader 1 needs part-1 records and reader 3 tile
        // records.
        QTest::addColumn<int>("reader");
        QTest::newRow("Gaia parts 2 and 3") << 0;
        QTest::newRow("Gaia part 1 details") << 1;
        QTest::newRow("Gaia parts 2 and 3 details") << 2;
        QTest::newRow("Gaia tiles") << 3;
    }
    void appendingReadersGrowGeometrically()
    {
        // The 3160 part-2 zones come into view one by one: reserving exactly for each zone
        // reallocated the whole list every time (quadratic); growing geometrically reallocates a
        // few dozen times at most.
        QFETCH(int, reader);
        const GaiaFileRecord star = gaiaStar(10.0f, 20.0f, 12.0);
        const QByteArray zone = reader == 1   ? EncodeGaiaPart1Record(star).repeated(3)
                                : reader == 3 ? EncodeGaiaTileRecord(0.1f, 0.2f, 15.0).repeated(3)
                                              : EncodeGaiaPart23Record(star).repeated(3);
        std::vector<DefStarsLevel2> stars;
        std::vector<DefStarsLevel1Detail> details1;
        std::vector<DefStarsLevel2Detail> details2;
        std::vector<GaiaTileStar> tiles;
        // Only the part-1 detail reader takes this table. It stays empty because HR numbers play
        // no part in counting reallocations.
        const HdToHrTable table;
        int reallocations = 0;
        std::size_t capacity = 0;
        for (quint32 z = 1; z <= 3160; ++z) {
            std::size_t now = 0;
            if (reader == 0) {
                ParseGaiaPart23Zone(zone, z, stars);
                now = stars.capacity();
            } else if (reader == 1) {
                ParseGaiaPart1Details(zone, z, table, 0.5, details1);
                now = details1.capacity();
            } else if (reader == 2) {
                ParseGaiaPart23Details(zone, z, details2);
                now = details2.capacity();
            } else {
                ParseGaiaTileBin(zone, tiles);
                now = tiles.capacity();
            }
            // A changed capacity means that the list moved to a new block during this zone. The
            // first allocation counts too, as the count starts from capacity 0.
            reallocations += now != capacity ? 1 : 0;
            capacity = now;
        }
        // Only the list of the chosen reader is filled, so the sum of the four sizes is the size
        // of that one list. It also shows that the readers append instead of replacing what
        // earlier zones left.
        QCOMPARE(stars.size() + details1.size() + details2.size() + tiles.size(), std::size_t(3 * 3160));
        // Doubling from 3 slots reaches 12288, enough for the 9480 records, after 13 allocations.
        // Reserving exactly per zone would come to 3160, so the bound of 20 separates the two
        // clearly.
        QVERIFY2(reallocations <= 20, qPrintable(QString::number(reallocations)));
    }

    void damagedSingleZoneLoadsAreLogged()
    {
        ZoneFileFixture fx;
        FileManager fm;
        LogCapture log;
        const QByteArray part = EncodeGaiaPart23Record(gaiaStar(1, 1, 14.0, 1)).repeated(2);
        const QString path = GaiaPart2ZoneFile(fx.dataDir(), 9);
        // Two records make 52 bytes; cutting 13 leaves 39, which is one whole record and half of
        // the next. The load still succeeds with the whole record, and the log line must name the
        // file, its size, the record size and the leftover bytes.
        QVERIFY(fx.write(path, part.left(part.size() - 13)));
        QVERIFY(fm.LoadGaiaPart2Zone(fx.dataDir(), 9));
        QCOMPARE(fm.GaiaStarsLevel2.size(), std::size_t(1));
        QCOMPARE(log.matching({"ERROR: ", path, "39 bytes", "26-byte records", "last 13 bytes"}).size(), 1);
        // A sound zone says nothing.
        QVERIFY(fx.write(GaiaPart2ZoneFile(fx.dataDir(), 10), part));
        QVERIFY(fm.LoadGaiaPart2Zone(fx.dataDir(), 10));
        // The count covers the whole test, so 1 means that only the earlier line for zone 9 is
        // there and the sound zone 10 added none.
        QCOMPARE(log.matching({"ERROR: "}).size(), 1);
    }

    // Records whose place cannot be in the sky are left out with a log line; a zone file of
    // nothing but such records is refused.
    void garbageRecordsAreRefused()
    {
        ZoneFileFixture fx;
        FileManager fm;
        LogCapture log;
        // Bytes of no catalogue: every BSC5 right ascension comes out far beyond 360 degrees.
        const QByteArray garbage = QByteArray("\x7f\x6e\x5d\x4c", 4).repeated(13 * 20);
        // The pattern is four bytes long and 13 repeats fill one 52-byte BSC5 record, so the file
        // is exactly 20 identical records. No partial record is left over, and the refusal must
        // come from the positions alone.
        const QString bsc5 = BSC5ZoneFile(fx.dataDir(), 7);
        QVERIFY(fx.write(bsc5, garbage));
        QVERIFY(!fm.LoadBSC5Zone(fx.dataDir(), 7));
        QCOMPARE(fm.BSC5Stars.size(), std::size_t(0));
        QCOMPARE(log.matching({"ERROR: zone file", bsc5, "refused", "20 records"}).size(), 1);

        // Gaia part 1: one sound record among impossible ones is kept.
        const QByteArray gaia = EncodeGaiaPart1Record(gaiaStar(720.0f, 10.0f, 8.0, 1)) +
                                EncodeGaiaPart1Record(gaiaStar(10.0f, 95.0f, 8.0, 2)) +
                                EncodeGaiaPart1Record(gaiaStar(std::nanf(""), 10.0f, 8.0, 3)) +
                                EncodeGaiaPart1Record(gaiaStar(10.0f, -20.0f, 8.0, 4));
        const QString part1 = GaiaPart1ZoneFile(fx.dataDir(), 185);
        QVERIFY(fx.write(part1, gaia));
        QVERIFY(fm.LoadGaiaPart1Zone(fx.dataDir(), 185));
        // The first three records fail on a right ascension of 720, a declination of 95 and a
        // right ascension that is not a number. The last needs a range check that fails on NaN,
        // because a comparison with NaN is false whichever limit it is held against. Only source 4
        // remains.
        QCOMPARE(fm.GaiaStarsLevel1.size(), std::size_t(1));
        QCOMPARE(fm.GaiaStarsLevel1[0].sourceId, qint64(4));
        QCOMPARE(log.matching({"ERROR: zone file", part1, "3 of its 4 records"}).size(), 1);

        // Parts 2 and 3: garbage appends nothing and is logged.
        const QString part2 = GaiaPart2ZoneFile(fx.dataDir(), 9);
        // 260 bytes are exactly ten 26-byte records, so this too tests the positions and not the
        // length.
        QVERIFY(fx.write(part2, garbage.left(26 * 10)));
        // Unlike the BSC5 and part-1 loaders, this one returns true for a zone refused for its
        // contents. The empty list and the log line are what show the refusal.
        QVERIFY(fm.LoadGaiaPart2Zone(fx.dataDir(), 9));
        QCOMPARE(fm.GaiaStarsLevel2.size(), std::size_t(0));
        QCOMPARE(log.matching({"ERROR: zone file", part2, "refused"}).size(), 1);
    }

    // Zones that a failed write or a disk fault left zero-filled: no star is stored as zero bytes, so
    // such records are left out and said in the log, and a zone of nothing else is refused.
    void zeroFilledZonesAreRefused_data()
    {
        QTest::addColumn<int>("kind"); // 0 BSC5, 1 Gaia part 1, 2 Gaia part 2
        QTest::addColumn<int>("soundRecords");
        QTest::addColumn<int>("zeroRecords");
        QTest::newRow("BSC5, all zero") << 0 << 0 << 30;
        QTest::newRow("BSC5, zero tail") << 0 << 2 << 5;
        QTest::newRow("Gaia part 1, all zero") << 1 << 0 << 30;
        QTest::newRow("Gaia part 1, zero tail") << 1 << 2 << 5;
        QTest::newRow("Gaia part 2, all zero") << 2 << 0 << 30;
        QTest::newRow("Gaia part 2, zero tail") << 2 << 2 << 5;
    }
    void zeroFilledZonesAreRefused()
    {
        QFETCH(int, kind);
        QFETCH(int, soundRecords);
        QFETCH(int, zeroRecords);
        ZoneFileFixture fx;
        FileManager fm;
        LogCapture log;
        QByteArray bytes;
        QString path;
        std::size_t loaded = 0;
        bool zoneTaken = false;
        if (kind == 0) {
            BSC5FileRecord star;
            star.raDegrees = 10.0;
            star.decDegrees = 20.0;
            star.hd = 1000;
            // With soundRecords at 0 the repeated part is empty and the file is zero bytes only.
            // Otherwise the sound records come first, as when the end of a file was never written.
            bytes = EncodeBSC5Record(star).repeated(soundRecords) +
                    QByteArray(BSC5RecordSize * zeroRecords, '\0');
            path = BSC5ZoneFile(fx.dataDir(), 7);
            QVERIFY(fx.write(path, bytes));
            zoneTaken = fm.LoadBSC5Zone(fx.dataDir(), 7);
            loaded = fm.BSC5Stars.size();
        } else if (kind == 1) {
            bytes = EncodeGaiaPart1Record(gaiaStar(10, 20, 8.0, 5)).repeated(soundRecords) +
                    QByteArray(GaiaPart1RecordSize * zeroRecords, '\0');
            path = GaiaPart1ZoneFile(fx.dataDir(), 185);
            QVERIFY(fx.write(path, bytes));
            zoneTaken = fm.LoadGaiaPart1Zone(fx.dataDir(), 185);
            loaded = fm.GaiaStarsLevel1.size();
        } else {
            bytes = EncodeGaiaPart23Record(gaiaStar(10, 20, 14.0, 5)).repeated(soundRecords) +
                    QByteArray(GaiaPart23RecordSize * zeroRecords, '\0');
            path = GaiaPart2ZoneFile(fx.dataDir(), 9);
            QVERIFY(fx.write(path, bytes));
            QVERIFY(fm.LoadGaiaPart2Zone(fx.dataDir(), 9));
            // The loader's own result is true even when nothing was kept, so whether the zone was
            // taken is judged from the list, to match the meaning of zoneTaken for the other two
            // kinds.
            zoneTaken = !fm.GaiaStarsLevel2.empty();
            loaded = fm.GaiaStarsLevel2.size();
        }
        QCOMPARE(loaded, std::size_t(soundRecords));
        QCOMPARE(zoneTaken, soundRecords > 0);
        // Both log forms count the records of the whole file: 30 zero records give "refused" with
        // "30 records", while 2 sound and 5 zero ones give "5 of its 7 records".
        const int total = soundRecords + zeroRecords;
        const QStringList expected =
            soundRecords == 0
                ? QStringList{"ERROR: zone file", path, "refused", QString::number(total) + " records"}
                : QStringList{"ERROR: zone file", path,
                              QStringLiteral("%1 of its %2 records").arg(zeroRecords).arg(total)};
        QVERIFY2(log.matching(expected).size() == 1, qPrintable(log.lines().join('\n')));
    }

    // A zone file far larger than any zone (a sparse file of 1.5 GB) is refused from its size, at
    // once and without taking its size in memory, by every reader of zone files.
    void oversizedZoneFilesAreRefusedUnread_data()
    {
        QTest::addColumn<int>("kind"); // 0 BSC5, 1 Gaia part 1, 2 Gaia part 2, 3 OpenNGC, 4 Gaia tile
        QTest::newRow("BSC5") << 0;
        QTest::newRow("Gaia part 1") << 1;
        QTest::newRow("Gaia part 2") << 2;
        QTest::newRow("OpenNGC") << 3;
        QTest::newRow("Gaia tile") << 4;
    }
    void oversizedZoneFilesAreRefusedUnread()
    {
        QFETCH(int, kind);
        ZoneFileFixture fx;
        FileManager fm;
        LogCapture log;
        const QString paths[] = {BSC5ZoneFile(fx.dataDir(), 7), GaiaPart1ZoneFile(fx.dataDir(), 185),
                                 GaiaPart2ZoneFile(fx.dataDir(), 9), OpenNGCZoneFile(fx.dataDir(), 3),
                                 GaiaTileBinFile(fx.dataDir(), QStringLiteral("12300+4500"))};
        // The kind indexes this array and also selects the case in the switch below, so the rows,
        // the paths and the cases must keep the same order.
        const QString path = paths[kind];
        // 1536 MiB is 1610612736 bytes, still below 2^31, so the size alone would not overflow a
        // 32-bit signed integer. The refusal has to come from a bound on zone files.
        constexpr qint64 size = 1536LL * 1024 * 1024;
        {
            // Resizing without writing lets the file system record the length without storing the
            // data, where it supports sparse files. The block closes the file before a loader
            // opens it.
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(size));
        }
        // The peak does not fall when memory is freed, so even a buffer taken and released inside
        // the loader shows up in the difference afterwards.
        const qint64 peakBefore = peakResidentBytes();
        // An unreadable peak would be reported as 0 both times and the growth check would pass
        // without measuring anything.
        QVERIFY(peakBefore > 0);
        QElapsedTimer clock;
        clock.start();
        // Starting from true means that a case which forgets to store its result fails the check
        // below.
        bool taken = true;
        switch (kind) {
        case 0:
            taken = fm.LoadBSC5Zone(fx.dataDir(), 7);
            break;
        case 1:
            taken = fm.LoadGaiaPart1Zone(fx.dataDir(), 185);
            break;
        case 2:
            taken = fm.LoadGaiaPart2Zone(fx.dataDir(), 9);
            break;
        case 3:
            taken = ReadOpenNGCZone(fx.dataDir(), 3).ok;
            break;
        default: {
            std::vector<GaiaTileStar> tile;
            taken = ReadGaiaTileBin(path, tile);
            break;
        }
        }
        const qint64 elapsed = clock.elapsed();
        const qint64 grown = peakResidentBytes() - peakBefore;
        QVERIFY(!taken);
        QVERIFY2(elapsed < 2000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
        // A loader that read the file into memory would grow the peak by about 1536 MiB, some
        // fifteen times this limit; the margin leaves room for ordinary allocations.
        QVERIFY2(grown < 100LL * 1024 * 1024,
                 qPrintable(QStringLiteral("%1 bytes more at the peak").arg(grown)));
        // The loaders say why (the tile loader's thread keeps the tile unavailable without a line).
        if (kind != 3 && kind != 4)
            QVERIFY2(log.matching({"ERROR: zone file", path, "refused", QString::number(size) + " bytes"})
                             .size() == 1,
                     qPrintable(log.lines().join('\n')));
        // The OpenNGC reader does not log here but hands its reason back in the result, so the
        // zone is read a second time to look at that text. The size must be in it as a plain
        // number of bytes.
        if (kind == 3) {
            const ZoneParsee<DefNebula> zone = ReadOpenNGCZone(fx.dataDir(), 3);
            QVERIFY2(zone.damage.contains("refused") && zone.damage.contains(QString::number(size)),
                     qPrintable(zone.damage));
        }
    }

    // A zone file is read whole into a buffer of about its own size (the toolkit's growth allows up to
    // twice it): a read of the size bound itself held 128 MiB for every zone file, some hundred at the
    // start, each a fresh mapping of its own.
    void zoneReadsHoldTheirOwnSize_data()
    {
        QTest::addColumn<qint64>("size"); // bytes of the zone file
        // An empty file is no damage: the read must succeed with no bytes and no message. The odd
        // amounts added to the larger sizes keep them from being whole multiples of a block.
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("one record") << qint64(32);
        QTest::newRow("BSC5-sized zone") << qint64(11 * 1024);
        QTest::newRow("Gaia-sized zone") << qint64(300 * 1024 + 7);
        QTest::newRow("large zone") << qint64(6 * 1024 * 1024 + 3);
    }
    void zoneReadsHoldTheirOwnSize()
    {
        QFETCH(qint64, size);
        ZoneFileFixture fx;
        const QString path = OpenNGCZoneFile(fx.dataDir(), 5);
        QByteArray written(size, Qt::Uninitialized);
        // The byte values step by 7 and repeat only after 256 bytes, so a lost, doubled or shifted
        // stretch shows in the comparison unless its length is a multiple of 256. The content is
        // no valid catalogue record, since ReadZoneBytes returns raw bytes.
        for (qint64 i = 0; i < size; ++i)
            written[i] = char(i * 7 + 3);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(written), size);
        }
        QByteArray data;
        QString damage;
        QVERIFY2(ReadZoneBytes(path, data, damage), qPrintable(damage));
        QVERIFY(damage.isEmpty());
        QVERIFY(data == written);
        // The constant 4096 covers small files, where twice the size says little: the empty file
        // may hold 4096 bytes and the 32-byte one 4160. For the largest row the bound is 12587014
        // bytes.
        QVERIFY2(data.capacity() <= 2 * size + 4096,
                 qPrintable(QStringLiteral("%1 bytes held for a file of %2").arg(data.capacity()).arg(size)));
    }

    void gaiaPart1RecordRoundTrip()
    {
        // 123.25 and -45.5 are exact in binary, so the positions lose nothing when stored as
        // floats. The source number lies above 2^32 = 4294967296; cut to 32 bits it would come
        // back as 839424.
        GaiaFileRecord in = gaiaStar(123.25f, -45.5f, 9.876, 4295806720LL);
        in.pmRa = -12.34;
        in.pmDec = 5.67;
        in.parallax = 100.0f;
        in.hip = 424242;
        in.hd = 777;
        in.spectral = "K0";
        const QByteArray bytes = EncodeGaiaPart1Record(in);
        QCOMPARE(bytes.size(), GaiaPart1RecordSize);
        const ZoneParsee<DefStarsLevel1> zone = ParseGaiaPart1Zone(bytes, 42, nullptr, 0.5);
        QVERIFY(zone.ok);
        const DefStarsLevel1 &s = zone.records.at(0);
        QCOMPARE(s.sourceId, 4295806720LL);
        QCOMPARE(s.hip, std::int64_t(424242));
        QCOMPARE(s.hd, std::int64_t(777));
        // No HR table is given, so the star has no HR number even though its HD number is set. The
        // last argument, 0.5, is the magnitude for Betelgeuse and does not touch HD 777.
        QCOMPARE(s.hr, 0);
        // The list record keeps only the first letter of the spectral type; the detail record
        // below keeps the full "K0".
        QCOMPARE(s.spectral, 'K');
        QCOMPARE(s.ra, float(double(123.25f) * units::DegreesToRadians));
        QCOMPARE(s.dec, float(double(-45.5f) * units::DegreesToRadians));
        QCOMPARE(s.magnitude, float(9876) / 1000.0f);
        QCOMPARE(s.zone, 42);
        // 100 mas: 1 / tan(0.1") / 63241.077 = 32.6156 light-years.
        QCOMPARE_NEAR(s.distance, 32.6156f, 1e-3f);
        // The part-1 reader leaves the bounds alone.
        QCOMPARE(zone.raMin, 1e38f);
        QCOMPARE(zone.decMax, -1e38f);

        std::vector<DefStarsLevel1Detail> details;
        ParseGaiaPart1Details(bytes, 42, HdToHrTable(), 0.5, details);
        QCOMPARE(details.at(0).pmRa, float(-1234) / 100.0f);
        QCOMPARE(details.at(0).pmDec, float(567) / 100.0f);
        QCOMPARE(details.at(0).spectralType, QStringLiteral("K0"));
        // Both readers work out the distance from the same stored parallax and must agree, or a
        // star's distance would change between list and details.
        QCOMPARE(details.at(0).distance, s.distance);
    }

    void gaiaDistanceWithoutPositiveParallax_data()
    {
        QTest::addColumn<float>("parallax");
        QTest::newRow("zero") << 0.0f;
        QTest::newRow("negative") << -1.5f;
    }
    void gaiaDistanceWithoutPositiveParallax()
    {
        QFETCH(float, parallax);
        GaiaFileRecord in = gaiaStar(1.0f, 1.0f, 10.0);
        in.parallax = parallax;
        // Without a positive parallax there is no distance to compute, as 1 / tan(0) has no finite
        // value and a negative angle would give a negative distance. The parallax itself is passed
        // through, so a distance of zero or less means "unknown" to whoever uses it.
        QCOMPARE(ParseGaiaPart1Zone(EncodeGaiaPart1Record(in), 1, nullptr, 0.5).records.at(0).distance,
                 parallax);
        std::vector<DefStarsLevel1Detail> details;
        ParseGaiaPart1Details(EncodeGaiaPart1Record(in), 1, HdToHrTable(), 0.5, details);
        QCOMPARE(details.at(0).distance, parallax);
    }

    void properMotionsSaturate_data()
    {
        QTest::addColumn<double>("pm");
        QTest::addColumn<float>("read");
        // Motions are stored as 16-bit hundredths, so the readable range runs from -32768 / 100 =
        // -327.68 to 32767 / 100 = 327.67.
        QTest::newRow("inside") << 327.67 << 327.67f;
        QTest::newRow("Barnard's star, 10.4 arcsec/yr") << 10393.0 << 327.67f;
        QTest::newRow("just above") << 327.7 << 327.67f;
        QTest::newRow("large negative") << -5000.0 << -327.68f;
    }
    void properMotionsSaturate()
    {
        QFETCH(double, pm);
        QFETCH(float, read);
        GaiaFileRecord in = gaiaStar(1.0f, 1.0f, 10.0);
        in.pmRa = pm;
        in.pmDec = -pm;
        std::vector<DefStarsLevel2Detail> out;
        // Without the clamp, 10393.0 would become 1039300, wrap to -9276 in 16 bits and read back
        // as -92.76: a fast star moving slowly the wrong way.
        ParseGaiaPart23Details(EncodeGaiaPart23Record(in), 3, out);
        QCOMPARE(out.at(0).pmRa, read);
        // The opposite motion keeps its sign too.
        QVERIFY(out.at(0).pmDec * read < 0.0f || pm == 0.0);
    }

    void scaledIntegers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("stored");
        // 0.125 is exact in binary, so 0.125 * 100 is a true tie at 12.5 and shows the rounding
        // rule: 13, and -13 for the negative value.
        QTest::newRow("half away from zero") << 0.125 << 100.0f << 13;
        QTest::newRow("negative half") << -0.125 << 100.0f << -13;
        QTest::newRow("magnitude 25") << 25.0 << 1000.0f << 25000;
        QTest::newRow("magnitude 24.999") << 24.999 << 1000.0f << 24999;
        // 40.0 * 1000 = 40000 does not fit in 16 bits and is held at 32767. That still reads as
        // magnitude 32.767, beyond the limit of 25, so such a star is left out instead of turning
        // up as a bright one.
        QTest::newRow("too faint") << 40.0 << 1000.0f << 32767;
        QTest::newRow("too negative") << -1000.0 << 100.0f << -32768;
        // Converting NaN to an integer is undefined in C++, so it needs a rule of its own: the
        // stored value is 0.
        QTest::newRow("not a number") << std::nan("") << 100.0f << 0;
    }
    void scaledIntegers()
    {
        QFETCH(double, value);
        QFETCH(float, scale);
        QFETCH(int, stored);
        QCOMPARE(int(SaturatedScaledInt16(value, scale)), stored);
    }

    void gaiaMagnitudeLimit()
    {
        const QByteArray bytes =
            EncodeGaiaPart1Record(gaiaStar(1, 1, 25.0, 1)) + EncodeGaiaPart1Record(gaiaStar(1, 1, 24.999, 2));
        // The limit excludes 25 itself: a stored 25000 is left out and 24999 is kept. The same
        // pair is then put through the reader of parts 2 and 3, which must draw the line at the
        // same place.
        const ZoneParsee<DefStarsLevel1> zone = ParseGaiaPart1Zone(bytes, 1, nullptr, 0.5);
        QCOMPARE(zone.records.size(), std::size_t(1));
        QCOMPARE(zone.records[0].sourceId, qint64(2));
        std::vector<DefStarsLevel2> level2;
        ParseGaiaPart23Zone(EncodeGaiaPart23Record(gaiaStar(1, 1, 25.0)) +
                                EncodeGaiaPart23Record(gaiaStar(1, 1, 24.999)),
                            9, level2);
        QCOMPARE(level2.size(), std::size_t(1));
        QCOMPARE(level2[0].kind, 'B');
        QCOMPARE(level2[0].zone, 9);
    }

    void gaiaPart1Rules()
    {
        HdToHrTable table;
        table.insert(1000, 11);
        table.insert(39801, 2061);
        std::vector<GaiaFileRecord> stars(5);
        stars[0] = gaiaStar(1, 1, 6.4, 10); // bright enough: HR 11
        stars[0].hd = 1000;
        // This star has the same HD number as the one before, so the missing HR number can only
        // come from its magnitude; 6.5 itself is already too faint.
        stars[1] = gaiaStar(1, 1, 6.5, 11); // too faint for an HR number
        stars[1].hd = 1000;
        stars[2] = gaiaStar(1, 1, 8.0, GaiaSourceIdHR90); // HD 1967 / HR 90 whatever the file says
        stars[3] = gaiaStar(1, 1, 0.42, 13);              // Betelgeuse: online magnitude
        stars[3].hd = 39801;
        stars[4] = gaiaStar(1, 1, 3.0, 14);
        const QByteArray bytes = ZoneFileFixture::records(stars, EncodeGaiaPart1Record);
        // The file order is deliberately not the order of brightness. With Betelgeuse set to 1.3
        // the expected order of sources is 13, 14, 10, 11 and last the HR 90 star.
        const ZoneParsee<DefStarsLevel1> zone = ParseGaiaPart1Zone(bytes, 5, &table, 1.3);
        QCOMPARE(zone.records.size(), std::size_t(5));
        // Brightest first.
        for (std::size_t i = 1; i < zone.records.size(); ++i)
            QVERIFY(zone.records[i - 1].magnitude <= zone.records[i].magnitude);
        // Sorting moves the stars away from their file positions, so they are looked up by source
        // number. An unknown number yields a default record, and the comparisons that follow then
        // fail instead of reading outside the list.
        auto bySource = [&zone](qint64 id) {
            for (const DefStarsLevel1 &s : zone.records)
                if (s.sourceId == id)
                    return s;
            return DefStarsLevel1{};
        };
        QCOMPARE(bySource(10).hr, 11);
        QCOMPARE(bySource(11).hr, 0);
        QCOMPARE(bySource(GaiaSourceIdHR90).hd, std::int64_t(1967));
        QCOMPARE(bySource(GaiaSourceIdHR90).hr, 90);
        // The 1.3 passed in replaces the 0.42 of the file, and it is the replaced value that the
        // sort, the HR rule and the magnitude limit see.
        QCOMPARE(bySource(13).magnitude, 1.3f);
        QCOMPARE(bySource(13).hr, 2061);

        // A Betelgeuse magnitude of 25 or fainter drops the star; an empty table gives no HR numbers.
        const ZoneParsee<DefStarsLevel1> faint = ParseGaiaPart1Zone(bytes, 5, nullptr, 26.0);
        // At 26.0 Betelgeuse is beyond the limit, although its record in the file says 0.42, so
        // one of the five stars goes.
        QCOMPARE(faint.records.size(), std::size_t(4));
        for (const DefStarsLevel1 &s : faint.records)
            QVERIFY(s.hr == 0 || s.sourceId == GaiaSourceIdHR90);
    }

    void hdToHrTableLaterStarWins()
    {
        std::vector<DefEtoile> stars(3);
        stars[0].hd = 5;
        stars[0].hr = 1;
        stars[1].hd = 0;
        stars[1].hr = 2;
        stars[2].hd = 5;
        stars[2].hr = 3;
        const HdToHrTable table = BuildHdToHrTable(stars);
        // HD 0 makes no entry, since it stands for a star without an HD number; otherwise Gaia
        // stars without one would all take HR 2. HD 5 occurs twice and the later star overwrites
        // the earlier, leaving one entry, 5 to 3.
        QCOMPARE(table.size(), 1);
        QCOMPARE(table.value(5), 3);
    }

    void zoneFileNames()
    {
        // The zone number is padded with zeros to a width fixed per catalogue: two digits for
        // BSC5, OpenNGC, EDSC and SAC, three for Gaia part 1 and four for parts 2 and 3. A file
        // written with another width would not be found.
        QCOMPARE(BSC5ZoneFile("/d", 7), QStringLiteral("/d/cat/BSC5/07.dat"));
        QCOMPARE(GaiaPart1ZoneFile("/d", 7), QStringLiteral("/d/cat/Gaia_EDR3_part_1/007.dat"));
        QCOMPARE(GaiaPart2ZoneFile("/d", 7), QStringLiteral("/d/cat/Gaia_EDR3_part_2/0007.dat"));
        QCOMPARE(GaiaPart3ZoneFile("/d", 3160), QStringLiteral("/d/cat/Gaia_EDR3_part_3/3160.dat"));
        QCOMPARE(OpenNGCZoneFile("/d", 60), QStringLiteral("/d/cat/openngc/60.dat"));
        QCOMPARE(EDSCZoneFile("/d", 1), QStringLiteral("/d/cat/EDSC/01.dat"));
        QCOMPARE(SACZoneFile("/d", 9), QStringLiteral("/d/cat/SAC/09.dat"));
    }

    void singleZoneLoads()
    {
        ZoneFileFixture fx;
        FileManager fm;
        // A southern zone: centre halfway between the two negative declinations.
        BSC5FileRecord a, b;
        a.raDegrees = 10.0;
        a.decDegrees = -20.0;
        a.hd = 1000;
        a.hr = 11;
        b.raDegrees = 30.0;
        b.decDegrees = -60.0;
        QVERIFY(fx.write(BSC5ZoneFile(fx.dataDir(), 7), EncodeBSC5Record(a) + EncodeBSC5Record(b)));
        QVERIFY(fm.LoadBSC5Zone(fx.dataDir(), 7));
        QCOMPARE(fm.BSC5Stars.size(), std::size_t(2));
        // The end index is one past the zone's last star, so two stars loaded into an empty list
        // give 2.
        QCOMPARE(fm.BSC5Zones[7].endIndex, std::int64_t(2));
        const float raMid = (fm.BSC5Stars[0].ra + fm.BSC5Stars[1].ra) * 0.5f;
        const float decMid = (fm.BSC5Stars[1].dec + fm.BSC5Stars[0].dec) * 0.5f;
        // Doubles are compared to about 1 part in 10^12, far finer than a float. The expected
        // midpoint must therefore be computed in float, as the reader does, and only then widened.
        QCOMPARE(fm.BSC5Zones[7].centreRa, double(raMid));
        QCOMPARE(fm.BSC5Zones[7].centreDec, double(decMid));
        // The centre is at -40 degrees, about -0.698 radians. A maximum declination that started
        // from 0 would put it at -30 degrees, about -0.524, and fail here.
        QVERIFY(fm.BSC5Zones[7].centreDec < -0.6);
        // Missing zone, and zones outside the table, change nothing.
        for (quint32 zone : {8u, 0u, 51u})
            QVERIFY(!fm.LoadBSC5Zone(fx.dataDir(), zone));
        QCOMPARE(fm.BSC5Stars.size(), std::size_t(2));

        // Gaia part 1 takes its HR number from the BSC5 list just loaded.
        GaiaFileRecord g = gaiaStar(10, -20, 4.0, 77);
        // HD 1000 is the number of star a above, whose HR is 11. The BSC5 zone must be loaded
        // before this one, because the HR number is looked up while the Gaia zone is read.
        g.hd = 1000;
        QVERIFY(fx.write(GaiaPart1ZoneFile(fx.dataDir(), 185), EncodeGaiaPart1Record(g)));
        QVERIFY(fm.LoadGaiaPart1Zone(fx.dataDir(), 185));
        QCOMPARE(fm.GaiaStarsLevel1.at(0).hr, 11);
        QCOMPARE(fm.GaiaZonesLevel1[185].endIndex, std::int64_t(1));
        QVERIFY(!fm.LoadGaiaPart1Zone(fx.dataDir(), 186));

        // Parts 2 and 3: file order, appended again when loaded again.
        const QByteArray part =
            EncodeGaiaPart23Record(gaiaStar(1, 1, 14.0, 1)) + EncodeGaiaPart23Record(gaiaStar(2, 1, 13.0, 2));
        // Parts 2 and 3 share one record format, so the same bytes serve for both files.
        QVERIFY(fx.write(GaiaPart2ZoneFile(fx.dataDir(), 7), part));
        QVERIFY(fx.write(GaiaPart3ZoneFile(fx.dataDir(), 7), part));
        QVERIFY(fm.LoadGaiaPart2Zone(fx.dataDir(), 7));
        QVERIFY(fm.LoadGaiaPart2Zone(fx.dataDir(), 7));
        QVERIFY(fm.LoadGaiaPart3Zone(fx.dataDir(), 7));
        QVERIFY(!fm.LoadGaiaPart3Zone(fx.dataDir(), 8));
        // The second load of zone 7 does not replace the first: 2 + 2 records. A caller that wants
        // a zone only once must keep track of what it has loaded.
        QCOMPARE(fm.GaiaStarsLevel2.size(), std::size_t(4));
        QCOMPARE(fm.GaiaStarsLevel3.size(), std::size_t(2));
        // The fainter star stays first because it is first in the file; only part 1 is sorted by
        // magnitude.
        QCOMPARE(fm.GaiaStarsLevel2[0].magnitude, 14.0f);
        QCOMPARE(fm.GaiaStarsLevel2[1].magnitude, 13.0f);

        // The list starts with one default entry to show that the detail readers append: 1 + 2 + 2
        // = 5. The first star of part 2 is therefore at index 1.
        std::vector<DefStarsLevel2Detail> details(1);
        QVERIFY(fm.ReadGaiaPart2ZoneDetails(fx.dataDir(), details, 7));
        QVERIFY(fm.ReadGaiaPart3ZoneDetails(fx.dataDir(), details, 7));
        QCOMPARE(details.size(), std::size_t(5));
        QCOMPARE(details[1].sourceId, qint64(1));
        std::vector<DefStarsLevel1Detail> details1;
        QVERIFY(fm.ReadGaiaPart1ZoneDetails(fx.dataDir(), details1, 185));
        // The detail reader takes HR 11 from the BSC5 stars held by the same FileManager, so it
        // too depends on that zone having been loaded.
        QCOMPARE(details1.at(0).hr, 11);
        QVERIFY(!fm.ReadGaiaPart1ZoneDetails(fx.dataDir(), details1, 1));
    }

    void deepSkyTypeCodes()
    {
        // The codes are found by position, so an entry added or lost in the middle would shift
        // those after it. The size and the samples up to the last index, 91, pin the order; an
        // index past the end, such as 200, gives an empty text.
        QCOMPARE(FileManager::DeepSkyTypeCodes.size(), std::size_t(92));
        QCOMPARE(FileManager::DeepSkyTypeCodes[0], QString());
        QCOMPARE(FileManager::DeepSkyTypeCodes[1], QStringLiteral("G"));
        QCOMPARE(FileManager::DeepSkyTypeCodes[9], QStringLiteral("C+N"));
        QCOMPARE(FileManager::DeepSkyTypeCodes[49], QStringLiteral("SNRG"));
        QCOMPARE(FileManager::DeepSkyTypeCodes[91], QStringLiteral("?"));
        QCOMPARE(FileManager::DeepSkyTypeText(200), QString());
    }
};

// The guiless form starts a QCoreApplication, so the tests run without a display. The generated
// .moc file must be included after the class, because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestZoneStars)
#include "test_zone_stars.moc"
