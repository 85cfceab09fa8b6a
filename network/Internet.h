#pragma once
// The download engine: eight channels, each with a done flag that is true
// while the channel is idle, owned by the main view.
#include "app/Basic.h"
#include "app/TransferBounds.h"
#include "network/SkyTileDownloadRequests.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QSslSocket;
class QFile;
class QThread;
class QTimer;

// One of the eight download channels: the transfer it carries (none while
// idle) and the file the transfer is written to. The channel's done flag is
// Internet::channelDone[n].
struct DownloadChannel {
    QUrl url;                                 // current request; base of a redirection target
    QNetworkAccessManager *manager = nullptr; // the channel's own manager, a child of the engine
    QPointer<QNetworkReply> reply;            // the transfer in progress
    QFile *file = nullptr;                    // target, open for writing while a transfer runs
    QThread *thread = nullptr;                // idle thread object of the channel
    qint64 bytes = 0;                         // bytes written so far (channels 5, 6 and 8)
    TransferBounds bounds;                    // of the current transfer (its row of BoundsOf)
    QTimer *deadlineTimer = nullptr;          // single shot, ends a transfer at its time limit
    QTimer *stallTimer = nullptr;             // checks the transfer's progress every stall window
    qint64 stallMark = -1;                    // bytes received at the last check (-1: none yet)
    PlainHttpConnection connection;           // of the current request, closed when the transfer fails
};

class Internet : public QObject
{
    Q_OBJECT
  public:
    // dataDirectory: the main data directory, root of the caches.
    explicit Internet(const QString &dataDirectory, QObject *parent = nullptr);
    ~Internet() override;

    // Downloads url (through AdjustTileUrl) on channel 5 (DownloadFile, 30000 ms
    // transfer timeout) or 6 (DownloadFile2). The final file is target cut before
    // its first "-tmp" (target itself when it has none). Refused (false) while the
    // channel is busy, the abort flag is set or the file cannot be opened; skipped
    // (true) when the final file exists and is not empty; otherwise the channel's
    // done flag is cleared, the answer is written to the final name + "-tmp",
    // renamed to the final name only when complete (a failure leaves neither) and
    // the flag is set again. wait: process events until the download ended.
    // maxBytes: the most the answer may hold (0: the row's; fewer than the row's cut its whole time in
    // proportion, so that a small module pack gets a share of the largest one's); carried: what the file is
    // (its row of BoundsOf bounds the transfer).
    bool DownloadFile(const QString &url, const QString &target, bool wait, qint64 maxBytes = 0,
                      Carried carried = Carried::SurfaceTile);
    bool DownloadFile2(const QString &url, const QString &target, bool wait);

    // Sky-survey picture of request on survey channel 1..4 (DownloadDSSTile1..4), and the Gaia
    // tile of request on channel 7 (see the "tiles" group).
    void DownloadDSSTile(int channel, DssChannelRequest &request);
    void DownloadGaiaTile(GaiaTileRequest &request);

    QString dataDirectory;
    std::array<bool, 9> channelDone{true, true, true, true, true,
                                    true, true, true, true}; // 1..8, true while idle
    bool &gaiaIdle = channelDone[7];                         // channel 7 (Gaia tiles) is idle
    bool abortFlag = false;
    bool stopFlag = false;

    // ==== life (blocking download of the start-up and the abort of every reply)
    // Downloads url into the file at target on channel 5 and returns when the download has ended or
    // timeoutMs (ms) + 500 ms have passed, processing events while it waits. The file is replaced only
    // by a complete answer of status 2xx (written to target + "-tmp" first); true when it was. False
    // at once while the abort flag is set or channel 5 is busy.
    bool DownloadFileWait(const QString &target, const QString &url, int timeoutMs);
    // Sets the abort flag and aborts every unfinished transfer, in channel order; each ends
    // with its partial file deleted and its channel idle.
    void AbortAll();
    // A network access manager for one-off requests outside the channels (created on first use).
    QNetworkAccessManager *NetworkAccess();
    // ==== end of this group

    // ==== engine (channels, starts, data and end slots, waits, reset; generic and named downloads)
    std::array<DownloadChannel, 9> channels; // 1..8
    int channel5TimeoutMs = 30000;           // ms, transfer timeout of channel 5
    int channel8TimeoutMs = 30000;           // ms, transfer timeout of channel 8
    // True when the last transfer of the channel ended complete (file under its final name).
    std::array<bool, 9> channelSucceeded{};
    // Redirects followed by the current transfer of each channel.
    std::array<int, 9> redirectCount{};
    // Longest redirect chain a transfer follows; the next redirect fails the transfer.
    static constexpr int kMaxRedirects = 10;
    // Bounds of every transfer (bytes, stall window and floor, whole time) come from the row of
    // what it carries (app/TransferBounds.h); a transfer that names none takes its channel's
    // (DefaultCarried). Only https addresses are fetched (plain http only on this machine,
    // see endpoints::WebAddressRefusal), the first request and every redirect step alike: any
    // other address (file:, data:, ...) is refused with "ERROR: Download refused <url> (why)".
    // An answer larger than its limit (bytes) is refused on
    // its announced Content-Length and cut off while it is read; an answer with two differing
    // Content-Length headers, or shorter than the one it announced, or empty, or a zip archive
    // (file name or address ending in ".zip") that came without a length and lacks its
    // end-of-directory record, is a failure. A
    // transfer that receives fewer than its stall floor (bytes) in a stall window (ms) is aborted as
    // stalled, so a silent or dripping server never holds a channel; a transfer still running at
    // its time limit (ms, from its first request) is aborted, so that a server sending just enough
    // never holds one either. The answer is read a bounded piece at a time, so that a flood
    // never fills the memory nor holds the GUI thread, and a transfer that fails or is stopped
    // closes its connection (a plain-http one at its socket: PlainHttpConnection). Each failure leaves the
    // final file as it was (the answer is written under its temporary name) and logs "ERROR: Download failed
    // <url> (why)". What a channel carries when its request names nothing: channels 1-4 sky survey pictures,
    // 5 and 6 surface tiles, 7 Gaia tiles, 8 web pages.
    static Carried DefaultCarried(int channel);
    // The bounds of a channel no request has prepared: its DefaultCarried row's limits, and no check of
    // what its answer is (only the request that asks for a file names what it must be).
    static TransferBounds IdleBounds(int channel);
    static qint64 DefaultByteLimit(int channel);
    // Returns every channel to idle (aborting what runs, deleting its file) and re-applies the
    // network defaults (settings: 30000 ms, 3 retries; pool: 10 managers, 30000 ms).
    void ResetChannels();
    // Starts the prepared channel on url (the caller cleared the done flag and put the open target
    // file in the channel's file slot); channels 5, 6 and 8 wait when asked (timeout in ms): 5 and 8
    // abort at timeout + 500 ms, 6 gives up after 1 000 000 ms.
    void StartChannel1(const QUrl &url);
    void StartChannel2(const QUrl &url);
    void StartChannel3(const QUrl &url);
    void StartChannel4(const QUrl &url);
    void StartChannel5(const QUrl &url, bool wait, int timeoutMs);
    void StartChannel6(const QUrl &url, bool wait);
    void StartChannel7(const QUrl &url);
    void StartChannel8(const QUrl &url, bool wait, int timeoutMs);
    // Final name of a file written on channel (1..8) under path, empty when the channel keeps the
    // name: channels 1-4 ".tmp" -> ".jpg"; 5 and 6 ".tmp" -> ".dat", ".jpg-tmp" -> ".jpg",
    // ".png-tmp" -> ".png"; 7 ".tmp" -> ".dat"; on every channel a name ending in "-tmp" loses it.
    static QString FinalName(int channel, const QString &path);
    // Named downloads into target (channel 5 or 8), each with the bounds of its row (the weather
    // page, the orientation file, the version check, a cloud map, a web page, the arXiv feed, an
    // information answer or the news list; orbital elements on channels 1-3). The answer is written under
    // a temporary name and takes the target's name only when complete; a failure leaves no target. The
    // orientation file, the weather page and the cloud maps are only started (true when they started: they
    // are asked from the tick, which never waits; transferEnded tells their end), and so are the channel 8
    // downloads.
    bool DownloadHubbleOrientation(const QString &target);
    // latitudeDeg, longitudeDeg: degrees, longitude positive east. Needs the key "weather" of
    // endpoints.ini [Keys]: without it, logs "No weather service key" once and fetches nothing.
    // Starts the download on channel 5 and returns at once (true when it started); the page is
    // under target when transferEnded(5, true) comes.
    bool DownloadWeatherPage(const QString &target, double latitudeDeg, double longitudeDeg);
    bool DownloadCloudMap(const QString &serverBase, const QString &target, const QString &fileName);
    // Starts the download of url into target on channel 8 and returns at once: true when it started
    // (false, with no box, while the channel is busy or the file cannot be written); the page is under
    // target when transferEnded(8, true) comes.
    bool DownloadFileChannel8(const QString &target, const QString &url);
    // Removes target and starts the arXiv search for the words of query (split at spaces, each
    // "all:<word>", joined by "+AND+", 15 results) into target on channel 8, returning at once: true
    // when it started; false, nothing asked, for a query without words, a busy channel or a target
    // that cannot be written. The Atom feed is under target when transferEnded(8, true) comes.
    bool AskArxiv(const QString &target, const QString &query);
    bool DownloadCometElements(const QString &serverBase, const QString &dataDir);
    bool DownloadAsteroidElements(const QString &serverBase, const QString &dataDir);
    // The URL to fetch for a surface or relief tile (older tile folder under OVDBG_THR_ANCIEN).
    QString AdjustTileUrl(const QString &url) const;
    // Prepares channel for url into target (see FinalName; the file is written under target
    // + "-tmp" when the channel would keep target's name) and starts it. A busy channel refuses
    // (false), and so does an address the engine does not fetch (logged). keepOld: the old target
    // stays until a complete answer replaces it; otherwise it is deleted first. saveBox: a target
    // that cannot be opened shows the "HTTP" box. bounds: the transfer's own limits (a field of 0
    // takes the one of the channel's DefaultCarried row).
    bool PrepareChannel(int channel, const QString &url, const QString &target, bool wait, int timeoutMs,
                        bool keepOld, bool saveBox, const TransferBounds &bounds = {});
    // ==== end of this group

    // ==== tiles (existence check, sky-survey and Gaia tile downloads)
    // The existence check: true when the server of url (https, port 443 unless url names one)
    // answers a "HEAD" request for url's path (the query is not sent) with status 200. At most
    // 2000 ms to connect and 2000 ms for the answer head.
    // StartExistenceCheck starts the check for channel (1..8) and returns at once; the checks run
    // one after another on one kept TLS connection (a connection the server closed is opened
    // again within the check; an answer that does not come in time closes it, so that no later
    // check reads it) and each ends with existenceChecked(channel, exists), never inside the call.
    // UrlExists runs one check on the kept connection and returns its answer, turning an event
    // loop of its own meanwhile (nothing of the tick calls it). UrlExistsNewConnection blocks
    // without processing events on a connection of its own, closed before it returns.
    void StartExistenceCheck(int channel, const QString &url);
    bool UrlExists(const QString &url);
    bool UrlExistsNewConnection(const QString &url);
    QSslSocket *existenceSocket = nullptr; // the kept connection of the checks (child of the engine)
    bool existenceMustConnect = true;      // the next check opens the connection first
    // Takes up the tile downloads whose mirror check has answered since the last call: each starts
    // on its channel from the mirror when the mirror holds the tile, else from the survey or
    // catalogue service. The view's tick calls it at every step, so an answer is used at the
    // tick after it came.
    void ContinueTileDownloads();
    // The survey picture of request on channel 1, 2, 3 or 4: skipped when the request is not
    // marked or the channel's file slot is filled; done at once when the ".jpg" is cached and
    // not empty; otherwise fetched from the maker's mirror when request.cache allows it and the
    // mirror holds it, else from the survey URL, into "<tile>.tmp", renamed to ".jpg" when
    // complete.
    void DownloadDSSTile1(DssTileRequest request);
    void DownloadDSSTile2(DssTileRequest request);
    void DownloadDSSTile3(DssTileRequest request);
    void DownloadDSSTile4(DssTileRequest request);
    // The name of a tile centred on raDeg, decDeg (J2000 degrees): "RRRmm+DDmm", whole RA
    // degrees (RA brought into [0, 360)) and arcminutes, the sign of Dec ("-" below 0), whole
    // |Dec| degrees and arcminutes.
    static QString TileStem(double raDeg, double decDeg);
    // The survey URL: in urlTemplate every "AR", "DEC", "SIZE_DEG", "PIXELS" and "TYPE" replaced
    // by RA and Dec (degrees, 5 decimals, 8 wide), |cos(Dec - 0.5 deg)| (5 decimals), the
    // picture width in pixels (that cosine times 2000, at most 1999) and nothing.
    static QString SurveyTileUrl(const QString &urlTemplate, double raDeg, double decDeg);
    // The catalogue service's query for the Gaia EDR3 stars of G magnitude 13 or fainter in the
    // 1 x 1 degree box centred on raDeg, decDeg (their J2000 RA, Dec and G magnitude).
    static QString GaiaCatalogueQuery(double raDeg, double decDeg);
    // ==== end of this group

    // ==== lookup (information lookup and its result file)
    // Answers a question about an object or the news into the result file at path, from the local
    // information database or the consultation service (channel 8). A notice (rubrique "notice") is
    // answered from the local database only and may be asked from a worker thread.
    void ConsultInformation(const QString &path, int &language, const QString &type, int id,
                            const QString &name, const QString &rubrique);
    // How a lookup started without waiting stands when the call returns.
    enum class LookupStart {
        Answered, // over: the result file holds the local database's answer (or no file: none)
        Started,  // the consultation service is asked on channel 8: transferEnded(8, …) tells the end
        Refused,  // channel 8 is busy (or the file cannot be written): nothing was asked
    };
    // The same lookup, the consultation service only started (for the tick, which never waits).
    LookupStart StartConsultInformation(const QString &path, int &language, const QString &type, int id,
                                        const QString &name, const QString &rubrique);
    // ==== end of this group

  signals:
    // A transfer of channel (1..8) ended: success when its file is complete under its final name.
    void transferEnded(int channel, bool success);
    // The existence check started by StartExistenceCheck for channel has answered.
    void existenceChecked(int channel, bool exists);

  public slots:
    void httpReadyRead1();
    void httpDownloadFinished1();
    void httpReadyRead2();
    void httpDownloadFinished2();
    void httpReadyRead3();
    void httpDownloadFinished3();
    void httpReadyRead4();
    void httpDownloadFinished4();
    void httpReadyRead5();
    void httpDownloadFinished5();
    void httpReadyRead6();
    void httpDownloadFinished6();
    void httpReadyRead7();
    void httpDownloadFinished7();
    void httpReadyRead8();
    void httpDownloadFinished8();

  private:
    LookupStart consult(const QString &path, int &language, const QString &type, int id, const QString &name,
                        const QString &rubrique, bool wait);
    bool downloadOnChannel(int channel, const QString &url, const QString &target, bool wait, qint64 maxBytes,
                           Carried carried);
    // The running transfer of channel has reached its time limit.
    void checkDeadline(int channel);
    void startChannel(int channel, const QUrl &url, bool wait, int timeoutMs);
    void blockingWait(int channel, qint64 limitMs, bool abortAtLimit);
    void channelReadyRead(int channel);
    // Writes what the reply of channel holds to its file; false, the transfer failed, when the
    // answer would hold more than its byte limit.
    bool writeAnswerPiece(int channel);
    void channelFinished(int channel);
    void endTransfer(int channel, bool success);
    // Fails the running transfer of channel with the log line "ERROR: Download failed <url> (why)".
    void failTransfer(int channel, const QString &why);
    // Logs a failure of the transfer of channel: on the windows that echo errors too, unless the
    // transfer is optional (TransferBounds::optional).
    void logTransferFailure(int channel, const QString &line);
    // The answer's head arrived: refuses two differing lengths and an announced length over the limit.
    void checkHead(int channel);
    // One stall window passed: too little came, the transfer is aborted.
    void checkStall(int channel);
    // The length the head announced (-1: none); false when the head names two differing ones.
    static bool announcedLength(const QNetworkReply *reply, qint64 &length);
    // The existence checks, queued: the first runs (see Internet_existence.cpp).
    struct ExistenceCheck {
        int channel = 0;
        QUrl url;
        std::function<void(bool)> answered; // called once with the answer, before the next check starts
    };
    enum class ExistenceStage { Idle, Connecting, Waiting };
    // Queues check; it begins from the event loop when it is the first.
    void queueExistenceCheck(const ExistenceCheck &check);
    void beginExistenceCheck();
    void sendExistenceRequest();
    void readExistenceAnswer();
    void existenceConnectionLost();
    void existenceTimeUp();
    void endExistenceCheck(bool exists);
    QList<ExistenceCheck> existenceQueue;
    ExistenceStage existenceStage = ExistenceStage::Idle;
    QTimer *existenceTimer = nullptr; // the connection's, then the answer's, time limit
    QByteArray existenceBuffer;       // what the running check has read of its answer
    bool existenceReused = false;     // the running check writes on a connection kept from before
    bool existenceAnyBytes = false;   // something came for the running check
    // A tile download waiting for its mirror check: asked at a tick, answered by the check, taken
    // up by ContinueTileDownloads. generation changes when the channels are reset, so that the
    // answer of a check asked before is dropped.
    struct TileCheck {
        enum class State { None, Checking, Answered } state = State::None;
        bool exists = false;
        QString mirrorUrl, mirrorTarget;   // the transfer when the mirror holds the tile
        QString serviceUrl, serviceTarget; // otherwise
        quint64 generation = 0;
    };
    std::array<TileCheck, 9> tileChecks;
    void downloadSurveyTile(int channel, const DssTileRequest &request);
    // One tile on a free channel: done at once when the file cached is there; else url is fetched into
    // target, after asking the mirror for mirrorPath (its file fetched into mirrorTarget when it holds the
    // tile) when viaMirror.
    void fetchTile(int channel, const QString &cached, const QString &url, const QString &target,
                   bool viaMirror, const QString &mirrorPath, const QString &mirrorTarget);
    // Asks the mirror for a tile on channel, the transfer following at a later tick.
    void checkMirrorThenDownload(int channel, TileCheck check);
    // Drops every tile download waiting for its check; their channels are idle again.
    void dropTileChecks();
    std::array<QString, 9> failureReason; // why the current transfer was stopped (empty: not stopped)
    Basic logWriter;                      // writes the download errors to the log
    QNetworkAccessManager *m_network = nullptr;
    bool m_weatherKeyReported = false; // "No weather service key" logged
};
