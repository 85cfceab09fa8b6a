#pragma once
// The astronomical events list of a month, or of one day and the day after it,
// seen from the observing place: a time search that runs the position
// computation hour by hour over the period (detection pass), then minute by
// minute through the hours in which something happened (refinement pass).
//
// Event line: "<JJ=<Julian day UT, 10 decimals> Planet=<body slot>>" followed by
// the message, which ends in "<br>"; a day header: "<weekday> <day> <month>
// <year><date><br>". Calendar notes have no tag.
#include "info/EventRules.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QTimeZone>

#include <array>
#include <functional>
#include <vector>

class CalculsAstronomiques;

namespace events
{

struct EventsListOptions {
    bool universalTime = false; // times and days in UT (time-zone offset taken as 0)
    int language = 1;           // interface language value (5: short weekdays, second body names)
    // The observing place's zone (IANA identifier): each event's time and day are given in the zone's
    // offset at the event's instant (its standard offset, plus its daylight saving when
    // daylightSaving), so that a month across a change of offset reads right on both sides. Empty or
    // unknown: the layer's offset (FuseauHoraire) for the whole period.
    QByteArray timeZoneId;
    bool daylightSaving = false;
    // Brings every position back to the restored date and place at the end of the search; when
    // empty, one full planetarium computation step is run.
    std::function<void(CalculsAstronomiques &)> recomputePositions;
};

class EventsList
{
  public:
    // Events from year, month (1..12), day (civil date of the observing place's clock).
    // Month mode (singleDay false): the whole month, day ignored. Single-day mode: day and
    // the day after (a day past the month's end is a day of the next month). dayOnly (with
    // singleDay): only the lines of the input day, without header, or an empty text when the
    // first day with lines is another one. The layer's date, time, time-zone offset and pressure
    // are those of before the call when it returns.
    QString Build(CalculsAstronomiques &sky, const EventsListOptions &options, double year, double month,
                  double day, bool singleDay, bool dayOnly);

    // Texts of the days of the last call, by day number (0 = the day before the 1st).
    const std::array<QString, kDayCount> &DayEventTexts() const { return dayTexts_; }
    // Hours marked by the last call's detection pass.
    const EventHourGrid &HourGrid() const { return grid_; }

  private:
    // Positions of one step of the search: the layer's date fields take the day number (0 the day
    // before the 1st), the hour and the minute.
    EventStep step(CalculsAstronomiques &sky, int day, int hour, int minute, bool refinement);
    // A minute of the hour that starts at the hourly step k of the detection pass: the positions
    // are interpolated from the four hourly steps around it (k - 1 to k + 2), well within an
    // arcsecond for the Moon seen from the ground (whose parallax swings by a degree a day), and computed
    // where the walk has no neighbour on either side.
    EventStep minuteStep(CalculsAstronomiques &sky, const std::vector<EventStep> &hourly, std::size_t k,
                         int minute);
    // The step's day and time on the observing place's clock: the walk's (day, hour, minute) moved
    // by the zone's offset at the step's instant less the walk's offset.
    void placeOnClock(const CalculsAstronomiques &sky, EventStep &s) const;
    // Build's steps. The walk's clock: the zone of the search and the offset the walk counts in, the
    // texts and the hour grid emptied.
    void StartWalkClock(CalculsAstronomiques &sky, const EventsListOptions &options, double year,
                        double month, double day, bool singleDay);
    // The detection pass over the hours from 0:00 of warmUpDay to the tail day's first hours, then the
    // refinement pass, minute by minute, over the hours it marked (language: the interface's).
    void WalkHours(CalculsAstronomiques &sky, int language, double year, double month, int warmUpDay,
                   int tailDay);
    // The output of the days first to last with their calendar notes, as Build returns it.
    QString DaysText(CalculsAstronomiques &sky, int language, double year, double month, double day,
                     int first, int last, bool singleDay, bool dayOnly);

    // The zone of the search (invalid: the walk's offset holds for every step), whether its daylight
    // saving counts, and the offset the walk's days and hours are counted in (seconds ahead of UT).
    QTimeZone zone_;
    bool daylightSaving_ = false;
    int walkOffsetSeconds_ = 0;
    std::array<QString, kDayCount> dayTexts_;
    EventHourGrid grid_;
    EventTrackers trackers_;
};

// Convenience: one search with a fresh EventsList.
QString BuildEventsList(CalculsAstronomiques &sky, const EventsListOptions &options, double year,
                        double month, double day, bool singleDay, bool dayOnly);

// What a search reads of a layer besides the date it walks: the observing place, the clock
// settings and the ephemeris options. Plain values, copied on the caller's thread.
struct SearchSettings {
    QString dataDirectory;                  // RepertoireDonnees: holds the century ephemeris files
    double latitude = 0.0;                  // rad, north positive
    double longitude = 0.0;                 // rad, west positive
    double height = 0.0;                    // m above sea level
    double temperature = 10.0;              // degrees Celsius
    double pressure = 1013.0;               // hPa (the search turns refraction off itself)
    double timeZone = 0.0;                  // hours, east positive
    QString deltaTModel;                    // ModeleDeltaT
    int ephemerisFlag = 1;                  // UtiliserFichiersEphemerides
    bool anglesWithoutSeconds = false;      // AnglesSansSecondes (times of the lines)
    std::array<bool, 2> accuracySwitches{}; // AccuracyReportSwitches
};
SearchSettings SearchSettingsOf(const CalculsAstronomiques &sky);

// The search of BuildEventsList on a layer of its own made from settings, on the calling thread
// (any thread: the ephemeris engine keeps its state per thread). No other layer is read or written;
// options.recomputePositions is not used.
QString BuildDetachedEventsList(const SearchSettings &settings, const EventsListOptions &options, int year,
                                int month, int day, bool singleDay, bool dayOnly);

// The same search started on the global thread pool with the settings of sky as they are at the
// call; the future gives the text. The caller's layer is free again when the call returns.
QFuture<QString> StartEventsSearch(const CalculsAstronomiques &sky, const EventsListOptions &options,
                                   int year, int month, int day, bool singleDay, bool dayOnly);

// Number of days of a month (28..31) found through the layer's calendar conversion.
int DaysInMonth(CalculsAstronomiques &sky, double year, double month);

// "%1 %2 %3 %4<date><br>": weekday, day, month name, year of a civil date whose local noon is
// julianDay (UT); empty when month is outside 1..12.
QString DayHeader(double julianDay, int year, int month, int day, int language);

} // namespace events
