// The telescope connection against the INDI servers a user may meet, through
// the whole program as main() starts it (its tick, its frames, its boxes), on
// a free loopback port written in the settings, the data directory's "indi"
// folder holding Debian's indiserver and telescope simulator.
// A server the user started on the port (Debian's indiserver with the
// simulator) is connected to as it is: "Open connection" starts no server of
// its own, the hand controller opens, the mount's properties arrive, and the
// clock switches to real time at the current time. The controller closed with
// its close button brings the icon bar back.
// Hostile servers that stay within the client's bounds (large messages, an
// endless message, images nobody asked for) are met with the telescope page
// and its log in sight: a timer of the GUI thread measures how long the
// thread was held (the longest gap between two of its turns), the standard
// error is read as a terminal reads it (at most 256 KiB a second) to measure
// what the traces write, and the resident memory is sampled. Figures are
// printed for each attack.
// The connection itself, from the click on "Open connection" to the hand controller drawn, holds the
// GUI thread less than 100 ms more than the untouched program holds it, whatever the server on the port
// (the simulator the program starts, the user's own, one that sends nothing): the controller's first
// frame with its items, where a new window compiles its shaders on the software renderer, is not waited
// for.
#include "GuiThreadHold.h"
#include "HostileIndiServer.h"
#include "LocalIndiServer.h"
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "telescope/MyIndi.h"
#include "view/Orvalon3View.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using namespace programtest;

namespace
{

constexpr int kWaitMs = 30000;
constexpr qint64 kMiB = 1024 * 1024;

// The Julian day (UT) of the computer's clock now.
double julianDayNow()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
}

// The GUI thread's own processor time, ms.
double guiThreadCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// How long the GUI thread was held: a 5 ms timer of the GUI thread measures each gap between two of
// its turns, as time on the clock and as the thread's own processor time (the work done in it, which
// a machine busy with other programs does not stretch), the longest of all gaps and the longest of
// those in which the view drew no frame (the test display's software renderer takes tens of ms a
// frame of its own).
class GuiThreadHolds
{
  public:
    explicit GuiThreadHolds(const QOrvalon3View &view) : m_view(view)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const qint64 now = m_clock.elapsed();
            const double cpu = guiThreadCpuMs();
            const quint64 frames = m_view.images;
            if (m_last >= 0) {
                m_longest = std::max(m_longest, now - m_last);
                m_longestWork = std::max(m_longestWork, cpu - m_lastCpu);
                if (frames == m_lastFrames)
                    m_longestWorkWithoutFrame = std::max(m_longestWorkWithoutFrame, cpu - m_lastCpu);
            }
            m_last = now;
            m_lastCpu = cpu;
            m_lastFrames = frames;
        });
    }
    void start()
    {
        m_longest = 0;
        m_longestWork = m_longestWorkWithoutFrame = 0.0;
        m_last = -1;
        m_clock.start();
        m_timer.start(5);
    }
    void stop() { m_timer.stop(); }
    // Longest gap on the clock, ms.
    qint64 longest() const { return m_longest; }
    // Longest work of the thread in one gap, ms; and in a gap without a frame.
    double longestWork() const { return m_longestWork; }
    double longestWorkWithoutFrame() const { return m_longestWorkWithoutFrame; }

  private:
    const QOrvalon3View &m_view;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    double m_lastCpu = 0.0;
    quint64 m_lastFrames = 0;
    qint64 m_longest = 0;
    double m_longestWork = 0.0, m_longestWorkWithoutFrame = 0.0;
};

// The standard error of this process sent into a pipe that is read as a terminal shows it, at most
// 256 KiB a second, for the life of the object: a program that writes more waits on its writes.
class CapturedStandardError
{
  public:
    CapturedStandardError()
    {
        int ends[2] = {-1, -1};
        if (::pipe(ends) != 0)
            return;
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(ends[1], 2);
        ::close(ends[1]);
        m_reader = std::thread([this, end = ends[0]] {
            char buffer[4096];
            QElapsedTimer clock;
            clock.start();
            for (;;) {
                const ssize_t got = ::read(end, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                m_bytes += got;
                // 256 KiB a second: the reading waits until the clock has caught up with the bytes.
                const qint64 due = m_bytes * 1000 / (256 * 1024);
                if (due > clock.elapsed())
                    QThread::msleep(quint64(due - clock.elapsed()));
            }
            ::close(end);
        });
    }
    ~CapturedStandardError() { restore(); }
    // Bytes read so far.
    qint64 bytes() const { return m_bytes; }
    // The standard error back where it was; what is still in the pipe is read to its end.
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
        if (m_reader.joinable())
            m_reader.join();
    }

  private:
    int m_saved = -1;
    std::atomic<qint64> m_bytes{0};
    std::thread m_reader;
};

const QByteArray kPreamble = testsupport::hostileMountPreamble("Mount ready");

enum AttackKind { LargeMessages, EndlessMessage, Images, UpdateBursts };

// Who answers on the port when the user opens the connection.
enum ServerOnPort { UsersSimulator, SilentServer, NoneStartedByTheProgram };

// A message text of the size: words of the alphabet and a few long unbroken runs.
QByteArray messageText(qsizetype size, qint64 seed)
{
    QByteArray text;
    text.reserve(size);
    for (qint64 i = 0; text.size() < size; ++i)
        text += (i + seed) % 7 == 0 ? QByteArray(300, char('a' + (i + seed) % 26)) + ' '
                                    : QByteArray("telescope mount message ");
    text.truncate(size);
    return text;
}

// The attack's chunks; bounded attacks pace themselves (on the server's thread) within the client's
// rate of 1 MiB a second.
testsupport::HostileIndiServer::Attack attackOf(int kind, int seconds)
{
    switch (AttackKind(kind)) {
    case LargeMessages:
        // Messages of 200 KiB (under the element bound of 256 KiB), four a second, for the time.
        return [seconds](qint64 index) {
            if (index >= seconds * 4)
                return QByteArray();
            if (index > 0)
                QThread::msleep(250);
            return "<message device=\"Telescope Simulator\" timestamp=\"2026-12-14T10:00:01\" message=\"" +
                   messageText(200 * 1024, index) + "\"/>\n";
        };
    case EndlessMessage:
        return [](qint64 index) {
            if (index > 0)
                QThread::msleep(100);
            const QByteArray body = messageText(64 * 1024, index);
            return index == 0 ? "<message device=\"Telescope Simulator\" message=\"" + body : body;
        };
    case UpdateBursts:
        // Bursts of 1900 updates of the mount's place at once (under the burst of 2000 elements),
        // one every 4 s (under 500 elements a second).
        return [seconds](qint64 index) {
            if (index >= seconds / 4)
                return QByteArray();
            if (index > 0)
                QThread::msleep(4000);
            QByteArray burst;
            for (int i = 0; i < 1900; ++i)
                burst += "<setNumberVector device=\"Telescope Simulator\" name=\"EQUATORIAL_EOD_COORD\" "
                         "state=\"Busy\"><oneNumber name=\"RA\">" +
                         QByteArray::number(1.0 + i / 1000.0) +
                         "</oneNumber><oneNumber name=\"DEC\">10</oneNumber>"
                         "</setNumberVector>\n";
            return burst;
        };
    case Images:
        // Images of 1 MiB nobody asked for, one every 1.5 s.
        return [seconds](qint64 index) {
            if (index >= seconds * 2 / 3)
                return QByteArray();
            if (index > 0)
                QThread::msleep(1500);
            const QByteArray encoded = QByteArray(int(kMiB), char(index)).toBase64();
            return "<setBLOBVector device=\"Telescope Simulator\" name=\"CCD1\" state=\"Ok\" "
                   "timestamp=\"2026-12-14T10:00:01\">\n<oneBLOB name=\"CCD1\" size=\"1048576\" enclen=\"" +
                   QByteArray::number(encoded.size()) + "\" format=\".fits\">\n" + encoded +
                   "\n</oneBLOB>\n</setBLOBVector>\n";
        };
    }
    return {};
}

} // namespace

class TelescopePeersTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("telescope-peers-")};
    const QString &data = program.data;
    QPointer<QOrvalon3View> &view = program.view;
    int port = 0;

    ClassMenusQML &menus() { return *MenusQML; }

    // The telescopes page from the configuration hub, and a click on one of its buttons.
    bool pageButton(const char *button)
    {
        QQuickWindow *page =
            openFromConfigurationHub(*view, QStringLiteral("Telescopes"), menus().telescopePage);
        return page && clickItem(page, itemById(page, button));
    }

  private slots:
    void initTestCase()
    {
        if (const char *missing = testsupport::IndiProgramsMissing())
            QSKIP(missing);
        QVERIFY2(program.makeHome(), kNoTestData);
        port = testsupport::PrepareIndiPrograms(data);
        QVERIFY(port > 0);
        // Paris, the clock standing at the user's date, no home box, the telescope on the free port.
        QVERIFY(program.writeSettings(testsupport::TelescopeSceneSettings("[TELESCOPE]\n"
                                                                          "Ascom=false\n"
                                                                          "Indi Telescope Port=" +
                                                                          QByteArray::number(port) + "\n")));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QCOMPARE(view->IndiTelescopePort, port);
    }
    void cleanupTestCase() { program.stop(); }

    // The user's own server runs on the port: "Open connection" connects to it, starts nothing, and
    // the clock runs in real time from the current time. The close button of the hand controller
    // brings the icon bar back.
    void serverAlreadyRunning()
    {
        testsupport::LocalIndiServer users;
        QVERIFY(users.Start(port));
        QVERIFY(!view->RealTime);
        GuiThreadHolds holds(*view);
        QVERIFY(pageButton("button1")); // Open connection
        QQuickWindow *controller = shownFadedWindow(menus().indiController, kWaitMs);
        QVERIFY(controller);
        QVERIFY(view->telescopeConnected);
        QVERIFY(!view->indiServerProcess);
        // What the simulator sends at the connection, once the controller is open.
        holds.start();
        QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().CanPark(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().Property("TELESCOPE_SLEW_RATE"), kWaitMs);
        QTest::qWait(2000);
        holds.stop();
        qInfo("simulator at the connection: GUI thread held at most %lld ms, its longest work %.0f ms, "
              "%.0f ms without a frame",
              holds.longest(), holds.longestWork(), holds.longestWorkWithoutFrame());
        QVERIFY2(holds.longestWorkWithoutFrame() < 100,
                 qPrintable(QStringLiteral("%1 ms").arg(holds.longestWorkWithoutFrame())));
        // The clock follows the computer's from now on.
        QVERIFY(view->RealTime);
        QVERIFY2(std::abs(view->JourJulien - julianDayNow()) * 86400.0 < 30.0,
                 qPrintable(QStringLiteral("the sky is %1 s from now")
                                .arg((view->JourJulien - julianDayNow()) * 86400.0)));
        program.grabOverSky("users-server-connected");

        // The close button: the controller goes, the icon bar comes back, the connection stays.
        QVERIFY(!view->iconsShown);
        QVERIFY(clickItem(controller, itemById(controller, "close")));
        QTRY_VERIFY_WITH_TIMEOUT(!menus().indiController.window, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(view->iconsShown, kWaitMs);
        QVERIFY(view->telescopeConnected && MyIndi::Instance().IsServerConnected());
        program.grabOverSky("controller-closed-icons-back");

        // Closed, the user's server runs on.
        QVERIFY(pageButton("button2")); // Close connection
        QTRY_VERIFY_WITH_TIMEOUT(!view->telescopeConnected && !MyIndi::Instance().IsServerConnected(),
                                 kWaitMs);
        QVERIFY(!view->indiServerProcess);
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(probe.waitForConnected(3000));
        menus().CloseAll();
    }

    void hostilePeers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("closes"); // the client closes the connection on the attack
        QTest::newRow("large messages within the bounds") << int(LargeMessages) << false;
        QTest::newRow("endless message") << int(EndlessMessage) << true;
        QTest::newRow("images of 1 MiB") << int(Images) << false;
        QTest::newRow("bursts of updates") << int(UpdateBursts) << false;
    }
    // A hostile server on the port, the telescope page and its log in sight while it attacks.
    void hostilePeers()
    {
        QFETCH(int, kind);
        QFETCH(bool, closes);
        constexpr int kAttackSeconds = 12;
        testsupport::HostileIndiServer server;
        QVERIFY(
            server.Start(port, kPreamble, attackOf(kind, kAttackSeconds), testsupport::kHostileMountAfter));
        QVERIFY(pageButton("button1")); // Open connection
        QVERIFY(shownFadedWindow(menus().indiController, kWaitMs));
        QVERIFY(view->telescopeConnected);
        QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().messageLog.contains(QStringLiteral("Mount ready")),
                                 kWaitMs);
        // The user looks at the page's log while the server sends.
        QQuickWindow *page =
            openFromConfigurationHub(*view, QStringLiteral("Telescopes"), menus().telescopePage);
        QVERIFY(page);
        QQuickItem *log = itemById(page, "textEdit_log");
        QVERIFY(log);
        QTRY_VERIFY_WITH_TIMEOUT(log->property("text").toString().contains(QStringLiteral("Mount ready")),
                                 kWaitMs);

        // The same screens untouched by the server a few seconds: the program's own holds (frames
        // drawn by the software renderer of the test display).
        GuiThreadHolds holds(*view);
        holds.start();
        QTest::qWait(5000);
        holds.stop();
        const qint64 untouched = holds.longest();
        const double untouchedWork = holds.longestWork();
        const qint64 before = testsupport::residentBytes();
        qint64 highest = before;
        QTimer memory;
        QObject::connect(&memory, &QTimer::timeout, &memory,
                         [&] { highest = std::max(highest, testsupport::residentBytes()); });
        memory.start(50);
        QElapsedTimer clock;
        clock.start();
        qint64 traced = 0;
        {
            CapturedStandardError standardError;
            holds.start();
            server.Go();
            if (closes) {
                QTRY_VERIFY_WITH_TIMEOUT(server.ClientClosed(), 60000);
                QTRY_VERIFY_WITH_TIMEOUT(!view->telescopeConnected, kWaitMs);
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(server.AttackSent(), 60000);
                double ra = 0.0, dec = 0.0;
                QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().GetRaDec(ra, dec) && ra == 5.5, kWaitMs);
                QVERIFY(view->telescopeConnected);
            }
            // The page's log shows what arrived.
            QTest::qWait(1000);
            holds.stop();
            traced = standardError.bytes();
        }
        memory.stop();
        const double seconds = clock.elapsed() / 1000.0;
        qInfo(
            "%s: GUI thread held at most %lld ms (untouched %lld ms), its longest work %.0f ms (untouched "
            "%.0f ms), %.0f ms without a frame; %.1f MiB above the level before; %lld bytes on the standard "
            "error in %.1f s",
            QTest::currentDataTag(), holds.longest(), untouched, holds.longestWork(), untouchedWork,
            holds.longestWorkWithoutFrame(), double(highest - before) / kMiB, traced, seconds);
        program.grabOverSky(QStringLiteral("page-during-%1").arg(kind));
        // The log's lines, long unbroken runs of letters included, stay inside its area.
        QVERIFY2(log->property("contentWidth").toDouble() <= log->width(),
                 qPrintable(QStringLiteral("%1 px of text in %2 px")
                                .arg(log->property("contentWidth").toDouble())
                                .arg(log->width())));
        // The work of the GUI thread between two turns of its loop: within 100 ms when it draws no
        // frame, and with a frame not much more than the untouched program's own.
        QVERIFY2(holds.longestWorkWithoutFrame() < 100,
                 qPrintable(QStringLiteral("%1 ms").arg(holds.longestWorkWithoutFrame())));
        // On the clock, where the thread waiting on its writes shows too, within what a machine busy
        // with other programs adds.
        QVERIFY2(holds.longest() < untouched + 500,
                 qPrintable(QStringLiteral("%1 ms, %2 ms untouched").arg(holds.longest()).arg(untouched)));
        QVERIFY2(
            holds.longestWork() < untouchedWork + 100,
            qPrintable(QStringLiteral("%1 ms, %2 ms untouched").arg(holds.longestWork()).arg(untouchedWork)));
        QVERIFY2(highest - before < 100 * kMiB,
                 qPrintable(QStringLiteral("%1 MiB more").arg(double(highest - before) / kMiB)));
        // The traces of what the server sent stay a few KiB a second.
        QVERIFY2(traced < qint64(16 * 1024 * seconds),
                 qPrintable(QStringLiteral("%1 bytes in %2 s").arg(traced).arg(seconds)));
        if (view->telescopeConnected)
            QVERIFY(pageButton("button2")); // Close connection
        QTRY_VERIFY_WITH_TIMEOUT(!view->telescopeConnected, kWaitMs);
        menus().CloseAll();
        server.Stop();
    }

    // The program's own server is left running by "Close connection" until the next opening: its row
    // comes last.
    void connectionHoldsTheGuiThreadLittle_data()
    {
        QTest::addColumn<int>("onPort");
        QTest::newRow("the user's simulator") << int(UsersSimulator);
        QTest::newRow("a server that sends nothing") << int(SilentServer);
        QTest::newRow("the simulator the program starts") << int(NoneStartedByTheProgram);
    }
    void connectionHoldsTheGuiThreadLittle()
    {
        QFETCH(int, onPort);
        testsupport::LocalIndiServer users;
        testsupport::HostileIndiServer silent;
        if (onPort == UsersSimulator)
            QVERIFY(users.Start(port));
        else if (onPort == SilentServer)
            QVERIFY(silent.Start(
                port, QByteArray(), [](qint64) { return QByteArray(); }, QByteArray()));
        // The page the user opens the connection from, drawn before the measure starts.
        QQuickWindow *page =
            openFromConfigurationHub(*view, QStringLiteral("Telescopes"), menus().telescopePage);
        QVERIFY(page);
        QSignalSpy pageDrawn(page, &QQuickWindow::frameSwapped);
        page->update();
        QVERIFY(pageDrawn.wait(kWaitMs));
        // The same screens a few seconds untouched: the program's own holds (the frames of the sky,
        // drawn by the software renderer of the test display).
        qint64 untouched = 0;
        {
            guithread::Hold still;
            QTest::qWait(3000);
            untouched = still.longestMs();
        }

        guithread::Hold hold;
        QVERIFY(clickItem(page, itemById(page, "button1"))); // Open connection
        QQuickWindow *controller = shownFadedWindow(menus().indiController, kWaitMs);
        QVERIFY(controller);
        QVERIFY(view->telescopeConnected);
        // The controller's items drawn: a frame asked now is swapped after the one that drew them.
        QTRY_VERIFY_WITH_TIMEOUT(controller->contentItem()->isVisible(), kWaitMs);
        QSignalSpy drawn(controller, &QQuickWindow::frameSwapped);
        controller->update();
        QVERIFY(drawn.wait(kWaitMs));
        const qint64 held = hold.longestMs();
        const QString figures = QStringLiteral("%1, untouched %2 ms").arg(hold.figures()).arg(untouched);
        qInfo("%s: %s", QTest::currentDataTag(), qPrintable(figures));
        program.grabOverSky(QStringLiteral("connected-%1").arg(onPort));
        // Within 100 ms of what the program holds it for by itself.
        QVERIFY2(held < untouched + 100, qPrintable(figures));

        QVERIFY(pageButton("button2")); // Close connection
        QTRY_VERIFY_WITH_TIMEOUT(!view->telescopeConnected, kWaitMs);
        menus().CloseAll();
    }
};

int main(int argc, char **argv)
{
    // The machine's zone is not the observer's (Paris).
    qputenv("TZ", "America/New_York");
    SetStartupEnvironment();
    QApplication application(argc, argv);
    TelescopePeersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_telescope_peers.moc"
