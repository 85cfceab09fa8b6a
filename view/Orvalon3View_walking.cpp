// Walking on the Earth, the Moon and Mars in navigation 3D: the body whose
// ground is near, the ground height under the viewpoint from its cached relief
// tile, the descent, the landing and the take-off, and the camera's up
// direction turned toward the local vertical.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/SpaceViewPlacement.h"
#include "engine3d/VisibleObject.h"
#include "solarsystem/TilePyramid.h"
#include "view/ObjectKindScreens.h"
#include "view/WalkingRules.h"

#include <QDebug>
#include <QQuaternion>

#include <algorithm>

#include <cmath>

bool QOrvalon3View::NearestReliefTile(int level, int &row, int &column) const
{
    if (!tilePyramid || level < 1 || level > 4)
        return false;
    const TilePyramid::Level &grid = tilePyramid->levels[size_t(level - 1)];
    float best = 0.0f;
    bool found = false;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            const size_t i = size_t(r * grid.columns + c);
            if (i >= grid.needed.size() || !grid.needed[i] || i >= grid.nearness.size())
                continue;
            if (!HasTileTexture(level, r, c, 0) || !HasTileTexture(level, r, c, 1))
                continue;
            if (!found || grid.nearness[i] < best) {
                best = grid.nearness[i];
                row = r;
                column = c;
                found = true;
            }
        }
    return found;
}

void QOrvalon3View::WalkOnPlanetStep(float dt)
{
    using namespace walking;
    if (Planetarium || !WalkOnPlanets || journeyPending != -1 || kindscreens::Of(locked.kind).stopsWalking ||
        images <= 10 || Planete.size() <= size_t(MoonSlot))
        return;

    // The body whose ground is near.
    const DefPlanete &earth = Planete[EarthSlot];
    const DefPlanete &moon = Planete[MoonSlot];
    const DefPlanete &mars = Planete[MarsSlot];
    NearBodies near;
    near.earthHeight = earth.DistanceSurface * 1000000.0;
    near.moonHeight = moon.DistanceSurface * 1000000.0;
    near.marsHeight = mars.DistanceSurface * 1000000.0;
    near.earthDiameter = earth.Diametre;
    near.moonDiameter = moon.Diametre;
    near.marsDiameter = mars.Diametre;
    near.takeOff = walkTakeOff;
    const WalkBody body = ChooseWalkBody(near);
    if (body == WalkBody::None) {
        walkLanded = walkDescending = walkTakeOff = false;
        landingClimb = false;
        SetJourneySpeed(WalkSpeed);
        walkLoadedRow = walkLoadedColumn = -1;
        walkRelief = QImage();
        return;
    }
    const int slot = BodySlot(body);
    const DefPlanete &ground = Planete[size_t(slot)];

    // Direction of the body centre, and the place under the viewpoint in the body-fixed frame.
    const double centre[3] = {ground.X, ground.Y, ground.Z};
    double u[3] = {centre[0] - PositionObservateur[0], centre[1] - PositionObservateur[1],
                   centre[2] - PositionObservateur[2]};
    const double distance = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (distance <= 0.0)
        return;
    for (double &c : u)
        c /= distance;
    SpaceViewPlacement place;
    PlaceSpaceViewEntry(VisibleObject{slot, TYPE_BODY, distance}, place);
    // The orientation turns the body frame into the scene frame (first axis negated): its transpose
    // brings a scene direction back into the body frame.
    QVector3D v = place.orientation.transposed().mapVector(QVector3D(float(-u[0]), float(u[1]), float(u[2])));
    v.normalize();
    const SurfaceAngles angles = SurfaceAnglesOf(v.x(), v.y(), v.z());

    LoadWalkReliefTile(body);

    // Ground radius under the viewpoint.
    const TileOrigin origin = TileOriginOf(body, std::max(0, walkTileRow), std::max(0, walkTileColumn));
    const double radius = GroundRadius(body, ground.Diametre, walkRelief, angles.longitude, angles.colatitude,
                                       origin, TessellationElevation, walkGroundOffset);

    // Movement.
    WalkState state{walkDescending, walkTakeOff, walkLanded, journeySpeed};
    double eye[3] = {PositionObservateur[0], PositionObservateur[1], PositionObservateur[2]};
    MoveViewpoint(state, eye, centre, u, radius, dt);
    SetObserverPosition(eye[0], eye[1], eye[2]);
    walkDescending = state.descending;
    walkLanded = state.landed;
    SetJourneySpeed(state.speed);
    landingClimb = walkTakeOff && !walkLanded;

    TurnCameraToVertical(u, dt);
}

// The relief tile under the viewpoint on the body walked on: the nearest ready tile, or the one chosen
// before, read when it changes.
void QOrvalon3View::LoadWalkReliefTile(walking::WalkBody body)
{
    using namespace walking;
    NearestReliefTile(ReliefLevel(body), walkTileRow, walkTileColumn);
    if ((walkTileRow != walkLoadedRow || walkTileColumn != walkLoadedColumn) && walkTileRow != -1 &&
        walkTileColumn != -1) {
        const QString path = ReliefTilePath(RepertoireDonnees, body, walkTileRow, walkTileColumn);
        QImage image;
        if (image.load(path)) {
            walkRelief = image.convertToFormat(QImage::Format_Grayscale8);
            qDebug().noquote() << QStringLiteral("Loading ") + path + QStringLiteral("file OK");
        } else {
            walkRelief = QImage();
            qDebug().noquote() << QStringLiteral("Loading ") + path + QStringLiteral("file FAILED");
        }
        walkLoadedRow = walkTileRow;
        walkLoadedColumn = walkTileColumn;
    }
}

// The camera's up direction turned toward the local vertical (u: the unit direction of the body's
// centre, scene frame) by the share of a step of dt seconds; above the ground the view follows it.
void QOrvalon3View::TurnCameraToVertical(const double u[3], float dt)
{
    using namespace walking;
    // Camera: its up direction turned toward the local vertical (scene frame, first axis negated).
    if (walkLanded)
        Rotations(0, false, false, false, 0.0, 0.0);
    const QVector3D vertical(float(u[0]), float(-u[1]), float(-u[2]));
    QVector3D up = sceneCamera.up.normalized();
    QVector3D forward = sceneCamera.forward.normalized();
    const double share = CameraTurnShare(walkLanded, dt);
    const double angle =
        std::acos(std::clamp(double(QVector3D::dotProduct(up, vertical)), -1.0, 1.0)) * share;
    double axis[3] = {double(up.y()) * vertical.z() - double(up.z()) * vertical.y(),
                      double(up.z()) * vertical.x() - double(up.x()) * vertical.z(),
                      double(up.x()) * vertical.y() - double(up.y()) * vertical.x()};
    const double norm2 = axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2];
    if (angle > 0.0 && norm2 > 1e-24) {
        if (std::fabs(norm2 - 1.0) > 1e-12)
            for (double &c : axis)
                c /= std::sqrt(norm2);
        const double degrees = angle * 180.0 / units::Pi;
        const QQuaternion turn =
            QQuaternion::fromAxisAndAngle(float(axis[0]), float(axis[1]), float(axis[2]), float(degrees));
        forward = turn.rotatedVector(forward);
        up = turn.rotatedVector(up);
        TurnCameraRotation(Quaterniond::FromAxisAndAngle(axis[0], axis[1], axis[2], degrees));
    }
    if (!walkLanded) {
        sceneCamera.LookAt(sceneCamera.eye, sceneCamera.eye + forward, up);
        ComposeViewProjection();
        Rotations(7, false, false, false, 0.0, 0.0);
    }
}

void QOrvalon3View::TakeOffFromSurface()
{
    walkDescending = false;
    walkTakeOff = true;
    walkLanded = false;
}
