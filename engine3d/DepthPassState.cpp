/*
 * Redirects drawing to a depth map in the middle of a frame and then undoes it. Save must run
 * first, while the caller's framebuffer is still bound; BeginDepthTarget, which is static and
 * touches no field, then changes the context, and Restore writes the saved fields back. All three
 * need the same current context.
 */
#include "engine3d/DepthPassState.h"

void DepthPassState::Save(QOpenGLExtraFunctions &gl)
{
    gl.glGetIntegerv(GL_VIEWPORT, viewport);
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    gl.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    // Draw and read buffer selections belong to the framebuffer bound at this moment, so Restore
    // can put them back only after rebinding it.
    gl.glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffer);
    gl.glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    gl.glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    gl.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    gl.glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    gl.glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    depthTest = gl.glIsEnabled(GL_DEPTH_TEST);
    culling = gl.glIsEnabled(GL_CULL_FACE);
}

void DepthPassState::BeginDepthTarget(QOpenGLExtraFunctions &gl, GLuint framebuffer, int size, float factor,
                                      float offsetUnits)
{
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLenum none = GL_NONE;
    gl.glDrawBuffers(1, &none);
    gl.glReadBuffer(GL_NONE);
    gl.glViewport(0, 0, size, size);
    gl.glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth write mask: with writes still off, the old depths would stay.
    gl.glDepthMask(GL_TRUE);
    gl.glClear(GL_DEPTH_BUFFER_BIT);
    gl.glEnable(GL_POLYGON_OFFSET_FILL);
    gl.glPolygonOffset(factor, offsetUnits);
    gl.glDisable(GL_CULL_FACE);
}

void DepthPassState::Restore(QOpenGLExtraFunctions &gl, GLuint defaultFramebuffer) const
{
    gl.glDisable(GL_POLYGON_OFFSET_FILL);
    // BeginDepthTarget switched culling off, so only a saved "on" needs work.
    if (culling)
        gl.glEnable(GL_CULL_FACE);
    // The read binding is put back too, so that the caller's reads do not land in the depth map.
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER,
                         drawFramebuffer != 0 ? GLuint(drawFramebuffer) : defaultFramebuffer);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER,
                         readFramebuffer != 0 ? GLuint(readFramebuffer) : defaultFramebuffer);
    gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    const GLenum savedDraw = GLenum(drawBuffer);
    gl.glDrawBuffers(1, &savedDraw);
    gl.glReadBuffer(GLenum(readBuffer));
    if (depthTest)
        gl.glEnable(GL_DEPTH_TEST);
    else
        gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthMask(depthMask);
    // A saved 0 leaves the current program as it is.
    if (program != 0)
        gl.glUseProgram(GLuint(program));
    gl.glBindVertexArray(GLuint(vertexArray));
    gl.glActiveTexture(GLenum(activeTexture));
}
