#pragma once
// A texture made from a picture file without the GUI thread waiting on the disk: the file is read and
// prepared on the picture workers (decoded, scaled to the largest texture, its rows turned, its mipmap
// chain averaged), then its levels are sent to OpenGL a bounded number of bytes at each call, and the
// texture is handed over once whole. Until then its owner draws with what it had.
#include "engine3d/MeshGeometry.h"

#include <QFuture>
#include <QImage>
#include <QStringList>

#include <vector>

class Basic;
class QOpenGLTexture;

// Bytes of pictures sent to OpenGL at one graphics tick by the streamed textures of one owner (the
// bodies and the constellation figures, the view): a 2048 x 1024 map and its mipmap chain (10.7 MiB) in
// six ticks; on the software renderer of a loaded machine 2 MiB take up to 30 ms.
constexpr qint64 PictureBytesPerTick = qint64(2) << 20;

// The folders a picture file is looked for in, in turn: the data path's folder of folderChoice (1
// "textures br", 2 "textures", 3 "textures hr"; another value: the data path itself), then its "textures"
// folder (full paths).
QStringList PictureFolders(const QString &dataPath, int folderChoice);

// What is read and how the texture is made.
struct StreamedPicture {
    QStringList paths;            // full file paths, tried in turn until one can be read
    int mode = 0;                 // processing of Utils3D::ReadImage: 0 none, 1 alpha from brightness
    bool mipmaps = true;          // the texture gets its mipmap chain
    int maxSize = 0;              // largest side, texels (0 no limit)
    bool rowsTurned = true;       // rows bottom-up, as Utils3D::LoadTexture uploads a picture
    bool transparentEnds = false; // only the rows between the transparent ends are kept (Ends())
    int priority = 0;             // read before the pictures of a lower priority still waiting for a worker
};

class StreamedTexture
{
  public:
    enum class State { Reading, Sending, Done, Failed };

    // Starts reading on the picture workers. log (may be null) receives the lines of the load, as
    // Utils3D::LoadTexture writes them.
    StreamedTexture(const StreamedPicture &picture, Basic *log);
    // A texture not handed over is destroyed: the owner's context is current.
    ~StreamedTexture();
    StreamedTexture(const StreamedTexture &) = delete;
    StreamedTexture &operator=(const StreamedTexture &) = delete;

    // Sends rows of the picture read while budget (bytes, lowered by what is sent) lasts, at least one
    // row when it is positive (nothing, not even the texture's storage, when it is not); the context
    // current.
    State Continue(qint64 &budget);
    State Now() const { return state; }
    // The whole texture once Done (the caller owns it); null before, and after the first call.
    QOpenGLTexture *Take();
    // The file read (empty while reading, or when none could be read).
    QString File() const { return file; }
    // The transparent ends of the picture read, with transparentEnds (Utils3D::FindTransparentEnds).
    const TransparentEnds &Ends() const { return ends; }
    // The file read is larger than picture.maxSize: the texture holds it scaled down.
    bool Cut() const { return cut; }

    // The picture as the workers hand it over: the file read (its index in paths, -1 none), the
    // picture and its mipmap chain (level 1 first), its transparent ends.
    struct Read {
        int index = -1;
        QImage image;
        std::vector<QImage> levels;
        TransparentEnds ends;
        bool cut = false; // the file is larger than maxSize
    };

  private:
    StreamedPicture picture;
    Basic *log = nullptr;
    State state = State::Reading;
    QFuture<Read> reading;
    Read read;
    QOpenGLTexture *texture = nullptr;
    int level = 0;
    int row = 0;
    QString file;
    TransparentEnds ends;
    bool cut = false;
};
