// The calculation tick against loopback servers that are silent or slow: the
// mirror's existence check of a sky-survey picture, the half-daily news
// lookup, and a module pack chosen on the modules page (the same run as the
// fortnightly orbital refresh) are started by the tick and end by signal. The
// real tick runs every 20 ms meanwhile; the longest gap between two ticks stays
// short, and each answer is taken up by a tick after it came. The lessons
// pack asked for by the home box travels while the ticks go on, and the lessons
// open at the tick that sees it installed.
#include "CachedFileBytes.h"
#include "LocalFileServer.h"
#include "PackCatalogueSupport.h"
#include "TestSupport.h"
#include "TickRecorder.h"
#include "TlsTestAuthority.h"
#include "ViewHomeSupport.h"
#include "ZipFixture.h"

#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/Endpoints.h"
#include "app/SessionTracking.h"
#include "app/TransferBounds.h"
#include "astro/TYPE.h"
#include "ephemeris/ConstellationNameTables.h"
#include "network/Internet.h"
#include "network/ModuleInstaller.h"
#include "screens/ClassMenusQML.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"
#include "view/QuitGate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace viewhome;

namespace
{

// The longest gap between two ticks while a silent peer is asked (ms). A tick held by the peer
// would wait for the whole time-out of its request, the mirror check's 2 s at the least. These
// views draw no frame, so every tick works out the brightness of all the catalogue's stars: on a
// loaded machine such a tick takes more than 100 ms now and then (127 ms seen in a CI run).
constexpr qint64 kLongestTickGapWithSilentPeer = 1000;

} // namespace

class TickNetworkWaitsTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { answerQuestionsQuietly(); }
    void cleanupTestCase()
    {
        restoreQuestions();
        endpoints::ResetToBuiltIn();
        onlineparams::SetWebServers(QString(), QString());
    }
    void init()
    {
        g_boxes.clear();
        g_boxTexts.clear();
        quitgate::Reset();
    }

    // The maker's mirror accepts the connection and never answers: the check gives up after its
    // 2 s on its own, the ticks keep coming meanwhile, and the picture then comes from the survey
    // service, asked at a tick after the answer.
    void silentMirrorNeverHoldsTheTick()
    {
        ViewHome home;
        TlsTestAuthority tls;
        QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
        const QSslConfiguration config = tls.serverConfiguration();
        LocalFileServer survey(&config);
        const QByteArray picture = testsupport::pictureBytes("JPEG");
        survey.setFile("/survey", picture);
        QTcpServer mirror; // never serviced: the system accepts, no handshake ever comes
        QVERIFY(mirror.listen(QHostAddress::LocalHost));
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        testsupport::writeFile(
            view.mainDataDirectory + "/endpoints.ini",
            QStringLiteral("[Endpoints]\nsecond=https://127.0.0.1:%1\n").arg(mirror.serverPort()).toUtf8());
        endpoints::Load(view.mainDataDirectory);
        QVERIFY(view.internet);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[5], 60000);

        // The sky-survey pictures as the user turns them on, the mirror allowed.
        DefDSS server;
        server.server = QStringLiteral("srv");
        server.types[0] = {QStringLiteral("red"), survey.url(QStringLiteral("/survey?r=AR&d=DEC&p=PIXELS")),
                           QStringLiteral("false")};
        view.skySurveyServers = {server};
        view.DssServer = QStringLiteral("srv");
        view.DssMode = QStringLiteral("red");
        view.CacheDSS = true;
        const double now = CalculsAstronomiques::JourJulienMaintenant();
        view.LastOrbitalParametersDownload = now;
        view.LastNewsDownload = now;
        const QString cache = view.RepertoireDonnees + "/cache/DSS/srv-red";
        QDir().mkpath(cache);

        // The scheduler's request for channel 2 within a tick (its choice of tile needs a drawn
        // frame; the request it makes is this one), then the real tick at every step.
        bool asked = false;
        int ticksAfterCheck = -1;
        TickRecorder ticks(view, [&] {
            if (!asked) {
                asked = true;
                view.dssRequests[2] = DssChannelRequest{10.0,
                                                        -3.0,
                                                        server.server,
                                                        "red",
                                                        view.DssOptions,
                                                        server.types[0].url,
                                                        "false",
                                                        view.CacheDSS,
                                                        view.UseProxy,
                                                        view.RepertoireDonnees,
                                                        true};
                view.DownloadDSSChannel(2, view.dssRequests[2]);
            }
            if (ticksAfterCheck >= 0)
                ++ticksAfterCheck;
            else if (mirror.hasPendingConnections())
                ticksAfterCheck = 0;
        });
        QTRY_VERIFY_WITH_TIMEOUT(ticksAfterCheck >= 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(ticksAfterCheck >= 50, 20000);
        // The check is still on its way: no transfer yet, the channel busy.
        QCOMPARE(survey.requestCount(), 0);
        QVERIFY(!view.internet->channelDone[2]);
        QTRY_VERIFY_WITH_TIMEOUT(survey.requestCount() >= 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cache + "/01000-0300.jpg"), 20000);
        ticks.stop();
        QVERIFY2(ticks.longestGap() < kLongestTickGapWithSilentPeer,
                 qPrintable(QString::number(ticks.longestGap())));
        QVERIFY(survey.requestedPaths().first().startsWith("/survey?r="));
        QCOMPARE(testsupport::readFile(cache + "/01000-0300.jpg"), picture);
        view.internet->ResetChannels();
        endpoints::ResetToBuiltIn();
        MarkCleanExit();
    }

    // The survey answers a page of text where the picture is asked (a busy service's page): the tick
    // that takes it up keeps nothing under the tile's name and the scheduler's requests of the tile at
    // the next ticks send nothing; once the back-off (the row's, 2 s here) has passed the tile is
    // asked again, and the picture the survey then gives is kept.
    void badSurveyAnswerIsAskedAgainLater()
    {
        ViewHome home;
        LocalFileServer survey;
        survey.setFile("/survey", "<html><body>Service busy</body></html>\n");
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        TransferBounds row = BoundsOf(Carried::SkySurvey);
        row.refusedRetryMs = 2000;
        ReplaceTransferBounds(Carried::SkySurvey, row);
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        QVERIFY(view.internet);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[5], 60000);
        DefDSS server;
        server.server = QStringLiteral("srv");
        server.types[0] = {QStringLiteral("red"), survey.url(QStringLiteral("/survey?r=AR&d=DEC&p=PIXELS")),
                           QStringLiteral("false")};
        view.skySurveyServers = {server};
        view.DssServer = QStringLiteral("srv");
        view.DssMode = QStringLiteral("red");
        view.CacheDSS = false;
        const double now = CalculsAstronomiques::JourJulienMaintenant();
        view.LastOrbitalParametersDownload = now;
        view.LastNewsDownload = now;
        const QString cache = view.RepertoireDonnees + "/cache/DSS/srv-red";
        QDir().mkpath(cache);
        const QString tile = cache + "/01000-0300.jpg";

        // The scheduler's request of the tile at every tick while its file is not there and channel 2
        // is idle (its choice of tile needs a drawn frame; the request it makes is this one).
        TickRecorder ticks(view, [&] {
            if (QFile::exists(tile) || !view.internet->channelDone[2])
                return;
            view.dssRequests[2] = DssChannelRequest{10.0,
                                                    -3.0,
                                                    server.server,
                                                    "red",
                                                    view.DssOptions,
                                                    server.types[0].url,
                                                    "false",
                                                    view.CacheDSS,
                                                    view.UseProxy,
                                                    view.RepertoireDonnees,
                                                    true};
            view.DownloadDSSChannel(2, view.dssRequests[2]);
        });
        QTRY_VERIFY_WITH_TIMEOUT(survey.requestCount() == 1 && view.internet->channelDone[2], 20000);
        QVERIFY(!view.internet->channelSucceeded[2]);
        // Some 10 ticks asking meanwhile send nothing, and keep nothing.
        const int ticked = ticks.ticks();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.ticks() >= ticked + 10, 20000);
        QCOMPARE(survey.requestCount(), 1);
        QTRY_COMPARE(QDir(cache).entryList(QDir::Files), QStringList());
        const QByteArray picture = testsupport::pictureBytes("JPEG");
        survey.setFile("/survey", picture);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tile), 20000);
        ticks.stop();
        QCOMPARE(survey.requestCount(), 2);
        QCOMPARE(testsupport::readFile(tile), picture);
        view.internet->ResetChannels();
        RestoreTransferBounds();
        MarkCleanExit();
    }

    // The information service never answers the news lookup: the tick that asks goes on at once
    // and the ticks keep coming; the lookup that ends without an answer changes nothing, and an
    // answer that comes is read by the tick after it.
    void silentNewsServerNeverHoldsTheTick()
    {
        ViewHome home;
        TlsTestAuthority tls;
        QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
        const QSslConfiguration config = tls.serverConfiguration();
        LocalFileServer server(&config);
        LocalFileServer::Route silent;
        silent.mode = LocalFileServer::Mode::Silent;
        server.setRoute("/consultation.php", silent);
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        testsupport::writeFile(view.mainDataDirectory + "/endpoints.ini",
                               "[Endpoints]\ninformation=" + server.url("").toUtf8() + "\n");
        endpoints::Load(view.mainDataDirectory);
        QVERIFY(view.internet);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[8], 60000);
        const double now = CalculsAstronomiques::JourJulienMaintenant();
        view.LastOrbitalParametersDownload = now;
        view.LastNewsDownload = now - 1.0;
        view.images = 101;
        view.News2Articles.clear();

        int ticksAfterRequest = 0;
        TickRecorder ticks(view, [&] {
            if (server.requestCount() > 0)
                ++ticksAfterRequest;
        });
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() == 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(ticksAfterRequest >= 75, 20000);
        ticks.stop();
        QVERIFY2(ticks.longestGap() < kLongestTickGapWithSilentPeer,
                 qPrintable(QString::number(ticks.longestGap())));
        QVERIFY(view.newsAnswerAsked);
        QVERIFY(!view.newsAnswerArrived);
        QCOMPARE(view.LastNewsDownload, now - 1.0);
        QCOMPARE(server.requestCount(), 1);

        // The lookup that never came ends with the channels' reset: nothing is read or recorded.
        view.internet->ResetChannels();
        QVERIFY(view.newsAnswerArrived);
        view.processCalculations();
        QVERIFY(!view.newsAnswerAsked);
        QCOMPARE(view.LastNewsDownload, now - 1.0);
        QVERIFY(view.News2Articles.empty());
        endpoints::ResetToBuiltIn();
        MarkCleanExit();
    }

    // A lesson step that reads the locked constellation's description asks the encyclopedia
    // service once; the answer trickles in while the tick keeps its beat, and the step's text
    // becomes the description once it has come.
    void lessonDescriptionNeverHoldsTheTick()
    {
        ViewHome home;
        TlsTestAuthority tls;
        QVERIFY2(tls.isValid(), qPrintable(tls.errorText()));
        const QSslConfiguration config = tls.serverConfiguration();
        LocalFileServer server(&config);
        LocalFileServer::Route slow;
        slow.body = "[RESULT]\r\nname_en=\"Orion\"\r\nwiki_simpl_en=\"The hunter of the winter sky.\"\r\n";
        slow.mode = LocalFileServer::Mode::Trickle;
        slow.trickleBytes = 4;
        slow.trickleIntervalMs = 100;
        server.setRoute("/consultation.php", slow);
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
        QOrvalon3View view{QString(), QString()};
        view.CloseSplash();
        testsupport::writeFile(view.mainDataDirectory + "/endpoints.ini",
                               "[Endpoints]\ninformation=" + server.url("").toUtf8() + "\n");
        endpoints::Load(view.mainDataDirectory);
        QVERIFY(view.internet);
        QTRY_VERIFY_WITH_TIMEOUT(view.internet->channelDone[8], 60000);
        const double now = CalculsAstronomiques::JourJulienMaintenant();
        view.LastOrbitalParametersDownload = now;
        view.LastNewsDownload = now;
        view.images = 101;

        const QString lesson = view.RepertoireDonnees + "/learning/orion.html";
        testsupport::writeFile(lesson, "[ELEMENT_0]\ntext_en=Orion stands high in the south.\n"
                                       "read_description=true\nshow_window=false\n");
        view.StartLessonFromPage(lesson);
        QVERIFY(view.LancerLeCours);
        view.speechEnabled = false;
        // The course's "locate" locks a constellation above the horizon; here it is Orion.
        qint64 orion = -1;
        for (std::size_t i = 0; i < ConstellationNames.size(); ++i)
            if (ConstellationNames[i].NomLatin == QLatin1String("Orion"))
                orion = qint64(i);
        QVERIFY(orion >= 0);
        view.locked.index = orion;
        view.locked.kind = TYPE_CONSTELLATION;

        TickRecorder ticks(view);
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() == 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(view.lessonLookup.finished, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.ticks() > 5, 20000);
        ticks.stop();
        QVERIFY2(ticks.longestGap() < 100, qPrintable(QString::number(ticks.longestGap())));
        QCOMPARE(view.lessonLookup.text, QStringLiteral("The hunter of the winter sky."));
        // Asked once, although the step is taken again at every tick.
        QCOMPARE(server.requestCount(), 1);
        QVERIFY(server.requestedPaths().first().contains("type=const"));
        QVERIFY(view.LancerLeCours);
        QCOMPARE(view.lessonStep, 0);
        view.StopLearningCourse();
        QVERIFY(!view.lessonLookup.started);
        endpoints::ResetToBuiltIn();
        MarkCleanExit();
    }

    // A pack ticked on the modules page travels slowly: the tick that applies the choice starts the
    // run and goes on; the pack's progress is given as it travels; the pack is unpacked and
    // recorded, and a tick after the run's end reloads the definitions.
    void moduleChoiceNeverHoldsTheTick()
    {
        ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-tick-waits-scratch.zip");
        QByteArray noise(12000, '\0');
        QRandomGenerator random(7);
        for (char &c : noise)
            c = char(random.bounded(256));
        server.setFile("/packs/core.zip", zipfixture::bytes(scratch, {zipfixture::file("core.txt", "core")}));
        LocalFileServer::Route slow;
        slow.body = zipfixture::bytes(scratch, {zipfixture::file("extra/e.bin", noise)});
        slow.mode = LocalFileServer::Mode::Trickle;
        slow.trickleBytes = 400;
        slow.trickleIntervalMs = 50;
        server.setRoute("/packs/extra.zip", slow);
        QFile::remove(scratch);
        offerPacks(server, {corePack(), {.name = "extra.zip", .sizeKb = slow.body.size() / 1024}});
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QVERIFY(MenusQML);
            QVERIFY(!QFile::exists(home.data() + "/extra/e.bin"));
            const double now = CalculsAstronomiques::JourJulienMaintenant();
            view.LastOrbitalParametersDownload = now;
            view.LastNewsDownload = now;
            view.locked.index = 3;

            // The box's first bar as the run sets it, while the pack travels.
            MenusQML->moduleAnswers = QStringList{"Y"};
            MenusQML->applyModuleChoices = true;
            // The gaps count while the run is on its way (its start and the reload of the
            // definitions after it read the disk).
            int ticksWhileRunning = 0;
            bool running = false;
            TickRecorder ticks(
                view,
                [&] {
                    running = view.moduleRun && !view.moduleRun->Ended();
                    if (running)
                        ++ticksWhileRunning;
                },
                &running);
            QTRY_VERIFY_WITH_TIMEOUT(view.moduleRunBusy, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.data() + "/extra/e.bin"), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(!view.moduleRunBusy, 20000);
            ticks.stop();
            QVERIFY2(ticks.longestGap() < 100, qPrintable(QString::number(ticks.longestGap())));
            QVERIFY2(ticksWhileRunning >= 20, qPrintable(QString::number(ticksWhileRunning)));
            QCOMPARE(testsupport::readFile(home.data() + "/extra/e.bin"), noise);
            // The progress went through the transfer (the line written with each bar update):
            // some value strictly between 0 and 100 was given.
            const QStringList progress =
                fileLines(home.data() + "/orvalon3.log")
                    .filter(QRegularExpression("Downloading extra.zip pack v1 \\(\\d+ %\\)"));
            QVERIFY2(std::any_of(progress.begin(), progress.end(),
                                 [](const QString &line) {
                                     const int percent = line.section('(', -1).section(' ', 0, 0).toInt();
                                     return percent > 0 && percent < 100;
                                 }),
                     qPrintable(progress.join('\n')));
            // The tick after the run's end reloaded the definitions and unlocked the view.
            QCOMPARE(view.locked.index, qint64(-1));
            QVERIFY(!view.moduleRun);
            QSettings modules(home.data() + "/modules.ini", QSettings::IniFormat);
            QCOMPARE(modules.value("file_1/name").toString(), QStringLiteral("extra.zip"));
            MarkCleanExit();
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
    }

    // The home box's "learning" tile while the lessons pack is missing: the tick that serves the
    // word asks for the pack and goes on; the pack trickles in over about 3 s while the ticks keep
    // coming, and the tick that takes up the run's end loads the lessons and opens their box.
    void learningPackNeverHoldsTheTick()
    {
        ViewHome home;
        LocalFileServer server;
        const QString scratch = QDir::temp().filePath("orvalon3-tick-waits-learning.zip");
        QByteArray noise(12000, '\0');
        QRandomGenerator random(11);
        for (char &c : noise)
            c = char(random.bounded(256));
        server.setFile("/packs/core.zip", zipfixture::bytes(scratch, {zipfixture::file("core.txt", "core")}));
        LocalFileServer::Route slow;
        slow.body = zipfixture::bytes(
            scratch,
            {zipfixture::file("learning/learning.ini", "[LEARNING_0]\nelement_en=Orion tour\nlink=1\n"),
             zipfixture::file("learning/noise.bin", noise)});
        slow.mode = LocalFileServer::Mode::Trickle;
        slow.trickleBytes = 400;
        slow.trickleIntervalMs = 100;
        server.setRoute("/packs/learning.zip", slow);
        QFile::remove(scratch);
        offerPacks(server, {corePack(), {.name = "learning.zip", .sizeKb = slow.body.size() / 1024}});
        {
            QOrvalon3View view{QString(), QString()};
            view.CloseSplash();
            QVERIFY(MenusQML);
            QVERIFY(!QFile::exists(home.data() + "/learning/learning.ini"));
            const double now = CalculsAstronomiques::JourJulienMaintenant();
            view.LastOrbitalParametersDownload = now;
            view.LastNewsDownload = now;
            QVERIFY(view.LessonsList.empty());
            // The lessons page the box shows, its list of lessons in place of the marker.
            QVERIFY(testsupport::writeFile(view.RepertoireDonnees + "/html/en/learning.html",
                                           "<html><body>Lessons: RESUME_COURS</body></html>"));
            // What the first drawn frame leaves (this platform draws none): the tick serves the boxes.
            view.firstFrameDrawn = true;

            TickRecorder ticks(view);
            view.OpenPresentationBox(true);
            QTRY_VERIFY_WITH_TIMEOUT(MenusQML->homeBox.window && MenusQML->homeBox.window->isVisible(),
                                     20000);
            QObject *bridge = MenusQML->anchorPresentation;
            QVERIFY(bridge);
            // The tile's click, as the home box's document sends it.
            QVERIFY(QMetaObject::invokeMethod(bridge, "checkSelection",
                                              Q_ARG(QString, QStringLiteral("learning"))));
            QTRY_VERIFY_WITH_TIMEOUT(view.moduleRunBusy, 20000);
            // The pack is on its way: nothing of the lessons yet, the ticks go on.
            QTRY_VERIFY_WITH_TIMEOUT(server.requestedPaths().contains("/packs/learning.zip"), 20000);
            const int ticksAtRequest = ticks.ticks();
            QTRY_VERIFY_WITH_TIMEOUT(ticks.ticks() >= ticksAtRequest + 20, 20000);
            QVERIFY(view.moduleRunBusy);
            QVERIFY(view.LessonsList.empty());
            QVERIFY(!MenusQML->openedScreens.contains(QStringLiteral("ShowBox")));

            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.data() + "/learning/learning.ini"), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(MenusQML->openedScreens.contains(QStringLiteral("ShowBox")), 20000);
            ticks.stop();
            QVERIFY2(ticks.longestGap() < 1000, qPrintable(QString::number(ticks.longestGap())));
            QVERIFY(!view.moduleRunBusy);
            QCOMPARE(view.LessonsList.size(), std::size_t(1));
            QCOMPARE(view.LessonsList[0].titleEn, QStringLiteral("Orion tour"));
            QCOMPARE(MenusQML->lastOpened, QStringLiteral("ShowBox"));
            QVERIFY2(MenusQML->lastOpenedArgs.value(1).toString().contains("Orion tour"),
                     qPrintable(MenusQML->lastOpenedArgs.value(1).toString()));
            QCOMPARE(testsupport::readFile(home.data() + "/learning/noise.bin"), noise);
            QCOMPARE(server.requestedPaths().count("/packs/learning.zip"), 1);
            const QStringList log = fileLines(home.data() + "/orvalon3.log");
            QVERIFY(!log.contains("ERROR: module learning.zip is not installed"));
            MarkCleanExit();
        }
        onlineparams::SetWebServers(closedServerRoot(), closedServerRoot());
    }
};

QTEST_MAIN(TickNetworkWaitsTest)
#include "test_tick_network_waits.moc"
