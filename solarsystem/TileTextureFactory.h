#pragma once
// How the tile pipeline makes and deletes its textures. The program uses the
// OpenGL implementation (QOpenGLTexture through Utils3D::CreateTexture, with the
// view's context made current first); tests use a fake without OpenGL.
#include <QImage>

class QOpenGLTexture;
class Utils3D;

class TileTextureFactory
{
  public:
    virtual ~TileTextureFactory() = default;
    // Makes the GL context current before textures are created or deleted; false (logged) when it cannot.
    virtual bool MakeContextCurrent() = 0;
    // New texture of image (caller owns); mipmaps for colour tiles; a Format_Grayscale16 image becomes
    // a one-channel 16-bit (GL_R16) texture. Null when the texture could not be made.
    virtual QOpenGLTexture *Create(const QImage &image, bool mipmaps) = 0;
    // Deletes a texture made by Create (null does nothing).
    virtual void Destroy(QOpenGLTexture *texture) = 0;
    // True when texture stores one 16-bit channel (GL_R16).
    virtual bool IsSixteenBit(const QOpenGLTexture *texture) const = 0;
};

// The OpenGL factory of the program: the context and surface recorded in utils, Utils3D::CreateTexture.
class GLTileTextureFactory : public TileTextureFactory
{
  public:
    explicit GLTileTextureFactory(Utils3D &utils) : m_utils(utils) {}
    bool MakeContextCurrent() override;
    QOpenGLTexture *Create(const QImage &image, bool mipmaps) override;
    void Destroy(QOpenGLTexture *texture) override;
    bool IsSixteenBit(const QOpenGLTexture *texture) const override;

  private:
    Utils3D &m_utils;
};
