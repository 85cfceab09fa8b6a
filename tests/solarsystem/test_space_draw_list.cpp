// The space view's draw list: which objects enter it in a frame, with which
// kind and distance, and its farthest-first order.
#include "RenderTestFixture.h"
#include "TestSupport.h"

#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"

#include <QtTest>

using namespace testsupport;

namespace
{

// An engine whose camera sits at the origin of the solar system looking along scene +z (heliocentric
// -x after the first axis is negated), with every body out of reach until a case places it.
struct Scene {
    EngineUnderTest engine;

    Scene()
    {
        engine.sceneCamera.LookAt(QVector3D(0, 0, 0), QVector3D(0, 0, 1), QVector3D(0, 1, 0));
        engine.FieldOfView = 0.8f;
        for (auto &body : engine.Planete) {
            body.X = 3e6;
            body.Magnitude = 20.0f;
        }
        engine.Planete[BodyEarth].Diametre = 12742.0;
        engine.calculer_asteroides = engine.calculer_cometes = engine.calculer_sondes = true;
        engine.UseGalaxiesCatalogue = true;
    }
    // Places body i at heliocentric (x, y, z) million km.
    void place(int i, double x, double y, double z, float magnitude = 0.0f)
    {
        auto &body = engine.Planete[size_t(i)];
        body.X = x;
        body.Y = y;
        body.Z = z;
        body.Magnitude = magnitude;
    }
    std::vector<VisibleObject> collect(const QSet<QString> &chosen = {}, bool home = true,
                                       bool galaxies = false)
    {
        std::vector<VisibleObject> list;
        engine.CollectSpaceViewObjects(engine.ComposeFrameState(), list, chosen, home, galaxies);
        return list;
    }
};

bool listed(const std::vector<VisibleObject> &list, int index, TYPE kind)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const VisibleObject &v) { return v.index == index && v.kind == kind; });
}

// Heliocentric x of a point straight ahead of the camera at distance d (the view looks along scene
// +z, which is heliocentric +z here; x is negated, so a point on the axis has x = 0).
constexpr double Ahead = 0.0;

} // namespace

class SpaceDrawListTest : public QObject
{
    Q_OBJECT
  private slots:
    // Magnitude and distance rules of the bodies.
    void bodies()
    {
        Scene scene;
        scene.place(BodyEuropa, Ahead, 0, 2.0, 6.5);   // a faint moon in view
        scene.place(BodyGanymede, Ahead, 0, 2.0, 5.5); // a bright one
        scene.place(BodyMars, Ahead, 0, -0.3, 20.0);   // 0.3 behind the camera, faint: a planet
        scene.place(BodyIo, Ahead, 0, -0.7, 1.0);      // behind and beyond 0.5
        scene.place(BodyJupiter, Ahead, 0, 999999.0);  // just inside the far bound
        scene.place(BodyUranus, Ahead, 0, 1000000.0);  // on it
        const auto list = scene.collect();
        QVERIFY(!listed(list, BodyEuropa, TYPE_BODY));
        QVERIFY(listed(list, BodyGanymede, TYPE_BODY));
        QVERIFY(listed(list, BodyMars, TYPE_BODY));
        QVERIFY(!listed(list, BodyIo, TYPE_BODY));
        QVERIFY(listed(list, BodyJupiter, TYPE_BODY));
        QVERIFY(!listed(list, BodyUranus, TYPE_BODY));
        for (const VisibleObject &v : list)
            QCOMPARE(scene.engine.Planete[size_t(v.index)].IndexOrientation, -1);
    }

    // Calypso, Helene and Telesto are listed whatever their magnitude only near Saturn.
    void smallSaturnMoons_data()
    {
        QTest::addColumn<double>("saturnDistance");
        QTest::addColumn<bool>("expected");
        QTest::newRow("5 million km") << 5.0 << true;
        QTest::newRow("15 million km") << 15.0 << false;
    }
    void smallSaturnMoons()
    {
        QFETCH(double, saturnDistance);
        QFETCH(bool, expected);
        Scene scene;
        scene.place(BodySaturn, Ahead, 0, saturnDistance);
        scene.place(BodyTelesto, Ahead, 0.001, saturnDistance, 10.0f);
        scene.place(BodyTitan, Ahead, 0.002, saturnDistance, 10.0f);
        const auto list = scene.collect();
        QCOMPARE(listed(list, BodyTelesto, TYPE_BODY), expected);
        QVERIFY(!listed(list, BodyTitan, TYPE_BODY));
    }

    // The chosen star is listed only when the Sun is not.
    void chosenStarOnlyWithoutTheSun()
    {
        Scene scene;
        scene.place(BodyChosenStar, 0, 0, 3.0);
        QVERIFY(listed(scene.collect(), BodyChosenStar, TYPE_BODY));
        scene.place(BodySun, 0, 0, 5.0);
        const auto list = scene.collect();
        QVERIFY(listed(list, BodySun, TYPE_BODY));
        QVERIFY(!listed(list, BodyChosenStar, TYPE_BODY));
    }

    // A moon within 0.1 million km is drawn with its shape model when one is available.
    void moonShapeModel()
    {
        Scene scene;
        DefShape3D disabled, phobos;
        disabled.name = "Phobos";
        disabled.enabled = false;
        phobos.name = "PHOBOS";
        scene.engine.MoonShapes = {disabled, phobos};
        scene.place(BodyPhobos, Ahead, 0, 0.05);
        scene.place(BodyDeimos, Ahead, 0, 0.2);
        auto list = scene.collect();
        QVERIFY(listed(list, BodyPhobos, TYPE_SHAPED_MOON));
        QCOMPARE(scene.engine.Planete[BodyPhobos].IndexOrientation, 1);
        QVERIFY(listed(list, BodyDeimos, TYPE_BODY));
        scene.place(BodyPhobos, Ahead, 0, 0.15);
        list = scene.collect();
        QVERIFY(listed(list, BodyPhobos, TYPE_BODY));
        QCOMPARE(scene.engine.Planete[BodyPhobos].IndexOrientation, -1);
    }

    // Additional objects: position, trajectory, Earth and chosen-satellite rules.
    void additionalObjects()
    {
        Scene scene;
        scene.place(BodyEarth, 0, 0, 1.0);
        auto object = [](const QString &name, double x, double y, double z) {
            DefObjetSup o;
            o.name = name;
            o.x = x;
            o.y = y;
            o.z = z;
            o.diameter = 0.01;
            return o;
        };
        std::vector<DefObjetSup> &objects = scene.engine.ObjetsSupDef;
        objects.push_back(object("on x = 0", 0.0, 0.1, 1.0));    // 0: never
        objects.push_back(object("probe", 0.001, 0.0, 2.0));     // 1: listed
        objects.push_back(object("unstarted", 0.001, 0.0, 2.0)); // 2: first sample at time 0
        objects[2].trajectory.push_back({0.0, 1, 1, 1});
        objects.push_back(object("inside the Earth", 0.001, 0.0, 1.0)); // 3: around the Earth, inside
        objects[3].around_earth = true;
        objects[3].trajectory.push_back({2451545.0, 1, 1, 1});
        objects.push_back(object("outside the Earth", 0.001, 0.0, 1.01)); // 4: outside, time 0 sample
        objects[4].around_earth = true;
        objects[4].trajectory.push_back({0.0, 1, 1, 1});
        objects.push_back(object("Hubble", 0.001, 0.0, 1.02)); // 5: only when chosen
        objects.push_back(object("far", 0.001, 0.0, 5.0));     // 6: beyond 5 million km
        auto list = scene.collect();
        const QList<bool> expected = {false, true, false, false, true, false, false};
        for (int k = 0; k < expected.size(); ++k)
            QVERIFY2(listed(list, k, TYPE_ADDITIONAL_OBJECT) == expected[k],
                     qPrintable(objects[size_t(k)].name));
        list = scene.collect({"hubble"});
        QVERIFY(listed(list, 5, TYPE_ADDITIONAL_OBJECT));
    }

    // Chosen asteroids, comets and satellites: their slots, the Earth and the solar-system bound.
    void smallBodiesAndSatellites()
    {
        Scene scene;
        scene.place(BodyEarth, 0, 0, 1.0);
        auto &engine = scene.engine;
        engine.Asteroides.resize(3);
        engine.Asteroides[2].z = 4.0;
        engine.ListeAsteroides = {"a", "b"};
        engine.IndexListeAsteroides[0] = -1; // name not found: skipped
        engine.IndexListeAsteroides[1] = 2;
        engine.Cometes.resize(1);
        engine.Cometes[0].z = 3.0;
        engine.ListeCometes = {"c"};
        engine.IndexListeCometes[0] = 0;
        engine.Satellites.resize(3);
        engine.Satellites[0].name = "HUBBLE";
        engine.Satellites[1].name = "NOAA 19";
        engine.Satellites[2].name = "INSIDE";
        for (int s = 0; s < 3; ++s)
            engine.Satellites[size_t(s)].x = 0.0001;
        engine.Satellites[0].z = engine.Satellites[1].z = 1.01;
        engine.Satellites[2].z = 1.0;
        engine.ListeSatellites = {"hubble", "noaa 19", "inside"};
        for (int s = 0; s < 3; ++s)
            engine.IndexListeSatellites[size_t(s)] = s;
        auto list = scene.collect({"hubble", "noaa 19", "inside"});
        QVERIFY(listed(list, 2, TYPE_ASTEROID));
        QCOMPARE(std::count_if(list.begin(), list.end(), [](auto &v) { return v.kind == TYPE_ASTEROID; }), 1);
        QVERIFY(listed(list, 0, TYPE_COMET));
        QVERIFY(!listed(list, 0, TYPE_ARTIFICIAL_SATELLITE));
        QVERIFY(listed(list, 1, TYPE_ARTIFICIAL_SATELLITE));
        QVERIFY(!listed(list, 2, TYPE_ARTIFICIAL_SATELLITE));

        // Two million km from the Sun: no small body or satellite, but bodies still.
        engine.sceneCamera.LookAt(QVector3D(0, 0, 0), QVector3D(0, 0, 1), QVector3D(0, 1, 0));
        engine.PositionObservateur[2] = 2e6;
        scene.place(BodyMars, 0, 0, 2e6 + 1.0);
        list = scene.collect({"noaa 19"});
        QVERIFY(listed(list, BodyMars, TYPE_BODY));
        QVERIFY(std::none_of(list.begin(), list.end(), [](auto &v) { return v.kind != TYPE_BODY; }));
    }

    // Outside the home galaxy only catalogue galaxies are listed, and only once the sky pass drew them.
    void galaxies()
    {
        Scene scene;
        scene.place(BodyMars, 0, 0, 1.0);
        scene.engine.CosmicFlows.resize(2);
        scene.engine.CosmicFlows[0].z = 1e12;  // ahead
        scene.engine.CosmicFlows[1].z = -1e12; // behind and far
        auto list = scene.collect({}, false, true);
        QCOMPARE(list.size(), size_t(1));
        QVERIFY(listed(list, 0, TYPE_COSMIC_FLOW_GALAXY));
        QVERIFY(scene.collect({}, false, false).empty());
        scene.engine.UseGalaxiesCatalogue = false;
        QVERIFY(scene.collect({}, false, true).empty());
    }

    // Farthest first; at equal distances the order of addition (bodies before objects) holds.
    void farthestFirstStable()
    {
        Scene scene;
        scene.place(BodyMars, 0, 0, 3.0);
        scene.place(BodyVenus, 0, 0, 1.0);
        scene.place(BodyJupiter, 0, 0, 2.0);
        DefObjetSup probe;
        probe.name = "probe";
        probe.x = 1e-9; // x = 0 means "not placed"; this offset leaves the distance at 2
        probe.z = 2.0;
        probe.diameter = 10;
        scene.engine.ObjetsSupDef = {probe};
        const auto list = scene.collect();
        QCOMPARE(list.size(), size_t(4));
        QCOMPARE(list[0].index, int(BodyMars));
        QCOMPARE(list[1].index, int(BodyJupiter));
        QCOMPARE(list[2].kind, TYPE_ADDITIONAL_OBJECT);
        QCOMPARE(list[3].index, int(BodyVenus));
        QCOMPARE_NEAR(list[0].distance, 3.0, 1e-12);
    }
};

QTEST_GUILESS_MAIN(SpaceDrawListTest)
#include "test_space_draw_list.moc"
