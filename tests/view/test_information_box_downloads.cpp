// The information box's downloads against slow loopback servers, with the view's
// real 20 ms tick: the object selected, the box opened on the real document as
// the tick opens it, its Infos tab shows the encyclopedia article that the answer names
// (downloaded as a further stage of the lookup) and its Biblio tab the arXiv
// list of the object. Each answer travels for seconds while the ticks keep
// coming; each is taken up at a tick after its end. A hostile feed is cleaned
// before the box shows it, and a deep-sky object whose first name lists nothing
// is searched again under its second name. A hostile page of a megabyte on each
// of the box's channels is cleaned off the GUI thread: the ticks go on every 20 ms
// until the cleaned text is handed to the box.
#include "GuiThreadHold.h"
#include "HtmlOracle.h"
#include "LocalFileServer.h"
#include "QmlWarnings.h"
#include "QuickItems.h"
#include "TestSupport.h"
#include "TickRecorder.h"
#include "ViewHomeSupport.h"

#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/Endpoints.h"
#include "app/SessionTracking.h"
#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "info/PageTemplate.h"
#include "network/Internet.h"
#include "screens/Anchors.h"
#include "screens/ClassMenusQML.h"
#include "view/InformationBoxRules.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

using namespace viewhome;
using quickitems::itemById;

namespace
{

// Warnings of the QML documents seen while the test runs.
// A route whose body comes in pieces for about seconds (s).
LocalFileServer::Route slowly(const QByteArray &body, double seconds)
{
    LocalFileServer::Route route;
    route.body = body;
    route.mode = LocalFileServer::Mode::Trickle;
    route.trickleIntervalMs = 100;
    route.trickleBytes = qMax(1, int(body.size() / (seconds * 10.0)) + 1);
    return route;
}

// An Atom feed of arXiv with the given entries.
QByteArray feed(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
           "<title type=\"html\">ArXiv Query</title>\n" +
           entries + "</feed>\n";
}

QByteArray entry(const QByteArray &id, const QByteArray &title, const QByteArray &author)
{
    return "<entry>\n<id>http://arxiv.org/abs/" + id +
           "</id>\n<updated>2024-02-01T10:00:00Z</updated>\n"
           "<published>2024-01-15T18:00:00Z</published>\n<title>" +
           title + "</title>\n<summary>An abstract of the article.</summary>\n<author><name>" + author +
           "</name></author>\n<link href=\"http://arxiv.org/abs/" + id +
           "\" rel=\"alternate\" type=\"text/html\"/>\n</entry>\n";
}

// The path of an arXiv search for query words joined as the engine joins them.
QString arxivPath(const QString &words)
{
    return "/api/query?search_query=" + words + "&start=0&max_results=15";
}

// The first words of the hostile page, which the box shows once it is cleaned.
const QByteArray kHostileTop = "Top of the hostile page";

// About a megabyte of deeply nested lists with event attributes and quoted values, on one line, without
// double quotes (it travels inside the quoted values of an answer file too). The cleaner keeps about
// half a megabyte of it; cleaning it takes a few hundred milliseconds.
QByteArray hostilePage()
{
    QByteArray page = "<p>" + kHostileTop + "</p>";
    while (page.size() < 1024 * 1024)
        page += "<dl><dd onclick='steal()' title='a&quot;b'>deeper ";
    return page;
}

// The local information database of the data folder with one planet whose notice is notice.
void writeNoticeDatabase(const QString &dataDirectory, const QString &name, const QByteArray &notice)
{
    QVERIFY(QDir().mkpath(dataDirectory + "/data"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "notices");
        db.setDatabaseName(dataDirectory + "/data/orvalon3.db");
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(
            q.exec("CREATE TABLE planets (id INTEGER PRIMARY KEY, name_fr TEXT, name_en TEXT, name_es TEXT, "
                   "wiki_fr TEXT, wiki_en TEXT, wiki_es TEXT, wiki_simpl_fr TEXT, wiki_simpl_en TEXT, "
                   "wiki_simpl_es TEXT, biblio TEXT)"));
        QVERIFY(q.prepare("INSERT INTO planets (name_en, wiki_simpl_en) VALUES (?, ?)"));
        q.addBindValue(name);
        q.addBindValue(QString::fromUtf8(notice));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase("notices");
}

} // namespace

class InformationBoxDownloadsTest : public QObject
{
    Q_OBJECT

    // The information box, once open and shown.
    static QQuickWindow *openedBox()
    {
        QmlBoxSlot &box = MenusQML->informationBox;
        return box.window && box.window->isVisible() ? qobject_cast<QQuickWindow *>(box.window.data())
                                                     : nullptr;
    }

    // The box the selection asked for, opened as the tick opens it once the frames it waits for have
    // been drawn (no frame is drawn here).
    static void openRequestedBox(QOrvalon3View &view)
    {
        QVERIFY(view.infoBoxRequest);
        view.OpenRequestedInformationBox();
        QTRY_VERIFY_WITH_TIMEOUT(openedBox(), 30000);
    }

    // A view on a fresh home whose information service and arXiv interface are server.
    static void pointAt(QOrvalon3View &view, const LocalFileServer &server)
    {
        testsupport::writeFile(view.mainDataDirectory + "/endpoints.ini",
                               "[Endpoints]\ninformation=" + server.base().toUtf8() +
                                   "\narxiv=" + server.base().toUtf8() + "\n");
        endpoints::Load(view.mainDataDirectory);
        const double now = CalculsAstronomiques::JourJulienMaintenant();
        view.LastOrbitalParametersDownload = now;
        view.LastNewsDownload = now;
        view.images = 101;
        view.Language = 1;
        view.WebViewActive = false;
        // The view as after its first frame, from which the tick serves the boxes (no frame is drawn
        // here).
        view.firstFrameDrawn = true;
    }

  private slots:
    void initTestCase()
    {
        answerQuestionsQuietly();
        screentest::previousHandler = qInstallMessageHandler(screentest::collectWarnings);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(screentest::previousHandler);
        restoreQuestions();
        endpoints::ResetToBuiltIn();
        onlineparams::SetWebServers(QString(), QString());
    }
    void init() { screentest::qmlWarnings().clear(); }

    // Jupiter selected, the box opened by the tick. The Infos tab: the service answers slowly with
    // the address of the article, which comes slowly too; the box shows the cleaned article. The
    // Biblio tab: arXiv answers slowly with two articles; the box lists both, linked. No tick waits.
    void slowArticleAndFeedNeverHoldTheTick()
    {
        ViewHome home;
        LocalFileServer server;
        server.setRoute("/consultation.php", slowly("[RESULT]\r\nname_en=\"Jupiter\"\r\nwiki_en=\"<w " +
                                                        server.url("/wiki/Jupiter").toUtf8() + ">\"\r\n",
                                                    1.0));
        const QByteArray article = "<html><head><script>evil()</script></head><body>\n"
                                   "<div>navigation</div>\n"
                                   "<h1 id=\"firstHeading\">Jupiter</h1>\n"
                                   "<p onclick=\"steal()\">Jupiter is the fifth planet from the Sun.</p>\n"
                                   "<h2>Moons</h2><p>It has many <a href=\"/wiki/Moon\">moons</a>.</p>\n"
                                   "<footer class=\"page\">end</footer>\n<p>after the footer</p>\n";
        server.setRoute("/wiki/Jupiter", slowly(article, 3.0));
        server.setRoute(arxivPath("all:Jupiter"),
                        slowly(feed(entry("2401.00001v1", "The winds of Jupiter", "A. Author") +
                                    entry("2402.00002v1", "Lightning on\n  Jupiter", "B. Author")),
                               3.0));
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        pointAt(view, server);
        QVERIFY(view.internet);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[8], 60000);

        view.SelectObject(5, TYPE_BODY, -1);
        QCOMPARE(view.selected.kind, TYPE_BODY);
        TickRecorder ticks(view);
        openRequestedBox(view);
        QVERIFY(openedBox());
        QQuickWindow *box = openedBox();
        QObject *anchor = MenusQML->anchorInformations;
        QVERIFY(anchor);

        // The Infos tab as the box's tab button chooses it.
        QVERIFY(QMetaObject::invokeMethod(anchor, "checkSelectTab", Q_ARG(int, 1)));
        QTRY_VERIFY2_WITH_TIMEOUT(
            server.requestedPaths().contains("/wiki/Jupiter"),
            qPrintable(QStringLiteral("asked: %1; lookup started %2 finished %3 text %4; ticks %5")
                           .arg(server.requestedPaths().join(' '))
                           .arg(view.wikiLookup.started)
                           .arg(view.wikiLookup.finished)
                           .arg(view.wikiLookup.text)
                           .arg(ticks.ticks())),
            30000);
        // The article travels for seconds: meanwhile the box shows neither the article nor the answer's
        // reference to it.
        QVERIFY(!anchor->property("wiki").toString().contains("fifth planet"));
        QVERIFY(!anchor->property("wiki").toString().contains("wikipedia"));
        QVERIFY(!anchor->property("wiki").toString().contains("/wiki/Jupiter"));
        QTRY_VERIFY2_WITH_TIMEOUT(anchor->property("wiki").toString().contains("fifth planet from the Sun"),
                                  qPrintable(anchor->property("wiki").toString()), 30000);
        const QString wiki = anchor->property("wiki").toString();
        QVERIFY(wiki.startsWith(WikiChunkStyle));
        QVERIFY(wiki.contains("moons"));
        for (const char *gone : {"evil()", "steal()", "navigation", "after the footer"})
            QVERIFY2(!wiki.contains(gone), gone);
        // What the document shows.
        QQuickItem *infos = itemById(box, "textEdit1");
        QVERIFY(infos);
        QTRY_VERIFY_WITH_TIMEOUT(infos->property("text").toString().contains("fifth planet from the Sun"),
                                 10000);

        // The Biblio tab likewise.
        QVERIFY(QMetaObject::invokeMethod(anchor, "checkSelectTab", Q_ARG(int, 3)));
        QTRY_VERIFY_WITH_TIMEOUT(server.requestedPaths().contains(arxivPath("all:Jupiter")), 30000);
        QVERIFY(!anchor->property("biblio").toString().contains("winds of Jupiter"));
        QTRY_VERIFY2_WITH_TIMEOUT(anchor->property("biblio").toString().contains("Lightning on Jupiter"),
                                  qPrintable(anchor->property("biblio").toString()), 30000);
        const QString biblio = anchor->property("biblio").toString();
        for (const char *shown :
             {"The winds of Jupiter", "Lightning on Jupiter", "http://arxiv.org/abs/2401.00001v1",
              "http://arxiv.org/abs/2402.00002v1", "A. Author", "2024-01-15"})
            QVERIFY2(biblio.contains(shown), shown);
        QQuickItem *list = itemById(box, "textEdit2");
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->property("text").toString().contains("winds of Jupiter"), 10000);
        ticks.stop();
        QVERIFY2(ticks.longestGap() < 1000, qPrintable(QString::number(ticks.longestGap())));

        // Each asked once, although the box is refreshed every second.
        QCOMPARE(server.requestedPaths().filter(QRegularExpression("^/consultation\\.php")).size(), 1);
        QCOMPARE(server.requestedPaths().count("/wiki/Jupiter"), 1);
        QCOMPARE(server.requestedPaths().count(arxivPath("all:Jupiter")), 1);
        QVERIFY(server.requestedPaths().first().contains("name=Jupiter"));
        QVERIFY(view.wikiLookup.finished);
        QVERIFY(view.biblioLookup.finished);
        QVERIFY2(screentest::qmlWarnings().isEmpty(), qPrintable(screentest::qmlWarnings().join('\n')));
        endpoints::ResetToBuiltIn();
        MenusQML->DeleteQML(MenusQML->informationBox);
        MarkCleanExit();
    }

    // A deep-sky object whose first name lists nothing on arXiv is searched under its second name;
    // the hostile feed of that search (a script and an event attribute in the titles, a link to a
    // script address, hundreds of entries) is listed cleaned, fifteen articles at most.
    void deepSkyBiblioRetriesAndIsCleaned()
    {
        ViewHome home;
        LocalFileServer server;
        server.setRoute(arxivPath("all:NGC+AND+all:1976"), slowly(feed(QByteArray()), 1.0));
        QByteArray entries =
            entry("2403.00003v1", "Stars of <script>alert(1)</script>the Orion Nebula", "C. Author") +
            "<entry><id>x</id><title>Trapezium <img src=x onerror=alert(2)> cluster</title>"
            "<link href=\"javascript:alert(3)\"/></entry>\n";
        for (int n = 0; n < 300; ++n)
            entries += entry("2404." + QByteArray::number(10000 + n), "Filler " + QByteArray::number(n),
                             "D. Author");
        server.setRoute(arxivPath("all:Great+AND+all:Orion+AND+all:Nebula"), slowly(feed(entries), 2.0));
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        pointAt(view, server);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[8], 60000);
        view.OpenNGCObjects.assign(1, {});
        view.OpenNGCObjects[0].name = "NGC 1976";
        view.OpenNGCObjects[0].commonName = "Great Orion Nebula";

        view.SelectObject(0, TYPE_OPENNGC_OBJECT, -1);
        QCOMPARE(view.selected.kind, TYPE_OPENNGC_OBJECT);
        TickRecorder ticks(view);
        openRequestedBox(view);
        QVERIFY(openedBox());
        QObject *anchor = MenusQML->anchorInformations;
        QVERIFY(QMetaObject::invokeMethod(anchor, "checkSelectTab", Q_ARG(int, 3)));
        QTRY_VERIFY2_WITH_TIMEOUT(anchor->property("biblio").toString().contains("Orion Nebula"),
                                  qPrintable(anchor->property("biblio").toString()), 60000);
        ticks.stop();
        QVERIFY2(ticks.longestGap() < 1000, qPrintable(QString::number(ticks.longestGap())));
        const QStringList asked = server.requestedPaths().filter("/api/query");
        QCOMPARE(asked, QStringList({arxivPath("all:NGC+AND+all:1976"),
                                     arxivPath("all:Great+AND+all:Orion+AND+all:Nebula")}));
        const QString biblio = anchor->property("biblio").toString();
        for (const char *gone : {"<script", "<img", "onerror", "javascript:"})
            QVERIFY2(!biblio.contains(gone, Qt::CaseInsensitive), gone);
        QVERIFY(biblio.contains("Trapezium"));
        QVERIFY(biblio.contains("Filler 12"));
        QVERIFY(!biblio.contains("Filler 13")); // fifteen articles: the two above and thirteen fillers
        QVERIFY2(screentest::qmlWarnings().isEmpty(), qPrintable(screentest::qmlWarnings().join('\n')));
        endpoints::ResetToBuiltIn();
        MenusQML->DeleteQML(MenusQML->informationBox);
        MarkCleanExit();
    }

    // The encyclopedia answer of the information service on loopback is hostile: arXiv references in
    // its text, in attribute values with quotes and event words, in a link. The Infos tab shows the
    // page the information page's builder makes of it (the program's default page template): the
    // references of the text are linked, those in values and links stay text, and no event attribute
    // or quote inside a value appears.
    void hostileArxivReferencesOnTheInfosTab()
    {
        ViewHome home;
        LocalFileServer server;
        server.setRoute("/consultation.php",
                        slowly("[RESULT]\r\nname_en=\"Jupiter\"\r\nwiki_en=\"<p>Read ARVIX:2109.00463 now. "
                               "<span title='ARVIX:x/onmouseover/'>s</span> <img alt='ARVIX:a/onerror/' "
                               "src='p.png'> <i title='ARVIX:8\\\"onclick=x()'>i</i> "
                               "<a href='https://example.org/'>ARVIX:3</a></p>\"\r\n",
                               0.5));
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        pointAt(view, server);
        // The program's page template of the default page, as installed.
        QVERIFY(QDir().mkpath(view.mainDataDirectory + "/html/en"));
        QVERIFY(QFile::copy(QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates/default.html"),
                            view.mainDataDirectory + "/html/en/default.html"));
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[8], 60000);
        view.SelectObject(5, TYPE_BODY, -1);
        TickRecorder ticks(view);
        openRequestedBox(view);
        QVERIFY(openedBox());
        QObject *anchor = MenusQML->anchorInformations;
        QVERIFY(QMetaObject::invokeMethod(anchor, "checkSelectTab", Q_ARG(int, 1)));
        QTRY_VERIFY2_WITH_TIMEOUT(anchor->property("wiki").toString().contains("Read "),
                                  qPrintable(anchor->property("wiki").toString()), 30000);
        ticks.stop();
        const QString wiki = anchor->property("wiki").toString();
        const qsizetype start = wiki.indexOf(QStringLiteral("<body>"));
        const qsizetype end = wiki.lastIndexOf(QStringLiteral("</body>"));
        QVERIFY2(start >= 0 && end > start, qPrintable(wiki));
        const QString body = wiki.mid(start + 6, end - start - 6);
        QVERIFY2(body.contains("<a href=\"https://arxiv.org/pdf/2109.00463.pdf\">arxiv 2109.00463</a>"),
                 qPrintable(body));
        QCOMPARE(body.count("https://arxiv.org/pdf/"), 1);
        const QString unsafe = testsupport::UnsafeHtmlFound(body);
        QVERIFY2(unsafe.isEmpty(), qPrintable(unsafe + " in " + body));
        const QString malformed = testsupport::MalformedTagFound(body);
        QVERIFY2(malformed.isEmpty(), qPrintable(malformed + " in " + body));
        QVERIFY2(body.contains("title=\"ARVIX:x/onmouseover/\""), qPrintable(body));
        endpoints::ResetToBuiltIn();
        MenusQML->DeleteQML(MenusQML->informationBox);
        MarkCleanExit();
    }

    // A page of a megabyte, deeply nested, with event attributes, comes on each channel of the box: the
    // encyclopedia answer and the article it names (Infos tab), the arXiv list (Biblio tab), a
    // constellation's encyclopedia text (its page) and a planet's notice (its Situation page, from the
    // local information database). The ticks go on every 20 ms while it is cleaned: none takes 100 ms
    // until the one that hands the cleaned text to the box, whose own work up to that moment is
    // counted too (the box's layout of the text after it is not the tick's). The box gets the page
    // cleaned.
    void hostilePagesCleanedOffTheTick_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("property"); // of the box's bridge
        QTest::newRow("encyclopedia answer") << "answer" << 1 << "wiki";
        QTest::newRow("encyclopedia article") << "article" << 1 << "wiki";
        QTest::newRow("arXiv list") << "arxiv" << 3 << "biblio";
        QTest::newRow("constellation page") << "constellation" << 2 << "situation";
        QTest::newRow("notice") << "notice" << 2 << "situation";
    }
    void hostilePagesCleanedOffTheTick()
    {
        QFETCH(QString, channel);
        QFETCH(int, tab);
        QFETCH(QString, property);
        ViewHome home;
        LocalFileServer server;
        const QByteArray page = hostilePage();
        if (channel == "answer") {
            server.setFile("/consultation.php",
                           "[RESULT]\r\nname_en=\"Jupiter\"\r\nwiki_en=\"" + page + "\"\r\n");
        } else if (channel == "article") {
            server.setFile("/consultation.php", "[RESULT]\r\nname_en=\"Jupiter\"\r\nwiki_en=\"<w " +
                                                    server.url("/wiki/Jupiter").toUtf8() + ">\"\r\n");
            server.setFile("/wiki/Jupiter", "<html><body>\n<h1 id=\"firstHeading\">Jupiter</h1>\n" + page +
                                                "\n<footer class=\"page\">end</footer>\n");
        } else if (channel == "arxiv") {
            // A feed carries markup escaped: the list shows it as text, to be cleaned all the same.
            QByteArray escaped = page;
            escaped.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
            server.setFile(arxivPath("all:Jupiter"), feed(entry("2401.00001v1", escaped, "A. Author")));
        } else if (channel == "constellation") {
            server.setFile("/consultation.php",
                           "[RESULT]\r\nname_en=\"Orion\"\r\nwiki_en=\"" + page + "\"\r\n");
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        pointAt(view, server);
        // The program's page templates, as installed.
        const QString templates = QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates");
        QVERIFY(QDir().mkpath(view.mainDataDirectory + "/html/en"));
        for (const QString &name : QDir(templates).entryList({"*.html"}, QDir::Files))
            QVERIFY(QFile::copy(templates + "/" + name, view.mainDataDirectory + "/html/en/" + name));
        if (channel == "notice")
            writeNoticeDatabase(view.mainDataDirectory, "Jupiter", page);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[8], 60000);

        // The moment within a tick at which the cleaned page is handed to the box: seen before the box's
        // document takes it (connected before the document is loaded).
        AnchorInformations *anchor = MenusQML->anchorInformations;
        QVERIFY(anchor);
        QElapsedTimer clock;
        clock.start();
        qint64 handedAt = -1;
        const auto handed = [&] {
            return anchor->property(qPrintable(property)).toString().contains(kHostileTop);
        };
        const QMetaObject::Connection watch = connect(anchor, &AnchorInformations::TextChanged, this, [&] {
            if (handedAt < 0 && handed())
                handedAt = clock.elapsed();
        });
        const auto unwatch = qScopeGuard([&] { disconnect(watch); });

        if (channel == "constellation") {
            qint64 orion = 0;
            while (ConstellationNames[std::size_t(orion)].NomLatin != QLatin1String("Orion"))
                ++orion;
            view.SelectObject(orion, TYPE_CONSTELLATION, -1);
        } else {
            view.SelectObject(5, TYPE_BODY, -1); // Jupiter
        }
        // The ticks from the tab's choice until three ticks after the box's document shows the page:
        // neither the cleaning nor the laying out of what the box shows holds a tick.
        const auto documentShows = [&] {
            QQuickWindow *box = openedBox();
            QQuickItem *text = box ? itemById(box, tab == 1 ? "textEdit1" : "textEdit2") : nullptr;
            return text && text->property("text").toString().contains(QLatin1String(kHostileTop));
        };
        bool counting = false;
        int ticksAfterShown = -1;
        // The time the GUI thread waited for a processor that other programs of a loaded machine took
        // is left out (and shown apart), as in the other measures of how long the thread is held.
        qint64 longest = 0, longestWall = 0, lastStart = -1, lastWaited = 0;
        TickRecorder ticks(view, [&] {
            const qint64 now = clock.elapsed();
            const qint64 waited = guithread::runQueueWaitNs();
            if (counting && lastStart >= 0) {
                longestWall = std::max(longestWall, now - lastStart);
                longest = std::max(longest, now - lastStart - (waited - lastWaited) / 1000000);
            }
            lastStart = now;
            lastWaited = waited;
            if (!counting)
                return;
            if (ticksAfterShown < 0 && documentShows())
                ticksAfterShown = 0;
            else if (ticksAfterShown >= 0 && ++ticksAfterShown >= 3)
                counting = false;
        });
        openRequestedBox(view);
        QVERIFY(openedBox());
        counting = true;
        QVERIFY(QMetaObject::invokeMethod(anchor, "checkSelectTab", Q_ARG(int, tab)));
        QTRY_VERIFY2_WITH_TIMEOUT(
            handedAt >= 0 && !counting,
            qPrintable(QStringLiteral("asked: %1").arg(server.requestedPaths().join(' '))), 60000);
        ticks.stop();
        QVERIFY2(longest < 100,
                 qPrintable(QStringLiteral("longest tick or time between two: %1 ms (%2 ms with "
                                           "the waits for a processor)")
                                .arg(longest)
                                .arg(longestWall)));

        // The box got the page cleaned (from its first words on: the page around it is the program's).
        const QString bridged = anchor->property(qPrintable(property)).toString();
        // What the box lays out is bounded: a page of the Infos text, or the bounded page.
        QVERIFY2(bridged.size() <= WikiChunkStyle.size() + 3 * WikiPageLength / 2,
                 qPrintable(QString::number(bridged.size())));
        const QString shown = bridged.mid(bridged.indexOf(QLatin1String(kHostileTop)));
        QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("<[^>]*onclick"))),
                 qPrintable(shown.left(300)));
        QVERIFY(shown.count(QStringLiteral("<dl")) <= infopages::MaxCleanedDepth);
        const QString unsafe = testsupport::UnsafeHtmlFound(shown);
        QVERIFY2(unsafe.isEmpty(), qPrintable(unsafe));
        // What the document shows.
        QQuickWindow *box = openedBox();
        QVERIFY(box);
        QQuickItem *text = itemById(box, tab == 1 ? "textEdit1" : "textEdit2");
        QVERIFY(text);
        QTRY_VERIFY_WITH_TIMEOUT(text->property("text").toString().contains(QLatin1String(kHostileTop)),
                                 30000);
        endpoints::ResetToBuiltIn();
        MenusQML->DeleteQML(MenusQML->informationBox);
        MarkCleanExit();
    }

    // A new selection while the article travels drops it: the box shows the new object's text, and
    // the article that ends afterwards is never shown.
    void newSelectionDropsTheArticleOnItsWay()
    {
        ViewHome home;
        LocalFileServer server;
        server.setRoute("/consultation.php", slowly("[RESULT]\r\nname_en=\"Jupiter\"\r\nwiki_en=\"<w " +
                                                        server.url("/wiki/Jupiter").toUtf8() + ">\"\r\n",
                                                    0.5));
        server.setRoute("/wiki/Jupiter",
                        slowly("<h1 id=\"firstHeading\">Jupiter</h1><p>The late article.</p>\n"
                               "<footer class=\"x\">end</footer>\n",
                               3.0));
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        pointAt(view, server);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[8], 60000);
        view.Exoplanetes.assign(1, {});
        view.SelectObject(5, TYPE_BODY, -1);
        TickRecorder ticks(view);
        openRequestedBox(view);
        QVERIFY(openedBox());
        QObject *anchor = MenusQML->anchorInformations;
        QVERIFY(QMetaObject::invokeMethod(anchor, "checkSelectTab", Q_ARG(int, 1)));
        QTRY_VERIFY_WITH_TIMEOUT(server.requestedPaths().contains("/wiki/Jupiter"), 30000);
        // Another object while the article travels (an exoplanet has no encyclopedia lookup).
        view.SelectObject(0, TYPE_EXOPLANET, -1);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[8], 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!view.wikiLookup.inFlight, 10000);
        const int after = ticks.ticks();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.ticks() > after + 60, 20000);
        ticks.stop();
        QVERIFY(!anchor->property("wiki").toString().contains("late article"));
        QVERIFY(!view.infoWikiText.contains("late article"));
        QVERIFY(!view.wikiLookup.text.contains("late article"));
        QVERIFY2(ticks.longestGap() < 1000, qPrintable(QString::number(ticks.longestGap())));
        endpoints::ResetToBuiltIn();
        MenusQML->DeleteQML(MenusQML->informationBox);
        MarkCleanExit();
    }
};

QTEST_MAIN(InformationBoxDownloadsTest)
#include "test_information_box_downloads.moc"
