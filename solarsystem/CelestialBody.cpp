// The body base: construction, the one-file loader and slot release.
#include "solarsystem/CelestialBody.h"

#include "engine3d/GlObjects.h"
#include "solarsystem/TextureManager.h"

#include <QOpenGLTexture>

CelestialBody::CelestialBody(int kind, const QString &name, const QString &dataPath, QOpenGLContext *context,
                             QSurface *surface)
    : kind(kind), name(name), dataPath(dataPath)
{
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

QOpenGLTexture *CelestialBody::LoadTextureFile(const QString &file, const QString &extension,
                                               int folderChoice, bool ddsFirst, int maxTextureSize,
                                               QOpenGLContext *context, QSurface *surface)
{
    return LoadTextureFile(file, extension, true, folderChoice, ddsFirst, maxTextureSize, context, surface);
}

QOpenGLTexture *CelestialBody::LoadTextureFile(const QString &file, const QString &extension, bool mipmaps,
                                               int folderChoice, bool ddsFirst, int maxTextureSize,
                                               QOpenGLContext *context, QSurface *surface)
{
    if (!TextureManager::CheckContext(context, surface))
        return nullptr;
    return TextureManager::Load(this, context, surface, 0, mipmaps, dataPath, file, extension, folderChoice,
                                ddsFirst, maxTextureSize);
}

void CelestialBody::ReleaseSlot(QOpenGLTexture *&slot)
{
    ReleaseGlObject(slot);
}
