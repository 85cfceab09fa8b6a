// The fall-back rule of the body maps and their streamed loads.
#include "solarsystem/BodyMaps.h"

#include "app/Units.h"
#include "engine3d/GlObjects.h"
#include "engine3d/StreamedTexture.h"
#include "engine3d/Utils3D.h"

#include <QFileInfo>
#include <QImage>
#include <QOpenGLTexture>

#include <algorithm>

namespace
{

// The bodies whose surface has two maps, under and above their clouds: either stands in for the other.
constexpr const char *SurfaceMapPairs[][2] = {
    {"titan-clouds.jpg", "titan.jpg"},
    {"venus.jpg", "venus2.jpg"},
};

} // namespace

// The requested name comes first in the list, and a partner is added only for a Surface map whose
// whole name, extension included, matches case-sensitively. "venus2.jpg" as Surface gives
// venus2.jpg, then venus.jpg; the same name as Relief gives only itself.
MapFallback BodyMapFallback(MapKind kind, const QString &file)
{
    MapFallback fallback;
    fallback.files << file;
    if (kind == MapKind::Surface)
        for (const auto &pair : SurfaceMapPairs) {
            if (file == QLatin1String(pair[0]))
                fallback.files << QLatin1String(pair[1]);
            else if (file == QLatin1String(pair[1]))
                fallback.files << QLatin1String(pair[0]);
        }
    fallback.plain = true;
    switch (kind) {
    case MapKind::Surface:
        fallback.colour = qRgba(128, 128, 128, 255);
        break;
    case MapKind::Relief:
        // The normal (0, 0, 1) of a flat ground, read as a height, none that moves the map.
        fallback.colour = qRgba(128, 128, 255, 255);
        break;
    case MapKind::NightLights:
    case MapKind::Reflection:
        fallback.colour = qRgba(0, 0, 0, 255);
        break;
    case MapKind::Clouds:
        // With plain false the colour stays 0 and unused, and Start leaves the slot as it found
        // it.
        fallback.plain = false;
        break;
    case MapKind::Rings:
        fallback.colour = qRgba(0, 0, 0, 0);
        break;
    }
    return fallback;
}

QOpenGLTexture *MakePlainMap(QRgb colour)
{
    // The ARGB format keeps the alpha, which the clear map of the rings (0, 0, 0, 0) depends on.
    // The caller owns the texture returned.
    QImage texel(1, 1, QImage::Format_ARGB32);
    texel.setPixel(0, 0, colour);
    QOpenGLTexture *texture = Utils3D::AllocateColourTexture(1, 1, 1);
    Utils3D::SendColourRows(texture, 0, texel, 0, 1);
    Utils3D::FinishColourTexture(texture, 1);
    return texture;
}

// Doubles from 64 until the side covers 2 pi discPixels, stopping at 32768. 100 pixels need about
// 628.3 texels, so the result is 1024; zero or a negative size gives 64.
int MapSideForDisc(float discPixels)
{
    const float texels = units::TwoPiF * std::max(0.0f, discPixels);
    int side = 64;
    while (float(side) < texels && side < (1 << 15))
        side *= 2;
    return side;
}

BodyMapLoads::BodyMapLoads() = default;

// Destroys the streams still pending; textures already in the slots are not deleted here.
BodyMapLoads::~BodyMapLoads() = default;

void BodyMapLoads::Start(QOpenGLTexture *&slot, MapKind kind, const QString &file, const QStringList &folders,
                         int mode, bool mipmaps, int maxTextureSize, bool ddsFirst, Basic *log)
{
    // Slots are recognised by the address of the holder's pointer, so that pointer must stay where
    // it is while a load or map entry refers to it.
    loads.erase(
        std::remove_if(loads.begin(), loads.end(), [&](const Load &load) { return load.slot == &slot; }),
        loads.end());
    const MapFallback fallback = BodyMapFallback(kind, file);
    if (fallback.plain)
        slot = MakePlainMap(fallback.colour);
    StreamedPicture picture;
    // Names run outside folders: the map's own file is looked for in every folder before its
    // partner. With ddsFirst and folders A and B, venus.jpg gives A/venus.dds, A/venus.jpg,
    // B/venus.dds, B/venus.jpg, then the same four for venus2.
    for (const QString &name : fallback.files)
        for (const QString &folder : folders) {
            if (ddsFirst)
                picture.paths << folder + QLatin1Char('/') + QFileInfo(name).completeBaseName() +
                                     QStringLiteral(".dds");
            picture.paths << folder + QLatin1Char('/') + name;
        }
    picture.mode = mode;
    picture.mipmaps = mipmaps;
    picture.maxSize = maxTextureSize;
    loads.push_back({&slot, std::make_unique<StreamedTexture>(picture, log)});
    // One entry per slot. Its cut flag starts false, so Widen does nothing until Send has recorded
    // the finished load.
    maps.erase(std::remove_if(maps.begin(), maps.end(), [&](const Map &map) { return map.slot == &slot; }),
               maps.end());
    maps.push_back({&slot, picture, false, log});
}

void BodyMapLoads::Widen(QOpenGLTexture *&slot, int side)
{
    const auto map = std::find_if(maps.begin(), maps.end(), [&](const Map &m) { return m.slot == &slot; });
    // After a cut read at 1024, a side of 512 or 1024 returns here, while 2048 or 0 (no limit)
    // reads the file again.
    if (map == maps.end() || !map->cut || (side > 0 && side <= map->picture.maxSize) ||
        std::any_of(loads.begin(), loads.end(), [&](const Load &load) { return load.slot == &slot; }))
        return;
    map->picture.maxSize = side;
    map->cut = false;
    loads.push_back({&slot, std::make_unique<StreamedTexture>(map->picture, map->log)});
}

bool BodyMapLoads::Send(qint64 &budget)
{
    bool arrived = false;
    for (auto load = loads.begin(); load != loads.end();) {
        const StreamedTexture::State state = load->stream->Continue(budget);
        if (state == StreamedTexture::State::Reading || state == StreamedTexture::State::Sending) {
            ++load;
            continue;
        }
        // Any other end state drops the load and leaves the slot's present map in place.
        if (state == StreamedTexture::State::Done) {
            ReleaseGlObject(*load->slot);
            *load->slot = load->stream->Take();
            // Cut is read before the erase below destroys the stream.
            for (Map &map : maps)
                if (map.slot == load->slot)
                    map.cut = load->stream->Cut();
            arrived = true;
        }
        load = loads.erase(load);
    }
    return arrived;
}

void BodyMapLoads::Clear()
{
    loads.clear();
    maps.clear();
}
