// The sky passes drawing for real into an offscreen framebuffer: stars land
// where the observer sees them (the celestial pole at an altitude equal to the
// latitude, east to the left when facing south), the two-thread and one-thread
// star regions draw the same picture, deep-sky symbols and sky lines land
// where projected, the seeing composition keeps a flat picture flat, and the
// Gaia zone paging loads and drops the right zones.
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/DeepSkyDesignation.h"
#include "sky/StarQuads.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace testsupport;

namespace
{

// One catalogue zone (zone 1) holding the given stars; all other zones empty.
void setCatalogue(EngineUnderTest &e, const std::vector<DefStarsLevel1> &stars, double centreRa,
                  double centreDec)
{
    e.GaiaStarsLevel1 = stars;
    for (size_t z = 0; z < e.GaiaZonesLevel1.size(); ++z) {
        e.GaiaZonesLevel1[z].endIndex = z == 0 ? 0 : std::int64_t(stars.size());
        e.GaiaZonesLevel1[z].centreRa = centreRa;
        e.GaiaZonesLevel1[z].centreDec = centreDec;
    }
}

DefStarsLevel1 star(double ra, double dec, float magnitude, float brightness)
{
    DefStarsLevel1 s;
    s.ra = float(ra);
    s.dec = float(dec);
    s.magnitude = magnitude;
    s.work = brightness;
    return s;
}

// Observer at latitude 45 degrees, local sidereal time lst, epoch J2000 (no precession).
void planetariumObserver(EngineUnderTest &e, double lst)
{
    e.Planetarium = true;
    e.Landscape = false;
    e.JourJulien = 2451545.0;
    e.LatitudeObservateur = units::QuarterPi;
    e.SinLatitude = std::sin(units::QuarterPi);
    e.CosLatitude = std::cos(units::QuarterPi);
    e.Pression = 0.0; // no refraction: the test compares with the geometric place
    e.TempsSideralLocal = lst;
    e.CalculMatriceCiel(true, units::SkyRadiusF);
    e.skyMatrix = e.MatriceCiel;
    e.starBrightnessScale = 1.0f;
    e.MagnitudeLimiteTravail = 7.5f;
}

// The planetarium of planetariumObserver drawing the news markers of one article on the object of that
// kind and index (named by name when the index is -1).
void offerNewsMarker(EngineUnderTest &e, QOpenGLTexture *icon, TYPE kind, qint64 index, const QString &name)
{
    planetariumObserver(e, 0.0);
    e.NewsOnMap = true;
    e.newsIconTexture = icon;
    e.images_depuis_debut = 200;
    News2Item item;
    item.shown = true;
    item.objectType = kind;
    item.objectIndex = index;
    item.objectName = name;
    e.News2List = {item};
}

// Writes a Gaia part 2 zone file of n stars around (raDeg, decDeg), 26-byte records.
void writeGaiaZone(const QString &dataDir, int zone, double raDeg, double decDeg, int n)
{
    QDir().mkpath(dataDir + QStringLiteral("/cat/Gaia_EDR3_part_2"));
    QFile file(dataDir + QStringLiteral("/cat/Gaia_EDR3_part_2/%1.dat").arg(zone, 4, 10, QLatin1Char('0')));
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < n; ++i) {
        char record[26] = {};
        const float ra = float(raDeg + 0.01 * i), dec = float(decDeg);
        qToLittleEndian(ra, record);
        qToLittleEndian(dec, record + 4);
        qToLittleEndian(qint16(12000), record + 16);
        qToLittleEndian(qint64(1000 + i), record + 18);
        file.write(record, 26);
    }
}

} // namespace

class SkyPassesTest : public QObject
{
    Q_OBJECT
  private slots:
    // A star at a known place for a known sidereal time lands where the observer sees it, through
    // the sky matrix (field above 0.2 rad) and through the precise horizontal path (0.2 or below).
    void starLandsWhereSeen_data()
    {
        QTest::addColumn<double>("lst");
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<double>("azimuth"); // where the observer sees it (published geometry)
        QTest::addColumn<double>("altitude");
        QTest::addColumn<float>("fov");
        // Celestial pole: due north at an altitude equal to the latitude, whatever the time.
        QTest::newRow("pole, sky matrix") << 1.3 << 0.7 << units::HalfPi << 0.0 << units::QuarterPi << 0.8f;
        QTest::newRow("pole, precise path")
            << 4.0 << 2.0 << units::HalfPi << 0.0 << units::QuarterPi << 0.15f;
        // On the meridian (hour angle 0), equator: due south at 90 - latitude.
        QTest::newRow("meridian, sky matrix") << 1.3 << 1.3 << 0.0 << units::Pi << units::QuarterPi << 0.8f;
        QTest::newRow("meridian, precise path")
            << 1.3 << 1.3 << 0.0 << units::Pi << units::QuarterPi << 0.15f;
        // Hour angle -0.3 rad (rises later): east of the meridian, still above the horizon.
        QTest::newRow("east of meridian, sky matrix") << 1.3 << 1.6 << 0.0 << -1.0 << -1.0 << 0.8f;
    }
    void starLandsWhereSeen()
    {
        QFETCH(double, lst);
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(double, azimuth);
        QFETCH(double, altitude);
        QFETCH(float, fov);
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        planetariumObserver(e, lst);
        if (azimuth < 0) {
            // Horizontal place from the hour angle by the textbook formulas (Meeus 13.5, 13.6, with the
            // azimuth counted from north here).
            const double H = lst - ra, phi = units::QuarterPi;
            altitude = std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(H));
            azimuth = std::atan2(std::sin(H), std::cos(H) * std::sin(phi) - std::tan(dec) * std::cos(phi)) +
                      units::Pi;
        }
        // Facing south at the meridian's altitude, or north at the pole's.
        const double lookAzimuth = azimuth > units::HalfPi && azimuth < 3 * units::HalfPi ? units::Pi : 0.0;
        gl.look(horizontalDirection(lookAzimuth, units::QuarterPi), QVector3D(0, -1, 0), fov);
        e.viewCentreRa = ra;
        e.viewCentreDec = dec;
        setCatalogue(e, {star(ra, dec, 0.0f, 1.0f)}, ra, dec);
        gl.clear();
        gl.beginStars();
        e.DrawStars(e.ComposeFrameState());
        gl.drawRemainingStars();
        const QImage image = gl.image();
        const QPointF expected = gl.project(horizontalDirection(azimuth, altitude) * units::SkyRadiusF);
        // A star of brightness 1 at 0.8 rad is drawn at the intensity 0.22 (its middle about 50 levels);
        // at 0.15 rad at full intensity.
        QVERIFY2(brightestAround(image, expected, 2) > 30,
                 qPrintable(QStringLiteral("no star at %1,%2: %3")
                                .arg(expected.x())
                                .arg(expected.y())
                                .arg(brightestAround(image, expected, 2))));
        // Nothing lit away from the star: its quad is 0.01 x brightness on either side on the 2.01
        // sphere, twice that for this magnitude-0 star of brightness 1 (the square root of its brightness
        // over the bright stars' knee, 0.25), 3 pixels at 0.8 rad, 17 at 0.15 rad.
        const int reach = 2 + int(2.0 * 0.01 / 2.01 * 128.0 / std::tan(fov / 2.0));
        QImage elsewhere = image;
        for (int y = int(expected.y()) - reach; y <= int(expected.y()) + reach; ++y)
            for (int x = int(expected.x()) - reach; x <= int(expected.x()) + reach; ++x)
                if (elsewhere.rect().contains(x, y))
                    elsewhere.setPixel(x, y, 0);
        QCOMPARE(litPixels(elsewhere, 0), 0);
        if (lookAzimuth == units::Pi && azimuth < units::Pi)
            QVERIFY(expected.x() < gl.width / 2.0); // east is on the left when facing south
    }

    void emptySkyStaysBlack()
    {
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        EngineUnderTest &e = *gl.engine;
        planetariumObserver(e, 1.0);
        gl.look(horizontalDirection(0, units::QuarterPi), QVector3D(0, -1, 0), 0.8f);
        setCatalogue(e, {}, 0, units::HalfPi);
        gl.clear();
        gl.beginStars();
        e.DrawStars(e.ComposeFrameState());
        gl.drawRemainingStars();
        QCOMPARE(litPixels(gl.image(), 0), 0);
        // A star fainter than the magnitude threshold is not drawn either.
        setCatalogue(e, {star(0.7, units::HalfPi - 0.01, 20.0f, 1.0f)}, 0, units::HalfPi);
        gl.clear();
        gl.beginStars();
        e.DrawStars(e.ComposeFrameState());
        gl.drawRemainingStars();
        QCOMPARE(litPixels(gl.image(), 0), 0);
    }

    // Many stars over several batches: the same picture and the same labels with one thread per team
    // as with the two threads of the pass and with more.
    void threadCountDoesNotChangeThePicture()
    {
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        planetariumObserver(e, 1.0);
        gl.look(horizontalDirection(0, units::QuarterPi), QVector3D(0, -1, 0), 0.8f);
        e.viewCentreRa = 0.0;
        e.viewCentreDec = units::HalfPi;
        e.StarsNames = true;
        e.StarsNamesLanguage = 4;
        QRandomGenerator random(42);
        std::vector<DefStarsLevel1> stars;
        std::vector<std::int64_t> ends;
        for (int zone = 1; zone <= 184; ++zone) {
            for (int i = 0; i < 60; ++i) {
                DefStarsLevel1 s = star(random.bounded(units::TwoPi), units::HalfPi - random.bounded(0.35),
                                        float(i) / 10.0f, 0.3f + float(random.bounded(2.0)));
                s.hd = zone * 100 + i;
                stars.push_back(s);
            }
            ends.push_back(std::int64_t(stars.size()));
        }
        e.GaiaStarsLevel1 = stars;
        e.GaiaZonesLevel1[0].endIndex = 0;
        for (int zone = 1; zone <= 185; ++zone) {
            e.GaiaZonesLevel1[size_t(zone)].endIndex = ends[size_t(std::min(zone, 184) - 1)];
            e.GaiaZonesLevel1[size_t(zone)].centreDec = units::HalfPi;
        }
        auto render = [&](int catalogueThreads) {
            starPassThreadCounts[0] = catalogueThreads;
            e.skyLabels.clear();
            gl.clear();
            gl.beginStars();
            e.DrawStars(e.ComposeFrameState());
            gl.drawRemainingStars();
            QStringList labels;
            for (const SkyLabel &label : e.skyLabels)
                labels << label.text;
            return std::make_pair(gl.image(), labels);
        };
        const auto one = render(1);
        const auto two = render(2);
        const auto eight = render(8);
        starPassThreadCounts[0] = 2;
        QVERIFY(litPixels(one.first, 20) > 1000);
        QVERIFY(!one.second.isEmpty());
        QCOMPARE(two.first, one.first);
        QCOMPARE(eight.first, one.first);
        QCOMPARE(two.second, one.second);
        QCOMPARE(eight.second, one.second);
    }

    // The 3D star list: the Sun's record (magnitude -26.8) takes table entry 0 without its stored
    // magnitude being rewritten, and a star of the list lands in its direction.
    void starListKeepsMagnitudes()
    {
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        EngineUnderTest &e = *gl.engine;
        e.Planetarium = false;
        // Brightness 2 at magnitude 0: quads wider than the smallest drawn (1.6 pixels on either side),
        // which keep their whole intensity.
        e.starBrightnessScale = 2.0f;
        e.MagnitudeLimiteTravail = 7.5f;
        gl.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
        e.PositionObservateur[0] = e.PositionObservateur[1] = 0.0;
        e.PositionObservateur[2] = -2e6; // outside 1e6 million km: the Sun's record is drawn too
        DefEtoile3D sun;
        sun.absoluteMagnitude = 4.83f;
        sun.apparentMagnitude = -26.8f;
        sun.spectral = 'G';
        DefEtoile3D other;
        other.x = 3e7;
        other.z = 3e8;
        other.absoluteMagnitude = -5.0f;
        other.apparentMagnitude = 0.0f;
        other.brightness = 1.0f;
        e.Etoiles3D = {sun, other};
        e.Etoiles3D[0].brightness = 1.0f;
        gl.clear();
        gl.beginStars();
        e.DrawStars(e.ComposeFrameState());
        gl.drawRemainingStars();
        // Recomputed from the distance (2e6 million km = 0.0648 pc), never rewritten as 0.
        const float expectedMagnitude = 5.0f * std::log10(2e6f * 3.2407431e-8f) - 5.0f + 4.83f;
        QCOMPARE_NEAR(e.Etoiles3D[0].apparentMagnitude, expectedMagnitude, 1e-4f);
        QVERIFY(expectedMagnitude < -6.0f);
        QCOMPARE(e.Etoiles3D[0].brightness, e.starBrightnessTable[0]);
        const QImage image = gl.image();
        QVERIFY(brightestAround(image, gl.project(QVector3D(0, 0, 1)), 3) > 60);
        const QVector3D toOther(3e7f, 0.0f, 3e8f + 2e6f);
        QVERIFY(brightestAround(image, gl.project(toOther.normalized() * units::SkyRadiusF), 3) > 20);
    }

    // The OpenNGC pass's catalogue of one galaxy "NGC 224" (mag 3) at J2000 (ra, dec), radians, in
    // zone 1, every zone centred there; symbols and names shown, no pictures.
    static void oneGalaxyCatalogue(RenderFixture &gl, float ra, float dec)
    {
        EngineUnderTest &e = *gl.engine;
        e.workingDeepSkyLimit = 15.0f;
        e.DeepSkyGraphics = true;
        e.DeepSkyPictures = false;
        e.NomsObjetsCielProfond = true;
        e.galaxySymbolTexture = gl.white.get();
        DefNebula galaxy;
        galaxy.ra = ra;
        galaxy.dec = dec;
        galaxy.magnitude = 3.0f;
        galaxy.majorAxis = 0.05f;
        galaxy.minorAxis = 0.02f;
        galaxy.typeCode = QStringLiteral("G");
        galaxy.name = QStringLiteral("NGC 224");
        e.OpenNGCObjects = {galaxy};
        for (size_t z = 0; z < e.OpenNGCZones.size(); ++z) {
            e.OpenNGCZones[z].endIndex = z == 0 ? 0 : 1;
            e.OpenNGCZones[z].centreRa = ra;
            e.OpenNGCZones[z].centreDec = dec;
        }
    }

    // Deep-sky galaxy symbol of the OpenNGC pass at its projected place, with its label queued there.
    void deepSkySymbolAndLabelLandWhereProjected()
    {
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        e.Planetarium = false;
        e.skyMatrix.setToIdentity();
        e.skyMatrix.scale(units::SkyRadiusF);
        const float ra = 0.3f, dec = 0.2f;
        const QVector3D direction(-std::cos(dec) * std::sin(ra), std::sin(dec), std::cos(dec) * std::cos(ra));
        gl.look(direction + QVector3D(0.05f, 0, 0), QVector3D(0, 1, 0), 0.8f);
        e.viewCentreRa = ra;
        e.viewCentreDec = dec;
        oneGalaxyCatalogue(gl, ra, dec);
        // The symbol is drawn only in planetarium mode: take the planetarium flag with the same matrix
        // (the sky-matrix path of the planetarium mirrors x, so place the object by the pass itself).
        e.Planetarium = true;
        QVector3D where;
        e.StarPosition3D(0, true, false, where, dec, ra, units::SkyRadiusF);
        gl.look(where, QVector3D(0, 1, 0), 0.8f);
        gl.clear();
        auto *f = gl.target.context.functions();
        f->glDisable(GL_DEPTH_TEST);
        f->glEnable(GL_BLEND);
        e.skyLabels.clear();
        e.DrawNebulaeNGC(e.ComposeFrameState());
        const QImage image = gl.image();
        const QPointF expected = gl.project(where);
        const QRgb centre = image.pixel(int(expected.x()), int(expected.y()));
        QVERIFY2(qBlue(centre) > 150 && qRed(centre) < 80, qPrintable(QString::number(centre, 16)));
        QVERIFY(litPixels(image, 10) < 200);
        QCOMPARE(int(e.skyLabels.size()), 1);
        QCOMPARE(e.skyLabels[0].type, 13);
        QCOMPARE(e.skyLabels[0].text, QStringLiteral("NGC 224"));
        QCOMPARE_NEAR(e.skyLabels[0].x, expected.x(), 1.0);
        QCOMPARE_NEAR(e.skyLabels[0].y, expected.y(), 1.0);
    }

    // Behind an opaque landscape the OpenNGC pass leaves out the zones whose centre the computation
    // step puts lower than -0.3 rad. Seen from 45 N a centre 10 degrees from the south pole stands
    // between -55 and -35 degrees at every hour, one 10 degrees from the north pole between +35 and +55.
    void deepSkyZoneBelowHorizonLeftOut_data()
    {
        QTest::addColumn<float>("dec"); // rad, J2000 declination of the zones' centre and of the galaxy
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("drawn");
        const float nearPole = 80.0f * float(units::DegreesToRadians);
        QTest::newRow("north, behind the landscape") << nearPole << true << true;
        QTest::newRow("south, behind the landscape") << -nearPole << true << false;
        QTest::newRow("south, no landscape") << -nearPole << false << true;
    }
    void deepSkyZoneBelowHorizonLeftOut()
    {
        QFETCH(float, dec);
        QFETCH(bool, landscape);
        QFETCH(bool, drawn);
        RenderFixture gl;
        QVERIFY(gl.make(256, 256));
        EngineUnderTest &e = *gl.engine;
        const float ra = 1.0f;
        oneGalaxyCatalogue(gl, ra, dec);
        e.Planetarium = true;
        e.Landscape = landscape;
        e.frameState.landscapeOpacity = 1.0f;
        e.SetObserverPlace(45.0 * units::DegreesToRadians, 0.0);
        e.Annee = 2026;
        e.Mois = 12;
        e.Jour = 28;
        e.Heure = 21;
        QMatrix4x4 identity;
        e.CalculPositions(true, 5, -1, TYPE_BODY, false, identity, 1);
        QVector3D where;
        e.StarPosition3D(0, true, false, where, dec, ra, units::SkyRadiusF);
        gl.look(where, QVector3D(0, 1, 0), 0.8f);
        e.viewCentreRa = ra;
        e.viewCentreDec = dec;
        gl.clear();
        e.skyLabels.clear();
        e.DrawNebulaeNGC(e.ComposeFrameState());
        const bool labelled = std::any_of(e.skyLabels.begin(), e.skyLabels.end(), [](const SkyLabel &l) {
            return l.text == QLatin1String("NGC 224");
        });
        QCOMPARE(labelled, drawn);
    }

    // EDSC outlines are suppressed only by a whole designation drawn by the OpenNGC pass.
    void edscAlreadyDrawnMatchesWholeNames_data()
    {
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("M 42 drawn, M 4 outlined") << "Orion Nebula,M 42,NGC 1976," << true;
        QTest::newRow("M 4 drawn") << "Cat,M 4,NGC 6121," << false;
        QTest::newRow("NGC 6121 drawn") << ",NGC 6121," << false;
        QTest::newRow("NGC 61211 drawn") << ",NGC 61211," << true;
    }
    void edscAlreadyDrawnMatchesWholeNames()
    {
        QFETCH(QString, drawn);
        QFETCH(bool, outlined);
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        EngineUnderTest &e = *gl.engine;
        e.Planetarium = true;
        planetariumObserver(e, 1.0);
        const float ra = 1.0f, dec = 0.5f;
        QVector3D where;
        e.StarPosition3D(0, true, false, where, dec, ra, units::SkyRadiusF);
        gl.look(where, QVector3D(0, -1, 0), 0.1f);
        e.viewCentreRa = ra;
        e.viewCentreDec = dec;
        e.workingDeepSkyLimit = 15.0f;
        e.NomsObjetsCielProfond = false;
        e.nebulaShapeTexture1 = e.nebulaShapeTexture2 = gl.white.get();
        DefNebulaBig cluster;
        cluster.ra = ra;
        cluster.dec = dec;
        cluster.visualMagnitude = cluster.blueMagnitude = 3.0f;
        cluster.majorAxis = cluster.minorAxis = 0.01f;
        cluster.positionAngle = 99;
        cluster.messier = 4;
        cluster.ngc = 6121;
        cluster.typeCode = 4;
        e.EDSCObjects = {cluster};
        for (size_t z = 0; z < e.EDSCZones.size(); ++z) {
            e.EDSCZones[z].endIndex = z == 0 ? 0 : 1;
            e.EDSCZones[z].centreRa = ra;
            e.EDSCZones[z].centreDec = dec;
        }
        e.drawnNebulaNames = drawn;
        gl.clear();
        auto *f = gl.target.context.functions();
        f->glDisable(GL_DEPTH_TEST);
        f->glEnable(GL_BLEND);
        e.DrawNebulaeEDSC(e.ComposeFrameState());
        QCOMPARE(brightestAround(gl.image(), gl.project(where), 2) > 10, outlined);
    }

    void designations_data()
    {
        QTest::addColumn<int>("ngc");
        QTest::addColumn<int>("messier");
        QTest::addColumn<qint64>("pgc");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Messier first") << 1976 << 42 << qint64(0) << ""
                                       << "M 42";
        QTest::newRow("NGC asked") << 1976 << 42 << qint64(0) << "NGC"
                                   << "NGC 1976";
        QTest::newRow("PGC last") << 0 << 0 << qint64(2557) << ""
                                  << "PGC 2557";
        QTest::newRow("asked but none") << 0 << 0 << qint64(2557) << "M"
                                        << "";
        QTest::newRow("unknown prefix") << 1976 << 42 << qint64(0) << "XYZ"
                                        << "";
        QTest::newRow("nothing") << 0 << 0 << qint64(0) << ""
                                 << "";
    }
    void designations()
    {
        QFETCH(int, ngc);
        QFETCH(int, messier);
        QFETCH(qint64, pgc);
        QFETCH(QString, preferred);
        QFETCH(QString, expected);
        QCOMPARE(DeepSkyDesignation(ngc, 0, messier, 0, 0, 0, 0, pgc, preferred), expected);
    }

    // A constellation-figure line fed as two segments of one colour lands on the projected points.
    void skyLineLandsWhereProjected()
    {
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        EngineUnderTest &e = *gl.engine;
        e.Planetarium = false;
        gl.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.8f);
        gl.clear();
        QVERIFY(e.BeginSkyLines());
        const QVector3D a(-0.3f, -0.2f, 2.0f), b(0.0f, 0.1f, 2.0f), c(0.3f, 0.2f, 2.0f);
        const quint32 red = 0xFFu | (255u << 8); // opaque red
        e.AddSkyLine(red, false, false, true, false, 0, 0, 0, 0, a, b, false);
        e.AddSkyLine(red, false, false, true, false, 0, 0, 0, 0, b, c, false);
        e.AddSkyLine(0, false, false, false, false, 0, 0, 0, 0, {}, {}, true);
        const QImage image = gl.image();
        for (const QVector3D &p : {(a + b) / 2, (b + c) / 2}) {
            const QPointF at = gl.project(p);
            QRgb best = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb pixel = image.pixel(int(at.x()) + dx, int(at.y()) + dy);
                    if (qRed(pixel) > qRed(best))
                        best = pixel;
                }
            QVERIFY(qRed(best) > 200 && qGreen(best) < 40);
        }
        QCOMPARE(brightestAround(image, QPointF(10, 120), 5), 0);
    }

    // Labels of kind 6: the earlier of two equal overlapping ones is hidden; touching boxes do not
    // overlap; keepVisible protects a label.
    void labelDeOverlap()
    {
        EngineUnderTest e;
        e.LabelStyles[LABEL_PLANETS_NAMES].size = 10;
        e.textScale = 2;
        auto label = [](float x, float y, float alpha, bool keep) {
            SkyLabel l;
            l.x = x;
            l.y = y;
            l.text = QStringLiteral("ab");
            l.type = 6;
            l.alpha = alpha;
            l.keepVisible = keep;
            return l;
        };
        e.skyLabels = {label(0, 0, 0.5f, false), label(10, 5, 0.5f, false), label(40, 0, 0.5f, false),
                       label(200, 0, 0.9f, true), label(210, 0, 0.5f, false)};
        e.HideOverlappingLabels();
        QCOMPARE(e.skyLabels[0].type, 0); // overlapped by the later equal label
        QCOMPARE(e.skyLabels[1].type, 0); // box 10..50 overlapped by the third, 40..80
        QCOMPARE(e.skyLabels[2].type, 6); // its only overlapping neighbour is already hidden
        QCOMPARE(e.skyLabels[3].type, 6); // keepVisible
        QCOMPARE(e.skyLabels[4].type, 0);
        e.skyLabels = {label(0, 0, 0.5f, false), label(40, 0, 0.5f, false)};
        e.HideOverlappingLabels();
        QCOMPARE(e.skyLabels[0].type, 6); // 0 + 40 = 40: boxes only touch
    }

    // A news article's marker in the planetarium stands left of its object's disc, by the kind's row: a
    // comet, an asteroid and an additional object named by their record's name (any case) are found in
    // their lists; a body is taken by its index only; a satellite gets no marker beside it.
    void newsMarkersBesideTheirObjects_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("found");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<double>("altitude");
        QTest::addColumn<double>("apparent");
        // Records: comet, asteroid and additional object 0 and Jupiter (slot 5), each at its own place.
        QTest::newRow("comet named in another case")
            << TYPE_COMET << qint64(-1) << "c/2020 f3 (neowise)" << qint64(0) << true << 1.0 << 0.4 << 0.02;
        QTest::newRow("comet not in the list")
            << TYPE_COMET << qint64(-1) << "C/1995 O1" << qint64(-1) << false << 0.0 << 0.0 << 0.0;
        QTest::newRow("asteroid by its index")
            << TYPE_ASTEROID << qint64(0) << "" << qint64(0) << true << 1.5 << 0.5 << 0.004;
        QTest::newRow("additional object named")
            << TYPE_ADDITIONAL_OBJECT << qint64(-1) << "ROSETTA" << qint64(0) << true << 2.0 << 0.6 << 0.001;
        QTest::newRow("body by its index")
            << TYPE_BODY << qint64(5) << "" << qint64(5) << true << 2.5 << 0.7 << 0.0002;
        QTest::newRow("body by a name: not looked up")
            << TYPE_BODY << qint64(-1) << "Jupiter" << qint64(-1) << false << 0.0 << 0.0 << 0.0;
        QTest::newRow("satellite: no marker")
            << TYPE_ARTIFICIAL_SATELLITE << qint64(0) << "" << qint64(0) << false << 0.0 << 0.0 << 0.0;
    }
    void newsMarkersBesideTheirObjects()
    {
        QFETCH(TYPE, kind);
        QFETCH(qint64, index);
        QFETCH(QString, name);
        QFETCH(qint64, found);
        QFETCH(bool, placed);
        QFETCH(double, azimuth);
        QFETCH(double, altitude);
        QFETCH(double, apparent);
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        EngineUnderTest &e = *gl.engine;
        offerNewsMarker(e, gl.white.get(), kind, index, name);
        gl.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.5f);
        e.News2List[0].ra = 0.25, e.News2List[0].dec = 0.125;
        e.News2List[0].markerAzimuth = 9.0, e.News2List[0].markerAltitude = 9.0;
        DefComets comet;
        comet.name = QStringLiteral("C/2020 F3 (NEOWISE)");
        comet.azimuth = 1.0, comet.altitude = 0.4, comet.angularRadius = 0.01f;
        e.Cometes = {comet};
        DefAsteroids asteroid;
        asteroid.name = QStringLiteral("(433) Eros");
        asteroid.azimuth = 1.5, asteroid.altitude = 0.5, asteroid.angularRadius = 0.002f;
        e.Asteroides = {asteroid};
        DefObjetSup object;
        object.name = QStringLiteral("Rosetta");
        object.azimuth = 2.0, object.altitude = 0.6, object.apparentDiameter = 0.001;
        e.ObjetsSupDef = {object};
        e.Planete[5].Azimut = 2.5, e.Planete[5].Hauteur = 0.7, e.Planete[5].DiametreApparent = 0.0002;
        DefSatellites satellite;
        satellite.name = QStringLiteral("ISS");
        satellite.azimuth = 3.0, satellite.altitude = 0.8;
        e.Satellites = {satellite};
        e.DrawBillboards(e.ComposeFrameState());
        const News2Item &after = e.News2List[0];
        QCOMPARE(after.objectIndex, found);
        if (placed) {
            QCOMPARE_NEAR(after.markerAzimuth, azimuth - apparent - 0.03 * double(e.FieldOfView), 1e-6);
            QCOMPARE_NEAR(after.markerAltitude, altitude, 1e-9);
            QCOMPARE(after.ra, 0.0);
            QCOMPARE(after.dec, 0.0);
        } else {
            QCOMPARE(after.markerAzimuth, 9.0);
            QCOMPARE(after.markerAltitude, 9.0);
            QCOMPARE(after.ra, 0.25);
        }
    }

    // In the planetarium the marker of a body or an additional object that looks smaller than 1e-4 of the
    // field is not drawn; a comet's is, however small.
    void newsMarkersOfSmallObjectsHidden_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<double>("apparent");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("body large enough") << TYPE_BODY << 1e-3 << true;
        QTest::newRow("body too small") << TYPE_BODY << 1e-5 << false;
        QTest::newRow("additional object too small") << TYPE_ADDITIONAL_OBJECT << 1e-5 << false;
        QTest::newRow("comet however small") << TYPE_COMET << 1e-5 << true;
    }
    void newsMarkersOfSmallObjectsHidden()
    {
        QFETCH(TYPE, kind);
        QFETCH(double, apparent);
        QFETCH(bool, drawn);
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        EngineUnderTest &e = *gl.engine;
        offerNewsMarker(e, gl.white.get(), kind, kind == TYPE_BODY ? 5 : 0, QString());
        const float fov = 0.5f;
        const double azimuth = 1.0, altitude = 0.4;
        e.Planete[5].Azimut = azimuth, e.Planete[5].Hauteur = altitude,
        e.Planete[5].DiametreApparent = apparent;
        DefObjetSup object;
        object.azimuth = azimuth, object.altitude = altitude, object.apparentDiameter = apparent;
        e.ObjetsSupDef = {object};
        DefComets comet;
        comet.azimuth = azimuth, comet.altitude = altitude, comet.angularRadius = float(apparent / 2.0);
        e.Cometes = {comet};
        // The view looks at the marker: left of the disc by its apparent size and 0.03 of the field.
        QVector3D marker;
        e.SpheriqueVersVecteur(true, marker, altitude, azimuth - apparent - 0.03 * fov, units::SkyRadiusF);
        gl.look(marker, QVector3D(0, 1, 0), fov);
        gl.clear();
        e.DrawBillboards(e.ComposeFrameState());
        const QImage image = gl.image();
        QCOMPARE(brightestAround(image, QPointF(64, 64), 4) > 100, drawn);
    }

    // In navigation 3D a body's marker takes the J2000 place of a point beside the body, read through
    // the window (heliocentric positions enter the scene with their x component negated): the marker
    // is drawn where the window shows the body, whatever the frame the window is read in.
    void newsMarkerBesideItsBodyInNavigation()
    {
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        EngineUnderTest &e = *gl.engine;
        offerNewsMarker(e, gl.white.get(), TYPE_BODY, 5, QString());
        e.Planetarium = false;
        e.CalculMatriceCiel(false, units::SkyRadiusF);
        e.skyMatrix = e.MatriceCiel;
        e.PositionObservateur[0] = e.PositionObservateur[1] = e.PositionObservateur[2] = 0.0;
        DefPlanete &jupiter = e.Planete[5];
        jupiter.X = 60.0, jupiter.Y = -40.0, jupiter.Z = 600.0, jupiter.Diametre = 1000.0;
        gl.look(QVector3D(0, 0, 1), QVector3D(0, 1, 0), 0.5f);
        gl.clear();
        const FrameState &frame = e.ComposeFrameState();
        e.DrawBillboards(frame);
        const QPointF body = gl.project(QVector3D(-60.0f, -40.0f, 600.0f));
        const News2Item &marker = e.News2List[0];
        float window[2];
        QVERIFY(frame.toWindow(SkyFrame::J2000, marker.ra, marker.dec, window));
        // Beside the body by 1.2 of its radius: well within a pixel at this distance.
        QCOMPARE_NEAR(double(window[0]), body.x(), 0.5);
        QCOMPARE_NEAR(double(window[1]), body.y(), 0.5);
        QVERIFY(brightestAround(gl.image(), body, 4) > 100);
    }

    // The seeing composition of a flat picture is flat, at full intensity.
    void seeingKeepsFlatPictureFlat()
    {
        RenderFixture gl;
        QVERIFY(gl.make(160, 120));
        EngineUnderTest &e = *gl.engine;
        QVERIFY(!e.seeingDisabled);
        auto *f = gl.target.context.functions();
        gl.target.framebuffer->bind();
        f->glViewport(0, 0, gl.width, gl.height);
        f->glClearColor(0.2f, 0.6f, 0.4f, 1.0f);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        e.glContext = &gl.target.context;
        QVERIFY(e.BeginSeeingCapture(gl.width, gl.height));
        QVERIFY(!e.seeingCaptureFailed);
        e.ComposeSeeing(1.0f, 12.5f);
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        const QImage image = gl.image();
        const QRgb first = image.pixel(0, 0);
        QCOMPARE_NEAR(qGreen(first), 153, 1);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), first);
    }

    // Paging wants the zones around the view, loads only those whose files exist, records only the
    // ones loaded, and drops a zone once the view leaves it.
    void gaiaPagingFollowsTheView()
    {
        testsupport::TemporaryHome home;
        RenderFixture gl;
        QVERIFY(gl.make(128, 128));
        EngineUnderTest &e = *gl.engine;
        e.RepertoireDonnees = QDir::homePath() + QStringLiteral("/Orvalon3");
        writeGaiaZone(e.RepertoireDonnees, 10, 57.3, 28.6, 5); // ra 1.0 rad, dec 0.5 rad
        writeGaiaZone(e.RepertoireDonnees, 12, 80.2, 28.6, 7); // ra 1.4 rad
        // zone 11 (ra 1.1 rad) has no file
        for (size_t k = 0; k < e.GaiaZonesLevel2.size(); ++k) {
            e.GaiaZonesLevel2[k].centreRa = 4.0;
            e.GaiaZonesLevel2[k].centreDec = -1.4;
        }
        auto place = [&](int zone, double ra) {
            e.GaiaZonesLevel2[size_t(zone)].centreRa = ra;
            e.GaiaZonesLevel2[size_t(zone)].centreDec = 0.5;
        };
        place(10, 1.0);
        place(11, 1.1);
        place(12, 1.4);
        e.Planetarium = false;
        e.skyMatrix.setToIdentity();
        e.skyMatrix.scale(units::SkyRadiusF);
        e.GaiaPartie2 = true;
        e.gaiaZonesEnabled = true;
        e.gaiaLevel2Active = true;
        e.viewClock.start();
        e.lastCameraChangeMs = -1000;
        auto lookAt = [&](double ra) {
            const QVector3D d(float(-std::cos(0.5) * std::sin(ra)), float(std::sin(0.5)),
                              float(std::cos(0.5) * std::cos(ra)));
            gl.look(d, QVector3D(0, 1, 0), 0.15f);
            e.viewCentreRa = ra;
            e.viewCentreDec = 0.5;
            gl.beginStars();
            e.gaiaPagedThisFrame = false;
            e.PageGaiaZones(e.ComposeFrameState());
        };
        auto loaded = [&]() {
            QList<int> zones;
            for (qint32 z : e.gaiaLoadedZones)
                if (z != -1)
                    zones << z;
            return zones;
        };
        lookAt(1.05);
        QCOMPARE(e.gaiaWantedCount, 2);
        QCOMPARE(loaded(), QList<int>({10})); // zone 11's file is missing: not recorded as loaded
        QCOMPARE(int(e.GaiaStarsLevel2.size()), 5);
        QVERIFY(e.starZonesChanged);
        lookAt(1.35);
        QCOMPARE(loaded(), QList<int>({12}));
        QCOMPARE(int(e.GaiaStarsLevel2.size()), 7);
        for (const DefStarsLevel2 &s : e.GaiaStarsLevel2)
            QCOMPARE(s.zone, 12);
        // Same view and field: nothing changes, nothing is read again.
        lookAt(1.35);
        QCOMPARE(int(e.GaiaStarsLevel2.size()), 7);
        QVERIFY(!e.gaiaPagedThisFrame);
        // A zone star is as bright as a catalogue star of its brightness: with b = 0.5 at 0.15 rad it
        // peaks at 0.8 x min(1, 0.11 x G x b) of 255 on the white sprite, G = 2 (1.8 - 0.15)^4 (its quad
        // over 1.6 pixels keeps all its light); the other stars, of brightness 0, are not drawn.
        e.GaiaStarsLevel2[0].work[0] = 0.5f;
        e.MagnitudeLimiteTravail = 13.0f; // the records are of magnitude 12
        gl.clear();
        lookAt(1.35);
        gl.drawRemainingStars();
        QVERIFY(!e.gaiaPagedThisFrame);
        QVector3D starPoint;
        e.StarPosition3D(0, false, false, starPoint, e.GaiaStarsLevel2[0].dec, e.GaiaStarsLevel2[0].ra,
                         units::SkyRadiusF);
        const double gain = 2.0 * std::pow(1.8 - 0.15, 4.0);
        const int expected = qRound(255.0 * 0.8 * std::min(1.0, double(kStarIntensityPerGain) * gain * 0.5));
        QCOMPARE_NEAR(brightestAround(gl.image(), gl.project(starPoint), 1), expected, 3);
        // Within 300 ms of a camera change nothing is paged.
        e.lastCameraChangeMs = e.viewClock.elapsed();
        lookAt(1.05);
        QCOMPARE(loaded(), QList<int>({12}));
    }
};

QTEST_MAIN(SkyPassesTest)
#include "gltest_sky_passes.moc"
