// Every row of the table of bounds against a hostile peer on loopback, through the program's own
// request of each (the engine's named downloads and tile requests, the crash and log report
// senders, the mail sender), over plain http and TLS: a flood is cut at the row's own byte bound,
// a trickle above the stall floor at the row's whole time, a silent peer and one that sends an
// endless header line at the row's stall window (the mail dialogue: at its reply time). Each ends
// as a failure that names the bound in the log or the detail, closes its connection (the peer
// sees it closed within seconds), leaves nothing in the data folder, and neither holds the 20 ms
// timer for 100 ms nor grows the memory by 100 MiB. The floods run on the rows as built in; the
// trickles, silences and headers on rows whose windows the test shortens to a second. A module
// pack that declares its size gets its share of the row's whole time.
#include "CachedFileBytes.h"
#include "HostileSmtpPeer.h"
#include "ThreadedTlsServer.h"
#include "TlsTestAuthority.h"
#include "TransferProbe.h"

#include "app/Basic.h"
#include "app/CrashReport.h"
#include "app/TransferBounds.h"
#include "network/LogReport.h"
#include "network/Smtp.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace transferprobe;

namespace
{
enum class Attack { Flood, Trickle, Silent, EndlessHeader };

const char *attackName(Attack attack)
{
    switch (attack) {
    case Attack::Flood:
        return "flood";
    case Attack::Trickle:
        return "trickle";
    case Attack::Silent:
        return "silent";
    default:
        return "endless header";
    }
}

// The header line the peer sends without end: far more than the toolkit reads in the test's time.
constexpr qint64 kHeaderBytes = 50 * MiB;

int recordBox(int, const QString &, const QString &)
{
    return QMessageBox::Ok;
}

// Every path the program's requests ask of the peer.
const char *const kPaths[] = {"/data/2.5/weather",
                              "/datas/orientation_hubble.dat",
                              "/datas/cloudshi.jpg",
                              "/consultation.php",
                              "/article.html",
                              "/api/query",
                              "/v.ini",
                              "/pack.dat",
                              "/shape.obj",
                              "/tile.jpg",
                              "/survey.jpg",
                              "/viz-bin/asu-txt",
                              "/datas/Soft00Cmt.txt",
                              "/crash/report.php",
                              "/crash/log.php"};

// The short windows of the trickles and silences.
constexpr qint64 kShortStallMs = 600;
constexpr qint64 kShortWholeMs = 2500;
constexpr qint64 kPackRowMs = 4000; // the module pack row's whole time, for its 128 MiB

// Points every web endpoint (and the mail server, when smtpPort is given) at the peer.
void pointEndpointsAt(const QString &dir, const QString &base, quint16 smtpPort)
{
    QByteArray ini = "[Endpoints]\n";
    for (const char *key : {"main", "crash", "weather", "arxiv", "vizier", "information"})
        ini += QByteArray(key) + '=' + base.toUtf8() + '\n';
    if (smtpPort)
        ini += "smtp=smtps://localhost:" + QByteArray::number(smtpPort) + '\n';
    ini += "[Keys]\nweather=0123456789abcdef0123456789abcdef\n";
    testsupport::writeFile(dir + "/endpoints.ini", ini);
    endpoints::Load(dir);
    QFile::remove(dir + "/endpoints.ini");
}

// Starts the program's request of what carried names on the engine; the channel it took, 0 when
// refused. The version check waits, as the start-up does.
int startOnEngine(Carried carried, Internet &engine, const QString &base, const DataFolder &folder)
{
    const QString &cache = folder.cache;
    int language = 2;
    switch (carried) {
    case Carried::Weather:
        return engine.DownloadWeatherPage(cache + "/wheather.dat", 48.8566, 2.3522) ? 5 : 0;
    case Carried::Orientation:
        return engine.DownloadHubbleOrientation(cache + "/orientation_hubble.dat") ? 5 : 0;
    case Carried::CloudMap:
        return engine.DownloadCloudMap(base, cache + "/cloudshi.jpg", QString()) ? 5 : 0;
    case Carried::Information:
        return engine.StartConsultInformation(cache + "/result.html", language, "Planet", -1, "Mars",
                                              "wiki") == Internet::LookupStart::Started
                   ? 8
                   : 0;
    case Carried::News:
        return engine.StartConsultInformation(cache + "/news.html", language, "Planet", -1, "Mars",
                                              "news2") == Internet::LookupStart::Started
                   ? 8
                   : 0;
    case Carried::WebPage:
        return engine.DownloadFileChannel8(cache + "/article.html", base + "/article.html") ? 8 : 0;
    case Carried::Arxiv:
        return engine.AskArxiv(cache + "/arxiv.xml", "exoplanet atmosphere") ? 8 : 0;
    case Carried::VersionCheck:
        engine.DownloadFileWait(folder.data + "/v.ini", base + "/v.ini", 5000);
        return 5;
    case Carried::ModulePack:
        return engine.DownloadFile(base + "/pack.dat", cache + "/pack.dat", false, 0, Carried::ModulePack)
                   ? 5
                   : 0;
    case Carried::Shape:
        return engine.DownloadFile(base + "/shape.obj", cache + "/shape.obj", false, 0, Carried::Shape) ? 5
                                                                                                        : 0;
    case Carried::SurfaceTile:
        return engine.DownloadFile2(base + "/tile.jpg", cache + "/tile.jpg", false) ? 6 : 0;
    case Carried::SkySurvey: {
        DssChannelRequest request;
        request.ra = 10;
        request.dec = 20;
        request.server = "dss";
        request.survey = "red";
        request.url = base + "/survey.jpg?r=AR&d=DEC&s=SIZE_DEG&p=PIXELS";
        request.dataDirectory = folder.data;
        request.pending = true;
        engine.DownloadDSSTile(2, request);
        return engine.channels[2].file ? 2 : 0;
    }
    case Carried::GaiaTile: {
        GaiaTileRequest request;
        request.ra = 10;
        request.dec = 20;
        request.dataDirectory = folder.data;
        request.pending = true;
        engine.DownloadGaiaTile(request);
        return engine.channels[7].file ? 7 : 0;
    }
    case Carried::OrbitalElements:
        return engine.DownloadCometElements(base, folder.data) ? 3 : 0;
    default:
        return 0;
    }
}

// What the failure must name.
QString expectedCut(Carried carried, Attack attack)
{
    const TransferBounds &bounds = BoundsOf(carried);
    switch (attack) {
    case Attack::Flood:
        return QStringLiteral("more than %1 bytes").arg(bounds.bytes);
    case Attack::Trickle:
        return QStringLiteral("not complete after %1 ms").arg(bounds.ms);
    default: // silence, and a head that never ends brings no byte of the answer
        return QStringLiteral("stalled, 0 bytes in %1 ms").arg(bounds.stallWindowMs);
    }
}
} // namespace

class ChannelBoundsTest : public QObject
{
    Q_OBJECT

    HostilePeers peers;
    std::unique_ptr<TlsTestAuthority> authority;
    // One user for the whole run, as the program keeps one engine and one sender of each report
    // for its life: the endpoints are pointed at each row's peer.
    std::unique_ptr<DataFolder> folder;
    std::unique_ptr<Internet> engine;
    std::unique_ptr<ReportSender> crashSender;
    std::unique_ptr<LogReportSender> logSender;

  private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(peers.setUp(why), qPrintable(why));
        authority = std::make_unique<TlsTestAuthority>();
        QVERIFY2(authority->isValid(), qPrintable(authority->errorText()));
        SetMessageBoxFunction(recordBox);
        folder = std::make_unique<DataFolder>();
        engine = std::make_unique<Internet>(folder->data);
        crashSender = std::make_unique<ReportSender>();
        logSender = std::make_unique<LogReportSender>();
    }
    void cleanupTestCase()
    {
        logSender.reset();
        crashSender.reset();
        engine.reset();
        folder.reset();
        SetMessageBoxFunction(nullptr);
        authority.reset();
        peers.tearDown();
    }
    void cleanup()
    {
        RestoreTransferBounds();
        endpoints::ResetToBuiltIn();
    }

    void webRows_data()
    {
        QTest::addColumn<int>("carried");
        QTest::addColumn<int>("attack");
        QTest::addColumn<bool>("overTls");
        for (int row = 0; row < kCarriedKinds; ++row) {
            if (Carried(row) == Carried::Mail)
                continue;
            for (Attack attack : {Attack::Flood, Attack::Trickle, Attack::Silent, Attack::EndlessHeader})
                for (bool overTls : {false, true})
                    QTest::addRow("%s, %s, %s", qPrintable(CarriedName(Carried(row))), attackName(attack),
                                  schemeName(overTls))
                        << row << int(attack) << overTls;
        }
    }
    // Each web row of the table holds against its attack, through the program's own request.
    void webRows()
    {
        QFETCH(int, carried);
        QFETCH(int, attack);
        QFETCH(bool, overTls);
        const Carried what = Carried(carried);
        const Attack how = Attack(attack);
        if (how != Attack::Flood) {
            TransferBounds shortened = BoundsOf(what);
            shortened.stallWindowMs = kShortStallMs;
            shortened.stallMinBytes = 1;
            shortened.ms = kShortWholeMs;
            ReplaceTransferBounds(what, shortened);
        }
        auto peer = peers.peer(overTls);
        ThreadedTlsServer::Route route;
        if (how == Attack::Flood) {
            route.mode = ThreadedTlsServer::Mode::Flood;
            route.floodBytes = BoundsOf(what).bytes + 16 * MiB;
        } else if (how == Attack::Trickle) {
            route = HostilePeers::trickle(16, 100); // 160 bytes a second, above the floor
        } else if (how == Attack::EndlessHeader) {
            route.mode = ThreadedTlsServer::Mode::HugeHeader;
            route.floodBytes = kHeaderBytes;
        } else {
            route.mode = ThreadedTlsServer::Mode::Silent;
        }
        for (const char *path : kPaths)
            peer->setRoute(path, route);
        pointEndpointsAt(folder->home.path(), peer->base(), 0);
        QTemporaryDir outside; // the crash report file, not part of the data folder
        const QString reportPath = outside.filePath("pending.txt");
        testsupport::writeFile(reportPath, "format=1\nexit=unclean\n\n--- journal ---\nline\n");
        g_logLines.clear();

        bool ended = false;
        bool succeeded = true;
        QString detail;
        int channel = 0;
        QObject listener; // the row's connections go with it
        QObject::connect(crashSender.get(), &ReportSender::Sent, &listener,
                         [&](const QString &, bool accepted, const QString &text) {
                             ended = true;
                             succeeded = accepted;
                             detail = text;
                         });
        QObject::connect(logSender.get(), &LogReportSender::finished, &listener,
                         [&](bool accepted, const QString &text) {
                             ended = true;
                             succeeded = accepted;
                             detail = text;
                         });
        QObject::connect(engine.get(), &Internet::transferEnded, &listener, [&](int which, bool success) {
            if (which != channel && channel != 0)
                return;
            ended = true;
            succeeded = success;
            detail = g_logLines.filter("ERROR: Download failed").join('\n');
        });
        const auto start = [&] {
            if (what == Carried::CrashReport)
                crashSender->Send(peer->url("/crash/report.php"), reportPath);
            else if (what == Carried::LogReport)
                QVERIFY(logSender->Send(peer->url("/crash/log.php"), "user@example.org", "it froze", "log"));
            else
                QVERIFY((channel = startOnEngine(what, *engine, peer->base(), *folder)) > 0);
        };
        // Everything is asked from the tick, but the version check, which the start-up waits for.
        const bool waits = what == Carried::VersionCheck;
        bool asked = false;
        Tick tick([&] {
            if (!asked && !waits)
                start();
            asked = true;
        });
        if (waits)
            start();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 120000);
        QVERIFY(!succeeded);
        const QString expected = expectedCut(what, how);
        QVERIFY2(detail.contains(expected), qPrintable(detail + " / expected: " + expected));
        // The connection is closed: the peer sees its end within seconds, and nothing more leaves it.
        QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 5000);
        // (An endless head is read by the toolkit, not counted against the answer: over TLS it
        // comes at the pace of the loopback until the stall window ends; the memory bound holds it.)
        if (how != Attack::EndlessHeader)
            QVERIFY2(peer->floodSent() <= BoundsOf(what).bytes + 32 * MiB,
                     qPrintable(QString::number(peer->floodSent())));
        QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
        QVERIFY2(tick.growthBytes() < kMemoryMarginBytes, qPrintable(tick.figures()));
        QTRY_COMPARE(filesUnder(folder->home.path()), QStringList());
        qInfo().noquote() << QTest::currentDataTag() << tick.figures();
    }

    void failedTransferClosesItsConnection_data() { HostilePeers::addSchemeRows(); }
    // A header line of 50 MiB that never ends stalls the transfer (a surface tile on channel 5,
    // its stall window shortened); the failed transfer closes its connection at once, not when
    // the peer stops sending or the program ends (over plain http the toolkit's network thread
    // reads the head one byte at a time for as long as the peer sends: the engine shuts the
    // connection at its socket), and the channel takes the next transfer.
    void failedTransferClosesItsConnection()
    {
        QFETCH(bool, overTls);
        TransferBounds shortened = BoundsOf(Carried::SurfaceTile);
        shortened.stallWindowMs = kShortStallMs;
        ReplaceTransferBounds(Carried::SurfaceTile, shortened);
        auto peer = peers.peer(overTls);
        ThreadedTlsServer::Route header;
        header.mode = ThreadedTlsServer::Mode::HugeHeader;
        header.floodBytes = kHeaderBytes;
        peer->setRoute("/tile.jpg", header);
        ThreadedTlsServer::Route whole;
        whole.body = testsupport::pictureBytes("JPEG");
        peer->setRoute("/next.jpg", whole);
        g_logLines.clear();
        bool asked = false;
        Tick tick([&] {
            if (!asked)
                asked = engine->DownloadFile(peer->url("/tile.jpg"), folder->cache + "/tile.jpg", false);
        });
        QTRY_VERIFY_WITH_TIMEOUT(asked && engine->channelDone[5], 60000);
        QVERIFY(!engine->channelSucceeded[5]);
        QVERIFY2(!g_logLines.filter("ERROR: Download failed").isEmpty(), qPrintable(g_logLines.join('\n')));
        QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 5000);
        QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
        QVERIFY2(tick.growthBytes() < kMemoryMarginBytes, qPrintable(tick.figures()));
        QVERIFY(engine->DownloadFile(peer->url("/next.jpg"), folder->cache + "/next.jpg", false));
        QTRY_VERIFY_WITH_TIMEOUT(engine->channelDone[5], 10000);
        QVERIFY(engine->channelSucceeded[5]);
        QCOMPARE(QFileInfo(folder->cache + "/next.jpg").size(), whole.body.size());
        QVERIFY(QFile::remove(folder->cache + "/next.jpg"));
        qInfo().noquote() << QTest::currentDataTag() << tick.figures();
    }

    void packShareOfItsRowsTime_data()
    {
        QTest::addColumn<qint64>("maxBytes"); // the pack's byte bound, from its declared size (0: none)
        QTest::addColumn<qint64>("expectedMs");
        const qint64 rowBytes = BoundsOf(Carried::ModulePack).bytes;
        QTest::newRow("no declared size") << qint64(0) << kPackRowMs;
        QTest::newRow("half the row's bytes") << rowBytes / 2 << kPackRowMs / 2;
        QTest::newRow("a quarter of the row's bytes") << rowBytes / 4 << kPackRowMs / 4;
    }
    // A module pack whose peer trickles just above the stall floor is cut at the row's whole time
    // when it declares no size, and at its share of it when its declared size bounds it to fewer
    // bytes than the row (the row's time shortened, as the installer asks for the pack).
    void packShareOfItsRowsTime()
    {
        QFETCH(qint64, maxBytes);
        QFETCH(qint64, expectedMs);
        TransferBounds shortened = BoundsOf(Carried::ModulePack);
        shortened.stallWindowMs = kShortStallMs;
        shortened.stallMinBytes = 1;
        shortened.ms = kPackRowMs;
        ReplaceTransferBounds(Carried::ModulePack, shortened);
        auto peer = peers.peer(true);
        peer->setRoute("/pack.dat", HostilePeers::trickle(16, 100));
        g_logLines.clear();
        QElapsedTimer clock;
        bool asked = false;
        Tick tick([&] {
            if (asked)
                return;
            asked = engine->DownloadFile(peer->url("/pack.dat"), folder->cache + "/pack.dat", false, maxBytes,
                                         Carried::ModulePack);
            clock.start();
        });
        QTRY_VERIFY_WITH_TIMEOUT(asked && engine->channelDone[5], 30000);
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!engine->channelSucceeded[5]);
        const QString cut = QStringLiteral("(not complete after %1 ms)").arg(expectedMs);
        QVERIFY2(g_logLines.filter(cut).size() == 1,
                 qPrintable(g_logLines.join('\n') + " / expected: " + cut));
        // The deadline is a coarse timer: it may fire up to 5 % early.
        QVERIFY2(elapsed >= expectedMs * 94 / 100 && elapsed < expectedMs + 1500,
                 qPrintable(QString::number(elapsed)));
        QTRY_COMPARE_WITH_TIMEOUT(peer->openConnections(), 0, 5000);
        QTRY_COMPARE(filesUnder(folder->home.path()), QStringList());
    }

    void mailRow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shortened");
        QTest::addColumn<QString>("expected");
        const TransferBounds &mail = BoundsOf(Carried::Mail);
        QTest::newRow("continuation lines without end")
            << int(HostileSmtpPeer::Mode::Lines) << false
            << QStringLiteral("The mail server sent a reply of more than %1 lines").arg(Smtp::kMaxReplyLines);
        QTest::newRow("one line without end")
            << int(HostileSmtpPeer::Mode::OneLine) << false
            << QStringLiteral("The mail server sent a reply of more than %1 bytes").arg(mail.bytes);
        QTest::newRow("trickle of continuation lines")
            << int(HostileSmtpPeer::Mode::Trickle) << true
            << QStringLiteral("The mail server sent no complete reply within %1 ms").arg(kShortStallMs);
        QTest::newRow("silent")
            << int(HostileSmtpPeer::Mode::Silent) << true
            << QStringLiteral("The mail server sent no complete reply within %1 ms").arg(kShortStallMs);
    }
    // The mail dialogue's row: a flood of reply lines is cut at the reply's lines or bytes, a
    // trickle and silence at the reply's time, each told as what the server did; the timer and
    // the memory stay free and the log holds no flood.
    void mailRow()
    {
        QFETCH(int, mode);
        QFETCH(bool, shortened);
        QFETCH(QString, expected);
        if (shortened) {
            TransferBounds bounds = BoundsOf(Carried::Mail);
            bounds.stallWindowMs = kShortStallMs;
            bounds.ms = kShortWholeMs;
            ReplaceTransferBounds(Carried::Mail, bounds);
        }
        HostileSmtpPeer peer(authority->serverConfiguration(), HostileSmtpPeer::Mode(mode), 64 * MiB);
        pointEndpointsAt(folder->home.path(), QStringLiteral("https://localhost:1"), peer.port());
        g_logLines.clear();
        std::unique_ptr<Smtp> smtp;
        bool ended = false;
        bool sent = true;
        QString detail;
        Tick tick([&] {
            if (smtp)
                return;
            smtp =
                std::make_unique<Smtp>("user@example.org", "reports@orvalon3.org", "subject", "body", "", "");
            QObject::connect(smtp.get(), &Smtp::finished, [&](bool ok, const QString &text) {
                ended = true;
                sent = ok;
                detail = text;
            });
        });
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QVERIFY(!sent);
        QCOMPARE(detail, expected);
        QTRY_COMPARE_WITH_TIMEOUT(peer.openConnections(), 0, 10000);
        QVERIFY2(peer.sent() < 16 * MiB, qPrintable(QString::number(peer.sent())));
        qint64 logged = 0;
        for (const QString &line : std::as_const(g_logLines))
            logged += line.size();
        QVERIFY2(logged < 1 * MiB, qPrintable(QString::number(logged)));
        QVERIFY2(tick.longestGapMs() < kLongestGapMs, qPrintable(tick.figures()));
        QVERIFY2(tick.growthBytes() < kMemoryMarginBytes, qPrintable(tick.figures()));
        qInfo().noquote() << QTest::currentDataTag() << tick.figures();
    }
};

QTEST_GUILESS_MAIN(ChannelBoundsTest)
#include "test_channel_bounds.moc"
