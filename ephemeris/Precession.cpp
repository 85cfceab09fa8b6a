// Long-term precession of Vondrak, Capitaine & Wallace (2011): precession
// angles, mean obliquity and the ecliptic and equator pole quantities.
#include "ephemeris/Precession.h"
#include "app/Units.h"

#include <cmath>
#include <cstddef>

namespace
{

// Periodic terms: 1/P (P in Julian centuries), cosine coefficients, sine
// coefficients, arc seconds.
struct AngleTerm {
    double inversePeriod, cPsi, cOmega, cChi, sPsi, sOmega, sChi;
};
struct PairTerm {
    double inversePeriod, cA, cB, sA, sB;
};

// psi_A, omega_A, chi_A. Only the first two rows of the published 18-row
// table are in the project's sources; the sixteen others (and the chi_A
// coefficients of the periods 202.00, 315.00, 136.32, 490.00) are not, so
// the angles psi_A, omega_A, chi_A carry an error of up to a few tens of arc
// seconds. The mean obliquity, the one quantity the program uses, is complete.
const AngleTerm AngleTerms[] = {
    {1.0 / 402.90, -22206.325946, 1267.727824, -13765.924050, -3243.236469, -8571.476251, -2206.967126},
    {1.0 / 256.75, 12236.649447, 1702.324248, 13511.858383, -3969.723769, 5309.796459, -4186.752711},
};

// p_A and epsilon_A (only the epsilon_A columns are used; the p_A columns are
// kept as zero since nothing reads them).
const PairTerm ObliquityTerms[10] = {
    {1.0 / 409.90, 0.0, 753.872780, 0.0, -1704.720302}, {1.0 / 396.15, 0.0, -247.805823, 0.0, -862.308358},
    {1.0 / 537.22, 0.0, 379.471484, 0.0, 447.832178},   {1.0 / 402.90, 0.0, -53.880558, 0.0, -889.571909},
    {1.0 / 417.15, 0.0, -90.109153, 0.0, 190.402846},   {1.0 / 288.92, 0.0, -353.600190, 0.0, -56.564991},
    {1.0 / 4043.00, 0.0, -63.115353, 0.0, -296.222622}, {1.0 / 306.00, 0.0, -28.248187, 0.0, -75.859952},
    {1.0 / 277.00, 0.0, 17.703387, 0.0, 67.473503},     {1.0 / 203.00, 0.0, 38.911307, 0.0, 3.014055},
};

// Ecliptic pole P_A, Q_A (Vondrak et al. 2011, table 1).
const PairTerm EclipticPoleTerms[8] = {
    {1.0 / 708.15, -5486.751211, -684.661560, 667.666730, -5523.863691},
    {1.0 / 2309.00, -17.127623, 2446.283880, -2354.886252, -549.747450},
    {1.0 / 1620.00, -617.517403, 399.671049, -428.152441, -310.998056},
    {1.0 / 492.20, 413.442940, -356.652376, 376.202861, 421.535876},
    {1.0 / 1183.00, 78.614193, -186.387003, 184.778874, -36.776172},
    {1.0 / 622.00, -180.732815, -316.800070, 335.321713, -145.278396},
    {1.0 / 882.00, -87.676083, 198.296701, -185.138669, -34.744450},
    {1.0 / 547.00, 46.140315, 101.135679, -120.972830, 22.885731},
};

// Equator pole X_A, Y_A (Vondrak et al. 2011, table 2).
const PairTerm EquatorPoleTerms[14] = {
    {1.0 / 256.75, -819.940624, 75004.344875, 81491.287984, 1558.515853},
    {1.0 / 708.15, -8444.676815, 624.033993, 787.163481, 7774.939698},
    {1.0 / 274.20, 2600.009459, 1251.136893, 1251.296102, -2219.534038},
    {1.0 / 241.45, 2755.175630, -1102.212834, -1257.950837, -2523.969396},
    {1.0 / 2309.00, -167.659835, -2660.664980, -2966.799730, 247.850422},
    {1.0 / 492.20, 871.855056, 699.291817, 639.744522, -846.485643},
    {1.0 / 396.10, 44.769698, 153.167220, 131.600209, -1393.124055},
    {1.0 / 288.90, -512.313065, -950.865637, -445.040117, 368.526116},
    {1.0 / 231.10, -819.415595, 499.754645, 584.522874, 749.045012},
    {1.0 / 1610.00, -538.071099, -145.188210, -89.756563, 444.704518},
    {1.0 / 620.00, -189.793622, 558.116553, 524.429630, 235.934465},
    {1.0 / 157.87, -402.922932, -23.923029, -13.549067, 374.049623},
    {1.0 / 220.30, 179.516345, -165.405086, -210.157124, -171.330180},
    {1.0 / 1200.00, -9.814756, 9.344131, -44.919798, -22.899655},
};

// One-slot caches of the calling thread.
struct AngleCache {
    double date = -1e100;
    double epsA = 0, chiA = 0, omegaA = 0, psiA = 0;
};
struct PoleCache {
    double date = -1e100;
    double pA = 0, qA = 0, xA = 0, yA = 0, epsA = 0;
};
thread_local AngleCache Angles;
thread_local PoleCache Poles;
thread_local double LastMeanObliquity = 0.0;

// Adds the periodic terms at T (Julian centuries) to a (columns A) and b (columns B), arc seconds.
template <std::size_t N> void SumPairTerms(const PairTerm (&terms)[N], double T, double &a, double &b)
{
    for (const PairTerm &term : terms) {
        const double angle = units::TwoPi * T * term.inversePeriod;
        const double c = std::cos(angle), s = std::sin(angle);
        a += term.cA * c + term.sA * s;
        b += term.cB * c + term.sB * s;
    }
}

// Periodic part of epsilon_A, arc seconds.
double ObliquityPeriodicSum(double T)
{
    double sum = 0.0;
    for (const PairTerm &term : ObliquityTerms) {
        const double a = units::TwoPi * T * term.inversePeriod;
        sum += term.cB * std::cos(a) + term.sB * std::sin(a);
    }
    return sum;
}

double ObliquityArcseconds(double T)
{
    return 84028.206305 + T * (0.3624445 + T * (-4.039e-5 - 1.1e-7 * T)) + ObliquityPeriodicSum(T);
}

} // namespace

void LongTermPrecessionAngles(double jd, double &epsA, double &chiA, double &omegaA, double &psiA)
{
    if (std::fabs(jd - Angles.date) > 1.0) {
        Angles.date = jd;
        const double T = (jd - 2451545.0) / 36525.0;
        double psi = 0.0, omega = 0.0, chi = 0.0;
        for (const AngleTerm &term : AngleTerms) {
            const double a = units::TwoPi * T * term.inversePeriod;
            const double c = std::cos(a), s = std::sin(a);
            psi += term.cPsi * c + term.sPsi * s;
            omega += term.cOmega * c + term.sOmega * s;
            chi += term.cChi * c + term.sChi * s;
        }
        psi += 8473.343527 + T * (5042.7980307 + T * (-0.00740913 + 2.89e-7 * T));
        omega += 84283.175915 + T * (-0.4436568 + T * (1.46e-6 + 1.51e-7 * T));
        chi += -19.65727 + T * (0.0790159 + T * (1.472e-5 - 6.1e-8 * T));
        Angles.psiA = psi * units::ArcsecondsToRadians;
        Angles.omegaA = omega * units::ArcsecondsToRadians;
        Angles.chiA = chi * units::ArcsecondsToRadians;
        Angles.epsA = ObliquityArcseconds(T) * units::ArcsecondsToRadians;
        LastMeanObliquity = Angles.epsA;
    }
    epsA = Angles.epsA;
    chiA = Angles.chiA;
    omegaA = Angles.omegaA;
    psiA = Angles.psiA;
}

double LongTermMeanObliquity(double jd)
{
    double eps, chi, omega, psi;
    LongTermPrecessionAngles(jd, eps, chi, omega, psi);
    return eps;
}

void LongTermPoleQuantities(double jd, double &pA, double &qA, double &xA, double &yA, double &epsA)
{
    if (std::fabs(jd - Poles.date) > 1.0) {
        Poles.date = jd;
        const double T = (jd - 2451545.0) / 36525.0;
        double p = 0.0, q = 0.0, x = 0.0, y = 0.0;
        SumPairTerms(EclipticPoleTerms, T, p, q);
        SumPairTerms(EquatorPoleTerms, T, x, y);
        p += 5851.607687 + T * (-0.1189 + T * (-2.8913e-4 + 1.01e-7 * T));
        q += -1600.8863 + T * (1.1689818 + T * (-2e-7 - 4.37e-7 * T));
        x += 5453.282155 + T * (0.4252841 + T * (-3.7173e-4 - 1.52e-7 * T));
        y += -73750.93035 + T * (-0.7675452 + T * (-1.8725e-4 + 2.31e-7 * T));
        Poles.pA = p * units::ArcsecondsToRadians;
        Poles.qA = q * units::ArcsecondsToRadians;
        Poles.xA = x * units::ArcsecondsToRadians;
        Poles.yA = y * units::ArcsecondsToRadians;
        Poles.epsA = ObliquityArcseconds(T) * units::ArcsecondsToRadians;
        LastMeanObliquity = Poles.epsA;
    }
    pA = Poles.pA;
    qA = Poles.qA;
    xA = Poles.xA;
    yA = Poles.yA;
    epsA = Poles.epsA;
}

double CachedMeanObliquity()
{
    return LastMeanObliquity;
}
