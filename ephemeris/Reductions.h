#pragma once
// Reductions from a geometric position to the apparent geocentric place:
// light time, light deflection, annual aberration, precession, nutation, and
// the body routines of the Sun, the planets and the Moon that chain them.
// Positions are rectangular vectors in AU (Vector3d); J2000 equator = mean
// equator and equinox of JD 2451545.0; times are TT Julian days unless UT is
// named; angles are radians. The state is one instance per thread.
#include "app/Units.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Vector3d.h"

struct OrbitElements; // orbital element record of the apparent-place module
struct CatalogueStar; // star of the star catalogue (CatalogueReaders.h)

// Constants of the reductions
constexpr double J2000 = 2451545.0;                        // Julian day TT
constexpr double B1950 = 2433282.423;                      // Julian day, FK4 epoch
constexpr double SpeedOfLightKmPerSecond = 299792.458;     // km/s
constexpr double LightTimeConstant = 173.1446327;          // speed of light, AU per day
constexpr double LightTimeRelativisticTerm = 1.97e-8;      // AU
constexpr double DeflectionConstant = 1.974e-8;            // light deflection, dimensionless
constexpr double KmPerSecondToAUPerCentury = 21.094952663; // radial velocity km/s -> AU per Julian century

// State shared by the reduction steps and the body routines of one thread.
struct ReductionState {
    // Set by the apparent-place module before a body routine runs
    OrbitElements *currentRecord = nullptr; // record of the body computed by PlacePlanet
    OrbitElements *earthRecord = nullptr;   // Earth record, for light time and velocity
    Vector3d earthPosition;                 // heliocentric Earth at TT, J2000 equator, AU
    int bodyNumber = 0; // current body number (0 Sun, 1..9 planets, 10 Moon; 3 Moon in the searches)
    // Written by the body routines; copied into a block slot by the caller
    double work[ApparentPlaceColumns] = {}; // work record, indexed by ApparentPlaceColumn

    // TriangleAngles: distances in AU and cosines
    double EO = 0.0; // Earth-object distance
    double SO = 0.0; // Sun-object distance
    double SE = 0.0; // Sun-Earth distance
    double pq = 0.0; // cosine of the phase angle
    double ep = 0.0; // minus the cosine of the elongation
    double qe = 0.0; // cosine of the Earth-Sun-object angle
    // MeanObliquity cache
    double obliquityDate = -1.0; // Julian day TT of the cached obliquity
    double eps = 0.0;            // mean obliquity, radians
    double coseps = 1.0;
    double sineps = 0.0;
    // NutationAngles cache
    double nutationDate = -1.0; // Julian day TT of the cached nutation
    double nutl = 0.0;          // nutation in longitude, radians
    double nuto = 0.0;          // nutation in obliquity, radians
    // EarthVelocity cache
    double velocityDate = -1.0; // Julian day TT of the cached velocity
    Vector3d earthVelocity;     // heliocentric Earth velocity, J2000 equator, AU per day
    // Moon apparent place (MoonApparentPosition)
    double moonRA = 0.0;  // apparent right ascension, radians, true equinox of date
    double moonDec = 0.0; // apparent declination, radians
    Vector3d moonPolar;   // geometric geocentric ecliptic longitude, latitude (rad), distance (AU)
    // Rates of change left by the light-time steps (horizon-crossing estimate)
    double dradt = 0.0;  // right ascension, radians per day
    double ddecdt = 0.0; // declination, radians per day
    // Correction report flag (never set by the program)
    bool report = false;
};
extern thread_local ReductionState Reduction;

// Position sources of the apparent-place module (file or series mode).
// Heliocentric position at jdTT, J2000 equator AU, and ecliptic polar (L, B rad, r AU, J2000); 1 for a null
// record
int SolveOrbit(OrbitElements *elements, Vector3d &position, Vector3d &polar, double jdTT);
// Geocentric Moon at jdTT: rect mean equator of date (AU), polar (L, B rad ecliptic of date, r AU)
void MoonGeocentric(Vector3d &rect, Vector3d &polar, double jdTT);

// Body routines: write the work record from Reduction and TimeScales
void PlaceSun();    // slot 0
void PlacePlanet(); // planets, Pluto and an element-set body (Reduction.currentRecord)
void PlaceMoon();   // slot 10
// Apparent place of a body at heliocentric q (J2000 equator, AU, at TT); e the Earth
void ReduceToApparent(OrbitElements *elements, Vector3d q, const Vector3d &e);
// Apparent Moon at jd (TT): rect true equator of date (AU), polar (apparent L, B rad, geometric r AU)
void MoonApparentPosition(Vector3d &rect, Vector3d &polar, double jd);

// EO, SO, SE and cosines from p Earth->object, q Sun->object, e Sun->Earth (AU)
void TriangleAngles(const Vector3d &p, const Vector3d &q, const Vector3d &e);
// Replaces q (heliocentric, AU) by the position retarded by the light time
void LightTimeCorrection(OrbitElements *elements, Vector3d &q, const Vector3d &e);
// Gravitational deflection by the Sun on the unit vector p; writes work column 15 (elongation, degrees)
void LightDeflection(Vector3d &p, const Vector3d &q, const Vector3d &e);
// Relativistic annual aberration on the unit vector p (J2000 equator)
void AnnualAberration(Vector3d &p);
// Annual aberration on the unit vector p (J2000 equator), then precession and nutation to the
// true equator of date, all at TimeScales.tt
void AberrateToTrueEquatorOfDate(Vector3d &p);
// Heliocentric Earth velocity at jd (TT), J2000 equator, AU per day
Vector3d EarthVelocity(double jd);
// direction 1: equator of jd -> J2000; -1: J2000 -> equator of jd (jd TT)
void Precess(Vector3d &r, double jd, int direction);
// Mean obliquity of jd (TT) into Reduction.eps/coseps/sineps; returns eps in radians
double MeanObliquity(double jd);
// IAU 2000B nutation at jd (TT) into Reduction.nutl/nuto, radians
void NutationAngles(double jd);
// Mean equator of date -> true equator of date at jd (TT)
void Nutate(Vector3d &p, double jd);
// out = (ecliptic longitude rad [0, 2pi), latitude rad, length); ecliptic of date jd, precessing v from J2000
// first when asked
void EquatorialToEclipticPolar(const Vector3d &v, Vector3d &out, bool precessFirst, double jd);
// out = (apparent ecliptic longitude rad [0, 2pi), latitude rad, length) of v given on the true equator
// and equinox of jd, turned by the true obliquity of jd (mean obliquity plus nutation in obliquity)
void TrueEquatorToEclipticPolar(const Vector3d &v, Vector3d &out, double jd);
// out = (right ascension rad [0, 2pi), declination rad, length)
void EquatorialToPolar(const Vector3d &v, Vector3d &out);
// Changes of right ascension and declination (radians) from p0 to p1
void AngularDifference(const Vector3d &p0, const Vector3d &p1, double &dRA, double &dDec);
// Angular size of a correction dv on v, computed only when Reduction.report is set
void ReportCorrection(const char *label, const Vector3d &v, const Vector3d &dv);

// Angle of (x, y) in [0, 2 pi), radians
double PositiveAtan2(double x, double y);
// Degrees into [0, 360]
double ReduceDegrees(double x);
// Radians into [0, 2 pi)
double ReduceRadians(double x);
// Degrees into [0, 360) by fmod (units::Fold360); radians into [0, 2 pi) by
// fmod is units::FoldTwoPi
double NormalizeDegrees(double x);

// FK4 (B1950) to FK5 (J2000) for the catalogue-star place: position (unit), velocity (rad per century)
void Fk4ToFk5(Vector3d &position, Vector3d &velocity, CatalogueStar &star);
