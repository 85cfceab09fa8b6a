// Unpacking of zip archives: files land under the destination in archive
// order; entries that would leave it (absolute names, "..", drive prefixes,
// symbolic links in the archive, links already on disk) are refused and
// logged; damaged and truncated archives leave no file behind.
#include "TestSupport.h"
#include "ZipFixture.h"

#include "network/ZipExtract.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace
{
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
    if (g_previous)
        g_previous(type, context, text);
}

// Every regular file under folder, relative to it, sorted.
QStringList filesUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}
} // namespace

class ZipExtractTest : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        g_warnings.clear();
        g_previous = qInstallMessageHandler(recordWarnings);
    }
    void cleanup() { qInstallMessageHandler(g_previous); }

    // Files and folders of a sound pack, in archive order, content intact.
    void unpacksAPack()
    {
        QTemporaryDir dir;
        const QString zip = dir.filePath("pack.zip");
        const QByteArray big(300000, 'x'); // larger than one piece of the streamed write
        QVERIFY(zipfixture::write(zip, {zipfixture::folder("data/"), zipfixture::file("data/a.txt", "alpha"),
                                        zipfixture::file("objects/deep/b.bin", big),
                                        zipfixture::file("./c.txt", "gamma"), zipfixture::folder("empty/")}));
        const QString dest = dir.filePath("D/sub");
        const QStringList written = extractZipSafely(zip, dest);
        QCOMPARE(written, (QStringList{dest + "/data/a.txt", dest + "/objects/deep/b.bin", dest + "/c.txt"}));
        QCOMPARE(testsupport::readFile(dest + "/data/a.txt"), QByteArray("alpha"));
        QCOMPARE(testsupport::readFile(dest + "/objects/deep/b.bin"), big);
        QVERIFY(QFileInfo(dest + "/empty").isDir());
        QCOMPARE(filesUnder(dest), (QStringList{"c.txt", "data/a.txt", "objects/deep/b.bin"}));
        QVERIFY(g_warnings.isEmpty());
    }

    void refusesEntriesLeavingTheFolder_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("symlink");
        QTest::newRow("parent") << QByteArray("../evil.txt") << false;
        QTest::newRow("deep parent") << QByteArray("a/b/../../../evil.txt") << false;
        QTest::newRow("backslash parent") << QByteArray("..\\evil.txt") << false;
        QTest::newRow("absolute") << QByteArray("/ABSOLUTE/evil.txt") << false;
        QTest::newRow("drive") << QByteArray("C:/evil.txt") << false;
        QTest::newRow("symbolic link") << QByteArray("link") << true;
    }
    // The hostile entry is refused and logged; the sound entries around it are written.
    void refusesEntriesLeavingTheFolder()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, symlink);
        QTemporaryDir dir;
        const QString zip = dir.filePath("pack.zip");
        const QString dest = dir.filePath("root/D");
        QByteArray entryName = name;
        if (entryName.startsWith("/ABSOLUTE"))
            entryName.replace("/ABSOLUTE", QFile::encodeName(dir.filePath("abs")));
        const zipfixture::Entry hostile = symlink ? zipfixture::link(entryName, QFile::encodeName(dir.path()))
                                                  : zipfixture::file(entryName, "evil");
        QVERIFY(zipfixture::write(
            zip, {zipfixture::file("before.txt", "1"), hostile, zipfixture::file("after.txt", "2")}));
        const QStringList written = extractZipSafely(zip, dest);
        QCOMPARE(written, (QStringList{dest + "/before.txt", dest + "/after.txt"}));
        // Nothing anywhere in the scratch folder but the archive and the two sound files.
        QCOMPARE(filesUnder(dir.path()), (QStringList{"pack.zip", "root/D/after.txt", "root/D/before.txt"}));
        QVERIFY(!QFileInfo(dest + "/link").exists());
        QCOMPARE(g_warnings.size(), 1);
        QVERIFY2(g_warnings.first().contains("extractZipSafely:"), qPrintable(g_warnings.first()));
    }

    // A link already inside the destination that points outside is never written through.
    void refusesALinkOnDisk()
    {
        QTemporaryDir dir;
        const QString dest = dir.filePath("D");
        QVERIFY(QDir().mkpath(dest));
        QVERIFY(QDir().mkpath(dir.filePath("outside")));
        QVERIFY(QFile::link(dir.filePath("outside"), dest + "/out"));
        QVERIFY(QFile::link(dir.filePath("outside/target.txt"), dest + "/file-link.txt"));
        const QString zip = dir.filePath("pack.zip");
        QVERIFY(zipfixture::write(zip, {zipfixture::file("out/x.txt", "evil"),
                                        zipfixture::file("file-link.txt", "evil"),
                                        zipfixture::file("ok.txt", "fine")}));
        QCOMPARE(extractZipSafely(zip, dest), QStringList{dest + "/ok.txt"});
        QVERIFY(filesUnder(dir.filePath("outside")).isEmpty());
        QCOMPARE(g_warnings.size(), 2);
    }

    void unreadableArchives_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("warning");
        QTest::newRow("missing") << "missing"
                                 << "ZIP file missing or empty";
        QTest::newRow("empty") << "empty"
                               << "ZIP file missing or empty";
        QTest::newRow("truncated") << "truncated"
                                   << "cannot read the ZIP";
        QTest::newRow("not a zip") << "text"
                                   << "cannot read the ZIP";
        QTest::newRow("damaged entry") << "damaged" << QStringLiteral("write failed");
        QTest::newRow("folders only") << "folders" << QString();
    }
    // Nothing is unpacked and no file (not even a temporary one) stays behind.
    void unreadableArchives()
    {
        QFETCH(QString, kind);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        const QString zip = dir.filePath("pack.zip");
        const QByteArray content(20000, 'q');
        QByteArray whole =
            zipfixture::bytes(dir.filePath("scratch.zip"), {zipfixture::file("data/big.txt", content)});
        QVERIFY(!whole.isEmpty());
        if (kind == "empty")
            QVERIFY(testsupport::writeFile(zip, QByteArray()));
        else if (kind == "truncated")
            QVERIFY(testsupport::writeFile(zip, whole.left(whole.size() / 2)));
        else if (kind == "text")
            QVERIFY(testsupport::writeFile(zip, "<html>404 Not Found</html>"));
        else if (kind == "damaged") {
            // A stored-looking run of 'q' deflates to a few bytes after the local header
            // (30 bytes + name); change one of them: inflate fails or the checksum differs.
            const int at = 30 + int(qstrlen("data/big.txt")) + 2;
            whole[at] = char(whole[at] ^ 0x55);
            QVERIFY(testsupport::writeFile(zip, whole));
        } else if (kind == "folders")
            QVERIFY(zipfixture::write(zip, {zipfixture::folder("a/"), zipfixture::folder("a/b/")}));
        const QString dest = dir.filePath("D");
        QVERIFY(extractZipSafely(zip, dest).isEmpty());
        QVERIFY(filesUnder(dest).isEmpty());
        if (warning.isEmpty()) {
            QVERIFY(g_warnings.isEmpty());
        } else {
            QVERIFY(!g_warnings.isEmpty());
            QVERIFY2(g_warnings.first().contains(warning), qPrintable(g_warnings.join('\n')));
        }
    }

    void boundsRefuseTheArchive_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("warning");
        QTest::newRow("1 MB packing 1 GiB") << "bomb"
                                            << "archive refused";
        QTest::newRow("more entries than allowed") << "entries"
                                                   << "archive refused";
        // The content is cut at the announced size, which then fails its checksum.
        QTest::newRow("an entry that holds more than it announces") << "liar"
                                                                    << "write failed";
    }
    // An archive over a bound writes nothing at all: the bomb is refused on its directory before
    // a byte is unpacked, as is an archive of too many entries; an entry longer than announced
    // leaves no file.
    void boundsRefuseTheArchive()
    {
        QFETCH(QString, kind);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        const QString zip = dir.filePath("pack.zip");
        if (kind == "bomb") {
            QVERIFY(zipfixture::writeZeros(zip, "zeros.dat", qint64(1024) * 1024 * 1024));
            QVERIFY2(QFileInfo(zip).size() < 2 * 1024 * 1024,
                     qPrintable(QString::number(QFileInfo(zip).size())));
        } else if (kind == "entries") {
            QList<zipfixture::Entry> many;
            for (int i = 0; i <= ZipMaxEntries; ++i)
                many << zipfixture::file(QByteArray("f") + QByteArray::number(i), "x");
            QVERIFY(zipfixture::write(zip, many));
        } else {
            QVERIFY(zipfixture::write(zip, {zipfixture::file("big.dat", QByteArray(5 * 1024 * 1024, '\0'))}));
            QVERIFY(zipfixture::announceUnpackedSize(zip, 1000));
        }
        const QString dest = dir.filePath("D");
        QVERIFY(extractZipSafely(zip, dest).isEmpty());
        QCOMPARE(filesUnder(dest), QStringList());
        QVERIFY2(g_warnings.join('\n').contains(warning), qPrintable(g_warnings.join('\n')));
    }

    // 20 000 entries unpack on a worker thread: the calling thread's event loop keeps turning
    // (a 20 ms timer is never held 100 ms), the progress rises to 100 and every file is written.
    void manyEntriesLeaveTheEventLoopTurning()
    {
        QTemporaryDir dir;
        const QString zip = dir.filePath("many.zip");
        QList<zipfixture::Entry> many;
        for (int i = 0; i < 20000; ++i)
            many << zipfixture::file(
                QByteArray("d") + QByteArray::number(i % 50) + "/f" + QByteArray::number(i), "y");
        QVERIFY(zipfixture::write(zip, many));
        QElapsedTimer clock;
        qint64 last = -1;
        qint64 longestGap = 0;
        int beats = 0;
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        connect(&beat, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            if (last >= 0)
                longestGap = std::max(longestGap, now - last);
            last = now;
            ++beats;
        });
        QList<int> progress;
        clock.start();
        beat.start(20);
        const QStringList written = extractZipInBackground(
            zip, dir.filePath("D"), [&progress](int percent) { progress << percent; }, 50);
        beat.stop();
        QCOMPARE(written.size(), 20000);
        QCOMPARE(filesUnder(dir.filePath("D")).size(), 20000);
        QVERIFY2(beats >= 3, qPrintable(QString::number(beats)));
        QVERIFY2(longestGap < 100, qPrintable(QString::number(longestGap)));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), 100);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    }

    void safeEntryPaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("relative");
        QTest::newRow("plain") << "a/b.txt"
                               << "a/b.txt";
        QTest::newRow("dots dropped") << "./a/./b.txt"
                                      << "a/b.txt";
        QTest::newRow("backslashes") << "a\\b.txt"
                                     << "a/b.txt";
        QTest::newRow("double slash") << "a//b.txt"
                                      << "a/b.txt";
        QTest::newRow("dotted name kept") << "a/..b/c..txt"
                                          << "a/..b/c..txt";
        QTest::newRow("parent") << "a/../b.txt"
                                << "";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "";
        QTest::newRow("drive") << "c:evil"
                               << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void safeEntryPaths()
    {
        QFETCH(QString, name);
        QFETCH(QString, relative);
        QCOMPARE(SafeZipEntryPath(name), relative);
    }
};

QTEST_GUILESS_MAIN(ZipExtractTest)
#include "test_zip_extract.moc"
