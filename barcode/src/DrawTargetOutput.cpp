/*
 * Replays a display list through a drawing target's callbacks, in list order. Fill operations
 * become fillRect calls with each edge scaled and offset. When a drawText callback exists, each
 * text operation is scaled, its font is resolved for the em height and stretch, and it is handed
 * over as a V1TextRun.
 */
#include "DrawTargetOutput.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Raster.h"

namespace orvi::barcode {

void DrawOnTarget(const DisplayList& list, TextEngine& text, const V1DrawTarget& target, int left, int top,
                  double sx, double sy) {
    // A target coordinate: the origin plus a scaled offset, kept within the
    // range of int whatever the target's resolution and the frame's place.
    auto at = [](long long origin, double offset) {
        // Clamping in double before the cast keeps a distant coordinate from overflowing int.
        return static_cast<int>(std::clamp(static_cast<double>(origin) + offset, static_cast<double>(INT_MIN),
                                           static_cast<double>(INT_MAX)));
    };
    // Each edge is rounded on its own, so with sx 1.5 a fill from 3 to 4 covers target pixels 5 to
    // 6.
    auto px = [&](int origin, double v, double s) { return at(origin, std::round(v * s)); };
    for (const DisplayOp& op : list.ops) {
        if (const auto* f = std::get_if<FillOp>(&op)) {
            target.fillRect(target.user, px(left, f->left, sx), px(top, f->top, sy), px(left, f->right, sx),
                            px(top, f->bottom, sy), f->color);
            continue;
        }
        if (!target.drawText) continue;
        TextOp t = ScaleText(std::get<TextOp>(op), sx, sy);
        ResolvedFont rf = text.resolve(t.font);
        V1TextRun run{};
        // These string pointers stay valid only until this iteration ends.
        run.text = t.text.c_str();
        run.x = at(left, t.x);
        run.y = at(top, t.y);
        run.width = t.width;
        run.height = t.height;
        run.ascent = t.ascent;
        run.rotation = t.rotation;
        run.face = t.font.face.c_str();
        run.pixelHeight = rf.emHeight;
        run.stretchPercent = rf.stretchPercent;
        run.weight = t.font.weight;
        run.italic = t.font.italic;
        run.underline = t.font.underline;
        run.strikeout = t.font.strikeout;
        run.color = t.color;
        target.drawText(target.user, &run);
    }
}

}  // namespace orvi::barcode
