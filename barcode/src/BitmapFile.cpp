#include "BitmapFile.h"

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

// One row packed most significant bit first, 1 = white, padded with white to
// `bytes` bytes.
void packRow(const Raster& r, int y, size_t bytes, std::vector<uint8_t>& out) {
    const size_t start = out.size();
    out.resize(start + bytes, 0xFF);  // padding bits stay white
    uint8_t* row = out.data() + start;
    const uint8_t* pixels = r.white.data() + static_cast<size_t>(y) * static_cast<size_t>(r.width);
    for (size_t x = 0; x < static_cast<size_t>(r.width); ++x)
        if (!pixels[x]) row[x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
}
}  // namespace

std::vector<uint8_t> BmpBytes(const Raster& r, int ppmX, int ppmY) {
    size_t rowBytes = (static_cast<size_t>(r.width) + 31) / 32 * 4;
    uint32_t size = static_cast<uint32_t>(static_cast<size_t>(r.height) * rowBytes + 62);
    std::vector<uint8_t> b;
    b.reserve(size);
    b.push_back('B');
    b.push_back('M');
    put32(b, size);
    put32(b, 0);
    put32(b, 62);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(r.width));
    put32(b, static_cast<uint32_t>(r.height));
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
    for (int y = r.height - 1; y >= 0; --y) packRow(r, y, rowBytes, b);
    return b;
}

std::vector<uint8_t> TiffBytes(const Raster& r, int ppmX, int ppmY) {
    size_t rowBytes = (static_cast<size_t>(r.width) + 7) / 8;
    std::vector<uint8_t> b;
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
    sizeEntry(256, r.width);
    sizeEntry(257, r.height);
    entry(258, 3, 1);
    entry(259, 3, 1);
    entry(262, 3, 1);
    entry(263, 3, 1);
    entry(266, 3, 1);
    entry(273, 4, 210);
    entry(277, 3, 1);
    entry(278, 4, static_cast<uint32_t>(r.height));
    entry(279, 4, static_cast<uint32_t>(static_cast<size_t>(r.height) * rowBytes));
    entry(282, 5, 202);
    entry(283, 5, 194);
    entry(296, 3, 3);
    put32(b, 0);
    put32(b, static_cast<uint32_t>(ppmY));
    put32(b, 100);
    put32(b, static_cast<uint32_t>(ppmX));
    put32(b, 100);
    for (int y = 0; y < r.height; ++y) packRow(r, y, rowBytes, b);
    return b;
}

}  // namespace orvi::barcode
