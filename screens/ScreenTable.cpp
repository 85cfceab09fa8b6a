// The screens table: each screen's document, bridge, hub code, box slot, hub entry, menu bar entry,
// polled block and opener.
#include "screens/ScreenTable.h"

#include "app/LanguageCodes.h"
#include "screens/ClassMenusQML.h"
#include "screens/ConfigurationPageReader.h"

#include <QVariantMap>
#include <QtGlobal>

#include <algorithm>
#include <array>

using namespace configuration;

namespace
{

using P = ConfigurationPage;
using M = ClassMenusQML;
using S = FileManager;
using V = ConfigurationValues;
using H = ScreenHub;
using B = ScreenBridge;

// The screens that open over a closed hub close it first.
void closeHub(M &m)
{
    // The hub argument of the opener is separate from hubShown, so clearing the flag here does not
    // lose the wish to return to the hub afterwards.
    m.CloseAll();
    m.hubShown = false;
}

// The position of a row carries meaning: ScreenRowOf uses the page's number as the index, and the
// menu actions are numbered from it. A new named screen therefore needs its enumerator and its row
// at the same position, while a screen without a name goes after the named ones. The hub codes are
// independent of that order: Animation has 54 and stands before Telescopes with 52. Fields a row
// leaves out keep the defaults of ScreenRow, which stand for an unnamed page on the configuration
// bridge and in the configuration hub.
constexpr ScreenRow kScreens[] = {
    {.page = P::Constellations,
     .document = "configuration_constellations",
     .code = 0,
     .slot = &M::constellationsPage,
     .hubEntry = {"sky", QT_TRANSLATE_NOOP("configuration2", "Constellations"), "const.tga"},
     .menuEntry = {"Sky representation", QT_TRANSLATE_NOOP("QOrvalon3View", "Constellations"), "const.png"},
     .block = ConstellationsPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayConstellationsOptions(hub); }},
    {.page = P::Stars,
     .document = "configuration_etoiles",
     .code = 1,
     .slot = &M::starsPage,
     .hubEntry = {"sky", QT_TRANSLATE_NOOP("configuration2", "Stars"), "star.tga"},
     .menuEntry = {"Sky representation", QT_TRANSLATE_NOOP("QOrvalon3View", "Stars"), "star2.png"},
     .block = StarsPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayStarsOptions(v.dataDirectory, hub); }},
    {.page = P::DeepSky,
     .document = "configuration_cielprofond",
     .code = 2,
     .slot = &M::deepSkyPage,
     .hubEntry = {"sky", QT_TRANSLATE_NOOP("configuration2", "Deep sky"), "nebulae.tga"},
     .menuEntry = {"Sky representation", QT_TRANSLATE_NOOP("QOrvalon3View", "Deep sky"), "ag.png"},
     .block = PlainPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayDeepSky(hub); }},
    {.page = P::Grids,
     .document = "configuration_coordonnees",
     .code = 3,
     .slot = &M::gridsPage,
     .hubEntry = {"sky", QT_TRANSLATE_NOOP("configuration2", "Coordinates"), "coords.tga"},
     .menuEntry = {"Sky representation", QT_TRANSLATE_NOOP("QOrvalon3View", "Coordinates"), "coords.png"},
     .block = PlainPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayGrids(hub); }},
    {.page = P::MilkyWay,
     .document = "configuration_voielactee",
     .code = 4,
     .slot = &M::milkyWayPage,
     .hubEntry = {"sky", QT_TRANSLATE_NOOP("configuration2", "Milky Way"), "milkyway.tga"},
     .menuEntry = {"Sky representation", QT_TRANSLATE_NOOP("QOrvalon3View", "Milky way"), "milkyway.png"},
     .block = PlainPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayMilkyWay(hub); }},
    {.page = P::Landscapes,
     .document = "configuration_paysages",
     .code = 10,
     .slot = &M::landscapesPage,
     .hubEntry = {"planetarium", QT_TRANSLATE_NOOP("configuration2", "Landscapes"), "landscape.tga"},
     .menuEntry = {"Planetarium", QT_TRANSLATE_NOOP("QOrvalon3View", "Landscapes"), "landscape.png"},
     .block = LandscapesPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayLandscapes(v.dataDirectory, hub); }},
    {.page = P::PlanetariumParameters,
     .document = "configuration_planetarium_parametres",
     .code = 11,
     .slot = &M::planetariumParametersPage,
     .hubEntry = {"planetarium", QT_TRANSLATE_NOOP("configuration2", "Parameters"), "settings.tga"},
     .menuEntry = {"Planetarium", QT_TRANSLATE_NOOP("QOrvalon3View", "Parameters"), "settings.png"},
     .block = PlanetariumParametersPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayLandscapesParameters(hub); }},
    {.page = P::Planets,
     .document = "configuration_syst_planetes",
     .code = 20,
     .slot = &M::planetsDisplayPage,
     .hubEntry = {"solar system", QT_TRANSLATE_NOOP("configuration2", "Planets/satellites"), "planet.tga"},
     .menuEntry = {"Solar system objects", QT_TRANSLATE_NOOP("QOrvalon3View", "Planets/satellites"),
                   "planet.png"},
     .block = PlanetsPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayPlanets(v.tessellationSupported, hub); }},
    {.page = P::Satellites,
     .document = "configuration_syst_satellites",
     .code = 21,
     .slot = &M::satellitesPage,
     .hubEntry = {"solar system", QT_TRANSLATE_NOOP("configuration2", "Artificial satellites"),
                  "satellite.tga"},
     .menuEntry = {"Solar system objects", QT_TRANSLATE_NOOP("QOrvalon3View", "Artificial satellites"),
                   "satellite.png"},
     .block = [](PageBlock &b) { ObjectListPage(b, P::Satellites); },
     .open = [](M &m, S &, V &, bool hub) { m.DisplaySatellites(hub); }},
    {.page = P::Asteroids,
     .document = "configuration_syst_asteroides",
     .code = 22,
     .slot = &M::asteroidsPage,
     .hubEntry = {"solar system", QT_TRANSLATE_NOOP("configuration2", "Asteroids"), "asteroid.tga"},
     .menuEntry = {"Solar system objects", QT_TRANSLATE_NOOP("QOrvalon3View", "Asteroids"), "asteroid.png"},
     .block = [](PageBlock &b) { ObjectListPage(b, P::Asteroids); },
     .open = [](M &m, S &, V &, bool hub) { m.DisplayAsteroids(hub); }},
    {.page = P::Comets,
     .document = "configuration_syst_cometes",
     .code = 23,
     .slot = &M::cometsPage,
     .hubEntry = {"solar system", QT_TRANSLATE_NOOP("configuration2", "Comets"), "comet.tga"},
     .menuEntry = {"Solar system objects", QT_TRANSLATE_NOOP("QOrvalon3View", "Comets"), "comet.png"},
     .block = [](PageBlock &b) { ObjectListPage(b, P::Comets); },
     .open = [](M &m, S &, V &, bool hub) { m.DisplayComets(hub); }},
    {.page = P::StarCatalogues,
     .document = "configuration_catalogues_etoiles",
     .code = 30,
     .slot = &M::starCataloguePage,
     .hubEntry = {"catalogues", QT_TRANSLATE_NOOP("configuration2", "Stars"), "star.tga"},
     .menuEntry = {"Catalogues", QT_TRANSLATE_NOOP("QOrvalon3View", "Stars"), "star2.png"},
     .block = PlainPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayCatalogsStars(v.dataDirectory, hub); }},
    {.page = P::GalaxyCatalogues,
     .document = "configuration_catalogues_galaxies",
     .code = 31,
     .slot = &M::galaxyCataloguePage,
     .hubEntry = {"catalogues", QT_TRANSLATE_NOOP("configuration2", "Galaxies"), "galaxy.tga"},
     .menuEntry = {"Catalogues", QT_TRANSLATE_NOOP("QOrvalon3View", "Galaxies"), "ga.png"},
     .block = PlainPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayCatalogsGalaxies(v.dataDirectory, hub); }},
    {.page = P::Display3D,
     .document = "configuration_affichage_3d",
     .code = 41,
     .slot = &M::display3DPage,
     .hubEntry = {"display", QT_TRANSLATE_NOOP("configuration2", "3D"), "3d.tga"},
     .menuEntry = {"Display", QT_TRANSLATE_NOOP("QOrvalon3View", "3D"), "3d.png"},
     .block = Display3DPage,
     .open = [](M &m, S &, V &v, bool hub) { m.Display3DOptions(v.wireframe && *v.wireframe, hub); }},
    {.page = P::Options,
     .document = "configuration_divers",
     .code = 43,
     .slot = &M::optionsPage,
     .hubEntry = {"display", QT_TRANSLATE_NOOP("configuration2", "Options"), "settings.tga"},
     .menuEntry = {"Display", QT_TRANSLATE_NOOP("QOrvalon3View", "Options"), "settings.png"},
     .block = OptionsPage,
     .open = [](M &m, S &, V &v,
                bool hub) { m.ShowOptions(languages::TranslatedLanguages(v.dataDirectory), hub); }},
    {.page = P::SkySurvey,
     .document = "dss",
     .code = 51,
     .slot = &M::dssPage,
     .hubEntry = {"others", QT_TRANSLATE_NOOP("configuration2", "DSS"), "photo.tga",
                  HubShown::PlanetariumMode},
     .menuEntry = {"Others", QT_TRANSLATE_NOOP("QOrvalon3View", "DSS"), "photo.png"},
     .block = SkySurveyPage,
     .open =
         [](M &m, S &s, V &v, bool hub) {
             // The hub is closed before the menu is shown. A null server list counts as an empty
             // one, so the page opens even when the tick supplied no servers; otherwise the menu
             // is given a copy of the list.
             closeHub(m);
             m.ShowDSSMenu(CurrentDssSettings(s),
                           v.skySurveyServers ? *v.skySurveyServers : std::vector<DefDSS>(), 0, hub);
         }},
    {.page = P::Animation,
     .document = "configuration_animation",
     .code = 54,
     .slot = &M::animationPage,
     .hubEntry = {"others", QT_TRANSLATE_NOOP("configuration2", "Animations"), "play.tga"},
     .menuEntry = {"Animations", QT_TRANSLATE_NOOP("QOrvalon3View", "Animations params"), "camera.png"},
     .block = AnimationPage,
     .open =
         [](M &m, S &s, V &v, bool hub) {
             // The pointer is tested before it is read: without a time direction from the tick,
             // the page starts with time running forwards.
             closeHub(m);
             m.ShowAnimationMenu(0, s.timeRate, v.inverseTime && *v.inverseTime, hub);
         }},
    {.page = P::Telescopes,
     .document = "configuration_telescopes",
     .code = 52,
     .slot = &M::telescopePage,
     .hubEntry = {"others", QT_TRANSLATE_NOOP("configuration2", "Telescopes"), "telescope.tga",
                  HubShown::PlanetariumMode},
     .menuEntry = {"Others", QT_TRANSLATE_NOOP("QOrvalon3View", "Telescopes"), "telescope.png"},
     .block = TelescopesPage,
     .open = [](M &m, S &, V &, bool hub) { m.DisplayTelescopesOptions(hub); }},
    {.page = P::Modules,
     .document = "configuration_modules",
     .code = 50,
     .slot = &M::modulesPage,
     .traceName = "configuration_modules",
     .hubEntry = {"others", QT_TRANSLATE_NOOP("configuration2", "Modules"), "modules.tga"},
     .menuEntry = {"Others", QT_TRANSLATE_NOOP("QOrvalon3View", "Modules"), "modules.png"},
     .block = ModulesPage,
     .open =
         [](M &m, S &, V &v, bool hub) {
             // The two lists are tested separately, so either may be null without hiding the
             // other. A missing one is handed over as an empty list.
             m.DisplayModulesOptions(v.moduleCatalogue ? *v.moduleCatalogue : std::vector<DefVersions>(),
                                     v.installedModules ? *v.installedModules : std::vector<DefVersions>(),
                                     hub);
         }},
    {.page = P::LogReport,
     .document = "debug",
     .code = 55,
     .slot = &M::logPage,
     .hubEntry = {"others", QT_TRANSLATE_NOOP("configuration2", "Send a bug report"), "rapport.tga"},
     .menuEntry = {"Others", QT_TRANSLATE_NOOP("QOrvalon3View", "Send a bug report"), "modules.png", true},
     .block = LogReportPage,
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayLogOptions(v.dataDirectory, hub); }},
    {.page = P::Date,
     .document = "observation_date",
     .bridge = B::Observation,
     .hub = H::Observation,
     .code = 0,
     .slot = &M::observationDatePage,
     .menuEntry = {"Parameters of the observation", QT_TRANSLATE_NOOP("QOrvalon3View", "Date and time..."),
                   "time.png"},
     .block = DatePage,
     .open =
         [](M &m, S &s, V &v, bool hub) {
             // The date page takes the month as its shown name and not as a number, so the stored
             // month goes through ShownMonthName, which also settles a month outside 1 to 12. The
             // other parts of the date are passed as stored.
             m.DisplayGeoDate(s.Jour, ShownMonthName(v, s.Mois), s.Annee, s.Heure, s.Minute, s.Seconde,
                              s.ModeleDeltaT, hub);
         }},
    {.page = P::Position,
     .document = "observation_pos_6",
     .bridge = B::Observation,
     .hub = H::Observation,
     .code = 1,
     .slot = &M::positionPage,
     .menuEntry = {"Parameters of the observation",
                   QT_TRANSLATE_NOOP("QOrvalon3View", "Geographical\nposition..."), "planet.png"},
     .block = PositionPage,
     .open =
         [](M &m, S &s, V &, bool hub) {
             // Unlike in the neighbouring rows, the hub flag is not the last argument here:
             // latitude, longitude and altitude follow it. The zone id is stored as bytes and
             // decoded for the page.
             m.DisplayGeoPos(s.Daylight, s.Country, QString::fromUtf8(s.TimeZoneId), hub,
                             s.LatitudeObservateur, s.LongitudeObservateur, s.AltitudeObservateur);
         }},
    {.page = P::TemperaturePressure,
     .document = "observation_temp",
     .bridge = B::Observation,
     .hub = H::Observation,
     .code = 2,
     .slot = &M::temperaturePage,
     .menuEntry = {"Parameters of the observation",
                   QT_TRANSLATE_NOOP("QOrvalon3View", "Pressure,\ntemperature..."), "term.png"},
     .block = TemperaturePressurePage,
     .open = [](M &m, S &s, V &, bool hub) { m.DisplayTempPressure(s.Temperature, s.Pression, hub); }},
    {.page = P::Camera,
     .document = "videos",
     .code = 40,
     .slot = &M::videoPage,
     .hubEntry = {"display", QT_TRANSLATE_NOOP("configuration2", "Video"), "camera.tga",
                  HubShown::TouchLayouts},
     .menuEntry = {"Display", QT_TRANSLATE_NOOP("QOrvalon3View", "Video"), "camera.png"},
     .block = CameraPage,
     .open = [](M &m, S &, V &v,
                bool hub) { m.DisplayVideoMode(v.cameraBackground && *v.cameraBackground, hub); }},
    // The screens without a name in the code. The fonts page stores only the settings the settings
    // table places on it (its presets and the label font editor go through their own commands).
    {.document = "configuration_fonts",
     .code = 42,
     .slot = &M::fontsPage,
     .shown = &M::fontsPageShown,
     .hubEntry = {"display", QT_TRANSLATE_NOOP("configuration2", "Fonts & colors"), "font.tga"},
     .menuEntry = {"Display", QT_TRANSLATE_NOOP("QOrvalon3View", "Colors"), "font.png"},
     .block = PlainPage,
     .open = [](M &m, S &, V &, bool) { m.DisplayFontsOptions(); }},
    {.document = "configuration_oculaires",
     .bridge = B::Eyepieces,
     .code = 53,
     .slot = &M::eyepieceEditor,
     .hubEntry = {"others", QT_TRANSLATE_NOOP("configuration2", "Eyefields"), "occul.tga",
                  HubShown::PlanetariumMode},
     .menuEntry = {"Others", QT_TRANSLATE_NOOP("QOrvalon3View", "Eyefields"), "occul.png"},
     .open =
         [](M &m, S &, V &, bool hub) {
             // This row gives no polled block, which the compile-time check allows because the row
             // has no page name. It closes the hub first, as the sky survey and animation rows do.
             closeHub(m);
             m.DisplayOculaires(hub);
         }},
    // A page with nothing of its own to show: the common page opener opens it, and it stores the
    // settings the settings table places on it.
    {.document = "configuration_maintenance",
     .code = 56,
     .slot = &M::maintenancePage,
     .hubEntry = {"others", QT_TRANSLATE_NOOP("configuration2", "Maintenance"), "maintenance.tga"},
     .menuEntry = {"Others", QT_TRANSLATE_NOOP("QOrvalon3View", "Maintenance"), "maintenance.png"},
     .block = PlainPage},
    {.document = "apropos",
     .code = 57,
     .slot = &M::aboutPage,
     .hubEntry = {"others", QT_TRANSLATE_NOOP("configuration2", "About..."), "about.tga"},
     .menuEntry = {"About Orvalon 3", QT_TRANSLATE_NOOP("QOrvalon3View", "About..."), "about.png", true},
     .open = [](M &m, S &, V &v, bool hub) { m.DisplayAboutOptions(v.aboutText, hub); }},
    // The hub's exit asks for the end of the program.
    {.code = 58,
     .hubEntry = {"others", QT_TRANSLATE_NOOP("configuration2", "Exit"), "exit.tga"},
     .menuEntry = {"File", QT_TRANSLATE_NOOP("QOrvalon3View", "Exit"), "exit.png", true},
     .open = [](M &m, S &, V &, bool) { m.exitRequested = true; }},
};

// Two texts of the table are the same (at compile time).
constexpr bool sameText(const char *a, const char *b)
{
    // Testing only the end of a is enough: if b ends first, its zero differs from the character of
    // a and the loop stops there. Neither text may be null.
    while (*a && *a == *b)
        ++a, ++b;
    // Equal only when both texts ended together. "Star" and "Stars" stop at a zero against an "s"
    // and so differ.
    return *a == *b;
}

// A row with a slot has its document; a row without its own opener is a page on the configuration
// bridge; a named row has its block, and the named rows lead in the order of ConfigurationPage; every
// row has its menu bar entry; a hub entry belongs to a configuration hub code; no two rows share a
// hub code or a menu bar entry.
[[maybe_unused]] constexpr bool rowsComplete()
{
    // Counts the named rows met so far, and is thereby also the number of the page expected next.
    int named = 0;
    for (const ScreenRow &row : kScreens) {
        // The exit row passes without a document because it has its own opener and no slot. The
        // maintenance row passes without an opener because it has a document and stays on the
        // configuration bridge, which is what the common page opener is used for.
        if (row.code < 0 || (row.slot && !row.document) ||
            (!row.open && (!row.document || row.bridge != B::Configuration)))
            return false;
        // There is no exception for rows outside the hubs' lists: the comparison of menu texts
        // further down reads these strings, and the menu bar identifies a screen by its row.
        if (!row.menuEntry.menu || !row.menuEntry.label || !row.menuEntry.icon)
            return false;
        // A null section means that the row has no entry in the configuration hub, as with the
        // date, position and temperature pages. Only a row with a section needs the hub label and
        // icon.
        if (row.hubEntry.section &&
            (row.hub != H::Configuration || !row.hubEntry.label || !row.hubEntry.icon))
            return false;
        if (row.page != P::Count) {
            // The address test ties the page number to the position in the table, not merely to
            // the order among named rows. With an unnamed row slipped in at index 4, MilkyWay
            // would still be the fifth named page but would stand at index 5, and the check would
            // fail. ScreenRowOf depends on this.
            if (row.page != P(named) || !row.block || !row.document || &row != &kScreens[named])
                return false;
            ++named;
        }
        // Each row is compared with all the others, itself excepted. A code has to be unique only
        // within its hub, so Constellations and Date may both have 0. Likewise a label has to be
        // unique only within its menu: "Stars" stands under both "Sky representation" and
        // "Catalogues".
        for (const ScreenRow &other : kScreens)
            if (&other != &row && ((other.hub == row.hub && other.code == row.code) ||
                                   (sameText(other.menuEntry.menu, row.menuEntry.menu) &&
                                    sameText(other.menuEntry.label, row.menuEntry.label))))
                return false;
    }
    // Catches named rows missing at the end, which the order test alone cannot see: without the
    // Camera row the count would stop at 23 instead of 24.
    return named == int(P::Count);
}
// A sanitizer build cannot compare a function's address with null at compile time; the ordinary
// build checks the rows.
#ifndef __SANITIZE_ADDRESS__
static_assert(rowsComplete(), "every screen row is complete and every named screen has its row, in order");
#endif

// The "shown" word of a hub entry in the hub's model.
const char *shownWord(HubShown shown)
{
    // The words are part of the hub model's interface, so a changed word must be changed where the
    // model is read too. The switch has no default branch, which lets a compiler warn when a new
    // enumerator is not handled.
    switch (shown) {
    case HubShown::Always:
        return "always";
    case HubShown::PlanetariumMode:
        return "planetarium";
    case HubShown::TouchLayouts:
        return "touch";
    }
    // Reached only by a value outside the enumerators; the entry is then shown without a
    // condition.
    return "always";
}

} // namespace

std::span<const ScreenRow> ScreenRows()
{
    // The span looks at the table itself and copies nothing. The table lasts as long as the
    // program, so references and pointers to its rows may be kept.
    return kScreens;
}

const ScreenRow &ScreenRowOf(ConfigurationPage page)
{
    // A direct index without a search or a range test, valid because the compile-time check holds
    // the named rows to the order of the enumeration. Count must not be passed: it is no screen,
    // and its number is the index of the fonts row.
    return kScreens[std::size_t(page)];
}

const ScreenRow *ScreenRowOfHubCode(ScreenHub hub, int code)
{
    // The hub is part of the key because the codes repeat between hubs: code 2 is the deep sky
    // page in the configuration hub and the temperature page in the observation hub. At most one
    // row can match, so the first one found is the answer.
    for (const ScreenRow &row : kScreens)
        if (row.hub == hub && row.code == code)
            return &row;
    // The codes have gaps, 12 for example, so a caller must be ready for null.
    return nullptr;
}

MenuAction ScreenMenuAction(const ScreenRow &row)
{
    // The sky survey row at index 15 becomes action 115. Such a value has no enumerator of its
    // own, but the enumeration's underlying int can hold it. The number moves when a row is
    // inserted before it, so it identifies a screen only within one build of the table.
    return MenuAction(int(MenuAction::FirstScreen) + int(ScreenRowIndex(row)));
}

const ScreenRow *ScreenRowOfMenuAction(MenuAction action)
{
    // Undoes ScreenMenuAction. The ordinary commands lie below FirstScreen and give a negative
    // index, Help for example 13 - 100 = -87. The commands must therefore stay below FirstScreen
    // for the two ranges not to mix.
    const int index = int(action) - int(MenuAction::FirstScreen);
    // Both ends are tested before the table is read. With 29 rows the actions 100 to 128 name a
    // screen, and 129 gives null like an ordinary command.
    return index >= 0 && index < int(std::size(kScreens)) ? &kScreens[index] : nullptr;
}

std::size_t ScreenRowIndex(const ScreenRow &row)
{
    // The index is the distance from the start of the table, so row must be a reference to an
    // element of the table itself. A copy of a row has an unrelated address and would give a
    // meaningless result.
    return std::size_t(&row - kScreens);
}

void OpenScreenRow(ClassMenusQML &m, const ScreenRow &row, FileManager &s, ConfigurationValues &v,
                   bool returnToHub)
{
    // The row's own opener takes precedence, and it decides what to do with the hub flag: the
    // fonts and exit rows ignore it. The common opener needs the row's document, which the
    // compile-time check guarantees for a row without an opener.
    if (row.open)
        row.open(m, s, v, returnToHub);
    else
        m.DisplayScreenPage(row, returnToHub);
}

QVariantList ConfigurationHubEntries()
{
    // Pointers are collected because the table is constant and its own order must stay as it is;
    // only this list is sorted.
    std::vector<const ScreenRow *> rows;
    for (const ScreenRow &row : kScreens)
        if (row.hubEntry.section)
            rows.push_back(&row);
    // The hub's order is that of the codes, not of the table. Video with code 40 thus comes before
    // 3D with 41, although its row stands much later. Codes do not repeat within the configuration
    // hub, so the result does not depend on how the sort treats equal elements.
    std::sort(rows.begin(), rows.end(),
              [](const ScreenRow *a, const ScreenRow *b) { return a->code < b->code; });
    // Entries with a condition are included as well, with the condition as the word under "shown";
    // nothing is filtered by mode or layout here. The labels are the source texts, only marked for
    // translation in the table, so they go out untranslated.
    QVariantList entries;
    for (const ScreenRow *row : rows)
        entries.append(
            QVariantMap{{QStringLiteral("section"), QString::fromLatin1(row->hubEntry.section)},
                        {QStringLiteral("label"), QString::fromUtf8(row->hubEntry.label)},
                        {QStringLiteral("icon"), QString::fromLatin1(row->hubEntry.icon)},
                        {QStringLiteral("code"), row->code},
                        {QStringLiteral("shown"), QString::fromLatin1(shownWord(row->hubEntry.shown))}});
    return entries;
}
