#pragma once
// SIGINT (Ctrl+C in the terminal) and SIGTERM (logout, shutdown) as a request
// to quit: the signal handler only writes the signal number, one byte, into a
// pipe; a socket notifier reads it in the application's thread and runs the
// quit request there, so the program ends as when its window is closed
// (settings saved, session marked clean). A second signal of the same kind
// while the first is handled ends the process at once (default action).
#include <functional>

// Installs the handlers of SIGINT and SIGTERM once per process; quit runs in
// the application's thread for each signal received. Needs the application
// object. Returns false (and logs why) when the pipe or a handler could not be set up.
bool InstallQuitSignalHandlers(std::function<void()> quit);

// The signal handler: writes the signal number into the pipe (async-signal-safe).
void OnQuitSignal(int signal);
