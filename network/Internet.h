#pragma once
// The download engine: eight channels, each with a done flag that is true
// while the channel is idle, owned by the main view.
#include "app/Basic.h"
#include "network/SkyTileDownloadRequests.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

class QNetworkAccessManager;
class QNetworkReply;

class Internet : public QObject
{
    Q_OBJECT
  public:
    // dataDirectory: the main data directory, root of the caches.
    explicit Internet(const QString &dataDirectory, QObject *parent = nullptr);
    ~Internet() override;

    // Downloads url into target (a path ending in "-tmp") on channel 5
    // (DownloadFile) or 6 (DownloadFile2): refused (false) while the channel is
    // busy; skipped (true) when the final file (target without "-tmp") exists
    // and is not empty; otherwise the channel's done flag is cleared, the file is
    // written to target, renamed to its final name when complete and the flag is
    // set again. wait: process events until the download ended.
    bool DownloadFile(const QString &url, const QString &target, bool wait);
    bool DownloadFile2(const QString &url, const QString &target, bool wait);

    // Sky-survey picture of request on survey channel 1..4, and the Gaia tile of
    // request. The survey and catalogue services are not reached yet: the
    // requests are kept (last one per channel) and end at once, leaving no file,
    // so the channels and the Gaia idle flag are free again.
    void DownloadDSSTile(int channel, DssChannelRequest &request);
    void DownloadGaiaTile(GaiaTileRequest &request);
    std::array<DssChannelRequest, 5> lastDssRequests; // 1..4
    GaiaTileRequest lastGaiaRequest;

    QString dataDirectory;
    std::array<bool, 9> channelDone{true, true, true, true, true,
                                    true, true, true, true}; // 1..8, true while idle
    bool gaiaIdle = true;                                    // no Gaia tile download runs
    bool abortFlag = false;
    bool stopFlag = false;

    // ==== life (blocking download of the start-up and the abort of every reply)
    // Downloads url into the file at target on channel 5 and returns when the download has ended or
    // timeoutMs (ms) has passed, processing events while it waits. The file is replaced only by a
    // complete answer of status 2xx (written to target + "-tmp" first); true when it was. False at
    // once while the abort flag is set or channel 5 is busy.
    bool DownloadFileWait(const QString &target, const QString &url, int timeoutMs);
    // Sets the abort flag and aborts every unfinished reply.
    void AbortAll();
    // The network access of every download (created on first use).
    QNetworkAccessManager *NetworkAccess();
    // ==== end of this group

  private:
    bool downloadOnChannel(int channel, const QString &url, const QString &target, bool wait);
    Basic logWriter; // writes the download errors to the log
    QNetworkAccessManager *m_network = nullptr;
    QList<QPointer<QNetworkReply>> m_replies; // unfinished replies, for AbortAll
};
