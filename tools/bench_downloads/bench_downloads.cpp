// Eight files served by a loopback HTTP server running on its own thread are
// fetched (1) by the download engine, one file per channel 1..8, all eight at
// once, and (2) by the curl command-line tool with eight parallel transfers.
// Prints the throughput of each, per round and the best round. The engine's
// time includes the 100 ms pause that follows each rename on channels 1 to 4.
#include "LocalFileServer.h"

#include "network/Internet.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
constexpr int kFiles = 8;

QByteArray makeBody(qint64 size, int seed)
{
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 17 + i / 4093) & 0xff);
    return bytes;
}

bool sameFiles(const QString &dir, qint64 size)
{
    for (int i = 1; i <= kFiles; ++i)
        if (QFileInfo(QStringLiteral("%1/f%2.dat").arg(dir).arg(i)).size() != size)
            return false;
    return true;
}

// ms for the engine to fetch the eight files on channels 1..8, -1 on failure.
qint64 engineRound(Internet &engine, const QString &base, const QString &dir, qint64 size)
{
    QElapsedTimer clock;
    clock.start();
    for (int channel = 1; channel <= kFiles; ++channel) {
        const QString target = QStringLiteral("%1/f%2.dat-tmp").arg(dir).arg(channel);
        engine.channelDone[channel] = false;
        auto *file = new QFile(target);
        if (!file->open(QIODevice::WriteOnly)) {
            delete file;
            return -1;
        }
        engine.channels[channel].file = file;
        const QUrl url(QStringLiteral("%1/f%2.dat").arg(base).arg(channel));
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
            engine.StartChannel5(url, false, 60000);
            break;
        case 6:
            engine.StartChannel6(url, false);
            break;
        case 7:
            engine.StartChannel7(url);
            break;
        default:
            engine.StartChannel8(url, false, 60000);
            break;
        }
    }
    for (;;) {
        bool all = true;
        for (int channel = 1; channel <= kFiles; ++channel)
            all = all && engine.channelDone[channel];
        if (all)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    const qint64 ms = clock.elapsed();
    return sameFiles(dir, size) ? ms : -1;
}

// ms for curl to fetch the eight files in parallel, -1 on failure.
qint64 curlRound(const QString &base, const QString &dir, qint64 size)
{
    QStringList arguments{"--silent", "--fail", "--parallel", "--parallel-max", "8"};
    for (int i = 1; i <= kFiles; ++i)
        arguments << "-o" << QStringLiteral("%1/f%2.dat").arg(dir).arg(i)
                  << QStringLiteral("%1/f%2.dat").arg(base).arg(i);
    QProcess curl;
    QElapsedTimer clock;
    clock.start();
    curl.start(QStringLiteral("curl"), arguments);
    if (!curl.waitForFinished(600000) || curl.exitCode() != 0)
        return -1;
    const qint64 ms = clock.elapsed();
    return sameFiles(dir, size) ? ms : -1;
}

double mibPerSecond(qint64 bytes, qint64 ms)
{
    return ms > 0 ? double(bytes) / (1024.0 * 1024.0) / (double(ms) / 1000.0) : 0.0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"size", "MiB per file (default 16).", "MiB", "16"});
    parser.addOption({"rounds", "Rounds of each fetcher (default 3).", "N", "3"});
    parser.process(app);
    const qint64 size = qMax<qint64>(1, parser.value("size").toLongLong()) * 1024 * 1024;
    const int rounds = qMax(1, parser.value("rounds").toInt());

    // The server answers on a thread of its own, so that neither the engine's
    // event processing nor the wait for curl holds it up.
    QThread serverThread;
    serverThread.start();
    std::unique_ptr<LocalFileServer> server;
    QObject context;
    context.moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        &context,
        [&] {
            server = std::make_unique<LocalFileServer>();
            for (int i = 1; i <= kFiles; ++i)
                server->setFile(QStringLiteral("/f%1.dat").arg(i), makeBody(size, i));
        },
        Qt::BlockingQueuedConnection);
    const QString base = server->base();

    QTemporaryDir work;
    Internet engine(work.path());
    const qint64 total = size * kFiles;
    qint64 bestEngine = -1, bestCurl = -1;
    std::printf("8 files of %lld MiB from %s\n", (long long)(size / 1024 / 1024), qPrintable(base));
    for (int round = 1; round <= rounds; ++round) {
        QDir(work.path()).removeRecursively();
        QDir().mkpath(work.path() + "/engine");
        QDir().mkpath(work.path() + "/curl");
        const qint64 e = engineRound(engine, base, work.path() + "/engine", size);
        const qint64 c = curlRound(base, work.path() + "/curl", size);
        std::printf("round %d: engine %lld ms (%.1f MiB/s), curl %lld ms (%.1f MiB/s)\n", round, (long long)e,
                    mibPerSecond(total, e), (long long)c, mibPerSecond(total, c));
        if (e > 0 && (bestEngine < 0 || e < bestEngine))
            bestEngine = e;
        if (c > 0 && (bestCurl < 0 || c < bestCurl))
            bestCurl = c;
    }
    std::printf("best: engine %.1f MiB/s, curl %.1f MiB/s\n", mibPerSecond(total, bestEngine),
                mibPerSecond(total, bestCurl));

    QMetaObject::invokeMethod(
        &context, [&] { server.reset(); }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return bestEngine > 0 && bestCurl > 0 ? 0 : 1;
}
