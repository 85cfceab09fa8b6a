#pragma once
// The ten fade counters of the sky line and label elements (index into the
// view's counter array). A counter of 10 or more hides its element; 1 draws
// it at full colour (each colour byte divided by the counter).
#include <QtGlobal>

enum SkyFadeCounter : int {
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
