#pragma once
// Glyph self-test of the text renderer (started through ORVALON_GLYPH_TEST).
#include <QPointer>

class QOrvalon3View;

// Logs the metrics of five CJK and Arabic glyphs at 24 pixels, then quits the
// application; does nothing when the view is gone.
void RunGlyphSelfTest(QPointer<QOrvalon3View> view);
