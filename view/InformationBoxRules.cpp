// Information box rules: refresh cadence, selection changes and Infos pages.
#include "view/InformationBoxRules.h"

#include <algorithm>

bool InformationBoxState::Observe(qint64 index, TYPE type)
{
    ++refreshCounter;
    if (index == lastIndex && type == lastType)
        return false;
    lastIndex = index;
    lastType = type;
    lastTab = -1;
    lastPage = -1;
    refreshCounter = InformationBoxForceRefresh;
    return true;
}

bool InformationBoxState::RefreshDue()
{
    if (refreshCounter <= InformationBoxRefreshTicks)
        return false;
    refreshCounter = 0;
    return true;
}

namespace
{
// Where page number page of the Infos text begins: the first heading within half a page after the
// page's nominal start, or that nominal start when none is, so that no page runs past one and a
// half page lengths however far apart the headings are (or when there are none).
qsizetype pageBoundary(const QString &text, int page)
{
    if (page == 0)
        return 0;
    const qsizetype from = qsizetype(page) * WikiPageLength;
    const qsizetype heading = text.indexOf(QStringLiteral("<h2"), from);
    return heading >= 0 && heading < from + WikiPageLength / 2 ? heading : from;
}
} // namespace

QString WikiPageChunk(const QString &text, int page)
{
    const qsizetype start = pageBoundary(text, page);
    // A page past the end shows the first page.
    if (start >= text.size() && page > 0)
        return text.left(WikiPageLength);
    return text.mid(start, pageBoundary(text, page + 1) - start);
}

QString BoundedBoxText(const QString &text)
{
    if (text.size() <= MaxBoxTextLength)
        return text;
    // Cut before the tag the bound falls in, and say that the text goes on.
    qsizetype cut = text.lastIndexOf(QLatin1Char('<'), MaxBoxTextLength - 1);
    if (cut < MaxBoxTextLength / 2)
        cut = MaxBoxTextLength;
    return text.left(cut) + QStringLiteral(" [\u2026]");
}

int FontSizeOfRequest(const QString &request, int current)
{
    const int equals = request.indexOf(QLatin1Char('='));
    bool number = false;
    const int size = request.mid(equals + 1).trimmed().toInt(&number);
    if (equals < 0 || !number)
        return current;
    return std::clamp(size, BoxFontSizeMin, BoxFontSizeMax);
}

int InformationBoxWidthForHandle(int handleScreenX, int windowX, int viewWidth)
{
    const int width = handleScreenX + 10 - windowX;
    return std::clamp(width, InformationBoxWidthMin, std::max(InformationBoxWidthMin, viewWidth));
}

bool IsWebAddress(const QString &link)
{
    return link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}
