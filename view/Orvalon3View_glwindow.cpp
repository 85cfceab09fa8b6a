// The GL window the view draws into: made with the view, and the GL members the rest of the program
// calls on the view (context, framebuffer, frame requests, the grab of a frame).
#include "view/Orvalon3View.h"
#include "view/ViewGLWindow.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QVBoxLayout>

void QOrvalon3View::CreateGLWindow()
{
    // The frames are drawn straight into the window (ViewGLWindow): it has the depth and stencil the
    // passes use, and no samples (a frame asked to be multisampled is drawn into the view's own
    // multisampled framebuffer, then resolved into the window).
    QSurfaceFormat shown = QSurfaceFormat::defaultFormat();
    shown.setSamples(0);
    shown.setDepthBufferSize(24);
    shown.setStencilBufferSize(8);
    glWindow = new ViewGLWindow(*this);
    glWindow->setFormat(shown);
    connect(glWindow, &QOpenGLWindow::frameSwapped, this, &QOrvalon3View::frameSwapped);
    glArea = QWidget::createWindowContainer(glWindow, this);
    menuBarLayout = new QVBoxLayout(this);
    menuBarLayout->setContentsMargins(0, 0, 0, 0);
    menuBarLayout->setSpacing(0);
    menuBarLayout->addWidget(glArea);
}

void QOrvalon3View::makeCurrent()
{
    if (!glWindow)
        return;
    if (glWindow->handle())
        glWindow->makeCurrent();
    else if (glContext && glSurface)
        glContext->makeCurrent(glSurface);
}

void QOrvalon3View::doneCurrent()
{
    if (QOpenGLContext *shown = context())
        shown->doneCurrent();
}

void QOrvalon3View::UseGLWindowSurface(bool windowSurface)
{
    // Before the GL start the context is not the view's yet.
    if (!glContext)
        return;
    if (!windowSurface && !glOffscreenSurface) {
        glOffscreenSurface = new QOffscreenSurface(nullptr, this);
        glOffscreenSurface->setFormat(glContext->format());
        glOffscreenSurface->create();
    }
    const bool current = QOpenGLContext::currentContext() == glContext;
    SetGLSurface(windowSurface ? static_cast<QSurface *>(glWindow) : glOffscreenSurface);
    if (current)
        glContext->makeCurrent(glSurface);
}

QOpenGLContext *QOrvalon3View::context() const
{
    return glWindow ? glWindow->context() : nullptr;
}

QSurfaceFormat QOrvalon3View::format() const
{
    return glWindow ? glWindow->format() : QSurfaceFormat::defaultFormat();
}

bool QOrvalon3View::isValid() const
{
    return glWindow && glWindow->isValid();
}

void QOrvalon3View::update()
{
    if (glWindow)
        glWindow->RequestFrame();
}

QImage QOrvalon3View::grabFramebuffer()
{
    // As the widget's grab did: the frame drawn now, then read back.
    return glWindow ? glWindow->GrabFrame() : QImage();
}

QPoint QOrvalon3View::SkyToGlobal(const QPoint &point) const
{
    return glArea ? glArea->mapToGlobal(point) : mapToGlobal(point);
}

void QOrvalon3View::SetGLSurface(QSurface *surface)
{
    glSurface = surface;
}
