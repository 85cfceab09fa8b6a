#pragma once
// A hidden OpenGL surface with its context made current and, when a size is
// given, a framebuffer of that size bound as the draw target: frames drawn by
// the rendering layer without a window (benchmarks, GL tests).
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>

class OffscreenTarget
{
  public:
    // Core-profile context of version major.minor (RGBA 8 bits a channel, depth 24, stencil 8
    // when withStencil) made current on the surface; with width and height above 0, a framebuffer
    // of width x height pixels with combined depth and stencil, bound. False when the context
    // cannot be created or made current, or the framebuffer is incomplete.
    bool Create(int major, int minor, int width = 0, int height = 0, bool withStencil = true);
    // Binds the framebuffer, sets the viewport to it and clears colour (to transparent black) and depth.
    void Clear();
    // The framebuffer's pixels, top row first.
    QImage Image() const { return framebuffer ? framebuffer->toImage() : QImage(); }

    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
    int width = 0; // framebuffer size, pixels
    int height = 0;
};
