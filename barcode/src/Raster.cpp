#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvi::barcode {

namespace {
// Larger pictures are refused rather than allocated (about 64 megapixels).
constexpr long long kMaxPixels = 1LL << 26;

int scaled(double v, double s) {
    return static_cast<int>(std::lround(v * s));
}
}  // namespace

bool IsLightColor(uint32_t c) {
    double r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return 0.299 * r + 0.587 * g + 0.114 * b >= 127.5;
}

TextOp ScaleText(const TextOp& t, double sx, double sy) {
    double along = t.rotation % 2 ? sy : sx;
    double across = t.rotation % 2 ? sx : sy;
    TextOp s = t;
    s.x = scaled(t.x, sx);
    s.y = scaled(t.y, sy);
    s.width = scaled(t.width, along);
    s.height = scaled(t.height, across);
    s.ascent = scaled(t.ascent, across);
    s.font.height = scaled(t.font.height, across);
    s.font.averageWidth = scaled(t.font.averageWidth, along);
    return s;
}

Raster RenderRaster(const DisplayList& list, TextEngine& text, double sx, double sy) {
    Raster r;
    r.width = std::max(0, scaled(list.width, sx));
    r.height = std::max(0, scaled(list.height, sy));
    if (static_cast<long long>(r.width) * r.height > kMaxPixels) throw std::length_error("picture too large");
    r.white.assign(static_cast<size_t>(r.width) * static_cast<size_t>(r.height), 1);
    auto set = [&](long x, long y, uint8_t v) {
        if (x >= 0 && y >= 0 && x < r.width && y < r.height)
            r.white[static_cast<size_t>(y) * static_cast<size_t>(r.width) + static_cast<size_t>(x)] = v;
    };
    for (const DisplayOp& op : list.ops) {
        if (const auto* f = std::get_if<FillOp>(&op)) {
            int left = std::clamp(scaled(f->left, sx), 0, r.width),
                right = std::clamp(scaled(f->right, sx), 0, r.width);
            int top = std::clamp(scaled(f->top, sy), 0, r.height),
                bottom = std::clamp(scaled(f->bottom, sy), 0, r.height);
            uint8_t v = IsLightColor(f->color) ? 1 : 0;
            for (int y = top; y < bottom; ++y)
                std::fill_n(r.white.begin() + static_cast<long>(y) * r.width + left,
                            std::max(0, right - left), v);
            continue;
        }
        TextOp t = ScaleText(std::get<TextOp>(op), sx, sy);
        if (t.width <= 0 || t.height <= 0 || static_cast<long long>(t.width) * t.height > kMaxPixels)
            continue;
        TextMask m = text.render(t.font, t.text, t.width, t.height, t.ascent);
        uint8_t v = IsLightColor(t.color) ? 1 : 0;
        for (int my = 0; my < m.height; ++my)
            for (int mx = 0; mx < m.width; ++mx) {
                if (!m.ink[static_cast<size_t>(my) * static_cast<size_t>(m.width) + static_cast<size_t>(mx)])
                    continue;
                switch (t.rotation) {
                    case 1:
                        set(t.x + my, t.y - mx - 1, v);
                        break;
                    case 2:
                        set(t.x - mx - 1, t.y - my - 1, v);
                        break;
                    case 3:
                        set(t.x - my - 1, t.y + mx, v);
                        break;
                    default:
                        set(t.x + mx, t.y + my, v);
                        break;
                }
            }
    }
    return r;
}

}  // namespace orvi::barcode
