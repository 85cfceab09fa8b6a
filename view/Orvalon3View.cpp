#include "view/Orvalon3View.h"

#include "app/Endpoints.h"
#include "app/LanguageCodes.h"
#include "app/QtDialogsTranslator.h"

#include "app/CrashCapture.h"
#include "app/CrashReport.h"
#include "app/DataPaths.h"
#include "app/OpenGLProbe.h"
#include "app/ProgramVersion.h"
#include "app/SessionTracking.h"
#include "app/StartupEnvironment.h"
#include "app/StartupSettings.h"
#include "network/Internet.h"
#include "screens/ClassMenusQML.h"
#include "solarsystem/ChargementTextureWorker.h"
#include "solarsystem/ThrTileLoader.h"
#include "view/ConstellationLabelPlaces.h"
#include "view/RefreshRules.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QOpenGLFunctions>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QSysInfo>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <QTranslator>

#include <algorithm>

int LanguageOfLocale(const QLocale &locale)
{
    // Interface languages with a translation, by the default locale of each
    // language's code (language, script and main territory).
    for (int value = languages::English + 1; value <= languages::Last; ++value) {
        const QLocale standard(languages::LanguageCode(value));
        if (locale.language() == standard.language() && locale.script() == standard.script() &&
            locale.territory() == standard.territory())
            return value;
    }
    return languages::English;
}

QOrvalon3View::QOrvalon3View(const QString &, const QString &, QWidget *parent) : QWidget(parent)
{
    // The view's own QML engine hosts every screen (the lesson markers start empty, by their initialiser).
    viewEngine = new QQmlEngine;

    // Display name and message-box title.
    text2 = QStringLiteral("Orvalon3");
    title = QStringLiteral("Orvalon 3");

    ChooseInformationBoxView();
    SetUpInputAndFrameSamples();
    SetUpDataDirectory();
    const QString sessionLine = OpenProgramLog();
    TraceStartBanner(sessionLine);
    StartSessionUpkeep();
    ReadScreenAndPlaceBoxes();
    StartScreenManagerAndWorkers();
    ReadScreenMetrics();
    OpenTelescopeLog();

    // Unfinished Gaia tile answers of the previous run.
    DeleteMatchingFiles(mainDataDirectory + QStringLiteral("/cache/Gaia_EDR3"), QStringLiteral(".dat"));
    DeleteMatchingFiles(mainDataDirectory + QStringLiteral("/cache/Gaia_EDR3"), QStringLiteral(".tmp"));

    // Place of the system clock.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    SetCountry(QLocale::territoryToString(zone.territory()));
    SetTimeZoneId(QTimeZone::systemTimeZoneId());

    CreateDownloadEngine();

    // Start values of the constructor's block.
    Trace(QStringLiteral("Initialisation variables"));
    ApplyConstructorDefaults();
    // A listed resonant satellite far from its integrator's state is integrated by workers, never by the
    // tick.
    satelliteIntegrationsOnWorkers = true;

    // Sensors: this build carries no sensor back end; the program runs without them.
    qDebug() << "result compass->start : "
             << "false";
    Trace(QStringLiteral("Magnetometer sensor not available!"));
    qDebug() << "result accel->start : "
             << "false";
    Trace(QStringLiteral("Accelerometer sensor not available!"));
    compassActive = false;
    compassAndTiltActive = false;
    elapsedClock.start();
    // What each frame cost sets how often a still sky is drawn again for its stars' twinkle.
    connect(this, &QOrvalon3View::frameSwapped, this, &QOrvalon3View::FrameSwapped);

    // Position: the source is made by the first calculation tick with the GPS on
    // (StartPositionSource), not here, so that the start-up never waits for a positioning service.

    LoadSettingsFileAtStart();
    LoadModulesAndOnlineData();

    // Language and translation.
    LoadTranslation();

    // Menu bar.
    CreateMenuBar();

    // News: within half a day of the last download the list is read from its last answer; after that
    // the time step's refresh asks for the news again.
    if (CalculsAstronomiques::JourJulienMaintenant() - LastNewsDownload <= refresh::NewsIntervalDays)
        ReadNews2Answer(RepertoireDonnees + QStringLiteral("/html/news2.html"));

    // Icon bar of the first layout.
    BuildIconBar(1, false);

    TraceSystemReport();

    // Label places of a few constellations, once per process: the table is process-wide and the
    // scene start-up converts it to radians.
    static bool labelsAdjusted = false;
    if (!labelsAdjusted) {
        labelsAdjusted = true;
        AdjustConstellationLabelPlaces(ConstellationNames);
    }

    Trace(QStringLiteral("Main class initialized"));
}

void QOrvalon3View::ChooseInformationBoxView()
{
    // The web-view box needs the web view started before the application object and a QtWebView
    // plug-in; without them the plain box serves for this run.
    {
        QSettings settings(SettingsFilePath(), QSettings::IniFormat);
        WebViewActive = settings.value(QStringLiteral("Divers/WebView active"), true).toBool();
    }
    if (WebViewActive && !WebViewStarted()) {
        qWarning() << "O3: the web view was not started; the information box shows its pages in rich text";
        WebViewActive = false;
    }
    if (WebViewActive && !IsQtWebViewPluginAvailable())
        WebViewActive = false;
}

void QOrvalon3View::SetUpInputAndFrameSamples()
{
    // Pointer moves and touch events reach the view.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);

    // The frame is multisampled with the samples of the application's default format (from
    // "3D Settings/Multisampling"), in a framebuffer of the view's own: the passes whose edges need
    // it draw there, the layers without edges after its resolve. The GL window only receives the
    // resolved frame: it has no samples of its own.
    frameSamples = std::max(0, QSurfaceFormat::defaultFormat().samples());
    CreateGLWindow();
}

void QOrvalon3View::SetUpDataDirectory()
{
    // Translator and data directory.
    translator = new QTranslator;
    qtTranslator = new QtDialogsTranslator;
    CreateDirectoryIfMissing(DataDirectory());
    workingDirectory = DataDirectory();
    mainDataDirectory = workingDirectory;
    SetDataDirectory(mainDataDirectory);
    // The network endpoints: built-in, or replaced by the data directory's "endpoints.ini".
    endpoints::Load(mainDataDirectory);
}

QString QOrvalon3View::OpenProgramLog()
{
    const QString logPath = mainDataDirectory + QStringLiteral("/orvalon3.log");
    const QString previousLogPath = mainDataDirectory + QStringLiteral("/orvalon3.previous.log");

    // Crash capture, session record and log: once per process.
    QString sessionLine;
    if (!ProgramLogFile()) {
        SetCrashDirectory(mainDataDirectory + QStringLiteral("/crash"));
        InstallCrashHandlers();
        const bool unclean = IsPreviousSessionUnclean();
        sessionLine =
            QStringLiteral("TRACE CAPTEUR previous session: %1 (folder %2/crash)%3")
                .arg(unclean ? QStringLiteral("interrupted") : QStringLiteral("clean"), mainDataDirectory,
                     IsDebugBuild() ? QStringLiteral(" (debug build: capture, report and sending off)")
                                    : QString());
        if (unclean) {
            QFile::remove(previousLogPath);
            QFile::rename(logPath, previousLogPath);
            SetPendingCrashReport(BuildPendingCrashReport(previousLogPath, 140, MainSettingsPath()));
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
    return sessionLine;
}

void QOrvalon3View::TraceStartBanner(const QString &sessionLine)
{
    // Start banner. The session line is written once the log is open, so that it is kept.
    Trace(QStringLiteral("O R V A L O N   3"));
    Trace(QStringLiteral("(%1)").arg(CrashReportServerHost()));
    Trace(QStringLiteral("Version: %1   build number: %2")
              .arg(QLatin1String(kProgramVersion), QLatin1String(kProgramBuildNumber)));
    Trace(QStringLiteral("Build date: %1").arg(QLatin1String(kProgramBuildDate)));
    Trace(QString(24, QLatin1Char('*')));
    Trace(QDateTime::currentDateTime().toString());
    Trace(QStringLiteral("Main class constructor"));
    if (!sessionLine.isEmpty())
        Trace(sessionLine);
    Trace(QStringLiteral("Main working directory : ") + workingDirectory);
    Trace(QStringLiteral("Main Orvalon3 data directory : ") + mainDataDirectory);
}

void QOrvalon3View::StartSessionUpkeep()
{
    // Temporary folder: the user's cache location.
    tempDirectory = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).absolutePath();
    CreateDirectoryIfMissing(tempDirectory);
    Trace(QStringLiteral("Main Orvalon3 temp directory : ") + tempDirectory);

    // The crash report of an unclean previous session is offered 3 s from now.
    if (!PendingCrashReportPath.isEmpty()) {
        Trace(
            QStringLiteral("PLANTAGE: session precedente interrompue, rapport pret : %1 (consentement = %2)")
                .arg(PendingCrashReportPath, ReadReportConsent()));
        QTimer::singleShot(3000, Qt::CoarseTimer, this, &QOrvalon3View::OfferCrashReport);
    }

    // Session heartbeat.
    if (!SessionTimer) {
        SessionTimer = new QTimer(this);
        SessionTimer->setInterval(15000);
        connect(SessionTimer, &QTimer::timeout, this, [] { SessionHeartbeat(); });
        SessionTimer->start();
    }

    // Folder tree and clean-up of older installations.
    CreateDataFolders();
}

void QOrvalon3View::ReadScreenAndPlaceBoxes()
{
    // Screen and splash.
    currentScreen = QGuiApplication::primaryScreen();
    if (currentScreen) {
        const QRect available = currentScreen->availableGeometry();
        screenWidth = available.width();
        screenHeight = available.height();
        const int orientation = static_cast<int>(currentScreen->primaryOrientation());
        SetScreenOrientation(orientation == 0 ? 2 : orientation);
        logicalDpi = currentScreen->logicalDotsPerInch();
        // A turned screen rebuilds the icon bar for the new orientation.
        connect(currentScreen, &QScreen::orientationChanged, this, &QOrvalon3View::orientationChanged);
    }
    CreateSplash();
    Trace(QStringLiteral("native screen orientation: %1").arg(screenOrientation));

    // Window geometry start values from the screen.
    SetStartWindowPlace();
    SetPresentationBoxGeometry(screenWidth / 3, screenHeight / 6, screenWidth / 3, 2 * screenHeight / 3);
}

void QOrvalon3View::StartScreenManagerAndWorkers()
{
    // Screen manager.
    MenusQML = new ClassMenusQML(viewEngine);
    MenusQML->splashWidget = splash;
    MenusQML->SetShownSettings(this);

    // Worker thread with the texture worker and the tile loader.
    StartSceneWorkers();
}

void QOrvalon3View::ReadScreenMetrics()
{
    if (currentScreen) {
        devicePixelRatio = currentScreen->devicePixelRatio();
        physicalWidthMm = currentScreen->physicalSize().width();
        physicalDpi = currentScreen->physicalDotsPerInch();
        MenusQML->screenOrientation = screenOrientation;
        Trace(QStringLiteral("pixel size x = %1").arg(screenWidth));
        Trace(QStringLiteral("pixel size y = %1").arg(screenHeight));
        Trace(QStringLiteral("devicePixelRatio = %1").arg(devicePixelRatio));
        Trace(QStringLiteral("physicalDotsPerInch = %1").arg(physicalDpi));
        Trace(QStringLiteral("physicalSize x =  %1 mm").arg(currentScreen->physicalSize().width()));
        Trace(QStringLiteral("physicalSize y =  %1 mm").arg(currentScreen->physicalSize().height()));
        Trace(QStringLiteral("m_dipNorm = %1").arg(MenusQML->dipNorm));
    }
    MenusQML->dipNorm = 1.0;
}

void QOrvalon3View::OpenTelescopeLog()
{
    // Settings path and telescope log.
    MainSettingsFile = MainSettingsPath();
    telescopeLog = new QFile(mainDataDirectory + QStringLiteral("/telescope.log"));
    if (telescopeLog->open(QIODevice::ReadWrite | QIODevice::Text)) {
        if (telescopeLog->size() > 10000)
            telescopeLog->resize(0);
    } else {
        Trace(QStringLiteral("Can't open the telescope.log file !"));
    }
}

void QOrvalon3View::CreateDownloadEngine()
{
    internet = new Internet(mainDataDirectory);
    // The pages and maps the tick asks for on channel 5 hold it one at a time: the end of the
    // channel's transfer is the end of the one asked.
    connect(internet, &Internet::transferEnded, this, [this](int channel, bool) {
        // The news answer asked by the tick holds channel 8 until it ends.
        if (channel == 8) {
            NoteNewsTransferEnded();
            // An encyclopedia answer is read at a later tick; one asked for a selection or a
            // lesson step since left is dropped as it ends: the channel is free.
            NoteEncyclopediaTransferEnded();
            NoteLessonLookupTransferEnded();
        }
        if (channel != 5)
            return;
        NoteWeatherTransferEnded();
        NoteHubbleTransferEnded();
    });
}

void QOrvalon3View::LoadSettingsFileAtStart()
{
    // Settings start values, label styles and fade counters.
    InitVariables();
    InitFontsAndColors();

    // Orbital data.
    LoadOrbitalDataFiles();

    // Settings file: a missing or unreadable file is a first run, written with the defaults.
    CleanUpInterruptedSave(MainSettingsFile);
    const int loaded = ChargementCFG(MainSettingsFile);
    if (loaded == 0) {
        Trace(QStringLiteral("File %1 is loaded successfully...").arg(MainSettingsFile));
    } else {
        InitVariables();
        SetBoxScale(StartValues().scale_box);
        SetMultisampling(StartValues().Multisampling);
        Trace(QStringLiteral("Scale boxes: %1").arg(scale_box));
        SetFirstRunObjectLists();
        ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
    }
    MapDisplayedObjects();

    // Start counter, written at once.
    ++StartCount;
    ModifyCFGFiles(MainSettingsFile, SauvegardeCompteurDemarrages(MainSettingsFile));
}

void QOrvalon3View::LoadModulesAndOnlineData()
{
    // Installed modules.
    ReloadModulesList();

    // Online parameters and version check.
    LoadOnlineParametersAtStart();

    // Obsolete modules.
    RemoveObsoleteModules();

    // The online parameters also carry the news list.
    {
        const QString plain = tempDirectory + QStringLiteral("/v.ini");
        if (QFileInfo(plain).isFile() && QFileInfo(plain).size() > 0) {
            const QString news = mainDataDirectory + QStringLiteral("/cache/news2.ini");
            QFile::remove(news);
            QFile::copy(plain, news);
        }
    }

    // The catalogues of the scene start-up are read ahead while the rest of the view, the window and its
    // graphics context are made; the first resize merges them at their steps. The online Betelgeuse
    // magnitude is known now and the installed modules' files are in place.
    ReadStartCataloguesAhead(RepertoireDonnees);

    // The Hubble pointing (nothing is fetched while no record is named Hubble).
    LoadHubbleOrientation(CalculsAstronomiques::JourJulienMaintenant());

    LoadShapeLists(mainDataDirectory, QStringLiteral("Loading 3d_shapes_moons.ini file successfully"));
}

void QOrvalon3View::TraceSystemReport()
{
    Trace(QStringLiteral("Cpu: ") + QSysInfo::buildAbi());
    Trace(QStringLiteral("Arch CPU: ") + QSysInfo::currentCpuArchitecture());
    Trace(QStringLiteral("version: ") + QSysInfo::kernelVersion());
    Trace(QStringLiteral("Product name: ") + QSysInfo::prettyProductName());
    Trace(QStringLiteral("Product type: ") + QSysInfo::productType());
    const QSurfaceFormat surface = format();
    if (surface.renderableType() == QSurfaceFormat::OpenGLES)
        Trace(QStringLiteral("OpenGL ES %1.%2 used").arg(surface.majorVersion()).arg(surface.minorVersion()));
    else if (surface.renderableType() == QSurfaceFormat::OpenGL)
        Trace(QStringLiteral("OpenGL %1.%2 used").arg(surface.majorVersion()).arg(surface.minorVersion()));
}

void QOrvalon3View::RequestRepaint()
{
    update();
}

void QOrvalon3View::DeleteDownloadEngine()
{
    WaitForInfoNotice(); // a notice being read uses the engine
    internet->deleteLater();
    internet = nullptr;
}

void QOrvalon3View::CloseTelescopeLog()
{
    telescopeLog->close();
    delete telescopeLog;
    telescopeLog = nullptr;
}

void QOrvalon3View::DeleteTranslator()
{
    delete translator;
    translator = nullptr;
}

void QOrvalon3View::DeleteViewEngine()
{
    delete viewEngine;
    viewEngine = nullptr;
}
