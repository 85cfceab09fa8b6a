/*
 * Sets up a context and then, if a size is given, a framebuffer, which can only be made while that
 * context is current; Clear relies on it still being current.
 */
#include "engine3d/OffscreenTarget.h"

#include <QOpenGLFunctions>
#include <QSurfaceFormat>

bool OffscreenTarget::Create(int major, int minor, int w, int h, bool withStencil)
{
    QSurfaceFormat format;
    format.setVersion(major, minor);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(8);
    format.setDepthBufferSize(24);
    if (withStencil)
        format.setStencilBufferSize(8);
    surface.setFormat(format);
    surface.create();
    context.setFormat(format);
    if (!context.create() || !context.makeCurrent(&surface))
        return false;
    width = w;
    height = h;
    // Still a success: a 0 x 0 request makes no framebuffer, so after a first such call Clear
    // returns at once.
    if (w <= 0 || h <= 0)
        return true;
    QOpenGLFramebufferObjectFormat framebufferFormat;
    // Asked for whatever withStencil says, which only affects the surface and context format.
    framebufferFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    framebuffer = std::make_unique<QOpenGLFramebufferObject>(w, h, framebufferFormat);
    return framebuffer->isValid() && framebuffer->bind();
}

void OffscreenTarget::Clear()
{
    if (!framebuffer)
        return;
    framebuffer->bind();
    QOpenGLFunctions *f = context.functions();
    // glClear ignores the viewport; this is for the drawing that follows.
    f->glViewport(0, 0, width, height);
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
