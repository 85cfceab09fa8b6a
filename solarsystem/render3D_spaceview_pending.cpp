// Steps of the space-view pass that are written separately (imported models,
// glow sprites, labels and surface place names): they draw nothing until
// their own files replace these definitions.
#include "engine3d/render3D.h"

void render3D::DrawSpaceViewModel(VisibleObject &, SpaceViewPlacement &) {}

void render3D::DrawSpaceViewGlow(const VisibleObject &, SpaceViewPlacement &) {}

void render3D::DrawSpaceViewLabel(const VisibleObject &, const SpaceViewPlacement &) {}

void render3D::DrawSpaceViewPlaceNames(const VisibleObject &, const SpaceViewPlacement &) {}
