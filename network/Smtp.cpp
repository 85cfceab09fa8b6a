/*
 * Runs one mail submission as a state machine on the event loop: each state stands for the reply
 * awaited, and a command leaves only after the reply before it was accepted. Socket data enters
 * readyRead, which gathers lines into one reply; handleReply checks the code, sends the next
 * command and advances the state. Bad replies, socket errors and both timers meet in fail, which
 * reports only while ended is false, so the outcome is told once. The socket pointer turns null on
 * release, so code running after a possible failure tests it first.
 */
#include "network/Smtp.h"

#include "app/Basic.h"
#include "app/Endpoints.h"
#include "app/Questions.h"
#include "app/TransferBounds.h"
#include "network/MailText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QSslSocket>
#include <QTimer>

namespace
{
// Title of the result boxes.
const QString &boxTitle()
{
    static const QString title = QStringLiteral("Orvalon 3");
    return title;
}

// What the server did when the dialogue is cut, for the log and (translated) the box; %1 is the
// bound it went past.
const char *const kTooManyLines =
    QT_TRANSLATE_NOOP("Smtp", "The mail server sent a reply of more than %1 lines");
const char *const kTooManyBytes =
    QT_TRANSLATE_NOOP("Smtp", "The mail server sent a reply of more than %1 bytes");
const char *const kNoWholeReply =
    QT_TRANSLATE_NOOP("Smtp", "The mail server sent no complete reply within %1 ms");
const char *const kNoConnection = QT_TRANSLATE_NOOP("Smtp", "No connection to the mail server within %1 ms");
const char *const kDialogueTooLong =
    QT_TRANSLATE_NOOP("Smtp", "The mail server did not end the dialogue within %1 ms");

enum BoxKind { InformationBox = 2, WarningBox = 4 };
} // namespace

Smtp::Smtp(const QString &from, const QString &rcpt, const QString &subject, const QString &body,
           const QString &user, const QString &password, QObject *parent)
    : QObject(parent), from(from), rcpt(rcpt), user(user), password(password)
{
    message = ComposeMailMessage(rcpt, from, subject, body);
    state = State::AwaitGreeting;

    const QString host = endpoints::Host(QStringLiteral("smtp"));
    const int port = endpoints::Port(QStringLiteral("smtp"));
    QString refusal;
    if (!IsStrictMailAddress(from) || !IsStrictMailAddress(rcpt))
        refusal = QStringLiteral("Invalid email address");
    else if (host.isEmpty())
        refusal = QStringLiteral("No mail server is configured");
    if (!refusal.isEmpty()) {
        // Told after the caller has connected to finished().
        QTimer::singleShot(0, this, [this, refusal] {
            fail(refusal,
                 QCoreApplication::translate("Smtp", "The message could not be sent:\n\n") + refusal);
        });
        // On this path neither the socket nor the timers are created, which is why the destructor,
        // fail and releaseSocket must accept null pointers.
        return;
    }

    socket = new QSslSocket(this);
    connect(socket, &QSslSocket::readyRead, this, &Smtp::readyRead);
    // The slot hangs on encrypted rather than on the plain TCP connection, so the limit for
    // replies starts only after the TLS handshake.
    connect(socket, &QSslSocket::encrypted, this, &Smtp::connected);
    connect(socket, &QSslSocket::errorOccurred, this, &Smtp::errorReceived);
    connect(socket, &QSslSocket::stateChanged, this, &Smtp::stateChanged);
    connect(socket, &QSslSocket::disconnected, this, &Smtp::disconnected);

    // The read buffer set below is one byte larger than the bound: an unterminated line can then
    // exceed it and be noticed in readyRead, where a buffer of exactly that size would fill up and
    // wait.
    const TransferBounds &bounds = BoundsOf(Carried::Mail);
    connectTimer = new QTimer(this);
    connectTimer->setSingleShot(true);
    connect(connectTimer, &QTimer::timeout, this, [this, bounds] {
        // Once the connection is encrypted, the timer waits for a reply.
        if (socket && socket->isEncrypted())
            failBecause(kNoWholeReply, bounds.stallWindowMs);
        else
            failBecause(kNoConnection, kConnectTimeLimitMs);
    });
    connectTimer->start(kConnectTimeLimitMs);
    dialogueTimer = new QTimer(this);
    dialogueTimer->setSingleShot(true);
    connect(dialogueTimer, &QTimer::timeout, this,
            [this, bounds] { failBecause(kDialogueTooLong, bounds.ms); });
    // Started before the connection attempt and not restarted by replies, so connecting and the
    // handshake count towards the total.
    dialogueTimer->start(std::chrono::milliseconds(bounds.ms));
    // What the socket holds unread stays within one reply: a flood waits in the server's socket.
    socket->setReadBufferSize(bounds.bytes + 1);
    // The toolkit's default TLS settings judge the server's certificate; no error is ignored.
    socket->connectToHostEncrypted(host, quint16(port));
}

Smtp::~Smtp()
{
    // abort can emit signals at once, so the slots are detached first. Leaving the socket to
    // QObject's own child cleanup would be too late, because the members these slots use are gone
    // by then.
    if (socket) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

void Smtp::connected()
{
    // From here on each reply must come within its own limit.
    connectTimer->start(std::chrono::milliseconds(BoundsOf(Carried::Mail).stallWindowMs));
    qDebug() << "Connected ";
}

void Smtp::stateChanged(QAbstractSocket::SocketState socketState)
{
    qDebug() << "stateChanged " << socketState;
}

void Smtp::errorReceived(QAbstractSocket::SocketError socketError)
{
    qDebug() << "error " << socketError;
    if (!socket)
        return;
    // Copied before fail, which releases the socket that holds the text.
    const QString detail = socket->errorString();
    fail(detail, QCoreApplication::translate("Smtp", "The message could not be sent:\n\n") + detail);
}

void Smtp::disconnected()
{
    qDebug() << "disconnected";
    if (!socket)
        return;
    qDebug() << "error " << socket->errorString();
    // Reached with ended still false when the server closes without an earlier failure having
    // detached this slot; after a sent message the closing is expected and only the socket is
    // released.
    if (!ended) {
        const QString detail = QStringLiteral("The mail server closed the connection");
        fail(detail, QCoreApplication::translate("Smtp", "The message could not be sent:\n\n") + detail);
        return;
    }
    releaseSocket();
}

void Smtp::readyRead()
{
    qDebug() << "readyRead";
    // Only complete lines are judged: a reply may arrive in pieces, and a
    // multi-line reply ("250-...") is complete with its last line ("250 ...").
    // A reply is bounded in lines and bytes: a server that goes on past them is
    // not speaking SMTP, and the dialogue ends before the memory or the log grows.
    const qint64 maxBytes = BoundsOf(Carried::Mail).bytes;
    // The socket is tested on each pass because handleReply may release it while further lines are
    // still buffered.
    while (socket && socket->canReadLine()) {
        const QByteArray bytes = socket->readLine();
        responseBytes += bytes.size();
        ++responseLines;
        if (responseBytes > maxBytes) {
            failBecause(kTooManyBytes, maxBytes);
            return;
        }
        // A reply of exactly 100 lines still passes; the 101st line ends the dialogue, even if it
        // would have been the last.
        if (responseLines > kMaxReplyLines) {
            failBecause(kTooManyLines, kMaxReplyLines);
            return;
        }
        QString line = QString::fromUtf8(bytes);
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        qDebug().noquote() << line;
        response += response.isEmpty() ? line : QLatin1Char('\n') + line;

        const SmtpReplyLine read = ReadSmtpReplyLine(line);
        if (read.continued)
            continue;
        // The reply is copied and the counters reset before it is acted on, so a following line in
        // the same buffer starts a new reply. For example "250-a" and "250 b" arrive here once, as
        // two joined lines with code 250.
        const QString reply = response;
        response.clear();
        responseBytes = 0;
        responseLines = 0;
        // A line that is neither a continuation nor a valid last line gets code 0, which matches
        // no awaited class and so fails the dialogue.
        handleReply(reply, read.last ? read.code : 0);
    }
    // A line without its end that already passes the bound.
    if (socket && !ended && responseBytes + socket->bytesAvailable() > maxBytes)
        failBecause(kTooManyBytes, maxBytes);
}

// The same template is filled twice: untranslated for finished() and the log, translated for the
// box. A bound of 5000 with kNoConnection gives "within 5000 ms".
void Smtp::failBecause(const char *what, qint64 bound)
{
    const QString detail = QString::fromLatin1(what).arg(bound);
    fail(detail, QCoreApplication::translate("Smtp", "The message could not be sent:\n\n") +
                     QCoreApplication::translate("Smtp", what).arg(bound));
}

void Smtp::handleReply(const QString &reply, int code)
{
    // The awaited reply is here, so its limit stops; send starts it again with the next command.
    if (connectTimer)
        connectTimer->stop();
    if (state == State::Closing) {
        // The answer to QUIT, or anything after a failure: the dialogue is over.
        releaseSocket();
        return;
    }
    const int awaited = (state == State::AwaitUserPrompt || state == State::AwaitPasswordPrompt ||
                         state == State::AwaitDataPrompt)
                            ? 3
                            : 2;
    // Integer division leaves the first digit: 250 gives 2, 334 and 354 give 3, while 421, 535 or
    // the 0 of a malformed line match neither and end the dialogue.
    if (code / 100 != awaited) {
        qDebug().noquote() << "Unexpected reply from SMTP server:" << reply << " ...";
        fail(reply, QStringLiteral("Unexpected reply from SMTP server:\n\n") + reply);
        return;
    }

    switch (state) {
    case State::AwaitGreeting: {
        qDebug() << "EHLO";
        // The client names itself by its address literal (RFC 5321 4.1.3).
        const QHostAddress local = socket->localAddress();
        const QString literal = local.protocol() == QAbstractSocket::IPv6Protocol
                                    ? QStringLiteral("[IPv6:%1]").arg(local.toString())
                                    : QStringLiteral("[%1]").arg(local.toString());
        send("EHLO " + literal.toLatin1() + "\r\n");
        state = State::AwaitHelo;
        break;
    }
    case State::AwaitHelo:
        if (user.isEmpty()) {
            qDebug().noquote() << "MAIL FROM " + from;
            send("MAIL FROM:<" + from.toLatin1() + ">\r\n");
            state = State::AwaitSenderAccepted;
        } else {
            qDebug() << "AUTH LOGIN";
            send("AUTH LOGIN\r\n");
            state = State::AwaitUserPrompt;
        }
        break;
    case State::AwaitUserPrompt:
        qDebug() << "USER";
        // AUTH LOGIN takes each value as one Base64 line, so "user" goes out as "dXNlcg==". The
        // log gets only the step's name, here and for the password.
        send(user.toUtf8().toBase64() + "\r\n");
        state = State::AwaitPasswordPrompt;
        break;
    case State::AwaitPasswordPrompt:
        qDebug() << "PASS";
        send(password.toUtf8().toBase64() + "\r\n");
        state = State::AwaitAuthResult;
        break;
    case State::AwaitAuthResult:
        qDebug().noquote() << "MAIL FROM " + from;
        send("MAIL FROM:<" + from.toLatin1() + ">\r\n");
        state = State::AwaitSenderAccepted;
        break;
    case State::AwaitSenderAccepted:
        qDebug().noquote() << "RCPT TO " + rcpt;
        send("RCPT TO:<" + rcpt.toLatin1() + ">\r\n");
        state = State::AwaitRecipientAccepted;
        break;
    case State::AwaitRecipientAccepted:
        qDebug() << "DATA";
        send("DATA\r\n");
        state = State::AwaitDataPrompt;
        break;
    case State::AwaitDataPrompt:
        qDebug() << "message of" << message.size() << "bytes";
        // The dot ends the data only when it stands alone on its line, so message must already end
        // with a line break.
        send(message + ".\r\n");
        state = State::AwaitMessageAccepted;
        break;
    case State::AwaitMessageAccepted: {
        qDebug() << "QUIT";
        send("QUIT\r\n");
        // State and ended are set before the signals, so receivers see a finished dialogue and a
        // later socket error cannot turn success into failure. The socket stays open for the
        // answer to QUIT, which releases it.
        state = State::Closing;
        sent = true;
        ended = true;
        const QString text = QStringLiteral("Message sent");
        emit status(text);
        emit finished(true, text);
        TellUser(nullptr, InformationBox, boxTitle(), QCoreApplication::translate("Smtp", "Message sent"));
        break;
    }
    case State::Closing:
        break;
    }
}

// Each command restarts the reply limit. Incoming pieces do not, so a whole reply, not just its
// first line, must arrive within the window.
void Smtp::send(const QByteArray &bytes)
{
    if (socket) {
        if (connectTimer)
            connectTimer->start(std::chrono::milliseconds(BoundsOf(Carried::Mail).stallWindowMs));
        socket->write(bytes);
        socket->flush();
    }
}

void Smtp::fail(const QString &detail, const QString &boxText)
{
    if (ended)
        return;
    // Set before anything else, so that a call coming back in through a signal or the box returns
    // at the test above.
    ended = true;
    state = State::Closing;
    if (connectTimer)
        connectTimer->stop();
    if (dialogueTimer)
        dialogueTimer->stop();
    // The connection is closed before finished() is emitted, so receivers find no live socket
    // behind a failed sender.
    releaseSocket();
    qDebug().noquote() << "Mail not sent:" << detail;
    emit finished(false, detail);
    TellUser(nullptr, WarningBox, boxTitle(), boxText);
}

void Smtp::releaseSocket()
{
    if (!socket)
        return;
    // The member is cleared and the slots detached before abort, whose disconnected signal would
    // otherwise re-enter this class. Deletion is deferred because this often runs inside a slot
    // called by that same socket.
    QSslSocket *released = socket;
    socket = nullptr;
    released->disconnect(this);
    released->abort();
    released->deleteLater();
}
