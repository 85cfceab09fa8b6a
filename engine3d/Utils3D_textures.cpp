// Texture loading: finding the picture file, reading and preparing the image
// (DDS/DXT1 decoding, tile rules, scaling, processing modes) and creating the
// GL texture.
#include "engine3d/DebugSwitches.h"
#include "engine3d/PicturePrefetch.h"
#include "engine3d/Utils3D.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLTexture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtConcurrent/qtconcurrenttask.h>

#include <algorithm>
#include <cmath>

namespace
{

// Largest side accepted from a DDS header, pixels.
constexpr quint32 kMaxDdsSide = 16384;

quint32 readLe32(const char *p)
{
    const auto *u = reinterpret_cast<const quint8 *>(p);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

// Expands RGB565 by shifting only (0x1F gives 248).
void expand565(quint16 c, int rgb[3])
{
    rgb[0] = ((c >> 11) & 0x1F) << 3;
    rgb[1] = ((c >> 5) & 0x3F) << 2;
    rgb[2] = (c & 0x1F) << 3;
}

bool isTileName(const QString &fileName)
{
    return fileName.contains(QLatin1String("tx_"));
}

// Blank tile: the top and bottom rows both sum to zero.
bool isBlankTile(const QImage &image)
{
    auto rowSum = [&](int y) {
        quint64 sum = 0;
        const uchar *row = image.constScanLine(y);
        if (image.format() == QImage::Format_Grayscale16) {
            const auto *values = reinterpret_cast<const quint16 *>(row);
            for (int x = 0; x < image.width(); ++x)
                sum += values[x];
        } else {
            for (int x = 0; x < image.width(); ++x)
                sum += quint64(row[4 * x]) + row[4 * x + 1] + row[4 * x + 2];
        }
        return sum;
    };
    return rowSum(0) == 0 && rowSum(image.height() - 1) == 0;
}

// Box filter of a square Grayscale16 image by an integer factor, rounding to nearest.
QImage boxReduce16(const QImage &image, int n)
{
    const int k = image.width() / n;
    if (n * k != image.width() || n * k != image.height())
        return QImage();
    QImage out(n, n, QImage::Format_Grayscale16);
    if (out.isNull())
        return QImage();
    const quint64 area = quint64(k) * k;
    for (int y = 0; y < n; ++y) {
        auto *dst = reinterpret_cast<quint16 *>(out.scanLine(y));
        for (int x = 0; x < n; ++x) {
            quint64 sum = 0;
            for (int j = 0; j < k; ++j) {
                const auto *src = reinterpret_cast<const quint16 *>(image.constScanLine(k * y + j));
                for (int i = 0; i < k; ++i)
                    sum += src[k * x + i];
            }
            dst[x] = quint16((sum + area / 2) / area);
        }
    }
    return out;
}

// Mean of the samples v with 4 < v < (smallest non-zero sample) + 20; 0 when none.
double edgeLevel(const std::vector<int> &samples)
{
    int smallest = 255;
    for (int v : samples)
        if (v != 0 && v < smallest)
            smallest = v;
    double sum = 0;
    int count = 0;
    for (int v : samples) {
        if (v > 4 && v < smallest + 20) {
            sum += v;
            ++count;
        }
    }
    return count ? sum / count : 0.0;
}

// Flattens a grey plate to an even background of level 50 from its edge and background levels.
void flattenGreyPlate(QImage &image)
{
    image = image.convertToFormat(QImage::Format_Grayscale8);
    const int W = image.width(), H = image.height();
    if (W < 2 || H < 2)
        return;
    auto at = [&](int x, int y) { return int(image.constScanLine(y)[x]); };
    std::vector<int> top, bottom, left, right, grid;
    for (int x = 0; x < W; ++x) {
        top.push_back(at(x, 0));
        bottom.push_back(at(x, H - 1));
    }
    for (int y = 0; y < H; ++y)
        left.push_back(at(0, y));
    for (int y = 0; y <= H - 2; ++y)
        right.push_back(at(W - 1, y));
    const int stepX = std::max(1, W / 20), stepY = std::max(1, H / 20);
    for (int y = 0; y < H - 1; y += stepY)
        for (int x = 0; x < W; x += stepX)
            grid.push_back(at(x, y));
    const double g = edgeLevel(grid);
    double levels[4] = {edgeLevel(top), edgeLevel(bottom), edgeLevel(left), edgeLevel(right)};
    for (double &level : levels)
        if (std::abs(level - g) > 70.0)
            level = g;
    const float topL = float(levels[0]), bottomL = float(levels[1]), leftL = float(levels[2]),
                rightL = float(levels[3]);
    for (int y = 0; y < H; ++y) {
        uchar *row = image.scanLine(y);
        const float vertical = topL + float(y) * (bottomL - topL) / float(H);
        for (int x = 0; x < W; ++x) {
            const float horizontal = leftL + float(x) * (rightL - leftL) / float(W);
            // Where an interpolated level is not positive the pixel is left as it is.
            if (vertical <= 0.0f || horizontal <= 0.0f)
                continue;
            const float fy = 50.0f / vertical, fx = 50.0f / horizontal;
            const float value = std::round(std::sqrt(fx * fy) * float(row[x]));
            row[x] = uchar(std::min(value, 255.0f));
        }
    }
}

bool turnedForm(PrefetchForm form)
{
    return form == PrefetchForm::TextureRows || form == PrefetchForm::TextureRowsAndLevels;
}

bool formWithLevels(PrefetchForm form)
{
    return form == PrefetchForm::TextureRowsAndLevels || form == PrefetchForm::TextureLevels;
}

// A picture decoded ahead: the picture, and in the forms with levels its mipmap chain (level 1 first).
struct PreparedPicture {
    QImage image;
    std::vector<QImage> levels;
};

// Decodings started ahead by PrefetchPictures, by cleaned file path. Their own pool: at start-up the
// catalogue loads keep the global pool busy.
struct PrefetchedPicture {
    QFuture<PreparedPicture> picture;
    PrefetchForm form = PrefetchForm::Decoded;
};
struct PicturePrefetch {
    QMutex mutex;
    QHash<QString, PrefetchedPicture> pending;
    QThreadPool pool;
    PicturePrefetch() { pool.setMaxThreadCount(2); }
};

PicturePrefetch &picturePrefetch()
{
    static PicturePrefetch prefetch;
    return prefetch;
}

// The picture decoded ahead for path (waiting for the end of its decoding), or a null image when none
// was started; found tells which, form the form it was kept in.
PreparedPicture takePrefetched(const QString &path, bool &found, PrefetchForm &form)
{
    PicturePrefetch &prefetch = picturePrefetch();
    PrefetchedPicture picture;
    {
        QMutexLocker lock(&prefetch.mutex);
        found = prefetch.pending.contains(QDir::cleanPath(path));
        if (!found)
            return PreparedPicture();
        picture = prefetch.pending.take(QDir::cleanPath(path));
    }
    form = picture.form;
    return picture.picture.result();
}

// A colour picture as the reads hand it over: ARGB32. An opaque picture (RGB32, alpha bytes already
// 0xFF) is taken as ARGB32 in place: a converted copy held a second picture of up to 32 MiB at once and
// touched as much fresh memory.
void toArgb32(QImage &image)
{
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32);
    else
        image = image.convertToFormat(QImage::Format_ARGB32);
}

// The picture of a file, decoded within maxSize texels on its larger side (0 no limit): a larger
// picture is scaled by its reader while it decodes (a JPEG decoded at a fraction of its size, then
// smoothed to the side asked for), so that the whole picture is never held.
QImage readWithin(const QString &path, int maxSize)
{
    QImageReader reader(path);
    const QSize size = maxSize > 0 ? reader.size() : QSize();
    if (!size.isValid() || (size.width() <= maxSize && size.height() <= maxSize))
        return reader.read();
    const float m = float(maxSize), w = float(size.width()), h = float(size.height());
    const QSize fitted =
        w >= h ? QSize(maxSize, std::max(1, int(h * m / w))) : QSize(std::max(1, int(w * m / h)), maxSize);
    qDebug().noquote()
        << QStringLiteral("Resize image : %1 > %2").arg(std::max(size.width(), size.height())).arg(maxSize);
    // The JPEG reader reduces by an eighth at most while it decodes: the rest is smoothed here.
    reader.setScaledSize(fitted);
    const QImage image = reader.read();
    return image.isNull() || image.size() == fitted
               ? image
               : image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QThreadPool &PictureWorkers()
{
    return picturePrefetch().pool;
}

QImage Utils3D::HalfLevel(const QImage &level)
{
    const int w = level.width(), h = level.height();
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    QImage next(nw, nh, QImage::Format_ARGB32);
    // Pairs of columns (and of lines) are clamped only on a side of one texel: with two or more,
    // 2 x + 1 never passes the last one, and the plain loop below is the one the compiler vectorises.
    const int step1 = w > 1 ? 4 : 0;
    for (int y = 0; y < nh; ++y) {
        const uchar *a = level.constScanLine(std::min(2 * y, h - 1));
        const uchar *b = level.constScanLine(std::min(2 * y + 1, h - 1));
        uchar *out = next.scanLine(y);
        for (int x = 0; x < nw; ++x) {
            const uchar *a0 = a + 8 * x, *b0 = b + 8 * x;
            for (int c = 0; c < 4; ++c)
                out[4 * x + c] = uchar((a0[c] + a0[step1 + c] + b0[c] + b0[step1 + c] + 2) / 4);
        }
    }
    return next;
}

void PrefetchPictures(const QStringList &paths, PrefetchForm form, int priority)
{
    PicturePrefetch &prefetch = picturePrefetch();
    QMutexLocker lock(&prefetch.mutex);
    for (const QString &path : paths) {
        const QString key = QDir::cleanPath(path);
        if (prefetch.pending.contains(key) || key.endsWith(QLatin1String(".dds"), Qt::CaseInsensitive) ||
            !QFileInfo::exists(key))
            continue;
        // The turn of the rows and the mipmap chain, passes over the whole picture, are made here rather
        // than on the GUI thread when the texture is made.
        auto prepare = [key, form] {
            PreparedPicture prepared{QImage(key), {}};
            QImage &image = prepared.image;
            if (form == PrefetchForm::Decoded || image.isNull())
                return prepared;
            toArgb32(image);
            if (turnedForm(form))
                image.mirror(false, true);
            if (formWithLevels(form))
                for (QImage level = image; level.width() > 1 || level.height() > 1;) {
                    level = Utils3D::HalfLevel(level);
                    prepared.levels.push_back(level);
                }
            return prepared;
        };
        prefetch.pending.insert(key, {QtConcurrent::task(std::move(prepare))
                                          .onThreadPool(prefetch.pool)
                                          .withPriority(priority)
                                          .spawn(),
                                      form});
    }
}

bool PictureStillDecoding(const QString &path)
{
    PicturePrefetch &prefetch = picturePrefetch();
    QMutexLocker lock(&prefetch.mutex);
    const auto pending = prefetch.pending.constFind(QDir::cleanPath(path));
    return pending != prefetch.pending.cend() && !pending->picture.isFinished();
}

void DropPrefetchedPictures()
{
    PicturePrefetch &prefetch = picturePrefetch();
    QMutexLocker lock(&prefetch.mutex);
    prefetch.pending.clear();
}

QImage Utils3D::ReadDds(const QByteArray &path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray magic = file.read(4);
    if (magic != QByteArrayLiteral("DDS "))
        return QImage();
    const QByteArray header = file.read(124);
    if (header.size() != 124)
        return QImage();
    qDebug() << "header size:" << 124;
    // The header must declare its own size and a DXT1 pixel format, and the
    // file must hold the blocks it announces, before anything is allocated.
    if (readLe32(header.constData()) != 124 || header.mid(80, 4) != QByteArrayLiteral("DXT1")) {
        qDebug() << "DDS refused (not a DXT1 header):" << path;
        return QImage();
    }
    const quint32 height = readLe32(header.constData() + 8);
    const quint32 width = readLe32(header.constData() + 12);
    if (width == 0 || height == 0 || width > kMaxDdsSide || height > kMaxDdsSide) {
        qDebug() << "DDS refused (dimensions):" << width << height;
        return QImage();
    }
    const qint64 dataSize = qint64((width + 3) / 4) * qint64((height + 3) / 4) * 8;
    qDebug() << "data size:" << dataSize;
    if (file.size() - file.pos() < dataSize) {
        qDebug() << "DDS refused (file too short):" << file.size();
        return QImage();
    }
    const QByteArray blocks = file.read(dataSize);
    if (blocks.size() != dataSize)
        return QImage();
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    const auto *data = reinterpret_cast<const quint8 *>(blocks.constData());
    const int blocksAcross = int((width + 3) / 4), blocksDown = int((height + 3) / 4);
    for (int by = 0; by < blocksDown; ++by) {
        for (int bx = 0; bx < blocksAcross; ++bx) {
            const quint8 *block = data + (size_t(by) * blocksAcross + bx) * 8;
            const quint16 c0 = quint16(block[0] | (block[1] << 8));
            const quint16 c1 = quint16(block[2] | (block[3] << 8));
            int palette[4][3];
            expand565(c0, palette[0]);
            expand565(c1, palette[1]);
            for (int ch = 0; ch < 3; ++ch) {
                if (c0 > c1) {
                    palette[2][ch] = (2 * palette[0][ch] + palette[1][ch]) / 3;
                    palette[3][ch] = (palette[0][ch] + 2 * palette[1][ch]) / 3;
                } else {
                    palette[2][ch] = (palette[0][ch] + palette[1][ch]) / 2;
                    palette[3][ch] = 0;
                }
            }
            for (int row = 0; row < 4; ++row) {
                const quint8 bits = block[4 + row];
                const int y = by * 4 + row;
                if (y >= int(height))
                    continue;
                for (int col = 0; col < 4; ++col) {
                    const int x = bx * 4 + col;
                    if (x >= int(width))
                        continue;
                    const int *entry = palette[(bits >> (2 * col)) & 3];
                    image.setPixel(x, y, qRgba(entry[0], entry[1], entry[2], 255));
                }
            }
        }
    }
    qDebug() << "processed image size:" << file.pos();
    return image;
}

bool Utils3D::ReadImage(const QString &path, int mode, int width, int height, int maxSize, QImage &image,
                        bool *rowsTurned, std::vector<QImage> *levels)
{
    if (rowsTurned)
        *rowsTurned = false;
    if (levels)
        levels->clear();
    const QString fileName = QFileInfo(path).fileName();
    const bool tile = isTileName(fileName);
    // The DDS reader is chosen by the file's own suffix, not by "dds" anywhere in the path.
    bool prefetched = false;
    PrefetchForm form = PrefetchForm::Decoded;
    if (fileName.endsWith(QLatin1String(".dds"), Qt::CaseInsensitive))
        image = ReadDds(path.toLatin1());
    else {
        PreparedPicture prepared = takePrefetched(path, prefetched, form);
        // Without a size to scale to, a picture too large is read within the largest side.
        image = prefetched ? std::move(prepared.image) : readWithin(path, width == 0 ? maxSize : 0);
        if (levels && formWithLevels(form))
            levels->swap(prepared.levels);
    }
    if (image.isNull())
        return false;
    if (form != PrefetchForm::Decoded) {
        // Already ARGB32. Handed over as prepared only where nothing below would read it by its rows:
        // turned rows to a reader that takes them, the mipmap chain to one that asks for it.
        const bool fits = maxSize == 0 || (image.width() <= maxSize && image.height() <= maxSize);
        const bool asIs = width == 0 && !tile && (mode & 0xFF) == 0 && fits;
        if (asIs && (rowsTurned || !turnedForm(form))) {
            if (rowsTurned)
                *rowsTurned = turnedForm(form);
            return true;
        }
        if (levels)
            levels->clear();
        if (turnedForm(form))
            image.mirror(false, true);
    }
    if (width != 0)
        image = image.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (!(tile && image.format() == QImage::Format_Grayscale16))
        toArgb32(image);
    if (tile && isBlankTile(image))
        return false;

    const int divisor = TextureScaleDivisor();
    if (divisor > 1 && tile && image.width() == image.height() &&
        (image.width() == 512 || image.width() == 1024)) {
        const int n = image.width() / divisor;
        if (n >= 1 && n < image.width()) {
            QImage reduced = image.format() == QImage::Format_Grayscale16
                                 ? boxReduce16(image, n)
                                 : image.scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!reduced.isNull() && reduced.width() == n && reduced.height() == n)
                image = reduced;
        }
    }

    if (maxSize != 0) {
        const float m = float(maxSize), w = float(image.width()), h = float(image.height());
        if (w >= h && w > m) {
            image = image.scaled(maxSize, int(h * m / w), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            qDebug().noquote()
                << QStringLiteral("Resize image : width > GL_MAX_TEXTURE_SIZE (%1)").arg(maxSize);
        } else if (h > w && h > m) {
            image = image.scaled(int(w * m / h), maxSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            qDebug().noquote()
                << QStringLiteral("Resize image : height > GL_MAX_TEXTURE_SIZE (%1)").arg(maxSize);
        }
    }

    const quint8 processing = quint8(mode & 0xFF);
    if (processing == 1 && image.depth() == 32) {
        for (int y = 0; y < image.height(); ++y) {
            auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = pixels[x];
                pixels[x] = qRgba(qRed(p), qGreen(p), qBlue(p), (qBlue(p) + qGreen(p) + qRed(p)) / 3);
            }
        }
    } else if (processing == 2) {
        flattenGreyPlate(image);
    }
    return true;
}

QOpenGLTexture *Utils3D::AllocateColourTexture(int width, int height, quint8 kind)
{
    auto *texture = new QOpenGLTexture(QOpenGLTexture::Target2D);
    texture->create();
    texture->setAutoMipMapGenerationEnabled(false);
    texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
    texture->setSize(width, height);
    texture->setMipLevels(kind != 0 ? texture->maximumMipLevels() : 1);
    texture->allocateStorage(QOpenGLTexture::BGRA, QOpenGLTexture::UInt8);
    return texture;
}

void Utils3D::SendColourRows(QOpenGLTexture *texture, int level, const QImage &picture, int from, int to)
{
    QOpenGLPixelTransferOptions packed;
    packed.setAlignment(4);
    packed.setRowLength(int(picture.bytesPerLine() / 4));
    texture->setData(0, from, 0, picture.width(), to - from, 1, level, QOpenGLTexture::BGRA,
                     QOpenGLTexture::UInt8, picture.constScanLine(from), &packed);
}

void Utils3D::FinishColourTexture(QOpenGLTexture *texture, quint8 kind)
{
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    if (kind != 0) {
        texture->setMinificationFilter(QOpenGLTexture::LinearMipMapNearest);
        texture->setAutoMipMapGenerationEnabled(true);
    } else {
        texture->setMinificationFilter(QOpenGLTexture::Linear);
    }
}

QOpenGLTexture *Utils3D::CreateTexture(const QImage &image, quint8 kind, const std::vector<QImage> &levels)
{
    if (image.format() == QImage::Format_Grayscale16) {
        // An error left pending by earlier GL work (another texture, a draw) is not this upload's:
        // consume it first, so that the checks below see only what the relief upload itself raises.
        if (QOpenGLContext *context = QOpenGLContext::currentContext()) {
            QOpenGLFunctions *gl = context->functions();
            for (int n = 0; n < 16 && gl->glGetError() != GL_NO_ERROR; ++n) {
            }
        }
        auto *texture = new QOpenGLTexture(QOpenGLTexture::Target2D);
        texture->create();
        texture->setFormat(QOpenGLTexture::R16_UNorm);
        texture->setSize(image.width(), image.height(), 1);
        // A mipmap chain only when the caller asks for one (the surface tiles ask none for their
        // relief): generating it costs more than the upload itself on software renderers.
        int reliefLevels = 1;
        if (kind != 0 && ReliefMipmapsOn()) {
            for (int side = std::max(image.width(), image.height()); side > 1; side /= 2)
                ++reliefLevels;
        }
        texture->setMipLevels(reliefLevels);
        texture->allocateStorage(QOpenGLTexture::Red, QOpenGLTexture::UInt16);
        bool refused = ReportReliefUploadError("storage allocation");
        if (image.bytesPerLine() == 2 * image.width()) {
            texture->setData(QOpenGLTexture::Red, QOpenGLTexture::UInt16, image.constBits());
        } else {
            QByteArray packed(2 * image.width() * image.height(), '\0');
            for (int y = 0; y < image.height(); ++y)
                memcpy(packed.data() + 2 * image.width() * y, image.constScanLine(y),
                       size_t(2 * image.width()));
            texture->setData(QOpenGLTexture::Red, QOpenGLTexture::UInt16, packed.constData());
        }
        refused = ReportReliefUploadError("height upload") || refused;
        texture->setAutoMipMapGenerationEnabled(false);
        if (reliefLevels == 1) {
            refused = ReportReliefUploadError("mipmap generation") || refused;
            texture->setMinificationFilter(QOpenGLTexture::Linear);
        } else {
            texture->generateMipMaps();
            refused = ReportReliefUploadError("mipmap generation") || refused;
            texture->setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
        }
        texture->setMagnificationFilter(QOpenGLTexture::Linear);
        texture->setWrapMode(QOpenGLTexture::ClampToEdge);
        // A refused upload leaves the storage undefined: the tile must count as not loaded.
        if (refused) {
            texture->destroy();
            delete texture;
            return nullptr;
        }
        return texture;
    }
    const bool colour = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
    if (colour && (kind == 0 || (image.width() > 1 && image.height() > 1))) {
        // Colour: every level sent as it lies in memory (B, G, R, A bytes), without a converted copy
        // of the picture (QOpenGLTexture's own upload converts it to R, G, B, A first: a second
        // picture of up to 32 MiB alive with the first). With mipmaps the chain is averaged here, or
        // on the worker that decoded the picture ahead: letting the driver generate it costs a render
        // pass per level, which on a software renderer is several times the upload of the image itself.
        QOpenGLTexture *texture = AllocateColourTexture(image.width(), image.height(), kind);
        // An RGB32 picture's fourth bytes are 0xFF already: sent as they are, they are its opaque alpha.
        QImage level = image;
        for (int n = 0; n < texture->mipLevels() && !level.isNull(); ++n) {
            SendColourRows(texture, n, level, 0, level.height());
            const int w = level.width(), h = level.height();
            if ((w == 1 && h == 1) || n + 1 >= texture->mipLevels())
                break;
            // The next level: from the chain made ahead while it lasts, averaged here beyond it.
            level = std::size_t(n) < levels.size() ? levels[std::size_t(n)] : Utils3D::HalfLevel(level);
        }
        FinishColourTexture(texture, kind);
        return texture;
    }
    // QOpenGLTexture takes an 8-bit grey image as a luminance texture, a format a core-profile
    // context refuses (GL_INVALID_ENUM left pending, an empty texture). Grey replicated into RGB with
    // an opaque alpha samples the same as luminance did.
    const bool grey8 = image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Alpha8;
    auto *texture =
        new QOpenGLTexture(grey8 ? image.convertToFormat(QImage::Format_RGBA8888) : image,
                           kind != 0 ? QOpenGLTexture::GenerateMipMaps : QOpenGLTexture::DontGenerateMipMaps);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    if (kind != 0) {
        texture->setAutoMipMapGenerationEnabled(true);
        texture->setMinificationFilter(QOpenGLTexture::LinearMipMapNearest);
    } else {
        texture->setMinificationFilter(QOpenGLTexture::Linear);
    }
    return texture;
}

namespace
{

// The texels a linear sample over [from, to) of a picture side of size reads: rows (or columns)
// t size - 1/2 and the one after, clamped to the edges, with a texel of margin on either side.
void texels(float from, float to, int size, int &first, int &last)
{
    first = std::clamp(int(std::floor(from * float(size) - 1.5f)), 0, size - 1);
    last = std::clamp(int(std::floor(to * float(size) + 0.5f)) + 1, 0, size - 1);
}

// The grid of what the ground hides: the lowest alpha of each row over each column's texels, then
// over each row's rows of texels (the texels of the ground's rows alone are read: above the last
// opaque row nothing is hidden).
void fillOpaqueGrid(const QImage &image, int first, int last, TransparentEnds &ends)
{
    const int h = image.height(), w = image.width();
    const int columns = TransparentEnds::OpaqueGridColumns, gridRows = TransparentEnds::OpaqueGridRows;
    std::vector<std::pair<int, int>> across(static_cast<size_t>(columns)),
        down(static_cast<size_t>(gridRows));
    for (int c = 0; c < columns; ++c)
        texels(float(c) / float(columns), float(c + 1) / float(columns), w, across[size_t(c)].first,
               across[size_t(c)].second);
    for (int r = 0; r < gridRows; ++r)
        texels(float(r) / float(gridRows), float(r + 1) / float(gridRows), h, down[size_t(r)].first,
               down[size_t(r)].second);
    std::vector<uchar> low(size_t(h) * columns, 0);
    for (int y = first; y < last; ++y) {
        const uchar *line = image.constScanLine(y);
        for (int c = 0; c < columns; ++c) {
            uchar least = 255;
            for (int x = across[size_t(c)].first; x <= across[size_t(c)].second && least == 255; ++x)
                least = std::min(least, line[4 * x + 3]);
            low[size_t(y) * columns + size_t(c)] = least;
        }
    }
    ends.opaqueGrid.assign(size_t(columns) * gridRows, false);
    for (int r = 0; r < gridRows; ++r)
        for (int c = 0; c < columns; ++c) {
            bool opaque = true;
            for (int y = down[size_t(r)].first; y <= down[size_t(r)].second && opaque; ++y)
                opaque = low[size_t(y) * columns + size_t(c)] == 255;
            ends.opaqueGrid[size_t(r) * columns + size_t(c)] = opaque;
        }
}

// The cells: the lowest and highest alpha of each row over each segment's columns first, then over each
// band's rows. The picture is read row after row (a 4096 x 2048 panorama read a segment's columns at a
// time crossed every row once per segment, tens of milliseconds before the first sky's landscape).
void fillLandscapeCells(const QImage &image, TransparentEnds &ends)
{
    const int h = image.height(), w = image.width();
    const int segments = int(LandscapeSegments), rings = int(LandscapeRings);
    std::vector<std::pair<int, int>> across(static_cast<size_t>(segments));
    for (int j = 0; j < segments; ++j)
        texels(float(j) / float(segments), float(j + 1) / float(segments), w, across[size_t(j)].first,
               across[size_t(j)].second);
    std::vector<uchar> rowLow(size_t(h) * segments), rowHigh(size_t(h) * segments);
    for (int y = 0; y < h; ++y) {
        const uchar *line = image.constScanLine(y);
        for (int j = 0; j < segments; ++j) {
            uchar low = 255, high = 0;
            for (int x = across[size_t(j)].first; x <= across[size_t(j)].second; ++x) {
                low = std::min(low, line[4 * x + 3]);
                high = std::max(high, line[4 * x + 3]);
            }
            rowLow[size_t(y) * segments + j] = low;
            rowHigh[size_t(y) * segments + j] = high;
        }
    }
    ends.cells.resize(size_t(rings) * segments);
    for (int i = 0; i < rings; ++i) {
        int from = 0, to = 0;
        texels(1.0f - float(i + 1) / float(rings), 1.0f - float(i) / float(rings), h, from, to);
        for (int j = 0; j < segments; ++j) {
            uchar low = 255, high = 0;
            for (int y = from; y <= to; ++y) {
                low = std::min(low, rowLow[size_t(y) * segments + j]);
                high = std::max(high, rowHigh[size_t(y) * segments + j]);
            }
            ends.cells[size_t(i) * segments + j] = high == 0    ? LandscapeCell::Clear
                                                   : low == 255 ? LandscapeCell::Opaque
                                                                : LandscapeCell::Mixed;
        }
    }
}

} // namespace

TransparentEnds Utils3D::FindTransparentEnds(const QImage &image)
{
    TransparentEnds ends;
    const QImage::Format format = image.format();
    // Alpha in the fourth byte of every texel in memory.
    const int h = image.height(), w = image.width();
    if (h == 0 || w == 0)
        return ends;
    if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied &&
        format != QImage::Format_RGBA8888 && format != QImage::Format_RGBA8888_Premultiplied) {
        // Without alpha every texel is opaque.
        if (!image.hasAlphaChannel()) {
            ends.opaqueBelow = 2.0f;
            ends.cells.assign(size_t(LandscapeRings) * LandscapeSegments, LandscapeCell::Opaque);
            ends.opaqueGrid.assign(
                size_t(TransparentEnds::OpaqueGridColumns) * TransparentEnds::OpaqueGridRows, true);
        }
        return ends;
    }
    // Whether every texel of row y has that alpha.
    const auto rowOfAlpha = [&](int y, uchar alpha) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < w; ++x)
            if (line[4 * x + 3] != alpha)
                return false;
        return true;
    };
    const auto clearRow = [&](int y) { return rowOfAlpha(y, 0); };
    int first = 0;
    while (first < h && clearRow(first))
        ++first;
    if (first == h) {
        // Nothing opaque anywhere: every coordinate is clear.
        ends.below = 2.0f;
        ends.above = -1.0f;
        ends.cells.assign(size_t(LandscapeRings) * LandscapeSegments, LandscapeCell::Clear);
        ends.opaqueGrid.assign(size_t(TransparentEnds::OpaqueGridColumns) * TransparentEnds::OpaqueGridRows,
                               false);
        return ends;
    }
    int last = h;
    while (last > first && clearRow(last - 1))
        --last;
    // A linear sample at t reads the rows around t h - 1/2: with rows [0, first) clear it is clear for
    // t h < first - 1/2, with rows [last, h) for t h > last + 1/2; one more texel is kept as margin.
    if (first > 0)
        ends.below = (float(first) - 1.5f) / float(h);
    if (last < h)
        ends.above = (float(last) + 1.5f) / float(h);
    // The texture holds the opaque rows and one transparent row on either side: a linear sample that
    // reads an opaque row reads the same two rows, and one beyond, clamped to the edge, reads a
    // transparent row, as the whole picture would give.
    ends.textureFrom = float(std::max(0, first - 1)) / float(h);
    ends.textureTo = float(std::min(h, last + 1)) / float(h);
    // The opaque end: rows [0, ground) opaque in every texel. A linear sample at t reads them alone
    // for t h < ground - 1/2 (the first row clamped to the edge); one more texel of margin, as above.
    int ground = 0;
    while (ground < h && rowOfAlpha(ground, 255))
        ++ground;
    if (ground > 0)
        ends.opaqueBelow = ground == h ? 2.0f : (float(ground) - 1.5f) / float(h);
    // What the ground hides, and the landscape's cells; a texel of margin on either side, as above.
    fillOpaqueGrid(image, first, last, ends);
    fillLandscapeCells(image, ends);
    return ends;
}

QOpenGLTexture *Utils3D::LoadTexture(QOpenGLContext *context, QSurface *surface, quint8 mode, quint8 kind,
                                     const QString &directory, const QString &name, const QString &extension,
                                     quint8 folder, quint8 dds, int width, int height, int maxSize,
                                     quint8 mirror, TransparentEnds *ends, QImage *uploaded)
{
    auto folderName = [](quint8 selector) {
        switch (selector) {
        case 1:
            return QStringLiteral("textures br");
        case 2:
            return QStringLiteral("textures");
        case 3:
            return QStringLiteral("textures hr");
        default:
            return QString();
        }
    };
    QString path;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString folderText = folderName(folder);
        if (directory.isEmpty())
            path = name;
        else if (dds)
            path = QStringLiteral("%1/%2/%3.dds").arg(directory, folderText, name);
        else if (!folderText.isEmpty())
            path = extension.isEmpty()
                       ? QStringLiteral("%1/%2/%3").arg(directory, folderText, name)
                       : QStringLiteral("%1/%2/%3.%4").arg(directory, folderText, name, extension);
        else
            path = extension.isEmpty() ? QStringLiteral("%1/%2").arg(directory, name)
                                       : QStringLiteral("%1/%2.%3").arg(directory, name, extension);
        Trace(QStringLiteral("Loading the %1 file...").arg(path));
        QImage image;
        bool rowsTurned = false;
        // A mipmap chain made ahead serves only the whole picture it was made from, in its turned rows.
        std::vector<QImage> levels;
        if (ReadImage(path, mode, width, height, maxSize, image, mirror == 0 ? &rowsTurned : nullptr,
                      mirror == 0 && kind != 0 && !ends ? &levels : nullptr)) {
            CheckOpenGLContext(context, surface);
            // Turned in place: a mirrored copy held a second picture of up to 32 MiB at the start-up's peak.
            if (!rowsTurned) {
                image.mirror(mirror != 0, true);
                levels.clear();
            }
            // With ends asked for, only the rows the drawing can read are uploaded: a landscape panorama's
            // clear sky is nearly half of it (16 MiB of texture). The rows are sent from the picture itself.
            const TransparentEnds found = ends ? FindTransparentEnds(image) : TransparentEnds();
            const int from = qRound(found.textureFrom * float(image.height()));
            const int to = qRound(found.textureTo * float(image.height()));
            const QImage rows = from == 0 && to == image.height()
                                    ? image
                                    : QImage(image.constScanLine(from), image.width(), to - from,
                                             image.bytesPerLine(), image.format());
            QOpenGLTexture *texture = CreateTexture(rows, kind, levels);
            if (texture) {
                if (ends)
                    *ends = found;
                if (uploaded)
                    *uploaded = rows.copy();
                Trace(QStringLiteral("%1 file is loaded successfully").arg(path));
                return texture;
            }
        }
        // A path given whole names the same file at every attempt: one read of it is enough.
        if (directory.isEmpty())
            break;
        if (attempt == 0)
            dds = 0;
        else
            folder = 2;
        CheckOpenGLContext(context, surface);
    }
    Trace(QStringLiteral("ERROR: impossible to load the %1 file").arg(path));
    return nullptr;
}
