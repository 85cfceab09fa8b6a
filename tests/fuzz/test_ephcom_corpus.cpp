// Replays the ephemeris fuzz entry over a deterministic corpus of valid
// synthetic files and their mutations (truncations, flipped bytes, extreme
// counts, offsets and times), so that every build, and the sanitizer build in
// particular, runs the hostile-input paths. ORVALON3_FUZZ_SEEDS, when set,
// names a folder where the corpus is also written (seeds for libFuzzer).
#include "../ephemeris/test_ephcom_fixture.h"
#include "ephemeris/ephcom.h"

#include <QDir>
#include <QtTest>

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

using namespace ephcomfixture;

namespace
{

QList<QByteArray> corpus()
{
    QList<QByteArray> files;
    std::mt19937 random(20240611u);
    const uint32_t extremes[] = {0u,   1u,   2u,    3u,    12u,         13u,         16u,        17u,
                                 400u, 401u, 4000u, 4001u, 0x7fffffffu, 0x80000000u, 0xffffffffu};
    const double times[] = {NAN,    INFINITY,  -INFINITY,  0.0,       -1.0,  1e300,
                            -1e300, 2451536.5, 2451536.25, 2451632.5, 1e-320};
    for (int npt : {13, 16})
        for (int layout : {0, 1}) {
            if (layout == 0 && npt != 13)
                continue;
            for (int mode : {1, 2, 3}) {
                Ephemeris e = makeEphemeris(npt, npt == 16 ? 7 : -1);
                const QByteArray seed = encode(e, layout, mode);
                files.append(seed);
                const int record = e.ncoeff * 8;
                for (int n = 0; n < 60; ++n) {
                    // Cut anywhere.
                    files.append(seed.left(int(random() % uint32_t(seed.size()))));
                    // A 32-bit field of the header made extreme.
                    QByteArray b = seed;
                    const int field = layout == 1 ? 4 * int(random() % 70) : 2652 + 4 * int(random() % 51);
                    b.replace(field, 4, i32(extremes[random() % std::size(extremes)], mode));
                    files.append(b);
                    // A double of the header or of a block time made extreme.
                    b = seed;
                    const int at =
                        n % 2 ? (layout == 1 ? 12 + 8 * int(random() % 3) : 2652 + 8 * int(random() % 3))
                              : (2 + int(random() % 3)) * record + 8 * int(random() % 2);
                    b.replace(at, 8, f64(times[random() % std::size(times)], mode));
                    files.append(b);
                    // A few random bytes anywhere.
                    b = seed;
                    for (int k = 0; k < 1 + n % 8; ++k)
                        b[int(random() % uint32_t(b.size()))] = char(random());
                    files.append(b);
                }
            }
        }
    // Text forms: valid, cut and damaged.
    const QByteArray text =
        "KSIZE=    12    NCOEFF=     6\n \nGROUP   1010\n \nT\nS\nF\n \nGROUP   1030\n \n"
        "  2451536.50  2451568.50         32.\n \nGROUP   1040\n \n     3     6\n"
        "  DENUM   AU      EMRAT                                                           \n"
        " \nGROUP   1041\n \n     3\n  0.4D+03  0.1D+09  0.8D+02\n \nGROUP   1050\n \n"
        "     3     7     7     7     7     7     7     7     7     7     7     7     7\n"
        "     1     0     0     0     0     0     0     0     0     0     0     0     0\n"
        "     1     0     0     0     0     0     0     0     0     0     0     0     0\n"
        " \nGROUP   1070\n \n     1     6\n 2451536.5 2451568.5 1.0\n 2.0 3.0 4.0\n";
    files.append(text);
    for (int n = 0; n < 200; ++n) {
        QByteArray b = text.left(int(random() % uint32_t(text.size() + 1)));
        if (n % 2 && !b.isEmpty())
            b[int(random() % uint32_t(b.size()))] = "0123456789 -DE.\n"[random() % 16];
        files.append(b);
    }
    files.append(QByteArray());
    return files;
}

} // namespace

class TestEphcomCorpus : public QObject
{
    Q_OBJECT
  private slots:
    void replayCorpus();
};

void TestEphcomCorpus::replayCorpus()
{
    const QList<QByteArray> files = corpus();
    const QString seeds = qEnvironmentVariable("ORVALON3_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        QDir().mkpath(seeds);
        for (int i = 0; i < files.size(); ++i)
            writeBytes(QDir(seeds).filePath(QString("seed%1").arg(i, 5, 10, QChar('0'))), files[i]);
    }
    // The library prints a message for every refusal: keep them out of the test log.
    int accepted = 0;
    captureStream(stdout, [&] {
        captureStream(stderr, [&] {
            for (const QByteArray &f : files)
                LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(f.constData()), size_t(f.size()));
        });
    });
    // The valid seeds still open after all that.
    for (int mode : {1, 2, 3}) {
        const QByteArray seed = encode(makeEphemeris(), 1, mode);
        QTemporaryDir dir;
        writeBytes(dir.filePath("seed.bin"), seed);
        ephcom_Context *ctx = ephcom_new_ctx(dir.filePath("seed.bin").toLocal8Bit().constData());
        accepted += ctx != nullptr;
        ephcom_free_ctx(ctx);
    }
    QCOMPARE(accepted, 3);
    QVERIFY(files.size() > 1000);
}

QTEST_GUILESS_MAIN(TestEphcomCorpus)
#include "test_ephcom_corpus.moc"
