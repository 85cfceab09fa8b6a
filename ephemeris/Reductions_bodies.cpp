// Body routines of the apparent place: the Sun, the planets (and an
// element-set body) and the Moon, with the light-time and Earth-velocity
// steps that read the position sources.
#include "ephemeris/Reductions.h"

#include "app/Units.h"
#include "ephemeris/Observer.h"
#include "ephemeris/OrbitElements.h"
#include "ephemeris/TimeScales.h"

#include <cmath>

// Backward difference over 0.005 day (7.2 minutes) between Reduction.earthPosition and the orbit
// solved at the earlier time, so earthPosition must already hold the Earth at TimeScales.tt. The
// stored vector is reused while jd equals velocityDate.
Vector3d EarthVelocity(double jd)
{
    if (jd != Reduction.velocityDate) {
        Vector3d earlier, polar;
        SolveOrbit(Reduction.earthRecord, earlier, polar, TimeScales.tt - 0.005);
        Reduction.earthVelocity = (Reduction.earthPosition - earlier) / 0.005;
        Reduction.velocityDate = jd;
    }
    return Reduction.earthVelocity;
}

// Finds the light time in two passes: the first takes tau from the geometric distance, the second
// from the position the first one retarded. At 1 AU tau is about 0.00578 day, or 8.3 minutes. On
// return q is retarded while e is still the Earth at TT.
void LightTimeCorrection(OrbitElements *elements, Vector3d &q, const Vector3d &e)
{
    const Vector3d p0 = q - e;
    const double E = e.Length();
    double tau = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        const Vector3d p = q - e;
        const double P = p.Length();
        const double Q = q.Length();
        tau = (P + LightTimeRelativisticTerm * std::log((E + P + Q) / (E - P + Q))) / LightTimeConstant;
        Vector3d polar;
        SolveOrbit(elements, q, polar, TimeScales.tt - tau);
    }
    ReportCorrection("aberration", p0, (q - e) - p0);
    const Vector3d v = EarthVelocity(TimeScales.tt);
    double dRA = 0.0, dDec = 0.0;
    // Adding v * tau puts the Earth back where it was one light time ago, which gives the
    // geocentric direction at tt - tau. The change from there to p0, divided by tau, is the rate
    // in radians per day.
    AngularDifference((q - e) + v * tau, p0, dRA, dDec);
    Reduction.dradt = dRA / tau;
    Reduction.ddecdt = dDec / tau;
}

void ReduceToApparent(OrbitElements *elements, Vector3d q, const Vector3d &e)
{
    double *w = Reduction.work;
    const double tt = TimeScales.tt;

    Vector3d polar;
    EquatorialToEclipticPolar(q, polar, true, tt);
    w[PlaceLongitude] = polar.x;
    w[PlaceLatitude] = polar.y;
    w[PlaceSunDistance] = polar.z;
    // Kept because LightTimeCorrection overwrites q: the Earth distance in the record stays
    // geometric, while the diameter and the phase use the retarded triangle.
    const Vector3d geometric = q;

    LightTimeCorrection(elements, q, e);
    Vector3d p = q - e;
    TriangleAngles(p, q, e);
    const double EO = Reduction.EO;
    w[PlaceEarthDistance] = (geometric - e).Length();
    w[PlaceDiameter] = 2.0 * elements->semiDiameter / EO;
    // Illuminated fraction from the cosine of the phase angle: 1 at 0 degrees, 0.5 at 90 degrees,
    // 0 at 180 degrees.
    w[PlacePhase] = (1.0 + Reduction.pq) / 2.0;

    // Deflection and aberration work on a unit vector, so the length is divided out here and
    // restored only after the right ascension and declination have been read.
    p /= EO;
    LightDeflection(p, q, e);
    AberrateToTrueEquatorOfDate(p);
    EquatorialToPolar(p, polar);
    w[ApparentRA] = polar.x;
    w[ApparentDec] = polar.y;

    p *= EO;
    TrueEquatorToEclipticPolar(p, polar, tt);
    w[ApparentLongitude] = polar.x;
    w[ApparentLatitude] = polar.y;

    AltAzimuth(Vector3d(w[ApparentRA], w[ApparentDec], EO), TimeScales.ut);
}

void PlacePlanet()
{
    Vector3d q, polar;
    SolveOrbit(Reduction.currentRecord, q, polar, TimeScales.tt);
    Reduction.work[J2000Longitude] = polar.x;
    Reduction.work[J2000Latitude] = polar.y;
    Reduction.work[J2000Distance] = polar.z;
    ReduceToApparent(Reduction.currentRecord, q, Reduction.earthPosition);
}

void PlaceSun()
{
    double *w = Reduction.work;
    const double tt = TimeScales.tt;
    const Vector3d &earth = Reduction.earthPosition;

    // Geometric Sun.
    const Vector3d s = earth * -1.0;
    const double r = earth.Length();
    Vector3d polar;
    EquatorialToEclipticPolar(s, polar, true, tt);
    w[PlaceLongitude] = polar.x;
    w[PlaceLatitude] = polar.y;
    w[PlaceSunDistance] = polar.z;

    // The Sun seen along the light path: the Earth one light time earlier,
    // which also carries the annual aberration.
    Vector3d earlier, earlierPolar;
    SolveOrbit(Reduction.earthRecord, earlier, earlierPolar, tt - r / LightTimeConstant);
    const double r1 = earlier.Length();
    // The second pass takes its light time from the distance of the first retarded Earth, and
    // overwrites that position.
    SolveOrbit(Reduction.earthRecord, earlier, earlierPolar, tt - r1 / LightTimeConstant);
    Vector3d apparent = earlier * -1.0;
    const Vector3d displacement = earlier - earth;
    w[SunDisplacementX] = displacement.x;
    w[SunDisplacementY] = displacement.y;
    w[SunDisplacementZ] = displacement.z;

    double dRA = 0.0, dDec = 0.0;
    AngularDifference(apparent, s, dRA, dDec);
    Reduction.dradt = dRA / (r1 / LightTimeConstant);
    Reduction.ddecdt = dDec / (r1 / LightTimeConstant);

    Precess(apparent, tt, -1);
    // The vector before nutation is kept for the longitude below, which is turned by the mean
    // obliquity and then gets nutl added as an angle. Starting from the nutated vector would count
    // the nutation twice.
    const Vector3d meanOfDate = apparent;
    MeanObliquity(tt);
    Nutate(apparent, tt);
    EquatorialToPolar(apparent, polar);
    w[ApparentRA] = polar.x;
    w[ApparentDec] = polar.y;
    const double d = polar.z;

    MeanObliquity(tt);
    w[ApparentLongitude] =
        PositiveAtan2(meanOfDate.x, meanOfDate.y * Reduction.coseps + meanOfDate.z * Reduction.sineps) +
        Reduction.nutl;

    AltAzimuth(Vector3d(w[ApparentRA], w[ApparentDec], d), TimeScales.ut);
}

void MoonApparentPosition(Vector3d &rect, Vector3d &polar, double jd)
{
    const double tt = TimeScales.tt;
    MeanObliquity(jd);
    MoonGeocentric(rect, polar, jd);
    // Saved before the longitude shift below, so moonPolar stays geometric. At a distance of 60
    // Earth radii that shift is 0.0118 / 60 degree, about 0.7 arcsecond.
    Reduction.moonPolar = polar;

    // Light time, in longitude only.
    polar.x -= 0.0118 / units::RadiansToDegrees * CurrentObserver.earthRadiusAU / polar.z;

    MeanObliquity(jd);
    const double cl = std::cos(polar.x), sl = std::sin(polar.x);
    const double cb = std::cos(polar.y), sb = std::sin(polar.y);
    rect = Vector3d(cb * cl, Reduction.coseps * cb * sl - Reduction.sineps * sb,
                    Reduction.sineps * cb * sl + Reduction.coseps * sb);
    // Turned to J2000 only so that the triangle can be formed with earthPosition, which is on that
    // equator. The turn back below uses the same tt, so the two cancel.
    Precess(rect, tt, 1);

    const double distance = polar.z;
    TriangleAngles(rect * distance, rect * distance + Reduction.earthPosition, Reduction.earthPosition);

    Precess(rect, tt, -1);
    Nutate(rect, tt);
    Reduction.moonRA = PositiveAtan2(rect.x, rect.y);
    // The arcsine needs rect to be still of unit length; the distance is multiplied in only at the
    // end, from the EO that TriangleAngles left.
    Reduction.moonDec = std::asin(rect.z);
    Reduction.work[ApparentRA] = Reduction.moonRA;
    Reduction.work[ApparentDec] = Reduction.moonDec;

    // Apparent ecliptic coordinates; the distance stays the geometric one.
    Vector3d ecliptic;
    TrueEquatorToEclipticPolar(rect, ecliptic, tt);
    polar.x = ecliptic.x;
    polar.y = ecliptic.y;
    rect *= Reduction.EO;
}

void PlaceMoon()
{
    double *w = Reduction.work;
    const double tt = TimeScales.tt;

    Vector3d rect, polar;
    // The earlier place must come first: both calls write the same fields of Reduction and the
    // work record, and the rest of the routine needs those of tt.
    MoonApparentPosition(rect, polar, tt - 0.001);
    const double ra0 = Reduction.moonRA;
    const double dec0 = Reduction.moonDec;
    MoonApparentPosition(rect, polar, tt);

    w[PlaceLongitude] = w[J2000Longitude] = polar.x;
    w[PlaceLatitude] = w[J2000Latitude] = polar.y;
    // Folding keeps the step small when the right ascension passes 2 pi: from 6.2831 to 0.0001 the
    // raw difference is -6.2830, folded 0.000185, or 0.185 radian per day. The factor 1000 undoes
    // the 0.001 day step.
    Reduction.dradt = units::FoldPi(Reduction.moonRA - ra0) * 1000.0;
    Reduction.ddecdt = (Reduction.moonDec - dec0) * 1000.0;

    // The apparent Earth, for the phase and the elongation in longitude: the opposite of the
    // apparent Sun. Aberration displaces the direction of the Sun, which is seen, and not that of
    // the Earth from the Sun: the Earth's direction taken as a star would be displaced the other way.
    const double earthDistance = Reduction.earthPosition.Length();
    Vector3d towardsSun = Reduction.earthPosition / -earthDistance;
    AberrateToTrueEquatorOfDate(towardsSun);
    // Negated back into a Sun to Earth vector of the original length, now on the true equator of
    // date like rect, so that rect + E runs from the Sun to the Moon.
    const Vector3d E = towardsSun * -earthDistance;
    Vector3d earthPolar;
    TrueEquatorToEclipticPolar(E, earthPolar, tt);

    TriangleAngles(rect, rect + E, E);

    w[ApparentLatitude] = polar.y;
    w[PlaceEarthDistance] = polar.z;
    w[ApparentLongitude] = polar.x;

    // Semidiameter in arcseconds for a distance in AU. At 60 Earth radii it is 0.272453 / 60 *
    // 206264.8 + 0.0799, about 936.7.
    const double semiDiameter = [](double distance) {
        return 0.272453 * CurrentObserver.earthRadiusAU / distance * units::RadiansToArcseconds + 0.0799;
    }(polar.z);
    w[PlaceDiameter] = 2.0 * semiDiameter;
    w[PlacePhase] = (1.0 + Reduction.pq) / 2.0;
    // Measured from the Earth's heliocentric longitude, which is opposite the Sun's: 0 at full
    // Moon and 180 at new Moon. Unlike the other longitudes here it is stored in degrees.
    w[MoonSunLongitude] = ReduceRadians(polar.x - earthPolar.x) * units::RadiansToDegrees;
    w[ApparentRA] = Reduction.moonRA;
    w[ApparentDec] = Reduction.moonDec;

    AltAzimuth(Vector3d(w[ApparentRA], w[ApparentDec], polar.z), TimeScales.ut);
    // A positive topocentric distance replaces the geocentric one, so the diameter becomes the one
    // seen by the observer.
    if (CurrentObserver.topocentricDistance > 0.0)
        w[PlaceDiameter] = 2.0 * (0.272453 * CurrentObserver.earthRadiusAU /
                                      CurrentObserver.topocentricDistance * units::RadiansToArcseconds +
                                  0.0799);
}
