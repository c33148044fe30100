/*
 * Turns a barcode's description into drawable text. DescriptionText picks the string and
 * DescriptionFont scales the stored font. MeasureDescription resolves that font once and breaks
 * the string into measured lines. PlaceDescription turns the resulting block into text operations,
 * reading only what MeasureDescription stored in it (line height, ascent, widest line and font),
 * so a block has to be measured before it is placed.
 */
#include "Description.h"

#include <algorithm>

#include "Symbology.h"

namespace orvi::barcode {

namespace {
bool isCode128(int type) {
    return type == 1 || type == 11 || type == 12 || type == 14 || type == 15;
}
bool endsLine(char c) {
    return c == '\r' || c == '\n';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::string DescriptionText(const BarCode& bc) {
    const std::string& desc = bc.desc();
    // Unless all three conditions hold, the stored description is returned unchanged.
    if (!(isCode128(bc.barType()) && bc.flag(FlagC128User) && bc.flag(FlagMatchDesc))) return desc;
    std::string clean;
    for (size_t i = 0; i < desc.size(); ++i) {
        // Example: "A%1B%%C%" becomes "AB%C%". A digit escape disappears together with its digit,
        // a doubled percent leaves one, and a percent at the end or before any other character is
        // kept.
        if (desc[i] == '%' && i + 1 < desc.size() &&
            (desc[i + 1] == '%' || (desc[i + 1] >= '0' && desc[i + 1] <= '9'))) {
            if (desc[i + 1] == '%') clean += '%';
            ++i;
            continue;
        }
        clean += desc[i];
    }
    return clean;
}

FontSpec DescriptionFont(const BarCode& bc, int unitsAcross) {
    const FontDesc& f = bc.font();
    FontSpec spec;
    spec.face = f.face.empty() ? std::string(kDefaultFontFace) : f.face;
    // The product is formed in long long so that it cannot overflow int. Division truncates toward
    // zero, so a negative (em) height stays negative.
    spec.height = static_cast<int>(static_cast<long long>(f.height) * unitsAcross / kScreenDpi);
    spec.weight = f.weight;
    spec.italic = f.italic;
    spec.underline = f.underline;
    spec.strikeout = f.strikeout;
    return spec;
}

DescriptionBlock MeasureDescription(TextEngine& text, const FontSpec& font, const std::string& desc,
                                    int barsLength, bool multiLine, int unitsPerInch) {
    DescriptionBlock block;
    block.font = font;
    ResolvedFont rf = text.resolve(font);
    block.lineHeight = rf.ascent + rf.descent;
    block.ascent = rf.ascent;
    // A font with no positive cell height yields an empty block, with no lines and zero width and
    // height.
    if (block.lineHeight <= 0) return {};
    auto addLine = [&](std::string line) {
        while (!line.empty() && isBlank(line.back())) line.pop_back();
        int w = text.measure(font, line);
        block.width = std::max(block.width, w);
        block.lines.push_back({std::move(line), w});
    };
    if (!multiLine) {
        addLine(desc);
    } else {
        // Even when the bars are narrow, each line still has room for one inch of text.
        int available = std::max(barsLength, unitsPerInch);
        size_t pos = 0, n = desc.size();
        while (pos < n) {
            // Leading blanks and control bytes are skipped, but CR and LF stop the skip so that
            // they still end a line.
            while (pos < n && (isBlank(desc[pos]) || static_cast<unsigned char>(desc[pos]) < 0x20) &&
                   !endsLine(desc[pos]))
                ++pos;
            size_t start = pos, end = pos;
            // Each pass adds the next blanks and word to the candidate and measures everything
            // from start, so a line grows word by word until a word no longer fits.
            while (pos < n && !endsLine(desc[pos])) {
                size_t j = pos;
                while (j < n && isBlank(desc[j])) ++j;
                while (j < n && !isBlank(desc[j]) && !endsLine(desc[j])) ++j;
                if (text.measure(font, std::string_view(desc).substr(start, j - start)) <= available) {
                    end = pos = j;
                    continue;
                }
                if (end == start) {
                    // One word wider than the line: the longest prefix that fits,
                    // at least one character, found by halving.
                    size_t lo = start + 1, hi = j;
                    while (lo < hi && isContinuation(desc[lo])) ++lo;
                    while (lo < hi) {
                        // Rounding mid up lets lo = mid make progress. Mid is then moved back off
                        // UTF-8 continuation bytes so that no character is split.
                        size_t mid = lo + (hi - lo + 1) / 2;
                        while (mid > lo && mid < hi && isContinuation(desc[mid])) --mid;
                        if (mid == lo) break;
                        if (text.measure(font, std::string_view(desc).substr(start, mid - start)) <=
                            available)
                            lo = mid;
                        else
                            hi = mid - 1;
                    }
                    while (lo < j && isContinuation(desc[lo])) ++lo;
                    end = pos = lo;
                }
                // The word that did not fit begins the next line; pos sits on the blanks before
                // it, which the skip above removes.
                break;
            }
            // Empty stretches, such as the gap between CR and LF or consecutive breaks, add no
            // line.
            if (end > start) addLine(desc.substr(start, end - start));
            if (pos < n && endsLine(desc[pos])) ++pos;
        }
    }
    block.height = block.lineHeight * static_cast<int>(block.lines.size());
    return block;
}

void PlaceDescription(const DescriptionBlock& desc, int x, int y, uint32_t color, LocalPicture& out) {
    for (const DescriptionLine& line : desc.lines) {
        if (!line.text.empty())
            out.ops.push_back(
                TextOp{line.text, x, y, desc.width, desc.lineHeight, desc.ascent, 0, desc.font, color});
        y += desc.lineHeight;
    }
}

}  // namespace orvi::barcode
