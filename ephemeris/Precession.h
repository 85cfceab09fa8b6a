#pragma once
// Long-term precession (Vondrak, Capitaine & Wallace 2011), the 78-term
// nutation series valid from -4000 to 8000, and the Kepler solver for orbits
// given in equinoctial elements. Angles out in radians; times in as Julian
// days (the time scale is the caller's). One-slot process-wide caches.

// Precession angles at jd: epsA mean obliquity, chiA, omegaA, psiA; radians
void LongTermPrecessionAngles(double jd, double &epsA, double &chiA, double &omegaA, double &psiA);
// Mean obliquity of the ecliptic at jd, radians
double LongTermMeanObliquity(double jd);
// Ecliptic pole (pA, qA), equator pole (xA, yA) quantities and mean obliquity at jd; radians
void LongTermPoleQuantities(double jd, double &pA, double &qA, double &xA, double &yA, double &epsA);
// Mean obliquity last computed by either precession routine, radians
double CachedMeanObliquity();
// Nutation in longitude and obliquity at jd, radians (0 outside JD 259957.5 .. 4643099.5)
void NutationSeries(double jd, double &dpsi, double &deps);

// Eccentric longitude F, rad, that solves Kepler's equation in equinoctial form
// F - k sin F + h cos F = lambda (mean longitude, rad; k, h the eccentricity vector), by Newton
// steps from firstF (rad) until a step is no larger than tolerance (rad) or maxSteps are made
double SolveEquinoctialKepler(double lambda, double k, double h, double firstF, double tolerance,
                              int maxSteps);
// Equinoctial elements: {first element (n or a), mean longitude at epoch (rad), k, h, q, p}
// Position at time t after the epoch, in the units of a; n in radians per unit of t
void EquinoctialPosition(const double elements[6], double position[3], double a, double n, double t);
// As above with elements[0] the mean motion n: a = cbrt(mu / n^2)
void EquinoctialPositionFromMeanMotion(const double elements[6], double position[3], double mu, double t);
// As above with elements[0] the semi-major axis a: n = sqrt(mu / a^3)
void EquinoctialPositionFromSemiMajorAxis(const double elements[6], double position[3], double mu, double t);
