/*
 * Runs HTTP requests side by side, with one record per request holding its open file, its reply
 * and a borrowed network manager. StartRequest fills the record and connects the reply's signals;
 * these come back with the request id, and the slots look the record up again to write data and
 * judge the result. Both normal completion and destruction end in RemoveRequest, the one place
 * that gives a record's resources back.
 */
#include "network/InternetManager.h"

#include "network/NetworkSettings.h"
#include "network/NetworkText.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

InternetManager::InternetManager(QObject *parent) : QObject(parent) {}

InternetManager::~InternetManager()
{
    // RemoveRequest erases the first record with the given id, which here is the front one, so
    // each pass shortens the list by one even when ids repeat.
    while (!requests.empty())
        RemoveRequest(requests.front().id);
}

// The pointer leads into the vector, so it holds only until a record is added or erased; use it at
// once and do not store it.
InternetManager::PendingRequest *InternetManager::find(qint32 requestId)
{
    for (PendingRequest &request : requests)
        if (request.id == requestId)
            return &request;
    return nullptr;
}

void InternetManager::StartRequest(const QUrl &url, qint32 requestId, const QString &method,
                                   const QString &filePath)
{
    const QString verb = method.toLower();
    const bool isGet = verb == QLatin1String("get");
    const bool isPost = verb == QLatin1String("post");
    // Checked before the file is opened, so that a refused request leaves an
    // existing file as it was.
    if (!isGet && !isPost) {
        qWarning().noquote() << "InternetManager: unknown method, no request:" << method;
        return;
    }

    PendingRequest record;
    record.id = requestId;
    record.url = url;
    record.method = method;
    record.filePath = filePath;

    if (!filePath.isEmpty()) {
        QDir().mkpath(QFileInfo(filePath).absolutePath());
        auto file = std::make_unique<QFile>(filePath);
        if (!file->open(QIODevice::WriteOnly)) {
            qWarning().noquote() << QStringLiteral("InternetManager: cannot open for writing:") << filePath;
            return;
        }
        record.file = std::move(file);
    }

    // Taken only after the file has opened, so the early returns above have no manager to give
    // back.
    record.manager = internet::NetworkAccessManagerPool::Instance().Acquire();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = isGet ? record.manager->get(request) : record.manager->post(request, QByteArray());
    record.reply = reply;
    // The lambda captures the id, not the record's address, because records move when the vector
    // grows or an earlier one is erased.
    connect(reply, &QNetworkReply::readyRead, record.manager.get(),
            [this, requestId] { onReadyRead(requestId); });
    connect(reply, &QNetworkReply::finished, record.manager.get(),
            [this, requestId] { onDownloadFinished(requestId); });
    requests.push_back(std::move(record));
}

void InternetManager::onReadyRead(qint32 requestId)
{
    PendingRequest *request = find(requestId);
    // Without a file the data stays unread in the reply and goes away with it.
    if (!request || !request->reply || !request->file)
        return;
    if (request->file->isOpen())
        request->file->write(request->reply->readAll());
}

void InternetManager::onDownloadFinished(qint32 requestId)
{
    if (PendingRequest *request = find(requestId)) {
        // These defaults count as a failure: if the reply is already gone, noError stays false and
        // the file is removed.
        int status = 0;
        bool noError = false;
        QString errorText;
        if (request->reply) {
            status = request->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            noError = request->reply->error() == QNetworkReply::NoError;
            errorText = request->reply->errorString();
        }
        if (request->file && request->file->isOpen()) {
            // Takes the bytes still buffered in the reply, before the file is closed.
            if (request->reply)
                request->file->write(request->reply->readAll());
            request->file->flush();
            request->file->close();
        }
        if (!(internet::IsHandledHttpStatus(status) && noError)) {
            qWarning().noquote() << "InternetManager: download error for request" << requestId
                                 << "HTTP:" << status << "Error:" << errorText;
            if (!request->filePath.isEmpty())
                QFile::remove(request->filePath);
        }
    }
    RemoveRequest(requestId);
}

void InternetManager::RemoveRequest(qint32 requestId)
{
    const auto it = std::find_if(requests.begin(), requests.end(),
                                 [requestId](const PendingRequest &r) { return r.id == requestId; });
    if (it == requests.end())
        return;
    if (it->file) {
        if (it->file->isOpen()) {
            it->file->flush();
            it->file->close();
        }
        it->file.reset();
    }
    if (it->reply) {
        // Must come before abort(), which emits finished at once: onDownloadFinished would then
        // re-enter here and erase the record that "it" points to.
        it->reply->disconnect();
        if (it->reply->isRunning())
            it->reply->abort();
        // Deferred because this may run inside the reply's own finished signal.
        it->reply->deleteLater();
    }
    if (it->manager) {
        internet::NetworkAccessManagerPool::Instance().Release(it->manager);
        it->manager.reset();
    }
    requests.erase(it);
}

void InternetManager::SetProxy(const QString &host, qint32 port)
{
    internet::NetworkSettings::Instance().SetProxy(host.toUtf8(), port);
}

void InternetManager::SetTransferTimeout(int milliseconds)
{
    internet::NetworkSettings::Instance().SetTransferTimeout(milliseconds);
}
