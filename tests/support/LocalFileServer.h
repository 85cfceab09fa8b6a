#pragma once
// A small HTTP/1.1 file server on loopback for the download tests, over plain
// TCP or over TLS (give it the configuration of a TlsTestAuthority). Each path
// has a route: status, body, extra header lines, and a way of sending the body:
//   Whole    - the answer at once;
//   Trickle  - the body in small pieces, one every trickleIntervalMs;
//   Stall    - the head and the first stallAfter bytes of the body, then nothing
//              (the connection stays open);
//   Silent   - no answer at all;
//   Raw      - body is the whole answer, head included, sent as it is (lying
//              heads and framings), then the connection is closed;
//   Flood    - a head without a length, then body repeated for as long as the
//              client reads (at most floodBytes), then the connection is closed;
//   Drip     - the head (announcing the body's length), then one byte of the
//              body every trickleIntervalMs.
// A path without a route gets "404 Not Found" with a small HTML body. Every
// request line is recorded (requestedPaths()). Redirects are routes with a
// status 30x and a "Location:" header (see redirect()).
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class LocalFileServer
{
  public:
    enum class Mode { Whole, Trickle, Stall, Silent, Raw, Flood, Drip };
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray extraHeaders; // complete lines, each ending in "\r\n"
        Mode mode = Mode::Whole;
        int trickleBytes = 4;                                // bytes per piece (Trickle)
        int trickleIntervalMs = 100;                         // ms between pieces (Trickle)
        qsizetype stallAfter = 0;                            // body bytes sent before the stall (Stall)
        qint64 floodBytes = 0;                               // most body bytes sent (Flood)
        QByteArray contentType = "application/octet-stream"; // of the answer's body
    };

    // Body bytes sent so far by Flood answers.
    qint64 floodSent() const { return *m_floodSent; }

    // Plain HTTP when tls is null; HTTPS with the given server configuration otherwise.
    explicit LocalFileServer(const QSslConfiguration *tls = nullptr)
    {
        if (tls) {
            auto server = std::make_unique<QSslServer>();
            server->setSslConfiguration(*tls);
            m_server = std::move(server);
            m_scheme = QStringLiteral("https");
        } else {
            m_server = std::make_unique<QTcpServer>();
            m_scheme = QStringLiteral("http");
        }
        m_server->listen(QHostAddress::LocalHost);
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                socket->setParent(m_server.get());
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { readFrom(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                if (socket->bytesAvailable() > 0)
                    readFrom(socket);
            }
        });
    }

    bool isListening() const { return m_server->isListening(); }
    quint16 port() const { return m_server->serverPort(); }
    // "http://127.0.0.1:<port>" or "https://localhost:<port>" (the certificate names localhost).
    QString base() const
    {
        return m_scheme == QLatin1String("https") ? QStringLiteral("https://localhost:%1").arg(port())
                                                  : QStringLiteral("http://127.0.0.1:%1").arg(port());
    }
    QString url(const QString &path) const { return base() + path; }

    void setRoute(const QString &path, const Route &route) { m_routes.insert(path, route); }
    void setFile(const QString &path, const QByteArray &body, const QByteArray &extraHeaders = QByteArray())
    {
        Route route;
        route.body = body;
        route.extraHeaders = extraHeaders;
        m_routes.insert(path, route);
    }
    void redirect(const QString &path, const QString &location, int status = 302)
    {
        Route route;
        route.status = status;
        route.body = "moved";
        route.extraHeaders = "Location: " + location.toUtf8() + "\r\n";
        m_routes.insert(path, route);
    }

    // The request targets received, in order ("/a/b.jpg?x=1").
    const QList<QString> &requestedPaths() const { return m_paths; }
    const QList<QByteArray> &requestHeads() const { return m_heads; }
    int requestCount() const { return int(m_paths.size()); }

  private:
    static QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 404:
            return "Not Found";
        default:
            return "Answer";
        }
    }

    void readFrom(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        m_buffers.remove(socket);
        const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
        const QString target = QString::fromUtf8(words.value(1));
        m_paths << target;
        m_heads << head;
        QString path = target;
        const qsizetype query = path.indexOf(QLatin1Char('?'));
        if (query >= 0 && !m_routes.contains(path))
            path = path.left(query);

        Route route;
        if (m_routes.contains(path)) {
            route = m_routes.value(path);
        } else {
            route.status = 404;
            route.body = "<html><body>404 Not Found</body></html>";
        }
        if (route.mode == Mode::Silent)
            return;
        if (route.mode == Mode::Raw) {
            socket->write(route.body);
            socket->disconnectFromHost();
            return;
        }
        if (route.mode == Mode::Flood) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + route.contentType +
                          "\r\nConnection: close\r\n" + route.extraHeaders + "\r\n");
            const QByteArray piece = route.body.isEmpty() ? QByteArray(65536, 'f') : route.body;
            const qint64 most = route.floodBytes;
            auto sent = m_floodSent;
            // The next piece goes when the last has left: the flood follows the client's reading.
            auto more = [socket, piece, most, sent] {
                if (socket->bytesToWrite() > 4 * piece.size() ||
                    socket->state() != QAbstractSocket::ConnectedState)
                    return;
                if (*sent >= most) {
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(piece);
                *sent += piece.size();
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        const QByteArray headText = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' +
                                    reason(route.status) + "\r\nContent-Type: " + route.contentType +
                                    "\r\nContent-Length: " + QByteArray::number(route.body.size()) +
                                    "\r\nConnection: close\r\n" + route.extraHeaders + "\r\n";
        switch (route.mode) {
        case Mode::Whole:
            socket->write(headText + route.body);
            socket->disconnectFromHost();
            break;
        case Mode::Stall:
            socket->write(headText + route.body.left(route.stallAfter));
            break;
        case Mode::Trickle: {
            socket->write(headText);
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            const QByteArray body = route.body;
            const int piece = qMax(1, route.trickleBytes);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body, piece] {
                socket->write(body.mid(*sent, piece));
                *sent += piece;
                if (*sent >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(route.trickleIntervalMs);
            break;
        }
        case Mode::Drip: {
            socket->write(headText);
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            const QByteArray body = route.body;
            QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body] {
                if (*sent >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(body.mid(*sent, 1));
                *sent += 1;
            });
            timer->start(route.trickleIntervalMs);
            break;
        }
        case Mode::Silent:
        case Mode::Raw:
        case Mode::Flood:
            break;
        }
    }

    std::unique_ptr<QTcpServer> m_server;
    QString m_scheme;
    QHash<QString, Route> m_routes;
    QList<QString> m_paths;
    QList<QByteArray> m_heads;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    std::shared_ptr<qint64> m_floodSent = std::make_shared<qint64>(0);
};
