// Toggles, time controls, view controls and box openers called by the icon
// bars and the menu bar. Each does the least these callers need until the
// user-interaction concern of the view is built: the toggles change their
// settings and save them, the time controls change the rate on a continuous
// simulated clock, the openers open their box through the screen manager. The
// camera moves (zoom steps, pans, cardinal points) are left to that concern.
#include "view/Orvalon3View.h"

#include "screens/ClassMenusQML.h"
#include "view/DateStepping.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QStandardPaths>

namespace
{

constexpr float kDefaultFieldOfView = 0.75f; // rad, field of view at start-up
constexpr float kNightModeFactor = 0.3f;     // scene brightness factor in night mode

} // namespace

// --- Settings saving of the toggles.
static void saveToggle(QOrvalon3View &view)
{
    if (!view.MainSettingsFile.isEmpty())
        view.ModifyCFGFiles(view.MainSettingsFile, view.SauvegardeCFG(view.MainSettingsFile));
}

// --- View controls.
void QOrvalon3View::ZoomIn() {}
void QOrvalon3View::ZoomOut() {}
void QOrvalon3View::ScrollUp() {}
void QOrvalon3View::ScrollDown() {}
void QOrvalon3View::ScrollLeft() {}
void QOrvalon3View::ScrollRight() {}
void QOrvalon3View::ViewNorth() {}
void QOrvalon3View::ViewEast() {}
void QOrvalon3View::ViewSouth() {}
void QOrvalon3View::ViewWest() {}

void QOrvalon3View::ResetZoom()
{
    FieldOfView = kDefaultFieldOfView;
    if (elapsedClock.isValid())
        lastInteractionMs = elapsedClock.elapsed();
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
        VirtualRealityPlanetarium = !VirtualRealityPlanetarium;
    else
        VirtualRealitySolarSystem = !VirtualRealitySolarSystem;
    saveToggle(*this);
}

void QOrvalon3View::ToggleNewsOnMap()
{
    NewsOnMap = !NewsOnMap;
    saveToggle(*this);
}

void QOrvalon3View::ToggleNightMode()
{
    nightModeFactor = nightModeFactor == 1.0f ? kNightModeFactor : 1.0f;
    nightFactor = nightModeFactor;
    saveToggle(*this);
}

void QOrvalon3View::ToggleConstellations()
{
    // Cycle: nothing, figures, figures and borders, figures, borders and drawings, nothing.
    if (!ConstellationsFigures) {
        ConstellationsFigures = true;
    } else if (!ConstellationsBorders) {
        ConstellationsBorders = true;
    } else if (!ConstellationsDrawings) {
        ConstellationsDrawings = true;
    } else {
        ConstellationsFigures = ConstellationsBorders = ConstellationsDrawings = false;
    }
    saveToggle(*this);
}

void QOrvalon3View::ToggleConstellationsNames()
{
    ConstellationsLanguage = (ConstellationsLanguage + 1) % 4;
    ConstellationsNames = ConstellationsLanguage != 0;
    saveToggle(*this);
}

void QOrvalon3View::ToggleStarsNames()
{
    StarsNamesLanguage = (StarsNamesLanguage + 1) % 6;
    saveToggle(*this);
}

void QOrvalon3View::TogglePlanetsNames()
{
    PlanetsNames = (PlanetsNames + 1) % 3;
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
    if (afficher_cometes)
        calculer_cometes = true;
    saveToggle(*this);
}

void QOrvalon3View::ToggleAsteroids()
{
    afficher_asteroides = !afficher_asteroides;
    if (afficher_asteroides)
        calculer_asteroides = true;
    saveToggle(*this);
}

void QOrvalon3View::ToggleGradientSky()
{
    GradientSky = !GradientSky;
    saveToggle(*this);
}

void QOrvalon3View::ToggleLandscape()
{
    Landscape = !Landscape;
    saveToggle(*this);
}

void QOrvalon3View::ToggleClouds()
{
    if (Planetarium)
        cielnuageux = !cielnuageux;
    else
        Atmospheres = !Atmospheres;
    saveToggle(*this);
}

void QOrvalon3View::ToggleGrids()
{
    // Cycle: none, right ascension / declination, azimuth / altitude, none; not saved.
    if (!ShowRaDecGrid && !ShowAzAltGrid) {
        ShowRaDecGrid = true;
    } else if (ShowRaDecGrid) {
        ShowRaDecGrid = false;
        ShowAzAltGrid = true;
    } else {
        ShowAzAltGrid = false;
    }
}

void QOrvalon3View::ToggleOrbits()
{
    AfficherOrbites = !AfficherOrbites;
    saveToggle(*this);
}

// --- Simulated clock.
double QOrvalon3View::SimulatedJulianDay() const
{
    if (!elapsedClock.isValid())
        return timeBaseJd;
    const double sign = timeReversed ? -1.0 : 1.0;
    return timeBaseJd + sign * (double(elapsedClock.elapsed()) - timeBaseMs) * timeRate / 86400000.0;
}

static void rebaseClock(QOrvalon3View &view, double julianDay)
{
    view.timeBaseJd = julianDay;
    view.timeBaseMs = view.elapsedClock.isValid() ? double(view.elapsedClock.elapsed()) : 0.0;
}

void QOrvalon3View::IncreaseTimeSpeed()
{
    rebaseClock(*this, observationJd);
    timeRate = timeRate <= 1.0 ? 2.0 : timeRate * 2.0;
}

void QOrvalon3View::DecreaseTimeSpeed()
{
    rebaseClock(*this, observationJd);
    if (timeRate == 0.0 || timeRate == 1.0)
        timeRate = savedTimeRate;
    else
        timeRate /= 2.0;
}

void QOrvalon3View::SetNormalTimeRate()
{
    rebaseClock(*this, observationJd);
    savedTimeRate = timeRate;
    timeRate = 1.0;
}

void QOrvalon3View::ReverseTime()
{
    // The date stays continuous: the clock restarts from the observing date, running the other way.
    timeReversed = !timeReversed;
    rebaseClock(*this, observationJd);
}

// --- Box openers.
void QOrvalon3View::OpenObservationMenu()
{
    if (ClassMenusQML *m = MenusQML) {
        m->observationPageShown = m->boxShown = true;
        m->RecordOpened(QStringLiteral("OpenObservationMenu"), {});
    }
}

void QOrvalon3View::OpenConfigurationMenu()
{
    if (ClassMenusQML *m = MenusQML) {
        m->hubShown = m->boxShown = true;
        m->RecordOpened(QStringLiteral("OpenConfigurationMenu"), {});
    }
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
    m->presentationShown = true;
    m->homeBox.shown = true;
    m->RecordOpened(QStringLiteral("OpenPresentationBox"), {showPresentationAtStart});
}

void QOrvalon3View::OpenEyepiecesBox()
{
    if (ClassMenusQML *m = MenusQML)
        m->DisplayOculaires(0, 0);
}

void QOrvalon3View::DisplayDSS()
{
    ClassMenusQML *m = MenusQML;
    if (!m)
        return;
    m->CloseAll();
    m->hubShown = false;
    // The survey list of dss.ini is not kept by the view yet: the page gets the settings only.
    m->ShowDSSMenu({dss, DssServer, DssMode, DssOptions, CacheDSS, TransparenceDSS}, {});
}

void QOrvalon3View::StopLearningCourse()
{
    if (textToSpeech)
        QMetaObject::invokeMethod(textToSpeech, "stop");
    const bool restore = LancerLeCours && viewStateSaved;
    LancerLeCours = false;
    viewStateSaved = false;
    if (!restore)
        return;
    // The course changed settings, place and date for its own steps: the
    // snapshot taken when it started brings the user's own back, so that the
    // course's temporary state is never saved as the user's settings.
    const QString snapshot =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/cfg.ini");
    if (QFileInfo::exists(snapshot))
        ChargementCFG(snapshot);
    LongitudeObservateur = savedViewState[0];
    LatitudeObservateur = savedViewState[1];
    Annee = savedViewState[2];
    Jour = savedViewState[3];
    Mois = savedViewState[4];
    Heure = savedViewState[5];
    Minute = savedViewState[6];
    Seconde = savedViewState[7];
    FuseauHoraire = savedViewState[8];
    AltitudeObservateur = savedViewState[9];
    timeRate = savedViewState[10];
    // The clock goes on from the restored date.
    observationJd = JulianDayOfDateFields(*this);
    timeBaseMs = elapsedClock.isValid() ? double(elapsedClock.elapsed()) : 0.0;
    timeBaseJd = observationJd;
}

QStringList QOrvalon3View::TranslatedMonthNames() const
{
    static const char *const names[12] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    static const char *const alternative[12] = {
        "january_alt", "february_alt", "march_alt",     "april_alt",   "may_alt",      "june_alt",
        "july_alt",    "august_alt",   "september_alt", "october_alt", "november_alt", "december_alt"};
    QStringList out;
    for (int i = 0; i < 12; ++i)
        out << MenuText(Language == 5 ? alternative[i] : names[i]);
    return out;
}
