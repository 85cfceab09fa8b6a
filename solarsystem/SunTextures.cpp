// The Sun's texture and the star sprites by spectral class.
#include "solarsystem/SunTextures.h"

#include "engine3d/GlObjects.h"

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
    for (QOpenGLTexture *&slot : textures)
        ReleaseGlObject(slot);
}

bool SunTextures::Load(const QString &dataPath, int folderChoice, bool ddsFirst, int maxTextureSize,
                       QOpenGLContext *context, QSurface *surface)
{
    // The check only makes the context current when it can; the loads go on either way.
    CheckOpenGLContext(glContext, glSurface);
    for (QOpenGLTexture *&slot : textures)
        ReleaseGlObject(slot);
    auto load = [&](const char *name) {
        return LoadTexture(context, surface, 0, 1, dataPath, QString::fromLatin1(name), QStringLiteral("jpg"),
                           quint8(folderChoice), ddsFirst ? 1 : 0, 0, 0, maxTextureSize, 0);
    };
    textures[SunMap] = load("sun");
    // The sprites are looked for in the plain "textures" folder, whatever the folder choice.
    if (QFile::exists(dataPath + QStringLiteral("/textures/ostar.jpg"))) {
        textures[OStar] = load("ostar");
        textures[BStar] = load("bstar");
        textures[FStar] = load("fstar");
        textures[GStar] = load("gstar");
        textures[KStar] = load("kstar");
        textures[MStar] = load("mstar");
    }
    return true;
}

bool SunTextures::Holds(const QOpenGLTexture *texture) const
{
    return texture && std::find(textures.begin(), textures.end(), texture) != textures.end();
}
