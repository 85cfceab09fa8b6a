// Depth maps of the model passes: the 1 x 1 placeholder depth texture and its
// binding on unit 5, the three shadow framebuffers made per GL context, the
// depth pass that renders a model's node tree into one of them, and the
// SimpleVertex attribute layout of the basic program.
#include "engine3d/DepthPassState.h"
#include "engine3d/GlObjects.h"
#include "engine3d/render3D.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLVertexArrayObject>

namespace
{

// Texture unit reserved for the shadow maps.
constexpr int kShadowMapUnit = 5;

// GL_CLAMP_TO_BORDER where the context has it (desktop, OpenGL ES 3.2), else GL_CLAMP_TO_EDGE: on
// OpenGL ES 3.0 and 3.1 the border wrap is an invalid enum.
GLint borderWrap(QOpenGLContext *context)
{
    // The version pair compares major first, then minor: (3, 1) is below (3, 2) and needs one of
    // the two extensions, while (3, 2) passes by itself. A desktop context passes whatever its
    // version.
    const QSurfaceFormat format = context->format();
    const bool border = !context->isOpenGLES() || format.version() >= qMakePair(3, 2) ||
                        context->hasExtension(QByteArrayLiteral("GL_EXT_texture_border_clamp")) ||
                        context->hasExtension(QByteArrayLiteral("GL_OES_texture_border_clamp"));
    return border ? GLint(GL_CLAMP_TO_BORDER) : GLint(GL_CLAMP_TO_EDGE);
}

// Wrap, border colour (1: beyond the map nothing is shadowed) and depth comparison of the bound
// depth texture.
void setDepthCompare(QOpenGLContext *context)
{
    QOpenGLFunctions *gl = context->functions();
    const GLint wrap = borderWrap(context);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The border colour has no effect with edge clamping, and its enum is as invalid as the border
    // wrap where the context lacks it, so it is set in the border case alone.
    if (wrap == GLint(GL_CLAMP_TO_BORDER)) {
        const GLfloat border[4] = {1, 1, 1, 1};
        gl->glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    }
    // With this mode a lookup returns the result of "reference <= stored depth" instead of the
    // depth itself, so shaders have to read the texture through a shadow sampler. The border depth
    // of 1 passes for a reference up to 1, which is what leaves the outside lit.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GLint(GL_COMPARE_REF_TO_TEXTURE));
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

// Depth texture of size x size texels with depth comparison, 0 when it could not be made.
GLuint makeDepthTexture(QOpenGLContext *context, int size)
{
    QOpenGLFunctions *gl = context->functions();
    const bool es = context->isOpenGLES();
    GLuint texture = 0;
    gl->glGenTextures(1, &texture);
    if (texture == 0)
        return 0;
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer allocates storage without filling it. Format and type change together
    // because OpenGL ES accepts fixed combinations of the two.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GLint(es ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24), size, size, 0,
                     GL_DEPTH_COMPONENT, es ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    // There is one mipmap level, and the default minifying filter expects a full chain: without
    // this line the texture would be incomplete.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    setDepthCompare(context);
    // The active unit ends with no 2D texture bound; what the caller had there is not put back.
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

// Makes the placeholder once per context: a non-zero name ends the call at once, and
// EnsureShadowFramebuffers zeroes the name when the context changes. The texture stays bound on
// the shadow unit, while the caller's active unit is put back.
void render3D::CreateDummyShadowTex()
{
    if (dummyShadowTexture != 0)
        return;
    if (glContext)
        CheckOpenGLContext(glContext, glSurface);
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions *gl = context->functions();
    gl->glGenTextures(1, &dummyShadowTexture);
    GLint previousUnit = GL_TEXTURE0;
    gl->glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    gl->glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    gl->glBindTexture(GL_TEXTURE_2D, dummyShadowTexture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GLint(GL_DEPTH_COMPONENT24), 1, 1, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    const GLenum error = gl->glGetError();
    // An error is logged and the name kept, so later calls do not try again.
    if (error != GL_NO_ERROR)
        Trace(QStringLiteral("dummyShadowTex: glTexImage2D error 0x%1").arg(error, 0, 16));
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    setDepthCompare(context);
    Trace(QStringLiteral("dummyShadowTex id=%1").arg(dummyShadowTexture));
    // GL_ACTIVE_TEXTURE yields the enum itself (GL_TEXTURE0 + n), not the index n, so the value
    // goes back unchanged.
    gl->glActiveTexture(GLenum(previousUnit != 0 ? previousUnit : GL_TEXTURE0));
}

// Points the program's shadowMap sampler at the reserved unit and binds the texture there; 0
// selects the placeholder. The program must already be bound, since a uniform is written to the
// current program, as FinishShaderSet does before its calls.
void render3D::BindShadowMap(ShaderProgram &program, GLuint texture)
{
    if (dummyShadowTexture == 0)
        CreateDummyShadowTex();
    if (texture == 0)
        texture = dummyShadowTexture;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    // The texture is still 0 here when the placeholder could not be made; the sampler then keeps
    // its former unit.
    if (texture == 0 || !context)
        return;
    QOpenGLFunctions *gl = context->functions();
    GLint previousUnit = GL_TEXTURE0;
    gl->glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    gl->glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    program.setUniformValue("shadowMap", kShadowMapUnit);
    gl->glActiveTexture(GLenum(previousUnit != 0 ? previousUnit : GL_TEXTURE0));
}

void render3D::SetBasicVertexAttributes()
{
    setSimpleAttributes(programBasic);
}

// Brings the three slots (landscape, models, relief) to their wanted sizes in the current context.
// A slot already at its size is kept, so repeated calls are cheap; one that fails stays at 0 and
// is tried again at the next call.
void render3D::EnsureShadowFramebuffers()
{
    CheckOpenGLContext(glContext, glSurface);
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    if (shadowResourceContext && shadowResourceContext != context) {
        // The old names belong to the old context: forget them without deleting.
        shadowFramebuffers = {0, 0, 0};
        shadowDepthTextures = {0, 0, 0};
        // Zero sizes and names make the loop below rebuild the three slots in the new context.
        landscapeShadowSize = shadowMapSize = reliefShadowSize = 0;
        dummyShadowTexture = 0;
        delete shadowVertexArray;
        shadowVertexArray = nullptr;
    }
    shadowResourceContext = context;
    if (dummyShadowTexture == 0)
        CreateDummyShadowTex();
    if (!MadeVertexArray(shadowVertexArray))
        return;

    QOpenGLFunctions *gl = context->functions();
    QOpenGLExtraFunctions *extra = context->extraFunctions();
    GLint previous = 0;
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // Qt's default framebuffer is not number 0 on every platform, so a binding of 0 is replaced by
    // the number Qt gives.
    const GLuint restore = previous != 0 ? GLuint(previous) : context->defaultFramebufferObject();
    const bool es = context->isOpenGLES();
    qint32 *sizes[3] = {&landscapeShadowSize, &shadowMapSize, &reliefShadowSize};
    // A desktop map of 4096 x 4096 has 16,777,216 texels; the OpenGL ES one of 2048 x 2048 has a
    // quarter of them.
    const int wanted[3] = {es ? 2048 : 4096, es ? 2048 : 4096, es ? 1024 : 2048};
    for (int slot = 0; slot < 3; ++slot) {
        if (shadowDepthTextures[slot] != 0 && *sizes[slot] == wanted[slot])
            continue;
        if (shadowFramebuffers[slot])
            gl->glDeleteFramebuffers(1, &shadowFramebuffers[slot]);
        if (shadowDepthTextures[slot])
            gl->glDeleteTextures(1, &shadowDepthTextures[slot]);
        // Cleared before the new attempt, so a failure leaves no deleted name behind.
        shadowFramebuffers[slot] = shadowDepthTextures[slot] = 0;
        *sizes[slot] = 0;
        GLuint texture = makeDepthTexture(context, wanted[slot]);
        GLuint framebuffer = 0;
        gl->glGenFramebuffers(1, &framebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER,
                              framebuffer != 0 ? framebuffer : context->defaultFramebufferObject());
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        // The target has depth and no colour attachment. Draw and read buffers belong to the
        // framebuffer object, so setting them once at creation is enough.
        const GLenum none = GL_NONE;
        extra->glDrawBuffers(1, &none);
        extra->glReadBuffer(GL_NONE);
        // The names are tested first: with framebuffer 0 the status would describe the default
        // framebuffer instead.
        const bool complete = texture != 0 && framebuffer != 0 &&
                              gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl->glBindFramebuffer(GL_FRAMEBUFFER, restore);
        if (!complete) {
            if (framebuffer)
                gl->glDeleteFramebuffers(1, &framebuffer);
            if (texture)
                gl->glDeleteTextures(1, &texture);
            continue;
        }
        shadowFramebuffers[slot] = framebuffer;
        shadowDepthTextures[slot] = texture;
        *sizes[slot] = wanted[slot];
    }
}

void render3D::ShadowPass(GLuint framebuffer, int size, const QMatrix4x4 &lightMatrix, const ModelNode *root,
                          const QMatrix4x4 &placement, bool landscape, bool warp)
{
    // Framebuffer 0 is what a failed slot of EnsureShadowFramebuffers holds: the pass is then
    // skipped before any state is touched.
    if (framebuffer == 0 || !root)
        return;
    CheckOpenGLContext(glContext, glSurface);
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLExtraFunctions *gl = context->extraFunctions();

    DepthPassState saved;
    // Saved before the depth target changes the state; from here on there is no early return, so
    // Restore runs even when the program does not bind.
    saved.Save(*gl);
    DepthPassState::BeginDepthTarget(*gl, framebuffer, size, 1.1f, 1.0f);

    if (programShadow.bind()) {
        programShadow.setUniformValue("mvp_matrix", lightMatrix);
        programShadow.setUniformValue("u_warp", warp ? 1.0f : 0.0f);
        if (shadowVertexArray)
            shadowVertexArray->bind();
        ResetShadowDrawCount();
        // A caster index outside ObjetsSupDef draws nothing. The landscape branch does not use the
        // index.
        if (landscape)
            DrawLandscapeModelShadow(root, placement);
        else if (shadowCasterIndex >= 0 && std::size_t(shadowCasterIndex) < ObjetsSupDef.size())
            DrawObjectModelShadow(root, placement, shadowCasterIndex);
        // Check that depth reaches the map: one value read back at the centre. The read-back stalls
        // the GPU and the pass runs every frame, so it is done and logged once per view only
        // (desktop OpenGL: OpenGL ES cannot read depth back).
        if (!shadowPassProbeLogged && !context->isOpenGLES()) {
            shadowPassProbeLogged = true;
            GLfloat depth = 0.0f;
            // Has to run while the shadow framebuffer is still bound, before Restore. For a size
            // of 4096 it reads texel (2048, 2048).
            gl->glReadPixels(size / 2, size / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
            Trace(QStringLiteral("[ShadowPass Windows Test] Depth Value au centre du FBO: %1")
                      .arg(double(depth), 5, 'f', 2));
        }
        if (shadowVertexArray)
            shadowVertexArray->release();
    }
    programShadow.release();
    saved.Restore(*gl, context->defaultFramebufferObject());
}
