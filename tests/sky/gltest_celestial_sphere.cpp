// The celestial-sphere pass drawing for real into an offscreen framebuffer.
// Orion from latitude 45 degrees north on 2000 January 1 at 12:00 UT and
// longitude 162.04 degrees east (22:48 local mean time, local sidereal time
// 5.5 h): Sirius, Betelgeuse and Rigel light the pixels where their published
// J2000 places project (hour angle and altitude by the textbook formulas,
// Meeus 13.5 and 13.6), the sky elsewhere stays dark, the view centre comes
// back as the place the camera looks at, and nothing is drawn while the
// catalogues are still being merged.
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "ephemeris/ConstellationNameTables.h"
#include "sky/CelestialSphereLimits.h"
#include "sky/SkyLabelKinds.h"

#include <QtEndian>
#include <QtTest>

#include <cmath>

using namespace testsupport;

namespace
{

constexpr double Latitude = 45.0 * units::DegreesToRadians;
constexpr double SiderealTime = 5.5 * units::HoursToRadians;

// Published J2000 places (Hipparcos, as given by SIMBAD): right ascension h m s, declination d m s.
struct CatalogueStar {
    const char *name;
    double ra;  // rad
    double dec; // rad
    float magnitude;
};
double hms(double h, double m, double s)
{
    return (h + m / 60.0 + s / 3600.0) * units::HoursToRadians;
}
double dms(double d, double m, double s)
{
    const double sign = d < 0 ? -1.0 : 1.0;
    return sign * (std::abs(d) + m / 60.0 + s / 3600.0) * units::DegreesToRadians;
}
const CatalogueStar Sirius{"Sirius", hms(6, 45, 8.917), dms(-16, 42, 58.02), -1.46f};
const CatalogueStar Betelgeuse{"Betelgeuse", hms(5, 55, 10.305), dms(7, 24, 25.43), 0.42f};
const CatalogueStar Rigel{"Rigel", hms(5, 14, 32.272), dms(-8, 12, 5.90), 0.13f};

// Azimuth (from north through east) and altitude of a place at the observer's sidereal time.
void horizontal(double ra, double dec, double &azimuth, double &altitude)
{
    const double H = SiderealTime - ra;
    altitude =
        std::asin(std::sin(Latitude) * std::sin(dec) + std::cos(Latitude) * std::cos(dec) * std::cos(H));
    azimuth = std::atan2(std::sin(H), std::cos(H) * std::sin(Latitude) - std::tan(dec) * std::cos(Latitude)) +
              units::Pi;
}

DefStarsLevel1 catalogueRecord(const CatalogueStar &s, float brightness)
{
    DefStarsLevel1 r;
    r.ra = float(s.ra);
    r.dec = float(s.dec);
    r.magnitude = s.magnitude;
    r.work = brightness;
    r.spectral = 'A';
    return r;
}

// Observer, camera towards azimuth 170 degrees at altitude 35 degrees (0.8 rad field), the three
// stars as zone 1 of Gaia part 1 (brightest first), BSC5 empty, both lists merged.
void setUpOrion(RenderFixture &gl)
{
    EngineUnderTest &e = *gl.engine;
    e.Planetarium = true;
    e.Landscape = false;
    e.JourJulien = 2451545.0; // the epoch: no precession
    e.LatitudeObservateur = Latitude;
    e.SinLatitude = std::sin(Latitude);
    e.CosLatitude = std::cos(Latitude);
    e.Pression = 0.0; // geometric places: the test compares with them
    e.TempsSideralLocal = SiderealTime;
    e.CalculMatriceCiel(true, units::SkyRadiusF);
    e.skyMatrix = e.MatriceCiel;
    e.frameState.skyColor[3] = 20; // darkest sky blue the frame gives
    e.GaiaPartie2 = false;
    e.StarsNames = false;
    e.ConstellationsNames = false;
    gl.look(horizontalDirection(170.0 * units::DegreesToRadians, 35.0 * units::DegreesToRadians),
            QVector3D(0, -1, 0), 0.8f);
    e.MatriceVueProjection = e.mvpMatrix;
    e.GaiaStarsLevel1 = {catalogueRecord(Sirius, 1.5f), catalogueRecord(Rigel, 1.2f),
                         catalogueRecord(Betelgeuse, 1.2f)};
    for (size_t z = 0; z < e.GaiaZonesLevel1.size(); ++z) {
        e.GaiaZonesLevel1[z].endIndex = z == 0 ? 0 : std::int64_t(e.GaiaStarsLevel1.size());
        e.GaiaZonesLevel1[z].centreRa = hms(5, 40, 0);
        e.GaiaZonesLevel1[z].centreDec = 0.0;
    }
    e.BSC5Stars.clear();
    for (auto &zone : e.BSC5Zones)
        zone.endIndex = 0;
}

QPointF expectedPixel(const RenderFixture &gl, const CatalogueStar &s)
{
    double azimuth = 0, altitude = 0;
    horizontal(s.ra, s.dec, azimuth, altitude);
    return gl.project(horizontalDirection(azimuth, altitude) * units::SkyRadiusF);
}

} // namespace

class CelestialSphereTest : public QObject
{
    Q_OBJECT
  private slots:
    void orionLandsWhereSeen()
    {
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        setUpOrion(gl);
        EngineUnderTest &e = *gl.engine;
        gl.clear();
        e.DrawCelestialSphere(e.ComposeFrameState());
        const QImage image = gl.image();
        // Opaque copy for a person to look at (the cleared framebuffer has alpha 0).
        image.convertToFormat(QImage::Format_RGB32).save(QStringLiteral("/tmp/skypass-orion.png"));

        QImage elsewhere = image;
        for (const CatalogueStar &s : {Sirius, Betelgeuse, Rigel}) {
            const QPointF at = expectedPixel(gl, s);
            QVERIFY2(image.rect().contains(at.toPoint()), s.name);
            QVERIFY2(brightestAround(image, at, 2) > 60,
                     qPrintable(QStringLiteral("%1 not lit at %2, %3").arg(s.name).arg(at.x()).arg(at.y())));
            for (int y = int(at.y()) - 8; y <= int(at.y()) + 8; ++y)
                for (int x = int(at.x()) - 8; x <= int(at.x()) + 8; ++x)
                    if (elsewhere.rect().contains(x, y))
                        elsewhere.setPixel(x, y, 0);
        }
        // Dark away from the stars: a pixel between them and the whole frame outside their discs.
        QCOMPARE(brightestAround(image, QPointF(30, 30), 3), 0);
        QCOMPARE(litPixels(elsewhere, 0), 0);
        // Sirius rises later than Orion: it is left (east) of Rigel when facing south.
        QVERIFY(expectedPixel(gl, Sirius).x() < expectedPixel(gl, Rigel).x());

        // The frame's sky state: the view centre is the J2000 place under the window centre
        // (azimuth 170, altitude 35 degrees through the textbook inverse formulas, Meeus 13.5/13.6).
        const double A = 170.0 * units::DegreesToRadians - units::Pi, h = 35.0 * units::DegreesToRadians;
        const double dec =
            std::asin(std::sin(Latitude) * std::sin(h) - std::cos(Latitude) * std::cos(h) * std::cos(A));
        const double H =
            std::atan2(std::sin(A), std::cos(A) * std::sin(Latitude) + std::tan(h) * std::cos(Latitude));
        const double ra = units::FoldTwoPi(SiderealTime - H);
        QCOMPARE_NEAR(e.viewCentreRa, ra, 1e-4);
        QCOMPARE_NEAR(e.viewCentreDec, dec, 1e-4);
        QCOMPARE_NEAR(e.viewCentreAltitude, h, 1e-4);
        // The working limits of a 0.8 rad field: 9.25 for the stars, 1 / 1.6 + 7 for the deep sky.
        QCOMPARE_NEAR(e.MagnitudeLimiteTravail, 9.25, 1e-5);
        QCOMPARE_NEAR(e.workingDeepSkyLimit, 7.625, 1e-5);
        QCOMPARE(e.lastSkyFieldOfView, 0.8f);
    }

    // While a catalogue is still being merged the pass draws nothing and keeps last frame's labels.
    void nothingDrawnWhileCataloguesMerge_data()
    {
        QTest::addColumn<bool>("bsc5Pending");
        QTest::addColumn<bool>("gaiaPending");
        QTest::newRow("Gaia part 1 pending") << false << true;
        QTest::newRow("BSC5 pending") << true << false;
        QTest::newRow("both merged") << false << false;
    }
    void nothingDrawnWhileCataloguesMerge()
    {
        QFETCH(bool, bsc5Pending);
        QFETCH(bool, gaiaPending);
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        setUpOrion(gl);
        EngineUnderTest &e = *gl.engine;
        if (gaiaPending)
            e.GaiaZonesLevel1[184].endIndex += 5;
        if (bsc5Pending)
            e.BSC5Zones[50].endIndex = 2;
        SkyLabel kept;
        kept.text = QStringLiteral("last frame");
        kept.type = 6;
        e.skyLabels = {kept};
        gl.clear();
        e.DrawCelestialSphere(e.ComposeFrameState());
        const bool ready = !bsc5Pending && !gaiaPending;
        QCOMPARE(e.SkyCataloguesReady(), ready);
        QCOMPARE(litPixels(gl.image(), 0) > 0, ready);
        QCOMPARE(e.skyLabels.empty(), ready);
    }

    // The frame's fade counters: names switched on fade in, names switched off are hidden again.
    void nameCountersFollowTheSettings()
    {
        RenderFixture gl;
        QVERIFY(gl.make(64, 64));
        setUpOrion(gl);
        EngineUnderTest &e = *gl.engine;
        e.StarsNames = true;
        e.NomsObjetsCielProfond = false;
        e.fadeCounters.fill(10);
        for (int frame = 0; frame < 3; ++frame)
            e.DrawCelestialSphere(e.ComposeFrameState());
        QCOMPARE(e.fadeCounters[7], 7);  // star names
        QCOMPARE(e.fadeCounters[6], 10); // deep-sky names off
        e.StarsNames = false;
        e.DrawCelestialSphere(e.ComposeFrameState());
        QCOMPARE(e.fadeCounters[7], 10);
    }
    // Constellation names: the Latin name in upper case (kept as written in Russian), at the window
    // point of the constellation's label place, none with the language setting 0.
    void constellationNameLabel_data()
    {
        QTest::addColumn<int>("namesLanguage");
        QTest::addColumn<int>("interfaceLanguage");
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin, upper case") << 3 << 0 << "ORION";
        QTest::newRow("abbreviation") << 2 << 0 << "ORI";
        QTest::newRow("Latin, Russian interface") << 3 << 5 << "Orion";
        QTest::newRow("language 0: none") << 0 << 0 << "";
    }
    void constellationNameLabel()
    {
        QFETCH(int, namesLanguage);
        QFETCH(int, interfaceLanguage);
        QFETCH(QString, text);
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        setUpOrion(gl);
        EngineUnderTest &e = *gl.engine;
        // Orion's label place (5.5 h, +1 degree in the table as built) in radians, as the scene set-up
        // leaves it; every other row stays as built and lies elsewhere.
        auto orion =
            std::find_if(ConstellationNames.begin(), ConstellationNames.end(),
                         [](const DefConstellation &c) { return c.Abreviation == QStringLiteral("Ori"); });
        QVERIFY(orion != ConstellationNames.end());
        const DefConstellation built = *orion;
        orion->AscensionDroite = built.AscensionDroite * units::HoursToRadians;
        orion->Declinaison = built.Declinaison * units::DegreesToRadians;
        e.ConstellationsNames = true;
        e.ConstellationsLanguage = namesLanguage;
        e.Language = interfaceLanguage;
        e.fadeCounters[FADE_CONSTELLATION_NAMES] = 3;
        e.DrawCelestialSphere(e.ComposeFrameState());
        double azimuth = 0, altitude = 0;
        horizontal(orion->AscensionDroite, orion->Declinaison, azimuth, altitude);
        const QPointF expected = gl.project(horizontalDirection(azimuth, altitude) * units::SkyRadiusF);
        *orion = built;
        const auto label = std::find_if(e.skyLabels.begin(), e.skyLabels.end(), [](const SkyLabel &l) {
            return l.type == 16 && l.objectIndex == 59;
        });
        if (text.isEmpty()) {
            QVERIFY(label == e.skyLabels.end());
            QCOMPARE(e.fadeCounters[FADE_CONSTELLATION_NAMES], FadeHidden);
            return;
        }
        QVERIFY(label != e.skyLabels.end());
        QCOMPARE(label->text, text);
        QCOMPARE_NEAR(label->x, expected.x(), 0.5);
        QCOMPARE_NEAR(label->y, expected.y(), 0.5);
        QCOMPARE(label->alpha, 1.0f);
        QCOMPARE(e.fadeCounters[FADE_CONSTELLATION_NAMES], 2);
    }

    // Navigation 3D at 3.4e6 million km from the Sun: the six distance-faded elements get counter 3
    // (the constellation names lower theirs to 2 when drawn), switched-off ones keep it, and the
    // pass flushes the text queue itself.
    void navigationDistanceFading()
    {
        RenderFixture gl;
        QVERIFY(gl.make(64, 64));
        setUpOrion(gl);
        EngineUnderTest &e = *gl.engine;
        e.Planetarium = false;
        e.PositionObservateur[0] = 3.4e6;
        e.PositionObservateur[1] = e.PositionObservateur[2] = 0.0;
        e.ShowRaDecGrid = false;
        e.fadeCounters.fill(FadeHidden);
        e.DrawCelestialSphere(e.ComposeFrameState());
        QVERIFY(e.skyDistanceRuleActive);
        for (int c : {FADE_RA_DEC_GRID, FADE_EQUATOR, FADE_ECLIPTIC, FADE_BORDERS, FADE_CONSTELLATION_LINES,
                      FADE_CONSTELLATION_NAMES})
            QCOMPARE(e.fadeCounters[size_t(c)], 3);
        QCOMPARE(e.fadeCounters[FADE_ORBITS], FadeHidden);
        QVERIFY(e.glyphQueue.empty());
        // Back within 1e6 million km the rule stops and switched-off elements are hidden again.
        e.PositionObservateur[0] = 150.0;
        e.DrawCelestialSphere(e.ComposeFrameState());
        QVERIFY(!e.skyDistanceRuleActive);
        QCOMPARE(e.fadeCounters[FADE_CONSTELLATION_NAMES], FadeHidden);
    }
    // Zoomed in below 0.1 rad with Gaia parts 2 and 3: the frame that finds a new zone under the view
    // pages it into both levels once; the next frames of an unchanged view read no zone again and
    // leave the zone stars' brightness alone.
    void gaiaZonesPagedOnceForAStillView()
    {
        TemporaryHome home;
        RenderFixture gl;
        QVERIFY(gl.make(64, 64));
        setUpOrion(gl);
        EngineUnderTest &e = *gl.engine;
        e.RepertoireDonnees = QDir::homePath() + QStringLiteral("/Orvalon3");
        gl.look(horizontalDirection(170.0 * units::DegreesToRadians, 35.0 * units::DegreesToRadians),
                QVector3D(0, -1, 0), 0.09f);
        e.MatriceVueProjection = e.mvpMatrix;
        e.GaiaPartie2 = true;
        e.GaiaPart3 = true;
        e.gaiaZonesEnabled = true;
        e.viewClock.start();
        e.lastCameraChangeMs = -1000;
        // The first narrow frame turns both levels on (and places the sky for them); no zone yet.
        e.DrawCelestialSphere(e.ComposeFrameState());
        QVERIFY(e.gaiaLevel2Active);
        QVERIFY(e.gaiaLevel3Active);
        QVERIFY(e.GaiaStarsLevel2.empty());

        // Zone 10 now lies under the view centre, with 5 stars in part 2 and 4 in part 3.
        e.UpdateSkyViewCentre(e.ComposeFrameState());
        const double ra = e.viewCentreRa, dec = e.viewCentreDec;
        e.GaiaZonesLevel2[10].centreRa = ra;
        e.GaiaZonesLevel2[10].centreDec = dec;
        const auto writeZone = [&](const char *part, int records) {
            const QString folder = e.RepertoireDonnees + QStringLiteral("/cat/Gaia_EDR3_part_%1").arg(part);
            QVERIFY(QDir().mkpath(folder));
            QFile file(folder + QStringLiteral("/0010.dat"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < records; ++i) {
                char record[26] = {};
                qToLittleEndian(float(ra * units::RadiansToDegrees + 0.001 * i), record);
                qToLittleEndian(float(dec * units::RadiansToDegrees), record + 4);
                qToLittleEndian(qint16(12000), record + 16);
                qToLittleEndian(qint64(1000 + i), record + 18);
                file.write(record, 26);
            }
        };
        writeZone("2", 5);
        writeZone("3", 4);
        e.starZonesChanged = false; // read and cleared by the tick
        e.DrawCelestialSphere(e.ComposeFrameState());
        QCOMPARE(e.gaiaWantedCount, 1);
        QCOMPARE(int(e.GaiaStarsLevel2.size()), 5);
        QCOMPARE(int(e.GaiaStarsLevel3.size()), 4);
        QVERIFY(e.starZonesChanged);

        e.starZonesChanged = false;
        for (int frame = 0; frame < 3; ++frame) {
            e.DrawCelestialSphere(e.ComposeFrameState());
            QVERIFY(!e.gaiaPagedThisFrame);
            QVERIFY(!e.starZonesChanged);
            QCOMPARE(int(e.GaiaStarsLevel2.size()), 5);
            QCOMPARE(int(e.GaiaStarsLevel3.size()), 4);
        }
    }
    // The label step queues grid labels at any opacity with the saturated, tripled colour and their
    // rotation, and star names only above opacity 0.3.
    void labelStepQueuesByKind()
    {
        RenderFixture gl;
        QVERIFY(gl.make(64, 64));
        setUpOrion(gl);
        EngineUnderTest &e = *gl.engine;
        e.LabelStyles[LABEL_RA_DEC_GRID].color = PackedColor(100, 80, 20);
        e.LabelStyles[LABEL_STARS_NAMES].color = PackedColor(200, 200, 200);
        e.StarsNames = true;
        e.fadeCounters.fill(2);
        auto label = [](int kind, float x, float alpha, const char *text) {
            SkyLabel l;
            l.type = kind;
            l.x = x;
            l.y = 20;
            l.alpha = alpha;
            l.text = QString::fromLatin1(text);
            l.rotation = kind == SKY_LABEL_RA_DEC_GRID ? 0.5f : 0.0f;
            return l;
        };
        e.skyLabels = {label(SKY_LABEL_RA_DEC_GRID, 10, 0.0f, "A"), label(SKY_LABEL_STAR_NAME, 30, 0.3f, "B"),
                       label(SKY_LABEL_STAR_NAME, 50, 0.31f, "C")};
        e.glyphQueue.clear();
        e.DrawSkyLabels(e.ComposeFrameState());
        QCOMPARE(int(e.glyphQueue.size()), 2);
        const GlyphQueueEntry &grid = e.glyphQueue[0];
        // Counter 2: alpha 255 / 2 = 127.5 -> 128; red 3 x 100 saturated to 255 -> 127.5 -> 128 (the
        // wrapped value would give 44 / 2 = 22); green 240 / 2 = 120; blue 60 / 2 = 30.
        QCOMPARE(int(grid.colour[0]), 128);
        QCOMPARE(int(grid.colour[1]), 128);
        QCOMPARE(int(grid.colour[2]), 120);
        QCOMPARE(int(grid.colour[3]), 30);
        QCOMPARE(grid.rotation, 0.5f);
        QCOMPARE(grid.codePoint, qint32('A'));
        QCOMPARE(e.glyphQueue[1].codePoint, qint32('C')); // opacity 0.3 is not drawn
        QCOMPARE(e.fadeCounters[FADE_STAR_NAMES], 1);     // lowered by the name step first
    }
    // Gaia tile stars at a 0.04 rad field land where their J2000 places project; a star exactly at
    // the working limiting magnitude is drawn, one 0.001 fainter is not.
    void gaiaTileStarsLandWhereSeen()
    {
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        setUpOrion(gl);
        EngineUnderTest &e = *gl.engine;
        const double ra = Betelgeuse.ra, dec = Betelgeuse.dec;
        double azimuth = 0, altitude = 0;
        horizontal(ra, dec, azimuth, altitude);
        gl.look(horizontalDirection(azimuth, altitude), QVector3D(0, -1, 0), 0.04f);
        e.viewCentreRa = ra;
        e.viewCentreDec = dec;
        e.gaiaTileCentreRaDeg = std::round(ra * units::RadiansToDegrees);
        e.gaiaTileCentreDecDeg = std::round(dec * units::RadiansToDegrees);
        e.gaiaTileCallCount = 1; // no upkeep in this call
        e.MagnitudeLimiteTravail = 15.0f;
        e.starMagnitudeThreshold = 20.0f;
        auto star = [](double r, double d, float magnitude) {
            GaiaTileStar s;
            s.ra = float(r);
            s.dec = float(d);
            s.magnitude = magnitude;
            s.work = 0.1f;
            return s;
        };
        GaiaTileZone tile;
        tile.name = QStringLiteral("08900+0700");
        tile.centreRa = float(e.gaiaTileCentreRaDeg);
        tile.centreDec = float(e.gaiaTileCentreDecDeg);
        tile.stars = {star(ra, dec, 14.0f), star(ra, dec + 0.003, 15.0f), star(ra, dec - 0.003, 15.001f)};
        e.GaiaTiles = {tile};
        gl.clear();
        gl.beginStars();
        e.DrawGaiaCacheZones(e.ComposeFrameState());
        const QImage image = gl.image();
        auto at = [&](double d) {
            double az = 0, alt = 0;
            horizontal(ra, d, az, alt);
            return gl.project(horizontalDirection(az, alt) * units::SkyRadiusF);
        };
        QVERIFY(brightestAround(image, at(dec), 2) > 60);
        QVERIFY(brightestAround(image, at(dec + 0.003), 2) > 60);
        QCOMPARE(brightestAround(image, at(dec - 0.003), 4), 0);
        QCOMPARE(e.starMagnitudeThreshold, 15.0f); // the tile-star limit is capped at the working limit
        QCOMPARE_NEAR(e.gaiaTileBrightnessThreshold, std::tan(0.004), 1e-6);
    }
};

QTEST_MAIN(CelestialSphereTest)
#include "gltest_celestial_sphere.moc"
