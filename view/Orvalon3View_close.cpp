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
#include <QDebug>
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
        StopCalculationTimer();
        QThread::msleep(200);
        StopGraphicsTimer();
        QThread::msleep(200);
        if (context())
            makeCurrent();
        ReleaseGraphics();
        // The constellation pictures go while their context exists.
        DeleteConstellationFigures();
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
    StopCalculationTimer();
    StopGraphicsTimer();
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
        DeleteDownloadEngine();
    }
    ClearEtoiles3d();
    Trace(QStringLiteral("Program stop asked, end in 250 ms"));
    quitgate::RequestQuit(250);
}

void QOrvalon3View::AbortStartup(const QString &message)
{
    StopCalculationTimer();
    StopGraphicsTimer();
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
    StopPositionSource();

    // The worker's queued results must not reach a dying view (its connections go, then the thread
    // ends).
    StopSceneWorkersAtDestruction();

    SaveAtDestruction();

    if (context())
        doneCurrent();
    if (telescopeLog)
        CloseTelescopeLog();

    StopIndiServer();

    if (MenusQML) {
        MenusQML->deleteLater();
        MenusQML = nullptr;
    }
    DeleteTranslator();
    if (internet) {
        DeleteDownloadEngine();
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

    DeleteViewEngine();
}

void QOrvalon3View::OnCloseRequest()
{
    closing = true;
    if (internet) {
        qDebug() << "Kill download thread";
        internet->abortFlag = true;
        internet->stopFlag = true;
        internet->AbortAll();
    }
    if (textureWorker)
        qDebug() << "Kill texture loader thread";
}
