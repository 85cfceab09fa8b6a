// The OpenGL texture factory of the tile pipeline.
#include "solarsystem/TileTextureFactory.h"
#include "engine3d/Utils3D.h"

#include <QOpenGLTexture>

// Creates and deletes tile textures through Utils3D and QOpenGLTexture. Create and Destroy do not
// make the context current themselves, so callers must call MakeContextCurrent first.
bool GLTileTextureFactory::MakeContextCurrent()
{
    return Utils3D::CheckOpenGLContext(m_utils.glContext, m_utils.glSurface);
}

QOpenGLTexture *GLTileTextureFactory::Create(const QImage &image, bool mipmaps)
{
    if (image.isNull())
        return nullptr;
    return m_utils.CreateTexture(image, mipmaps ? 1 : 0);
}

void GLTileTextureFactory::Destroy(QOpenGLTexture *texture)
{
    if (!texture)
        return;
    // Frees the OpenGL texture while the context is current, before the wrapper goes.
    texture->destroy();
    delete texture;
}

bool GLTileTextureFactory::IsSixteenBit(const QOpenGLTexture *texture) const
{
    return texture && texture->format() == QOpenGLTexture::R16_UNorm;
}
