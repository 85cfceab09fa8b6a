#pragma once
// Word tables and small rules of the screen command handlers that need no
// widget: the date-step words and their normalisation, the animation rate
// text, the touch-menu words, the events-line parser, the Moon icon, the font
// choice and the label-class words.
#include "catalogues/SettingsValues.h"

#include <QString>

#include <array>

class CalculsAstronomiques;

namespace commandrules
{

// --- Observation date stepping (date page, "commandeHD")
// The observer's civil date and time, local time (the "Observation Settings" date fields).
struct CivilDate {
    double year = 2000.0;
    double month = 1.0;  // 1..12 after normalisation
    double day = 1.0;    // 1..31 after normalisation
    double hour = 0.0;   // 0..23
    double minute = 0.0; // 0..59
    double second = 0.0; // 0..59, whole after normalisation
};
// One date-page word and the field it steps by +1 or -1.
struct DateStepWord {
    const char *word;
    double CivilDate::*field;
    double step;
};
// The twelve words, in the order they are compared.
extern const std::array<DateStepWord, 12> DateStepWords;
// Applies every word equal to text (all twelve comparisons run); true when one matched.
bool ApplyDateStepWord(const QString &text, CivilDate &date);
// Normalises the fields through the Julian day: jd (UT) of the fields with the observer's UTC offset
// calc.FuseauHoraire (hours east), back to a calendar date, seconds rounded to whole seconds with their
// carries into minute, hour and day, and the date normalised once more through the Julian day so that
// a carried day never leaves the month (no 32 January). Returns jd (UT) of the fields before the rounding.
double NormaliseObservationDate(const CalculsAstronomiques &calc, CivilDate &date);
// Year text of the date page: shortest general number form ("2024", "-500").
QString YearText(double year);

// --- Animation page
// "animation_x" text of a time rate: general format, default precision (6 significant digits):
// 0 -> "0", 0.5 -> "0.5", 4096 -> "4096", 1e7 -> "1e+07".
QString AnimationRateText(double rate);

// --- Touch menus: the words of "command", in the order they are compared.
extern const std::array<const char *, 35> TouchMenuWords;

// --- Ephemerides results line "<JJ=<julian day> Planet=<body>>": the Julian day and the body index
// (-1 when the line names no body). False (outputs untouched) when the line lacks "<JJ=", ">" or a
// blank before the first ">"; a day that is not a number reads as 0.
bool ParseEventLine(const QString &line, double &julianDay, int &body);
// Lines of an events text: cut at every "<br>" (the text before the first, between two, after the last).
QStringList EventLines(const QString &events);
// The years the events list is computed for: the span of the ephemeris century files.
constexpr int EventsYearFirst = 1550;
constexpr int EventsYearLast = 2650;
// The year of the events box's year field: a whole number (spaces around it allowed) within
// EventsYearFirst to EventsYearLast; false for any other text.
bool EventsYear(const QString &text, int &year);

// --- Moon icon: phase value f (0..1), Earth and Moon longitude fields (rad) of their body records.
// Number n (0 new Moon, about 15 full, 29 the next new Moon) of the picture "../res/icons/moon%1".
int MoonIconNumber(double phase, double earthLongitude, double moonLongitude);

// --- Fonts pages
// Font choice of the font-size page ("currentFont") -> FONT_TYPES: 0 Quartz, 1 Segoe UI Light,
// 2 Source Serif Pro light, any other index none.
qint32 FontFamilyOfChoice(int index);
// Label class of an exact class word of the fonts page; LABEL_CLASS_COUNT when none.
LabelClass LabelClassOfWord(const QString &word);

} // namespace commandrules
