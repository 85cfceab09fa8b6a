// The news2 articles as HTML: the News tab list, one article, their pictures.
#include "info/NewsPages.h"

#include "info/PageTemplate.h"

#include "app/ContainedPaths.h"
#include "catalogues/CachedDownloads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace newspages
{

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("QOrvalon3View", text);
}

// The five texts of one language of an article.
struct LanguageBlock {
    // These are references into the article, not copies: a block must not outlive the article it
    // was made from.
    const QString &title, &abstract, &url, &authors, &site;
};
LanguageBlock blockOf(const News2Article &a, int language)
{
    if (language == 2)
        return {a.title_fr, a.abstract_fr, a.url_fr, a.authors_fr, a.site_fr};
    if (language == 3)
        return {a.title_es, a.abstract_es, a.url_es, a.authors_es, a.site_es};
    return {a.title_en, a.abstract_en, a.url_en, a.authors_en, a.site_en};
}

// w x h scaled by factor target / side, halves away from zero, at least 1.
int scaled(int value, int target, int side)
{
    // Computed in double so the product cannot overflow an int. A height of 300 in a picture 400
    // wide, brought to 240, gives 300 * 240 / 400 = 180; a 1000 x 1 strip would round to height 0
    // and is kept at 1.
    return std::max(1, int(std::lround(double(value) * target / side)));
}

// An address for an href in single quotes: web addresses only, quotes escaped.
QString linkTarget(const QString &url)
{
    // toHtmlEscaped leaves the single quote alone, and here that would end the href, so it is
    // replaced separately. An empty result tells the caller that there is no usable address.
    return infopages::IsWebAddress(url)
               ? url.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"))
               : QString();
}

QString republicationNotice(const QString &url)
{
    // The url goes into a quoted href as it is, so it must come from linkTarget. The three values
    // are given to one arg call, which fills the markers in a single pass: a "%20" inside the url
    // is not taken for a marker.
    return tr("This article is republished from <a href='https://%1/'>%2</a> under a Creative Commons "
              "license. "
              "Read the <a href='%3'>full article</a>.")
        .arg(PartnerSiteHost, PartnerSiteName, url);
}

} // namespace

bool IsSafeNewsPictureName(const QString &name)
{
    // The same rule as the "newsimg" provider's: a file of the folder or of a sub-folder.
    return !containedpaths::CleanRelative(name, true).isEmpty();
}

// Works in two passes: the first turns NEWSIMAGES tags into served pictures or drops them, the
// second goes over that result and drops picture tags that do not begin with the served prefix.
QString RewriteNewsImages(const QString &html, int maxWidth, const QString &dataDir)
{
    // Built once, even when several pool threads arrive together. The group captures what follows
    // "NEWSIMAGES/" up to the quote: 'NEWSIMAGES/a.jpg' gives "a.jpg".
    static const QRegularExpression picture(
        QStringLiteral("<img[^>]*src\\s*=\\s*['\"]NEWSIMAGES/([^'\"]+)['\"][^>]*/?>"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    auto it = picture.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).mid(last, m.capturedStart() - last);
        // Moved past the tag before any continue below, so a skipped tag disappears from the
        // output while the text around it stays.
        last = m.capturedEnd();
        const QString name = m.captured(1);
        if (!IsSafeNewsPictureName(name))
            continue;
        const QString path = dataDir + NewsPictureFolder + name;
        // Asks for the dimensions without decoding the whole picture; a missing or unreadable file
        // gives an invalid size with negative sides.
        const QSize size = QImageReader(path).size();
        int w = size.width();
        int h = size.height();
        if (w <= 0 || h <= 0) {
            // A file that is there and is no picture goes (it comes again with the news pack).
            if (QFileInfo(path).isFile())
                cacheddownloads::RemoveUndecodable(path, 0, QStringLiteral("not a picture"));
            continue;
        }
        const int maxHeight = std::max(maxWidth, 120);
        // Shrinks by width, then by height from the already reduced size, and never enlarges. With
        // maxWidth 240, a 1000 x 1500 picture becomes 240 x 360 and then 160 x 240. In each step
        // the other side is computed first, because it needs the old value.
        if (maxWidth < w) {
            h = scaled(h, maxWidth, w);
            w = maxWidth;
        }
        if (maxHeight < h) {
            w = scaled(w, maxHeight, h);
            h = maxHeight;
        }
        out += QStringLiteral("<img src=\"image://newsimg/%1\" align=\"left\" width=\"%2\" height=\"%3\">")
                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(name)))
                   .arg(w)
                   .arg(h);
    }
    out += QStringView(html).mid(last);
    // Any other picture would be fetched by the text's own loader (a remote address, or the document
    // itself for a source the cleaner emptied): only the news folder's pictures stay.
    static const QRegularExpression anyPicture(QStringLiteral("<img\\b[^>]*>"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Must match the start of the tag written above character for character, or this pass would
    // drop the pictures just made.
    static const QString served = QStringLiteral("<img src=\"image://newsimg/");
    QString kept;
    // Restarts at zero because positions now count in out, no longer in html.
    last = 0;
    auto other = anyPicture.globalMatch(out);
    while (other.hasNext()) {
        const QRegularExpressionMatch m = other.next();
        kept += QStringView(out).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        if (m.captured(0).startsWith(served))
            kept += m.captured(0);
    }
    kept += QStringView(out).mid(last);
    return kept;
}

QString BuildNews2ListHtml(const std::vector<News2Article> &articles, int language, const QString &dataDir)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The C locale gives English day and month names whatever the system settings; the language
    // chosen below changes only the order of day and month.
    const QLocale c = QLocale::c();
    QString result;
    for (auto a = articles.rbegin(); a != articles.rend(); ++a) {
        const LanguageBlock b = blockOf(*a, language);
        if (b.title.isEmpty() || b.abstract.isEmpty())
            continue;
        const QString title = infopages::SanitizeRemoteHtml(b.title);
        // Splits the title after its first tag, so that a leading picture moves down to the
        // abstract: "<img ...>Comet" gives the tag as head and "Comet" as the heading. A title
        // without '>' is all heading.
        const qsizetype cut = title.indexOf(QLatin1Char('>'));
        const QString head = cut < 0 ? QString() : title.left(cut + 1);
        const QString tail = cut < 0 ? title : title.mid(cut + 1);
        QString abstract = infopages::SanitizeRemoteHtml(b.abstract);
        abstract.replace(lineBreak, QStringLiteral(" "));
        const QString date =
            c.toString(a->date, language == 2 || language == 3 ? QStringLiteral("ddd d MMMM yyyy")
                                                               : QStringLiteral("ddd MMMM d yyyy"));
        QString item = QStringLiteral("<b><span style='color:#a8c2ff'>") + tail +
                       QStringLiteral("</span></b><br>") +
                       QStringLiteral("<span style='color:#909090'><font size=-1>") + date +
                       QStringLiteral("</font></span><br>") + head + abstract;
        // Runs once head and abstract are joined, so pictures from both are rewritten, and before
        // the credit lines are added.
        item = RewriteNewsImages(item, 240, dataDir) + QStringLiteral(" (...)<br>");
        const QString authors = infopages::EscapeText(b.authors);
        const QString url = linkTarget(b.url);
        // Other sites get their credit line only when authors and editor are both known; the
        // partner site needs authors alone and has its republication notice instead of the plain
        // link.
        if (b.site != PartnerSiteHost) {
            if (!b.authors.isEmpty() && !b.site.isEmpty())
                item += QStringLiteral("<span style='color:#aaaaaa'><font size=-1>") + tr("Author(s)") +
                        QStringLiteral(": %1, ").arg(authors) + tr("editor") +
                        QStringLiteral(" %1<br></font></span>").arg(infopages::EscapeText(b.site));
            if (!url.isEmpty())
                item += QStringLiteral("<span style='color:#aaaaaa'><font size=-1><a href='") + url +
                        QStringLiteral("'>") + tr("Read more...") + QStringLiteral("</a></font></span>");
        } else {
            if (!b.authors.isEmpty())
                item += QStringLiteral("<span style='color:#aaaaaa'><font size=-1>") + tr("Author(s)") +
                        QStringLiteral(": %1.</font></span> ").arg(authors);
            if (!url.isEmpty())
                item += QStringLiteral("<span style='color:#aaaaaa'><font size=-1>") +
                        republicationNotice(url) + QStringLiteral("</font></span>");
        }
        result += item + QStringLiteral("<hr>");
    }
    return result;
}

QString News2ArticleHtml(const News2Article &a, int language, const QString &dataDir)
{
    const LanguageBlock b = blockOf(a, language);
    QString text = QStringLiteral("<p style='color:#8a8afe'>") + infopages::SanitizeRemoteHtml(b.title) +
                   QStringLiteral("</p>") + infopages::SanitizeRemoteHtml(b.abstract) +
                   QStringLiteral("<br><br>(...)<br><br>");
    // One matching language is enough here, whereas the list compares the site of the shown
    // language only.
    const bool republished =
        a.site_en == PartnerSiteHost || a.site_fr == PartnerSiteHost || a.site_es == PartnerSiteHost;
    if (republished) {
        const QString authors = language == 2 ? a.authors_fr : language == 3 ? a.authors_es : a.authors_en;
        const QString url = linkTarget(language == 2 ? a.url_fr : language == 3 ? a.url_es : a.url_en);
        if (!authors.isEmpty())
            text += QStringLiteral("<i>Author(s):  %1<br></i><br>").arg(infopages::EscapeText(authors));
        if (!url.isEmpty())
            text += republicationNotice(url);
    } else {
        // The other sites give their authors and editor in the Spanish fields and one English address.
        text += QStringLiteral("<i>Author(s):  %1<br>Editor:  %2</i><br>")
                    .arg(infopages::EscapeText(a.authors_es), infopages::EscapeText(a.site_es));
        text += QStringLiteral("<a href='") + linkTarget(a.url_en) + QStringLiteral("'>") +
                tr("Read more...") + QStringLiteral("</a><br>");
    }
    return RewriteNewsImages(text, 140, dataDir);
}

QFuture<QString> StartNews2ListHtml(std::vector<News2Article> articles, int language, const QString &dataDir)
{
    // The lambda owns the moved articles and a copy of dataDir, so the caller's objects may go
    // before the work ends.
    return QtConcurrent::run(QThreadPool::globalInstance(),
                             [articles = std::move(articles), language, dataDir] {
                                 const QString list = BuildNews2ListHtml(articles, language, dataDir);
                                 // The list is a null string when no article was written, also
                                 // when each one lacked a title or abstract.
                                 return list.isNull() ? QStringLiteral("") : list;
                             });
}

QFuture<QString> StartNews2ArticleHtml(const News2Article &article, int language, const QString &dataDir)
{
    // run stores copies of its arguments, so the reference parameters of News2ArticleHtml refer to
    // those and not to the caller's objects.
    return QtConcurrent::run(QThreadPool::globalInstance(), News2ArticleHtml, article, language, dataDir);
}

QPoint News2ArticlePlace(const QRect &view, const QPoint &pointer)
{
    int x = view.x() + pointer.x() + 10;
    int y = view.y() + pointer.y() - 10;
    const int right = view.x() + view.width();
    const int bottom = view.y() + view.height();
    // In an 800 x 600 view at the origin, a pointer at (700, 500) starts from (710, 490); the
    // right edge moves x to 500, and the 60 pixels kept free at the bottom move y to 340.
    if (right < x + 300)
        x = right - 300;
    if (bottom - 60 < y + 200)
        y = bottom - 260;
    return {x, y};
}

QString NewsPageText(const QString &news_fr, const QString &news_en, const QString &news_es, int language)
{
    // Binds to the chosen parameter without copying. An empty text is not special: the result is
    // then whatever the cleaning gives, plus the breaks.
    const QString &text = language == 2 ? news_fr : language == 3 ? news_es : news_en;
    return infopages::SanitizeRemoteHtml(text) + QStringLiteral("<br><br><br>");
}

} // namespace newspages
