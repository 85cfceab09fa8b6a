// Sky-survey tile names, the cache file test and the loader stand-in.
#include "sky/SkySurveyTiles.h"

#include "engine3d/Utils3D.h"
#include "solarsystem/ChargementTextureWorker.h"

#include <QFile>
#include <QFileInfo>
#include <QOpenGLTexture>

#include <cmath>

// Turns a sky position into a tile file name, joins it to the cache path, checks the file and
// loads it as a texture. The availability test keeps its memory in a string the caller passes in,
// so the free functions hold no state. Both sources work in two steps: Load fills a single slot,
// then TakeTexture empties it and hands the pointer over.
QString SkySurveyTileFile(double raDegrees, double decDegrees)
{
    // The modulo follows the rounding, so 359.6 rounds to 360 and becomes 0. A negative angle
    // keeps its sign through it: -10.2 gives -10, then 350 below.
    int ra = int(std::lround(raDegrees)) % 360;
    if (ra < 0)
        ra += 360;
    const int dec = int(std::lround(std::fabs(decDegrees)));
    // The sign comes from the unrounded declination, so -0.3 gives "-0000". For example, (123.4,
    // -5.2) gives 12300-0500.jpg.
    return QStringLiteral("%1%2").arg(ra, 3, 10, QLatin1Char('0')).arg(QStringLiteral("00")) +
           QStringLiteral("%1%2%3.jpg")
               .arg(decDegrees < 0.0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(dec, 2, 10, QLatin1Char('0'))
               .arg(QStringLiteral("00"));
}

QString SkySurveyFolder(const QString &server, const QString &mode)
{
    return QStringLiteral("%1-%2/").arg(server, mode);
}

QString SkySurveyFullPath(const QString &dataDirectory, const QString &relativeName)
{
    return QStringLiteral("%1/cache/DSS/%2").arg(dataDirectory, relativeName);
}

bool SkySurveyTileAvailable(QString &knownFiles, const QString &fullPath, const QString &fileName)
{
    // The trailing space closes the entry, so a name cannot match the start of a longer one.
    const QString entry = fileName + QLatin1Char(' ');
    if (knownFiles.contains(entry))
        return true; // verified before: no file-system check
    const QFileInfo info(fullPath);
    if (!info.exists())
        return false;
    // An empty file is never listed, so the next call looks at the disk again.
    if (info.size() == 0) {
        QFile::remove(fullPath);
        return false;
    }
    knownFiles += entry;
    return true;
}

SkySurveyImageSource::SkySurveyImageSource(Utils3D &loader, bool ddsFirst, int maxTextureSize)
    : utils(loader), dds(ddsFirst), maxSize(maxTextureSize)
{
}

SkySurveyImageSource::~SkySurveyImageSource()
{
    // Frees a texture that was loaded but not taken; after TakeTexture the pointer is null and
    // this does nothing.
    delete texture;
}

bool SkySurveyImageSource::Load(QOpenGLContext *context, QSurface *surface, int mode, const QString &fullPath,
                                int width, int height)
{
    ready = false;
    texture = utils.LoadTexture(context, surface, quint8(mode), 1, QString(), fullPath, QString(), 2,
                                dds ? 1 : 0, width, height, maxSize, 0);
    ready = true;
    return texture != nullptr;
}

QOpenGLTexture *SkySurveyImageSource::TakeTexture()
{
    QOpenGLTexture *taken = texture;
    texture = nullptr;
    return taken;
}

SkySurveyWorkerSource::SkySurveyWorkerSource(ChargementTextureWorker &loader, bool ddsFirst,
                                             int maxTextureSize)
    : worker(loader), dds(ddsFirst), maxSize(maxTextureSize)
{
}

bool SkySurveyWorkerSource::IsReady() const
{
    return worker.ready3;
}

bool SkySurveyWorkerSource::Load(QOpenGLContext *context, QSurface *surface, int mode,
                                 const QString &fullPath, int width, int height)
{
    return worker.ChargerTexture3(context, surface, mode, true, QString(), fullPath, QString(), 2, dds, width,
                                  height, maxSize, false);
}

QOpenGLTexture *SkySurveyWorkerSource::TakeTexture()
{
    QOpenGLTexture *taken = worker.texture3;
    // Emptying the worker's slot makes a second take return null until another load fills it.
    worker.texture3 = nullptr;
    return taken;
}
