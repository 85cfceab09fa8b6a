/*
 * Carries a signal from the handler, where hardly any call is allowed, to the event loop, where
 * normal code can run. The pipe is the only link between the two: OnQuitSignal writes a byte, the
 * notifier wakes and empties the pipe, then quit is called.
 */
#include "app/QuitSignals.h"

#include "app/Basic.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// Pipe between the handler (writes [1]) and the notifier (reads [0]); -1 until installed.
int g_quitPipe[2] = {-1, -1};

const char *quitSignalName(int signal)
{
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "?";
}

} // namespace

void OnQuitSignal(int signal)
{
    // write may change errno, and the interrupted code may be about to read its own value.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a request: dropping this byte loses nothing.
    if (g_quitPipe[1] >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(g_quitPipe[1], &byte, 1);
    }
    errno = savedErrno;
}

bool InstallQuitSignalHandlers(std::function<void()> quit)
{
    // The open pipe doubles as the mark of an earlier call; a later call keeps the first quit
    // function and drops its own.
    if (g_quitPipe[0] >= 0)
        return true;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        qWarning() << "ERROR: quit signals: no application object";
        return false;
    }
    // Non-blocking on both ends: the handler cannot hang on a full pipe, and the reading loop ends
    // once the pipe is empty. Close-on-exec keeps the pipe out of programs started from here.
    if (::pipe2(g_quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "ERROR: quit signals: no pipe:" << std::strerror(errno);
        g_quitPipe[0] = g_quitPipe[1] = -1;
        return false;
    }

    // The application owns the notifier and deletes it.
    auto *notifier = new QSocketNotifier(g_quitPipe[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application, [quit = std::move(quit)] {
        char bytes[16];
        ssize_t count = 0;
        while ((count = ::read(g_quitPipe[0], bytes, sizeof bytes)) > 0) {
            for (ssize_t i = 0; i < count; ++i) {
                const QString text = QStringLiteral("Signal %1 received: orderly end of the program")
                                         .arg(QLatin1String(quitSignalName(bytes[i])));
                qDebug().noquote() << text;
                TraceDiag(text);
            }
        }
        // Called after the pipe is drained, so signals read in one go are logged one by one but
        // lead to a single request.
        if (quit)
            quit();
    });

    struct sigaction action {
    };
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: a second signal while the program is ending stops it at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    bool installed = true;
    for (int signal : {SIGINT, SIGTERM}) {
        if (sigaction(signal, &action, nullptr) != 0) {
            qWarning() << "ERROR: quit signals: no handler for" << quitSignalName(signal)
                       << std::strerror(errno);
            installed = false;
        }
    }
    return installed;
}
