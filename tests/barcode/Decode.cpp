/*
 * Reads files and command output back for the barcode tests. ReadBytes and the little-endian
 * readers feed ReadBmp1 and ReadTiff1, which unpack one-bit pixels into a Gray picture with a set
 * bit as white (255). ZintRows runs zint through CommandOutput and turns its hex dump into rows of
 * 0 and 1. WithQuietZone pads a picture with white so the decoders find its edges.
 */
#include "Decode.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <iterator>
#include <stdexcept>

namespace orvi::test {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    // The byte at position at is the lowest. The top byte is widened to uint32_t before the shift
    // by 24, which an int could not hold. at() throws past the end, so a short file raises an
    // error.
    return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string CommandOutput(const std::string& command) {
    // pclose runs when pipe leaves scope. If popen fails, the loop is skipped and the output is
    // empty; the exit status is not checked.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[4096];
    size_t n;
    while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    return out;
}

std::vector<std::string> ZintRows(const std::string& args) {
    std::vector<std::string> rows;
    std::string line;
    // The added newline ends the last line even when the output has none.
    for (char c : CommandOutput("zint " + args + " --dump 2>/dev/null") + "\n") {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.empty()) continue;
        std::string bits;
        for (char h : line) {
            if (h == ' ') continue;
            // Each hex digit gives four modules, highest bit first; only digits and capital A..F
            // are expected.
            int v = h <= '9' ? h - '0' : h - 'A' + 10;
            for (int b = 3; b >= 0; --b) bits += (v >> b) & 1 ? '1' : '0';
        }
        while (!bits.empty() && bits.back() == '0') bits.pop_back();
        rows.push_back(bits);
        line.clear();
    }
    return rows;
}

Gray ReadBmp1(const std::filesystem::path& file) {
    std::vector<uint8_t> b = ReadBytes(file);
    if (b.size() < 62 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("not a BMP");
    Gray g;
    g.width = static_cast<int>(Le32(b, 18));
    g.height = static_cast<int>(Le32(b, 22));
    // BMP rows are padded to 4 bytes: a width of 100 needs 13 bytes and takes 16.
    size_t row = (static_cast<size_t>(g.width) + 31) / 32 * 4;
    g.px.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    for (int y = 0; y < g.height; ++y) {
        // Pixel data starts at the offset stored in bytes 10..13. Rows are stored bottom-up, so
        // picture row y is file row height - 1 - y.
        size_t at = Le32(b, 10) + static_cast<size_t>(g.height - 1 - y) * row;
        for (int x = 0; x < g.width; ++x) {
            // The leftmost pixel is the highest bit of its byte, and a set bit is white.
            bool white = b.at(at + static_cast<size_t>(x) / 8) & (0x80 >> (x % 8));
            g.px[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] =
                white ? 255 : 0;
        }
    }
    return g;
}

Gray ReadTiff1(const std::filesystem::path& file) {
    std::vector<uint8_t> b = ReadBytes(file);
    if (b.size() < 8 || b[0] != 'I' || b[1] != 'I' || Le16(b, 2) != 42)
        throw std::runtime_error("not a TIFF");
    size_t ifd = Le32(b, 4);
    Gray g;
    size_t strip = 0;
    for (size_t i = 0, n = Le16(b, ifd); i < n; ++i) {
        size_t e = ifd + 2 + 12 * i;
        // A SHORT value (type 3) sits in the first two bytes of the field; other types are read as
        // 32 bits.
        uint32_t value = Le16(b, e + 2) == 3 ? Le16(b, e + 8) : Le32(b, e + 8);
        switch (Le16(b, e)) {
            case 256:
                g.width = static_cast<int>(value);
                break;
            case 257:
                g.height = static_cast<int>(value);
                break;
            case 273:
                strip = value;
                break;
            default:
                break;
        }
    }
    // TIFF rows are padded only to whole bytes and are stored top-down.
    size_t row = (static_cast<size_t>(g.width) + 7) / 8;
    g.px.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            bool white =
                b.at(strip + static_cast<size_t>(y) * row + static_cast<size_t>(x) / 8) & (0x80 >> (x % 8));
            g.px[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)] =
                white ? 255 : 0;
        }
    return g;
}

Gray WithQuietZone(const Gray& g, int margin) {
    Gray out;
    out.width = g.width + 2 * margin;
    out.height = g.height + 2 * margin;
    // Starts all white and then copies g into the middle; e.g. 100 x 50 with margin 30 becomes 160
    // x 110.
    out.px.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 255);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            out.px[static_cast<size_t>(y + margin) * static_cast<size_t>(out.width) +
                   static_cast<size_t>(x + margin)] =
                g.px[static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x)];
    return out;
}

}  // namespace orvi::test
