// Seeing effect: the planetarium picture is captured into an off-screen
// framebuffer (multisampled like the view's) and composed back through the
// seeing program, which displaces each pixel by a slowly drifting noise.
#include "engine3d/render3D.h"

#include <QOpenGLContext>
#include <QOpenGLVertexArrayObject>
#include <QSurface>

namespace
{

// Once-per-run flags of the seeing log lines.
bool loggedMultisampling = false;
bool loggedFormat = false;
bool loggedIncomplete = false;
bool loggedOldGl = false;
bool loggedCopy = false;
bool loggedResolve = false;

bool isDepthStencil(GLenum format)
{
    return format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
}

} // namespace

void render3D::ReportSeeingFormatMismatch(int red, int green, int blue, int alpha, int depth, int stencil)
{
    if (!loggedFormat) {
        loggedFormat = true;
        Trace(QStringLiteral(
                  "Seeing : formats framebuffer incompatibles (RGBA %1/%2/%3/%4 depth %5 stencil %6), "
                  "effet désactivé")
                  .arg(red)
                  .arg(green)
                  .arg(blue)
                  .arg(alpha)
                  .arg(depth)
                  .arg(stencil),
              0);
    }
    seeingCaptureFailed = true;
}

bool render3D::BeginSeeingCapture(int width, int height)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || width < 1 || height < 1)
        return false;
    QOpenGLExtraFunctions &gl = extraFunctions;
    if (context != seeingResourceContext) {
        if (seeingResourceContext) {
            seeingSceneFramebuffer = seeingResolveFramebuffer = 0;
            seeingColourTexture = seeingColourRenderbuffer = seeingDepthRenderbuffer = 0;
            seeingColourFormat = seeingDepthFormat = 0;
            seeingWidth = seeingHeight = seeingSamples = 0;
            delete seeingVertexArray;
            seeingVertexArray = nullptr;
        }
        gl.initializeOpenGLFunctions();
        seeingResourceContext = context;
    }
    const auto defaultFbo = [context](GLuint name) {
        return name == 0 ? context->defaultFramebufferObject() : name;
    };

    GLint samples = 1;
    gl.glGetIntegerv(GL_SAMPLES, &samples);
    if (samples < 1)
        samples = 1;
    const QSurfaceFormat contextFormat = context->format();
    if (samples > 1) {
        if (!(contextFormat.majorVersion() > 3 ||
              (contextFormat.majorVersion() == 3 && contextFormat.minorVersion() > 0))) {
            if (!loggedMultisampling) {
                loggedMultisampling = true;
                Trace(
                    QStringLiteral(
                        "Seeing : multisampling actif (%1 échantillons) mais resolve blit indisponible sous "
                        "OpenGL < 3.1, effet désactivé")
                        .arg(samples),
                    0);
            }
            seeingCaptureFailed = true;
            return false;
        }
        GLint maxSamples = 0;
        gl.glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        gl.glGetError();
        if (maxSamples < 1)
            maxSamples = 16;
        if (samples > maxSamples) {
            if (!loggedMultisampling) {
                loggedMultisampling = true;
                Trace(QStringLiteral(
                          "Seeing : multisampling %1 échantillons > GL_MAX_SAMPLES %2, effet désactivé")
                          .arg(samples)
                          .arg(maxSamples),
                      0);
            }
            seeingCaptureFailed = true;
            return false;
        }
    }

    const QSurfaceFormat format =
        context->surface() ? context->surface()->format() : QSurfaceFormat::defaultFormat();
    const int red = format.redBufferSize(), green = format.greenBufferSize(), blue = format.blueBufferSize();
    const int alpha = format.alphaBufferSize(), depth = format.depthBufferSize(),
              stencil = format.stencilBufferSize();
    if (red != 8 || green != 8 || blue != 8 || (alpha != 0 && alpha != 8) || depth < 1) {
        ReportSeeingFormatMismatch(red, green, blue, alpha, depth, stencil);
        return false;
    }
    const GLenum colourFormat = alpha == 8 ? GL_RGBA8 : GL_RGB8;
    const GLenum pixelFormat = alpha == 8 ? GL_RGBA : GL_RGB;
    GLenum depthFormat = 0;
    if (stencil > 0) {
        if (depth == 24 && stencil == 8)
            depthFormat = GL_DEPTH24_STENCIL8;
        else if (depth == 32 && stencil == 8)
            depthFormat = GL_DEPTH32F_STENCIL8;
        else {
            ReportSeeingFormatMismatch(red, green, blue, alpha, depth, stencil);
            return false;
        }
    } else if (depth >= 32) {
        depthFormat = GL_DEPTH_COMPONENT32F;
    } else if (depth <= 16) {
        depthFormat = GL_DEPTH_COMPONENT16;
    } else {
        depthFormat = context->isOpenGLES() ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
    }

    GLint target = 0;
    gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    seeingTargetFramebuffer = GLuint(target);
    gl.glGetIntegerv(GL_VIEWPORT, seeingTargetViewport);

    if (seeingColourTexture == 0 || width != seeingWidth || height != seeingHeight ||
        depthFormat != seeingDepthFormat || colourFormat != seeingColourFormat || samples != seeingSamples) {
        auto deleteAll = [&gl](GLuint &scene, GLuint &resolve, GLuint &texture, GLuint &colour,
                               GLuint &depthBuffer) {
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
        };
        deleteAll(seeingSceneFramebuffer, seeingResolveFramebuffer, seeingColourTexture,
                  seeingColourRenderbuffer, seeingDepthRenderbuffer);
        if (!seeingVertexArray) {
            seeingVertexArray = new QOpenGLVertexArrayObject;
            if (!seeingVertexArray->create()) {
                delete seeingVertexArray;
                seeingVertexArray = nullptr;
                return false;
            }
        }
        GLuint scene = 0, resolve = 0, texture = 0, colour = 0, depthBuffer = 0;
        gl.glGenTextures(1, &texture);
        gl.glBindTexture(GL_TEXTURE_2D, texture);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GLint(colourFormat), width, height, 0, pixelFormat,
                        GL_UNSIGNED_BYTE, nullptr);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, 0);
        if (samples > 1) {
            gl.glGenRenderbuffers(1, &colour);
            gl.glBindRenderbuffer(GL_RENDERBUFFER, colour);
            gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colourFormat, width, height);
        }
        gl.glGenRenderbuffers(1, &depthBuffer);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        if (samples > 1)
            gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, width, height);
        else
            gl.glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
        gl.glGenFramebuffers(1, &scene);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, scene);
        if (samples > 1)
            gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        else
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        gl.glFramebufferRenderbuffer(
            GL_FRAMEBUFFER, isDepthStencil(depthFormat) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
            GL_RENDERBUFFER, depthBuffer);
        if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (!loggedIncomplete) {
                loggedIncomplete = true;
                Trace(QStringLiteral("Seeing : FBO de scène incomplet, effet désactivé"), 0);
            }
            seeingCaptureFailed = true;
            gl.glBindFramebuffer(GL_FRAMEBUFFER, defaultFbo(seeingTargetFramebuffer));
            deleteAll(scene, resolve, texture, colour, depthBuffer);
            return false;
        }
        if (samples > 1) {
            gl.glGenFramebuffers(1, &resolve);
            gl.glBindFramebuffer(GL_FRAMEBUFFER, resolve);
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                if (!loggedIncomplete) {
                    loggedIncomplete = true;
                    Trace(QStringLiteral("Seeing : FBO de résolution MSAA incomplet, effet désactivé"), 0);
                }
                seeingCaptureFailed = true;
                gl.glBindFramebuffer(GL_FRAMEBUFFER, defaultFbo(seeingTargetFramebuffer));
                deleteAll(scene, resolve, texture, colour, depthBuffer);
                return false;
            }
        }
        gl.glBindFramebuffer(GL_FRAMEBUFFER, defaultFbo(seeingTargetFramebuffer));
        gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.glBindTexture(GL_TEXTURE_2D, 0);
        seeingSceneFramebuffer = scene;
        seeingResolveFramebuffer = resolve;
        seeingColourTexture = texture;
        seeingColourRenderbuffer = colour;
        seeingDepthRenderbuffer = depthBuffer;
        seeingWidth = width;
        seeingHeight = height;
        seeingDepthFormat = depthFormat;
        seeingColourFormat = colourFormat;
        seeingSamples = std::max(1, samples);
    }

    if (contextFormat.majorVersion() < 3) {
        if (!loggedOldGl) {
            loggedOldGl = true;
            Trace(QStringLiteral("Seeing : OpenGL < 3.0, glBlitFramebuffer indisponible, effet désactivé"),
                  0);
        }
        seeingCaptureFailed = true;
        return false;
    }
    GLint readBinding = 0, drawBinding = 0;
    gl.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    gl.glGetError();
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFbo(seeingTargetFramebuffer));
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, seeingSceneFramebuffer);
    const GLbitfield mask =
        GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
        (isDepthStencil(seeingDepthFormat) ? GLbitfield(GL_STENCIL_BUFFER_BIT) : GLbitfield(0));
    gl.glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, mask, GL_NEAREST);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readBinding));
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawBinding));
    if (gl.glGetError() == GL_NO_ERROR) {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, seeingSceneFramebuffer);
        gl.glViewport(0, 0, width, height);
        seeingCapturePending = true;
        return true;
    }
    if (!loggedCopy) {
        loggedCopy = true;
        Trace(QStringLiteral("Seeing : copie du framebuffer vers le FBO refusée, effet désactivé"), 0);
    }
    seeingCaptureFailed = true;
    return false;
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
    QOpenGLExtraFunctions &gl = extraFunctions;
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
            if (!loggedResolve) {
                loggedResolve = true;
                Trace(QStringLiteral(
                          "Seeing : résolution MSAA refusée, composition directe sans distorsion puis effet "
                          "désactivé"),
                      0);
            }
            seeingCaptureFailed = true;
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
        seeingDisabled = true;
        Trace(QStringLiteral("Seeing : shader program non lié, effet désactivé"), 0);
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
