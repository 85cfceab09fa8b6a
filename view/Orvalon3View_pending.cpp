// Minimal versions of the view's entry points whose concern is not built yet:
// each does nothing, so that the tick and the frame can call every block in
// its place. A concern that is built defines its entry point in its own file
// and its line here goes.
#include "view/Orvalon3View.h"

void QOrvalon3View::RealignRotations() {}
