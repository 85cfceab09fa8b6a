// The sky line batch drawn for real into an offscreen framebuffer: strips
// closed on the way are drawn at the next flush in the order they were closed
// (a later translucent strip lies over an earlier one where they cross), the
// picture is the one of flushing each strip as soon as it is closed, and a
// chain whose segments reuse the previous endpoint (with precession on) draws
// the same picture as the same strip built from unshared endpoints. Segments
// in horizontal coordinates are drawn around the view centre whichever way the
// view faces.
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"

#include <QtTest>

#include <cmath>
#include <vector>

using namespace testsupport;

namespace
{

constexpr double kLatitude = units::QuarterPi; // observer at 45 degrees north
constexpr int kSize = 160;                     // window pixels (square)
constexpr double kLst = 1.0;                   // local sidereal time, rad

struct Segment {
    quint32 colour; // packed blue, green, red, alpha from the highest byte down
    double ra0, dec0, ra1, dec1;
};

// Observer at latitude 45 degrees facing the azimuth (the meridian by default) 40 degrees up, field
// of view fov (rad); date dayJd.
void observer(RenderFixture &gl, double dayJd, double az = units::Pi, float fov = 0.8f)
{
    EngineUnderTest &e = *gl.engine;
    e.Planetarium = true;
    e.Landscape = false;
    e.JourJulien = dayJd;
    e.LatitudeObservateur = kLatitude;
    e.SinLatitude = std::sin(kLatitude);
    e.CosLatitude = std::cos(kLatitude);
    e.Pression = 0.0;
    e.TempsSideralLocal = kLst;
    e.CalculMatriceCiel(true, units::SkyRadiusF);
    e.skyMatrix = e.MatriceCiel;
    const double alt = 40.0 * units::DegreesToRadians;
    gl.look(horizontalDirection(az, alt), QVector3D(0, -1, 0), fov);
    e.viewCentreAzimuth = units::FoldTwoPi(-az);
    e.viewCentreAltitude = alt;
    double ra = 0, dec = 0;
    CalculsAstronomiques::HorizontalVersEquatorial(ra, dec, kLst, kLatitude, az, alt);
    e.viewCentreRa = ra;
    e.viewCentreDec = dec;
}

// A chain of n segments of one colour from (ra, dec) in steps (dra, ddec), rad.
std::vector<Segment> chain(quint32 colour, double ra, double dec, double dra, double ddec, int n)
{
    std::vector<Segment> out;
    for (int i = 0; i < n; ++i)
        out.push_back({colour, ra + i * dra, dec + i * ddec, ra + (i + 1) * dra, dec + (i + 1) * ddec});
    return out;
}

QImage draw(RenderFixture &gl, const std::vector<std::vector<Segment>> &strips, bool flushEachStrip,
            bool precess)
{
    EngineUnderTest &e = *gl.engine;
    gl.clear();
    if (!e.BeginSkyLines())
        return QImage();
    for (const std::vector<Segment> &strip : strips) {
        for (const Segment &s : strip)
            e.AddSkyLine(s.colour, false, false, false, precess, s.ra0, s.dec0, s.ra1, s.dec1, {}, {}, false);
        if (flushEachStrip)
            e.AddSkyLine(0, false, false, false, false, 0, 0, 0, 0, {}, {}, true);
    }
    e.AddSkyLine(0, false, false, false, false, 0, 0, 0, 0, {}, {}, true);
    return gl.image();
}

int differingPixels(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

int litPixels(const QImage &a)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFFu) != 0;
    return n;
}

} // namespace

class SkyLineBatchGlTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<RenderFixture> fixture;

    // Three translucent strips across the view centre: red along a parallel, then green along an
    // hour circle, then blue along a slanted path; each crosses the others.
    std::vector<std::vector<Segment>> crossingStrips() const
    {
        const EngineUnderTest &e = *fixture->engine;
        const double ra = e.viewCentreRa, dec = e.viewCentreDec, d = units::DegreesToRadians;
        return {chain(0x0000FF80u, ra - 12 * d, dec, 3 * d, 0, 8),
                chain(0x00FF0080u, ra, dec - 12 * d, 0, 3 * d, 8),
                chain(0xFF000080u, ra - 10 * d, dec - 10 * d, 2.5 * d, 2.5 * d, 8)};
    }

  private slots:
    void initTestCase()
    {
        fixture = std::make_unique<RenderFixture>();
        QVERIFY(fixture->make(kSize, kSize));
    }
    void cleanupTestCase() { fixture.reset(); }

    // The strips closed by a change of colour wait for the flush; the picture is the one of drawing each
    // strip as soon as it is closed, at J2000 and at a date where the endpoints are precessed.
    void batchedStripsDrawAsClosed_data()
    {
        QTest::addColumn<double>("day");
        QTest::addColumn<bool>("precess");
        QTest::newRow("J2000") << 2451545.0 << false;
        QTest::newRow("2030, precessed") << 2462502.5 << true;
    }
    void batchedStripsDrawAsClosed()
    {
        QFETCH(double, day);
        QFETCH(bool, precess);
        RenderFixture &gl = *fixture;
        observer(gl, day);
        const auto strips = crossingStrips();
        const QImage eachFlushed = draw(gl, strips, true, precess);
        const QImage batched = draw(gl, strips, false, precess);
        QVERIFY(litPixels(batched) > kSize);
        QCOMPARE(differingPixels(batched, eachFlushed), 0);
    }

    // Where the green strip (closed second) crosses the red one, green is blended over red: half of
    // the red left under half of green.
    void laterStripLiesOver()
    {
        RenderFixture &gl = *fixture;
        observer(gl, 2451545.0);
        const auto strips = crossingStrips();
        const QImage image = draw(gl, {strips[0], strips[1]}, false, false);
        const QPointF centre = gl.project([&] {
            QVector3D p;
            gl.engine->StarPosition3D(0, true, false, p, float(gl.engine->viewCentreDec),
                                      float(gl.engine->viewCentreRa), units::SkyRadiusF);
            return p;
        }());
        int best = -1;
        QRgb over = 0;
        for (int y = int(centre.y()) - 3; y <= int(centre.y()) + 3; ++y)
            for (int x = int(centre.x()) - 3; x <= int(centre.x()) + 3; ++x) {
                const QRgb c = image.pixel(x, y);
                if (qRed(c) > 0 && qGreen(c) > best) {
                    best = qGreen(c);
                    over = c;
                }
            }
        QVERIFY2(best > 0, "no crossing pixel near the view centre");
        QVERIFY2(qGreen(over) > qRed(over), qPrintable(QStringLiteral("crossing %1").arg(over, 8, 16)));
    }

    // A chain drawn forwards (each segment starts on the previous end, the endpoint is reused) and the
    // same segments given last first (each joins at the front of the strip; no endpoint repeats) give
    // one strip and the same picture.
    void sharedEndpointsGiveTheSamePicture()
    {
        RenderFixture &gl = *fixture;
        observer(gl, 2462502.5);
        const double ra = gl.engine->viewCentreRa, dec = gl.engine->viewCentreDec,
                     d = units::DegreesToRadians;
        const std::vector<Segment> forwards = chain(0xFFFF00C0u, ra - 15 * d, dec - 5 * d, 2 * d, 1 * d, 15);
        std::vector<Segment> backwards;
        for (auto it = forwards.rbegin(); it != forwards.rend(); ++it)
            backwards.push_back(*it);
        const QImage a = draw(gl, {forwards}, false, true);
        const QImage b = draw(gl, {backwards}, false, true);
        QVERIFY(litPixels(a) > kSize / 2);
        QCOMPARE(differingPixels(a, b), 0);
    }

    // Segments in horizontal coordinates are kept around the direction the view faces, whichever it
    // is: a cross of 2 degrees on the view centre, in a field narrow enough for the ends far from it
    // to be left out, is drawn facing south, east, west and north-west.
    void horizontalSegmentsAroundTheViewCentre_data()
    {
        QTest::addColumn<double>("azimuth");
        QTest::newRow("south") << 180.0;
        QTest::newRow("east") << 90.0;
        QTest::newRow("west") << 270.0;
        QTest::newRow("north-west") << 315.0;
    }
    void horizontalSegmentsAroundTheViewCentre()
    {
        QFETCH(double, azimuth);
        RenderFixture &gl = *fixture;
        const double d = units::DegreesToRadians, az = azimuth * d, alt = 40.0 * d;
        observer(gl, 2451545.0, az, 0.1f);
        EngineUnderTest &e = *gl.engine;
        gl.clear();
        QVERIFY(e.BeginSkyLines());
        e.AddSkyLine(0xFFFFFFFFu, true, false, false, false, az - d, alt, az + d, alt, {}, {}, false);
        e.AddSkyLine(0xFFFFFFFFu, true, false, false, false, az, alt - d, az, alt + d, {}, {}, false);
        e.AddSkyLine(0, false, false, false, false, 0, 0, 0, 0, {}, {}, true);
        const QImage image = gl.image();
        // Each arm is about 2 / 5.7 of the view's 160 pixels long.
        QVERIFY2(litPixels(image) > kSize / 2, qPrintable(QString::number(litPixels(image))));
        int nearCentre = 0;
        for (int y = kSize / 2 - 2; y <= kSize / 2 + 2; ++y)
            for (int x = kSize / 2 - 2; x <= kSize / 2 + 2; ++x)
                nearCentre += (image.pixel(x, y) & 0xFFFFFFu) != 0;
        QVERIFY(nearCentre > 0);
    }
};

QTEST_MAIN(SkyLineBatchGlTest)
#include "gltest_sky_line_batch.moc"
