#pragma once
// Helpers shared by the star passes: spectral colours and star quads (the
// star brightness is the engine's: engine3d/StarBrightness.h).
#include "engine3d/MeshGeometry.h"

#include <QVector3D>

// Threads of the catalogue-star team and of the 3D-star team (2 and 3; tests and benchmarks change them).
extern int starPassThreadCounts[2];

// Largest intensity of a star quad. The drawn peak of a star is its colour times this intensity (the
// sprite's middle is 1), so a cap below 1 would leave the brightest stars of the sky a dim grey: at 0.7,
// Sirius peaks at about 150 of 255 whatever its magnitude. Stars brighter than the cap saturate.
constexpr float kStarIntensityCap = 1.0f;

// Colour of spectral letter (upper or lower case) with colour contrast k, times intensity t (0..1);
// out red, green, blue, alpha (alpha 1).
void StarColour(char letter, float colourContrast, float intensity, float out[4]);

// Four quad corners around centre (scene units), half width 0.01 x brightness along the camera's
// right and up axes; corner order (-,-), (+,-), (-,+), (+,+) with texture coordinates to match.
void WriteStarQuad(SimpleVertex *quad, const QVector3D &centre, float brightness, const QVector3D &right,
                   const QVector3D &up, const float colour[4]);
