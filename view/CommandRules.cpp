/*
 * Turns texts from the screens into date steps, event fields, years, fonts and label classes, and
 * numbers into display text. A date step takes two calls: ApplyDateStepWord changes a field
 * without a range check, then NormaliseObservationDate carries the overflow through the Julian
 * day. An events text is cut by EventLines into pieces that ParseEventLine accepts or rejects one
 * by one. The functions keep no state between calls.
 */
#include "view/CommandRules.h"

#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"

#include <cmath>

namespace commandrules
{

const std::array<DateStepWord, 12> DateStepWords = {{
    {"HeuUp", &CivilDate::hour, +1.0},
    {"HeuDown", &CivilDate::hour, -1.0},
    {"MinUp", &CivilDate::minute, +1.0},
    {"MinDown", &CivilDate::minute, -1.0},
    {"SecUp", &CivilDate::second, +1.0},
    {"SecDown", &CivilDate::second, -1.0},
    {"AnneeUp", &CivilDate::year, +1.0},
    {"AnneeDown", &CivilDate::year, -1.0},
    {"MoisUp", &CivilDate::month, +1.0},
    {"MoisDown", &CivilDate::month, -1.0},
    {"JourUp", &CivilDate::day, +1.0},
    {"JourDown", &CivilDate::day, -1.0},
}};

// Adds the step without wrapping: MinUp at minute 59 leaves 60 and MinDown at 0 leaves -1, so the
// fields need NormaliseObservationDate before they are a valid time again.
bool ApplyDateStepWord(const QString &text, CivilDate &date)
{
    bool matched = false;
    for (const DateStepWord &w : DateStepWords) {
        if (text == QLatin1String(w.word)) {
            date.*(w.field) += w.step;
            matched = true;
        }
    }
    return matched;
}

double NormaliseObservationDate(const CalculsAstronomiques &calc, CivilDate &date)
{
    const double offset = calc.FuseauHoraire;
    // Subtracting the offset turns local time into UT, and the day fraction may go negative: 01:30
    // at offset 2 gives -0.5 / 24, which is on the previous UT day.
    const double jd = CalculsAstronomiques::DateVersJourJulien(
        date.day, date.month, date.year,
        (date.hour + date.minute / 60.0 + date.second / 3600.0 - offset) / 24.0);
    calc.JourJulienVersDate(date.year, date.month, date.day, date.hour, date.minute, jd, date.second);

    // Rounding can give 60, so the carries follow at once: 31 January 23:59:59.7 becomes 00:00:00
    // of day 32.
    date.second = CalculsAstronomiques::Arrondir(date.second);
    bool dayCarried = false;
    if (date.second >= 60.0) {
        date.second = 0.0;
        date.minute += 1.0;
        if (date.minute >= 60.0) {
            date.minute = 0.0;
            date.hour += 1.0;
            if (date.hour >= 24.0) {
                date.hour = 0.0;
                date.day += 1.0;
                dayCarried = true;
            }
        }
    }
    if (dayCarried) {
        // The carried day may be one past the month's end: the calendar date of local noon of that day
        // (through the Julian day) gives the true day, month and year; the time stays 00:mm:ss.
        double y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
        // Noon is half a day from either midnight, so a small conversion error cannot shift the
        // date; 32 January comes back as 1 February.
        const double noon =
            CalculsAstronomiques::DateVersJourJulien(date.day, date.month, date.year, (12.0 - offset) / 24.0);
        calc.JourJulienVersDate(y, m, d, h, mi, noon, s);
        date.year = y;
        date.month = m;
        date.day = d;
    }
    return jd;
}

QString YearText(double year)
{
    return QString::number(year, 'g', 16);
}

QString AnimationRateText(double rate)
{
    return QString::number(rate, 'g', 6);
}

const std::array<const char *, 35> TouchMenuWords = {
    "load",     "save",      "exit",   "back",         "dss",        "ephemerides", "eyefields",
    "consts",   "constsn",   "starsn", "planetsn",     "nebulaen",   "cometsn",     "asteroidsn",
    "day",      "landscape", "coords", "orbits",       "news2",      "settings",    "mode",
    "location", "compass",   "find",   "presentation", "animations", "nightmode",   "help",
    "camera",   "zoom_1x",   "play-",  "stop",         "realtime",   "play",        "reverse"};

bool ParseEventLine(const QString &line, double &julianDay, int &body)
{
    if (!line.contains(QLatin1String("<JJ=")) || !line.contains(QLatin1Char('>')))
        return false;
    // "<JJ=2461056.5 Planet=5>" is cut before its ">", then split at the first blank into day
    // 2461056.5 and body 5; text after the ">" is ignored.
    const QString cut = line.left(line.indexOf(QLatin1Char('>')));
    const int blank = cut.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    QString dayPart = cut.left(blank);
    QString bodyPart = cut.mid(blank + 1);
    dayPart.remove(QLatin1String("<JJ=")).remove(QLatin1Char('>'));
    julianDay = dayPart.toDouble();
    if (bodyPart.contains(QLatin1String("Planet="))) {
        bodyPart.remove(QLatin1String("Planet=")).remove(QLatin1Char('>'));
        body = bodyPart.toInt();
    } else {
        body = -1;
    }
    return true;
}

QStringList EventLines(const QString &events)
{
    return events.split(QLatin1String("<br>"));
}

bool EventsYear(const QString &text, int &year)
{
    // A fraction or trailing letters make toInt fail, so "2026.5" is refused and year keeps its
    // old value.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < EventsYearFirst || value > EventsYearLast)
        return false;
    year = value;
    return true;
}

int MoonIconNumber(double phase, double earthLongitude, double moonLongitude)
{
    double a = 180.0 * phase;
    // The phase has the same value before and after full Moon, so the longitude difference picks
    // the half: phase 0.5 gives 90, or 270 when the difference exceeds Pi. Divided by 360 / 29
    // these are 7.25 and 21.75, hence pictures 7 and 22.
    const double difference =
        CalculsAstronomiques::ModuloPositif(earthLongitude - moonLongitude, units::TwoPi);
    if (difference > units::Pi)
        a = 360.0 - a;
    return static_cast<int>(CalculsAstronomiques::Arrondir(a / 12.413793103448276));
}

qint32 FontFamilyOfChoice(int index)
{
    switch (index) {
    case 0:
        return FONT_QUARTZ;
    case 1:
        return FONT_SEGOE_UI_LIGHT;
    case 2:
        return FONT_SOURCE_SERIF_PRO_LIGHT;
    default:
        return FONT_NONE;
    }
}

LabelClass LabelClassOfWord(const QString &word)
{
    // Categories without a command word are passed over before the comparison.
    for (const LabelCategory &category : kLabelCategories)
        if (category.commandWord && word == QLatin1String(category.commandWord))
            return category.label;
    return LABEL_CLASS_COUNT;
}

} // namespace commandrules
