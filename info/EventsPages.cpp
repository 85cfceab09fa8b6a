// Heading pages of the events list and of the rises-and-sets table.
#include "info/EventsPages.h"

#include "app/Basic.h"
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "ephemeris/NameTables.h"
#include "info/PageTemplate.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace events
{

namespace
{

// Looks the text up in the context "QOrvalon3View"; when the installed translators have no entry,
// Qt returns the source text itself, so the page then shows English.
QString tr(const char *text)
{
    return QCoreApplication::translate("QOrvalon3View", text);
}

// The template text, or an empty text (logged) when it cannot be read.
QString readTemplate(const CalculsAstronomiques &sky, int language, const QString &pageName)
{
    const QString path = infopages::TemplatePath(language, pageName);
    // The parts are joined as they are: the path brings its own leading slash, so the data
    // directory is expected without a trailing one.
    QFile file(sky.RepertoireDonnees + path);
    if (!file.open(QIODevice::ReadOnly)) {
        Basic log;
        log.Trace(QStringLiteral("Error: Failed to open the %1 file").arg(sky.RepertoireDonnees + path));
        // Callers test isEmpty(), so a template that opens but holds nothing also ends in an empty
        // page, though without a log line.
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// Observer and notice markers shared by both pages; text is the events HTML the list builder wrote.
void fillCommon(infopages::PageFill &fill, const CalculsAstronomiques &sky, bool universalTime,
                const QString &text)
{
    const double latitude = sky.LatitudeObservateur;
    const double longitude = sky.LongitudeObservateur; // west positive
    fill.setHtml(QStringLiteral("TEXTE"), text);
    // The sign goes into separate markers, so the angle is passed without it: a latitude of -0.5
    // rad is formatted from 28.65 degrees and NORDSUD says South.
    fill.set(QStringLiteral("LAT_GEO_DEGRES"),
             sky.FormaterAngle(std::fabs(latitude) * units::RadiansToDegrees, false, false));
    fill.set(QStringLiteral("LONG_GEO_DEGRES"),
             sky.FormaterAngle(std::fabs(longitude) * units::RadiansToDegrees, false, false));
    fill.set(QStringLiteral("NORDSUD"), latitude >= 0.0 ? tr("North") : tr("South"));
    // East is the negative side here, the reverse of the usual map sign. Zero counts as East, as a
    // zero latitude counts as North.
    fill.set(QStringLiteral("ESTOUEST"), longitude <= 0.0 ? tr("East") : tr("West"));
    fill.set(QStringLiteral("WARNING_MESSAGE"), universalTime
                                                    ? tr("This box displays events in universal time UT!")
                                                    : tr("This box displays events in local time!"));
}

} // namespace

QString BuildEventsPage(const CalculsAstronomiques &sky, int language, bool universalTime,
                        const QString &text)
{
    const QString page = readTemplate(sky, language, QStringLiteral("ephemerides.html"));
    // Stops before any marker is filled; readTemplate has already logged a failed opening.
    if (page.isEmpty())
        return QString();
    infopages::PageFill fill;
    fillCommon(fill, sky, universalTime, text);
    return fill.apply(page);
}

QString BuildRisesSetsPage(const CalculsAstronomiques &sky, int language, bool universalTime,
                           const QString &text, double day, double month, double year)
{
    const QString page = readTemplate(sky, language, QStringLiteral("rises.html"));
    if (page.isEmpty())
        return QString();
    infopages::PageFill fill;
    fillCommon(fill, sky, universalTime, text);
    // Six significant digits without trailing zeros: 15.0 is written "15" and 2024.0 "2024".
    fill.set(QStringLiteral("JOUR"), QString::number(day, 'g', 6));
    fill.set(QStringLiteral("ANNEE"), QString::number(year, 'g', 6));
    // The range test guards the table index: 1.0 gives entry 0 and 12.0 entry 11, while 0, 12.5 or
    // NaN fail it and never reach the array.
    if (month >= 1.0 && month <= 12.0)
        fill.set(QStringLiteral("MOIS"), TranslateTableText(MonthNames[std::size_t(int(month) - 1)]));
    return fill.apply(page);
}

} // namespace events
