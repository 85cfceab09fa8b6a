// Crash capture: real crashes of a child process leave the signal and
// terminate lines in crash-signals.log and an unclean session behind; the Qt
// message log and its halving.
#include "TestSupport.h"
#include "app/CrashCapture.h"
#include "app/SessionTracking.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace
{

// The start and end times are whole wall-clock seconds since the epoch, the same unit as the t=
// field of the signal line, so a test can check that the line was written while the child was
// running.
struct ChildRun {
    QProcess::ExitStatus status = QProcess::NormalExit;
    qint64 startedAt = 0;
    qint64 endedAt = 0;
};

// Runs the crashing child on a crash directory and waits for its end.
ChildRun runChild(const QString &crashDirectory, const QString &mode)
{
    ChildRun run;
    // Read before the start, and its counterpart after the wait, so that the child's whole life
    // lies between the two values.
    run.startedAt = QDateTime::currentSecsSinceEpoch();
    QProcess child;
    // Standard error goes straight to the test's own, so whatever the child prints as it dies
    // shows up in the test output. Standard output stays in the QProcess and is not read.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // CRASH_CHILD_PATH has to expand to a string literal, because QStringLiteral builds its data
    // at compile time and takes no variable.
    child.start(QStringLiteral(CRASH_CHILD_PATH), {crashDirectory, mode});
    if (!child.waitForFinished(20000))
        child.kill();
    run.status = child.exitStatus();
    run.endedAt = QDateTime::currentSecsSinceEpoch();
    return run;
}

QString text(const QString &path)
{
    return QString::fromUtf8(testsupport::readFile(path));
}

} // namespace

class TestCrashCapture : public QObject
{
    Q_OBJECT
  private slots:
    // Qt Test runs the slot with the _data suffix first to fill a table, then runs the slot of the
    // same name once for each row. The two names must stay in step.
    void fatalSignalLeavesLineAndUncleanSession_data();
    void fatalSignalLeavesLineAndUncleanSession();
    void uncaughtExceptionLeavesTerminateThenAbortLine();
    void cleanExitIsNotUnclean();
    void appendDecimal_data();
    void appendDecimal();
    void qtMessageLine();
    void qtMessageLogHalving_data();
    void qtMessageLogHalving();
};

void TestCrashCapture::fatalSignalLeavesLineAndUncleanSession_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("head");     // pattern of the line up to " addr="
    QTest::addColumn<bool>("nullAddress"); // the fault address is 0

    // For SIGSEGV, code 1 is SEGV_MAPERR (nothing mapped at the address) and code 2 is SEGV_ACCERR
    // (mapped, but access refused). The overflow row takes either, since the page below the stack
    // may be of one kind or the other.
    QTest::newRow("null write") << "segv"
                                << R"(signal 11 \(SIGSEGV\) code=1\(adresse-hors-zone\))" << true;
    // Code 0 is SI_USER, a signal sent by kill() and not raised by a faulting access, so no null
    // address is expected here.
    QTest::newRow("sent by kill") << "kill"
                                  << R"(signal 11 \(SIGSEGV\) code=0\(envoi-intentionnel\))" << false;
    // abort() raises the signal from within the process, for which Linux gives a negative code;
    // the pattern takes any negative number.
    QTest::newRow("abort") << "abort"
                           << R"(signal 6 \(SIGABRT\) code=-\d+\(envoi-intentionnel\))" << false;
    // Recorded thanks to the alternate signal stack.
    QTest::newRow("stack overflow")
        << "overflow"
        << R"(signal 11 \(SIGSEGV\) code=[12]\((?:adresse-hors-zone|zone-refusee)\))" << false;
}

void TestCrashCapture::fatalSignalLeavesLineAndUncleanSession()
{
    QFETCH(QString, mode);
    QFETCH(QString, head);
    QFETCH(bool, nullAddress);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString crash = dir.filePath("crash");
    const ChildRun run = runChild(crash, mode);
    QCOMPARE(run.status, QProcess::CrashExit);

    // Points this process at the directory the child has just left, so that the session check and
    // CrashSignalsLogPath() below read the child's files. It has to follow the child's run and
    // precede both reads.
    SetCrashDirectory(crash);
    QVERIFY(IsPreviousSessionUnclean());

    const QString log = text(CrashSignalsLogPath());
    // Without the multiline option ^ and $ hold for the whole text, so the log must be one line
    // with an empty line before it and nothing else. Group 1 is the address, 2 the pc and 3 the
    // time. A head put in at %1 must therefore hold no capturing group, which is why the overflow
    // row writes (?:...). The lr field must be sixteen zeros.
    const QRegularExpression line(QStringLiteral(R"(^\nDIAG: PLANTAGE: %1 addr=0x([0-9a-f]{16}) )"
                                                 R"(pc=0x([0-9a-f]{16}) lr=0x0{16} t=(\d+)\n$)")
                                      .arg(head));
    const QRegularExpressionMatch match = line.match(log);
    QVERIFY2(match.hasMatch(), qPrintable(log));
    if (nullAddress)
        QCOMPARE(match.captured(1), QString(16, QLatin1Char('0')));
    // toULongLong gives 0 when it cannot parse, so this check fails on an unreadable pc as well as
    // on a zero one.
    if (mode == QLatin1String("segv"))
        QVERIFY(match.captured(2).toULongLong(nullptr, 16) != 0);
    // time() reads the coarse clock, which may lag a second boundary slightly.
    const qint64 t = match.captured(3).toLongLong();
    // The slack is on the lower side alone, because a lagging clock can give a time that is too
    // early but not one too late. With startedAt 1000, a t of 999 passes and 998 does not.
    QVERIFY2(t >= run.startedAt - 1 && t <= run.endedAt, qPrintable(QString::number(t)));
}

// An uncaught exception ends in std::terminate and then abort(), so two records are expected in
// that order: a dated one naming the exception type, then the plain signal line.
void TestCrashCapture::uncaughtExceptionLeavesTerminateThenAbortLine()
{
    QTemporaryDir dir;
    const QString crash = dir.filePath("crash");
    QCOMPARE(runChild(crash, "throw").status, QProcess::CrashExit);

    SetCrashDirectory(crash);
    QVERIFY(IsPreviousSessionUnclean());
    const QString log = text(CrashSignalsLogPath());
    // Of the two line feeds in the middle, the first ends the terminate line and the second opens
    // the signal line. As the dot matches no line feed, the closing .*\n$ allows no third record.
    const QRegularExpression lines(QStringLiteral(
        R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} DIAG: PLANTAGE: exception C\+\+ non capturee \(std::terminate\))"
        R"( : std::runtime_error\n\nDIAG: PLANTAGE: signal 6 \(SIGABRT\) code=-\d+\(envoi-intentionnel\) .*\n$)"));
    QVERIFY2(lines.match(log).hasMatch(), qPrintable(log));
}

void TestCrashCapture::cleanExitIsNotUnclean()
{
    QTemporaryDir dir;
    const QString crash = dir.filePath("crash");
    QCOMPARE(runChild(crash, "clean").status, QProcess::NormalExit);
    SetCrashDirectory(crash);
    QVERIFY(!IsPreviousSessionUnclean());
    // Shows that a session really was recorded and closed; a missing session file would otherwise
    // also look like a session that is not unclean.
    QVERIFY(text(crash + "/last-session.txt").contains("clean_exit="));
    QVERIFY(text(CrashSignalsLogPath()).isEmpty());
}

void TestCrashCapture::appendDecimal_data()
{
    QTest::addColumn<qint64>("value");
    // Index in the line buffer at which the number is to begin.
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("zero") << qint64(0) << 0 << QByteArray("0");
    QTest::newRow("negative") << qint64(-6) << 0 << QByteArray("-6");
    QTest::newRow("time") << qint64(1795701807) << 0 << QByteArray("1795701807");
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << 0 << QByteArray("9223372036854775807");
    // The smallest value has no positive counterpart in 64 bits, so a conversion that simply flips
    // the sign first would overflow here.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << 0
                              << QByteArray("-9223372036854775808");
    // Three bytes left before the buffer's last byte: the number is cut.
    QTest::newRow("cut at the end") << qint64(123456) << int(kSignalLineBufferSize - 4) << QByteArray("123");
}

void TestCrashCapture::appendDecimal()
{
    QFETCH(qint64, value);
    QFETCH(int, start);
    QFETCH(QByteArray, expected);

    char line[kSignalLineBufferSize];
    // The filler makes bytes that were not written show up as '#' in the comparison, and leaves no
    // zero byte that could pass for a terminator.
    std::memset(line, '#', sizeof line);
    // The result is the new length of the line, not the number of characters added: the start plus
    // the digits and a possible minus sign.
    const std::size_t length = AppendDecimal(line, std::size_t(start), value);
    QCOMPARE(length, std::size_t(start + expected.size()));
    QVERIFY(length <= kSignalLineBufferSize - 1);
    QCOMPARE(QByteArray(line + start, expected.size()), expected);
}

void TestCrashCapture::qtMessageLine()
{
    QTemporaryDir dir;
    SetCrashDirectory(dir.filePath("crash"));
    QFile::remove(QtMessagesLogPath());

    const QMessageLogContext withSource("render3D.cpp", 321, "draw", "default");
    // A default context has no file name, so the lines logged with it must end right after the
    // message, without the bracketed source.
    const QMessageLogContext withoutSource;
    QtMessageCapture(QtWarningMsg, withSource, QStringLiteral("texture missing"));
    QtMessageCapture(QtDebugMsg, withoutSource, QStringLiteral("plain"));
    QtMessageCapture(QtInfoMsg, withoutSource, QStringLiteral("info"));
    QtMessageCapture(QtCriticalMsg, withoutSource, QStringLiteral("bad"));

    const QStringList lines = text(QtMessagesLogPath()).split('\n');
    // Four messages each end in a line feed, so the split gives four lines and an empty string
    // after the last one.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.last(), QString());
    const QString stamp = QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d{3} )");
    QVERIFY(QRegularExpression(stamp + R"(QT-WARNING texture missing  \[render3D\.cpp:321\]$)")
                .match(lines[0])
                .hasMatch());
    QVERIFY(QRegularExpression(stamp + R"(QT-DEBUG plain$)").match(lines[1]).hasMatch());
    QVERIFY(QRegularExpression(stamp + R"(QT-INFO info$)").match(lines[2]).hasMatch());
    QVERIFY(QRegularExpression(stamp + R"(QT-CRITICAL bad$)").match(lines[3]).hasMatch());
}

void TestCrashCapture::qtMessageLogHalving_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("shortened");
    // The limit itself is still allowed; the first size that leads to shortening is one byte more.
    QTest::newRow("at the limit") << kQtMessagesLogLimit << false;
    QTest::newRow("one byte over") << kQtMessagesLogLimit + 1 << true;
}

void TestCrashCapture::qtMessageLogHalving()
{
    QFETCH(qint64, size);
    QFETCH(bool, shortened);

    QTemporaryDir dir;
    SetCrashDirectory(dir.filePath("crash"));
    // Numbered lines of 10 bytes ("L000001..\n"), the last one padded to the size.
    QByteArray content;
    // Number 7 becomes "00000007", then "L00000007" and with the line feed 10 bytes. The loop
    // stops when another whole line would exceed the size, and the bytes still lacking, at most
    // nine, are filled with 'x'.
    for (int i = 0; content.size() + 10 <= size; ++i)
        content += QByteArray::number(i).rightJustified(8, '0').prepend("L").append("\n").right(10);
    content += QByteArray(size - content.size(), 'x');
    QCOMPARE(qint64(content.size()), size);
    QVERIFY(testsupport::writeFile(QtMessagesLogPath(), content));

    QtMessageCapture(QtWarningMsg, QMessageLogContext(), QStringLiteral("next"));
    const QByteArray after = testsupport::readFile(QtMessagesLogPath());
    QVERIFY(after.endsWith(" QT-WARNING next\n"));
    // The search starts one byte before the final line feed, so it finds the end of the line
    // before the new message. What is kept is the text up to and including that line feed.
    const QByteArray kept = after.left(after.lastIndexOf('\n', after.size() - 2) + 1);
    if (!shortened) {
        QCOMPARE(kept.left(content.size()), content);
        return;
    }
    // From the middle byte on, after the first line feed found there.
    QByteArray half = content.mid(content.size() / 2);
    half = half.mid(half.indexOf('\n') + 1);
    QVERIFY(half.startsWith('L'));
    QCOMPARE(after.left(half.size()), half);
    // The 100 bytes leave room for the new message, which takes 29: 13 for the time stamp and its
    // space, 16 for the rest.
    QVERIFY(after.size() < size / 2 + 100);
}

QTEST_GUILESS_MAIN(TestCrashCapture)
#include "test_crashcapture.moc"
