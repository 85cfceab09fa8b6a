#pragma once
// Sky facts of "today" without disturbing the date the user is looking at: the
// text of the "Tonight" presentation with its guided course, and the rise,
// transit and set rows of the Sun, the Moon and the planets. Both save the
// layer's date, time, time-zone offset and pressure, compute for the date they
// need (no refraction: pressure 0) and put everything back before they return.
#include "catalogues/DefLessons.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CalculsAstronomiques;

namespace tonight
{

struct TonightOptions {
    bool universalTime = false; // times in UT: time-zone offset taken as 0 while computing
    // The observer's date and time now. With an offset from UTC (Qt::OffsetFromUTC), that offset is the
    // zone's while the summary computes; otherwise the layer's offset is kept.
    QDateTime now;
    // One full computation step for the layer's date (planetarium mode).
    std::function<void(CalculsAstronomiques &)> computePositions;
    // Events text of one civil day ("<br>"-separated lines, event lines tagged "<JJ=.. Planet=..>").
    std::function<QString(CalculsAstronomiques &, int year, int month, int day)> eventsOfDay;
    // Run once at the end, after the date and time are restored: brings every position back.
    std::function<void(CalculsAstronomiques &)> finish;
};

// The Julian day at which the 2020 great conjunction note stops (2020 Dec 21, 14:50 UT).
inline constexpr double GreatConjunction2020 = 2459205.11809;

// Signed Moon phase: the illuminated fraction, negative while the Moon wanes (the Moon's ecliptic
// longitude, rad, less than half a turn behind the Earth's as seen from the Sun, i.e. the Moon east
// of the Sun by more than half a turn). sunLongitude, moonLongitude: geocentric ecliptic, rad.
double SignedMoonPhase(float illuminated, double sunLongitude, double moonLongitude);
// "The Moon Phase is : ..." sentence (translated) of a signed phase.
QString MoonPhaseSentence(double signedPhase);
// True when the Moon lights up most of the night (|phase| above 0.75, compared in single precision).
bool MoonLightsTheSky(double signedPhase);

// Julian-day text of a course step: fixed point, 4 decimals, field width 10.
QString CourseJulianDay(double julianDay);

// Course steps of one events text, appended to course from the working step: a plain line becomes a
// step with the line as sentence; a tagged line with a Julian day other than 0 and a body slot of 0..10
// becomes a step at that instant following that body; other tagged lines give nothing. The result text
// gets the sentence of every appended step.
void AppendEventSteps(const QString &events, DefLessonStep &working, std::vector<DefLessonStep> &course,
                      QString &result);

// Text of the "Tonight" page (the sentences, concatenated) and, in course, one step per sentence
// (course is emptied first). The layer's date, time, zone and pressure are those of before the call
// when it returns.
QString BuildTonightSummary(CalculsAstronomiques &sky, const TonightOptions &options,
                            std::vector<DefLessonStep> &course);

// Rise, transit and set of the Sun, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto and
// the Moon at 12:00:00 on the layer's clock of date (the layer's own date when date is null). plainTimes:
// 20 entries, the rise then the set of each body ("%1h %2m", "-------" for none); otherwise 10 HTML row
// groups "Rise:", "Transit: ", "Set:". The layer's date, time, zone and pressure are restored and
// options.finish run before it returns.
QStringList RiseTransitSetRows(CalculsAstronomiques &sky, const TonightOptions &options, const QDate &date,
                               bool plainTimes);

} // namespace tonight
