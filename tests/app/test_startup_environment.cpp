// The process environment set before the application object exists and the
// choice and detection of the QtWebView plug-in.
#include "TestSupport.h"
#include "app/DataPaths.h"
#include "app/StartupEnvironment.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A failed QVERIFY returns from this helper only: the test is marked as failed, but the calling
// test function runs on. Callers pass paths in folders that do not exist yet, such as
// "webview/..." in a fresh temporary folder, so they rely on writeFile creating the parents.
void touch(const QString &path)
{
    QVERIFY(testsupport::writeFile(path, "x"));
}

} // namespace

// The tests change state of the whole process: environment variables, library paths and the scene
// graph backend. Each test sets what it depends on before the call and puts it back or unsets it
// at its end, because the next row runs in the same process.
class StartupEnvironmentTest : public QObject
{
    Q_OBJECT
  private slots:
    void environment_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("o3Backend");
        QTest::addColumn<QByteArray>("quickBackend");
        QTest::addColumn<QByteArray>("expectedPlatform");
        QTest::addColumn<bool>("software");
        // A null QByteArray stands for an unset variable. Without a platform "xcb" is filled in,
        // while the next row shows that a platform already given is kept.
        QTest::newRow("unset") << QByteArray() << QByteArray() << QByteArray() << QByteArray("xcb") << false;
        QTest::newRow("wayland stays")
            << QByteArray("wayland") << QByteArray() << QByteArray() << QByteArray("wayland") << false;
        QTest::newRow("O3 software") << QByteArray("offscreen") << QByteArray("software") << QByteArray()
                                     << QByteArray("offscreen") << true;
        // Either variable alone is enough: "opengl" in O3_QML_BACKEND does not overrule "software"
        // in QT_QUICK_BACKEND.
        QTest::newRow("O3 other, Quick software")
            << QByteArray("offscreen") << QByteArray("opengl") << QByteArray("software")
            << QByteArray("offscreen") << true;
        QTest::newRow("capital Software does not count")
            << QByteArray("offscreen") << QByteArray("Software") << QByteArray("Software")
            << QByteArray("offscreen") << false;
    }
    void environment()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, o3Backend);
        QFETCH(QByteArray, quickBackend);
        QFETCH(QByteArray, expectedPlatform);
        QFETCH(bool, software);
        // Null and empty values differ here: null removes the variable, anything else is written,
        // so a value left by the row before cannot leak into this one.
        const auto set = [](const char *name, const QByteArray &value) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM");
        set("QT_QPA_PLATFORM", platform);
        set("O3_QML_BACKEND", o3Backend);
        set("QT_QUICK_BACKEND", quickBackend);
        qunsetenv("QSG_RHI_BACKEND");
        // Starts from the opposite value, so the later check for "1" proves that the call
        // overwrites an existing setting.
        qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "0");

        QQuickWindow::setSceneGraphBackend(QString()); // each row starts from Qt's own choice
        SetStartupEnvironment();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), expectedPlatform);
        QCOMPARE(qgetenv("QSG_RHI_BACKEND"), QByteArray("opengl"));
        QCOMPARE(qgetenv("QT_AUTO_SCREEN_SCALE_FACTOR"), QByteArray("1"));
        // Only "software" or not is compared, so rows expecting false accept whatever other
        // backend name Qt reports, also an empty one.
        QCOMPARE(QQuickWindow::sceneGraphBackend() == QLatin1String("software"), software);
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DisableShaderDiskCache));

        qputenv("QT_QPA_PLATFORM", savedPlatform);
        qunsetenv("O3_QML_BACKEND");
        qunsetenv("QT_QUICK_BACKEND");
    }

    void pluginFiles_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        // An empty name accepts any plug-in file in the webview folder; a given name must match
        // the part after "libqtwebview_".
        QTest::newRow("any plug-in") << QStringList{"webview/libqtwebview_webengine.so"} << "" << true;
        QTest::newRow("named plug-in")
            << QStringList{"webview/libqtwebview_webengine.so"} << "webengine" << true;
        QTest::newRow("other name") << QStringList{"webview/libqtwebview_webengine.so"} << "native" << false;
        QTest::newRow("only debug file")
            << QStringList{"webview/libqtwebview_webengine.so.debug"} << "" << false;
        // The debug suffix is ruled out without regard to case.
        QTest::newRow("debug in upper case")
            << QStringList{"webview/libqtwebview_webengine.so.DEBUG"} << "" << false;
        QTest::newRow("debug beside the real one")
            << QStringList{"webview/libqtwebview_webengine.so.debug", "webview/libqtwebview_webengine.so"}
            << "" << true;
        QTest::newRow("outside the webview folder")
            << QStringList{"libqtwebview_webengine.so"} << "" << false;
        // Writing the file x makes a folder that carries the plug-in's file name, and a folder
        // must not count as a plug-in.
        QTest::newRow("folder, not a file")
            << QStringList{"webview/libqtwebview_webengine.so/x"} << "" << false;
    }
    void pluginFiles()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QTemporaryDir dir;
        for (const QString &file : files)
            touch(dir.filePath(file));
        QCOMPARE(DirectoryHasWebViewPlugin(dir.path(), name), found);
        // An empty folder path finds nothing, whatever the name, rather than searching the current
        // folder.
        QVERIFY(!DirectoryHasWebViewPlugin(QString(), name));
    }

    void pluginChoice_data()
    {
        QTest::addColumn<QByteArray>("imposed");
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("pluginNextToProgram");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("environment wins")
            << QByteArray("native") << QByteArray("webengine") << true << QByteArray("native");
        QTest::newRow("found next to the program")
            << QByteArray() << QByteArray("webengine") << true << QByteArray("webengine");
        // QByteArray("") is empty but not null, so the variable really is set to an empty value,
        // and the setting still decides.
        QTest::newRow("empty environment counts as unset")
            << QByteArray("") << QByteArray("webengine") << true << QByteArray("webengine");
        // The expected null array also matches an unset variable, because QCOMPARE treats null and
        // empty arrays as equal.
        QTest::newRow("not found") << QByteArray() << QByteArray("nosuchview") << false << QByteArray();
        QTest::newRow("Native with spaces") << QByteArray() << QByteArray(" Native ") << true << QByteArray();
        QTest::newRow("no setting") << QByteArray() << QByteArray() << true << QByteArray();
    }
    void pluginChoice()
    {
        QFETCH(QByteArray, imposed);
        QFETCH(QByteArray, setting);
        QFETCH(bool, pluginNextToProgram);
        QFETCH(QByteArray, expected);
        // Must exist before MainSettingsPath() is called, so that the settings file lands in the
        // temporary home and not in the user's own.
        testsupport::TemporaryHome home;
        // A null setting writes no file at all, so "no setting" means a missing settings file, not
        // an empty key.
        if (!setting.isNull())
            QVERIFY(
                testsupport::writeFile(MainSettingsPath(), "[Divers]\nWebView%20plugin=" + setting + "\n"));
        QTemporaryDir programDir;
        // The plug-in goes into "plugins/webview" beside the program, so the folder searched is
        // the program's "plugins" folder.
        if (pluginNextToProgram)
            touch(programDir.filePath("plugins/webview/libqtwebview_webengine.so"));
        if (imposed.isNull())
            qunsetenv("QT_WEBVIEW_PLUGIN");
        else
            qputenv("QT_WEBVIEW_PLUGIN", imposed);

        // No program file is created at this path; only the folder it lies in matters for the
        // search.
        ChooseWebViewPlugin(programDir.filePath("orvalon3"));
        QCOMPARE(qgetenv("QT_WEBVIEW_PLUGIN"), expected);
        qunsetenv("QT_WEBVIEW_PLUGIN");
    }

    // Replaces the library paths with one empty folder, so plug-ins installed with Qt cannot
    // affect the result. The first check gives the state without a plug-in there, the second shows
    // that adding one file changes the answer to true.
    void pluginAvailability()
    {
        QTemporaryDir dir;
        const QStringList savedPaths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths({dir.path()});
        // The application's own folder may hold one; only test what the library path adds.
        const bool besideProgram =
            DirectoryHasWebViewPlugin(QCoreApplication::applicationDirPath(), QString());
        QCOMPARE(IsQtWebViewPluginAvailable(), besideProgram);
        touch(dir.filePath("webview/libqtwebview_native.so"));
        QVERIFY(IsQtWebViewPluginAvailable());
        // The library paths belong to the whole process, so they are put back for whatever runs
        // afterwards.
        QCoreApplication::setLibraryPaths(savedPaths);
    }
};

// Creates a QCoreApplication without a GUI, so no display is needed, and applicationDirPath() and
// libraryPaths() have the application object they work from.
QTEST_GUILESS_MAIN(StartupEnvironmentTest)
#include "test_startup_environment.moc"
