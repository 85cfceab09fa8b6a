// Toggles, time controls, view controls and box openers called by the icon
// bars and the menu bar: the toggles change their settings and save them, the
// time controls change the rate on a continuous simulated clock, the view
// controls turn, flip or reset the view, the openers open their box through the
// screen manager.
#include "view/Orvalon3View.h"

#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "view/DateStepping.h"
#include "view/InteractionRules.h"

#include <QDebug>

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QMetaObject>
#include <QStandardPaths>

#include <array>
#include <utility>

namespace
{

constexpr float kNightModeFactor = 0.3f; // scene brightness factor in night mode

} // namespace

// --- Settings saving of the toggles.
static void saveToggle(QOrvalon3View &view)
{
    if (!view.MainSettingsFile.isEmpty())
        view.ModifyCFGFiles(view.MainSettingsFile, view.SauvegardeCFG(view.MainSettingsFile));
}

// --- View controls.
void QOrvalon3View::ScrollUp()
{
    Rotations(1, false, false, false, 0.0, double(0.02f) * FieldOfView);
}
void QOrvalon3View::ScrollDown()
{
    Rotations(1, false, false, false, 0.0, -double(0.02f) * FieldOfView);
}
void QOrvalon3View::ScrollLeft()
{
    Rotations(1, false, false, false, -double(0.02f) * FieldOfView, 0.0);
}
void QOrvalon3View::ScrollRight()
{
    Rotations(1, false, false, false, double(0.02f) * FieldOfView, 0.0);
}
// Preset directions: LookTowards acts in the planetarium only.
void QOrvalon3View::ViewNorth()
{
    LookTowards(double(0.01f), double(0.2f));
}
void QOrvalon3View::ViewEast()
{
    LookTowards(units::HalfPi, double(0.2f));
}
void QOrvalon3View::ViewSouth()
{
    LookTowards(3.151592653589793, double(0.2f));
}
void QOrvalon3View::ViewWest()
{
    LookTowards(4.71238898038469, double(0.2f));
}
void QOrvalon3View::ViewZenith()
{
    LookTowards(double(0.01f), 1.4707963705062865);
}

void QOrvalon3View::ResetZoom()
{
    SetFieldOfView(FrameState::DefaultFieldOfView);
    UpdateProjection(aspectRatio, 0.0f, 0.0f);
    if (elapsedClock.isValid())
        SetLastInteraction(elapsedClock.elapsed());
}

void QOrvalon3View::FlipChart()
{
    chartFlipped = !chartFlipped;
    UpdateProjection(aspectRatio, 0.0f, 0.0f);
}

// --- Toggles.
void QOrvalon3View::ToggleVirtualReality()
{
    if (Planetarium)
        SetVirtualRealityPlanetarium(!VirtualRealityPlanetarium);
    else
        VirtualRealitySolarSystem = !VirtualRealitySolarSystem;
    saveToggle(*this);
}

void QOrvalon3View::ToggleNewsOnMap()
{
    NewsOnMap = !NewsOnMap;
    RecomputePositionsNow();
    saveToggle(*this);
}

void QOrvalon3View::ToggleNightMode()
{
    SetNightModeFactor(interaction::NextNightModeFactor(nightModeFactor));
    nightFactor = nightModeFactor;
    if (ClassMenusQML *m = MenusQML) {
        m->anchorInformationsSups->setProperty("NightMode", nightModeFactor == 1.0f);
        m->anchorMenuAndroid->setProperty("nightmode", nightModeFactor != 1.0f);
    }
    saveToggle(*this);
}

void QOrvalon3View::ToggleConstellations()
{
    const interaction::ConstellationLayers next = interaction::NextConstellationLayers(
        {ConstellationsDrawings, ConstellationsFigures, ConstellationsBorders});
    ConstellationsDrawings = next.drawings;
    ConstellationsFigures = next.figures;
    ConstellationsBorders = next.borders;
    RecomputePositionsNow();
    saveToggle(*this);
}

void QOrvalon3View::ToggleConstellationsNames()
{
    int language = ConstellationsLanguage;
    bool shown = ConstellationsNames;
    interaction::NextConstellationNames(language, shown);
    ConstellationsLanguage = language;
    ConstellationsNames = shown;
    RecomputePositionsNow();
    saveToggle(*this);
}

void QOrvalon3View::ToggleStarsNames()
{
    int language = StarsNamesLanguage;
    bool shown = StarsNames;
    interaction::NextStarNames(language, shown);
    SetStarsNamesLanguage(language);
    StarsNames = shown;
    saveToggle(*this);
}

void QOrvalon3View::TogglePlanetsNames()
{
    SetPlanetsNames(interaction::NextPlanetNames(PlanetsNames));
    saveToggle(*this);
}

void QOrvalon3View::ToggleDeepSkyObjects()
{
    ObjetsCielProfond = !ObjetsCielProfond;
    saveToggle(*this);
}

void QOrvalon3View::ToggleDeepSkyObjectsNames()
{
    NomsObjetsCielProfond = !NomsObjetsCielProfond;
    saveToggle(*this);
}

void QOrvalon3View::ToggleComets()
{
    afficher_cometes = !afficher_cometes;
    if (afficher_cometes) {
        calculer_cometes = true;
        RecomputePositionsNow();
    }
    saveToggle(*this);
}

void QOrvalon3View::ToggleAsteroids()
{
    afficher_asteroides = !afficher_asteroides;
    if (afficher_asteroides) {
        calculer_asteroides = true;
        RecomputePositionsNow();
    }
    saveToggle(*this);
}

void QOrvalon3View::ToggleGradientSky()
{
    SetGradientSky(!GradientSky);
    saveToggle(*this);
}

void QOrvalon3View::ToggleLandscape()
{
    Landscape = !Landscape;
    if (Landscape)
        ShowLoadingForLongCommand(true);
    saveToggle(*this);
}

void QOrvalon3View::ToggleClouds()
{
    if (Planetarium) {
        if (cielnuageux) {
            SetCloudySky(false);
            ReleaseCloudTexture();
        } else {
            SetCloudySky(true);
        }
    } else {
        Atmospheres = !Atmospheres;
        ShowLoadingForLongCommand(false);
        // The atmosphere shells are rebuilt for the new choice (Earth, Venus and Titan meshes).
        SelectMeshes();
    }
    saveToggle(*this);
}

void QOrvalon3View::ToggleGrids(SkyGridIcon icon)
{
    interaction::StepGridIcon(Planetarium, icon, *this);
    RecomputePositionsNow();
}

void QOrvalon3View::ToggleOrbits()
{
    SetOrbitsShown(!AfficherOrbites);
    RecomputePositionsNow();
    saveToggle(*this);
}

void QOrvalon3View::ToggleSatellitesNames()
{
    afficher_sondes = !afficher_sondes;
    RecomputePositionsNow();
    saveToggle(*this);
    init();
}

// --- Time flow.
double QOrvalon3View::SimulatedJulianDay() const
{
    if (!elapsedClock.isValid())
        return timeBaseJd;
    return ContinuousJulianDay(timeBaseJd, timeBaseMs, double(elapsedClock.elapsed()), timeRate,
                               timeReversed);
}

// The time base restarts at the current date after a rate change, so that the date never jumps.
static void restartTimeBase(QOrvalon3View &view)
{
    view.SetTimeAnimating(true);
    view.SetRealTime(false);
    view.SetTimeBase(view.elapsedClock.isValid() ? double(view.elapsedClock.elapsed()) : 0.0,
                     view.observationJd);
    if (view.AnimationMethod == 2)
        view.SetAnimationStepCount(0);
}

void QOrvalon3View::IncreaseTimeSpeed()
{
    interaction::TimeRates r{timeRate, savedTimeRate};
    interaction::IncreaseTimeRate(r);
    SetTimeRate(r.rate);
    SetSavedTimeRate(r.saved);
    qDebug() << "Time speed" << timeRate;
    restartTimeBase(*this);
}

void QOrvalon3View::DecreaseTimeSpeed()
{
    interaction::TimeRates r{timeRate, savedTimeRate};
    interaction::DecreaseTimeRate(r);
    SetTimeRate(r.rate);
    SetSavedTimeRate(r.saved);
    restartTimeBase(*this);
}

void QOrvalon3View::SetNormalTimeRate()
{
    interaction::TimeRates r{timeRate, savedTimeRate};
    interaction::NormalTimeRate(r);
    SetTimeRate(r.rate);
    SetSavedTimeRate(r.saved);
    restartTimeBase(*this);
    MarkStarLevelsStale();
}

void QOrvalon3View::ReverseTime()
{
    // The date stays continuous: the time base restarts from the observing date, running the other way.
    SetTimeReversed(!timeReversed);
    restartTimeBase(*this);
}

// --- Box openers.
void QOrvalon3View::OpenObservationMenu()
{
    if (ClassMenusQML *m = MenusQML)
        m->ShowObservationMenu();
}

void QOrvalon3View::OpenConfigurationMenu()
{
    if (ClassMenusQML *m = MenusQML)
        m->ShowConfigurationMenu();
}

void QOrvalon3View::OpenSearchMenu(const QStringList &list)
{
    if (ClassMenusQML *m = MenusQML)
        m->ShowSearchMenu(list, false);
}

void QOrvalon3View::OpenPresentationBox(bool showPresentationAtStart)
{
    ClassMenusQML *m = MenusQML;
    if (!m || (m->homeBox.window && m->homeBox.window->isVisible()))
        return;
    // The news list is made off the GUI thread when the articles are read (at the first opening
    // when none were); today's events (today and tomorrow) are searched once, off the GUI thread.
    // Each fills the box when it has arrived.
    if (presentationNews.isNull() && !news2ListMaking.isRunning())
        StartNews2List();
    if (presentationEphemerides.isNull())
        StartPresentationEventsSearch();
    m->ShowPresentation(presentationNews, presentationEphemerides, showPresentationAtStart, fonts_size,
                        PresentationBoxPosX, PresentationBoxPosY, PresentationBoxDimX, PresentationBoxDimY,
                        screenOrientation);
}

void QOrvalon3View::StartPresentationEventsSearch()
{
    if (presentationEventsSearch.isRunning())
        return;
    connect(&presentationEventsSearch, &QFutureWatcher<QString>::finished, this,
            &QOrvalon3View::PresentationEventsArrived, Qt::UniqueConnection);
    presentationEventsLanguage = Language;
    const QDate today = ObserverClockNow().date();
    presentationEventsSearch.setFuture(StartEventsSearch(today.year(), today.month(), today.day()));
}

void QOrvalon3View::PresentationLanguageChanged()
{
    presentationEphemerides = QString();
    const ClassMenusQML *m = MenusQML;
    if (m && m->homeBox.window && m->homeBox.window->isVisible())
        StartPresentationEventsSearch();
}

void QOrvalon3View::PresentationEventsArrived()
{
    // Started before a change of language: its words are the old language's.
    if (presentationEventsLanguage != Language) {
        StartPresentationEventsSearch();
        return;
    }
    const QString text = presentationEventsSearch.result();
    // Searched: a day without events keeps an empty, non-null text, so that no second search starts.
    presentationEphemerides = text.isNull() ? QStringLiteral("") : text;
    if (ClassMenusQML *m = MenusQML)
        m->SetPresentationEphemerides(presentationEphemerides);
}

void QOrvalon3View::OpenEyepiecesBox()
{
    if (ClassMenusQML *m = MenusQML)
        m->DisplayOculaires(false);
}

// The settings snapshot of the cache folder, where a course keeps the settings it started with.
static QString CourseStartSnapshot()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/cfg.ini");
}

void QOrvalon3View::SaveCourseStart()
{
    const QString snapshot = CourseStartSnapshot();
    ModifyCFGFiles(snapshot, SauvegardeCFG(snapshot));
    savedViewState = {LongitudeObservateur, LatitudeObservateur, Annee,   Jour, Mois, Heure, Minute, Seconde,
                      FuseauHoraire,        AltitudeObservateur, timeRate};
    viewStateSaved = true;
}

void QOrvalon3View::RestoreCourseStart()
{
    if (!viewStateSaved)
        return;
    viewStateSaved = false;
    // The settings snapshot, only when it exists: a missing snapshot would reset every setting to its
    // default.
    const QString snapshot = CourseStartSnapshot();
    if (QFileInfo::exists(snapshot))
        ChargementCFG(snapshot);
    // The place, date and rate saved at the course start.
    SetObserverPlace(savedViewState[1], savedViewState[0]);
    SetDateFields(savedViewState[2], savedViewState[4], savedViewState[3], savedViewState[5],
                  savedViewState[6], savedViewState[7]);
    SetTimeZoneOffset(savedViewState[8]);
    SetObserverAltitude(savedViewState[9]);
    SetTimeRate(savedViewState[10]);
    // The clock goes on from the restored date.
    SetObservationJd(JulianDayOfDateFields(*this));
    SetTimeBase(elapsedClock.isValid() ? double(elapsedClock.elapsed()) : 0.0, observationJd);
}

QStringList QOrvalon3View::TranslatedMonthNames() const
{
    static const char *const names[12] = {
        QT_TRANSLATE_NOOP("QOrvalon3View", "January"),   QT_TRANSLATE_NOOP("QOrvalon3View", "February"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "March"),     QT_TRANSLATE_NOOP("QOrvalon3View", "April"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "May"),       QT_TRANSLATE_NOOP("QOrvalon3View", "June"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "July"),      QT_TRANSLATE_NOOP("QOrvalon3View", "August"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "September"), QT_TRANSLATE_NOOP("QOrvalon3View", "October"),
        QT_TRANSLATE_NOOP("QOrvalon3View", "November"),  QT_TRANSLATE_NOOP("QOrvalon3View", "December")};
    static const char *const alternative[12] = {QT_TRANSLATE_NOOP("QOrvalon3View", "january_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "february_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "march_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "april_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "may_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "june_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "july_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "august_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "september_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "october_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "november_alt"),
                                                QT_TRANSLATE_NOOP("QOrvalon3View", "december_alt")};
    QStringList out;
    for (int i = 0; i < 12; ++i)
        out << MenuText(Language == 5 ? alternative[i] : names[i]);
    return out;
}

void QOrvalon3View::SetConstellationsLanguage(int language)
{
    ConstellationsLanguage = language;
}

void QOrvalon3View::SetVirtualRealitySolarSystem(bool on)
{
    VirtualRealitySolarSystem = on;
}

void QOrvalon3View::ShowPickedKind(int list, bool show)
{
    // The selection lists' numbers: satellites, comets, asteroids; each with its display and computing.
    static constexpr std::array<std::pair<bool FileManager::*, bool FileManager::*>, 3> switches{{
        {&FileManager::afficher_sondes, &FileManager::calculer_sondes},
        {&FileManager::afficher_cometes, &FileManager::calculer_cometes},
        {&FileManager::afficher_asteroides, &FileManager::calculer_asteroides},
    }};
    const auto &[shown, computed] = switches[std::size_t(list)];
    if (show)
        this->*shown = true;
    this->*computed = true;
}

void QOrvalon3View::SetTimeReversed(bool reversed)
{
    timeReversed = reversed;
}

void QOrvalon3View::DropConstellationFigures()
{
    ConstellationsFigures = false;
}
