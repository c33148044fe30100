/*
 * Writes monochrome BMP and TIFF file images of a Raster as little-endian bytes. The BMP header is
 * built apart and copied into the 62 bytes the Raster reserves for it, so the raster's file()
 * becomes the whole file; BmpBytes does this on a copy and leaves the original untouched. The TIFF
 * is assembled from scratch, each row cut to whole bytes.
 */
#include "BitmapFile.h"

#include <cstring>

namespace orvi::barcode {

namespace {
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Row y of the picture, its first `bytes` bytes.
void putRow(const Raster& r, int y, size_t bytes, std::vector<uint8_t>& out) {
    out.insert(out.end(), r.row(y), r.row(y) + bytes);
}
}  // namespace

// A 14-byte file header, a 40-byte info header and two palette entries make the 62 bytes; the
// pixel offset is 62, with one plane at one bit, no compression and r.file().size() as the file
// size.
void PutBmpHeader(Raster& r, int ppmX, int ppmY) {
    const uint32_t size = static_cast<uint32_t>(r.file().size());
    std::vector<uint8_t> b;
    b.reserve(Raster::kHeaderRoom);
    b.push_back('B');
    b.push_back('M');
    put32(b, size);
    put32(b, 0);
    put32(b, 62);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(r.width()));
    put32(b, static_cast<uint32_t>(r.height()));
    put16(b, 1);
    put16(b, 1);
    put32(b, 0);
    put32(b, 0);
    put32(b, static_cast<uint32_t>(ppmX));
    put32(b, static_cast<uint32_t>(ppmY));
    put32(b, 0);
    put32(b, 0);
    put32(b, 0x00000000);  // palette 0: black
    put32(b, 0x00FFFFFF);  // palette 1: white
    static_assert(Raster::kHeaderRoom == 62);
    std::memcpy(r.header(), b.data(), b.size());
}

std::vector<uint8_t> BmpBytes(const Raster& r, int ppmX, int ppmY) {
    Raster copy = r;
    PutBmpHeader(copy, ppmX, ppmY);
    return copy.file();
}

// Layout: an 8-byte header, 15 twelve-byte entries ending at 194, the X and Y resolutions as
// ppm/100 (pixels per centimetre, unit 3) at 202 and 194, and pixels from 210. Rows take
// (width+7)/8 bytes, 13 for width 100.
std::vector<uint8_t> TiffBytes(const Raster& r, int ppmX, int ppmY) {
    size_t rowBytes = (static_cast<size_t>(r.width()) + 7) / 8;
    std::vector<uint8_t> b;
    b.reserve(210 + static_cast<size_t>(r.height()) * rowBytes);
    b.push_back('I');
    b.push_back('I');
    put16(b, 42);
    put32(b, 8);
    put16(b, 15);
    // Width and height fit a SHORT up to 65535; larger pictures use LONG.
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
        put16(b, tag);
        put16(b, type);
        put32(b, 1);
        put32(b, value);
    };
    auto sizeEntry = [&](uint16_t tag, int v) { entry(tag, v > 0xFFFF ? 4 : 3, static_cast<uint32_t>(v)); };
    entry(254, 4, 0);
    sizeEntry(256, r.width());
    sizeEntry(257, r.height());
    entry(258, 3, 1);
    entry(259, 3, 1);
    entry(262, 3, 1);
    entry(263, 3, 1);
    entry(266, 3, 1);
    entry(273, 4, 210);
    entry(277, 3, 1);
    entry(278, 4, static_cast<uint32_t>(r.height()));
    entry(279, 4, static_cast<uint32_t>(static_cast<size_t>(r.height()) * rowBytes));
    entry(282, 5, 202);
    entry(283, 5, 194);
    entry(296, 3, 3);
    put32(b, 0);
    put32(b, static_cast<uint32_t>(ppmY));
    put32(b, 100);
    put32(b, static_cast<uint32_t>(ppmX));
    put32(b, 100);
    for (int y = 0; y < r.height(); ++y) putRow(r, y, rowBytes, b);
    return b;
}

}  // namespace orvi::barcode
