#pragma once
// A hostile mail server on loopback with implicit TLS, on a thread of its own so that its sending
// does not depend on the client's thread. Once the TLS handshake is done it:
//   Lines   - sends greeting continuation lines ("220-...") as fast as the client reads, at most
//             floodBytes, never the last line;
//   OneLine - sends one greeting line of floodBytes bytes that never ends;
//   Trickle - sends one continuation line every intervalMs for as long as the connection is open;
//   Silent  - sends nothing, the connection kept open.
// sent() counts the bytes it wrote, openConnections() the connections not closed yet.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>

class HostileSmtpPeer
{
  public:
    enum class Mode { Lines, OneLine, Trickle, Silent };

    HostileSmtpPeer(const QSslConfiguration &tls, Mode mode, qint64 floodBytes = 0, int intervalMs = 100)
        : m_mode(mode), m_floodBytes(floodBytes), m_intervalMs(intervalMs)
    {
        m_thread.start();
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_context,
            [this, tls] {
                m_server = new QSslServer(m_context);
                m_server->setSslConfiguration(tls);
                m_server->listen(QHostAddress::LocalHost);
                m_port = m_server->serverPort();
                QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, m_context, [this] {
                    while (QTcpSocket *socket = m_server->nextPendingConnection())
                        accept(socket);
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~HostileSmtpPeer()
    {
        QMetaObject::invokeMethod(
            m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    HostileSmtpPeer(const HostileSmtpPeer &) = delete;
    HostileSmtpPeer &operator=(const HostileSmtpPeer &) = delete;

    quint16 port() const { return m_port; }
    qint64 sent() const { return m_sent; }
    int openConnections() const { return m_open; }

  private:
    void accept(QTcpSocket *socket)
    {
        ++m_open;
        QObject::connect(socket, &QObject::destroyed, [this] { --m_open; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        switch (m_mode) {
        case Mode::Lines:
            pump(socket, QByteArray("220-") + QByteArray(72, 'l') + "\r\n");
            break;
        case Mode::OneLine:
            pump(socket, QByteArray(64 * 1024, 'o'));
            break;
        case Mode::Trickle: {
            auto *timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket,
                             [this, socket] { m_sent += socket->write("220-still greeting\r\n"); });
            timer->start(m_intervalMs);
            break;
        }
        case Mode::Silent:
            break;
        }
    }

    // Bytes both layers of the socket still hold to send.
    static qint64 pending(QSslSocket *socket)
    {
        return socket->bytesToWrite() + socket->encryptedBytesToWrite();
    }

    // Writes piece again and again as the client reads, at most m_floodBytes in all.
    void pump(QTcpSocket *plain, const QByteArray &piece)
    {
        auto *socket = qobject_cast<QSslSocket *>(plain);
        auto sentHere = std::make_shared<qint64>(0);
        auto more = [this, socket, piece, sentHere] {
            constexpr qint64 kQueued = 1024 * 1024; // what the server holds back at most
            while (*sentHere < m_floodBytes && pending(socket) < kQueued &&
                   socket->state() == QAbstractSocket::ConnectedState) {
                const QByteArray part =
                    piece.left(qsizetype(std::min<qint64>(piece.size(), m_floodBytes - *sentHere)));
                socket->write(part);
                *sentHere += part.size();
                m_sent += part.size();
            }
        };
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
        more();
    }

    Mode m_mode;
    qint64 m_floodBytes;
    int m_intervalMs;
    QThread m_thread;
    QObject *m_context = nullptr; // lives in m_thread; parent of the server and the sockets
    QSslServer *m_server = nullptr;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_open{0};
};
