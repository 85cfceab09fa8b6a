#pragma once
#include <array>
#include <cstddef>

// Object kind code carried by selections, lock-on, search and information
// pages, and by the computation operations that serve several record lists.
// Locks and selections carry every kind but TYPE_SPACE_PROBE (an information
// page's kind), TYPE_SHAPED_MOON (a space-view draw-list kind), TYPE_SURFACE_PLACE
// and TYPE_SETI_MARKER.
enum class TYPE : int {
    TYPE_NONE = 0,                  // nothing selected or locked
    TYPE_STAR = 1,                  // BSC5 / Gaia part 1 star
    TYPE_GAIA_PART2_STAR = 2,       // Gaia part 2 star
    TYPE_GAIA_PART3_STAR = 3,       // Gaia part 3 star
    TYPE_TILE_STAR = 4,             // star of a Gaia tile
    TYPE_BODY = 5,                  // Planete slot
    TYPE_SPACE_PROBE = 6,           // ObjetsSupDef entry as its probe information page names it
    TYPE_ASTEROID = 7,              // Asteroides entry
    TYPE_SHAPED_MOON = 8,           // Planete slot the space view draws with its moon shape model
    TYPE_COMET = 9,                 // Cometes entry
    TYPE_EXOPLANET = 10,            // exoplanet list entry
    TYPE_COSMIC_FLOW_GALAXY = 11,   // cosmic-flow galaxy
    TYPE_ADDITIONAL_OBJECT = 12,    // ObjetsSupDef entry
    TYPE_OPENNGC_OBJECT = 13,       // OpenNGC object
    TYPE_EDSC_OBJECT = 14,          // EDSC object
    TYPE_ARTIFICIAL_SATELLITE = 15, // Satellites entry
    TYPE_CONSTELLATION = 16,        // constellation (row of ConstellationNames)
    TYPE_SURFACE_PLACE = 17,        // surface place name of the space view (carried by its glyphs only)
    TYPE_SETI_MARKER = 18,          // Seti@Home marker of the sky (a context menu's kind only)
    TYPE_NEWS_ARTICLE = 19          // News2List article placed on the sky
};
using enum TYPE;

// Every kind, in the order of their codes.
inline constexpr std::array<TYPE, 20> AllKinds{TYPE_NONE,
                                               TYPE_STAR,
                                               TYPE_GAIA_PART2_STAR,
                                               TYPE_GAIA_PART3_STAR,
                                               TYPE_TILE_STAR,
                                               TYPE_BODY,
                                               TYPE_SPACE_PROBE,
                                               TYPE_ASTEROID,
                                               TYPE_SHAPED_MOON,
                                               TYPE_COMET,
                                               TYPE_EXOPLANET,
                                               TYPE_COSMIC_FLOW_GALAXY,
                                               TYPE_ADDITIONAL_OBJECT,
                                               TYPE_OPENNGC_OBJECT,
                                               TYPE_EDSC_OBJECT,
                                               TYPE_ARTIFICIAL_SATELLITE,
                                               TYPE_CONSTELLATION,
                                               TYPE_SURFACE_PLACE,
                                               TYPE_SETI_MARKER,
                                               TYPE_NEWS_ARTICLE};

// Whether the value is a kind of the enumeration. The switch names every kind and has no default, and a
// kind left out of it is a build error; the static_assert below then asks for it in AllKinds, which every
// kind table is checked against.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr bool isKind(TYPE kind)
{
    switch (kind) {
    case TYPE_NONE:
    case TYPE_STAR:
    case TYPE_GAIA_PART2_STAR:
    case TYPE_GAIA_PART3_STAR:
    case TYPE_TILE_STAR:
    case TYPE_BODY:
    case TYPE_SPACE_PROBE:
    case TYPE_ASTEROID:
    case TYPE_SHAPED_MOON:
    case TYPE_COMET:
    case TYPE_EXOPLANET:
    case TYPE_COSMIC_FLOW_GALAXY:
    case TYPE_ADDITIONAL_OBJECT:
    case TYPE_OPENNGC_OBJECT:
    case TYPE_EDSC_OBJECT:
    case TYPE_ARTIFICIAL_SATELLITE:
    case TYPE_CONSTELLATION:
    case TYPE_SURFACE_PLACE:
    case TYPE_SETI_MARKER:
    case TYPE_NEWS_ARTICLE:
        return true;
    }
    return false;
}
#pragma GCC diagnostic pop

// AllKinds holds every kind, each at the place of its code.
constexpr bool AllKindsListed()
{
    std::size_t kinds = 0;
    for (int code = 0; code < 256; ++code)
        kinds += isKind(TYPE(code)) ? 1 : 0;
    for (std::size_t i = 0; i < AllKinds.size(); ++i)
        if (static_cast<int>(AllKinds[i]) != int(i))
            return false;
    return kinds == AllKinds.size();
}
static_assert(AllKindsListed(), "every kind in AllKinds, in the order of their codes");

// The number that stands for a kind where one is stored or handed on as a
// number (lesson files, the still-picture signature, QML properties and
// signals): the code written in the enum above.
constexpr int kindCode(TYPE kind)
{
    return static_cast<int>(kind);
}

// The kind a stored number stands for; TYPE_NONE for a number no kind has.
constexpr TYPE kindFromCode(long long code)
{
    for (const TYPE kind : AllKinds)
        if (kindCode(kind) == code)
            return kind;
    return TYPE_NONE;
}
