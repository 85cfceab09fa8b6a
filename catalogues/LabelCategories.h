#pragma once
// The label categories of the sky, one row each: the keys of its font, size and colour in the "Fonts"
// group of orvalon3.ini, the word the fonts page's editor sends for it, the text of its button on the
// fonts page, its first style and its style in the fonts page's "Preset 2", the glyph table its labels
// are drawn from, the fade counter of its element and whether that counter follows the distance from
// the Sun. The settings file, the fonts page's buttons, commands and presets, the font set-up, the fade
// counters and the label passes all read this table; the checks below it refuse a table with a row
// missing or a counter or glyph table named twice.
// The grid table below it names, for each coordinate grid or line of the sky, its frame, its lines, its
// label class, its icon and its show switch: a new labelled grid is its label row, its grid row (and
// its icon's row when it has an icon of its own) here, its label kind in sky/SkyLabelKinds.h and its
// icon's picture in tools/pictures/install_pictures.py.
#include "astro/SkyFrame.h"
#include "catalogues/FontsColors.h"

#include <QtGlobal>

#include <array>

// Font, size and colour of one class of sky labels and lines.
struct DefLabelStyle {
    qint32 font = FONT_NONE; // FONT_TYPES value
    qint32 size = 0;         // points; 0 for line-only classes
    quint32 color = 0xFFu;   // packed 0xBBGGRRFF (lowest byte 0xFF)
};

// Label classes of the "Fonts" group, in the order the file lists them.
enum LabelClass : int {
    LABEL_CONSTELLATIONS_NAMES = 0,
    LABEL_BORDERS,
    LABEL_FIGURES,
    LABEL_STARS_NAMES,
    LABEL_PLANETS_NAMES,
    LABEL_DEEP_SKY_NAMES,
    LABEL_ECLIPTIC,
    LABEL_EQUATOR,
    LABEL_COMETS_NAMES,
    LABEL_ASTEROIDS_NAMES,
    LABEL_EXOPLANETS_NAMES,
    LABEL_RA_DEC_GRID,
    LABEL_AZ_ALT_GRID,
    LABEL_HORIZON_LINE,
    LABEL_ORBITS,
    LABEL_PROBES_NAMES,
    LABEL_SATELLITES_NAMES,
    LABEL_CARDINAL_POINTS,
    LABEL_STATUS_BAR,
    LABEL_CLASS_COUNT
};

// Text kinds of render3D::DrawText, each the index of its glyph table (1 is drawn as 2; 3 and 11 have
// no table of their own and no caller).
enum TextKind : int {
    TEXT_NONE = 0,
    TEXT_SCREEN = 2,  // screen texts of the frame: "segoeuil.ttf" at 10 x textScale
    TEXT_SYMBOLS = 4, // Bayer letters: "symbol.ttf" at 25 pixels
    TEXT_ASTEROIDS_NAMES = 5,
    TEXT_COMETS_NAMES = 6,
    TEXT_EXOPLANETS_NAMES = 7,
    TEXT_PLANETS_NAMES = 8,
    TEXT_SMALL_PLANETS_NAMES = 9, // the planet names' category at its size less 2 (space view)
    TEXT_SATELLITES_NAMES = 10,
    TEXT_STARS_NAMES = 12,
    TEXT_DEEP_SKY_NAMES = 13,
    TEXT_ECLIPTIC = 14,
    TEXT_EQUATOR = 15,
    TEXT_CONSTELLATIONS_NAMES = 16,
    TEXT_RA_DEC_GRID = 17,
    TEXT_AZ_ALT_GRID = 18,
    TEXT_CARDINAL_POINTS = 19,
    TEXT_KIND_COUNT = 20
};

// The ten fade counters of the sky line and label elements (index into the view's counter array). A
// counter of 10 or more hides its element; 1 draws it at full colour (each colour byte divided by the
// counter).
enum SkyFadeCounter : int {
    FADE_NONE = -1,
    FADE_ORBITS = 0,
    FADE_CONSTELLATION_LINES,
    FADE_BORDERS,
    FADE_EQUATOR,
    FADE_ECLIPTIC,
    FADE_CONSTELLATION_NAMES,
    FADE_DEEP_SKY_NAMES,
    FADE_STAR_NAMES,
    FADE_RA_DEC_GRID,
    FADE_AZ_ALT_GRID,
    FADE_COUNTER_COUNT
};

// A counter of 10 or more hides its element; 1 is full colour.
inline constexpr qint32 FadeHidden = 10;

// Packed colour 0xBBGGRRFF of red, green, blue 0..255.
constexpr quint32 PackedColor(quint32 red, quint32 green, quint32 blue)
{
    return 0xFFu | (red << 8) | (green << 16) | (blue << 24);
}

struct LabelCategory {
    LabelClass label;
    const char *fileName;    // "Fonts/<fileName> font", " size" and " color" in orvalon3.ini
    const char *commandWord; // the fonts page's word for it; nullptr where the page has no row
    const char *pageLabel;   // text of its button on the fonts page (translated in the page's context,
                             // "configuration_fonts"); nullptr where the page has none
    DefLabelStyle start;     // the first style
    TextKind textKind;       // glyph table of its labels; TEXT_NONE for lines and the status bar
    SkyFadeCounter fade;     // fade counter of its element; FADE_NONE when it has none
    bool distanceFade;       // its counter is set from the distance from the Sun in the space view
    DefLabelStyle preset2;   // its style in the fonts page's "Preset 2"
};

inline constexpr std::array<LabelCategory, LABEL_CLASS_COUNT> kLabelCategories{{
    {LABEL_CONSTELLATIONS_NAMES,
     "Constellations names",
     "const color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Constellations names"),
     {2, 12, PackedColor(0x8B, 0x36, 0x39)},
     TEXT_CONSTELLATIONS_NAMES,
     FADE_CONSTELLATION_NAMES,
     true,
     {2, 14, PackedColor(0x54, 0x21, 0x2C)}},
    {LABEL_BORDERS,
     "Borders",
     "borders color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Borders"),
     {0, 0, PackedColor(0x14, 0x29, 0x48)},
     TEXT_NONE,
     FADE_BORDERS,
     true,
     {0, 0, PackedColor(0x19, 0x19, 0x41)}},
    {LABEL_FIGURES,
     "Figures",
     "figures color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Figures"),
     {0, 0, PackedColor(0x2D, 0x39, 0x8C)},
     TEXT_NONE,
     FADE_CONSTELLATION_LINES,
     true,
     {0, 0, PackedColor(0x30, 0x37, 0x88)}},
    {LABEL_STARS_NAMES,
     "Stars names",
     "stars names color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Stars names"),
     {2, 11, PackedColor(0x30, 0x47, 0x87)},
     TEXT_STARS_NAMES,
     FADE_STAR_NAMES,
     false,
     {2, 11, PackedColor(0x29, 0x3D, 0x74)}},
    {LABEL_PLANETS_NAMES,
     "Planets names",
     "planets names color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Planets names"),
     {2, 12, PackedColor(0x43, 0x3F, 0x77)},
     TEXT_PLANETS_NAMES,
     FADE_NONE,
     false,
     {2, 12, PackedColor(0x64, 0x64, 0xFA)}},
    {LABEL_DEEP_SKY_NAMES,
     "Deep sky names",
     "deep sky color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Deep sky names"),
     {2, 9, PackedColor(0x76, 0x57, 0x5E)},
     TEXT_DEEP_SKY_NAMES,
     FADE_DEEP_SKY_NAMES,
     false,
     {2, 10, PackedColor(0x76, 0x57, 0x5E)}},
    {LABEL_ECLIPTIC,
     "Ecliptic",
     "ecliptic color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Ecliptic"),
     {1, 10, PackedColor(0x64, 0x64, 0xC8)},
     TEXT_ECLIPTIC,
     FADE_ECLIPTIC,
     true,
     {1, 10, PackedColor(0x64, 0x64, 0xC8)}},
    {LABEL_EQUATOR,
     "Equator",
     "equator color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Equator"),
     {1, 10, PackedColor(0x00, 0xC8, 0xC8)},
     TEXT_EQUATOR,
     FADE_EQUATOR,
     true,
     {1, 10, PackedColor(0x00, 0xC8, 0xC8)}},
    {LABEL_COMETS_NAMES,
     "Comets names",
     "comets color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Comets names"),
     {2, 8, PackedColor(0x28, 0x54, 0x6C)},
     TEXT_COMETS_NAMES,
     FADE_NONE,
     false,
     {1, 10, PackedColor(0x64, 0xC8, 0xC8)}},
    {LABEL_ASTEROIDS_NAMES,
     "Asteroids names",
     "asteroids color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Asteroids names"),
     {2, 8, PackedColor(0x5F, 0x31, 0x26)},
     TEXT_ASTEROIDS_NAMES,
     FADE_NONE,
     false,
     {2, 10, PackedColor(0xBE, 0xBE, 0x00)}},
    {LABEL_EXOPLANETS_NAMES,
     "Exoplanets names",
     "exoplanets color",
     nullptr,
     {2, 10, PackedColor(0x2F, 0x31, 0x26)},
     TEXT_EXOPLANETS_NAMES,
     FADE_NONE,
     false,
     {2, 10, PackedColor(0x64, 0xBE, 0x00)}},
    {LABEL_RA_DEC_GRID,
     "RA-Dec grid",
     "ra color",
     QT_TRANSLATE_NOOP("configuration_fonts", "RA-Dec grid"),
     {2, 9, PackedColor(0x46, 0x46, 0x46)},
     TEXT_RA_DEC_GRID,
     FADE_RA_DEC_GRID,
     true,
     {2, 9, PackedColor(0x46, 0x46, 0x46)}},
    {LABEL_AZ_ALT_GRID,
     "Az-Alt grid",
     "az color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Az-Alt grid"),
     {2, 9, PackedColor(0x46, 0x46, 0x46)},
     TEXT_AZ_ALT_GRID,
     FADE_AZ_ALT_GRID,
     false,
     {2, 9, PackedColor(0x46, 0x46, 0x46)}},
    {LABEL_HORIZON_LINE,
     "Horizon line",
     "horizon color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Horizon line"),
     {0, 0, PackedColor(0x80, 0x00, 0x00)},
     TEXT_NONE,
     FADE_NONE,
     false,
     {0, 0, PackedColor(0x80, 0x00, 0x00)}},
    {LABEL_ORBITS,
     "Orbits",
     "orbits color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Orbits"),
     {0, 0, PackedColor(0x00, 0x00, 0x82)},
     TEXT_NONE,
     FADE_ORBITS,
     false,
     {0, 0, PackedColor(0x00, 0x00, 0x82)}},
    {LABEL_PROBES_NAMES,
     "Probes names",
     nullptr,
     nullptr,
     {3, 9, PackedColor(0x64, 0x64, 0x64)},
     TEXT_NONE,
     FADE_NONE,
     false,
     {3, 11, PackedColor(0x64, 0x64, 0x64)}},
    {LABEL_SATELLITES_NAMES,
     "Satellites names",
     "satellites color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Satellites/probes"),
     {3, 9, PackedColor(0x54, 0x64, 0x64)},
     TEXT_SATELLITES_NAMES,
     FADE_NONE,
     false,
     {3, 11, PackedColor(0x54, 0x64, 0x64)}},
    {LABEL_CARDINAL_POINTS,
     "Cardinal points",
     "cardinal points color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Cardinal points"),
     {2, 14, PackedColor(0xFF, 0x00, 0x00)},
     TEXT_CARDINAL_POINTS,
     FADE_NONE,
     false,
     {2, 14, PackedColor(0xFF, 0x00, 0x00)}},
    {LABEL_STATUS_BAR,
     "Status bar",
     "status bar color",
     QT_TRANSLATE_NOOP("configuration_fonts", "Status bar"),
     {0, 14, PackedColor(0x99, 0x99, 0x99)},
     TEXT_NONE,
     FADE_NONE,
     false,
     {0, 14, PackedColor(0x99, 0x99, 0x99)}},
}};

constexpr bool LabelCategoriesInClassOrder()
{
    for (int c = 0; c < LABEL_CLASS_COUNT; ++c)
        if (kLabelCategories[std::size_t(c)].label != c ||
            kLabelCategories[std::size_t(c)].fileName == nullptr)
            return false;
    return true;
}
static_assert(LabelCategoriesInClassOrder(), "one row per label class, in LabelClass order");

// Every fade counter belongs to exactly one element, every glyph table of a class to one class, each
// within its array; a button of the fonts page sends its row's word.
constexpr bool LabelCategoriesNameEachCounterOnce()
{
    for (int counter = 0; counter < FADE_COUNTER_COUNT; ++counter) {
        int rows = 0;
        for (const LabelCategory &category : kLabelCategories)
            rows += category.fade == counter ? 1 : 0;
        if (rows != 1)
            return false;
    }
    for (const LabelCategory &category : kLabelCategories) {
        int rows = 0;
        for (const LabelCategory &other : kLabelCategories)
            rows += category.textKind != TEXT_NONE && other.textKind == category.textKind ? 1 : 0;
        if (rows > 1 || (category.distanceFade && category.fade == FADE_NONE) ||
            (category.pageLabel != nullptr && category.commandWord == nullptr) ||
            category.textKind >= TEXT_KIND_COUNT || category.fade >= FADE_COUNTER_COUNT)
            return false;
    }
    return true;
}
static_assert(LabelCategoriesNameEachCounterOnce(),
              "each fade counter and glyph table in one row, each button with a word");

// The show switches of the coordinate grids and lines of the sky, kept in the "Application Settings" of
// orvalon3.ini; each initialiser is the switch's first value. SettingsValues inherits them.
struct SkyGridSwitches {
    bool ShowRaDecGrid = false; // right ascension / declination grid
    bool ShowAzAltGrid = false; // azimuth / altitude grid
};

// The coordinate grids and lines of the sky, in drawing order.
enum SkyGrid : int { SKY_GRID_RA_DEC = 0, SKY_GRID_AZ_ALT, SKY_GRID_COUNT };

// The ladder of line spacings a grid's layout climbs as the field narrows (sky/GridLayout.h).
enum class GridKind { Equatorial, Horizontal };

// The icons of the grids in the display bars, in bar order, one slot each where the bars hold the
// grids: its picture (under the textures' "icons" folder) and its hint (translation context
// QOrvalon3View). A click on it steps the grids that name it (interaction::StepGridIcon); it is lit
// while one of them is shown.
enum SkyGridIcon : int { SKY_GRID_ICON_COORDINATES = 0, SKY_GRID_ICON_COUNT };
struct SkyGridIconRow {
    SkyGridIcon icon;
    const char *picture;
    const char *hint;
};
inline constexpr std::array<SkyGridIconRow, SKY_GRID_ICON_COUNT> kSkyGridIcons{{
    {SKY_GRID_ICON_COORDINATES, "coords.tga",
     QT_TRANSLATE_NOOP("QOrvalon3View", "This option allows to show/hide RA/Dec or Az/Alt coordinates...")},
}};

// One grid, the one place it is declared: the frame of its lines, the ladder of their spacing, its
// label class (colour, fade counter, glyph table of its labels), its icon, its show switch and the
// switch's key and place on the pages. The settings file, the coordinates page, the icon bar, its
// click and the sky's grid pass (sky/render3D_grids.cpp: a grid without a drawer of its own there is
// drawn with the frame grid's lines and labels) read this table.
struct SkyGridRow {
    SkyGrid grid;
    SkyFrame frame;           // frame of its lines in the planetarium
    SkyFrame navigationFrame; // and in navigation 3D
    bool planetariumOnly;     // drawn (and stepped by its icon) in the planetarium only
    GridKind lines;           // ladder of its line spacing
    LabelClass label;
    SkyGridIcon icon;             // its icon in the display bars
    bool SkyGridSwitches::*shown; // its show switch
    const char *settingsKey;      // "Application Settings/<settingsKey>" in orvalon3.ini
    const char *pageProperty;     // the switch's property on the coordinates page; nullptr for none
    const char *pageLabel;        // its check box's text there (translated in the page's context)
    const char
        *pageEnabledWith; // the page's property that must hold for the box to take clicks; nullptr: always
};

inline constexpr std::array<SkyGridRow, SKY_GRID_COUNT> kSkyGrids{{
    // The planetarium's equatorial grid is the one of the date, navigation 3D's the J2000 one.
    {SKY_GRID_RA_DEC, SkyFrame::EquatorialOfDate, SkyFrame::J2000, false, GridKind::Equatorial,
     LABEL_RA_DEC_GRID, SKY_GRID_ICON_COORDINATES, &SkyGridSwitches::ShowRaDecGrid, "Show AR Grid",
     "grille_asc", QT_TRANSLATE_NOOP("configuration_coordonnees", "Show RA/Dec grid"), nullptr},
    // The horizon's grid only in planetarium mode.
    {SKY_GRID_AZ_ALT, SkyFrame::Horizontal, SkyFrame::Horizontal, true, GridKind::Horizontal,
     LABEL_AZ_ALT_GRID, SKY_GRID_ICON_COORDINATES, &SkyGridSwitches::ShowAzAltGrid, "Show AZ Grid",
     "grille_hau", QT_TRANSLATE_NOOP("configuration_coordonnees", "Show Az/Alt grid"), "Planetarium"},
}};

// One row per grid, in SkyGrid order, each with its own label class, which has a fade counter; one
// row per grid icon, in SkyGridIcon order, each named by a grid.
constexpr bool SkyGridsComplete()
{
    for (std::size_t g = 0; g < kSkyGrids.size(); ++g) {
        const SkyGridRow &row = kSkyGrids[g];
        if (row.grid != int(g) || row.shown == nullptr || row.settingsKey == nullptr ||
            kLabelCategories[std::size_t(row.label)].fade == FADE_NONE || row.icon >= SKY_GRID_ICON_COUNT)
            return false;
        for (std::size_t other = 0; other < g; ++other)
            if (kSkyGrids[other].label == row.label)
                return false;
    }
    for (std::size_t i = 0; i < kSkyGridIcons.size(); ++i) {
        bool named = false;
        for (const SkyGridRow &row : kSkyGrids)
            named = named || row.icon == int(i);
        if (kSkyGridIcons[i].icon != int(i) || kSkyGridIcons[i].picture == nullptr || !named)
            return false;
    }
    return true;
}
static_assert(SkyGridsComplete(), "one row per grid, in SkyGrid order, each with a label class of its own; "
                                  "one row per grid icon, each named by a grid");

// A grid icon is lit while one of the grids that name it is shown.
constexpr bool GridIconLit(const SkyGridSwitches &switches, SkyGridIcon icon)
{
    for (const SkyGridRow &row : kSkyGrids)
        if (row.icon == icon && switches.*row.shown)
            return true;
    return false;
}

// Font, size and colour of each label class at start-up, in LabelClass order.
constexpr std::array<DefLabelStyle, LABEL_CLASS_COUNT> StartupLabelStyles()
{
    std::array<DefLabelStyle, LABEL_CLASS_COUNT> styles{};
    for (std::size_t c = 0; c < styles.size(); ++c)
        styles[c] = kLabelCategories[c].start;
    return styles;
}

// Font, size and colour of each label class in the fonts page's "Preset 2", in LabelClass order.
constexpr std::array<DefLabelStyle, LABEL_CLASS_COUNT> Preset2LabelStyles()
{
    std::array<DefLabelStyle, LABEL_CLASS_COUNT> styles{};
    for (std::size_t c = 0; c < styles.size(); ++c)
        styles[c] = kLabelCategories[c].preset2;
    return styles;
}

// Every fade counter at FadeHidden: every element hidden until its first frames bring it in.
constexpr std::array<qint32, FADE_COUNTER_COUNT> HiddenFadeCounters()
{
    std::array<qint32, FADE_COUNTER_COUNT> counters{};
    for (qint32 &counter : counters)
        counter = FadeHidden;
    return counters;
}
