// Heading pages of the events list and of the rises-and-sets table.
#include "info/EventsPages.h"

#include "app/Basic.h"
#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "ephemeris/NameTables.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace events
{

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("QOrvalon3View", text);
}

// Every marker of the template replaced in one pass over the template text, longest name first
// where names overlap; inserted values are never searched for markers again.
QString fillMarkers(const QString &page, std::vector<std::pair<QString, QString>> values)
{
    std::sort(values.begin(), values.end(),
              [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    QStringList names;
    for (const auto &entry : values)
        names << QRegularExpression::escape(entry.first);
    const QRegularExpression markers(names.join(QLatin1Char('|')));
    QString out;
    qsizetype from = 0;
    auto it = markers.globalMatch(page);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(page).mid(from, match.capturedStart() - from);
        const QString name = match.captured();
        for (const auto &entry : values)
            if (entry.first == name) {
                out += entry.second;
                break;
            }
        from = match.capturedEnd();
    }
    out += QStringView(page).mid(from);
    return out;
}

// The template text, or an empty text (logged) when it cannot be read.
QString readTemplate(const CalculsAstronomiques &sky, int language, const QString &pageName)
{
    const QString path =
        QStringLiteral("/html/") + PageLanguageFolder(language) + QLatin1Char('/') + pageName;
    QFile file(sky.RepertoireDonnees + path);
    if (!file.open(QIODevice::ReadOnly)) {
        Basic log;
        log.Trace(QStringLiteral("Error: Failed to open the %1 file").arg(sky.RepertoireDonnees + path));
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// Observer and notice markers shared by both pages.
std::vector<std::pair<QString, QString>> commonValues(const CalculsAstronomiques &sky, bool universalTime,
                                                      const QString &text)
{
    const double latitude = sky.LatitudeObservateur;
    const double longitude = sky.LongitudeObservateur; // west positive
    return {
        {QStringLiteral("TEXTE"), text},
        {QStringLiteral("LAT_GEO_DEGRES"),
         sky.FormaterAngle(std::fabs(latitude) * units::RadiansToDegrees, false, false).toHtmlEscaped()},
        {QStringLiteral("LONG_GEO_DEGRES"),
         sky.FormaterAngle(std::fabs(longitude) * units::RadiansToDegrees, false, false).toHtmlEscaped()},
        {QStringLiteral("NORDSUD"), (latitude >= 0.0 ? tr("North") : tr("South")).toHtmlEscaped()},
        {QStringLiteral("ESTOUEST"), (longitude <= 0.0 ? tr("East") : tr("West")).toHtmlEscaped()},
        {QStringLiteral("WARNING_MESSAGE"),
         (universalTime ? tr("This box displays events in universal time UT!")
                        : tr("This box displays events in local time!"))
             .toHtmlEscaped()},
    };
}

} // namespace

QString PageLanguageFolder(int language)
{
    static const char *const folders[] = {"fr", "es", "de", "ru", "bg", "fa", "ar", "ja", "zh"};
    if (language >= 2 && language <= 10)
        return QString::fromLatin1(folders[language - 2]);
    return QStringLiteral("en");
}

QString BuildEventsPage(const CalculsAstronomiques &sky, int language, bool universalTime,
                        const QString &text)
{
    const QString page = readTemplate(sky, language, QStringLiteral("ephemerides.html"));
    if (page.isEmpty())
        return QString();
    return fillMarkers(page, commonValues(sky, universalTime, text));
}

QString BuildRisesSetsPage(const CalculsAstronomiques &sky, int language, bool universalTime,
                           const QString &text, double day, double month, double year)
{
    const QString page = readTemplate(sky, language, QStringLiteral("rises.html"));
    if (page.isEmpty())
        return QString();
    auto values = commonValues(sky, universalTime, text);
    values.emplace_back(QStringLiteral("JOUR"), QString::number(day, 'g', 6));
    values.emplace_back(QStringLiteral("ANNEE"), QString::number(year, 'g', 6));
    if (month >= 1.0 && month <= 12.0)
        values.emplace_back(QStringLiteral("MOIS"),
                            TranslateTableText(MonthNames[std::size_t(int(month) - 1)]).toHtmlEscaped());
    return fillMarkers(page, values);
}

} // namespace events
