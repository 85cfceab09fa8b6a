// The catalogue-star pass drawing for real: a star at a known place is as
// bright as its colour and brightness say, over the area of its quad (and one too faint to show leaves
// the sky black), and every star of a frame whose quads fill several batches
// reaches the window, whatever the number of threads of the pass.
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "sky/StarQuads.h"

#include <QOpenGLExtraFunctions>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace
{

// The stars in zone 1, every other zone empty; zone centres at the view centre (0, 0).
void setCatalogue(EngineUnderTest &e, const std::vector<DefStarsLevel1> &stars)
{
    e.GaiaStarsLevel1 = stars;
    for (size_t z = 0; z < e.GaiaZonesLevel1.size(); ++z) {
        e.GaiaZonesLevel1[z].endIndex = z == 0 ? 0 : std::int64_t(stars.size());
        e.GaiaZonesLevel1[z].centreRa = 0.0;
        e.GaiaZonesLevel1[z].centreDec = 0.0;
    }
}

// Navigation-3D sky (no precession, no horizon) seen along +z with a field of 0.8 rad.
void skyAlongZ(RenderFixture &gl)
{
    EngineUnderTest &e = *gl.engine;
    e.Planetarium = false;
    e.skyMatrix.setToIdentity();
    e.skyMatrix.scale(units::SkyRadiusF);
    e.starBrightnessScale = 1.0f;
    e.MagnitudeLimiteTravail = 7.5f;
    e.ContrasteCouleursEtoiles = 0.0f;
    e.viewCentreRa = 0.0;
    e.viewCentreDec = 0.0;
    gl.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
}

// Scene direction of (ra, dec) in the navigation-3D sky.
QVector3D skyDirection(double ra, double dec)
{
    return QVector3D(float(-std::cos(dec) * std::sin(ra)), float(std::sin(dec)),
                     float(std::cos(dec) * std::cos(ra)));
}

// Half width (pixels) of the quad of a star of brightness b in a sky whose magnitude-0 stars have
// brightness 1, focal pixels per unit of tangent: 0.01 b on the 2.01 sphere, times the square root of b
// over the bright stars' knee (0.25) above it.
double quadHalfWidth(double b, double focal)
{
    return 0.01 / 2.01 * b * focal * std::sqrt(std::max(1.0, b / 0.25));
}

// Draws the pass into a cleared window; returns the primitives drawn.
GLuint drawPass(RenderFixture &gl)
{
    QOpenGLExtraFunctions *extra = gl.target.context.extraFunctions();
    GLuint query = 0;
    extra->glGenQueries(1, &query);
    gl.clear();
    extra->glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    gl.beginStars();
    gl.engine->DrawStars(gl.engine->ComposeFrameState());
    gl.drawRemainingStars();
    extra->glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    extra->glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    extra->glDeleteQueries(1, &query);
    return primitives;
}

} // namespace

class StarBrightnessTest : public QObject
{
    Q_OBJECT
  private slots:
    // At a field of 0.8 rad the threshold is Tb = tan(0.16) and the gain 2: a star is drawn when
    // 2 (b - Tb) > 0.1, at the intensity t = min(1, 2 x kStarIntensityPerGain x b). Its quad is
    // 0.01 x b / 2.01 rad on either side of its place, times the square root of b over the bright stars'
    // knee above it (a magnitude-0 star has brightness 1), at least 1.6 pixels; a quad widened to that keeps
    // the star's light, its intensity times the area it should have over the area it gets, and is not
    // drawn under 0.02. A star without spectral class is white: it shows 255 x its intensity on a white
    // sprite.
    void starAsBrightAsItsColour_data()
    {
        QTest::addColumn<float>("aboveThreshold"); // b - Tb
        QTest::addColumn<int>("expected");         // channel value at the star, 0 = nothing drawn
        // 60.5 pixels per unit of tangent over the window's half height.
        const double focal = 60.5 / std::tan(0.4);
        const auto drawn = [&](double above) {
            const double b = std::tan(0.2 * 0.8) + above;
            const double t = std::min(1.0, 2.0 * double(kStarIntensityPerGain) * b);
            const double natural = quadHalfWidth(b, focal);
            const double kept = std::min(1.0, (natural / 1.6) * (natural / 1.6));
            return 2.0 * above <= 0.1 || t * kept < 0.02 ? 0 : qRound(255 * t * kept);
        };
        QTest::newRow("2 (b - Tb) = 0.08: not drawn") << 0.04f << 0;
        QTest::newRow("a quad of half a pixel: its light too faint to draw") << 0.2f << drawn(0.2);
        QTest::newRow("widened quad") << 1.5f << drawn(1.5);
        QTest::newRow("wide quad") << 2.5f << drawn(2.5);
        QTest::newRow("t capped at 1") << 5.0f << drawn(5.0);
        QVERIFY(drawn(0.2) == 0 && drawn(1.5) > 30 && drawn(1.5) < 100 && drawn(2.5) > 100 &&
                drawn(2.5) < 200 && drawn(5.0) == 255);
    }
    void starAsBrightAsItsColour()
    {
        QFETCH(float, aboveThreshold);
        QFETCH(int, expected);
        // An odd window: the view direction falls on the centre of pixel (80, 60).
        RenderFixture gl;
        QVERIFY(gl.make(161, 121));
        EngineUnderTest &e = *gl.engine;
        skyAlongZ(gl);
        const double ra = 0.0, dec = 0.0;
        DefStarsLevel1 s;
        s.ra = float(ra);
        s.dec = float(dec);
        s.magnitude = 1.0f;
        s.work = std::tan(0.2f * 0.8f) + aboveThreshold;
        s.spectral = 'X'; // no spectral class: white
        setCatalogue(e, {s});
        drawPass(gl);
        const QImage image = gl.image();
        const QPointF at = gl.project(skyDirection(ra, dec) * units::SkyRadiusF);
        QCOMPARE_NEAR(at.x(), 80.5, 1e-3);
        QCOMPARE_NEAR(at.y(), 60.5, 1e-3);
        QCOMPARE_NEAR(brightestAround(image, at, 1), expected, 3);
        if (expected == 0) {
            QCOMPARE(litPixels(image, 0), 0);
            return;
        }
        // The quad: 0.02 x b scene units wide at 2.01 (times the bright stars' growth), seen at 0.8 rad
        // over 120 pixels, at least 3.2 pixels wide.
        const double pixels = std::max(3.2, 2.0 * quadHalfWidth(double(s.work), 60.5 / std::tan(0.4)));
        const int lit = litPixels(image, 0);
        QVERIFY2(std::abs(lit - pixels * pixels) <= 4.0 * pixels + 4.0,
                 qPrintable(QStringLiteral("%1 lit, quad %2 pixels wide").arg(lit).arg(pixels)));
    }

    // 9000 stars in view: 36000 quad vertices, more than one batch of 32000. Every star is drawn
    // (two triangles each) with one thread or eight, and the pictures are the same.
    void everyStarOfSeveralBatchesDrawn()
    {
        RenderFixture gl;
        QVERIFY(gl.make(200, 150));
        EngineUnderTest &e = *gl.engine;
        skyAlongZ(gl);
        QRandomGenerator random(5);
        std::vector<DefStarsLevel1> stars;
        for (int i = 0; i < 9000; ++i) {
            DefStarsLevel1 s;
            s.ra = float(random.bounded(0.4) - 0.2);
            s.dec = float(random.bounded(0.3) - 0.15);
            s.magnitude = 5.0f * float(i) / 9000.0f;    // brighter than the limit of 5.75 at this scale
            s.work = 0.8f + float(random.bounded(0.5)); // bright enough to be drawn in a widened quad
            s.spectral = "OBAFGKM"[i % 7];
            stars.push_back(s);
        }
        setCatalogue(e, stars);
        const int threadsWere = starPassThreadCounts[0];
        starPassThreadCounts[0] = 1;
        const GLuint one = drawPass(gl);
        const QImage pictureOne = gl.image();
        starPassThreadCounts[0] = 8;
        const GLuint eight = drawPass(gl);
        const QImage pictureEight = gl.image();
        starPassThreadCounts[0] = threadsWere;
        QCOMPARE(one, GLuint(2 * 9000));
        QCOMPARE(eight, GLuint(2 * 9000));
        QCOMPARE(pictureEight, pictureOne);
    }
};

QTEST_MAIN(StarBrightnessTest)
#include "gltest_star_brightness.moc"
