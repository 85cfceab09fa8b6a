#pragma once
// Star brightness shared by the star pass and the picking: the base of the
// brightness law. The table built from it is a member of render3D
// (starBrightnessTable, UpdateStarBrightnessTable, StarBrightnessLookup).

// Contrast base of the star brightness: (1 - contrast) / 3 x (fov / 0.8)^0.3 + 1.4 (fov radians);
// a star of magnitude m has brightness scale x base^-m.
float StarContrastBase(float starsContrast, float fieldOfView);

// Smallest half width of a star quad, window pixels: a quad narrower than a pixel and a half only grazes
// the pixels around its place and leaves a faint smudge spread over them where a point should be.
constexpr float kStarHalfWidthMinPixels = 1.6f;

// Smallest intensity of a drawn star quad once its light is kept in a widened quad (about 5 of 255
// levels at its middle): a fainter one would add nothing that shows.
constexpr float kStarFaintestDrawn = 0.02f;
