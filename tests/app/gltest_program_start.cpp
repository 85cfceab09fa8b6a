// The whole program started with a fresh home on the test display: first run,
// data directory, log, session record, the probe report in the log, the glyph
// self-test and a clean end; SIGINT and SIGTERM end it as cleanly. It runs under a window
// manager, as a desktop user's program does: the first window fills the screen.
#include "E2EHome.h"
#include "TestSupport.h"
#include "app/MainWindowDefaults.h"
#include "catalogues/FileManager.h"
#include "view/OnlineParameters.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>

class ProgramStartTest : public QObject
{
    Q_OBJECT
  private:
    static QString program() { return QStringLiteral(ORVALON3_BINARY_DIR "/bin/orvalon3"); }

    // Starts the program with the home folder; with the glyph self-test it quits by itself. The extra
    // variables are added to its environment.
    static void start(QProcess &process, const QString &home, bool glyphTest,
                      const QList<QPair<QString, QString>> &extra = {})
    {
        // A cache copy of the online parameters: without network a first start then reads it instead
        // of stopping on the box that says the internet cannot be reached.
        const QString cache = home + "/Orvalon3/cache/indice.dat";
        if (!QFile::exists(cache)) {
            const QString source = home + "/v-source.ini";
            QVERIFY(testsupport::writeFile(source, "[General]\nver_lin=3.0.316\n"));
            QVERIFY(QDir().mkpath(home + "/Orvalon3/cache"));
            FileManager files;
            QVERIFY(onlineparams::StoreCache(files, source, cache));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        if (glyphTest)
            environment.insert("ORVALON_GLYPH_TEST", "");
        else
            environment.remove("ORVALON_GLYPH_TEST");
        environment.remove("OVDBG_GL_PROBE");
        for (const auto &[name, value] : extra)
            environment.insert(name, value);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program(), {});
    }

    // Runs the program until the glyph self-test quits it; returns its debug output.
    QString run(const QString &home, int &exitCode)
    {
        QProcess process;
        start(process, home, true);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            exitCode = -1;
        } else {
            exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        }
        return QString::fromLocal8Bit(process.readAll());
    }

    // The standard output of a command (empty when it fails).
    static QString command(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            return QString();
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }
    // The number after "name:" in xwininfo's output; -1 when missing.
    static int field(const QString &info, const QString &name)
    {
        const QRegularExpression line("^\\s*" + QRegularExpression::escape(name) + ":\\s*(-?\\d+)",
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = line.match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    static QString describe(const QList<QRect> &windows)
    {
        QStringList parts;
        for (const QRect &w : windows)
            parts << QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height());
        return parts.join(QStringLiteral("; "));
    }

  private slots:
    void firstRunThenSecondRun()
    {
        QVERIFY(QFile::exists(program()));
        QTemporaryDir home;
        const QString data = home.path() + "/Orvalon3";
        QVERIFY(e2e::MakeDataDirectory(home.path()));

        int exitCode = 0;
        QString output = run(home.path(), exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        QVERIFY2(output.contains("First run..."), qPrintable(output));
        QVERIFY(output.contains("QT_SCALE_FACTOR 1"));
        // Glyphs of the self-test: the Arabic letters come from the first font of the list that has them.
        for (const char *codePoint : {"4e2d", "65e5", "6708", "639", "627"})
            QVERIFY2(output.contains(QStringLiteral("[glyph-test] U+ \"%1\" texture ").arg(codePoint)),
                     qPrintable(output));
        QVERIFY2(output.contains(QRegularExpression(
                     R"(\[glyph-test\] U\+ "627" texture true size \d+ x \d+ bearing -?\d+ -?\d+ adv \d+)")),
                 qPrintable(output));
        QVERIFY(output.contains("[glyph-test] done"));

        QVERIFY(QDir(data).exists());
        const QString log = QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"));
        QVERIFY2(log.contains("Main class constructor\n"), qPrintable(log));
        QVERIFY2(log.contains("Version OpenGL reclamee par le menu 3D : auto ; menu 'auto' -> OpenGL 4.3 "
                              "retenu (sonde, Core)"),
                 qPrintable(log));
        QVERIFY(log.contains("Close splash!\n"));
        // The TLS library's versions are logged once the first sky is drawn, not before it: asking for
        // them loads the library.
        const qsizetype drawn = log.indexOf("Framebuffer par defaut");
        const qsizetype tls = log.indexOf(QSslSocket::sslLibraryVersionString() + QLatin1Char('\n'));
        QVERIFY2(
            drawn >= 0 && tls > drawn,
            qPrintable(QStringLiteral("first frame at %1, TLS line at %2\n%3").arg(drawn).arg(tls).arg(log)));
        // Clean end: the session record was closed and renamed.
        QVERIFY(!QFile::exists(data + "/crash/session.flag"));
        QVERIFY(testsupport::readFile(data + "/crash/last-session.txt").contains("clean_exit="));
        QVERIFY(testsupport::readFile(data + "/crash/qt-messages.log").contains("[glyph-test] done"));

        // Second start: not a first run any more, no crash report.
        output = run(home.path(), exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        QVERIFY2(!output.contains("First run..."), qPrintable(output));
        QVERIFY(!QFile::exists(data + "/orvalon3.previous.log"));
        QVERIFY(!QFile::exists(data + "/crash/pending.txt"));
    }

    // A user's start (no variable that turns Qt's shader cache off) links its shader programs from
    // their sources: no program binaries are left under the home's cache folder (a program linked from
    // them holds no shader objects, and the start, which tells the variant programs it built by theirs,
    // would leave those unlinked).
    void noShaderProgramBinariesKept()
    {
        QTemporaryDir home;
        QVERIFY(e2e::MakeDataDirectory(home.path()));
        QProcess process;
        start(process, home.path(), true, {{"QT_DISABLE_SHADER_DISK_CACHE", "0"}});
        QVERIFY(process.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains("[glyph-test] done"), qPrintable(output));
        QStringList kept;
        QDirIterator entries(home.path() + "/.cache", {"qtshadercache*"}, QDir::Dirs | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            kept << entries.next();
        QVERIFY2(kept.isEmpty(), qPrintable(kept.join('\n')));
    }

    // A second start on the data directory of a running program says so and leaves, touching
    // nothing of the running one: no crash report of a session that is still alive, its log and
    // session record as they were.
    void secondInstanceLeaves()
    {
        QTemporaryDir home;
        const QString data = home.path() + "/Orvalon3";
        const QString log = data + "/orvalon3.log";
        QVERIFY(e2e::MakeDataDirectory(home.path()));

        QProcess first;
        start(first, home.path(), false);
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::readFile(log).contains("Close splash!\n"), 60000);
        QVERIFY(QFile::exists(data + "/crash/session.flag"));

        QProcess second;
        start(second, home.path(), false);
        QVERIFY(second.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(second.readAll());
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(output.contains(
                     QStringLiteral("Orvalon3 is already running with the data directory %1 (process %2)")
                         .arg(data)
                         .arg(first.processId())),
                 qPrintable(output));
        QVERIFY(!QFile::exists(data + "/orvalon3.previous.log"));
        QVERIFY(!QFile::exists(data + "/crash/pending.txt"));
        QVERIFY(QFile::exists(data + "/crash/session.flag"));
        QVERIFY(!testsupport::readFile(log).contains("PLANTAGE"));
        QCOMPARE(first.state(), QProcess::Running);

        QCOMPARE(::kill(pid_t(first.processId()), SIGTERM), 0);
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);
        // The lock went with the first program: the next start runs.
        int exitCode = 0;
        const QString next = run(home.path(), exitCode);
        QVERIFY2(exitCode == 0, qPrintable(next));
        QVERIFY(!QFile::exists(data + "/crash/pending.txt"));
    }

    // A first start under a window manager opens the main window maximised on the screen's area
    // (not a small window in a corner), with the home box inside it; the state is saved for the next
    // start.
    void firstWindowFillsTheScreen()
    {
        const QString root = command("xwininfo", {"-root"});
        const QSize screen(field(root, "Width"), field(root, "Height"));
        QVERIFY2(screen.width() > 0 && screen.height() > 0, qPrintable(root));
        QTemporaryDir home;
        const QString data = home.path() + "/Orvalon3";
        QVERIFY(e2e::MakeDataDirectory(home.path()));

        QProcess process;
        start(process, home.path(), false);
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::readFile(data + "/orvalon3.log").contains("Close splash!\n"),
                                 60000);
        // The windows of the process as the X server has them, largest first.
        QList<QRect> windows;
        const auto shownWindows = [&] {
            windows.clear();
            const QString ids = command(
                "xdotool", {"search", "--onlyvisible", "--pid", QString::number(process.processId())});
            for (const QString &id : ids.split('\n', Qt::SkipEmptyParts)) {
                const QString info = command("xwininfo", {"-id", id.trimmed()});
                windows << QRect(field(info, "Absolute upper-left X"), field(info, "Absolute upper-left Y"),
                                 field(info, "Width"), field(info, "Height"));
            }
            std::sort(windows.begin(), windows.end(), [](const QRect &a, const QRect &b) {
                return a.width() * a.height() > b.width() * b.height();
            });
            return windows.size() >= 2 && windows.first().width() >= screen.width() - 10 &&
                   windows.first().height() >= screen.height() - 80;
        };
        // The main window and the home box over it (each look asks the X server, so the wait is
        // counted on the clock, not in looks).
        const QDeadlineTimer deadline(60000);
        bool filled = false;
        while (!(filled = shownWindows()) && !deadline.hasExpired())
            QTest::qWait(250);
        QVERIFY2(filled, qPrintable(QStringLiteral("screen %1x%2, windows %3")
                                        .arg(screen.width())
                                        .arg(screen.height())
                                        .arg(describe(windows))));
        QVERIFY2(windows.first().contains(windows.at(1)), qPrintable(describe(windows)));
        QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
        QVERIFY(process.waitForFinished(30000));
        QVERIFY(testsupport::readFile(data + "/orvalon3.ini").contains("Main is maximized=true"));

        // Started again, the window is made normal as a user does, with a double click on its title
        // bar: it takes the first start's normal place and size (not the toolkit's 640 x 480), which
        // the settings then keep.
        QProcess again;
        start(again, home.path(), false);
        QVERIFY(again.waitForStarted());
        QString mainId;
        const auto mainWindow = [&] {
            const QString ids =
                command("xdotool", {"search", "--onlyvisible", "--pid", QString::number(again.processId())});
            QRect largest;
            for (const QString &id : ids.split('\n', Qt::SkipEmptyParts)) {
                const QString info = command("xwininfo", {"-id", id.trimmed()});
                const QRect r(field(info, "Absolute upper-left X"), field(info, "Absolute upper-left Y"),
                              field(info, "Width"), field(info, "Height"));
                if (r.width() * r.height() > largest.width() * largest.height()) {
                    largest = r;
                    mainId = id.trimmed();
                }
            }
            return largest;
        };
        const QDeadlineTimer shown(60000);
        QRect main;
        while ((main = mainWindow()).width() < screen.width() - 10 && !shown.hasExpired())
            QTest::qWait(250);
        QVERIFY2(main.width() >= screen.width() - 10, qPrintable(describe({main})));
        const qsizetype logBefore = testsupport::readFile(data + "/orvalon3.log").size();
        command("xdotool", {"mousemove", QString::number(main.center().x()), QString::number(main.top() - 8),
                            "click", "--repeat", "2", "--delay", "80", "1"});
        const QRect normal(MainWindowDefaults::kPosX, MainWindowDefaults::kPosY, MainWindowDefaults::kDimX,
                           MainWindowDefaults::kDimY);
        const QDeadlineTimer madeNormal(30000);
        while ((main = mainWindow()).size() != normal.size() && !madeNormal.hasExpired())
            QTest::qWait(250);
        QCOMPARE(main.size(), normal.size());
        // Openbox gives the window its new size first and writes the state that says "no longer
        // maximised" after it: the program learns it from that state, so the end waits for it.
        const auto stillMaximized = [&] {
            return command("xprop", {"-id", mainId, "_NET_WM_STATE"}).contains("MAXIMIZED");
        };
        const QDeadlineTimer stateWritten(30000);
        while (stillMaximized() && !stateWritten.hasExpired())
            QTest::qWait(250);
        QVERIFY(!stillMaximized());
        // ... and the program has taken it (on a loaded machine its event may still wait in its queue
        // when the state is on the X server; a SIGTERM then ends it first).
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::readFile(data + "/orvalon3.log")
                                     .mid(logBefore)
                                     .contains("WindowStateChange: normal"),
                                 30000);
        QCOMPARE(::kill(pid_t(again.processId()), SIGTERM), 0);
        QVERIFY(again.waitForFinished(30000));
        const QByteArray saved = testsupport::readFile(data + "/orvalon3.ini");
        QVERIFY(saved.contains("Main is maximized=false"));
        QVERIFY(saved.contains("Main box dimx=800"));
        QVERIFY(saved.contains("Main box dimy=600"));
    }

    // A driver older than OpenGL 3.3 (Mesa made to offer OpenGL 3.0 and GLSL 1.30): the program says
    // so in its message boxes, each answered with the Return key as a user would, and then ends by
    // itself with its session closed cleanly, instead of drawing with shaders it could not build.
    void oldDriverIsRefusedAndTheProgramEnds()
    {
        QTemporaryDir home;
        const QString data = home.path() + "/Orvalon3";
        QVERIFY(e2e::MakeDataDirectory(home.path()));
        QProcess process;
        start(process, home.path(), false,
              {{"MESA_GL_VERSION_OVERRIDE", "3.0"}, {"MESA_GLSL_VERSION_OVERRIDE", "130"}});
        QVERIFY(process.waitForStarted());
        // The boxes are the program's small windows; each is activated and answered in turn.
        int answered = 0;
        const QDeadlineTimer deadline(120000);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            const QString ids = command(
                "xdotool", {"search", "--onlyvisible", "--pid", QString::number(process.processId())});
            for (const QString &id : ids.split('\n', Qt::SkipEmptyParts)) {
                const QString info = command("xwininfo", {"-id", id.trimmed()});
                if (field(info, "Width") <= 0 || field(info, "Width") >= 800)
                    continue;
                command("xdotool", {"windowactivate", "--sync", id.trimmed()});
                command("xdotool", {"key", "--clearmodifiers", "Return"});
                ++answered;
            }
            process.waitForFinished(250);
        }
        const QString output = QString::fromLocal8Bit(process.readAll());
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            QFAIL(qPrintable("the program did not end; " + QString::number(answered) + " boxes answered\n" +
                             output.right(3000)));
        }
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(output.right(3000)));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY2(answered >= 2, qPrintable(QString::number(answered)));

        const QString log = QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"));
        for (const char *line :
             {"Unsupported graphics processor: GLSL v1.30 found, version 3.3 is required.\n"
              "Graphics processor reported: llvmpipe",
              "OpenGL 3.3 and later is required for this application to run.\n",
              "Program stop asked, end in 250 ms\n", "Main shaders link Error\n",
              "QOrvalon3View Class destruction\n"})
            QVERIFY2(log.contains(QLatin1String(line)),
                     qPrintable(QLatin1String(line) + "\n" + log.right(3000)));
        // Not a crash: the session record was closed, and the next start offers no report.
        QVERIFY(!QFile::exists(data + "/crash/session.flag"));
        QVERIFY(testsupport::readFile(data + "/crash/last-session.txt").contains("clean_exit="));
    }

    void quitSignalEndsCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
        QTest::newRow("SIGTERM (logout)") << int(SIGTERM);
    }

    // A quit signal is the same orderly end as closing the window: settings
    // saved, session marked clean, and no crash report at the next start.
    void quitSignalEndsCleanly()
    {
        QFETCH(int, signal);
        QTemporaryDir home;
        const QString data = home.path() + "/Orvalon3";
        const QString log = data + "/orvalon3.log";
        QVERIFY(e2e::MakeDataDirectory(home.path()));

        QProcess process;
        start(process, home.path(), false);
        QVERIFY(process.waitForStarted());
        // The main window is shown (the handlers are installed before it is made).
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::readFile(log).contains("Close splash!\n"), 60000);
        QVERIFY(QFile::exists(data + "/crash/session.flag"));
        const QDateTime sent = QDateTime::currentDateTime();
        QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
        QVERIFY(process.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QCOMPARE(process.exitCode(), 0);

        const QString signalName = signal == SIGINT ? "SIGINT" : "SIGTERM";
        QVERIFY2(output.contains("Signal " + signalName + " received: orderly end of the program"),
                 qPrintable(output));
        // The view's destructor ran and saved the settings.
        const QString logText = QString::fromUtf8(testsupport::readFile(log));
        QVERIFY2(logText.contains("QOrvalon3View Class destruction\n"), qPrintable(logText));
        QVERIFY(QFileInfo(data + "/orvalon3.ini").lastModified() >= sent.addMSecs(-10));
        QVERIFY(!QFile::exists(data + "/crash/session.flag"));
        QVERIFY(testsupport::readFile(data + "/crash/last-session.txt").contains("clean_exit="));

        // The next start offers no crash report.
        int exitCode = 0;
        const QString next = run(home.path(), exitCode);
        QVERIFY2(exitCode == 0, qPrintable(next));
        QVERIFY(!QFile::exists(data + "/orvalon3.previous.log"));
        QVERIFY(!QFile::exists(data + "/crash/pending.txt"));
        QVERIFY2(!testsupport::readFile(log).contains("PLANTAGE"), qPrintable(next));
    }
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "gltest_program_start.moc"
