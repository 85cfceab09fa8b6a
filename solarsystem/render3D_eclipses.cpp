// Eclipses and occultations: line-of-sight tests against the solar-system
// bodies (is the Sun hidden, is an object hidden), and the eclipse uniforms of
// the planet programs (up to four occluders of the drawn body, the Sun, the
// receiver and Saturn's ring geometry) in the scene frame of the shaders.
#include "app/Units.h"
#include "astro/TYPE.h"
#include "engine3d/render3D.h"
#include "solarsystem/OccluderTable.h"
#include "solarsystem/OccluderUniforms.h"
#include "solarsystem/SpaceViewKinds.h"

#include <QOpenGLShaderProgram>

#include <algorithm>
#include <cmath>

namespace
{

// Apparent diameter above which a body is tested as a Sun blocker: 2 degrees.
constexpr double kSunBlockerApparentDiameter = units::Pi / 90.0; // rad
// Below this distance from the Sun (10^6 km) the Sun counts as not visible.
constexpr double kSunGlareMinimumDistance = 10.0;
// Planetarium: above this altitude (rad) the Sun is visible without any test.
constexpr double kSunClearAltitude = 0.1;
// Bodies smaller than this (km) hide nothing.
constexpr double kOccultingMinimumDiameter = 1.0;
// An additional object or satellite is tested only against bodies closer than this (km).
constexpr double kOccultingNeighbourhood = 1.0e6;
// Ring-band shadow on Saturn: (on, darkening strength).
const QVector2D kRingBandShadow(1.0f, 0.65f);

bool validBody(qint64 n)
{
    return n >= 0 && n < BodyCount;
}

double length3(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

} // namespace

bool render3D::RayHitsSphere(const double c[3], double r, const double d[3])
{
    const double dc = d[0] * c[0] + d[1] * c[1] + d[2] * c[2];
    const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double cc = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
    return dc * dc - dd * (cc - r * r) >= 0.0;
}

bool render3D::IsSunVisible() const
{
    if (Planetarium && Planete[BodySun].Hauteur > kSunClearAltitude)
        return true;
    const double *O = PositionObservateur;
    const double R = length3(O);
    // Sphere of centre position (10^6 km) and diameter (km) on the Sun-observer line.
    auto blocks = [&](double x, double y, double z, double diameter) {
        const double c[3] = {(x - O[0]) * units::KmPerMillionKm, (y - O[1]) * units::KmPerMillionKm,
                             (z - O[2]) * units::KmPerMillionKm};
        return RayHitsSphere(c, diameter / 2.0, O);
    };
    for (int i = BodyMercury; i < BodyCount; ++i) {
        if (i == BodyChosenStar)
            continue;
        const DefPlanete &body = Planete[std::size_t(i)];
        if (body.DiametreApparent > kSunBlockerApparentDiameter && R > body.DistanceSoleil &&
            blocks(body.X, body.Y, body.Z, body.Diametre))
            return false;
    }
    for (const DefObjetSup &object : ObjetsSupDef) {
        const double p[3] = {object.x, object.y, object.z};
        if (object.apparentDiameter > kSunBlockerApparentDiameter && R > length3(p) &&
            blocks(object.x, object.y, object.z, object.diameter))
            return false;
    }
    for (const DefSatellites &satellite : Satellites) {
        const double p[3] = {satellite.x, satellite.y, satellite.z};
        if (satellite.apparentRadius > kSunBlockerApparentDiameter && R > length3(p) &&
            blocks(satellite.x, satellite.y, satellite.z, satellite.size))
            return false;
    }
    return Planete[BodySun].DistanceObservateur >= kSunGlareMinimumDistance;
}

bool render3D::IsNotOcculted(qint64 n, TYPE kind) const
{
    // The kinds a body may hide are those with a rule in their row.
    return IsClearOfBodies(n, kind);
}

bool render3D::IsClearOfBodies(qint64 n, TYPE kind) const
{
    const spaceviewkinds::Clear clear = spaceviewkinds::Of(kind).clearOfBodies;
    return !clear || clear(*this, n);
}

namespace
{

// The distance of the observer from the Sun (million km) and the unit direction from the Sun to it.
double observerFromSun(const render3D &view, double U[3])
{
    const double *O = view.PositionObservateur;
    const double R = length3(O);
    std::copy(O, O + 3, U);
    if (R != 0.0)
        for (int k = 0; k < 3; ++k)
            U[k] /= R;
    return R;
}

// Whether no body stands before the object of entry n of a list with a scene place (x, y, z).
template <class Records> bool placedClear(const render3D &view, const Records &records, qint64 n)
{
    if (n < 0 || std::size_t(n) >= records.size())
        return true;
    const auto &record = records[std::size_t(n)];
    const double p[3] = {record.x, record.y, record.z};
    double U[3];
    const double R = observerFromSun(view, U);
    // Observer view: the line through the object and the Sun; space view: parallel to the
    // Sun-observer direction.
    const double *direction = view.Planetarium ? p : U;
    for (int i = BodyMercury; i < BodyCount; ++i) {
        if (i == BodyPhobos || i == BodyDeimos || i == BodyChosenStar)
            continue;
        const DefPlanete &body = view.Planete[std::size_t(i)];
        if (body.Diametre <= kOccultingMinimumDiameter || (!view.Planetarium && !(R > body.DistanceSoleil)))
            continue;
        const double c[3] = {(body.X - p[0]) * units::KmPerMillionKm, (body.Y - p[1]) * units::KmPerMillionKm,
                             (body.Z - p[2]) * units::KmPerMillionKm};
        if (length3(c) < kOccultingNeighbourhood &&
            render3D::RayHitsSphere(c, body.Diametre / 2.0, direction))
            return false;
    }
    return true;
}

} // namespace

namespace spaceviewkinds
{

bool BodyClear(const render3D &view, qint64 n)
{
    // An index outside the table names nothing that could be hidden.
    if (!validBody(n))
        return true;
    double U[3];
    const double R = observerFromSun(view, U);
    const DefPlanete &target = view.Planete[std::size_t(n)];
    for (int i = BodyMercury; i < BodyCount; ++i) {
        if (i == n || i == BodyChosenStar)
            continue;
        const DefPlanete &body = view.Planete[std::size_t(i)];
        if (!(R > body.DistanceSoleil && body.Diametre > kOccultingMinimumDiameter))
            continue;
        const double c[3] = {(body.X - target.X) * units::KmPerMillionKm,
                             (body.Y - target.Y) * units::KmPerMillionKm,
                             (body.Z - target.Z) * units::KmPerMillionKm};
        if (render3D::RayHitsSphere(c, body.Diametre / 2.0, U))
            return false;
    }
    return true;
}

bool AdditionalObjectClear(const render3D &view, qint64 n)
{
    return placedClear(view, view.ObjetsSupDef, n);
}

bool SatelliteClear(const render3D &view, qint64 n)
{
    return placedClear(view, view.Satellites, n);
}

} // namespace spaceviewkinds

QVector3D render3D::BodyScenePosition(int n) const
{
    if (!validBody(n))
        return QVector3D();
    const DefPlanete &body = Planete[std::size_t(n)];
    return QVector3D(float(-(body.X - PositionObservateur[0])), float(body.Y - PositionObservateur[1]),
                     float(body.Z - PositionObservateur[2]));
}

float render3D::BodyRadius(int n) const
{
    if (!validBody(n))
        return 0.0f;
    return float(Planete[std::size_t(n)].Diametre / 2000000.0);
}

void render3D::ComputeOccluderUniforms(int receiver, int mode, OccluderUniforms &out) const
{
    out = OccluderUniforms{};
    out.sunPosition = QVector3D(0, 0, 0);
    // The observer view has no eclipse darkening: the start values stay (no receiver, no Sun).
    const bool hasReceiver = !Planetarium && validBody(receiver);
    if (hasReceiver) {
        const QVector3D S = BodyScenePosition(BodySun);
        const QVector3D P = BodyScenePosition(receiver);
        float rho = BodyRadius(receiver);
        const float sunRadius = BodyRadius(BodySun);
        const float d = (S - P).length();
        out.angularSunRadius =
            d == 0.0f ? units::HalfPiF : std::asin(std::min(1.0f, sunRadius / std::max(d, 1e-6f)));
        if (mode == OccluderModeRings)
            rho = std::max(ringGeometry.radii.y(), rho);
        const OccluderList list = OccludersOf(receiver, mode);
        const QVector3D w = P - S;
        const float wLength = w.length();
        for (int slot = 0; slot < list.count; ++slot) {
            const int k = list.bodies[std::size_t(slot)];
            const QVector3D o = BodyScenePosition(k);
            const float rhoK = BodyRadius(k);
            const QVector3D a = o - S;
            const float aLength = a.length();
            if (!(aLength > 1e-6f))
                continue; // an occluder at the Sun's place casts nothing
            const QVector3D u = a / aLength;
            const float t = QVector3D::dotProduct(w, u);
            const float e = (w - u * t).length();
            const float penumbra = 4.0f * sunRadius * std::max(1.0f, aLength / std::max(wLength, 1e-6f));
            if (t > -rhoK && e < rho + rhoK + penumbra)
                out.occluders[std::size_t(slot)] = QVector4D(o, rhoK);
        }
        out.sunPosition = S;
        out.receiver = QVector4D(P, rho);
    }
    const int effectiveReceiver = hasReceiver ? receiver : -1;
    if (mode == OccluderModeRings) {
        out.ringMatrixSet = true;
        out.ringMatrix = ringGeometry.matrix;
    } else if (mode == OccluderModeRingedPlanet && effectiveReceiver == BodySaturn) {
        out.ringShadow = kRingBandShadow;
        out.ringDataSet = true;
        out.ringPlane = ringGeometry.plane;
        out.ringRadii = ringGeometry.radii;
        out.ringCenter = ringGeometry.centre;
    }
}

bool render3D::OccluderSlotActive(int receiver, int mode) const
{
    OccluderUniforms values;
    ComputeOccluderUniforms(receiver, mode, values);
    return std::any_of(values.occluders.begin(), values.occluders.end(),
                       [](const QVector4D &occluder) { return occluder.w() > 0.0f; });
}

void render3D::SetOccluderUniforms(ShaderProgram &program, int receiver, int mode)
{
    OccluderUniforms values;
    ComputeOccluderUniforms(receiver, mode, values);
    static const char *const occluderNames[4] = {"u_occ0", "u_occ1", "u_occ2", "u_occ3"};
    for (int i = 0; i < 4; ++i)
        program.setUniformValue(occluderNames[i], values.occluders[std::size_t(i)]);
    program.setUniformValue("u_sunPos", values.sunPosition);
    program.setUniformValue("u_angSunRadius", values.angularSunRadius);
    program.setUniformValue("u_recvPhys", values.receiver);
    if (values.ringMatrixSet) {
        program.setUniformValue("u_ringMatPhys", values.ringMatrix);
        return;
    }
    program.setUniformValue("u_ringShadow", values.ringShadow);
    if (values.ringDataSet) {
        program.setUniformValue("u_ringPlane", values.ringPlane);
        program.setUniformValue("u_ringRadii", values.ringRadii);
        program.setUniformValue("u_ringCenter", values.ringCenter);
    }
}
