// The one-bit back-end: a display list drawn into a black-and-white raster.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DisplayList.h"
#include "TextEngine.h"

namespace orvi::barcode {

// A one-bit picture, each row packed most significant bit first (1 = white)
// and padded with white bits to a multiple of four bytes. It is kept as a BMP
// file keeps it: the rows bottom-up after room for the file's header, so that
// the file is written from the picture's own memory.
class Raster {
public:
    // Room before the rows for a BMP file's header.
    static constexpr size_t kHeaderRoom = 62;

    Raster() = default;
    // A white picture.
    Raster(int width, int height);
    // A picture whose rows the caller writes in full before reading them.
    struct Unfilled {};
    Raster(int width, int height, Unfilled);

    int width() const { return width_; }
    int height() const { return height_; }
    size_t stride() const { return stride_; }
    // Row y counted from the top.
    const uint8_t* row(int y) const { return bits_.data() + offset(y); }
    uint8_t* rowBits(int y) { return mutableRow(y); }
    // The header room followed by the rows: a BMP file image once the header is in.
    uint8_t* header() { return bits_.data(); }
    const std::vector<uint8_t>& file() const { return bits_; }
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
    void setWord(int y, size_t byte, uint64_t mask, bool white) {
        uint8_t* p = mutableRow(y) + byte;
        if (static_cast<size_t>(p - bits_.data()) + 8 > bits_.size()) {
            // At the end of the memory: byte by byte, within the row.
            for (size_t b = 0; b < 8 && byte + b < stride_; ++b)
                setBits(y, byte + b, static_cast<uint8_t>(mask >> (56 - 8 * b)), white);
            return;
        }
        // Eight bytes at once; the bytes past the row (the row above's) meet 0 bits.
        uint64_t word;
        std::memcpy(&word, p, 8);
        if constexpr (std::endian::native == std::endian::little) mask = __builtin_bswap64(mask);
        word = white ? word | mask : word & ~mask;
        std::memcpy(p, &word, 8);
    }
    // Pixels [left, right) of row y; the range lies within the row.
    void fillSpan(int y, int left, int right, bool white);
    // Rows [from, to) made copies of row from - 1.
    void repeatRow(int from, int to);

private:
    size_t offset(int y) const { return kHeaderRoom + static_cast<size_t>(height_ - 1 - y) * stride_; }
    uint8_t* mutableRow(int y) { return bits_.data() + offset(y); }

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
