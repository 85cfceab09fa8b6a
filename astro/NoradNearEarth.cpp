// Near-earth NORAD models SGP, SGP4 and SGP8, the stages SGP4 shares with
// SDP4, and the model selection.
#include "astro/NoradModels.h"

#include "astro/NoradSatellite.h"

#include "ephemeris/Reductions.h"

#include <cmath>

using namespace norad;

namespace
{

// Turns mean orbital elements and a time in minutes since epoch into a position in km and, when
// asked for, a velocity in km/min. Each model works in two steps: an initialisation derives
// constants from the elements alone, then a propagation reads those constants and the same
// elements at time t without changing either, so one initialisation serves many times. The
// propagation applies secular and drag changes, tests the elements, solves Kepler's equation and
// adds the periodic corrections. Failures leave through NoradFailure, and states that were reached
// are tested by NoradFinishedResult. NoradPropagate runs both steps for a single time.
constexpr double NearEarthTwoThirds = 2.0 / 3.0;
constexpr double Kepler6A = 1e-6; // convergence of the Kepler iterations
// Bounds the Kepler loops so that they end even when the corrections do not settle; running out of
// corrections is not reported as an error.
constexpr int KeplerMaxCorrections = 11;

void zero(double v[3])
{
    v[0] = v[1] = v[2] = 0.0;
}

bool finite3(const double v[3])
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

} // namespace

// Ends a propagation outside the model's domain: zero position (and velocity), the error code returned.
int NoradFailure(int result, double position[3], double velocity[3])
{
    // A caller that ignores the result code sees the earth's centre, not a stale or half-written
    // state. Velocity may be null, position may not.
    zero(position);
    if (velocity)
        zero(velocity);
    return result;
}

// The result of a propagation that reached its position: a non-finite component fails it.
int NoradFinishedResult(double position[3], double velocity[3])
{
    // The computations do not stop at an overflow or an invalid root, because infinities and NaN
    // carry through to the components. This one test at the end therefore catches what the earlier
    // range tests let pass.
    if (!finite3(position) || (velocity && !finite3(velocity)))
        return NoradFailure(NoradResultNotFinite, position, velocity);
    return NoradSuccess;
}

namespace
{

// Brouwer mean motion (rad/min) and semi-major axis (earth radii) from the Kozai mean motion.
void recoverBrouwer(const TleElements &el, double &xnodp, double &aodp)
{
    // Kepler's third law gives the first estimate of the axis from the unmodified mean motion,
    // which must be positive. The eccentricity must be below 1 for the root and divisions that
    // follow.
    const double a1 = std::pow(XKE / el.meanMotion, NearEarthTwoThirds);
    const double cosio = std::cos(el.inclination);
    const double x3thm1 = 3.0 * cosio * cosio - 1.0;
    const double betao2 = 1.0 - el.eccentricity * el.eccentricity;
    const double betao = std::sqrt(betao2);
    const double del1 = 0.00081196185 * x3thm1 / (a1 * a1 * betao * betao2);
    // The axis is corrected with a series in del1 whose first coefficient is 0.5 * 2/3 = 1/3. The
    // correction is then evaluated again at the improved axis as delo, and that value yields both
    // outputs, so they belong together as a pair.
    const double ao =
        a1 * (1.0 - del1 * (0.5 * NearEarthTwoThirds + del1 * (1.0 + 1.654320987654321 * del1)));
    const double delo = 0.00081196185 * x3thm1 / (ao * ao * betao * betao2);
    xnodp = el.meanMotion / (1.0 + delo);
    aodp = ao / (1.0 - delo);
}

// Position (km) and velocity (km/min) in the equatorial frame of the elements
// from the short-period corrected radius rk (Earth radii), argument of latitude
// uk, node xnodek and inclination xinck (radians), and the radial and
// transverse rates rdot, rfdot (Earth radii/min); velocity may be null.
void OrientedState(double rk, double uk, double xnodek, double xinck, double rdot, double rfdot,
                   double position[3], double velocity[3])
{
    const double sinuk = std::sin(uk), cosuk = std::cos(uk);
    const double sinik = std::sin(xinck), cosik = std::cos(xinck);
    const double sinnok = std::sin(xnodek), cosnok = std::cos(xnodek);
    // The vector (xmx, xmy, sin i) lies in the orbital plane, 90 degrees ahead of the ascending
    // node. Combining it with the node direction gives the unit vector u towards the satellite.
    // For node 0, inclination 90 degrees and uk 90 degrees, u is (0, 0, 1), which is over the
    // pole.
    const double xmx = -sinnok * cosik;
    const double xmy = cosnok * cosik;
    const double ux = xmx * sinuk + cosnok * cosuk;
    const double uy = xmy * sinuk + sinnok * cosuk;
    const double uz = sinik * sinuk;
    position[0] = rk * ux * XKMPER;
    position[1] = rk * uy * XKMPER;
    position[2] = rk * uz * XKMPER;
    if (velocity) {
        // The vector v is u advanced by 90 degrees in the orbital plane, so rdot acts along u and
        // rfdot along v. In the polar example above v is (-1, 0, 0).
        const double vx = xmx * cosuk - cosnok * sinuk;
        const double vy = xmy * cosuk - sinnok * sinuk;
        const double vz = sinik * cosuk;
        velocity[0] = (rdot * ux + rfdot * vx) * XKMPER;
        velocity[1] = (rdot * uy + rfdot * vy) * XKMPER;
        velocity[2] = (rdot * uz + rfdot * vz) * XKMPER;
    }
}

} // namespace

double Modulo2Pi(double angle)
{
    return units::FoldTwoPi(angle);
}

// Compares the period in days with the limit, using the recovered Brouwer mean motion and not the
// one in the elements. A mean motion of 0.0043633 rad/min times 1440 is 6.2832 rad per day, a
// period of one day. A period exactly at the limit counts as deep space.
bool NoradIsDeepSpace(const TleElements &elements)
{
    double xnodp = 0.0, aodp = 0.0;
    recoverBrouwer(elements, xnodp, aodp);
    return TwoPi / (xnodp * 1440.0) >= DeepSpaceLimit;
}

// The period is examined only for type '0' or blank. The other digits are obeyed as they stand,
// and '2', like an unknown character, gives SGP4 whatever the period.
NoradModel NoradSelectModel(char ephemerisType, const TleElements &elements)
{
    switch (ephemerisType) {
    case '1':
        return NoradModel::SGP;
    case '3':
        return NoradModel::SDP4;
    case '4':
        return NoradModel::SGP8;
    case '5':
        return NoradModel::SDP8;
    case '0':
    case ' ': // a blank type is the usual '0'
        return NoradIsDeepSpace(elements) ? NoradModel::SDP4 : NoradModel::SGP4;
    default:
        return NoradModel::SGP4;
    }
}

double NoradGreenwichSiderealAngle(double julianDay)
{
    // Julian days begin at noon, so adding a half makes d the fraction of the day since midnight.
    // The polynomial in t is evaluated at that midnight, and d then advances the angle at the
    // sidereal rate. For 2451545.0, d is 0.5, s comes to 67310.548 seconds, and the result is
    // 4.89496 rad (280.4606 degrees).
    const double d = std::fmod(julianDay + 0.5, 1.0);
    const double t = (julianDay - d - 2451545.0) / 36525.0;
    double s = std::fmod(
        d * 86636.555366976 + 24110.54841 + t * (8640184.812866 + t * (0.093104 - 6.2e-6 * t)), 86400.0);
    // fmod keeps the sign of its first argument, so a date for which the sum is negative needs one
    // more turn to reach the range from 0 to 86400.
    if (s < 0.0)
        s += 86400.0;
    return s * TwoPi / 86400.0;
}

// ---------------------------------------------------------------------------
// SGP4 / SDP4 shared stages

void NoradCommonInit(NoradModelParamsSGP4 &p, const TleElements &el)
{
    const double eo = el.eccentricity;
    p.cosio = std::cos(el.inclination);
    p.sinio = std::sin(el.inclination);
    const double theta2 = p.cosio * p.cosio;
    p.x3thm1 = 3.0 * theta2 - 1.0;
    p.x1mth2 = 1.0 - theta2;
    p.x7thm1 = 7.0 * theta2 - 1.0;
    p.betao2 = 1.0 - eo * eo;
    p.betao = std::sqrt(p.betao2);
    // This has to come before the perigee and drag terms, which all build on the recovered xnodp
    // and aodp.
    recoverBrouwer(el, p.xnodp, p.aodp);

    // Perigee-dependent atmosphere parameters s and QOMS2T.
    p.s4 = S;
    p.qoms24 = QOMS2T;
    // Height of the perigee above the equatorial radius in km: the perigee distance in earth
    // radii, less one.
    const double perigee = ((1.0 - eo) * p.aodp - 1.0) * XKMPER;
    if (perigee < 156.0) {
        // The two branches join without a step: at 98 km, 98 - 78 gives the same 20 as the floor.
        // A perigee of 140 km gives s4 = 62, so qoms24 becomes (58 / XKMPER)^4 and p.s4 becomes 1
        // + 62 / XKMPER. Both have to change together, since coef combines qoms24 with tsi, which
        // depends on p.s4.
        double s4 = perigee <= 98.0 ? 20.0 : perigee - 78.0;
        p.qoms24 = std::pow((120.0 - s4) / XKMPER, 4.0);
        p.s4 = s4 / XKMPER + 1.0;
    }
    // Compares the perigee distance in earth radii. A low perigee switches off the higher powers
    // of time in NoradPropagateSGP4, and the block at the end of this function then leaves their
    // coefficients unset.
    p.simpleDrag = (1.0 - eo) * p.aodp < 1.034492841559484;

    const double pinvsq = 1.0 / (p.aodp * p.aodp * p.betao2 * p.betao2);
    const double tsi = 1.0 / (p.aodp - p.s4);
    p.eta = p.aodp * eo * tsi;
    const double etasq = p.eta * p.eta;
    const double eeta = eo * p.eta;
    // The absolute value keeps the 3.5 power below real when eta exceeds 1.
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = p.qoms24 * std::pow(tsi, 4.0);
    const double coef1 = coef / std::pow(psisq, 3.5);
    // The literals in this function are multiples of CK2 and have to follow it if it changes. With
    // 1.5 CK2 = 0.00081196185, as used elsewhere here, 0.000405980925 is 0.75 CK2, 0.0010826158 is
    // 2 CK2 and 0.0016239237 is 3 CK2.
    const double c2 = coef1 * p.xnodp *
                      (p.aodp * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                       0.000405980925 * tsi / psisq * p.x3thm1 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    p.c1 = el.bstar * c2;
    // A circular orbit would divide by zero in the perigee and anomaly drag terms.
    const double eDivisor = eo < 1e-9 ? 1e-9 : eo;
    const double c3 = coef * tsi * A3OVK2 * p.xnodp * p.sinio / eDivisor;
    p.c4 = 2.0 * p.xnodp * coef1 * p.aodp * p.betao2 *
           (p.eta * (2.0 + 0.5 * etasq) + eo * (0.5 + 2.0 * etasq) -
            0.0010826158 * tsi / (p.aodp * psisq) *
                (-3.0 * p.x3thm1 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * p.x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * el.argPerigee)));
    p.c5 = 2.0 * coef1 * p.aodp * p.betao2 * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    const double theta4 = theta2 * theta2;
    const double temp1 = 0.0016239237 * pinvsq * p.xnodp;
    const double temp2 = temp1 * CK2 * pinvsq;
    const double temp3 = 7.762359375000001e-7 * pinvsq * pinvsq * p.xnodp;
    p.xmdot = p.xnodp + 0.5 * temp1 * p.betao * p.x3thm1 +
              0.0625 * temp2 * p.betao * (13.0 - 78.0 * theta2 + 137.0 * theta4);
    const double x1m5th = 1.0 - 5.0 * theta2;
    p.omgdot = -0.5 * temp1 * x1m5th + 0.0625 * temp2 * (7.0 - 114.0 * theta2 + 395.0 * theta4) +
               temp3 * (3.0 - 36.0 * theta2 + 49.0 * theta4);
    const double xhdot1 = -temp1 * p.cosio;
    p.xnodot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * theta2) + 2.0 * temp3 * (3.0 - 7.0 * theta2)) * p.cosio;
    p.omgcof = el.bstar * c3 * std::cos(el.argPerigee);
    // This stands for eo * eta. Since eta is itself proportional to eo, the floor has to enter
    // twice. At zero eccentricity xmcof is then very large but finite, and NoradPropagateSGP4
    // multiplies it by q^3 - delmo, which is exactly 1 - 1 = 0 there.
    const double eetaDivisor = eDivisor * (p.aodp * eDivisor * tsi);
    p.xmcof = -NearEarthTwoThirds * coef * el.bstar / eetaDivisor;
    p.xnodcf = 3.5 * p.betao2 * xhdot1 * p.c1;
    p.t2cof = 1.5 * p.c1;
    p.xlcof = 0.125 * A3OVK2 * p.sinio * (3.0 + 5.0 * p.cosio) / (1.0 + p.cosio);
    p.aycof = 0.25 * A3OVK2 * p.sinio;
    // delmo and sinmo hold the epoch values of terms that vary with the mean anomaly. The
    // propagation subtracts them, so these drag corrections vanish at t = 0.
    p.delmo = std::pow(1.0 + p.eta * std::cos(el.meanAnomaly), 3.0);
    p.sinmo = std::sin(el.meanAnomaly);

    if (!p.simpleDrag) {
        // d2 to d4 extend the shrinking of the axis to the fourth power of time, and t3cof to
        // t5cof carry the same drag into the mean longitude. Both sets are read under the same
        // simpleDrag flag that guards this block.
        const double c1sq = p.c1 * p.c1;
        p.d2 = 4.0 * p.aodp * tsi * c1sq;
        const double temp = p.d2 * tsi * p.c1 / 3.0;
        p.d3 = (17.0 * p.aodp + p.s4) * temp;
        p.d4 = 0.5 * temp * p.aodp * tsi * (221.0 * p.aodp + 31.0 * p.s4) * p.c1;
        p.t3cof = p.d2 + 2.0 * c1sq;
        p.t4cof = 0.25 * (3.0 * p.d3 + p.c1 * (12.0 * p.d2 + 10.0 * c1sq));
        p.t5cof =
            0.2 * (3.0 * p.d4 + 12.0 * p.c1 * p.d3 + 6.0 * p.d2 * p.d2 + 15.0 * c1sq * (2.0 * p.d2 + c1sq));
    }
}

// Takes mean elements that already include the secular and drag changes. The argument xl must be
// the sum of mean anomaly, omega and xnode, because xnode is subtracted again before Kepler's
// equation is solved. The parameters p supply the inclination functions fixed at initialisation,
// while xincl only receives the final correction.
int NoradFinalPosition(const NoradModelParamsSGP4 &p, double position[3], double velocity[3], double xnode,
                       double a, double e, double xincl, double omega, double xl)
{
    // The semi-major axis must be positive and the eccentricity inside (-1, 1): beyond -1 the square
    // root of 1 - e^2 below has no value. The negated tests refuse a value that is not a number too.
    if (!(a > 0.0) || !((1.0 - e) * a > 0.0) || !(std::fabs(e) < 1.0))
        return NoradFailure(NoradMeanElementsOutOfRange, position, velocity);
    const double beta = std::sqrt(1.0 - e * e);
    const double xn = XKE / (a * std::sqrt(a)); // XKE / a^1.5

    // Long-period periodics.
    const double axn = e * std::cos(omega);
    double temp = 1.0 / (a * beta * beta);
    const double xll = temp * p.xlcof * axn;
    const double aynl = temp * p.aycof;
    const double xlt = xl + xll;
    const double ayn = e * std::sin(omega) + aynl;
    // Tests the squared eccentricity after the long-period terms, which can push it past 1 even
    // when e passed. Below 1 the root for betal is real and the divisor in the Kepler loop stays
    // positive, since temp5 + temp6 cannot exceed that eccentricity. The negated form also refuses
    // NaN.
    if (!(axn * axn + ayn * ayn < 1.0))
        return NoradFailure(NoradPerturbedElementsOutOfRange, position, velocity);

    // Kepler's equation in the (axN, ayN) form.
    const double capu = Modulo2Pi(xlt - xnode);
    // Newton's method starts from the mean argument of latitude. With axn = 0.1, ayn = 0 and capu
    // = 1, the first correction is 0.084147 / 0.945970 = 0.088953, the second is -0.000355, and
    // epw arrives at 1.088598.
    double epw = capu;
    double sinepw = 0.0, cosepw = 1.0;
    // These live outside the loop because the short-period step reads the values left by its last
    // pass, together with sinepw and cosepw. All of them must come from the same estimate of epw.
    double temp3 = 0.0, temp4 = 0.0, temp5 = 0.0, temp6 = 0.0;
    for (int i = 0; i < KeplerMaxCorrections; ++i) {
        sinepw = std::sin(epw);
        cosepw = std::cos(epw);
        temp3 = axn * sinepw;
        temp4 = ayn * cosepw;
        temp5 = axn * cosepw;
        temp6 = ayn * sinepw;
        const double correction = (capu - temp4 + temp3 - epw) / (1.0 - temp5 - temp6);
        // On convergence the values of the estimate before the last correction are kept.
        if (std::fabs(correction) <= Kepler6A)
            break;
        epw += correction;
    }

    // Short-period preliminary quantities.
    const double ecose = temp5 + temp6;
    // ecose and esine are the eccentricity times the cosine and sine of the eccentric anomaly.
    // They are obtained without the anomaly itself, which would be undefined for a circular orbit.
    const double esine = temp3 - temp4;
    const double elsq = axn * axn + ayn * ayn;
    temp = 1.0 - elsq;
    const double pl = a * temp;
    const double r = a * (1.0 - ecose);
    double temp1 = 1.0 / r;
    const double rdot = XKE * std::sqrt(a) * esine * temp1;
    const double rfdot = XKE * std::sqrt(pl) * temp1;
    double temp2 = a * temp1;
    const double betal = std::sqrt(temp);
    temp3 = 1.0 / (1.0 + betal);
    // Position in the orbital plane divided by r, measured from the ascending node, so these are
    // the cosine and sine of the argument of latitude. Having both lets atan2 choose the quadrant
    // and gives the double-angle terms without further trigonometric calls.
    const double cosu = temp2 * (cosepw - axn + ayn * esine * temp3);
    const double sinu = temp2 * (sinepw - ayn - axn * esine * temp3);
    const double u = std::atan2(sinu, cosu);
    const double sin2u = 2.0 * sinu * cosu;
    const double cos2u = 2.0 * cosu * cosu - 1.0;
    temp = 1.0 / pl;
    // From here temp1 is CK2 / pl and temp2 is CK2 / pl^2. The names held other quantities above,
    // so the order of these assignments matters.
    temp1 = CK2 * temp;
    temp2 = temp1 * temp;

    // Short-period periodics.
    const double rk = r * (1.0 - 1.5 * temp2 * betal * p.x3thm1) + 0.5 * temp1 * p.x1mth2 * cos2u;
    const double uk = u - 0.25 * temp2 * p.x7thm1 * sin2u;
    const double xnodek = xnode + 1.5 * temp2 * p.cosio * sin2u;
    const double xinck = xincl + 1.5 * temp2 * p.cosio * p.sinio * cos2u;
    const double rdotk = rdot - xn * temp1 * p.x1mth2 * sin2u;
    const double rfdotk = rfdot + xn * temp1 * (p.x1mth2 * cos2u + 1.5 * p.x3thm1);

    OrientedState(rk, uk, xnodek, xinck, rdotk, rfdotk, position, velocity);
    return NoradFinishedResult(position, velocity);
}

// ---------------------------------------------------------------------------
// SGP4

void NoradInitSGP4(NoradModelParamsSGP4 &params, const TleElements &elements)
{
    // Starting from a fresh object keeps coefficients of an earlier satellite from surviving where
    // NoradCommonInit skips its higher-order block.
    params = NoradModelParamsSGP4();
    NoradCommonInit(params, elements);
}

// The time t is in minutes from the epoch of the elements and may be negative. The parameters must
// have been initialised from the same elements, since epoch angles come from el and rates from p.
int NoradPropagateSGP4(const TleElements &el, const NoradModelParamsSGP4 &p, double position[3],
                       double velocity[3], double t)
{
    // Secular gravity and atmospheric drag.
    const double xmdf = el.meanAnomaly + p.xmdot * t;
    const double omgadf = el.argPerigee + p.omgdot * t;
    const double xnoddf = el.raan + p.xnodot * t;
    double omega = omgadf;
    double xmp = xmdf;
    const double tsq = t * t;
    const double xnode = xnoddf + p.xnodcf * tsq;
    double tempa = 1.0 - p.c1 * t;
    double tempe = el.bstar * p.c4 * t;
    double templ = p.t2cof * tsq;
    if (!p.simpleDrag) {
        const double delomg = p.omgcof * t;
        const double q = 1.0 + p.eta * std::cos(xmdf);
        const double delm = p.xmcof * (q * q * q - p.delmo);
        const double temp = delomg + delm;
        // The same amount is added to the anomaly and taken from the perigee, so their sum, and
        // with it the mean longitude xl, is unaffected. Only the direction of the perigee within
        // the orbit shifts.
        xmp = xmdf + temp;
        omega = omgadf - temp;
        const double tcube = tsq * t;
        const double tfour = t * tcube;
        tempa = tempa - p.d2 * tsq - p.d3 * tcube - p.d4 * tfour;
        // Uses the corrected xmp, so it has to follow the shift above.
        tempe = tempe + el.bstar * p.c5 * (std::sin(xmp) - p.sinmo);
        templ = templ + p.t3cof * tcube + tfour * (p.t4cof + t * p.t5cof);
    }
    // The axis follows the square of tempa: if drag has brought it to 0.99, a is 0.9801 aodp.
    // Squaring also hides a negative tempa, so a alone does not show that the time lies too far
    // out.
    const double a = p.aodp * tempa * tempa;
    const double e = el.eccentricity - tempe;
    // templ is multiplied by the mean motion because it is the extra time-like advance caused by
    // drag; the regular advance is already inside xmp.
    const double xl = xmp + omega + xnode + p.xnodp * templ;
    return NoradFinalPosition(p, position, velocity, xnode, a, e, el.inclination, omega, xl);
}

// ---------------------------------------------------------------------------
// SGP

void NoradInitSGP(NoradModelParamsSGP &p, const TleElements &el)
{
    p = NoradModelParamsSGP();
    const double c1 = 0.00081196185;          // 1.5 CK2
    const double c2 = 0.000135326975;         // CK2 / 4
    const double c3 = 0.00027065395;          // CK2 / 2
    const double c4 = -0.0011725350766172082; // J3 / (4 CK2)
    const double cosio = std::cos(el.inclination);
    const double sinio = std::sin(el.inclination);
    const double eo = el.eccentricity;
    const double a1 = std::pow(XKE / el.meanMotion, NearEarthTwoThirds);
    const double d1 = c1 / a1 / a1 * (3.0 * cosio * cosio - 1.0) / std::pow(1.0 - eo * eo, 1.5);
    // The same series as in recoverBrouwer, but SGP stops at this axis and keeps the mean motion
    // of the elements instead of converting it to the Brouwer one.
    p.ao = a1 * (1.0 - d1 / 3.0 - d1 * d1 - 1.654320987654321 * d1 * d1 * d1);
    const double po = p.ao * (1.0 - eo * eo);
    // The perigee distance at epoch, which the propagation holds fixed while drag changes the
    // axis.
    p.qo = p.ao * (1.0 - eo);
    p.xlo = el.meanAnomaly + el.argPerigee + el.raan;
    p.d1o = c3 * sinio * sinio;
    p.d2o = c2 * (7.0 * cosio * cosio - 1.0);
    p.d3o = c1 * cosio;
    p.d4o = p.d3o * sinio;
    const double po2no = el.meanMotion / (po * po);
    // The perigee stands still where 5 cos^2 i = 1, at an inclination of about 63.4 degrees. It
    // advances below that inclination and moves backwards between it and its supplement.
    p.omgdt = c1 * po2no * (5.0 * cosio * cosio - 1.0);
    p.xnodot = -2.0 * p.d3o * po2no;
    p.c5 = 0.5 * c4 * sinio * (3.0 + 5.0 * cosio) / (1.0 + cosio);
    p.c6 = c4 * sinio;
}

int NoradPropagateSGP(const TleElements &el, const NoradModelParamsSGP &p, double position[3],
                      double velocity[3], double t)
{
    // Secular gravity and atmospheric drag.
    double a = el.meanMotion + (2.0 * el.ndot2 + 3.0 * el.nddot6 * t) * t;
    // At this point a still holds the mean motion at time t. ndot2 and nddot6 are the derivatives
    // already divided by 2 and 6, hence the factors 2 and 3. The test must come before the
    // fractional power below, which has no real value for a negative base.
    if (!(a > 0.0))
        return NoradFailure(NoradMeanMotionOutOfRange, position, velocity);
    // From here a is the semi-major axis, scaled from its epoch value by Kepler's third law.
    a = p.ao * std::pow(el.meanMotion / a, NearEarthTwoThirds);
    // The smallest eccentricity used, borrowed from the convergence limit; the factor
    // 0.999999999999 below is 1 - e^2 for it.
    double e = Kepler6A;
    double pp;
    if (p.qo < a) {
        // Follows from the fixed perigee: with qo = 0.99 and a = 1.05, e is 1 - 0.942857 =
        // 0.057143.
        e = 1.0 - p.qo / a;
        pp = a * (1.0 - e * e);
    } else {
        // Drag has brought the semi-major axis below the perigee: keep a near-circular orbit.
        pp = a * 0.999999999999;
    }
    const double xnodes = el.raan + p.xnodot * t;
    const double omgas = el.argPerigee + p.omgdt * t;
    // The terms in ndot2 and nddot6 are the time integral of the mean motion above. With ndot2 =
    // 1e-9 and t = 1440, the mean motion gains 2.88e-6 rad/min and the longitude 0.0020736 rad.
    const double xls =
        Modulo2Pi(p.xlo + (el.meanMotion + p.omgdt + p.xnodot + (el.ndot2 + el.nddot6 * t) * t) * t);

    // Long-period periodics.
    const double axnsl = e * std::cos(omgas);
    const double aynsl = e * std::sin(omgas) - p.c6 / pp;
    const double xl = Modulo2Pi(xls - p.c5 / pp * axnsl);

    // Kepler's equation: corrections clamped to +-1, at most 11 of them.
    const double u = Modulo2Pi(xl - xnodes);
    double eo1 = u;
    // Any value not below the tolerance would do here; it lets the loop make its first pass.
    double tem5 = 1.0;
    double sineo1 = std::sin(eo1), coseo1 = std::cos(eo1);
    for (int i = 0; i < KeplerMaxCorrections && std::fabs(tem5) >= Kepler6A; ++i) {
        // tem5 is first the divisor and then the correction. Unlike the SGP4 loop, this one
        // applies the last small correction too and refreshes the sine and cosine, so they match
        // the final eo1.
        tem5 = 1.0 - coseo1 * axnsl - sineo1 * aynsl;
        tem5 = (u - aynsl * coseo1 + axnsl * sineo1 - eo1) / tem5;
        if (std::fabs(tem5) > 1.0)
            tem5 = tem5 > 0.0 ? 1.0 : -1.0;
        eo1 += tem5;
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
    }

    // Short-period preliminary quantities.
    const double ecose = axnsl * coseo1 + aynsl * sineo1;
    const double esine = axnsl * sineo1 - aynsl * coseo1;
    const double el2 = axnsl * axnsl + aynsl * aynsl;
    // Needed before the roots of 1 - el2 and pl: the long-period term in aynsl can raise the
    // eccentricity even when e is below 1.
    if (!(el2 < 1.0))
        return NoradFailure(NoradPerturbedElementsOutOfRange, position, velocity);
    const double pl = a * (1.0 - el2);
    const double pl2 = pl * pl;
    const double r = a * (1.0 - ecose);
    // SGP passes these two rates on without short-period corrections; those are applied to the
    // radius and the angles alone.
    const double rdot = XKE * std::sqrt(a) / r * esine;
    const double rvdot = XKE * std::sqrt(pl) / r;
    const double temp = esine / (1.0 + std::sqrt(1.0 - el2));
    const double sinu = a / r * (sineo1 - aynsl - axnsl * temp);
    const double cosu = a / r * (coseo1 - axnsl + aynsl * temp);
    const double su = std::atan2(sinu, cosu);

    // Short-period periodics.
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    const double rk = r + p.d1o / pl * cos2u;
    const double uk = su - p.d2o / pl2 * sin2u;
    const double xnodek = xnodes + p.d3o * sin2u / pl2;
    const double xinck = el.inclination + p.d4o / pl2 * cos2u;

    OrientedState(rk, uk, xnodek, xinck, rdot, rvdot, position, velocity);
    return NoradFinishedResult(position, velocity);
}

// ---------------------------------------------------------------------------
// SGP8

namespace
{

// Initialisation that SGP8 and SDP8 share: Brouwer elements, secular gravity rates, drag rate of n and e.
void sgp8CommonInit(NoradModelParamsSGP8 &p, const TleElements &el, double &eosq, double &betao,
                    double &betao2, double &eta2, double &eeta, double &alpha2, double &cos2g, double &sing,
                    double &cosg, double &tsi, double &psim2, double &c0, double &c1, double &c4, double &c5,
                    double &d1, double &d2, double &d3, double &d4, double &d5, double &b1, double &b2,
                    double &b3, double &eta)
{
    // The intermediate values go back through references because sgp8Init differentiates them
    // further; what the propagation needs is stored in p. The recovery of aodp and xnodp follows
    // recoverBrouwer step by step.
    const double eo = el.eccentricity;
    const double a1 = std::pow(XKE / el.meanMotion, NearEarthTwoThirds);
    p.cosi = std::cos(el.inclination);
    p.theta2 = p.cosi * p.cosi;
    p.tthmun = 3.0 * p.theta2 - 1.0;
    eosq = eo * eo;
    betao2 = 1.0 - eosq;
    betao = std::sqrt(betao2);
    const double del1 = 0.00081196185 * p.tthmun / (a1 * a1 * betao * betao2);
    const double ao =
        a1 * (1.0 - del1 * (0.5 * NearEarthTwoThirds + del1 * (1.0 + 1.654320987654321 * del1)));
    const double delo = 0.00081196185 * p.tthmun / (ao * ao * betao * betao2);
    p.aodp = ao / (1.0 - delo);
    p.xnodp = el.meanMotion / (1.0 + delo);
    // RHO cancels when c0 is formed, as 0.5 * b * RHO is again bstar. The drag rates therefore
    // scale with bstar, and a zero bstar makes them zero.
    const double b = 2.0 * el.bstar / RHO;

    const double po = p.aodp * betao2;
    const double pom2 = 1.0 / (po * po);
    p.sini = std::sin(el.inclination);
    sing = std::sin(el.argPerigee);
    cosg = std::cos(el.argPerigee);
    p.sinio2 = std::sin(0.5 * el.inclination);
    p.cosio2 = std::cos(0.5 * el.inclination);
    const double theta4 = p.theta2 * p.theta2;
    p.unm5th = 1.0 - 5.0 * p.theta2;
    p.unmth2 = 1.0 - p.theta2;
    p.a3cof = A3OVK2;
    const double pardt1 = 0.0016239237 * pom2 * p.xnodp;
    const double pardt2 = pardt1 * CK2 * pom2;
    const double pardt4 = 7.762359375000001e-7 * pom2 * pom2 * p.xnodp;
    p.xmdt1 = 0.5 * pardt1 * betao * p.tthmun;
    p.xgdt1 = -0.5 * pardt1 * p.unm5th;
    p.xhdt1 = -pardt1 * p.cosi;
    p.xlldot = p.xnodp + p.xmdt1 + 0.0625 * pardt2 * betao * (13.0 - 78.0 * p.theta2 + 137.0 * theta4);
    p.omgdt = p.xgdt1 + 0.0625 * pardt2 * (7.0 - 114.0 * p.theta2 + 395.0 * theta4) +
              pardt4 * (3.0 - 36.0 * p.theta2 + 49.0 * theta4);
    p.xnodot =
        p.xhdt1 + (0.5 * pardt2 * (4.0 - 19.0 * p.theta2) + 2.0 * pardt4 * (3.0 - 7.0 * p.theta2)) * p.cosi;
    // SGP8 measures from the semi-latus rectum po and uses the fixed S, whereas the SGP4 stage
    // uses the semi-major axis and an s that depends on the perigee.
    tsi = 1.0 / (po - S);
    eta = eo * S * tsi;
    eta2 = eta * eta;
    psim2 = std::fabs(1.0 / (1.0 - eta2));
    alpha2 = 1.0 + eosq;
    eeta = eo * eta;
    cos2g = 2.0 * cosg * cosg - 1.0;
    d5 = tsi * psim2;
    d1 = d5 / po;
    d2 = 12.0 + eta2 * (36.0 + 4.5 * eta2);
    d3 = eta2 * (15.0 + 2.5 * eta2);
    d4 = eta * (5.0 + 3.75 * eta2);
    b1 = CK2 * p.tthmun;
    b2 = -CK2 * p.unmth2;
    b3 = p.a3cof * p.sini;
    c0 = 0.5 * b * RHO * QOMS2T * p.xnodp * p.aodp * std::pow(tsi, 4.0) * std::pow(psim2, 3.5) /
         std::sqrt(alpha2);
    c1 = 1.5 * p.xnodp * alpha2 * alpha2 * c0;
    c4 = d1 * d3 * b2;
    c5 = d5 * d4 * b3;
    p.xndt = c1 * ((2.0 + eta2 * (3.0 + 34.0 * eosq) + 5.0 * eeta * (4.0 + eta2) + 8.5 * eosq) +
                   d1 * d2 * b1 + c4 * cos2g + c5 * sing);
}

} // namespace

namespace
{

// SGP8's initialisation; linearDragOnly (the near-earth part of SDP8) keeps the linear drag
// rates whatever the drag.
void sgp8Init(NoradModelParamsSGP8 &p, const TleElements &el, bool linearDragOnly)
{
    p = NoradModelParamsSGP8();
    double eosq, betao, betao2, eta2, eeta, alpha2, cos2g, sing, cosg, tsi, psim2, c0, c1, c4, c5, d1, d2, d3,
        d4, d5, b1, b2, b3, eta;
    sgp8CommonInit(p, el, eosq, betao, betao2, eta2, eeta, alpha2, cos2g, sing, cosg, tsi, psim2, c0, c1, c4,
                   c5, d1, d2, d3, d4, d5, b1, b2, b3, eta);
    if (linearDragOnly) {
        p.simpleDrag = true;
        // Holding the perigee distance a(1 - e) constant while a varies as n^(-2/3) gives this
        // rate. If n rises by 3 % at e = 0.1, e falls by 2/3 * 0.03 * 0.9 = 0.018.
        p.edot = -NearEarthTwoThirds * p.xndt / p.xnodp * (1.0 - el.eccentricity);
        return;
    }
    const double eo = el.eccentricity;
    // Relative change of the mean motion per minute. The limit below is 0.00216 per day, or 1.5e-6
    // per minute. The early return also covers zero drag, for which the later divisions by edot,
    // gamma and the derivatives of n would have no value.
    const double xndtn = p.xndt / p.xnodp;

    // Very small drag: linear mean motion, quadratic mean anomaly.
    if (std::fabs(xndtn * 1440.0) <= 2.16e-3) {
        p.simpleDrag = true;
        p.edot = -NearEarthTwoThirds * xndtn * (1.0 - eo);
        return;
    }

    const double d6 = eta * (30.0 + 22.5 * eta2);
    const double d7 = eta * (5.0 + 12.5 * eta2);
    const double d8 = 1.0 + eta2 * (6.75 + eta2);
    const double c8 = d1 * d7 * b2;
    const double c9 = d5 * d8 * b3;
    p.edot = -c0 * (eta * (4.0 + eta2 + eosq * (15.5 + 7.0 * eta2)) + eo * (5.0 + 15.0 * eta2) +
                    d1 * d6 * b1 + c8 * cos2g + c9 * sing);
    // From here names ending in dt are time derivatives, while c0dtc0 and c1dtc1 are derivatives
    // divided by the quantity itself. The chain starts from xndtn and edot and works through tsi,
    // eta and psim2, so the order of the statements follows their dependencies.
    const double d20 = 0.5 * NearEarthTwoThirds * xndtn;
    const double aldtal = eo * p.edot / alpha2;
    const double tsdtts = 2.0 * p.aodp * tsi * (d20 * betao2 + eo * p.edot);
    const double etdt = (p.edot + eo * tsdtts) * tsi * S;
    const double psdtps = -eta * etdt * psim2;
    const double sin2g = 2.0 * sing * cosg;
    const double c0dtc0 = d20 + 4.0 * tsdtts - aldtal - 7.0 * psdtps;
    const double c1dtc1 = xndtn + 4.0 * aldtal + c0dtc0;
    const double d9 = eta * (6.0 + 68.0 * eosq) + eo * (20.0 + 15.0 * eta2);
    const double d10 = 5.0 * eta * (4.0 + eta2) + eo * (17.0 + 68.0 * eta2);
    const double d11 = eta * (72.0 + 18.0 * eta2);
    const double d12 = eta * (30.0 + 10.0 * eta2);
    const double d13 = 5.0 + 11.25 * eta2;
    const double d14 = tsdtts - 2.0 * psdtps;
    const double d15 = 2.0 * (d20 + eo * p.edot / betao2);
    const double d1dt = d1 * (d14 + d15);
    const double d2dt = etdt * d11;
    const double d3dt = etdt * d12;
    const double d4dt = etdt * d13;
    const double d5dt = d5 * d14;
    const double c4dt = b2 * (d1dt * d3 + d1 * d3dt);
    const double c5dt = b3 * (d5dt * d4 + d5 * d4dt);
    // Derivative of the bracket that c1 multiplies in xndt. The line with xgdt1 arises because
    // cos2g and sing change as the perigee turns.
    const double d16 = d9 * etdt + d10 * p.edot + b1 * (d1dt * d2 + d1 * d2dt) + c4dt * cos2g + c5dt * sing +
                       p.xgdt1 * (c5 * cosg - 2.0 * c4 * sin2g);
    // Product rule on xndt = c1 * bracket: c1dtc1 * xndt accounts for the change of c1, and c1 *
    // d16 for that of the bracket.
    const double xnddt = c1dtc1 * p.xndt + c1 * d16;
    const double eddot =
        c0dtc0 * p.edot - c0 * ((4.0 + 3.0 * eta2 + 30.0 * eeta + eosq * (15.5 + 21.0 * eta2)) * etdt +
                                (5.0 + 15.0 * eta2 + eeta * (31.0 + 14.0 * eta2)) * p.edot +
                                b1 * (d1dt * d6 + d1 * etdt * (30.0 + 67.5 * eta2)) +
                                b2 * (d1dt * d7 + d1 * etdt * (5.0 + 37.5 * eta2)) * cos2g +
                                b3 * (d5dt * d8 + d5 * etdt * eta * (13.5 + 4.0 * eta2)) * sing +
                                p.xgdt1 * (c9 * cosg - 2.0 * c8 * sin2g));
    const double d25 = p.edot * p.edot;
    const double d17 = xnddt / p.xnodp - xndtn * xndtn;
    const double tsddts =
        2.0 * tsdtts * (tsdtts - d20) +
        p.aodp * tsi *
            (NearEarthTwoThirds * betao2 * d17 - 4.0 * d20 * eo * p.edot + 2.0 * (d25 + eo * eddot));
    const double etddt = (eddot + 2.0 * p.edot * tsdtts) * tsi * S + tsddts * eta;
    const double d18 = tsddts - tsdtts * tsdtts;
    const double d19 = -psdtps * psdtps / eta2 - eta * etddt * psim2 - psdtps * psdtps;
    const double d23 = etdt * etdt;
    const double d1ddt = d1dt * (d14 + d15) + d1 * (d18 - 2.0 * d19 + NearEarthTwoThirds * d17 +
                                                    2.0 * (alpha2 * d25 / betao2 + eo * eddot) / betao2);
    // The third derivative of the mean motion, obtained by differentiating xnddt once more. It
    // serves only to fit the power law below.
    const double xntrdt =
        p.xndt * (2.0 * NearEarthTwoThirds * d17 + 3.0 * (d25 + eo * eddot) / alpha2 - 6.0 * aldtal * aldtal +
                  4.0 * d18 - 7.0 * d19) +
        c1dtc1 * xnddt +
        c1 *
            (c1dtc1 * d16 + d9 * etddt + d10 * eddot + d23 * (6.0 + 30.0 * eeta + 68.0 * eosq) +
             etdt * p.edot * (40.0 + 30.0 * eta2 + 272.0 * eeta) + d25 * (17.0 + 68.0 * eta2) +
             b1 * (d1ddt * d2 + 2.0 * d1dt * d2dt + d1 * (etddt * d11 + d23 * (72.0 + 54.0 * eta2))) +
             b2 * (d1ddt * d3 + 2.0 * d1dt * d3dt + d1 * (etddt * d12 + d23 * (30.0 + 30.0 * eta2))) * cos2g +
             b3 *
                 ((d5dt * d14 + d5 * (d18 - 2.0 * d19)) * d4 + 2.0 * d4dt * d5dt +
                  d5 * (etddt * d13 + 22.5 * eta * d23)) *
                 sing +
             p.xgdt1 *
                 ((7.0 * d20 + 4.0 * eo * p.edot / betao2) * (c5 * cosg - 2.0 * c4 * sin2g) +
                  ((2.0 * c5dt * cosg - 4.0 * c4dt * sin2g) - p.xgdt1 * (c5 * sing + 4.0 * c4 * cos2g))));
    // The factors 1e9 and 1e18 keep the products of tiny derivatives away from underflow. They
    // cancel in pp, which is a ratio, provided the two stay in step.
    const double tmnddt = xnddt * 1e9;
    const double temp = tmnddt * tmnddt - p.xndt * 1e18 * xntrdt;
    // Fits n(t) = xnodp + xnd * (1 - (1 - gamma t)^pp) so that its first three derivatives at
    // epoch are xndt, xnddt and xntrdt. For scaled derivatives 1, 2 and 7, temp is 4 - 7 = -3, pp
    // is -1/3, gamma is 1.5 and xnd is -2.
    p.pp = (temp + tmnddt * tmnddt) / temp;
    p.gamma = -xntrdt / (xnddt * (p.pp - 2.0));
    p.xnd = p.xndt / (p.pp * p.gamma);
    // The eccentricity gets a power law with the same gamma, so two derivatives, edot and eddot,
    // are enough to fix qq and ed.
    p.qq = 1.0 - eddot / (p.edot * p.gamma);
    p.ed = p.edot / (p.qq * p.gamma);
    // Factor from integrating the power law of n over time, used for the mean anomaly in
    // NoradPropagateSGP8.
    p.ovgpp = 1.0 / (p.gamma * (p.pp + 1.0));
}

} // namespace

// Near-earth part of the SDP8 initialisation: SGP8's quantities with the linear drag rates.
void NoradSdp8NearInit(NoradModelParamsSGP8 &p, const TleElements &el)
{
    sgp8Init(p, el, true);
}

void NoradInitSGP8(NoradModelParamsSGP8 &p, const TleElements &el)
{
    sgp8Init(p, el, false);
}

// Kepler's equation, short periodics and orientation shared by SGP8 and SDP8; sinHalfIncl is the sine
// of half the inclination (epoch for SGP8, perturbed for SDP8).
int NoradSgp8Final(const NoradModelParamsSGP8 &p, double position[3], double velocity[3], double xmam,
                   double em, double omgasm, double xnodes, double xn, double sinHalfIncl)
{
    // The negated test refuses NaN as well. That is how a time past 1 / gamma ends for a positive
    // gamma, when the power of a negative base in NoradPropagateSGP8 has no real value for a
    // fractional pp.
    if (!(xn > 0.0))
        return NoradFailure(NoradMeanMotionOutOfRange, position, velocity);
    if (!(std::fabs(em) < 1.0))
        return NoradFailure(NoradMeanElementsOutOfRange, position, velocity);
    // Kepler's equation from E0 = M + e sin M (1 + e cos M).
    double zc2 = xmam + em * std::sin(xmam) * (1.0 + em * std::cos(xmam));
    double sine = std::sin(zc2), cose = std::cos(zc2);
    double zc5 = 1.0 / (1.0 - em * cose);
    for (int i = 0; i < KeplerMaxCorrections; ++i) {
        sine = std::sin(zc2);
        cose = std::cos(zc2);
        zc5 = 1.0 / (1.0 - em * cose);
        // The Newton step written as the next estimate instead of a correction, so the test below
        // compares cape with zc2.
        const double cape = (xmam + em * sine - zc2) * zc5 + zc2;
        // On convergence the values of the estimate before the last correction are kept.
        if (std::fabs(cape - zc2) <= Kepler6A)
            break;
        zc2 = cape;
    }

    // Short-period preliminary quantities.
    const double am = std::pow(XKE / xn, NearEarthTwoThirds);
    const double beta2m = 1.0 - em * em;
    const double sinos = std::sin(omgasm), cosos = std::cos(omgasm);
    const double axnm = em * cosos;
    const double aynm = em * sinos;
    const double pm = am * beta2m;
    const double g1 = 1.0 / pm;
    const double g2 = 0.5 * CK2 * g1;
    const double g3 = g2 * g1;
    const double beta = std::sqrt(beta2m);
    const double g4 = 0.25 * p.a3cof * p.sini;
    const double g5 = 0.25 * p.a3cof * g1;
    // Sine and cosine of the true anomaly from the eccentric one. With em = 0.1 and an eccentric
    // anomaly of 90 degrees, zc5 is 1, snf is 0.994987 and csf is -0.1.
    const double snf = beta * sine * zc5;
    const double csf = (cose - em) * zc5;
    const double fm = std::atan2(snf, csf);
    const double snfg = snf * cosos + csf * sinos;
    const double csfg = csf * cosos - snf * sinos;
    const double sn2f2g = 2.0 * snfg * csfg;
    const double cs2f2g = 2.0 * csfg * csfg - 1.0;
    const double ecosf = em * csf;
    const double g10 = fm - xmam + em * snf;
    const double rm = pm / (1.0 + ecosf);
    const double aovr = am / rm;
    const double g13 = xn * aovr;
    const double g14 = -g13 * aovr;
    const double dr = g2 * (p.unmth2 * cs2f2g - 3.0 * p.tthmun) - g4 * snfg;
    const double diwc = 3.0 * g3 * p.sini * cs2f2g - g5 * aynm;
    const double di = diwc * p.cosi;

    // Short-period periodics.
    const double sni2du = sinHalfIncl * (g3 * (0.5 * (1.0 - 7.0 * p.theta2) * sn2f2g - 3.0 * p.unm5th * g10) -
                                         g5 * p.sini * csfg * (2.0 + ecosf)) -
                          0.5 * g5 * p.theta2 * axnm / p.cosio2;
    // Perturbed sum of true anomaly, perigee and node. The sum stays well defined when the
    // inclination vanishes and the node does not.
    const double xlamb =
        fm + omgasm + xnodes +
        g3 * (0.5 * (1.0 + 6.0 * p.cosi - 7.0 * p.theta2) * sn2f2g - 3.0 * (p.unm5th + 2.0 * p.cosi) * g10) +
        g5 * p.sini * (p.cosi * axnm / (1.0 + p.cosi) - (2.0 + ecosf) * csfg);
    // y4 and y5 are the sine of half the inclination times the sine and cosine of the argument of
    // latitude, with the periodic corrections added. Working with these products avoids dividing
    // by the sine of the inclination.
    const double y4 = sinHalfIncl * snfg + csfg * sni2du + 0.5 * snfg * p.cosio2 * di;
    const double y5 = sinHalfIncl * csfg - snfg * sni2du + 0.5 * csfg * p.cosio2 * di;
    const double r = rm + dr;
    const double rdot = xn * am * em * snf / beta + g14 * (2.0 * g2 * p.unmth2 * sn2f2g + g4 * csfg);
    const double rvdot = xn * am * am * beta / rm + g14 * dr + am * g13 * p.sini * diwc;

    // Orientation vectors.
    const double snlamb = std::sin(xlamb), cslamb = std::cos(xlamb);
    // Gives the same unit vectors as OrientedState, built from y4, y5 and the longitude. At zero
    // inclination y4 and y5 vanish without perturbation, leaving u = (cos, sin, 0) of xlamb.
    double temp = 2.0 * (y5 * snlamb - y4 * cslamb);
    const double ux = y4 * temp + cslamb;
    const double vx = y5 * temp - snlamb;
    temp = 2.0 * (y5 * cslamb + y4 * snlamb);
    const double uy = -y4 * temp + snlamb;
    const double vy = -y5 * temp + cslamb;
    // The argument is the squared cosine of half the inclination. Corrections or rounding near 180
    // degrees can take it slightly below zero, so it is clamped before the root.
    temp = 2.0 * std::sqrt(std::fmax(0.0, 1.0 - y4 * y4 - y5 * y5));
    const double uz = y4 * temp;
    const double vz = y5 * temp;
    position[0] = r * ux * XKMPER;
    position[1] = r * uy * XKMPER;
    position[2] = r * uz * XKMPER;
    if (velocity) {
        velocity[0] = (rdot * ux + rvdot * vx) * XKMPER;
        velocity[1] = (rdot * uy + rvdot * vy) * XKMPER;
        velocity[2] = (rdot * uz + rvdot * vz) * XKMPER;
    }
    return NoradFinishedResult(position, velocity);
}

int NoradPropagateSGP8(const TleElements &el, const NoradModelParamsSGP8 &p, double position[3],
                       double velocity[3], double t)
{
    // Secular gravity and atmospheric drag.
    double xmam = Modulo2Pi(el.meanAnomaly + p.xlldot * t);
    double omgasm = el.argPerigee + p.omgdt * t;
    double xnodes = el.raan + p.xnodot * t;
    double xn, em, z1;
    if (!p.simpleDrag) {
        // This base is 1 at epoch, so both power terms start from zero and n and e begin at their
        // epoch values.
        const double temp = 1.0 - p.gamma * t;
        const double temp1 = std::pow(temp, p.pp);
        xn = p.xnodp + p.xnd * (1.0 - temp1);
        em = el.eccentricity + p.ed * (1.0 - std::pow(temp, p.qq));
        // z1 is the time integral of the change in n, that is, the mean anomaly gained through
        // drag. The branch for small drag uses the integral of its linear law, 0.5 * xndt * t^2.
        z1 = p.xnd * (t + p.ovgpp * (temp * temp1 - 1.0));
    } else {
        xn = p.xnodp + p.xndt * t;
        em = el.eccentricity + p.edot * t;
        z1 = 0.5 * p.xndt * t * t;
    }
    // The first-order secular rates vary as n^(7/3), and 3.5 * 2/3 is that exponent. Multiplying
    // them by 7/3 * z1 / n adds the angle they gain while n changes.
    const double z7 = 3.5 * NearEarthTwoThirds * z1 / p.xnodp;
    xmam = Modulo2Pi(xmam + z1 + z7 * p.xmdt1);
    omgasm += z7 * p.xgdt1;
    xnodes += z7 * p.xhdt1;
    return NoradSgp8Final(p, position, velocity, xmam, em, omgasm, xnodes, xn, p.sinio2);
}

// ---------------------------------------------------------------------------

int NoradPropagate(NoradModel model, const TleElements &elements, double position[3], double velocity[3],
                   double tsince)
{
    // The constants are rebuilt on each call and then dropped. For a series of times, initialise
    // once and call NoradPropagateModel repeatedly with the same elements.
    NoradModelParams params;
    NoradInitModel(params, model, elements);
    return NoradPropagateModel(params, elements, position, velocity, tsince);
}
