/*
 * Serialises a display list as enhanced metafile (EmfBytes) or Windows metafile (WmfBytes) bytes.
 * Both walk the ops in order and scale layout coordinates by sx and sy into device pixels. Each
 * fill becomes a brush that is created, selected, used for one rectangle and deleted; each text
 * becomes a font, a text colour and one text-out record. The TextEngine supplies the font's em
 * height and, for EMF, per-character advances. Bytes writes little-endian fields, and a coordinate
 * outside a field's range throws std::length_error instead of returning a file.
 */
#include "Metafile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "Raster.h"

namespace orvi::barcode {

namespace {
// Record types and constants of the metafile formats.
enum EmfRecord : uint32_t {
    EMR_HEADER = 1,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_RECTANGLE = 43,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};
enum WmfRecord : uint16_t {
    META_EOF = 0x0000,
    META_SETBKMODE = 0x0102,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETTEXTCOLOR = 0x0209,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_RECTANGLE = 0x041B,
    META_EXTTEXTOUT = 0x0A32,
};
constexpr uint32_t kNullBrush = 0x80000005;
constexpr uint32_t kNullPen = 0x80000008;
constexpr uint32_t kSystemFont = 0x8000000D;
constexpr uint32_t kTransparent = 1;
constexpr uint32_t kClipped = 4;
constexpr int kDefaultCharset = 1;
constexpr int kHebrewCharset = 177;

// A line as 8-bit text: Latin-1, with Hebrew letters in the Hebrew code page
// (when `hebrew`); what neither holds becomes '?'.
std::string EightBit(std::string_view text, bool hebrew = true) {
    // U+05D0 becomes 0xE0 and U+05EA becomes 0xFA. With hebrew false both become '?', as does any
    // code point from U+0100 up.
    std::string out;
    for (char32_t c : DecodeText(text)) {
        if (hebrew && c >= 0x05D0 && c <= 0x05EA)
            out += static_cast<char>(0xE0 + (c - 0x05D0));
        else
            out += static_cast<char>(c < 0x100 ? c : '?');
    }
    return out;
}

int Fit16(int v) {
    // The range of a signed 16-bit field, so -32768 passes and 32768 throws.
    if (v < -32768 || v > 32767) throw std::length_error("a coordinate does not fit the metafile's 16 bits");
    return v;
}

class Bytes {
public:
    void u8(uint32_t v) { b_.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v) { u8(v & 0xFF), u8((v >> 8) & 0xFF); }
    // Fields go out low byte first, so u32(0x11223344) writes 44 33 22 11.
    void u32(uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
    void i32(int v) { u32(static_cast<uint32_t>(v)); }
    // A 16-bit field: a value it cannot hold refuses the whole file rather
    // than being cut into a wrong picture.
    void i16(int v) { u16(static_cast<uint16_t>(static_cast<int16_t>(Fit16(v)))); }
    void f32(float f) {
        uint32_t v;
        static_assert(sizeof v == sizeof f);
        // The float's bits are copied unchanged into the 32-bit field.
        __builtin_memcpy(&v, &f, sizeof v);
        u32(v);
    }
    void pad4() {
        while (b_.size() % 4) u8(0);
    }
    size_t size() const { return b_.size(); }
    // Patches a field already written, which lets the header's total size and record count be
    // filled in once the body is known.
    void put32At(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b_[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    // Moves the buffer out, so each writer hands over its bytes once.
    std::vector<uint8_t> take() { return std::move(b_); }

private:
    std::vector<uint8_t> b_;
};

std::u16string Utf16(std::string_view text) {
    std::u16string out;
    for (char32_t c : DecodeText(text)) {
        // Code points above the BMP become surrogate pairs, for example U+1F600 becomes 0xD83D
        // 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// A layout value in device pixels; one beyond the half of the 32-bit range
// (room for the edges' +1) refuses the file.
int px(double v, double s) {
    double r = std::round(v * s);
    // A value of 1000 units at s = 0.5 gives 500. NaN fails both comparisons and throws as well.
    if (!(r >= INT_MIN / 2 && r <= INT_MAX / 2))
        throw std::length_error("a coordinate does not fit the metafile's 32 bits");
    return static_cast<int>(r);
}

// The device-space bounds of a turned text box.
void textBounds(const TextOp& t, int& l, int& tp, int& r, int& b) {
    // Each case places the box for text turned by r quarter turns from its anchor. For example, r
    // = 2 text of 50 by 10 at (100, 100) spans 50, 90 to 100, 100.
    switch (t.rotation) {
        case 1:
            l = t.x, tp = t.y - t.width, r = t.x + t.height, b = t.y;
            break;
        case 2:
            l = t.x - t.width, tp = t.y - t.height, r = t.x, b = t.y;
            break;
        case 3:
            l = t.x - t.height, tp = t.y, r = t.x, b = t.y + t.width;
            break;
        default:
            l = t.x, tp = t.y, r = t.x + t.width, b = t.y + t.height;
            break;
    }
}

class EmfWriter {
public:
    // The record size is in bytes, 8 plus 4 per parameter, so three parameters give 20. The count
    // feeds the header.
    void record(uint32_t type, std::initializer_list<uint32_t> params) {
        out.u32(type);
        out.u32(static_cast<uint32_t>(8 + 4 * params.size()));
        for (uint32_t p : params) out.u32(p);
        ++records;
    }
    Bytes out;
    uint32_t records = 0;
};
}  // namespace

std::vector<uint8_t> EmfBytes(const DisplayList& list, TextEngine& text, double sx, double sy) {
    EmfWriter w;
    int width = px(list.width, sx), height = px(list.height, sy);
    // The device's resolution, for the picture's size in millimetres.
    int dpiX = std::max(1, static_cast<int>(std::lround(sx * list.unitsPerInchX)));
    // With 2540 units per inch and sx = 300/2540, the resolution is 300 dpi. The floor of 1 keeps
    // the divisions below from dividing by zero.
    int dpiY = std::max(1, static_cast<int>(std::lround(sy * list.unitsPerInchY)));
    // Header: bounds in pixels (inclusive), frame in 0.01 mm, reference device
    // as a page of the picture's size.
    w.out.u32(EMR_HEADER);
    w.out.u32(88);
    // Bounds are inclusive, so 300 pixels span 0 to 299, and an empty picture gives 0.
    for (int v : {0, 0, std::max(0, width - 1), std::max(0, height - 1)}) w.out.i32(v);
    // 300 pixels at 300 dpi give a frame of 2540 hundredths of a millimetre.
    for (int v : {0, 0, static_cast<int>(width * 2540L / dpiX), static_cast<int>(height * 2540L / dpiY)})
        w.out.i32(v);
    w.out.u32(0x464D4520);
    w.out.u32(0x10000);
    // Zero placeholders, patched at the end through bytesAt and recordsAt.
    size_t bytesAt = w.out.size();
    w.out.u32(0);
    size_t recordsAt = w.out.size();
    w.out.u32(0);
    w.out.u16(3);  // handles: the table's slot 0 plus a brush and a font
    w.out.u16(0);
    w.out.u32(0), w.out.u32(0), w.out.u32(0);
    w.out.i32(std::max(1, width)), w.out.i32(std::max(1, height));
    // The reference size in millimetres uses integer division, so 300 pixels at 300 dpi give 25.
    w.out.i32(std::max(1, static_cast<int>(width * 254L / dpiX / 10))),
        w.out.i32(std::max(1, static_cast<int>(height * 254L / dpiY / 10)));
    // The header counts as the first record; record() and the manual ++ count the rest.
    w.records = 1;

    w.record(EMR_SETMAPMODE, {1});
    w.record(EMR_SETBKMODE, {kTransparent});
    w.record(EMR_SETTEXTALIGN, {0});
    // The null pen is selected once for the whole file, so no shape gets an outline.
    w.record(EMR_SELECTOBJECT, {kNullPen});
    for (const DisplayOp& op : list.ops) {
        if (const auto* f = std::get_if<FillOp>(&op)) {
            // Each brush takes handle slot 1 and is deleted after its rectangle, so every fill
            // reuses the slot and three handles suffice.
            w.record(EMR_CREATEBRUSHINDIRECT, {1, 0, f->color, 0});
            w.record(EMR_SELECTOBJECT, {1});
            // With no pen a rectangle leaves out its right and bottom edges.
            w.record(
                EMR_RECTANGLE,
                {static_cast<uint32_t>(px(f->left, sx)), static_cast<uint32_t>(px(f->top, sy)),
                 static_cast<uint32_t>(px(f->right, sx) + 1), static_cast<uint32_t>(px(f->bottom, sy) + 1)});
            // The stock null brush is selected first so that slot 1 is not selected when it is
            // deleted.
            w.record(EMR_SELECTOBJECT, {kNullBrush});
            w.record(EMR_DELETEOBJECT, {1});
            continue;
        }
        TextOp t = ScaleText(std::get<TextOp>(op), sx, sy);
        ResolvedFont rf = text.resolve(t.font);
        std::u16string s = Utf16(t.text);
        // Font: LOGFONTW.
        w.out.u32(EMR_EXTCREATEFONTINDIRECTW);
        // 8 header bytes, 4 for the handle index and 92 for the LOGFONTW.
        w.out.u32(104);
        w.out.u32(2);
        // A negative height asks for that character height, taken from the engine's resolved em
        // height.
        w.out.i32(-rf.emHeight);
        w.out.i32(t.font.averageWidth);
        // Escapement and orientation are in tenths of a degree, so r = 1 gives 900, which is 90
        // degrees.
        w.out.i32(t.rotation * 900);
        w.out.i32(t.rotation * 900);
        w.out.i32(t.font.weight);
        w.out.u8(t.font.italic), w.out.u8(t.font.underline), w.out.u8(t.font.strikeout), w.out.u8(1);
        w.out.u8(0), w.out.u8(0), w.out.u8(3), w.out.u8(0);  // precisions, non-antialiased quality, pitch
        std::u16string face = Utf16(t.font.face).substr(0, 31);
        // The face takes 32 UTF-16 units padded with zeros; cutting it to 31 keeps a terminator.
        for (size_t i = 0; i < 32; ++i) w.out.u16(i < face.size() ? face[i] : 0);
        ++w.records;
        w.record(EMR_SELECTOBJECT, {2});
        w.record(EMR_SETTEXTCOLOR, {t.color});
        int l, tp, r, b;
        textBounds(t, l, tp, r, b);
        uint32_t chars = static_cast<uint32_t>(s.size());
        // The string sits 76 bytes into the record: 36 bytes of record fields before the text
        // structure plus the 40 bytes of that structure.
        uint32_t stringAt = 76;
        // The string is padded to 4 bytes, so 3 characters take 6 bytes, padded to 8, giving dxAt
        // = 84 and a record of 96.
        uint32_t dxAt = stringAt + ((chars * 2 + 3) / 4) * 4;
        w.out.u32(EMR_EXTTEXTOUTW);
        w.out.u32(dxAt + 4 * chars);
        for (int v : {l, tp, r, b}) w.out.i32(v);
        w.out.u32(1);
        w.out.f32(0), w.out.f32(0);
        w.out.i32(t.x), w.out.i32(t.y);
        w.out.u32(chars);
        w.out.u32(stringAt);
        w.out.u32(kClipped);
        for (int v : {l, tp, r, b}) w.out.i32(v);
        w.out.u32(dxAt);
        for (char16_t c : s) w.out.u16(c);
        w.out.pad4();
        // One advance is written per UTF-16 unit: a character above the BMP writes two zeros, so
        // the count matches `chars`.
        for (char32_t c : DecodeText(t.text)) {
            std::string one;
            if (c < 0x80)
                one = static_cast<char>(c);
            else if (c < 0x800)
                one = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            else if (c < 0x10000)
                one = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (c & 0x3F))};
            // Each BMP character is re-encoded as UTF-8 and measured on its own with the text's
            // font.
            int advance = c < 0x10000 ? text.measure(t.font, one) : 0;
            w.out.i32(advance);
            if (c >= 0x10000) w.out.i32(0);
        }
        ++w.records;
        w.record(EMR_SELECTOBJECT, {kSystemFont});
        w.record(EMR_DELETEOBJECT, {2});
    }
    // No palette entries, the palette offset, then the last field repeating this record's 20-byte
    // size.
    w.record(EMR_EOF, {0, 16, 20});
    w.out.put32At(bytesAt, static_cast<uint32_t>(w.out.size()));
    w.out.put32At(recordsAt, w.records);
    return w.out.take();
}

std::vector<uint8_t> WmfBytes(const DisplayList& list, TextEngine& text, double sx, double sy) {
    Bytes body;
    uint32_t maxRecord = 0;
    // WMF sizes are in 16-bit words: 2 for the size, 1 for the function, and one per parameter, so
    // SELECTOBJECT {0} takes 4. The largest size goes into the header.
    auto record = [&](uint16_t function, std::initializer_list<int> words) {
        uint32_t size = static_cast<uint32_t>(3 + words.size());
        body.u32(size);
        body.u16(function);
        // Every parameter passes i16's range check, so an oversized coordinate refuses the file.
        for (int v : words) body.i16(v);
        maxRecord = std::max(maxRecord, size);
    };
    auto colorWords = [](uint32_t c) {
        // The colour is split into signed low and high words so both pass the range check
        // unchanged. For example, 0x00FF8000 gives -32768 and 255.
        return std::make_pair(static_cast<int>(static_cast<int16_t>(c & 0xFFFF)),
                              static_cast<int>(static_cast<int16_t>(c >> 16)));
    };
    record(META_SETWINDOWORG, {0, 0});
    // WMF stores parameters in reverse order, so the height comes before the width.
    record(META_SETWINDOWEXT, {px(list.height, sy), px(list.width, sx)});
    record(META_SETBKMODE, {static_cast<int>(kTransparent), 0});
    // Object 0: the null pen, kept selected; object 1: each brush or font in turn.
    record(META_CREATEPENINDIRECT, {5, 0, 0, 0, 0});
    // Selecting the pen at slot 0 once leaves slot 1 as the only slot that brushes and fonts cycle
    // through.
    record(META_SELECTOBJECT, {0});
    for (const DisplayOp& op : list.ops) {
        if (const auto* f = std::get_if<FillOp>(&op)) {
            auto [lo, hi] = colorWords(f->color);
            record(META_CREATEBRUSHINDIRECT, {0, lo, hi, 0});
            record(META_SELECTOBJECT, {1});
            record(META_RECTANGLE,
                   {px(f->bottom, sy) + 1, px(f->right, sx) + 1, px(f->top, sy), px(f->left, sx)});
            record(META_DELETEOBJECT, {1});
            continue;
        }
        TextOp t = ScaleText(std::get<TextOp>(op), sx, sy);
        // LOGFONT with an 8-bit face name. The text goes out in the Hebrew code
        // page when it holds Hebrew, else as Latin-1.
        ResolvedFont rf = text.resolve(t.font);
        std::string eight = EightBit(t.text);
        // True only when the text holds a Hebrew letter, since only those spell differently in the
        // two passes.
        bool hebrew = eight != EightBit(t.text, false);
        // The font words are written with u16 below, so only the height and width are
        // range-checked here through Fit16.
        std::vector<int> font = {
            Fit16(-rf.emHeight),
            Fit16(t.font.averageWidth),
            t.rotation * 900,
            t.rotation * 900,
            t.font.weight,
            (t.font.italic ? 1 : 0) | (t.font.underline ? 0x100 : 0),
            (t.font.strikeout ? 1 : 0) | ((hebrew ? kHebrewCharset : kDefaultCharset) << 8),
            0,   // output and clipping precision
            3};  // no antialiasing, default pitch
        std::string face = t.font.face.substr(0, 31);
        face.resize(32, '\0');
        // Two face bytes per word, low byte first: 32 bytes give 16 words, so the record is 3 + 9
        // + 16 = 28 words.
        for (size_t i = 0; i < 32; i += 2)
            font.push_back(static_cast<int16_t>(static_cast<uint8_t>(face[i]) |
                                                (static_cast<uint8_t>(face[i + 1]) << 8)));
        body.u32(static_cast<uint32_t>(3 + font.size()));
        body.u16(META_CREATEFONTINDIRECT);
        for (int v : font) body.u16(static_cast<uint16_t>(v));
        maxRecord = std::max(maxRecord, static_cast<uint32_t>(3 + font.size()));
        record(META_SELECTOBJECT, {1});
        auto [lo, hi] = colorWords(t.color);
        record(META_SETTEXTCOLOR, {lo, hi});
        std::string latin = eight;
        int l, tp, r, b;
        textBounds(t, l, tp, r, b);
        // The y, x, length, options and bounds come first in reverse order; the text follows two
        // bytes per word, an odd length padded with a zero.
        std::vector<int> words = {t.y, t.x, static_cast<int>(latin.size()), static_cast<int>(kClipped), l, tp,
                                  r,   b};
        if (latin.size() % 2) latin += '\0';
        for (size_t i = 0; i < latin.size(); i += 2)
            words.push_back(static_cast<int16_t>(static_cast<uint8_t>(latin[i]) |
                                                 (static_cast<uint8_t>(latin[i + 1]) << 8)));
        body.u32(static_cast<uint32_t>(3 + words.size()));
        body.u16(META_EXTTEXTOUT);
        for (int v : words) body.i16(v);
        maxRecord = std::max(maxRecord, static_cast<uint32_t>(3 + words.size()));
        record(META_DELETEOBJECT, {1});
    }
    record(META_EOF, {});
    std::vector<uint8_t> bodyBytes = body.take();
    Bytes out;
    out.u16(2);  // on disk
    out.u16(9);  // header words
    out.u16(0x0300);
    // The file size is in words: 18 header bytes plus the body, which is always even because every
    // field is 2 or 4 bytes.
    out.u32(static_cast<uint32_t>((18 + bodyBytes.size()) / 2));
    // Object slots: the pen in 0 and the brush or font in 1.
    out.u16(2);  // objects
    out.u32(maxRecord);
    out.u16(0);
    std::vector<uint8_t> all = out.take();
    all.insert(all.end(), bodyBytes.begin(), bodyBytes.end());
    return all;
}

}  // namespace orvi::barcode
