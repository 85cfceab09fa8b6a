// Sky places derived from 3D positions: geocentric ecliptic, equatorial and
// horizontal coordinates of natural satellites, additional objects and
// artificial satellites; the horizontal offset between a planet's apparent
// place and the place its 3D position gives; and the copy of a body's,
// asteroid's or comet's place into an additional object.
#include "astro/CalculsAstronomiques.h"
#include "astro/ComputedKinds.h"

#include "app/Units.h"
#include "astro/SceneGeometry.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Reductions.h"

#include <cmath>
#include <utility>

namespace
{

// The Earth's equatorial radius (6378.14 km) in AU: the unit of the observer's rho cos(phi'), rho sin(phi').
constexpr double kEarthRadiusAU = 4.264421139039478e-05;

// The J2000 equatorial direction (ra, dec) of a scene position seen from the Earth's centre; its distance
// (AU).
double geocentricJ2000(const Vector3d &position, const Vector3d &earth, double &ra, double &dec)
{
    const Vector3d v =
        CalculsAstronomiques::SceneVersEquatorialJ2000((position - earth) / units::MillionKmPerAU);
    ra = units::FoldTwoPi(std::atan2(v.y, v.x));
    dec = std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y));
    return v.Length();
}

// Heliocentric longitude [0, 2pi) and latitude of a scene position.
void heliocentricPlace(double x, double y, double z, double &longitude, double &latitude)
{
    scene::HeliocentricAngles(x, y, z, scene::Length(x, y, z), longitude, latitude);
}

// An additional object as the observer sees it (rad, AU; true equator of date, before refraction): the
// geocentric apparent direction and the topocentric one with its distance.
struct ObjectSight {
    double geocentricRa = 0.0, geocentricDec = 0.0;
    double ra = 0.0, dec = 0.0, distance = 0.0;
};

// Additional object n, at the scene position position (million km) at the dynamical time jdTT, seen with
// the Earth at earth (scene, million km) under the local apparent sidereal time siderealTime (rad).
// The precession, nutation and aberration are those of the engine's date, which move a place by less
// than an arcsecond within a day.
ObjectSight sightOf(CalculsAstronomiques &c, std::size_t n, const Vector3d &position, const Vector3d &earth,
                    double jdTT, double siderealTime)
{
    const DefObjetSup &object = c.ObjetsSupDef.at(n);
    double ra = 0.0, dec = 0.0;
    double r = geocentricJ2000(position, earth, ra, dec);

    // The direction the light seen now comes from. An object of a table of heliocentric places is seen
    // where it was one light time ago, and with the annual aberration, as a planet is; for one that moves
    // with the Earth the two nearly cancel. The other methods place objects that travel with the Earth
    // (its orbit, the Moon's): their geometric direction is the one seen.
    const bool seenAsPlanet = object.SeenAsPlanet();
    if (seenAsPlanet) {
        Vector3d seen;
        for (int pass = 0; pass < 2; ++pass) {
            if (!c.PositionDeTrajectoire(static_cast<std::int64_t>(n), jdTT - r / LightTimeConstant, seen))
                break;
            r = geocentricJ2000(seen, earth, ra, dec);
        }
    }
    c.CorrectionPrecession(ra, dec, false);
    if (seenAsPlanet)
        c.CorrectionAberration(ra, dec, false);
    c.CorrectionNutation(ra, dec, false);
    ObjectSight sight;
    sight.geocentricRa = ra;
    sight.geocentricDec = dec;

    // Seen from the observer's place on the ground (the true equator and the apparent sidereal time): the
    // geocentric vector less the observer's.
    const double rho = kEarthRadiusAU;
    const Vector3d v(r * std::cos(dec) * std::cos(ra) - rho * c.RhoCosLatitudeGeo * std::cos(siderealTime),
                     r * std::cos(dec) * std::sin(ra) - rho * c.RhoCosLatitudeGeo * std::sin(siderealTime),
                     r * std::sin(dec) - rho * c.RhoSinLatitudeGeo);
    sight.distance = v.Length();
    sight.ra = units::FoldTwoPi(std::atan2(v.y, v.x));
    sight.dec = std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y));
    return sight;
}

} // namespace

namespace computedkinds
{

void BodySkyPlace(CalculsAstronomiques &c, std::size_t n, int parent)
{
    const DefPlanete &earth = c.Planete[BodyEarth];
    DefPlanete &body = c.Planete.at(n);
    const DefPlanete &planet = c.Planete.at(static_cast<std::size_t>(parent));
    const scene::GeocentricPlace g = scene::Geocentric(body.X, body.Y, body.Z, earth);
    // Satellite slots keep their distance from the Earth in millions of km.
    body.DistanceTerre = units::MillionKmPerAU * g.r;
    body.DiametreApparent = std::atan(body.Diametre / (units::KmPerMillionKm * body.DistanceTerre));

    // A moon is seen with its planet's reductions. The planet's apparent topocentric place, its nutation,
    // annual aberration and precession taken out, points to where the planet was one light time ago as
    // seen from here (its astrometric J2000 place); the moon's offset from it (its theory at that same
    // instant) is added at the planet's distance, and the reductions are put back in the inverse order.
    double ra = planet.AscensionDroiteTopo, dec = planet.DeclinaisonTopo;
    c.CorrectionNutation(ra, dec, true);
    c.CorrectionAberration(ra, dec, true);
    c.CorrectionPrecession(ra, dec, true);
    const double r = units::MillionKmPerAU * planet.topocentricDistance;
    const Vector3d offset = CalculsAstronomiques::SceneVersEquatorialJ2000(
        Vector3d(body.X - planet.X, body.Y - planet.Y, body.Z - planet.Z));
    const Vector3d v(r * std::cos(dec) * std::cos(ra) + offset.x, r * std::cos(dec) * std::sin(ra) + offset.y,
                     r * std::sin(dec) + offset.z);
    const double horizontal = std::sqrt(v.x * v.x + v.y * v.y);
    ra = units::FoldTwoPi(std::atan2(v.y, v.x));
    dec = std::atan2(v.z, horizontal);
    body.topocentricDistance = v.Length() / units::MillionKmPerAU;
    body.AscensionDroiteCiel = ra;
    body.DeclinaisonCiel = dec;
    c.CorrectionPrecession(ra, dec, false);
    c.CorrectionAberration(ra, dec, false);
    c.CorrectionNutation(ra, dec, false);
    body.AscensionDroiteTopo = body.AscensionDroiteTopoBrute = ra;
    body.DeclinaisonTopo = body.DeclinaisonTopoBrute = dec;
    // Observed as the planets are: refracted once, the observed place taken from the refracted one.
    c.EquatorialVersHorizontal(body.Azimut, body.Hauteur, true, c.TempsSideralLocal, ra, dec);
    CalculsAstronomiques::HorizontalVersEquatorial(body.AscensionDroite, body.Declinaison,
                                                   c.TempsSideralLocal, c.LatitudeObservateur, body.Azimut,
                                                   body.Hauteur);
    // The geocentric apparent ecliptic place: the planet's, moved by the moon's offset from it on the true
    // ecliptic of date (the observer's parallax is the same for both).
    double moonLongitude = 0.0, moonLatitude = 0.0, planetLongitude = 0.0, planetLatitude = 0.0;
    c.EquatorialVersEcliptique(ra, dec, moonLongitude, moonLatitude);
    c.EquatorialVersEcliptique(planet.AscensionDroiteTopo, planet.DeclinaisonTopo, planetLongitude,
                               planetLatitude);
    body.LongitudeEcliptique = units::FoldTwoPi(planet.LongitudeEcliptique + moonLongitude - planetLongitude);
    body.LatitudeEcliptique = planet.LatitudeEcliptique + moonLatitude - planetLatitude;
}

void AdditionalObjectSkyPlace(CalculsAstronomiques &c, std::size_t n, int)
{
    const DefPlanete &earth = c.Planete[BodyEarth];
    DefObjetSup &object = c.ObjetsSupDef.at(n);
    const scene::GeocentricPlace g = scene::Geocentric(object.x, object.y, object.z, earth);
    object.earthDistance = g.r;
    const Vector3d position(object.x, object.y, object.z);
    double ra0 = 0.0, dec0 = 0.0;
    geocentricJ2000(position, Vector3d(earth.X, earth.Y, earth.Z), ra0, dec0);
    object.raJ2000 = ra0;
    object.decJ2000 = dec0;
    heliocentricPlace(object.x, object.y, object.z, object.helioLongitude, object.helioLatitude);

    const ObjectSight sight =
        sightOf(c, n, position, Vector3d(earth.X, earth.Y, earth.Z), c.JourJulienTT, c.TempsSideralLocal);
    // The geocentric apparent ecliptic place of date.
    c.EquatorialVersEcliptique(sight.geocentricRa, sight.geocentricDec, object.geoLongitude,
                               object.geoLatitude);
    object.topocentricDistance = sight.distance;
    object.raOfDate = sight.ra;
    object.decOfDate = sight.dec;
    c.EquatorialVersHorizontal(object.azimuth, object.altitude, true, c.TempsSideralLocal, sight.ra,
                               sight.dec);
    // Whole disc: the size in km over the distance in km.
    object.apparentDiameter = g.r > 0.0 ? std::atan(object.diameter / (g.r * units::KmPerAU)) : 0.0;
}

void SatelliteSkyPlace(CalculsAstronomiques &c, std::size_t n, int)
{
    const DefPlanete &earth = c.Planete[BodyEarth];
    DefSatellites &satellite = c.Satellites.at(n);
    const scene::GeocentricPlace g = scene::Geocentric(satellite.x, satellite.y, satellite.z, earth);
    satellite.earthDistance = g.r;
    // The record has one direction pair: the heliocentric one.
    heliocentricPlace(satellite.x, satellite.y, satellite.z, satellite.longitude, satellite.latitude);
    // The record holds an apparent radius: half the size in km over the distance in km.
    satellite.apparentRadius = g.r > 0.0 ? std::atan(satellite.size / (2.0 * g.r * units::KmPerAU)) : 0.0;
}

} // namespace computedkinds

void CalculsAstronomiques::PlaceDepuisPosition(std::size_t n, int parent, TYPE kind)
{
    // The kind's row computes and stores the sky place and size of the record.
    if (const computedkinds::SkyPlace skyPlace = computedkinds::Of(kind).skyPlace)
        skyPlace(*this, n, parent);
}

void CalculsAstronomiques::EcartHorizontal(std::size_t body)
{
    DefPlanete &planet = Planete.at(body);
    const scene::GeocentricPlace g = scene::Geocentric(planet.X, planet.Y, planet.Z, Planete[BodyEarth]);
    double ra = 0.0, dec = 0.0;
    EcliptiqueVersEquatorial(ra, dec, g.lambda0, g.beta);
    CorrectionPrecession(ra, dec, false);
    EquatorialVersHorizontal(planet.DecalageAzimut, planet.DecalageHauteur, true, TempsSideralLocal, ra, dec);
    planet.DecalageAzimut -= planet.Azimut;
    planet.DecalageHauteur -= planet.Hauteur;
}

void CalculsAstronomiques::CopierPlaceCorps(std::size_t object, std::size_t body)
{
    if (body > 40)
        return;
    DefObjetSup &target = ObjetsSupDef.at(object);
    const DefPlanete &source = Planete[body];
    target.x = source.X;
    target.y = source.Y;
    target.z = source.Z;
    target.raJ2000 = source.AscensionDroiteCiel;
    target.decJ2000 = source.DeclinaisonCiel;
    target.raOfDate = source.AscensionDroite;
    target.decOfDate = source.Declinaison;
    target.azimuth = source.Azimut;
    target.altitude = source.Hauteur;
    target.helioLongitude = source.LongitudeHelio;
    target.helioLatitude = source.LatitudeHelio;
    target.geoLongitude = source.LongitudeEcliptique;
    target.geoLatitude = source.LatitudeEcliptique;
    target.magnitude = source.Magnitude;
    target.bodyIndex = static_cast<std::int64_t>(body);
    target.offsetAzimuth = source.DecalageAzimut;
    target.offsetAltitude = source.DecalageHauteur;
    target.primeMeridian = source.MeridienOrigine;
}

namespace
{

// Additional object objects[object] takes over the place of records[index], an asteroid or a comet:
// the place fields both records have under the same names, and the size. False (nothing copied) when
// index is outside records.
template <class Body>
bool copyBodyPlace(std::vector<DefObjetSup> &objects, std::size_t object, const std::vector<Body> &records,
                   long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= records.size())
        return false;
    DefObjetSup &target = objects.at(object);
    const Body &source = records[static_cast<std::size_t>(index)];
    target.x = source.x;
    target.y = source.y;
    target.z = source.z;
    target.raJ2000 = source.raJ2000;
    target.decJ2000 = source.decJ2000;
    target.raOfDate = source.raOfDate;
    target.decOfDate = source.decOfDate;
    target.azimuth = source.azimuth;
    target.altitude = source.altitude;
    target.helioLongitude = source.helioLongitude;
    target.helioLatitude = source.helioLatitude;
    target.geoLongitude = source.secondLongitude;
    target.geoLatitude = source.secondLatitude;
    target.magnitude = source.magnitude;
    target.diameter = static_cast<double>(source.diameter);
    // The small body keeps an apparent radius; the object an apparent diameter.
    target.apparentDiameter = 2.0 * static_cast<double>(source.angularRadius);
    return true;
}

} // namespace

void CalculsAstronomiques::CopierPlaceAsteroide(std::size_t object, long asteroid)
{
    if (copyBodyPlace(ObjetsSupDef, object, Asteroides, asteroid))
        ObjetsSupDef[object].asteroidIndex = asteroid;
}

void CalculsAstronomiques::CopierPlaceComete(std::size_t object, long comet)
{
    if (copyBodyPlace(ObjetsSupDef, object, Cometes, comet))
        ObjetsSupDef[object].cometIndex = comet;
}

bool CalculsAstronomiques::PlaceTopocentriqueTrajectoire(std::int64_t n, double jd, double &ra, double &dec)
{
    // The Earth from the ephemeris at jd, the object from its table at the same instant in dynamical time,
    // the sidereal time turned on from that of JourJulien.
    const double jdTT = jd + (JourJulienTT - JourJulien);
    Vector3d position;
    if (!PositionDeTrajectoire(n, jdTT, position))
        return false;
    const ApparentPlace earthPlace =
        ComputeApparentPlaces(0, 1, RepertoireDonnees.toLocal8Bit().constData(), jd,
                              units::LongitudeWestDegrees(LongitudeObservateur),
                              LatitudeObservateur / units::DegreesToRadians, AltitudeObservateur, Temperature,
                              0.0, OrbitElements{})
            .slot[BodyEarth];
    const double L = earthPlace.column[J2000Longitude], B = earthPlace.column[J2000Latitude],
                 R = units::MillionKmPerAU * earthPlace.column[J2000Distance];
    const Vector3d earth(R * std::cos(B) * std::sin(L), R * std::cos(B) * std::cos(L), R * std::sin(B));
    const ObjectSight sight = sightOf(*this, static_cast<std::size_t>(n), position, earth, jdTT,
                                      TempsSideralLocal + units::SkyTurnPerDay * (jd - JourJulien));
    ra = sight.ra;
    dec = sight.dec;
    return true;
}

// --- Writes of the additional objects from the layers above (the lock-on, the journey, the camera step)

void CalculsAstronomiques::SetObjectDistances(std::size_t n, const LockedDistances &distances)
{
    if (n >= ObjetsSupDef.size())
        return;
    DefObjetSup &object = ObjetsSupDef[n];
    if (distances.observer)
        object.observerDistance = *distances.observer;
    if (distances.apparentDiameter)
        object.apparentDiameter = *distances.apparentDiameter;
    if (distances.sun)
        object.sunDistance = *distances.sun;
    if (distances.nearSide)
        object.surfaceDistance = *distances.nearSide;
}

void CalculsAstronomiques::SetObjectSkyPlace(std::size_t n, double ra, double dec)
{
    if (n >= ObjetsSupDef.size())
        return;
    ObjetsSupDef[n].raJ2000 = ra;
    ObjetsSupDef[n].decJ2000 = dec;
}

void CalculsAstronomiques::SetObjectAttitude(std::size_t n, double first, double second)
{
    if (n >= ObjetsSupDef.size())
        return;
    ObjetsSupDef[n].attitude[0] = first;
    ObjetsSupDef[n].attitude[1] = second;
}

void CalculsAstronomiques::SetObjectPlace(std::size_t n, double x, double y, double z)
{
    if (n >= ObjetsSupDef.size())
        return;
    ObjetsSupDef[n].x = x;
    ObjetsSupDef[n].y = y;
    ObjetsSupDef[n].z = z;
}

void CalculsAstronomiques::SetObjectMeshWanted(std::size_t n, bool wanted)
{
    if (n < ObjetsSupDef.size())
        ObjetsSupDef[n].meshWanted = wanted;
}

void CalculsAstronomiques::SetObjectMeshReady(std::size_t n, bool ready)
{
    if (n < ObjetsSupDef.size())
        ObjetsSupDef[n].meshReady = ready;
}

void CalculsAstronomiques::SetObjectMeshSpaceViewFlag(std::size_t n, bool flag)
{
    if (n < ObjetsSupDef.size())
        ObjetsSupDef[n].meshSpaceViewFlag = flag;
}

std::size_t CalculsAstronomiques::AddObject(const DefObjetSup &record)
{
    ObjetsSupDef.push_back(record);
    return ObjetsSupDef.size() - 1;
}

void CalculsAstronomiques::SetObjectModelFile(std::size_t n, const QString &file)
{
    if (n < ObjetsSupDef.size())
        ObjetsSupDef[n].mesh = file;
}

void CalculsAstronomiques::SetObjectModelHandle(std::size_t n, std::shared_ptr<void> model)
{
    if (n < ObjetsSupDef.size())
        ObjetsSupDef[n].model = std::move(model);
}
