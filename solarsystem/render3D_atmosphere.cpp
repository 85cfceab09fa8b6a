// Atmosphere shell of the space view: the CPU-built limb shell of a body
// (AtmosphereShell.cpp) uploaded and drawn as one strip with the basic program,
// blended over whatever is behind it with the blend function already current.
#include "engine3d/render3D.h"
#include "solarsystem/AtmosphereShell.h"

#include <QOpenGLBuffer>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

// Rebuilds the shell mesh from the call's parameters, sends it to two buffers kept between calls
// and issues one indexed draw. The caller must have programBasic bound and the blend function and
// primitiveMode chosen, because none of them is set here. A thickness of zero returns before GL
// state or members change. A failed build or buffer creation skips only the upload and the draw,
// so the vertex array is still released and blending still switched off.
void render3D::DrawAtmosphereShell(const FrameState &frame, quint32 limbColour, quint32 outerColour,
                                   bool sunEffects, const float centre[3], const QQuaternion &rotation,
                                   const float semiAxes[3], const float sunDirection[3], float thickness,
                                   float /*shell radius: the centre comes already in shell radii*/,
                                   float size, const QMatrix4x4 &shellMatrix)
{
    if (thickness == 0.0f)
        return;

    // A new vertex array object on every call: the context may have changed since the last one.
    delete atmosphereShellVertexArray;
    // Cleared at once so that the member does not point to the deleted object while its
    // replacement is made.
    atmosphereShellVertexArray = nullptr;
    glEnable(GL_BLEND);
    auto *vertexArray = new QOpenGLVertexArrayObject;
    if (vertexArray->create())
        vertexArray->bind();
    atmosphereShellVertexArray = vertexArray;

    AtmosphereShellInput in;
    in.limbColour = limbColour;
    in.outerColour = outerColour;
    in.sunEffects = sunEffects;
    in.centre = QVector3D(centre[0], centre[1], centre[2]);
    in.rotation = rotation;
    in.semiAxes = QVector3D(semiAxes[0], semiAxes[1], semiAxes[2]);
    in.sunDirection = QVector3D(sunDirection[0], sunDirection[1], sunDirection[2]);
    in.thickness = thickness;
    in.size = size;
    AtmosphereShellMesh mesh;
    const bool built = BuildAtmosphereShell(in, mesh);

    // Creates a buffer on first use and keeps it for later calls. If create() fails the pointer is
    // reset, so the next call tries again.
    auto makeBuffer = [](std::unique_ptr<QOpenGLBuffer> &buffer, QOpenGLBuffer::Type type) {
        if (!buffer) {
            buffer = std::make_unique<QOpenGLBuffer>(type);
            if (!buffer->create())
                buffer.reset();
        }
        return bool(buffer);
    };
    if (built && makeBuffer(atmosphereShellVertexBuffer, QOpenGLBuffer::VertexBuffer) &&
        makeBuffer(atmosphereShellIndexBuffer, QOpenGLBuffer::IndexBuffer)) {
        constexpr int stride = AtmosphereShellVertexFloats * int(sizeof(float));
        atmosphereShellVertexBuffer->bind();
        atmosphereShellVertexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
        atmosphereShellVertexBuffer->allocate(mesh.vertices.data(),
                                              int(mesh.vertices.size() * sizeof(float)));
        // The index buffer binding belongs to the vertex array state, so it is made while the new
        // vertex array is bound; the draw's null pointer then means offset 0 in this buffer.
        atmosphereShellIndexBuffer->bind();
        atmosphereShellIndexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
        atmosphereShellIndexBuffer->allocate(mesh.indices.data(),
                                             int(mesh.indices.size() * sizeof(std::uint16_t)));
        if (whiteTexture)
            whiteTexture->bind();
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        // Position fills bytes 0 to 11 of a vertex and colour bytes 12 to 27, so the stride must
        // cover at least seven floats.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void *>(3 * sizeof(float)));
        programBasic.setAttributeBuffer("a_position", GL_FLOAT, 0, 3, stride);
        programBasic.setAttributeBuffer("a_color", GL_FLOAT, 3 * sizeof(float), 4, stride);
        programBasic.setUniformValue("mvp_matrix", frame.mvp);
        programBasic.setUniformValue("mat", shellMatrix);
        glDrawElements(GLenum(primitiveMode), GLsizei(mesh.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    }

    if (atmosphereShellVertexArray->isCreated())
        atmosphereShellVertexArray->release();
    // Blending ends up off even if it was on before the call.
    glDisable(GL_BLEND);
}
