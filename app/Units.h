#pragma once
// Units and constants of the whole program: pi, angle factors, the
// astronomical unit, the scene's million-km scale, the radius of the sky
// sphere, the angle-folding helpers and the angular separation. Header-only, no Qt, usable from every
// layer (the frame is the bottom of the layer chain).

#include <algorithm>
#include <cmath>

namespace units
{

// --- pi ---------------------------------------------------------------------
inline constexpr double Pi = 3.14159265358979323846;               // rad, half a turn
inline constexpr double TwoPi = 2.0 * Pi;                          // rad, one turn
inline constexpr double HalfPi = 0.5 * Pi;                         // rad, a quarter turn
inline constexpr double QuarterPi = 0.25 * Pi;                     // rad, an eighth of a turn
inline constexpr float PiF = static_cast<float>(Pi);               // 3.1415927f
inline constexpr float TwoPiF = static_cast<float>(TwoPi);         // 6.2831855f
inline constexpr float HalfPiF = static_cast<float>(HalfPi);       // 1.5707964f
inline constexpr float QuarterPiF = static_cast<float>(QuarterPi); // 0.78539816f

// --- angle factors (multiply a value in the first unit to get the second) ----
inline constexpr double DegreesToRadians = Pi / 180.0;       // 0.017453292519943295
inline constexpr double RadiansToDegrees = 180.0 / Pi;       // 57.29577951308232
inline constexpr double ArcsecondsToRadians = Pi / 648000.0; // 4.84813681109536e-6
inline constexpr double RadiansToArcseconds = 648000.0 / Pi; // 206264.80624709636
inline constexpr double ArcsecondsPerTurn = 1296000.0;       // arcseconds in 360 degrees
inline constexpr double HoursToRadians = Pi / 12.0;          // hours of right ascension to rad
inline constexpr double RadiansToHours = 12.0 / Pi;          // rad to hours of right ascension
inline constexpr float DegreesToRadiansF = static_cast<float>(DegreesToRadians); // 0.017453292f
inline constexpr float RadiansToDegreesF = static_cast<float>(RadiansToDegrees); // 57.29578f

// --- astronomical unit and the scene scale ----------------------------------
// km in one astronomical unit, the IAU 2012 value, which the DE430/DE438
// ephemerides carry as their constant "AU"; used for every distance the
// program shows and for the scene's million-km positions.
inline constexpr double KmPerAU = 149597870.7;
// million km in one astronomical unit: the scene frame's unit (KmPerAU / 1e6)
inline constexpr double MillionKmPerAU = 149.5978707;
// km in one astronomical unit of the DE405 ephemeris (its constant "AU"): the
// apparent-place reductions use it together with their light-time constant
// 173.1446327 AU per day, which it gives with the speed of light.
inline constexpr double KmPerAUReductions = 149597870.691;
// km in one million km, and its inverse: scene unit <-> km
inline constexpr double KmPerMillionKm = 1.0e6;
inline constexpr double MillionKmPerKm = 1.0e-6;

// --- the sky sphere -----------------------------------------------------------
// radius of the planetarium's sky sphere on which stars, deep-sky objects,
// grids and labels are placed, scene units
inline constexpr double SkyRadius = 2.01;
inline constexpr float SkyRadiusF = 2.01f;
// field of view (rad, vertical) that the strip shows as zoom 1: the zoom is this over the field
inline constexpr double FieldOfZoomOne = 0.75;
inline constexpr float FieldOfZoomOneF = 0.75f;
// rad per day of UT by which the sky turns about the pole (one turn per sidereal day)
inline constexpr double SkyTurnPerDay = TwoPi * 1.00273790935;
// Julian day (UT) of 1970-01-01 00:00 UT, the origin of the system clock's milliseconds
inline constexpr double UnixEpochJulianDay = 2440587.5;

// --- angle folding ------------------------------------------------------------
// a into [0, period): fmod, plus one period when negative; a tiny negative
// remainder that would round up to the period gives 0.
template <typename Real> inline Real FoldPeriod(Real a, Real period)
{
    Real r = std::fmod(a, period);
    if (r < Real(0))
        r += period;
    if (r >= period)
        r = Real(0);
    return r;
}

// rad into [0, 2 pi)
inline double FoldTwoPi(double a)
{
    return FoldPeriod(a, TwoPi);
}

// rad into [0, 2 pi), single precision
inline float FoldTwoPiF(float a)
{
    return FoldPeriod(a, TwoPiF);
}

// degrees into [0, 360)
inline double Fold360(double degrees)
{
    return FoldPeriod(degrees, 360.0);
}

// rad into [-pi, pi]: the signed difference of two directions, the nearest
// representative of a (IEEE remainder by one turn, exact)
inline double FoldPi(double a)
{
    return std::remainder(a, TwoPi);
}

// rad into [0, pi]: the unsigned angle between two directions whose
// difference is a (a folded into [0, 2 pi), then 2 pi minus it above pi)
inline double FoldHalfTurn(double a)
{
    const double r = FoldTwoPi(a);
    return r > Pi ? TwoPi - r : r;
}

// rad into [0, pi], single precision (as FoldHalfTurn)
inline float FoldHalfTurnF(float a)
{
    const float r = FoldTwoPiF(a);
    return r > PiF ? TwoPiF - r : r;
}

// --- the observer's longitude ---------------------------------------------------
// The program keeps the observer's longitude in radians, west positive (as the local sidereal time
// subtracts it). The settings file, the pages, the weather address, the observer of the reductions and
// that of the artificial satellites take it east positive; the apparent-place engine takes degrees,
// west positive. Every crossing goes through one of these.
inline constexpr double LongitudeFromEastDegrees(double east)
{
    return -east / RadiansToDegrees;
}
inline constexpr double LongitudeFromWestDegrees(double west)
{
    return west * DegreesToRadians;
}
inline constexpr double LongitudeEastDegrees(double longitude)
{
    return longitude * -RadiansToDegrees;
}
inline constexpr double LongitudeWestDegrees(double longitude)
{
    return longitude * RadiansToDegrees;
}
inline constexpr double LongitudeEastRadians(double longitude)
{
    return -longitude;
}

// --- angular separation ---------------------------------------------------------
// A direction on the sphere: lon is the longitude-like angle (right ascension,
// azimuth, ecliptic longitude), lat the latitude-like one (declination,
// altitude, ecliptic latitude), both radians. Written {lon, lat} at the call,
// so that the two angles of one place stay together.
template <typename Real> struct BasicSkyPoint {
    Real lon = Real(0); // rad
    Real lat = Real(0); // rad
};
using SkyPoint = BasicSkyPoint<double>; // double precision
using SkyPointF = BasicSkyPoint<float>; // single precision

// Great-circle angle between two directions, rad in [0, pi], in the precision
// of the points. Vincenty's form: the atan2 of the sine (the length of the cross
// product) and the cosine of the angle, accurate at every angle, where the acos
// of a rounded cosine loses all precision near 0 and pi. Symmetric in its two
// places.
template <typename Real> inline Real AngularSeparation(BasicSkyPoint<Real> a, BasicSkyPoint<Real> b)
{
    const Real dLon = b.lon - a.lon;
    const Real sinA = std::sin(a.lat), cosA = std::cos(a.lat);
    const Real sinB = std::sin(b.lat), cosB = std::cos(b.lat);
    const Real cosDLon = std::cos(dLon);
    const Real x = cosB * std::sin(dLon);
    const Real y = cosA * sinB - sinA * cosB * cosDLon;
    return std::atan2(std::sqrt(x * x + y * y), sinA * sinB + cosA * cosB * cosDLon);
}

// The call forms of the two precisions with the points written {lon, lat} at the call
// (a braced pair names no precision of its own).
inline double AngularSeparation(SkyPoint a, SkyPoint b)
{
    return AngularSeparation<double>(a, b);
}
inline float AngularSeparationF(SkyPointF a, SkyPointF b)
{
    return AngularSeparation<float>(a, b);
}

// rad in [0, pi]: acos of a cosine that rounding may push just beyond [-1, 1].
inline double ClampedAcos(double cosine)
{
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

// --- sexagesimal carry ----------------------------------------------------------
// An angle or a time split into whole units (degrees or hours), minutes and seconds whose seconds
// were rounded up to 60: the seconds become 0 and the minutes one more, and minutes that reach 60
// become 0 and the whole units one more.
template <typename Whole> inline void CarrySixtySeconds(Whole &whole, Whole &minutes, double &seconds)
{
    if (seconds >= 60.0) {
        seconds = 0.0;
        minutes += 1;
        if (minutes >= 60) {
            minutes = 0;
            whole += 1;
        }
    }
}

} // namespace units
