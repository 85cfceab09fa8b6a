// The body base: construction, the one-file loader and slot release.
#include "solarsystem/CelestialBody.h"

#include "engine3d/GlObjects.h"
#include "engine3d/StreamedTexture.h"
#include "solarsystem/TextureManager.h"

#include <QOpenGLTexture>

CelestialBody::CelestialBody(int kind, const QString &name, const QString &dataPath, QOpenGLContext *context,
                             QSurface *surface)
    : kind(kind), name(name), dataPath(dataPath)
{
    // The qualified name states which version runs: while the base is being built, a virtual call
    // could not reach an override in a body class anyway.
    CelestialBody::SetContext(context, surface);
}

CelestialBody::~CelestialBody() = default;

bool CelestialBody::IsReady() const
{
    return true;
}

void CelestialBody::SetContext(QOpenGLContext *context, QSurface *surface)
{
    glContext = context;
    glSurface = surface;
}

void CelestialBody::LoadTextureFile(QOpenGLTexture *&slot, MapKind kind, const QString &file,
                                    const QString &extension, int folderChoice, bool ddsFirst,
                                    int maxTextureSize, QOpenGLContext *context, QSurface *surface)
{
    // The added true asks for mipmaps, so callers that have no choice of their own get them.
    LoadTextureFile(slot, kind, file, extension, true, folderChoice, ddsFirst, maxTextureSize, context,
                    surface);
}

void CelestialBody::LoadTextureFile(QOpenGLTexture *&slot, MapKind kind, const QString &file,
                                    const QString &extension, bool mipmaps, int folderChoice, bool ddsFirst,
                                    int maxTextureSize, QOpenGLContext *context, QSurface *surface)
{
    // Joins base name and extension, so "saturn-rings" and "png" become "saturn-rings.png", and
    // passes mode 0, which leaves alpha alone. Callers needing another directory or mode use
    // LoadMap directly.
    LoadMap(slot, kind, dataPath, file + QLatin1Char('.') + extension, 0, mipmaps, folderChoice, ddsFirst,
            maxTextureSize, context, surface);
}

void CelestialBody::LoadMap(QOpenGLTexture *&slot, MapKind kind, const QString &directory,
                            const QString &fileName, int mode, bool mipmaps, int folderChoice, bool ddsFirst,
                            int maxTextureSize, QOpenGLContext *context, QSurface *surface)
{
    // Checked before anything is queued: on failure the slot and mapLoads stay as they were, and
    // since nothing is returned, a caller that must know has to check for itself.
    if (!TextureManager::CheckContext(context, surface))
        return;
    // The slot goes in by reference because the map is read later and takes its place there once
    // sent. That is why ReleaseTextures clears mapLoads before it empties the slots.
    mapLoads.Start(slot, kind, fileName, PictureFolders(directory, folderChoice), mode, mipmaps,
                   maxTextureSize, ddsFirst, this);
}

void CelestialBody::ReleaseSlot(QOpenGLTexture *&slot)
{
    ReleaseGlObject(slot);
}
