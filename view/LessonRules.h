#pragma once
// Rules of the learning-course steps that need no widget: the step text in
// the interface language, the display switches of a step, the planet chosen
// by "locate", the candidate constellations and stars, and how the course
// moves on after the text of a step. The view feeds its state; tests feed
// tables.
#include "catalogues/DefLessons.h"

#include <QString>

#include <array>
#include <optional>

namespace lesson
{

// Text shown for language (LANGUAGES): "text_fr" for 2, "text_es" for 3, otherwise "text_en".
QString StepText(const DefLessonStep &step, int language);

// A display switch of a step: "true" on, "false" off, anything else leaves the setting.
std::optional<bool> SwitchValue(const QString &value);

// A number of a step ("field_of_view", "animationX", "JJ"): the value when it reads as a number above 0.
std::optional<double> PositiveNumber(const QString &value);

// Bodies tried by "locate" "PLANET", in order: Mercury, Venus, Mars, Jupiter, Saturn.
inline constexpr std::array<int, 5> PlanetCandidates{1, 2, 4, 5, 6};
inline constexpr double PlanetMinAltitude = 0.4363323129985824; // rad, 25 degrees
inline constexpr double PlanetMaxMagnitude = 4.0;
// Constellations tried by "locate" "CONSTELLATION" (positions in ConstellationNames).
inline constexpr std::array<int, 11> ConstellationCandidates{13, 14, 21, 30, 39, 59, 61, 76, 82, 83, 85};
inline constexpr double ConstellationMinAltitude = 0.6981317007977318; // rad, 40 degrees
// Stars tried by "locate" "STAR" (positions in StarProperNames).
inline constexpr std::array<int, 12> StarCandidates{1, 66, 67, 91, 95, 98, 111, 112, 216, 231, 244, 257};
inline constexpr double StarMinAltitude = 0.5235987755982988;       // rad, 30 degrees
inline constexpr double DaylightSunAltitude = -0.08726646259971647; // rad, -5 degrees
inline constexpr int MaxMarkers = 20;

// Altitude (rad) and magnitude of a body, by Planete slot.
struct BodySight {
    double altitude = 0.0;
    double magnitude = 99.0;
};
// The first planet candidate above 25 degrees and brighter than magnitude 4; -1 when none.
// sight(slot) gives the body's altitude and magnitude.
template <class Sight> int LocatePlanet(Sight sight)
{
    for (int slot : PlanetCandidates) {
        const BodySight s = sight(slot);
        if (s.altitude > PlanetMinAltitude && s.magnitude < PlanetMaxMagnitude)
            return slot;
    }
    return -1;
}

// How the course goes on after the text of a step.
struct Progress {
    int step = 0;       // lessonStep
    bool fresh = false; // lessonStepFresh
    bool speak = false; // the text is to be spoken now
};
// step, fresh: before; textEmpty: the step's text; speech: speechEnabled; skipForSensors: "tests"
// holds "gyro_enabled" and the device lacks the orientation sensors. A skipped step moves on once;
// a fresh step read aloud is spoken (then no longer fresh), or passed over when its text is empty; the
// sensor test comes after the text, so a skipped step's text may still have been spoken.
Progress AfterText(int step, bool fresh, bool textEmpty, bool speech, bool skipForSensors);

} // namespace lesson
