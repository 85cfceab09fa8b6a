// The find-an-object box as the calculation tick serves it: the bridge
// properties read and written by the poll, the search run once per changed
// query, the clicked line applied to the new list, the lock-on and selection
// state it leaves on the view, and the quick-pick word.
#include "LocalFileServer.h"
#include "PackCatalogueSupport.h"
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "ZipFixture.h"
#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/SessionTracking.h"
#include "astro/TYPE.h"
#include "screens/ClassMenusQML.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QPointer>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace
{

int countBox(int, const QString &, const QString &)
{
    return 0;
}

} // namespace

// Real elements of the ISS (NORAD 25544), epoch 2008 day 264.51782528
// (2008-09-20 12:25:40 UTC), the set used as the example of the two-line format.
const char kIssTle[] = "ISS (ZARYA)\n"
                       "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n"
                       "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\n";

class SearchBoxTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TemporaryHome> home;
    std::unique_ptr<QOrvalon3View> view;

  private slots:
    // A clicked line of each kind, served by the poll: the lock and the selection it leaves.
    void clickedLineState_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("lockedIndex");
        QTest::addColumn<TYPE>("lockedType");
        QTest::addColumn<qint64>("selectedIndex");
        QTest::addColumn<TYPE>("selectedType");
        QTest::newRow("body") << "Solar system: Jupiter" << qint64(5) << TYPE_BODY << qint64(5) << TYPE_BODY;
        QTest::newRow("probe") << "Object: Voyager 1" << qint64(0) << TYPE_ADDITIONAL_OBJECT << qint64(0)
                               << TYPE_ADDITIONAL_OBJECT;
        QTest::newRow("constellation") << "Constellation: Andromeda" << qint64(0) << TYPE_CONSTELLATION
                                       << qint64(0) << TYPE_CONSTELLATION;
        QTest::newRow("satellite") << "Satellite: ISS" << qint64(0) << TYPE_ARTIFICIAL_SATELLITE << qint64(0)
                                   << TYPE_ARTIFICIAL_SATELLITE;
        QTest::newRow("asteroid") << "Asteroid: Ceres" << qint64(0) << TYPE_ASTEROID << qint64(0)
                                  << TYPE_ASTEROID;
        QTest::newRow("comet") << "Comet: 1P/Halley" << qint64(0) << TYPE_COMET << qint64(0) << TYPE_COMET;
        QTest::newRow("exoplanet") << "Exoplanet: 51 Peg b" << qint64(0) << TYPE_EXOPLANET << qint64(0)
                                   << TYPE_EXOPLANET;
        QTest::newRow("EDSC") << "Deep sky ext: NGC 224" << qint64(0) << TYPE_EDSC_OBJECT << qint64(0)
                              << TYPE_EDSC_OBJECT;
        QTest::newRow("OpenNGC") << "Deep sky: M 31" << qint64(0) << TYPE_OPENNGC_OBJECT << qint64(0)
                                 << TYPE_OPENNGC_OBJECT;
        QTest::newRow("star by name") << "Star: Sirius" << qint64(0) << TYPE_STAR << qint64(0) << TYPE_STAR;
        QTest::newRow("star by HR") << "Star: hr 2491" << qint64(0) << TYPE_STAR << qint64(0) << TYPE_STAR;
        QTest::newRow("unknown name")
            << "Asteroid: Vulcan" << qint64(-1) << TYPE_NONE << qint64(-1) << TYPE_NONE;
    }
    void clickedLineState()
    {
        QFETCH(QString, line);
        QFETCH(qint64, lockedIndex);
        QFETCH(TYPE, lockedType);
        QFETCH(qint64, selectedIndex);
        QFETCH(TYPE, selectedType);
        if (!view) {
            home = std::make_unique<testsupport::TemporaryHome>();
            view = std::make_unique<QOrvalon3View>(QString(), QString());
            view->CloseSplash();
            QOrvalon3View &v = *view;
            v.Language = 1;
            DefNebula m31;
            m31.name = QStringLiteral("NGC 224");
            m31.identifiers = QStringLiteral("M 31,PGC 2557,UGC 454");
            v.OpenNGCObjects = {m31};
            DefNebulaBig e224;
            e224.ngc = 224;
            v.EDSCObjects = {e224};
            DefStarsLevel1 sirius; // HD 48915 = HR 2491 = HIP 32349
            sirius.hd = 48915;
            sirius.hr = 2491;
            sirius.hip = 32349;
            v.GaiaStarsLevel1 = {sirius};
            DefAsteroids ceres;
            ceres.name = QStringLiteral("Ceres");
            v.Asteroides = {ceres};
            DefComets halley;
            halley.name = QStringLiteral("1P/Halley");
            v.Cometes = {halley};
            DefExoplanet peg;
            peg.name = QStringLiteral("51 Peg b");
            v.Exoplanetes = {peg};
            v.ObjetsSupDef.resize(1);
            v.ObjetsSupDef[0].name = QStringLiteral("Voyager 1");
            const QString tle = home->path() + "/stations.txt";
            QVERIFY(testsupport::writeFile(tle, QByteArray(kIssTle)));
            QVERIFY(v.LoadSatellites(tle));
            v.ListeSatellites.clear();
            v.ListeAsteroides.clear();
            v.ListeCometes.clear();
            MenusQML->ShowSearchMenu({}, false);
        }
        QOrvalon3View &v = *view;
        v.Planetarium = true;
        QWindow window;
        MenusQML->searchBox.window = &window;
        window.show();
        v.locked.index = -1;
        v.locked.kind = TYPE_NONE;
        v.selected.index = -1;
        v.selected.kind = TYPE_NONE;
        // The kinds switched off as on the display pages: a satellite, asteroid or comet picked turns its own
        // on.
        v.afficher_sondes = v.calculer_sondes = false;
        v.afficher_asteroides = v.calculer_asteroides = false;
        v.afficher_cometes = v.calculer_cometes = false;
        QObject *anchor = MenusQML->anchorSelection;
        anchor->setProperty("search", QString());
        v.searchResults = QStringList{line};
        anchor->setProperty("index_result", 0);
        v.PollSearchBox();
        MenusQML->searchBox.window = nullptr;
        QCOMPARE(v.locked.index, lockedIndex);
        QCOMPARE(v.locked.kind, lockedType);
        QCOMPARE(v.selected.index, selectedIndex);
        QCOMPARE(v.selected.kind, selectedType);
        if (line.startsWith("Satellite")) {
            QCOMPARE(v.ListeSatellites, std::vector<QString>{"ISS"});
            QCOMPARE(v.displayedObjectIndex[20000], qint64(0));
            QVERIFY(v.afficher_sondes && v.calculer_sondes);
        }
        QCOMPARE(v.afficher_asteroides && v.calculer_asteroides, line == QLatin1String("Asteroid: Ceres"));
        QCOMPARE(v.afficher_cometes && v.calculer_cometes, line.startsWith("Comet"));
        if (line.startsWith("Constellation"))
            QVERIFY(!v.lockedFollow && v.lockedCenterOnce);
    }
    void dropView()
    {
        view.reset();
        home.reset();
        MarkCleanExit();
    }

    void initTestCase() { viewhome::answerQuestionsQuietly(countBox); }
    void cleanupTestCase() { viewhome::restoreQuestions(); }

    void pollServesTheBox()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(MenusQML);
        view.Language = 1;
        view.Planetarium = true;
        DefNebula m31;
        m31.name = QStringLiteral("NGC 224");
        m31.identifiers = QStringLiteral("M 31,PGC 2557,UGC 454");
        view.OpenNGCObjects = {m31};

        QObject *anchor = MenusQML->anchorSelection;
        // No window: the poll does nothing.
        anchor->setProperty("search", "jupiter");
        view.PollSearchBox();
        QVERIFY(view.searchResults.isEmpty());

        MenusQML->ShowSearchMenu({}, false);
        QVERIFY(MenusQML->searchBoxShown && MenusQML->boxShown && !MenusQML->searchSimplified);
        QCOMPARE(MenusQML->slideVelocity, MenusQML->slideSpeed);
        // A lock-on from the box closes it (the window is deleted later): the user opens it again.
        QPointer<QWindow> window;
        const auto openBox = [&] {
            window = new QWindow;
            MenusQML->searchBox.window = window;
            window->show();
            MenusQML->slideVelocity = 0; // at rest, as after the opener's slide-in
        };
        openBox();

        // A changed query and a click in the same tick: the search runs first.
        anchor->setProperty("search", "Jupiter");
        anchor->setProperty("index_result", 0);
        view.locked.index = -1;
        view.PollSearchBox();
        QCOMPARE(view.searchResults, QStringList{"Solar system: Jupiter"});
        QCOMPARE(anchor->property("result").toStringList(), view.searchResults);
        QCOMPARE(anchor->property("answered").toString(), QStringLiteral("Jupiter"));
        QCOMPARE(view.lastSearch, QStringLiteral("jupiter"));
        QCOMPARE(anchor->property("index_result").toInt(), -1);
        QCOMPARE(view.locked.index, qint64(BodyJupiter));
        QCOMPARE(view.locked.kind, TYPE_BODY);
        QCOMPARE(view.selected.index, qint64(BodyJupiter));
        QCOMPARE(view.selected.kind, TYPE_BODY);
        QVERIFY(view.infoBoxRequest && view.searchSelection);
        QVERIFY(!MenusQML->searchBox.window);
        openBox();

        // Unchanged query: no new search (the list the box holds is not written again); a one-letter
        // query keeps the list. Either is an answer to the text.
        anchor->setProperty("result", QStringList{"kept"});
        view.PollSearchBox();
        QCOMPARE(anchor->property("result").toStringList(), QStringList{"kept"});
        anchor->setProperty("search", "j");
        view.PollSearchBox();
        QCOMPARE(view.searchResults, QStringList{"Solar system: Jupiter"});
        QCOMPARE(anchor->property("answered").toString(), QStringLiteral("j"));

        // M 31 typed as m31, then its line clicked.
        anchor->setProperty("search", "m31");
        view.PollSearchBox();
        QCOMPARE(view.searchResults, QStringList{"Deep sky: M 31"});
        anchor->setProperty("index_result", 0);
        view.PollSearchBox();
        QCOMPARE(view.locked.index, qint64(0));
        QCOMPARE(view.locked.kind, TYPE_OPENNGC_OBJECT);
        QCOMPARE(view.selected.kind, TYPE_OPENNGC_OBJECT);
        openBox();

        // Nothing found: the box gets an empty list.
        anchor->setProperty("search", "zzqxw");
        view.PollSearchBox();
        QVERIFY(view.searchResults.isEmpty());
        QVERIFY(anchor->property("result").toStringList().isEmpty());
        QCOMPARE(anchor->property("answered").toString(), QStringLiteral("zzqxw"));

        // A quick pick: Earth selected (the ground the planetarium stands on is not locked), the word
        // emptied; a foreign word stays.
        anchor->setProperty("Text", "Earth");
        view.PollSearchBox();
        QVERIFY(!(view.locked.kind == TYPE_BODY && view.locked.index == qint64(BodyEarth)));
        openBox();
        QCOMPARE(view.selected.index, qint64(BodyEarth));
        QVERIFY(view.starScale);
        QCOMPARE(anchor->property("Text").toString(), QString());
        anchor->setProperty("Text", "Vulcan");
        view.PollSearchBox();
        QCOMPARE(anchor->property("Text").toString(), QStringLiteral("Vulcan"));
        anchor->setProperty("Text", QString());

        // A galaxy pick needs its pack: missing, the word is served and the pack asked for; the
        // pack does not come (no server answers), and nothing happens when the run has ended.
        view.galaxyScale = false;
        anchor->setProperty("Text", "M31");
        view.PollSearchBox();
        QVERIFY(!view.galaxyScale);
        QCOMPARE(anchor->property("Text").toString(), QString());
        QVERIFY(view.moduleRunBusy);
        QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), !view.moduleRunBusy), 60000);
        view.processCalculations();
        QVERIFY(!view.galaxyScale);
        // Installed: the scene goes to the galaxy scale and its catalogue is used (switched off as on its
        // page before), even when the catalogue cannot be read.
        view.UseGalaxiesCatalogue = false;
        QVERIFY(testsupport::writeFile(
            view.RepertoireDonnees + "/modules.ini",
            "[file_0]\nname=Galactic\nurl=[server]/Galactic.zip\nsize=1\nversion=1\ndir=cat\n"));
        anchor->setProperty("Text", "M31");
        view.PollSearchBox();
        QVERIFY(view.galaxyScale && !view.starScale && view.UseGalaxiesCatalogue);
        QCOMPARE(anchor->property("Text").toString(), QString());

        // The back arrow slides the full box out and closes it; the value is consumed.
        if (!MenusQML->searchBox.window) {
            openBox();
            MenusQML->searchBoxShown = MenusQML->searchBox.shown = true;
        }
        anchor->setProperty("mouse", -100.0);
        view.PollSearchBox();
        QCOMPARE(anchor->property("mouse").toDouble(), 0.0);
        QVERIFY(MenusQML->slideVelocity < 0);
        for (int poll = 0; poll < 200 && window && window->isVisible(); ++poll)
            view.PollSearchBox();
        QVERIFY(!window || !window->isVisible());
        QVERIFY(!MenusQML->searchBoxShown);
        MenusQML->searchBox.window = nullptr;
        delete window;
        MarkCleanExit();
    }

    // A galaxy pick while the galaxy pack is missing: the tick that serves the word asks for the
    // pack and goes on; the tick that sees the pack installed makes the pick again, which now
    // switches to navigation 3D at the galaxy scale.
    void pickMadeOnceItsPackHasCome()
    {
        viewhome::ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-search-box-galactic.zip");
        server.setFile("/packs/core.zip", zipfixture::bytes(scratch, {zipfixture::file("core.txt", "core")}));
        server.setFile("/packs/Galactic.zip",
                       zipfixture::bytes(scratch, {zipfixture::file("cat/EDD/edd.cat", "edd")}));
        QFile::remove(scratch);
        viewhome::offerPacks(server, {viewhome::corePack(), {.name = "Galactic.zip"}});
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QVERIFY(MenusQML);
            const double now = CalculsAstronomiques::JourJulienMaintenant();
            view.LastOrbitalParametersDownload = now;
            view.LastNewsDownload = now;
            if (!view.Planetarium)
                view.ModeSwitch();
            QVERIFY(view.Planetarium);
            // What the first drawn frame leaves (this platform draws none): the tick serves the boxes.
            view.firstFrameDrawn = true;
            MenusQML->ShowSearchMenu({}, false);
            QWindow window;
            MenusQML->searchBox.window = &window;
            window.show();
            MenusQML->slideVelocity = 0;
            QObject *anchor = MenusQML->anchorSelection;
            anchor->setProperty("Text", "M31");
            view.processCalculations();
            QCOMPARE(anchor->property("Text").toString(), QString());
            QVERIFY(view.moduleRunBusy);
            QVERIFY(!view.galaxyScale && view.Planetarium);
            QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), !view.moduleRunBusy), 30000);
            QCOMPARE(testsupport::readFile(home.data() + "/cat/EDD/edd.cat"), QByteArray("edd"));
            QVERIFY(!view.Planetarium);
            QVERIFY(view.UseGalaxiesCatalogue);
            QVERIFY(view.galaxyScale);
            // Made again once: the pack is installed now, no further run follows.
            for (int tick = 0; tick < 5; ++tick)
                view.processCalculations();
            QVERIFY(!view.moduleRunBusy);
            QCOMPARE(server.requestedPaths().count("/packs/Galactic.zip"), 1);
            MenusQML->searchBox.window = nullptr;
            MarkCleanExit();
        }
        // The pick went on to the galaxy catalogue.
        QVERIFY(viewhome::fileLines(home.data() + "/orvalon3.log").contains("Loading Cosmic data"));
        onlineparams::SetWebServers(viewhome::closedServerRoot(), viewhome::closedServerRoot());
    }

    // The search field of the touch menus: small until a search started there, then tall.
    void simplifiedBox()
    {
        testsupport::TemporaryHome home;
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        view.Language = 1;
        MenusQML->boxShown = true;
        MenusQML->ShowSearchMenu({}, true);
        QVERIFY(MenusQML->searchSimplified && !MenusQML->searchBoxShown && !MenusQML->boxShown);
        QWindow window;
        window.resize(400, 300);
        MenusQML->searchBox.window = &window;
        window.show();
        MenusQML->touchMenuShown = true;
        QObject *anchor = MenusQML->anchorSelection;
        anchor->setProperty("search", "jupiter");
        anchor->setProperty("mouse", -100.0);
        view.PollSearchBox();
        QCOMPARE(window.height(), 100);
        QVERIFY(MenusQML->touchSearchStarted);
        QCOMPARE(view.searchResults, QStringList{"Solar system: Jupiter"});
        QCOMPARE(anchor->property("mouse").toDouble(), -100.0); // no drag handling in this form
        anchor->setProperty("result", QStringList{"kept"});
        view.PollSearchBox();
        QCOMPARE(window.height(), 500);
        // Started: the query is not searched again.
        QCOMPARE(anchor->property("result").toStringList(), QStringList{"kept"});
        MenusQML->CloseSearchMenu();
        QVERIFY(!window.isVisible());
        QVERIFY(!MenusQML->touchSearchStarted);
        MenusQML->searchBox.window = nullptr;
        MarkCleanExit();
    }
};

QTEST_MAIN(SearchBoxTest)
#include "test_search_box.moc"
