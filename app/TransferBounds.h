#pragma once
// The bounds of everything the program reads from a peer, in one table: for each kind of transfer
// (the weather page, the information answers, the news, the module catalogue and packs, the tiles,
// the sky survey, the version check, the orbital elements, the reports and the mail dialogue) the
// most its answer may hold, the least it must bring in each stall window, and the longest it may
// take in all. The download engine, the report senders and the mail sender read their row when a
// transfer starts; a peer that floods, trickles or stays silent is cut by the row's bounds and the
// transfer ends as a failure with a log line saying which bound cut it.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QNetworkReply;
class QNetworkRequest;

// What the answer of a transfer must be for the program to keep it.
enum class AnswerContent {
    Anything, // the reader of the file judges it
    Picture,  // a picture of a format the program reads, with a size
    GaiaTile, // the catalogue service's answer for a Gaia tile, or the mirror's binary tile
};

struct TransferBounds {
    static constexpr qint64 KiB = 1024;        // bytes
    static constexpr qint64 MiB = 1024 * 1024; // bytes
    static constexpr qint64 secondMs = 1000;   // ms
    static constexpr qint64 minuteMs = 60000;  // ms
    qint64 bytes = 0;                          // bytes the answer may hold (the mail dialogue: one reply)
    qint64 stallWindowMs = 0; // ms; a transfer that brings fewer than stallMinBytes in one window
                              // stalled (the mail dialogue: the time one reply may take)
    qint64 stallMinBytes = 0; // bytes each stall window must bring
    qint64 ms = 0;            // ms the whole transfer may take, redirects and every reply included
    bool optional = false;    // the program does well without it: a failure is logged, not shown
    // An answer that is not what the transfer carries is refused as a failure; the file it was for is
    // then not asked again for refusedRetryMs (ms, doubled at each refusal of the same file), nor is a
    // cached copy found not to decode (catalogues/CachedDownloads.h).
    AnswerContent content = AnswerContent::Anything;
    qint64 refusedRetryMs = 0;
};

// What a transfer carries: one row of the table each.
enum class Carried {
    Weather,         // the weather page of the observer's place (a few KiB)
    Orientation,     // the orientation file of the space telescope (a few lines)
    CloudMap,        // one cloud map picture (a few MiB)
    Information,     // one answer of the consultation service about an object
    News,            // the news list of the consultation service
    WebPage,         // an article page shown by the information screen
    Arxiv,           // the arXiv feed of 15 entries
    VersionCheck,    // the online parameters: the program's version, servers and module catalogue
    ModulePack,      // one pack of the module catalogue (its bytes bounded by its declared size)
    Shape,           // one shape model of a small body
    SurfaceTile,     // one surface or relief tile of a body
    SkySurvey,       // one picture of the sky survey
    GaiaTile,        // the catalogue service's answer for one Gaia tile
    OrbitalElements, // one file of comet or asteroid orbital elements
    CrashReport,     // the report server's answer to a crash report (a few bytes)
    LogReport,       // the report server's answer to a log report (a few bytes)
    Mail,            // the mail server's replies in the mail dialogue of a log report
};
inline constexpr int kCarriedKinds = int(Carried::Mail) + 1;

// The row in force for what a transfer carries.
const TransferBounds &BoundsOf(Carried carried);
// The name of the row in the log ("weather page", "crash report answer", ...).
QString CarriedName(Carried carried);
// Replaces one row (tests bound their peers by seconds, not minutes); RestoreTransferBounds puts
// the built-in table back.
void ReplaceTransferBounds(Carried carried, const TransferBounds &bounds);
void RestoreTransferBounds();

// The connection of a plain-http request, closed at its socket when the transfer fails. Qt's
// network thread reads a plain-http answer's head one byte per system call for as long as the
// kernel holds bytes of it, and an abort waits for that thread: a peer that sends an endless head
// faster than that (only a peer on this machine can, plain http goes nowhere else) would keep the
// connection, and the thread, for as long as it sends. Noted before the request is made (the
// connections this process already holds to its peer; the request gets "Connection: close", so
// that it never rides on one of them). CloseOpened, after the abort: when half a second later
// more connections opened since the request are still open than other noted requests to the same
// peer, the abort has not reached its own, and every connection opened since is shut down: the
// peer sees the end at once and the network thread's read ends, which lets the abort through.
// The other requests to that peer still noted may have lost theirs with it, and an answer without
// a length would then look complete: ClosedByAnother tells their readers to count them failed.
// Nothing is noted for https, where an abort reaches the connection at once.
class PlainHttpConnection
{
  public:
    PlainHttpConnection() = default;
    explicit PlainHttpConnection(QNetworkRequest &request);
    void CloseOpened() const;
    bool ClosedByAnother() const;

  private:
    struct Noted {
        quint16 port = 0;                // the peer's port
        QList<quint16> localPortsBefore; // of the connections to the peer before the request
        bool closedByAnother = false;
    };
    std::shared_ptr<Noted> m_noted; // none: not a plain-http request
};

// The most bytes of the reply's answer the toolkit's network thread reads ahead of the reader (the
// network thread stops reading beyond it, a flood waits in the peer's socket).
void BoundReadBuffer(QNetworkReply *reply, qint64 bytes);

// Reads the answer of a request (a POST's answer as well as a GET's) within bounds, keeping it in
// memory: more than bounds.bytes, fewer than stallMinBytes sent or received in a stall window, or
// no end within bounds.ms aborts the reply, which closes its connection (connection: noted before
// the request was made). done is called once, when the reply has finished, with the answer and why
// it was cut (empty when it was not); the reply's own error and status are the caller's to judge.
// The watch is a child of the reply.
void ReadBoundedAnswer(QNetworkReply *reply, const TransferBounds &bounds,
                       const PlainHttpConnection &connection,
                       std::function<void(const QByteArray &answer, const QString &cut)> done);
