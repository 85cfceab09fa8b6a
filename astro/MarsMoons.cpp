// Series of Phobos and Deimos: mean elements on the equator of Mars, as a
// constant part plus periodic terms in time (Lainey, Dehant & Paetzold 2007).
//
// The term lists come from the generated tables. When the complete published
// lists are not available there, only the leading term of every list is built
// in; the positions then differ from the complete series by up to about 5 km
// for Phobos and 20 km for Deimos.
#include "app/Units.h"
#include "astro/SatelliteTheories.h"
#include "astro/SatelliteTheoriesCache.h"
#include "astro/SatelliteTheoryTables.h"

#include "ephemeris/Precession.h"

#include <cmath>

namespace
{

// Offset of the series time x = JD - 2451545 + 6491.5 days
constexpr double MarsSeriesOrigin = 2451545.0 - 6491.5;

struct MarsSatelliteConstants {
    double mu;         // AU^3/day^2, Mars plus satellite
    double meanMotion; // rad/day
    double quadratic;  // rad/day^2, coefficient of x^2 in the mean longitude
    double base[6];    // a AU, lambda0 rad, k0, h0, q0, p0
};

constexpr MarsSatelliteConstants MarsConstants[2] = {
    {9.549547741038312e-11,
     19.7020556283139,
     1.657852042683113e-10,
     {6.26916188e-05, 2.09129739264173, -5.774003141e-07, 6.18505279e-07, -5.75018919826e-05,
      -5.40676493351e-05}},
    {9.54954762276812e-11,
     4.9770138896523,
     -2.331793571572226e-14,
     {0.00015681340867, -1.91675378107402, -2.39579419518e-05, 2.57893300229e-05, -0.0056443721379635,
      -0.005312180697856}},
};

// J2000 equator -> J2000 ecliptic
constexpr double EquatorToEcliptic[3][3] = {
    {0.9999999999998848, -4.799655442984222e-07, 0.0},
    {4.403598133110236e-07, 0.9174821370868568, 0.3977769829016507},
    {-1.90919246107775e-07, -0.3977769829016049, 0.9174821370869625},
};

enum { MarsSemiMajorAxisSeries = 0, MarsMeanLongitudeSeries = 1, MarsZSeries = 2, MarsZetaSeries = 3 };

struct MarsCache {
    CachedSatelliteElements<12> elements;
    double rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // Mars equator of date -> ecliptic J2000
};

MarsCache &marsCache()
{
    thread_local MarsCache cache;
    return cache;
}

// Mars equator (node on the J2000 equator at the IAU pole's right ascension + 90 deg) -> ecliptic J2000
void buildMarsRotation(double day, double rotation[3][3])
{
    const double T = (day - 2451545.0) / 36525.0;
    const double node = (47.68143 - 0.1061 * T) * units::DegreesToRadians;
    const double inclination = (37.1135 + 0.0609 * T) * units::DegreesToRadians;
    const double cn = std::cos(node), sn = std::sin(node);
    const double ci = std::cos(inclination), si = std::sin(inclination);
    const double toEquator[3][3] = {
        {cn, -sn * ci, sn * si},
        {sn, cn * ci, -cn * si},
        {0.0, si, ci},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rotation[r][c] = EquatorToEcliptic[r][0] * toEquator[0][c] +
                             EquatorToEcliptic[r][1] * toEquator[1][c] +
                             EquatorToEcliptic[r][2] * toEquator[2][c];
}

} // namespace

void MarsSatelliteSeries(int index, double elements[6], double x)
{
    const MarsSatelliteConstants &constants = MarsConstants[index];
    const MarsSeriesTerms &lists = MarsSatelliteTerms[index];
    for (int i = 0; i < 6; ++i)
        elements[i] = constants.base[i];

    for (int series = MarsSemiMajorAxisSeries; series <= MarsZetaSeries; ++series) {
        const MarsSeriesTerm *terms = lists.terms[series];
        for (int i = lists.counts[series] - 1; i >= 0; --i) {
            const double argument = terms[i].phase + terms[i].frequency * x;
            switch (series) {
            case MarsSemiMajorAxisSeries:
                elements[0] += terms[i].amplitude * std::cos(argument);
                break;
            case MarsMeanLongitudeSeries:
                elements[1] += terms[i].amplitude * std::cos(argument);
                break;
            case MarsZSeries:
                elements[2] += terms[i].amplitude * std::cos(argument);
                elements[3] += terms[i].amplitude * std::sin(argument);
                break;
            default:
                elements[4] += terms[i].amplitude * std::cos(argument);
                elements[5] += terms[i].amplitude * std::sin(argument);
                break;
            }
        }
    }
    elements[1] += (constants.quadratic * x + constants.meanMotion) * x;
}

void MarsSatelliteElements(double elements[12], double x)
{
    MarsSatelliteSeries(0, elements, x);
    MarsSatelliteSeries(1, elements + 6, x);
}

void MarsSatellitePositionAt(int index, double position[3], double seriesDay, double positionDay)
{
    MarsCache &cache = marsCache();
    if (cache.elements.update(seriesDay, seriesDay - MarsSeriesOrigin,
                              [](double x, double *values) { MarsSatelliteElements(values, x); }))
        buildMarsRotation(seriesDay, cache.rotation);

    double local[3];
    EquinoctialPositionFromSemiMajorAxis(cache.elements.elements + 6 * index, local, MarsConstants[index].mu,
                                         positionDay - seriesDay);
    RotateSatellitePosition(cache.rotation, local, position);
}

void MarsSatellitePosition(int index, double position[3], double day)
{
    MarsSatellitePositionAt(index, position, day, day);
}
