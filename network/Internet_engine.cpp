// The download engine's channels: construction and destruction, the starts,
// the data and end slots with the name finalization, the redirect step, the
// blocking waits, the abort and the reset. Everything runs on the GUI thread.
#include "app/Endpoints.h"
#include "catalogues/CachedDownloads.h"
#include "network/DeletionHandler.h"
#include "network/FileRemoval.h"
#include "network/Internet.h"
#include "network/NetworkSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace
{
constexpr int kChannels = 8;
constexpr int kDefaultTimeoutMs = 30000;    // ms, channel timeouts at construction and reset
constexpr int kWaitMarginMs = 500;          // ms a blocking wait adds to the channel timeout
constexpr qint64 kChannel6WaitMs = 1000000; // ms, bound of channel 6's blocking wait
constexpr int kMaxWaitPasses = 100000;      // passes of 10 ms of a blocking wait
constexpr int kPassSleepMs = 10;            // ms slept in each pass
// Bytes a reply holds before the engine has read them: the network thread stops reading the
// connection beyond that, so that a flood waits in the peer's socket, not in memory, and one
// read of the GUI thread stays short.
constexpr qint64 kReadBufferBytes = 256 * 1024;

using Slot = void (Internet::*)();
constexpr Slot kReadSlots[kChannels + 1] = {nullptr,
                                            &Internet::httpReadyRead1,
                                            &Internet::httpReadyRead2,
                                            &Internet::httpReadyRead3,
                                            &Internet::httpReadyRead4,
                                            &Internet::httpReadyRead5,
                                            &Internet::httpReadyRead6,
                                            &Internet::httpReadyRead7,
                                            &Internet::httpReadyRead8};
constexpr Slot kEndSlots[kChannels + 1] = {nullptr,
                                           &Internet::httpDownloadFinished1,
                                           &Internet::httpDownloadFinished2,
                                           &Internet::httpDownloadFinished3,
                                           &Internet::httpDownloadFinished4,
                                           &Internet::httpDownloadFinished5,
                                           &Internet::httpDownloadFinished6,
                                           &Internet::httpDownloadFinished7,
                                           &Internet::httpDownloadFinished8};

// What a finished transfer found of the network: an answer of the server, whatever it said, reached it;
// a connection that could not be made did not. A transfer stopped by the program tells nothing.
void noteNetworkReach(const QNetworkReply &reply)
{
    if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        NoteNetworkReach(true);
        return;
    }
    switch (reply.error()) {
    case QNetworkReply::OperationCanceledError:
        return;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        NoteNetworkReach(false);
        return;
    default:
        NoteNetworkReach(true);
        return;
    }
}

bool countsBytes(int channel)
{
    return channel == 5 || channel == 6 || channel == 8;
}

// Replaces the file at finalPath by the complete file at path (a rename, so
// that the final name never shows a partial file).
bool moveInPlace(const QString &path, const QString &finalPath)
{
    if (path == finalPath)
        return true;
    if (QFile::exists(finalPath) && !QFile::remove(finalPath))
        return false;
    return QFile::rename(path, finalPath);
}

// A zip archive travels: the file's name or the address's path ends in ".zip".
bool isZipArchive(const QString &fileName, const QUrl &url)
{
    return fileName.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ||
           url.path().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

// True when the file holds a zip archive's end: the end-of-directory record
// within its last 65 557 bytes, with the directory it describes before it (or
// the 64-bit record's locator in front of it).
bool zipArchiveComplete(QFile &file)
{
    constexpr qint64 kEndRecordBytes = 22;                 // the record without its comment
    constexpr qint64 kTailBytes = kEndRecordBytes + 65535; // the longest comment follows it
    constexpr qint64 kLocatorBytes = 20;                   // the 64-bit locator before the record
    const qint64 size = file.size();
    if (size < kEndRecordBytes || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 start = std::max<qint64>(0, size - kTailBytes);
    file.seek(start);
    const QByteArray tail = file.read(size - start);
    file.close();
    const auto word = [&tail](qsizetype at, int bytes) {
        quint64 value = 0;
        for (int n = bytes - 1; n >= 0; --n)
            value = (value << 8) | quint8(tail[at + n]);
        return value;
    };
    for (qsizetype at = tail.size() - kEndRecordBytes; at >= 0; --at) {
        if (tail[at] != 'P' || tail[at + 1] != 'K' || tail[at + 2] != 5 || tail[at + 3] != 6)
            continue;
        // The comment's length must reach exactly the end of the file.
        if (at + kEndRecordBytes + qsizetype(word(at + 20, 2)) != tail.size())
            continue;
        const quint64 directorySize = word(at + 12, 4);
        const quint64 directoryOffset = word(at + 16, 4);
        const quint64 recordOffset = quint64(start + at);
        if (directorySize == 0xffffffffu || directoryOffset == 0xffffffffu)
            return at >= kLocatorBytes && tail.mid(at - kLocatorBytes, 4) == QByteArray("PK\x06\x07", 4);
        return directoryOffset + directorySize <= recordOffset;
    }
    return false;
}

// The reply leaves the engine: its signals no longer reach the slots and it
// no longer hangs on the channel's manager (which goes with the engine), and
// the deferred deletion worker releases it.
void retireReply(QNetworkReply *reply, Internet *engine)
{
    if (!reply)
        return;
    QObject::disconnect(reply, nullptr, engine, nullptr);
    reply->setParent(nullptr);
    internet::ScheduleDeletion(reply, 0);
}
} // namespace

Internet::Internet(const QString &directory, QObject *parent) : QObject(parent), dataDirectory(directory)
{
    // The channel threads of older designs carried no transfer; nothing here
    // needs them, so the thread slots stay empty.
    for (int channel = 1; channel <= kChannels; ++channel) {
        channels[channel].manager = new QNetworkAccessManager(this);
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, channel] { checkStall(channel); });
        channels[channel].stallTimer = timer;
        auto *deadline = new QTimer(this);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, channel] { checkDeadline(channel); });
        channels[channel].deadlineTimer = deadline;
    }
    ResetChannels();
}

Carried Internet::DefaultCarried(int channel)
{
    if (channel >= 1 && channel <= 4)
        return Carried::SkySurvey;
    if (channel == 5 || channel == 6)
        return Carried::SurfaceTile;
    if (channel == 7)
        return Carried::GaiaTile;
    return Carried::WebPage;
}

TransferBounds Internet::IdleBounds(int channel)
{
    TransferBounds bounds = BoundsOf(DefaultCarried(channel));
    bounds.content = AnswerContent::Anything;
    bounds.refusedRetryMs = 0;
    return bounds;
}

qint64 Internet::DefaultByteLimit(int channel)
{
    return BoundsOf(DefaultCarried(channel)).bytes;
}

Internet::~Internet()
{
    abortFlag = true;
    stopFlag = true;
    // The kept connection of the existence checks goes with the engine: nothing of it may call
    // back into the engine while it is taken apart.
    if (existenceSocket)
        existenceSocket->disconnect(this);
    existenceQueue.clear();
    for (int channel = 1; channel <= kChannels; ++channel) {
        DownloadChannel &slot = channels[channel];
        if (slot.reply) {
            QNetworkReply *reply = slot.reply;
            slot.reply = nullptr;
            QObject::disconnect(reply, nullptr, this, nullptr);
            reply->abort();
            slot.connection.CloseOpened();
        }
        if (slot.file) {
            // A transfer cut off at shut-down leaves nothing behind.
            slot.file->close();
            slot.file->remove();
            internet::ScheduleDeletion(slot.file, 0);
            slot.file = nullptr;
        }
    }
}

QNetworkAccessManager *Internet::NetworkAccess()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

void Internet::AbortAll()
{
    abortFlag = true;
    dropTileChecks();
    for (int channel = 1; channel <= kChannels; ++channel) {
        QNetworkReply *reply = channels[channel].reply;
        if (reply && reply->isRunning())
            reply->abort(); // finished is emitted at once: the end slot deletes the file
    }
}

void Internet::ResetChannels()
{
    internet::NetworkSettings::Instance().SetTransferTimeout(kDefaultTimeoutMs);
    internet::NetworkSettings::Instance().SetMaxRetries(3);
    internet::NetworkAccessManagerPool::Instance().SetMaxSize(10);
    internet::NetworkAccessManagerPool::Instance().SetTransferTimeout(kDefaultTimeoutMs);
    abortFlag = false;
    dropTileChecks();
    for (int channel = 1; channel <= kChannels; ++channel)
        if (channels[channel].file)
            channels[channel].file->close();
    for (int channel = 1; channel <= kChannels; ++channel) {
        DownloadChannel &slot = channels[channel];
        if (slot.reply)
            slot.reply->abort(); // a running transfer ends as a failure: file deleted, channel idle
        if (slot.reply) {
            // A reply that had already finished: retire it the same way.
            retireReply(slot.reply, this);
            slot.reply = nullptr;
        }
        if (slot.file) {
            // Prepared but never started, or left by a finished reply: nothing of it stays.
            slot.file->remove();
            internet::ScheduleDeletion(slot.file, 0);
            slot.file = nullptr;
        }
        slot.bytes = 0;
        slot.bounds = IdleBounds(channel);
        slot.stallTimer->stop();
        slot.deadlineTimer->stop();
        slot.stallMark = -1;
        failureReason[channel].clear();
        redirectCount[channel] = 0;
        channelDone[channel] = true;
    }
}

void Internet::StartChannel1(const QUrl &url)
{
    startChannel(1, url, false, 0);
}
void Internet::StartChannel2(const QUrl &url)
{
    startChannel(2, url, false, 0);
}
void Internet::StartChannel3(const QUrl &url)
{
    startChannel(3, url, false, 0);
}
void Internet::StartChannel4(const QUrl &url)
{
    startChannel(4, url, false, 0);
}
void Internet::StartChannel5(const QUrl &url, bool wait, int timeoutMs)
{
    startChannel(5, url, wait, timeoutMs);
}
void Internet::StartChannel6(const QUrl &url, bool wait)
{
    startChannel(6, url, wait, 0);
}
void Internet::StartChannel7(const QUrl &url)
{
    startChannel(7, url, false, 0);
}
void Internet::StartChannel8(const QUrl &url, bool wait, int timeoutMs)
{
    startChannel(8, url, wait, timeoutMs);
}

void Internet::startChannel(int channel, const QUrl &url, bool wait, int timeoutMs)
{
    DownloadChannel &slot = channels[channel];
    if (channel >= 5)
        slot.bytes = 0;
    if (channel == 5)
        channel5TimeoutMs = timeoutMs;
    else if (channel == 8)
        channel8TimeoutMs = timeoutMs;
    slot.url = url;
    channelSucceeded[channel] = false;

    QNetworkRequest request(url);
    // Redirects end the reply and are followed by the end slot, which resolves
    // them against the channel URL, refuses a step from https to http and
    // counts the chain.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (channel == 5 || channel == 8)
        request.setTransferTimeout(channel == 5 ? channel5TimeoutMs : channel8TimeoutMs);
    slot.connection = PlainHttpConnection(request);
    QNetworkReply *reply = slot.manager->get(request);
    BoundReadBuffer(reply, kReadBufferBytes);
    slot.reply = reply;
    failureReason[channel].clear();
    // The time limit counts from the first request: a redirect step goes on with the same clock.
    if (!slot.deadlineTimer->isActive())
        slot.deadlineTimer->start(std::chrono::milliseconds(slot.bounds.ms));
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, channel] { checkHead(channel); });
    connect(reply, &QNetworkReply::readyRead, this, kReadSlots[channel]);
    connect(reply, &QNetworkReply::finished, this, kEndSlots[channel]);
    slot.stallMark = -1;
    slot.stallTimer->start(std::chrono::milliseconds(std::max<qint64>(1, slot.bounds.stallWindowMs)));

    if (!wait)
        return;
    if (channel == 6)
        blockingWait(6, kChannel6WaitMs, false);
    else if (channel == 5 || channel == 8)
        blockingWait(channel, qint64(channel == 5 ? channel5TimeoutMs : channel8TimeoutMs) + kWaitMarginMs,
                     true);
}

void Internet::blockingWait(int channel, qint64 limitMs, bool abortAtLimit)
{
    QElapsedTimer clock;
    clock.start();
    int passes = 0;
    for (;;) {
        QThread::msleep(kPassSleepMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        ++passes;
        if (clock.elapsed() >= limitMs) {
            if (abortAtLimit && channels[channel].reply && channels[channel].reply->isRunning())
                channels[channel].reply->abort();
            return;
        }
        if (channelDone[channel] || passes >= kMaxWaitPasses || stopFlag)
            return;
    }
}

bool Internet::announcedLength(const QNetworkReply *reply, qint64 &length)
{
    length = -1;
    for (const auto &header : reply->rawHeaderPairs()) {
        if (header.first.compare("content-length", Qt::CaseInsensitive) != 0)
            continue;
        // Repeated headers may also arrive joined by commas.
        for (const QByteArray &piece : header.second.split(',')) {
            const QByteArray digits = piece.trimmed();
            bool ok = !digits.isEmpty() &&
                      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
            const qint64 value = ok ? digits.toLongLong(&ok) : -1;
            if (!ok || (length >= 0 && value != length))
                return false;
            length = value;
        }
    }
    return true;
}

void Internet::logTransferFailure(int channel, const QString &line)
{
    logWriter.Trace(line, channels[channel].bounds.optional ? Basic::TraceNotShown : 0);
}

void Internet::failTransfer(int channel, const QString &why)
{
    DownloadChannel &slot = channels[channel];
    if (!slot.reply || !failureReason[channel].isEmpty())
        return;
    failureReason[channel] = why;
    slot.stallTimer->stop();
    if (slot.reply->isRunning())
        slot.reply->abort(); // finished follows at once: the end slot fails the transfer
}

void Internet::checkHead(int channel)
{
    DownloadChannel &slot = channels[channel];
    QNetworkReply *reply = slot.reply;
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        return; // a redirect: its own body is never kept
    qint64 length = -1;
    if (!announcedLength(reply, length))
        failTransfer(channel, QStringLiteral("two different Content-Length headers"));
    else if (length > slot.bounds.bytes)
        failTransfer(channel,
                     QStringLiteral("%1 bytes announced, more than %2").arg(length).arg(slot.bounds.bytes));
}

void Internet::checkDeadline(int channel)
{
    if (channels[channel].reply)
        failTransfer(channel, QStringLiteral("not complete after %1 ms").arg(channels[channel].bounds.ms));
}

void Internet::checkStall(int channel)
{
    DownloadChannel &slot = channels[channel];
    if (!slot.reply || !slot.file) {
        slot.stallTimer->stop();
        return;
    }
    const qint64 received = slot.file->size() + slot.reply->bytesAvailable();
    const qint64 before = std::max<qint64>(0, slot.stallMark);
    if (received - before < slot.bounds.stallMinBytes) {
        failTransfer(channel, QStringLiteral("stalled, %1 bytes in %2 ms")
                                  .arg(received - before)
                                  .arg(slot.bounds.stallWindowMs));
        return;
    }
    slot.stallMark = received;
}

void Internet::channelReadyRead(int channel)
{
    DownloadChannel &slot = channels[channel];
    if (!slot.file || !slot.reply)
        return;
    if (slot.stallMark < 0)
        slot.stallMark = 0;
    writeAnswerPiece(channel);
}

bool Internet::writeAnswerPiece(int channel)
{
    DownloadChannel &slot = channels[channel];
    if (slot.file->size() + slot.reply->bytesAvailable() > slot.bounds.bytes) {
        failTransfer(channel, QStringLiteral("more than %1 bytes").arg(slot.bounds.bytes));
        return false;
    }
    slot.file->write(slot.reply->readAll());
    if (countsBytes(channel))
        slot.bytes = slot.file->size();
    return true;
}

QString Internet::FinalName(int channel, const QString &path)
{
    const auto cutLastDot = [&path](const char *suffix) {
        return path.left(path.lastIndexOf(QLatin1Char('.'))) + QLatin1String(suffix);
    };
    if (path.contains(QLatin1String(".tmp"))) {
        if (channel >= 1 && channel <= 4)
            return cutLastDot(".jpg");
        if (channel >= 5 && channel <= 7)
            return cutLastDot(".dat");
    }
    if (channel == 5 || channel == 6) {
        if (path.contains(QLatin1String(".jpg-tmp")))
            return cutLastDot(".jpg");
        if (path.contains(QLatin1String(".png-tmp")))
            return cutLastDot(".png");
    }
    if (path.endsWith(QLatin1String("-tmp")))
        return path.left(path.size() - 4);
    return QString();
}

void Internet::endTransfer(int channel, bool success)
{
    DownloadChannel &slot = channels[channel];
    retireReply(slot.reply, this);
    slot.reply = nullptr;
    slot.connection = PlainHttpConnection();
    slot.stallTimer->stop();
    slot.deadlineTimer->stop();
    slot.stallMark = -1;
    slot.bounds = IdleBounds(channel);
    failureReason[channel].clear();
    if (slot.file) {
        // What a failed transfer wrote goes on a worker: the tick never waits for the disk.
        if (!success)
            internet::RemoveLater(slot.file->fileName());
        internet::ScheduleDeletion(slot.file, 0);
        slot.file = nullptr;
    }
    channelSucceeded[channel] = success;
    channelDone[channel] = true;
    emit transferEnded(channel, success);
}

void Internet::channelFinished(int channel)
{
    DownloadChannel &slot = channels[channel];
    if (!slot.file || !slot.reply)
        return;
    QNetworkReply *reply = slot.reply;
    // A transfer cut short (by a bound, a stop or the toolkit's time-out) closes its connection
    // now, a plain-http one at its socket; one the server ended is closed by the toolkit.
    const QNetworkReply::NetworkError error = reply->error();
    if (abortFlag || !failureReason[channel].isEmpty() || error == QNetworkReply::OperationCanceledError ||
        error == QNetworkReply::TimeoutError)
        slot.connection.CloseOpened();
    else if (slot.connection.ClosedByAnother() && failureReason[channel].isEmpty())
        // Its connection may have gone with that of a failed transfer: what came is not known whole.
        failureReason[channel] = QStringLiteral("connection closed with a failed transfer to the same peer");

    if (abortFlag) {
        slot.file->close();
        endTransfer(channel, false);
        return;
    }
    if (failureReason[channel].isEmpty())
        noteNetworkReach(*reply);
    // The rest of the answer, within its bound as every piece before it.
    if (failureReason[channel].isEmpty() && slot.file->isOpen() && reply->isOpen() &&
        writeAnswerPiece(channel))
        slot.file->flush();
    if (!failureReason[channel].isEmpty()) {
        slot.file->close();
        logTransferFailure(channel, QStringLiteral("ERROR: Download failed %1 (%2)")
                                        .arg(slot.url.toString(QUrl::RemoveQuery), failureReason[channel]));
        endTransfer(channel, false);
        return;
    }
    const bool written = slot.file->error() == QFileDevice::NoError;
    const qint64 size = slot.file->size();
    slot.file->close();
    const QString path = slot.file->fileName();

    if (reply->error() != QNetworkReply::NoError || !written) {
        logTransferFailure(channel, QStringLiteral("ERROR: Download failed %1 (%2)")
                                        .arg(reply->url().toString(QUrl::RemoveQuery), reply->errorString()));
        endTransfer(channel, false);
        return;
    }

    const QUrl redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (redirect.isValid() && !redirect.isEmpty()) {
        const QUrl next = slot.url.resolved(redirect);
        const QString scheme = next.scheme();
        const bool downgrade =
            slot.url.scheme() == QLatin1String("https") && scheme != QLatin1String("https");
        const bool fetched = endpoints::WebAddressRefusal(next).isEmpty();
        if (downgrade || !fetched || redirectCount[channel] >= kMaxRedirects) {
            logWriter.Trace(QStringLiteral("ERROR: Redirect refused from %1 to %2")
                                .arg(slot.url.toString(QUrl::RemoveQuery), next.toString(QUrl::RemoveQuery)));
            endTransfer(channel, false);
            return;
        }
        ++redirectCount[channel];
        retireReply(slot.reply, this);
        slot.reply = nullptr;
        // The final file holds the last answer of the chain only.
        if (!slot.file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            endTransfer(channel, false);
            return;
        }
        startChannel(channel, next, false, channel == 5 ? channel5TimeoutMs : channel8TimeoutMs);
        return;
    }

    redirectCount[channel] = 0;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        // A 3xx without a target (or any other non-2xx answer) is no file.
        logTransferFailure(channel, QStringLiteral("ERROR: Download failed %1 (HTTP %2)")
                                        .arg(reply->url().toString(QUrl::RemoveQuery))
                                        .arg(status.toInt()));
        endTransfer(channel, false);
        return;
    }
    // Strict framing: the body must be the one the head announced, and a file is never empty.
    qint64 length = -1;
    const bool oneLength = announcedLength(reply, length);
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const bool decoded = !encoding.isEmpty() && encoding != "identity"; // length counts the coded bytes
    QString framing;
    if (!oneLength)
        framing = QStringLiteral("two different Content-Length headers");
    else if (length >= 0 && !decoded && size != length)
        framing = QStringLiteral("%1 bytes received, %2 announced").arg(size).arg(length);
    else if (size == 0)
        framing = QStringLiteral("empty answer");
    else if (length < 0 &&
             isZipArchive(FinalName(channel, path).isEmpty() ? path : FinalName(channel, path),
                          reply->url()) &&
             !zipArchiveComplete(*slot.file))
        // A body without a length may be cut short where its framing cannot tell (a chunked
        // answer whose bad chunk size is read as its end): an archive ends with its directory,
        // so a cut one lacks it.
        framing = QStringLiteral("incomplete zip archive");
    if (!framing.isEmpty()) {
        logTransferFailure(channel, QStringLiteral("ERROR: Download failed %1 (%2)")
                                        .arg(reply->url().toString(QUrl::RemoveQuery), framing));
        endTransfer(channel, false);
        return;
    }
    const QString finalPath = FinalName(channel, path);
    const QString kept = finalPath.isEmpty() ? path : finalPath;
    // A picture or a tile takes its cache name only when it is one: an error page kept under the tile's
    // name would stand for the tile for good. The file is not asked again before its row's back-off.
    if (slot.bounds.content != AnswerContent::Anything) {
        const QString refusal = cacheddownloads::AnswerRefusal(path, kept, slot.bounds.content);
        if (!refusal.isEmpty()) {
            logTransferFailure(channel, QStringLiteral("ERROR: Download failed %1 (%2)")
                                            .arg(reply->url().toString(QUrl::RemoveQuery), refusal));
            cacheddownloads::Refuse(kept, slot.bounds.refusedRetryMs);
            endTransfer(channel, false);
            return;
        }
        cacheddownloads::Kept(kept);
    }
    if (!finalPath.isEmpty()) {
        if (!moveInPlace(path, finalPath)) {
            logWriter.Trace(QStringLiteral("ERROR: Can't write the file %1").arg(finalPath));
            endTransfer(channel, false);
            return;
        }
    }
    endTransfer(channel, true);
}

void Internet::httpReadyRead1()
{
    channelReadyRead(1);
}
void Internet::httpDownloadFinished1()
{
    channelFinished(1);
}
void Internet::httpReadyRead2()
{
    channelReadyRead(2);
}
void Internet::httpDownloadFinished2()
{
    channelFinished(2);
}
void Internet::httpReadyRead3()
{
    channelReadyRead(3);
}
void Internet::httpDownloadFinished3()
{
    channelFinished(3);
}
void Internet::httpReadyRead4()
{
    channelReadyRead(4);
}
void Internet::httpDownloadFinished4()
{
    channelFinished(4);
}
void Internet::httpReadyRead5()
{
    channelReadyRead(5);
}
void Internet::httpDownloadFinished5()
{
    channelFinished(5);
}
void Internet::httpReadyRead6()
{
    channelReadyRead(6);
}
void Internet::httpDownloadFinished6()
{
    channelFinished(6);
}
void Internet::httpReadyRead7()
{
    channelReadyRead(7);
}
void Internet::httpDownloadFinished7()
{
    channelFinished(7);
}
void Internet::httpReadyRead8()
{
    channelReadyRead(8);
}
void Internet::httpDownloadFinished8()
{
    channelFinished(8);
}
