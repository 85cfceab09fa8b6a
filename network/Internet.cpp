#include "network/Internet.h"

#include "app/Basic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {
constexpr int kDownloadTimeoutMs = 30000;
}

Internet::Internet(const QString &directory, QObject *parent) : QObject(parent), dataDirectory(directory) {}

Internet::~Internet()
{
    abortFlag = true;
    stopFlag = true;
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
    if (!manager)
        manager = new QNetworkAccessManager(this);
    channelDone[channel] = false;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(kDownloadTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QPointer<QNetworkReply> reply = manager->get(request);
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
