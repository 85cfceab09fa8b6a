// The GL window the view draws into: made with the view, and the GL members the rest of the program
// calls on the view (context, framebuffer, frame requests, the grab of a frame).
#include "view/Orvalon3View.h"
#include "view/ViewGLWindow.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QVBoxLayout>

void QOrvalon3View::CreateGLWindow()
{
    // The window is drawn into directly: the layers drawn after the resolve of the multisampled frame,
    // and the whole frame when there is none, use its depth and stencil buffers.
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
    if (glWindow)
        glWindow->makeCurrent();
}

void QOrvalon3View::doneCurrent()
{
    if (glWindow)
        glWindow->doneCurrent();
}

QOpenGLContext *QOrvalon3View::context() const
{
    return glWindow ? glWindow->context() : nullptr;
}

GLuint QOrvalon3View::defaultFramebufferObject() const
{
    return glWindow ? glWindow->defaultFramebufferObject() : 0;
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
        glWindow->update();
}

QImage QOrvalon3View::grabFramebuffer()
{
    if (!isValid())
        return QImage();
    // As the widget's grab did: the frame drawn now, then read from the framebuffer it was drawn into.
    glWindow->makeCurrent();
    const qreal ratio = glWindow->devicePixelRatio();
    glViewport(0, 0, int(glWindow->width() * ratio), int(glWindow->height() * ratio));
    paintGL();
    glWindow->makeCurrent();
    return glWindow->grabFramebuffer();
}

QPoint QOrvalon3View::SkyToGlobal(const QPoint &point) const
{
    return glArea ? glArea->mapToGlobal(point) : mapToGlobal(point);
}
