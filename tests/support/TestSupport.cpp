/*
 * Gives the tests a swapped HOME, file access, fixture paths, a memory reading and a tolerance
 * comparison. The file helpers hand failures back as empty, zero or false values, while
 * compareNear also records a Qt Test failure. HOME is process-wide, so overlapping TemporaryHome
 * objects must end in reverse order of creation.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include <unistd.h>

namespace testsupport
{

TemporaryHome::TemporaryHome()
{
    // qgetenv gives an empty array for both an unset and an empty HOME; the flag lets the
    // destructor tell them apart.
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

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages: 1200 pages of 4096 bytes give 4915200.
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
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

bool compareNear(double actual, double expected, double tolerance, const char *actualText,
                 const char *expectedText, const char *toleranceText, const char *context, const char *file,
                 int line)
{
    const double difference = std::fabs(actual - expected);
    // Written as <= so that a NaN difference falls through to the report; two equal infinities do
    // too.
    if (difference <= tolerance)
        return true;
    // The multi-argument arg() substitutes in one pass, so a "%1" inside an expression's text
    // stays as it is.
    QString report = QStringLiteral("Compared values are not within the tolerance.\n"
                                    "   Actual   (%1): %2\n"
                                    "   Expected (%3): %4\n"
                                    "   Difference: %5, tolerance (%6): %7")
                         .arg(QString::fromUtf8(actualText), QString::number(actual, 'g', 17),
                              QString::fromUtf8(expectedText), QString::number(expected, 'g', 17),
                              QString::number(difference, 'g', 6), QString::fromUtf8(toleranceText),
                              QString::number(tolerance, 'g', 6));
    if (context)
        report += QStringLiteral("\n   ") + QString::fromUtf8(context);
    // qFail only records the failure; the false result makes the calling macro return.
    QTest::qFail(report.toUtf8().constData(), file, line);
    return false;
}

} // namespace testsupport
