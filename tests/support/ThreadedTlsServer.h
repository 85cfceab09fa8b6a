#pragma once
// An HTTPS server on loopback that runs on a thread of its own, for clients
// that block the test's thread without processing events (the existence
// check). It answers GET and HEAD (HEAD without a body) from a table of
// routes; each route can answer late (delayMs). With keepAlive the server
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
#include <QThread>
#include <QTimer>

#include <memory>

class ThreadedTlsServer
{
  public:
    struct Route {
        int status = 200;
        QByteArray body;
        int delayMs = 0; // ms before the answer is written
    };

    ThreadedTlsServer(const QSslConfiguration &tls, bool keepAlive) : m_keepAlive(keepAlive)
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
    QString base() const { return QStringLiteral("https://localhost:%1").arg(m_port); }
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
                for (const QPointer<QSslSocket> &socket : std::as_const(m_sockets))
                    if (socket)
                        socket->disconnectFromHost();
            },
            Qt::BlockingQueuedConnection);
    }

  private:
    void accept(QTcpSocket *tcp)
    {
        auto *socket = qobject_cast<QSslSocket *>(tcp);
        if (!socket)
            return;
        {
            QMutexLocker lock(&m_mutex);
            ++m_connections;
        }
        m_sockets << socket;
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            for (;;) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                buffer->remove(0, end + 4);
                answer(socket, head);
            }
        });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            emit socket->readyRead();
    }

    void answer(QSslSocket *socket, const QByteArray &head)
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
        QPointer<QSslSocket> target(socket);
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

    bool m_keepAlive;
    QThread m_thread;
    QObject *m_context = nullptr; // lives in m_thread; parent of the server and the sockets
    QSslServer *m_server = nullptr;
    quint16 m_port = 0;
    QList<QPointer<QSslSocket>> m_sockets;
    mutable QMutex m_mutex;
    QHash<QString, Route> m_routes;
    QList<QByteArray> m_lines;
    QList<QByteArray> m_heads;
    int m_connections = 0;
};
