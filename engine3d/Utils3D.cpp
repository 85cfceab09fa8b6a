// Utils3D: construction, the context check, the relief upload report and the
// mesh builders (the arrays come from MeshGeometry).
#include "engine3d/Utils3D.h"
#include "engine3d/DebugSwitches.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QSurface>
#include <QWindow>

#include <algorithm>
#include <cmath>

// Makes OpenGL meshes from the vertex and index arrays that MeshGeometry computes, and holds the
// context check and relief error report that go with GL work. Most builders first require the
// three objects of a mesh to exist, then compute the arrays and pass them to uploadMesh, which
// makes the recorded context current and fills the buffers. MakeHorizonGlow and MakePatchGrid
// create their own missing objects instead. glContext and glSurface must therefore be set before a
// builder runs. A true result from a builder means that both buffers were made; index counts are
// not returned, and only the horizon glow keeps its own in a member.
Utils3D::Utils3D() = default;

// The objects behind the pointer members belong to the view, which releases
// them while its context still exists; the programs and placeholder buffers
// go with this object, in reverse member order.
Utils3D::~Utils3D() = default;

bool Utils3D::CheckOpenGLContext(QOpenGLContext *context, QSurface *surface)
{
    const char *stars = "****************************";
    if (!context || !surface) {
        qDebug().noquote() << stars;
        qDebug().noquote() << "* OpenGLcontext no exist ! *";
        qDebug().noquote() << stars;
        return false;
    }
    if (!context->isValid()) {
        qDebug().noquote() << stars;
        qDebug().noquote() << "* OpenGLcontext no valid ! *";
        qDebug().noquote() << stars;
        return false;
    }
    // A context that is already current is accepted as it is: its present surface is not compared
    // with the one passed, and the costlier makeCurrent is skipped.
    if (context == QOpenGLContext::currentContext())
        return true;
    // The window's state is only logged. An unexposed window or a splash screen does not stop the
    // attempt, whose outcome is decided by makeCurrent alone. The cast is valid because the
    // surface class says Window.
    if (surface->surfaceClass() == QSurface::Window) {
        auto *window = static_cast<QWindow *>(surface);
        if (!window->isExposed())
            qDebug().noquote() << "* Window not exposed yet, attempting makeCurrent...";
        if (window->type() == Qt::SplashScreen)
            qDebug().noquote() << "* Processing during SplashScreen...";
    }
    if (context->makeCurrent(surface))
        return true;
    if (context != QOpenGLContext::currentContext())
        qDebug().noquote() << "* Attempting to restore context...";
    qDebug().noquote() << "* Lost context graphic - skip frame *";
    return false;
}

bool Utils3D::ReportReliefUploadError(const char *stage)
{
    // This function is static and has no object's GL functions to use, so it takes those of the
    // current context. Without one it returns false and reads nothing.
    QOpenGLContext *context = QOpenGLContext::currentContext();
    QOpenGLFunctions *gl = context ? context->functions() : nullptr;
    if (!gl)
        return false;
    // glGetError hands over a pending error and clears it. An error left by an earlier, unrelated
    // GL call would be reported here under this stage's name.
    const GLenum error = gl->glGetError();
    if (error == GL_NO_ERROR)
        return false;
    // Only the message is limited. From the fifth error on, the error is still read and true still
    // returned, so a caller can go on acting on the refusal without filling the log.
    static int reports = 0;
    if (reports >= 4)
        return true;
    ++reports;
    QString name;
    switch (error) {
    case GL_INVALID_ENUM:
        name = QStringLiteral("GL_INVALID_ENUM");
        break;
    case GL_INVALID_OPERATION:
        name = QStringLiteral("GL_INVALID_OPERATION");
        break;
    case GL_OUT_OF_MEMORY:
        name = QStringLiteral("GL_OUT_OF_MEMORY");
        break;
    case GL_INVALID_VALUE:
        name = QStringLiteral("GL_INVALID_VALUE");
        break;
    default:
        name = QStringLiteral("OpenGL error");
        break;
    }
    // The kind of context is logged because GL_R16 is a core format in desktop OpenGL but depends
    // on an extension in OpenGL ES.
    const QString kind = context->format().renderableType() == QSurfaceFormat::OpenGLES
                             ? QStringLiteral("OpenGL ES")
                             : QStringLiteral("desktop OpenGL");
    TraceDiag(QStringLiteral("[MAP] 16-BIT RELIEF REFUSED at %1: %2 (context %3, format asked GL_R16)")
                  .arg(QString::fromLatin1(stage), name, kind));
    return true;
}

// Gives a pointer into the member array of the level, valid as long as this object, and writes its
// length to count, which must not be null. The lengths double with the level: 8, 16, 32 and 64, so
// level 3 gives 32. Handles in the array may still be null.
MeshHandles *Utils3D::BandMeshes(unsigned level, int *count)
{
    switch (level) {
    case 2:
        *count = int(bandMeshes2.size());
        return bandMeshes2.data();
    case 3:
        *count = int(bandMeshes3.size());
        return bandMeshes3.data();
    case 4:
        *count = int(bandMeshes4.size());
        return bandMeshes4.data();
    default:
        *count = int(bandMeshes1.size());
        return bandMeshes1.data();
    }
}

namespace
{

// One vertex attribute: its number of floats and its byte offset within the vertex. Its place in
// the table is its shader location, so reordering a table changes what the shaders read.
struct AttributeSpec {
    int components;
    int offset;
};

// The tangent starts at byte 56: read at 60 its four floats would run into the next vertex.
constexpr AttributeSpec kSurfaceAttributes[] = {{3, 0}, {4, 12}, {2, 28}, {2, 36}, {3, 44}, {4, 56}};
// These three entries equal the first three of the surface table, so locations 0 to 2 mean the
// same in both layouts. Each starts where the one before ends: 3 floats fill bytes 0 to 11, 4 fill
// 12 to 27, and 2 fill 28 to 35.
constexpr AttributeSpec kSimpleAttributes[] = {{3, 0}, {4, 12}, {2, 28}};

} // namespace

// Fills the buffers of one mesh. The vertex array is bound first and released last, so that it
// records the attribute layout set in between. A vertex array that could not be created does not
// make the result false; only the two buffers count.
template <class Vertex>
static bool uploadMesh(QOpenGLFunctions *gl, QOpenGLContext *context, QSurface *surface, MeshHandles &mesh,
                       const MeshArrays<Vertex> &arrays, const AttributeSpec *attributes, int attributeCount)
{
    Utils3D::CheckOpenGLContext(context, surface);
    const bool vertexArrayMade = mesh.vertexArray->create();
    if (vertexArrayMade)
        mesh.vertexArray->bind();
    bool vertexBufferMade = mesh.vertexBuffer->create();
    if (vertexBufferMade) {
        mesh.vertexBuffer->bind();
        mesh.vertexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
        mesh.vertexBuffer->allocate(arrays.vertices.data(), int(arrays.vertices.size() * sizeof(Vertex)));
        for (int location = 0; location < attributeCount; ++location) {
            gl->glEnableVertexAttribArray(GLuint(location));
            gl->glVertexAttribPointer(GLuint(location), attributes[location].components, GL_FLOAT, GL_FALSE,
                                      GLsizei(sizeof(Vertex)),
                                      reinterpret_cast<const void *>(qintptr(attributes[location].offset)));
        }
        // The vertex array keeps the buffer each attribute pointer was set with, so releasing the
        // vertex buffer here does not undo the layout.
        mesh.vertexBuffer->release();
    }
    const bool indexBufferMade = mesh.indexBuffer->create();
    if (indexBufferMade) {
        mesh.indexBuffer->bind();
        mesh.indexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
        mesh.indexBuffer->allocate(arrays.indices.data(), int(arrays.indices.size() * sizeof(quint16)));
        // The index buffer binding, unlike the vertex buffer's, is part of the bound vertex
        // array's state. Released here, it is not kept there, so drawing code must bind the index
        // buffer itself.
        mesh.indexBuffer->release();
    }
    if (vertexArrayMade)
        mesh.vertexArray->release();
    return vertexBufferMade && indexBufferMade;
}

bool Utils3D::uploadSurfaceMesh(MeshHandles &mesh, const MeshArrays<SurfaceVertex> &arrays)
{
    // The 6 is the number of entries in kSurfaceAttributes and must change with the table. Passing
    // this works because Utils3D is itself a QOpenGLFunctions, which must have been initialised
    // for the context.
    return uploadMesh(this, glContext, glSurface, mesh, arrays, kSurfaceAttributes, 6);
}

bool Utils3D::uploadSimpleMesh(MeshHandles &mesh, const MeshArrays<SimpleVertex> &arrays)
{
    return uploadMesh(this, glContext, glSurface, mesh, arrays, kSimpleAttributes, 3);
}

// Tests only that the three C++ objects exist, not that anything was created in GL.
// MakeMissingHandles makes a mesh pass this test.
static bool handlesMissing(const MeshHandles &mesh)
{
    return !mesh.vertexArray || !mesh.vertexBuffer || !mesh.indexBuffer;
}

// Diagnostic pass over a unit-radius mesh: vertices off the unit sphere and
// indices past the vertex count, on the Qt debug stream.
static void checkMesh(const MeshArrays<SimpleVertex> &arrays, float upper, const char *vertexText,
                      const char *indexText)
{
    // The lower limit is fixed at 0.8 while the upper one comes from the caller. Findings are only
    // printed: the mesh is neither changed nor rejected.
    for (size_t i = 0; i < arrays.vertices.size(); ++i) {
        const float *p = arrays.vertices[i].position;
        const float distance = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (distance > upper || distance < 0.8f)
            qDebug().noquote()
                << QStringLiteral("%1%2  %3").arg(QLatin1String(vertexText)).arg(i).arg(distance);
    }
    for (size_t i = 0; i < arrays.indices.size(); ++i) {
        // An index equal to the vertex count is already out of range: with 100 vertices, 99 passes
        // and 100 is printed.
        if (arrays.indices[i] >= arrays.vertices.size())
            qDebug().noquote()
                << QStringLiteral("%1%2  %3").arg(QLatin1String(indexText)).arg(i).arg(arrays.indices[i]);
    }
}

bool Utils3D::MakeSphereSimple(MeshHandles &mesh, float radius, unsigned rings, unsigned segments)
{
    if (handlesMissing(mesh))
        return false;
    // Only a negative radius selects the default; zero is passed on as given.
    if (radius < 0.0f)
        radius = DbgThrRayon();
    if (uploadSurfaceMesh(mesh, SphereSimpleArrays(radius, rings, segments)))
        return true;
    Trace(QStringLiteral("ERROR: Creation MakeSphereSimple"));
    return false;
}

bool Utils3D::MakeSpherePortion(MeshHandles &mesh, unsigned band, unsigned level, int mirror)
{
    if (handlesMissing(mesh))
        return false;
    const float radius = DbgThrRayon();
    const MeshArrays<SurfaceVertex> arrays =
        SpherePortionArrays(band, level, mirror, radius, DbgThrDepasse());
    const bool made = uploadSurfaceMesh(mesh, arrays);
    // The variable is read at each call, so the trace can be switched while the program runs. It
    // is written before the result is looked at and so also describes a mesh whose upload failed.
    // The density is computed again for this text alone.
    if (qgetenv("OVDBG_THR_MESHLOG") == "1") {
        const PortionDensity density = SpherePortionDensity(level);
        const unsigned b = density.segments, c = density.rings;
        Trace(QStringLiteral(
                  "[THR-MAILLAGE] niveau=%1 bande=%2 anneaux=%3 segments=%4 colonnes=%5 sommets=%6 "
                  "indices=%7 inversionHorizontale=%8 rayonMaillage=%9 rayonSolHerite=%10 depasse=%11")
                  .arg(level)
                  .arg(band)
                  .arg(c)
                  .arg(b)
                  .arg(128 / b)
                  .arg(arrays.vertices.size())
                  .arg(arrays.indices.size())
                  .arg(int(quint8(mirror)))
                  .arg(double(radius), 0, 'g', -1)
                  .arg(double(DbgThrRayon()), 0, 'g', -1)
                  .arg(DbgThrDepasse()));
    }
    if (made)
        return true;
    Trace(QStringLiteral("ERROR: Creation MakeSpherePortion"));
    return false;
}

bool Utils3D::makeHemi(MeshHandles &mesh, float radius, unsigned rings, unsigned segments)
{
    if (handlesMissing(mesh))
        return false;
    const MeshArrays<SimpleVertex> arrays = HemisphereArrays(radius, rings, segments);
    const bool made = uploadSimpleMesh(mesh, arrays);
    // Runs on the arrays after the upload and has no part in the result. It expects a radius near
    // 1: a hemisphere of radius 2 would be built, but would print a line for each vertex.
    checkMesh(arrays, 1.2f, "makeHemi: Vertices error ", "makeHemi: Indices error ");
    if (made)
        return true;
    Trace(QStringLiteral("ERROR: Creation MakeHemisphere"));
    return false;
}

bool Utils3D::MakeLandscape(MeshHandles &mesh, unsigned rings, unsigned segments, const TransparentEnds &ends)
{
    if (handlesMissing(mesh))
        return false;
    // Comes before the upload's own context check, so the context must already be current at the
    // call. The program is still bound on return.
    programBasic.bind();
    if (uploadSimpleMesh(mesh, LandscapeArrays(rings, segments, ends)))
        return true;
    Trace(QStringLiteral("ERROR: creation MakeLandscape"));
    return false;
}

bool Utils3D::MakeRings(MeshHandles &mesh, float innerRadius, unsigned steps)
{
    if (handlesMissing(mesh))
        return false;
    // Ring vertices get no checkMesh pass: it takes the simple vertex type, and an inner radius
    // such as 0.548 lies below its lower limit of 0.8.
    if (uploadSurfaceMesh(mesh, RingsArrays(innerRadius, steps)))
        return true;
    Trace(QStringLiteral("ERROR: Creation MakeRings"));
    return false;
}

bool Utils3D::MakeHalo(MeshHandles &mesh, unsigned steps, quint32 colourA, quint32 colourB)
{
    if (handlesMissing(mesh))
        return false;
    const MeshArrays<SimpleVertex> arrays = HaloArrays(steps, colourA, colourB);
    const bool made = uploadSimpleMesh(mesh, arrays);
    checkMesh(arrays, 1.3f, "MakeHalo: Vertices error ", "MakeHalo: Indice error ");
    if (made)
        return true;
    Trace(QStringLiteral("ERROR: Creation MakeHalo"));
    return false;
}

bool Utils3D::MakeTube(MeshHandles &mesh, float z0, float z1, unsigned segments, quint32 colourA,
                       quint32 colourB, bool textured)
{
    if (handlesMissing(mesh))
        return false;
    const MeshArrays<SimpleVertex> arrays = TubeArrays(z0, z1, segments, colourA, colourB, textured);
    const bool made = uploadSimpleMesh(mesh, arrays);
    // The distance includes the height along the tube. A unit tube reaching z = 0.6 gives sqrt(1 +
    // 0.36), about 1.17, and passes; one reaching 0.9 gives about 1.35 and is printed, though
    // still built.
    checkMesh(arrays, 1.3f, "MakeTube: Vertices error ", "MakeTube: Indice error ");
    if (made)
        return true;
    Trace(QStringLiteral("ERROR: Creation MakeTube"));
    return false;
}

// Objects already present are kept, so repeated calls neither leak nor replace them. The buffer
// types matter: they fix the GL target that each buffer is bound to later.
void Utils3D::MakeMissingHandles(MeshHandles &mesh)
{
    if (!mesh.vertexArray)
        mesh.vertexArray = new QOpenGLVertexArrayObject;
    if (!mesh.vertexBuffer)
        mesh.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    if (!mesh.indexBuffer)
        mesh.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
}

// Gives one red, green, blue, alpha entry in 0..1 for each picture row, in row order. Formats
// other than ARGB32 give an empty column, because the rows are read directly as QRgb values.
std::vector<std::array<float, 4>> Utils3D::MiddleColumn(const QImage &picture)
{
    std::vector<std::array<float, 4>> column;
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32)
        return column;
    // u = 1/2 lies at texel coordinate width / 2 - 1/2: the linear filter's two columns about it.
    const float x = 0.5f * float(picture.width()) - 0.5f;
    // Width 4 gives x = 1.5: columns 1 and 2, mixed half and half. Width 5 gives x = 2: column 2
    // alone, as f is 0. At width 1 the limit on right makes both columns 0, which keeps the read
    // inside the row.
    const int left = std::max(0, int(std::floor(x)));
    const int right = std::min(left + 1, picture.width() - 1);
    const float f = x - float(left);
    column.reserve(size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        const QRgb a = row[left], b = row[right];
        const auto mix = [f](int p, int q) { return (float(p) * (1.0f - f) + float(q) * f) / 255.0f; };
        column.push_back({mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)),
                          mix(qAlpha(a), qAlpha(b))});
    }
    return column;
}

bool Utils3D::MakeHorizonGlow(const QImage &picture)
{
    // Cleared before any step that can fail, so that after a failed rebuild the count does not
    // describe an earlier mesh. It is set again only once the upload has succeeded.
    horizonGlowIndices = 0;
    MeshHandles &mesh = horizonGlowMesh;
    MakeMissingHandles(mesh);
    const MeshArrays<SimpleVertex> arrays =
        HorizonGlowArrays(HorizonGlowBottom, HorizonGlowTop, HorizonGlowSegments, MiddleColumn(picture));
    if (arrays.indices.empty() || !uploadSimpleMesh(mesh, arrays)) {
        Trace(QStringLiteral("ERROR: Creation MakeHorizonGlow"));
        return false;
    }
    horizonGlowIndices = qint32(arrays.indices.size());
    return true;
}

QOpenGLTexture *Utils3D::MakeGalaxy(MeshHandles &mesh, float xOffset, unsigned grid,
                                    const QString &dataDirectory, const QString &fileName)
{
    if (handlesMissing(mesh))
        return nullptr;
    const QImage picture(dataDirectory + QStringLiteral("/textures/EDD/") + fileName);
    if (picture.isNull() || grid < 4) {
        Trace(QStringLiteral("ERROR: Creation MakeGalaxy ") + fileName);
        return nullptr;
    }
    // The fixed 800 x 800 size, reached by ignoring the proportions, lets the lens builder index
    // the grey levels the same way for a picture of any size.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8)
                            .scaled(800, 800, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    std::vector<quint8> bytes(size_t(800) * 800);
    // Copied row by row because QImage may pad its rows, whereas the byte array holds them without
    // gaps: pixel (x, y) is at y * 800 + x.
    for (int y = 0; y < 800; ++y)
        memcpy(bytes.data() + size_t(y) * 800, grey.constScanLine(y), 800);
    if (!uploadSimpleMesh(mesh, GalaxyArrays(bytes, xOffset, grid))) {
        Trace(QStringLiteral("ERROR: Creation MakeGalaxy ") + fileName);
        return nullptr;
    }
    // Made only after the mesh upload succeeded, so the failure returns above have no texture to
    // destroy. The picture is flipped because QImage starts at the top row and OpenGL at the
    // bottom one; the grey levels for the mesh were taken unflipped.
    auto *texture = new QOpenGLTexture(picture.convertToFormat(QImage::Format_ARGB32).mirrored(),
                                       QOpenGLTexture::GenerateMipMaps);
    texture->setMinificationFilter(QOpenGLTexture::Linear);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    texture->setAutoMipMapGenerationEnabled(true);
    Trace(QStringLiteral("Make galaxy ") + fileName + QStringLiteral(" : SUCCESS"));
    return texture;
}

// Can be called again for another size: the existing vertex array and buffer are reused and only
// the content is replaced.
void Utils3D::MakePatchGrid(QSize size, int density)
{
    CheckOpenGLContext(glContext, glSurface);
    if (!patchGridVertexArray)
        patchGridVertexArray = new QOpenGLVertexArrayObject;
    if (!patchGridBuffer)
        patchGridBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    // Leaving here keeps the previous patch count and extent, since both are written only further
    // down.
    if (!patchGridVertexArray->isCreated() && !patchGridVertexArray->create())
        return;
    const PatchGrid grid = PatchGridArrays(size.width(), size.height(), density);
    // The grid's patches in both directions: 8 across and 4 down make 32.
    m_patchCount = grid.across * grid.down;
    m_patchExtent[0] = grid.extent[0];
    m_patchExtent[1] = grid.extent[1];
    patchGridBuffer->release();
    patchGridVertexArray->release();
    patchGridVertexArray->bind();
    if (!patchGridBuffer->isCreated())
        patchGridBuffer->create();
    patchGridBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    patchGridBuffer->bind();
    // Replaces the buffer's whole store, so a smaller grid leaves no old corners behind. No
    // attribute pointer is set in this method: the layout of two floats per corner has to be given
    // before the grid is drawn.
    patchGridBuffer->allocate(grid.corners.data(), int(grid.corners.size() * sizeof(float)));
    patchGridBuffer->release();
    patchGridVertexArray->release();
}
