// The GL window embedded in the main view: the view's GL entry points, and its input handed on.
#include "view/ViewGLWindow.h"

#include "view/FrameRules.h"
#include "view/Orvalon3View.h"

#include <QCoreApplication>
#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPlatformSurfaceEvent>

// The context shares with the application's shared context when there is one (Qt::AA_ShareOpenGLContexts,
// set at start): the view's textures and buffers are seen by the other contexts of the program.
ViewGLWindow::ViewGLWindow(QOrvalon3View &view)
    : QOpenGLWindow(QOpenGLContext::globalShareContext(), QOpenGLWindow::NoPartialUpdate), view(&view)
{
}

ViewGLWindow::~ViewGLWindow()
{
    ReleaseFrame();
}

void ViewGLWindow::ReleaseFrame()
{
    // The framebuffer goes while its context is current on the window.
    if (!kept)
        return;
    makeCurrent();
    kept.reset();
    keptDrawn = false;
}

void ViewGLWindow::RequestFrame()
{
    frameAsked = true;
    // The window's own request waits for a timer of the window system's plugin, behind the view's
    // ticks that are due: the request posted as well has the frame drawn once the events before it
    // are handled, as a widget's update is. The later of the two then finds no frame asked.
    update();
    if (isExposed())
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

QSize ViewGLWindow::SetViewport()
{
    const QSize pixels = size() * devicePixelRatio();
    context()->functions()->glViewport(0, 0, pixels.width(), pixels.height());
    return pixels;
}

QImage ViewGLWindow::GrabFrame()
{
    if (!isValid() || !view)
        return QImage();
    makeCurrent();
    // Drawn into the kept framebuffer, as the frames the window system asks again are: the software
    // renderer rasterises the window's own buffers upside down, which settles a few edge pixels
    // otherwise. Then copied to the back buffer (not swapped) and read from there, in its format.
    ShowKeptFrame(SetViewport(), true);
    return grabFramebuffer();
}

void ViewGLWindow::ShowKeptFrame(const QSize &pixels, bool drawAgain)
{
    if (!kept || kept->size() != pixels) {
        // Colour with alpha, depth and stencil, as the window's own buffers.
        kept = std::make_unique<QOpenGLFramebufferObject>(
            pixels, QOpenGLFramebufferObject::CombinedDepthStencil, GLenum(GL_TEXTURE_2D), GLenum(GL_RGBA8));
        keptDrawn = false;
    }
    if (drawAgain || !keptDrawn) {
        kept->bind();
        view->paintGL();
        keptDrawn = true;
    }
    QOpenGLFunctions *gl = context()->functions();
    // A blit is clipped by the scissor test, which a pass may leave on.
    const bool scissor = gl->glIsEnabled(GL_SCISSOR_TEST);
    if (scissor)
        gl->glDisable(GL_SCISSOR_TEST);
    const QRect whole(QPoint(0, 0), pixels);
    QOpenGLFramebufferObject::blitFramebuffer(nullptr, whole, kept.get(), whole);
    if (scissor)
        gl->glEnable(GL_SCISSOR_TEST);
    QOpenGLFramebufferObject::bindDefault();
}

void ViewGLWindow::DetachView()
{
    view = nullptr;
}

void ViewGLWindow::initializeGL()
{
    if (!view)
        return;
    view->initializeGL();
    initialized = true;
}

void ViewGLWindow::resizeGL(int width, int height)
{
    if (!initialized || !view)
        return;
    makeCurrent();
    view->resizeGL(width, height);
}

void ViewGLWindow::paintGL()
{
    QOpenGLFunctions *gl = context()->functions();
    if (!initialized || !view) {
        gl->glClearColor(0.f, 0.f, 0.f, 1.f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    const QSize pixels = SetViewport();
    if (frameAsked || pixels != drawnPixels) {
        frameAsked = false;
        drawnPixels = pixels;
        keptDrawn = false;
        view->paintGL();
        return;
    }
    ShowKeptFrame(pixels, false);
}

bool ViewGLWindow::event(QEvent *event)
{
    if (event->type() == QEvent::PlatformSurface) {
        // The window's surface goes when the main window closes: the view keeps its context usable.
        const auto change = static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType();
        if (change == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            ReleaseFrame();
        if (view)
            view->UseGLWindowSurface(change == QPlatformSurfaceEvent::SurfaceCreated);
    }
    if (event->type() == QEvent::UpdateRequest && !frameAsked)
        return true;
    if (!frame::IsUserInputEvent(int(event->type())) || !view)
        return QOpenGLWindow::event(event);
    // Sent, not posted: the pinch recognizer of the view's gestures sees the touch events on their way.
    QCoreApplication::sendEvent(view, event);
    return event->isAccepted();
}
