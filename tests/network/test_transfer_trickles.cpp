// The download engine against trickles from hostile peers on loopback that send from a thread of
// their own, over plain http and over TLS, with the engine driven from a 20 ms timer as the view's
// tick drives it: a trickle below the rate bound is released by the stall window on every channel;
// one above it by the request's whole-time bound (the weather page and the information answer).
#include "ThreadedTlsServer.h"
#include "TlsTestAuthority.h"
#include "TransferProbe.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace transferprobe;

class TransferTricklesTest : public QObject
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

    void trickleBelowTheRate_data() { HostilePeers::addSchemeRows(); }
    // 1 100 bytes every 20 s holds no channel: the eight transfers at once end as stalled within
    // the stall window, leaving nothing behind.
    void trickleBelowTheRate()
    {
        QFETCH(bool, overTls);
        auto peer = peers.peer(overTls);
        ThreadedTlsServer::Route trickle;
        trickle.mode = ThreadedTlsServer::Mode::Trickle;
        trickle.trickleBytes = 1100;
        trickle.trickleIntervalMs = 20000;
        for (int channel = 1; channel <= 8; ++channel)
            peer->setRoute(QStringLiteral("/attack/%1.dat").arg(channel), trickle);
        QTemporaryDir home;
        const QString cache = home.filePath("Orvalon3/cache");
        QVERIFY(QDir().mkpath(cache));
        Internet engine(home.filePath("Orvalon3"));
        g_logLines.clear();
        int asked = 0;
        Tick tick([&] {
            if (asked < 8 && ask(engine, Request::Channel, asked + 1, peer->base(), cache))
                ++asked;
        });
        const auto allIdle = [&engine] {
            for (int channel = 1; channel <= 8; ++channel)
                if (!engine.channelDone[channel])
                    return false;
            return true;
        };
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(asked == 8 && allIdle(), 2 * engine.stallWindowMs + 10000);
        for (int channel = 1; channel <= 8; ++channel)
            QVERIFY(!engine.channelSucceeded[channel]);
        QCOMPARE(g_logLines.filter("stalled").size(), 8);
        QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 10000);
        QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
        QCOMPARE(filesUnder(home.path()), QStringList());
        qInfo().noquote() << "released after" << clock.elapsed() << "ms," << tick.figures();
    }

    void trickleAboveTheRate_data() { HostilePeers::addSchemeRows(); }
    // A server that sends just more than the rate bound, forever, is stopped by the request's
    // whole-time bound: the weather page (channel 5) and the information answer (channel 8), both
    // 60 s, asked at once; the weather is not read and the information page gets no answer file.
    void trickleAboveTheRate()
    {
        QFETCH(bool, overTls);
        auto peer = peers.peer(overTls);
        ThreadedTlsServer::Route trickle;
        trickle.mode = ThreadedTlsServer::Mode::Trickle;
        trickle.trickleBytes = 12 * 1024;
        trickle.trickleIntervalMs = 5000;
        peer->setRoute("/data/2.5/weather", trickle);
        peer->setRoute("/consultation.php", trickle);
        QTemporaryDir home;
        const QString data = home.filePath("Orvalon3");
        const QString cache = data + "/cache";
        QVERIFY(QDir().mkpath(cache));
        EndpointsAt at(home.path(), peer->base());
        Internet engine(data);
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
        QTRY_VERIFY_WITH_TIMEOUT(weather && information && engine.channelDone[5] && engine.channelDone[8],
                                 90000);
        QVERIFY2(clock.elapsed() >= 59000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!engine.channelSucceeded[5]);
        QVERIFY(!engine.channelSucceeded[8]);
        QCOMPARE(g_logLines.filter("(not complete after 60000 ms)").size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 10000);
        QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
        QCOMPARE(filesUnder(home.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TransferTricklesTest)
#include "test_transfer_trickles.moc"
