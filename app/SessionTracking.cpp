/*
 * Tells a crash from an orderly end by a flag file that exists while a session runs.
 * WriteSessionFlag creates it, SessionHeartbeat and AppendSessionNote update it, and MarkCleanExit
 * renames it away; one still there at the next start means the session died.
 * BuildPendingCrashReport then joins that record with the signal log, the log files and the
 * settings into a pending report. It must run before WriteSessionFlag, which overwrites the old
 * record. When crash records are inactive, the functions that write or look for session files do
 * nothing.
 */
#include "app/SessionTracking.h"

#include "app/CrashCapture.h"
#include "app/CrashReport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>
#include <QTextStream>

#include <dlfcn.h>

namespace
{

constexpr const char *kSessionFlagName = "session.flag";
constexpr const char *kLastSessionName = "last-session.txt";
constexpr const char *kPendingName = "pending.txt";

// Lines of the dead log shown from its start.
constexpr int kHeadLines = 25;
// Lines of the Qt message log shown from its end.
constexpr int kQtMessageLines = 60;
// Bytes of "crash-signals.log" taken from its end.
constexpr qint64 kSignalTailBytes = 2000;
// A log longer than this is read from this many bytes before its end.
constexpr qint64 kLogTailWindow = 1048576;
// Bytes of the settings file copied into the report.
constexpr qint64 kSettingsBytes = 8192;

const QString kObserverGroup = QStringLiteral("[Observation Settings]");

QString utcNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Splits at line feeds; the empty piece after a final line feed is not a line.
QStringList splitLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Renames "session.flag" to "last-session.txt", replacing the older record.
void retireSessionFlag()
{
    // QFile::rename refuses to replace an existing file, so the older record has to go first;
    // otherwise the flag would stay and the next start would see a crash.
    QFile::remove(CrashDirectoryFile(kLastSessionName));
    QFile::rename(SessionFlagPath(), CrashDirectoryFile(kLastSessionName));
}

// Header line of the observer's group, also in its "%20" form and any case.
bool isObserverGroupHeader(const QString &line)
{
    // QSettings writes a space in a group name as "%20" in its ini files, while a file edited by
    // hand may hold a plain space; both forms have to match.
    QString header = line.trimmed();
    header.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return header.compare(kObserverGroup, Qt::CaseInsensitive) == 0;
}

// Writes the beginning of the dead log: up to kHeadLines non-empty lines,
// heartbeat lines counted and left out.
void appendLogHead(QTextStream &out, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out << "(journal archive introuvable : " << path << ")\n";
        return;
    }
    QStringList kept;
    int heartbeats = 0;
    // Only kept lines count towards the limit, so with many heartbeats at the start the reading
    // goes well past 25 lines. Empty lines are neither kept nor counted.
    while (kept.size() < kHeadLines && !file.atEnd()) {
        QByteArray raw = file.readLine();
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        if (IsHeartbeatLine(line))
            ++heartbeats;
        else
            kept << line;
    }
    if (heartbeats > 0)
        out << "(" << heartbeats << " lignes de battement ignorees avant le debut montre)\n";
    for (const QString &line : kept)
        out << line << "\n";
}

// Writes the settings file without the lines of the observer's group.
void appendSettingsWithoutObserver(QTextStream &out, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out << "(orvalon3.ini introuvable : " << path << ")\n";
        return;
    }
    // One byte more than the limit is asked for, to tell a file that just fits from a longer one:
    // 8192 bytes are shown whole, 8193 are cut and marked as such.
    QByteArray bytes = file.read(kSettingsBytes + 1);
    const bool cut = bytes.size() > kSettingsBytes;
    if (cut)
        bytes.truncate(kSettingsBytes);

    bool removing = false;
    int dropped = 0;
    for (const QString &line : splitLines(QString::fromUtf8(bytes))) {
        // This test comes before the one for '[', since the observer's header also starts with a
        // bracket and would otherwise end the removal and be written out.
        if (isObserverGroupHeader(line)) {
            out << "[Observation Settings] (omis : position de l'observateur)\n";
            removing = true;
            continue;
        }
        if (removing) {
            // Anything up to the next group header belongs to the observer's group and is dropped.
            // For a header, two keys and "[B]", dropped becomes 2, and "[B]" ends the removal and
            // is itself written.
            if (!line.trimmed().startsWith(QLatin1Char('['))) {
                ++dropped;
                continue;
            }
            removing = false;
        }
        out << line << "\n";
    }
    if (dropped > 0)
        out << "(" << dropped << " lignes du groupe Observation Settings retirees)\n";
    if (cut)
        out << "(...coupe : orvalon3.ini trop volumineux)\n";
}

// Text after "key=" on the last line of the record that starts with it.
QString lastValue(const QStringList &record, const QString &key)
{
    // A later line replaces an earlier one; a key that is not found gives a null string. The key
    // must include its "=", so that a longer key with the same beginning does not match.
    QString value;
    for (const QString &line : record)
        if (line.startsWith(key))
            value = line.mid(key.size());
    return value;
}

} // namespace

QString SessionFlagPath()
{
    return CrashDirectoryFile(kSessionFlagName);
}

QString PendingReportFilePath()
{
    return CrashDirectoryFile(kPendingName);
}

bool IsHeartbeatLine(const QString &line)
{
    // The word counts anywhere in the line, in capitals only. The head and the folded tail of the
    // report share this test, so a changed heartbeat text in the log must be changed here too.
    return line.contains(QStringLiteral("HEARTBEAT"));
}

// Truncates whatever flag is there: the previous session has to be examined before this call.
void WriteSessionFlag(const QString &version, const QString &build, const QString &buildDate)
{
    if (!CrashRecordsActive())
        return;
    QDir().mkpath(CrashDirectory());
    QFile file(SessionFlagPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QString abi = QSysInfo::buildAbi();
    if (abi.isEmpty())
        abi = QSysInfo::currentCpuArchitecture();
    QTextStream out(&file);
    out << "session_start=" << utcNow() << "\n"
        << "version=" << version << "\n"
        << "build=" << build << "\n"
        << "build_date=" << buildDate << "\n"
        << "abi=" << abi << "\n"
        << "product=" << QSysInfo::productType() << " " << QSysInfo::productVersion() << "\n"
        << "kernel=" << QSysInfo::kernelType() << " " << QSysInfo::kernelVersion() << "\n"
        << "current=" << utcNow() << "\n";
    // The load address of the module holding this function usually differs from run to run. It is
    // stored now because the report is built by a later process, which could not find it out and
    // needs it to turn crash addresses into offsets.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&WriteSessionFlag), &info) != 0 && info.dli_fbase) {
        out << "module_base=0x" << QString::number(reinterpret_cast<quintptr>(info.dli_fbase), 16) << "\n";
        if (info.dli_fname && *info.dli_fname)
            out << "module_name=" << QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName() << "\n";
    }
    out.flush();
}

// Rewrites the record with a fresh "beat=" line in place of the old one, so the file does not grow
// with time; other lines, notes included, are kept.
void SessionHeartbeat()
{
    if (!CrashRecordsActive())
        return;
    QFile file(SessionFlagPath());
    // A missing flag is not created here: a heartbeat that comes after MarkCleanExit would
    // otherwise leave a flag behind and make the next start report a crash.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    QString rewritten;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(QStringLiteral("beat=")))
            rewritten += trimmed + QLatin1Char('\n');
    }
    rewritten += QStringLiteral("beat=") + utcNow() + QLatin1Char('\n');
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(rewritten.toUtf8());
}

void MarkCleanExit()
{
    if (!CrashRecordsActive())
        return;
    QFile file(SessionFlagPath());
    if (!file.exists())
        return;
    // The closing line goes in before the rename, so it ends up in "last-session.txt". If it
    // cannot be written the flag is retired all the same, since its presence alone means a crash.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        file.write((QStringLiteral("clean_exit=") + utcNow() + QLatin1Char('\n')).toUtf8());
        file.close();
    }
    retireSessionFlag();
}

bool IsPreviousSessionUnclean()
{
    // The content of the flag plays no part. Once WriteSessionFlag has run, the answer is about
    // the current session's own file.
    return CrashRecordsActive() && QFile::exists(SessionFlagPath());
}

// Meant for the time between WriteSessionFlag and MarkCleanExit: earlier notes are lost to the
// truncation, and opening for append creates a missing file, which the next start would take for
// an unclean end.
void AppendSessionNote(const QString &text)
{
    const QString note = text.trimmed();
    if (!CrashRecordsActive() || note.isEmpty())
        return;
    QFile file(SessionFlagPath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        file.write((note + QLatin1Char('\n')).toUtf8());
}

QString PendingReportPath()
{
    if (!CrashRecordsActive())
        return QString();
    const QString path = PendingReportFilePath();
    // Unlike PendingReportFilePath, which names the place in any case, this gives a path only when
    // a report is waiting there.
    return QFile::exists(path) ? path : QString();
}

void AppendLogTail(QTextStream &out, const QString &path, int count, bool fold)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out << "(journal archive introuvable : " << path << ")\n";
        return;
    }
    bool partial = false;
    if (file.size() > kLogTailWindow) {
        file.seek(file.size() - kLogTailWindow);
        // The jump usually lands inside a line, so the rest of that line is thrown away. What lies
        // before the window is not counted, which is why the omitted number is then given as a
        // minimum.
        file.readLine();
        partial = true;
    }
    const QStringList lines = splitLines(QString::fromUtf8(file.readAll()));

    QStringList kept;
    int heartbeats = 0;
    QString lastHeartbeat;
    for (const QString &line : lines) {
        // With fold, heartbeats are taken out before the last count lines are chosen, so they
        // cannot crowd out the lines that tell something. Without it they are treated as ordinary
        // lines.
        if (fold && IsHeartbeatLine(line)) {
            ++heartbeats;
            lastHeartbeat = line;
        } else {
            kept << line;
        }
    }
    // With 100 kept lines and a count of 40, 60 are omitted and the output starts at index 60;
    // with 30 kept lines nothing is omitted.
    const qsizetype omitted = qMax<qsizetype>(0, kept.size() - count);
    if (omitted >= 1) {
        out << "... " << omitted << " lignes precedentes omises"
            << (partial ? " (au moins : seules les dernieres 1024 ko du journal ont ete lues) " : " ")
            << "...";
        // The line is left open when heartbeats were folded, because the remark about them
        // continues it.
        if (heartbeats == 0)
            out << "\n";
    }
    // One less than the number found, as the last heartbeat is shown: 5 found gives 4 ignored.
    if (heartbeats > 0)
        out << " (" << heartbeats - 1 << " lignes de battement ignorees, la derniere conservee)\n";
    for (qsizetype i = omitted; i < kept.size(); ++i)
        out << kept.at(i) << "\n";
    // Put at the end wherever it stood in the log, as the last sign of life; it comes on top of
    // the count lines.
    if (heartbeats > 0)
        out << lastHeartbeat << "\n";
}

// Returns an empty string when there is nothing to report or the report cannot be opened. An
// existing pending report is replaced.
QString BuildPendingCrashReport(const QString &logPath, int lineCount, const QString &settingsPath)
{
    if (!CrashRecordsActive() || !QFile::exists(SessionFlagPath()))
        return QString();

    QString recordText;
    {
        // The inner block closes the flag before it is renamed; from then on the report works from
        // recordText, as nothing is left at the flag's path.
        QFile flag(SessionFlagPath());
        if (flag.open(QIODevice::ReadOnly))
            recordText = QString::fromUtf8(flag.readAll());
    }
    // Retired before the report is opened, so one unclean session leads to one attempt, even if
    // that fails.
    retireSessionFlag();

    QFile report(PendingReportFilePath());
    if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The report is assembled in memory, then written with the home folder as "~".
    QString body;
    QTextStream out(&body);

    out << "format=1\n"
        << "reported_at=" << utcNow() << "\n"
        << "install_id=" << InstallId() << "\n"
        << "exit=unclean\n";

    QStringList record;
    for (const QString &line : recordText.trimmed().split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // The record keeps the plain lines for lastValue, while the report gets them with a
        // prefix: "version=3" becomes "prev_version=3".
        record << trimmed;
        out << "prev_" << trimmed << "\n";
    }

    const QString beat = lastValue(record, QStringLiteral("beat="));
    const QDateTime beatTime = QDateTime::fromString(beat, Qt::ISODate);
    // A session that died before its first heartbeat has no such line, and both values are left
    // out. A last beat at 10:00:00 and a report at 10:05:30 give 330 seconds.
    if (!beat.isEmpty() && beatTime.isValid()) {
        out << "last_beat=" << beat << "\n"
            << "stale_seconds=" << beatTime.secsTo(QDateTime::currentDateTimeUtc()) << "\n";
    }

    // "none" remains only when the signal log cannot be opened; an empty log gives an empty value.
    // A log above 2000 bytes is read from its end, so the text may begin inside a line.
    QString crashLines = QStringLiteral("none");
    {
        QFile signals_(CrashSignalsLogPath());
        if (signals_.open(QIODevice::ReadOnly)) {
            if (signals_.size() > kSignalTailBytes)
                signals_.seek(signals_.size() - kSignalTailBytes);
            crashLines = QString::fromUtf8(signals_.readAll()).trimmed();
        }
    }
    out << "signal_info=" << crashLines << "\n";

    QString baseText = lastValue(record, QStringLiteral("module_base="));
    if (baseText.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        baseText = baseText.mid(2);
    // A missing or unreadable value converts to 0, and the whole block of offsets is then skipped.
    const quint64 base = baseText.toULongLong(nullptr, 16);
    const QString moduleName = lastValue(record, QStringLiteral("module_name="));
    if (base != 0) {
        QString offsets;
        static const QRegularExpression addressPattern(QStringLiteral("(pc|lr)=0x([0-9a-fA-F]{6,17})"));
        auto matches = addressPattern.globalMatch(crashLines);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const quint64 address = match.captured(2).toULongLong(nullptr, 16);
            // An address not above the base cannot be turned into an offset and is passed over.
            // With base 0x400000, "pc=0x401a2c" becomes "pc+0x1a2c".
            if (address > base)
                offsets += match.captured(1) + QStringLiteral("+0x") + QString::number(address - base, 16) +
                           QLatin1Char(' ');
        }
        offsets = offsets.trimmed();
        if (!offsets.isEmpty()) {
            out << "module_base=0x" << QString::number(base, 16) << "\n"
                << "offsets=" << offsets << "\n";
            if (!moduleName.isEmpty())
                out << "symboles=addr2line -e " << moduleName << " -f -C " << offsets << "\n";
        }
    }

    out << kReportSectionTitles[0];
    appendLogHead(out, logPath);
    out << kReportSectionTitles[1];
    // The tail of the session log is folded, that of the Qt message log is not. A log shorter than
    // the limits can appear in both head and tail.
    AppendLogTail(out, logPath, lineCount, true);
    out << kReportSectionTitles[2];
    AppendLogTail(out, QtMessagesLogPath(), kQtMessageLines, false);
    // Without a settings path the fourth title is left out along with its content.
    if (!settingsPath.isEmpty()) {
        out << kReportSectionTitles[3];
        appendSettingsWithoutObserver(out, settingsPath);
    }
    out.flush();
    // The replacement runs over the finished text, so it also covers home paths that came in with
    // copied log and settings lines.
    report.write(WithoutHomePath(body).toUtf8());
    report.close();
    return PendingReportFilePath();
}
