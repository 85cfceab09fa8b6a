#include "view/Orvalon3View.h"

#include "app/CrashCapture.h"
#include "app/CrashReport.h"
#include "app/DataPaths.h"
#include "app/OpenGLProbe.h"
#include "app/ProgramVersion.h"
#include "app/SessionTracking.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "screens/ClassMenusQML.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QOpenGLFunctions>
#include <QQmlEngine>
#include <QSettings>
#include <QTimer>

int LanguageOfLocale(const QLocale &locale)
{
    // Interface languages with a translation, by the default locale of each
    // language (language, script and main territory).
    static const struct {
        QLocale::Language language;
        int value;
    } languages[] = {
        {QLocale::Bulgarian, 6}, {QLocale::French, 2},  {QLocale::Spanish, 3},
        {QLocale::German, 4},    {QLocale::Russian, 5}, {QLocale::Persian, 7},
        {QLocale::Arabic, 8},    {QLocale::Japanese, 9}, {QLocale::Chinese, 10},
    };
    for (const auto &entry : languages) {
        const QLocale standard(entry.language);
        if (locale.language() == standard.language() && locale.script() == standard.script() &&
            locale.territory() == standard.territory())
            return entry.value;
    }
    return 1;
}

QOrvalon3View::QOrvalon3View(const QString &, const QString &, QWidget *parent)
    : QOpenGLWidget(parent)
{
    // The web-view box needs a QtWebView plug-in; without one the plain box serves for this run.
    {
        QSettings settings(SettingsFilePath(), QSettings::IniFormat);
        WebViewActive = settings.value(QStringLiteral("Divers/WebView active"), true).toBool();
    }
    if (WebViewActive && !IsQtWebViewPluginAvailable())
        WebViewActive = false;

    text2 = QStringLiteral("Orvalon3");
    title = QStringLiteral("Orvalon 3");

    RepertoireDonnees = DataDirectory();
    QDir().mkpath(RepertoireDonnees);
    const QString logPath = RepertoireDonnees + QStringLiteral("/orvalon3.log");
    const QString previousLogPath = RepertoireDonnees + QStringLiteral("/orvalon3.previous.log");

    // Crash capture, session record and log: once per process.
    if (!ProgramLogFile()) {
        SetCrashDirectory(RepertoireDonnees + QStringLiteral("/crash"));
        InstallCrashHandlers();
        if (IsPreviousSessionUnclean()) {
            QFile::remove(previousLogPath);
            QFile::rename(logPath, previousLogPath);
            PendingCrashReportPath = BuildPendingCrashReport(previousLogPath, 140, MainSettingsPath());
        } else {
            QFile::remove(logPath);
            QFile::remove(previousLogPath);
        }
        WriteSessionFlag(QLatin1String(kProgramVersion), QLatin1String(kProgramBuildNumber),
                         QLatin1String(kProgramBuildDate));

        auto *log = new QFile(logPath);
        // Truncate: a log left behind by a failed removal or rename must not mix with this run's lines.
        if (!log->open(QIODevice::ReadWrite | QIODevice::Text | QIODevice::Truncate))
            qDebug() << "ERROR: Can't open orvalon3.log file";
        SetProgramLogFile(log);
    }

    Trace(QStringLiteral("O R V A L O N   3"));
    Trace(QStringLiteral("(%1)").arg(CrashReportServerHost()));
    Trace(QStringLiteral("Version: %1   build number: %2")
              .arg(QLatin1String(kProgramVersion), QLatin1String(kProgramBuildNumber)));
    Trace(QStringLiteral("Build date: %1").arg(QLatin1String(kProgramBuildDate)));
    Trace(QString(24, QLatin1Char('*')));
    Trace(QDateTime::currentDateTime().toString());
    Trace(QStringLiteral("Main class constructor"));

    if (!PendingCrashReportPath.isEmpty()) {
        Trace(QStringLiteral("PLANTAGE: session precedente interrompue, rapport pret : %1 (consentement = %2)")
                  .arg(PendingCrashReportPath, ReadReportConsent()));
        QTimer::singleShot(3000, this, &QOrvalon3View::OfferCrashReport);
    }
    if (!SessionTimer) {
        SessionTimer = new QTimer(this);
        SessionTimer->setInterval(15000);
        connect(SessionTimer, &QTimer::timeout, this, [] { SessionHeartbeat(); });
        SessionTimer->start();
    }

    CreateSplash();

    viewEngine = new QQmlEngine;
    MenusQML = new ClassMenusQML(viewEngine);

    // Settings file: defaults, colours, then the file itself; a missing or
    // unreadable file is a first run and is written with the defaults.
    MainSettingsFile = MainSettingsPath();
    CleanUpInterruptedSave(MainSettingsFile);
    InitVariables();
    Trace(QStringLiteral("Init fonts and colors"));
    SetDefaultColors1();
    const int loaded = ChargementCFG(MainSettingsFile);
    if (loaded == 0) {
        Trace(QStringLiteral("File %1 is loaded successfully...").arg(MainSettingsFile));
    } else {
        InitVariables();
        scale_box = 1.0;
        Trace(QStringLiteral("Scale boxes: %1").arg(scale_box));
        SetFirstRunObjectLists();
        ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
    }
    ++StartCount;
    ModifyCFGFiles(MainSettingsFile, SauvegardeCompteurDemarrages(MainSettingsFile));
    if (Language == 0)
        Language = LanguageOfLocale(QLocale::system());
}

QOrvalon3View::~QOrvalon3View()
{
    closing = true;
    Trace(QStringLiteral("QOrvalon3View Class destruction"));

    ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));

    if (QFile *log = ProgramLogFile()) {
        SetProgramLogFile(nullptr);
        log->close();
        delete log;
    }

    if (MenusQML) {
        MenusQML->deleteLater();
        MenusQML = nullptr;
    }
    Trace(QStringLiteral("bye-bye !"));
    delete viewEngine;
    viewEngine = nullptr;
}

void QOrvalon3View::RequestRepaint()
{
    update();
}

void QOrvalon3View::ExitApplication()
{
    closing = true;
    QuittingApplication = true;
    if (SessionTimer)
        SessionTimer->stop();
    CloseSplash();
    MarkCleanExit();
    QCoreApplication::quit();
}

void QOrvalon3View::ShutdownAndQuit()
{
    closing = true;
    QuittingApplication = true;
    CloseSplash();
    if (MenusQML) {
        MenusQML->deleteLater();
        MenusQML = nullptr;
    }
    Trace(QStringLiteral("Arret du programme demande, fin dans 250 ms"));
    QTimer::singleShot(250, qApp, &QCoreApplication::quit);
}
