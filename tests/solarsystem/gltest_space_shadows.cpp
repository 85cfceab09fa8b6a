// Eclipse shadows drawn by the navigation-3D pass, with the bodies placed by
// the program's own theories at real dates: the shadows of Io, Europa and
// Callisto on Jupiter during the triple shadow transit of 24 January 2015,
// the shadow of Saturn's rings on its globe and the globe's shadow on the
// rings. Every picture comes from DrawNavigation3DView with the real body
// registry; the test predicts where a shadow falls from the body records and
// reads the pixels there.
#include "BodyTestFixtures.h"
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "solarsystem/CelestialBodyRegistry.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace testsupport;
using namespace bodytests;

namespace
{

// Speed of light, 10^6 km per day.
constexpr double kLightMillionKmPerDay = 299792.458 * 86400.0 / 1.0e6;

struct ShadowScene {
    RenderFixture fixture;
    std::unique_ptr<TextureFolder> folder;
    CelestialBodyRegistry registry;
    bool ready = false;

    explicit ShadowScene(int size)
    {
        if (!fixture.make(size, size))
            return;
        folder = std::make_unique<TextureFolder>(
            std::map<QString, QColor>{{"jupiter", QColor(200, 200, 200)},
                                      {"saturn", QColor(200, 200, 200)},
                                      {"saturn-rings", QColor(255, 255, 255)}});
        EngineUnderTest &e = *fixture.engine;
        ready = makeSphereMeshes(e);
        e.Planetarium = false;
        e.Atmospheres = false;
        e.TexturesHR = false;
        e.homeGalaxy = true;
        e.galaxyCatalogueDrawn = false;
        e.frameState.skyColor[3] = 20;
        e.bodyRegistry = &registry;
        e.InitialiserElementsOrbitaux();
        e.FuseauHoraire = 0.0;
    }
    ~ShadowScene()
    {
        if (fixture.engine) {
            fixture.engine->bodyRegistry = nullptr;
            freeSphereMeshes(*fixture.engine);
        }
    }
    EngineUnderTest &engine() { return *fixture.engine; }

    // The computation step of navigation 3D at a UTC date (seconds may carry a fraction).
    void computeAt(int year, int month, int day, int hour, int minute, double second)
    {
        EngineUnderTest &e = engine();
        e.Annee = year;
        e.Mois = month;
        e.Jour = day;
        e.Heure = hour;
        e.Minute = minute;
        e.Seconde = second;
        QMatrix4x4 identity;
        e.CalculPositions(false, 5, -1, TYPE_BODY, false, identity, 1);
    }
    // Moves the viewpoint (heliocentric, 10^6 km) and computes the step again at the same date.
    void viewFrom(const double at[3])
    {
        EngineUnderTest &e = engine();
        for (int i = 0; i < 3; ++i)
            e.PositionObservateur[i] = at[i];
        QMatrix4x4 identity;
        e.CalculPositions(false, 5, -1, TYPE_BODY, false, identity, 1);
    }
    void need(std::initializer_list<int> flags)
    {
        BodyNeedFlags f{};
        for (int i : flags)
            f[size_t(i)] = true;
        engine().bodyNeedFlags = f;
        registry.SyncBodies(2, false, true, true, f, false, true, folder->path(), 0, &fixture.target.context,
                            &fixture.target.surface);
        QVERIFY(bodytests::sendAllMaps(registry));
        fixture.target.framebuffer->bind();
    }
    // The drawn placement of a body (model matrix of its unit globe in the drawing scene).
    SpaceViewPlacement placement(int n)
    {
        SpaceViewPlacement place;
        engine().PlaceSpaceViewEntry(
            VisibleObject{n, TYPE_BODY, engine().Planete[size_t(n)].DistanceObservateur}, place);
        return place;
    }
    QImage draw()
    {
        fixture.clear();
        // The celestial-sphere pass before it leaves face culling on.
        fixture.target.context.functions()->glEnable(GL_CULL_FACE);
        engine().DrawNavigation3DView(engine().ComposeFrameState());
        return fixture.image();
    }
    GLenum error() { return fixture.target.context.functions()->glGetError(); }
};

// Unit-globe point whose drawn normal is the physical unit normal n: the normal matrix is the inverse
// transpose of the model, so the mesh normal is the model's transpose applied to n.
QVector3D globePointOfNormal(const QMatrix4x4 &model, const QVector3D &n)
{
    return model.transposed().mapVector(n).normalized();
}

// Physical unit normal of the unit-globe point q, as the planet programs compute it.
QVector3D normalOfGlobePoint(const QMatrix4x4 &model, const QVector3D &q)
{
    return model.inverted().transposed().mapVector(q).normalized();
}

// Mean of the three channels over a (2r+1)^2 box.
double meanAround(const QImage &image, QPointF at, int r)
{
    double sum = 0.0;
    int n = 0;
    for (int y = int(at.y()) - r; y <= int(at.y()) + r; ++y)
        for (int x = int(at.x()) - r; x <= int(at.x()) + r; ++x)
            if (image.rect().contains(x, y)) {
                const QRgb c = image.pixel(x, y);
                sum += (qRed(c) + qGreen(c) + qBlue(c)) / 3.0;
                ++n;
            }
    return n ? sum / n : 0.0;
}

// Light left at P by a spherical occluder (centre o, radius r) in front of a Sun at s of angular
// radius sunRadius seen from P: 1 clear, 0 deep inside the shadow, -1 in between (penumbra).
int occluderClass(const QVector3D &P, const QVector3D &s, float sunRadius, const QVector3D &o, float r)
{
    const QVector3D toSun = s - P;
    const QVector3D L = toSun.normalized();
    const QVector3D V = o - P;
    const float t = QVector3D::dotProduct(V, L);
    if (t <= 0.0f || t >= toSun.length())
        return 1;
    const float e = QVector3D::crossProduct(V, L).length() / t;
    const float a = r / t;
    const float pen = std::max(sunRadius / toSun.length(), 0.0001f);
    if (e > a + pen * 1.5f)
        return 1;
    if (e < std::max(a - pen * 1.5f, 0.0f) * 0.8f)
        return 0;
    return -1;
}

// Radius at which the line from P towards s crosses the ring plane, or -1 when it does not on the
// segment P..s.
float ringCrossing(const QVector3D &P, const QVector3D &s, const QVector4D &plane, const QVector3D &centre)
{
    const QVector3D toSun = s - P;
    const QVector3D L = toSun.normalized();
    const QVector3D nr = plane.toVector3D();
    const float dn = QVector3D::dotProduct(nr, L);
    if (std::fabs(dn) < 1e-6f)
        return -1.0f;
    const float t = (plane.w() - QVector3D::dotProduct(nr, P)) / dn;
    if (t <= 0.0f || t >= toSun.length())
        return -1.0f;
    return (P + t * L - centre).length();
}

// The axis of moon's shadow (from the Sun through the moon) meets Jupiter's sphere on the moon's far
// side from the Sun.
bool shadowOnJupiter(const render3D &e, int moon)
{
    const QVector3D sun = e.BodyScenePosition(BodySun);
    const QVector3D centre = e.BodyScenePosition(BodyJupiter);
    const float R = e.BodyRadius(BodyJupiter);
    const QVector3D o = e.BodyScenePosition(moon);
    const QVector3D u = (o - sun).normalized();
    const float b = QVector3D::dotProduct(u, o - centre);
    const float c = (o - centre).lengthSquared() - R * R;
    return b < 0.0f && b * b - c > 0.0f;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

class SpaceShadowsGLTest : public QObject
{
    Q_OBJECT
  private slots:
    // The triple shadow transit of 24 January 2015 by the program's theories: the shadows of Io, Europa
    // and Callisto are on Jupiter together from 06:28 to 06:54 UT as seen from the Earth (Sky &
    // Telescope, "Jupiter's triple-shadow transit", January 2015; the Hubble Space Telescope release of
    // 5 February 2015). Minute by minute, the bodies at the observed time less the light time.
    void tripleShadowTransitWindow()
    {
        ShadowScene s(16);
        if (!s.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        EngineUnderTest &e = s.engine();
        int first = -1, last = -1;
        for (int minute = 6 * 60; minute <= 7 * 60 + 20; ++minute) {
            s.computeAt(2015, 1, 24, minute / 60, minute % 60, 0.0);
            const DefPlanete &earth = e.Planete[BodyEarth];
            const DefPlanete &jupiter = e.Planete[BodyJupiter];
            const double range = std::sqrt((earth.X - jupiter.X) * (earth.X - jupiter.X) +
                                           (earth.Y - jupiter.Y) * (earth.Y - jupiter.Y) +
                                           (earth.Z - jupiter.Z) * (earth.Z - jupiter.Z));
            const double emitted = minute * 60.0 - range / kLightMillionKmPerDay * 86400.0; // s after 0 h
            s.computeAt(2015, 1, 24, int(emitted / 3600.0), int(std::fmod(emitted, 3600.0) / 60.0),
                        std::fmod(emitted, 60.0));
            if (shadowOnJupiter(e, BodyIo) && shadowOnJupiter(e, BodyEuropa) &&
                shadowOnJupiter(e, BodyCallisto)) {
                if (first < 0)
                    first = minute;
                last = minute;
            }
        }
        auto clock = [](int minute) {
            return QString("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QChar('0'));
        };
        QVERIFY2(first >= 6 * 60 + 25 && first <= 6 * 60 + 31, qPrintable("starts " + clock(first)));
        QVERIFY2(last >= 6 * 60 + 49 && last <= 6 * 60 + 57, qPrintable("ends " + clock(last)));
    }

    // The same triple shadow transit drawn: the bodies from the program's theories at 06:41 UT (the
    // middle of the published window) less the light time from Jupiter to the Earth. Seen from the
    // Earth's side, 6 Jupiter radii out, each moon's shadow is a dark spot on the drawn globe where
    // the line from the Sun through the moon meets Jupiter, darker than the lit globe around it.
    void galileanShadowsOnJupiter_data()
    {
        QTest::addColumn<int>("moon");
        QTest::newRow("Io") << int(BodyIo);
        QTest::newRow("Europa") << int(BodyEuropa);
        QTest::newRow("Callisto") << int(BodyCallisto);
    }
    void galileanShadowsOnJupiter()
    {
        QFETCH(int, moon);
        ShadowScene s(128);
        if (!s.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        EngineUnderTest &e = s.engine();
        // Light time Jupiter -> Earth at the observed time, then the bodies at the emission time.
        s.computeAt(2015, 1, 24, 6, 41, 0.0);
        const DefPlanete &earth = e.Planete[BodyEarth];
        const DefPlanete &jupiter = e.Planete[BodyJupiter];
        const double dx = earth.X - jupiter.X, dy = earth.Y - jupiter.Y, dz = earth.Z - jupiter.Z;
        const double range = std::sqrt(dx * dx + dy * dy + dz * dz);
        const double lightSeconds = range / kLightMillionKmPerDay * 86400.0;
        QVERIFY2(lightSeconds > 1800.0 && lightSeconds < 2400.0, qPrintable(QString::number(lightSeconds)));
        const double emitted = 41.0 * 60.0 - lightSeconds; // seconds after 06:00
        s.computeAt(2015, 1, 24, 6, int(emitted / 60.0), std::fmod(emitted, 60.0));
        const double jupiterRadius = jupiter.Diametre / 2.0e6;
        const double towardsEarth[3] = {(earth.X - jupiter.X) / range, (earth.Y - jupiter.Y) / range,
                                        (earth.Z - jupiter.Z) / range};
        const double at[3] = {jupiter.X + 6.0 * jupiterRadius * towardsEarth[0],
                              jupiter.Y + 6.0 * jupiterRadius * towardsEarth[1],
                              jupiter.Z + 6.0 * jupiterRadius * towardsEarth[2]};
        s.viewFrom(at);
        s.need({NeedFlag::Jupiter});

        // The shadow's axis from the Sun through the moon meets Jupiter's sphere (eclipse frame).
        QVERIFY2(shadowOnJupiter(e, moon), "the shadow misses Jupiter at the published time");
        const QVector3D sun = e.BodyScenePosition(BodySun);
        const QVector3D centre = e.BodyScenePosition(BodyJupiter);
        const float R = e.BodyRadius(BodyJupiter);
        const QVector3D o = e.BodyScenePosition(moon);
        const QVector3D u = (o - sun).normalized();
        const float b = QVector3D::dotProduct(u, o - centre);
        const float c = (o - centre).lengthSquared() - R * R;
        const QVector3D hit = o + (-b - std::sqrt(b * b - c)) * u;
        const QVector3D n0 = (hit - centre).normalized();
        QVERIFY2(QVector3D::dotProduct(n0, -hit) > 0.0f,
                 "the shadow is on the side turned away from the Earth");

        // Look at the shadow through a narrow field: about 8 pixels of shadow radius (within 0.5 million
        // km of the viewpoint the globe is drawn whatever the field).
        const SpaceViewPlacement place = s.placement(BodyJupiter);
        auto screen = [&](const QVector3D &n) {
            return s.fixture.project(place.model.map(globePointOfNormal(place.model, n)));
        };
        s.fixture.look(place.model.map(globePointOfNormal(place.model, n0)), QVector3D(0, 0, 1), 0.08f);
        const QImage image = s.draw();
        QCOMPARE(s.error(), GLenum(GL_NO_ERROR));

        const QPointF spot = screen(n0);
        QVERIFY2(QRectF(8, 8, 112, 112).contains(spot),
                 qPrintable(QString("%1,%2").arg(spot.x()).arg(spot.y())));
        const double dark = meanAround(image, spot, 1);
        // The lit globe about four shadow radii away, in four directions, off the limb and away from
        // every shadow.
        const QVector3D t1 = QVector3D::crossProduct(n0, QVector3D(0, 0, 1)).normalized();
        const QVector3D t2 = QVector3D::crossProduct(n0, t1).normalized();
        const float sunRadius = e.BodyRadius(BodySun);
        std::vector<double> lit;
        for (const QVector3D &t : {t1, -t1, t2, -t2}) {
            const QVector3D n = (n0 + 0.1f * t).normalized();
            bool clear = QVector3D::dotProduct(n, -(centre + R * n).normalized()) > 0.2f;
            for (int k : {int(BodyIo), int(BodyEuropa), int(BodyGanymede), int(BodyCallisto)})
                clear = clear && occluderClass(centre + R * n, sun, sunRadius, e.BodyScenePosition(k),
                                               e.BodyRadius(k)) == 1;
            if (clear)
                lit.push_back(meanAround(image, screen(n), 1));
        }
        QVERIFY2(lit.size() >= 2, "no lit neighbourhood around the shadow");
        const double bright = median(lit);
        QVERIFY2(bright > 40.0, qPrintable(QString("lit globe %1").arg(bright)));
        // The moon's disc covers the Sun's from the middle of its shadow: the darkening floor of 0.12.
        QVERIFY2(dark > 0.06 * bright && dark < 0.2 * bright,
                 qPrintable(QString("shadow %1, lit globe %2").arg(dark).arg(bright)));
    }

    // Saturn at its 2017 opposition (15 June 2017, the rings open by about 26 degrees towards the Sun
    // after the northern solstice of May 2017), seen from 6 Saturn radii, 60 degrees round from the
    // Sun and 35 degrees below the ring plane: the band of the globe whose sunlight crosses the rings
    // is darker than globe points of the same sunlight angle whose sunlight passes beside them; the
    // part of the rings in the globe's shadow is darker than the rest of the rings.
    void saturnRingAndGlobeShadows()
    {
        ShadowScene s(256);
        if (!s.ready)
            QSKIP("no OpenGL 4.1 core context on this display");
        EngineUnderTest &e = s.engine();
        s.computeAt(2017, 6, 15, 0, 0, 0.0);
        s.need({NeedFlag::Saturn});
        const DefPlanete saturn = e.Planete[BodySaturn];
        const double radius = saturn.Diametre / 2.0e6;
        // Ring normal: the globe's axis as drawn, in heliocentric axes (the scene frame negates x).
        QVector3D normal = s.placement(BodySaturn).model.mapVector(QVector3D(0, 0, 1)).normalized();
        normal.setX(-normal.x());
        const QVector3D toSun = -QVector3D(float(saturn.X), float(saturn.Y), float(saturn.Z)).normalized();
        if (QVector3D::dotProduct(normal, toSun) < 0.0f)
            normal = -normal;
        const float tilt = std::asin(QVector3D::dotProduct(normal, toSun)) * 57.29578f;
        QVERIFY2(tilt > 20.0f && tilt < 30.0f, qPrintable(QString("ring opening %1 deg").arg(tilt)));
        const QVector3D h = (toSun - QVector3D::dotProduct(toSun, normal) * normal).normalized();
        const QVector3D w = QVector3D::crossProduct(normal, h);
        const float alpha = 60.0f / 57.29578f, beta = 35.0f / 57.29578f;
        const QVector3D d =
            std::cos(beta) * (std::cos(alpha) * h + std::sin(alpha) * w) - std::sin(beta) * normal;
        const double at[3] = {saturn.X + 6.0 * radius * d.x(), saturn.Y + 6.0 * radius * d.y(),
                              saturn.Z + 6.0 * radius * d.z()};
        s.viewFrom(at);
        const SpaceViewPlacement place = s.placement(BodySaturn);
        const QVector3D drawnCentre(float(place.scenePosition[0]), float(place.scenePosition[1]),
                                    float(place.scenePosition[2]));
        s.fixture.look(drawnCentre, QVector3D(0, 0, 1), 0.9f);
        const QImage image = s.draw();
        QCOMPARE(s.error(), GLenum(GL_NO_ERROR));

        const auto &ring = e.ringGeometry;
        const QVector3D sun = e.BodyScenePosition(BodySun);
        const QVector3D centre = e.BodyScenePosition(BodySaturn);
        const float R = e.BodyRadius(BodySaturn);
        // Drawing scene = eclipse frame scaled about the viewpoint.
        const float scale = drawnCentre.length() / centre.length();
        QVERIFY((ring.centre - centre).length() < 1e-4f * R);
        const float margin = 0.04f * R;
        auto ringCovers = [&](const QVector3D &P) { // the rings lie between the viewpoint and P
            const QVector3D nr = ring.plane.toVector3D();
            const float dn = QVector3D::dotProduct(nr, P);
            if (std::fabs(dn) < 1e-9f)
                return false;
            const float t = ring.plane.w() / dn;
            if (t <= 0.0f || t >= 1.0f)
                return false;
            const float r = (t * P - ring.centre).length();
            return r > ring.radii.x() - margin && r < ring.radii.y() + margin;
        };

        // Globe: samples over the unit globe, lit, facing the viewpoint, not behind the rings.
        struct Sample {
            float light;
            double value;
        };
        std::vector<Sample> shadowed, clear;
        for (int lat = -84; lat <= 84; lat += 3)
            for (int lon = 0; lon < 360; lon += 3) {
                const float la = float(lat) / 57.29578f, lo = float(lon) / 57.29578f;
                const QVector3D q(std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la));
                const QVector3D drawn = place.model.map(q);
                const QVector3D n = normalOfGlobePoint(place.model, q);
                if (QVector3D::dotProduct(n, -drawn.normalized()) < 0.25f || ringCovers(drawn / scale))
                    continue;
                const QVector3D P = centre + R * n;
                const float light = QVector3D::dotProduct(n, (sun - P).normalized());
                if (light < 0.3f)
                    continue;
                bool moonShadow = false;
                for (int k : {int(BodyTitan), int(BodyRhea), int(BodyDione), int(BodyTethys)})
                    moonShadow = moonShadow || occluderClass(P, sun, e.BodyRadius(BodySun),
                                                             e.BodyScenePosition(k), e.BodyRadius(k)) != 1;
                if (moonShadow)
                    continue;
                const float r = ringCrossing(P, sun, ring.plane, ring.centre);
                const double value = meanAround(image, s.fixture.project(drawn), 0);
                if (r > ring.radii.x() + margin && r < ring.radii.y() - margin)
                    shadowed.push_back({light, value});
                else if (r < 0.0f || r < ring.radii.x() - margin || r > ring.radii.y() + margin)
                    clear.push_back({light, value});
            }
        std::vector<double> ratios;
        for (const Sample &a : shadowed) {
            double sum = 0.0;
            int count = 0;
            for (const Sample &b : clear)
                if (std::fabs(a.light - b.light) < 0.03f) {
                    sum += b.value;
                    ++count;
                }
            if (count >= 3 && sum / count > 30.0)
                ratios.push_back(a.value / (sum / count));
        }
        QVERIFY2(ratios.size() >= 20,
                 qPrintable(QString("%1 comparable globe samples in the ring shadow, of %2")
                                .arg(ratios.size())
                                .arg(shadowed.size())));
        const double globeRatio = median(ratios);
        // An opaque ring texel takes 0.65 of the light.
        QVERIFY2(globeRatio > 0.25 && globeRatio < 0.5,
                 qPrintable(QString("ring shadow / lit globe %1").arg(globeRatio)));

        // Rings: samples over the ring annulus (mesh radius 0.548 to 1), seen beside the globe.
        std::vector<double> ringShadowed, ringLit;
        for (float r = 0.60f; r <= 0.96f; r += 0.04f)
            for (int a = 0; a < 360; a += 2) {
                const float an = float(a) / 57.29578f;
                const QVector3D P = ring.matrix.map(QVector3D(r * std::cos(an), r * std::sin(an), 0.0f));
                // Hidden behind the globe from the viewpoint.
                const QVector3D v = P.normalized();
                const float along = QVector3D::dotProduct(centre, v);
                if (along > 0.0f && along < P.length() && (centre - along * v).length() < 1.08f * R)
                    continue;
                const int cls = occluderClass(P, sun, e.BodyRadius(BodySun), centre, R);
                const double value = meanAround(image, s.fixture.project(P * scale), 0);
                if (cls == 0)
                    ringShadowed.push_back(value);
                else if (cls == 1)
                    ringLit.push_back(value);
            }
        QVERIFY2(ringShadowed.size() >= 10 && ringLit.size() >= 10,
                 qPrintable(QString("%1 ring samples in the shadow, %2 lit")
                                .arg(ringShadowed.size())
                                .arg(ringLit.size())));
        const double litRing = median(ringLit), darkRing = median(ringShadowed);
        QVERIFY2(litRing > 20.0, qPrintable(QString("lit ring %1").arg(litRing)));
        // Saturn hides the whole Sun there: the darkening floor of 0.12.
        QVERIFY2(darkRing > 0.06 * litRing && darkRing < 0.2 * litRing,
                 qPrintable(QString("ring in the shadow %1, lit %2").arg(darkRing).arg(litRing)));
    }
};

QTEST_MAIN(SpaceShadowsGLTest)
#include "gltest_space_shadows.moc"
