#include "network/Internet.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace
{
constexpr int kWaitChannel = 5;           // channel of the blocking downloads
constexpr int kDownloadTimeoutMs = 30000; // ms, transfer time-out of the tile downloads
}

Internet::Internet(const QString &directory, QObject *parent) : QObject(parent), dataDirectory(directory) {}

Internet::~Internet()
{
    abortFlag = true;
    stopFlag = true;
    AbortAll();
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
    // abort() emits finished at once; work on a copy, the handlers prune the list.
    const QList<QPointer<QNetworkReply>> replies = m_replies;
    for (const QPointer<QNetworkReply> &reply : replies)
        if (reply && reply->isRunning())
            reply->abort();
}

bool Internet::DownloadFileWait(const QString &target, const QString &url, int timeoutMs)
{
    if (abortFlag || !channelDone[kWaitChannel])
        return false;
    channelDone[kWaitChannel] = false;

    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QPointer<QNetworkReply> reply = NetworkAccess()->get(request);
    m_replies.append(reply);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(reply.data(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (reply->isRunning())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    bool replaced = false;
    if (reply) {
        m_replies.removeAll(reply);
        if (reply->isRunning())
            reply->abort();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
            const QByteArray body = reply->readAll();
            const QString temporary = target + QStringLiteral("-tmp");
            QFile file(temporary);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                const bool written = file.write(body) == body.size();
                file.close();
                if (written && file.error() == QFileDevice::NoError) {
                    QFile::remove(target);
                    replaced = QFile::rename(temporary, target);
                }
            }
            if (!replaced)
                QFile::remove(temporary);
        }
        reply->deleteLater();
    }
    m_replies.removeAll(QPointer<QNetworkReply>());
    channelDone[kWaitChannel] = true;
    return replaced;
}

bool Internet::DownloadFile(const QString &url, const QString &target, bool wait)
{
    return downloadOnChannel(5, url, target, wait);
}

bool Internet::DownloadFile2(const QString &url, const QString &target, bool wait)
{
    return downloadOnChannel(6, url, target, wait);
}

bool Internet::downloadOnChannel(int channel, const QString &url, const QString &target, bool wait)
{
    if (!channelDone[channel] || abortFlag)
        return false;
    QString finalPath = target;
    if (finalPath.endsWith(QLatin1String("-tmp")))
        finalPath.chop(4);
    if (QFileInfo(finalPath).size() > 0)
        return true;
    QDir().mkpath(QFileInfo(target).absolutePath());
    auto *file = new QFile(target);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        logWriter.Trace(QStringLiteral("ERROR: Can't write the file %1").arg(target));
        delete file;
        return false;
    }
    channelDone[channel] = false;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(kDownloadTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QPointer<QNetworkReply> reply = NetworkAccess()->get(request);
    m_replies.append(reply);
    connect(reply, &QNetworkReply::readyRead, this, [file, reply] {
        if (reply)
            file->write(reply->readAll());
    });
    connect(reply, &QNetworkReply::finished, this, [this, channel, file, reply, target, finalPath] {
        file->write(reply->readAll());
        file->close();
        const bool complete = reply->error() == QNetworkReply::NoError && file->size() > 0;
        delete file;
        if (complete) {
            QFile::remove(finalPath);
            QFile::rename(target, finalPath);
        } else {
            logWriter.Trace(QStringLiteral("ERROR: Download failed %1 (%2)").arg(reply->url().toString(), reply->errorString()));
            QFile::remove(target);
        }
        reply->deleteLater();
        channelDone[channel] = true;
    });
    if (wait) {
        while (!channelDone[channel] && !abortFlag)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void Internet::DownloadDSSTile(int channel, DssChannelRequest &request)
{
    if (channel < 1 || channel > 4)
        return;
    lastDssRequests[channel] = request;
    request.pending = false;
    channelDone[channel] = true;
}

void Internet::DownloadGaiaTile(GaiaTileRequest &request)
{
    lastGaiaRequest = request;
    request.pending = false;
    gaiaIdle = true;
}
