#include "network/Smtp.h"

#include "app/Basic.h"
#include "app/Endpoints.h"
#include "app/Questions.h"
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

// Longest reply line accepted, bytes: a server that sends more without a line
// end is not speaking SMTP.
constexpr qint64 kMaxReplyLineBytes = 65536;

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
        return;
    }

    socket = new QSslSocket(this);
    connect(socket, &QSslSocket::readyRead, this, &Smtp::readyRead);
    connect(socket, &QSslSocket::encrypted, this, &Smtp::connected);
    connect(socket, &QSslSocket::errorOccurred, this, &Smtp::errorReceived);
    connect(socket, &QSslSocket::stateChanged, this, &Smtp::stateChanged);
    connect(socket, &QSslSocket::disconnected, this, &Smtp::disconnected);

    connectTimer = new QTimer(this);
    connectTimer->setSingleShot(true);
    connect(connectTimer, &QTimer::timeout, this, [this] {
        const QString detail =
            state == State::AwaitGreeting
                ? QStringLiteral("No connection to the mail server within %1 ms").arg(kConnectTimeLimitMs)
                : QStringLiteral("No reply from the mail server within %1 ms").arg(kReplyTimeLimitMs);
        fail(detail, QCoreApplication::translate("Smtp", "The message could not be sent:\n\n") + detail);
    });
    connectTimer->start(kConnectTimeLimitMs);
    // The toolkit's default TLS settings judge the server's certificate; no error is ignored.
    socket->connectToHostEncrypted(host, quint16(port));
}

Smtp::~Smtp()
{
    if (socket) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

void Smtp::connected()
{
    // From here on each reply must come within its own limit.
    connectTimer->start(kReplyTimeLimitMs);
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
    const QString detail = socket->errorString();
    fail(detail, QCoreApplication::translate("Smtp", "The message could not be sent:\n\n") + detail);
}

void Smtp::disconnected()
{
    qDebug() << "disconnected";
    if (!socket)
        return;
    qDebug() << "error " << socket->errorString();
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
    while (socket && socket->canReadLine()) {
        QString line = QString::fromUtf8(socket->readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        qDebug().noquote() << line;
        response += response.isEmpty() ? line : QLatin1Char('\n') + line;

        const SmtpReplyLine read = ReadSmtpReplyLine(line);
        if (read.continued)
            continue;
        const QString reply = response;
        response.clear();
        handleReply(reply, read.last ? read.code : 0);
    }
    if (socket && !ended && socket->bytesAvailable() > kMaxReplyLineBytes) {
        const QString detail = QStringLiteral("Reply line too long");
        fail(detail, QStringLiteral("Unexpected reply from SMTP server:\n\n") + detail);
    }
}

void Smtp::handleReply(const QString &reply, int code)
{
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
        send(message + ".\r\n");
        state = State::AwaitMessageAccepted;
        break;
    case State::AwaitMessageAccepted: {
        qDebug() << "QUIT";
        send("QUIT\r\n");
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

void Smtp::send(const QByteArray &bytes)
{
    if (socket) {
        if (connectTimer)
            connectTimer->start(kReplyTimeLimitMs);
        socket->write(bytes);
        socket->flush();
    }
}

void Smtp::fail(const QString &detail, const QString &boxText)
{
    if (ended)
        return;
    ended = true;
    state = State::Closing;
    if (connectTimer)
        connectTimer->stop();
    releaseSocket();
    qDebug().noquote() << "Mail not sent:" << detail;
    emit finished(false, detail);
    TellUser(nullptr, WarningBox, boxTitle(), boxText);
}

void Smtp::releaseSocket()
{
    if (!socket)
        return;
    QSslSocket *released = socket;
    socket = nullptr;
    released->disconnect(this);
    released->abort();
    released->deleteLater();
}
