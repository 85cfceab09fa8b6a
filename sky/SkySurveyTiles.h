#pragma once
// Sky-survey tiles: the file names of the one-degree tile pictures in the
// download cache, the test that a tile's file is there and whole, and the
// texture loader the display loads the pictures through.
#include <QString>

class QOpenGLContext;
class QOpenGLTexture;
class QSurface;
class Utils3D;

// File name of the tile centred on (raDegrees, decDegrees), J2000 degrees: right ascension rounded
// to the nearest degree and folded into 0..359 (3 digits) with minutes "00", the declination's sign,
// its rounded absolute degrees (2 digits) and minutes "00", ".jpg" (12300+4500.jpg).
QString SkySurveyTileFile(double raDegrees, double decDegrees);
// Folder of a server's pictures of one mode: "<server>-<mode>/".
QString SkySurveyFolder(const QString &server, const QString &mode);
// Full path of a relative tile name: "<dataDirectory>/cache/DSS/<relativeName>".
QString SkySurveyFullPath(const QString &dataDirectory, const QString &relativeName);
// True when the tile file fileName (no folder) at fullPath is listed in knownFiles or exists, and is
// not empty; a newly found file is appended to knownFiles as "<fileName> ". An empty file is deleted
// (the download engine then fetches it again) and the tile is unavailable.
bool SkySurveyTileAvailable(QString &knownFiles, const QString &fullPath, const QString &fileName);

// Loader of the tile pictures: the view's texture worker (its third slot) or any stand-in.
class ChargementTextureWorker;

class SkySurveyTextureSource
{
  public:
    virtual ~SkySurveyTextureSource() = default;
    // False while a load runs.
    virtual bool IsReady() const = 0;
    // Loads the picture at fullPath, image mode (0 or 2), scaled to width x height pixels, with mipmaps,
    // into the source's slot, on the calling thread with context current; true when a texture was made.
    virtual bool Load(QOpenGLContext *context, QSurface *surface, int mode, const QString &fullPath,
                      int width, int height) = 0;
    // The texture of the last load, taken out of the slot (the caller owns it); null when it failed.
    virtual QOpenGLTexture *TakeTexture() = 0;
};

// The view's source: slot 3 of the texture worker, loaded on the calling (GUI) thread with mipmaps,
// folder choice 2, the DDS-first flag and the maximum texture size.
class SkySurveyWorkerSource : public SkySurveyTextureSource
{
  public:
    SkySurveyWorkerSource(ChargementTextureWorker &worker, bool ddsFirst, int maxTextureSize);
    bool IsReady() const override;
    bool Load(QOpenGLContext *context, QSurface *surface, int mode, const QString &fullPath, int width,
              int height) override;
    QOpenGLTexture *TakeTexture() override;

  private:
    ChargementTextureWorker &worker;
    bool dds = false;
    int maxSize = 0;
};

// A source that loads through Utils3D::LoadTexture of a given Utils3D, with the arguments the texture
// worker passes (mipmaps, empty data path and extension, folder choice 2, the DDS-first flag and the
// maximum texture size).
class SkySurveyImageSource : public SkySurveyTextureSource
{
  public:
    SkySurveyImageSource(Utils3D &loader, bool ddsFirst, int maxTextureSize);
    ~SkySurveyImageSource() override;
    bool IsReady() const override { return ready; }
    bool Load(QOpenGLContext *context, QSurface *surface, int mode, const QString &fullPath, int width,
              int height) override;
    QOpenGLTexture *TakeTexture() override;

  private:
    Utils3D &utils;
    bool dds = false;
    int maxSize = 0;
    bool ready = true;
    QOpenGLTexture *texture = nullptr; // owned until taken
};
