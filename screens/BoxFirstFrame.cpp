// The two first frames of a box: its colour, then its items with the window's changes waiting.
#include "screens/BoxFirstFrame.h"

#include <QEvent>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>

namespace
{

// A window whose frames do not come (hidden before it was drawn, a driver that skips them) is let
// go as it is after this long, ms: its items shown, its changes no longer held.
constexpr int kBoxFramesLetGoMs = 3000;

// Watches one window from its showing to the end of its first frame with items. Its render-thread
// side (the two handlers connected directly) reads and sets the atomic flags and posts to the GUI
// thread only. A child of the window: it ends with it, after the window's render thread has.
class BoxFirstFrames : public QObject
{
  public:
    explicit BoxFirstFrames(QQuickWindow *window) : QObject(window), m_window(window)
    {
        window->contentItem()->setVisible(false);
        window->installEventFilter(this);
        // Render thread: the sync of the first frame after the items were shown opens that frame,
        // and the swap of each frame drawn ends the step it belongs to.
        connect(
            window, &QQuickWindow::beforeSynchronizing, this,
            [this] {
                if (m_itemsShown.load())
                    m_itemsFrame.store(true);
            },
            Qt::DirectConnection);
        connect(
            window, &QQuickWindow::afterRendering, this, [this] { m_rendered.store(true); },
            Qt::DirectConnection);
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [this] {
                // A frame skipped (the window not ready yet) is swapped too, without drawing.
                if (!m_rendered.exchange(false))
                    return;
                if (!m_itemsShown.load()) {
                    if (!m_colourDrawn.exchange(true))
                        QMetaObject::invokeMethod(
                            this, [this] { showItems(); }, Qt::QueuedConnection);
                } else if (m_itemsFrame.load() && !m_itemsDrawn.exchange(true)) {
                    QMetaObject::invokeMethod(
                        this, [this] { letGo(); }, Qt::QueuedConnection);
                }
            },
            Qt::DirectConnection);
        QTimer::singleShot(kBoxFramesLetGoMs, this, [this] { letGo(); });
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || m_letGo)
            return false;
        if (event->type() == QEvent::Hide) {
            letGo();
            return false;
        }
        // While the frame with the items is drawn, a change or a new exposure of the window would make
        // the GUI thread wait for its end: both are asked again once it has ended.
        const bool drawing = m_itemsFrame.load() && !m_itemsDrawn.load();
        if (drawing && (event->type() == QEvent::UpdateRequest ||
                        (event->type() == QEvent::Expose && m_window->isExposed()))) {
            m_held = true;
            return true;
        }
        return false;
    }

  private:
    void showItems()
    {
        if (m_itemsShown.exchange(true))
            return;
        m_window->contentItem()->setVisible(true);
    }
    void letGo()
    {
        if (m_letGo)
            return;
        m_letGo = true;
        showItems();
        m_window->removeEventFilter(this);
        disconnect(m_window, nullptr, this, nullptr);
        if (m_held)
            m_window->update();
    }

    QQuickWindow *m_window;
    std::atomic<bool> m_rendered{false};    // the frame being swapped was drawn
    std::atomic<bool> m_colourDrawn{false}; // the first frame (the colour alone) was swapped
    std::atomic<bool> m_itemsShown{false};  // the items are shown again
    std::atomic<bool> m_itemsFrame{false};  // a frame with the items was synchronised
    std::atomic<bool> m_itemsDrawn{false};  // and swapped
    bool m_held = false;                    // a change or an exposure waited for that frame's end
    bool m_letGo = false;
};

} // namespace

void ShowContentAfterFirstFrame(QQuickWindow *window)
{
    if (window && window->contentItem())
        new BoxFirstFrames(window);
}
