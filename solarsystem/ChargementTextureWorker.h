#pragma once
// Small texture holder with three slots, each filled by one call of
// Utils3D::LoadTexture and guarded by a ready flag. The object lives on the
// view's worker thread, but its loads run on the GUI thread with the view's
// context; a caller takes a loaded texture out of its slot. The textures still
// in the slots are released on the GUI thread, with the view's context
// current, by ReleaseTextures before the object is moved to another thread or
// handed to deferred deletion there: its destructor runs on the worker thread,
// where no context is current, and deletes only what it can delete safely.
#include "engine3d/Utils3D.h"

#include <QObject>
#include <QString>

class QOpenGLContext;
class QOpenGLTexture;
class QSurface;

class ChargementTextureWorker : public QObject, public Utils3D
{
    Q_OBJECT

  public:
    ChargementTextureWorker();
    ~ChargementTextureWorker() override;

    // One load into slot 1, 2 or 3 with the arguments of Utils3D::LoadTexture (image mode 0 plain, 1 alpha
    // from brightness, 2 grey plate; folder choice 1 "textures br", 2 "textures", 3 "textures hr"; width and
    // height in pixels, 0 keeps the size; maxTextureSize in texels). GUI thread, with context. The slot's
    // previous texture is not released: the caller takes it out first. True when the slot holds a texture.
    bool ChargerTexture1(QOpenGLContext *context, QSurface *surface, int imageMode, bool mipmaps,
                         const QString &dataPath, const QString &name, const QString &extension,
                         int folderChoice, bool ddsFirst, int width, int height, int maxTextureSize,
                         bool mirror);
    bool ChargerTexture2(QOpenGLContext *context, QSurface *surface, int imageMode, bool mipmaps,
                         const QString &dataPath, const QString &name, const QString &extension,
                         int folderChoice, bool ddsFirst, int width, int height, int maxTextureSize,
                         bool mirror);
    bool ChargerTexture3(QOpenGLContext *context, QSurface *surface, int imageMode, bool mipmaps,
                         const QString &dataPath, const QString &name, const QString &extension,
                         int folderChoice, bool ddsFirst, int width, int height, int maxTextureSize,
                         bool mirror);
    // Emits finished.
    void Finish();
    // Deletes the textures still in the slots with context made current on surface (the context of the
    // last load when null). Call it on the GUI thread before the worker is moved to another thread or
    // deleted there. False when textures remained and the context could not be made current (they are
    // then kept).
    bool ReleaseTextures(QOpenGLContext *context = nullptr, QSurface *surface = nullptr);

    bool ready1 = true; // false only while slot 1 loads
    bool ready2 = true;
    bool ready3 = true;
    QOpenGLTexture *texture1 = nullptr; // owned until a caller takes it out
    QOpenGLTexture *texture2 = nullptr;
    QOpenGLTexture *texture3 = nullptr;

  signals:
    void finished();

  private:
    bool load(bool &ready, QOpenGLTexture *&slot, QOpenGLContext *context, QSurface *surface, int imageMode,
              bool mipmaps, const QString &dataPath, const QString &name, const QString &extension,
              int folderChoice, bool ddsFirst, int width, int height, int maxTextureSize, bool mirror);
};
