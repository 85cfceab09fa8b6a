// Measures the main view as a user runs it, on a fresh home whose data
// directory links the prepared one: time from the start of the process to the
// first drawn frame (the return of its buffer swap), the calculation tick (median and 90th percentile of
// direct calls, the timers stopped), the same with COUNT extra artificial
// satellites of the Vallado verification set loaded and listed (so that each
// tick propagates them; the first ticks after listing them, while workers integrate the resonant
// orbits from their epochs, timed apart), and the CPU the process takes over an idle period with
// its timers running and nothing moving (cores = CPU seconds / wall seconds).
// The start is the program's own (start-up settings, environment, default surface format, OpenGL
// version probe, application object, main window), without the web view and the crash capture.
// The settings are those a user has after the first start: the orvalon3.ini of
// the prepared data directory (its first start wrote it), or the file of
// --settings FILE; without either the run stops and says so. The peak resident memory of the
// process (VmHWM) is reported at the first frame and at the end of the run.
// With ORVALON3_BENCH_TIMELINE=1 in the environment, every line the program
// logs up to the first frame is printed to standard error with the time since
// the start of the process (ms) and the thread it came from, with the
// benchmark's own steps, as a timeline of the start.
#include "app/OpenGLProbe.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkInformation>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Peak resident set size of this process so far (VmHWM), MiB; -1 when unreadable.
double PeakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1.0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1.0;
}

// CPU seconds of the whole process (RUSAGE_SELF) or of the calling thread (RUSAGE_THREAD).
double CpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs the event loop for ms milliseconds, sleeping between events as the
// program's own loop does (a processEvents spin would be counted as the
// program's idle CPU).
void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Writes count element sets taken in turn from the verification set of Vallado
// et al. (near-earth, deep-space and resonant orbits), each under its own name.
bool WriteValladoSatellites(const QString &path, int count)
{
    QFile source(QStringLiteral(ORVALON3_BENCH_TLE));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QList<QPair<QByteArray, QByteArray>> sets;
    QByteArray previous;
    for (const QByteArray &raw : source.readAll().split('\n')) {
        const QByteArray line = raw.trimmed().left(69);
        if (line.startsWith("2 ") && previous.startsWith("1 "))
            sets.append({previous, line});
        previous = line;
    }
    QFile file(path);
    if (sets.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (int i = 0; i < count; ++i) {
        const auto &set = sets[i % sets.size()];
        out << QStringLiteral("BENCH-%1\n").arg(i) << set.first << '\n' << set.second << '\n';
    }
    return true;
}

// Rewrites the main window's place and size keys of the settings file at path (added to their group
// when missing): at the top left corner of the screen, width x height pixels, not maximised.
bool SetMainWindowGeometry(const QString &path, int width, int height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    const QList<QPair<QByteArray, QByteArray>> keys = {{"Main box dimx=", QByteArray::number(width)},
                                                       {"Main box dimy=", QByteArray::number(height)},
                                                       {"Main box posx=", "0"},
                                                       {"Main box posy=", "0"},
                                                       {"Main is maximized=", "false"}};
    for (const auto &key : keys) {
        bool found = false;
        for (QByteArray &line : lines)
            if (line.startsWith(key.first)) {
                line = key.first + key.second;
                found = true;
            }
        if (!found) {
            qsizetype group = lines.indexOf("[Divers]");
            if (group < 0) {
                lines.append("[Divers]");
                group = lines.size() - 1;
            }
            lines.insert(group + 1, key.first + key.second);
        }
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    return file.write(lines.join('\n')) >= 0;
}

struct TickFigures {
    double median = 0, p90 = 0;
};

TickFigures MeasureTicks(QOrvalon3View *view, int ticks)
{
    std::vector<double> ms;
    ms.reserve(ticks);
    QElapsedTimer timer;
    for (int i = 0; i < ticks; ++i) {
        timer.start();
        view->processCalculations();
        ms.push_back(timer.nsecsElapsed() * 1e-6);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10]};
}

// Timeline of the start: the time since the start of the process, and the lines logged until the
// first frame.
QElapsedTimer g_sinceStart;
bool g_timeline = false;
bool g_timelineOpen = false;
const QThread *g_mainThread = nullptr;

void TimelineMark(const QString &what)
{
    if (!g_timeline || !g_timelineOpen)
        return;
    const bool main = QThread::currentThread() == g_mainThread;
    std::fprintf(stderr, "timeline %8.1f ms %s %s\n", g_sinceStart.nsecsElapsed() * 1e-6,
                 main ? "main  " : "worker", qPrintable(what.left(120)));
}

// Time from the creation of this process to now (ms, clock-tick resolution: 10 ms): the loading of
// the libraries before main; -1 when unreadable.
double MsSinceProcessCreation()
{
    QFile stat(QStringLiteral("/proc/self/stat")), uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray line = stat.readAll();
    // The fields after the command name (which may hold spaces) start after the last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const long ticks = sysconf(_SC_CLK_TCK);
    if (fields.size() < 20 || ticks <= 0)
        return -1.0;
    const double startSeconds = fields[19].toDouble() / double(ticks);
    return (uptime.readAll().split(' ').value(0).toDouble() - startSeconds) * 1000.0;
}

void TimelineMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    TimelineMark(text);
}

// Command-line options of the bench.
struct BenchOptions {
    QString data = QDir::homePath() + "/Orvalon3";
    QString settingsFile;
    int ticks = 500, idleSeconds = 10, satellites = 10000;
};

BenchOptions ReadOptions(int argc, char **argv)
{
    BenchOptions o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QByteArray option = argv[i];
        if (option == "--data")
            o.data = QString::fromLocal8Bit(argv[i + 1]);
        else if (option == "--ticks")
            o.ticks = std::max(10, atoi(argv[i + 1]));
        else if (option == "--idle")
            o.idleSeconds = std::max(1, atoi(argv[i + 1]));
        else if (option == "--satellites")
            o.satellites = std::max(0, atoi(argv[i + 1]));
        else if (option == "--settings")
            o.settingsFile = QString::fromLocal8Bit(argv[i + 1]);
    }
    return o;
}

// A fresh home whose data directory links the prepared read-only folders, with the settings of a first
// start; false (said on stderr) without settings to copy.
bool PrepareHome(const QTemporaryDir &home, BenchOptions &o)
{
    const QString &data = o.data;
    const QString own = home.path() + "/Orvalon3";
    QDir().mkpath(own + "/crash");
    for (const char *folder : {"cat", "data", "textures", "fonts"})
        QFile::link(data + "/" + folder, own + "/" + folder);
    QDir().mkpath(own + "/cache");
    QFile::copy(data + "/cache/indice.dat", own + "/cache/indice.dat");
    QFile consent(own + "/crash/consent.txt");
    if (consent.open(QIODevice::WriteOnly))
        consent.write("never");
    // The settings of the prepared data directory are those its first start wrote.
    if (o.settingsFile.isEmpty() && QFile::exists(data + "/orvalon3.ini"))
        o.settingsFile = data + "/orvalon3.ini";
    if (o.settingsFile.isEmpty() || !QFile::copy(o.settingsFile, own + "/orvalon3.ini")) {
        std::fprintf(stderr,
                     "bench_view: no settings of a first start to copy (%s/orvalon3.ini, or --settings "
                     "FILE): start the program once on the data directory\n",
                     qPrintable(data));
        return false;
    }
    // The window opens at the measured size, as it does for a user who left it at that size: a resize
    // after the window is shown would draw a second frame no user waits for.
    SetMainWindowGeometry(own + "/orvalon3.ini", 1280, 800);
    return true;
}

// What the first frame cost.
struct FirstFrame {
    qint64 ms = -1;
    double cpu = 0.0, mainCpu = 0.0, peak = 0.0;
};

// The view's first frame: the first buffer swap of a drawn scene, taken when the swap returns (the events
// handled in the same pass, a graphics tick among them, come after it). The program's own start closes
// the splash next, whose events may already draw it. ms stays -1 when none comes within 300 s; first
// lives as long as the view, whose later swaps still reach it.
void WaitForFirstFrame(QOrvalon3View *view, const QElapsedTimer &sinceStart, FirstFrame &first)
{
    QObject::connect(view, &QOrvalon3View::frameSwapped, view, [&] {
        if (first.ms >= 0 || !view->firstFrameDrawn)
            return;
        first.ms = sinceStart.elapsed();
        first.cpu = CpuSeconds();
        first.mainCpu = CpuSeconds(RUSAGE_THREAD);
        first.peak = PeakResidentMiB();
        TimelineMark(QStringLiteral("[bench] first frame swapped"));
        g_timelineOpen = false;
    });
    view->CloseSplash();
    view->showNormal();
    view->QWidget::resize(1280, 800);
    while (first.ms < 0 && sinceStart.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The calculation tick with satellites listed.
struct SatelliteFigures {
    TickFigures loaded;
    double firstTickMs = -1.0, longestPendingTickMs = 0.0, allComputedMs = 0.0;
    std::size_t satelliteCount = 0, listedCount = 0;
};

// count satellites of the Vallado mix loaded and listed, as the settings list them, so that every tick
// propagates them. The first tick hands the resonant orbits' integrations from their epochs to workers;
// the ticks that follow until every one is taken over are timed apart (the longest of them).
SatelliteFigures MeasureSatellites(QOrvalon3View *view, const QTemporaryDir &home, int count, int ticks)
{
    SatelliteFigures s;
    s.satelliteCount = view->Satellites.size();
    if (count <= 0)
        return s;
    const QString path = home.path() + "/bench-satellites.txt";
    if (!WriteValladoSatellites(path, count) || !view->LoadSatellites(path))
        return s;
    s.satelliteCount = view->Satellites.size();
    view->ListeSatellites.clear();
    for (std::size_t i = 0; i < s.satelliteCount && i < CalculsAstronomiques::TailleIndexListes; ++i)
        view->ListeSatellites.push_back(view->Satellites[i].name);
    view->MapObjectLists();
    s.listedCount = view->ListeSatellites.size();
    QElapsedTimer timer;
    timer.start();
    QElapsedTimer tick;
    while (timer.elapsed() < 300000) {
        tick.start();
        view->processCalculations();
        s.longestPendingTickMs = std::max(s.longestPendingTickMs, tick.nsecsElapsed() * 1e-6);
        if (s.firstTickMs < 0)
            s.firstTickMs = tick.nsecsElapsed() * 1e-6;
        if (view->PendingSatelliteIntegrations() == 0)
            break;
        Wait(20);
    }
    s.allComputedMs = timer.nsecsElapsed() * 1e-6;
    s.loaded = MeasureTicks(view, ticks);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    g_sinceStart.start();
    QElapsedTimer &sinceStart = g_sinceStart;
    g_mainThread = QThread::currentThread();
    g_timeline = qEnvironmentVariableIntValue("ORVALON3_BENCH_TIMELINE") == 1;
    g_timelineOpen = g_timeline;
    if (g_timeline) {
        qInstallMessageHandler(TimelineMessage);
        std::fprintf(stderr, "timeline: main reached %.0f ms after the process was created\n",
                     MsSinceProcessCreation());
    }
    BenchOptions o = ReadOptions(argc, argv);
    const int ticks = o.ticks, idleSeconds = o.idleSeconds, satellites = o.satellites;
    if (!QDir(o.data + "/cat/BSC5").exists()) {
        std::fprintf(stderr,
                     "bench_view: no prepared data directory at %s (run ./run.sh or tools/prepare-data.sh)\n",
                     qPrintable(o.data));
        return 1;
    }
    QTemporaryDir home;
    if (!PrepareHome(home, o))
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());

    TimelineMark(QStringLiteral("[bench] home prepared"));
    StartupSettings settings;
    settings.Read();
    SetStartupEnvironment();
    QSurfaceFormat format = DefaultSurfaceFormat(settings);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    TimelineMark(QStringLiteral("[bench] start-up settings read, surface format chosen"));
    QApplication application(argc, argv);
    TimelineMark(QStringLiteral("[bench] application object made"));
    // As the program's start does: the OpenGL version chosen by probing the driver, the network
    // reachability backend.
    settings.ResolveOpenGLVersion();
    QNetworkInformation::loadDefaultBackend();
    TimelineMark(QStringLiteral("[bench] OpenGL version probed, network backend loaded"));
    QOrvalon3View *view = settings.CreateMainWindow(QString(), QString());
    TimelineMark(QStringLiteral("[bench] main window made and shown"));
    FirstFrame first;
    WaitForFirstFrame(view, sinceStart, first);
    if (first.ms < 0) {
        std::fprintf(stderr, "bench_view: no frame after 300 s\n");
        return 1;
    }
    Wait(2000);

    // Idle: timers running, nothing moving.
    const double cpuBefore = CpuSeconds();
    const quint64 paintsBefore = view->paintCount;
    QElapsedTimer idle;
    idle.start();
    Wait(idleSeconds * 1000);
    const double idleWall = idle.elapsed() * 1e-3;
    const double idleCores = (CpuSeconds() - cpuBefore) / idleWall;
    const double idleFps = double(view->paintCount - paintsBefore) / idleWall;
    const double peakAfterIdle = PeakResidentMiB();

    // The calculation tick, the timers stopped so that only direct calls run.
    if (view->calculationTimer)
        view->calculationTimer->stop();
    if (view->graphicsTimer) {
        // A resting graphics tick would run inside each calculation tick: it is woken first.
        view->RestGraphics(false);
        view->graphicsTimer->stop();
    }
    const TickFigures plain = MeasureTicks(view, ticks);
    const SatelliteFigures s = MeasureSatellites(view, home, satellites, ticks);

    std::printf("bench_view: start to first frame %lld ms wall, %.2f s CPU (%.2f s on the main thread)\n",
                static_cast<long long>(first.ms), first.cpu, first.mainCpu);
    std::printf(
        "bench_view: peak memory (VmHWM) %.0f MiB at the first frame, %.0f MiB after the idle period, "
        "%.0f MiB at the end\n",
        first.peak, peakAfterIdle, PeakResidentMiB());
    std::printf("bench_view: idle %.3f cores over %d s, %.1f frames/s (timers running, nothing moving)\n",
                idleCores, idleSeconds, idleFps);
    std::printf("bench_view: calculation tick median %.3f ms, p90 %.3f ms (%d direct calls)\n", plain.median,
                plain.p90, ticks);
    if (satellites > 0)
        std::printf(
            "bench_view: with %zu artificial satellites (Vallado mix), %zu listed and propagated: median "
            "%.3f ms, p90 %.3f ms (+%.3f ms)\n",
            s.satelliteCount, s.listedCount, s.loaded.median, s.loaded.p90, s.loaded.median - plain.median);
    if (satellites > 0)
        std::printf("bench_view: after listing them: first tick %.1f ms, longest tick %.1f ms until every "
                    "satellite was computed, %.0f ms after the first tick\n",
                    s.firstTickMs, s.longestPendingTickMs, s.allComputedMs);
    std::fflush(stdout);
    view->close();
    delete view;
    return 0;
}
