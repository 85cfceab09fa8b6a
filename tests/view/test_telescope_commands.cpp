// The telescope commands of the tick on a real view built headless, against
// Debian's indiserver and telescope simulator linked into the data
// directory's "indi" folder, on a free loopback port: "Open connection" starts
// the server with the mount's driver and connects the client, the hand
// controller's rates and words reach the mount, "Close connection" leaves the
// server running, a second "Open connection" replaces it through its handle;
// the mount model table; a server that cannot start; ASCOM on.
#include "LocalIndiServer.h"
#include "TestSupport.h"

#include "app/Basic.h"
#include "screens/ClassMenusQML.h"
#include "telescope/MyIndi.h"
#include "view/Orvalon3View.h"
#include "view/TelescopeModels.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QWindow>
#include <QPointer>
#include <QtTest>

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
        QTest::newRow("no driver") << "Losmandy Gemini"
                                   << "";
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

    // Without the server program in the "indi" folder nothing is started and nothing changes.
    void serverThatCannotStart()
    {
        pageCommand("Open connection");
        QCOMPARE(page()->property("commande").toString(), QString());
        QVERIFY(!view->indiServerProcess);
        QVERIFY(!view->telescopeConnected);
        QVERIFY(QString::fromUtf8(testsupport::readFile(home->dataDirectory() + "/orvalon3.log"))
                    .contains(QStringLiteral("ERROR: Can't start the INDI server")));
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
    // client connected to the device; real time, no lock, the hand controller opened.
    void openConnection()
    {
        QVERIFY(linkIndi("indiserver"));
        QVERIFY(linkIndi("indi_simulator_telescope"));
        view->RealTime = false;
        view->lockedIndex = 5;
        view->lockedFollow = view->lockedCenterOnce = true;
        view->lastSentRa = view->lastSentDec = 1.0;
        pageCommand("Open connection");
        QCOMPARE(page()->property("commande").toString(), QString());
        QVERIFY(view->indiServerProcess);
        QCOMPARE(view->indiServerProcess->state(), QProcess::Running);
        QCOMPARE(view->indiServerProcess->program(), home->dataDirectory() + "/indi/indiserver");
        QCOMPARE(view->indiServerProcess->arguments(),
                 (QStringList{"-v", "-p", QString::number(port), "./indi_simulator_telescope"}));
        QCOMPARE(view->indiServerProcess->workingDirectory(), home->dataDirectory() + "/indi");
        QVERIFY(view->telescopeConnected);
        QVERIFY(view->RealTime);
        QCOMPARE(view->lockedIndex, qint64(-1));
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
        QCOMPARE(page()->property("telescope_log").toString(), MyIndi::Instance().messageLog);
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
                                     MyIndi::Instance().Property("TELESCOPE_PARK_OPTION")->state == IndiState::Ok,
                                 kWaitMs);
        controllerCommand("Park");
        QCOMPARE(controller()->property("commande").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled("PARK"), kWaitMs);
        controllerCommand("UnPark");
        QCOMPARE(controller()->property("commande").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(parkSettled("UNPARK"), kWaitMs);
        view->Planetarium = true;
    }

    // "Close connection": the client lets go, the hand controller closes, the server keeps running.
    void closeConnection()
    {
        reopenPage();
        raiseController();
        pageCommand("Close connection");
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
        QVERIFY(!first);
        QVERIFY(view->indiServerProcess);
        QCOMPARE(view->indiServerProcess->state(), QProcess::Running);
        QCOMPARE(view->indiServerProcess->arguments().last(), QStringLiteral("./indi_simulator_telescope"));
        QVERIFY(view->telescopeConnected); // the server answers, whatever devices it has
        QCOMPARE(QByteArray(MyIndi::Instance().deviceName.data()), QByteArray("Backyard Mount 3000"));
        // Once the simulator has announced itself under its own name, the watched name is still unknown.
        QTRY_VERIFY_WITH_TIMEOUT(telescopeListed("Telescope Simulator"), kWaitMs);
        QVERIFY(!MyIndi::Instance().DeviceKnown());
        view->IndiTelescopeModel = QStringLiteral("Telescope Simulator");
    }
};

QTEST_MAIN(TelescopeCommandsTest)
#include "test_telescope_commands.moc"
