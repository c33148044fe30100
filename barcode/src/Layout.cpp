/*
 * Turns a symbol into a display list. Generate encodes the data, lays out either its elements or
 * its retail segments as an unrotated local picture, checks and records the image size, then hands
 * the picture to Place. Place turns each fill and text by the symbol's quarter-turn rotation,
 * shifts it by the alignment inside an optional frame and puts a background fill first. The
 * rounding helpers fix bar widths in whole layout units with a floor on the narrow width. Odd
 * rotations swap along and across, both in AxesOf and in the recorded image size.
 */
#include "Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Errors.h"
#include "Symbology.h"

namespace orvi::barcode {

int FloorUnits(double v) {
    // The tolerance is absolute, so any value up to 1e-6 below a whole number n counts as n at
    // every scale.
    return static_cast<int>(std::floor(v + 1e-6));
}

double MinimumNarrow(int unitsAlong) {
    // At 2540 units per inch the minimum is 12.7 units; at 100 dpi the raw 0.5 dot is raised to 1.
    return std::max(1.0, unitsAlong * 0.005);
}

int NarrowUnits(double xInch, int unitsAlong) {
    double f = MinimumNarrow(unitsAlong);
    int n = FloorUnits(xInch * unitsAlong);
    // Trace at 2540 units: X = 0.004 inch gives 10, which is below 12, so it becomes ceil(12.7) =
    // 13. X = 0.0075 gives 19 and is kept. A result of exactly 12 stays 12 although it is under
    // 12.7.
    return n < static_cast<int>(f) ? static_cast<int>(std::ceil(f)) : n;
}

LayoutTarget LayoutUnits(const BarCode& bc) {
    LayoutTarget t;
    if (bc.userResolutionMode()) {
        // Negative user resolutions are taken by magnitude; outside user mode the defaults of 2540
        // stay.
        t.unitsPerInchX = std::abs(bc.userResoX());
        t.unitsPerInchY = std::abs(bc.userResoY());
    }
    return t;
}

Axes AxesOf(const BarCode& bc, const LayoutTarget& t) {
    // Rotations 1 and 3 lay the symbol along y, so the resolution and frame for each axis swap.
    bool turned = bc.rotation() % 2 == 1;
    return turned ? Axes{t.unitsPerInchY, t.unitsPerInchX, t.frameHeight, t.frameWidth}
                  : Axes{t.unitsPerInchX, t.unitsPerInchY, t.frameWidth, t.frameHeight};
}

namespace {
// Maps a rectangle of a w by h local picture by r quarter turns. In a 100 by 40 picture, a bar
// with left 10, right 20, top 0 and bottom 40 becomes left 0, top 80, right 40 and bottom 90 for r
// = 1.
FillOp rotateRect(const FillOp& f, int r, int w, int h) {
    switch (r) {
        case 1:
            return {f.top, w - f.right, f.bottom, w - f.left, f.color};
        case 2:
            return {w - f.right, h - f.bottom, w - f.left, h - f.top, f.color};
        case 3:
            return {h - f.bottom, f.left, h - f.top, f.right, f.color};
        default:
            return f;
    }
}

// Moves the anchor as rotateRect moves corners and records r so the output can turn the glyphs as
// well.
TextOp rotateText(TextOp t, int r, int w, int h) {
    int x = t.x, y = t.y;
    switch (r) {
        case 1:
            t.x = y, t.y = w - x;
            break;
        case 2:
            t.x = w - x, t.y = h - y;
            break;
        case 3:
            t.x = h - y, t.y = x;
            break;
        default:
            break;
    }
    t.rotation = r;
    return t;
}

int alignOffset(int align, int room) {
    // 0 keeps the near edge, 1 centres and any other value takes the far edge, so room 50 gives 0,
    // 25 or 50. A symbol larger than the frame has negative room and is shifted back.
    return align == 0 ? 0 : align == 1 ? room / 2 : room;
}

// Turns the local picture by the symbol's rotation, places it in the frame by
// the alignment (retail symbols stay at the origin) and puts the background
// under it.
void Place(const BarCode& bc, const LayoutTarget& t, bool aligned, LocalPicture&& pic, DisplayList& out) {
    int r = bc.rotation();
    int w = r % 2 ? pic.height : pic.width;
    int h = r % 2 ? pic.width : pic.height;
    bool framed = t.frameWidth > 0 || t.frameHeight > 0;
    int dx = 0, dy = 0;
    if (framed && aligned) {
        dx = alignOffset(bc.horiAlign(), t.frameWidth - w);
        dy = alignOffset(bc.vertAlign(), t.frameHeight - h);
    }
    out = DisplayList{};
    out.width = framed ? t.frameWidth : w;
    out.height = framed ? t.frameHeight : h;
    out.unitsPerInchX = t.unitsPerInchX;
    out.unitsPerInchY = t.unitsPerInchY;
    out.ops.reserve(pic.ops.size() + 1);
    // The background is the first op, so every bar and text is drawn over it, and it covers the
    // whole frame, not just the symbol.
    out.ops.push_back(FillOp{0, 0, out.width, out.height, bc.backColor()});
    for (DisplayOp& op : pic.ops) {
        if (auto* f = std::get_if<FillOp>(&op)) {
            FillOp g = rotateRect(*f, r, pic.width, pic.height);
            out.ops.push_back(FillOp{g.left + dx, g.top + dy, g.right + dx, g.bottom + dy, g.color});
        } else {
            TextOp g = rotateText(std::get<TextOp>(std::move(op)), r, pic.width, pic.height);
            g.x += dx;
            g.y += dy;
            out.ops.push_back(std::move(g));
        }
    }
}
}  // namespace

int Generate(BarCode& bc, TextEngine& text, const LayoutTarget& target, DisplayList& out) {
    out = DisplayList{};
    Encoded enc;
    // `out` is already emptied, so an encoder error leaves an empty list and no recorded size.
    if (int e = bc.Encode(enc)) return e;
    LocalPicture pic;
    // Retail symbologies are recognised by the encoder producing segments.
    bool retail = !enc.segments.empty();
    int e = retail ? LayoutRetail(bc, enc, text, target, pic) : LayoutElements(bc, enc, text, target, pic);
    if (e) return e;
    bool turned = bc.rotation() % 2 == 1;
    // A size the image size exports cannot answer is refused, not wrapped.
    if (!ImageSizeFits(turned ? pic.height : pic.width, turned ? pic.width : pic.height, target.unitsPerInchX,
                       target.unitsPerInchY))
        return ErrBitmapCreate;
    // The image size is recorded only once it passed the check, as turned width and height.
    bc.setImage(turned ? pic.height : pic.width, turned ? pic.width : pic.height, target.unitsPerInchX,
                target.unitsPerInchY);
    Place(bc, target, !retail, std::move(pic), out);
    return Ok;
}

}  // namespace orvi::barcode
