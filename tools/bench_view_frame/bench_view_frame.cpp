// Time of the view's frame: a main view in a temporary home, its GL start in an offscreen 1280 x 800
// context, the observer of the default settings on 2000 January 1 at 0 h with the start-up look
// (south, 0.2 rad up, field 0.75 rad), a synthetic sky of 120 000 stars on the 184-zone grid of Gaia
// part 1 (N(< m) growing by 10^0.4 a magnitude up to 9.5, each star's brightness taken from the
// frame's brightness table as the calculation tick does) and the default display settings. Prints
// the median and the worst time of QOrvalon3View::RenderFrame (one glFinish after each frame) in the
// planetarium and in navigation 3D near the Earth. The view is made with the application's default
// format asking for the samples the first start writes ("3D Settings/Multisampling" 2; --samples N
// to choose): the frame is drawn into the view's multisampled framebuffer and resolved into the
// offscreen one, as the view's widget gets it.
#include "app/Basic.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/OffscreenTarget.h"
#include "ephemeris/BodyIndex.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLTexture>
#include <QRandomGenerator>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

constexpr int kWidth = 1280, kHeight = 800;

class BenchView : public QOrvalon3View
{
  public:
    BenchView() : QOrvalon3View(QString(), QString()) {}
    void startGL() { initializeGL(); }
};

int quietBox(int, const QString &, const QString &)
{
    return 0;
}

// Zone (1..184) of the Gaia part-1 grid holding a direction: 6 bands of 15 degrees a hemisphere with
// 24, 22, 19, 15, 9, 3 cells from the equator; northern zones first.
int part1Zone(double ra, double dec, double &centreRa, double &centreDec)
{
    static const int cells[6] = {24, 22, 19, 15, 9, 3};
    const double d = std::abs(dec) * units::RadiansToDegrees;
    const int band = std::min(5, int(d / 15.0));
    int first = 1 + (dec < 0 ? 92 : 0);
    for (int b = 0; b < band; ++b)
        first += cells[b];
    const int cell = std::min(cells[band] - 1, int(ra / units::TwoPi * cells[band]));
    centreRa = (cell + 0.5) * units::TwoPi / cells[band];
    centreDec = (dec < 0 ? -1.0 : 1.0) * (band * 15.0 + 7.5) * units::DegreesToRadians;
    return first + cell;
}

void syntheticStars(QOrvalon3View &v)
{
    QRandomGenerator random(2026);
    struct Star {
        int zone;
        DefStarsLevel1 record;
    };
    std::vector<Star> stars(120000);
    std::vector<double> zoneRa(185), zoneDec(185);
    for (size_t i = 0; i < stars.size(); ++i) {
        const double ra = random.bounded(units::TwoPi);
        const double dec = std::asin(2.0 * random.generateDouble() - 1.0);
        DefStarsLevel1 &s = stars[i].record;
        s.ra = float(ra);
        s.dec = float(dec);
        s.magnitude = float(std::max(-1.5, 9.5 + std::log10(1.0 - random.generateDouble()) / 0.4));
        s.spectral = "OBAFGKM"[random.bounded(7)];
        s.hd = qint64(i + 1);
        double cra = 0, cdec = 0;
        stars[i].zone = part1Zone(ra, dec, cra, cdec);
        zoneRa[size_t(stars[i].zone)] = cra;
        zoneDec[size_t(stars[i].zone)] = cdec;
        s.zone = stars[i].zone;
    }
    std::stable_sort(stars.begin(), stars.end(), [](const Star &a, const Star &b) {
        return a.zone != b.zone ? a.zone < b.zone : a.record.magnitude < b.record.magnitude;
    });
    v.GaiaStarsLevel1.clear();
    v.GaiaZonesLevel1[0].endIndex = 0;
    size_t k = 0;
    for (int zone = 1; zone <= 184; ++zone) {
        while (k < stars.size() && stars[k].zone == zone)
            v.GaiaStarsLevel1.push_back(stars[k++].record);
        ZoneIndexEntry &entry = v.GaiaZonesLevel1[size_t(zone)];
        entry.endIndex = std::int64_t(v.GaiaStarsLevel1.size());
        entry.centreRa = zoneRa[size_t(zone)];
        entry.centreDec = zoneDec[size_t(zone)];
    }
    v.GaiaZonesLevel1[185].endIndex = v.GaiaZonesLevel1[184].endIndex;
    v.BSC5Stars.clear();
    for (auto &zone : v.BSC5Zones)
        zone.endIndex = 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    int frames = 20, samples = 2;
    QString imagePrefix;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--frames" && i + 1 < argc)
            frames = std::max(1, atoi(argv[++i]));
        else if (QByteArray(argv[i]) == "--samples" && i + 1 < argc)
            samples = std::max(0, atoi(argv[++i]));
        else if (QByteArray(argv[i]) == "--image" && i + 1 < argc)
            imagePrefix = QString::fromLocal8Bit(argv[++i]);
    }
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    SetMessageBoxFunction(&quietBox);
    OffscreenTarget target;
    if (!target.Create(4, 1, kWidth, kHeight)) {
        std::fprintf(stderr, "no OpenGL 4.1 context\n");
        return 1;
    }
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSamples(samples);
    QSurfaceFormat::setDefaultFormat(format);
    auto view = std::make_unique<BenchView>();
    BenchView &v = *view;
    v.startGL();
    v.LargeurVue = kWidth;
    v.HauteurVue = kHeight;
    // The white picture and a round star sprite, as the view's texture loader gives them.
    QImage whitePicture(8, 8, QImage::Format_RGBA8888);
    whitePicture.fill(Qt::white);
    QImage spritePicture(64, 64, QImage::Format_RGBA8888);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = (x + 0.5 - 32) / 32, dy = (y + 0.5 - 32) / 32;
            const int c = int(255.0 * std::exp(-(dx * dx + dy * dy) / (2 * 0.12)) + 0.5);
            spritePicture.setPixel(x, y, qRgba(c, c, c, c));
        }
    auto white = std::make_unique<QOpenGLTexture>(whitePicture);
    auto sprite = std::make_unique<QOpenGLTexture>(spritePicture);
    v.whiteTexture = white.get();
    v.starPictureTexture = sprite.get();
    v.elapsedClock.start();
    v.InitialiserElementsOrbitaux();
    v.Annee = 2000;
    v.Mois = 1;
    v.Jour = 1;
    v.Heure = 0;
    syntheticStars(v);
    v.sceneStarted = true;
    std::printf("renderer: %s\n",
                reinterpret_cast<const char *>(target.context.functions()->glGetString(GL_RENDERER)));
    std::printf("%d frames of %dx%d, %zu stars, multisampling %d asked\n", frames, kWidth, kHeight,
                v.GaiaStarsLevel1.size(), samples);

    for (const bool planetarium : {true, false}) {
        v.Planetarium = planetarium;
        QMatrix4x4 identity;
        v.CalculPositions(planetarium, 5, -1, TYPE_BODY, false, identity, 1);
        v.positionsReady = true;
        v.sceneLuminosity = v.screen_luminosity;
        v.FieldOfView = 0.75f;
        if (planetarium) {
            v.LookTowards(units::Pi + 0.01, 0.2);
        } else {
            v.PositionObservateur[0] = v.Planete[BodyEarth].X + 0.05;
            v.PositionObservateur[1] = v.Planete[BodyEarth].Y;
            v.PositionObservateur[2] = v.Planete[BodyEarth].Z;
        }
        auto *gl = target.context.functions();
        std::vector<double> times;
        for (int f = 0; f < frames + 2; ++f) {
            target.framebuffer->bind();
            gl->glViewport(0, 0, kWidth, kHeight);
            QElapsedTimer clock;
            clock.start();
            v.RenderFrame();
            gl->glFinish();
            if (f >= 2) // the first frames fill the glyph cache and the buffers
                times.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (f == 0) {
                // The tick's brightness of each catalogue star: the frame's table entry of its magnitude.
                v.UpdateStarBrightnessTable();
                for (DefStarsLevel1 &star : v.GaiaStarsLevel1)
                    star.work = v.StarBrightnessLookup(star.magnitude);
            }
        }
        if (planetarium)
            std::printf("multisampled framebuffer: %d samples\n", v.multisampledFrame.Samples());
        if (!imagePrefix.isEmpty())
            target.Image()
                .convertToFormat(QImage::Format_RGB32)
                .save(imagePrefix +
                      (planetarium ? QStringLiteral("-planetarium.png") : QStringLiteral("-navigation.png")));
        std::printf("%-14s RenderFrame median %.1f ms, worst %.1f ms (%.1f frames per second)\n",
                    planetarium ? "planetarium" : "navigation 3D", median(times),
                    *std::max_element(times.begin(), times.end()), 1000.0 / std::max(1e-3, median(times)));
    }
    target.context.makeCurrent(&target.surface);
    v.whiteTexture = v.starPictureTexture = nullptr;
    white.reset();
    sprite.reset();
    view.reset();
    return 0;
}
