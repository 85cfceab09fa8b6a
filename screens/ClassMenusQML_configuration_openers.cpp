// Openers of the configuration pages: each copies the values of the settings
// it shows into the page's initializer, which writes them into the
// configuration bridge after the common properties, and opens the page
// through the common opener.
#include "screens/ClassMenusQML.h"

#include "app/Basic.h"
#include "app/ProgramVersion.h"
#include "app/Questions.h"
#include "screens/TelescopeModels.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>

#include <algorithm>

namespace
{
QString translated(const char *text)
{
    return QCoreApplication::translate("ClassMenusQML", text);
}

// Index of the last record whose text equals value exactly; initial when none does.
template <typename Records, typename Text>
int lastMatch(const Records &records, const QString &value, Text text, int initial)
{
    int index = initial;
    int position = 0;
    for (const auto &record : records) {
        if (text(record) == value)
            index = position;
        ++position;
    }
    return index;
}

template <typename Records> QStringList namesOf(const Records &records)
{
    QStringList names;
    for (const auto &record : records)
        names << record.name;
    return names;
}

QStringList textList(const std::vector<QString> &texts)
{
    return QStringList(texts.begin(), texts.end());
}
} // namespace

bool IsGaiaEdr3Part2Installed(const QString &dataDirectory)
{
    // The first zone file found answers: the folder holds thousands of them.
    QDirIterator files(dataDirectory + QStringLiteral("/cat/") + QStringLiteral("Gaia_EDR3_part_2"),
                       {QStringLiteral("*.dat")}, QDir::Files);
    return files.hasNext();
}

void ClassMenusQML::WriteCommonProperties(QObject *anchor) const
{
    anchor->setProperty("select", -1);
    anchor->setProperty("init", false);
    anchor->setProperty("Coef", float(dipNorm));
    anchor->setProperty("width", boxWidth);
    anchor->setProperty("Trans", trans);
    anchor->setProperty("Height", boxHeight);
    anchor->setProperty("FullScreen", fullScreen);
    anchor->setProperty("current_posy_configuration", current_posy_configuration);
    anchor->setProperty("Android", android);
    anchor->setProperty("macOS", macOS);
    anchor->setProperty("iOS", iOS);
}

template <typename PageValues>
void ClassMenusQML::AfficherConfigurationWindow(const char *url, QmlBoxSlot &box, bool &shown,
                                                PageValues pageValues, bool returnToHub, bool redraw)
{
    QmlBoxConfig config;
    config.contextName = QStringLiteral("anchor");
    config.box = &box;
    config.anchor = anchorConfiguration;
    config.url = QString::fromLatin1(url);
    config.initializer = [this, pageValues](QObject *anchor) {
        if (!anchor)
            return;
        WriteCommonProperties(anchor);
        pageValues(anchor);
    };
    AfficherBoiteQML(config);
    if (redraw)
        redrawRequest = true;
    box.shown = shown = true;
    configurationPageShown = true;
    returnToConfigurationHub = returnToHub;
}

template <typename PageValues>
void ClassMenusQML::AfficherConfigurationWindow(ConfigurationPage page, PageValues pageValues,
                                                bool returnToHub, bool redraw)
{
    QmlBoxSlot &box = ConfigurationPageSlot(page);
    const QByteArray url = "qrc:///qml/" + ConfigurationPageDocument(page).toLatin1() + ".qml";
    AfficherConfigurationWindow(url.constData(), box, box.shown, pageValues, returnToHub, redraw);
}

// ---------------------------------------------------------------------------------------------
// Pages with plain values.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::DisplayConstellationsOptions(bool names, int language, bool borders, bool figures,
                                                 bool drawings, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayConstellationsOptions"),
                 {names, language, borders, figures, drawings, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::Constellations,
        [=](QObject *a) {
            a->setProperty("NomsConstel", names);
            a->setProperty("currentIndexNomsConst",
                           language - 1); // the setting counts from 1, the combo from 0
            a->setProperty("ConstellationOutlines", borders);
            a->setProperty("FiguresConstellations", figures);
            a->setProperty("TracesConstellations", drawings);
        },
        returnToHub);
}

void ClassMenusQML::DisplayDeepSky(bool shown, bool pictures, bool graphics, bool names, bool brightNames,
                                   bool edsc, float magnitudeLimit, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayDeepSky"),
                 {shown, pictures, graphics, names, brightNames, edsc, magnitudeLimit, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::DeepSky,
        [=](QObject *a) {
            a->setProperty("affichercp", shown);
            a->setProperty("afficherimagescp", pictures);
            a->setProperty("showgraphics", graphics);
            a->setProperty("affichernomscp", names);
            a->setProperty("affichernomscpperm", brightNames);
            a->setProperty("EDSC", edsc);
            a->setProperty("magnitude_limitecp", int(magnitudeLimit)); // toward zero
        },
        returnToHub);
}

void ClassMenusQML::DisplayGrids(bool raDec, bool azAlt, bool cardinalPoints, bool equator, bool ecliptic,
                                 bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayGrids"),
                 {raDec, azAlt, cardinalPoints, equator, ecliptic, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::Grids,
        [=](QObject *a) {
            a->setProperty("grille_asc", raDec);
            a->setProperty("grille_hau", azAlt);
            a->setProperty("cardinal_points", cardinalPoints);
            a->setProperty("equateur", equator);
            a->setProperty("ecliptique", ecliptic);
        },
        returnToHub);
}

void ClassMenusQML::DisplayMilkyWay(bool shown, float luminosity, float vaultLuminosity, bool textured,
                                    bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayMilkyWay"),
                 {shown, luminosity, vaultLuminosity, textured, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::MilkyWay,
        [=](QObject *a) {
            a->setProperty("affichervl", shown);
            a->setProperty("luminositevl", luminosity);
            a->setProperty("luminositevoute", vaultLuminosity);
            a->setProperty("textured", textured);
        },
        returnToHub);
}

void ClassMenusQML::DisplayLandscapesParameters(bool gradientSky, bool cloudySky, int moonScale, int sunScale,
                                                float skyLuminosity, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayLandscapesParameters"),
                 {gradientSky, cloudySky, moonScale, sunScale, skyLuminosity, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::PlanetariumParameters,
        [=](QObject *a) {
            a->setProperty("couleurciel", gradientSky);
            a->setProperty("cielnuageux", cloudySky);
            a->setProperty("facteur_lune", moonScale);
            a->setProperty("facteur_soleil", sunScale);
            a->setProperty("skyluminosity", skyLuminosity);
        },
        returnToHub);
}

void ClassMenusQML::DisplayPlanets(int planetNames, bool orbits, bool atmospheres, bool cloudShadows,
                                   bool reflection, float bumpMapping, float tessellationElevation,
                                   bool tessellation, bool texturesHR, bool walk, bool geologicMoon,
                                   bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayPlanets"),
                 {planetNames, orbits, atmospheres, cloudShadows, reflection, bumpMapping,
                  tessellationElevation, tessellation, texturesHR, walk, geologicMoon, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::Planets,
        [=](QObject *a) {
            a->setProperty("planetes", planetNames > 0);
            a->setProperty("locations", planetNames > 1);
            a->setProperty("orbites", orbits);
            a->setProperty("atmospheres", atmospheres);
            a->setProperty("ombre_nuages", cloudShadows);
            a->setProperty("reflets", reflection);
            a->setProperty("relief", bumpMapping);
            a->setProperty("relief3D", tessellationElevation);
            a->setProperty("walk", walk);
            a->setProperty("Tessellation", tessellation);
            a->setProperty("textureshr", texturesHR);
            a->setProperty("geologic_moon", geologicMoon);
        },
        returnToHub);
}

void ClassMenusQML::DisplayCatalogsStars(QString dataDirectory, bool gaia1, bool gaia2, bool gaia3,
                                         bool gaia3Cache, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayCatalogsStars"),
                 {dataDirectory, gaia1, gaia2, gaia3, gaia3Cache, returnToHub});
    // The later parts need the second one on disk.
    const bool part2 = IsGaiaEdr3Part2Installed(dataDirectory);
    AfficherConfigurationWindow(
        ConfigurationPage::StarCatalogues,
        [=](QObject *a) {
            a->setProperty("sky2000", gaia1);
            a->setProperty("tycho2", part2 && gaia2);
            a->setProperty("ucac4", part2 && gaia3);
            a->setProperty("ucac4_cache", part2 && gaia3Cache);
            a->setProperty("gaia_part2", part2);
        },
        returnToHub);
}

void ClassMenusQML::DisplayCatalogsGalaxies(QString dataDirectory, bool use, bool automaticSwitch,
                                            bool falseColours, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayCatalogsGalaxies"),
                 {dataDirectory, use, automaticSwitch, falseColours, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::GalaxyCatalogues,
        [=](QObject *a) { WriteGalaxyCatalogueValues(a, dataDirectory, use, automaticSwitch, falseColours); },
        returnToHub);
}

void ClassMenusQML::DisplayVideoMode(bool &virtualReality, bool &gradientSky, bool &cloudySky,
                                     bool cameraImage, bool invert, float fieldOfView, float luminosity,
                                     float azimuthCorrection, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayVideoMode"),
                 {virtualReality, gradientSky, cloudySky, cameraImage, invert, fieldOfView, luminosity,
                  azimuthCorrection, returnToHub});
    const auto open = [this, cameraImage, invert, fieldOfView, luminosity, azimuthCorrection, returnToHub] {
        AfficherConfigurationWindow(
            ConfigurationPage::Camera,
            [=](QObject *a) {
                a->setProperty("activer_camera", cameraImage);
                a->setProperty("invert_camera", invert);
                a->setProperty("fov", fieldOfView);
                a->setProperty("camera_luminosity", luminosity);
                a->setProperty("camera_azim_correction", azimuthCorrection);
            },
            returnToHub, false);
    };
    if (virtualReality) {
        open();
        return;
    }
    // The page needs the virtual reality mode: the user is asked first. The question does not hold the
    // calculation tick; the page opens when the user answers Yes.
    QPointer<ClassMenusQML> self(this);
    bool *vr = &virtualReality, *gradient = &gradientSky, *cloudy = &cloudySky;
    AskQuestion(nullptr, QStringLiteral("Orvalon 3"),
                translated("The program must activate the 'virtual reality' mode. Do you want to continue ?"),
                [self, vr, gradient, cloudy, open](bool yes) {
                    if (!yes || !self || self->viewClosing)
                        return;
                    *vr = true;
                    *gradient = false;
                    *cloudy = false;
                    open();
                });
}

// ---------------------------------------------------------------------------------------------
// Fonts, maintenance, log report, about and telescope pages.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::DisplayFontsOptions()
{
    RecordOpened(QStringLiteral("DisplayFontsOptions"), {});
    CloseAll();
    // A class word left in the bridge by an editor that was closed without its answer (another box
    // opened over it) would otherwise be taken by the next tick and open that editor again.
    AfficherConfigurationWindow(
        "qrc:///qml/configuration_fonts.qml", fontsPage, fontsPageShown,
        [](QObject *a) { a->setProperty("commande", QString()); }, true, false);
    returnToFontsPage = false;
}

void ClassMenusQML::DisplayFontsOptions2(const QString &classWord, int font, int size, const QString &color)
{
    RecordOpened(QStringLiteral("DisplayFontsOptions2"), {classWord, font, size, color});
    CloseAll();
    // The editor's combo: Quartz, Segoe UI Light, Source Serif Pro light; -1 for no font.
    int fontIndex = 0;
    switch (font) {
    case 0:
        fontIndex = -1;
        break;
    case 1:
    case 2:
        fontIndex = 1;
        break;
    case 4:
        fontIndex = 2;
        break;
    default:
        fontIndex = 0;
        break;
    }
    AfficherConfigurationWindow(
        "qrc:///qml/configuration_fonts_sizes.qml", fontSizesPage, fontSizesPageShown,
        [classWord, fontIndex, size, color](QObject *a) {
            a->setProperty("commande", classWord);
            a->setProperty("currentFont", fontIndex);
            a->setProperty("currentSizeFont", size);
            a->setProperty("currentColorFont", color);
        },
        false, false);
    // Closing the font sizes page brings the fonts page back.
    returnToFontsPage = true;
}

void ClassMenusQML::DisplayMaintenanceOptions(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayMaintenanceOptions"), {returnToHub});
    AfficherConfigurationWindow(
        "qrc:///qml/configuration_maintenance.qml", maintenancePage, maintenancePage.shown, [](QObject *) {},
        returnToHub);
}

void ClassMenusQML::DisplayLogOptions(const QString &dataDirectory, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayLogOptions"), {dataDirectory, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::LogReport, [dataDirectory](QObject *a) { WriteLogValues(a, dataDirectory); },
        returnToHub);
}

void ClassMenusQML::DisplayAboutOptions(const QString &text, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayAboutOptions"), {text, returnToHub});
    const QString about = text.arg(QStringLiteral("Linux 64 bits"), QLatin1String(kProgramVersion),
                                   QLatin1String(kProgramBuildNumber), QLatin1String(kProgramBuildDate));
    AfficherConfigurationWindow(
        "qrc:///qml/apropos.qml", aboutPage, aboutPage.shown,
        [about](QObject *a) { a->setProperty("ap", about); }, returnToHub);
}

void ClassMenusQML::DisplayTelescopesOptions(const QString &model, int port, bool ascom, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayTelescopesOptions"), {model, port, ascom, returnToHub});
    const bool desktop = !android && !iOS; // telescope control is offered on desktops only
    AfficherConfigurationWindow(
        ConfigurationPage::Telescopes,
        [model, port, ascom, desktop](QObject *a) {
            const QStringList drivers = IndiMountModels();
            const int index = std::max(0, int(drivers.indexOf(model)));
            a->setProperty("telescopes_list", drivers);
            a->setProperty("currentIndexTelescope", index);
            a->setProperty("currentTelescopePort", port);
            a->setProperty("ascom", ascom);
            a->setProperty("telescopes", desktop);
        },
        returnToHub);
}

// ---------------------------------------------------------------------------------------------
// Pages with lists.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::DisplayStarsOptions(float magnitudeLimit, float magnitude0, float contrast,
                                        float colourContrast, bool names, int namesLanguage,
                                        QString dataDirectory, std::vector<DefEtoilesDef> &pictures,
                                        QString picture, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayStarsOptions"),
                 {magnitudeLimit, magnitude0, contrast, colourContrast, names, namesLanguage, dataDirectory,
                  qsizetype(pictures.size()), picture, returnToHub});
    QStringList previews;
    for (const DefEtoilesDef &definition : pictures)
        previews << definition.preview;
    const int index = lastMatch(
        pictures, picture, [](const DefEtoilesDef &d) { return d.name; }, -1);
    AfficherConfigurationWindow(
        ConfigurationPage::Stars,
        [=](QObject *a) {
            a->setProperty("magnitude_limite", QStringLiteral("%1").arg(double(magnitudeLimit), 0, 'g'));
            a->setProperty("magnitude0", magnitude0);
            a->setProperty("etoiles_contraste", 1.5 - double(contrast)); // the slider shows the inverse
            a->setProperty("etoiles_contraste_couleurs", colourContrast);
            a->setProperty("affichernomsetoiles", names);
            a->setProperty("currentIndexNomsEtoiles", namesLanguage - 1);
            a->setProperty("application_path", dataDirectory);
            a->setProperty("liste_images_etoiles", previews);
            a->setProperty("liste_images_index_etoiles", index);
        },
        returnToHub);
}

void ClassMenusQML::DisplayLandscapes(bool landscape, float elevation, float orientation, float transparency,
                                      QString dataDirectory, bool autoTransparency,
                                      std::vector<DefPaysagesDef> &landscapes, QString landscapePath,
                                      bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayLandscapes"),
                 {landscape, elevation, orientation, transparency, dataDirectory, autoTransparency,
                  qsizetype(landscapes.size()), landscapePath, returnToHub});
    QStringList previews;
    for (const DefPaysagesDef &definition : landscapes)
        previews << definition.preview;
    const int index = lastMatch(
        landscapes, landscapePath, [](const DefPaysagesDef &d) { return d.name; }, -1);
    AfficherConfigurationWindow(
        ConfigurationPage::Landscapes,
        [=](QObject *a) {
            a->setProperty("landscape", landscape);
            a->setProperty("hauteur", elevation);
            a->setProperty("orientation", orientation);
            a->setProperty("trans_paysage", transparency);
            a->setProperty("application_path", dataDirectory);
            a->setProperty("auto_landscape_transparency", autoTransparency);
            a->setProperty("liste_paysages", previews);
            a->setProperty("liste_index_paysages", index);
        },
        returnToHub);
}

void ClassMenusQML::DisplayComets(bool compute, bool show, std::vector<DefComets> comets,
                                  std::vector<QString> chosen, bool returnToHub)
{
    const QStringList chosenList = textList(chosen);
    RecordOpened(QStringLiteral("DisplayComets"),
                 {compute, show, qsizetype(comets.size()), chosenList, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::Comets,
        [=](QObject *a) {
            a->setProperty("liste_cometes", namesOf(comets));
            a->setProperty("element", -1);
            a->setProperty("remove_element", -1);
            a->setProperty("calculer_cometes", compute);
            a->setProperty("afficher_cometes", show);
            a->setProperty("liste_selection_cometes", chosenList);
        },
        returnToHub);
}

void ClassMenusQML::DisplayAsteroids(bool compute, bool show, std::vector<DefAsteroids> asteroids,
                                     std::vector<QString> chosen, bool returnToHub)
{
    const QStringList chosenList = textList(chosen);
    RecordOpened(QStringLiteral("DisplayAsteroids"),
                 {compute, show, qsizetype(asteroids.size()), chosenList, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::Asteroids,
        [=](QObject *a) {
            a->setProperty("liste_asteroides", namesOf(asteroids));
            a->setProperty("element", -1);
            a->setProperty("remove_element", -1);
            a->setProperty("calculer_asteroides", compute);
            a->setProperty("afficher_asteroides", show);
            a->setProperty("liste_selection_asteroides", chosenList);
        },
        returnToHub);
}

void ClassMenusQML::DisplaySatellites(bool compute, bool showNames, std::vector<DefSatellites> &satellites,
                                      std::vector<QString> &chosen, bool returnToHub)
{
    const QStringList chosenList = textList(chosen);
    const QStringList all = namesOf(satellites);
    RecordOpened(QStringLiteral("DisplaySatellites"),
                 {compute, showNames, qsizetype(satellites.size()), chosenList, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::Satellites,
        [=](QObject *a) {
            a->setProperty("liste_sondes", all);
            a->setProperty("element", -1);
            a->setProperty("remove_element", -1);
            a->setProperty("calculer_sondes", compute);
            a->setProperty("afficher_sondes", showNames);
            a->setProperty("liste_selection_sondes", chosenList);
        },
        returnToHub);
}

void ClassMenusQML::DisplayModulesOptions(std::vector<DefVersions> catalogue,
                                          std::vector<DefVersions> installed, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayModulesOptions"),
                 {namesOf(catalogue), namesOf(installed), returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::Modules, [=](QObject *a) { WriteModulesValues(a, catalogue, installed); },
        returnToHub);
}

void ClassMenusQML::Display3DOptions(bool virtualRealityPlanetarium, bool virtualRealitySolarSystem,
                                     bool highTextures, bool wire, bool castShadows, bool fps, int fpsLimit,
                                     bool vsync, QString buffer, QString multisampling, QString openGLVersion,
                                     float &screenLuminosity, bool returnToHub)
{
    Page3DValues v;
    v.virtualRealityPlanetarium = virtualRealityPlanetarium;
    v.virtualRealitySolarSystem = virtualRealitySolarSystem;
    v.highTextures = highTextures;
    v.wireframe = wire;
    v.castShadows = castShadows;
    v.fps = fps;
    v.fpsLimit = fpsLimit;
    v.vsync = vsync;
    v.buffer = buffer;
    v.multisampling = multisampling;
    v.openGLVersion = openGLVersion;
    v.screenLuminosity = screenLuminosity;
    RecordOpened(QStringLiteral("Display3DOptions"),
                 {virtualRealityPlanetarium, virtualRealitySolarSystem, highTextures, wire, castShadows, fps,
                  fpsLimit, vsync, buffer, multisampling, openGLVersion, v.screenLuminosity, returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::Display3D, [this, v](QObject *a) { Write3DOptionsValues(a, v); }, returnToHub);
}

void ClassMenusQML::ShowDSSMenu(DefDssDynamic settings, std::vector<DefDSS> servers, int unused,
                                bool returnToHub)
{
    if (!servers.empty() && settings.server.isEmpty())
        settings.server = servers.front().server;
    QStringList serverNames, types;
    int serverIndex = 0, typeIndex = 0;
    for (std::size_t s = 0; s < servers.size(); ++s) {
        const DefDSS &server = servers[s];
        serverNames << server.server;
        if (server.server != settings.server)
            continue;
        serverIndex = int(s);
        // The image types up to the first one without a name (at most all of them).
        for (std::size_t t = 0; t < server.types.size() && !server.types[t].name.isEmpty(); ++t) {
            types << server.types[t].name;
            if (server.types[t].name == settings.mode)
                typeIndex = int(t);
        }
    }
    RecordOpened(QStringLiteral("ShowDSSMenu"),
                 {settings.dss, settings.transparence, settings.server, settings.mode, settings.options,
                  settings.cache, serverNames, types, unused, returnToHub});
    QmlBoxConfig config;
    config.contextName = QStringLiteral("anchor");
    config.box = &dssPage;
    config.anchor = anchorConfiguration;
    config.url = QStringLiteral("qrc:///qml/dss.qml");
    config.initializer = [settings, serverNames, types, serverIndex, typeIndex](QObject *a) {
        a->setProperty("dss", settings.dss);
        a->setProperty("dss_cache", settings.cache);
        a->setProperty("dss_servers", serverNames);
        a->setProperty("dss_types", types);
        a->setProperty("currentIndexServer", serverIndex);
        a->setProperty("currentIndexType", typeIndex);
        a->setProperty("transparence_dss", settings.transparence);
    };
    AfficherBoiteQML(config);
    dssPage.shown = configurationPageShown = true;
    returnToConfigurationHub = returnToHub;
    raiseRequested = true;
}
