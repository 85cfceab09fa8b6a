// Pages of the object information box that need nothing but texts.
#include "info/InformationBoxPages.h"

#include "app/Units.h"
#include "astro/CalculsAstronomiques.h"
#include "ephemeris/BodyIndex.h"

#include <cmath>

QString BuildDefaultPage(const QString &text, const QString &name)
{
    QString page = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
    if (!name.isEmpty())
        page += QStringLiteral("<h2>") + name.toHtmlEscaped() + QStringLiteral("</h2>");
    page += text;
    page += QStringLiteral("</body></html>");
    return page;
}

QStringList RiseTransitSetRows(CalculsAstronomiques &sky)
{
    const auto clock = [](double angle) {
        if (angle < 0.0)
            return QString();
        const int minutes = int(std::lround(angle / units::TwoPi * 1440.0)) % 1440;
        return QStringLiteral("%1:%2")
            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    };
    QStringList rows;
    for (const int body : RiseSetBodies) {
        const DefPlanete &place = sky.Planete[std::size_t(body)];
        double rise = -1.0, transit = -1.0, set = -1.0;
        sky.CalculLeverCoucher(rise, transit, set, body, place.AscensionDroite, place.Declinaison);
        rows << QStringLiteral("Rise: %1<br>Transit: %2<br>Set: %3")
                    .arg(clock(rise), clock(transit), clock(set));
    }
    return rows;
}
