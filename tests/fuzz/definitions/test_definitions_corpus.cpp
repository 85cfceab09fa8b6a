// Replays the definition-file fuzz entry over a deterministic corpus: one
// file holding a valid group of every definition format, and its mutations
// (cuts, flipped bytes, invalid UTF-8, huge lines, numbers made text, huge
// entry numbers). ORVALON3_FUZZ_SEEDS, when set, names a folder where the
// corpus is also written (seeds for libFuzzer).
#include <QDir>
#include <QtTest>

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace
{

const QByteArray kAllFormats =
    "[General]\nname=Probe\nmodule=m\nmethod=tle\nfile=a.png\ncube=true\ncube_right=r\n3d=1\nscale=2\n"
    "ver_lin=1.0\nNote 7 3=note\nNote 1 3=star, bright\nsphere=true\nluminosity=0.5\ncube_front=f\n"
    "[DSS 0]\nserver=S\nname_0=T\nurl_0=http://u\ncolor_0=c\n"
    "[Moon]\nname0=Tycho\nlat0=-43.3\nlon0=-11.2\ndiam0=85\nzoom0=1\ntype0=1\n"
    "[LEARNING_0]\nelement_en=Lesson\nlink=1\n"
    "[ELEMENT_0]\ntext_en=Step\nmode=Planetarium\nJJ=2451545\n"
    "[OBJECT 0]\nName=A/B\nMean_Diameter=1\nRotation_period=2\nAlbedo=0.1\nScale=1\nSize=3\n"
    "[Eyepieces]\ndescription eyepiece 0=E\neyespiece length 0=25\ndescription ccd 4=C\nccd width 4=0.5\n"
    "[PACK]\npack_version=3\n[PATCH]\npatch_version=30100\n"
    "[events_0]\ndate=2024-05-01 12:30:30.5\nname=Launch\n[menu_0]\nname=Web\nurl=http://x\n"
    "[Object number 0]\nFile=f.png\nName=M 31\nRA=10.6\nDe=41.2\n"
    "[file_0]\nname=m\nos=L\nversion=2\nlist=a,b\n[server_0]\nname=S\nurl=http://s\n"
    "[betelgeuse]\nmagnitude=1.2\n"
    "<id>SYSTEM)</id>\nskip\n1 25544U\n2 25544\n";

QList<QByteArray> corpus()
{
    QList<QByteArray> files{kAllFormats, QByteArray()};
    std::mt19937 random(20240612u);
    const QByteArray inserts[] = {"\xff\xfe\xc3", "\n[",    "=",           "%20",
                                  "\\",           "\"",     ",",           "\r\n",
                                  "nan",          "-1e999", "99999999999", QByteArray(1, '\0')};
    for (int n = 0; n < 12; ++n) {
        files.append(kAllFormats.left(int(random() % uint32_t(kAllFormats.size()))));
        QByteArray b = kAllFormats;
        for (int k = 0; k < 1 + n % 6; ++k)
            b[int(random() % uint32_t(b.size()))] = char(random());
        files.append(b);
        b = kAllFormats;
        const QByteArray &insert = inserts[random() % std::size(inserts)];
        b.insert(int(random() % uint32_t(b.size())), insert);
        files.append(b);
        // Every digit of a stretch turned into a letter: numbers that do not parse.
        b = kAllFormats;
        const int from = int(random() % uint32_t(b.size()));
        for (int i = from; i < std::min<int>(int(b.size()), from + 200); ++i)
            if (b[i] >= '0' && b[i] <= '9')
                b[i] = char('a' + (b[i] - '0'));
        files.append(b);
    }
    // A huge line, entry numbers far apart, and a long run of numbered entries.
    files.append(kAllFormats + "[DSS 1]\nserver=" + QByteArray(1 << 20, 'x') + "\nname_0=a\nurl_0=b\n");
    files.append("[Eyepieces]\ndescription eyepiece 2147483647=A\ndescription eyepiece 2147483648=B\n"
                 "description eyepiece -1=C\n");
    QByteArray many;
    for (int i = 0; i < 300; ++i)
        many += "[OBJECT " + QByteArray::number(i) + "]\nName=O\nScale=1\n[LEARNING_" +
                QByteArray::number(i) + "]\nelement_en=L\n[events_" + QByteArray::number(i) + "]\nname=E\n";
    files.append(many);
    return files;
}

} // namespace

class TestDefinitionsCorpus : public QObject
{
    Q_OBJECT

  private slots:
    void replay()
    {
        const QList<QByteArray> files = corpus();
        const QByteArray seeds = qgetenv("ORVALON3_FUZZ_SEEDS");
        if (!seeds.isEmpty())
            QDir().mkpath(QString::fromLocal8Bit(seeds));
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (!seeds.isEmpty()) {
                QFile seed(QString::fromLocal8Bit(seeds) + QStringLiteral("/definitions_%1").arg(i));
                if (seed.open(QIODevice::WriteOnly))
                    seed.write(files[i]);
            }
            QCOMPARE(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(files[i].constData()),
                                            size_t(files[i].size())),
                     0);
        }
    }
};

QTEST_GUILESS_MAIN(TestDefinitionsCorpus)
#include "test_definitions_corpus.moc"
