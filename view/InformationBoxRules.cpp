// Information box rules: refresh cadence, selection changes and Infos pages.
#include "view/InformationBoxRules.h"

#include <algorithm>

bool InformationBoxState::Observe(qint64 index, int type)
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

QString WikiPageChunk(const QString &text, int page)
{
    const QString heading = QStringLiteral("<h2");
    const qsizetype from = qsizetype(page) * WikiPageLength;
    qsizetype start = page == 0 ? 0 : text.indexOf(heading, from);
    qsizetype end = text.indexOf(heading, from + WikiPageLength + 5);
    if (end == start)
        end = start + WikiPageLength;
    qsizetype length = end - start;
    if (start < 0) {
        length += start;
        start = 0;
    }
    if (length < 0)
        return text.mid(start);
    return text.mid(start, length);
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
