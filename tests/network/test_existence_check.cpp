// The existence check against loopback HTTPS servers on a thread of their own
// (the check blocks this thread): the request it writes, the status it
// accepts, one connection kept over many checks, servers that close the
// connection, an answer that comes too late, a peer that never completes the
// handshake, and a server whose certificate is not trusted.
#include "TestSupport.h"
#include "ThreadedTlsServer.h"
#include "TlsTestAuthority.h"

#include "network/Internet.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class ExistenceCheckTest : public QObject
{
    Q_OBJECT
  private:
    std::unique_ptr<TlsTestAuthority> tls;
    QTemporaryDir dir;

    static void addRoutes(ThreadedTlsServer &server)
    {
        server.setRoute(QStringLiteral("/orvalon3/datas/DSS/a.jpg"), {200, "jpeg bytes", 0});
        server.setRoute(QStringLiteral("/orvalon3/datas/Gaia_EDR3/b.bin"), {200, "bin", 0});
        server.setRoute(QStringLiteral("/moved.jpg"), {301, "moved", 0});
        server.setRoute(QStringLiteral("/error.jpg"), {500, "broken", 0});
        server.setRoute(QStringLiteral("/a b/é.jpg"), {200, "named", 0});
        server.setRoute(QStringLiteral("/a%20b/%C3%A9.jpg"), {200, "named", 0});
    }

  private slots:
    void initTestCase()
    {
        tls = std::make_unique<TlsTestAuthority>();
        QVERIFY2(tls->isValid(), qPrintable(tls->errorText()));
        QVERIFY(dir.isValid());
    }
    void cleanupTestCase() { tls.reset(); }

    void answers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("requestLine");
        QTest::newRow("survey tile") << "/orvalon3/datas/DSS/a.jpg" << true
                                     << QByteArray("HEAD /orvalon3/datas/DSS/a.jpg HTTP/1.1");
        QTest::newRow("gaia tile") << "/orvalon3/datas/Gaia_EDR3/b.bin" << true
                                   << QByteArray("HEAD /orvalon3/datas/Gaia_EDR3/b.bin HTTP/1.1");
        QTest::newRow("missing") << "/orvalon3/datas/DSS/none.jpg" << false
                                 << QByteArray("HEAD /orvalon3/datas/DSS/none.jpg HTTP/1.1");
        QTest::newRow("redirect") << "/moved.jpg" << false << QByteArray("HEAD /moved.jpg HTTP/1.1");
        QTest::newRow("server error") << "/error.jpg" << false << QByteArray("HEAD /error.jpg HTTP/1.1");
        QTest::newRow("query not sent") << "/orvalon3/datas/DSS/a.jpg?x=1&y=2" << true
                                        << QByteArray("HEAD /orvalon3/datas/DSS/a.jpg HTTP/1.1");
        QTest::newRow("space and accent encoded")
            << "/a b/é.jpg" << true << QByteArray("HEAD /a%20b/%C3%A9.jpg HTTP/1.1");
    }
    // Each check writes one "HEAD" request for the path alone and believes
    // status 200 only; on a keep-alive server both kinds of check agree.
    void answers()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QFETCH(QByteArray, requestLine);
        ThreadedTlsServer server(tls->serverConfiguration(), true);
        addRoutes(server);
        Internet engine(dir.path());
        QCOMPARE(engine.UrlExists(server.url(path)), exists);
        QCOMPARE(engine.UrlExistsNewConnection(server.url(path)), exists);
        const QList<QByteArray> heads = server.requestHeads();
        QCOMPARE(heads.size(), 2);
        const QByteArray expected = requestLine + "\r\nHost: localhost:" + QByteArray::number(server.port());
        QCOMPARE(heads[0], expected);
        QCOMPARE(heads[1], expected);
    }

    // Many checks travel on one connection; the new-connection check opens
    // one of its own each time and leaves the kept one alone.
    void keptConnection()
    {
        ThreadedTlsServer server(tls->serverConfiguration(), true);
        addRoutes(server);
        Internet engine(dir.path());
        const QString there = server.url(QStringLiteral("/orvalon3/datas/DSS/a.jpg"));
        const QString missing = server.url(QStringLiteral("/orvalon3/datas/DSS/none.jpg"));
        for (int n = 0; n < 5; ++n) {
            QVERIFY(engine.UrlExists(there));
            QVERIFY(!engine.UrlExists(missing));
        }
        QCOMPARE(server.connectionCount(), 1);
        QVERIFY(engine.UrlExistsNewConnection(there));
        QVERIFY(!engine.UrlExistsNewConnection(missing));
        QCOMPARE(server.connectionCount(), 3);
        QVERIFY(engine.existenceSocket);
        QCOMPARE(engine.existenceSocket->state(), QAbstractSocket::ConnectedState);
        QVERIFY(engine.UrlExists(there));
        QCOMPARE(server.connectionCount(), 3);
        QCOMPARE(server.requestLines().size(), 13);
    }

    // A server that closes after each answer, or that drops the idle kept
    // connection without a word: every check still gets its own true answer.
    void closedConnections()
    {
        ThreadedTlsServer closing(tls->serverConfiguration(), false);
        addRoutes(closing);
        Internet engine(dir.path());
        const QString there = closing.url(QStringLiteral("/orvalon3/datas/DSS/a.jpg"));
        for (int n = 0; n < 3; ++n)
            QVERIFY2(engine.UrlExists(there), qPrintable(QString::number(n)));
        QCOMPARE(closing.connectionCount(), 3);

        ThreadedTlsServer keeping(tls->serverConfiguration(), true);
        addRoutes(keeping);
        const QString kept = keeping.url(QStringLiteral("/orvalon3/datas/DSS/a.jpg"));
        QVERIFY(engine.UrlExists(kept));
        QCOMPARE(keeping.connectionCount(), 1);
        // Dropped while the program goes on with its events.
        keeping.closeIdleConnections();
        QTest::qWait(200);
        QVERIFY(engine.UrlExists(kept));
        QCOMPARE(keeping.connectionCount(), 2);
        // Dropped while the program processes no events at all.
        keeping.closeIdleConnections();
        QThread::msleep(200);
        QVERIFY(engine.UrlExists(kept));
        QCOMPARE(keeping.connectionCount(), 3);
    }

    void lateAnswer_data()
    {
        QTest::addColumn<int>("lateStatus");
        QTest::addColumn<QString>("nextPath");
        QTest::addColumn<bool>("nextExists");
        QTest::newRow("late 200, then a missing tile") << 200 << "/orvalon3/datas/DSS/none.jpg" << false;
        QTest::newRow("late 404, then a present tile") << 404 << "/orvalon3/datas/DSS/a.jpg" << true;
    }
    // An answer that comes after the 2000 ms is never taken for the answer of
    // the next check: the check gives up its connection and the next opens
    // a new one.
    void lateAnswer()
    {
        QFETCH(int, lateStatus);
        QFETCH(QString, nextPath);
        QFETCH(bool, nextExists);
        ThreadedTlsServer server(tls->serverConfiguration(), true);
        addRoutes(server);
        server.setRoute(QStringLiteral("/slow.jpg"), {lateStatus, "slow", 2600});
        Internet engine(dir.path());
        QVERIFY(engine.UrlExists(server.url(QStringLiteral("/orvalon3/datas/DSS/a.jpg"))));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!engine.UrlExists(server.url(QStringLiteral("/slow.jpg"))));
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= 1900 && waited < 2600, qPrintable(QString::number(waited)));
        // The late answer has been written by now.
        QThread::msleep(1000);
        QCOMPARE(engine.UrlExists(server.url(nextPath)), nextExists);
        QCOMPARE(server.connectionCount(), 2);
        QCOMPARE(engine.UrlExists(server.url(nextPath)), nextExists);
        QCOMPARE(server.connectionCount(), 2);
    }

    // A peer that accepts the connection but never completes the handshake:
    // false after about 2000 ms, and the next check tries to connect again.
    void silentPeer()
    {
        QTcpServer silent; // never serviced: the system accepts, nothing answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString url =
            QStringLiteral("https://127.0.0.1:%1/orvalon3/datas/DSS/a.jpg").arg(silent.serverPort());
        Internet engine(dir.path());
        for (int n = 0; n < 2; ++n) {
            QElapsedTimer clock;
            clock.start();
            QVERIFY(!engine.UrlExists(url));
            const qint64 waited = clock.elapsed();
            QVERIFY2(waited >= 1900 && waited < 3000, qPrintable(QString::number(waited)));
            QVERIFY(engine.existenceMustConnect);
        }
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!engine.UrlExistsNewConnection(url));
        QVERIFY(clock.elapsed() < 3000);
    }

    // No server at all, a URL without a host, a certificate nobody vouches for: false.
    void refused()
    {
        Internet engine(dir.path());
        quint16 freePort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            freePort = probe.serverPort();
        }
        QVERIFY(!engine.UrlExists(QStringLiteral("https://127.0.0.1:%1/a.jpg").arg(freePort)));
        QVERIFY(!engine.UrlExists(QStringLiteral("not a url at all")));
        QVERIFY(!engine.UrlExistsNewConnection(QString()));

        ThreadedTlsServer server(tls->serverConfiguration(), true);
        addRoutes(server);
        const QString there = server.url(QStringLiteral("/orvalon3/datas/DSS/a.jpg"));
        tls->untrust();
        bool trusted = true, trustedNew = true;
        {
            Internet untrusting(dir.path());
            trusted = untrusting.UrlExists(there);
            trustedNew = untrusting.UrlExistsNewConnection(there);
        }
        tls->trust();
        QVERIFY(!trusted);
        QVERIFY(!trustedNew);
        QVERIFY(server.requestLines().isEmpty());
        QVERIFY(engine.UrlExists(there));
    }
};

QTEST_GUILESS_MAIN(ExistenceCheckTest)
#include "test_existence_check.moc"
