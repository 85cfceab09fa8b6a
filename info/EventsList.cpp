// The time search of the events list: periods, passes, steps and the output.
#include "info/EventsList.h"

#include "astro/CalculsAstronomiques.h"
#include "ephemeris/NameTables.h"
#include "info/FixedDateNotes.h"
#include "info/SavedSkyClock.h"

#include <QMatrix4x4>

#include <algorithm>
#include <cmath>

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

} // namespace

int DaysInMonth(CalculsAstronomiques &sky, double year, double month)
{
    const double first = CalculsAstronomiques::DateVersJourJulien(1.0, month, year, 0.5);
    for (int n = 1; n <= 31; ++n) {
        double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
        // Noon UT keeps the conversion inside the day whatever the layer's time zone.
        const double zone = sky.FuseauHoraire;
        sky.FuseauHoraire = 0.0;
        sky.JourJulienVersDate(y, m, d, h, mi, first + n, s);
        sky.FuseauHoraire = zone;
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

void EventsList::step(CalculsAstronomiques &sky, EventRules &rules, int day, int hour, int minute,
                      bool refinement, int warmUpDay, int firstDay)
{
    EventStep s;
    s.day = day;
    s.hour = hour;
    s.minute = minute;
    s.refinement = refinement;
    s.warmUp = day == warmUpDay;
    s.firstStepOfPeriod = day == firstDay && hour == 0 && minute == 0;
    sky.Heure = hour;
    sky.Minute = minute;
    sky.Seconde = 0.0;
    s.timeText = sky.FormaterHeure((hour + minute / 60.0) * 15.0, true, false);
    if (s.warmUp) {
        // The warm-up day works on positions one day early, with the previous values taken two
        // days early, so that the first day of the period starts with every tracker primed.
        sky.Jour = day - 2;
        computeBodies(sky);
        EventStep early;
        readStep(sky, early);
        trackers_.Prime(early);
        sky.Jour = day - 1;
        computeBodies(sky);
        sky.Jour = day;
    } else {
        sky.Jour = day;
        computeBodies(sky);
    }
    readStep(sky, s);
    rules.Run(s);
}

QString EventsList::Build(CalculsAstronomiques &sky, const EventsListOptions &options, double year,
                          double month, double day, bool singleDay, bool dayOnly)
{
    const SavedSkyClock saved(sky);
    sky.Pression = 0.0; // no refraction: altitudes are true ones
    if (options.universalTime)
        sky.FuseauHoraire = 0.0;
    for (QString &text : dayTexts_)
        text.clear();
    grid_.Clear();
    trackers_.StartCall();

    sky.Annee = year;
    sky.Mois = month;
    sky.Jour = day;
    sky.Heure = sky.Minute = sky.Seconde = 0.0;

    int first = 1;
    int last = 1;
    if (singleDay) {
        first = int(day);
        last = first + 1;
    } else {
        last = DaysInMonth(sky, year, month);
    }
    first = std::clamp(first, 1, kDayCount - 2);
    last = std::clamp(last, first, kDayCount - 1);
    const int warmUpDay = first - 1;

    EventRules rules(dayTexts_, grid_, trackers_, options.language);
    for (const bool refinement : {false, true}) {
        trackers_.StartPass();
        sky.Annee = year;
        sky.Mois = month;
        for (int d = warmUpDay; d <= last; ++d) {
            dayTexts_[std::size_t(d)].clear();
            for (int hour = 0; hour < 24; ++hour) {
                const bool byMinute = refinement && d != warmUpDay && grid_.IsMarked(d, hour);
                for (int minute = 0; minute < (byMinute ? 60 : 1); ++minute)
                    step(sky, rules, d, hour, minute, refinement, warmUpDay, first);
            }
        }
    }

    // Calendar notes and output, day by day from the local noon of the first reported day.
    sky.Annee = year;
    sky.Mois = month;
    sky.Jour = first;
    sky.Heure = 12.0;
    sky.Minute = sky.Seconde = 0.0;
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
        text += DayHeader(noon, int(y), int(m), int(dd), options.language) + entry;
        if (singleDay)
            text += QStringLiteral("<br>");
    }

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

} // namespace events
