// The news2 articles as HTML (list, single article, pictures, box place) and
// the encyclopedia text with its downloaded article.
#include "TestSupport.h"
#include "info/EncyclopediaPage.h"
#include "info/NewsPages.h"
#include "info/PageReaders.h"
#include "info/PageTemplate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace newspages;

namespace
{

// Fills the English fields only, so an article has no French or Spanish version until a test adds
// one. The fixed date lets the tests compare whole strings such as "Fri May 17 2024".
News2Article article(const QString &title, const QString &abstract, const QString &site = QString())
{
    News2Article a;
    a.date = QDateTime(QDate(2024, 5, 17), QTime(21, 0));
    a.title_en = title;
    a.abstract_en = abstract;
    a.site_en = site;
    return a;
}

} // namespace

// The temporary folder plays the data directory: initTestCase puts pictures of known sizes in it,
// and the page builders get its path to look them up. The encyclopedia tests use the same folder
// for article pages that they write themselves.
class NewsPagesTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // QVERIFY returns only from the function it stands in, so a failed save marks the test as
    // failed but the caller goes on.
    void picture(const QString &name, int w, int h)
    {
        const QString path = dir.path() + NewsPictureFolder + name;
        QDir().mkpath(QFileInfo(path).path());
        QImage image(w, h, QImage::Format_RGB32);
        // A new QImage of a given size has undefined pixels until it is filled.
        image.fill(Qt::gray);
        QVERIFY(image.save(path, "PNG"));
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The three sizes reach different branches: too wide, too tall and already within the
        // limit.
        picture(QStringLiteral("wide.png"), 800, 600);
        picture(QStringLiteral("tall.png"), 100, 400);
        picture(QStringLiteral("small.png"), 20, 10);
        picture(QStringLiteral("sub/in folder.png"), 20, 10);
        // A picture outside the folder that a crafted name would reach.
        QImage outside(30, 30, QImage::Format_RGB32);
        outside.fill(Qt::red);
        // The file has to exist, so that the rows naming it prove that the name is refused and not
        // that a file is missing.
        QVERIFY(outside.save(dir.path() + QStringLiteral("/textures/notices/secret.png"), "PNG"));
    }

    // A picture tag whose file is no picture is dropped, and the file goes.
    void undecodablePictureGoes()
    {
        const QString path = dir.path() + NewsPictureFolder + QStringLiteral("broken.png");
        QVERIFY(testsupport::writeFile(path, "<html>not a picture</html>"));
        const QString html =
            RewriteNewsImages(QStringLiteral("a<img src=\"NEWSIMAGES/broken.png\">b"), 140, dir.path());
        QCOMPARE(html, QStringLiteral("ab"));
        // The rewriting has a side effect on the disk: it deletes the file that can't be decoded.
        // The check after this one makes sure that a good picture beside it is left alone.
        QVERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(dir.path() + NewsPictureFolder + QStringLiteral("small.png")));
    }

    void pictureSizes_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QString>("expected");
        // The rewritten tag is built anew from the name and the fitted size; other attributes of
        // the source tag, such as alt, don't come through.
        const QString img =
            QStringLiteral("<img src=\"image://newsimg/%1\" align=\"left\" width=\"%2\" height=\"%3\">");
        // The width is the larger side: 240 / 800 = 0.3, and 600 * 0.3 = 180.
        QTest::newRow("800x600 at 240")
            << "<img src='NEWSIMAGES/wide.png'>" << 240 << img.arg("wide.png").arg(240).arg(180);
        // The limit holds for the height too, although it is called maxWidth: 240 / 400 = 0.6,
        // which gives 60 by 240.
        QTest::newRow("100x400 at 240")
            << "<img src=\"NEWSIMAGES/tall.png\">" << 240 << img.arg("tall.png").arg(60).arg(240);
        // 140 / 400 = 0.35, so the width of 100 becomes 35.
        QTest::newRow("100x400 at 140")
            << "<img src=\"NEWSIMAGES/tall.png\">" << 140 << img.arg("tall.png").arg(35).arg(140);
        // A picture within the limit keeps its size; it is never scaled up.
        QTest::newRow("20x10 kept") << "<img src=\"NEWSIMAGES/small.png\">" << 240
                                    << img.arg("small.png").arg(20).arg(10);
        // Tag and attribute names are matched in any case and with either kind of quote, but the
        // result has one fixed form.
        QTest::newRow("upper case, single quotes, closing slash")
            << "<IMG alt='x' SRC='NEWSIMAGES/small.png' />" << 240 << img.arg("small.png").arg(20).arg(10);
        QTest::newRow("folder in the name") << "<img src=\"NEWSIMAGES/sub/in folder.png\">" << 240
                                            << img.arg("sub%2Fin%20folder.png").arg(20).arg(10);
        // A dropped picture leaves nothing behind, not even an empty tag.
        QTest::newRow("missing file dropped") << "<img src=\"NEWSIMAGES/none.png\">" << 240 << "";
        QTest::newRow("name leaving the folder dropped")
            << "<img src=\"NEWSIMAGES/../secret.png\">" << 240 << "";
        QTest::newRow("absolute name dropped")
            << QStringLiteral("<img src=\"NEWSIMAGES/%1/textures/notices/secret.png\">").arg(dir.path())
            << 240 << "";
        // Only sources under NEWSIMAGES/ are kept, so showing a news text doesn't load a picture
        // from another host.
        QTest::newRow("remote picture dropped") << "<img src=\"https://example.org/track.png\">" << 240 << "";
        QTest::newRow("picture without a source dropped") << "<img alt=\"x\">" << 240 << "";
    }
    void pictureSizes()
    {
        QFETCH(QString, tag);
        QFETCH(int, maxWidth);
        QFETCH(QString, expected);
        // The letters on both sides show that only the tag itself is replaced.
        QCOMPARE(RewriteNewsImages(QStringLiteral("a") + tag + QStringLiteral("b"), maxWidth, dir.path()),
                 QStringLiteral("a") + expected + QStringLiteral("b"));
    }

    void safePictureNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "a.png" << true;
        // A forward slash is allowed, since pictures may lie in folders below the news folder.
        QTest::newRow("sub folder") << "2024/a.png" << true;
        QTest::newRow("parent") << "../a.png" << false;
        // The first ".." only cancels "x", and the second one leaves the folder. Looking at the
        // start of the name alone would miss this.
        QTest::newRow("inner parent") << "x/../../a.png" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // A backslash separates folders on Windows, so it is refused on every platform.
        QTest::newRow("backslash") << "..\\a.png" << false;
        // With a drive letter the name is absolute on Windows, although it doesn't begin with a
        // slash.
        QTest::newRow("drive") << "C:/a.png" << false;
        // An empty name would stand for the folder itself.
        QTest::newRow("empty") << "" << false;
    }
    void safePictureNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(IsSafeNewsPictureName(name), safe);
    }

    void list()
    {
        QCOMPARE(BuildNews2ListHtml({}, 1, dir.path()), QString());
        std::vector<News2Article> articles;
        // The title carries its picture in front of the headline. The list takes them apart: the
        // headline goes on top and the picture moves down to the abstract.
        articles.push_back(article(QStringLiteral("<img src='NEWSIMAGES/small.png'>Older"),
                                   QStringLiteral("One<BR/>two"), QStringLiteral("example.org")));
        articles.back().authors_en = QStringLiteral("A. Author");
        articles.back().url_en = QStringLiteral("https://example.org/a?x=1&y='2'");
        articles.push_back(article(QStringLiteral("Newer"), QStringLiteral("Text<script>alert(1)</script>"),
                                   PartnerSiteHost));
        articles.back().authors_en = QStringLiteral("B <Author>");
        articles.back().url_en = QStringLiteral("https://theconversation.com/x");
        // Without an abstract the article isn't listed, which is why four articles give three
        // items.
        articles.push_back(article(QStringLiteral("No abstract"), QString()));
        articles.push_back(article(QStringLiteral("Bad link"), QStringLiteral("Body")));
        // An address that isn't a web address gives no link at all; the article itself is still
        // shown.
        articles.back().url_en = QStringLiteral("javascript:alert(1)");

        // Language 4 has no texts of its own in an article, so the English ones are taken, with
        // the English order of the date.
        const QString english = BuildNews2ListHtml(articles, 4, dir.path());
        // Each item ends in a rule, so splitting at it gives one string for each article.
        const QStringList items = english.split(QStringLiteral("<hr>"), Qt::SkipEmptyParts);
        QCOMPARE(items.size(), 3);
        // Newest first; a title without ">" is all headline.
        QCOMPARE(items[0],
                 QStringLiteral("<b><span style='color:#a8c2ff'>Bad link</span></b><br>"
                                "<span style='color:#909090'><font size=-1>Fri May 17 2024</font></span><br>"
                                "Body (...)<br>"));
        QVERIFY(items[1].startsWith(QStringLiteral("<b><span style='color:#a8c2ff'>Newer</span></b>")));
        QVERIFY(!items[1].contains(QStringLiteral("script")));
        // The authors are escaped rather than stripped of tags, so "<Author>" stays readable. An
        // article of the partner site names no editor.
        QVERIFY(items[1].contains(QStringLiteral("Author(s): B &lt;Author&gt;.</font></span> ")));
        QVERIFY(
            items[1].contains(QStringLiteral("<a href='https://theconversation.com/x'>full article</a>")));
        // The partner site's link reads "full article", and it replaces "Read more..." instead of
        // standing beside it.
        QVERIFY(!items[1].contains(QStringLiteral("Read more...")));
        QVERIFY(items[2].startsWith(QStringLiteral("<b><span style='color:#a8c2ff'>Older</span></b><br>")));
        // The line break inside the abstract becomes a space, so "One" and "two" stay separate
        // words on one line.
        QVERIFY(items[2].contains(
            QStringLiteral("</font></span><br><img src=\"image://newsimg/small.png\" align=\"left\" "
                           "width=\"20\" height=\"10\">One two (...)<br>")));
        QVERIFY(
            items[2].contains(QStringLiteral("Author(s): A. Author, editor example.org<br></font></span>")));
        // The address stands between single quotes, so its own quotes must be escaped or the first
        // of them would end the attribute. The ampersand is escaped as well.
        QVERIFY(items[2].contains(
            QStringLiteral("<a href='https://example.org/a?x=1&amp;y=&#39;2&#39;'>Read more...</a>")));

        // French: the date in the day-month order; articles without French texts are left out.
        articles[0].title_fr = QStringLiteral("Ancien");
        articles[0].abstract_fr = QStringLiteral("Un");
        const QString french = BuildNews2ListHtml(articles, 2, dir.path());
        // Only the first article was given a French title and abstract. The list doesn't fall back
        // to English for the other three.
        QCOMPARE(french.count(QStringLiteral("<hr>")), 1);
        QVERIFY(french.contains(QStringLiteral("Fri 17 May 2024")));
    }

    void singleArticle()
    {
        // Here the picture stays in the title, unlike in the list.
        News2Article a =
            article(QStringLiteral("Title<img src='NEWSIMAGES/wide.png'>"), QStringLiteral("Abstract"));
        a.title_fr = QStringLiteral("Titre");
        a.authors_es = QStringLiteral("Autor");
        a.site_es = QStringLiteral("sitio.example");
        a.url_en = QStringLiteral("https://example.org/en");
        // German interface: the English texts; not republished: the Spanish authors and site, English link.
        const QString german = News2ArticleHtml(a, 4, dir.path());
        // The picture is fitted to 140: 140 / 800 = 0.175, and 600 * 0.175 = 105. Authors and
        // editor come from whichever language has them, here the Spanish fields, while the link is
        // the English one.
        QCOMPARE(german, QStringLiteral(
                             "<p style='color:#8a8afe'>Title<img src=\"image://newsimg/wide.png\" "
                             "align=\"left\" width=\"140\" height=\"105\"></p>Abstract<br><br>(...)<br><br>"
                             "<i>Author(s):  Autor<br>Editor:  sitio.example</i><br>"
                             "<a href='https://example.org/en'>Read more...</a><br>"));
        // Naming the partner as the French site makes this a republished article. The French
        // authors and link are then used, the editor line goes and the link's wording changes.
        a.site_fr = PartnerSiteHost;
        a.authors_fr = QStringLiteral("Auteur");
        a.url_fr = QStringLiteral("https://theconversation.com/fr");
        const QString french = News2ArticleHtml(a, 2, dir.path());
        QVERIFY(french.startsWith(QStringLiteral("<p style='color:#8a8afe'>Titre</p>")));
        QVERIFY(french.contains(QStringLiteral("<i>Author(s):  Auteur<br></i><br>")));
        QVERIFY(french.contains(QStringLiteral("<a href='https://theconversation.com/fr'>full article</a>")));
    }

    void articlePlace_data()
    {
        // The pointer is given relative to the view, the place in the coordinates of the view's
        // parent. With room around, the box lies 10 to the right and 10 above: 100 + 200 + 10 =
        // 310 and 50 + 300 - 10 = 340.
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("place");
        // View at (100, 50), 1000 x 800: right edge 1100, bottom edge 850.
        QTest::newRow("room around") << QPoint(200, 300) << QPoint(310, 340);
        // The pointer is at 100 + 900 = 1000, so the usual place would be 1010. The box goes back
        // to 800, which is 300 before the right edge.
        QTest::newRow("100 px from the right edge") << QPoint(900, 300) << QPoint(800, 340);
        // The usual height would be 50 + 700 - 10 = 740. The box moves up to 590, which leaves 260
        // above the bottom edge.
        QTest::newRow("near the bottom") << QPoint(200, 700) << QPoint(310, 590);
    }
    void articlePlace()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, place);
        QCOMPARE(News2ArticlePlace(QRect(100, 50, 1000, 800), pointer), place);
    }

    void newsText()
    {
        // Language 7 has no text of its own and gets the English one. The tag stays and its
        // onclick goes, and three line breaks close the text.
        QCOMPARE(NewsPageText(QStringLiteral("fr"), QStringLiteral("en<b onclick='x()'>!</b>"),
                              QStringLiteral("es"), 7),
                 QStringLiteral("en<b>!</b><br><br><br>"));
        QCOMPARE(NewsPageText(QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("es"), 3),
                 QStringLiteral("es<br><br><br>"));
    }

    // Hostile news texts nested deeply: the news readers clean them in time linear in their length,
    // as long as a flat text of the same length takes (a few times that at most), keep the text
    // and give back a fixpoint. Each row: the repeated opening, its count (about 200 KB and 1 MB).
    void deepNewsIsCleanedInLinearTime_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<int>("count");
        // 5 characters times 40000 make 200,000. The other counts are chosen the same way, for
        // example 13 times 15000 for the bold blocks.
        QTest::newRow("200 KB of div") << "<div>" << 40000;
        QTest::newRow("200 KB of bold blocks") << "<b id=1><div>" << 15000;
        QTest::newRow("200 KB of lists") << "<ul><li onclick=x()>" << 10000;
        QTest::newRow("200 KB of cells") << "<table><tr><td>" << 13000;
        QTest::newRow("1 MB of div") << "<div>" << 200000;
        // The attribute's value is a double quote between single quotes, so the quoting is put to
        // the test at each level too.
        QTest::newRow("1 MB of quotes") << "<blockquote title='\"'>" << 45000;
        QTest::newRow("1 MB of spans in blocks") << "<span><div>" << 90000;
    }
    void deepNewsIsCleanedInLinearTime()
    {
        QFETCH(QString, opening);
        QFETCH(int, count);
        const QString deep = opening.repeated(count) + QStringLiteral("the bottom");
        // The repeated piece has 8 characters, so size / 8 + 1 copies are at least as long as the
        // deep text.
        const QString flat = (QStringLiteral("<p>x</p>").repeated(deep.size() / 8 + 1));
        QElapsedTimer clock;
        clock.start();
        const QString flatText = NewsPageText(QString(), flat, QString(), 1);
        const qint64 flatTime = clock.restart();
        // restart() gives the time since the last start and begins anew, so each measurement
        // covers its own call and not the ones before it.
        const QString deepText = NewsPageText(QString(), deep, QString(), 1);
        const qint64 deepTime = clock.restart();
        // Within this function the variable hides the helper article().
        News2Article article;
        article.title_en = QStringLiteral("Deep");
        article.abstract_en = deep;
        const QString list = BuildNews2ListHtml({article}, 1, dir.path());
        const qint64 listTime = clock.elapsed();
        QVERIFY(!flatText.isEmpty());
        // The bound is relative, so it doesn't depend on the speed of the machine: 50 ms for the
        // flat text allows less than 400. The fixed 200 ms absorbs the noise of very short times.
        // Work that grew with the square of the depth would soon exceed it.
        QVERIFY2(deepTime < 4 * flatTime + 200 && listTime < 4 * flatTime + 200,
                 qPrintable(QStringLiteral("flat %1 ms, deep %2 ms, list %3 ms for %4 characters")
                                .arg(flatTime)
                                .arg(deepTime)
                                .arg(listTime)
                                .arg(deep.size())));
        // A cleaner that gave up at some depth would be quick too, so the innermost text must
        // still be there.
        QVERIFY(deepText.contains(QStringLiteral("the bottom")));
        QVERIFY(list.contains(QStringLiteral("the bottom")));
        QVERIFY(!deepText.contains(QStringLiteral("onclick")));
        // The three closing breaks have 4 characters each, hence 12.
        const QString cleaned = deepText.chopped(12); // without the closing "<br><br><br>"
        // Cleaning the cleaned text again must change nothing, or its form would depend on how
        // often it went through.
        QCOMPARE(infopages::SanitizeRemoteHtml(cleaned), cleaned);
    }

    void encyclopediaText_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("French") << 2 << "fr";
        QTest::newRow("Spanish") << 3 << "es";
        // Every language other than 2 and 3 gets the English text, including 0.
        for (int l : {0, 1, 4, 5, 10})
            QTest::newRow(qPrintable(QStringLiteral("language %1").arg(l))) << l << "en";
    }
    void encyclopediaText()
    {
        QFETCH(int, language);
        QFETCH(QString, chosen);
        QCOMPARE(encyclopedia::PrepareEncyclopediaText(QStringLiteral("fr"), QStringLiteral("en"),
                                                       QStringLiteral("es"), language),
                 chosen);
    }

    // The answer file is read as UTF-8 already: accents and Cyrillic come through unchanged.
    void encyclopediaTextKeepsItsLetters()
    {
        // Two things are rewritten: the line break becomes a br tag, and the short mark "<w "
        // becomes "<wikipedia ", the form that EncyclopediaResult and ArticleToFetch look for.
        QCOMPARE(encyclopedia::PrepareEncyclopediaText(QStringLiteral("Vénus\nВенера <w x>"), QString(),
                                                       QString(), 2),
                 QStringLiteral("Vénus<br>Венера <wikipedia x>"));
    }

    void encyclopediaResult()
    {
        const QString target = dir.filePath(QStringLiteral("html/wiki2.html"));
        QDir().mkpath(dir.filePath(QStringLiteral("html")));
        // The short form is made by PrepareEncyclopediaText itself, so the steps are tested in the
        // order in which they follow each other.
        const QString shortForm = encyclopedia::PrepareEncyclopediaText(
            QString(), QStringLiteral("<w https://en.m.wikipedia.org/wiki/Vega>"), QString(), 1);
        const QString vega = QStringLiteral("https://en.m.wikipedia.org/wiki/Vega");
        // The web view opens the article itself: nothing to download.
        QCOMPARE(encyclopedia::EncyclopediaResult(shortForm, true), vega);
        // The two functions complement each other. With the web view the result is the address and
        // nothing is fetched; without it the result is the text and the address is fetched.
        QCOMPARE(encyclopedia::ArticleToFetch(shortForm, true), QString());
        // An empty or non-web address is no article: the text as it is, nothing downloaded.
        const QString empty = QStringLiteral("Text <wikipedia >");
        QCOMPARE(encyclopedia::EncyclopediaResult(empty, false), empty);
        QCOMPARE(encyclopedia::ArticleToFetch(empty, false), QString());
        const QString script = QStringLiteral("<wikipedia javascript:alert(1)>");
        // Even with the web view, which would open an address directly, one that isn't a web
        // address is treated as plain text.
        QCOMPARE(encyclopedia::EncyclopediaResult(script, true), script);
        QCOMPARE(encyclopedia::ArticleToFetch(script, false), QString());
        // Without the web view the article is fetched; until then (and when the download leaves no
        // file) the text itself.
        QCOMPARE(encyclopedia::EncyclopediaResult(shortForm, false), shortForm);
        QCOMPARE(encyclopedia::ArticleToFetch(shortForm, false), vega);
        // Clears the target, so that the next check really meets a missing download.
        QFile::remove(target);
        QCOMPARE(encyclopedia::DownloadedArticle(shortForm, target, vega), shortForm);
        // A downloaded article: cleaned, links on the host of the page.
        testsupport::writeFile(target, "<html><head><script>evil()</script></head><body>\n"
                                       "<h1 id=\"firstHeading\">Vega</h1>\n"
                                       "<p>Star <a href=\"/wiki/Lyra\" onclick=\"steal()\">Lyra</a></p>\n"
                                       "<footer class=\"x\">end</footer>\n<p>after</p>\n");
        // The article runs from the h1 heading to the footer's line, so the script before it and
        // the paragraph after it are gone. The relative link gets the host of the address passed
        // in, and onclick is dropped.
        QCOMPARE(encyclopedia::DownloadedArticle(shortForm, target, vega),
                 QStringLiteral("<h1 id=\"firstHeading\">Vega</h1><p>Star <a "
                                "href=\"https://en.m.wikipedia.org/wiki/Lyra\">Lyra</a></p>"
                                "<footer class=\"x\">end</footer>"));
    }

    void cleanEncyclopediaPage_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("article");
        // The edit link goes with its whole mw-editsection span, while the word "Modifier" in the
        // running text stays. "//upload.example" gets https. The text ends with the line that
        // opens the footer, so the cleaning has to add the closing tag.
        QTest::newRow("French page, edit link and protocol-relative picture")
            << QByteArray(
                   "<p>menu</p>\n<div><h1 id=\"h\">Véga</h1><span class=\"mw-editsection\">"
                   "<a href=\"/w/index.php?title=V&amp;action=edit&amp;section=1\"><span>Modifier</span></a>"
                   "</span>\n<p>Modifier la distance <img src=\"//upload.example/v.png\"> "
                   "<a href=\"/wiki/Lyre\">Lyre</a></p>\n<footer class=\"f\">\n<p>x</p>\n")
            << "https://fr.m.wikipedia.org/wiki/V%C3%A9ga"
            << "<h1 id=\"h\">Véga</h1><p>Modifier la distance <img src=\"https://upload.example/v.png\"> "
               "<a href=\"https://fr.m.wikipedia.org/wiki/Lyre\">Lyre</a></p><footer class=\"f\"></footer>";
        // The link's host comes from the page's address; a fixed host would send Spanish readers
        // to another language's article.
        QTest::newRow("Spanish page keeps its host")
            << QByteArray("<h1 id=\"h\">Vega</h1>\n<a href=\"/wiki/Lira\">Lira</a>\n")
            << "https://es.m.wikipedia.org/wiki/Vega"
            << "<h1 id=\"h\">Vega</h1><a href=\"https://es.m.wikipedia.org/wiki/Lira\">Lira</a>";
        // Without an address there is no host to take over, so relative links go to a default one.
        QTest::newRow("no address: the French mobile site")
            << QByteArray("<h1 id=\"h\">Vega</h1><a href=\"/wiki/Lyre\">x</a>\n") << ""
            << "<h1 id=\"h\">Vega</h1><a href=\"https://fr.m.wikipedia.org/wiki/Lyre\">x</a>";
        // The footer ends the reading even before a heading was seen, so the article is empty
        // although the page has an h1 further down.
        QTest::newRow("footer before the heading")
            << QByteArray("<footer class=\"f\">\n<h1 id=\"h\">late</h1>\n") << ""
            << "";
    }
    void cleanEncyclopediaPage()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, url);
        QFETCH(QString, article);
        const QString path = dir.filePath(QStringLiteral("page.html"));
        testsupport::writeFile(path, page);
        // An old value shows that the text is replaced, also in the row whose article is empty.
        QString text = QStringLiteral("old");
        // True means that a page was read, not that an article was found: the footer row also
        // returns true.
        QVERIFY(pagereaders::CleanWikipediaPage(path, text, url));
        QCOMPARE(text, article);
    }

    void cleanEncyclopediaPageWithoutFile()
    {
        QString text = QStringLiteral("kept");
        QVERIFY(!pagereaders::CleanWikipediaPage(dir.filePath(QStringLiteral("absent.html")), text));
        const QString empty = dir.filePath(QStringLiteral("empty.html"));
        testsupport::writeFile(empty, QByteArray());
        // An empty file counts as a missing one: the result is false and the caller's text stays.
        // The address is left out in both calls, as it has a default.
        QVERIFY(!pagereaders::CleanWikipediaPage(empty, text));
        QCOMPARE(text, QStringLiteral("kept"));
    }
};

// Runs without a window system; QImage can draw, save and load pictures without one.
QTEST_GUILESS_MAIN(NewsPagesTest)
#include "test_news_pages.moc"
