// The coordinate grids and the constellation lines drawn for real into an
// offscreen framebuffer: a right ascension line and a declination line (or an
// azimuth and an altitude line) cross at the pixel where the observer sees
// that crossing, the middle of a grid cell stays dark, and a stick-figure
// segment of the real table joins the pixels of its two stars placed from the
// published catalogue positions.
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"

#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace
{

constexpr double kLatitude = units::QuarterPi; // observer at 45 degrees north
constexpr int kSize = 192;                     // window pixels (square)

// Observer at latitude 45 degrees on day (Julian day; J2000 by default: no precession), no refraction.
void observer(EngineUnderTest &e, double lst, double day = 2451545.0)
{
    e.Planetarium = true;
    e.Landscape = false;
    e.JourJulien = day;
    e.LatitudeObservateur = kLatitude;
    e.SinLatitude = std::sin(kLatitude);
    e.CosLatitude = std::cos(kLatitude);
    e.Pression = 0.0;
    e.TempsSideralLocal = lst;
    e.CalculMatriceCiel(true, units::SkyRadiusF);
    e.skyMatrix = e.MatriceCiel;
    e.fadeCounters.fill(1);
    e.ShowRaDecGrid = e.ShowAzAltGrid = e.Equator = e.Ecliptic = false;
    e.ConstellationsDrawings = e.ConstellationsBorders = false;
    e.skyLabels.clear();
}

// Azimuth (from north through east) and altitude of (ra, dec) of the date by the textbook formulas
// (Meeus 13.5, 13.6, azimuth counted from north), radians.
void horizontalPlace(double lst, double ra, double dec, double &azimuth, double &altitude)
{
    const double H = lst - ra;
    altitude =
        std::asin(std::sin(kLatitude) * std::sin(dec) + std::cos(kLatitude) * std::cos(dec) * std::cos(H));
    azimuth =
        std::atan2(std::sin(H), std::cos(H) * std::sin(kLatitude) - std::tan(dec) * std::cos(kLatitude)) +
        units::Pi;
}

// Faces azimuth az at altitude alt with field fov; the view-centre values of the celestial-sphere pass.
void face(RenderFixture &gl, double lst, double az, double alt, float fov)
{
    EngineUnderTest &e = *gl.engine;
    gl.look(horizontalDirection(az, alt), QVector3D(0, -1, 0), fov);
    e.MatriceVueProjection = e.mvpMatrix;
    e.viewCentreAzimuth = units::FoldTwoPi(-az);
    e.viewCentreAltitude = alt;
    double ra = 0, dec = 0;
    CalculsAstronomiques::HorizontalVersEquatorial(ra, dec, lst, kLatitude, az, alt);
    e.viewCentreRa = ra;
    e.viewCentreDec = dec;
}

QPointF pixelOf(const RenderFixture &gl, double lst, double ra, double dec)
{
    double az = 0, alt = 0;
    horizontalPlace(lst, ra, dec, az, alt);
    return gl.project(horizontalDirection(az, alt) * units::SkyRadiusF);
}

// Hours, minutes, seconds of right ascension and sign, degrees, arcminutes, arcseconds to radians.
double hms(double h, double m, double s)
{
    return (h + m / 60.0 + s / 3600.0) * units::HoursToRadians;
}
double dms(int sign, double d, double m, double s)
{
    return sign * (d + m / 60.0 + s / 3600.0) * units::DegreesToRadians;
}

// The picture as the tests read it (pixel by pixel), opaque, for saving.
QImage opaque(const QImage &image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            out.setPixel(x, y, qRgb(qRed(c), qGreen(c), qBlue(c)));
        }
    return out;
}

QString where(QPointF p)
{
    return QStringLiteral("at %1,%2").arg(p.x()).arg(p.y());
}

} // namespace

class GridsGlTest : public QObject
{
    Q_OBJECT
    // One context for the whole run: the sky line batch keeps its index-buffer bookkeeping per process.
    std::unique_ptr<RenderFixture> fixture;

  private slots:
    void initTestCase()
    {
        fixture = std::make_unique<RenderFixture>();
        QVERIFY(fixture->make(kSize, kSize));
    }
    void cleanupTestCase() { fixture.reset(); }

    void gridLinesCrossWhereProjected_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<double>("lookAzimuth");
        QTest::addColumn<double>("lookAltitude");
        QTest::addColumn<float>("fov");
        QTest::addColumn<double>("day");
        // Field 0.3 rad: step 5 degrees (placed through the sky matrix); 0.12: step 2.5 (equatorial) or
        // 2 (horizontal), placed through the horizontal reduction. The planetarium's equatorial grid is
        // the one of the date: in 2026 its lines lie 0.36 degree (about 4 pixels at 0.3 rad) from the
        // J2000 ones, and they must still cross at the date's place of their crossing.
        constexpr double j2000 = 2451545.0, year2026 = 2461041.5; // 2026 January 1, 0 h UT
        QTest::newRow("ra/dec, south, 0.3") << false << units::Pi << 0.6 << 0.3f << j2000;
        QTest::newRow("ra/dec, south-east, 0.12") << false << 2.4 << 0.5 << 0.12f << j2000;
        QTest::newRow("ra/dec, south, 0.3, 2026") << false << units::Pi << 0.6 << 0.3f << year2026;
        QTest::newRow("ra/dec, south-east, 0.12, 2026") << false << 2.4 << 0.5 << 0.12f << year2026;
        QTest::newRow("ra/dec, east, 0.3, 2026") << false << units::HalfPi << 0.4 << 0.3f << year2026;
        QTest::newRow("az/alt, north, 0.3") << true << 0.0 << 0.5 << 0.3f << j2000;
        QTest::newRow("az/alt, north, 0.12") << true << 0.0 << 0.7 << 0.12f << j2000;
        QTest::newRow("az/alt, east, 0.3") << true << units::HalfPi << 0.5 << 0.3f << j2000;
        QTest::newRow("az/alt, south-west, 0.12") << true << 3.9 << 0.6 << 0.12f << j2000;
        QTest::newRow("az/alt, east, 0.3, 2026") << true << units::HalfPi << 0.5 << 0.3f << year2026;
    }
    void gridLinesCrossWhereProjected()
    {
        QFETCH(bool, horizontal);
        QFETCH(double, lookAzimuth);
        QFETCH(double, lookAltitude);
        QFETCH(float, fov);
        QFETCH(double, day);
        const double lst = 1.3;
        RenderFixture &gl = *fixture;
        EngineUnderTest &e = *gl.engine;
        observer(e, lst, day);
        face(gl, lst, lookAzimuth, lookAltitude, fov);
        e.ShowRaDecGrid = !horizontal;
        e.ShowAzAltGrid = horizontal;
        e.LabelStyles[LABEL_RA_DEC_GRID].color = PackedColor(255, 255, 255);
        e.LabelStyles[LABEL_AZ_ALT_GRID].color = PackedColor(255, 255, 255);
        gl.clear();
        QVERIFY(e.BeginSkyLines());
        if (horizontal)
            e.DrawFrameGrid(e.ComposeFrameState(), SKY_GRID_AZ_ALT);
        else
            e.DrawRaDecGrid(e.ComposeFrameState());
        const QImage image = gl.image();

        // The crossing nearest the view centre and the middle of a cell beside it.
        const float step = horizontal ? (fov > 0.2f ? 5.0f : 2.0f) : (fov > 0.2f ? 5.0f : 2.5f);
        double lon = 0, lat = 0;
        if (horizontal) {
            lon = lookAzimuth * units::RadiansToDegrees;
            lat = lookAltitude * units::RadiansToDegrees;
        } else {
            lon = e.viewCentreRa * units::RadiansToDegrees;
            lat = e.viewCentreDec * units::RadiansToDegrees;
        }
        const double lon0 = std::round(lon / step) * step, lat0 = std::round(lat / step) * step;
        const double k = units::DegreesToRadians;
        auto pixel = [&](double lonDeg, double latDeg) {
            return horizontal ? gl.project(horizontalDirection(lonDeg * k, latDeg * k) * units::SkyRadiusF)
                              : pixelOf(gl, lst, lonDeg * k, latDeg * k);
        };
        const QPointF crossing = pixel(lon0, lat0);
        QVERIFY2(QRectF(4, 4, kSize - 8, kSize - 8).contains(crossing), qPrintable(where(crossing)));
        QVERIFY2(brightestAround(image, crossing, 1) > 150, qPrintable(where(crossing)));
        // Both lines through the crossing: a quarter step along each is still on a line.
        for (const QPointF &along : {pixel(lon0 + step / 4, lat0), pixel(lon0, lat0 + step / 4)})
            QVERIFY2(brightestAround(image, along, 1) > 150, qPrintable(where(along)));
        for (double dLon : {-0.5, 0.5})
            for (double dLat : {-0.5, 0.5}) {
                const QPointF middle = pixel(lon0 + dLon * step, lat0 + dLat * step);
                if (!QRectF(2, 2, kSize - 4, kSize - 4).contains(middle))
                    continue;
                QVERIFY2(brightestAround(image, middle, 1) == 0, qPrintable(where(middle)));
            }
        QVERIFY(litPixels(image, 100) > 200);

        // The crossing labels sit on crossings; the first of each pair is turned along the meridian (or
        // vertical circle) and the second along the parallel, so a few pixels that way are on a line.
        int labels = 0;
        for (size_t n = 0; n + 1 < e.skyLabels.size(); n += 2) {
            const SkyLabel &first = e.skyLabels[n], &second = e.skyLabels[n + 1];
            const QPointF at(first.x, first.y);
            if (!QRectF(8, 8, kSize - 16, kSize - 16).contains(at))
                continue;
            ++labels;
            QCOMPARE(first.type, horizontal ? 5 : 4);
            QVERIFY2(brightestAround(image, at, 1) > 150, qPrintable(where(at)));
            for (const SkyLabel *label : {&first, &second}) {
                const QPointF along =
                    at + 5.0 * QPointF(std::cos(label->rotation), std::sin(label->rotation));
                QVERIFY2(brightestAround(image, along, 1) > 150, qPrintable(where(along)));
            }
        }
        QVERIFY(labels > 0);
    }

    // Betelgeuse to Alnitak, one segment of the stick figure of Orion; published J2000 places from the
    // Yale Bright Star Catalogue, 5th ed. (HR 2061: 5h55m10.3s +7d24'25"; HR 1948: 5h40m45.5s -1d56'34";
    // HR 1903, Alnilam: 5h36m12.8s -1d12'07").
    void constellationSegmentJoinsItsStars()
    {
        const double betelgeuseRa = hms(5, 55, 10.3), betelgeuseDec = dms(1, 7, 24, 25);
        const double alnitakRa = hms(5, 40, 45.5), alnitakDec = dms(-1, 1, 56, 34);
        const double alnilamRa = hms(5, 36, 12.8), alnilamDec = dms(-1, 1, 12, 7);
        const double lst = betelgeuseRa; // Betelgeuse on the meridian
        RenderFixture &gl = *fixture;
        EngineUnderTest &e = *gl.engine;
        observer(e, lst);
        face(gl, lst, units::Pi, 0.8, 0.3f);
        e.ConstellationsDrawings = true;
        e.constellationLineIntensity = 1.0f;
        e.LabelStyles[LABEL_FIGURES].color = PackedColor(255, 255, 255);
        gl.clear();
        QVERIFY(e.BeginSkyLines());
        e.DrawConstellationLines(e.ComposeFrameState());
        const QImage image = gl.image();
        const QPointF a = pixelOf(gl, lst, betelgeuseRa, betelgeuseDec);
        const QPointF b = pixelOf(gl, lst, alnitakRa, alnitakDec);
        QVERIFY2(QLineF(a, b).length() > 30, qPrintable(where(b - a)));
        for (double t : {0.2, 0.4, 0.6, 0.8}) {
            const QPointF p = a + t * (b - a);
            QVERIFY2(brightestAround(image, p, 1) > 150, qPrintable(where(p)));
        }
        // Ten pixels beside the middle of the segment, on the side away from the belt: dark.
        const QPointF middle = (a + b) / 2;
        const QPointF belt = pixelOf(gl, lst, alnilamRa, alnilamDec);
        QPointF away(a.y() - b.y(), b.x() - a.x()); // perpendicular to the segment
        away /= std::hypot(away.x(), away.y());
        if (QPointF::dotProduct(away, middle - belt) < 0)
            away = -away;
        const QPointF outside = middle + 10 * away;
        QVERIFY2(brightestAround(image, outside, 2) == 0, qPrintable(where(outside)));
    }

    // The "Equator" label of right ascension 95 degrees is queued when that point is in view (on the
    // meridian, facing south), and none is queued facing north where no labelled point is in view.
    void equatorLabelsWhereInView()
    {
        const double lst = 95.0 * units::DegreesToRadians;
        RenderFixture &gl = *fixture;
        EngineUnderTest &e = *gl.engine;
        observer(e, lst);
        e.BuildSkyReferenceTables();
        e.Equator = true;
        for (double azimuth : {units::Pi, 0.0}) {
            face(gl, lst, azimuth, units::QuarterPi, 0.5f);
            e.glyphQueue.clear();
            e.DrawEquatorLabels(e.ComposeFrameState());
            if (azimuth == 0.0) {
                QVERIFY(e.glyphQueue.empty());
                continue;
            }
            QVERIFY(!e.glyphQueue.empty());
            QVERIFY(e.glyphQueue.size() <= size_t(QStringLiteral("Equator").size()));
            QCOMPARE(e.glyphQueue.front().kind, 15);
        }
        e.glyphQueue.clear();
    }

    // A picture of both grids, the figures, the equator and the ecliptic; saved when
    // ORVALON3_TEST_SCREENSHOT names a file.
    void screenshot()
    {
        const QString path = qEnvironmentVariable("ORVALON3_TEST_SCREENSHOT");
        if (path.isEmpty())
            QSKIP("ORVALON3_TEST_SCREENSHOT not set");
        const double lst = hms(5, 40, 0);
        RenderFixture &gl = *fixture;
        EngineUnderTest &e = *gl.engine;
        observer(e, lst);
        e.Obliquite = 23.4392911 * units::DegreesToRadians;
        e.CosObliquite = std::cos(e.Obliquite);
        e.SinObliquite = std::sin(e.Obliquite);
        e.BuildSkyReferenceTables();
        face(gl, lst, units::Pi, 0.7, 0.6f);
        e.ShowRaDecGrid = e.ShowAzAltGrid = e.Equator = e.Ecliptic = e.ConstellationsDrawings = true;
        e.ConstellationsBorders = true;
        e.constellationLineIntensity = 1.0f;
        e.LabelStyles = StartupLabelStyles();
        gl.clear();
        QVERIFY(e.BeginSkyLines());
        e.DrawEquatorLine(e.ComposeFrameState());
        e.DrawEclipticLine(e.ComposeFrameState());
        e.DrawConstellationBorders(e.ComposeFrameState());
        e.DrawConstellationLines(e.ComposeFrameState());
        e.DrawRaDecGrid(e.ComposeFrameState());
        e.DrawFrameGrid(e.ComposeFrameState(), SKY_GRID_AZ_ALT);
        QVERIFY(opaque(gl.image()).save(path));
    }
};

QTEST_MAIN(GridsGlTest)
#include "gltest_grids.moc"
