// The main window's general event entry: routing, the window place and size
// kept for the next start, the close request, and the heartbeat line.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "network/Internet.h"
#include "solarsystem/ChargementTextureWorker.h"
#include "view/ViewGLWindow.h"

#include <QDebug>
#include <QEvent>
#include <QGestureEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <cstdlib>

namespace
{

// The window fills the screen's available area: widths within 29 px, heights within 49 px.
bool fillsScreen(const QSize &window, const QRect &available)
{
    return std::abs(window.width() - available.width()) <= 29 &&
           std::abs(window.height() - available.height()) < 50;
}

// The top window when its place and size are worth remembering: none without a screen or while it
// fills the screen.
const QWidget *windowToRemember(const QWidget *top, const QScreen *screen)
{
    if (!screen || fillsScreen(top->size(), screen->availableGeometry()))
        return nullptr;
    return top;
}

} // namespace

bool QOrvalon3View::event(QEvent *event)
{
    if (!event)
        return false;
    if (closing) {
        event->setAccepted(false);
        return QWidget::event(event);
    }
    // Input and window events may change the next frame: a still picture is drawn again at once, at
    // the next graphics tick.
    if (frame::EventWakesStillPicture(int(event->type()))) {
        stillPicture.Wake();
        RestGraphics(false);
    }
    const QWidget *top = window();
    const bool placed = !PleinEcran && !top->isMinimized() && !top->isMaximized();
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (placed)
            RememberWindowPlace(event->type());
        break;
    case QEvent::Close:
        OnCloseRequest();
        break;
    case QEvent::WindowActivate:
        emit windowGainedFocus();
        break;
    case QEvent::WindowDeactivate:
        emit windowLostFocus();
        break;
    case QEvent::WindowStateChange:
        if (!PleinEcran)
            OnWindowStateChange(static_cast<QWindowStateChangeEvent *>(event));
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return TouchEvent(event);
    case QEvent::Gesture:
        return GestureEvent(static_cast<QGestureEvent *>(event));
    default:
        break;
    }
    return QWidget::event(event);
}

void QOrvalon3View::moveEvent(QMoveEvent *event)
{
    const QWidget *top = window();
    if (!top->isMaximized() && !top->isMinimized() && top->x() != 0 && top->y() > 20 && !PleinEcran) {
        mainBoxPosX = top->x();
        mainBoxPosY = top->y();
    }
    QWidget::moveEvent(event);
}

void QOrvalon3View::RememberWindowPlace(QEvent::Type change)
{
    const QWidget *top = windowToRemember(window(), currentScreen);
    if (!top)
        return;
    if (change == QEvent::Move) {
        mainBoxPosX = top->x();
        mainBoxPosY = top->y();
        qDebug() << "Window moved to:" << top->x() << "," << top->y();
    } else {
        mainBoxDimX = top->width();
        mainBoxDimY = top->height();
        qDebug() << "Window resized:" << top->width() << "×" << top->height();
    }
}

void QOrvalon3View::OnWindowStateChange(QWindowStateChangeEvent *event)
{
    const Qt::WindowStates state = window()->windowState();
    if (state == event->oldState())
        return;
    if (state & Qt::WindowMinimized) {
        qDebug() << "WindowStateChange: minimized";
    } else if (state & Qt::WindowMaximized) {
        if (!mainIsMaximized) {
            mainIsMaximized = true;
            TraceDiag(QStringLiteral("WindowStateChange: maximized"));
        }
    } else if (mainIsMaximized) {
        mainIsMaximized = false;
        TraceDiag(QStringLiteral("WindowStateChange: normal"));
    }
}

QString QOrvalon3View::HeartbeatLine() const
{
    // The window the frames are drawn into.
    const QWindow *handle = glWindow;
    const bool exposed = handle && handle->isExposed();
    return QStringLiteral("HEARTBEAT paints=%1 changingMode=%2 images=%3 exposed=%4")
        .arg(paintCount)
        .arg(changingMode ? 1 : 0)
        .arg(images)
        .arg(exposed ? 1 : 0);
}

void QOrvalon3View::Heartbeat()
{
    TraceDiagReplacingLast(HeartbeatLine());
}

void QOrvalon3View::SetStartWindowPlace()
{
    mainBoxPosX = 0;
    mainBoxPosY = 20;
    mainBoxDimX = screenWidth;
    mainBoxDimY = screenHeight;
}
