// Program entry: prepares what must exist before the application object (the
// start-up settings, the environment, the default surface format and the
// screen scale), creates the application and the main window, runs the event
// loop and marks the session as cleanly ended (also after SIGINT or SIGTERM).
#include "app/CrashCapture.h"
#include "app/DataPaths.h"
#include "app/InstanceLock.h"
#include "app/OpenGLProbe.h"
#include "app/ProgramVersion.h"
#include "app/QuitSignals.h"
#include "app/SessionTracking.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "app/program/StartupWindow.h"
#include "app/program/WebViewStart.h"
#include "view/Orvalon3View.h"
#include "view/QuitGate.h"

#include <QApplication>
#include <QDebug>
#include <QIcon>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QPointer>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTimer>

int main(int argc, char **argv)
{
    // One running program per data directory: a second start says so and leaves before it reads or
    // writes anything of the running one's.
    qint64 owner = 0;
    const std::unique_ptr<QLockFile> instanceLock = LockDataDirectory(DataDirectory(), owner);
    if (!instanceLock) {
        const QString text = AlreadyRunningText(DataDirectory(), owner);
        qWarning().noquote() << text;
        QApplication application(argc, argv);
        QMessageBox box(QMessageBox::Information, QStringLiteral("Orvalon 3"), text, QMessageBox::Ok);
        // The box closes by itself: a start from a script or a second click never stays behind.
        QTimer::singleShot(8000, &box, &QMessageBox::accept);
        box.exec();
        return 1;
    }

    StartupSettings settings;
    if (settings.Read() != 0)
        qDebug() << "First run...";

    SetStartupEnvironment();
    ChooseWebViewPlugin(argc > 0 && argv[0] ? QString::fromLocal8Bit(argv[0]) : QString());
    // The web view must be started before the application object; without it the information box
    // shows its pages in rich text.
    {
        QString reason;
        const bool wanted = QSettings(SettingsFilePath(), QSettings::IniFormat)
                                .value(QStringLiteral("Divers/WebView active"), true)
                                .toBool();
        SetWebViewStarted(StartWebView(wanted, reason));
        if (!WebViewStarted())
            qWarning().noquote() << "O3: web view not started:" << reason;
    }

    // The default format already asks for depth 24, core profile and a debug context.
    QSurfaceFormat format = DefaultSurfaceFormat(settings);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);

    qputenv("QT_SCALE_FACTOR", QString::number(settings.scaleBoxes).toLocal8Bit());
    qDebug() << "QT_SCALE_FACTOR" << settings.scaleBoxes;

    QApplication application(argc, argv);
    settings.ResolveOpenGLVersion();
    InstallQtMessageCapture();
    // Ctrl+C in the terminal and the SIGTERM of a logout end the program as
    // closing its window does: settings saved, session marked clean.
    // A signal that arrives while the view is being built (before the loop runs) is served as soon
    // as the loop starts.
    InstallQuitSignalHandlers([] {
        QApplication::closeAllWindows();
        quitgate::RequestQuit(0);
    });
    QNetworkInformation::loadDefaultBackend();
    QApplication::setApplicationVersion(QLatin1String(kProgramVersion));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":res/icon.jpg")));

    QOrvalon3View *view = settings.CreateMainWindow(QString(), QString());
    view->CloseSplash();

    if (qEnvironmentVariableIsSet("ORVALON_GLYPH_TEST")) {
        QPointer<QOrvalon3View> weakView(view);
        QTimer::singleShot(4000, Qt::CoarseTimer, [weakView] { RunGlyphSelfTest(weakView); });
    }

    // A quit asked while the view was being built (the update offer, a fatal start-up failure) came
    // before the loop ran and was ignored: the first pass of the loop serves it.
    quitgate::ArmAtLoopStart();
    const int exitCode = QApplication::exec();
    MarkCleanExit();
    return exitCode;
}
