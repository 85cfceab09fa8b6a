#pragma once
// Label kinds and text kinds of the space view's own labels in the sky label list.
#include "catalogues/LabelCategories.h"

#include <cstdint>

// Sky label kind of a surface place name; 0 marks a hidden label.
inline constexpr std::int32_t SpaceLabelPlaceKind = 17;
inline constexpr std::int32_t SpaceLabelHidden = 0;
// Glyph table (text kind of DrawText) of the surface place names.
inline constexpr int SpaceLabelPlaceTextKind = TEXT_SMALL_PLANETS_NAMES;
