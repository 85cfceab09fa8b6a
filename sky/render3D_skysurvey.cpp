// Sky-survey picture tiles of the celestial-sphere pass: one-degree JPEG
// tiles from the download cache laid over the sky around the view centre,
// up to 100 textures kept in slots, at most one picture load started per
// frame, each tile drawn as a slightly distorted 5 x 6 strip grid.
#include "app/DataPaths.h"
#include "app/TransferBounds.h"
#include "app/Units.h"
#include "catalogues/CachedDownloads.h"
#include "engine3d/render3D.h"
#include "sky/SkySurveyTiles.h"

#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int kSlotCount = 100;
constexpr int kTileVertices = 60; // 5 columns x 6 rows x 2
// The slot a tile takes when every other slot is used.
constexpr int kLastSlot = kSlotCount - 1;

// Texture distortion of the survey plates against declination D (degrees, absolute).
float plateDistortion(float D)
{
    return (((-1.023434e-8f * D + 1.249837e-6f) * D - 5.219162e-5f) * D + 0.0003578614f) * D - 0.0004209586f;
}

} // namespace

void render3D::EmptySkySurveySlots()
{
    for (SkySurveySlot &slot : skySurvey.tileSlots) {
        slot.name.clear();
        slot.pixelSize = 0;
    }
}

void render3D::ClearSkySurveySlot(int slot)
{
    SkySurveySlot &entry = skySurvey.tileSlots[size_t(slot)];
    entry.name.clear();
    entry.pixelSize = 0;
    if (QOpenGLTexture *&texture = skySurveyTextures[size_t(slot)]) {
        texture->destroy();
        delete texture;
        texture = nullptr;
    }
}

void render3D::DrawSkySurveyImages(const FrameState &frame)
{
    SkySurveyState &state = skySurvey;
    ++state.callCount;
    const float fov = frame.fieldOfView;
    state.zoom.Update(fov);
    const bool zoomSteady = std::fabs(fov - state.fovSnapshot) <= 1e-6f;

    // Commit of the load started on the previous call: the slot takes the tile's relative name, the
    // name the tile search looks the slots up by (the full path would never be found again).
    if (skySurveyLoader && state.pending.active)
        CommitSkySurveyLoad();

    // Stale resolutions are renewed one slot at a time, with one chance in five per call.
    if (zoomSteady)
        RenewStaleSkySurveySlot();

    const auto findSlot = [&state](const QString &name) {
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (state.tileSlots[size_t(slot)].name == name)
                return slot;
        return -1;
    };
    const auto freeSlotsOf = [&](const QString &name) {
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (state.tileSlots[size_t(slot)].name == name)
                ClearSkySurveySlot(slot);
    };

    const QString folder = SkySurveyFolder(DssServer, DssMode);
    const int half = state.zoom.halfExtent;
    const int grid = state.zoom.grid;
    const float coneHalfAngle = std::max(0.018f, 70.8f * fov * units::DegreesToRadiansF);
    for (int da = -half; da <= half; ++da) {
        const double a = units::Fold360(skySurveyCentre[0] + da);
        for (int dd = -half; dd <= half; ++dd) {
            const double d = skySurveyCentre[1] + dd;
            const QString file = SkySurveyTileFile(a, d);
            const QString relativeName = folder + file;
            const QString fullPath = SkySurveyFullPath(DataDirectory(), relativeName);
            int slot = findSlot(relativeName);
            if (slot < 0 && !SkySurveyTileAvailable(state.knownFiles, fullPath, file)) {
                continue; // no slot holds the name
            }
            // Visibility: the first of n x n samples of the tile inside the cone around the view.
            const bool visible = SkySurveyTileSeen(frame, a, d, grid, coneHalfAngle);
            if (!visible || !skySurveyLoader || !skySurveyLoader->IsReady()) {
                freeSlotsOf(relativeName);
                continue;
            }
            if (slot < 0) {
                int target = kLastSlot;
                for (int s = 0; s < kLastSlot; ++s) {
                    if (state.tileSlots[size_t(s)].name.isEmpty()) {
                        target = s;
                        break;
                    }
                }
                if (!Wire && !viewDragged && zoomSteady && !state.pending.active) {
                    state.pending = {true, target, fullPath, relativeName, state.zoom.pixelSize};
                    const int mode = DssMode.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? 0 : 2;
                    const int width =
                        int(std::lround(double(state.zoom.pixelSize) *
                                        std::fabs(std::cos(skySurveyCentre[1] * units::DegreesToRadians))));
                    skySurveyLoader->Load(glContext, glSurface, mode, fullPath, width, state.zoom.pixelSize);
                }
                continue;
            }
            if (skySurveyTextures[size_t(slot)])
                DrawSkySurveyTile(frame, slot, a, d);
        }
    }

    if (state.callCount % 40 == 0)
        state.fovSnapshot = fov;
    if (state.callCount % 200 == 0 && state.knownFiles.size() > 10000)
        state.knownFiles.clear();
}

// The picture load started on the previous call taken into its slot, under the tile's relative name,
// the name the tile search looks the slots up by (the full path would never be found again); a cached
// file that is no picture goes.
void render3D::CommitSkySurveyLoad()
{
    SkySurveyState &state = skySurvey;
    state.pending.active = false;
    const int slot = state.pending.slot;
    ClearSkySurveySlot(slot);
    QOpenGLTexture *texture = skySurveyLoader->TakeTexture();
    if (!texture && !cacheddownloads::PictureDecodes(state.pending.fullPath)) {
        // The cached file is no picture: it goes, and the download engine asks for the tile again
        // after its back-off; meanwhile the tile is not taken as there.
        cacheddownloads::RemoveUndecodable(state.pending.fullPath,
                                           BoundsOf(Carried::SkySurvey).refusedRetryMs,
                                           QStringLiteral("not a picture"));
        state.knownFiles.remove(state.pending.relativeName.section(QLatin1Char('/'), -1) + QLatin1Char(' '));
    } else {
        skySurveyTextures[size_t(slot)] = texture;
        state.tileSlots[size_t(slot)].name = state.pending.relativeName;
        state.tileSlots[size_t(slot)].pixelSize = state.pending.pixelSize;
    }
}

// One slot of a stale resolution (not the zoom's) emptied, with one chance in five per call.
void render3D::RenewStaleSkySurveySlot()
{
    SkySurveyState &state = skySurvey;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SkySurveySlot &entry = state.tileSlots[size_t(slot)];
        if (entry.name.isEmpty() || entry.pixelSize == state.zoom.pixelSize)
            continue;
        if (state.renewalDraws.bounded(5) == 0) {
            ClearSkySurveySlot(slot);
            break;
        }
    }
}

// Whether the one-degree tile centred on (a, d) (J2000 degrees) is seen: the first of grid x grid
// samples of it (the zoom's grid at the pass's start) inside the cone of coneHalfAngle (rad) around the
// view.
bool render3D::SkySurveyTileSeen(const FrameState &frame, double a, double d, int grid,
                                 float coneHalfAngle) const
{
    const QVector3D look = sceneCamera.forward;
    bool visible = false;
    for (int i = 0; i < grid && !visible; ++i) {
        for (int k = 0; k < grid && !visible; ++k) {
            const double sa = (a - 0.5 + double(i) / grid) * units::DegreesToRadians;
            const double sd = (d - 0.5 + double(k) / grid) * units::DegreesToRadians;
            QVector3D point;
            point = frame.toScene(SkyFrame::J2000, float(sa), float(sd), units::SkyRadiusF);
            const QVector3D direction = (point - sceneCamera.eye).normalized();
            visible =
                std::acos(std::clamp(QVector3D::dotProduct(look, direction), -1.0f, 1.0f)) <= coneHalfAngle;
        }
    }
    return visible;
}

void render3D::DrawSkySurveyTile(const FrameState &frame, int slot, double raDegrees, double decDegrees)
{
    skySurvey.zoom.grid = 5;
    MeshHandles &mesh = skySurveyMesh;
    delete mesh.vertexArray;
    delete mesh.vertexBuffer;
    delete mesh.indexBuffer;
    mesh.vertexArray = new QOpenGLVertexArrayObject;
    mesh.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    mesh.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    if (!mesh.vertexArray->create() || !mesh.vertexBuffer->create() || !mesh.indexBuffer->create())
        return;
    mesh.vertexArray->bind();
    glActiveTexture(GL_TEXTURE0);
    skySurveyTextures[size_t(slot)]->bind();

    quint16 indices[kTileVertices];
    for (int i = 0; i < kTileVertices; ++i)
        indices[i] = quint16(i);
    const float p = plateDistortion(float(std::fabs(decDegrees)));
    SimpleVertex vertices[kTileVertices];
    int n = 0;
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 6; ++r) {
            const double dec = decDegrees - (r * 2.0 / 5.0 - 1.0) * 0.5;
            const float v = 1.0f - float(r) / 5.0f;
            for (int edge = c; edge <= c + 1; ++edge) {
                const double ra = raDegrees + (edge * 2.0 / 5.0 - 1.0) * 0.5;
                SimpleVertex &vertex = vertices[n++];
                const QVector3D point =
                    frame.toScene(SkyFrame::J2000, float(ra * units::DegreesToRadians),
                                  float(dec * units::DegreesToRadians), units::SkyRadiusF);
                vertex.position[0] = point.x();
                vertex.position[1] = point.y();
                vertex.position[2] = point.z();
                std::fill(std::begin(vertex.colour), std::end(vertex.colour), 1.0f);
                const float u0 = 1.0f - float(edge) / 5.0f;
                vertex.uv[0] = decDegrees > 0.0 ? u0 + (u0 - 0.5f) * v * p : u0 - (u0 - 0.5f) * v * p;
                vertex.uv[1] = v;
            }
        }
    }
    mesh.indexBuffer->bind();
    mesh.indexBuffer->setUsagePattern(QOpenGLBuffer::StreamDraw);
    mesh.indexBuffer->allocate(indices, int(sizeof(indices)));
    mesh.vertexBuffer->bind();
    mesh.vertexBuffer->setUsagePattern(QOpenGLBuffer::StreamDraw);
    mesh.vertexBuffer->allocate(vertices, int(sizeof(vertices)));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    programBasic.bind();
    SetBasicVertexAttributes();
    programBasic.setUniformValue("texturePrincipale", 0);
    programBasic.setUniformValue("mvp_matrix", mvpMatrix);
    programBasic.setUniformValue("mat", QMatrix4x4());
    programBasic.setUniformValue(
        "v_diffuse",
        QVector4D(1, 1, 1, float(TransparenceDSS) * std::clamp(90.0f * frame.fieldOfView, 0.7f, 1.0f)));
    glDrawElements(GLenum(primitiveMode), kTileVertices, GL_UNSIGNED_SHORT, nullptr);
    mesh.vertexArray->release();
}
