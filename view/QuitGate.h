#pragma once
// The application's quit as asked by the orderly stop of the view. A quit asked
// before the event loop runs (during the construction of the view, from a
// nested loop) would be ignored by the toolkit; the request is therefore kept
// and served again as soon as the main loop has started.
#include <QtGlobal>

namespace quitgate
{

// Asks the application to quit delayMs (ms) from now; kept when the main loop is not running yet.
void RequestQuit(int delayMs);
// A quit was asked in this process.
bool QuitRequested();
// The main loop has started (the armed check has run).
bool LoopStarted();
// Called by main just before the event loop starts: the first pass of the loop marks it running
// and quits at once when a quit was asked before.
void ArmAtLoopStart();
// Forgets the request and the loop state (tests).
void Reset();

} // namespace quitgate
