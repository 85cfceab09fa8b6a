#pragma once
// The main view: one OpenGL widget that holds the whole program state.
#include "engine3d/render3D.h"
#include "solarsystem/BodyNeedFlags.h"
#include "view/IconBarLayout.h"
#include "view/MenuLabels.h"

#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QPointF>
#include <QPointer>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QLocale;
class QMenu;
class QMenuBar;
class QMouseEvent;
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
    // Icon bars: the single icons beside the bars of render3D (the compass slot
    // is position 5 of the full bar, iconbar::kCompassPosition).
    DefIcon menuIcon;                    // touch-menu button (layouts 4, 5 and 8)
    DefIcon leaveSurfaceIcon;            // leave-surface icon ("top.tga", navigation 3D on a surface)
    int idleIconFrames = 0;              // frames without icon activity (pointer picking waits on it)
    QString iconHint;                    // hint of the pointed icon (written by the pointer handlers)
    bool iconsHideRequest = false;       // set by the mode switch; served by the icon layer
    bool iconsShown = false;             // the icon layer is currently shown
    iconbar::HintState iconHintState;    // rest count and last hint shown
    float touchMenuFade = 1.0f;          // 0..1, fade-in of the touch menu (0 when it opens)
    bool sensorView = false;             // device-orientation view active (compass icon drawn)
    bool sensorViewPaused = false;       // device-orientation view paused by a click
    bool sensorsStarted = false;         // the orientation sensors were started
    QObject *magnetometer = nullptr;     // orientation sensors (QSensor, "active" property), null when absent
    QObject *accelerometer = nullptr;
    bool compassValid = false;           // a usable compass reading exists
    qint64 tickCount = 0;                // calculation ticks since the sensor view was resumed
    // Lesson controls
    int lessonStep = 0;                  // current step of the learning course
    bool lessonStepFresh = false;        // the step's text is to be spoken / shown again
    bool speechEnabled = false;          // the course is read aloud
    QObject *textToSpeech = nullptr;     // speech engine (QTextToSpeech: "state", stop()), null when none
    // Walk flags of the leave-surface icon
    bool walkDescending = false;         // the observer descends to the ground
    bool walkTakeOff = false;            // the observer takes off
    bool walkLanded = false;             // the observer stands on a surface
    // Pointer press and release
    double pressX = 0.0;                 // pixels, position of the last press
    double pressY = 0.0;
    bool pressRecorded = false;          // a press position was recorded
    bool pointerPressed = false;         // a button is held
    qint64 releaseCount = 0;             // releases counted since construction
    int lastPointerX = 0;                // pixels, last pointer position (rounded)
    int lastPointerY = 0;
    // Overlay sync
    int overlayOrientation = -1;         // screen orientation seen last (-1 before the first call)
    // Strip time line
    double lastTimeLineJd = 0.0;         // Julian day (UT) at the last time-line update of the strip
    // Widget menu bar (layouts 6 and 7)
    QMenuBar *widgetMenuBar = nullptr;
    QList<QMenu *> menus;                // the menus of the bar, the "Modes" submenu included

    // Texts of the information strip composed by the HUD of the frame.
    struct StripTexts {
        QString lock;                    // lock text
        QString followedLock;            // lock text of a followed object
        QString date;                    // date text
        QString pointer;                 // coordinates under the pointer
        bool pointerMoved = false;       // the pointer moved since the last strip update
        QList<double> eventTimes;        // Julian days (UT) of the locked object's trajectory events
        QStringList eventTexts;          // texts of those events
    };

    // Overlay (Orvalon3View_overlay.cpp). Screen properties written by the frame:
    // the touch-menu toggles (drawn icon layer, layouts 4 and 8) and, every fifth
    // frame, the information strip.
    void WriteTouchMenuProperties();
    void WriteStripProperties(const StripTexts &texts, double currentJd);
    // Icon layer of the frame (Orvalon3View_iconbar.cpp): idle count and news
    // markers before the billboards; show/hide and drawing after the pointer
    // label; the hint after the status texts.
    void UpdateIconActivity();
    void DrawIconLayer();
    void UpdateIconHint();
    // One slot to draw this frame: its record, the layout's icon scale q, and
    // how it is coloured (slot colours, or the fixed corner-icon colour with an
    // extra divisor of "vect").
    struct IconDrawItem {
        DefIcon *icon = nullptr;
        double q = 1.0;
        bool frameLuminosity = false;    // "params3" = (frame luminosity, night luminosity) for this slot
        bool cornerIcon = false;         // colour (0.8, 0.8, 0.8, 1), pressed colour when pressed
        double vectDivisor = 1.0;        // 0.8 for the compass and leave-surface icons
    };
    // Places every slot that the current layout draws (window pixels, stored in
    // the records) and returns them in drawing order; the press hit test uses
    // the same places.
    std::vector<IconDrawItem> LayOutIconBars();
    // Icon clicks (Orvalon3View_clicks.cpp): the release of a press, and the
    // command of one bar position.
    void HandleRelease(Qt::MouseButton button, Qt::MouseButtons held, const QPointF &position);
    void RunIconCommand(iconbar::IconCommand command);
    // Menu bar (Orvalon3View_menus.cpp): the actions of one entry text.
    void RunMenuAction(MenuAction action);
    // Translation of a menu label in the view's context.
    static QString MenuText(const char *label);

    // Interaction services (Orvalon3View_controls.cpp): each does the least the
    // icon bars and the menu bar need until the interaction concern is built.
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    void ScrollUp();
    void ScrollDown();
    void ScrollLeft();
    void ScrollRight();
    void ViewNorth();
    void ViewEast();
    void ViewSouth();
    void ViewWest();
    void FlipChart();
    void ToggleVirtualReality();
    void ToggleNewsOnMap();
    void OpenObservationMenu();
    void OpenConfigurationMenu();
    void OpenDocumentation();
    void OpenSearchMenu(const QStringList &list);
    QStringList RiseTransitSetRows(double julianDay, bool forSearchBox);
    void OpenPresentationBox(bool showPresentation);
    void OpenEyepiecesBox();
    void DisplayDSS();
    void DecreaseTimeSpeed();
    void IncreaseTimeSpeed();
    void SetNormalTimeRate();
    void ReverseTime();                  // flips timeReversed, the simulated date kept continuous
    double SimulatedJulianDay() const;   // Julian day of the simulated clock now
    void ToggleNightMode();
    void ToggleConstellations();
    void ToggleConstellationsNames();
    void ToggleStarsNames();
    void TogglePlanetsNames();
    void ToggleDeepSkyObjectsNames();
    void ToggleComets();
    void ToggleAsteroids();
    void ToggleGradientSky();
    void ToggleLandscape();
    void ToggleClouds();
    void ToggleGrids();
    void ToggleOrbits();
    void StopLearningCourse();
    QStringList TranslatedMonthNames() const; // 12 names, "january_alt".. in Russian
public slots:
    void triggeredMenus(QAction *action);
protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
public:
    // ==== end of this group

    // ==== commands (command polling and the screen command handlers)
    // ==== end of this group

    // ==== search (object search, result selection, quick picks, information box)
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
