#pragma once
// The four GL switches that a drawing pass saves on entry and puts back when
// it ends: blending, depth test, face culling and the depth write mask. The
// guard re-applies them also when the pass is left by an exception.
#include <QOpenGLContext>
#include <QOpenGLFunctions>

struct SavedGLState {
    bool blend = false;     // GL_BLEND enabled
    bool depthTest = false; // GL_DEPTH_TEST enabled
    bool cullFace = false;  // GL_CULL_FACE enabled
    bool depthWrite = true; // depth write mask
};

// The four switches of the current context (all defaults when no context is current).
inline SavedGLState SaveGLState()
{
    SavedGLState state;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return state;
    QOpenGLFunctions *gl = context->functions();
    state.blend = gl->glIsEnabled(GL_BLEND) == GL_TRUE;
    state.depthTest = gl->glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    state.cullFace = gl->glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    GLboolean mask = GL_TRUE;
    gl->glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    state.depthWrite = mask == GL_TRUE;
    return state;
}

// Enables or disables GL_BLEND, GL_DEPTH_TEST and GL_CULL_FACE as recorded and sets the depth
// write mask, in the current context (nothing when none is current).
inline void RestoreGLState(const SavedGLState &state)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions *gl = context->functions();
    auto apply = [gl](GLenum capability, bool on) {
        if (on)
            gl->glEnable(capability);
        else
            gl->glDisable(capability);
    };
    apply(GL_BLEND, state.blend);
    apply(GL_DEPTH_TEST, state.depthTest);
    apply(GL_CULL_FACE, state.cullFace);
    gl->glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
}

// Saves the switches when made and re-applies them when it goes out of scope.
class SavedGLStateGuard
{
  public:
    SavedGLStateGuard() : saved(SaveGLState()) {}
    ~SavedGLStateGuard() { RestoreGLState(saved); }
    SavedGLStateGuard(const SavedGLStateGuard &) = delete;
    SavedGLStateGuard &operator=(const SavedGLStateGuard &) = delete;

    const SavedGLState saved; // the switches found on entry
};
