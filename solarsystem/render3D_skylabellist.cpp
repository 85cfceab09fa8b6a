// The frame's sky label list: emptied at the start of the celestial-sphere pass,
// a label added by each drawing pass (the sky passes and the space view's surface
// place names), labels hidden by the de-overlap and de-cluttering rules.
#include "engine3d/render3D.h"
#include "solarsystem/SpaceLabelKinds.h"

void render3D::ClearSkyLabels()
{
    skyLabels.clear();
}

void render3D::AddSkyLabel(const SkyLabel &label)
{
    skyLabels.push_back(label);
}

void render3D::HideSkyLabel(std::size_t n)
{
    if (n < skyLabels.size())
        skyLabels[n].type = SpaceLabelHidden;
}
