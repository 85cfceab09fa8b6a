// Openers of the configuration pages: each copies the values of the settings
// it shows into the page's initializer, which writes them into the
// configuration bridge after the common properties, and opens the page
// through the common opener.
#include "screens/ClassMenusQML.h"

#include "app/Basic.h"
#include "app/ProgramVersion.h"
#include "app/Questions.h"
#include "screens/RecordNames.h"
#include "screens/ScreenTable.h"
#include "screens/TelescopeModels.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QQmlPropertyMap>

#include <algorithm>

namespace
{
// Looks the text up under the same "ClassMenusQML" context as configuration::Tr, so the free
// functions here find the translations kept under the view's name. A text without a translation
// comes back as it was given.
QString translated(const char *text)
{
    return QCoreApplication::translate("ClassMenusQML", text);
}

// Index of the last record whose text equals value exactly; initial when none does.
template <typename Records, typename Text>
int lastMatch(const Records &records, const QString &value, Text text, int initial)
{
    // The caller picks the answer for "not found": chosenDefinition passes -1, which also covers
    // an empty list, since the loop then leaves it untouched.
    int index = initial;
    int position = 0;
    // The loop runs to the end instead of stopping at the first match, so a later duplicate wins:
    // for the texts A, B, A and the value A the result is 2, not 0.
    for (const auto &record : records) {
        if (text(record) == value)
            index = position;
        // Counted for every record, matching or not, so the result is a position in the whole list
        // and can serve as a row number in a page that shows the list in the same order.
        ++position;
    }
    return index;
}

// The preview pictures of a list of picture definitions (stars, landscapes), in list order.
template <typename Definitions> QStringList previewsOf(const Definitions &definitions)
{
    // One entry is added per definition, even when its preview is empty. Rows therefore stay
    // aligned with the index chosenDefinition finds in the same definitions.
    QStringList previews;
    for (const auto &definition : definitions)
        previews << definition.preview;
    return previews;
}

// Index of the last picture definition named chosen; -1 when none is.
template <typename Definitions> int chosenDefinition(const Definitions &definitions, const QString &chosen)
{
    return lastMatch(
        definitions, chosen, [](const auto &definition) { return definition.name; }, -1);
}

} // namespace

bool IsGaiaEdr3Part2Installed(const QString &dataDirectory)
{
    // The first zone file found answers: the folder holds thousands of them.
    QDirIterator files(dataDirectory + QStringLiteral("/cat/") + QStringLiteral("Gaia_EDR3_part_2"),
                       {QStringLiteral("*.dat")}, QDir::Files);
    return files.hasNext();
}

// Writes the values the configuration pages share. The anchor is used without a check, so the
// caller must have ruled out null, as the initializer in AfficherConfigurationWindow does.
void ClassMenusQML::WriteCommonProperties(QObject *anchor) const
{
    // -1 stands for no pending request. UpdateConfigurationMenus reads "select" as the hub's code
    // and LogReportPage takes 1 as the order to send, so a value left from an earlier page must
    // not survive the opening.
    anchor->setProperty("select", -1);
    anchor->setProperty("init", false);
    anchor->setProperty("Coef", float(dipNorm));
    anchor->setProperty("width", boxWidth);
    anchor->setProperty("Trans", trans);
    anchor->setProperty("Height", boxHeight);
    anchor->setProperty("FullScreen", fullScreen);
    // Hands back the position UpdateConfigurationMenus read from this bridge while the hub was
    // visible, so the value outlasts the opening of another page.
    anchor->setProperty("current_posy_configuration", current_posy_configuration);
    anchor->setProperty("Android", android);
    anchor->setProperty("macOS", macOS);
    anchor->setProperty("iOS", iOS);
}

// The common opener of the configuration pages. It wraps the page's own values in an initializer,
// opens the box with it, then sets the flags that tell the rest of the view a page is up. The
// shown flag is a separate parameter because the two fonts pages keep theirs in a member of the
// view, while other pages pass box.shown itself.
template <typename PageValues>
void ClassMenusQML::AfficherConfigurationWindow(const char *url, QmlBoxSlot &box, bool &shown,
                                                PageValues pageValues, bool returnToHub, bool redraw)
{
    QmlBoxConfig config;
    config.contextName = QStringLiteral("anchor");
    config.box = &box;
    config.anchor = anchorConfiguration;
    config.url = QString::fromLatin1(url);
    // pageValues is copied into the initializer, which is stored in the config. The lambdas given
    // here should therefore capture values and not references to locals of the opener.
    config.initializer = [this, pageValues](QObject *anchor) {
        if (!anchor)
            return;
        // The shared values go first, so a page can replace one of them by writing the same
        // property in its own lambda. In the reverse order the page's value would be lost.
        WriteCommonProperties(anchor);
        pageValues(anchor);
    };
    AfficherBoiteQML(config);
    // A redraw of the sky is the choice of each opener: the camera page and the two fonts pages
    // pass false.
    if (redraw)
        redrawRequest = true;
    // Both flags are set because they may be two variables. When the caller passed box.shown as
    // shown, they are one and the second assignment changes nothing.
    box.shown = shown = true;
    configurationPageShown = true;
    returnToConfigurationHub = returnToHub;
}

// Finds the slot and the document of the page in the screen table, then goes through the opener
// above. The page must be a real one: for Count, ConfigurationPageSlot falls back to the
// temperature page's slot while the document name is empty, so the address would lead to no page.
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

void ClassMenusQML::DisplayConstellationsOptions(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayConstellationsOptions"), {returnToHub});
    // Read before the lambda is built, so the page shows the setting as it was at the moment of
    // the call.
    const int language = ShownSettings().ConstellationsLanguage;
    AfficherConfigurationWindow(
        ConfigurationPage::Constellations,
        [=](QObject *a) {
            a->setProperty("currentIndexNomsConst",
                           language - 1); // the setting counts from 1, the combo from 0
        },
        returnToHub);
}

void ClassMenusQML::DisplayDeepSky(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayDeepSky"), {returnToHub});
    const float magnitudeLimit = ShownSettings().MagnitudeLimiteCielProfond;
    AfficherConfigurationWindow(
        ConfigurationPage::DeepSky,
        [=, this](QObject *) {
            // This value goes into the page settings map, not onto the bridge, hence the unused
            // QObject parameter. A limit of 12.7 is shown as 12.
            pageSettings->insert(QStringLiteral("magnitude_limitecp"), int(magnitudeLimit)); // toward zero
        },
        returnToHub);
}

void ClassMenusQML::DisplayGrids(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayGrids"), {returnToHub});
    // The empty lambda means that the bridge receives just the common properties for this page.
    AfficherConfigurationWindow(
        ConfigurationPage::Grids, [](QObject *) {}, returnToHub);
}

void ClassMenusQML::DisplayMilkyWay(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayMilkyWay"), {returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::MilkyWay, [](QObject *) {}, returnToHub);
}

// Despite its name this opens the planetarium parameters page, with the scale factors of the Moon
// and the Sun. The choice of a landscape picture is opened by DisplayLandscapes.
void ClassMenusQML::DisplayLandscapesParameters(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayLandscapesParameters"), {returnToHub});
    const FileManager &s = ShownSettings();
    // Copied into locals because the lambda captures by value: naming s inside it would make it
    // capture a copy of the whole FileManager instead of two numbers.
    const int moonScale = s.facteur_lune, sunScale = s.facteur_soleil;
    AfficherConfigurationWindow(
        ConfigurationPage::PlanetariumParameters,
        [=](QObject *a) {
            a->setProperty("facteur_lune", moonScale);
            a->setProperty("facteur_soleil", sunScale);
        },
        returnToHub);
}

void ClassMenusQML::DisplayPlanets(bool tessellation, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayPlanets"), {tessellation, returnToHub});
    const FileManager &s = ShownSettings();
    const int planetNames = s.PlanetsNames; // 0 none, 1 names, 2 names and surface locations
    const bool orbits = s.AfficherOrbites;
    AfficherConfigurationWindow(
        ConfigurationPage::Planets,
        [=](QObject *a) {
            // One setting feeds two boxes: 0 leaves both unticked, 1 ticks "planetes" alone, and 2
            // ticks "planetes" and "locations". Locations are thus not shown ticked without the
            // names.
            a->setProperty("planetes", planetNames > 0);
            a->setProperty("locations", planetNames > 1);
            a->setProperty("orbites", orbits);
            a->setProperty("Tessellation", tessellation);
        },
        returnToHub);
}

void ClassMenusQML::DisplayCatalogsStars(const QString &dataDirectory, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayCatalogsStars"), {dataDirectory, returnToHub});
    // The later parts need the second one on disk: without it they show unticked.
    const bool part2 = IsGaiaEdr3Part2Installed(dataDirectory);
    AfficherConfigurationWindow(
        ConfigurationPage::StarCatalogues,
        [=, this](QObject *a) {
            // Only the page's map is changed here, not the FileManager. When part 2 is installed,
            // the three entries keep the values they already have.
            if (!part2)
                for (const char *later : {"tycho2", "ucac4", "ucac4_cache"})
                    pageSettings->insert(QString::fromLatin1(later), false);
            a->setProperty("gaia_part2", part2);
        },
        returnToHub);
}

void ClassMenusQML::DisplayCatalogsGalaxies(const QString &dataDirectory, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayCatalogsGalaxies"), {dataDirectory, returnToHub});
    // The data directory is captured by value, so the initializer keeps its own copy of the path.
    AfficherConfigurationWindow(
        ConfigurationPage::GalaxyCatalogues,
        [=](QObject *a) { WriteGalaxyCatalogueValues(a, dataDirectory); }, returnToHub);
}

// Opens the camera page at once in virtual reality mode, otherwise after the user has agreed to
// switch that mode on. In the second case the method returns before the answer is known, so a
// caller can't take the page as open.
void ClassMenusQML::DisplayVideoMode(bool cameraImage, bool returnToHub)
{
    // Recorded before the question, so the call counts as made even when the user then answers No.
    RecordOpened(QStringLiteral("DisplayVideoMode"), {cameraImage, returnToHub});
    // Shared by both paths so that they open the page in the same way. It holds the raw this
    // pointer and must be called only while the view exists; the answer handler checks that first.
    const auto open = [this, cameraImage, returnToHub] {
        AfficherConfigurationWindow(
            ConfigurationPage::Camera, [=](QObject *a) { a->setProperty("activer_camera", cameraImage); },
            returnToHub, false);
    };
    if (ShownSettings().VirtualRealityPlanetarium) {
        open();
        return;
    }
    // The page needs the virtual reality mode: the user is asked first. The question does not hold the
    // calculation tick; the page opens when the user answers Yes.
    QPointer<ClassMenusQML> self(this);
    AskQuestion(nullptr, QStringLiteral("Orvalon 3"),
                translated("The program must activate the 'virtual reality' mode. Do you want to continue ?"),
                [self, open](bool yes) {
                    // This test must stay ahead of any use of the view: the answer can come after
                    // the view was destroyed, which clears self, or while it is closing. In these
                    // cases, as on No, the settings stay as they are and no page opens.
                    if (!yes || !self || self->viewClosing)
                        return;
                    // With no settings at hand the page still opens, but the mode is not switched.
                    if (FileManager *s = self->shownSettings) {
                        s->SetVirtualRealityPlanetarium(true);
                        // The gradient sky and the cloudy sky are switched off together with the
                        // change of mode, and before the page opens.
                        s->SetGradientSky(false);
                        s->SetCloudySky(false);
                    }
                    open();
                });
}

// Opens a page straight from its table row, for rows whose page needs no values of its own. The
// record holds the name of the document, not that of this method, so a test has to look for the
// document name.
void ClassMenusQML::DisplayScreenPage(const ScreenRow &row, bool returnToHub)
{
    RecordOpened(QString::fromLatin1(row.document), {returnToHub});
    // The slot is the member the row points to, or the row's own entry in rowSlots when it names
    // none.
    QmlBoxSlot &box = ScreenSlot(row);
    // The explicit QByteArray makes the + signs join text: row.document is a plain character
    // pointer, and two of those can't be added.
    const QByteArray url = QByteArray("qrc:///qml/") + row.document + ".qml";
    AfficherConfigurationWindow(
        url.constData(), box, box.shown, [](QObject *) {}, returnToHub);
}

// ---------------------------------------------------------------------------------------------
// Fonts, log report, about and telescope pages.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::DisplayFontsOptions()
{
    RecordOpened(QStringLiteral("DisplayFontsOptions"), {});
    // Runs before the opener, which sets the shown flags again for the new page.
    // DisplayFontsOptions2 keeps the same order.
    CloseAll();
    // A class word left in the bridge by an editor that was closed without its answer (another box
    // opened over it) would otherwise be taken by the next tick and open that editor again.
    AfficherConfigurationWindow(
        "qrc:///qml/configuration_fonts.qml", fontsPage, fontsPageShown,
        [](QObject *a) { a->setProperty("commande", QString()); }, true, false);
    // This is the fonts page itself, so a return asked for by an earlier DisplayFontsOptions2 is
    // cancelled.
    returnToFontsPage = false;
}

// Opens the editor for the font, size and colour of one class of text. It asks for no return to
// the hub, because closing it leads back to the fonts page.
void ClassMenusQML::DisplayFontsOptions2(const QString &classWord, int font, int size, const QString &color)
{
    RecordOpened(QStringLiteral("DisplayFontsOptions2"), {classWord, font, size, color});
    CloseAll();
    // The editor's combo: Quartz, Segoe UI Light, Source Serif Pro light; -1 for no font.
    int fontIndex = 0;
    // Turns the font number of the settings into a row of the combo: 0 gives -1, 1 and 2 both give
    // 1, and 4 gives 2. Other numbers, such as 3, fall to row 0. Two numbers share row 1, so the
    // row alone does not tell which of them was stored.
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
            // The class word stays in "commande" to say which class is being edited.
            // DisplayFontsOptions clears the same property, so the word does not outlive the
            // editor.
            a->setProperty("commande", classWord);
            a->setProperty("currentFont", fontIndex);
            a->setProperty("currentSizeFont", size);
            a->setProperty("currentColorFont", color);
        },
        false, false);
    // Closing the font sizes page brings the fonts page back.
    returnToFontsPage = true;
}

void ClassMenusQML::DisplayLogOptions(const QString &dataDirectory, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayLogOptions"), {dataDirectory, returnToHub});
    // The common properties set "select" to -1 before the log values are written. LogReportPage
    // sends on 1, so opening the page does not itself send a report.
    AfficherConfigurationWindow(
        ConfigurationPage::LogReport, [dataDirectory](QObject *a) { WriteLogValues(a, dataDirectory); },
        returnToHub);
}

void ClassMenusQML::DisplayAboutOptions(const QString &text, bool returnToHub)
{
    // The record keeps the text with its place markers still in it, since they are filled in
    // below.
    RecordOpened(QStringLiteral("DisplayAboutOptions"), {text, returnToHub});
    // The four values are put in by one call, so a percent sign inside one of them is not taken
    // for a marker. In order they are the system, the version, the build number and the build
    // date, and a translation of the text may place them in another order by number.
    const QString about = text.arg(QStringLiteral("Linux 64 bits"), QLatin1String(kProgramVersion),
                                   QLatin1String(kProgramBuildNumber), QLatin1String(kProgramBuildDate));
    // This page gives its own address and slot instead of a ConfigurationPage value, so it uses
    // the first form of the opener.
    AfficherConfigurationWindow(
        "qrc:///qml/apropos.qml", aboutPage, aboutPage.shown,
        [about](QObject *a) { a->setProperty("ap", about); }, returnToHub);
}

void ClassMenusQML::DisplayTelescopesOptions(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayTelescopesOptions"), {returnToHub});
    const bool desktop = !android && !iOS; // telescope control is offered on desktops only
    const QString model = ShownSettings().IndiTelescopeModel;
    AfficherConfigurationWindow(
        ConfigurationPage::Telescopes,
        [model, desktop](QObject *a) {
            const QStringList drivers = IndiMountModels();
            // indexOf gives -1 for a model that is not in the list, and max turns it into 0: the
            // first driver is then shown. A model found at position 3 gives 3.
            const int index = std::max(0, int(drivers.indexOf(model)));
            a->setProperty("telescopes_list", drivers);
            a->setProperty("currentIndexTelescope", index);
            a->setProperty("telescopes", desktop);
        },
        returnToHub);
}

// ---------------------------------------------------------------------------------------------
// Pages with lists.
// ---------------------------------------------------------------------------------------------

void ClassMenusQML::DisplayStarsOptions(const QString &dataDirectory, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayStarsOptions"), {dataDirectory, returnToHub});
    const FileManager &s = ShownSettings();
    const QStringList previews = previewsOf(s.EtoilesDef);
    // Searched in the same definitions that gave the previews, so the index fits the picture list.
    // It is -1 when the stored picture is no longer among them.
    const int index = chosenDefinition(s.EtoilesDef, s.StarPicture);
    const float magnitudeLimit = s.MagnitudeLimiteEtoiles, magnitude0 = s.Magnitude0,
                contrast = s.ContrasteEtoiles, colourContrast = s.ContrasteCouleursEtoiles;
    const int namesLanguage = s.StarsNamesLanguage;
    AfficherConfigurationWindow(
        ConfigurationPage::Stars,
        [=](QObject *a) {
            // Passed as text with no trailing zeros: a limit of 6.5 becomes "6.5" and 7 becomes
            // "7".
            a->setProperty("magnitude_limite", QStringLiteral("%1").arg(double(magnitudeLimit), 0, 'g'));
            a->setProperty("magnitude0", magnitude0);
            // A stored contrast of 0.5 puts the slider at 1.0, and 1.0 puts it at 0.5. The same
            // subtraction from 1.5 turns a slider value back into the setting.
            a->setProperty("etoiles_contraste", 1.5 - double(contrast)); // the slider shows the inverse
            a->setProperty("etoiles_contraste_couleurs", colourContrast);
            // As for the constellations, the setting counts from 1 and the combo from 0, so
            // language 1 is row 0.
            a->setProperty("currentIndexNomsEtoiles", namesLanguage - 1);
            a->setProperty("application_path", dataDirectory);
            a->setProperty("liste_images_etoiles", previews);
            a->setProperty("liste_images_index_etoiles", index);
        },
        returnToHub);
}

void ClassMenusQML::DisplayLandscapes(const QString &dataDirectory, bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayLandscapes"), {dataDirectory, returnToHub});
    const FileManager &s = ShownSettings();
    const QStringList previews = previewsOf(s.PaysagesDef);
    // LandscapePath is compared with the name of each definition, exactly and with case. Without a
    // match the index is -1.
    const int index = chosenDefinition(s.PaysagesDef, s.LandscapePath);
    AfficherConfigurationWindow(
        ConfigurationPage::Landscapes,
        [=](QObject *a) {
            a->setProperty("application_path", dataDirectory);
            a->setProperty("liste_paysages", previews);
            a->setProperty("liste_index_paysages", index);
        },
        returnToHub);
}

// Shared by the comets, asteroids and satellites pages. The two property names must be those
// ObjectListPage reads and writes for the same page, or the page and its block would work on
// different lists. They are captured as bare pointers, so they must outlive the call, as the
// string literals given by the three callers do.
void ClassMenusQML::DisplayObjectList(ConfigurationPage page, const QStringList &all,
                                      const std::vector<QString> &chosen, const char *listProperty,
                                      const char *chosenProperty, bool returnToHub)
{
    // Copied to a text list before the lambda, which then holds no reference to the settings' own
    // vector.
    const QStringList chosenList = TextList(chosen);
    AfficherConfigurationWindow(
        page,
        [=](QObject *a) {
            // The full list is handed over at opening; ObjectListPage narrows it by the search
            // text on a later tick.
            a->setProperty(listProperty, all);
            // ObjectListPage takes 0 or more as a row to add or to remove, so -1 in both
            // properties means that nothing was picked.
            a->setProperty("element", -1);
            a->setProperty("remove_element", -1);
            a->setProperty(chosenProperty, chosenList);
        },
        returnToHub);
}

void ClassMenusQML::DisplayComets(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayComets"), {returnToHub});
    const FileManager &s = ShownSettings();
    DisplayObjectList(ConfigurationPage::Comets, NamesOf(s.Cometes), s.ListeCometes, "liste_cometes",
                      "liste_selection_cometes", returnToHub);
}

void ClassMenusQML::DisplayAsteroids(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplayAsteroids"), {returnToHub});
    const FileManager &s = ShownSettings();
    DisplayObjectList(ConfigurationPage::Asteroids, NamesOf(s.Asteroides), s.ListeAsteroides,
                      "liste_asteroides", "liste_selection_asteroides", returnToHub);
}

void ClassMenusQML::DisplaySatellites(bool returnToHub)
{
    RecordOpened(QStringLiteral("DisplaySatellites"), {returnToHub});
    const FileManager &s = ShownSettings();
    DisplayObjectList(ConfigurationPage::Satellites, NamesOf(s.Satellites), s.ListeSatellites, "liste_sondes",
                      "liste_selection_sondes", returnToHub);
}

void ClassMenusQML::DisplayModulesOptions(std::vector<DefVersions> catalogue,
                                          std::vector<DefVersions> installed, bool returnToHub)
{
    // The record holds just the names of the modules, while the lambda below gets copies of both
    // full lists.
    RecordOpened(QStringLiteral("DisplayModulesOptions"),
                 {NamesOf(catalogue), NamesOf(installed), returnToHub});
    AfficherConfigurationWindow(
        ConfigurationPage::Modules, [=](QObject *a) { WriteModulesValues(a, catalogue, installed); },
        returnToHub);
}

void ClassMenusQML::Display3DOptions(bool wire, bool returnToHub)
{
    RecordOpened(QStringLiteral("Display3DOptions"), {wire, returnToHub});
    const FileManager &s = ShownSettings();
    Page3DValues v;
    // The wireframe state comes from the caller; the other values of the page are read from the
    // settings.
    v.wireframe = wire;
    v.fpsLimit = s.fps_limit;
    v.buffer = s.Buffer;
    v.multisampling = s.Multisampling;
    v.openGLVersion = s.OpenGLVersion;
    v.screenLuminosity = s.screen_luminosity;
    AfficherConfigurationWindow(
        ConfigurationPage::Display3D, [this, v](QObject *a) { Write3DOptionsValues(a, v); }, returnToHub);
}

// Works out which server and image type to show, then opens the sky-survey page. It fills the box
// config itself instead of using AfficherConfigurationWindow, so the common properties are not
// written and the flags must be set here.
void ClassMenusQML::ShowDSSMenu(DefDssDynamic settings, std::vector<DefDSS> servers, int unused,
                                bool returnToHub)
{
    // settings is a copy, so this default serves the page and the record without changing the
    // caller's values. With no server configured the name stays empty.
    if (!servers.empty() && settings.server.isEmpty())
        settings.server = servers.front().server;
    QStringList serverNames, types;
    // Both indexes start at the first entry, which is what the page shows when the stored server
    // or image type is not found.
    int serverIndex = 0, typeIndex = 0;
    for (std::size_t s = 0; s < servers.size(); ++s) {
        const DefDSS &server = servers[s];
        serverNames << server.server;
        // Every server gives its name, but only the chosen one goes on to give its types. With the
        // servers A, B and C and B chosen, the names are A, B, C, the index is 1 and the types are
        // those of B.
        if (server.server != settings.server)
            continue;
        serverIndex = int(s);
        // The image types up to the first one without a name (at most all of them).
        for (std::size_t t = 0; t < server.types.size() && !server.types[t].name.isEmpty(); ++t) {
            types << server.types[t].name;
            // The comparison uses the position within the server's types, which is also the row in
            // the list shown: a mode equal to the third name gives 2.
            if (server.types[t].name == settings.mode)
                typeIndex = int(t);
        }
    }
    // Recorded after the choice, unlike in the other openers here, so that the record shows the
    // server actually used and the lists given to the page.
    RecordOpened(QStringLiteral("ShowDSSMenu"),
                 {settings.dss, settings.transparence, settings.server, settings.mode, settings.options,
                  settings.cache, serverNames, types, unused, returnToHub});
    QmlBoxConfig config;
    config.contextName = QStringLiteral("anchor");
    config.box = &dssPage;
    config.anchor = anchorConfiguration;
    config.url = QStringLiteral("qrc:///qml/dss.qml");
    // Without a server the page says so and how to add one (the list is read when the program starts).
    const QString note =
        servers.empty()
            ? tr("No sky-survey server is configured. To add one, write it into the file %1 as the lines at "
                 "the top of that file say, then start the program again.")
                  .arg(QDir::toNativeSeparators(ShownSettings().RepertoireDonnees +
                                                QStringLiteral("/dss.ini")))
            : QString();
    config.initializer = [serverNames, types, serverIndex, typeIndex, note](QObject *a) {
        // Written even when empty, so a note from an earlier opening does not stay on the page
        // once a server exists.
        a->setProperty("dss_note", note);
        a->setProperty("dss_servers", serverNames);
        a->setProperty("dss_types", types);
        a->setProperty("currentIndexServer", serverIndex);
        a->setProperty("currentIndexType", typeIndex);
    };
    AfficherBoiteQML(config);
    // Does by hand what the common opener does after opening a box. No redraw of the sky is asked
    // for here.
    dssPage.shown = configurationPageShown = true;
    returnToConfigurationHub = returnToHub;
    raiseRequested = true;
}
