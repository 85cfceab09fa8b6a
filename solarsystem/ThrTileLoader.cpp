// The tile loader worker: priority queues, one read per event-loop turn,
// failure memory.
#include "solarsystem/ThrTileLoader.h"
#include "app/TransferBounds.h"
#include "catalogues/CachedDownloads.h"
#include "engine3d/Utils3D.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>

// Turns tile requests into decoded images or refusals on the loader's own thread. RequestTile
// filters a request by its ticket and by the failure time of its path, makes room if the queues
// are full, then posts a turn of ProcessNext, which reads one file and emits the answer. No lock
// guards the queues, the ticket set or the failure memory, so other threads go through
// PostTileRequest and PostTileLoaderClear. The clock set here can be replaced through SetClock.
ThrTileLoader::ThrTileLoader() : QObject(nullptr)
{
    m_nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

ThrTileLoader::~ThrTileLoader() = default;

int ThrTileLoader::QueuedCount() const
{
    return int(m_queues[0].size() + m_queues[1].size() + m_queues[2].size());
}

void ThrTileLoader::postProcessNext()
{
    QMetaObject::invokeMethod(
        this, [this] { ProcessNext(); }, Qt::QueuedConnection);
}

void ThrTileLoader::dropRequest(const TileRequest &request)
{
    emit tileDropped(request.ticket, request.level, request.i, request.j, request.kind);
}

void ThrTileLoader::RequestTile(quint64 ticket, const QString &path, int level, int i, int j, uchar kind,
                                uchar priority, bool mirror, int maxTextureSize)
{
    if (!m_inFlight)
        m_inFlight = std::make_unique<QSet<quint64>>();
    if (!m_failures)
        m_failures = std::make_unique<QHash<QString, qint64>>();
    // A duplicate returns without a signal, because a tileDropped here would pass for the answer
    // to the request still waiting under the same ticket.
    if (m_inFlight->contains(ticket))
        return;

    TileRequest request;
    request.ticket = ticket;
    request.path = path;
    request.level = level;
    request.i = i;
    request.j = j;
    request.kind = kind;
    request.mirror = mirror ? 1 : 0;
    request.maxTextureSize = maxTextureSize;

    const auto failure = m_failures->constFind(path);
    if (failure != m_failures->constEnd()) {
        // With a failure noted at 10000 ms, a request at 14999 is dropped and one at 15000 is
        // queued again.
        if (m_nowMs() - failure.value() < FailureMemoryMs) {
            dropRequest(request);
            return;
        }
        m_failures->remove(path);
    }

    const bool room = QueuedCount() < QueueLimit;
    const int queue = priority > 2 ? 2 : int(priority);
    // With 96 requests waiting, priority 2 is refused, priority 1 pushes out the oldest of queue 2
    // or is refused if that queue is empty, and priority 0 takes from queue 2 first, then from
    // queue 1.
    if (!room) {
        auto evictOldest = [this](std::deque<TileRequest> &from) {
            const TileRequest evicted = from.front();
            from.pop_front();
            m_inFlight->remove(evicted.ticket);
            dropRequest(evicted);
        };
        if (queue == 2) {
            dropRequest(request);
            return;
        }
        if (queue == 1) {
            if (m_queues[2].empty()) {
                dropRequest(request);
                return;
            }
            evictOldest(m_queues[2]);
        } else if (!m_queues[2].empty()) {
            evictOldest(m_queues[2]);
        } else if (!m_queues[1].empty()) {
            evictOldest(m_queues[1]);
        }
        // Priority 0 with both less urgent queues empty is queued beyond the limit.
    }
    m_queues[size_t(queue)].push_back(request);
    m_inFlight->insert(ticket);
    // Each accepted request posts a turn and ProcessNext posts another while requests remain, so
    // there can be surplus turns; they find the queues empty and return.
    postProcessNext();
}

void ThrTileLoader::ProcessNext()
{
    std::deque<TileRequest> *queue = nullptr;
    for (auto &candidate : m_queues) {
        if (!candidate.empty()) {
            queue = &candidate;
            break;
        }
    }
    if (!queue)
        return;
    const TileRequest request = queue->front();
    queue->pop_front();
    if (!m_inFlight || !m_inFlight->contains(request.ticket))
        return;

    QImage image;
    const bool exists = QFileInfo::exists(request.path);
    const bool read =
        exists && Utils3D::ReadImage(request.path, 0, 0, 0, request.maxTextureSize, image) && !image.isNull();
    // A tile file that is there and is no picture goes: the tile downloads ask for it again after its
    // back-off.
    if (exists && !read)
        cacheddownloads::RemoveUndecodable(request.path, BoundsOf(Carried::SurfaceTile).refusedRetryMs,
                                           QStringLiteral("not a picture"));
    if (m_failures)
        m_failures->remove(request.path);
    // The ticket leaves the set before the signal, so a directly connected slot can request it
    // again.
    m_inFlight->remove(request.ticket);
    if (read) {
        // The vertical flip is done for each image read; request.mirror adds the horizontal one.
        image = image.mirrored(request.mirror != 0, true);
        emit tileReady(request.ticket, image, request.level, request.i, request.j, request.kind);
    } else {
        if (!m_failures)
            m_failures = std::make_unique<QHash<QString, qint64>>();
        // Timed after the read, so a slow failing read does not use up part of the 5000 ms.
        m_failures->insert(request.path, m_nowMs());
        dropRequest(request);
    }
    if (QueuedCount() > 0)
        postProcessNext();
}

void ThrTileLoader::Clear()
{
    for (auto &queue : m_queues)
        queue.clear();
    if (m_inFlight)
        m_inFlight->clear();
    if (m_failures)
        m_failures->clear();
}

void PostTileRequest(ThrTileLoader *loader, quint64 ticket, const QString &path, int level, int i, int j,
                     uchar kind, uchar priority, bool mirror, int maxTextureSize)
{
    if (!loader)
        return;
    // The loader is also the context object, so Qt discards the call if the loader is destroyed
    // before its turn comes.
    QMetaObject::invokeMethod(
        loader,
        [loader, ticket, path, level, i, j, kind, priority, mirror, maxTextureSize] {
            loader->RequestTile(ticket, path, level, i, j, kind, priority, mirror, maxTextureSize);
        },
        Qt::QueuedConnection);
}

void PostTileLoaderClear(ThrTileLoader *loader)
{
    if (!loader)
        return;
    QMetaObject::invokeMethod(
        loader, [loader] { loader->Clear(); }, Qt::QueuedConnection);
}
