// Telescope commands of the calculation tick: the telescope configuration
// page starts the local INDI server for the chosen mount and connects the
// INDI client to it; the hand controller sets rates, moves, stops, parks and
// unparks the mount. Both apply only while "TELESCOPE/Ascom" is off.
#include "view/Orvalon3View.h"

#include "app/Endpoints.h"
#include "screens/ClassMenusQML.h"
#include "telescope/MyIndi.h"
#include "view/CommandPoll.h"
#include "view/TelescopeModels.h"

#include <QProcess>
#include <QThread>

using namespace commandpoll;

void QOrvalon3View::PollTelescopePages()
{
    PollTelescopePage();
    PollIndiController();
}

void QOrvalon3View::PollTelescopePage()
{
    ClassMenusQML *menus = MenusQML;
    if (!menus)
        return;
    QObject *bridge = menus->anchorConfiguration;
    if (!BoxIsPolled(menus->telescopePage.window, bridge))
        return;
    const QString command = ReadText(bridge, "commande");
    if (Equals(command, "Configuration telescope")) {
        Clear(bridge, "commande");
    } else if (Equals(command, "Open connection")) {
        Clear(bridge, "commande");
        if (!Ascom)
            StartIndiServer();
    } else if (Equals(command, "Close connection")) {
        Clear(bridge, "commande");
        if (!Ascom) {
            // The server keeps running: the next "Open connection" replaces it.
            MyIndi::Instance().disconnectServer(0);
            telescopeConnected = false;
            if (menus->indiController.window)
                menus->DeleteQML(menus->indiController);
        }
    }
    if (!Ascom)
        WriteText(bridge, "telescope_log", MyIndi::Instance().messageLog);
}

void QOrvalon3View::StartIndiServer()
{
    MyIndi &indi = MyIndi::Instance();
    const QString driver = IndiDriverForModel(IndiTelescopeModel);
    const QStringList arguments{QStringLiteral("-v"), QStringLiteral("-p"),
                                QString::number(IndiTelescopePort), QStringLiteral("./%1").arg(driver)};

    if (indiServerProcess) {
        // A server started before: the client lets it go, then the server is stopped through its
        // own handle (never by a stored process number, which may name another process by now).
        telescopeConnected = false;
        indi.disconnectServer(0);
        StopIndiServer();
        QThread::msleep(1000);
    }

    const QString folder = workingDirectory + QStringLiteral("/indi");
    auto *process = new QProcess();
    process->setProgram(folder + QStringLiteral("/indiserver"));
    process->setArguments(arguments);
    process->setWorkingDirectory(folder);
    // The server's verbose lines go where the program's own output goes, and never fill a pipe.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(5000)) {
        Trace(QStringLiteral("ERROR: Can't start the INDI server %1 (%2)")
                  .arg(process->program(), process->errorString()));
        delete process;
        return;
    }
    indiServerProcess = process;

    // The server needs a moment to start its driver and listen.
    QThread::msleep(2000);

    const QByteArray name = IndiTelescopeModel.toUtf8();
    if (!indi.SetDeviceName(name)) {
        Trace(QStringLiteral("ERROR: INDI telescope model name refused: %1 bytes, at most %2")
                  .arg(name.size())
                  .arg(int(indi.deviceName.size()) - 1));
        return;
    }
    indi.setServer(endpoints::Host(QStringLiteral("indi")), IndiTelescopePort);
    indi.watchDevice(indi.deviceName.data());
    if (!indi.connectServer())
        return;

    RealTime = true;
    lockedIndex = -1;
    lockedFollow = false;
    lockedCenterOnce = false;
    // The next target is sent whatever it is.
    lastSentRa = -100.0;
    lastSentDec = -100.0;
    SetCurrentTime();
    if (MenusQML)
        MenusQML->DisplayTelescopeIndi(indiLastSlewRate, indiLastTrackRate);
    telescopeConnected = true;
}

void QOrvalon3View::PollIndiController()
{
    ClassMenusQML *menus = MenusQML;
    if (Ascom || !menus || !menus->indiController.window)
        return;
    QObject *bridge = menus->anchorTelescopeIndi;
    if (!bridge)
        return;
    MyIndi &indi = MyIndi::Instance();
    const int speed = ReadInt(bridge, "speed");
    const int tracking = ReadInt(bridge, "speed_tracking");

    if (Planetarium) {
        if (speed != indiLastSlewRate) {
            indiLastSlewRate = speed;
            indi.SetSlewRate(speed);
        }
        if (tracking != indiLastTrackRate) {
            indiLastTrackRate = tracking;
            indi.SetTrackRate(tracking);
        }
    }
    // A direction word is taken in every mode and moves the mount only in the planetarium: a word
    // left waiting would move it later, without the user asking.
    if (ClearIfEquals(bridge, "commande", "N") && Planetarium)
        indi.MoveNorth(indiLastSlewRate);
    if (ClearIfEquals(bridge, "commande", "S") && Planetarium)
        indi.MoveSouth(indiLastSlewRate);
    if (ClearIfEquals(bridge, "commande", "E") && Planetarium)
        indi.MoveEast(indiLastSlewRate);
    if (ClearIfEquals(bridge, "commande", "W") && Planetarium)
        indi.MoveWest(indiLastSlewRate);
    if (ClearIfEquals(bridge, "commande", "Stop"))
        indi.Abort();
    if (ClearIfEquals(bridge, "commande", "Park"))
        indi.Park();
    if (ClearIfEquals(bridge, "commande", "UnPark"))
        indi.Unpark();
}
