#pragma once
// The place of a body slot, an additional object or an artificial satellite
// near a parent body: the three records hold the same quantities under their
// own names and in their own units, and one routine fills them all.
#include "app/Units.h"
#include "astro/DefObjetSup.h"
#include "astro/DefPlanete.h"
#include "astro/DefSatellites.h"
#include "astro/SceneGeometry.h"

#include <cmath>

namespace scene
{

struct PlaceFields {
    double &x, &y, &z;         // million km, heliocentric scene frame
    double &observerDistance;  // million km, from PositionObservateur
    double &sunDistance;       // from the Sun: million km / sunDivisor
    double &surfaceDistance;   // million km, observerDistance - size / 2000000
    double &earthDistance;     // from the Earth's centre: million km / earthDivisor
    double &apparentSize;      // rad, atan(size / (observer distance, million km, x apparentDivisor))
    double &helioLongitude;    // rad, heliocentric ecliptic longitude, [0, 2pi)
    double &helioLatitude;     // rad, heliocentric ecliptic latitude
    double size;               // km, diameter
    double sunDivisor;         // 1 (million km) or units::MillionKmPerAU (AU)
    double earthDivisor;       // 1 (million km) or units::MillionKmPerAU (AU)
    double apparentDivisor;    // 1e6 for an apparent diameter, 2e6 for an apparent radius
    double sunMillionKm = 0.0; // million km, from the Sun, as the last UpdateDistances found it

    // Position = parent's position + (dx, dy, dz), million km.
    void SetAround(const DefPlanete &parent, double dx, double dy, double dz)
    {
        x = parent.X + dx;
        y = parent.Y + dy;
        z = parent.Z + dz;
    }
    // Distances of the position from the observer (scene point, million km), the Sun and the Earth.
    void UpdateDistances(const double observer[3], const DefPlanete &earth)
    {
        observerDistance = Length(x - observer[0], y - observer[1], z - observer[2]);
        sunMillionKm = Length(x, y, z);
        sunDistance = sunMillionKm / sunDivisor;
        surfaceDistance = observerDistance - size / 2000000.0;
        earthDistance = Length(x - earth.X, y - earth.Y, z - earth.Z) / earthDivisor;
    }
    void UpdateApparentSize() { apparentSize = std::atan(size / (observerDistance * apparentDivisor)); }
    void UpdateHeliocentricAngles()
    {
        HeliocentricAngles(x, y, z, sunMillionKm, helioLongitude, helioLatitude);
    }
};

// place set at offset (million km, scene axes) around parent, with its distances from observer (scene point,
// million km), the Sun and earth updated.
inline PlaceFields PlacedAround(PlaceFields place, const DefPlanete &parent, const double offset[3],
                                const double observer[3], const DefPlanete &earth)
{
    place.SetAround(parent, offset[0], offset[1], offset[2]);
    place.UpdateDistances(observer, earth);
    return place;
}

// A satellite slot of Planete: distances from the Sun and the Earth in million km, apparent diameter.
inline PlaceFields PlaceOf(DefPlanete &b)
{
    return {b.X,
            b.Y,
            b.Z,
            b.DistanceObservateur,
            b.DistanceSoleil,
            b.DistanceSurface,
            b.DistanceTerre,
            b.DiametreApparent,
            b.LongitudeHelio,
            b.LatitudeHelio,
            b.Diametre,
            1.0,
            1.0,
            1000000.0};
}

// An additional object: distance from the Sun in million km, from the Earth in AU, apparent diameter.
inline PlaceFields PlaceOf(DefObjetSup &o)
{
    return {o.x,
            o.y,
            o.z,
            o.observerDistance,
            o.sunDistance,
            o.surfaceDistance,
            o.earthDistance,
            o.apparentDiameter,
            o.helioLongitude,
            o.helioLatitude,
            o.diameter,
            1.0,
            units::MillionKmPerAU,
            1000000.0};
}

// An artificial satellite: distances from the Sun and the Earth in AU, apparent radius.
inline PlaceFields PlaceOf(DefSatellites &s)
{
    return {s.x,
            s.y,
            s.z,
            s.observerDistance,
            s.sunDistance,
            s.nearDistance,
            s.earthDistance,
            s.apparentRadius,
            s.longitude,
            s.latitude,
            s.size,
            units::MillionKmPerAU,
            units::MillionKmPerAU,
            2000000.0};
}

} // namespace scene
