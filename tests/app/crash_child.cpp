// Child process of the crash-capture tests: sets up crash capture in the
// crash directory given as first argument, records a session, then ends the
// way the second argument asks.
#include "app/CrashCapture.h"
#include "app/SessionTracking.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

int *volatile g_nowhere = nullptr;
volatile int g_depthLimit = 1 << 30;

int recurse(int depth)
{
    if (depth > g_depthLimit)
        return 0;
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    return recurse(depth + 1) + frame[0];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <crash directory> segv|kill|abort|throw|overflow|clean\n", argv[0]);
        return 2;
    }
    // No core files from the deliberate crashes.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    SetCrashDirectory(QString::fromLocal8Bit(argv[1]));
    InstallCrashHandlers();
    WriteSessionFlag(QStringLiteral("3.0.316"), QStringLiteral("5350"), QStringLiteral("2026-11-26"));

    const char *mode = argv[2];
    if (std::strcmp(mode, "segv") == 0)
        *g_nowhere = 42;
    else if (std::strcmp(mode, "kill") == 0)
        kill(getpid(), SIGSEGV);
    else if (std::strcmp(mode, "abort") == 0)
        std::abort();
    else if (std::strcmp(mode, "throw") == 0)
        throw std::runtime_error("deliberate");
    else if (std::strcmp(mode, "overflow") == 0)
        return recurse(0);
    else if (std::strcmp(mode, "clean") == 0)
        MarkCleanExit();
    return 0;
}
