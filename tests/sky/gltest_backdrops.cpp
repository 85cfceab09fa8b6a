// The sky backdrops and the constellation artwork drawing for real into an
// offscreen framebuffer: the Milky Way panorama (an equirectangular J2000
// picture) puts the galactic centre where the camera sees that direction,
// the backdrop conditions (no Milky Way near the Sun without a sky-sphere
// module; the module sphere takes the Milky Way's place), the brightness
// rules, and the constellation pictures centred on their constellations in
// both hemispheres, with the zoom ramp and opacity table.
#include "RenderTestFixture.h"

#include "TestSupport.h"
#include "app/Units.h"
#include "engine3d/GlObjects.h"
#include "ephemeris/ConstellationFigureTables.h"
#include "ephemeris/ConstellationNameTables.h"
#include "sky/BackdropPictureCache.h"
#include "sky/ConstellationFigures.h"
#include <functional>

#include <QDir>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace testsupport;

namespace
{

// Galactic centre, J2000 (IAU definition of the galactic frame: l = 0, b = 0).
constexpr double kCentreRaDeg = 266.405;
constexpr double kCentreDecDeg = -28.936;

// Observer at latitude lat (rad), local sidereal time lst (rad), epoch J2000, no refraction.
void observer(EngineUnderTest &e, double lat, double lst)
{
    e.Planetarium = true;
    e.JourJulien = 2451545.0;
    e.LatitudeObservateur = lat;
    e.SinLatitude = std::sin(lat);
    e.CosLatitude = std::cos(lat);
    e.Pression = 0.0;
    e.TempsSideralLocal = lst;
    e.Obliquite = 23.4392911 * units::DegreesToRadians; // mean obliquity of J2000 (IAU 1976)
    e.CalculMatriceCiel(true, units::SkyRadiusF);
    e.skyMatrix = e.MatriceCiel;
}

// Horizontal place (azimuth from north through east, altitude; rad) of (ra, dec) by the textbook
// formulas (Meeus 13.5, 13.6; azimuth counted from north here).
void horizontal(double lst, double lat, double ra, double dec, double &azimuth, double &altitude)
{
    const double H = lst - ra;
    altitude = std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(H));
    azimuth =
        std::atan2(std::sin(H), std::cos(H) * std::sin(lat) - std::tan(dec) * std::cos(lat)) + units::Pi;
}

// (ra, dec) rad from the mean equator and equinox of J2000 to those of julianDay: the IAU 1976
// precession angles (Meeus, Astronomical Algorithms, 21.2 and 21.4).
void precessFromJ2000(double julianDay, double &ra, double &dec)
{
    const double t = (julianDay - 2451545.0) / 36525.0;
    const double zeta = ((0.017998 * t + 0.30188) * t + 2306.2181) * t * units::ArcsecondsToRadians;
    const double z = ((0.018203 * t + 1.09468) * t + 2306.2181) * t * units::ArcsecondsToRadians;
    const double theta = ((-0.041833 * t - 0.42665) * t + 2004.3109) * t * units::ArcsecondsToRadians;
    const double a = std::cos(dec) * std::sin(ra + zeta);
    const double b = std::cos(theta) * std::cos(dec) * std::cos(ra + zeta) - std::sin(theta) * std::sin(dec);
    const double c = std::sin(theta) * std::cos(dec) * std::cos(ra + zeta) + std::cos(theta) * std::sin(dec);
    ra = std::atan2(a, b) + z;
    dec = std::asin(c);
}

// Equirectangular panorama w x w/2: right ascension 0 at the left edge growing to the right, north at
// the top; black with a white disc of radius r texels around (raDeg, decDeg).
QImage panoramaWithSpot(int w, double raDeg, double decDeg, int r)
{
    QImage image(w, w / 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A dim grid every 15 degrees (72 once drawn at k = 2.4, below the spot threshold) shows the panorama's
    // turn in the saved picture.
    painter.setPen(QColor(30, 30, 30));
    for (int degrees = 0; degrees < 360; degrees += 15)
        painter.drawLine(QPointF(degrees / 360.0 * w, 0), QPointF(degrees / 360.0 * w, w / 2));
    for (int degrees = -75; degrees <= 75; degrees += 15)
        painter.drawLine(QPointF(0, (90.0 - degrees) / 180.0 * (w / 2)),
                         QPointF(w, (90.0 - degrees) / 180.0 * (w / 2)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const QPointF centre(raDeg / 360.0 * w, (90.0 - decDeg) / 180.0 * (w / 2));
    painter.drawEllipse(centre, r, r);
    return image;
}

// Centroid of the pixels brighter than threshold (any channel); count of them in n.
QPointF litCentroid(const QImage &image, int threshold, int &n)
{
    double sx = 0, sy = 0;
    n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) > threshold) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
        }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

// Screen-up vector for a view direction: the zenith (-y), or north near the zenith.
QVector3D upFor(const QVector3D &direction)
{
    return std::fabs(direction.normalized().y()) > 0.9f ? QVector3D(0, 0, 1) : QVector3D(0, -1, 0);
}

// The Milky Way settings of a frame that draws it: Milky Way on, vault off, dark sky.
void milkyWayOn(EngineUnderTest &e, QOpenGLTexture *texture)
{
    e.modulesLoaded = true;
    e.textured = false;
    e.affichervl = true;
    e.milkyWayTexture = texture;
    e.homeGalaxy = true;
    e.frameState.skyColor[3] = 0;
    e.luminositevl = 2.0f;
    e.primitiveMode = 5;
}

// The data directory's picture loaded the way the view loads "MilkyWay" "jpg" from "textures".
QOpenGLTexture *loadPanorama(EngineUnderTest &e, const QString &dataDir, const QImage &image)
{
    QDir().mkpath(dataDir + QStringLiteral("/textures"));
    if (!image.save(dataDir + QStringLiteral("/textures/MilkyWay.jpg"), "JPG", 95))
        return nullptr;
    return e.LoadTexture(e.glContext, e.glSurface, 0, 1, dataDir, QStringLiteral("MilkyWay"),
                         QStringLiteral("jpg"), 2, 0, 0, 0, 0, 0);
}

} // namespace

class BackdropsTest : public QObject
{
    Q_OBJECT
  private slots:
    // A panorama whose only light is a spot at the galactic centre's texel: in the planetarium the
    // spot lands on the pixel where the camera projects the galactic centre seen from the place and
    // time (textbook horizontal coordinates), and in navigation 3D where the stars put it.
    void galacticCentreLandsWhereSeen_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<double>("latitudeDeg");
        QTest::addColumn<double>("hourAngle"); // rad, of the galactic centre
        QTest::addColumn<double>("julianDay"); // UT
        QTest::newRow("45 N, on the meridian") << true << 45.0 << 0.0 << 2451545.0;
        QTest::newRow("30 S, near the zenith, west") << true << -30.0 << 0.4 << 2451545.0;
        QTest::newRow("10 N, rising in the east") << true << 10.0 << -1.1 << 2451545.0;
        QTest::newRow("60 N, low in the south-west") << true << 60.0 << 0.9 << 2451545.0;
        // A century of precession moves the centre by 1.4 degrees (8 pixels).
        QTest::newRow("45 N, year 2100") << true << 45.0 << 0.3 << 2488069.5;
        QTest::newRow("navigation 3D, beyond the solar system") << false << 0.0 << 0.0 << 2451545.0;
    }
    void galacticCentreLandsWhereSeen()
    {
        QFETCH(bool, planetarium);
        QFETCH(double, latitudeDeg);
        QFETCH(double, hourAngle);
        QFETCH(double, julianDay);
        TemporaryHome home;
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        QOpenGLTexture *texture =
            loadPanorama(e, home.dataDirectory(), panoramaWithSpot(1024, kCentreRaDeg, kCentreDecDeg, 3));
        QVERIFY(texture);
        const double ra = kCentreRaDeg * units::DegreesToRadians,
                     dec = kCentreDecDeg * units::DegreesToRadians;
        const double lat = latitudeDeg * units::DegreesToRadians;
        double raDate = ra, decDate = dec;
        precessFromJ2000(julianDay, raDate, decDate);
        observer(e, lat, raDate + hourAngle);
        e.JourJulien = julianDay;
        milkyWayOn(e, texture);
        QVector3D expected;
        if (planetarium) {
            double azimuth = 0, altitude = 0;
            horizontal(raDate + hourAngle, lat, raDate, decDate, azimuth, altitude);
            expected = horizontalDirection(azimuth, altitude) * units::SkyRadiusF;
        } else {
            e.Planetarium = false;
            e.modulesLoaded = false;
            e.PositionObservateur[0] = 5e6; // million km: beyond the solar system, within the galaxy
            e.CalculMatriceCiel(false, units::SkyRadiusF);
            e.skyMatrix = e.MatriceCiel;
            e.FieldOfView = 0.8f;
            e.StarPosition3D(0, false, false, expected, float(dec), float(ra), units::SkyRadiusF);
        }
        // Look a little beside the centre, so that a mirrored or turned panorama cannot pass.
        const QVector3D aside = QVector3D::crossProduct(expected, upFor(expected)).normalized() * 0.25f;
        const QVector3D look = (expected.normalized() + aside + upFor(expected) * 0.1f).normalized();
        gl.look(look, upFor(look), 0.8f);
        gl.clear();
        e.BindBasicProgram();
        e.DrawSkyBackdrops(e.ComposeFrameState());
        int n = 0;
        const QPointF spot = litCentroid(gl.image(), 100, n);
        const QPointF where = gl.project(expected);
        QVERIFY2(
            n > 4,
            qPrintable(QStringLiteral("no spot drawn (expected at %1, %2)").arg(where.x()).arg(where.y())));
        // 1 pixel is 0.18 degree here; the disc is 1 degree across.
        QCOMPARE_NEAR(spot.x(), where.x(), 2.0);
        QCOMPARE_NEAR(spot.y(), where.y(), 2.0);
        if (QTest::currentDataTag() == QByteArray("45 N, on the meridian"))
            gl.image().convertToFormat(QImage::Format_RGB32).save(QStringLiteral("/tmp/backdrops.png"));
        texture->destroy();
        delete texture;
    }

    // The Milky Way picture kept from one frame stands in for the next only while nothing it depends
    // on has moved: the copy is the very picture a draw gives, and a turned view, a brighter sky or
    // another intensity is drawn afresh (pixel for pixel what a draw without the kept picture gives).
    void keptMilkyWayPictureFollowsTheSky()
    {
        TemporaryHome home;
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        QOpenGLTexture *texture =
            loadPanorama(e, home.dataDirectory(), panoramaWithSpot(1024, kCentreRaDeg, kCentreDecDeg, 3));
        QVERIFY(texture);
        const double ra = kCentreRaDeg * units::DegreesToRadians,
                     dec = kCentreDecDeg * units::DegreesToRadians;
        observer(e, 45.0 * units::DegreesToRadians, ra + 0.2);
        e.JourJulien = 2451545.0;
        milkyWayOn(e, texture);
        QVERIFY(e.MakeMilkyWayMesh());
        double azimuth = 0, altitude = 0;
        horizontal(ra + 0.2, 45.0 * units::DegreesToRadians, ra, dec, azimuth, altitude);
        const QVector3D centre = horizontalDirection(azimuth, altitude);
        QOpenGLFunctions *f = gl.target.context.functions();
        // One frame: clear to the sky colour, then the panorama; whether the kept picture was used.
        auto frame = [&](const QColor &sky, float k, bool keep, QImage &out) {
            e.backdropCacheEnabled = keep;
            f->glClearColor(float(sky.redF()), float(sky.greenF()), float(sky.blueF()), 1.0f);
            f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            e.BindBasicProgram();
            const bool kept = e.DrawMilkyWayBackdrop(e.SkyBackdropMatrix(true, true), k);
            out = gl.image();
            return kept;
        };
        const QColor night(0, 0, 8), dusk(20, 30, 60);
        QImage first, again, fresh;
        gl.look(centre, upFor(centre), 0.8f);
        QVERIFY(!frame(night, 1.0f, true, first));
        QVERIFY(litPixels(first, 100) > 4);
        QVERIFY(frame(night, 1.0f, true, again));
        QCOMPARE(again, first);

        // The sky turning for a fiftieth of a second at the normal rate keeps the picture.
        observer(e, 45.0 * units::DegreesToRadians, ra + 0.2 + 7.29e-5 * 0.02);
        QVERIFY(frame(night, 1.0f, true, again));

        struct Change {
            const char *what;
            std::function<void()> apply;
            QColor sky;
            float k;
        };
        const Change changes[] = {
            {"view turned by a degree",
             [&] { gl.look((centre + QVector3D(0.0175f, 0, 0)).normalized(), upFor(centre), 0.8f); }, night,
             1.0f},
            {"sky brightened", [] {}, dusk, 1.0f},
            {"panorama dimmed", [] {}, dusk, 0.5f},
            {"an hour of sidereal time", [&] { observer(e, 45.0 * units::DegreesToRadians, ra + 0.46); },
             dusk, 0.5f},
        };
        for (const Change &change : changes) {
            change.apply();
            QImage drawn;
            QVERIFY2(!frame(change.sky, change.k, true, drawn), change.what);
            frame(change.sky, change.k, false, fresh);
            QVERIFY2(drawn == fresh, change.what);
            QVERIFY2(frame(change.sky, change.k, true, again), change.what);
            QVERIFY2(again == fresh, change.what);
        }
        e.ReleaseSkyBackdropObjects();
        QVERIFY(!e.backdropCache);
        texture->destroy();
        delete texture;
    }

    // A backdrop magnified on screen is drawn into a kept picture of one pixel a texel at the view's
    // centre and scaled up: close to the full-size draw on a smooth picture, at its place, over the
    // rows above the ground alone (the rows of the opaque ground keep the clear colour); a picture
    // magnified less is kept at the viewport's size, pixel for pixel the draw's.
    void keptBackdropAtTheSizeOfItsDetail_data()
    {
        QTest::addColumn<int>("pictureWidth");
        QTest::addColumn<float>("fieldOfView"); // rad, over 256 pixels
        QTest::addColumn<int>("groundRows");    // rows of opaque ground at the bottom
        QTest::addColumn<int>("keptSize");      // pixels, square
        QTest::addColumn<int>("levels");        // largest difference from the full-size draw
        // 163 texels a radian against 303 (0.8 rad) or 1276 (0.2 rad) pixels a radian: 1.9 and 7.8
        // times magnified, drawn at 138 and (the smallest share) 64 pixels.
        QTest::newRow("magnified 1.9 times") << 1024 << 0.8f << 0 << 138 << 6;
        QTest::newRow("magnified 1.9 times, above the ground") << 1024 << 0.8f << 90 << 138 << 6;
        QTest::newRow("magnified 7.8 times: a quarter") << 1024 << 0.2f << 0 << 64 << 6;
        // 652 texels a radian: 0.46 times, kept whole.
        QTest::newRow("minified") << 4096 << 0.8f << 0 << 256 << 0;
    }

    void keptBackdropAtTheSizeOfItsDetail()
    {
        QFETCH(int, pictureWidth);
        QFETCH(float, fieldOfView);
        QFETCH(int, groundRows);
        QFETCH(int, keptSize);
        QFETCH(int, levels);
        TemporaryHome home;
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        // Smooth ramps, and a soft spot at the galactic centre.
        QImage picture(pictureWidth, pictureWidth / 2, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const double u = double(x) / picture.width(), v = double(y) / picture.height();
                picture.setPixel(x, y,
                                 qRgb(int(60 + 50 * std::sin(40 * u)), int(60 + 50 * std::cos(25 * v)),
                                      int(60 + 40 * std::sin(30 * (u + v)))));
            }
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            QRadialGradient glow(QPointF(kCentreRaDeg / 360.0 * pictureWidth,
                                         (90.0 - kCentreDecDeg) / 180.0 * picture.height()),
                                 pictureWidth / 60.0);
            glow.setColorAt(0, Qt::white);
            glow.setColorAt(0.3, Qt::white);
            glow.setColorAt(1, QColor(255, 255, 255, 0));
            painter.fillRect(picture.rect(), glow);
        }
        QOpenGLTexture *texture = loadPanorama(e, home.dataDirectory(), picture);
        QVERIFY(texture);
        const double ra = kCentreRaDeg * units::DegreesToRadians,
                     dec = kCentreDecDeg * units::DegreesToRadians;
        observer(e, 45.0 * units::DegreesToRadians, ra + 0.1);
        milkyWayOn(e, texture);
        QVERIFY(e.MakeMilkyWayMesh());
        double azimuth = 0, altitude = 0;
        horizontal(ra + 0.1, 45.0 * units::DegreesToRadians, ra, dec, azimuth, altitude);
        const QVector3D centre = horizontalDirection(azimuth, altitude);
        gl.look(centre, upFor(centre), fieldOfView);
        QOpenGLFunctions *f = gl.target.context.functions();
        const QColor night(0, 0, 8);
        const auto frame = [&](bool keep) {
            e.backdropCacheEnabled = keep;
            f->glViewport(0, 0, 256, 256);
            f->glClearColor(float(night.redF()), float(night.greenF()), float(night.blueF()), 1.0f);
            f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            e.BindBasicProgram();
            {
                const AboveGroundRows aboveGround(groundRows, 256, 256);
                e.DrawMilkyWayBackdrop(e.SkyBackdropMatrix(true, true), 1.0f);
            }
            return gl.image().convertToFormat(QImage::Format_RGB32);
        };
        const QImage full = frame(false);
        const QImage kept = frame(true);
        QVERIFY(e.backdropCache);
        QCOMPARE(e.backdropCache->width, keptSize);
        QCOMPARE(e.backdropCache->height, keptSize);
        int worst = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const QRgb a = full.pixel(x, y), b = kept.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
                // The image's rows run from the top: the ground's are its last rows.
                if (y >= 256 - groundRows)
                    QVERIFY2(b == night.rgb(),
                             qPrintable(QStringLiteral("ground pixel %1, %2 drawn").arg(x).arg(y)));
            }
        QVERIFY2(worst <= levels, qPrintable(QStringLiteral("%1 levels off the full-size draw").arg(worst)));
        // The spot where the full-size draw puts it.
        int n = 0, m = 0;
        const QPointF a = litCentroid(full, 200, n), b = litCentroid(kept, 200, m);
        QVERIFY(n > 4);
        QCOMPARE_NEAR(b.x(), a.x(), 0.5);
        QCOMPARE_NEAR(b.y(), a.y(), 0.5);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        e.ReleaseSkyBackdropObjects();
        texture->destroy();
        delete texture;
    }

    // A multisampled frame (as the view's with "Multisampling" on) gets, once resolved, the panorama
    // a single-sampled frame gets (a level of rounding at most, on a few pixels where the mesh's
    // triangles meet), and its multisampling is on again after the panorama for the lines drawn next.
    void milkyWayInAMultisampledFrame()
    {
        TemporaryHome home;
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        // A picture with detail everywhere: smooth ramps across, a grid of bright lines every 32 texels.
        QImage picture(1024, 512, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const bool line = x % 32 == 0 || y % 32 == 0;
                picture.setPixel(x, y, line ? qRgb(255, 255, 255) : qRgb(x / 4, y / 2, 96));
            }
        QOpenGLTexture *texture = loadPanorama(e, home.dataDirectory(), picture);
        QVERIFY(texture);
        observer(e, 45.0 * units::DegreesToRadians, 1.0);
        e.JourJulien = 2451545.0;
        milkyWayOn(e, texture);
        QVERIFY(e.MakeMilkyWayMesh());
        e.backdropCacheEnabled = false;
        gl.look(horizontalDirection(3.0, 0.4), upFor(horizontalDirection(3.0, 0.4)), 1.2f);
        QOpenGLFunctions *f = gl.target.context.functions();
        const auto draw = [&] {
            f->glViewport(0, 0, 256, 256);
            f->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            e.BindBasicProgram();
            e.DrawMilkyWayBackdrop(e.SkyBackdropMatrix(true, true), 1.0f);
        };
        gl.target.framebuffer->bind();
        draw();
        const QImage single = gl.image();

        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(4);
        QOpenGLFramebufferObject multisampled(256, 256, format);
        QVERIFY(multisampled.isValid());
        multisampled.bind();
        GLint samples = 0;
        f->glGetIntegerv(GL_SAMPLES, &samples);
        if (samples < 2)
            QSKIP("the renderer gives no multisampled framebuffer");
        QVERIFY(f->glIsEnabled(GL_MULTISAMPLE));
        draw();
        QVERIFY(f->glIsEnabled(GL_MULTISAMPLE));
        QOpenGLFramebufferObject::blitFramebuffer(gl.target.framebuffer.get(), &multisampled);
        const QImage resolved = gl.image();
        resolved.convertToFormat(QImage::Format_RGB32)
            .save(QStringLiteral("/tmp/backdrops-multisampled.png"));

        QVERIFY(litPixels(single, 200) > 100); // the grid lines are on screen
        int differing = 0, worst = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const QRgb a = single.pixel(x, y), b = resolved.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                worst = std::max(worst, d);
                differing += d > 1;
            }
        QVERIFY2(differing <= 64,
                 qPrintable(QStringLiteral("%1 pixels differ, by up to %2").arg(differing).arg(worst)));
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        e.ReleaseSkyBackdropObjects();
        texture->destroy();
        delete texture;
    }

    // Which backdrop a frame draws. The Milky Way picture is red, the module sphere's green.
    void backdropConditions_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<double>("distance"); // million km of the camera from the Sun
        QTest::addColumn<bool>("module");     // a sky-sphere module is installed
        QTest::addColumn<bool>("vault");      // "Textured celestial vault"
        QTest::addColumn<bool>("homeGalaxy");
        QTest::addColumn<QString>("drawn"); // "milky way", "module" or "nothing"
        // Kept as found: without a sky-sphere module the Milky Way is not drawn near the Sun.
        QTest::newRow("planetarium without module") << true << 0.0 << false << false << true << "nothing";
        QTest::newRow("planetarium, module, vault off")
            << true << 0.0 << true << false << true << "milky way";
        QTest::newRow("planetarium, vault on replaces it") << true << 0.0 << true << true << true << "module";
        QTest::newRow("planetarium, outside the galaxy")
            << true << 0.0 << true << false << false << "nothing";
        QTest::newRow("navigation near the Sun without module")
            << false << 5e5 << false << false << true << "nothing";
        QTest::newRow("navigation near the Sun, vault on")
            << false << 5e5 << true << true << true << "module";
        QTest::newRow("navigation beyond 1e6") << false << 2e6 << false << true << true << "milky way";
        QTest::newRow("navigation beyond the galaxy") << false << 2e10 << true << false << true << "nothing";
    }
    void backdropConditions()
    {
        QFETCH(bool, planetarium);
        QFETCH(double, distance);
        QFETCH(bool, module);
        QFETCH(bool, vault);
        QFETCH(bool, homeGalaxy);
        QFETCH(QString, drawn);
        RenderFixture gl;
        QVERIFY(gl.make(64, 64));
        EngineUnderTest &e = *gl.engine;
        observer(e, 0.7, 1.0);
        QImage red(16, 8, QImage::Format_RGBA8888), green(16, 8, QImage::Format_RGBA8888);
        red.fill(QColor(255, 0, 0));
        green.fill(QColor(0, 255, 0));
        QOpenGLTexture milkyWay(red), sphere(green);
        milkyWayOn(e, &milkyWay);
        e.Planetarium = planetarium;
        e.PositionObservateur[0] = distance;
        e.CalculMatriceCiel(planetarium, units::SkyRadiusF);
        e.skyMatrix = e.MatriceCiel;
        e.modulesLoaded = module;
        if (module) {
            DefModulesDef record;
            record.sphere = true;
            record.luminosity = 1.0f;
            e.ModulesDef.push_back(record);
        }
        e.moduleSphereTexture = &sphere;
        e.textured = vault;
        e.homeGalaxy = homeGalaxy;
        e.Planete[0].Hauteur = -0.5; // night
        for (MeshHandles *mesh : {&e.landscapeMesh2}) {
            mesh->vertexArray = new QOpenGLVertexArrayObject;
            mesh->vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
            mesh->indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        }
        QVERIFY(e.MakeLandscape(e.landscapeMesh2, 20, 40));
        gl.look(QVector3D(0.3f, -0.5f, 0.8f), QVector3D(0, -1, 0), 0.8f);
        gl.clear();
        e.BindBasicProgram();
        e.DrawSkyBackdrops(e.ComposeFrameState());
        const QImage image = gl.image();
        int reds = 0, greens = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                reds += qRed(c) > 60;
                greens += qGreen(c) > 60;
            }
        const int all = image.width() * image.height();
        if (drawn == QLatin1String("milky way")) {
            QCOMPARE(reds, all);
            QCOMPARE(greens, 0);
        } else if (drawn == QLatin1String("module")) {
            QCOMPARE(greens, all);
            QCOMPARE(reds, 0);
        } else {
            QCOMPARE(reds + greens, 0);
        }
        e.ReleaseMilkyWayMesh();
        delete e.landscapeMesh2.vertexArray;
        delete e.landscapeMesh2.vertexBuffer;
        delete e.landscapeMesh2.indexBuffer;
        e.landscapeMesh2 = MeshHandles{};
    }

    // The module sphere sampled at the resolution the view gives its picture: a picture of one-texel
    // stripes, seen so that each texel covers many pixels, shows its stripes; seen minified (a wide
    // field), it shows their average, smooth, and not the stripes aliased into bands that full-size
    // sampling would give. The draw tells whether the view minifies it (the view then reads its levels);
    // a texture made without levels, as the view makes it for a magnified sphere, is drawn from its
    // picture meanwhile (sampled with levels it lacks, it would be drawn black). The navigation view
    // samples its full-size level down to half a pixel a texel, the planetarium down to 1.25 pixels.
    void moduleSphereSampling_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<float>("fieldOfView"); // rad
        QTest::addColumn<float>("luminosity");  // the module's, for a sphere level near 1 at that field
        QTest::addColumn<bool>("levels");       // the texture has its mipmap levels
        QTest::addColumn<bool>("stripes");      // the stripes are seen, else a smooth picture
        QTest::addColumn<bool>("minified");     // the draw finds the sphere minified
        QTest::newRow("narrow field on the equator: magnified")
            << true << 0.1f << 2.7f << true << true << false;
        QTest::newRow("narrow field, no levels: magnified") << true << 0.1f << 2.7f << false << true << false;
        QTest::newRow("wide field on the equator: minified") << true << 1.2f << 0.9f << true << false << true;
        QTest::newRow("wide field, no levels yet: drawn aliased")
            << true << 1.2f << 0.9f << false << true << true;
        QTest::newRow("navigation, texels of 0.7 pixel: full-size level")
            << false << 0.55f << 1.1f << true << true << false;
        QTest::newRow("navigation, wide field: minified") << false << 1.2f << 0.88f << true << false << true;
    }

    void moduleSphereSampling()
    {
        QFETCH(bool, planetarium);
        QFETCH(float, fieldOfView);
        QFETCH(float, luminosity);
        QFETCH(bool, levels);
        QFETCH(bool, stripes);
        QFETCH(bool, minified);
        RenderFixture gl;
        QVERIFY(gl.make(64, 64));
        EngineUnderTest &e = *gl.engine;
        observer(e, 0.7, 1.0);
        QImage picture(1024, 512, QImage::Format_RGBA8888);
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                picture.setPixelColor(x, y, x % 2 ? QColor(0, 255, 0) : QColor(0, 0, 0));
        QOpenGLTexture sphere(picture,
                              levels ? QOpenGLTexture::GenerateMipMaps : QOpenGLTexture::DontGenerateMipMaps);
        sphere.setMagnificationFilter(QOpenGLTexture::Linear);
        e.Planetarium = planetarium;
        e.CalculMatriceCiel(planetarium, units::SkyRadiusF);
        e.skyMatrix = e.MatriceCiel;
        e.modulesLoaded = true;
        DefModulesDef record;
        record.sphere = true;
        record.luminosity = luminosity;
        e.ModulesDef.push_back(record);
        e.moduleSphereTexture = &sphere;
        e.textured = true;
        e.homeGalaxy = true;
        e.primitiveMode = 5;
        e.Planete[0].Hauteur = -0.5; // night
        e.landscapeMesh2.vertexArray = new QOpenGLVertexArrayObject;
        e.landscapeMesh2.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        e.landscapeMesh2.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        QVERIFY(e.MakeLandscape(e.landscapeMesh2, 20, 40));
        // Looking at the picture's equator (x of the sphere) in the scene, its pole (z) up.
        const QMatrix4x4 model = e.SkyBackdropMatrix(false, planetarium);
        gl.look(model.mapVector(QVector3D(1, 0, 0)), model.mapVector(QVector3D(0, 0, 1)), fieldOfView);
        gl.clear();
        e.BindBasicProgram();
        // The sampling of the sphere's own draw: the kept picture, one pixel a texel at these fields,
        // would smooth the one-texel stripes (keptBackdropAtTheSizeOfItsDetail).
        e.backdropCacheEnabled = false;
        e.DrawSkyBackdrops(e.ComposeFrameState());
        const QImage image = gl.image();
        int least = 255, most = 0;
        for (int y = 8; y < image.height() - 8; ++y)
            for (int x = 8; x < image.width() - 8; ++x) {
                least = std::min(least, qGreen(image.pixel(x, y)));
                most = std::max(most, qGreen(image.pixel(x, y)));
            }
        const QString greens = QStringLiteral("green from %1 to %2").arg(least).arg(most);
        if (stripes)
            QVERIFY2(least < 40 && most > 200, qPrintable(greens));
        else
            QVERIFY2(most > 40 && most - least < 40, qPrintable(greens));
        QCOMPARE(e.moduleSphereMinified, minified);
        delete e.landscapeMesh2.vertexArray;
        delete e.landscapeMesh2.vertexBuffer;
        delete e.landscapeMesh2.indexBuffer;
        e.landscapeMesh2 = MeshHandles{};
        e.moduleSphereTexture = nullptr;
    }

    // The navigation view's module sphere is the first thing drawn over the cleared colour, its blend over
    // that colour done by a program of its own: every pixel is the picture's colour times the sphere's
    // level a, clamped, times its alpha b, plus the cleared colour times 1 - b, the alpha left as cleared,
    // as the framebuffer's blending gives it (the sphere drawn with the basic program when its own is
    // emptied, as when it does not build).
    void navigationSphereOverTheClearedColour_data()
    {
        // The module's luminosity: a = b = luminosity x 1.2 x 0.943 at a field of 0.8 rad on a dark sky.
        QTest::addColumn<float>("luminosity");
        QTest::newRow("half transparent over a blue clear") << 0.4419f;
        QTest::newRow("level above 1: the picture saturated, the clear hidden") << 1.7674f;
    }

    void navigationSphereOverTheClearedColour()
    {
        QFETCH(float, luminosity);
        RenderFixture gl;
        QVERIFY(gl.make(32, 32));
        EngineUnderTest &e = *gl.engine;
        observer(e, 0.7, 1.0);
        QImage picture(64, 32, QImage::Format_RGBA8888);
        picture.fill(QColor(0, 200, 100));
        QOpenGLTexture sphere(picture);
        e.Planetarium = false;
        e.CalculMatriceCiel(false, units::SkyRadiusF);
        e.skyMatrix = e.MatriceCiel;
        e.modulesLoaded = true;
        DefModulesDef record;
        record.sphere = true;
        record.luminosity = luminosity;
        e.ModulesDef.push_back(record);
        e.moduleSphereTexture = &sphere;
        e.textured = true;
        e.homeGalaxy = true;
        e.primitiveMode = 5;
        e.landscapeMesh2.vertexArray = new QOpenGLVertexArrayObject;
        e.landscapeMesh2.vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        e.landscapeMesh2.indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        QVERIFY(e.MakeLandscape(e.landscapeMesh2, 20, 40));
        const float clear[3] = {0.2f, 0.1f, 0.4f};
        std::copy(clear, clear + 3, e.frameState.clearColour);
        gl.look(QVector3D(0.3f, -0.5f, 0.8f), QVector3D(0, -1, 0), 0.8f);
        auto drawn = [&] {
            auto *f = QOpenGLContext::currentContext()->functions();
            f->glClearColor(clear[0], clear[1], clear[2], 1.0f);
            f->glClear(GL_COLOR_BUFFER_BIT);
            // The blending a frame starts with (the view's frame start).
            f->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            e.BindBasicProgram();
            e.DrawSkyBackdrops(e.ComposeFrameState());
            return gl.image();
        };
        QVERIFY(e.programSkyOverClear.isLinked());
        const QImage own = drawn();
        // The navigation view's moving camera would draw a kept picture again at each frame: the sphere
        // is drawn straight, though magnified here.
        QVERIFY(!e.backdropCache);
        e.programSkyOverClear.removeAllShaders();
        const QImage blended = drawn();
        float a = 0.0f, b = 0.0f;
        render3D::ModuleSphereLevels(0.8f, luminosity, e.luminositevoute, e.skyColor[3], false, e.GradientSky,
                                     e.Planete[0].Hauteur, a, b);
        const float alpha = std::min(b, 1.0f);
        const float texel[3] = {0.0f, 200.0f / 255.0f, 100.0f / 255.0f};
        const float factor[3] = {e.filterParams[0], e.filterParams[1], e.filterParams[1]};
        int expected[3];
        for (int i = 0; i < 3; ++i)
            expected[i] = int(std::lround(
                255.0f * (std::min(1.0f, texel[i] * a * factor[i]) * alpha + clear[i] * (1.0f - alpha))));
        const QRgb centre = own.pixel(16, 16);
        QVERIFY2(std::abs(qRed(centre) - expected[0]) <= 1 && std::abs(qGreen(centre) - expected[1]) <= 1 &&
                     std::abs(qBlue(centre) - expected[2]) <= 1 && qAlpha(centre) == 255,
                 qPrintable(QStringLiteral("drawn %1 %2 %3 %4, expected %5 %6 %7 255")
                                .arg(qRed(centre))
                                .arg(qGreen(centre))
                                .arg(qBlue(centre))
                                .arg(qAlpha(centre))
                                .arg(expected[0])
                                .arg(expected[1])
                                .arg(expected[2])));
        int largest = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x) {
                const QRgb p = own.pixel(x, y), q = blended.pixel(x, y);
                largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            }
        QVERIFY2(
            largest <= 1,
            qPrintable(QStringLiteral("largest difference from the blended draw %1 levels").arg(largest)));
        delete e.landscapeMesh2.vertexArray;
        delete e.landscapeMesh2.vertexBuffer;
        delete e.landscapeMesh2.indexBuffer;
        e.landscapeMesh2 = MeshHandles{};
        e.moduleSphereTexture = nullptr;
    }

    // Brightness of the two backdrops: the Milky Way fades with the sky blue level and grows with the
    // field of view; the module sphere's alpha follows the Sun's altitude under the gradient sky.
    void backdropLevels()
    {
        // k = (fov / 0.8) (1 - blue / 255)^10 (luminosity / 10) 12
        QCOMPARE_NEAR(render3D::MilkyWayIntensity(0.8f, 0, 2.0f), 2.4, 1e-6);
        QCOMPARE_NEAR(render3D::MilkyWayIntensity(0.8f, 255, 2.0f), 0.0, 1e-9);
        QCOMPARE_NEAR(render3D::MilkyWayIntensity(0.8f, 20, 2.0f) /
                          render3D::MilkyWayIntensity(0.8f, 0, 2.0f),
                      std::pow(235.0 / 255.0, 10.0), 1e-5);
        QCOMPARE_NEAR(render3D::MilkyWayIntensity(1.6f, 0, 2.0f), 4.8, 1e-5);
        float a = 0, b = 0;
        // Module luminosity 2, vault 1, fov 0.8 (z = 1): l = 2 x 1.2 x 0.943 = 2.2632; dark sky.
        render3D::ModuleSphereLevels(0.8f, 2.0f, 1.0f, 0, true, true, -0.15, a, b);
        QCOMPARE_NEAR(a, 2.2632, 1e-5);
        QCOMPARE_NEAR(b, 0.0, 1e-6); // Sun 0.15 rad below the horizon: not drawn
        render3D::ModuleSphereLevels(0.8f, 2.0f, 1.0f, 0, true, true, -0.2, a, b);
        QCOMPARE_NEAR(b, 1.5, 1e-5); // 0.2 rad below: the smaller of a and 1.5
        render3D::ModuleSphereLevels(0.8f, 2.0f, 1.0f, 0, true, false, -0.15, a, b);
        QCOMPARE_NEAR(b, a, 1e-6); // no gradient sky: b = a
        render3D::ModuleSphereLevels(0.8f, 2.0f, 1.0f, 51, false, true, 0.5, a, b);
        QCOMPARE_NEAR(a, 2.2632 - 0.2, 1e-5); // navigation 3D: l - s for both
        QCOMPARE_NEAR(b, a, 1e-6);
        // General precession 50.29" a year: 26 years after 2000.0 about 0.3632 degree.
        QCOMPARE_NEAR(render3D::BackdropPrecessionDegrees(2451544.5 + 26 * 365.2422), 26 * 50.29 / 3600.0,
                      2e-4);
    }

    // Zoom ramp k and opacity: full ramp 0.55 from a field of 0.24 rad, (0.5^0.7 - 0.45) at 0.12,
    // nothing below about 0.079; opacity cos^10 x k capped at 0.7, 0.85 of it for Andromeda, Aries
    // and Leo Minor (indices 0, 5, 48).
    void artworkRampAndOpacity_data()
    {
        QTest::addColumn<float>("fov");
        QTest::addColumn<float>("cosine");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("k");       // negative: no artwork
        QTest::addColumn<double>("opacity"); // negative: skipped
        QTest::newRow("wide, straight on") << 0.8f << 1.0f << 13 << 0.55 << 0.55;
        QTest::newRow("0.24 rad, straight on") << 0.24f << 1.0f << 13 << 0.55 << 0.55;
        QTest::newRow("0.12 rad") << 0.12f << 1.0f << 13 << (std::pow(0.5, 0.7) - 0.45)
                                  << (std::pow(0.5, 0.7) - 0.45);
        QTest::newRow("0.08 rad, just on")
            << 0.08f << 1.0f << 13 << (std::pow(0.16 / 0.3, 0.7) / 1.3895814 - 0.45)
            << (std::pow(0.16 / 0.3, 0.7) / 1.3895814 - 0.45);
        QTest::newRow("0.078 rad, off") << 0.078f << 1.0f << 13 << -1.0 << -1.0;
        QTest::newRow("Andromeda") << 0.8f << 1.0f << 0 << 0.55 << 0.55 * 0.85;
        QTest::newRow("Aries") << 0.8f << 1.0f << 5 << 0.55 << 0.55 * 0.85;
        QTest::newRow("Leo Minor") << 0.8f << 1.0f << 48 << 0.55 << 0.55 * 0.85;
        QTest::newRow("0.9 off axis") << 0.8f << 0.9f << 13 << 0.55 << std::pow(0.9, 10) * 0.55;
        QTest::newRow("behind: even power") << 0.8f << -1.0f << 13 << 0.55 << 0.55;
    }
    void artworkRampAndOpacity()
    {
        QFETCH(float, fov);
        QFETCH(float, cosine);
        QFETCH(int, index);
        QFETCH(double, k);
        QFETCH(double, opacity);
        const float ramp = render3D::ArtworkZoomRamp(fov);
        if (k < 0) {
            QVERIFY(ramp < 0.0f);
            return;
        }
        QCOMPARE_NEAR(ramp, k, 1e-5);
        QCOMPARE_NEAR(render3D::ArtworkOpacity(cosine, ramp, index), opacity, 1e-5);
        // A k above 0.7 would be capped.
        QCOMPARE_NEAR(render3D::ArtworkOpacity(1.0f, 0.9f, 13), 0.7, 1e-6);
    }

    void artworkPictureNames_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("picture");
        QTest::newRow("Andromede") << "Andromede"
                                   << "Constellations/andromeda";
        QTest::newRow("Pegase") << "Pegase"
                                << "Constellations/pegasus";
        QTest::newRow("UrsaMinor") << "UrsaMinor"
                                   << "Constellations/ursa-minor";
        QTest::newRow("UrsaMajor") << "UrsaMajor"
                                   << "Constellations/ursamajor";
        QTest::newRow("Camelo_pardalus") << "Camelo_pardalus"
                                         << "Constellations/camelo_pardalus";
        QTest::newRow("TriAus") << "TriAus"
                                << "Constellations/triaus";
        QTest::newRow("unknown name") << "Triangulum"
                                      << "";
        QTest::newRow("case matters") << "orion"
                                      << "";
    }
    void artworkPictureNames()
    {
        QFETCH(QString, figure);
        QFETCH(QString, picture);
        QCOMPARE(render3D::ArtworkPictureName(figure), picture);
        // Every name of the shipped table has a picture the holder knows.
        for (const DefFigureConstellation &f : ConstellationFigureTable)
            QVERIFY2(ConstellationFigures::FigureNames.end() !=
                         std::find(ConstellationFigures::FigureNames.begin(),
                                   ConstellationFigures::FigureNames.end(),
                                   render3D::ArtworkPictureName(f.Image)),
                     qPrintable(f.Image));
    }

    // A white picture is centred where its constellation is seen, north and south of the equator,
    // drawn with opacity 0.55 straight on; the pressure setting is as before.
    void artworkPictureOnItsConstellation_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("latitudeDeg");
        QTest::newRow("Cassiopeia, 45 N") << "Cassiopeia" << 45.0;
        QTest::newRow("Orion, 45 N") << "Orion" << 45.0;
        QTest::newRow("Centaurus, 30 S") << "Centaurus" << -30.0;
        QTest::newRow("Columba, 10 S") << "Columba" << -10.0;
    }
    void artworkPictureOnItsConstellation()
    {
        QFETCH(QString, figure);
        QFETCH(double, latitudeDeg);
        TemporaryHome home;
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        const auto record = std::find_if(ConstellationFigureTable.begin(), ConstellationFigureTable.end(),
                                         [&](const DefFigureConstellation &f) { return f.Image == figure; });
        QVERIFY(record != ConstellationFigureTable.end());
        const double ra = record->AscensionDroite, dec = record->Declinaison;
        const double lat = latitudeDeg * units::DegreesToRadians;
        observer(e, lat, ra + 0.2);
        e.Pression = 1013.0;
        e.primitiveMode = 5;
        // Only this constellation near the view centre.
        const auto savedNames = ConstellationNames;
        for (DefConstellation &c : ConstellationNames) {
            c.AscensionDroite = 0.0;
            c.Declinaison = 10.0;
        }
        ConstellationNames[size_t(record->Constellation)].AscensionDroite = ra;
        ConstellationNames[size_t(record->Constellation)].Declinaison = dec;
        e.viewCentreRa = ra;
        e.viewCentreDec = dec;
        ConstellationFigures holder(home.dataDirectory(), 2, 0, 0, e.glContext, e.glSurface);
        QImage white(8, 8, QImage::Format_RGBA8888);
        white.fill(Qt::white);
        const QString picture = render3D::ArtworkPictureName(figure);
        for (size_t i = 0; i < holder.figures.size(); ++i)
            if (picture == QLatin1String(ConstellationFigures::FigureNames[i]))
                holder.figures[i] = new QOpenGLTexture(white);
        e.constellationFigures = &holder;
        double azimuth = 0, altitude = 0;
        horizontal(ra + 0.2, lat, ra, dec, azimuth, altitude);
        const QVector3D centre = horizontalDirection(azimuth, altitude) * units::SkyRadiusF;
        gl.look(centre, upFor(centre), 1.4f);
        gl.clear();
        e.BindBasicProgram();
        e.DrawConstellationArtwork(e.ComposeFrameState());
        ConstellationNames = savedNames;
        const QImage image = gl.image();
        QCOMPARE(e.Pression, 1013.0);
        int n = 0;
        const QPointF lit = litCentroid(image, 30, n);
        const QPointF where = gl.project(centre);
        QVERIFY2(n > 1000, qPrintable(QStringLiteral("%1 pixels lit").arg(n)));
        // The picture is some 100 pixels across (3.2 pixels a degree); the centroid of its trapezoid
        // lies within a pixel or two of its centre vertex. Turned about the chord from the first to
        // the middle vertex of its lower row, Cassiopeia landed 11 pixels (4 degrees) aside.
        QCOMPARE_NEAR(lit.x(), where.x(), 3.0);
        QCOMPARE_NEAR(lit.y(), where.y(), 3.0);
        // Straight on: a = 0.55, colour (a, 0.9 a, 0.9 a) x alpha 0.9 a, added.
        const QRgb c = image.pixel(int(where.x()), int(where.y()));
        QCOMPARE_NEAR(qRed(c), 255.0 * 0.55 * 0.495, 3.0);
        QCOMPARE_NEAR(qGreen(c), 255.0 * 0.495 * 0.495, 3.0);
        if (figure == QLatin1String("Orion"))
            image.convertToFormat(QImage::Format_RGB32).save(QStringLiteral("/tmp/backdrops-artwork.png"));
    }

    // The panorama sphere: J2000 unit vectors with the picture's equirectangular coordinates, and
    // every index inside the vertex list (the Milky Way was drawn on a 62-index tube before).
    void panoramaMesh()
    {
        const MeshArrays<SimpleVertex> mesh =
            CelestialVaultArrays(render3D::MilkyWayMeshRings, render3D::MilkyWayMeshSegments);
        QCOMPARE(int(mesh.indices.size()),
                 render3D::MilkyWayMeshRings * (render3D::MilkyWayMeshSegments + 1) * 2);
        for (quint16 index : mesh.indices)
            QVERIFY(index < mesh.vertices.size());
        for (const SimpleVertex &v : mesh.vertices) {
            const double ra = v.uv[0] * units::TwoPi, dec = (v.uv[1] - 0.5) * units::Pi;
            QCOMPARE_NEAR(v.position[0], std::cos(dec) * std::cos(ra), 1e-6);
            QCOMPARE_NEAR(v.position[1], std::cos(dec) * std::sin(ra), 1e-6);
            QCOMPARE_NEAR(v.position[2], std::sin(dec), 1e-6);
        }
    }
};

QTEST_MAIN(BackdropsTest)
#include "gltest_backdrops.moc"
