// Construction and texture loaders of the 27 body classes.
#include "solarsystem/CelestialBodies.h"

namespace
{
// Most loaders pass the extension apart from the base name, as in "mars" with kPng; the cloud maps
// alone pass a whole file name, to LoadMap.
const QString kJpg = QStringLiteral("jpg");
const QString kPng = QStringLiteral("png");
} // namespace

// --- Earth

Earth3D::Earth3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool reflection, bool atmospheres,
                 int maxTextureSize, QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindPlanet, QStringLiteral("Earth"), dataPath, context, surface)
{
    // The result is dropped: if the context check fails, the Earth is still constructed, but no
    // map load has been started for it. The other constructors that call their loader do the same.
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, reflection, atmospheres, maxTextureSize, context,
                     surface);
}

// Unlike the other loaders here, this one takes the data path it is given, so the Earth can be
// reloaded from another place. The context and surface arguments are only handed on to the load
// calls.
bool Earth3D::LoadBodyTextures(const QString &dataPath, int folderChoice, bool ddsFirst, bool reflection,
                               bool atmospheres, int maxTextureSize, QOpenGLContext *context,
                               QSurface *surface)
{
    // The parameter hides the member, hence this->. The path is stored before the context check,
    // so it changes even when the method returns false.
    this->dataPath = dataPath;
    // The check uses the body's own context and surface, not the arguments. It comes before the
    // first release, so on failure the textures already held stay in their slots.
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    // Both cloud slots are released whatever atmospheres says, so a reload with it false does not
    // keep the old clouds. SpecularMap is absent from the list because it is handled apart, under
    // reflection.
    for (Slot slot : {ColourMap, NightMap, NormalMap, CloudHighMap, CloudTopMap})
        ReleaseSlot(textures[slot]);
    LoadTextureFile(textures[ColourMap], MapKind::Surface, QStringLiteral("earth"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    LoadTextureFile(textures[NightMap], MapKind::NightLights, QStringLiteral("earthnight"), kJpg,
                    folderChoice, ddsFirst, maxTextureSize, context, surface);
    LoadTextureFile(textures[NormalMap], MapKind::Relief, QStringLiteral("earthnormal"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    // With reflection false the specular slot is neither released nor loaded: after a reload it
    // still holds whatever it held before.
    if (reflection) {
        ReleaseSlot(textures[SpecularMap]);
        LoadTextureFile(textures[SpecularMap], MapKind::Reflection, QStringLiteral("earthspecular"), kJpg,
                        folderChoice, ddsFirst, maxTextureSize, context, surface);
    }
    // The argument order differs from this method's own: atmospheres and ddsFirst come first, then
    // the path. The two flags are both bool, so swapping them would still compile.
    LoadCloudTextures(atmospheres, ddsFirst, dataPath, maxTextureSize, context, surface);
    // True means that the context check passed and the loads were requested, not that the pictures
    // have been read; a file that cannot be read does not show in the result.
    return true;
}

// Works without a full reload, since it makes its own context check and releases its own slots.
// That allows the clouds to be loaded alone, leaving the ground maps as they are.
void Earth3D::LoadCloudTextures(bool atmospheres, bool ddsFirst, const QString &dataPath, int maxTextureSize,
                                QOpenGLContext *context, QSurface *surface)
{
    // Returns before any release, so a direct call with atmospheres false removes no clouds
    // already loaded; it is LoadBodyTextures that releases them.
    if (!atmospheres)
        return;
    if (!CheckOpenGLContext(glContext, glSurface))
        return;
    // Cloud layers: alpha from brightness, the whole file name, no quality folder (the data path itself,
    // then its textures folder).
    ReleaseSlot(textures[CloudHighMap]);
    // The path passed here is the parameter, not the member; LoadBodyTextures hands over the one
    // it has just stored. BodyMapFallback gives the Clouds kind no plain map, so code using these
    // two slots must allow for an empty one.
    LoadMap(textures[CloudHighMap], MapKind::Clouds, dataPath, QStringLiteral("cloudshi.jpg"), 1, true, 0,
            ddsFirst, maxTextureSize, context, surface);
    ReleaseSlot(textures[CloudTopMap]);
    LoadMap(textures[CloudTopMap], MapKind::Clouds, dataPath, QStringLiteral("cloudtop.jpg"), 1, true, 0,
            ddsFirst, maxTextureSize, context, surface);
}

// --- Mercury

Mercury3D::Mercury3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool planetarium,
                     int maxTextureSize, QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindPlanet, QStringLiteral("Mercury"), dataPath, context, surface)
{
    // The base class has already received the data path by now, which is why the loader can ignore
    // its own path argument.
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, planetarium, maxTextureSize, context, surface);
}

// A different path passed to a reload has no effect: the parameter is unnamed and LoadTextureFile
// is given none. The same holds for the loaders below, down to SingleMapBody; to read from another
// folder tree the body has to be constructed again.
bool Mercury3D::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                                 bool ddsFirst, bool planetarium, int maxTextureSize, QOpenGLContext *context,
                                 QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    ReleaseSlot(textures[ColourMap]);
    LoadTextureFile(textures[ColourMap], MapKind::Surface, QStringLiteral("mercury"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    // In planetarium mode the relief slot is left alone altogether. Switching the mode on by a
    // reload therefore does not free a relief map loaded earlier.
    if (!planetarium) {
        ReleaseSlot(textures[BumpMap]);
        LoadTextureFile(textures[BumpMap], MapKind::Relief, QStringLiteral("mercurybump"), kJpg, folderChoice,
                        ddsFirst, maxTextureSize, context, surface);
    }
    return true;
}

// --- Venus

Venus3D::Venus3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool atmospheres,
                 int maxTextureSize, QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindPlanet, QStringLiteral("Venus"), dataPath, context, surface)
{
    // Here the flag before maxTextureSize is atmospheres, while for Mercury, Mars and Pluto it is
    // planetarium. Both are plain bools, so a call copied from one body to another compiles with
    // the wrong meaning.
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, atmospheres, maxTextureSize, context, surface);
}

bool Venus3D::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                               bool ddsFirst, bool atmospheres, int maxTextureSize, QOpenGLContext *context,
                               QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    ReleaseSlot(textures[ColourMap]);
    // The flag picks the file when the load is requested, so a change of it shows only after
    // another call. The two names are a pair in SurfaceMapPairs: with atmospheres true venus.jpg
    // is tried first and venus2.jpg stands in for it, and the other way round when false.
    LoadTextureFile(textures[ColourMap], MapKind::Surface,
                    atmospheres ? QStringLiteral("venus") : QStringLiteral("venus2"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    return true;
}

// --- Mars

Mars3D::Mars3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool planetarium, int maxTextureSize,
               QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindPlanet, QStringLiteral("Mars"), dataPath, context, surface)
{
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, planetarium, maxTextureSize, context, surface);
}

bool Mars3D::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                              bool ddsFirst, bool planetarium, int maxTextureSize, QOpenGLContext *context,
                              QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    ReleaseSlot(textures[ColourMap]);
    // Both maps of Mars are PNG files, unlike those of the other planets apart from Saturn's
    // rings.
    LoadTextureFile(textures[ColourMap], MapKind::Surface, QStringLiteral("mars"), kPng, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    if (!planetarium) {
        ReleaseSlot(textures[NormalMap]);
        // The kind is Relief for normal maps and height maps alike; only the slot, NormalMap here
        // and BumpMap for Mercury, tells them apart. A new relief file must go into the slot that
        // fits its content.
        LoadTextureFile(textures[NormalMap], MapKind::Relief, QStringLiteral("mars-normalmap_2k"), kPng,
                        folderChoice, ddsFirst, maxTextureSize, context, surface);
    }
    return true;
}

// --- Saturn

Saturn3D::Saturn3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool ringMipmaps,
                   int maxTextureSize, QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindPlanet, QStringLiteral("Saturn"), dataPath, context, surface)
{
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, ringMipmaps, maxTextureSize, context, surface);
}

bool Saturn3D::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                                bool ddsFirst, bool ringMipmaps, int maxTextureSize, QOpenGLContext *context,
                                QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    // Both slots are emptied before either load is requested, so globe and rings are renewed
    // together on each reload.
    ReleaseSlot(textures[ColourMap]);
    ReleaseSlot(textures[RingMap]);
    LoadTextureFile(textures[ColourMap], MapKind::Surface, QStringLiteral("saturn"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    // This call has one more argument than the others: ringMipmaps, placed before folderChoice. A
    // bool and an int convert into each other silently, so keep the order. The plain map of the
    // Rings kind is fully transparent, so a missing picture hides the rings rather than drawing
    // them grey.
    LoadTextureFile(textures[RingMap], MapKind::Rings, QStringLiteral("saturn-rings"), kPng, ringMipmaps,
                    folderChoice, ddsFirst, maxTextureSize, context, surface);
    return true;
}

// --- Pluto

Pluto3D::Pluto3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool planetarium,
                 int maxTextureSize, QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindDwarfPlanet, QStringLiteral("Pluto"), dataPath, context, surface)
{
    // Pluto is the one body here built with KindDwarfPlanet; the others pass KindPlanet or
    // KindMoon.
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, planetarium, maxTextureSize, context, surface);
}

// Only the colour map is renewed on every call. Once the relief slot is filled, a reload with
// another folderChoice or maxTextureSize changes the colour map and leaves the relief at its
// earlier resolution.
bool Pluto3D::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                               bool ddsFirst, bool planetarium, int maxTextureSize, QOpenGLContext *context,
                               QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    ReleaseSlot(textures[ColourMap]);
    LoadTextureFile(textures[ColourMap], MapKind::Surface, QStringLiteral("pluto"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    // The relief map is loaded only into an empty slot.
    if (!planetarium && !textures[BumpMap])
        LoadTextureFile(textures[BumpMap], MapKind::Relief, QStringLiteral("plutobump1k"), kJpg, folderChoice,
                        ddsFirst, maxTextureSize, context, surface);
    return true;
}

// --- Moon

Moon3D::Moon3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
               QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindMoon, QStringLiteral("Moon"), dataPath, context, surface)
{
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, maxTextureSize, context, surface);
}

// There is no planetarium flag for the Moon: its relief map is released and loaded again on every
// call, whatever the view.
bool Moon3D::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                              bool ddsFirst, int maxTextureSize, QOpenGLContext *context, QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    ReleaseSlot(textures[ColourMap]);
    LoadTextureFile(textures[ColourMap], MapKind::Surface, QStringLiteral("moon"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    // Released before the load is requested because BodyMapLoads::Start expects an empty slot and
    // would overwrite the pointer of a texture still held there.
    ReleaseSlot(textures[BumpMap]);
    LoadTextureFile(textures[BumpMap], MapKind::Relief, QStringLiteral("moonbump1k"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    return true;
}

// --- Io

Io3D::Io3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
           QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindMoon, QStringLiteral("Io"), dataPath, context, surface)
{
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, maxTextureSize, context, surface);
}

// Io's relief is a normal map and goes into NormalMap, as for the Earth and Mars, whereas the Moon
// and Callisto fill BumpMap.
bool Io3D::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                            bool ddsFirst, int maxTextureSize, QOpenGLContext *context, QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    ReleaseSlot(textures[ColourMap]);
    ReleaseSlot(textures[NormalMap]);
    LoadTextureFile(textures[ColourMap], MapKind::Surface, QStringLiteral("io"), kJpg, folderChoice, ddsFirst,
                    maxTextureSize, context, surface);
    LoadTextureFile(textures[NormalMap], MapKind::Relief, QStringLiteral("io_normal"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    return true;
}

// --- Callisto

Callisto3D::Callisto3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                       QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindMoon, QStringLiteral("Callisto"), dataPath, context, surface)
{
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, maxTextureSize, context, surface);
}

bool Callisto3D::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                                  bool ddsFirst, int maxTextureSize, QOpenGLContext *context,
                                  QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    // These releases follow the context check on purpose: deleting a texture needs a current
    // context, as the rules of BodyMapLoads state.
    ReleaseSlot(textures[ColourMap]);
    ReleaseSlot(textures[BumpMap]);
    LoadTextureFile(textures[ColourMap], MapKind::Surface, QStringLiteral("callisto"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    LoadTextureFile(textures[BumpMap], MapKind::Relief, QStringLiteral("callisto_bump"), kJpg, folderChoice,
                    ddsFirst, maxTextureSize, context, surface);
    return true;
}

// --- Titan

Titan3D::Titan3D(const QString &dataPath, int folderChoice, bool ddsFirst, bool atmospheres,
                 int maxTextureSize, QOpenGLContext *context, QSurface *surface)
    : CelestialBodyWithSlots(KindMoon, QStringLiteral("Titan"), dataPath, context, surface)
{
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, atmospheres, maxTextureSize, context, surface);
}

bool Titan3D::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                               bool ddsFirst, bool atmospheres, int maxTextureSize, QOpenGLContext *context,
                               QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    ReleaseSlot(textures[ColourMap]);
    LoadTextureFile(textures[ColourMap], MapKind::Surface,
                    atmospheres ? QStringLiteral("titan-clouds") : QStringLiteral("titan"), kJpg,
                    folderChoice, ddsFirst, maxTextureSize, context, surface);
    return true;
}

// --- Bodies with one colour map

SingleMapBody::SingleMapBody(int kind, const QString &name, const QString &file, const QString &dataPath,
                             int folderChoice, bool ddsFirst, int maxTextureSize, QOpenGLContext *context,
                             QSurface *surface)
    : CelestialBodyWithSlots(kind, name, dataPath, context, surface), file(file)
{
    // The load has to stay in the constructor's body: it reads the member file, which is set in
    // the initialiser list above.
    LoadBodyTextures(dataPath, folderChoice, ddsFirst, maxTextureSize, context, surface);
}

// A reload takes no file name, since the body remembers its own. The extension is fixed to jpg, so
// a body with a PNG map or a second map needs a loader of its own, as Mars and Saturn have.
bool SingleMapBody::LoadBodyTextures(const QString & /*the body keeps its own data path*/, int folderChoice,
                                     bool ddsFirst, int maxTextureSize, QOpenGLContext *context,
                                     QSurface *surface)
{
    if (!CheckOpenGLContext(glContext, glSurface))
        return false;
    ReleaseSlot(textures[ColourMap]);
    LoadTextureFile(textures[ColourMap], MapKind::Surface, file, kJpg, folderChoice, ddsFirst, maxTextureSize,
                    context, surface);
    return true;
}

// The two strings are the body's name and then the base name of its map file; both are QString, so
// exchanging them would compile. The body is empty because the base constructor has already
// requested the map, and a second call here would release it and start over.
Jupiter3D::Jupiter3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                     QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindPlanet, QStringLiteral("Jupiter"), QStringLiteral("jupiter"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

Uranus3D::Uranus3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                   QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindPlanet, QStringLiteral("Uranus"), QStringLiteral("uranus"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

// File names are given in lower case, which matters on file systems that tell case apart: the file
// must be neptune.jpg, not Neptune.jpg.
Neptune3D::Neptune3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                     QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindPlanet, QStringLiteral("Neptune"), QStringLiteral("neptune"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

// Europa's map has no partner in SurfaceMapPairs, so when europa.jpg cannot be read the globe
// keeps the plain grey (128, 128, 128). The same goes for the other bodies built this way.
Europa3D::Europa3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                   QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Europa"), QStringLiteral("europa"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

Ganymede3D::Ganymede3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                       QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Ganymede"), QStringLiteral("ganymede"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

// NeedFlag::Mimas is also set for satellites drawn with the Mimas texture, so this map may be
// needed when Mimas itself is not in view.
Mimas3D::Mimas3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                 QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Mimas"), QStringLiteral("mimas"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

Enceladus3D::Enceladus3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                         QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Enceladus"), QStringLiteral("enceladus"), dataPath,
                    folderChoice, ddsFirst, maxTextureSize, context, surface)
{
}

// folderChoice, ddsFirst and maxTextureSize are int, bool and int: a slip in their order is
// converted silently, so keep them as the base constructor lists them.
Ariel3D::Ariel3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                 QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Ariel"), QStringLiteral("ariel"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

Dione3D::Dione3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                 QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Dione"), QStringLiteral("dione"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

Iapetus3D::Iapetus3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                     QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Iapetus"), QStringLiteral("iapetus"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

// The kind is fixed here by the class, so the caller supplies only what varies between
// installations and settings: path, folder, format preference and size limit.
Miranda3D::Miranda3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                     QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Miranda"), QStringLiteral("miranda"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

Oberon3D::Oberon3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                   QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Oberon"), QStringLiteral("oberon"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

Rhea3D::Rhea3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
               QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Rhea"), QStringLiteral("rhea"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

Tethys3D::Tethys3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                   QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Tethys"), QStringLiteral("tethys"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

// The map is requested while the base part is being built. Overriding LoadBodyTextures in such a
// class would not alter that first load, because a call made in a base constructor does not reach
// the derived class.
Titania3D::Titania3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                     QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Titania"), QStringLiteral("titania"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

Triton3D::Triton3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                   QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Triton"), QStringLiteral("triton"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}

// In this file, another moon with a single jpg colour map needs no more than a constructor like
// this one: kind, name and file base name, with the rest passed through.
Umbriel3D::Umbriel3D(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                     QOpenGLContext *context, QSurface *surface)
    : SingleMapBody(KindMoon, QStringLiteral("Umbriel"), QStringLiteral("umbriel"), dataPath, folderChoice,
                    ddsFirst, maxTextureSize, context, surface)
{
}
