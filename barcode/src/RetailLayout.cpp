// Layout of the UPC/EAN segments: one module width for the whole symbol, the
// digits under shortened bars (over them in the add-on), from the origin.
#include <algorithm>
#include <cmath>

#include "Errors.h"
#include "Layout.h"

namespace orvi::barcode {

// Builds the retail picture from the encoder's segments: one integer module width for every
// segment, then a fill for each run of bar modules and one text op per printed character. Returns
// ErrRetailFrameTooShort when the symbol is longer than the frame.
int LayoutRetail(const BarCode& bc, const Encoded& enc, TextEngine& text, const LayoutTarget& target,
                 LocalPicture& out) {
    Axes ax = AxesOf(bc, target);
    long modules = 0;
    for (const RetailSegment& s : enc.segments) modules += static_cast<long>(s.modules.size());
    // The smallest allowed module in device units, rounded up; the 1e-9 keeps a value such as
    // 3.0000000001 at 3 instead of 4.
    int f = static_cast<int>(std::ceil(MinimumNarrow(ax.unitsAlong) - 1e-9));
    int module = 0, barH = 0;
    // When matching the frame, the module is the frame length divided by the module count,
    // floored, but never below f. For example, a frame of 1000 units and 95 modules gives 10, and
    // the bars take the frame's full height.
    if (bc.flag(FlagMatchFrame) && ax.frameAlong > 0) {
        module = std::max<int>(f, static_cast<int>(ax.frameAlong / modules));
        barH = ax.frameAcross;
    } else {
        module = NarrowUnits(bc.inches(bc.dimX()), ax.unitsAlong);
        barH = FloorUnits(bc.inches(bc.barHeight()) * ax.unitsAcross);
    }
    long length = module * modules;
    // The 2^30 bound keeps the length within the int width stored below.
    if ((ax.frameAlong > 0 && ax.frameAlong < length) || length > (1L << 30)) return ErrRetailFrameTooShort;

    FontSpec mainFont{bc.font().face, 5 * module * 25 / 10, 5 * module, bc.font().weight, false, false,
                      false};
    FontSpec smallFont{bc.font().face, 10 * module, 4 * module, bc.font().weight, false, false, false};
    int textH = mainFont.height;
    out = LocalPicture{};
    out.ops.reserve(static_cast<size_t>(modules) / 2 + 2 * enc.segments.size());
    out.width = static_cast<int>(length);
    out.height = barH;
    uint32_t ink = bc.foreColor();
    int x = 0;
    for (const RetailSegment& s : enc.segments) {
        int segW = static_cast<int>(s.modules.size()) * module;
        int top = 0, bottom = barH;
        // A printed segment gives up textH of its bar height: at the bottom for main digits, at
        // the top for add-on digits, where the text sits above the bars.
        if (s.printed) {
            if (s.addOn)
                top = std::min(barH, textH);
            else
                bottom = std::max(0, barH - textH);
        }
        // Equal modules are merged into runs, and only '1' runs give a fill. For example,
        // "0011001" with module 3 gives fills over x+6..x+12 and x+18..x+21.
        for (size_t i = 0; i < s.modules.size();) {
            size_t k = 1;
            while (i + k < s.modules.size() && s.modules[i + k] == s.modules[i]) ++k;
            if (s.modules[i] == '1')
                out.ops.push_back(FillOp{x + static_cast<int>(i) * module, top,
                                         x + static_cast<int>(i + k) * module, bottom, ink});
            i += k;
        }
        if (s.printed) {
            const FontSpec& font = s.smallFont ? smallFont : mainFont;
            std::string c(1, s.printed);
            ResolvedFont rf = text.resolve(font);
            int h = rf.ascent + rf.descent;
            int charW = text.measure(font, c);
            // Add-on text is placed at the top; other text sits with its box bottom on the bar
            // area's bottom edge.
            int textTop = s.addOn ? 0 : barH - h;
            // The character centred in its segment.
            out.ops.push_back(TextOp{c, x + (segW - charW) / 2, textTop, charW, h, rf.ascent, 0, font, ink});
        }
        x += segW;
    }
    return Ok;
}

}  // namespace orvi::barcode
