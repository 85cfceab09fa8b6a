// The downloads that prepare a channel of the engine and start it: the two
// generic file downloads of the tile loops, module packs and shapes, the
// blocking download of the version page, and the named downloads with their
// built addresses (orientation file, weather page, cloud map, web pages,
// arXiv queries, orbital elements).
#include "app/Endpoints.h"
#include "catalogues/CachedDownloads.h"
#include "network/FileRemoval.h"
#include "network/Internet.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QThread>
#include <QUrl>

namespace
{
constexpr int kNamedTimeoutMs = 30000;       // ms, transfer timeout of the named downloads
constexpr qint64 kSecondWaitMs = 1000000;    // ms, bound of DownloadFile's second wait
constexpr int kMaxSecondWaitPasses = 100000; // passes of 10 ms of a second wait
constexpr int kArxivResults = 15;            // entries asked of the arXiv interface

// OVDBG_THR_ANCIEN, read once per process (auto base; unparsable gives 0).
bool oldTileFolder()
{
    static const bool old = qEnvironmentVariableIntValue("OVDBG_THR_ANCIEN", nullptr) != 0;
    return old;
}
} // namespace

QString Internet::AdjustTileUrl(const QString &url) const
{
    if (!oldTileFolder())
        return url;
    QString adjusted = url;
    adjusted.replace(QLatin1String("/datas/textureshr2/"), QLatin1String("/datas/textureshr/"));
    return adjusted;
}

bool Internet::PrepareChannel(int channel, const QString &url, const QString &target, bool wait,
                              int timeoutMs, bool keepOld, bool saveBox, const TransferBounds &bounds)
{
    if (!channelDone[channel] || channels[channel].reply || channels[channel].file) {
        // One transfer per channel: a request while it is busy is refused.
        logWriter.Trace(
            QStringLiteral("ERROR: Download channel %1 busy, %2 not fetched").arg(channel).arg(target));
        return false;
    }
    const QUrl address(url);
    // Addresses come from servers too (a module catalogue, a page's links): nothing but the web
    // is fetched, never a local file.
    const QString refusal = endpoints::WebAddressRefusal(address);
    if (!refusal.isEmpty()) {
        logWriter.Trace(QStringLiteral("ERROR: Download refused %1 (%2)")
                            .arg(address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo), refusal));
        return false;
    }
    QString finalPath = FinalName(channel, target);
    QString working = target;
    if (finalPath.isEmpty()) {
        finalPath = target;
        working = target + QStringLiteral("-tmp");
    }
    channelDone[channel] = false;
    // A removal still queued from a failed transfer to the same file must not take the new one.
    internet::ClaimPath(working);
    QFile::remove(working);
    if (!keepOld)
        QFile::remove(finalPath);
    QDir().mkpath(QFileInfo(working).absolutePath());
    auto *file = new QFile(working);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString text = tr("Unable to save the file %1: %2.").arg(working, file->errorString());
        logWriter.Trace(QStringLiteral("ERROR: ") + text);
        if (saveBox)
            ShowMessageBox(2, QStringLiteral("HTTP"), text);
        delete file;
        channelDone[channel] = true;
        return false;
    }
    channels[channel].file = file;
    // A field the request leaves at 0 takes the channel's own row.
    const TransferBounds &fallback = BoundsOf(DefaultCarried(channel));
    TransferBounds &used = channels[channel].bounds;
    used.bytes = bounds.bytes > 0 ? bounds.bytes : fallback.bytes;
    used.stallWindowMs = bounds.stallWindowMs > 0 ? bounds.stallWindowMs : fallback.stallWindowMs;
    used.stallMinBytes = bounds.stallMinBytes > 0 ? bounds.stallMinBytes : fallback.stallMinBytes;
    used.ms = bounds.ms > 0 ? bounds.ms : fallback.ms;
    used.optional = bounds.optional;
    // What the answer must be and the back-off of one that is not: as the request's row says (a request
    // that names no row keeps any answer).
    used.content = bounds.content;
    used.refusedRetryMs = bounds.refusedRetryMs;
    redirectCount[channel] = 0;
    switch (channel) {
    case 1:
        StartChannel1(address);
        break;
    case 2:
        StartChannel2(address);
        break;
    case 3:
        StartChannel3(address);
        break;
    case 4:
        StartChannel4(address);
        break;
    case 5:
        StartChannel5(address, wait, timeoutMs);
        break;
    case 6:
        StartChannel6(address, wait);
        break;
    case 7:
        StartChannel7(address);
        break;
    default:
        StartChannel8(address, wait, timeoutMs);
        break;
    }
    return true;
}

bool Internet::DownloadFile(const QString &url, const QString &target, bool wait, qint64 maxBytes,
                            Carried carried)
{
    return downloadOnChannel(5, url, target, wait, maxBytes, carried);
}

bool Internet::DownloadFile2(const QString &url, const QString &target, bool wait)
{
    return downloadOnChannel(6, url, target, wait, 0, Carried::SurfaceTile);
}

bool Internet::downloadOnChannel(int channel, const QString &url, const QString &target, bool wait,
                                 qint64 maxBytes, Carried carried)
{
    if (!channelDone[channel] || abortFlag || channels[channel].reply || channels[channel].file)
        return false; // dropped: the caller asks again on a later tick
    const QString address = AdjustTileUrl(url);
    const qsizetype cut = target.indexOf(QLatin1String("-tmp"));
    const QString finalPath = cut >= 0 ? target.left(cut) : target;
    if (QFileInfo(finalPath).size() > 0)
        return true; // already fetched
    if (!cacheddownloads::MayBeAsked(finalPath))
        return false; // its last answer was refused: asked again after its back-off
    qDebug().noquote() << "Downloading: " + finalPath + (channel == 5 ? " file" : " file (2)");
    // The answer is written under "<final>-tmp" and renamed when complete.
    TransferBounds bounds = BoundsOf(carried);
    if (maxBytes > 0) {
        // The row's time is for the row's bytes: a transfer bounded to fewer gets its share of it.
        if (maxBytes < bounds.bytes)
            bounds.ms =
                std::max<qint64>(1, qint64(double(bounds.ms) * double(maxBytes) / double(bounds.bytes)));
        bounds.bytes = maxBytes;
    }
    if (!PrepareChannel(channel, address, finalPath + QStringLiteral("-tmp"), wait, kNamedTimeoutMs, false,
                        false, bounds))
        return false;
    if (wait) {
        QElapsedTimer clock;
        clock.start();
        int passes = 0;
        while (!channelDone[channel] && passes < kMaxSecondWaitPasses && !stopFlag &&
               (channel == 6 || clock.elapsed() < kSecondWaitMs)) {
            QThread::msleep(10);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            ++passes;
        }
    }
    return true;
}

bool Internet::DownloadFileWait(const QString &target, const QString &url, int timeoutMs)
{
    if (abortFlag || !channelDone[5])
        return false;
    if (!PrepareChannel(5, url, target + QStringLiteral("-tmp"), true, timeoutMs, true, false,
                        BoundsOf(Carried::VersionCheck)))
        return false;
    return channelDone[5] && channelSucceeded[5];
}

bool Internet::DownloadHubbleOrientation(const QString &target)
{
    return PrepareChannel(
        5, endpoints::Base(QStringLiteral("main")) + QStringLiteral("/datas/orientation_hubble.dat"), target,
        false, kNamedTimeoutMs, false, true, BoundsOf(Carried::Orientation));
}

bool Internet::DownloadWeatherPage(const QString &target, double latitudeDeg, double longitudeDeg)
{
    const QString key = endpoints::Key(QStringLiteral("weather"));
    if (key.isEmpty()) {
        // An old page would be read as the current weather.
        QFile::remove(target);
        if (!m_weatherKeyReported)
            logWriter.Trace(QStringLiteral("No weather service key"));
        m_weatherKeyReported = true;
        return false;
    }
    const QString url = endpoints::Base(QStringLiteral("weather")) +
                        QStringLiteral("/data/2.5/weather?lat=%1&lon=%2&mode=html&units=metrics&appid=")
                            .arg(QString::number(latitudeDeg), QString::number(longitudeDeg)) +
                        QString::fromLatin1(QUrl::toPercentEncoding(key));
    // Started only: the tick that asks never waits for the answer (transferEnded tells its end).
    return PrepareChannel(5, url, target, false, kNamedTimeoutMs, false, true, BoundsOf(Carried::Weather));
}

bool Internet::DownloadCloudMap(const QString &serverBase, const QString &target, const QString &fileName)
{
    const QString name = fileName.isEmpty() ? QStringLiteral("cloudshi.jpg") : fileName;
    return PrepareChannel(5, QStringLiteral("%1/datas/%2").arg(serverBase, name), target, false,
                          kNamedTimeoutMs, false, true, BoundsOf(Carried::CloudMap));
}

bool Internet::DownloadFileChannel8(const QString &target, const QString &url)
{
    // Started only: the tick that asks never waits for the page.
    return PrepareChannel(8, url, target, false, kNamedTimeoutMs, false, false, BoundsOf(Carried::WebPage));
}

bool Internet::AskArxiv(const QString &target, const QString &query)
{
    qDebug().noquote() << "Ask Arxiv for : " + query + "   in " + target;
    QFile::remove(target);
    QStringList words;
    for (const QString &part : query.split(QLatin1Char(' '), Qt::KeepEmptyParts)) {
        const QString word = part.trimmed();
        if (!word.isEmpty())
            words << QStringLiteral("all:") + QString::fromLatin1(QUrl::toPercentEncoding(word, ":/"));
    }
    if (words.isEmpty())
        return false;
    const QString url = endpoints::Base(QStringLiteral("arxiv")) +
                        QStringLiteral("/api/query?search_query=") + words.join(QStringLiteral("+AND+")) +
                        QStringLiteral("&start=0&max_results=") + QString::number(kArxivResults);
    // Started only, as the page downloads of the channel.
    return PrepareChannel(8, url, target, false, kNamedTimeoutMs, false, false, BoundsOf(Carried::Arxiv));
}

bool Internet::DownloadCometElements(const QString &serverBase, const QString &dataDir)
{
    return PrepareChannel(3, serverBase + QStringLiteral("/datas/Soft00Cmt.txt"),
                          dataDir + QStringLiteral("/data/Soft00Cmt.txt"), false, 0, true, true,
                          BoundsOf(Carried::OrbitalElements));
}

bool Internet::DownloadAsteroidElements(const QString &serverBase, const QString &dataDir)
{
    if (!PrepareChannel(1, serverBase + QStringLiteral("/datas/mpc5000.dat"),
                        dataDir + QStringLiteral("/data/mpc5000.dat"), false, 0, true, true,
                        BoundsOf(Carried::OrbitalElements)))
        return false;
    return PrepareChannel(2, serverBase + QStringLiteral("/datas/Soft00Unusual.txt"),
                          dataDir + QStringLiteral("/data/Soft00Unusual.txt"), false, 0, true, true,
                          BoundsOf(Carried::OrbitalElements));
}
