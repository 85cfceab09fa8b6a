// Answers of the information lookup ("[RESULT]" files), the news2 articles, the
// news cache and the arXiv feed list.
#include "app/Units.h"
#include "catalogues/FileManager.h"
#include "catalogues/TextUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <cmath>

namespace
{

constexpr int kMaxNews2Entries = 999;       // numbered entries looked at in a news2 answer
constexpr int kMaxArxivArticles = 15;       // articles listed from a feed (the number asked for)
constexpr int kMaxArxivAuthors = 6;         // author names shown before " et al."
constexpr qsizetype kAbstractLength = 700;  // characters of an abstract kept at most
constexpr qsizetype kAbstractCutFrom = 601; // a word break at or after this place ends the abstract
// arXiv's OAI identifiers: "oai:arXiv.org:" followed by the article number.
constexpr qsizetype kOaiPrefixLength = 14;
const QString kArxivAbstractPage = QStringLiteral("https://arxiv.org/abs/");

// text kept to kAbstractLength characters, cut at a word break when there is one near the end, with
// "..." saying that it goes on.
QString shortened(const QString &text)
{
    // A text of exactly 700 characters is returned unchanged, without dots.
    if (text.size() <= kAbstractLength)
        return text;
    // The search runs backwards from position 700, that place included. A last blank at 655 cuts
    // there; one at 580, or none at all (-1), fails the test and the text is cut at 700, possibly
    // inside a word. The result has at most 703 characters.
    const qsizetype space = text.lastIndexOf(QLatin1Char(' '), kAbstractLength);
    return text.left(space >= kAbstractCutFrom ? space : kAbstractLength) + QStringLiteral("...");
}

// Empty text, text that is no number and a value beyond 64 bits all give 0. LoadNews2Results
// therefore tests the raw text to learn whether a value was present.
std::int64_t integerOf(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? std::int64_t(value) : 0;
}

// A text of a feed entry (title, abstract, author name, date) as shown: the feed gives them as
// text, so any markup in them is dropped (a tag left open at the end with the rest), spaces
// simplified.
QString feedText(const QString &text)
{
    // The class [^>] also matches line feeds, so a tag spread over several lines is removed whole.
    // "a <b>c</b> <i" becomes "a c " before the spaces are simplified. The pattern is static, so
    // it is compiled once.
    static const QRegularExpression markup(QStringLiteral("<[^>]*(>|$)"));
    QString plain = text;
    plain.remove(markup);
    return SimplifySpaces(plain);
}

// A link value kept inside double quotes.
QString quotedLink(const QString &url)
{
    // A double quote inside the address would end the href attribute early, so it is written as
    // its percent code. Other characters are left as they are.
    QString safe = url;
    safe.replace(QLatin1Char('"'), QStringLiteral("%22"));
    return QLatin1Char('"') + safe + QLatin1Char('"');
}

// The link of a feed entry: the first "<link" with an http(s) href, else the entry's identifier.
QString entryLink(const QString &entry)
{
    const QString hrefMark = QStringLiteral("href=\"");
    // The step of 5 is the length of "<link", so each search starts past the element just looked
    // at, also after a continue.
    for (qsizetype at = entry.indexOf(QStringLiteral("<link")); at >= 0;
         at = entry.indexOf(QStringLiteral("<link"), at + 5)) {
        const qsizetype end = entry.indexOf(QLatin1Char('>'), at);
        // When no '>' follows, the length -1 takes the rest of the entry.
        const QString element = entry.mid(at, end < 0 ? -1 : end - at);
        const qsizetype href = element.indexOf(hrefMark);
        if (href < 0)
            continue;
        const qsizetype from = href + hrefMark.size();
        const qsizetype close = element.indexOf(QLatin1Char('"'), from);
        if (close < 0)
            continue;
        const QString value = element.mid(from, close - from);
        // The prefix covers both http and https. Relative addresses and other schemes are passed
        // over and the next link element is tried.
        if (value.startsWith(QStringLiteral("http")))
            return value;
    }
    // Simplifying the spaces also trims the ends, so an identifier set on its own line still
    // passes the prefix tests. "oai:arXiv.org:2101.00001" loses its first 14 characters, and
    // "2101.00001" is appended to the abstract page address.
    const QString id = SimplifySpaces(ExtractTagContent(entry, QStringLiteral("id")));
    if (id.startsWith(QStringLiteral("oai:arXiv.org:")))
        return kArxivAbstractPage + id.mid(kOaiPrefixLength);
    if (id.startsWith(QStringLiteral("http")))
        return id;
    // An empty result makes ArxivFeedToHtml show the title without a link.
    return QString();
}

} // namespace

// Copies the texts of the [RESULT] section to the strings the caller passes; a null pointer means
// that text is not wanted. A path without ".html" returns true with the strings untouched, so true
// does not prove that anything was read.
bool FileManager::ReadInformationResult(const QString &path, QString *name_fr, QString *name_en,
                                        QString *name_es, QString *wiki_fr, QString *wiki_en,
                                        QString *wiki_es, QString *wiki_simpl_fr, QString *wiki_simpl_en,
                                        QString *wiki_simpl_es, QString *news_fr, QString *news_en,
                                        QString *news_es, QString *biblio)
{
    if (!path.contains(QStringLiteral(".html")))
        return true;
    const QSettings file(path, QSettings::IniFormat);
    const std::pair<QString *, const char *> wanted[] = {{name_fr, "RESULT/name_fr"},
                                                         {name_en, "RESULT/name_en"},
                                                         {name_es, "RESULT/name_es"},
                                                         {wiki_fr, "RESULT/wiki_fr"},
                                                         {wiki_en, "RESULT/wiki_en"},
                                                         {wiki_es, "RESULT/wiki_es"},
                                                         {wiki_simpl_fr, "RESULT/wiki_simpl_fr"},
                                                         {wiki_simpl_en, "RESULT/wiki_simpl_en"},
                                                         {wiki_simpl_es, "RESULT/wiki_simpl_es"},
                                                         {news_fr, "RESULT/news_fr"},
                                                         {news_en, "RESULT/news_en"},
                                                         {news_es, "RESULT/news_es"},
                                                         {biblio, "RESULT/biblio"}};
    // A key missing from the file sets its string to empty, so an earlier content does not
    // survive.
    for (const auto &[out, key] : wanted)
        if (out)
            *out = file.value(QLatin1String(key), QString()).toString();
    return true;
}

// Appends the numbered articles of an answer to the caller's list without clearing it. Once the
// path and the list are accepted the result is true, even when no article was found.
bool FileManager::LoadNews2Results(const QString &path, std::vector<News2Article> *list)
{
    if (!path.contains(QStringLiteral(".html")) || !list)
        return false;
    const QSettings file(path, QSettings::IniFormat);
    News2Article item;
    for (int n = 1; n <= kMaxNews2Entries; ++n) {
        // The number is joined to the key name: value("RA") with n = 3 reads "RESULT/RA3".
        const auto value = [&](const char *key) {
            return file.value(QStringLiteral("RESULT/%1%2").arg(QLatin1String(key)).arg(n), QString())
                .toString();
        };
        const QString date = value("date");
        const QString ra = value("RA");
        const QString de = value("De");
        const QString type = value("type");
        const QString object = value("object");
        // A date in another format gives an invalid QDateTime, and the article is still kept.
        item.date = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        item.title_fr = value("title_fr");
        item.abstract_fr = value("abstract_fr");
        item.url_fr = value("url_fr");
        item.authors_fr = value("authors_fr");
        item.site_fr = value("site_fr");
        item.title_en = value("title_en");
        item.abstract_en = value("abstract_en");
        item.url_en = value("url_en");
        item.authors_en = value("authors_en");
        item.site_en = value("site_en");
        item.title_es = value("title_es");
        item.abstract_es = value("abstract_es");
        item.url_es = value("url_es");
        item.authors_es = value("authors_es");
        item.site_es = value("site_es");
        item.object_name = value("object_name");
        // Right ascension is given in hours and declination in degrees, hence the two factors: 6
        // hours become about 1.5708 rad and 45 degrees about 0.7854 rad.
        item.ra = SexagesimalToDouble(ra) * units::HoursToRadians;
        item.dec = SexagesimalToDouble(de) * units::DegreesToRadians;
        item.type = integerOf(type);
        item.object = integerOf(object);
        const bool placed = !ra.isEmpty() && !de.isEmpty();
        const bool named = !type.isEmpty() && !object.isEmpty();
        // An article needs a complete pair, either RA and De or type and object. The first number
        // with neither ends the scan, so with entries 1, 2 and 4 only 1 and 2 are listed.
        if (!placed && !named)
            break;
        list->push_back(item);
    }
    return true;
}

// Adds the stored news to the end of NewsCache. The result is false only when the file does not
// exist; a file without news gives true.
bool FileManager::LoadNewsCache(const QString &dataDir)
{
    const QString path = dataDir + QStringLiteral("/cache/news2.ini");
    if (!QFileInfo::exists(path))
        return false;
    QSettings file(path, QSettings::IniFormat);
    // The groups are numbered from 0 with no upper limit. The loop still ends, because a group
    // that does not exist yields empty texts.
    for (int i = 0;; ++i) {
        file.beginGroup(QStringLiteral("NEWS_") + QString::number(i));
        const auto value = [&](const char *key) {
            return file.value(QLatin1String(key), QString()).toString();
        };
        NewsCacheItem item;
        item.date_fr = value("date_fr");
        item.news_fr = value("news_fr");
        item.url_fr = value("url_fr");
        item.date_en = value("date_en");
        item.news_en = value("news_en");
        item.url_en = value("url_en");
        item.date_es = value("date_es");
        item.news_es = value("news_es");
        item.url_es = value("url_es");
        item.date_ru = value("date_ru");
        item.news_ru = value("news_ru");
        item.url_ru = value("url_ru");
        item.module_name = value("module_name");
        item.module_android_name = value("module_android_name");
        item.link = file.value(QStringLiteral("link"), 0).toInt();
        // The group is closed before the test that may leave the loop. Without this call the next
        // beginGroup would nest, looking for NEWS_0/NEWS_1.
        file.endGroup();
        // The Russian text is not part of the test, so a group holding nothing else also ends the
        // reading.
        if (item.news_fr.isEmpty() && item.news_en.isEmpty() && item.news_es.isEmpty())
            break;
        NewsCache.push_back(item);
    }
    return true;
}

// Turns the feed into numbered HTML paragraphs by plain text searches, not with an XML parser. The
// caller's text is replaced only on success.
bool FileManager::ArxivFeedToHtml(const QString &path, QString &text)
{
    if (!path.contains(QStringLiteral(".html")))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString feed = QString::fromUtf8(file.readAll());

    QString html;
    int listed = 0;
    qsizetype from = 0;
    // Counts the articles listed rather than the entries met, so entries without a title do not
    // use up the limit.
    while (listed < kMaxArxivArticles) {
        const qsizetype start = feed.indexOf(QStringLiteral("<entry"), from);
        if (start < 0)
            break;
        const qsizetype close = feed.indexOf(QStringLiteral("</entry>"), start);
        // An entry cut off by the end of the feed is dropped, and those before it are kept.
        if (close < 0)
            break;
        const qsizetype end = close + 8;
        const QString entry = feed.mid(start, end - start);
        // Moved on before the title test, since the continue below would otherwise find the same
        // entry again without end.
        from = end;

        // A title is kept as short as an abstract: a real one is a line or two, a feed's title of a
        // megabyte would otherwise be laid out whole by the box.
        const QString title = shortened(feedText(ExtractTagContent(entry, QStringLiteral("title"))));
        if (title.isEmpty())
            continue;
        const QString link = entryLink(entry);
        // Markup is removed before the shortening, so the limit counts visible characters and no
        // tag is cut in half.
        const QString abstract = shortened(feedText(ExtractTagContent(entry, QStringLiteral("summary"))));
        QString date = feedText(ExtractTagContent(entry, QStringLiteral("published")));
        if (date.isEmpty())
            date = feedText(ExtractTagContent(entry, QStringLiteral("updated")));
        QStringList authors;
        // The steps 6 and 7 are the lengths of "<name>" and "</name>". All authors are collected,
        // though few are shown, because the total decides on " et al.": six names stand alone,
        // while seven give six names and the suffix.
        for (qsizetype at = entry.indexOf(QStringLiteral("<name>")); at >= 0;) {
            const qsizetype nameEnd = entry.indexOf(QStringLiteral("</name>"), at + 6);
            if (nameEnd < 0)
                break;
            authors << feedText(entry.mid(at + 6, nameEnd - at - 6));
            at = entry.indexOf(QStringLiteral("<name>"), nameEnd + 7);
        }

        ++listed;
        html += QStringLiteral("<p>") + QString::number(listed) + QStringLiteral(". ");
        if (!link.isEmpty())
            html += QStringLiteral("<a href=") + quotedLink(link) + QLatin1Char('>') + title +
                    QStringLiteral("</a>");
        else
            html += title;
        if (!authors.isEmpty()) {
            QString shown = authors.mid(0, kMaxArxivAuthors).join(QStringLiteral(", "));
            if (authors.size() > kMaxArxivAuthors)
                shown += QStringLiteral(" et al.");
            html += QStringLiteral("<br><i>") + shown + QStringLiteral("</i>");
        }
        // The first 10 characters of a date such as "2021-03-04T10:00:00Z" are the day,
        // "2021-03-04".
        if (!date.isEmpty())
            html += QStringLiteral(" - ") + date.left(10);
        if (!abstract.isEmpty())
            html += QStringLiteral("<br>") + abstract;
        html += QStringLiteral("</p>\n");
    }
    // No entry with a title was found, so the caller's text stays as it was.
    if (html.isEmpty())
        return false;
    text = html;
    return true;
}
