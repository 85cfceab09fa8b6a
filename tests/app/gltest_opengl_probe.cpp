// The version probe on the test display's real renderer (Mesa llvmpipe,
// desktop OpenGL 4.5 core): the chosen default format gives a working context.
#include "app/OpenGLProbe.h"
#include "app/StartupSettings.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtTest>

// The cases share no members but do share process-wide state, the default surface format and the
// probe's report, so their independence rests on init.
class OpenGLProbeRealTest : public QObject
{
    Q_OBJECT
  private slots:
    void init()
    {
        qunsetenv("OVDBG_GL_PROBE");
        StartupSettings defaults;
        // Runs before each case and each data row, so that no row starts from the format a
        // previous one chose.
        QSurfaceFormat::setDefaultFormat(DefaultSurfaceFormat(defaults));
    }

    void probeReportsTheDriversVersion()
    {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        QString description;
        QVERIFY(ProbeOpenGLFormat(format, description));
        // The request was 3.3, yet the text must start with 4: it tells the version obtained, not
        // the one asked for.
        QVERIFY2(description.startsWith("OpenGL 4."), qPrintable(description));

        // Only the version changes, so the refusal can come from nothing else.
        format.setVersion(9, 0);
        QVERIFY(!ProbeOpenGLFormat(format, description));
    }

    // The reports are compared whole: "sonde" marks a version found by probing, "choix du menu"
    // one taken from the menu.
    void picksAWorkingContext_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("report");
        QTest::newRow("auto") << "auto"
                              << "menu 'auto' -> OpenGL 4.3 retenu (sonde, Core)";
        QTest::newRow("gl4.1") << "gl4.1"
                               << "menu 'gl4.1' -> OpenGL 4.1 retenu (choix du menu, Core)";
        QTest::newRow("gl4.3") << "gl4.3"
                               << "menu 'gl4.3' -> OpenGL 4.3 retenu (choix du menu, Core)";
    }
    void picksAWorkingContext()
    {
        QFETCH(QString, menu);
        QFETCH(QString, report);
        StartupSettings settings;
        settings.openGLVersion = menu;
        // Must precede both reads below, since its outcome is checked through the report and the
        // default format.
        settings.ResolveOpenGLVersion();
        QCOMPARE(OpenGLProbeReport(), report);

        const QSurfaceFormat chosen = QSurfaceFormat::defaultFormat();
        QOffscreenSurface surface;
        surface.setFormat(chosen);
        surface.create();
        QOpenGLContext context;
        context.setFormat(chosen);
        QVERIFY(context.create());
        QVERIFY(context.makeCurrent(&surface));
        // Pairs compare major first, then minor; a driver may give more than asked, so 4.5 for a
        // requested 4.1 passes.
        QVERIFY(context.format().version() >= qMakePair(chosen.majorVersion(), chosen.minorVersion()));
        // glGetString gives null without a usable current context.
        QVERIFY(context.functions()->glGetString(GL_VERSION) != nullptr);
        context.doneCurrent();
    }

    // Whether the driver also gives OpenGL ES decides the row; either way a
    // context is retained and the ES attempt is reported.
    void esMenuRetainsAContext()
    {
        StartupSettings settings;
        settings.openGLVersion = QStringLiteral("es3.2");
        settings.ResolveOpenGLVersion();
        const QString report = OpenGLProbeReport();
        // The fallback is matched only up to the parenthesis, as the reason after it depends on
        // the driver.
        QVERIFY2(
            report == "menu 'es3.2' -> ES 3.2 retenu (choix du menu, Core)" ||
                report.startsWith("menu 'es3.2' -> OpenGL 4.3 retenu (sonde, Core) ; es3.2 indisponible ("),
            qPrintable(report));
    }
};

QTEST_MAIN(OpenGLProbeRealTest)
#include "gltest_opengl_probe.moc"
