// Reader and writer of the settings file orvalon3.ini and the defaults that
// stand in for it when it is missing.
#include "catalogues/FileManager.h"

#include "app/Basic.h"
#include "app/DataPaths.h"
#include "app/ProgramVersion.h"
#include "app/Units.h"
#include "astro/PlaceZones.h"
#include "catalogues/BoxFontSizes.h"
#include "catalogues/NameBounds.h"
#include "catalogues/TextUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <type_traits>
#include <variant>

#include <signal.h>

namespace
{

// First observing place, Madrid (degrees on file, longitude east positive: Madrid is 3.68 degrees west).
constexpr double kDefaultLatitudeDegrees = 40.422172;
constexpr double kDefaultLongitudeDegrees = -3.679025;

enum class Kind {
    Flag,          // bool, "true"/"false"
    Int,           // qint32, decimal
    Byte,          // quint8, decimal, low 8 bits kept
    Real,          // double
    SingleViaReal, // float read with the double conversion
    Single,        // float read with the float conversion
    Text,          // QString
    ByteText,      // QByteArray as UTF-8 text
    IntAsReal,     // qint32 written as a double made from it, read as an integer
    Latitude,      // LatitudeObservateur, degrees on file
    Longitude,     // LongitudeObservateur, degrees east positive on file
    ModeMenu,      // ModeMenu, file numbering of the layouts
    Language,      // Language, language name on file
    NightMode,     // nightModeFactor, 1.0 on file for night mode
    Wireframe,     // primitiveMode, flag on file
    AnimationX,    // timeRate and savedTimeRate, 'g' shortest text
    WriteOnlyFlag, // bool written, never read
    VersionIni,    // program version written; file version number read
    ScaleBoxes,    // scale_box with the version and range rules
    ReadAtStart,   // read by the program's start before the settings are (the web view's keys): kept in
                   // the file as the user wrote it, neither read nor written here
};

using Member = std::variant<std::monostate, bool FileManager::*, qint32 FileManager::*, quint8 FileManager::*,
                            double FileManager::*, float FileManager::*, QString FileManager::*,
                            QByteArray FileManager::*>;

// Marks a key whose absent value is the member's start value (its initialiser, the value every
// setting has when no settings file exists), so that each first value is written in one place and a
// start from a file without the key reads what a first start writes.
constexpr double kStartValue = std::numeric_limits<double>::quiet_NaN();

// Values a key that sizes, places or scales something may take (the key's own unit); a value outside,
// or one that is no number, is refused and the key's start value used.
struct Range {
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    bool limited() const { return std::isfinite(lowest) || std::isfinite(highest); }
    bool holds(double value) const { return value >= lowest && value <= highest; }
};

struct KeySpec {
    const char *key;
    Kind kind;
    Member member;
    // Value of an absent key: of a kind without a member (place, codes), or of a key whose reader
    // takes another value than a first start writes
    double number = kStartValue;
    const char *text = nullptr; // text of an absent key of a kind without a member
    bool keepCurrent =
        false;        // absent key leaves the member as the start made it (from the screen or the system)
    Range range = {}; // numeric kinds: the values taken
    // The configuration pages that show and store the setting (their document's name) and each page's
    // bridge property; none for a setting no page stores as it is. A placement with a label is laid
    // out by the page's shared rows (ConfigSettingRows.qml), which show that text, translated in the
    // page document's context, and take clicks only while the bridge property enabledWith holds.
    struct Placement {
        const char *page = nullptr;
        const char *property = nullptr;
        const char *label = nullptr;
        const char *enabledWith = nullptr;
        // A labelled whole number shown as a choice: the texts of its values 0, 1, ... (translated in
        // the page document's context); none: a labelled number is shown as a slider over its range.
        std::vector<const char *> choices = {};
    };
    std::array<Placement, 2> shown = {};
    // A reset of the settings puts it back to its first value.
    bool resetAtInit = false;
    // Characters a value on file may hold; 0: the bound of its kind (longestValue). A longer value is
    // refused as a bad one.
    qsizetype longest = 0;
};

// Characters of a value on file: a number, a flag or a code, and a word or a name.
constexpr qsizetype kLongestNumber = 64;
constexpr qsizetype kLongestText = 256;
// A path of the file system.
constexpr qsizetype kLongestPath = 4096;

// The most characters a value of the row may hold on file.
qsizetype longestValue(const KeySpec &spec)
{
    if (spec.longest > 0)
        return spec.longest;
    switch (spec.kind) {
    case Kind::Text:
    case Kind::ByteText:
    case Kind::Language:
    case Kind::VersionIni:
        return kLongestText;
    default:
        return kLongestNumber;
    }
}

// The three keys of a label class in the group "Fonts" (after the class's file name) and the
// characters each holds.
struct FontKey {
    QLatin1String suffix;
    qsizetype longest;
};
constexpr FontKey kFontKeys[3] = {
    {QLatin1String(" font"), kLongestText},
    {QLatin1String(" size"), kLongestNumber},
    {QLatin1String(" color"), kLongestNumber},
};

// A row whose values may be longer than its kind's.
KeySpec upTo(qsizetype longest, KeySpec spec)
{
    spec.longest = longest;
    return spec;
}

// The kinds a page stores as they are: a flag, a number or a text.
constexpr bool storedAsShown(Kind kind)
{
    return kind == Kind::Flag || kind == Kind::Int || kind == Kind::Real || kind == Kind::SingleViaReal ||
           kind == Kind::Single || kind == Kind::Text;
}

// A key that the page document shows, and that the page stores. A new setting
// on a page is its member (with its first value) in SettingsValues.h, its row here, and its control in
// the page's document, bound to pageSettings.<property>: the reader, the writer, the first start, the
// page's opening and its poll follow from the row. A row given its label (QT_TRANSLATE_NOOP in the
// page document's context, so that the page's translation holds its text) needs no control of its
// own: the page's shared rows show it, a flag as a check box, a number as a slider over the key's
// range (which must then be bounded), and a whole number given the texts of its choices as a list,
// the key holding the place of the chosen text (0 for the first) and no other value.
KeySpec shownOn(const char *page, const char *property, KeySpec spec, const char *label = nullptr,
                const char *enabledWith = nullptr, std::vector<const char *> choices = {})
{
    if (!storedAsShown(spec.kind) || std::holds_alternative<std::monostate>(spec.member))
        qFatal("settings: the key \"%s\" is of a kind no page stores as it shows it", spec.key);
    if (!choices.empty()) {
        if (spec.kind != Kind::Int || !label)
            qFatal("settings: the key \"%s\" has choices but is no whole number with a label", spec.key);
        spec.range = {0.0, double(choices.size() - 1)};
    }
    if (label && spec.kind == Kind::Text)
        qFatal("settings: the key \"%s\" is a text, which the shared rows do not lay out", spec.key);
    if (label && spec.kind != Kind::Flag &&
        !(std::isfinite(spec.range.lowest) && std::isfinite(spec.range.highest)))
        qFatal("settings: the key \"%s\" is laid out as a slider without the bounds of its range", spec.key);
    const auto free = std::find_if(spec.shown.begin(), spec.shown.end(),
                                   [](const KeySpec::Placement &place) { return place.page == nullptr; });
    if (free == spec.shown.end())
        qFatal("settings: the key \"%s\" is shown on too many pages", spec.key);
    *free = {page, property, label, enabledWith, std::move(choices)};
    return spec;
}

// A row that a reset of the settings (the start before the file is read, a first installation of
// modules) puts back to its first value; the others keep what they hold.
KeySpec resetAtInit(KeySpec spec)
{
    spec.resetAtInit = true;
    return spec;
}

// px: window sides and places the window system can hold.
constexpr double kLargestWindowCoordinate = 32767.0;
constexpr Range kWindowPlace{-kLargestWindowCoordinate, kLargestWindowCoordinate};
constexpr Range kWindowWidth{MainWindowDefaults::kMinDimX, kLargestWindowCoordinate};
constexpr Range kWindowHeight{MainWindowDefaults::kMinDimY, kLargestWindowCoordinate};
// The home box's size: 0 until the box stores its own.
constexpr Range kBoxSize{0.0, kLargestWindowCoordinate};
// The Moon's and the Sun's size factors that the settings page offers.
constexpr Range kBodyFactors{0.0, 5.0};
// The observer's place: degrees of latitude, degrees of longitude east, metres from the deepest
// trench to the edge of space.
constexpr Range kLatitude{-90.0, 90.0};
constexpr Range kLongitude{-180.0, 180.0};
constexpr Range kElevation{-11000.0, 100000.0};
// hPa (0: no refraction) and degrees Celsius of the air.
constexpr Range kPressure{0.0, 2000.0};
constexpr Range kTemperature{-100.0, 100.0};
// The date fields of the stopped clock (the reader then refuses fractions and days past the month).
constexpr Range kYear{-100000.0, 100000.0};
constexpr Range kMonth{1.0, 12.0};
constexpr Range kDay{1.0, 31.0};
constexpr Range kHour{0.0, 23.0};
constexpr Range kMinute{0.0, 59.0};
constexpr Range kSecond{0.0, 60.0};
// Magnitude limits and references of the sky's objects.
constexpr Range kMagnitude{-30.0, 30.0};
// Brightness and contrast factors of the sky's layers and of the screen.
constexpr Range kBrightness{0.0, 100.0};
constexpr Range kScreenLuminosity{0.3, 3.0};
constexpr Range kOpacity{0.0, 1.0};
// Degrees of a turn: the drawing folds any angle (a stored 400 is shown as 40), so only angles too
// large to keep the degree are refused.
constexpr Range kTurn{-1.0e6, 1.0e6};
// The landscape's elevation and the planets' relief, as their pages offer them (with room).
constexpr Range kLandscapeElevation{0.0, 100.0};
constexpr Range kBumpMapping{0.0, 1000.0};
constexpr Range kReliefFactor{0.0, 100.0};
// Julian days of the last downloads (0: never).
constexpr Range kJulianDay{0.0, 1.0e7};
// Animation steps (days, hours, minutes or seconds) and the time rate (simulated seconds per second).
constexpr Range kAnimationStep{-1.0e7, 1.0e7};
constexpr Range kTimeRate{-1.0e10, 1.0e10};
constexpr Range kBoxScale{0.5, 3.0};
constexpr Range kStartCount{0.0, std::numeric_limits<qint32>::max()};
// Codes that the program reads through a switch with a default, or that the file's format reads in a
// way of their own (a byte keeps the low 8 bits of the whole number read, a layout number outside the
// table leaves the layout, a night-mode value other than 1 is day): any whole number, or any number,
// is harmless, and the conversion refuses what is no number.
constexpr Range kAnyWholeNumber{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
constexpr Range kAnyNumber{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

// A row with its range.
KeySpec within(const Range &range, KeySpec spec)
{
    spec.range = range;
    return spec;
}

// The kinds that read a number from the file: each of their rows has a range.
constexpr bool readsNumber(Kind kind)
{
    switch (kind) {
    case Kind::Flag:
    case Kind::Text:
    case Kind::ByteText:
    case Kind::Language:
    case Kind::Wireframe:
    case Kind::WriteOnlyFlag:
    case Kind::VersionIni:
    case Kind::ReadAtStart:
        return false;
    default:
        return true;
    }
}

struct GroupSpec {
    const char *group;
    std::vector<KeySpec> keys;
};

// points: the sizes of the label classes that the font page offers (0 for line-only classes).
constexpr Range kLabelFontSizes{0.0, 99.0};

// Casts a member pointer of a base of FileManager to the variant's form.
template <class T, class Base> Member m(T Base::*member)
{
    return static_cast<T FileManager::*>(member);
}

// The show switches of the grids, from the grid table, in its order: reset with the settings, on the
// coordinates page where the row names its property.
std::vector<KeySpec> gridSwitchKeys()
{
    std::vector<KeySpec> keys;
    for (const SkyGridRow &row : kSkyGrids) {
        const KeySpec spec{row.settingsKey, Kind::Flag, m(row.shown)};
        keys.push_back(resetAtInit(row.pageProperty ? shownOn("configuration_coordonnees", row.pageProperty,
                                                              spec, row.pageLabel, row.pageEnabledWith)
                                                    : spec));
    }
    return keys;
}

// "Application Settings", first part: the magnitudes, the Milky Way and the vault, the landscape, the
// names, the constellations and the deep sky.
std::vector<KeySpec> skyKeys()
{
    using K = Kind;
    using F = FileManager;
    return {
        resetAtInit(within(kMagnitude, {"Magnitude0", K::SingleViaReal, m(&F::Magnitude0)})),
        resetAtInit(
            within(kMagnitude, {"Star magnitude limit", K::SingleViaReal, m(&F::MagnitudeLimiteEtoiles)})),
        resetAtInit(within(kBrightness, {"Stars contrast", K::SingleViaReal, m(&F::ContrasteEtoiles)})),
        within(kBrightness, {"Stars colors contrast", K::SingleViaReal, m(&F::ContrasteCouleursEtoiles)}),
        // The page shows whole magnitudes: a fractional limit stays until the user picks another one.
        resetAtInit(shownOn("configuration_cielprofond", "magnitude_limitecp",
                            within(kMagnitude, {"Deep Sky magnitude limit", K::SingleViaReal,
                                                m(&F::MagnitudeLimiteCielProfond)}))),
        resetAtInit(shownOn("configuration_voielactee", "luminositevl",
                            within(kBrightness, {"Milk way luminosity", K::Single, m(&F::luminositevl)}))),
        resetAtInit(shownOn(
            "configuration_voielactee", "luminositevoute",
            within(kBrightness, {"Textured celestial vault luminosity", K::Single, m(&F::luminositevoute)}))),
        shownOn("configuration_voielactee", "textured",
                {"Textured celestial vault", K::Flag, m(&F::textured)}),
        shownOn("configuration_planetarium_parametres", "skyluminosity",
                within(kBrightness, {"Night sky luminosity", K::Single, m(&F::skyluminosity)})),
        resetAtInit(
            within(kAnyWholeNumber, {"Constellations Language", K::Int, m(&F::ConstellationsLanguage)})),
        resetAtInit(within(kAnyWholeNumber, {"Stars names Language", K::Int, m(&F::StarsNamesLanguage)})),
        resetAtInit(shownOn(
            "configuration_paysages", "hauteur",
            within(kLandscapeElevation, {"Landscape elevation", K::Single, m(&F::LandscapeElevation)}))),
        resetAtInit(
            shownOn("configuration_paysages", "orientation",
                    within(kTurn, {"Landscape orientation", K::Single, m(&F::LandscapeOrientation)}))),
        resetAtInit(
            shownOn("configuration_paysages", "trans_paysage",
                    within(kOpacity, {"Landscape transparency", K::Single, m(&F::LandscapeTransparency)}))),
        resetAtInit(shownOn("configuration_paysages", "auto_landscape_transparency",
                            {"Landscape transparency auto", K::Flag, m(&F::auto_landscape_transparency)})),
        resetAtInit(shownOn("configuration_planetarium_parametres", "cielnuageux",
                            {"Cloudy sky", K::Flag, m(&F::cielnuageux)})),
        resetAtInit({"Real time cloud map", K::Flag, m(&F::RealTimeCloudMap)}),
        resetAtInit(within(kAnyWholeNumber, {"Planets Names", K::Int, m(&F::PlanetsNames)})),
        resetAtInit(shownOn("configuration_constellations", "NomsConstel",
                            {"Constellations Names", K::Flag, m(&F::ConstellationsNames)})),
        resetAtInit({"Coordinates", K::Flag, m(&F::Coordinates)}),
        resetAtInit(shownOn("configuration_etoiles", "affichernomsetoiles",
                            {"Stars Names", K::Flag, m(&F::StarsNames)})),
        resetAtInit(shownOn("configuration_cielprofond", "affichercp",
                            {"Deep Sky Objects", K::Flag, m(&F::ObjetsCielProfond)})),
        resetAtInit(shownOn("configuration_cielprofond", "affichernomscp",
                            {"Deep Sky Objects Names", K::Flag, m(&F::NomsObjetsCielProfond)})),
        resetAtInit(shownOn("configuration_cielprofond", "affichernomscpperm",
                            {"Deep Sky Bright Objects Names", K::Flag, m(&F::DeepSkyBrightObjectsNames)})),
        resetAtInit(shownOn("configuration_cielprofond", "EDSC", {"Use EDSC", K::Flag, m(&F::UseEDSC)})),
        resetAtInit(shownOn("configuration_constellations", "FiguresConstellations",
                            {"Constellations Figures", K::Flag, m(&F::ConstellationsFigures)})),
        resetAtInit(shownOn("configuration_constellations", "ConstellationOutlines",
                            {"Constellations Borders", K::Flag, m(&F::ConstellationsBorders)})),
        resetAtInit(shownOn("configuration_constellations", "TracesConstellations",
                            {"Constellations Drawings", K::Flag, m(&F::ConstellationsDrawings)})),
        resetAtInit(shownOn("configuration_paysages", "landscape", {"Landscape", K::Flag, m(&F::Landscape)})),
        resetAtInit({"Status line", K::Flag, m(&F::StatusLine)}),
    };
}

// "Application Settings", second part: the coordinates page's boxes, the star and galaxy catalogues,
// the solar system's bodies, the sky's colours, the pointer and the start's counters.
std::vector<KeySpec> coordinatesAndCatalogueKeys()
{
    using K = Kind;
    using F = FileManager;
    return {
        shownOn("configuration_coordonnees", "cardinal_points",
                {"Show cardinal points", K::Flag, m(&F::ShowCardinalPoints)},
                QT_TRANSLATE_NOOP("configuration_coordonnees", "Show cardinal points")),
        resetAtInit(shownOn("configuration_coordonnees", "equateur", {"Equator", K::Flag, m(&F::Equator)},
                            QT_TRANSLATE_NOOP("configuration_coordonnees", "Show celestial equator"))),
        resetAtInit(shownOn("configuration_coordonnees", "ecliptique", {"Ecliptic", K::Flag, m(&F::Ecliptic)},
                            QT_TRANSLATE_NOOP("configuration_coordonnees", "Show ecliptic"))),
        resetAtInit(shownOn("configuration_catalogues_etoiles", "sky2000",
                            {"Gaia part 1", K::Flag, m(&F::GaiaPartie1)})),
        resetAtInit(shownOn("configuration_catalogues_etoiles", "tycho2",
                            {"Gaia part 2", K::Flag, m(&F::GaiaPartie2)})),
        resetAtInit(
            shownOn("configuration_catalogues_etoiles", "ucac4", {"Gaia part 3", K::Flag, m(&F::GaiaPart3)})),
        resetAtInit(shownOn("configuration_catalogues_etoiles", "ucac4_cache",
                            {"Gaia part 3 cache", K::Flag, m(&F::GaiaPart3Cache)})),
        resetAtInit(shownOn("configuration_catalogues_galaxies", "activateEDD",
                            {"Use galaxies catalogue", K::Flag, m(&F::UseGalaxiesCatalogue)})),
        resetAtInit(shownOn("configuration_catalogues_galaxies", "automaticEDD",
                            {"Switch galaxies catalogue", K::Flag, m(&F::SwitchGalaxiesCatalogue)})),
        resetAtInit(shownOn("configuration_catalogues_galaxies", "falsecolors",
                            {"Galaxies false colors", K::Flag, m(&F::GalaxiesFalseColors)})),
        resetAtInit(shownOn("configuration_cielprofond", "afficherimagescp",
                            {"Deep Sky Objects pictures", K::Flag, m(&F::DeepSkyPictures)})),
        resetAtInit(shownOn("configuration_cielprofond", "showgraphics",
                            {"Deep Sky Objects graphics", K::Flag, m(&F::DeepSkyGraphics)})),
        resetAtInit(shownOn("configuration_syst_cometes", "calculer_cometes",
                            {"Compute comets position", K::Flag, m(&F::calculer_cometes)})),
        resetAtInit(shownOn("configuration_syst_asteroides", "calculer_asteroides",
                            {"Compute asteroids position", K::Flag, m(&F::calculer_asteroides)})),
        resetAtInit(shownOn("configuration_syst_cometes", "afficher_cometes",
                            {"Show comets", K::Flag, m(&F::afficher_cometes)})),
        resetAtInit(shownOn("configuration_syst_asteroides", "afficher_asteroides",
                            {"Show asteroids", K::Flag, m(&F::afficher_asteroides)})),
        resetAtInit(
            within(kMagnitude, {"Comets magnitude limit", K::SingleViaReal, m(&F::MagnitudeLimiteCometes)})),
        resetAtInit(within(
            kMagnitude, {"Asteroids magnitude limit", K::SingleViaReal, m(&F::MagnitudeLimiteAsteroides)})),
        resetAtInit(shownOn("configuration_syst_satellites", "calculer_sondes",
                            {"Compute satellites positions", K::Flag, m(&F::calculer_sondes)})),
        resetAtInit(shownOn("configuration_syst_satellites", "afficher_sondes",
                            {"Show satellites names", K::Flag, m(&F::afficher_sondes)})),
        resetAtInit(shownOn("configuration_planetarium_parametres", "couleurciel",
                            {"Gradient sky", K::Flag, m(&F::GradientSky)})),
        {"Seeing", K::Flag, m(&F::Seeing)},
        resetAtInit({"Show orbits", K::Flag, m(&F::AfficherOrbites)}),
        resetAtInit(shownOn("configuration_voielactee", "affichervl",
                            {"Show Milky Way", K::Flag, m(&F::affichervl)})),
        {"Planetarium", K::Flag, m(&F::Planetarium)},
        resetAtInit(upTo(kLongestPath, {"Landscape path", K::Text, m(&F::LandscapePath)})),
        {"Edit tips at startup", K::Flag, m(&F::EditTipsAtStartup)},
        {"Edit alerts at startup", K::Flag, m(&F::EditAlertsAtStartup)},
        resetAtInit({"Show alert about time zone", K::Flag, m(&F::ShowTimeZoneAlert)}),
        shownOn("configuration_divers", "afficher_nom_sous_pointeur",
                {"Show object name under pointer", K::Flag, m(&F::afficher_nom_sous_pointeur)}),
        resetAtInit(
            shownOn("configuration_divers", "NewsOnMap", {"Show news on maps", K::Flag, m(&F::NewsOnMap)})),
        {"Windows animation", K::Flag, m(&F::animation_fenetres)},
        resetAtInit(shownOn("configuration_divers", "vision_centrale",
                            {"Reduction of displayed items", K::Flag, m(&F::vision_centrale)})),
        resetAtInit({"Moon scale factor", K::IntAsReal, m(&F::facteur_lune), kStartValue, nullptr, false,
                     kBodyFactors}),
        resetAtInit({"Sun scale factor", K::IntAsReal, m(&F::facteur_soleil), kStartValue, nullptr, false,
                     kBodyFactors}),
        resetAtInit(within(kAnyWholeNumber, {"Sky color red", K::Byte, m(&F::SkyColorRed)})),
        resetAtInit(within(kAnyWholeNumber, {"Sky color green", K::Byte, m(&F::SkyColorGreen)})),
        resetAtInit(within(kAnyWholeNumber, {"Sky color blue", K::Byte, m(&F::SkyColorBlue)})),
        {"Information box width", K::Int, m(&F::InformationBoxWidth), kStartValue, nullptr, false, kBoxSize},
        within(kStartCount, {"starts", K::Int, m(&F::StartCount)}),
    };
}

// "Application Settings": what the sky shows, the catalogues and the computation switches.
std::vector<KeySpec> applicationKeys()
{
    std::vector<KeySpec> keys = skyKeys();
    // The grids' switches come before the other rows of the coordinates page, whose boxes follow the
    // grids' there (the file sorts its keys by name).
    const std::vector<KeySpec> grids = gridSwitchKeys();
    keys.insert(keys.end(), grids.begin(), grids.end());
    const std::vector<KeySpec> rest = coordinatesAndCatalogueKeys();
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

// "3D Settings": the solar system's rendering and the display.
std::vector<KeySpec> displayKeys()
{
    using K = Kind;
    using F = FileManager;
    return {
        resetAtInit(
            shownOn("configuration_syst_planetes", "textureshr", {"TexturesHR", K::Flag, m(&F::TexturesHR)})),
        resetAtInit(shownOn("configuration_syst_planetes", "relief",
                            within(kBumpMapping, {"Bump mapping", K::SingleViaReal, m(&F::BumpMapping)}))),
        resetAtInit(shownOn("configuration_syst_planetes", "relief3D",
                            within(kReliefFactor, {"3D tessellation elevation", K::SingleViaReal,
                                                   m(&F::TessellationElevation)}))),
        resetAtInit(shownOn("configuration_syst_planetes", "walk",
                            {"Walk on planets", K::Flag, m(&F::WalkOnPlanets)})),
        resetAtInit(shownOn("configuration_divers", "ShowLensFlares",
                            {"LensFlares", K::Flag, m(&F::ShowLensFlares)})),
        resetAtInit(
            shownOn("configuration_syst_planetes", "reflets", {"Reflection", K::Flag, m(&F::Reflection)})),
        resetAtInit(shownOn("configuration_syst_planetes", "atmospheres",
                            {"Atmospheres", K::Flag, m(&F::Atmospheres)})),
        resetAtInit(shownOn("configuration_syst_planetes", "ombre_nuages",
                            {"Cloud shadows", K::Flag, m(&F::CloudShadows)})),
        resetAtInit(shownOn("configuration_affichage_3d", "ombres_portees",
                            {"Cast Shadows", K::Flag, m(&F::CastShadows)})),
        resetAtInit({"Wire", K::Flag, m(&F::Wire)}),
        resetAtInit(upTo(kLongestPath, {"Star picture", K::Text, m(&F::StarPicture)})),
        resetAtInit(shownOn("configuration_affichage_3d", "RV_SS",
                            {"Virtual reality Solar System", K::Flag, m(&F::VirtualRealitySolarSystem)})),
        resetAtInit(shownOn("configuration_affichage_3d", "RV_Planetarium",
                            {"Virtual reality Planetarium", K::Flag, m(&F::VirtualRealityPlanetarium)})),
        shownOn("configuration_affichage_3d", "Android_THR",
                {"Android-iOS high textures", K::Flag, m(&F::AndroidHighTextures)}),

        shownOn("configuration_divers", "PleinEcran", {"Full screen", K::Flag, m(&F::PleinEcran)}),
        within(kAnyNumber, {"Night mode", K::NightMode, {}, 0.0}),
        within(kScreenLuminosity, {"Screen luminosity", K::Single, m(&F::screen_luminosity)}),
        {"Wireframe", K::Wireframe, {}, 0},
        shownOn("configuration_affichage_3d", "VSync", {"VSync", K::Flag, m(&F::VSync)}),
        resetAtInit(shownOn("configuration_affichage_3d", "FPS", {"FPS", K::Flag, m(&F::ShowFPS)})),
        {"Buffer", K::Text, m(&F::Buffer)},
        {"Multisampling", K::Text, m(&F::Multisampling)},
        {"OpenGL version", K::Text, m(&F::OpenGLVersion)},
    };
}

// "Observation Settings": the observer's place, zone and weather, and the date and time shown.
std::vector<KeySpec> observationKeys()
{
    using K = Kind;
    using F = FileManager;
    return {
        within(kLatitude, {"Latitude", K::Latitude, {}, kDefaultLatitudeDegrees}),
        within(kLongitude, {"Longitude", K::Longitude, {}, kDefaultLongitudeDegrees}),
        {"Country", K::Text, m(&F::Country), kStartValue, nullptr, true},
        {"Timezone", K::ByteText, m(&F::TimeZoneId), kStartValue, nullptr, true},
        resetAtInit({"Daylight", K::Flag, m(&F::Daylight)}),
        resetAtInit({"deltaT", K::Text, m(&F::ModeleDeltaT)}),
        within(kPressure, {"Pressure", K::Real, m(&F::Pression)}),
        within(kTemperature, {"Temperature", K::Real, m(&F::Temperature)}),
        resetAtInit(
            shownOn("observation_temp", "server", {"Use weather server", K::Flag, m(&F::UseWeatherServer)})),
        within(kElevation, {"Elevation", K::Real, m(&F::AltitudeObservateur)}),
        resetAtInit(shownOn("observation_pos_6", "gps", {"GPS", K::Flag, m(&F::UseGps)})),
        within(kYear, {"Year", K::Real, m(&F::Annee)}),
        within(kMonth, {"Month", K::Real, m(&F::Mois)}),
        within(kDay, {"Day", K::Real, m(&F::Jour)}),
        within(kHour, {"Hour", K::Real, m(&F::Heure)}),
        within(kMinute, {"Minute", K::Real, m(&F::Minute)}),
        within(kSecond, {"Second", K::Real, m(&F::Seconde)}),
    };
}

// "Animation Settings": the animation's method and steps, the frame limit and the clock's rate.
std::vector<KeySpec> animationKeys()
{
    using K = Kind;
    using F = FileManager;
    return {
        resetAtInit(within(kAnyWholeNumber, {"Methode", K::Int, m(&F::AnimationMethod)})),
        resetAtInit(within(kAnimationStep, {"Days span", K::Real, m(&F::DaysSpan)})),
        resetAtInit(within(kAnimationStep, {"Hours span", K::Real, m(&F::HoursSpan)})),
        resetAtInit(within(kAnimationStep, {"Minutes span", K::Real, m(&F::MinutesSpan)})),
        resetAtInit(within(kAnimationStep, {"Secondes span", K::Real, m(&F::SecondsSpan)})),
        resetAtInit(within(kAnyWholeNumber, {"FPS limit", K::Int, m(&F::fps_limit), F::FpsLimitWhenAbsent})),
        resetAtInit(within(kTimeRate, {"Animation X", K::AnimationX, {}})),
        {"Automatique", K::WriteOnlyFlag, m(&F::AutomaticTime)},
        resetAtInit(shownOn(
            "observation_date", "heuresysteme",
            shownOn("configuration_animation", "tempsreel", {"Real time", K::Flag, m(&F::RealTime)}))),
    };
}

// "Divers": the main window and the home box's places, the time shown, the menu mode, the language,
// the boxes' scale, the sliders' factors and the information box's view.
std::vector<KeySpec> diversKeys()
{
    using K = Kind;
    using F = FileManager;
    return {
        {"Main is maximized", K::Flag, m(&F::mainIsMaximized), kStartValue, nullptr, true},
        {"Main box posx", K::Int, m(&F::mainBoxPosX), kStartValue, nullptr, true, kWindowPlace},
        {"Main box posy", K::Int, m(&F::mainBoxPosY), kStartValue, nullptr, true, kWindowPlace},
        {"Main box dimx", K::Int, m(&F::mainBoxDimX), kStartValue, nullptr, true, kWindowWidth},
        {"Main box dimy", K::Int, m(&F::mainBoxDimY), kStartValue, nullptr, true, kWindowHeight},
        shownOn("configuration_divers", "showPresentation",
                {"Show presentation box", K::Flag, m(&F::showPresentation)}),
        {"Presentation box posx", K::Int, m(&F::PresentationBoxPosX), kStartValue, nullptr, true,
         kWindowPlace},
        {"Presentation box posy", K::Int, m(&F::PresentationBoxPosY), kStartValue, nullptr, true,
         kWindowPlace},
        {"Presentation box dimx", K::Int, m(&F::PresentationBoxDimX), kStartValue, nullptr, true, kBoxSize},
        {"Presentation box dimy", K::Int, m(&F::PresentationBoxDimY), kStartValue, nullptr, true, kBoxSize},
        resetAtInit(shownOn("configuration_divers", "heuresTU", {"UniversalTime", K::Flag, m(&F::heuresTU)})),
        resetAtInit(shownOn("configuration_syst_planetes", "geologic_moon",
                            {"Geologic Map Moon", K::Flag, m(&F::geologic_moon)})),
        within(kAnyWholeNumber, {"mode menu", K::ModeMenu, {}, -1}),
        {"language", K::Language, {}},
        within(kBoxScale, {"Scale boxes", K::ScaleBoxes, {}}),
        // The ranges of the settings page's sliders.
        resetAtInit(shownOn(
            "configuration_divers", "scale_rot",
            {"Rotations factor", K::Real, m(&F::scale_rot), kStartValue, nullptr, false, {0.1, 4.0}})),
        resetAtInit(shownOn(
            "configuration_divers", "scale_dist",
            {"Distance factor", K::Real, m(&F::scale_dist), kStartValue, nullptr, false, {0.1, 3.0}})),
        resetAtInit(
            shownOn("configuration_divers", "scale_zoom",
                    {"Zoom factor", K::Real, m(&F::scale_zoom), kStartValue, nullptr, false, {0.5, 2.0}})),
        shownOn("configuration_divers", "angles_sans_secondes",
                {"Angles without seconds", K::Flag, m(&F::AnglesSansSecondes)}),
        {"Version ini", K::VersionIni, {}, 0, "0.0"},
        // Whether the information box uses the web view, and the web view's plug-in: the start
        // reads them before the application object exists; a user sets them by hand.
        {"WebView active", K::ReadAtStart, {}},
        {"WebView plugin", K::ReadAtStart, {}},
    };
}

// Groups and keys in the writer's order (the object lists and the fonts follow).
const std::vector<GroupSpec> &settingsGroups()
{
    using K = Kind;
    using F = FileManager;
    static const std::vector<GroupSpec> groups = {
        {"Observation Settings", observationKeys()},
        {"Application Settings", applicationKeys()},
        {"Update Settings",
         {
             resetAtInit({"Automatic", K::Flag, m(&F::AutomaticUpdate)}),
             resetAtInit({"Comets", K::Flag, m(&F::UpdateComets)}),
             resetAtInit({"Asteroids", K::Flag, m(&F::UpdateAsteroids)}),
             resetAtInit({"Satellites", K::Flag, m(&F::UpdateSatellites)}),
             within(kJulianDay, {"Last clouds download", K::Real, m(&F::LastCloudsDownload)}),
             within(kJulianDay, {"Last weather download", K::Real, m(&F::LastWeatherDownload)}),
             within(kJulianDay, {"Last news download", K::Real, m(&F::LastNewsDownload)}),
             within(kJulianDay,
                    {"Last orbital parameters download", K::Real, m(&F::LastOrbitalParametersDownload)}),

             within(kJulianDay, {"Last parameters download", K::Real, m(&F::LastParametersDownload)}),
         }},
        {"DSS Settings",
         {
             shownOn("dss", "dss", {"On", K::Flag, m(&F::dss)}),
             {"Server", K::Text, m(&F::DssServer)},
             {"Mode", K::Text, m(&F::DssMode)},
             {"Options", K::Text, m(&F::DssOptions)},
             shownOn("dss", "dss_cache", {"Cache", K::Flag, m(&F::CacheDSS)}),
             shownOn("dss", "transparence_dss",
                     within(kOpacity, {"Transparence", K::Real, m(&F::TransparenceDSS)})),
         }},
        {"Animation Settings", animationKeys()},
        {"Camera",
         {
             shownOn("videos", "camera_luminosity",
                     within(kBrightness, {"luminosity", K::Single, m(&F::camera_luminosity)})),
             shownOn("videos", "camera_azim_correction",
                     within(kTurn, {"azi_correction", K::Single, m(&F::camera_azim_correction)})),
             // rad: a field of view, wider than 0 and at most half a turn.
             shownOn("videos", "fov",
                     {"fov", K::Single, m(&F::CameraFov), kStartValue, nullptr, false, {0.01, units::Pi}}),
             shownOn("videos", "invert_camera", {"invert", K::Flag, m(&F::invert_camera)}),
         }},
        {"Divers", diversKeys()},
        {"3D Settings", displayKeys()},
        {"Internet",
         {
             resetAtInit({"Use proxy", K::Flag, m(&F::UseProxy)}),
             {"Proxy name", K::Text, m(&F::ProxyName)},
         }},
        {"TELESCOPE",
         {
             resetAtInit(shownOn("configuration_telescopes", "ascom", {"Ascom", K::Flag, m(&F::Ascom)})),
             resetAtInit({"Indi Telescope Model", K::Text, m(&F::IndiTelescopeModel)}),
             // A TCP port.
             resetAtInit(
                 shownOn("configuration_telescopes", "currentTelescopePort",
                         within({1.0, 65535.0}, {"Indi Telescope Port", K::Int, m(&F::IndiTelescopePort)}))),
         }},
    };
    // Every number read from the file goes through its row's range.
    [[maybe_unused]] static const bool everyNumberRanged = [] {
        for (const GroupSpec &group : groups)
            for (const KeySpec &spec : group.keys)
                if (readsNumber(spec.kind) && !spec.range.limited())
                    qFatal("settings: the key \"%s/%s\" reads a number and has no range", group.group,
                           spec.key);
        return true;
    }();
    return groups;
}

const FileManager &startValues()
{
    return FileManager::StartValues();
}

// Value the reader takes for an absent numeric or flag key.
double absentNumber(const KeySpec &spec)
{
    if (!std::isnan(spec.number))
        return spec.number;
    const FileManager &start = startValues();
    if (spec.kind == Kind::AnimationX)
        return start.savedTimeRate;
    if (spec.kind == Kind::ScaleBoxes)
        return start.scale_box;
    return std::visit(
        [&start](auto member) -> double {
            using Pointer = decltype(member);
            if constexpr (std::is_same_v<Pointer, std::monostate> ||
                          std::is_same_v<Pointer, QString FileManager::*> ||
                          std::is_same_v<Pointer, QByteArray FileManager::*>)
                return 0.0;
            else
                return static_cast<double>(start.*member);
        },
        spec.member);
}

// Value the reader takes for an absent text key.
QString absentText(const KeySpec &spec)
{
    if (spec.text != nullptr)
        return QString::fromUtf8(spec.text);
    const FileManager &start = startValues();
    if (const auto *text = std::get_if<QString FileManager::*>(&spec.member))
        return start.**text;
    if (const auto *bytes = std::get_if<QByteArray FileManager::*>(&spec.member))
        return QString::fromUtf8(start.**bytes);
    return QString();
}

// "mode menu" on file (index 0..7) -> MODES value.
constexpr qint32 kModeFromFile[8] = {1, 2, 3, 5, 6, 4, 7, 8};

// LANGUAGES value 1..10 -> "language" on file (index 0 = no language chosen).
const char *const kLanguageNames[11] = {"",          "english", "french", "spanish",  "german", "russian",
                                        "bulgarian", "persian", "arabic", "japanese", "chinese"};

struct ObjectListSpec {
    const char *group;
    const char *countKey;
    const char *entryPattern;
    std::vector<QString> FileManager::*list;
    std::vector<const char *> firstNames; // the list of a first start, and of a file without the count key
    NameKind names;                       // what its entries name: their bound
};

const ObjectListSpec kObjectLists[3] = {
    {"Comets",
     "Number of comets",
     "Comets nb %1",
     &FileManager::ListeCometes,
     {"C/2022 E3 (ZTF)"},
     NameKind::Comet},
    {"Asteroids",
     "Number of asteroids",
     "Asteroids nb %1",
     &FileManager::ListeAsteroides,
     {"(1) Ceres", "(2) Pallas", "(3) Juno"},
     NameKind::Asteroid},
    {"Satellites",
     "Number of objects",
     "Object nb %1",
     &FileManager::ListeSatellites,
     {"ISS", "HUBBLE"},
     NameKind::Satellite},
};

// The names of a first start's list.
std::vector<QString> firstRunList(const ObjectListSpec &spec)
{
    std::vector<QString> names;
    for (const char *name : spec.firstNames)
        names.push_back(QString::fromUtf8(name));
    return names;
}

// Text of a stored value; an unquoted list ("a, b") comes back joined.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// The most characters the value of a key may hold in the file ("Group/key", as QSettings names it);
// -1 for a key that no setting has: no row of the table, no font key of a label class, no count or
// entry of an object list.
qsizetype longestValueOfKey(const QString &key)
{
    static const QHash<QString, qsizetype> rows = [] {
        QHash<QString, qsizetype> known;
        for (const GroupSpec &group : settingsGroups())
            for (const KeySpec &spec : group.keys)
                known.insert(QLatin1String(group.group) + QLatin1Char('/') + QLatin1String(spec.key),
                             longestValue(spec));
        for (const LabelCategory &category : kLabelCategories)
            for (const FontKey &font : kFontKeys)
                known.insert(QStringLiteral("Fonts/") + QLatin1String(category.fileName) + font.suffix,
                             font.longest);
        known.insert(QStringLiteral("Fonts/fonts size"), kLongestNumber);
        for (const ObjectListSpec &list : kObjectLists)
            known.insert(QLatin1String(list.group) + QLatin1Char('/') + QLatin1String(list.countKey),
                         kLongestNumber);
        return known;
    }();
    if (const auto found = rows.constFind(key); found != rows.constEnd())
        return found.value();
    // An entry of an object list: its group's pattern with a place of the list's index table.
    for (const ObjectListSpec &list : kObjectLists) {
        const QString prefix = QLatin1String(list.group) + QLatin1Char('/') +
                               QString::fromLatin1(list.entryPattern).arg(QString());
        if (!key.startsWith(prefix))
            continue;
        const QStringView digits = QStringView(key).mid(prefix.size());
        bool ok = false;
        const qint64 place = digits.toLongLong(&ok, 10);
        if (ok && place >= 0 && place < qint64(FileManager::TailleIndexListes) &&
            QString::number(place) == digits)
            return nameKindRow(list.names).longest;
    }
    return -1;
}

// The keys of a settings file that are not written back: those no setting has, and those whose
// values are longer than their settings allow.
struct KeysLeftOut {
    QStringList unknown;
    QStringList tooLong;
};
KeysLeftOut keysLeftOut(const QSettings &settings)
{
    KeysLeftOut out;
    for (const QString &key : settings.allKeys()) {
        const qsizetype longest = longestValueOfKey(key);
        if (longest < 0)
            out.unknown << key;
        else if (textOf(settings.value(key)).size() > longest)
            out.tooLong << key;
    }
    return out;
}

// Writes bytes to a file through a temporary that replaces it only when every
// byte is on disk (a short write, as on a full disk, fails).
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(bytes) == bytes.size() &&
           out.commit();
}

// Text form of a settings value for comparisons (lists joined).
QString comparable(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QChar(0x1F));
    return value.toString();
}

// "ERROR: settings file <path> is damaged: n lines left out (the first few problems)".
QString damageReport(const QString &path, const inivalues::SalvagedIni &salvaged)
{
    constexpr qsizetype shown = 4;
    QString text = QStringLiteral("ERROR: settings file %1 is damaged: %2 line(s) left out (%3%4)")
                       .arg(path)
                       .arg(salvaged.problems.size())
                       .arg(salvaged.problems.mid(0, shown).join(QStringLiteral("; ")))
                       .arg(salvaged.problems.size() > shown ? QStringLiteral("; ...") : QString());
    return text;
}

// The lock file QSettings keeps beside a file while it writes it. One left by a program that was
// killed is removed at once when it is empty or unreadable, or when its owner is no longer running
// on this machine (QLockFile would wait 30 s for an empty one). A lock of a running program is
// left alone. True when no lock is left.
bool clearStaleLock(const QString &lockPath)
{
    if (!QFileInfo::exists(lockPath))
        return true;
    QLockFile lock(lockPath);
    qint64 pid = 0;
    QString host, application;
    bool stale = !lock.getLockInfo(&pid, &host, &application) || pid <= 0;
    if (!stale && (host.isEmpty() || host == QSysInfo::machineHostName()))
        stale = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    if (!stale)
        return false;
    return QFile::remove(lockPath) || !QFileInfo::exists(lockPath);
}

// Copies the file at path to path + ".refused" (replacing an older copy) before a new file replaces it.
QString keepAside(const QString &path)
{
    const QString aside = path + QStringLiteral(".refused");
    QFile::remove(aside);
    return QFile::copy(path, aside) ? aside : QString();
}

enum class Staged {
    Written,     // the staging file holds the merged keys and reads back as meant
    SeedFailed,  // the copy of the current file could not be written (disk full, folder read-only)
    CheckFailed, // the merged staging file could not be written or does not read back as meant
};

// Writes the staging file: seed (the current file, or its sound lines) when given, then QSettings
// merges the keys set by fill into it; the staging file is then read back from disk under a path
// QSettings has never seen and compared with what was meant to be written. status: the QSettings
// status of the write.
Staged stageSettings(const QString &staging, const QByteArray *seed,
                     const std::function<void(QSettings &)> &fill, QSettings::Status &status)
{
    QFile::remove(staging);
    if (seed != nullptr && !writeWhole(staging, *seed)) {
        QFile::remove(staging);
        return Staged::SeedFailed;
    }

    QStringList allKeys;
    QHash<QString, QString> written;
    {
        QSettings settings(staging, QSettings::IniFormat);
        settings.setAtomicSyncRequired(true);
        // What the file held that no setting has, or longer than its setting allows, is not written
        // back (the reading told how many keys no setting has).
        const KeysLeftOut leftOut = keysLeftOut(settings);
        for (const QStringList *keys : {&leftOut.unknown, &leftOut.tooLong})
            for (const QString &key : *keys)
                settings.remove(key);
        fill(settings);
        settings.sync();
        status = settings.status();
        allKeys = settings.allKeys();
        for (const QString &key : std::as_const(allKeys))
            written.insert(key, comparable(settings.value(key)));
    }

    bool complete = status != QSettings::AccessError;
    if (complete) {
        QTemporaryFile check(staging.chopped(QStringLiteral(".saving").size()) +
                             QStringLiteral(".check.XXXXXX"));
        QFile staged(staging);
        complete = check.open() && staged.open(QIODevice::ReadOnly);
        if (complete) {
            const QByteArray bytes = staged.readAll();
            complete = check.write(bytes) == bytes.size() && check.flush();
        }
        if (complete) {
            QSettings reread(check.fileName(), QSettings::IniFormat);
            QStringList keys = reread.allKeys();
            QStringList expected = allKeys;
            keys.sort();
            expected.sort();
            complete = keys == expected;
            for (auto it = written.cbegin(); complete && it != written.cend(); ++it)
                complete = comparable(reread.value(it.key())) == it.value();
        }
    }
    return complete ? Staged::Written : Staged::CheckFailed;
}

// Writes a settings file: the keys set by fill are merged into a staging copy of the file, which
// replaces the file (one rename) only once it reads back as meant. QSettings alone commits a file
// cut short by a full disk; this never leaves a truncated or half-written settings file. A current
// file that is too big or damaged is kept aside as path + ".refused" and the new file is made from
// what could be read of it; one that still does not merge is kept aside and the file written anew,
// so that a bad file never stops the settings from being saved. Returns the QSettings status.
int writeSettingsFile(const QString &file, const std::function<void(QSettings &)> &fill,
                      const std::function<void(const QString &)> &log)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString staging = file + QStringLiteral(".saving");
    // A save that was killed leaves QSettings' lock of the staging file behind.
    clearStaleLock(staging + QStringLiteral(".lock"));

    // What is on disk seeds the staging file, so that the keys of other parts of the program survive.
    QByteArray seed;
    bool seeded = false;
    if (QFileInfo::exists(file)) {
        QFile current(file);
        if (!current.open(QIODevice::ReadOnly)) {
            log(QStringLiteral("ERROR: settings file %1 could not be written").arg(file));
            return QSettings::AccessError;
        }
        if (current.size() > FileManager::MaxSettingsFileSize) {
            log(QStringLiteral("ERROR: settings file %1 is too big (%2 bytes), kept as %3")
                    .arg(file)
                    .arg(current.size())
                    .arg(keepAside(file)));
        } else {
            seed = current.readAll();
            seeded = true;
            const inivalues::SalvagedIni salvaged = inivalues::salvage(seed);
            if (salvaged.damaged()) {
                log(damageReport(file, salvaged) +
                    QStringLiteral("; kept as %1, the new file keeps the values that could be read")
                        .arg(keepAside(file)));
                seed = salvaged.text;
            }
        }
    }

    QSettings::Status status = QSettings::NoError;
    Staged staged = stageSettings(staging, seeded ? &seed : nullptr, fill, status);
    if (staged == Staged::CheckFailed && seeded) {
        const QString aside = keepAside(file);
        if (!aside.isEmpty()) {
            log(QStringLiteral("ERROR: settings file %1 does not take the new values, kept as %2; a new file "
                               "is written")
                    .arg(file, aside));
            staged = stageSettings(staging, nullptr, fill, status);
        }
    }
    if (staged == Staged::SeedFailed) {
        log(QStringLiteral("ERROR: settings file %1 could not be written").arg(file));
        return QSettings::AccessError;
    }
    if (staged != Staged::Written ||
        std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(staging);
        log(QStringLiteral(
                "ERROR: settings file %1 could not be written completely; the previous file is kept")
                .arg(file));
        return QSettings::AccessError;
    }
    return status;
}

// Main settings file when path is empty.
QString settingsPathOrMain(const QString &path)
{
    return path.isEmpty() ? MainSettingsPath() : path;
}

} // namespace

// ---------------------------------------------------------------------------
// Reading

namespace
{

// Reads one group/key with the conversions of the settings file; every
// refused value is logged and gives the conversion's empty value.
class SettingsReader
{
  public:
    SettingsReader(QSettings &settings, std::function<void(const QString &)> log)
        : m_settings(settings), m_log(std::move(log))
    {
    }

    // An empty key is absent: reading it gives the fallback.
    bool contains(const QString &key) const { return !key.isEmpty() && m_settings.contains(key); }
    QVariant raw(const QString &key) const { return m_settings.value(key); }

    QString text(const QString &key, const QString &fallback) const
    {
        if (!contains(key))
            return fallback;
        return textOf(raw(key));
    }

    bool flag(const QString &key, bool fallback) const
    {
        if (!contains(key))
            return fallback;
        const QString stored = text(key, QString()).trimmed();
        if (stored.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (stored.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const qlonglong number = stored.toLongLong(&ok, 10);
        if (ok)
            return number != 0;
        refuse(key, stored, fallback ? QStringLiteral("true") : QStringLiteral("false"));
        return fallback;
    }

    qint32 integer(const QString &key, qint32 fallback) const
    {
        if (!contains(key))
            return fallback;
        const QString stored = text(key, QString());
        bool ok = false;
        const qint32 number = stored.trimmed().toInt(&ok, 10);
        if (!ok) {
            refuse(key, stored, QString::number(fallback));
            return fallback;
        }
        return number;
    }

    // An integer within range; a present value outside it, or no whole number, is refused and fallback
    // used.
    qint32 integerWithin(const QString &key, qint32 fallback, const Range &range) const
    {
        if (!contains(key))
            return fallback;
        if (!numberWithin(key, range)) {
            refuseOutside(key, text(key, QString()), range, fallback);
            return fallback;
        }
        const qint32 number = integer(key, fallback);
        if (!range.holds(number)) {
            refuseOutside(key, QString::number(number), range, fallback);
            return fallback;
        }
        return number;
    }

    double real(const QString &key, double fallback) const
    {
        if (!contains(key))
            return fallback;
        const QString stored = text(key, QString());
        bool ok = false;
        const double number = stored.trimmed().toDouble(&ok);
        // Infinities and NaN convert but would poison every computation.
        if (!ok || !std::isfinite(number)) {
            refuse(key, stored, QString::number(fallback));
            return fallback;
        }
        return number;
    }

    float singleViaReal(const QString &key, double fallback) const
    {
        const double number = real(key, fallback);
        if (std::fabs(number) > std::numeric_limits<float>::max()) {
            refuse(key, text(key, QString()), QString::number(fallback));
            return static_cast<float>(fallback);
        }
        return static_cast<float>(number);
    }

    float single(const QString &key, double fallback) const
    {
        if (!contains(key))
            return static_cast<float>(fallback);
        const QString stored = text(key, QString());
        bool ok = false;
        const float number = stored.trimmed().toFloat(&ok);
        if (!ok || !std::isfinite(number)) {
            refuse(key, stored, QString::number(fallback));
            return static_cast<float>(fallback);
        }
        return number;
    }

    // False when the stored text of a present key is a finite number outside range; text that is no
    // number is left to the conversion of the key's kind.
    bool numberWithin(const QString &key, const Range &range) const
    {
        bool ok = false;
        const double number = text(key, QString()).trimmed().toDouble(&ok);
        return !ok || !std::isfinite(number) || range.holds(number);
    }

    void refuseOutside(const QString &key, const QString &value, const Range &range, double used) const
    {
        m_log(QStringLiteral("ERROR: settings file: %1 = %2 is outside %3 to %4, %5 used")
                  .arg(key, value.left(80))
                  .arg(range.lowest)
                  .arg(range.highest)
                  .arg(used));
    }

    // False, logged, when the present key's value holds more than longest characters: it is then
    // refused as a bad value.
    bool withinLength(const QString &key, qsizetype longest) const
    {
        if (!contains(key))
            return true;
        const qsizetype length = textOf(raw(key)).size();
        if (length <= longest)
            return true;
        m_log(QStringLiteral("ERROR: settings file: %1 holds %2 characters, more than %3: not a valid value")
                  .arg(key)
                  .arg(length)
                  .arg(longest));
        return false;
    }

    void refuse(const QString &key, const QString &stored, const QString &used) const
    {
        m_log(QStringLiteral("ERROR: settings file: %1 = \"%2\" is not a valid value, %3 used")
                  .arg(key, stored.left(80), used));
    }

    void log(const QString &text) const { m_log(text); }

  private:
    QSettings &m_settings;
    std::function<void(const QString &)> m_log;
};

// Days in a month of the proleptic Gregorian calendar (month 1..12).
int daysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool isWhole(double value)
{
    return std::floor(value) == value;
}

// One key of the settings table read into its member (through its conversion); key is the key with
// its group.
void readKey(FileManager &fm, const SettingsReader &reader, const KeySpec &spec, const QString &key)
{
    switch (spec.kind) {
    case Kind::Flag:
        fm.*std::get<bool FileManager::*>(spec.member) = reader.flag(key, absentNumber(spec) != 0.0);
        break;
    case Kind::Int:
    case Kind::IntAsReal:
        fm.*std::get<qint32 FileManager::*>(spec.member) =
            reader.integer(key, static_cast<qint32>(absentNumber(spec)));
        break;
    case Kind::Byte:
        fm.*std::get<quint8 FileManager::*>(spec.member) =
            static_cast<quint8>(reader.integer(key, static_cast<qint32>(absentNumber(spec))) & 0xFF);
        break;
    case Kind::Real:
        fm.*std::get<double FileManager::*>(spec.member) = reader.real(key, absentNumber(spec));
        break;
    case Kind::SingleViaReal:
        fm.*std::get<float FileManager::*>(spec.member) = reader.singleViaReal(key, absentNumber(spec));
        break;
    case Kind::Single:
        fm.*std::get<float FileManager::*>(spec.member) = reader.single(key, absentNumber(spec));
        break;
    case Kind::Text:
        fm.*std::get<QString FileManager::*>(spec.member) = reader.text(key, absentText(spec));
        break;
    case Kind::ByteText:
        fm.*std::get<QByteArray FileManager::*>(spec.member) = reader.text(key, absentText(spec)).toUtf8();
        break;
    case Kind::Latitude:
        fm.SetObserverPlace(reader.real(key, absentNumber(spec)) / units::RadiansToDegrees,
                            fm.LongitudeObservateur);
        break;
    case Kind::Longitude:
        fm.SetObserverPlace(fm.LatitudeObservateur,
                            units::LongitudeFromEastDegrees(reader.real(key, absentNumber(spec))));
        break;
    case Kind::ModeMenu: {
        const qint32 onFile = reader.integer(key, static_cast<qint32>(absentNumber(spec)));
        if (onFile >= 0 && onFile <= 7)
            fm.ModeMenu = kModeFromFile[onFile];
        break;
    }
    case Kind::Language: {
        const QString name = reader.text(key, QString());
        for (int value = 1; value <= 10; ++value)
            if (name == QLatin1String(kLanguageNames[value]))
                fm.Language = value;
        break;
    }
    case Kind::NightMode:
        fm.nightModeFactor = reader.real(key, absentNumber(spec)) == 1.0 ? 0.3f : 1.0f;
        break;
    case Kind::Wireframe:
        fm.primitiveMode = reader.flag(key, absentNumber(spec) != 0.0) ? 3 : 5;
        break;
    case Kind::AnimationX:
        fm.timeRate = reader.real(key, absentNumber(spec));
        fm.savedTimeRate = fm.timeRate;
        break;
    case Kind::WriteOnlyFlag:
    case Kind::VersionIni:
    case Kind::ReadAtStart:
        break;
    case Kind::ScaleBoxes:
        fm.scale_box = reader.real(key, absentNumber(spec));
        // Files written by old versions never start with scaled boxes.
        if (fm.FileVersionNumber <= 100)
            fm.scale_box = startValues().scale_box;
        break;
    }
}

// The key's start value, as a start from a file without the key reads it (an empty key is absent).
void readStartValue(FileManager &fm, const SettingsReader &reader, const KeySpec &spec)
{
    readKey(fm, reader, spec, QString());
}

// Every key of the settings table; a value outside its range is refused and logged.
void readTableKeys(FileManager &fm, const SettingsReader &reader)
{
    // The number a key was read into, in the file's unit; 0 for the kinds without a number and for the
    // observer's place, kept converted, whose conversion gives 0 for what is no number.
    const auto number = [&fm](const KeySpec &spec) {
        switch (spec.kind) {
        case Kind::AnimationX:
            return fm.timeRate;
        case Kind::ScaleBoxes:
            return fm.scale_box;
        default:
            break;
        }
        return std::visit(
            [&fm](auto member) -> double {
                using Pointer = decltype(member);
                if constexpr (std::is_same_v<Pointer, qint32 FileManager::*> ||
                              std::is_same_v<Pointer, double FileManager::*> ||
                              std::is_same_v<Pointer, float FileManager::*>)
                    return static_cast<double>(fm.*member);
                else
                    return 0.0;
            },
            spec.member);
    };

    for (const GroupSpec &group : settingsGroups()) {
        const QString prefix = QString::fromLatin1(group.group) + QLatin1Char('/');
        for (const KeySpec &spec : group.keys) {
            const QString key = prefix + QString::fromLatin1(spec.key);
            if (spec.keepCurrent && !reader.contains(key))
                continue;
            // A value too long is refused as a bad one: the row's first value (a key the start takes
            // from the screen or the system keeps what the start made it).
            if (!reader.withinLength(key, longestValue(spec))) {
                if (!spec.keepCurrent)
                    readStartValue(fm, reader, spec);
                continue;
            }
            const bool ranged = spec.range.limited() && reader.contains(key);
            if (ranged && !reader.numberWithin(key, spec.range)) {
                readStartValue(fm, reader, spec);
                reader.refuseOutside(key, reader.text(key, QString()), spec.range, absentNumber(spec));
                continue;
            }
            readKey(fm, reader, spec, key);
            // What the conversion made of the value (a value that is no number reads as the row's first
            // value) may still lie outside.
            const double value = number(spec);
            if (ranged && !spec.range.holds(value)) {
                readStartValue(fm, reader, spec);
                reader.refuseOutside(key, QString::number(value), spec.range, absentNumber(spec));
            }
        }
    }
}

// What the rows' ranges leave to this step: the frame limit, whose 0 and below have a value of their
// own, and date fields within their ranges that still name no calendar day (a fraction where a whole
// number is meant, a day past the end of its month, the 60th second).
void refuseUnusableValues(FileManager &fm, const SettingsReader &reader)
{
    // A frame limit of 0 or below, or past 1000, would leave the program unusable.
    if (fm.fps_limit <= 0 || fm.fps_limit > 1000) {
        const qint32 refused = fm.fps_limit;
        fm.fps_limit = fm.fps_limit <= 0 ? FileManager::FpsLimitWhenZero : 1000;
        reader.log(
            QStringLiteral("ERROR: settings file: Animation Settings/FPS limit = %1 is outside 1 to 1000, "
                           "%2 used")
                .arg(refused)
                .arg(fm.fps_limit));
    }
    // Date fields that name no calendar day would stall the day searches.
    const auto fixDateField = [&reader](double &field, bool valid, double fallback, const char *key) {
        if (valid)
            return;
        reader.log(
            QStringLiteral("ERROR: settings file: Observation Settings/%1 = %2 is not a valid date field, "
                           "%3 used")
                .arg(QLatin1String(key))
                .arg(field, 0, 'g', 17)
                .arg(fallback));
        field = fallback;
    };
    const FileManager &start = startValues();
    fixDateField(fm.Annee, isWhole(fm.Annee), start.Annee, "Year");
    fixDateField(fm.Mois, isWhole(fm.Mois), start.Mois, "Month");
    fixDateField(fm.Jour,
                 isWhole(fm.Jour) &&
                     fm.Jour <= daysInMonth(static_cast<int>(fm.Annee), static_cast<int>(fm.Mois)),
                 start.Jour, "Day");
    fixDateField(fm.Heure, isWhole(fm.Heure), start.Heure, "Hour");
    fixDateField(fm.Minute, isWhole(fm.Minute), start.Minute, "Minute");
    fixDateField(fm.Seconde, fm.Seconde < 60.0, start.Seconde, "Second");
    // A stored zone the system does not know, or none, would have the observing time read in another
    // zone (an empty one as the machine's): the zone of the observing place (of its country's zones,
    // the one nearest the place) stands for it, the clock a user reads where the sky is shown. An
    // absent key keeps the start's zone, the system's.
    if (reader.contains(QStringLiteral("Observation Settings/Timezone")) && !NamesTimeZone(fm.TimeZoneId)) {
        const QByteArray refused = fm.TimeZoneId;
        fm.TimeZoneId = ZoneOfPlace(fm.Country, fm.LatitudeObservateur * units::RadiansToDegrees,
                                    units::LongitudeEastDegrees(fm.LongitudeObservateur));
        reader.log(QStringLiteral("ERROR: settings file: Observation Settings/Timezone = \"%1\" names no "
                                  "time zone, %2 used")
                       .arg(QString::fromUtf8(refused), QString::fromUtf8(fm.TimeZoneId)));
    }
}

// Label fonts and the boxes' font size.
void readFonts(FileManager &fm, const SettingsReader &reader)
{
    const FileManager &start = startValues();
    // Fonts: an absent key leaves the current style.
    for (int c = 0; c < LABEL_CLASS_COUNT; ++c) {
        const QString prefix =
            QStringLiteral("Fonts/") + QLatin1String(kLabelCategories[std::size_t(c)].fileName);
        DefLabelStyle &style = fm.LabelStyles[c];
        const QString font = prefix + kFontKeys[0].suffix, size = prefix + kFontKeys[1].suffix,
                      color = prefix + kFontKeys[2].suffix;
        if (reader.withinLength(font, kFontKeys[0].longest))
            style.font = FontTypeFromName(reader.text(font, FontNameFromType(style.font)));
        if (reader.withinLength(size, kFontKeys[1].longest))
            style.size = reader.integerWithin(size, style.size, kLabelFontSizes);
        if (reader.withinLength(color, kFontKeys[2].longest))
            style.color = HexToColor(reader.text(color, ColorToHex(style.color)));
    }
    const QString boxes = QStringLiteral("Fonts/fonts size");
    fm.fonts_size =
        reader.withinLength(boxes, kLongestNumber)
            ? reader.integerWithin(boxes, start.fonts_size, {double(BoxFontSizeMin), double(BoxFontSizeMax)})
            : start.fonts_size;
}

// The comet, asteroid and satellite lists.
void readObjectLists(FileManager &fm, const SettingsReader &reader, QSettings &settings)
{
    // Object lists: entries 0..n-1 of each group, without empty names or exact
    // duplicates, at most one index table's worth of names.
    for (const ObjectListSpec &spec : kObjectLists) {
        std::vector<QString> &list = fm.*spec.list;
        const QString group = QString::fromLatin1(spec.group);
        const QString countKey = group + QLatin1Char('/') + QLatin1String(spec.countKey);
        // A file without the list holds the first start's list.
        if (!reader.contains(countKey)) {
            list = firstRunList(spec);
            continue;
        }
        const qint32 count = reader.integer(countKey, 0);
        if (count <= 0)
            continue;
        // Only the entry keys present in the file are visited, so a huge count costs nothing.
        settings.beginGroup(group);
        const QStringList present = settings.childKeys();
        settings.endGroup();
        const QString entryPrefix = QString::fromLatin1(spec.entryPattern).arg(QString());
        const qsizetype longest = nameKindRow(spec.names).longest;
        std::vector<std::pair<qint32, QString>> entries;
        qsizetype tooLong = 0;
        for (const QString &child : present) {
            if (!child.startsWith(entryPrefix))
                continue;
            bool ok = false;
            const QString digits = child.mid(entryPrefix.size());
            const qint32 position = digits.toInt(&ok, 10);
            if (!ok || position < 0 || position >= count || QString::number(position) != digits)
                continue;
            QString name = reader.text(group + QLatin1Char('/') + child, QString());
            // A name no record of its kind can hold is refused, counted once for the group below.
            if (name.size() > longest) {
                ++tooLong;
                continue;
            }
            entries.emplace_back(position, std::move(name));
        }
        if (tooLong > 0)
            reader.log(
                QStringLiteral("ERROR: settings file: group %1 holds %2 names longer than %3 characters, "
                               "refused")
                    .arg(group)
                    .arg(tooLong)
                    .arg(longest));
        std::sort(entries.begin(), entries.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        QSet<QString> seen;
        qsizetype dropped = 0;
        for (const auto &entry : entries) {
            const QString &name = entry.second;
            if (name.isEmpty() || seen.contains(name))
                continue;
            if (list.size() >= FileManager::TailleIndexListes) {
                ++dropped;
                continue;
            }
            seen.insert(name);
            list.push_back(name);
        }
        if (dropped > 0)
            reader.log(QStringLiteral("ERROR: settings file: group %1 holds more than %2 names, %3 dropped")
                           .arg(group)
                           .arg(FileManager::TailleIndexListes)
                           .arg(dropped));
    }
}

} // namespace

int FileManager::ChargementCFG(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return 1;
    if (info.size() > MaxSettingsFileSize) {
        traceSettings(QStringLiteral("ERROR: settings file %1 refused: %2 bytes, more than %3")
                          .arg(path)
                          .arg(info.size())
                          .arg(MaxSettingsFileSize));
        return QSettings::FormatError;
    }

    ListeCometes.clear();
    ListeAsteroides.clear();
    ListeSatellites.clear();
    IndexListeCometes.fill(-1);
    IndexListeAsteroides.fill(-1);
    IndexListeSatellites.fill(-1);

    // The file is checked line by line before QSettings sees it: QSettings drops a whole file's
    // worth of values behind one damaged line (it reports the format error only to the first
    // settings object that reads the damaged group) and reads random bytes as keys. A damaged file
    // is read from a copy of its sound lines, so that every readable value is kept.
    QByteArray bytes;
    {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            traceSettings(
                QStringLiteral("ERROR: settings file %1 cannot be read (%2)").arg(path, in.errorString()));
            return QSettings::AccessError;
        }
        bytes = in.readAll();
    }
    const inivalues::SalvagedIni salvaged = inivalues::salvage(bytes);
    QTemporaryFile soundLines(QDir::tempPath() + QStringLiteral("/orvalon3-settings-XXXXXX.ini"));
    QString readFrom = path;
    if (salvaged.damaged()) {
        traceSettings(damageReport(path, salvaged) +
                      QStringLiteral("; the values that could be read are kept"));
        if (!soundLines.open() || soundLines.write(salvaged.text) != salvaged.text.size() ||
            !soundLines.flush()) {
            traceSettings(QStringLiteral("ERROR: settings file %1 could not be read").arg(path));
            return QSettings::AccessError;
        }
        readFrom = soundLines.fileName();
    }

    QSettings settings(readFrom, QSettings::IniFormat);
    const SettingsReader reader(settings, [this](const QString &text) { traceSettings(text); });

    // File version number: last part of the writing program's version.
    {
        const QString version = reader.text(QStringLiteral("Divers/Version ini"), QStringLiteral("0.0"));
        bool ok = false;
        const qint32 number = version.mid(version.lastIndexOf(QLatin1Char('.')) + 1).toInt(&ok, 10);
        FileVersionNumber = ok ? number : 0;
    }

    if (const qsizetype unknown = keysLeftOut(settings).unknown.size(); unknown > 0)
        traceSettings(QStringLiteral("ERROR: settings file %1: keys that no setting has, dropped: %2")
                          .arg(path)
                          .arg(unknown));
    readTableKeys(*this, reader);
    refuseUnusableValues(*this, reader);
    readFonts(*this, reader);
    readObjectLists(*this, reader, settings);
    MapObjectLists();

    if (UseGps)
        FirstPositionFix = true;
    // A damaged file from which nothing could be read counts as unreadable.
    if (salvaged.damaged() && salvaged.keys == 0)
        return QSettings::FormatError;
    return settings.status();
}

void FileManager::MapObjectLists()
{
    MapObjectList(1);
    MapObjectList(2);
    MapObjectList(0);
}

const std::vector<QString> &FileManager::ObjectList(int list) const
{
    return list == 0 ? ListeSatellites : list == 1 ? ListeCometes : ListeAsteroides;
}

void FileManager::SetObjectList(int list, std::vector<QString> names)
{
    switch (list) {
    case 0:
        ListeSatellites = std::move(names);
        break;
    case 1:
        ListeCometes = std::move(names);
        break;
    default:
        ListeAsteroides = std::move(names);
        break;
    }
}

void FileManager::MapObjectList(int list)
{
    const auto byName = [](const auto &record) -> const QString & { return record.name; };
    switch (list) {
    case 0:
        MapNamesToIndex(ListeSatellites, Satellites, byName, IndexListeSatellites);
        break;
    case 1:
        MapNamesToIndex(ListeCometes, Cometes, byName, IndexListeCometes);
        break;
    default:
        MapNamesToIndex(ListeAsteroides, Asteroides, byName, IndexListeAsteroides);
        break;
    }
}

// ---------------------------------------------------------------------------
// Writing

int FileManager::SauvegardeCFG(const QString &path)
{
    if (QuittingApplication)
        return 0;
    const QString file = settingsPathOrMain(path);

    return writeSettingsFile(
        file, [this](QSettings &settings) { writeAllGroups(settings); },
        [this](const QString &text) { traceSettings(text); });
}

void FileManager::writeAllGroups(QSettings &settings)
{
    for (const GroupSpec &group : settingsGroups()) {
        settings.beginGroup(QString::fromLatin1(group.group));
        for (const KeySpec &spec : group.keys) {
            const QString key = QString::fromLatin1(spec.key);
            switch (spec.kind) {
            case Kind::Flag:
            case Kind::WriteOnlyFlag:
                settings.setValue(key, this->*std::get<bool FileManager::*>(spec.member));
                break;
            case Kind::Int:
                settings.setValue(key, this->*std::get<qint32 FileManager::*>(spec.member));
                break;
            case Kind::IntAsReal:
                settings.setValue(key,
                                  static_cast<double>(this->*std::get<qint32 FileManager::*>(spec.member)));
                break;
            case Kind::Byte:
                settings.setValue(key, static_cast<int>(this->*std::get<quint8 FileManager::*>(spec.member)));
                break;
            case Kind::Real:
                settings.setValue(key, this->*std::get<double FileManager::*>(spec.member));
                break;
            case Kind::SingleViaReal:
            case Kind::Single:
                settings.setValue(key,
                                  static_cast<double>(this->*std::get<float FileManager::*>(spec.member)));
                break;
            case Kind::Text:
                settings.setValue(key, this->*std::get<QString FileManager::*>(spec.member));
                break;
            case Kind::ByteText:
                settings.setValue(key,
                                  QString::fromUtf8(this->*std::get<QByteArray FileManager::*>(spec.member)));
                break;
            case Kind::Latitude:
                settings.setValue(key, LatitudeObservateur * units::RadiansToDegrees);
                break;
            case Kind::Longitude:
                settings.setValue(key, units::LongitudeEastDegrees(LongitudeObservateur));
                break;
            case Kind::ModeMenu:
                if (ModeMenu == 0) {
                    settings.setValue(key, -1);
                } else if (ModeMenu >= 1 && ModeMenu <= 8) {
                    for (int onFile = 0; onFile < 8; ++onFile)
                        if (kModeFromFile[onFile] == ModeMenu)
                            settings.setValue(key, onFile);
                }
                break;
            case Kind::Language:
                if (Language >= 0 && Language <= 10)
                    settings.setValue(key, QString::fromLatin1(kLanguageNames[Language]));
                break;
            case Kind::NightMode:
                settings.setValue(key, nightModeFactor == 0.3f ? 1.0 : 0.0);
                break;
            case Kind::Wireframe:
                settings.setValue(key, primitiveMode == 3);
                break;
            case Kind::AnimationX:
                settings.setValue(
                    key, QStringLiteral("%1").arg(savedTimeRate, 0, 'g', QLocale::FloatingPointShortest));
                break;
            case Kind::VersionIni:
                settings.setValue(key, QString::fromLatin1(kProgramVersion));
                break;
            case Kind::ScaleBoxes:
                settings.setValue(key, scale_box);
                break;
            case Kind::ReadAtStart:
                break;
            }
        }
        settings.endGroup();
    }

    settings.beginGroup(QStringLiteral("Fonts"));
    for (int c = 0; c < LABEL_CLASS_COUNT; ++c) {
        const QString prefix = QLatin1String(kLabelCategories[std::size_t(c)].fileName);
        const DefLabelStyle &style = LabelStyles[c];
        settings.setValue(prefix + kFontKeys[0].suffix, FontNameFromType(style.font));
        settings.setValue(prefix + kFontKeys[1].suffix, style.size);
        settings.setValue(prefix + kFontKeys[2].suffix, ColorToHex(style.color));
    }
    settings.setValue(QStringLiteral("fonts size"), fonts_size);
    settings.endGroup();

    for (const ObjectListSpec &spec : kObjectLists) {
        const std::vector<QString> &list = this->*spec.list;
        settings.beginGroup(QString::fromLatin1(spec.group));
        // The group holds the list and nothing else: entries of a longer list before go.
        settings.remove(QString());
        settings.setValue(QLatin1String(spec.countKey), static_cast<int>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i)
            settings.setValue(QString::fromLatin1(spec.entryPattern).arg(i), list[i]);
        settings.endGroup();
    }
}

int FileManager::SauvegardeCompteurDemarrages(const QString &path)
{
    return writeSettingsFile(
        settingsPathOrMain(path),
        [this](QSettings &settings) {
            settings.setValue(QStringLiteral("Application Settings/starts"), StartCount);
        },
        [this](const QString &text) { traceSettings(text); });
}

void FileManager::CleanUpInterruptedSave(const QString &path)
{
    const QString file = settingsPathOrMain(path);
    const QString staging = file + QStringLiteral(".saving");
    const QString lock = staging + QStringLiteral(".lock");
    const bool lockWasThere = QFileInfo::exists(lock);
    // A running program that is saving keeps its lock: its files are left alone.
    if (!clearStaleLock(lock))
        return;
    QStringList removed;
    if (lockWasThere)
        removed << QFileInfo(lock).fileName();
    const QFileInfo info(file);
    const QString saving = info.fileName() + QStringLiteral(".saving");
    const QString check = info.fileName() + QStringLiteral(".check.");
    const QStringList entries = info.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : entries)
        if ((name.startsWith(saving) || name.startsWith(check)) &&
            QFile::remove(info.absoluteDir().filePath(name)))
            removed << name;
    if (!removed.isEmpty())
        traceSettings(QStringLiteral("Settings file %1: leftovers of an interrupted save removed: %2")
                          .arg(file, removed.join(QStringLiteral(", "))));
}

// ---------------------------------------------------------------------------
// Defaults

void FileManager::InitSettingsDefaults()
{
    const FileManager &start = startValues();
    static_cast<SettingsValues &>(*this) = start;
    // The members of the computation layer that the file holds take their start values too.
    for (const GroupSpec &group : settingsGroups())
        for (const KeySpec &spec : group.keys)
            std::visit(
                [this, &start](auto member) {
                    if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                        this->*member = start.*member;
                },
                spec.member);
    SetObserverPlace(start.LatitudeObservateur, start.LongitudeObservateur);
}

void FileManager::ResetSettings()
{
    const FileManager &start = startValues();
    for (const GroupSpec &group : settingsGroups())
        for (const KeySpec &spec : group.keys) {
            if (!spec.resetAtInit)
                continue;
            if (spec.kind == Kind::AnimationX) {
                timeRate = start.timeRate;
                savedTimeRate = start.savedTimeRate;
                continue;
            }
            std::visit(
                [this, &start](auto member) {
                    if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                        this->*member = start.*member;
                },
                spec.member);
        }
}

QStringList FileManager::KeysTakenAtStart()
{
    QStringList keys;
    for (const GroupSpec &group : settingsGroups())
        for (const KeySpec &spec : group.keys)
            if (spec.keepCurrent)
                keys << QString::fromLatin1(group.group) + QLatin1Char('/') + QString::fromLatin1(spec.key);
    return keys;
}

namespace
{
// The row's placement on the page document; null when the page shows the setting nowhere.
const KeySpec::Placement *placementOn(const KeySpec &spec, QStringView document)
{
    for (const KeySpec::Placement &place : spec.shown)
        if (place.page != nullptr && document == QLatin1String(place.page))
            return &place;
    return nullptr;
}

// The property through which the page document shows the row's setting; null when the page shows
// it nowhere.
const char *propertyOn(const KeySpec &spec, QStringView document)
{
    const KeySpec::Placement *place = placementOn(spec, document);
    return place ? place->property : nullptr;
}
} // namespace

std::vector<FileManager::PageSetting> FileManager::PageSettings(QStringView document) const
{
    std::vector<PageSetting> shown;
    for (const GroupSpec &group : settingsGroups())
        for (const KeySpec &spec : group.keys) {
            const KeySpec::Placement *place = placementOn(spec, document);
            if (place == nullptr)
                continue;
            const QVariant value = std::visit(
                [this](auto member) -> QVariant {
                    using Pointer = decltype(member);
                    if constexpr (std::is_same_v<Pointer, std::monostate>)
                        return {};
                    else if constexpr (std::is_same_v<Pointer, float FileManager::*>)
                        return double(this->*member);
                    else if constexpr (std::is_same_v<Pointer, quint8 FileManager::*>)
                        return int(this->*member);
                    else if constexpr (std::is_same_v<Pointer, QByteArray FileManager::*>)
                        return QString::fromUtf8(this->*member);
                    else
                        return QVariant::fromValue(this->*member);
                },
                spec.member);
            QStringList choices;
            for (const char *choice : place->choices)
                choices << QCoreApplication::translate(place->page, choice);
            shown.push_back(
                {QByteArray(place->property), value,
                 place->label ? QCoreApplication::translate(place->page, place->label) : QString(),
                 spec.kind == Kind::Flag, QByteArray(place->enabledWith),
                 std::holds_alternative<qint32 FileManager::*>(spec.member), spec.range.lowest,
                 spec.range.highest, choices});
        }
    return shown;
}

bool FileManager::StorePageSetting(QStringView document, const QByteArray &property, const QVariant &value)
{
    for (const GroupSpec &group : settingsGroups())
        for (const KeySpec &spec : group.keys) {
            const char *shownAs = propertyOn(spec, document);
            if (shownAs == nullptr || property != shownAs)
                continue;
            if (spec.kind == Kind::Flag) {
                this->*std::get<bool FileManager::*>(spec.member) = value.toBool();
                return true;
            }
            if (spec.kind == Kind::Text) {
                this->*std::get<QString FileManager::*>(spec.member) = value.toString();
                return true;
            }
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            if (!isNumber || !std::isfinite(number) || !spec.range.holds(number))
                return false;
            if (const auto *whole = std::get_if<qint32 FileManager::*>(&spec.member))
                this->**whole = value.toInt();
            else if (const auto *single = std::get_if<float FileManager::*>(&spec.member))
                this->**single = float(number);
            else
                this->*std::get<double FileManager::*>(spec.member) = number;
            return true;
        }
    return false;
}

void FileManager::SetTimeRate(double rate)
{
    timeRate = rate;
}

void FileManager::SetSavedTimeRate(double rate)
{
    savedTimeRate = rate;
}

void FileManager::SetOrbitsShown(bool shown)
{
    AfficherOrbites = shown;
}

void FileManager::SetVirtualRealityPlanetarium(bool on)
{
    VirtualRealityPlanetarium = on;
}

// ---------------------------------------------------------------------------
// Settings changed besides the settings file

void FileManager::SetMenuMode(qint32 mode)
{
    ModeMenu = mode;
}

void FileManager::SetNightModeFactor(float factor)
{
    nightModeFactor = factor;
}

void FileManager::SetPrimitiveMode(qint32 mode)
{
    primitiveMode = mode;
}

void FileManager::SetBoxScale(double scale)
{
    scale_box = scale;
}

void FileManager::SetMultisampling(const QString &samples)
{
    Multisampling = samples;
}

void FileManager::SetFpsLimit(qint32 limit)
{
    fps_limit = limit;
}

void FileManager::SetFirstPositionFix(bool first)
{
    FirstPositionFix = first;
}

void FileManager::SetFontsSize(qint32 size)
{
    fonts_size = size;
}

void FileManager::SetLanguage(qint32 language)
{
    Language = language;
}

void FileManager::SetCountry(const QString &country)
{
    Country = country;
}

void FileManager::SetTimeZoneId(const QByteArray &zone)
{
    TimeZoneId = zone;
}

void FileManager::SetOrbitalElementsDownload(double jd)
{
    LastOrbitalParametersDownload = jd;
}

void FileManager::SetOrbitalUpdateAsked(bool asked)
{
    orbitalUpdateAsked = asked;
}

void FileManager::SetGradientSky(bool on)
{
    GradientSky = on;
}

void FileManager::SetCloudySky(bool on)
{
    cielnuageux = on;
}

void FileManager::SetPlanetsNames(qint32 mode)
{
    PlanetsNames = mode;
}

void FileManager::SetStarsNamesLanguage(qint32 language)
{
    StarsNamesLanguage = language;
}

void FileManager::SetBoxAnimation(bool on)
{
    animation_fenetres = on;
}

void FileManager::SetStarPicture(const QString &name)
{
    StarPicture = name;
}

void FileManager::SetLandscapePath(const QString &name)
{
    LandscapePath = name;
}

const FileManager &FileManager::StartValues()
{
    static const FileManager *const values = [] {
        auto *start = new FileManager;
        // The observer starts at the settings' first place, not at the computation layer's (0, 0).
        start->LatitudeObservateur = kDefaultLatitudeDegrees / units::RadiansToDegrees;
        start->LongitudeObservateur = units::LongitudeFromEastDegrees(kDefaultLongitudeDegrees);
        return start;
    }();
    return *values;
}

void FileManager::SetDefaultFontsColors()
{
    LabelStyles = StartupLabelStyles();
}

void FileManager::SetSecondFontsColors()
{
    LabelStyles = Preset2LabelStyles();
}

void FileManager::SetLabelColor(LabelClass c, quint32 color)
{
    LabelStyles[c].color = color;
}

void FileManager::SetLabelFont(LabelClass c, qint32 font, qint32 size)
{
    LabelStyles[c].font = font;
    LabelStyles[c].size = size;
}

void FileManager::SetFirstRunObjectLists()
{
    for (const ObjectListSpec &spec : kObjectLists)
        this->*spec.list = firstRunList(spec);
    MapObjectLists();
}

// ---------------------------------------------------------------------------
// Log

void FileManager::traceSettings(const QString &text)
{
    SettingsLog.append(text);
    Basic log;
    log.Trace(text);
}
