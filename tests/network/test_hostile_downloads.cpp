// The download engine against hostile loopback servers: an answer that
// announces 2 GiB, a flood without a length beyond the channel's bound, lying
// framings (a bad chunk size on every kind of channel, two Content-Length
// headers, a body shorter than announced, a zip archive whose chunked body lies
// about its end), and a silent and a dripping server on every channel. Each ends
// as a failure that leaves the good file in place and no temporary file, and
// frees its channel.
#include "LocalFileServer.h"
#include "TestSupport.h"
#include "ZipFixture.h"

#include "app/Basic.h"
#include "network/Internet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
constexpr qint64 MiB = 1024 * 1024;

// A chunked answer carrying body in two chunks; lying: the second chunk's size is not a number,
// which Qt reads as the last chunk, so the answer looks whole with its first half only.
QByteArray chunkedAnswer(const QByteArray &body, bool lying)
{
    const QByteArray first = body.left(body.size() / 2);
    const QByteArray second = body.mid(body.size() / 2);
    QByteArray answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    answer += QByteArray::number(first.size(), 16) + "\r\n" + first + "\r\n";
    answer += (lying ? QByteArray("zz") : QByteArray::number(second.size(), 16)) + "\r\n" + second + "\r\n";
    answer += "0\r\n\r\n";
    return answer;
}

QStringList g_logLines;
QtMessageHandler g_previous = nullptr;
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_logLines << text;
    if (g_previous)
        g_previous(type, context, text);
}
} // namespace

class HostileDownloadsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir logDir;
    QFile logFile;

  private slots:
    void initTestCase()
    {
        // The engine's log lines reach the debug output while a log file is bound.
        logFile.setFileName(logDir.filePath("orvalon3.log"));
        QVERIFY(logFile.open(QIODevice::WriteOnly | QIODevice::Text));
        SetProgramLogFile(&logFile);
        g_previous = qInstallMessageHandler(captureLog);
    }
    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previous);
        SetProgramLogFile(nullptr);
        logFile.close();
    }

    void lyingAnswers_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("mode"); // LocalFileServer::Mode
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<qint64>("floodBytes");
        QTest::addColumn<QString>("logged");
        const int raw = int(LocalFileServer::Mode::Raw);
        const int flood = int(LocalFileServer::Mode::Flood);
        // Announced: refused on the head, long before the flood behind it has come.
        for (int channel : {1, 5, 6, 7, 8})
            QTest::addRow("2 GiB announced, channel %d", channel)
                << channel << flood << QByteArray() << QByteArray("Content-Length: 2147483648\r\n")
                << 300 * MiB << "2147483648 bytes announced";
        // Not announced: cut off while reading, at the channel's bound.
        for (int channel : {8, 7})
            QTest::addRow("flood beyond the bound, channel %d", channel)
                << channel << flood << QByteArray() << QByteArray()
                << Internet::DefaultByteLimit(channel) + 16 * MiB
                << QStringLiteral("more than %1 bytes").arg(Internet::DefaultByteLimit(channel));
        QTest::newRow("bad chunk size")
            << 5 << raw
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                          "zz\r\nhello world\r\n0\r\n\r\n")
            << QByteArray() << qint64(0) << "empty answer";
        QTest::newRow("two Content-Length headers")
            << 5 << raw
            << QByteArray(
                   "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 11\r\nConnection: close\r\n\r\n"
                   "hello world")
            << QByteArray() << qint64(0) << "two different Content-Length headers";
        QTest::newRow("two Content-Length headers, shorter second")
            << 8 << raw
            << QByteArray(
                   "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nContent-Length: 5\r\nConnection: close\r\n\r\n"
                   "hello world")
            << QByteArray() << qint64(0) << "two different Content-Length headers";
        QTest::newRow("body shorter than announced")
            << 6 << raw
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nshort")
            << QByteArray() << qint64(0) << "";
    }
    // Each lie is a failure: the good file stays, no temporary file is left, the channel is
    // idle again and the log says why.
    void lyingAnswers()
    {
        QFETCH(int, channel);
        QFETCH(int, mode);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, headers);
        QFETCH(qint64, floodBytes);
        QFETCH(QString, logged);
        LocalFileServer server;
        LocalFileServer::Route route;
        route.mode = LocalFileServer::Mode(mode);
        route.body = answer;
        route.extraHeaders = headers;
        route.floodBytes = floodBytes;
        server.setRoute("/answer", route);
        QTemporaryDir dir;
        const QString target = dir.filePath("good.dat");
        QVERIFY(testsupport::writeFile(target, "the good file"));
        Internet engine(dir.path());
        QSignalSpy ended(&engine, &Internet::transferEnded);
        g_logLines.clear();
        // The old file stays until a complete answer replaces it (as for the version file).
        QVERIFY(engine.PrepareChannel(channel, server.url("/answer"), target + "-tmp", false, 60000, true,
                                      false));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[channel], 60000);
        QVERIFY(!engine.channelSucceeded[channel]);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().at(0).toInt(), channel);
        QCOMPARE(ended.first().at(1).toBool(), false);
        QCOMPARE(testsupport::readFile(target), QByteArray("the good file"));
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"good.dat"});
        const QString failure = g_logLines.filter("ERROR: Download failed").join('\n');
        QVERIFY2(failure.contains(logged), qPrintable(failure));
        if (route.mode == LocalFileServer::Mode::Flood) {
            // Read no further than the bound and what the sockets hold on the way.
            const qint64 bound = Internet::DefaultByteLimit(channel);
            QVERIFY2(server.floodSent() <= std::min(bound, floodBytes) + 16 * MiB,
                     qPrintable(QString::number(server.floodSent())));
        }
    }

    void chunkedArchives_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("address"); // where the archive is served
        QTest::addColumn<QString>("name");    // the file it replaces
        QTest::addColumn<bool>("lying");
        QTest::newRow("bad chunk size after a good one, pack on channel 5") << 5 << "/packs/stars.zip"
                                                                            << "stars.zip" << true;
        QTest::newRow("bad chunk size after a good one, shape model on channel 6") << 6 << "/m/Eros.zip"
                                                                                   << "Eros.zip" << true;
        QTest::newRow("bad chunk size, pack named without .zip") << 5 << "/packs/star3d.zip"
                                                                 << "star3d" << true;
        QTest::newRow("whole chunked archive") << 5 << "/packs/stars.zip"
                                               << "stars.zip" << false;
    }
    // A zip archive whose chunked body ends early where the framing cannot tell is a failure that
    // leaves the good archive in place; the same archive sent whole replaces it.
    void chunkedArchives()
    {
        QFETCH(int, channel);
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(bool, lying);
        QTemporaryDir dir;
        const QByteArray good =
            zipfixture::bytes(dir.filePath("scratch.zip"), {zipfixture::file("good.txt", "the good pack")});
        QByteArray noise(40000, '\0');
        for (qsizetype n = 0; n < noise.size(); ++n)
            noise[n] = char((n * 7919) % 251);
        const QByteArray fresh =
            zipfixture::bytes(dir.filePath("scratch.zip"), {zipfixture::file("fresh.bin", noise)});
        QFile::remove(dir.filePath("scratch.zip"));
        LocalFileServer server;
        LocalFileServer::Route route;
        route.mode = LocalFileServer::Mode::Raw;
        route.body = chunkedAnswer(fresh, lying);
        server.setRoute(address, route);
        const QString target = dir.filePath(name);
        QVERIFY(testsupport::writeFile(target, good));
        Internet engine(dir.path());
        g_logLines.clear();
        QVERIFY(
            engine.PrepareChannel(channel, server.url(address), target + "-tmp", false, 60000, true, false));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[channel], 60000);
        QCOMPARE(engine.channelSucceeded[channel], !lying);
        QCOMPARE(testsupport::readFile(target), lying ? good : fresh);
        QTRY_VERIFY(!QFile::exists(target + "-tmp"));
        if (lying) {
            const QString failure = g_logLines.filter("ERROR: Download failed").join('\n');
            QVERIFY2(failure.contains("incomplete zip archive"), qPrintable(failure));
        }
    }

    void chunkedTexts_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QByteArray>("chunks"); // the body after a chunked head; the server closes after it
        QTest::addColumn<QString>("logged");
        // Qt reads a chunk size it cannot parse as the last chunk and reports a clean end; here the
        // body ends empty, which never replaces a file. (A bad size after a good chunk, or a close
        // inside a chunk, may also end cleanly with the part before it: nothing Qt reports tells
        // such a text apart from a whole one.)
        for (int channel : {1, 5, 6, 8}) {
            QTest::addRow("chunk size not a number, channel %d", channel)
                << channel << QByteArray("zz\r\nfresh text\r\n0\r\n\r\n") << "empty answer";
            QTest::addRow("chunk size beyond 64 bits, channel %d", channel)
                << channel << QByteArray("100000000000000006\r\nfresh text\r\n0\r\n\r\n") << "empty answer";
            QTest::addRow("negative chunk size, channel %d", channel)
                << channel << QByteArray("-6\r\nfresh text\r\n0\r\n\r\n") << "empty answer";
        }
    }
    // A chunked text answer whose framing lies is a failure that leaves the good file in place and
    // no temporary file, and the log says why.
    void chunkedTexts()
    {
        QFETCH(int, channel);
        QFETCH(QByteArray, chunks);
        QFETCH(QString, logged);
        LocalFileServer server;
        LocalFileServer::Route route;
        route.mode = LocalFileServer::Mode::Raw;
        route.body = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + chunks;
        server.setRoute("/answer.txt", route);
        QTemporaryDir dir;
        const QString target = dir.filePath("good.txt");
        QVERIFY(testsupport::writeFile(target, "the good file"));
        Internet engine(dir.path());
        QSignalSpy ended(&engine, &Internet::transferEnded);
        g_logLines.clear();
        QVERIFY(engine.PrepareChannel(channel, server.url("/answer.txt"), target + "-tmp", false, 60000, true,
                                      false));
        QVERIFY(ended.wait(60000));
        QVERIFY(engine.channelDone[channel]);
        QVERIFY2(!engine.channelSucceeded[channel], testsupport::readFile(target).constData());
        QCOMPARE(ended.first().at(1).toBool(), false);
        QCOMPARE(testsupport::readFile(target), QByteArray("the good file"));
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"good.txt"});
        const QString failure = g_logLines.filter("ERROR: Download failed").join('\n');
        QVERIFY2(failure.contains(logged), qPrintable(failure));
    }

    // A pack's own bound (from its declared size) is kept on channel 5, and the channel's own
    // bound is back for the next transfer.
    void packBoundThenChannelBound()
    {
        LocalFileServer server;
        LocalFileServer::Route route;
        route.mode = LocalFileServer::Mode::Flood;
        route.floodBytes = 4 * MiB;
        server.setRoute("/pack.zip", route);
        server.setFile("/next.dat", QByteArray(3 * MiB, 'n'));
        QTemporaryDir dir;
        Internet engine(dir.path());
        QVERIFY(engine.DownloadFile(server.url("/pack.zip"), dir.filePath("pack.zip"), false, 1 * MiB,
                                    Carried::ModulePack));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[5], 30000);
        QVERIFY(!engine.channelSucceeded[5]);
        QTRY_VERIFY(!QFile::exists(dir.filePath("pack.zip")));
        QVERIFY(engine.DownloadFile(server.url("/next.dat"), dir.filePath("next.dat"), false, 0,
                                    Carried::ModulePack));
        QTRY_VERIFY_WITH_TIMEOUT(engine.channelDone[5], 30000);
        QVERIFY(engine.channelSucceeded[5]);
        QCOMPARE(QFileInfo(dir.filePath("next.dat")).size(), 3 * MiB);
    }

    // A silent server and a server that sends one byte a second hold no channel: every
    // transfer of both ends as stalled within its stall window (all sixteen run at once).
    void silentAndDrippingServersReleaseEveryChannel()
    {
        LocalFileServer server;
        LocalFileServer::Route silent;
        silent.mode = LocalFileServer::Mode::Silent;
        server.setRoute("/silent", silent);
        LocalFileServer::Route drip;
        drip.mode = LocalFileServer::Mode::Drip;
        drip.body = QByteArray(100000, 'd');
        drip.trickleIntervalMs = 1000;
        server.setRoute("/drip", drip);
        QTemporaryDir dir;
        Internet silentEngine(dir.filePath("silent"));
        Internet dripEngine(dir.filePath("drip"));
        g_logLines.clear();
        QElapsedTimer clock;
        clock.start();
        for (int channel = 1; channel <= 8; ++channel) {
            const QString name = QStringLiteral("/%1.dat").arg(channel);
            QVERIFY(testsupport::writeFile(dir.filePath("silent") + name, "good"));
            QVERIFY(testsupport::writeFile(dir.filePath("drip") + name, "good"));
            QVERIFY(silentEngine.PrepareChannel(channel, server.url("/silent"),
                                                dir.filePath("silent") + name + "-tmp", false, 600000, true,
                                                false));
            QVERIFY(dripEngine.PrepareChannel(channel, server.url("/drip"),
                                              dir.filePath("drip") + name + "-tmp", false, 600000, true,
                                              false));
        }
        const auto allIdle = [](const Internet &engine) {
            for (int channel = 1; channel <= 8; ++channel)
                if (!engine.channelDone[channel])
                    return false;
            return true;
        };
        // The stall windows are 30 s and 60 s (the Gaia tiles); a generous margin for a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(allIdle(silentEngine) && allIdle(dripEngine), 90000);
        QVERIFY2(clock.elapsed() >= BoundsOf(Carried::SkySurvey).stallWindowMs - 1000,
                 qPrintable(QString::number(clock.elapsed())));
        for (int channel = 1; channel <= 8; ++channel) {
            QVERIFY(!silentEngine.channelSucceeded[channel]);
            QVERIFY(!dripEngine.channelSucceeded[channel]);
            const QString name = QStringLiteral("/%1.dat").arg(channel);
            QCOMPARE(testsupport::readFile(dir.filePath("silent") + name), QByteArray("good"));
            QCOMPARE(testsupport::readFile(dir.filePath("drip") + name), QByteArray("good"));
            QTRY_VERIFY(!QFile::exists(dir.filePath("drip") + name + "-tmp"));
        }
        QVERIFY2(g_logLines.filter("stalled").size() >= 14, qPrintable(g_logLines.join('\n')));
    }
};

QTEST_GUILESS_MAIN(HostileDownloadsTest)
#include "test_hostile_downloads.moc"
