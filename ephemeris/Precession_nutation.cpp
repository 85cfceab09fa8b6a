// Nutation series of 78 luni-solar terms, valid from -4000 to 8000 and faded
// to zero over the last 100 days at each end of that range.
#include "ephemeris/Precession.h"

#include "app/Units.h"
#include "ephemeris/ReferenceTables.h"

#include <cmath>

namespace
{

constexpr double FirstDay = 259957.5;   // no nutation at or before
constexpr double LastDay = 4643099.5;   // no nutation at or after
constexpr double TaperStart = 260057.5; // full series from here
constexpr double TaperEnd = 4642999.5;  // full series up to here

struct NutationCache {
    double date = -1e-100;
    double dpsi = 0.0, deps = 0.0;
};
thread_local NutationCache Cache; // of the calling thread

} // namespace

void NutationSeries(double jd, double &dpsi, double &deps)
{
    if (jd <= FirstDay || jd >= LastDay) {
        dpsi = 0.0;
        deps = 0.0;
        return;
    }
    if (std::fabs(jd - Cache.date) > 1.0 / 24.0) {
        const double T = (jd - 2451545.0) / 36525.0;
        // Fundamental arguments (IAU 2000B linear expressions), arc seconds.
        const double l = (485868.249036 + 1717915923.2178 * T) * units::ArcsecondsToRadians;
        const double lp = (1287104.79305 + 129596581.0481 * T) * units::ArcsecondsToRadians;
        const double F = (335779.526232 + 1739527262.8478 * T) * units::ArcsecondsToRadians;
        const double D = (1072260.70369 + 1602961601.209 * T) * units::ArcsecondsToRadians;
        const double Om = (450160.398036 - 6962890.5431 * T) * units::ArcsecondsToRadians;
        double sumPsi = 0.0, sumEps = 0.0;
        for (const NutationTerm &t : NutationSeriesTerms) {
            const double a = t.l * l + t.lp * lp + t.F * F + t.D * D + t.Om * Om;
            const double s = std::sin(a), c = std::cos(a);
            sumPsi += (t.dpsiSin + t.dpsiSinT * T) * s + t.dpsiCos * c;
            sumEps += (t.depsCos + t.depsCosT * T) * c + t.depsSin * s;
        }
        // Frame-bias and precession-rate corrections, arc seconds.
        Cache.dpsi = (1e-7 * sumPsi - 0.29965 * T - 0.041775 - 0.0015835) * units::ArcsecondsToRadians;
        Cache.deps = (1e-7 * sumEps - 0.0068192 - 0.02524 * T + 0.0016339) * units::ArcsecondsToRadians;
        Cache.date = jd;
    }
    double factor = 1.0;
    if (jd < TaperStart)
        factor = 1.0 - (TaperStart - jd) / 100.0;
    else if (jd > TaperEnd)
        factor = 1.0 - (jd - TaperEnd) / 100.0;
    dpsi = Cache.dpsi * factor;
    deps = Cache.deps * factor;
}
