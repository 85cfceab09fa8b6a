// The blocking download of the start-up: a complete answer replaces the file,
// an error status or a silent server leaves it as it was, the wait ends at its
// time-out, and an abort set before refuses the download.
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "network/Internet.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

class DownloadWaitTest : public QObject
{
    Q_OBJECT
  private slots:
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(bool, replaced);
        LocalHttpServer server;
        server.status = status;
        server.answer = QByteArray("line 1\r\nline 2\r\n\x00\xff", 18);
        QTemporaryDir dir;
        const QString target = dir.path() + "/v.ini";
        QVERIFY(testsupport::writeFile(target, "previous"));
        Internet internet(dir.path());
        QCOMPARE(internet.DownloadFileWait(target, server.url("/version301-qt6.htm"), 5000), replaced);
        QCOMPARE(testsupport::readFile(target), replaced ? server.answer : QByteArray("previous"));
        QTRY_VERIFY(!QFile::exists(target + "-tmp"));
        QVERIFY(internet.channelDone[5]);
    }

    void silentServerTimesOut()
    {
        LocalHttpServer server;
        server.status = 0; // reads the request, never answers
        QTemporaryDir dir;
        Internet internet(dir.path());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!internet.DownloadFileWait(dir.path() + "/v.ini", server.url("/v"), 300));
        QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 3000,
                 qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(!QFile::exists(dir.path() + "/v.ini"));
        QVERIFY(internet.channelDone[5]);
    }

    void abortRefuses()
    {
        LocalHttpServer server;
        QTemporaryDir dir;
        Internet internet(dir.path());
        internet.AbortAll();
        QVERIFY(internet.abortFlag);
        QVERIFY(!internet.DownloadFileWait(dir.path() + "/v.ini", server.url("/v"), 1000));
        QVERIFY(server.requests().isEmpty());
    }

    // An abort from an event handled during the wait ends the wait at once.
    void abortDuringTheWait()
    {
        LocalHttpServer server;
        server.status = 0;
        QTemporaryDir dir;
        Internet internet(dir.path());
        QTimer::singleShot(100, &internet, [&internet] { internet.AbortAll(); });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!internet.DownloadFileWait(dir.path() + "/v.ini", server.url("/v"), 5000));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(DownloadWaitTest)
#include "test_download_wait.moc"
