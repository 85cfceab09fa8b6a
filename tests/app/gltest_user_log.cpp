// The log a user sends: the whole program started as main() starts it (the capture of the Qt messages
// installed) from a first start's settings, used as a user does (the sky dragged, a round trip into the
// 3D view and back with the mode icon). By default the log holds what a user or a maintainer needs, and
// not the step by step debugging traces of the mode switch, the graphics tick during it, the loading
// window and the landscape load (a round trip wrote about 1 080 such lines, and an hour of use 36 765);
// crash/qt-messages.log keeps the Qt messages, not a second copy of the log. With OVDBG_DIAG set the
// debugging traces come back.
#include "ProgramUnderTest.h"
#include "TestSupport.h"

#include "app/CrashCapture.h"
#include "app/StartupEnvironment.h"
#include "screens/ClassMenusQML.h"
#include "view/Orvalon3View.h"
#include "view/ViewGLWindow.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest>

using namespace programtest;

namespace
{

// The debugging traces, by the words their lines begin with after "DIAG: [tid=...] ".
const QStringList DebugTraceWords = {"PG ", "CM f", "MODESWITCH ", "LOADING ", "LOADTEX "};

// The lines of a text file.
QStringList linesOf(const QString &path)
{
    return QString::fromUtf8(testsupport::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The log's debugging trace lines.
QStringList debugTraces(const QStringList &log)
{
    static const QRegularExpression diag(QStringLiteral(R"(DIAG: \[tid=\d+\] (.*)$)"));
    QStringList found;
    for (const QString &line : log) {
        const QRegularExpressionMatch m = diag.match(line);
        if (!m.hasMatch())
            continue;
        for (const QString &word : DebugTraceWords)
            if (m.captured(1).startsWith(word))
                found << line;
    }
    return found;
}

} // namespace

class UserLogTest : public QObject
{
    Q_OBJECT

    ProgramUnderTest program{QStringLiteral("user-log-")};
    QPointer<QOrvalon3View> &view = program.view;

    ClassMenusQML &menus() { return *MenusQML; }

    // A first start's settings, the home box not shown; the program started.
    void start()
    {
        if (!program.makeHome())
            QFAIL(kNoTestData);
        QVERIFY(program.writeSettings("[Divers]\nShow presentation box=false\n"));
        ProgramUnderTest::useSurfaceFormatOfSettings();
        QVERIFY(program.start());
        QVERIFY(MenusQML);
        QTRY_VERIFY_WITH_TIMEOUT(!menus().boxShown, 20000);
    }

    // The sky dragged with the left button across a third of the window.
    void dragTheSky()
    {
        QWindow *window = view->glWindow;
        QVERIFY(window && window->isExposed());
        QPoint at(window->width() / 3, window->height() / 3);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (int k = 0; k < 20; ++k) {
            at += QPoint(window->width() / 60, 0);
            QTest::mouseMove(window, at);
            QTest::qWait(30);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    }

    // The mode icon clicked, the switch waited for to its end, then a hundred frames of the new mode.
    void switchMode()
    {
        switchDisplayMode(*view);
        if (QTest::currentTestFailed())
            return;
        const quint64 frames = view->images;
        QTRY_VERIFY_WITH_TIMEOUT(view->images > frames + 100, 60000);
    }

    // Start, drag, a round trip into the 3D view and back.
    void scriptedUse()
    {
        start();
        if (QTest::currentTestFailed())
            return;
        dragTheSky();
        switchMode();
        QVERIFY(!view->Planetarium);
        switchMode();
        QVERIFY(view->Planetarium);
    }

  private slots:
    // As main() does: the Qt messages captured into the crash folder, in front of the test's own output
    // of them (which the test framework installed in its turn).
    void initTestCase() { InstallQtMessageCapture(); }
    void cleanup() { program.stop(); }

    // By default: no debugging trace, a log of a few hundred lines, and the Qt messages file without the
    // log's lines (each of the log's own lines that is not a diagnostic one is absent from it).
    void defaultLogHoldsNoDebuggingTraces()
    {
        qunsetenv("OVDBG_DIAG");
        scriptedUse();
        if (QTest::currentTestFailed())
            return;
        const QStringList log = linesOf(program.data + QStringLiteral("/orvalon3.log"));
        const QStringList messages = linesOf(program.data + QStringLiteral("/crash/qt-messages.log"));
        qInfo().noquote() << QStringLiteral("log: %1 lines, %2 bytes; Qt messages: %3 lines, %4 bytes")
                                 .arg(log.size())
                                 .arg(QFile(program.data + QStringLiteral("/orvalon3.log")).size())
                                 .arg(messages.size())
                                 .arg(QFile(program.data + QStringLiteral("/crash/qt-messages.log")).size());
        const QStringList traces = debugTraces(log);
        QVERIFY2(traces.isEmpty(), qPrintable(traces.mid(0, 5).join(QLatin1Char('\n'))));
        QVERIFY2(log.size() < 800, qPrintable(QString::number(log.size())));
        // The log's "Loading the ... file..." lines (one per picture read) are Basic::Trace's.
        const QStringList loads = log.filter(QStringLiteral("Loading the "));
        QVERIFY(loads.size() > 10);
        // The Qt messages hold the program's own debug messages (its boxes' moves), not the log's lines.
        QVERIFY(!messages.filter(QStringLiteral(" QT-DEBUG QML: ")).isEmpty());
        for (const QString &line : messages)
            QVERIFY2(!line.contains(QLatin1String("QT-DEBUG Loading the ")), qPrintable(line));
        QVERIFY2(
            messages.size() < log.size(),
            qPrintable(QStringLiteral("%1 Qt messages, %2 log lines").arg(messages.size()).arg(log.size())));
    }

    // Asked for, the debugging traces of the switch are written again.
    void switchBringsThemBack()
    {
        qputenv("OVDBG_DIAG", "1");
        scriptedUse();
        qunsetenv("OVDBG_DIAG");
        if (QTest::currentTestFailed())
            return;
        const QStringList traces = debugTraces(linesOf(program.data + QStringLiteral("/orvalon3.log")));
        for (const QString &word : DebugTraceWords)
            if (word != QLatin1String("LOADTEX "))
                QVERIFY2(!traces.filter(QStringLiteral("] ") + word).isEmpty(), qPrintable(word));
        QVERIFY2(traces.filter(QStringLiteral("] PG ")).size() >= 100,
                 qPrintable(QString::number(traces.filter(QStringLiteral("] PG ")).size())));
    }
};

int main(int argc, char **argv)
{
    // The machine's zone is not the observer's.
    qputenv("TZ", "America/New_York");
    // The program's debug messages are not filtered out of the Qt messages (ProgramUnderTest::open).
    qputenv("ORVALON3_TEST_TRACE", "1");
    SetStartupEnvironment();
    QApplication application(argc, argv);
    UserLogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gltest_user_log.moc"
