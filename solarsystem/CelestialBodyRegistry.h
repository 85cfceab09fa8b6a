#pragma once
// The one table through which the renderer reaches the textured bodies and
// the Sun's textures: 28 owning positions, each null while its object is
// absent, brought in line with the scene's need flags on every graphics tick,
// their maps sent to OpenGL a slice at a time on the same ticks.
// GUI thread only, with the view's context current (construction makes the
// plain maps and starts the reads, sending uploads, deletion destroys them).
#include "solarsystem/BodyNeedFlags.h"
#include "solarsystem/CelestialBodies.h"
#include "solarsystem/SunTextures.h"

#include <array>

class QOpenGLContext;
class QSurface;

class CelestialBodyRegistry
{
  public:
    // Storage positions.
    enum Position {
        EarthPosition,
        SunPosition,
        MercuryPosition,
        VenusPosition,
        MarsPosition,
        JupiterPosition,
        SaturnPosition,
        UranusPosition,
        NeptunePosition,
        PlutoPosition,
        MoonPosition,
        IoPosition,
        EuropaPosition,
        GanymedePosition,
        CallistoPosition,
        MimasPosition,
        TitanPosition,
        EnceladusPosition,
        ArielPosition,
        DionePosition,
        IapetusPosition,
        MirandaPosition,
        OberonPosition,
        RheaPosition,
        TethysPosition,
        TitaniaPosition,
        TritonPosition,
        UmbrielPosition,
        PositionCount
    };

    CelestialBodyRegistry();
    // Deletes every present object in position order (0 to 27).
    ~CelestialBodyRegistry();
    CelestialBodyRegistry(const CelestialBodyRegistry &) = delete;
    CelestialBodyRegistry &operator=(const CelestialBodyRegistry &) = delete;

    // Creates each object whose need flag is set and whose position is empty (starting its maps with
    // the options of this call), deletes each object whose flag is clear, and leaves the others alone
    // (an existing object is never reloaded). folderChoice 2 "textures"; maxTextureSize in texels.
    // Always true.
    bool SyncBodies(int folderChoice, bool ddsFirst, bool reflection, bool atmospheres, BodyNeedFlags needed,
                    bool planetarium, bool ringMipmaps, const QString &dataPath, int maxTextureSize,
                    QOpenGLContext *context, QSurface *surface);

    // Sends the maps of the present bodies and of the Sun's textures read meanwhile, while budget (bytes,
    // lowered by what is sent) lasts (BodyMapLoads::Send); the context current. True when a map took its
    // slot (the next frame shows it).
    bool SendMaps(qint64 &budget);
    // The maps of the present bodies and of the Sun's textures still read or sent.
    int MapsPending() const;
    // The largest side (texels) the maps of the Sun (SunPosition) or of the Moon (MoonPosition), the
    // discs the planetarium draws at every field, is drawn at (MapSideForDisc; 0 the file's own size, the
    // default; other positions are ignored): created later, the body reads its maps within it; present,
    // each of its maps read smaller from a larger file is read again at that side (BodyMapLoads::Widen),
    // the smaller kept until then.
    void SetMapSide(int position, int side);
    // The sides set, by position.
    const std::array<int, PositionCount> &MapSides() const { return mapSides; }

    // The body at a position (null when absent, and for SunPosition, which holds sun).
    CelestialBody *Body(int position) const;
    // The need flag that governs a position (SunPosition: flag 0, or 39 for a star drawn in 3D).
    static int NeedFlagOf(int position);

    // --- Positions, in storage order (owned; null while absent)
    Earth3D *earth = nullptr;
    SunTextures *sun = nullptr;
    Mercury3D *mercury = nullptr;
    Venus3D *venus = nullptr;
    Mars3D *mars = nullptr;
    Jupiter3D *jupiter = nullptr;
    Saturn3D *saturn = nullptr;
    Uranus3D *uranus = nullptr;
    Neptune3D *neptune = nullptr;
    Pluto3D *pluto = nullptr;
    Moon3D *moon = nullptr;
    Io3D *io = nullptr;
    Europa3D *europa = nullptr;
    Ganymede3D *ganymede = nullptr;
    Callisto3D *callisto = nullptr;
    Mimas3D *mimas = nullptr;
    Titan3D *titan = nullptr;
    Enceladus3D *enceladus = nullptr;
    Ariel3D *ariel = nullptr;
    Dione3D *dione = nullptr;
    Iapetus3D *iapetus = nullptr;
    Miranda3D *miranda = nullptr;
    Oberon3D *oberon = nullptr;
    Rhea3D *rhea = nullptr;
    Tethys3D *tethys = nullptr;
    Titania3D *titania = nullptr;
    Triton3D *triton = nullptr;
    Umbriel3D *umbriel = nullptr;

  private:
    std::array<int, PositionCount> mapSides{};
};
