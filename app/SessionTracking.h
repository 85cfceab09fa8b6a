#pragma once
// Session tracking: "session.flag" in the crash directory marks a running
// session; a start that still finds it knows the previous run ended uncleanly
// and assembles "pending.txt", the crash report that waits for the user's
// consent (CrashReport.h). All of it is off in a debug build or while the
// crash directory is not set.
#include <QString>

class QTextStream;

// Section titles of the pending report, in their order; the lines before the
// first of them form the report's key=value header block.
inline constexpr const char *kReportSectionTitles[] = {
    "\n--- debut de la session morte ---\n",
    "\n--- journal de la session morte ---\n",
    "\n--- messages Qt (queue) ---\n",
    "\n--- orvalon3.ini (reglages) ---\n",
};

// Writes "session.flag" anew: start time (UTC), version, build, build date, ABI, system, module base.
void WriteSessionFlag(const QString &version, const QString &build, const QString &buildDate);
// Rewrites "session.flag" with a single, fresh "beat=" line (UTC); nothing when the file is absent.
void SessionHeartbeat();
// Appends "clean_exit=" (UTC) and renames "session.flag" to "last-session.txt".
void MarkCleanExit();
// True when "session.flag" exists, i.e. the previous session did not end cleanly.
bool IsPreviousSessionUnclean();
// Assembles "pending.txt" from the dead session's record, crash lines, log
// (logPath, the last lineCount lines) and settings file without the observer's
// place; returns its absolute path, or an empty text when no report was built.
QString BuildPendingCrashReport(const QString &logPath, int lineCount, const QString &settingsPath);
// Writes the last count lines of the file at path to the stream; with fold,
// heartbeat lines are left out except the last one, which comes at the end.
void AppendLogTail(QTextStream &out, const QString &path, int count, bool fold);

// Absolute path of "session.flag" in the crash directory.
QString SessionFlagPath();
// Absolute path of "pending.txt" in the crash directory (whether it exists or not).
QString PendingReportFilePath();
// True when the line contains "HEARTBEAT" (exact case).
bool IsHeartbeatLine(const QString &line);

// Appends the trimmed text as one line to "session.flag" (not when empty).
void AppendSessionNote(const QString &text);
// Path of "pending.txt" when that file exists, else an empty text.
QString PendingReportPath();
