// The frame's multisampled framebuffer: made on demand, bound for the passes
// that need samples, resolved once into the shown framebuffer.
#include "engine3d/MultisampledFrame.h"

#include <QByteArray>
#include <QOpenGLExtraFunctions>

bool MultisampledFrame::Begin(QOpenGLExtraFunctions &gl, int samples, int w, int h)
{
    open = false;
    if (samples < 1 || w < 1 || h < 1)
        return false;
    // The renderer does not change: declined once, declined at every size.
    if (declinedSamples > 0 && samples == declinedAsked)
        return false;
    const bool sizeChanged = w != width || h != height || samples != askedSamples;
    if (!sizeChanged && refused)
        return false;
    if (!framebuffer || sizeChanged) {
        Release(gl);
        // A software renderer is asked first, with a renderbuffer of one pixel, how many samples it
        // gives: one it declines is then never made at the window's size (a 4-sample colour and depth
        // of 1280 x 800 is 32 MiB of fresh memory the driver clears, then frees, before the first frame).
        if (SoftwareRenderer(reinterpret_cast<const char *>(gl.glGetString(GL_RENDERER)))) {
            GLuint probe = 0;
            gl.glGenRenderbuffers(1, &probe);
            gl.glBindRenderbuffer(GL_RENDERBUFFER, probe);
            gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, 1, 1);
            GLint given = 0;
            gl.glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
            gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
            gl.glDeleteRenderbuffers(1, &probe);
            if (given > samples) {
                width = w;
                height = h;
                askedSamples = samples;
                refused = true;
                declinedSamples = given;
                declinedAsked = samples;
                return false;
            }
        }
        gl.glGenRenderbuffers(1, &colour);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, colour);
        gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        gl.glGenRenderbuffers(1, &depth);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, depth);
        gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
        GLint previous = 0;
        gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool complete = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        GLint given = 0;
        if (complete)
            gl.glGetIntegerv(GL_SAMPLES, &given);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        width = w;
        height = h;
        askedSamples = samples;
        const bool declined = complete && given > samples &&
                              SoftwareRenderer(reinterpret_cast<const char *>(gl.glGetString(GL_RENDERER)));
        if (!complete || given < 1 || declined) {
            Release(gl);
            // Not tried again until the size or the samples change.
            width = w;
            height = h;
            askedSamples = samples;
            refused = true;
            declinedSamples = declined ? given : 0;
            declinedAsked = declined ? samples : 0;
            return false;
        }
        madeSamples = given;
        refused = false;
        declinedSamples = 0;
    }
    GLint target = 0;
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // A frame left unresolved (it ended early) left this framebuffer bound: the shown one stays.
    if (GLuint(target) != framebuffer)
        shown = GLuint(target);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    open = true;
    return true;
}

bool MultisampledFrame::SoftwareRenderer(const char *renderer)
{
    if (!renderer)
        return false;
    const QByteArray name = QByteArray(renderer).toLower();
    return name.contains("llvmpipe") || name.contains("softpipe") || name.contains("software rasterizer") ||
           name.contains("swrast");
}

void MultisampledFrame::Resolve(QOpenGLExtraFunctions &gl)
{
    if (!open)
        return;
    open = false;
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shown);
    // The scissor would clip the copy: the whole frame is resolved.
    const GLboolean scissor = gl.glIsEnabled(GL_SCISSOR_TEST);
    if (scissor)
        gl.glDisable(GL_SCISSOR_TEST);
    gl.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissor)
        gl.glEnable(GL_SCISSOR_TEST);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, shown);
}

void MultisampledFrame::Release(QOpenGLExtraFunctions &gl)
{
    if (framebuffer)
        gl.glDeleteFramebuffers(1, &framebuffer);
    if (colour)
        gl.glDeleteRenderbuffers(1, &colour);
    if (depth)
        gl.glDeleteRenderbuffers(1, &depth);
    framebuffer = colour = depth = 0;
    width = height = askedSamples = madeSamples = 0;
    open = false;
}
