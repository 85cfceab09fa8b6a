// Timing of the star pass and of the text flush in an offscreen framebuffer.
#include "BenchEngine.h"
#include "app/Basic.h"
#include "engine3d/OffscreenTarget.h"
#include "engine3d/ShaderSelection.h"
#include "sky/StarQuads.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLTexture>
#include <QRandomGenerator>

#include <omp.h>

#include <cstdio>

namespace
{

using bench::BenchEngine;
using bench::silentMessageBox;

// The render layer without a view: nothing to repaint.
} // namespace

// Measures frames per second of the star pass, first with one thread and then with one per
// processor, and after that the time per frame of drawing 2000 labels. The offscreen context has
// to exist before the shaders, meshes and texture are made; without it the run ends with code 1.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int frames = 20;
    // atoi yields 0 for text that is no number, which max raises to 1, so the later division by
    // frames never meets zero.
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
    BenchEngine e;
    e.resolve();
    e.glContext = &target.context;
    e.glSurface = &target.surface;
    e.LoadShaderSet(ChooseShaderSet(false, QStringLiteral("4.10")));
    e.CreateUnitQuadMesh();
    e.CreateStarBatchMesh();
    QImage picture(8, 8, QImage::Format_RGBA8888);
    picture.fill(Qt::white);
    // The engine gets only the address of this texture, so it must outlive the draws. Being
    // declared after target, it is destroyed first, while the context still exists.
    QOpenGLTexture white(picture);
    e.starPictureTexture = &white;
    e.whiteTexture = &white;
    e.LargeurVue = width;
    e.HauteurVue = height;
    e.Planetarium = false;
    e.skyMatrix.setToIdentity();
    e.skyMatrix.scale(units::SkyRadiusF);
    e.starBrightnessScale = 1.0f;
    e.MagnitudeLimiteTravail = 7.5f;
    e.FieldOfView = 0.8f;
    e.sceneCamera.LookAt(QVector3D(0, 0, 0), QVector3D(0, 0, 1), QVector3D(0, 1, 0));
    e.sceneCamera.SetPerspective(0.8f, float(width) / float(height), 0.001f, 100.0f);
    e.ComposeViewProjection();
    e.viewCentreRa = 0.0;
    e.viewCentreDec = 0.0;
    // 120 000 stars in 184 zones, all around the view direction, brightest first in each zone.
    QRandomGenerator random(7);
    // 120000 / 184 truncates to 652, which would leave 32 stars out; with 653 the size test in the
    // loop stops at 120000 and the last zone gets the remaining 501.
    const int perZone = 120000 / 184 + 1;
    e.GaiaZonesLevel1[0].endIndex = 0;
    for (int zone = 1; zone <= 185; ++zone) {
        if (zone <= 184) {
            for (int i = 0; i < perZone && e.GaiaStarsLevel1.size() < 120000; ++i) {
                DefStarsLevel1 s;
                s.ra = float(random.bounded(1.2) - 0.6);
                s.dec = float(random.bounded(0.9) - 0.45);
                // Rises from 0 at the head of the zone to about 5.69 at i = 652, below the limit
                // of 7.5 set above.
                s.magnitude = 5.7f * float(i) / float(perZone);
                s.work = 0.2f + float(random.bounded(1.5));
                s.spectral = "OBAFGKM"[i % 7];
                e.GaiaStarsLevel1.push_back(s);
            }
        }
        // End indices are cumulative: zone 1 ends at 653, zone 2 at 1306. Zone 185 adds no stars
        // and repeats the end of zone 184, so it is empty.
        e.GaiaZonesLevel1[size_t(zone)].endIndex = std::int64_t(e.GaiaStarsLevel1.size());
    }
    auto run = [&](int threads) {
        starPassThreadCounts[0] = threads;
        QElapsedTimer timer;
        timer.start();
        for (int f = 0; f < frames; ++f) {
            target.Clear();
            // GL state of the celestial-sphere pass before the stars.
            QOpenGLFunctions *gl = target.context.functions();
            gl->glDisable(GL_DEPTH_TEST);
            gl->glEnable(GL_CULL_FACE);
            gl->glEnable(GL_BLEND);
            // Additive blending: each source colour, scaled by its alpha, is added to what is
            // already there.
            gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            e.BindStarsProgram();
            e.starStagingCount = 0;
            e.DrawStars(e.ComposeFrameState());
            e.DrawBillboardQuads(e.starStaging, e.starStagingCount);
            e.starStagingCount = 0;
            // Waits until OpenGL has carried out the commands, so that the time covers the drawing
            // and not just its submission.
            gl->glFinish();
        }
        // 20 frames in 500 ms give 40 frames per second; max avoids a division by zero when less
        // than a millisecond is counted.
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
        target.Clear();
        // Labels fill 40 columns 30 pixels apart and 50 rows 15 apart: the last, i = 1999, lands
        // at (1190, 755), inside the 1280 x 800 target.
        for (int i = 0; i < 2000; ++i)
            e.DrawText(QStringLiteral("HD %1").arg(i), 0xFFFFFFFFu, TEXT_SCREEN, TYPE_NONE, 0,
                       float(20 + (i % 40) * 30), float(20 + (i / 40) * 15), 0, 0, 0, 1.0f, false);
        e.FlushTextQueue();
        target.context.functions()->glFinish();
    }
    std::printf("text flush, 2000 labels: %.2f ms per frame\n", double(timer.elapsed()) / frames);
    return 0;
}
