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

// Greatest motion of the Moon against a planet in an hour seen from the ground, degrees, with room:
// an hour in which the limb comes this close to a planet may hold a contact.
constexpr double kMoonHourlyReach = 0.9;
// A conjunction of two bodies is listed under this separation, degrees.
constexpr double kConjunctionLimit = 10.0;
// A conjunction with the Moon this close is an occultation, listed by its own rule, degrees.
constexpr double kOccultationLimit = 0.25;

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
    // the one the refinement walks minute by minute. Row 0 is the warm-up day.
    int row = -1;
    int flag = -1;
    if (hour >= 1 && hour <= 23) {
        row = day;
        flag = hour - 1;
    } else if (hour == 0) {
        row = day - 1;
        flag = 23;
    } else if (hour == 24) {
        row = day;
        flag = 23;
    } else if (hour == 25) {
        row = day + 1;
        flag = 0;
    } else if (hour == -1 || hour == -2) {
        row = day - 1;
        flag = hour == -1 ? 22 : 21;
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
    return units::Fold360(
        deg(step.body[std::size_t(body)].eclipticLongitude - step.body[kSun].eclipticLongitude));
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
    return deg(
        units::AngularSeparation({a.rightAscension, a.declination}, {b.rightAscension, b.declination}));
}

double GeocentricSeparation(const EventStep &step, int first, int second)
{
    const BodyAtStep &a = step.body[std::size_t(first)];
    const BodyAtStep &b = step.body[std::size_t(second)];
    return deg(units::AngularSeparation({a.eclipticLongitude, a.eclipticLatitude},
                                        {b.eclipticLongitude, b.eclipticLatitude}));
}

earthshadow::EarthShadow MoonShadow(const EventStep &step)
{
    const BodyAtStep &sun = step.body[kSun];
    const BodyAtStep &moon = step.body[kMoon];
    return earthshadow::EarthShadowAtMoon(sun.eclipticLongitude, sun.eclipticLatitude, sun.earthDistance,
                                          moon.eclipticLongitude, moon.eclipticLatitude, moon.earthDistance);
}

} // namespace quantity

// --- Trackers

int TurningPoint::Take(double previous, double current)
{
    const int change = current > previous ? 1 : current < previous ? -1 : 0;
    int turn = 0;
    if (change != 0) {
        if (trend < 0 && change > 0)
            turn = -1;
        else if (trend > 0 && change < 0)
            turn = 1;
        trend = change;
    }
    return turn;
}

void EventTrackers::StartPass()
{
    *this = EventTrackers();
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
    if (step.clockDay < 0 || step.clockDay >= kDayCount)
        return;
    dayTexts_[std::size_t(step.clockDay)] += EventTag(step.julianDay, body) + message;
}

void EventRules::mark(const EventStep &step, int hourOffset)
{
    grid_.MarkEventHour(step.day, step.hour + hourOffset);
}

void EventRules::markTurn(const EventStep &step)
{
    // Seen at h:00, the turn lies between (h - 2):00 and h:00.
    if (!step.refinement) {
        mark(step, -1);
        mark(step, 0);
    }
}

QString EventRules::bodyName(int body) const
{
    return TranslateTableText(BodyNames[std::size_t(body)]);
}

void EventRules::StartPass()
{
    t_.StartPass();
    haveBefore_ = false;
}

void EventRules::Run(const EventStep &step)
{
    if (haveBefore_) {
        const EventStep &before = before_;
        // The least and greatest values belong to the previous step: written first, they keep the
        // lines of a day in the order of their times.
        Conjunctions(step, before);
        GreatestElongations(step, before);
        EarthSunExtremes(step, before);
        ClosestApproaches(step, before);
        SolarEclipseMaximum(step, before);
        LunarEclipseMaximum(step, before);
        MoonPhases(step, before);
        SunConjunctions(step, before);
        Oppositions(step, before);
        Occultations(step, before);
        Seasons(step, before);
        EarthSunDistance(step, before);
        SolarEclipseContacts(step, before);
        LunarEclipsePhases(step, before);
    }
    before_ = step;
    haveBefore_ = true;
}

void EventRules::FinishPass()
{
    closeEclipse(t_.solar);
    closeEclipse(t_.lunar);
}

void EventRules::MoonPhases(const EventStep &step, const EventStep &before)
{
    const double cur = step.moonPhaseAngle;
    const double prev = before.moonPhaseAngle;
    double d = prev - cur;
    if (d >= 180.0)
        d = 360.0 - d;
    if (std::fabs(d) >= 2.0)
        return;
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

void EventRules::Conjunctions(const EventStep &step, const EventStep &before)
{
    for (std::size_t k = 0; k < ConjunctionPairs.size(); ++k) {
        const int i = ConjunctionPairs[k].first;
        const int j = ConjunctionPairs[k].second;
        // The least separation is found from the centre of the Earth, and stated as seen from the
        // ground at the step nearest to it.
        const double g = quantity::GeocentricSeparation(before, i, j);
        if (t_.pair[k].Take(g, quantity::GeocentricSeparation(step, i, j)) != -1)
            continue;
        if (g < kConjunctionLimit + 1.0)
            markTurn(step);
        const double s = quantity::BodySeparation(before, i, j);
        if (s >= kConjunctionLimit || (j == kMoon && s <= kOccultationLimit))
            continue;
        const QString degrees = tr(" (%1 degrees).<br>").arg(s, 0, 'f', 1);
        QString line;
        if (language_ == LanguageRussian)
            line = before.timeText + QLatin1Char(' ') + tr("  are in conjunction ") +
                   TranslateTableText(BodyAltNames[std::size_t(i)]) + tr(" and ") +
                   TranslateTableText(BodyAltNames[std::size_t(j)]) + degrees;
        else
            line = before.timeText + QLatin1Char(' ') + bodyName(i) + tr(" and ") + bodyName(j) +
                   tr("  are in conjunction ") + degrees;
        write(before, i, line);
    }
}

void EventRules::SunConjunctions(const EventStep &step, const EventStep &before)
{
    // Passages of Mercury and of the outer planets behind the Sun (and of Mercury before it);
    // Venus has its own line with the oppositions.
    for (const int b : SunConjunctionBodies) {
        if (wrapsThroughZero(quantity::SunConjunctionAngle(before, b),
                             quantity::SunConjunctionAngle(step, b))) {
            QString kind;
            if (b == kMercury)
                kind = step.body[std::size_t(b)].earthDistance < 1.0 ? tr("inferior") : tr("superior");
            write(step, b,
                  tr("%1 %2 are in conjunction %3 with the Sun.").arg(step.timeText, bodyName(b), kind) +
                      QStringLiteral("<br>"));
            mark(step);
        }
    }
}

void EventRules::Oppositions(const EventStep &step, const EventStep &before)
{
    for (const int b : OppositionBodies) {
        if (!wrapsThroughZero(quantity::OppositionAngle(before, b), quantity::OppositionAngle(step, b)))
            continue;
        if (b == kVenus) {
            const QString kind =
                step.body[std::size_t(b)].earthDistance < 1.0 ? tr("inferior") : tr("superior");
            write(step, kSun,
                  tr("%1 %2 is in conjunction %3 with the Sun.<br>").arg(step.timeText, bodyName(b), kind));
        } else {
            write(step, kSun, tr("%1 %2 is at opposition with the Sun.<br>").arg(step.timeText, bodyName(b)));
        }
        mark(step);
    }
}

void EventRules::Occultations(const EventStep &step, const EventStep &before)
{
    const double r = deg(step.body[kMoon].apparentDiameter) / 2.0;
    const double rBefore = deg(before.body[kMoon].apparentDiameter) / 2.0;
    for (const int b : OccultedBodies) {
        const double s = quantity::BodySeparation(step, kMoon, b);
        const double prev = quantity::BodySeparation(before, kMoon, b);
        if (s <= r && prev > rBefore)
            write(step, kMoon, tr("%1 Moon occults %2 (beginning).<br>").arg(step.timeText, bodyName(b)));
        if (s >= r && prev < rBefore)
            write(step, kMoon, tr("%1 Moon occults %2 (ending).<br>").arg(step.timeText, bodyName(b)));
        // A contact may fall between two whole hours: every hour in which the limb comes within an
        // hour's motion of the planet is walked by the minute.
        if (!step.refinement && s - r < kMoonHourlyReach) {
            mark(step, 0);
            mark(step, 1);
        }
    }
}

void EventRules::Seasons(const EventStep &step, const EventStep &before)
{
    const double v = quantity::SeasonAngle(step);
    const double prev = quantity::SeasonAngle(before);
    const auto season = [&](const char *message) {
        write(step, kSun, tr(message).arg(step.timeText));
        mark(step);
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

void EventRules::GreatestElongations(const EventStep &step, const EventStep &before)
{
    for (const int b : ElongationBodies) {
        const double e = quantity::Elongation(before, b);
        if (t_.elongation[std::size_t(b)].Take(e, quantity::Elongation(step, b)) != 1 || e <= 10.0)
            continue;
        markTurn(step);
        const bool eastern = quantity::SunConjunctionAngle(before, b) < 180.0;
        write(before, b,
              tr("%1 greatest %2 elongation %3 (%4 degrees)<br>")
                  .arg(before.timeText, bodyName(b), eastern ? tr("eastern") : tr("western"))
                  .arg(e, 0, 'f', 1));
    }
}

void EventRules::EarthSunDistance(const EventStep &step, const EventStep &before)
{
    const double r = quantity::EarthSunAU(step);
    const double prev = quantity::EarthSunAU(before);
    if ((r <= 1.0 && prev > 1.0) || (prev <= 1.0 && r > 1.0)) {
        write(step, kSun,
              tr("%1 The distance between Earth and Sun is exactly 1 AU.<br>").arg(step.timeText));
        mark(step);
    }
}

void EventRules::EarthSunExtremes(const EventStep &step, const EventStep &before)
{
    const int turn = t_.earthSun.Take(quantity::EarthSunAU(before), quantity::EarthSunAU(step));
    if (turn == 0)
        return;
    markTurn(step);
    const QString km = QStringLiteral("%1").arg(before.earthSunMillionKm * units::KmPerMillionKm, 8, 'f', 1);
    if (turn < 0)
        write(before, kSun,
              tr("%1 The Earth is the nearest of the Sun (%2 km).<br>").arg(before.timeText, km));
    else
        write(before, kSun,
              tr("%1 The Earth is the farthest of the Sun (%2 km).<br>").arg(before.timeText, km));
}

void EventRules::ClosestApproaches(const EventStep &step, const EventStep &before)
{
    for (const int b : ApproachBodies) {
        const double d = before.body[std::size_t(b)].earthDistance;
        if (t_.distance[std::size_t(b)].Take(d, step.body[std::size_t(b)].earthDistance) != -1)
            continue;
        markTurn(step);
        write(before, b,
              tr("%1 %2  is nearest of the Earth<br>(%3 AU, %4 million km).<br>")
                  .arg(before.timeText, bodyName(b))
                  .arg(d, 0, 'f', 5)
                  .arg(d * units::MillionKmPerAU, 0, 'f', 2));
    }
}

void EventRules::holdVisibilityNote(EclipseVisibility &eclipse, const EventStep &at)
{
    if (at.clockDay < 0 || at.clockDay >= kDayCount)
        return;
    eclipse.day = at.clockDay;
    eclipse.at = dayTexts_[std::size_t(at.clockDay)].size();
    eclipse.julianDay = at.julianDay;
}

void EventRules::closeEclipse(EclipseVisibility &eclipse)
{
    if (eclipse.day >= 0 && !eclipse.seen)
        dayTexts_[std::size_t(eclipse.day)].insert(
            eclipse.at, EventTag(eclipse.julianDay, kSun) +
                            tr("(This event will not be visible from the observation site.)<br>"));
    eclipse = EclipseVisibility();
}

void EventRules::SolarEclipseContacts(const EventStep &step, const EventStep &before)
{
    const BodyAtStep &sun = step.body[kSun];
    const double c = deg(sun.apparentDiameter + step.body[kMoon].apparentDiameter) / 2.0;
    const double cBefore =
        deg(before.body[kSun].apparentDiameter + before.body[kMoon].apparentDiameter) / 2.0;
    const double s = quantity::BodySeparation(step, kSun, kMoon);
    const double prev = quantity::BodySeparation(before, kSun, kMoon);
    // First and last contacts mark their hour in the detection pass, to be found to the minute.
    if (s <= c && prev > cBefore) {
        write(step, kSun, tr("%1 Beginning of the solar eclipse.<br>").arg(step.timeText));
        if (!step.refinement)
            mark(step);
    }
    if (s >= c && prev < cBefore) {
        write(step, kSun, tr("%1 Ending of the solar eclipse.<br>").arg(step.timeText));
        if (!step.refinement)
            mark(step);
    }
    EclipseVisibility &e = t_.solar;
    if (s < c) {
        e.inProgress = true;
        e.seen = e.seen || sun.altitude > 0.0;
    } else if (e.inProgress) {
        closeEclipse(e);
    }
}

void EventRules::SolarEclipseMaximum(const EventStep &step, const EventStep &before)
{
    const double s = quantity::BodySeparation(before, kSun, kMoon);
    if (t_.sunMoon.Take(s, quantity::BodySeparation(step, kSun, kMoon)) != -1)
        return;
    const double sunRadius = deg(before.body[kSun].apparentDiameter) / 2.0;
    const double moonRadius = deg(before.body[kMoon].apparentDiameter) / 2.0;
    // The hourly samples may miss the least separation by half an hour of the Moon's motion.
    if (s < sunRadius + moonRadius + 0.3)
        markTurn(step);
    if (s >= sunRadius + moonRadius)
        return;
    // At the observer: total when the Moon covers the whole Sun, annular when the whole Moon is
    // on the Sun, else partial.
    const char *message =
        s <= moonRadius - sunRadius
            ? QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Full solar eclipse (%2 degrees).<br>")
        : s <= sunRadius - moonRadius
            ? QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Annular solar eclipse (%2 degrees).<br>")
            : QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Partial solar eclipse (%2 degrees).<br>");
    write(before, kSun, tr(message).arg(before.timeText).arg(s, 0, 'f', 2));
    holdVisibilityNote(t_.solar, before);
}

void EventRules::LunarEclipsePhases(const EventStep &step, const EventStep &before)
{
    const earthshadow::EarthShadow g = quantity::MoonShadow(step);
    const earthshadow::EarthShadow gBefore = quantity::MoonShadow(before);
    const bool inPenumbra = g.PenumbralMagnitude() > 0.0;
    // Entering and leaving the penumbra are found to the minute, for the visibility of the phases.
    if (!step.refinement && inPenumbra != (gBefore.PenumbralMagnitude() > 0.0))
        mark(step);
    EclipseVisibility &e = t_.lunar;
    if (inPenumbra) {
        e.inProgress = true;
        e.seen = e.seen || step.body[kMoon].altitude > 0.0;
    } else if (e.inProgress) {
        closeEclipse(e);
    }
}

void EventRules::LunarEclipseMaximum(const EventStep &step, const EventStep &before)
{
    const earthshadow::EarthShadow g = quantity::MoonShadow(before);
    if (t_.shadow.Take(g.distance, quantity::MoonShadow(step).distance) != -1)
        return;
    // The hourly samples may miss the least distance by half an hour of the Moon's motion.
    if (deg(g.distance - g.penumbraRadius - g.moonRadius) < 0.3)
        markTurn(step);
    if (g.PenumbralMagnitude() <= 0.0)
        return;
    const char *message =
        g.UmbralMagnitude() >= 1.0
            ? QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Full lunar eclipse (%2 degrees).<br>")
        : g.UmbralMagnitude() > 0.0
            ? QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Partial lunar eclipse (%2 degrees).<br>")
            : QT_TRANSLATE_NOOP("QOrvalon3View", "%1 Penumbral lunar eclipse (%2 degrees).<br>");
    write(before, kSun, tr(message).arg(before.timeText).arg(deg(g.distance), 0, 'f', 2));
    holdVisibilityNote(t_.lunar, before);
}

} // namespace events
