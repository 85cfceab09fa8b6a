// Tile-file downloads of the engine against a local HTTP server: the file gets
// its final name when complete, an existing file is not fetched again, a busy
// channel refuses, and a failed answer leaves no file and frees the channel, even when the
// same file is asked again at once.
#include "CachedFileBytes.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"

#include "network/Internet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class InternetDownloadTest : public QObject
{
    Q_OBJECT
  private slots:
    void downloadsAndRenames();
    void existingFileIsSkipped();
    void busyChannelRefuses();
    void failedAnswerLeavesNoFile();
};

void InternetDownloadTest::downloadsAndRenames()
{
    LocalHttpServer server;
    server.answer = testsupport::pictureBytes("PNG", 40);
    QTemporaryDir dir;
    Internet internet(dir.path());
    const QString target = dir.path() + "/cache/textures2/Moon/0/tx_15_0.png-tmp";
    QVERIFY(internet.DownloadFile(server.url("/datas/textureshr2/moon/0/tx_15_0.png"), target, false));
    QVERIFY(!internet.channelDone[5]);
    QTRY_VERIFY(internet.channelDone[5]);
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(server.requests()[0].head.startsWith("GET /datas/textureshr2/moon/0/tx_15_0.png "));
    QTRY_VERIFY(!QFile::exists(target));
    QCOMPARE(testsupport::readFile(dir.path() + "/cache/textures2/Moon/0/tx_15_0.png"), server.answer);
    // Channel 6 is the relief channel, independent of channel 5.
    QVERIFY(internet.DownloadFile2(server.url("/b.png"), dir.path() + "/b.png-tmp", true));
    QVERIFY(internet.channelDone[6]);
    QVERIFY(QFile::exists(dir.path() + "/b.png"));
}

void InternetDownloadTest::existingFileIsSkipped()
{
    LocalHttpServer server;
    QTemporaryDir dir;
    QFile existing(dir.path() + "/tile.jpg");
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    Internet internet(dir.path());
    QVERIFY(internet.DownloadFile(server.url("/tile.jpg"), dir.path() + "/tile.jpg-tmp", false));
    QVERIFY(internet.channelDone[5]);
    QTest::qWait(100);
    QCOMPARE(server.requests().size(), 0);
    QCOMPARE(testsupport::readFile(dir.path() + "/tile.jpg"), QByteArray("old"));
}

void InternetDownloadTest::busyChannelRefuses()
{
    LocalHttpServer server;
    server.status = 0; // never answers: the channel stays busy
    QTemporaryDir dir;
    Internet internet(dir.path());
    QVERIFY(internet.DownloadFile(server.url("/a.jpg"), dir.path() + "/a.jpg-tmp", false));
    QVERIFY(!internet.DownloadFile(server.url("/b.jpg"), dir.path() + "/b.jpg-tmp", false));
    QTRY_COMPARE(server.requests().size(), 1);
}

void InternetDownloadTest::failedAnswerLeavesNoFile()
{
    LocalHttpServer server;
    server.status = 404;
    server.answer = "missing";
    QTemporaryDir dir;
    Internet internet(dir.path());
    QVERIFY(internet.DownloadFile(server.url("/gone.png"), dir.path() + "/gone.png-tmp", true));
    QVERIFY(internet.channelDone[5]);
    QTRY_VERIFY(!QFile::exists(dir.path() + "/gone.png"));
    QTRY_VERIFY(!QFile::exists(dir.path() + "/gone.png-tmp"));

    // The failed answer's file is removed away from the caller; a new transfer to the same file,
    // asked at once, keeps what it receives.
    const QString target = dir.path() + "/again.png";
    for (int round = 0; round < 20; ++round) {
        QFile::remove(target);
        server.status = 404;
        server.answer = "missing";
        QVERIFY(internet.DownloadFile(server.url("/again.png"), target + "-tmp", true));
        QVERIFY(!internet.channelSucceeded[5]);
        server.status = 200;
        server.answer = testsupport::pictureBytes("PNG", 24, round);
        QVERIFY(internet.DownloadFile(server.url("/again.png"), target + "-tmp", true));
        QVERIFY2(internet.channelSucceeded[5], qPrintable(QString::number(round)));
        QCOMPARE(testsupport::readFile(target), server.answer);
    }
    QTRY_VERIFY(!QFile::exists(target + "-tmp"));
}

QTEST_GUILESS_MAIN(InternetDownloadTest)
#include "test_internet_download.moc"
