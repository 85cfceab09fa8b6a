// Binary and text ephemeris files: both header layouts in all three byte
// orders, the record length rule, span snapping, the writers, the sorted
// constants, and refusal of truncated, corrupt and hostile files.
#include "ephemeris/ephcom.h"
#include "test_ephcom_fixture.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ephcomfixture;

namespace
{

// Opens bytes written to a file; the context (null on refusal), the stderr text and errno.
struct OpenResult {
    // Owned by the test that receives it, which must pass it to ephcom_free_ctx; the struct has no
    // destructor to do so.
    ephcom_Context *ctx = nullptr;
    std::string messages;
    // Copied from errno right after the open, before later calls can change it.
    int error = 0;
};

// Overwrites the file at path, opens it with stderr captured and gathers what the open left
// behind. Tests can therefore reuse one file name for many variants, as long as the earlier
// context is no longer needed.
OpenResult openBytes(const QString &path, const QByteArray &bytes)
{
    OpenResult r;
    writeBytes(path, bytes);
    // Library calls that succeed do not reset errno, so without this a value from an earlier test
    // could pass for the result of this open.
    errno = 0;
    r.messages = captureStream(stderr, [&] { r.ctx = ephcom_new_ctx(path.toLocal8Bit().constData()); });
    // Valid only because captureStream puts back the errno that the callback left, after its own
    // flushing and reading.
    r.error = errno;
    return r;
}

} // namespace

// Tests the reader against files made by the fixture's own encoder, so that a mistake shared by
// the library's reader and writer cannot hide. The usual course is to build an Ephemeris, encode
// it in a layout and byte order, perhaps damage some bytes, open it and inspect either the header
// and blocks or the refusal. A refusal is judged by three things together: the null or -1 result,
// the text on stderr and errno, which is 80 for bad file content and 22 for bad arguments.
class TestEphcomFormat : public QObject
{
    Q_OBJECT
  private:
    // Shared by the slots and deleted with the test object. Slots write the files they need
    // themselves, so none depends on another having run first.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

  private slots:
    void readsEveryLayoutAndByteOrder_data();
    void readsEveryLayoutAndByteOrder();
    void writerProducesLayout1HostOrder();
    void recordLengthRule();
    void spanSnapping_data();
    void spanSnapping();
    void refusesHostileHeaders_data();
    void refusesHostileHeaders();
    void refusesTruncatedFiles();
    void blockChecks_data();
    void blockChecks();
    void blockWriterExtendsFile();
    void openFailures();
    void constantsSortedByName();
    void textFormRoundTrip();
    void textFormRefusals_data();
    void textFormRefusals();
    void printBlockListing();
    void twoDimensionalArrays();
    void byNameContextIsReused();
};

void TestEphcomFormat::readsEveryLayoutAndByteOrder_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("mode");
    for (int layout : {0, 1})
        for (int mode : {1, 2, 3})
            QTest::addRow("layout %d, byte order %d", layout, mode) << layout << mode;
}

// The open call gets only a path, so the reader must work out layout and byte order from the
// bytes; swap_mode and binary_version show what it decided.
void TestEphcomFormat::readsEveryLayoutAndByteOrder()
{
    QFETCH(int, layout);
    QFETCH(int, mode);
    Ephemeris e = makeEphemeris();
    OpenResult r = openBytes(path("order.bin"), encode(e, layout, mode));
    QVERIFY2(r.ctx, r.messages.c_str());
    const ephcom_Header &h = r.ctx->header;
    QCOMPARE(r.ctx->swap_mode, mode);
    QCOMPARE(h.binary_version, layout);
    QCOMPARE(h.ncoeff, e.ncoeff);
    // Twice the coefficient count, 848 for the fixture's 424. The count follows from the table:
    // two block times, 72 values for Mercury, 10 bodies of 30, nutations with 20 and the last body
    // with 30.
    QCOMPARE(h.ksize, 2 * e.ncoeff);
    QCOMPARE(h.npt, 13u);
    QCOMPARE(h.max_ncf, 6u);
    for (int c = 0; c < 13; ++c)
        for (int k = 0; k < 3; ++k)
            QCOMPARE(h.ipt[c][k], e.ipt[c][k]);
    // Row 11 holds the nutations, which have two components where the other rows of this file have
    // three.
    QCOMPARE(h.ncomponents[11], 2u);
    QCOMPARE(h.ss[0], e.ss[0]);
    QCOMPARE(h.ss[1], e.ss[1]);
    QCOMPARE(h.ss[2], 32.0);
    QCOMPARE(h.au, e.au);
    QCOMPARE(h.emrat, e.emrat);
    QCOMPARE(h.denum, 405);
    QCOMPARE(h.lenum, 405);
    QCOMPARE(h.ncon, uint32_t(e.constants.size()));
    // Names keep their blank padding to six characters in the header; ephcom_read_constants_ctx is
    // the call that strips it.
    QCOMPARE(QByteArray(h.cnam[2]), QByteArray("AU    "));
    QCOMPARE(h.cval[3], e.emrat);
    QCOMPARE(QByteArray(h.title_lines[0]).trimmed(), QByteArray("Synthetic test ephemeris"));
    QCOMPARE(int(strlen(h.title_lines[0])), 84);
    // Opening reads no data block, and -1 can be no block number. Likewise -2 lies outside the
    // range -1 to 1 of a Chebyshev argument, so it cannot be taken for a time already evaluated.
    QCOMPARE(r.ctx->current_block, -1);
    QCOMPARE(r.ctx->last_chebytime, -2.0);

    // Blocks count from 0 and follow two header records, so block 2 is the fifth record. Success
    // returns the number of coefficients rather than 0.
    QCOMPARE(ephcom_readbinary_block(r.ctx, 2), e.ncoeff);
    for (int i = 0; i < e.ncoeff; ++i)
        QCOMPARE(r.ctx->datablock[i], e.blocks[2][size_t(i)]);
    QCOMPARE(ephcom_free_ctx(r.ctx), 0);
}

// Writes a file through the library and compares it byte for byte with the fixture's encoding of
// the same data, which also covers padding and the gaps at the ends of the header records.
void TestEphcomFormat::writerProducesLayout1HostOrder()
{
    Ephemeris e = makeEphemeris();
    const QByteArray expectedTitles[2] = {"Start Epoch: JED=  2451536.5 1999 DEC 24 00:00:00",
                                          "Final Epoch: JED=  2451632.5 2000 MAR 29 00:00:00"};
    e.titles[1] = expectedTitles[0].toStdString();
    e.titles[2] = expectedTitles[1].toStdString();
    const QByteArray expected = encode(e, 1, 1);

    static ephcom_Header header;
    memset(&header, 0, sizeof header);
    header.ncoeff = e.ncoeff;
    header.ksize = 2 * e.ncoeff;
    header.npt = 13;
    // The size is that of the destination, so the fixture's ipt must keep the same element type
    // and row shape and be at least as large.
    memcpy(header.ipt, e.ipt, sizeof header.ipt);
    memcpy(header.ss, e.ss, sizeof header.ss);
    header.au = e.au;
    header.emrat = e.emrat;
    header.denum = e.denum;
    header.ncon = header.nval = uint32_t(e.constants.size());
    header.cnam_length = 6;
    for (size_t i = 0; i < e.constants.size(); ++i) {
        strcpy(header.cnam[i], e.constants[i].first.c_str());
        header.cval[i] = e.constants[i].second;
    }
    strcpy(header.title_lines[0], e.titles[0].c_str());
    strcpy(header.title_lines[1], "replaced by the writer");

    const QByteArray file = path("written.bin").toLocal8Bit();
    FILE *out = fopen(file.constData(), "wb");
    QVERIFY(out);
    QCOMPARE(ephcom_writebinary_header(file.constData(), out, &header), 0);
    for (int k = 2; k >= 0; --k) // out of order: the block writer seeks to its record
        QCOMPARE(ephcom_writebinary_block(file.constData(), out, &header, k, e.blocks[size_t(k)].data()), 0);
    fclose(out);
    QCOMPARE(header.binary_version, 1);
    // The writer also changes the caller's header, replacing the text set above, which is why the
    // header is passed as non-const.
    QCOMPARE(QByteArray(header.title_lines[1]), expectedTitles[0]);
    QCOMPARE(QByteArray(header.title_lines[2]), expectedTitles[1]);
    const QByteArray written = testsupport::readFile(path("written.bin"));
    QCOMPARE(written.size(), expected.size());
    QVERIFY(written == expected);
}

// The record length is computed from the coefficient table, not taken from the file. Both halves
// test this: first with a body that takes no space, then with a wrong stored count.
void TestEphcomFormat::recordLengthRule()
{
    // Saturn written as (5, 0, 4): absent, adds nothing, row becomes (running index, 0, 0).
    Ephemeris e = makeEphemeris(13, 5);
    OpenResult r = openBytes(path("absent.bin"), encode(e, 1, 1));
    QVERIFY2(r.ctx, r.messages.c_str());
    const ephcom_Header &h = r.ctx->header;
    QCOMPARE(h.ncoeff, e.ncoeff);
    // Bodies 0 to 4 fill slots up to 194, so the absent body gets index 195. It takes no slots,
    // and the next body starts at 195 as well.
    QCOMPARE(h.ipt[5][0], e.ipt[6][0]);
    QCOMPARE(h.ipt[5][1], 0u);
    QCOMPARE(h.ipt[5][2], 0u);
    QCOMPARE(h.ncomponents[5], 0u);
    QCOMPARE(h.ncomponents[6], 3u);
    ephcom_free_ctx(r.ctx);

    // The written ncoeff of layout 1 is not trusted: the computed one wins.
    QByteArray bytes = encode(makeEphemeris(), 1, 1);
    // In layout 1 ncoeff is the third 32-bit integer, after the layout number and denum, hence
    // offset 8.
    bytes.replace(8, 4, i32(7, 1));
    r = openBytes(path("ncoeff.bin"), bytes);
    QVERIFY2(r.ctx, r.messages.c_str());
    QCOMPARE(r.ctx->header.ncoeff, makeEphemeris().ncoeff);
    ephcom_free_ctx(r.ctx);
}

// Rows for the start, end and block length of the file. An empty message means that the values
// must be accepted and snapped to the nearest half or whole day; otherwise it is part of the
// expected refusal.
void TestEphcomFormat::spanSnapping_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("message");
    const double s0 = 2451536.5;
    const double s1 = s0 + 96.0;
    // Errors of this size are snapped away, while the next row, ten times further off at the
    // start, must be refused. The tolerance has to lie between the two.
    QTest::newRow("1e-7 below the half day") << s0 - 1e-7 << s1 + 1e-7 << 32.0 + 2e-7 << QString();
    QTest::newRow("1e-6 below the half day") << s0 - 1e-6 << s1 << 32.0 << "is neither 0.5 nor 0.";
    // Start on a whole day and end on a half day would each be acceptable alone, but the span
    // between them is then no whole number of days.
    QTest::newRow("start on a whole day, end on a half") << s0 - 0.5 << s1 << 32.0 << "are different.";
    QTest::newRow("block span not whole")
        << s0 << s1 << 32.5 << "header->ss[2] = 32.5000000000000000 is non integral.";
    QTest::newRow("infinite block span") << s0 << s1 << double(INFINITY) << "is non integral.";
    // Comparisons with a NaN are false, so a check written as "refuse if the difference is too
    // large" would let it through. The check must accept only what is provably close.
    QTest::newRow("start not a number") << double(NAN) << s1 << 32.0 << "is neither 0.5 nor 0.";
    QTest::newRow("zero block span") << s0 << s1 << 0.0 << "Invalid time span";
    QTest::newRow("end before start") << s1 << s0 << 32.0 << "Invalid time span";
}

void TestEphcomFormat::spanSnapping()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(QString, message);
    Ephemeris e = makeEphemeris();
    e.ss[0] = start;
    e.ss[1] = end;
    e.ss[2] = step;
    // Both layouts store the span at different offsets, yet must apply the same rules to it.
    for (int layout : {0, 1}) {
        OpenResult r = openBytes(path("span.bin"), encode(e, layout, 1));
        if (message.isEmpty()) {
            QVERIFY2(r.ctx, r.messages.c_str());
            QCOMPARE(r.ctx->header.ss[0], 2451536.5);
            QCOMPARE(r.ctx->header.ss[1], 2451632.5);
            QCOMPARE(r.ctx->header.ss[2], 32.0);
            ephcom_free_ctx(r.ctx);
        } else {
            QVERIFY(!r.ctx);
            QVERIFY2(QString::fromStdString(r.messages).contains(message), r.messages.c_str());
            QVERIFY(QString::fromStdString(r.messages).contains("ephcom_readbinary_header: "));
            QCOMPARE(r.error, 80);
        }
    }
}

// Each row damages one part of a file that otherwise opens, so that the refusal can be traced to
// that part. The offsets are those of layout 1 in host order, apart from the classic rows at the
// end.
void TestEphcomFormat::refusesHostileHeaders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const Ephemeris e = makeEphemeris();
    const QByteArray good = encode(e, 1, 1);
    // Three integers, three doubles for the span, two for au and emrat and the integer npt come
    // first: 12 + 24 + 16 + 4 = 56. npt itself is therefore at 52.
    const int iptAt = 56;
    // The table has 13 rows of three 32-bit integers, 156 bytes, which puts ncon at 212 and
    // cnam_length at 216.
    const int nconAt = iptAt + 12 * 13;
    auto patched = [&](int offset, uint32_t value) {
        QByteArray b = good;
        b.replace(offset, 4, i32(value, 1));
        return b;
    };
    QTest::newRow("npt 12") << patched(52, 12) << "ephcom_readbinary_header: Invalid header->npt = 12";
    QTest::newRow("npt 17") << patched(52, 17) << "ephcom_readbinary_header: Invalid header->npt = 17";
    QTest::newRow("ncon 4001") << patched(nconAt, 4001)
                               << "ephcom_readbinary_header: Invalid header->ncon = 4001";
    QTest::newRow("cnam_length 7") << patched(nconAt + 4, 7)
                                   << "ephcom_readbinary_header: Invalid header->cnam_length = 7";
    QTest::newRow("first index beyond the block")
        << patched(iptAt + 12 * 4, 0x7fffffff) << "coefficient pointer table does not fit a data block";
    // Indices count from 1, and slots 1 and 2 hold the start and end times of the block, so
    // coefficients may begin at 3 at the earliest.
    QTest::newRow("first index on the block times") << patched(iptAt, 1) << "does not fit a data block";
    // Both factors of Mercury's row become 4294967295. Their product wraps to 1 in 32 bits, and
    // three components would give a harmless-looking 3, so the size must be checked without
    // wrapping.
    QByteArray overflow = patched(iptAt + 4, 0xffffffffu);
    overflow.replace(iptAt + 8, 4, i32(0xffffffffu, 1));
    QTest::newRow("coefficient count overflow") << overflow << "does not fit a data block";
    // The last body would need 1000000 x 2 x 3 coefficients, making one record about 48 MB, while
    // the whole file has 16960 bytes.
    QTest::newRow("records longer than the file") << patched(iptAt + 12 * 12 + 4, 1000000) << "Short file";
    QByteArray ncoeff = good;
    // The second record holds the constants' values; NCOEFF is the eighth, hence 7 x 8 bytes in.
    // It then claims 425 against a computed 424.
    ncoeff.replace(e.ncoeff * 8 + 7 * 8, 8, f64(e.ncoeff + 1, 1));
    QTest::newRow("NCOEFF disagrees") << ncoeff << "header->ncoeff inconsistent with NCOEFF value";
    QByteArray classic = encode(e, 0, 1);
    // Zero has the same bytes in every order, so no choice of byte order can make this count
    // valid.
    classic.replace(2676, 4, QByteArray(4, '\0'));
    QTest::newRow("classic ncon 0 in every byte order")
        << classic << "number of constants (0) not in range from 1 to 400 for file with binary_version of 0";
    // The classic layout has room for exactly 400 names, so 401 is the first count that cannot
    // fit.
    classic.replace(2676, 4, i32(401, 1));
    QTest::newRow("classic ncon 401") << classic << "not in range from 1 to 400";
}

void TestEphcomFormat::refusesHostileHeaders()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    OpenResult r = openBytes(path("hostile.bin"), bytes);
    QVERIFY(!r.ctx);
    const QString text = QString::fromStdString(r.messages);
    // The prefix with the file name must open the text, so nothing may be printed ahead of the
    // error itself.
    QVERIFY2(text.startsWith("\nephcom error: " + path("hostile.bin") + ": "), r.messages.c_str());
    QVERIFY2(text.contains(message), r.messages.c_str());
    QCOMPARE(r.error, 80);
}

// Cuts the file at chosen places to check the message, then at many lengths to check that no cut
// of the header records is accepted, and finally within the data, where opening must still work.
void TestEphcomFormat::refusesTruncatedFiles()
{
    const Ephemeris e = makeEphemeris();
    const int record = e.ncoeff * 8;
    const struct {
        int layout;
        int length;
        const char *message;
    } cases[] = {{1, 0, "ephcom_inint: fread EOF"},
                 {1, 2, "ephcom_inint: fread EOF"},
                 {1, 30, "ephcom_indouble: fread EOF"},
                 {1, 230, "fgetc: read failed"},
                 {1, record + 10, "Short file"},
                 {0, 100, "ephcom_inint: fread EOF"},
                 {0, 2900, "Short file"}};
    for (const auto &c : cases) {
        // Layout 1 cuts fall in turn at the very start, within the first integer, in the third
        // double of the span (bytes 28 to 35), in the second constant name (226 to 231) and in the
        // second record. For layout 0, 2900 lies just behind the last header field, which ends at
        // 2856.
        OpenResult r = openBytes(path("short.bin"), encode(e, c.layout, 2).left(c.length));
        QVERIFY(!r.ctx);
        QVERIFY2(r.messages.find(c.message) != std::string::npos, r.messages.c_str());
    }
    // Every cut of the header records is refused (and, under AddressSanitizer, read in bounds).
    const QByteArray full = encode(e, 1, 3);
    // The step of 5 shares no factor with the 4- and 8-byte fields, so the cuts fall at changing
    // positions inside them.
    for (int length = 0; length < 2 * record; length += 5) {
        OpenResult r = openBytes(path("short.bin"), full.left(length));
        QVERIFY2(!r.ctx, qPrintable(QString::number(length)));
    }
    // A cut inside the blocks opens; the cut block is a short file.
    OpenResult r = openBytes(path("short.bin"), full.left(4 * record + 100));
    QVERIFY(r.ctx);
    QCOMPARE(ephcom_readbinary_block(r.ctx, 1), e.ncoeff);
    // A failing QCOMPARE in a lambda returns from the lambda alone; the test is marked failed but
    // goes on with the lines below.
    std::string text = captureStream(stderr, [&] { QCOMPARE(ephcom_readbinary_block(r.ctx, 2), -1); });
    QVERIFY2(text.find("ephcom_readbinary_block: Short file") != std::string::npos, text.c_str());
    QCOMPARE(errno, 80);
    captureStream(stderr, [&] { QCOMPARE(ephcom_readbinary_block(r.ctx, -1), -1); });
    // The record number is the block number plus 2, which would overflow a 32-bit int here, so the
    // range must be checked before that sum is used.
    captureStream(stderr, [&] { QCOMPARE(ephcom_readbinary_block(r.ctx, INT32_MAX), -1); });
    ephcom_free_ctx(r.ctx);
}

// Rows for the two times that open a data block. The file itself spans three blocks of 32 days
// from s0, and an empty message marks times that must be accepted.
void TestEphcomFormat::blockChecks_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("message");
    const double s0 = 2451536.5;
    QTest::newRow("last block ends on the file's end") << 2 << s0 + 64 << s0 + 96 << QString();
    QTest::newRow("times snapped") << 1 << s0 + 32 - 2e-7 << s0 + 64 + 2e-7 << QString();
    QTest::newRow("start a day before the file")
        << 0 << s0 - 1 << s0 + 32 << "Badly formed data block with start JD = 2451535.500000 not in range";
    // The third block should end at s0 + 96, the end of the file; 128 reaches one block beyond it.
    QTest::newRow("end after the file")
        << 2 << s0 + 64 << s0 + 128 << "Badly formed data block with end JD = 2451664.500000 not in range";
    // A quarter day is far outside the snapping tolerance, so the time is refused instead of being
    // moved to the nearest half day.
    QTest::newRow("start a quarter day off")
        << 1 << s0 + 32.25 << s0 + 64 << "Fractional parts of ctx->datablock[0] = 2451568.7500000000";
}

void TestEphcomFormat::blockChecks()
{
    QFETCH(int, block);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, message);
    Ephemeris e = makeEphemeris();
    // The header stays intact and only the block is altered, so the file must open and the fault
    // must be found by the block read.
    e.blocks[size_t(block)][0] = start;
    e.blocks[size_t(block)][1] = end;
    OpenResult r = openBytes(path("block.bin"), encode(e, 1, 2));
    QVERIFY(r.ctx);
    int result = 0;
    const std::string text = captureStream(stderr, [&] { result = ephcom_readbinary_block(r.ctx, block); });
    if (message.isEmpty()) {
        QCOMPARE(result, e.ncoeff);
        QCOMPARE(r.ctx->datablock[0], 2451536.5 + 32 * block);
    } else {
        QCOMPARE(result, -1);
        QCOMPARE(errno, 80);
        QVERIFY2(QString::fromStdString(text).contains("ephcom_readbinary_block: " + message), text.c_str());
    }
    ephcom_free_ctx(r.ctx);
}

// Writing a block far beyond the end must leave zero bytes before it. The header has nothing but
// ncoeff set, which is enough for the block writer to place its record.
void TestEphcomFormat::blockWriterExtendsFile()
{
    static ephcom_Header header;
    memset(&header, 0, sizeof header);
    header.ncoeff = 10;
    const double values[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const QByteArray file = path("extend.bin").toLocal8Bit();
    FILE *out = fopen(file.constData(), "wb");
    QCOMPARE(ephcom_writebinary_block(file.constData(), out, &header, 10, values), 0);
    fclose(out);
    const QByteArray bytes = testsupport::readFile(path("extend.bin"));
    // Block 10 is record 12 behind the two header records. With 10 doubles of 80 bytes a record,
    // the file has 13 records, or 1040 bytes, of which the first 960 are the zero gap.
    QCOMPARE(bytes.size(), 13 * 80);
    QCOMPARE(bytes.left(12 * 80), QByteArray(12 * 80, '\0'));
    QCOMPARE(bytes.mid(12 * 80), QByteArray(reinterpret_cast<const char *>(values), 80));
}

void TestEphcomFormat::openFailures()
{
    // Starts as a non-null dummy so that the null seen below must come from the call. It must
    // never be dereferenced.
    ephcom_Context *ctx = reinterpret_cast<ephcom_Context *>(1);
    // Unusable names are reported on stdout without a final newline, while a file that cannot be
    // opened is reported on stderr; the capture has to watch the right stream.
    std::string out = captureStream(stdout, [&] { ctx = ephcom_new_ctx("-"); });
    QVERIFY(!ctx);
    QCOMPARE(QString::fromStdString(out),
             QString("ephcom_open_ctx: Reading ephemeris data from stdin not supported"));
    out = captureStream(stdout, [&] { ctx = ephcom_new_ctx(nullptr); });
    QVERIFY(!ctx);
    QCOMPARE(QString::fromStdString(out), QString("ephcom_open_ctx: NULL filename"));

    const QString missing = path("missing.bin");
    // Repeated because a failed open must leave nothing behind that changes the message or errno
    // of the next one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        errno = 0;
        out = captureStream(stderr, [&] { ctx = ephcom_new_ctx(missing.toLocal8Bit().constData()); });
        QVERIFY(!ctx);
        QCOMPARE(errno, ENOENT);
        QCOMPARE(QString::fromStdString(out),
                 "\nephcom error: " + missing + ": ephcom_open_ctx: " + QString(strerror(ENOENT)) + "\n");
    }
    QCOMPARE(ephcom_free_ctx(nullptr), 0);
    QCOMPARE(ephcom_close_ctx(nullptr), 0);

    // A caller-held context opens, closes and stays reusable.
    writeBytes(path("held.bin"), encode(makeEphemeris(), 1, 1));
    // Static storage starts out zeroed, so the first open sees a context with null pointers.
    static ephcom_Context held;
    QCOMPARE(ephcom_open_ctx(&held, path("held.bin").toLocal8Bit().constData()), &held);
    // Opens again without closing first: the call must accept a context already in use and hand
    // back the same pointer.
    QCOMPARE(ephcom_open_ctx(&held, path("held.bin").toLocal8Bit().constData()), &held);
    QCOMPARE(ephcom_close_ctx(&held), 0);
    // Closing keeps the struct, which belongs to the caller, but its pointers must be null so that
    // a later open or close does not act on released resources.
    QVERIFY(!held.file && !held.datablock && !held.filename && !held.cheb_values && !held.cheb_derivatives);
}

// The file stores the constants in its own order, DENUM first; the call must return them by name,
// each value moved along with its name.
void TestEphcomFormat::constantsSortedByName()
{
    const Ephemeris e = makeEphemeris();
    OpenResult r = openBytes(path("constants.bin"), encode(e, 0, 3));
    QVERIFY(r.ctx);
    char **names = nullptr;
    // Seven characters a row: six for the name and one for the terminating NUL. The call below is
    // told 6, the length without the NUL.
    QCOMPARE(ephcom_Alloc2dChar(&names, 1000, 7), 0);
    std::vector<double> values(1000, -1.0);
    int denum = 0;
    double au = 0, emrat = 0, ss[3] = {};
    // Returns the number of constants, here 8, and leaves array elements beyond that count as they
    // were.
    QCOMPARE(ephcom_read_constants_ctx(r.ctx, names, 1000, 6, values.data(), &denum, &au, &emrat, ss), 8);
    const char *sorted[8] = {"AU", "BETA", "CLIGHT", "DENUM", "EMRAT", "GMS", "LENUM", "NCOEFF"};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(QByteArray(names[i]), QByteArray(sorted[i]));
        for (const auto &nv : e.constants)
            if (nv.first == sorted[i])
                QCOMPARE(values[size_t(i)], nv.second);
        // The blanks that pad a name in the file must be gone and the rest of the row cleared: AU
        // leaves positions 2 to 6 as NUL.
        for (int k = int(strlen(sorted[i])); k < 7; ++k)
            QCOMPARE(names[i][k], '\0');
    }
    QCOMPARE(values[8], -1.0);
    QCOMPARE(denum, 405);
    QCOMPARE(au, e.au);
    QCOMPARE(emrat, e.emrat);
    QCOMPARE(ss[1], e.ss[1]);

    // Arrays too small: nothing written, error 22.
    char **small = nullptr;
    // One row fewer than the eight constants, the closest case that must fail.
    QCOMPARE(ephcom_Alloc2dChar(&small, 7, 7), 0);
    std::vector<double> few(7, -1.0);
    // Sentinels of -1 here and in few reveal a partial write: the sizes must be checked before the
    // first output is stored.
    double ssOut[3] = {-1, -1, -1};
    std::string text = captureStream(stderr, [&] {
        QCOMPARE(ephcom_read_constants_ctx(r.ctx, small, 7, 6, few.data(), &denum, &au, &emrat, ssOut), -1);
    });
    QCOMPARE(errno, 22);
    QVERIFY2(text.find(
                 "ephcom_read_constants_ctx: The first dimension of arrays in argument list have 7 elements, "
                 "but they require at least 8 elements") != std::string::npos,
             text.c_str());
    text = captureStream(stderr, [&] {
        // The name length 5 is passed without the NUL, while the message counts it, so it speaks
        // of 6 given and 7 needed.
        QCOMPARE(ephcom_read_constants_ctx(r.ctx, names, 1000, 5, values.data(), &denum, &au, &emrat, ssOut),
                 -1);
    });
    QCOMPARE(errno, 22);
    QVERIFY(text.find("The second dimension of cnames is 6 but at least 7 is required") != std::string::npos);
    QCOMPARE(few[0], -1.0);
    QCOMPARE(small[0][0], '\0');
    QCOMPARE(ssOut[0], -1.0);
    // The free functions need the row count used for the allocation, 7 here and 1000 for the other
    // array.
    ephcom_Free2dChar(small, 7);
    ephcom_Free2dChar(names, 1000);
    ephcom_free_ctx(r.ctx);
}

namespace
{

// The synthetic file's header and blocks written in the text form.
QByteArray textForm(const QString &binaryPath, const QString &textPath, ephcom_Header *header)
{
    ephcom_Context *ctx = ephcom_new_ctx(binaryPath.toLocal8Bit().constData());
    if (!ctx)
        return {};
    *header = ctx->header;
    // Changes the caller's copy and not the file or the context, so the text differs from the
    // binary file in this one constant.
    header->cval[6] = 2.5; // BETA, to show the number style
    const QByteArray name = textPath.toLocal8Bit();
    FILE *out = fopen(name.constData(), "w");
    bool ok = ephcom_writeascii_header(name.constData(), out, header) == 0;
    // Stops at the first block that cannot be read or written. Blocks go out in ascending order,
    // since the text form is read back in sequence.
    for (int k = 0; k < 3 && ok; ++k)
        ok = ephcom_readbinary_block(ctx, k) > 0 &&
             ephcom_writeascii_block(name.constData(), out, header, k, ctx->datablock) == 0;
    fclose(out);
    ephcom_free_ctx(ctx);
    // An empty array tells the caller that some step failed, as a written text is never empty.
    return ok ? testsupport::readFile(textPath) : QByteArray();
}

} // namespace

// Goes from binary to text and back. Exact lines are checked first because the text layout is a
// fixed-column format, then the values, which must survive the trip through decimal digits.
void TestEphcomFormat::textFormRoundTrip()
{
    const Ephemeris e = makeEphemeris();
    writeBytes(path("text.bin"), encode(e, 1, 2));
    static ephcom_Header written;
    const QByteArray text = textForm(path("text.bin"), path("text.txt"), &written);
    QVERIFY(!text.isEmpty());
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines[0], QByteArray("KSIZE=   848    NCOEFF=   424"));
    QCOMPARE(lines[1], QByteArray(" "));
    QCOMPARE(lines[2], QByteArray("GROUP   1010"));
    QCOMPARE(lines[5], QByteArray("Start Epoch: JED=  2451536.5 1999 DEC 24 00:00:00"));
    QCOMPARE(lines[6], QByteArray("Final Epoch: JED=  2451632.5 2000 MAR 29 00:00:00"));
    QCOMPARE(lines[10], QByteArray("  2451536.50  2451632.50         32."));
    QCOMPARE(lines[14], QByteArray("     8     6"));
    // Each name takes eight columns, two blanks and six characters, ten to a line; the 16 blanks
    // fill the two unused places.
    QCOMPARE(lines[15], QByteArray("  DENUM   LENUM   AU      EMRAT   CLIGHT  GMS     BETA    NCOEFF") +
                            QByteArray(16, ' '));
    QCOMPARE(lines[19], QByteArray("     8"));
    QCOMPARE(lines[20],
             QByteArray("  0.405000000000000000D+03  0.405000000000000000D+03  0.149597870691000015D+09"));
    // Values stand three to a line, so the seventh and eighth, the altered BETA and NCOEFF, end up
    // on the third line. The mantissa starts with "0.", which makes 2.5 read 0.25D+01.
    QCOMPARE(lines[22], QByteArray("  0.250000000000000000D+01  0.424000000000000000D+03"));
    // One row of the coefficient table has six columns for each of the 13 bodies. The first row
    // holds the start indices: Mercury at 3 and, 6 x 4 x 3 = 72 slots later, the next at 75.
    QCOMPARE(lines[26].size(), 13 * 6);
    QVERIFY(lines[26].startsWith("     3    75"));
    // Block numbers in the text count from 1, though the writer is called with 0.
    QVERIFY(text.contains("\nGROUP   1070\n \n     1   424\n"));

    // Read back: the same header and bit-identical blocks.
    static ephcom_Header read;
    FILE *in = fopen(path("text.txt").toLocal8Bit().constData(), "r");
    // Leaves the stream at the first data block, so the block reader must be called after it on
    // the same stream.
    QCOMPARE(ephcom_readascii_header("text.txt", in, &read), 0);
    QCOMPARE(read.ncoeff, e.ncoeff);
    QCOMPARE(read.npt, 13u);
    QCOMPARE(memcmp(read.ipt, written.ipt, sizeof read.ipt), 0);
    QCOMPARE(memcmp(read.ss, e.ss, sizeof read.ss), 0);
    QCOMPARE(read.ncon, 8u);
    for (unsigned i = 0; i < read.ncon; ++i) {
        QCOMPARE(QByteArray(read.cnam[i]), QByteArray(written.cnam[i]));
        QCOMPARE(read.cval[i], written.cval[i]);
    }
    QCOMPARE(read.au, e.au);
    QCOMPARE(read.emrat, e.emrat);
    QCOMPARE(read.denum, 405);
    QCOMPARE(read.clight, 299792.458);
    QCOMPARE(QByteArray(read.title_lines[1]), QByteArray(written.title_lines[1]));
    std::vector<double> values(size_t(e.ncoeff));
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(ephcom_readascii_block("text.txt", in, &read, values.data()), e.ncoeff);
        // Vector comparison is exact, without the tolerance QCOMPARE allows for doubles. The 18
        // digits written are enough, as 17 identify any double.
        QVERIFY(values == e.blocks[size_t(k)]);
    }
    // A clean end of the data gives 0, unlike the -1 for a block that is cut short.
    QCOMPARE(ephcom_readascii_block("text.txt", in, &read, values.data()), 0);
    fclose(in);

    // Negative numbers and large exponents keep the classic style and round-trip.
    static ephcom_Header h;
    memset(&h, 0, sizeof h);
    h.ncoeff = 4;
    // Chosen for a three-digit exponent of either sign, a negative zero and a fraction without a
    // finite binary form. Moving the decimal point raises the exponents by one, from -300 to -299
    // and from 123 to 124.
    const double tricky[4] = {-1.25e-300, 6.02214076e+123, -0.0, 1.0 / 3.0};
    FILE *out = fopen(path("numbers.txt").toLocal8Bit().constData(), "w");
    QCOMPARE(ephcom_writeascii_block("numbers.txt", out, &h, 0, tricky), 0);
    fclose(out);
    const QByteArray numbers = testsupport::readFile(path("numbers.txt"));
    QCOMPARE(numbers, QByteArray("     1     4\n -0.124999999999999999D-299 0.602214076000000043D+124"
                                 " -0.000000000000000000D+01\n  0.333333333333333315D+00\n"));
    in = fopen(path("numbers.txt").toLocal8Bit().constData(), "r");
    QCOMPARE(ephcom_readascii_block("numbers.txt", in, &h, values.data()), 4);
    fclose(in);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(values[size_t(i)], tricky[i]);
}

// Each row replaces the first occurrence of one piece of a good text. inBlock marks damage that
// the header reader cannot see and the block reader must find.
void TestEphcomFormat::textFormRefusals_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<bool>("inBlock");
    QTest::addColumn<QString>("message");
    QTest::newRow("KSIZE")
        << QByteArray("KSIZE=   848") << QByteArray("KSIZE=   846") << false
        << "ephcom_readascii_header: Badly formed header; header->ksize != 2*header->ncoeff";
    QTest::newRow("group missing") << QByteArray("GROUP   1030") << QByteArray("GROUP   1031") << false
                                   << "ephcom_nxtgrp: Badly formed header; \"GROUP   1030\" not found";
    // A title line has room for 84 characters, so 90 cannot be stored.
    QTest::newRow("title too long") << QByteArray("Synthetic test ephemeris") << QByteArray(90, 'x') << false
                                    << "ephcom_readascii_header: invalid title line 1";
    QTest::newRow("cnam_length 5") << QByteArray("     8     6\n") << QByteArray("     8     5\n") << false
                                   << "ephcom_readascii_header: Invalid header->cnam_length = 5";
    QTest::newRow("ncon 4001") << QByteArray("     8     6\n") << QByteArray("  4001     6\n") << false
                               << "ephcom_readascii_header: Invalid header->ncon = 4001";
    QTest::newRow("value count") << QByteArray("\n     8\n") << QByteArray("\n     7\n") << false
                                 << "ephcom_readascii_header: Number of constants and values not equal";
    // The replacement has the same width, so the columns stay aligned and only the missing name
    // can cause the refusal.
    QTest::newRow("no AU") << QByteArray("  AU    ") << QByteArray("  AX    ") << false
                           << "includes no AU value";
    QTest::newRow("no EMRAT") << QByteArray("  EMRAT ") << QByteArray("  EMRAX ") << false
                              << "includes no EMRAT value";
    // Dropping one column leaves 12 start indices, and the number of bodies is taken from that
    // row.
    QTest::newRow("npt 12") << QByteArray("     3    75") << QByteArray("     3") << false
                            << "ephcom_readascii_header: Badly formed header; invalid header->npt = 12";
    // Raises the second body from 5 to 6 coefficients. With 2 sub-intervals and 3 components that
    // adds 6 slots, giving 430 against the stated 424.
    QTest::newRow("ipt inconsistent") << QByteArray("\n     6     5") << QByteArray("\n     6     6") << false
                                      << "ephcom_ipt_fixup: text.txt: ipt inconsistent with ncoeff";
    QTest::newRow("block count")
        << QByteArray("     2   424") << QByteArray("     2   423") << true
        << "ASCII data file's 423 coefficients/block read from record =\n     2   423\n"
           "doesn't match ASCII header's 424 coefficients/block";
}

void TestEphcomFormat::textFormRefusals()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(bool, inBlock);
    QFETCH(QString, message);
    writeBytes(path("text.bin"), encode(makeEphemeris(), 1, 1));
    static ephcom_Header header;
    QByteArray text = textForm(path("text.bin"), path("text.txt"), &header);
    // Guards the next step: if the writer's format changed, indexOf would give -1 and the row
    // would no longer test what it names.
    QVERIFY(text.contains(from));
    text.replace(text.indexOf(from), from.size(), to);
    writeBytes(path("text.txt"), text);
    FILE *in = fopen(path("text.txt").toLocal8Bit().constData(), "r");
    std::vector<double> values(424);
    int result = 0;
    const std::string messages = captureStream(stderr, [&] {
        result = ephcom_readascii_header("text.txt", in, &header);
        if (result == 0 && inBlock) {
            // The first block is undamaged and must be read before the reader reaches the altered
            // count of the second.
            QCOMPARE(ephcom_readascii_block("text.txt", in, &header, values.data()), 424);
            result = ephcom_readascii_block("text.txt", in, &header, values.data());
        }
    });
    fclose(in);
    QCOMPARE(result, -1);
    QVERIFY2(QString::fromStdString(messages).contains(message), messages.c_str());
    QVERIFY(QString::fromStdString(messages).startsWith("\nephcom error: "));

    // A text file cut inside a block.
    text = textForm(path("text.bin"), path("text.txt"), &header);
    writeBytes(path("text.txt"), text.left(text.size() - 200));
    in = fopen(path("text.txt").toLocal8Bit().constData(), "r");
    QCOMPARE(ephcom_readascii_header("text.txt", in, &header), 0);
    QCOMPARE(ephcom_readascii_block("text.txt", in, &header, values.data()), 424);
    QCOMPARE(ephcom_readascii_block("text.txt", in, &header, values.data()), 424);
    const std::string cut = captureStream(
        stderr, [&] { QCOMPARE(ephcom_readascii_block("text.txt", in, &header, values.data()), -1); });
    fclose(in);
    QVERIFY2(cut.find("ephcom_readascii_block: Short read") != std::string::npos, cut.c_str());
}

// Uses a file with one body absent, so that the listing shows a full entry, a missing body and the
// two-component nutations.
void TestEphcomFormat::printBlockListing()
{
    const Ephemeris e = makeEphemeris(13, 5);
    OpenResult r = openBytes(path("print.bin"), encode(e, 1, 1));
    QVERIFY(r.ctx);
    QCOMPARE(ephcom_readbinary_block(r.ctx, 0), e.ncoeff);
    const std::string listing = captureStream(
        stdout, [&] { QCOMPARE(ephcom_print_block("print", stdout, &r.ctx->header, r.ctx->datablock), 0); });
    const QString text = QString::fromStdString(listing);
    // Slot numbers here count from 0, so the first coefficient follows the two times at 2.
    // Mercury's x is the cube of the time, which in Chebyshev form has 0 and 0.75 as its first two
    // coefficients.
    QVERIFY(text.startsWith("@0000 StartJD\t  2451536.50\n@0001 EndJD\t  2451568.50\n"
                            "Compact index\t0 (Mercury) of 13 possibilities\n  Subinterval 1 of 4\n"
                            "    XCoefficients\n      @0002 [ 0 of  6]   0.00000000000000000E+00\n"
                            "      @0003 [ 1 of  6]   7.50000000000000000E-01\n"));
    QVERIFY(text.contains(
        "Compact index\t5 (Saturn) of 13 possibilities is not available for this binary ephemeris\n"));
    QVERIFY(text.contains("Compact index\t11 (Nutation) of 13 possibilities\n"));
    // The nutations start at index 345, slot 344 from 0. With 5 coefficients each for x and y, a
    // third component would begin at slot 354; that slot really belongs to the next sub-interval.
    QVERIFY(!text.contains("    ZCoefficients\n      @" +
                           QString("%1").arg(e.ipt[11][0] - 1 + 2 * 5, 4, 10, QChar('0'))));
    ephcom_free_ctx(r.ctx);
}

// Covers the row arrays that the other tests rely on for names: zeroed contents, and refusal of
// sizes that are not positive with errno 22.
void TestEphcomFormat::twoDimensionalArrays()
{
    double **rows = nullptr;
    QCOMPARE(ephcom_Alloc2dDouble(&rows, 3, 4), 0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            QCOMPARE(rows[i][j], 0.0);
    QCOMPARE(ephcom_Free2dDouble(rows, 3), 0);
    char **chars = nullptr;
    std::string text = captureStream(stderr, [&] { QCOMPARE(ephcom_Alloc2dChar(&chars, 0, 7), -1); });
    QCOMPARE(errno, 22);
    QCOMPARE(
        QString::fromStdString(text),
        QString(
            "\nephcom error: ephcom_Alloc2dChar: nx = 0 is invalid for two-dimensional memory allocation\n"));
    text = captureStream(stderr, [&] { QCOMPARE(ephcom_Alloc2dDouble(&rows, 2, -1), -1); });
    QVERIFY(text.find("ephcom_Alloc2dDouble: ny = -1 is invalid for two-dimensional memory allocation") !=
            std::string::npos);
    // The failed allocation left chars null, but the call is refused for its row count, as the
    // message shows.
    text = captureStream(stderr, [&] { QCOMPARE(ephcom_Free2dChar(chars, 0), -1); });
    QVERIFY(text.find("ephcom_Free2dChar: nx = 0 is invalid for two-dimensional memory free") !=
            std::string::npos);
    QCOMPARE(errno, 22);
}

// The calls that take a file name manage the context themselves. Two files that differ in layout,
// byte order and denum show that a new name really switches files and that no state of the first
// one lingers.
void TestEphcomFormat::byNameContextIsReused()
{
    writeBytes(path("named1.bin"), encode(makeEphemeris(), 1, 1));
    Ephemeris other = makeEphemeris();
    // Changes only the header field; the DENUM constant was already set to 405. The 430 expected
    // below therefore has to come from the header.
    other.denum = 430;
    writeBytes(path("named2.bin"), encode(other, 0, 2));
    char **names = nullptr;
    QCOMPARE(ephcom_Alloc2dChar(&names, 10, 7), 0);
    double values[10], au, emrat, ss[3];
    int denum = 0;
    const QByteArray first = path("named1.bin").toLocal8Bit();
    const QByteArray second = path("named2.bin").toLocal8Bit();
    QCOMPARE(ephcom_read_constants(first.constData(), names, 10, 6, values, &denum, &au, &emrat, ss), 8);
    QCOMPARE(denum, 405);
    double r[6];
    QCOMPARE(ephcom_pleph_file(first.constData(), 2451540.5, 0.0, 1, 10, 10, r), 0);
    QCOMPARE(ephcom_read_constants(second.constData(), names, 10, 6, values, &denum, &au, &emrat, ss), 8);
    QCOMPARE(denum, 430);
    // Asks for the first body alone. The row of a body not asked for must stay untouched, as the
    // sevens show, and may even be a null pointer.
    const int list[3] = {1, 0, 0};
    double row0[6] = {}, row1[6] = {7, 7, 7, 7, 7, 7};
    double *rows[3] = {row0, row1, nullptr};
    QCOMPARE(ephcom_interpolate_list(second.constData(), 2451540.5, 0.0, 1, 3, list, rows), 0);
    // Looks at y because x is zero here: the date lies 4 days into an 8-day sub-interval, where
    // the normalised time is 0 and so is its cube.
    QVERIFY(row0[1] != 0.0);
    QCOMPARE(row1[0], 7.0);
    // A failed open by name must give -1 even though an earlier name had been opened successfully.
    std::string text = captureStream(stderr, [&] {
        QCOMPARE(
            ephcom_pleph_file(path("nothing.bin").toLocal8Bit().constData(), 2451540.5, 0.0, 1, 10, 10, r),
            -1);
    });
    QVERIFY(text.find("ephcom_open_ctx: ") != std::string::npos);
    ephcom_Free2dChar(names, 10);
}

QTEST_GUILESS_MAIN(TestEphcomFormat)
#include "test_ephcom_format.moc"
