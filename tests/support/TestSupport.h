#pragma once
// Helpers shared by the test executables.
#include <QString>
#include <QTemporaryDir>
#include <QByteArray>

namespace testsupport {

// A temporary HOME for the lifetime of the object: the data directory
// (HOME + "/Orvalon3") of the code under test lands there, never in the real
// home. The previous HOME is restored by the destructor.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    QString path() const { return m_dir.path(); }
    QString dataDirectory() const { return m_dir.path() + "/Orvalon3"; }
    bool isValid() const { return m_dir.isValid(); }
private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// The bytes of a string literal, embedded NULs included, without the final NUL.
template <qsizetype N>
QByteArray literalBytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

// Whole file as bytes (empty when missing).
QByteArray readFile(const QString &path);
// Writes bytes, creating the parent folders; false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);
// Path of a data set file under the public source folder.
QString dataSource(const QString &relative);
// Path of a golden file under tests/golden.
QString golden(const QString &relative);

} // namespace testsupport
