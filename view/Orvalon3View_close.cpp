// The three roads out of the program: the window's close (with its start-up
// variant), the orderly quit after a failure or a maintenance command, and the
// destruction of the view with its saves.
#include "view/Orvalon3View.h"

#include "view/QuitGate.h"
#include "view/ViewGLWindow.h"

#include "app/Basic.h"
#include "app/QtDialogsTranslator.h"
#include "app/SessionTracking.h"
#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "sky/ConstellationFigures.h"
#include "solarsystem/ChargementTextureWorker.h"
#include "solarsystem/ThrTileLoader.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QProcess>
#include <QQmlEngine>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

namespace
{

// Stops, disconnects and deletes a timer of the view; the pointer is cleared.
void dropTimer(QTimer *&timer, QObject *view)
{
    if (!timer)
        return;
    timer->stop();
    QObject::disconnect(timer, nullptr, view, nullptr);
    delete timer;
    timer = nullptr;
}

// Closes a box of the screen manager that is up (window visible and marked shown).
void closeBox(QmlBoxSlot &box)
{
    if (box.window && box.window->isVisible() && box.shown) {
        box.shown = false;
        delete box.component.data();
        box.window->close();
        box.window->deleteLater();
        box.window = nullptr;
    }
}

} // namespace

void QOrvalon3View::closeEvent(QCloseEvent *event)
{
    if (closeHandled)
        return;
    if (firstFrameDrawn && images > 9) {
        // Full close: the GL resources go while the context still exists.
        closing = true;
        closeHandled = true;
        Trace(QStringLiteral("QWidget closeEvent"));
        if (context())
            makeCurrent();
        if (MenusQML) {
            MenusQML->CloseAll();
            CloseSplash();
            if (MenusQML->downloadsShown ||
                (MenusQML->downloadsBox.window && MenusQML->downloadsBox.window->isVisible())) {
                if (MenusQML->downloadsBox.window)
                    MenusQML->downloadsBox.window->close();
                MenusQML->downloadsBox.shown = false;
                MenusQML->downloadsShown = false;
            }
            closeBox(MenusQML->loadingBox);
            MenusQML->loadingShown = false;
            closeBox(MenusQML->strip);
            MenusQML->stripShown = false;
        }
        QThread::msleep(100);
        dropTimer(calculationTimer, this);
        QThread::msleep(200);
        dropTimer(graphicsTimer, this);
        QThread::msleep(200);
        if (context())
            makeCurrent();
        ReleaseGraphics();
        // The constellation pictures go while their context exists.
        delete constellationFigures;
        constellationFigures = nullptr;
        event->accept();
        return;
    }
    // Start-up close: the scene has not run yet.
    QFile *log = ProgramLogFile();
    if (!log || !log->isOpen())
        return;
    closeHandled = true;
    Trace(QStringLiteral("QWidget closeEvent (demarrage interrompu par l'utilisateur)"));
    ExitApplication();
    event->accept();
}

void QOrvalon3View::ExitApplication()
{
    closing = true;
    if (calculationTimer)
        calculationTimer->stop();
    CloseSplash();
    if (MenusQML)
        MenusQML->CloseAll();
    MarkCleanExit();
    if (workerThread && workerThread->isRunning()) {
        workerThread->quit();
        workerThread->wait(3000);
    }
    quitgate::RequestQuit(0);
}

void QOrvalon3View::ShutdownAndQuit()
{
    // From here on the settings are not written again: a reset or an uninstall has just removed them.
    closing = true;
    QuittingApplication = true;
    if (MenusQML) {
        if (MenusQML->logoBox.window && MenusQML->logoBox.window->isVisible())
            MenusQML->logoBox.window->close();
        MenusQML->CloseAll();
    }
    CloseSplash();
    dropTimer(calculationTimer, this);
    dropTimer(graphicsTimer, this);
    if (MenusQML) {
        MenusQML->deleteLater();
        MenusQML = nullptr;
    }
    const auto drop = [](auto *&installed) {
        if (!installed)
            return;
        QCoreApplication::removeTranslator(installed);
        installed->deleteLater();
        installed = nullptr;
    };
    drop(translator);
    drop(qtTranslator);
    if (internet) {
        internet->abortFlag = true;
        internet->stopFlag = true;
        internet->AbortAll();
        infoNoticeMaking.waitForFinished(); // a notice being read uses the engine
        internet->deleteLater();
        internet = nullptr;
    }
    ClearEtoiles3d();
    Trace(QStringLiteral("Program stop asked, end in 250 ms"));
    quitgate::RequestQuit(250);
}

void QOrvalon3View::AbortStartup(const QString &message)
{
    dropTimer(calculationTimer, this);
    dropTimer(graphicsTimer, this);
    if (MenusQML) {
        if (MenusQML->logoBox.window && MenusQML->logoBox.window->isVisible())
            MenusQML->logoBox.window->close();
        MenusQML->loadingShown = false;
    }
    CloseSplash();
    // No frame may run behind the box: the view counts as closing from here.
    closing = true;
    Trace(message, 1);
    ShutdownAndQuit();
}

void QOrvalon3View::SaveAtDestruction()
{
    // A running course holds temporary settings; after a reset or an uninstall nothing is written.
    if (!LancerLeCours && !QuittingApplication)
        ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
    // The eyepiece list is kept too, unless the uninstall removed the data directory (writing it
    // would create the folder again).
    if (!mainDataDirectory.isEmpty() && !QDir(mainDataDirectory).exists())
        return;
    const int status = SaveEyepieces();
    if (status != 0)
        ModifyCFGFiles(mainDataDirectory + QStringLiteral("/eyefields.ini"), status);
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

QOrvalon3View::~QOrvalon3View()
{
    closing = true;
    // The GL window is deleted with the view's widgets, after this object's own parts.
    if (glWindow)
        glWindow->DetachView();
    Trace(QStringLiteral("QOrvalon3View Class destruction"));
    // The menus of the bar have no parent: they go with the bar here.
    TearDownMenuBar();

    if (QCoreApplication::instance())
        for (QTranslator *installed : std::initializer_list<QTranslator *>{translator, qtTranslator})
            if (installed)
                QCoreApplication::removeTranslator(installed);
    QThread::msleep(50);

    if (internet) {
        internet->abortFlag = true;
        internet->stopFlag = true;
    }

    // The position source stops and goes before the view it reports to.
    if (positionSource) {
        positionSource->disconnect(this);
        positionSource->stopUpdates();
        delete positionSource;
        positionSource = nullptr;
    }

    // The worker's queued results must not reach a dying view (its connections go, then the thread
    // ends).
    StopSceneWorkersAtDestruction();

    SaveAtDestruction();

    if (context())
        doneCurrent();
    if (telescopeLog) {
        telescopeLog->close();
        delete telescopeLog;
        telescopeLog = nullptr;
    }

    StopIndiServer();

    if (MenusQML) {
        MenusQML->deleteLater();
        MenusQML = nullptr;
    }
    delete translator;
    translator = nullptr;
    if (internet) {
        infoNoticeMaking.waitForFinished(); // a notice being read uses the engine
        internet->deleteLater();
        internet = nullptr;
    }

    if (currentScreen)
        QObject::disconnect(currentScreen, nullptr, this, nullptr);
    Trace(QStringLiteral("bye-bye !"));
    // The log closes after the farewell line so that the line is kept in it.
    if (QFile *log = ProgramLogFile()) {
        SetProgramLogFile(nullptr);
        log->close();
        delete log;
    }
    QThread::msleep(300);

    delete viewEngine;
    viewEngine = nullptr;
}
