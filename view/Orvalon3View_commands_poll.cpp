// Command polls of the calculation tick: the star-catalogue page, the 3D and
// planet display pages, the date page, the animation page and the touch menus.
// Every poll follows the rules of view/CommandPoll.h.
#include "view/Orvalon3View.h"

#include "app/Questions.h"
#include "screens/ClassMenusQML.h"
#include "screens/ScreenTable.h"
#include "view/CommandPoll.h"
#include "view/CommandRules.h"
#include "view/ConfigurationCall.h"
#include "view/DateStepping.h"

#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QQmlPropertyMap>

using namespace commandpoll;

namespace
{

// The Gaia EDR3 level-2 catalogue files are installed: "/cat/Gaia_EDR3_part_2" holds ".dat" files.
bool gaiaEdr3Part2Installed(const QString &dataDirectory)
{
    const QDir folder(dataDirectory + QStringLiteral("/cat/Gaia_EDR3_part_2"));
    return folder.exists() && !folder.entryList({QStringLiteral("*.dat")}, QDir::Files).isEmpty();
}

} // namespace

void QOrvalon3View::WriteSettingsNow()
{
    ModifyCFGFiles(MainSettingsFile, SauvegardeCFG(MainSettingsFile));
}

void QOrvalon3View::RebaseSimulatedClock()
{
    const double ms = static_cast<double>(elapsedClock.elapsed());
    SetTimeBase(ms,
                observationJd + (static_cast<double>(elapsedClock.elapsed()) - ms) * timeRate / 86400000.0);
}

void QOrvalon3View::ClockFromDateFields()
{
    SetObservationJd(JulianDayOfDateFields(*this));
    SetTimeBase(elapsedClock.isValid() ? static_cast<double>(elapsedClock.elapsed()) : 0.0, observationJd);
}

// Star-catalogue page: "gaia_edr3_telechargement" asks for and installs the Gaia level-2 modules.
void QOrvalon3View::PollStarCataloguePage()
{
    QObject *bridge =
        PolledBridge(MenusQML, &ClassMenusQML::anchorConfiguration, &ClassMenusQML::starCataloguePage);
    if (!bridge)
        return;
    if (!ClearIfEquals(bridge, "commande", "gaia_edr3_telechargement"))
        return;

    // The question does not hold the tick: the modules are installed when the user answers Yes, and a
    // word that comes while it waits is dropped.
    if (gaiaQuestionOpen)
        return;
    gaiaQuestionOpen = true;
    QPointer<QOrvalon3View> self(this);
    AskQuestion(this, title,
                tr("The Gaia EDR3 catalogue level 2 is not installed on this storage "
                   "unit. Do you want to download the "
                   "modules Gaia_EDR3_part_2.zip and Gaia_EDR3_part_3.zip ?"),
                [self](bool yes) {
                    if (!self)
                        return;
                    self->gaiaQuestionOpen = false;
                    if (yes && !self->closing)
                        self->InstallGaiaLevels();
                });
}

void QOrvalon3View::InstallGaiaLevels()
{
    const QString part2 = FindModuleName(QStringLiteral("Gaia_EDR3_part_2"));
    const QString part3 = FindModuleName(QStringLiteral("Gaia_EDR3_part_3"));
    if (part2.isEmpty() || part3.isEmpty()) {
        Trace(QStringLiteral("ERROR: Can't find the Gaia EDR3 modules in the online modules list !"));
        return;
    }
    // Both packs in one run; the flags follow at the tick that sees it ended.
    const auto takeUp = [this] {
        if (gaiaEdr3Part2Installed(RepertoireDonnees)) {
            GaiaPartie2 = true;
            Trace(QStringLiteral("Gaia EDR3 levels 2 and 3 catalogues installed"));
            if (QObject *b = MenusQML ? MenusQML->anchorConfiguration : nullptr) {
                Write(b, "gaia_part2", true);
                // The page shows level 2 ticked from its settings.
                MenusQML->pageSettings->insert(QStringLiteral("tycho2"), true);
            }
        } else {
            Trace(QStringLiteral("ERROR: Gaia EDR3 level 2 catalogue is still not installed !"));
        }
        WriteSettingsNow();
    };
    if (InstallModules(QStringList{part2, part3}, QString(), [takeUp](bool) { takeUp(); }))
        takeUp();
}

// 3D display page and planet display page: values copied into the settings on every tick.
void QOrvalon3View::Poll3DDisplayPage()
{
    if (!MenusQML)
        return;
    QObject *bridge = MenusQML->anchorConfiguration;
    if (BoxIsPolled(MenusQML->display3DPage.window, bridge)) {
        screen_luminosity = ReadFloat(bridge, "screen_luminosity");
        CastShadows = MenusQML->pageSettings->value(QStringLiteral("ombres_portees")).toBool();
    }
    if (BoxIsPolled(MenusQML->planetsDisplayPage.window, bridge))
        CloudShadows = MenusQML->pageSettings->value(QStringLiteral("ombre_nuages")).toBool();
}

// Date page: "commandeHD" steps the observing date by one unit (emptied when a word was there).
void QOrvalon3View::PollObservationDatePage()
{
    // The word shares its change signal with the page's date fields: emptying it on every tick
    // would make each field read its value again 50 times a second and drop what is being typed.
    const auto [bridge, text] =
        PolledCommand(MenusQML, &ClassMenusQML::anchorObservation, &ClassMenusQML::observationDatePage,
                      "commandeHD", Reading::Keep);
    if (text.isEmpty())
        return;
    Clear(bridge, "commandeHD");

    commandrules::CivilDate date{Annee, Mois, Jour, Heure, Minute, Seconde};
    commandrules::ApplyDateStepWord(text, date);
    SetObservationJd(commandrules::NormaliseObservationDate(*this, date));
    SetDateFields(date.year, date.month, date.day, date.hour, date.minute, date.second);
    ForceRedraw();

    Write(bridge, "currentIndexJour", static_cast<int>(Jour));
    if (Mois >= 1.0 && Mois <= 12.0)
        WriteText(bridge, "currentIndexMois", TranslatedMonthNames().at(static_cast<qsizetype>(Mois) - 1));
    WriteText(bridge, "currentIndexAnnees", commandrules::YearText(Annee));
    Write(bridge, "currentHou", static_cast<int>(Heure));
    Write(bridge, "currentMin", static_cast<int>(Minute));
    Write(bridge, "currentSec", static_cast<int>(Seconde));
}

void QOrvalon3View::ShowAnimationRate()
{
    if (MenusQML)
        WriteText(MenusQML->anchorConfiguration, "animation_x", commandrules::AnimationRateText(timeRate));
}

// Animation page: the slide gesture, then the first matching word of "commande_animation", read afresh
// before each test; the served word is logged and emptied; an unknown word stays.
void QOrvalon3View::PollAnimationPage()
{
    QObject *bridge =
        PolledBridge(MenusQML, &ClassMenusQML::anchorConfiguration, &ClassMenusQML::animationPage);
    if (!bridge)
        return;
    QmlBoxSlot &page = MenusQML->animationPage;

    if (MenusQML->WindowMovements(page.window, page.shown, ReadDouble(bridge, "mouse")))
        Write(bridge, "mouse", 0.0);
    if (!MenusQML)
        return;

    const auto served = [&](const char *logLine) {
        qDebug().noquote() << logLine;
        Clear(bridge, "commande_animation");
    };
    if (Equals(ReadText(bridge, "commande_animation"), "Anim_-")) {
        DecreaseTimeSpeed();
        ShowAnimationRate();
        served("Play -");
    } else if (Equals(ReadText(bridge, "commande_animation"), "Anim_Stop")) {
        SetNormalTimeRate();
        ShowAnimationRate();
        served("Anim stop");
    } else if (Equals(ReadText(bridge, "commande_animation"), "Anim_+")) {
        IncreaseTimeSpeed();
        ShowAnimationRate();
        served("play + ");
    } else if (Equals(ReadText(bridge, "commande_animation"), "Stop_Time")) {
        SetTimeRate(0.0);
        ShowAnimationRate();
        SetTimeBase(static_cast<double>(elapsedClock.elapsed()), observationJd);
        served("Stop time");
    } else if (Equals(ReadText(bridge, "commande_animation"), "Invert_Play")) {
        RebaseSimulatedClock();
        served("invert");
    } else if (Equals(ReadText(bridge, "commande_animation"), "Set")) {
        SetTimeRate(ReadText(bridge, "animation_x").toDouble());
        RebaseSimulatedClock();
        served("Set");
    }
}

// Touch menus (layouts 4 and 8): "command" of AnchorMenuAndroid, clear first, every word compared in
// order.
void QOrvalon3View::HandleTouchMenuCommand()
{
    const QString text = TakeTouchMenuCommand();
    if (!text.isEmpty())
        RunTouchMenuWord(text);
}

// The touch menus' command, taken from the bridge while the layout's menus are up; empty: none.
QString QOrvalon3View::TakeTouchMenuCommand()
{
    if (LancerLeCours || closing || !MenusQML || !MenusQML->touchMenuShown)
        return QString();
    ClassMenusQML &m = *MenusQML;
    const auto up = [](const QmlBoxSlot &box, bool shown) {
        return box.window && box.window->isVisible() && shown;
    };
    if (ModeMenu == 4) {
        if (!up(m.touchMenu1, m.compactMenuShown) || !up(m.touchMenu2, m.secondaryMenuShown))
            return QString();
    } else if (ModeMenu == 8) {
        if (!up(m.touchMenuFull, m.fullMenuShown))
            return QString();
    } else {
        return QString();
    }
    QObject *bridge = m.anchorMenuAndroid;
    if (!bridge)
        return QString();
    return TakeCommand(bridge, "command");
}

// What a word of the touch menus does: every word compared in order.
void QOrvalon3View::RunTouchMenuWord(const QString &text)
{
    const auto closeTouchMenusWhenFull = [this] {
        if (MenusQML && MenusQML->fullMenuShown) {
            MenusQML->CloseAndroidMenus();
            MenusQML->touchMenuShown = false;
        }
    };
    DispatchAll(text,
                {
                    {"load", [this] { SetLoadConfigurationRequest(true); }},
                    {"save", [this] { SaveConfigurationFile(); }},
                    {"exit",
                     [this] {
                         if (MenusQML)
                             MenusQML->exitRequested = true;
                     }},
                    {"back",
                     [this] {
                         if (MenusQML) {
                             MenusQML->CloseAndroidMenus();
                             MenusQML->touchMenuShown = false;
                         }
                     }},
                    {"dss", [this] { OpenScreen(*this, ScreenRowOf(ConfigurationPage::SkySurvey), false); }},
                    {"ephemerides",
                     [&] {
                         if (MenusQML)
                             MenusQML->ShowEphemeridesBox(TranslatedMonthNames(), static_cast<int>(Mois),
                                                          static_cast<int>(Annee));
                     }},
                    {"eyefields",
                     [this] {
                         if (!MenusQML)
                             return;
                         MenusQML->CloseAll();
                         MenusQML->hubShown = false;
                         MenusQML->DisplayOculaires(false);
                     }},
                    {"consts", [this] { ToggleConstellations(); }},
                    {"constsn", [this] { ToggleConstellationsNames(); }},
                    {"starsn", [this] { ToggleStarsNames(); }},
                    {"planetsn", [this] { TogglePlanetsNames(); }},
                    {"nebulaen", [this] { ToggleDeepSkyObjectsNames(); }},
                    {"cometsn", [this] { ToggleComets(); }},
                    {"asteroidsn", [this] { ToggleAsteroids(); }},
                    {"day", [this] { ToggleGradientSky(); }},
                    {"landscape", [this] { ToggleLandscape(); }},
                    {"coords", [this] { ToggleGrids(); }},
                    {"orbits", [this] { ToggleOrbits(); }},
                    {"news2", [this] { ToggleNewsOnMap(); }},
                    {"settings", [this] { OpenConfigurationMenu(); }},
                    {"mode", [this] { ModeSwitch(); }},
                    {"location", [this] { OpenObservationMenu(); }},
                    {"compass", [this] { ToggleVirtualReality(); }},
                    {"find", [this] { OpenSearchMenu(RiseTransitSetRows(observationJd, true)); }},
                    {"presentation",
                     [&] {
                         closeTouchMenusWhenFull();
                         OpenPresentationBox(showPresentation);
                     }},
                    {"animations",
                     [this] {
                         if (MenusQML)
                             MenusQML->ShowAnimationMenu(0, timeRate, timeReversed, false);
                     }},
                    {"nightmode", [this] { ToggleNightMode(); }},
                    {"help", [this] { OpenDocumentation(); }},
                    {"camera",
                     [&] {
                         closeTouchMenusWhenFull();
                         OpenScreen(*this, ScreenRowOf(ConfigurationPage::Camera), false);
                     }},
                    {"zoom_1x", [this] { ResetZoom(); }},
                    {"play-", [this] { DecreaseTimeSpeed(); }},
                    {"stop", [this] { SetNormalTimeRate(); }},
                    // The tick goes on to its end after "realtime" as after any word: its end takes the time
                    // step's reference afresh, and the positions are computed for the new time in this tick.
                    {"realtime", [this] { SetCurrentTime(); }},
                    {"play", [this] { IncreaseTimeSpeed(); }},
                    {"reverse",
                     [this] {
                         SetTimeReversed(!timeReversed);
                         RebaseSimulatedClock();
                     }},
                });
}
