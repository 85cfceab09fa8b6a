// The object information box: the Infos page chunks, the refresh cadence, and
// the poll's requests (font size saved at once, width drag, copy to the browser,
// the constellation's single Situation tab).
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/Endpoints.h"
#include "app/SessionTracking.h"
#include "astro/GaiaTileStar.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/InformationBoxRules.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QWindow>
#include <QtTest>

namespace
{

int noBox(int, const QString &, const QString &)
{
    return 0;
}

QString headedText()
{
    return QString(60000, 'a') + "<h2>b" + QString(60000, 'c') + "<h2>d";
}

} // namespace

class InformationBoxTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { viewhome::answerQuestionsQuietly(noBox); }
    void cleanupTestCase() { viewhome::restoreQuestions(); }

    void wikiChunks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("chunk");
        const QString t = headedText();
        QTest::newRow("short text") << "<p>short</p>" << 0 << "<p>short</p>";
        QTest::newRow("first page ends at the heading after 50005") << t << 0 << t.left(60000);
        QTest::newRow("second page from heading to heading") << t << 1 << t.mid(60000, 60005);
        QTest::newRow("last page runs to the end") << t << 2 << QStringLiteral("<h2>d");
        // A text without headings is cut into pages of their length: a page is never laid out whole
        // however long the text is.
        QTest::newRow("no heading: first page") << QString(70000, 'z') << 0 << QString(50000, 'z');
        QTest::newRow("no heading: second page") << QString(70000, 'z') << 1 << QString(20000, 'z');
        const QString sparse = QString(10000, 'a') + "<h2>b" + QString(150000, 'c') + "<h2>d";
        QTest::newRow("heading more than half a page late: cut at the page")
            << sparse << 0 << sparse.left(50000);
        QTest::newRow("next page from the cut") << sparse << 1 << sparse.mid(50000, 50000);
        QTest::newRow("heading within half a page of the start") << sparse << 3 << sparse.mid(160005);
        QTest::newRow("past the end: the first page") << QString(70000, 'z') << 3 << QString(50000, 'z');
    }
    void wikiChunks()
    {
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(QString, chunk);
        QCOMPARE(WikiPageChunk(text, page), chunk);
    }

    // A Situation or Biblio text longer than the box lays out is cut before a tag, and says so.
    void boundedBoxText()
    {
        const QString shortText = "<p>" + QString(1000, 'x') + "</p>";
        QCOMPARE(BoundedBoxText(shortText), shortText);
        QString longText;
        while (longText.size() < 3 * MaxBoxTextLength)
            longText += "<p class='a'>words</p>";
        const QString cut = BoundedBoxText(longText);
        QVERIFY(cut.size() <= MaxBoxTextLength + 4);
        QVERIFY(cut.endsWith(QStringLiteral(" [\u2026]")));
        QVERIFY(longText.startsWith(cut.chopped(4)));
        QVERIFY(cut.chopped(4).endsWith("</p>"));
    }

    void refreshCadence()
    {
        InformationBoxState state;
        QVERIFY(state.Observe(4, TYPE_BODY));
        QVERIFY(state.RefreshDue());
        for (int tick = 1; tick <= InformationBoxRefreshTicks; ++tick) {
            QVERIFY(!state.Observe(4, TYPE_BODY));
            QVERIFY2(!state.RefreshDue(), qPrintable(QString::number(tick)));
        }
        QVERIFY(!state.Observe(4, TYPE_BODY));
        QVERIFY(state.RefreshDue()); // the 51st tick
        state.lastTab = 1;
        QVERIFY(state.Observe(4, TYPE_ASTEROID)); // same index, other kind: a new selection
        QCOMPARE(state.lastTab, -1);
        QVERIFY(state.RefreshDue());
    }

    void pollServesTheBox()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        QDir().mkpath(view.RepertoireDonnees + "/html");
        QObject *anchor = MenusQML->anchorInformations;
        QWindow window;
        MenusQML->informationBox.window = &window;
        window.show();
        MenusQML->infoBoxShown = true;

        // A constellation: Situation tab only, whatever tab the box showed.
        view.selected.index = 0;
        view.selected.kind = TYPE_CONSTELLATION;
        anchor->setProperty("selectTab", 1);
        view.PollInformationBoxes();
        QCOMPARE(anchor->property("selectTab").toInt(), 2);
        QVERIFY(anchor->property("TabUnique").toBool());
        QVERIFY(anchor->property("situation").toString().contains("Andromeda"));

        // Font size: applied and saved in the same tick.
        anchor->setProperty("commande", "fontsize=14");
        view.PollInformationBoxes();
        QCOMPARE(view.fonts_size, 14);
        QCOMPARE(anchor->property("commande").toString(), QString());
        QCOMPARE(QSettings(view.MainSettingsFile, QSettings::IniFormat).value("Fonts/fonts size").toInt(),
                 14);

        // Width handle at global x 900 with the main window at x 100; past the view's right edge the
        // box is as wide as the view, over the window's left edge it keeps 100 pixels.
        view.move(100, 0);
        view.QWidget::resize(1000, 600);
        anchor->setProperty("mouseDeltaX", 900.0);
        view.PollInformationBoxes();
        QCOMPARE(view.InformationBoxWidth, 810);
        anchor->setProperty("mouseDeltaX", 1500.0);
        view.PollInformationBoxes();
        QCOMPARE(view.InformationBoxWidth, 1000);
        anchor->setProperty("mouseDeltaX", 50.0);
        view.PollInformationBoxes();
        QCOMPARE(view.InformationBoxWidth, 100);
        anchor->setProperty("mouseDeltaX", 0.0);
        // A text size that is no number keeps the size.
        anchor->setProperty("commande", "fontsize=big");
        view.PollInformationBoxes();
        QCOMPARE(view.fonts_size, 14);

        // Another object: Situation of Jupiter, not a single tab; copy writes the page (which a browser
        // takes).
        view.openInBrowser = [](const QUrl &) {};
        view.selected.index = 5;
        view.selected.kind = TYPE_BODY;
        anchor->setProperty("selectTab", 2);
        anchor->setProperty("commande", "copy");
        view.PollInformationBoxes();
        QVERIFY(!anchor->property("TabUnique").toBool());
        const QString situation = anchor->property("situation").toString();
        QVERIFY(situation.contains("Jupiter"));
        QCOMPARE(QString::fromUtf8(testsupport::readFile(view.RepertoireDonnees + "/html/index.html")),
                 situation);

        // Infos tab without the web view: the styled chunk.
        view.WebViewActive = false;
        anchor->setProperty("selectTab", 1);
        anchor->setProperty("wiki_page", 0);
        view.infoBox.refreshCounter = InformationBoxForceRefresh;
        view.PollInformationBoxes();
        QVERIFY(anchor->property("wiki").toString().startsWith(WikiChunkStyle));
        QCOMPARE(view.infoBox.lastTab, 1);

        // Hidden box: everything reset.
        MenusQML->infoBoxShown = false;
        view.PollInformationBoxes();
        QCOMPARE(view.infoBox.lastIndex, qint64(-1));
        QVERIFY(view.infoWikiText.isEmpty());
        MenusQML->informationBox.window = nullptr;
        MarkCleanExit();
    }

    // With the program's page templates installed, the Situation tab shows the object's page.
    void pollBuildsObjectPages()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        const QString templates = QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates");
        QVERIFY(QDir().mkpath(view.RepertoireDonnees + "/html/en"));
        for (const QString &name : QDir(templates).entryList({"*.html"}, QDir::Files))
            QVERIFY(QFile::copy(templates + "/" + name, view.RepertoireDonnees + "/html/en/" + name));
        view.Language = 1;
        QObject *anchor = MenusQML->anchorInformations;
        QWindow window;
        MenusQML->informationBox.window = &window;
        window.show();
        MenusQML->infoBoxShown = true;

        view.selected.index = 5;
        view.selected.kind = TYPE_BODY;
        anchor->setProperty("selectTab", 2);
        view.PollInformationBoxes();
        QString situation = anchor->property("situation").toString();
        QVERIFY2(situation.contains("<h2>Jupiter</h2>"), qPrintable(situation));
        QVERIFY(situation.contains("Magnitude"));
        QVERIFY(!situation.contains("ID_PLANETE"));

        view.selected.index = 0;
        view.selected.kind = TYPE_CONSTELLATION;
        view.PollInformationBoxes();
        situation = anchor->property("situation").toString();
        QVERIFY(situation.contains("<h2>Andromeda</h2>"));
        QVERIFY(situation.contains("/textures/Constellations/andromeda.jpg"));
        MenusQML->informationBox.window = nullptr;
        MarkCleanExit();
    }

    // The Infos tab asks the encyclopedia lookup (here the local information database) for the
    // selected object by the name and family the table gives, with the second name when the first
    // finds nothing; the answer is cleaned before it is shown and framed by the default page.
    void infosTabShowsTheEncyclopediaText_data()
    {
        QTest::addColumn<TYPE>("type");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("expected"); // text the box shows; empty: no entry found
        QTest::newRow("planet by its name") << TYPE_BODY << qint64(5) << "Jupiter is the fifth planet";
        QTest::newRow("comet") << TYPE_COMET << qint64(0) << "A periodic comet";
        QTest::newRow("deep-sky object by its common name")
            << TYPE_OPENNGC_OBJECT << qint64(0) << "Great Orion Nebula";
        QTest::newRow("star by its proper name") << TYPE_STAR << qint64(0) << "A white main-sequence star";
        QTest::newRow("star without a proper name: its HD number")
            << TYPE_STAR << qint64(1) << "An orange giant";
        QTest::newRow("exoplanet: no lookup") << TYPE_EXOPLANET << qint64(0) << "";
    }
    void infosTabShowsTheEncyclopediaText()
    {
        QFETCH(TYPE, type);
        QFETCH(qint64, index);
        QFETCH(QString, expected);
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        QVERIFY(QDir().mkpath(view.RepertoireDonnees + "/html"));
        QVERIFY(QDir().mkpath(view.RepertoireDonnees + "/data"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "encyclopedia");
            db.setDatabaseName(view.RepertoireDonnees + "/data/orvalon3.db");
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const char *table : {"planets", "comets", "cp", "starhd"})
                QVERIFY(q.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name_fr TEXT, "
                                              "name_en TEXT, name_es TEXT, wiki_fr TEXT, wiki_en TEXT, "
                                              "wiki_es TEXT, wiki_simpl_fr TEXT, wiki_simpl_en TEXT, "
                                              "wiki_simpl_es TEXT, biblio TEXT)")
                                   .arg(table)));
            const auto add = [&](const char *table, const QString &name, const QString &wiki) {
                QVERIFY(
                    q.prepare(QStringLiteral("INSERT INTO %1 (name_en, wiki_en) VALUES (?, ?)").arg(table)));
                q.addBindValue(name);
                q.addBindValue(wiki);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            };
            add("planets", "Jupiter",
                "<p onclick=\"steal()\">Jupiter is the fifth planet</p><script>evil()</script>");
            add("comets", "1P/Halley", "<p>A periodic comet</p>");
            add("cp", "Great Orion Nebula", "<p>Great Orion Nebula</p>");
            add("starhd", "Vega", "<p>A white main-sequence star</p>");
            add("starhd", "123", "<p>An orange giant</p>");
            db.close();
        }
        QSqlDatabase::removeDatabase("encyclopedia");

        view.Language = 1;
        view.WebViewActive = false;
        view.Etoiles3D.clear();
        view.Cometes.assign(1, {});
        view.Cometes[0].name = "1P/Halley";
        view.OpenNGCObjects.assign(1, {});
        view.OpenNGCObjects[0].name = "NGC 1976";                 // not in the database
        view.OpenNGCObjects[0].commonName = "Great Orion Nebula"; // the second name is
        view.GaiaStarsLevel1.assign(2, {});
        view.GaiaStarsLevel1[0].hd = 172167;
        view.GaiaStarsLevel1[1].hd = 123;
        view.Exoplanetes.assign(1, {});

        QObject *anchor = MenusQML->anchorInformations;
        QWindow window;
        MenusQML->informationBox.window = &window;
        window.show();
        MenusQML->infoBoxShown = true;
        // Names the database lacks go on to the consultation service: here a closed local port.
        testsupport::writeFile(view.mainDataDirectory + "/endpoints.ini",
                               "[Endpoints]\ninformation=" + viewhome::closedServerRoot().toUtf8() + "\n");
        endpoints::Load(view.mainDataDirectory);
        const auto restore = qScopeGuard([] { endpoints::ResetToBuiltIn(); });
        view.SelectObject(index, type, -1);
        QCOMPARE(view.selected.kind, type);
        anchor->setProperty("selectTab", 1);
        anchor->setProperty("wiki_page", 0);
        anchor->setProperty("wiki", QString());
        // The lookup never waits: the poll goes on with it at each tick until it has finished.
        view.PollInformationBoxes();
        QTRY_VERIFY_WITH_TIMEOUT((view.PollInformationBoxes(), view.wikiLookup.finished), 20000);
        view.PollInformationBoxes();
        const QString shown = anchor->property("wiki").toString();
        QVERIFY(shown.startsWith(WikiChunkStyle));
        if (expected.isEmpty()) {
            for (const char *text : {"fifth planet", "periodic comet", "Orion", "main-sequence", "giant"})
                QVERIFY(!shown.contains(text));
        } else {
            QVERIFY2(shown.contains(expected), qPrintable(shown));
            QVERIFY(view.infoWikiText.contains(expected));
        }
        QVERIFY(!shown.contains("evil()"));
        QVERIFY(!shown.contains("steal()"));
        MenusQML->informationBox.window = nullptr;
        MarkCleanExit();
    }

    // A star of a downloaded Gaia tile, selected with its tile, gets its own page in the Situation tab.
    void tileStarPage()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        const QString templates = QStringLiteral(ORVALON3_SOURCE_DIR "/tools/page-templates");
        QVERIFY(QDir().mkpath(view.RepertoireDonnees + "/html/en"));
        for (const QString &name : QDir(templates).entryList({"*.html"}, QDir::Files))
            QVERIFY(QFile::copy(templates + "/" + name, view.RepertoireDonnees + "/html/en/" + name));
        view.Language = 1;
        GaiaTileZone empty, tile;
        tile.stars.push_back(GaiaTileStar{1.46f, -0.09f, 16.5f, 0.0f});
        tile.stars.push_back(GaiaTileStar{1.47f, -0.10f, 17.25f, 0.0f});
        view.GaiaTiles = {empty, tile};
        view.SelectObject(1, TYPE_TILE_STAR, 1);
        QCOMPARE(view.selected.kind, TYPE_TILE_STAR);
        QCOMPARE(view.selected.index, qint64(1));
        QCOMPARE(view.selected.zone, 1);
        // A star index beyond its tile selects nothing new.
        view.SelectObject(1, TYPE_TILE_STAR, 0);
        QCOMPARE(view.selected.zone, 1);

        QObject *anchor = MenusQML->anchorInformations;
        QWindow window;
        MenusQML->informationBox.window = &window;
        window.show();
        MenusQML->infoBoxShown = true;
        anchor->setProperty("selectTab", 2);
        anchor->setProperty("situation", QString());
        view.PollInformationBoxes();
        const QString situation = anchor->property("situation").toString();
        QVERIFY2(situation.contains("17.2") || situation.contains("17.3"), qPrintable(situation));
        QVERIFY(!situation.contains("16.5"));
        MenusQML->informationBox.window = nullptr;
        MarkCleanExit();
    }

    // The copy exports the page of the tab the box shows, also for a titled page without a selected
    // object ("Tonight"), and opens only a file written now; with the web view showing an article,
    // the browser opens the article itself.
    void copyExportsThePageShown_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("webView");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("opened"); // "file": the page file; else the address
        QTest::addColumn<QString>("written");
        QTest::newRow("Situation page") << 2 << false << true << "file"
                                        << "<p>Tonight page</p>";
        QTest::newRow("Infos page") << 1 << false << true << "file"
                                    << "<p>Definitions page</p>";
        QTest::newRow("Biblio page") << 3 << false << true << "file"
                                     << "<p>Biblio page</p>";
        QTest::newRow("article in the web view") << 1 << true << true << "https://example.org/a" << QString();
        QTest::newRow("page file not writable") << 2 << false << false << QString() << QString();
    }
    void copyExportsThePageShown()
    {
        QFETCH(int, tab);
        QFETCH(bool, webView);
        QFETCH(bool, writable);
        QFETCH(QString, opened);
        QFETCH(QString, written);
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QList<QUrl> browser;
        view.openInBrowser = [&browser](const QUrl &url) { browser << url; };
        view.WebViewActive = webView;
        const QString file = view.RepertoireDonnees + "/html/index.html";
        QDir().mkpath(view.RepertoireDonnees + "/html");
        // An earlier export that must not be shown again when the new one cannot be written.
        QVERIFY(testsupport::writeFile(file, "<p>earlier export</p>"));
        if (!writable) {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkpath(file)); // a folder in the file's place
        }
        QObject *anchor = MenusQML->anchorInformations;
        QWindow window;
        MenusQML->informationBox.window = &window;
        window.show();
        MenusQML->infoBoxShown = true;
        view.selected.index = -1;
        anchor->setProperty("situation", "<p>Tonight page</p>");
        anchor->setProperty("wiki", "<p>Definitions page</p>");
        anchor->setProperty("biblio", "<p>Biblio page</p>");
        anchor->setProperty("site_url", "https://example.org/a");
        anchor->setProperty("selectTab", tab);
        anchor->setProperty("commande", "copy");
        view.PollInformationBoxes();
        QCOMPARE(anchor->property("commande").toString(), QString());
        if (opened.isEmpty()) {
            QVERIFY(browser.isEmpty());
        } else if (opened == "file") {
            QCOMPARE(browser, QList<QUrl>{QUrl::fromLocalFile(file)});
            QCOMPARE(QString::fromUtf8(testsupport::readFile(file)), written);
        } else {
            QCOMPARE(browser, QList<QUrl>{QUrl(opened)});
        }
        MenusQML->informationBox.window = nullptr;
        MenusQML->infoBoxShown = false;
        MarkCleanExit();
    }

    // The rise/set table's copy: the table shown (the header and rows its opener wrote into the
    // bridge), ten bodies, Sun to Pluto then the Moon, never the Earth; a file that cannot be
    // written is reported and nothing is opened.
    void riseSetCopy()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QStringList opened;
        view.openInBrowser = [&](const QUrl &url) { opened << url.toLocalFile(); };
        QWindow window;
        MenusQML->riseSetBox.window = &window;
        window.show();
        QObject *anchor = MenusQML->anchorLeversCouchers;
        // What the table's opener writes: its header page and one row per body, Sun to Pluto, Moon.
        QStringList rows;
        for (int k = 0; k < 10; ++k)
            rows << QStringLiteral("<tr><td>Rise:</td><td>%1h 00m  </td></tr><tr><td>Transit: </td>"
                                   "<td>-------  </td></tr><tr><td>Set:</td><td>-------  </td></tr>")
                        .arg(k, 2, 10, QLatin1Char('0'));
        anchor->setProperty("liste_ephemerides", rows);
        anchor->setProperty("situation", QStringLiteral("<p>Paris, 21 june 2025</p>"));
        // No "html" folder to write into: the failure is logged and no page is opened.
        QDir(view.RepertoireDonnees + "/html").removeRecursively();
        anchor->setProperty("commande", "copy");
        view.PollInformationBoxes();
        QCOMPARE(anchor->property("commande").toString(), QString());
        QVERIFY(opened.isEmpty());
        QVERIFY(QDir().mkpath(view.RepertoireDonnees + "/html"));
        anchor->setProperty("commande", "copy please");
        view.PollInformationBoxes();
        QVERIFY(!QFile::exists(view.RepertoireDonnees + "/html/index.html"));
        anchor->setProperty("commande", "copy");
        view.PollInformationBoxes();
        QCOMPARE(anchor->property("commande").toString(), QString());
        QCOMPARE(opened, QStringList{view.RepertoireDonnees + "/html/index.html"});
        const QString page =
            QString::fromUtf8(testsupport::readFile(view.RepertoireDonnees + "/html/index.html"));
        QVERIFY(page.startsWith("<p>Paris, 21 june 2025</p>"));
        const QStringList names{"Sun",    "Mercury", "Venus",   "Mars",  "Jupiter",
                                "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};
        qsizetype at = 0;
        for (int k = 0; k < names.size(); ++k) {
            const qsizetype next = page.indexOf(names[k] + "<br>" + rows[k] + "<br><br>", at);
            QVERIFY2(next >= at, qPrintable(names[k]));
            at = next;
        }
        QVERIFY(!page.contains("Earth"));
        MenusQML->riseSetBox.window = nullptr;
        MarkCleanExit();
    }
};

QTEST_MAIN(InformationBoxTest)
#include "test_information_box.moc"
