// The facts of the frame that the view keeps and the drawing passes read, through the real view and
// its real paint under the test display: a main view in a temporary home whose data folder holds
// one Gaia part 2 zone file before the view is made, its GL start in an offscreen context, the
// observer of the default settings on 2000 January 1 at 0 h, the start-up look (south, 0.2 rad up)
// and one bright fixture star 0.12 rad east and 0.1 rad above the window centre.
// - A screen turned to portrait, as the windowing system reports it, gives the frame the portrait
//   projection: the field of view then spans the window's narrow side, so the star moves towards
//   the centre by tan(F / 2) / tan(F / (2 aspect)).
// - The seeing distortion of a narrow field runs on the view's clock: between two frames it
//   advances by the time that passed.
// - The Gaia part 2 zones around the view are paged once the view's clock is 300 ms past the last
//   camera change; at rest a frame pages nothing, and once the user speeds the time up every frame
//   pages again.
#include "OneStarSky.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/TYPE.h"
#include "catalogues/ZoneReaders.h"
#include "catalogues/ZoneRecordWriters.h"
#include "ephemeris/BodyIndex.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"

#include <QScreen>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>

using namespace onestar;
using namespace testsupport;

namespace
{

constexpr int Size = 256;
constexpr int GaiaZone = 1;
constexpr int GaiaZoneStars = 5;

// Brightness-weighted centre (pixels) of what stands above the background within r pixels of at.
QPointF litCentre(const QImage &image, QPointF at, int r, int background)
{
    double sx = 0, sy = 0, sw = 0;
    for (int y = int(at.y()) - r; y <= int(at.y()) + r; ++y)
        for (int x = int(at.x()) - r; x <= int(at.x()) + r; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const QRgb c = image.pixel(x, y);
            const double w = std::max(0, std::max({qRed(c), qGreen(c), qBlue(c)}) - background);
            sx += w * x;
            sy += w * y;
            sw += w;
        }
    return sw > 0 ? QPointF(sx / sw + 0.5, sy / sw + 0.5) : QPointF(-1, -1);
}

} // namespace

class FrameStateTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<TestView> view;
    OffscreenTarget target;
    std::unique_ptr<QOpenGLTexture> white;
    double starAzimuth = 0, starAltitude = 0;
    double centreRa = 0, centreDec = 0;

    void positions() { view->placeBodies(true); }

    // The star's window place in a frame painted now (the background is the night sky's blue 34).
    QPointF paintedStar()
    {
        TestView &v = *view;
        target.Clear();
        v.paint();
        const QImage image = target.Image();
        const QVector3D ndc =
            v.mvpMatrix.map(horizontalDirection(starAzimuth, starAltitude) * units::SkyRadiusF);
        const QPointF at((1.0 + ndc.x()) / 2.0 * Size, (1.0 - ndc.y()) / 2.0 * Size);
        if (brightestAround(image, at, 3) <= 120)
            return QPointF(-1, -1);
        return litCentre(image, at, 8, 40);
    }

  private slots:
    void initTestCase()
    {
        SetMessageBoxFunction(quietBox);
        home = std::make_unique<TemporaryHome>();
        // One Gaia part 2 zone file installed before the view starts.
        QByteArray zone;
        for (int i = 0; i < GaiaZoneStars; ++i) {
            GaiaFileRecord star;
            star.raDegrees = float(10.0 + 0.01 * i);
            star.decDegrees = -20.0f;
            star.magnitude = 9.0;
            star.sourceId = 1000 + i;
            zone += EncodeGaiaPart23Record(star);
        }
        QDir().mkpath(home->dataDirectory() + QStringLiteral("/cat/Gaia_EDR3_part_2"));
        writeFile(GaiaPart2ZoneFile(home->dataDirectory(), GaiaZone), zone);

        view = std::make_unique<TestView>();
        QVERIFY(target.Create(4, 1, Size, Size));
        view->startGL();
        QVERIFY(view->glContext == &target.context);
        TestView &v = *view;
        QVERIFY(v.gaiaZonesEnabled);
        v.LargeurVue = v.HauteurVue = Size;
        white = installWhitePictures(v);

        setJ2000Midnight(v);
        v.Planetarium = true;
        positions();
        QVERIFY(v.Planete[BodySun].Hauteur < -0.5);
        v.FieldOfView = 0.75f;
        v.LookTowards(units::Pi + 0.01, 0.2);
        equatorialOf(units::Pi + 0.01, 0.2, v.LatitudeObservateur, v.TempsSideralLocal, centreRa, centreDec);

        // One bright star as Gaia part 1, every zone centred on it; BSC5 empty.
        starAzimuth = units::Pi + 0.01 + 0.12;
        starAltitude = 0.3;
        double ra = 0, dec = 0;
        equatorialOf(starAzimuth, starAltitude, v.LatitudeObservateur, v.TempsSideralLocal, ra, dec);
        installOneGaiaStar(v, ra, dec);
        // The Gaia part 2 zone index: the installed zone at the window centre, the others far north.
        for (size_t k = 0; k < v.GaiaZonesLevel2.size(); ++k) {
            v.GaiaZonesLevel2[k].centreRa = 4.0;
            v.GaiaZonesLevel2[k].centreDec = 1.4;
        }
        v.GaiaZonesLevel2[GaiaZone].centreRa = centreRa;
        v.GaiaZonesLevel2[GaiaZone].centreDec = centreDec;
        v.StarsNames = false;
        v.ConstellationsNames = false;
        v.GaiaPartie2 = false;
        v.GradientSky = false;
        v.Landscape = false;
        v.sceneStarted = true;
    }

    void cleanupTestCase()
    {
        if (QScreen *screen = view->screen())
            QWindowSystemInterface::handleScreenOrientationChange(screen, Qt::LandscapeOrientation);
        QWindowSystemInterface::flushWindowSystemEvents();
        target.context.makeCurrent(&target.surface);
        view->whiteTexture = view->starPictureTexture = nullptr;
        white.reset();
        view.reset();
        home.reset();
        SetMessageBoxFunction(nullptr);
    }

    // A window three quarters as wide as high: in landscape the field F spans its height, in
    // portrait its width, and every window offset from the centre shrinks by
    // tan(F / 2) / tan(F / (2 x 0.75)) = 0.7211 (F = 0.75 rad).
    void portraitScreenSpansTheFieldAcrossTheWidth()
    {
        TestView &v = *view;
        QScreen *screen = v.screen();
        QVERIFY(screen);
        v.LargeurVue = 192;
        v.HauteurVue = 256;
        QCOMPARE(screen->orientation() == Qt::PortraitOrientation, false);
        const QPointF landscape = paintedStar();
        QVERIFY2(landscape.x() >= 0, "no star in the landscape frame");

        QWindowSystemInterface::handleScreenOrientationChange(screen, Qt::PortraitOrientation);
        QTRY_COMPARE(screen->orientation(), Qt::PortraitOrientation);
        const QPointF portrait = paintedStar();
        QWindowSystemInterface::handleScreenOrientationChange(screen, Qt::LandscapeOrientation);
        QTRY_COMPARE(screen->orientation(), Qt::LandscapeOrientation);
        v.LargeurVue = v.HauteurVue = Size;
        QVERIFY2(portrait.x() >= 0, "no star in the portrait frame");

        const QPointF centre(Size / 2.0, Size / 2.0);
        const double before = std::hypot(landscape.x() - centre.x(), landscape.y() - centre.y());
        const double after = std::hypot(portrait.x() - centre.x(), portrait.y() - centre.y());
        QVERIFY2(before > 20.0, qPrintable(QString::number(before)));
        const double expected = std::tan(0.375) / std::tan(0.375 / 0.75);
        QCOMPARE_NEAR(after / before, expected, 0.03);
        // The star keeps its direction from the centre.
        const double turn = std::atan2(portrait.y() - centre.y(), portrait.x() - centre.x()) -
                            std::atan2(landscape.y() - centre.y(), landscape.x() - centre.x());
        QCOMPARE_NEAR(turn, 0.0, 0.05);
    }

    // A field of 0.01 rad with the gradient sky draws through the seeing capture; its distortion
    // clock takes the time between two frames from the view's clock (at most 250 ms a frame).
    void seeingRunsOnTheViewsClock()
    {
        TestView &v = *view;
        v.GradientSky = true;
        v.FieldOfView = 0.01f;
        v.LookTowards(starAzimuth, starAltitude);
        target.Clear();
        v.paint();
        const bool redirected = v.seeingRedirected;
        const double start = v.seeingClockMs;
        const qint64 t0 = v.elapsedClock.elapsed();
        // Wait on the view's own clock, not on a sleep.
        QTRY_VERIFY_WITH_TIMEOUT(v.elapsedClock.elapsed() >= t0 + 60, 10000);
        target.Clear();
        v.paint();
        const double advanced = v.seeingClockMs - start;
        v.GradientSky = false;
        v.FieldOfView = 0.75f;
        v.LookTowards(units::Pi + 0.01, 0.2);
        if (!redirected)
            QSKIP("the seeing capture could not be made in this GL context");
        QVERIFY2(advanced >= 60.0 && advanced <= 250.0, qPrintable(QString::number(advanced)));
    }

    // Gaia part 2 at a field of 0.15 rad: the zone under the view is paged once the view's clock
    // is 300 ms past the last camera change; a later frame at rest pages nothing (no zone changed
    // for the tick's brightness step); after the user's "faster" command every frame pages again.
    void gaiaZonesPageOnTheViewsClockAndInFastAnimation()
    {
        TestView &v = *view;
        v.GaiaPartie2 = true;
        v.FieldOfView = 0.15f;
        v.LookTowards(units::Pi + 0.01, 0.2);
        QTRY_VERIFY_WITH_TIMEOUT(v.elapsedClock.elapsed() - v.lastCameraChangeMs > 300, 10000);
        target.Clear();
        v.paint(); // level 2 comes on
        target.Clear();
        v.paint();
        QVERIFY(v.gaiaLevel2Active);
        QCOMPARE(v.gaiaLoadedZones[0], GaiaZone);
        QCOMPARE(int(v.GaiaStarsLevel2.size()), GaiaZoneStars);
        QVERIFY(v.starZonesChanged);

        // The tick's brightness step takes the new zone in: each of its stars gets the brightness of its
        // magnitude; a frame at rest pages nothing.
        v.StarBrightnessLevels();
        QVERIFY(!v.starZonesChanged);
        for (const DefStarsLevel2 &star : v.GaiaStarsLevel2) {
            QVERIFY(star.work[0] > 0.0f);
            QCOMPARE(star.work[0], v.StarBrightnessLookup(star.magnitude));
        }
        target.Clear();
        v.paint();
        QVERIFY(!v.starZonesChanged);

        // Time sped up by the user: the same view pages again at every frame.
        v.IncreaseTimeSpeed();
        QVERIFY(v.timeRate > 1.0 && !v.RealTime);
        target.Clear();
        v.paint();
        QVERIFY(v.starZonesChanged);
        QCOMPARE(int(v.GaiaStarsLevel2.size()), GaiaZoneStars);
        v.StarBrightnessLevels();
        target.Clear();
        v.paint();
        QVERIFY(v.starZonesChanged);

        v.SetNormalTimeRate();
        v.GaiaPartie2 = false;
        v.FieldOfView = 0.75f;
    }
};

QTEST_MAIN(FrameStateTest)
#include "gltest_frame_state.moc"
