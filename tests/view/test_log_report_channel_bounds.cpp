// The log report page's channel against hostile peers on loopback: through the user's mail
// server that sends greeting lines without end (or one line that never ends), and through the
// report server that floods its answer (over http and TLS). Each report ends as not sent, with a
// detail that says what the peer did and a log line; the 20 ms timer is never held for 100 ms,
// the memory grows by less than 100 MiB and the log stays small.
#include "HostileSmtpPeer.h"
#include "ThreadedTlsServer.h"
#include "TlsTestAuthority.h"
#include "TransferProbe.h"

#include "app/Basic.h"
#include "network/Smtp.h"
#include "view/NetworkLogReportChannel.h"

#include <QMessageBox>
#include <QtTest>

#include <memory>

using namespace transferprobe;

namespace
{
int answerBox(int, const QString &, const QString &)
{
    return QMessageBox::Ok;
}

// Points the report server (and the mail server, when smtpPort is given) at loopback.
void pointEndpoints(const QString &dir, const QString &reportBase, quint16 smtpPort)
{
    QByteArray ini = "[Endpoints]\ncrash=" + reportBase.toUtf8() + '\n';
    if (smtpPort)
        ini += "smtp=smtps://localhost:" + QByteArray::number(smtpPort) + '\n';
    testsupport::writeFile(dir + "/endpoints.ini", ini);
    endpoints::Load(dir);
    QFile::remove(dir + "/endpoints.ini");
}
} // namespace

class LogReportChannelBoundsTest : public QObject
{
    Q_OBJECT

    HostilePeers peers;
    std::unique_ptr<TlsTestAuthority> authority;

    // Sends one report through the channel from the tick and returns its outcome, with the
    // tick's figures and the bytes the log received meanwhile.
    struct Outcome {
        bool ended = false;
        bool sent = true;
        QString detail;
        qint64 loggedBytes = 0;
    };
    Outcome sendReport(NetworkLogReportChannel &channel, std::unique_ptr<Tick> &tick)
    {
        Outcome outcome;
        g_logLines.clear();
        // The tick outlives this call: what it keeps is its own.
        auto asked = std::make_shared<bool>(false);
        tick = std::make_unique<Tick>([&channel, &outcome, asked] {
            if (*asked)
                return;
            *asked = true;
            channel.Send("user@example.org", "it froze", "the log",
                         [&outcome](bool sent, const QString &detail) {
                             outcome.ended = true;
                             outcome.sent = sent;
                             outcome.detail = detail;
                         });
        });
        (void)QTest::qWaitFor([&outcome] { return outcome.ended; }, 60000);
        for (const QString &line : std::as_const(g_logLines))
            outcome.loggedBytes += line.size();
        return outcome;
    }

  private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(peers.setUp(why), qPrintable(why));
        authority = std::make_unique<TlsTestAuthority>();
        QVERIFY2(authority->isValid(), qPrintable(authority->errorText()));
        SetMessageBoxFunction(answerBox);
    }
    void cleanupTestCase()
    {
        SetMessageBoxFunction(nullptr);
        endpoints::ResetToBuiltIn();
        authority.reset();
        peers.tearDown();
    }

    void mailServerFloods_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("greeting lines without end")
            << int(HostileSmtpPeer::Mode::Lines)
            << QStringLiteral("The mail server sent a reply of more than %1 lines").arg(Smtp::kMaxReplyLines);
        QTest::newRow("one line that never ends")
            << int(HostileSmtpPeer::Mode::OneLine)
            << QStringLiteral("The mail server sent a reply of more than %1 bytes")
                   .arg(BoundsOf(Carried::Mail).bytes);
    }
    void mailServerFloods()
    {
        QFETCH(int, mode);
        QFETCH(QString, expected);
        HostileSmtpPeer peer(authority->serverConfiguration(), HostileSmtpPeer::Mode(mode), 256 * MiB);
        QTemporaryDir home;
        pointEndpoints(home.path(), QStringLiteral("https://localhost:1"), peer.port());
        NetworkLogReportChannel channel;
        std::unique_ptr<Tick> tick;
        const Outcome outcome = sendReport(channel, tick);
        QVERIFY(outcome.ended);
        QVERIFY(!outcome.sent);
        QCOMPARE(outcome.detail, expected);
        QVERIFY(!g_logLines.filter("ERROR: log report not sent: " + expected).isEmpty());
        QVERIFY(!channel.Sending());
        QTRY_COMPARE_WITH_TIMEOUT(peer.openConnections(), 0, 10000);
        QVERIFY2(peer.sent() < 16 * MiB, qPrintable(QString::number(peer.sent())));
        QVERIFY2(outcome.loggedBytes < 1 * MiB, qPrintable(QString::number(outcome.loggedBytes)));
        QVERIFY2(tick->longestGapMs() < kLongestGapMs, qPrintable(tick->figures()));
        QVERIFY2(tick->growthBytes() < kMemoryMarginBytes, qPrintable(tick->figures()));
        qInfo().noquote() << QTest::currentDataTag() << tick->figures();
    }

    void reportServerFloods_data() { HostilePeers::addSchemeRows(); }
    void reportServerFloods()
    {
        QFETCH(bool, overTls);
        auto peer = peers.peer(overTls);
        ThreadedTlsServer::Route flood;
        flood.mode = ThreadedTlsServer::Mode::Flood;
        flood.floodBytes = 512 * MiB;
        peer->setRoute("/crash/log.php", flood);
        QTemporaryDir home;
        pointEndpoints(home.path(), peer->base(), 0);
        NetworkLogReportChannel channel;
        std::unique_ptr<Tick> tick;
        const Outcome outcome = sendReport(channel, tick);
        QVERIFY(outcome.ended);
        QVERIFY(!outcome.sent);
        QVERIFY2(outcome.detail.startsWith("log report answer cut: more than 4096 bytes"),
                 qPrintable(outcome.detail));
        QVERIFY(!g_logLines.filter("ERROR: log report not sent: log report answer cut").isEmpty());
        QVERIFY2(tick->longestGapMs() < kLongestGapMs, qPrintable(tick->figures()));
        QVERIFY2(tick->growthBytes() < kMemoryMarginBytes, qPrintable(tick->figures()));
        // The report is posted once and the cut closes its connection. Over plain http (used on
        // this machine only) the toolkit's network thread goes on reading the flood for a while
        // after the cut before it closes the connection, without handing it to the program.
        QCOMPARE(peer->requestLines().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 10000);
        if (overTls)
            QVERIFY2(peer->floodSent() < 64 * MiB, qPrintable(QString::number(peer->floodSent())));
        qInfo().noquote() << QTest::currentDataTag() << tick->figures();
    }
};

QTEST_MAIN(LogReportChannelBoundsTest)
#include "test_log_report_channel_bounds.moc"
