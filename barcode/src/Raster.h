// The one-bit back-end: a display list drawn into a black-and-white raster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DisplayList.h"
#include "TextEngine.h"

namespace orvi::barcode {

// A one-bit picture, rows from the top, each packed most significant bit
// first (1 = white) and padded with white bits to a multiple of four bytes,
// as a BMP file holds its rows.
class Raster {
public:
    Raster() = default;
    // A white picture.
    Raster(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    size_t stride() const { return stride_; }
    const uint8_t* row(int y) const { return bits_.data() + static_cast<size_t>(y) * stride_; }
    bool isWhite(int x, int y) const { return (row(y)[x / 8] & (0x80 >> (x % 8))) != 0; }

    void set(int x, int y, bool white);
    // Eight pixels from pixel 8 * byte of row y: the 1 bits of `mask` are set
    // to white or black.
    void setBits(int y, size_t byte, uint8_t mask, bool white) {
        uint8_t& b = mutableRow(y)[byte];
        b = white ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
    }
    // 64 pixels from pixel 8 * byte of row y, `mask` most significant bit
    // first; its 1 bits lie within the row.
    void setWord(int y, size_t byte, uint64_t mask, bool white);
    // Pixels [left, right) of row y; the range lies within the row.
    void fillSpan(int y, int left, int right, bool white);
    // Rows [from, to) made copies of row from - 1.
    void repeatRow(int from, int to);

private:
    uint8_t* mutableRow(int y) { return bits_.data() + static_cast<size_t>(y) * stride_; }

    int width_ = 0;
    int height_ = 0;
    size_t stride_ = 0;
    std::vector<uint8_t> bits_;
};

// True when a colour (0x00BBGGRR) comes out white on a one-bit picture.
bool IsLightColor(uint32_t color);

// Draws the list at sx, sy pixels per layout unit; every rectangle edge is
// rounded to the nearest pixel. Throws std::length_error for a picture without
// a row or a column, or larger than the library makes.
Raster RenderRaster(const DisplayList& list, TextEngine& text, double sx, double sy);

// A text line's font and box scaled by sx, sy (the box's height runs along y
// unless the text is turned by a quarter turn).
TextOp ScaleText(const TextOp& t, double sx, double sy);

}  // namespace orvi::barcode
