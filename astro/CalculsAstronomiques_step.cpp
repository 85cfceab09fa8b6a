// The computation step: observer, time, additional objects computed from
// element lines or orbital elements, planets and satellites, sky matrix,
// horizontal places of the zone centres and constellation labels, small
// bodies, artificial satellites, orbit lines and the Sun-Moon separation.
#include "astro/CalculsAstronomiques.h"
#include "astro/GeodeticParallax.h"

#include "app/Units.h"
#include "astro/TwoLineElements.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/ConstellationNameTables.h"
#include "ephemeris/Observer.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace
{

// An object of element lines, propagated when the date lies in its lines' span.
void PropagateTleObject(CalculsAstronomiques &sky, const DefObjetSup &object, ObjectPlace &place)
{
    if (object.tleLine1 != nullptr && object.tleLine2 != nullptr && sky.JourJulien > object.jj_begin &&
        sky.JourJulien < object.jj_end) {
        char lines[2][70] = {};
        CopyTleLine(lines[0], QByteArray(object.tleLine1));
        CopyTleLine(lines[1], QByteArray(object.tleLine2));
        double ra = 0.0, dec = 0.0, alt = 0.0, az = 0.0, range = 0.0;
        if (sky.PropagerTLE(lines, place.x, place.y, place.z, ra, dec, alt, az, range)) {
            place.skyAngle1 = ra;
            place.skyAngle2 = dec;
            place.altitude = alt;
            place.azimuth = az;
            place.state = range;
        }
    }
}

// Planetarium: the horizontal places of the centres of the star and deep-sky zones in use.
void PlaceZoneCentres(CalculsAstronomiques &sky)
{
    // Star zones 1 to count of a zone table: centres of J2000, precessed to the date.
    const auto placeStarZones = [&sky](auto &zones, std::size_t count) {
        for (std::size_t zone = 1; zone <= count; ++zone) {
            ZoneIndexEntry &entry = zones[zone];
            double ra = entry.centreRa, dec = entry.centreDec;
            sky.CorrectionPrecession(ra, dec, false);
            sky.EquatorialVersHorizontal(entry.centreAzimuth, entry.centreAltitude, true,
                                         sky.TempsSideralLocal, ra, dec);
        }
    };
    if (sky.GaiaPartie1 && sky.ZonesGaia1Utilisees)
        placeStarZones(sky.GaiaZonesLevel1, 184);
    if (sky.GaiaPartie2 && sky.ZonesGaia23Utilisees)
        placeStarZones(sky.GaiaZonesLevel2, 3160);
    for (std::size_t zone = 0; zone < sky.OpenNGCZones.size(); ++zone) {
        const ZoneIndexEntryDeepSky &entry = sky.OpenNGCZones[zone];
        double azimuth = 0.0;
        sky.EquatorialVersHorizontal(azimuth, sky.OpenNGCZoneAltitudes[zone], true, sky.TempsSideralLocal,
                                     entry.centreRa, entry.centreDec);
    }
}

} // namespace

void CalculsAstronomiques::SetObserverPlace(double latitude, double longitude)
{
    LatitudeObservateur = latitude;
    LongitudeObservateur = longitude;
}

void CalculsAstronomiques::SetObserverPosition(double x, double y, double z)
{
    PositionObservateur[0] = x;
    PositionObservateur[1] = y;
    PositionObservateur[2] = z;
}

void CalculsAstronomiques::SetObserverAltitude(double metres)
{
    AltitudeObservateur = metres;
}

void CalculsAstronomiques::SetLatitudeTerms(double sinLatitude, double cosLatitude, double rhoSinLatitude,
                                            double rhoCosLatitude)
{
    SinLatitude = sinLatitude;
    CosLatitude = cosLatitude;
    RhoSinLatitudeGeo = rhoSinLatitude;
    RhoCosLatitudeGeo = rhoCosLatitude;
}

void CalculsAstronomiques::SetPressure(double hPa)
{
    Pression = hPa;
}

void CalculsAstronomiques::SetTemperature(double celsius)
{
    Temperature = celsius;
}

void CalculsAstronomiques::SetRefractionFactor(double factor)
{
    FacteurRefraction = factor;
}

// The additional objects computed from element lines or orbital elements, placed for the step.
void CalculsAstronomiques::PlaceObjectsFromElements(bool planetarium, const QMatrix4x4 &mvp)
{
    // Additional objects computed from element lines or orbital elements. Every working value starts
    // at 0 for each object, so nothing of one object is stored into the next.
    for (std::size_t n = 0; n < ObjetsSupDef.size(); ++n) {
        const DefObjetSup &object = ObjetsSupDef[n];
        if (object.method == QLatin1String("compute"))
            continue;
        ObjectPlace place;
        double &x = place.x, &y = place.y, &z = place.z;
        double &skyAngle1 = place.skyAngle1, &skyAngle2 = place.skyAngle2;
        double &azimuth = place.azimuth, &altitude = place.altitude;

        if (object.method == QLatin1String("tle")) {
            PropagateTleObject(*this, object, place);
        } else if (object.method == QLatin1String("elements")) {
            OrbitElements elements;
            elements.epoch = object.Epoch;
            elements.inclination = object.i;
            elements.node = object.Node;
            elements.perihelion = object.Peri;
            if (object.a != 0.0)
                elements.semiMajorAxis = object.a;
            else if (object.e >= 1.0)
                elements.semiMajorAxis = object.q;
            else
                elements.semiMajorAxis = object.q / (1.0 - object.e);
            elements.dailyMotion = object.n;
            elements.eccentricity = object.e;
            elements.meanAnomaly = object.M;
            elements.equinox = 2451545.0;
            elements.magnitude = static_cast<double>(object.m1);
            const ApparentPlace apparent = placeOfElementBody(elements);
            const double *T = apparent.column;
            const double R = units::KmPerAU * T[J2000Distance], L = T[J2000Longitude], B = T[J2000Latitude];
            x = R * std::cos(B) * std::sin(L);
            y = R * std::cos(B) * std::cos(L);
            z = R * std::sin(B);
            skyAngle1 = units::FoldTwoPi(T[RefractedRA]);
            skyAngle2 = T[RefractedDec];
            // Columns 13 and 14 are refracted already: refract the unrefracted place once.
            EquatorialVersHorizontal(azimuth, altitude, true, TempsSideralLocal, T[TopocentricRA],
                                     T[TopocentricDec]);
            SetObjectPlace(n, x / units::KmPerMillionKm, y / units::KmPerMillionKm,
                           z / units::KmPerMillionKm);
            if (!planetarium) {
                const double position[3] = {object.x, object.y, object.z};
                PositionVersCiel(position, skyAngle1, skyAngle2, false, nullptr, mvp);
            }
            CalculMagnitude(n, TYPE_ADDITIONAL_OBJECT, planetarium);
        }

        StoreObjectPlace(n, place);
    }
}

double CalculsAstronomiques::CalculPositions(bool planetarium, std::uint64_t frameCount,
                                             std::int64_t lockedIndex, TYPE lockedType, bool planetsOnly,
                                             QMatrix4x4 mvp, int ephemerisFlag)
{
    // Result mark and refraction factor (1e-10 keeps the division defined at -273.15 C).
    SeparationSoleilLuneCalculee = false;
    FacteurRefraction = 273.15 / (Temperature + 273.15 + 1e-10) * (Pression / 1013.25);

    // Observer.
    const double phi = LatitudeObservateur;
    const double h = AltitudeObservateur;
    GeodeticParallaxFactors(phi, h, RhoSinLatitudeGeo, RhoCosLatitudeGeo);
    SinLatitude = std::sin(phi);
    CosLatitude = std::cos(phi);
    SetObserver(units::LongitudeEastDegrees(LongitudeObservateur), phi * units::RadiansToDegrees, h,
                Temperature, Pression);

    // Time.
    CalculTemps();

    PlaceObjectsFromElements(planetarium, mvp);

    // Built-in element sets, planets and satellites, sky matrix.
    CalculElementsOrbitaux();
    CalculPlanetesEtSatellites(planetarium, lockedIndex, lockedType, planetsOnly, mvp, ephemerisFlag);
    CalculMatriceCiel(planetarium, units::SkyRadiusF);

    // Horizontal places of the zone centres in use.
    if (planetarium)
        PlaceZoneCentres(*this);

    // Small bodies and artificial satellites (all of them in the first two frames).
    const bool firstFrames = frameCount < 2;
    if (calculer_cometes || firstFrames)
        CalculCometes(planetarium, TYPE_COMET, mvp);
    if (calculer_asteroides || firstFrames)
        CalculAsteroides(planetarium, TYPE_ASTEROID, mvp);
    if (calculer_sondes || firstFrames)
        CalculSatellitesArtificiels(planetarium, mvp);

    // The context-menu point.
    EquatorialVersHorizontal(PointContextuel[2], PointContextuel[3], true, TempsSideralLocal,
                             PointContextuel[0], PointContextuel[1]);

    // Orbit lines.
    if (AfficherOrbites)
        CalculOrbites();

    // Constellation labels.
    if (planetarium) {
        for (DefConstellation &constellation : ConstellationNames)
            EquatorialVersHorizontal(constellation.Azimut, constellation.Hauteur, true, TempsSideralLocal,
                                     constellation.AscensionDroite, constellation.Declinaison);
    }

    // Sun-Moon separation.
    const DefPlanete &sun = Planete[BodySun];
    const DefPlanete &moon = Planete[BodyMoon];
    const double s = units::AngularSeparation({sun.AscensionDroite, sun.Declinaison},
                                              {moon.AscensionDroite, moon.Declinaison});
    const double result = planetarium ? s * double(units::RadiansToDegreesF) : 1.0;
    SeparationSoleilLune = result;
    SeparationSoleilLuneCalculee = true;
    return result;
}
