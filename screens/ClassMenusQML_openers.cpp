// Openers of the hubs and of the single boxes: each fills one request for the
// common opener with an initializer that writes the box's starting values,
// then sets the box's flags whatever came of the opening.
#include "app/LanguageCodes.h"
#include "app/Units.h"
#include "screens/ClassMenusQML.h"
#include "screens/CoordinateTexts.h"
#include "screens/GeoPositionLists.h"
#include "screens/InformationsBoxCommand.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QQmlPropertyMap>

#include <algorithm>
#include <cmath>

namespace
{
// Holds the address of the slot, not a copy, so the slot must outlive the request; the callers
// pass members of the screen manager. The initializer may be left out, as the eyepiece editor
// does, and fields not filled here keep their defaults until the caller changes them.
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

// The hub writes to anchorConfiguration, the object that the animation and options pages use too,
// all three under the context name "anchor". Both values are written again at each opening, so
// nothing left from an earlier one stays in them.
void ClassMenusQML::ShowConfigurationMenu()
{
    AfficherBoiteQML(request("anchor", configurationHub, anchorConfiguration, "qrc:///qml/configuration2.qml",
                             [](QObject *anchor) {
                                 anchor->setProperty("checkSelect", -1);
                                 anchor->setProperty("checkMode", -1);
                             }));
    returnToConfigurationHub = false;
    // hubShown and the slot's own flag go together: ShowOptions clears the same pair when it takes
    // the hub's place.
    hubShown = configurationHub.shown = true;
    RecordOpened(QStringLiteral("ShowConfigurationMenu"), {});
}

// The hub shares anchorObservation with the date, temperature and position pages. Those pages
// clear observationHub.shown when they open and set returnToObservationHub from their own
// argument; the hub itself starts with no way back pending.
void ClassMenusQML::ShowObservationMenu()
{
    AfficherBoiteQML(request("anchorobservation", observationHub, anchorObservation,
                             "qrc:///qml/observation_params.qml", [](QObject *anchor) {
                                 // A choice left over from an earlier opening is not acted on.
                                 anchor->setProperty("selectobservation", -1);
                                 anchor->setProperty("selectmode", -1);
                             }));
    observationHub.shown = true;
    returnToConfigurationHub = false;
    returnToObservationHub = false;
    RecordOpened(QStringLiteral("ShowObservationMenu"), {});
}

// A width of zero or less keeps the width already remembered, while a positive one replaces it for
// later boxes as well. ShowInformationBox falls back on the same member but does not change it.
void ClassMenusQML::ShowBox(const QString &title, const QString &text, int fontsSize, bool nightMode,
                            int width)
{
    // The box keeps the information box width while it is shown (KeepBoxSizeAndPlace); it opens at it.
    if (width > 0)
        informationBoxWidth = width;
    AfficherBoiteQML(request("anchorboite", messageBox, anchorBoite, "qrc:///qml/boite.qml",
                             [this, title, text, fontsSize, nightMode](QObject *anchor) {
                                 anchor->setProperty("titre", title);
                                 anchor->setProperty("texte", text);
                                 anchor->setProperty("NightMode", nightMode);
                                 anchor->setProperty("fonts_size", fontsSize);
                                 // Read from the member when the initializer runs, not from the
                                 // width parameter, so a call with width 0 still gets the
                                 // remembered width.
                                 anchor->setProperty("width", informationBoxWidth);
                             }));
    redrawRequest = true;
    returnToConfigurationHub = false;
    returnToObservationHub = false;
    messageBoxShown = true;
    RecordOpened(QStringLiteral("ShowBox"), {title, text, fontsSize, nightMode});
}

// Checks its input before anything is opened: a refused request logs a warning and returns, so the
// box on screen stays as it was. An accepted one is handed to a command object, which gets this
// manager and the filled configuration.
void ClassMenusQML::ShowInformationBox(const QString &situation, bool nightMode, int contentType,
                                       bool tabUnique, int fontsSize, int width)
{
    // Both limits are allowed: 6 and 72 pass, 5 and 73 are refused.
    if (fontsSize < 6 || fontsSize > 72) {
        qWarning() << "ShowInformationBox: fonts_size out of range (6-72):" << fontsSize;
        return;
    }
    // The fallback applies to this request only; informationBoxWidth itself keeps its value.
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
    // An empty text means that the configuration is accepted; anything else is the reason for
    // refusing it and goes to the log with the number concerned.
    const QString refusal = config.Refusal();
    if (!refusal.isEmpty()) {
        qWarning().noquote() << refusal
                             << (config.fonts_size < 6 || config.fonts_size > 72
                                     ? config.fonts_size
                                     : config.informationBoxWidth);
        return;
    }
    // The command lives on the stack and is gone when this method returns, so it is executed here
    // and not kept for later.
    AfficherInformationsBoxCommand command(this, config);
    command.execute();
}

// ---------------------------------------------------------------------------------------------
// Single boxes of the menu bar, the home box and the tick.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::DisplayQMLBox(const QString &situation, const QString &wiki, int fontsSize,
                                  bool nightMode, int width)
{
    // This overload takes five arguments and the one below six, which is how the compiler tells
    // them apart. They share the slot, the anchor and infoBoxShown but load different documents,
    // so only one of the two forms can occupy the slot at a time.
    AfficherBoiteQML(request("anchorinformations", informationBox, anchorInformations,
                             "qrc:///qml/informations.qml",
                             [situation, wiki, fontsSize, nightMode, width](QObject *anchor) {
                                 anchor->setProperty("situation", situation);
                                 anchor->setProperty("wiki", wiki);
                                 anchor->setProperty("fonts_size", fontsSize);
                                 anchor->setProperty("NightMode", nightMode);
                                 anchor->setProperty("width", width);
                             }));
    infoBoxShown = true;
    RecordOpened(QStringLiteral("DisplayQMLBox"), {situation, wiki, fontsSize, nightMode, width});
}

// The last two parameters are non-const references, so a caller must pass variables and not
// literals or expressions. They are only read here and are never written back.
void ClassMenusQML::DisplayQMLBox(const QString &situation, bool nightMode, bool fullScreenBox,
                                  bool tabUnique, int &fontsSize, int &width)
{
    // The numbers as they are now: the caller's variables may change before the screen is made.
    const int size = fontsSize, boxWidthNow = width;
    AfficherBoiteQML(request(
        "anchorinformations", informationBox, anchorInformations, "qrc:///qml/informations_webview.qml",
        [situation, nightMode, fullScreenBox, tabUnique, size, boxWidthNow](QObject *anchor) {
            anchor->setProperty("situation", situation);
            anchor->setProperty("NightMode", nightMode);
            anchor->setProperty("FullScreen", fullScreenBox);
            anchor->setProperty("TabUnique", tabUnique);
            anchor->setProperty("fonts_size", size);
            anchor->setProperty("width", boxWidthNow);
        }));
    infoBoxShown = true;
    RecordOpened(QStringLiteral("DisplayQMLBox"),
                 {situation, nightMode, fullScreenBox, tabUnique, size, boxWidthNow});
}

// Opens the form in which a month and a year are chosen. The month counts from 1 and the year is a
// plain number; the result list has its own slot and its own opener, ShowEphemerides.
void ClassMenusQML::ShowEphemeridesBox(const QStringList &months, int month, int year)
{
    AfficherBoiteQML(request("anchorephemerides", ephemeridesBox, anchorEphemerides,
                             "qrc:///qml/ephemerides.qml", [months, month, year](QObject *anchor) {
                                 anchor->setProperty("liste_mois", months);
                                 // The list counts from 0 and the month from 1: month 3 selects
                                 // entry 2, the third name of the list.
                                 anchor->setProperty("currentIndexMois", month - 1);
                                 // The page gets the year as text without digit grouping, so 2024
                                 // becomes "2024".
                                 anchor->setProperty("currentAnnee", QString::number(year));
                                 anchor->setProperty("levercoucher", false);
                             }));
    ephemeridesBox.shown = true;
    returnToConfigurationHub = returnToObservationHub = false;
    raiseRequested = true;
    // The names are kept in the manager as well, because the initializer's copy serves only this
    // opening.
    monthNames = months;
    RecordOpened(QStringLiteral("ShowEphemeridesBox"), {months, month, year});
}

void ClassMenusQML::ShowEphemerides(const QString &title, const QStringList &lines)
{
    // Copied to a local so that the initializer carries the value itself and has no need of this
    // object. Selecting text with the mouse is off on Android.
    const bool select = !android;
    AfficherBoiteQML(request("anchorephemeridesresults", ephemeridesResults, anchorEphemeridesResults,
                             "qrc:///qml/ephemeridesresults.qml", [title, lines, select](QObject *anchor) {
                                 anchor->setProperty("situation", title);
                                 anchor->setProperty("liste_ephemerides", lines);
                                 anchor->setProperty("selectbymouse", select);
                             }));
    raiseRequested = true;
    returnToConfigurationHub = returnToObservationHub = false;
    // The results take the place of the form, so the form's flag goes down as the flag of the
    // results goes up. The two have separate slots, and each flag has to be set by hand.
    ephemeridesBox.shown = false;
    ephemeridesResults.shown = true;
    RecordOpened(QStringLiteral("ShowEphemerides"), {title, lines});
}

// Works like ShowEphemerides but with its own slot and anchor, plus the text for the moon's phase.
// It leaves the flags of the ephemerides form and its results as they are.
void ClassMenusQML::ShowRiseSets(const QString &situation, const QStringList &lines, const QString &moonphase)
{
    const bool select = !android;
    AfficherBoiteQML(request("anchorleverscouchers", riseSetBox, anchorLeversCouchers,
                             "qrc:///qml/risessets.qml",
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
    QmlBoxConfig config = request("anchortelescope", indiController, anchorTelescopeIndi,
                                  "qrc:///qml/raquette_indi.qml", [speed, trackingSpeed](QObject *anchor) {
                                      anchor->setProperty("speed", speed);
                                      anchor->setProperty("speed_tracking", trackingSpeed);
                                  });
    // It opens when the telescope's connection is made.
    config.itemsAfterFirstFrame = true;
    AfficherBoiteQML(config);
    indiController.shown = true;
    RecordOpened(QStringLiteral("DisplayTelescopeIndi"), {speed, trackingSpeed});
}

void ClassMenusQML::CloseTelescopeIndi()
{
    // The controller was opened alone (every opener closes the other boxes first): with it, the
    // one box shown goes.
    DeleteQML(indiController);
    boxShown = false;
}

void ClassMenusQML::ShowHelp(bool documentationAbsent, const QString &documentation)
{
    AfficherBoiteQML(request("anchoraide", helpBox, anchorAide, "qrc:///qml/help.qml",
                             [documentationAbsent, documentation](QObject *anchor) {
                                 // The text is built when the initializer runs, from copies of
                                 // both arguments, so the caller's string may change or go away in
                                 // the meantime.
                                 anchor->setProperty("texte",
                                                     HelpLinkText(documentationAbsent, documentation));
                             }));
    returnToConfigurationHub = returnToObservationHub = false;
    raiseRequested = true;
    helpBox.shown = true;
    RecordOpened(QStringLiteral("ShowHelp"), {documentationAbsent, documentation});
}

// ---------------------------------------------------------------------------------------------
// Animation, options, eyepiece and observation pages.
// ---------------------------------------------------------------------------------------------

namespace
{
// A number as the shortest text that reads back as the same value (1.0 gives "1").
QString shortestText(double value)
{
    // QString::number ignores the user's locale, so the decimal mark is a point in every language:
    // 0.5 gives "0.5" and 2024.0 gives "2024".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace

// The first argument has no effect on the page; it is only passed on to the record. returnToHub
// decides whether the configuration hub is remembered as the place to go back to.
void ClassMenusQML::ShowAnimationMenu(int unused, double speed, bool inverseTime, bool returnToHub)
{
    AfficherBoiteQML(request("anchor", animationPage, anchorConfiguration,
                             "qrc:///qml/configuration_animation.qml", [speed, inverseTime](QObject *anchor) {
                                 anchor->setProperty("animation_x", shortestText(speed));
                                 anchor->setProperty("inv_time", inverseTime);
                             }));
    animationPage.shown = true;
    returnToConfigurationHub = returnToHub;
    RecordOpened(QStringLiteral("ShowAnimationMenu"), {unused, speed, inverseTime, returnToHub});
}

void ClassMenusQML::DisplayOculaires(bool returnToHub)
{
    // No initializer is passed, so this opener writes no starting values to anchorOculaires.
    AfficherBoiteQML(request("anchoroculaires", eyepieceEditor, anchorOculaires,
                             "qrc:///qml/configuration_oculaires.qml"));
    returnToConfigurationHub = returnToHub;
    redrawRequest = true;
    // Two flags go up: the slot's own, and configurationPageShown, which the options page sets
    // too.
    eyepieceEditor.shown = configurationPageShown = true;
    RecordOpened(QStringLiteral("DisplayOculaires"), {returnToHub});
}

// The numbers come as doubles but the day and the time are shown as whole numbers. Every argument
// is copied into the initializer, so it does not depend on the caller's variables.
void ClassMenusQML::DisplayGeoDate(double day, const QString &month, double year, double hour, double minute,
                                   double second, const QString &deltaT, bool returnToHub)
{
    AfficherBoiteQML(request("anchorobservation", observationDatePage, anchorObservation,
                             "qrc:///qml/observation_date.qml", [=](QObject *anchor) {
                                 // The cast cuts towards zero: a day of 15.75 gives 15. The
                                 // fraction is not carried into the hour, which has its own
                                 // argument, and a second of 59.9 likewise becomes 59.
                                 anchor->setProperty("currentIndexJour", int(day));
                                 // Despite its name this property receives the month as text,
                                 // whereas the ephemerides box gets a number counted from 0 under
                                 // the same name.
                                 anchor->setProperty("currentIndexMois", month);
                                 anchor->setProperty("currentIndexAnnees", shortestText(year));
                                 anchor->setProperty("currentHou", int(hour));
                                 anchor->setProperty("currentMin", int(minute));
                                 anchor->setProperty("currentSec", int(second));
                                 // Only this exact text, capitals included, selects entry 1; any
                                 // other value, an empty one too, selects entry 0.
                                 anchor->setProperty("currentIndexDelta",
                                                     deltaT == QLatin1String("Espenak & Meeus") ? 1 : 0);
                             }));
    redrawRequest = true;
    // The page takes the hub's place, so the hub no longer counts as shown. Whether to come back
    // to it is held in returnToObservationHub, taken from the caller.
    observationHub.shown = false;
    observationDatePage.shown = observationPageShown = true;
    returnToObservationHub = returnToHub;
    RecordOpened(QStringLiteral("DisplayGeoDate"),
                 {day, month, year, hour, minute, second, deltaT, returnToHub});
}

void ClassMenusQML::DisplayTempPressure(double temperature, double pressure, bool returnToHub)
{
    CloseAll();
    AfficherBoiteQML(request("anchorobservation", temperaturePage, anchorObservation,
                             "qrc:///qml/observation_temp.qml", [temperature, pressure](QObject *anchor) {
                                 // Both values go over as text and so keep their decimals: 12.5
                                 // becomes "12.5", where a cast to int would leave 12.
                                 anchor->setProperty("currentTemp", shortestText(temperature));
                                 anchor->setProperty("currentPression", shortestText(pressure));
                             }));
    observationHub.shown = false;
    redrawRequest = true;
    returnToObservationHub = returnToHub;
    temperaturePage.shown = observationPageShown = true;
    RecordOpened(QStringLiteral("DisplayTempPressure"), {temperature, pressure, returnToHub});
}

// Reads the settings and window values into locals first, then opens the page with copies of them,
// so the initializer sees the values as they were when the page was asked for. Only pageSettings
// is reached through this object.
void ClassMenusQML::ShowOptions(const QStringList &offeredLanguages, bool returnToHub)
{
    CloseSearchMenu();
    CloseAll();
    // The options page is drawn from the same anchor as the hub, so both hub flags are lowered
    // before the page is requested.
    hubShown = configurationHub.shown = false;
    const int width = boxWidth;
    const FileManager &s = ShownSettings();
    const bool animatedWindows = s.animation_fenetres, fullScreenOption = fullScreen;
    // The test on the layout below is made unsigned, so a negative mode wraps to a huge number and
    // is skipped, as 9 is. Mode 3 selects entry 2, and 8, the highest accepted, selects entry 7.
    const int mode = s.ModeMenu, interfaceLanguage = s.Language;
    const double scaleBox = s.scale_box;
    AfficherBoiteQML(request(
        "anchor", optionsPage, anchorConfiguration, "qrc:///qml/configuration_divers.qml",
        [=, this](QObject *anchor) {
            anchor->setProperty("animation_fenetres", animatedWindows);
            anchor->setProperty("scale_box", scaleBox);
            // The page shows the window as it is, whatever the setting holds.
            pageSettings->insert(QStringLiteral("PleinEcran"), fullScreenOption);
            anchor->setProperty("width", width);
            // The combos count from 0; a layout outside the list leaves the page's
            // choice alone. The language list holds the languages offered, and
            // shows the one that runs: a language not offered runs English.
            if (unsigned(mode) <= 8u)
                anchor->setProperty("currentMode", mode - 1);
            // The list is written before the index that points into it.
            anchor->setProperty("languageList", offeredLanguages);
            // indexOf gives -1 for a code that is not in the list, and the maximum turns that into
            // 0, the first entry. A code in second place gives 1.
            anchor->setProperty(
                "currentLanguage",
                std::max<qsizetype>(0, offeredLanguages.indexOf(languages::LanguageCode(interfaceLanguage))));
        }));
    redrawRequest = true;
    returnToConfigurationHub = returnToHub;
    optionsPage.shown = configurationPageShown = true;
    RecordOpened(QStringLiteral("ShowOptions"), {offeredLanguages, returnToHub});
}

// Latitude and longitude come in radians, with north and west positive. The page gets each angle
// in several forms: unsigned parts with a hemisphere word, a complete text, and signed degrees.
// All of them derive from the same two arguments, so a change of sign convention must reach every
// form.
void ClassMenusQML::DisplayGeoPos(bool daylight, const QString &country, const QString &timeZone, bool hub,
                                  double latitude, double longitude, double elevation)
{
    constexpr double degreesPerRadian = units::RadiansToDegrees;
    // Zero does not count as positive: a latitude of exactly 0 is shown as South and a longitude
    // of 0 as East.
    const bool north = latitude > 0;
    const bool west = longitude > 0;
    // The sign is dropped because the hemisphere word carries it: a latitude of -0.5 radians gives
    // about 28.65 degrees and "South".
    const double absLatitude = std::fabs(latitude) * degreesPerRadian;
    const double absLongitude = std::fabs(units::LongitudeWestDegrees(longitude));
    // Built before the opening because the result is used twice: the initializer carries a copy,
    // and the record at the end lists the same countries, zones and indexes.
    const GeoPositionLists lists = BuildGeoPositionLists(country, timeZone);
    AfficherBoiteQML(request(
        "anchorobservation", positionPage, anchorObservation, "qrc:///qml/observation_pos_6.qml",
        [=](QObject *anchor) {
            // Translates at the moment the initializer runs. The context must stay
            // "ClassMenusQML", as the words are looked up under it.
            const auto tr = [](const char *word) {
                return QCoreApplication::translate("ClassMenusQML", word);
            };
            // Each call gets the whole angle, and the letter picks the degrees, minutes or seconds
            // out of it.
            anchor->setProperty("currentLatitudeDeg", AngleComponentText(QStringLiteral("D"), absLatitude));
            anchor->setProperty("currentLatitudeMin", AngleComponentText(QStringLiteral("M"), absLatitude));
            anchor->setProperty("currentLatitudeSec", AngleComponentText(QStringLiteral("S"), absLatitude));
            anchor->setProperty("currentLatitudeNS", north ? tr("North") : tr("South"));
            anchor->setProperty("currentLongitudeDeg", AngleComponentText(QStringLiteral("D"), absLongitude));
            anchor->setProperty("currentLongitudeMin", AngleComponentText(QStringLiteral("M"), absLongitude));
            anchor->setProperty("currentLongitudeSec", AngleComponentText(QStringLiteral("S"), absLongitude));
            anchor->setProperty("currentLongitudeNS", west ? tr("West") : tr("East"));
            // Here the signed angle is passed, not the absolute one. The first argument tells a
            // latitude (true) from a longitude (false).
            anchor->setProperty("currentLatitude", CoordinateText(true, latitude * degreesPerRadian));
            anchor->setProperty("currentLongitude",
                                CoordinateText(false, units::LongitudeWestDegrees(longitude)));
            // Cut towards zero to a whole number: 35.9 becomes 35 and -3.5 becomes -3.
            anchor->setProperty("currentAltitude", int(elevation));
            anchor->setProperty("pos_lat", latitude * degreesPerRadian);
            // This value counts east as positive, the reverse of the argument and of the longitude
            // text above, so the two must not be swapped.
            anchor->setProperty("pos_lon", units::LongitudeEastDegrees(longitude));
            anchor->setProperty("Daylight", daylight);
            anchor->setProperty("pays", lists.countries);
            // The index belongs to the list written just before it; both come from one build and
            // must be replaced together.
            anchor->setProperty("currentIndexPays", lists.countryIndex);
            anchor->setProperty("fh", lists.zones);
            anchor->setProperty("currentIndexFH", lists.zoneIndex);
        }));
    observationHub.shown = false;
    redrawRequest = true;
    returnToObservationHub = hub;
    positionPage.shown = observationPageShown = true;
    RecordOpened(QStringLiteral("DisplayGeoPos"),
                 {daylight, country, timeZone, hub, latitude, longitude, elevation, lists.countries,
                  lists.countryIndex, lists.zones, lists.zoneIndex});
}
