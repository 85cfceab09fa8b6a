#pragma once
// Fitting of the relief shadow box: the lit corners and the bounding box of the
// relief tiles in view, the cap they give (centre, half-width) and the depth of
// the orthographic light box, and the shadow tessellation floors. No OpenGL.
#include <QMatrix4x4>
#include <QVector3D>
#include <QVector4D>

#include <vector>

// Accumulators of one fit over the scanned tiles (world units).
struct ReliefShadowFit {
    std::vector<QVector3D> litDirections; // unit directions from the body centre of the lit corners
    QVector3D litSum;                     // their sum
    int litCount = 0;                     // number of lit corners
    float projectionMin = 0.0f;           // smallest dot(corner, light) of a lit corner
    float projectionMax = 0.0f;           // largest
    bool projectionSeen = false;          // a lit corner was seen
    QVector3D boxMin, boxMax;             // world bounding box of every scanned corner (x 1.0003)
    bool boxSet = false;
};

// Unit vector of the sphere at longitude and colatitude (radians), body model frame.
QVector3D ReliefSpherePoint(float longitude, float colatitude);
// Adds the corners of tileGeo (longitude start, colatitude start, spans; radians) lit by light (unit
// world direction towards the light): direction from centre (the body centre, world) with
// dot(light, direction) above 0.05.
void CollectLitTileCorners(ReliefShadowFit &fit, const QVector4D &tileGeo, const QMatrix4x4 &model,
                           const QVector3D &centre, const QVector3D &light);
// Extends the bounding box by the four corners of tileGeo at 1.0003 body radii through model.
void AccumulateTileBounds(ReliefShadowFit &fit, const QVector4D &tileGeo, const QMatrix4x4 &model);
// Largest distance of a lit direction from their normalised mean (unit-sphere units); 0 with fewer
// than two lit corners or a vanishing sum.
float ReliefShadowChord(const ReliefShadowFit &fit);

// The light box of the relief shadow map.
struct ReliefShadowBox {
    bool usable = false;         // a box was fitted (light direction and cap radius usable)
    QVector3D lightDirection;    // unit world direction towards the light
    QVector3D capCentre;         // world point on the surface under the cap centre
    float capRadius = 0.0f;      // half-width of the box, world units
    float depth = 0.0f;          // depth extent handed to LightMatrix, world units
    float texelThreshold = 0.0f; // u_shadowTexels
    float biasBase = 0.002f;     // clamp(2 / (2.6 x map size), 0.0001, 0.01)
    QMatrix4x4 lightMatrix;      // LightMatrix(lightDirection, capCentre, capRadius, depth)
};
// Fits the box over the accumulators: light direction towards the light (world), model the body matrix,
// reliefMargin the larger level vertical scale in play, reliefGain the elevation x body relief factor,
// mapSize the map's texels. Unusable when the light direction vanishes or the cap radius is at most
// 0.0001.
ReliefShadowBox FitReliefShadowBox(const ReliefShadowFit &fit, const QMatrix4x4 &model,
                                   const QVector3D &light, float reliefMargin, float reliefGain, int mapSize);

// Tessellation floors of the shadow pass from the level-3 floor of the draw (floor3) and, when a
// level-4 tile qualified, the smallest level-4 lodMetric: {level 3, level 4}.
struct ReliefShadowFloors {
    float level3 = 1.0f;
    float level4 = 1.0f;
};
ReliefShadowFloors ShadowTessellationFloors(float floor3, bool level4Qualified, float smallestLevel4Metric);

// Light direction of the relief passes from the Sun's scene position (million km): (-x, y, z) loosely
// normalised, negated when OVDBG_THR_SHADOWFLIP is 2 or more, normalised, (0, 0, 1) when it vanishes.
QVector3D ReliefLightDirection(double sunX, double sunY, double sunZ);
