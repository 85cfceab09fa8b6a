#pragma once
// De-cluttering of the sky label list, one label kind at a time: a label of
// that kind is hidden (kind 0) when another active label has the same text,
// or when its box overlaps the box of an active label of at least its
// opacity. A uniform grid keeps the overlap search local.
#include "engine3d/SkyRecords.h"

#include <cstddef>
#include <vector>

// The labels of kind in labels to hide, by index, increasing. A label's box is text length x boxSize
// wide and boxSize high (pixels), boxSize = character size x font scale factor x scale. Every active
// label (kind above 0) of any kind is an obstacle and counts in the text groups, until it is hidden.
std::vector<std::size_t> DeclutterSkyLabelList(const std::vector<SkyLabel> &labels, int kind, float boxSize);

// Overlap of two intervals as the de-cluttering sees it, for the tested label's [a0, a1] and the
// obstacle's [b0, b1]: b0 or b1 strictly inside (a0, a1), b0 equal to a0, or [b0, b1] strictly
// containing [a0, a1]. Touching intervals do not overlap.
bool DeclutterIntervalsOverlap(float a0, float a1, float b0, float b1);
