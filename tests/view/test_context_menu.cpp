// The object context menu on a real view (temporary home): the entries it
// offers for every kind of object in the planetarium and in navigation 3D,
// what each entry does (information, lock, unlock, telescope, centre, the
// object's link, a journey), the requests it refuses, and the rules behind
// them. The object under the pointer is given by the picking hook, and the
// entry is chosen by its text from the menu handed to the run hook.
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/CrashReport.h"
#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "screens/ClassMenusQML.h"
#include "view/ContextMenuRules.h"
#include "view/ObjectKindScreens.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QAction>
#include <QMenu>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <stdexcept>

using contextmenu::Entry;

namespace
{

constexpr double kPi = 3.14159265358979323846;

// The non-separator texts of a menu, in order.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

PickedObject pick(TYPE kind, qint64 index)
{
    PickedObject p;
    p.kind = kind;
    switch (kind) {
    case TYPE_STAR:
        p.star = index;
        break;
    case TYPE_GAIA_PART2_STAR:
        p.star2 = index;
        break;
    case TYPE_BODY:
        p.body = index;
        break;
    case TYPE_ASTEROID:
        p.asteroid = index;
        break;
    case TYPE_COMET:
        p.comet = index;
        break;
    case TYPE_COSMIC_FLOW_GALAXY:
        p.galaxy = index;
        break;
    case TYPE_ADDITIONAL_OBJECT:
        p.objetSup = index;
        break;
    case TYPE_OPENNGC_OBJECT:
        p.nebula = index;
        break;
    case TYPE_EDSC_OBJECT:
        p.nebulaBig = index;
        break;
    case TYPE_ARTIFICIAL_SATELLITE:
        p.satellite = index;
        break;
    case TYPE_CONSTELLATION:
        p.constellation = index;
        break;
    case TYPE_NEWS_ARTICLE:
        p.news = index;
        break;
    default:
        break;
    }
    return p;
}

// Row of Orion in the constellation table.
int orion()
{
    for (size_t n = 0; n < ConstellationNames.size(); ++n)
        if (ConstellationNames[n].NomLatin == QLatin1String("Orion"))
            return int(n);
    return -1;
}

QString orionTitle()
{
    return QObject::tr(ConstellationNames[size_t(orion())].Nom.toUtf8().constData());
}

} // namespace

class ContextMenuTest : public QObject
{
    Q_OBJECT
    viewhome::ViewHome home;
    QOrvalon3View *view = nullptr;
    QStringList shown;  // texts of the last menu
    QString choose;     // text of the entry to choose; empty: none (Escape)
    QList<QUrl> opened; // addresses handed to the browser
    int menus = 0;

    // A view with one object of every kind, the first frame drawn, nothing locked.
    void prepare(bool planetarium)
    {
        QOrvalon3View &v = *view;
        v.Planetarium = planetarium;
        v.firstFrameDrawn = true;
        v.contextMenuOpen = false;
        v.journeyPending = -1;
        v.locked.index = -1;
        v.locked.kind = TYPE_NONE;
        v.lockedTileIndex = -1;
        v.lockedFollow = v.lockedCenterOnce = false;
        v.lockMarkerShown = false;
        v.telescopeConnected = false;
        v.ignoreNextMove = false;
        v.LargeurVue = 800;
        v.HauteurVue = 600;
        v.navigationIcons[0].slot = -1;
        v.Etoiles3D.clear();
        v.FieldOfView = 0.8f;
        DefStarsLevel1 star;
        star.hd = 39801;
        star.hip = 27989;
        star.ra = 1.5497f;
        star.dec = 0.1293f;
        v.GaiaStarsLevel1 = {DefStarsLevel1{}, star};
        v.Asteroides.assign(1, {});
        v.Asteroides[0].name = QStringLiteral("(4) Vesta");
        v.Cometes.assign(1, {});
        v.Cometes[0].name = QStringLiteral("1P/Halley");
        v.CosmicFlows.assign(1, {});
        v.CosmicFlows[0].name = QStringLiteral("NGC 4472");
        v.ObjetsSupDef.assign(2, {});
        v.ObjetsSupDef[0].name = QStringLiteral("Voyager 1");
        v.ObjetsSupDef[1].name = QStringLiteral("Rosetta");
        v.ObjetsSupDef[1].menuName = QStringLiteral("Mission page");
        v.ObjetsSupDef[1].menuUrl = QStringLiteral("https://example.org/rosetta");
        v.OpenNGCObjects.assign(1, {});
        v.OpenNGCObjects[0].name = QStringLiteral("NGC 1976");
        v.OpenNGCObjects[0].identifiers = QStringLiteral("M 42,C 999");
        v.EDSCObjects.assign(1, {});
        v.EDSCObjects[0].ngc = 2070;
        v.Satellites.assign(2, {});
        v.Satellites[0].name = QStringLiteral("ISS");
        v.Satellites[0].linkCaption = QStringLiteral("Live view");
        v.Satellites[0].linkAddress = QStringLiteral("file:///etc/passwd");
        v.Satellites[1].name = QStringLiteral("HUBBLE");
        v.News2List.assign(1, {});
        v.News2Articles.assign(1, {});
        v.NewsOnMap = true;
        shown.clear();
        choose.clear();
        opened.clear();
        menus = 0;
    }
    void open(const PickedObject &p, double x = 400, double y = 300)
    {
        view->pickForContextMenu = [p](double, double) { return p; };
        view->ShowObjectContextMenu(x, y);
    }

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly();
        // No server of the internet: the start-up version check goes to a closed loopback port.
        onlineparams::SetWebServers(viewhome::closedServerRoot(), viewhome::closedServerRoot());
        view = new QOrvalon3View(QString(), QString());
        view->runContextMenu = [this](QMenu *menu, const QPoint &) -> QAction * {
            ++menus;
            shown = menuTexts(menu);
            for (QAction *a : menu->actions())
                if (!choose.isEmpty() && a->text() == choose)
                    return a;
            return nullptr;
        };
        view->openInBrowser = [this](const QUrl &url) { opened << url; };
    }
    void cleanupTestCase()
    {
        delete view;
        onlineparams::SetWebServers(QString(), QString());
        viewhome::restoreQuestions();
    }

    // The title and the entries offered for each kind, in both modes.
    void entriesPerKind_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");
        const QString info = QObject::tr("Information"), infos = QOrvalon3View::tr("Informations");
        const QString lock = QObject::tr("Lock on object"), centre = QObject::tr("Center");
        const QString star = QObject::tr("Betelgeuse");
        QTest::newRow("planetarium star") << true << TYPE_STAR << 1 << QStringList{star, info, lock, centre};
        QTest::newRow("planetarium Gaia part 2 star")
            << true << TYPE_GAIA_PART2_STAR << 0 << QStringList{QString(), info, lock, centre};
        QTest::newRow("planetarium planet")
            << true << TYPE_BODY << 5 << QStringList{QObject::tr("Jupiter"), info, lock, centre};
        QTest::newRow("planetarium Moon")
            << true << TYPE_BODY << 10 << QStringList{QObject::tr("Moon"), info, lock, centre};
        QTest::newRow("planetarium asteroid")
            << true << TYPE_ASTEROID << 0 << QStringList{"(4) Vesta", info, lock, centre};
        QTest::newRow("planetarium comet")
            << true << TYPE_COMET << 0 << QStringList{"1P/Halley", info, lock, centre};
        QTest::newRow("planetarium OpenNGC (Messier name)")
            << true << TYPE_OPENNGC_OBJECT << 0 << QStringList{"M 42", info, lock, centre};
        QTest::newRow("planetarium EDSC")
            << true << TYPE_EDSC_OBJECT << 0 << QStringList{"NGC 2070", info, lock, centre};
        QTest::newRow("planetarium satellite")
            << true << TYPE_ARTIFICIAL_SATELLITE << 1 << QStringList{"HUBBLE", info, lock, centre};
        QTest::newRow("planetarium constellation")
            << true << TYPE_CONSTELLATION << orion() << QStringList{orionTitle(), info, lock, centre};
        QTest::newRow("planetarium Seti marker")
            << true << TYPE_SETI_MARKER << -1 << QStringList{"Seti@Home", info, lock, centre};
        QTest::newRow("planetarium body out of range")
            << true << TYPE_BODY << 41 << QStringList{QString(), info, lock, centre};
        QTest::newRow("3D star") << false << TYPE_STAR << 1 << QStringList{star, infos, lock};
        QTest::newRow("3D planet") << false << TYPE_BODY << 5
                                   << QStringList{QObject::tr("Jupiter"), infos, lock};
        QTest::newRow("3D Moon") << false << TYPE_BODY << 10 << QStringList{QObject::tr("Moon"), infos, lock};
        QTest::newRow("3D galaxy") << false << TYPE_COSMIC_FLOW_GALAXY << 0
                                   << QStringList{"NGC 4472", infos, lock};
        QTest::newRow("3D object without link")
            << false << TYPE_ADDITIONAL_OBJECT << 0 << QStringList{"Voyager 1", infos, lock};
        QTest::newRow("3D object with link")
            << false << TYPE_ADDITIONAL_OBJECT << 1 << QStringList{"Rosetta", infos, "Mission page", lock};
        QTest::newRow("3D satellite with link")
            << false << TYPE_ARTIFICIAL_SATELLITE << 0 << QStringList{"ISS", infos, "Live view", lock};
        QTest::newRow("3D satellite without link")
            << false << TYPE_ARTIFICIAL_SATELLITE << 1 << QStringList{"HUBBLE", infos, lock};
        QTest::newRow("3D OpenNGC: no lock")
            << false << TYPE_OPENNGC_OBJECT << 0 << QStringList{"M 42", infos};
        QTest::newRow("3D EDSC: no lock") << false << TYPE_EDSC_OBJECT << 0 << QStringList{"NGC 2070", infos};
        QTest::newRow("3D constellation: no lock")
            << false << TYPE_CONSTELLATION << orion() << QStringList{orionTitle(), infos};
    }
    void entriesPerKind()
    {
        QFETCH(bool, planetarium);
        QFETCH(TYPE, kind);
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        prepare(planetarium);
        QVERIFY(orion() >= 0);
        view->GaiaStarsLevel2.assign(1, {});
        open(pick(kind, index));
        QCOMPARE(menus, 1);
        QCOMPARE(shown, expected);
    }

    // The entries the menu shows for each kind are those of the kind's row in the view's table: in
    // navigation 3D the lock entry and the record's link entry, in the planetarium a lock that stores
    // the kind.
    void rowEntriesAreShown_data()
    {
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<int>("index");
        QTest::newRow("star") << TYPE_STAR << 1;
        QTest::newRow("Gaia part 2 star") << TYPE_GAIA_PART2_STAR << 0;
        QTest::newRow("planet") << TYPE_BODY << 5;
        QTest::newRow("asteroid") << TYPE_ASTEROID << 0;
        QTest::newRow("comet") << TYPE_COMET << 0;
        QTest::newRow("galaxy") << TYPE_COSMIC_FLOW_GALAXY << 0;
        QTest::newRow("additional object with link") << TYPE_ADDITIONAL_OBJECT << 1;
        QTest::newRow("OpenNGC object") << TYPE_OPENNGC_OBJECT << 0;
        QTest::newRow("EDSC object") << TYPE_EDSC_OBJECT << 0;
        QTest::newRow("satellite with link") << TYPE_ARTIFICIAL_SATELLITE << 0;
        QTest::newRow("constellation") << TYPE_CONSTELLATION << orion();
    }
    void rowEntriesAreShown()
    {
        QFETCH(TYPE, kind);
        QFETCH(int, index);
        const kindscreens::Row &row = kindscreens::Of(kind);
        QVERIFY(kindscreens::HasRow(kind));
        QVERIFY(row.pickedIndex);
        PickedObject picked;
        picked.kind = kind;
        // The views below have no 3D star list: a star is picked by its catalogue index.
        picked.*(row.pickedIndexElse ? row.pickedIndexElse : row.pickedIndex) = index;

        prepare(false);
        view->GaiaStarsLevel2.assign(1, {});
        open(picked);
        QCOMPARE(menus, 1);
        QVERIFY(shown.size() >= 2);
        QCOMPARE(shown[1], QOrvalon3View::tr("Informations"));
        const QStringList below = shown.mid(2);
        QCOMPARE(below.contains(QObject::tr("Lock on object")), row.navigationLockEntry);
        QCOMPARE(below.size(), int(row.navigationLockEntry) + int(row.menuLink != nullptr));

        prepare(true);
        view->GaiaStarsLevel2.assign(1, {});
        choose = QObject::tr("Lock on object");
        open(picked);
        QCOMPARE(view->locked.kind == kind, row.planetariumLockStores);
        QVERIFY(view->lockedFollow);
    }

    // The planetarium entries: what each does to the lock, the sky pointer and the selection.
    void planetariumEntries()
    {
        prepare(true);
        QOrvalon3View &v = *view;
        // "Lock on object" locks and follows.
        choose = QObject::tr("Lock on object");
        open(pick(TYPE_BODY, 5));
        QCOMPARE(v.locked.kind, TYPE_BODY);
        QCOMPARE(v.locked.index, qint64(5));
        QVERIFY(v.lockedFollow);
        QVERIFY(!v.lockedCenterOnce);
        QVERIFY(v.lockMarkerShown);
        // The followed lock is offered "Unlock object", which unlocks and hides the pointer.
        choose = QObject::tr("Unlock object");
        open(pick(TYPE_BODY, 5));
        QVERIFY(shown.contains(QObject::tr("Unlock object")));
        QCOMPARE(v.locked.index, qint64(-1));
        QCOMPARE(v.locked.kind, TYPE_NONE);
        QVERIFY(!v.lockedFollow);
        QVERIFY(!v.lockMarkerShown);
        // A lock that is not followed is dropped when the menu opens, whatever is chosen.
        v.locked.index = 5;
        v.locked.kind = TYPE_BODY;
        v.lockedFollow = false;
        choose = QObject::tr("Information");
        open(pick(TYPE_BODY, 5));
        QVERIFY(shown.contains(QObject::tr("Lock on object")));
        QCOMPARE(v.locked.index, qint64(-1));
        QCOMPARE(v.selected.kind, TYPE_BODY);
        QCOMPARE(v.selected.index, qint64(5));
        QVERIFY(v.lockedCenterOnce);
        // "Follow with telescope" only once the telescope is connected; it locks like "Lock on object".
        v.telescopeConnected = true;
        choose = QObject::tr("Follow with telescope");
        open(pick(TYPE_ASTEROID, 0));
        QCOMPARE(v.locked.kind, TYPE_ASTEROID);
        QCOMPARE(v.locked.index, qint64(0));
        QVERIFY(v.lockedFollow);
        // Escape: the pointer goes, the next move is swallowed, the view turns once more to the lock.
        choose.clear();
        v.lockedCenterOnce = false;
        open(pick(TYPE_COMET, 0));
        QVERIFY(!v.lockMarkerShown);
        QVERIFY(v.ignoreNextMove);
        QVERIFY(v.lockedCenterOnce);
        // The title line runs only the common steps.
        choose = QStringLiteral("1P/Halley");
        v.lockedCenterOnce = false;
        open(pick(TYPE_COMET, 0));
        QVERIFY(v.lockedCenterOnce);
        QVERIFY(v.lockMarkerShown);
        QCOMPARE(v.locked.kind, TYPE_ASTEROID);
    }

    // "Center" turns the planetarium view to the planet's azimuth and altitude and leaves the lock.
    void centreTurnsToThePlanet()
    {
        prepare(true);
        QOrvalon3View &v = *view;
        v.aspectRatio = 800.0f / 600.0f;
        v.UpdateProjection(v.aspectRatio, 0.0f, 0.0f);
        v.LookTowards(0.0f, 0.2f);
        v.Planete[6].Azimut = 2.0;
        v.Planete[6].Hauteur = 0.6;
        choose = QObject::tr("Center");
        open(pick(TYPE_BODY, 6));
        QCOMPARE(v.locked.index, qint64(-1));
        v.MatriceVueProjection = v.mvpMatrix;
        float a = 0.0f, h = 0.0f;
        v.EcranVersCiel(a, h, true, nullptr, false, 400, 300);
        double da = std::remainder(-double(a) - 2.0, 2.0 * kPi);
        QVERIFY2(std::abs(da) < 2e-3 && std::abs(h - 0.6) < 2e-3,
                 qPrintable(QString("centre shows %1 %2").arg(-a).arg(h)));
    }

    // A planet's pointer place in the planetarium comes from its azimuth and altitude: at small fields
    // the refraction is taken out of the altitude first (about 1.7' at 30 degrees, Nautical Almanac
    // refraction table), then the horizontal place is turned into right ascension and declination.
    void placeFromTheHorizon_data()
    {
        QTest::addColumn<float>("field");
        QTest::addColumn<double>("refractionArcmin");
        QTest::newRow("wide field: altitude as it is") << 0.8f << 0.0;
        QTest::newRow("narrow field: refraction taken out") << 0.1f << 1.7;
    }
    void placeFromTheHorizon()
    {
        QFETCH(float, field);
        QFETCH(double, refractionArcmin);
        prepare(true);
        QOrvalon3View &v = *view;
        v.FieldOfView = field;
        v.Pression = 1010.0;
        v.Temperature = 10.0;
        v.FacteurRefraction = 1.0;
        v.JourJulien = 2451545.0; // J2000: the precession leaves the place as it is
        v.LatitudeObservateur = 0.8;
        v.SinLatitude = std::sin(0.8);
        v.CosLatitude = std::cos(0.8);
        v.TempsSideralLocal = 1.3;
        const double azimuth = 2.0, altitude = 30.0 * kPi / 180.0;
        v.Planete[4].Azimut = azimuth;
        v.Planete[4].Hauteur = altitude;
        open(pick(TYPE_BODY, 4));
        QVERIFY(v.lockMarkerShown || choose.isEmpty());
        const double h = v.lockedPlace[3];
        QCOMPARE_NEAR((altitude - h) * 180.0 / kPi * 60.0, refractionArcmin, 0.1);
        // Right ascension and declination of (azimuth from north through east, h) by the usual formulas.
        const double phi = 0.8;
        const double dec =
            std::asin(std::sin(phi) * std::sin(h) + std::cos(phi) * std::cos(h) * std::cos(azimuth));
        const double hourAngle =
            std::atan2(-std::sin(azimuth) * std::cos(h),
                       std::cos(phi) * std::sin(h) - std::sin(phi) * std::cos(h) * std::cos(azimuth));
        const double ra = std::remainder(1.3 - hourAngle - v.lockedPlace[0], 2.0 * kPi);
        QCOMPARE_NEAR(ra, 0.0, 1e-6);
        QCOMPARE_NEAR(v.lockedPlace[1], dec, 1e-6);
    }

    // Navigation 3D: "Lock on object" starts a journey; the link entry opens only web addresses.
    void navigationEntries()
    {
        prepare(false);
        QOrvalon3View &v = *view;
        choose = QObject::tr("Lock on object");
        open(pick(TYPE_ARTIFICIAL_SATELLITE, 1));
        QCOMPARE(v.locked.kind, TYPE_ARTIFICIAL_SATELLITE);
        QVERIFY2(v.journeyPending == 1 || v.locked.index == 1, "the journey goes to the satellite");
        v.journeyPending = -1;
        // Link entries: an https address opens, a local file address does not.
        choose = QStringLiteral("Mission page");
        open(pick(TYPE_ADDITIONAL_OBJECT, 1));
        QCOMPARE(opened, QList<QUrl>{QUrl("https://example.org/rosetta")});
        choose = QStringLiteral("Live view");
        open(pick(TYPE_ARTIFICIAL_SATELLITE, 0));
        QCOMPARE(opened.size(), 1);
        // Nothing picked in navigation 3D does nothing.
        v.locked.index = 3;
        open(pick(TYPE_NONE, -1));
        QCOMPARE(menus, 3);
        QCOMPARE(v.locked.index, qint64(3));
        v.locked.index = -1;
    }

    // Requests that open no menu and change nothing.
    void refusedRequests_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("before the first frame") << "frame";
        QTest::newRow("touch menu open") << "touch";
        QTest::newRow("another menu open") << "open";
        QTest::newRow("over the left icon column") << "left";
        QTest::newRow("under the top bar") << "top";
        QTest::newRow("news item") << "news";
    }
    void refusedRequests()
    {
        QFETCH(QString, situation);
        prepare(true);
        QOrvalon3View &v = *view;
        QVERIFY(MenusQML);
        v.locked.index = 5;
        v.locked.kind = TYPE_BODY;
        v.lockedFollow = true;
        double x = 400, y = 300;
        PickedObject p = pick(TYPE_BODY, 5);
        if (situation == "frame")
            v.firstFrameDrawn = false;
        if (situation == "touch")
            MenusQML->touchMenuShown = true;
        if (situation == "open")
            v.contextMenuOpen = true;
        if (situation == "left" || situation == "top") {
            v.navigationIcons[0].slot = 0;
            v.navigationIcons[0].size = 40;
            // 39.4 rounds to 39, within the 40 pixels of the top bar's icons.
            (situation == "left" ? x : y) = 39.4;
        }
        if (situation == "news")
            p = pick(TYPE_NEWS_ARTICLE, 0);
        open(p, x, y);
        QCOMPARE(menus, 0);
        QCOMPARE(v.locked.index, qint64(5));
        QVERIFY(v.lockedFollow);
        if (situation == "news") {
            // The news box is asked for once the article's text is made off the GUI thread (its window
            // comes 200 ms later; closed here before that).
            QTRY_VERIFY_WITH_TIMEOUT(MenusQML->news2Box.shown, 10000);
            QVERIFY(MenusQML->news2Box.component);
            MenusQML->DeleteQML(MenusQML->news2Box);
        }
        MenusQML->touchMenuShown = false;
        MenusQML->news2Box.shown = false;
        v.navigationIcons[0].slot = -1;
        v.contextMenuOpen = false;
    }

    // "Information" opens the information box from the ticks once more than ten frames were
    // asked for since the choice, and not while the configuration hub is up; an open find box is slid
    // out and closed by the selection the choice makes, and the box opens after it.
    void informationOpensTheBox_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::newRow("nothing in the way") << QString();
        QTest::newRow("configuration hub") << "hub";
        QTest::newRow("full find box") << "search";
    }
    void informationOpensTheBox()
    {
        QFETCH(QString, blocker);
        prepare(true);
        QOrvalon3View &v = *view;
        ClassMenusQML *m = MenusQML;
        QVERIFY(m);
        m->DeleteQML(m->informationBox);
        m->infoBoxShown = false;
        v.InformationBoxWidth = 20; // narrower than any box: brought back to 600 at the opening
        v.nightFactor = 0.3f;
        if (blocker == "hub")
            m->hubShown = true;
        if (blocker == "search")
            m->ShowSearchMenu(QStringList{QStringLiteral("Jupiter")}, false);
        choose = QObject::tr("Information");
        open(pick(TYPE_BODY, 5));
        QCOMPARE(v.selected.index, qint64(5));
        // The graphics and calculation ticks as their timers run them, counting the frames asked for.
        const auto tick = [&v] {
            v.processGraphics();
            v.processCalculations();
        };
        int frames = 0;
        for (int t = 0; t < 120 && !m->informationBox.window; ++t) {
            const qint64 before = v.infoBoxDelay;
            tick();
            frames += v.infoBoxDelay > before ? 1 : 0;
        }
        if (blocker == "search") {
            // The selection slides the find box out and closes it; then the box opens.
            QVERIFY(!m->searchBox.window);
            QVERIFY(!m->searchBoxShown);
        } else if (!blocker.isEmpty()) {
            QVERIFY(!m->informationBox.window);
            QVERIFY(v.infoBoxRequest);
            // Once the blocking hub is gone, the waiting request opens the box.
            m->hubShown = false;
            for (int t = 0; t < 120 && !m->informationBox.window; ++t)
                tick();
        } else {
            QVERIFY2(frames > 10, qPrintable(QString::number(frames)));
        }
        QVERIFY(m->informationBox.window);
        QVERIFY(m->informationBox.window->isVisible());
        // The web-view box when the web view runs; the rich-text box otherwise (a test process never
        // starts the web view).
        QCOMPARE(m->informationBox.window->property("document").toString(),
                 v.WebViewActive ? QStringLiteral("informations_webview") : QStringLiteral("informations"));
        QVERIFY(m->infoBoxShown);
        QVERIFY(!v.infoBoxRequest);
        QCOMPARE(v.InformationBoxWidth, 600);
        QCOMPARE(m->anchorInformations->property("width").toInt(), 600);
        QCOMPARE(m->anchorInformations->property("NightMode").toBool(), true);
        QCOMPARE(m->anchorInformations->property("TabUnique").toBool(), false);
        if (v.WebViewActive)
            QCOMPARE(m->anchorInformations->property("FullScreen").toBool(), true);
        // One opening per choice: later ticks leave the box as it is.
        QWindow *opened = m->informationBox.window;
        for (int t = 0; t < 20; ++t)
            tick();
        QCOMPARE(m->informationBox.window.data(), opened);
        m->DeleteQML(m->informationBox);
        m->infoBoxShown = m->boxShown = false;
        v.nightFactor = 1.0f;
    }

    // In navigation 3D a flight to a planet (as a course's "goto" step starts it) ends with the camera's
    // axes turned back onto the target, whatever way they pointed during the flight.
    void journeyEndsAimedAtItsTarget()
    {
        prepare(false);
        QOrvalon3View &v = *view;
        v.RealTime = false;
        v.animationRunning = false;
        v.azimuthOffset = 0.0f;
        v.InitialiserElementsOrbitaux(); // the scene start-up's body constants
        v.processCalculations();         // the planets' places at the view's date
        const DefPlanete &jupiter = v.Planete[5];
        QVERIFY(jupiter.Diametre > 0.0);
        // Close enough for the first tick of the flight to arrive.
        v.PositionObservateur[0] = jupiter.X + 0.1;
        v.PositionObservateur[1] = jupiter.Y;
        v.PositionObservateur[2] = jupiter.Z;
        v.Rotations(1, true, false, false, 0.0, 0.0);
        v.Rotations(1, false, false, false, 2.0, 0.4);
        double across = 0.0, up = 0.0;
        v.TargetViewAngles(across, up, 0.0, 0.0, 5, TYPE_BODY);
        QVERIFY(std::abs(across) + std::abs(up) > 0.5);
        v.locked.index = 5;
        v.locked.kind = TYPE_BODY;
        v.journeyPending = 5;
        v.journeyMoveCount = 0;
        for (int t = 0; t < 20 && v.journeyPending != -1; ++t)
            v.processCalculations();
        QCOMPARE(v.journeyPending, qint64(-1));
        QCOMPARE(v.locked.index, qint64(5));
        v.TargetViewAngles(across, up, 0.0, 0.0, 5, TYPE_BODY);
        QVERIFY2(std::abs(across) < 0.01 && std::abs(up) < 0.01,
                 qPrintable(QStringLiteral("%1 %2").arg(across).arg(up)));
        v.locked.index = -1;
        v.locked.kind = TYPE_NONE;
    }

    // A double click on empty sky in the planetarium unlocks and hides the pointer.
    void emptySkyUnlocks()
    {
        prepare(true);
        QOrvalon3View &v = *view;
        v.locked.index = 5;
        v.locked.kind = TYPE_BODY;
        v.lockedFollow = true;
        v.lockMarkerShown = true;
        open(pick(TYPE_NONE, -1));
        QCOMPARE(menus, 0);
        QCOMPARE(v.locked.index, qint64(-1));
        QVERIFY(!v.lockMarkerShown);
    }

    // A failure inside the request (here the picking) does not escape into the event loop: the request
    // ends without a menu and a later request works.
    void failureStaysInside()
    {
        prepare(true);
        view->pickForContextMenu = [](double, double) -> PickedObject { throw std::out_of_range("pick"); };
        view->ShowObjectContextMenu(400, 300);
        QCOMPARE(menus, 0);
        QVERIFY(!view->contextMenuOpen);
        open(pick(TYPE_BODY, 5));
        QCOMPARE(menus, 1);
    }

    // The rules: the locked test and the link addresses.
    void lockedTest_data()
    {
        QTest::addColumn<bool>("planetarium");
        QTest::addColumn<bool>("follow");
        QTest::addColumn<TYPE>("lockedType");
        QTest::addColumn<qint64>("lockedIndex");
        QTest::addColumn<int>("lockedTile");
        QTest::addColumn<TYPE>("kind");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("tile");
        QTest::addColumn<bool>("locked");
        QTest::newRow("followed, same object")
            << true << true << TYPE_BODY << qint64(5) << -1 << TYPE_BODY << qint64(5) << qint64(-1) << true;
        QTest::newRow("not followed (planetarium)")
            << true << false << TYPE_BODY << qint64(5) << -1 << TYPE_BODY << qint64(5) << qint64(-1) << false;
        QTest::newRow("not followed (3D)")
            << false << false << TYPE_BODY << qint64(5) << -1 << TYPE_BODY << qint64(5) << qint64(-1) << true;
        QTest::newRow("other kind, same index") << true << true << TYPE_ASTEROID << qint64(5) << -1
                                                << TYPE_BODY << qint64(5) << qint64(-1) << false;
        QTest::newRow("nothing locked") << true << true << TYPE_BODY << qint64(-1) << -1 << TYPE_BODY
                                        << qint64(-1) << qint64(-1) << false;
        QTest::newRow("tile star, same tile") << true << true << TYPE_TILE_STAR << qint64(8) << 3
                                              << TYPE_TILE_STAR << qint64(8) << qint64(3) << true;
        QTest::newRow("tile star, other tile") << true << true << TYPE_TILE_STAR << qint64(8) << 3
                                               << TYPE_TILE_STAR << qint64(8) << qint64(4) << false;
    }
    void lockedTest()
    {
        QFETCH(bool, planetarium);
        QFETCH(bool, follow);
        QFETCH(TYPE, lockedType);
        QFETCH(qint64, lockedIndex);
        QFETCH(int, lockedTile);
        QFETCH(TYPE, kind);
        QFETCH(qint64, index);
        QFETCH(qint64, tile);
        QFETCH(bool, locked);
        QCOMPARE(contextmenu::IsLocked(planetarium, follow, lockedIndex, lockedType, lockedTile, kind, index,
                                       tile),
                 locked);
    }
    void linkAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://example.org/page" << true;
        QTest::newRow("http") << "http://example.org" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.org" << true;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "http:///nohost" << false;
        QTest::newRow("relative") << "page.html" << false;
        QTest::newRow("empty") << "" << false;
    }
    void linkAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(contextmenu::LinkAllowed(QUrl(address)), allowed);
    }
};

QTEST_MAIN(ContextMenuTest)
#include "test_context_menu.moc"
