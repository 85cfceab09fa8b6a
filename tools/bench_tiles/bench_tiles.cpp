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
#include <ctime>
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
        // The former upload: relief textures also received a generated mipmap chain.
        QOpenGLTexture *texture = GLTileTextureFactory::Create(image, mipmaps || reliefMipmaps);
        failed += texture == nullptr;
        return texture;
    }
    int created = 0;
    int failed = 0; // creations refused by the driver
    bool reliefMipmaps = false;
};

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Figures {
    std::vector<double> tickMs, cpuMs;
    long results = 0;
    int created = 0, failed = 0;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1) + 0.5)];
}

} // namespace

namespace
{

// One upload configuration with its own pyramid, fed the same sequence of tiles.
struct Run {
    Run(Utils3D &utils, bool reliefMipmaps) : factory(utils), pyramid(factory)
    {
        factory.reliefMipmaps = reliefMipmaps;
        pyramid.diagnostics.sink = nullptr;
    }
    CountingFactory factory;
    TilePyramid pyramid;
    int block = 0, pendingTotal = 0, ticks = 0;
    qint64 sequence = 0;
    Figures figures;
};

// Each tick the loader has filled the ready list (16 results): the colour and relief images of a
// 2 x 4 block of level-4 tiles; successive blocks touch, so waiting borders are repaired.
void tick(Run &run, OffscreenTarget &target, const std::vector<QImage> &colour, const std::vector<QImage> &relief,
          bool spread)
{
    TilePyramid &pyramid = run.pyramid;
    while (pyramid.readyTiles.size() < TilePyramid::ReadyListLimit) {
        const int n = run.pendingTotal++ % 16;
        const int kind = n % 2;
        int row = 20 + 2 * ((run.block / 16) % 20) + (n / 8);
        int column = (4 * run.block + (n / 2) % 4) % 128;
        if (spread) {
            row = 2 + 4 * ((n / 2) % 8) + 32 * (run.block % 2);
            column = (4 * run.block + 2 * ((n / 2) % 2)) % 128;
        }
        if (n == 15)
            ++run.block;
        const TileTicket ticket = MakeTileTicket(pyramid.tileGeneration, ++run.sequence);
        pyramid.pendingTiles.insert(MakeTileKey(4, row, column, kind), ticket);
        pyramid.readyTiles.append(TileResult{
            ticket, kind == 0 ? colour[size_t(n / 2)] : relief[size_t(n / 2)], 4, row, column, kind});
    }
    const int waitingBefore = int(pyramid.readyTiles.size());
    const double cpu0 = processCpuMs();
    QElapsedTimer timer;
    timer.start();
    pyramid.UploadReadyTiles();
    target.context.functions()->glFinish();
    run.figures.tickMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    run.figures.cpuMs.push_back(processCpuMs() - cpu0);
    run.figures.results += waitingBefore - int(pyramid.readyTiles.size());
    if (++run.ticks % 40 == 0)
        pyramid.ReleaseAllTileTextures(); // the upkeep releases tiles that go out
}

void report(const char *name, const Run &run)
{
    const Figures &f = run.figures;
    const auto mean = [](const std::vector<double> &v) {
        double sum = 0.0;
        for (double x : v)
            sum += x;
        return v.empty() ? 0.0 : sum / double(v.size());
    };
    double wall = 0.0;
    for (double ms : f.tickMs)
        wall += ms;
    const long over = std::count_if(f.tickMs.begin(), f.tickMs.end(), [](double ms) { return ms > 7.0; });
    std::printf("  %s: wall per tick mean %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms; over 7 ms: %ld of %zu "
                "ticks\n",
                name, mean(f.tickMs), percentile(f.tickMs, 0.5), percentile(f.tickMs, 0.95),
                f.tickMs.empty() ? 0.0 : *std::max_element(f.tickMs.begin(), f.tickMs.end()), over,
                f.tickMs.size());
    std::printf("  %s: processor time per tick (all threads) mean %.2f ms, median %.2f ms\n", name,
                mean(f.cpuMs), percentile(f.cpuMs, 0.5));
    std::printf("  %s: results taken per tick %.2f (of 16 waiting); textures made %d (seam re-uploads "
                "included, %d refused); %.3f ms wall per texture\n",
                name, double(f.results) / double(std::max<size_t>(1, f.tickMs.size())), run.factory.created,
                run.factory.failed, wall / double(std::max(1, run.factory.created)));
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
    QRandomGenerator random(20261212);

    // A pool of delivered images, reused, so that the timing is the upload's alone.
    std::vector<QImage> colour, relief;
    for (int n = 0; n < 8; ++n) {
        colour.push_back(noiseTile(0, random));
        relief.push_back(noiseTile(1, random));
    }

    // The former upload (relief tiles with a generated mipmap chain) and the current one, in
    // alternating blocks of 10 ticks, so that both see the same load of the shared machine.
    Run before(utils, true), now(utils, false);
    for (int done = 0; done < ticks; done += 10)
        for (Run *run : {&before, &now})
            for (int t = done; t < std::min(ticks, done + 10); ++t)
                tick(*run, target, colour, relief, spread);
    before.pyramid.ReleaseAllTileTextures();
    now.pyramid.ReleaseAllTileTextures();

    std::printf("bench_tiles%s: %d ticks per configuration, 256x128 tiles (colour ARGB32 padded to 258x130 with "
                "mipmaps, relief 16-bit R16), budget 7 ms / 64 textures\n",
                spread ? " --spread (no seam re-uploads)" : " (neighbours arrive: seams repaired)", ticks);
    report("before (relief mipmapped)", before);
    report("now    (relief one level) ", now);
    std::printf("  renderer: %s\n",
                reinterpret_cast<const char *>(target.context.functions()->glGetString(GL_RENDERER)));
    return 0;
}
