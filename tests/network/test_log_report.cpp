// The log report: posted to the report server of the host table with the
// user's address as "Reply-To", never with a refused address; the server's
// refusal and a silent server are told as failures.
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "app/Endpoints.h"
#include "app/TransferBounds.h"
#include "network/LogReport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class LogReportTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

  private slots:
    void cleanup()
    {
        endpoints::ResetToBuiltIn();
        RestoreTransferBounds();
    }

    // The report goes to the "crash" endpoint's log script, as a form with the
    // subject and the text, the address as Reply-To and the home folder hidden.
    void acceptedReport()
    {
        LocalHttpServer server;
        server.answer = " merci \n";
        QVERIFY(testsupport::writeFile(dir.path() + "/endpoints.ini",
                                       "[Endpoints]\ncrash=" + server.url(QString()).toUtf8() + "\n"));
        endpoints::Load(dir.path());
        QCOMPARE(LogReportEndpoint(), server.url(QStringLiteral("/crash/log.php")));

        LogReportSender sender;
        QSignalSpy finished(&sender, &LogReportSender::finished);
        const QString log =
            QStringLiteral("line 1\nopened ") + QDir::homePath() + QStringLiteral("/Orvalon3/cfg.ini\n");
        QVERIFY(sender.Send(LogReportEndpoint(), QStringLiteral("user@example.org"),
                            QStringLiteral("it froze"), log));
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first(), QVariantList({true, QStringLiteral("merci")}));

        QCOMPARE(server.requests().size(), 1);
        const LocalHttpServer::Request &request = server.requests().first();
        QVERIFY(request.head.startsWith("POST /crash/log.php HTTP/1.1\r\n"));
        QCOMPARE(request.header("Reply-To"), QByteArray("user@example.org"));
        QCOMPARE(request.header("X-Orvalon-Report"), QByteArray("log"));
        const auto parts = LocalHttpServer::parts(request);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].disposition, QByteArray("form-data; name=\"subject\""));
        QCOMPARE(parts[0].body, QByteArray("Rapport Orvalon 3"));
        QCOMPARE(parts[1].disposition,
                 QByteArray("form-data; name=\"report\"; filename=\"orvalon3-log.txt\""));
        QCOMPARE(parts[1].body, QByteArray("it froze\n\n\nline 1\nopened ~/Orvalon3/cfg.ini\n"));
    }

    // A refused address sends nothing at all.
    void refusedAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("header injection") << "user@example.org\r\nBcc: all@example.org";
        QTest::newRow("no domain dot") << "user@example";
        QTest::newRow("display name") << "User <user@example.org>";
        QTest::newRow("empty") << "";
    }
    void refusedAddress()
    {
        QFETCH(QString, address);
        LocalHttpServer server;
        LogReportSender sender;
        QSignalSpy finished(&sender, &LogReportSender::finished);
        QVERIFY(!sender.Send(server.url(QStringLiteral("/crash/log.php")), address, QStringLiteral("c"),
                             QStringLiteral("l")));
        QTest::qWait(100);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(server.requests().size(), 0);
    }

    // The server's refusal and a silent server (time limit) are failures.
    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("redirect") << 302;
        QTest::newRow("no answer") << 0;
    }
    void failures()
    {
        QFETCH(int, status);
        LocalHttpServer server;
        server.status = status;
        if (status == 302)
            server.extraHeaders = "Location: http://127.0.0.1:1/elsewhere\r\n";
        LogReportSender sender;
        // A silent server is cut by the answer's whole time, shortened through its row.
        TransferBounds bounds = BoundsOf(Carried::LogReport);
        bounds.stallWindowMs = 500;
        bounds.ms = 500;
        ReplaceTransferBounds(Carried::LogReport, bounds);
        QSignalSpy finished(&sender, &LogReportSender::finished);
        QVERIFY(sender.Send(server.url(QStringLiteral("/crash/log.php")), QStringLiteral("a@example.org"),
                            QStringLiteral("c"), QStringLiteral("l")));
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().at(0).toBool(), false);
        if (status)
            QVERIFY(finished.first().at(1).toString().endsWith(QStringLiteral("(HTTP %1)").arg(status)));
        QCOMPARE(server.requests().size(), 1);
    }
};

QTEST_GUILESS_MAIN(LogReportTest)
#include "test_log_report.moc"
