// Sky-survey and Gaia tile downloads: tile names, the survey and catalogue
// addresses, and the transfers from a loopback HTTPS server (on a thread of
// its own) that plays the maker's mirror, a survey service and the catalogue
// service. The mirror's answer is taken up at a later step of the caller's
// tick, which a 20 ms timer stands for here.
#include "CachedFileBytes.h"
#include "TestSupport.h"
#include "ThreadedTlsServer.h"
#include "TlsTestAuthority.h"

#include "app/Basic.h"
#include "app/Endpoints.h"
#include "app/TransferBounds.h"
#include "network/Internet.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{
QStringList g_boxes; // "title|text" of the boxes shown
int recordBox(int, const QString &title, const QString &text)
{
    g_boxes << title + QLatin1Char('|') + text;
    return 0;
}

// The survey's and the mirror's pictures and the mirror's tile of the tile 01030-0315 (made once the
// application exists, in initTestCase).
QByteArray kJpeg, kMirrorJpeg, kBin;
const QByteArray kCatalogue = "_RAJ2000 _DECJ2000 Gmag\n"
                              "10.12345 -3.20000 13.512\n"
                              "10.54321 -3.31000 17.004\n"
                              "11.20000 -3.10000 14.100\n";

// Stands for the view's tick: every 20 ms the engine takes up the mirror answers that came.
struct TileTick {
    QTimer timer;
    explicit TileTick(Internet &engine)
    {
        QObject::connect(&timer, &QTimer::timeout, &engine, [&engine] { engine.ContinueTileDownloads(); });
        timer.start(20);
    }
};
} // namespace

class SkyTileDownloadsTest : public QObject
{
    Q_OBJECT
  private:
    std::unique_ptr<TlsTestAuthority> tls;
    std::unique_ptr<ThreadedTlsServer> server;
    QTemporaryDir dir;

    // The maker's mirror and the catalogue service are the loopback server.
    void pointEndpoints()
    {
        testsupport::writeFile(dir.filePath("endpoints.ini"),
                               "[Endpoints]\nsecond=" + server->base().toUtf8() +
                                   "\nvizier=" + server->base().toUtf8() + "\n");
        endpoints::Load(dir.path());
    }
    DssTileRequest surveyRequest(bool mirror) const
    {
        DssTileRequest request;
        request.ra = 10.5;
        request.dec = -3.25;
        request.server = QStringLiteral("srv");
        request.survey = QStringLiteral("red");
        request.url = server->url(QStringLiteral("/survey?r=AR&d=DEC&s=SIZE_DEG&p=PIXELS&t=TYPE"));
        request.cache = mirror;
        request.dataDirectory = dir.path();
        request.pending = true;
        return request;
    }
    GaiaTileRequest gaiaRequest(bool mirror) const
    {
        return GaiaTileRequest{10.5, -3.25, true, false, mirror, dir.path()};
    }
    QString surveyTilePath() const { return dir.filePath("cache/DSS/srv-red/01030-0315"); }
    QString gaiaTilePath() const { return dir.filePath("cache/Gaia_EDR3/01030-0315"); }
    void clearCache()
    {
        QDir(dir.filePath("cache")).removeRecursively();
        QDir().mkpath(dir.filePath("cache/DSS/srv-red"));
        QDir().mkpath(dir.filePath("cache/Gaia_EDR3"));
    }
    static void startSurvey(Internet &engine, int channel, const DssTileRequest &request)
    {
        switch (channel) {
        case 1:
            engine.DownloadDSSTile1(request);
            break;
        case 2:
            engine.DownloadDSSTile2(request);
            break;
        case 3:
            engine.DownloadDSSTile3(request);
            break;
        default:
            engine.DownloadDSSTile4(request);
            break;
        }
    }
    QStringList requestsSince(qsizetype first) const
    {
        QStringList lines;
        const QList<QByteArray> all = server->requestLines();
        for (qsizetype n = first; n < all.size(); ++n)
            lines << QString::fromUtf8(all[n]);
        return lines;
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        kJpeg = testsupport::pictureBytes("JPEG", 48, 1);
        kMirrorJpeg = testsupport::pictureBytes("JPEG", 40, 2);
        kBin = testsupport::gaiaTileBytes(QStringLiteral("01030-0315"), 300);
        tls = std::make_unique<TlsTestAuthority>();
        QVERIFY2(tls->isValid(), qPrintable(tls->errorText()));
        server = std::make_unique<ThreadedTlsServer>(tls->serverConfiguration(), true);
        server->setRoute(QStringLiteral("/survey"), {200, kJpeg, 0});
        server->setRoute(QStringLiteral("/orvalon3/datas/DSS/srv-red/01030-0315.jpg"), {200, kMirrorJpeg, 0});
        server->setRoute(QStringLiteral("/viz-bin/asu-txt"), {200, kCatalogue, 0});
        server->setRoute(QStringLiteral("/orvalon3/datas/Gaia_EDR3/01030-0315.bin"), {200, kBin, 0});
        pointEndpoints();
        SetMessageBoxFunction(recordBox);
    }
    void cleanupTestCase()
    {
        SetMessageBoxFunction(nullptr);
        endpoints::ResetToBuiltIn();
        server.reset();
        tls.reset();
    }

    void tileStems_data()
    {
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<QString>("stem");
        QTest::newRow("10.5 -3.25") << 10.5 << -3.25 << "01030-0315";
        QTest::newRow("just below the equator") << 10.5 << -0.5 << "01030-0030";
        QTest::newRow("on the equator") << 10.5 << 0.0 << "01030+0000";
        QTest::newRow("north, two-digit degrees") << 123.75 << 45.1 << "12345+4506";
        QTest::newRow("fraction that is not exact in binary") << 0.35 << 2.35 << "00021+0221";
        QTest::newRow("RA past 360") << 361.0 << -89.0 << "00100-8900";
    }
    void tileStems()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(QString, stem);
        QCOMPARE(Internet::TileStem(ra, dec), stem);
    }

    void surveyUrls_data()
    {
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<QString>("url");
        // SIZE_DEG is |cos(Dec - 0.5 deg)|, PIXELS 2000 times it (2000 itself is 1999).
        QTest::newRow("Dec 0.5: full width") << 10.5 << 0.5 << "r=10.50000&d= 0.50000&s=1.00000&p=1999&t=";
        QTest::newRow("RA 5: one space") << 5.0 << -3.25 << "r= 5.00000&d=-3.25000&s=0.99786&p=1996&t=";
        QTest::newRow("Dec 60.5: half") << 200.25 << 60.5 << "r=200.25000&d=60.50000&s=0.50000&p=1000&t=";
        QTest::newRow("Dec 85.5: narrow") << 0.0 << 85.5 << "r= 0.00000&d=85.50000&s=0.08716&p= 174&t=";
    }
    void surveyUrls()
    {
        QFETCH(double, ra);
        QFETCH(double, dec);
        QFETCH(QString, url);
        QCOMPARE(Internet::SurveyTileUrl(QStringLiteral("r=AR&d=DEC&s=SIZE_DEG&p=PIXELS&t=TYPE"), ra, dec),
                 url);
    }

    void catalogueQuery()
    {
        const QString base = server->base();
        QCOMPARE(Internet::GaiaCatalogueQuery(10.5, -3.25),
                 base + "/viz-bin/asu-txt?-source=I/350/gaiaedr3&-corr=pos&-c=10.50000 -3.25000&1-c.eq=J2000"
                        "&-c.bd=1x1&-out=_RAJ2000 _DECJ2000 Gmag&Gmag>=13");
        QVERIFY(Internet::GaiaCatalogueQuery(300.0, 0.0).contains("&-c=300.00000 +0.00000&"));
        endpoints::ResetToBuiltIn();
        QVERIFY(Internet::GaiaCatalogueQuery(1.0, 1.0).startsWith(
            "https://vizier.cds.unistra.fr/viz-bin/asu-txt?"));
        pointEndpoints();
    }

    void surveyTile_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("mirrorAllowed");
        QTest::addColumn<bool>("mirrorHasIt");
        QTest::newRow("1 from the mirror") << 1 << true << true;
        QTest::newRow("2 mirror lacks it") << 2 << true << false;
        QTest::newRow("3 mirror not allowed") << 3 << false << true;
        QTest::newRow("4 from the mirror") << 4 << true << true;
    }
    // The picture comes from the mirror when allowed and there, otherwise
    // from the survey URL; it travels as ".tmp" and ends as ".jpg".
    void surveyTile()
    {
        QFETCH(int, channel);
        QFETCH(bool, mirrorAllowed);
        QFETCH(bool, mirrorHasIt);
        clearCache();
        DssTileRequest request = surveyRequest(mirrorAllowed);
        if (!mirrorHasIt)
            request.server = QStringLiteral("srv2"), QDir().mkpath(dir.filePath("cache/DSS/srv2-red"));
        const QString tile = dir.filePath(QStringLiteral("cache/DSS/%1-red/01030-0315").arg(request.server));
        Internet engine(dir.path());
        TileTick tick(engine);
        const qsizetype first = server->requestLines().size();
        startSurvey(engine, channel, request);
        QVERIFY(!engine.channelDone[channel]);
        QTRY_VERIFY(engine.channelDone[channel]);
        QVERIFY(engine.channelSucceeded[channel]);
        QTRY_VERIFY(!QFile::exists(tile + ".tmp"));
        const QByteArray expected = mirrorAllowed && mirrorHasIt ? kMirrorJpeg : kJpeg;
        QCOMPARE(testsupport::readFile(tile + ".jpg"), expected);

        const QStringList lines = requestsSince(first);
        const QString mirrorPath =
            QStringLiteral("/orvalon3/datas/DSS/%1-red/01030-0315.jpg").arg(request.server);
        QStringList wanted;
        if (mirrorAllowed)
            wanted << "HEAD " + mirrorPath + " HTTP/1.1";
        if (mirrorAllowed && mirrorHasIt)
            wanted << "GET " + mirrorPath + " HTTP/1.1";
        else
            wanted << "GET /survey?r=10.50000&d=-3.25000&s=0.99786&p=1996&t= HTTP/1.1";
        QCOMPARE(lines, wanted);
    }

    void gaiaTile_data()
    {
        QTest::addColumn<bool>("mirrorAllowed");
        QTest::addColumn<bool>("mirrorHasIt");
        QTest::newRow("from the mirror") << true << true;
        QTest::newRow("mirror lacks it") << true << false;
        QTest::newRow("mirror not allowed") << false << true;
    }
    // A mirror tile ends as ".bin" (travelling as ".bin-tmp"), a catalogue
    // answer as ".dat" (travelling as ".tmp"); the Gaia scheduler's idle flag
    // is channel 7's done flag.
    void gaiaTile()
    {
        QFETCH(bool, mirrorAllowed);
        QFETCH(bool, mirrorHasIt);
        clearCache();
        GaiaTileRequest request = gaiaRequest(mirrorAllowed);
        if (!mirrorHasIt)
            request.ra = 11.5;
        const QString tile =
            dir.filePath(mirrorHasIt ? "cache/Gaia_EDR3/01030-0315" : "cache/Gaia_EDR3/01130-0315");
        Internet engine(dir.path());
        TileTick tick(engine);
        const qsizetype first = server->requestLines().size();
        engine.gaiaIdle = false; // as the scheduler does before it asks
        engine.DownloadGaiaTile(request);
        QVERIFY(!engine.channelDone[7]);
        QTRY_VERIFY(engine.gaiaIdle);
        QVERIFY(engine.channelSucceeded[7]);
        const bool fromMirror = mirrorAllowed && mirrorHasIt;
        QCOMPARE(testsupport::readFile(tile + (fromMirror ? ".bin" : ".dat")),
                 fromMirror ? kBin : kCatalogue);
        QVERIFY(!QFile::exists(tile + (fromMirror ? ".dat" : ".bin")));
        QTRY_VERIFY(!QFile::exists(tile + ".tmp"));
        QTRY_VERIFY(!QFile::exists(tile + ".bin-tmp"));

        const QStringList lines = requestsSince(first);
        const QString stem = mirrorHasIt ? "01030-0315" : "01130-0315";
        QStringList wanted;
        if (mirrorAllowed)
            wanted << "HEAD /orvalon3/datas/Gaia_EDR3/" + stem + ".bin HTTP/1.1";
        if (fromMirror)
            wanted << "GET /orvalon3/datas/Gaia_EDR3/" + stem + ".bin HTTP/1.1";
        else
            wanted << QStringLiteral(
                          "GET /viz-bin/asu-txt?-source=I/350/gaiaedr3&-corr=pos&-c=%1%20-3.25000"
                          "&1-c.eq=J2000&-c.bd=1x1&-out=_RAJ2000%20_DECJ2000%20Gmag&Gmag%3E=13 HTTP/1.1")
                          .arg(request.ra, 0, 'f', 5);
        QCOMPARE(lines, wanted);
    }

    // Answers that are not what the request carries, from a peer that keeps sending them: a page of
    // text where the survey's picture is asked, a picture's head of a picture that is not there, the
    // catalogue service's error page or another tile's stars, the mirror's page where its tile is
    // asked, a surface tile that is text. None takes the cache name, each is said in the log; the same
    // file is not asked again at once however often the tick asks for it, and is asked again once its
    // back-off (the row's, 300 ms here) has passed: the sound answer that comes then is kept.
    void answersThatAreNoTilesAreRefused_data()
    {
        QTest::addColumn<int>("kind"); // 0 survey picture, 1 catalogue answer, 2 mirror tile, 3 surface tile
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("logged");
        QTest::newRow("survey page of text")
            << 0 << QByteArray("<html><body>Service busy</body></html>\n") << "(not a picture)";
        QTest::newRow("survey head of a JPEG and nothing more")
            << 0 << QByteArray("\xff\xd8\xff\xe0 not a picture after all").repeated(40)
            << "(a picture without a size)";
        QTest::newRow("catalogue error page") << 1 << QByteArray("<html><body>Error 500</body></html>\n")
                                              << "(not the catalogue's answer for the Gaia tile 01030-0315)";
        QTest::newRow("catalogue answer of another tile")
            << 1 << QByteArray("_RAJ2000 _DECJ2000 Gmag\n200.00000 40.00000 15.000\n")
            << "(not the catalogue's answer for the Gaia tile 01030-0315)";
        QTest::newRow("mirror page for its tile")
            << 2 << QByteArray("<html><body>Moved</body></html>\n") << "(not a Gaia tile of 01030-0315)";
        QTest::newRow("surface tile of text")
            << 3 << QByteArray("tile not found\n").repeated(20) << "(not a picture)";
    }
    void answersThatAreNoTilesAreRefused()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, answer);
        QFETCH(QString, logged);
        clearCache();
        const Carried carried = kind == 0   ? Carried::SkySurvey
                                : kind == 3 ? Carried::SurfaceTile
                                            : Carried::GaiaTile;
        TransferBounds row = BoundsOf(carried);
        row.refusedRetryMs = 300;
        ReplaceTransferBounds(carried, row);
        QTemporaryFile log;
        QVERIFY(log.open());
        SetProgramLogFile(&log);
        const QString route = kind == 0   ? QStringLiteral("/survey")
                              : kind == 1 ? QStringLiteral("/viz-bin/asu-txt")
                              : kind == 2 ? QStringLiteral("/orvalon3/datas/Gaia_EDR3/01030-0315.bin")
                                          : QStringLiteral("/datas/textureshr2/Moon/0/tx_3_4.png");
        const QByteArray sound = kind == 0 ? kJpeg : kind == 1 ? kCatalogue : kind == 2 ? kBin : kJpeg;
        server->setRoute(route, {200, answer, 0});
        const QString kept = kind == 0   ? surveyTilePath() + ".jpg"
                             : kind == 1 ? gaiaTilePath() + ".dat"
                             : kind == 2 ? gaiaTilePath() + ".bin"
                                         : dir.filePath("cache/textures2/Moon/0/tx_3_4.png");
        Internet engine(dir.path());
        TileTick tick(engine);
        const int channel = kind == 0 ? 1 : kind == 3 ? 5 : 7;
        // What the view's loops ask at each tick; true when a transfer started.
        const auto ask = [&] {
            if (!engine.channelDone[channel])
                return false;
            if (kind == 0) {
                engine.DownloadDSSTile1(surveyRequest(false));
            } else if (kind == 3) {
                engine.DownloadFile(server->url(route), kept + "-tmp", false);
            } else {
                engine.gaiaIdle = false;
                GaiaTileRequest request = gaiaRequest(kind == 2);
                engine.DownloadGaiaTile(request);
            }
            return !engine.channelDone[channel];
        };
        const qsizetype first = server->requestLines().size();
        QVERIFY(ask());
        QTRY_VERIFY(engine.channelDone[channel]);
        QVERIFY(!engine.channelSucceeded[channel]);
        QTRY_COMPARE(QDir(QFileInfo(kept).absolutePath()).entryList(QDir::Files), QStringList());
        const QStringList refusals = QString::fromUtf8(testsupport::readFile(log.fileName()))
                                         .split('\n')
                                         .filter("ERROR: Download failed");
        QVERIFY2(refusals.size() == 1 && refusals.first().contains(logged), qPrintable(refusals.join('\n')));
        const qsizetype asked = server->requestLines().size();
        // Asked again at once, as the next ticks do: nothing goes out.
        for (int n = 0; n < 10; ++n)
            QVERIFY(!ask());
        QCOMPARE(server->requestLines().size(), asked);
        // The back-off over, the tile is asked again; the sound answer now given is kept.
        server->setRoute(route, {200, sound, 0});
        bool started = false;
        QTRY_VERIFY_WITH_TIMEOUT(started || (started = ask()), 5000);
        QTRY_VERIFY(engine.channelDone[channel]);
        QVERIFY(engine.channelSucceeded[channel]);
        QCOMPARE(testsupport::readFile(kept), sound);
        QVERIFY(server->requestLines().size() > asked);
        QVERIFY(requestsSince(first).size() >= (kind == 2 ? 4 : 2)); // a mirror tile is checked first
        SetProgramLogFile(nullptr);
        RestoreTransferBounds();
        server->setRoute(route, {200, sound, 0});
    }

    // A cached tile with data: no request, the done flag ends set. An empty
    // one is fetched again.
    void cachedTiles()
    {
        clearCache();
        testsupport::writeFile(surveyTilePath() + ".jpg", "cached picture");
        testsupport::writeFile(gaiaTilePath() + ".dat", "cached stars");
        Internet engine(dir.path());
        const qsizetype first = server->requestLines().size();
        engine.DownloadDSSTile2(surveyRequest(true));
        QVERIFY(engine.channelDone[2]);
        engine.gaiaIdle = false;
        GaiaTileRequest gaia = gaiaRequest(true);
        engine.DownloadGaiaTile(gaia);
        QVERIFY(engine.gaiaIdle);
        QVERIFY(requestsSince(first).isEmpty());
        QCOMPARE(testsupport::readFile(surveyTilePath() + ".jpg"), QByteArray("cached picture"));

        testsupport::writeFile(surveyTilePath() + ".jpg", "");
        engine.DownloadDSSTile2(surveyRequest(false));
        QTRY_VERIFY(engine.channelDone[2]);
        QCOMPARE(testsupport::readFile(surveyTilePath() + ".jpg"), kJpeg);
    }

    // An unmarked request, or one for a channel whose file slot is filled,
    // changes nothing.
    void ignoredRequests()
    {
        clearCache();
        Internet engine(dir.path());
        const qsizetype first = server->requestLines().size();
        DssTileRequest unmarked = surveyRequest(true);
        unmarked.pending = false;
        engine.DownloadDSSTile1(unmarked);
        QVERIFY(engine.channelDone[1]);
        GaiaTileRequest gaia = gaiaRequest(true);
        gaia.pending = false;
        engine.DownloadGaiaTile(gaia);
        QVERIFY(engine.channelDone[7]);

        auto *busy = new QFile(dir.filePath("busy.tmp"), &engine);
        QVERIFY(busy->open(QIODevice::WriteOnly));
        engine.channels[3].file = busy;
        engine.channelDone[3] = false;
        engine.DownloadDSSTile3(surveyRequest(true));
        QVERIFY(!engine.channelDone[3]);
        QCOMPARE(engine.channels[3].file, busy);
        QVERIFY(requestsSince(first).isEmpty());
        QTRY_VERIFY(!QFile::exists(surveyTilePath() + ".tmp"));
        engine.channels[3].file = nullptr;
        busy->close();
        busy->remove();
    }

    void answerUsedAtALaterTick_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("mirrorPath");
        QTest::addColumn<QString>("transferPath");
        QTest::newRow("survey tile") << 2 << "/orvalon3/datas/DSS/srv-red/01030-0315.jpg"
                                     << "/orvalon3/datas/DSS/srv-red/01030-0315.jpg";
        QTest::newRow("gaia tile") << 7 << "/orvalon3/datas/Gaia_EDR3/01030-0315.bin"
                                   << "/orvalon3/datas/Gaia_EDR3/01030-0315.bin";
    }
    // The request returns at once with only the check asked; the check answers by signal, and
    // the transfer starts at the next step of the tick, not before.
    void answerUsedAtALaterTick()
    {
        QFETCH(int, channel);
        QFETCH(QString, mirrorPath);
        QFETCH(QString, transferPath);
        clearCache();
        Internet engine(dir.path());
        QSignalSpy checked(&engine, &Internet::existenceChecked);
        const qsizetype first = server->requestLines().size();
        if (channel == 7) {
            GaiaTileRequest request = gaiaRequest(true);
            engine.gaiaIdle = false;
            engine.DownloadGaiaTile(request);
        } else {
            startSurvey(engine, channel, surveyRequest(true));
        }
        QVERIFY(checked.isEmpty());
        QVERIFY(!engine.channelDone[channel]);
        QVERIFY(checked.wait(10000));
        QCOMPARE(checked.first().at(0).toInt(), channel);
        QCOMPARE(checked.first().at(1).toBool(), true);
        // Answered, not yet used: the channel is still busy and nothing was fetched.
        QVERIFY(!engine.channelDone[channel]);
        QVERIFY(!engine.channels[channel].reply);
        QCOMPARE(requestsSince(first), QStringList{"HEAD " + mirrorPath + " HTTP/1.1"});
        // A second request for the busy channel is ignored: no second check, no second transfer.
        if (channel == 7) {
            GaiaTileRequest again = gaiaRequest(true);
            engine.DownloadGaiaTile(again);
        } else {
            startSurvey(engine, channel, surveyRequest(true));
        }
        engine.ContinueTileDownloads();
        QVERIFY(engine.channels[channel].reply);
        QTRY_VERIFY(engine.channelDone[channel]);
        QVERIFY(engine.channelSucceeded[channel]);
        QCOMPARE(requestsSince(first),
                 (QStringList{"HEAD " + mirrorPath + " HTTP/1.1", "GET " + transferPath + " HTTP/1.1"}));
        QCOMPARE(checked.size(), 1);
    }

    // Channels reset while a check runs: the check's answer no longer starts a transfer, and
    // the channel is idle at once.
    void resetDropsTheWaitingTile()
    {
        clearCache();
        Internet engine(dir.path());
        QSignalSpy checked(&engine, &Internet::existenceChecked);
        startSurvey(engine, 3, surveyRequest(true));
        QVERIFY(!engine.channelDone[3]);
        engine.ResetChannels();
        QVERIFY(engine.channelDone[3]);
        QVERIFY(checked.wait(10000));
        const qsizetype first = server->requestLines().size();
        engine.ContinueTileDownloads();
        QVERIFY(!engine.channels[3].reply);
        QVERIFY(engine.channelDone[3]);
        QVERIFY(requestsSince(first).isEmpty());
        QTRY_VERIFY(!QFile::exists(surveyTilePath() + ".tmp"));
    }

    // A survey answer that is not a picture (404) leaves nothing; a cache
    // folder that cannot be written shows the "HTTP" box and frees the channel.
    void failures()
    {
        clearCache();
        Internet engine(dir.path());
        DssTileRequest request = surveyRequest(false);
        request.url = server->url(QStringLiteral("/nothing-here?r=AR"));
        engine.DownloadDSSTile4(request);
        QTRY_VERIFY(engine.channelDone[4]);
        QVERIFY(!engine.channelSucceeded[4]);
        QVERIFY(!QFile::exists(surveyTilePath() + ".jpg"));
        QTRY_VERIFY(!QFile::exists(surveyTilePath() + ".tmp"));

        QDir(dir.filePath("cache/DSS/srv-red")).removeRecursively();
        testsupport::writeFile(dir.filePath("cache/DSS/srv-red"), "a file where the folder should be");
        g_boxes.clear();
        engine.DownloadDSSTile1(surveyRequest(false));
        QVERIFY(engine.channelDone[1]);
        QVERIFY(!engine.channels[1].file);
        QCOMPARE(g_boxes.size(), 1);
        QVERIFY2(g_boxes[0].startsWith("HTTP|Unable to save the file " + surveyTilePath() + ".tmp: "),
                 qPrintable(g_boxes[0]));
        QFile::remove(dir.filePath("cache/DSS/srv-red"));
    }
};

QTEST_GUILESS_MAIN(SkyTileDownloadsTest)
#include "test_sky_tile_downloads.moc"
