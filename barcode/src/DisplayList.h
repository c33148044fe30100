// What a symbol looks like, independent of where it goes: filled rectangles
// and text lines in layout units (y growing downwards), in drawing order.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace orvi::barcode {

// A font as the layout chose it. `height` follows the usual convention of
// negative = character (em) height, positive = cell height (ascent + descent);
// `averageWidth` > 0 asks for glyphs scaled to that average character width.
struct FontSpec {
    std::string face;
    int height = 0;
    int averageWidth = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

struct FillOp {
    int left, top, right, bottom;
    uint32_t color;  // 0x00BBGGRR
};

// One line of text. The unrotated line box is width x height with its top-left
// corner at (x, y), turned about that corner by `rotation` quarter turns
// counter-clockwise; the baseline is `ascent` below the box's top.
struct TextOp {
    std::string text;  // UTF-8
    int x, y, width, height, ascent;
    int rotation;
    FontSpec font;
    uint32_t color;
};

using DisplayOp = std::variant<FillOp, TextOp>;

struct DisplayList {
    int width = 0;
    int height = 0;
    int unitsPerInchX = 0;
    int unitsPerInchY = 0;
    std::vector<DisplayOp> ops;
};

}  // namespace orvi::barcode
