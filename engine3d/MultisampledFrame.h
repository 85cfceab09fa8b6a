#pragma once
// The multisampled framebuffer a frame is drawn into: the passes whose edges
// need smoothing draw into it, it is resolved once into the framebuffer the
// frame is shown from, and the layers without edges are drawn there after the
// resolve, one sample a pixel.
#include <QtGui/qopengl.h>

class QOpenGLExtraFunctions;

class MultisampledFrame
{
  public:
    // Binds the multisampled framebuffer of samples per pixel (made, or made again for a new size,
    // width x height pixels), after noting the draw framebuffer bound now as the one the frame is
    // shown from. False, with nothing changed, when samples < 1 or the framebuffer cannot be made
    // (not tried again at the same size and samples): the frame is then drawn straight into the
    // shown framebuffer. On a software renderer, which draws every sample on the processor, a
    // framebuffer the driver gives more samples than asked (llvmpipe offers 4 alone, so 2 asked gives
    // 4) is declined the same way: the frame does not pay for samples nobody asked for.
    bool Begin(QOpenGLExtraFunctions &gl, int samples, int width, int height);
    // Resolves the frame into the framebuffer noted by Begin and binds that one for drawing.
    // Once a frame: nothing when no multisampled frame is open.
    void Resolve(QOpenGLExtraFunctions &gl);
    // Deletes the GL names (the context they were made in current).
    void Release(QOpenGLExtraFunctions &gl);
    // True once, at the first call after the driver refused the framebuffer.
    bool RefusalToReport()
    {
        const bool report = refused && declinedSamples == 0 && !failureReported;
        failureReported = failureReported || (refused && declinedSamples == 0);
        return report;
    }
    // Samples the software renderer gave, once, at the first call after it was declined (0 otherwise).
    int DeclineToReport()
    {
        const int report = declinedSamples > 0 && !declineReported ? declinedSamples : 0;
        declineReported = declineReported || declinedSamples > 0;
        return report;
    }
    // Whether a GL_RENDERER name is that of a renderer drawing on the processor (Mesa's llvmpipe,
    // softpipe, swrast).
    static bool SoftwareRenderer(const char *renderer);
    // True between Begin and Resolve.
    bool Open() const { return open; }
    // Samples per pixel the driver gave the framebuffer (0 before it is made).
    int Samples() const { return madeSamples; }
    // GL name of the multisampled framebuffer (0 before it is made).
    GLuint Framebuffer() const { return framebuffer; }

  private:
    GLuint framebuffer = 0;       // the multisampled framebuffer
    GLuint colour = 0;            // its colour renderbuffer (RGBA8)
    GLuint depth = 0;             // its depth renderbuffer (24 bits, no stencil: no pass uses one)
    GLuint shown = 0;             // framebuffer the frame is shown from, noted by Begin
    int width = 0, height = 0;    // pixels of the framebuffer
    int askedSamples = 0;         // samples it was made for
    int madeSamples = 0;          // samples the driver gave
    bool open = false;            // drawn into, not resolved yet
    bool refused = false;         // the driver refused it at this size and samples
    bool failureReported = false; // RefusalToReport has told the refusal
    int declinedSamples = 0;      // samples a software renderer gave beyond those asked (0: none)
    int declinedAsked = 0;        // the samples asked when it did (not asked again at another size)
    bool declineReported = false; // DeclineToReport has told it
};
