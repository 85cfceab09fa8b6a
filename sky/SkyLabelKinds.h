#pragma once
// Kinds of the sky labels (SkyLabel::type), one row each: the pass that draws them, the label class
// whose glyph table (and, in the sky label pass, colour and fade counter) they use, the object kind
// their glyphs carry, their x offset, whether they are grid labels, whether overlapping ones hide one
// another and whether one names the Milky Way. The sky label pass and the planetarium view's object label
// pass both read this table.
#include "astro/TYPE.h"
#include "catalogues/LabelCategories.h"
#include "solarsystem/SpaceLabelKinds.h"

#include <array>
#include <cstdint>

// Label kinds of SkyLabel::type.
enum SkyLabelKind : std::int32_t {
    SKY_LABEL_HIDDEN = SpaceLabelHidden,
    SKY_LABEL_STAR_NAME = 1,                       // star proper name, HD or HIP number
    SKY_LABEL_STAR_BAYER = 2,                      // Bayer letter
    SKY_LABEL_STAR_FLAMSTEED = 3,                  // Flamsteed number
    SKY_LABEL_RA_DEC_GRID = 4,                     // equatorial grid label
    SKY_LABEL_AZ_ALT_GRID = 5,                     // horizontal grid label
    SKY_LABEL_BODY = 6,                            // Planete body
    SKY_LABEL_UNUSED = 7,                          // carried by no label
    SKY_LABEL_ASTEROID = 8,                        // asteroid
    SKY_LABEL_COMET = 9,                           // comet
    SKY_LABEL_EXOPLANET = 10,                      // exoplanet
    SKY_LABEL_GALAXY = 11,                         // galaxy of the galaxy catalogue
    SKY_LABEL_ADDITIONAL = 12,                     // additional object
    SKY_LABEL_OPENNGC = 13,                        // OpenNGC object
    SKY_LABEL_EDSC = 14,                           // EDSC object
    SKY_LABEL_SATELLITE = 15,                      // artificial satellite
    SKY_LABEL_CONSTELLATION = 16,                  // constellation name
    SKY_LABEL_SURFACE_PLACE = SpaceLabelPlaceKind, // surface place name of the space view (17)
    SKY_LABEL_KIND_COUNT
};

// The pass that draws the labels of a kind.
enum class SkyLabelPass {
    None,        // hidden, or drawn by the space view's own label pass
    SkyLabels,   // render3D::DrawSkyLabels, colour from the label class's setting and fade counter
    ObjectLabels // the planetarium view's object labels, colour carried by the label
};

struct SkyLabelKindRow {
    SkyLabelKind kind;
    SkyLabelPass pass;
    LabelClass label; // class of its glyph table, colour and fade counter; LABEL_CLASS_COUNT for none
    TextKind glyphs;  // glyph table when not the class's; TEXT_NONE takes the class's
    TYPE objectKind;  // kind of the object its glyphs carry; TYPE_NONE for none
    float xOffset;    // pixels added to the label's x
    bool grid;        // grid label: drawn rotated, colour from GridLabelColour, never faded by alpha
    // Of two overlapping labels of such kinds the one not brighter is hidden (HideOverlappingLabels),
    // unless it is kept visible.
    bool overlapHidden = false;
    // A label "Milky way" of the kind names the Milky Way: drawn translated, at its setting's full opacity.
    bool milkyWayName = false;
};

inline constexpr std::array<SkyLabelKindRow, SKY_LABEL_KIND_COUNT> kSkyLabelKinds{{
    {SKY_LABEL_HIDDEN, SkyLabelPass::None, LABEL_CLASS_COUNT, TEXT_NONE, TYPE_NONE, 0.0f, false},
    {SKY_LABEL_STAR_NAME, SkyLabelPass::SkyLabels, LABEL_STARS_NAMES, TEXT_NONE, TYPE_STAR, 7.0f, false},
    {SKY_LABEL_STAR_BAYER, SkyLabelPass::SkyLabels, LABEL_STARS_NAMES, TEXT_SYMBOLS, TYPE_STAR, 7.0f, false},
    {SKY_LABEL_STAR_FLAMSTEED, SkyLabelPass::SkyLabels, LABEL_STARS_NAMES, TEXT_NONE, TYPE_STAR, 7.0f, false},
    {SKY_LABEL_RA_DEC_GRID, SkyLabelPass::SkyLabels, LABEL_RA_DEC_GRID, TEXT_NONE, TYPE_NONE, 0.0f, true},
    {SKY_LABEL_AZ_ALT_GRID, SkyLabelPass::SkyLabels, LABEL_AZ_ALT_GRID, TEXT_NONE, TYPE_NONE, 0.0f, true},
    {SKY_LABEL_BODY, SkyLabelPass::ObjectLabels, LABEL_PLANETS_NAMES, TEXT_NONE, TYPE_BODY, 0.0f, false,
     true},
    {SKY_LABEL_UNUSED, SkyLabelPass::None, LABEL_CLASS_COUNT, TEXT_NONE, TYPE_NONE, 0.0f, false},
    {SKY_LABEL_ASTEROID, SkyLabelPass::ObjectLabels, LABEL_ASTEROIDS_NAMES, TEXT_NONE, TYPE_ASTEROID, 0.0f,
     false},
    {SKY_LABEL_COMET, SkyLabelPass::ObjectLabels, LABEL_COMETS_NAMES, TEXT_NONE, TYPE_COMET, 0.0f, false},
    {SKY_LABEL_EXOPLANET, SkyLabelPass::ObjectLabels, LABEL_EXOPLANETS_NAMES, TEXT_NONE, TYPE_EXOPLANET, 0.0f,
     false},
    {SKY_LABEL_GALAXY, SkyLabelPass::SkyLabels, LABEL_DEEP_SKY_NAMES, TEXT_NONE, TYPE_COSMIC_FLOW_GALAXY,
     0.0f, false},
    {SKY_LABEL_ADDITIONAL, SkyLabelPass::ObjectLabels, LABEL_SATELLITES_NAMES, TEXT_NONE,
     TYPE_ADDITIONAL_OBJECT, 0.0f, false},
    {SKY_LABEL_OPENNGC, SkyLabelPass::SkyLabels, LABEL_DEEP_SKY_NAMES, TEXT_NONE, TYPE_OPENNGC_OBJECT, 0.0f,
     false, false, true},
    {SKY_LABEL_EDSC, SkyLabelPass::SkyLabels, LABEL_DEEP_SKY_NAMES, TEXT_NONE, TYPE_EDSC_OBJECT, 0.0f, false},
    {SKY_LABEL_SATELLITE, SkyLabelPass::ObjectLabels, LABEL_SATELLITES_NAMES, TEXT_NONE,
     TYPE_ARTIFICIAL_SATELLITE, 0.0f, false},
    {SKY_LABEL_CONSTELLATION, SkyLabelPass::SkyLabels, LABEL_CONSTELLATIONS_NAMES, TEXT_NONE,
     TYPE_CONSTELLATION, 0.0f, false},
    {SKY_LABEL_SURFACE_PLACE, SkyLabelPass::None, LABEL_CLASS_COUNT, TEXT_NONE, TYPE_NONE, 0.0f, false},
}};

// The row of a label kind; the hidden kind's row for a value that is no kind.
constexpr const SkyLabelKindRow &SkyLabelKindRowOf(std::int32_t kind)
{
    return kind > 0 && kind < SKY_LABEL_KIND_COUNT ? kSkyLabelKinds[std::size_t(kind)] : kSkyLabelKinds[0];
}

// Glyph table of a kind's labels.
constexpr TextKind SkyLabelGlyphs(const SkyLabelKindRow &row)
{
    if (row.glyphs != TEXT_NONE || row.label == LABEL_CLASS_COUNT)
        return row.glyphs;
    return kLabelCategories[std::size_t(row.label)].textKind;
}

// One row per kind, in kind order; a drawn kind has a glyph table; a kind of the sky label pass has a
// fade counter; a grid kind and a kind that names the Milky Way are drawn by the sky label pass; a kind
// whose overlapping labels hide one another is drawn.
constexpr bool SkyLabelKindsComplete()
{
    for (std::size_t kind = 0; kind < kSkyLabelKinds.size(); ++kind) {
        const SkyLabelKindRow &row = kSkyLabelKinds[kind];
        const bool skyPass = row.pass == SkyLabelPass::SkyLabels;
        if (row.kind != std::int32_t(kind) ||
            (row.pass != SkyLabelPass::None) != (SkyLabelGlyphs(row) != TEXT_NONE))
            return false;
        if ((skyPass && kLabelCategories[std::size_t(row.label)].fade == FADE_NONE) || (row.grid && !skyPass))
            return false;
        if ((row.milkyWayName && !skyPass) || (row.overlapHidden && row.pass == SkyLabelPass::None))
            return false;
    }
    return true;
}
static_assert(SkyLabelKindsComplete(), "one row per sky label kind, in kind order");

// The label kind of a grid's labels: the grid kind of its label class; the hidden kind for none.
constexpr SkyLabelKind SkyGridLabelKind(SkyGrid grid)
{
    for (const SkyLabelKindRow &row : kSkyLabelKinds)
        if (row.grid && row.label == kSkyGrids[std::size_t(grid)].label)
            return row.kind;
    return SKY_LABEL_HIDDEN;
}

// Every grid of the grid table has one label kind of its own, and every grid kind is a grid's.
constexpr bool SkyGridLabelKindsComplete()
{
    int gridKinds = 0;
    for (const SkyLabelKindRow &row : kSkyLabelKinds)
        gridKinds += row.grid ? 1 : 0;
    for (const SkyGridRow &grid : kSkyGrids)
        if (SkyGridLabelKind(grid.grid) == SKY_LABEL_HIDDEN)
            return false;
    return gridKinds == SKY_GRID_COUNT;
}
static_assert(SkyGridLabelKindsComplete(), "one grid label kind per grid of the grid table");
