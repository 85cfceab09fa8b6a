#pragma once
// Crash capture: the crash directory (data directory + "/crash"), one line per
// fatal signal and per uncaught exception in "crash-signals.log", and every Qt
// message in "qt-messages.log" (but the copies of the log's own lines). The next start reads both into the
// pending crash report (SessionTracking.h). Everything is off in a debug build.
#include <QString>
#include <QtGlobal>

#include <csignal>
#include <cstddef>
#include <cstdint>

// Size of the fixed buffer of a signal line, bytes (a line is at most one less).
inline constexpr std::size_t kSignalLineBufferSize = 420;
// "qt-messages.log" is cut to its second half when it grows beyond this, bytes.
inline constexpr qint64 kQtMessagesLogLimit = 409600;

// True when crash capture, sessions and crash reports are switched off (build-time constant).
bool IsDebugBuild();

// Keeps the crash directory (absolute or relative path), creates it and opens
// "crash-signals.log" for the signal handler once per process.
void SetCrashDirectory(const QString &path);
// Installs the terminate handler and the handler of SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS.
void InstallCrashHandlers();
// Installs QtMessageCapture as the Qt message handler, keeping the previous one.
void InstallQtMessageCapture();

// Qt message handler: appends one line to "qt-messages.log" (not for the copy of a log line that
// Basic::Trace sends, which the log holds already), then passes the message on.
void QtMessageCapture(QtMsgType type, const QMessageLogContext &context, const QString &message);
// sigaction handler (SA_SIGINFO): writes the signal line, then re-raises with the default action.
void OnFatalSignal(int signal, siginfo_t *information, void *context);
// std::terminate handler: writes the terminate line, then aborts.
[[noreturn]] void OnTerminate();

// Appends a decimal number (minus sign when negative) to line[length...] within
// kSignalLineBufferSize - 1 bytes; returns the new length in bytes. Async-signal-safe.
std::size_t AppendDecimal(char *line, std::size_t length, std::int64_t value);

// The crash directory (empty until set).
QString CrashDirectory();
// True when crash records are kept: not a debug build and the crash directory set.
bool CrashRecordsActive();
// Absolute path of the named file in the crash directory; empty while the directory is not set.
QString CrashDirectoryFile(const char *name);
// Absolute path of "qt-messages.log" in the crash directory.
QString QtMessagesLogPath();
// Absolute path of "crash-signals.log" in the crash directory.
QString CrashSignalsLogPath();
