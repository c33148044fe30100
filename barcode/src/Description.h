// The human-readable description: which text is shown, its font, its line
// breaking and its place under the bars.
#pragma once

#include <string>
#include <vector>

#include "BarCode.h"
#include "Layout.h"
#include "TextEngine.h"

namespace orvi::barcode {

struct DescriptionLine {
    std::string text;
    int width = 0;
};

struct DescriptionBlock {
    FontSpec font;
    int lineHeight = 0;
    int ascent = 0;
    int width = 0;
    int height = 0;
    std::vector<DescriptionLine> lines;
};

// The description as drawn: with Code 128 escapes in the data, a description
// that follows the data shows "%%" as "%" and leaves the other escapes out.
std::string DescriptionText(const BarCode& bc);

// The stored font scaled from screen pixels to layout units across the text.
FontSpec DescriptionFont(const BarCode& bc, int unitsAcross);

// Measures the description against the bars' length. With line breaking, words
// (separated by spaces, tabs, CR and LF) fill lines no wider than the larger of
// that length and one inch; CR and LF end a line; a word wider than a line is
// cut and continues on the next line.
DescriptionBlock MeasureDescription(TextEngine& text, const FontSpec& font, const std::string& desc,
                                    int barsLength, bool multiLine, int unitsPerInch);

// Adds the lines as text operations, left-aligned from (x, y).
void PlaceDescription(const DescriptionBlock& desc, int x, int y, uint32_t color, LocalPicture& out);

}  // namespace orvi::barcode
