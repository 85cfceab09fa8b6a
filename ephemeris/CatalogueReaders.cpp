// Orbit and star catalogues read one record at a time, the apparent place of a
// catalogue star, and the Moon rise/transit/set and Sun-Moon longitude
// searches of the apparent-place module.
#include "ephemeris/CatalogueReaders.h"

#include "app/Units.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Observer.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/TimeScales.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

thread_local CatalogueSettings CatalogueFiles;
thread_local EventSearchState EventSearch;
thread_local CatalogueStar CurrentStar;
thread_local OrbitElements SpareObject = [] {
    OrbitElements e;
    SetPaddedName(e, "Object");
    return e;
}();

namespace
{

// Sidereal turns per solar day.
constexpr double SiderealRate = 1.00273790934;
// Earth equatorial radii per AU.
constexpr double EarthRadiiPerAU = 23454.78;
// Julian days of the catalogue epochs by year.
constexpr double J1900 = 2415020.0;

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

enum class LineStatus { Ok, TooLong, End };

// Reads one physical line (without its end) into line, keeping at most
// CatalogueLineLength characters; the rest of an over-long line is consumed
// so that the following line starts where the file's next line starts.
LineStatus ReadPhysicalLine(std::FILE *f, std::string &line)
{
    line.clear();
    bool any = false;
    bool tooLong = false;
    for (;;) {
        const int c = std::fgetc(f);
        if (c == EOF)
            break;
        any = true;
        if (c == '\n')
            break;
        if (static_cast<int>(line.size()) < CatalogueLineLength + 1)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (static_cast<int>(line.size()) > CatalogueLineLength) {
        line.resize(CatalogueLineLength);
        tooLong = true;
    }
    if (!any)
        return LineStatus::End;
    return tooLong ? LineStatus::TooLong : LineStatus::Ok;
}

bool AllFinite(const double *values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i]))
            return false;
    }
    return true;
}

// Starts the fifth whitespace-separated field of line with '-'?
bool FifthFieldNegative(const std::string &line)
{
    int field = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        if (++field == 5)
            return line[i] == '-';
        while (i < line.size() && !(line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    }
    return false;
}

// 0h UT of the day holding jd.
double DayStart(double jd)
{
    return std::floor(jd - 0.5) + 0.5;
}

// Saved time scales and Earth of the module, restored after a search.
struct SavedScene {
    TimeScaleState timeScales = TimeScales;
    Vector3d earth = Reduction.earthPosition;
    int bodyNumber = Reduction.bodyNumber;
    OrbitElements *earthRecord = Reduction.earthRecord;
    void Restore() const
    {
        TimeScales = timeScales;
        Reduction.earthPosition = earth;
        Reduction.bodyNumber = bodyNumber;
        Reduction.earthRecord = earthRecord;
    }
};

// Time scales and the Earth at the input Julian day jd.
void SetDate(double jd)
{
    TimeScales.inputJulianDay = jd;
    UpdateTimeScales();
    if (!Reduction.earthRecord)
        Reduction.earthRecord = &EarthRecord();
    Vector3d polar;
    SolveOrbit(Reduction.earthRecord, Reduction.earthPosition, polar, TimeScales.tt);
}

// Geocentric altitude sine of the current estimate's body minus the horizon sine.
double AltitudeAboveHorizon(double hourAngle, double dec)
{
    const double phi = CurrentObserver.geodeticLatitude * units::DegreesToRadians;
    const double s = std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(hourAngle);
    return s - EventSearch.horizonSine;
}

// The Moon at input Julian day t: its place, the estimate relative to the 0h
// UT preceding t, and its altitude (sine) above the horizon of the estimate.
struct MoonEvaluation {
    double base = 0.0;     // 0h UT preceding t, Julian day
    double altitude = 0.0; // sine of altitude minus sine of horizon
};

MoonEvaluation EvaluateMoon(double t)
{
    SetDate(t);
    Reduction.bodyNumber = 3;
    PlaceMoon();
    const double ut = TimeScales.ut;
    const double last =
        LocalApparentSiderealSeconds(ut, CurrentObserver.eastLongitude) * units::DegreesToRadians / 240.0;
    const double hourAngle = last - Reduction.moonRA;
    HorizonCrossingEstimate(ut, hourAngle, Reduction.moonDec);
    MoonEvaluation e;
    e.base = DayStart(ut) + (t - ut); // in the input scale
    e.altitude = AltitudeAboveHorizon(hourAngle, Reduction.moonDec);
    return e;
}

// Iterates one event (0 transit, 1 rise, 2 set) from t; true with the
// converged input Julian day in result.
bool IterateEvent(int which, double t, int maxSteps, double &result)
{
    for (int step = 0; step < maxSteps; ++step) {
        const MoonEvaluation e = EvaluateMoon(t);
        double angle = EventSearch.transit;
        if (which != 0) {
            if (EventSearch.flags != 3)
                return false;
            angle = which == 1 ? EventSearch.rise : EventSearch.set;
        }
        const double next = e.base + angle / units::TwoPi;
        if (!std::isfinite(next))
            return false;
        if (std::fabs(next - t) < 1e-4) {
            result = next;
            return true;
        }
        t = next;
    }
    return false;
}

// Halves [t0, t1] around a sign change of the Moon's altitude above the
// horizon until shorter than 1e-5 day; a0 the value at t0.
double BisectHorizonCrossing(double t0, double t1, double a0)
{
    for (int i = 0; i < 64 && t1 - t0 >= 1e-5; ++i) {
        const double tm = 0.5 * (t0 + t1);
        const double am = EvaluateMoon(tm).altitude;
        if ((am > 0.0) == (a0 > 0.0)) {
            t0 = tm;
            a0 = am;
        } else {
            t1 = tm;
        }
    }
    return 0.5 * (t0 + t1);
}

// Steps through the day from day0 in quarter days; the first upward crossing
// of the horizon is the rise, the first downward one the set.
void ScanHorizonCrossings(double day0, bool wantRise, bool wantSet, double &rise, double &set)
{
    double t0 = day0;
    double a0 = EvaluateMoon(t0).altitude;
    for (int i = 1; i <= 4 && (wantRise || wantSet); ++i) {
        const double t1 = day0 + 0.25 * i;
        const double a1 = EvaluateMoon(t1).altitude;
        if (wantRise && a0 <= 0.0 && a1 > 0.0) {
            rise = BisectHorizonCrossing(t0, t1, a0);
            wantRise = false;
        } else if (wantSet && a0 > 0.0 && a1 <= 0.0) {
            set = BisectHorizonCrossing(t0, t1, a0);
            wantSet = false;
        }
        t0 = t1;
        a0 = a1;
    }
}

} // namespace

int PromptValue(const char *, void *, const char *)
{
    return 0;
}

bool ReadCatalogueLine(const char *path, int linesPerRecord, std::string &line1, std::string &line2)
{
    if (!path)
        return false;
    File f(std::fopen(path, "r"));
    if (!f)
        return false;
    PromptValue("Line number", &CatalogueFiles.lineNumber, "%lf");
    const double wanted = std::trunc(CatalogueFiles.lineNumber);
    if (!(wanted >= 1.0))
        return false;
    const int lines = linesPerRecord > 1 ? 2 : 1;
    std::string record[2];
    for (double count = 1.0;; count += 1.0) {
        bool usable = true;
        for (int i = 0; i < lines; ++i) {
            const LineStatus status = ReadPhysicalLine(f.get(), record[i]);
            if (status == LineStatus::End || (!record[i].empty() && record[i][0] == '-'))
                return false;
            if (status == LineStatus::TooLong)
                usable = false;
        }
        if (count >= wanted) {
            // A cut line would give cut numbers or names: refuse the record.
            if (!usable)
                return false;
            line1 = record[0];
            line2 = lines > 1 ? record[1] : std::string();
            return true;
        }
    }
}

int ReadOrbitCatalogue(OrbitElements &elements)
{
    PromptValue("Name of orbit catalogue file: ", &CatalogueFiles.orbitCatalogue, "%s");
    std::string line1;
    std::string line2;
    if (!ReadCatalogueLine(CatalogueFiles.orbitCatalogue.c_str(), 2, line1, line2))
        return -1;
    double first[6];
    double second[5];
    char name[16] = {};
    if (std::sscanf(line1.c_str(), "%lf %lf %lf %lf %lf %lf", &first[0], &first[1], &first[2], &first[3],
                    &first[4], &first[5]) != 6)
        return -1;
    if (std::sscanf(line2.c_str(), "%lf %lf %lf %lf %lf %15s", &second[0], &second[1], &second[2], &second[3],
                    &second[4], name) != 6)
        return -1;
    if (!AllFinite(first, 6) || !AllFinite(second, 5))
        return -1;
    OrbitElements e;
    SetPaddedName(e, name);
    e.epoch = first[0];
    e.inclination = first[1];
    e.node = first[2];
    e.perihelion = first[3];
    e.semiMajorAxis = first[4];
    e.dailyMotion = first[5];
    e.eccentricity = second[0];
    e.meanAnomaly = second[1];
    e.equinox = second[2];
    e.magnitude = second[3];
    e.semiDiameter = second[4];
    e.series = nullptr;
    e.meanLongitude = 0.0;
    e.radius = 0.0;
    e.latitude = 0.0;
    elements = e;
    if (std::strcmp(name, "Earth") != 0)
        return 0;
    EarthRecord() = e;
    // The Earth's caches belong to the record just replaced.
    apparentPlaceState.earthCacheTT = 0.0;
    Reduction.velocityDate = -1.0;
    return 1;
}

int ReadStarCatalogue(CatalogueStar &star)
{
    PromptValue("Name of star catalogue file: ", &CatalogueFiles.starCatalogue, "%s");
    std::string line;
    std::string unused;
    if (!ReadCatalogueLine(CatalogueFiles.starCatalogue.c_str(), 1, line, unused))
        return -1;
    double v[12];
    char name[CatalogueLineLength + 1] = {};
    if (std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %125s", &v[0], &v[1],
                    &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], name) != 13)
        return -1;
    if (!AllFinite(v, 12))
        return -1;
    CatalogueStar s;
    s.name = name;
    const double year = v[0];
    if (year == 2000.0)
        s.epoch = J2000;
    else if (year == 1950.0)
        s.epoch = B1950;
    else if (year == 1900.0)
        s.epoch = J1900;
    else
        s.epoch = J2000 + (year - 2000.0) * 365.25;
    s.rightAscension = (v[1] * 3600.0 + v[2] * 60.0 + v[3]) * units::TwoPi / 86400.0;
    const double dd = v[4];
    const double dm = v[5];
    const double ds = v[6];
    bool south = dd < 0.0 || (dd == 0.0 && (dm < 0.0 || ds < 0.0)) || FifthFieldNegative(line);
    const double arcseconds = std::fabs(dd) * 3600.0 + std::fabs(dm) * 60.0 + std::fabs(ds);
    s.declination = (south ? -arcseconds : arcseconds) * units::ArcsecondsToRadians;
    s.properMotionRA = v[7] * 15.0 * units::ArcsecondsToRadians;
    s.properMotionDec = v[8] * units::ArcsecondsToRadians;
    s.radialVelocity = v[9];
    const double px = v[10];
    if (px >= 1.0)
        s.parallax = units::ArcsecondsToRadians / px;
    else if (px <= 0.0)
        s.parallax = 0.0;
    else
        s.parallax = px * units::ArcsecondsToRadians;
    s.magnitude = v[11];
    star = s;
    return 0;
}

int PlaceStar()
{
    if (ReadStarCatalogue(CurrentStar) != 0)
        return -1;
    Reduction.bodyNumber = CatalogueStarBody;
    if (!Reduction.earthRecord)
        Reduction.earthRecord = &EarthRecord();
    CatalogueStar &star = CurrentStar;

    Vector3d q;
    Vector3d m;
    // Direction and space motion (radians per Julian century) at the star's
    // epoch; an FK4 (B1950) entry is first brought to FK5 J2000.
    for (int pass = 0; pass < 2; ++pass) {
        const double cd = std::cos(star.declination);
        const double sd = std::sin(star.declination);
        const double cr = std::cos(star.rightAscension);
        const double sr = std::sin(star.rightAscension);
        q = Vector3d(cr * cd, sr * cd, sd);
        const double vpi = KmPerSecondToAUPerCentury * star.radialVelocity * star.parallax;
        m = Vector3d(-star.properMotionRA * cd * sr - star.properMotionDec * sd * cr + vpi * q.x,
                     star.properMotionRA * cd * cr - star.properMotionDec * sd * sr + vpi * q.y,
                     star.properMotionDec * cd + vpi * q.z);
        if (star.epoch != B1950)
            break;
        Fk4ToFk5(q, m, star);
    }

    const double tt = TimeScales.tt;
    const double epoch = star.epoch;
    // Proper motion to the date and the annual parallax (the Earth on the
    // equator of the star's epoch), then to J2000.
    Vector3d e = Reduction.earthPosition;
    Precess(e, epoch, -1);
    const double T = (tt - epoch) / 36525.0;
    Vector3d p = q + m * T - e * star.parallax;
    Precess(p, epoch, 1);
    e = Reduction.earthPosition;

    TriangleAngles(p, p, e);
    p /= Reduction.EO;
    LightDeflection(p, p, e);
    AberrateToTrueEquatorOfDate(p);

    Vector3d polar;
    EquatorialToPolar(p, polar);
    Reduction.dradt = 0.0;
    Reduction.ddecdt = 0.0;
    // A distance beyond any parallax: the topocentric step keeps the direction.
    AltAzimuth(Vector3d(polar.x, polar.y, 1e38), TimeScales.ut);
    return 0;
}

void HorizonCrossingEstimate(double jdUT, double hourAngle, double dec)
{
    EventSearchState &s = EventSearch;
    s.flags = 0;
    s.rise = -10.0;
    s.set = -10.0;

    // Day angle since the preceding 0h UT.
    const double x = (jdUT - DayStart(jdUT)) * units::TwoPi;
    const double h = units::FoldPi(hourAngle);
    // Turns of hour angle per day.
    const double rate = SiderealRate - Reduction.dradt / units::TwoPi;
    s.transit = x - h / rate;

    double horizon;
    if (Reduction.bodyNumber == 0) {
        horizon = -0.014543897651582658; // sin(-0.8333 deg)
        s.semiDiameter = 16.0 / 60.0 * units::DegreesToRadians;
    } else if (Reduction.bodyNumber == 3) {
        const double distance = Reduction.moonPolar.z;
        const double parallax =
            distance > 0.0 ? std::asin(std::fmin(1.0, 1.0 / (EarthRadiiPerAU * distance))) : 0.0;
        s.semiDiameter = 0.2725076 * parallax + 3.874e-7;
        horizon = std::sin(-0.009890199094634533 - s.semiDiameter + parallax);
    } else {
        horizon = -0.009890037858741148; // sin(-34 arcmin)
        s.semiDiameter = 0.0;
    }
    s.horizonSine = horizon;

    const double phi = CurrentObserver.geodeticLatitude * units::DegreesToRadians;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double sinDec = std::sin(dec);
    const double cosDec = std::cos(dec);
    const double denominator = cosPhi * cosDec;
    if (denominator == 0.0)
        return;
    const double c = (horizon - sinPhi * sinDec) / denominator;
    if (!(c > -1.0 && c < 1.0))
        return;
    const double arc = std::acos(c);
    // Change of the semi-diurnal arc with the declination, per radian of day angle.
    const double k = (sinPhi - horizon * sinDec) / (cosPhi * cosDec * cosDec * std::sin(arc)) *
                     Reduction.ddecdt / units::TwoPi;
    s.flags = 3;
    s.rise = x + (-arc - h) / (rate + k);
    s.set = x + (arc - h) / (rate - k);
}

void RiseTransitSetSearch(double jdUT)
{
    const SavedScene saved;
    EventSearchState &s = EventSearch;
    s.found = 0;
    s.riseJulianDay = 0.0;
    s.transitJulianDay = 0.0;
    s.setJulianDay = 0.0;

    const MoonEvaluation start = EvaluateMoon(jdUT);
    double transit = start.base + s.transit / units::TwoPi;
    if (IterateEvent(0, transit, 10, transit)) {
        s.transitJulianDay = transit;
        s.found |= 4;
    }
    // Rise and set from the estimate at the transit (or at the start).
    const MoonEvaluation atTransit = EvaluateMoon(s.found & 4 ? transit : jdUT);
    const bool both = s.flags == 3;
    const double riseGuess = atTransit.base + s.rise / units::TwoPi;
    const double setGuess = atTransit.base + s.set / units::TwoPi;
    double rise = 0.0;
    double set = 0.0;
    const bool riseDone = both && IterateEvent(1, riseGuess, 10, rise);
    const bool setDone = both && IterateEvent(2, setGuess, 11, set);
    if (!riseDone || !setDone) {
        double scannedRise = 0.0;
        double scannedSet = 0.0;
        ScanHorizonCrossings(DayStart(jdUT), !riseDone, !setDone, scannedRise, scannedSet);
        if (!riseDone)
            rise = scannedRise;
        if (!setDone)
            set = scannedSet;
    }
    if (rise != 0.0) {
        s.riseJulianDay = rise;
        s.found |= 1;
    }
    if (set != 0.0) {
        s.setJulianDay = set;
        s.found |= 2;
    }
    for (const double t : {s.riseJulianDay, s.transitJulianDay, s.setJulianDay}) {
        if (t != 0.0)
            JulianDayToCalendarYear(t);
    }
    saved.Restore();
}

int GeocentricOfBody(Vector3d &out, double work[3])
{
    const double tt = TimeScales.tt;
    const Vector3d &e = Reduction.earthPosition;
    Vector3d heliocentric;
    const int body = Reduction.bodyNumber;
    if (body == 0) {
        Vector3d p = e * -1.0;
        const double length = p.Length();
        if (length > 0.0)
            p /= length;
        AberrateToTrueEquatorOfDate(p);
        p *= length;
        out = p;
    } else if (body == 3) {
        Vector3d polar;
        if (work) {
            // Heliocentric Moon: the Earth plus the geometric geocentric Moon on the J2000 equator.
            Vector3d moon;
            MoonGeocentric(moon, polar, tt);
            Precess(moon, tt, 1);
            heliocentric = e + moon;
        }
        MoonApparentPosition(out, polar, tt);
    } else if (body >= 1 && body <= 9) {
        Vector3d q;
        Vector3d polar;
        SolveOrbit(&SpareObject, q, polar, tt);
        LightTimeCorrection(&SpareObject, q, e);
        Vector3d p = q - e;
        TriangleAngles(p, q, e);
        const double length = Reduction.EO;
        if (length > 0.0)
            p /= length;
        LightDeflection(p, q, e);
        AberrateToTrueEquatorOfDate(p);
        p *= length;
        out = p;
        heliocentric = q;
    } else {
        return 1;
    }
    if (work) {
        work[0] = heliocentric.x;
        work[1] = heliocentric.y;
        work[2] = heliocentric.z;
    }
    return 0;
}

double SunMoonLongitudeDifference(double jd)
{
    const int body = Reduction.bodyNumber;
    SetDate(jd);
    const double tt = TimeScales.tt;
    Vector3d v;
    Vector3d polar;
    Reduction.bodyNumber = 0;
    GeocentricOfBody(v, nullptr);
    EquatorialToEclipticPolar(v, polar, false, tt);
    const double sun = polar.x;
    Reduction.bodyNumber = 3;
    GeocentricOfBody(v, nullptr);
    EquatorialToEclipticPolar(v, polar, false, tt);
    Reduction.bodyNumber = body;
    return sun - polar.x;
}

double SearchLongitudeDifference(double start, double target, double step)
{
    // The first search of the program steps by an eighth of the given step;
    // later ones resume one step on from their start, by whole days.
    thread_local bool firstCall = true;
    double h;
    if (firstCall) {
        firstCall = false;
        h = step / 8.0;
    } else {
        start += step;
        h = 1.0;
    }
    if (!(h > 0.0) || !std::isfinite(start))
        return 0.0;

    const SavedScene saved;
    const auto offset = [target](double t) { return units::FoldPi(SunMoonLongitudeDifference(t) - target); };
    double t0 = start;
    double d0 = offset(t0);
    double result = 0.0;
    // Two synodic months at most.
    const double limit = start + 60.0;
    for (int i = 0; i < 100000 && t0 < limit; ++i) {
        const double t1 = t0 + h;
        const double d1 = offset(t1);
        // A sign change through zero, not the jump at +-pi.
        if ((d0 > 0.0) != (d1 > 0.0) && std::fabs(d0) < units::HalfPi && std::fabs(d1) < units::HalfPi) {
            double a = t0;
            double b = t1;
            double da = d0;
            double db = d1;
            for (int j = 0; j < 64 && b - a >= 1e-5; ++j) {
                const double tm = 0.5 * (a + b);
                const double dm = offset(tm);
                if ((dm > 0.0) == (da > 0.0)) {
                    a = tm;
                    da = dm;
                } else {
                    b = tm;
                    db = dm;
                }
            }
            result = da == db ? a : a + (b - a) * da / (da - db);
            break;
        }
        t0 = t1;
        d0 = d1;
    }
    saved.Restore();
    return result;
}

double AngleBetweenVectors(const Vector3d &a, const Vector3d &b)
{
    const double la = a.Length();
    const double lb = b.Length();
    if (la == 0.0 || lb == 0.0)
        return 0.0;
    const double c = a.Dot(b) / (la * lb);
    if (c > 0.9) {
        // Small angle: the part of b perpendicular to a, scaled to a unit b.
        const Vector3d perpendicular = b - a * (a.Dot(b) / (la * la));
        return std::asin(std::fmin(1.0, perpendicular.Length() / lb));
    }
    return std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
}
