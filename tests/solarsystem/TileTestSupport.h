#pragma once
// Shared fixtures of the tile pipeline tests: a texture factory without OpenGL
// that remembers the image of every texture it made, a hand-driven clock, and
// labelled tile images written into a temporary cache/textures2 layout.
#include "solarsystem/TilePath.h"
#include "solarsystem/TileTextureFactory.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QOpenGLTexture>

#include <functional>

// Textures are plain QOpenGLTexture objects that are never created on a GL context; the factory keeps the
// image and the mipmap choice of each.
class FakeTileTextureFactory : public TileTextureFactory
{
  public:
    struct Made {
        QImage image;
        bool mipmaps = false;
    };
    ~FakeTileTextureFactory() override { qDeleteAll(m_owned); }
    bool MakeContextCurrent() override
    {
        ++contextChecks;
        return true;
    }
    QOpenGLTexture *Create(const QImage &image, bool mipmaps) override
    {
        if (image.isNull() || refuse)
            return nullptr;
        auto *texture = new QOpenGLTexture(QOpenGLTexture::Target2D);
        m_owned.insert(texture);
        live.insert(texture, Made{image, mipmaps});
        ++created;
        if (onCreate)
            onCreate();
        return texture;
    }
    void Destroy(QOpenGLTexture *texture) override
    {
        if (!texture)
            return;
        live.remove(texture);
        m_owned.remove(texture);
        ++destroyed;
        delete texture;
    }
    bool IsSixteenBit(const QOpenGLTexture *texture) const override
    {
        return live.value(texture).image.format() == QImage::Format_Grayscale16;
    }
    QImage imageOf(const QOpenGLTexture *texture) const { return live.value(texture).image; }

    QHash<const QOpenGLTexture *, Made> live; // textures made and not destroyed
    int created = 0, destroyed = 0, contextChecks = 0;
    bool refuse = false;            // Create returns null
    std::function<void()> onCreate; // called after each texture made (advances a test clock)

  private:
    QSet<QOpenGLTexture *> m_owned; // textures not destroyed through the factory are deleted at the end
};

// Colour tile image of W x H pixels labelled with its tile: red = column, green = row, blue = y x W + x.
inline QImage LabelledTile(int row, int column, int width = 8, int height = 4)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(column, row, y * width + x, 255));
    return image;
}

// 16-bit grey relief image: value = 1000 x row + 10 x column + ... kept distinct per tile (row, column).
inline QImage LabelledRelief(int row, int column, int width = 8, int height = 4)
{
    QImage image(width, height, QImage::Format_Grayscale16);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint16 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = quint16(1000 * (row + 1) + 100 * column + y * width + x + 1);
    }
    return image;
}

// Writes the file of tile (level, row, column, kind) of body under dataDirectory so that, read and flipped as
// the loader flips it (top-bottom, and left-right at levels 3 and 4), it gives image.
inline bool WriteTileFile(const QString &dataDirectory, int body, int level, int row, int column, int kind,
                          const QImage &image)
{
    const QString path =
        dataDirectory + QLatin1Char('/') + TilePath(body, level, row, column, kind, false, false);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.mirrored(level > 2, true).save(path);
}
