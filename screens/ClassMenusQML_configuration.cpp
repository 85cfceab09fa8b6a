// The configuration controller: the layout values of the bridges, the codes of
// the configuration hub and of the observation hub, the page blocks of every
// visible page in their fixed order, and the help box's "exit".
#include "app/LanguageCodes.h"
#include "screens/ClassMenusQML.h"
#include "screens/ConfigurationPageReader.h"

#include <QCoreApplication>
#include <QWindow>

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

QmlBoxSlot &ClassMenusQML::ConfigurationPageSlot(ConfigurationPage page)
{
    switch (page) {
    case ConfigurationPage::Constellations:
        return constellationsPage;
    case ConfigurationPage::Stars:
        return starsPage;
    case ConfigurationPage::DeepSky:
        return deepSkyPage;
    case ConfigurationPage::Grids:
        return gridsPage;
    case ConfigurationPage::MilkyWay:
        return milkyWayPage;
    case ConfigurationPage::Landscapes:
        return landscapesPage;
    case ConfigurationPage::PlanetariumParameters:
        return planetariumParametersPage;
    case ConfigurationPage::Planets:
        return planetsDisplayPage;
    case ConfigurationPage::Satellites:
        return satellitesPage;
    case ConfigurationPage::Asteroids:
        return asteroidsPage;
    case ConfigurationPage::Comets:
        return cometsPage;
    case ConfigurationPage::StarCatalogues:
        return starCataloguePage;
    case ConfigurationPage::GalaxyCatalogues:
        return galaxyCataloguePage;
    case ConfigurationPage::Display3D:
        return display3DPage;
    case ConfigurationPage::Options:
        return optionsPage;
    case ConfigurationPage::SkySurvey:
        return dssPage;
    case ConfigurationPage::Animation:
        return animationPage;
    case ConfigurationPage::Telescopes:
        return telescopePage;
    case ConfigurationPage::Modules:
        return modulesPage;
    case ConfigurationPage::LogReport:
        return logPage;
    case ConfigurationPage::Date:
        return observationDatePage;
    case ConfigurationPage::Position:
        return positionPage;
    case ConfigurationPage::Camera:
        return videoPage;
    case ConfigurationPage::TemperaturePressure:
    case ConfigurationPage::Count:
        break;
    }
    return temperaturePage;
}

QWindow *ClassMenusQML::ConfigurationPageWindow(ConfigurationPage page) const
{
    return const_cast<ClassMenusQML *>(this)->ConfigurationPageSlot(page).window;
}

namespace
{

bool isVisible(const QWindow *window)
{
    return window && window->isVisible();
}

// The configuration hub's code: opens its page with the settings it shows, or asks for the exit.
void openHubPage(ClassMenusQML &m, int code, ConfigurationValues &v)
{
    FileManager &s = *v.settings;
    const auto closeHub = [&m] {
        m.CloseAll();
        m.hubShown = false;
    };
    switch (code) {
    case 0:
        m.DisplayConstellationsOptions(s.ConstellationsNames, s.ConstellationsLanguage,
                                       s.ConstellationsBorders, s.ConstellationsFigures,
                                       s.ConstellationsDrawings, true);
        break;
    case 1:
        m.DisplayStarsOptions(s.MagnitudeLimiteEtoiles, s.Magnitude0, s.ContrasteEtoiles,
                              s.ContrasteCouleursEtoiles, s.StarsNames, s.StarsNamesLanguage, v.dataDirectory,
                              s.EtoilesDef, s.StarPicture, true);
        break;
    case 2:
        m.DisplayDeepSky(s.ObjetsCielProfond, s.DeepSkyPictures, s.DeepSkyGraphics, s.NomsObjetsCielProfond,
                         s.DeepSkyBrightObjectsNames, s.UseEDSC, s.MagnitudeLimiteCielProfond, true);
        break;
    case 3:
        m.DisplayGrids(s.ShowRaDecGrid, s.ShowAzAltGrid, s.ShowCardinalPoints, s.Equator, s.Ecliptic, true);
        break;
    case 4:
        m.DisplayMilkyWay(s.affichervl, s.luminositevl, s.luminositevoute, s.textured, true);
        break;
    case 10:
        m.DisplayLandscapes(s.Landscape, s.LandscapeElevation, s.LandscapeOrientation,
                            s.LandscapeTransparency, v.dataDirectory, s.auto_landscape_transparency,
                            s.PaysagesDef, s.LandscapePath, true);
        break;
    case 11:
        m.DisplayLandscapesParameters(s.GradientSky, s.cielnuageux, s.facteur_lune, s.facteur_soleil,
                                      s.skyluminosity, true);
        break;
    case 20:
        m.DisplayPlanets(s.PlanetsNames, s.AfficherOrbites, s.Atmospheres, s.CloudShadows, s.Reflection,
                         s.BumpMapping, s.TessellationElevation, v.tessellationSupported, s.TexturesHR,
                         s.WalkOnPlanets, s.geologic_moon, true);
        break;
    case 21:
        m.DisplaySatellites(s.calculer_sondes, s.afficher_sondes, s.Satellites, s.ListeSatellites, true);
        break;
    case 22:
        m.DisplayAsteroids(s.calculer_asteroides, s.afficher_asteroides, s.Asteroides, s.ListeAsteroides,
                           true);
        break;
    case 23:
        m.DisplayComets(s.calculer_cometes, s.afficher_cometes, s.Cometes, s.ListeCometes, true);
        break;
    case 30:
        m.DisplayCatalogsStars(v.dataDirectory, s.GaiaPartie1, s.GaiaPartie2, s.GaiaPart3, s.GaiaPart3Cache,
                               true);
        break;
    case 31:
        m.DisplayCatalogsGalaxies(v.dataDirectory, s.UseGalaxiesCatalogue, s.SwitchGalaxiesCatalogue,
                                  s.GalaxiesFalseColors, true);
        break;
    case 40:
        m.DisplayVideoMode(s.VirtualRealityPlanetarium, s.GradientSky, s.cielnuageux,
                           v.cameraBackground && *v.cameraBackground, s.invert_camera, s.CameraFov,
                           s.camera_luminosity, s.camera_azim_correction, true);
        break;
    case 41:
        m.Display3DOptions(s.VirtualRealityPlanetarium, s.VirtualRealitySolarSystem, s.AndroidHighTextures,
                           v.wireframe && *v.wireframe, s.CastShadows, s.ShowFPS, s.fps_limit, s.VSync,
                           s.Buffer, s.Multisampling, s.OpenGLVersion, s.screen_luminosity, true);
        break;
    case 42:
        m.DisplayFontsOptions();
        break;
    case 43:
        m.ShowOptions(s.showPresentation, s.ShowLensFlares, s.afficher_nom_sous_pointeur,
                      s.animation_fenetres, s.vision_centrale, m.fullScreen, s.NewsOnMap, s.heuresTU,
                      s.AnglesSansSecondes, int(s.ModeMenu), s.scale_box, s.scale_rot, s.scale_dist,
                      s.scale_zoom, int(s.Language), languages::TranslatedLanguages(v.dataDirectory), true);
        break;
    case 50:
        m.DisplayModulesOptions(v.moduleCatalogue ? *v.moduleCatalogue : std::vector<DefVersions>(),
                                v.installedModules ? *v.installedModules : std::vector<DefVersions>(), true);
        break;
    case 51: {
        closeHub();
        m.ShowDSSMenu(CurrentDssSettings(s), v.skySurveyServers ? *v.skySurveyServers : std::vector<DefDSS>(),
                      0, true);
        break;
    }
    case 52:
        m.DisplayTelescopesOptions(s.IndiTelescopeModel, s.IndiTelescopePort, s.Ascom, true);
        break;
    case 53:
        closeHub();
        m.DisplayOculaires(true);
        break;
    case 54:
        closeHub();
        m.ShowAnimationMenu(0, s.timeRate, s.RealTime, v.inverseTime && *v.inverseTime, true);
        break;
    case 55:
        m.DisplayLogOptions(v.dataDirectory, true);
        break;
    case 56:
        m.DisplayMaintenanceOptions(true);
        break;
    case 57:
        m.DisplayAboutOptions(v.aboutText, true);
        break;
    case 58:
        m.exitRequested = true;
        break;
    default:
        break; // free slots of a group, -1 and every other code: consumed, nothing opens
    }
}

// The observation hub's code: the date, position or pressure-and-temperature page.
void openObservationPage(ClassMenusQML &m, int code, ConfigurationValues &v)
{
    FileManager &s = *v.settings;
    switch (code) {
    case 0:
        m.DisplayGeoDate(s.Jour, ShownMonthName(v, s.Mois), s.Annee, s.Heure, s.Minute, s.Seconde, s.RealTime,
                         s.ModeleDeltaT, true);
        break;
    case 1:
        m.DisplayGeoPos(s.UseGps, s.Daylight, s.Country, QString::fromUtf8(s.TimeZoneId), true,
                        s.LatitudeObservateur, s.LongitudeObservateur, s.AltitudeObservateur);
        break;
    case 2:
        m.DisplayTempPressure(s.Temperature, s.Pression, s.UseWeatherServer, true);
        break;
    default:
        break;
    }
}

// Runs the block of one visible page.
void runPageBlock(ConfigurationPage page, PageBlock &b)
{
    switch (page) {
    case ConfigurationPage::Constellations:
        ConstellationsPage(b);
        break;
    case ConfigurationPage::Stars:
        StarsPage(b);
        break;
    case ConfigurationPage::DeepSky:
        DeepSkyPage(b);
        break;
    case ConfigurationPage::Grids:
        GridsPage(b);
        break;
    case ConfigurationPage::MilkyWay:
        MilkyWayPage(b);
        break;
    case ConfigurationPage::Landscapes:
        LandscapesPage(b);
        break;
    case ConfigurationPage::PlanetariumParameters:
        PlanetariumParametersPage(b);
        break;
    case ConfigurationPage::Planets:
        PlanetsPage(b);
        break;
    case ConfigurationPage::Satellites:
    case ConfigurationPage::Asteroids:
    case ConfigurationPage::Comets:
        ObjectListPage(b, page);
        break;
    case ConfigurationPage::StarCatalogues:
        StarCataloguesPage(b);
        break;
    case ConfigurationPage::GalaxyCatalogues:
        GalaxyCataloguesPage(b);
        break;
    case ConfigurationPage::Display3D:
        Display3DPage(b);
        break;
    case ConfigurationPage::Options:
        OptionsPage(b);
        break;
    case ConfigurationPage::SkySurvey:
        SkySurveyPage(b);
        break;
    case ConfigurationPage::Animation:
        AnimationPage(b);
        break;
    case ConfigurationPage::Telescopes:
        TelescopesPage(b);
        break;
    case ConfigurationPage::Modules:
        ModulesPage(b);
        break;
    case ConfigurationPage::LogReport:
        LogReportPage(b);
        break;
    case ConfigurationPage::Date:
        DatePage(b);
        break;
    case ConfigurationPage::Position:
        PositionPage(b);
        break;
    case ConfigurationPage::TemperaturePressure:
        TemperaturePressurePage(b);
        break;
    case ConfigurationPage::Camera:
        CameraPage(b);
        break;
    case ConfigurationPage::Count:
        break;
    }
}

bool isObservationPage(ConfigurationPage page)
{
    return page == ConfigurationPage::Date || page == ConfigurationPage::Position ||
           page == ConfigurationPage::TemperaturePressure;
}

} // namespace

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
        openHubPage(*this, code, values);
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
        openObservationPage(*this, code, values);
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
        PageReader reader(bridge, snapshot, window);
        PageBlock block{*this, values, settings, reader};
        runPageBlock(page, block);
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
