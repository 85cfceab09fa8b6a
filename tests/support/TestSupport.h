#pragma once
// Helpers shared by the test executables.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

namespace testsupport
{

// A temporary HOME for the lifetime of the object: the data directory
// (HOME + "/Orvalon3") of the code under test lands there, never in the real
// home. The previous HOME is restored by the destructor.
class TemporaryHome
{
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
template <qsizetype N> QByteArray literalBytes(const char (&text)[N])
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
// The resident memory of this process, bytes (0 when it cannot be read).
qint64 residentBytes();

// Runs the event loop until a precise timer of ms milliseconds, started by this call, has fired
// (false when timeoutMs passed first). Timers fire in the order of their due times, so every
// precise timer of at most ms milliseconds started before the call has fired by then, however
// loaded the machine: what such a timer did, or found no longer wanted, can be checked after it.
// For a coarse timer (QTimer's default type, up to 5 % late) pass its interval plus a tenth.
inline bool waitPastPreciseTimers(int ms, int timeoutMs = 60000)
{
    QObject context;
    bool fired = false;
    QTimer::singleShot(ms, Qt::PreciseTimer, &context, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, timeoutMs);
}

// Test of |actual - expected| <= tolerance that, when it fails, reports both
// expressions with their values, the difference and the tolerance at the
// caller's file and line. A NaN on either side fails.
bool compareNear(double actual, double expected, double tolerance, const char *actualText,
                 const char *expectedText, const char *toleranceText, const char *context, const char *file,
                 int line);

} // namespace testsupport

// QCOMPARE with a tolerance: |actual - expected| <= tolerance, both values
// printed on failure. Like QCOMPARE it returns from the calling function.
#define QCOMPARE_NEAR(actual, expected, tolerance)                                                           \
    do {                                                                                                     \
        if (!testsupport::compareNear(double(actual), double(expected), double(tolerance), #actual,          \
                                      #expected, #tolerance, nullptr, __FILE__, __LINE__))                   \
            return;                                                                                          \
    } while (false)

// QCOMPARE_NEAR with a context text (a row, an index) added to the failure report.
#define QCOMPARE_NEAR2(actual, expected, tolerance, context)                                                 \
    do {                                                                                                     \
        if (!testsupport::compareNear(double(actual), double(expected), double(tolerance), #actual,          \
                                      #expected, #tolerance, context, __FILE__, __LINE__))                   \
            return;                                                                                          \
    } while (false)
