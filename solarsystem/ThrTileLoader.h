#pragma once
// Reads the cached surface and relief tile images off the GUI thread. Requests
// wait in three priority queues (0 most urgent), one file is read per turn of
// the worker thread's event loop, and every accepted request is answered by
// exactly one tileReady or tileDropped (except duplicates and requests thrown
// away by Clear). A path whose read failed is refused for 5000 ms.
#include "solarsystem/TileRequest.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>

#include <array>
#include <deque>
#include <functional>
#include <memory>

class ThrTileLoader : public QObject
{
    Q_OBJECT

  public:
    // Requests waiting in the three queues together before less urgent ones are pushed out.
    static constexpr int QueueLimit = 96;
    // Milliseconds during which a failed path is refused.
    static constexpr qint64 FailureMemoryMs = 5000;

    ThrTileLoader();
    ~ThrTileLoader() override;

    // The operations below run on the loader's thread; other threads post them as queued functors.
    // Accepts or refuses one request (priority 0 most urgent; above 2 counts as 2); maxTextureSize in
    // texels, 0 no limit.
    void RequestTile(quint64 ticket, const QString &path, int level, int i, int j, uchar kind, uchar priority,
                     bool mirror, int maxTextureSize);
    // Handles the oldest request of the most urgent non-empty queue.
    void ProcessNext();
    // Empties the queues and forgets the tickets in flight and the failed paths; answers nothing.
    void Clear();

    // Clock of the failure memory, milliseconds since the epoch (default QDateTime); set before use.
    void SetClock(std::function<qint64()> nowMs) { m_nowMs = std::move(nowMs); }
    // Requests waiting in the three queues (loader thread).
    int QueuedCount() const;

  signals:
    void tileReady(quint64 token, QImage image, int level, int i, int j, uchar kind);
    void tileDropped(quint64 token, int level, int i, int j, uchar kind);

  private:
    void postProcessNext();
    void dropRequest(const TileRequest &request);

    std::array<std::deque<TileRequest>, 3> m_queues;    // by priority, oldest first
    std::unique_ptr<QSet<quint64>> m_inFlight;          // tickets accepted and not answered
    std::unique_ptr<QHash<QString, qint64>> m_failures; // path -> ms since the epoch of the failed read
    std::function<qint64()> m_nowMs;                    // clock of the failure memory
};

// Posts ThrTileLoader::RequestTile to the loader's thread (queued, arguments copied).
void PostTileRequest(ThrTileLoader *loader, quint64 ticket, const QString &path, int level, int i, int j,
                     uchar kind, uchar priority, bool mirror, int maxTextureSize);
// Posts ThrTileLoader::Clear to the loader's thread.
void PostTileLoaderClear(ThrTileLoader *loader);
