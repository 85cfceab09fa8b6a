// The planetarium-view pass drawing into an offscreen framebuffer: the Moon
// with the phase of a published date (lit limb towards the Sun, lit share of
// the disc), the farthest-first order (a nearer body covers a farther one),
// the twilight glow opacity and the seeing ramp, the seeing log that reports
// only an attempted redirection, and a pass that leaves no GL error.
#include "../solarsystem/BodyTestFixtures.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"
#include "app/Units.h"
#include "astro/ListedSatelliteModel.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/CelestialBodyRegistry.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace testsupport;
using namespace bodytests;

namespace
{

constexpr double Deg = units::DegreesToRadians;

// Horizontal angles (azimuth, altitude; rad) of a scene direction of the planetarium.
void horizontalAngles(const QVector3D &v, double &azimuth, double &altitude)
{
    const QVector3D u = v.normalized();
    altitude = std::asin(double(-u.y()));
    azimuth = std::atan2(double(u.x()), double(u.z()));
    if (azimuth < 0)
        azimuth += units::TwoPi;
}

// The colour channels as drawn, alpha ignored (for looking at the screenshots).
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

} // namespace

class PlanetariumViewTest : public QObject
{
    Q_OBJECT

    RenderFixture fixture;
    std::unique_ptr<TextureFolder> folder;
    std::unique_ptr<CelestialBodyRegistry> registry;
    EngineUnderTest &engine() { return *fixture.engine; }
    std::map<double, int> ringPixels; // jd -> ring pixels of the ring-opening rows

    // Every body far below the horizon, the settings that keep other elements out of the picture.
    void resetScene()
    {
        EngineUnderTest &e = engine();
        for (DefPlanete &p : e.Planete) {
            p = DefPlanete{};
            p.Hauteur = -1.4;
            p.Magnitude = 40.0f;
            p.DistanceTerre = p.topocentricDistance = 1.0;
            p.Diametre = 1000.0;
            p.DiametreApparent = 1e-6;
        }
        e.Planete[BodySun].Hauteur = -1.0;
        e.Landscape = false;
        e.ShowCardinalPoints = false;
        e.PlanetsNames = 0;
        e.facteur_lune = 1;
        e.facteur_soleil = 1;
        e.GradientSky = false;
        e.skyLabels.clear();
        e.TempsSideralLocal = 1.0;
        e.SinLatitude = std::sin(45 * Deg);
        e.CosLatitude = std::cos(45 * Deg);
        e.LatitudeObservateur = 45 * Deg;
        e.FacteurOrigine = 0.0f;
        fixture.clear();
        auto *f = fixture.target.context.functions();
        f->glDisable(GL_DEPTH_TEST);
        f->glDisable(GL_BLEND);
        while (f->glGetError() != GL_NO_ERROR) {
        }
    }

    // Places body n at a scene direction and distance (AU), with a diameter (km).
    void place(int n, const QVector3D &direction, double distanceAu, double diameterKm)
    {
        DefPlanete &p = engine().Planete[size_t(n)];
        horizontalAngles(direction, p.Azimut, p.Hauteur);
        p.DistanceTerre = p.topocentricDistance = distanceAu;
        p.Diametre = diameterKm;
        p.DiametreApparent = diameterKm / (distanceAu * units::KmPerAU);
        const DefPlanete &earth = engine().Planete[BodyEarth];
        const QVector3D u = direction.normalized() * float(distanceAu * units::MillionKmPerAU);
        p.X = earth.X + double(u.x());
        p.Y = earth.Y + double(u.y());
        p.Z = earth.Z + double(u.z());
    }

    // The Sun in a scene direction: the Earth one astronomical unit the other way from the Sun.
    void placeSun(const QVector3D &direction)
    {
        EngineUnderTest &e = engine();
        horizontalAngles(direction, e.Planete[BodySun].Azimut, e.Planete[BodySun].Hauteur);
        const QVector3D earth = -direction.normalized() * float(units::MillionKmPerAU);
        e.Planete[BodyEarth].X = double(earth.x());
        e.Planete[BodyEarth].Y = double(earth.y());
        e.Planete[BodyEarth].Z = double(earth.z());
    }

    // Pixels whose red channel exceeds threshold.
    static int redPixels(const QImage &image, int threshold, QPointF *centroid = nullptr)
    {
        int count = 0;
        double sx = 0, sy = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) > threshold) {
                    ++count;
                    sx += x;
                    sy += y;
                }
        if (centroid && count)
            *centroid = QPointF(sx / count, sy / count);
        return count;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(fixture.make(128, 128));
        QVERIFY(makeSphereMeshes(engine()));
        for (QOpenGLShaderProgram *program : {&engine().programPlanets, &engine().programSimplePlanets}) {
            program->bind();
            program->setUniformValue("params3", QVector4D(1, 1, 0, 0));
        }
        folder =
            std::make_unique<TextureFolder>(std::map<QString, QColor>{{"moon", QColor(255, 255, 255)},
                                                                      {"moonbump1k", QColor(128, 128, 128)},
                                                                      {"jupiter", QColor(0, 255, 0)},
                                                                      {"saturn", QColor(0, 200, 0)},
                                                                      {"saturn-rings", QColor(255, 0, 0)}});
        registry = std::make_unique<CelestialBodyRegistry>();
        BodyNeedFlags flags{};
        flags[NeedFlag::Moon] = true;
        flags[NeedFlag::Jupiter] = true;
        flags[NeedFlag::Saturn] = true;
        registry->SyncBodies(2, false, true, true, flags, true, true, folder->path(), 0,
                             &fixture.target.context, &fixture.target.surface);
        QVERIFY(bodytests::sendAllMaps(*registry));
        QVERIFY(registry->moon && registry->moon->textures[Moon3D::ColourMap]);
        QVERIFY(registry->jupiter && registry->jupiter->textures[0]);
        engine().bodyRegistry = registry.get();
        engine().BumpMapping = 0.0f;
    }

    void cleanupTestCase()
    {
        engine().bodyRegistry = nullptr;
        registry.reset();
        freeSphereMeshes(engine());
    }

    void init() { resetScene(); }

    void twilightGlowOpacity_data()
    {
        QTest::addColumn<double>("altitude");
        QTest::addColumn<double>("opacity");
        QTest::addRow("Sun 0.1 rad below") << -0.1 << 0.45;
        QTest::addRow("Sun on the horizon") << 0.0 << 0.05;
        QTest::addRow("Sun 0.02 rad up") << 0.02 << 0.0;
        QTest::addRow("deep night") << -0.5 << 0.0;
    }
    void twilightGlowOpacity()
    {
        QFETCH(double, altitude);
        QFETCH(double, opacity);
        QCOMPARE_NEAR(double(render3D::TwilightGlowOpacity(altitude)), opacity, 1e-6);
    }

    // The seeing ramp: none at 0.0349 rad and wider, too faint to redirect at 0.0345, attempted at 0.0340,
    // full below 0.00087 rad.
    void seeingIntensity()
    {
        QCOMPARE(render3D::SeeingIntensity(0.0349f), 0.0f);
        QCOMPARE(render3D::SeeingIntensity(0.05f), 0.0f);
        QVERIFY(render3D::SeeingIntensity(0.0345f) < 0.001f);
        QVERIFY(render3D::SeeingIntensity(0.0345f) > 0.0f);
        QVERIFY(render3D::SeeingIntensity(0.0340f) > 0.001f);
        QCOMPARE(render3D::SeeingIntensity(0.0008f), 1.0f);
    }

    // A frame where the seeing effect is not wanted (too faint) is not reported as a failed redirection;
    // the first attempted redirection is logged once.
    void seeingLogOnlyWhenAttempted()
    {
        EngineUnderTest &e = engine();
        LogCapture log;
        e.GradientSky = true;
        e.seeingLogged = false;
        fixture.look(QVector3D(0, 0, 1), QVector3D(0, -1, 0), 0.0345f);
        e.DrawPlanetariumView(e.ComposeFrameState(), 0);
        QCOMPARE(e.seeingRedirected, false);
        QCOMPARE(e.seeingLogged, false);
        const QString faint = render3D::SeeingLogLine(0.0345f, render3D::SeeingIntensity(0.0345f), false);
        QCOMPARE(log.count(faint), 0);
        QVERIFY(faint.startsWith(QStringLiteral("Seeing : fov=1.977°, intensité=0.00, redirection FBO ")));

        fixture.look(QVector3D(0, 0, 1), QVector3D(0, -1, 0), 0.0340f);
        e.DrawPlanetariumView(e.ComposeFrameState(), 0);
        fixture.target.framebuffer->bind();
        const float intensity = render3D::SeeingIntensity(0.0340f);
        const bool redirected = e.seeingRedirected;
        QCOMPARE(log.count(render3D::SeeingLogLine(0.0340f, intensity, redirected)), 1);
        e.DrawPlanetariumView(e.ComposeFrameState(), 0);
        fixture.target.framebuffer->bind();
        QCOMPARE(log.count(render3D::SeeingLogLine(0.0340f, intensity, redirected)), 1);
        e.GradientSky = false;
    }

    // Meeus, Astronomical Algorithms, example 48.a (1992 April 12, 0h TD): elongation 110.7929 degrees,
    // Moon distance 368409.7 km, illuminated fraction k = 0.6786. The Moon is drawn with its lit limb
    // towards the Sun and about that share of its disc lit.
    void moonPhaseOfTheDate()
    {
        EngineUnderTest &e = engine();
        const double elongation = 110.7929 * Deg;
        const double distanceAu = 368409.7 / units::KmPerAU;
        const double publishedFraction = 0.6786;
        const QVector3D moonDirection = horizontalDirection(180 * Deg, 0.6);
        // The Sun in the plane of the Moon's direction and the horizontal, elongation away.
        const QVector3D side = QVector3D::crossProduct(moonDirection, QVector3D(0, -1, 0)).normalized();
        const QVector3D sunDirection =
            moonDirection * float(std::cos(elongation)) + side * float(std::sin(elongation));
        auto draw = [&](const QVector3D &sun) {
            resetScene();
            placeSun(sun);
            place(BodyMoon, moonDirection, distanceAu, 3474.8);
            e.Planete[BodyMoon].Phase = 0.0f; // no glow over the disc
            e.Planete[BodySun].DistanceTerre = e.Planete[BodySun].topocentricDistance = 1.0;
            e.Planete[BodySun].Diametre = 1392000.0;
            fixture.look(moonDirection, QVector3D(0, -1, 0), 0.012f);
            e.DrawPlanetariumView(e.ComposeFrameState(), 0);
            return fixture.image();
        };
        const QImage full = draw(-moonDirection);
        // Every pixel with light counts: the Lambert shading fades to nothing at the terminator.
        const int disc = redPixels(full, 2);
        QVERIFY2(disc > 3000, qPrintable(QString::number(disc)));
        QPointF litCentre;
        const QImage phase = draw(sunDirection);
        opaque(phase).save(QStringLiteral("/tmp/planetview-moon-phase.png"));
        opaque(full).save(QStringLiteral("/tmp/planetview-moon-full.png"));
        const int lit = redPixels(phase, 2, &litCentre);
        const double fraction = double(lit) / double(disc);
        QVERIFY2(std::fabs(fraction - publishedFraction) < 0.04,
                 qPrintable(QStringLiteral("lit share %1").arg(fraction)));
        // The lit limb lies on the Sun's side of the disc centre.
        const QPointF centre = fixture.project(moonDirection * 1.91f);
        const QPointF towardSun =
            fixture.project((moonDirection + sunDirection * 0.001f).normalized() * 1.91f);
        const QPointF a = towardSun - centre, b = litCentre - centre;
        QVERIFY2(a.x() * b.x() + a.y() * b.y() > 0, "lit limb away from the Sun");
        QVERIFY(std::hypot(b.x(), b.y()) > 3.0);
    }

    // Saturn's rings open as the date gives. Geocentric ecliptic places from published dates: the
    // opposition of 2017 June 15 (Saturn opposite the Sun, longitude 84.4 + 180 degrees, latitude about
    // +1.2) and the conjunction of 2025 March 12 (longitude 352.1, latitude about -1.9). The ring
    // opening B of Meeus chapter 45 (sin B = sin i cos beta sin(lambda - Omega) - cos i sin beta) is then
    // about 27 degrees and under 2 degrees; the drawn ring's height over width follows sin B.
    void saturnRingOpening_data()
    {
        QTest::addColumn<double>("jd");
        QTest::addColumn<double>("lambda");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("expectedB");
        QTest::addRow("2017 opposition") << 2457919.5 << 264.4 << 1.2 << 27.0;
        QTest::addRow("2025 conjunction") << 2460746.5 << 352.1 << -1.9 << 0.8;
    }
    void saturnRingOpening()
    {
        QFETCH(double, jd);
        QFETCH(double, lambda);
        QFETCH(double, beta);
        QFETCH(double, expectedB);
        EngineUnderTest &e = engine();
        // Meeus chapter 45: inclination and node of the ring plane on the ecliptic of date.
        const double T = (jd - 2451545.0) / 36525.0;
        const double i = (28.075216 - 0.012998 * T) * Deg;
        const double node = (169.508470 + 1.394681 * T) * Deg;
        const double B = std::asin(std::sin(i) * std::cos(beta * Deg) * std::sin(lambda * Deg - node) -
                                   std::cos(i) * std::sin(beta * Deg));
        QVERIFY2(std::fabs(B / Deg - expectedB) < 2.0, qPrintable(QString::number(B / Deg)));
        // Right ascension and declination of date (Meeus 13.3, obliquity 23.437 degrees).
        const double eps = 23.437 * Deg, l = lambda * Deg, b = beta * Deg;
        const double ra = std::atan2(std::sin(l) * std::cos(eps) - std::tan(b) * std::sin(eps), std::cos(l));
        const double dec = std::asin(std::sin(b) * std::cos(eps) + std::cos(b) * std::sin(eps) * std::sin(l));
        e.JourJulien = jd;
        double azimuth = 0, altitude = 0;
        e.TempsSideralLocal = ra + 0.3; // Saturn a little west of the meridian
        e.EquatorialVersHorizontal(azimuth, altitude, false, e.TempsSideralLocal, ra, dec);
        QVERIFY(altitude > 0.2);
        const QVector3D direction = horizontalDirection(azimuth, altitude);
        placeSun(-direction);
        place(BodySaturn, direction, 9.0, 116460.0);
        DefPlanete &saturn = e.Planete[BodySaturn];
        saturn.AscensionDroite = ra;
        saturn.Declinaison = dec;
        fixture.look(direction, QVector3D(0, -1, 0), float(saturn.DiametreApparent * 3.2));
        e.DrawPlanetariumView(e.ComposeFrameState(), 0);
        const QImage image = fixture.image();
        opaque(image).save(QStringLiteral("/tmp/planetview-saturn-%1.png").arg(int(jd)));
        // Ring pixels: red (ring texture) clearly above green (globe texture).
        int count = 0;
        std::vector<QPoint> ring;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (qRed(c) > 40 && qRed(c) > 2 * qGreen(c)) {
                    ++count;
                    ring.emplace_back(x, y);
                }
            }
        // Axis ratio of the drawn ring from the second moments of its pixels (the ring may be turned in
        // the window): an open ring gives about |sin B|, an edge-on ring a thin line or nothing.
        if (count > 50) {
            double mx = 0, my = 0;
            for (const QPoint &p : ring) {
                mx += p.x();
                my += p.y();
            }
            mx /= count;
            my /= count;
            double sxx = 0, syy = 0, sxy = 0;
            for (const QPoint &p : ring) {
                sxx += (p.x() - mx) * (p.x() - mx);
                syy += (p.y() - my) * (p.y() - my);
                sxy += (p.x() - mx) * (p.y() - my);
            }
            const double tr = (sxx + syy) / 2,
                         det = std::sqrt(std::max(0.0, tr * tr - (sxx * syy - sxy * sxy)));
            const double ratio = std::sqrt(std::max(0.0, tr - det) / (tr + det));
            QVERIFY2(std::fabs(ratio - std::fabs(std::sin(B))) < 0.12,
                     qPrintable(QStringLiteral("axis ratio %1, sin B %2").arg(ratio).arg(std::sin(B))));
        } else {
            QVERIFY2(std::fabs(std::sin(B)) < 0.1, qPrintable(QStringLiteral("%1 ring pixels").arg(count)));
        }
        ringPixels[jd] = count;
        if (ringPixels.size() == 2)
            QVERIFY2(ringPixels.begin()->second > 5 * ringPixels.rbegin()->second + 100,
                     qPrintable(QStringLiteral("%1 vs %2")
                                    .arg(ringPixels.begin()->second)
                                    .arg(ringPixels.rbegin()->second)));
    }

    // The Moon on the axis of the Earth's shadow (its apparent ecliptic place opposite the Sun's) is
    // drawn dark copper, some 10 magnitudes fainter than sunlight but not black; 10 degrees off the axis
    // it keeps its grey.
    void moonInTheEarthsShadow_data()
    {
        QTest::addColumn<double>("offset"); // degrees of ecliptic latitude off the axis
        QTest::addColumn<bool>("eclipsed");
        QTest::addRow("on the shadow's axis") << 0.0 << true;
        QTest::addRow("10 degrees off") << 10.0 << false;
    }
    void moonInTheEarthsShadow()
    {
        QFETCH(double, offset);
        QFETCH(bool, eclipsed);
        EngineUnderTest &e = engine();
        const QVector3D direction = horizontalDirection(170 * Deg, 0.8);
        placeSun(-direction);
        place(BodyMoon, direction, 0.0025, 3474.8);
        e.Planete[BodyMoon].Phase = 1.0f;
        e.Planete[BodySun].LongitudeEcliptique = 0.5;
        e.Planete[BodySun].LatitudeEcliptique = 0.0;
        e.Planete[BodySun].DistanceTerre = 1.0;
        e.Planete[BodyMoon].LongitudeEcliptique = 0.5 + units::Pi;
        e.Planete[BodyMoon].LatitudeEcliptique = offset * Deg;
        fixture.look(direction, QVector3D(0, -1, 0), 0.012f);
        e.DrawPlanetariumView(e.ComposeFrameState(), 0);
        const QRgb centre = fixture.image().pixel(64, 64);
        const QString seen = QString::number(centre, 16);
        if (eclipsed) {
            QVERIFY2(qRed(centre) > 3 && qRed(centre) < 60, qPrintable(seen));
            QVERIFY2(qGreen(centre) < qRed(centre) / 1.8 && qBlue(centre) <= qGreen(centre),
                     qPrintable(seen));
        } else {
            QVERIFY2(qRed(centre) > 60, qPrintable(seen));
            QVERIFY2(std::abs(qGreen(centre) - qRed(centre)) < 12, qPrintable(seen));
        }
    }

    // The list: the Earth never, the planetary satellites only at fields of view up to 0.3 rad, no
    // additional object named "Apollo 11" or still at (0, 0, 0), chosen asteroids and comets by their
    // table slots (invalid slots skipped), the locked exoplanet first (distance 1e30); equal distances
    // keep the collection order (bodies before asteroids before comets before additional objects).
    void visibleObjectList()
    {
        EngineUnderTest &e = engine();
        const QVector3D direction = horizontalDirection(90 * Deg, 0.5);
        double az = 0, alt = 0;
        horizontalAngles(direction, az, alt);
        placeSun(-direction);
        for (int n : {int(BodyEarth), int(BodyMars), int(BodyIo)})
            place(n, direction, 1.0, 1000.0);
        e.calculer_asteroides = true;
        e.calculer_cometes = true;
        e.Asteroides.resize(2);
        e.Cometes.resize(1);
        e.ObjetsSupDef.resize(3);
        e.Exoplanetes.resize(1);
        const double marsDistance = 1.0 * units::MillionKmPerAU;
        for (auto &a : e.Asteroides) {
            a.azimuth = az;
            a.altitude = alt;
            a.observerDistance = marsDistance;
        }
        e.Cometes[0].azimuth = az;
        e.Cometes[0].altitude = alt;
        e.Cometes[0].observerDistance = marsDistance;
        const char *names[3] = {"Apollo 11", "Probe", "Unplaced"};
        for (int i = 0; i < 3; ++i) {
            DefObjetSup &o = e.ObjetsSupDef[size_t(i)];
            o.name = QString::fromLatin1(names[i]);
            o.azimuth = az;
            o.altitude = alt;
            o.observerDistance = marsDistance;
            o.x = i == 2 ? 0.0 : 1.0;
        }
        e.Exoplanetes[0].azimuth = az;
        e.Exoplanetes[0].altitude = alt;
        e.IndexListeAsteroides.fill(-1);
        e.IndexListeCometes.fill(-1);
        e.IndexListeAsteroides[0] = 1;
        e.IndexListeAsteroides[1] = 7; // beyond the list: skipped
        e.IndexListeCometes[0] = 0;
        e.IndexExoplaneteVerrouillee = 0;
        auto collect = [&](float fov) {
            fixture.look(direction, QVector3D(0, -1, 0), fov);
            std::vector<VisibleObject> list;
            const qint64 n = e.CollectVisibleObjects(e.ComposeFrameState(), list);
            QStringList out;
            for (const VisibleObject &v : list)
                out << QStringLiteral("%1:%2").arg(kindCode(v.kind)).arg(v.index);
            return std::make_pair(n, out.join(QLatin1Char(' ')));
        };
        const auto wide = collect(0.4f);
        QCOMPARE(wide.second, QStringLiteral("10:0 5:4 7:1 9:0 12:1"));
        QCOMPARE(wide.first, qint64(5));
        // Io (at Mars's distance, listed after it) joins at narrower fields.
        QCOMPARE(collect(0.2f).second, QStringLiteral("10:0 5:4 5:11 7:1 9:0 12:1"));
        e.Asteroides.clear();
        e.Cometes.clear();
        e.ObjetsSupDef.clear();
        e.Exoplanetes.clear();
        e.IndexExoplaneteVerrouillee = -1;
    }

    // A listed artificial satellite without a place is left out of the list: one whose integration still
    // runs on a worker until a tick has computed it, and one never computed (lines that do not parse,
    // whose azimuth and altitude are still 0 and would put it on the north horizon); its neighbour in
    // the same direction is in.
    void satelliteWithoutAPlaceLeftOut()
    {
        EngineUnderTest &e = engine();
        const QVector3D direction = horizontalDirection(250 * Deg, 0.4);
        double az = 0, alt = 0;
        horizontalAngles(direction, az, alt);
        const bool computing = e.calculer_sondes;
        e.calculer_sondes = true;
        e.Satellites.resize(2);
        for (DefSatellites &satellite : e.Satellites) {
            satellite.azimuth = az;
            satellite.altitude = alt;
            satellite.observerDistance = 0.04;
            satellite.x = 149597.9;
        }
        e.IndexListeSatellites.fill(-1);
        e.IndexListeSatellites[0] = 0;
        e.IndexListeSatellites[1] = 1;
        const auto listed = [&] {
            fixture.look(direction, QVector3D(0, -1, 0), 0.4f);
            std::vector<VisibleObject> list;
            e.CollectVisibleObjects(e.ComposeFrameState(), list);
            QList<int> satellites;
            for (const VisibleObject &v : list)
                if (v.kind == TYPE_ARTIFICIAL_SATELLITE)
                    satellites << v.index;
            std::sort(satellites.begin(), satellites.end());
            return satellites;
        };
        e.Satellites[1].noradResult = SatelliteIntegrationPending;
        QCOMPARE(listed(), QList<int>{0});
        e.Satellites[1].noradResult = NoradSuccess;
        QCOMPARE(listed(), (QList<int>{0, 1}));
        e.Satellites[1].x = 0.0;
        QCOMPARE(listed(), QList<int>{0});
        e.Satellites.clear();
        e.IndexListeSatellites.fill(-1);
        e.calculer_sondes = computing;
    }

    // The twilight glow is drawn over the Sun's azimuth while the Sun is just below the horizon, and not
    // at all once it is 0.02 rad up.
    void twilightGlowDrawn()
    {
        EngineUnderTest &e = engine();
        MeshHandles halo;
        allocateHandles(halo);
        QVERIFY(e.MakeHalo(halo, 10, 0xFFFFFFFFu, 0xFFFFFFFFu));
        e.haloMesh = halo;
        e.halo2Texture = fixture.white.get();
        e.Landscape = true;
        e.GradientSky = true;
        const double sunAzimuth = 250 * Deg;
        fixture.look(horizontalDirection(sunAzimuth, 0.1), QVector3D(0, -1, 0), 1.2f);
        auto glowPixels = [&](double altitude) {
            fixture.clear();
            e.Planete[BodySun].Azimut = sunAzimuth;
            e.Planete[BodySun].Hauteur = altitude;
            e.BindBasicProgram();
            e.DrawTwilightGlow(e.ComposeFrameState());
            return litPixels(fixture.image(), 8);
        };
        const int dusk = glowPixels(-0.1);
        opaque(fixture.image()).save(QStringLiteral("/tmp/planetview-twilight.png"));
        const int day = glowPixels(0.02);
        e.haloMesh = MeshHandles{};
        e.halo2Texture = nullptr;
        freeHandles(halo);
        QVERIFY2(dusk > 500, qPrintable(QString::number(dusk)));
        QCOMPARE(day, 0);
        QCOMPARE(int(fixture.target.context.functions()->glGetError()), int(GL_NO_ERROR));
    }

    // A nearer body is drawn after a farther one in the same direction and covers it.
    void farthestFirst()
    {
        EngineUnderTest &e = engine();
        const QVector3D direction = horizontalDirection(200 * Deg, 0.7);
        placeSun(-direction);
        place(BodyJupiter, direction, 4.5, 139820.0 * 120.0); // a green disc behind, filling the window
        place(BodyMoon, direction, 0.0025, 3474.8);           // the white Moon in front
        e.Planete[BodyMoon].Phase = 0.0f;
        fixture.look(direction, QVector3D(0, -1, 0), 0.012f);
        std::vector<VisibleObject> list;
        QCOMPARE(e.CollectVisibleObjects(e.ComposeFrameState(), list), qint64(2));
        QCOMPARE(list[0].index, BodyJupiter);
        QCOMPARE(list[1].index, BodyMoon);
        e.DrawPlanetariumView(e.ComposeFrameState(), 0);
        const QImage image = fixture.image();
        opaque(image).save(QStringLiteral("/tmp/planetview-farthest-first.png"));
        const QRgb centre = image.pixel(64, 64);
        QVERIFY2(qRed(centre) > 60 && qRed(centre) >= qGreen(centre) - 10,
                 qPrintable(QStringLiteral("centre %1").arg(centre, 8, 16)));
        QVERIFY(qGreen(image.pixel(8, 64)) > 40); // Jupiter around the Moon
    }

    // The pass leaves no GL error and the switches as it found them.
    void noGlErrorAndStateKept()
    {
        EngineUnderTest &e = engine();
        auto *f = fixture.target.context.functions();
        const QVector3D direction = horizontalDirection(150 * Deg, 0.5);
        place(BodyMoon, direction, 0.0025, 3474.8);
        place(BodyJupiter, horizontalDirection(152 * Deg, 0.5), 4.5, 139820.0);
        e.Planete[BodyJupiter].Magnitude = -2.0f;
        e.PlanetsNames = 1;
        fixture.look(direction, QVector3D(0, -1, 0), 0.1f);
        e.DrawPlanetariumView(e.ComposeFrameState(), 0);
        QCOMPARE(int(f->glGetError()), int(GL_NO_ERROR));
        QCOMPARE(bool(f->glIsEnabled(GL_DEPTH_TEST)), false);
        GLint unit = 0;
        f->glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        QCOMPARE(unit, GLint(GL_TEXTURE0));
        // Labels of the Moon and Jupiter, major-body labels kept by the de-cluttering.
        int bodyLabels = 0;
        for (const SkyLabel &label : e.skyLabels)
            if (label.type == 6 && label.keepVisible)
                ++bodyLabels;
        QCOMPARE(bodyLabels, 2);
    }
};

QTEST_MAIN(PlanetariumViewTest)
#include "gltest_planetarium_view.moc"
