#pragma once
// A mail server on loopback with implicit TLS that accepts every message: it
// greets, answers EHLO, AUTH LOGIN and its two login lines, MAIL FROM, RCPT TO,
// DATA, the message's final "." and QUIT the way a mail server does, and keeps
// what it received. Its certificate comes from a TlsTestAuthority, which the
// program's TLS clients trust.
//
//   TlsTestAuthority tls;
//   LocalSmtpServer smtp(tls.serverConfiguration());
//   ... endpoints.ini: smtp=smtps://127.0.0.1:<smtp.port()>
//   QTRY_VERIFY(smtp.messageEnded);
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>

class LocalSmtpServer
{
  public:
    explicit LocalSmtpServer(const QSslConfiguration &tls)
    {
        server.setSslConfiguration(tls);
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
            while (QTcpSocket *next = server.nextPendingConnection()) {
                socket = next;
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { readCommands(); });
                socket->write("220 loopback mail server ready\r\n");
            }
        });
    }

    quint16 port() const { return server.serverPort(); }
    bool isListening() const { return server.isListening(); }

    QList<QByteArray> commands; // the command lines received (login lines included), without line end
    QByteArray data;            // the message as received between DATA and the final ".", CR LF kept
    bool messageEnded = false;  // the final "." line arrived
    int connections = 0;        // clients that connected

  private:
    void readCommands()
    {
        while (socket && socket->canReadLine()) {
            QByteArray line = socket->readLine();
            line.chop(line.endsWith("\r\n") ? 2 : 1);
            if (inData) {
                if (line == ".") {
                    inData = false;
                    messageEnded = true;
                    socket->write("250 queued\r\n");
                } else {
                    data += line + "\r\n";
                }
                continue;
            }
            commands << line;
            const QByteArray verb = line.left(4).toUpper();
            if (loginLines > 0) {
                --loginLines;
                socket->write(loginLines > 0 ? "334 UGFzc3dvcmQ6\r\n" : "235 authenticated\r\n");
            } else if (verb == "EHLO" || verb == "HELO") {
                socket->write("250-loopback\r\n250-AUTH LOGIN\r\n250 8BITMIME\r\n");
            } else if (line.toUpper() == "AUTH LOGIN") {
                loginLines = 2;
                socket->write("334 VXNlcm5hbWU6\r\n");
            } else if (verb == "DATA") {
                inData = true;
                socket->write("354 go ahead\r\n");
            } else if (verb == "QUIT") {
                socket->write("221 bye\r\n");
                socket->disconnectFromHost();
            } else {
                socket->write("250 ok\r\n");
            }
        }
    }

    QSslServer server;
    QPointer<QTcpSocket> socket;
    bool inData = false;
    int loginLines = 0; // login lines still awaited after AUTH LOGIN
};
