// The view's frame with multisampling on, drawn for real into an offscreen
// framebuffer under the test display: a main view made with the application's
// default format asking for 4 samples, as "3D Settings/Multisampling" = 4
// gives (the software renderer offers 4 alone, and declines fewer asked),
// the observer of the default settings on 2000 January 1 at 0 h, the
// start-up look (south, 0.2 rad up), one bright star, and a landscape panorama
// loaded by the view from the data directory, whose ground (the lower half of
// the picture) is opaque green and whose sky is transparent. The stars are
// drawn into the view's multisampled framebuffer, the landscape after its
// resolve into the shown one: a star above the horizon lights its pixels, a
// star below it is covered by the ground drawn over it, the same star is lit
// where the landscape is off, the sky above the horizon keeps the clear colour
// of the night, and the letter of the south point, drawn after the landscape,
// lies over the ground. The bands of the landscape sphere that only transparent
// sky rows of the picture would cover are not drawn: with a panorama whose
// ground rises to a ridge high in the sky, the ridge is still drawn up to its
// top, and the sky above it is clear. The texture holds only the rows the
// drawing can read, and draws as the whole picture does. The rows at the
// window's bottom that the frame leaves to the ground show the ground.
#include "OneStarSky.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QImage>
#include <QOpenGLExtraFunctions>
#include <QOpenGLTexture>
#include <QSurfaceFormat>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace onestar;
using namespace testsupport;

namespace
{

constexpr int Size = 256;

// An equirectangular panorama file as landscapes come (the zenith at its top row, the nadir at its
// bottom one): green ground up to the altitude `top` (degrees), or `steps` in every other eighth of
// its columns, and transparent sky above.
void writePanorama(const QString &path, double top, double steps)
{
    QImage picture(256, 256, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        // Altitude of the row's upper edge.
        const double altitude = 90.0 - 180.0 * y / picture.height();
        for (int x = 0; x < picture.width(); ++x) {
            const double columnTop = (x / 32) % 2 ? steps : top;
            picture.setPixelColor(x, y, altitude <= columnTop ? QColor(0, 255, 0, 255) : QColor(0, 0, 0, 0));
        }
    }
    QVERIFY(picture.save(path));
}

// True when the pixel is the red of the cardinal points' text.
bool cardinalRed(QRgb c)
{
    return qRed(c) >= 60 && qRed(c) >= 2 * std::max(qGreen(c), qBlue(c));
}

// True when the pixel is the green ground: green well above red and blue.
bool ground(QRgb c)
{
    return qGreen(c) >= 8 && qGreen(c) >= 2 * std::max(qRed(c), qBlue(c));
}

// True when the pixel is the clear colour of the night sky (the plain night sky of the view's frame
// tests, one step of rounding).
bool nightSky(QRgb c)
{
    return std::abs(qRed(c) - 22) <= 1 && std::abs(qGreen(c) - 21) <= 1 && std::abs(qBlue(c) - 21) <= 1;
}

} // namespace

class MultisampledFrameTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<TestView> view;
    OffscreenTarget target;
    std::unique_ptr<QOpenGLTexture> white;
    double starAzimuth = 0;
    static constexpr double AboveAltitude = 0.3, BelowAltitude = -0.12; // rad, of the two stars
    static constexpr double RidgeTop = 34.0; // degrees, within the sphere's band from 27 to 36 degrees
    // degrees: the ground's top (1.4 degrees, 130 rows of 256 from the bottom) just above the horizon
    // ring, the top of the sphere's bands that its picture makes wholly opaque (one row and a half of
    // margin); the first start's landscape elevation sets that ring a little above the eye, 45 below
    static constexpr double ShelfTop = 2.0;
    // degrees: the ground's top in every other eighth of the steps panorama's columns, the shelf's in
    // the others
    static constexpr double StepTop = 10.0;

    void positions() { view->placeBodies(true); }

  private slots:
    void initTestCase()
    {
        SetMessageBoxFunction(quietBox);
        home = std::make_unique<TemporaryHome>();
        // The application's default format as main() sets it from "3D Settings/Multisampling" = 4.
        const QSurfaceFormat before = QSurfaceFormat::defaultFormat();
        QSurfaceFormat format = before;
        format.setSamples(4);
        QSurfaceFormat::setDefaultFormat(format);
        view = std::make_unique<TestView>();
        QSurfaceFormat::setDefaultFormat(before);
        // The GL window the frames are drawn into carries no samples: the view multisamples the frame
        // itself.
        QCOMPARE(view->format().samples(), 0);
        QVERIFY(target.Create(4, 1, Size, Size));
        view->startGL();
        TestView &v = *view;
        v.LargeurVue = v.HauteurVue = Size;
        white = installWhitePictures(v);
        v.makeSceneMeshes();
        // Two panoramas in the data directory's landscapes, as definitions name them.
        const QString landscapes = v.RepertoireDonnees + QStringLiteral("/textures/landscapes/");
        QVERIFY(QDir().mkpath(landscapes));
        writePanorama(landscapes + QStringLiteral("ground.png"), 0.0, 0.0);
        writePanorama(landscapes + QStringLiteral("ridge.png"), RidgeTop, RidgeTop);
        writePanorama(landscapes + QStringLiteral("shelf.png"), ShelfTop, ShelfTop);
        writePanorama(landscapes + QStringLiteral("steps.png"), ShelfTop, StepTop);
        for (const char *name : {"ground", "ridge", "shelf", "steps"}) {
            DefPaysagesDef definition;
            definition.name = QLatin1String(name);
            definition.file = QLatin1String(name) + QStringLiteral(".png");
            v.PaysagesDef.push_back(definition);
        }
        v.elapsedClock.start();
        setJ2000Midnight(v);
        v.Planetarium = true;
        positions();
        QVERIFY(v.Planete[BodySun].Hauteur < -0.5); // deep night: no twilight glow
        v.FieldOfView = 0.75f;
        v.LookTowards(units::Pi + 0.01, 0.2);
        // Two bright stars as Gaia part 1 stars of one zone, every zone centred on them, one above
        // and one below the horizon; BSC5 empty.
        starAzimuth = units::Pi + 0.01 + 0.12;
        std::vector<DefStarsLevel1> stars;
        for (const double altitude : {AboveAltitude, BelowAltitude}) {
            double ra = 0, dec = 0;
            equatorialOf(starAzimuth, altitude, v.LatitudeObservateur, v.TempsSideralLocal, ra, dec);
            installOneGaiaStar(v, ra, dec);
            stars.push_back(v.GaiaStarsLevel1.front());
        }
        v.GaiaStarsLevel1 = stars;
        for (size_t z = 1; z < v.GaiaZonesLevel1.size(); ++z)
            v.GaiaZonesLevel1[z].endIndex = 2;
        positions();
        v.StarsNames = false;
        v.ConstellationsNames = false;
        v.GaiaPartie2 = false;
        v.GradientSky = false;
        v.sceneStarted = true;
    }

    void cleanupTestCase()
    {
        target.context.makeCurrent(&target.surface);
        view->whiteTexture = view->starPictureTexture = nullptr;
        view->ReleaseLandscape();
        white.reset();
        view.reset();
        home.reset();
        SetMessageBoxFunction(nullptr);
    }

    void layersInOrder_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("no landscape") << false;
        QTest::newRow("landscape") << true;
    }
    void layersInOrder()
    {
        QFETCH(bool, landscape);
        TestView &v = *view;
        v.Landscape = landscape;
        v.LookTowards(units::Pi + 0.01, 0.2);
        if (landscape) {
            v.LandscapePath = QStringLiteral("ground");
            // The sphere's picture is read on the picture workers and sent at the following ticks.
            QTRY_VERIFY((v.LoadTextures(), v.landscapeSphereTexture));
        }
        target.Clear();
        v.RenderFrame();
        QVERIFY(v.sceneReady);
        // The frame was drawn with the samples asked and resolved: nothing of it is left open.
        QVERIFY2(v.multisampledFrame.Samples() >= 4,
                 qPrintable(QStringLiteral("%1 samples").arg(v.multisampledFrame.Samples())));
        QVERIFY(!v.multisampledFrame.Open());
        QCOMPARE(target.context.functions()->glGetError(), GLenum(GL_NO_ERROR));
        const QImage image = target.Image().convertToFormat(QImage::Format_RGB32);
        image.save(QStringLiteral(ORVALON3_BINARY_DIR "/multisampled-frame-%1.png")
                       .arg(landscape ? "landscape" : "no-landscape"));

        const auto windowPoint = [&](double az, double alt) {
            const QVector3D ndc = v.mvpMatrix.map(horizontalDirection(az, alt) * units::SkyRadiusF);
            return QPointF((1.0 + ndc.x()) / 2.0 * Size, (1.0 - ndc.y()) / 2.0 * Size);
        };
        // The star above the horizon, drawn into the multisampled framebuffer, lights its pixels once
        // resolved.
        const QPointF above = windowPoint(starAzimuth, AboveAltitude);
        QVERIFY2(brightestAround(image, above, 2) > 120,
                 qPrintable(QStringLiteral("star not lit at %1, %2").arg(above.x()).arg(above.y())));
        // The star below the horizon: lit without the landscape; with it, the ground drawn after the
        // resolve lies over the star drawn before it: green all around.
        const QPointF below = windowPoint(starAzimuth, BelowAltitude);
        QVERIFY2(image.rect().contains(below.toPoint()),
                 qPrintable(QStringLiteral("%1 %2").arg(below.x()).arg(below.y())));
        if (!landscape) {
            QVERIFY2(brightestAround(image, below, 2) > 120,
                     qPrintable(QStringLiteral("star not lit at %1, %2").arg(below.x()).arg(below.y())));
        } else {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QRgb c = image.pixel(below.toPoint() + QPoint(dx, dy));
                    QVERIFY2(ground(c), qPrintable(QStringLiteral("not ground at %1, %2: %3 %4 %5")
                                                       .arg(below.x() + dx)
                                                       .arg(below.y() + dy)
                                                       .arg(qRed(c))
                                                       .arg(qGreen(c))
                                                       .arg(qBlue(c))));
                }
        }
        // Far above the horizon the panorama is transparent: the clear colour of the night sky.
        const QRgb sky = image.pixel(windowPoint(units::Pi - 0.2, 0.5).toPoint());
        QVERIFY2(nightSky(sky),
                 qPrintable(QStringLiteral("sky %1 %2 %3").arg(qRed(sky)).arg(qGreen(sky)).arg(qBlue(sky))));
        // Well below the horizon: the ground where the landscape is on, the night sky where it is off.
        QCOMPARE(ground(image.pixel(windowPoint(units::Pi - 0.2, -0.1).toPoint())), landscape);
        // The south point's letter, queued after the landscape and drawn after it: its red strokes lie
        // over the ground (the ground on both sides of them, 20 pixels away).
        if (landscape) {
            const QPoint south = windowPoint(units::Pi, 0.01).toPoint();
            int overGround = 0;
            for (int y = south.y() - 20; y <= south.y() + 20; ++y)
                for (int x = south.x() - 20; x <= south.x() + 20; ++x)
                    if (image.rect().contains(x - 20, y) && image.rect().contains(x + 20, y) &&
                        cardinalRed(image.pixel(x, y)) && ground(image.pixel(x - 20, y)) &&
                        ground(image.pixel(x + 20, y)))
                        ++overGround;
            QVERIFY2(overGround > 0, "no stroke of the south point's letter over the ground");
        }
    }

    // The ridge panorama seen from below its top, then looking down: the band of the sphere that holds
    // the top is drawn whole, the bands above it (transparent rows only) are not, and change nothing;
    // the ground down to the nadir's side is all drawn.
    void ridgeDrawnToItsTop_data()
    {
        QTest::addColumn<double>("lookAltitude");           // rad
        QTest::addColumn<QList<double>>("groundAltitudes"); // degrees
        QTest::addColumn<QList<double>>("skyAltitudes");    // degrees
        // Ground 3.5 degrees under the ridge's top, above the lower edge (27 degrees) of its band; the
        // night sky 5 degrees above the top.
        QTest::newRow("up to the top")
            << 0.45 << QList<double>{RidgeTop - 3.5} << QList<double>{RidgeTop + 5.0};
        QTest::newRow("looking down") << -0.6 << QList<double>{-20.0, -50.0} << QList<double>{};
    }
    void ridgeDrawnToItsTop()
    {
        QFETCH(double, lookAltitude);
        QFETCH(QList<double>, groundAltitudes);
        QFETCH(QList<double>, skyAltitudes);
        TestView &v = *view;
        v.Landscape = true;
        v.LandscapePath = QStringLiteral("ridge");
        // The sphere's picture is read on the picture workers and sent at the following ticks.
        QTRY_VERIFY((v.LoadTextures(), v.landscapeSphereTexture));
        v.LookTowards(units::Pi + 0.01, lookAltitude);
        target.Clear();
        v.RenderFrame();
        QVERIFY(v.sceneReady);
        const QImage image = target.Image().convertToFormat(QImage::Format_RGB32);
        image.save(QStringLiteral(ORVALON3_BINARY_DIR "/multisampled-frame-ridge-%1.png")
                       .arg(QTest::currentDataTag()));
        const auto windowPoint = [&](double az, double altDegrees) {
            const QVector3D ndc = v.mvpMatrix.map(
                horizontalDirection(az, altDegrees * units::DegreesToRadians) * units::SkyRadiusF);
            return QPoint(int((1.0 + ndc.x()) / 2.0 * Size), int((1.0 - ndc.y()) / 2.0 * Size));
        };
        for (const double azimuth : {units::Pi - 0.2, units::Pi + 0.2}) {
            for (const double altitude : groundAltitudes) {
                const QPoint p = windowPoint(azimuth, altitude);
                QVERIFY(image.rect().contains(p));
                const QRgb c = image.pixel(p);
                QVERIFY2(ground(c), qPrintable(QStringLiteral("not ground at %1 degrees (%2, %3): %4 %5 %6")
                                                   .arg(altitude)
                                                   .arg(p.x())
                                                   .arg(p.y())
                                                   .arg(qRed(c))
                                                   .arg(qGreen(c))
                                                   .arg(qBlue(c))));
            }
            for (const double altitude : skyAltitudes) {
                const QPoint p = windowPoint(azimuth, altitude);
                QVERIFY(image.rect().contains(p));
                const QRgb sky = image.pixel(p);
                QVERIFY2(nightSky(sky), qPrintable(QStringLiteral("sky at %1 degrees: %2 %3 %4")
                                                       .arg(altitude)
                                                       .arg(qRed(sky))
                                                       .arg(qGreen(sky))
                                                       .arg(qBlue(sky))));
            }
        }
    }

    // The rows at the window's bottom the frame counts as hidden by the opaque ground (the sky layers
    // are not drawn there, nor resolved): every pixel of them shows the ground, whatever the look, the
    // field (pulled back past 0.8 rad), the landscape's height above the eye or the ground's top; and
    // where the ground fills the window's bottom they are found, a good part of the rows that show
    // nothing else (the ground's picture ends at the horizon: its top band, 9 degrees deep, is not
    // wholly opaque, and the start-up look sees little of the rest). The shelf's top lies just above
    // a band's edge: a row counted too many shows the sky.
    void groundRowsShowTheGround_data()
    {
        QTest::addColumn<QString>("landscape");
        QTest::addColumn<double>("lookAltitude"); // rad
        QTest::addColumn<float>("field");         // rad
        QTest::addColumn<float>("elevation");     // the landscape elevation setting
        QTest::addColumn<bool>("found");
        const float usual = 50.57f; // the first start's: the horizon ring a little above the eye
        const QString ground = QStringLiteral("ground"), shelf = QStringLiteral("shelf");
        QTest::newRow("start-up look") << ground << 0.2 << 0.75f << usual << false;
        QTest::newRow("level") << shelf << 0.0 << 0.75f << usual << true;
        QTest::newRow("looking down") << ground << -0.6 << 0.75f << usual << true;
        QTest::newRow("wide field pulled back") << shelf << 0.2 << 1.4f << usual << true;
        QTest::newRow("narrow field") << ground << -0.25 << 0.1f << usual << true;
        QTest::newRow("horizon ring below the eye") << shelf << -0.2 << 0.75f << 45.0f << true;
        QTest::newRow("eye outside the landscape") << ground << 0.1 << 0.75f << 0.0f << false;
        QTest::newRow("ground out of view") << ground << 0.9 << 0.75f << usual << false;
        QTest::newRow("ridge") << QStringLiteral("ridge") << 0.45 << 0.75f << usual << true;
    }
    void groundRowsShowTheGround()
    {
        QFETCH(QString, landscape);
        QFETCH(double, lookAltitude);
        QFETCH(float, field);
        QFETCH(float, elevation);
        QFETCH(bool, found);
        TestView &v = *view;
        const float fieldWas = v.FieldOfView, elevationWas = v.LandscapeElevation;
        // The cardinal points are drawn over the ground, after it: their letters are left out here.
        const bool cardinalWas = v.ShowCardinalPoints;
        v.ShowCardinalPoints = false;
        v.Landscape = true;
        v.LandscapePath = landscape;
        QTRY_VERIFY((v.LoadTextures(), v.landscapeSphereTexture));
        v.FieldOfView = field;
        v.LandscapeElevation = elevation;
        v.LookTowards(units::Pi + 0.01, lookAltitude);
        target.Clear();
        v.RenderFrame();
        const int rows = v.frameState.groundRows;
        v.FieldOfView = fieldWas;
        v.LandscapeElevation = elevationWas;
        v.ShowCardinalPoints = cardinalWas;
        QVERIFY(v.sceneReady);
        const QImage image = target.Image().convertToFormat(QImage::Format_RGB32);
        // Rows from the bottom whose every pixel is the ground.
        int groundOnly = 0;
        for (int y = Size - 1; y >= 0; --y) {
            bool all = true;
            for (int x = 0; x < Size && all; ++x)
                all = ground(image.pixel(x, y));
            if (!all)
                break;
            ++groundOnly;
        }
        QVERIFY2(rows >= 0 && rows <= groundOnly,
                 qPrintable(QStringLiteral("%1 rows counted, the ground alone in the last %2")
                                .arg(rows)
                                .arg(groundOnly)));
        if (found)
            QVERIFY2(rows > 0 && rows >= groundOnly / 3,
                     qPrintable(QStringLiteral("%1 rows counted, the ground alone in the last %2")
                                    .arg(rows)
                                    .arg(groundOnly)));
    }

    // The rows at the bottom of each column strip of the window the frame counts as hidden by the
    // opaque ground (the glow and the kept sky picture are not drawn there): every pixel of them shows
    // the ground, and where the ground's top edge rises and falls across the window (a panorama whose
    // ground steps up and down by 8 degrees every 45 degrees of azimuth, the transparent sky between
    // the steps shown through), each strip finds most of the rows of its own columns that show the
    // ground alone, the higher ones as the lower ones.
    void groundStripsShowTheGround_data()
    {
        QTest::addColumn<double>("lookAzimuth");  // rad
        QTest::addColumn<double>("lookAltitude"); // rad
        QTest::addColumn<float>("field");         // rad
        QTest::addColumn<float>("elevation");     // the landscape elevation setting
        const float usual = 50.57f;
        QTest::newRow("start-up look") << units::Pi + 0.01 << 0.05 << 0.75f << usual;
        QTest::newRow("a step in the middle") << 4.01 << 0.0 << 0.75f << usual;
        QTest::newRow("looking down") << units::HalfPi << -0.1 << 0.75f << usual;
        QTest::newRow("wide field pulled back") << 0.3 << 0.1 << 1.4f << usual;
        QTest::newRow("ring below the eye") << units::Pi - 0.52 << -0.1 << 0.75f << 45.0f;
    }
    void groundStripsShowTheGround()
    {
        QFETCH(double, lookAzimuth);
        QFETCH(double, lookAltitude);
        QFETCH(float, field);
        QFETCH(float, elevation);
        TestView &v = *view;
        const float fieldWas = v.FieldOfView, elevationWas = v.LandscapeElevation;
        const bool cardinalWas = v.ShowCardinalPoints;
        v.ShowCardinalPoints = false;
        v.Landscape = true;
        v.LandscapePath = QStringLiteral("steps");
        QTRY_VERIFY((v.LoadTextures(), v.landscapeSphereTexture));
        v.FieldOfView = field;
        v.LandscapeElevation = elevation;
        v.LookTowards(lookAzimuth, lookAltitude);
        target.Clear();
        v.RenderFrame();
        const std::array<int, GroundStrips> rows = v.frameState.groundStripRows;
        const int lowest = v.frameState.groundRows;
        v.FieldOfView = fieldWas;
        v.LandscapeElevation = elevationWas;
        v.ShowCardinalPoints = cardinalWas;
        QVERIFY(v.sceneReady);
        QCOMPARE(lowest, *std::min_element(rows.begin(), rows.end()));
        const QImage image = target.Image().convertToFormat(QImage::Format_RGB32);
        const int stripWidth = (Size + GroundStrips - 1) / GroundStrips;
        // Rows from the bottom whose every pixel in each strip's columns is the ground.
        std::array<int, GroundStrips> groundOnly{};
        for (int strip = 0; strip < GroundStrips; ++strip)
            for (int y = Size - 1; y >= 0; --y) {
                bool all = true;
                for (int x = strip * stripWidth; x < std::min(Size, (strip + 1) * stripWidth) && all; ++x)
                    all = ground(image.pixel(x, y));
                if (!all)
                    break;
                ++groundOnly[size_t(strip)];
            }
        const int highestGround = *std::max_element(groundOnly.begin(), groundOnly.end());
        const int lowestGround = *std::min_element(groundOnly.begin(), groundOnly.end());
        for (int strip = 0; strip < GroundStrips; ++strip) {
            const int counted = rows[size_t(strip)];
            const QString both = QStringLiteral("strip %1: %2 rows counted, the ground alone in the last %3")
                                     .arg(strip)
                                     .arg(counted)
                                     .arg(groundOnly[size_t(strip)]);
            QVERIFY2(counted >= 0 && counted <= groundOnly[size_t(strip)], qPrintable(both));
            // Within the rows of margin, as high as the lowest ground of the strip and the two on either
            // side of it, where the grid of the picture's opaque texels keeps its texel of margin (1.4
            // degrees of azimuth, 0.7 of altitude) off a step: unknown at the window's sides, which may
            // hold the margin of a step just beyond them.
            if (strip < 2 || strip >= GroundStrips - 2)
                continue;
            const int near =
                *std::min_element(groundOnly.begin() + (strip - 2), groundOnly.begin() + (strip + 3));
            QVERIFY2(counted >= near - 16, qPrintable(both));
        }
        // The steps are in view, and the strips under the higher ones find them (within the picture's
        // texel of margin: the grid of its opaque texels keeps one texel, 1.4 degrees of azimuth, 0.7 of
        // altitude, off a step).
        QVERIFY2(
            highestGround - lowestGround >= 20,
            qPrintable(
                QStringLiteral("the ground alone in %1 to %2 rows").arg(lowestGround).arg(highestGround)));
        const int highest = *std::max_element(rows.begin(), rows.end());
        QVERIFY2(highest >= highestGround - 16 && highest > lowest + 10,
                 qPrintable(QStringLiteral("%1 to %2 rows counted, the ground alone in %3 to %4")
                                .arg(lowest)
                                .arg(highest)
                                .arg(lowestGround)
                                .arg(highestGround)));
    }

    // The samples a frame pays for on the renderer it runs on. The test display's renderer is Mesa's
    // llvmpipe, which offers 4 samples alone: 2 asked would give 4, and the frame is drawn without;
    // 4 asked gives 4.
    void samplesOfTheRenderer_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("drawnWith"); // samples of the frame's framebuffer, 0: drawn straight
        QTest::addColumn<int>("declined");  // samples the renderer gave and the frame declined
        QTest::newRow("none asked") << 0 << 0 << 0;
        QTest::newRow("2 asked") << 2 << 0 << 4;
        QTest::newRow("4 asked") << 4 << 4 << 0;
    }
    void samplesOfTheRenderer()
    {
        QFETCH(int, asked);
        QFETCH(int, drawnWith);
        QFETCH(int, declined);
        target.context.makeCurrent(&target.surface);
        QOpenGLExtraFunctions &gl = *target.context.extraFunctions();
        const char *renderer = reinterpret_cast<const char *>(gl.glGetString(GL_RENDERER));
        if (!MultisampledFrame::SoftwareRenderer(renderer))
            QSKIP(qPrintable(QStringLiteral("not the software renderer: %1").arg(QLatin1String(renderer))));
        MultisampledFrame frame;
        QCOMPARE(frame.Begin(gl, asked, Size, Size), drawnWith > 0);
        QCOMPARE(frame.Samples(), drawnWith);
        if (drawnWith > 0)
            frame.Resolve(gl);
        // Told once, as a decline and not as the driver's refusal; nor asked again at another size.
        QCOMPARE(frame.DeclineToReport(), declined);
        QCOMPARE(frame.DeclineToReport(), 0);
        QVERIFY(!frame.RefusalToReport());
        QCOMPARE(frame.Begin(gl, asked, Size / 2, Size), drawnWith > 0);
        QCOMPARE(frame.Framebuffer() != 0, drawnWith > 0);
        if (drawnWith > 0)
            frame.Resolve(gl);
        QCOMPARE(gl.glGetError(), GLenum(GL_NO_ERROR));
        frame.Release(gl);

        // Hardware renderers keep what their driver gives; Mesa names its processor renderers.
        for (const char *name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer"})
            QVERIFY2(MultisampledFrame::SoftwareRenderer(name), name);
        for (const char *name :
             {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)",
              "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce GTX 1080/PCIe/SSE2"})
            QVERIFY2(!MultisampledFrame::SoftwareRenderer(name), name);
    }

    // The panorama's texture holds only the rows the drawing can read (the ground and one transparent
    // row above it), the sphere's texture coordinates following them: the frame is the one the whole
    // picture on the plain sphere gives.
    void heldRowsDrawAsTheWholePicture()
    {
        TestView &v = *view;
        v.Landscape = true;
        v.LandscapePath = QStringLiteral("ridge");
        // The sphere's picture is read on the picture workers and sent at the following ticks.
        QTRY_VERIFY((v.LoadTextures(), v.landscapeSphereTexture));
        const TransparentEnds ends = v.landscapeSphereEnds;
        // The ridge reaches 34 degrees: rows 0 to 175 of the 256 uploaded (bottom first) are ground.
        QCOMPARE(qRound(ends.textureFrom * 256.0f), 0);
        QCOMPARE(qRound(ends.textureTo * 256.0f), 177);
        QCOMPARE(v.landscapeSphereTexture->height(), 177);
        v.LookTowards(units::Pi + 0.01, 0.45);
        target.Clear();
        v.RenderFrame();
        const QImage held = target.Image().convertToFormat(QImage::Format_RGB32);

        target.context.makeCurrent(&target.surface);
        const QString file = v.RepertoireDonnees + QStringLiteral("/textures/landscapes/ridge.png");
        std::unique_ptr<QOpenGLTexture> whole(v.LoadTexture(&target.context, &target.surface, 0, 0, QString(),
                                                            file, QString(), 2, 0, 0, 0, 0, 0));
        QVERIFY(whole && whole->height() == 256);
        QOpenGLTexture *const heldTexture = v.landscapeSphereTexture;
        v.landscapeSphereTexture = whole.get();
        QVERIFY(v.MakeLandscape(v.landscapeMesh, LandscapeRings, LandscapeSegments));
        target.Clear();
        v.RenderFrame();
        const QImage full = target.Image().convertToFormat(QImage::Format_RGB32);
        target.context.makeCurrent(&target.surface);
        v.landscapeSphereTexture = heldTexture;
        QVERIFY(v.MakeLandscape(v.landscapeMesh, LandscapeRings, LandscapeSegments, ends));

        int differing = 0, groundPixels = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const QRgb a = held.pixel(x, y), b = full.pixel(x, y);
                groundPixels += ground(b) ? 1 : 0;
                differing += std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1 ||
                             std::abs(qBlue(a) - qBlue(b)) > 1;
            }
        QVERIFY2(groundPixels > Size * Size / 10, qPrintable(QString::number(groundPixels)));
        QCOMPARE(differing, 0);
    }
};

QTEST_MAIN(MultisampledFrameTest)
#include "gltest_multisampled_frame.moc"
