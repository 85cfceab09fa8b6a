// Shadow-map bookkeeping of the view passes: the start-of-frame reset and the
// readiness of the three shadow slots (landscape, object models, relief). The
// slots themselves, the placeholder texture and the depth pass are made by
// the engine core (engine3d/render3D_shadowpass.cpp).
#include "engine3d/render3D.h"

void render3D::ResetShadowFrame()
{
    landscapeShadowReady = false;
    shadowCasterIndex = -1;
    modelShadowPassCount = 0;
}

qint32 render3D::ShadowSlotSize(int slot) const
{
    switch (slot) {
    case 0:
        return landscapeShadowSize;
    case 1:
        return shadowMapSize;
    case 2:
        return reliefShadowSize;
    default:
        return 0;
    }
}

bool render3D::ShadowSlotReady(int slot) const
{
    if (slot < 0 || slot > 2)
        return false;
    return shadowFramebuffers[std::size_t(slot)] != 0 && shadowDepthTextures[std::size_t(slot)] != 0 &&
           ShadowSlotSize(slot) > 0;
}

void render3D::MarkLandscapeShadowReady()
{
    landscapeShadowReady = true;
}

void render3D::SetShadowCaster(qint32 index)
{
    shadowCasterIndex = index;
}

void render3D::CountModelShadowPass()
{
    ++modelShadowPassCount;
}
