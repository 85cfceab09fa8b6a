#pragma once
// A box's first showing without the GUI thread waiting for the graphics driver. Qt's threaded render
// loop holds the GUI thread while it draws the first frame of a window being shown, and whenever the
// GUI thread changes the window while a frame is being drawn, until that frame ends. The first frame
// that draws a new window's items is its longest by far: on Mesa's software renderer each new window
// compiles its shaders there (150 to 250 ms for a box, against a few ms for the next frames).
// A box that a peer's event opens (the hand controller, at the telescope's connection) is shown in two
// frames: its first frame draws its colour alone (its items hidden; they keep their focus), the only one
// the showing waits for; its items then come in the next frame, and while that frame is drawn the
// window's update requests and exposures wait for its end (they are then asked again), so that nothing
// the GUI thread does meanwhile waits on it either.
class QQuickWindow;

// Shows window's content in the frame after its first (called before the window is shown).
void ShowContentAfterFirstFrame(QQuickWindow *window);
