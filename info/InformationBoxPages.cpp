// Pages of the object information box that need nothing but texts.
#include "info/InformationBoxPages.h"

QString BuildDefaultPage(const QString &text, const QString &name)
{
    QString page = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
    if (!name.isEmpty())
        page += QStringLiteral("<h2>") + name.toHtmlEscaped() + QStringLiteral("</h2>");
    page += text;
    page += QStringLiteral("</body></html>");
    return page;
}
