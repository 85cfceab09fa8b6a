// The GL window embedded in the main view: the view's GL entry points, and its input handed on.
#include "view/ViewGLWindow.h"

#include "view/Orvalon3View.h"

#include <QCoreApplication>
#include <QEvent>

namespace
{

// The events a user makes over the sky: the view takes them as if they were its own.
bool IsViewInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

} // namespace

ViewGLWindow::ViewGLWindow(QOrvalon3View &view) : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate), view(view) {}

void ViewGLWindow::initializeGL()
{
    view.initializeGL();
}

void ViewGLWindow::resizeGL(int width, int height)
{
    makeCurrent();
    view.resizeGL(width, height);
}

void ViewGLWindow::paintGL()
{
    view.paintGL();
}

bool ViewGLWindow::event(QEvent *event)
{
    if (!IsViewInput(event->type()))
        return QOpenGLWindow::event(event);
    // Sent, not posted: the pinch recognizer of the view's gestures sees the touch events on their way.
    QCoreApplication::sendEvent(&view, event);
    return event->isAccepted();
}
