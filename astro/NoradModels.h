#pragma once
// NORAD orbit models of artificial satellites (SGP, SGP4, SGP8 near the
// Earth; SDP4, SDP8 in deep space) after Spacetrack Report No. 3 (Hoots and
// Roehrich, 1980). Plain functions over records of doubles, no allocation. A
// propagation that leaves the model's domain returns an error code and yields
// the zero vector. The deep-space block carries the resonance integrator,
// which continues from its last state when the block is kept between calls.
//
// Units throughout: distances in earth radii inside the models and kilometres
// at the outputs, time in minutes since the element epoch, angles in radians.
// Output frame: geocentric, true equator and mean equinox of date, x y z.

#include <cstdint>

#include "app/Units.h"

// Mean elements of one satellite, filled by ParseTle from two element lines.
struct TleElements {
    double epoch = 0.0;        // Julian day UT of the element set
    double ndot2 = 0.0;        // rad/min^2, first derivative of the mean motion / 2 (SGP only)
    double nddot6 = 0.0;       // rad/min^3, second derivative of the mean motion / 6 (SGP only)
    double bstar = 0.0;        // 1/earth radii, BSTAR drag term
    double inclination = 0.0;  // rad, to the true equator of date
    double raan = 0.0;         // rad, right ascension of the ascending node
    double eccentricity = 0.0; // none
    double argPerigee = 0.0;   // rad, argument of perigee
    double meanAnomaly = 0.0;  // rad, mean anomaly at epoch
    double meanMotion = 0.0;   // rad/min, Kozai mean motion as published
};

// --- Constants of the models (earth radii, minutes, kilometres)
namespace norad
{
constexpr double XKE = 0.07436691613317341;     // sqrt(GM), earth radii^1.5 per minute
constexpr double XKMPER = 6378.135;             // km per earth radius (output scale)
constexpr double CK2 = 0.0005413079;            // J2/2
constexpr double CK4 = 6.2098875e-7;            // -(3/8) J4
constexpr double A3OVK2 = 0.004690140306468833; // -J3/CK2
constexpr double QOMS2T = 1.880279159015271e-9; // ((q0 - s)/XKMPER)^4, q0 = 120 km, s = 78 km
constexpr double S = 1.0122292801892716;        // earth radii, 1 + 78/XKMPER
constexpr double RHO = 0.15696615;              // reference density term of SGP8 and SDP8
constexpr double DeepSpaceLimit = 0.15625;      // days, period from which an orbit is deep space
using units::TwoPi;                             // 2 pi, from the units header
} // namespace norad

// Model chosen for an element set (ephemeris type of column 63 of line 1).
enum class NoradModel { SGP, SGP4, SDP4, SGP8, SDP8 };

// Result of a propagation: NoradSuccess, or the model's error code when an element left the model's
// domain or a value stopped being finite; the position (and velocity) is then the zero vector.
enum NoradResult : int {
    NoradSuccess = 0,
    NoradMeanElementsOutOfRange = 1, // semi-major axis <= 0, eccentricity outside (-1, 1), or not finite
    NoradMeanMotionOutOfRange = 2,   // propagated mean motion <= 0 or not finite
    NoradPerturbedElementsOutOfRange =
        3,                    // eccentricity after the periodic terms outside (-1, 1), or not finite
    NoradResultNotFinite = 4, // position or velocity not finite
};

// --- Deep-space state of SDP4 and SDP8 (lunar-solar terms, resonance integrator)
struct DeepSpaceState {
    // Inputs copied at initialisation
    double thgr = 0.0;   // rad, Greenwich sidereal angle at the element epoch
    double xqncl = 0.0;  // rad, epoch inclination
    double omegaq = 0.0; // rad, epoch argument of perigee
    double xnq = 0.0;    // rad/min, Brouwer mean motion at epoch
    double siniq = 0.0;  // sine of the epoch inclination
    double cosiq = 1.0;  // cosine of the epoch inclination
    double omgdt = 0.0;  // rad/min, secular rate of the argument of perigee (gravity)
    // Lunar quantities at epoch
    double day = 0.0;    // days since Julian day 2415020.0
    double xnodce = 0.0; // rad, lunar node
    double zcosil = 1.0, zsinil = 0.0, zcoshl = 1.0,
           zsinhl = 0.0;               // lunar orbit inclination and node to the equator
    double zcosgl = 1.0, zsingl = 0.0; // lunar perigee angle
    double zmos = 0.0;                 // rad, solar mean anomaly at epoch
    double zmol = 0.0;                 // rad, lunar mean anomaly at epoch
    // Combined lunar-solar secular rates (per minute)
    double sse = 0.0; // eccentricity
    double ssi = 0.0; // rad/min, inclination
    double ssl = 0.0; // rad/min, mean anomaly
    double ssg = 0.0; // rad/min, argument of perigee
    double ssh = 0.0; // rad/min, node
    // Solar periodic coefficients
    double se2 = 0.0, se3 = 0.0, si2 = 0.0, si3 = 0.0, sl2 = 0.0, sl3 = 0.0, sl4 = 0.0;
    double sgh2 = 0.0, sgh3 = 0.0, sgh4 = 0.0, sh2 = 0.0, sh3 = 0.0;
    // Lunar periodic coefficients
    double ee2 = 0.0, e3 = 0.0, xi2 = 0.0, xi3 = 0.0, xl2 = 0.0, xl3 = 0.0, xl4 = 0.0;
    double xgh2 = 0.0, xgh3 = 0.0, xgh4 = 0.0, xh2 = 0.0, xh3 = 0.0;
    // Saved periodic terms and the time (minutes) they were computed at
    double pe = 0.0;      // eccentricity
    double pinc = 0.0;    // rad, inclination
    double pl = 0.0;      // rad, mean longitude
    double pgh = 0.0;     // rad, perigee plus node
    double ph = 0.0;      // rad, node
    double savtsn = 1e20; // minutes since epoch of the saved terms
    // Resonance
    std::int32_t iresfl = 0;                      // 1 when a resonance term applies
    std::int32_t isynfl = 0;                      // 1 for the synchronous (24 h) resonance, else half-day
    double del1 = 0.0, del2 = 0.0, del3 = 0.0;    // synchronous coefficients, rad/min^2
    double fasx2 = 0.0, fasx4 = 0.0, fasx6 = 0.0; // synchronous phases, rad
    double d2201 = 0.0, d2211 = 0.0, d3210 = 0.0, d3222 = 0.0, d4410 = 0.0; // half-day coefficients
    double d4422 = 0.0, d5220 = 0.0, d5232 = 0.0, d5421 = 0.0, d5433 = 0.0;
    double xlamo = 0.0; // rad, resonance mean longitude at epoch
    double xfact = 0.0; // rad/min, rate term of the resonance mean longitude
    // Integrator
    double atime = 0.0; // minutes since epoch reached by the integrator
    double xli = 0.0;   // rad, integrated mean longitude
    double xni = 0.0;   // rad/min, integrated mean motion
    int lastSteps = 0;  // number of integration steps taken by the last secular update
};

// Angles and mean motion that travel through the deep-space stages.
struct DeepSpaceAngles {
    double xll = 0.0;    // rad, mean anomaly
    double omgasm = 0.0; // rad, argument of perigee
    double xnodes = 0.0; // rad, node
    double em = 0.0;     // eccentricity
    double xinc = 0.0;   // rad, inclination
    double xn = 0.0;     // rad/min, mean motion
};

// --- Parameter blocks, one per model, built by the model's initialisation

// SGP: the report's simplified general perturbations model.
struct NoradModelParamsSGP {
    double ao = 0.0;                                   // earth radii, semi-major axis at epoch
    double qo = 0.0;                                   // earth radii, perigee radius at epoch
    double xlo = 0.0;                                  // rad, mean longitude at epoch
    double d1o = 0.0, d2o = 0.0, d3o = 0.0, d4o = 0.0; // short-period coefficients, earth radii^2
    double omgdt = 0.0;                                // rad/min, secular rate of the argument of perigee
    double xnodot = 0.0;                               // rad/min, secular rate of the node
    double c5 = 0.0, c6 = 0.0;                         // long-period coefficients, earth radii
};

// SGP4 and the near-earth part of SDP4 (shared by NoradCommonInit).
struct NoradModelParamsSGP4 {
    double cosio = 1.0, sinio = 0.0;                 // cosine and sine of the epoch inclination
    double x3thm1 = 0.0, x1mth2 = 0.0, x7thm1 = 0.0; // 3cos^2 i - 1, 1 - cos^2 i, 7cos^2 i - 1
    double eta = 0.0;                                // none, a'' e0 xi
    double xnodp = 0.0;                              // rad/min, Brouwer mean motion
    double aodp = 0.0;                               // earth radii, Brouwer semi-major axis
    double betao = 0.0, betao2 = 0.0;                // sqrt(1 - e0^2), 1 - e0^2
    double s4 = 0.0;                                 // earth radii, perigee-dependent s
    double qoms24 = 0.0;                             // earth radii^4, perigee-dependent QOMS2T
    double c1 = 0.0, c4 = 0.0, c5 = 0.0;             // drag coefficients
    double xmdot = 0.0;                              // rad/min, secular rate of the mean anomaly
    double omgdot = 0.0;                             // rad/min, secular rate of the argument of perigee
    double xnodot = 0.0;                             // rad/min, secular rate of the node
    double omgcof = 0.0, xmcof = 0.0, xnodcf = 0.0,
           t2cof = 0.0;                           // drag terms of perigee, anomaly, node, longitude
    double xlcof = 0.0, aycof = 0.0;              // long-period coefficients
    double delmo = 0.0, sinmo = 0.0;              // (1 + eta cos M0)^3, sin M0
    double d2 = 0.0, d3 = 0.0, d4 = 0.0;          // drag polynomial, earth radii
    double t3cof = 0.0, t4cof = 0.0, t5cof = 0.0; // drag terms of the mean longitude
    bool simpleDrag =
        false; // perigee below 220 km: drag corrections of perigee, anomaly and t^3..t^5 left out
};

// SDP4: SGP4's near-earth block plus the deep-space state.
struct NoradModelParamsSDP4 {
    NoradModelParamsSGP4 near;         // shared near-earth quantities
    double sinomo = 0.0, cosomo = 1.0; // sine and cosine of the epoch argument of perigee
    DeepSpaceState deep;               // lunar-solar and resonance terms
};

// SGP8 and the near-earth part of SDP8.
struct NoradModelParamsSGP8 {
    double xnodp = 0.0, aodp = 0.0; // rad/min, earth radii: Brouwer mean motion and semi-major axis
    double cosi = 1.0, sini = 0.0, theta2 = 0.0, tthmun = 0.0, unm5th = 0.0,
           unmth2 = 0.0;                            // inclination functions
    double sinio2 = 0.0, cosio2 = 1.0;              // sine and cosine of half the epoch inclination
    double a3cof = 0.0;                             // -J3/CK2
    double xmdt1 = 0.0, xgdt1 = 0.0, xhdt1 = 0.0;   // rad/min, first-order secular rates
    double xlldot = 0.0, omgdt = 0.0, xnodot = 0.0; // rad/min, secular rates of anomaly, perigee, node
    double xndt = 0.0;                              // rad/min^2, drag rate of the mean motion
    double edot = 0.0;                              // 1/min, drag rate of the eccentricity
    double xnd = 0.0, ed = 0.0, gamma = 0.0, pp = 0.0, qq = 0.0, ovgpp = 0.0; // power-law drag terms
    bool simpleDrag = false; // |ndot/n| x 1440 <= 2.16e-3: linear mean motion, quadratic anomaly
};

// SDP8: SGP8's near-earth block plus the deep-space state.
struct NoradModelParamsSDP8 {
    NoradModelParamsSGP8 near; // shared near-earth quantities
    DeepSpaceState deep;       // lunar-solar and resonance terms
};

// --- Shared helpers
// rad: angle reduced into [0, 2pi)
double Modulo2Pi(double angle);
// true when the Brouwer period 2pi/(n'' x 1440) is at least 0.15625 day
bool NoradIsDeepSpace(const TleElements &elements);
// Model for the ephemeris type c (column 63 of line 1) and the element set; a blank type counts as '0'
NoradModel NoradSelectModel(char ephemerisType, const TleElements &elements);
// rad: Greenwich mean sidereal angle (IAU 1982) of a Julian day UT
double NoradGreenwichSiderealAngle(double julianDay);
// Ends a propagation outside the model's domain: zeroes position and velocity (may be null), returns result
int NoradFailure(int result, double position[3], double velocity[3]);
// NoradSuccess for a finite position (and velocity, may be null), else NoradFailure(NoradResultNotFinite)
int NoradFinishedResult(double position[3], double velocity[3]);

// --- SGP4 and SDP4 shared stages
// Brouwer elements, perigee-dependent s and QOMS2T, C1, C4, secular rates, short-period coefficients
void NoradCommonInit(NoradModelParamsSGP4 &params, const TleElements &elements);
// Long-period periodics, Kepler, short-period periodics, orientation: position km, velocity km/min
// (velocity may be null). a earth radii, angles rad; xl the mean longitude. Returns a NoradResult.
int NoradFinalPosition(const NoradModelParamsSGP4 &params, double position[3], double velocity[3],
                       double xnode, double a, double e, double xincl, double omega, double xl);

// --- Near-earth models: init fills the block; propagate writes km and km/min (velocity may be null)
// and returns a NoradResult
void NoradInitSGP(NoradModelParamsSGP &params, const TleElements &elements);
int NoradPropagateSGP(const TleElements &elements, const NoradModelParamsSGP &params, double position[3],
                      double velocity[3], double tsince);
void NoradInitSGP4(NoradModelParamsSGP4 &params, const TleElements &elements);
int NoradPropagateSGP4(const TleElements &elements, const NoradModelParamsSGP4 &params, double position[3],
                       double velocity[3], double tsince);
void NoradInitSGP8(NoradModelParamsSGP8 &params, const TleElements &elements);
int NoradPropagateSGP8(const TleElements &elements, const NoradModelParamsSGP8 &params, double position[3],
                       double velocity[3], double tsince);

// --- SGP8 and SDP8 shared stages
// SGP8's initialisation with the linear drag rates (the near-earth block of SDP8)
void NoradSdp8NearInit(NoradModelParamsSGP8 &params, const TleElements &elements);
// Kepler's equation, short-period periodics and orientation: position km, velocity km/min (may be null);
// xmam, omgasm, xnodes rad, em eccentricity, xn rad/min, sinHalfIncl sine of half the inclination;
// returns a NoradResult
int NoradSgp8Final(const NoradModelParamsSGP8 &params, double position[3], double velocity[3], double xmam,
                   double em, double omgasm, double xnodes, double xn, double sinHalfIncl);

// --- Deep-space models (the block's deep-space state is updated by the propagation; return a NoradResult)
void NoradInitSDP4(NoradModelParamsSDP4 &params, const TleElements &elements);
int NoradPropagateSDP4(const TleElements &elements, NoradModelParamsSDP4 &params, double position[3],
                       double velocity[3], double tsince);
void NoradInitSDP8(NoradModelParamsSDP8 &params, const TleElements &elements);
int NoradPropagateSDP8(const TleElements &elements, NoradModelParamsSDP8 &params, double position[3],
                       double velocity[3], double tsince);

// --- Deep-space stages
// Lunar-solar coefficients and resonance set-up; xnodp rad/min and aodp earth radii are the Brouwer
// mean motion and semi-major axis, xlldot/omgdot/xnodot the model's secular rates (rad/min)
void DeepSpaceInit(const TleElements &elements, DeepSpaceState &state, double xnodp, double aodp,
                   double xlldot, double omgdot, double xnodot);
// Integration steps the secular stage takes to reach t (minutes) from the state's integrator (from the
// epoch when it would restart there); 0 without resonance
int DeepSpaceStepsTo(const DeepSpaceState &state, double t);
// Lunar-solar secular rates and the resonance integration to t (minutes); updates angles
void DeepSpaceSecular(const TleElements &elements, DeepSpaceState &state, DeepSpaceAngles &angles, double t);
// Lunar-solar periodic terms at t (minutes), reused within 30 minutes of the saved time; updates angles
void DeepSpacePeriodic(DeepSpaceState &state, DeepSpaceAngles &angles, double t);

// --- One call on a fresh block of the selected model, propagated to tsince minutes; position km,
// velocity km/min (may be null); returns a NoradResult
int NoradPropagate(NoradModel model, const TleElements &elements, double position[3], double velocity[3],
                   double tsince);
