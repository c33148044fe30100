#include "Raster.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace orvi::barcode {

namespace {
// Larger pictures are refused rather than allocated (about 64 megapixels).
constexpr long long kMaxPixels = 1LL << 26;

// std::lround without the library call for the values a picture has: halves
// away from zero. Values beyond 2^52 (no picture has them) come out as 2^52.
long roundHalfAway(double v) {
    if (!(std::fabs(v) < 0x1p52)) return v < 0 ? -(1L << 52) : 1L << 52;
    long r = static_cast<long>(v);  // towards zero
    const double rest = v - static_cast<double>(r);
    if (rest >= 0.5) ++r;
    if (rest <= -0.5) --r;
    return r;
}

// A layout value in pixels, within the range of int. In user resolution mode
// the scale is 1: the value is already whole.
inline int scaled(double v, double s) {
    if (s == 1.0 && v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    return static_cast<int>(std::clamp<long>(roundHalfAway(v * s), INT_MIN, INT_MAX));
}

// A filled rectangle in pixels, clamped to the picture, with its place in the list.
struct PixelRect {
    int left, top, right, bottom;
    bool white;
    size_t index;
    bool covers(long x, long y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The ink of one text line put into the picture: clipped to the line's box and
// the picture, turned with the line, and left out where a rectangle drawn
// after the line (in `over`) covers it.
class TextInk : public InkSink {
public:
    TextInk(Raster& r, const TextOp& t, bool white)
        : r_(r), x_(t.x), y_(t.y), w_(t.width), h_(t.height), rotation_(t.rotation), white_(white) {}

    std::vector<const PixelRect*> over;

    // Whether a rectangle meets the line's box in the picture.
    bool overlaps(const PixelRect& f) const {
        long left = x_, top = y_, right = x_ + w_, bottom = y_ + h_;
        if (rotation_ == 1) left = x_, top = y_ - w_, right = x_ + h_, bottom = y_;
        if (rotation_ == 2) left = x_ - w_, top = y_ - h_, right = x_, bottom = y_;
        if (rotation_ == 3) left = x_ - h_, top = y_, right = x_, bottom = y_ + w_;
        return f.left < right && left < f.right && f.top < bottom && top < f.bottom;
    }

    void glyph(long left, long top, const uint64_t* rows, int rowCount, int width) override {
        if (rotation_ != 0 || !over.empty()) {
            for (int row = 0; row < rowCount; ++row)
                for (int col = 0; col < width; ++col)
                    if ((rows[row] >> (63 - col)) & 1) plot(left + col, top + row);
            return;
        }
        // Upright and uncovered: each row of the strip goes in as one word,
        // masked to the columns inside the box and the picture.
        const long origin = x_ + left;  // picture column of the strip's column 0
        const long colLo = std::max({0L, -left, -origin});
        const long colHi = std::min({static_cast<long>(width), w_ - left, r_.width() - origin});
        const long rowLo = std::max({0L, -top, -(y_ + top)});
        const long rowHi = std::min({static_cast<long>(rowCount), h_ - top, r_.height() - (y_ + top)});
        if (colLo >= colHi || rowLo >= rowHi) return;
        const uint64_t mask =
            (~uint64_t{0} >> colLo) & (colHi >= 64 ? ~uint64_t{0} : ~(~uint64_t{0} >> colHi));
        // Columns left of the picture are masked off: shift them out.
        const int lead = origin < 0 ? static_cast<int>(-origin) : 0;
        const long at = origin + lead;
        const auto shift = static_cast<int>(at % 8);
        const size_t first = static_cast<size_t>(at / 8);
        const size_t count = static_cast<size_t>((at + (colHi - lead) - 1) / 8) - first + 1;
        if (shift + (colHi - lead) <= 64) {
            // Each row one eight-byte read and write, walking the rows in memory
            // (bottom-up: the next row lies one stride before).
            uint8_t* p = r_.rowBits(static_cast<int>(y_ + top + rowLo)) + first;
            const uint8_t* end = r_.file().data() + r_.file().size();
            const auto stride = static_cast<ptrdiff_t>(r_.stride());
            for (long row = rowLo; row < rowHi; ++row, p -= stride) {
                const uint64_t v = ((rows[row] & mask) << lead) >> shift;
                if (!v) continue;
                if (p + 8 > end) {
                    r_.setWord(static_cast<int>(y_ + top + row), first, v, white_);
                    continue;
                }
                uint64_t word, bits = v;
                if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
                std::memcpy(&word, p, 8);
                word = white_ ? word | bits : word & ~bits;
                std::memcpy(p, &word, 8);
            }
            return;
        }
        for (long row = rowLo; row < rowHi; ++row) {
            const uint64_t v = (rows[row] & mask) << lead;
            if (!v) continue;
            const int y = static_cast<int>(y_ + top + row);
            // Nine bytes of the row from byte `first`, the word shifted into place.
            const unsigned __int128 wide = static_cast<unsigned __int128>(v) << (64 - shift);
            for (size_t b = 0; b < count; ++b)
                r_.setBits(y, first + b, static_cast<uint8_t>(wide >> (120 - 8 * b)), white_);
        }
    }

    void span(long row, long left, long right) override {
        for (long col = left; col < right; ++col) plot(col, row);
    }

private:
    // One pixel of the box.
    void plot(long bx, long by) {
        if (bx < 0 || by < 0 || bx >= w_ || by >= h_) return;
        long px = x_ + bx, py = y_ + by;
        if (rotation_ == 1) px = x_ + by, py = y_ - bx - 1;
        if (rotation_ == 2) px = x_ - bx - 1, py = y_ - by - 1;
        if (rotation_ == 3) px = x_ - by - 1, py = y_ + bx;
        if (px < 0 || py < 0 || px >= r_.width() || py >= r_.height()) return;
        for (const PixelRect* f : over)
            if (f->covers(px, py)) return;
        r_.set(static_cast<int>(px), static_cast<int>(py), white_);
    }

    Raster& r_;
    long x_, y_, w_, h_;
    int rotation_;
    bool white_;
};
}  // namespace

Raster::Raster(int width, int height) : Raster(width, height, Unfilled{}) {
    std::fill(bits_.begin() + kHeaderRoom, bits_.end(), 0xFF);
}

Raster::Raster(int width, int height, Unfilled)
    : width_(width), height_(height), stride_((static_cast<size_t>(width) + 31) / 32 * 4) {
    bits_.resize(kHeaderRoom + stride_ * static_cast<size_t>(height));
}

void Raster::set(int x, int y, bool white) {
    uint8_t& byte = mutableRow(y)[x / 8];
    const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    byte = white ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

void Raster::fillSpan(int y, int left, int right, bool white) {
    if (left >= right) return;
    uint8_t* p = mutableRow(y);
    const int first = left / 8, last = (right - 1) / 8;
    const auto headMask = static_cast<uint8_t>(0xFF >> (left % 8));
    const auto tailMask = static_cast<uint8_t>(0xFF << (7 - (right - 1) % 8));
    auto apply = [white](uint8_t& b, uint8_t mask) {
        b = white ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
    };
    if (first == last) {
        apply(p[first], headMask & tailMask);
        return;
    }
    apply(p[first], headMask);
    std::memset(p + first + 1, white ? 0xFF : 0x00, static_cast<size_t>(last - first - 1));
    apply(p[last], tailMask);
}

void Raster::repeatRow(int from, int to) {
    const uint8_t* source = row(from - 1);
    for (int y = from; y < to; ++y) std::memcpy(mutableRow(y), source, stride_);
}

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

// The rectangles first, band by band: between two consecutive rectangle edges
// every row is the same, so each band's first row is drawn and copied down.
// Then the text lines in their order, leaving out the ink that a rectangle
// drawn after the line covers: the same picture as drawing everything in
// list order.
Raster RenderRaster(const DisplayList& list, TextEngine& text, double sx, double sy) {
    // The size in 64 bits: a picture with no row or column, or larger than
    // the library makes, is refused before anything is drawn.
    const long longWidth = roundHalfAway(list.width * sx), longHeight = roundHalfAway(list.height * sy);
    if (longWidth <= 0 || longHeight <= 0) throw std::length_error("empty picture");
    if (longWidth > kMaxPixels || longHeight > kMaxPixels || longWidth * longHeight > kMaxPixels)
        throw std::length_error("picture too large");
    const int width = static_cast<int>(longWidth), height = static_cast<int>(longHeight);
    Raster r(width, height, Raster::Unfilled{});

    std::vector<PixelRect> fills;
    std::vector<size_t> texts;
    std::vector<int> edges{0, height};
    fills.reserve(list.ops.size());
    edges.reserve(8);
    for (size_t i = 0; i < list.ops.size(); ++i) {
        const auto* f = std::get_if<FillOp>(&list.ops[i]);
        if (!f) {
            texts.push_back(i);
            continue;
        }
        PixelRect p{std::clamp(scaled(f->left, sx), 0, width),
                    std::clamp(scaled(f->top, sy), 0, height),
                    std::clamp(scaled(f->right, sx), 0, width),
                    std::clamp(scaled(f->bottom, sy), 0, height),
                    IsLightColor(f->color),
                    i};
        // Bars share their edges: only new ones are kept.
        if (fills.empty() || p.top != fills.back().top) edges.push_back(p.top);
        if (fills.empty() || p.bottom != fills.back().bottom) edges.push_back(p.bottom);
        fills.push_back(p);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
        const int y = edges[k];
        r.fillSpan(y, 0, static_cast<int>(r.stride() * 8), true);  // white, padding too
        for (const PixelRect& f : fills)
            if (f.top <= y && y < f.bottom) r.fillSpan(y, f.left, f.right, f.white);
        r.repeatRow(y + 1, edges[k + 1]);
    }

    for (size_t index : texts) {
        TextOp t = ScaleText(std::get<TextOp>(list.ops[index]), sx, sy);
        if (t.width <= 0 || t.height <= 0 || static_cast<long long>(t.width) * t.height > kMaxPixels)
            continue;
        TextInk ink(r, t, IsLightColor(t.color));
        for (const PixelRect& f : fills)
            if (f.index > index && ink.overlaps(f)) ink.over.push_back(&f);
        text.draw(t.font, t.text, t.width, t.height, t.ascent, ink);
    }
    return r;
}

}  // namespace orvi::barcode
