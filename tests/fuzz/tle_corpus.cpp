// Replays the two-line element fuzz entry over a deterministic corpus: real
// element sets (near-earth, deep-space, resonant, decayed) and their mutations
// (cut lines, flipped characters, extreme digits, blanks, signs, bytes out of
// range, long lines), so that every build, and the sanitizer build in
// particular, runs the hostile-input paths of the parser and the models.
#include <QtTest>

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace
{

QList<QByteArray> seeds()
{
    return {
        "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
        "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537",
        "1 11801U          80230.29629788  .01431103  00000-0  14311-1      13\n"
        "2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848    13",
        "1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190\n"
        "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891",
        "1 21897U 92011A   06176.02341244 -.00001273  00000-0 -13525-3 0  3044\n"
        "2 21897  62.1749 198.0096 7421690 253.0462  20.1561  2.01269994104880",
        "1 23333U 94071A   94305.49999999 -.00172956  26967-3  10000-3 0    15\n"
        "2 23333  28.7490   2.3720 9728298  30.4360   1.3500  0.07309491    70",
        "1 33333U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534\n"
        "2 33333  96.4736 157.9986 9950000 244.0492 110.6523  4.00004038 10708",
    };
}

QList<QByteArray> corpus()
{
    QList<QByteArray> files;
    std::mt19937 random(20240612u);
    const char replacements[] = "0123456789 -+.eE\t\x7f\x80\xff\0Xz9";
    for (const QByteArray &seed : seeds()) {
        files.append(seed);
        for (int n = 0; n < 300; ++n) {
            QByteArray b = seed;
            switch (n % 5) {
            case 0: // cut anywhere
                b = b.left(int(random() % uint32_t(b.size() + 1)));
                break;
            case 1: // a few characters replaced
                for (int k = 0; k < 1 + n % 4; ++k)
                    b[int(random() % uint32_t(b.size()))] =
                        replacements[random() % (sizeof replacements - 1)];
                break;
            case 2: // a numeric field made extreme
                b.replace(int(random() % 60), 8, n % 2 ? "99999999" : "-0000000");
                break;
            case 3: // a long line
                b.insert(int(random() % uint32_t(b.size())), QByteArray(int(random() % 200), '7'));
                break;
            default: // random bytes
                for (int k = 0; k < 8; ++k)
                    b[int(random() % uint32_t(b.size()))] = char(random());
                break;
            }
            files.append(b);
        }
    }
    files.append(QByteArray());
    files.append(QByteArray("\n"));
    files.append(QByteArray(500, '1'));
    return files;
}

} // namespace

class TestTleCorpus : public QObject
{
    Q_OBJECT
  private slots:
    void replay()
    {
        const QList<QByteArray> files = corpus();
        const QByteArray seedsDir = qgetenv("ORVALON3_FUZZ_SEEDS");
        int n = 0;
        for (const QByteArray &f : files) {
            QCOMPARE(
                LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(f.constData()), size_t(f.size())),
                0);
            if (!seedsDir.isEmpty()) {
                QFile out(QString::fromLocal8Bit(seedsDir) + QString("/tle_%1").arg(n));
                if (out.open(QIODevice::WriteOnly))
                    out.write(f);
            }
            ++n;
        }
    }
};

QTEST_GUILESS_MAIN(TestTleCorpus)
#include "tle_corpus.moc"
