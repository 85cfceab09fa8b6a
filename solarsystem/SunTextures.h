#pragma once
// The registry's holder of the Sun's texture and of the six sprites by
// spectral class with which stars are drawn in the space view (no sprite for
// class A). Starts their maps on construction, with the context current (read
// and sent as the bodies' maps are, BodyMaps.h); deletes them on destruction.
#include "engine3d/Utils3D.h"
#include "solarsystem/BodyMaps.h"

#include <array>

class QOpenGLContext;
class QOpenGLTexture;
class QSurface;

class SunTextures : public Utils3D
{
  public:
    enum Slot { SunMap, OStar, BStar, FStar, GStar, KStar, MStar };

    // Loads the textures at once (folder choice 2 "textures"; maxTextureSize in texels).
    SunTextures(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                QOpenGLContext *context, QSurface *surface);
    ~SunTextures() override;

    // Releases the slots and starts "sun", and the six "<class>star" sprites when
    // dataPath + "/textures/ostar.jpg" exists. Always true.
    bool Load(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
              QOpenGLContext *context, QSurface *surface);
    // True when texture is one of the seven (a self-luminous body); false for null.
    bool Holds(const QOpenGLTexture *texture) const;

    std::array<QOpenGLTexture *, 7> textures{}; // owned, null when absent
    BodyMapLoads mapLoads;                      // the maps being read and sent into the slots
};
