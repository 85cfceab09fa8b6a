#pragma once
// Thin checking layer in front of Utils3D::LoadTexture for the body textures:
// the OpenGL context is tested before each file is handed over.
#include <QString>

class QOpenGLContext;
class QOpenGLTexture;
class QSurface;
class Utils3D;

namespace TextureManager
{

// True when both pointers exist and the context is valid; otherwise writes "[TextureManager] OpenGL
// context does not exist!" or "[TextureManager] OpenGL context is not valid!" to the Qt debug stream.
// Does not make the context current.
bool CheckContext(QOpenGLContext *context, QSurface *surface);

// Utils3D::LoadTexture of dataPath / folder / name.extension through loader (folder choice 1 "textures br",
// 2 "textures", 3 "textures hr", other values none; image mode 0 plain, 1 alpha from the mean of red,
// green and blue), without scaling or mirroring; maxTextureSize in texels (0 no limit). A new texture
// owned by the caller, or null when the loader is null ("[TextureManager] Utils3D pointer is null!"),
// the context check fails or the file cannot be loaded.
QOpenGLTexture *Load(Utils3D *loader, QOpenGLContext *context, QSurface *surface, int imageMode, bool mipmaps,
                     const QString &dataPath, const QString &name, const QString &extension, int folderChoice,
                     bool ddsFirst, int maxTextureSize);

} // namespace TextureManager
