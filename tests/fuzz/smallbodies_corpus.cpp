// Replays the fuzz entries of the small-body readers (MPC element lines,
// exoplanet catalogue, trajectory tables) over a deterministic corpus made
// from the real sample files and their mutations: cuts, flipped bytes,
// inserted separators, quotes, carriage returns and zero bytes, dropped and
// doubled characters, very long lines. ORVALON3_FUZZ_SEEDS, when set, names a
// folder where the corpus is also written (seeds for libFuzzer).
#include "TestSupport.h"

#include <QDir>
#include <QtTest>

#include <random>

int FuzzMpcFiles(const uint8_t *data, size_t size);
int FuzzExoplanets(const uint8_t *data, size_t size);
int FuzzTrajectories(const uint8_t *data, size_t size);

namespace
{

// The first lines of a sample file (the whole file when lines is 0).
QByteArray seed(const QString &relative, int lines)
{
    const QByteArray text = testsupport::readFile(testsupport::dataSource(relative));
    if (lines == 0)
        return text;
    qsizetype at = 0;
    for (int i = 0; i < lines && at >= 0; ++i)
        at = text.indexOf('\n', at + 1);
    return at < 0 ? text : text.left(at + 1);
}

QList<QByteArray> mutations(const QByteArray &base, std::mt19937 &random, int count)
{
    QList<QByteArray> out{base, QByteArray()};
    const char inserts[] = {',', '"', '\r', '\n', '\0', ' ', '-', '.', 'e', '9', '\t', '\xc3'};
    for (int n = 0; n < count; ++n) {
        QByteArray b = base;
        const auto pick = [&] { return qsizetype(random() % uint32_t(std::max<qsizetype>(b.size(), 1))); };
        switch (n % 6) {
        case 0: // cut anywhere
            b.truncate(pick());
            break;
        case 1: // random bytes
            for (int k = 0; k < 1 + n % 9; ++k)
                if (!b.isEmpty())
                    b[pick()] = char(random());
            break;
        case 2: // separators, quotes, line ends inserted
            for (int k = 0; k < 1 + n % 5; ++k)
                b.insert(pick(), inserts[random() % sizeof(inserts)]);
            break;
        case 3: // characters dropped
            for (int k = 0; k < 1 + n % 5; ++k)
                if (!b.isEmpty())
                    b.remove(pick(), 1 + qsizetype(random() % 20));
            break;
        case 4: // a very long run inside a line
            b.insert(pick(), QByteArray(int(1000 + random() % 5000), "x 9,\""[random() % 5]));
            break;
        default: // a slice repeated
            if (!b.isEmpty()) {
                const qsizetype from = pick();
                b.insert(pick(), b.mid(from, 1 + qsizetype(random() % 300)));
            }
            break;
        }
        out.append(b);
    }
    return out;
}

void writeSeeds(const QString &folder, const QString &prefix, const QList<QByteArray> &files)
{
    QDir().mkpath(folder);
    for (int i = 0; i < files.size(); ++i)
        testsupport::writeFile(QDir(folder).filePath(QString("%1%2").arg(prefix).arg(i, 5, 10, QChar('0'))),
                               files[i]);
}

} // namespace

class TestSmallBodiesCorpus : public QObject
{
    Q_OBJECT
  private slots:
    void replay_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("lines");
        QTest::newRow("numbered asteroids") << 0 << "samples/mpc/MPCORB_excerpt_first10.dat" << 0;
        QTest::newRow("comets") << 0 << "samples/mpc/CometEls_excerpt.txt" << 40;
        QTest::newRow("exoplanets") << 1 << "samples/exoplanets/exoplanet.eu_catalog_legacy98_sample.csv"
                                    << 25;
        QTest::newRow("trajectory, vector table")
            << 2 << "samples/horizons/artemis2_vectors_3h_excerpt_labels-off_DERIVED.txt" << 0;
        QTest::newRow("trajectory, labelled") << 2 << "samples/horizons/artemis2_vectors_3h_excerpt.txt" << 0;
    }
    void replay()
    {
        QFETCH(int, reader);
        QFETCH(QString, file);
        QFETCH(int, lines);
        const QByteArray base = seed(file, lines);
        QVERIFY(!base.isEmpty());
        std::mt19937 random(20261212u + uint32_t(reader));
        const QList<QByteArray> files = mutations(base, random, 600);
        const QString seeds = qEnvironmentVariable("ORVALON3_FUZZ_SEEDS");
        if (!seeds.isEmpty())
            writeSeeds(seeds + QStringLiteral("/%1").arg(reader),
                       QString(QTest::currentDataTag()).replace(' ', '_'), files);
        int (*entry)(const uint8_t *, size_t) = reader == 0   ? FuzzMpcFiles
                                                : reader == 1 ? FuzzExoplanets
                                                              : FuzzTrajectories;
        for (const QByteArray &f : files)
            QCOMPARE(entry(reinterpret_cast<const uint8_t *>(f.constData()), size_t(f.size())), 0);
    }
};

QTEST_GUILESS_MAIN(TestSmallBodiesCorpus)
#include "smallbodies_corpus.moc"
