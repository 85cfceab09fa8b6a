// Rise, transit and set of one object for the current local day: a one-shot
// hour-angle computation from a fixed place, and for the Moon a search by
// hourly samples of its apparent place, each event's hour then halved down
// to the minute. Results are local clock times as angles on a 24-hour circle
// (rad), -1 for "not today".
#include "astro/CalculsAstronomiques.h"

#include "app/Units.h"
#include "ephemeris/ApparentPlaces.h"
#include "ephemeris/Reductions.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{

// Bounds of the scans of the Moon search. A whole day holds at most two
// horizon crossings and one upper culmination, so three days of hourly
// samples always reach the next event when there is one; the hour that holds
// it is then halved down to the minute. The start of the day lies within
// two days of minutes.
constexpr int kMaxHourlySamples = 72;
constexpr int kMaxStartOfDayMinutes = 3 * 1440;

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
    // Date fields and time scales at jd, as the computation step sets them.
    const auto setTime = [this](double jd) {
        JourJulien = jd;
        JourJulienVersDate(Annee, Mois, Jour, Heure, Minute, JourJulien, Seconde);
        CalculTemps();
    };

    // The current local day is that of JourJulien itself, so a day field out
    // of range or with a fraction (normalised by the Julian day) still names
    // a day the scans can reach.
    const double D0 = dayOf(J0);

    // Every sample time is a whole number of minutes from the origin of its
    // scan, computed from that origin at once: summing 1440 one-minute steps
    // would drift by milliseconds and move a sample across midnight.
    const auto minutesAfter = [](double origin, int minutes) { return origin + minutes / 1440.0; };

    // Start of the local day, to the minute: the first minute after the scan's origin whose day is
    // D0. From the origin to J0 the day changes to D0 once and stays, so halving the interval finds
    // that minute; a scan minute by minute stays for the cases where J0 lies in its day's first
    // minute.
    const double dayScanOrigin = std::floor(J0) - 1.0;
    int startMinute = 0;
    if (dayOf(dayScanOrigin) != D0) {
        int before = 0;
        int after = std::min(kMaxStartOfDayMinutes, int(std::ceil((J0 - dayScanOrigin) * 1440.0)));
        if (after > 0 && dayOf(minutesAfter(dayScanOrigin, after)) == D0) {
            while (after - before > 1) {
                const int middle = (before + after) / 2;
                (dayOf(minutesAfter(dayScanOrigin, middle)) == D0 ? after : before) = middle;
            }
            startMinute = after;
        } else {
            while (startMinute < kMaxStartOfDayMinutes && dayOf(minutesAfter(dayScanOrigin, startMinute)) != D0)
                ++startMinute;
        }
    }
    const double startOfDay = minutesAfter(dayScanOrigin, startMinute);

    // The Moon's azimuth and unrefracted altitude (rad) at whole minutes from the start of the day,
    // each computed once: the scans of the rise, the set and the transit share their samples.
    struct MoonSample {
        double azimuth = 0.0, altitude = 0.0;
    };
    std::vector<std::pair<int, MoonSample>> known;
    known.reserve(96);
    const auto at = [&](int minute) -> const MoonSample & {
        for (const auto &entry : known)
            if (entry.first == minute)
                return entry.second;
        setTime(minutesAfter(startOfDay, minute));
        const ApparentPlace place =
            ComputeMoonApparentPlace(JourJulien, LongitudeObservateur / units::DegreesToRadians,
                                     LatitudeObservateur / units::DegreesToRadians, AltitudeObservateur,
                                     Temperature, 0.0);
        MoonSample sample;
        sample.azimuth = place.column[PlaceAzimuth] * units::DegreesToRadians;
        sample.altitude = place.column[PlaceAltitude] * units::DegreesToRadians;
        known.emplace_back(minute, sample);
        return known.back().second;
    };

    // The last whole minute m in (from - 60, from] before which a change (between m and m + 1)
    // happens, when the samples at from - 60 and from differ in it: halving the hour keeps a change
    // between its ends. changed(a, b) tells a change between minutes a < b. offset(a) is the signed
    // distance of the sample at minute a from the change (the altitude from the horizon, the azimuth
    // from the meridian): the minute where it goes through zero, taken along the hour, is tried
    // first, and its neighbours, so that the halving starts only when that guess misses by more
    // than a minute. The minute found is the same either way, as the change is tested between the
    // samples themselves (with one change in the hour).
    const auto refine = [&](int from, const auto &changed, const auto &offset) {
        int before = from - 60, after = from;
        const double a = offset(before), b = offset(after);
        if (a != b) {
            const double fraction = a / (a - b);
            if (fraction > 0.0 && fraction < 1.0) {
                const int guess = std::clamp(before + int(std::floor(60.0 * fraction)), before, after - 1);
                for (const int m : {guess, guess - 1, guess + 1}) {
                    if (m < before || m + 1 > after)
                        continue;
                    if (changed(m, m + 1))
                        return m;
                }
                // Missed: the change lies on one side of the guess, which the samples around it tell.
                if (guess - 1 > before && changed(before, guess - 1))
                    after = guess - 1;
                else if (guess + 2 < after && changed(guess + 2, after))
                    before = guess + 2;
            }
        }
        while (after - before > 1) {
            const int middle = (before + after) / 2;
            (changed(before, middle) ? after : before) = middle;
        }
        return before;
    };
    const auto crossesHorizon = [&](int a, int b) { return at(a).altitude * at(b).altitude < 0.0; };
    const auto altitudeOffset = [&](int m) { return at(m).altitude; };

    // One horizon crossing from minute origin: hourly, then refined to the minute; the minute
    // before the crossing, or -1 when no crossing was found within the bounds.
    const auto findCrossing = [&](int origin) {
        for (int i = 1; i <= kMaxHourlySamples; ++i)
            if (crossesHorizon(origin + 60 * (i - 1), origin + 60 * i))
                return refine(origin + 60 * i, crossesHorizon, altitudeOffset);
        return -1;
    };
    // Rise or set by the direction of the crossing after minute m, the clock at minute m; false when
    // minute m is not in the day D0.
    const auto recordCrossing = [&](int m) {
        const double J = minutesAfter(startOfDay, m);
        if (dayOf(J) != D0)
            return false;
        setTime(J);
        const double clock = units::TwoPi * FractionJourTU + Z;
        if (at(m + 1).altitude > at(m).altitude)
            rise = units::FoldTwoPi(clock - 0.019);
        else
            set = units::FoldTwoPi(clock + 0.019);
        return true;
    };

    const int first = findCrossing(0);
    if (first < 0 || !recordCrossing(first)) {
        rise = -1.0;
        set = -1.0;
        restore();
        return false;
    }
    // The next crossing, searched from 2.4 hours after the first.
    const int second = findCrossing(first + 144);
    if (second >= 0)
        recordCrossing(second);

    // Upper culmination: the azimuth passes the north-south line with the Moon up.
    const auto crossesMeridian = [&](int a, int b) { return crossedMeridian(at(a).azimuth, at(b).azimuth); };
    const auto meridianOffset = [&](int m) { return at(m).azimuth - units::Pi; };
    for (int i = 1; i <= kMaxHourlySamples; ++i) {
        if (!crossesMeridian(60 * (i - 1), 60 * i) || !(at(60 * i).altitude > 0.0))
            continue;
        const int m = refine(60 * i, crossesMeridian, meridianOffset);
        const double J = minutesAfter(startOfDay, m);
        if (at(m).altitude > 0.0 && dayOf(J) == D0) {
            setTime(J);
            transit = units::FoldTwoPi(units::TwoPi * FractionJourTU + Z);
        }
        break;
    }

    restore();
    return true;
}
