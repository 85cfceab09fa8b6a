// The encyclopedia text of an object and its downloaded article.
#include "info/EncyclopediaPage.h"

#include "info/ObjectPages.h"
#include "info/PageReaders.h"
#include "info/PageTemplate.h"

#include <QtConcurrent/QtConcurrentRun>

namespace encyclopedia
{

QString PrepareEncyclopediaText(const QString &fr, const QString &en, const QString &es, int language)
{
    // The answer file is UTF-8 end to end (written escaped, read by the INI reader): the text is used as
    // read.
    QString text = language == 2 ? fr : language == 3 ? es : en;
    // The trailing space keeps tags already spelled "<wikipedia " from matching. ArticleAddress
    // looks only for the long form, so it depends on this step having run first.
    text.replace(QLatin1String("<w "), QLatin1String("<wikipedia "));
    text.replace(QLatin1String("\n"), QLatin1String("<br>"));
    return text;
}

QString ArticleAddress(const QString &text)
{
    static const QString mark = QStringLiteral("<wikipedia ");
    const qsizetype at = text.indexOf(mark);
    if (at < 0)
        return QString();
    const qsizetype from = at + mark.size();
    const qsizetype end = text.indexOf(QLatin1Char('>'), from);
    // With no closing ">", the length -1 takes everything to the end of the text. For "a<wikipedia
    // b>c", from is 12 and end is 13, which gives "b".
    return text.mid(from, end < 0 ? -1 : end - from);
}

QString EncyclopediaResult(const QString &text, bool webView)
{
    const QString address = ArticleAddress(text).trimmed();
    if (webView && !address.isEmpty() && infopages::IsWebAddress(address))
        return address;
    return text;
}

QString ArticleToFetch(const QString &text, bool webView)
{
    const QString address = ArticleAddress(text).trimmed();
    // Same address test as in EncyclopediaResult with the web view condition reversed, so for one
    // text and setting at most one of the two returns the address.
    if (webView || address.isEmpty() || !infopages::IsWebAddress(address))
        return QString();
    return address;
}

QString DownloadedArticle(const QString &text, const QString &target, const QString &address)
{
    // Starts as the prepared text, which therefore remains the result if the reader leaves it
    // unchanged.
    QString article = text;
    pagereaders::CleanWikipediaPage(target, article, address);
    return article;
}

QFuture<QString> StartDownloadedArticle(const QString &text, const QString &target, const QString &address)
{
    // The strings are captured by value because the task may outlive the caller's references.
    return QtConcurrent::run(QThreadPool::globalInstance(), [text, target, address] {
        return infopages::CleanWithArxivLinks(DownloadedArticle(text, target, address));
    });
}

} // namespace encyclopedia
