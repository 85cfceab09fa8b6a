// The existence check on the maker's mirror: a raw "HEAD" request on a TLS
// socket, outside the channels. The checks the tick asks for run one after
// another on one kept connection, driven by the socket's signals and a time
// limit, and end by signal; UrlExists waits for one of them, and
// UrlExistsNewConnection blocks on a connection of its own.
#include "network/HeadAnswer.h"
#include "network/Internet.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace
{
constexpr int kConnectWaitMs = 2000;       // ms allowed for the TCP and TLS handshakes
constexpr int kAnswerWaitMs = 2000;        // ms allowed for the whole answer head
constexpr int kHttpsPort = 443;            // port of a URL that names none
constexpr qsizetype kMaxHeadBytes = 65536; // an answer head longer than this is refused

// The request line and Host header of a check, and where it goes.
struct HeadRequest {
    QString host;
    int port = kHttpsPort;
    QByteArray text;
};

HeadRequest headRequest(const QUrl &url)
{
    HeadRequest request;
    request.host = url.host(QUrl::FullyDecoded);
    request.port = url.port(kHttpsPort);
    // The path travels percent-encoded, so that a space or a non-ASCII letter
    // cannot break the request line; the query is never sent.
    QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
    if (path.isEmpty())
        path = "/";
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (request.port != kHttpsPort)
        host += ':' + QByteArray::number(request.port);
    request.text = "HEAD " + path + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
    return request;
}

bool checkable(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty();
}

void startConnection(QSslSocket &socket, const HeadRequest &request)
{
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHostEncrypted(request.host, quint16(request.port), QIODevice::ReadWrite,
                                  QAbstractSocket::AnyIPProtocol);
}

// Takes the answer heads out of buffer: interim answers (1xx) are skipped.
// True when a final answer head (or something that is no answer) was found:
// answer then tells which, and buffer keeps what followed it.
bool takeFinalHead(QByteArray &buffer, HeadAnswer &answer)
{
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buffer.size() > kMaxHeadBytes) {
                answer = HeadAnswer{false, true, 0, false};
                return true;
            }
            return false;
        }
        HeadAnswer read;
        read.anyBytes = true;
        if (!ParseHeadAnswer(buffer.left(end), read)) {
            answer = HeadAnswer{false, true, 0, false};
            return true;
        }
        buffer.remove(0, end + 4);
        if (read.status >= 100 && read.status < 200)
            continue;
        read.complete = true;
        // A "HEAD" answer has no body: anything more leaves the connection unusable.
        if (!buffer.isEmpty())
            read.keepAlive = false;
        answer = read;
        return true;
    }
}

// Writes one request and reads its answer head, blocking for at most
// kAnswerWaitMs in all.
HeadAnswer exchange(QSslSocket &socket, const QByteArray &request)
{
    HeadAnswer answer;
    QElapsedTimer clock;
    clock.start();
    socket.write(request);
    QByteArray buffer;
    for (;;) {
        if (takeFinalHead(buffer, answer))
            return answer;
        const qint64 remaining = kAnswerWaitMs - clock.elapsed();
        if (remaining <= 0)
            return answer;
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(remaining)))
            return answer;
        const QByteArray bytes = socket.readAll();
        answer.anyBytes = answer.anyBytes || !bytes.isEmpty();
        buffer += bytes;
    }
}
} // namespace

bool ParseHeadAnswer(const QByteArray &head, HeadAnswer &answer)
{
    const QList<QByteArray> lines = head.split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    if (!statusLine.startsWith("HTTP/1."))
        return false;
    const QList<QByteArray> words = statusLine.split(' ');
    const QByteArray code = words.value(1);
    if (code.size() != 3 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    answer.status = code.toInt();
    // "close" anywhere ends the connection; "keep-alive" keeps an HTTP/1.0 one.
    bool close = false, keep = false;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed().toLower();
        if (!line.startsWith("connection:"))
            continue;
        const QByteArray value = line.mid(11).trimmed();
        close = close || value.contains("close");
        keep = keep || value.contains("keep-alive");
    }
    answer.keepAlive = !close && (keep || !statusLine.startsWith("HTTP/1.0"));
    return true;
}

void Internet::StartExistenceCheck(int channel, const QString &urlText)
{
    ExistenceCheck check;
    check.channel = channel;
    check.url = QUrl(urlText);
    check.answered = [this, channel](bool exists) { emit existenceChecked(channel, exists); };
    queueExistenceCheck(check);
}

void Internet::queueExistenceCheck(const ExistenceCheck &check)
{
    existenceQueue.append(check);
    // Begun from the event loop: the answer never comes inside this call.
    if (existenceQueue.size() == 1)
        QTimer::singleShot(0, this, [this] {
            if (existenceStage == ExistenceStage::Idle && !existenceQueue.isEmpty())
                beginExistenceCheck();
        });
}

bool Internet::UrlExists(const QString &urlText)
{
    bool exists = false;
    bool answered = false;
    QEventLoop loop;
    ExistenceCheck check;
    check.url = QUrl(urlText);
    check.answered = [&](bool answer) {
        exists = answer;
        answered = true;
        loop.quit();
    };
    existenceQueue.append(check);
    if (existenceQueue.size() == 1 && existenceStage == ExistenceStage::Idle)
        beginExistenceCheck();
    if (!answered)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return exists;
}

void Internet::beginExistenceCheck()
{
    const ExistenceCheck &check = existenceQueue.first();
    qDebug().noquote() << "urlExits ? " + check.url.toString();
    if (!checkable(check.url)) {
        endExistenceCheck(false);
        return;
    }
    if (!existenceSocket) {
        existenceSocket = new QSslSocket(this);
        existenceTimer = new QTimer(this);
        existenceTimer->setSingleShot(true);
        connect(existenceTimer, &QTimer::timeout, this, &Internet::existenceTimeUp);
        connect(existenceSocket, &QSslSocket::encrypted, this, [this] {
            if (existenceStage == ExistenceStage::Connecting)
                sendExistenceRequest();
        });
        connect(existenceSocket, &QSslSocket::readyRead, this, &Internet::readExistenceAnswer);
        connect(existenceSocket, &QSslSocket::disconnected, this, &Internet::existenceConnectionLost);
        connect(existenceSocket, &QSslSocket::errorOccurred, this, &Internet::existenceConnectionLost);
    }
    const HeadRequest request = headRequest(check.url);
    QSslSocket &socket = *existenceSocket;
    if (!existenceMustConnect) {
        // A kept connection serves when it is to the same server and nothing unread waits on it.
        const bool reusable = socket.state() == QAbstractSocket::ConnectedState && socket.isEncrypted() &&
                              socket.peerName() == request.host && socket.peerPort() == request.port &&
                              socket.bytesAvailable() == 0;
        if (!reusable) {
            socket.abort();
            existenceMustConnect = true;
        }
    }
    existenceReused = !existenceMustConnect;
    existenceAnyBytes = false;
    existenceBuffer.clear();
    if (existenceMustConnect) {
        existenceStage = ExistenceStage::Connecting;
        existenceTimer->start(kConnectWaitMs);
        startConnection(socket, request);
        return;
    }
    sendExistenceRequest();
}

void Internet::sendExistenceRequest()
{
    existenceMustConnect = false;
    existenceStage = ExistenceStage::Waiting;
    existenceBuffer.clear();
    existenceTimer->start(kAnswerWaitMs);
    existenceSocket->write(headRequest(existenceQueue.first().url).text);
}

void Internet::readExistenceAnswer()
{
    QSslSocket &socket = *existenceSocket;
    if (existenceStage != ExistenceStage::Waiting) {
        // Bytes nobody asked for (a late answer): the connection can serve no later check.
        if (existenceStage == ExistenceStage::Idle && socket.bytesAvailable() > 0) {
            socket.abort();
            existenceMustConnect = true;
        }
        return;
    }
    const QByteArray bytes = socket.readAll();
    existenceAnyBytes = existenceAnyBytes || !bytes.isEmpty();
    existenceBuffer += bytes;
    HeadAnswer answer;
    if (!takeFinalHead(existenceBuffer, answer))
        return;
    if (!answer.complete || !answer.keepAlive) {
        existenceStage = ExistenceStage::Idle;
        socket.abort();
        existenceMustConnect = true;
    }
    endExistenceCheck(answer.complete && answer.status == 200);
}

void Internet::existenceConnectionLost()
{
    const ExistenceStage stage = existenceStage;
    if (stage == ExistenceStage::Idle) {
        existenceMustConnect = true;
        return;
    }
    existenceStage = ExistenceStage::Idle;
    existenceTimer->stop();
    existenceSocket->abort();
    existenceMustConnect = true;
    // A kept connection that the server closed just as the request went out is opened once
    // more; a new connection is never retried.
    if (stage == ExistenceStage::Waiting && existenceReused && !existenceAnyBytes) {
        existenceReused = false;
        existenceStage = ExistenceStage::Connecting;
        existenceTimer->start(kConnectWaitMs);
        startConnection(*existenceSocket, headRequest(existenceQueue.first().url));
        return;
    }
    endExistenceCheck(false);
}

void Internet::existenceTimeUp()
{
    if (existenceStage == ExistenceStage::Idle)
        return;
    // No connection, or no whole answer in time: whatever came later on this connection would
    // be taken for the answer of the next check, so the connection goes.
    existenceStage = ExistenceStage::Idle;
    existenceSocket->abort();
    existenceMustConnect = true;
    endExistenceCheck(false);
}

void Internet::endExistenceCheck(bool exists)
{
    existenceStage = ExistenceStage::Idle;
    if (existenceTimer)
        existenceTimer->stop();
    if (existenceQueue.isEmpty())
        return;
    const ExistenceCheck check = existenceQueue.takeFirst();
    // The next check starts from the event loop, after the answer has been handed over.
    if (!existenceQueue.isEmpty())
        QTimer::singleShot(0, this, [this] {
            if (existenceStage == ExistenceStage::Idle && !existenceQueue.isEmpty())
                beginExistenceCheck();
        });
    if (check.answered)
        check.answered(exists);
}

bool Internet::UrlExistsNewConnection(const QString &urlText)
{
    qDebug().noquote() << "urlExits ? " + urlText;
    const QUrl url(urlText);
    if (!checkable(url))
        return false;
    const HeadRequest request = headRequest(url);
    QSslSocket socket;
    startConnection(socket, request);
    if (!socket.waitForEncrypted(kConnectWaitMs)) {
        socket.abort();
        return false;
    }
    const HeadAnswer answer = exchange(socket, request.text);
    socket.abort();
    return answer.complete && answer.status == 200;
}
