#pragma once
// Small helpers for the GL objects the passes hold: vertex attributes, texture-unit binding and release.
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

// Makes the vertex array object on first use (GL context current): true when vertexArray holds a
// created one; one that cannot be created is deleted and vertexArray left null.
inline bool MadeVertexArray(QOpenGLVertexArrayObject *&vertexArray)
{
    if (!vertexArray) {
        vertexArray = new QOpenGLVertexArrayObject;
        if (!vertexArray->create()) {
            delete vertexArray;
            vertexArray = nullptr;
            return false;
        }
    }
    return true;
}

// One float attribute of an interleaved vertex.
struct VertexAttribute {
    const char *name;
    int offset;     // bytes into the vertex
    int components; // floats
};

// Feeds the first count attributes that the bound program has from the bound vertex buffer (stride:
// bytes of one vertex); an attribute the program lacks is passed over.
inline void SetVertexAttributes(QOpenGLShaderProgram &program, const VertexAttribute *attributes, int count,
                                int stride)
{
    for (int i = 0; i < count; ++i) {
        const int location = program.attributeLocation(attributes[i].name);
        if (location < 0)
            continue;
        program.enableAttributeArray(location);
        program.setAttributeBuffer(location, GL_FLOAT, attributes[i].offset, attributes[i].components,
                                   stride);
    }
}

// Binds texture (or nothing) on a texture unit, leaving that unit active.
inline void BindTextureUnit(QOpenGLFunctions *gl, int unit, QOpenGLTexture *texture)
{
    gl->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (texture)
        texture->bind();
    else
        gl->glBindTexture(GL_TEXTURE_2D, 0);
}

// Destroys and deletes a texture or buffer held by pointer (its context current), then clears the
// pointer; nothing for a null pointer.
template <class GlObject> void ReleaseGlObject(GlObject *&object)
{
    if (!object)
        return;
    object->destroy();
    delete object;
    object = nullptr;
}

// The rows of the window a sky layer is drawn in while it lives: those above the bottom groundRows
// rows (the frame's opaque ground, which is drawn later over them and hides whatever lies there), by
// the scissor test. Nothing when there are no such rows or when the viewport bound is not the
// frame's window of width x height pixels (an offscreen pass); the scissor is off again after.
class AboveGroundRows
{
  public:
    AboveGroundRows(int groundRows, int width, int height)
    {
        if (groundRows <= 0 || groundRows > height || width <= 0)
            return;
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        GLint viewport[4] = {};
        gl->glGetIntegerv(GL_VIEWPORT, viewport);
        if (viewport[0] != 0 || viewport[1] != 0 || viewport[2] != width || viewport[3] != height ||
            gl->glIsEnabled(GL_SCISSOR_TEST))
            return;
        functions = gl;
        gl->glScissor(0, groundRows, width, height - groundRows);
        gl->glEnable(GL_SCISSOR_TEST);
    }
    ~AboveGroundRows()
    {
        if (functions)
            functions->glDisable(GL_SCISSOR_TEST);
    }
    AboveGroundRows(const AboveGroundRows &) = delete;
    AboveGroundRows &operator=(const AboveGroundRows &) = delete;

  private:
    QOpenGLFunctions *functions = nullptr;
};
