// The time search of the events list: periods, passes, steps and the output.
#include "info/EventsList.h"

#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/LocalClock.h"
#include "ephemeris/NameTables.h"
#include "info/FixedDateNotes.h"
#include "info/SavedSkyClock.h"

#include <QDateTime>
#include <QMatrix4x4>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <vector>

namespace events
{

namespace
{

// The Sun, the planets and the Moon seen from the ground (planetarium) for the layer's date fields.
void computeBodies(CalculsAstronomiques &sky)
{
    sky.CalculTemps();
    sky.CalculPlanetesEtSatellites(true, -1, TYPE_BODY, true, QMatrix4x4(), sky.UtiliserFichiersEphemerides);
}

void readStep(const CalculsAstronomiques &sky, EventStep &step)
{
    step.julianDay = sky.JourJulien;
    for (std::size_t i = 0; i < step.body.size(); ++i) {
        const DefPlanete &p = sky.Planete[i];
        BodyAtStep &b = step.body[i];
        b.rightAscension = p.AscensionDroite;
        b.declination = p.Declinaison;
        b.eclipticLongitude = p.LongitudeEcliptique;
        // The Sun's latitude stays below a second of arc.
        b.eclipticLatitude = i == BodySun ? 0.0 : p.LatitudeEcliptique;
        b.earthDistance = p.DistanceTerre;
        b.apparentDiameter = p.DiametreApparent;
        b.altitude = p.Hauteur;
    }
    step.earthSunMillionKm = sky.Planete[BodyEarth].DistanceSoleil;
    // Moon minus Earth heliocentric longitude: 0 at full Moon, 180 at new Moon.
    step.moonPhaseAngle = sky.Planete[BodyMoon].DifferenceLongitude;
}

// Value at the fraction p (0..1) of the hour between the nodes at 0 and 1, from four hourly values
// at -1, 0, 1 and 2 (cubic Lagrange interpolation). period > 0: an angle of that period, unwrapped
// around the node at 0 and folded back into [0, period).
double cubic(double before, double start, double end, double after, double p, double period = 0.0)
{
    if (period > 0.0) {
        before = start + std::remainder(before - start, period);
        end = start + std::remainder(end - start, period);
        after = start + std::remainder(after - start, period);
    }
    const double v = -p * (p - 1.0) * (p - 2.0) / 6.0 * before +
                     (p + 1.0) * (p - 1.0) * (p - 2.0) / 2.0 * start - (p + 1.0) * p * (p - 2.0) / 2.0 * end +
                     (p + 1.0) * p * (p - 1.0) / 6.0 * after;
    if (period <= 0.0)
        return v;
    const double folded = std::fmod(v, period);
    return folded < 0.0 ? folded + period : folded;
}

} // namespace

int DaysInMonth(CalculsAstronomiques &sky, double year, double month)
{
    const double first = CalculsAstronomiques::DateVersJourJulien(1.0, month, year, 0.5);
    for (int n = 1; n <= 31; ++n) {
        double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
        // Noon UT keeps the conversion inside the day whatever the layer's time zone.
        const double zone = sky.FuseauHoraire;
        sky.SetTimeZoneOffset(0.0);
        sky.JourJulienVersDate(y, m, d, h, mi, first + n, s);
        sky.SetTimeZoneOffset(zone);
        if (int(m) != int(month))
            return n;
    }
    return 31;
}

QString DayHeader(double julianDay, int year, int month, int day, int language)
{
    if (month < 1 || month > 12)
        return QString();
    const QString weekday =
        TranslateTableText(EventWeekdayNames(language)[std::size_t(WeekdayIndex(julianDay))]);
    return QStringLiteral("%1 %2 %3 %4<date><br>")
        .arg(weekday)
        .arg(day)
        .arg(TranslateTableText(MonthNames[std::size_t(month - 1)]))
        .arg(year);
}

EventStep EventsList::step(CalculsAstronomiques &sky, int day, int hour, int minute, bool refinement)
{
    EventStep s;
    s.day = day;
    s.hour = hour;
    s.minute = minute;
    s.refinement = refinement;
    sky.SetDateFields(sky.Annee, sky.Mois, day, hour, minute, 0.0);
    computeBodies(sky);
    readStep(sky, s);
    placeOnClock(sky, s);
    return s;
}

void EventsList::placeOnClock(const CalculsAstronomiques &sky, EventStep &s) const
{
    int shiftMinutes = 0;
    if (zone_.isValid()) {
        const qint64 ms = std::llround((s.julianDay - units::UnixEpochJulianDay) * 86400000.0);
        const int offset =
            ZoneOffsetSeconds(zone_, QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), daylightSaving_);
        shiftMinutes = (offset - walkOffsetSeconds_) / 60;
    }
    const int minutes = (s.day * 24 + s.hour) * 60 + s.minute + shiftMinutes;
    // Floor division: an hour taken back from the walk's first minute is in the day before.
    s.clockDay = minutes >= 0 ? minutes / 1440 : -((1439 - minutes) / 1440);
    const int ofDay = minutes - s.clockDay * 1440;
    s.timeText = sky.FormaterHeure((ofDay / 60 + (ofDay % 60) / 60.0) * 15.0, true, false);
}

EventStep EventsList::minuteStep(CalculsAstronomiques &sky, const std::vector<EventStep> &hourly,
                                 std::size_t k, int minute)
{
    if (k == 0 || k + 2 >= hourly.size())
        return step(sky, hourly[k].day, hourly[k].hour, minute, true);
    const EventStep &a = hourly[k - 1];
    const EventStep &b = hourly[k];
    const EventStep &c = hourly[k + 1];
    const EventStep &d = hourly[k + 2];
    const double p = minute / 60.0;
    EventStep s;
    s.day = b.day;
    s.hour = b.hour;
    s.minute = minute;
    s.refinement = true;
    s.julianDay = b.julianDay + p / 24.0;
    placeOnClock(sky, s);
    for (std::size_t i = 0; i < s.body.size(); ++i) {
        const auto value = [&](double BodyAtStep::*field, double period = 0.0) {
            return cubic(a.body[i].*field, b.body[i].*field, c.body[i].*field, d.body[i].*field, p, period);
        };
        BodyAtStep &x = s.body[i];
        x.rightAscension = value(&BodyAtStep::rightAscension, units::TwoPi);
        x.declination = value(&BodyAtStep::declination);
        x.eclipticLongitude = value(&BodyAtStep::eclipticLongitude, units::TwoPi);
        x.eclipticLatitude = value(&BodyAtStep::eclipticLatitude);
        x.earthDistance = value(&BodyAtStep::earthDistance);
        x.apparentDiameter = value(&BodyAtStep::apparentDiameter);
        x.altitude = value(&BodyAtStep::altitude);
    }
    s.earthSunMillionKm =
        cubic(a.earthSunMillionKm, b.earthSunMillionKm, c.earthSunMillionKm, d.earthSunMillionKm, p);
    s.moonPhaseAngle =
        cubic(a.moonPhaseAngle, b.moonPhaseAngle, c.moonPhaseAngle, d.moonPhaseAngle, p, 360.0);
    return s;
}

void EventsList::StartWalkClock(CalculsAstronomiques &sky, const EventsListOptions &options, double year,
                                double month, double day, bool singleDay)
{
    zone_ = options.universalTime ? QTimeZone() : QTimeZone(options.timeZoneId);
    daylightSaving_ = options.daylightSaving;
    if (options.universalTime)
        sky.SetTimeZoneOffset(0.0);
    if (zone_.isValid()) {
        // The walk counts its days and hours in the zone's offset at the start of the period's first
        // day; a step after a change of offset is moved onto the zone's clock (placeOnClock).
        const int first = singleDay ? int(day) : 1;
        const double start = CalculsAstronomiques::DateVersJourJulien(double(first), month, year, 0.0) -
                             sky.FuseauHoraire / 24.0;
        const qint64 ms = std::llround((start - units::UnixEpochJulianDay) * 86400000.0);
        sky.SetTimeZoneOffset(
            ZoneOffsetSeconds(zone_, QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), daylightSaving_) / 3600.0);
    }
    walkOffsetSeconds_ = int(std::lround(sky.FuseauHoraire * 3600.0));
    for (QString &text : dayTexts_)
        text.clear();
    grid_.Clear();
}

void EventsList::WalkHours(CalculsAstronomiques &sky, int language, double year, double month, int warmUpDay,
                           int tailDay)
{
    // The hours walked on the tail day.
    constexpr int kTailHours = 5;
    EventRules rules(dayTexts_, grid_, trackers_, language);
    // The hourly steps of the detection pass, used again by the refinement pass.
    std::vector<EventStep> hourly;
    hourly.reserve(std::size_t(tailDay - warmUpDay + 1) * 24);
    for (const bool refinement : {false, true}) {
        rules.StartPass();
        sky.SetDateFields(year, month, sky.Jour, sky.Heure, sky.Minute, sky.Seconde);
        // Each pass writes the lines again; a line can go to the day after the walk's day (a step moved
        // onto the zone's clock), so every day is emptied before the pass.
        for (QString &text : dayTexts_)
            text.clear();
        std::size_t k = 0;
        for (int d = warmUpDay; d <= tailDay; ++d) {
            const int hours = d == tailDay ? kTailHours : 24;
            for (int hour = 0; hour < hours; ++hour, ++k) {
                if (!refinement) {
                    hourly.push_back(step(sky, d, hour, 0, false));
                    rules.Run(hourly.back());
                    continue;
                }
                EventStep &whole = hourly[k];
                whole.refinement = true;
                rules.Run(whole);
                if (grid_.IsMarked(d, hour))
                    for (int minute = 1; minute < 60; ++minute)
                        rules.Run(minuteStep(sky, hourly, k, minute));
            }
        }
        rules.FinishPass();
    }
}

QString EventsList::DaysText(CalculsAstronomiques &sky, int language, double year, double month, double day,
                             int first, int last, bool singleDay, bool dayOnly)
{
    // Calendar notes and output, day by day from the local noon of the first reported day.
    sky.SetDateFields(year, month, first, 12.0, 0.0, 0.0);
    sky.CalculTemps();
    double noon = sky.JourJulien;
    QString text;
    for (int d = first; d <= last; ++d, noon += 1.0) {
        double y = 0, m = 0, dd = 0, h = 0, mi = 0, s = 0;
        sky.JourJulienVersDate(y, m, dd, h, mi, noon, s);
        dayTexts_[std::size_t(d)] += FixedDateNoteText(int(m), int(dd));
        const QString &entry = dayTexts_[std::size_t(d)];
        if (dayOnly) {
            if (entry.isEmpty())
                continue;
            if (d == int(day))
                text = entry + QStringLiteral("<br>");
            break;
        }
        if (entry.isEmpty())
            continue;
        text += DayHeader(noon, int(y), int(m), int(dd), language) + entry;
        if (singleDay)
            text += QStringLiteral("<br>");
    }
    return text;
}

QString EventsList::Build(CalculsAstronomiques &sky, const EventsListOptions &options, double year,
                          double month, double day, bool singleDay, bool dayOnly)
{
    const SavedSkyClock saved(sky);
    sky.SetPressure(0.0); // no refraction: altitudes are true ones
    StartWalkClock(sky, options, year, month, day, singleDay);

    sky.SetDateFields(year, month, day, 0.0, 0.0, 0.0);

    int first = 1;
    int last = 1;
    if (singleDay) {
        first = int(day);
        last = first + 1;
    } else {
        last = DaysInMonth(sky, year, month);
    }
    first = std::clamp(first, 1, kDayCount - 3);
    last = std::clamp(last, first, kDayCount - 2);
    // Each pass walks forward from 0:00 of the day before the period (the warm-up day, whose steps
    // give every comparison its start) to a few hours after it: an event in the period's last hour
    // is seen at the next whole hour or the one after, and an eclipse that began in the period is
    // followed to its end. Lines of the days outside the period are never output; an event in the
    // last minute of a day is dated at 0:00 of the next, so that each event falls in one period.
    const int warmUpDay = first - 1;
    const int tailDay = last + 1;

    WalkHours(sky, options.language, year, month, warmUpDay, tailDay);

    const QString text = DaysText(sky, options.language, year, month, day, first, last, singleDay, dayOnly);
    saved.Restore(sky);
    if (options.recomputePositions)
        options.recomputePositions(sky);
    else
        sky.CalculPositions(true, 0, -1, TYPE_BODY, false, QMatrix4x4(), sky.UtiliserFichiersEphemerides);
    return text;
}

QString BuildEventsList(CalculsAstronomiques &sky, const EventsListOptions &options, double year,
                        double month, double day, bool singleDay, bool dayOnly)
{
    EventsList list;
    return list.Build(sky, options, year, month, day, singleDay, dayOnly);
}

SearchSettings SearchSettingsOf(const CalculsAstronomiques &sky)
{
    SearchSettings s;
    s.dataDirectory = sky.RepertoireDonnees;
    s.latitude = sky.LatitudeObservateur;
    s.longitude = sky.LongitudeObservateur;
    s.height = sky.AltitudeObservateur;
    s.temperature = sky.Temperature;
    s.pressure = sky.Pression;
    s.timeZone = sky.FuseauHoraire;
    s.deltaTModel = sky.ModeleDeltaT;
    s.ephemerisFlag = sky.UtiliserFichiersEphemerides;
    s.anglesWithoutSeconds = sky.AnglesSansSecondes;
    s.accuracySwitches = {sky.AccuracyReportSwitches[0], sky.AccuracyReportSwitches[1]};
    return s;
}

QString BuildDetachedEventsList(const SearchSettings &settings, const EventsListOptions &options, int year,
                                int month, int day, bool singleDay, bool dayOnly)
{
    CalculsAstronomiques sky;
    sky.InitialiserElementsOrbitaux();
    sky.SetDataDirectory(settings.dataDirectory);
    sky.SetObserverPlace(settings.latitude, settings.longitude);
    sky.SetObserverAltitude(settings.height);
    sky.SetTemperature(settings.temperature);
    sky.SetPressure(settings.pressure);
    sky.SetTimeZoneOffset(settings.timeZone);
    sky.SetDeltaTModel(settings.deltaTModel);
    sky.UtiliserFichiersEphemerides = settings.ephemerisFlag;
    sky.AnglesSansSecondes = settings.anglesWithoutSeconds;
    sky.SetAccuracyReportSwitches(settings.accuracySwitches[0], settings.accuracySwitches[1]);
    sky.SetDateFields(year, month, day, sky.Heure, sky.Minute, sky.Seconde);
    // One step outside the planetarium (which would place the shared constellation labels) and without
    // the century files: it sets this thread's observer of the ephemeris engine, which the search's steps
    // read.
    sky.CalculPositions(false, 0, -1, TYPE_BODY, true, QMatrix4x4(), 0);
    EventsListOptions own = options;
    own.recomputePositions = computeBodies; // the layer is dropped after the search
    EventsList list;
    return list.Build(sky, own, year, month, day, singleDay, dayOnly);
}

QFuture<QString> StartEventsSearch(const CalculsAstronomiques &sky, const EventsListOptions &options,
                                   int year, int month, int day, bool singleDay, bool dayOnly)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), BuildDetachedEventsList, SearchSettingsOf(sky),
                             options, year, month, day, singleDay, dayOnly);
}

} // namespace events
