#pragma once
// Sends one plain-text mail over SMTP with implicit TLS (the "smtp" endpoint
// of the host table, port 465 unless the table names another). The program
// builds in no mail server and no account: the user configures both in
// "endpoints.ini". The dialogue runs by itself from the server's replies once
// the sender is made; the result is told once through finished() and in a
// message box that does not wait (information on success, warning on failure).
#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QSslSocket;
class QTimer;

class Smtp : public QObject
{
    Q_OBJECT
  public:
    // Where the dialogue stands; each state names the reply awaited.
    enum class State {
        AwaitGreeting,          // 2xx greeting
        AwaitHelo,              // 2xx answer to EHLO
        AwaitUserPrompt,        // 3xx answer to AUTH LOGIN
        AwaitPasswordPrompt,    // 3xx answer to the user name
        AwaitAuthResult,        // 2xx answer to the password
        AwaitSenderAccepted,    // 2xx answer to MAIL FROM
        AwaitRecipientAccepted, // 2xx answer to RCPT TO
        AwaitDataPrompt,        // 3xx answer to DATA
        AwaitMessageAccepted,   // 2xx answer to the message's final "."
        Closing                 // the dialogue has ended (sent or failed)
    };

    // Time allowed for the connection and the TLS handshake, ms.
    static constexpr int kConnectTimeLimitMs = 5000;
    // Most lines of one reply (an EHLO reply holds a dozen). The bytes of one reply, the time
    // each reply may take once connected and the time of the whole dialogue are the row
    // Carried::Mail of app/TransferBounds.h; a server that goes past any of them ends the dialogue
    // as failed, with what it did as the detail.
    static constexpr int kMaxReplyLines = 100;

    // Composes the message (see ComposeMailMessage) and starts the connection to
    // the configured mail server. from and rcpt must be plain addresses
    // (IsStrictMailAddress); user and password are the account's login values
    // as typed (sent Base64-encoded with AUTH LOGIN); an empty user skips the
    // authentication. Without a configured server or with a refused address the
    // sender fails at once (after the caller's connections are made).
    Smtp(const QString &from, const QString &rcpt, const QString &subject, const QString &body,
         const QString &user, const QString &password, QObject *parent = nullptr);
    ~Smtp() override;

    State CurrentState() const { return state; }
    // True once the server accepted the message (2xx after the final ".").
    bool Sent() const { return sent; }

  signals:
    // "Message sent", once, when the server has accepted the message.
    void status(const QString &text);
    // The outcome, once: sent true when the server accepted the message;
    // detail: "Message sent", or the refused reply, or what failed.
    void finished(bool sent, const QString &detail);

  private slots:
    void readyRead();
    void connected();
    void disconnected();
    void stateChanged(QAbstractSocket::SocketState socketState);
    void errorReceived(QAbstractSocket::SocketError socketError);

  private:
    // Acts on one complete reply (its lines joined by "\n"), code from its last line.
    void handleReply(const QString &reply, int code);
    // Writes one command or the message.
    void send(const QByteArray &bytes);
    // Ends the dialogue as failed: closes the connection, tells finished() and
    // shows the warning box with text; nothing when the dialogue already ended.
    void fail(const QString &detail, const QString &boxText);
    // fail() with the untranslated what (a QT_TRANSLATE_NOOP text of context "Smtp" holding %1,
    // filled with bound) as the detail and its translation in the box.
    void failBecause(const char *what, qint64 bound);
    // Closes and releases the connection (deleteLater); nothing when released.
    void releaseSocket();

    QByteArray message;          // the message after DATA, without the final "."
    QPointer<QSslSocket> socket; // the TLS connection (child of the sender); null once released
    QString from;                // sender address
    QString rcpt;                // recipient address
    QString response;            // lines of the reply being read, joined by "\n"
    qint64 responseBytes = 0;    // bytes of the reply being read, line ends included
    int responseLines = 0;       // lines of the reply being read
    QString user;                // account user name, as typed; empty: no authentication
    QString password;            // account password, as typed
    State state = State::AwaitGreeting;
    QTimer *connectTimer = nullptr;  // limit of the connection and handshake, then of each reply
    QTimer *dialogueTimer = nullptr; // limit of the whole dialogue
    bool sent = false;               // the server accepted the message
    bool ended = false;              // finished() was emitted
};
