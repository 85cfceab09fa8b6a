#pragma once
// The view's 20 ms calculation tick driven by a timer in a test, as the program's own timer drives
// it, with the longest gap between two ticks measured.
#include "view/Orvalon3View.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

// The program's 20 ms tick on view, each gap between two ticks measured; beforeTick runs at each
// step first. With counting given, only the gaps between two steps at which it was true count.
class TickRecorder
{
  public:
    explicit TickRecorder(QOrvalon3View &view, std::function<void()> beforeTick = {},
                          const bool *counting = nullptr)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &view, beforeTick, counting] {
            const qint64 now = m_clock.elapsed();
            if (beforeTick)
                beforeTick();
            const bool counts = !counting || *counting;
            if (m_last >= 0 && counts && m_lastCounted)
                m_longestGap = std::max(m_longestGap, now - m_last);
            m_last = now;
            m_lastCounted = counts;
            view.processCalculations();
            ++m_ticks;
        });
        m_clock.start();
        m_timer.start(20);
    }
    void stop() { m_timer.stop(); }
    qint64 longestGap() const { return m_longestGap; }
    int ticks() const { return m_ticks; }

  private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    bool m_lastCounted = false;
    qint64 m_longestGap = 0;
    int m_ticks = 0;
};
