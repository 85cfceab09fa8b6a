#pragma once
// The main view: one OpenGL widget that holds the whole program state.
#include "engine3d/render3D.h"
#include "solarsystem/BodyNeedFlags.h"
#include "view/InformationBoxRules.h"

#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QPointer>

#include <array>
#include <cstdint>
#include <vector>

class QLocale;
class QOpenGLDebugMessage;
class QQmlEngine;
class QThread;
class QTimer;
class ReportSender;
class ThrTileLoader;
class ChargementTextureWorker;

class QOrvalon3View : public QOpenGLWidget, public render3D {
    Q_OBJECT
public:
    QOrvalon3View(const QString &text1, const QString &text2, QWidget *parent = nullptr);
    ~QOrvalon3View() override;

    void RequestRepaint() override;

    // GL start (Orvalon3View_gl.cpp): chooses, compiles and links the shader set.
    void InitShaders();
    // Logs a KHR_debug message unless it is a notification.
    void OnOpenGLDebugMessage(const QOpenGLDebugMessage &message);
    // A required shader failed: closes the view when asked, then schedules the quit.
    void ShaderStartupFailed(bool closeView) override;

    // Settings file and configuration files (Orvalon3View_config.cpp).
    void InitVariables();
    void SetDefaultColors1();
    void ModifyCFGFiles(const QString &path, int status);
    void LoadConfigurationFile();
    void SaveConfigurationFile();

    // Crash reports (Orvalon3View_crashreport.cpp).
    void OfferCrashReport();
    void SendCrashReport(const QString &endpoint);

    // Early exit during start-up and orderly stop after a fatal failure.
    void ExitApplication();
    void ShutdownAndQuit();

    // Pending crash report of the previous session (empty when none).
    QString PendingCrashReportPath;
    // Uploader of the crash report, null until the first upload.
    ReportSender *CrashReportSender = nullptr;
    // Session heartbeat timer (15000 ms).
    QTimer *SessionTimer = nullptr;
    // The pending report was already offered in this run.
    bool CrashReportOffered = false;
    // Main settings file: data directory + "/orvalon3.ini".
    QString MainSettingsFile;

    // Start-up frame (Orvalon3View.cpp).
    // "Divers/WebView active" for this run: false when no web-view plug-in exists.
    bool WebViewActive = true;
    // The QML engine that hosts every screen (owned by the view).
    QQmlEngine *viewEngine = nullptr;
    // Set by the exit roads; the view refuses further work.
    bool closing = false;

    // ---------------------------------------------------------------------
    // Shared view state: read and written by several concerns of the view.
    // ---------------------------------------------------------------------
    quint64 images = 0;                 // graphics ticks since the last mode switch or scene start-up
    bool firstFrameDrawn = false;       // the first complete frame was drawn
    bool sceneStarted = false;          // PreCreateWindow finished: paint may draw the scene
    QElapsedTimer elapsedClock;         // the view's clock, started by the constructor (ms)
    double timeBaseMs = 0.0;            // ms of elapsedClock at the last clock rebase
    double timeBaseJd = 0.0;            // simulated Julian day at timeBaseMs
    double observationJd = 0.0;         // Julian day of the observing date and time
    bool animationRunning = false;      // the simulated clock runs
    bool timeReversed = false;          // time runs backwards
    qint32 animationStepCount = 0;      // steps made by the step animation since its start
    bool lockedFollow = false;          // the camera follows the locked object
    bool lockedCenterOnce = false;      // the locked object is centred once
    std::vector<qint64> displayedObjectIndex = std::vector<qint64>(30000, -1); // comets, asteroids, satellites
    bool LancerLeCours = false;         // a learning course (or the tonight tour) runs
    bool starScale = false;             // star scale of navigation 3D
    bool galaxyScale = false;           // galaxy scale of navigation 3D
    bool meshesBusy = false;            // mesh creation runs
    bool texturesBusy = false;          // texture loading runs
    int modeSwitchRequest = 0;          // 0 none, 1 to planetarium, 2 to navigation 3D
    float nightFactor = 1.0f;           // 0.3 in night mode
    bool calculationBusy = false;       // the calculation tick runs
    bool graphicsBusy = false;          // the graphics tick runs
    bool forceRedraw = false;           // a redraw is forced at the next graphics tick
    bool infoBoxRequest = false;        // open the information box for a newly selected object
    qint64 infoBoxDelay = 0;            // graphics ticks since infoBoxRequest was raised
    bool loadConfigurationRequest = false; // the tick opens the load-configuration dialog
    bool presentationRequest = false;   // the home box is no longer opened by the overlay sync
    qint64 lastInteractionMs = 0;       // elapsedClock ms of the last user interaction
    bool viewDragged = false;           // the user drags the view
    QTimer *calculationTimer = nullptr; // 20 ms, processCalculations
    QTimer *graphicsTimer = nullptr;    // 1000 / FPS ms, processGraphics
    QTimer *heartbeatTimer = nullptr;   // 1000 ms, Heartbeat
    QThread *workerThread = nullptr;    // runs the tile loader and the texture worker
    ThrTileLoader *tileLoader = nullptr;
    ChargementTextureWorker *textureWorker = nullptr;
    quint64 paintCount = 0;             // paintGL calls since construction

    // ---------------------------------------------------------------------
    // Entry points shared between the concerns of the view. Each is defined
    // in the file of its concern; Orvalon3View_pending.cpp holds the minimal
    // versions of those whose concern is not built yet.
    // ---------------------------------------------------------------------
    // Scene start-up and resources
    void PreCreateWindow();
    void init();
    void SelectMeshes();
    void CreateMeshes(const BodyNeedFlags &flags);
    void ReleaseGraphics();
    void LoadTextures();
    void SetupFonts();
    void AbortStartup(const QString &message);
    // Ticks and frame
    void processCalculations();
    bool updated(float dt);
    void processGraphics();
    void RenderFrame();
    void Heartbeat();
    // Screens and bars
    void SyncQmlOverlay();
    void BuildIconBar(int layout, bool refresh);
    void CreateMenuBar();
    // Command polls of the tick, in their order
    void PollStarCataloguePage();
    void PollFontPages();
    void PollObservationDatePage();
    void PollHomeAndMessageBoxes();
    void Poll3DDisplayPage();
    void PollEphemerides();
    void PollInformationBoxes();
    void PollTelescopePages();
    void PollEyepieceEditor();
    void PollSearchBox();
    void PollAnimationPage();
    void PollMaintenancePage();
    void HandleTouchMenuCommand();
    // Blocks of the time step
    void UpdateSurfaceTilePyramid();
    void RequestSurfaceTileDownloads();
    void UpdateRegionsAndGalaxies();
    void JourneyStep(float dt);
    void WalkOnPlanetStep(float dt);
    void UpdateObserverSpeed(float dt);
    void UpdateLockPointer();
    void RequestGaiaTiles();
    void RequestSkySurveyTiles();
    void RefreshCloudsAndHubble(double nowJd);
    void RefreshOrbitalDataAndNews(double nowJd);
    void RefreshWeather(double nowJd);
    void ApplyModuleChoices();
    void LessonStep();
    void DeviceOrientationStep();
    // Interaction services used by the tick and the handlers
    void ModeSwitch();
    void SetCurrentTime();
    void SelectObject(qint64 index, int type);
    void LockOn(qint64 index, int type);

    // ==== life (construction, defaults, data folders, window events, closing)
    // ==== end of this group

    // ==== scene (first resize, sky tables, standard meshes, context guard, tile results, galaxies)
    // ==== end of this group

    // ==== resources (mesh selection, view textures, glyphs and fonts, sky colours)
    // ==== end of this group

    // ==== tick (calculation tick, star brightness, time step and its blocks)
    // ==== end of this group

    // ==== frame (graphics tick, paint, frame composition, HUD)
    // ==== end of this group

    // ==== bars (overlay sync, screen properties, icon bar, icon clicks, menus)
    // ==== end of this group

    // ==== commands (command polling and the screen command handlers)
    // ==== end of this group

    // ==== search (object search, result selection, quick picks, information box)
    QStringList searchResults;    // result lines of the find-an-object box, in the order found
    QString lastSearch;           // normalised query of the last search run; empty at start
    bool searchSelection = false; // a search started or a result was selected; the frame render clears it
    // Selection of an object from the search box: sets searchSelection, then SelectObject.
    // index: in the list of its kind; type: TYPE; flag: 0 from the search box.
    void SelectFromSearch(qint64 index, int type, int flag);
    // Information box: what its poll keeps between ticks, and the Infos and Biblio
    // texts of the selected object (caches, emptied by a new selection).
    InformationBoxState infoBox;
    QString infoWikiText;
    QString infoBiblioText;
    // Name of the selected object as the information box shows it (empty when none).
    QString SelectedObjectName() const;
    // Situation page of the selected object; empty for a kind without a page.
    QString BuildSituationPage();
    // ==== end of this group

    // ==== background (tiles, journeys, refreshes, lessons, telescope, orientation)
    // ==== end of this group

protected:
    void initializeGL() override;
    void paintGL() override;
};

// LANGUAGES value of a locale: 2 to 10 when it is the default locale of a
// translated language (language, script and main territory), else 1 (English).
int LanguageOfLocale(const QLocale &locale);
