// The download engine's channels against loopback servers over HTTP and
// HTTPS (a throwaway CA trusted by Qt): final names per channel, failed and
// cut-off transfers leave no file, the timeouts of channels 5 and 8, the byte
// counter, the redirect step (relative targets, chain limit, no step down from
// https), the abort flag, the reset, and the named downloads' addresses.
#include "CachedFileBytes.h"
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "TlsTestAuthority.h"

#include "app/Basic.h"
#include "app/Endpoints.h"
#include "network/Internet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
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

QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 251) & 0xff);
    return bytes;
}

// Points the named endpoints at a loopback server for the life of the object.
struct EndpointsAt {
    EndpointsAt(const QString &dir, const QByteArray &lines)
    {
        testsupport::writeFile(dir + "/endpoints.ini", lines);
        endpoints::Load(dir);
    }
    ~EndpointsAt() { endpoints::ResetToBuiltIn(); }
};
} // namespace

class DownloadEngineTest : public QObject
{
    Q_OBJECT
  private:
    std::unique_ptr<TlsTestAuthority> tls;
    std::unique_ptr<LocalFileServer> makeServer(bool https)
    {
        if (!https)
            return std::make_unique<LocalFileServer>();
        const QSslConfiguration config = tls->serverConfiguration();
        return std::make_unique<LocalFileServer>(&config);
    }
    static void addSchemes()
    {
        QTest::addColumn<bool>("https");
        QTest::newRow("http") << false;
        QTest::newRow("https") << true;
    }
    // Prepares channel by hand the way the tile schedulers do: done flag
    // cleared, target open in the file slot.
    static bool prepareByHand(Internet &engine, int channel, const QString &path)
    {
        engine.channelDone[channel] = false;
        auto *file = new QFile(path);
        if (!file->open(QIODevice::WriteOnly))
            return false;
        engine.channels[channel].file = file;
        return true;
    }

  private slots:
    void initTestCase()
    {
        tls = std::make_unique<TlsTestAuthority>();
        QVERIFY2(tls->isValid(), qPrintable(tls->errorText()));
        SetMessageBoxFunction(recordBox);
    }
    void cleanupTestCase()
    {
        SetMessageBoxFunction(nullptr);
        tls.reset();
    }

    void finalNames_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("finalName");
        QTest::newRow("1 survey") << 1 << "DSS_1_2_3.tmp"
                                  << "DSS_1_2_3.jpg";
        QTest::newRow("2 survey") << 2 << "DSS_4.tmp"
                                  << "DSS_4.jpg";
        QTest::newRow("3 survey") << 3 << "x.tmp"
                                  << "x.jpg";
        QTest::newRow("4 survey") << 4 << "y.tmp"
                                  << "y.jpg";
        QTest::newRow("7 gaia") << 7 << "Gaia_12_34.tmp"
                                << "Gaia_12_34.dat";
        QTest::newRow("5 .tmp") << 5 << "orientation.tmp"
                                << "orientation.dat";
        QTest::newRow("6 png") << 6 << "tx_1_2.png-tmp"
                               << "tx_1_2.png";
        QTest::newRow("5 other") << 5 << "pack.zip-tmp"
                                 << "pack.zip";
    }
    // The channel's rule gives the final name; the temporary file is gone.
    void finalNames()
    {
        QFETCH(int, channel);
        QFETCH(QString, name);
        QFETCH(QString, finalName);
        LocalFileServer server;
        const QByteArray body = pattern(3000);
        server.setFile("/tile", body);
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(prepareByHand(engine, channel, dir.filePath(name)));
        const QUrl url(server.url("/tile"));
        switch (channel) {
        case 1:
            engine.StartChannel1(url);
            break;
        case 2:
            engine.StartChannel2(url);
            break;
        case 3:
            engine.StartChannel3(url);
            break;
        case 4:
            engine.StartChannel4(url);
            break;
        case 5:
            engine.StartChannel5(url, false, 5000);
            break;
        case 6:
            engine.StartChannel6(url, false);
            break;
        default:
            engine.StartChannel7(url);
            break;
        }
        QVERIFY(!engine.channelDone[channel]);
        QTRY_VERIFY(engine.channelDone[channel]);
        QVERIFY(engine.channelSucceeded[channel]);
        QCOMPARE(testsupport::readFile(dir.filePath(finalName)), body);
        QTRY_VERIFY(!QFile::exists(dir.filePath(name)));
        QCOMPARE(engine.channels[channel].bytes,
                 channel == 5 || channel == 6 ? qint64(body.size()) : qint64(0));
    }

    void largeBodyWithProgress_data() { addSchemes(); }
    // A large answer: complete file, byte counter at the size, never above,
    // never decreasing while it grows.
    void largeBodyWithProgress()
    {
        QFETCH(bool, https);
        auto server = makeServer(https);
        const QByteArray body = pattern(6 * 1024 * 1024 + 17);
        server->setFile("/datas/pack.zip", body);
        QTemporaryDir dir;
        Internet engine(dir.path());
        QList<qint64> samples;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] { samples << engine.channels[5].bytes; });
        sampler.start(1);
        QVERIFY(engine.DownloadFile(server->url("/datas/pack.zip"), dir.filePath("cache/pack.zip"), true, 0,
                                    Carried::ModulePack));
        sampler.stop();
        QVERIFY(engine.channelDone[5]);
        QCOMPARE(engine.channels[5].bytes, qint64(body.size()));
        QCOMPARE(testsupport::readFile(dir.filePath("cache/pack.zip")), body);
        QTRY_VERIFY(!QFile::exists(dir.filePath("cache/pack.zip-tmp")));
        for (int i = 1; i < samples.size(); ++i)
            QVERIFY(samples[i] >= samples[i - 1] && samples[i] <= body.size());
    }

    void notFoundLeavesNoFile_data() { addSchemes(); }
    void notFoundLeavesNoFile()
    {
        QFETCH(bool, https);
        auto server = makeServer(https);
        QTemporaryDir dir;
        Internet engine(dir.path());
        // Started only: the call returns before the answer, whose end is seen later.
        QVERIFY(engine.DownloadFileChannel8(dir.filePath("page.html"), server->url("/nothing/here.html")));
        QVERIFY(!engine.channelDone[8]);
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[8], 20000);
        QVERIFY(!engine.channelSucceeded[8]);
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(server->requestCount(), 1);
    }

    // The program's offline fact follows the last transfer that tried to reach a server: a refused
    // connection (as on a machine without a network) makes it offline, any answer of a server (a
    // missing page too) online again; a transfer the program stops tells nothing.
    void networkReachOfTheLastTransfer()
    {
        LocalFileServer server;
        server.setFile("/page.html", "<p>page</p>");
        LocalFileServer::Route slow;
        slow.body = pattern(1000);
        slow.mode = LocalFileServer::Mode::Trickle;
        server.setRoute("/slow", slow);
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString refused = QStringLiteral("http://127.0.0.1:%1/page.html").arg(probe.serverPort());
        probe.close();
        QTemporaryDir dir;
        Internet engine(dir.path());
        const auto fetch = [&](const QString &url) {
            QVERIFY(engine.DownloadFileChannel8(dir.filePath("page.html"), url));
            QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[8], 20000);
        };
        fetch(refused);
        QVERIFY(IsNetworkOffline());
        fetch(server.url("/nothing/here.html"));
        QVERIFY(!engine.channelSucceeded[8]);
        QVERIFY(!IsNetworkOffline());
        fetch(refused);
        QVERIFY(IsNetworkOffline());
        // Stopped by the program while the answer comes: the fact stays.
        QVERIFY(engine.DownloadFileChannel8(dir.filePath("page.html"), server.url("/slow")));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channels[8].bytes > 0, 20000);
        engine.AbortAll();
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[8], 20000);
        QVERIFY(IsNetworkOffline());
        engine.abortFlag = false;
        fetch(server.url("/page.html"));
        QVERIFY(engine.channelSucceeded[8]);
        QVERIFY(!IsNetworkOffline());
    }

    // A version page that fails keeps the previous file; the blocking download reports it.
    void downloadFileWaitKeepsOldOnFailure()
    {
        LocalFileServer server;
        server.setFile("/version301-qt6.htm", "[Version]\nv=3\n");
        QTemporaryDir dir;
        const QString target = dir.filePath("v.ini");
        QVERIFY(testsupport::writeFile(target, "previous"));
        Internet engine(dir.path());
        QVERIFY(!engine.DownloadFileWait(target, server.url("/missing.htm"), 2000));
        QCOMPARE(testsupport::readFile(target), QByteArray("previous"));
        QVERIFY(engine.DownloadFileWait(target, server.url("/version301-qt6.htm"), 2000));
        QCOMPARE(testsupport::readFile(target), QByteArray("[Version]\nv=3\n"));
        QTRY_VERIFY(!QFile::exists(target + "-tmp"));
    }

    // Bytes keep coming, never idle for the timeout: the blocking wait aborts at timeout + 500 ms.
    void trickleAbortedByTheWait()
    {
        LocalFileServer server;
        LocalFileServer::Route slow;
        slow.body = pattern(400);
        slow.trickleBytes = 2;
        slow.trickleIntervalMs = 40; // 8 s for the whole body
        slow.mode = LocalFileServer::Mode::Trickle;
        server.setRoute("/slow.dat", slow);
        QTemporaryDir dir;
        Internet engine(dir.path());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!engine.DownloadFileWait(dir.filePath("slow.dat"), server.url("/slow.dat"), 400));
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= 900 && elapsed < 1600, qPrintable(QString::number(elapsed)));
        QVERIFY(engine.channelDone[5]);
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // Nothing moves after the head: the toolkit's transfer timeout ends it, without any wait.
    void stallAbortedByTheTransferTimeout()
    {
        LocalFileServer server;
        LocalFileServer::Route stall;
        stall.body = pattern(5000);
        stall.mode = LocalFileServer::Mode::Stall;
        stall.stallAfter = 100;
        server.setRoute("/stall.dat", stall);
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(prepareByHand(engine, 8, dir.filePath("stall.html")));
        QElapsedTimer clock;
        clock.start();
        engine.StartChannel8(QUrl(server.url("/stall.dat")), false, 300);
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[8], 5000);
        QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(!QFile::exists(dir.filePath("stall.html")));
    }

    void redirects_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expectedPath");
        QTest::newRow("relative") << "b.dat"
                                  << "/dir/b.dat";
        QTest::newRow("parent") << "../other/c.dat"
                                << "/other/c.dat";
        QTest::newRow("absolute path") << "/top.dat"
                                       << "/top.dat";
    }
    // The target is resolved against the redirected request; the file holds the last answer only.
    void redirects()
    {
        QFETCH(QString, location);
        QFETCH(QString, expectedPath);
        LocalFileServer server;
        server.redirect("/dir/a.dat", location);
        server.setFile(expectedPath, "final answer");
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(engine.DownloadFileChannel8(dir.filePath("page.txt"), server.url("/dir/a.dat")));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[8], 20000);
        QVERIFY(engine.channelSucceeded[8]);
        QCOMPARE(server.requestedPaths(), QList<QString>({"/dir/a.dat", expectedPath}));
        QCOMPARE(testsupport::readFile(dir.filePath("page.txt")), QByteArray("final answer"));
        QCOMPARE(engine.channels[8].url, QUrl(server.url(expectedPath)));
    }

    // A 3xx answer without a target is no file either.
    void redirectWithoutTarget()
    {
        LocalFileServer server;
        LocalFileServer::Route moved;
        moved.status = 302;
        moved.body = "moved, but where?";
        server.setRoute("/moved", moved);
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(engine.DownloadFileChannel8(dir.filePath("page.txt"), server.url("/moved")));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[8], 20000);
        QVERIFY(!engine.channelSucceeded[8]);
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A redirect loop stops after the chain limit; no file stays.
    void redirectLoopIsCut()
    {
        LocalFileServer server;
        server.redirect("/loop", "/loop");
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(engine.DownloadFileChannel8(dir.filePath("page.txt"), server.url("/loop")));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[8], 20000);
        QVERIFY(!engine.channelSucceeded[8]);
        QCOMPARE(server.requestCount(), Internet::kMaxRedirects + 1);
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // https never leads to plain http: the plain server is never asked.
    void noStepDownFromHttps()
    {
        auto secure = makeServer(true);
        LocalFileServer plain;
        plain.setFile("/a.dat", "plain");
        secure->redirect("/a.dat", plain.url("/a.dat"));
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(engine.DownloadFileChannel8(dir.filePath("page.txt"), secure->url("/a.dat")));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[8], 20000);
        QVERIFY(!engine.channelSucceeded[8]);
        QCOMPARE(plain.requestCount(), 0);
        QTRY_VERIFY(!QFile::exists(dir.filePath("page.txt")));
    }

    // AbortAll during transfers: each partial file is deleted, every channel idle, later downloads refused.
    void abortAll()
    {
        LocalFileServer server;
        LocalFileServer::Route slow;
        slow.body = pattern(1000);
        slow.mode = LocalFileServer::Mode::Trickle;
        server.setRoute("/slow.png", slow);
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(engine.DownloadFile(server.url("/slow.png"), dir.filePath("a.png-tmp"), false));
        QVERIFY(engine.DownloadFile2(server.url("/slow.png"), dir.filePath("b.png-tmp"), false));
        QTRY_VERIFY(engine.channels[5].bytes > 0 && engine.channels[6].bytes > 0);
        engine.AbortAll();
        QVERIFY(engine.channelDone[5] && engine.channelDone[6]);
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QVERIFY(!engine.DownloadFile(server.url("/slow.png"), dir.filePath("a.png-tmp"), false));
    }

    // A transfer that completes while the abort flag is set is deleted all the same.
    void completedUnderAbortFlagIsDeleted()
    {
        LocalFileServer server;
        server.setFile("/a.dat", "complete");
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(prepareByHand(engine, 7, dir.filePath("g.tmp")));
        engine.StartChannel7(QUrl(server.url("/a.dat")));
        engine.abortFlag = true;
        QTRY_VERIFY(engine.channelDone[7]);
        QTRY_VERIFY(!QFile::exists(dir.filePath("g.tmp")));
        QTRY_VERIFY(!QFile::exists(dir.filePath("g.dat")));
    }

    // A reset during a transfer aborts it, deletes its file and leaves every channel idle.
    void resetDuringTransfer()
    {
        LocalFileServer server;
        LocalFileServer::Route slow;
        slow.body = pattern(1000);
        slow.mode = LocalFileServer::Mode::Trickle;
        server.setRoute("/slow.dat", slow);
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(prepareByHand(engine, 2, dir.filePath("s.tmp")));
        engine.StartChannel2(QUrl(server.url("/slow.dat")));
        QVERIFY(prepareByHand(engine, 4, dir.filePath("never started.tmp")));
        QTRY_COMPARE(server.requestCount(), 1);
        QTest::qWait(150); // a few pieces are on their way
        engine.abortFlag = true;
        engine.ResetChannels();
        QVERIFY(!engine.abortFlag);
        for (int channel = 1; channel <= 8; ++channel) {
            QVERIFY(engine.channelDone[channel]);
            QVERIFY(!engine.channels[channel].reply);
            QVERIFY(!engine.channels[channel].file);
        }
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A named download while its channel carries a transfer is refused; the transfer goes on.
    void busyChannelIsNotDisturbed()
    {
        LocalFileServer server;
        LocalFileServer::Route slow;
        slow.body = pattern(60);
        slow.trickleBytes = 10;
        slow.trickleIntervalMs = 30;
        slow.mode = LocalFileServer::Mode::Trickle;
        server.setRoute("/slow.dat", slow);
        server.setFile("/datas/cloudshi.jpg", "clouds");
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(engine.DownloadFile(server.url("/slow.dat"), dir.filePath("slow.dat-tmp"), false, 0,
                                    Carried::ModulePack));
        engine.DownloadCloudMap(server.base(), dir.filePath("clouds.jpg"), QString());
        QTRY_VERIFY(engine.channelDone[5]);
        QVERIFY(engine.channelSucceeded[5]);
        QCOMPARE(testsupport::readFile(dir.filePath("slow.dat")), slow.body);
        QTRY_VERIFY(!QFile::exists(dir.filePath("clouds.jpg")));
        QCOMPARE(server.requestedPaths(), QList<QString>({"/slow.dat"}));
    }

    // An engine destroyed during a transfer leaves no partial file.
    void destructionDuringTransfer()
    {
        LocalFileServer server;
        LocalFileServer::Route slow;
        slow.body = pattern(1000);
        slow.mode = LocalFileServer::Mode::Trickle;
        server.setRoute("/slow.dat", slow);
        QTemporaryDir dir;
        auto engine = std::make_unique<Internet>(dir.path());
        QVERIFY(prepareByHand(*engine, 8, dir.filePath("never.html")));
        engine->StartChannel8(QUrl(server.url("/slow.dat")), false, 30000);
        QVERIFY(prepareByHand(*engine, 7, dir.filePath("g.tmp")));
        engine->StartChannel7(QUrl(server.url("/slow.dat")));
        QTRY_COMPARE(server.requestCount(), 2);
        engine.reset();
        QTest::qWait(50);
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // A blocking wait started with the stop flag set returns after one pass.
    void stopFlagEndsTheWait()
    {
        LocalFileServer server;
        LocalFileServer::Route silent;
        silent.mode = LocalFileServer::Mode::Silent;
        server.setRoute("/silent", silent);
        QTemporaryDir dir;
        Internet engine(dir.path());
        engine.stopFlag = true;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(prepareByHand(engine, 5, dir.filePath("x.dat-tmp")));
        engine.StartChannel5(QUrl(server.url("/silent")), true, 30000);
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!engine.channelDone[5]);
        engine.ResetChannels();
        QTRY_VERIFY(!QFile::exists(dir.filePath("x.dat-tmp")));
    }

    // An empty file under the final name is fetched again; a non-empty one is kept.
    void emptyFileIsFetchedAgain()
    {
        LocalFileServer server;
        const QByteArray png = testsupport::pictureBytes("PNG");
        server.setFile("/datas/textureshr2/Mars/tx_1_1.png", png);
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("tx_1_1.png"), ""));
        Internet engine(dir.path());
        QVERIFY(engine.DownloadFile(server.url("/datas/textureshr2/Mars/tx_1_1.png"),
                                    dir.filePath("tx_1_1.png-tmp"), true));
        QCOMPARE(testsupport::readFile(dir.filePath("tx_1_1.png")), png);
        QCOMPARE(server.requestCount(), 1);
    }

    void askArxiv()
    {
        auto server = makeServer(true);
        server->setFile("/api/query", "<feed/>");
        QTemporaryDir dir;
        EndpointsAt at(dir.path(), "[Endpoints]\narxiv=" + server->base().toUtf8() + "\n");
        Internet engine(dir.path());
        const QString target = dir.filePath("html/arxiv.xml");
        // Started only: the feed is there when the channel's transfer has ended.
        QVERIFY(engine.AskArxiv(target, "black hole"));
        QVERIFY(!engine.channelDone[8]);
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[8], 20000);
        QVERIFY(engine.channelSucceeded[8]);
        QCOMPARE(server->requestedPaths(),
                 QList<QString>({"/api/query?search_query=all:black+AND+all:hole&start=0&max_results=15"}));
        QCOMPARE(testsupport::readFile(target), QByteArray("<feed/>"));

        QVERIFY(!engine.AskArxiv(target, "   "));
        QVERIFY(engine.channelDone[8]);
        QCOMPARE(server->requestCount(), 1);
        QTRY_VERIFY(!QFile::exists(target));
    }

    void cloudMapAndOrientation()
    {
        LocalFileServer server;
        server.setFile("/datas/cloudshi.jpg", "clouds");
        server.setFile("/datas/orientation_hubble.dat", "hst");
        QTemporaryDir dir;
        EndpointsAt at(dir.path(), "[Endpoints]\nmain=" + server.base().toUtf8() + "\n");
        Internet engine(dir.path());
        // Started only: each ends by the engine's signal.
        QSignalSpy ended(&engine, &Internet::transferEnded);
        QVERIFY(engine.DownloadCloudMap(server.base(), dir.filePath("clouds.jpg"), QString()));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
        QCOMPARE(testsupport::readFile(dir.filePath("clouds.jpg")), QByteArray("clouds"));
        QVERIFY(engine.DownloadHubbleOrientation(dir.filePath("orientation_hubble.dat")));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 30000);
        QCOMPARE(ended.last(), (QList<QVariant>{5, true}));
        QCOMPARE(testsupport::readFile(dir.filePath("orientation_hubble.dat")), QByteArray("hst"));
        QCOMPARE(server.requestedPaths(),
                 QList<QString>({"/datas/cloudshi.jpg", "/datas/orientation_hubble.dat"}));
    }

    // Without a key: no request, the old page removed, one log line for two calls.
    // With a key: the page comes over HTTPS with the coordinates and the key.
    void weatherPage()
    {
        auto server = makeServer(true);
        server->setFile("/data/2.5/weather", "<html>weather</html>");
        QTemporaryDir dir;
        QFile log(dir.filePath("orvalon3.log"));
        QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Text));
        SetProgramLogFile(&log);
        const QString target = dir.filePath("weather.html");
        {
            EndpointsAt at(dir.path(), "[Endpoints]\nweather=" + server->base().toUtf8() + "\n");
            QVERIFY(testsupport::writeFile(target, "old"));
            Internet engine(dir.path());
            engine.DownloadWeatherPage(target, 48.8566, 2.3522);
            engine.DownloadWeatherPage(target, 48.8566, 2.3522);
            QCOMPARE(server->requestCount(), 0);
            QTRY_VERIFY(!QFile::exists(target));
        }
        SetProgramLogFile(nullptr);
        log.close();
        QCOMPARE(testsupport::readFile(log.fileName()).count("No weather service key"), 1);

        EndpointsAt at(dir.path(), "[Endpoints]\nweather=" + server->base().toUtf8() +
                                       "\n[Keys]\nweather=0123456789abcdef0123456789abcdef\n");
        Internet engine(dir.path());
        QSignalSpy ended(&engine, &Internet::transferEnded);
        QVERIFY(engine.DownloadWeatherPage(target, 48.856613, -0.1234567));
        // Started only: the end comes by the signal.
        QVERIFY(!engine.channelDone[5]);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
        QCOMPARE(ended.first(), (QList<QVariant>{5, true}));
        QCOMPARE(server->requestedPaths(),
                 QList<QString>({"/data/2.5/weather?lat=48.8566&lon=-0.123457&mode=html&units=metrics"
                                 "&appid=0123456789abcdef0123456789abcdef"}));
        QCOMPARE(testsupport::readFile(target), QByteArray("<html>weather</html>"));
    }

    // A target that cannot be opened: the named download shows the "HTTP" box, the channel is idle.
    void unwritableTargetShowsTheBox()
    {
        LocalFileServer server;
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("plainfile"), "x"));
        Internet engine(dir.path());
        g_boxes.clear();
        engine.DownloadCloudMap(server.base(), dir.filePath("plainfile/clouds.jpg"), "c.jpg");
        QCOMPARE(g_boxes.size(), 1);
        QVERIFY(g_boxes[0].startsWith("HTTP|Unable to save the file "));
        QVERIFY(engine.channelDone[5]);
        QVERIFY(!engine.channels[5].file);
        QCOMPARE(server.requestCount(), 0);
        g_boxes.clear();
        QVERIFY(!engine.DownloadFileChannel8(dir.filePath("plainfile/page.html"), server.url("/p")));
        QVERIFY(g_boxes.isEmpty()); // silent on failure
        QVERIFY(engine.channelDone[8]);
    }

    // The element files land in the data folder and replace the old ones only when complete.
    void elementFiles()
    {
        LocalFileServer server;
        server.setFile("/datas/mpc5000.dat", "mpc");
        server.setFile("/datas/Soft00Unusual.txt", "unusual");
        server.setFile("/datas/Soft00Cmt.txt", "comets");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("data"));
        QVERIFY(testsupport::writeFile(dir.filePath("data/Soft00Cmt.txt"), "old comets"));
        Internet engine(dir.path());
        QVERIFY(engine.DownloadAsteroidElements(server.base(), dir.path()));
        QVERIFY(engine.DownloadCometElements(server.base(), dir.path()));
        QTRY_VERIFY(engine.channelDone[1] && engine.channelDone[2] && engine.channelDone[3]);
        QCOMPARE(testsupport::readFile(dir.filePath("data/mpc5000.dat")), QByteArray("mpc"));
        QCOMPARE(testsupport::readFile(dir.filePath("data/Soft00Unusual.txt")), QByteArray("unusual"));
        QCOMPARE(testsupport::readFile(dir.filePath("data/Soft00Cmt.txt")), QByteArray("comets"));
    }
};

QTEST_GUILESS_MAIN(DownloadEngineTest)
#include "test_download_engine.moc"
