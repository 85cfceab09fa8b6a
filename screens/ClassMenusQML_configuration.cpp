// The configuration controller: the layout values of the bridges, the codes of
// the configuration hub and of the observation hub, the page blocks of every
// visible page in their fixed order, and the help box's "exit".
#include "app/LanguageCodes.h"
#include "screens/ClassMenusQML.h"
#include "screens/ConfigurationPageReader.h"

#include <QCoreApplication>
#include <QWindow>

#include <array>
#include <cmath>

using namespace configuration;

QString configuration::Tr(const char *text)
{
    return QCoreApplication::translate("ClassMenusQML", text);
}

QString configuration::ShownMonthName(const ConfigurationValues &values, double month)
{
    const int m = month < 1.0 ? 1 : (month > 12.0 ? 12 : int(month));
    return m - 1 < values.monthNames.size() ? QObject::tr(values.monthNames.at(m - 1).toUtf8().constData())
                                            : QString();
}

namespace
{

bool isVisible(const QWindow *window)
{
    return window && window->isVisible();
}

// Which hub's selection opens a page.
enum class Hub { Configuration, Observation };

// One code of the configuration or observation hub, with the page it opens (the page the controller
// polls while it is visible, with its box slot, its bridge and its block), or a code that opens a
// box of its own (the fonts, the eyepieces, maintenance, about) or asks for the exit.
struct PageRow {
    ConfigurationPage page; // Count: the code opens no polled page
    QmlBoxSlot ClassMenusQML::*slot;
    void (*block)(PageBlock &b);
    Hub hub;
    int code;
    const char *document; // the page's screen document, without ".qml"
    void (*open)(ClassMenusQML &m, FileManager &s, ConfigurationValues &v);
};

using P = ConfigurationPage;
using M = ClassMenusQML;
using S = FileManager;
using V = ConfigurationValues;

void closeHub(M &m)
{
    m.CloseAll();
    m.hubShown = false;
}

// The polled pages in their fixed order (the order of ConfigurationPage), then the codes that open
// no polled page. The hubs' free slots, -1 and every other code are consumed and open nothing.
constexpr std::array<PageRow, int(P::Count) + 5> kPages{{
    {P::Constellations, &M::constellationsPage, ConstellationsPage, Hub::Configuration, 0,
     "configuration_constellations",
     [](M &m, S &s, V &) {
         m.DisplayConstellationsOptions(s.ConstellationsNames, s.ConstellationsLanguage,
                                        s.ConstellationsBorders, s.ConstellationsFigures,
                                        s.ConstellationsDrawings, true);
     }},
    {P::Stars, &M::starsPage, StarsPage, Hub::Configuration, 1, "configuration_etoiles",
     [](M &m, S &s, V &v) {
         m.DisplayStarsOptions(s.MagnitudeLimiteEtoiles, s.Magnitude0, s.ContrasteEtoiles,
                               s.ContrasteCouleursEtoiles, s.StarsNames, s.StarsNamesLanguage,
                               v.dataDirectory, s.EtoilesDef, s.StarPicture, true);
     }},
    {P::DeepSky, &M::deepSkyPage, PlainPage, Hub::Configuration, 2, "configuration_cielprofond",
     [](M &m, S &s, V &) {
         m.DisplayDeepSky(s.ObjetsCielProfond, s.DeepSkyPictures, s.DeepSkyGraphics, s.NomsObjetsCielProfond,
                          s.DeepSkyBrightObjectsNames, s.UseEDSC, s.MagnitudeLimiteCielProfond, true);
     }},
    {P::Grids, &M::gridsPage, PlainPage, Hub::Configuration, 3, "configuration_coordonnees",
     [](M &m, S &s, V &) {
         m.DisplayGrids(s.ShowRaDecGrid, s.ShowAzAltGrid, s.ShowCardinalPoints, s.Equator, s.Ecliptic, true);
     }},
    {P::MilkyWay, &M::milkyWayPage, PlainPage, Hub::Configuration, 4, "configuration_voielactee",
     [](M &m, S &s, V &) {
         m.DisplayMilkyWay(s.affichervl, s.luminositevl, s.luminositevoute, s.textured, true);
     }},
    {P::Landscapes, &M::landscapesPage, LandscapesPage, Hub::Configuration, 10, "configuration_paysages",
     [](M &m, S &s, V &v) {
         m.DisplayLandscapes(s.Landscape, s.LandscapeElevation, s.LandscapeOrientation,
                             s.LandscapeTransparency, v.dataDirectory, s.auto_landscape_transparency,
                             s.PaysagesDef, s.LandscapePath, true);
     }},
    {P::PlanetariumParameters, &M::planetariumParametersPage, PlanetariumParametersPage, Hub::Configuration,
     11, "configuration_planetarium_parametres",
     [](M &m, S &s, V &) {
         m.DisplayLandscapesParameters(s.GradientSky, s.cielnuageux, s.facteur_lune, s.facteur_soleil,
                                       s.skyluminosity, true);
     }},
    {P::Planets, &M::planetsDisplayPage, PlanetsPage, Hub::Configuration, 20, "configuration_syst_planetes",
     [](M &m, S &s, V &v) {
         m.DisplayPlanets(s.PlanetsNames, s.AfficherOrbites, s.Atmospheres, s.CloudShadows, s.Reflection,
                          s.BumpMapping, s.TessellationElevation, v.tessellationSupported, s.TexturesHR,
                          s.WalkOnPlanets, s.geologic_moon, true);
     }},
    {P::Satellites, &M::satellitesPage, [](PageBlock &b) { ObjectListPage(b, P::Satellites); },
     Hub::Configuration, 21, "configuration_syst_satellites",
     [](M &m, S &s, V &) {
         m.DisplaySatellites(s.calculer_sondes, s.afficher_sondes, s.Satellites, s.ListeSatellites, true);
     }},
    {P::Asteroids, &M::asteroidsPage, [](PageBlock &b) { ObjectListPage(b, P::Asteroids); },
     Hub::Configuration, 22, "configuration_syst_asteroides",
     [](M &m, S &s, V &) {
         m.DisplayAsteroids(s.calculer_asteroides, s.afficher_asteroides, s.Asteroides, s.ListeAsteroides,
                            true);
     }},
    {P::Comets, &M::cometsPage, [](PageBlock &b) { ObjectListPage(b, P::Comets); }, Hub::Configuration, 23,
     "configuration_syst_cometes",
     [](M &m, S &s, V &) {
         m.DisplayComets(s.calculer_cometes, s.afficher_cometes, s.Cometes, s.ListeCometes, true);
     }},
    {P::StarCatalogues, &M::starCataloguePage, PlainPage, Hub::Configuration, 30,
     "configuration_catalogues_etoiles",
     [](M &m, S &s, V &v) {
         m.DisplayCatalogsStars(v.dataDirectory, s.GaiaPartie1, s.GaiaPartie2, s.GaiaPart3, s.GaiaPart3Cache,
                                true);
     }},
    {P::GalaxyCatalogues, &M::galaxyCataloguePage, PlainPage, Hub::Configuration, 31,
     "configuration_catalogues_galaxies",
     [](M &m, S &s, V &v) {
         m.DisplayCatalogsGalaxies(v.dataDirectory, s.UseGalaxiesCatalogue, s.SwitchGalaxiesCatalogue,
                                   s.GalaxiesFalseColors, true);
     }},
    {P::Display3D, &M::display3DPage, Display3DPage, Hub::Configuration, 41, "configuration_affichage_3d",
     [](M &m, S &s, V &v) {
         m.Display3DOptions(s.VirtualRealityPlanetarium, s.VirtualRealitySolarSystem, s.AndroidHighTextures,
                            v.wireframe && *v.wireframe, s.CastShadows, s.ShowFPS, s.fps_limit, s.VSync,
                            s.Buffer, s.Multisampling, s.OpenGLVersion, s.screen_luminosity, true);
     }},
    {P::Options, &M::optionsPage, OptionsPage, Hub::Configuration, 43, "configuration_divers",
     [](M &m, S &s, V &v) {
         m.ShowOptions(s.showPresentation, s.ShowLensFlares, s.afficher_nom_sous_pointeur,
                       s.animation_fenetres, s.vision_centrale, m.fullScreen, s.NewsOnMap, s.heuresTU,
                       s.AnglesSansSecondes, int(s.ModeMenu), s.scale_box, s.scale_rot, s.scale_dist,
                       s.scale_zoom, int(s.Language), languages::TranslatedLanguages(v.dataDirectory), true);
     }},
    {P::SkySurvey, &M::dssPage, SkySurveyPage, Hub::Configuration, 51, "dss",
     [](M &m, S &s, V &v) {
         closeHub(m);
         m.ShowDSSMenu(CurrentDssSettings(s),
                       v.skySurveyServers ? *v.skySurveyServers : std::vector<DefDSS>(), 0, true);
     }},
    {P::Animation, &M::animationPage, AnimationPage, Hub::Configuration, 54, "configuration_animation",
     [](M &m, S &s, V &v) {
         closeHub(m);
         m.ShowAnimationMenu(0, s.timeRate, s.RealTime, v.inverseTime && *v.inverseTime, true);
     }},
    {P::Telescopes, &M::telescopePage, TelescopesPage, Hub::Configuration, 52, "configuration_telescopes",
     [](M &m, S &s, V &) {
         m.DisplayTelescopesOptions(s.IndiTelescopeModel, s.IndiTelescopePort, s.Ascom, true);
     }},
    {P::Modules, &M::modulesPage, ModulesPage, Hub::Configuration, 50, "configuration_modules",
     [](M &m, S &, V &v) {
         m.DisplayModulesOptions(v.moduleCatalogue ? *v.moduleCatalogue : std::vector<DefVersions>(),
                                 v.installedModules ? *v.installedModules : std::vector<DefVersions>(), true);
     }},
    {P::LogReport, &M::logPage, LogReportPage, Hub::Configuration, 55, "debug",
     [](M &m, S &, V &v) { m.DisplayLogOptions(v.dataDirectory, true); }},
    {P::Date, &M::observationDatePage, DatePage, Hub::Observation, 0, "observation_date",
     [](M &m, S &s, V &v) {
         m.DisplayGeoDate(s.Jour, ShownMonthName(v, s.Mois), s.Annee, s.Heure, s.Minute, s.Seconde,
                          s.RealTime, s.ModeleDeltaT, true);
     }},
    {P::Position, &M::positionPage, PositionPage, Hub::Observation, 1, "observation_pos_6",
     [](M &m, S &s, V &) {
         m.DisplayGeoPos(s.UseGps, s.Daylight, s.Country, QString::fromUtf8(s.TimeZoneId), true,
                         s.LatitudeObservateur, s.LongitudeObservateur, s.AltitudeObservateur);
     }},
    {P::TemperaturePressure, &M::temperaturePage, TemperaturePressurePage, Hub::Observation, 2,
     "observation_temp",
     [](M &m, S &s, V &) { m.DisplayTempPressure(s.Temperature, s.Pression, s.UseWeatherServer, true); }},
    {P::Camera, &M::videoPage, CameraPage, Hub::Configuration, 40, "videos",
     [](M &m, S &s, V &v) {
         m.DisplayVideoMode(s.VirtualRealityPlanetarium, s.GradientSky, s.cielnuageux,
                            v.cameraBackground && *v.cameraBackground, s.invert_camera, s.CameraFov,
                            s.camera_luminosity, s.camera_azim_correction, true);
     }},
    {P::Count, nullptr, nullptr, Hub::Configuration, 42, nullptr,
     [](M &m, S &, V &) { m.DisplayFontsOptions(); }},
    {P::Count, nullptr, nullptr, Hub::Configuration, 53, nullptr,
     [](M &m, S &, V &) {
         closeHub(m);
         m.DisplayOculaires(true);
     }},
    {P::Count, nullptr, nullptr, Hub::Configuration, 56, nullptr,
     [](M &m, S &, V &) { m.DisplayMaintenanceOptions(true); }},
    {P::Count, nullptr, nullptr, Hub::Configuration, 57, nullptr,
     [](M &m, S &, V &v) { m.DisplayAboutOptions(v.aboutText, true); }},
    {P::Count, nullptr, nullptr, Hub::Configuration, 58, nullptr,
     [](M &m, S &, V &) { m.exitRequested = true; }},
}};

constexpr bool pagesInTheirOrder()
{
    for (int p = 0; p < int(P::Count); ++p)
        if (kPages[std::size_t(p)].page != P(p))
            return false;
    return true;
}
static_assert(pagesInTheirOrder(), "the polled pages lead the table, in the order of ConfigurationPage");

// The row of a polled page.
const PageRow &pageRow(ConfigurationPage page)
{
    return kPages[std::size_t(page)];
}

// A hub's code: opens its page with the settings it shows, or asks for the exit.
void openHubCode(ClassMenusQML &m, Hub hub, int code, ConfigurationValues &v)
{
    for (const PageRow &row : kPages)
        if (row.hub == hub && row.code == code) {
            row.open(m, *v.settings, v);
            return;
        }
}

bool isObservationPage(ConfigurationPage page)
{
    return pageRow(page).hub == Hub::Observation;
}

} // namespace

QmlBoxSlot &ClassMenusQML::ConfigurationPageSlot(ConfigurationPage page)
{
    // A value that names no page (Count) is given a real slot, the temperature page's, rather than none.
    const bool named = int(page) >= 0 && page < ConfigurationPage::Count;
    return this->*pageRow(named ? page : ConfigurationPage::TemperaturePressure).slot;
}

QString ClassMenusQML::ConfigurationPageDocument(ConfigurationPage page)
{
    const bool named = int(page) >= 0 && page < ConfigurationPage::Count;
    return named ? QString::fromLatin1(pageRow(page).document) : QString();
}

QWindow *ClassMenusQML::ConfigurationPageWindow(ConfigurationPage page) const
{
    return const_cast<ClassMenusQML *>(this)->ConfigurationPageSlot(page).window;
}

void ClassMenusQML::UpdateConfigurationMenus(ConfigurationValues &values)
{
    if (viewClosing || !values.settings)
        return;
    FileManager &settings = *values.settings;
    languageIndex = settings.Language;

    // Layout values: those of the configuration pages on every call, the others only when they differ.
    if (QObject *c = anchorConfiguration) {
        c->setProperty("Coef", float(dipNorm));
        c->setProperty("width", boxWidth);
        c->setProperty("Trans", trans);
        c->setProperty("Height", boxHeight);
        c->setProperty("FullScreen", fullScreen);
        c->setProperty("Planetarium", settings.Planetarium);
    }
    for (QObject *bridge :
         {static_cast<QObject *>(anchorSelection), static_cast<QObject *>(anchorObservation),
          static_cast<QObject *>(anchorAide), static_cast<QObject *>(anchorOculaires),
          static_cast<QObject *>(anchorEphemerides), static_cast<QObject *>(anchorEphemeridesResults),
          static_cast<QObject *>(anchorBoite), static_cast<QObject *>(anchorLeversCouchers),
          static_cast<QObject *>(anchorTexte), static_cast<QObject *>(anchorNews2)})
        if (bridge && bridge->property("width").toInt() != boxWidth)
            bridge->setProperty("width", boxWidth);
    // The position page's map reads the Earth's picture from the data directory.
    if (anchorObservation &&
        anchorObservation->property("application_path").toString() != values.dataDirectory)
        anchorObservation->setProperty("application_path", values.dataDirectory);
    if (anchorInformations && std::abs(anchorInformations->property("Height").toInt() - boxHeight) > 100)
        anchorInformations->setProperty("Height", boxHeight);
    if (QObject *c = anchorConfiguration) {
        c->setProperty("Android", false);
        c->setProperty("macOS", false);
        c->setProperty("iOS", false);
    }
    if (!boxShown)
        return;

    CloseSearchMenu();

    // The configuration hub's code.
    if (isVisible(configurationHub.window) && anchorConfiguration) {
        const int code = anchorConfiguration->property("select").toInt();
        anchorConfiguration->setProperty("select", -1);
        current_posy_configuration = anchorConfiguration->property("current_posy_configuration").toInt();
        openHubCode(*this, Hub::Configuration, code, values);
    }
    // The observation hub's code.
    if (isVisible(observationHub.window) && anchorObservation) {
        const int code = anchorObservation->property("selectobservation").toInt();
        anchorObservation->setProperty("selectobservation", -1);
        anchorObservation->setProperty("Coef", float(dipNorm));
        anchorObservation->setProperty("width", boxWidth);
        anchorObservation->setProperty("Trans", trans);
        anchorObservation->setProperty("Height", boxHeight);
        anchorObservation->setProperty("FullScreen", fullScreen);
        openHubCode(*this, Hub::Observation, code, values);
    }

    // The pages, in their fixed order.
    for (int p = 0; p < int(ConfigurationPage::Count); ++p) {
        const auto page = ConfigurationPage(p);
        PageSnapshot &snapshot = pageSnapshots[std::size_t(p)];
        QWindow *window = ConfigurationPageWindow(page);
        QObject *bridge = isObservationPage(page) ? static_cast<QObject *>(anchorObservation)
                                                  : static_cast<QObject *>(anchorConfiguration);
        if (!isVisible(window) || !bridge) {
            snapshot = PageSnapshot{};
            continue;
        }
        PageReader reader(bridge, snapshot, window, ConfigurationPageDocument(page), pageSettings);
        PageBlock block{*this, values, settings, reader};
        pageRow(page).block(block);
        // A page that stored a value asks for the settings file to be written; the planetarium
        // parameters page asks for none and the log report page withdraws the request itself.
        if (reader.stored && page != ConfigurationPage::PlanetariumParameters &&
            page != ConfigurationPage::LogReport)
            saveRequested = true;
        // A stored value may change what the sky shows: a still sky is drawn again.
        if (reader.stored)
            redrawRequest = true;
    }

    // The help box asks to be closed.
    if (isVisible(helpBox.window) && anchorAide &&
        anchorAide->property("command").toString() == QLatin1String("exit")) {
        anchorAide->setProperty("command", QString());
        DeleteQML(helpBox);
    }
}
