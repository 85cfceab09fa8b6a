// The 20 ms calculation tick: guard and back-off (TickRules), luminosity, star
// levels, the time step, the touch menu, the screen commands, the reactions to
// changed settings, the deferred save and exit, real time, the pending mode
// switch and the centred constellation.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "ephemeris/ConstellationNameTables.h"
#include "screens/ClassMenusQML.h"
#include "solarsystem/TilePyramid.h"
#include "view/ConfigurationCall.h"

#include <QHash>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace
{

const QString WatchdogLine = QStringLiteral("WARNING: changingMode watchdog — forced reset");
const QString EdscLoadError = QStringLiteral("ERROR: Can't load the EDSC catalog");

// Closes a screen window and deletes it with its component.
void discardBox(QmlBoxSlot &box)
{
    if (box.window) {
        box.window->close();
        box.window->deleteLater();
    }
    if (box.component)
        box.component->deleteLater();
    box = QmlBoxSlot{};
}

} // namespace

void QOrvalon3View::SetModeSwitchRequest(int request)
{
    modeSwitchRequest = request;
}

void QOrvalon3View::SetLoadConfigurationRequest(bool request)
{
    loadConfigurationRequest = request;
}

void QOrvalon3View::ForceRedraw()
{
    forceRedraw = true;
}

void QOrvalon3View::processCalculations()
{
    // The view's busy flag mirrors the guard of the rules for the other concerns that read it.
    const bool nested = tickRules.running;
    if (!nested)
        calculationBusy = true;
    struct BusyMirror {
        QOrvalon3View *view;
        bool nested;
        ~BusyMirror()
        {
            if (!nested)
                view->calculationBusy = false;
        }
    } mirror{this, nested};

    tickRules.clockMs = [this] { return elapsedClock.isValid() ? elapsedClock.elapsed() : qint64(0); };
    TickStartCopies start;
    bool wireframe = false;

    TickPhases phases;
    phases.firstTick = [this] {
        tickRules.useEdscCopy = UseEDSC;
        tickRules.highTexturesCopy = AndroidHighTextures;
        tickRules.showPresentationCopy = showPresentation;
        ForgetStarLevelInputs();
    };
    phases.startCopies = [this, &start, &wireframe] {
        start.modes = ModeMenu;
        start.wireframe = primitiveMode == 3;
        start.timeRate = timeRate;
        start.atmospheres = Atmospheres;
        start.reflection = Reflection;
        start.gps = UseGps;
        start.realTime = RealTime;
        start.geologicMoon = geologic_moon;
        start.language = Language;
        start.fpsLimit = fps_limit;
        wireframe = start.wireframe;
    };
    phases.closing = [this] { return closing; };
    phases.forcedReset = [this] {
        modeSwitchInProgress = false;
        Trace(WatchdogLine, 0);
    };
    phases.beforeTimeStep = [this] {
        // Luminosity.
        LuminosityInputs in;
        in.current = sceneLuminosity;
        in.target = screen_luminosity;
        in.homeBoxShown = MenusQML && MenusQML->presentationShown;
        in.dimming = ModeMenu == 5 && MenusQML && MenusQML->touchMenuShown && !MenusQML->presentationShown;
        in.changingMode = changingMode;
        sceneLuminosity = TickRules::NextLuminosity(in);
        // Fade-in of the two finest tile grids.
        if (tilePyramid) {
            for (int level = 3; level <= 4; ++level)
                for (float &fade : tilePyramid->levels[size_t(level - 1)].reliefFade)
                    fade = std::min(1.0f, fade + 0.3f);
        }
        // Star brightness levels.
        StarBrightnessLevels();
        // Small ramps.
        StepTouchMenuFade();
        constellationReveal = std::min(50.0f, constellationReveal + 0.4f);
        forceRedraw = false;
    };
    phases.body = [this, &start, &wireframe](float dt) { return TickBody(dt, start, wireframe); };
    phases.afterReference = [this] { CentredConstellationStep(); };

    tickRules.Run(images, changingMode, phases);
    // A resting graphics tick runs here, after the calculations it looks at.
    if (graphicsResting && !nested)
        processGraphics();
}

bool QOrvalon3View::TickBody(float dt, TickStartCopies &start, bool &wireframe)
{
    // The asteroids and comets read since, placed by this tick's time step.
    TakeSmallBodiesWhenRead();
    // The time step.
    updated(dt);
    // Name-length sums of the selection lists.
    start.listSums[0] = SelectionLengthSum(ListeSatellites);
    start.listSums[1] = SelectionLengthSum(ListeCometes);
    start.listSums[2] = SelectionLengthSum(ListeAsteroides);
    // Device position (the source is made once, when first wanted) and orientation.
    if (UseGps && !positionSourceTried)
        StartPositionSource();
    if (VirtualRealityPlanetarium && Planetarium && firstFrameDrawn)
        DeviceOrientationStep();
    // Touch menus, before the configuration controller.
    ClassMenusQML *menus = MenusQML;
    if (!LancerLeCours && !closing && menus && menus->touchMenuShown) {
        const bool compactUp = menus->touchMenu1.IsUp() || menus->touchMenu2.IsUp();
        if ((ModeMenu == 4 && compactUp) || (ModeMenu == 8 && menus->touchMenuFull.IsUp()))
            HandleTouchMenuCommand();
    }
    // The telescope's pending connection and the mount stopped with its hand controller.
    TelescopeTick();
    if (firstFrameDrawn) {
        PollScreens(menus, start, wireframe);
        // End of the polling.
        if (closing) {
            close();
            return false;
        }
        if (menus) {
            if (TickRules::SaveDue(menus->saveRequested, images)) {
                menus->saveRequested = false;
                ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
            }
            if (menus->exitRequested) {
                // The tick stays incomplete: the view closes.
                menus->exitRequested = false;
                menus->CloseAll();
                CloseSplash();
                close();
                return false;
            }
        }
    }
    FollowRealTimeSwitch(start, menus);
    // Mode switch request.
    if ((modeSwitchRequest == 1 && !Planetarium) || (modeSwitchRequest == 2 && Planetarium))
        ModeSwitch();
    modeSwitchRequest = 0;
    return true;
}

// The screens' polls of a tick once the first frame is drawn (menus: the screen manager, null before
// it exists): the upkeep of the boxes, the configuration controller, the settings' reactions and the
// screen commands.
void QOrvalon3View::PollScreens(ClassMenusQML *menus, const TickStartCopies &start, bool &wireframe)
{
    // Frame-dependent upkeep and the screen commands.
    if (menus) {
        if (menus->logoBox.window)
            discardBox(menus->logoBox);
        if (menus->boxShown || menus->homeBox.window || menus->downloadsBox.window || changingMode) {
            menus->touchMenuShown = false;
            menus->compactMenuShown = false;
        }
        menus->slideSpeed = animation_fenetres ? 20 : 1000;
        // The strip's expanded state is the setting, saved with the others.
        if (menus->strip.window)
            StatusLine = menus->stripUp;
        PollStarCataloguePage();
        if (menus->boxShown || menus->presentationShown || menus->infoBoxShown || menus->searchBoxShown)
            RunConfigurationController(*this, wireframe);
        SettingsChangeReactions(start, wireframe);
        if (menus->boxShown || menus->presentationShown || menus->infoBoxShown || menus->searchBoxShown) {
            PollFontPages();
            PollObservationDatePage();
            PollHomeAndMessageBoxes();
            Poll3DDisplayPage();
            PollEphemerides();
            PollInformationBoxes();
            PollTelescopePages();
            PollEyepieceEditor();
            PollSearchBox();
            PollAnimationPage();
            PollMaintenancePage();
        } else if (menus->searchSimplified) {
            // The simplified find box raises none of the box flags: it is served on its own.
            PollSearchBox();
        }
    }
}

// Real time switched on or off since the tick's start (start.realTime): the clock taken from the
// system, or the simulated clock going on from the instant shown; it stands while the date page is up.
void QOrvalon3View::FollowRealTimeSwitch(const TickStartCopies &start, ClassMenusQML *menus)
{
    // Real time.
    if (RealTime) {
        if (!start.realTime) {
            SetCurrentTime();
            CalculPositions(Planetarium, images, locked.index, locked.kind, false, mvpMatrix,
                            UtiliserFichiersEphemerides);
        }
    } else {
        // Real time switched off in this tick: the simulated clock goes on from the instant shown,
        // at its rate, instead of jumping to where the rate would have carried it since its base.
        if (start.realTime)
            RebaseSimulatedClock();
        if (menus && menus->observationDatePage.window && menus->observationDatePage.window->isVisible()) {
            // The clock stands while the date is edited, at the date the page shows: a time command
            // (a rate, the direction) then runs from it.
            SetTimeAnimating(false);
            ClockFromDateFields();
        }
    }
}

void QOrvalon3View::SettingsChangeReactions(const TickStartCopies &start, bool &wireframe)
{
    ClassMenusQML *menus = MenusQML;
    // The presentation box switched on: the settings file is written once, at the switch.
    if (tickRules.PresentationSwitchedOn(showPresentation)) {
        ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
        presentationRequest = true;
    }
    SyncQmlOverlay();
    // Selection lists whose names changed: satellites, then asteroids, then comets.
    if (SelectionLengthSum(ListeSatellites) != start.listSums[0])
        RebuildSelectionIndexes(0);
    if (SelectionLengthSum(ListeAsteroides) != start.listSums[2])
        RebuildSelectionIndexes(2);
    if (SelectionLengthSum(ListeCometes) != start.listSums[1])
        RebuildSelectionIndexes(1);
    // Render mode.
    SetPrimitiveMode(wireframe ? 3 : 5);
    // Layout.
    if (ModeMenu != start.modes) {
        BuildIconBar(ModeMenu, false);
        CreateMenuBar();
    }
    // Frame rate.
    const int interval = TickRules::GraphicsTimerInterval(start.fpsLimit, fps_limit);
    if (interval >= 0 && graphicsTimer)
        graphicsTimer->setInterval(interval); // restarts a running timer, keeps a resting one stopped
    // Atmospheres or reflections in navigation 3D: Venus, the Earth and Titan, made with them, are
    // released, then the meshes are selected and made again with the new values; the GL context is
    // current for the release and the loads.
    if (!Planetarium && (Atmospheres != start.atmospheres || Reflection != start.reflection)) {
        if (menus && images_depuis_debut > 50)
            ShowLoadingWindow(false);
        ResourceContextCheck();
        BodyNeedFlags released = bodyNeedFlags;
        released[NeedFlag::Venus] = released[NeedFlag::Earth] = released[NeedFlag::Titan] = false;
        CreateMeshes(released);
        SelectMeshes();
        CreateMeshes(bodyNeedFlags);
    }
    // Geologic map of the Moon: the level-1 surface textures are dropped and reloaded when needed.
    if (geologic_moon != start.geologicMoon && tilePyramid) {
        if (context())
            makeCurrent();
        tilePyramid->geologicMoon = geologic_moon;
        tilePyramid->ReleaseLevelTextures(1, 1);
    }
    // GPS switched on: the next fix is taken without smoothing.
    if (UseGps && !start.gps)
        SetFirstPositionFix(true);
    // Language.
    if (Language != start.language) {
        SetSpeechLocale();
        InstallTranslation();
        PresentationLanguageChanged();
        // The options page comes back in the new language; closing it then brings the hub back.
        if (menus && menus->optionsPage.window && menus->optionsPage.window->isVisible())
            ShowOptionsPage(true);
        BuildIconBar(ModeMenu, true);
        CreateMenuBar();
        SetupFonts();
    }
    // Configuration file dialog asked for by a menu or a screen.
    if (loadConfigurationRequest) {
        loadConfigurationRequest = false;
        LoadConfigurationFile();
    }
    // Time rate: the clock is rebased so the simulated date goes on from where it stands.
    if (timeRate != start.timeRate) {
        const double ms = double(elapsedClock.isValid() ? elapsedClock.elapsed() : 0);
        const double again = double(elapsedClock.isValid() ? elapsedClock.elapsed() : 0);
        SetTimeBase(ms, JourJulien + (again - ms) * timeRate / 86400000.0);
    }
    // EDSC catalogue switched.
    if (UseEDSC != tickRules.useEdscCopy) {
        tickRules.useEdscCopy = UseEDSC;
        if (UseEDSC)
            for (quint32 zone = 1; zone <= 60; ++zone)
                if (!LoadEDSCZone(RepertoireDonnees, zone))
                    Trace(EdscLoadError, 0);
    }
    if (AndroidHighTextures != tickRules.highTexturesCopy)
        tickRules.highTexturesCopy = AndroidHighTextures;
    // The information box of a newly selected object, once ten repaints have passed and neither the
    // configuration hub nor the full find-an-object box is up.
    if (infoBoxRequest && infoBoxDelay > 10 && menus && !menus->hubShown && !menus->searchBoxShown)
        OpenRequestedInformationBox();
}

int QOrvalon3View::FitInformationBoxWidth()
{
    const int viewWidth = LargeurVue > 0 ? int(LargeurVue) : width();
    if (InformationBoxWidth < 30 || InformationBoxWidth > viewWidth)
        InformationBoxWidth = 600;
    return InformationBoxWidth;
}

void QOrvalon3View::OpenRequestedInformationBox()
{
    FitInformationBoxWidth();
    // A pending long press does not open the object menu over the box.
    const auto now = [this] { return elapsedClock.isValid() ? elapsedClock.elapsed() : qint64(0); };
    EndPointerPress();
    SetLastInteraction(now());
    // With the web view the Infos tab shows the article itself; without it the rich-text box.
    if (WebViewActive)
        MenusQML->DisplayQMLBox(QString(), nightFactor == 0.3f, WebViewActive, false, fonts_size,
                                InformationBoxWidth);
    else
        MenusQML->DisplayQMLBox(QString(), QString(), fonts_size, nightFactor == 0.3f, InformationBoxWidth);
    SetInfoBoxRequest(false);
    EndPointerPress();
    ForceInfoBoxRefresh();
    SetLastInteraction(now());
}

void QOrvalon3View::RebuildSelectionIndexes(int list)
{
    // Every name of the list is mapped again, in the user's order, to the first record of that name
    // (letter case ignored, as at start and after a reload of the element files). A name without a
    // record keeps its place and gets no index: it is neither computed nor drawn, no other record is
    // drawn under it, and it stays in the user's list.
    MapObjectList(list);
    MapDisplayedObjects();
}

void QOrvalon3View::CentredConstellationStep()
{
    if (!ConstellationsDrawings) {
        chosenConstellation = -1;
        constellationLineIntensity = 0.0f;
        return;
    }
    if (LargeurVue <= 0 || HauteurVue <= 0)
        return; // no window size yet
    double longitude = 0.0, latitude = 0.0;
    EcranVersCielDouble(longitude, latitude, Planetarium, nullptr, false, LargeurVue / 2.0, HauteurVue / 2.0);
    int nearest = -1;
    double best = 0.0;
    for (int n = 0; n < int(ConstellationNames.size()); ++n) {
        const DefConstellation &c = ConstellationNames[size_t(n)];
        const double l = Planetarium ? c.Azimut : c.AscensionDroite;
        const double b = Planetarium ? c.Hauteur : c.Declinaison;
        const double dl = ReplierAngle(l - longitude);
        const double distance = std::sqrt(dl * dl + (b - latitude) * (b - latitude));
        if (nearest < 0 || distance < best) {
            nearest = n;
            best = distance;
        }
    }
    if (vision_centrale) {
        if (nearest >= 0) {
            chosenConstellation = nearest;
            constellationLineIntensity += 0.05f;
            if (nearest != tickRules.previousConstellation) {
                tickRules.previousConstellation = nearest;
                constellationLineIntensity = 0.0f;
                constellationReveal = 0.0f;
            }
        }
    } else {
        constellationLineIntensity = 1.0f;
    }
    constellationLineIntensity =
        std::min(1.0f, constellationLineIntensity * TickRules::ArtworkZoomFactor(FieldOfView));
}

void QOrvalon3View::BeginModeChange()
{
    changingMode = true;
    tickRules.changingModeTicks = 0;
    modeSwitchInProgress = true;
}

void QOrvalon3View::EndModeChange()
{
    changingMode = false;
}

void QOrvalon3View::SetSceneLuminosity(float luminosity)
{
    sceneLuminosity = luminosity;
}

void QOrvalon3View::RequestPresentation()
{
    presentationRequest = true;
}

void QOrvalon3View::SetInformationBoxWidth(int width)
{
    InformationBoxWidth = width;
}
