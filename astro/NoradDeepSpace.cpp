// Deep-space NORAD models SDP4 and SDP8 and their three deep-space stages:
// lunar-solar initialisation, secular update with the resonance integrator,
// and the lunar-solar periodic terms.
#include "astro/NoradModels.h"

#include <cmath>

using namespace norad;

namespace
{

constexpr double TwoThirds = 2.0 / 3.0;
using units::Pi; // from the units header, through NoradModels.h

// Solar and lunar constants of the report.
constexpr double ZNS = 1.19459e-5, C1SS = 2.9864797e-6, ZES = 0.01675;
constexpr double ZNL = 1.5835218e-4, C1L = 4.7968065e-7, ZEL = 0.05490;
constexpr double ZCOSIS = 0.91744867, ZSINIS = 0.39785416, ZSINGS = -0.98088458, ZCOSGS = 0.1945905;
// Resonance constants.
constexpr double Q22 = 1.7891679e-6, Q31 = 2.1460748e-6, Q33 = 2.2123015e-7;
constexpr double G22 = 5.7686396, G32 = 0.95240898, G44 = 1.8014998, G52 = 1.0508330, G54 = 4.4108898;
constexpr double ROOT22 = 1.7891679e-6, ROOT32 = 3.7393792e-7, ROOT44 = 7.3636953e-9, ROOT52 = 1.1428639e-7,
                 ROOT54 = 2.1765803e-9;
constexpr double FASX2 = 0.13130908, FASX4 = 2.8843198, FASX6 = 0.37448087; // rad, synchronous phases
constexpr double THDT = 4.3752691e-3; // rad/min, rotation rate of the Earth
constexpr double StepMax = 720.0;     // minutes, longest integration step

// sin and cos of the fixed phases of the resonance terms, computed once: each term's
// sin(u - g) and cos(u - g) then follow from sin u and cos u by the angle-difference rule.
struct Phase {
    double s, c;
    explicit Phase(double g) : s(std::sin(g)), c(std::cos(g)) {}
};

// sin(u - g) and cos(u - g) from su = sin u, cu = cos u.
inline double sinMinus(double su, double cu, const Phase &g)
{
    return su * g.c - cu * g.s;
}
inline double cosMinus(double su, double cu, const Phase &g)
{
    return cu * g.c + su * g.s;
}

// Derivatives of the resonance integrator at the current state: mean-longitude rate, dn/dt, d2n/dt2.
// The sines and cosines of the terms' arguments come from one sincos of the mean longitude (and one of
// the perigee argument for the half-day case) by the multiple-angle and addition rules, instead of one
// sine and one cosine per term; the values agree with the direct ones to the last bits.
void resonanceDerivatives(const DeepSpaceState &s, double &xldot, double &xndot, double &xnddt)
{
    const double sl = std::sin(s.xli), cl = std::cos(s.xli);
    const double s2l = 2.0 * sl * cl, c2l = cl * cl - sl * sl;
    if (s.isynfl) {
        // The three phases of the synchronous terms (the state's fasx2, fasx4, fasx6): fasx2, 2 fasx4, 3
        // fasx6.
        static const Phase p2(FASX2), p4(2.0 * FASX4), p6(3.0 * FASX6);
        const double s3l = s2l * cl + c2l * sl, c3l = c2l * cl - s2l * sl;
        xndot =
            s.del1 * sinMinus(sl, cl, p2) + s.del2 * sinMinus(s2l, c2l, p4) + s.del3 * sinMinus(s3l, c3l, p6);
        xnddt = s.del1 * cosMinus(sl, cl, p2) + 2.0 * s.del2 * cosMinus(s2l, c2l, p4) +
                3.0 * s.del3 * cosMinus(s3l, c3l, p6);
    } else {
        static const Phase g22(G22), g32(G32), g44(G44), g52(G52), g54(G54);
        const double xomi = s.omegaq + s.omgdt * s.atime;
        const double so = std::sin(xomi), co = std::cos(xomi);
        const double s2o = 2.0 * so * co, c2o = co * co - so * so;
        // Arguments without their phases: 2w + l, w + l, -w + l, 2w + 2l, w + 2l, -w + 2l.
        const double s2ol = s2o * cl + c2o * sl, c2ol = c2o * cl - s2o * sl;
        const double sopl = so * cl + co * sl, copl = co * cl - so * sl;
        const double soml = sl * co - cl * so, coml = cl * co + sl * so;
        const double s2o2l = s2o * c2l + c2o * s2l, c2o2l = c2o * c2l - s2o * s2l;
        const double sop2l = so * c2l + co * s2l, cop2l = co * c2l - so * s2l;
        const double som2l = s2l * co - c2l * so, com2l = c2l * co + s2l * so;
        xndot = s.d2201 * sinMinus(s2ol, c2ol, g22) + s.d2211 * sinMinus(sl, cl, g22) +
                s.d3210 * sinMinus(sopl, copl, g32) + s.d3222 * sinMinus(soml, coml, g32) +
                s.d4410 * sinMinus(s2o2l, c2o2l, g44) + s.d4422 * sinMinus(s2l, c2l, g44) +
                s.d5220 * sinMinus(sopl, copl, g52) + s.d5232 * sinMinus(soml, coml, g52) +
                s.d5421 * sinMinus(sop2l, cop2l, g54) + s.d5433 * sinMinus(som2l, com2l, g54);
        xnddt = s.d2201 * cosMinus(s2ol, c2ol, g22) + s.d2211 * cosMinus(sl, cl, g22) +
                s.d3210 * cosMinus(sopl, copl, g32) + s.d3222 * cosMinus(soml, coml, g32) +
                s.d5220 * cosMinus(sopl, copl, g52) + s.d5232 * cosMinus(soml, coml, g52) +
                2.0 * (s.d4410 * cosMinus(s2o2l, c2o2l, g44) + s.d4422 * cosMinus(s2l, c2l, g44) +
                       s.d5421 * cosMinus(sop2l, cop2l, g54) + s.d5433 * cosMinus(som2l, com2l, g54));
    }
    xldot = s.xni + s.xfact;
    xnddt *= xldot;
}

// Lunar quantities at the epoch: the Moon's node, its orbit's inclination to the equator, its mean
// anomaly and perigee terms, and the Sun's mean anomaly.
void lunarQuantitiesAtEpoch(const TleElements &el, DeepSpaceState &s)
{
    s.day = el.epoch - 2415020.0;
    s.xnodce = 4.523602 - 9.2422029e-4 * s.day;
    const double stem = std::sin(s.xnodce), ctem = std::cos(s.xnodce);
    s.zcosil = 0.91375164 - 0.03568096 * ctem;
    s.zsinil = std::sqrt(1.0 - s.zcosil * s.zcosil);
    s.zsinhl = 0.089683511 * stem / s.zsinil;
    s.zcoshl = std::sqrt(1.0 - s.zsinhl * s.zsinhl);
    const double c = 4.7199672 + 0.22997150 * s.day;
    const double gam = 5.8351514 + 0.0019443680 * s.day;
    s.zmol = Modulo2Pi(c - gam);
    double zx = 0.39785416 * stem / s.zsinil;
    const double zy = s.zcoshl * ctem + 0.91744867 * s.zsinhl * stem;
    zx = std::atan2(zx, zy);
    zx = gam + zx - s.xnodce;
    s.zcosgl = std::cos(zx);
    s.zsingl = std::sin(zx);
    s.zmos = Modulo2Pi(6.2565837 + 0.017201977 * s.day);
}

// The perturbing body of one pass: its orbit's angles and its constants.
struct PerturbingBody {
    double zcosg, zsing, zcosi, zsini, zcosh, zsinh;
    double cc, zn, ze;
};

// Values of the satellite's orbit the two passes share.
struct OrbitShape {
    double eq, eqsq, bsq, rteqsq;
    double sinomo, cosomo;
    double xnoi;
};

// Secular and periodic terms of one perturbing body.
struct PassTerms {
    double se, si, sl, sgh, sh;
    double ee2, e3, xi2, xi3, xl2, xl3, xl4, xgh2, xgh3, xgh4, xh2, xh3;
};

PassTerms perturbationTerms(const DeepSpaceState &s, const PerturbingBody &b, const OrbitShape &o)
{
    const double eqsq = o.eqsq, bsq = o.bsq, sinomo = o.sinomo, cosomo = o.cosomo;
    const double a1 = b.zcosg * b.zcosh + b.zsing * b.zcosi * b.zsinh;
    const double a3 = -b.zsing * b.zcosh + b.zcosg * b.zcosi * b.zsinh;
    const double a7 = -b.zcosg * b.zsinh + b.zsing * b.zcosi * b.zcosh;
    const double a8 = b.zsing * b.zsini;
    const double a9 = b.zsing * b.zsinh + b.zcosg * b.zcosi * b.zcosh;
    const double a10 = b.zcosg * b.zsini;
    const double a2 = s.cosiq * a7 + s.siniq * a8;
    const double a4 = s.cosiq * a9 + s.siniq * a10;
    const double a5 = -s.siniq * a7 + s.cosiq * a8;
    const double a6 = -s.siniq * a9 + s.cosiq * a10;
    const double x1 = a1 * cosomo + a2 * sinomo;
    const double x2 = a3 * cosomo + a4 * sinomo;
    const double x3 = -a1 * sinomo + a2 * cosomo;
    const double x4 = -a3 * sinomo + a4 * cosomo;
    const double x5 = a5 * sinomo;
    const double x6 = a6 * sinomo;
    const double x7 = a5 * cosomo;
    const double x8 = a6 * cosomo;
    const double z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    const double z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    const double z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    double z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * eqsq;
    double z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * eqsq;
    double z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * eqsq;
    const double z11 = -6.0 * a1 * a5 + eqsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    const double z12 =
        -6.0 * (a1 * a6 + a3 * a5) + eqsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    const double z13 = -6.0 * a3 * a6 + eqsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    const double z21 = 6.0 * a2 * a5 + eqsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    const double z22 =
        6.0 * (a4 * a5 + a2 * a6) + eqsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    const double z23 = 6.0 * a4 * a6 + eqsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    z1 = z1 + z1 + bsq * z31;
    z2 = z2 + z2 + bsq * z32;
    z3 = z3 + z3 + bsq * z33;
    const double s3 = b.cc * o.xnoi;
    const double s2 = -0.5 * s3 / o.rteqsq;
    const double s4 = s3 * o.rteqsq;
    const double s1 = -15.0 * o.eq * s4;
    const double s5 = x1 * x3 + x2 * x4;
    const double s6 = x2 * x3 + x1 * x4;
    const double s7 = x2 * x4 - x1 * x3;
    PassTerms t;
    t.se = s1 * b.zn * s5;
    t.si = s2 * b.zn * (z11 + z13);
    t.sl = -b.zn * s3 * (z1 + z3 - 14.0 - 6.0 * eqsq);
    t.sgh = s4 * b.zn * (z31 + z33 - 6.0);
    t.sh = -b.zn * s2 * (z21 + z23);
    // Below 3 degrees the node rate is left out.
    if (s.xqncl < 5.2359877e-2)
        t.sh = 0.0;
    t.ee2 = 2.0 * s1 * s6;
    t.e3 = 2.0 * s1 * s7;
    t.xi2 = 2.0 * s2 * z12;
    t.xi3 = 2.0 * s2 * (z13 - z11);
    t.xl2 = -2.0 * s3 * z2;
    t.xl3 = -2.0 * s3 * (z3 - z1);
    t.xl4 = -2.0 * s3 * (-21.0 - 9.0 * eqsq) * b.ze;
    t.xgh2 = 2.0 * s4 * z32;
    t.xgh3 = 2.0 * s4 * (z33 - z31);
    t.xgh4 = -18.0 * s4 * b.ze;
    t.xh2 = -2.0 * s2 * z22;
    t.xh3 = -2.0 * s2 * (z23 - z21);
    return t;
}

// The Sun's terms kept in the state.
void keepSolarTerms(DeepSpaceState &s, const PassTerms &t)
{
    s.sse = t.se;
    s.ssi = t.si;
    s.ssl = t.sl;
    // sh is 0 whenever the inclination is too small to divide by.
    s.ssh = t.sh == 0.0 ? 0.0 : t.sh / s.siniq;
    s.ssg = t.sgh - s.cosiq * s.ssh;
    s.se2 = t.ee2;
    s.si2 = t.xi2;
    s.sl2 = t.xl2;
    s.sgh2 = t.xgh2;
    s.sh2 = t.xh2;
    s.se3 = t.e3;
    s.si3 = t.xi3;
    s.sl3 = t.xl3;
    s.sgh3 = t.xgh3;
    s.sh3 = t.xh3;
    s.sl4 = t.xl4;
    s.sgh4 = t.xgh4;
}

// The Moon's terms kept in the state, its secular terms added to the Sun's.
void keepLunarTerms(DeepSpaceState &s, const PassTerms &t)
{
    s.ee2 = t.ee2;
    s.e3 = t.e3;
    s.xi2 = t.xi2;
    s.xi3 = t.xi3;
    s.xl2 = t.xl2;
    s.xl3 = t.xl3;
    s.xl4 = t.xl4;
    s.xgh2 = t.xgh2;
    s.xgh3 = t.xgh3;
    s.xgh4 = t.xgh4;
    s.xh2 = t.xh2;
    s.xh3 = t.xh3;
    s.sse += t.se;
    s.ssi += t.si;
    s.ssl += t.sl;
    const double shOverSin = t.sh == 0.0 ? 0.0 : t.sh / s.siniq;
    s.ssg += t.sgh - s.cosiq * shOverSin;
    s.ssh += shOverSin;
}

// Synchronous (24 h) resonance terms; returns the resonance's rate term before the mean motion.
double synchronousResonance(const TleElements &el, DeepSpaceState &s, double eqsq, double aqnv, double xmao,
                            double xlldot, double xpidot)
{
    s.iresfl = 1;
    s.isynfl = 1;
    const double g200 = 1.0 + eqsq * (-2.5 + 0.8125 * eqsq);
    const double g310 = 1.0 + 2.0 * eqsq;
    const double g300 = 1.0 + eqsq * (-6.0 + 6.60937 * eqsq);
    const double f220 = 0.75 * (1.0 + s.cosiq) * (1.0 + s.cosiq);
    const double f311 = 0.9375 * s.siniq * s.siniq * (1.0 + 3.0 * s.cosiq) - 0.75 * (1.0 + s.cosiq);
    double f330 = 1.0 + s.cosiq;
    f330 = 1.875 * f330 * f330 * f330;
    s.del1 = 3.0 * s.xnq * s.xnq * aqnv * aqnv;
    s.del2 = 2.0 * s.del1 * f220 * g200 * Q22;
    s.del3 = 3.0 * s.del1 * f330 * g300 * Q33 * aqnv;
    s.del1 = s.del1 * f311 * g310 * Q31 * aqnv;
    s.fasx2 = FASX2;
    s.fasx4 = FASX4;
    s.fasx6 = FASX6;
    s.xlamo = xmao + el.raan + el.argPerigee - s.thgr;
    double bfact = xlldot + xpidot - THDT;
    bfact = bfact + s.ssl + s.ssg + s.ssh;
    return bfact;
}

// Eccentricity functions of the half-day resonance.
struct HalfDayEccentricity {
    double g201, g211, g310, g322, g410, g422, g520, g533, g521, g532;
};

HalfDayEccentricity halfDayEccentricity(double eq, double eqsq)
{
    const double eoc = eq * eqsq;
    HalfDayEccentricity g;
    g.g201 = -0.306 - (eq - 0.64) * 0.440;
    if (eq <= 0.65) {
        g.g211 = 3.616 - 13.247 * eq + 16.290 * eqsq;
        g.g310 = -19.302 + 117.390 * eq - 228.419 * eqsq + 156.591 * eoc;
        g.g322 = -18.9068 + 109.7927 * eq - 214.6334 * eqsq + 146.5816 * eoc;
        g.g410 = -41.122 + 242.694 * eq - 471.094 * eqsq + 313.953 * eoc;
        g.g422 = -146.407 + 841.880 * eq - 1629.014 * eqsq + 1083.435 * eoc;
        g.g520 = -532.114 + 3017.977 * eq - 5740.0 * eqsq + 3708.276 * eoc;
    } else {
        g.g211 = -72.099 + 331.819 * eq - 508.738 * eqsq + 266.724 * eoc;
        g.g310 = -346.844 + 1582.851 * eq - 2415.925 * eqsq + 1246.113 * eoc;
        g.g322 = -342.585 + 1554.908 * eq - 2366.899 * eqsq + 1215.972 * eoc;
        g.g410 = -1052.797 + 4758.686 * eq - 7193.992 * eqsq + 3651.957 * eoc;
        g.g422 = -3581.69 + 16178.11 * eq - 24462.77 * eqsq + 12422.52 * eoc;
        if (eq <= 0.715)
            g.g520 = 1464.74 - 4664.75 * eq + 3763.64 * eqsq;
        else
            g.g520 = -5149.66 + 29936.92 * eq - 54087.36 * eqsq + 31324.56 * eoc;
    }
    if (eq < 0.7) {
        g.g533 = -919.2277 + 4988.61 * eq - 9064.77 * eqsq + 5542.21 * eoc;
        g.g521 = -822.71072 + 4568.6173 * eq - 8491.4146 * eqsq + 5337.524 * eoc;
        g.g532 = -853.666 + 4690.25 * eq - 8624.77 * eqsq + 5341.4 * eoc;
    } else {
        g.g533 = -37995.78 + 161616.52 * eq - 229838.2 * eqsq + 109377.94 * eoc;
        g.g521 = -51752.104 + 218913.95 * eq - 309468.16 * eqsq + 146349.42 * eoc;
        g.g532 = -40023.88 + 170470.89 * eq - 242699.48 * eqsq + 115605.82 * eoc;
    }
    return g;
}

// Half-day (12 h) resonance terms; returns the resonance's rate term before the mean motion.
double halfDayResonance(const TleElements &el, DeepSpaceState &s, double eq, double eqsq, double aqnv,
                        double xmao, double xlldot, double xnodot)
{
    s.iresfl = 1;
    const HalfDayEccentricity g = halfDayEccentricity(eq, eqsq);
    const double cosq2 = s.cosiq * s.cosiq;
    const double sini2 = s.siniq * s.siniq;
    const double f220 = 0.75 * (1.0 + 2.0 * s.cosiq + cosq2);
    const double f221 = 1.5 * sini2;
    const double f321 = 1.875 * s.siniq * (1.0 - 2.0 * s.cosiq - 3.0 * cosq2);
    const double f322 = -1.875 * s.siniq * (1.0 + 2.0 * s.cosiq - 3.0 * cosq2);
    const double f441 = 35.0 * sini2 * f220;
    const double f442 = 39.3750 * sini2 * sini2;
    const double f522 =
        9.84375 * s.siniq *
        (sini2 * (1.0 - 2.0 * s.cosiq - 5.0 * cosq2) + 0.33333333 * (-2.0 + 4.0 * s.cosiq + 6.0 * cosq2));
    const double f523 = s.siniq * (4.92187512 * sini2 * (-2.0 - 4.0 * s.cosiq + 10.0 * cosq2) +
                                   6.56250012 * (1.0 + 2.0 * s.cosiq - 3.0 * cosq2));
    const double f542 =
        29.53125 * s.siniq * (2.0 - 8.0 * s.cosiq + cosq2 * (-12.0 + 8.0 * s.cosiq + 10.0 * cosq2));
    const double f543 =
        29.53125 * s.siniq * (-2.0 - 8.0 * s.cosiq + cosq2 * (12.0 + 8.0 * s.cosiq - 10.0 * cosq2));
    const double xno2 = s.xnq * s.xnq;
    const double ainv2 = aqnv * aqnv;
    double temp1 = 3.0 * xno2 * ainv2;
    double temp = temp1 * ROOT22;
    s.d2201 = temp * f220 * g.g201;
    s.d2211 = temp * f221 * g.g211;
    temp1 = temp1 * aqnv;
    temp = temp1 * ROOT32;
    s.d3210 = temp * f321 * g.g310;
    s.d3222 = temp * f322 * g.g322;
    temp1 = temp1 * aqnv;
    temp = 2.0 * temp1 * ROOT44;
    s.d4410 = temp * f441 * g.g410;
    s.d4422 = temp * f442 * g.g422;
    temp1 = temp1 * aqnv;
    temp = temp1 * ROOT52;
    s.d5220 = temp * f522 * g.g520;
    s.d5232 = temp * f523 * g.g532;
    temp = 2.0 * temp1 * ROOT54;
    s.d5421 = temp * f542 * g.g521;
    s.d5433 = temp * f543 * g.g533;
    s.xlamo = xmao + el.raan + el.raan - s.thgr - s.thgr;
    double bfact = xlldot + xnodot + xnodot - THDT - THDT;
    bfact = bfact + s.ssl + s.ssh + s.ssh;
    return bfact;
}

} // namespace

void DeepSpaceInit(const TleElements &el, DeepSpaceState &s, double xnodp, double aodp, double xlldot,
                   double omgdot, double xnodot)
{
    s = DeepSpaceState();
    s.thgr = NoradGreenwichSiderealAngle(el.epoch);
    const double eq = el.eccentricity;
    s.xnq = xnodp;
    const double aqnv = 1.0 / aodp;
    s.xqncl = el.inclination;
    s.omegaq = el.argPerigee;
    s.omgdt = omgdot;
    const double xmao = el.meanAnomaly;
    const double xpidot = omgdot + xnodot;
    const double sinq = std::sin(el.raan), cosq = std::cos(el.raan);
    const double eqsq = eq * eq;
    const double bsq = 1.0 - eqsq;
    const double rteqsq = std::sqrt(bsq);
    s.siniq = std::sin(el.inclination);
    s.cosiq = std::cos(el.inclination);
    const double sinomo = std::sin(el.argPerigee), cosomo = std::cos(el.argPerigee);
    lunarQuantitiesAtEpoch(el, s);

    // Two passes, Sun then Moon.
    const OrbitShape orbit{eq, eqsq, bsq, rteqsq, sinomo, cosomo, 1.0 / s.xnq};
    const PerturbingBody sun{ZCOSGS, ZSINGS, ZCOSIS, ZSINIS, cosq, sinq, C1SS, ZNS, ZES};
    keepSolarTerms(s, perturbationTerms(s, sun, orbit));
    const PerturbingBody moon{s.zcosgl,
                              s.zsingl,
                              s.zcosil,
                              s.zsinil,
                              s.zcoshl * cosq + s.zsinhl * sinq,
                              sinq * s.zcoshl - cosq * s.zsinhl,
                              C1L,
                              ZNL,
                              ZEL};
    keepLunarTerms(s, perturbationTerms(s, moon, orbit));

    // Resonance classification.
    s.iresfl = 0;
    s.isynfl = 0;
    double bfact = 0.0;
    if (s.xnq > 0.0034906585 && s.xnq < 0.0052359877)
        bfact = synchronousResonance(el, s, eqsq, aqnv, xmao, xlldot, xpidot);
    else if (s.xnq >= 8.26e-3 && s.xnq <= 9.24e-3 && eq >= 0.5)
        bfact = halfDayResonance(el, s, eq, eqsq, aqnv, xmao, xlldot, xnodot);
    if (s.iresfl) {
        s.xfact = bfact - s.xnq;
        s.xli = s.xlamo;
        s.xni = s.xnq;
    }
    s.atime = 0.0;
    s.savtsn = 1e20;
}

namespace
{

// The integrator goes on from its state when t lies beyond it, on the same side of the epoch.
bool integratorContinues(const DeepSpaceState &s, double t)
{
    return s.atime >= 0.0 ? t >= s.atime : t <= s.atime;
}

} // namespace

int DeepSpaceStepsTo(const DeepSpaceState &s, double t)
{
    if (!s.iresfl)
        return 0;
    const double from = integratorContinues(s, t) ? s.atime : 0.0;
    // A time that is not a number (or beyond any use) takes no step rather than an undefined count.
    const double count = std::ceil(std::fabs(t - from) / StepMax);
    return count <= 1e9 ? static_cast<int>(count) : 0;
}

void DeepSpaceSecular(const TleElements &el, DeepSpaceState &s, DeepSpaceAngles &g, double t)
{
    g.xll += s.ssl * t;
    g.omgasm += s.ssg * t;
    g.xnodes += s.ssh * t;
    g.em = el.eccentricity + s.sse * t;
    g.xinc = el.inclination + s.ssi * t;
    if (g.xinc < 0.0) {
        g.xinc = -g.xinc;
        g.xnodes += Pi;
        g.omgasm -= Pi;
    }
    s.lastSteps = 0;
    if (!s.iresfl)
        return;

    // The integrator goes on from its state while t lies beyond it, on the same side of the epoch;
    // when time goes back past that state (or to the other side of the epoch) it restarts from the
    // epoch, so that a block kept between calls gives what a fresh one gives after a step back.
    if (!integratorContinues(s, t)) {
        s.atime = 0.0;
        s.xli = s.xlamo;
        s.xni = s.xnq;
    }
    // Equal steps of at most 720 minutes from the integrator time to t.
    const double span = t - s.atime;
    const int steps = DeepSpaceStepsTo(s, t);
    if (steps > 0) {
        const double h = span / steps;
        for (int k = 0; k < steps; ++k) {
            double xldot, xndot, xnddt;
            resonanceDerivatives(s, xldot, xndot, xnddt);
            s.xli += xldot * h + xndot * h * h * 0.5;
            s.xni += xndot * h + xnddt * h * h * 0.5;
            s.atime += h;
        }
        s.atime = t;
    }
    s.lastSteps = steps;
    g.xn = s.xni;
    const double theta = s.thgr + THDT * t;
    double xl = s.xli + theta - g.xnodes;
    if (s.isynfl)
        xl -= g.omgasm;
    else
        xl += theta - g.xnodes;
    g.xll = xl;
}

void DeepSpacePeriodic(DeepSpaceState &s, DeepSpaceAngles &g, double t)
{
    const double secularInclination = g.xinc; // the Lyddane form's inclination, before its periodic term
    if (std::fabs(s.savtsn - t) >= 30.0) {
        s.savtsn = t;
        double zm = s.zmos + ZNS * t;
        double zf = zm + 2.0 * ZES * std::sin(zm);
        double sinzf = std::sin(zf);
        double f2 = 0.5 * sinzf * sinzf - 0.25;
        double f3 = -0.5 * sinzf * std::cos(zf);
        const double ses = s.se2 * f2 + s.se3 * f3;
        const double sis = s.si2 * f2 + s.si3 * f3;
        const double sls = s.sl2 * f2 + s.sl3 * f3 + s.sl4 * sinzf;
        const double sghs = s.sgh2 * f2 + s.sgh3 * f3 + s.sgh4 * sinzf;
        const double shs = s.sh2 * f2 + s.sh3 * f3;
        zm = s.zmol + ZNL * t;
        zf = zm + 2.0 * ZEL * std::sin(zm);
        sinzf = std::sin(zf);
        f2 = 0.5 * sinzf * sinzf - 0.25;
        f3 = -0.5 * sinzf * std::cos(zf);
        const double sel = s.ee2 * f2 + s.e3 * f3;
        const double sil = s.xi2 * f2 + s.xi3 * f3;
        const double sll = s.xl2 * f2 + s.xl3 * f3 + s.xl4 * sinzf;
        const double sghl = s.xgh2 * f2 + s.xgh3 * f3 + s.xgh4 * sinzf;
        const double shl = s.xh2 * f2 + s.xh3 * f3;
        s.pe = ses + sel;
        s.pinc = sis + sil;
        s.pl = sls + sll;
        s.pgh = sghs + sghl;
        s.ph = shs + shl;
    }
    g.xinc += s.pinc;
    g.em += s.pe;

    if (s.xqncl >= 0.2) {
        // Direct form.
        const double ph = s.ph / s.siniq;
        const double pgh = s.pgh - s.cosiq * ph;
        g.omgasm += pgh;
        g.xnodes += ph;
        g.xll += s.pl;
    } else {
        // Lyddane form, with the old node reduced to [0, 2pi) and the new node kept on its side.
        const double sinis = std::sin(secularInclination), cosis = std::cos(secularInclination);
        const double oldNode = Modulo2Pi(g.xnodes);
        const double sinok = std::sin(oldNode), cosok = std::cos(oldNode);
        double alfdp = sinis * sinok;
        double betdp = sinis * cosok;
        const double dalf = s.ph * cosok + s.pinc * cosis * sinok;
        const double dbet = -s.ph * sinok + s.pinc * cosis * cosok;
        alfdp += dalf;
        betdp += dbet;
        double xls = g.xll + g.omgasm + cosis * oldNode;
        const double dls = s.pl + s.pgh - s.pinc * oldNode * sinis;
        xls += dls;
        double node = std::atan2(alfdp, betdp);
        if (node < oldNode - Pi)
            node += TwoPi;
        else if (node > oldNode + Pi)
            node -= TwoPi;
        g.xnodes = node;
        g.xll += s.pl;
        g.omgasm = xls - g.xll - std::cos(g.xinc) * g.xnodes;
    }
}

// ---------------------------------------------------------------------------
// SDP4

void NoradInitSDP4(NoradModelParamsSDP4 &p, const TleElements &el)
{
    p = NoradModelParamsSDP4();
    NoradCommonInit(p.near, el);
    p.sinomo = std::sin(el.argPerigee);
    p.cosomo = std::cos(el.argPerigee);
    DeepSpaceInit(el, p.deep, p.near.xnodp, p.near.aodp, p.near.xmdot, p.near.omgdot, p.near.xnodot);
}

int NoradPropagateSDP4(const TleElements &el, NoradModelParamsSDP4 &p, double position[3], double velocity[3],
                       double t)
{
    const NoradModelParamsSGP4 &n = p.near;
    // Secular gravity.
    DeepSpaceAngles g;
    g.xll = el.meanAnomaly + n.xmdot * t;
    g.omgasm = el.argPerigee + n.omgdot * t;
    const double tsq = t * t;
    g.xnodes = el.raan + n.xnodot * t + n.xnodcf * tsq;
    g.xn = n.xnodp;
    DeepSpaceSecular(el, p.deep, g, t);
    if (!(g.xn > 0.0))
        return NoradFailure(NoradMeanMotionOutOfRange, position, velocity);
    // Drag.
    const double tempa = 1.0 - n.c1 * t;
    const double tempe = el.bstar * n.c4 * t;
    const double templ = n.t2cof * tsq;
    const double xkeOverN = XKE / g.xn;
    const double a = std::cbrt(xkeOverN * xkeOverN) * tempa * tempa; // (XKE / n)^(2/3)
    g.em -= tempe;
    g.xll += n.xnodp * templ;
    DeepSpacePeriodic(p.deep, g, t);
    const double xl = g.xll + g.omgasm + g.xnodes;
    return NoradFinalPosition(n, position, velocity, g.xnodes, a, g.em, g.xinc, g.omgasm, xl);
}

// ---------------------------------------------------------------------------
// SDP8

void NoradInitSDP8(NoradModelParamsSDP8 &p, const TleElements &el)
{
    p = NoradModelParamsSDP8();
    NoradSdp8NearInit(p.near, el);
    DeepSpaceInit(el, p.deep, p.near.xnodp, p.near.aodp, p.near.xlldot, p.near.omgdt, p.near.xnodot);
}

int NoradPropagateSDP8(const TleElements &el, NoradModelParamsSDP8 &p, double position[3], double velocity[3],
                       double t)
{
    const NoradModelParamsSGP8 &n = p.near;
    // Secular gravity and drag.
    const double z1 = 0.5 * n.xndt * t * t;
    const double z7 = 3.5 * TwoThirds * z1 / n.xnodp;
    DeepSpaceAngles g;
    g.xll = el.meanAnomaly + n.xlldot * t;
    g.omgasm = el.argPerigee + n.omgdt * t + z7 * n.xgdt1;
    g.xnodes = el.raan + n.xnodot * t + z7 * n.xhdt1;
    g.xn = n.xnodp;
    DeepSpaceSecular(el, p.deep, g, t);
    g.xn += n.xndt * t;
    g.em += n.edot * t;
    g.xll += z1 + z7 * n.xmdt1;
    DeepSpacePeriodic(p.deep, g, t);
    const double xmam = Modulo2Pi(g.xll);
    return NoradSgp8Final(n, position, velocity, xmam, g.em, g.omgasm, g.xnodes, g.xn,
                          std::sin(0.5 * g.xinc));
}
