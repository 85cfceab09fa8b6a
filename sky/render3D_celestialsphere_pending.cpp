// Elements of the celestial-sphere pass whose passes live elsewhere and are
// not in this build yet: each draws nothing. A definition goes away when its
// pass arrives.
#include "engine3d/render3D.h"

void render3D::DrawSkyBackdrops() {}
void render3D::DrawConstellationArtwork() {}
void render3D::DrawSkySurveyImages() {}
void render3D::DrawEquatorLine() {}
void render3D::DrawEclipticLine() {}
void render3D::DrawConstellationBorders() {}
void render3D::DrawConstellationLines() {}
void render3D::DrawRaDecGrid() {}
void render3D::DrawAzAltGrid() {}
void render3D::DrawOrbits() {}
void render3D::DrawEclipticLabels() {}
void render3D::DrawEquatorLabels() {}
void render3D::DrawEyepieceOverlay() {}
void render3D::DrawSurveyFrames() {}
