// Replays the zone-reader fuzz entry over a deterministic corpus: valid zone
// data of every format from the record encoders, then cuts, flipped bytes,
// extreme values (NaN, infinities, out-of-range integers) and damaged tile
// answers. ORVALON3_FUZZ_SEEDS, when set, names a folder where the corpus is
// also written (seeds for libFuzzer).
#include "catalogues/ZoneRecordWriters.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

// Feeds generated byte strings to one fuzz entry and checks that it returns 0. validZone() builds
// an input whose first byte is the kind and whose remainder comes from one to five record passes;
// corpus() adds three damaged variants that leave that byte alone. Both draw from one generator,
// so adding or reordering a draw changes the inputs after it. The replay writes an input to the
// seed folder only after the entry has returned, so one that crashes it is not saved.
extern "C" int ZoneFuzzTestOneInput(const uint8_t *data, size_t size);

namespace
{

QByteArray validZone(int kind, std::mt19937 &random)
{
    QByteArray bytes;
    const int count = 1 + int(random() % 5);
    for (int i = 0; i < count; ++i) {
        // The cast to int comes before the subtraction because the generator's result is unsigned:
        // a draw of 0 must give -90.00 degrees, and 17999 gives 89.99.
        const float a = float(random() % 36000) / 100.0f, d = float(int(random() % 18000) - 9000) / 100.0f;
        GaiaFileRecord g;
        g.raDegrees = a;
        g.decDegrees = d;
        g.magnitude = double(random() % 26000) / 1000.0;
        g.hd = i % 2 ? 39801 : 0;
        // The first identifier does not fit in 32 bits; later records carry 1 to 4.
        g.sourceId = i == 0 ? 379224622734044800LL : i;
        g.parallax = float(int(random() % 200) - 50);
        DeepSkyFileRecord n;
        n.raDegrees = a;
        n.decDegrees = d;
        n.magnitude = float(random() % 20);
        n.name = i % 2 ? QStringLiteral("B033") : QStringLiteral("NGC  %1").arg(i);
        n.nedNotes = QStringLiteral("Nébuleuse");
        EDSCFileRecord e;
        e.raDegrees = a;
        e.decDegrees = d;
        e.visualMagnitude = i % 2 ? 99.0f : float(i);
        switch (kind) {
        case 0: {
            BSC5FileRecord b;
            b.raDegrees = a;
            b.decDegrees = d;
            b.spectralType = "A0V";
            bytes += EncodeBSC5Record(b);
            break;
        }
        // Kinds 1 and 3 share one record layout, as do 2 and 4, so only the leading kind byte
        // tells them apart.
        case 1:
        case 3:
            bytes += EncodeGaiaPart1Record(g);
            break;
        case 2:
        case 4:
            bytes += EncodeGaiaPart23Record(g);
            break;
        case 5:
            bytes += EncodeOpenNGCRecord(n);
            break;
        case 6:
            bytes += EncodeEDSCRecord(e);
            break;
        case 7:
            bytes += EncodeSACRecord(n);
            break;
        case 8:
            bytes += EncodeGaiaTileRecord(a * 0.01745f, d * 0.01745f, g.magnitude);
            break;
        case 9:
            // For i = 0 the line reads "122.5 45.0 13.5", for i = 4 "123.3 45.4 17.5".
            bytes += QByteArray::number(122.5 + 0.2 * i) + " 45." + QByteArray::number(i) + " 1" +
                     QByteArray::number(3 + i) + ".5\n";
            break;
        // Kind 10 ends up here: each pass adds 0 to 299 copies of one byte.
        default:
            bytes += QByteArray(int(random() % 300), char(random()));
        }
    }
    if (kind == 9)
        bytes.prepend("12300+4500#header\n---- ----\n");
    return char(kind) + bytes;
}

// In the literals near the end, an octal escape takes at most three digits, so "\01122222" is the
// kind byte 9 followed by the text "22222".
QList<QByteArray> corpus()
{
    std::mt19937 random(20240612u);
    const float extremes[] = {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              0.0f,
                              -0.0f,
                              1e38f,
                              -1e38f,
                              1e-45f};
    QList<QByteArray> files;
    for (int kind = 0; kind < 11; ++kind) {
        for (int n = 0; n < 40; ++n) {
            const QByteArray seed = validZone(kind, random);
            files << seed;
            // Cut anywhere.
            files << seed.left(1 + int(random() % uint32_t(seed.size())));
            // A float made extreme at a random 4-byte-aligned place of the first record.
            QByteArray b = seed;
            // The size test keeps the divisor below above zero. With 21 bytes, (21 - 5) / 4 = 4
            // allows offsets 1, 5, 9 and 13, so the four bytes replaced lie inside the buffer and
            // its length stays the same.
            if (b.size() > 9) {
                const float x = extremes[random() % std::size(extremes)];
                b.replace(1 + 4 * int(random() % uint32_t((b.size() - 5) / 4)), 4,
                          QByteArray(reinterpret_cast<const char *>(&x), 4));
            }
            files << b;
            // A few random bytes anywhere.
            b = seed;
            for (int i = 0; i < 1 + n % 8; ++i)
                b[1 + int(random() % uint32_t(b.size() - 1))] = char(random());
            files << b;
        }
    }
    // Tile answers without blanks, with one blank, huge numbers and odd tile names.
    for (const char *text : {"12300+4500123 45 15\n", "\0011 2\n", "\011\n\n\n", "\011e999 1e999 1e999\n",
                             "\01122222+9999 -5 1e308 400\n", "\011-4500+12300 -0.1 45.3 14\n"})
        files << QByteArray(text);
    return files;
}

} // namespace

class TestZonesCorpus : public QObject
{
    Q_OBJECT

  private slots:
    void replay()
    {
        const QList<QByteArray> files = corpus();
        const QString seeds = qEnvironmentVariable("ORVALON3_FUZZ_SEEDS");
        if (!seeds.isEmpty())
            QDir().mkpath(seeds);
        int i = 0;
        for (const QByteArray &file : files) {
            QCOMPARE(ZoneFuzzTestOneInput(reinterpret_cast<const uint8_t *>(file.constData()),
                                          size_t(file.size())),
                     0);
            if (!seeds.isEmpty()) {
                QFile out(QStringLiteral("%1/zones-%2").arg(seeds).arg(i++, 4, 10, QLatin1Char('0')));
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(file);
            }
        }
        // Eleven kinds, 40 rounds and 4 files a round, plus 6 literals, make 1766; the bound
        // catches a corpus that has shrunk badly.
        QVERIFY(files.size() > 400);
    }
};

QTEST_GUILESS_MAIN(TestZonesCorpus)
#include "test_zones_corpus.moc"
