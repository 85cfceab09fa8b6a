#include "screens/NewsImageProvider.h"

#include "app/ContainedPaths.h"
#include "catalogues/CachedDownloads.h"

#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

NewsImageProvider::NewsImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString NewsImageProvider::PathForId(const QString &id) const
{
    if (baseDirectory.isEmpty())
        return QString();
    // The ids come from downloaded news texts: a picture of the folder or of one of its
    // sub-folders, never a path that leaves it.
    return containedpaths::PathInside(baseDirectory, QUrl::fromPercentEncoding(id.toUtf8()), true);
}

QImage NewsImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QString path = PathForId(id);
    if (path.isEmpty()) {
        if (size)
            *size = QSize();
        return QImage();
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (size)
        *size = reader.size();
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        reader.setScaledSize(requestedSize);
    const QImage picture = reader.read();
    // A file that is there and is no picture goes (it comes again with the news pack).
    if (picture.isNull() && QFileInfo(path).isFile())
        cacheddownloads::RemoveUndecodable(path, 0, QStringLiteral("not a picture"));
    return picture;
}
