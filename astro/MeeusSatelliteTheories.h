#pragma once
// Free functions of the analytical satellite theories in the form of Meeus,
// Astronomical Algorithms (2nd ed.): the fundamental arguments of the Galilean
// satellites (chapter 44) and of the Saturnian satellites (chapter 46), and
// the reduction of Saturnian orbital elements to Saturn's equator. The
// position functions are members of CalculsAstronomiques.

// Galilean fundamental arguments at t = JD - 2443000.5 (days); all results in radians:
// mean longitudes l1..l4, perijove longitudes pi1..pi4, node longitudes omega1..omega4, great
// inequality Gamma, libration phase Phi-lambda, node psi of Jupiter's equator, mean anomalies G
// (Jupiter, Gamma included) and G' (Saturn)
void ArgumentsGalileens(double t, double &l1, double &l2, double &l3, double &l4, double &pi1, double &pi2,
                        double &pi3, double &pi4, double &omega1, double &omega2, double &omega3,
                        double &omega4, double &Gamma, double &PhiLambda, double &psi, double &G, double &Gp);

// Elements a (Saturn radii), e, gamma, Omega, M, lambda (degrees) -> longitude lambda', inclination
// gamma', node Omega' on Saturn's equator (degrees) and radius r (Saturn radii)
void ElementsEquateurSaturne(double &lambdaOut, double &gammaOut, double &r, double &OmegaOut, double a,
                             double e, double gamma, double Omega, double M, double lambda);

// Saturnian time arguments of Julian day jd: t[0..10] = t1..t11 (days, years, centuries as published),
// S[0..8] = S0..S8 (degrees)
void ArgumentsSaturniens(double jd, double t[11], double S[9]);
