#pragma once
// How long the GUI thread is held: a timer that beats every 5 ms on it measures the longest time between
// two beats, less the time the thread waited for a processor that other programs of a loaded machine
// took (that time is shown apart), and the most processor time the thread spent in one of those gaps
// (its own work, which waits on another thread do not count).
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTimer>

#include <algorithm>

#include <time.h>

namespace guithread
{

// Nanoseconds the calling thread has spent runnable but waiting for a processor (the second field of
// its schedstat): time the machine's other work took from it, not time it was held.
inline qint64 runQueueWaitNs()
{
    QFile schedstat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!schedstat.open(QIODevice::ReadOnly))
        return 0;
    return schedstat.readAll().split(' ').value(1).toLongLong();
}

// The calling thread's own processor time, ms.
inline double threadProcessorMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

class Hold
{
  public:
    Hold()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
        m_timer.setTimerType(Qt::PreciseTimer);
        m_clock.start();
        m_timer.start(5);
    }
    // Forgets what was measured so far.
    void restart()
    {
        m_last = -1;
        m_longestMs = m_longestWallMs = 0;
        m_longestWorkMs = 0.0;
    }
    qint64 longestMs() const { return m_longestMs; }
    // The most processor time of the thread in one gap, ms.
    double longestWorkMs() const { return m_longestWorkMs; }
    QString figures() const
    {
        return QStringLiteral("GUI thread held %1 ms at the longest (%2 ms with the waits for a processor), "
                              "its longest work %3 ms")
            .arg(m_longestMs)
            .arg(m_longestWallMs)
            .arg(m_longestWorkMs, 0, 'f', 0);
    }

  private:
    void beat()
    {
        const qint64 now = m_clock.elapsed();
        const qint64 waited = runQueueWaitNs();
        const double work = threadProcessorMs();
        if (m_last >= 0) {
            m_longestWallMs = std::max(m_longestWallMs, now - m_last);
            m_longestMs = std::max(m_longestMs, now - m_last - (waited - m_lastWaited) / 1000000);
            m_longestWorkMs = std::max(m_longestWorkMs, work - m_lastWork);
        }
        m_last = now;
        m_lastWaited = waited;
        m_lastWork = work;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    qint64 m_lastWaited = 0;
    double m_lastWork = 0.0;
    qint64 m_longestMs = 0;
    qint64 m_longestWallMs = 0;
    double m_longestWorkMs = 0.0;
};

} // namespace guithread
