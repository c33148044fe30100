#include "DrawTargetOutput.h"

#include <cmath>

#include "Raster.h"

namespace orvi::barcode {

void DrawOnTarget(const DisplayList& list, TextEngine& text, const V1DrawTarget& target, int left, int top,
                  double sx, double sy) {
    auto px = [](double v, double s) { return static_cast<int>(std::lround(v * s)); };
    for (const DisplayOp& op : list.ops) {
        if (const auto* f = std::get_if<FillOp>(&op)) {
            target.fillRect(target.user, left + px(f->left, sx), top + px(f->top, sy),
                            left + px(f->right, sx), top + px(f->bottom, sy), f->color);
            continue;
        }
        if (!target.drawText) continue;
        TextOp t = ScaleText(std::get<TextOp>(op), sx, sy);
        ResolvedFont rf = text.resolve(t.font);
        V1TextRun run{};
        run.text = t.text.c_str();
        run.x = left + t.x;
        run.y = top + t.y;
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
