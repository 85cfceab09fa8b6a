// The existence check on the maker's mirror (a raw "HEAD" request on a TLS
// socket, outside the channels) and the sky-survey and Gaia tile downloads
// that use it: tile names, the survey and catalogue addresses, the cache check
// and the start of the transfer on channels 1 to 4 and 7.
#include "app/Units.h"
#include "app/Endpoints.h"
#include "network/Internet.h"

#include <QByteArrayView>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QUrl>

#include <cmath>

namespace
{
constexpr int kConnectWaitMs = 2000;       // ms allowed for the TCP and TLS handshakes
constexpr int kAnswerWaitMs = 2000;        // ms allowed for the whole answer head
constexpr int kHttpsPort = 443;            // port of a URL that names none
constexpr qsizetype kMaxHeadBytes = 65536; // an answer head longer than this is refused
constexpr int kGaiaChannel = 7;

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

bool openConnection(QSslSocket &socket, const HeadRequest &request)
{
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHostEncrypted(request.host, quint16(request.port), QIODevice::ReadWrite,
                                  QAbstractSocket::AnyIPProtocol);
    if (socket.waitForEncrypted(kConnectWaitMs))
        return true;
    socket.abort();
    return false;
}

// What came back for one request.
struct HeadAnswer {
    bool complete = false;  // a whole final answer head arrived
    bool anyBytes = false;  // something arrived
    int status = 0;         // its status code
    bool keepAlive = false; // the server keeps the connection for the next request
};

// Parses the head of one answer: "HTTP/1.x NNN reason" and the header lines.
// False when it is not an HTTP answer.
bool parseHead(const QByteArray &head, HeadAnswer &answer)
{
    const QList<QByteArray> lines = head.split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    if (!statusLine.startsWith("HTTP/1."))
        return false;
    const QList<QByteArray> words = statusLine.split(' ');
    bool ok = false;
    const QByteArray code = words.value(1);
    answer.status = code.size() == 3 ? code.toInt(&ok) : 0;
    if (!ok)
        return false;
    bool closes = statusLine.startsWith("HTTP/1.0");
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed().toLower();
        if (!line.startsWith("connection:"))
            continue;
        const QByteArray value = line.mid(11).trimmed();
        if (value.contains("close"))
            closes = true;
        else if (value.contains("keep-alive"))
            closes = false;
    }
    answer.keepAlive = !closes;
    return true;
}

// Writes one request and reads its answer head, blocking for at most
// kAnswerWaitMs in all. Interim answers (1xx) are skipped.
HeadAnswer exchange(QSslSocket &socket, const QByteArray &request)
{
    HeadAnswer answer;
    QElapsedTimer clock;
    clock.start();
    socket.write(request);
    QByteArray buffer;
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end >= 0) {
            if (!parseHead(buffer.left(end), answer))
                return HeadAnswer{false, true, 0, false};
            buffer.remove(0, end + 4);
            if (answer.status >= 100 && answer.status < 200)
                continue;
            answer.complete = true;
            // A "HEAD" answer has no body: anything more leaves the connection unusable.
            if (!buffer.isEmpty())
                answer.keepAlive = false;
            return answer;
        }
        if (buffer.size() > kMaxHeadBytes)
            return HeadAnswer{false, true, 0, false};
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

// True when socket still holds a usable connection to request's server with
// nothing unread on it (a connection the server closed shows here as soon as
// its end is read).
bool reusable(QSslSocket &socket, const HeadRequest &request)
{
    if (socket.state() != QAbstractSocket::ConnectedState || !socket.isEncrypted() ||
        socket.peerName() != request.host || socket.peerPort() != request.port)
        return false;
    socket.waitForReadyRead(0);
    return socket.state() == QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0;
}

// Brings RA into [0, 360) degrees.
double foldedRa(double raDeg)
{
    double ra = std::fmod(raDeg, 360.0);
    if (ra < 0.0)
        ra += 360.0;
    return ra;
}

// The address of a file under "/orvalon3/datas/" on the maker's second server.
QString mirrorUrl(const QString &relative)
{
    return endpoints::Base(QStringLiteral("second")) + QStringLiteral("/orvalon3/datas/") + relative;
}

// True when the file at path holds data. An empty one is removed: it is the
// rest of a transfer that wrote nothing.
bool cachedTile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() > 0)
        return true;
    file.close();
    file.remove();
    return false;
}

void downloadSurveyTile(Internet &engine, int channel, const DssTileRequest &request)
{
    if (!request.pending || engine.channels[channel].file)
        return;
    engine.channelDone[channel] = false;
    const QString tilePath = QStringLiteral("%1-%2/").arg(request.server, request.survey) +
                             Internet::TileStem(request.ra, request.dec);
    const QString cachePath = request.dataDirectory + QStringLiteral("/cache/DSS/") + tilePath;
    // A cached tile needs neither the mirror's check nor a transfer.
    if (cachedTile(cachePath + QStringLiteral(".jpg"))) {
        engine.channelDone[channel] = true;
        return;
    }
    QString url = Internet::SurveyTileUrl(request.url, request.ra, request.dec);
    if (request.cache) {
        const QString mirror = mirrorUrl(QStringLiteral("DSS/") + tilePath + QStringLiteral(".jpg"));
        if (engine.UrlExists(mirror))
            url = mirror;
    }
    // The file slot is empty, so the channel carries nothing: PrepareChannel takes it.
    engine.channelDone[channel] = true;
    engine.PrepareChannel(channel, url, cachePath + QStringLiteral(".tmp"), false, 0, false, true);
}
} // namespace

bool Internet::UrlExists(const QString &urlText)
{
    qDebug().noquote() << "urlExits ? " + urlText;
    const QUrl url(urlText);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const HeadRequest request = headRequest(url);
    if (!existenceSocket)
        existenceSocket = new QSslSocket(this);
    QSslSocket &socket = *existenceSocket;
    if (!existenceMustConnect && !reusable(socket, request)) {
        socket.abort();
        existenceMustConnect = true;
    }
    // A kept connection that the server closed just as the request went out
    // is opened once more; a new connection is never retried.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool reused = !existenceMustConnect;
        if (existenceMustConnect) {
            if (!openConnection(socket, request))
                return false;
            existenceMustConnect = false;
        }
        const HeadAnswer answer = exchange(socket, request.text);
        if (answer.complete) {
            if (!answer.keepAlive) {
                socket.abort();
                existenceMustConnect = true;
            }
            return answer.status == 200;
        }
        // No whole answer: whatever comes later on this connection would be
        // taken for the answer of the next check, so the connection goes.
        const bool closedUnderUs = socket.state() != QAbstractSocket::ConnectedState;
        socket.abort();
        existenceMustConnect = true;
        if (!reused || answer.anyBytes || !closedUnderUs)
            return false;
    }
    return false;
}

bool Internet::UrlExistsNewConnection(const QString &urlText)
{
    qDebug().noquote() << "urlExits ? " + urlText;
    const QUrl url(urlText);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const HeadRequest request = headRequest(url);
    QSslSocket socket;
    if (!openConnection(socket, request))
        return false;
    const HeadAnswer answer = exchange(socket, request.text);
    socket.abort();
    return answer.complete && answer.status == 200;
}

QString Internet::TileStem(double raDeg, double decDeg)
{
    // The same rule as the view's scheduler uses to look for a cached tile
    // (a tiny margin keeps 0.35 * 60 from becoming 20.999...).
    const double ra = foldedRa(raDeg);
    const int raWhole = int(std::floor(ra));
    const int raMinutes = int(std::floor((ra - raWhole) * 60.0 + 1e-9));
    const double dec = std::fabs(decDeg);
    const int decWhole = int(std::floor(dec));
    const int decMinutes = int(std::floor((dec - decWhole) * 60.0 + 1e-9));
    return QStringLiteral("%1%2%3%4%5")
        .arg(raWhole, 3, 10, QLatin1Char('0'))
        .arg(raMinutes, 2, 10, QLatin1Char('0'))
        .arg(decDeg < 0.0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(decWhole, 2, 10, QLatin1Char('0'))
        .arg(decMinutes, 2, 10, QLatin1Char('0'));
}

QString Internet::SurveyTileUrl(const QString &urlTemplate, double raDeg, double decDeg)
{
    const double scale = std::fabs(std::cos((decDeg - 0.5) * units::DegreesToRadians));
    int pixels = int(std::lround(scale * 2000.0));
    if (pixels == 2000)
        pixels = 1999;
    QString url = urlTemplate;
    url.replace(QLatin1String("AR"), QStringLiteral("%1").arg(foldedRa(raDeg), 8, 'f', 5));
    url.replace(QLatin1String("DEC"), QStringLiteral("%1").arg(decDeg, 8, 'f', 5));
    url.replace(QLatin1String("SIZE_DEG"), QStringLiteral("%1").arg(scale, 5, 'f', 5));
    url.replace(QLatin1String("PIXELS"), QStringLiteral("%1").arg(pixels, 4));
    url.replace(QLatin1String("TYPE"), QString());
    return url;
}

QString Internet::GaiaCatalogueQuery(double raDeg, double decDeg)
{
    QString query =
        QStringLiteral("/viz-bin/asu-txt?-source=I/350/gaiaedr3&-corr=pos&-c=AR SIGNEDEC&1-c.eq=J2000"
                       "&-c.bd=1x1&-out=_RAJ2000 _DEJ2000 Gmag&Gmag>=13");
    query.replace(QLatin1String("AR"), QStringLiteral("%1").arg(foldedRa(raDeg), 5, 'f', 5));
    query.replace(QLatin1String("DEC"), QStringLiteral("%1").arg(std::fabs(decDeg), 5, 'f', 5));
    query.replace(QLatin1String("SIGNE"), decDeg < 0.0 ? QStringLiteral("-") : QStringLiteral("+"));
    query.replace(QLatin1String("_DEJ2000"), QLatin1String("_DECJ2000"));
    return endpoints::Base(QStringLiteral("vizier")) + query;
}

void Internet::DownloadDSSTile1(DssTileRequest request)
{
    downloadSurveyTile(*this, 1, request);
}
void Internet::DownloadDSSTile2(DssTileRequest request)
{
    downloadSurveyTile(*this, 2, request);
}
void Internet::DownloadDSSTile3(DssTileRequest request)
{
    downloadSurveyTile(*this, 3, request);
}
void Internet::DownloadDSSTile4(DssTileRequest request)
{
    downloadSurveyTile(*this, 4, request);
}

void Internet::DownloadDSSTile(int channel, DssChannelRequest &request)
{
    switch (channel) {
    case 1:
        DownloadDSSTile1(request);
        break;
    case 2:
        DownloadDSSTile2(request);
        break;
    case 3:
        DownloadDSSTile3(request);
        break;
    case 4:
        DownloadDSSTile4(request);
        break;
    default:
        break;
    }
}

void Internet::DownloadGaiaTile(GaiaTileRequest &request)
{
    if (!request.pending || channels[kGaiaChannel].file)
        return;
    channelDone[kGaiaChannel] = false;
    const QString stem = TileStem(request.ra, request.dec);
    const QString cachePath = request.dataDirectory + QStringLiteral("/cache/Gaia_EDR3/") + stem;
    // Only the catalogue answer counts here; the scheduler also looks for a
    // mirror tile before it asks.
    if (cachedTile(cachePath + QStringLiteral(".dat"))) {
        channelDone[kGaiaChannel] = true;
        return;
    }
    QString url = GaiaCatalogueQuery(request.ra, request.dec);
    // The catalogue answer travels as ".tmp" and becomes ".dat"; a mirror tile
    // travels as ".bin-tmp" and becomes ".bin", both only when complete.
    QString target = cachePath + QStringLiteral(".tmp");
    if (request.part3Cache) {
        const QString mirror = mirrorUrl(QStringLiteral("Gaia_EDR3/") + stem + QStringLiteral(".bin"));
        if (UrlExists(mirror)) {
            url = mirror;
            target = cachePath + QStringLiteral(".bin");
        }
    }
    channelDone[kGaiaChannel] = true;
    PrepareChannel(kGaiaChannel, url, target, false, 0, false, true);
}
