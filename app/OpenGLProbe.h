#pragma once
// The default OpenGL surface format built from the start-up settings, and the
// choice of the OpenGL version by probing candidate formats in offscreen
// contexts once the application object exists.
#include <QString>
#include <QStringList>
#include <QSurfaceFormat>

struct StartupSettings;

// One probed version of the 3D options menu.
struct OpenGLCandidate {
    // Menu id, such as "gl4.3".
    const char *menuId;
    // Desktop OpenGL or OpenGL ES.
    QSurfaceFormat::RenderableType renderableType;
    // Version asked for.
    int major;
    int minor;
    // Label of the menu entry.
    const char *menuLabel;
};

// The four candidates in menu order: gl4.3, gl4.1, es3.2, es3.1.
const OpenGLCandidate *OpenGLCandidates();
// Number of rows of OpenGLCandidates().
int OpenGLCandidateCount();

// Depth 24, RGB 8 bits each, samples from multisampling, version 4.1 core,
// debug context, swap behaviour from buffer, swap interval from vSync.
QSurfaceFormat DefaultSurfaceFormat(const StartupSettings &settings);
// The base format with the candidate's renderable type and version; core
// profile for desktop OpenGL, no profile for OpenGL ES.
QSurfaceFormat CandidateFormat(const OpenGLCandidate &candidate, const QSurfaceFormat &base);
// Creates an offscreen context of the format's type, version and profile; true
// when it is current, of the requested type and at least the requested
// version. description receives "OpenGL 4.6", "ES 3.2" or the failure.
bool ProbeOpenGLFormat(const QSurfaceFormat &format, QString &description);
// The probe report of the last ResolveOpenGLVersion (empty before).
QString OpenGLProbeReport();
// The five menu ids ("auto" first) and their labels, same index.
QStringList OpenGLVersionMenuIds();
QStringList OpenGLVersionMenuLabels();

// Reads "<major>.<minor>" from a GL_VERSION string ("4.6 (Core Profile) Mesa
// 23.2", "OpenGL ES 3.2 Mesa 23.2"); major 0 when no number followed by a dot.
void ParseOpenGLVersionString(const QByteArray &version, int &major, int &minor);

// The function that probes one format (ProbeOpenGLFormat unless replaced).
using OpenGLProbeFunction = bool (*)(const QSurfaceFormat &format, QString &description);
// Replaces the probe (null restores ProbeOpenGLFormat); returns the previous one.
OpenGLProbeFunction SetOpenGLProbeFunction(OpenGLProbeFunction function);
