// Openers of the hubs and of the single boxes: each fills one request for the
// common opener with an initializer that writes the box's starting values,
// then sets the box's flags whatever came of the opening.
#include "screens/ClassMenusQML.h"
#include "screens/CoordinateTexts.h"
#include "screens/GeoPositionLists.h"
#include "screens/InformationsBoxCommand.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace
{
QmlBoxConfig request(const char *contextName, QmlBoxSlot &box, QObject *anchor, const char *url,
                     std::function<void(QObject *)> initializer = {})
{
    QmlBoxConfig config;
    config.contextName = QString::fromLatin1(contextName);
    config.box = &box;
    config.anchor = anchor;
    config.url = QString::fromLatin1(url);
    config.initializer = std::move(initializer);
    return config;
}
} // namespace

void ClassMenusQML::ShowConfigurationMenu()
{
    AfficherBoiteQML(request("anchor", configurationHub, anchorConfiguration, "qrc:///qml/configuration2.qml",
                             [](QObject *anchor) {
                                 anchor->setProperty("checkSelect", -1);
                                 anchor->setProperty("checkMode", -1);
                             }));
    returnToConfigurationHub = false;
    hubShown = configurationHub.shown = true;
}

void ClassMenusQML::ShowObservationMenu()
{
    AfficherBoiteQML(request("anchorobservation", observationHub, anchorObservation,
                             "qrc:///qml/observation_params.qml", [](QObject *anchor) {
                                 anchor->setProperty("checkSelect", -1);
                                 anchor->setProperty("checkMode", -1);
                             }));
    observationHub.shown = true;
    returnToConfigurationHub = false;
    returnToObservationHub = false;
}

void ClassMenusQML::ShowBox(const QString &title, const QString &text, int fontsSize, bool nightMode, int)
{
    AfficherBoiteQML(request("anchorboite", messageBox, anchorBoite, "qrc:///qml/boite.qml",
                             [title, text, fontsSize, nightMode](QObject *anchor) {
                                 anchor->setProperty("titre", title);
                                 anchor->setProperty("texte", text);
                                 anchor->setProperty("NightMode", nightMode);
                                 anchor->setProperty("fonts_size", fontsSize);
                             }));
    redrawRequest = true;
    returnToConfigurationHub = false;
    returnToObservationHub = false;
    messageBox.shown = messageBoxShown = true;
}

void ClassMenusQML::ShowInformationBox(const QString &situation, bool nightMode, int contentType, bool tabUnique,
                                       int fontsSize, int width)
{
    if (fontsSize < 6 || fontsSize > 72) {
        qWarning() << "ShowInformationBox: fonts_size out of range (6-72):" << fontsSize;
        return;
    }
    if (width <= 0)
        width = informationBoxWidth;
    InformationsBoxConfig config;
    config.situation = situation;
    config.NightMode = nightMode;
    config.contentType = contentType;
    config.TabUnique = tabUnique;
    config.fonts_size = fontsSize;
    config.informationBoxWidth = width;
    config.selectbymouse = !android;
    const QString refusal = config.Refusal();
    if (!refusal.isEmpty()) {
        qWarning().noquote() << refusal
                             << (config.fonts_size < 6 || config.fonts_size > 72 ? config.fonts_size
                                                                                 : config.informationBoxWidth);
        return;
    }
    AfficherInformationsBoxCommand command(this, config);
    command.execute();
}

// ---------------------------------------------------------------------------------------------
// Single boxes of the menu bar, the home box and the tick.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::DisplayQMLBox(const QString &situation, const QString &wiki, int fontsSize, bool nightMode,
                                  int width)
{
    AfficherBoiteQML(request("anchorinformations", informationBox, anchorInformations,
                             "qrc:///qml/informations.qml",
                             [situation, wiki, fontsSize, nightMode, width](QObject *anchor) {
                                 anchor->setProperty("situation", situation);
                                 anchor->setProperty("wiki", wiki);
                                 anchor->setProperty("fonts_size", fontsSize);
                                 anchor->setProperty("NightMode", nightMode);
                                 anchor->setProperty("width", width);
                             }));
    informationBox.shown = infoBoxShown = true;
    RecordOpened(QStringLiteral("DisplayQMLBox"), {situation, wiki, fontsSize, nightMode, width});
}

void ClassMenusQML::ShowEphemeridesBox(const QStringList &months, int month, int year)
{
    AfficherBoiteQML(request("anchorephemerides", ephemeridesBox, anchorEphemerides, "qrc:///qml/ephemerides.qml",
                             [months, month, year](QObject *anchor) {
                                 anchor->setProperty("liste_mois", months);
                                 anchor->setProperty("currentIndexMois", month - 1);
                                 anchor->setProperty("currentAnnee", QString::number(year));
                                 anchor->setProperty("levercoucher", false);
                             }));
    ephemeridesBox.shown = true;
    returnToConfigurationHub = returnToObservationHub = false;
    raiseRequested = true;
    monthNames = months;
    RecordOpened(QStringLiteral("ShowEphemeridesBox"), {months, month, year});
}

void ClassMenusQML::ShowEphemerides(const QString &title, const QStringList &lines)
{
    const bool select = !android;
    AfficherBoiteQML(request("anchorephemeridesresults", ephemeridesResults, anchorEphemeridesResults,
                             "qrc:///qml/ephemeridesresults.qml", [title, lines, select](QObject *anchor) {
                                 anchor->setProperty("situation", title);
                                 anchor->setProperty("liste_ephemerides", lines);
                                 anchor->setProperty("selectbymouse", select);
                             }));
    raiseRequested = true;
    returnToConfigurationHub = returnToObservationHub = false;
    ephemeridesBox.shown = false;
    ephemeridesResults.shown = true;
    RecordOpened(QStringLiteral("ShowEphemerides"), {title, lines});
}

void ClassMenusQML::ShowRiseSets(const QString &situation, const QStringList &lines, const QString &moonphase)
{
    const bool select = !android;
    AfficherBoiteQML(request("anchorleverscouchers", riseSetBox, anchorLeversCouchers, "qrc:///qml/risessets.qml",
                             [lines, situation, moonphase, select](QObject *anchor) {
                                 anchor->setProperty("liste_ephemerides", lines);
                                 anchor->setProperty("situation", situation);
                                 anchor->setProperty("moonphase", moonphase);
                                 anchor->setProperty("selectbymouse", select);
                             }));
    riseSetBox.shown = true;
    returnToConfigurationHub = returnToObservationHub = false;
    RecordOpened(QStringLiteral("ShowRiseSets"), {situation, lines, moonphase});
}

void ClassMenusQML::DisplayTelescopeIndi(int speed, int trackingSpeed)
{
    AfficherBoiteQML(request("anchortelescope", indiController, anchorTelescopeIndi, "qrc:///qml/raquette_indi.qml",
                             [speed, trackingSpeed](QObject *anchor) {
                                 anchor->setProperty("speed", speed);
                                 anchor->setProperty("speed_tracking", trackingSpeed);
                             }));
    indiController.shown = true;
    RecordOpened(QStringLiteral("DisplayTelescopeIndi"), {speed, trackingSpeed});
}

void ClassMenusQML::ShowHelp(bool documentationAbsent, const QString &documentation)
{
    AfficherBoiteQML(request("anchoraide", helpBox, anchorAide, "qrc:///qml/help.qml",
                             [documentationAbsent, documentation](QObject *anchor) {
                                 anchor->setProperty("texte", HelpLinkText(documentationAbsent, documentation));
                             }));
    returnToConfigurationHub = returnToObservationHub = false;
    raiseRequested = true;
    helpBox.shown = true;
    RecordOpened(QStringLiteral("ShowHelp"), {documentationAbsent, documentation});
}

// ---------------------------------------------------------------------------------------------
// Configuration pages with plain values.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::DisplayConstellationsOptions(bool names, int language, bool borders, bool figures,
                                                 bool drawings, bool hub)
{
    AfficherBoiteQML(request("anchor", constellationsPage, anchorConfiguration,
                             "qrc:///qml/configuration_constellations.qml",
                             [=](QObject *anchor) {
                                 anchor->setProperty("NomsConstel", names);
                                 anchor->setProperty("currentIndexNomsConst", language - 1);
                                 anchor->setProperty("ConstellationOutlines", borders);
                                 anchor->setProperty("FiguresConstellations", figures);
                                 anchor->setProperty("TracesConstellations", drawings);
                             }));
    redrawRequest = true;
    constellationsPage.shown = configurationPageShown = true;
    returnToConfigurationHub = hub;
    RecordOpened(QStringLiteral("DisplayConstellationsOptions"), {names, language, borders, figures, drawings, hub});
}

void ClassMenusQML::DisplayStarsOptions(float magnitudeLimit, float magnitude0, float contrast,
                                        float colourContrast, bool names, int nameKind,
                                        const QString &dataDirectory, const std::vector<DefEtoilesDef> &pictures,
                                        const QString &picture, bool hub)
{
    // The previews in the definitions' order; the highlighted one is the last definition of that name.
    QStringList previews;
    int index = -1;
    for (const DefEtoilesDef &definition : pictures) {
        if (definition.name == picture)
            index = int(previews.size());
        previews << definition.preview;
    }
    AfficherBoiteQML(request("anchor", starsPage, anchorConfiguration, "qrc:///qml/configuration_etoiles.qml",
                             [=](QObject *anchor) {
                                 // The limit goes as its decimal text, which the double property reads back.
                                 anchor->setProperty("magnitude_limite", QString::number(magnitudeLimit));
                                 anchor->setProperty("magnitude0", double(magnitude0));
                                 anchor->setProperty("etoiles_contraste", 1.5 - double(contrast));
                                 anchor->setProperty("etoiles_contraste_couleurs", double(colourContrast));
                                 anchor->setProperty("affichernomsetoiles", names);
                                 anchor->setProperty("currentIndexNomsEtoiles", nameKind - 1);
                                 anchor->setProperty("application_path", dataDirectory);
                                 anchor->setProperty("liste_images_etoiles", previews);
                                 anchor->setProperty("liste_images_index_etoiles", index);
                             }));
    redrawRequest = true;
    starsPage.shown = configurationPageShown = true;
    returnToConfigurationHub = hub;
    RecordOpened(QStringLiteral("DisplayStarsOptions"),
                 {magnitudeLimit, magnitude0, contrast, colourContrast, names, nameKind, dataDirectory,
                  previews, picture, hub});
}

void ClassMenusQML::DisplayDeepSky(bool objects, bool pictures, bool symbols, bool names, bool brightNames,
                                   bool edsc, float magnitudeLimit, bool hub)
{
    AfficherBoiteQML(request("anchor", deepSkyPage, anchorConfiguration, "qrc:///qml/configuration_cielprofond.qml",
                             [=](QObject *anchor) {
                                 anchor->setProperty("affichercp", objects);
                                 anchor->setProperty("afficherimagescp", pictures);
                                 anchor->setProperty("showgraphics", symbols);
                                 anchor->setProperty("affichernomscp", names);
                                 anchor->setProperty("affichernomscpperm", brightNames);
                                 anchor->setProperty("EDSC", edsc);
                                 anchor->setProperty("magnitude_limitecp", int(magnitudeLimit));
                             }));
    redrawRequest = true;
    deepSkyPage.shown = configurationPageShown = true;
    returnToConfigurationHub = hub;
    RecordOpened(QStringLiteral("DisplayDeepSky"),
                 {objects, pictures, symbols, names, brightNames, edsc, magnitudeLimit, hub});
}

void ClassMenusQML::DisplayLandscapesParameters(bool naturalColours, bool cloudy, int moonFactor, int sunFactor,
                                                float skyLuminosity, bool hub)
{
    AfficherBoiteQML(request("anchor", planetariumParametersPage, anchorConfiguration,
                             "qrc:///qml/configuration_planetarium_parametres.qml",
                             [=](QObject *anchor) {
                                 anchor->setProperty("couleurciel", naturalColours);
                                 anchor->setProperty("cielnuageux", cloudy);
                                 anchor->setProperty("facteur_lune", moonFactor);
                                 anchor->setProperty("facteur_soleil", sunFactor);
                                 anchor->setProperty("skyluminosity", skyLuminosity);
                             }));
    redrawRequest = true;
    planetariumParametersPage.shown = configurationPageShown = true;
    returnToConfigurationHub = hub;
    RecordOpened(QStringLiteral("DisplayLandscapesParameters"),
                 {naturalColours, cloudy, moonFactor, sunFactor, skyLuminosity, hub});
}

void ClassMenusQML::DisplayFontsOptions()
{
    CloseAll();
    AfficherBoiteQML(request("anchor", fontsPage, anchorConfiguration, "qrc:///qml/configuration_fonts.qml"));
    fontsPage.shown = fontsPageShown = true;
    returnToConfigurationHub = true;
    returnToFontsPage = false;
    RecordOpened(QStringLiteral("DisplayFontsOptions"), {});
}

void ClassMenusQML::DisplayFontsOptions2(const QString &classWord, int font, int size, const QString &color)
{
    CloseAll();
    // The editor's combo: Quartz, Segoe UI Light, Source Serif Pro light.
    int fontIndex = 0;
    switch (font) {
    case 0: fontIndex = -1; break;
    case 1:
    case 2: fontIndex = 1; break;
    case 4: fontIndex = 2; break;
    default: fontIndex = 0; break;
    }
    AfficherBoiteQML(request("anchor", fontSizesPage, anchorConfiguration, "qrc:///qml/configuration_fonts_sizes.qml",
                             [classWord, fontIndex, size, color](QObject *anchor) {
                                 anchor->setProperty("commande", classWord);
                                 anchor->setProperty("currentFont", fontIndex);
                                 anchor->setProperty("currentSizeFont", size);
                                 anchor->setProperty("currentColorFont", color);
                             }));
    returnToConfigurationHub = false;
    fontSizesPage.shown = fontSizesPageShown = true;
    returnToFontsPage = true;
    RecordOpened(QStringLiteral("DisplayFontsOptions2"), {classWord, font, size, color});
}

void ClassMenusQML::DisplayMaintenanceOptions(bool hub)
{
    AfficherBoiteQML(request("anchor", maintenancePage, anchorConfiguration, "qrc:///qml/configuration_maintenance.qml"));
    redrawRequest = true;
    maintenancePage.shown = configurationPageShown = true;
    returnToConfigurationHub = hub;
    RecordOpened(QStringLiteral("DisplayMaintenanceOptions"), {hub});
}

void ClassMenusQML::DisplayLogOptions(const QString &dataDirectory, bool hub)
{
    AfficherBoiteQML(request("anchor", logPage, anchorConfiguration, "qrc:///qml/debug.qml",
                             [dataDirectory](QObject *anchor) {
                                 QString text;
                                 QFile log(dataDirectory + QStringLiteral("/orvalon3.log"));
                                 if (log.open(QIODevice::ReadOnly | QIODevice::Text))
                                     text = QString::fromUtf8(log.readAll());
                                 QFile settings(dataDirectory + QStringLiteral("/orvalon3.ini"));
                                 if (settings.open(QIODevice::ReadOnly | QIODevice::Text))
                                     text += QStringLiteral("\n\n\nConfigulation file:\n\n") +
                                             QString::fromUtf8(settings.readAll());
                                 anchor->setProperty("log", text);
                             }));
    redrawRequest = true;
    logPage.shown = configurationPageShown = true;
    returnToConfigurationHub = hub;
    RecordOpened(QStringLiteral("DisplayLogOptions"), {dataDirectory, hub});
}

void ClassMenusQML::DisplayAboutOptions(const QString &text, bool hub)
{
    const QString about = text.arg(QStringLiteral("Linux 64 bits"), QStringLiteral("3.0.316"),
                                   QStringLiteral("5350"), QStringLiteral("2026-11-26"));
    AfficherBoiteQML(request("anchor", aboutPage, anchorConfiguration, "qrc:///qml/apropos.qml",
                             [about](QObject *anchor) { anchor->setProperty("ap", about); }));
    redrawRequest = true;
    aboutPage.shown = configurationPageShown = true;
    returnToConfigurationHub = hub;
    RecordOpened(QStringLiteral("DisplayAboutOptions"), {text, hub});
}

// ---------------------------------------------------------------------------------------------
// Pages with lists.
// ---------------------------------------------------------------------------------------------

namespace
{
// The INDI drivers the telescope page offers, before sorting.
const char *const TelescopeDrivers[] = {
    "LX200 Basic", "LX200 GPS", "LX200 Autostar", "LX200 Classic", "LX200 OnStep", "LX200 TeenAstro",
    "LX200 16", "LX90", "ETX125", "ETX105", "ETX90", "EQ500X", "AstroPhysics Experimental",
    "AstroPhysics GTOCP2", "AstroPhysics", "Celestron GPS", "Celestron CPC", "Celestron NexStar",
    "Celestron AVX", "Celestron CGEM", "Celestron CGX", "Astro-Electronic FS-2", "Avalon Legacy", "Paramount",
    "Rainbow RST-135", "Sky Scan", "Losmandy Gemini", "Mel Bartels", "Temma Takahashi", "Argo Navis",
    "SynScan", "SynScan Legacy", "SkySensor2000PC", "iOptron iEQ Legacy", "iOptron SkyGuider Pro",
    "iOptron iEQ30 Pro", "iOptron CEM40", "iOptron GEM45", "iOptron iEQ45 Pro", "iOptron CEM60",
    "iOptron CEM25", "iOptron SmartEQ", "iOptron ZEQ25", "iOptron iEQ30", "iOptron iEQ45",
    "GotoNova 8400 Kit", "iOptron HC8406", "iOptron v3", "iOptron CEM120", "iOptron CEM70", "Pulsar2",
    "SkyCommander", "LX200 10micron", "Telescope Simulator", "Skywatcher Alt-Az", "Skywatcher Alt-Az Wedge",
    "Telescope Scripting Gateway", "Digital Setting Circle", "ES G-11 PMC-Eight", "ES EXOS2-GT PMC-Eight",
    "ES iEXOS100 PMC-Eight"};
} // namespace

void ClassMenusQML::DisplayTelescopesOptions(const QString &model, int port, bool ascom, bool hub)
{
    const bool desktop = !android && !iOS;
    AfficherBoiteQML(request("anchor", telescopePage, anchorConfiguration, "qrc:///qml/configuration_telescopes.qml",
                             [model, port, ascom, desktop](QObject *anchor) {
                                 QStringList drivers;
                                 for (const char *name : TelescopeDrivers)
                                     drivers << QString::fromLatin1(name);
                                 std::sort(drivers.begin(), drivers.end());
                                 const int index = std::max(0, int(drivers.indexOf(model)));
                                 anchor->setProperty("telescopes_list", drivers);
                                 anchor->setProperty("currentIndexTelescope", index);
                                 anchor->setProperty("currentTelescopePort", port);
                                 anchor->setProperty("ascom", ascom);
                                 anchor->setProperty("telescopes", desktop);
                             }));
    redrawRequest = true;
    telescopePage.shown = configurationPageShown = true;
    returnToConfigurationHub = hub;
    RecordOpened(QStringLiteral("DisplayTelescopesOptions"), {model, port, ascom, hub});
}

void ClassMenusQML::DisplayGeoPos(bool gps, bool daylight, const QString &country, const QString &timeZone,
                                  bool hub, double latitude, double longitude, double elevation)
{
    constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;
    const bool north = latitude > 0;
    const bool west = longitude > 0;
    const double absLatitude = std::fabs(latitude) * degreesPerRadian;
    const double absLongitude = std::fabs(longitude) * degreesPerRadian;
    const GeoPositionLists lists = BuildGeoPositionLists(country, timeZone);
    AfficherBoiteQML(request(
        "anchorobservation", positionPage, anchorObservation, "qrc:///qml/observation_pos_6.qml",
        [=](QObject *anchor) {
            const auto tr = [](const char *word) { return QCoreApplication::translate("ClassMenusQML", word); };
            anchor->setProperty("gps", gps);
            anchor->setProperty("currentLatitudeDeg", AngleComponentText(QStringLiteral("D"), absLatitude));
            anchor->setProperty("currentLatitudeMin", AngleComponentText(QStringLiteral("M"), absLatitude));
            anchor->setProperty("currentLatitudeSec", AngleComponentText(QStringLiteral("S"), absLatitude));
            anchor->setProperty("currentLatitudeNS", north ? tr("North") : tr("South"));
            anchor->setProperty("currentLongitudeDeg", AngleComponentText(QStringLiteral("D"), absLongitude));
            anchor->setProperty("currentLongitudeMin", AngleComponentText(QStringLiteral("M"), absLongitude));
            anchor->setProperty("currentLongitudeSec", AngleComponentText(QStringLiteral("S"), absLongitude));
            anchor->setProperty("currentLongitudeNS", west ? tr("West") : tr("East"));
            anchor->setProperty("currentLatitude", CoordinateText(true, latitude * degreesPerRadian));
            anchor->setProperty("currentLongitude", CoordinateText(false, longitude * degreesPerRadian));
            anchor->setProperty("currentAltitude", int(elevation));
            anchor->setProperty("pos_lat", latitude * degreesPerRadian);
            anchor->setProperty("pos_lon", -longitude * degreesPerRadian);
            anchor->setProperty("Daylight", daylight);
            anchor->setProperty("pays", lists.countries);
            anchor->setProperty("currentIndexPays", lists.countryIndex);
            anchor->setProperty("fh", lists.zones);
            anchor->setProperty("currentIndexFH", lists.zoneIndex);
        }));
    observationHub.shown = false;
    redrawRequest = true;
    returnToObservationHub = hub;
    positionPage.shown = observationPageShown = true;
    RecordOpened(QStringLiteral("DisplayGeoPos"), {gps, daylight, country, timeZone, hub, latitude, longitude,
                                                   elevation, lists.countries, lists.countryIndex, lists.zones,
                                                   lists.zoneIndex});
}
