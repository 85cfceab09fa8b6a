// Seeing effect: the planetarium picture is captured into an off-screen
// framebuffer (multisampled like the view's) and composed back through the
// seeing program, which displaces each pixel by a slowly drifting noise.
#include "engine3d/GlObjects.h"
#include "engine3d/render3D.h"

#include <QOpenGLContext>
#include <QOpenGLVertexArrayObject>
#include <QSurface>

#include <array>

namespace
{

// The reasons the effect turns itself off, each logged once per run.
enum SeeingRefusal {
    RefusedMultisampling,
    RefusedFormat,
    RefusedIncomplete,
    RefusedOldGl,
    RefusedCopy,
    RefusedResolve,
    SeeingRefusalCount
};
std::array<bool, SeeingRefusalCount> refusalLogged{};

// Turns the effect off for this run: the capture is marked failed, and line is logged the first time
// the reason comes up.
void refuseSeeing(render3D &view, SeeingRefusal reason, const QString &line)
{
    if (!refusalLogged[reason]) {
        refusalLogged[reason] = true;
        view.Trace(line, 0);
    }
    view.seeingCaptureFailed = true;
}

bool isDepthStencil(GLenum format)
{
    return format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
}

// Seeing names of another context are forgotten (that context owned them). The pass calls GL through
// the current context's own function table.
void adoptSeeingContext(render3D &view, QOpenGLContext *context)
{
    if (context == view.seeingResourceContext)
        return;
    if (view.seeingResourceContext) {
        view.seeingSceneFramebuffer = view.seeingResolveFramebuffer = 0;
        view.seeingColourTexture = view.seeingColourRenderbuffer = view.seeingDepthRenderbuffer = 0;
        view.seeingColourFormat = view.seeingDepthFormat = 0;
        view.seeingWidth = view.seeingHeight = view.seeingSamples = 0;
        delete view.seeingVertexArray;
        view.seeingVertexArray = nullptr;
    }
    view.seeingResourceContext = context;
}

// Samples of the view's framebuffer (at least 1); 0 when they cannot be resolved after the capture.
GLint captureSamples(render3D &view, QOpenGLContext *context, const QSurfaceFormat &contextFormat)
{
    QOpenGLExtraFunctions &gl = *context->extraFunctions();
    GLint samples = 1;
    gl.glGetIntegerv(GL_SAMPLES, &samples);
    if (samples < 1)
        samples = 1;
    if (samples > 1) {
        if (!(contextFormat.majorVersion() > 3 ||
              (contextFormat.majorVersion() == 3 && contextFormat.minorVersion() > 0))) {
            refuseSeeing(
                view, RefusedMultisampling,
                QStringLiteral(
                    "Seeing: multisampling on (%1 samples) but no resolve blit under OpenGL < 3.1, effect "
                    "switched off")
                    .arg(samples));
            return 0;
        }
        GLint maxSamples = 0;
        gl.glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        gl.glGetError();
        if (maxSamples < 1)
            maxSamples = 16;
        if (samples > maxSamples) {
            refuseSeeing(
                view, RefusedMultisampling,
                QStringLiteral("Seeing: multisampling %1 samples > GL_MAX_SAMPLES %2, effect switched off")
                    .arg(samples)
                    .arg(maxSamples));
            return 0;
        }
    }
    return samples;
}

// Storage formats of the capture, matching the view's buffers.
struct CaptureFormats {
    GLenum colour = 0; // internal format of the colour storage
    GLenum pixel = 0;  // pixel format of the colour texture
    GLenum depth = 0;  // internal format of the depth storage
};

// The capture's formats from the surface's buffer sizes; false (reported) when they cannot match.
bool captureFormats(render3D &view, QOpenGLContext *context, CaptureFormats &formats)
{
    const QSurfaceFormat format =
        context->surface() ? context->surface()->format() : QSurfaceFormat::defaultFormat();
    const int red = format.redBufferSize(), green = format.greenBufferSize(), blue = format.blueBufferSize();
    const int alpha = format.alphaBufferSize(), depth = format.depthBufferSize(),
              stencil = format.stencilBufferSize();
    if (red != 8 || green != 8 || blue != 8 || (alpha != 0 && alpha != 8) || depth < 1) {
        view.ReportSeeingFormatMismatch(red, green, blue, alpha, depth, stencil);
        return false;
    }
    formats.colour = alpha == 8 ? GL_RGBA8 : GL_RGB8;
    formats.pixel = alpha == 8 ? GL_RGBA : GL_RGB;
    if (stencil > 0) {
        if (depth == 24 && stencil == 8)
            formats.depth = GL_DEPTH24_STENCIL8;
        else if (depth == 32 && stencil == 8)
            formats.depth = GL_DEPTH32F_STENCIL8;
        else {
            view.ReportSeeingFormatMismatch(red, green, blue, alpha, depth, stencil);
            return false;
        }
    } else if (depth >= 32) {
        formats.depth = GL_DEPTH_COMPONENT32F;
    } else if (depth <= 16) {
        formats.depth = GL_DEPTH_COMPONENT16;
    } else {
        formats.depth = context->isOpenGLES() ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
    }
    return true;
}

// GL names of one capture.
struct CaptureNames {
    GLuint scene = 0, resolve = 0, texture = 0, colour = 0, depthBuffer = 0;
};

void deleteCaptureNames(QOpenGLExtraFunctions &gl, GLuint &scene, GLuint &resolve, GLuint &texture,
                        GLuint &colour, GLuint &depthBuffer)
{
    if (scene)
        gl.glDeleteFramebuffers(1, &scene);
    if (resolve)
        gl.glDeleteFramebuffers(1, &resolve);
    if (texture)
        gl.glDeleteTextures(1, &texture);
    if (colour)
        gl.glDeleteRenderbuffers(1, &colour);
    if (depthBuffer)
        gl.glDeleteRenderbuffers(1, &depthBuffer);
    scene = resolve = texture = colour = depthBuffer = 0;
}

// The colour texture, the multisampled colour and the depth storage, and the scene framebuffer on them.
void createCaptureStorage(QOpenGLExtraFunctions &gl, CaptureNames &names, const CaptureFormats &formats,
                          int width, int height, GLint samples)
{
    gl.glGenTextures(1, &names.texture);
    gl.glBindTexture(GL_TEXTURE_2D, names.texture);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GLint(formats.colour), width, height, 0, formats.pixel,
                    GL_UNSIGNED_BYTE, nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, 0);
    if (samples > 1) {
        gl.glGenRenderbuffers(1, &names.colour);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, names.colour);
        gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, formats.colour, width, height);
    }
    gl.glGenRenderbuffers(1, &names.depthBuffer);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, names.depthBuffer);
    if (samples > 1)
        gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, formats.depth, width, height);
    else
        gl.glRenderbufferStorage(GL_RENDERBUFFER, formats.depth, width, height);
    gl.glGenFramebuffers(1, &names.scene);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, names.scene);
    if (samples > 1)
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, names.colour);
    else
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, names.texture, 0);
    gl.glFramebufferRenderbuffer(
        GL_FRAMEBUFFER, isDepthStencil(formats.depth) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
        GL_RENDERBUFFER, names.depthBuffer);
}

// The capture's framebuffers and storage made anew for this size, formats and samples; false (logged, the
// names deleted) when a framebuffer is incomplete or no vertex array can be made.
bool remakeCapture(render3D &view, QOpenGLContext *context, int width, int height, GLint samples,
                   const CaptureFormats &formats)
{
    QOpenGLExtraFunctions &gl = *context->extraFunctions();
    const auto defaultFbo = [context](GLuint name) {
        return name == 0 ? context->defaultFramebufferObject() : name;
    };
    deleteCaptureNames(gl, view.seeingSceneFramebuffer, view.seeingResolveFramebuffer,
                       view.seeingColourTexture, view.seeingColourRenderbuffer, view.seeingDepthRenderbuffer);
    if (!MadeVertexArray(view.seeingVertexArray))
        return false;
    CaptureNames names;
    createCaptureStorage(gl, names, formats, width, height, samples);
    const auto refuse = [&](const QString &line) {
        refuseSeeing(view, RefusedIncomplete, line);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, defaultFbo(view.seeingTargetFramebuffer));
        deleteCaptureNames(gl, names.scene, names.resolve, names.texture, names.colour, names.depthBuffer);
        return false;
    };
    if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return refuse(QStringLiteral("Seeing: scene FBO incomplete, effect switched off"));
    if (samples > 1) {
        gl.glGenFramebuffers(1, &names.resolve);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, names.resolve);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, names.texture, 0);
        if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return refuse(QStringLiteral("Seeing: MSAA resolve FBO incomplete, effect switched off"));
    }
    gl.glBindFramebuffer(GL_FRAMEBUFFER, defaultFbo(view.seeingTargetFramebuffer));
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    view.seeingSceneFramebuffer = names.scene;
    view.seeingResolveFramebuffer = names.resolve;
    view.seeingColourTexture = names.texture;
    view.seeingColourRenderbuffer = names.colour;
    view.seeingDepthRenderbuffer = names.depthBuffer;
    view.seeingWidth = width;
    view.seeingHeight = height;
    view.seeingDepthFormat = formats.depth;
    view.seeingColourFormat = formats.colour;
    view.seeingSamples = std::max(1, samples);
    return true;
}

// The view's picture copied into the capture, which then receives the draws; false (logged once) when
// the copy is refused.
bool copyViewIntoCapture(render3D &view, QOpenGLContext *context, int width, int height)
{
    QOpenGLExtraFunctions &gl = *context->extraFunctions();
    const auto defaultFbo = [context](GLuint name) {
        return name == 0 ? context->defaultFramebufferObject() : name;
    };
    GLint readBinding = 0, drawBinding = 0;
    gl.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    gl.glGetError();
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFbo(view.seeingTargetFramebuffer));
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, view.seeingSceneFramebuffer);
    const GLbitfield mask =
        GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
        (isDepthStencil(view.seeingDepthFormat) ? GLbitfield(GL_STENCIL_BUFFER_BIT) : GLbitfield(0));
    gl.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, mask, GL_NEAREST);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readBinding));
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawBinding));
    if (gl.glGetError() == GL_NO_ERROR) {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, view.seeingSceneFramebuffer);
        gl.glViewport(0, 0, width, height);
        view.seeingCapturePending = true;
        return true;
    }
    refuseSeeing(view, RefusedCopy,
                 QStringLiteral("Seeing: copy of the framebuffer to the FBO refused, effect switched off"));
    return false;
}

} // namespace

void render3D::ReportSeeingFormatMismatch(int red, int green, int blue, int alpha, int depth, int stencil)
{
    refuseSeeing(
        *this, RefusedFormat,
        QStringLiteral("Seeing: incompatible framebuffer formats (RGBA %1/%2/%3/%4 depth %5 stencil %6), "
                       "effect switched off")
            .arg(red)
            .arg(green)
            .arg(blue)
            .arg(alpha)
            .arg(depth)
            .arg(stencil));
}

bool render3D::BeginSeeingCapture(int width, int height)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || width < 1 || height < 1)
        return false;
    adoptSeeingContext(*this, context);
    const QSurfaceFormat contextFormat = context->format();
    const GLint samples = captureSamples(*this, context, contextFormat);
    if (samples == 0)
        return false;
    CaptureFormats formats;
    if (!captureFormats(*this, context, formats))
        return false;

    QOpenGLExtraFunctions &gl = *context->extraFunctions();
    GLint target = 0;
    gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    seeingTargetFramebuffer = GLuint(target);
    gl.glGetIntegerv(GL_VIEWPORT, seeingTargetViewport);
    if (seeingColourTexture == 0 || width != seeingWidth || height != seeingHeight ||
        formats.depth != seeingDepthFormat || formats.colour != seeingColourFormat ||
        samples != seeingSamples) {
        if (!remakeCapture(*this, context, width, height, samples, formats))
            return false;
    }

    if (contextFormat.majorVersion() < 3) {
        refuseSeeing(*this, RefusedOldGl,
                     QStringLiteral("Seeing: OpenGL < 3.0, no glBlitFramebuffer, effect switched off"));
        return false;
    }
    return copyViewIntoCapture(*this, context, width, height);
}

void render3D::ComposeSeeing(float intensity, float timeSeconds)
{
    if (!seeingCapturePending || seeingColourTexture == 0)
        return;
    seeingCapturePending = false;
    CheckOpenGLContext(glContext, glSurface);
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLExtraFunctions &gl = *context->extraFunctions();
    const GLuint target =
        seeingTargetFramebuffer == 0 ? context->defaultFramebufferObject() : seeingTargetFramebuffer;
    if (seeingSamples > 1 && seeingResolveFramebuffer) {
        gl.glGetError();
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, seeingSceneFramebuffer);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, seeingResolveFramebuffer);
        gl.glBlitFramebuffer(0, 0, seeingWidth, seeingHeight, 0, 0, seeingWidth, seeingHeight,
                             GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (gl.glGetError() != GL_NO_ERROR) {
            gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, seeingSceneFramebuffer);
            gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
            const GLbitfield mask =
                GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                (isDepthStencil(seeingDepthFormat) ? GLbitfield(GL_STENCIL_BUFFER_BIT) : 0);
            gl.glBlitFramebuffer(0, 0, seeingWidth, seeingHeight, 0, 0, seeingWidth, seeingHeight, mask,
                                 GL_NEAREST);
            gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
            gl.glViewport(seeingTargetViewport[0], seeingTargetViewport[1], seeingTargetViewport[2],
                          seeingTargetViewport[3]);
            refuseSeeing(
                *this, RefusedResolve,
                QStringLiteral(
                    "Seeing: MSAA resolve refused, direct composition without distortion, then effect "
                    "switched off"));
            return;
        }
    }
    GLint program = 0, activeUnit = 0, boundTexture = 0;
    gl.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const GLboolean depthTest = gl.glIsEnabled(GL_DEPTH_TEST);
    const GLboolean blend = gl.glIsEnabled(GL_BLEND);
    const GLboolean cull = gl.glIsEnabled(GL_CULL_FACE);
    gl.glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);

    gl.glBindFramebuffer(GL_FRAMEBUFFER, target);
    gl.glViewport(seeingTargetViewport[0], seeingTargetViewport[1], seeingTargetViewport[2],
                  seeingTargetViewport[3]);
    if (!programSeeing.bind()) {
        MarkSeeingUnavailable();
        Trace(QStringLiteral("Seeing: shader program not linked, effect switched off"), 0);
    } else {
        gl.glBindTexture(GL_TEXTURE_2D, seeingColourTexture);
        programSeeing.setUniformValue("u_scene", 0);
        programSeeing.setUniformValue("u_time", timeSeconds);
        programSeeing.setUniformValue("u_intensity", intensity);
        programSeeing.setUniformValue("u_resolution", QVector2D(float(seeingWidth), float(seeingHeight)));
        gl.glDisable(GL_DEPTH_TEST);
        gl.glDisable(GL_BLEND);
        gl.glDisable(GL_CULL_FACE);
        if (seeingVertexArray)
            seeingVertexArray->bind();
        gl.glDrawArrays(GL_TRIANGLES, 0, 3);
        if (seeingVertexArray)
            seeingVertexArray->release();
    }
    gl.glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture));
    gl.glActiveTexture(GLenum(activeUnit));
    cull ? gl.glEnable(GL_CULL_FACE) : gl.glDisable(GL_CULL_FACE);
    blend ? gl.glEnable(GL_BLEND) : gl.glDisable(GL_BLEND);
    depthTest ? gl.glEnable(GL_DEPTH_TEST) : gl.glDisable(GL_DEPTH_TEST);
    if (program != 0)
        gl.glUseProgram(GLuint(program));
}
