// Lock-on, journeys and probe trajectories: one
// lock-on operation per object kind, the by-name lock-on, the 3D star list,
// the sky pointer, the start and end of a journey and the probe lock-on; the
// locked object's distances from the camera (its record's) at the lock's
// approach, a journey's arrival and the follow step of the tick.
// Every index is checked against its list: a bad one is logged and ignored,
// never thrown into the event loop.
#include "view/Orvalon3View.h"

#include "view/ObjectKindScreens.h"

#include "app/Basic.h"
#include "app/Questions.h"
#include "app/Units.h"
#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/DateStepping.h"
#include "view/InteractionRules.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

using interaction::IndexInList;

namespace
{

constexpr double kTan04 = 0.4227932187381618; // tan(0.4): the whole diameter spans 0.4 rad
constexpr double kStarApproach = 3.3;         // million km, automatic approach distance of a 3D star
const char *const kNoDefFile = "Unable to load a def file. Please install the good module...";

} // namespace

// --- The lock's state ---------------------------------------------------------------------------

void QOrvalon3View::SetLock(TYPE kind, qint64 index)
{
    locked.kind = kind;
    locked.index = index;
}

void QOrvalon3View::SetLockedFollow(bool follow)
{
    lockedFollow = follow;
}

void QOrvalon3View::SetLockedCenterOnce(bool centerOnce)
{
    lockedCenterOnce = centerOnce;
}

void QOrvalon3View::SetJourneyPending(qint64 target)
{
    journeyPending = target;
}

void QOrvalon3View::SetLockMarkerShown(bool shown)
{
    lockMarkerShown = shown;
}

void QOrvalon3View::SetLockedPlace(double ra, double dec, double azimuth, double altitude)
{
    lockedPlace[0] = ra;
    lockedPlace[1] = dec;
    lockedPlace[2] = azimuth;
    lockedPlace[3] = altitude;
}

void QOrvalon3View::SetLockApproachDistance(double distance)
{
    lockApproachDistance = distance;
}

// --- Shared steps --------------------------------------------------------------------------------

void QOrvalon3View::LockOn(qint64 index, TYPE type)
{
    // A new lock centres the object once and does not follow it; the context menu and the tick's date
    // commands set the follow.
    locked.index = index;
    locked.kind = type;
    lockedFollow = false;
    lockedCenterOnce = true;
}

void QOrvalon3View::RecomputePositionsNow()
{
    CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix,
                    UtiliserFichiersEphemerides);
    MarkPositionsReady();
}

void QOrvalon3View::CloseLockBoxes(bool searchBoxToo)
{
    ClassMenusQML *m = MenusQML;
    if (!m)
        return;
    m->DeleteQML(m->textBox);
    if (searchBoxToo) {
        m->DeleteQML(m->searchBox);
        m->searchBoxShown = false;
    }
}

void QOrvalon3View::ShowLoadingForLongCommand(bool processEvents)
{
    if (!MenusQML || images_depuis_debut <= 50)
        return;
    ShowLoadingWindow(!LancerLeCours);
    if (ResourceContextCheck() && processEvents)
        QCoreApplication::processEvents();
}

// The kinds a journey goes to: those with a place in the scene (a star of the 3D list).
static bool isJourneyKind(TYPE type)
{
    return kindscreens::Of(type).journey.scale != kindscreens::JourneyScale::None;
}

// The approach's camera: reset, aimed at the lock with a tilt, positions at once.
static void aimAndRecompute(QOrvalon3View &v)
{
    v.Rotations(1, true, false, false, 0.0, 0.0);
    v.Rotations(2, false, false, false, 0.0, -1.2);
    v.RecomputePositionsNow();
}

// --- Lock-on per kind ----------------------------------------------------------------------------

void QOrvalon3View::LockOnStar(qint64 index)
{
    CloseLockBoxes();
    if (!Planetarium)
        return;
    if (!IndexInList(index, GaiaStarsLevel1.size())) {
        Trace(QStringLiteral("ERROR: star index %1 outside the star list - QOrvalon3View::LockOnStar")
                  .arg(index),
              0);
        return;
    }
    LockOn(index, TYPE_STAR);
}

void QOrvalon3View::LockOnPlanet(int body, double distance)
{
    if (body < 0 || body > 40 || !IndexInList(body, Planete.size())) {
        Trace(QStringLiteral("ERROR: body index %1 outside the Planets array - QOrvalon3View::LockOnPlanet")
                  .arg(body),
              0);
        return;
    }
    CloseLockBoxes();
    if (Planetarium) {
        if (body != 3)
            LockOn(body, TYPE_BODY);
        return;
    }
    LockOn(body, TYPE_BODY);
    ShowLoadingForLongCommand(true);
    const DefPlanete &p = Planete[size_t(body)];
    const double d = distance == 0.0 ? p.Diametre / kTan04 / 1000000.0 : distance;
    SetPlanetDistances(size_t(body), {.observer = d, .nearSide = d - p.Diametre / 2000000.0});
    lockApproachDistance = d;
    Rotations(1, true, false, false, 0.0, 0.0);
    Rotations(2, false, false, false, 0.0, -1.2);
    MarkStarLevelsStale();
    RecomputePositionsNow();
}

// Lock on entry index of records, an asteroid or a comet (error logged when there is none): in
// navigation 3D the camera approaches to distance (0: the diameter spans 0.4 rad), which the
// record keeps as its observer distance (written by setDistances).
template <class Record>
static void lockOnSmallBody(QOrvalon3View &v, const std::vector<Record> &records, qint64 index, TYPE kind,
                            double distance,
                            void (*setDistances)(QOrvalon3View &, qint64, const LockedDistances &),
                            const QString &error)
{
    v.CloseLockBoxes();
    if (!IndexInList(index, records.size())) {
        v.Trace(error, 0);
        return;
    }
    v.LockOn(index, kind);
    if (v.Planetarium)
        return;
    const Record &record = records[size_t(index)];
    const double d = distance == 0.0 ? record.diameter / kTan04 / 1000000.0 : distance;
    setDistances(v, index, {.observer = d});
    v.lockApproachDistance = d;
    aimAndRecompute(v);
}

void QOrvalon3View::LockOnAsteroid(qint64 index, double distance)
{
    lockOnSmallBody(
        *this, Asteroides, index, TYPE_ASTEROID, distance, kindscreens::AsteroidDistances,
        QStringLiteral("ERROR: problem with the Asteroids array - QOrvalon3View::LockOnAsteroid"));
}

void QOrvalon3View::LockOnComet(qint64 index, double distance)
{
    lockOnSmallBody(*this, Cometes, index, TYPE_COMET, distance, kindscreens::CometDistances,
                    QStringLiteral("ERROR: problem with the Comets array - QOrvalon3View::LockOnComet"));
}

void QOrvalon3View::LockOnExoplanet(qint64 index)
{
    CloseLockBoxes();
    if (!IndexInList(index, Exoplanetes.size()))
        return;
    if (Planetarium) {
        LockOn(index, TYPE_EXOPLANET);
        currentExoplanetIndex = index;
        return;
    }
    aimAndRecompute(*this);
}

// Lock on entry index of a deep-sky list of count entries: the planetarium locks it, navigation 3D
// aims the camera.
static void lockOnDeepSky(QOrvalon3View &v, qint64 index, std::size_t count, TYPE kind)
{
    v.CloseLockBoxes();
    if (!IndexInList(index, count))
        return;
    if (v.Planetarium)
        v.LockOn(index, kind);
    else
        aimAndRecompute(v);
}

void QOrvalon3View::LockOnNebula(qint64 index)
{
    lockOnDeepSky(*this, index, OpenNGCObjects.size(), TYPE_OPENNGC_OBJECT);
}

void QOrvalon3View::LockOnNebulaBig(qint64 index)
{
    lockOnDeepSky(*this, index, EDSCObjects.size(), TYPE_EDSC_OBJECT);
}

void QOrvalon3View::LockOnGalaxy(qint64 index, double distance)
{
    CloseLockBoxes(false);
    if (Planetarium || CosmicFlows.empty())
        return;
    if (!IndexInList(index, CosmicFlows.size())) {
        Trace(QStringLiteral("ERROR: problem with the CosmicFlows array - QOrvalon3View::LockOnGalaxy"), 0);
        return;
    }
    SetGalaxyScale(true);
    SetStarScale(false);
    PlaceGalaxies3D();
    LockOn(index, TYPE_COSMIC_FLOW_GALAXY);
    const DefGalaxy &g = CosmicFlows[size_t(index)];
    const double d = distance == 0.0 ? double(g.drawnSize) / kTan04 : distance;
    SetGalaxyCameraDistance(size_t(index), d);
    lockApproachDistance = d;
    aimAndRecompute(*this);
}

// Lock on entry index of records, an additional object or an artificial satellite, in navigation 3D
// only (error logged when there is none): the camera approaches to distance (0: the size spans
// 0.4 rad), which the record keeps as its observer distance, and nearSide as that distance less
// half the size.
template <class Record>
static void lockOnSpaceObject(QOrvalon3View &v, const std::vector<Record> &records, qint64 index, TYPE kind,
                              double distance, double Record::*size,
                              void (*setDistances)(QOrvalon3View &, qint64, const LockedDistances &),
                              const QString &error)
{
    v.CloseLockBoxes();
    if (v.Planetarium)
        return;
    if (!IndexInList(index, records.size())) {
        v.Trace(error, 0);
        return;
    }
    v.LockOn(index, kind);
    const Record &record = records[size_t(index)];
    const double d = distance == 0.0 ? record.*size / kTan04 / 1000000.0 : distance;
    setDistances(v, index, {.observer = d, .nearSide = d - record.*size / 2000000.0});
    v.lockApproachDistance = d;
    aimAndRecompute(v);
}

void QOrvalon3View::LockOnObjetSup(qint64 index, double distance)
{
    lockOnSpaceObject(
        *this, ObjetsSupDef, index, TYPE_ADDITIONAL_OBJECT, distance, &DefObjetSup::diameter,
        kindscreens::AdditionalObjectDistances,
        QStringLiteral("ERROR: problem with the ObjetsSupDef array - QOrvalon3View::LockOnObjetSup"));
}

void QOrvalon3View::LockOnSatellite(qint64 index, double distance)
{
    lockOnSpaceObject(
        *this, Satellites, index, TYPE_ARTIFICIAL_SATELLITE, distance, &DefSatellites::size,
        kindscreens::SatelliteDistances,
        QStringLiteral("ERROR: problem with the Satellites array - QOrvalon3View::LockOnSatellite"));
}

void QOrvalon3View::LockOnStar3D(qint64 index, double distance)
{
    SetStarScale(true);
    if (Planetarium) {
        LockOn(index, TYPE_STAR);
        return;
    }
    const qint64 entry = InitEtoiles3d(index, false);
    LockOn(entry, TYPE_STAR);
    lockApproachDistance = distance == 0.0 ? kStarApproach : distance;
    aimAndRecompute(*this);
}

bool QOrvalon3View::LockOnObjectByName(const QString &name)
{
    ShowLoadingForLongCommand(false);
    for (std::size_t n = 0; n < ObjetsSupDef.size(); ++n)
        if (ObjetsSupDef[n].name.compare(name, Qt::CaseInsensitive) == 0) {
            SetObjectMeshWanted(n, true);
            LockOn(qint64(n), TYPE_ADDITIONAL_OBJECT);
            RecomputePositionsNow();
            LockOnObjetSup(qint64(n), 0.0);
            return true;
        }
    for (std::size_t i = 0; i < Satellites.size(); ++i)
        if (Satellites[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            LockOn(qint64(i), TYPE_ARTIFICIAL_SATELLITE);
            RecomputePositionsNow();
            LockOnSatellite(qint64(i), 0.0);
            return true;
        }
    if (MenusQML)
        MenusQML->loadingShown = false;
    ShowCriticalMessage(tr(kNoDefFile), QString());
    return false;
}

void QOrvalon3View::ClearEtoiles3d()
{
    ClearStars3D();
    SetStarListPresent(false);
}

qint64 QOrvalon3View::InitEtoiles3d(qint64 index, bool move)
{
    if (!Etoiles3D.empty()) {
        MarkStarLevelsStale();
        return index;
    }
    const qint64 found = MakeStars3D(index);
    if (move && IndexInList(found, Etoiles3D.size()))
        SetObserverPosition(Etoiles3D[size_t(found)].x, Etoiles3D[size_t(found)].y,
                            Etoiles3D[size_t(found)].z);
    SetStarListPresent(!Etoiles3D.empty());
    MarkStarLevelsStale();
    return found;
}

void QOrvalon3View::PointAtObject(qint64 index, TYPE kind)
{
    CloseLockBoxes();
    // An additional object, or else a body slot: the marker takes its sky place and its horizontal place.
    const TYPE type = kindscreens::Of(kind).pointedAtItself ? kind : TYPE_BODY;
    const ObjectFacts object = ObjectOfKind(type, index);
    if (!object.found)
        return;
    const auto mark = [this, &object] {
        lockedPlace[0] = object.ra;
        lockedPlace[1] = object.dec;
        lockedPlace[2] = object.azimuth;
        lockedPlace[3] = object.altitude;
        lockMarkerShown = true;
    };
    if (Planetarium) {
        // Above the horizon only; the planetarium's Earth is never pointed at.
        if (object.altitude > 0.0 && !ObjectRef{type, index}.names(TYPE_BODY, BodyEarth))
            mark();
    } else {
        LockOn(index, type);
        mark();
    }
}

// --- Journeys ------------------------------------------------------------------------------------

void QOrvalon3View::StartJourney(int next, TYPE type)
{
    if (journeyPending == -1)
        return;
    RememberJourneyStartCamera();
    journeyStartTime = qint32(elapsedClock.isValid() ? elapsedClock.elapsed() : 0);
    const qint64 n = journeyPending;
    const char *const startLine = kindscreens::Of(type).journey.startLine;
    const QString line = startLine ? QString::fromLatin1(startLine) : QString();
    const ObjectFacts object = ObjectOfKind(type, n);
    const bool known = isJourneyKind(type) && object.found && object.inScene;
    if (known && kindscreens::Of(type).journey.keepsTargetDistance)
        journeyTargetDistance = float(object.distance);
    const double target[3] = {object.x, object.y, object.z};
    if (!known) {
        // Another kind, or an index outside its list: only the pending target changes.
        journeyPending = next;
        return;
    }
    locked.kind = type;
    locked.index = n;
    lockedFollow = lockedCenterOnce = false;
    Trace(line, 0);
    journeyPending = next;
    float d[3] = {float(target[0] - PositionObservateur[0]), float(target[1] - PositionObservateur[1]),
                  float(target[2] - PositionObservateur[2])};
    if (d[0] == 0.0f && d[1] == 0.0f && d[2] == 0.0f)
        return;
    const QVector3D unit = NormalisedLoosely(QVector3D(d[0], d[1], d[2]));
    d[0] = unit.x();
    d[1] = unit.y();
    d[2] = unit.z();
    if (!kindscreens::InStarFrame(type))
        d[0] = -d[0];
    const auto angle = [&](const double axis[3]) {
        const float dot = d[0] * float(axis[0]) + d[1] * float(axis[1]) + d[2] * float(axis[2]);
        return units::HalfPiF - std::acos(std::clamp(dot, -1.0f, 1.0f));
    };
    journeyAngleUp = angle(cameraDown);
    journeyAngleSide = angle(cameraRight);
}

void QOrvalon3View::EndJourney(qint64 index, TYPE type, const double arrival[3])
{
    if (index != -1) {
        // The arrival direction as a unit vector (the time step hands the viewpoint itself).
        double u[3] = {arrival[0], arrival[1], arrival[2]};
        const double length = Vec3dLength(u);
        if (length > 0.0 && std::abs(length - 1.0) > 1e-9)
            for (double &c : u)
                c /= length;
        const kindscreens::Journey &journey = kindscreens::Of(type).journey;
        const QString error = QString::fromLatin1(
            journey.endError ? journey.endError : "ERROR: problem with QOrvalon3View::EndJourney");
        // A star is reached at the approach distance, every other kind at its own distance.
        const ObjectFacts object = ObjectOfKind(type, index);
        const bool known = isJourneyKind(type) && object.found && object.inScene;
        const double p[3] = {object.x, object.y, object.z};
        const double D = journey.scale == kindscreens::JourneyScale::Star
                             ? (lockApproachDistance > 0.0 ? lockApproachDistance : kStarApproach)
                             : object.distance;
        if (!known) {
            Trace(error, 0);
        } else {
            const bool mirrored = !kindscreens::InStarFrame(type);
            SetObserverPosition(p[0] - D * (mirrored ? -u[0] : u[0]), p[1] - D * u[1], p[2] - D * u[2]);
        }
    }
    MarkStarLevelsStale();
    lockMarkerShown = false;
}

// --- Probes --------------------------------------------------------------------------------------

bool QOrvalon3View::LockOnAtMissionStart(qint64 n)
{
    // The date moves to the first sample of the probe's own trajectory.
    if (n < 0 || std::size_t(n) >= ObjetsSupDef.size() || ObjetsSupDef[std::size_t(n)].trajectory.empty())
        return false;
    SetRealTime(false);
    SetObservationJd(ObjetsSupDef[std::size_t(n)].trajectory.front().t);
    SetTimeAnimating(false);
    SetDateFieldsFromJulianDay(*this, observationJd);
    CalculTemps();
    SetTimeBase(elapsedClock.isValid() ? double(elapsedClock.elapsed()) : 0.0, observationJd);
    LockOn(n, TYPE_ADDITIONAL_OBJECT);
    RestartSelectionDelay();
    RecomputePositionsNow();
    SelectMeshes();
    LockOnObjetSup(n, 0.0);
    return true;
}

bool QOrvalon3View::LockOnProbe(const QString &name, const QString &path, const std::function<void()> &again)
{
    ShowLoadingForLongCommand(true);
    qint64 n = -1;
    for (std::size_t k = 0; k < ObjetsSupDef.size(); ++k)
        if (ObjetsSupDef[k].name == name) {
            n = qint64(k);
            break;
        }
    if (n < 0) {
        if (MenusQML)
            MenusQML->loadingShown = false;
        ShowCriticalMessage(tr(kNoDefFile), QString());
        return false;
    }
    const DefObjetSup &probe = ObjetsSupDef[size_t(n)];
    if (!path.isEmpty() && probe.trajectory.empty()) {
        const QString file = RepertoireDonnees + path;
        if (!LoadTrajectory(RepertoireDonnees, n, path.startsWith(QLatin1Char('/')) ? path.mid(1) : path)) {
            if (MenusQML)
                MenusQML->loadingShown = false;
            ShowCriticalMessage(tr("Unable to load %1 file : FAILED").arg(file), QString());
            return false;
        }
        Trace(QStringLiteral("Load %1 file : SUCCESS").arg(file), 0);
    }
    SetObjectMeshWanted(size_t(n), true);
    probeIndex = qint32(n);
    const auto unlock = [this] {
        locked.index = -1;
        locked.kind = TYPE_NONE;
        lockedFollow = lockedCenterOnce = false;
    };
    if (!path.isEmpty()) {
        if (TrajectoireCouvreDate(long(n))) {
            LockOn(n, TYPE_ADDITIONAL_OBJECT);
            RecomputePositionsNow();
            LockOnObjetSup(n, 0.0);
            return true;
        }
        // No screen manager to ask with: the date moves to the start of the mission.
        ClassMenusQML *m = MenusQML;
        if (!m) {
            if (LockOnAtMissionStart(n))
                return true;
            unlock();
            return false;
        }
        m->CloseAll();
        m->boxShown = false;
        unlock();
        // The question does not hold the tick. A Yes moves the date to the start of the mission and locks
        // on the probe, and the selection in hand is made again (it finds the probe on its trajectory).
        QPointer<QOrvalon3View> self(this);
        AskQuestion(this, title,
                    tr("There is no information on the position of this probe on this "
                       "date !<br>Do you want to set the time to the start of the "
                       "mission?"),
                    [self, n, again](bool yes) {
                        if (!self || !yes || self->closing)
                            return;
                        if (self->LockOnAtMissionStart(n) && again)
                            again();
                    });
        return locked.names(TYPE_ADDITIONAL_OBJECT, n);
    }
    if (JourJulien >= probe.jj_begin && JourJulien <= probe.jj_end) {
        LockOn(n, TYPE_ADDITIONAL_OBJECT);
        RecomputePositionsNow();
        LockOnObjetSup(n, 0.0);
        return true;
    }
    unlock();
    ShowCriticalMessage(tr("There is no information on the position of this probe on this date !"),
                        QString());
    return false;
}

// --- Speech state ------------------------------------------------------------------

void QOrvalon3View::stateChanged(int state)
{
    if (state == 0 && !lessonStepFresh)
        SetLessonStep(lessonStep + 1);
}

// The locked object's distances from the camera, written by its kind's row: at the end of a journey
// (the arrival, held at its limit) and while the camera follows it (the follow step of the tick); the
// approach distances of a lock are set by the LockOn functions above.
namespace kindscreens
{

namespace
{
// The arrival of entry i of a list whose records keep their own distances (size: the record's size, km):
// the observer and near distances written by the record's owner (set), the observer distance held at
// the arrival limit once reached.
bool arriveAt(QOrvalon3View &v, qint64 i, double size, double distance,
              void (CalculsAstronomiques::*set)(std::size_t, const LockedDistances &))
{
    const double limit = size / 422793.2187381618;
    const bool arrived = distance <= limit;
    (v.*set)(size_t(i), {.observer = arrived ? limit : distance, .nearSide = distance - size / 2000000.0});
    return arrived;
}
// The arrival of entry i of a list whose records keep only the observer distance, written by the
// record's owner (set).
template <class Record>
bool arriveRecorded(QOrvalon3View &v, const std::vector<Record> &list, qint64 i, double distance,
                    void (CalculsAstronomiques::*set)(std::size_t, const LockedDistances &))
{
    (v.*set)(size_t(i), {.observer = distance});
    return distance <= list[size_t(i)].diameter / 422793.2187381618;
}
} // namespace

// A star is reached at the size of the Sun's record seen from the approach distance.
bool StarArrival(QOrvalon3View &v, qint64, double distance)
{
    return distance <= v.Planete[39].Diametre / 422793.2187381618;
}

bool BodyArrival(QOrvalon3View &v, qint64 i, double distance)
{
    return arriveAt(v, i, v.Planete[size_t(i)].Diametre, distance, &CalculsAstronomiques::SetPlanetDistances);
}

bool AsteroidArrival(QOrvalon3View &v, qint64 i, double distance)
{
    return arriveRecorded(v, v.Asteroides, i, distance, &CalculsAstronomiques::SetAsteroidDistances);
}

bool CometArrival(QOrvalon3View &v, qint64 i, double distance)
{
    return arriveRecorded(v, v.Cometes, i, distance, &CalculsAstronomiques::SetCometDistances);
}

bool GalaxyArrival(QOrvalon3View &v, qint64 i, double distance)
{
    return distance <= v.CosmicFlows[size_t(i)].drawnSize / 0.4227932187381618;
}

bool AdditionalObjectArrival(QOrvalon3View &v, qint64 i, double distance)
{
    return arriveAt(v, i, v.ObjetsSupDef[size_t(i)].diameter, distance,
                    &CalculsAstronomiques::SetObjectDistances);
}

bool SatelliteArrival(QOrvalon3View &v, qint64 i, double distance)
{
    return arriveAt(v, i, v.Satellites[size_t(i)].size, distance,
                    &CalculsAstronomiques::SetSatelliteDistances);
}

void SatelliteDistances(QOrvalon3View &v, qint64 n, const LockedDistances &distances)
{
    v.SetSatelliteDistances(size_t(n), {.observer = distances.observer, .nearSide = distances.nearSide});
}

void GalaxyDistances(QOrvalon3View &v, qint64 n, const LockedDistances &distances)
{
    v.SetGalaxyCameraDistance(size_t(n), *distances.observer);
}

// The distances of a record that keeps the apparent diameter of its whole disc and its distances in
// million km (a body slot, an additional object) of size km at observer distance d and Sun distance sun.
static LockedDistances wholeDisc(double size, double d, double sun)
{
    return {.observer = d,
            .nearSide = d - size / 2000000.0,
            .apparentDiameter = 2.0 * std::atan(size / (2000000.0 * d)),
            .sun = sun};
}

void BodyFollow(QOrvalon3View &v, qint64 n, double d, double sun)
{
    v.SetPlanetDistances(size_t(n), wholeDisc(v.Planete[size_t(n)].Diametre, d, sun));
}

void AdditionalObjectFollow(QOrvalon3View &v, qint64 n, double d, double sun)
{
    v.SetObjectDistances(size_t(n), wholeDisc(v.ObjetsSupDef[size_t(n)].diameter, d, sun));
}

void SatelliteFollow(QOrvalon3View &v, qint64 n, double d, double sun)
{
    const DefSatellites &satellite = v.Satellites[size_t(n)];
    v.SetSatelliteDistances(size_t(n), {.observer = d,
                                        .nearSide = d - satellite.size / 2000000.0,
                                        .apparentRadius = std::atan(satellite.size / (2000000.0 * d)),
                                        .sun = sun / units::MillionKmPerAU});
}

void AsteroidFollow(QOrvalon3View &v, qint64 n, double d, double sun)
{
    const DefAsteroids &asteroid = v.Asteroides[size_t(n)];
    v.SetAsteroidDistances(size_t(n),
                           {.observer = d,
                            .apparentRadius = std::atan(asteroid.diameter / (2000000.0f * float(d))),
                            .sun = sun / units::MillionKmPerAU});
}

void CometFollow(QOrvalon3View &v, qint64 n, double d, double sun)
{
    const DefComets &comet = v.Cometes[size_t(n)];
    v.SetCometDistances(size_t(n), {.observer = d,
                                    .apparentRadius = std::atan(comet.diameter / (2000000.0f * float(d))),
                                    .sun = sun / units::MillionKmPerAU});
}

} // namespace kindscreens

void QOrvalon3View::RememberJourneyStartCamera()
{
    journeyStartCamera[0] = sceneCamera.eye.x();
    journeyStartCamera[1] = sceneCamera.eye.y();
    journeyStartCamera[2] = sceneCamera.eye.z();
}
