// Detection rules of the events list.
#include "info/EventRules.h"

#include "app/Units.h"
#include "ephemeris/NameTables.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace events
{

namespace
{

constexpr int kSun = BodySun;
constexpr int kMoon = BodyMoon;
constexpr int kVenus = BodyVenus;
constexpr int kMercury = BodyMercury;

double deg(double radians)
{
    return radians * units::RadiansToDegrees;
}

// The passage of an angle through 0 (360) between two steps, in either direction.
bool wrapsThroughZero(double previous, double current)
{
    return (previous >= 359.0 && current < 1.0) || (current >= 359.0 && previous < 1.0);
}

} // namespace

// --- Hour grid

void EventHourGrid::Clear()
{
    for (auto &row : flags_)
        row.fill(false);
}

void EventHourGrid::MarkEventHour(int day, int hour)
{
    // An event seen at the step h:00 happened after (h - 1):00: the interval that ends at h:00 is
    // the one the refinement walks minute by minute.
    int row = -1;
    int flag = -1;
    if (hour >= 1 && hour <= 23) {
        if (day >= 1 && day <= 219) {
            row = day;
            flag = hour - 1;
        }
    } else if (hour == 0) {
        if (day >= 1 && day <= 219) {
            row = day - 1;
            flag = 23;
        }
    } else if (hour == 24) {
        if (day >= 0 && day <= 218) {
            row = day;
            flag = 23;
        }
    } else if (hour == 25) {
        if (day >= 0 && day <= 218) {
            row = day + 1;
            flag = 0;
        }
    } else if (hour == -1 || hour == -2) {
        if (day >= 2 && day <= 220) {
            row = day - 1;
            flag = hour == -1 ? 22 : 21;
        }
    }
    if (row >= 0 && row < kDayCount && flag >= 0)
        flags_[std::size_t(row)][std::size_t(flag)] = true;
}

bool EventHourGrid::IsMarked(int day, int hour) const
{
    if (day < 0 || day >= kDayCount || hour < 0 || hour > 23)
        return false;
    return flags_[std::size_t(day)][std::size_t(hour)];
}

// --- Quantities

namespace quantity
{

double SeasonAngle(const EventStep &step)
{
    return units::Fold360(deg(step.body[kSun].eclipticLongitude) + 180.0);
}

double EarthSunAU(const EventStep &step)
{
    return step.earthSunMillionKm / units::MillionKmPerAU;
}

double OppositionAngle(const EventStep &step, int body)
{
    // The difference of the apparent geocentric longitudes, both of the equinox of date: an
    // outer planet opposite the Sun has the Earth between itself and the Sun (the heliocentric
    // longitudes of both equal), Venus in line with the Sun is at one of its conjunctions.
    const double difference =
        deg(step.body[std::size_t(body)].eclipticLongitude - step.body[kSun].eclipticLongitude);
    return units::Fold360(body == kVenus ? difference : difference - 180.0);
}

double SunConjunctionAngle(const EventStep &step, int body)
{
    return units::Fold360(deg(step.body[std::size_t(body)].eclipticLongitude - step.body[kSun].eclipticLongitude));
}

double Elongation(const EventStep &step, int body)
{
    const BodyAtStep &sun = step.body[kSun];
    const BodyAtStep &planet = step.body[std::size_t(body)];
    return deg(units::AngularSeparation({sun.eclipticLongitude, sun.eclipticLatitude},
                                        {planet.eclipticLongitude, planet.eclipticLatitude}));
}

double BodySeparation(const EventStep &step, int first, int second)
{
    const BodyAtStep &a = step.body[std::size_t(first)];
    const BodyAtStep &b = step.body[std::size_t(second)];
    return deg(units::AngularSeparation({a.rightAscension, a.declination}, {b.rightAscension, b.declination}));
}

double MoonShadowDistance(const EventStep &step)
{
    // The shadow is a geocentric matter: the Moon's geocentric place against the antisolar point.
    const BodyAtStep &sun = step.body[kSun];
    const BodyAtStep &moon = step.body[kMoon];
    return deg(units::AngularSeparation({sun.eclipticLongitude + units::Pi, -sun.eclipticLatitude},
                                        {moon.eclipticLongitude, moon.eclipticLatitude}));
}

} // namespace quantity

// --- Trackers

void EventTrackers::StartCall()
{
    moonPlanetSeparation.fill(0.0);
    planetDistance.fill(0.0);
    elongation.fill(0.0);
    seasonAngle = 0.0;
    earthSunAU = 0.0;
    moonPhaseAngle = 0.0;
}

void EventTrackers::StartPass()
{
    pairSeparation.fill(std::numeric_limits<double>::max());
    pairWritten.fill(false);
    oppositionAngle.fill(-std::numeric_limits<double>::max());
    sunConjunctionAngle.fill(-std::numeric_limits<double>::max());
    moonOccults.fill(false);
    elongationWritten.fill(false);
    approachWritten.fill(false);
    seasonWritten = perihelionWritten = aphelionWritten = false;
    solarEclipseWritten = lunarEclipseWritten = false;
    sunMoonSeparation = 0.0;
    moonShadowDistance = 0.0;
    earthSunTrend = 0;
}

void EventTrackers::Prime(const EventStep &early)
{
    for (const int b : ElongationBodies)
        elongation[std::size_t(b)] = quantity::Elongation(early, b);
    for (int b = 1; b <= 9; ++b) {
        if (b == BodyEarth)
            continue;
        planetDistance[std::size_t(b)] = early.body[std::size_t(b)].earthDistance;
        moonPlanetSeparation[std::size_t(b)] = quantity::BodySeparation(early, kMoon, b);
    }
    for (const int b : OppositionBodies)
        oppositionAngle[std::size_t(b)] = quantity::OppositionAngle(early, b);
    for (const int b : SunConjunctionBodies)
        sunConjunctionAngle[std::size_t(b)] = quantity::SunConjunctionAngle(early, b);
    seasonAngle = quantity::SeasonAngle(early);
    earthSunAU = quantity::EarthSunAU(early);
    moonPhaseAngle = early.moonPhaseAngle;
}

// --- Rules

QString EventTag(double julianDay, int body)
{
    return QStringLiteral("<JJ=%1 Planet=%2>").arg(julianDay, 0, 'f', 10).arg(body);
}

EventRules::EventRules(std::array<QString, kDayCount> &dayTexts, EventHourGrid &grid, EventTrackers &trackers,
                       int language)
    : dayTexts_(dayTexts), grid_(grid), t_(trackers), language_(language)
{
}

void EventRules::write(const EventStep &step, int body, const QString &message)
{
    if (step.day < 0 || step.day >= kDayCount)
        return;
    dayTexts_[std::size_t(step.day)] += EventTag(step.julianDay, body) + message;
}

void EventRules::mark(const EventStep &step, int hourOffset)
{
    grid_.MarkEventHour(step.day, step.hour + hourOffset);
}

QString EventRules::bodyName(int body) const
{
    return TranslateTableText(BodyNames[std::size_t(body)]);
}

void EventRules::Run(const EventStep &step)
{
    MoonPhases(step);
    Conjunctions(step);
    SunConjunctions(step);
    Oppositions(step);
    Occultations(step);
    Seasons(step);
    GreatestElongations(step);
    EarthSunDistance(step);
    ClosestApproaches(step);
    SolarEclipse(step);
    LunarEclipse(step);
    t_.seasonAngle = quantity::SeasonAngle(step);
    t_.earthSunAU = quantity::EarthSunAU(step);
}

void EventRules::MoonPhases(const EventStep &step)
{
    const double cur = step.moonPhaseAngle;
    const double prev = t_.moonPhaseAngle;
    double d = prev - cur;
    if (d >= 180.0)
        d = 360.0 - d;
    // A jump of time (after the warm-up day, at the start of a pass) gives no phase.
    if (std::fabs(d) < 2.0) {
        const auto phase = [&](const char *message) {
            write(step, kMoon, tr(message).arg(step.timeText));
            mark(step);
        };
        if (cur < 1.0 && prev > 359.0)
            phase(QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Full Moon.<br>"));
        if (cur >= 90.0 && prev < 90.0)
            phase(QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Last quarter of Moon.<br>"));
        if (cur >= 180.0 && prev < 180.0)
            phase(QT_TRANSLATE_NOOP("QOrvalon3View", "%1 New Moon.<br>"));
        if (cur >= 270.0 && prev < 270.0)
            phase(QT_TRANSLATE_NOOP("QOrvalon3View", "%1 First quarter of Moon.<br>"));
    }
    t_.moonPhaseAngle = cur;
}

void EventRules::Conjunctions(const EventStep &step)
{
    for (std::size_t k = 0; k < ConjunctionPairs.size(); ++k) {
        const int i = ConjunctionPairs[k].first;
        const int j = ConjunctionPairs[k].second;
        const double s = quantity::BodySeparation(step, i, j);
        double &prev = t_.pairSeparation[k];
        bool &written = t_.pairWritten[k];
        if (s < 10.0 && s > prev && !written) {
            // The least separation has just passed.
            const QString degrees = tr(" (%1 degrees).<br>").arg(s, 3, 'f', 1);
            QString line;
            if (language_ == LanguageRussian)
                line = step.timeText + QLatin1Char(' ') + tr("  are in conjunction ") +
                       TranslateTableText(BodyAltNames[std::size_t(i)]) + tr(" and ") +
                       TranslateTableText(BodyAltNames[std::size_t(j)]) + degrees;
            else
                line = step.timeText + QLatin1Char(' ') + bodyName(i) + tr(" and ") + bodyName(j) +
                       tr("  are in conjunction ") + degrees;
            // A close pass of the Moon is an occultation, listed by its own rule.
            if (!(j == kMoon && s <= 0.25)) {
                write(step, i, line);
                if (!step.warmUp)
                    mark(step);
            }
            written = true;
        }
        if (step.refinement && prev > s && written)
            written = false;
        prev = s;
    }
}

void EventRules::SunConjunctions(const EventStep &step)
{
    // Passages of Mercury and of the outer planets behind the Sun (and of Mercury before it);
    // Venus has its own line with the oppositions.
    for (const int b : SunConjunctionBodies) {
        const double w = quantity::SunConjunctionAngle(step, b);
        double &prev = t_.sunConjunctionAngle[std::size_t(b)];
        if (wrapsThroughZero(prev, w)) {
            QString kind;
            if (b == kMercury)
                kind = step.body[std::size_t(b)].earthDistance < 1.0 ? tr("inferior") : tr("superior");
            write(step, b,
                  tr("%1 %2 are in conjunction %3 with the Sun.").arg(step.timeText, bodyName(b), kind) +
                      QStringLiteral("<br>"));
            mark(step);
        }
        prev = w;
    }
}

void EventRules::Oppositions(const EventStep &step)
{
    for (const int b : OppositionBodies) {
        const double v = quantity::OppositionAngle(step, b);
        double &prev = t_.oppositionAngle[std::size_t(b)];
        if (wrapsThroughZero(prev, v)) {
            if (b == kVenus) {
                const QString kind =
                    step.body[std::size_t(b)].earthDistance < 1.0 ? tr("inferior") : tr("superior");
                write(
                    step, kSun,
                    tr("%1 %2 is in conjunction %3 with the Sun.<br>").arg(step.timeText, bodyName(b), kind));
            } else {
                write(step, kSun,
                      tr("%1 %2 is at opposition with the Sun.<br>").arg(step.timeText, bodyName(b)));
            }
            mark(step);
        }
        prev = v;
    }
}

void EventRules::Occultations(const EventStep &step)
{
    const double r = deg(step.body[kMoon].apparentDiameter) / 2.0;
    for (const int b : OccultedBodies) {
        const double s = quantity::BodySeparation(step, kMoon, b);
        double &prev = t_.moonPlanetSeparation[std::size_t(b)];
        // The limb crossings mark their hour in the detection pass, so that both are found to the
        // minute, the reappearance as well as the disappearance.
        if (s <= r && prev > r) {
            write(step, kMoon, tr("%1 Moon occults %2 (beginning).<br>").arg(step.timeText, bodyName(b)));
            if (!step.refinement)
                mark(step);
        }
        if (s >= r && prev < r) {
            write(step, kMoon, tr("%1 Moon occults %2 (ending).<br>").arg(step.timeText, bodyName(b)));
            if (!step.refinement)
                mark(step);
        }
        prev = s;
        if (!step.refinement && !t_.moonOccults[std::size_t(b)] && s < r) {
            write(step, kMoon, tr("%1 Moon occults %2.<br>").arg(step.timeText, bodyName(b)));
            if (step.body[kMoon].altitude <= 0.0)
                dayTexts_[std::size_t(step.day)] +=
                    tr("(This event will not be visible from the observation site.)<br>");
            t_.moonOccults[std::size_t(b)] = true;
            mark(step);
        }
    }
}

void EventRules::Seasons(const EventStep &step)
{
    if (t_.seasonWritten)
        return;
    const double v = quantity::SeasonAngle(step);
    const double prev = t_.seasonAngle;
    const auto season = [&](const char *message) {
        write(step, kSun, tr(message).arg(step.timeText));
        mark(step);
        t_.seasonWritten = true;
    };
    if (v <= 1.0 && prev > 359.0)
        season(QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Autumn equinox.<br>"));
    if (v >= 90.0 && prev < 90.0)
        season(QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Winter solstice.<br>"));
    if (v >= 180.0 && prev < 180.0)
        season(QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Spring equinox. The Sun is at the vernal point.<br>"));
    if (v >= 270.0 && prev < 270.0)
        season(QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Summer solstice.<br>"));
}

void EventRules::GreatestElongations(const EventStep &step)
{
    for (const int b : ElongationBodies) {
        const double e = quantity::Elongation(step, b);
        double &prev = t_.elongation[std::size_t(b)];
        if (!t_.elongationWritten[std::size_t(b)] && prev > e && e > 10.0) {
            const bool eastern = quantity::SunConjunctionAngle(step, b) < 180.0;
            write(step, b,
                  tr("%1 greatest %2 elongation %3 (%4 degrees)<br>")
                      .arg(step.timeText, bodyName(b), eastern ? tr("eastern") : tr("western"))
                      .arg(e, 5, 'f', 1));
            t_.elongationWritten[std::size_t(b)] = true;
            mark(step);
        }
        prev = e;
    }
}

void EventRules::EarthSunDistance(const EventStep &step)
{
    const double r = quantity::EarthSunAU(step);
    const double prev = t_.earthSunAU;
    if ((r <= 1.0 && prev > 1.0) || (prev <= 1.0 && r > 1.0)) {
        write(step, kSun,
              tr("%1 The distance between Earth and Sun is exactly 1 AU.<br>").arg(step.timeText));
        mark(step);
    }
    // The least and the greatest distance: the step at which the distance turns.
    const double change = r - prev;
    const QString km = QStringLiteral("%1").arg(step.earthSunMillionKm * units::KmPerMillionKm, 8, 'f', 1);
    if (change > 0.0 && t_.earthSunTrend < 0 && !t_.perihelionWritten) {
        write(step, kSun, tr("%1 The Earth is the nearest of the Sun (%2 km).<br>").arg(step.timeText, km));
        mark(step);
        t_.perihelionWritten = true;
    }
    if (change < 0.0 && t_.earthSunTrend > 0 && !t_.aphelionWritten) {
        write(step, kSun, tr("%1 The Earth is the farthest of the Sun (%2 km).<br>").arg(step.timeText, km));
        mark(step);
        t_.aphelionWritten = true;
    }
    if (change > 0.0)
        t_.earthSunTrend = 1;
    else if (change < 0.0)
        t_.earthSunTrend = -1;
}

void EventRules::ClosestApproaches(const EventStep &step)
{
    for (const int b : ApproachBodies) {
        if (t_.approachWritten[std::size_t(b)])
            continue;
        const double d = step.body[std::size_t(b)].earthDistance;
        double &prev = t_.planetDistance[std::size_t(b)];
        if (d > prev) {
            // The first step of the period follows the warm-up day's last one by a day: its
            // growing distance says nothing of a least one.
            if (!(step.refinement && step.firstStepOfPeriod))
                write(step, b,
                      tr("%1 %2  is nearest of the Earth<br>(%3 AU, %4 million km).<br>")
                          .arg(step.timeText, bodyName(b))
                          .arg(d, 8, 'f', 5)
                          .arg(d * units::MillionKmPerAU, 8, 'f', 2));
            t_.approachWritten[std::size_t(b)] = true;
            mark(step);
        }
        prev = d;
    }
}

void EventRules::SolarEclipse(const EventStep &step)
{
    const BodyAtStep &sun = step.body[kSun];
    const BodyAtStep &moon = step.body[kMoon];
    const double c = deg(sun.apparentDiameter + moon.apparentDiameter) / 2.0;
    const double s = quantity::BodySeparation(step, kSun, kMoon);
    const double prev = t_.sunMoonSeparation;
    // First and last contacts mark their hour in the detection pass, to be found to the minute.
    if (s <= c && prev > c) {
        write(step, kSun, tr("%1 Beginning of the solar eclipse.<br>").arg(step.timeText));
        if (!step.refinement)
            mark(step);
    }
    if (s >= c && prev < c) {
        write(step, kSun, tr("%1 Ending of the solar eclipse.<br>").arg(step.timeText));
        if (!step.refinement)
            mark(step);
    }
    if (!t_.solarEclipseWritten && s < 2.0) {
        if (s > prev && s < deg(sun.apparentDiameter) / 2.0) {
            const char *message =
                s < 0.07 ? QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Full solar eclipse (%2 degrees).<br>")
                         : QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Partial solar eclipse (%2 degrees).<br>");
            write(step, kSun, tr(message).arg(step.timeText).arg(s, 5, 'f', 2));
            if (moon.altitude <= 0.0)
                write(step, kSun, tr("(This event will not be visible from the observation site.)<br>"));
            t_.solarEclipseWritten = true;
        }
        mark(step, -1);
        mark(step, 0);
        mark(step, 1);
    }
    t_.sunMoonSeparation = s;
}

void EventRules::LunarEclipse(const EventStep &step)
{
    if (t_.lunarEclipseWritten)
        return;
    const double t = quantity::MoonShadowDistance(step);
    if (t >= 3.0)
        return;
    if (t > t_.moonShadowDistance && t < 1.0) {
        const char *message =
            t < 0.5 ? QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Full lunar eclipse (%2 degrees).<br>")
                    : QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Partial lunar eclipse (%2 degrees).<br>");
        write(step, kSun, tr(message).arg(step.timeText).arg(t, 5, 'f', 2));
        if (step.body[kMoon].altitude <= 0.0)
            write(step, kSun, tr("(This event will not be visible from the observation site.)<br>"));
        for (const int offset : {-2, -1, 0, 1, 2})
            mark(step, offset);
        t_.lunarEclipseWritten = true;
    }
    t_.moonShadowDistance = t;
}

} // namespace events
