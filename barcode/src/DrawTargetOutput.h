// The drawing-target back-end: a display list played through the caller's
// fill and text callbacks.
#pragma once

#include "DisplayList.h"
#include "TextEngine.h"
#include "VostBC.h"

namespace orvi::barcode {

// Draws the list with its origin at (left, top) of the target, at sx, sy target
// pixels per layout unit.
void DrawOnTarget(const DisplayList& list, TextEngine& text, const V1DrawTarget& target, int left, int top,
                  double sx, double sy);

}  // namespace orvi::barcode
