// Chebyshev interpolation: exact polynomials, coefficient indexing, block and
// sub-interval boundaries, the two-part time, the derived outputs, centres,
// units and the failures that must leave the context usable.
#include "ephemeris/ephcom.h"
#include "test_ephcom_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace ephcomfixture;

namespace
{

// Block boundaries fall every 32 days from this date and the three blocks end at kStart + 96. The
// half day is exact in binary, so adding whole or quarter days brings in no rounding.
constexpr double kStart = 2451536.5; // ss[0] of the synthetic files
constexpr int kKm = 1;
constexpr int kSeconds = 2;

// Independent evaluation of compact body c, component i, at a time t (JD) of the synthetic file.
struct Expected {
    // In the units of the file, before any conversion by the library.
    double value;
    double ratePerDay;
};

// Shares no code with the library under test: it picks the block, sub-interval and Chebyshev time
// from the date, then sums the coefficients itself. For Mercury at kStart + 47 that gives block 1,
// 15 days in, sub-interval 1 of 8 days, and tc = 2 x 7 / 8 - 1 = 0.75.
Expected expected(const Ephemeris &e, int c, int i, double t)
{
    // The clamp to 2 puts the very end of the file, where 96 / 32 gives 3, in the last block. A
    // date before kStart is not handled, so callers must stay inside the span.
    const int block = std::min(int((t - kStart) / 32.0), 2);
    const double blockStart = kStart + 32.0 * block;
    const int sub = int(e.ipt[c][2]);
    const double span = 32.0 / sub;
    // The same clamp for sub-intervals: at the end of the file this gives the last one at tc = +1
    // and not a sub-interval past the block.
    const int m = std::min(int((t - blockStart) / span), sub - 1);
    const double tc = 2.0 * (t - blockStart - m * span) / span - 1.0;
    std::vector<double> a;
    // ipt[c][0] counts from 1, hence the - 1. Within a block the coefficients run fastest, then
    // the components, then the sub-intervals.
    for (int j = 0; j < int(e.ipt[c][1]); ++j)
        a.push_back(
            e.blocks[size_t(block)][size_t(e.ipt[c][0] - 1 + e.ipt[c][1] * (components(c) * m + i) + j)]);
    // The rate is a difference quotient, not the analytic derivative, which is why tests compare
    // rates to 1e-6 and values to 1e-12. At tc = -1 or +1 the step is cut to stay in the interval,
    // so the division uses hi - lo and not 2h. The factor 2 / span turns a rate per unit of tc
    // into one per day, 0.25 for an 8-day span.
    const double h = 1e-6;
    const double lo = std::max(-1.0, tc - h);
    const double hi = std::min(1.0, tc + h);
    return {chebyshevSum(a, tc), (chebyshevSum(a, hi) - chebyshevSum(a, lo)) / (hi - lo) * 2.0 / span};
}

// The tolerance is relative above 1 and absolute below it, so a wanted value of 0.001 with 1e-12
// allows a difference of 1e-12. A NaN on either side makes the comparison false.
bool near(double actual, double wanted, double relative)
{
    return std::fabs(actual - wanted) <= relative * std::max(1.0, std::fabs(wanted));
}

} // namespace

// One object runs all the tests, so the temporary directory and m_e are shared. Each test opens
// its own context on a file name of its own, and those that need different contents build a
// separate Ephemeris and leave m_e alone.
class TestEphcomInterp : public QObject
{
    Q_OBJECT
  private:
    QTemporaryDir m_dir;
    Ephemeris m_e = makeEphemeris();
    // Writes the ephemeris to a file and opens it through the library. The result may be null, so
    // callers check it first, and they release it with ephcom_free_ctx.
    ephcom_Context *open(const Ephemeris &e, const QString &name, int layout = 1, int mode = 1)
    {
        const QString p = m_dir.filePath(name);
        writeBytes(p, encode(e, layout, mode));
        return ephcom_new_ctx(p.toLocal8Bit().constData());
    }
    // Holds the text of the latest pleph call only; check it before the next call replaces it.
    std::string m_messages;
    // pleph with stderr captured into m_messages.
    int pleph(ephcom_Context *ctx, double jd0, double jd1, int flags, int target, int centre, double *r)
    {
        // Tests read errno after this returns, so captureStream must not disturb it while
        // restoring the stream.
        int result = 0;
        m_messages = captureStream(
            stderr, [&] { result = ephcom_pleph_ctx(ctx, jd0, jd1, flags, target, centre, r); });
        return result;
    }

  private slots:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once per
    // row.
    void knownPolynomialIsExact_data();
    void knownPolynomialIsExact();
    void everyBodyComponentAndSubinterval();
    void twoPartTimeGivesSameValues();
    void derivedOutputsAndCentres();
    void timeEphemerisOutputsAndSeconds();
    void refusals_data();
    void refusals();
    void outsideSpanLeavesContextUntouched();
    void failedBlockReadLeavesNoStaleBlock();
    void callsWithinABlockReadNoFile();
};

void TestEphcomInterp::knownPolynomialIsExact_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("block");
    QTest::addColumn<double>("chebytime");
    // Mercury's x is tc^3 in every 8-day sub-interval; its rate is 3 tc^2 x 2/8 per day.
    QTest::newRow("file start: block 0, sub-interval 0, -1") << kStart << 0 << -1.0;
    QTest::newRow("inner block boundary: later block, -1") << kStart + 32 << 1 << -1.0;
    QTest::newRow("file end: last block, last sub-interval, +1") << kStart + 96 << 2 << 1.0;
    // Two days into an 8-day sub-interval: 2 x 2 / 8 - 1 = -0.5.
    QTest::newRow("block 1, sub-interval 0") << kStart + 34 << 1 << -0.5;
    QTest::newRow("block 1, sub-interval 1") << kStart + 47 << 1 << 0.75;
    // Day 31.75 of the block is 7.75 days into the sub-interval that starts at day 24: 2 x 7.75 /
    // 8 - 1 = 0.9375.
    QTest::newRow("block 2, sub-interval 3, a quarter day before the end") << kStart + 95.75 << 2 << 0.9375;
}

void TestEphcomInterp::knownPolynomialIsExact()
{
    QFETCH(double, time);
    QFETCH(int, block);
    QFETCH(double, chebytime);
    // Every row runs on three encodings of the same data, with a new context each time so that no
    // loaded block carries over.
    for (int mode : {1, 2, 3}) {
        ephcom_Context *ctx = open(m_e, "poly.bin", mode == 2 ? 0 : 1, mode);
        QVERIFY(ctx);
        double r[6];
        // Kilometres and centre 11, the barycentre, leave the stored polynomial unscaled and
        // unshifted, so r can be compared with tc^3 directly.
        QCOMPARE(pleph(ctx, time, 0.0, kKm, 0, 11, r), 0);
        QCOMPARE(ctx->current_block, block);
        QCOMPARE(ctx->last_chebytime, chebytime);
        QCOMPARE(r[0], chebytime * chebytime * chebytime);
        // At tc = -0.5 the rate is 3 x 0.25 x 0.25 = 0.1875 per day.
        QCOMPARE(r[3], 3.0 * chebytime * chebytime * 2.0 / 8.0);
        ephcom_free_ctx(ctx);
    }
}

void TestEphcomInterp::everyBodyComponentAndSubinterval()
{
    ephcom_Context *ctx = open(m_e, "bodies.bin", 0, 3);
    QVERIFY(ctx);
    const double au = m_e.au;
    const double emrat = m_e.emrat;
    // Gives 26 dates, from 0.3 to 92.8 days, spread over all three blocks. The step does not
    // divide the block length, so the dates land at varying places inside the sub-intervals.
    for (double t = kStart + 0.3; t < kStart + 96; t += 3.7) {
        ephcom_Coords coords;
        // Clearing everything also sets the second part of the time, jd[1], to zero.
        memset(&coords, 0, sizeof coords);
        coords.km = 1;
        coords.barycentric = 1;
        coords.jd[0] = t;
        // Stops at 15 because outputs 16 to 18 need compact bodies 13 to 15, which this 13-body
        // file lacks; asking for them would fail the whole call.
        for (int out = 0; out <= 15; ++out)
            coords.list[out] = 1;
        QCOMPARE(ephcom_interpolate_coords(ctx, &coords), 0);
        for (int i = 0; i < 3; ++i) {
            // For these outputs the output number equals the compact index. Outputs 2 and 9 are
            // left out because they are derived from two compact bodies and are checked below.
            for (int out : {0, 1, 3, 4, 5, 6, 7, 8, 10}) {
                const Expected x = expected(m_e, out, i, t);
                QVERIFY2(near(coords.pv[out][i], x.value, 1e-12),
                         qPrintable(QString("output %1 at %2").arg(out).arg(t)));
                QVERIFY(near(coords.pv[out][3 + i], x.ratePerDay, 1e-6));
            }
            // The file stores the Earth-Moon barycentre and the geocentric Moon; Earth and Moon
            // are split from these by the mass ratio. With a ratio of 3, the Earth would lie a
            // quarter of the distance on one side of the barycentre and the Moon three quarters on
            // the other.
            const Expected emb = expected(m_e, 2, i, t);
            const Expected moon = expected(m_e, 9, i, t);
            QVERIFY(near(coords.pv[12][i], emb.value, 1e-12));
            QVERIFY(near(coords.pv[15][i], moon.value, 1e-12));
            QVERIFY(near(coords.pv[2][i], emb.value - moon.value / (1 + emrat), 1e-12));
            QVERIFY(near(coords.pv[9][i], emb.value + moon.value * emrat / (1 + emrat), 1e-12));
            QVERIFY(near(coords.pv[14][i], expected(m_e, 12, i, t).value, 1e-12));
            QCOMPARE(coords.pv[11][i], 0.0);
        }
        // Nutation has two components, so its rates start at slot 2, not at slot 3 as for the
        // bodies.
        for (int i = 0; i < 2; ++i) {
            const Expected n = expected(m_e, 11, i, t);
            QVERIFY(near(coords.pv[13][i], n.value, 1e-12));
            QVERIFY(near(coords.pv[13][2 + i], n.ratePerDay, 1e-6));
        }
        // Astronomical units for the bodies, radians untouched for nutation and librations.
        const ephcom_Coords km = coords;
        // The copy above has to come first, since the second call overwrites coords.pv. Slot 5 of
        // output 15 is a rate, which shows that rates are divided by the au as well as positions.
        coords.km = 0;
        QCOMPARE(ephcom_interpolate_coords(ctx, &coords), 0);
        QCOMPARE(coords.pv[4][1], km.pv[4][1] / au);
        QCOMPARE(coords.pv[15][5], km.pv[15][5] / au);
        QCOMPARE(coords.pv[13][1], km.pv[13][1]);
        QCOMPARE(coords.pv[14][2], km.pv[14][2]);
    }
    ephcom_free_ctx(ctx);
}

void TestEphcomInterp::twoPartTimeGivesSameValues()
{
    ephcom_Context *ctx = open(m_e, "twopart.bin");
    QVERIFY(ctx);
    double a[6], b[6], c[6];
    // The three splits add up to the same date, 23.75 days into block 0. Quarter days are exact in
    // binary, so no difference can come from rounding the sum.
    QCOMPARE(pleph(ctx, 2451560.0, 0.25, 0, 3, 10, a), 0);
    QCOMPARE(pleph(ctx, 2451560.25, 0.0, 0, 3, 10, b), 0);
    QCOMPARE(pleph(ctx, 2451559.0, 1.25, 0, 3, 10, c), 0);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(a[k], b[k]);
        QCOMPARE(a[k], c[k]);
    }
    ephcom_free_ctx(ctx);
}

void TestEphcomInterp::derivedOutputsAndCentres()
{
    ephcom_Context *ctx = open(m_e, "centres.bin");
    QVERIFY(ctx);
    const double t = kStart + 50.3;
    double r[6];
    // With target and centre the same, all six values must be zero, rates included.
    QCOMPARE(pleph(ctx, t, 0.0, 0, 10, 10, r), 0);
    for (double v : r)
        QCOMPARE(v, 0.0);

    // Moon relative to the Earth is the geocentric Moon.
    double moon[6], geomoon[6];
    QCOMPARE(pleph(ctx, t, 0.0, 0, 9, 2, moon), 0);
    // Output 15 is already relative to the Earth, so the centre of 0 passed here is not
    // subtracted. The same holds below for outputs 13, 16, 17 and 18.
    QCOMPARE(pleph(ctx, t, 0.0, 0, 15, 0, geomoon), 0);
    for (int k = 0; k < 6; ++k)
        QVERIFY(near(moon[k], geomoon[k], 1e-12));

    // Nutation: 4 values then NaN, in radians whatever the unit flag.
    double nutation[6], nutationKm[6];
    QCOMPARE(pleph(ctx, t, 0.0, 0, 13, 0, nutation), 0);
    QCOMPARE(pleph(ctx, t, 0.0, kKm, 13, 0, nutationKm), 0);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(nutation[k], nutationKm[k]);
    QVERIFY(std::isnan(nutation[4]) && std::isnan(nutation[5]));
    QVERIFY(near(nutation[0], expected(m_e, 11, 0, t).value, 1e-12));

    // A target of 5 with a centre of 14 gives the librations, not a difference.
    double libration[6];
    QCOMPARE(pleph(ctx, t, 0.0, 0, 5, 14, libration), 0);
    for (int k = 0; k < 3; ++k)
        QVERIFY(near(libration[k], expected(m_e, 12, k, t).value, 1e-12));

    // Centre Mars: every requested body relative to Mars, Mars itself zero.
    ephcom_Coords coords;
    memset(&coords, 0, sizeof coords);
    coords.km = 1;
    coords.barycentric = 0;
    coords.centre = 3;
    coords.jd[0] = t;
    // Mars is requested too, to see its own row become zero; output 13 is there to see that angles
    // are not shifted by the centre.
    for (int out : {0, 2, 3, 9, 11, 13})
        coords.list[out] = 1;
    QCOMPARE(ephcom_interpolate_coords(ctx, &coords), 0);
    const double mars = expected(m_e, 3, 1, t).value;
    QVERIFY(near(coords.pv[0][1], expected(m_e, 0, 1, t).value - mars, 1e-12));
    QVERIFY(near(coords.pv[11][1], -mars, 1e-12));
    const double emb = expected(m_e, 2, 1, t).value;
    const double gm = expected(m_e, 9, 1, t).value;
    // The Earth is first derived from the barycentre and the Moon, and Mars is subtracted after
    // that.
    QVERIFY(near(coords.pv[2][1], emb - gm / (1 + m_e.emrat) - mars, 1e-12));
    for (double v : coords.pv[3])
        QCOMPARE(v, 0.0);
    QVERIFY(near(coords.pv[13][0], expected(m_e, 11, 0, t).value, 1e-12));

    // Centre the Earth-Moon barycentre (output 12) and the barycentre itself.
    coords.centre = 12;
    // Output 12 is not in the list, so a centre need not be among the requested outputs.
    QCOMPARE(ephcom_interpolate_coords(ctx, &coords), 0);
    QVERIFY(near(coords.pv[3][1], mars - emb, 1e-12));
    coords.centre = 11;
    QCOMPARE(ephcom_interpolate_coords(ctx, &coords), 0);
    QVERIFY(near(coords.pv[3][1], mars, 1e-12));
    ephcom_free_ctx(ctx);

    // A body written as absent has no data.
    ctx = open(makeEphemeris(13, 5), "absent.bin");
    QVERIFY(ctx);
    QCOMPARE(pleph(ctx, t, 0.0, 0, 5, 10, r), -1);
    QCOMPARE(errno, 61);
    QVERIFY2(
        m_messages.find("Requested compact body index 5 has no data for this particular binary ephemeris") !=
            std::string::npos,
        m_messages.c_str());
    // The earlier refusal must not spoil the context for bodies that are present.
    QCOMPARE(pleph(ctx, t, 0.0, 0, 6, 10, r), 0);
    ephcom_free_ctx(ctx);
}

void TestEphcomInterp::timeEphemerisOutputsAndSeconds()
{
    // Sixteen bodies give compact indices 13 to 15, which feed outputs 16 to 18.
    const Ephemeris e = makeEphemeris(16);
    ephcom_Context *ctx = open(e, "te.bin");
    QVERIFY(ctx);
    const double t = kStart + 70.1;
    double te[6], teSeconds[6], ve[6], veSeconds[6], venus[6], venusSeconds[6];
    QCOMPARE(pleph(ctx, t, 0.0, kKm, 17, 0, te), 0);
    QCOMPARE(pleph(ctx, t, 0.0, kKm | kSeconds, 17, 0, teSeconds), 0);
    QVERIFY(near(te[0], expected(e, 14, 0, t).value, 1e-12));
    QVERIFY(near(te[1], expected(e, 14, 0, t).ratePerDay, 1e-6));
    for (int k = 2; k < 6; ++k)
        QVERIFY(std::isnan(te[k]));
    // The value is a time in days, so 0.001 becomes 86.4 in seconds. Its rate is days per day, a
    // pure ratio, and stays the same.
    QCOMPARE(teSeconds[0], te[0] * 86400.0);
    QCOMPARE(teSeconds[1], te[1]);
    QCOMPARE(pleph(ctx, t, 0.0, kKm, 18, 0, ve), 0);
    QCOMPARE(pleph(ctx, t, 0.0, kKm | kSeconds, 18, 0, veSeconds), 0);
    QVERIFY(near(ve[2], expected(e, 15, 2, t).value, 1e-12));
    // The value of output 18 is itself per day and is divided once by 86400; its rate is per day
    // squared and is divided twice.
    QVERIFY(near(veSeconds[2], ve[2] / 86400.0, 1e-15));
    QVERIFY(near(veSeconds[5], ve[5] / 86400.0 / 86400.0, 1e-15));
    QCOMPARE(pleph(ctx, t, 0.0, kKm, 1, 11, venus), 0);
    QCOMPARE(pleph(ctx, t, 0.0, kKm | kSeconds, 1, 11, venusSeconds), 0);
    // A position has no time in it, so the seconds flag changes only the rates of a body.
    QCOMPARE(venusSeconds[0], venus[0]);
    QVERIFY(near(venusSeconds[4], venus[4] / 86400.0, 1e-15));
    double core[6];
    QCOMPARE(pleph(ctx, t, 0.0, 0, 16, 0, core), 0);
    QVERIFY(near(core[0], expected(e, 13, 0, t).value, 1e-12));
    ephcom_free_ctx(ctx);
}

void TestEphcomInterp::refusals_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("centre");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    // A 13-body file has compact indices 0 to 12, so output 16, which maps to index 13, is the
    // first beyond it.
    QTest::newRow("output 16 of a 13-body file")
        << 16 << 0 << 22
        << "Requested compact body index 13 outside valid range for this particular binary ephemeris";
    QTest::newRow("output 17") << 17 << 0 << 22 << "Requested compact body index 14 outside valid range";
    QTest::newRow("output 18") << 18 << 0 << 22 << "Requested compact body index 15 outside valid range";
    QTest::newRow("target 19")
        << 19 << 10 << 22 << "\nephcom_pleph Error: invalid combination of ntarget = 19 and ncenter = 10\n\n";
    QTest::newRow("centre -1") << 3 << -1 << 22 << "invalid combination of ntarget = 3 and ncenter = -1";
}

void TestEphcomInterp::refusals()
{
    QFETCH(int, target);
    QFETCH(int, centre);
    QFETCH(int, error);
    QFETCH(QString, message);
    ephcom_Context *ctx = open(m_e, "refusals.bin");
    QVERIFY(ctx);
    double r[6];
    QCOMPARE(pleph(ctx, kStart + 1, 0.0, 0, target, centre, r), -1);
    QCOMPARE(errno, error);
    QVERIFY2(QString::fromStdString(m_messages).contains(message), m_messages.c_str());
    QVERIFY(QString::fromStdString(m_messages).startsWith("\nephcom error: "));

    // Requests built by hand: flags missing, a bad centre, an empty list.
    ephcom_Coords coords;
    memset(&coords, 0, sizeof coords);
    coords.barycentric = 1;
    coords.jd[0] = kStart + 1;
    coords.list[10] = 1;
    QCOMPARE(ephcom_interpolate_coords(ctx, &coords), 0);
    // ephcom_pleph works on coordinates already interpolated and refuses any whose list flag is
    // not set. A failing QCOMPARE inside the lambda leaves only the lambda, so the checks after it
    // still run.
    std::string text = captureStream(stderr, [&] { QCOMPARE(ephcom_pleph(&coords, 0, 10, r), -1); });
    QVERIFY2(text.find("Invalid combination of coords->list[0]=0, coords->list[10]=1, ntarget=MERCURY, and "
                       "ncenter=SUN") != std::string::npos,
             text.c_str());
    text = captureStream(stderr, [&] { QCOMPARE(ephcom_pleph(&coords, 14, 10, r), -1); });
    QVERIFY(text.find("Invalid combination of coords->list[14]=0 and ntarget=LIBRATION") !=
            std::string::npos);
    coords.barycentric = 0;
    // Output 13 is nutation, a pair of angles, and cannot serve as an origin; 12 is accepted in
    // derivedOutputsAndCentres.
    coords.centre = 13;
    text = captureStream(stderr, [&] { QCOMPARE(ephcom_interpolate_coords(ctx, &coords), -1); });
    QCOMPARE(errno, 22);
    QVERIFY(text.find("Invalid centre setting (13) in coordinate spec") != std::string::npos);
    // Both arrays are valid for one body, so the count of 0 is the only thing to refuse.
    const int list[1] = {1};
    double *rows[1] = {r};
    text = captureStream(
        stderr, [&] { QCOMPARE(ephcom_interpolate_list_ctx(ctx, kStart, 0.0, 0, 0, list, rows), -1); });
    QVERIFY(text.find("ephcom_interpolate_list_ctx: nbody = 0 < 1") != std::string::npos);
    QCOMPARE(errno, 22);
    ephcom_free_ctx(ctx);
}

void TestEphcomInterp::outsideSpanLeavesContextUntouched()
{
    ephcom_Context *ctx = open(m_e, "span.bin");
    QVERIFY(ctx);
    double r[6];
    // Day 40 loads block 1; its number, Chebyshev time and coefficients are the state each refused
    // call must preserve.
    QCOMPARE(pleph(ctx, kStart + 40.0, 0.0, 0, 1, 10, r), 0);
    const double cached = ctx->last_chebytime;
    const std::vector<double> loaded(ctx->datablock, ctx->datablock + m_e.ncoeff);
    // Near this date neighbouring doubles are about 4.7e-10 apart, so 1e-9 is still a distinct
    // earlier time. NaN compares false with both limits, so a range check that only looks for "too
    // early" or "too late" would let it through.
    for (double t : {kStart - 1e-9, kStart + 96.0 + 1e-6, kStart - 1000.0, double(NAN), double(INFINITY)}) {
        QCOMPARE(pleph(ctx, t, 0.0, 0, 1, 10, r), -1);
        QCOMPARE(errno, 61);
        QVERIFY2(m_messages.find("Time is outside ephemeris range") != std::string::npos, m_messages.c_str());
        QCOMPARE(ctx->current_block, 1);
        QCOMPARE(ctx->last_chebytime, cached);
        QVERIFY(std::equal(loaded.begin(), loaded.end(), ctx->datablock));
    }
    // The second part of the time may carry the date across the end.
    QCOMPARE(pleph(ctx, kStart + 95.0, 1.0, 0, 1, 10, r), 0);
    // 95 + 1 is exactly the end of the file and is accepted; 95 + 1.5 lies half a day past it.
    QCOMPARE(pleph(ctx, kStart + 95.0, 1.5, 0, 1, 10, r), -1);
    ephcom_free_ctx(ctx);
}

void TestEphcomInterp::failedBlockReadLeavesNoStaleBlock()
{
    Ephemeris e = makeEphemeris();
    e.blocks[1][0] += 0.25; // block 1 is refused after it was read into the buffer
    ephcom_Context *ctx = open(e, "stale.bin");
    QVERIFY(ctx);
    double before[6], after[6];
    // Loads block 0, so that the failing call has a valid block to replace.
    QCOMPARE(pleph(ctx, kStart + 5.0, 0.0, kKm, 1, 11, before), 0);
    QCOMPARE(pleph(ctx, kStart + 40.0, 0.0, kKm, 1, 11, after), -1);
    QCOMPARE(errno, 80);
    // The buffer no longer holds block 0 when block 1 is refused. Had the context kept the number
    // 0, the next call for day 5 would have skipped the read and used the wrong coefficients.
    QCOMPARE(ctx->current_block, -1);
    QCOMPARE(pleph(ctx, kStart + 5.0, 0.0, kKm, 1, 11, after), 0);
    for (int k = 0; k < 6; ++k)
        QCOMPARE(after[k], before[k]);
    // Comparing before with after would also pass if both were wrong in the same way, so before is
    // checked against the independent value.
    QVERIFY(near(before[0], expected(e, 1, 0, kStart + 5.0).value, 1e-12));
    ephcom_free_ctx(ctx);
}

void TestEphcomInterp::callsWithinABlockReadNoFile()
{
    ephcom_Context *ctx = open(m_e, "cache.bin");
    QVERIFY(ctx);
    double r[6];
    QCOMPARE(pleph(ctx, kStart + 1.0, 0.0, 0, 3, 10, r), 0);
    // The file loses its blocks: calls inside the loaded block still work, others fail.
    QVERIFY(QFile::resize(m_dir.filePath("cache.bin"), 2 * m_e.ncoeff * 8));
    // Ends at day 31.5, because day 32 already belongs to block 1. The bodies differ from those of
    // the first call, so the whole block must be in memory and not just the coefficients used
    // before.
    for (double t = kStart; t < kStart + 32.0; t += 0.5)
        QCOMPARE(pleph(ctx, t, 0.0, 0, 9, 2, r), 0);
    QCOMPARE(pleph(ctx, kStart + 33.0, 0.0, 0, 3, 10, r), -1);
    QVERIFY2(m_messages.find("ephcom_readbinary_block: Short file") != std::string::npos, m_messages.c_str());
    ephcom_free_ctx(ctx);
}

// Runs the tests without a GUI. The moc output is included below because the class with Q_OBJECT
// is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEphcomInterp)
#include "test_ephcom_interp.moc"
