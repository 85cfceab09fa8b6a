// Readers of the information lookup's answers ("[RESULT]" files), of the news2
// articles, of the news cache and of an arXiv feed, over small files written
// by the test in the formats the lookup and the feed give.
#include "TestSupport.h"
#include "app/Units.h"
#include "catalogues/FileManager.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Each test writes a small answer file with file() and hands its path to a FileManager reader. The
// checks cover the values read, the returned bool and what becomes of the caller's text or list
// when there is nothing to read.
class InformationReadersTest : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Shared by the tests whose results go to the caller's own variables. newsCache makes its own
    // readers, because there the result stays in the FileManager.
    FileManager fm;

    // Creates the parent folder first, so a name may hold folders that don't exist yet, such as
    // "cachedir/cache/news2.ini".
    QString file(const QString &name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        testsupport::writeFile(path, text);
        return path;
    }

    // A news2 answer with entries 1, 2 and 4 (3 has neither a place nor an object).
    QString news2Answer()
    {
        // Entry 3 has RA3 without De3 and type3 without object3, so neither pair is complete and
        // the reading ends there; entry 4 is whole but never reached. The French title is split
        // after \xa8 because a hex escape takes in every hex digit that follows, and "de" would be
        // two more.
        return file(
            QStringLiteral("html/news2.html"),
            "[RESULT]\r\n"
            "date1=\"2024-05-17 21:34:12\"\r\ntitle_en1=\"<img src='NEWSIMAGES/m31.jpg'>Andromeda\"\r\n"
            "abstract_en1=\"A galaxy.\"\r\nurl_en1=\"https://example.org/m31\"\r\n"
            "title_fr1=\"Androm\xc3\xa8"
            "de\"\r\nsite_es1=\"example.org\"\r\n"
            "RA1=\"0 42 44.3\"\r\nDe1=\"41 16 9\"\r\nobject_name1=\"M31\"\r\n"
            "date2=\"17/05/2024\"\r\ntype2=\"13\"\r\nobject2=\"224\"\r\ntitle_en2=\"Second\"\r\n"
            "title_en3=\"Invalid\"\r\nRA3=\"1 0 0\"\r\ntype3=\"5\"\r\n"
            "RA4=\"2 0 0\"\r\nDe4=\"10 0 0\"\r\ntitle_en4=\"Never read\"\r\n"
            "From local database\r\n");
    }

  private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Each asked key gets its value, the last of repeated rows, or the empty text; keys not asked and a
    // path without ".html" leave the texts alone; the trailing line is never a value.
    void informationResult()
    {
        // name_fr and wiki_en each stand twice with different values, which shows that the later
        // row wins.
        const QString path = file(QStringLiteral("html/wiki.html"),
                                  "[RESULT]\r\nname_fr=\"V\xc3\xa9nus\"\r\nwiki_en=\"first\"\r\n"
                                  "biblio=\"a \\\"quoted\\\" \\\\ text\"\r\n"
                                  "name_fr=\"\xd0\x92\xd0\xb5\xd0\xbd\xd0\xb5\xd1\x80\xd0\xb0\"\r\n"
                                  "wiki_en=\"second <w https://en.m.wikipedia.org/wiki/Venus>\"\r\n"
                                  "From local database\r\n");
        QString name = QStringLiteral("old"), wiki = QStringLiteral("old"), es = QStringLiteral("old"),
                biblio, untouched = QStringLiteral("kept");
        // The keys are told apart by position alone, and a null pointer means the key is not
        // asked. A new parameter in the middle would shift the others without a compile error.
        QVERIFY(fm.ReadInformationResult(path, &name, nullptr, nullptr, nullptr, &wiki, &es, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, &biblio));
        QCOMPARE(name, QStringLiteral("Венера"));
        QCOMPARE(wiki, QStringLiteral("second <w https://en.m.wikipedia.org/wiki/Venus>"));
        // The file has no row for this key, so the old text is emptied rather than kept.
        QCOMPARE(es, QString());
        // In the file the quotes and the backslash are each preceded by a backslash, which the
        // reader takes off. A quote escaped that way doesn't end the value.
        QCOMPARE(biblio, QStringLiteral("a \"quoted\" \\ text"));
        QCOMPARE(untouched, QStringLiteral("kept"));

        QString upper = QStringLiteral("old");
        const QString capitals = file(QStringLiteral("html/WIKI.HTML"), "[RESULT]\r\nname_fr=\"x\"\r\n");
        QVERIFY(fm.ReadInformationResult(capitals, &upper));
        // The ending is compared with its case: "WIKI.HTML" doesn't count as ".html", so the text
        // keeps "old" although the call returns true.
        QCOMPARE(upper, QStringLiteral("old"));

        QString missing = QStringLiteral("old");
        // A missing file with the right ending is no failure: the call returns true and empties
        // the asked text.
        QVERIFY(fm.ReadInformationResult(dir.filePath(QStringLiteral("html/none.html")), &missing));
        QCOMPARE(missing, QString());
    }

    void news2Results()
    {
        std::vector<News2Article> list;
        // False is kept for a call that can't be served, here a null list and then a path without
        // ".html".
        QVERIFY(!fm.LoadNews2Results(news2Answer(), nullptr));
        QVERIFY(!fm.LoadNews2Results(dir.filePath(QStringLiteral("html/news2.txt")), &list));
        QVERIFY(fm.LoadNews2Results(news2Answer(), &list));
        QCOMPARE(int(list.size()), 2);
        const News2Article &a = list[0];
        // Only the form "2024-05-17 21:34:12" gives a date. The "17/05/2024" of the second entry
        // leaves its date invalid, but the article is still listed.
        QCOMPARE(a.date, QDateTime(QDate(2024, 5, 17), QTime(21, 34, 12)));
        QCOMPARE(a.title_fr, QStringLiteral("Andromède"));
        QCOMPARE(a.site_es, QStringLiteral("example.org"));
        QCOMPARE(a.object_name, QStringLiteral("M31"));
        // M31: 0h42m44.3s, +41 deg 16' 9" (J2000).
        QCOMPARE_NEAR(a.ra, (0.0 + 42.0 / 60 + 44.3 / 3600) * 15.0 * units::DegreesToRadians, 1e-12);
        // The angles are stored in radians. Right ascension is read in hours, hence the factor 15:
        // 0.7123 h is 10.6846 degrees or 0.1865 rad. The declination is 41.2692 degrees or 0.7203
        // rad.
        QCOMPARE_NEAR(a.dec, (41.0 + 16.0 / 60 + 9.0 / 3600) * units::DegreesToRadians, 1e-12);
        // Entry 1 is accepted for its place alone, so type and object stay 0. Entry 2 is the
        // reverse: type 13 and object 224 are enough, and its right ascension stays 0.
        QCOMPARE(a.type, 0);
        QCOMPARE(a.object, 0);
        const News2Article &b = list[1];
        QVERIFY(!b.date.isValid());
        QCOMPARE(b.type, 13);
        QCOMPARE(b.object, 224);
        QCOMPARE(b.ra, 0.0);
        QVERIFY(!b.shown);
        // Read again without emptying: every article twice.
        QVERIFY(fm.LoadNews2Results(news2Answer(), &list));
        // The reader appends and never clears, so a caller that wants a fresh list must empty it
        // first.
        QCOMPARE(int(list.size()), 4);
        // No answer file: nothing appended, still true.
        std::vector<News2Article> none;
        QVERIFY(fm.LoadNews2Results(dir.filePath(QStringLiteral("html/absent.html")), &none));
        QVERIFY(none.empty());
    }

    void newsCache()
    {
        FileManager reader;
        // A folder without cache/news2.ini gives false, unlike the readable file below that merely
        // holds no news.
        QVERIFY(!reader.LoadNewsCache(dir.filePath(QStringLiteral("nocache"))));
        const QString root = dir.filePath(QStringLiteral("cachedir"));
        // A section counts when it has a news text in some language: NEWS_1 has only a French one.
        // NEWS_2 has only a date, which ends the reading, so NEWS_3 is not reached.
        file(QStringLiteral("cachedir/cache/news2.ini"),
             "[NEWS_0]\nnews_en=first\nurl_en=https://example.org/1\nlink=7\nmodule_name=m\n"
             "[NEWS_1]\nnews_fr=second\n"
             "[NEWS_2]\ndate_en=no text\n"
             "[NEWS_3]\nnews_en=never read\n");
        QVERIFY(reader.LoadNewsCache(root));
        QCOMPARE(int(reader.NewsCache.size()), 2);
        QCOMPARE(reader.NewsCache[0].link, 7);
        QCOMPARE(reader.NewsCache[0].module_name, QStringLiteral("m"));
        QCOMPARE(reader.NewsCache[1].news_fr, QStringLiteral("second"));

        FileManager empty;
        file(QStringLiteral("cache0/cache/news2.ini"), "[NEWS_0]\ndate_en=x\n[NEWS_1]\nnews_en=later\n");
        // The very first section has no text, so nothing is read, yet the result is true because
        // the file was there.
        QVERIFY(empty.LoadNewsCache(dir.filePath(QStringLiteral("cache0"))));
        QVERIFY(empty.NewsCache.empty());
    }

    void arxivFeed()
    {
        const QString words = QString(QStringLiteral("word ")).repeated(120); // 600 characters
        // 600 + 50 characters, a space and 99 more make 750. The cut at 700 falls among the b's
        // and goes back to the space at 650, so no word is split.
        const QString cutAt650 =
            words + QString(50, QLatin1Char('a')) + QLatin1Char(' ') + QString(99, QLatin1Char('b'));
        // The last space stands at 549, too far back to be used, so the long word is cut at
        // exactly 700 characters.
        const QString cutAt550 =
            QString(QStringLiteral("word ")).repeated(110) + QString(200, QLatin1Char('c'));
        QByteArray feed = "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">\n";
        const auto entry = [](const QString &inner) {
            return ("<entry>\n" + inner + "\n</entry>\n").toUtf8();
        };
        // One author more than the six that are listed, so the line must end in "et al."; the
        // entry with exactly six must not.
        QString seven;
        for (int i = 1; i <= 7; ++i)
            seven += QStringLiteral("<author><name>A%1</name></author>").arg(i);
        feed +=
            entry(QStringLiteral("<id>http://arxiv.org/abs/2401.00001v1</id><published>2024-01-02T18:00:00Z"
                                 "</published><title>First\n  title</title><summary>") +
                  cutAt650 + QStringLiteral("</summary>") + seven +
                  QStringLiteral("<link href=\"http://arxiv.org/abs/2401.00001v1\" rel=\"alternate\"/>"));
        // This entry has no link and no published date. The address is built from the number at
        // the end of the id, and the date is taken from "updated".
        feed +=
            entry(QStringLiteral("<id>oai:arXiv.org:2401.00002</id><updated>2024-02-03T00:00:00Z</updated>"
                                 "<title>Second</title><summary>") +
                  cutAt550 + QStringLiteral("</summary>"));
        // An entry without a title is skipped before it is numbered, so "Third" still gets number
        // 3.
        feed += entry(QStringLiteral("<title></title><summary>untitled</summary>"));
        QString six;
        for (int i = 1; i <= 6; ++i)
            six += QStringLiteral("<name>B%1</name>").arg(i);
        // The id "local" holds no article number, so the title is shown without a link.
        feed += entry(QStringLiteral("<id>local</id><title>Third</title>") + six);
        // These bring the titled entries to 20, above the limit of 15. "More 0" is the fourth
        // paragraph, so the fifteenth is "More 11".
        for (int i = 0; i < 17; ++i)
            feed += entry(QStringLiteral("<title>More %1</title>").arg(i));
        feed += "</feed>\n";
        const QString path = file(QStringLiteral("html/arxiv.html"), feed);

        QString text = QStringLiteral("old");
        QVERIFY(fm.ArxivFeedToHtml(path, text));
        // Each paragraph ends in a line break and holds none inside, which is why the two-line
        // title must come out as "First title".
        const QStringList paragraphs = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(paragraphs.size(), 15);
        QCOMPARE(paragraphs[0],
                 QStringLiteral("<p>1. <a href=\"http://arxiv.org/abs/2401.00001v1\">First title</a>"
                                "<br><i>A1, A2, A3, A4, A5, A6 et al.</i> - 2024-01-02<br>") +
                     cutAt650.left(650) + QStringLiteral("...</p>"));
        QCOMPARE(paragraphs[1],
                 QStringLiteral("<p>2. <a href=\"https://arxiv.org/abs/2401.00002\">Second</a> - "
                                "2024-02-03<br>") +
                     cutAt550.left(700) + QStringLiteral("...</p>"));
        QCOMPARE(paragraphs[2], QStringLiteral("<p>3. Third<br><i>B1, B2, B3, B4, B5, B6</i></p>"));
        QCOMPARE(paragraphs[14], QStringLiteral("<p>15. More 11</p>"));

        // Markup in a feed's texts is no part of them: a hostile feed's tags are dropped, a title of
        // markup alone lists nothing.
        QString hostile;
        QVERIFY(fm.ArxivFeedToHtml(
            file(QStringLiteral("html/hostile.html"),
                 "<feed><entry><title><img src=x onerror=alert(1)></title></entry>"
                 "<entry><title>Stars <script>alert(2)</script>of <b>Orion</b></title>"
                 "<summary>An <iframe src=\"javascript:alert(3)\"></iframe>abstract "
                 "<svg/onload=alert(4)</summary>"
                 "<author><name>C. <a href=\"javascript:alert(5)\">Author</a></name></author></entry>"),
            hostile));
        // Only the tags go, not the text between them, so "alert(2)" stays as plain words. The svg
        // tag has no closing bracket and is dropped up to the end of the summary.
        QCOMPARE(hostile,
                 QStringLiteral("<p>1. Stars alert(2)of Orion<br><i>C. Author</i><br>An abstract</p>\n"));

        // Nothing listed: false, text unchanged.
        QString kept = QStringLiteral("kept");
        QVERIFY(!fm.ArxivFeedToHtml(
            file(QStringLiteral("html/empty.html"), "<feed><entry><title></title></entry>"), kept));
        QVERIFY(!fm.ArxivFeedToHtml(dir.filePath(QStringLiteral("html/absent.html")), kept));
        // The same feed that was listed above is refused here for its ".xml" ending alone.
        QVERIFY(!fm.ArxivFeedToHtml(file(QStringLiteral("html/arxiv.xml"), feed), kept));
        QCOMPARE(kept, QStringLiteral("kept"));
        // An entry without its end closes the walk; the articles before it stay.
        QVERIFY(fm.ArxivFeedToHtml(file(QStringLiteral("html/cut.html"),
                                        "<entry><title>One</title></entry><entry><title>Two</title>"),
                                   kept));
        // "Two" has a title but no closing entry tag, so it is left out. The result replaces the
        // old text instead of being added to it.
        QCOMPARE(kept, QStringLiteral("<p>1. One</p>\n"));
    }
};

QTEST_GUILESS_MAIN(InformationReadersTest)
#include "test_information_readers.moc"
