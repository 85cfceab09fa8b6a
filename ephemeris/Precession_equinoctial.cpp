// Kepler solver for orbits given in equinoctial elements.
#include "app/Units.h"
#include "ephemeris/Precession.h"

#include <cmath>

namespace
{
// Newton iterations allowed; the step falls below 1e-14 in a handful for any
// eccentricity below 1, so the cap only stops non-finite input.
constexpr int MaximumNewtonSteps = 100;
} // namespace

// For an eccentricity below 1 the divisor, 1 - k cos F - h sin F, stays positive, so each Newton
// step is defined. With maxSteps 0 the starting value is returned unchanged.
double SolveEquinoctialKepler(double lambda, double k, double h, double firstF, double tolerance,
                              int maxSteps)
{
    double F = firstF;
    for (int step = 0; step < maxSteps; ++step) {
        const double dF =
            (lambda - F + k * std::sin(F) - h * std::cos(F)) / (1.0 - k * std::cos(F) - h * std::sin(F));
        F += dF;
        // The negated test also ends the loop when dF is NaN, which a plain "<=" would not.
        if (!(std::fabs(dF) > tolerance))
            break;
    }
    return F;
}

void EquinoctialPosition(const double elements[6], double position[3], double a, double n, double t)
{
    const double lambda0 = elements[1];
    const double k = elements[2];
    const double h = elements[3];
    const double q = elements[4];
    const double p = elements[5];

    const double lambda = std::fmod(lambda0 + n * t, units::TwoPi);
    // The starting value is the first-order solution in the eccentricity, with lambda put in place
    // of F.
    const double F = SolveEquinoctialKepler(
        lambda, k, h, lambda - k * std::sin(lambda) + h * std::cos(lambda), 1e-14, MaximumNewtonSteps);
    const double s = std::sin(F);
    const double c = std::cos(F);
    // Requires k*k + h*h below 1. X and Y are the coordinates within the orbital plane.
    const double beta = (h * c - k * s) / (1.0 + std::sqrt(1.0 - k * k - h * h));
    const double X = a * (c - k - h * beta);
    const double Y = a * (s - h + k * beta);

    const double v = std::sqrt(1.0 - q * q - p * p);
    // Tilts the orbital plane into the reference frame; with p = q = 0 the position is (X, Y, 0).
    position[0] = (1.0 - 2.0 * p * p) * X + 2.0 * p * q * Y;
    position[1] = 2.0 * p * q * X + (1.0 - 2.0 * q * q) * Y;
    position[2] = 2.0 * v * (q * Y - p * X);
}

void EquinoctialPositionFromMeanMotion(const double elements[6], double position[3], double mu, double t)
{
    const double n = elements[0];
    // Kepler's third law, mu = n * n * a^3, so mu must use the same length and time units as a and
    // t.
    const double a = std::cbrt(mu / (n * n));
    EquinoctialPosition(elements, position, a, n, t);
}

void EquinoctialPositionFromSemiMajorAxis(const double elements[6], double position[3], double mu, double t)
{
    const double a = elements[0];
    const double n = std::sqrt(mu / (a * a * a));
    EquinoctialPosition(elements, position, a, n, t);
}
