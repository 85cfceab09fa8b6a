// The context checks in front of every body texture load.
#include "solarsystem/TextureManager.h"

#include "engine3d/Utils3D.h"

#include <QDebug>
#include <QOpenGLContext>

namespace TextureManager
{

bool CheckContext(QOpenGLContext *context, QSurface *surface)
{
    if (!context || !surface) {
        qDebug().noquote() << "[TextureManager] OpenGL context does not exist!";
        return false;
    }
    if (!context->isValid()) {
        qDebug().noquote() << "[TextureManager] OpenGL context is not valid!";
        return false;
    }
    return true;
}

QOpenGLTexture *Load(Utils3D *loader, QOpenGLContext *context, QSurface *surface, int imageMode, bool mipmaps,
                     const QString &dataPath, const QString &name, const QString &extension, int folderChoice,
                     bool ddsFirst, int maxTextureSize)
{
    if (!loader) {
        qDebug().noquote() << "[TextureManager] Utils3D pointer is null!";
        return nullptr;
    }
    if (!CheckContext(context, surface))
        return nullptr;
    return loader->LoadTexture(context, surface, quint8(imageMode), mipmaps ? 1 : 0, dataPath, name,
                               extension, quint8(folderChoice), ddsFirst ? 1 : 0, 0, 0, maxTextureSize, 0);
}

} // namespace TextureManager
