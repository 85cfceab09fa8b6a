#pragma once
// Log writer base carried by every object of the view chain and by every body
// class: the log line writer with its message boxes, the message-box title and
// the start-up splash screen. Also the program-wide log file, the diagnostic
// writer, the replaceable message-box function and the screen windows into
// which loading lines are echoed.
#include <QPointer>
#include <QString>

class QFile;
class QSplashScreen;
class QWindow;

class Basic : public QString
{
  public:
    Basic();
    virtual ~Basic();

    // Writes text to the log and the debug output (progress lines once, lines
    // with "[SHADOW-DBG]" never), echoes loading lines on the splash and the
    // loading windows; kind 0 log only, 1 critical, 2 information, 3 question
    // (answer ignored), 4 warning box; kind TraceNotShown: the log and the
    // debug output only, nothing echoed (a failure the user need not see).
    void Trace(const QString &text, int kind = 0);
    static constexpr int TraceNotShown = -1;
    // Creates and shows the splash screen with the start-up picture.
    void CreateSplash();
    // Hides and discards the splash screen if one is shown.
    void CloseSplash();
    // Shows a critical box (empty title: the message-box title); returns 1.
    int ShowCriticalMessage(const QString &text, const QString &title);

    // Message-box texts, filled by the main view: the second text and the box title.
    QString text2;
    QString title;
    // A splash screen is shown.
    bool splashShown = false;
    // The splash screen, owned by this object (null when none).
    QSplashScreen *splash = nullptr;
};

// Appends "HH:mm:ss.zzz DIAG: [tid=<thread id>] <text>" to the open log file (local time).
void TraceDiag(const QString &text);
// Writes text as TraceDiag does when the debugging traces are asked for, nothing otherwise: the step
// by step lines of the mode switch, the graphics tick during it, the loading window, the landscape
// load and the reason of each redraw of the sky, which a maintainer asks for with OVDBG_DIAG set to "1" or
// "on" (any case; read at each line) and a user's log does without.
void TraceDebug(const QString &text);
// True while OVDBG_DIAG asks for the debugging traces.
bool DebugTracesOn();
// True while Basic::Trace sends the copy of a log line to the Qt debug stream (on the calling thread):
// the capture of the Qt messages leaves those copies out, the log holds them already.
bool TraceCopyInProgress();
// Writes text as TraceDiag does, except that when the last line of the log is the previous line
// of this writer (nothing written after it), the new line takes its place: a run of heartbeat
// lines keeps only its latest line, so that a long session does not grow the log every second.
void TraceDiagReplacingLast(const QString &text);

// Notes what the last transfer that tried to reach a server found: reached (an answer came,
// whatever it said) or not (no connection could be made: the host not found, the connection
// refused or timed out, no network). The one writer of what IsNetworkOffline reads of the transfers.
void NoteNetworkReach(bool reached);
// True when the last transfer that tried to reach a server found no network. Before any transfer has
// found either, true when the network information backend reports anything but "online" (false when
// no backend is loaded).
bool IsNetworkOffline();

// The program-wide handle of orvalon3.log (null before the main view opens it
// and after it is closed).
QFile *ProgramLogFile();
// Replaces the program-wide log handle (the caller owns the file); the log
// writers re-bind their streams to it.
void SetProgramLogFile(QFile *file);

// Message box shown by the log writer: kind 1 critical, 2 information,
// 3 question (Yes/No), 4 warning; returns the QMessageBox::StandardButton chosen.
using MessageBoxFunction = int (*)(int kind, const QString &title, const QString &text);
// Installs the function that shows the boxes (null restores QMessageBox);
// returns the previous one. Tests install one that does not block.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);
// Shows a box through the installed function.
int ShowMessageBox(int kind, const QString &title, const QString &text);

// One screen window into which the log writer copies loading lines.
struct TraceEchoWindow {
    // The window, null while it is closed.
    QPointer<QWindow> window;
    // Its bridge object, whose text property receives the line.
    QPointer<QObject> bridge;
};

// The three windows of the screen manager that echo loading lines; the screen
// manager fills them, the frame only reads them.
struct TraceEchoTargets {
    // The screen manager exists.
    bool screenManagerExists = false;
    // Start-up logo window (bridge AnchorLogo, property "Text").
    TraceEchoWindow logo;
    // Loading window (bridge AnchorChargement, property "Text").
    TraceEchoWindow loading;
    // Downloads window (bridge AnchorTelechargements, property "text").
    TraceEchoWindow downloads;
};
// The program-wide echo windows.
TraceEchoTargets &TraceEchoWindows();
