/*
 * Two process-wide flags join a quit request to the loop's start: a request whose timer fires
 * before the start is marked has no effect, and the zero-delay check armed by main serves it
 * later.
 */
#include "view/QuitGate.h"

#include <QCoreApplication>
#include <QTimer>

namespace quitgate
{
namespace
{
bool g_requested = false;
bool g_loopStarted = false;

void quitIfLoopRuns()
{
    if (g_loopStarted && QCoreApplication::instance())
        QCoreApplication::quit();
}
} // namespace

void RequestQuit(int delayMs)
{
    g_requested = true;
    if (QCoreApplication *application = QCoreApplication::instance())
        QTimer::singleShot(delayMs, application, &quitIfLoopRuns);
}

bool QuitRequested()
{
    return g_requested;
}

bool LoopStarted()
{
    return g_loopStarted;
}

void ArmAtLoopStart()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QTimer::singleShot(0, application, [] {
            g_loopStarted = true;
            // Serves a request whose own timer fired too early.
            if (g_requested)
                QCoreApplication::quit();
        });
}

void Reset()
{
    g_requested = false;
    g_loopStarted = false;
}

} // namespace quitgate
