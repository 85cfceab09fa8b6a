// Fuzz target of the result file of the information lookup: keys and values
// cut from the input are written, and the INI reader must give every value
// back unchanged (the last one of a repeated key). Each input is written to a
// file of its own: QSettings keeps what it read of a path and takes a file
// rewritten within the same millisecond with the same size for the one it
// read, so a reused path would be checked against an earlier input's values.
#include "FuzzEntry.h"
#include "network/ResultFile.h"

#include <QFile>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>

extern "C" int ORVALON3_FUZZ_ENTRY(const uint8_t *data, size_t size)
{
    static QTemporaryDir scratch;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // Values are cut at the input's U+0001 characters; keys are plain names as the lookup writes them.
    const QStringList values = text.split(QChar(1));
    ResultFile file;
    QHash<QString, QString> expected;
    for (qsizetype i = 0; i < values.size() && i < 64; ++i) {
        const QString key = QStringLiteral("key%1").arg(i % 7);
        file.Add(key, values[i]);
        expected.insert(key, values[i]);
    }
    static quint64 inputs = 0;
    const QString path = scratch.path() + QStringLiteral("/result-%1.html").arg(++inputs);
    if (!file.Write(path, size % 2 == 0))
        return 0;
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // QSettings keeps no text that is not valid UTF-16 or holds a NUL as written: compare what it can
            // hold.
            const QString read = settings.value(QStringLiteral("RESULT/") + it.key()).toString();
            if (read != it.value() && !it.value().contains(QChar(0)))
                FuzzPropertyFailed(
                    "result file",
                    qPrintable(QStringLiteral("value of %1 read back as %2").arg(it.key(), read)));
        }
    }
    QFile::remove(path);
    return 0;
}
