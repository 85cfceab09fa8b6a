#pragma once
// Text sizes (pixels) of the boxes ("Fonts/fonts size"): the range their smaller and larger buttons
// step through, that their "fontsize=" request may set and that the settings file may hold.
inline constexpr int BoxFontSizeMin = 10;
inline constexpr int BoxFontSizeMax = 20;
