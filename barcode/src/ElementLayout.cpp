// Layout of an element string: narrow and wide widths from X and the ratio (or
// fitted to the frame), the bars, the bearer bars and the description.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Description.h"
#include "Errors.h"
#include "Layout.h"
#include "Symbology.h"

namespace orvi::barcode {

namespace {
// Narrow and wide element widths, in layout units along the bars.
struct Widths {
    int narrow = 1;
    int wide = 2;
};

// The pair of widths whose total length comes closest to the frame length L
// while staying strictly below it.
Widths FitToFrame(long L, long N, long W, int f) {
    // Narrow widths are tried from the size at which a 3:1 wide width would just fill L up to the
    // size at which a 2:1 wide width would. For each, the largest wide width up to 3n that keeps
    // the total below L is taken. With L 100, N 10 and W 5, n runs from 3 to 5. n 4 gives wide 11
    // and total 99, the best. n 5 allows only wide 8, which is under 2n, so it is skipped.
    long lo = std::max<long>(f, L / (N + 3 * W + 1));
    long hi = std::max<long>(f, (L + (N + 2 * W + 1) - 1) / (N + 2 * W + 1));
    // If no candidate fits, the minimum narrow width and twice it are returned.
    Widths best{f, 2 * f};
    long bestTotal = -1;
    for (long n = lo; n <= hi; ++n) {
        long w = 2 * n;
        if (W > 0) w = std::min(3 * n, (L - 1 - (N + 1) * n) / W);
        if (w < 2 * n) continue;
        long total = (N + 1) * n + W * w;
        if (total < L && total > bestTotal) {
            bestTotal = total;
            best = {static_cast<int>(n), static_cast<int>(w)};
        }
    }
    return best;
}
}  // namespace

int LayoutElements(const BarCode& bc, const Encoded& enc, TextEngine& text, const LayoutTarget& target,
                   LocalPicture& out) {
    Axes ax = AxesOf(bc, target);
    double xInch = bc.inches(bc.dimX());
    double heightInch = bc.inches(bc.barHeight());
    double ratio = bc.wideBarRatio();
    bool postNet = bc.barType() == kBarTypePostNet;
    // PostNet and FIM use these fixed dimensions and this ratio in place of the stored X and
    // height.
    if (postNet) xInch = 0.02, heightInch = 0.12, ratio = 1.375;
    if (bc.barType() == kBarTypeFim) xInch = 0.03125, heightInch = 0.625;
    bool bearer = enc.bearer && bc.flag(FlagITFBearer);

    int f = static_cast<int>(MinimumNarrow(ax.unitsAlong));
    long N = enc.narrowCount;
    // Bearer bars add one wide width at each end of the length.
    long W = enc.wideCount + (bearer ? 2 : 0);
    bool matchFrame = bc.flag(FlagMatchFrame) && ax.frameAlong > 0 && ax.frameAcross > 0;
    Widths wd;
    int barH = 0;
    if (matchFrame) {
        wd = FitToFrame(ax.frameAlong, N, W, f);
        barH = ax.frameAcross;
    } else {
        wd.narrow = NarrowUnits(xInch, ax.unitsAlong);
        wd.wide = FloorUnits(wd.narrow * ratio);
        barH = FloorUnits(heightInch * ax.unitsAcross);
        if (ax.frameAcross > 0 && ax.frameAcross < barH) barH = ax.frameAcross;
    }
    long length = (N + 1) * wd.narrow + W * wd.wide;
    if (!matchFrame && ax.frameAlong > 0 && length > ax.frameAlong) return ErrFrameTooShort;
    // Lengths beyond 2^30 units are refused so that G and the coordinates stay within int.
    if (length > (1L << 30)) return ErrFrameTooShort;
    int G = static_cast<int>(length);

    // The description under the bars.
    DescriptionBlock desc;
    std::string shown = DescriptionText(bc);
    if (bc.flag(FlagShowDesc) && !shown.empty()) {
        desc = MeasureDescription(text, DescriptionFont(bc, ax.unitsAcross), shown, G, bc.flag(FlagMultiLine),
                                  target.unitsPerInchY);
        // When fitting the frame, the text takes its height from the bars and is dropped if no bar
        // height would remain. Otherwise the text is dropped when bars plus text would exceed the
        // frame.
        if (matchFrame) {
            if (desc.height >= barH)
                desc = {};
            else
                barH -= desc.height;
        } else if (ax.frameAcross > 0 && barH + desc.height > ax.frameAcross) {
            desc = {};
        }
    }
    int width = std::max(G, desc.width);
    int barsLeft = (width - G) / 2;
    out = LocalPicture{};
    out.ops.reserve(enc.elements.size() / 2 + desc.lines.size() + 3);
    out.width = width;
    out.height = barH + desc.height;
    uint32_t ink = bc.foreColor();

    // The text is centred just below the bars and goes into the list before them.
    if (desc.width > 0) PlaceDescription(desc, (width - desc.width) / 2, barH, ink, out);

    int top = 0, bottom = barH, x = barsLeft;
    if (bearer) {
        // Bearer thickness is three narrow widths, converted from the along axis to the across
        // axis and rounded up. The epsilon stops a value that should be exact, but lands a hair
        // above an integer, from rounding up.
        int t = static_cast<int>(std::ceil(3.0 * wd.narrow / ax.unitsAlong * ax.unitsAcross - 1e-9));
        out.ops.push_back(FillOp{barsLeft, 0, barsLeft + G, t, ink});
        out.ops.push_back(FillOp{barsLeft, barH - t, barsLeft + G, barH, ink});
        top = t;
        bottom = barH - t;
        x += wd.wide;
    }
    const std::string& el = enc.elements;
    for (size_t i = 0; i < el.size();) {
        size_t k = 1;
        while (i + k < el.size() && el[i + k] == el[i]) ++k;
        char c = el[i];
        int run =
            static_cast<int>(k) * ((c == 'j' || c == 'l' || (postNet && c == 'p')) ? wd.narrow : wd.wide);
        if (postNet) {
            if (c == 'p') out.ops.push_back(FillOp{x, top, x + run, bottom, ink});
            // A PostNet short bar fills the lower half between top and bottom.
            if (c == 'j') out.ops.push_back(FillOp{x, top + (bottom - top) / 2, x + run, bottom, ink});
        } else if (c == 'j' || c == 'p') {
            out.ops.push_back(FillOp{x, top, x + run, bottom, ink});
        }
        x += run;
        i += k;
    }
    return Ok;
}

}  // namespace orvi::barcode
