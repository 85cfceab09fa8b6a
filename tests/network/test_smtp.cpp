// The mail sender against a scripted SMTP peer with implicit TLS on loopback
// (a throwaway CA that Qt trusts): the whole dialogue with and without an
// account, multi-line replies and replies that arrive in pieces, every step
// refused in turn, the message as the peer receives it (headers, empty line,
// dot-stuffing, line ends), and the failures before the dialogue (no server
// configured, refused address, untrusted certificate, closed port, lost
// connection).
#include "TestSupport.h"
#include "TlsTestAuthority.h"
#include "app/Basic.h"
#include "app/Endpoints.h"
#include "network/MailText.h"
#include "network/Smtp.h"

#include <QHostAddress>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{
QList<int> g_boxKinds;
QStringList g_boxTexts;
int recordBox(int kind, const QString &, const QString &text)
{
    g_boxKinds << kind;
    g_boxTexts << text;
    return QMessageBox::Ok;
}

// A scripted SMTP server: replies[0] is the greeting, replies[i] the answer to
// the i-th command (the message after DATA counts as one command). A reply
// holding "|" is sent in two pieces 80 ms apart; a command that arrives while
// the second piece is still due is recorded as "EARLY <command>". A reply of
// "CLOSE" closes the connection instead of answering.
class ScriptedSmtpPeer
{
  public:
    ScriptedSmtpPeer(const QSslConfiguration &tls, const QList<QByteArray> &replies) : replies(replies)
    {
        server.setSslConfiguration(tls);
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
            while (QTcpSocket *next = server.nextPendingConnection()) {
                socket = next;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { readCommands(); });
                answer();
            }
        });
    }
    quint16 port() const { return server.serverPort(); }

    QList<QByteArray> commands; // command lines received, without line end
    QByteArray data;            // the message as received between DATA and the final "."
    bool dataEnded = false;     // the final "." line arrived

  private:
    void answer()
    {
        if (next >= replies.size())
            return;
        const QByteArray reply = replies.at(next++);
        if (reply == "CLOSE") {
            socket->disconnectFromHost();
            return;
        }
        const qsizetype split = reply.indexOf('|');
        if (split < 0) {
            socket->write(reply);
            return;
        }
        socket->write(reply.left(split));
        midReply = true;
        QPointer<QTcpSocket> target(socket);
        QTimer::singleShot(80, socket, [this, target, rest = reply.mid(split + 1)] {
            midReply = false;
            if (target)
                target->write(rest);
        });
    }

    void readCommands()
    {
        while (socket->canReadLine()) {
            QByteArray line = socket->readLine();
            line.chop(line.endsWith("\r\n") ? 2 : 1);
            if (inData) {
                if (line == ".") {
                    inData = false;
                    dataEnded = true;
                    answer();
                } else {
                    data += line + "\r\n";
                }
                continue;
            }
            commands << (midReply ? "EARLY " + line : line);
            const bool dataCommand = line == "DATA";
            const bool accepts = next < replies.size() && replies.at(next).startsWith('3');
            answer();
            if (dataCommand && accepts)
                inData = true;
        }
    }

    QSslServer server;
    QPointer<QTcpSocket> socket;
    QList<QByteArray> replies;
    int next = 0;
    bool inData = false;
    bool midReply = false;
};

// The replies of a complete dialogue with an account.
QList<QByteArray> fullScript()
{
    return {"220 peer ready\r\n",      "250-peer greets you\r\n250-AUTH LOGIN\r\n250 8BITMIME\r\n",
            "334 VXNlcm5hbWU6\r\n",    "334 UGFzc3dvcmQ6\r\n",
            "235 authenticated\r\n",   "250 sender ok\r\n",
            "250 recipient ok\r\n",    "354 go ahead\r\n",
            "250 queued as 12345\r\n", "221 bye\r\n"};
}

struct EndpointsAt {
    EndpointsAt(const QString &dir, const QByteArray &lines)
    {
        testsupport::writeFile(dir + "/endpoints.ini", lines);
        endpoints::Load(dir);
    }
    ~EndpointsAt() { endpoints::ResetToBuiltIn(); }
};

// The body lines as the peer's message store keeps them: the first "." of a
// line that begins with one removed (the transparency rule of SMTP).
QByteArray unstuffed(const QByteArray &data)
{
    QByteArray result;
    QList<QByteArray> lines = data.split('\n');
    lines.removeLast(); // after the last line end
    for (QByteArray line : lines) {
        line.chop(1); // its CR
        result += (line.startsWith('.') ? line.mid(1) : line) + '\n';
    }
    return result;
}
} // namespace

class SmtpTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TlsTestAuthority> tls;
    QTemporaryDir dir;

    std::unique_ptr<EndpointsAt> pointAt(quint16 port)
    {
        return std::make_unique<EndpointsAt>(
            dir.path(), "[Endpoints]\nsmtp=smtps://localhost:" + QByteArray::number(port) + "\n");
    }

  private slots:
    void initTestCase()
    {
        tls = std::make_unique<TlsTestAuthority>();
        QVERIFY2(tls->isValid(), qPrintable(tls->errorText()));
        SetMessageBoxFunction(recordBox);
    }
    void cleanupTestCase()
    {
        SetMessageBoxFunction(nullptr);
        tls.reset();
    }
    void init()
    {
        g_boxKinds.clear();
        g_boxTexts.clear();
    }

    // The whole dialogue with an account, a multi-line EHLO answer and a body
    // whose lines would end the message or lose their first dot without stuffing.
    void wholeDialogue()
    {
        ScriptedSmtpPeer peer(tls->serverConfiguration(), fullScript());
        const auto at = pointAt(peer.port());
        const QString body =
            QStringLiteral("comments\n.\n.\n..two dots\n.hidden\r\nwindows line\rold mac\n\n\nlog é\n.");
        Smtp smtp(QStringLiteral("user@example.org"), QStringLiteral("reports@orvalon3.example"),
                  QStringLiteral("Rapport Orvalon 3"), body, QStringLiteral("account"),
                  QStringLiteral("s3cret"));
        QSignalSpy finished(&smtp, &Smtp::finished);
        QSignalSpy status(&smtp, &Smtp::status);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(finished.at(0).at(1).toString(), QStringLiteral("Message sent"));
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("Message sent"));
        QTRY_COMPARE(peer.commands.size(), 8);
        QCOMPARE(peer.commands,
                 (QList<QByteArray>{"EHLO [127.0.0.1]", "AUTH LOGIN", QByteArray("account").toBase64(),
                                    QByteArray("s3cret").toBase64(), "MAIL FROM:<user@example.org>",
                                    "RCPT TO:<reports@orvalon3.example>", "DATA", "QUIT"}));
        QVERIFY(peer.dataEnded);
        QVERIFY(smtp.Sent());
        QCOMPARE(smtp.CurrentState(), Smtp::State::Closing);

        // Headers, one empty line, then the body; every line ends in CR LF, none is a lone ".".
        const QByteArray expectedData = "To: reports@orvalon3.example\r\n"
                                        "From: user@example.org\r\n"
                                        "Subject: Rapport Orvalon 3\r\n"
                                        "MIME-Version: 1.0\r\n"
                                        "Content-Type: text/plain; charset=UTF-8\r\n"
                                        "Content-Transfer-Encoding: 8bit\r\n"
                                        "\r\n"
                                        "comments\r\n"
                                        "..\r\n"
                                        "..\r\n"
                                        "...two dots\r\n"
                                        "..hidden\r\n"
                                        "windows line\r\n"
                                        "old mac\r\n"
                                        "\r\n"
                                        "\r\n"
                                        "log \xc3\xa9\r\n"
                                        "..\r\n";
        QCOMPARE(peer.data, expectedData);
        QVERIFY(unstuffed(peer.data).endsWith("\ncomments\n.\n.\n..two dots\n.hidden\nwindows line\nold mac\n"
                                              "\n\nlog \xc3\xa9\n.\n"));
        // The peer's 221 after QUIT shows nothing more: one information box only.
        QTest::qWait(200);
        QCOMPARE(g_boxKinds, QList<int>{2});
        QCOMPARE(g_boxTexts, QStringList{QStringLiteral("Message sent")});
        QCOMPARE(finished.size(), 1);
    }

    // No account configured: no AUTH step. Replies arrive in pieces, and the
    // multi-line EHLO answer's last line comes 80 ms after the others: no
    // command may go before a reply is complete.
    void withoutAccountAndSplitReplies()
    {
        ScriptedSmtpPeer peer(tls->serverConfiguration(),
                              {"22|0 ready\r\n", "250-peer\r\n250-SIZE 1000\r\n|250 HELP\r\n", "250 ok\r\n",
                               "25|0 ok\r\n", "354 go\r\n", "250 ok|\r\n", "221 bye\r\n"});
        const auto at = pointAt(peer.port());
        Smtp smtp(QStringLiteral("a.b+c@mail.example.org"), QStringLiteral("r@example.org"),
                  QStringLiteral("Rapport Orvalon 3"), QStringLiteral("text"), QString(), QString());
        QSignalSpy finished(&smtp, &Smtp::finished);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QVERIFY2(finished.at(0).at(0).toBool(), qPrintable(finished.at(0).at(1).toString()));
        QTRY_COMPARE(peer.commands.size(), 5);
        QCOMPARE(peer.commands, (QList<QByteArray>{"EHLO [127.0.0.1]", "MAIL FROM:<a.b+c@mail.example.org>",
                                                   "RCPT TO:<r@example.org>", "DATA", "QUIT"}));
    }

    // Each step refused in turn: the refusal is told with the whole reply, the
    // dialogue stops there (no QUIT, nothing after) and no success is shown.
    void refusedStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("commandsSent");
        QTest::newRow("greeting 554") << 0 << QByteArray("554 no service\r\n") << 0;
        QTest::newRow("greeting 354 (wrong class)") << 0 << QByteArray("354 what\r\n") << 0;
        QTest::newRow("EHLO 501") << 1 << QByteArray("501 syntax\r\n") << 1;
        QTest::newRow("AUTH LOGIN 504") << 2 << QByteArray("504 unknown mechanism\r\n") << 2;
        QTest::newRow("AUTH LOGIN 250 (wrong class)") << 2 << QByteArray("250 fine\r\n") << 2;
        QTest::newRow("user 535") << 3 << QByteArray("535 no\r\n") << 3;
        QTest::newRow("password 535") << 4 << QByteArray("535 5.7.8 bad credentials\r\n") << 4;
        QTest::newRow("MAIL FROM 550") << 5 << QByteArray("550 sender refused\r\n") << 5;
        QTest::newRow("RCPT TO 450") << 6 << QByteArray("450 mailbox busy\r\n") << 6;
        QTest::newRow("DATA 554") << 7 << QByteArray("554 no data\r\n") << 7;
        QTest::newRow("message 552 multi-line") << 8 << QByteArray("552-too big\r\n552 really\r\n") << 7;
        QTest::newRow("message answered 354") << 8 << QByteArray("354 again\r\n") << 7;
        QTest::newRow("not a reply") << 5 << QByteArray("hello there\r\n") << 5;
    }
    void refusedStep()
    {
        QFETCH(int, step);
        QFETCH(QByteArray, reply);
        QFETCH(int, commandsSent);
        QList<QByteArray> script = fullScript();
        script[step] = reply;
        ScriptedSmtpPeer peer(tls->serverConfiguration(), script);
        const auto at = pointAt(peer.port());
        Smtp smtp(QStringLiteral("user@example.org"), QStringLiteral("reports@orvalon3.example"),
                  QStringLiteral("Rapport Orvalon 3"), QStringLiteral("body"), QStringLiteral("account"),
                  QStringLiteral("pw"));
        QSignalSpy finished(&smtp, &Smtp::finished);
        QSignalSpy status(&smtp, &Smtp::status);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QTest::qWait(200);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QString replyText = QString::fromUtf8(reply).trimmed();
        replyText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(finished.at(0).at(1).toString(), replyText);
        QCOMPARE(status.size(), 0);
        QVERIFY(!smtp.Sent());
        QCOMPARE(g_boxKinds, QList<int>{4});
        QCOMPARE(g_boxTexts,
                 QStringList{QStringLiteral("Unexpected reply from SMTP server:\n\n") + replyText});
        QCOMPARE(peer.commands.size(), commandsSent);
        QVERIFY(!peer.commands.contains("QUIT"));
    }

    // Failures before or outside the dialogue are told too, once, as failures.
    void connectionFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no server configured") << "unconfigured";
        QTest::newRow("sender address with a line end") << "address";
        QTest::newRow("certificate not trusted") << "untrusted";
        QTest::newRow("nobody listening") << "closed";
        QTest::newRow("connection lost after the greeting") << "lost";
    }
    void connectionFailures()
    {
        QFETCH(QString, kind);
        ScriptedSmtpPeer peer(tls->serverConfiguration(), {"220 ready\r\n", "CLOSE"});
        quint16 port = peer.port();
        if (kind == QLatin1String("closed")) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            port = probe.serverPort();
            probe.close();
        }
        std::unique_ptr<EndpointsAt> at;
        if (kind != QLatin1String("unconfigured"))
            at = pointAt(port);
        if (kind == QLatin1String("untrusted"))
            tls->untrust();
        const QString from = kind == QLatin1String("address")
                                 ? QStringLiteral("user@example.org\r\nRCPT TO:<x@y.org>")
                                 : QStringLiteral("user@example.org");
        auto smtp = std::make_unique<Smtp>(from, QStringLiteral("r@example.org"), QStringLiteral("s"),
                                           QStringLiteral("b"), QString(), QString());
        QSignalSpy finished(smtp.get(), &Smtp::finished);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, Smtp::kConnectTimeLimitMs + 3000);
        tls->trust();
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!finished.at(0).at(1).toString().isEmpty());
        QCOMPARE(g_boxKinds, QList<int>{4});
        if (kind == QLatin1String("unconfigured"))
            QCOMPARE(finished.at(0).at(1).toString(), QStringLiteral("No mail server is configured"));
        if (kind == QLatin1String("address")) {
            QCOMPARE(finished.at(0).at(1).toString(), QStringLiteral("Invalid email address"));
            QVERIFY(peer.commands.isEmpty());
        }
        if (kind == QLatin1String("lost"))
            QCOMPARE(peer.commands, QList<QByteArray>{"EHLO [127.0.0.1]"});
        // Destroying the sender after a failure is safe.
        smtp.reset();
        QTest::qWait(50);
    }

    // The strict address check used for MAIL FROM, RCPT TO and Reply-To.
    void strictAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "user@example.org" << true;
        QTest::newRow("marks and subdomain") << "a.b+c_d-e@mail.example-1.org" << true;
        QTest::newRow("no dot in the domain") << "user@localhost" << false;
        QTest::newRow("no local part") << "@example.org" << false;
        QTest::newRow("two at signs") << "a@b@example.org" << false;
        QTest::newRow("space") << "us er@example.org" << false;
        QTest::newRow("line end") << "user@example.org\r\nBcc: x@y.org" << false;
        QTest::newRow("angle brackets") << "<user@example.org>" << false;
        QTest::newRow("display name") << "Name user@example.org" << false;
        QTest::newRow("comma list") << "a@example.org,b@example.org" << false;
        QTest::newRow("dot first") << ".user@example.org" << false;
        QTest::newRow("double dot") << "us..er@example.org" << false;
        QTest::newRow("empty label") << "user@example..org" << false;
        QTest::newRow("hyphen first in label") << "user@-example.org" << false;
        QTest::newRow("non-ASCII") << QString::fromUtf8("us\xc3\xa9r@example.org") << false;
        QTest::newRow("local part of 65") << QString(65, 'a') + "@example.org" << false;
        QTest::newRow("local part of 64") << QString(64, 'a') + "@example.org" << true;
        QTest::newRow("empty") << "" << false;
    }
    void strictAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(IsStrictMailAddress(address), valid);
    }
};

QTEST_GUILESS_MAIN(SmtpTest)
#include "test_smtp.moc"
