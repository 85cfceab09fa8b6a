// Helene, Telesto and Calypso, the co-orbital satellites of Dione and Tethys:
// short trigonometric series in rectangular ecliptic J2000 coordinates.
#include "astro/SatelliteTheories.h"

#include <cmath>
#include <iterator>

namespace
{

// Days from JD 2451545.0
constexpr double CoorbitalEpoch = 2451545.0;

// Evaluated as phase + rate * t, with t in days from CoorbitalEpoch, so phase is the angle at JD
// 2451545.0.
struct LinearArgument {
    double phase; // rad
    double rate;  // rad/day
};

// The multipliers combine the four arguments into one angle: {0, 1, 0, -1} stands for A2 - A4.
// Coefficients are whole numbers, so a term resolves no finer than 1e-6 AU, about 150 km.
struct CoorbitalTerm {
    int m[4];      // multipliers of the arguments A1..A4
    int cosine[3]; // x, y, z coefficients of cos, 1e-6 AU
    int sine[3];   // x, y, z coefficients of sin, 1e-6 AU
};

// The terms pointer refers to one of the static tables below; multipliers are meaningful only with
// the arguments of the same entry.
struct CoorbitalSeries {
    LinearArgument arguments[4];
    const CoorbitalTerm *terms;
    int count;
};

constexpr CoorbitalTerm HeleneTerms[] = {
    {{0, 0, 0, 1}, {-2396, -399, 442}, {557, -2152, 1074}},
    {{0, 0, 1, 0}, {0, 0, 0}, {0, 5, 10}},
    {{0, 1, 0, -1}, {-67, 264, -132}, {294, 48, -53}},
    {{0, 1, 0, 1}, {-66, 265, -133}, {-295, -47, 53}},
    {{0, 2, 0, -1}, {15, 16, -10}, {19, -14, 6}},
    {{0, 2, 0, 1}, {15, 17, -10}, {-19, 14, -6}},
    {{0, 3, 0, -1}, {2, 0, 0}, {0, -2, 0}},
    {{0, 3, 0, 1}, {2, 0, 0}, {0, 2, 0}},
    {{1, 0, 0, -1}, {-2, 8, -4}, {9, 0, -2}},
    {{1, 0, 0, 1}, {0, 2, 0}, {-3, 0, 0}},
};

constexpr CoorbitalTerm TelestoTerms[] = {
    {{0, 0, 0, 1}, {-1933, -253, 320}, {372, -1733, 873}},
    {{0, 0, 1, 0}, {0, 0, 0}, {2, 10, 19}},
    {{0, 1, 0, -1}, {-6, 29, -15}, {32, 4, -5}},
    {{0, 1, 0, 1}, {-6, 29, -15}, {-33, -4, 5}},
    {{1, 0, 0, -1}, {0, 7, -3}, {7, 0, 0}},
    {{1, 0, 0, 1}, {0, 2, 0}, {-2, 0, 0}},
};

constexpr CoorbitalTerm CalypsoTerms[] = {
    {{0, 0, 0, 1}, {651, 1615, -910}, {-1846, 652, -163}},
    {{0, 0, 1, 0}, {0, 0, 0}, {5, 27, 52}},
    {{0, 1, -1, 0}, {0, 0, -2}, {0, 0, 0}},
    {{0, 1, 0, -1}, {-78, 27, -7}, {27, 68, -38}},
    {{0, 1, 0, 1}, {-77, 28, -7}, {-28, -67, 38}},
    {{0, 1, 1, 0}, {0, 0, -2}, {0, 0, 0}},
    {{0, 2, 0, -1}, {-2, 0, 0}, {0, 2, 0}},
    {{0, 2, 0, 1}, {-2, 0, 0}, {0, -2, 0}},
    {{1, 0, 0, -1}, {-4, 0, 0}, {0, 3, -2}},
    {{1, 0, 0, 1}, {-11, 4, 0}, {-4, -10, 6}},
};

// Entry order is the public index: 0 Helene, 1 Telesto, 2 Calypso. The second argument is slow in
// each entry (Helene: 2 pi / 0.00802443, about 783 days), so its terms modulate the fast ones.
// Counts come from std::size and follow the tables when rows are added.
constexpr CoorbitalSeries Coorbitals[3] = {
    {{{3.27342548, 2.29427177},
      {1.30770422, -0.00802443},
      {0.77232982, 2.29714724},
      {3.07410251, 2.29571726}},
     HeleneTerms,
     int(std::size(HeleneTerms))},
    {{{6.2423359, 3.32489098}, {4.62624497, -0.00948045}, {0.04769409, 3.33170385}, {3.24465053, 3.32830561}},
     TelestoTerms,
     int(std::size(TelestoTerms))},
    {{{5.4138476, -3.32489617}, {1.36874776, 0.00946761}, {5.64157287, -3.33170262}, {3.2507488, 3.32830561}},
     CalypsoTerms,
     int(std::size(CalypsoTerms))},
};

} // namespace

int SaturnCoorbitalPosition(int index, double position[3], double day)
{
    // Tested before anything is written, so a refused index leaves position as the caller had it.
    if (index < 0 || index > 2)
        return -1;
    const CoorbitalSeries &series = Coorbitals[index];
    const double t = day - CoorbitalEpoch;
    double A[4];
    for (int j = 0; j < 4; ++j)
        A[j] = series.arguments[j].phase + series.arguments[j].rate * t;

    double x = 0.0, y = 0.0, z = 0.0;
    // At t = 0 Helene's first term has a = A4 = 3.07410251, cos a = -0.99772 and sin a = 0.06744,
    // which adds -2396 * -0.99772 + 557 * 0.06744 = 2428.1 to x, or 0.0024281 AU.
    for (int i = 0; i < series.count; ++i) {
        const CoorbitalTerm &term = series.terms[i];
        const double a = term.m[0] * A[0] + term.m[1] * A[1] + term.m[2] * A[2] + term.m[3] * A[3];
        const double c = std::cos(a);
        const double s = std::sin(a);
        x += term.cosine[0] * c + term.sine[0] * s;
        y += term.cosine[1] * c + term.sine[1] * s;
        z += term.cosine[2] * c + term.sine[2] * s;
    }
    // The sums are in units of 1e-6 AU until here.
    position[0] = x * 1e-6;
    position[1] = y * 1e-6;
    position[2] = z * 1e-6;
    return 0;
}
