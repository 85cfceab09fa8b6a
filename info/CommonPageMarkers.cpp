// The markers shared by the solar-system pages (FillCommonPageMarkers) and
// the observer, rise/set, date and notice pieces
// every page builder uses.
#include "info/ObjectPages.h"

#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/ObjectKinds.h"
#include "ephemeris/BodyIndex.h"
#include "ephemeris/NameTables.h"

#include <cmath>

namespace infopages
{

namespace
{

// Straight-line distance between two points. The result is in the unit of the coordinates, which
// the callers below treat as millions of kilometres.
double distance(double x, double y, double z, double x2, double y2, double z2)
{
    return std::sqrt((x - x2) * (x - x2) + (y - y2) * (y - y2) + (z - z2) * (z - z2));
}

// The local civil date of a Julian day (UT), as the pages write it ("15 January 2026").
QString localDayText(const CalculsAstronomiques &c, double julianDay)
{
    // The conversion fills all six values, but only the date is used. The month must come back as
    // 1 to 12, since it indexes MonthNames directly: January, 1, reads entry 0.
    double year = 0, month = 0, dayOfMonth = 0, hour = 0, minute = 0, second = 0;
    c.JourJulienVersDate(year, month, dayOfMonth, hour, minute, julianDay, second);
    return FormatGeneral(dayOfMonth) + QLatin1Char(' ') +
           TranslateTableText(MonthNames[std::size_t(month) - 1]) + QLatin1Char(' ') + FormatGeneral(year);
}

// An event's local clock time with its date between brackets.
QString eventText(const CalculsAstronomiques &c, double clockAngle, const QString &day)
{
    // clockAngle is the time of day as an angle in which a full turn is 24 hours, the form
    // FillSatellitePass builds below.
    return FormatEventTime(c, clockAngle) + QStringLiteral("(") + day + QStringLiteral(")");
}

// The rise, transit and set sections of the current local day from its search's outcome.
void fillHorizonDay(const CalculsAstronomiques &c, PageFill &fill, CalculsAstronomiques::HorizonDay day,
                    double rise, double transit, double set)
{
    using HorizonDay = CalculsAstronomiques::HorizonDay;
    // An object that stays on one side of the horizon all day says which.
    fill.show(QStringLiteral("TOUTE_LA_JOURNEE"),
              day == HorizonDay::AboveAllDay || day == HorizonDay::BelowAllDay);
    // This text is set on ordinary days too, when it reads "Below"; the section that holds it was
    // hidden just above in that case.
    fill.set(QStringLiteral("HORIZON_JOURNEE"), day == HorizonDay::AboveAllDay
                                                    ? TrView("Above the horizon all day.")
                                                    : TrView("Below the horizon all day."));
    // Every event shown is of the current local day, which each time names.
    const QString today = localDayText(c, c.JourJulien);
    // Fills one event, or hides its section when the time is -1.0, the value the callers store
    // before the search. The exact comparison works because -1.0 is a marker that was assigned,
    // not a computed time.
    const auto one = [&](const QString &section, const QString &marker, double time) {
        if (time == -1.0) {
            fill.hide(section);
        } else {
            fill.show(section, true);
            fill.set(marker, eventText(c, time, today));
        }
    };
    one(QStringLiteral("HEURE_LEVER"), QStringLiteral("HEURE_LEVER"), rise);
    // For the transit, the section and the marker inside it have different names, which is why the
    // helper takes both.
    one(QStringLiteral("HEURE_CULMINATION"), QStringLiteral("HEURE_MERIDIEN"), transit);
    one(QStringLiteral("HEURE_COUCHER"), QStringLiteral("HEURE_COUCHER"), set);
}

} // namespace

void FillObserverMarkers(const CalculsAstronomiques &c, PageFill &fill, double latitude, double longitude)
{
    // The sign is dropped here and told by the hemisphere words below.
    fill.set(QStringLiteral("LAT_GEO_DEGRES"), FormatDegrees(c, std::fabs(latitude)));
    fill.set(QStringLiteral("LONG_GEO_DEGRES"), FormatDegrees(c, std::fabs(longitude)));
    fill.set(QStringLiteral("NORDSUD"), latitude >= 0.0 ? TrView("North") : TrView("South"));
    // Longitudes count positive towards the west, so a negative one is printed without its sign
    // and with "East". Zero gives "East", as a zero latitude gives "North".
    fill.set(QStringLiteral("ESTOUEST"), longitude <= 0.0 ? TrView("East") : TrView("West"));
}

// Rise, transit and set of a body at a given place. The right ascension and declination are passed
// straight to the search; the deep-sky pages call this with body -1 and an apparent place.
void FillRiseTransitSet(CalculsAstronomiques &c, PageFill &fill, int body, double ra, double dec)
{
    // Starting from -1.0 means that an event the search does not write is hidden by fillHorizonDay
    // rather than shown as a time.
    double rise = -1.0, transit = -1.0, set = -1.0;
    const CalculsAstronomiques::HorizonDay day = c.CalculLeverCoucher(rise, transit, set, body, ra, dec);
    fillHorizonDay(c, fill, day, rise, transit, set);
}

// Same sections as FillRiseTransitSet, but the search follows the trajectory table numbered n
// instead of using one fixed place, which suits an object whose position comes from a table.
void FillTableRiseTransitSet(CalculsAstronomiques &c, PageFill &fill, std::int64_t n)
{
    double rise = -1.0, transit = -1.0, set = -1.0;
    const CalculsAstronomiques::HorizonDay day = c.CalculLeverCoucherTrajectoire(rise, transit, set, n);
    fillHorizonDay(c, fill, day, rise, transit, set);
}

// Fills the rise, transit and set sections from the next pass computed out of the two element
// lines. It reuses the markers of fillHorizonDay, so one page should be filled by only one of the
// two.
void FillSatellitePass(CalculsAstronomiques &c, PageFill &fill, const QString &line1, const QString &line2)
{
    const SatellitePass pass = c.PassageSatellite(line1, line2);
    const bool found = pass.outcome == SatellitePass::Found;
    // The outcome selects what is seen: the three event sections for Found, the no-pass section
    // for None, the all-day section for AboveAllDay.
    fill.show(QStringLiteral("AUCUN_PASSAGE"), pass.outcome == SatellitePass::None);
    // A satellite that does not leave the sky within the search (a geostationary one).
    fill.show(QStringLiteral("TOUTE_LA_JOURNEE"), pass.outcome == SatellitePass::AboveAllDay);
    fill.set(QStringLiteral("HORIZON_JOURNEE"), TrView("Above the horizon all day."));
    // Unlike the helper in fillHorizonDay, this one receives a Julian day rather than a clock
    // angle, and the sections stand or fall together on found, not on each value.
    const auto one = [&](const QString &section, const QString &marker, double julianDay) {
        fill.show(section, found);
        if (!found)
            return;
        // The local clock time of the instant: its day fraction in the observer's zone.
        const double local = julianDay + 0.5 + c.FuseauHoraire / 24.0;
        // Julian days begin at noon, hence the half day added above. For a day ending in .25 and a
        // zone of +2 h, .25 + .5 + .0833 leaves the fraction .8333, which is 20:00: 18:00 UT plus
        // two hours. The floor removes the whole days before the fraction is turned into an angle.
        const double clock = (local - std::floor(local)) * units::TwoPi;
        // The date is taken from the event's own Julian day, because a pass may fall on a later
        // date than the current one or run across midnight.
        fill.set(marker, eventText(c, clock, localDayText(c, julianDay)));
    };
    one(QStringLiteral("HEURE_LEVER"), QStringLiteral("HEURE_LEVER"), pass.rise);
    one(QStringLiteral("HEURE_CULMINATION"), QStringLiteral("HEURE_MERIDIEN"), pass.culmination);
    one(QStringLiteral("HEURE_COUCHER"), QStringLiteral("HEURE_COUCHER"), pass.set);
}

// Writes the current date, time and Julian day from the calculator's own fields, so those must
// already hold the moment the page describes.
void FillDateMarkers(const CalculsAstronomiques &c, PageFill &fill)
{
    fill.set(QStringLiteral("JOUR"), FormatGeneral(c.Jour));
    // The month is a double used as a table index, so it must be a whole number from 1 to 12.
    // Otherwise MOIS is left unset and the rest of the date is still written.
    const double month = c.Mois;
    if (month >= 1.0 && month <= 12.0 && month == std::floor(month))
        fill.set(QStringLiteral("MOIS"), TranslateTableText(MonthNames[std::size_t(month) - 1]));
    fill.set(QStringLiteral("ANNEE"), FormatGeneral(c.Annee));
    // FormaterHeure takes an angle in degrees, so the decimal hours are multiplied by 15: 6 h 30
    // min is 6.5 h, passed as 97.5.
    fill.set(QStringLiteral("HEURE"),
             c.FormaterHeure((c.Minute / 60.0 + c.Heure + c.Seconde / 3600.0) * 15.0, false, false));
    // Five decimals of a day resolve a little under one second.
    fill.set(QStringLiteral("JJULIEN"), FormatFixed(c.JourJulien, 5));
}

// Shows the notice, or hides its section when the text is empty or only white space. The notice
// goes in through setHtml, so the caller must supply it as HTML, not as plain text.
void FillNotice(const FileManager &fm, PageFill &fill, const QString &notice)
{
    if (notice.trimmed().isEmpty()) {
        fill.hide(QStringLiteral("NOTICE"));
        return;
    }
    fill.show(QStringLiteral("NOTICE"), true);
    fill.setHtml(QStringLiteral("NOTICE"), notice);
    // The notice section also needs the address of its images, which depends on the file manager
    // and is set only when there is a notice.
    fill.set(QStringLiteral("NIMAGES"), NoticeImagesAddress(fm));
}

// Fills the markers that do not depend on one kind of page, from an object whose places and angles
// the caller has already computed. A value of zero or an empty text generally means "not known"
// here and hides its section instead of printing a zero.
bool FillCommonPageMarkers(CalculsAstronomiques &c, PageFill &fill, const PageObject &o)
{
    // Orientation of an orbiting observatory.
    if (o.pointingRa != 0.0 && o.pointingDec != 0.0) {
        // Zero stands for "no pointing given", and both coordinates must be nonzero for the
        // section to appear.
        fill.set(QStringLiteral("OBS_ASC_DROITE_APP_DEGRES"), FormatRa(c, o.pointingRa));
        fill.set(QStringLiteral("OBS_DEC_DROITE_APP_DEGRES"), FormatDegrees(c, o.pointingDec));
        fill.show(QStringLiteral("ORIENTATION"), true);
    } else {
        fill.hide(QStringLiteral("ORIENTATION"));
    }
    const DefPlanete &earth = c.Planete[BodyEarth];
    // Worked out from scene coordinates, so o and the Earth must be placed for the same moment and
    // in the same frame. The result is in millions of kilometres.
    const double earthDistance = distance(o.x, o.y, o.z, earth.X, earth.Y, earth.Z);
    // Mode.
    fill.show(QStringLiteral("PLANETARIUM"), o.planetarium);
    // The two sections are opposites: a page shows either the planetarium block or the
    // solar-system one.
    fill.show(QStringLiteral("SS"), !o.planetarium);
    if (o.planetarium) {
        // Observer; place; rise, transit and set; place of date, geocentric place.
        if (objectKind(o.kind).pageGivesNextPass) {
            // A kind flagged pageGivesNextPass gets the next pass from its element lines in place
            // of the rise and set of the day. This test comes first, so it wins over
            // placedFromTable.
            FillPlanetariumPlaces(c, fill, o);
            FillSatellitePass(c, fill, o.twoLines1, o.twoLines2);
        } else if (o.placedFromTable) {
            // For an object placed from a table, bodyIndex is the number of its trajectory and not
            // a slot of the Planete array.
            FillPlanetariumPlaces(c, fill, o);
            FillTableRiseTransitSet(c, fill, static_cast<std::int64_t>(o.bodyIndex));
        } else {
            // Only a kind that occupies a body slot may pass its index on as a body; for the
            // others bodyIndex means something else, and -1 says that there is no body. No rise
            // and set call follows here, unlike in the two branches above.
            FillPlanetariumPlaceMarkers(c, fill, o, IsBodySlot(o.kind) ? int(o.bodyIndex) : -1);
        }
        fill.set(QStringLiteral("ASC_DROITE_DEGRES"), FormatRa(c, o.dateRa));
        fill.set(QStringLiteral("DEC_DROITE_DEGRES"), FormatDegrees(c, o.dateDec));
        fill.set(QStringLiteral("LONG_GEO"), FormatDegrees(c, o.geoLongitude));
        fill.set(QStringLiteral("LAT_GEO"), FormatDegrees(c, o.geoLatitude));
    }
    // One astronomical unit is about 149.6 million km, so a distance of 299.2 is written as about
    // 2 AU here and as 299.2 on the next line.
    fill.set(QStringLiteral("DIST_TERRE_OBJ_UA"), FormatGeneral(earthDistance / units::MillionKmPerAU));
    fill.set(QStringLiteral("DIST_TERRE_OBJ_MKM"), FormatGeneral(earthDistance));
    // Rotation; albedo; references.
    if (o.rotationHours != 0.0) {
        // A rotation of zero hours means that none is known, so the section is hidden rather than
        // showing 0.
        fill.set(QStringLiteral("ROTATION_HOURS"), FormatGeneral(o.rotationHours));
        fill.show(QStringLiteral("ROTATION"), true);
    } else {
        fill.hide(QStringLiteral("ROTATION"));
    }
    if (o.albedo != 0.0) {
        fill.show(QStringLiteral("ALBEDO"), true);
        fill.set(QStringLiteral("ALBEDO"), FormatGeneral(o.albedo));
    } else {
        fill.hide(QStringLiteral("ALBEDO"));
    }
    // Either of the first two references opens the section. The third is filled along with them
    // but does not open it alone.
    if (!o.reference1.isEmpty() || !o.reference2.isEmpty()) {
        fill.show(QStringLiteral("REFERENCES"), true);
        // The references carry addresses from definition files: cleaned like downloaded HTML.
        fill.setHtml(QStringLiteral("REFERENCE1"), SanitizeRemoteHtml(o.reference1));
        fill.setHtml(QStringLiteral("REFERENCE2"), SanitizeRemoteHtml(o.reference2));
        fill.setHtml(QStringLiteral("REFERENCE3"), SanitizeRemoteHtml(o.reference3));
    } else {
        fill.hide(QStringLiteral("REFERENCES"));
    }
    // Heliocentric place and distances.
    fill.set(QStringLiteral("LONG_HELIO"), FormatDegrees(c, o.helioLongitude));
    fill.set(QStringLiteral("LAT_HELIO"), FormatDegrees(c, o.helioLatitude));
    const DefPlanete &sun = c.Planete[BodySun];
    // Measured to the Sun's current scene position rather than to the origin, so it holds even
    // when the Sun is not at zero.
    const double sunDistance = distance(o.x, o.y, o.z, sun.X, sun.Y, sun.Z);
    fill.set(QStringLiteral("DIST_SOLEIL_UA"), FormatGeneral(sunDistance / units::MillionKmPerAU));
    fill.set(QStringLiteral("DIST_SOLEIL_MKM"), FormatGeneral(sunDistance));
    // In the planetarium the scene's observer stands at the Earth's centre: a body's distance from the
    // observer is then the one from the observer's place on the ground, where it is known.
    const double observerDistance = o.topocentricDistance > 0.0
                                        ? o.topocentricDistance * units::MillionKmPerAU
                                        : distance(o.x, o.y, o.z, c.PositionObservateur[0],
                                                   c.PositionObservateur[1], c.PositionObservateur[2]);
    // Both ways of getting observerDistance end in millions of kilometres: the topocentric
    // distance comes in AU and was multiplied up, while the scene coordinates already have that
    // unit.
    fill.set(QStringLiteral("DIST_OBS_UA"), FormatGeneral(observerDistance / units::MillionKmPerAU));
    fill.set(QStringLiteral("DIST_OBS_MKM"), FormatGeneral(observerDistance));
    // Ten decimals of an AU resolve about 15 metres.
    fill.set(QStringLiteral("COORD_X_UA"), FormatFixed(o.x / units::MillionKmPerAU, 10));
    fill.set(QStringLiteral("COORD_Y_UA"), FormatFixed(o.y / units::MillionKmPerAU, 10));
    fill.set(QStringLiteral("COORD_Z_UA"), FormatFixed(o.z / units::MillionKmPerAU, 10));
    // Note, range, element lines.
    fill.set(QStringLiteral("NOTES"), o.note);
    // This is the caller's own figure in kilometres, not a conversion of observerDistance above.
    fill.set(QStringLiteral("DIST_OBS_KM"), FormatFixed(o.observerDistanceKm, 1));
    // Set for all kinds, also those without element lines, for which the field's text is passed as
    // it is.
    fill.set(QStringLiteral("TWO_LINES_1"), o.twoLines1);
    fill.set(QStringLiteral("TWO_LINES_2"), o.twoLines2);
    // Identifier.
    if (const char *marker = objectKind(o.kind).pageIdMarker)
        fill.set(QString::fromLatin1(marker), o.idText);
    // Date.
    FillDateMarkers(c, fill);
    // Nothing in this function reports failure, so the result is true whatever sections were
    // hidden.
    return true;
}

} // namespace infopages
