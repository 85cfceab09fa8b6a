// Rise, transit and set of one object for the current local day. A body of
// the solar system is followed through its apparent place: its altitude and
// hour angle are sampled hourly across the day, and each event is then solved
// at its own instant, the place recomputed there. An object of fixed place
// rises, culminates and sets at the sidereal rate, in closed form. The Sun and
// the Moon rise and set by their upper limb, everything else by its centre,
// all with the standard 34' of refraction, as the almanacs count them.
// Results are local clock times as angles on a 24-hour circle (rad), -1 for
// "not that day".
#include "astro/CalculsAstronomiques.h"

#include "app/Units.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Reductions.h"
#include "ephemeris/TimeScales.h"

#include <algorithm>
#include <cmath>

namespace
{

// rad: the standard refraction at the horizon.
constexpr double kHorizonRefraction = 34.0 / 60.0 * units::DegreesToRadians;
// Samples of the day for a body (hourly), and the width (days) under which a bracketed event is
// taken as found: a tenth of a second.
constexpr int kSamplesPerDay = 24;
constexpr double kEventTolerance = 0.1 / 86400.0;
constexpr int kMaxRefinements = 60;

// Date fields and time scales set from JourJulien, then the azimuth and the unrefracted altitude (rad)
// of engine slot (0 the Sun, 10 the Moon).
void horizontalPlaceOfSlot(CalculsAstronomiques &layer, std::size_t slot, double &azimuth, double &altitude)
{
    double year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    layer.JourJulienVersDate(year, month, day, hour, minute, layer.JourJulien, second);
    layer.SetDateFields(year, month, day, hour, minute, second);
    layer.CalculTemps();
    const ApparentPlaceBlock block =
        ComputeApparentPlaces(0, 1, layer.RepertoireDonnees.toLocal8Bit().constData(), layer.JourJulien,
                              units::LongitudeWestDegrees(layer.LongitudeObservateur),
                              layer.LatitudeObservateur / units::DegreesToRadians, layer.AltitudeObservateur,
                              layer.Temperature, 0.0, OrbitElements{});
    azimuth = block.slot[slot].column[PlaceAzimuth] * units::DegreesToRadians;
    altitude = block.slot[slot].column[PlaceAltitude] * units::DegreesToRadians;
}

// Where an object stands against its horizon at one instant (rad): its altitude above the altitude
// at which it rises or sets (negative below), and its hour angle in (-pi, pi].
struct HorizonSample {
    double aboveHorizon = 0.0;
    double hourAngle = 0.0;
};

// A root of f (one of the two members of HorizonSample) in [a, b], where the samples at a and b lie
// on either side of it: regula falsi with the Illinois weighting, each new instant sampled anew.
template <typename Sampler>
double solveBracketed(const Sampler &sampleAt, double HorizonSample::*f, double a, double fa, double b,
                      double fb)
{
    int keptSide = 0;
    for (int i = 0; i < kMaxRefinements && b - a > kEventTolerance; ++i) {
        double t = (a * fb - b * fa) / (fb - fa);
        if (!(t > a && t < b))
            t = 0.5 * (a + b);
        const double ft = sampleAt(t).*f;
        if (ft == 0.0)
            return t;
        if ((ft < 0.0) == (fa < 0.0)) {
            a = t;
            fa = ft;
            if (keptSide == -1)
                fb *= 0.5;
            keptSide = -1;
        } else {
            b = t;
            fb = ft;
            if (keptSide == 1)
                fa *= 0.5;
            keptSide = 1;
        }
        if (std::fabs(ft) < 1e-9) // a few thousandths of an arcsecond: closer than the clock shows
            return t;
    }
    return 0.5 * (a + b);
}

// The first rise, upper transit and set (clock angles, left at -1 when none) of the local day that
// begins at dayStart (Julian day, UT) of an object whose place sampleAt gives at any instant: sampled
// hourly, each event then solved within the hour that holds it.
template <typename Sampler>
CalculsAstronomiques::HorizonDay followThroughDay(const Sampler &sampleAt, double dayStart, double &rise,
                                                  double &transit, double &set)
{
    using HorizonDay = CalculsAstronomiques::HorizonDay;
    const auto clockOf = [&](double jd) { return units::FoldTwoPi((jd - dayStart) * units::TwoPi); };
    const auto inDay = [&](double jd) { return jd >= dayStart && jd < dayStart + 1.0; };
    HorizonSample samples[kSamplesPerDay + 1];
    for (int k = 0; k <= kSamplesPerDay; ++k)
        samples[k] = sampleAt(dayStart + double(k) / kSamplesPerDay);
    const auto at = [&](int k) { return dayStart + double(k) / kSamplesPerDay; };

    // The first rise, set and upper transit of the day, each solved within the hour that holds it.
    for (int k = 0; k < kSamplesPerDay; ++k) {
        const HorizonSample &a = samples[k], &b = samples[k + 1];
        const bool up = a.aboveHorizon < 0.0 && b.aboveHorizon >= 0.0;
        const bool down = a.aboveHorizon >= 0.0 && b.aboveHorizon < 0.0;
        if ((up && rise < 0.0) || (down && set < 0.0)) {
            const double t = solveBracketed(sampleAt, &HorizonSample::aboveHorizon, at(k), a.aboveHorizon,
                                            at(k + 1), b.aboveHorizon);
            if (inDay(t))
                (up ? rise : set) = clockOf(t);
        }
        // The hour angle goes through 0 from east to west; its jump from pi to -pi is the lower
        // culmination.
        if (transit < 0.0 && a.hourAngle < 0.0 && b.hourAngle >= 0.0 &&
            b.hourAngle - a.hourAngle < units::Pi) {
            const double t = solveBracketed(sampleAt, &HorizonSample::hourAngle, at(k), a.hourAngle,
                                            at(k + 1), b.hourAngle);
            if (inDay(t))
                transit = clockOf(t);
        }
    }

    // A day on which the body neither rises nor sets: its transit, on the side of the horizon it keeps.
    // Hours without a place say nothing of that side: the events of the others alone.
    const auto placeless = [](const HorizonSample &sample) { return std::isnan(sample.aboveHorizon); };
    if (std::all_of(std::begin(samples), std::end(samples), placeless))
        return HorizonDay::NoPlace;
    if (rise < 0.0 && set < 0.0 && std::none_of(std::begin(samples), std::end(samples), placeless))
        return samples[0].aboveHorizon >= 0.0 ? HorizonDay::AboveAllDay : HorizonDay::BelowAllDay;
    return HorizonDay::RisesOrSets;
}

} // namespace

void CalculsAstronomiques::HauteurAzimutLune(double &azimuth, double &altitude)
{
    horizontalPlaceOfSlot(*this, 10, azimuth, altitude);
}

void CalculsAstronomiques::HauteurAzimutSoleil(double &azimuth, double &altitude)
{
    horizontalPlaceOfSlot(*this, 0, azimuth, altitude);
}

double CalculsAstronomiques::DebutJourLocal() const
{
    double year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    JourJulienVersDate(year, month, day, hour, minute, JourJulien, second);
    return DateVersJourJulien(day, month, year, 0.0) - FuseauHoraire / 24.0;
}

CalculsAstronomiques::HorizonDay CalculsAstronomiques::CalculLeverCoucher(double &rise, double &transit,
                                                                          double &set, int body, double ra,
                                                                          double dec)
{
    rise = -1.0;
    transit = -1.0;
    set = -1.0;
    const double dayStart = DebutJourLocal();
    const auto clockOf = [&](double jd) { return units::FoldTwoPi((jd - dayStart) * units::TwoPi); };
    const auto inDay = [&](double jd) { return jd >= dayStart && jd < dayStart + 1.0; };

    if (body < BodySun || body > BodyMoon || body == BodyEarth) {
        // A fixed place: the hour angle turns at the sidereal rate from the local sidereal time of
        // JourJulien, and each event comes back once a sidereal day.
        const double sinH0 = -std::sin(kHorizonRefraction);
        const double c = (sinH0 - std::sin(dec) * std::sin(LatitudeObservateur)) /
                         (std::cos(dec) * std::cos(LatitudeObservateur));
        if (std::isnan(c))
            return HorizonDay::NoPlace;
        // Beyond +-1 it never rises (c >= 1) or never sets (c <= -1): the transit alone.
        const double semiArc = std::acos(std::clamp(c, -1.0, 1.0));
        const double siderealDay = units::TwoPi / units::SkyTurnPerDay; // days
        // The first instant of the day at which the hour angle is h.
        const auto firstAt = [&](double h) {
            const double hourAngleNow = TempsSideralLocal - ra;
            double t = JourJulien + units::FoldTwoPi(h - hourAngleNow) / units::SkyTurnPerDay;
            t -= std::ceil((t - dayStart) / siderealDay) * siderealDay; // at or before the day's start
            while (t < dayStart)
                t += siderealDay;
            return t;
        };
        const double m = firstAt(0.0);
        transit = inDay(m) ? clockOf(m) : -1.0;
        if (c >= 1.0)
            return HorizonDay::BelowAllDay;
        if (c <= -1.0)
            return HorizonDay::AboveAllDay;
        const double r = firstAt(-semiArc), s = firstAt(semiArc);
        rise = inDay(r) ? clockOf(r) : -1.0;
        set = inDay(s) ? clockOf(s) : -1.0;
        return HorizonDay::RisesOrSets;
    }

    // A body: its topocentric place without refraction, at any instant of the day.
    const QByteArray directory = RepertoireDonnees.toLocal8Bit();
    const double longitude = units::LongitudeWestDegrees(LongitudeObservateur);
    const double latitude = LatitudeObservateur / units::DegreesToRadians;
    const auto sampleAt = [&](double jd) {
        const ApparentPlace place =
            body == BodyMoon
                ? ComputeMoonApparentPlace(jd, longitude, latitude, AltitudeObservateur, Temperature, 0.0)
                : ComputeApparentPlaces(0, 1, directory.constData(), jd, longitude, latitude,
                                        AltitudeObservateur, Temperature, 0.0, OrbitElements{})
                      .slot[body];
        const double altitude = place.column[PlaceAltitude] * units::DegreesToRadians;
        const double azimuth = place.column[PlaceAzimuth] * units::DegreesToRadians;
        // The engine gives the Moon's apparent diameter; the Sun's follows from its size and distance.
        double semiDiameter = 0.0;
        if (body == BodyMoon)
            semiDiameter = 0.5 * place.column[PlaceDiameter] * units::ArcsecondsToRadians;
        else if (body == BodySun)
            semiDiameter = std::atan(0.5 * Planete[BodySun].Diametre /
                                     (place.column[PlaceSunDistance] * units::KmPerAU));
        HorizonSample sample;
        sample.aboveHorizon = altitude + kHorizonRefraction + semiDiameter;
        // Hour angle from the horizontal place (azimuth from north through east).
        sample.hourAngle =
            std::atan2(-std::sin(azimuth) * std::cos(altitude),
                       std::cos(LatitudeObservateur) * std::sin(altitude) -
                           std::sin(LatitudeObservateur) * std::cos(altitude) * std::cos(azimuth));
        return sample;
    };

    // The engine's time scales are those of JourJulien again when the search ends.
    const TimeScaleState entryScales = TimeScales;
    const HorizonDay day = followThroughDay(sampleAt, dayStart, rise, transit, set);
    TimeScales = entryScales;
    return day;
}

CalculsAstronomiques::HorizonDay CalculsAstronomiques::CalculLeverCoucherTrajectoire(double &rise,
                                                                                     double &transit,
                                                                                     double &set,
                                                                                     std::int64_t n)
{
    rise = -1.0;
    transit = -1.0;
    set = -1.0;
    // Its topocentric place without refraction recomputed from its table at each instant; an instant the
    // table does not cover has no place (a sample that is not a number brackets no event).
    const auto sampleAt = [&](double jd) {
        HorizonSample sample;
        double ra = 0.0, dec = 0.0;
        if (!PlaceTopocentriqueTrajectoire(n, jd, ra, dec)) {
            sample.aboveHorizon = sample.hourAngle = std::nan("");
            return sample;
        }
        const double siderealTime = TempsSideralLocal + units::SkyTurnPerDay * (jd - JourJulien);
        double azimuth = 0.0, altitude = 0.0;
        EquatorialVersHorizontal(azimuth, altitude, false, siderealTime, ra, dec);
        sample.aboveHorizon = altitude + kHorizonRefraction;
        sample.hourAngle = std::remainder(siderealTime - ra, units::TwoPi);
        return sample;
    };
    const TimeScaleState entryScales = TimeScales;
    const HorizonDay day = followThroughDay(sampleAt, DebutJourLocal(), rise, transit, set);
    TimeScales = entryScales;
    return day;
}
