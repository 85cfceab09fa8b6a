/*
 * Collects the bytes arriving on a loopback socket until the head and the announced body are
 * complete, stores them as a Request and answers from the public fields status, answer and
 * extraHeaders. Those fields are read at the moment a request completes, so a test sets them
 * before its client sends. The work happens in slots, so requests() grows only while the event
 * loop of the server's thread turns. parts() then takes the body of a stored upload to pieces.
 */
#pragma once
// A minimal HTTP/1.1 server on loopback for the upload tests: records each
// request whole and answers with a chosen status, or stays silent.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

class LocalHttpServer
{
  public:
    struct Request {
        QByteArray head; // request line and headers
        QByteArray body;
        // Gives the first header of that name, whatever its case, or an empty array. Splitting at
        // the line feed leaves a carriage return on the value, which trimmed() takes off.
        QByteArray header(const QByteArray &name) const
        {
            for (const QByteArray &line : head.split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                    return line.mid(colon + 1).trimmed();
            }
            return QByteArray();
        }
    };
    struct Part {
        QByteArray disposition;
        QByteArray contentType;
        QByteArray body;
    };

    LocalHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(&m_server);
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { readFrom(socket); });
            }
        });
    }

    // Status of the answers (0: no answer at all), body and extra header lines.
    int status = 200;
    QByteArray answer = "merci";
    QByteArray extraHeaders;

    QString url(const QString &path = QStringLiteral("/crash/report.php")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    const QList<Request> &requests() const { return m_requests; }

    // Parts of a multipart/form-data request, in their order.
    static QList<Part> parts(const Request &request)
    {
        QList<Part> result;
        // From "multipart/form-data; boundary=abc" this takes "abc"; a quoted boundary loses its
        // quotes below.
        QByteArray boundary = request.header("Content-Type").split('=').value(1);
        if (boundary.startsWith('"'))
            boundary = boundary.mid(1, boundary.size() - 2);
        const QByteArray delimiter = "--" + boundary;
        const QList<QByteArray> pieces = splitOn(request.body, delimiter);
        // The piece before the first delimiter and the "--" after the closing one are no parts. A
        // body with two parts splits into four pieces, of which 1 and 2 are read.
        for (int i = 1; i + 1 < pieces.size(); ++i) {
            QByteArray piece = pieces[i];
            piece = piece.mid(2); // line end after the delimiter
            piece.chop(2);        // line end before the next delimiter
            const qsizetype end = piece.indexOf("\r\n\r\n");
            Part part;
            part.body = piece.mid(end + 4);
            for (const QByteArray &line : piece.left(end).split('\n')) {
                const qsizetype colon = line.indexOf(':');
                const QByteArray name = line.left(colon).trimmed().toLower();
                if (name == "content-disposition")
                    part.disposition = line.mid(colon + 1).trimmed();
                else if (name == "content-type")
                    part.contentType = line.mid(colon + 1).trimmed();
            }
            result << part;
        }
        return result;
    }

  private:
    static QList<QByteArray> splitOn(const QByteArray &data, const QByteArray &delimiter)
    {
        QList<QByteArray> pieces;
        qsizetype from = 0;
        // Without a delimiter the whole data comes back as one piece. The delimiter must not be
        // empty, or the search would never advance; parts() ensures this with its leading "--".
        for (;;) {
            const qsizetype at = data.indexOf(delimiter, from);
            if (at < 0) {
                pieces << data.mid(from);
                return pieces;
            }
            pieces << data.mid(from, at - from);
            from = at + delimiter.size();
        }
    }

    void readFrom(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        request.head = buffer.left(end);
        const qsizetype length = request.header("Content-Length").toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With a head of 100 bytes and a length of 50, the
        // request waits for 154 bytes; a head without Content-Length counts as length 0.
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        // This ends the life of the buffer reference, so head and body are copied out before it.
        m_buffers.remove(socket);
        m_requests << request;
        if (status == 0)
            return;
        socket->write("HTTP/1.1 " + QByteArray::number(status) +
                      " Answer\r\nContent-Type: text/plain\r\n"
                      "Content-Length: " +
                      QByteArray::number(answer.size()) + "\r\nConnection: close\r\n" + extraHeaders +
                      "\r\n" + answer);
        // Closes after the written answer has left, as Connection: close announces.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QList<Request> m_requests;
    QMap<QTcpSocket *, QByteArray> m_buffers;
};
