// Asteroids and comets chosen by the user: each listed object goes through
// the apparent-place engine as an element-set body, and its record receives
// the heliocentric position, the sky places, the distances and the magnitude.
//
// Record fields written (DefAsteroids and DefComets have the same set):
//   x, y, z              million km, scene frame
//   thirdPlace1/2        rad, right ascension [0, 2pi) and declination of the refracted topocentric place
//   raJ2000, decJ2000    rad, that place taken back to J2000 (planetarium) or the projected sky angles
//   raOfDate, decOfDate  rad, apparent geocentric place of date
//   raTopocentric/Dec.   rad, apparent topocentric place of date before refraction
//   azimuth, altitude    rad, refracted once
//   radiusVector         million km, from the Sun
//   observerDistance     million km
//   angularRadius        rad, apparent radius
//   furtherValue         AU, Earth-object distance
//   sunDistance          AU, from Planete[0]
//   secondLongitude/Lat. rad, apparent geocentric ecliptic longitude and latitude
//   helioLongitude/Lat.  rad, heliocentric ecliptic (J2000)
#include "astro/CalculsAstronomiques.h"

#include "app/Units.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Reductions.h"

#include <algorithm>
#include <cmath>

namespace
{

// The place fields shared by the asteroid and comet records.
template <class Record>
void writePlace(CalculsAstronomiques &layer, Record &record, const ApparentPlace &place, bool planetarium,
                const QMatrix4x4 &mvp)
{
    const double *T = place.column;
    const double L = T[J2000Longitude], B = T[J2000Latitude], r = T[J2000Distance];
    record.x = r * std::cos(B) * std::sin(L) * units::MillionKmPerAU;
    record.y = r * std::cos(B) * std::cos(L) * units::MillionKmPerAU;
    record.z = r * std::sin(B) * units::MillionKmPerAU;

    record.thirdPlace1 = units::FoldTwoPi(T[RefractedRA]);
    record.thirdPlace2 = T[RefractedDec];
    double ra = record.thirdPlace1, dec = record.thirdPlace2;
    layer.CorrectionPrecession(ra, dec, true);
    record.raJ2000 = ra;
    record.decJ2000 = dec;

    record.raOfDate = units::FoldTwoPi(T[ApparentRA]);
    record.decOfDate = T[ApparentDec];
    record.raTopocentric = units::FoldTwoPi(T[TopocentricRA]);
    record.decTopocentric = T[TopocentricDec];

    // Columns 13 and 14 already carry the refraction: the horizontal place comes from the topocentric
    // place before refraction (columns 20 and 21), refracted once here.
    layer.EquatorialVersHorizontal(record.azimuth, record.altitude, true, layer.TempsSideralLocal,
                                   T[TopocentricRA], T[TopocentricDec]);
    if (!planetarium) {
        const double position[3] = {record.x, record.y, record.z};
        layer.PositionVersCiel(position, record.raJ2000, record.decJ2000, false, nullptr, mvp);
    }

    record.radiusVector = units::MillionKmPerAU * r;
    const double *observer = layer.PositionObservateur;
    const double dx = record.x - observer[0], dy = record.y - observer[1], dz = record.z - observer[2];
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    record.observerDistance = d;
    record.angularRadius = std::atan(record.diameter / (static_cast<float>(d) * 2000000.0f));

    record.furtherValue = T[PlaceEarthDistance];
    const DefPlanete &sun = layer.Planete[BodySun];
    const double sx = record.x - sun.X, sy = record.y - sun.Y, sz = record.z - sun.Z;
    record.sunDistance = std::sqrt(sx * sx + sy * sy + sz * sz) / units::MillionKmPerAU;
    record.secondLongitude = T[ApparentLongitude];
    record.secondLatitude = T[ApparentLatitude];
    record.helioLongitude = units::FoldTwoPi(T[J2000Longitude]);
    record.helioLatitude = T[J2000Latitude];
}

// The elements both records carry under the same names: the orbit's orientation and its eccentricity
// (degrees, J2000).
template <class Record> OrbitElements sharedElements(const Record &record)
{
    OrbitElements elements;
    elements.inclination = record.inclination;
    elements.node = record.ascendingNode;
    elements.perihelion = record.perihelionArgument;
    elements.eccentricity = record.eccentricity;
    elements.equinox = 2451545.0;
    return elements;
}

// The engine's element set of an asteroid (osculating elements at its epoch).
OrbitElements asteroidElements(const DefAsteroids &asteroid)
{
    OrbitElements elements = sharedElements(asteroid);
    elements.epoch = asteroid.epoch;
    elements.semiMajorAxis = asteroid.semiMajorAxis;
    elements.dailyMotion = asteroid.dailyMotion;
    elements.meanAnomaly = asteroid.meanAnomaly;
    elements.magnitude = static_cast<double>(asteroid.H);
    return elements;
}

// The engine's element set of a comet (the perihelion passage as the epoch).
OrbitElements cometElements(const DefComets &comet)
{
    OrbitElements elements = sharedElements(comet);
    elements.epoch = comet.perihelionTime;
    // Ellipses by their semi-major axis, parabolas and hyperbolas by the perihelion distance.
    elements.semiMajorAxis = comet.eccentricity < 1.0 ? comet.perihelionDistance / (1.0 - comet.eccentricity)
                                                      : comet.perihelionDistance;
    elements.dailyMotion = 0.0;
    elements.meanAnomaly = 0.0;
    elements.magnitude = static_cast<double>(comet.g);
    return elements;
}

} // namespace

ApparentPlace CalculsAstronomiques::placeOfElementBody(const OrbitElements &elements) const
{
    const QByteArray directory = RepertoireDonnees.toUtf8();
    const ApparentPlaceBlock block = ComputeApparentPlaces(
        99, 1, directory.constData(), JourJulien, units::LongitudeWestDegrees(LongitudeObservateur),
        LatitudeObservateur * units::RadiansToDegrees, AltitudeObservateur, Temperature, Pression, elements);
    return block.slot[BodySun];
}

template <class Record, class ElementsOf>
void CalculsAstronomiques::placeListedElementBodies(std::size_t listed,
                                                    const std::array<std::int64_t, TailleIndexListes> &index,
                                                    std::vector<Record> &records, ElementsOf elementsOf,
                                                    bool planetarium, TYPE kind, const QMatrix4x4 &mvp)
{
    ForEachListed(listed, index, records, [&](Record &record) {
        writePlace(*this, record, placeOfElementBody(elementsOf(record)), planetarium, mvp);
        CalculMagnitude(static_cast<std::size_t>(&record - records.data()), kind, planetarium);
    });
}

void CalculsAstronomiques::CalculAsteroides(bool planetarium, TYPE kind, QMatrix4x4 mvp)
{
    placeListedElementBodies(ListeAsteroides.size(), IndexListeAsteroides, Asteroides, asteroidElements,
                             planetarium, kind, mvp);
}

void CalculsAstronomiques::CalculCometes(bool planetarium, TYPE kind, QMatrix4x4 mvp)
{
    placeListedElementBodies(ListeCometes.size(), IndexListeCometes, Cometes, cometElements, planetarium,
                             kind, mvp);
}

// --- Writes of the asteroids and comets from the layers above (the lock-on, the journey, the camera step)

namespace
{
// The distances an asteroid or comet record keeps (no near side, no apparent diameter).
template <class Record> void setSmallBodyDistances(Record &record, const LockedDistances &distances)
{
    if (distances.observer)
        record.observerDistance = *distances.observer;
    if (distances.apparentRadius)
        record.angularRadius = float(*distances.apparentRadius);
    if (distances.sun)
        record.sunDistance = *distances.sun;
}
} // namespace

void CalculsAstronomiques::SetAsteroidDistances(std::size_t n, const LockedDistances &distances)
{
    if (n < Asteroides.size())
        setSmallBodyDistances(Asteroides[n], distances);
}

void CalculsAstronomiques::SetCometDistances(std::size_t n, const LockedDistances &distances)
{
    if (n < Cometes.size())
        setSmallBodyDistances(Cometes[n], distances);
}

void CalculsAstronomiques::SetAsteroidSkyPlace(std::size_t n, double ra, double dec)
{
    if (n >= Asteroides.size())
        return;
    Asteroides[n].raOfDate = ra;
    Asteroides[n].decOfDate = dec;
}

void CalculsAstronomiques::SetCometSkyPlace(std::size_t n, double ra, double dec)
{
    if (n >= Cometes.size())
        return;
    Cometes[n].raOfDate = ra;
    Cometes[n].decOfDate = dec;
}

void CalculsAstronomiques::SetAsteroidDiameter(std::size_t n, float diameter)
{
    if (n < Asteroides.size())
        Asteroides[n].diameter = diameter;
}

void CalculsAstronomiques::SetCometDiameter(std::size_t n, float diameter)
{
    if (n < Cometes.size())
        Cometes[n].diameter = diameter;
}
