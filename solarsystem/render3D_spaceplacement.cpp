// Space-view placement of one draw-list entry: scene position and radii kept
// within 1e-4..1 scene units of the camera at the same apparent size, the
// orientation of bodies (prime meridian and pole), moons with shape models,
// additional objects, satellites, asteroids and comets, the "Hubble" model's
// slow slew, Saturn's ring angle, the atmosphere shell rotation, the light
// vector of the body programs, the model matrix and the level of detail.
#include "app/Units.h"
#include "astro/ObjectRef.h"
#include "astro/TYPE.h"
#include "engine3d/render3D.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/Reductions.h"
#include "solarsystem/SpaceViewKinds.h"

#include <cmath>
#include <utility>

namespace
{

// Polar flattening of the giant planets (the z radius is radius x (1 - f)).
float flattening(int body)
{
    switch (body) {
    case BodyJupiter:
        return 0.062f;
    case BodySaturn:
        return 0.096f;
    case BodyUranus:
        return 0.06f;
    case BodyNeptune:
        return 0.02f;
    default:
        return 0.0f;
    }
}

// Turn of the atmosphere shell about the pole, radians.
float shellTurn(int body)
{
    switch (body) {
    case BodyJupiter:
        return 1.51f;
    case BodySaturn:
        return 0.62f;
    case BodyUranus:
        return -1.3f;
    case BodyNeptune:
        return 1.22f;
    default:
        return 0.0f;
    }
}

// Sphere mesh level of detail of an apparent size (radians): 1 finest .. 5 coarsest.
int levelOfDetail(float a)
{
    if (a >= 0.5f)
        return 1;
    if (a >= 0.2f)
        return 2;
    if (a >= 0.05f)
        return 3;
    if (a >= 0.01f)
        return 4;
    return 5;
}

// a modulo 2 pi, in [0, 2 pi).
double positiveTurn(double a)
{
    a = std::fmod(a, units::TwoPi);
    return a < 0.0 ? a + units::TwoPi : a;
}

// The record's scene position (million km) and diameter (km).
void take(spaceviewkinds::EntryPlace &e, double x, double y, double z, double diameter)
{
    e.position[0] = x;
    e.position[1] = y;
    e.position[2] = z;
    e.diameter = diameter;
}

quint32 labelColour(const render3D &view, LabelClass c)
{
    return view.LabelStyles[size_t(c)].color;
}

// Position, size and label colour of the entry by its kind's row; position kept from place for a kind
// without one.
spaceviewkinds::EntryPlace entryPlace(const render3D &view, const spaceviewkinds::Row &row, int index,
                                      SpaceViewPlacement &place)
{
    spaceviewkinds::EntryPlace e;
    e.position[0] = place.scenePosition[0];
    e.position[1] = place.scenePosition[1];
    e.position[2] = place.scenePosition[2];
    place.largeAsteroid = false;
    if (row.place)
        row.place(view, index, e, place);
    else
        e.positioned = false;
    return e;
}

// Ring turn of Saturn: the ring pass turns the ring about the globe's pole by W plus this angle, so the
// ring keeps the turn it has about the shortest turn of the model's pole onto Saturn's (the planet's
// heliocentric direction less 0.91 rad), whatever the globe's prime meridian.
float saturnRingAngle(render3D &view, const DefPlanete &body, const QMatrix4x4 &M)
{
    const QVector3D v = QVector3D(float(body.X), float(body.Y), float(body.Z)).normalized();
    float angle = std::acos(-v.x());
    if (body.Y >= 0.0)
        angle = -angle;
    const QVector3D axis = M.mapVector(QVector3D(0, 0, 1));
    const QVector3D x = view.MatriceRotationVers(axis, QVector3D(0, 0, 1), 0.0f, nullptr)
                            .transposed()
                            .mapVector(M.mapVector(QVector3D(1, 0, 0)));
    const float fromShortestTurn = std::atan2(x.y(), x.x());
    return angle - 0.91f + fromShortestTurn - float(body.MeridienOrigine);
}

// Orientation of a body or shaped moon (M), Saturn's ring angle, the atmosphere shell, and the light
// vector in the body's own frame.
void orientBody(render3D &view, const spaceviewkinds::Row &row, int index, double distance,
                const QVector3D &sunFromCamera, SpaceViewPlacement &place, QMatrix4x4 &M, QVector3D &light)
{
    const DefPlanete &body = view.Planete[size_t(index)];
    const double W = body.MeridienOrigine;
    const QVector3D pole = view.PolesPlanetes.at(size_t(index));
    const QMatrix4x4 Q = row.moonShape ? spaceviewkinds::MoonShapeTurn(view, index) : QMatrix4x4();
    QMatrix4x4 axes;
    if (view.SpaceGlobeOrientation(index, distance / (units::MillionKmPerAU * LightTimeConstant), axes)) {
        M = axes * Q;
    } else {
        // No pole elements: the model's pole on the body's pole when one is known, turned by W.
        M.rotate(float(-W) * units::RadiansToDegreesF, -0.0f, -0.0f, -1.0f);
        if (pole.x() != 0.0f || row.moonShape)
            M = view.MatriceRotationVers(QVector3D(-pole.x(), pole.y(), pole.z()), QVector3D(0, 0, 1), 0.0f,
                                         nullptr) *
                M * Q;
    }
    if (index == BodySaturn)
        place.saturnAxisAngle = saturnRingAngle(view, body, M);
    // Atmosphere shell: its axes turned from the model pole onto the body's pole.
    view.MatriceRotationVers(pole, QVector3D(0, 0, 1), shellTurn(index), &place.shellRotation);

    // Light vector in the body's own frame.
    const QVector3D L0 = NormalisedLoosely(sunFromCamera);
    bool invertible = false;
    QMatrix4x4 lightMatrix = M.inverted(&invertible);
    if (!invertible) {
        view.Trace(QStringLiteral("ERROR: problem with the light matrix!"), 0);
        lightMatrix.setToIdentity();
    }
    light = lightMatrix.map(L0);
    if (row.moonShape) {
        const DefPlanete &earth = view.Planete[BodyEarth];
        const QVector3D u =
            QVector3D(float(body.X - earth.X), float(body.Y - earth.Y), float(body.Z - earth.Z)).normalized();
        const QVector3D fromEarth(-u.x(), u.y(), u.z());
        const QMatrix4x4 R8 = view.MatriceRotationVers2(fromEarth, pole, float(-W), nullptr);
        light = R8.transposed().map(fromEarth);
    }
}

// The "Hubble" model slews a thousandth of the way to its target each frame.
void hubbleSlew(render3D &view, const DefObjetSup &object, QMatrix4x4 &M, QMatrix4x4 &S)
{
    const double tA = positiveTurn(-object.attitude[0] - units::Pi / 2.0);
    const double tB = object.attitude[1] - units::Pi / 2.0;
    double &A = view.hubblePointing[0];
    double &B = view.hubblePointing[1];
    if (A == 0.0 && B == 0.0) {
        A = tA;
        B = tB;
    }
    const double step = view.ReplierAngle(tA - A) / 1000.0;
    A = std::fmod(A, units::TwoPi) <= tA ? A + step : A - step;
    A = positiveTurn(A);
    B += (tB - B) / 1000.0;
    M.setToIdentity();
    M.rotate(float(view.Obliquite * units::RadiansToDegrees), -0.0f, -1.0f, -0.0f);
    M.rotate(float(A * units::RadiansToDegrees), -0.0f, -0.0f, -1.0f);
    M.rotate(float(B * units::RadiansToDegrees), -0.0f, -1.0f, -0.0f);
    S.setToIdentity();
}

// Orientation (M) and secondary matrix (S) of a model object, asteroid or comet, and its light vector.
void orientModelObject(render3D &view, const spaceviewkinds::Row &row, const VisibleObject &entry,
                       const double position[3], QMatrix4x4 &M, QMatrix4x4 &S, QVector3D &light)
{
    const qint64 carrier = row.carrier(view, entry);
    const bool small = row.smallBody;
    if (carrier < 0 && !small)
        return;
    const DefObjetSup *object = carrier >= 0 ? &std::as_const(view.ObjetsSupDef)[size_t(carrier)] : nullptr;
    const QVector3D a = object ? QVector3D(object->axis[0], object->axis[1], object->axis[2]) : QVector3D();
    const QVector3D turnAxis(a.x(), -a.y(), -a.z());
    const QVector3D target(-a.x(), a.y(), a.z());
    const float axisRotation = object ? float(object->axisRotation) : 0.0f;
    // An object without an axis turns about nothing: no spin and no secondary matrix (a turn about the zero
    // vector would scale the model instead of turning it).
    const bool hasAxis = !a.isNull();
    auto turn = [&](float degrees) {
        if (hasAxis)
            M.rotate(degrees, turnAxis);
    };
    auto towards = [&](const QVector3D &from, bool reversed) {
        if (!hasAxis)
            return QMatrix4x4();
        return reversed ? view.MatriceRotationVers2(from, target, axisRotation, nullptr)
                        : view.MatriceRotationVers(from, target, axisRotation, nullptr);
    };
    if (small) {
        S = towards(QVector3D(1, 0, 0), true);
    } else {
        turn(float(object->primeMeridian) * units::RadiansToDegreesF);
        if (object->spin != 0.0) {
            const double s = positiveTurn(units::TwoPi * 24.0 * view.JourJulien / object->spin);
            turn(float(s) * units::RadiansToDegreesF);
        }
        if (object->oriented_earth || object->oriented_sun) {
            QVector3D u(float(object->x), float(object->y), float(object->z));
            if (!object->oriented_sun) {
                const DefPlanete &earth = view.Planete[BodyEarth];
                u -= QVector3D(float(earth.X), float(earth.Y), float(earth.Z));
            }
            u.normalize();
            S = towards(QVector3D(-u.x(), u.y(), u.z()), false);
            M = S * M;
            S.setToIdentity();
        } else if (object->oriented_trajectory) {
            const QVector3D u =
                QVector3D(float(object->x - object->xPrevious), float(object->y - object->yPrevious),
                          float(object->z - object->zPrevious))
                    .normalized();
            S = towards(QVector3D(-u.x(), u.y(), u.z()), false);
        } else if (object->name == QLatin1String("Hubble")) {
            hubbleSlew(view, *object, M, S);
        } else {
            turn(axisRotation * units::RadiansToDegreesF);
            S = towards(QVector3D(1, 0, 0), true);
        }
    }
    // Light: the Sun's direction to the object (heliocentric axes) turned by the secondary matrix; "direct"
    // objects take it in scene axes.
    QVector3D s = QVector3D(float(position[0]), float(position[1]), float(position[2])).normalized();
    if (object && object->direct)
        s.setX(-s.x());
    light = S.mapVector(s);
}

} // namespace

namespace spaceviewkinds
{

// A body slot (a sphere or a moon's shape model), with the giant planets' polar flattening.
void BodyPlace(const render3D &view, int index, EntryPlace &e, SpaceViewPlacement &place)
{
    const DefPlanete &body = view.Planete.at(size_t(index));
    take(e, body.X, body.Y, body.Z, body.Diametre);
    e.flatten = flattening(index);
    place.labelColour = labelColour(view, LABEL_PLANETS_NAMES);
}

// An asteroid; one over 500 km but Ceres, Pallas and Vesta (which have models) is drawn as a globe.
void AsteroidPlace(const render3D &view, int index, EntryPlace &e, SpaceViewPlacement &place)
{
    const DefAsteroids &asteroid = view.Asteroides.at(size_t(index));
    take(e, asteroid.x, asteroid.y, asteroid.z, asteroid.diameter);
    place.largeAsteroid = asteroid.diameter > 500.0f && asteroid.name != QLatin1String("(1) Ceres") &&
                          asteroid.name != QLatin1String("(2) Pallas") &&
                          asteroid.name != QLatin1String("(4) Vesta");
    place.labelColour = labelColour(view, LABEL_ASTEROIDS_NAMES);
}

void CometPlace(const render3D &view, int index, EntryPlace &e, SpaceViewPlacement &place)
{
    const DefComets &comet = view.Cometes.at(size_t(index));
    take(e, comet.x, comet.y, comet.z, comet.diameter);
    place.labelColour = labelColour(view, LABEL_COMETS_NAMES);
}

// An additional object, labelled as a planet over half a kilometre, else as a satellite.
void AdditionalObjectPlace(const render3D &view, int index, EntryPlace &e, SpaceViewPlacement &place)
{
    const DefObjetSup &object = view.ObjetsSupDef.at(size_t(index));
    take(e, object.x, object.y, object.z, object.diameter);
    place.labelColour =
        labelColour(view, object.diameter > 0.5 ? LABEL_PLANETS_NAMES : LABEL_SATELLITES_NAMES);
}

void SatellitePlace(const render3D &view, int index, EntryPlace &e, SpaceViewPlacement &place)
{
    const DefSatellites &satellite = view.Satellites.at(size_t(index));
    take(e, satellite.x, satellite.y, satellite.z, satellite.size);
    place.labelColour = labelColour(view, LABEL_SATELLITES_NAMES);
}

QMatrix4x4 MoonShapeTurn(const render3D &view, int index)
{
    QMatrix4x4 Q;
    const qint32 shape = view.Planete[size_t(index)].IndexOrientation;
    if (shape >= 0 && size_t(shape) < view.MoonShapes.size()) {
        const DefShape3D &s = view.MoonShapes[size_t(shape)];
        Q.rotate(QQuaternion::fromEulerAngles(s.axisDeltaAlpha * units::RadiansToDegreesF,
                                              s.axisDeltaBeta * units::RadiansToDegreesF,
                                              s.axisDeltaGamma * units::RadiansToDegreesF));
    }
    return Q;
}

// An additional object carries its own orientation.
qint64 AdditionalObjectCarrier(render3D &, const VisibleObject &entry)
{
    return entry.index;
}

// A satellite: the additional object of its name, else "amsat7", moved to where the satellite is.
qint64 SatelliteCarrier(render3D &view, const VisibleObject &entry)
{
    const std::vector<DefObjetSup> &objects = view.ObjetsSupDef;
    qint64 carrier = -1;
    const DefSatellites &satellite = view.Satellites[size_t(entry.index)];
    const QString own = satellite.name.toLower();
    for (size_t k = 0; k < objects.size() && carrier < 0; ++k)
        if (objects[k].name.toLower() == own)
            carrier = qint64(k);
    for (size_t k = 0; k < objects.size() && carrier < 0; ++k)
        if (objects[k].name == QLatin1String("amsat7"))
            carrier = qint64(k);
    // The model is drawn where the satellite is.
    if (carrier >= 0)
        view.SetObjectPlace(size_t(carrier), satellite.x, satellite.y, satellite.z);
    return carrier;
}

// An asteroid or a comet: the last model entry made for its shape ("Asteroid" and its name), else the
// generic "Asteroid".
qint64 SmallBodyCarrier(render3D &view, const VisibleObject &entry)
{
    const std::vector<DefObjetSup> &objects = view.ObjetsSupDef;
    qint64 carrier = -1;
    const QString own = QStringLiteral("Asteroid") + view.ObjectOfKind(entry.kind, entry.index).name;
    for (qint64 k = qint64(objects.size()) - 1; k >= 0 && carrier < 0; --k)
        if (objects[size_t(k)].name.contains(own))
            carrier = k;
    for (size_t k = 0; k < objects.size() && carrier < 0; ++k)
        if (objects[k].name == QLatin1String("Asteroid"))
            carrier = qint64(k);
    return carrier;
}

} // namespace spaceviewkinds

bool render3D::SpaceGlobeOrientation(int index, double lightTimeDays, QMatrix4x4 &orientation) const
{
    GlobeAxes globe;
    if (!AxesGlobeIAU(size_t(index), lightTimeDays, globe))
        return false;
    // The globe's own axes (astro/GlobeAxes.h), W taken when the light seen now left the body, each a
    // J2000 direction turned into the drawing scene (first axis negated).
    const auto inScene = [](const Vector3d &v) {
        const Vector3d u = EquatorialJ2000VersScene(v);
        return QVector3D(float(-u.x), float(u.y), float(u.z));
    };
    const QVector3D x = inScene(globe.west), y = inScene(globe.prime), z = inScene(globe.pole);
    orientation = QMatrix4x4(x.x(), y.x(), z.x(), 0.0f, x.y(), y.y(), z.y(), 0.0f, x.z(), y.z(), z.z(), 0.0f,
                             0.0f, 0.0f, 0.0f, 1.0f);
    return true;
}

void render3D::PlaceSpaceViewEntry(const VisibleObject &entry, SpaceViewPlacement &place)
{
    const TYPE kind = entry.kind;
    const int index = entry.index;
    const double cx = PositionObservateur[0], cy = PositionObservateur[1], cz = PositionObservateur[2];

    // Position, size and label colour of the kind.
    const spaceviewkinds::Row &row = spaceviewkinds::Of(kind);
    const spaceviewkinds::EntryPlace e = entryPlace(*this, row, index, place);
    const bool positioned = e.positioned;
    float rx = float(e.diameter / 2e6), ry = rx, rz = rx * (1.0f - e.flatten);

    // Relative position and the scale-down into 1e-4..1 scene units.
    double d[3] = {e.position[0] - cx, e.position[1] - cy, e.position[2] - cz};
    if (!positioned) {
        d[0] = e.position[0];
        d[1] = e.position[1];
        d[2] = e.position[2];
    }
    const double distance = positioned ? Vec3dLength(d) : place.distance;
    if (positioned && distance > 0.0)
        ClampDirectionLength(d, rx, ry, rz, distance);

    // Orientation and the light vector in the object's own frame.
    QMatrix4x4 M, S;
    QVector3D light(1, 0, 0);
    const ObjectRef placed{kind, index};
    const bool star = placed.names(TYPE_BODY, BodySun) || placed.names(TYPE_BODY, BodyChosenStar);
    const QVector3D sunFromCamera =
        star ? QVector3D(float(cx), float(cy), float(cz)) : QVector3D(float(cx), float(-cy), float(-cz));
    if (row.bodyOrientation)
        orientBody(*this, row, index, distance, sunFromCamera, place, M, light);
    else if (row.carrier)
        orientModelObject(*this, row, entry, e.position, M, S, light);

    // Model matrix; the scene frame has its first axis negated (the chosen star's is already).
    if (!placed.names(TYPE_BODY, BodyChosenStar) && positioned)
        d[0] = -d[0];
    place.scenePosition[0] = d[0];
    place.scenePosition[1] = d[1];
    place.scenePosition[2] = d[2];
    place.distance = distance;
    place.radii[0] = positioned ? rx : 0.0f;
    place.radii[1] = positioned ? ry : 0.0f;
    place.radii[2] = positioned ? rz : 0.0f;
    place.orientation = M;
    place.secondary = S;
    place.model.setToIdentity();
    place.model.translate(float(d[0]), float(d[1]), float(d[2]));
    place.model *= M;
    place.model.scale(place.radii[0], place.radii[1], place.radii[2]);
    place.light[0] = light.x();
    place.light[1] = light.y();
    place.light[2] = light.z();

    // Apparent size and level of detail.
    place.apparentSize =
        positioned && distance > 0.0 ? float(std::atan(e.diameter / (distance * 1e6))) : 0.0f;
    place.levelOfDetail = levelOfDetail(place.apparentSize);
}
