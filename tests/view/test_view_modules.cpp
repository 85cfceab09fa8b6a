// Module installation on the main view against a loopback server: the first
// start installs the mandatory packs offered by the online parameters;
// InstallModule asks for an optional pack and tells its caller, at a later tick, whether it is
// installed; a second request while a run goes on is refused;
// a pack the catalogue does not offer stays a request and counts as missing;
// the module choices of the modules page uninstall an unticked pack.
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
#include "view/QuitGate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlPropertyMap>
#include <QSettings>
#include <QtTest>

#include <optional>

using namespace viewhome;

namespace
{
QStringList installedNames(const QString &modulesFile)
{
    QSettings settings(modulesFile, QSettings::IniFormat);
    QStringList names;
    for (int i = 0;; ++i) {
        const QString name = settings.value(QStringLiteral("file_%1/name").arg(i)).toString();
        if (name.isEmpty())
            break;
        names << QStringLiteral("%1:%2").arg(name).arg(
            settings.value(QStringLiteral("file_%1/version").arg(i)).toInt());
    }
    return names;
}
} // namespace

class ViewModulesTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { answerQuestionsQuietly(); }
    void cleanupTestCase()
    {
        restoreQuestions();
        onlineparams::SetWebServers(QString(), QString());
    }
    void init()
    {
        g_boxes.clear();
        g_boxTexts.clear();
        quitgate::Reset();
    }

    void installsFromTheCatalogue()
    {
        ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-view-modules-scratch.zip");
        server.setFile("/packs/core.zip", zipfixture::bytes(scratch, {zipfixture::file("core.txt", "core")}));
        server.setFile("/packs/extra.zip",
                       zipfixture::bytes(scratch, {zipfixture::file("extra/e.txt", "extra")}));
        offerPacks(server, {corePack(), {.name = "extra.zip"}});
        const QString modules = home.data() + "/modules.ini";
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            // First start: the mandatory pack is installed, the optional one is not.
            QCOMPARE(testsupport::readFile(home.data() + "/data/core.txt"), QByteArray("core"));
            QVERIFY(!QFile::exists(home.data() + "/extra/e.txt"));
            QCOMPARE(installedNames(modules), QStringList{"core.zip:2"});
            QVERIFY(view.FirstInstallation);
            QVERIFY(!view.closing); // box scale 1: no stop

            // An optional pack on demand: the call asks for it and returns; the run fetches and
            // records it, and the tick that takes up the run's end tells the caller it is installed.
            std::optional<bool> answer;
            const auto record = [&answer](bool installed) { answer = installed; };
            QVERIFY(!view.InstallModule("extra.zip", QString(), record));
            QVERIFY(view.moduleRunBusy);
            QVERIFY(!answer);
            // A second request while that run goes on is refused, and never answered.
            bool otherAnswered = false;
            QVERIFY(!view.InstallModule("other.zip", QString(), [&](bool) { otherAnswered = true; }));
            QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), answer.has_value()), 30000);
            QVERIFY(*answer);
            QVERIFY(!view.moduleRunBusy);
            QCOMPARE(testsupport::readFile(home.data() + "/extra/e.txt"), QByteArray("extra"));
            QCOMPARE(installedNames(modules), (QStringList{"core.zip:2", "extra.zip:1"}));
            QVERIFY(!view.FirstInstallation);
            for (int tick = 0; tick < 5; ++tick)
                view.processCalculations();
            QVERIFY(!otherAnswered);

            // A pack nobody offers: not installed, the request stays for a later run.
            answer.reset();
            QVERIFY(!view.InstallModule("absent.zip", QString(), record));
            QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), answer.has_value()), 30000);
            QVERIFY(!*answer);
            QCOMPARE(installedNames(modules), (QStringList{"core.zip:2", "extra.zip:1", "absent.zip:-2"}));
            // Installed under its alternative name: true at once, without a new request or a run.
            answer.reset();
            QVERIFY(view.InstallModule("big-extra.zip", "extra.zip", record));
            QVERIFY(!view.moduleRunBusy);
            view.processCalculations();
            QVERIFY(!answer);
            QCOMPARE(installedNames(modules), (QStringList{"core.zip:2", "extra.zip:1", "absent.zip:-2"}));

            // The modules page unticks the optional pack: its files and its record go.
            QVERIFY(MenusQML);
            // The tick applies the choice and starts the installation run; a later tick takes up
            // its end and reloads the definitions.
            MenusQML->moduleAnswers = QStringList{"N"};
            MenusQML->applyModuleChoices = true;
            view.processCalculations();
            QVERIFY(!MenusQML->applyModuleChoices);
            QVERIFY(!QFile::exists(home.data() + "/extra/e.txt"));
            QCOMPARE(installedNames(modules), (QStringList{"core.zip:2", "absent.zip:-2"}));
            QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), !view.moduleRunBusy), 30000);
            QCOMPARE(view.locked.index, qint64(-1));
            MarkCleanExit();
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        const QStringList log = fileLines(home.data() + "/orvalon3.log");
        QVERIFY(log.contains("Erase " + home.data() + "/extra/e.txt file "));
        QVERIFY(log.contains("ERROR: a module installation already runs, other.zip not installed now"));
        QVERIFY(log.contains("ERROR: module absent.zip is not installed"));
        QVERIFY(!log.contains("ERROR: module extra.zip is not installed"));
        QCOMPARE(server.requestedPaths().count("/packs/core.zip"), 1);
        QCOMPARE(server.requestedPaths().count("/packs/extra.zip"), 1);
    }

    // The star module installed while the program runs is taken up by the next calculation tick.
    void starModuleTakenUpByTheTick()
    {
        ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-view-modules-star3d.zip");
        server.setFile("/packs/star3d.zip",
                       zipfixture::bytes(scratch, {zipfixture::file("star3d/s.txt", "s")}));
        offerPacks(server, {{.name = "star3d"}});
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QVERIFY(!view.star3dInstalled);
            QVERIFY(!view.InstallModule("star3d", QString()));
            QVERIFY(!view.star3dInstalled);
            QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), !view.moduleRunBusy), 30000);
            QVERIFY(QFile::exists(home.data() + "/star3d/s.txt"));
            view.processCalculations();
            QVERIFY(view.star3dInstalled);
            MarkCleanExit();
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QFile::remove(scratch);
    }

    // The star-catalogue page's Gaia level 2, answered Yes: the tick that serves the command asks
    // for both packs in one run and goes on; the tick that sees the run ended writes the flags to
    // the page.
    void gaiaLevelTwoInOneRun()
    {
        ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-view-modules-gaia.zip");
        server.setFile("/packs/core.zip", zipfixture::bytes(scratch, {zipfixture::file("core.txt", "core")}));
        server.setFile("/packs/g2.zip",
                       zipfixture::bytes(scratch, {zipfixture::file("Gaia_EDR3_part_2/n001.dat", "two")}));
        server.setFile("/packs/g3.zip",
                       zipfixture::bytes(scratch, {zipfixture::file("Gaia_EDR3_part_3/n001.dat", "three")}));
        QFile::remove(scratch);
        offerPacks(server, {corePack(),
                            {.name = "Gaia_EDR3_part_2.zip", .dir = "cat", .path = "/packs/g2.zip"},
                            {.name = "Gaia_EDR3_part_3.zip", .dir = "cat", .path = "/packs/g3.zip"}});
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QVERIFY(MenusQML);
            const double now = CalculsAstronomiques::JourJulienMaintenant();
            view.LastOrbitalParametersDownload = now;
            view.LastNewsDownload = now;
            // What the first drawn frame leaves (this platform draws none): the tick serves the boxes.
            view.firstFrameDrawn = true;
            MenusQML->DisplayCatalogsStars(view.RepertoireDonnees, false);
            QTRY_VERIFY_WITH_TIMEOUT(
                MenusQML->starCataloguePage.window && MenusQML->starCataloguePage.window->isVisible(), 20000);
            QObject *bridge = MenusQML->anchorConfiguration;
            QVERIFY(!bridge->property("gaia_part2").toBool());
            g_questionAnswer = QMessageBox::Yes;
            QVERIFY(QMetaObject::invokeMethod(bridge, "checkPost_Commande",
                                              Q_ARG(QString, QStringLiteral("gaia_edr3_telechargement"))));
            view.processCalculations();
            g_questionAnswer = QMessageBox::No;
            QVERIFY(g_boxTexts.last().startsWith("The Gaia EDR3 catalogue level 2 is not installed"));
            QCOMPARE(bridge->property("commande").toString(), QString());
            QVERIFY(view.moduleRunBusy);
            QVERIFY(!view.GaiaPartie2);
            QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), view.GaiaPartie2), 30000);
            QVERIFY(!view.moduleRunBusy);
            // One run: its plan held both packs.
            QStringList planned;
            for (const DefVersions &pack : view.ModulePlan)
                planned << pack.name;
            QCOMPARE(planned, (QStringList{"Gaia_EDR3_part_2.zip", "Gaia_EDR3_part_3.zip"}));
            QVERIFY(bridge->property("gaia_part2").toBool());
            QVERIFY(MenusQML->pageSettings->value(QStringLiteral("tycho2")).toBool());
            QCOMPARE(testsupport::readFile(home.data() + "/cat/Gaia_EDR3_part_2/n001.dat"),
                     QByteArray("two"));
            QCOMPARE(testsupport::readFile(home.data() + "/cat/Gaia_EDR3_part_3/n001.dat"),
                     QByteArray("three"));
            QCOMPARE(installedNames(home.data() + "/modules.ini"),
                     (QStringList{"core.zip:2", "Gaia_EDR3_part_2.zip:1", "Gaia_EDR3_part_3.zip:1"}));
            MarkCleanExit();
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        const QStringList log = fileLines(home.data() + "/orvalon3.log");
        QVERIFY(log.contains("Gaia EDR3 levels 2 and 3 catalogues installed"));
        QVERIFY(log.contains("Downloading Gaia_EDR3_part_2.zip pack v1"));
        QVERIFY(log.contains("Downloading Gaia_EDR3_part_3.zip pack v1"));
        QCOMPARE(server.requestedPaths().count("/packs/g2.zip"), 1);
        QCOMPARE(server.requestedPaths().count("/packs/g3.zip"), 1);
    }

    // Out of the Milky Way without the galaxy catalogue: the tick asks for the galaxy pack once;
    // while it travels and after it failed, the following ticks ask nothing and log nothing more.
    // Back inside and out again it is asked once more, and when it comes the galaxies are used.
    void galaxyPackAskedOncePerExit()
    {
        ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-view-modules-galactic.zip");
        server.setFile("/packs/core.zip", zipfixture::bytes(scratch, {zipfixture::file("core.txt", "core")}));
        const QByteArray galactic = zipfixture::bytes(scratch, {zipfixture::file("cat/EDD/edd.cat", "edd")});
        QFile::remove(scratch);
        LocalFileServer::Route missing;
        missing.status = 404;
        missing.body = "not here";
        server.setRoute("/packs/Galactic.zip", missing);
        offerPacks(server, {corePack(), {.name = "Galactic.zip"}});
        const QString errorLine = QStringLiteral("ERROR: module Galactic.zip is not installed");
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            const double now = CalculsAstronomiques::JourJulienMaintenant();
            view.LastOrbitalParametersDownload = now;
            view.LastNewsDownload = now;
            if (view.Planetarium)
                view.ModeSwitch();
            QVERIFY(!view.Planetarium);
            const auto flyTo = [&view](double x) {
                view.locked.index = -1;
                view.PositionObservateur[0] = x;
                view.PositionObservateur[1] = view.PositionObservateur[2] = 0.0;
            };
            const auto galacticRequests = [&server] {
                return server.requestedPaths().count("/packs/Galactic.zip");
            };
            flyTo(2e10);
            view.processCalculations();
            QVERIFY(view.moduleRunBusy);
            QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), !view.moduleRunBusy), 30000);
            for (int tick = 0; tick < 50; ++tick)
                view.processCalculations();
            QVERIFY(!view.moduleRunBusy);
            QCOMPARE(galacticRequests(), 1);
            QCOMPARE(fileLines(home.data() + "/orvalon3.log").count(errorLine), 1);
            // The failed pack switched no galaxy scale on (the catalogue setting itself starts on).
            QVERIFY(!view.galaxyScale);

            // Back in the Milky Way, then out again: the pack comes this time.
            server.setFile("/packs/Galactic.zip", galactic);
            flyTo(1e9);
            view.processCalculations();
            QVERIFY(!view.moduleRunBusy);
            flyTo(2e10);
            view.processCalculations();
            QVERIFY(view.moduleRunBusy);
            QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), !view.moduleRunBusy), 30000);
            QCOMPARE(galacticRequests(), 2);
            QCOMPARE(testsupport::readFile(home.data() + "/cat/EDD/edd.cat"), QByteArray("edd"));
            QVERIFY(view.UseGalaxiesCatalogue);
            QVERIFY(view.galaxyScale);
            QVERIFY(!view.starScale);
            MarkCleanExit();
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QCOMPARE(fileLines(home.data() + "/orvalon3.log").count(errorLine), 1);
    }

    // Phobos picked in navigation 3D: the object menu opens at once while the moons' pack is
    // asked for and travels (about 2 s); the tick that sees the run ended closes the downloads box.
    void phobosMenuDoesNotWaitForItsPack()
    {
        ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-view-modules-phobos.zip");
        server.setFile("/packs/core.zip", zipfixture::bytes(scratch, {zipfixture::file("core.txt", "core")}));
        LocalFileServer::Route slow;
        slow.body = zipfixture::bytes(scratch, {zipfixture::file("data/phobos.txt", QByteArray(4000, 'p'))});
        slow.mode = LocalFileServer::Mode::Trickle;
        slow.trickleBytes = std::max<int>(1, int(slow.body.size() / 20));
        slow.trickleIntervalMs = 100;
        server.setRoute("/packs/phobos-deimos.zip", slow);
        QFile::remove(scratch);
        offerPacks(server, {corePack(), {.name = "phobos-deimos.zip"}});
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QVERIFY(MenusQML);
            const double now = CalculsAstronomiques::JourJulienMaintenant();
            view.LastOrbitalParametersDownload = now;
            view.LastNewsDownload = now;
            if (view.Planetarium)
                view.ModeSwitch();
            // What the first drawn frame leaves (this platform draws none).
            view.firstFrameDrawn = true;
            int menus = 0;
            view.runContextMenu = [&menus](QMenu *, const QPoint &) -> QAction * {
                ++menus;
                return nullptr; // closed with Escape
            };
            PickedObject phobos;
            phobos.kind = TYPE_BODY;
            phobos.body = 16;
            view.pickForContextMenu = [phobos](double, double) { return phobos; };
            QElapsedTimer clock;
            clock.start();
            view.ShowObjectContextMenu(400, 300);
            const qint64 took = clock.elapsed();
            QVERIFY2(took < 1000, qPrintable(QString::number(took)));
            QCOMPARE(menus, 1);
            QVERIFY(view.moduleRunBusy);
            QVERIFY(view.DownloadsBoxVisible() || MenusQML->downloadsShown);
            QTRY_VERIFY_WITH_TIMEOUT((view.processCalculations(), !view.moduleRunBusy), 30000);
            QCOMPARE(testsupport::readFile(home.data() + "/data/phobos.txt"), QByteArray(4000, 'p'));
            QCOMPARE(installedNames(home.data() + "/modules.ini"),
                     (QStringList{"core.zip:2", "phobos-deimos.zip:1"}));
            QTRY_VERIFY_WITH_TIMEOUT(!view.DownloadsBoxVisible(), 20000);
            view.pickForContextMenu = {};
            view.runContextMenu = {};
            MarkCleanExit();
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
    }

    // The view goes while a pack it asked for travels: the run is abandoned and the caller's
    // continuation never runs.
    void viewGoneDuringTheRun()
    {
        ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-view-modules-gone.zip");
        server.setFile("/packs/core.zip", zipfixture::bytes(scratch, {zipfixture::file("core.txt", "core")}));
        QFile::remove(scratch);
        LocalFileServer::Route silent;
        silent.mode = LocalFileServer::Mode::Silent;
        server.setRoute("/packs/extra.zip", silent);
        offerPacks(server, {corePack(), {.name = "extra.zip"}});
        bool answered = false;
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QVERIFY(!view.InstallModule("extra.zip", QString(), [&answered](bool) { answered = true; }));
            QTRY_VERIFY_WITH_TIMEOUT(server.requestedPaths().contains("/packs/extra.zip"), 20000);
            view.processCalculations();
            QVERIFY(view.moduleRunBusy);
            MarkCleanExit();
        }
        // Whatever is still queued for the gone view's objects runs now.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!answered);
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
    }
};

QTEST_MAIN(ViewModulesTest)
#include "test_view_modules.moc"
