// render3D: construction and ordered teardown, the batch meshes built at GL
// start, the shadow placeholder, and the small shared helpers (colour bytes,
// tile boxes, light matrix).
#include "engine3d/render3D.h"
#include "app/Units.h"
#include "engine3d/DebugSwitches.h"
#include "engine3d/GlObjects.h"
#include "engine3d/TileTextureSlots.h"

#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>

#include <algorithm>
#include <cmath>

namespace
{

// Rows x columns of the tile grid of level 1..4.
int tileCount(int levelIndex)
{
    // The grid has twice as many columns as rows, and both double with each level. Index 0 has 8
    // rows and 16 columns, 128 tiles; index 3 has 64 rows and 128 columns, 8192 tiles.
    const int rows = 8 << levelIndex;
    return rows * rows * 2;
}

} // namespace

render3D::render3D()
{
    // The record's named-frame calls answer through this engine from the start, before a first frame.
    AttachFrameStateEngine();
    // Each level's table gets its full size here, with nullptr for a tile that has no texture yet.
    // The destructor walks the same four levels and relies on that nullptr to skip empty slots.
    for (int level = 0; level < 4; ++level) {
        colourTileTextures[size_t(level)].assign(size_t(tileCount(level)), nullptr);
        reliefTileTextures[size_t(level)].assign(size_t(tileCount(level)), nullptr);
    }
    ReserveGlyphCache();
    raDecGridPoints.resize(50);
    azAltGridPoints.resize(50);
    // The settings of the lower layers keep the first values of their initialisers (the settings table),
    // which the view's start and the settings reader build on.
}

// Hands out pointers to the engine's own tables, not copies, so the result must not outlive the
// engine.
TileTextureSlots TileTextureSlotsOf(render3D &engine)
{
    return {&engine.colourTileTextures, &engine.reliefTileTextures};
}

// A switch value above zero replaces the stored bias; zero or a negative value leaves shadowBias
// in force.
float render3D::DbgThrShadowBias() const
{
    const float value = DbgThrShadowBiasSwitch();
    return value > 0.0f ? value : shadowBias;
}

render3D::~render3D()
{
    // The shader linker is waited for before the context is checked and any GL object goes.
    WaitForShaderLinker();
    CheckOpenGLContext(glContext, glSurface);
    for (int level = 0; level < 4; ++level) {
        for (auto *table : {&colourTileTextures[size_t(level)], &reliefTileTextures[size_t(level)]}) {
            for (QOpenGLTexture *&texture : *table) {
                if (texture) {
                    texture->destroy();
                    delete texture;
                    texture = nullptr;
                }
            }
        }
    }
    for (QOpenGLTexture *&texture : skySurveyTextures) {
        if (texture) {
            texture->destroy();
            delete texture;
            texture = nullptr;
        }
    }
    // GL names are deleted only with a current context; otherwise they are left as they are. The names
    // and vertex arrays of the shadow, seeing and atmosphere passes are only read here: each pass's file
    // is their one writer.
    if (QOpenGLContext *context = QOpenGLContext::currentContext()) {
        QOpenGLExtraFunctions *gl = context->extraFunctions();
        // Skips name 0, which stands for no object. The lambdas below give the GL delete
        // functions, which are members of the functions object, one common shape so that this
        // helper can call each of them.
        const auto deleteName = [](auto glDelete, GLuint name) {
            if (name)
                glDelete(1, &name);
        };
        const auto framebuffers = [gl](GLsizei n, const GLuint *names) {
            gl->glDeleteFramebuffers(n, names);
        };
        const auto textures = [gl](GLsizei n, const GLuint *names) { gl->glDeleteTextures(n, names); };
        const auto renderbuffers = [gl](GLsizei n, const GLuint *names) {
            gl->glDeleteRenderbuffers(n, names);
        };
        // A framebuffer and its depth texture share an index, so the two arrays must stay the same
        // length. The framebuffer goes first, so the texture is no longer attached to it when
        // deleted.
        for (size_t i = 0; i < shadowFramebuffers.size(); ++i) {
            deleteName(framebuffers, shadowFramebuffers[i]);
            deleteName(textures, shadowDepthTextures[i]);
        }
        deleteName(framebuffers, seeingSceneFramebuffer);
        deleteName(framebuffers, seeingResolveFramebuffer);
        deleteName(textures, seeingColourTexture);
        deleteName(renderbuffers, seeingColourRenderbuffer);
        deleteName(renderbuffers, seeingDepthRenderbuffer);
        multisampledFrame.Release(*gl);
    }
    // These deletes stand outside the context test and accept null, for a pass that made no vertex
    // array.
    delete shadowVertexArray;
    delete seeingVertexArray;
    delete atmosphereShellVertexArray;
}

// --- The frame's multisampled framebuffer

bool render3D::BeginFrameSamples(int width, int height)
{
    // A sample count below 1 means multisampling is off. False tells the caller that no
    // multisampled framebuffer is open for this frame.
    if (frameSamples < 1)
        return false;
    // The function table must be resolved against the current context before Begin calls through
    // it.
    extraFunctions.initializeOpenGLFunctions();
    if (multisampledFrame.Begin(extraFunctions, frameSamples, width, height))
        return true;
    // A non-zero count means the renderer offered too few samples, and that count goes into the
    // message. Only when there is none is an outright refusal looked at, so one call traces at
    // most one of the two.
    if (const int given = multisampledFrame.DeclineToReport())
        Trace(QStringLiteral(
                  "Multisampling: the software renderer gives %1 samples where %2 were asked: frames "
                  "drawn without multisampling")
                  .arg(given)
                  .arg(frameSamples));
    else if (multisampledFrame.RefusalToReport())
        Trace(QStringLiteral(
                  "ERROR: multisampled framebuffer of %1 samples (%2 x %3) refused: frame drawn without "
                  "multisampling")
                  .arg(frameSamples)
                  .arg(width)
                  .arg(height));
    return false;
}

void render3D::ResolveFrameSamples()
{
    // Nothing is open when BeginFrameSamples returned false, so this may be called at the end of a
    // frame in either case.
    if (!multisampledFrame.Open())
        return;
    // The rows behind the opaque ground were not drawn: the ground is drawn over them after.
    const AboveGroundRows aboveGround(frameState.groundRows, frameState.width, frameState.height);
    // Must run while aboveGround is still in scope, since that object holds the row limit for the
    // copy.
    multisampledFrame.Resolve(extraFunctions);
}

// --- Batch meshes

namespace
{

// The pointers come in by reference and are reset to nullptr, so a batch can be built again
// without leaking or reusing its old objects. Null pointers are accepted, as on the first build.
void replaceMesh(QOpenGLVertexArrayObject *&vertexArray, QOpenGLBuffer *&vertexBuffer,
                 QOpenGLBuffer *&indexBuffer)
{
    delete vertexArray;
    vertexArray = nullptr;
    for (QOpenGLBuffer **buffer : {&vertexBuffer, &indexBuffer}) {
        if (*buffer) {
            (*buffer)->destroy();
            delete *buffer;
            *buffer = nullptr;
        }
    }
}

} // namespace

// Describes one 36-byte vertex: position in bytes 0 to 11, colour in 12 to 27, texture coordinates
// in 28 to 35. GL records the vertex buffer bound at the time of the call, so the vertex array and
// the buffer must both be bound beforehand.
void render3D::setSimpleAttributes(ShaderProgram &program)
{
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<const void *>(0));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<const void *>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<const void *>(28));
    // The same layout again by attribute name, for the program's own locations. Offsets, float
    // counts and stride must change together with the calls above and with SimpleVertex.
    static constexpr VertexAttribute attributes[] = {
        {"a_position", 0, 3}, {"a_color", 12, 4}, {"a_texcoord", 28, 2}};
    SetVertexAttributes(program, attributes, 3, 36);
}

// Makes a fresh vertex array, vertex buffer (count vertices of data) and index buffer (quad pattern
// or the given indices) with the 36-byte layout bound on program.
static void buildBatch(render3D &view, ShaderProgram &program, QOpenGLVertexArrayObject *&vertexArray,
                       QOpenGLBuffer *&vertexBuffer, QOpenGLBuffer *&indexBuffer, const SimpleVertex *data,
                       int count, const std::vector<quint16> &indices,
                       void (render3D::*setAttributes)(ShaderProgram &))
{
    program.bind();
    replaceMesh(vertexArray, vertexBuffer, indexBuffer);
    vertexArray = new QOpenGLVertexArrayObject;
    if (vertexArray->create())
        vertexArray->bind();
    vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    vertexBuffer->create();
    vertexBuffer->bind();
    vertexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    // Must come before the attribute call, with the buffer left bound. The size is in bytes: 32700
    // vertices of 36 bytes take 1,177,200.
    vertexBuffer->allocate(data, count * int(sizeof(SimpleVertex)));
    (view.*setAttributes)(program);
    indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    indexBuffer->create();
    indexBuffer->bind();
    indexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    // Indices are 16 bits wide, so a batch can address at most 65536 vertices.
    indexBuffer->allocate(indices.data(), int(indices.size() * sizeof(quint16)));
    // The index buffer binding belongs to the bound vertex array, so releasing it here, before the
    // array, leaves the array without one. A draw has to bind the index buffer itself.
    indexBuffer->release();
    vertexArray->release();
}

void render3D::CreateUnitQuadMesh()
{
    CheckOpenGLContext(glContext, glSurface);
    SimpleVertex quad[4] = {};
    const float h = kUnitQuadHalfWidth;
    // Each row holds x, y, u, v. The corners run lower left, lower right, upper left, upper right,
    // so indices 0 to 3 in plain order suit a triangle strip; z stays 0 from the initialiser.
    const float corners[4][4] = {{-h, -h, 0, 0}, {h, -h, 1, 0}, {-h, h, 0, 1}, {h, h, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position[0] = corners[i][0];
        quad[i].position[1] = corners[i][1];
        std::fill(quad[i].colour, quad[i].colour + 4, 1.0f);
        quad[i].uv[0] = corners[i][2];
        quad[i].uv[1] = corners[i][3];
    }
    buildBatch(*this, programBasic, unitQuadMesh.vertexArray, unitQuadMesh.vertexBuffer,
               unitQuadMesh.indexBuffer, quad, 4, {0, 1, 2, 3}, &render3D::setSimpleAttributes);
}

void render3D::CreateStarBatchMesh()
{
    CheckOpenGLContext(glContext, glSurface);
    delete[] starStaging;
    delete[] zoneStaging;
    // The loop below writes 32700 vertices into both arrays, so StarStagingSize must not be
    // smaller. The parentheses zero the remaining fields.
    starStaging = new SimpleVertex[StarStagingSize]();
    zoneStaging = new SimpleVertex[StarStagingSize]();
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int v = 0; v < 32700; ++v) {
        for (SimpleVertex *staging : {starStaging, zoneStaging}) {
            // Every four vertices form one quad, so v % 4 picks the corner: vertex 5 is the second
            // corner of the second quad and gets (1, 0).
            staging[v].uv[0] = corners[v % 4][0];
            staging[v].uv[1] = corners[v % 4][1];
        }
    }
    // 8175 quads of four vertices make the 32700 vertices; the two numbers must change together.
    // Only starStaging is uploaded here.
    buildBatch(*this, programStars, starBatchVertexArray, starBatchVertexBuffer, starBatchIndexBuffer,
               starStaging, 32700, QuadIndexPattern(8175), &render3D::setSimpleAttributes);
}

void render3D::CreateTextBatchMesh()
{
    CheckOpenGLContext(glContext, glSurface);
    // Has to run first, because textStaging is read for the upload below. 250 quads of four give
    // its 1000 vertices.
    MakeTextStaging();
    buildBatch(*this, programStars, textBatchVertexArray, textBatchVertexBuffer, textBatchIndexBuffer,
               textStaging, 1000, QuadIndexPattern(250), &render3D::setSimpleAttributes);
}

// Fills the two buffers with the least valid content: one white vertex at the origin and one index
// pointing at it.
void render3D::CreatePlaceholderBuffers()
{
    CheckOpenGLContext(glContext, glSurface);
    SimpleVertex vertex = {};
    std::fill(vertex.colour, vertex.colour + 4, 1.0f);
    const quint16 index = 0;
    placeholderVertexBuffer.create();
    placeholderVertexBuffer.bind();
    placeholderVertexBuffer.allocate(&vertex, int(sizeof vertex));
    placeholderVertexBuffer.release();
    placeholderIndexBuffer.create();
    placeholderIndexBuffer.bind();
    placeholderIndexBuffer.allocate(&index, int(sizeof index));
    placeholderIndexBuffer.release();
}

// --- Shared helpers

static quint8 saturatedByte(float value)
{
    // Nearest integer with ties to even (the current rounding mode), held within 0..255.
    const float rounded = std::nearbyint(value);
    // Clamping before the cast matters, as a float outside the byte range has no defined
    // conversion. So 2.5 gives 2, 3.5 gives 4, 300 gives 255 and -4 gives 0.
    return quint8(std::clamp(rounded, 0.0f, 255.0f));
}

// Packs c0 into the lowest byte and c3 into the highest, each saturated on its own. With factor
// 1.5, the bytes 100, 200, 50, 255 become 150, 255, 75, 255, so a bright colour can shift in hue.
quint32 ScaleColorBytes(quint8 c0, quint8 c1, quint8 c2, quint8 c3, float factor)
{
    return quint32(saturatedByte(float(c0) * factor)) | (quint32(saturatedByte(float(c1) * factor)) << 8) |
           (quint32(saturatedByte(float(c2) * factor)) << 16) |
           (quint32(saturatedByte(float(c3) * factor)) << 24);
}

// Same packing as ScaleColorBytes, but dividing: with divisor 2, 255 gives 127.5 and rounds to
// 128, while 5 gives 2.5 and rounds to 2.
quint32 DivideColorBytes(quint8 c0, quint8 c1, quint8 c2, quint8 c3, float divisor)
{
    return quint32(saturatedByte(float(c0) / divisor)) | (quint32(saturatedByte(float(c1) / divisor)) << 8) |
           (quint32(saturatedByte(float(c2) / divisor)) << 16) |
           (quint32(saturatedByte(float(c3) / divisor)) << 24);
}

// Writes a tile's box in radians as start and size: out[0] and out[2] along the columns, out[1]
// and out[3] along the rows. The tile is enlarged by g about its centre so that neighbours
// overlap. Only the row direction is trimmed, to 0..Pi.
void TileExtentWithOverlap(int row, int column, unsigned rowStep, unsigned columnStep, float out[4])
{
    const double g = 1.0 + 2.0 * DbgThrDepasse() / 512.0;
    // With rowStep 16 a row spans Pi / 8, so 8 rows cover Pi; with columnStep 8 a column spans Pi
    // / 8, so 16 columns cover the full turn.
    const double f = rowStep * units::Pi / 128.0;
    const double m = columnStep * units::Pi / 64.0;
    double h = g * f;
    double c0 = row * f + f / 2.0 - h / 2.0;
    if (c0 < 0.0) {
        // c0 is negative here, so this cuts off the part beyond the pole and keeps the far edge in
        // place. For row 0 and g = 1.02, c0 is -0.01 f and h drops from 1.02 f to 1.01 f.
        h += c0;
        c0 = 0.0;
    }
    // Columns run towards negative angles; half of the extra width goes on each side.
    out[0] = float(-column * m + m / 2.0 - g * m / 2.0);
    out[1] = float(c0);
    out[2] = float(g * m);
    out[3] = float(c0 + h > units::Pi ? units::Pi - c0 : h);
}

// Builds an orthographic view of a square of half-width r around target, seen from the side
// direction points to. A positive e tightens the depth range around the target; otherwise a fixed
// range is used.
QMatrix4x4 render3D::LightMatrix(QVector3D direction, QVector3D target, float r, float e)
{
    // A direction too short to normalise is replaced by +Y.
    direction = direction.lengthSquared() < 1e-9f ? QVector3D(0, 1, 0) : direction.normalized();
    if (r < 1e-6f)
        r = 1e-6f;
    const float d = 2.5f * r;
    const QVector3D eyePoint = target + d * direction;
    // lookAt needs an up vector that is not parallel to the view line, so a nearly vertical
    // direction switches to Z.
    const QVector3D upVector = std::abs(direction.y()) > 0.99f ? QVector3D(0, 0, 1) : QVector3D(0, 1, 0);
    QMatrix4x4 lightView;
    lightView.lookAt(eyePoint, target, upVector);
    float nearDistance, farDistance;
    if (e > 0.0f) {
        // With r = 10 the eye is 25 away. For e = 4, x is 4.6 and the range is 20.4 to 29.6; for e
        // = 30, x is 34.5 and the near plane is held at 0.5 instead of falling behind the eye.
        const float x = std::max(1.15f * e, 0.12f * r);
        nearDistance = std::max(0.05f * r, d - x);
        farDistance = d + x;
    } else {
        // The range is 1.3 r on either side of the target: 12 to 38 for r = 10.
        nearDistance = 1.2f * r;
        farDistance = 3.8f * r;
    }
    if (nearDistance >= farDistance)
        farDistance = 2.0f * nearDistance + 1e-7f;
    QMatrix4x4 lightProjection;
    lightProjection.ortho(-r, r, -r, r, nearDistance, farDistance);
    // The view is applied to a point first, then the projection, so the order of the product
    // matters.
    return lightProjection * lightView;
}

// The caller supplies length; it is not measured here. A length of 4 turns a = 2 into 0.5, and one
// of 0.00005 doubles a, b and c. Between 0.0001 and 1 nothing changes, direction included.
void ClampDirectionLength(double direction[3], float &a, float &b, float &c, double length)
{
    if (length >= 1.0) {
        a = float(a / length);
        b = float(b / length);
        c = float(c / length);
        Vec3dNormalize(direction);
    } else if (length <= 0.0001) {
        const double scale = 0.0001 / length;
        a = float(a * scale);
        b = float(b * scale);
        c = float(c * scale);
        Vec3dNormalize(direction);
        // Gives direction the same minimum length of 0.0001 that the scale aims at for a, b and c.
        for (int i = 0; i < 3; ++i)
            direction[i] *= 0.0001;
    }
}

double Vec3dLength(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// Normalises in place and returns the length from before. A zero vector is left unchanged and
// gives 0, which callers can test for.
double Vec3dNormalize(double v[3])
{
    const double squared = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (squared == 0.0)
        return 0.0;
    const double length = std::sqrt(squared);
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
    return length;
}

QVector3D NormalisedLoosely(const QVector3D &v)
{
    const float length = v.length();
    // Vectors close to zero are returned as they are, to avoid dividing by almost nothing, and so
    // are those already within 0.00001 of unit length. The result is therefore not guaranteed to
    // have length 1.
    if (std::abs(length) <= 1e-5f || std::abs(length - 1.0f) <= 1e-5f)
        return v;
    return v / length;
}

// Leaves the new vertex array bound when its creation succeeds, so attribute calls made next are
// recorded in it; the caller has to release it.
void render3D::renewModelVertexArray()
{
    if (modelVertexArray) {
        modelVertexArray->destroy();
        delete modelVertexArray;
    }
    modelVertexArray = new QOpenGLVertexArrayObject;
    if (modelVertexArray->create())
        modelVertexArray->bind();
}
