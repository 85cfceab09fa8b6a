// The screens table: each screen's document, bridge, hub code, box slot, menu bar entry, polled
// block and opener.
#include "screens/ScreenTable.h"

#include "app/LanguageCodes.h"
#include "screens/ClassMenusQML.h"
#include "screens/ConfigurationPageReader.h"

#include <array>

using namespace configuration;

namespace
{

using P = ConfigurationPage;
using M = ClassMenusQML;
using S = FileManager;
using V = ConfigurationValues;
using A = MenuAction;
using H = ScreenHub;
using B = ScreenBridge;

// The screens that open over a closed hub close it first.
void closeHub(M &m)
{
    m.CloseAll();
    m.hubShown = false;
}

constexpr ScreenRow kScreens[] = {
    {.page = P::Constellations,
     .document = "configuration_constellations",
     .code = 0,
     .slot = &M::constellationsPage,
     .menuEntry = A::Constellations,
     .block = ConstellationsPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayConstellationsOptions(hub); }},
    {.page = P::Stars,
     .document = "configuration_etoiles",
     .code = 1,
     .slot = &M::starsPage,
     .menuEntry = A::StarsDisplay,
     .block = StarsPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayStarsOptions(v.dataDirectory, hub); }},
    {.page = P::DeepSky,
     .document = "configuration_cielprofond",
     .code = 2,
     .slot = &M::deepSkyPage,
     .menuEntry = A::DeepSky,
     .block = PlainPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayDeepSky(hub); }},
    {.page = P::Grids,
     .document = "configuration_coordonnees",
     .code = 3,
     .slot = &M::gridsPage,
     .menuEntry = A::Coordinates,
     .block = PlainPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayGrids(hub); }},
    {.page = P::MilkyWay,
     .document = "configuration_voielactee",
     .code = 4,
     .slot = &M::milkyWayPage,
     .menuEntry = A::MilkyWay,
     .block = PlainPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayMilkyWay(hub); }},
    {.page = P::Landscapes,
     .document = "configuration_paysages",
     .code = 10,
     .slot = &M::landscapesPage,
     .menuEntry = A::Landscapes,
     .block = LandscapesPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayLandscapes(v.dataDirectory, hub); }},
    {.page = P::PlanetariumParameters,
     .document = "configuration_planetarium_parametres",
     .code = 11,
     .slot = &M::planetariumParametersPage,
     .menuEntry = A::LandscapeParameters,
     .block = PlanetariumParametersPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayLandscapesParameters(hub); }},
    {.page = P::Planets,
     .document = "configuration_syst_planetes",
     .code = 20,
     .slot = &M::planetsDisplayPage,
     .menuEntry = A::Planets,
     .block = PlanetsPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayPlanets(v.tessellationSupported, hub); }},
    {.page = P::Satellites,
     .document = "configuration_syst_satellites",
     .code = 21,
     .slot = &M::satellitesPage,
     .menuEntry = A::ArtificialSatellites,
     .block = [](PageBlock &b) { ObjectListPage(b, P::Satellites); },
     .open = [](M &m, S &, V &, bool hub) { m.DisplaySatellites(hub); }},
    {.page = P::Asteroids,
     .document = "configuration_syst_asteroides",
     .code = 22,
     .slot = &M::asteroidsPage,
     .menuEntry = A::Asteroids,
     .block = [](PageBlock &b) { ObjectListPage(b, P::Asteroids); },
     .open = [](M &m, S &, V &, bool hub) { m.DisplayAsteroids(hub); }},
    {.page = P::Comets,
     .document = "configuration_syst_cometes",
     .code = 23,
     .slot = &M::cometsPage,
     .menuEntry = A::Comets,
     .block = [](PageBlock &b) { ObjectListPage(b, P::Comets); },
     .open = [](M &m, S &, V &, bool hub) { m.DisplayComets(hub); }},
    {.page = P::StarCatalogues,
     .document = "configuration_catalogues_etoiles",
     .code = 30,
     .slot = &M::starCataloguePage,
     .menuEntry = A::StarCatalogues,
     .block = PlainPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayCatalogsStars(v.dataDirectory, hub); }},
    {.page = P::GalaxyCatalogues,
     .document = "configuration_catalogues_galaxies",
     .code = 31,
     .slot = &M::galaxyCataloguePage,
     .menuEntry = A::GalaxyCatalogues,
     .block = PlainPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayCatalogsGalaxies(v.dataDirectory, hub); }},
    {.page = P::Display3D,
     .document = "configuration_affichage_3d",
     .code = 41,
     .slot = &M::display3DPage,
     .menuEntry = A::Display3D,
     .block = Display3DPage,
     .open = [](M &m, S &, V &v, bool hub) { m.Display3DOptions(v.wireframe && *v.wireframe, hub); }},
    {.page = P::Options,
     .document = "configuration_divers",
     .code = 43,
     .slot = &M::optionsPage,
     .menuEntry = A::Options,
     .block = OptionsPage,
     .open = [](M &m, S &, V &v,
                bool hub) { m.ShowOptions(languages::TranslatedLanguages(v.dataDirectory), hub); }},
    {.page = P::SkySurvey,
     .document = "dss",
     .code = 51,
     .slot = &M::dssPage,
     .menuEntry = A::SkySurvey,
     .block = SkySurveyPage,
     .open =
         [](M &m, S &s, V &v, bool hub) {
             closeHub(m);
             m.ShowDSSMenu(CurrentDssSettings(s),
                           v.skySurveyServers ? *v.skySurveyServers : std::vector<DefDSS>(), 0, hub);
         }},
    {.page = P::Animation,
     .document = "configuration_animation",
     .code = 54,
     .slot = &M::animationPage,
     .menuEntry = A::AnimationParameters,
     .block = AnimationPage,
     .open =
         [](M &m, S &s, V &v, bool hub) {
             closeHub(m);
             m.ShowAnimationMenu(0, s.timeRate, v.inverseTime && *v.inverseTime, hub);
         }},
    {.page = P::Telescopes,
     .document = "configuration_telescopes",
     .code = 52,
     .slot = &M::telescopePage,
     .menuEntry = A::Telescopes,
     .block = TelescopesPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayTelescopesOptions(hub); }},
    {.page = P::Modules,
     .document = "configuration_modules",
     .code = 50,
     .slot = &M::modulesPage,
     .traceName = "configuration_modules",
     .menuEntry = A::Modules,
     .block = ModulesPage,
     .open =
         [](M &m, S &, V &v, bool hub) {
             m.DisplayModulesOptions(v.moduleCatalogue ? *v.moduleCatalogue : std::vector<DefVersions>(),
                                     v.installedModules ? *v.installedModules : std::vector<DefVersions>(),
                                     hub);
         }},
    {.page = P::LogReport,
     .document = "debug",
     .code = 55,
     .slot = &M::logPage,
     .menuEntry = A::BugReport,
     .block = LogReportPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayLogOptions(v.dataDirectory, hub); }},
    {.page = P::Date,
     .document = "observation_date",
     .bridge = B::Observation,
     .hub = H::Observation,
     .code = 0,
     .slot = &M::observationDatePage,
     .menuEntry = A::DateAndTime,
     .block = DatePage,
     .open =
         [](M &m, S &s, V &v, bool hub) {
             m.DisplayGeoDate(s.Jour, ShownMonthName(v, s.Mois), s.Annee, s.Heure, s.Minute, s.Seconde,
                              s.ModeleDeltaT, hub);
         }},
    {.page = P::Position,
     .document = "observation_pos_6",
     .bridge = B::Observation,
     .hub = H::Observation,
     .code = 1,
     .slot = &M::positionPage,
     .menuEntry = A::GeographicalPosition,
     .block = PositionPage,
     .open =
         [](M &m, S &s, V &, bool hub) {
             m.DisplayGeoPos(s.Daylight, s.Country, QString::fromUtf8(s.TimeZoneId), hub,
                             s.LatitudeObservateur, s.LongitudeObservateur, s.AltitudeObservateur);
         }},
    {.page = P::TemperaturePressure,
     .document = "observation_temp",
     .bridge = B::Observation,
     .hub = H::Observation,
     .code = 2,
     .slot = &M::temperaturePage,
     .menuEntry = A::PressureTemperature,
     .block = TemperaturePressurePage,
     .open = [](M &m, S &s, V &, bool hub) { m.DisplayTempPressure(s.Temperature, s.Pression, hub); }},
    {.page = P::Camera,
     .document = "videos",
     .code = 40,
     .slot = &M::videoPage,
     .menuEntry = A::Video,
     .block = CameraPage,
     .open = [](M &m, S &, V &v,
                bool hub) { m.DisplayVideoMode(v.cameraBackground && *v.cameraBackground, hub); }},
    // The screens that store nothing through the controller.
    {.document = "configuration_fonts",
     .code = 42,
     .slot = &M::fontsPage,
     .shown = &M::fontsPageShown,
     .menuEntry = A::Colors,
     .open = [](M &m, S &, V &, bool) { m.DisplayFontsOptions(); }},
    {.document = "configuration_oculaires",
     .bridge = B::Eyepieces,
     .code = 53,
     .slot = &M::eyepieceEditor,
     .menuEntry = A::Eyefields,
     .open =
         [](M &m, S &, V &, bool hub) {
             closeHub(m);
             m.DisplayOculaires(hub);
         }},
    // A page with nothing of its own to show: the common page opener opens it.
    {.document = "configuration_maintenance",
     .code = 56,
     .slot = &M::maintenancePage,
     .menuEntry = A::Maintenance},
    {.document = "apropos",
     .code = 57,
     .slot = &M::aboutPage,
     .menuEntry = A::About,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayAboutOptions(v.aboutText, hub); }},
    // The hub's exit asks for the end of the program.
    {.code = 58, .menuEntry = A::Exit, .open = [](M &m, S &, V &, bool) { m.exitRequested = true; }},
};

// A row with a slot has its document; a row without its own opener is a page on the configuration
// bridge; a polled page has its block; the polled pages lead in the order of ConfigurationPage; no
// two rows share a hub code or a menu bar entry.
constexpr bool rowsComplete()
{
    int polled = 0;
    for (const ScreenRow &row : kScreens) {
        if (row.code < 0 || (row.slot && !row.document) ||
            (!row.open && (!row.document || row.bridge != B::Configuration)))
            return false;
        if (row.page != P::Count) {
            if (row.page != P(polled) || !row.block || !row.document)
                return false;
            ++polled;
        }
        for (const ScreenRow &other : kScreens)
            if (&other != &row &&
                ((other.hub == row.hub && other.code == row.code) || other.menuEntry == row.menuEntry))
                return false;
    }
    return polled == int(P::Count);
}
static_assert(rowsComplete(), "every screen row is complete and every polled page has its row, in order");

} // namespace

std::span<const ScreenRow> ScreenRows()
{
    return kScreens;
}

const ScreenRow &ScreenRowOf(ConfigurationPage page)
{
    return kScreens[std::size_t(page)];
}

const ScreenRow *ScreenRowOfHubCode(ScreenHub hub, int code)
{
    for (const ScreenRow &row : kScreens)
        if (row.hub == hub && row.code == code)
            return &row;
    return nullptr;
}

const ScreenRow *ScreenRowOfMenuEntry(MenuAction entry)
{
    for (const ScreenRow &row : kScreens)
        if (row.menuEntry == entry)
            return &row;
    return nullptr;
}

std::size_t ScreenRowIndex(const ScreenRow &row)
{
    return std::size_t(&row - kScreens);
}

void OpenScreenRow(ClassMenusQML &m, const ScreenRow &row, FileManager &s, ConfigurationValues &v,
                   bool returnToHub)
{
    if (row.open)
        row.open(m, s, v, returnToHub);
    else
        m.DisplayScreenPage(row, returnToHub);
}
