/*
 * Records fatal signals, uncaught exceptions and Qt messages as text lines in two log files of one
 * crash directory. SetCrashDirectory comes before InstallCrashHandlers, which does nothing while
 * no directory is set; the Qt capture can be installed earlier, since it tests for the directory
 * at each message. The signal path uses only a descriptor opened in advance and a buffer on the
 * stack, whereas the terminate and message paths use Qt files. Each path ends by handing over: to
 * the default signal action, the former terminate handler or the former message handler. Debug
 * builds record nothing.
 */
#include "app/CrashCapture.h"

#include "app/Basic.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cxxabi.h>
#include <exception>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <typeinfo>
#include <ucontext.h>
#include <unistd.h>

#include <cstdlib>

namespace
{

// Crash directory, empty until SetCrashDirectory.
QString g_crashDirectory;
// "crash-signals.log" opened in advance for the signal handler; never closed.
int g_signalLogDescriptor = -1;
// Handlers that were in place before ours.
QtMessageHandler g_previousMessageHandler = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
// Serialises the Qt message capture, which Qt calls on any thread.
QRecursiveMutex g_messageMutex;
// Set while this thread is inside the capture (a message raised by the
// capture itself is only passed on).
thread_local bool t_insideCapture = false;

// Alternate stack for the signal handler, so that a SIGSEGV raised by a stack
// overflow is still recorded (the handler cannot run on the exhausted stack).
constexpr std::size_t kAlternateStackSize = 64 * 1024;
// Static, so that it exists before any fault and needs no allocation. An alternate stack belongs
// to the thread that registers it, here the one that calls InstallCrashHandlers.
alignas(16) char g_alternateStack[kAlternateStackSize];

constexpr const char *kSignalsLogName = "crash-signals.log";
constexpr const char *kMessagesLogName = "qt-messages.log";
constexpr const char *kTerminateText = "DIAG: PLANTAGE: exception C++ non capturee (std::terminate)";

// Appends a zero-terminated text to the line, cut at the buffer's end.
std::size_t appendText(char *line, std::size_t length, const char *text)
{
    // Stops one byte short of the buffer's size. No terminator is added: the returned length alone
    // says where the text ends.
    while (*text && length < kSignalLineBufferSize - 1)
        line[length++] = *text++;
    return length;
}

// Appends 16 lower-case hexadecimal digits, most significant nibble first.
std::size_t appendHex16(char *line, std::size_t length, std::uint64_t value)
{
    static const char digits[] = "0123456789abcdef";
    // Shifts of 60 down to 0 in steps of 4 give the 16 digits, leading zeros included: 0xAB is
    // written as 00000000000000ab.
    for (int shift = 60; shift >= 0 && length < kSignalLineBufferSize - 1; shift -= 4)
        line[length++] = digits[(value >> shift) & 0xF];
    return length;
}

const char *signalName(int signal)
{
    switch (signal) {
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGSEGV:
        return "SIGSEGV";
    default:
        return "?";
    }
}

// Tells a fault raised by the kernel from a signal sent by a program. Reading an unmapped address
// gives "adresse-hors-zone", writing to a read-only page "zone-refusee".
const char *causeWord(int signal, const siginfo_t *information)
{
    // Codes of zero or below mark signals sent by a process, as kill, raise and abort do.
    if (!information || information->si_code <= 0)
        return "envoi-intentionnel";
    if (signal == SIGSEGV) {
        if (information->si_code == SEGV_MAPERR)
            return "adresse-hors-zone";
        if (information->si_code == SEGV_ACCERR)
            return "zone-refusee";
    }
    return "faute-materielle";
}

// Instruction pointer saved in the signal context (0 when unknown).
std::uint64_t savedProgramCounter(const void *context)
{
    if (!context)
        return 0;
    const auto *uc = static_cast<const ucontext_t *>(context);
#if defined(__x86_64__)
    return static_cast<std::uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uint64_t>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

const char *levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "DEBUG";
    case QtWarningMsg:
        return "WARNING";
    case QtCriticalMsg:
        return "CRITICAL";
    case QtFatalMsg:
        return "FATAL";
    default:
        return "INFO";
    }
}

// Cuts the file to the whole lines of its second half.
void shortenToSecondHalf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray all = file.readAll();
    file.close();
    // The cut usually falls inside a line, so everything up to the first line feed is dropped too.
    // For "aaa\nbbb\nccc\n" (12 bytes) the half is "b\nccc\n" and "ccc\n" remains. A half without
    // a line feed leaves the file empty.
    QByteArray half = all.mid(all.size() / 2);
    const qsizetype feed = half.indexOf('\n');
    half = feed < 0 ? QByteArray() : half.mid(feed + 1);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(half);
}

} // namespace

bool IsDebugBuild()
{
#ifdef ORVALON3_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

void SetCrashDirectory(const QString &path)
{
    // Returning here leaves the directory empty, which is what keeps CrashRecordsActive false.
    if (path.isEmpty() || IsDebugBuild())
        return;
    g_crashDirectory = path;
    // Must come before the open below, since O_CREAT makes the file but not its folders.
    QDir().mkpath(path);
    // Once the descriptor is open, later calls keep it: the signal handler goes on writing to the
    // file opened first, whatever the new directory.
    if (g_signalLogDescriptor < 0) {
        const QByteArray local = QFile::encodeName(CrashDirectoryFile(kSignalsLogName));
        g_signalLogDescriptor = ::open(local.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
}

void InstallCrashHandlers()
{
    if (!CrashRecordsActive())
        return;
    g_previousTerminate = std::set_terminate(OnTerminate);
    // Installing twice returns our own handler as the previous one; keeping it would make
    // OnTerminate call itself without end.
    if (g_previousTerminate == OnTerminate)
        g_previousTerminate = nullptr;

    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = kAlternateStackSize;
    alternate.ss_flags = 0;
    sigaltstack(&alternate, nullptr);

    struct sigaction action {
    };
    action.sa_sigaction = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_SIGINFO passes the fault address and the saved registers to the handler; SA_ONSTACK makes
    // it run on the alternate stack registered above.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        sigaction(signal, &action, nullptr);
}

void InstallQtMessageCapture()
{
    if (IsDebugBuild())
        return;
    // To be called once: a second call would get QtMessageCapture back as the previous handler,
    // and each message would then recurse.
    g_previousMessageHandler = qInstallMessageHandler(QtMessageCapture);
}

void QtMessageCapture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The copies of the log's own lines are in the log already.
    if (CrashRecordsActive() && !t_insideCapture && !TraceCopyInProgress()) {
        // Set before any file work, because a Qt warning raised by that work would come back here
        // and write to the log again.
        t_insideCapture = true;
        {
            // Held over the size test, the shortening and the append, so that no other thread's
            // line is lost between reading the file and rewriting it. It is released before the
            // previous handler runs.
            QMutexLocker lock(&g_messageMutex);
            const QString path = CrashDirectoryFile(kMessagesLogName);
            QFile file(path);
            if (file.size() > kQtMessagesLogLimit)
                shortenToSecondHalf(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
                QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) +
                               QStringLiteral(" QT-") + QLatin1String(levelWord(type)) + QLatin1Char(' ') +
                               message;
                // The file name is null when Qt was built or used without message context, as is
                // usual in release builds.
                if (context.file)
                    line += QStringLiteral("  [") + QString::fromUtf8(context.file) + QLatin1Char(':') +
                            QString::number(context.line) + QLatin1Char(']');
                line += QLatin1Char('\n');
                file.write(line.toUtf8());
                file.flush();
            }
        }
        t_insideCapture = false;
    }
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
}

// Formats without allocating or using the locale, so that the signal handler can call it.
std::size_t AppendDecimal(char *line, std::size_t length, std::int64_t value)
{
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
        if (length < kSignalLineBufferSize - 1)
            line[length++] = '-';
        // Negating in unsigned arithmetic also covers the lowest 64-bit value, whose magnitude
        // does not fit in a signed one.
        magnitude = 0 - magnitude;
    }
    char digits[20];
    int count = 0;
    // The digits come out last first and are copied in reverse: 139 is stored as 9, 3, 1. The body
    // runs at least once, so 0 gives "0".
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && count < 20);
    while (count > 0 && length < kSignalLineBufferSize - 1)
        line[length++] = digits[--count];
    return length;
}

// The signal may have interrupted an allocation or a held lock, so nothing here allocates or calls
// Qt: the line is built on the stack and written with plain system calls.
void OnFatalSignal(int signal, siginfo_t *information, void *context)
{
    const time_t now = time(nullptr);
    char line[kSignalLineBufferSize];
    std::size_t length = 0;
    const int code = information ? information->si_code : 0;
    const auto address = information ? reinterpret_cast<std::uint64_t>(information->si_addr) : 0;

    // The leading line feed starts the record on a fresh line, even after an unfinished one.
    length = appendText(line, length, "\nDIAG: PLANTAGE: signal ");
    length = AppendDecimal(line, length, signal);
    length = appendText(line, length, " (");
    length = appendText(line, length, signalName(signal));
    length = appendText(line, length, ") code=");
    length = AppendDecimal(line, length, code);
    length = appendText(line, length, "(");
    length = appendText(line, length, causeWord(signal, information));
    length = appendText(line, length, ") addr=0x");
    length = appendHex16(line, length, address);
    length = appendText(line, length, " pc=0x");
    length = appendHex16(line, length, savedProgramCounter(context));
    length = appendText(line, length, " lr=0x");
    length = appendHex16(line, length, 0);
    length = appendText(line, length, " t=");
    length = AppendDecimal(line, length, static_cast<std::int64_t>(now));
    length = appendText(line, length, "\n");

    if (g_signalLogDescriptor >= 0) {
        std::size_t written = 0;
        // write may accept only part of the line; the loop sends the rest and gives up on an error
        // rather than hold back the end of the process.
        while (written < length) {
            const ssize_t n = write(g_signalLogDescriptor, line + written, length - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
    }
    ::signal(signal, SIG_DFL);
    // The signal is blocked while its handler runs, so this one is delivered on return and meets
    // the default action: the process ends with the original signal as its status.
    raise(signal);
}

// Runs in ordinary context, not in a signal handler, so Qt strings and files can be used. When the
// process then aborts with the signal handlers installed, OnFatalSignal adds a SIGABRT record
// after this one.
void OnTerminate()
{
    QString text = QString::fromLatin1(kTerminateText);
    // Null when terminate was called with no exception in flight; the record then carries the
    // fixed text alone.
    if (const std::type_info *type = abi::__cxa_current_exception_type()) {
        const char *mangled = type->name();
        // A leading "*" is not part of the mangled name and would make the demangling fail.
        if (*mangled == '*')
            ++mangled;
        int status = -1;
        char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        if (status == 0 && demangled)
            text += QStringLiteral(" : ") + QString::fromUtf8(demangled);
        // The demangler allocates its result with malloc, hence free; a null result is accepted.
        std::free(demangled);
    }
    if (CrashRecordsActive()) {
        QFile file(CrashDirectoryFile(kSignalsLogName));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            const QString line =
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                QLatin1Char(' ') + text + QLatin1Char('\n');
            file.write(line.toUtf8());
            file.flush();
        }
    }
    if (g_previousTerminate)
        g_previousTerminate();
    // Reached when there is no previous handler, or when it returns, which a terminate handler
    // must not do.
    std::abort();
}

QString CrashDirectory()
{
    return g_crashDirectory;
}

// The common gate of the records: false in a debug build and until a directory has been set.
bool CrashRecordsActive()
{
    return !IsDebugBuild() && !g_crashDirectory.isEmpty();
}

QString CrashDirectoryFile(const char *name)
{
    if (g_crashDirectory.isEmpty())
        return QString();
    return QDir(g_crashDirectory).absoluteFilePath(QString::fromLatin1(name));
}

QString QtMessagesLogPath()
{
    return CrashDirectoryFile(kMessagesLogName);
}

QString CrashSignalsLogPath()
{
    return CrashDirectoryFile(kSignalsLogName);
}
