#include "screens/NewsImageProvider.h"

#include <QImageReader>
#include <QUrl>

NewsImageProvider::NewsImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QString NewsImageProvider::PathForId(const QString &id) const
{
    if (baseDirectory.isEmpty())
        return QString();
    const QString name = QUrl::fromPercentEncoding(id.toUtf8());
    // The ids come from downloaded news texts: only a plain file name of the folder is read.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")) || name.contains(QChar(0)))
        return QString();
    return baseDirectory + QLatin1Char('/') + name;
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
    return reader.read();
}
