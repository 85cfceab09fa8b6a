#pragma once
// Detection rules of the events list: each step of the time search is compared
// with the step before (trackers) and the events found are appended as event
// lines to the text of the step's day, with the hour marked for the minute
// walk of the refinement pass.
#include "astro/EarthShadow.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstdint>

namespace events
{

// Day numbers of one search: 0 is the day before the 1st of the month; a call uses 0 to 33.
inline constexpr int kDayCount = 220;

// One-hour intervals in which the detection pass saw something: row = day number,
// flag k = the hour from k:00 to k:59 of that day.
class EventHourGrid
{
  public:
    // Clears every flag.
    void Clear();
    // Marks the interval that ends at hour:00 of day (hour -2..25, see the source); days and
    // hours outside the table are ignored. The warm-up day 0 is walked by the minute too, so that
    // an event in the last hour before the period is dated in that hour and not at 0:00.
    void MarkEventHour(int day, int hour);
    // True when the interval k:00..k:59 of day is marked (false outside the table).
    bool IsMarked(int day, int hour) const;

  private:
    std::array<std::array<bool, 24>, kDayCount> flags_{};
};

// What a step reads of one body slot (0 Sun ... 10 Moon) of the computation layer.
struct BodyAtStep {
    double rightAscension = 0.0; // rad, apparent topocentric place of date (no refraction during the search)
    double declination = 0.0;    // rad, companion of rightAscension
    double eclipticLongitude = 0.0; // rad, apparent geocentric ecliptic longitude of date, [0, 2pi)
    double eclipticLatitude = 0.0;  // rad, apparent geocentric ecliptic latitude of date (0 for the Sun)
    double earthDistance = 0.0;     // AU, from the Earth's centre
    double apparentDiameter = 0.0;  // rad, whole disc
    double altitude = 0.0;          // rad, above the horizon, no refraction
};

// One step of the time search.
struct EventStep {
    double julianDay = 0.0;          // Julian day UT of the positions
    int day = 0;                     // day number of the step in the walk (the hour grid's row)
    int hour = 0;                    // step's hour 0..23 in the walk
    int minute = 0;                  // step's minute 0..59 in the walk
    int clockDay = 0;                // day number of the step on the observing place's clock: its lines' day
    QString timeText;                // step's time of day on the observing place's clock, hours and minutes
    bool refinement = false;         // second (minute) pass
    std::array<BodyAtStep, 11> body; // slots 0 (Sun) to 10 (Moon); slot 3 (the Earth) unused
    double earthSunMillionKm = 0.0;  // Earth's distance from the Sun, million km
    double moonPhaseAngle =
        0.0; // degrees [0, 360): 0 full Moon, 90 last quarter, 180 new Moon, 270 first quarter
};

// Quantities the rules compare from step to step (degrees unless said).
namespace quantity
{
// Sun's apparent longitude + 180, in [0, 360): passes 180 at the March equinox.
double SeasonAngle(const EventStep &step);
// Earth-Sun distance, AU.
double EarthSunAU(const EventStep &step);
// Planet's geocentric longitude minus the Sun's, minus 180 (Venus: without the 180), in [0, 360):
// wraps through 0 at an opposition (Venus: at a conjunction with the Sun).
double OppositionAngle(const EventStep &step, int body);
// Planet's geocentric longitude minus the Sun's, in [0, 360): wraps through 0 at a conjunction.
double SunConjunctionAngle(const EventStep &step, int body);
// Angle between the Sun and a planet seen from the Earth's centre.
double Elongation(const EventStep &step, int body);
// Separation of the apparent (topocentric) places of two bodies.
double BodySeparation(const EventStep &step, int first, int second);
// Separation of two bodies seen from the Earth's centre: free of the daily swing of the
// observer's parallax, so that it has one least value per conjunction.
double GeocentricSeparation(const EventStep &step, int first, int second);
// The Earth's shadow and the Moon at the step, from the apparent geocentric places of the Sun and the
// Moon (astro/EarthShadow.h; angles in radians).
earthshadow::EarthShadow MoonShadow(const EventStep &step);
} // namespace quantity

// The pairs of bodies whose conjunctions are listed, first body the lower index.
struct BodyPair {
    int first;
    int second;
};
inline constexpr std::array<BodyPair, 15> ConjunctionPairs = {{{1, 2},
                                                               {1, 4},
                                                               {1, 5},
                                                               {1, 6},
                                                               {1, 10},
                                                               {2, 4},
                                                               {2, 5},
                                                               {2, 6},
                                                               {2, 10},
                                                               {4, 5},
                                                               {4, 6},
                                                               {4, 10},
                                                               {5, 6},
                                                               {5, 10},
                                                               {6, 10}}};
// Venus and the planets from Mars to Pluto: oppositions (Venus: conjunctions with the Sun).
inline constexpr std::array<int, 7> OppositionBodies = {2, 4, 5, 6, 7, 8, 9};
// Mercury and the planets from Mars to Pluto: passages behind (Mercury: also before) the Sun.
inline constexpr std::array<int, 7> SunConjunctionBodies = {1, 4, 5, 6, 7, 8, 9};
// Planets the Moon may occult.
inline constexpr std::array<int, 7> OccultedBodies = {1, 2, 4, 5, 6, 7, 8};
// Planets whose greatest elongations are listed.
inline constexpr std::array<int, 2> ElongationBodies = {1, 2};
// Planets whose closest approaches to the Earth are listed.
inline constexpr std::array<int, 8> ApproachBodies = {1, 2, 4, 5, 6, 7, 8, 9};

// Direction of the last change of a sampled quantity, to tell its turning points: the sample
// before a rise that followed a fall is a least value, before a fall that followed a rise a
// greatest one. Equal samples keep the direction.
struct TurningPoint {
    int trend = 0; // +1 rising, -1 falling, 0 not known yet
    // Takes the change from the previous sample to this one; returns -1 when the previous sample
    // was a least value, +1 when a greatest one, else 0.
    int Take(double previous, double current);
};

// An eclipse whose greatest phase is listed before its end: whether any of its phases is seen
// above the horizon is known only at its end, where the note follows the eclipse's line.
struct EclipseVisibility {
    bool inProgress = false; // the discs overlap (solar) or the Moon is in the penumbra (lunar)
    bool seen = false;       // the Sun (solar) or the Moon (lunar) was above the horizon meanwhile
    int day = -1;            // day text holding the listed eclipse line, -1 none
    qsizetype at = 0;        // place after that line in the day text
    double julianDay = 0.0;  // Julian day UT of the line's tag
};

// Values kept from step to step, set again at the start of each pass: each pass walks forward
// in time from the first hour of the warm-up day, which gives every trend its start.
struct EventTrackers {
    std::array<TurningPoint, 15> pair{};       // geocentric separation, by ConjunctionPairs entry
    std::array<TurningPoint, 11> elongation{}; // by body slot
    std::array<TurningPoint, 11> distance{};   // distance from the Earth, by body slot
    TurningPoint earthSun;                     // Earth-Sun distance
    TurningPoint sunMoon;                      // topocentric Sun-Moon separation
    TurningPoint shadow;                       // Moon's distance from the shadow's axis
    EclipseVisibility solar;
    EclipseVisibility lunar;

    void StartPass();
};

// The rules, in the order they run on each step, writing into the day texts and the hour grid.
// A line about a crossing is dated at the first step after it; a line about a least or greatest
// value at the step nearest to it, the one before the step that sees the turn. The detection pass
// marks the hours around what it sees (the two hours around a turn), so that the refinement pass
// walks them minute by minute.
class EventRules
{
    // Messages are translated in the main view's context.
    Q_DECLARE_TR_FUNCTIONS(QOrvalon3View)

  public:
    // language: interface language value (5 takes the second forms of the body names).
    EventRules(std::array<QString, kDayCount> &dayTexts, EventHourGrid &grid, EventTrackers &trackers,
               int language);

    // Forgets the previous step: the next step starts the comparisons.
    void StartPass();
    // Runs every rule on one step against the step before.
    void Run(const EventStep &step);
    // The end of the walk: an eclipse still in progress gets its visibility note from the phases seen.
    void FinishPass();

  private:
    // Least and greatest values, dated at the previous step.
    void Conjunctions(const EventStep &step, const EventStep &before);
    void GreatestElongations(const EventStep &step, const EventStep &before);
    void EarthSunExtremes(const EventStep &step, const EventStep &before);
    void ClosestApproaches(const EventStep &step, const EventStep &before);
    void SolarEclipseMaximum(const EventStep &step, const EventStep &before);
    void LunarEclipseMaximum(const EventStep &step, const EventStep &before);
    // Crossings, dated at this step.
    void MoonPhases(const EventStep &step, const EventStep &before);
    void SunConjunctions(const EventStep &step, const EventStep &before);
    void Oppositions(const EventStep &step, const EventStep &before);
    void Occultations(const EventStep &step, const EventStep &before);
    void Seasons(const EventStep &step, const EventStep &before);
    void EarthSunDistance(const EventStep &step, const EventStep &before);
    void SolarEclipseContacts(const EventStep &step, const EventStep &before);
    void LunarEclipsePhases(const EventStep &step, const EventStep &before);

    void write(const EventStep &step, int body, const QString &message);
    void mark(const EventStep &step, int hourOffset = 0);
    // The two hours around a turning point seen at this step.
    void markTurn(const EventStep &step);
    // Remembers where the eclipse line just written ends, for its visibility note.
    void holdVisibilityNote(EclipseVisibility &eclipse, const EventStep &at);
    // At the end of an eclipse: the note after its line when none of its phases was seen.
    void closeEclipse(EclipseVisibility &eclipse);
    QString bodyName(int body) const;

    std::array<QString, kDayCount> &dayTexts_;
    EventHourGrid &grid_;
    EventTrackers &t_;
    int language_;
    EventStep before_;        // the previous step of the pass
    bool haveBefore_ = false; // false at the first step of a pass
};

// "<JJ=%1 Planet=%2>": Julian day with 10 decimals, body slot.
QString EventTag(double julianDay, int body);

} // namespace events
