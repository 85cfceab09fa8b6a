// Timing of TilePyramid::UploadReadyTiles with real OpenGL textures in an offscreen context.
#include "engine3d/OffscreenTarget.h"
#include "engine3d/Utils3D.h"
#include "solarsystem/TilePyramid.h"
#include "solarsystem/TileTextureFactory.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLTexture>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

constexpr int TileWidth = 256, TileHeight = 128;

// A colour tile of noise (JPEG-like content) or a 16-bit relief tile of noise.
QImage noiseTile(int kind, QRandomGenerator &random)
{
    QImage image(TileWidth, TileHeight, kind == 0 ? QImage::Format_ARGB32 : QImage::Format_Grayscale16);
    for (int y = 0; y < TileHeight; ++y) {
        if (kind == 0) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < TileWidth; ++x)
                line[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
        } else {
            auto *line = reinterpret_cast<quint16 *>(image.scanLine(y));
            for (int x = 0; x < TileWidth; ++x)
                line[x] = quint16(random.bounded(1, 65535));
        }
    }
    return image;
}

// Counts the textures made through the real factory.
class CountingFactory : public GLTileTextureFactory
{
  public:
    using GLTileTextureFactory::GLTileTextureFactory;
    QOpenGLTexture *Create(const QImage &image, bool mipmaps) override
    {
        ++created;
        QOpenGLTexture *texture = GLTileTextureFactory::Create(image, mipmaps);
        failed += texture == nullptr;
        return texture;
    }
    int created = 0;
    int failed = 0; // creations refused by the driver
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int ticks = 200;
    bool spread = false; // tiles that share no edge: no seam re-uploads
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--ticks" && i + 1 < argc)
            ticks = std::max(1, QByteArray(argv[i + 1]).toInt());
        if (QByteArray(argv[i]) == "--spread")
            spread = true;
    }

    OffscreenTarget target;
    if (!target.Create(4, 1)) {
        std::fprintf(stderr, "no OpenGL 4.1 context\n");
        return 1;
    }
    Utils3D utils;
    utils.glContext = &target.context;
    utils.glSurface = &target.surface;
    CountingFactory factory(utils);
    TilePyramid pyramid(factory);
    pyramid.diagnostics.sink = nullptr;
    QRandomGenerator random(20261212);

    // A pool of delivered images, reused, so that the timing is the upload's alone.
    std::vector<QImage> colour, relief;
    for (int n = 0; n < 8; ++n) {
        colour.push_back(noiseTile(0, random));
        relief.push_back(noiseTile(1, random));
    }

    // Each tick the loader has filled the ready list (16 results): the colour and relief images of a
    // 2 x 4 block of level-4 tiles; successive blocks touch, so waiting borders are repaired.
    std::vector<double> tickMs;
    std::vector<int> uploadedPerTick;
    int block = 0;
    qint64 sequence = 0;
    int pendingTotal = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        while (pyramid.readyTiles.size() < TilePyramid::ReadyListLimit) {
            const int n = pendingTotal++ % 16;
            const int kind = n % 2;
            int row = 20 + 2 * ((block / 16) % 20) + (n / 8);
            int column = (4 * block + (n / 2) % 4) % 128;
            if (spread) {
                row = 2 + 4 * ((n / 2) % 8) + 32 * (block % 2);
                column = (4 * block + 2 * ((n / 2) % 2)) % 128;
            }
            if (n == 15)
                ++block;
            const TileTicket ticket = MakeTileTicket(pyramid.tileGeneration, ++sequence);
            pyramid.pendingTiles.insert(MakeTileKey(4, row, column, kind), ticket);
            pyramid.readyTiles.append(TileResult{
                ticket, kind == 0 ? colour[size_t(n / 2)] : relief[size_t(n / 2)], 4, row, column, kind});
        }
        const int before = factory.created;
        const int waitingBefore = int(pyramid.readyTiles.size());
        QElapsedTimer timer;
        timer.start();
        pyramid.UploadReadyTiles();
        target.context.functions()->glFinish();
        tickMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        uploadedPerTick.push_back(waitingBefore - int(pyramid.readyTiles.size()));
        (void)before;
        if (tick % 40 == 39)
            pyramid.ReleaseAllTileTextures(); // the upkeep releases tiles that go out
    }
    pyramid.ReleaseAllTileTextures();

    double sum = 0.0;
    long results = 0;
    for (size_t i = 0; i < tickMs.size(); ++i) {
        sum += tickMs[i];
        results += uploadedPerTick[i];
    }
    const double mean = sum / double(tickMs.size());
    const long over = std::count_if(tickMs.begin(), tickMs.end(), [](double ms) { return ms > 7.0; });
    std::printf(
        "bench_tiles%s: %d ticks, 256x128 tiles (colour ARGB32 padded to 258x130 with mipmaps, relief "
        "16-bit R16), budget 7 ms / 64 textures\n",
        spread ? " --spread (no seam re-uploads)" : " (neighbours arrive: seams repaired)", ticks);
    std::printf("  per tick: mean %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms; over 7 ms: %ld ticks\n",
                mean, percentile(tickMs, 0.5), percentile(tickMs, 0.95),
                *std::max_element(tickMs.begin(), tickMs.end()), over);
    std::printf("  results taken per tick: mean %.2f (of 16 waiting); textures made in all: %d (seam "
                "re-uploads included, %d refused); %.3f ms per texture\n",
                double(results) / double(ticks), factory.created, factory.failed,
                sum / double(std::max(1, factory.created)));
    std::printf("  renderer: %s\n",
                reinterpret_cast<const char *>(target.context.functions()->glGetString(GL_RENDERER)));
    return 0;
}
