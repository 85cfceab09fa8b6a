#pragma once
// What the tests of the download engine's bounds share: a 20 ms timer that drives the engine as
// the view's tick does and measures its longest gap and the memory's growth, the capture of the
// engine's log lines, the endpoints pointed at a loopback peer, the program's own requests of the
// engine, and the files left in a folder.
#include "GuiThreadHold.h"
#include "TestSupport.h"
#include "ThreadedTlsServer.h"
#include "TlsTestAuthority.h"

#include "app/Basic.h"
#include "app/Endpoints.h"
#include "network/Internet.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

#include <functional>
#include <memory>

namespace transferprobe
{
constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 kMemoryMarginBytes = 100 * MiB; // most the memory may grow during an attack
constexpr qint64 kLongestGapMs = 100;            // most the 20 ms timer may be held

inline QStringList g_logLines; // the log lines seen while a LogCapture lives
inline QtMessageHandler g_previous = nullptr;
inline void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_logLines << text;
    if (g_previous)
        g_previous(type, context, text);
}

// Binds the program's log to a file of its own (the engine's log lines then reach the debug
// output) and collects the lines in g_logLines while it lives.
class LogCapture
{
  public:
    LogCapture()
    {
        m_file.setFileName(m_dir.filePath("orvalon3.log"));
        m_file.open(QIODevice::WriteOnly | QIODevice::Text);
        SetProgramLogFile(&m_file);
        g_previous = qInstallMessageHandler(captureLog);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(g_previous);
        SetProgramLogFile(nullptr);
        m_file.close();
    }
    bool isOpen() const { return m_file.isOpen(); }

  private:
    QTemporaryDir m_dir;
    QFile m_file;
};

// The resident memory of the process, bytes.
inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

using guithread::runQueueWaitNs;

// A 20 ms timer that runs step at each beat, as the view's tick asks and polls the engine, and
// measures its own longest gap and the memory's peak above its level at the first beat. A gap
// counts the time the thread was held (running, or blocked in a call); the time it waited for a
// processor taken by other programs of a loaded machine is left out (and shown apart).
class Tick
{
  public:
    explicit Tick(std::function<void()> step) : m_step(std::move(step))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
        m_timer.setTimerType(Qt::PreciseTimer);
        m_base = residentBytes();
        m_clock.start();
        m_timer.start(20);
    }
    qint64 longestGapMs() const { return m_longestGapMs; }
    qint64 growthBytes() const { return m_peak - m_base; }
    QString figures() const
    {
        return QStringLiteral("longest gap %1 ms (%2 ms with the waits for a processor), memory +%3 MiB")
            .arg(m_longestGapMs)
            .arg(m_longestWallGapMs)
            .arg(growthBytes() / MiB);
    }

  private:
    void beat()
    {
        const qint64 now = m_clock.elapsed();
        const qint64 waited = runQueueWaitNs();
        if (m_last >= 0) {
            m_longestWallGapMs = std::max(m_longestWallGapMs, now - m_last);
            m_longestGapMs = std::max(m_longestGapMs, now - m_last - (waited - m_lastWaited) / 1000000);
        }
        m_last = now;
        m_lastWaited = waited;
        m_peak = std::max(m_peak, residentBytes());
        m_step();
    }
    std::function<void()> m_step;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    qint64 m_lastWaited = 0;
    qint64 m_longestGapMs = 0;
    qint64 m_longestWallGapMs = 0;
    qint64 m_base = 0;
    qint64 m_peak = 0;
};

// Points the named endpoints at a loopback server, with a weather key, for the life of the object.
struct EndpointsAt {
    EndpointsAt(const QString &dir, const QString &base)
    {
        testsupport::writeFile(dir + "/endpoints.ini",
                               ("[Endpoints]\nweather=" + base + "\ninformation=" + base + "\narxiv=" + base +
                                "\n[Keys]\nweather=0123456789abcdef0123456789abcdef\n")
                                   .toUtf8());
        endpoints::Load(dir);
        QFile::remove(dir + "/endpoints.ini");
    }
    ~EndpointsAt() { endpoints::ResetToBuiltIn(); }
};

// The program's own requests of the engine, and the channel each takes.
enum class Request { Weather, Information, Arxiv, Channel };

inline int channelOf(Request request, int channel)
{
    switch (request) {
    case Request::Weather:
        return 5;
    case Request::Information:
    case Request::Arxiv:
        return 8;
    default:
        return channel;
    }
}

// Starts the request into the data folder's cache as the view's tick does; false when refused.
inline bool ask(Internet &engine, Request request, int channel, const QString &server, const QString &cache)
{
    switch (request) {
    case Request::Weather:
        return engine.DownloadWeatherPage(cache + "/wheather.dat", 48.8566, 2.3522);
    case Request::Information: {
        int language = 2;
        return engine.StartConsultInformation(cache + "/result.html", language, "Planet", -1, "Mars",
                                              "wiki") == Internet::LookupStart::Started;
    }
    case Request::Arxiv:
        return engine.AskArxiv(cache + "/arxiv.xml", "exoplanet atmosphere");
    default:
        return engine.PrepareChannel(channel, server + QStringLiteral("/attack/%1.dat").arg(channel),
                                     cache + QStringLiteral("/%1.dat").arg(channel), false, 30000, false,
                                     false);
    }
}

// Every file under the folder, relative to it.
inline QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

inline const char *schemeName(bool tls)
{
    return tls ? "https" : "http";
}
// A user's home for one attack: the data folder and its cache, removed with the object.
struct DataFolder {
    QTemporaryDir home;
    QString data = home.filePath("Orvalon3");
    QString cache = data + "/cache";
    DataFolder() { QDir().mkpath(cache); }
};

// The engine of a user whose named endpoints all point at one peer.
struct EngineAtPeer {
    DataFolder folder;
    EndpointsAt endpoints;
    Internet engine;
    explicit EngineAtPeer(const QString &peerBase)
        : endpoints(folder.home.path(), peerBase), engine(folder.data)
    {
    }
};

// What every test of hostile peers sets up once: the test authority the TLS peers use and the
// capture of the log. A peer answers plain http or TLS, closing each connection after its answer.
class HostilePeers
{
  public:
    // False (with why) when the authority or the log cannot be set up.
    bool setUp(QString &why)
    {
        m_tls = std::make_unique<TlsTestAuthority>();
        if (!m_tls->isValid()) {
            why = m_tls->errorText();
            return false;
        }
        m_log = std::make_unique<LogCapture>();
        why = QStringLiteral("the log file cannot be opened");
        return m_log->isOpen();
    }
    void tearDown()
    {
        m_log.reset();
        m_tls.reset();
    }
    std::unique_ptr<ThreadedTlsServer> peer(bool overTls) const
    {
        return overTls ? std::make_unique<ThreadedTlsServer>(m_tls->serverConfiguration(), false)
                       : std::make_unique<ThreadedTlsServer>(false);
    }
    // A route that sends pieces of bytes every intervalMs, without a length, until closed.
    static ThreadedTlsServer::Route trickle(int bytes, int intervalMs)
    {
        ThreadedTlsServer::Route route;
        route.mode = ThreadedTlsServer::Mode::Trickle;
        route.trickleBytes = bytes;
        route.trickleIntervalMs = intervalMs;
        return route;
    }
    // The rows "http" and "https" of a test's table, column overTls.
    static void addSchemeRows()
    {
        QTest::addColumn<bool>("overTls");
        QTest::newRow("http") << false;
        QTest::newRow("https") << true;
    }

  private:
    std::unique_ptr<TlsTestAuthority> m_tls;
    std::unique_ptr<LogCapture> m_log;
};

} // namespace transferprobe
