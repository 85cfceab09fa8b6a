// Textures read on the picture workers and sent to OpenGL in slices of rows.
#include "engine3d/StreamedTexture.h"

#include "app/Basic.h"
#include "engine3d/GlObjects.h"
#include "engine3d/PicturePrefetch.h"
#include "engine3d/Utils3D.h"

#include <QImageReader>
#include <QOpenGLTexture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtConcurrent/qtconcurrenttask.h>

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace
{

// The whole pages of [from, to) given back to the system; their content is not read again.
void releasePages(const uchar *from, const uchar *to)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (std::uintptr_t(from) + page - 1) / page * page;
    const std::uintptr_t last = std::uintptr_t(to) / page * page;
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED);
}

// Rows [from, from + count) of image, without a copy: a picture that reads its rows in place and holds
// it, the pages of the rows left out given back. The landscape's panorama keeps 1128 of its 2048 rows:
// a copy of them held 18 MiB beside the 32 MiB decoded picture until the copy was made.
QImage keptRows(QImage image, int from, int count)
{
    auto *whole = new QImage(std::move(image));
    const qsizetype line = whole->bytesPerLine();
    const uchar *bits = whole->constBits();
    // Pages shared with another holder of the picture stay as they are.
    if (whole->isDetached()) {
        releasePages(bits, bits + from * line);
        releasePages(bits + (from + count) * line, bits + whole->sizeInBytes());
    }
    return QImage(
        bits + from * line, whole->width(), count, line, whole->format(),
        [](void *held) { delete static_cast<QImage *>(held); }, whole);
}

// The first of the picture's files that can be read, prepared as its texture takes it. Worker thread.
StreamedTexture::Read readStreamedPicture(const StreamedPicture &picture)
{
    StreamedTexture::Read read;
    for (int i = 0; i < picture.paths.size(); ++i) {
        QImage image;
        bool turned = false;
        std::vector<QImage> levels;
        // A mipmap chain made ahead serves only the whole picture it was made from, in its rows.
        const bool chainAhead = picture.mipmaps && !picture.transparentEnds;
        if (!Utils3D::ReadImage(picture.paths[i], picture.mode, 0, 0, picture.maxSize, image,
                                picture.rowsTurned ? &turned : nullptr, chainAhead ? &levels : nullptr))
            continue;
        if (picture.rowsTurned && !turned) {
            image.mirror(false, true);
            levels.clear();
        }
        if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            levels.clear();
        }
        if (picture.transparentEnds) {
            read.ends = Utils3D::FindTransparentEnds(image);
            const int from = qRound(read.ends.textureFrom * float(image.height()));
            const int to = qRound(read.ends.textureTo * float(image.height()));
            if (from != 0 || to != image.height())
                image = keptRows(std::move(image), from, std::max(1, to - from));
        }
        if (picture.mipmaps) {
            // The chain down to one texel, as the texture's storage holds it.
            for (QImage last = levels.empty() ? image : levels.back();
                 last.width() > 1 || last.height() > 1;) {
                last = Utils3D::HalfLevel(last);
                levels.push_back(last);
            }
        } else {
            levels.clear();
        }
        const QSize whole = picture.maxSize > 0 ? QImageReader(picture.paths[i]).size() : QSize();
        read.cut = whole.width() > picture.maxSize || whole.height() > picture.maxSize;
        read.index = i;
        read.image = std::move(image);
        read.levels = std::move(levels);
        return read;
    }
    return read;
}

} // namespace

QStringList PictureFolders(const QString &dataPath, int folderChoice)
{
    const QString textures = dataPath + QStringLiteral("/textures");
    switch (folderChoice) {
    case 1:
        return {dataPath + QStringLiteral("/textures br"), textures};
    case 2:
        return {textures};
    case 3:
        return {dataPath + QStringLiteral("/textures hr"), textures};
    default:
        return {dataPath, textures};
    }
}

StreamedTexture::StreamedTexture(const StreamedPicture &picture, Basic *log) : picture(picture), log(log)
{
    if (log && !picture.paths.isEmpty())
        log->Trace(QStringLiteral("Loading the %1 file...").arg(picture.paths.first()));
    const StreamedPicture asked = picture;
    reading = QtConcurrent::task([asked] { return readStreamedPicture(asked); })
                  .onThreadPool(PictureWorkers())
                  .withPriority(picture.priority)
                  .spawn();
}

StreamedTexture::~StreamedTexture()
{
    ReleaseGlObject(texture);
}

StreamedTexture::State StreamedTexture::Continue(qint64 &budget)
{
    if (state == State::Reading) {
        // A picture read is taken (its texture's storage made) only when some of it can be sent.
        if (budget <= 0 || !reading.isFinished())
            return state;
        read = reading.takeResult();
        reading = QFuture<Read>();
        // The files that could not be read, in the order they were tried.
        const int failed = read.index < 0 ? int(picture.paths.size()) : read.index;
        for (int i = 0; i < failed && log; ++i) {
            if (i > 0)
                log->Trace(QStringLiteral("Loading the %1 file...").arg(picture.paths[i]));
            log->Trace(QStringLiteral("ERROR: impossible to load the %1 file").arg(picture.paths[i]));
        }
        if (read.index < 0) {
            state = State::Failed;
            return state;
        }
        file = picture.paths[read.index];
        if (log && read.index > 0)
            log->Trace(QStringLiteral("Loading the %1 file...").arg(file));
        ends = read.ends;
        cut = read.cut;
        texture =
            Utils3D::AllocateColourTexture(read.image.width(), read.image.height(), picture.mipmaps ? 1 : 0);
        state = State::Sending;
    }
    if (state != State::Sending)
        return state;
    while (budget > 0) {
        const QImage &slice = level == 0 ? read.image : read.levels[size_t(level - 1)];
        const qint64 line = std::max<qint64>(1, slice.bytesPerLine());
        const int rows = int(std::clamp<qint64>(budget / line, 1, slice.height() - row));
        Utils3D::SendColourRows(texture, level, slice, row, row + rows);
        budget -= rows * line;
        row += rows;
        if (row < slice.height())
            continue;
        // A level sent whole is in the texture's storage: its picture is not read again, and its memory
        // (32 MiB for a 4096 x 2048 picture) is not held while the smaller levels follow.
        if (level == 0)
            read.image = QImage();
        else
            read.levels[size_t(level - 1)] = QImage();
        row = 0;
        ++level;
        if (level >= texture->mipLevels() || level > int(read.levels.size())) {
            Utils3D::FinishColourTexture(texture, picture.mipmaps ? 1 : 0);
            read = Read();
            state = State::Done;
            if (log)
                log->Trace(QStringLiteral("%1 file is loaded successfully").arg(file));
            break;
        }
    }
    return state;
}

QOpenGLTexture *StreamedTexture::Take()
{
    QOpenGLTexture *made = state == State::Done ? texture : nullptr;
    if (made)
        texture = nullptr;
    return made;
}
