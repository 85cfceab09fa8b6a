// Creation, keeping and deletion of the textured bodies by need flag.
#include "solarsystem/CelestialBodyRegistry.h"

#include <algorithm>

namespace
{

// Makes the object when needed and absent, deletes it when not needed and present.
template <class T, class Make> void syncPosition(T *&slot, bool needed, Make make)
{
    // Only a mismatch between need and presence acts. An object that is needed and already there
    // is kept untouched, so a changed option, folder or size reaches it only after it has been
    // dropped and made again.
    if (needed && !slot) {
        slot = make();
    } else if (!needed && slot) {
        delete slot;
        // The null marks the position as absent, so the next call with the flag set makes a new
        // object instead of keeping a dangling pointer.
        slot = nullptr;
    }
}

template <class T> void deletePosition(T *&slot)
{
    // Deleting null does nothing, so positions that were never made need no test.
    delete slot;
    slot = nullptr;
}

} // namespace

CelestialBodyRegistry::CelestialBodyRegistry() = default;

CelestialBodyRegistry::~CelestialBodyRegistry()
{
    // The registry owns these objects, and deleting one also deletes its textures. Qt needs a
    // current context to destroy a texture, so the registry should go while the context still
    // exists and is current.
    deletePosition(earth);
    deletePosition(sun);
    deletePosition(mercury);
    deletePosition(venus);
    deletePosition(mars);
    deletePosition(jupiter);
    deletePosition(saturn);
    deletePosition(uranus);
    deletePosition(neptune);
    deletePosition(pluto);
    deletePosition(moon);
    deletePosition(io);
    deletePosition(europa);
    deletePosition(ganymede);
    deletePosition(callisto);
    deletePosition(mimas);
    deletePosition(titan);
    deletePosition(enceladus);
    deletePosition(ariel);
    deletePosition(dione);
    deletePosition(iapetus);
    deletePosition(miranda);
    deletePosition(oberon);
    deletePosition(rhea);
    deletePosition(tethys);
    deletePosition(titania);
    deletePosition(triton);
    deletePosition(umbriel);
}

bool CelestialBodyRegistry::SyncBodies(int folderChoice, bool ddsFirst, bool reflection, bool atmospheres,
                                       BodyNeedFlags needed, bool planetarium, bool ringMipmaps,
                                       const QString &dataPath, int maxTextureSize, QOpenGLContext *context,
                                       QSurface *surface)
{
    // The largest side of a body's maps: the one it is drawn at, within the context's largest texture.
    const auto sideAt = [&](int position) {
        // Zero means no limit on either side, so it must not reach std::min, where it would win.
        // With a drawn side of 2048 and a maximum of 8192 the result is 2048; with 0 and 8192 it
        // is 8192; with 4096 and 0 it is 4096.
        const int drawn = mapSides[std::size_t(position)];
        return drawn == 0 ? maxTextureSize : maxTextureSize == 0 ? drawn : std::min(drawn, maxTextureSize);
    };
    // A class without options of its own.
    auto plain = [&](auto *&slot, int flag, int position = -1) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        // The class to make is deduced from the pointer's declared type, so one lambda serves
        // every class whose constructor takes exactly these arguments. The default position of -1
        // means no drawn side applies and the plain maximum is used.
        syncPosition(slot, needed[flag], [&] {
            return new T(dataPath, folderChoice, ddsFirst, position < 0 ? maxTextureSize : sideAt(position),
                         context, surface);
        });
    };
    // A class with one option of its own.
    auto withOption = [&](auto *&slot, int flag, bool option) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        // The option sits between ddsFirst and the texture size, matching the constructors of the
        // classes passed here. It counts only when the object is made.
        syncPosition(slot, needed[flag], [&] {
            return new T(dataPath, folderChoice, ddsFirst, option, maxTextureSize, context, surface);
        });
    };

    syncPosition(earth, needed[NeedFlag::Earth], [&] {
        return new Earth3D(dataPath, folderChoice, ddsFirst, reflection, atmospheres, maxTextureSize, context,
                           surface);
    });
    // Two flags share this object, so it is deleted only when both are clear; switching from one
    // to the other keeps the loaded maps.
    syncPosition(sun, needed[NeedFlag::Sun] || needed[NeedFlag::Star3D], [&] {
        return new SunTextures(dataPath, folderChoice, ddsFirst, sideAt(SunPosition), context, surface);
    });
    withOption(mercury, NeedFlag::Mercury, planetarium);
    withOption(venus, NeedFlag::Venus, atmospheres);
    withOption(mars, NeedFlag::Mars, planetarium);
    plain(jupiter, NeedFlag::Jupiter);
    withOption(saturn, NeedFlag::Saturn, ringMipmaps);
    plain(uranus, NeedFlag::Uranus);
    plain(neptune, NeedFlag::Neptune);
    withOption(pluto, NeedFlag::Pluto, planetarium);
    // The Moon is the one body here that names its position, so a side stored by SetMapSide limits
    // its maps.
    plain(moon, NeedFlag::Moon, MoonPosition);
    plain(io, NeedFlag::Io);
    plain(europa, NeedFlag::Europa);
    plain(ganymede, NeedFlag::Ganymede);
    plain(callisto, NeedFlag::Callisto);
    // Visiting order: Ariel before Mimas, unlike the storage order.
    plain(ariel, NeedFlag::Ariel);
    plain(mimas, NeedFlag::Mimas);
    withOption(titan, NeedFlag::Titan, atmospheres);
    plain(enceladus, NeedFlag::Enceladus);
    plain(dione, NeedFlag::Dione);
    plain(iapetus, NeedFlag::Iapetus);
    plain(miranda, NeedFlag::Miranda);
    plain(oberon, NeedFlag::Oberon);
    plain(rhea, NeedFlag::Rhea);
    plain(tethys, NeedFlag::Tethys);
    plain(titania, NeedFlag::Titania);
    plain(triton, NeedFlag::Triton);
    plain(umbriel, NeedFlag::Umbriel);
    // True in every case: a body whose context check failed still exists and counts as present, so
    // later calls do not retry its load.
    return true;
}

bool CelestialBodyRegistry::SendMaps(qint64 &budget)
{
    // The Sun is sent first and by itself because Body() does not return it. The budget is passed
    // by reference to one body after another, so whatever an earlier one takes from it is gone for
    // those that follow.
    bool arrived = sun && sun->mapLoads.Send(budget);
    // In the loop Send stands to the left of the or, so it runs for each present body even when
    // arrived is already true; with the operands swapped, the first arrival would stop the rest
    // from sending.
    for (int position = 0; position < PositionCount; ++position)
        if (CelestialBody *body = Body(position))
            arrived = body->mapLoads.Send(budget) || arrived;
    return arrived;
}

int CelestialBodyRegistry::MapsPending() const
{
    // Counted apart for the same reason as in SendMaps; the loop then skips the Sun's position,
    // where Body() gives null, so nothing is counted twice.
    int pending = sun ? sun->mapLoads.Pending() : 0;
    for (int position = 0; position < PositionCount; ++position)
        if (const CelestialBody *body = Body(position))
            pending += body->mapLoads.Pending();
    return pending;
}

void CelestialBodyRegistry::SetMapSide(int position, int side)
{
    // Other positions are ignored, which also keeps an out-of-range value from indexing mapSides.
    if (position != SunPosition && position != MoonPosition)
        return;
    // Stored even when the body is absent, so that SyncBodies uses it through sideAt when the body
    // is made later.
    mapSides[std::size_t(position)] = side;
    // A body that already exists is not remade by SyncBodies, so the new side is passed on slot by
    // slot to its loads.
    const auto widen = [side](BodyMapLoads &loads, auto &held) {
        for (QOpenGLTexture *&slot : held)
            loads.Widen(slot, side);
    };
    if (position == SunPosition && sun)
        widen(sun->mapLoads, sun->textures);
    else if (position == MoonPosition && moon)
        widen(moon->mapLoads, moon->textures);
}

CelestialBody *CelestialBodyRegistry::Body(int position) const
{
    // The pointer is borrowed and may be null: for a body not made at present, for an unknown
    // position, and for SunPosition, which has no case here and falls to the default.
    switch (position) {
    case EarthPosition:
        return earth;
    case MercuryPosition:
        return mercury;
    case VenusPosition:
        return venus;
    case MarsPosition:
        return mars;
    case JupiterPosition:
        return jupiter;
    case SaturnPosition:
        return saturn;
    case UranusPosition:
        return uranus;
    case NeptunePosition:
        return neptune;
    case PlutoPosition:
        return pluto;
    case MoonPosition:
        return moon;
    case IoPosition:
        return io;
    case EuropaPosition:
        return europa;
    case GanymedePosition:
        return ganymede;
    case CallistoPosition:
        return callisto;
    case MimasPosition:
        return mimas;
    case TitanPosition:
        return titan;
    case EnceladusPosition:
        return enceladus;
    case ArielPosition:
        return ariel;
    case DionePosition:
        return dione;
    case IapetusPosition:
        return iapetus;
    case MirandaPosition:
        return miranda;
    case OberonPosition:
        return oberon;
    case RheaPosition:
        return rhea;
    case TethysPosition:
        return tethys;
    case TitaniaPosition:
        return titania;
    case TritonPosition:
        return triton;
    case UmbrielPosition:
        return umbriel;
    default:
        return nullptr;
    }
}

int CelestialBodyRegistry::NeedFlagOf(int position)
{
    // Indexed by position, so the entries must stay in the order of the position constants. A
    // missing entry would compile and leave zeros at the end, while one too many is a compile
    // error.
    static constexpr int flags[PositionCount] = {
        NeedFlag::Earth,   NeedFlag::Sun,     NeedFlag::Mercury,   NeedFlag::Venus,    NeedFlag::Mars,
        NeedFlag::Jupiter, NeedFlag::Saturn,  NeedFlag::Uranus,    NeedFlag::Neptune,  NeedFlag::Pluto,
        NeedFlag::Moon,    NeedFlag::Io,      NeedFlag::Europa,    NeedFlag::Ganymede, NeedFlag::Callisto,
        NeedFlag::Mimas,   NeedFlag::Titan,   NeedFlag::Enceladus, NeedFlag::Ariel,    NeedFlag::Dione,
        NeedFlag::Iapetus, NeedFlag::Miranda, NeedFlag::Oberon,    NeedFlag::Rhea,     NeedFlag::Tethys,
        NeedFlag::Titania, NeedFlag::Triton,  NeedFlag::Umbriel};
    // The range is tested before the table is read. The -1 for an unknown position is not a flag,
    // so callers must check for it before indexing the need flags.
    return position >= 0 && position < PositionCount ? flags[position] : -1;
}
