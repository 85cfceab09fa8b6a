// GUST86 (Laskar & Jacobson 1987): the five main satellites of Uranus.
#include "app/Units.h"
#include "astro/SatelliteTheories.h"
#include "astro/SatelliteTheoriesCache.h"
#include "astro/SatelliteTheoryTables.h"

#include "ephemeris/Precession.h"

#include <cmath>

namespace
{

// JD of the theory's time origin (1980 January 1.0)
constexpr double Gust86Epoch = 2444239.5;

// AU^3/day^2, Uranus plus satellite
constexpr double Gust86Mu[5] = {1.291892353675174e-08, 1.291910570526396e-08, 1.291910102284198e-08,
                                1.291942656265575e-08, 1.29193596709132e-08};

// Uranus equator (theory frame) -> ecliptic and equinox J2000
constexpr double Gust86ToEcliptic[3][3] = {
    {0.9753206632086812, 0.06194425668001473, 0.21192572515515595},
    {-0.20064446109817835, -0.15193285166408493, 0.9678110398294911},
    {0.0921488152327519, -0.9864478281437795, -0.1357544776485127},
};

// One cache per thread, so concurrent callers need no lock. Its 30 values are the six elements of
// each of the five satellites, evaluated together.
CachedSatelliteElements<30> &gust86Cache()
{
    thread_local CachedSatelliteElements<30> cache;
    return cache;
}

// Weighted sum of the five an and five ae angles. The ai angles never enter, so periodic terms do
// not depend on them.
double termArgument(const Gust86Term &term, const double an[5], const double ae[5])
{
    double argument = 0.0;
    for (int j = 0; j < 5; ++j)
        argument += term.an[j] * an[j] + term.ae[j] * ae[j];
    return argument;
}

} // namespace

// t is in days from Gust86Epoch. Satellite s fills elements[6 * s] to elements[6 * s + 5] in the
// order n, lambda, k, h, q, p; satellite 2, for instance, takes 12 to 17.
void Gust86Elements(double elements[30], double t)
{
    const Gust86Arguments &g = Gust86SecularArguments;
    double an[5], ae[5], ai[5];
    for (int j = 0; j < 5; ++j) {
        // fmod keeps the sign of its dividend, so angles can be negative for dates before the
        // epoch; sin and cos accept that. Dropping whole turns leaves the term arguments
        // equivalent only while the multipliers in termArgument are whole numbers.
        an[j] = std::fmod(g.fqn[j] * t + g.phn[j], units::TwoPi);
        ae[j] = std::fmod(g.fqe[j] * t + g.phe[j], units::TwoPi);
        ai[j] = std::fmod(g.fqi[j] * t + g.phi[j], units::TwoPi);
    }

    for (int s = 0; s < 5; ++s) {
        const Gust86Satellite &sat = Gust86Satellites[s];
        double *e = elements + 6 * s;

        double n = sat.meanMotion;
        for (int i = 0; i < sat.meanMotionCount; ++i)
            n += sat.meanMotionTerms[i].amplitude * std::cos(termArgument(sat.meanMotionTerms[i], an, ae));

        // Not folded to one turn here, so lambda keeps growing with t.
        double lambda = sat.meanLongitude + sat.meanLongitudeRate * t;
        for (int i = 0; i < sat.meanLongitudeCount; ++i)
            lambda += sat.meanLongitudeTerms[i].amplitude *
                      std::sin(termArgument(sat.meanLongitudeTerms[i], an, ae));

        // k collects the cosines and h the sines of the same arguments: first the five secular
        // terms, then the periodic ones. Both sums must use the same amplitudes and angles to
        // describe one vector.
        double k = 0.0, h = 0.0;
        for (int j = 0; j < 5; ++j) {
            k += sat.secularE[j] * std::cos(ae[j]);
            h += sat.secularE[j] * std::sin(ae[j]);
        }
        for (int i = 0; i < sat.zCount; ++i) {
            const double argument = termArgument(sat.zTerms[i], an, ae);
            k += sat.zTerms[i].amplitude * std::cos(argument);
            h += sat.zTerms[i].amplitude * std::sin(argument);
        }

        // Secular terms only: q and p get no periodic series.
        double q = 0.0, p = 0.0;
        for (int j = 0; j < 5; ++j) {
            q += sat.secularI[j] * std::cos(ai[j]);
            p += sat.secularI[j] * std::sin(ai[j]);
        }

        e[0] = n;
        e[1] = lambda;
        e[2] = k;
        e[3] = h;
        e[4] = q;
        e[5] = p;
    }
}

// index must be 0 to 4, since it selects Gust86Mu without a check. The small lambda only swaps the
// argument order to the one the cache calls with.
void UranusSatellitePositionAt(int index, double position[3], double seriesDay, double positionDay)
{
    CachedSatellitePosition(
        gust86Cache(), [](double t, double *values) { Gust86Elements(values, t); }, Gust86Epoch,
        Gust86ToEcliptic, Gust86Mu[index], index, position, seriesDay, positionDay);
}

void UranusSatellitePosition(int index, double position[3], double day)
{
    UranusSatellitePositionAt(index, position, day, day);
}
