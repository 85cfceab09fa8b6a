// Telescope commands of the calculation tick: the telescope configuration
// page starts the local INDI server for the chosen mount (or finds the one
// already running on the port) and connects the
// INDI client to it; the hand controller sets rates, moves, stops, parks and
// unparks the mount. Both apply only while "TELESCOPE/Ascom" is off.
#include "view/Orvalon3View.h"

#include "app/Endpoints.h"
#include "screens/ClassMenusQML.h"
#include "screens/TelescopeModels.h"
#include "telescope/MyIndi.h"
#include "view/CommandPoll.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>

using namespace commandpoll;

void QOrvalon3View::PollTelescopePages()
{
    PollTelescopePage();
    PollIndiController();
}

void QOrvalon3View::TelescopeTick()
{
    ContinueIndiOpening();
    // A manual motion goes on until the mount is told to stop: when the hand controller goes (its
    // close button, another box opened, or the connection closed) the motions it may have started
    // are stopped with it. A go-to and the tracking are not the controller's: they go on.
    ClassMenusQML *menus = MenusQML;
    MyIndi &indi = MyIndi::Instance();
    if (telescopeConnected && !indi.IsServerConnected()) {
        // The connection ended without the user: nothing drives the mount any more, and the server
        // started for it is not left running.
        EndTelescopeFollow();
        LetIndiServerGo();
    }
    const bool controllerOpen = menus && menus->indiController.window;
    if (indiControllerWasOpen && !controllerOpen && indi.DeviceKnown()) {
        auto moving = [&indi](const char *property, const char *member) {
            const IndiPropertyCopy *p = indi.Property(property);
            const IndiMemberCopy *m = p ? p->Find(member) : nullptr;
            return m && m->on;
        };
        if (moving("TELESCOPE_MOTION_NS", "MOTION_NORTH"))
            indi.MoveNorth(-1);
        if (moving("TELESCOPE_MOTION_NS", "MOTION_SOUTH"))
            indi.MoveSouth(-1);
        if (moving("TELESCOPE_MOTION_WE", "MOTION_EAST"))
            indi.MoveEast(-1);
        if (moving("TELESCOPE_MOTION_WE", "MOTION_WEST"))
            indi.MoveWest(-1);
    }
    indiControllerWasOpen = controllerOpen;
}

void QOrvalon3View::EndTelescopeFollow()
{
    telescopeConnected = false;
    indiServerOfUser = false;
    if (ClassMenusQML *menus = MenusQML; menus && menus->indiController.window)
        menus->CloseTelescopeIndi();
    indiControllerWasOpen = false;
    // The lock that the telescope followed and its marker go with the telescope: nothing shows a
    // place the telescope no longer points at.
    if (Planetarium && lockedFollow) {
        SetLock(TYPE_NONE, -1);
        SetLockedCenterOnce(false);
        SetLockedFollow(false);
        SetLockMarkerShown(false);
    }
}

void QOrvalon3View::LetIndiServerGo()
{
    QProcess *process = indiServerProcess.data();
    if (!process)
        return;
    indiServerProcess = nullptr;
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return;
    }
    // Owned by the view until it has finished: the view's end stops it at the latest.
    process->setParent(this);
    indiServerLeaving = process;
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // One still starting that then fails to start ends without finished.
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    QTimer::singleShot(1000, process, [process] { process->kill(); });
    process->terminate();
}

void QOrvalon3View::IndiPageNote(const QString &text)
{
    Trace(text);
    indiPageNotes += text + QStringLiteral("\r\n");
}

void QOrvalon3View::PollTelescopePage()
{
    const auto [bridge, command] = PolledCommand(MenusQML, &ClassMenusQML::anchorConfiguration,
                                                 &ClassMenusQML::telescopePage, "commande", Reading::Keep);
    if (!bridge)
        return;
    if (Equals(command, "Configuration telescope")) {
        Clear(bridge, "commande");
    } else if (Equals(command, "Open connection")) {
        Clear(bridge, "commande");
        if (!Ascom)
            StartIndiServer();
    } else if (Equals(command, "Close connection")) {
        Clear(bridge, "commande");
        if (!Ascom) {
            MyIndi &indi = MyIndi::Instance();
            // A motion is stopped before the client lets the mount go; the server keeps running
            // (the next "Open connection" replaces it).
            if (indi.DeviceKnown())
                indi.Abort();
            indi.disconnectServer(0);
            indiConnectPending = false;
            indiProbingServer = false;
            EndTelescopeFollow();
        }
    }
    if (!Ascom)
        WriteText(bridge, "telescope_log", indiPageNotes + MyIndi::Instance().messageLog);
}

void QOrvalon3View::StartIndiServer()
{
    MyIndi &indi = MyIndi::Instance();
    const QString folder = workingDirectory + QStringLiteral("/indi");
    const QString driver = IndiDriverForModel(IndiTelescopeModel);
    const QString server = folder + QStringLiteral("/indiserver");

    // What the server would be started with is checked first; a refusal is written in the page's log.
    if (IndiTelescopePort < 1 || IndiTelescopePort > 65535) {
        IndiPageNote(QStringLiteral("ERROR: INDI port %1 refused: a port is a number from 1 to 65535")
                         .arg(IndiTelescopePort));
        return;
    }
    const QByteArray name = IndiTelescopeModel.toUtf8();
    if (name.isEmpty() || name.size() >= int(indi.deviceName.size())) {
        IndiPageNote(QStringLiteral("ERROR: INDI telescope model name refused: %1 bytes, from 1 to %2")
                         .arg(name.size())
                         .arg(int(indi.deviceName.size()) - 1));
        return;
    }
    const QFileInfo serverFile(server), driverFile(folder + QLatin1Char('/') + driver);
    if (!serverFile.isFile() || !serverFile.isExecutable()) {
        IndiPageNote(QStringLiteral("ERROR: Can't start the INDI server %1 (no such program)").arg(server));
        return;
    }
    if (!driverFile.isFile() || !driverFile.isExecutable()) {
        IndiPageNote(QStringLiteral("ERROR: Can't start the INDI server: no driver %1 for %2")
                         .arg(driverFile.filePath(), IndiTelescopeModel));
        return;
    }

    const QStringList arguments{QStringLiteral("-v"), QStringLiteral("-p"),
                                QString::number(IndiTelescopePort), QStringLiteral("./%1").arg(driver)};
    // Already connected on this port and watching this model, to the server of the model's driver
    // started here or to the server that already ran on the port: the hand controller (closed by the
    // user or by another box) opens again; the server, the connection and the mount are left as they are.
    const bool sameServer = indiServerOfUser
                                ? !indiServerProcess && indiConnectedPort == IndiTelescopePort
                                : indiServerProcess && indiServerProcess->arguments() == arguments;
    if (telescopeConnected && indi.IsServerConnected() && sameServer &&
        name == QByteArray(indi.deviceName.data())) {
        OpenIndiController();
        return;
    }

    int settleMs = 2000;
    if (indiServerProcess || telescopeConnected) {
        // A server started before: the mount is stopped, the client lets it go, then the server is
        // told to end through its own handle (never by a stored process number, which may name
        // another process by now), without waiting for it.
        if (indi.DeviceKnown())
            indi.Abort();
        if (telescopeConnected)
            EndTelescopeFollow();
        indi.disconnectServer(0);
        if (indiServerProcess) {
            LetIndiServerGo();
            settleMs += 1000;
        }
    }
    indiProbingServer = false;

    auto *process = new QProcess();
    process->setProgram(server);
    process->setArguments(arguments);
    process->setWorkingDirectory(folder);
    // The server's verbose lines go where the program's own output goes, and never fill a pipe.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // The server ends with the program, whatever ends it (a crash included).
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The start is not waited for: the connection is made at a later tick, once the server has had
    // the time to start its driver and listen (ContinueIndiOpening). A server that is ending still
    // holds the port: the new one starts when it has ended (at most 1 s later, when it is killed).
    if (QProcess *leaving = indiServerLeaving.data())
        connect(leaving, &QObject::destroyed, process, [process] { process->start(); });
    else
        process->start();
    indiServerProcess = process;
    indiConnectPending = true;
    indiConnectDue.setRemainingTime(settleMs);
}

void QOrvalon3View::BeginIndiConnection()
{
    MyIndi &indi = MyIndi::Instance();
    if (!indi.SetDeviceName(IndiTelescopeModel.toUtf8()))
        return; // checked before the start
    indi.setServer(endpoints::Host(QStringLiteral("indi")), IndiTelescopePort);
    indi.watchDevice(indi.deviceName.data());
    indi.BeginConnectServer();
}

void QOrvalon3View::ContinueIndiOpening()
{
    if (!indiConnectPending)
        return;
    MyIndi &indi = MyIndi::Instance();
    if (indiProbingServer) {
        // The started server ended at once: the connection to the server that holds its port.
        const MyIndi::Connecting state = indi.ContinueConnectServer();
        if (state == MyIndi::Connecting::Waiting)
            return;
        indiProbingServer = false;
        indiConnectPending = false;
        if (state == MyIndi::Connecting::Failed) {
            IndiPageNote(indiServerEndNote);
            return;
        }
        Trace(QStringLiteral("INDI: connected to the server already running on port %1")
                  .arg(IndiTelescopePort));
        indiServerOfUser = true;
        IndiConnected();
        return;
    }
    QProcess *process = indiServerProcess.data();
    if (!process) {
        indiConnectPending = false;
        return;
    }
    if (indiServerLeaving)
        return; // the new server starts once the one before has ended
    if (process->state() == QProcess::NotRunning) {
        // It could not start, or it ended (its port taken, its driver refused): nothing is connected,
        // and a connection under way to it is given up.
        if (indi.ConnectionUnderWay())
            indi.disconnectServer(0);
        const bool ended = process->error() != QProcess::FailedToStart;
        indiServerEndNote = QStringLiteral("ERROR: Can't start the INDI server %1 (%2)")
                                .arg(process->program(),
                                     ended ? QStringLiteral("it ended with code %1").arg(process->exitCode())
                                           : process->errorString());
        StopIndiServer();
        if (ended) {
            // A server that ends at once has most often found its port taken by a server already
            // running there (the user's own): the client connects to that one when it answers.
            BeginIndiConnection();
            indiProbingServer = true;
            return;
        }
        indiConnectPending = false;
        IndiPageNote(indiServerEndNote);
        return;
    }
    if (!indiConnectDue.hasExpired())
        return;

    // The connection is begun at the first tick past the server's time and finished at a later
    // one: the tick never waits for a server that does not answer.
    if (!indi.ConnectionUnderWay())
        BeginIndiConnection();
    const MyIndi::Connecting state = indi.ContinueConnectServer();
    if (state == MyIndi::Connecting::Waiting)
        return;
    indiConnectPending = false;
    if (state == MyIndi::Connecting::Failed) {
        IndiPageNote(
            QStringLiteral("ERROR: Can't connect to the INDI server on port %1").arg(IndiTelescopePort));
        return;
    }
    indiServerOfUser = false;
    IndiConnected();
}

void QOrvalon3View::IndiConnected()
{
    indiConnectedPort = IndiTelescopePort;
    // The telescope is driven in the present: the clock runs in real time from the current time.
    // The lock-on is released and the next target is sent whatever it is.
    SetLock(locked.kind, -1);
    SetLockedFollow(false);
    SetLockedCenterOnce(false);
    lastSentRa = -100.0;
    lastSentDec = -100.0;
    SetCurrentTime();
    OpenIndiController();
    telescopeConnected = true;
}

void QOrvalon3View::OpenIndiController()
{
    if (!MenusQML)
        return;
    MenusQML->DisplayTelescopeIndi(indiLastSlewRate, indiLastTrackRate);
    indiControllerWasOpen = true;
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
    if (ClearIfEquals(bridge, "commande", "Close"))
        menus->CloseTelescopeIndi();
}

void QOrvalon3View::SetLastSentTarget(double ra, double dec)
{
    lastSentRa = ra;
    lastSentDec = dec;
}

void QOrvalon3View::StopIndiServer()
{
    // Only a server this program started and still holds is stopped, through its handle: a stored
    // process number could name an unrelated process once the server has ended.
    QProcess *process = indiServerProcess.data();
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(1000)) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
    delete process;
    indiServerProcess = nullptr;
}
