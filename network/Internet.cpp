#include "network/Internet.h"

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
constexpr int kWaitChannel = 5; // channel of the blocking downloads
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
