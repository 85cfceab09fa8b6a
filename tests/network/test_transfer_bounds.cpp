// The download engine's bounds against hostile peers on loopback that send from a thread of their
// own, over plain http and over TLS, with the engine driven from a 20 ms timer as the view's tick
// drives it: a flood without a length (or chunked) on every channel and on the program's own
// requests (weather page, information answer, arXiv feed) is cut at the request's byte bound and
// closes its connection, and so does a download cancelled in the middle; a trickle below the rate
// bound is released by the stall window on every channel, one above it by the request's whole-time
// bound (the weather page and the information answer). Through each the timer's longest gap stays
// under 100 ms and the memory under 100 MiB above its level before. Addresses outside the web (a
// local file, data:) are never fetched.
#include "ThreadedTlsServer.h"
#include "TlsTestAuthority.h"
#include "TransferProbe.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace transferprobe;

class TransferBoundsTest : public QObject
{
    Q_OBJECT

    HostilePeers peers;

  private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(peers.setUp(why), qPrintable(why));
    }
    void cleanupTestCase() { peers.tearDown(); }

    void floods_data()
    {
        QTest::addColumn<int>("request"); // Request
        QTest::addColumn<int>("channel"); // for Request::Channel
        QTest::addColumn<bool>("overTls");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<qint64>("bound"); // bytes the answer may hold
        for (bool overTls : {false, true}) {
            for (bool chunked : {false, true}) {
                const char *framing = chunked ? "chunked" : "no length";
                QTest::addRow("weather page, %s, %s", schemeName(overTls), framing)
                    << int(Request::Weather) << 5 << overTls << chunked << 1 * MiB;
                QTest::addRow("information answer, %s, %s", schemeName(overTls), framing)
                    << int(Request::Information) << 8 << overTls << chunked << 4 * MiB;
            }
            QTest::addRow("arXiv feed, %s", schemeName(overTls))
                << int(Request::Arxiv) << 8 << overTls << false << 8 * MiB;
            for (int channel = 1; channel <= 8; ++channel)
                QTest::addRow("channel %d, %s", channel, schemeName(overTls))
                    << int(Request::Channel) << channel << overTls << false
                    << Internet::DefaultByteLimit(channel);
        }
    }
    // A flood is cut at the request's bound without holding the timer or filling the memory; its
    // connection is closed, nothing is left in the data folder, and the log says why.
    void floods()
    {
        QFETCH(int, request);
        QFETCH(int, channel);
        QFETCH(bool, overTls);
        QFETCH(bool, chunked);
        QFETCH(qint64, bound);
        const Request what = Request(request);
        auto peer = peers.peer(overTls);
        ThreadedTlsServer::Route flood;
        flood.mode = ThreadedTlsServer::Mode::Flood;
        flood.chunked = chunked;
        flood.floodBytes = bound + 64 * MiB;
        for (const char *path : {"/data/2.5/weather", "/consultation.php", "/api/query"})
            peer->setRoute(path, flood);
        peer->setRoute(QStringLiteral("/attack/%1.dat").arg(channel), flood);
        EngineAtPeer user(peer->base());
        Internet &engine = user.engine;
        const QString &cache = user.folder.cache;
        const QTemporaryDir &home = user.folder.home;
        const int used = channelOf(what, channel);
        g_logLines.clear();
        bool asked = false;
        bool refused = false;
        Tick tick([&] {
            if (!asked && !refused) {
                asked = ask(engine, what, channel, peer->base(), cache);
                refused = !asked;
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(refused || (asked && engine.channelDone[used]), 120000);
        QVERIFY(asked);
        QVERIFY(!engine.channelSucceeded[used]);
        const QString failure = g_logLines.filter("ERROR: Download failed").join('\n');
        QVERIFY2(failure.contains(QStringLiteral("more than %1 bytes").arg(bound)), qPrintable(failure));
        // The peer sent no further than the bound and what the sockets hold on the way.
        QVERIFY2(peer->floodSent() <= bound + 32 * MiB, qPrintable(QString::number(peer->floodSent())));
        // The transfer's connection is closed: the peer stops sending.
        QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 10000);
        QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
        QVERIFY2(tick.growthBytes() < kMemoryMarginBytes, qPrintable(tick.figures()));
        QTRY_COMPARE(filesUnder(home.path()), QStringList());
        qInfo().noquote() << QTest::currentDataTag() << tick.figures();
    }

    void cancelClosesTheConnection_data()
    {
        QTest::addColumn<bool>("overTls");
        QTest::addColumn<bool>("chunked");
        for (bool overTls : {false, true})
            for (bool chunked : {false, true})
                QTest::addRow("%s, %s", schemeName(overTls), chunked ? "chunked" : "no length")
                    << overTls << chunked;
    }
    // A download cancelled in the middle (the downloads box's cancel resets the channels) closes
    // its connection: the flood behind it stops and the memory stays where it was.
    void cancelClosesTheConnection()
    {
        QFETCH(bool, overTls);
        QFETCH(bool, chunked);
        auto peer = peers.peer(overTls);
        ThreadedTlsServer::Route flood;
        flood.mode = ThreadedTlsServer::Mode::Flood;
        flood.chunked = chunked;
        flood.floodBytes = 100000 * MiB;
        peer->setRoute("/pack.zip", flood);
        QTemporaryDir home;
        Internet engine(home.filePath("Orvalon3"));
        const QString target = home.filePath("Orvalon3/cache/pack.zip");
        bool asked = false;
        bool cancelled = false;
        Tick tick([&] {
            if (!asked)
                asked = engine.DownloadFile(peer->url("/pack.zip"), target, false, 10000 * MiB);
            else if (!cancelled && engine.channels[5].bytes > 32 * MiB) {
                engine.ResetChannels();
                cancelled = true;
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(cancelled && engine.channelDone[5], 60000);
        QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 10000);
        const qint64 sent = peer->floodSent();
        // Nothing more leaves the peer once its connection is closed.
        QTest::qWait(1000);
        QCOMPARE(peer->floodSent(), sent);
        QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
        QVERIFY2(tick.growthBytes() < kMemoryMarginBytes, qPrintable(tick.figures()));
        QTRY_COMPARE(filesUnder(home.path()), QStringList());
    }

    // 1 100 bytes every 20 s holds no channel: the eight transfers at once end as stalled within
    // the stall window, leaving nothing behind. The plain http and the TLS peer trickle side by side
    // (each user's engine on its own peer), so that the two waits for the stall window overlap.
    void trickleBelowTheRate()
    {
        struct User {
            std::unique_ptr<ThreadedTlsServer> peer;
            DataFolder folder;
            Internet engine{folder.data};
            int asked = 0;
            const char *scheme = "";
            bool allIdle() const
            {
                for (int channel = 1; channel <= 8; ++channel)
                    if (!engine.channelDone[channel])
                        return false;
                return true;
            }
        };
        const ThreadedTlsServer::Route trickle = HostilePeers::trickle(1100, 20000);
        std::vector<std::unique_ptr<User>> users;
        for (bool overTls : {false, true}) {
            auto user = std::make_unique<User>();
            user->peer = peers.peer(overTls);
            user->scheme = schemeName(overTls);
            for (int channel = 1; channel <= 8; ++channel)
                user->peer->setRoute(QStringLiteral("/attack/%1.dat").arg(channel), trickle);
            users.push_back(std::move(user));
        }
        g_logLines.clear();
        Tick tick([&] {
            for (auto &user : users)
                if (user->asked < 8 && ask(user->engine, Request::Channel, user->asked + 1,
                                           user->peer->base(), user->folder.cache))
                    ++user->asked;
        });
        QElapsedTimer clock;
        clock.start();
        qint64 longestWindowMs = 0;
        for (int channel = 1; channel <= 8; ++channel)
            longestWindowMs =
                std::max(longestWindowMs, BoundsOf(Internet::DefaultCarried(channel)).stallWindowMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(users.begin(), users.end(),
                        [](const auto &user) { return user->asked == 8 && user->allIdle(); }),
            2 * longestWindowMs + 10000);
        for (const auto &user : users) {
            for (int channel = 1; channel <= 8; ++channel)
                QVERIFY2(!user->engine.channelSucceeded[channel], user->scheme);
            // Each peer's eight transfers, told by their addresses.
            const QStringList stalled = g_logLines.filter("stalled").filter(user->peer->base() + "/attack/");
            QVERIFY2(stalled.size() == 8, qPrintable(QString(user->scheme) + ": " + g_logLines.join('\n')));
            QTRY_COMPARE_WITH_TIMEOUT(user->peer->openConnections(), 0, 10000);
            QTRY_COMPARE(filesUnder(user->folder.home.path()), QStringList());
        }
        QCOMPARE(g_logLines.filter("stalled").size(), 16);
        QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
        qInfo().noquote() << "released after" << clock.elapsed() << "ms," << tick.figures();
    }

    void trickleAboveTheRate_data() { HostilePeers::addSchemeRows(); }
    // A server that sends just more than the stall floor, forever, is stopped by the request's
    // whole-time bound as built in, which fits what it carries: the weather page (channel 5) and
    // the information answer (channel 8), a few KiB each, asked at once, are cut after the 30 s
    // that the program gives a page; the weather is not read and the information page gets no
    // answer file.
    void trickleAboveTheRate()
    {
        QFETCH(bool, overTls);
        const TransferBounds &weatherRow = BoundsOf(Carried::Weather);
        const TransferBounds &informationRow = BoundsOf(Carried::Information);
        auto peer = peers.peer(overTls);
        // A quarter more than the floor of each row, a piece every second.
        const auto justAbove = [](const TransferBounds &row) {
            return HostilePeers::trickle(int(row.stallMinBytes * 5 / 4 * 1000 / row.stallWindowMs) + 1, 1000);
        };
        peer->setRoute("/data/2.5/weather", justAbove(weatherRow));
        peer->setRoute("/consultation.php", justAbove(informationRow));
        EngineAtPeer user(peer->base());
        Internet &engine = user.engine;
        const QString &cache = user.folder.cache;
        const QTemporaryDir &home = user.folder.home;
        g_logLines.clear();
        bool weather = false;
        bool information = false;
        Tick tick([&] {
            if (!weather)
                weather = ask(engine, Request::Weather, 5, peer->base(), cache);
            if (!information)
                information = ask(engine, Request::Information, 8, peer->base(), cache);
        });
        QElapsedTimer clock;
        clock.start();
        constexpr qint64 pageMs = 30000; // ms, what a page may take
        QTRY_VERIFY_WITH_TIMEOUT(weather && information && engine.channelDone[5] && engine.channelDone[8],
                                 int(pageMs + 30000));
        const qint64 elapsed = clock.elapsed();
        // The deadlines are coarse timers: they may fire up to 5 % early.
        QVERIFY2(elapsed >= pageMs * 94 / 100 && elapsed < pageMs + 3000,
                 qPrintable(QString::number(elapsed)));
        QVERIFY(!engine.channelSucceeded[5]);
        QVERIFY(!engine.channelSucceeded[8]);
        const QString cut = QStringLiteral("(not complete after %1 ms)").arg(pageMs);
        QVERIFY2(g_logLines.filter(cut).size() == 2,
                 qPrintable(g_logLines.join('\n') + " / expected: " + cut));
        QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 5000);
        QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
        QTRY_COMPARE(filesUnder(home.path()), QStringList());
    }
    void addressesOutsideTheWeb_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("local file, host named") << "file://localhost/etc/shadow";
        QTest::newRow("data") << "data:text/plain;base64,cm9vdDp4OjA6MA==";
        QTest::newRow("ftp") << "ftp://127.0.0.1/pub/pack.zip";
        QTest::newRow("plain http to another machine") << "http://orvalon3-test.invalid/pack.zip";
        QTest::newRow("no scheme") << "/etc/passwd";
    }
    // Only https (and plain http on this machine) is fetched, on every channel: any other address
    // is refused before anything is opened, logged, and leaves the channel idle.
    void addressesOutsideTheWeb()
    {
        QFETCH(QString, address);
        DataFolder folder;
        const QString &cache = folder.cache;
        QTemporaryDir &home = folder.home;
        Internet engine(folder.data);
        for (int channel = 1; channel <= 8; ++channel) {
            g_logLines.clear();
            QVERIFY(
                !engine.PrepareChannel(channel, address, cache + "/fileurl.zip", false, 30000, false, false));
            QVERIFY(engine.channelDone[channel]);
            QVERIFY2(g_logLines.filter("ERROR: Download refused").size() == 1,
                     qPrintable(g_logLines.join('\n')));
        }
        QVERIFY(!engine.DownloadFile(address, cache + "/fileurl.zip", false));
        QVERIFY(!engine.DownloadFile2(address, cache + "/fileurl.zip", false));
        QTRY_COMPARE(filesUnder(home.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TransferBoundsTest)
#include "test_transfer_bounds.moc"
