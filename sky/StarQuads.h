#pragma once
// Helpers shared by the star passes: spectral colours and star quads (the
// star brightness is the engine's: engine3d/StarBrightness.h).
#include "engine3d/MeshGeometry.h"

#include <QVector3D>

// Threads of the catalogue-star team and of the 3D-star team (2 and 3; tests and benchmarks change them).
extern int starPassThreadCounts[2];

// Colour of spectral letter (upper or lower case) with colour contrast k, times intensity t (0..1);
// out red, green, blue, alpha (alpha 1).
void StarColour(char letter, float colourContrast, float intensity, float out[4]);

// Four quad corners around centre (scene units), half width 0.01 x brightness along the camera's
// right and up axes; corner order (-,-), (+,-), (-,+), (+,+) with texture coordinates to match.
void WriteStarQuad(SimpleVertex *quad, const QVector3D &centre, float brightness, const QVector3D &right,
                   const QVector3D &up, const float colour[4]);
