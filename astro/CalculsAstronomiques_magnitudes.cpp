// Apparent magnitudes and illuminated fractions of bodies, asteroids (H, G
// system), comets and additional objects from their heliocentric positions.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/ComputedKinds.h"
#include "astro/PlanetMagnitudes.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/Vector3d.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

struct MagnitudeGeometry {
    float r = 0.0f;     // AU, distance from the Sun
    float delta = 0.0f; // AU, distance from the observer
    float C = 0.0f;     // cosine of the phase angle at the object
};

MagnitudeGeometry geometryOf(double x, double y, double z, const double observer[3])
{
    const double r = std::sqrt(x * x + y * y + z * z);
    const double dx = x - observer[0], dy = y - observer[1], dz = z - observer[2];
    const double delta = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Unit vectors; a zero vector stays zero.
    const double toObject = delta > 0.0 ? 1.0 / delta : 0.0;
    const double fromSun = r > 0.0 ? 1.0 / r : 0.0;
    const double C =
        (dx * toObject) * (x * fromSun) + (dy * toObject) * (y * fromSun) + (dz * toObject) * (z * fromSun);
    MagnitudeGeometry g;
    g.r = static_cast<float>(r / units::MillionKmPerAU);
    g.delta = static_cast<float>(delta / units::MillionKmPerAU);
    g.C = static_cast<float>(C);
    return g;
}

// Common phase law: 0 at full phase, +5 magnitudes at C = -1.
float commonMagnitude(float H, const MagnitudeGeometry &g)
{
    return H + 5.0f * std::log10(g.r * g.delta) - 2.5f * std::log10((0.99f * g.C + 1.01f) / 2.0f);
}

// IAU H, G system (Bowell et al. 1989).
float hgMagnitude(float H, float G, const MagnitudeGeometry &g)
{
    float t = 0.0f; // tan of half the phase angle
    if (g.C > 1.0f)
        t = 0.0f;
    else if (g.C < -1.0f)
        t = std::numeric_limits<float>::infinity(); // quotient 2 / 0
    else
        t = std::sqrt((1.0f - g.C) / (1.0f + g.C));
    const float phi1 = std::exp(-3.33f * std::pow(t, 0.63f));
    const float phi2 = std::exp(-1.87f * std::pow(t, 1.22f));
    const float E = std::max((1.0f - G) * phi1 + G * phi2, 1e-10f);
    return H + 5.0f * std::log10(g.r * g.delta) - 2.5f * std::log10(E);
}

// The geometry of the planets' own laws for Planete slot i and the observer, in double precision: the
// phase angle, the distances and, over the planet's equator (the IAU pole of the light's departure), the
// latitudes of the Sun and the observer.
planetmagnitudes::PlanetGeometry planetGeometryOf(const CalculsAstronomiques &c, std::size_t i)
{
    const DefPlanete &body = c.Planete[i];
    const Vector3d planet(body.X, body.Y, body.Z);
    const Vector3d toObserver =
        Vector3d(c.PositionObservateur[0], c.PositionObservateur[1], c.PositionObservateur[2]) - planet;
    const Vector3d toSun = planet * -1.0;
    planetmagnitudes::PlanetGeometry g;
    g.sunDistance = toSun.Length() / units::MillionKmPerAU;
    g.observerDistance = toObserver.Length() / units::MillionKmPerAU;
    g.phaseAngle =
        std::atan2(toSun.Cross(toObserver).Length(), toSun.Dot(toObserver)) * units::RadiansToDegrees;
    if (i == BodySaturn || i == BodyUranus) {
        double poleRa = 0.0, poleDec = 0.0;
        c.CalculRotationIAU(i, poleRa, poleDec, nullptr, g.observerDistance / LightTimeConstant);
        poleRa *= units::DegreesToRadians;
        poleDec *= units::DegreesToRadians;
        const Vector3d pole = CalculsAstronomiques::EquatorialJ2000VersScene(Vector3d(
            std::cos(poleDec) * std::cos(poleRa), std::cos(poleDec) * std::sin(poleRa), std::sin(poleDec)));
        const auto latitude = [&](const Vector3d &v) {
            return std::asin(std::clamp(pole.Dot(v) / v.Length(), -1.0, 1.0)) * units::RadiansToDegrees;
        };
        g.sunLatitude = latitude(toSun);
        g.observerLatitude = latitude(toObserver);
    }
    g.year = 2000.0 + (c.JourJulienTT - 2451545.0) / 365.25;
    return g;
}

// Record i of a list; null (and an assertion in a debug build) when i is outside it.
template <class List> auto *recordAt(const List &list, std::size_t i)
{
    Q_ASSERT(i < list.size());
    return i < list.size() ? &list[i] : nullptr;
}

} // namespace

namespace computedkinds
{

void BodyMagnitude(CalculsAstronomiques &c, std::size_t i)
{
    const DefPlanete *record = recordAt(c.Planete, i);
    if (!record)
        return;
    const DefPlanete &body = *record;
    const MagnitudeGeometry g = geometryOf(body.X, body.Y, body.Z, c.PositionObservateur);
    c.SetPlanetMagnitude(i,
                         planetmagnitudes::HasPlanetLaw(int(i))
                             ? float(planetmagnitudes::PlanetMagnitude(int(i), planetGeometryOf(c, i)))
                             : commonMagnitude(body.MagnitudeAbsolue, g),
                         (1.0f + g.C) / 2.0f);
}

void AsteroidMagnitude(CalculsAstronomiques &c, std::size_t i)
{
    const DefAsteroids *record = recordAt(c.Asteroides, i);
    if (!record)
        return;
    const DefAsteroids &asteroid = *record;
    const MagnitudeGeometry g = geometryOf(asteroid.x, asteroid.y, asteroid.z, c.PositionObservateur);
    c.SetAsteroidMagnitude(i, hgMagnitude(asteroid.H, asteroid.G, g), (1.0f + g.C) / 2.0f);
}

void CometMagnitude(CalculsAstronomiques &c, std::size_t i)
{
    const DefComets *record = recordAt(c.Cometes, i);
    if (!record)
        return;
    const DefComets &comet = *record;
    const MagnitudeGeometry g = geometryOf(comet.x, comet.y, comet.z, c.PositionObservateur);
    c.SetCometMagnitude(i, comet.g + 5.0f * std::log10(g.delta) + comet.k * std::log10(g.r));
}

void AdditionalObjectMagnitude(CalculsAstronomiques &c, std::size_t i)
{
    const DefObjetSup *record = recordAt(c.ObjetsSupDef, i);
    if (!record)
        return;
    const DefObjetSup &object = *record;
    const MagnitudeGeometry g = geometryOf(object.x, object.y, object.z, c.PositionObservateur);
    c.SetObjectMagnitude(i, commonMagnitude(object.m1, g), (1.0f + g.C) / 2.0f);
}

} // namespace computedkinds

void CalculsAstronomiques::CalculMagnitude(std::size_t i, TYPE kind, bool /*flag*/)
{
    // The kind's row computes and stores the record's magnitude and lit fraction.
    if (const computedkinds::Magnitude magnitude = computedkinds::Of(kind).magnitude)
        magnitude(*this, i);
}
