#pragma once
// Stepping of the simulated date during a time animation: the continuous clock,
// the step animation and the writing of a Julian day into the observing date
// fields ("Observation Settings/Year" ... "Second", civil local time).
class CalculsAstronomiques;
class QDateTime;

// Julian day (UT) of the continuous animation: timeBaseJd +- (nowMs - timeBaseMs) x rate / 86 400 000,
// minus when reversed (milliseconds of the view's clock; rate in simulated seconds per real second).
double ContinuousJulianDay(double timeBaseJd, double timeBaseMs, double nowMs, double rate, bool reversed);

// A step of the step animation is due once (nowMs - timeBaseMs) reaches stepCount x 1000 / fps
// milliseconds, so that the steps follow the frame rate (fps at or below 0: always due).
bool AnimationStepDue(double nowMs, double timeBaseMs, int stepCount, int fps);

// Days of one animation step: hours / 24 + days + minutes / 1440 + seconds / 86400.
double AnimationStepDays(double hours, double days, double minutes, double seconds);

// Julian day (UT) of the date fields of calc in its time zone (FuseauHoraire, hours).
double JulianDayOfDateFields(const CalculsAstronomiques &calc);

// Writes the civil date and time of Julian day jd (UT) into the date fields of calc (its
// FuseauHoraire applied), then normalises them (NormaliseDateFields).
void SetDateFieldsFromJulianDay(CalculsAstronomiques &calc, double jd);

// Carries seconds into minutes, minutes into hours, hours into days and months into years; a day
// then outside its month is normalised through the Julian day, so the fields never show a day 32
// or a 30 February.
void NormaliseDateFields(CalculsAstronomiques &calc);

// Real time: the date and time of now (local clock) into the date fields; whole year, month, day,
// hour and minute, second = seconds + milliseconds / 1000.
// (The same from a reading of the system's local clock: astro/LocalClock.h.)
void SetDateFieldsFromClock(CalculsAstronomiques &calc, const QDateTime &now);
