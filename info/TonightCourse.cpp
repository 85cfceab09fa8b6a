// The "Tonight" text with its guided course, and the rise, transit and set rows.
#include "info/TonightCourse.h"

#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "astro/LocalClock.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/NameTables.h"
#include "info/InformationBoxPages.h"
#include "info/SavedSkyClock.h"

#include <QCoreApplication>
#include <QMatrix4x4>

#include <algorithm>
#include <cmath>

namespace tonight
{

namespace
{

// Translations are looked up under this fixed context together with the exact English text;
// changing either one loses the translation and shows the English text.
QString tr(const char *text)
{
    return QCoreApplication::translate("QOrvalon3View", text);
}

// The switches of a course step are held as text, so these words are used in place of bool values.
const QString True = QStringLiteral("True");
const QString False = QStringLiteral("False");

// Rise, transit and set (rad of the 24 h circle, -1 none) of a body slot from its apparent place.
struct Times {
    // The starting value -1 is below every valid angle, and julianDayOf relies on that sign to
    // recognise an event that does not occur.
    double rise = -1.0, transit = -1.0, set = -1.0;
};
Times timesOf(CalculsAstronomiques &sky, int body)
{
    // The place is read as it stands in the layer, so the positions must have been computed for
    // the wanted date before this call.
    Times t;
    const DefPlanete &p = sky.Planete[std::size_t(body)];
    sky.CalculLeverCoucher(t.rise, t.transit, t.set, body, p.AscensionDroite, p.Declinaison);
    return t;
}

QString clock(const CalculsAstronomiques &sky, double angle)
{
    return sky.FormaterHeure(angle * units::RadiansToDegrees, true, false).trimmed();
}

// Julian day of a time of the layer's civil day (angle rad of the 24 h circle) plus shift days; empty
// when the time does not exist that day.
QString julianDayOf(const CalculsAstronomiques &sky, double angle, double shift)
{
    if (angle < 0.0)
        return QString();
    // The angle becomes a fraction of the day, and the zone offset is removed to reach UT. Noon
    // (pi) in a zone of +2 h with a shift of 0.02 gives 0.5 - 0.0833 + 0.02 = 0.4367.
    const double fraction = angle / units::TwoPi - sky.FuseauHoraire / 24.0 + shift;
    return CourseJulianDay(CalculsAstronomiques::DateVersJourJulien(sky.Jour, sky.Mois, sky.Annee, fraction));
}

void append(const DefLessonStep &working, std::vector<DefLessonStep> &course, QString &result)
{
    // The course receives a copy, so the caller can go on changing the working step for the next
    // sentence. The English field serves for the result because setSentence puts the same text in
    // all three languages.
    course.push_back(working);
    result += working.text_en;
}

// A step that follows a body in the planetarium with the window shown and the gyroscope off, from the
// Julian day given (kept as it was when empty), with its sky colours, field of view and animation speed.
void followInPlanetarium(DefLessonStep &step, const QString &body, const QString &julianDay,
                         const QString &skyColours, const QString &fieldOfView, const QString &animationX)
{
    // Only the fields named here change. Others, such as the landscape and the name switches, keep
    // what an earlier step gave them, so callers set these themselves.
    step.follow = body;
    if (!julianDay.isEmpty())
        step.JJ = julianDay;
    step.realtime = False;
    step.mode = QStringLiteral("Planetarium");
    step.sky_colors = skyColours;
    step.show_window = True;
    step.activate_gyro = False;
    step.field_of_view = fieldOfView;
    step.animationX = animationX;
}

void setSentence(DefLessonStep &step, const QString &sentence)
{
    // The sentence has already been translated by tr, so the same text goes into every language
    // field.
    step.text_fr = sentence;
    step.text_en = sentence;
    step.text_es = sentence;
}

} // namespace

double SignedMoonPhase(float illuminated, double sunLongitude, double moonLongitude)
{
    // The Earth seen from the Sun lies half a turn from the Sun seen from the Earth.
    const double earthLongitude = sunLongitude + units::Pi;
    // With the Sun at 0 and the Moon at 90 degrees, the lag is 180 - 90 = 90 degrees and the phase
    // stays positive (waxing). With the Moon at 270 degrees, the lag folds from -90 to 270 degrees
    // and the phase turns negative (waning).
    const double lag = units::FoldTwoPi(earthLongitude - moonLongitude);
    return lag > units::Pi ? -double(illuminated) : double(illuminated);
}

QString MoonPhaseSentence(double p)
{
    // Each range leaves out its lower bound and includes its upper one, so neighbouring ranges
    // neither overlap nor leave a gap: -0.6 is still a waning gibbous, and -0.1 a waning crescent.
    if (p > -0.1 && p <= 0.1)
        return tr("The Moon Phase is : New Moon.");
    if (p > 0.1 && p <= 0.4)
        return tr("The Moon Phase is : Waxing crescent.");
    if (p > 0.4 && p <= 0.6)
        return tr("The Moon Phase is : First quarter of Moon.");
    if (p > 0.6 && p <= 0.9)
        return tr("The Moon Phase is : Waxing gibbous.");
    if (p > -0.9 && p <= -0.6)
        return tr("The Moon Phase is : Waning gibbous.");
    if (p > -0.6 && p <= -0.4)
        return tr("The Moon Phase is : Last quarter of Moon.");
    if (p > -0.4 && p <= -0.1)
        return tr("The Moon Phase is : Waning crescent.");
    // What remains is above 0.9, or at -0.9 and below: both ends of the signed scale mean a full
    // Moon.
    return tr("The Moon Phase is : Full Moon.");
}

bool MoonLightsTheSky(double p)
{
    // Narrowing comes before the comparison, so a value such as 0.75000001 rounds to 0.75 and does
    // not count as above the limit.
    const float f = float(p);
    return f > 0.75f || f < -0.75f;
}

QString CourseJulianDay(double julianDay)
{
    // Four decimals resolve 8.64 seconds. A present-day value such as 2459205.1181 has 12
    // characters, so the field width of 10 adds no padding.
    return QStringLiteral("%1").arg(julianDay, 10, 'f', 4);
}

void AppendEventSteps(const QString &events, DefLessonStep &working, std::vector<DefLessonStep> &course,
                      QString &result)
{
    const QStringList lines = events.split(QStringLiteral("<br>"));
    for (const QString &line : lines) {
        // A line without a tag only changes the sentence; the step keeps the instant and the body
        // of the step before it. Empty pieces, such as the one after a final "<br>", are skipped.
        if (!line.contains(QStringLiteral("<JJ="))) {
            if (line.isEmpty())
                continue;
            setSentence(working, line);
            working.realtime = False;
            append(working, course, result);
            continue;
        }
        const qsizetype close = line.indexOf(QLatin1Char('>'));
        if (close < 0)
            continue;
        // For "<JJ=2459205.5 Planet=5>Text" the token is "<JJ=2459205.5 Planet=5" and the sentence
        // is "Text". The first blank then separates the Julian day from the body.
        const QString token = line.left(close);
        const QString text = line.mid(close + 1);
        const qsizetype space = token.indexOf(QLatin1Char(' '));
        if (space < 0)
            continue;
        QString julianText = token.left(space);
        julianText.remove(QStringLiteral("<JJ=")).remove(QLatin1Char('>'));
        QString bodyPart = token.mid(space + 1);
        if (!bodyPart.contains(QStringLiteral("Planet=")))
            continue;
        bodyPart.remove(QStringLiteral("Planet=")).remove(QLatin1Char('>'));
        bool isInt = false;
        // A body number that cannot be read counts as slot 0, and the line still gives a step.
        int body = bodyPart.toInt(&isInt);
        if (!isInt)
            body = 0;
        const double julianDay = julianText.toDouble();
        if (julianDay == 0.0 || body < 0 || body > BodyMoon)
            continue;
        setSentence(working, text);
        // The original text is kept rather than formatted again, so the instant has the decimals
        // of the events text.
        working.JJ = julianText;
        working.follow = BodyNames[std::size_t(body)];
        working.realtime = False;
        append(working, course, result);
    }
}

QString BuildTonightSummary(CalculsAstronomiques &sky, const TonightOptions &options,
                            std::vector<DefLessonStep> &course)
{
    // The state has to be saved before the first change below, as it is what Restore puts back at
    // the end.
    const SavedSkyClock saved(sky);
    sky.SetPressure(0.0);
    if (options.universalTime)
        sky.SetTimeZoneOffset(0.0);
    else if (options.now.timeSpec() == Qt::OffsetFromUTC)
        sky.SetTimeZoneOffset(options.now.offsetFromUtc() / 3600.0);
    course.clear();
    // One working step runs through the whole summary: every sentence starts from the settings of
    // the one before and changes only what differs.
    DefLessonStep working;
    QString result;

    setSentence(working, tr("Attention, this module is under development. It may still contain errors..."));
    working.realtime = False;
    working.mode = QStringLiteral("Planetarium");
    working.landscape = True;
    working.sky_colors = True;
    append(working, course, result);

    const QDate today = options.now.date();
    const QTime time = options.now.time();
    // The order is fixed: the date fields first, then the time computation, then the positions,
    // from which the rise and set times below are read.
    SetDateFieldsFromClock(sky, ClockReadingOf(options.now));
    sky.CalculTemps();
    if (options.computePositions)
        options.computePositions(sky);

    const Times sun = timesOf(sky, BodySun);
    setSentence(
        working,
        tr("Today, the sun rises at %1 and it sets at %2. ").arg(clock(sky, sun.rise), clock(sky, sun.set)));
    // A polar day or night has no sunrise: the step then keeps the instant it had.
    followInPlanetarium(working, QStringLiteral("Mercury"), julianDayOf(sky, sun.rise, 0.02), True,
                        QStringLiteral("0.6"), QStringLiteral("400.0"));
    working.landscape = True;
    working.planetsNames = False;
    working.constellationsNames = False;
    append(working, course, result);

    const Times moon = timesOf(sky, BodyMoon);
    const DefPlanete &moonPlace = sky.Planete[BodyMoon];
    const double phase = SignedMoonPhase(moonPlace.Phase, sky.LongitudeSoleil, moonPlace.LongitudeEcliptique);
    QString moonText =
        tr("The moon rises at %1 and it sets at %2. ").arg(clock(sky, moon.rise), clock(sky, moon.set)) +
        MoonPhaseSentence(phase);
    if (MoonLightsTheSky(phase))
        moonText +=
            QLatin1Char(' ') +
            tr("The Moon will light up the sky for most of the night. Only brighter stars, planets, and "
               "clusters will be easily visible with the naked eye.");
    setSentence(working, moonText);
    // If the Moon has no transit that day, the step keeps the instant of the sunrise step. The
    // animation speed and the name switches also carry over from there.
    const QString moonTransitDay = julianDayOf(sky, moon.transit, 0.0);
    if (!moonTransitDay.isEmpty())
        working.JJ = moonTransitDay;
    working.follow = QStringLiteral("Moon");
    working.field_of_view = QStringLiteral("0.1");
    append(working, course, result);

    // The second pass asks for the next day by adding 1 to the day number alone. On the last day
    // of a month the callback therefore gets a number such as 32 with the same month and year.
    for (int pass = 0; pass < 2; ++pass) {
        const QString events = options.eventsOfDay ? options.eventsOfDay(sky, int(sky.Annee), int(sky.Mois),
                                                                         int(sky.Jour) + pass)
                                                   : QString();
        // A bare "<br>" has four characters, so the heading appears only when there is more text
        // than that.
        if (pass == 1 && events.size() > 5) {
            setSentence(working, tr("After midnight:"));
            working.realtime = False;
            append(working, course, result);
        }
        AppendEventSteps(events, working, course, result);
    }

    // The clock reading becomes a fraction of the UT day: 18:30 in a zone of +1 h gives 17.5 / 24
    // = 0.7292.
    const double nowUt = CalculsAstronomiques::DateVersJourJulien(
        today.day(), today.month(), today.year(),
        (time.minute() / 60.0 + time.hour() + (time.second() + time.msec() / 1000.0) / 3600.0 -
         sky.FuseauHoraire) /
            24.0);
    if (nowUt < GreatConjunction2020) {
        // The events callback had access to the layer and may have left it with other positions,
        // so they are computed again before Jupiter and Saturn are read.
        if (options.computePositions)
            options.computePositions(sky);
        const Times jupiter = timesOf(sky, BodyJupiter);
        const DefPlanete &j = sky.Planete[BodyJupiter];
        const DefPlanete &s = sky.Planete[BodySaturn];
        const double apart =
            units::AngularSeparation({s.AscensionDroite, s.Declinaison}, {j.AscensionDroite, j.Declinaison});
        setSentence(working,
                    tr("The great conjunction of 2020 will take place soon! The planets Jupiter and Saturn "
                       "move closer together and are currently separated by %1 degrees.")
                        .arg(apart * units::RadiansToDegrees, 3, 'f', 2));
        // The step begins 0.1 day, or 2 h 24 min, before Jupiter sets.
        followInPlanetarium(working, QStringLiteral("Jupiter"), julianDayOf(sky, jupiter.set, -double(0.1f)),
                            False, QStringLiteral("0.2"), QStringLiteral("1.0"));
        working.planetsNames = True;
        append(working, course, result);
    }

    // The restored date reaches the positions only through these steps in this order: fields, time
    // computation, then the caller's finish. A return added above would have to go through them
    // too.
    saved.Restore(sky);
    sky.CalculTemps();
    if (options.finish)
        options.finish(sky);
    return result;
}

QStringList RiseTransitSetRows(CalculsAstronomiques &sky, const TonightOptions &options, const QDate &date,
                               bool plainTimes)
{
    const SavedSkyClock saved(sky);
    if (date.isValid())
        sky.SetDateFields(date.year(), date.month(), date.day(), sky.Heure, sky.Minute, sky.Seconde);
    // Unlike in the summary, the offset of options.now plays no part here: without universal time
    // the layer's own offset stays.
    if (options.universalTime)
        sky.SetTimeZoneOffset(0.0);
    sky.SetPressure(0.0);
    // The date is read back from the layer, so this line sets noon both for a given date and for
    // the layer's own.
    sky.SetDateFields(sky.Annee, sky.Mois, sky.Jour, 12.0, 0.0, 0.0);
    sky.CalculTemps();
    // One computation at noon serves all bodies, and it must come before the loop, since timesOf
    // only reads the places stored in the layer.
    sky.CalculPlanetesEtSatellites(true, -1, TYPE_BODY, true, QMatrix4x4(), 0);

    QStringList rows;
    for (const int body : RiseSetBodies) {
        const Times t = timesOf(sky, body);
        if (plainTimes) {
            // The plain list is flat, with rise and set side by side, so the entries of the n-th
            // body, counted from 0, are at 2n and 2n + 1.
            rows << clock(sky, t.rise) << clock(sky, t.set);
        } else {
            const QString two = QStringLiteral("  ");
            rows << tr("<tr><td>Rise:</td><td>%1</td></tr><tr><td>Transit: "
                       "</td><td>%2</td></tr><tr><td>Set:</td><td>%3</td></tr>")
                        .arg(clock(sky, t.rise) + two, clock(sky, t.transit) + two, clock(sky, t.set) + two);
        }
    }

    saved.Restore(sky);
    sky.CalculTemps();
    if (options.finish)
        options.finish(sky);
    return rows;
}

} // namespace tonight
