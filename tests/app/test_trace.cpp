// The log writer: what reaches orvalon3.log, the splash and the loading
// windows, which boxes are shown, the diagnostic line form, and when the
// debugging traces are written.
#include "TestSupport.h"
#include "app/Basic.h"

#include <QFile>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace
{

// One call of the message-box function, kept as it was received so that a test can check which box
// would have come up, and in what order.
struct ShownBox {
    int kind;
    QString title;
    QString text;
};
// At namespace scope because recordBox() is a free function with no test object to write to.
// init() empties it, so each test counts its boxes from zero.
QList<ShownBox> g_boxes;

// Stands in for the real box, so no test waits for a click. It returns 0 while boxesByKind()
// expects 1 from ShowCriticalMessage(), which shows that the hook's own result is not passed
// through.
int recordBox(int kind, const QString &title, const QString &text)
{
    g_boxes.append({kind, title, text});
    return 0;
}

} // namespace

// The log file, the box function and the echo targets are process-wide settings, so init() and
// cleanup() set and undo them around each test, while each test that needs a Basic makes its own.
class TraceTest : public QObject
{
    Q_OBJECT
  private:
    QTemporaryDir m_dir;
    // Owned here: init() creates it and cleanup() deletes it. The log writer only borrows the
    // pointer.
    QFile *m_log = nullptr;

    // Reads the file by name while m_log is still open, so it sees only what the writer has
    // already flushed.
    QStringList logLines() const
    {
        QString text = QString::fromUtf8(testsupport::readFile(m_log->fileName()));
        // Just one line end is removed: "a\nb\n" gives two items, while a blank line at the end of
        // the log would still show as an empty last item.
        if (text.endsWith('\n'))
            text.chop(1);
        // Splitting an empty string gives a list with one empty item, so an empty log needs its
        // own case for size() to be 0.
        return text.isEmpty() ? QStringList() : text.split('\n');
    }

  private slots:
    void initTestCase() { SetMessageBoxFunction(recordBox); }
    void cleanupTestCase() { SetMessageBoxFunction(nullptr); }
    // QtTest runs this before each test function and each data row, so every row starts with an
    // empty log.
    void init()
    {
        g_boxes.clear();
        static int counter = 0;
        // The directory is shared by all tests and ReadWrite does not truncate, so a reused name
        // would bring back the lines of an earlier test. The static counter gives each run its own
        // file.
        m_log = new QFile(m_dir.filePath(QStringLiteral("orvalon3-%1.log").arg(++counter)));
        QVERIFY(m_log->open(QIODevice::ReadWrite | QIODevice::Text));
        SetProgramLogFile(m_log);
    }
    void cleanup()
    {
        // The writer must let go of the file before it is deleted, or it would keep a dangling
        // pointer.
        SetProgramLogFile(nullptr);
        delete m_log;
        m_log = nullptr;
        // Tests put the addresses of their local windows and bridges in here. QtTest calls
        // cleanup() even after a failed check has left the test early, so these addresses do not
        // reach the next test.
        TraceEchoWindows() = TraceEchoTargets();
    }

    // Seven calls leave six lines. Only the second "Download 45 %" goes, being equal to the line
    // just before it; the same text is written again after 46 %. The comparison minds case, and
    // "Download 45" without the percent sign is written both times.
    void progressLinesAreWrittenOnceInARow()
    {
        Basic basic;
        for (const char *line : {"Download 45 %", "Download 45 %", "Download 46 %", "Download 45 %",
                                 "download 45 %", "Download 45", "Download 45"})
            basic.Trace(QString::fromLatin1(line));
        QCOMPARE(logLines(), (QStringList{"Download 45 %", "Download 46 %", "Download 45 %", "download 45 %",
                                          "Download 45", "Download 45"}));
    }

    void shadowDebugLinesVanish()
    {
        Basic basic;
        basic.title = QStringLiteral("Orvalon 3");
        // Kind 1 normally brings up a box, as boxesByKind() shows, so the empty box list below
        // proves that the prefix suppresses the box as well as the log line.
        basic.Trace(QStringLiteral("[SHADOW-DBG] Loading shadow map"), 1);
        TraceDiag(QStringLiteral("[SHADOW-DBG] pass"));
        basic.Trace(QStringLiteral("[shadow-dbg] lower case is kept"));
        QCOMPARE(logLines(), QStringList{"[shadow-dbg] lower case is kept"});
        QVERIFY(g_boxes.isEmpty());
    }

    // Kinds 1 to 4 show a box, 0 and 5 do not, and all six lines reach the log. Box i therefore
    // carries kind i + 1 and the text "line i + 1".
    void boxesByKind()
    {
        Basic basic;
        basic.title = QStringLiteral("Orvalon 3");
        for (int kind = 0; kind <= 5; ++kind)
            basic.Trace(QStringLiteral("line %1").arg(kind), kind);
        QCOMPARE(g_boxes.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(g_boxes[i].kind, i + 1);
            QCOMPARE(g_boxes[i].title, QStringLiteral("Orvalon 3"));
            QCOMPARE(g_boxes[i].text, QStringLiteral("line %1").arg(i + 1));
        }
        QCOMPARE(logLines().size(), 6);

        g_boxes.clear();
        // An empty title falls back to basic.title; a given one is used as it is.
        QCOMPARE(basic.ShowCriticalMessage(QStringLiteral("broken"), QString()), 1);
        QCOMPARE(basic.ShowCriticalMessage(QStringLiteral("broken"), QStringLiteral("Other")), 1);
        QCOMPARE(g_boxes.size(), 2);
        QCOMPARE(g_boxes[0].title, QStringLiteral("Orvalon 3"));
        QCOMPARE(g_boxes[1].title, QStringLiteral("Other"));
    }

    // Trace() writes the bare text, while TraceDiag() puts the time to the millisecond and the
    // thread id in front of it.
    void diagnosticLineForm()
    {
        Basic basic;
        basic.Trace(QStringLiteral("first"));
        TraceDiag(QStringLiteral("PLANTAGE: test"));
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("first"));
        const QRegularExpression form(
            QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d DIAG: \\[tid=(\\d+)\\] PLANTAGE: test$"));
        const QRegularExpressionMatch match = form.match(lines[1]);
        QVERIFY2(match.hasMatch(), qPrintable(lines[1]));
        // The thread handle is an opaque pointer type, so it is cast to an integer to compare with
        // the decimal number in the line. Both come from this thread, as the trace was written by
        // a direct call.
        QCOMPARE(match.captured(1).toULongLong(),
                 quint64(reinterpret_cast<quintptr>(QThread::currentThreadId())));
    }

    // A debugging trace is a diagnostic line only while OVDBG_DIAG is exactly "1" or "on" in any case,
    // read at each line.
    void debugTracesOnlyWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("written");
        QTest::newRow("unset") << QByteArray() << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("on") << QByteArray("on") << true;
        QTest::newRow("ON") << QByteArray("ON") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("yes") << QByteArray("yes") << false;
        QTest::newRow("1 and a space") << QByteArray("1 ") << false;
    }
    void debugTracesOnlyWhenAsked()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, written);
        // A null QByteArray marks the "unset" row: the variable is removed there, not set to an
        // empty value.
        if (value.isNull())
            qunsetenv("OVDBG_DIAG");
        else
            qputenv("OVDBG_DIAG", value);
        TraceDebug(QStringLiteral("PG SelectMeshes enter images=1"));
        qunsetenv("OVDBG_DIAG");
        // This line must not appear in any row. With "on" the log holds one line, not two; a
        // setting remembered from the first call would let this one through.
        TraceDebug(QStringLiteral("PG SelectMeshes exit"));
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), written ? 1 : 0);
        // The "] " is the end of the thread id field, so this also checks that a debugging trace
        // takes the diagnostic form.
        if (written)
            QVERIFY2(lines[0].endsWith(QLatin1String("] PG SelectMeshes enter images=1")),
                     qPrintable(lines[0]));
    }

    void nothingIsLoggedWithoutALogFile()
    {
        SetProgramLogFile(nullptr);
        Basic basic;
        basic.Trace(QStringLiteral("lost line"), 2);
        TraceDiag(QStringLiteral("lost diag"));
        QCOMPARE(g_boxes.size(), 1); // the box is still shown
        // Lines traced while no file was set are dropped, not held back: after this only "kept
        // line" is in the log.
        SetProgramLogFile(m_log);
        basic.Trace(QStringLiteral("kept line"));
        QCOMPARE(logLines(), QStringList{"kept line"});
    }

    void followsANewLogFile()
    {
        Basic basic;
        basic.Trace(QStringLiteral("in the first"));
        TraceDiag(QStringLiteral("diag in the first"));
        QFile second(m_dir.filePath(QStringLiteral("second.log")));
        QVERIFY(second.open(QIODevice::ReadWrite | QIODevice::Text));
        SetProgramLogFile(&second);
        basic.Trace(QStringLiteral("in the second"));
        TraceDiag(QStringLiteral("diag in the second"));
        // Put back before the checks, since `second` is a local and a failed check would destroy
        // it while the writer still pointed to it.
        SetProgramLogFile(m_log);
        QCOMPARE(logLines().size(), 2);
        const QString secondText = QString::fromUtf8(testsupport::readFile(second.fileName()));
        QVERIFY(secondText.startsWith(QStringLiteral("in the second\n")));
        QVERIFY(secondText.contains(QStringLiteral("] diag in the second\n")));
    }

    // An empty expected text means that nothing is echoed there. Where a path is shortened, the
    // words before it stay and only the file name is left of it: "Load texture: /a/b/earth.jpg"
    // becomes "Load texture: earth.jpg".
    void echoOnSplashAndWindows_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("onSplash");
        QTest::addColumn<QString>("inWindows");
        QTest::newRow("drive letter path") << "Loading C:/data/stars.cat"
                                           << "Loading stars.cat"
                                           << "Loading stars.cat";
        QTest::newRow("path after colon") << "Load texture: /a/b/earth.jpg"
                                          << "Load texture: earth.jpg"
                                          << "Load texture: earth.jpg";
        QTest::newRow("icons go only to the windows") << "Loading /x/icons/zoom.png"
                                                      << ""
                                                      << "Loading zoom.png";
        QTest::newRow("CP goes only to the windows") << "Loading /x/CP/cp.ini"
                                                     << ""
                                                     << "Loading cp.ini";
        QTest::newRow("video card line") << "Init Video card extensions: GL_ARB"
                                         << ""
                                         << "Init Video card extensions: GL_ARB";
        QTest::newRow("error word, any case") << "ERROR: Can't open file"
                                              << "ERROR: Can't open file"
                                              << "ERROR: Can't open file";
        QTest::newRow("unzip") << "Unzipping pack"
                               << "Unzipping pack"
                               << "Unzipping pack";
        QTest::newRow("make") << "Make meshes"
                              << "Make meshes"
                              << "Make meshes";
        QTest::newRow("none of the words") << "Server used : a/b"
                                           << ""
                                           << "";
        // A web address is no path: shown whole, scheme and folders included.
        QTest::newRow("web address")
            << "ERROR: Download failed http://127.0.0.1:9/datas/cloudtop.jpg (Connection refused)"
            << "ERROR: Download failed http://127.0.0.1:9/datas/cloudtop.jpg (Connection refused)"
            << "ERROR: Download failed http://127.0.0.1:9/datas/cloudtop.jpg (Connection refused)";
    }
    void echoOnSplashAndWindows()
    {
        QFETCH(QString, line);
        QFETCH(QString, onSplash);
        QFETCH(QString, inWindows);

        Basic basic;
        basic.CreateSplash();
        QVERIFY(basic.splash && basic.splash->isVisible());
        // Clears any text left from creating the splash, so an empty message later means that the
        // traced line was not shown.
        basic.splash->clearMessage();

        QWindow logo, loading, downloads;
        logo.show();
        loading.show();
        // Plain QObjects are enough as bridges: setting an undeclared property creates it, and
        // reading one never set gives an invalid QVariant. Names are case-sensitive: the logo and
        // loading windows get "Text", the downloads window "text".
        QObject logoBridge, loadingBridge, downloadsBridge; // downloads window stays hidden
        TraceEchoTargets &targets = TraceEchoWindows();
        targets.screenManagerExists = true;
        targets.logo = {&logo, &logoBridge};
        targets.loading = {&loading, &loadingBridge};
        targets.downloads = {&downloads, &downloadsBridge};

        basic.Trace(line);
        QCOMPARE(basic.splash->message(), onSplash);
        QCOMPARE(logoBridge.property("Text").toString(), inWindows);
        QCOMPARE(loadingBridge.property("Text").toString(), inWindows);
        QVERIFY(!downloadsBridge.property("text").isValid());

        downloads.show();
        basic.Trace(QStringLiteral("Loading pack"));
        QCOMPARE(downloadsBridge.property("text").toString(), QStringLiteral("Loading pack"));
        QVERIFY(!downloadsBridge.property("Text").isValid());
        // The log keeps the line whole even where the echo shortens its path. "Create splash!"
        // comes from CreateSplash() itself.
        QCOMPARE(logLines(), (QStringList{"Create splash!", line, "Loading pack"}));
    }

    // A failure the user need not see is written to the log only: neither the splash nor a window
    // shows it.
    void notShownLineOnlyInTheLog()
    {
        Basic basic;
        basic.CreateSplash();
        basic.splash->clearMessage();
        QWindow loading;
        loading.show();
        QObject bridge;
        TraceEchoTargets &targets = TraceEchoWindows();
        targets.screenManagerExists = true;
        targets.loading = {&loading, &bridge};
        // The word ERROR would normally put this line on the splash and in the windows, so its
        // absence there is due to TraceNotShown alone.
        const QString line =
            QStringLiteral("ERROR: Download failed http://127.0.0.1:9/datas/cloudshi.jpg (x)");
        basic.Trace(line, Basic::TraceNotShown);
        QCOMPARE(basic.splash->message(), QString());
        QVERIFY(!bridge.property("Text").isValid());
        QCOMPARE(logLines(), (QStringList{"Create splash!", line}));
    }

    void noEchoWithoutScreenManager()
    {
        Basic basic;
        QWindow loading;
        loading.show();
        QObject bridge;
        // The window is visible and the line is one that is echoed elsewhere; only
        // screenManagerExists is left unset, so that flag alone holds the echo back.
        TraceEchoWindows().loading = {&loading, &bridge};
        basic.Trace(QStringLiteral("Loading stars"));
        QVERIFY(!bridge.property("Text").isValid());
    }

    void splashLifecycle()
    {
        Basic basic;
        basic.CreateSplash();
        QVERIFY(basic.splashShown);
        QVERIFY(basic.splash);
        QVERIFY(!basic.splash->pixmap().isNull());
        basic.CloseSplash();
        QVERIFY(!basic.splashShown);
        QVERIFY(!basic.splash);
        // A second close does nothing: the log below has a single "Close splash!".
        basic.CloseSplash();
        QCOMPARE(logLines(), (QStringList{"Create splash!", "Close splash!"}));
    }

    void networkWithoutBackendIsNotOffline() { QVERIFY(!IsNetworkOffline()); }
};

// The splash and the windows need a GUI application object, which this macro creates before the
// tests run.
QTEST_MAIN(TraceTest)
#include "test_trace.moc"
