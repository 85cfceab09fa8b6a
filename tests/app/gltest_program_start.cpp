// The whole program started with a fresh home on the test display: first run,
// data directory, log, session record, the probe report in the log, the glyph
// self-test and a clean end.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class ProgramStartTest : public QObject {
    Q_OBJECT
private:
    QString program() const { return QStringLiteral(ORVALON3_BINARY_DIR "/bin/orvalon3"); }

    // Runs the program until the glyph self-test quits it; returns its debug output.
    QString run(const QString &home, int &exitCode)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("ORVALON_GLYPH_TEST", "");
        environment.remove("OVDBG_GL_PROBE");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program(), {});
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            exitCode = -1;
        } else {
            exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        }
        return QString::fromLocal8Bit(process.readAll());
    }

private slots:
    void firstRunThenSecondRun()
    {
        QVERIFY(QFile::exists(program()));
        QTemporaryDir home;
        const QString data = home.path() + "/Orvalon3";

        int exitCode = 0;
        QString output = run(home.path(), exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        QVERIFY2(output.contains("First run..."), qPrintable(output));
        QVERIFY(output.contains("QT_SCALE_FACTOR 1"));
        // Glyphs of the self-test: Arabic letters come from DejaVu Sans.
        for (const char *codePoint : {"4e2d", "65e5", "6708", "639", "627"})
            QVERIFY2(output.contains(QStringLiteral("[glyph-test] U+ \"%1\" texture ").arg(codePoint)),
                     qPrintable(output));
        QVERIFY2(output.contains(QRegularExpression(R"(\[glyph-test\] U\+ "627" texture true size \d+ x \d+ bearing -?\d+ -?\d+ adv \d+)")),
                 qPrintable(output));
        QVERIFY(output.contains("[glyph-test] done"));

        QVERIFY(QDir(data).exists());
        const QString log = QString::fromUtf8(testsupport::readFile(data + "/orvalon3.log"));
        QVERIFY2(log.contains("Main class constructor\n"), qPrintable(log));
        QVERIFY2(log.contains("Version OpenGL reclamee par le menu 3D : auto ; menu 'auto' -> OpenGL 4.3 retenu (sonde, Core)"),
                 qPrintable(log));
        QVERIFY(log.contains("Close splash!\n"));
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
};

QTEST_GUILESS_MAIN(ProgramStartTest)
#include "gltest_program_start.moc"
