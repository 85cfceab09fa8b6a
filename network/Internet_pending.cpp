// Minimal versions of the engine operations that are not built yet: each
// does nothing (the channel stays idle, no file is written), so that callers
// build and run. A built operation is defined in its own file and its line
// here goes.
#include "network/Internet.h"
