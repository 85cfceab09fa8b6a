#pragma once
// Astronomical computations layer of the view chain.
#include "astro/DefAsteroids.h"
#include "astro/DefComets.h"
#include "astro/DefElementsOrbitaux.h"
#include "astro/DefEtoile.h"
#include "astro/DefEtoile3D.h"
#include "astro/DefExoplanet.h"
#include "astro/DefGalaxy.h"
#include "astro/DefNebula.h"
#include "astro/DefNebulaBig.h"
#include "astro/DefObjetSup.h"
#include "astro/DefPlanete.h"
#include "astro/DefSatellites.h"
#include "astro/DefStarsLevel1.h"
#include "astro/EarthShadow.h"
#include "astro/GaiaTileStar.h"
#include "astro/GlobeAxes.h"
#include "astro/ListedSatelliteModel.h"
#include "astro/LockedDistances.h"
#include "astro/ObjectPlace.h"
#include "astro/Position3D.h"
#include "astro/SatellitePass.h"
#include "astro/TYPE.h"
#include "astro/ZoneIndexEntry.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Vector3d.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector3D>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct ApparentPlace; // one slot of the apparent-place engine (ephemeris/ApparentPlaces.h)
struct OrbitElements; // element record of the apparent-place engine (ephemeris/OrbitElements.h)

// Maps a double-precision point through matrix (rows m(r, c)), dividing by w
// when w differs from 1; stores into result and returns it. Units of point kept.
Vector3d TransformerPoint(Vector3d &result, const Vector3d &point, QMatrix4x4 matrix);

class CalculsAstronomiques : public Position3D
{
  public:
    CalculsAstronomiques();
    ~CalculsAstronomiques() override;

    // Per-user data directory, set by the view at start-up.
    QString RepertoireDonnees;
    void SetDataDirectory(const QString &directory);

    // --- Rounding, folding and calendar (no member read except FuseauHoraire)
    // Nearest integer, halves away from zero
    static double Arrondir(double x);
    // x becomes its nearest integer (halves away from zero); returns the new x
    static double ArrondirSurPlace(double &x);
    // As Arrondir, computed from the float conversion of x
    static float ArrondirF(double x);
    // rad: any angle or angle difference folded into [0, pi]
    static double ReplierAngle(double a);
    // rad: single-precision ReplierAngle
    static float ReplierAngleF(float a);
    // fmod(a, b), plus b when the remainder is negative
    static double ModuloPositif(double a, double b);
    // Julian day of a calendar date (Gregorian from 1582 Oct 15, Julian before) + dayFraction (days)
    static double DateVersJourJulien(double day, double month, double year, double dayFraction);
    // Julian day of the system's local clock, to the minute, no time zone applied
    static double JourJulienMaintenant();
    // Civil local date (jd UT + FuseauHoraire) of a Julian day; hour, minute whole, second with fraction
    void JourJulienVersDate(double &year, double &month, double &day, double &hour, double &minute, double jd,
                            double &second) const;
    // Julian rule up to 1582, Gregorian after
    static bool EstBissextile(int year);
    // Day number in the year (1 January = 1)
    static int JourDeLAnnee(int year, int month, int day);
    // Years: year + elapsed days before (month, day) / year length; 1 January 0 h gives year exactly
    static double AnneeDecimale(int year, int month, double day);
    // Years: rough decimal year with 30.5-day months
    static double AnneeDecimaleApprochee(int year, int month, int day);

    // --- Refraction and coordinate transforms (rad; azimuth from north through east)
    // rad -> rad: true to apparent altitude (inverse false) or back (true); Pression 0 disables
    double CalculRefraction(bool inverse, double altitude) const;
    // lst, ra, dec rad -> azimuth [0, 2pi), altitude rad, observer latitude from SinLatitude/CosLatitude
    void EquatorialVersHorizontal(double &azimuth, double &altitude, bool refract, double lst, double ra,
                                  double dec) const;
    // Float-storage variant of EquatorialVersHorizontal (computed in double)
    void EquatorialVersHorizontalF(float &azimuth, float &altitude, bool refract, double lst, float ra,
                                   float dec) const;
    // Double inputs, float outputs variant of EquatorialVersHorizontal
    void EquatorialVersHorizontalSortieF(float &azimuth, float &altitude, bool refract, double lst, double ra,
                                         double dec) const;
    // lst, latitude, azimuth, altitude rad -> ra [0, 2pi), dec rad; no refraction removed
    static void HorizontalVersEquatorial(double &ra, double &dec, double lst, double latitude, double azimuth,
                                         double altitude);
    // Float-storage variant of HorizontalVersEquatorial
    static void HorizontalVersEquatorialF(float &ra, float &dec, double lst, double latitude, float azimuth,
                                          float altitude);
    // Ecliptic longitude, latitude rad (of date, obliquity from CosObliquite/SinObliquite) -> ra [0, 2pi),
    // dec rad
    void EcliptiqueVersEquatorial(double &ra, double &dec, double longitude, double latitude) const;
    // Right ascension and declination rad on the true equator of date -> longitude [0, 2pi) and latitude
    // rad on the ecliptic of date (the true obliquity: Obliquite plus NutationObliquite)
    void EquatorialVersEcliptique(double ra, double dec, double &longitude, double &latitude) const;

    // --- Precession between the mean equinox of J2000 and that of JourJulien (one process-wide cache,
    // safe for concurrent callers)
    // ra, dec rad in place: J2000 -> date (toJ2000 false) or date -> J2000 (true); ra out [0, 2pi)
    void CorrectionPrecession(double &rightAscension, double &declination, bool toJ2000) const;

    // --- Screen and sky projections (single precision, scene frame)
    // Window pixel (top-left origin) -> azimuth/altitude or ra/dec rad; direction gets the unit scene vector
    float EcranVersCiel(float &angle1, float &angle2, bool horizontal, QVector3D *direction, bool flag,
                        double px, double py) const;
    // Double-result wrapper of EcranVersCiel; returns angle2 rad
    double EcranVersCielDouble(double &angle1, double &angle2, bool horizontal, QVector3D *direction,
                               bool flag, double px, double py) const;
    // Heliocentric position (million km, scene frame) -> sky angles rad through a projection; the camera
    // (may be null, only its eye and centre are read) turns positions behind it by pi; returns angle2
    template <class CameraType>
    double PositionVersCiel(const double position[3], double &angle1, double &angle2, bool horizontal,
                            const CameraType *camera, QMatrix4x4 projection) const
    {
        if (camera == nullptr)
            return positionToSky(position, angle1, angle2, horizontal, nullptr, projection);
        const QVector3D lookDirection = camera->centre - camera->eye;
        return positionToSky(position, angle1, angle2, horizontal, &lookDirection, projection);
    }
    // PositionVersCiel without a camera
    double PositionVersCiel(const double position[3], double &angle1, double &angle2, bool horizontal,
                            std::nullptr_t camera, QMatrix4x4 projection) const;
    // Stores the sky angles (rad) of ObjetsSupDef[n] (additionalObject) or Planete[n] seen through projection
    void PlaceParProjection(std::size_t n, bool additionalObject, bool horizontal, QMatrix4x4 projection);
    // a (latitude-like), b (longitude-like) rad, r scene units -> scene vector; relative subtracts
    // OrigineScene x FacteurOrigine, otherwise equatorial (a = dec, b = ra) turned to ecliptic axes by
    // Obliquite
    void SpheriqueVersVecteur(bool relative, QVector3D &out, double a, double b, float r) const;
    // Float-argument variant of SpheriqueVersVecteur
    void SpheriqueVersVecteurF(bool relative, QVector3D &out, float a, float b, float r) const;

    // --- Sky orientation matrix and nearest zone
    // Rebuilds MatriceCiel (scene direction -> equatorial direction) for the mode, scaled by scale
    void CalculMatriceCiel(bool planetarium, float scale);
    // ra, dec rad (J2000) -> number 1..184 of the nearest GaiaZonesLevel1 zone centre
    int ZoneLaPlusProche(double ra, double dec) const;
    // ra, dec rad (J2000) -> number 1..3160 of the nearest GaiaZonesLevel2 zone centre
    int ZoneLaPlusProcheFine(double ra, double dec) const;

    // --- Apparent magnitudes
    // Magnitude (and illuminated fraction) of entry i of the list of kind, by the kind's row of
    // astro/ComputedKinds.cpp (bodies, asteroids, comets, additional objects); flag unused
    void CalculMagnitude(std::size_t i, TYPE kind, bool flag);
    // The Earth's shadow at the Moon (radians, geocentric) from the apparent places of Planete slots 0 and 10
    earthshadow::EarthShadow MoonInEarthShadow() const;

    // --- Rotation matrices and IAU rotation elements
    // Rotation (single precision) turning second onto first, plus extraAngle rad about the same axis;
    // rotation (may be null) receives the normalised quaternion
    QMatrix4x4 MatriceRotationVers(QVector3D first, QVector3D second, float extraAngle,
                                   QQuaternion *rotation) const;
    // The same rotation as MatriceRotationVers, built with the reversed axis and angle
    QMatrix4x4 MatriceRotationVers2(QVector3D first, QVector3D second, float extraAngle,
                                    QQuaternion *rotation) const;
    // Pole ra/dec (degrees, J2000 equator) and prime meridian W (degrees, [0, 360); meridian may be null) of
    // a Planete slot at JourJulien minus lightTimeDays (days; the light time of the body seen from the Earth)
    void CalculRotationIAU(std::size_t body, double &poleRa, double &poleDec, double *meridian,
                           double lightTimeDays = 0.0) const;
    // Axes of the globe of Planete slot 0-10 at JourJulien minus lightTimeDays (days): the IAU pole and the
    // prime meridian at the angle W from the ascending node of the body's equator on the J2000 equator (the
    // Earth's: Greenwich at the sidereal time); false, axes untouched, for a slot without pole elements
    bool AxesGlobeIAU(std::size_t body, double lightTimeDays, GlobeAxes &axes) const;
    // J2000 equatorial direction -> the same direction in the axes of Planete's X, Y, Z (J2000 ecliptic:
    // X towards ecliptic longitude 90 deg, Y towards the equinox, Z towards the ecliptic north pole)
    static Vector3d EquatorialJ2000VersScene(const Vector3d &v);
    // The inverse: a vector of the scene's axes -> the same vector on the J2000 equator (x towards the
    // equinox)
    static Vector3d SceneVersEquatorialJ2000(const Vector3d &v);
    // rad: minus Jupiter's central meridian (system II) at JourJulien, in [-2pi, 0]
    double MeridienCentralJupiter() const;
    // rad: minus a drifting longitude (216 deg + 15 deg per year from 2014 Sep 3) at JourJulien
    double LongitudeDerivante() const;

    // --- Formatting of distances, angles and times
    // distance and error km -> text with a unit chosen by distance (m, km, AU, ly, pc, Mpc)
    QString FormaterDistance(double distance, double error, bool withError) const;
    // angle degrees -> "hh mm ss" (hours, angle / 15) or degrees-minutes-seconds text
    QString FormaterAngle(double angle, bool hours, bool omitZeroDegrees) const;
    // angle degrees -> compact text of the sky grid labels
    QString FormaterAngleCourt(double angle, bool hours) const;
    // angle degrees (hours = angle / 15; -1 rad means no time) -> time of day text
    QString FormaterHeure(double angle, bool roundToMinute, bool colonForm) const;
    // Self-test line: distance (km) between computed (million km) and reference (km) positions
    QString ErreurPosition(const QString &name, const double computed[3], const double reference[3]) const;
    // Self-test line: angular error (arcsec) of a place (rad; equatorial unless horizontal) against a
    // reference azimuth and altitude (degrees)
    QString ErreurAZHA(const QString &name, bool horizontal, double angle1, double angle2, double refAzimuth,
                       double refAltitude) const;
    // Self-test line: angular error (arcsec) of ra/dec (rad) against reference ra (hours) and dec (degrees)
    QString ErreurADDec(const QString &name, double ra, double dec, double refRaHours, double refDec) const;
    // Self-test: runs the computation step for fixed dates and places (settings changed, then put back;
    // positions left as last computed) and appends the French HTML report of the differences (km, arcsec)
    // from built-in published ephemeris values to report; sets AccuracyReportSwitches on and leaves them on
    void TestPrecision(QString &report);
    // The two switches the accuracy report turns on (and never off) for the series planet computation,
    // their only reader; off until the report runs
    bool AccuracyReportSwitches[2] = {false, false};
    // Both switches set at once (a detached computation takes the view's)
    void SetAccuracyReportSwitches(bool first, bool second);

    // --- Observer and time (written by the time step and the computation step)
    // The one writers of the observer (CalculsAstronomiques_step.cpp, which derives the latitude's terms and
    // the refraction factor at each step): the place (LatitudeObservateur, LongitudeObservateur, rad), the
    // height (AltitudeObservateur, m), the latitude's terms (SinLatitude, CosLatitude, RhoSinLatitudeGeo,
    // RhoCosLatitudeGeo), the pressure (Pression, hPa), the temperature (Temperature, degrees Celsius)
    // and the refraction factor (FacteurRefraction).
    void SetObserverPlace(double latitude, double longitude);
    // The observer's place in the scene (PositionObservateur, million km, heliocentric scene frame).
    void SetObserverPosition(double x, double y, double z);
    void SetObserverAltitude(double metres);
    void SetLatitudeTerms(double sinLatitude, double cosLatitude, double rhoSinLatitude,
                          double rhoCosLatitude);
    void SetPressure(double hPa);
    void SetTemperature(double celsius);
    void SetRefractionFactor(double factor);
    // The one writers of the civil date and time (Annee .. Seconde, local civil time) and of the UTC offset
    // (FuseauHoraire, hours east positive), CalculsAstronomiques_timestep.cpp.
    void SetDateFields(double year, double month, double day, double hour, double minute, double second);
    void SetTimeZoneOffset(double hours);
    // The one writer of the delta T model (ModeleDeltaT, by name), CalculsAstronomiques_timestep.cpp: the
    // date page and the events list's own sky.
    void SetDeltaTModel(const QString &model);
    double FuseauHoraire = 0.0;       // hours, east positive
    double JourJulien = 0.0;          // Julian day UT of the current step
    double LatitudeObservateur = 0.0; // rad, north positive
    double SinLatitude = 0.0;         // sine of LatitudeObservateur
    double CosLatitude = 1.0;         // cosine of LatitudeObservateur
    double Pression = 1013.0;         // hPa; 0 switches refraction off
    double Temperature = 10.0;        // degrees Celsius
    double FacteurRefraction = 1.0;   // 273.15/(T + 273.15) x P/1013.25, scales the refraction
    double TempsSideralLocal = 0.0;   // rad, local apparent sidereal time, not reduced
    double Obliquite = 0.0;           // rad, mean obliquity of date
    double CosObliquite = 1.0;        // cosine of the obliquity used by EcliptiqueVersEquatorial
    double SinObliquite = 0.0;        // sine of the obliquity used by EcliptiqueVersEquatorial
    double LongitudeSoleil = 0.0;     // rad, Sun's geocentric ecliptic longitude of date, [0, 2pi)
    double DistanceTerreSoleil = 0.0; // AU, Earth-Sun distance of the last step

    // --- Time step: UT/TT, deltaT, obliquity, nutation, sidereal time and small corrections
    double FractionJourTU = 0.0;    // days: (h + min/60 + s/3600)/24 - FuseauHoraire/24, may leave [0, 1)
    double JourJulienTT = 0.0;      // Julian day TT = JourJulien + DeltaTJours
    double DeltaTJours = 0.0;       // days, TT - UT (0 when no model is chosen)
    double NutationLongitude = 0.0; // rad, nutation in longitude (delta psi) of JourJulien
    double NutationObliquite = 0.0; // rad, nutation in obliquity (delta epsilon) of JourJulien
    // Date fields -> JourJulien, deltaT, JourJulienTT, obliquity, nutation, time scales of the ephemeris
    // engine; returns TempsSideralLocal (rad, local apparent sidereal time, not reduced)
    double CalculTemps();
    // The step's Julian days UT (JourJulien) and TT (JourJulienTT) set directly, for a series that steps
    // the time without the date fields (the rest of the time step is kept as it is)
    void SetJulianDays(double julianDayUT, double julianDayTT);
    // Julian day UT of the date fields and FuseauHoraire: the JourJulien CalculTemps sets, without the
    // rest of its times; dayFractionUT: FractionJourTU of those fields when not null
    double ClockJulianDay(double *dayFractionUT = nullptr) const;
    // Obliquite, CosObliquite, SinObliquite: mean obliquity (1900 series) of JourJulien
    void CalculObliquite();
    // NutationLongitude, NutationObliquite (rad) of JourJulien, truncated 1900 series
    void CalculNutation();
    // seconds: deltaT (Espenak & Meeus pieces) of the civil date of jd (Julian day UT)
    double DeltaTEspenakMeeus(double jd) const;
    // seconds: older deltaT variant (day fraction kept, one 2005-2050 piece)
    double DeltaTEspenakMeeusAncien(double jd) const;
    // seconds: lunar secular-acceleration correction of deltaT for ndot (arcsec/cy^2) at Julian day jd
    double CorrectionDeltaTLune(bool de4xx, double jd, double ndot) const;
    // rad in [0, 2pi): classical sidereal angle; jd Julian day, dayPart whole turns added, longitude rad
    // west+
    double CalculTempsSideralLocal(double jd, double dayPart, double longitude) const;
    // ra [0, 2pi), dec rad, true equator of date: adds (inverse: removes) nutation
    void CorrectionNutation(double &ra, double &dec, bool inverse) const;
    // ra [0, 2pi), dec rad: adds (inverse: removes) annual aberration (uses LongitudeSoleil, Obliquite)
    void CorrectionAberration(double &ra, double &dec, bool inverse) const;
    // ra, dec rad += proper motion pmRa, pmDec (rad per Julian year) since JD 2451544.5
    void AppliquerMouvementPropre(double &ra, double &dec, double pmRa, double pmDec) const;
    // minutes of time: equation of time (apparent minus mean solar time) at Julian day jd
    double EquationDuTemps(double jd) const;

    // --- Rise, transit and set (local clock times as rad on a 24 h circle, [0, 2pi); -1 = none that day)
    // Julian day (UT) of 0 h of the current local day: the civil day of JourJulien in FuseauHoraire
    double DebutJourLocal() const;
    // The first rise, upper transit and set of the current local day. body: slot 0 (the Sun) to 10 (the
    // Moon), the place recomputed at each event's own instant; any other value: an object fixed at ra, dec
    // (rad, apparent of date) turning at the sidereal rate from TempsSideralLocal at JourJulien. The Sun
    // and the Moon by the upper limb, the rest by the centre, with 34' of refraction. An object that neither
    // rises nor sets that day keeps its upper transit (rise and set -1) and says on which side of the
    // horizon it stays; a place that is not a number has none of the three.
    enum class HorizonDay { RisesOrSets, AboveAllDay, BelowAllDay, NoPlace };
    HorizonDay CalculLeverCoucher(double &rise, double &transit, double &set, int body, double ra,
                                  double dec);
    // The same for ObjetsSupDef[n] placed from its table of positions (method xyz), its topocentric place
    // recomputed from the table at each event's own instant; the day's instants the table does not cover
    // hold none of its events, and it says on no side of the horizon it stays unless the table covers
    // the whole day (NoPlace when it covers none of it).
    HorizonDay CalculLeverCoucherTrajectoire(double &rise, double &transit, double &set, std::int64_t n);
    // Moon at JourJulien (UT): azimuth (rad from north through east) and unrefracted altitude (rad)
    void HauteurAzimutLune(double &azimuth, double &altitude);
    // Sun at JourJulien (UT): azimuth (rad from north through east) and unrefracted altitude (rad)
    void HauteurAzimutSoleil(double &azimuth, double &altitude);

    // --- Galilean satellites (Meeus ch. 44, higher accuracy): offsets from Jupiter, million km, scene
    // axes on Jupiter's equator (x = R cos B sin L, y = R cos B cos L, z = R sin B), longitude rad, jd UT/TT
    void PositionIo(double &x, double &y, double &z, double &longitude, double jd) const;
    void PositionEurope(double &x, double &y, double &z, double &longitude, double jd) const;
    void PositionGanymede(double &x, double &y, double &z, double &longitude, double jd) const;
    void PositionCallisto(double &x, double &y, double &z, double &longitude, double jd) const;

    // --- Saturn satellites (Meeus ch. 46 forms): offsets from Saturn, million km
    // lambda, gamma, Omega degrees on Saturn's equator, r Saturn radii -> x, y, z million km
    void RectangulairesSaturne(double &x, double &y, double &z, double lambda, double gamma, double Omega,
                               double r) const;
    // Phoebe's offset from Saturn (million km) at JourJulien
    void PositionPhoebe(double &x, double &y, double &z) const;
    // Satellites I to VIII at JourJulien: offset from Saturn, million km
    void PositionMimas(double &x, double &y, double &z) const;
    void PositionEncelade(double &x, double &y, double &z) const;
    void PositionTethys(double &x, double &y, double &z) const;
    void PositionDione(double &x, double &y, double &z) const;
    void PositionRhea(double &x, double &y, double &z) const;
    void PositionTitan(double &x, double &y, double &z) const;
    void PositionHyperion(double &x, double &y, double &z) const;
    void PositionJapet(double &x, double &y, double &z) const;

    // --- Orbit lines (Orbite of Planete slots 1-40, orbit of the chosen asteroids and comets; million
    // km, scene frame)
    // systems shown by the 3D view: Moon, Mars, Jupiter, Saturn, Uranus, Neptune, Charon
    std::array<bool, 7> SystemesActifs = {false, false, false, false, false, false, false};
    // Rebuilds the 721-point orbit lines from mean elements, through each body's position; makes the
    // orbit line of each chosen asteroid and comet (of the kinds computed) that has none yet
    void CalculOrbites();

    // --- Scene, viewport and sky orientation
    int LargeurVue = 0;              // px, GL viewport width
    int HauteurVue = 0;              // px, GL viewport height
    QMatrix4x4 MatriceVueProjection; // view-projection matrix of the frame being drawn
    QMatrix4x4
        MatriceCiel; // scene direction -> equatorial direction (x = -cos d sin a, y = cos d cos a, z = sin d)
    double PositionObservateur[3] = {0.0, 0.0, 0.0}; // million km, heliocentric scene frame
    double OrigineScene[3] = {0.0, 0.0, 0.0};        // million km, scene origin set by the camera engine
    float FacteurOrigine = 0.0f; // factor of OrigineScene in relative SpheriqueVersVecteur

    // --- Solar-system bodies
    std::array<DefPlanete, BodyCount>
        Planete; // body slots: 0 Sun, 1-9 Mercury-Pluto, 10 Moon, 11-38 satellites, 39 chosen star, 40 unused
    std::array<QVector3D, 42>
        PolesPlanetes; // unit north pole direction of date per slot, scene axes; (0,0,0) none
    std::int64_t IndexExoplaneteVerrouillee =
        -1;                            // index in the exoplanet list of the locked exoplanet, -1 none
    double SeparationSoleilLune = 1.0; // degrees, Sun-Moon separation of the last step (planetarium)
    double MoonLightInShadow =
        1.0; // share of full sunlight the Moon's disc keeps in the Earth's shadow (1 outside)
    bool SeparationSoleilLuneCalculee = true; // SeparationSoleilLune has been computed
    int UtiliserFichiersEphemerides = 1;      // ephemeris-file flag handed to every computation step
    // Writes of Planete by the other steps (the table's writer: astro/CalculsAstronomiques_planets.cpp)
    // Diametre of slot n, km
    void SetPlanetDiameter(std::size_t n, double km);
    // MagnitudeAbsolue of slot n, mag
    void SetPlanetAbsoluteMagnitude(std::size_t n, float magnitude);
    // Magnitude (mag) and Phase (illuminated fraction 0..1) of slot n; nothing outside the table
    void SetPlanetMagnitude(std::size_t n, float magnitude, float phase);
    // AscensionDroiteCiel, DeclinaisonCiel of slot n (rad, the sky angles of its 3D position)
    void SetPlanetSkyAngles(std::size_t n, double angle1, double angle2);
    // Orbite of slot n (million km, scene frame) replaced whole by line; returns the line it held
    std::vector<Vector3d> ExchangePlanetOrbitLine(std::size_t n, std::vector<Vector3d> &&line);
    // Writes of the body slots from the layers above. The distances of slot n from the viewpoint of
    // navigation 3D (observer: DistanceObservateur, nearSide: DistanceSurface, apparentDiameter:
    // DiametreApparent, sun: DistanceSoleil in million km); a slot outside the array writes nothing.
    void SetPlanetDistances(std::size_t n, const LockedDistances &distances);
    // The scene place of slot n (X, Y, Z million km, heliocentric scene frame)
    void SetPlanetPlace(std::size_t n, double x, double y, double z);
    // The index in the moon shape list of the model slot n is drawn with (IndexOrientation, -1 none), as
    // the space view's list of drawn bodies finds it
    void SetPlanetShapeIndex(std::size_t n, std::int32_t shape);

    // --- Small bodies and additional objects
    std::vector<DefAsteroids> Asteroides;  // asteroids from the element files
    std::vector<DefComets> Cometes;        // comets from the element file
    std::vector<DefObjetSup> ObjetsSupDef; // additional objects from the definition files
    std::vector<DefSatellites> Satellites; // artificial satellites from the element files, sorted by name
    std::vector<DefExoplanet> Exoplanetes; // confirmed planets of the exoplanet catalogue, file order
    // Writes of ObjetsSupDef made by the other steps and the loaders (the table's writer is
    // astro/CalculsAstronomiques_skyplaces.cpp); an index outside the table writes nothing
    // Replaces the table whole by objects (the definitions' load); returns the records it held
    std::vector<DefObjetSup> ReplaceObjects(std::vector<DefObjetSup> &&objects);
    // helioLongitude, helioLatitude of entry n, rad
    void SetObjectHeliocentricPlace(std::size_t n, double longitude, double latitude);
    // magnitude (mag) and illuminatedFraction (0..1) of entry n
    void SetObjectMagnitude(std::size_t n, float magnitude, float illuminatedFraction);
    // Entry n's record from the place its element lines or orbital elements give (ObjectPlace: km,
    // rad): positions, sky angles, horizontal place, distances, size, geocentric and heliocentric place
    void StoreObjectPlace(std::size_t n, const ObjectPlace &place);
    // Exchanges entry n's element lines with line1, line2 (new[] arrays of 70 bytes or null)
    void SwapObjectElementLines(std::size_t n, char *&line1, char *&line2);
    // trajectory of entry n: samples in increasing time
    void SetObjectTrajectory(std::size_t n, std::vector<TrajectorySample> &&samples);
    // Writes of Asteroides and Cometes made by the other steps and the loaders (their writer is
    // astro/CalculsAstronomiques_smallbodies.cpp); an index outside the table writes nothing
    // Replaces Asteroides whole by records
    void SetAsteroids(std::vector<DefAsteroids> &&records);
    // Replaces Cometes whole by records
    void SetComets(std::vector<DefComets> &&records);
    // magnitude (mag) and illuminatedFraction (0..1) of asteroid n
    void SetAsteroidMagnitude(std::size_t n, float magnitude, float illuminatedFraction);
    // magnitude of comet n, mag
    void SetCometMagnitude(std::size_t n, float magnitude);
    // orbit of asteroid n (million km, scene frame), the line replaced whole
    void SetAsteroidOrbitLine(std::size_t n, std::vector<Vector3d> &&line);
    // orbit of comet n (million km, scene frame), the line replaced whole
    void SetCometOrbitLine(std::size_t n, std::vector<Vector3d> &&line);
    // orbitClosed of asteroid n: the line is an ellipse
    void SetAsteroidOrbitClosed(std::size_t n, bool closed);
    // orbitClosed of comet n: the line is an ellipse
    void SetCometOrbitClosed(std::size_t n, bool closed);
    // Writes of Satellites by the loaders (the table's writer: astro/CalculsAstronomiques_artificial.cpp)
    // Empties the table
    void ClearSatellites();
    // Appends records to the table, then sorts it by name
    void AddSatellites(std::vector<DefSatellites> &&records);
    // standardMagnitude of entry n, mag at 1000 km, half lit; nothing outside the table
    void SetSatelliteStandardMagnitude(std::size_t n, float magnitude);
    // Writes of the additional objects from the layers above. The distances of ObjetsSupDef entry n from
    // the viewpoint of navigation 3D (observer: observerDistance, nearSide: surfaceDistance,
    // apparentDiameter, sun: sunDistance in million km); an index outside the list writes nothing.
    void SetObjectDistances(std::size_t n, const LockedDistances &distances);
    // The scene place of ObjetsSupDef entry n (x, y, z million km, heliocentric scene frame)
    void SetObjectPlace(std::size_t n, double x, double y, double z);
    // The model flags of ObjetsSupDef entry n: its model wanted by the scene (meshWanted), loaded and
    // drawable (meshReady), drawn by the space view as the star model (meshSpaceViewFlag)
    void SetObjectMeshWanted(std::size_t n, bool wanted);
    void SetObjectMeshReady(std::size_t n, bool ready);
    void SetObjectMeshSpaceViewFlag(std::size_t n, bool flag);
    // Appends record to ObjetsSupDef (a shape model made for an asteroid or a comet); returns its index
    std::size_t AddObject(const DefObjetSup &record);
    // The 3D model file (in the objects folder) of ObjetsSupDef entry n (mesh)
    void SetObjectModelFile(std::size_t n, const QString &file);
    // The loaded model's shared handle of ObjetsSupDef entry n (model)
    void SetObjectModelHandle(std::size_t n, std::shared_ptr<void> model);
    // The sky angles (rad) of ObjetsSupDef entry n seen from the viewpoint of navigation 3D (the lock
    // pointer), kept in raJ2000, decJ2000; an index outside the list writes nothing.
    void SetObjectSkyPlace(std::size_t n, double ra, double dec);
    // The attitude values (rad) of ObjetsSupDef entry n, as a download of its pointing gives them (the
    // Hubble page: its RA and declination); an index outside the list writes nothing.
    void SetObjectAttitude(std::size_t n, double first, double second);
    // Writes of the asteroids and comets from the layers above. The distances of Asteroides (Cometes)
    // entry n from the viewpoint of navigation 3D (observer: observerDistance, apparentRadius:
    // angularRadius, sun: sunDistance in AU); an index outside the list writes nothing.
    void SetAsteroidDistances(std::size_t n, const LockedDistances &distances);
    void SetCometDistances(std::size_t n, const LockedDistances &distances);
    // The sky angles (rad) of Asteroides (Cometes) entry n seen from the viewpoint of navigation 3D (the
    // lock pointer), kept in raOfDate, decOfDate; an index outside the list writes nothing.
    void SetAsteroidSkyPlace(std::size_t n, double ra, double dec);
    void SetCometSkyPlace(std::size_t n, double ra, double dec);
    // The diameter (km) of Asteroides (Cometes) entry n, as its 3D shape's entry gives it
    void SetAsteroidDiameter(std::size_t n, float diameter);
    void SetCometDiameter(std::size_t n, float diameter);

    // --- Built-in element sets and body constants (written once at start-up)
    std::vector<DefElementsOrbitaux> ElementsOrbitaux; // built-in Keplerian element sets, 8 after start-up
    // rad: three orientation angles of the satellite system of each body slot (Saturn's set, others 0).
    // No placement reads them: the theories' offsets are added unturned and the pole-frame offsets are
    // turned by the fixed extra orientation of PlacerSatelliteOriente, a separate table.
    std::array<std::array<float, 3>, 41> AnglesOrientationSatellites{};
    // Appends the eight built-in element sets to ElementsOrbitaux, writes Diametre (km) and
    // MagnitudeAbsolue (mag) of every Planete slot and resets AnglesOrientationSatellites
    void InitialiserElementsOrbitaux();

    // --- Star zone tables (zone numbers from 1, centres rad J2000)
    std::array<ZoneIndexEntry, 51> BSC5Zones;         // BSC5 zones 1..50
    std::array<ZoneIndexEntry, 186> GaiaZonesLevel1;  // Gaia part 1 zones 1..184
    std::array<ZoneIndexEntry, 3162> GaiaZonesLevel2; // Gaia parts 2 and 3 zones 1..3160

    // --- Catalogue lists, filled zone by zone by the data-file layer (records of zone n between the
    // end indices of table entries n - 1 and n)
    std::vector<DefEtoile> BSC5Stars;            // BSC5 stars, zone order, file order within a zone
    std::vector<DefStarsLevel1> GaiaStarsLevel1; // Gaia part 1, zone order, brightest first within a zone
    std::vector<DefStarsLevel2> GaiaStarsLevel2; // Gaia part 2, appended zone by zone by the stars pass
    std::vector<DefStarsLevel2> GaiaStarsLevel3; // Gaia part 3, appended zone by zone by the stars pass
    std::vector<GaiaTileZone> GaiaTiles;         // loaded one-degree Gaia cache tiles
    std::vector<DefNebula> OpenNGCObjects;       // OpenNGC objects, zone order, brightest first within a zone
    std::vector<DefNebulaBig> EDSCObjects;       // EDSC objects, zone order, brightest (visual) first
    std::vector<DefGalaxy> CosmicFlows;          // galaxies of the cosmic-flows view

    // --- Formatting setting ("Divers/Angles without seconds")
    bool AnglesSansSecondes = false; // angles shown with decimal minutes instead of seconds

    // --- Observer place and civil date kept in the settings file ("Observation Settings")
    double LongitudeObservateur = 0.0; // rad, west positive (east of Greenwich negative)
    double AltitudeObservateur = 0.0;  // m above sea level
    double Annee = 2023.0;             // civil (local) date: year
    double Mois = 1.0;                 // civil date: month 1..12
    double Jour = 1.0;                 // civil date: day of the month
    double Heure = 0.0;                // civil time: hours
    double Minute = 0.0;               // civil time: minutes
    double Seconde = 0.0;              // civil time: seconds
    QString ModeleDeltaT = QStringLiteral("Espenak & Meeus"); // deltaT model name; any other text = no model

    // --- Display settings the computation step reads (first values: what a first start writes and a start
    //     reads for a key its settings file lacks)
    float Magnitude0 = 20.0f;                 // mag, reference magnitude of the star brightness levels
    float ContrasteEtoiles = 1.079f;          // star brightness contrast factor
    float ContrasteCouleursEtoiles = 0.5f;    // star colour contrast factor
    float MagnitudeLimiteEtoiles = 22.0f;     // mag, user's limiting magnitude of the stars
    float MagnitudeLimiteCielProfond = 20.0f; // mag, limiting magnitude of deep-sky objects
    float MagnitudeLimiteAsteroides = 20.0f;  // mag, limiting magnitude of asteroids
    float MagnitudeLimiteCometes = 20.0f;     // mag, limiting magnitude of comets
    bool GaiaPartie1 = true;                  // use Gaia part 1
    bool GaiaPartie2 = false;                 // use Gaia part 2
    bool ObjetsCielProfond = true;            // show deep-sky objects
    bool NomsObjetsCielProfond = false;       // show deep-sky object names
    bool calculer_sondes = true;              // compute artificial satellite positions
    bool calculer_cometes = true;             // compute comet positions
    bool calculer_asteroides = true;          // compute asteroid positions
    bool AfficherOrbites = false;             // draw orbits
    double TransparenceDSS = 0.5;             // 0..1, transparency of the sky-survey pictures
    bool CacheDSS = true;                     // keep downloaded sky-survey pictures

    // --- Chosen comets, asteroids and artificial satellites (names in the user's order)
    static constexpr std::size_t TailleIndexListes = 10000; // entries of each index table
    std::vector<QString> ListeCometes;    // comet names, no empty names, no exact duplicates
    std::vector<QString> ListeAsteroides; // asteroid names
    std::vector<QString> ListeSatellites; // artificial satellite names
    // An index table with every entry -1 (none)
    static constexpr std::array<std::int64_t, TailleIndexListes> IndexListeVide()
    {
        std::array<std::int64_t, TailleIndexListes> table{};
        table.fill(-1);
        return table;
    }
    // entry i = index in Cometes / Asteroides / Satellites of the record named by list entry i, -1 none
    std::array<std::int64_t, TailleIndexListes> IndexListeCometes = IndexListeVide();
    std::array<std::int64_t, TailleIndexListes> IndexListeAsteroides = IndexListeVide();
    std::array<std::int64_t, TailleIndexListes> IndexListeSatellites = IndexListeVide();
    // Calls visit(record) for each record named by the first listed entries of an index table (entries
    // of -1 or outside records skipped), in list order; records (a std::vector) is const for a visit
    // that only reads
    template <class Records, class Visit>
    static void ForEachListed(std::size_t listed, const std::array<std::int64_t, TailleIndexListes> &index,
                              Records &records, Visit visit)
    {
        ForEachListedIndex(listed, index, records.size(), [&](std::size_t n) { visit(records[n]); });
    }
    // Calls visit(n) for the index n of each record that ForEachListed visits in a table of size records,
    // in list order
    template <class Visit>
    static void ForEachListedIndex(std::size_t listed,
                                   const std::array<std::int64_t, TailleIndexListes> &index, std::size_t size,
                                   Visit visit)
    {
        const std::size_t count = std::min(listed, index.size());
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t n = index[i];
            if (n >= 0 && static_cast<std::size_t>(n) < size)
                visit(static_cast<std::size_t>(n));
        }
    }

    // --- Observer terms, context point and catalogue zone use (written by the computation step)
    double RhoSinLatitudeGeo = 0.0; // Earth radii: observer's rho sin(phi'), geocentric
    double RhoCosLatitudeGeo = 1.0; // Earth radii: observer's rho cos(phi'), geocentric
    double PointContextuel[4] = {0.0, 0.0, 0.0,
                                 0.0}; // rad: RA, Dec (of date, read), azimuth, altitude (written)
    bool ZonesGaia1Utilisees = true; // the sky pass is drawing Gaia part 1 (zone centres kept in horizontal)
    bool ZonesGaia23Utilisees = false;                  // the sky pass is drawing Gaia parts 2 and 3
    std::array<ZoneIndexEntryDeepSky, 61> OpenNGCZones; // OpenNGC zones 1..60 (deep-sky kind: centre RA, Dec)
    // rad, altitude of the centre of each OpenNGC zone 1..60 at the last place step (the step's own
    // fact beside the loaded zone table, CalculsAstronomiques_step.cpp)
    std::array<double, 61> OpenNGCZoneAltitudes{};
    std::array<ZoneIndexEntryDeepSky, 61> EDSCZones; // EDSC zones 1..60 (deep-sky kind)
    std::vector<DefEtoile3D> Etoiles3D;              // stars placed in 3D space for navigation 3D
    float DistanceEtoileProche =
        0.0f; // million km, observer to the nearest Etoiles3D star (kept by the star pass)
    float MagnitudeLimiteTravail = 7.5f; // mag, working limiting magnitude of the sky pass

    // --- Computation step: planets, satellites, additional objects, small bodies (GUI thread only)
    // Whole step for the current date, place and mode; returns the Sun-Moon separation, degrees in
    // planetarium mode, 1.0 otherwise (also in SeparationSoleilLune)
    double CalculPositions(bool planetarium, std::uint64_t frameCount, std::int64_t lockedIndex,
                           TYPE lockedType, bool planetsOnly, QMatrix4x4 mvp, int ephemerisFlag);
    // CalculPositions' step for the additional objects of element lines or orbital elements (those of
    // method "compute" are placed with the bodies); mvp: the projection of navigation 3D's sky angles
    void PlaceObjectsFromElements(bool planetarium, const QMatrix4x4 &mvp);
    // Planete slots 0-40, poles, natural satellites and additional objects for JourJulien; planetsOnly stops
    // after the eleven ephemeris bodies and slot 39; ephemerisFlag goes to ComputeApparentPlaces
    void CalculPlanetesEtSatellites(bool planetarium, std::int64_t lockedIndex, TYPE lockedType,
                                    bool planetsOnly, QMatrix4x4 mvp, int ephemerisFlag);
    // Days by which the places of the Sun, the planets and the Moon may lag JourJulien (0: the engine
    // runs on every call). Within them, the observer, the ephemeris flag, the data folder, the mode and
    // the time scales unchanged, CalculPlanetesEtSatellites keeps the apparent-place engine's last
    // answer and derives everything else from it again (the horizontal places with the current
    // sidereal time).
    double bodyPlacesLagDays = 0.0;
    // Asteroides entries named by ListeAsteroides for JourJulien (TYPE_ASTEROID for the magnitudes)
    void CalculAsteroides(bool planetarium, TYPE kind, QMatrix4x4 mvp);
    // Cometes entries named by ListeCometes for JourJulien (TYPE_COMET for the magnitudes)
    void CalculCometes(bool planetarium, TYPE kind, QMatrix4x4 mvp);
    // Two element lines (70-byte NUL-terminated buffers) at JourJulien -> geocentric position km (x, y
    // swapped into scene order), topocentric RA/Dec rad, refracted altitude/azimuth rad, range km;
    // false (outputs untouched) when the lines do not parse
    bool PropagerTLE(const char lines[2][70], double &x, double &y, double &z, double &rightAscension,
                     double &declination, double &altitude, double &azimuth, double &range) const;
    // The pass of a satellite (its two element lines as read) above the observer's horizon (the
    // geodetic horizon, no refraction) that is in progress at JourJulien, or else the next one to begin
    // within a day (PassSearchDays), sampled every PassSearchStepDays and each event solved to a second
    SatellitePass PassageSatellite(const QString &line1, const QString &line2) const;
    // The equation of the equinoxes (rad, delta psi cos epsilon) of JourJulien: what the true equinox of
    // date lies east of the models' mean one, on the true equator (a right ascension in the models'
    // frame plus this is one on the true equator and equinox of date)
    double EquationDesEquinoxes() const;
    // The geocentric ecliptic place of date (geoLongitude, geoLatitude) of a satellite at p (km, the
    // model's geocentric frame: the true equator of date, the mean equinox)
    void SatelliteGeocentricPlace(DefSatellites &satellite, const double p[3]) const;
    // Writes the given distances of Satellites entry n from the viewpoint of navigation 3D (the lock-on,
    // the journey and the camera step measure them); an index outside the list writes nothing.
    void SetSatelliteDistances(std::size_t n, const LockedDistances &distances);
    // The sky angles (rad) of Satellites entry n seen from the viewpoint of navigation 3D (the lock
    // pointer), kept in rightAscension, declination; an index outside the list writes nothing.
    void SetSatelliteSkyPlace(std::size_t n, double ra, double dec);
    // The attitude angles (rad) of Satellites entry n, as a download of its pointing gives them (the
    // Hubble page: its RA and declination); an index outside the list writes nothing.
    void SetSatelliteOrientation(std::size_t n, double first, double second);
    // True when a satellite at p (km, the model's geocentric frame) is outside the Earth's shadow, a
    // cylinder of the Earth's radius behind it from the Sun in the direction sunDirection (unit vector,
    // same frame)
    static bool SatelliteSunlit(const double p[3], const double sunDirection[3]);
    // Apparent magnitude of a satellite of the standard magnitude (mag at 1000 km, half lit) at p, seen
    // from observer (both km, the model's geocentric frame) with the Sun in the direction sunDirection
    // (unit vector, same frame); 20 when the standard magnitude is unknown (20) or the satellite in the
    // Earth's shadow
    static float SatelliteMagnitude(float standardMagnitude, const double p[3], const double observer[3],
                                    const double sunDirection[3]);
    // Satellites entries named by ListeSatellites for JourJulien; placed around the Earth. A satellite
    // whose model leaves its domain gets that NoradResult in noradResult and keeps its other fields
    void CalculSatellitesArtificiels(bool planetarium, QMatrix4x4 mvp);
    // Model kept for each ListeSatellites entry between steps (rebuilt when the entry's element lines
    // change), with this step's propagation result; written by PropagerSatellitesListes
    std::vector<ListedSatelliteModel> ModelesSatellitesListes;
    // Propagates every listed satellite to JourJulien into ModelesSatellitesListes, the entries in
    // chunks on threads threads (each entry owns its model and its result: the same as one after the
    // other); threads 0 chooses: one thread, or SatellitePassThreads when the passes made that way lately
    // cost less per satellite than the serial ones (SatellitePassCosts). placed(i), when given, is
    // called on the same thread right after entry i was propagated, for each entry that names a record,
    // parses and is the first to name that record (placesRecord): it may write that record only.
    void PropagerSatellitesListes(int threads = 0, const std::function<void(std::size_t)> &placed = {});
    // Cost of the satellite passes with threads 0 that ran serially and in parallel (ns per listed
    // satellite, the last pass of each way smoothed with the ones before), and the passes since the way
    // not chosen was last tried again: on a loaded machine, where the helper threads come late and a
    // pass waits for a chunk held by a thread the system put aside, serial passes are chosen.
    struct SatellitePassCosts {
        double serialNs = 0.0;   // 0 until measured
        double parallelNs = 0.0; // 0 until measured
        int sinceOtherWay = 0;
    };
    SatellitePassCosts satellitePassCosts;
    // The list indexes and the record count for which the entries' placesRecord were last worked out
    struct SatelliteListOwners {
        std::vector<std::int64_t> indexes;
        std::size_t records = 0;
    };
    SatelliteListOwners satelliteListOwners;
    static constexpr int SatellitePassRetry = 25; // passes between two tries of the way not chosen
    // Threads of the satellite pass for count listed satellites: 1 below SatellitesPerExtraThread,
    // then one more per SatellitesPerExtraThread, at most the machine's hardware threads
    static int SatellitePassThreads(std::size_t count);
    static constexpr std::size_t SatellitesPerExtraThread = 600; // satellites
    static constexpr std::int64_t SatelliteChunk = 32;           // satellites per chunk
    // true: an entry whose resonance integrator is more than ResonanceStepsInStep steps away from the
    // step's time (the first step after listing a deep-space set, a jump of months) is integrated on a
    // worker thread; the step never waits for it, the entry's result is SatelliteIntegrationPending (the
    // record keeps its fields and is not drawn) until a later step takes the worker's state over.
    // false: every step integrates in place (the view sets it, so that its tick never holds)
    bool satelliteIntegrationsOnWorkers = false;
    static constexpr int ResonanceStepsInStep = 16; // integration steps of 720 minutes at most
    // Listed satellites whose integration runs on a worker after the last step
    std::size_t PendingSatelliteIntegrations() const;
    // Julian day UT of the satellite propagations (JourJulien) and the observer's geocentric
    // position km, equator of date, x towards the mean equinox
    void ObservateurSatellites(double &julianDay, double observer[3]) const;
    // Built-in element sets 0..7 propagated to JourJulien: offset x, y, z million km from the parent
    void CalculElementsOrbitaux();
    // Offset (x, y, z million km, scene axes) from Planete[planetNumber] -> position and distances of entry
    // NumSatellite of Planete (TYPE_BODY), ObjetsSupDef (TYPE_ADDITIONAL_OBJECT) or Satellites
    // (TYPE_ARTIFICIAL_SATELLITE), by the kind's row of astro/ComputedKinds.cpp; any other type does nothing.
    // Distance from the Earth: million km in Planete slots 11-38, AU in ObjetsSupDef and Satellites
    void PlacerSatellitesPrecis(std::uint64_t NumSatellite, int planetNumber, double x, double y, double z,
                                bool planetarium, QMatrix4x4 mvp, TYPE type);
    // As PlacerSatellitesPrecis with an offset (million km) in the parent's pole frame
    void PlacerSatelliteOriente(std::uint64_t NumSatellite, int planetNumber, bool planetarium, TYPE type,
                                QVector3D offset, QMatrix4x4 mvp);
    // The rotation PlacerSatelliteOriente applies to an offset in the pole frame of Planete[planetNumber]
    QMatrix4x4 PoleFrameRotation(int planetNumber, bool planetarium) const;
    // Geocentric, equatorial and horizontal place of entry n of Planete (TYPE_BODY, parent slot for the
    // horizontal offset), ObjetsSupDef (TYPE_ADDITIONAL_OBJECT) or Satellites (TYPE_ARTIFICIAL_SATELLITE)
    // from its 3D position, by the kind's row of astro/ComputedKinds.cpp
    void PlaceDepuisPosition(std::size_t n, int parent, TYPE kind);
    // Planete[body].DecalageAzimut/DecalageHauteur, rad: place from the 3D positions minus the apparent place
    void EcartHorizontal(std::size_t body);
    // ObjetsSupDef[object] takes over the place of Planete[body] (body <= 40)
    void CopierPlaceCorps(std::size_t object, std::size_t body);
    // ObjetsSupDef[object] takes over the place of Asteroides[asteroid] (nothing when out of range)
    void CopierPlaceAsteroide(std::size_t object, long asteroid);
    // ObjetsSupDef[object] takes over the place of Cometes[comet] (nothing when out of range)
    void CopierPlaceComete(std::size_t object, long comet);
    // ObjetsSupDef[ii] halfway between the Earth and the Moon (million km); distances when reference is
    // another TYPE_ADDITIONAL_OBJECT
    void CalculApollo11(std::size_t ii, long reference, TYPE referenceKind);
    // ObjetsSupDef[ii] at 0.999 x Jupiter's position (million km)
    void CalculDiscovery(std::size_t ii, long reference, TYPE referenceKind);
    // True when ObjetsSupDef[n]'s trajectory covers JourJulien (both ends included)
    bool TrajectoireCouvreDate(long n) const;
    // Catmull-Rom point between p1 (t = 0) and p2 (t = 1)
    static Vector3d InterpolationCatmullRom(const Vector3d &p0, const Vector3d &p1, const Vector3d &p2,
                                            const Vector3d &p3, double t);
    // The point of an object's table at Julian day t, km on ecliptic axes (equinox, longitude 90 deg,
    // pole); false when it has no table or the table does not reach t
    bool TrajectoryPointKm(const DefObjetSup &object, double t, double &a, double &b, double &c) const;
    // ObjetsSupDef[n] at Julian day t from its trajectory (position million km, helio lon/lat rad,
    // distances million km); returns false ("no position": record untouched) when the table does not
    // give one (index out of range, no sample, date outside the table)
    bool InterpolerTrajectoire(std::int64_t n, double t);
    // The scene position (million km) of ObjetsSupDef[n] at Julian day t from its trajectory, the record
    // left as it is; false when the table gives none
    bool PositionDeTrajectoire(std::int64_t n, double t, Vector3d &position);
    // ObjetsSupDef[n]'s topocentric apparent place (rad, true equator of date, before refraction) at the
    // Julian day jd (UT), as its sky place is reduced at JourJulien: the object from its table at jd's
    // dynamical time, the Earth from the ephemeris at jd; false when the table gives no position then
    bool PlaceTopocentriqueTrajectoire(std::int64_t n, double jd, double &ra, double &dec);

  private:
    // Steps of CalculPlanetesEtSatellites, in their order.
    // Slots 0 (Sun) to 10 (Moon) from one call of the apparent-place engine (columns T of each slot).
    void placeEphemerisBodies(bool planetarium, const QMatrix4x4 &mvp, int ephemerisFlag);
    // The apparent-place engine's last answer for the eleven bodies and what it was asked with.
    struct BodyPlacesAnswer {
        bool valid = false;
        double julianDay = 0.0; // UT
        double longitude = 0.0, latitude = 0.0, altitude = 0.0, temperature = 0.0, pressure = 0.0;
        int ephemerisFlag = 0;
        bool planetarium = false;
        QString directory;
        std::int32_t timeMode = 0;
        double deltaTOverride = 0.0;
        ApparentPlaceBlock block;
    };
    BodyPlacesAnswer bodyPlacesAnswer;
    // Slot i's ecliptic, equatorial (apparent, J2000 sky, topocentric) and horizontal places from T.
    void copyApparentPlace(std::size_t i, const double *T);
    // Slot i's scene position (million km; the Sun at the origin, the Moon around the Earth) and phase.
    void placeEphemerisBodyInScene(std::size_t i, const double *T, bool planetarium);
    // Slot i's elongation, place on the view, observer distances and magnitude.
    void seeEphemerisBodyFromObserver(std::size_t i, const double *T, bool planetarium,
                                      const QMatrix4x4 &mvp);
    // Planetarium: the observer at the Earth's centre, distances of slots 0 to 10 from there.
    void placeObserverAtEarthCentre();
    // Slot 39: the star locked on in navigation 3D, or the nearest star's distance.
    void placeChosenStar(std::int64_t lockedIndex, TYPE lockedType);
    // Prime meridians of every slot, poles of date of slots 0 to 10.
    void updateRotationsAndPoles();
    // Place of date and horizontal place of the locked exoplanet.
    void placeLockedExoplanet();
    // Natural satellites (slots 11 to 38) from their theories, with light time in planetarium mode.
    void placeNaturalSatellites(bool planetarium, const QMatrix4x4 &mvp);
    // ObjetsSupDef[n] from another body, its trajectory table or its own model, then its distances.
    void placeAdditionalObject(std::size_t n, bool planetarium, std::int64_t lockedIndex,
                               const QMatrix4x4 &mvp);

    // Apparent place (engine columns) at JourJulien, for the observer, of the element-set body of elements
    // (engine units: degrees, AU, equinox as a Julian day)
    ApparentPlace placeOfElementBody(const OrbitElements &elements) const;
    // The asteroid or comet records named by the first listed entries of index: each one's place from its
    // element set (elementsOf(record) -> OrbitElements), then its magnitude as entry of kind
    template <class Record, class ElementsOf>
    void placeListedElementBodies(std::size_t listed,
                                  const std::array<std::int64_t, TailleIndexListes> &index,
                                  std::vector<Record> &records, ElementsOf elementsOf, bool planetarium,
                                  TYPE kind, const QMatrix4x4 &mvp);
    // PositionVersCiel with the camera's look direction (centre - eye, scene frame) or null
    double positionToSky(const double position[3], double &angle1, double &angle2, bool horizontal,
                         const QVector3D *lookDirection, QMatrix4x4 projection) const;
};
