// Navigation-3D camera motion: one step along the view whose
// length follows from the nearest bodies, the solar-system boundary, the
// approach limit and the ground floor above a locked planet; and the orbit of
// the camera around the locked object.
#include "view/Orvalon3View.h"

#include "app/Basic.h"
#include "astro/TYPE.h"
#include "view/InteractionRules.h"
#include "view/ObjectKindScreens.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr double kSolarSystemEdge = 1e6; // million km
constexpr std::size_t kDisplayBlock = 10000;
constexpr double kEarthDiameterKm = 12756.28;

// The lock target a camera step refreshes.
struct LockRecord {
    bool valid = false;
    double position[3] = {0.0, 0.0, 0.0};
    double diameterKm = 0.0; // 0 for stars and galaxies
    // The writer of the distances the camera step measures, for a kind whose record keeps some of them.
    kindscreens::SetLockedDistances setDistances = nullptr;
};

} // namespace

namespace kindscreens
{

void BodyDistances(QOrvalon3View &v, qint64 n, const LockedDistances &distances)
{
    v.SetPlanetDistances(size_t(n), distances);
}

void AdditionalObjectDistances(QOrvalon3View &v, qint64 n, const LockedDistances &distances)
{
    v.SetObjectDistances(size_t(n), distances);
}

void AsteroidDistances(QOrvalon3View &v, qint64 n, const LockedDistances &distances)
{
    v.SetAsteroidDistances(size_t(n), {.observer = distances.observer});
}

void CometDistances(QOrvalon3View &v, qint64 n, const LockedDistances &distances)
{
    v.SetCometDistances(size_t(n), {.observer = distances.observer});
}

} // namespace kindscreens

double QOrvalon3View::Distance3D(const double a[3], const double b[3])
{
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

double QOrvalon3View::DbgSolPlancherKm()
{
    if (floorHeightKm >= 0.0)
        return floorHeightKm;
    floorHeightKm = interaction::FloorHeightKm(qgetenv("OVDBG_SOL_PLANCHER_KM"));
    return floorHeightKm;
}

// The lock target's place and diameter, and its refreshed fields (nothing for an index outside its list
// or a kind without a place in the scene).
static LockRecord lockRecord(QOrvalon3View &v)
{
    LockRecord r;
    const ObjectFacts f = v.ObjectOfKind(v.locked.kind, v.locked.index);
    if (!f.found || !f.inScene)
        return r;
    r.valid = true;
    r.position[0] = f.x;
    r.position[1] = f.y;
    r.position[2] = f.z;
    r.diameterKm = f.diameterKm;
    // The writer of the record's distances a camera step measures (none for a star).
    r.setDistances = kindscreens::Of(v.locked.kind).lockedDistances;
    return r;
}

// Writes the distances of the lock record from the viewpoint; returns the distance to the centre.
static double refreshLockRecord(QOrvalon3View &v, LockRecord &r)
{
    const double d = QOrvalon3View::Distance3D(r.position, v.PositionObservateur);
    if (r.setDistances) {
        const double origin[3] = {0.0, 0.0, 0.0};
        LockedDistances distances{.observer = d,
                                  .nearSide = d - r.diameterKm / 2000000.0,
                                  .sun = QOrvalon3View::Distance3D(r.position, origin)};
        if (d > 0.0)
            distances.apparentDiameter = 2.0 * std::atan(r.diameterKm / (2000000.0 * d));
        r.setDistances(v, v.locked.index, distances);
    }
    return d;
}

// The smaller of the pace s and a positive candidate v.
static void keepSmallerPace(float &s, float v)
{
    if (v > 0.0f && v < s)
        s = v;
}

// The pace of a camera step from the nearby objects (million km): the smallest positive candidate of the
// bodies, the additional objects and the displayed satellites, comets and asteroids, at most 6000.
static float nearbyObjectsPace(const QOrvalon3View &v)
{
    float s = 6000.0f;
    const auto candidate = [&s](float c) { keepSmallerPace(s, c); };
    for (std::size_t i = 0; i < v.Planete.size() && i <= 40; ++i)
        candidate(interaction::BodySpeedCandidate(v.Planete[i].DistanceSurface));
    for (const DefObjetSup &o : v.ObjetsSupDef)
        candidate(std::min(float(o.surfaceDistance * 0.04), 6000.0f));
    const auto displayed = [&v](std::size_t block, std::size_t size, auto &&use) {
        for (std::size_t p = 0; p < kDisplayBlock; ++p) {
            const qint64 k = v.displayedObjectIndex[block * kDisplayBlock + p];
            if (k >= 0 && std::size_t(k) < size)
                use(std::size_t(k));
        }
    };
    if (v.calculer_sondes)
        displayed(2, v.Satellites.size(), [&](std::size_t k) {
            candidate(std::min(float(v.Satellites[k].observerDistance * 0.04), 6000.0f));
        });
    if (v.calculer_cometes)
        displayed(0, v.Cometes.size(), [&](std::size_t k) {
            candidate(std::min(float(std::pow(v.Cometes[k].observerDistance, 1.2) * 0.04), 6000.0f));
        });
    if (v.calculer_asteroides)
        displayed(1, v.Asteroides.size(), [&](std::size_t k) {
            candidate(std::min(float(std::pow(v.Asteroides[k].observerDistance, 1.2) * 0.04), 6000.0f));
        });
    return s;
}

// Slows the pace s for a locked star (its distance from the viewpoint) and, at the galaxy scale, for the
// locked galaxy alone or else every galaxy (row: the locked kind's row).
static void paceByStarsAndGalaxies(QOrvalon3View &v, const kindscreens::Row &row, const LockRecord &lock,
                                   float &s)
{
    if (row.camera.starPace && lock.valid) {
        const float distance = float(QOrvalon3View::Distance3D(lock.position, v.PositionObservateur));
        keepSmallerPace(s, float(std::min(std::pow(double(distance), 1.2) * 0.04, 1e12)));
    }
    if (!v.galaxyScale)
        return;
    const auto galaxy = [&s](double cameraDistance) {
        keepSmallerPace(s, float(std::pow(cameraDistance, 1.5) * 0.04022646));
    };
    // Per kind: a locked galaxy alone paces the step (its distance from the facts), else every galaxy.
    if (!row.camera.galaxyPace)
        for (const DefGalaxy &g : v.CosmicFlows)
            galaxy(g.cameraDistance);
    else if (lock.valid)
        galaxy(v.ObjectOfKind(v.locked.kind, v.locked.index).distance);
}

// Keeps the viewpoint above the floor of the locked body after a step from start (scene place before the
// step, million km), d the distance to the body's centre after it; writes the lock's distances again and
// returns the distance kept.
static double keepAboveLockedBodyFloor(QOrvalon3View &v, const LockRecord &lock, const double start[3],
                                       double d)
{
    if (v.floorEnabled < 0)
        v.floorEnabled = interaction::FloorEnabled(qgetenv("OVDBG_SOL_PLANCHER")) ? 1 : 0;
    const double r = lock.diameterKm / 2000000.0;
    const double floorKm = v.DbgSolPlancherKm();
    if (v.floorEnabled == 1 && floorKm > 0.0) {
        const double f = floorKm * 1e-6;
        if (!v.walkLanded && d < r + f) {
            if (d > 1e-9) {
                const auto lifted = [&](int k) {
                    return lock.position[k] + (v.PositionObservateur[k] - lock.position[k]) * (r + f) / d;
                };
                v.SetObserverPosition(lifted(0), lifted(1), lifted(2));
            }
            d = r + f;
        }
    } else if (!v.walkLanded && d - r < (lock.diameterKm / kEarthDiameterKm) * 1e-6) {
        v.SetObserverPosition(start[0], start[1], start[2]);
        d = (lock.diameterKm / kEarthDiameterKm) * 1e-6 + r;
    }
    if (lock.setDistances) {
        LockedDistances distances{.observer = d, .nearSide = d - r};
        if (d > 0.0)
            distances.apparentDiameter = 2.0 * std::atan(lock.diameterKm / (2000000.0 * d));
        lock.setDistances(v, v.locked.index, distances);
    }
    return d;
}

void QOrvalon3View::MoveCamera3D(qint16 direction)
{
    if (journeyPending != -1 || walkDescending)
        return;
    double start[3] = {PositionObservateur[0], PositionObservateur[1], PositionObservateur[2]};
    // moveDirection = cameraAxisA x cameraAxisB (cameraDown x cameraRight: from the scene to the viewer).
    moveDirection[0] = cameraDown[1] * cameraRight[2] - cameraDown[2] * cameraRight[1];
    moveDirection[1] = cameraDown[2] * cameraRight[0] - cameraDown[0] * cameraRight[2];
    moveDirection[2] = cameraDown[0] * cameraRight[1] - cameraDown[1] * cameraRight[0];
    const double length = Vec3dLength(moveDirection);
    if (length != 0.0)
        for (double &c : moveDirection)
            c /= length;
    SetLastInteraction(elapsedClock.isValid() ? elapsedClock.elapsed() : 0);
    SetLastCameraChange(lastInteractionMs);

    // The speed: the smallest positive candidate of the nearby objects.
    float s = nearbyObjectsPace(*this);

    // The solar-system boundary.
    double step[3] = {moveDirection[0], moveDirection[1], moveDirection[2]};
    const double origin[3] = {0.0, 0.0, 0.0};
    const double fromSun = Distance3D(PositionObservateur, origin);
    if (fromSun > kSolarSystemEdge) {
        s = interaction::OutsideSpeed(fromSun);
        if (!outsideSolarSystem) {
            Trace(QStringLiteral("We are leaving the solar system! "), 0);
            Rotations(2, false, true, false, 0.0, 0.0);
            outsideSolarSystem = true;
        }
    } else {
        if (outsideSolarSystem) {
            Trace(QStringLiteral("We are entering the solar system! "), 0);
            Rotations(2, false, true, false, 0.0, 0.0);
        }
        outsideSolarSystem = false;
        step[0] = -step[0];
    }

    // Stars and galaxies.
    const kindscreens::Row &row = kindscreens::Of(locked.kind);
    LockRecord lock = locked.index >= 0 ? lockRecord(*this) : LockRecord{};
    paceByStarsAndGalaxies(*this, row, lock, s);

    // Shift speeds up ten times; the distance factor scales the step.
    if (shiftHeld)
        s *= 10.0f;
    double P = double(s) * scale_dist;

    // Never past the centre of the locked object (of a kind a journey goes to; a galaxy at its scale).
    const kindscreens::JourneyScale scale = row.journey.scale;
    const bool approachKind = scale != kindscreens::JourneyScale::None &&
                              (scale != kindscreens::JourneyScale::Galaxy || galaxyScale);
    if (direction > 0 && lock.valid && approachKind)
        P = interaction::ShrinkTowardsTarget(P, Distance3D(lock.position, PositionObservateur),
                                             row.camera.centreApproach);
    // On the ground, at most 1 km.
    if (walkLanded)
        P = std::min(P, 1e-6);
    // The move: forward against moveDirection, backward along it.
    const double sign = direction > 0 ? -1.0 : (direction < 0 ? 1.0 : 0.0);
    SetObserverPosition(PositionObservateur[0] + sign * step[0] * P,
                        PositionObservateur[1] + sign * step[1] * P,
                        PositionObservateur[2] + sign * step[2] * P);

    // The lock's distances, and the floor above a locked planet.
    if (locked.index == -1 || !lock.valid)
        return;
    double d = refreshLockRecord(*this, lock);
    // Per kind: a body's floor and its distances written again; a star's approach distance kept.
    if (row.camera.groundFloor)
        d = keepAboveLockedBodyFloor(*this, lock, start, d);
    // The orbit keeps the camera at the distance the step left.
    if (row.camera.keepsApproach)
        SetLockApproachDistance(d);
    // The camera is re-aimed at the locked object after the move.
    if (!Planetarium)
        RequestOrbitReset();
    Rotations(1, false, false, true, 0.0, 0.0);
}

void QOrvalon3View::OrbitLockedObject(float dx, float dy)
{
    const qint64 now = elapsedClock.isValid() ? elapsedClock.elapsed() : 0;
    if (previousOrbitMs < 0)
        previousOrbitMs = now;
    if (Planetarium)
        return;
    ticksSinceOrbitMove = 0;
    ++orbitCallCount;
    SetLockMarkerShown(false);
    if (locked.index == -1)
        return;
    // The lock's fields, and the angle the object fills.
    LockRecord lock = lockRecord(*this);
    double a = 0.5, R = 0.0, L = 0.0;
    if (lock.valid) {
        L = refreshLockRecord(*this, lock);
        const kindscreens::Camera3D &camera = kindscreens::Of(locked.kind).camera;
        if (camera.orbitBySize && L > 0.0)
            a = 2.0 * std::atan(lock.diameterKm / (2000000.0 * L));
        if (camera.orbitRadius)
            R = lock.diameterKm / 2000000.0;
    }
    // The pace: a drag starts slowly and continues faster.
    if (now == previousOrbitMs) {
        previousOrbitMs = now;
        return;
    }
    double k;
    if (now - previousOrbitMs > 200) {
        orbitCallCount = 0;
        k = 0.05;
    } else {
        k = orbitCallCount > 1 ? 0.25 : 0.05;
    }
    a = interaction::OrbitAngle(R, L, a);
    // The drag scaled to the window diagonal.
    const double W = LargeurVue > 0 ? LargeurVue : width();
    const double H = HauteurVue > 0 ? HauteurVue : height();
    const double D = std::sqrt(W * W + H * H);
    double dxs = dx, dys = dy;
    if (W > 0.0 && D > 0.0)
        dxs = dx * W / D;
    if (D > 0.0)
        dys = dy * H / D;
    dxs = std::clamp(dxs, -k, k);
    dys = std::clamp(dys, -k, k);
    if (walkGrab < 0.0) {
        const QByteArray grab = qgetenv("OVDBG_WALK_GRAB").trimmed();
        bool ok = true;
        walkGrab = grab.isEmpty() ? 1.0 : grab.toDouble(&ok);
        if (!ok)
            walkGrab = 0.0;
    }
    const double factor = walkGrab * scale_rot;
    if (walkLanded) {
        if (std::abs(dx) > std::abs(dy))
            Rotations(6, false, false, false, -(a * dxs * factor), 0.0);
        else
            Rotations(6, false, false, false, 0.0, a * dys * factor);
    } else if (!walkDescending) {
        Rotations(2, false, false, false, a * dxs * factor, a * dys * factor);
    }
    previousOrbitMs = now;
}

void QOrvalon3View::ResetOrbitIdleTicks()
{
    ticksSinceOrbitMove = 0;
}

void QOrvalon3View::CountOrbitIdleTick()
{
    ++ticksSinceOrbitMove;
}

void QOrvalon3View::ResetOrbitPace()
{
    orbitCallCount = 0;
}

void QOrvalon3View::SetOutsideSolarSystem(bool outside)
{
    outsideSolarSystem = outside;
}
