// Timing of the tiled surface pass close to the Earth in an offscreen framebuffer.
#include "BenchEngine.h"
#include "app/Basic.h"
#include "engine3d/OffscreenTarget.h"
#include "engine3d/ShaderSelection.h"
#include "solarsystem/ReliefShadowFit.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TiledSurfaceStats.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QQuaternion>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

using bench::BenchEngine;
using bench::silentMessageBox;

// The render layer without a view: nothing to repaint.
// 258 x 258 relief map (256 texels and a one-texel border) of rolling 16-bit heights.
QImage reliefImage(int seed)
{
    QImage image(258, 258, QImage::Format_Grayscale16);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint16 *>(image.scanLine(y));
        // The sine and cosine product stays within -1 and 1, so heights run from 18000 to 42000
        // and fit in 16 bits without wrapping.
        for (int x = 0; x < image.width(); ++x)
            line[x] = quint16(30000 + 12000 * std::sin(0.07 * (x + seed)) * std::cos(0.05 * (y + 3 * seed)));
    }
    return image;
}

// Builds a 258 x 258 tile picture whose red varies with x and green with y. The modulo and offset
// keep both between 40 and 239, so each is a valid 8-bit colour, and the seed shifts only the red
// ramp.
QImage colourImage(int seed)
{
    QImage image(258, 258, QImage::Format_RGBA8888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x + seed) % 200 + 40, (y * 3) % 200 + 40, 90));
    return image;
}

} // namespace

// Builds a synthetic scene by filling the engine's fields directly, then renders planet 3
// repeatedly with one fixed model matrix and light. Nothing moves between frames, so the spread of
// the times comes from the rendering and the machine, not from the view. Returns 1 when the OpenGL
// context or the tessellation program cannot be had, otherwise 0.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int frames = 20;
    // The bound leaves room for a value after the option, so a trailing --frames is ignored. Text
    // that atoi reads as 0, and negative numbers, become 1, which keeps the list of times from
    // being empty.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--frames")
            frames = std::max(1, atoi(argv[i + 1]));
    SetMessageBoxFunction(&silentMessageBox);
    const int width = 1280, height = 800;
    OffscreenTarget target;
    if (!target.Create(4, 1, width, height)) {
        std::fprintf(stderr, "no OpenGL 4.1 context\n");
        return 1;
    }
    QOpenGLExtraFunctions *gl = target.context.extraFunctions();
    auto e = std::make_unique<BenchEngine>();
    e->resolve();
    e->glContext = &target.context;
    e->glSurface = &target.surface;
    // The version string matches the 4.1 context requested above.
    e->LoadShaderSet(ChooseShaderSet(false, QStringLiteral("4.10")));
    e->CreateUnitQuadMesh();
    QImage picture(8, 8, QImage::Format_RGBA8888);
    picture.fill(Qt::white);
    QOpenGLTexture white(picture);
    // The engine holds only the address of this local texture, so the texture has to stay alive
    // through the rendering below.
    e->whiteTexture = &white;
    e->LargeurVue = width;
    e->HauteurVue = height;
    e->aspectRatio = float(width) / float(height);
    e->Planetarium = false;
    e->CastShadows = true;
    target.framebuffer->bind();
    if (!e->tessellationAvailable || !e->programTessellation.isLinked()) {
        std::fprintf(stderr, "no tessellation program\n");
        return 1;
    }

    // Band meshes of the four levels and the tile pyramid over the view's slots.
    for (unsigned level = 1; level <= 4; ++level) {
        int count = 0;
        MeshHandles *bands = e->BandMeshes(level, &count);
        for (int row = 0; row < count; ++row) {
            bands[row].vertexArray = new QOpenGLVertexArrayObject;
            bands[row].vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
            bands[row].indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
            e->MakeSpherePortion(bands[row], unsigned(row), level, 0);
        }
    }
    e->CreateTilePipeline(nullptr);
    TilePyramid &pyramid = *e->tilePyramid;
    // The coarsest level is filled completely: 8 rows of 16 columns give flat indices 0 to 127.
    // Tile calls count levels from 1 while the levels array counts from 0, so level 1 is
    // levels[0].
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 16; ++column) {
            QImage small(64, 32, QImage::Format_RGBA8888);
            small.fill(QColor(60, 110, 60));
            pyramid.InstallTileTexture(1, row, column, 0, new QOpenGLTexture(small));
            pyramid.levels[0].needed[size_t(row * 16 + column)] = 1;
        }
    const int centreRow = 20, centreColumn = 40;
    // Only a 5 x 5 block of level 4 receives tiles, rows 18 to 22 and columns 38 to 42, each with
    // both a colour and a relief texture.
    for (int row = centreRow - 2; row <= centreRow + 2; ++row)
        for (int column = centreColumn - 2; column <= centreColumn + 2; ++column) {
            // Level 4 has 128 columns per row, so the centre tile has index 20 * 128 + 40 = 2600.
            const size_t i = size_t(row * 128 + column);
            auto *relief = new QOpenGLTexture(QOpenGLTexture::Target2D);
            relief->setFormat(QOpenGLTexture::R16_UNorm);
            // The factor 7 exceeds the block's five columns, so each of the 25 tiles gets a
            // different seed; the centre one gets 180.
            const QImage r = reliefImage(row * 7 + column);
            relief->setSize(r.width(), r.height());
            relief->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
            relief->setWrapMode(QOpenGLTexture::ClampToEdge);
            // Format and size must be set before storage is allocated, and storage must exist
            // before the heights are uploaded.
            relief->allocateStorage(QOpenGLTexture::Red, QOpenGLTexture::UInt16);
            // A row takes 258 * 2 = 516 bytes, a multiple of four, so QImage adds no padding and
            // the pixels can be passed as one block.
            relief->setData(QOpenGLTexture::Red, QOpenGLTexture::UInt16, r.constBits());
            pyramid.InstallTileTexture(4, row, column, 1, relief);
            pyramid.reliefTextureSet.insert(relief);
            pyramid.InstallTileTexture(4, row, column, 0, new QOpenGLTexture(colourImage(row + column)));
            pyramid.levels[3].needed[i] = 1;
            pyramid.levels[3].relief3D[i] = 1;
            pyramid.levels[3].reliefFade[i] = 1.0f;
            // The metric grows by 0.2 per tile step from the centre: 0 at the centre tile, 0.8 at
            // the block's corners.
            pyramid.levels[3].lodMetric[i] =
                float(std::abs(row - centreRow) + std::abs(column - centreColumn)) * 0.2f;
        }

    // The Earth 300 km below the camera, the block's centre facing it; the Sun off to one side.
    const double radius = 6371.0 / 1e6, distance = radius + 300.0 / 1e6;
    const QVector3D sunScene = QVector3D(0.6f, 0.3f, 0.75f).normalized();
    const QVector3D observer(sunScene.x() * 1e5f, -sunScene.y() * 1e5f, -sunScene.z() * 1e5f);
    for (int k = 0; k < 3; ++k)
        e->PositionObservateur[k] = observer[k];
    DefPlanete &earth = e->Planete[3];
    earth.X = observer.x();
    earth.Y = observer.y();
    // Earth shares the observer's X and Y and differs only in Z, which agrees with the model
    // matrix's translation along negative Z. Distances here are in millions of kilometres, whereas
    // the diameter below is in kilometres.
    earth.Z = observer.z() - distance;
    earth.Diametre = 12742.0;
    earth.DistanceObservateur = distance;
    float g[4];
    TileExtentWithOverlap(centreRow, centreColumn, 2, 1, g);
    // The extent is read as an origin in g[0], g[1] and a size in g[2], g[3], so adding half the
    // size gives the middle of the centre tile.
    const QVector3D facing = ReliefSpherePoint(g[0] + g[2] / 2, g[1] + g[3] / 2);
    QMatrix4x4 model;
    // The calls apply to a point in reverse order: scale the unit sphere, turn the chosen tile
    // towards +Z, then push the globe away. The tile thus faces the camera at the origin, with the
    // mean surface 0.0003 units in front of it.
    model.translate(0, 0, float(-distance));
    model.rotate(QQuaternion::rotationTo(facing, QVector3D(0, 0, 1)));
    model.scale(float(radius));
    // The light direction is taken into the globe's own frame. mapVector leaves out the
    // translation, and normalizing removes the inverse scale.
    const QVector3D light = model.inverted().mapVector(sunScene).normalized();
    e->FieldOfView = 0.8f;
    // The view is tilted about 27 degrees from the line to the Earth's centre, so the surface is
    // seen obliquely rather than straight down.
    e->sceneCamera.LookAt(QVector3D(0, 0, 0), QVector3D(0, -0.5f, -1).normalized(), QVector3D(0, 1, 0));
    e->UpdateProjection(e->aspectRatio, 0.0f, 0.0f);

    std::vector<double> times;
    // One extra pass makes up for the untimed first frame, so the list ends up with exactly the
    // requested number of samples.
    for (int frame = 0; frame < frames + 1; ++frame) {
        QElapsedTimer timer;
        timer.start();
        target.Clear();
        e->RenderPlanet(3, nullptr, light, 1.0f, 20.0f, 3.0f * 0.005f, model);
        // OpenGL calls may return before the GPU has done the work; waiting here makes the timer
        // cover the whole frame and not just the issuing of commands.
        gl->glFinish();
        if (frame > 0) // the first frame compiles and uploads
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Sorting puts the worst time last and the median at size / 2; with 20 samples that is the
    // eleventh smallest, not an average of the middle two.
    std::sort(times.begin(), times.end());
    const TiledSurfaceStats &stats = e->SurfaceStats();
    std::printf("tiled surface, 1280 x 800, %d frames: median %.1f ms, worst %.1f ms\n", frames,
                times[times.size() / 2], times.back());
    std::printf("flat tiles %d/%d/%d/%d, relief tiles %d/%d, level-4 floor %.2f, patches %d, GL error 0x%x\n",
                stats.flatDrawn[0], stats.flatDrawn[1], stats.flatDrawn[2], stats.flatDrawn[3],
                stats.reliefDrawn[0], stats.reliefDrawn[1], double(stats.level4Floor), stats.level4Patches,
                gl->glGetError());
    // The picture is fetched after the loop, so reading it back and writing it do not count in the
    // times.
    target.Image().save(QStringLiteral("/tmp/bench_navigation.png"));
    return 0;
}
