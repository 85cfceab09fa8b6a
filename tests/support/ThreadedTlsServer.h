#pragma once
// An HTTPS (or plain HTTP) server on loopback that runs on a thread of its own,
// for clients that block the test's thread without processing events (the
// existence check) and for hostile peers whose sending must not depend on the
// client's thread (a flood, a trickle). It answers GET, HEAD (HEAD without a
// body) and POST (its body read and dropped) from a table of routes; each route can answer late
// (delayMs), or send its body as:
//   Whole   - at once, with its length;
//   Flood   - no length (or chunked), the body repeated as fast as the client
//             reads, at most floodBytes, then the connection is closed;
//   Trickle - no length, trickleBytes of the body every trickleIntervalMs for
//             as long as the connection is open;
//   Silent  - nothing at all, the connection kept open;
//   HugeHeader - a status line and one header line of floodBytes bytes without its end, then
//             nothing, the connection kept open.
// floodSent() counts the body bytes flooded, openConnections() the connections
// not closed yet. With keepAlive the server
// keeps every connection for further requests; without it each answer says
// "Connection: close" and the server closes the connection after it.
// closeIdleConnections() makes the server drop every open connection, the way
// a server ends idle keep-alive connections, without telling the client.
//
//   ThreadedTlsServer server(tls.serverConfiguration(), true);
//   server.setRoute("/a.jpg", {200, "data"});
//   server.url("/a.jpg")   // "https://localhost:<port>/a.jpg"
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

class ThreadedTlsServer
{
  public:
    enum class Mode { Whole, Flood, Trickle, Silent, HugeHeader };
    struct Route {
        int status = 200;
        QByteArray body;
        int delayMs = 0; // ms before the answer is written
        Mode mode = Mode::Whole;
        bool chunked = false;        // Flood: chunked framing instead of none
        qint64 floodBytes = 0;       // Flood: most body bytes sent
        int trickleBytes = 1;        // Trickle: bytes per piece
        int trickleIntervalMs = 100; // Trickle: ms between pieces
    };

    ThreadedTlsServer(const QSslConfiguration &tls, bool keepAlive) : m_keepAlive(keepAlive) { start(&tls); }
    // The same server over plain HTTP ("http://127.0.0.1:<port>").
    explicit ThreadedTlsServer(bool keepAlive) : m_keepAlive(keepAlive), m_plain(true) { start(nullptr); }

  private:
    void start(const QSslConfiguration *tlsOrNull)
    {
        const std::optional<QSslConfiguration> tls =
            tlsOrNull ? std::optional<QSslConfiguration>(*tlsOrNull) : std::nullopt;
        m_thread.start();
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_context,
            [this, tls] {
                if (tls) {
                    auto *server = new QSslServer(m_context);
                    server->setSslConfiguration(*tls);
                    m_server = server;
                } else {
                    m_server = new QTcpServer(m_context);
                }
                m_server->listen(QHostAddress::LocalHost);
                m_port = m_server->serverPort();
                QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, m_context, [this] {
                    while (QTcpSocket *socket = m_server->nextPendingConnection())
                        accept(socket);
                });
            },
            Qt::BlockingQueuedConnection);
    }

  public:
    ~ThreadedTlsServer()
    {
        QMetaObject::invokeMethod(
            m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    ThreadedTlsServer(const ThreadedTlsServer &) = delete;
    ThreadedTlsServer &operator=(const ThreadedTlsServer &) = delete;

    quint16 port() const { return m_port; }
    QString base() const
    {
        return m_plain ? QStringLiteral("http://127.0.0.1:%1").arg(m_port)
                       : QStringLiteral("https://localhost:%1").arg(m_port);
    }
    // Body bytes sent so far by Flood answers.
    qint64 floodSent() const { return m_floodSent; }
    // Connections accepted and not closed yet (by either side).
    int openConnections() const { return m_open; }
    QString url(const QString &path) const { return base() + path; }

    void setRoute(const QString &path, const Route &route)
    {
        QMutexLocker lock(&m_mutex);
        m_routes.insert(path, route);
    }
    // The request lines received, in order ("HEAD /a.jpg HTTP/1.1").
    QList<QByteArray> requestLines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    // The whole request heads received, in order.
    QList<QByteArray> requestHeads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_heads;
    }
    // Connections accepted so far.
    int connectionCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_connections;
    }
    void closeIdleConnections()
    {
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                for (const QPointer<QTcpSocket> &socket : std::as_const(m_sockets))
                    if (socket)
                        socket->disconnectFromHost();
            },
            Qt::BlockingQueuedConnection);
    }

  private:
    void accept(QTcpSocket *socket)
    {
        {
            QMutexLocker lock(&m_mutex);
            ++m_connections;
        }
        ++m_open;
        QObject::connect(socket, &QObject::destroyed, [this] { --m_open; });
        m_sockets << socket;
        auto buffer = std::make_shared<QByteArray>();
        auto bodyLeft = std::make_shared<qint64>(0); // bytes of a request body still to drop
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, bodyLeft] {
            *buffer += socket->readAll();
            for (;;) {
                const qsizetype dropped = qsizetype(std::min<qint64>(*bodyLeft, buffer->size()));
                buffer->remove(0, dropped);
                *bodyLeft -= dropped;
                if (*bodyLeft > 0)
                    return;
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                buffer->remove(0, end + 4);
                *bodyLeft = bodyLength(head);
                answer(socket, head);
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            emit socket->readyRead();
    }

    // The Content-Length of a request head (0 when it names none).
    static qint64 bodyLength(const QByteArray &head)
    {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed().toLongLong();
        }
        return 0;
    }

    void answer(QTcpSocket *socket, const QByteArray &head)
    {
        const QByteArray line = head.left(head.indexOf("\r\n"));
        const QList<QByteArray> words = line.split(' ');
        QString path = QString::fromUtf8(words.value(1));
        const qsizetype query = path.indexOf(QLatin1Char('?'));
        if (query >= 0)
            path = path.left(query);
        Route route;
        {
            QMutexLocker lock(&m_mutex);
            m_lines << line;
            m_heads << head;
            if (m_routes.contains(path)) {
                route = m_routes.value(path);
            } else {
                route.status = 404;
                route.body = "<html><body>404 Not Found</body></html>";
            }
        }
        if (route.mode == Mode::Flood) {
            flood(socket, route);
            return;
        }
        if (route.mode == Mode::Trickle) {
            trickle(socket, route);
            return;
        }
        if (route.mode == Mode::Silent)
            return;
        if (route.mode == Mode::HugeHeader) {
            hugeHeader(socket, route);
            return;
        }
        const QByteArray reason = route.status == 200   ? "OK"
                                  : route.status == 301 ? "Moved Permanently"
                                  : route.status == 404 ? "Not Found"
                                                        : "Answer";
        QByteArray text = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason +
                          "\r\nContent-Length: " + QByteArray::number(route.body.size()) + "\r\n";
        if (route.status == 301)
            text += "Location: /elsewhere\r\n";
        if (!m_keepAlive)
            text += "Connection: close\r\n";
        text += "\r\n";
        if (words.value(0) != "HEAD")
            text += route.body;
        const bool close = !m_keepAlive;
        QPointer<QTcpSocket> target(socket);
        const auto send = [target, text, close] {
            if (!target)
                return;
            target->write(text);
            if (close)
                target->disconnectFromHost();
        };
        if (route.delayMs > 0)
            QTimer::singleShot(route.delayMs, socket, send);
        else
            send();
    }

    // Bytes both layers of the socket still hold to send.
    static qint64 pending(QTcpSocket *socket)
    {
        auto *tls = qobject_cast<QSslSocket *>(socket);
        return socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0);
    }

    void flood(QTcpSocket *socket, const Route &route)
    {
        socket->write(route.chunked ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                    : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const QByteArray piece = route.body.isEmpty() ? QByteArray(64 * 1024, 'f') : route.body;
        auto sent = std::make_shared<qint64>(0);
        auto pump = [this, socket, route, piece, sent] {
            constexpr qint64 kQueued = 1024 * 1024; // what the server holds back at most
            while (*sent < route.floodBytes && pending(socket) < kQueued &&
                   socket->state() == QAbstractSocket::ConnectedState) {
                const QByteArray part =
                    piece.left(qsizetype(std::min<qint64>(piece.size(), route.floodBytes - *sent)));
                if (route.chunked)
                    socket->write(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
                else
                    socket->write(part);
                *sent += part.size();
                m_floodSent += part.size();
            }
            if (*sent >= route.floodBytes && socket->state() == QAbstractSocket::ConnectedState) {
                if (route.chunked)
                    socket->write("0\r\n\r\n");
                socket->disconnectFromHost();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        if (auto *tls = qobject_cast<QSslSocket *>(socket))
            QObject::connect(tls, &QSslSocket::encryptedBytesWritten, socket, pump);
        pump();
    }

    void hugeHeader(QTcpSocket *socket, const Route &route)
    {
        socket->write("HTTP/1.1 200 OK\r\nX-Filler: ");
        const QByteArray piece(64 * 1024, 'h');
        auto sent = std::make_shared<qint64>(0);
        auto pump = [this, socket, route, piece, sent] {
            constexpr qint64 kQueued = 1024 * 1024;
            while (*sent < route.floodBytes && pending(socket) < kQueued &&
                   socket->state() == QAbstractSocket::ConnectedState) {
                const QByteArray part =
                    piece.left(qsizetype(std::min<qint64>(piece.size(), route.floodBytes - *sent)));
                socket->write(part);
                *sent += part.size();
                m_floodSent += part.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        if (auto *tls = qobject_cast<QSslSocket *>(socket))
            QObject::connect(tls, &QSslSocket::encryptedBytesWritten, socket, pump);
        pump();
    }

    void trickle(QTcpSocket *socket, const Route &route)
    {
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const QByteArray piece(route.trickleBytes, 't');
        auto *timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, piece] { socket->write(piece); });
        timer->start(route.trickleIntervalMs);
        socket->write(piece);
    }

    bool m_keepAlive;
    bool m_plain = false;
    QThread m_thread;
    QObject *m_context = nullptr; // lives in m_thread; parent of the server and the sockets
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    std::atomic<qint64> m_floodSent{0};
    std::atomic<int> m_open{0};
    QList<QPointer<QTcpSocket>> m_sockets;
    mutable QMutex m_mutex;
    QHash<QString, Route> m_routes;
    QList<QByteArray> m_lines;
    QList<QByteArray> m_heads;
    int m_connections = 0;
};
