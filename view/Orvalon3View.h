#pragma once
// The main view: the widget that holds the whole program state, its frames drawn into an embedded GL
// window.
#include "engine3d/StreamedTexture.h"
#include "engine3d/render3D.h"
#include "info/NewsPages.h"
#include "network/SkyTileDownloadRequests.h"
#include "solarsystem/BodyNeedFlags.h"
#include "view/ContextMenuRules.h"
#include "view/DeviceOrientation.h"
#include "view/FrameRules.h"
#include "view/IconBarLayout.h"
#include "view/InformationBoxRules.h"
#include "view/LessonMarker.h"
#include "view/MenuLabels.h"
#include "view/PickedObject.h"
#include "view/SkyTables.h"
#include "view/TickRules.h"

#include <QColor>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QFutureWatcher>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QSurfaceFormat>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace interaction
{
enum class KeyAction;
}

namespace walking
{
enum class WalkBody;
}

class QAction;
class QLocale;
class QOpenGLContext;
class ViewGLWindow;
class QMenu;
class QMenuBar;
class QMouseEvent;
class Internet;
class ModuleInstallation;
class ShapeDownload;
enum class ShapeKind;
class QCloseEvent;
class QEvent;
class QFile;
class QMoveEvent;
class QProcess;
class QScreen;
class QTranslator;
class QtDialogsTranslator;
class QWindowStateChangeEvent;
class QOpenGLDebugMessage;
class QSurface;
class QQmlEngine;
class QThread;
class QTimer;
class ReportSender;
class ThrTileLoader;
class ChargementTextureWorker;
class ClassMenusQML;

class QOrvalon3View : public QWidget, public render3D
{
    Q_OBJECT
    friend class ViewGLWindow;

  public:
    QOrvalon3View(const QString &text1, const QString &text2, QWidget *parent = nullptr);
    ~QOrvalon3View() override;

    // The GL window the frames are drawn into (Orvalon3View_glwindow.cpp). It fills the view below
    // the menu bar of layouts 6 and 7; its pixels are the sky picture's (LargeurVue x HauteurVue).
    ViewGLWindow *glWindow = nullptr;
    QWidget *glArea = nullptr; // the widget that holds the GL window in the view's layout
    // The GL window's context made current on it (with its back buffer bound), released. Once the
    // window's own surface has gone (the main window closed) the context is made current on a surface
    // of the view's, so that the view still releases its GL resources.
    void makeCurrent();
    void doneCurrent();
    // The GL window's surface was made (windowSurface) or is about to go: glSurface becomes the window
    // or the view's own surface, and the context follows it when it was current.
    void UseGLWindowSurface(bool windowSurface);
    // The surface the view's context draws on (glSurface; Orvalon3View_glwindow.cpp).
    void SetGLSurface(QSurface *surface);
    // The view's own surface for its context while the GL window has none; null until needed.
    class QOffscreenSurface *glOffscreenSurface = nullptr;
    // The GL window's context; null before the window was first shown.
    QOpenGLContext *context() const;
    // The format the GL window was asked for (colour, depth and stencil, no samples).
    QSurfaceFormat format() const;
    // The context exists and the GL window shows.
    bool isValid() const;
    // Schedules a frame of the GL window (nothing while it is not exposed).
    void update();
    // A frame drawn now and read back (not swapped); null before the GL window was first shown.
    QImage grabFramebuffer();
    // Global place of a point of the sky picture (the GL window's pixels).
    QPoint SkyToGlobal(const QPoint &point) const;
    // The GL window's frame has been swapped to the screen.
    Q_SIGNAL void frameSwapped();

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
    quint64 images = 0;           // graphics ticks since the last mode switch or scene start-up
    bool firstFrameDrawn = false; // the first complete frame was drawn
    bool firstFrameShown = false; // the buffer swap of that frame has returned: the window shows the sky
    bool startPicturesHeld =
        false; // pictures decoded ahead at start wait for the bodies made after the first frame
    bool sceneStarted = false;                          // PreCreateWindow finished: paint may draw the scene
    QElapsedTimer &elapsedClock = frameState.viewClock; // the view's clock, started by the constructor (ms)
    double timeBaseMs = 0.0;                            // ms of elapsedClock at the last clock rebase
    double timeBaseJd = 0.0;                            // simulated Julian day at timeBaseMs
    double observationJd = 0.0;                         // Julian day of the observing date and time
    bool &animationRunning = frameState.timeAnimating;  // the simulated clock runs
    bool timeReversed = false;                          // time runs backwards
    qint32 animationStepCount = 0;                      // steps made by the step animation since its start
    bool lockedFollow = false;                          // the camera follows the locked object
    bool lockedCenterOnce = false;                      // the locked object is centred once
    std::vector<qint64> displayedObjectIndex =
        std::vector<qint64>(30000, -1); // comets, asteroids, satellites
    bool LancerLeCours = false;         // a learning course (or the tonight tour) runs
    bool starScale = false;             // star scale of navigation 3D
    bool galaxyScale = false;           // galaxy scale of navigation 3D
    bool galaxyPackAsked = false;       // the galaxy pack was asked for since the observer left the Milky Way
    bool meshesBusy = false;            // mesh creation runs
    bool texturesBusy = false;          // texture loading runs
    int modeSwitchRequest = 0;          // 0 none, 1 to planetarium, 2 to navigation 3D
    float nightFactor = 1.0f;           // 0.3 in night mode
    bool calculationBusy = false;       // the calculation tick runs
    bool graphicsBusy = false;          // the graphics tick runs
    bool forceRedraw = false;           // a redraw is forced at the next graphics tick
    bool infoBoxRequest = false;        // open the information box for a newly selected object
    // Repaints requested since an object was selected (100 at start): the tick opens the information
    // box above 10, the model loads wait until above 4.
    qint64 infoBoxDelay = 100;
    bool loadConfigurationRequest = false; // the tick opens the load-configuration dialog
    bool presentationRequest = false;      // the home box is no longer opened by the overlay sync
    qint64 lastInteractionMs = 0;          // elapsedClock ms of the last user interaction
    QTimer *calculationTimer = nullptr;    // 20 ms, processCalculations
    QTimer *graphicsTimer = nullptr;       // 1000 / FPS ms, processGraphics
    // The picture stands still and the screens are at rest: the graphics timer is stopped and the
    // calculation tick runs the graphics tick until a frame is drawn or an event wakes the picture.
    bool graphicsResting = false;
    QTimer *heartbeatTimer = nullptr; // 1000 ms, Heartbeat
    QThread *workerThread = nullptr;  // runs the tile loader and the texture worker
    ThrTileLoader *tileLoader = nullptr;
    ChargementTextureWorker *textureWorker = nullptr;
    quint64 paintCount = 0;                // paintGL calls since construction
    bool framebufferSamplesLogged = false; // the sample count of the frame's framebuffer is in the log

    // ---------------------------------------------------------------------
    // Entry points shared between the concerns of the view. Each is defined
    // in the file of its concern.
    // ---------------------------------------------------------------------
    // Scene start-up and resources
    void PreCreateWindow();
    void init();
    void SelectMeshes();
    void CreateMeshes(const BodyNeedFlags &flags);
    // The largest sides the Sun's and the Moon's maps are drawn at in this view (CelestialBodyRegistry::
    // SetMapSide), from the field, the view's height and their enlargement.
    void SizeSunAndMoonMaps();
    void ReleaseGraphics();
    // The view's textures and the loads of its large pictures released, the landscape with them, and
    // the deep-sky pictures to be made again when the drawing asks for them (Orvalon3View_textures.cpp).
    void ReleaseViewTextures();
    // The cloud texture released when it is made.
    void ReleaseCloudTexture();
    // The memory of the resources that failed to load, made at the first load.
    void EnsureResourceFailures();
    // The constellation pictures deleted (their context current), and the mark that the pictures decoded
    // ahead at start wait for the first bodies (Orvalon3View_meshes.cpp).
    void DeleteConstellationFigures();
    void HoldStartPictures();
    void LoadTextures();
    void SetupFonts();
    void AbortStartup(const QString &message);
    // Ticks and frame
    void processCalculations();
    bool updated(float dt);
    void processGraphics();
    // Stops or starts the graphics timer: resting, the calculation tick runs the graphics tick.
    void RestGraphics(bool rest);
    // The graphics ticks counted again from 0 (images), and the graphics timer marked as running.
    void ResetGraphicsTicks();
    void MarkGraphicsAwake();
    void RenderFrame();
    void Heartbeat();
    // Screens and bars
    void SyncQmlOverlay();
    void BuildIconBar(int layout, bool refresh);
    void CreateMenuBar();
    // Command polls of the tick, in their order
    void PollStarCataloguePage();
    // Installs the Gaia EDR3 level-2 and level-3 modules in one run (after the page's question); the page
    // shows level 2 once it is installed.
    void InstallGaiaLevels();
    void PollFontPages();
    void PollObservationDatePage();
    void PollHomeAndMessageBoxes();
    void Poll3DDisplayPage();
    void PollEphemerides();
    void PollInformationBoxes();
    // The information box's copy: the page of the tab shown written to "/html/index.html" and opened
    // in the browser (the article itself while the web view shows one); nothing is opened when the
    // file could not be written.
    void ExportShownInformation();
    // The copy of a table or page: page written to "/html/index.html" and opened in the browser (when
    // no program can open it, the text box says where the file is); false, with the error logged and
    // nothing opened, when the file cannot be written.
    bool ExportTablePage(const QString &page);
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
    // The one writer of starScale (the star scale of navigation 3D), Orvalon3View_journeys.cpp.
    void SetStarScale(bool stars);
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
    // The one writers of the simulated clock's state (Orvalon3View_clock.cpp): the observing instant
    // (observationJd), the time base (timeBaseMs on elapsedClock, timeBaseJd), whether the clock runs
    // (animationRunning), real time (RealTime) and the steps of the step animation (animationStepCount).
    void SetObservationJd(double jd);
    void SetTimeBase(double ms, double jd);
    void SetTimeAnimating(bool running);
    void SetRealTime(bool on);
    void SetAnimationStepCount(qint32 steps);
    // Interaction services used by the tick and the handlers
    void ModeSwitch();
    // The one writers of the requests the tick serves (Orvalon3View_tick.cpp): a mode switch
    // (modeSwitchRequest: 0 none, 1 to planetarium, 2 to navigation 3D) and the load-configuration
    // dialog (loadConfigurationRequest).
    void SetModeSwitchRequest(int request);
    void SetLoadConfigurationRequest(bool request);
    // A redraw forced at the next graphics tick (forceRedraw, cleared by the tick once it is served).
    void ForceRedraw();
    // The one writer of the display mode (Planetarium, Orvalon3View_interaction.cpp); ModeSwitch flips it
    // with the rest of the switch.
    void SetPlanetarium(bool planetarium);
    // The one writer of lastInteractionMs (Orvalon3View_input.cpp): the elapsedClock ms of the last
    // interaction of the user.
    void SetLastInteraction(qint64 ms);
    // The press in progress ends (released, or taken by a box or the object menu): no long press
    // follows. With the press handlers the one writer of pointerDown (Orvalon3View_input.cpp).
    void EndPointerPress();
    // The drag anchor (pressX, pressY; px) at x, y, or NoAnchor for none. With the press handlers the
    // one writer of the anchor (Orvalon3View_input.cpp).
    void SetDragAnchor(double x, double y);
    // The pointer's members changed by the release, the tick, the icons, the controls, the lessons and the
    // commands, each through the function of the file that writes the rest of it.
    // Orvalon3View_input.cpp: the release ends the press and the drag (viewDragged, pointerPressed,
    // pressRecorded); the tick counts the pointer's idle ticks and ends the gestures once no pointer is
    // pressed (gestureActive, twoFingerPan).
    void EndPointerRelease();
    void CountPointerIdleTick();
    void EndGesturesWithoutPress();
    // Orvalon3View_input.cpp: the constellation drawn highlighted (-1 none), the elapsedClock ms of the
    // last camera change, and the re-aim at the locked object asked of the next right drag.
    void SetHighlightedConstellation(int index);
    void SetLastCameraChange(qint64 ms);
    void RequestOrbitReset();
    // The context menu's choice leaves the next pointer move unread (Orvalon3View_input.cpp).
    void IgnoreNextMove();
    // The hint under the icons (empty: none), and the icons' idle graphics ticks counted or reset by a
    // press (Orvalon3View_input.cpp).
    void SetIconHint(const QString &hint);
    void CountIconIdleFrame();
    void ResetIconIdleFrames();
    // The label beside the pointer goes (Orvalon3View_hud.cpp).
    void ClearPointerLabel();
    // A mode switch starts and ends (frameState.changingMode, with the tick's count of its ticks), the
    // scene's luminosity (0..1), the home box asked for, and the information box's width (px), all
    // Orvalon3View_tick.cpp.
    void BeginModeChange();
    void EndModeChange();
    void SetSceneLuminosity(float luminosity);
    void RequestPresentation();
    void SetInformationBoxWidth(int width);
    // The information box's content refreshed at once (Orvalon3View_infobox.cpp).
    void ForceInfoBoxRefresh();
    // The icons hidden at the next graphics tick (Orvalon3View_iconbar.cpp).
    void RequestIconsHide();
    // Orvalon3View_walking.cpp: the leave-surface icon starts the take-off.
    void TakeOffFromSurface();
    // Orvalon3View_clicks.cpp: the device-orientation view follows the sensors again.
    void ResumeSensorView();
    // The touch menus fade in one step further at a graphics tick (Orvalon3View_clicks.cpp).
    void StepTouchMenuFade();
    // The transfers of the lookup channel and of channel 5 ended (Orvalon3View.cpp's download engine):
    // each owner marks what it asked as arrived (Orvalon3View_infobox.cpp the information box's
    // lookups, Orvalon3View_lessons.cpp the lesson's, Orvalon3View_weather.cpp the weather page and the
    // cloud maps, Orvalon3View_downloads.cpp the Hubble page).
    void NoteEncyclopediaTransferEnded();
    void NoteLessonLookupTransferEnded();
    void NoteWeatherTransferEnded();
    void NoteHubbleTransferEnded();
    // The news answer's transfer ended (Orvalon3View_commands_services.cpp, beside SetNewsAnswerAsked).
    void NoteNewsTransferEnded();
    // The crash report offered at this start (empty: none), Orvalon3View_crashreport.cpp.
    void SetPendingCrashReport(const QString &path);
    // The home box's place and size (px), Orvalon3View_commands_home.cpp.
    void SetPresentationBoxGeometry(int x, int y, int width, int height);
    // The target last sent to the mount (rad), Orvalon3View_telescope.cpp.
    void SetLastSentTarget(double ra, double dec);
    // The camera's place at a journey's start (Orvalon3View_lockon.cpp).
    void RememberJourneyStartCamera();
    // Orvalon3View_lockpointer.cpp: the view turn (rad) that centres the locked object beside a box.
    void SetAzimuthOffset(float offset);
    // Orvalon3View_camera3d.cpp: the orbit's idle ticks (reset by a move, counted by the tick), its pace
    // restarted, and whether the camera is outside the solar system.
    void ResetOrbitIdleTicks();
    void CountOrbitIdleTick();
    void ResetOrbitPace();
    void SetOutsideSolarSystem(bool outside);
    // Orvalon3View_journeys.cpp: the journey's moves counted again from none.
    void RestartJourneyMoves();
    // Navigation 3D at the galaxy scale, and the journey's step scale (Orvalon3View_journeys.cpp).
    void SetGalaxyScale(bool galaxies);
    void SetJourneySpeed(double speed);
    // The sky places computed for the present step (Orvalon3View_timestep.cpp).
    void MarkPositionsReady();
    // The screen's orientation (a Qt::ScreenOrientation value), Orvalon3View_frame.cpp.
    void SetScreenOrientation(int orientation);
    // Orvalon3View_controls.cpp: the constellation names' language (as the setting holds it) and the
    // device-orientation view in navigation 3D.
    void SetConstellationsLanguage(int language);
    void SetVirtualRealitySolarSystem(bool on);
    // The simulated clock runs backwards or forwards (the caller rebases the clock).
    void SetTimeReversed(bool reversed);
    // A search's pick of a satellite, comet or asteroid (list 0, 1, 2): its kind computed from now on, and
    // shown when show.
    void ShowPickedKind(int list, bool show);
    // Orvalon3View_startup_data.cpp: a part of displayedObjectIndex from offset, as a search's pick rebuilt
    // it.
    void SetDisplayedObjectsPart(std::size_t offset, const std::vector<qint64> &part);
    // Orvalon3View_journeys.cpp: the galaxy catalogue of the cosmic-flows view used from now on.
    void TurnOnGalaxiesCatalogue();
    // Orvalon3View_lessons.cpp: whether a course runs, the located step forgotten, the object of a
    // "find" step found.
    void SetCourseRunning(bool running);
    void ForgetLessonLocate();
    void MarkLessonObjectFound();
    void SetCurrentTime();
    // Selection for the information box; tile: tile number of a TYPE 4 star.
    void SelectObject(qint64 index, TYPE type, int tile = -1);
    // The one writers of the selection (selected; index -1 none) and of the request to open the
    // information box for it (infoBoxRequest), Orvalon3View_select.cpp.
    void SetSelected(TYPE kind, qint64 index);
    void SetInfoBoxRequest(bool request);
    // The writers of the repaints' count since an object was selected (infoBoxDelay, alias
    // modelLoadDelay), Orvalon3View_select.cpp: counted again from 0 when an object is selected or a
    // journey or model lock starts, one more at each repaint the graphics tick asks, and set to the
    // count the model rules of SelectMeshes ask for.
    void RestartSelectionDelay();
    void SetSelectionDelay(qint64 repaints);
    void CountSelectionRepaint();
    void LockOn(qint64 index, TYPE type);
    // Galaxy catalogue in 3D, module installation.
    // Galaxy pictures and billboard meshes by Hubble type for navigation 3D: false without
    // /cat/EDD/edd.cat, otherwise "Application Settings/Use galaxies catalogue" (loaded only when on;
    // a mesh whose buffers exist is never rebuilt).
    bool LoadEDDGalaxies();
    // Scene position (million km) and drawn size of every CosmicFlows galaxy from its galactic direction
    // and distance, with a random jitter of up to one distance uncertainty beyond 1e13 million km.
    void PlaceGalaxies3D();
    // What a caller does once the packs it asked for are there: installed is true when every pack
    // (or the alternative) is now installed. Runs at the tick that takes up the run's end, never
    // when the program quits or the view closes meanwhile.
    using ModuleInstalled = std::function<void(bool installed)>;
    // Module pack file and the name of its larger variant (may be empty). True when one of the two
    // is installed: nothing is started and then is not called. Otherwise false: the pack is asked
    // for and the installation run starts with the downloads box (returning at once); the tick that
    // sees the run ended reloads what packs bring, closes the box, logs each pack still missing and
    // calls then. A request while another run goes on is refused (logged): then is not called.
    bool InstallModule(const QString &file, const QString &alternative, ModuleInstalled then = {});
    // The same for several packs in one run (true when all are installed).
    bool InstallModules(const QStringList &packs, const QString &alternative, ModuleInstalled then);

    // ==== life (construction, defaults, data folders, window events, closing)
    // Start-up (Orvalon3View.cpp, Orvalon3View_startup_*.cpp).
    // The download engine: null until the constructor makes it, and after the orderly quit.
    Internet *internet = nullptr;
    QString workingDirectory;          // home + "/Orvalon3": catalogues and definition files
    QString mainDataDirectory;         // the same path: caches, logs, crash folder, settings
    QString tempDirectory;             // absolute path of the user's cache location (v.ini, cfg.ini)
    QFile *telescopeLog = nullptr;     // telescope.log of the main data directory
    QTranslator *translator = nullptr; // interface translation, installed when a file loaded
    // Qt's own texts of its dialogs (their labels and buttons) in the interface's language, installed
    // when the system's Qt translations hold that language.
    QtDialogsTranslator *qtTranslator = nullptr;
    QPointer<QScreen> currentScreen;                    // the primary screen (null without one)
    int screenWidth = 0;                                // px, width of the primary screen's available area
    int screenHeight = 0;                               // px, height of the primary screen's available area
    double logicalDpi = 96.0;                           // logical dots per inch of the primary screen
    double devicePixelRatio = 1.0;                      // 1.0 without a screen
    double &physicalWidthMm = frameState.screenWidthMm; // mm, 400 without a screen
    double physicalDpi = 72.0;                          // physical dots per inch, 72 without a screen
    bool mainServerDown = false;            // the version file could not be fetched from the main server
    std::vector<DefServer> servers;         // download servers of the online parameters
    int serverIndex = -1;                   // chosen server (-1 none)
    std::vector<DefVersions> moduleList;    // installed modules (modules.ini)
    std::vector<DefVersions> onlineModules; // Linux modules of the online catalogue (v.ini)
    QString onlineVersion;                  // online Linux version number ("ver_lin")
    bool modulesListMissing = true;         // modules.ini could not be read
    bool star3dInstalled = false;           // the module list holds "star3d"
    std::array<LessonMarker, 20> lessonMarkers{}; // markers of the guided lessons
    bool closeHandled = false;                    // closeEvent has done its work
    float boxOpacity = 0.8f;                      // opacity of the boxes 0..1
    bool compassActive = false;                   // magnetometer present and active
    bool compassAndTiltActive = false;            // magnetometer and accelerometer present and active
    qint64 variablesInitMs = 0;                   // elapsedClock ms when InitVariables last ran
    QPointer<QThread> workerThreadGuard; // workerThread while it exists (it deletes itself when it ends)
    // The INDI server started by the telescope commands; stopped through this handle at destruction.
    QPointer<QProcess> indiServerProcess;
    // A server of this program that was told to end and has not ended yet (LetIndiServerGo): it
    // still holds its port, so a new server starts once it has ended.
    QPointer<QProcess> indiServerLeaving;

    // Folder tree and orbital data (Orvalon3View_startup_data.cpp).
    // Creates path with its missing parents when it does not exist; traces the creation or its failure.
    void CreateDirectoryIfMissing(const QString &path);
    // The data folder tree, then the removal of an older installation's leftovers.
    void CreateDataFolders();
    // Orbital elements, exoplanets, 3D shape lists, then the selection lists mapped; always true. The
    // asteroid and comet files are read on a worker: their lists come at a later tick.
    bool LoadOrbitalDataFiles();
    // At each tick: the asteroid and comet lists taken once the worker has read them, their results
    // traced and the selection lists mapped again; nothing while the read runs.
    void TakeSmallBodiesWhenRead();
    // The three 3D shape lists from dataDir, each one read traced; moonsLine is the moons' line (the
    // start-up and the orbital data files name that file differently).
    void LoadShapeLists(const QString &dataDir, const QString &moonsLine);
    // displayedObjectIndex from the three selection lists (positions above 9 998 not recorded).
    void MapDisplayedObjects();
    // True when the dotted version text older is older than newer (numeric parts compared in order).
    static bool IsOlderVersion(const QString &older, const QString &newer);
    // Angle (rad, 0..pi) between Planete bodies a and b (0..40) as seen from the Earth, from the
    // triangle of their mutual distance and their distances from the Earth; an index outside 0..40
    // throws std::out_of_range.
    double AngularSeparation(int a, int b) const;

    // Defaults (Orvalon3View_config.cpp).
    // Start values of the constructor's block (settings and working state), before the sensors.
    void ApplyConstructorDefaults();
    // Colour set 1 and the ten fade counters at 10.
    void InitFontsAndColors();
    void SetDefaultColors2();
    // Configuration files chosen in the dialogs (Orvalon3View_config.cpp): reads path into the settings
    // (a changed menu layout rebuilds the bars, a changed display mode goes through the mode switch);
    // writes the settings to chosen (".ini" added to a file name without a dot). Boxes tell a failure
    // and a successful save; false on failure.
    bool ApplyConfigurationFile(const QString &path);
    bool WriteConfigurationFile(const QString &chosen);

    // Online parameters, modules and language (Orvalon3View_startup_online.cpp).
    // v.ini from the working copy, the cache copy or a download; then its reading and the version check.
    void LoadOnlineParametersAtStart();
    // What the user is told when a server of the program cannot be reached (translated).
    static QString NoInternetText();
    // The Infos tab's text when the lookup of the information box found no description (why, when the
    // internet cannot be reached, and what then helps; translated; Orvalon3View_infobox.cpp).
    static QString NoDescriptionText();
    // Removes the obsolete Gaia DR2 modules and notes whether "star3d" is installed.
    void RemoveObsoleteModules();
    // The installed-module list holds an entry named exactly "star3d".
    bool HasStar3dModule() const;
    // A star module installed while the program runs is taken up (star3dInstalled;
    // Orvalon3View_startup_online.cpp).
    void TakeUpStar3dModule();
    // Writes moduleList to <main data directory>/modules.ini through the installer's writer (an
    // empty list gives an empty file); false when it could not be written.
    bool SaveModulesList();
    // Chooses the interface language when none is set and installs its translation.
    void LoadTranslation();
    // Removes the installed translation and installs the one of Language (2 to 10, from
    // "<data directory>/orvalon3_<code>"); languages 0 and 1 run untranslated.
    void InstallTranslation();
    // Opens the general options page with the current values.
    void ShowOptionsPage(bool returnToHub = false);
    // Locale of the speech engine, when there is one: French (language 2), Spanish (3), else English.
    void SetSpeechLocale();

    // Window events and heartbeat (Orvalon3View_events.cpp).
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // The window's position (QEvent::Move) or size (QEvent::Resize) kept for the next start, unless
    // the window fills its screen.
    void RememberWindowPlace(QEvent::Type change);
    void OnWindowStateChange(QWindowStateChangeEvent *event);
    void OnCloseRequest();
    // "HEARTBEAT paints=%1 changingMode=%2 images=%3 exposed=%4"
    QString HeartbeatLine() const;
    Q_SIGNAL void windowGainedFocus();
    Q_SIGNAL void windowLostFocus();

    // Closing (Orvalon3View_close.cpp).
    void closeEvent(QCloseEvent *event) override;
    // Saves of the destructor: orvalon3.ini while LancerLeCours is clear, then eyefields.ini (not after
    // the data directory was removed by an uninstall).
    void SaveAtDestruction();
    // Stops the INDI server this program started and still holds.
    void StopIndiServer();
    // ==== end of this group

    // ==== scene (first resize, sky tables, standard meshes, context guard, tile results, galaxies)
    // First resize of the visible widget: loads the scene once (PreCreateWindow, then init); every
    // call stores the size (pixels) in LargeurVue / HauteurVue and the aspect, and updates the projection.
    void resizeGL(int width, int height);
    // Makes context current on surface (the view's glContext / glSurface); false, with the banner lines
    // on the debug stream, when either is null or invalid or makeCurrent fails.
    static bool VerifyGraphicsContext(QOpenGLContext *context, QSurface *surface);
    // The first visible resize has run (PreCreateWindow and init run once per view).
    bool firstResizeDone = false;
    // Sky-survey servers of dss.ini with their image types (loaded by the scene start-up).
    std::vector<DefDSS> skySurveyServers;
    // Message of the first fatal start-up failure handed to AbortStartup; empty when none.
    QString startupFailureMessage;
    // Designations (Flamsteed number, Greek letter) of GaiaStarsLevel1, same index, from BSC5.
    std::vector<StarDesignation> gaiaDesignations;
    // Viewing direction saved by the start-up (scene axes, unit; (0, 0, 0) none).
    std::array<double, 3> savedViewDirection{0.0, 0.0, 0.0};
    // Loader of the sky-survey pictures handed to the sky pass (skySurveyLoader): slot 3 of the texture
    // worker; owned, made at GL start, deleted with the workers.
    SkySurveyTextureSource *skySurveySource = nullptr;
    // Creates the body registry, the worker thread with the tile loader and the texture worker when
    // the start-up has not made them, and once the tile pyramid with the loader's answers connected
    // (GL start).
    void CreateSceneWorkers();
    // The meshes of fixed shape (the level-of-detail spheres, hemispheres, tubes, halo, landscapes and
    // rings) made into the buffers initializeGL allocated; false when one of them failed.
    bool MakeFixedMeshes();
    // The landscape sphere made again for the rows its texture holds (landscapeSphereEnds), when its
    // buffers exist; landscapeMesh's one writer with MakeFixedMeshes (Orvalon3View_gl.cpp).
    void RemakeLandscapeSphere();
    // The vertex array (unless vertexArray is false), vertex buffer and index buffer objects of mesh
    // allocated, not yet created; the galaxy meshes' ones (Orvalon3View_galaxies.cpp).
    static void AllocateMeshHandles(MeshHandles &mesh, bool vertexArray = true);
    void AllocateGalaxyMeshes();
    // The one writers of the workers (workerThread, its guard, textureWorker, tileLoader) with
    // CreateSceneWorkers and ReleaseSceneWorkers (Orvalon3View_scene.cpp): the start-up's worker thread
    // (it deletes itself once it ended), and at the view's destruction the workers disconnected, the
    // thread ended and the workers deleted.
    void StartSceneWorkers();
    void StopSceneWorkersAtDestruction();
    // Stops the worker thread of the tile loader and the texture worker, releasing the worker's
    // textures first, then deletes the body registry and the constellation pictures with the context
    // current; nothing twice.
    void ReleaseSceneWorkers();
    // Releases the scene workers when the view is destroyed (after the destructor's own closing code).
    struct SceneWorkersGuard {
        QOrvalon3View *view = nullptr;
        ~SceneWorkersGuard();
    } sceneWorkersGuard{this};
    // ==== end of this group

    // ==== resources (mesh selection, view textures, glyphs and fonts, sky colours)
    // --- Mesh selection (Orvalon3View_meshes.cpp)
    // bodyNeedFlags back to the reset state: all clear but Mimas (19), the Sun flags 0 and 39 =
    // star3dInstalled.
    void ResetTextureLoadFlags();
    // Loads the wanted additional-object models and their trajectories (step of SelectMeshes).
    void LoadWantedModels();
    qint64 &modelLoadDelay = infoBoxDelay; // repaints since an object was selected; models load above 4
    bool &modelLoadArmed = infoBoxRequest; // an object was selected: the model rules keep modelLoadDelay
    bool meshSelectionRunning = false;     // SelectMeshes runs (refuses re-entry from its event pass)

    // --- View textures (Orvalon3View_textures.cpp)
    // Texture name (under the texture folders) with extension and mipmap flag; null when it failed or
    // failed recently (the error line, when given, is written at the first failure only). ends and
    // uploaded as Utils3D::LoadTexture writes them.
    QOpenGLTexture *LoadViewTexture(const QString &name, const QString &extension, quint8 flag,
                                    const QString &successPath, const QString &errorLine,
                                    TransparentEnds *ends = nullptr, QImage *uploaded = nullptr);
    // Deletes texture (context made current first) and nulls it.
    void ReleaseViewTexture(QOpenGLTexture *&texture);
    // A large picture of the view read on the picture workers and sent a slice at each tick
    // (StreamedTexture), so that no tick waits on the disk: the load, the picture's name for the failure
    // memory, the path of its success line, its error line at the first failure (empty: none) and, once
    // read, its transparent ends.
    struct ViewPictureLoad {
        std::unique_ptr<StreamedTexture> stream;
        QString key;
        QString successPath;
        QString errorLine;
        TransparentEnds ends;
    };
    // Starts the load of a picture unless the failure memory holds key in its pause; false then.
    bool StartViewPicture(ViewPictureLoad &load, const QString &key, const StreamedPicture &picture,
                          const QString &successPath, const QString &errorLine);
    // Goes on with a load started (nothing without one) with what is left of this tick's budget: once sent
    // whole its texture takes the (empty) slot and the next frame is drawn with it; a picture that cannot be
    // read is told to the failure memory. The load's state at the end of the call (Done or Failed: the load
    // has ended and is empty again).
    StreamedTexture::State ContinueViewPicture(QOpenGLTexture *&slot, ViewPictureLoad &load);
    // The large pictures of the view being read or sent; the landscape definitions whose sphere and whose
    // cube faces (right, left, front, back, down) are read.
    ViewPictureLoad milkyWayLoad, cloudLoad, moduleSphereLoad, landscapeSphereLoad;
    std::array<ViewPictureLoad, 5> landscapeFaceLoads;
    std::size_t landscapeSphereDefinition = 0;
    std::size_t landscapeFacesDefinition = 0;
    qint64 viewPictureBudget = 0;  // bytes of pictures the view's loads may still send at this tick
    QElapsedTimer viewPictureTick; // started with the tick's sends: more slices follow while it is short
    // The view's pictures, the bodies' maps and the constellation figures still read or sent.
    int PicturesPending() const;
    bool picturesWerePending = false; // some were at the previous graphics tick
    // Landscape step of LoadTextures; false when LoadTextures must return at once.
    bool LoadLandscapeTextures();
    // Index in PaysagesDef (not empty) of the landscape the setting chooses: the last definition of
    // that name (the sand and rock desert when the setting names none), the first definition when
    // none has that name; named tells whether one had it.
    std::size_t ChosenLandscapeDefinition(bool &named) const;
    // Releases the landscape sphere, the cube faces and the landscape model; the definitions lose their
    // marks.
    void ReleaseLandscape();
    // Asks the screen manager for the loading window (age counter reset).
    void ShowLoadingWindow(bool details);
    // Makes the view's context current for GL work outside paint.
    bool ResourceContextCheck();
    // The 102 icon slots of the view: the five bars, the touch-menu icon and the leave-surface icon
    // (Orvalon3View_iconbar.cpp, their one writer).
    std::vector<const DefIcon *> IconSlots() const;
    // The picture of slot k of IconSlots() became a GL texture (the slot holds it from now on).
    void IconTextureArrived(std::size_t k, QOpenGLTexture *texture);
    // Picture of an icon slot that failed to load: the name and the failure's clock (ms, -1 none) the
    // loader saw, so that the slot is passed over, without its file name being built, during the pause
    // of the failure memory (clears: the memory's Clears() then).
    struct IconLoadMemo {
        QString texture;
        qint64 failedMs = -1;
        quint64 clears = 0;
    };
    std::vector<IconLoadMemo> iconLoadMemos; // by position in IconSlots()
    // a and b hold the same characters at the same place (a copy of a string, not a new one).
    static bool SameStringData(const QString &a, const QString &b)
    {
        return a.constData() == b.constData() && a.size() == b.size();
    }
    // ms on a monotonic clock, for the failure memory.
    qint64 ResourceClockMs();
    QOpenGLTexture *lensTexture = nullptr;                         // "/textures/lens.tga" (lens flares)
    QOpenGLTexture *lens2Texture = nullptr;                        // "/textures/lens2.tga"
    QOpenGLTexture *backIconTexture = nullptr;                     // "icons/back.tga" (find-the-object arrow)
    QOpenGLTexture *pointerIconTexture = nullptr;                  // "icons/pointeur.tga" (lock marker)
    DefIcon touchMenuIcon;                                         // icon that opens the touch menu
    DefIcon leaveSurfaceIcon;                                      // icon that leaves a planet's surface
    std::shared_ptr<class ResourceFailureMemory> resourceFailures; // failed texture and model files
    QElapsedTimer resourceClock;                                   // clock of the failure memory
    bool texturesLoading = false; // LoadTextures runs (refuses re-entry from its event pass)

    // --- Glyphs and fonts (Orvalon3View_fonts.cpp)
    // Renders codes 0..254 of fontFile (absolute, or a name in the data directory's fonts folder) at
    // pixelSize into list (cleared first, one record per code); false when FreeType or the font failed.
    bool LoadFontGlyphs(const QString &fontFile, std::vector<GlyphCacheEntry> &list, unsigned pixelSize);
    // ==== end of this group

    // ==== tick (calculation tick, star brightness, time step and its blocks)
    // What the calculation tick keeps between calls (one set per view): the guard, the back-off
    // pair, the dt reference, the first-tick copies of settings, the tick counters (tickCount,
    // completedTicks, lastDt), changingModeTicks and the constellation centred at the previous tick.
    TickRules tickRules;
    // Previous values and requests of the star-level step (levelRecomputeAll, levelRecompute23).
    StarLevelState starLevels;
    float touchMenuFade = 0.0f;         // 0..1, fade-in of the touch menu
    double systemClockJd = 0.0;         // Julian day of the system clock taken at the start of the time step
    bool reliefStateRemembered = false; // tessellated relief on at the previous time step
    quint64 lastFollowFrame = ~quint64(0); // frame number of the last lock-on follow step (none yet)
    qint64 followErrorIndex = -2; // lock index and TYPE of the last follow error logged (logged once)
    std::optional<TYPE> followErrorType;
    // The tick's star brightness levels by zones.
    void StarBrightnessLevels();
    // The one writer of starLevels' requests from outside the brightness step (Orvalon3View_brightness.cpp):
    // asks for every level to be computed again.
    void MarkStarLevelsStale();
    // At the first tick: the remembered sky inputs (planetarium, gradient sky, cloudy sky) made unlike the
    // current ones, so that the next level step computes the levels they choose.
    void ForgetStarLevelInputs();
    // The parallel passes of the levels (3 threads for level 1, 2 for the others); limits in mag.
    void StarBrightnessLevel1Omp(float limit);
    void StarBrightnessLevel2Omp(float limit);
    void StarBrightnessLevel3Omp(float limit);
    void StarBrightnessLevel4Omp();
    // The tick's frame-dependent upkeep, with the settings copies taken at the tick start.
    struct TickStartCopies {
        qint32 modes = 1;
        bool wireframe = false;
        double timeRate = 0.0;
        bool atmospheres = false;
        bool reflection = false;
        bool gps = false;
        bool realTime = false;
        bool geologicMoon = false;
        qint32 language = 0;
        qint32 fpsLimit = 0;
        qint64 listSums[3] = {0, 0, 0}; // name-length sums of the satellite, comet and asteroid lists
    };
    // The tick's body, after dt; false when the tick leaves early.
    bool TickBody(float dt, TickStartCopies &start, bool &wireframe);
    void SettingsChangeReactions(const TickStartCopies &start, bool &wireframe);
    // Opens the web-view information box for the selected object (at FitInformationBoxWidth) and has
    // its content rebuilt at the next poll.
    void OpenRequestedInformationBox();
    // The width the information box and the message box open at, px: the stored width while it is
    // 30 px or more and fits the view, else 600 (a first start stores 0), which is stored.
    int FitInformationBoxWidth();
    // A selection list whose names changed (0 satellites, 1 comets, 2 asteroids), kept to
    // the names found in its records; its index table and its block of displayedObjectIndex follow.
    void RebuildSelectionIndexes(int list);
    // The constellation nearest the window centre and its artwork opacity.
    void CentredConstellationStep();
    // Time step (Orvalon3View_timestep.cpp): the blocks in their order, the date stepping, the
    // timeline checks and the positions step with the lock-on follow.
    // The lit state of each bar icon, from the setting its picture stands for (Orvalon3View_iconbar.cpp).
    void UpdateIconStates();
    // Lit rule of each bar icon (navigation, tools, display, then the full bar), found again only when
    // the icon's picture name is not the one it was found for.
    struct IconLitMemo {
        QString texture; // the picture name the rule was found for (a copy sharing the icon's characters)
        int rule = -1;   // index of the lit rule, then of the grid icons after them; -1 none
    };
    std::array<IconLitMemo, 21 * 3 + 33> iconLitMemos;
    void TimeStepBlocks(float dt);
    void DateStep();
    void TimelineAndTrajectoryChecks();
    void PositionsStep();
    // Days the places of the Sun, the planets and the Moon may lag the clock in this tick's positions
    // step (0: computed afresh).
    double TickBodyPlacesLagDays() const;
    // Places at rest: while the picture stands still (the last repaint was held back; a box that shows
    // places asks for them afresh, TickBodyPlacesLagDays) and the places drawn last lag the clock by less
    // than TickBodyPlacesLagDays (the sky has not turned by the still-picture gate's step since), the
    // positions step computes only the clock's times (the strip shows the sidereal time) and the chosen
    // artificial satellites (they cross the sky faster than it turns); the other places, and the
    // surface tiles measured from them, stand as they are. jd: the instant (Julian day UT) judged.
    bool PlacesStandAtRest(double jd) const;
    // Hash of what the places are computed from besides the instant: the observer, the weather, the
    // ephemeris files, the mode, the computed kinds and their lists.
    quint64 PlacesQuestion() const;
    double placesJd = 0.0;      // JourJulien (UT) of the last full positions step, 0 before the first
    quint64 placesQuestion = 0; // PlacesQuestion() of that step
    // False (the journey cancelled, its error line written) when the journey target is outside its list.
    bool JourneyTargetValid();
    // UTC offset (hours, FuseauHoraire) of the observing date in "Observation Settings/Timezone".
    void UpdateTimeZoneOffset();
    // Real time: the date fields set to the system's UTC instant now shown in the observer's zone
    // ("Observation Settings/Timezone", daylight saving as UpdateTimeZoneOffset counts it), and
    // FuseauHoraire to that zone's offset now (kept when the zone is unknown).
    void SetDateFieldsToNow();
    // The observer's date and time now: the system's UTC instant on the clock of that zone (of UT when
    // the times are shown in UT), the offset carried by the result. "Today" of every screen is its date.
    QDateTime ObserverClockNow() const;
    // ==== end of this group

    // ==== frame (graphics tick, paint, frame composition, HUD)
    bool redrawNeeded = true;        // this graphics tick's redraw decision
    bool sceneReady = true;          // false only while RenderFrame builds a frame
    float measuredFps = 0.0f;        // frame rate measured by RenderFrame (frames/s), 0 until measured
    float smoothedFps = 0.0f;        // smoothed frame rate (frames/s)
    float maxFps = 0.0f;             // largest smoothed rate after 200 ticks (frames/s)
    bool slowDisplayOffered = false; // the slow-display question was asked in this run
    bool positionsReady = false;     // body positions exist (set by the tick); glare and flares need them
    QMatrix4x4 &sceneMatrix = MatriceVueProjection; // projection x view of the scene camera, this frame
    // (FieldOfView - 0.8) x 1.9 above 0.8 rad, else 0 (scene units); the frame's start writes FacteurOrigine
    const float &wideFieldShift = FacteurOrigine;
    bool lockMarkerShown = false;         // the marker of the locked object is drawn (lock-on commands)
    bool findObjectExercise = false;      // the find-the-object exercise of a lesson's "find" step runs
    bool findObjectPending = false;       // its target is not found yet: the step waits for the user
    QString pointerLabel;                 // name of the object under the pointer (empty: none)
    QString pointerLabelShown;            // the label last put in the text box by the pointer rule
    QString statusText;                   // strip text of this frame ("Date" or "Verrouille")
    QString lockText;                     // lock text of this frame
    QString lockedObjectName;             // translated name of the locked object (empty: none)
    double lastSkyPointerPos[2] = {0, 0}; // px, pointer place of the strip's coordinates line
    frame::FpsMeter fpsMeter;             // frame-rate measurement state
    double lockedPlace[4] = {0, 0, 0,
                             0}; // rad: the lock's stored right ascension, declination, azimuth, altitude
    // Frame steps (Orvalon3View_frame.cpp).
    void PrepareFrameCamera();
    // The window's size in device pixels, as the resize hands it, and the aspect ratio it gives.
    void SetViewportSize(int width, int height);
    void ComputeSkyBackgroundColour();
    // Sky gradient dome of the planetarium (landscape and gradient sky on), before the sky pass
    void DrawSkyDome(const FrameState &frame);
    // Strength of the gradient dome's sky from the Sun's altitude (and an eclipse): drawn above 0.
    double SkyDomeStrength() const;
    void DrawLensFlares(const FrameState &frame);
    void DrawLockMarker(const FrameState &frame);
    void DrawFindObjectArrow(const FrameState &frame);
    // The menu program for an icon drawn over the scene: icon bound on texture unit 0, no depth test,
    // blended by its alpha (the frame's alpha kept).
    void BindOverlayIcon(QOpenGLTexture &icon);
    void MeasureFrameRate();
    // Returns true when only the mode-switch clear was made (the frame body otherwise).
    bool ComposeFrame();
    // On-screen texts (Orvalon3View_hud.cpp).
    void DrawFrameRateAndDebugOverlay(const FrameState &frame);
    // Every fifth frame while the strip is shown: its date, pointer coordinates and lock lines and its
    // time line.
    void BuildStatusTexts();
    // Its lock line and the time line of a locked object's events (quiet: neither the loading window
    // nor a box is up).
    void WriteStripLockAndTimeLine(bool quiet);
    void BuildLockText();
    // Name of the locked star (TYPE_STAR) as its object menu titles it; empty for a bad index.
    QString LockedStarName() const;
    // Object name under the pointer for this frame: pointer (window pixels), ms since the last mouse
    // move and frames without icon activity, as the pointer handlers and the icon layer keep them.
    // Returns the rule's outcome (text box to close or to show at the pointer).
    frame::PointerLabelOutcome PointerLabelStep(double x, double y, qint64 sinceMouseMoveMs,
                                                int idleIconFrames);
    // One frame of the name under the resting pointer: the text strip shows it beside the pointer once
    // it has stood for ten frames, and closes when it goes or the pointer has rested over 3 s.
    void UpdatePointerLabelStrip();
    // Label of a pick ("" when its kind gets none).
    QString PointerLabelFor(const frame::PointerPick &pick) const;
    frame::PointerLabelRule pointerLabelRule;
    // Slow-display question (Orvalon3View_graphics.cpp): asked without holding the sky; a Yes makes the
    // display lighter and saves the settings.
    void OfferLighterDisplay();
    // Repaints of a still picture (Orvalon3View_stillpicture.cpp).
    frame::StillPictureGate stillPicture;
    // What the frame is drawn from: camera place, window, field, luminosity, pointer, lock and display
    // mode as a signature; the orientations of the sky and the camera; whether the stars twinkle; the
    // chosen artificial satellites the planetarium draws in the window.
    frame::StillPictureGate::Inputs FrameStillInputs() const;
    // Altitude (rad) below which an opaque landscape of "Landscape elevation" landscapeElevation hides
    // a point of the sky: its horizon line less the soft edge of its ground.
    static double GroundEdgeAltitude(float landscapeElevation);
    // Window area (px) that the glow of a chosen artificial satellite at window point x, y may light,
    // its brightest included.
    static QRectF SatelliteGlowArea(float x, float y);
    static constexpr float SatelliteGlowReach = 32.0f;
    // A rule of the frame counts frames, waits on the pointer's rest or moves faster than the sky
    // turns (navigation 3D on a running clock): every frame is drawn. The rule's name in the debugging
    // traces ("start-up", "pointer"...), null when none counts.
    const char *CountingFrameRule() const;
    // With the debugging traces on: why the repaint admitted at this graphics tick is drawn (forced:
    // the forcing reason of the redraw rule, null when none; counting: CountingFrameRule()).
    void TraceRedrawReason(const char *forced, const char *counting,
                           const frame::StillPictureGate::Inputs &in);
    // Before a frame: a new twinkle seed when a twinkle step is due; the processor clock noted.
    void PrepareStillFrame();
    // After a frame: its inputs handed to the gate.
    void FrameDrawn();
    // At the frame's buffer swap: the processor time it cost (all threads) handed to the gate.
    void FrameSwapped();
    double frameStartCpuMs = -1.0; // process processor clock (ms) when the frame being drawn began
    double drawnPlacesJd = 0.0;    // placesJd of the last drawn frame (UT), 0 before the first
    // ==== end of this group

    // ==== bars (overlay sync, screen properties, icon bar, icon clicks, menus)
    // Icon bars: the single icons beside the bars of render3D (the compass slot
    // is position 5 of the full bar, iconbar::kCompassPosition).
    DefIcon menuIcon;                 // touch-menu button (layouts 4, 5 and 8)
    int idleIconFrames = 0;           // frames without icon activity (pointer picking waits on it)
    QString iconHint;                 // hint of the pointed icon (written by the pointer handlers)
    bool iconsHideRequest = false;    // set by the mode switch; served by the icon layer
    bool iconsShown = false;          // the icon layer is currently shown
    iconbar::HintState iconHintState; // rest count and last hint shown
    bool sensorView = false;          // device-orientation view active (compass icon drawn)
    bool sensorViewPaused = false;    // device-orientation view paused by a click
    bool sensorsStarted = false;      // the orientation sensors were started
    bool compassValid = false;        // a usable compass reading exists
    qint64 tickCount = 0;             // calculation ticks since the sensor view was resumed
    // Lesson controls
    int lessonStep = 0;              // current step of the learning course
    bool lessonStepFresh = false;    // the step's text is to be spoken / shown again
    bool speechEnabled = false;      // the course is read aloud
    QObject *textToSpeech = nullptr; // speech engine (QTextToSpeech: "state", stop()), null when none
    // Walk flags of the leave-surface icon
    bool &walkDescending = frameState.landingDescent; // the observer descends to the ground
    bool walkTakeOff = false;                         // the observer takes off
    bool &walkLanded = frameState.landingOnGround;    // the observer stands on a surface
    // Pointer press and release
    double pressX = 0.0; // pixels, position of the last press
    double pressY = 0.0;
    bool pressRecorded = false;  // a press position was recorded
    bool pointerPressed = false; // a button is held
    // The press belongs to a box (ClassMenusQML::PressIsTheBoxes), and so does its release.
    bool pressLeftToBox = false;
    qint64 releaseCount = 0; // releases counted since construction
    int lastPointerX = 0;    // pixels, last pointer position (rounded)
    int lastPointerY = 0;
    // Overlay sync
    int overlayOrientation = -1; // screen orientation seen last (-1 before the first call)
    // Strip time line
    double lastTimeLineJd = 0.0; // Julian day (UT) at the last time-line update of the strip
    // Widget menu bar (layouts 6 and 7)
    QPointer<QMenuBar> widgetMenuBar;            // the widget menu bar of layouts 6 and 7, null otherwise
    QList<QMenu *> menus;                        // the menus of the bar, the "Modes" submenu included
    std::array<QPointer<QMenu>, 12> menuTable{}; // menus by slot 0 to 11 (slot 9 unused)
    QPointer<QMenu> modesMenu;                   // the "Modes" submenu of Quick actions
    QPointer<QVBoxLayout> menuBarLayout;         // the view's layout: the bar of layouts 6 and 7 over glArea
    // The menu of slot (created with the translated title, styled and added to the bar when missing).
    QMenu *GetOrCreateMenu(int slot, const char *title);
    // Disconnects and destroys the menus, the submenu, the layout and the bar (each once).
    void TearDownMenuBar();

    // Overlay (Orvalon3View_overlay.cpp). Screen properties written by the frame:
    // the touch-menu toggles (drawn icon layer, layouts 4 and 8).
    void WriteTouchMenuProperties();
    // Icon layer of the frame (Orvalon3View_iconbar.cpp): idle count and news
    // markers before the billboards; show/hide and drawing after the pointer
    // label; the hint after the status texts.
    void UpdateIconActivity();
    void DrawIconLayer(const FrameState &frame);
    void UpdateIconHint();
    // One slot to draw this frame: its record, the layout's icon scale q, and
    // how it is coloured (slot colours, or the fixed corner-icon colour with an
    // extra divisor of "vect").
    struct IconDrawItem {
        DefIcon *icon = nullptr;
        double q = 1.0;
        bool frameLuminosity = false; // "params3" = (frame luminosity, night luminosity) for this slot
        bool cornerIcon = false;      // colour (0.8, 0.8, 0.8, 1), pressed colour when pressed
        double vectDivisor = 1.0;     // 0.8 for the compass and leave-surface icons
    };
    // Places every slot that the current layout draws (window pixels, stored in
    // the records) and returns them in drawing order; the press hit test uses
    // the same places.
    std::vector<IconDrawItem> LayOutIconBars();
    // What the pointer and the clicks do to the slots (Orvalon3View_iconbar.cpp writes every slot).
    // A bar of slots, or one of the single icons (their position is 1).
    enum class IconBar { Navigation, Tools, Display, Lesson, FullBar, Menu, LeaveSurface };
    // A left press at (x, y), window pixels: the visible slots drawn under it are pressed.
    void PressIconsUnder(double x, double y);
    // The pointer over (x, y), window pixels: each drawn slot is pressed when the pointer is inside
    // it, released otherwise; the hint of the last bar slot under it (the menu and leave-surface
    // icons give none), nothing when no bar slot is under it.
    std::optional<QString> PointIconsAt(double x, double y);
    // The pointer left the slots (a right press, a move, a release that is not a click): every slot
    // is released.
    void ReleaseIconPresses();
    // A release at (x, y), window pixels, click false when it was no click: the compass is pressed
    // when a click falls inside it, released otherwise.
    void ClickCompass(bool click, double x, double y);
    // A slot runs its command once: true when the slot at position (1-based) of bar is filled,
    // visible and pressed, and then released, so that the next release elsewhere does not run it again.
    bool TakeIconPress(IconBar bar, int position = 1);
    // Icon clicks (Orvalon3View_clicks.cpp): the release of a press, and the
    // command of one bar position: a grids' slot steps its grid icon's grids, most commands call one
    // function of the view, the boxes are opened with what the view holds now.
    void HandleRelease(Qt::MouseButton button, Qt::MouseButtons held, const QPointF &position);
    void RunIconCommand(iconbar::IconSlot slot);
    void RunIconCommandWithArguments(iconbar::IconCommand command);
    // Menu bar (Orvalon3View_menus.cpp): the actions of one entry text.
    void RunMenuAction(MenuAction action);
    // Translation of a menu label in the view's context.
    static QString MenuText(const char *label);
    // The About text with its four place markers: %1 platform, %2 version, %3 build number, %4 build date.
    static QString AboutTemplate();

    // Interaction services of the icon bars and the menu bar (Orvalon3View_controls.cpp; the zoom
    // steps in Orvalon3View_input.cpp).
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
    void OpenSearchMenu(const QStringList &list);
    void OpenPresentationBox(bool showPresentation);
    // The home box's news list of News2Articles, made off the GUI thread (it cleans outside HTML)
    // each time the articles are read, or at the box's first opening; null until first made, the
    // last one stays while the next is made.
    QString presentationNews;
    QFutureWatcher<QString> news2ListMaking;
    // Starts making the list of the current News2Articles in the interface language.
    void StartNews2List();
    // The list is made: kept, and written to the home box.
    void News2ListArrived();
    // The home box's news tab made of list (NewsTabText), kept and written to the home box.
    void ShowPresentationNews(const QString &list);
    // Notes whether a news answer was asked on the lookup channel and waits for its transfer to end.
    void SetNewsAnswerAsked(bool asked);
    // What the home box's news tab shows: the list, or, when there is no article to list and the
    // last request for the news ended without an answer, that the service cannot be reached.
    QString NewsTabText(const QString &list) const;
    bool stripRefused = false; // the information strip's document did not load while it was wanted
    // The home box's events of the day, in the interface's language: searched at the box's first
    // opening and again after a change of language; null until searched.
    QString presentationEphemerides;
    QFutureWatcher<QString> presentationEventsSearch; // the day search off the GUI thread while it runs
    int presentationEventsLanguage = 0; // the interface language the last day search was started in
    // Starts the day search (today and tomorrow on the observer's clock) unless one runs.
    void StartPresentationEventsSearch();
    // The day search has finished: its text becomes the home box's events, written to the box's bridge;
    // a text of another language than the interface's now is searched again instead.
    void PresentationEventsArrived();
    // The interface's language changed: the day's events are searched again, at once when the home
    // box is up.
    void PresentationLanguageChanged();
    void OpenEyepiecesBox();
    // Download requests of the view (Orvalon3View_downloads.cpp).
    // Sky-survey picture request on survey channel 1 to 4, and a Gaia tile request (channel 7), handed
    // to the download engine as copies; dropped while the view has no engine or is closing.
    void DownloadDSS1(DssTileRequest request);
    void DownloadDSS2(DssTileRequest request);
    void DownloadDSS3(DssTileRequest request);
    void DownloadDSS4(DssTileRequest request);
    void DownloadGaiaTile(GaiaTileRequest request);
    // DownloadDSS1..4 by channel number; another number is ignored.
    void DownloadDSSChannel(int channel, const DssTileRequest &request);
    // Julian day (UT) handed to the last LoadHubbleOrientation; 0 before the first.
    double lastHubbleLoadJd = 0.0;
    // Keeps julianDay; when "Hubble" (letter case ignored) is among the additional objects or the
    // artificial satellites, asks for its orientation page (into the cache location) unless one is
    // on its way; the tick's cloud and Hubble step stores the pointing (rad) in the records found
    // once the page has arrived (ApplyHubbleOrientation); a failed download or read keeps the
    // previous pointing.
    void LoadHubbleOrientation(double julianDay);
    bool hubblePageAsked = false;   // the orientation page is on its way on channel 5
    bool hubblePageArrived = false; // its transfer has ended (the engine's transferEnded)
    // Reads the page that arrived into the records of Hubble.
    void ApplyHubbleOrientation();
    // Opens the sky-survey page with the DSS settings and surveys; boxWidth (px) is not used.
    void DisplayDSS(std::vector<DefDSS> surveys, int boxWidth);
    // The DSS settings as the sky-survey page takes them: on, server, type, options, cache, transparency.
    DefDssDynamic DssPageSettings() const;
    void DecreaseTimeSpeed();
    void IncreaseTimeSpeed();
    void SetNormalTimeRate();
    void ReverseTime();                // flips timeReversed, the simulated date kept continuous
    double SimulatedJulianDay() const; // Julian day of the simulated clock now
    void ToggleNightMode();
    void ToggleConstellations();
    // The constellation pictures switched off (the slow display's lighter drawing).
    void DropConstellationFigures();
    void ToggleConstellationsNames();
    void ToggleStarsNames();
    void TogglePlanetsNames();
    void ToggleDeepSkyObjects();
    void ToggleDeepSkyObjectsNames();
    void ToggleSatellitesNames();
    void ToggleComets();
    void ToggleAsteroids();
    void ToggleGradientSky();
    void ToggleLandscape();
    void ToggleClouds();
    // Steps the grids of a grid icon (the coordinates icon: its "coords" command word).
    void ToggleGrids(SkyGridIcon icon = SKY_GRID_ICON_COORDINATES);
    void ToggleOrbits();
    void StopLearningCourse();
    // When a lesson or the tonight tour starts: the settings snapshot ("/cfg.ini" in the cache folder)
    // written and savedViewState taken; StopLearningCourse puts both back (RestoreCourseStart).
    void SaveCourseStart();
    void RestoreCourseStart();
    QStringList TranslatedMonthNames() const; // 12 names, "january_alt".. in Russian
  public slots:
    void triggeredMenus(QAction *action);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  public:
    // ==== end of this group

    // ==== commands (command polling and the screen command handlers)
    // Home-box action served after the home box poll, kept across ticks: 0 none, 1 events of the month,
    // 2 rises and sets of today, 3 definitions page, 4 learning page, 5 tonight page.
    int PendingHomeAction = 0;
    // The tonight summary can be built, so that "tonight" of the home box acts: the home box's search of
    // today's events, started when the box opened, has arrived (the summary searches the same days).
    bool tonightReady() const { return !presentationEphemerides.isNull(); }
    QString eventsHtml; // HTML events list of the results table shown last, lines split by "<br>"
    // Position in EyepieceFields of the field drawn on the sky, -1 none: the index the celestial-sphere
    // pass reads, so that the editor's "map" and "delete" act on what is drawn.
    qint32 &shownEyepieceField = selectedEyepiece;
    int eyepieceSelected = -1; // eyepiece editor: selected entry (position in EyepieceFields), -1 none
    int eyepieceListTab = -1;  // eyepiece editor: tab of the last list refresh, -1 before the first
    // Saved when a lesson or the tonight tour starts: longitude, latitude, year, day, month, hour, minute,
    // second, UTC offset, altitude, time rate.
    std::array<double, 11> savedViewState{};
    bool viewStateSaved = false; // savedViewState and the "/cfg.ini" snapshot belong to the running course
    // Starts a program detached, without arguments; true when it started (QProcess::startDetached).
    // Tests replace it.
    std::function<bool(const QString &program)> startDetachedProgram;
    bool maintenanceQuestionOpen = false; // a question of the maintenance page waits for its answer
    bool gaiaQuestionOpen = false;        // the star-catalogue page's download question waits for its answer
    // Colour chooser of the font-size page (QColorDialog::getColor with the view as parent, empty title);
    // an invalid colour when cancelled. Tests replace it.
    std::function<QColor(const QColor &initial)> chooseColor;
    // Browser opener of the handlers (QDesktopServices::openUrl); tests replace it.
    std::function<void(const QUrl &url)> openInBrowser;

    // Polls of one box each, called by the Poll* entry points above (Orvalon3View_commands_*.cpp).
    void PollFontsPage();
    void PollFontSizesPage();
    void PollMessageBox();
    void PollHomeBox();
    void ServePendingHomeAction();
    // A home box tile's web page in the system browser; when no browser could be started, the text box
    // titled title says so with the address (and that the internet cannot be reached, when it cannot).
    void OpenHomeWebPage(const QUrl &url, const QString &title);
    // Opens the address in the user's browser (through openInBrowser when set); false when no program
    // could be started for it.
    bool OpenInBrowser(const QUrl &url);
    // The text box titled "Learn astronomy" says why the lessons cannot open: their pack is missing.
    void ShowLessonsUnavailable();
    void PollEphemeridesBox();
    void PollEphemeridesResults();
    // Writes timeRate to "animation_x" of the animation page (general format, 6 significant digits).
    void ShowAnimationRate();
    // Makes now the origin of the simulated clock: timeBaseMs = clock now, timeBaseJd = observationJd
    // + (clock read again - timeBaseMs) x timeRate / 86 400 000.
    void RebaseSimulatedClock();
    // The observing instant becomes the one the date fields show (observationJd = their Julian day UT)
    // and the simulated clock is rebased there, so that time runs on from what was set.
    void ClockFromDateFields();
    // Writes orvalon3.ini at once (SauvegardeCFG then ModifyCFGFiles).
    void WriteSettingsNow();
    // Starts the lesson of a page file of the message box's lessons list (LoadLesson, snapshot, course on).
    void StartLessonFromPage(const QString &pageFile);
    // The lesson of a lesson link of the lessons page (the last entry of the list with that number);
    // nothing for a number no entry has.
    void StartLessonOfLink(int link);
    // Moon icon text "../res/icons/moon%1" of the current Moon phase, empty outside 2..28.
    QString MoonIconText() const;

    // Services of the interaction, information and download code that these handlers call.
    // Name of the first online module whose name contains text; empty when none (no catalogue yet).
    QString FindModuleName(const QString &text) const;
    // Rise, transit and set of the Sun, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto
    // and the Moon at 12:00 of the view's date (julianDay is not read: a caller that wants today puts
    // today into the date first); plainTimes: 20 bare times (rise, set of each body), otherwise 10 HTML
    // row groups. The view's date, time, zone, pressure and mode are unchanged afterwards.
    QStringList RiseTransitSetRows(double julianDay, bool plainTimes);
    // Signed separations (rad, + west of Jupiter) of Io, Europa, Ganymede and Callisto from Jupiter, one
    // per hour from startJulianDay (UT), appended to the lists; only body 5 gives values.
    void GalileanMoonSeries(QList<double> &io, QList<double> &europa, QList<double> &ganymede,
                            QList<double> &callisto, int body, double startJulianDay, int count);
    // Events list searches (info/EventsList.h) off the GUI thread with the view's place and settings:
    // the day (1..31) and the day after, or with day 0 the whole month (1..12) of year. The view's
    // layer is neither read nor written by the search once it has started.
    QFuture<QString> StartEventsSearch(int year, int month, int day);
    // The events list box's month: searched off the GUI thread, the results box opens when the text
    // arrives, which becomes eventsHtml (the lines shown and the text the copy exports).
    void StartEventsMonthSearch(int year, int month);
    QFutureWatcher<QString> eventsMonthSearch; // the month search while it runs
    void EventsMonthArrived();
    // Events page ("ephemerides.html" of the interface language) holding events (HTML); empty when
    // the template cannot be read.
    QString BuildEventsPage(const QString &events);
    // Rises-and-sets page ("rises.html") for the date day, month, year holding rows (HTML).
    QString BuildRisesSetsPage(const QString &rows, double day, double month, double year);
    // Text of the tonight page; replaces the course (LessonSteps) with one step per sentence.
    QString BuildTonightSummary();
    QString BuildNewsHtml(); // HTML list of the lessons
    // html with its "NEWSIMAGES/" pictures served by the "newsimg" provider, at most maxWidth wide.
    QString RewriteNewsImages(const QString &html, int maxWidth);
    // Asks the information lookup for the news2 articles into "/html/news2.html". An answer of the
    // local database replaces the articles (News2Articles) and their sky markers (News2List) at
    // once (true); an answer asked of the consultation service is only started (newsAnswerAsked)
    // and read by a later tick's RefreshNews once its transfer has ended. False, lists kept,
    // without a download engine, while the answer is on its way or when none could be read.
    bool LoadNews2(const QString &name, const QString &rubriques, int language);
    // Replaces the news2 articles and their sky markers with the answer file at path; false, lists kept,
    // when it cannot be read.
    bool ReadNews2Answer(const QString &path);
    // The "news" text of name in the interface language (HTML); name receives the French name.
    QString BuildNewsPage(QString &name, const QString &rubriques, int language);
    // Encyclopedia text (HTML) of the "wiki" answer file at path as read: the article address alone
    // with the web view; empty when the answer holds none. A text is cleaned into lookup.making, off the
    // GUI thread. Without the web view an article the answer names is put into lookup.article, for the
    // lookup to download it and show it cleaned.
    QString ReadWikiAnswer(EncyclopediaLookup &lookup, const QString &path, int language);
    // Reads the text of an encyclopedia answer file (path) in a language for lookup; empty when it
    // holds none.
    using EncyclopediaReader = QString (QOrvalon3View::*)(EncyclopediaLookup &lookup, const QString &path,
                                                          int language);
    // Starts an encyclopedia lookup with its names in order, read by read.
    void StartEncyclopediaLookup(EncyclopediaLookup &lookup, std::vector<EncyclopediaLookup::Ask> asks,
                                 EncyclopediaReader read);
    // Goes on with a lookup: reads an answer that has arrived, asks the next name; never waits.
    // True at the call at which the lookup finished (lookup.text holds the result).
    bool ContinueEncyclopediaLookup(EncyclopediaLookup &lookup, EncyclopediaReader read);
    // The simplified description of a "wiki" answer file in a language (the lessons' text).
    QString ReadSimplifiedAnswer(EncyclopediaLookup &lookup, const QString &path, int language);
    // Starts the arXiv list of the selected object for the Biblio tab: the search texts in order (the
    // second is asked only when the first lists nothing), each answer read into "/html/arxiv.html".
    void StartArxivLookup(EncyclopediaLookup &lookup, std::vector<EncyclopediaLookup::Ask> asks);
    // Goes on with it: reads a feed that has arrived, asks the next text; never waits. True at the
    // call at which it finished (lookup.text holds the list, cleaned; empty when nothing was listed).
    bool ContinueArxivLookup(EncyclopediaLookup &lookup);
    // True while an answer of the news, the box's encyclopedia or arXiv lookup or the lesson's
    // travels on the lookup channel (8): one at a time.
    bool LookupChannelBusy() const;
    // Opens the news box with article n of News2Articles in the interface language, 10 pixels right
    // of and above the pointer (hoverX, hoverY), kept inside the view; nothing without the screen
    // manager or for an n outside the list.
    void ShowNews2Article(qint64 n);
    // The news box's article, made off the GUI thread, and where the box opens when it has arrived.
    QFutureWatcher<QString> news2ArticleMaking;
    QPoint news2ArticlePlace;
    void News2ArticleArrived();
    // ==== end of this group

    // ==== search (object search, result selection, quick picks, information box)
    QStringList searchResults;    // result lines of the find-an-object box, in the order found
    QString lastSearch;           // normalised query of the last search run; empty at start
    bool searchSelection = false; // a search started or a result was selected; the frame render clears it
    // Selection of an object from the search box: sets searchSelection, then SelectObject.
    // index: in the list of its kind; type: TYPE; flag: 0 from the search box.
    void SelectFromSearch(qint64 index, TYPE type, int flag);
    // Information box: what its poll keeps between ticks, and the Infos and Biblio
    // texts of the selected object (caches, emptied by a new selection).
    InformationBoxState infoBox;
    // Encyclopedia lookup of the selected object for the Infos tab (a constellation's for its page);
    // the answer travels on channel 8, and wikiLookup.arrived is set by the engine's transferEnded.
    EncyclopediaLookup wikiLookup;
    // The lesson step's description, asked the same way (lessonLookupStep: the step it is for).
    EncyclopediaLookup lessonLookup;
    // The arXiv list of the selected object for the Biblio tab, on the same channel.
    EncyclopediaLookup biblioLookup;
    int lessonLookupStep = -1;
    QString infoWikiText;
    QString infoBiblioText;
    // Notice of the selected object from the information lookup, asked once per selection
    // (infoNoticeAsked is cleared with the caches), read and prepared for the pages (PrepareNotice) off
    // the GUI thread: infoNoticeMaking while it is made, infoNoticeText once the poll has taken it up.
    // The reading uses the download engine, which is released only once it has ended.
    QString infoNoticeText;
    bool infoNoticeAsked = false;
    QFuture<QString> infoNoticeMaking;
    // Waits until the notice being read (if any) has been made.
    void WaitForInfoNotice();
    // Name of the selected object as the information box shows it (empty when none).
    QString SelectedObjectName() const;
    // Notice of the selected object in the interface language, prepared for the pages (empty when none
    // or no lookup, and until it has been read and prepared off the GUI thread).
    QString SelectedObjectNotice();
    // Situation page of the selected object (info/ObjectPages.h builders); the default page with
    // its name for a kind without a page of its own, empty when nothing is selected.
    QString BuildSituationPage();
    // The page of the selected object by its kind; empty when the kind has none or it failed.
    QString buildObjectPage();
    // ==== end of this group

    // ==== background (tiles, journeys, refreshes, lessons, telescope, orientation)
    // Calculation ticks since the pointer last moved over the view, and since the last orbit move.
    qint64 ticksSinceMouseMove = 1000;
    qint64 ticksSinceOrbitMove = 1000;
    // Base address of the main server ("https://host").
    QString MainServerAddress() const;
    // Background display work waits while the user interacts: not dragged and 300 ms quiet.
    bool IsQuietForBackgroundWork() const;
    // Sky-survey and Gaia tile records: the view centre of date (degrees), the rounded J2000
    // centre, per channel the last requested position and in-use flag.
    struct SkyTileRecord {
        double centreRa = 0.0, centreDec = 0.0;    // of date, degrees
        double roundedRa = 0.0, roundedDec = 0.0;  // J2000, whole degrees
        std::array<double, 5> lastRa{}, lastDec{}; // per channel 1..4 (Gaia: index 0)
        std::array<bool, 5> inUse{};               // per channel (Gaia: index 0, the in-flight flag)
    };
    SkyTileRecord dssRecord, gaiaRecord;
    std::array<DssChannelRequest, 5> dssRequests; // per survey channel 1..4
    GaiaTileRequest gaiaRequest;
    QString DssRecentNames; // picture names found on disk, each followed by a space
    quint64 dssCallCount = 0;
    // Sky position of the window centre: of date (degrees) and J2000 rounded to whole degrees.
    void SkyTileCentre(SkyTileRecord &record);
    // One of the four corners (+-0.5 degree) of the J2000 tile is inside the window, or at tiny
    // fields the tile lies within 0.8 degree of the centre of date.
    bool SkyTileVisible(double raDeg, double decDeg, const SkyTileRecord &record);
    void RequestDssTile(int channel);
    void RequestGaiaTile();
    // Lock pointer: where the locked object stands (rad; right ascension and declination of date
    // without refraction, azimuth and altitude as seen) and its name.
    double lockPointerAzimuth = 0.0, lockPointerAltitude = 0.0, lockPointerRa = 0.0, lockPointerDec = 0.0;
    QString lockPointerName;
    ObjectRef lockPointerOf; // the lock whose place the pointer holds (none before the first)
    // The lock pointer holds the place of the present lock (a new lock is found at the next tick).
    bool LockPointerFound() const { return !locked.isNone() && lockPointerOf == locked; }
    // Where the telescope points (rad) and the last slew target sent (rad).
    double telescopeAzimuth = 0.0, telescopeAltitude = 0.0, telescopeRa = 0.0, telescopeDec = 0.0;
    double lastSentRa = -10.0, lastSentDec = -10.0;
    float azimuthOffset = 0.0f;      // rad, view turn that centres the object beside the strip
    bool telescopeConnected = false; // an INDI telescope is connected
    // Equatorial position (rad, of date) and name of the locked object; false for another kind or index.
    bool LockedObjectPlace(double &ra, double &dec, QString &name, bool &horizontalGiven, double &azimuth,
                           double &altitude);
    // Device sensors (null when the device has none) and the view that follows the device.
    class QMagnetometer *magnetometer = nullptr;
    // Position source of the device: null until the first calculation tick with "Observation
    // Settings/GPS" on creates it, and null for good when the device offers none, so that a missing
    // or slow positioning service never holds the start-up. Its fixes go to positionUpdated.
    class QGeoPositionInfoSource *positionSource = nullptr;
    bool positionSourceTried = false; // creation was tried (once per run)
    // Makes the position source with the given parent (null: none); the system's default source
    // when empty. Tests put a source of their own here before the first tick.
    std::function<class QGeoPositionInfoSource *(QObject *parent)> positionSourceFactory;
    // Creates, connects and starts the position source on the first call; true when one runs.
    bool StartPositionSource();
    // Stops the position source and deletes it before the view it reports to goes.
    void StopPositionSource();
    class QAccelerometer *accelerometer = nullptr;
    bool compassCalibrated = false; // a calibration level above 0.7 was seen
    bool compassWarnOnce = true;    // the calibration message is still to be shown
    OrientationSmoother orientationSmoother;
    // Journeys and regions of navigation 3D.
    double journeySpeed = 1e-7;  // growing step scale of a journey
    qint32 journeyMoveCount = 0; // journey ticks; the viewpoint moves only above 5
    double observerSpeed = 0.0;  // km/s
    double previousViewpoint[3] = {0.0, 0.0, 0.0};
    // Builds the 3D star list Etoiles3D when it is empty: the Sun, then every Gaia part 1
    // star under 5000 light years or of magnitude 6.5 or brighter; returns the list index of Gaia star
    // index (index itself when the list existed), and moves the viewpoint to it when move is set.
    qint64 InitEtoiles3d(qint64 index, bool move);
    // The 3D star list dropped (through its owner, the star pass's ClearStars3D) and starListPresent
    // with it, to be made again by InitEtoiles3d.
    void ClearEtoiles3d();
    // Places the viewpoint at the target's approach distance at the end of a journey;
    // arrival: the direction of arrival (normalised here when it is not a unit vector).
    void EndJourney(qint64 index, TYPE type, const double arrival[3]);
    // Loads the galaxy catalogue and places the galaxies when it reads.
    void LoadCosmicFlows();
    // Position (million km) of the journey target, of the lock's kind, and its distance from the viewpoint.
    void JourneyTarget(double target[3], double &distance) const;
    // ==== end of this group

    // ==== telescope (telescope commands: server start, connection, hand controller)
    // Slew and tracking rate indexes last sent from the hand controller (0 at program start); the
    // hand controller opens with them.
    int indiLastSlewRate = 0, indiLastTrackRate = 0;
    // The telescope configuration page: "Configuration telescope", "Open connection" (StartIndiServer),
    // "Close connection", and the client's message log copied into "telescope_log" every tick.
    void PollTelescopePage();
    // The INDI hand controller: rate sliders and "N", "S", "E", "W" in planetarium mode, "Stop", "Park"
    // and "UnPark" in both modes, and "Close" (its close button), which closes it.
    void PollIndiController();
    // Opens the hand controller with the last rates sent.
    void OpenIndiController();
    // While the client is connected on the port (to the server of the model's driver started here,
    // or to the server that already ran there), with the model watched, only opens the hand
    // controller again: the server and the connection stay. Otherwise starts
    // "<workingDirectory>/indi/indiserver" for the driver of "TELESCOPE/Indi Telescope Model" on
    // "TELESCOPE/Indi Telescope Port" (an earlier one ended through its handle, the mount stopped
    // first; the new one starts once the earlier one has ended), without waiting: ContinueIndiOpening
    // connects the client 2 s later (3 s after a replacement). A port outside 1-65535, a model name
    // that does not fit the client, a missing server program or driver are refused with a line in
    // the page's log.
    void StartIndiServer();
    // Begins the client's connection to the port with the model watched.
    void BeginIndiConnection();
    // At every tick: once the started server has had its time, begins the INDI client's connection,
    // and finishes it at a later tick (never waiting for the server); on success IndiConnected. A
    // started server that ends at once (its port held by a server already running there, the user's
    // own) is replaced by a connection to that port; a server that could not start, or ended with
    // nothing answering on its port, and a refused connection are written in the page's log.
    void ContinueIndiOpening();
    // The client is connected: the clock set to the current time in real time, the lock released,
    // the next target sent whatever it is, the hand controller opened, the telescope marked connected.
    void IndiConnected();
    // The telescope is no longer connected: the hand controller closes, and the lock it followed and
    // its marker go.
    void EndTelescopeFollow();
    // The telescope work of every tick, whatever box is shown: the pending connection, the manual
    // motions stopped when the hand controller has gone (a go-to and the tracking go on), and a
    // connection that ended by itself (the server
    // closed it, or the client closed it on what the server sent): the telescope is no longer
    // connected, the hand controller closes and the server this program started is ended.
    void TelescopeTick();
    // Ends the started INDI server without waiting: terminated now, killed 1 s later if it still
    // runs; its handle goes once it has finished (or with the view).
    void LetIndiServerGo();
    // Writes a refusal or failure into the program's log and the telescope page's log.
    void IndiPageNote(const QString &text);
    QString indiPageNotes;           // the page's own lines, each + "\r\n", shown before the server's
    bool indiConnectPending = false; // a started server waits for the client's connection, or it is under way
    bool indiProbingServer =
        false;                 // the connection to the server that holds the started one's port is under way
    QString indiServerEndNote; // why the started server ended, written when nothing answers on its port
    bool indiServerOfUser = false;      // the client is connected to a server this program did not start
    int indiConnectedPort = 0;          // the port of the last connection made
    QDeadlineTimer indiConnectDue;      // when the client connects to it
    bool indiControllerWasOpen = false; // the hand controller's window existed at the last tick
    // ==== end of this group

    // ==== periphery (lesson steps, walking on planets, weather and clouds, orbital data and news)
    // Weather and cloud maps (Orvalon3View_weather.cpp). Dates are Julian days of the system clock.
    double lastCloudRefreshJd = 0.0; // last cloud refresh; 0 at every start, not saved
    bool cloudRefreshEnabled = true; // the cloud maps may be refreshed
    bool realTimeAtStart = false;    // "Animation Settings/Real time" when the scene started
    // The weather page is asked at one tick and read at a later one: asked while it is on its
    // way on channel 5, arrived once the engine's transferEnded said that transfer ended.
    bool weatherPageAsked = false;
    bool weatherPageArrived = false;
    // The cloud maps likewise, one after the other: the map on its way (0 none, 1 the high-cloud
    // map, 2 the cloud-top map) and whether its transfer has ended.
    int cloudMapAsked = 0;
    bool cloudMapArrived = false;
    // Asks for the next cloud map after the one that arrived; after the last one (or when none can
    // be asked) puts the previous maps back where a new one is missing, reloads the Earth's cloud
    // layers and saves the settings.
    void ContinueCloudMaps();
    // Keeps the previous maps and asks for the high-cloud map; the cloud-top map and the rest
    // follow at later ticks (ContinueCloudMaps).
    void RefreshCloudMaps(double nowJd);

    // Orbital modules and news (Orvalon3View_refresh.cpp).
    void RefreshOrbitalData(double nowJd);
    void RefreshNews(double nowJd);
    // The news database was installed again: the news are asked for at the next refresh.
    void ForgetNewsDownload();
    // Tells the user in a box of the data files the readers found damaged (their log lines), once the sky
    // is drawn and no other box is up; each is told once.
    void TellDamagedDataFiles();
    static QString DamagedDataText(const QStringList &logLines);
    // The news tab says that the service cannot be reached when no article is held.
    void ShowNewsRequestFailed();
    // When the news were last asked for (not saved): an offline program asks again only after
    // refresh::NewsRetryDays, never at every tick.
    double newsAttemptJd = 0.0;
    // The news answer asked of the consultation service at one tick and read at a later one: asked
    // while it is on its way on channel 8, arrived once the engine's transferEnded said so.
    bool newsAnswerAsked = false;
    bool newsAnswerArrived = false;
    // The last request for the news (at this run) has ended without an answer.
    bool NewsRequestFailed() const;

    // Learning course (Orvalon3View_lessons.cpp).
    float lessonViewOffset = 0.0f;    // rad, horizontal view offset while the message box covers the view
    int lessonLocateStep = -1;        // step at which "locate" last chose a constellation or star
    bool lessonProcessingFree = true; // no step processing is under way (cleared while one runs)
    bool lessonNewLock = false;       // "locate" made a new lock this tick
    // Steps of LessonStep: the follow, locate and description commands of the current step.
    void LessonFollow(const QString &follow);
    // The one writer of the course's step (lessonStep) and of its freshness (lessonStepFresh,
    // Orvalon3View_lessons.cpp): the step given is taken up, its text spoken or shown again.
    void SetLessonStep(int step);
    void LessonLocate(const QString &what, QString &text);
    // The locked constellation's or star's simplified description into text; false while the
    // answer is still on its way (text untouched), true once read or when there is none to ask.
    bool LessonReadDescription(QString &text);
    // Writes text into the message box's "texte" when the box is visible.
    void LessonShowText(const QString &text);
    // The lock state as a lesson marker, and whether (index, type) is already marked.
    bool LessonMarked(qint64 index, TYPE type) const;
    void LessonAddMarker();
    // Every lesson marker taken off (a course starts or stops). With LessonAddMarker the one writer of
    // lessonMarkers (Orvalon3View_lessons.cpp).
    void ClearLessonMarkers();
    // Locks on body slot with an approach distance (million km) and turns the view by the lesson offset.
    void LessonLockOnBody(int body, double distance);
    // The find-the-object exercise of a "find" step on the locked object (planetarium): started when the
    // step is entered (its arrow and the marker aim at the object's place, kept up to date at every
    // tick), the view never turned onto the object while it runs: the user brings it to the centre.
    void LessonFindObject(bool stepEntered);

    // Walking on planets (Orvalon3View_walking.cpp).
    int walkTileRow = -1, walkTileColumn = -1;     // relief tile in use (-1 none)
    int walkLoadedRow = -1, walkLoadedColumn = -1; // relief tile last loaded (-1 none)
    QImage walkRelief;                             // its relief image (8-bit grey), null when none
    double walkGroundOffset = 0.0;                 // million km, last ground height offset
    // The relief tile of the pyramid level of body (Earth and Mars level 3, Moon level 4) that is
    // loaded with both textures and nearest; false (row, column untouched) when none is.
    bool NearestReliefTile(int level, int &row, int &column) const;
    // ==== end of this group

    // ==== modules (module installation, module choices, 3D shape downloads)
    // Module installation (Orvalon3View_modules.cpp). moduleList is the installed list,
    // onlineModules the catalogue, servers / serverIndex the download servers.
    // The last run planned a first installation (set before the first run when modules.ini was missing).
    bool FirstInstallation = false;
    // modules.ini was missing when the program started: the next run is the first installation
    // (taken by that run). Removals that leave no pack installed never make a first installation.
    bool firstRunPending = false;
    std::vector<DefVersions> ModulePlan; // the last run's plan
    // An installation runs (from its start to the end of its follow-up): a menu or a command could
    // start another run on the same lists; such a request is refused.
    bool moduleRunBusy = false;
    // Fetches, unpacks and records the packs due (see RunModuleInstallation) with the downloads box
    // showing progress and offering cancellation; ends a first installation (orbital data reloaded,
    // and a quit when the box scale is not 1). moduleList is left as modules.ini now stands.
    // Waits for the run in an event loop of its own: start-up only (before the tick runs); the
    // tick, a click or a command start a run with StartModuleRun instead.
    void DownloadModules();
    // What follows the end of a run started by the tick, at the first tick after it ended.
    enum class ModuleRunFollowUp { None, OrbitalRefresh, ModuleChoices, PackInstallation };
    // Starts a run of the installer with the downloads box and returns at once (false when one
    // already runs); ContinueModuleRun, called by every tick, ends it once it has finished and
    // then does followUp (the rest of the orbital refresh or of the module choices).
    bool StartModuleRun(ModuleRunFollowUp followUp);
    // The online catalogue read from v.ini becomes onlineModules, moved in (its one writer with the
    // module runs and choices, Orvalon3View_modules.cpp).
    void TakeOnlineModules(std::vector<DefVersions> &&catalogue);
    // Marks both the first installation and the installer's first run as planned or not.
    void PlanFirstInstallation(bool planned);
    // A run about to start: the last one's complete installation no longer counts.
    void ForgetModuleRunComplete();
    void ContinueModuleRun();
    ModuleInstallation *moduleRun = nullptr; // the run on its way (child of the view), null when none
    ModuleRunFollowUp moduleRunFollowUp = ModuleRunFollowUp::None;
    // The end of a run: the first installation's ending and the information strip as it was.
    // False when the run was refused or the program is quitting (nothing more to do).
    bool EndModuleRun();
    bool moduleRunStripShown = false; // the information strip was shown when the run started
    // The last run ended with every pack it set out to fetch unpacked and recorded (at least one).
    bool moduleRunComplete = false;
    // The orbital refresh last tried (not saved), for the date it found: a refresh whose packs did
    // not arrive leaves the date as it was and is tried again after refresh::OrbitalRetryDays.
    double orbitalAttemptJd = 0.0;
    double orbitalAttemptFor = -1.0;
    // The steps of the orbital refresh and of the module choices after their installation run.
    void FinishOrbitalRefresh();
    void FinishModuleChoices();
    // Reloads what packs bring: module list, object, module and landscape definitions, two-line
    // elements of the additional objects and satellite magnitudes (each load logged).
    void ReloadModuleDefinitions();
    // The one writer of modulesListMissing (and the reload of moduleList from modules.ini): reads the
    // installed modules' list again (modulesListMissing when modules.ini could not be read).
    void ReloadModulesList();
    // With it the one writer of the installed list (moduleList, Orvalon3View_modules.cpp): the five
    // orbital packs marked older than the catalogue (fetched again by the next installation pass), and
    // entry i dropped from the list in memory (a pack whose files were removed).
    void MarkOrbitalModulesOutdated();
    void ForgetInstalledModule(std::size_t i);
    // True when a pack named file or alternative is in the installed list.
    bool ModuleIsInstalled(const QString &file, const QString &alternative) const;
    // The same, a pack that is only asked for (version -2) not counted.
    bool PackInstalled(const QString &file, const QString &alternative) const;
    // The packs an InstallModule run was started for, their alternative and the caller's continuation.
    QStringList moduleRunPacks;
    QString moduleRunAlternative;
    ModuleInstalled moduleRunThen;
    // The end of such a run (see InstallModule).
    void FinishPackInstallation();
    // 3D shape model and texture of asteroid n of Asteroides, comet n of Cometes, body n (0..40)
    // of BodyNames, fetched on demand (see ShapeDownload); an index outside its list is logged.
    // Each starts the download and returns at once; every tick takes it further
    // (ContinueShapeDownload) until the model file is recorded in its list entry, where the model
    // step of the space view finds it. One download at a time: a request while one runs is refused
    // (logged).
    void DownloadAsteroidShape(qint64 n);
    void DownloadCometShape(qint64 n);
    void DownloadMoonShape(int n);
    void StartShapeDownload(ShapeKind kind, const QString &name, const std::vector<DefShape3D> &list,
                            float *diameter);
    void ContinueShapeDownload();
    ShapeDownload *shapeDownload = nullptr; // the download on its way (child of the view), null when none
    // The downloads box: opened (asked of the screen manager), shown, progress (0..100; below 0:
    // unchanged) and its "command" text, read and cleared.
    void OpenDownloadsBox();
    bool DownloadsBoxVisible() const;
    void SetDownloadsProgress(float first, float second);
    QString DownloadsCommand() const;
    void ClearDownloadsCommand();
    // ==== end of this group

    // ==== files (documentation opener and file utilities)
    // Documentation and file utilities (Orvalon3View_files.cpp).
    // Opens the help box with the local start page of the documentation pack of
    // the interface language ("doc-fr.zip" for French, "doc-en.zip" otherwise)
    // or, when that pack is not installed, with the pack marked missing; nothing
    // without a screen manager or while the help box is shown.
    void OpenDocumentation();
    // Deletes every file (not folders, not hidden files) of folder whose name
    // contains text (case-sensitive), in name order; logs each file it cannot
    // delete. Returns the bytes freed (0 when the folder does not exist).
    qint64 DeleteMatchingFiles(const QString &folder, const QString &text);
    // Name (without folder) of the first file of folder, in the same order,
    // whose name contains text; empty when none.
    QString FindMatchingFile(const QString &folder, const QString &text);
    // ==== end of this group

    // ==== interaction (input handlers, zoom, camera motion, lock-on, journeys, sensors)
    // Input state. Kept above: pressX, pressY (drag anchor, px; -1000 none),
    // pointerPressed (mousePressed), lastInteractionMs (lastInteractionTime), iconHint (statusMessage),
    // pointerLabel (pointerObjectName), idleIconFrames (hoverIdleFrames), sensorViewPaused
    // (sensorSteeringPaused), controlKeyHeld (controlHeld), azimuthOffset (boxViewOffset).
    static constexpr double NoAnchor = -1000.0;  // px, pressX/pressY when there is no drag anchor
    double pressStartX = 0.0, pressStartY = 0.0; // px, rounded position of the last accepted press
    bool leftHeld = false;                       // the left button (or one finger) is held
    bool clickCandidate = false;                 // the left press has not moved more than 2 px
    bool pointerDown = false;                    // a left press or a right drag is in progress
    int hoverX = 0, hoverY = 0;                  // px, pointer at the last hover update
    qint64 hoverTime = 0;              // ms of elapsedClock when the pointer last moved more than 2 px
    bool ignoreNextMove = false;       // set by the object context menu: the next move is swallowed
    bool orbitResetPending = false;    // set by a navigation-3D camera step: the next right drag re-centres
    int dragIdleTicks = 0;             // ticks since the last left drag
    int highlightedConstellation = -1; // 0..87 picked in the context menu, -1 none
    bool gestureActive = false;        // a pinch is in progress
    bool shiftHeld = false;            // Shift held (keyboard)
    // Touch and pinch.
    bool twoFingerPan = false;                       // the last two-finger move turned the view
    double fingerTravel0 = 0.0, fingerTravel1 = 0.0; // px, Manhattan travel of the two touch points
    struct TouchReference {
        QPointF p0, p1;     // px, reference positions
        QPointF last0;      // px, first point at the previous touch event
        qint64 timeMs = -1; // elapsedClock ms when they were taken (-1 not yet)
    } touchReference;
    // Zoom.
    float lastZoomFov = 0.8f; // rad, the field the previous zoom step left
    bool cameraMode = false;  // the device camera picture is shown behind the sky (field at most 0.8)
    // Navigation-3D camera.
    double moveDirection[3] = {0.0, 0.0, 0.0}; // cameraDown x cameraRight, normalised
    bool outsideSolarSystem = false;           // the viewpoint was beyond 1e6 million km at the last step
    int floorEnabled = -1;                     // OVDBG_SOL_PLANCHER: -1 not read, 0 off, 1 on
    double floorHeightKm = -1.0;               // OVDBG_SOL_PLANCHER_KM (km), -1 not read
    double walkGrab = -1.0;                    // OVDBG_WALK_GRAB factor, -1 not read
    qint64 previousOrbitMs = -1;               // elapsedClock ms of the previous orbit call (-1 none)
    int orbitCallCount = 0;                    // orbit calls since the last pause over 200 ms
    // Journeys and probes.
    qint32 journeyStartTime = 0;                          // elapsedClock ms at the start of the journey
    float journeyStartCamera[3] = {0, 0, 0};              // scene position of the camera at the start
    float journeyAngleUp = 0.0f, journeyAngleSide = 0.0f; // rad, turns towards the target
    float journeyTargetDistance = 0.0f;                   // million km, approach distance of a planet target
    qint32 probeIndex = -1;            // ObjetsSupDef index of the probe last chosen (-1 none)
    qint64 currentExoplanetIndex = -1; // exoplanet last locked in planetarium mode
    bool contextMenuOpen = false;      // the object context menu is shown
    // Device position.
    bool firstGpsFix = true; // the next valid fix is taken unsmoothed
    int gpsFixCount = 0;     // valid fixes received

    // Mouse, wheel, keyboard, touch (Orvalon3View_input.cpp).
    void MouseMove(QMouseEvent *event);
    bool TouchEvent(QEvent *event);
    bool GestureEvent(class QGestureEvent *event);
    void PinchTriggered(class QPinchGesture *gesture);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Zoom step: direction >= 0 in, < 0 out.
    void Zoom(int direction);
    // Navigation-3D camera (Orvalon3View_camera3d.cpp): one step along the view (only the sign counts),
    // the orbit around the locked object (drag fractions of the window), the floor height (km).
    void MoveCamera3D(qint16 direction);
    void OrbitLockedObject(float dx, float dy);
    double DbgSolPlancherKm();
    static double Distance3D(const double a[3], const double b[3]);
    // Lock-on (Orvalon3View_lockon.cpp).
    // The one writers of the lock's state: the lock (locked; index -1 none), whether the camera follows
    // it, whether it is centred once, the journey's target, the lock marker's display, the marked place
    // (lockedPlace: right ascension, declination, azimuth, altitude, rad) and the distance an approach
    // keeps (lockApproachDistance).
    void SetLock(TYPE kind, qint64 index);
    void SetLockedFollow(bool follow);
    void SetLockedCenterOnce(bool centerOnce);
    void SetJourneyPending(qint64 target);
    void SetLockMarkerShown(bool shown);
    void SetLockedPlace(double ra, double dec, double azimuth, double altitude);
    void SetLockApproachDistance(double distance);
    void LockOnStar(qint64 index);
    void LockOnPlanet(int body, double distance);
    void LockOnSun() { LockOnPlanet(0, 0.0); }
    void LockOnMercury() { LockOnPlanet(1, 0.0); }
    void LockOnVenus() { LockOnPlanet(2, 0.0); }
    void LockOnEarth() { LockOnPlanet(3, 0.0); }
    void LockOnMars() { LockOnPlanet(4, 0.0); }
    void LockOnJupiter() { LockOnPlanet(5, 0.0); }
    void LockOnSaturn() { LockOnPlanet(6, 0.0); }
    void LockOnUranus() { LockOnPlanet(7, 0.0); }
    void LockOnNeptune() { LockOnPlanet(8, 0.0); }
    void LockOnPluto() { LockOnPlanet(9, 0.0); }
    void LockOnAsteroid(qint64 index, double distance);
    void LockOnComet(qint64 index, double distance);
    void LockOnExoplanet(qint64 index);
    void LockOnNebula(qint64 index);
    void LockOnNebulaBig(qint64 index);
    void LockOnGalaxy(qint64 index, double distance);
    void LockOnFirstGalaxy() { LockOnGalaxy(0, 0.0); }
    void LockOnObjetSup(qint64 index, double distance);
    void LockOnSatellite(qint64 index, double distance);
    void LockOnStar3D(qint64 index, double distance);
    bool LockOnObjectByName(const QString &name);
    void LockOnPhobos() { LockOnObjectByName(QStringLiteral("Phobos")); }
    void LockOnDeimos() { LockOnObjectByName(QStringLiteral("Deimos")); }
    void PointAtObject(qint64 index, TYPE kind);
    // Journeys and probes (Orvalon3View_lockon.cpp).
    void StartJourney(int next, TYPE type);
    // again: the selection in hand made once more, for when the user has answered Yes to moving the date
    // to the start of the probe's mission (the question does not wait).
    bool LockOnProbe(const QString &name, const QString &path, const std::function<void()> &again = {});
    // Moves the date to the first sample of the probe's trajectory and locks on it; false (nothing done)
    // when it has none.
    bool LockOnAtMissionStart(qint64 n);
    bool LockOnVoyager1()
    {
        return LockOnProbe(QStringLiteral("Voyager 1"), QStringLiteral("/data/voyager1.xyz"));
    }
    bool LockOnVoyager2()
    {
        return LockOnProbe(QStringLiteral("Voyager 2"), QStringLiteral("/data/voyager2.xyz"));
    }
    bool LockOnCassini()
    {
        return LockOnProbe(QStringLiteral("Cassini"), QStringLiteral("/data/cassini.xyz"));
    }
    bool LockOnIss() { return LockOnProbe(QStringLiteral("Iss"), QString()); }
    bool LockOnHubble() { return LockOnProbe(QStringLiteral("Hubble"), QString()); }
    // Object context menu at a window point (Orvalon3View_contextmenu.cpp).
    void ShowObjectContextMenu(double x, double y);
    void ObjectContextMenu(double x, double y);
    // Runs the context menu at a global point and returns the chosen action (null: none chosen);
    // QMenu::exec by default, tests replace it.
    std::function<QAction *(QMenu *menu, const QPoint &globalPoint)> runContextMenu;
    // Picks the object under a window point for the context menu; render3D::PickObject by default,
    // tests replace it.
    std::function<PickedObject(double x, double y)> pickForContextMenu;
    // Steps of the context menu: the title of the picked object (storing its place in lockedPlace
    // and showing the sky pointer when it has one), the place from the horizon (azimuth, refracted
    // altitude, rad) or seen from the camera (scene position, million km), the place of a record
    // (J2000, rad) taken again after a choice, the navigation-3D journey of "Lock on object", and
    // the text of an entry in the current language.
    QString ContextMenuTitle(const PickedObject &p);
    QString ContextMenuStarTitle(qint64 hip, qint64 hd) const;
    void ContextMenuPlaceFromHorizon(double azimuth, double altitude);
    void ContextMenuPlaceSeenFromCamera(const double position[3]);
    void ContextMenuPlace(double ra, double dec);
    bool ContextMenuRecordPlace(const PickedObject &p, double &ra, double &dec) const;
    void ContextMenuJourney(const PickedObject &p);
    static QString ContextMenuEntryText(contextmenu::Entry entry);
    qint32 lockedTileIndex = -1; // tile number of a locked TYPE 4 star, -1 none
    // Preset direction.
    void ViewZenith();
    // Recomputes the positions at once with the view's lock (the convention of the input handlers).
    void RecomputePositionsNow();
    // Closes the text box and the find-an-object box (the lock-on operations' "close the boxes").
    void CloseLockBoxes(bool searchBoxToo = true);
    // Loading box of the long commands (more than 50 frames drawn), then the GL context made current;
    // processEvents: events processed once when the context is usable.
    void ShowLoadingForLongCommand(bool processEvents);
    // Speech engine state: 0 (ready) advances the course step once it was presented.
    void stateChanged(int state);
    // Device position and screen orientation (Orvalon3View_sensors.cpp).
    void positionUpdated(const class QGeoPositionInfo &info);
    void orientationChanged(Qt::ScreenOrientation orientation);
    // ==== end of this group

  protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(class QWheelEvent *event) override;
    void keyPressEvent(class QKeyEvent *event) override;
    void keyReleaseEvent(class QKeyEvent *event) override;
    void showEvent(class QShowEvent *event) override;
    void hideEvent(class QHideEvent *event) override;

  protected:
    // The GL window's entry points (ViewGLWindow), the context current on it.
    void initializeGL();
    void paintGL();

  private:
    // The constructor's steps, in the order it takes them (Orvalon3View.cpp).
    void ChooseInformationBoxView();
    void SetUpInputAndFrameSamples();
    // The GL window, its container in the view's layout, and the frame swaps told as the view's own
    // (Orvalon3View_glwindow.cpp).
    void CreateGLWindow();
    void SetUpDataDirectory();
    // Crash capture, session record and the log file, once per process; the line telling how the
    // previous session ended (empty when the log was already open).
    QString OpenProgramLog();
    void TraceStartBanner(const QString &sessionLine);
    void StartSessionUpkeep();
    void ReadScreenAndPlaceBoxes();
    void StartScreenManagerAndWorkers();
    void ReadScreenMetrics();
    void OpenTelescopeLog();
    void CreateDownloadEngine();
    // The view's end: the download engine goes once the notice being read has been made, the telescope
    // log is closed, the translator and the QML engine are deleted (each pointer cleared).
    void DeleteDownloadEngine();
    void CloseTelescopeLog();
    void DeleteTranslator();
    void DeleteViewEngine();
    // The window's place and size before the first move or resize: top left below the bar, the screen's size.
    void SetStartWindowPlace();
    void LoadSettingsFileAtStart();
    void LoadModulesAndOnlineData();
    void TraceSystemReport();
    // The scene start-up's steps (Orvalon3View_scene.cpp); dataDir is the data directory.
    void PrefetchStartPictures(const QString &dataDir);
    // False when a catalogue the start cannot do without is damaged: the start-up stops.
    bool LoadStarAndDeepSkyCatalogues(const QString &dataDir);
    void LoadDefinitionFiles(const QString &dataDir);
    void PrepareSkySurveyFolders(const QString &dataDir);
    void ComputeFirstScene();
    void SetFreshNavigation();
    void StartSceneTimers();
    // Stop, disconnect and delete the calculation or graphics timer StartSceneTimers made.
    void StopCalculationTimer();
    void StopGraphicsTimer();
    // The overlay sync's steps (Orvalon3View_overlay.cpp), on the screen manager m.
    void CloseFinishedTextBoxes(ClassMenusQML *m);
    void PumpSlidingBoxes(ClassMenusQML *m);
    void SyncHomeBox(ClassMenusQML *m);
    void SyncLoadingWindow(ClassMenusQML *m);
    void SyncDownloadsWindow(ClassMenusQML *m);
    void SyncStrip(ClassMenusQML *m);
    void SyncAfterFirstFrame(ClassMenusQML *m);
    // The texture loader's steps (Orvalon3View_textures.cpp); textures is the textures folder with
    // its closing slash.
    void LoadWhiteTexture(const QString &textures);
    void LoadStarPictureTexture(const QString &textures);
    void LoadSkyObjectTextures(const QString &textures);
    // Starts decoding the sky objects' pictures LoadSkyObjectTextures makes (those not made yet) on the
    // picture workers, in the forms their textures take.
    void PrefetchSkyObjectPictures(const QString &textures);
    // The sky objects' pictures of fixed names: made into their slots (those still empty; the lens
    // flares' released while they are off), or with decodeAhead only their decoding started.
    void FixedSkyObjectTextures(const QString &textures, bool decodeAhead);
    void LoadIconTextures(const QString &textures);
    void LoadSkyBackgroundTextures(const QString &textures);
    // Whether the Milky Way panorama is drawn: shown, in the space view or in a planetarium without the
    // textured vault (which draws the sky instead).
    bool MilkyWayPanoramaDrawn() const { return affichervl && (!textured || !Planetarium); }
    // The picture of the first module's sky sphere (file relative to the textures folder) while the
    // textured vault shows it; empty when none is shown.
    QString ModuleSpherePicture() const
    {
        return textured && !ModulesDef.empty() && ModulesDef.front().sphere
                   ? ModulesDef.front().sphere_texture
                   : QString();
    }
    // Whether the sky sphere's texture needs its mipmap levels: where the view minifies it, as its last
    // draw found (render3D::moduleSphereMinified), or before its first draw as the current view would
    // (its picture's size read at the start: moduleSpherePictureSize).
    bool ModuleSphereLevelsNeeded();
    QSize moduleSpherePictureSize; // texels, the sky sphere's picture (LoadDefinitionFiles); empty: unknown
    // The object menu's steps (Orvalon3View_contextmenu.cpp). The pick: false when no menu opens;
    // x and y come back rounded.
    bool PickContextMenuObject(double &x, double &y, PickedObject &p);
    void StoreContextMenuPlace(const PickedObject &p);
    void RunContextMenuEntry(contextmenu::Entry chosen, const PickedObject &p, qint64 index,
                             const QString &linkUrl);
    // The lesson step's parts (Orvalon3View_lessons.cpp); text is the step's text, replaced by a
    // warning when the step cannot be taken as written.
    void ApplyLessonModeAndMotion(const DefLessonStep &step);
    void ApplyLessonSwitches(const DefLessonStep &step);
    void ApplyLessonClock(const DefLessonStep &step);
    void ApplyLessonDaylightAndSensors(const DefLessonStep &step, QString &text);
    // The release's icon commands (Orvalon3View_clicks.cpp): the course bar while a lesson runs, else
    // the bars of the layout mode on the screen manager m.
    void RunLessonIcons();
    void RunLayoutIcons(ClassMenusQML *m, int mode, bool landscape);
    // The menu entries that open a screen of the screens table (Orvalon3View_menus.cpp); false for the
    // other entries.
    bool OpenMenuActionPage(MenuAction action, ClassMenusQML *m);
    // The information box's poll (Orvalon3View_infobox.cpp): answers of the lookups taken in, the text
    // size asked on the box's bridge anchor, and the tab shown written to the anchor.
    void ContinueInformationLookups();
    void ApplyInformationFontSize(QObject *anchor);
    void ShowInformationTab(QObject *anchor, int shown);
    // A key's action (Orvalon3View_input.cpp): true when the group knows the action; m the screen manager.
    bool ApplyViewKey(interaction::KeyAction action);
    bool ApplyClockAndBoxKey(interaction::KeyAction action, ClassMenusQML *m);
    // The touch updates of two fingers and of one at window places, now the clock's ms, and the anchor
    // between two fingers (Orvalon3View_input.cpp).
    void AnchorBetweenFingers(const QPointF &a, const QPointF &b);
    bool TwoFingerTouchUpdate(const QPointF &p0, const QPointF &p1, qint64 now);
    bool OneFingerTouchUpdate(const QPointF &p, qint64 now, ClassMenusQML *m);
    // The hover and the drag of a pointer move at (x, y) window pixels, now the clock's ms, held the
    // buttons held (Orvalon3View_input.cpp).
    void HoverAtPointer(double x, double y, qint64 now, Qt::MouseButtons held);
    void DragFromPointer(double x, double y, qint64 now, Qt::MouseButtons held);
    // The home box's poll of its tiles' words, in this order (Orvalon3View_commands_home.cpp).
    void OpenHomeTileAction(QObject *bridge);
    void OpenHomeTileWebPage(QObject *bridge);
    void FinishHomeSelection(QObject *bridge);
    // The mode switch's steps (Orvalon3View_interaction.cpp); clock: the switch's, for its trace lines.
    void CloseBoxesForModeSwitch(const QElapsedTimer &clock);
    void ResetSceneForModeSwitch();
    void FlipDisplayMode(const QElapsedTimer &clock);
    // The walk's steps (Orvalon3View_walking.cpp): the relief tile under the viewpoint, and the camera
    // turned toward the vertical (u: unit direction of the body's centre, scene frame; dt seconds).
    void LoadWalkReliefTile(walking::WalkBody body);
    void TurnCameraToVertical(const double u[3], float dt);
    // The touch menus' command and what its word does (Orvalon3View_commands_poll.cpp).
    QString TakeTouchMenuCommand();
    void RunTouchMenuWord(const QString &text);
    // The strip's lines (Orvalon3View_hud.cpp) on its bridge object strip.
    QString StatusDateLine() const;
    void WriteStripSkyPointer(QObject *strip);
    void WriteStripLockLine(QObject *strip);
    // The tick's steps (Orvalon3View_tick.cpp) on the screen manager menus (null before it exists).
    void PollScreens(ClassMenusQML *menus, const TickStartCopies &start, bool &wireframe);
    void FollowRealTimeSwitch(const TickStartCopies &start, ClassMenusQML *menus);
};

// LANGUAGES value of a locale: 2 to 10 when it is the default locale of a
// translated language (language, script and main territory), else 1 (English).
int LanguageOfLocale(const QLocale &locale);
