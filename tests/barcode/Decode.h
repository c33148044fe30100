// Test helpers: reading the library's one-bit BMP and TIFF files back, and
// decoding pictures with two independent decoders (zbar and ZXing).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvi::test {

// An 8-bit grey picture, 0 black, 255 white.
struct Gray {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> px;
    bool black(int x, int y) const {
        return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] < 128;
    }
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
// Our own BMP layout: 62-byte header, palette black/white, 1 bit per pixel.
Gray ReadBmp1(const std::filesystem::path& file);
// Our own TIFF layout: one uncompressed strip, 0 = black.
Gray ReadTiff1(const std::filesystem::path& file);
// The picture with `margin` white pixels on every side.
Gray WithQuietZone(const Gray& g, int margin);

// Decoded texts, one per symbol found. zbar shows Code 39 full-ASCII pairs as
// they are; ZXing reads them as characters when `fullAscii` is set.
std::vector<std::string> DecodeZbar(const Gray& g);
std::vector<std::string> DecodeZxing(const Gray& g, bool fullAscii = false);

// What a shell command prints on its standard output.
std::string CommandOutput(const std::string& command);
// The module rows that `zint <args> --dump` prints, as strings of 0 and 1
// without the trailing spaces.
std::vector<std::string> ZintRows(const std::string& args);

// Little-endian fields of a byte image.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at);
uint16_t Le16(const std::vector<uint8_t>& b, size_t at);

}  // namespace orvi::test
