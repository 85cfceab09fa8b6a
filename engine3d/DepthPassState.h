#pragma once
// The GL state a depth pass (a shadow map drawn in the middle of a frame) changes: read before the
// pass and put back after it, so that the frame goes on as if the pass had not run.
#include <QOpenGLExtraFunctions>

struct DepthPassState {
    GLint viewport[4] = {0, 0, 0, 0};
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    GLint drawBuffer = GL_BACK, readBuffer = GL_BACK;
    GLint vertexArray = 0, program = 0, activeTexture = GL_TEXTURE0;
    GLboolean depthMask = GL_TRUE;
    bool depthTest = false, culling = false;

    // Reads the state from the current context.
    void Save(QOpenGLExtraFunctions &gl);
    // Makes framebuffer the depth-only target of a size x size map: no colour buffer drawn or read,
    // depth test and depth writes on, depth cleared, polygon offset (factor, offsetUnits) on, culling off.
    static void BeginDepthTarget(QOpenGLExtraFunctions &gl, GLuint framebuffer, int size, float factor,
                                 float offsetUnits);
    // Puts the saved state back (the polygon offset off); a saved framebuffer 0 is put back as
    // defaultFramebuffer. The caller releases its own program first.
    void Restore(QOpenGLExtraFunctions &gl, GLuint defaultFramebuffer) const;
};
