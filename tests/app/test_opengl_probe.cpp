// The choice of the OpenGL version from scripted probe answers: which
// candidate is retained, what becomes the default format and the report text.
#include "app/OpenGLProbe.h"
#include "app/StartupSettings.h"

#include <QGuiApplication>
#include <QtTest>

namespace
{

// Scripted driver: the highest desktop version, whether a core profile is
// refused, and the highest ES version (0.0 when none).
struct ScriptedDriver {
    // A value-initialised driver, as in probeSwitchedOff, is therefore a 4.6 desktop driver with
    // core profiles and no ES.
    int desktopMajor = 4, desktopMinor = 6;
    bool refusesCoreProfile = false;
    int esMajor = 0, esMinor = 0;
};
// The probe is a free function without state of its own, so a test hands it the driver through
// this global before it resolves the version.
ScriptedDriver g_driver;
// Formats asked for, in call order. init() empties the list, so a row sees its own probes and not
// those of the row before.
QStringList g_probed;

// Stands in for a real context creation. It accepts a format when the scripted driver is at least
// as recent, and fills the description with the driver's own version even on refusal; that text is
// what the report shows in brackets, such as "gl4.3 indisponible (OpenGL 4.1)".
bool scriptedProbe(const QSurfaceFormat &format, QString &description)
{
    const bool es = format.renderableType() == QSurfaceFormat::OpenGLES;
    // Recorded before any refusal, so the failed attempts appear in the expected sequences too.
    g_probed << QStringLiteral("%1 %2.%3%4")
                    .arg(es ? "ES" : "GL")
                    .arg(format.majorVersion())
                    .arg(format.minorVersion())
                    .arg(format.profile() == QSurfaceFormat::CoreProfile ? " core" : "");
    if (es && g_driver.esMajor == 0) {
        description = QStringLiteral("pas de contexte");
        return false;
    }
    // A request without a profile passes this test and goes on to the version comparison, which
    // lets the rows tell a refused profile from a version that is too high.
    if (!es && g_driver.refusesCoreProfile && format.profile() == QSurfaceFormat::CoreProfile) {
        description = QStringLiteral("contexte non applicable");
        return false;
    }
    const int major = es ? g_driver.esMajor : g_driver.desktopMajor;
    const int minor = es ? g_driver.esMinor : g_driver.desktopMinor;
    description = QStringLiteral("%1 %2.%3").arg(es ? "ES" : "OpenGL").arg(major).arg(minor);
    // The minor number counts only when the majors are equal: a 4.6 driver accepts 4.3, while ES
    // 3.1 refuses ES 3.2 because 1 < 2.
    return major > format.majorVersion() ||
           (major == format.majorVersion() && minor >= format.minorVersion());
}

QSurfaceFormat baseFormat()
{
    QSurfaceFormat base;
    base.setVersion(3, 3); // differs from every candidate, so a kept base format shows
    base.setProfile(QSurfaceFormat::CoreProfile);
    // These attributes have nothing to do with the version; choosesRow checks that samples and
    // stencil survive the choice.
    base.setDepthBufferSize(24);
    base.setStencilBufferSize(8);
    base.setSamples(4);
    return base;
}

} // namespace

class OpenGLProbeTest : public QObject
{
    Q_OBJECT
  private slots:
    void initTestCase() { SetOpenGLProbeFunction(scriptedProbe); }
    void cleanupTestCase() { SetOpenGLProbeFunction(nullptr); }
    // Qt Test calls this before each test function and again before each data row.
    void init()
    {
        // A value inherited from the shell or left by a probeSwitchedOff row would otherwise
        // decide whether the probe runs.
        qunsetenv("OVDBG_GL_PROBE");
        g_probed.clear();
        // The default format is global to the process: without this reset, the format chosen by
        // one row would be the base of the next.
        QSurfaceFormat::setDefaultFormat(baseFormat());
    }

    // A row gives the menu id and the scripted driver, then what must come out: the report text,
    // the resulting default format and the exact sequence of probes.
    void choosesRow_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("desktopMajor");
        QTest::addColumn<int>("desktopMinor");
        QTest::addColumn<bool>("refusesCore");
        QTest::addColumn<int>("esMajor");
        QTest::addColumn<int>("esMinor");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("defaultFormat");
        QTest::addColumn<QStringList>("probed");

        QTest::newRow("auto, desktop 4.6")
            << "auto" << 4 << 6 << false << 0 << 0 << "menu 'auto' -> OpenGL 4.3 retenu (sonde, Core)"
            << "GL 4.3 core" << QStringList{"GL 4.3 core"};
        QTest::newRow("empty menu counts as auto")
            << "" << 4 << 6 << false << 0 << 0 << "menu 'auto' -> OpenGL 4.3 retenu (sonde, Core)"
            << "GL 4.3 core" << QStringList{"GL 4.3 core"};
        // 4.3 would work on this driver, but the menu's version is tried first and ends the
        // search. The report says "choix du menu" here and "sonde" for an automatic choice.
        QTest::newRow("gl4.1, desktop 4.6") << "gl4.1" << 4 << 6 << false << 0 << 0
                                            << "menu 'gl4.1' -> OpenGL 4.1 retenu (choix du menu, Core)"
                                            << "GL 4.1 core" << QStringList{"GL 4.1 core"};
        QTest::newRow("gl4.3, desktop 4.6") << "gl4.3" << 4 << 6 << false << 0 << 0
                                            << "menu 'gl4.3' -> OpenGL 4.3 retenu (choix du menu, Core)"
                                            << "GL 4.3 core" << QStringList{"GL 4.3 core"};
        // 4.3 fails with the core profile and again without one, since 1 < 3 both times; then 4.1
        // core passes. The two failed attempts give a single entry in the report.
        QTest::newRow("auto, desktop 4.1 only")
            << "auto" << 4 << 1 << false << 0 << 0
            << "menu 'auto' -> OpenGL 4.1 retenu (sonde, Core) ; gl4.3 indisponible (OpenGL 4.1)"
            << "GL 4.1 core" << QStringList{"GL 4.3 core", "GL 4.3", "GL 4.1 core"};
        // An ES candidate is probed once, having no second attempt without a profile. Its failure
        // leads to the automatic search, and the report keeps the reason.
        QTest::newRow("es3.2 without ES")
            << "es3.2" << 4 << 6 << false << 0 << 0
            << "menu 'es3.2' -> OpenGL 4.3 retenu (sonde, Core) ; es3.2 indisponible (pas de contexte)"
            << "GL 4.3 core" << QStringList{"ES 3.2", "GL 4.3 core"};
        QTest::newRow("es3.1 with ES 3.2")
            << "es3.1" << 4 << 6 << false << 3 << 2 << "menu 'es3.1' -> ES 3.1 retenu (choix du menu, Core)"
            << "ES 3.1" << QStringList{"ES 3.1"};
        QTest::newRow("es3.2 with ES 3.1 only")
            << "es3.2" << 4 << 6 << false << 3 << 1
            << "menu 'es3.2' -> OpenGL 4.3 retenu (sonde, Core) ; es3.2 indisponible (ES 3.1)"
            << "GL 4.3 core" << QStringList{"ES 3.2", "GL 4.3 core"};
        // Both desktop candidates fail in both forms, and ES is not tried by the automatic search.
        // The base format stays, which the suffix "base" in the expected text proves.
        QTest::newRow("auto, driver limited to 3.3")
            << "auto" << 3 << 3 << false << 0 << 0
            << "menu 'auto' : aucune version testee disponible, format conserve ; gl4.3 indisponible (OpenGL "
               "3.3) ; "
               "gl4.1 indisponible (OpenGL 3.3)"
            << "GL 3.3 core base" << QStringList{"GL 4.3 core", "GL 4.3", "GL 4.1 core", "GL 4.1"};
        QTest::newRow("unknown menu id, driver limited to 3.3")
            << "gl9.9" << 3 << 3 << false << 0 << 0
            << "menu 'gl9.9' : aucune version testee disponible, format conserve ; gl4.3 indisponible "
               "(OpenGL 3.3) ; "
               "gl4.1 indisponible (OpenGL 3.3)"
            << "GL 3.3 core base" << QStringList{"GL 4.3 core", "GL 4.3", "GL 4.1 core", "GL 4.1"};
        // The menu's 4.3 is probed twice, then the automatic search runs in full and probes it
        // twice more before 4.1, hence six probes and gl4.3 named twice. Unlike "auto", an
        // explicit known choice is still applied when nothing was confirmed.
        QTest::newRow("gl4.3, driver limited to 3.3")
            << "gl4.3" << 3 << 3 << false << 0 << 0
            << "menu 'gl4.3' applique sans confirmation de la sonde, version bornee par le pilote ; gl4.3 "
               "indisponible "
               "(OpenGL 3.3) ; gl4.3 indisponible (OpenGL 3.3) ; gl4.1 indisponible (OpenGL 3.3)"
            << "GL 4.3 core"
            << QStringList{"GL 4.3 core", "GL 4.3", "GL 4.3 core", "GL 4.3", "GL 4.1 core", "GL 4.1"};
        QTest::newRow("core refused, no profile accepted")
            << "auto" << 4 << 6 << true << 0 << 0 << "menu 'auto' -> OpenGL 4.3 retenu (sonde, sans profil)"
            << "GL 4.3" << QStringList{"GL 4.3 core", "GL 4.3"};
        // The second attempt without a profile also serves a menu choice: 4.1 is kept rather than
        // giving way to 4.3.
        QTest::newRow("gl4.1, core refused")
            << "gl4.1" << 4 << 6 << true << 0 << 0
            << "menu 'gl4.1' -> OpenGL 4.1 retenu (choix du menu, sans profil)"
            << "GL 4.1" << QStringList{"GL 4.1 core", "GL 4.1"};
    }
    void choosesRow()
    {
        QFETCH(QString, menu);
        QFETCH(int, desktopMajor);
        QFETCH(int, desktopMinor);
        QFETCH(bool, refusesCore);
        QFETCH(int, esMajor);
        QFETCH(int, esMinor);
        QFETCH(QString, report);
        QFETCH(QString, defaultFormat);
        QFETCH(QStringList, probed);

        // The values follow the member order of ScriptedDriver and must be in place before the
        // resolution calls the probe.
        g_driver = {desktopMajor, desktopMinor, refusesCore, esMajor, esMinor};
        StartupSettings settings;
        settings.openGLVersion = menu;
        settings.ResolveOpenGLVersion();
        QCOMPARE(OpenGLProbeReport(), report);
        QCOMPARE(g_probed, probed);

        const QSurfaceFormat chosen = QSurfaceFormat::defaultFormat();
        const bool es = chosen.renderableType() == QSurfaceFormat::OpenGLES;
        // Written in the same form as the entries of g_probed, so both columns of a row read
        // alike.
        QString described = QStringLiteral("%1 %2.%3%4")
                                .arg(es ? "ES" : "GL")
                                .arg(chosen.majorVersion())
                                .arg(chosen.minorVersion())
                                .arg(chosen.profile() == QSurfaceFormat::CoreProfile ? " core" : "");
        // The comparison covers the whole format, so the suffix appears only when nothing at all
        // was changed.
        if (chosen == baseFormat())
            described += " base";
        QCOMPARE(described, defaultFormat);
        // Whatever was chosen keeps the rest of the base format.
        QCOMPARE(chosen.samples(), 4);
        QCOMPARE(chosen.stencilBufferSize(), 8);
    }

    void probeSwitchedOff_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("probes");
        QTest::newRow("0") << QByteArray("0") << false;
        // The switch is the exact text "0", not a number equal to zero, so "00" leaves the probe
        // on.
        QTest::newRow("00") << QByteArray("00") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("empty") << QByteArray("") << true;
    }
    void probeSwitchedOff()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, probes);
        g_driver = {};
        qputenv("OVDBG_GL_PROBE", value);
        StartupSettings settings;
        settings.openGLVersion = QStringLiteral("gl4.3");
        settings.ResolveOpenGLVersion();
        // The recorded calls show directly whether the probe ran, independently of the report's
        // wording.
        QCOMPARE(!g_probed.isEmpty(), probes);
        if (!probes) {
            QCOMPARE(OpenGLProbeReport(),
                     QStringLiteral("sonde coupee par OVDBG_GL_PROBE=0, format conserve"));
            // The menu asked for gl4.3, yet with the probe off even that choice is not applied and
            // the 3.3 base remains.
            QCOMPARE(QSurfaceFormat::defaultFormat(), baseFormat());
        }
    }

    void menuLists()
    {
        // Ids and labels are parallel lists: an entry's position links the stored id to the text
        // shown, so both must change together.
        QCOMPARE(OpenGLVersionMenuIds(), (QStringList{"auto", "gl4.3", "gl4.1", "es3.2", "es3.1"}));
        QCOMPARE(OpenGLVersionMenuLabels(),
                 (QStringList{"Auto (highest available)", "OpenGL 4.3", "OpenGL 4.1 (reference)",
                              "OpenGL ES 3.2", "OpenGL ES 3.1"}));
    }

    void candidateFormat()
    {
        const OpenGLCandidate *rows = OpenGLCandidates();
        QCOMPARE(OpenGLCandidateCount(), 4);
        // The candidates follow the menu order without "auto", so row 2 is ES 3.2. The base asks
        // for a core profile, which the ES format must drop.
        const QSurfaceFormat es = CandidateFormat(rows[2], baseFormat());
        QCOMPARE(es.renderableType(), QSurfaceFormat::OpenGLES);
        QCOMPARE(es.version(), qMakePair(3, 2));
        QCOMPARE(es.profile(), QSurfaceFormat::NoProfile);
        QCOMPARE(es.samples(), 4);
        // Starting from the ES format shows that renderable type and profile are set afresh and
        // not inherited from the base.
        const QSurfaceFormat gl = CandidateFormat(rows[0], es);
        QCOMPARE(gl.renderableType(), QSurfaceFormat::OpenGL);
        QCOMPARE(gl.version(), qMakePair(4, 3));
        QCOMPARE(gl.profile(), QSurfaceFormat::CoreProfile);
    }

    void versionString_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("desktop") << QByteArray("4.6 (Core Profile) Mesa 23.2") << 4 << 6;
        QTest::newRow("ES") << QByteArray("OpenGL ES 3.2 Mesa 23.2") << 3 << 2;
        QTest::newRow("three parts") << QByteArray("4.5.0 NVIDIA 535.1") << 4 << 5;
        // The minor number is read whole: taking a single digit would give 3.1.
        QTest::newRow("two-digit minor") << QByteArray("3.10") << 3 << 10;
        QTest::newRow("no dot after the number") << QByteArray("OpenGL 4 beta") << 0 << 0;
        QTest::newRow("empty") << QByteArray() << 0 << 0;
    }
    void versionString()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, major);
        QFETCH(int, minor);
        // Starting from -1 shows that the parser writes 0 itself when the text holds no version.
        int gotMajor = -1;
        int gotMinor = -1;
        ParseOpenGLVersionString(text, gotMajor, gotMinor);
        QCOMPARE(gotMajor, major);
        QCOMPARE(gotMinor, minor);
    }
};

QTEST_MAIN(OpenGLProbeTest)
#include "test_opengl_probe.moc"
