#include "app/TransferBounds.h"

#include <QDir>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace
{
using B = TransferBounds;

struct Row {
    const char *name;      // as the log names it
    TransferBounds bounds; // bytes, stall window, stall floor, whole time
};

// What each kind carries sets its bounds, its whole time first: a channel held by a peer that
// sends just enough to pass the stall floor is free again when an honest answer of that kind has
// long come. A page or a file of a few KiB is asked with a 30 s wait; a picture or tile of a few
// MiB gets two or three minutes; only a shape model or a module pack may take longer, and a pack
// that declares its size gets its share of its row's time (Internet::DownloadFile).
constexpr std::array<Row, kCarriedKinds> kBuiltIn = {{
    // Fetched in the background: without them the program goes on with what it had.
    {"weather page", {1 * B::MiB, 20 * B::secondMs, 1 * B::KiB, 30 * B::secondMs, true}},
    {"orientation file", {1 * B::MiB, 20 * B::secondMs, 1 * B::KiB, 30 * B::secondMs, true}},
    // A picture of a few MiB, asked with the pages' wait: a slow line does without it. (The stall
    // windows of the 30 s rows end before their whole time, so that a silent peer is told stalled.)
    {"cloud map", {32 * B::MiB, 15 * B::secondMs, 32 * B::KiB, 30 * B::secondMs, true}},
    {"information answer", {4 * B::MiB, 20 * B::secondMs, 4 * B::KiB, 30 * B::secondMs}},
    {"news list", {4 * B::MiB, 20 * B::secondMs, 4 * B::KiB, 30 * B::secondMs}},
    {"web page", {16 * B::MiB, 15 * B::secondMs, 8 * B::KiB, 30 * B::secondMs}},
    {"arXiv feed", {8 * B::MiB, 15 * B::secondMs, 8 * B::KiB, 30 * B::secondMs}},
    // The start-up waits 5 s for it and half a second more.
    {"version check", {1 * B::MiB, 5 * B::secondMs, 1 * B::KiB, 5500}},
    // The installer gives up on a pack after some 17 minutes of polling: the largest pack within
    // that, a smaller one within its share; the downloads box shows it coming, the user may cancel.
    {"module pack", {128 * B::MiB, 30 * B::secondMs, 256 * B::KiB, 15 * B::minuteMs}},
    // A model of a few to some tens of MiB, shown coming in the downloads box.
    {"shape model", {128 * B::MiB, 30 * B::secondMs, 64 * B::KiB, 10 * B::minuteMs}},
    // The tile loops ask again at a later tick: a tile that does not come in time is not kept. One that
    // came and is no tile is asked again a minute later, then two, four...
    {"surface tile",
     {32 * B::MiB, 30 * B::secondMs, 64 * B::KiB, 2 * B::minuteMs, false, AnswerContent::Picture,
      B::minuteMs}},
    {"sky survey picture",
     {16 * B::MiB, 30 * B::secondMs, 16 * B::KiB, 2 * B::minuteMs, false, AnswerContent::Picture,
      B::minuteMs}},
    // A busy catalogue service thinks before it answers.
    {"Gaia tile",
     {16 * B::MiB, 60 * B::secondMs, 4 * B::KiB, 3 * B::minuteMs, false, AnswerContent::GaiaTile,
      B::minuteMs}},
    {"orbital elements", {16 * B::MiB, 30 * B::secondMs, 16 * B::KiB, 3 * B::minuteMs}},
    // The report goes up in the first window; the answer is a word.
    {"crash report answer", {4 * B::KiB, 10 * B::secondMs, 1, 12 * B::secondMs}},
    {"log report answer", {4 * B::KiB, 10 * B::secondMs, 1, 12 * B::secondMs}},
    // An EHLO reply of a dozen lines; each reply within its window, the whole dialogue in minutes.
    {"mail server reply", {64 * B::KiB, 30 * B::secondMs, 1, 3 * B::minuteMs}},
}};

std::array<TransferBounds, kCarriedKinds> &inForce()
{
    static std::array<TransferBounds, kCarriedKinds> rows = [] {
        std::array<TransferBounds, kCarriedKinds> built{};
        for (int n = 0; n < kCarriedKinds; ++n)
            built[n] = kBuiltIn[n].bounds;
        return built;
    }();
    return rows;
}

// The plain-http requests noted and not released yet.
template <typename Noted> std::vector<std::weak_ptr<Noted>> &notedList()
{
    static std::vector<std::weak_ptr<Noted>> list;
    return list;
}

// Calls each(descriptor, local port) for every TCP connection of this process to a peer on this
// machine at port.
template <typename Each> void forEachConnectionTo(quint16 port, Each each)
{
    const QStringList descriptors = QDir(QStringLiteral("/proc/self/fd"))
                                        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : descriptors) {
        bool ok = false;
        const int fd = name.toInt(&ok);
        struct stat status {
        };
        if (!ok || ::fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode))
            continue;
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) != 0)
            continue;
        const QHostAddress address(reinterpret_cast<const sockaddr *>(&peer));
        sockaddr_storage local{};
        length = sizeof local;
        if (!address.isLoopback() || ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) != 0)
            continue;
        const auto portOf = [](const sockaddr_storage &at) -> quint16 {
            if (at.ss_family == AF_INET)
                return ntohs(reinterpret_cast<const sockaddr_in *>(&at)->sin_port);
            if (at.ss_family == AF_INET6)
                return ntohs(reinterpret_cast<const sockaddr_in6 *>(&at)->sin6_port);
            return 0;
        };
        if (portOf(peer) == port)
            each(fd, portOf(local));
    }
}
} // namespace

PlainHttpConnection::PlainHttpConnection(QNetworkRequest &request)
{
    const QUrl url = request.url();
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return;
    request.setRawHeader("Connection", "close");
    m_noted = std::make_shared<Noted>();
    m_noted->port = quint16(url.port(80));
    forEachConnectionTo(m_noted->port,
                        [this](int, quint16 localPort) { m_noted->localPortsBefore << localPort; });
    std::vector<std::weak_ptr<Noted>> &noted = notedList<Noted>();
    noted.erase(std::remove_if(noted.begin(), noted.end(), [](const auto &entry) { return entry.expired(); }),
                noted.end());
    noted.push_back(m_noted);
}

void PlainHttpConnection::CloseOpened() const
{
    if (!m_noted)
        return;
    // An abort that reaches its connection closes it within milliseconds; after the grace, more
    // connections opened since the request than other requests to the peer still noted means
    // that the toolkit's thread holds this one.
    constexpr int kAbortGraceMs = 500;
    const std::shared_ptr<Noted> noted = m_noted;
    QTimer::singleShot(kAbortGraceMs, [noted] {
        QList<int> opened; // descriptors of the connections opened since the request
        forEachConnectionTo(noted->port, [&](int fd, quint16 localPort) {
            if (!noted->localPortsBefore.contains(localPort))
                opened << fd;
        });
        std::vector<std::shared_ptr<Noted>> others;
        for (const std::weak_ptr<Noted> &entry : notedList<Noted>()) {
            std::shared_ptr<Noted> other = entry.lock();
            if (other && other != noted && other->port == noted->port)
                others.push_back(std::move(other));
        }
        if (opened.size() <= qsizetype(others.size()))
            return; // each may be another request's own
        for (const std::shared_ptr<Noted> &other : others)
            other->closedByAnother = true;
        for (int fd : std::as_const(opened))
            ::shutdown(fd, SHUT_RDWR);
    });
}

bool PlainHttpConnection::ClosedByAnother() const
{
    return m_noted && m_noted->closedByAnother;
}

const TransferBounds &BoundsOf(Carried carried)
{
    return inForce()[std::size_t(carried)];
}

QString CarriedName(Carried carried)
{
    return QString::fromLatin1(kBuiltIn[std::size_t(carried)].name);
}

void ReplaceTransferBounds(Carried carried, const TransferBounds &bounds)
{
    inForce()[std::size_t(carried)] = bounds;
}

void RestoreTransferBounds()
{
    for (int n = 0; n < kCarriedKinds; ++n)
        inForce()[n] = kBuiltIn[n].bounds;
}

void BoundReadBuffer(QNetworkReply *reply, qint64 bytes)
{
    // The size is set again once the request is sent: a size set before the toolkit's thread has
    // made its side of the reply is lost there, and that thread would then read a fast flood whole,
    // over TLS before this thread sees a byte of it.
    reply->setReadBufferSize(bytes);
    QObject::connect(reply, &QNetworkReply::requestSent, reply,
                     [reply, bytes] { reply->setReadBufferSize(bytes); });
}

void ReadBoundedAnswer(QNetworkReply *reply, const TransferBounds &bounds,
                       const PlainHttpConnection &connection,
                       std::function<void(const QByteArray &answer, const QString &cut)> done)
{
    struct Watch {
        QByteArray answer;
        QString cut;
        qint64 sent = 0;
        qint64 mark = 0; // bytes sent and received at the last stall check
    };
    auto watch = std::make_shared<Watch>();
    BoundReadBuffer(reply, std::max<qint64>(16 * B::KiB, bounds.bytes + 1));
    const auto stop = [reply, watch, connection](const QString &why) {
        if (!watch->cut.isEmpty())
            return;
        watch->cut = why;
        if (reply->isRunning())
            reply->abort(); // finished follows at once
        connection.CloseOpened();
    };
    const auto take = [reply, watch, bounds, stop] {
        if (!watch->cut.isEmpty())
            return;
        if (watch->answer.size() + reply->bytesAvailable() > bounds.bytes) {
            stop(QStringLiteral("more than %1 bytes").arg(bounds.bytes));
            return;
        }
        watch->answer += reply->readAll();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [watch](qint64 sent, qint64) { watch->sent = sent; });

    auto *stall = new QTimer(reply);
    QObject::connect(stall, &QTimer::timeout, reply, [reply, watch, bounds, stop] {
        const qint64 moved = watch->sent + watch->answer.size() + reply->bytesAvailable();
        if (moved - watch->mark < bounds.stallMinBytes)
            stop(QStringLiteral("stalled, %1 bytes in %2 ms")
                     .arg(moved - watch->mark)
                     .arg(bounds.stallWindowMs));
        watch->mark = moved;
    });
    stall->start(std::chrono::milliseconds(std::max<qint64>(1, bounds.stallWindowMs)));
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply,
                     [bounds, stop] { stop(QStringLiteral("not complete after %1 ms").arg(bounds.ms)); });
    deadline->start(std::chrono::milliseconds(std::max<qint64>(1, bounds.ms)));

    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, watch, take, stall, deadline, done, connection] {
            stall->stop();
            deadline->stop();
            if (watch->cut.isEmpty() && reply->isOpen())
                take(); // the rest, within the bound as every piece before it
            if (watch->cut.isEmpty() && connection.ClosedByAnother())
                watch->cut = QStringLiteral("connection closed with a failed transfer to the same peer");
            done(watch->answer, watch->cut);
        });
}
