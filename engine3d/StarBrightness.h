#pragma once
// Star brightness shared by the star pass and the picking: the base of the
// brightness law. The table built from it is a member of render3D
// (starBrightnessTable, UpdateStarBrightnessTable, StarBrightnessLookup).

// Contrast base of the star brightness: (1 - contrast) / 3 x (fov / 0.8)^0.3 + 1.4 (fov radians);
// a star of magnitude m has brightness scale x base^-m.
float StarContrastBase(float starsContrast, float fieldOfView);
