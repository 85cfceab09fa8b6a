// The request manager against a loopback file server: the end of each
// request judged by its status (file kept or removed), letter case of the
// method, a request without file, a refused method that touches nothing, an
// unwritable target, the first record of a repeated id, and the destruction
// with requests pending (files closed, managers back in the pool).
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "network/InternetManager.h"
#include "network/NetworkSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class RequestManagerTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    static LocalFileServer::Route route(int status, const QByteArray &body)
    {
        LocalFileServer::Route r;
        r.status = status;
        r.body = body;
        return r;
    }

  private slots:
    void endJudgedByStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("kept");
        QTest::newRow("200 get") << 200 << "get" << true;
        QTest::newRow("200 GET") << 200 << "GET" << true;
        QTest::newRow("200 Post") << 200 << "Post" << true;
        QTest::newRow("204") << 204 << "get" << true;
        QTest::newRow("304 counts as failed") << 304 << "get" << false;
        QTest::newRow("404") << 404 << "get" << false;
        QTest::newRow("500") << 500 << "post" << false;
    }
    void endJudgedByStatus()
    {
        QFETCH(int, status);
        QFETCH(QString, method);
        QFETCH(bool, kept);
        LocalFileServer server;
        const QByteArray body = status == 204 || status == 304 ? QByteArray() : QByteArray("answer body");
        server.setRoute("/r", route(status, body));
        // A file of an earlier run is replaced, and removed when the request fails.
        const QString path = dir.filePath(QStringLiteral("deep/er/%1.out").arg(QTest::currentDataTag()));
        QVERIFY(testsupport::writeFile(path, "old content"));

        InternetManager manager;
        manager.StartRequest(QUrl(server.url("/r")), 3, method, path);
        QCOMPARE(manager.PendingCount(), 1);
        QTRY_COMPARE(manager.PendingCount(), 0);
        QCOMPARE(QFile::exists(path), kept);
        if (kept)
            QCOMPARE(testsupport::readFile(path), body);
        QCOMPARE(server.requestCount(), 1);
        QVERIFY(server.requestHeads().first().startsWith(method.toUpper().toLatin1() + " /r HTTP/1.1"));
    }

    // No answer at all (nobody listening): status 0, a failure; the file goes.
    void connectionRefused()
    {
        quint16 port = 0;
        {
            LocalFileServer probe;
            port = probe.port();
        }
        const QString path = dir.filePath(QStringLiteral("refused.out"));
        InternetManager manager;
        manager.StartRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), 1, "get", path);
        QTRY_COMPARE(manager.PendingCount(), 0);
        QVERIFY(!QFile::exists(path));
    }

    // Without a file path the request runs and ends; nothing is written.
    void withoutFile()
    {
        LocalFileServer server;
        server.setFile("/r", "data");
        InternetManager manager;
        manager.StartRequest(QUrl(server.url("/r")), 1, "GET", QString());
        QCOMPARE(manager.PendingCount(), 1);
        QTRY_COMPARE(manager.PendingCount(), 0);
        QCOMPARE(server.requestCount(), 1);
    }

    // A method other than get and post: no request, the target file untouched.
    void refusedMethod()
    {
        LocalFileServer server;
        server.setFile("/r", "data");
        const QString path = dir.filePath(QStringLiteral("put.out"));
        QVERIFY(testsupport::writeFile(path, "keep me"));
        InternetManager manager;
        manager.StartRequest(QUrl(server.url("/r")), 1, "PUT", path);
        QCOMPARE(manager.PendingCount(), 0);
        QTest::qWait(100);
        QCOMPARE(server.requestCount(), 0);
        QCOMPARE(testsupport::readFile(path), QByteArray("keep me"));
    }

    // A target that cannot be opened: no request.
    void unwritableTarget()
    {
        LocalFileServer server;
        server.setFile("/r", "data");
        InternetManager manager;
        // A folder stands where the file should be.
        manager.StartRequest(QUrl(server.url("/r")), 1, "get", dir.path());
        QCOMPARE(manager.PendingCount(), 0);
        QTest::qWait(100);
        QCOMPARE(server.requestCount(), 0);
    }

    // Two requests under one id: RemoveRequest ends the first one started.
    void repeatedIdActsOnTheFirst()
    {
        LocalFileServer server;
        LocalFileServer::Route silent;
        silent.mode = LocalFileServer::Mode::Silent;
        server.setRoute("/a", silent);
        server.setRoute("/b", silent);
        InternetManager manager;
        manager.StartRequest(QUrl(server.url("/a")), 9, "get", dir.filePath("first.out"));
        manager.StartRequest(QUrl(server.url("/b")), 9, "get", dir.filePath("second.out"));
        QTRY_COMPARE(server.requestCount(), 2);
        manager.RemoveRequest(9);
        QCOMPARE(manager.PendingCount(), 1);
        manager.RemoveRequest(9);
        QCOMPARE(manager.PendingCount(), 0);
        manager.RemoveRequest(9); // nothing left: no effect
        QCOMPARE(manager.PendingCount(), 0);
    }

    // Destroyed with requests pending: every file closed (still on disk, as
    // written so far), every manager back in the pool.
    void destructionReleasesEverything()
    {
        LocalFileServer server;
        LocalFileServer::Route silent;
        silent.mode = LocalFileServer::Mode::Silent;
        server.setRoute("/a", silent);
        server.setRoute("/b", silent);
        auto &pool = internet::NetworkAccessManagerPool::Instance();
        const QString first = dir.filePath("pending-1.out");
        const QString second = dir.filePath("pending-2.out");
        int idleWhileRunning = 0;
        {
            InternetManager manager;
            manager.StartRequest(QUrl(server.url("/a")), 1, "get", first);
            manager.StartRequest(QUrl(server.url("/b")), 2, "post", second);
            QTRY_COMPARE(server.requestCount(), 2);
            idleWhileRunning = pool.IdleCount();
        }
        QCOMPARE(pool.IdleCount(), qMin(pool.MaxSize(), idleWhileRunning + 2));
        QVERIFY(QFileInfo::exists(first));
        QVERIFY(QFileInfo::exists(second));
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadWrite)); // not held open any more
    }

    void settingsAreForwarded()
    {
        InternetManager manager;
        manager.SetProxy(QString::fromUtf8("proxy.exämple"), 3128);
        manager.SetTransferTimeout(1234);
        auto &settings = internet::NetworkSettings::Instance();
        QCOMPARE(settings.ProxyHost(), QString::fromUtf8("proxy.exämple").toUtf8());
        QCOMPARE(settings.ProxyPort(), 3128);
        QCOMPARE(settings.TransferTimeout(), 1234);
        manager.SetProxy(QString(), 0);
        manager.SetTransferTimeout(30000);
    }
};

QTEST_GUILESS_MAIN(RequestManagerTest)
#include "test_request_manager.moc"
