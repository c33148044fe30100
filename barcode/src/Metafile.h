// Metafile back-ends: the display list as an enhanced metafile (EMF) or a
// Windows metafile (WMF), in device pixels of the picture's resolution.
#pragma once

#include <cstdint>
#include <vector>

#include "DisplayList.h"
#include "TextEngine.h"

namespace orvi::barcode {

// sx, sy: device pixels per layout unit. A picture whose coordinates the
// format cannot hold (16 bits in a WMF, 32 in an EMF) throws std::length_error.
std::vector<uint8_t> EmfBytes(const DisplayList& list, TextEngine& text, double sx, double sy);
std::vector<uint8_t> WmfBytes(const DisplayList& list, TextEngine& text, double sx, double sy);

}  // namespace orvi::barcode
