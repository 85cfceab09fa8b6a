// Camera engine: projection by display mode, the quaternion rotation engine
// (turn, tilt, roll, orbit around the locked object, zenith guard), target
// angles and the spherical helpers.
#include "app/Units.h"
#include "astro/KindRows.h"
#include "engine3d/render3D.h"

#include <algorithm>
#include <cmath>

namespace
{

// Length of the camera's position vector below which mirroredFrom flips x for bodies. The
// comparison is strict, so a camera at exactly this distance is already outside.
constexpr double kSolarSystemEdge = 1000000.0; // million km

// q(axis, theta): rotation of theta radians about axis.
Quaterniond rotationAbout(const double axis[3], double theta)
{
    return Quaterniond::FromAxisAndAngle(axis[0], axis[1], axis[2], theta * units::RadiansToDegrees);
}

// A star of the 3D list: its place, approached to the distance it is at.
bool starTargetPlace(const render3D &view, size_t n, double position[3], double &approach)
{
    if (n >= view.Etoiles3D.size())
        return false;
    position[0] = view.Etoiles3D[n].x;
    position[1] = view.Etoiles3D[n].y;
    position[2] = view.Etoiles3D[n].z;
    const double d[3] = {position[0] - view.PositionObservateur[0], position[1] - view.PositionObservateur[1],
                         position[2] - view.PositionObservateur[2]};
    // The approach is the star's present distance, rounded through float, so orbitStep circles a
    // star at the radius the camera already has instead of jumping closer.
    approach = double(float(Vec3dLength(d)));
    return true;
}

// A body slot: its place, approached to the lock's approach distance.
bool bodyTargetPlace(const render3D &view, size_t n, double position[3], double &approach)
{
    // Slots 0 to 40 are accepted and 41 is refused. On refusal neither output is written, so
    // callers must test the result first.
    if (n > 40)
        return false;
    position[0] = view.Planete[n].X;
    position[1] = view.Planete[n].Y;
    position[2] = view.Planete[n].Z;
    approach = view.lockApproachDistance;
    return true;
}

// The kinds a lock turns the camera towards: the scene place (million km) of the record of index n and
// the distance to approach it to, false when n is outside its list; and whether the place lies in the
// solar system's frame, whose x axis runs the other way than the scene's while the camera is inside the
// solar system.
struct LockTargetRow {
    TYPE kind;
    bool (*place)(const render3D &view, size_t n, double position[3], double &approach);
    bool solarSystem;
};
constexpr LockTargetRow lockTargets[] = {
    {TYPE_STAR, starTargetPlace, false},
    {TYPE_BODY, bodyTargetPlace, true},
};

// Whether the place of a lock target of the kind is mirrored in x for a camera at that place.
bool mirroredFrom(TYPE kind, const double camera[3])
{
    // A kind without a row in lockTargets counts as not mirrored. The camera's own distance from
    // the origin decides, not that of the target.
    const LockTargetRow *row = RowOfKind(lockTargets, kind);
    return row && row->solarSystem && Vec3dLength(camera) < kSolarSystemEdge;
}

void cross(const double a[3], const double b[3], double out[3])
{
    // The results go through locals so that out may be the same array as a or b.
    const double x = a[1] * b[2] - a[2] * b[1];
    const double y = a[2] * b[0] - a[0] * b[2];
    const double z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

double dot(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

void render3D::SetFieldOfView(float field)
{
    // The projection methods below read frameState.fieldOfView, not this member, so calling this
    // alone leaves the matrices as they are.
    FieldOfView = field;
}

void render3D::UpdateProjection(float aspect, float nearDistance, float farDistance)
{
    float fov = frameState.fieldOfView;
    // Two zero distances ask for the default clip range. If just one of them is zero, both are
    // used as passed.
    if (nearDistance == 0.0f && farDistance == 0.0f) {
        if (Planetarium) {
            nearDistance = frameState.fieldOfView < 0.1f ? 0.9f : 0.00001f;
            farDistance = frameState.fieldOfView < 0.1f ? 2.3f : 6.0f;
        } else {
            nearDistance = 0.00001f;
            farDistance = 3.0f;
        }
    }
    // The flip is carried by the sign of the field. UseClipRange has to apply the same sign and
    // the same division by the aspect, or what it draws would not line up with the rest.
    if (Planetarium && chartFlipped)
        fov = -fov;
    // In these two orientations the field is divided by the aspect: 60 at an aspect of 2 becomes
    // 30.
    if (screenOrientation == 1 || screenOrientation == 4)
        fov = fov / aspect;
    sceneCamera.SetPerspective(fov, aspect, nearDistance, farDistance);
    ComposeViewProjection();
}

void render3D::ComposeViewProjection()
{
    // The view acts on a point first and the projection second. The product is stored, so this
    // must run again whenever either factor changes.
    mvpMatrix = sceneCamera.projection * sceneCamera.view;
}

// Changes the clip planes while keeping the field, flip and orientation of UpdateProjection. Zero
// distances are not replaced by defaults here. A caller that needs the former range back saves
// both matrices and hands them to RestoreViewProjection.
void render3D::UseClipRange(float nearDistance, float farDistance)
{
    const float s = (Planetarium && chartFlipped) ? -1.0f : 1.0f;
    const float d = (screenOrientation == 1 || screenOrientation == 4) ? aspectRatio : 1.0f;
    sceneCamera.SetPerspective(s * frameState.fieldOfView / d, aspectRatio, nearDistance, farDistance);
    ComposeViewProjection();
}

void render3D::RestoreViewProjection(const QMatrix4x4 &mvp, const QMatrix4x4 &projection)
{
    // Nothing is recomputed and the view is left alone, so the saved product must belong to the
    // view that is still in force.
    mvpMatrix = mvp;
    sceneCamera.projection = projection;
}

void render3D::deriveAxes(const Quaterniond &q)
{
    q.Row0(cameraRight);
    q.Row1(cameraDown);
    // The third axis points backwards, out of the view: right (1, 0, 0) and down (0, 1, 0) give
    // (0, 0, -1), and refreshCamera then looks along (0, 0, 1).
    cross(cameraDown, cameraRight, pullBackAxis);
}

void render3D::refreshCamera(const Quaterniond &q)
{
    deriveAxes(q);
    // The eye stays at the origin and just the direction changes. mvpMatrix is not rebuilt here;
    // Rotations does that once at its end.
    sceneCamera.LookAt(QVector3D(0, 0, 0),
                       QVector3D(float(-pullBackAxis[0]), float(-pullBackAxis[1]), float(-pullBackAxis[2])),
                       QVector3D(float(-cameraDown[0]), float(-cameraDown[1]), float(-cameraDown[2])));
}

bool render3D::lockTargetPlace(qint64 index, TYPE type, double position[3], double &approach) const
{
    // Tested before the cast, because a negative index turned into size_t would become a huge one.
    if (index < 0)
        return false;
    const LockTargetRow *row = RowOfKind(lockTargets, type);
    return row && row->place(*this, size_t(index), position, approach);
}

// Gives the angles by which the target stands off the view axis, measured against cameraRight and
// cameraDown. A target straight ahead is perpendicular to both, so both angles are 0 before the
// offsets are taken off. One fully to the right gives a horizontal angle of minus a quarter turn,
// which is why Rotations negates the results before turning.
void render3D::TargetViewAngles(double &horizontal, double &vertical, double horizontalOffset,
                                double verticalOffset, qint64 index, TYPE type)
{
    if (index < 0) {
        horizontal = vertical = 0.0;
        return;
    }
    double d[3] = {0, 0, 0};
    double position[3], approach = 0.0;
    if (lockTargetPlace(index, type, position, approach)) {
        for (int i = 0; i < 3; ++i)
            d[i] = position[i] - PositionObservateur[i];
        // The camera axes are in the scene's frame, so the direction has its x reversed before it
        // is compared with them.
        if (mirroredFrom(type, PositionObservateur))
            d[0] = -d[0];
    }
    Vec3dNormalize(d);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN; the clamp prevents that.
    horizontal = std::acos(std::clamp(dot(cameraRight, d), -1.0, 1.0)) - units::HalfPi - horizontalOffset;
    vertical =
        units::Pi - std::acos(std::clamp(dot(cameraDown, d), -1.0, 1.0)) - units::HalfPi - verticalOffset;
}

void render3D::turnAndTilt(double angle1, double angle2)
{
    const double minusRight[3] = {-cameraRight[0], -cameraRight[1], -cameraRight[2]};
    const double minusDown[3] = {-cameraDown[0], -cameraDown[1], -cameraDown[2]};
    const double minusY[3] = {0, -1, 0};
    const Quaterniond q1 = rotationAbout(minusRight, angle2);
    // In the planetarium the turn goes about the scene's vertical, whose y axis points down, so
    // the horizon stays level. Elsewhere it goes about the camera's own down axis.
    const Quaterniond q2 = rotationAbout(Planetarium ? minusY : minusDown, angle1);
    const Quaterniond q = cameraRotation * q1 * q2;
    deriveAxes(q);
    if (Planetarium) {
        // This component is 1 for a level camera and shrinks as the cosine of the altitude. At
        // 89.9 degrees it is about 0.0017 and passes; at 89.95 degrees it is about 0.0009 and is
        // refused.
        if (cameraDown[1] <= double(0.001f)) {
            // Over the zenith or the nadir: the move is refused.
            cameraRotation = lastAcceptedRotation;
            // The refused rotation has already overwritten the axes, so they are derived again.
            // sceneCamera was not touched by the attempt.
            deriveAxes(cameraRotation);
            return;
        }
        cameraRotation = q;
        refreshCamera(q);
        lastAcceptedRotation = q;
        return;
    }
    cameraRotation = q;
    refreshCamera(q);
}

// Moves the observer around the locked target. orbitRotation fixes where the camera stands and
// cameraRotation where it looks; both receive the same turn, so a view that is off the target
// keeps its offset while orbiting.
void render3D::orbitStep(bool skipRealign, double angle1, double angle2)
{
    if (locked.index == -1 || Planetarium)
        return;
    double d[3] = {0, 0, 0};
    double position[3], approach = 0.0;
    const bool exists = locked.index >= 0 && lockTargetPlace(locked.index, locked.kind, position, approach);
    // When skipRealign is set or the target has no place, d stays zero. The realignment below then
    // turns by nothing, but the pending flag is still cleared.
    if (!skipRealign && orbitRealignPending && exists) {
        for (int i = 0; i < 3; ++i)
            d[i] = PositionObservateur[i] - position[i];
        Vec3dNormalize(d);
        if (mirroredFrom(locked.kind, PositionObservateur))
            d[0] = -d[0];
    }
    const double minusRight[3] = {-cameraRight[0], -cameraRight[1], -cameraRight[2]};
    const double minusDown[3] = {-cameraDown[0], -cameraDown[1], -cameraDown[2]};
    const Quaterniond q1 = rotationAbout(minusRight, angle2);
    const Quaterniond q2 = rotationAbout(minusDown, angle1);
    orbitRotation = orbitRotation * q1 * q2;
    double r0[3], r1[3], b[3];
    orbitRotation.Row0(r0);
    orbitRotation.Row1(r1);
    cross(r1, r0, b);
    // Turns the orbit so that its backward axis b meets d, the direction from target to observer.
    // The orbit then starts from where the observer is instead of leaping to another side. If b
    // already equals d, both dot products are 0 and both corrections vanish.
    if (orbitRealignPending) {
        const double alpha = std::acos(std::clamp(dot(r0, d), -1.0, 1.0)) - units::HalfPi;
        const double beta = std::acos(std::clamp(dot(r1, d), -1.0, 1.0));
        const double minusR0[3] = {-r0[0], -r0[1], -r0[2]};
        const double minusR1[3] = {-r1[0], -r1[1], -r1[2]};
        // With d = 0 both angles vanish.
        const bool none = d[0] == 0.0 && d[1] == 0.0 && d[2] == 0.0;
        orbitRotation = orbitRotation * rotationAbout(minusR0, none ? 0.0 : units::HalfPi - beta) *
                        rotationAbout(minusR1, none ? 0.0 : alpha);
        orbitRotation.Row0(r0);
        orbitRotation.Row1(r1);
        cross(r1, r0, b);
    }
    // The observer goes to the target plus b times the approach: a target at (100, 0, 0), b of (0,
    // 0, -1) and an approach of 5 give (100, 0, -5). Inside the solar system b is first mirrored
    // back in x.
    if (exists) {
        double bb[3] = {b[0], b[1], b[2]};
        if (mirroredFrom(locked.kind, PositionObservateur))
            bb[0] = -bb[0];
        SetObserverPosition(position[0] + bb[0] * approach, position[1] + bb[1] * approach,
                            position[2] + bb[2] * approach);
    }
    orbitRealignPending = 0;
    // With the key held the view takes over the orbit's rotation and so faces the target, since
    // the camera stands along b and looks along its opposite.
    if (controlKeyHeld)
        cameraRotation = orbitRotation;
    else
        cameraRotation = cameraRotation * q1 * q2;
    refreshCamera(cameraRotation);
}

void render3D::Rotations(int kind, bool reset, bool crossedBoundary, bool skipRealign, double angle1,
                         double angle2)
{
    // Turns to the locked target, makes the orbit start from that view and places the observer
    // with a zero step. The inner calls pass false for crossedBoundary, so this does not recurse
    // further. The caller's own request is carried out afterwards.
    if (crossedBoundary && !Planetarium) {
        double a = 0.0, b = 0.0;
        TargetViewAngles(a, b, 0.0, 0.0, locked.index, locked.kind);
        Rotations(1, false, false, false, -a, -b);
        orbitRotation = cameraRotation;
        Rotations(2, false, false, false, 0.0, 0.0);
        qDebug("Rotations - dist > dist_sortie_ss");
    }
    // Starts from no rotation at all, so the angles are absolute here. With kind 1 the switch
    // applies the same angles once more, which is why LookTowards resets with zeros. The axes must
    // be derived now because turnAndTilt reads them.
    if (reset) {
        const double minusX[3] = {-1, 0, 0};
        const double minusY[3] = {0, -1, 0};
        cameraRotation = rotationAbout(minusX, angle2) * rotationAbout(minusY, angle1);
        orbitRotation = cameraRotation;
        deriveAxes(cameraRotation);
        orbitRealignPending = 0;
    }
    switch (kind) {
    case 1:
        turnAndTilt(angle1, angle2);
        break;
    case 2:
        orbitStep(skipRealign, angle1, angle2);
        break;
    // Rolls about the view axis by angle1; angle2 is not used.
    case 3: {
        cross(cameraDown, cameraRight, pullBackAxis);
        const double minusBack[3] = {-pullBackAxis[0], -pullBackAxis[1], -pullBackAxis[2]};
        cameraRotation = cameraRotation * rotationAbout(minusBack, angle1);
        refreshCamera(cameraRotation);
        break;
    }
    // Centres the locked target, whatever angles were passed, then copies the view into the orbit
    // so that the zero step places the observer at the approach distance while facing the target.
    case 4: {
        double a = 0.0, b = 0.0;
        TargetViewAngles(a, b, 0.0, 0.0, locked.index, locked.kind);
        turnAndTilt(-a, -b);
        orbitRotation = cameraRotation;
        orbitStep(false, 0.0, 0.0);
        break;
    }
    case 5:
        if (!Planetarium)
            turnAndTilt(angle1, angle2);
        break;
    case 6:
        if (!Planetarium)
            orbitStep(skipRealign, angle1, angle2);
        break;
    case 7:
        if (!Planetarium)
            orbitRotation = cameraRotation;
        break;
    default:
        break;
    }
    ComposeViewProjection();
}

void render3D::LookTowards(double azimuth, double altitude)
{
    if (!Planetarium)
        return;
    // The first call returns to the level start and makes it the last accepted rotation; the
    // second turns from there, so the result does not depend on the earlier view. An altitude the
    // zenith guard refuses leaves the camera at the level start.
    Rotations(1, true, false, false, 0.0, 0.0);
    Rotations(1, false, false, false, azimuth, altitude);
}

void render3D::SphericalToRectangular(double out[3], double latitude, double longitude, double radius) const
{
    const double u = -radius * std::cos(latitude) * std::sin(longitude);
    const double v = radius * std::cos(latitude) * std::cos(longitude);
    const double w = radius * std::sin(latitude);
    // The rotation by the obliquity goes about the second axis, so v passes through unchanged.
    // Latitude and longitude 0 give (0, radius, 0) for any obliquity; latitude of a quarter turn
    // gives (-radius * se, 0, radius * ce).
    const double ce = std::cos(Obliquite), se = std::sin(Obliquite);
    out[0] = u * ce - w * se;
    out[1] = v;
    out[2] = w * ce + u * se;
}

void render3D::TurnCameraRotation(const Quaterniond &turn)
{
    // Multiplies on the left, unlike the turns above. The axes, sceneCamera and mvpMatrix keep the
    // former view until a later call derives them again.
    cameraRotation = turn * cameraRotation;
}
