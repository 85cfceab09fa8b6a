/*
 * Turns the start-up settings into a surface format, then finds by trial which OpenGL version the
 * machine gives. DefaultSurfaceFormat builds the base; ResolveOpenGLVersion varies it per
 * candidate with CandidateFormat, tests each through the installed probe function, and makes the
 * first success Qt's default format. That default and the report text are its only results, kept
 * in process-wide state without locking. A context created before the choice is made does not
 * benefit from it.
 */
#include "app/OpenGLProbe.h"

#include "app/StartupSettings.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <cctype>
#include <iterator>

#ifndef GL_MAJOR_VERSION
#define GL_MAJOR_VERSION 0x821B
#endif
#ifndef GL_MINOR_VERSION
#define GL_MINOR_VERSION 0x821C
#endif

namespace
{

// The table feeds the menu ids and the labels in the same order, so both lists keep matching
// indexes. ResolveOpenGLVersion looks up "gl4.3" and "gl4.1" by id and uses the rows without a
// null test: these two ids must stay.
const OpenGLCandidate kCandidates[] = {
    {"gl4.3", QSurfaceFormat::OpenGL, 4, 3, "OpenGL 4.3"},
    {"gl4.1", QSurfaceFormat::OpenGL, 4, 1, "OpenGL 4.1 (reference)"},
    {"es3.2", QSurfaceFormat::OpenGLES, 3, 2, "OpenGL ES 3.2"},
    {"es3.1", QSurfaceFormat::OpenGLES, 3, 1, "OpenGL ES 3.1"},
};

QString g_probeReport;
// Null stands for ProbeOpenGLFormat; the substitution is made at the moment of use in
// ResolveOpenGLVersion.
OpenGLProbeFunction g_probe = nullptr;

const OpenGLCandidate *findCandidate(const QString &menuId)
{
    for (const OpenGLCandidate &candidate : kCandidates) {
        if (menuId == QLatin1String(candidate.menuId))
            return &candidate;
    }
    return nullptr;
}

// An unknown or empty name falls through to double buffering, so a damaged setting still gives a
// usable format.
QSurfaceFormat::SwapBehavior swapBehaviorFromName(const QString &name)
{
    if (name == QLatin1String("DefaultSwapBehavior"))
        return QSurfaceFormat::DefaultSwapBehavior;
    if (name == QLatin1String("SingleBuffer"))
        return QSurfaceFormat::SingleBuffer;
    if (name == QLatin1String("TripleBuffer"))
        return QSurfaceFormat::TripleBuffer;
    return QSurfaceFormat::DoubleBuffer;
}

QString apiWord(QSurfaceFormat::RenderableType type)
{
    return type == QSurfaceFormat::OpenGLES ? QStringLiteral("ES") : QStringLiteral("OpenGL");
}

} // namespace

const OpenGLCandidate *OpenGLCandidates()
{
    return kCandidates;
}

int OpenGLCandidateCount()
{
    return int(std::size(kCandidates));
}

QSurfaceFormat DefaultSurfaceFormat(const StartupSettings &settings)
{
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    // Text that is not a whole decimal number gives 0 samples, that is no multisampling: "2" asks
    // for 2, "2x" or an empty text for 0.
    bool ok = false;
    const int samples = settings.multisampling.toInt(&ok, 10);
    format.setSamples(ok ? samples : 0);
    format.setVersion(4, 1);
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setOption(QSurfaceFormat::DebugContext);
    format.setSwapBehavior(swapBehaviorFromName(settings.buffer));
    format.setSwapInterval(settings.vSync ? 1 : 0);
    return format;
}

QSurfaceFormat CandidateFormat(const OpenGLCandidate &candidate, const QSurfaceFormat &base)
{
    QSurfaceFormat format = base;
    format.setRenderableType(candidate.renderableType);
    format.setVersion(candidate.major, candidate.minor);
    // Profiles exist for desktop OpenGL only. Everything else, such as samples, depth and swap
    // behaviour, stays as in base.
    format.setProfile(candidate.renderableType == QSurfaceFormat::OpenGL ? QSurfaceFormat::CoreProfile
                                                                         : QSurfaceFormat::NoProfile);
    return format;
}

void ParseOpenGLVersionString(const QByteArray &version, int &major, int &minor)
{
    // Both outputs are cleared first, so an early return leaves 0.0, which ProbeOpenGLFormat takes
    // as "not readable".
    major = 0;
    minor = 0;
    qsizetype i = 0;
    // Leading words are skipped up to the first digit. For "OpenGL ES 3.2 Mesa 23.2" that is the
    // 3, giving major 3 and minor 2; the later 23.2 is not reached.
    while (i < version.size() && !std::isdigit(static_cast<unsigned char>(version[i])))
        ++i;
    qsizetype start = i;
    while (i < version.size() && std::isdigit(static_cast<unsigned char>(version[i])))
        ++i;
    // The first number must be followed by a dot: "46" leaves 0.0. With "4." the major is 4 and
    // the minor, read from no digits, is 0.
    if (i == start || i >= version.size() || version[i] != '.')
        return;
    major = version.mid(start, i - start).toInt();
    start = ++i;
    while (i < version.size() && std::isdigit(static_cast<unsigned char>(version[i])))
        ++i;
    minor = version.mid(start, i - start).toInt();
}

bool ProbeOpenGLFormat(const QSurfaceFormat &format, QString &description)
{
    // Only type, version and profile are taken from the format under test. Samples and swap
    // settings are not tried, so a success says nothing about them.
    QSurfaceFormat probe;
    probe.setRenderableType(format.renderableType());
    probe.setVersion(format.majorVersion(), format.minorVersion());
    probe.setProfile(format.profile());
    probe.setDepthBufferSize(24);
    probe.setStencilBufferSize(8);

    QOffscreenSurface surface;
    surface.setFormat(probe);
    surface.create();
    if (!surface.isValid()) {
        description = QStringLiteral("surface hors ecran refusee");
        return false;
    }
    QOpenGLContext context;
    context.setFormat(probe);
    if (!context.create()) {
        description = QStringLiteral("pas de contexte");
        surface.destroy();
        return false;
    }
    if (!context.makeCurrent(&surface)) {
        description = QStringLiteral("contexte non applicable");
        surface.destroy();
        return false;
    }

    QOpenGLFunctions *gl = context.functions();
    int major = 0;
    int minor = 0;
    // The version is taken from what the driver reports, which may be higher than what was asked
    // for. Three sources are tried in turn: the version text, the two integer queries, then the
    // format Qt attached to the context.
    if (const GLubyte *text = gl->glGetString(GL_VERSION))
        ParseOpenGLVersionString(QByteArray(reinterpret_cast<const char *>(text)), major, minor);
    if (major <= 0) {
        GLint queried[2] = {0, 0};
        gl->glGetIntegerv(GL_MAJOR_VERSION, &queried[0]);
        gl->glGetIntegerv(GL_MINOR_VERSION, &queried[1]);
        major = queried[0];
        minor = queried[1];
    }
    if (major <= 0) {
        major = context.format().majorVersion();
        minor = context.format().minorVersion();
    }

    const QSurfaceFormat::RenderableType obtainedType = context.format().renderableType();
    // A driver may hand back another API than the one asked for; a desktop context does not
    // satisfy an ES request, however high its version.
    const bool sameType = obtainedType == format.renderableType();
    // The major number decides first and the minor counts only when majors are equal: for a
    // request of 4.1, 4.6 and 5.0 are enough, 4.0 and 3.3 are not.
    const bool enough =
        major > format.majorVersion() || (major == format.majorVersion() && minor >= format.minorVersion());
    description = QStringLiteral("%1 %2.%3").arg(apiWord(obtainedType)).arg(major).arg(minor);

    // The context is released before its surface is destroyed, so it is never current on a surface
    // that is gone.
    context.doneCurrent();
    surface.destroy();
    return sameType && enough;
}

OpenGLProbeFunction SetOpenGLProbeFunction(OpenGLProbeFunction function)
{
    // The previous value may be null, which can be passed back as it is to restore the former
    // state.
    OpenGLProbeFunction previous = g_probe;
    g_probe = function;
    return previous;
}

QString OpenGLProbeReport()
{
    return g_probeReport;
}

QStringList OpenGLVersionMenuIds()
{
    QStringList ids{QStringLiteral("auto")};
    for (const OpenGLCandidate &candidate : kCandidates)
        ids << QLatin1String(candidate.menuId);
    return ids;
}

QStringList OpenGLVersionMenuLabels()
{
    QStringList labels{QStringLiteral("Auto (highest available)")};
    for (const OpenGLCandidate &candidate : kCandidates)
        labels << QLatin1String(candidate.menuLabel);
    return labels;
}

// Works through the candidates until one probe succeeds. The settings object is not changed: the
// menu choice stays as stored even when another version is retained.
void StartupSettings::ResolveOpenGLVersion() const
{
    // Offscreen surfaces and contexts need the application object; without it neither the default
    // format nor the report is touched.
    if (!QGuiApplication::instance())
        return;
    if (qgetenv("OVDBG_GL_PROBE") == "0") {
        g_probeReport = QStringLiteral("sonde coupee par OVDBG_GL_PROBE=0, format conserve");
        return;
    }
    const OpenGLProbeFunction probe = g_probe ? g_probe : ProbeOpenGLFormat;

    // Each candidate is derived from this one copy, so a failed try leaves no trace in the next.
    const QSurfaceFormat base = QSurfaceFormat::defaultFormat();
    const QString choice = openGLVersion.isEmpty() ? QStringLiteral("auto") : openGLVersion;
    const OpenGLCandidate *named = findCandidate(choice);

    // Three places are enough: the version named by the menu, if the table has it, then 4.3 and
    // 4.1. "auto" and an unknown id name nothing and leave two. ES versions are thus tried only
    // when chosen. A menu choice of gl4.3 or gl4.1 stands twice in the list, which merely repeats
    // a probe that failed.
    const OpenGLCandidate *candidates[3];
    int count = 0;
    if (named)
        candidates[count++] = named;
    candidates[count++] = findCandidate(QStringLiteral("gl4.3"));
    candidates[count++] = findCandidate(QStringLiteral("gl4.1"));

    QString notes;
    for (int i = 0; i < count; ++i) {
        const OpenGLCandidate *candidate = candidates[i];
        QSurfaceFormat format = CandidateFormat(*candidate, base);
        QString profileWord = QStringLiteral("Core");
        QString description;
        bool retained = probe(format, description);
        // Some drivers refuse an explicit core profile yet give the version without one, so
        // desktop candidates get a second try. ES formats already carry no profile and skip it.
        // The second probe overwrites description, so the notes show the later reason.
        if (!retained && format.profile() == QSurfaceFormat::CoreProfile) {
            QSurfaceFormat withoutProfile = format;
            withoutProfile.setProfile(QSurfaceFormat::NoProfile);
            if (probe(withoutProfile, description)) {
                format = withoutProfile;
                profileWord = QStringLiteral("sans profil");
                retained = true;
            }
        }
        if (!retained) {
            notes +=
                QStringLiteral(" ; %1 indisponible (%2)").arg(QLatin1String(candidate->menuId), description);
            continue;
        }
        QSurfaceFormat::setDefaultFormat(format);
        g_probeReport =
            QStringLiteral("menu '%1' -> %2 %3.%4 retenu (%5, %6)%7")
                .arg(choice, apiWord(format.renderableType()), QString::number(format.majorVersion()),
                     QString::number(format.minorVersion()),
                     candidate == named ? QStringLiteral("choix du menu") : QStringLiteral("sonde"),
                     profileWord, notes);
        return;
    }

    // With every probe failed, an explicit menu choice is still applied, whereas an automatic one
    // keeps the default format that was in force.
    if (named) {
        QSurfaceFormat::setDefaultFormat(CandidateFormat(*named, base));
        g_probeReport =
            QStringLiteral("menu '%1' applique sans confirmation de la sonde, version bornee par le pilote%2")
                .arg(choice, notes);
    } else {
        g_probeReport = QStringLiteral("menu '%1' : aucune version testee disponible, format conserve%2")
                            .arg(choice, notes);
    }
}
