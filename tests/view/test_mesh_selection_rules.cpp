// Mesh selection rules without a display: the 40 body-need flags by display
// mode, field of view, camera distances and lock; the display-list distance
// scan; the wanted additional-object models; and the failure memory that keeps
// a missing texture or model from being retried (and logged) on every tick.
#include "TestSupport.h"
#include "astro/TYPE.h"
#include "ephemeris/BodyIndex.h"
#include "view/MeshSelectionRules.h"
#include "view/ResourceFailureMemory.h"

#include <QtTest>

#include <algorithm>
#include <map>

namespace
{

using FlagList = QList<int>;
// Planete slot -> camera distance (million km) for the navigation rows; other slots are far away.
using Distances = std::map<int, double>;

FlagList setFlags(const BodyNeedFlags &flags)
{
    FlagList list;
    for (int i = 0; i < int(flags.size()); ++i)
        if (flags[std::size_t(i)])
            list << i;
    return list;
}

DefObjetSup object(const QString &name, double distance, const QString &companion = QString())
{
    DefObjetSup o;
    o.name = name;
    o.observerDistance = distance;
    o.activate_object1 = companion;
    return o;
}

// The names of the objects whose flag in wanted is set.
QStringList wanted(const std::vector<DefObjetSup> &objects, const std::vector<bool> &flags)
{
    QStringList names;
    for (std::size_t k = 0; k < objects.size() && k < flags.size(); ++k)
        if (flags[k])
            names << objects[k].name;
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Distances)

class MeshSelectionRulesTest : public QObject
{
    Q_OBJECT
  private slots:
    void bodyFlags_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<float>("fov");
        QTest::addColumn<FlagList>("inView");
        QTest::addColumn<Distances>("distances");
        QTest::addColumn<qint64>("lockedIndex");
        QTest::addColumn<TYPE>("lockedType");
        QTest::addColumn<bool>("star3d");
        QTest::addColumn<double>("sunDistance");
        QTest::addColumn<bool>("milkyWay");
        QTest::addColumn<FlagList>("expected");

        // Planetarium: Sun, Moon, 11, 12 and Mimas always; the Earth never.
        QTest::newRow("planetarium wide field")
            << true << 0.75f << FlagList{1, 5, 6} << Distances{} << qint64(3) << TYPE_BODY << false
            << 149600.0 << false << FlagList{0, 10, 11, 12, 19};
        QTest::newRow("planetarium 0.1 rad is still wide")
            << true << 0.1f << FlagList{5} << Distances{} << qint64(-1) << TYPE_NONE << false << 0.0 << false
            << FlagList{0, 10, 11, 12, 19};
        QTest::newRow("planetarium narrow: planets in view")
            << true << 0.05f << FlagList{1, 2, 3, 4, 5, 6, 7, 8} << Distances{} << qint64(-1) << TYPE_NONE
            << false << 0.0 << false << FlagList{0, 1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 19};
        QTest::newRow("planetarium narrow: Pluto and moons")
            << true << 0.05f << FlagList{9, 13, 20, 39} << Distances{} << qint64(-1) << TYPE_NONE << false
            << 0.0 << false << FlagList{0, 9, 10, 11, 12, 19};
        QTest::newRow("planetarium Milky Way and star3d")
            << true << 0.75f << FlagList{} << Distances{} << qint64(-1) << TYPE_NONE << true << 0.0 << true
            << FlagList{0, 10, 11, 12, 19, 36, 39};

        // Navigation 3D: far from everything, the Sun as a star sprite (flag 39) within 30000 million km.
        QTest::newRow("navigation far") << false << 0.75f << FlagList{} << Distances{} << qint64(-1)
                                        << TYPE_NONE << false << 1e6 << false << FlagList{19};
        QTest::newRow("navigation near the Sun's sprite distance")
            << false << 0.75f << FlagList{} << Distances{} << qint64(-1) << TYPE_NONE << false << 29999.0
            << false << FlagList{19, 39};
        QTest::newRow("navigation close to the Sun")
            << false << 0.75f << FlagList{} << Distances{{0, 9.0}} << qint64(-1) << TYPE_NONE << false << 9.0
            << false << FlagList{0, 19};
        QTest::newRow("navigation star3d keeps the Sun whatever the distance")
            << false << 0.75f << FlagList{} << Distances{{0, 9.0}} << qint64(-1) << TYPE_NONE << true << 9.0
            << false << FlagList{0, 19, 39};
        QTest::newRow("navigation Earth near")
            << false << 0.75f << FlagList{} << Distances{{3, 2.9}} << qint64(-1) << TYPE_NONE << false << 0.0
            << true << FlagList{3, 10, 19, 35, 36};
        QTest::newRow("navigation Earth at 3 is not near")
            << false << 0.75f << FlagList{} << Distances{{3, 3.0}} << qint64(-1) << TYPE_NONE << false << 0.0
            << false << FlagList{19};
        QTest::newRow("navigation Jupiter and moons")
            << false << 0.75f << FlagList{} << Distances{{5, 4.0}} << qint64(-1) << TYPE_NONE << false << 0.0
            << false << FlagList{5, 13, 14, 15, 16, 19};
        QTest::newRow("locked on Saturn from afar")
            << false << 0.75f << FlagList{} << Distances{} << qint64(6) << TYPE_BODY << false << 0.0 << false
            << FlagList{6, 19, 20, 21, 22, 23, 27, 31};
        QTest::newRow("Saturn lock with Dione, Rhea, Enceladus close")
            << false << 0.75f << FlagList{} << Distances{{22, 0.05}, {23, 0.09}, {20, 0.01}} << qint64(6)
            << TYPE_BODY << false << 0.0 << false << FlagList{6, 19, 20, 21, 22, 23, 24, 26, 27, 30, 31};
        QTest::newRow("Saturn moon close but Saturn far sets nothing")
            << false << 0.75f << FlagList{} << Distances{{22, 0.05}} << qint64(-1) << TYPE_NONE << false
            << 0.0 << false << FlagList{19};
        QTest::newRow("lock type other than 5 does not count")
            << false << 0.75f << FlagList{} << Distances{} << qint64(6) << TYPE_ADDITIONAL_OBJECT << false
            << 0.0 << false << FlagList{19};
        QTest::newRow("Uranus near") << false << 0.75f << FlagList{} << Distances{{7, 1.0}} << qint64(-1)
                                     << TYPE_NONE << false << 0.0 << false
                                     << FlagList{7, 19, 25, 28, 29, 32, 34};
        QTest::newRow("Neptune locked") << false << 0.75f << FlagList{} << Distances{} << qint64(8)
                                        << TYPE_BODY << false << 0.0 << false << FlagList{8, 19, 33};
        QTest::newRow("Pluto near") << false << 0.75f << FlagList{} << Distances{{9, 4.9}} << qint64(-1)
                                    << TYPE_NONE << false << 0.0 << false << FlagList{9, 19};
        QTest::newRow("Mercury Venus Mars near")
            << false << 0.75f << FlagList{} << Distances{{1, 1.0}, {2, 2.0}, {4, 2.5}} << qint64(-1)
            << TYPE_NONE << false << 0.0 << false << FlagList{1, 2, 4, 19};
    }
    void bodyFlags()
    {
        QFETCH(bool, planetarium);
        QFETCH(float, fov);
        QFETCH(FlagList, inView);
        QFETCH(Distances, distances);
        QFETCH(qint64, lockedIndex);
        QFETCH(TYPE, lockedType);
        QFETCH(bool, star3d);
        QFETCH(double, sunDistance);
        QFETCH(bool, milkyWay);
        QFETCH(FlagList, expected);

        BodyFlagInputs in;
        in.planetarium = planetarium;
        in.fieldOfView = fov;
        for (int i : inView)
            in.bodyInView[std::size_t(i)] = true;
        in.bodyDistance.fill(1e9);
        for (const auto &[slot, d] : distances)
            in.bodyDistance[std::size_t(slot)] = d;
        in.lockedIndex = lockedIndex;
        in.lockedType = lockedType;
        in.star3dInstalled = star3d;
        in.observerSunDistance = sunDistance;
        in.showMilkyWay = milkyWay;
        QCOMPARE(setFlags(SelectBodyNeedFlags(in)), expected);
    }

    // Small bodies near the viewpoint ask for the shape or satellite models (navigation 3D only).
    void smallBodyFlags()
    {
        BodyFlagInputs in;
        in.planetarium = false;
        in.bodyDistance.fill(1e9);
        in.asteroidClose = true;
        QCOMPARE(setFlags(SelectBodyNeedFlags(in)), (FlagList{19, 37}));
        in.asteroidClose = false;
        in.cometClose = true;
        in.satelliteClose = true;
        QCOMPARE(setFlags(SelectBodyNeedFlags(in)), (FlagList{19, 37, 38}));
        in.planetarium = true;
        QCOMPARE(setFlags(SelectBodyNeedFlags(in)), (FlagList{0, 10, 11, 12, 19}));
        QCOMPARE(setFlags(ResetBodyNeedFlags(false)), (FlagList{19}));
        QCOMPARE(setFlags(ResetBodyNeedFlags(true)), (FlagList{0, 19, 39}));
    }

    // The flags the registry is synchronised with: no body before the first frame is shown, the flags that
    // govern no body untouched; in the planetarium no Mimas map unless Pluto's globe is wanted.
    void registryFlags_data()
    {
        QTest::addColumn<FlagList>("scene");
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<bool>("firstFrameShown");
        QTest::addColumn<FlagList>("expected");
        const FlagList planetariumScene{0, 10, 11, 12, 19, 36, 39};
        QTest::newRow("planetarium before the first frame")
            << planetariumScene << true << false << FlagList{11, 12, 36};
        QTest::newRow("planetarium after it")
            << planetariumScene << true << true << FlagList{0, 10, 11, 12, 36, 39};
        QTest::newRow("planetarium, Pluto's globe")
            << FlagList{0, 9, 10, 19} << true << true << FlagList{0, 9, 10, 19};
        const FlagList saturnNear{3, 6, 10, 19, 20, 21, 22, 23, 27, 31, 35, 37, 38};
        QTest::newRow("navigation 3D before the first frame")
            << saturnNear << false << false << FlagList{20, 21, 22, 35, 37, 38};
        QTest::newRow("navigation 3D after it") << saturnNear << false << true << saturnNear;
        QTest::newRow("navigation 3D, Mimas alone") << FlagList{19} << false << true << FlagList{19};
    }
    void registryFlags()
    {
        QFETCH(FlagList, scene);
        QFETCH(bool, planetarium);
        QFETCH(bool, firstFrameShown);
        QFETCH(FlagList, expected);
        BodyNeedFlags flags{};
        for (int f : scene)
            flags[std::size_t(f)] = true;
        QCOMPARE(setFlags(RegistryNeedFlags(flags, planetarium, firstFrameShown)), expected);
    }

    // The display list is read up to its count, skipping empty (-1) and out-of-range indexes.
    void displayListScan()
    {
        const std::vector<double> distance = {5.0, 0.02, 0.005};
        auto of = [&](std::size_t n) { return distance[n]; };
        const qint64 list[] = {-1, 7, 1, 2};
        QVERIFY(!AnyListedCloserThan(list, 3, distance.size(), of, 0.01)); // 2 lies past the count
        QVERIFY(AnyListedCloserThan(list, 4, distance.size(), of, 0.01));
        QVERIFY(!AnyListedCloserThan(list, 4, 2, of, 0.01)); // record 2 outside the list
        std::vector<qint64> longList(12000, 0);
        longList[10500] = 2; // beyond the 10000 entries read
        QVERIFY(!AnyListedCloserThan(longList.data(), longList.size(), distance.size(), of, 0.01));
    }

    // Models wanted by distance, journey, lock and the model flags; the load delay they set.
    void wantedModels()
    {
        std::vector<DefObjetSup> objects = {object("Voyager1", 500.0, "Pioneer"),
                                            object("Pioneer", 1e7),
                                            object("star3d", 0.0005, "Companion"),
                                            object("Companion", 1e7),
                                            object("Far", 2000.0),
                                            object("Gone", 0.0)};
        ModelSelectionInputs in;
        // Before the first frame nothing is wanted by distance.
        std::vector<bool> flags(objects.size(), false);
        flags[4] = true; // a stale mark is cleared
        QCOMPARE(SelectWantedModels(objects, in, flags), std::optional<qint64>());
        QVERIFY(wanted(objects, flags).isEmpty());
        in.firstFrameDrawn = true;
        // Models wanted by distance ask no delay.
        QCOMPARE(SelectWantedModels(objects, in, flags), std::optional<qint64>());
        QCOMPARE(wanted(objects, flags), (QStringList{"Voyager1", "Pioneer", "star3d", "Companion"}));
        // star3d only below 0.001 million km.
        objects[2].observerDistance = 0.002;
        SelectWantedModels(objects, in, flags);
        QCOMPARE(wanted(objects, flags), (QStringList{"Voyager1", "Pioneer"}));

        // A journey towards object 4 (an additional object) wants that object only.
        in.journeyRunning = true;
        in.lockedType = TYPE_ADDITIONAL_OBJECT;
        in.lockedIndex = 4;
        SelectWantedModels(objects, in, flags);
        QCOMPARE(wanted(objects, flags), (QStringList{"Far"}));
        // A journey to the Sun or to the chosen star (the bodies drawn as the star model) wants star3d
        // within 10 and its companion; a journey to another body does not.
        in.lockedType = TYPE_BODY;
        objects[2].observerDistance = 9.0;
        for (const qint64 body : {qint64(BodySun), qint64(BodyChosenStar)}) {
            in.lockedIndex = body;
            SelectWantedModels(objects, in, flags);
            QCOMPARE(wanted(objects, flags), (QStringList{"star3d", "Companion"}));
        }
        in.lockedIndex = BodyEarth;
        SelectWantedModels(objects, in, flags);
        QVERIFY(wanted(objects, flags).isEmpty());
    }

    void modelFlagsAndDelay()
    {
        std::vector<DefObjetSup> objects = {object("Amsat7", 1e7), object("AsteroidEros", 1e7),
                                            object("PlanetPhobos", 1e7), object("AsteroidVesta", 1e7)};
        objects[3].meshReady = true;
        std::vector<bool> flags;
        ModelSelectionInputs in;
        in.firstFrameDrawn = true;
        // Moon shape models ("Planet...") are wanted whatever flag 37 says; not yet loaded ones only.
        QCOMPARE(SelectWantedModels(objects, in, flags), std::optional<qint64>(10));
        QCOMPARE(wanted(objects, flags), (QStringList{"PlanetPhobos"}));
        in.shapeModelsNeeded = true;
        in.modelLoadArmed = true; // just selected: the delay runs on
        QCOMPARE(SelectWantedModels(objects, in, flags), std::optional<qint64>());
        QCOMPARE(wanted(objects, flags), (QStringList{"AsteroidEros", "PlanetPhobos"}));
        // The satellite model only when nothing else is wanted.
        in.satelliteModelsNeeded = true;
        SelectWantedModels(objects, in, flags);
        QVERIFY(!flags[0]);
        in.shapeModelsNeeded = false;
        objects[2].meshReady = true;
        in.modelLoadArmed = false;
        QCOMPARE(SelectWantedModels(objects, in, flags), std::optional<qint64>(1));
        QCOMPARE(wanted(objects, flags), (QStringList{"Amsat7"}));
    }

    // A failed file is tried again only after the pause, and only its first failure is reported.
    void failureMemory()
    {
        ResourceFailureMemory memory;
        memory.retryIntervalMs = 1000;
        const QString key = QStringLiteral("MilkyWay.jpg");
        QVERIFY(memory.ShouldTry(key, 0));
        QVERIFY(memory.Failed(key, 0));
        QVERIFY(!memory.ShouldTry(key, 10));
        QVERIFY(!memory.ShouldTry(key, 999));
        QVERIFY(memory.ShouldTry(key, 1000));
        QVERIFY(!memory.Failed(key, 1000)); // second failure: not reported again
        QVERIFY(!memory.ShouldTry(key, 1500));
        QCOMPARE(memory.FailureCount(key), 2);
        QVERIFY(memory.ShouldTry(QStringLiteral("halo.tga"), 1500));
        memory.Succeeded(key);
        QVERIFY(memory.ShouldTry(key, 1500));
        QVERIFY(memory.Failed(key, 1600)); // after a success a new failure is reported again
        QCOMPARE(ResourceFailureMemory().retryIntervalMs, qint64(300000));
    }
};

QTEST_GUILESS_MAIN(MeshSelectionRulesTest)
#include "test_mesh_selection_rules.moc"
