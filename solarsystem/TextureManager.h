#pragma once
// Thin checking layer in front of the body maps' loads: the OpenGL context is
// tested before each map is started (BodyMaps.h).
#include <QString>

class QOpenGLContext;
class QSurface;

namespace TextureManager
{

// True when both pointers exist and the context is valid; otherwise writes "[TextureManager] OpenGL
// context does not exist!" or "[TextureManager] OpenGL context is not valid!" to the Qt debug stream.
// Does not make the context current.
bool CheckContext(QOpenGLContext *context, QSurface *surface);

} // namespace TextureManager
