#pragma once
// Base of the textured solar-system bodies: kind, name and data path, the
// one-file loader that every body class uses, and the slot holder that owns a
// fixed number of textures and releases them in slot order.
#include "engine3d/Utils3D.h"
#include "solarsystem/BodyMaps.h"

#include <QString>

#include <array>

class QOpenGLContext;
class QOpenGLTexture;
class QSurface;

class CelestialBody : public Utils3D
{
  public:
    // Body kinds.
    enum Kind { KindPlanet = 1, KindMoon = 2, KindDwarfPlanet = 3 };

    ~CelestialBody() override;

    // Always true, whatever was loaded.
    virtual bool IsReady() const;
    // Deletes the body's textures in slot order. The base holds none: each slot holder
    // (CelestialBodyWithSlots, one per slot count) deletes its own.
    virtual void ReleaseTextures() = 0;
    // Stores the context and surface used by later loads.
    virtual void SetContext(QOpenGLContext *context, QSurface *surface);

    int kind = KindPlanet; // 1 planet, 2 moon, 3 dwarf planet (only Pluto)
    QString name;          // English name of the body ("Earth", "Io", ...)
    QString dataPath;      // per-user data directory, root of every texture search
    BodyMapLoads mapLoads; // the maps being read and sent into the slots (the registry sends them)

  protected:
    CelestialBody(int kind, const QString &name, const QString &dataPath, QOpenGLContext *context,
                  QSurface *surface);

    // One map file into an empty slot: name.extension looked for in PictureFolders (first as name.dds when
    // ddsFirst), read with the rule of the body maps (BodyMapFallback, MapKind) and built with mipmaps;
    // maxTextureSize in texels. The plain map of its kind holds the slot until the picture is sent
    // whole (mapLoads). The slot stays empty when the context check fails.
    void LoadTextureFile(QOpenGLTexture *&slot, MapKind kind, const QString &file, const QString &extension,
                         int folderChoice, bool ddsFirst, int maxTextureSize, QOpenGLContext *context,
                         QSurface *surface);
    // The same with the mipmaps choice of the caller (Saturn's rings).
    void LoadTextureFile(QOpenGLTexture *&slot, MapKind kind, const QString &file, const QString &extension,
                         bool mipmaps, int folderChoice, bool ddsFirst, int maxTextureSize,
                         QOpenGLContext *context, QSurface *surface);
    // The same with the data directory, a whole file name and the image mode (0 plain, 1 alpha from
    // brightness).
    void LoadMap(QOpenGLTexture *&slot, MapKind kind, const QString &directory, const QString &fileName,
                 int mode, bool mipmaps, int folderChoice, bool ddsFirst, int maxTextureSize,
                 QOpenGLContext *context, QSurface *surface);
    // Destroys and deletes the texture of a slot and empties the slot (an empty slot is skipped).
    static void ReleaseSlot(QOpenGLTexture *&slot);
};

// A body class owning N texture slots (null when absent). The drawing passes read the slots by the
// position names of each class and only borrow the pointers for the frame.
template <int N> class CelestialBodyWithSlots : public CelestialBody
{
  public:
    static constexpr int SlotCount = N;

    ~CelestialBodyWithSlots() override { CelestialBodyWithSlots::ReleaseTextures(); }

    void ReleaseTextures() override
    {
        mapLoads.Clear();
        for (QOpenGLTexture *&slot : textures)
            ReleaseSlot(slot);
    }

    std::array<QOpenGLTexture *, N> textures{}; // owned textures, in slot order

  protected:
    using CelestialBody::CelestialBody;
};
