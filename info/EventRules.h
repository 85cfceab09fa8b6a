#pragma once
// Detection rules of the events list: each step of the time search is compared
// with the step before (trackers) and the events found are appended as event
// lines to the text of the step's day, with the hour marked for the minute
// walk of the refinement pass.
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
    // hours outside the table are ignored.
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
    double julianDay = 0.0;          // Julian day UT of the positions (one day early on the warm-up day)
    int day = 0;                     // day number of the step in the period
    int hour = 0;                    // step's clock hour 0..23
    int minute = 0;                  // step's clock minute 0..59
    QString timeText;                // step's time of day, hours and minutes
    bool refinement = false;         // second (minute) pass
    bool warmUp = false;             // the step belongs to the warm-up day before the period
    bool firstStepOfPeriod = false;  // step 0:00 of the first reported day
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
// Distance of the Moon's centre from the centre of the Earth's shadow (the antisolar point),
// seen from the Earth's centre.
double MoonShadowDistance(const EventStep &step);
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

// Values kept from step to step. Those of a pass start again at each pass; those of a call only
// at the start of the call, so that the refinement pass starts from the detection pass's last step.
struct EventTrackers {
    // --- per pass
    std::array<double, 15> pairSeparation{}; // degrees, by ConjunctionPairs entry
    std::array<bool, 15> pairWritten{};
    std::array<double, 11> oppositionAngle{};     // OppositionAngle by body slot
    std::array<double, 11> sunConjunctionAngle{}; // SunConjunctionAngle by body slot
    std::array<bool, 11> moonOccults{};
    std::array<bool, 11> elongationWritten{};
    std::array<bool, 11> approachWritten{};
    bool seasonWritten = false;
    bool perihelionWritten = false;
    bool aphelionWritten = false;
    bool solarEclipseWritten = false;
    bool lunarEclipseWritten = false;
    double sunMoonSeparation = 0.0;  // degrees
    double moonShadowDistance = 0.0; // degrees
    int earthSunTrend = 0;           // sign of the last change of the Earth-Sun distance, 0 unknown
    // --- per call
    std::array<double, 11> moonPlanetSeparation{}; // degrees, by body slot
    std::array<double, 11> planetDistance{};       // AU, by body slot
    std::array<double, 11> elongation{};           // degrees, by body slot
    double seasonAngle = 0.0;
    double earthSunAU = 0.0;
    double moonPhaseAngle = 0.0;

    void StartCall();
    void StartPass();
    // Previous values taken from positions two days before a warm-up step.
    void Prime(const EventStep &early);
};

// The rules, in the order they run on each step, writing into the day texts and the hour grid.
class EventRules
{
    // Messages are translated in the main view's context.
    Q_DECLARE_TR_FUNCTIONS(QOrvalon3View)

  public:
    // language: interface language value (5 takes the second forms of the body names).
    EventRules(std::array<QString, kDayCount> &dayTexts, EventHourGrid &grid, EventTrackers &trackers,
               int language);

    // Runs every rule on one step, then keeps its season angle and Earth-Sun distance.
    void Run(const EventStep &step);

    void MoonPhases(const EventStep &step);
    void Conjunctions(const EventStep &step);
    void SunConjunctions(const EventStep &step);
    void Oppositions(const EventStep &step);
    void Occultations(const EventStep &step);
    void Seasons(const EventStep &step);
    void GreatestElongations(const EventStep &step);
    void EarthSunDistance(const EventStep &step);
    void ClosestApproaches(const EventStep &step);
    void SolarEclipse(const EventStep &step);
    void LunarEclipse(const EventStep &step);

  private:
    void write(const EventStep &step, int body, const QString &message);
    void mark(const EventStep &step, int hourOffset = 0);
    QString bodyName(int body) const;

    std::array<QString, kDayCount> &dayTexts_;
    EventHourGrid &grid_;
    EventTrackers &t_;
    int language_;
};

// "<JJ=%1 Planet=%2>": Julian day with 10 decimals, body slot.
QString EventTag(double julianDay, int body);

} // namespace events
