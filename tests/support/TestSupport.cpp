#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

TemporaryHome::TemporaryHome()
{
    m_hadPrevious = qEnvironmentVariableIsSet("HOME");
    m_previous = qgetenv("HOME");
    qputenv("HOME", m_dir.path().toLocal8Bit());
}

TemporaryHome::~TemporaryHome()
{
    if (m_hadPrevious)
        qputenv("HOME", m_previous);
    else
        qunsetenv("HOME");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QString dataSource(const QString &relative)
{
    return QString::fromUtf8(ORVALON3_DATA_SOURCES) + "/" + relative;
}

QString golden(const QString &relative)
{
    return QString::fromUtf8(ORVALON3_GOLDEN_DIR) + "/" + relative;
}

} // namespace testsupport
