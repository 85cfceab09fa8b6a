// Light box of the relief shadow map: lit corners and bounds of the relief
// tiles in view, cap centre and half-width, box depth and the shadow
// tessellation floors.
#include "engine3d/DebugSwitches.h"
#include "engine3d/render3D.h"
#include "solarsystem/ReliefShadowFit.h"

#include <algorithm>
#include <cmath>

// Gathers the relief tiles in view into one ReliefShadowFit and turns it into the light box of the
// shadow map. CollectLitTileCorners and AccumulateTileBounds add one tile at a time, and
// FitReliefShadowBox reads the totals, so it must run after the last tile. Light vectors point
// from the body to the sun, as ReliefLightDirection returns them. ShadowTessellationFloors works
// apart from the fit, on lodMetric values. Angles are in radians on a unit sphere: colatitude 0 is
// +Z, and longitude 0 on the equator is -Y.
QVector3D ReliefSpherePoint(float longitude, float colatitude)
{
    const float s = std::sin(colatitude);
    return QVector3D(s * std::sin(longitude), -s * std::cos(longitude), std::cos(colatitude));
}

namespace
{

// The four corners of a tile extent in the order (lon0, colat0), (lon0 + dLon, colat0),
// (lon0, colat0 + dColat), (lon0 + dLon, colat0 + dColat).
std::array<QVector3D, 4> tileCorners(const QVector4D &g)
{
    return {ReliefSpherePoint(g.x(), g.y()), ReliefSpherePoint(g.x() + g.z(), g.y()),
            ReliefSpherePoint(g.x(), g.y() + g.w()), ReliefSpherePoint(g.x() + g.z(), g.y() + g.w())};
}

} // namespace

void CollectLitTileCorners(ReliefShadowFit &fit, const QVector4D &tileGeo, const QMatrix4x4 &model,
                           const QVector3D &centre, const QVector3D &light)
{
    for (const QVector3D &p : tileCorners(tileGeo)) {
        const QVector3D world = model.map(p);
        QVector3D d = world - centre;
        // A corner that falls on the centre has no direction to normalise.
        if (d.lengthSquared() <= 1e-8f)
            continue;
        d = NormalisedLoosely(d);
        // With unit vectors this is a cosine: corners 87 degrees or more from the sun direction
        // are left out, so the terminator and night side don't widen the cap.
        if (QVector3D::dotProduct(light, d) <= 0.05f)
            continue;
        fit.litSum += d;
        // Kept one by one because the chord is measured from the mean direction, which is known
        // only after the last tile.
        fit.litDirections.push_back(d);
        // Measured from the scene origin, not the body centre; the offset cancels because only max
        // minus min is used.
        const float projection = QVector3D::dotProduct(world, light);
        if (!fit.projectionSeen) {
            fit.projectionMin = fit.projectionMax = projection;
            fit.projectionSeen = true;
        } else {
            fit.projectionMin = std::min(fit.projectionMin, projection);
            fit.projectionMax = std::max(fit.projectionMax, projection);
        }
        ++fit.litCount;
    }
}

// Takes in every corner, lit or not, so there is still a box to aim the cap at when fewer than two
// corners are lit. The factor 1.0003 puts the corners just outside the sphere.
void AccumulateTileBounds(ReliefShadowFit &fit, const QVector4D &tileGeo, const QMatrix4x4 &model)
{
    for (const QVector3D &p : tileCorners(tileGeo)) {
        const QVector3D world = model.map(1.0003f * p);
        if (!fit.boxSet) {
            fit.boxMin = fit.boxMax = world;
            fit.boxSet = true;
            continue;
        }
        fit.boxMin = QVector3D(std::min(fit.boxMin.x(), world.x()), std::min(fit.boxMin.y(), world.y()),
                               std::min(fit.boxMin.z(), world.z()));
        fit.boxMax = QVector3D(std::max(fit.boxMax.x(), world.x()), std::max(fit.boxMax.y(), world.y()),
                               std::max(fit.boxMax.z(), world.z()));
    }
}

// Largest distance between a lit direction and their mean, on the unit sphere: a corner 60 degrees
// off gives 2 * sin(30) = 1. It is 0 with fewer than two lit corners or when their directions
// cancel out.
float ReliefShadowChord(const ReliefShadowFit &fit)
{
    if (fit.litCount <= 1 || fit.litSum.lengthSquared() <= 1e-12f)
        return 0.0f;
    const QVector3D mean = fit.litSum.normalized();
    float chord = 0.0f;
    for (const QVector3D &d : fit.litDirections)
        chord = std::max(chord, (d - mean).length());
    return chord;
}

ReliefShadowBox FitReliefShadowBox(const ReliefShadowFit &fit, const QMatrix4x4 &model,
                                   const QVector3D &light, float reliefMargin, float reliefGain, int mapSize)
{
    ReliefShadowBox box;
    if (light.lengthSquared() <= 1e-9f)
        return box;
    const QVector3D lightDir = light.normalized();
    const QVector3D centre = model.map(QVector3D(0, 0, 0));
    // Read along the X axis alone, so the model matrix must scale evenly.
    const float radius = (model.map(QVector3D(1, 0, 0)) - centre).length();

    QVector3D d0;
    if (fit.litCount > 1 && fit.litSum.lengthSquared() > 1e-12f)
        d0 = fit.litSum.normalized() * radius;
    else
        d0 = (fit.boxMin + fit.boxMax) * 0.5f - centre;
    // Bounds centred on the body give no direction either; the cap then faces the sun.
    if (d0.lengthSquared() < 1e-12f)
        d0 = lightDir;
    const QVector3D capCentre = centre + d0.normalized() * radius;

    const float chord = ReliefShadowChord(fit);
    // For radius 1, margin times gain 0.02 and chord 0.5 this gives 0.022 + 0.5 = 0.522, unless
    // the debug floor is larger.
    const float capRadius = std::max(
        radius * DbgThrShadowCapFloor(),
        (reliefMargin * reliefGain + 0.002f) * std::clamp(radius, 0.0001f, 10000.0f) + chord * radius);
    // Set before the size test below, since the caller stores both values even when the box is not
    // usable.
    box.texelThreshold = std::max(std::max(DbgThrShadowTexels(), 0.0f), 0.05f);
    // A 2048 map gives 2 / 5324.8, about 0.00038.
    box.biasBase = std::clamp(2.0f / (2.6f * float(std::max(mapSize, 1))), 0.0001f, 0.01f);
    // Written as a negation so that a NaN radius is refused too.
    if (!(capRadius > 0.0001f))
        return box;

    const QVector3D toCap = capCentre - centre;
    const float cosA = toCap.lengthSquared() <= 1e-9f
                           ? 1.0f
                           : std::min(std::abs(QVector3D::dotProduct(toCap.normalized(), lightDir)), 1.0f);
    const float g = std::clamp(reliefGain, 1.0f, 8.0f);
    const float h = radius * 0.02f * g / 3.0f;
    const float spread = fit.projectionSeen ? (fit.projectionMax - fit.projectionMin) / 2.0f : 0.0f;
    // A grazing sun lengthens the relief's reach along the light; the 0.08 floor limits that to
    // 12.5 times h.
    const float hz = std::min(h / std::max(0.08f, cosA), 4.0f * capRadius);
    float depth;
    // With radius 1, capRadius 0.5, gain 3, cosA 1 and spread 0.1, h is 0.02 and the three depths
    // are 1.3 (not tight), 0.14 (ZBox 1) and 0.645 (otherwise).
    if (DbgThrShadowZTight() == 0) {
        depth = 2.6f * capRadius;
    } else {
        const float q = 0.25f * capRadius;
        depth = DbgThrShadowZBox() == 1 ? std::max(q, hz + spread + h) : h + cosA * capRadius + q;
    }

    box.usable = true;
    box.lightDirection = lightDir;
    box.capCentre = capCentre;
    box.capRadius = capRadius;
    box.depth = depth;
    box.lightMatrix = render3D::LightMatrix(lightDir, capCentre, capRadius, depth);
    return box;
}

ReliefShadowFloors ShadowTessellationFloors(float floor3, bool level4Qualified, float smallestLevel4Metric)
{
    ReliefShadowFloors floors;
    floors.level3 = std::clamp(floor3, 1.0f, 8.0f);
    // A smallest metric of 1.6 gives floor 2; closer tiles, with smaller metrics, get a higher
    // one.
    floors.level4 = level4Qualified ? std::clamp(3.6f - smallestLevel4Metric, 1.0f, 8.0f) : 1.0f;
    const float minimum = float(DbgThrShadowTessMin());
    floors.level3 = std::max(floors.level3, minimum);
    floors.level4 = std::max(floors.level4, minimum);
    if (DbgThrTess() > 0)
        floors.level3 = floors.level4 = float(DbgThrTess());
    // Applied last, so it scales a forced level as well and may pass 8: floor 8 with factor 2
    // gives 16. A factor of 0 counts as no factor.
    const float factor = DbgThrShadowTess();
    if (factor != 1.0f && factor != 0.0f) {
        floors.level3 = std::max(floors.level3 * factor, 1.0f);
        floors.level4 = std::max(floors.level4 * factor, 1.0f);
    }
    return floors;
}

QVector3D ReliefLightDirection(double sunX, double sunY, double sunZ)
{
    const QVector3D s = NormalisedLoosely(QVector3D(float(sunX), float(sunY), float(sunZ)));
    // The X axis is mirrored here, so callers pass the plain difference sun minus body.
    QVector3D light(-s.x(), s.y(), s.z());
    if (DbgThrShadowFlip() >= 2)
        light = -light;
    // A zero offset falls back to +Z, which keeps the result at unit length.
    return light.lengthSquared() > 1e-12f ? light.normalized() : QVector3D(0, 0, 1);
}
