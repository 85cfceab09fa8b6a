#pragma once
// The 27 textured body classes. Each owns a fixed list of texture slots, starts
// their maps once from the data directory's texture folder when it is
// constructed (with the context current) and deletes them when it is destroyed;
// the drawing passes read the slots by the position names below. Constructor
// arguments, in order: data path, folder choice (2 "textures"), DDS-first,
// the class's own options, maximum texture size (texels), context, surface.
// Each loader returns false when the context check failed and nothing was
// loaded. A map is read on the picture workers and takes its slot once sent
// (CelestialBodyRegistry::SendMaps); meanwhile, and for good when its file is
// missing, the slot holds what the rule of the body maps gives (BodyMaps.h).
#include "solarsystem/CelestialBody.h"

// The Earth: colour, night lights, normal map, specular mask (reflection option) and the two cloud
// layers (atmospheres option).
class Earth3D : public CelestialBodyWithSlots<6>
{
  public:
    enum Slot { ColourMap, NightMap, NormalMap, SpecularMap, CloudHighMap, CloudTopMap };
    Earth3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool reflection, bool atmospheres,
            int maxTextureSize, QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, bool reflection,
                          bool atmospheres, int maxTextureSize, QOpenGLContext *context, QSurface *surface);
    // Reloads "cloudshi.jpg" and "cloudtop.jpg" (alpha from brightness), first from the data path itself,
    // then from its textures folder; nothing when atmospheres is false or the context check fails.
    void LoadCloudTextures(bool atmospheres, bool ddsFirst, const QString &dataPath, int maxTextureSize,
                           QOpenGLContext *context, QSurface *surface);
};

// Mercury: colour, and the relief map outside planetarium mode.
class Mercury3D : public CelestialBodyWithSlots<2>
{
  public:
    enum Slot { ColourMap, BumpMap };
    Mercury3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool planetarium, int maxTextureSize,
              QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, bool planetarium,
                          int maxTextureSize, QOpenGLContext *context, QSurface *surface);
};

// Venus: the cloud-top map "venus" with atmospheres, else the surface map "venus2".
class Venus3D : public CelestialBodyWithSlots<1>
{
  public:
    enum Slot { ColourMap };
    Venus3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool atmospheres, int maxTextureSize,
            QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, bool atmospheres,
                          int maxTextureSize, QOpenGLContext *context, QSurface *surface);
};

// Mars: colour and, outside planetarium mode, the normal map (both PNG).
class Mars3D : public CelestialBodyWithSlots<2>
{
  public:
    enum Slot { ColourMap, NormalMap };
    Mars3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool planetarium, int maxTextureSize,
           QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, bool planetarium,
                          int maxTextureSize, QOpenGLContext *context, QSurface *surface);
};

// Saturn: globe and ring texture ("saturn-rings.png", mipmaps as ringMipmaps says).
class Saturn3D : public CelestialBodyWithSlots<2>
{
  public:
    enum Slot { ColourMap, RingMap };
    Saturn3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool ringMipmaps, int maxTextureSize,
             QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, bool ringMipmaps,
                          int maxTextureSize, QOpenGLContext *context, QSurface *surface);
};

// Pluto (dwarf planet): colour and, outside planetarium mode, its relief map.
class Pluto3D : public CelestialBodyWithSlots<2>
{
  public:
    enum Slot { ColourMap, BumpMap };
    Pluto3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool planetarium, int maxTextureSize,
            QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, bool planetarium,
                          int maxTextureSize, QOpenGLContext *context, QSurface *surface);
};

// The Moon: colour, relief map, and a third slot that nothing fills (the relief pass's third texture).
class Moon3D : public CelestialBodyWithSlots<3>
{
  public:
    enum Slot { ColourMap, BumpMap, SpareMap };
    Moon3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
           QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                          QOpenGLContext *context, QSurface *surface);
};

// Io: colour and normal map.
class Io3D : public CelestialBodyWithSlots<2>
{
  public:
    enum Slot { ColourMap, NormalMap };
    Io3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
         QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                          QOpenGLContext *context, QSurface *surface);
};

// Callisto: colour and relief map.
class Callisto3D : public CelestialBodyWithSlots<2>
{
  public:
    enum Slot { ColourMap, BumpMap };
    Callisto3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
               QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                          QOpenGLContext *context, QSurface *surface);
};

// Titan: the haze map "titan-clouds" with atmospheres, else the surface map "titan".
class Titan3D : public CelestialBodyWithSlots<1>
{
  public:
    enum Slot { ColourMap };
    Titan3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool atmospheres, int maxTextureSize,
            QOpenGLContext *context, QSurface *surface);
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, bool atmospheres,
                          int maxTextureSize, QOpenGLContext *context, QSurface *surface);
};

// A body with one colour map of a fixed base name and no options of its own.
class SingleMapBody : public CelestialBodyWithSlots<1>
{
  public:
    enum Slot { ColourMap };
    bool LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                          QOpenGLContext *context, QSurface *surface);

  protected:
    SingleMapBody(int kind, const QString &name, const QString &file, const QString &dataPath,
                  int folderChoice, bool ddsFirst, int maxTextureSize, QOpenGLContext *context,
                  QSurface *surface);
    QString file; // base name of the colour map (".jpg")
};

// Jupiter: colour map "jupiter".
class Jupiter3D : public SingleMapBody
{
  public:
    Jupiter3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
              QOpenGLContext *context, QSurface *surface);
};

// Uranus: colour map "uranus".
class Uranus3D : public SingleMapBody
{
  public:
    Uranus3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
             QOpenGLContext *context, QSurface *surface);
};

// Neptune: colour map "neptune".
class Neptune3D : public SingleMapBody
{
  public:
    Neptune3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
              QOpenGLContext *context, QSurface *surface);
};

// Europa: colour map "europa".
class Europa3D : public SingleMapBody
{
  public:
    Europa3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
             QOpenGLContext *context, QSurface *surface);
};

// Ganymede: colour map "ganymede".
class Ganymede3D : public SingleMapBody
{
  public:
    Ganymede3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
               QOpenGLContext *context, QSurface *surface);
};

// Mimas: colour map "mimas".
class Mimas3D : public SingleMapBody
{
  public:
    Mimas3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
            QOpenGLContext *context, QSurface *surface);
};

// Enceladus: colour map "enceladus".
class Enceladus3D : public SingleMapBody
{
  public:
    Enceladus3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                QOpenGLContext *context, QSurface *surface);
};

// Ariel: colour map "ariel".
class Ariel3D : public SingleMapBody
{
  public:
    Ariel3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
            QOpenGLContext *context, QSurface *surface);
};

// Dione: colour map "dione".
class Dione3D : public SingleMapBody
{
  public:
    Dione3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
            QOpenGLContext *context, QSurface *surface);
};

// Iapetus: colour map "iapetus".
class Iapetus3D : public SingleMapBody
{
  public:
    Iapetus3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
              QOpenGLContext *context, QSurface *surface);
};

// Miranda: colour map "miranda".
class Miranda3D : public SingleMapBody
{
  public:
    Miranda3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
              QOpenGLContext *context, QSurface *surface);
};

// Oberon: colour map "oberon".
class Oberon3D : public SingleMapBody
{
  public:
    Oberon3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
             QOpenGLContext *context, QSurface *surface);
};

// Rhea: colour map "rhea".
class Rhea3D : public SingleMapBody
{
  public:
    Rhea3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
           QOpenGLContext *context, QSurface *surface);
};

// Tethys: colour map "tethys".
class Tethys3D : public SingleMapBody
{
  public:
    Tethys3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
             QOpenGLContext *context, QSurface *surface);
};

// Titania: colour map "titania".
class Titania3D : public SingleMapBody
{
  public:
    Titania3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
              QOpenGLContext *context, QSurface *surface);
};

// Triton: colour map "triton".
class Triton3D : public SingleMapBody
{
  public:
    Triton3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
             QOpenGLContext *context, QSurface *surface);
};

// Umbriel: colour map "umbriel".
class Umbriel3D : public SingleMapBody
{
  public:
    Umbriel3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
              QOpenGLContext *context, QSurface *surface);
};
