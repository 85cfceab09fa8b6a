// Rise, transit and set of one object for the current local day: a one-shot
// hour-angle computation from a fixed place, and for the Moon a sampling
// search through the apparent-place computation. Results are local clock
// times as angles on a 24-hour circle (rad), -1 for "not today".
#include "astro/CalculsAstronomiques.h"

#include "app/Units.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Reductions.h"

#include <algorithm>
#include <cmath>

namespace
{

// Bounds of the scans of the Moon search. A whole day holds at most two
// horizon crossings and one upper culmination, so three days of hourly
// samples always reach the next event when there is one; a refinement walks
// back at most one hour, the margin covers rounding. The start-of-day scan
// needs at most two days of minutes.
constexpr int kMaxHourlySamples = 72;
constexpr int kMaxRefinementSamples = 120;
constexpr int kMaxStartOfDayMinutes = 3 * 1440;

// Last Moon samples of the search (one set per thread).
struct MoonSearchSamples {
    double altitude = 0.0;
    double previousAltitude = 0.0;
    double azimuth = 0.0;
    double previousAzimuth = 0.0;
};
thread_local MoonSearchSamples samples;

// Strict passage of the azimuth through pi (south) or through north.
bool crossedMeridian(double previous, double current)
{
    return (previous < units::Pi && units::Pi < current) || (current < units::Pi && units::Pi < previous);
}

// Date fields and time scales set from JourJulien, then the azimuth and the unrefracted altitude (rad)
// of engine slot (0 the Sun, 10 the Moon).
void horizontalPlaceOfSlot(CalculsAstronomiques &layer, std::size_t slot, double &azimuth, double &altitude)
{
    layer.JourJulienVersDate(layer.Annee, layer.Mois, layer.Jour, layer.Heure, layer.Minute, layer.JourJulien,
                             layer.Seconde);
    layer.CalculTemps();
    const ApparentPlaceBlock block =
        ComputeApparentPlaces(0, 1, layer.RepertoireDonnees.toLocal8Bit().constData(), layer.JourJulien,
                              layer.LongitudeObservateur / units::DegreesToRadians,
                              layer.LatitudeObservateur / units::DegreesToRadians, layer.AltitudeObservateur,
                              layer.Temperature, 0.0, OrbitElements{});
    azimuth = block.slot[slot].column[PlaceAzimuth] * units::DegreesToRadians;
    altitude = block.slot[slot].column[PlaceAltitude] * units::DegreesToRadians;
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

bool CalculsAstronomiques::CalculLeverCoucher(double &rise, double &transit, double &set, bool moon, bool sun,
                                              double ra, double dec)
{
    rise = -1.0;
    transit = -1.0;
    set = -1.0;
    const double Z = 15.0 * FuseauHoraire * units::DegreesToRadians;

    if (!moon) {
        const double h0 = sun ? -0.01454 : -0.00989;
        const double c = (h0 - std::sin(dec) * std::sin(LatitudeObservateur)) /
                         (std::cos(dec) * std::cos(LatitudeObservateur));
        if (!(c < 1.0) || c < -1.0) // never rises, never sets (a NaN falls here too)
            return false;
        const double H0 = std::acos(std::clamp(c, -1.0, 1.0));
        const double T = units::TwoPi * FractionJourTU - (TempsSideralLocal - ra);
        rise = units::FoldTwoPi(Z + T - H0);
        transit = units::FoldTwoPi(Z + T);
        set = units::FoldTwoPi(Z + T + H0);
        return true;
    }

    // The search moves the date fields; the entry values come back at the end.
    const double entryFields[6] = {Annee, Mois, Jour, Heure, Minute, Seconde};
    const double J0 = JourJulien;
    const auto restore = [&]() {
        Annee = entryFields[0];
        Mois = entryFields[1];
        Jour = entryFields[2];
        Heure = entryFields[3];
        Minute = entryFields[4];
        Seconde = entryFields[5];
        CalculTemps();
        JourJulien = J0;
    };
    const auto dayOf = [this](double jd) {
        double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
        JourJulienVersDate(y, m, d, h, mi, jd, s);
        return d;
    };
    const auto sample = [this](double jd) {
        JourJulien = jd;
        samples.previousAltitude = samples.altitude;
        samples.previousAzimuth = samples.azimuth;
        HauteurAzimutLune(samples.azimuth, samples.altitude);
    };

    // The current local day is that of JourJulien itself, so a day field out
    // of range or with a fraction (normalised by the Julian day) still names
    // a day the scans can reach.
    const double D0 = dayOf(J0);

    // Every sample time is a whole number of minutes from the origin of its
    // scan, computed from that origin at once: summing 1440 one-minute steps
    // would drift by milliseconds and move a sample across midnight.
    const auto minutesAfter = [](double origin, int minutes) { return origin + minutes / 1440.0; };

    // Start of the local day, to the minute.
    const double dayScanOrigin = std::floor(J0) - 1.0;
    int startMinute = 0;
    while (startMinute < kMaxStartOfDayMinutes && dayOf(minutesAfter(dayScanOrigin, startMinute)) != D0)
        ++startMinute;
    const double startOfDay = minutesAfter(dayScanOrigin, startMinute);
    double J = startOfDay;

    // One horizon crossing from J: hourly, then back minute by minute.
    // Returns false when no crossing was found within the bounds.
    const auto findCrossing = [&]() {
        const double origin = J;
        sample(J);
        bool found = false;
        int minutes = 0;
        for (int i = 0; i < kMaxHourlySamples && !found; ++i) {
            minutes += 60;
            J = minutesAfter(origin, minutes);
            sample(J);
            found = samples.previousAltitude * samples.altitude < 0.0;
        }
        if (!found)
            return false;
        sample(J);
        for (int i = 0; i < kMaxRefinementSamples; ++i) {
            J = minutesAfter(origin, --minutes);
            sample(J);
            if (samples.altitude * samples.previousAltitude < 0.0)
                return true;
        }
        return false;
    };
    // Rise or set by the direction of the crossing just found.
    const auto recordCrossing = [&]() {
        const double clock = units::TwoPi * FractionJourTU + Z;
        if (samples.previousAltitude > samples.altitude)
            rise = units::FoldTwoPi(clock - 0.019);
        else
            set = units::FoldTwoPi(clock + 0.019);
    };

    if (!findCrossing() || dayOf(J) != D0) {
        rise = -1.0;
        set = -1.0;
        restore();
        return false;
    }
    // The refinement walks back in time: the "previous" sample is the later one.
    recordCrossing();

    J += 0.1;
    if (findCrossing() && dayOf(J) == D0)
        recordCrossing();

    // Upper culmination: the azimuth passes the north-south line with the Moon up.
    J = startOfDay;
    sample(J);
    bool found = false;
    int minutes = 0;
    for (int i = 0; i < kMaxHourlySamples && !found; ++i) {
        minutes += 60;
        J = minutesAfter(startOfDay, minutes);
        sample(J);
        found = crossedMeridian(samples.previousAzimuth, samples.azimuth) && samples.altitude > 0.0;
    }
    if (found) {
        sample(J);
        found = false;
        for (int i = 0; i < kMaxRefinementSamples && !found; ++i) {
            J = minutesAfter(startOfDay, --minutes);
            sample(J);
            found = crossedMeridian(samples.previousAzimuth, samples.azimuth) && samples.altitude > 0.0;
        }
        if (found && dayOf(J) == D0)
            transit = units::FoldTwoPi(units::TwoPi * FractionJourTU + Z);
    }

    restore();
    return true;
}
