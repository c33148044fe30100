// The one-bit back-end: a display list drawn into a black-and-white raster.
#pragma once

#include <cstdint>
#include <vector>

#include "DisplayList.h"
#include "TextEngine.h"

namespace orvi::barcode {

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> white;  // one byte per pixel, 1 = white, rows from the top

    bool isWhite(int x, int y) const {
        return white[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
    }
};

// True when a colour (0x00BBGGRR) comes out white on a one-bit picture.
bool IsLightColor(uint32_t color);

// Draws the list at sx, sy pixels per layout unit; every rectangle edge is
// rounded to the nearest pixel.
Raster RenderRaster(const DisplayList& list, TextEngine& text, double sx, double sy);

// A text line's font and box scaled by sx, sy (the box's height runs along y
// unless the text is turned by a quarter turn).
TextOp ScaleText(const TextOp& t, double sx, double sy);

}  // namespace orvi::barcode
