// The Sun's texture and the star sprites by spectral class.
#include "solarsystem/SunTextures.h"

#include "engine3d/GlObjects.h"
#include "engine3d/StreamedTexture.h"

#include <QFile>
#include <QOpenGLTexture>

#include <algorithm>

SunTextures::SunTextures(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                         QOpenGLContext *context, QSurface *surface)
{
    glContext = context;
    glSurface = surface;
    Load(dataPath, folderChoice, ddsFirst, maxTextureSize, context, surface);
}

SunTextures::~SunTextures()
{
    CheckOpenGLContext(glContext, glSurface);
    mapLoads.Clear();
    for (QOpenGLTexture *&slot : textures)
        ReleaseGlObject(slot);
}

bool SunTextures::Load(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                       QOpenGLContext *context, QSurface *surface)
{
    // The check only makes the context current when it can; the loads go on either way.
    CheckOpenGLContext(glContext, glSurface);
    mapLoads.Clear();
    for (QOpenGLTexture *&slot : textures)
        ReleaseGlObject(slot);
    if (!context || !surface)
        return true;
    auto load = [&](Slot slot, const char *name) {
        mapLoads.Start(textures[slot], MapKind::Surface, QLatin1String(name) + QStringLiteral(".jpg"),
                       PictureFolders(dataPath, folderChoice), 0, true, maxTextureSize, ddsFirst, this);
    };
    load(SunMap, "sun");
    // The sprites are looked for in the plain "textures" folder, whatever the folder choice.
    if (QFile::exists(dataPath + QStringLiteral("/textures/ostar.jpg"))) {
        load(OStar, "ostar");
        load(BStar, "bstar");
        load(FStar, "fstar");
        load(GStar, "gstar");
        load(KStar, "kstar");
        load(MStar, "mstar");
    }
    return true;
}

bool SunTextures::Holds(const QOpenGLTexture *texture) const
{
    return texture && std::find(textures.begin(), textures.end(), texture) != textures.end();
}
