// The download requests of the view with a loopback HTTP server standing for
// the maker's servers and the catalogue service: the four sky-survey channel
// forwarders and the Gaia forwarder hand their tile to the engine on their own
// channel (and nothing while the view closes), the Hubble pointing page is
// read into the records named "Hubble" (letter case ignored) or refused
// cleanly, and the sky-survey page receives the survey list.
#include "CachedFileBytes.h"
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "ViewHomeSupport.h"
#include "app/CrashReport.h"
#include "app/Endpoints.h"
#include "app/Units.h"
#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "solarsystem/TilePyramid.h"
#include "view/DownloadRules.h"
#include "view/OnlineParameters.h"
#include "view/Orvalon3View.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QQmlPropertyMap>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A page of the orientation service: the pointing is on the line with the picture's query.
QByteArray orientationPage(const QByteArray &ra, const QByteArray &dec)
{
    return "<html><body>\n<p>Hubble is observing</p>\n"
           "<img src=\"https://archive.example/cgi-bin/image?survey=dss2&amp;ra=" +
           ra + "&amp;dec=" + dec + "&amp;scale=0.5&amp;size=300\">\n</body></html>\n";
}
} // namespace

class ViewDownloadsTest : public QObject
{
    Q_OBJECT
    viewhome::ViewHome home;
    QOrvalon3View *view = nullptr;
    LocalFileServer server;
    QTemporaryDir data;

    DssTileRequest surveyRequest(double ra, double dec)
    {
        DssTileRequest r;
        r.ra = ra;
        r.dec = dec;
        r.url = server.url("/survey?r=AR&d=DEC&w=SIZE_DEG");
        r.server = QStringLiteral("Local");
        r.survey = QStringLiteral("poss2");
        r.dataDirectory = data.path();
        r.pending = true;
        return r;
    }

  private slots:
    void initTestCase()
    {
        viewhome::answerQuestionsQuietly();
        QVERIFY(data.isValid());
        QVERIFY(QDir().mkpath(data.filePath("cache/DSS/Local-poss2")));
        QVERIFY(QDir().mkpath(data.filePath("cache/Gaia_EDR3")));
        // No server of the internet: the start-up version check goes to a closed loopback port.
        onlineparams::SetWebServers(viewhome::closedServerRoot(), viewhome::closedServerRoot());
        view = new QOrvalon3View(QString(), QString());
        QVERIFY(view->internet);
        // The view reads the endpoints of its own data directory: the local server stands for them all.
        const QByteArray root = server.url("").toUtf8();
        testsupport::writeFile(view->mainDataDirectory + "/endpoints.ini",
                               "[Endpoints]\nmain=" + root + "\nsecond=" + root + "\nvizier=" + root + "\n");
        endpoints::Load(view->mainDataDirectory);
        QCOMPARE(endpoints::Base("main"), server.url(""));
    }
    void cleanupTestCase()
    {
        delete view;
        onlineparams::SetWebServers(QString(), QString());
        endpoints::ResetToBuiltIn();
        viewhome::restoreQuestions();
    }
    void init()
    {
        view->closing = false;
        view->QuittingApplication = false;
    }

    // Each survey forwarder uses its own channel: the tile is asked of the survey address and
    // stored under its name in the survey's cache folder.
    void surveyChannels_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<QString>("tile");
        QTest::newRow("channel 1") << 1 << 83.8 << -5.4 << "08348-0524";
        QTest::newRow("channel 2") << 2 << 10.5 << 41.25 << "01030+4115";
        QTest::newRow("channel 3") << 3 << 279.25 << 38.75 << "27915+3845";
        QTest::newRow("channel 4") << 4 << 201.5 << -43.0 << "20130-4300";
    }
    void surveyChannels()
    {
        QFETCH(int, channel);
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(QString, tile);
        const QByteArray picture = testsupport::pictureBytes("JPEG", 32, channel);
        server.setFile("/survey", picture);
        const int before = server.requestCount();
        const DssTileRequest request = surveyRequest(ra, dec);
        switch (channel) {
        case 1:
            view->DownloadDSS1(request);
            break;
        case 2:
            view->DownloadDSS2(request);
            break;
        case 3:
            view->DownloadDSS3(request);
            break;
        default:
            view->DownloadDSS4(request);
            break;
        }
        for (int c = 1; c <= 8; ++c)
            QCOMPARE(view->internet->channelDone[c], c != channel);
        QTRY_VERIFY_WITH_TIMEOUT(view->internet->channelDone[channel], 10000);
        QCOMPARE(server.requestCount(), before + 1);
        QVERIFY2(server.requestedPaths().last().contains(QStringLiteral("r=%1").arg(ra, 8, 'f', 5)),
                 qPrintable(server.requestedPaths().last()));
        const QString stored = data.filePath("cache/DSS/Local-poss2/" + tile + ".jpg");
        QCOMPARE(testsupport::readFile(stored), picture);
        QVERIFY(QFile::remove(stored));
    }

    // The Gaia forwarder asks the catalogue service on channel 7 for the tile's stars.
    void gaiaChannel()
    {
        server.setFile("/viz-bin/asu-txt", "10.1 41.1 13.5\n");
        GaiaTileRequest request;
        request.ra = 10.5;
        request.dec = 41.25;
        request.pending = true;
        request.dataDirectory = data.path();
        view->DownloadGaiaTile(request);
        QVERIFY(!view->internet->channelDone[7]);
        QTRY_VERIFY_WITH_TIMEOUT(view->internet->channelDone[7], 10000);
        QVERIFY2(server.requestedPaths().last().contains("Gmag>=13") ||
                     server.requestedPaths().last().contains("Gmag%3E=13"),
                 qPrintable(server.requestedPaths().last()));
        QCOMPARE(testsupport::readFile(data.filePath("cache/Gaia_EDR3/01030+4115.dat")),
                 QByteArray("10.1 41.1 13.5\n"));
    }

    // While the view closes, none of the five forwarders reaches the engine.
    void closingDropsRequests_data()
    {
        QTest::addColumn<bool>("quitting");
        QTest::newRow("view closing") << false;
        QTest::newRow("application quitting") << true;
    }
    void closingDropsRequests()
    {
        QFETCH(bool, quitting);
        (quitting ? view->QuittingApplication : view->closing) = true;
        server.setFile("/survey", "JPEG");
        const int before = server.requestCount();
        view->DownloadDSS1(surveyRequest(1.0, 1.0));
        view->DownloadDSS2(surveyRequest(2.0, 1.0));
        view->DownloadDSS3(surveyRequest(3.0, 1.0));
        view->DownloadDSS4(surveyRequest(4.0, 1.0));
        GaiaTileRequest gaia;
        gaia.ra = 5.0;
        gaia.pending = true;
        gaia.dataDirectory = data.path();
        view->DownloadGaiaTile(gaia);
        for (int c = 1; c <= 8; ++c)
            QVERIFY(view->internet->channelDone[c]);
        QTest::qWait(100);
        QCOMPARE(server.requestCount(), before);
        QVERIFY(downloads::ForwardAllowed(true, false));
        QVERIFY(!downloads::ForwardAllowed(false, false));
    }

    // The pointing page read, or refused without touching the result.
    void readPointing_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("raDeg");
        QTest::addColumn<double>("decDeg");
        QTest::newRow("pointing") << orientationPage("150.1234", "-2.5") << true << 150.1234 << -2.5;
        QTest::newRow("first line only")
            << orientationPage("12.5", "7.25") + orientationPage("99", "9") << true << 12.5 << 7.25;
        QTest::newRow("right ascension 0") << orientationPage("0", "12.5") << false << 0.0 << 0.0;
        QTest::newRow("declination 0") << orientationPage("33.3", "0") << false << 0.0 << 0.0;
        QTest::newRow("no pointing line") << QByteArray("<html>ra=12 dec=4</html>\n") << false << 0.0 << 0.0;
        QTest::newRow("not numbers") << orientationPage("abc", "def") << false << 0.0 << 0.0;
        QTest::newRow("declination beyond the pole") << orientationPage("120", "95") << false << 0.0 << 0.0;
        QTest::newRow("right ascension beyond a turn") << orientationPage("400", "10") << false << 0.0 << 0.0;
        QTest::newRow("not finite") << orientationPage("inf", "10") << false << 0.0 << 0.0;
        QTest::newRow("empty file") << QByteArray() << false << 0.0 << 0.0;
    }
    void readPointing()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, read);
        QFETCH(double, raDeg);
        QFETCH(double, decDeg);
        const QString path = downloads::HubbleOrientationPath(data.path());
        QCOMPARE(path, data.path() + "/orientation_hubble.dat");
        testsupport::writeFile(path, page);
        double ra = -7.0, dec = -7.0;
        QCOMPARE(downloads::ReadHubblePointing(path, ra, dec), read);
        if (read) {
            QCOMPARE_NEAR(ra, raDeg * units::DegreesToRadians, 1e-12);
            QCOMPARE_NEAR(dec, decDeg * units::DegreesToRadians, 1e-12);
        } else {
            QCOMPARE(ra, -7.0);
            QCOMPARE(dec, -7.0);
        }
        QFile::remove(path);
        QVERIFY(!downloads::ReadHubblePointing(path, ra, dec));
    }

    // The pointing goes into the records named Hubble, whichever lists hold one.
    void hubbleRecords_data()
    {
        QTest::addColumn<bool>("asObject");
        QTest::addColumn<QString>("satelliteName");
        QTest::newRow("satellite only, lower case") << false << "hubble";
        QTest::newRow("additional object only") << true << "ISS";
        QTest::newRow("both") << true << "HUBBLE";
        QTest::newRow("neither") << false << "ISS";
    }
    void hubbleRecords()
    {
        QFETCH(bool, asObject);
        QFETCH(QString, satelliteName);
        server.setFile("/datas/orientation_hubble.dat", orientationPage("201.365", "-43.019"));
        view->ObjetsSupDef.assign(2, {});
        view->ObjetsSupDef[0].name = QStringLiteral("Voyager 1");
        view->ObjetsSupDef[1].name = asObject ? QStringLiteral("Hubble") : QStringLiteral("Cassini");
        view->Satellites.assign(2, {});
        view->Satellites[0].name = QStringLiteral("NOAA 19");
        view->Satellites[1].name = satelliteName;
        const int before = server.requestCount();
        view->LoadHubbleOrientation(2461000.25);
        QCOMPARE(view->lastHubbleLoadJd, 2461000.25);
        const bool any = asObject || satelliteName.compare("Hubble", Qt::CaseInsensitive) == 0;
        QCOMPARE(view->hubblePageAsked, any);
        // Asked only: the tick's cloud and Hubble step takes the page up once it has arrived.
        if (any)
            QTRY_VERIFY_WITH_TIMEOUT(view->hubblePageArrived, 30000);
        view->RefreshCloudsAndHubble(CalculsAstronomiques::JourJulienMaintenant());
        QVERIFY(!view->hubblePageAsked);
        QCOMPARE(server.requestCount(), before + (any ? 1 : 0));
        const double ra = 201.365 * units::DegreesToRadians, dec = -43.019 * units::DegreesToRadians;
        QCOMPARE(view->ObjetsSupDef[1].attitude[0], asObject ? ra : 0.0);
        QCOMPARE(view->ObjetsSupDef[1].attitude[1], asObject ? dec : 0.0);
        const bool satellite = satelliteName.compare("Hubble", Qt::CaseInsensitive) == 0;
        QCOMPARE(view->Satellites[1].orientation[0], satellite ? ra : 0.0);
        QCOMPARE(view->Satellites[1].orientation[1], satellite ? dec : 0.0);
        QCOMPARE(view->ObjetsSupDef[0].attitude[0], 0.0);
        QCOMPARE(view->Satellites[0].orientation[0], 0.0);
        if (any)
            QVERIFY(QFile::exists(view->tempDirectory + "/orientation_hubble.dat"));
    }

    // A broken page or a refused download keeps the previous pointing.
    void brokenPageKeepsThePointing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("right ascension 0") << 200 << orientationPage("0", "12.0");
        QTest::newRow("no pointing") << 200 << QByteArray("<html>maintenance</html>\n");
        QTest::newRow("not found") << 404 << orientationPage("10", "10");
    }
    void brokenPageKeepsThePointing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, page);
        view->ObjetsSupDef.assign(1, {});
        view->ObjetsSupDef[0].name = QStringLiteral("Hubble");
        view->ObjetsSupDef[0].attitude = {1.25, 0.5};
        view->Satellites.assign(1, {});
        view->Satellites[0].name = QStringLiteral("HUBBLE");
        view->Satellites[0].orientation[0] = 1.25;
        view->Satellites[0].orientation[1] = 0.5;
        LocalFileServer::Route route;
        route.status = status;
        route.body = page;
        server.setRoute("/datas/orientation_hubble.dat", route);
        view->LoadHubbleOrientation(2461001.0);
        QTRY_VERIFY_WITH_TIMEOUT(view->hubblePageArrived, 30000);
        view->RefreshCloudsAndHubble(CalculsAstronomiques::JourJulienMaintenant());
        QVERIFY(!view->hubblePageAsked);
        QCOMPARE(view->ObjetsSupDef[0].attitude[0], 1.25);
        QCOMPARE(view->ObjetsSupDef[0].attitude[1], 0.5);
        QCOMPARE(view->Satellites[0].orientation[0], 1.25);
        QCOMPARE(view->Satellites[0].orientation[1], 0.5);
    }

    // The sky-survey page gets the servers and the image types of the chosen server up to the first
    // one without a name; an empty server setting takes the first server, one that no longer exists
    // gives no types and both indexes 0.
    void surveyPage_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<int>("serverIndex");
        QTest::addColumn<int>("typeIndex");
        const QStringList stsciTypes{"poss2ukstu_red", "poss1_blue"};
        QTest::newRow("chosen server and type") << "STScI"
                                                << "poss1_blue" << stsciTypes << 0 << 1;
        QTest::newRow("no server yet") << ""
                                       << "poss2ukstu_red" << stsciTypes << 0 << 0;
        QTest::newRow("type beyond the gap") << "STScI"
                                             << "after a gap" << stsciTypes << 0 << 0;
        QTest::newRow("second server") << "ESO"
                                       << "poss1_blue" << QStringList{"dss2"} << 1 << 0;
        QTest::newRow("server gone") << "Palomar"
                                     << "poss1_blue" << QStringList() << 0 << 0;
    }
    void surveyPage()
    {
        QFETCH(QString, server);
        QFETCH(QString, mode);
        QFETCH(QStringList, types);
        QFETCH(int, serverIndex);
        QFETCH(int, typeIndex);
        QVERIFY(MenusQML);
        DefDSS first;
        first.server = QStringLiteral("STScI");
        first.types[0] = {QStringLiteral("poss2ukstu_red"), QStringLiteral("https://a/AR"),
                          QStringLiteral("false")};
        first.types[1] = {QStringLiteral("poss1_blue"), QStringLiteral("https://b/AR"),
                          QStringLiteral("true")};
        first.types[3] = {QStringLiteral("after a gap"), QStringLiteral("https://c"),
                          QStringLiteral("false")};
        DefDSS second;
        second.server = QStringLiteral("ESO");
        second.types[0] = {QStringLiteral("dss2"), QStringLiteral("https://d"), QStringLiteral("false")};
        view->DssServer = server;
        view->DssMode = mode;
        view->TransparenceDSS = 0.25;
        view->DisplayDSS({first, second}, 400);
        QCOMPARE(MenusQML->openedScreens.last(), QStringLiteral("ShowDSSMenu"));
        QObject *page = MenusQML->anchorConfiguration;
        QCOMPARE(page->property("dss_servers").toStringList(), (QStringList{"STScI", "ESO"}));
        QCOMPARE(page->property("dss_types").toStringList(), types);
        QCOMPARE(page->property("currentIndexServer").toInt(), serverIndex);
        QCOMPARE(page->property("currentIndexType").toInt(), typeIndex);
        QCOMPARE(MenusQML->pageSettings->value(QStringLiteral("transparence_dss")).toDouble(), 0.25);
        QCOMPARE(view->DssServer, server); // the page's choice of a first server is not a setting
        QVERIFY(MenusQML->raiseRequested);
        MenusQML->CloseAll();
    }

    // The surface-tile downloads of the time step pause while the pointer moves and start again once
    // more than ten ticks have passed since the last move (and 300 ms since the last interaction).
    void surfaceTilesResumeAfterThePointerMoved()
    {
        QOrvalon3View &v = *view;
        v.CreateSceneWorkers(); // the scene start-up's tile pipeline
        QVERIFY(v.tilePyramid);
        v.TexturesHR = true;
        v.journeyPending = -1;
        v.landingDescent = v.landingOnGround = false;
        v.Planetarium = true; // the Moon's tiles
        v.tilePyramid->ActivateTile(1, 0, 0);
        const auto tileRequests = [this] {
            int n = 0;
            for (const QString &path : server.requestedPaths())
                n += path.contains(QStringLiteral("/datas/textureshr2/")) ? 1 : 0;
            return n;
        };
        const int before = tileRequests();
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 150), QPointF(200, 150), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&v, &move);
        QCOMPARE(v.ticksSinceMouseMove, qint64(0));
        // The very next ticks download nothing: the pointer has just moved.
        for (int t = 0; t < 5; ++t)
            v.processCalculations();
        QCOMPARE(tileRequests(), before);
        // The ticks go on as the calculation timer runs them: the tile is asked of the main server.
        QTRY_VERIFY_WITH_TIMEOUT((v.processCalculations(), tileRequests() > before), 20000);
        QVERIFY(v.ticksSinceMouseMove > 10);
        QTRY_VERIFY_WITH_TIMEOUT(v.internet->channelDone[5], 10000);
        v.TexturesHR = false;
    }
};

QTEST_MAIN(ViewDownloadsTest)
#include "test_view_downloads.moc"
