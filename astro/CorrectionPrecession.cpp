// Precession of an equatorial direction between the mean equator and equinox
// of J2000 and those of the current computation date: the three-angle rotation
// zeta, z, theta of the IAU 2006 precession (Capitaine, Wallace & Chapront 2003,
// "P03"), and its exact inverse back to J2000. The angles are cached for the whole process: the stars pass
// calls this from several threads at once, so the shared entry is written only
// under a lock and every thread reads a private copy of it, checked against a
// generation number that each refill advances.
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace
{

struct PrecessionAngles {
    bool filled = false;  // false until the first computation
    double date = 1e-100; // JD UT the angles were computed for
    bool toJ2000 = false; // direction they were computed for
    double zeta = 0.0;    // rad
    double z = 0.0;       // rad
    double cosTheta = 1.0;
    double sinTheta = 0.0;
    std::uint64_t generation = 0; // refill count of the shared entry this copy was taken from

    // The angles serve any date within one day of theirs, for the same direction
    bool serves(double day, bool flag) const
    {
        return filled && toJ2000 == flag && std::fabs(day - date) <= 1.0;
    }
};

std::mutex sharedAnglesMutex;
PrecessionAngles sharedAngles;                  // guarded by sharedAnglesMutex
std::atomic<std::uint64_t> sharedGeneration{1}; // advanced after every refill of sharedAngles
thread_local PrecessionAngles threadAngles;     // this thread's copy of sharedAngles

void computeAngles(PrecessionAngles &angles, double day, bool toJ2000)
{
    // Julian centuries from J2000.0 (JD 2451545.0); the date is UT, whose difference from TT moves the
    // angles by less than a thousandth of an arcsecond.
    const double T = (day - 2451545.0) / 36525.0;
    double zeta =
        2.650545 + T * (2306.083227 + T * (0.2988499 + T * (0.01801828 + T * (-5.971e-6 + T * -3.173e-7))));
    double z =
        -2.650545 + T * (2306.077181 + T * (1.0927348 + T * (0.01826837 + T * (-2.8596e-5 + T * -2.904e-7))));
    double theta = T * (2004.191903 + T * (-0.4294934 + T * (-0.04182264 + T * (-7.089e-6 + T * -1.274e-7))));
    // Back to J2000: the inverse rotation, R3(-zeta) R2(theta) R3(-z) turned round, the same formula
    // with zeta and z exchanged and negated and theta negated.
    if (toJ2000) {
        const double forwardZeta = zeta;
        zeta = -z;
        z = -forwardZeta;
        theta = -theta;
    }
    angles.filled = true;
    angles.date = day;
    angles.toJ2000 = toJ2000;
    angles.zeta = zeta * units::ArcsecondsToRadians;
    angles.z = z * units::ArcsecondsToRadians;
    angles.cosTheta = std::cos(theta * units::ArcsecondsToRadians);
    angles.sinTheta = std::sin(theta * units::ArcsecondsToRadians);
}

const PrecessionAngles &anglesFor(double day, bool toJ2000)
{
    PrecessionAngles &local = threadAngles;
    if (local.generation == sharedGeneration.load(std::memory_order_acquire) && local.serves(day, toJ2000))
        return local;

    std::lock_guard<std::mutex> lock(sharedAnglesMutex);
    if (!sharedAngles.serves(day, toJ2000)) {
        computeAngles(sharedAngles, day, toJ2000);
        sharedAngles.generation = sharedGeneration.load(std::memory_order_relaxed) + 1;
        sharedGeneration.store(sharedAngles.generation, std::memory_order_release);
    }
    local = sharedAngles;
    return local;
}

} // namespace

void CalculsAstronomiques::CorrectionPrecession(double &rightAscension, double &declination,
                                                bool toJ2000) const
{
    const PrecessionAngles &angles = anglesFor(JourJulien, toJ2000);

    const double cosDec = std::cos(declination);
    const double sinDec = std::sin(declination);
    const double raZeta = rightAscension + angles.zeta;
    const double A = cosDec * std::sin(raZeta);
    const double B = angles.cosTheta * cosDec * std::cos(raZeta) - angles.sinTheta * sinDec;
    const double C = angles.sinTheta * cosDec * std::cos(raZeta) + angles.cosTheta * sinDec;

    // atan2 is atan(A / B) plus pi for negative B, and stays defined on the pole (A = B = 0).
    rightAscension = units::FoldTwoPi(std::atan2(A, B) + angles.z);
    // Rounding may carry C a hair beyond 1 near the poles.
    declination = std::asin(std::clamp(C, -1.0, 1.0));
}
