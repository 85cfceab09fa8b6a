// Ground scenery of the planetarium view, back to front: the cloud dome, the
// twilight glow on the horizon, the landscape panorama (five cube faces or
// one sphere picture) and the landscape's 3D model lit by the Sun with its
// own shadow map and its own clip range.
#include "app/Units.h"
#include "engine3d/DebugSwitches.h"
#include "engine3d/GlObjects.h"
#include "engine3d/ModelImport.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QRectF>
#include <QVector2D>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

// Sun altitude (rad, 7 degrees) below which the horizon glow shows.
constexpr double kGlowAltitude = 0.12217304763960307;

bool complete(const MeshHandles &mesh)
{
    return mesh.vertexArray && mesh.vertexBuffer && mesh.indexBuffer;
}

void setEnabled(QOpenGLFunctions *gl, GLenum capability, bool on)
{
    if (on)
        gl->glEnable(capability);
    else
        gl->glDisable(capability);
}

// Model -> scene of the panorama sphere (the unit landscape sphere, its z axis to the nadir): at
// the landscape's elevation, turned by its orientation (degrees), radius 2, the pull-back taken off.
QMatrix4x4 panoramaSphereMatrix(const QVector3D &pullBack, float elevation, float orientation)
{
    QMatrix4x4 mat;
    mat.translate(-pullBack + QVector3D(0, 5.0f - elevation / 10.0f, 0));
    mat.rotate(90.0f, -1, 0, 0);
    mat.rotate(orientation, 0, 0, -1);
    mat.scale(2.0f);
    return mat;
}

// The rows at the bottom of each column strip of a window of width x height pixels (the strips of
// FrameState::groundStripRows) below a closed curve's lowest point across the strip, with marginRows
// more, for the strips whose columns left..right (pixels) onGround(left, right) accepts; 0 for the
// others. The curve is given by its points in the window (pixels from the top left, shown: in front
// of the eye) joined by straight pieces, each clipped to a strip's columns; a piece with an end behind
// the eye is left out.
template <class OnGround>
std::array<int, GroundStrips> RowsBelowCurve(const std::vector<QVector2D> &points,
                                             const std::vector<bool> &shown, int width, int height,
                                             float marginRows, OnGround &&onGround)
{
    std::array<int, GroundStrips> rows{};
    const int stripWidth = (width + GroundStrips - 1) / GroundStrips;
    for (int strip = 0; strip < GroundStrips; ++strip) {
        const float left = float(std::min(width, strip * stripWidth));
        const float right = float(std::min(width, (strip + 1) * stripWidth));
        if (!(right > left) || !onGround(left, right))
            continue;
        float lowest = -1.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            const size_t j = (i + 1) % points.size();
            if (!shown[i] || !shown[j])
                continue;
            QVector2D a = points[i], b = points[j];
            if (a.x() > b.x())
                std::swap(a, b);
            if (b.x() < left || a.x() > right)
                continue;
            const auto at = [&](float x) {
                return b.x() > a.x() ? a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())
                                     : std::max(a.y(), b.y());
            };
            lowest = std::max({lowest, at(std::max(left, a.x())), at(std::min(right, b.x()))});
        }
        const int top = std::max(0, int(std::ceil(lowest + marginRows)));
        rows[size_t(strip)] = top >= height ? 0 : height - top;
    }
    return rows;
}

// Whether the ray from eye (model coordinates of the unit landscape sphere, inside it) through the
// window point (x, y pixels from the top left of a width x height window; windowToModel the inverse
// of the sphere's model -> clip matrix) leaves the sphere where the picture of those ends is opaque:
// where the picture's coordinates are those of the sphere's rings and segments (LandscapeArrays).
bool OpaqueThrough(const TransparentEnds &ends, const QMatrix4x4 &windowToModel, const QVector3D &eye,
                   float width, float height, float x, float y)
{
    const QVector4D near =
        windowToModel * QVector4D(2.0f * x / width - 1.0f, 1.0f - 2.0f * y / height, -1.0f, 1.0f);
    if (!(std::abs(near.w()) > 1e-12f))
        return false;
    const QVector3D ray = near.toVector3DAffine() - eye;
    const float a = QVector3D::dotProduct(ray, ray), b = QVector3D::dotProduct(eye, ray);
    const float c = QVector3D::dotProduct(eye, eye) - 1.0f;
    if (!(a > 0.0f) || !(c < 0.0f))
        return false;
    const QVector3D p = eye + ray * ((-b + std::sqrt(b * b - a * c)) / a);
    const float angle = std::asin(std::clamp(p.z(), -1.0f, 1.0f));
    return ends.OpaqueAt(std::atan2(p.y(), p.x()) / units::TwoPiF,
                         1.0f - (angle / (units::PiF * 0.9999f) + 0.5f));
}

} // namespace

// Values of the frame shared by the ground layers.
struct LandscapeLayers {
    QVector3D pullBack; // scene offset of the camera pulled back at wide fields
    float elevation;    // LandscapeElevation
    float orientation;  // LandscapeOrientation, degrees
    QVector4D params3;  // the simple programs' filter parameters
    QVector3D tint;     // light tint of the ground: Sun and sky tints mixed by sunTintAmount
    float ambient;      // light level of the landscape, 0..1
    double sunAltitude; // rad
    double sunAzimuth;  // rad
};

void render3D::DrawLandscape3D(const FrameState &frame, int lightLevel)
{
    // Enables and depth mask as found; put back on every way out.
    const bool blendWas = glIsEnabled(GL_BLEND);
    const bool depthTestWas = glIsEnabled(GL_DEPTH_TEST);
    const bool cullWas = glIsEnabled(GL_CULL_FACE);
    GLboolean depthMaskWas = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMaskWas);
    const auto restore = [&]() {
        setEnabled(this, GL_BLEND, blendWas);
        setEnabled(this, GL_DEPTH_TEST, depthTestWas);
        setEnabled(this, GL_CULL_FACE, cullWas);
        glDepthMask(depthMaskWas);
    };

    LandscapeLayers layers;
    layers.ambient = float((quint32(lightLevel) >> 8) & 0xFFu) / 255.0f;
    // The ground is drawn at every field: zoomed in below the horizon, the user looks into the ground,
    // not at a sky that would go on under it.
    if (!Landscape)
        return;

    glDepthMask(GL_FALSE);
    landscapeBlendOver();
    for (int i = 0; i < 3; ++i)
        layers.tint[i] = sunLightTint[i] * sunTintAmount + skyLightTint[i] * (1.0f - sunTintAmount);
    layers.pullBack =
        QVector3D(float(pullBackAxis[0]) * pullBackFactor, float(pullBackAxis[1]) * pullBackFactor,
                  float(pullBackAxis[2]) * pullBackFactor);
    layers.elevation = LandscapeElevation;
    layers.orientation = LandscapeOrientation;
    layers.params3 = QVector4D(filterParams[0], filterParams[1], 0, 0);
    layers.sunAltitude = Planete[BodySun].Hauteur;
    layers.sunAzimuth = Planete[BodySun].Azimut;

    if (frame.planetarium && cielnuageux && !configurationDisplayFlag && cloudTexture &&
        complete(hemisphereMesh))
        drawCloudDome(layers);
    if (complete(tubeMesh1) && starGlowTexture && layers.sunAltitude < kGlowAltitude &&
        landscapeOpacity == 1.0f)
        drawHorizonGlow(layers);
    if (landscapeCubeRight) {
        drawPanoramaCube(layers);
    } else if (landscapeSphereTexture && landscapeMesh.vertexBuffer && landscapeMesh.indexBuffer) {
        if (!drawPanoramaSphere(layers)) {
            restore();
            return;
        }
    }
    if (m_landscapeModel && m_landscapeModel->displayed && frame.fieldOfView < 1.1f)
        drawLandscapeModel(layers);
    BindBasicProgram();
    restore();
}

void render3D::landscapeBlendOver()
{
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

bool render3D::landscapeBindMesh(const MeshHandles &mesh)
{
    mesh.vertexArray->bind();
    if (!mesh.vertexBuffer->bind() || !mesh.indexBuffer->bind()) {
        mesh.vertexArray->release();
        return false;
    }
    SetBasicVertexAttributes();
    return true;
}

void render3D::landscapeDrawIndices(int count)
{
    glDrawElements(GLenum(primitiveMode), count, GL_UNSIGNED_SHORT, nullptr);
}

void render3D::drawCloudDome(const LandscapeLayers &layers)
{
    // Layer 1: the cloud dome, one turn every three days.
    glActiveTexture(GL_TEXTURE0);
    programBasic.setUniformValue("params3", layers.params3);
    if (!landscapeBindMesh(hemisphereMesh))
        return;
    const double theta = ModuloPositif(JourJulien * units::TwoPi / 3.0, units::TwoPi);
    QMatrix4x4 mat;
    mat.translate(-layers.pullBack + QVector3D(0, 0.3f, 0));
    mat.rotate(float(theta) * units::RadiansToDegreesF, 0, 1, 0);
    mat.rotate(90.0f, 1, 0, 0);
    mat.scale(2.0f);
    programBasic.setUniformValue("mvp_matrix", mvpMatrix);
    programBasic.setUniformValue("mat", mat);
    const float k = float(skyColor[3]) / 0.47f;
    const float c = 0.19f / 200.0f;
    programBasic.setUniformValue("v_diffuse",
                                 QVector4D((float(skyColor[1]) + k) * c, (float(skyColor[2]) + k) * c,
                                           (float(skyColor[3]) + k) * c, 1.275f));
    cloudTexture->bind();
    const AboveGroundRows aboveGround(frameState.groundRows, frameState.width, frameState.height);
    landscapeDrawIndices(420);
    hemisphereMesh.vertexArray->release();
}

void render3D::drawHorizonGlow(const LandscapeLayers &layers)
{
    // Layer 2: the horizon glow at twilight, stronger as the Sun goes down. Its tube carries the column
    // of the picture it shows in its vertex colours, without the picture's dim end (HorizonGlowArrays):
    // the software renderer reads no texel for the glow's pixels, a third of its cost. The textured tube
    // where that program did not build, or in wireframe.
    const float s = float(std::clamp((kGlowAltitude - layers.sunAltitude) * 2.0, 0.0, 1.0));
    const bool coloured = programVertexColour.isLinked() && horizonGlowIndices > 0 &&
                          GLenum(primitiveMode) == GL_TRIANGLE_STRIP && complete(horizonGlowMesh);
    ShaderProgram &program = coloured ? programVertexColour : programBasic;
    MeshHandles &mesh = coloured ? horizonGlowMesh : tubeMesh1;
    program.bind();
    glActiveTexture(GL_TEXTURE0);
    program.setUniformValue("params3", layers.params3);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    landscapeBlendOver();
    if (!coloured) {
        starGlowTexture->bind();
        // The tube reads one column of the picture, its 32 texels from the centre to the edge spread
        // over the tube's 45 degrees of height: magnified at every field, so that its level 0 alone is
        // read. A texture sampled without levels spares the software renderer the level of detail of
        // every pixel; the picture is the same.
        if (starGlowTexture->minificationFilter() != QOpenGLTexture::Linear)
            starGlowTexture->setMinificationFilter(QOpenGLTexture::Linear);
    }
    if (!landscapeBindMesh(mesh)) {
        programBasic.bind();
        return;
    }
    QMatrix4x4 mat;
    mat.translate(-layers.pullBack + QVector3D(0, 4.81f - layers.elevation / 10.0f, 0));
    mat.rotate(90.0f, 1, 0, 0);
    mat.scale(2.0f);
    program.setUniformValue("mvp_matrix", mvpMatrix);
    program.setUniformValue("mat", mat);
    program.setUniformValue("v_diffuse",
                            QVector4D(float(horizonColor[1]) / 255.0f, float(horizonColor[2]) / 255.0f,
                                      float(horizonColor[3]) / 255.0f, s * 180.0f / 255.0f));
    // Most of the tube lies below the horizon, behind the ground drawn next: it is drawn above the
    // ground's top edge alone, strip by strip.
    DrawAboveGroundStrips(frameState.groundStripRows, frameState.width, frameState.height, [&]() {
        if (coloured)
            glDrawElements(GL_TRIANGLES, horizonGlowIndices, GL_UNSIGNED_SHORT, nullptr);
        else
            landscapeDrawIndices(2 * int(HorizonGlowSegments + 1));
    });
    mesh.vertexArray->release();
    programBasic.bind();
}

void render3D::drawPanoramaCube(const LandscapeLayers &layers)
{
    // Layer 3, first form: the panorama on five cube faces.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    landscapeBlendOver();
    MeshHandles &mesh = landscapePassMesh;
    MakeMissingHandles(mesh);
    programBasic.setUniformValue("v_diffuse",
                                 QVector4D(layers.tint * std::max(0.2f, layers.ambient), landscapeOpacity));
    programBasic.setUniformValue("params3", layers.params3);
    if (!mesh.vertexArray->isCreated())
        mesh.vertexArray->create();
    mesh.vertexArray->bind();
    bool buffersMade = mesh.indexBuffer->isCreated() || mesh.indexBuffer->create();
    if (buffersMade) {
        mesh.indexBuffer->bind();
        mesh.indexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
        const quint16 indices[4] = {3, 2, 1, 0};
        mesh.indexBuffer->allocate(indices, int(sizeof indices));
        buffersMade = mesh.vertexBuffer->isCreated() || mesh.vertexBuffer->create();
    }
    if (buffersMade) {
        // Four corners (altitude, azimuth) and texture coordinates into the stream buffer.
        const auto upload = [&](const float corners[4][2], const float uv[4][2]) {
            SimpleVertex vertices[4] = {};
            for (int v = 0; v < 4; ++v) {
                QVector3D point;
                point = frameState.toScene(SkyFrame::Horizontal, corners[v][1], corners[v][0], 1.0f);
                for (int c = 0; c < 3; ++c)
                    vertices[v].position[c] = point[c];
                std::fill(vertices[v].colour, vertices[v].colour + 4, 1.0f);
                vertices[v].uv[0] = uv[v][0];
                vertices[v].uv[1] = uv[v][1];
            }
            mesh.vertexBuffer->bind();
            mesh.vertexBuffer->setUsagePattern(QOpenGLBuffer::StreamDraw);
            mesh.vertexBuffer->allocate(vertices, int(sizeof vertices));
            SetBasicVertexAttributes();
        };
        const float q = units::QuarterPiF;
        const float sides[4][2] = {{-q, -q}, {-q, q}, {q, -q}, {q, q}};
        const float sideUv[4][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
        upload(sides, sideUv);
        QMatrix4x4 T;
        T.translate(layers.pullBack + QVector3D(0, 5.0f - layers.elevation / 10.0f, 0));
        QMatrix4x4 R;
        R.scale(2.0f);
        R.rotate(layers.orientation, 0, -1, 0);
        programBasic.setUniformValue("mvp_matrix", mvpMatrix);
        for (QOpenGLTexture *face :
             {landscapeCubeRight, landscapeCubeFront, landscapeCubeLeft, landscapeCubeBack}) {
            if (face)
                face->bind();
            programBasic.setUniformValue("mat", R * T);
            landscapeDrawIndices(4);
            R.rotate(90.0f, 0, 1, 0);
        }
        const float floor[4][2] = {{-q, 5.0f * q}, {-q, 3.0f * q}, {-q, -q}, {-q, q}};
        const float floorUv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        upload(floor, floorUv);
        R.setToIdentity();
        R.rotate(-90.0f, 0, 1, 0);
        if (landscapeCubeDown)
            landscapeCubeDown->bind();
        programBasic.setUniformValue("mat", R * T);
        landscapeDrawIndices(4);
        mesh.vertexBuffer->release();
    }
    mesh.indexBuffer->release();
    mesh.vertexArray->release();
}

bool render3D::drawPanoramaSphere(const LandscapeLayers &layers)
{
    // Layer 3, second form: the panorama as one sphere picture.
    programBasic.bind();
    glActiveTexture(GL_TEXTURE0);
    programBasic.setUniformValue("params3", layers.params3);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    landscapeBlendOver();
    landscapeSphereTexture->bind();
    if (!MadeVertexArray(landscapeMesh.vertexArray))
        return false;
    if (!landscapeBindMesh(landscapeMesh))
        return true;
    programBasic.setUniformValue("mvp_matrix", mvpMatrix);
    programBasic.setUniformValue("mat",
                                 panoramaSphereMatrix(layers.pullBack, layers.elevation, layers.orientation));
    programBasic.setUniformValue("v_diffuse",
                                 QVector4D(layers.tint * std::max(0.11f, layers.ambient), landscapeOpacity));
    // The bands whose picture rows are all transparent (most of the sky of a panorama) would blend
    // nothing, yet cost the rasteriser a textured fragment per pixel they cover: only the others are
    // drawn, and of those only the cells (segments of a band) that show some of the picture. The cells
    // of opaque texels alone, when the landscape is opaque, replace what lies under them whatever it
    // is: they are drawn without blending, which gives the same pixels without reading the frame's.
    // A run of cells is a stretch of the strip from an even index, so the strip's winding is kept; a run
    // goes on from a band's last cell to the next band's first, through the strip's own degenerate
    // triangles between them.
    const BandRange bands = LandscapeBandsToDraw(landscapeSphereEnds, LandscapeRings);
    const std::vector<LandscapeCell> &cells = landscapeSphereEnds.cells;
    const bool known = cells.size() == size_t(LandscapeRings) * LandscapeSegments;
    const int firstCell = bands.first * int(LandscapeSegments);
    const int endCell = (bands.first + bands.count) * int(LandscapeSegments);
    const auto cellOf = [&](int cell) {
        const LandscapeCell shown = known ? cells[size_t(cell)] : LandscapeCell::Mixed;
        return shown == LandscapeCell::Opaque && landscapeOpacity != 1.0f ? LandscapeCell::Mixed : shown;
    };
    // First index of cell (band i, segment j): the band's strip, then two a segment.
    const auto firstIndex = [](int cell) {
        return std::uintptr_t(cell / int(LandscapeSegments)) * LandscapeBandIndices +
               2u * std::uintptr_t(cell % int(LandscapeSegments));
    };
    const auto drawRuns = [&](LandscapeCell kind) {
        for (int cell = firstCell; cell < endCell;) {
            if (cellOf(cell) != kind) {
                ++cell;
                continue;
            }
            int last = cell;
            while (last + 1 < endCell && cellOf(last + 1) == kind)
                ++last;
            glDrawElements(GLenum(primitiveMode), GLsizei(firstIndex(last) + 4 - firstIndex(cell)),
                           GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void *>(firstIndex(cell) * sizeof(quint16)));
            cell = last + 1;
        }
    };
    drawRuns(LandscapeCell::Mixed);
    glDisable(GL_BLEND);
    drawRuns(LandscapeCell::Opaque);
    glEnable(GL_BLEND);
    landscapeMesh.vertexArray->release();
    return true;
}

bool render3D::GroundHidesWindowArea(const QRectF &area) const
{
    const FrameState &frame = frameState;
    const bool sphereDrawn = !landscapeCubeRight && landscapeSphereTexture && complete(landscapeMesh);
    if (!frame.planetarium || !Landscape || !(frame.landscapeOpacity == 1.0f) || !sphereDrawn ||
        landscapeSphereEnds.opaqueGrid.empty() || frame.width <= 0 || frame.height <= 0 || area.isEmpty())
        return false;
    PanoramaFrame panorama;
    if (!PanoramaFrameOf(frame, panorama))
        return false;
    const QMatrix4x4 &windowToModel = panorama.windowToModel;
    const QVector3D &eye = panorama.eye;
    const float c = QVector3D::dotProduct(eye, eye) - 1.0f;
    if (!(c < 0.0f))
        return false;
    const float w = float(frame.width), h = float(frame.height);
    const auto hidden = [&](float x, float y) {
        return OpaqueThrough(landscapeSphereEnds, windowToModel, eye, w, h, x, y);
    };
    // Samples three pixels apart at most across the area, its edges included (a square of the grid spans
    // ten pixels at the default field, four at the widest).
    constexpr float step = 3.0f;
    const int across = std::max(1, int(std::ceil(float(area.width()) / step)));
    const int down = std::max(1, int(std::ceil(float(area.height()) / step)));
    for (int i = 0; i <= across; ++i)
        for (int j = 0; j <= down; ++j)
            if (!hidden(float(area.left() + area.width() * i / across),
                        float(area.top() + area.height() * j / down)))
                return false;
    return true;
}

bool render3D::PanoramaFrameOf(const FrameState &frame, PanoramaFrame &panorama) const
{
    const QMatrix4x4 model = panoramaSphereMatrix(
        QVector3D(float(pullBackAxis[0]), float(pullBackAxis[1]), float(pullBackAxis[2])) * pullBackFactor,
        LandscapeElevation, LandscapeOrientation);
    bool invertible = false, projectable = false;
    const QMatrix4x4 toModel = model.inverted(&invertible);
    panorama.modelToClip = frame.mvp * model;
    panorama.windowToModel = panorama.modelToClip.inverted(&projectable);
    panorama.eye = toModel.map(frame.eye);
    return invertible && projectable;
}

std::array<int, GroundStrips> render3D::OpaqueRingStripRows(const FrameState &frame,
                                                            const PanoramaFrame &panorama) const
{
    std::array<int, GroundStrips> rows{};
    const BandRange bands = LandscapeBandsToDraw(landscapeSphereEnds, LandscapeRings);
    const int opaque = std::min(
        {LandscapeOpaqueBands(landscapeSphereEnds, LandscapeRings), bands.count, int(LandscapeRings) - 1});
    if (opaque <= 0)
        return rows;
    // The ground's top ring: a horizontal polygon of the convex faceted sphere, whose bands from it to
    // the nadir are opaque (model z at least the ring's: the model's z axis points down). A ray from
    // an eye inside the sphere leaves it through those bands when it does not cross the ring's plane
    // inside the polygon on its way up: the polygon lies between its inscribed circle, of radius
    // cos(angle) cos(pi / segments), and the circle through its corners, of radius cos(angle).
    const float angle = LandscapeRingAngle(LandscapeRings - unsigned(opaque), LandscapeRings);
    const float ringZ = std::sin(angle);
    const float inscribed = std::cos(angle) * std::cos(units::PiF / float(LandscapeSegments)) * 0.999f;
    const float circumscribed = std::cos(angle) * 1.001f;
    const QMatrix4x4 &modelToClip = panorama.modelToClip;
    const QMatrix4x4 &windowToModel = panorama.windowToModel;
    const QVector3D &eye = panorama.eye;
    if (!(std::abs(eye.z() - ringZ) > 1e-3f))
        return rows;
    const bool eyeAboveRing = eye.z() < ringZ;
    // Whether the ray through the window point (x, y pixels from the top left) surely leaves through
    // the ground: seen from above the ring, it crosses the plane down within the inscribed circle;
    // from below it, it goes down or crosses the plane up beyond the circle through the corners.
    const float w = float(frame.width), h = float(frame.height);
    const auto ground = [&](float x, float y) {
        const QVector4D near =
            windowToModel * QVector4D(2.0f * x / w - 1.0f, 1.0f - 2.0f * y / h, -1.0f, 1.0f);
        if (!(std::abs(near.w()) > 1e-12f))
            return false;
        const QVector3D ray = near.toVector3DAffine() - eye;
        if (!eyeAboveRing && ray.z() >= 0.0f)
            return true;
        if (eyeAboveRing != (ray.z() > 0.0f))
            return false;
        const QVector3D crossing = eye + ray * ((ringZ - eye.z()) / ray.z());
        const float radius2 = crossing.x() * crossing.x() + crossing.y() * crossing.y();
        return eyeAboveRing ? radius2 <= inscribed * inscribed : radius2 > circumscribed * circumscribed;
    };
    const int stripWidth = (frame.width + GroundStrips - 1) / GroundStrips;
    const auto stripEdges = [&](int strip, float &left, float &right) {
        left = float(std::min(frame.width, strip * stripWidth));
        right = float(std::min(frame.width, (strip + 1) * stripWidth));
    };
    if (eyeAboveRing) {
        // The pixels whose rays cross the circle make a convex region of the window: a rectangle of
        // whole rows of a strip lies in it when its four corners do. The highest top edge whose two
        // corners are in it.
        for (int strip = 0; strip < GroundStrips; ++strip) {
            float left = 0.0f, right = 0.0f;
            stripEdges(strip, left, right);
            if (!(right > left) || !ground(left, h) || !ground(right, h))
                continue;
            int low = 0, high = frame.height;
            while (low < high) {
                const int middle = (low + high) / 2;
                if (ground(left, float(middle)) && ground(right, float(middle)))
                    high = middle;
                else
                    low = middle + 1;
            }
            rows[size_t(strip)] = frame.height - high;
        }
        return rows;
    }
    // From below the ring, the rays that may reach the sky make a convex region of the window above
    // the picture of the circle through the corners: the rows of a strip below the lowest point of
    // that picture across the strip are the ground's. The picture is followed from a point every half
    // degree of the circle, joined by straight pieces (well within a pixel of the curve), each piece
    // clipped to the strip's columns.
    constexpr int kCirclePoints = 720;
    constexpr float kMarginRows = 2.0f;
    std::vector<QVector2D> points(static_cast<size_t>(kCirclePoints));
    std::vector<bool> inFront(static_cast<size_t>(kCirclePoints));
    for (int i = 0; i < kCirclePoints; ++i) {
        const float phi = units::TwoPiF * float(i) / float(kCirclePoints);
        const QVector4D clip = modelToClip * QVector4D(circumscribed * std::cos(phi),
                                                       circumscribed * std::sin(phi), ringZ, 1.0f);
        inFront[size_t(i)] = clip.w() > 0.0f;
        if (inFront[size_t(i)])
            points[size_t(i)] =
                QVector2D((clip.x() / clip.w() + 1.0f) * 0.5f * w, (1.0f - clip.y() / clip.w()) * 0.5f * h);
    }
    return RowsBelowCurve(points, inFront, frame.width, frame.height, kMarginRows,
                          [&](float left, float right) { return ground(left, h) && ground(right, h); });
}

std::array<int, GroundStrips> render3D::OpaqueGroundStripRows(const FrameState &frame) const
{
    std::array<int, GroundStrips> rows{};
    // The panorama sphere drawn opaque, filled, over every sky layer at a field without the seeing
    // capture (which draws the frame again from its own picture), its bands down to the nadir.
    const TransparentEnds &ends = landscapeSphereEnds;
    const bool sphereDrawn = !landscapeCubeRight && landscapeSphereTexture && complete(landscapeMesh);
    const BandRange bands = LandscapeBandsToDraw(ends, LandscapeRings);
    if (!frame.planetarium || !Landscape || !(frame.landscapeOpacity == 1.0f) || !sphereDrawn ||
        GLenum(primitiveMode) != GL_TRIANGLE_STRIP || SeeingIntensity(frame.fieldOfView) > 0.0f ||
        frame.width <= 0 || frame.height <= 0 || bands.first + bands.count != int(LandscapeRings))
        return rows;
    PanoramaFrame panorama;
    if (!PanoramaFrameOf(frame, panorama))
        return rows;
    // The facets lie at least this far from the centre; all of the sphere within the clip range.
    const float facets =
        std::cos(units::PiF / float(2 * LandscapeRings)) * std::cos(units::PiF / float(LandscapeSegments));
    const float distance = panorama.eye.length();
    if (!(distance < 0.9f * facets) || !(2.0f * (distance + 1.0f) < sceneCamera.farPlane) ||
        !(2.0f * (facets - distance) > sceneCamera.nearPlane))
        return rows;
    rows = OpaqueRingStripRows(frame, panorama);
    // Above the ring, the picture's own ground: the squares of the grid opaque from the nadir up, in
    // each of its columns.
    const int columns = TransparentEnds::OpaqueGridColumns, gridRows = TransparentEnds::OpaqueGridRows;
    if (ends.opaqueGrid.size() != size_t(columns) * gridRows)
        return rows;
    const QMatrix4x4 &modelToClip = panorama.modelToClip;
    const QMatrix4x4 &windowToModel = panorama.windowToModel;
    const QVector3D &eye = panorama.eye;
    // The ground of a grid column: its squares opaque from the nadir (t = 0) up.
    std::vector<int> top(size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        int r = 0;
        while (r < gridRows && ends.opaqueGrid[size_t(r) * columns + size_t(c)])
            ++r;
        top[size_t(c)] = r;
    }
    const float w = float(frame.width), h = float(frame.height);
    // The window point (pixels from the top left) of picture point (u, t) on the unit sphere (the
    // inverse of the picture coordinates of GroundHidesWindowArea); false behind the eye.
    const auto windowPoint = [&](float u, float t, QVector2D &point) {
        const float angle = (0.5f - t) * units::PiF * 0.9999f;
        const QVector4D clip =
            modelToClip * QVector4D(std::cos(angle) * std::cos(units::TwoPiF * u),
                                    std::cos(angle) * std::sin(units::TwoPiF * u), std::sin(angle), 1.0f);
        if (!(clip.w() > 0.0f))
            return false;
        point = QVector2D((clip.x() / clip.w() + 1.0f) * 0.5f * w, (1.0f - clip.y() / clip.w()) * 0.5f * h);
        return true;
    };
    // The edge of the ground in the window: along each column's top, then up or down the meridian to
    // the next column's top, a point every half degree (pieces straight well within a pixel).
    std::vector<QVector2D> edge;
    std::vector<bool> shown;
    edge.reserve(size_t(columns) * 4);
    const auto add = [&](float u, int row) {
        QVector2D point;
        shown.push_back(windowPoint(u, float(row) / float(gridRows), point));
        edge.push_back(point);
    };
    for (int c = 0; c < columns; ++c) {
        const int here = top[size_t(c)], next = top[size_t((c + 1) % columns)];
        const float u0 = float(c) / float(columns), u1 = float(c + 1) / float(columns);
        add(u0, here);
        for (int row = here; row != next; row += next > here ? 1 : -1)
            add(u1, row);
    }
    // Whether the window point is on the ground, by the grid.
    const auto ground = [&](float x, float y) { return OpaqueThrough(ends, windowToModel, eye, w, h, x, y); };
    // A strip whose bottom corners are on the ground is ground below the edge's lowest point across it:
    // a pixel of the sky there would have the edge between it and the strip's bottom, in its column.
    constexpr float kMarginRows = 2.0f;
    const std::array<int, GroundStrips> found =
        RowsBelowCurve(edge, shown, frame.width, frame.height, kMarginRows, [&](float left, float right) {
            return ground(left + 0.5f, h - 0.5f) && ground(right - 0.5f, h - 0.5f);
        });
    for (int strip = 0; strip < GroundStrips; ++strip)
        rows[size_t(strip)] = std::max(rows[size_t(strip)], found[size_t(strip)]);
    return rows;
}

void render3D::drawLandscapeModel(const LandscapeLayers &layers)
{
    // Layer 4: the landscape's 3D model, in a clip range fitted to it, lit by the Sun with its own
    // shadow map.
    LandscapeModel &model = *m_landscapeModel;
    const QVector3D &P = layers.pullBack;
    const QVector3D translation(model.walkPosition.x() - P.x(),
                                float(double(model.deltaPosZ) - double(layers.elevation) / 100.0) - P.y(),
                                model.walkPosition.z() - P.z());
    QMatrix4x4 M;
    M.translate(translation);
    M.rotate(layers.orientation, 0, -1, 0);
    M.rotate(180.0f, -1, 0, 0);
    M.scale(model.scale);
    const QMatrix4x4 keptMvp = mvpMatrix;
    const QMatrix4x4 keptProjection = sceneCamera.projection;
    // Clip range fitted to the model's bounding sphere.
    const float r = model.gpu.m_radius_mesh * MatrixMaxAxisScale(M);
    const float b = translation.length();
    float nearDistance = (b - r) * 0.9f;
    float limit;
    if (nearDistance > 0.001f) {
        limit = 4.0f * nearDistance;
    } else {
        nearDistance = 0.001f;
        limit = 0.004f;
    }
    const float farDistance = (b + r) * 1.5f;
    if (farDistance > limit)
        UseClipRange(nearDistance, farDistance);
    sceneCamera.LookAt(P, sceneCamera.centre, sceneCamera.up);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    programSimplePlanets.bind();

    const ModelNode *root = model.gpu.m_rootNode_mesh.get();
    if (CastShadows && !Wire && !landscapeShadowReady && layers.sunAltitude >= 0.0) {
        EnsureShadowFramebuffers();
        if (shadowFramebuffers[0] != 0 && shadowDepthTextures[0] != 0 && landscapeShadowSize > 0) {
            QVector3D direction;
            direction = frameState.toScene(SkyFrame::Horizontal, layers.sunAzimuth, layers.sunAltitude, 1.0f);
            const QVector3D target = M.map(QVector3D(0, 0, 0));
            const float halfSize = std::max(0.0001f, MatrixMaxAxisScale(M) * model.gpu.m_radius_mesh);
            landscapeLightMatrix = LightMatrix(direction, target, halfSize, -1.0f);
            if (DbgNoShow() == 0)
                ShadowPass(shadowFramebuffers[0], landscapeShadowSize, landscapeLightMatrix, root, M, true,
                           true);
            programSimplePlanets.bind();
            if (shadowDepthTextures[0] != 0)
                MarkLandscapeShadowReady();
        }
    }
    const float ambient = std::max(0.11f, layers.ambient);
    if (root) {
        programSimplePlanets.setUniformValue("v_tintCiel",
                                             QVector4D(skyLightTint[0], skyLightTint[1], skyLightTint[2], 0));
        programSimplePlanets.setUniformValue(
            "v_tintSun", QVector4D(sunLightTint[0], sunLightTint[1], sunLightTint[2], sunTintAmount));
        // One depth clear for the whole model: its nodes hide one another by depth.
        glClear(GL_DEPTH_BUFFER_BIT);
        drawNodeLandscape3d(root, primitiveMode == 3, ambient, M);
        programSimplePlanets.setUniformValue("v_tintCiel", QVector4D(1, 1, 1, 0));
        programSimplePlanets.setUniformValue("v_tintSun", QVector4D(1, 1, 1, 0));
    }
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        Trace(QStringLiteral("[GL] drawNodeLandscape3d err=0x%1").arg(quint32(error), 0, 16));
    sceneCamera.LookAt(QVector3D(0, 0, 0),
                       -QVector3D(float(pullBackAxis[0]), float(pullBackAxis[1]), float(pullBackAxis[2])),
                       -QVector3D(float(cameraDown[0]), float(cameraDown[1]), float(cameraDown[2])));
    RestoreViewProjection(keptMvp, keptProjection);
    glDisable(GL_DEPTH_TEST);
}

void render3D::drawNodeLandscape3d(const ModelNode *node, bool lines, float ambient, QMatrix4x4 placement)
{
    if (!node || !m_landscapeModel)
        return;
    CheckOpenGLContext(glContext, glSurface);
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions *gl = context->functions();

    const bool cullWas = gl->glIsEnabled(GL_CULL_FACE);
    const bool blendWas = gl->glIsEnabled(GL_BLEND);
    const bool depthTestWas = gl->glIsEnabled(GL_DEPTH_TEST);
    GLint depthFunction = GL_LESS;
    gl->glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    GLboolean depthMask = GL_TRUE;
    gl->glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);

    // The depth buffer is cleared once per model by the caller, so nodes hide one another by depth.
    gl->glDisable(GL_BLEND);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthMask(GL_TRUE);
    gl->glDepthFunc(GL_LESS);

    ShaderProgram &program = programSimplePlanets;
    program.bind();
    renewModelVertexArray();

    const QMatrix4x4 N = placement * node->worldTransform;
    const ModelGpuFields &fields = m_landscapeModel->gpu;
    if (fields.m_vertexBuffer_mesh && fields.m_indexBuffer_mesh && fields.m_vertexBuffer_mesh->bind() &&
        fields.m_indexBuffer_mesh->bind()) {
        const GLenum mode = lines ? GL_LINES : GL_TRIANGLES;
        QVector3D sun;
        sun =
            frameState.toScene(SkyFrame::Horizontal, Planete[BodySun].Azimut, Planete[BodySun].Hauteur, 1.0f);
        const QVector4D mapped = N.inverted() * QVector4D(sun, 1.0f);
        const QVector3D light =
            NormalisedLoosely(mapped.w() != 0.0f ? mapped.toVector3D() / mapped.w() : mapped.toVector3D());
        const float alpha = std::min(1.0f, std::pow(0.8f / frameState.fieldOfView, 10.0f));
        const bool shadowed = landscapeShadowReady && shadowDepthTextures[0] != 0 && DbgNoSample() == 0;

        for (const std::shared_ptr<ModelMesh> &mesh : node->meshes) {
            static const ModelMaterial noMaterial;
            const ModelMaterial &material = mesh->material ? *mesh->material : noMaterial;
            QOpenGLTexture *texture = whiteTexture;
            if (material.name != QLatin1String("DefaultMaterial"))
                for (const ModelGpuMaterial &record : fields.m_materials_mesh)
                    if (record.materialName == material.name && record.baseColorTexture)
                        texture = record.baseColorTexture;

            gl->glActiveTexture(GL_TEXTURE0);
            gl->glBindTexture(GL_TEXTURE_2D, texture ? texture->textureId() : 0);
            gl->glActiveTexture(GL_TEXTURE1);
            QOpenGLTexture *second = whiteTexture ? whiteTexture : texture;
            gl->glBindTexture(GL_TEXTURE_2D, second ? second->textureId() : 0);
            gl->glActiveTexture(GL_TEXTURE0);
            program.setUniformValue("texturePrincipale", 0);
            if (program.uniformLocation("textureHauteur") >= 0)
                program.setUniformValue("textureHauteur", 1);

            static constexpr VertexAttribute attributes[] = {
                {"a_position", 0, 4}, {"a_normal", 16, 3}, {"a_color", 28, 4}, {"a_texcoord", 44, 2}};
            SetVertexAttributes(program, attributes, 4, int(sizeof(LandscapeVertex)));

            program.setUniformValue("mvp_matrix", mvpMatrix);
            program.setUniformValue("mat", N);
            program.setUniformValue("v_diffuse", QVector4D(2.0f * ambient * material.diffuse[0],
                                                           2.0f * ambient * material.diffuse[1],
                                                           2.0f * ambient * material.diffuse[2], alpha));
            program.setUniformValue("v_light", light);
            program.setUniformValue("params3", QVector4D(filterParams[0], filterParams[1], 0.5f, 0));
            if (shadowed) {
                BindShadowMap(program, shadowDepthTextures[0]);
                program.setUniformValue("u_lightMat", landscapeLightMatrix);
                program.setUniformValue(
                    "u_shadowParams",
                    QVector4D(1, 0.5f, 0.002f, 1.0f / float(std::max(landscapeShadowSize, 1))));
            } else {
                BindShadowMap(program, 0);
                program.setUniformValue("u_shadowParams", QVector4D(0, 0, 0.002f, 1));
            }
            gl->glDrawElements(mode, mesh->indexCount, GL_UNSIGNED_INT,
                               reinterpret_cast<const void *>(std::uintptr_t(mesh->firstIndex) * 4u));
            gl->glActiveTexture(GL_TEXTURE0);
            gl->glBindTexture(GL_TEXTURE_2D, 0);
            program.setUniformValue("u_shadowParams", QVector4D(0, 0, 0.002f, 1));
        }
        for (const ModelNode &child : node->children)
            drawNodeLandscape3d(&child, lines, ambient, placement);
    }

    setEnabled(gl, GL_CULL_FACE, cullWas);
    setEnabled(gl, GL_BLEND, blendWas);
    setEnabled(gl, GL_DEPTH_TEST, depthTestWas);
    gl->glDepthFunc(GLenum(depthFunction));
    gl->glDepthMask(depthMask);
}
