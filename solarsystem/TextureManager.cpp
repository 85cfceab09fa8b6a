// The context check in front of every body map load.
#include "solarsystem/TextureManager.h"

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

} // namespace TextureManager
