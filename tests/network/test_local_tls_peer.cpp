// The loopback peers the network tests rely on: the throwaway certificate
// authority is trusted by Qt's default configuration (a download over HTTPS
// succeeds without ignoring any TLS error) and refused again once untrusted.
#include "LocalFileServer.h"
#include "TlsTestAuthority.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

// Fetches small bodies from an in-process file server over HTTPS and plain HTTP, and compares the
// network error and the bytes received. Both tests go through one static helper that builds a new
// access manager per call, so a connection opened while the authority was trusted cannot be reused
// after untrust().
class TestLocalTlsPeer : public QObject
{
    Q_OBJECT
  private:
    static QNetworkReply::NetworkError fetch(const QString &url, QByteArray *body)
    {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // wait() runs the event loop the reply needs to make progress. After 10 seconds without
        // finished the helper reports TimeoutError and leaves the reply to its parent, the
        // manager, which is destroyed on return.
        if (!finished.wait(10000))
            return QNetworkReply::TimeoutError;
        if (body)
            *body = reply->readAll();
        const QNetworkReply::NetworkError error = reply->error();
        delete reply;
        return error;
    }

  private slots:
    void httpsTrustedAndRefused()
    {
        TlsTestAuthority tls;
        QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
        const QSslConfiguration serverConfig = tls.serverConfiguration();
        LocalFileServer server(&serverConfig);
        QVERIFY(server.isListening());
        server.setFile(QStringLiteral("/a.txt"), "secure body");

        QByteArray body;
        QCOMPARE(fetch(server.url(QStringLiteral("/a.txt")), &body), QNetworkReply::NoError);
        QCOMPARE(body, QByteArray("secure body"));

        tls.untrust();
        QCOMPARE(fetch(server.url(QStringLiteral("/a.txt")), nullptr),
                 QNetworkReply::SslHandshakeFailedError);
    }

    void plainHttpRoutes()
    {
        LocalFileServer server;
        server.setFile(QStringLiteral("/b.txt"), "plain");
        QByteArray body;
        QCOMPARE(fetch(server.url(QStringLiteral("/b.txt?x=1")), &body), QNetworkReply::NoError);
        QCOMPARE(body, QByteArray("plain"));
        QCOMPARE(fetch(server.url(QStringLiteral("/missing")), nullptr), QNetworkReply::ContentNotFoundError);
        // The recorded paths keep the query string, although the route /b.txt is found without it.
        QCOMPARE(server.requestedPaths(), QList<QString>({"/b.txt?x=1", "/missing"}));
    }
};

QTEST_GUILESS_MAIN(TestLocalTlsPeer)
#include "test_local_tls_peer.moc"
