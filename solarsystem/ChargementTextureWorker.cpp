// The three-slot texture holder of the view's worker thread.
#include "solarsystem/ChargementTextureWorker.h"

#include <QOpenGLContext>
#include <QOpenGLTexture>

// Fills three texture slots through one shared routine and empties them again on two paths. Each
// load remembers its context and surface, whichever slot it fills, so the latest pair serves for
// the whole object. ReleaseTextures uses that pair when given no context, and the destructor
// compares the context with the current one. Once ReleaseTextures has succeeded, the destructor
// finds empty slots and returns before it asks about any context.
ChargementTextureWorker::ChargementTextureWorker() = default;

ChargementTextureWorker::~ChargementTextureWorker()
{
    ready1 = ready2 = ready3 = false;
    // Counted before the slots are emptied, for the early return and the trace: with slots 1 and 3
    // filled, left is 2.
    const int left = (texture1 ? 1 : 0) + (texture2 ? 1 : 0) + (texture3 ? 1 : 0);
    if (left == 0)
        return;
    // A GL name is deleted only where its context (or one sharing with it) is current. Deleted on the
    // worker thread, where none is, the wrappers go without their names, which die with the context.
    QOpenGLContext *current = QOpenGLContext::currentContext();
    const bool usable = current && glContext && QOpenGLContext::areSharing(current, glContext);
    if (!usable)
        Trace(QStringLiteral("ERROR: ChargementTextureWorker: %1 texture(s) left without the OpenGL context")
                  .arg(left));
    // The loop walks the addresses of the members, so the null assignment clears the slot itself
    // and not a copy of its pointer.
    for (QOpenGLTexture **slot : {&texture1, &texture2, &texture3}) {
        if (!*slot)
            continue;
        if (usable)
            (*slot)->destroy();
        delete *slot;
        *slot = nullptr;
    }
}

bool ChargementTextureWorker::load(bool &ready, QOpenGLTexture *&slot, QOpenGLContext *context,
                                   QSurface *surface, int imageMode, bool mipmaps, const QString &dataPath,
                                   const QString &name, const QString &extension, int folderChoice,
                                   bool ddsFirst, int width, int height, int maxTextureSize, bool mirror)
{
    ready = false;
    glContext = context;
    glSurface = surface;
    slot = LoadTexture(context, surface, quint8(imageMode), mipmaps ? 1 : 0, dataPath, name, extension,
                       quint8(folderChoice), ddsFirst ? 1 : 0, width, height, maxTextureSize, mirror ? 1 : 0);
    // Set after a failed load too: ready tells that the attempt is over, while the return value or
    // a non-null slot tells that it gave a texture.
    ready = true;
    return slot != nullptr;
}

bool ChargementTextureWorker::ChargerTexture1(QOpenGLContext *context, QSurface *surface, int imageMode,
                                              bool mipmaps, const QString &dataPath, const QString &name,
                                              const QString &extension, int folderChoice, bool ddsFirst,
                                              int width, int height, int maxTextureSize, bool mirror)
{
    return load(ready1, texture1, context, surface, imageMode, mipmaps, dataPath, name, extension,
                folderChoice, ddsFirst, width, height, maxTextureSize, mirror);
}

bool ChargementTextureWorker::ChargerTexture2(QOpenGLContext *context, QSurface *surface, int imageMode,
                                              bool mipmaps, const QString &dataPath, const QString &name,
                                              const QString &extension, int folderChoice, bool ddsFirst,
                                              int width, int height, int maxTextureSize, bool mirror)
{
    return load(ready2, texture2, context, surface, imageMode, mipmaps, dataPath, name, extension,
                folderChoice, ddsFirst, width, height, maxTextureSize, mirror);
}

bool ChargementTextureWorker::ChargerTexture3(QOpenGLContext *context, QSurface *surface, int imageMode,
                                              bool mipmaps, const QString &dataPath, const QString &name,
                                              const QString &extension, int folderChoice, bool ddsFirst,
                                              int width, int height, int maxTextureSize, bool mirror)
{
    return load(ready3, texture3, context, surface, imageMode, mipmaps, dataPath, name, extension,
                folderChoice, ddsFirst, width, height, maxTextureSize, mirror);
}

void ChargementTextureWorker::Finish()
{
    // The loads do not emit this themselves, so a listener hears nothing until Finish is called.
    emit finished();
}

bool ChargementTextureWorker::ReleaseTextures(QOpenGLContext *context, QSurface *surface)
{
    // Empty slots count as success before the context is looked at, so a call before any load, or
    // a second call, returns true.
    if (!texture1 && !texture2 && !texture3)
        return true;
    // The remembered surface replaces the argument as well, so a surface passed with a null
    // context is ignored.
    if (!context) {
        context = glContext;
        surface = glSurface;
    }
    // Leaving before the loop keeps all the slots intact, so the call can be repeated with another
    // context.
    if (!CheckOpenGLContext(context, surface))
        return false;
    for (QOpenGLTexture **slot : {&texture1, &texture2, &texture3}) {
        if (!*slot)
            continue;
        (*slot)->destroy();
        delete *slot;
        *slot = nullptr;
    }
    return true;
}
