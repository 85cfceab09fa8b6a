// Lock-on, journeys, probes, selection, camera steps and the device position on
// a real view (temporary home, no display): the approach distances, indices
// outside their lists refused without an exception, the by-name lock, the 3D
// star list, the arrival place of a journey, the probe date taken from its own
// trajectory, the step length, the ground floor, the GPS fix across the
// antimeridian, and the course bar's voice icon.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/ObjectKindScreens.h"
#include "view/Orvalon3View.h"

#include <QGeoPositionInfo>
#include <QMouseEvent>
#include <QtTest>

#include <cmath>

namespace
{

double length(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// The distances a locked record keeps from the viewpoint of navigation 3D (NaN: the record has none).
struct KeptDistances {
    double observer = NAN; // million km
    double nearSide = NAN; // million km
    double apparent = NAN; // rad: the whole apparent diameter, or the angular radius of a small body
    double sun = NAN;      // million km, or AU for a small body
};

// A kind whose locked record keeps its own distances: where its test record is (entry index of its
// list, diameter 'size' km at scene place x, y, z), how it is locked on and what it keeps. wholeDisc: the
// record keeps the near side distance, the apparent diameter and the Sun distance in million km (a body,
// an additional object); else it keeps the angular radius and the Sun distance in AU (an asteroid, a
// comet), which a camera step leaves as they are. approachKept: the lock-on's approach distances stay in
// the record (an additional object's are computed again by the step the lock-on runs).
struct DistanceProbe {
    TYPE kind;
    qint64 index;
    bool wholeDisc;
    bool approachKept;
    void (*setUp)(QOrvalon3View &v, qint64 i, double size, double x);
    void (*lock)(QOrvalon3View &v, qint64 i, double distance);
    KeptDistances (*read)(const QOrvalon3View &v, qint64 i);
};

// The list of one asteroid or comet of diameter size km at scene place (x, 0, 0), with an angular radius
// and a Sun distance of its own.
template <class Record> void smallBody(std::vector<Record> &list, double size, double x)
{
    Record r;
    r.name = QStringLiteral("TESTBODY");
    r.diameter = float(size);
    r.x = x;
    r.angularRadius = 0.25f;
    r.sunDistance = 7.0;
    list = {r};
}
template <class Record> KeptDistances smallBodyKept(const Record &r)
{
    return {r.observerDistance, NAN, double(r.angularRadius), r.sunDistance};
}

const DistanceProbe kDistanceProbes[] = {
    {TYPE_BODY, 5, true, true,
     [](QOrvalon3View &v, qint64 i, double size, double) { v.Planete[size_t(i)].Diametre = size; },
     [](QOrvalon3View &v, qint64 i, double d) { v.LockOnPlanet(int(i), d); },
     [](const QOrvalon3View &v, qint64 i) {
         const DefPlanete &b = v.Planete[size_t(i)];
         return KeptDistances{b.DistanceObservateur, b.DistanceSurface, b.DiametreApparent, b.DistanceSoleil};
     }},
    {TYPE_ADDITIONAL_OBJECT, 0, true, false,
     [](QOrvalon3View &v, qint64, double size, double x) {
         DefObjetSup object;
         object.name = QStringLiteral("TESTOBJECT");
         object.diameter = size;
         object.x = x;
         v.ObjetsSupDef = {object};
     },
     [](QOrvalon3View &v, qint64 i, double d) { v.LockOnObjetSup(i, d); },
     [](const QOrvalon3View &v, qint64 i) {
         const DefObjetSup &o = v.ObjetsSupDef[size_t(i)];
         return KeptDistances{o.observerDistance, o.surfaceDistance, o.apparentDiameter, o.sunDistance};
     }},
    {TYPE_ASTEROID, 0, false, true,
     [](QOrvalon3View &v, qint64, double size, double x) { smallBody(v.Asteroides, size, x); },
     [](QOrvalon3View &v, qint64 i, double d) { v.LockOnAsteroid(i, d); },
     [](const QOrvalon3View &v, qint64 i) { return smallBodyKept(v.Asteroides[size_t(i)]); }},
    {TYPE_COMET, 0, false, true,
     [](QOrvalon3View &v, qint64, double size, double x) { smallBody(v.Cometes, size, x); },
     [](QOrvalon3View &v, qint64 i, double d) { v.LockOnComet(i, d); },
     [](const QOrvalon3View &v, qint64 i) { return smallBodyKept(v.Cometes[size_t(i)]); }},
};

} // namespace

Q_DECLARE_METATYPE(const DistanceProbe *)

class ViewLockOnTest : public QObject
{
    Q_OBJECT
    viewhome::ViewHome home;
    QOrvalon3View *view = nullptr;

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly();
        view = new QOrvalon3View(QString(), QString());
    }
    void cleanupTestCase()
    {
        delete view;
        viewhome::restoreQuestions();
    }
    void init()
    {
        view->Planetarium = true;
        view->locked.index = -1;
        view->locked.kind = TYPE_NONE;
        view->journeyPending = -1;
        viewhome::g_boxes.clear();
        viewhome::g_boxTexts.clear();
    }

    // The automatic approach distance spans the diameter over 0.4 rad; the Earth is not locked from
    // the ground; a body index outside 0..40 is refused (logged), never thrown.
    void planetApproach()
    {
        QOrvalon3View &v = *view;
        v.LockOnPlanet(3, 0.0);
        QCOMPARE(v.locked.index, qint64(-1));
        v.LockOnPlanet(5, 0.0);
        QCOMPARE(v.locked.index, qint64(5));
        QVERIFY(!v.lockedFollow && v.lockedCenterOnce);
        v.Planetarium = false;
        v.RecomputePositionsNow();      // the bodies where the date puts them
        v.Planete[4].Diametre = 6779.0; // Mars, km
        const double D = v.Planete[4].Diametre;
        v.LockOnPlanet(4, 0.0);
        QCOMPARE(v.locked.index, qint64(4));
        // The camera stands at the approach distance, recomputed from the new viewpoint.
        QCOMPARE_NEAR(v.lockApproachDistance, D / 0.4227932187381618 / 1e6, 1e-15);
        QCOMPARE_NEAR(v.Planete[4].DistanceObservateur, D / 0.4227932187381618 / 1e6, 1e-9);
        QCOMPARE_NEAR(v.Planete[4].DistanceSurface, D / 0.4227932187381618 / 1e6 - D / 2e6, 1e-9);
        v.LockOnPlanet(41, 0.0);
        v.LockOnPlanet(-1, 0.0);
        QCOMPARE(v.locked.index, qint64(4));
    }

    // Every kind checks its index against its own list; an invalid one still arms the information box.
    void selectionIndices_data()
    {
        QTest::addColumn<TYPE>("type");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<bool>("selected");
        QTest::newRow("body 40") << TYPE_BODY << qint64(40) << true;
        QTest::newRow("body 41") << TYPE_BODY << qint64(41) << false;
        QTest::newRow("body -1") << TYPE_BODY << qint64(-1) << false;
        QTest::newRow("constellation 87") << TYPE_CONSTELLATION << qint64(87) << true;
        QTest::newRow("constellation -1") << TYPE_CONSTELLATION << qint64(-1) << false;
        QTest::newRow("constellation 88") << TYPE_CONSTELLATION << qint64(88) << false;
        QTest::newRow("star -1") << TYPE_STAR << qint64(-1) << false;
        QTest::newRow("comet outside") << TYPE_COMET << qint64(100000) << false;
        QTest::newRow("tile star without tiles") << TYPE_TILE_STAR << qint64(0) << false;
        QTest::newRow("kind 6") << TYPE_SPACE_PROBE << qint64(0) << false;
    }
    void selectionIndices()
    {
        QFETCH(TYPE, type);
        QFETCH(qint64, index);
        QFETCH(bool, selected);
        QOrvalon3View &v = *view;
        v.selected.index = -7;
        v.selected.kind = static_cast<TYPE>(99); // a code no kind has
        v.infoBoxRequest = false;
        v.infoBoxDelay = 50;
        v.SelectObject(index, type, 0);
        QCOMPARE(v.selected.index == index && v.selected.kind == type, selected);
        QVERIFY(v.infoBoxRequest);
        QCOMPARE(v.infoBoxDelay, qint64(0));
    }

    // The name is matched without case, the additional objects first; an unknown name tells the user.
    void lockByName()
    {
        QOrvalon3View &v = *view;
        v.Planetarium = false;
        const auto objects = v.ObjetsSupDef;
        const auto satellites = v.Satellites;
        DefObjetSup phobos;
        phobos.name = QStringLiteral("Phobos");
        phobos.diameter = 22.0;
        v.ObjetsSupDef = {DefObjetSup{}, phobos};
        DefSatellites satellite;
        satellite.name = QStringLiteral("PHOBOS");
        v.Satellites = {satellite};
        QVERIFY(v.LockOnObjectByName(QStringLiteral("phobos")));
        QCOMPARE(v.locked.index, qint64(1));
        QCOMPARE(v.locked.kind, TYPE_ADDITIONAL_OBJECT);
        QVERIFY(v.ObjetsSupDef[1].meshWanted);
        QVERIFY(!v.LockOnObjectByName(QStringLiteral("Vulcan")));
        QCOMPARE(v.locked.index, qint64(1));
        QVERIFY(viewhome::g_boxTexts.contains(
            QObject::tr("Unable to load a def file. Please install the good module...")));
        v.ObjetsSupDef = objects;
        v.Satellites = satellites;
    }

    // The 3D star list: the Sun first, near or bright stars kept; a built list is not rebuilt.
    void starList()
    {
        QOrvalon3View &v = *view;
        const auto stars = v.GaiaStarsLevel1;
        DefStarsLevel1 near, far, bright;
        near.distance = 4999.0f;
        near.magnitude = 12.0f;
        far.distance = 5000.0f;
        far.magnitude = 6.6f;
        bright.distance = 20000.0f;
        bright.magnitude = 6.5f;
        v.GaiaStarsLevel1 = {far, near, bright};
        v.Etoiles3D.clear();
        QCOMPARE(v.InitEtoiles3d(1, false), qint64(1)); // the near star is entry 1 (after the Sun)
        QCOMPARE(v.Etoiles3D.size(), size_t(3));
        QCOMPARE(v.Etoiles3D[0].absoluteMagnitude, 4.83f);
        QCOMPARE(v.Etoiles3D[0].x, 0.0);
        QCOMPARE(v.InitEtoiles3d(2, false), qint64(2));
        QCOMPARE(v.Etoiles3D.size(), size_t(3));
        v.Etoiles3D.clear();
        v.GaiaStarsLevel1.clear();
        QCOMPARE(v.InitEtoiles3d(-1, false), qint64(-1));
        QCOMPARE(v.Etoiles3D.size(), size_t(1));
        v.Etoiles3D.clear();
        v.GaiaStarsLevel1 = stars;
    }

    // Arrival: a planet at D along (1, 0, 0) puts the observer at (px + D, py, pz) (the solar-system
    // lists mirror x), a star at (px - D, py, pz); a bad index stays put and is logged.
    void journeyEnds()
    {
        QOrvalon3View &v = *view;
        v.Planetarium = false;
        v.Planete[5].X = 700.0;
        v.Planete[5].Y = 10.0;
        v.Planete[5].Z = -3.0;
        v.Planete[5].DistanceObservateur = 2.5;
        const double along[3] = {1.0, 0.0, 0.0};
        v.EndJourney(5, TYPE_BODY, along);
        QCOMPARE(v.PositionObservateur[0], 702.5);
        QCOMPARE(v.PositionObservateur[1], 10.0);
        v.Etoiles3D.assign(2, DefEtoile3D{});
        v.Etoiles3D[1].x = 1e7;
        v.lockApproachDistance = 3.3;
        v.EndJourney(1, TYPE_STAR, along);
        QCOMPARE(v.PositionObservateur[0], 1e7 - 3.3);
        const double kept = v.PositionObservateur[0];
        v.lockMarkerShown = true;
        v.EndJourney(41, TYPE_BODY, along);
        QCOMPARE(v.PositionObservateur[0], kept);
        QVERIFY(!v.lockMarkerShown);
        v.Etoiles3D.clear();

        // A journey to a kind that has no place only replaces the pending target.
        v.journeyPending = 4;
        v.locked.index = 9;
        v.StartJourney(-1, TYPE_EXOPLANET);
        QCOMPARE(v.journeyPending, qint64(-1));
        QCOMPARE(v.locked.index, qint64(9));
        // A planet journey locks the target and aims at it.
        v.journeyPending = 5;
        v.StartJourney(-1, TYPE_BODY);
        QCOMPARE(v.locked.index, qint64(5));
        QCOMPARE(v.journeyPending, qint64(-1));
    }

    // A date outside the probe's table: "No" unlocks; "Yes" moves the date to the first sample of the
    // probe's own trajectory.
    void probeDateFromItsOwnTrajectory()
    {
        QOrvalon3View &v = *view;
        const auto objects = v.ObjetsSupDef;
        DefObjetSup voyager;
        voyager.name = QStringLiteral("Voyager 1");
        voyager.method = QStringLiteral("xyz");
        voyager.trajectory = {{2443391.5, 1.0, 2.0, 3.0}, {2443400.5, 2.0, 3.0, 4.0}};
        v.ObjetsSupDef = {DefObjetSup{}, voyager};
        v.JourJulien = 2460000.5;
        viewhome::g_questionAnswer = QMessageBox::No;
        v.locked.index = 5;
        v.locked.kind = TYPE_BODY;
        QVERIFY(!v.LockOnProbe(QStringLiteral("Voyager 1"), QStringLiteral("/data/voyager1.xyz")));
        QCOMPARE(v.locked.index, qint64(-1));
        QCOMPARE(v.probeIndex, 1);
        viewhome::g_questionAnswer = QMessageBox::Yes;
        QVERIFY(v.LockOnProbe(QStringLiteral("Voyager 1"), QStringLiteral("/data/voyager1.xyz")));
        QCOMPARE(v.observationJd, 2443391.5);
        QCOMPARE(v.locked.index, qint64(1));
        QCOMPARE(v.locked.kind, TYPE_ADDITIONAL_OBJECT);
        QVERIFY(!v.RealTime && !v.animationRunning);
        // The name is exact: no probe "voyager 1".
        QVERIFY(!v.LockOnProbe(QStringLiteral("voyager 1"), QString()));
        v.ObjetsSupDef = objects;
    }

    // With nothing near, a step is 6000 x the distance factor; beyond 1e6 million km a tenth of the
    // distance from the Sun, the leaving message written once.
    void cameraStepLength()
    {
        QOrvalon3View &v = *view;
        v.Planetarium = false;
        v.locked.index = -1;
        v.walkLanded = v.walkDescending = false;
        v.shiftHeld = false;
        v.scale_dist = 1.0;
        v.calculer_sondes = v.calculer_cometes = v.calculer_asteroides = false;
        v.galaxyScale = false;
        const auto objects = v.ObjetsSupDef;
        v.ObjetsSupDef.clear();
        for (DefPlanete &p : v.Planete)
            p.DistanceSurface = 1e5;
        v.Rotations(1, true, false, false, 0.0, 0.0);
        const auto step = [&](qint16 direction) {
            const double before[3] = {v.PositionObservateur[0], v.PositionObservateur[1],
                                      v.PositionObservateur[2]};
            v.MoveCamera3D(direction);
            const double moved[3] = {v.PositionObservateur[0] - before[0],
                                     v.PositionObservateur[1] - before[1],
                                     v.PositionObservateur[2] - before[2]};
            return length(moved);
        };
        v.PositionObservateur[0] = 1e5;
        v.PositionObservateur[1] = v.PositionObservateur[2] = 0.0;
        v.outsideSolarSystem = false;
        QCOMPARE_NEAR(step(1), 6000.0, 1e-6);
        QCOMPARE_NEAR(step(-1), 6000.0, 1e-6);
        v.scale_dist = 2.0;
        QCOMPARE_NEAR(step(120), 12000.0, 1e-6);
        v.scale_dist = 1.0;
        v.PositionObservateur[0] = 2e6;
        v.PositionObservateur[1] = v.PositionObservateur[2] = 0.0;
        QCOMPARE_NEAR(step(1), 200000.0, 1e-3);
        QVERIFY(v.outsideSolarSystem);
        // A pending journey or a landing stops every step.
        v.journeyPending = 3;
        QCOMPARE(step(1), 0.0);
        v.journeyPending = -1;
        v.ObjetsSupDef = objects;
        v.outsideSolarSystem = false;
    }

    // A near object paces the step (million km): a body by its surface, an additional object by its
    // surface, and the displayed satellites, comets and asteroids (each from its block of the displayed
    // objects) by their distance from the observer; an object not displayed does not.
    void cameraStepNearObjects_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<bool>("displayed");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("expected");
        // 0.04 d^0.9 below 20 million km of a surface; 0.04 d for an additional object or a satellite,
        // 0.04 d^1.2 for a comet or an asteroid.
        QTest::newRow("body surface at 10") << "body" << true << 10.0 << 0.04 * 7.9432823;
        QTest::newRow("additional object at 100") << "additional object" << true << 100.0 << 4.0;
        QTest::newRow("satellite at 50") << "satellite" << true << 50.0 << 2.0;
        QTest::newRow("comet at 1000") << "comet" << true << 1000.0 << 0.04 * 3981.0717;
        QTest::newRow("asteroid at 100") << "asteroid" << true << 100.0 << 0.04 * 251.18864;
        QTest::newRow("comet not displayed") << "comet" << false << 1000.0 << 6000.0;
    }

    void cameraStepNearObjects()
    {
        QFETCH(QString, object);
        QFETCH(bool, displayed);
        QFETCH(double, distance);
        QFETCH(double, expected);
        QOrvalon3View &v = *view;
        v.Planetarium = false;
        v.locked.index = -1;
        v.walkLanded = v.walkDescending = false;
        v.shiftHeld = false;
        v.scale_dist = 1.0;
        v.galaxyScale = false;
        const auto objects = v.ObjetsSupDef;
        const auto satellites = v.Satellites;
        const auto comets = v.Cometes;
        const auto asteroids = v.Asteroides;
        const auto shown = v.displayedObjectIndex;
        const auto bodies = v.Planete;
        const bool flags[3] = {v.calculer_sondes, v.calculer_cometes, v.calculer_asteroides};
        v.ObjetsSupDef.clear();
        v.calculer_sondes = object == QLatin1String("satellite");
        v.calculer_cometes = object == QLatin1String("comet");
        v.calculer_asteroides = object == QLatin1String("asteroid");
        for (DefPlanete &p : v.Planete)
            p.DistanceSurface = 1e5;
        const qint64 slot = displayed ? 0 : -1;
        if (object == QLatin1String("body")) {
            v.Planete[5].DistanceSurface = distance;
        } else if (object == QLatin1String("additional object")) {
            v.ObjetsSupDef.resize(1);
            v.ObjetsSupDef[0].surfaceDistance = distance;
        } else if (object == QLatin1String("satellite")) {
            v.Satellites.resize(1);
            v.Satellites[0].observerDistance = distance;
            v.displayedObjectIndex[20000] = slot;
        } else if (object == QLatin1String("comet")) {
            v.Cometes.resize(1);
            v.Cometes[0].observerDistance = distance;
            v.displayedObjectIndex[0] = slot;
        } else {
            v.Asteroides.resize(1);
            v.Asteroides[0].observerDistance = distance;
            v.displayedObjectIndex[10000] = slot;
        }
        v.Rotations(1, true, false, false, 0.0, 0.0);
        v.PositionObservateur[0] = 1e5;
        v.PositionObservateur[1] = v.PositionObservateur[2] = 0.0;
        v.outsideSolarSystem = false;
        v.MoveCamera3D(1);
        const double moved[3] = {v.PositionObservateur[0] - 1e5, v.PositionObservateur[1],
                                 v.PositionObservateur[2]};
        QCOMPARE_NEAR(length(moved), expected, expected * 1e-6);
        v.ObjetsSupDef = objects;
        v.Satellites = satellites;
        v.Cometes = comets;
        v.Asteroides = asteroids;
        v.displayedObjectIndex = shown;
        v.Planete = bodies;
        v.calculer_sondes = flags[0];
        v.calculer_cometes = flags[1];
        v.calculer_asteroides = flags[2];
    }

    // The distances of a locked satellite from the viewpoint (million km): the lock-on at its approach
    // distance, a camera step from where the camera ends, the journey's arrival held at the arrival limit
    // and the follow step with the apparent radius and the Sun distance; each keeps the near side at the
    // distance less half the size.
    void lockedSatelliteDistances()
    {
        QOrvalon3View &v = *view;
        v.Planetarium = false;
        v.walkLanded = v.walkDescending = false;
        v.shiftHeld = false;
        v.scale_dist = 1.0;
        v.galaxyScale = false;
        v.calculer_sondes = v.calculer_cometes = v.calculer_asteroides = false;
        const auto satellites = v.Satellites;
        const auto objects = v.ObjetsSupDef;
        v.ObjetsSupDef.clear();
        for (DefPlanete &p : v.Planete)
            p.DistanceSurface = 1e5;
        DefSatellites satellite;
        satellite.name = QStringLiteral("TESTSAT");
        satellite.size = 400.0; // km: half of it is 2e-4 million km
        satellite.x = 1e5;
        v.Satellites = {satellite};
        const double halfSize = 400.0 / 2000000.0;

        v.LockOnSatellite(0, 2.0);
        QCOMPARE(v.locked.kind, TYPE_ARTIFICIAL_SATELLITE);
        QCOMPARE(v.Satellites[0].observerDistance, 2.0);
        QCOMPARE_NEAR(v.Satellites[0].nearDistance, 2.0 - halfSize, 1e-12);

        v.SetObserverPosition(1e5 + 50.0, 0.0, 0.0);
        v.outsideSolarSystem = false;
        v.MoveCamera3D(1);
        const double satellitePlace[3] = {1e5, 0.0, 0.0};
        const double seen = QOrvalon3View::Distance3D(satellitePlace, v.PositionObservateur);
        QVERIFY(std::abs(seen - 50.0) > 1e-3); // the step moved the camera
        QCOMPARE_NEAR(v.Satellites[0].observerDistance, seen, 1e-9);
        QCOMPARE_NEAR(v.Satellites[0].nearDistance, seen - halfSize, 1e-9);

        const kindscreens::Journey &journey = kindscreens::Of(TYPE_ARTIFICIAL_SATELLITE).journey;
        const double limit = 400.0 / 422793.2187381618;
        QVERIFY(!journey.arrive(v, 0, 3.0 * limit));
        QCOMPARE(v.Satellites[0].observerDistance, 3.0 * limit);
        QVERIFY(journey.arrive(v, 0, 0.5 * limit));
        QCOMPARE(v.Satellites[0].observerDistance, limit);
        QCOMPARE_NEAR(v.Satellites[0].nearDistance, 0.5 * limit - halfSize, 1e-15);

        journey.follow(v, 0, 0.01, 2.0 * 149.5978707);
        QCOMPARE(v.Satellites[0].observerDistance, 0.01);
        QCOMPARE_NEAR(v.Satellites[0].nearDistance, 0.01 - halfSize, 1e-15);
        QCOMPARE_NEAR(v.Satellites[0].apparentRadius, std::atan(400.0 / 20000.0), 1e-15);
        QCOMPARE_NEAR(v.Satellites[0].sunDistance, 2.0, 1e-12);

        v.locked.index = -1;
        v.locked.kind = TYPE_NONE;
        v.Satellites = satellites;
        v.ObjetsSupDef = objects;
    }

    // The distances of a locked body, additional object, asteroid or comet from the viewpoint: the lock-on's
    // approach distance, a camera step (a small body keeps its angular radius and Sun distance), the
    // journey's arrival (a whole disc held at its limit, a small body at the distance reached) and the
    // follow step.
    void lockedRecordDistances_data()
    {
        QTest::addColumn<const DistanceProbe *>("probe");
        QTest::newRow("body") << &kDistanceProbes[0];
        QTest::newRow("additional object") << &kDistanceProbes[1];
        QTest::newRow("asteroid") << &kDistanceProbes[2];
        QTest::newRow("comet") << &kDistanceProbes[3];
    }
    void lockedRecordDistances()
    {
        QFETCH(const DistanceProbe *, probe);
        QOrvalon3View &v = *view;
        v.Planetarium = false;
        v.walkLanded = v.walkDescending = false;
        v.shiftHeld = false;
        v.scale_dist = 1.0;
        v.galaxyScale = false;
        v.calculer_sondes = v.calculer_cometes = v.calculer_asteroides = false;
        const auto objects = v.ObjetsSupDef;
        const auto asteroids = v.Asteroides;
        const auto comets = v.Cometes;
        const auto bodies = v.Planete;
        if (probe->kind != TYPE_ADDITIONAL_OBJECT)
            v.ObjetsSupDef.clear();
        const double size = 3000.0; // km
        const double half = size / 2000000.0;
        const qint64 i = probe->index;
        probe->setUp(v, i, size, 1e5);

        probe->lock(v, i, 2.0);
        QCOMPARE(v.locked.kind, probe->kind);
        QCOMPARE(v.locked.index, i);
        KeptDistances kept = probe->read(v, i);
        if (probe->approachKept) {
            QCOMPARE(kept.observer, 2.0);
            if (probe->wholeDisc)
                QCOMPARE_NEAR(kept.nearSide, 2.0 - half, 1e-12);
        }

        // A camera step from 50 million km off the record's place.
        for (DefPlanete &p : v.Planete)
            p.DistanceSurface = 1e5;
        const KeptDistances before = probe->read(v, i);
        const ObjectFacts placed = v.ObjectOfKind(probe->kind, i);
        QVERIFY(placed.found && placed.inScene);
        v.SetObserverPosition(placed.x + 50.0, placed.y, placed.z);
        v.outsideSolarSystem = false;
        v.MoveCamera3D(1);
        const ObjectFacts after = v.ObjectOfKind(probe->kind, i);
        const double place[3] = {after.x, after.y, after.z};
        const double seen = QOrvalon3View::Distance3D(place, v.PositionObservateur);
        QVERIFY(std::abs(seen - 50.0) > 1e-3); // the step moved the camera
        kept = probe->read(v, i);
        QCOMPARE_NEAR(kept.observer, seen, 1e-9);
        if (probe->wholeDisc) {
            QCOMPARE_NEAR(kept.nearSide, seen - half, 1e-9);
            QCOMPARE_NEAR(kept.apparent, 2.0 * std::atan(size / (2000000.0 * seen)), 1e-15);
            QCOMPARE_NEAR(kept.sun, length(place), 1e-9);
        } else {
            QCOMPARE(kept.apparent, before.apparent);
            QCOMPARE(kept.sun, before.sun);
        }

        const kindscreens::Journey &journey = kindscreens::Of(probe->kind).journey;
        const double limit = size / 422793.2187381618;
        QVERIFY(!journey.arrive(v, i, 3.0 * limit));
        QCOMPARE(probe->read(v, i).observer, 3.0 * limit);
        QVERIFY(journey.arrive(v, i, 0.5 * limit));
        kept = probe->read(v, i);
        QCOMPARE(kept.observer, probe->wholeDisc ? limit : 0.5 * limit);
        if (probe->wholeDisc)
            QCOMPARE_NEAR(kept.nearSide, 0.5 * limit - half, 1e-15);

        journey.follow(v, i, 0.01, 2.0 * 149.5978707);
        kept = probe->read(v, i);
        QCOMPARE(kept.observer, 0.01);
        if (probe->wholeDisc) {
            QCOMPARE_NEAR(kept.nearSide, 0.01 - half, 1e-15);
            QCOMPARE_NEAR(kept.apparent, 2.0 * std::atan(size / 20000.0), 1e-15);
            QCOMPARE_NEAR(kept.sun, 2.0 * 149.5978707, 1e-12);
        } else {
            QCOMPARE_NEAR(kept.apparent, std::atan(size / 20000.0), 1e-7);
            QCOMPARE_NEAR(kept.sun, 2.0, 1e-12);
        }

        v.locked.index = -1;
        v.locked.kind = TYPE_NONE;
        v.ObjetsSupDef = objects;
        v.Asteroides = asteroids;
        v.Cometes = comets;
        v.Planete = bodies;
    }

    // Locked on a planet, a forward step that would end below 30 km leaves the camera 30 km up.
    void groundFloor()
    {
        QOrvalon3View &v = *view;
        v.Planetarium = false;
        v.locked.index = -1;
        v.walkLanded = v.walkDescending = false;
        v.shiftHeld = false;
        v.scale_dist = 1.0;
        const auto objects = v.ObjetsSupDef;
        v.ObjetsSupDef.clear();
        DefPlanete &earth = v.Planete[3];
        earth.X = 149.6;
        earth.Y = earth.Z = 0.0;
        earth.Diametre = 12756.28; // km
        const double r = earth.Diametre / 2e6;
        v.Rotations(1, true, false, false, 0.0, 0.0);
        v.PositionObservateur[0] = 149.6;
        v.MoveCamera3D(0); // the direction of the camera axes, nothing moved
        // Forward runs against moveDirection, with x mirrored inside the solar system.
        const double forward[3] = {v.moveDirection[0], -v.moveDirection[1], -v.moveDirection[2]};
        for (int k = 0; k < 3; ++k)
            v.PositionObservateur[k] = (k == 0 ? 149.6 : 0.0) - forward[k] * (r + 100e-6);
        v.locked.index = 3;
        v.locked.kind = TYPE_BODY;
        v.MoveCamera3D(1);
        const double centre[3] = {149.6, 0.0, 0.0};
        QCOMPARE_NEAR(QOrvalon3View::Distance3D(v.PositionObservateur, centre), r + 30e-6, 1e-12);
        QCOMPARE_NEAR(earth.DistanceSurface, 30e-6, 1e-12);
        v.locked.index = -1;
        v.ObjetsSupDef = objects;
    }

    // Fixes on both sides of the antimeridian give a place near it, not near Greenwich; a
    // two-dimensional fix keeps the elevation.
    void gpsAcrossTheAntimeridian()
    {
        QOrvalon3View &v = *view;
        v.UseGps = true;
        v.firstGpsFix = true;
        v.AltitudeObservateur = 0.0;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        v.positionUpdated(QGeoPositionInfo(QGeoCoordinate(-17.0, 179.9, 35.0), now));
        QCOMPARE_NEAR(v.AltitudeObservateur, 35.0, 1e-9);
        v.positionUpdated(QGeoPositionInfo(QGeoCoordinate(-17.0, -179.9), now));
        const double east = -v.LongitudeObservateur * 180.0 / M_PI;
        QVERIFY2(std::abs(std::abs(east) - 179.94) < 1e-6, qPrintable(QString::number(east)));
        QCOMPARE_NEAR(v.AltitudeObservateur, 35.0, 1e-9);
        QCOMPARE_NEAR(v.SinLatitude, std::sin(-17.0 * M_PI / 180.0), 1e-12);
        // With the GPS off, fixes are ignored.
        v.UseGps = false;
        const double kept = v.LatitudeObservateur;
        v.positionUpdated(QGeoPositionInfo(QGeoCoordinate(45.0, 5.0), now));
        QCOMPARE(v.LatitudeObservateur, kept);
    }

    // During a course the voice icon is drawn as "on" or "off"; a click on either toggles the voice.
    void voiceIconTogglesBothWays()
    {
        QOrvalon3View &v = *view;
        v.LancerLeCours = true;
        v.firstFrameDrawn = true;
        v.speechEnabled = false;
        const auto click = [&](int position) {
            DefIcon &icon = v.lessonIcons[size_t(position - 1)];
            icon.slot = position;
            icon.visible = true;
            icon.pressed = true;
            const QPointF at(300, 300);
            QMouseEvent press(QEvent::MouseButtonPress, at, v.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&v, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, v.mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&v, &release);
        };
        click(3); // the icon shown while the voice is off
        QVERIFY(v.speechEnabled);
        click(2); // the icon shown while it is on
        QVERIFY(!v.speechEnabled);
        v.LancerLeCours = false;
    }

    // A locked galaxy's distance from the camera (million km): the lock-on's approach distance, then
    // where a camera step leaves the camera. Last: the step leaves the camera outside the solar system,
    // with the axes turned as there.
    void lockedGalaxyDistance()
    {
        QOrvalon3View &v = *view;
        v.Planetarium = false;
        v.walkLanded = v.walkDescending = false;
        v.shiftHeld = false;
        v.scale_dist = 1.0;
        v.calculer_sondes = v.calculer_cometes = v.calculer_asteroides = false;
        const auto galaxies = v.CosmicFlows;
        const bool starScale = v.starScale;
        v.CosmicFlows.assign(2, DefGalaxy{});
        v.CosmicFlows[1].name = QStringLiteral("TESTGALAXY");
        v.CosmicFlows[1].distance = 10.0;
        v.CosmicFlows[1].diameter = 2.0;
        v.CosmicFlows[1].galacticLongitude = 0.5;
        v.CosmicFlows[1].galacticLatitude = 0.2;

        v.LockOnGalaxy(1, 4e12);
        QCOMPARE(v.locked.kind, TYPE_COSMIC_FLOW_GALAXY);
        QCOMPARE(v.CosmicFlows[1].cameraDistance, 4e12);

        const DefGalaxy &g = v.CosmicFlows[1];
        const double place[3] = {g.x, g.y, g.z};
        v.SetObserverPosition(g.x + 1e5, g.y, g.z);
        v.outsideSolarSystem = true;
        v.MoveCamera3D(-1);
        const double seen = QOrvalon3View::Distance3D(place, v.PositionObservateur);
        QVERIFY(seen < 1e12); // much nearer than the lock-on's approach distance
        QCOMPARE_NEAR(v.CosmicFlows[1].cameraDistance, seen, seen * 1e-12);

        v.locked.index = -1;
        v.locked.kind = TYPE_NONE;
        v.galaxyScale = false;
        v.outsideSolarSystem = false;
        v.SetStarScale(starScale);
        v.CosmicFlows = galaxies;
    }
};

QTEST_MAIN(ViewLockOnTest)
#include "test_view_lockon.moc"
