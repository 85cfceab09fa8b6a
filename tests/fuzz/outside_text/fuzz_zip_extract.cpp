// Fuzz target of the zip extractor: the input is an archive unpacked into a
// scratch folder; every file written must lie inside it.
#include "FuzzEntry.h"
#include "network/ZipExtract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

extern "C" int ORVALON3_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    static QTemporaryDir scratch;
    const QString archive = scratch.path() + QStringLiteral("/pack.zip");
    const QString destination = scratch.path() + QStringLiteral("/out");
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QString root = QFileInfo(destination).absoluteFilePath() + QLatin1Char('/');
    for (const QString &written : extractZipSafely(archive, destination))
        if (!QFileInfo(written).absoluteFilePath().startsWith(root))
            FuzzPropertyFailed("zip extract", qPrintable(written));
    QDir(destination).removeRecursively();
    return 0;
}
