// Least versions of the services of the interaction, information and download
// subsystems that the command handlers call. Each does the smallest thing its
// name says; the subsystems that own them replace these when they are built.
#include "view/Orvalon3View.h"

#include "screens/ClassMenusQML.h"
#include "view/CommandRules.h"

// --- Toggles: each changes its setting and writes the settings file (the grids excepted).
void QOrvalon3View::ToggleConstellations()
{
    // none -> figures -> figures and borders -> figures, borders and drawings -> none
    if (!ConstellationsFigures) {
        ConstellationsFigures = true;
    } else if (!ConstellationsBorders) {
        ConstellationsBorders = true;
    } else if (!ConstellationsDrawings) {
        ConstellationsDrawings = true;
    } else {
        ConstellationsFigures = ConstellationsBorders = ConstellationsDrawings = false;
    }
    WriteSettingsNow();
}

void QOrvalon3View::ToggleConstellationsNames()
{
    ConstellationsLanguage = (ConstellationsLanguage + 1) % 4;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleStarsNames()
{
    StarsNamesLanguage = (StarsNamesLanguage + 1) % 6;
    WriteSettingsNow();
}

void QOrvalon3View::TogglePlanetsNames()
{
    PlanetsNames = (PlanetsNames + 1) % 3;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleDeepSkyObjectsNames()
{
    NomsObjetsCielProfond = !NomsObjetsCielProfond;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleComets()
{
    afficher_cometes = !afficher_cometes;
    if (afficher_cometes)
        calculer_cometes = true;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleAsteroids()
{
    afficher_asteroides = !afficher_asteroides;
    if (afficher_asteroides)
        calculer_asteroides = true;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleGradientSky()
{
    GradientSky = !GradientSky;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleLandscape()
{
    Landscape = !Landscape;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleGrids()
{
    // none -> RA-Dec -> Az-Alt -> both -> none
    const int state = (ShowRaDecGrid ? 1 : 0) + (ShowAzAltGrid ? 2 : 0);
    const int next = (state + 1) % 4;
    ShowRaDecGrid = (next & 1) != 0;
    ShowAzAltGrid = (next & 2) != 0;
}

void QOrvalon3View::ToggleOrbits()
{
    AfficherOrbites = !AfficherOrbites;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleNewsOnMap()
{
    NewsOnMap = !NewsOnMap;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleNightMode()
{
    nightModeFactor = nightModeFactor == 0.3f ? 1.0f : 0.3f;
    nightFactor = nightModeFactor;
    WriteSettingsNow();
}

void QOrvalon3View::ToggleVirtualReality()
{
    if (Planetarium)
        VirtualRealityPlanetarium = !VirtualRealityPlanetarium;
    else
        VirtualRealitySolarSystem = !VirtualRealitySolarSystem;
    WriteSettingsNow();
}

// --- Boxes
void QOrvalon3View::OpenConfigurationMenu()
{
    if (MenusQML)
        MenusQML->hubShown = true;
}

void QOrvalon3View::OpenObservationMenu()
{
    if (MenusQML)
        MenusQML->observationPageShown = true;
}

void QOrvalon3View::OpenSearchMenu(const QStringList &)
{
    if (MenusQML)
        MenusQML->searchBoxShown = MenusQML->boxShown = true;
}

void QOrvalon3View::OpenPresentationBox(bool)
{
    if (MenusQML && !MenusQML->homeBox.IsUp())
        MenusQML->presentationShown = true;
}

void QOrvalon3View::OpenDocumentation() {}

void QOrvalon3View::ResetZoom()
{
    FieldOfView = 0.75f;
}

// --- Time controls: each changes the rate and rebases the simulated clock.
void QOrvalon3View::IncreaseTimeSpeed()
{
    timeRate = (timeRate == 0.0 || timeRate == 1.0) ? 2.0 : timeRate * 2.0;
    RebaseSimulatedClock();
}

void QOrvalon3View::DecreaseTimeSpeed()
{
    timeRate = (timeRate == 0.0 || timeRate == 1.0) ? savedTimeRate : timeRate / 2.0;
    RebaseSimulatedClock();
}

void QOrvalon3View::SetNormalTimeRate()
{
    savedTimeRate = timeRate;
    timeRate = 1.0;
    RebaseSimulatedClock();
}

void QOrvalon3View::SetDefaultColors2()
{
    LabelStyles = commandrules::LabelStylesSet2();
}

// --- Modules (no online catalogue and no installer yet)
QString QOrvalon3View::FindModuleName(const QString &) const
{
    return QString();
}

bool QOrvalon3View::InstallModule(const QString &, const QString &)
{
    return false;
}

// --- Information pages and events (no page builders yet: empty texts)
QStringList QOrvalon3View::RiseTransitSetRows(double, bool)
{
    return QStringList(10, QString());
}

QString QOrvalon3View::BuildEventsList(int, int, int, bool)
{
    return QString();
}

QString QOrvalon3View::BuildEventsPage(const QString &events)
{
    return events;
}

QString QOrvalon3View::BuildRisesSetsPage(const QString &rows, double, double, double)
{
    return rows;
}

QString QOrvalon3View::BuildTonightSummary()
{
    return QString();
}

QString QOrvalon3View::BuildNewsHtml()
{
    return QString();
}

QString QOrvalon3View::BuildNews2ListHtml()
{
    return QString();
}
