// The planets-and-satellites step: the Sun, the planets, Pluto and the Moon
// from the apparent-place engine, the chosen star, the rotation elements and
// poles, the natural satellites from their theories (with light time in
// planetarium mode), and the additional objects placed from other bodies or
// from their trajectory tables.
#include "astro/CalculsAstronomiques.h"

#include "app/Basic.h"
#include "app/Units.h"
#include "astro/ComputedKinds.h"
#include "astro/PlaceFields.h"
#include "astro/SatelliteTheories.h"
#include "astro/SceneGeometry.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/TimeScales.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kLightMillionKmPerDay = 25902.4139712;

// The IAU rotation table gives pole elements (right ascension and declination of the north pole) for
// the Sun, the planets, Pluto and the Moon; the satellites have a prime meridian only.
bool hasPoleElements(std::size_t slot)
{
    return slot <= BodyMoon;
}

// Satellite k of a theory -> Planete slot.
struct TheorySlot {
    int k;
    std::size_t slot;
};

} // namespace

void CalculsAstronomiques::CalculPlanetesEtSatellites(bool planetarium, std::int64_t lockedIndex,
                                                      TYPE lockedType, bool planetsOnly, QMatrix4x4 mvp,
                                                      int ephemerisFlag)
{
    placeEphemerisBodies(planetarium, mvp, ephemerisFlag);
    if (planetarium) {
        placeObserverAtEarthCentre();
        // The planets' magnitudes seen from the Earth's centre (in navigation 3D, from the camera as
        // each body is seen).
        for (std::size_t i = BodyMercury; i <= BodyPluto; ++i)
            if (i != BodyEarth)
                CalculMagnitude(i, TYPE_BODY, false);
    }
    placeChosenStar(lockedIndex, lockedType);
    if (planetsOnly)
        return;
    updateRotationsAndPoles();
    placeLockedExoplanet();
    placeNaturalSatellites(planetarium, mvp);
    for (std::size_t n = 0; n < ObjetsSupDef.size(); ++n)
        placeAdditionalObject(n, planetarium, lockedIndex, mvp);
}

void CalculsAstronomiques::placeEphemerisBodies(bool planetarium, const QMatrix4x4 &mvp, int ephemerisFlag)
{
    // One call of the apparent-place engine for the eleven bodies: slots 0 (Sun) to 10 (Moon). Its last
    // answer stands while the date has moved by less than the allowed lag and nothing else it reads
    // has changed.
    BodyPlacesAnswer &last = bodyPlacesAnswer;
    const bool sameQuestion =
        last.valid && last.longitude == LongitudeObservateur && last.latitude == LatitudeObservateur &&
        last.altitude == AltitudeObservateur && last.temperature == Temperature &&
        last.pressure == Pression && last.ephemerisFlag == ephemerisFlag && last.planetarium == planetarium &&
        last.timeMode == TimeScales.mode && last.deltaTOverride == TimeScales.deltaTOverride &&
        last.directory == RepertoireDonnees;
    const bool reuse = bodyPlacesLagDays > 0.0 && sameQuestion &&
                       std::fabs(JourJulien - last.julianDay) <= bodyPlacesLagDays;
    if (!reuse) {
        OrbitElements request;
        request.semiMajorAxis = planetarium ? 0.0 : -1.0;
        const QByteArray directory = RepertoireDonnees.toUtf8();
        last.block = ComputeApparentPlaces(0, ephemerisFlag, directory.constData(), JourJulien,
                                           units::LongitudeWestDegrees(LongitudeObservateur),
                                           LatitudeObservateur * units::RadiansToDegrees, AltitudeObservateur,
                                           Temperature, Pression, request);
        const std::string refusal = TakeCenturyFileRefusal();
        if (!refusal.empty())
            Basic().Trace(QString::fromStdString(refusal));
        last.valid = true;
        last.julianDay = JourJulien;
        last.longitude = LongitudeObservateur;
        last.latitude = LatitudeObservateur;
        last.altitude = AltitudeObservateur;
        last.temperature = Temperature;
        last.pressure = Pression;
        last.ephemerisFlag = ephemerisFlag;
        last.planetarium = planetarium;
        last.directory = RepertoireDonnees;
        last.timeMode = TimeScales.mode;
        last.deltaTOverride = TimeScales.deltaTOverride;
    }
    const ApparentPlaceBlock &block = last.block;
    for (std::size_t i = 0; i <= 10; ++i) {
        const double *T = block.slot[i].column;
        copyApparentPlace(i, T);
        placeEphemerisBodyInScene(i, T, planetarium);
        seeEphemerisBodyFromObserver(i, T, planetarium, mvp);
    }
}

void CalculsAstronomiques::copyApparentPlace(std::size_t i, const double *T)
{
    DefPlanete &body = Planete[i];
    body.LongitudeEcliptique = T[ApparentLongitude];
    body.LatitudeEcliptique = T[ApparentLatitude];
    body.DistanceTerre = T[PlaceEarthDistance]; // AU for slots 0 to 10
    body.topocentricDistance = T[TopocentricDistance];
    body.DiametreApparent = T[PlaceDiameter] / 3600.0 * units::DegreesToRadians;
    body.AscensionDroite = units::FoldTwoPi(T[RefractedRA]);
    body.Declinaison = T[RefractedDec];
    body.Phase = static_cast<float>(T[PlacePhase]);
    body.AnglePhase = body.Elongation = T[PlaceElongation];
    if (i == BodySun) {
        // Columns 16 to 18 of the Sun's slot hold the Earth's light-time displacement, not a
        // heliocentric place: the Sun is at the origin.
        body.DistanceSoleil = 0.0;
        body.LongitudeHelio = 0.0;
        body.LatitudeHelio = 0.0;
    } else {
        body.DistanceSoleil = units::MillionKmPerAU * T[J2000Distance];
        body.LongitudeHelio = units::FoldTwoPi(T[J2000Longitude]);
        body.LatitudeHelio = T[J2000Latitude];
    }
    body.AscensionDroiteTopoBrute = T[TopocentricRA];
    body.DeclinaisonTopoBrute = T[TopocentricDec];

    double ra = body.AscensionDroite, dec = body.Declinaison;
    CorrectionNutation(ra, dec, true);
    CorrectionAberration(ra, dec, true);
    CorrectionPrecession(ra, dec, true);
    body.AscensionDroiteCiel = ra;
    body.DeclinaisonCiel = dec;

    body.AscensionDroiteTopo = units::FoldTwoPi(T[TopocentricRA]);
    body.DeclinaisonTopo = T[TopocentricDec];

    // AscensionDroite/Declinaison already carry the refraction: the horizontal place is made from
    // the topocentric place before refraction and refracted once here.
    EquatorialVersHorizontal(body.Azimut, body.Hauteur, true, TempsSideralLocal, T[TopocentricRA],
                             T[TopocentricDec]);
}

void CalculsAstronomiques::placeEphemerisBodyInScene(std::size_t i, const double *T, bool planetarium)
{
    DefPlanete &body = Planete[i];
    bool skipPhase = false;
    if (i == BodyEarth) {
        DistanceTerreSoleil = T[PlaceSunDistance];
        Planete[BodySun].DistanceTerre = T[PlaceSunDistance];
    }
    if (i == BodySun) {
        LongitudeSoleil = units::FoldTwoPi(T[PlaceLongitude]);
        body.X = body.Y = body.Z = 0.0;
        // The Sun is seen whole: no phase angle.
        body.AnglePhase = 0.0;
        body.Phase = 1.0f;
        skipPhase = true;
    } else {
        const double L = T[J2000Longitude], B = T[J2000Latitude], R = T[J2000Distance];
        body.X = units::MillionKmPerAU * R * std::cos(B) * std::sin(L);
        body.Y = units::MillionKmPerAU * R * std::cos(B) * std::cos(L);
        body.Z = units::MillionKmPerAU * R * std::sin(B);
    }

    if (i == 3 && planetarium) {
        DefPlanete &sun = Planete[BodySun];
        const double d = scene::Length(body.X, body.Y, body.Z);
        sun.DiametreApparent = 2.0 * std::atan(sun.Diametre / (2000000.0 * d));
        sun.Magnitude = 5.0f * std::log10(static_cast<float>(d / units::MillionKmPerAU)) - 26.0f;
        sun.Phase = 1.0f;
    }
    if (i == 10) {
        // Columns 16 and 17 of the Moon are its geocentric ecliptic coordinates on the true ecliptic
        // and equinox of date, while the Earth and the scene are on the J2000 ecliptic: the Moon's
        // direction is taken to the J2000 ecliptic before it is added to the Earth's position.
        // The nutation in longitude is removed on the ecliptic (the true and mean ecliptics of date
        // coincide), the mean equatorial place of date is precessed to J2000 and turned back onto
        // the ecliptic with the J2000 obliquity.
        const DefPlanete &earth = Planete[BodyEarth];
        double ra = 0.0, dec = 0.0;
        EcliptiqueVersEquatorial(ra, dec, body.LongitudeHelio - NutationLongitude, body.LatitudeHelio);
        CorrectionPrecession(ra, dec, true);
        const Vector3d u = EquatorialJ2000VersScene(
            Vector3d(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)));
        const double r = units::MillionKmPerAU * body.DistanceTerre;
        body.X = earth.X + r * u.x;
        body.Y = earth.Y + r * u.y;
        body.Z = earth.Z + r * u.z;
        body.DistanceSoleil = scene::Length(body.X, body.Y, body.Z);
        body.AnglePhase = ReplierAngle(std::fabs(body.LongitudeEcliptique - body.LongitudeHelio));
        skipPhase = true;
    }
    if (!skipPhase) {
        body.AnglePhase = ReplierAngle(std::fabs(body.LongitudeEcliptique - body.LongitudeHelio));
        body.Phase = static_cast<float>((1.0 + std::cos(body.AnglePhase)) / 2.0);
    }
}

void CalculsAstronomiques::seeEphemerisBodyFromObserver(std::size_t i, const double *T, bool planetarium,
                                                        const QMatrix4x4 &mvp)
{
    DefPlanete &body = Planete[i];
    body.Elongation = ReplierAngle(units::FoldTwoPi(body.LongitudeEcliptique - LongitudeSoleil));

    if (planetarium) {
        EcartHorizontal(i);
        body.DifferenceLongitude =
            i == BodyMoon ? T[MoonSunLongitude] : body.LongitudeEcliptique - body.LongitudeHelio;
    } else {
        PlaceParProjection(i, false, false, mvp);
        const double d = scene::Length(body.X - PositionObservateur[0], body.Y - PositionObservateur[1],
                                       body.Z - PositionObservateur[2]);
        body.DiametreApparent = 2.0 * std::atan(0.5 * body.Diametre / (d * 1000000.0));
        CalculMagnitude(i, TYPE_BODY, false);
    }

    body.DistanceObservateur = scene::Length(body.X - PositionObservateur[0], body.Y - PositionObservateur[1],
                                             body.Z - PositionObservateur[2]);
    body.DistanceSurface = body.DistanceObservateur - body.Diametre / 2000000.0;

    if (i == 0 && !planetarium) {
        const double d =
            scene::Length(PositionObservateur[0], PositionObservateur[1], PositionObservateur[2]);
        body.Magnitude = 5.0f * std::log10(static_cast<float>(d / units::MillionKmPerAU)) - 26.0f;
        body.Phase = 1.0f;
    }
    if (i == 10) {
        if (planetarium) {
            // The phase angle of the lit fraction k of the disc: cos psi = 2k - 1.
            const float psi = std::acos(std::clamp(2.0f * body.Phase - 1.0f, -1.0f, 1.0f));
            body.Magnitude = 0.043f * psi * psi * psi * psi + 1.49f * std::fabs(psi) - 12.73f;
        } else {
            CalculMagnitude(10, TYPE_BODY, false);
        }
        // In the Earth's shadow the Moon keeps only the light that still reaches it.
        MoonLightInShadow = earthshadow::MoonDiscLight(MoonInEarthShadow());
        body.Magnitude -= float(2.5 * std::log10(MoonLightInShadow));
    }
}

earthshadow::EarthShadow CalculsAstronomiques::MoonInEarthShadow() const
{
    const DefPlanete &sun = Planete[BodySun];
    const DefPlanete &moon = Planete[BodyMoon];
    return earthshadow::EarthShadowAtMoon(sun.LongitudeEcliptique, sun.LatitudeEcliptique, sun.DistanceTerre,
                                          moon.LongitudeEcliptique, moon.LatitudeEcliptique,
                                          moon.DistanceTerre);
}

void CalculsAstronomiques::placeObserverAtEarthCentre()
{
    // In planetarium mode the observer stands at the Earth's centre.
    const DefPlanete &earth = Planete[BodyEarth];
    SetObserverPosition(earth.X, earth.Y, earth.Z);
    for (std::size_t i = 0; i <= 10; ++i) {
        DefPlanete &body = Planete[i];
        body.DistanceObservateur =
            scene::Length(body.X - PositionObservateur[0], body.Y - PositionObservateur[1],
                          body.Z - PositionObservateur[2]);
        body.DistanceSurface = body.DistanceObservateur - body.Diametre / 2000000.0;
    }
}

void CalculsAstronomiques::placeChosenStar(std::int64_t lockedIndex, TYPE lockedType)
{
    // Slot 39: the star chosen in navigation 3D.
    DefPlanete &star = Planete[BodyChosenStar];
    if (lockedIndex != -1 && computedkinds::Of(lockedType).stars3D && lockedIndex >= 0 &&
        static_cast<std::size_t>(lockedIndex) < Etoiles3D.size()) {
        const DefEtoile3D &chosen = Etoiles3D[static_cast<std::size_t>(lockedIndex)];
        star.X = chosen.x;
        star.Y = chosen.y;
        star.Z = chosen.z;
        star.Classe = chosen.classe;
        star.DistanceObservateur =
            scene::Length(star.X - PositionObservateur[0], star.Y - PositionObservateur[1],
                          star.Z - PositionObservateur[2]);
        star.DiametreApparent =
            2.0 * std::atan(0.5 * star.Diametre / (star.DistanceObservateur * units::KmPerMillionKm));
        star.DistanceSurface = star.DistanceObservateur - star.Diametre / (2.0 * units::KmPerMillionKm);
    } else {
        star.DistanceObservateur = static_cast<double>(DistanceEtoileProche);
    }
}

void CalculsAstronomiques::updateRotationsAndPoles()
{
    // Rotation elements and poles of date.
    for (std::size_t i = 0; i < Planete.size(); ++i) {
        double a0 = 0.0, d0 = 0.0, W = 0.0;
        CalculRotationIAU(i, a0, d0, &W);
        Planete[i].MeridienOrigine = W * units::DegreesToRadians;
        if (hasPoleElements(i)) {
            double ra = a0 * units::DegreesToRadians, dec = d0 * units::DegreesToRadians;
            CorrectionPrecession(ra, dec, false);
            SpheriqueVersVecteur(false, PolesPlanetes[i], dec, ra, 1.0f);
        }
    }
}

void CalculsAstronomiques::placeLockedExoplanet()
{
    if (IndexExoplaneteVerrouillee >= 0 &&
        static_cast<std::size_t>(IndexExoplaneteVerrouillee) < Exoplanetes.size()) {
        DefExoplanet &exoplanet = Exoplanetes[static_cast<std::size_t>(IndexExoplaneteVerrouillee)];
        double ra = exoplanet.raJ2000, dec = exoplanet.decJ2000;
        CorrectionPrecession(ra, dec, false);
        exoplanet.raOfDate = ra;
        exoplanet.decOfDate = dec;
        EquatorialVersHorizontal(exoplanet.azimuth, exoplanet.altitude, true, TempsSideralLocal, ra, dec);
    }
}

void CalculsAstronomiques::placeNaturalSatellites(bool planetarium, const QMatrix4x4 &mvp)
{
    // Theory offsets (AU, x toward the equinox) into scene axes (million km).
    const auto lightTimeTo = [&](std::size_t parent) {
        return planetarium ? JourJulienTT -
                                 units::MillionKmPerAU * Planete[parent].DistanceTerre / kLightMillionKmPerDay
                           : JourJulienTT;
    };
    const auto place = [&](std::size_t slot, int parent, const double a[3]) {
        PlacerSatellitesPrecis(slot, parent, units::MillionKmPerAU * a[1], units::MillionKmPerAU * a[0],
                               units::MillionKmPerAU * a[2], planetarium, mvp, TYPE_BODY);
    };
    double a[3] = {0.0, 0.0, 0.0};

    double t = lightTimeTo(4);
    for (const TheorySlot s : {TheorySlot{0, 16}, TheorySlot{1, 17}}) {
        MarsSatellitePosition(s.k, a, t);
        place(s.slot, 4, a);
    }
    t = lightTimeTo(5);
    for (const TheorySlot s : {TheorySlot{0, 11}, TheorySlot{1, 12}, TheorySlot{2, 13}, TheorySlot{3, 14}}) {
        GalileanSatellitePosition(s.k, a, t);
        place(s.slot, 5, a);
    }
    t = lightTimeTo(6);
    for (const TheorySlot s : {TheorySlot{0, 18}, TheorySlot{5, 19}, TheorySlot{1, 20}, TheorySlot{2, 21},
                               TheorySlot{3, 22}, TheorySlot{4, 23}, TheorySlot{7, 24}, TheorySlot{6, 25}}) {
        SaturnSatellitePosition(s.k, a, t);
        place(s.slot, 6, a);
    }
    {
        double x = 0.0, y = 0.0, z = 0.0;
        PositionPhoebe(x, y, z);
        PlacerSatelliteOriente(26, 6, planetarium, TYPE_BODY,
                               QVector3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
                               mvp);
    }
    for (const TheorySlot s : {TheorySlot{2, 36}, TheorySlot{0, 37}, TheorySlot{1, 38}}) {
        if (SaturnCoorbitalPosition(s.k, a, t) == 0)
            place(s.slot, 6, a);
    }
    t = lightTimeTo(7);
    for (const TheorySlot s :
         {TheorySlot{0, 27}, TheorySlot{1, 28}, TheorySlot{2, 29}, TheorySlot{3, 30}, TheorySlot{4, 31}}) {
        UranusSatellitePosition(s.k, a, t);
        place(s.slot, 7, a);
    }
    if (ElementsOrbitaux.size() >= 8) {
        for (const TheorySlot s :
             {TheorySlot{4, 32}, TheorySlot{5, 33}, TheorySlot{6, 34}, TheorySlot{7, 35}}) {
            const DefElementsOrbitaux &set = ElementsOrbitaux[static_cast<std::size_t>(s.k)];
            const QVector3D offset(static_cast<float>(set.x), static_cast<float>(set.y),
                                   static_cast<float>(set.z));
            PlacerSatelliteOriente(s.slot, s.slot == 35 ? 9 : 8, planetarium, TYPE_BODY, offset, mvp);
        }
    }
}

void CalculsAstronomiques::placeAdditionalObject(std::size_t n, bool planetarium, std::int64_t lockedIndex,
                                                 const QMatrix4x4 &mvp)
{
    DefObjetSup &object = ObjetsSupDef[n];
    object.spinAngle = 0.0;
    bool placeFromPosition = false;
    if (object.method == QLatin1String("compute")) {
        const QString &which = object.compute_name.isEmpty() ? object.name : object.compute_name;
        if (which == QLatin1String("Phobos"))
            CopierPlaceCorps(n, 16);
        else if (which == QLatin1String("Deimos"))
            CopierPlaceCorps(n, 17);
    }
    if (object.asteroidIndex != -1)
        CopierPlaceAsteroide(n, static_cast<long>(object.asteroidIndex));
    if (object.cometIndex != -1)
        CopierPlaceComete(n, static_cast<long>(object.cometIndex));
    if (object.method == QLatin1String("tle")) {
        const QVector3D offset(static_cast<float>(object.xRelative), static_cast<float>(object.yRelative),
                               static_cast<float>(object.zRelative));
        PlacerSatelliteOriente(n, object.around_earth ? 3 : 0, planetarium, TYPE_ADDITIONAL_OBJECT, offset,
                               mvp);
    } else if (object.method == QLatin1String("xyz") && !object.around_earth && !object.trajectory.empty()) {
        // The earlier point only gives the direction of motion.
        Vector3d previous;
        if (object.oriented_trajectory &&
            PositionDeTrajectoire(static_cast<std::int64_t>(n), JourJulienTT - 1e-6, previous)) {
            object.xPrevious = previous.x;
            object.yPrevious = previous.y;
            object.zPrevious = previous.z;
        }
        // Outside its table the object has no position: it stays where the additional-object pass
        // put it and its place is not derived. The tables are dated in dynamical time (TDB, as JPL's
        // Horizons writes them), the clock of the planets' places: read at the universal time, the
        // object would lag by TT - UT, some 2000 km behind the Earth it travels with.
        placeFromPosition = InterpolerTrajectoire(static_cast<std::int64_t>(n), JourJulienTT);
    } else if (object.method == QLatin1String("name") && !object.around_earth && object.trajectory.empty()) {
        if (object.method_name == QLatin1String("apollo11")) {
            CalculApollo11(n, static_cast<long>(lockedIndex), TYPE_ADDITIONAL_OBJECT);
            placeFromPosition = true;
        } else if (object.method_name == QLatin1String("discovery")) {
            CalculDiscovery(n, static_cast<long>(lockedIndex), TYPE_ADDITIONAL_OBJECT);
            placeFromPosition = true;
        }
    }
    if (placeFromPosition) {
        if (planetarium)
            PlaceDepuisPosition(n, 0, TYPE_ADDITIONAL_OBJECT);
        else
            PlaceParProjection(n, true, false, mvp);
    }

    // The distances follow the final position, the one from the Earth too (AU, as everywhere for
    // these objects).
    scene::PlaceFields placed = scene::PlaceOf(ObjetsSupDef[n]);
    placed.UpdateDistances(PositionObservateur, Planete[BodyEarth]);
    if (!planetarium)
        placed.UpdateApparentSize();
}

// --- Writes of the body slots from the layers above (the lock-on, the journey, the camera step, the scene)

void CalculsAstronomiques::SetPlanetDistances(std::size_t n, const LockedDistances &distances)
{
    if (n >= Planete.size())
        return;
    DefPlanete &body = Planete[n];
    if (distances.observer)
        body.DistanceObservateur = *distances.observer;
    if (distances.apparentDiameter)
        body.DiametreApparent = *distances.apparentDiameter;
    if (distances.sun)
        body.DistanceSoleil = *distances.sun;
    if (distances.nearSide)
        body.DistanceSurface = *distances.nearSide;
}

void CalculsAstronomiques::SetPlanetPlace(std::size_t n, double x, double y, double z)
{
    if (n >= Planete.size())
        return;
    Planete[n].X = x;
    Planete[n].Y = y;
    Planete[n].Z = z;
}

void CalculsAstronomiques::SetPlanetShapeIndex(std::size_t n, std::int32_t shape)
{
    if (n < Planete.size())
        Planete[n].IndexOrientation = shape;
}
