#pragma once
// Label kinds and text kinds of the space view's own labels in the sky label list.
#include "catalogues/LabelCategories.h"

#include <cstdint>

// Sky label kind of a surface place name; 0 marks a hidden label.
inline constexpr std::int32_t SpaceLabelPlaceKind = 17;
inline constexpr std::int32_t SpaceLabelHidden = 0;

// Whether a label of that kind is shown: a hidden one keeps its place in the list, drawn and found by none.
constexpr bool SkyLabelShown(std::int32_t kind)
{
    return kind > SpaceLabelHidden;
}
// Whether a label of that kind is a surface place name of the space view.
constexpr bool IsSurfacePlaceLabel(std::int32_t kind)
{
    return kind == SpaceLabelPlaceKind;
}
// Glyph table (text kind of DrawText) of the surface place names.
inline constexpr int SpaceLabelPlaceTextKind = TEXT_SMALL_PLANETS_NAMES;
