#pragma once
// A general request manager: any number of HTTP GET or POST requests at once,
// each under a caller-chosen id, each answer streamed into a file. The status
// is judged at the end (internet::IsHandledHttpStatus and no network error);
// a failed request is logged and its file removed. Managers come from the
// pool of internet::NetworkAccessManagerPool and go back to it. Everything
// runs in the thread of the InternetManager object. The download engine
// (Internet) does not use it.
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

class InternetManager : public QObject
{
    Q_OBJECT
  public:
    // One running request.
    struct PendingRequest {
        qint32 id = 0;               // the caller's id; operations act on the first record with it
        QUrl url;                    // requested address
        QString method;              // "get" or "post" in any letter case
        QString filePath;            // target file; empty: the answer is not kept
        std::unique_ptr<QFile> file; // open for writing while the request runs
        QPointer<QNetworkReply> reply;
        std::shared_ptr<QNetworkAccessManager> manager; // from the pool
    };

    explicit InternetManager(QObject *parent = nullptr);
    // Ends every pending request in start order (files closed, replies released, managers returned).
    ~InternetManager() override;

    // Starts one request (method "get" or "post", letter case ignored; a post
    // sends an empty body). filePath, when not empty, is created with its
    // missing folders and emptied. Nothing starts, and no file is touched, for
    // another method; nothing starts when the file cannot be opened (warning).
    void StartRequest(const QUrl &url, qint32 requestId, const QString &method, const QString &filePath);
    // Releases everything of the first request with this id and drops its record.
    void RemoveRequest(qint32 requestId);
    // Forwarded to internet::NetworkSettings (host as UTF-8; port <= 0: no proxy).
    void SetProxy(const QString &host, qint32 port);
    void SetTransferTimeout(int milliseconds);

    // Number of pending requests (for tests and diagnostics).
    int PendingCount() const { return int(requests.size()); }

  public slots:
    // Appends what has arrived to the request's file.
    void onReadyRead(qint32 requestId);
    // Ends the request: writes the rest, judges it, removes the file of a failure.
    void onDownloadFinished(qint32 requestId);

  private:
    PendingRequest *find(qint32 requestId);

    std::vector<PendingRequest> requests; // in start order
};

Q_DECLARE_METATYPE(InternetManager *)
