// Observer on the Earth, local apparent sidereal time, diurnal aberration and
// parallax, altitude and azimuth, and atmospheric refraction.
#include "ephemeris/Observer.h"

#include "app/Units.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/TimeScales.h"

#include <algorithm>
#include <cmath>

// Carries an apparent geocentric place down to the observer's horizon. AltAzimuth drives the
// chain: sidereal time, diurnal aberration, parallax, horizon angles, refraction, then the
// refracted place turned back to the equator. The steps share CurrentObserver and write their
// results to Reduction.work. Both the observer and TimeScales.tt must be set before a place is
// computed, and because the observer is thread_local, SetObserver has to run on the thread that
// computes.
thread_local ObserverState CurrentObserver;

namespace
{

// Beyond this distance (AU) the diurnal parallax is below 0.005 arcsec and is skipped.
constexpr double ParallaxDistanceLimit = 1758.8;

} // namespace

void UpdateGeocentricObserver()
{
    const double phi = CurrentObserver.geodeticLatitude * units::DegreesToRadians;
    const double R = EarthEquatorialRadiusMetres;
    const double f = 1.0 - EarthFlattening;
    const double cp = std::cos(phi), sp = std::sin(phi);
    // C scales the equatorial radius to the ellipsoid's curvature at this latitude; x is then the
    // distance from the Earth's axis and z the height above the equatorial plane. At latitude 45
    // and height 0 this gives about 44.81 degrees and 0.9983 radii.
    const double C = 1.0 / std::sqrt(cp * cp + f * f * sp * sp);
    const double x = (R * C + CurrentObserver.height) * cp;
    const double z = (R * f * f * C + CurrentObserver.height) * sp;
    const double rho = std::sqrt(x * x + z * z);
    const double latitude = std::acos(std::clamp(x / rho, -1.0, 1.0)) * units::RadiansToDegrees;
    // acos of the axis distance loses the hemisphere, so the sign comes back from the geodetic
    // latitude.
    CurrentObserver.geocentricLatitude = phi < 0.0 ? -latitude : latitude;
    CurrentObserver.geocentricDistance = rho / R;
}

void SetObserver(double eastLongitude, double geodeticLatitude, double height, double temperature,
                 double pressure)
{
    CurrentObserver.eastLongitude = eastLongitude;
    CurrentObserver.geodeticLatitude = geodeticLatitude;
    CurrentObserver.height = height;
    CurrentObserver.temperature = temperature;
    CurrentObserver.pressure = pressure;
    // Runs after the fields are stored, because it reads latitude and height from CurrentObserver.
    UpdateGeocentricObserver();
    CurrentObserver.earthRadiusAU = EarthEquatorialRadiusMetres * 0.001 / units::KmPerAUReductions;
    CurrentObserver.lightSpeedAUPerDay = 86400.0 * SpeedOfLightKmPerSecond / units::KmPerAUReductions;
}

double LocalApparentSiderealSeconds(double jdUT, double eastLongitude)
{
    const double tt = TimeScales.tt;
    // These two calls fill Reduction.nutl and Reduction.coseps, which the equation of the
    // equinoxes below reads. They use TT, while the day count uses UT.
    NutationAngles(tt);
    MeanObliquity(tt);

    const double j0 = std::floor(jdUT);
    const double f = jdUT - j0;
    double midnight, s;
    // Julian days start at noon, so the preceding midnight depends on the half of the day. For
    // jdUT 2451545.25, f is 0.25, midnight is 2451544.5 and s is 64800.
    if (f < 0.5) {
        midnight = j0 - 0.5;
        s = (f + 0.5) * 86400.0;
    } else {
        midnight = j0 + 0.5;
        s = (f - 0.5) * 86400.0;
    }
    const double T0 = (midnight - J2000) / 36525.0;
    // Sums sidereal time at midnight, elapsed UT at the sidereal rate, nutation projected on the
    // equator, and longitude; one degree is 240 seconds.
    double seconds = 24110.54841 + T0 * (8640184.7928613 + T0 * (0.0927695 + T0 * (-3e-7 - 2e-6 * T0))) +
                     s * (1.0 + (8640184.7928613 + T0 * (0.185539 + T0 * (-9e-7 - 8e-6 * T0))) / 3.15576e9) +
                     240.0 * (Reduction.nutl * units::RadiansToDegrees) * Reduction.coseps +
                     240.0 * eastLongitude;
    // floor also wraps negative sums: -100 becomes 86300.
    seconds -= 86400.0 * std::floor(seconds / 86400.0);
    return seconds;
}

void DiurnalAberration(double last, double &ra, double &dec)
{
    const double H = last - ra;
    const double rho = CurrentObserver.geocentricDistance;
    const double cosLat = std::cos(CurrentObserver.geocentricLatitude * units::DegreesToRadians);
    const double cosDec = std::cos(dec);
    const double sinDec = std::sin(dec);
    // At a celestial pole right ascension has no direction and the division would fail, so only
    // the declination is shifted.
    if (cosDec != 0.0)
        ra += 1.5472e-6 * rho * cosLat * std::cos(H) / cosDec;
    dec += 1.5472e-6 * rho * cosLat * std::sin(H) * sinDec;
}

int DiurnalParallax(double last, double &ra, double &dec, double distance)
{
    // Cleared first, so that zero tells AltAzimuth the step was skipped.
    CurrentObserver.topocentricDistance = 0.0;
    if (distance > ParallaxDistanceLimit)
        return -1;
    const double earthRadiiPerAU = units::KmPerAUReductions / (0.001 * EarthEquatorialRadiusMetres);
    const double D = distance * earthRadiiPerAU;
    // Body and observer are both put in Earth radii on equatorial axes, the observer turned by
    // sidereal time; their difference is the topocentric direction. A body at 0.00257 AU lies
    // about 60.3 radii away.
    const Vector3d g(D * std::cos(dec) * std::cos(ra), D * std::cos(dec) * std::sin(ra), D * std::sin(dec));
    const double rho = CurrentObserver.geocentricDistance;
    const double lat = CurrentObserver.geocentricLatitude * units::DegreesToRadians;
    const Vector3d o(rho * std::cos(lat) * std::cos(last), rho * std::cos(lat) * std::sin(last),
                     rho * std::sin(lat));
    const Vector3d t = g - o;
    const double length = t.Length();
    CurrentObserver.topocentricDistance = length / earthRadiiPerAU;
    ReportCorrection("diurnal parallax", g, t - g);
    ra = PositiveAtan2(t.x, t.y);
    dec = std::asin(t.z / length);
    return 0;
}

void AltAzimuth(const Vector3d &place, double jdUT)
{
    double *w = Reduction.work;
    const double last =
        LocalApparentSiderealSeconds(jdUT, CurrentObserver.eastLongitude) * units::DegreesToRadians / 240.0;
    double ra = place.x;
    double dec = place.y;
    // Both calls change ra and dec in place, so parallax starts from the aberrated direction.
    DiurnalAberration(last, ra, dec);
    DiurnalParallax(last, ra, dec, place.z);
    w[TopocentricRA] = ra;
    w[TopocentricDec] = dec;
    w[TopocentricDistance] =
        CurrentObserver.topocentricDistance > 0.0 ? CurrentObserver.topocentricDistance : place.z;

    // The horizon follows the geodetic vertical, so the geodetic latitude is used here, unlike in
    // the parallax step.
    const double phi = CurrentObserver.geodeticLatitude * units::DegreesToRadians;
    const double cphi = std::cos(phi), sphi = std::sin(phi);
    const double H = last - ra;
    const double cd = std::cos(dec), sd = std::sin(dec);
    // PositiveAtan2 takes x before y. At latitude 50, a body on the equator with hour angle 0
    // gives a negative x and zero y, hence azimuth 180, south.
    const double azimuth =
        PositiveAtan2(sd * cphi - cd * std::cos(H) * sphi, -cd * std::sin(H)) * units::RadiansToDegrees;
    const double altitude =
        std::asin(std::clamp(sd * sphi + cd * std::cos(H) * cphi, -1.0, 1.0)) * units::RadiansToDegrees;
    const double refracted = altitude + Refraction(altitude);
    w[PlaceAltitude] = refracted;
    w[PlaceAzimuth] = azimuth;

    // The refracted place back on the equator.
    const double a = refracted * units::DegreesToRadians;
    const double A = azimuth * units::DegreesToRadians;
    const double ca = std::cos(a), sa = std::sin(a);
    // Inverse of the horizon rotation above; refraction changes altitude but leaves azimuth alone.
    const double hourAngle = PositiveAtan2(cphi * sa - sphi * std::cos(A) * ca, -ca * std::sin(A));
    w[RefractedRA] = last - hourAngle;
    w[RefractedDec] = std::asin(std::clamp(std::cos(A) * ca * cphi + sphi * sa, -1.0, 1.0));
}

double Refraction(double altitude)
{
    const double pressure = CurrentObserver.pressure;
    const double temperature = CurrentObserver.temperature;
    if (altitude < -2.0 || altitude >= 90.0)
        return 0.0;
    // Needed as a separate exit: the low-altitude formula uses pressure - 80 and would not vanish
    // at zero pressure.
    if (pressure == 0.0)
        return 0.0;
    if (altitude > 15.0)
        return 0.00452 * pressure / ((273.0 + temperature) * std::tan(altitude * units::DegreesToRadians));

    // Invert the low-altitude formula (refraction of an apparent altitude) by secant steps.
    double y = altitude, y0 = altitude, D0 = 0.0, D = 0.0;
    // Solves y = altitude + D(y), where y is the apparent altitude. The first pass has no earlier
    // point and takes altitude + D; the same fallback avoids a zero divisor once the steps stop
    // moving. At altitude 0, 1010 millibars and 10 degrees, D runs 0.575, 0.467 and then settles
    // near 0.48.
    for (int step = 0; step < 4; ++step) {
        const double N = 1.0 / std::tan((y + 7.31 / (y + 4.4)) * units::DegreesToRadians);
        D = N * ((pressure - 80.0) / 930.0) / (60.0 + 0.0048 * (temperature - 10.0) * (N + 39.0));
        const double slope = (D - D0) - (y - y0);
        const double next =
            (y != y0 && slope != 0.0) ? y - (y - y0) * (altitude + D - y) / slope : altitude + D;
        y0 = y;
        D0 = D;
        y = next;
    }
    return D;
}
