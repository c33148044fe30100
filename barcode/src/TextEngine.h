// Text measuring and monochrome glyph rendering with FreeType, faces found by
// name through fontconfig ("ARIAL" resolves to a metric-compatible sans face).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "DisplayList.h"

namespace orvi::barcode {

// A font resolved to sizes in the units it is used in.
struct ResolvedFont {
    int emHeight = 0;          // em size across the baseline
    int stretchPercent = 100;  // horizontal glyph scale
    int ascent = 0;
    int descent = 0;
};

// A monochrome picture of one text line: 1 where ink is.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;
};

class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    ResolvedFont resolve(const FontSpec& font);
    // Advance width of a UTF-8 line.
    int measure(const FontSpec& font, std::string_view text);
    // The line drawn into a width x height box, baseline at `ascent`.
    TextMask render(const FontSpec& font, std::string_view text, int width, int height, int ascent);

private:
    struct Face;
    Face* face(const FontSpec& font);
    // Sets the face's size for the font; returns false when the size is unusable.
    bool setSize(Face& f, const FontSpec& font);

    struct Library;
    std::unique_ptr<Library> lib_;
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<Face>> faces_;
};

// Code points of a UTF-8 text; bytes that are not UTF-8 count as Latin-1.
std::u32string DecodeText(std::string_view text);

}  // namespace orvi::barcode
