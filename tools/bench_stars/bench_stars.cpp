// Timing of the star pass and of the text flush in an offscreen framebuffer.
#include "SkyGlFixture.h"
#include "sky/StarQuads.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <omp.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int frames = 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--frames")
            frames = std::max(1, atoi(argv[i + 1]));
    SkyGlFixture gl;
    if (!gl.make(1280, 800)) {
        std::fprintf(stderr, "no OpenGL 4.1 context\n");
        return 1;
    }
    SkyEngine &e = *gl.engine;
    e.Planetarium = false;
    e.skyMatrix.setToIdentity();
    e.skyMatrix.scale(2.01f);
    e.starBrightnessScale = 1.0f;
    e.MagnitudeLimiteTravail = 7.5f;
    gl.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
    e.viewCentreRa = 0.0;
    e.viewCentreDec = 0.0;
    // 120 000 stars in 184 zones, all around the view direction, brightest first in each zone.
    QRandomGenerator random(7);
    const int perZone = 120000 / 184 + 1;
    e.GaiaZonesLevel1[0].endIndex = 0;
    for (int zone = 1; zone <= 185; ++zone) {
        if (zone <= 184) {
            for (int i = 0; i < perZone && e.GaiaStarsLevel1.size() < 120000; ++i) {
                DefStarsLevel1 s;
                s.ra = float(random.bounded(1.2) - 0.6);
                s.dec = float(random.bounded(0.9) - 0.45);
                s.magnitude = 5.7f * float(i) / float(perZone);
                s.work = 0.2f + float(random.bounded(1.5));
                s.spectral = "OBAFGKM"[i % 7];
                e.GaiaStarsLevel1.push_back(s);
            }
        }
        e.GaiaZonesLevel1[size_t(zone)].endIndex = std::int64_t(e.GaiaStarsLevel1.size());
    }
    auto run = [&](int threads) {
        starPassThreadCounts[0] = threads;
        QElapsedTimer timer;
        timer.start();
        for (int f = 0; f < frames; ++f) {
            gl.clear();
            gl.beginStars();
            e.DrawStars();
            gl.drawRemainingStars();
            gl.context.functions()->glFinish();
        }
        return 1000.0 * frames / double(std::max<qint64>(1, timer.elapsed()));
    };
    const int cores = omp_get_num_procs();
    const double one = run(1);
    const double all = run(cores);
    std::printf("star pass, %zu stars, 1280x800: %.2f fps with 1 thread, %.2f fps with %d threads\n",
                e.GaiaStarsLevel1.size(), one, all, cores);

    e.CreateTextBatchMesh();
    QElapsedTimer timer;
    timer.start();
    for (int f = 0; f < frames; ++f) {
        gl.clear();
        for (int i = 0; i < 2000; ++i)
            e.DrawText(QStringLiteral("HD %1").arg(i), 0xFFFFFFFFu, 2, 0, 0, float(20 + (i % 40) * 30),
                       float(20 + (i / 40) * 15), 0, 0, 0, 1.0f, false);
        e.FlushTextQueue();
        gl.context.functions()->glFinish();
    }
    std::printf("text flush, 2000 labels: %.2f ms per frame\n", double(timer.elapsed()) / frames);
    return 0;
}
