// The telescope commands of the tick on a real view built headless, against
// Debian's indiserver and telescope simulator linked into the data
// directory's "indi" folder, on a free loopback port: "Open connection" starts
// the server with the mount's driver and connects the client, the hand
// controller's rates and words reach the mount, "Close connection" leaves the
// server running, a second "Open connection" replaces it through its handle;
// the mount model table; a server that cannot start; ASCOM on.
#include "IndiClientConnect.h"
#include "LocalIndiServer.h"
#include "TestSupport.h"

#include "app/Basic.h"
#include "screens/ClassMenusQML.h"
#include "screens/TelescopeModels.h"
#include "telescope/MyIndi.h"
#include "view/Orvalon3View.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{
constexpr int kWaitMs = 15000;

int answerBox(int, const QString &, const QString &)
{
    return QMessageBox::Ok;
}

bool switchOn(const char *property, const char *member)
{
    const IndiPropertyCopy *p = MyIndi::Instance().Property(property);
    const IndiMemberCopy *m = p ? p->Find(member) : nullptr;
    return m && m->on;
}
// The park switch shows member On and the device has finished (parking takes a slew).
bool parkSettled(const char *member)
{
    const IndiPropertyCopy *p = MyIndi::Instance().Property("TELESCOPE_PARK");
    return switchOn("TELESCOPE_PARK", member) && p->state != IndiState::Busy;
}
// The server has announced a device of the telescope interface by that name.
QStringList g_listed;
void collectListed(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_listed << text;
}
bool telescopeListed(const char *name)
{
    g_listed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectListed);
    MyIndi::Instance().ListTelescopes();
    qInstallMessageHandler(previous);
    return g_listed.join(QLatin1Char('\n')).contains(QLatin1String(name));
}
int onIndex(const char *property)
{
    const IndiPropertyCopy *p = MyIndi::Instance().Property(property);
    if (!p)
        return -2;
    for (size_t i = 0; i < p->members.size(); ++i)
        if (p->members[i].on)
            return int(i);
    return -1;
}
} // namespace

class TelescopeCommandsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::TemporaryHome> home;
    QOrvalon3View *view = nullptr;
    // The telescope page's window: the screen manager deletes box windows it closes, so it lives on the heap.
    QPointer<QWindow> pageWindow;
    int port = 0;

    QObject *page() const { return MenusQML->anchorConfiguration; }
    QObject *controller() const { return MenusQML->anchorTelescopeIndi; }
    void pageCommand(const char *word)
    {
        page()->setProperty("commande", QString::fromLatin1(word));
        view->PollTelescopePages();
    }
    void controllerCommand(const char *word)
    {
        controller()->setProperty("commande", QString::fromLatin1(word));
        view->PollTelescopePages();
    }
    // Gives the hand controller a window (the screen manager deletes it when it closes the box).
    void raiseController()
    {
        if (!MenusQML->indiController.window)
            MenusQML->indiController.window = new QWindow();
    }
    // The user opens the telescope page again (opening the hand controller closed every other box).
    void reopenPage()
    {
        if (!MenusQML->telescopePage.window) {
            pageWindow = new QWindow();
            MenusQML->telescopePage.window = pageWindow;
            pageWindow->show();
        }
    }
    // The tick's share of the opening: the client connects once the started server has had its time.
    bool connectedAfterTicks()
    {
        return QTest::qWaitFor(
                   [&] {
                       view->TelescopeTick();
                       return !view->indiConnectPending;
                   },
                   kWaitMs) &&
               view->telescopeConnected;
    }
    bool linkIndi(const QString &name)
    {
        const QString target = testsupport::IndiExecutable(name);
        return !target.isEmpty() && QFile::link(target, home->dataDirectory() + "/indi/" + name);
    }

  private slots:
    void initTestCase()
    {
        if (testsupport::IndiExecutable("indiserver").isEmpty() ||
            testsupport::IndiExecutable("indi_simulator_telescope").isEmpty())
            QSKIP("Debian's indi-bin (indiserver, indi_simulator_telescope) is not installed");
        SetMessageBoxFunction(answerBox);
        home = std::make_unique<testsupport::TemporaryHome>();
        view = new QOrvalon3View(QString(), QString());
        QVERIFY(MenusQML);
        QCOMPARE(view->workingDirectory, home->dataDirectory());
        QVERIFY(QDir().mkpath(home->dataDirectory() + "/indi"));
        port = testsupport::FreeLoopbackPort();
        QVERIFY(port > 0 && port != 7624);
        view->Ascom = false;
        view->IndiTelescopeModel = QStringLiteral("Telescope Simulator");
        view->IndiTelescopePort = port;
        pageWindow = new QWindow();
        MenusQML->telescopePage.window = pageWindow;
        pageWindow->show();
    }
    void cleanupTestCase()
    {
        if (!view)
            return;
        MyIndi::Instance().disconnectServer(0);
        MenusQML->telescopePage.window = nullptr;
        QPointer<QProcess> server = view->indiServerProcess;
        delete view;
        view = nullptr;
        QVERIFY(!server); // the destructor stopped the server through its handle
        home.reset();
        SetMessageBoxFunction(nullptr);
    }

    void mountModels_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("driver");
        QTest::newRow("simulator") << "Telescope Simulator"
                                   << "indi_simulator_telescope";
        QTest::newRow("second model of a row") << "LX90"
                                               << "indi_lx200gps";
        QTest::newRow("AstroPhysics is not its experimental driver") << "AstroPhysics"
                                                                     << "indi_lx200ap";
        QTest::newRow("home-built") << QString::fromLatin1(kHomeBuiltMountModel) << "indi_lx200basic";
        QTest::newRow("Gemini") << "Losmandy Gemini"
                                << "indi_lx200gemini";
        QTest::newRow("Temma") << "Temma Takahashi"
                               << "indi_temma_telescope";
        QTest::newRow("unknown model") << "Backyard Mount 3000"
                                       << "indi_simulator_telescope";
        QTest::newRow("case differs") << "lx90"
                                      << "indi_simulator_telescope";
        QTest::newRow("trailing blank") << "LX90 "
                                        << "indi_simulator_telescope";
    }
    void mountModels()
    {
        QFETCH(QString, model);
        QFETCH(QString, driver);
        QCOMPARE(IndiDriverForModel(model), driver);
    }
    // The page lists the names the look-up knows: every listed model has a driver of its own row,
    // and Debian's INDI packages hold each of those drivers.
    void listedModelsHaveDrivers()
    {
        const QStringList models = IndiMountModels();
        QCOMPARE(models.size(), 61);
        QVERIFY(models.contains(QString::fromLatin1(kHomeBuiltMountModel)));
        for (const QString &model : models) {
            const QString driver = IndiDriverForModel(model);
            QVERIFY2(!driver.isEmpty(), qPrintable(model));
            if (driver == QLatin1String("indi_simulator_telescope"))
                QVERIFY2(model == "Telescope Simulator" || model == "iOptron SkyGuider Pro",
                         qPrintable(model));
        }
    }

    // Without the server program in the "indi" folder nothing is started and nothing changes.
    void serverThatCannotStart()
    {
        pageCommand("Open connection");
        QCOMPARE(page()->property("commande").toString(), QString());
        QVERIFY(!view->indiServerProcess);
        QVERIFY(!view->telescopeConnected);
        QVERIFY(QString::fromUtf8(testsupport::readFile(home->dataDirectory() + "/orvalon3.log"))
                    .contains(QStringLiteral("ERROR: Can't start the INDI server")));
        // The page's log tells the user too.
        QVERIFY(page()
                    ->property("telescope_log")
                    .toString()
                    .contains(QStringLiteral("ERROR: Can't start the INDI server")));
    }

    // A port outside 1-65535 starts nothing and is told in the page's log.
    void portRefused_data()
    {
        QTest::addColumn<int>("port");
        QTest::newRow("no number") << 0;
        QTest::newRow("negative") << -5;
        QTest::newRow("too large") << 70000;
    }
    void portRefused()
    {
        QFETCH(int, port);
        QVERIFY(linkIndi("indiserver") || QFile::exists(home->dataDirectory() + "/indi/indiserver"));
        QVERIFY(linkIndi("indi_simulator_telescope") ||
                QFile::exists(home->dataDirectory() + "/indi/indi_simulator_telescope"));
        const int kept = view->IndiTelescopePort;
        view->IndiTelescopePort = port;
        pageCommand("Open connection");
        view->IndiTelescopePort = kept;
        QVERIFY(!view->indiServerProcess);
        QVERIFY(!view->indiConnectPending);
        QVERIFY(page()
                    ->property("telescope_log")
                    .toString()
                    .contains(QStringLiteral("ERROR: INDI port %1 refused").arg(port)));
    }

    // A model whose driver is not in the "indi" folder starts nothing and is told in the page's log.
    void driverMissing()
    {
        const QString kept = view->IndiTelescopeModel;
        view->IndiTelescopeModel = QStringLiteral("LX90");
        pageCommand("Open connection");
        view->IndiTelescopeModel = kept;
        QVERIFY(!view->indiServerProcess);
        QVERIFY(
            page()->property("telescope_log").toString().contains(QStringLiteral("indi_lx200gps for LX90")));
    }

    // With ASCOM on the page's words are only emptied.
    void ascomOn()
    {
        view->Ascom = true;
        pageCommand("Open connection");
        QCOMPARE(page()->property("commande").toString(), QString());
        QVERIFY(!view->indiServerProcess);
        pageCommand("Configuration telescope");
        QCOMPARE(page()->property("commande").toString(), QString());
        view->Ascom = false;
    }

    // "Open connection": the server of the model's driver on the port, in the "indi" folder; the
    // client connected to the device; the clock in real time, no lock, the hand controller opened.
    void openConnection()
    {
        view->RealTime = false;
        view->locked.index = 5;
        view->lockedFollow = view->lockedCenterOnce = true;
        view->lastSentRa = view->lastSentDec = 1.0;
        pageCommand("Open connection");
        QCOMPARE(page()->property("commande").toString(), QString());
        QVERIFY(view->indiServerProcess);
        QCOMPARE(view->indiServerProcess->program(), home->dataDirectory() + "/indi/indiserver");
        QCOMPARE(view->indiServerProcess->arguments(),
                 (QStringList{"-v", "-p", QString::number(port), "./indi_simulator_telescope"}));
        QCOMPARE(view->indiServerProcess->workingDirectory(), home->dataDirectory() + "/indi");
        // The tick does not wait for the server: the client connects at a later tick.
        QVERIFY(view->indiConnectPending);
        QVERIFY(!view->telescopeConnected);
        QVERIFY(connectedAfterTicks());
        QCOMPARE(view->indiServerProcess->state(), QProcess::Running);
        // The telescope is driven in the present: the clock runs in real time from the current time.
        QVERIFY(view->RealTime);
        const double now = double(QDateTime::currentMSecsSinceEpoch()) / 86400000.0 + 2440587.5;
        QVERIFY2(
            std::abs(view->JourJulien - now) * 86400.0 < 30.0,
            qPrintable(QStringLiteral("JD %1, now %2").arg(view->JourJulien, 0, 'f', 6).arg(now, 0, 'f', 6)));
        QCOMPARE(view->locked.index, qint64(-1));
        QVERIFY(!view->lockedFollow && !view->lockedCenterOnce);
        QCOMPARE(view->lastSentRa, -100.0);
        QCOMPARE(view->lastSentDec, -100.0);
        QCOMPARE(MenusQML->lastOpened, QStringLiteral("DisplayTelescopeIndi"));
        QCOMPARE(MenusQML->lastOpenedArgs, (QVariantList{0, 0}));
        // The hand controller opens through the common opener, which closes every other box (the
        // page's window goes to deferred deletion).
        QVERIFY(!MenusQML->telescopePage.window);
        QTRY_VERIFY_WITH_TIMEOUT(!pageWindow, kWaitMs);
        reopenPage();
        QCOMPARE(QByteArray(MyIndi::Instance().deviceName.data()), QByteArray("Telescope Simulator"));
        QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().CanPark(), kWaitMs);
        // The message log reaches the page on every tick.
        QTRY_VERIFY_WITH_TIMEOUT(!MyIndi::Instance().messageLog.isEmpty(), kWaitMs);
        view->PollTelescopePages();
        // The page's log: its own lines (the refusals above) and then the server's messages.
        const QString log = page()->property("telescope_log").toString();
        QVERIFY(log.startsWith(QStringLiteral("ERROR: Can't start the INDI server")));
        QVERIFY(log.endsWith(MyIndi::Instance().messageLog));
    }

    // The hand controller: a slider moved to 3 sends that rate once; "N" moves north at that rate;
    // "Stop" aborts; in navigation-3D mode only "Stop", "Park" and "UnPark" act, a direction word is dropped.
    void handController()
    {
        raiseController();
        view->Planetarium = true;
        controllerCommand("UnPark");
        QCOMPARE(controller()->property("commande").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled("UNPARK"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!MyIndi::Instance().IsSlewing(), kWaitMs);

        controller()->setProperty("speed", 3);
        view->PollTelescopePages();
        QCOMPARE(view->indiLastSlewRate, 3);
        QTRY_COMPARE_WITH_TIMEOUT(onIndex("TELESCOPE_SLEW_RATE"), 3, kWaitMs);
        controller()->setProperty("speed_tracking", 1);
        view->PollTelescopePages();
        QCOMPARE(view->indiLastTrackRate, 1);
        QTRY_COMPARE_WITH_TIMEOUT(onIndex("TELESCOPE_TRACK_MODE"), 1, kWaitMs);

        controllerCommand("N");
        QCOMPARE(controller()->property("commande").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(switchOn("TELESCOPE_MOTION_NS", "MOTION_NORTH"), kWaitMs);
        QCOMPARE(onIndex("TELESCOPE_SLEW_RATE"), 3);
        controllerCommand("Stop");
        QCOMPARE(controller()->property("commande").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!switchOn("TELESCOPE_MOTION_NS", "MOTION_NORTH"), kWaitMs);

        // In navigation-3D mode a direction word is taken and dropped: back in the planetarium
        // nothing moves without a new word.
        view->Planetarium = false;
        controller()->setProperty("speed", 1);
        controllerCommand("W");
        QCOMPARE(controller()->property("commande").toString(), QString());
        QCOMPARE(view->indiLastSlewRate, 3);
        view->Planetarium = true;
        view->PollTelescopePages();
        QCOMPARE(view->indiLastSlewRate, 1);
        // The mount answers on one connection in order: once a later request has come back, a
        // motion this poll sent would have come back too.
        controller()->setProperty("speed_tracking", 0);
        view->PollTelescopePages();
        QTRY_COMPARE_WITH_TIMEOUT(onIndex("TELESCOPE_TRACK_MODE"), 0, kWaitMs);
        QVERIFY(!switchOn("TELESCOPE_MOTION_WE", "MOTION_WEST"));
        controller()->setProperty("speed_tracking", 1);
        view->PollTelescopePages();
        QTRY_COMPARE_WITH_TIMEOUT(onIndex("TELESCOPE_TRACK_MODE"), 1, kWaitMs);
        controllerCommand("W");
        QTRY_VERIFY_WITH_TIMEOUT(switchOn("TELESCOPE_MOTION_WE", "MOTION_WEST"), kWaitMs);
        QCOMPARE(onIndex("TELESCOPE_SLEW_RATE"), 1);
        controllerCommand("Stop");
        QTRY_VERIFY_WITH_TIMEOUT(!switchOn("TELESCOPE_MOTION_WE", "MOTION_WEST"), kWaitMs);

        // "Park" and "UnPark" act in navigation-3D mode too.
        view->Planetarium = false;
        // Parking slews to the park position: the current place keeps the wait short.
        QCOMPARE(QProcess::execute(testsupport::IndiExecutable("indi_setprop"),
                                   {"-p", QString::number(port),
                                    "Telescope Simulator.TELESCOPE_PARK_OPTION.PARK_CURRENT=On"}),
                 0);
        // The mount has taken the option when it answers with the option switch's state.
        QTRY_VERIFY_WITH_TIMEOUT(MyIndi::Instance().Property("TELESCOPE_PARK_OPTION") &&
                                     MyIndi::Instance().Property("TELESCOPE_PARK_OPTION")->state ==
                                         IndiState::Ok,
                                 kWaitMs);
        controllerCommand("Park");
        QCOMPARE(controller()->property("commande").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled("PARK"), kWaitMs);
        controllerCommand("UnPark");
        QCOMPARE(controller()->property("commande").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled("UNPARK"), kWaitMs);
        view->Planetarium = true;
    }

    // A motion stops when the hand controller goes (another box opened in its place).
    void controllerGoneStopsTheMount()
    {
        raiseController();
        view->TelescopeTick();
        controllerCommand("E");
        QTRY_VERIFY_WITH_TIMEOUT(switchOn("TELESCOPE_MOTION_WE", "MOTION_EAST"), kWaitMs);
        MenusQML->DeleteQML(MenusQML->indiController);
        view->TelescopeTick();
        QTRY_VERIFY_WITH_TIMEOUT(!switchOn("TELESCOPE_MOTION_WE", "MOTION_EAST"), kWaitMs);
    }

    // "Close connection": the mount is stopped, the client lets go, the hand controller closes, the
    // server keeps running.
    void closeConnection()
    {
        reopenPage();
        raiseController();
        view->TelescopeTick();
        controllerCommand("S");
        QTRY_VERIFY_WITH_TIMEOUT(switchOn("TELESCOPE_MOTION_NS", "MOTION_SOUTH"), kWaitMs);
        // The mount's own answer to the abort is the proof: a second client watches it.
        MyIndi watcher;
        watcher.setServer(QStringLiteral("127.0.0.1"), port);
        QVERIFY(watcher.SetDeviceName("Telescope Simulator"));
        watcher.watchDevice(watcher.deviceName.data());
        QVERIFY(testsupport::ConnectIndiClient(watcher));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.Property("TELESCOPE_MOTION_NS") &&
                                     watcher.Property("TELESCOPE_MOTION_NS")->Find("MOTION_SOUTH")->on,
                                 kWaitMs);
        pageCommand("Close connection");
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.Property("TELESCOPE_MOTION_NS")->Find("MOTION_SOUTH")->on, kWaitMs);
        watcher.disconnectServer(0);
        QCOMPARE(page()->property("commande").toString(), QString());
        QVERIFY(!view->telescopeConnected);
        QVERIFY(!MenusQML->indiController.window);
        QVERIFY(!MyIndi::Instance().IsServerConnected());
        QVERIFY(!MyIndi::Instance().DeviceKnown());
        QVERIFY(view->indiServerProcess);
        QCOMPARE(view->indiServerProcess->state(), QProcess::Running);
    }

    // A second "Open connection" stops the first server through its handle and starts a new one;
    // a model that is in no row starts the simulator but watches its own name.
    void reopenReplacesTheServer()
    {
        QPointer<QProcess> first = view->indiServerProcess;
        view->IndiTelescopeModel = QStringLiteral("Backyard Mount 3000");
        pageCommand("Open connection");
        QTRY_VERIFY_WITH_TIMEOUT(!first, kWaitMs); // ended without holding the tick
        QVERIFY(view->indiServerProcess);
        QCOMPARE(view->indiServerProcess->arguments().last(), QStringLiteral("./indi_simulator_telescope"));
        QVERIFY(connectedAfterTicks()); // the server answers, whatever devices it has
        QCOMPARE(view->indiServerProcess->state(), QProcess::Running);
        QCOMPARE(QByteArray(MyIndi::Instance().deviceName.data()), QByteArray("Backyard Mount 3000"));
        // Once the simulator has announced itself under its own name, the watched name is still unknown.
        QTRY_VERIFY_WITH_TIMEOUT(telescopeListed("Telescope Simulator"), kWaitMs);
        QVERIFY(!MyIndi::Instance().DeviceKnown());
        view->IndiTelescopeModel = QStringLiteral("Telescope Simulator");
    }
};

QTEST_MAIN(TelescopeCommandsTest)
#include "test_telescope_commands.moc"
