#pragma once
// Small helpers for the GL objects the passes hold: vertex attributes, texture-unit binding and release.
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <array>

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

// Calls box(x0, y0, x1, y1) for each run of neighbouring column strips of a window of width x height
// pixels (stripRows.size() strips of equal width, the last one narrower) with equal rows of opaque
// ground at their bottom: the run's columns x0..x1 and the rows y0..y1 above its ground (pixels from
// the bottom left, ends excluded), within the box limit (x, y, width, height); runs left empty are
// skipped.
template <std::size_t Strips, class Box>
void ForEachAboveGroundRun(const std::array<int, Strips> &stripRows, int width, int height,
                           const int (&limit)[4], Box &&box)
{
    const int stripWidth = (width + int(Strips) - 1) / int(Strips);
    for (std::size_t first = 0; first < Strips;) {
        std::size_t end = first + 1;
        while (end < Strips && stripRows[end] == stripRows[first])
            ++end;
        const int x0 = std::max(limit[0], int(first) * stripWidth);
        const int x1 = std::min({limit[0] + limit[2], int(end) * stripWidth, width});
        const int y0 = std::max(limit[1], std::clamp(stripRows[first], 0, height));
        const int y1 = limit[1] + limit[3];
        if (x1 > x0 && y1 > y0)
            box(x0, y0, x1, y1);
        first = end;
    }
}

// Calls draw once for each run of ForEachAboveGroundRun, the scissor box set to the run's box within
// the scissor box in force; the scissor test and box as found after. A sky layer drawn before the
// ground so stops at the ground's top edge, strip by strip. draw is called once, unchanged, when no
// strip has ground rows or when the viewport bound is not the frame's window of width x height pixels
// (an offscreen pass).
template <std::size_t Strips, class Draw>
void DrawAboveGroundStrips(const std::array<int, Strips> &stripRows, int width, int height, Draw &&draw)
{
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    GLint viewport[4] = {};
    gl->glGetIntegerv(GL_VIEWPORT, viewport);
    if (width <= 0 || height <= 0 || viewport[0] != 0 || viewport[1] != 0 || viewport[2] != width ||
        viewport[3] != height ||
        std::all_of(stripRows.begin(), stripRows.end(), [](int rows) { return rows <= 0; })) {
        draw();
        return;
    }
    const bool scissored = gl->glIsEnabled(GL_SCISSOR_TEST);
    GLint box[4] = {0, 0, width, height};
    if (scissored)
        gl->glGetIntegerv(GL_SCISSOR_BOX, box);
    gl->glEnable(GL_SCISSOR_TEST);
    const int limit[4] = {box[0], box[1], box[2], box[3]};
    ForEachAboveGroundRun(stripRows, width, height, limit, [&](int x0, int y0, int x1, int y1) {
        gl->glScissor(x0, y0, x1 - x0, y1 - y0);
        draw();
    });
    gl->glScissor(box[0], box[1], box[2], box[3]);
    if (!scissored)
        gl->glDisable(GL_SCISSOR_TEST);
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
