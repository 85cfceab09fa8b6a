#pragma once
// The screen manager: opens, places and closes the Qt Quick screens over the
// main view on the view's QML engine. One instance, created by the main view.
#include "astro/DefAsteroids.h"
#include "astro/DefComets.h"
#include "astro/DefSatellites.h"
#include "catalogues/DefTexturesDefs.h"
#include "screens/Anchors.h"
#include "screens/ConfigurationValues.h"
#include "screens/LogReportChannel.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariantList>
#include <QWindow>

#include <QHash>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class FileManager;
class QQmlEngine;
class QQmlPropertyMap;
class QQmlComponent;
class QQuickWindow;
class QTimer;
class NewsImageProvider;
struct ScreenRow;

// One box: its window (a Qt Quick window), the component it was made from and
// whether it counts as shown.
struct QmlBoxSlot {
    QPointer<QWindow> window;
    QPointer<QObject> component;
    bool shown = false;
    // The box's window exists, is visible and is marked shown.
    bool IsUp() const { return window && window->isVisible() && shown; }
    // The box's component when it is a loaded component ready to make its window, else null.
    QQmlComponent *ReadyComponent() const;
    // Deletes the box's component and clears its pointer.
    void DropComponent();
};

// Closes a box's window (deleted later; the window must exist), deletes its component and clears both
// pointers; returns whether the window had the keys.
bool DisposeBoxWindow(QPointer<QWindow> &window, QPointer<QObject> &component);

// The request handed to ClassMenusQML::AfficherBoiteQML by every opener.
struct QmlBoxConfig {
    QString contextName;                        // context property of the bridge, also the box name in traces
    QmlBoxSlot *box = nullptr;                  // the box's component and window slot
    QObject *anchor = nullptr;                  // the bridge object; null: no common property is written
    QString url;                                // the screen document ("qrc:///qml/....qml")
    std::function<void(QObject *)> initializer; // writes the box's starting values into the bridge
    // The box opens at a peer's event, not at the user's: its items come in its second frame, which the
    // GUI thread does not wait for (screens/BoxFirstFrame.h).
    bool itemsAfterFirstFrame = false;
};

class ClassMenusQML : public QObject
{
    Q_OBJECT
  public:
    // engine: the view's QML engine that hosts every screen (not owned).
    explicit ClassMenusQML(QQmlEngine *engine, QObject *parent = nullptr);
    ~ClassMenusQML() override;

    // Publishes a window into which the log writer echoes loading lines (null
    // window: closed); bridge is the window's bridge object.
    void SetLoadingWindow(QWindow *window, QObject *bridge);
    void SetDownloadsWindow(QWindow *window, QObject *bridge);

    // The view's QML engine.
    QQmlEngine *viewEngine = nullptr;

    // The settings the configuration pages show (the view; not owned): a page opened shows the
    // values of the settings the settings table places on it.
    void SetShownSettings(FileManager *settings) { shownSettings = settings; }
    // The values of the settings a page shows that its bridge declares no property for, bound on the
    // root context as "pageSettings": such a page reads and writes pageSettings.<property>.
    QQmlPropertyMap *pageSettings = nullptr;

    // Bridge objects, one per screen family, made by the constructor without a
    // parent and handed to deferred deletion by the destructor. Each is bound on
    // the view engine's root context under its class's context property
    // (AnchorConfiguration::ContextProperty "anchor", ...). AnchorPack has none.
    AnchorConfiguration *anchorConfiguration = nullptr;
    AnchorObservation *anchorObservation = nullptr;
    AnchorOculaires *anchorOculaires = nullptr;
    AnchorTelechargements *anchorTelechargements = nullptr;
    AnchorInformations *anchorInformations = nullptr;
    AnchorSelection *anchorSelection = nullptr;
    AnchorPresentation *anchorPresentation = nullptr;
    AnchorInformationsSups *anchorInformationsSups = nullptr;
    AnchorAide *anchorAide = nullptr;
    AnchorEphemerides *anchorEphemerides = nullptr;
    AnchorEphemeridesResults *anchorEphemeridesResults = nullptr;
    AnchorBoite *anchorBoite = nullptr;
    AnchorLeversCouchers *anchorLeversCouchers = nullptr;
    AnchorTelescopeIndi *anchorTelescopeIndi = nullptr;
    AnchorMenuAndroid *anchorMenuAndroid = nullptr;
    AnchorTexte *anchorTexte = nullptr;
    AnchorNews2 *anchorNews2 = nullptr;
    AnchorChargement *anchorChargement = nullptr;
    AnchorLogo *anchorLogo = nullptr;
    // The bridge objects in the order the constructor made them.
    QList<QObject *> Bridges() const;

    // Shown flags and requests.
    bool boxShown = false;                     // a box is shown
    bool presentationShown = false;            // the home box is shown
    bool &infoBoxShown = informationBox.shown; // the information box is shown
    bool searchBoxShown = false;               // the full find-an-object box is shown
    bool &messageBoxShown = messageBox.shown;  // the text box is shown (the lessons ask for it)
    bool downloadsShown = false;
    bool loadingShown = false; // the loading window is wanted
    bool &loadingRequested = loadingShown;
    bool touchMenuShown = false;
    bool compactMenuShown = false;
    bool secondaryMenuShown = false;
    bool fullMenuShown = false;
    bool stripShown = false; // the information strip is on screen
    bool hubShown = false;   // the configuration hub is shown
    bool fontsPageShown = false;
    bool fontSizesPageShown = false;
    bool configurationPageShown = false;
    bool observationPageShown = false;
    bool lessonRunning = false;
    bool learningPageRequested = false;
    bool touchSearchStarted = false; // a search started while a touch menu is shown
    bool searchSimplified = false;
    bool saveRequested = false; // deferred save, served by the calculation tick
    bool exitRequested = false; // the end of the tick closes every box and the view
    bool applyModuleChoices = false;
    QStringList moduleAnswers; // "Y" or "N" per optional catalogue module
    bool redrawRequest = false;
    bool raiseStripRequest = false;
    bool viewClosing = false;
    bool viewHidden = false;

    // Geometry and motion.
    int viewWidth = 0;
    int viewHeight = 0;
    int boxWidth = 0;  // "width"
    int boxHeight = 0; // "Height"
    int boxTop = 0;
    int boxTopWindowed = 0;
    std::array<int, 4> margins{};
    int informationBoxWidth = 600;
    int stripHeight = 56; // the strip's height while it is up (56, or 110 with the time line)
    int &stripTargetHeight = stripHeight;
    int loadingSyncs = 0; // redraws since the loading window was last asked for
    int &loadingTicks = loadingSyncs;
    int slideSpeed = 20;     // 20, or 1000 without window animation
    int slideVelocity = 0;   // > 0 sliding in, < 0 sliding out
    float trans = 1.0f;      // "Trans": opacity the screens fade in to
    bool fullScreen = false; // "FullScreen"
    QPointer<QWindow> parentWindow;
    int loadingAge = 0;
    int screenOrientation = 0;
    double dipNorm = 1.0; // "m_dipNorm": pixel-density scale, sent as "Coef"

    // Boxes.
    QmlBoxSlot logoBox, loadingBox;
    QmlBoxSlot touchMenu1, touchMenu2, touchMenuFull;
    QmlBoxSlot messageBox, homeBox, downloadsBox, optionsPage, observationDatePage, strip;
    QmlBoxSlot informationBox, riseSetBox, telescopePage, indiController, eyepieceEditor;
    QmlBoxSlot animationPage, maintenancePage, searchBox, starCataloguePage, display3DPage;
    QmlBoxSlot fontsPage, fontSizesPage, ephemeridesBox, ephemeridesResults, textBox, news2Box;
    // A press on the view: false while the downloads or loading screen is up (the press is
    // ignored); else clears the shown mark of an open text box and news box (the overlay sync
    // then closes them) and returns true.
    bool TakeViewPress();

    // ==== boxes (registry, common opener, movements, downloads box)
    // One entry of the box list that CloseAll walks: the slot, the shown flag
    // that counts for it and its name in trace lines.
    struct BoxEntry {
        QmlBoxSlot *box;
        bool *shown;
        const char *traceName;
    };
    QList<BoxEntry> boxSlots; // filled once by the constructor, in the fixed order of the boxes
    // The box slot of a screen of the screens table: its slot member, or the table's own slot for a
    // row without one.
    QmlBoxSlot &ScreenSlot(const ScreenRow &row);

    // Slots of the pages that had none of their own so far.
    QmlBoxSlot configurationHub, constellationsPage, starsPage, deepSkyPage, gridsPage, milkyWayPage;
    QmlBoxSlot landscapesPage, planetariumParametersPage, satellitesPage, cometsPage, asteroidsPage;
    QmlBoxSlot galaxyCataloguePage, videoPage, logPage, modulesPage, aboutPage;
    QmlBoxSlot observationHub, positionPage, temperaturePage;

    NewsImageProvider *newsImageProvider = nullptr; // "newsimg" on the view engine, owned by it
    QTimer *telechargementsTimer = nullptr;         // creates the downloads window 200 ms after the request
    QTimer *chargementTimer = nullptr;              // creates the loading window 200 ms after the request

    // The loading window (340 x 70 near the view's bottom right corner): asked
    // for by the long operations; created 200 ms later (at once when immediate),
    // an existing window is reused and moved back to its corner. Nothing while
    // the downloads box or the splash screen is on screen.
    void ShowLoading(bool details, bool immediate);
    // Creates, places and shows the loading window (the timeout of chargementTimer).
    void CreateChargementWindow();
    QPointer<QObject> splashWidget; // the start-up splash screen (a widget), set by the view

    // The home box: the news and the ephemeris of the day; the landscape
    // document for orientations 2 and 8, the portrait one otherwise. The window
    // comes 200 ms later at (posx, posy), dimx x dimy.
    void ShowPresentation(const QString &news, const QString &ephemerides, bool showPresentation,
                          int fonts_size, int posx, int posy, int dimx, int dimy, int orientation);
    // The home box's ephemeris of the day (a null text while it is still searched: no text, the news first).
    void SetPresentationEphemerides(const QString &ephemerides);
    // The home box's news list (HTML), under its heading.
    void SetPresentationNews(const QString &news);
    int presentationPosX = 0, presentationPosY = 0, presentationDimX = 0, presentationDimY = 0;
    // The home box's stored rectangle (pixels, screen coordinates) brought onto the screen's available
    // area: a size not above 0 becomes a third of the width or two thirds of the height, a size larger
    // than the area becomes the area's, and the box is moved until it lies wholly inside.
    static QRect PresentationRectOnScreen(const QRect &stored, const QRect &available);

    // The information strip's window request: pending until its 200 ms timer
    // runs; a newer request's number makes an older timer do nothing.
    bool stripPending = false;
    int stripSequence = 0;
    int stripY = 0; // the strip's screen y

    // Placement (pixels, global coordinates) and platform values sent to every box.
    int viewX = 0, viewY = 0;  // top-left corner of the main view
    int boxTopOffset = 0;      // extra downward offset of boxTop
    int boxTopInset = 0;       // added back to boxHeight when sizing a box
    int stripBottomMargin = 0; // bottom margin of the information strip
    // Pixels the configuration hub was scrolled down when the user last picked a page there; the hub
    // opens at that place again.
    int current_posy_configuration = 0;
    bool android = false, macOS = false, iOS = false;
    bool fastSlide = false; // a new box slides in by 150 pixels a step
    int language = 0;       // interface language (LANGUAGES); 5 and 6 widen the hub

    // Slide state shared by every box (slideVelocity is the step: > 0 in, < 0 out).
    int slideOffset = 0; // pixels already slid out
    bool slidingOut = false;
    int stripVelocity = 0; // the strip's slide step: < 0 up, > 0 down
    int &stripSlide = stripVelocity;
    bool stripUp = false; // the strip is expanded (its three lines shown)
    bool &stripReady = stripUp;
    bool movementsFrozen = false;   // refreshed by the view every frame
    bool boiteStaysOnClick = false; // the message box ignores outside clicks

    // Requests.
    bool raiseRequested = true;                        // raise the shown box once
    bool returnToConfigurationHub = false;             // reopen the configuration hub after the page slid out
    bool &reopenParentMenu = returnToConfigurationHub; // the name the view's search code uses
    bool returnToObservationHub = false;
    bool returnToFontsPage = false;
    // Numbers the returns to a hub (or to the fonts page) that wait for their 200 ms after a page
    // slid out; CloseAll, and so every box opened meanwhile, makes a waiting one do nothing.
    int hubReturnSequence = 0;
    // A hub (or the fonts page) comes back for a page that slid out: from the page's close to the end of
    // the hub's slide-in.
    bool hubComingBack = false;
    bool &touchMenuOpen = touchMenuShown; // the full-screen touch menu is open
    int texteSequence = 0;                // numbers the text box requests

    // Closes every box of boxSlots (a downloads window still waiting for its timer excepted) and
    // drops a return to a hub still waiting.
    void CloseAll();
    // Closes and releases one box: window, component and the given shown flag. The keys the box had go
    // back to the sky, unless another box holds them by then.
    void DeleteQML(QPointer<QWindow> &window, QPointer<QObject> &component, bool &shown);
    // The box the common opener showed last: it holds the keys while it is shown.
    QPointer<QWindow> keysBox;
    // Gives the keys to the sky once the event loop is back, when no box holds them then.
    void ReturnKeysToSky();
    // Closes the text box and drops a text box request still waiting.
    void CloseTexteQML();
    // Short name of a live box window for trace lines; "other" for any other window.
    QString BoxTraceName(const QWindow *window) const;
    // Replaces the folder of the news pictures (nothing without a provider).
    void SetNewsImagePath(const QString &path);

    // Closes the other boxes, binds the bridge, loads the document, writes the
    // eleven common properties, runs the initializer, then creates, places and
    // shows the window and starts its slide-in. A failure is logged and leaves
    // no component.
    void AfficherBoiteQML(const QmlBoxConfig &config);
    // Creates the window of a loaded component; null (and a warning) when the
    // root object cannot be made or is not a Qt Quick window.
    QQuickWindow *CreateBoxWindow(QQmlComponent *component, const QString &boxName);
    // CreateBoxWindow for the box's ready component, the window kept in the box; null when the
    // component is not ready or the box has its window already, and when no window can be made (the
    // component is then dropped, with a warning naming the box's window).
    QQuickWindow *CreateBoxWindowOrDrop(QmlBoxSlot &box, const QString &boxName);
    // Replaces the box's component with a new one on the view's engine, the bridge bound first under
    // its context property; without an engine the old component is gone all the same and null comes
    // back.
    QQmlComponent *NewBoxComponent(QmlBoxSlot &box, const QString &contextName, QObject *bridge);
    // Loads the document at url into the box's new component, then writeValues fills the bridge; a
    // ready component goes on to onReady, one that is not ready or whose load throws is dropped, with a
    // warning naming logName (the component's name in the log).
    void LoadBoxDocument(QmlBoxSlot &box, QQmlComponent *component, const QString &url, const char *logName,
                         const std::function<void()> &writeValues, const std::function<void()> &onReady);
    // Shows and raises a live box window.
    void ShowAndRaiseBox(QWindow *window);

    // The downloads box: asked for, created 200 ms later in the view's bottom
    // right corner, closed with its progress reset.
    void ShowTelechargements();
    void CreateTelechargementsWindow();

    // The configuration hub and the observation hub.
    void ShowConfigurationMenu();
    void ShowObservationMenu();
    // Message box: title, text, font size, night mode and its width (px, the information box width it
    // shares; 0 or less keeps the width it has).
    void ShowBox(const QString &title, const QString &text, int fontsSize, bool nightMode, int width);
    // Information box through the validated command route (contentType 1: web view).
    void ShowInformationBox(const QString &situation, bool nightMode, int contentType, bool tabUnique,
                            int fontsSize, int informationBoxWidth);
    // ==== end of this group

    // ==== bars (screen-manager services used by the overlay, bars and menus)
    // Every opener records its name and the values it was given.
    QStringList openedScreens; // names of the openers called, in order
    int lastBoxesClickX = -1;  // pixels, x of the last CloseBoxesOnClick
    QStringList monthNames;    // month names handed with the last ephemerides box
    QmlBoxSlot dssPage;        // sky-survey page

    // Keeps a shown box at its size and place, raises it once, slides it in, and
    // on the back arrow (mouse -100) slides it out to the left and closes every
    // box, reopening the hub 200 ms later when the page was opened from it;
    // handles the information strip's vertical movement. True when the window
    // was visible and handled: the caller then writes "mouse" back to 0.
    bool WindowMovements(QWindow *window, bool &shown, double mouse);
    // Closes the box's window, deletes it later, deletes the component and clears the flag.
    void DeleteQML(QmlBoxSlot &box);
    // Starts the slide-out of the box a click at x (pixels) falls to the right of.
    void CloseBoxesOnClick(int x);
    // Whether the box is one that slides over the view and out of it (not the loading, splash,
    // downloads, news and home windows, the touch menus or the telescope controller).
    bool SlidesOut(const QmlBoxSlot *box) const;
    // Escape in a box window closes that box (see SlidesOut); the box windows are watched from
    // their creation.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Whether a press on the view now belongs to a box: a box slides out, or the hub it brings back is
    // yet to come or slides in (a page's back arrow clicked twice). Such a press, its double click and
    // its release are the box's, not the sky's.
    bool PressIsTheBoxes() const;
    // Closes the three touch-device menus.
    void CloseAndroidMenus();
    // Closes the downloads box (a request still waiting included) and resets its progress.
    void CloseTelechargements();
    // Closes the find-an-object box when it was opened as the search list.
    void CloseSearchMenu();
    // The information strip: normal colours (night mode off), a flag that plays no part, colour text,
    // font size. Its window comes 200 ms later, placed at the bottom of the view but not shown:
    // the box movements show and slide it.
    void ShowInformationsSups(bool nightMode, bool flag, const QString &couleur, int font_size);
    // Text box (hint bubble) at screen position (pixels): the bubble shown is
    // closed at once and the new one created 200 ms later; only the newest
    // request creates a window.
    void ShowTexte(const QString &text, int x, int y);
    // A text box's request (the hint bubble, the news box): the box shown goes, the opener's request is
    // recorded, the bridge gets the text and, the document ready, the timeout (to which the newest
    // request's arguments are bound) runs delayMs later to make the window.
    void OpenTextBox(QmlBoxSlot &box, const QString &opener, const QString &contextName, QObject *bridge,
                     const QString &url, const char *logName, const QString &text, int x, int y, int delayMs,
                     const std::function<void()> &timeout);
    // The text box timer's work for request number sequence.
    void ShowTexteTimeout(int x, int y, const QString &text, int sequence);
    // The touch-device menus, created at once against the view's edges: the
    // compact bar, the secondary bar (landscape: the view is wider than high)
    // and the full grid menu centred on the view.
    void ShowMenuAndroid(bool landscape, bool nightMode, bool planetarium);
    // Size and place of the full touch menu: icon size dim from the larger of the box height and the
    // view width, as many columns of dim + 35 pixels as fill 90 % of the view's width, centred.
    struct TouchMenuGeometry {
        int dim = 40;
        QSize size;
        QPoint position;
        bool impossible = false; // the view is too narrow for one column
    };
    static TouchMenuGeometry FullTouchMenuGeometry(int viewX, int viewY, int viewWidth, int boxHeight,
                                                   int boxTop, int boxTopOffset);
    // The steps the three touch menus share: close the find box, the text box and the menu's own
    // box, load the document, write the values, create the window when missing, place and show it.
    void OpenTouchMenu(QmlBoxSlot &menu, bool &shownFlag, const QString &url, const QString &windowName,
                       const std::function<void(QObject *)> &writeValues,
                       const std::function<QRect(QSize)> &placement);
    void ShowMenuAndroid1(bool landscape, bool nightMode);
    void ShowMenuAndroid2(bool landscape, bool nightMode);
    // The animation page: speed factor, reversed time, and whether closing it reopens the configuration
    // hub; the int plays no part. The settings the table places on it come from ShownSettings.
    void ShowAnimationMenu(int unused, double speed, bool inverseTime, bool returnToHub);
    void ShowEphemeridesBox(const QStringList &months, int month, int year);
    // Observation pages of the menu bar and the hub: the values they show in their own way, in the
    // order of the settings; those the settings table places on them come from ShownSettings.
    void DisplayGeoDate(double day, const QString &month, double year, double hour, double minute,
                        double second, const QString &deltaT, bool returnToHub);
    void DisplayGeoPos(bool daylight, const QString &country, const QString &timeZone, bool hub,
                       double latitude, double longitude, double elevation);
    void DisplayTempPressure(double temperature, double pressure, bool returnToHub);
    // Configuration pages: each shows the values of the settings the settings table places on it
    // (WritePageSettings), with what the page shows in its own way taken from the same settings
    // (ShownSettings) and from the run; returnToHub: closing it reopens the configuration hub.
    void DisplayConstellationsOptions(bool returnToHub);
    void DisplayDeepSky(bool returnToHub);
    void DisplayGrids(bool returnToHub);
    void DisplayMilkyWay(bool returnToHub);
    void DisplayLandscapesParameters(bool returnToHub);
    // tessellation: the GL context offers tessellation shaders.
    void DisplayPlanets(bool tessellation, bool returnToHub);
    void DisplayCatalogsStars(const QString &dataDirectory, bool returnToHub);
    void DisplayCatalogsGalaxies(const QString &dataDirectory, bool returnToHub);
    // The video page needs the virtual-reality planetarium: when it is off the user is asked first,
    // and a Yes turns it on and the gradient and cloudy skies off in the shown settings.
    // cameraImage: the camera's picture is shown behind the sky (not stored).
    void DisplayVideoMode(bool cameraImage, bool returnToHub);
    void DisplayStarsOptions(const QString &dataDirectory, bool returnToHub);
    void DisplayLandscapes(const QString &dataDirectory, bool returnToHub);
    void DisplayComets(bool returnToHub);
    void DisplayAsteroids(bool returnToHub);
    void DisplaySatellites(bool returnToHub);
    // wire: the wire display of the 3D view.
    void Display3DOptions(bool wire, bool returnToHub);
    void DisplayFontsOptions();
    // A page of the screens table that shows only the settings the settings table places on it.
    void DisplayScreenPage(const ScreenRow &row, bool returnToHub);
    // The general options page: the settings the table places on it, the windows' animation, the
    // interface layout (MODES), the boxes' scale and the interface language (LANGUAGES) from
    // ShownSettings, the full screen as the window stands, the codes of the languages offered
    // (languages::TranslatedLanguages) and the return-to-hub flag.
    void ShowOptions(const QStringList &offeredLanguages, bool returnToHub);
    // The eyepiece editor; returnToHub: reopen the configuration hub after it slid out.
    void DisplayOculaires(bool returnToHub);
    void DisplayModulesOptions(std::vector<DefVersions> catalogue, std::vector<DefVersions> installed,
                               bool returnToHub);
    // The sky-survey page: the current survey settings and the servers of "dss.ini"; the int plays no part.
    void ShowDSSMenu(DefDssDynamic settings, std::vector<DefDSS> servers, int unused, bool returnToHub);
    void DisplayTelescopesOptions(bool hub);
    void DisplayLogOptions(const QString &dataDirectory, bool hub);
    void DisplayAboutOptions(const QString &text, bool hub);
    // Records one opener call.
    void RecordOpened(const QString &name, const QVariantList &values);
    // The common properties of the box opener, with the same sources and in the same order.
    void WriteCommonProperties(QObject *anchor) const;
    // Opens a configuration page: its initializer writes the common properties and then the page's
    // values; afterwards the redraw request, the page's shown flag and the return flag are set
    // whatever came of the opening.
    template <typename PageValues>
    void AfficherConfigurationWindow(const char *url, QmlBoxSlot &box, bool &shown, PageValues pageValues,
                                     bool returnToHub, bool redraw = true);
    // The same for a page the controller polls: its document and box slot are those of its row of the
    // screens table.
    template <typename PageValues>
    void AfficherConfigurationWindow(ConfigurationPage page, PageValues pageValues, bool returnToHub,
                                     bool redraw = true);
    // ==== end of this group

    // ==== files (screen-manager services used by the documentation opener)
    // The help box (bridge anchorAide).
    QmlBoxSlot helpBox;
    // The help box is shown: its window is up and marked shown.
    bool HelpShown() const { return helpBox.IsUp(); }
    // Opens the help box ("qrc:///qml/help.qml") with its link text;
    // documentationAbsent: the documentation pack of the language is not
    // installed; documentation: the URL of its local start page (empty when absent).
    void ShowHelp(bool documentationAbsent, const QString &documentation);
    // ==== end of this group

    // ==== commands (screen-manager services used by the command handlers)
    // Every opener records its name and arguments here (RecordOpened) besides opening its box.
    QmlBoxSlot planetsDisplayPage; // planet display page (configuration_syst_planetes)
    QString lastOpened;            // name of the last opener called ("DisplayFontsOptions2" ...)
    QVariantList lastOpenedArgs;   // its arguments, in order
    void ShowEphemerides(const QString &title, const QStringList &lines); // ephemerides results
    void ShowRiseSets(const QString &situation, const QStringList &lines,
                      const QString &moonphase); // rise/set box
    // Font-size page for a label class: class word, font family, size (px), colour "#RRGGBB".
    void DisplayFontsOptions2(const QString &classWord, int font, int size, const QString &color);
    // Plain information box ("qrc:///qml/informations.qml"): page text, second tab text, font size,
    // night-mode flag, box width (px, replaces the common width).
    void DisplayQMLBox(const QString &situation, const QString &wiki, int fontSize, bool night, int width);
    // Web-view information box ("qrc:///qml/informations_webview.qml"); the two numbers are read once, at the
    // call.
    void DisplayQMLBox(const QString &situation, bool nightMode, bool fullScreenBox, bool tabUnique,
                       int &fontsSize, int &width);
    // ==== end of this group

    // ==== search (screen-manager services used by the search and information boxes)
    // Opens the find-an-object box ("qrc:///qml/selection.qml", context property
    // "anchorselection") with the result lines; simplified: the search field of the
    // touch-device menus. Sets searchSimplified, searchBoxShown and boxShown
    // (not simplified), and slides the full box in.
    void ShowSearchMenu(const QStringList &lines, bool simplified);
    // WindowMovements for a box slot's window and shown flag.
    bool WindowMovements(QmlBoxSlot &box, double mouse);
    // ==== end of this group

    // ==== life (screen-manager services used by start-up and closing)
    // ==== end of this group

    // ==== telescope (screen-manager services used by the telescope commands)
    // Opens the INDI hand controller ("qrc:///qml/raquette_indi.qml", bridge anchorTelescopeIndi) with the
    // slew and tracking rate indexes it shows ("speed", "speed_tracking").
    void DisplayTelescopeIndi(int slewRate, int trackRate);
    // Closes the hand controller (its close button, Escape, the connection's end): no box is shown
    // any more, so the icon bar and the strip come back.
    void CloseTelescopeIndi();
    // ==== end of this group
    // ==== configuration (the configuration controller, its page initializers and what they keep)
    // One call of the calculation tick while a box may be on screen: layout values into the bridges,
    // the hub codes, the values of every visible configuration and observation page into the view's
    // settings (a value goes back only when the user changed it on the page), the help box's "exit".
    void UpdateConfigurationMenus(ConfigurationValues &values);
    // The window of a configuration or observation page (null when it has none).
    QWindow *ConfigurationPageWindow(ConfigurationPage page) const;
    QmlBoxSlot &ConfigurationPageSlot(ConfigurationPage page);
    // The name of the page's screen document ("configuration_coordonnees"), under which the settings
    // table places the settings the page stores.
    static QString ConfigurationPageDocument(ConfigurationPage page);
    // The bridge object of a screen of the screens table.
    QObject *ScreenBridgeObject(const ScreenRow &row) const;
    int languageIndex = 1;     // "Divers/language" 1..10, copied on every controller call
    bool boxAnimation = false; // "Application Settings/Windows animation" (box opener's slide speed)
    // Where log reports go (set by the view; none: a report is refused and logged).
    std::unique_ptr<LogReportChannel> logReportChannel;
    // The settings the pages show (SetShownSettings).
    FileManager *shownSettings = nullptr;
    // The slots of the screens table's rows that name no slot member, by row (sized once, never
    // moved: boxSlots holds their addresses).
    std::vector<QmlBoxSlot> rowSlots;
    // The settings the pages show: the view's, or the first values before the view gives its own.
    const FileManager &ShownSettings() const;
    // Gives the opened page (its document's name, as "configuration_coordonnees") the values of the
    // settings the settings table places on it: on its bridge when the bridge declares the property,
    // in "pageSettings" otherwise; and, bound on the root context as "pageRows", the settings whose rows
    // carry their label, in the table's order (each a map of "property", "text", "enabledWith", "kind"
    // ("flag", "number" or "choice"), "place" (its place among the rows), "whole", "lowest", "highest"
    // and "choices"), which the page's shared rows (ConfigSettingRows.qml) lay out as check boxes,
    // sliders and lists.
    void WritePageSettings(const QString &document, QObject *bridge);
    // What each visible page showed at the last controller call, to tell a user change from a page
    // merely being looked at (forgotten when the page's window goes).
    struct PageSnapshot {
        QPointer<QWindow> window;
        QHash<QByteArray, QVariant> values;
    };
    std::vector<PageSnapshot> pageSnapshots; // one per row of the screens table
    // The label font editor: the class and colour (packed 0xBBGGRRFF) in place before the first
    // colour chosen since it opened; "Cancel " puts the colour back. -1: no colour chosen.
    int fontEditorClass = -1;
    quint32 fontEditorColourAtOpen = 0;
    // The page values of the 3D options, modules, galaxy catalogue and log report pages (written after
    // the common properties).
    void Write3DOptionsValues(QObject *bridge, const Page3DValues &values) const;
    static void WriteModulesValues(QObject *bridge, const std::vector<DefVersions> &catalogue,
                                   const std::vector<DefVersions> &installed);
    static void WriteGalaxyCatalogueValues(QObject *bridge, const QString &dataDirectory);
    static void WriteLogValues(QObject *bridge, const QString &dataDirectory);
    // Opens a page of object names (comets, asteroids, satellites): every name the elements give
    // (listProperty) and the names chosen (chosenProperty), no element picked.
    void DisplayObjectList(ConfigurationPage page, const QStringList &all, const std::vector<QString> &chosen,
                           const char *listProperty, const char *chosenProperty, bool returnToHub);
    // ==== end of this group

    // ==== news (the news box of one news article)
    static constexpr int News2BoxWidth = 300;  // pixels
    static constexpr int News2BoxHeight = 200; // pixels
    int news2Sequence = 0;                     // numbers the news box requests
    // Opens the news box ("qrc:///qml/news2.qml", bridge anchorNews2) with the article's HTML text;
    // the box shown is closed at once and the new window created 200 ms later at screen position
    // (x, y), pixels, 300 x 200; only the newest request creates a window.
    void ShowNews2(const QString &text, int x, int y);
    // The news box timer's work for request number sequence.
    void ShowNews2Timeout(int x, int y, int sequence);
    // ==== end of this group

  private:
    // WindowMovements' steps (ClassMenusQML_movements.cpp). The strip's vertical movement (the strip
    // closed once not shown); true when it was handled.
    bool MoveStrip(QWindow *window, bool shown, double mouse);
    // A box kept at its size, raised once, and put back at its place.
    void KeepBoxSizeAndPlace(QWindow *window, bool shown);
    // The box's slide in or out (name: the box as the log calls it); out of sight, the box is closed
    // and shown cleared. True while it moves or once it closed.
    bool SlideBox(QWindow *window, bool &shown, const QString &name);
};

// True when the folder of the second part of the Gaia catalogue under the data directory
// ("/cat/Gaia_EDR3_part_2") holds at least one ".dat" file.
bool IsGaiaEdr3Part2Installed(const QString &dataDirectory);

// The one screen manager (null before the main view creates it and after its destruction).
extern ClassMenusQML *MenusQML;
