/*
 * Finds faces by name through fontconfig, loads them with FreeType, and turns FontSpecs into pixel
 * sizes, advances and monochrome glyph strips. Each public call (resolve, measure, draw) takes
 * mutex_ and then goes face, then pixelSize, then glyph. face caches by family, weight class and
 * italic; pixelSize remembers which sizes FreeType accepted; glyph caches per face, size and
 * character up to a byte budget. A reference from glyph may go stale on the next glyph call, so
 * draw finishes with each glyph before fetching the next. DecodeText turns UTF-8 into code points,
 * reading stray bytes as Latin-1.
 */
#include "TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "VisualOrder.h"

namespace orvi::barcode {

namespace {
// FreeType refuses absurd sizes; the layout never needs more than this.
constexpr int kMaxEm = 20000;
}  // namespace

// FreeType and a fontconfig configuration of our own, released with the
// engine (the process-wide default configuration is never freed).
struct TextEngine::Library {
    FT_Library ft = nullptr;
    FcConfig* fonts = nullptr;
    Library() {
        // Only FreeType failing aborts construction; a null fontconfig result is tolerated, and
        // face() then finds no font file.
        if (FT_Init_FreeType(&ft) != 0) throw std::runtime_error("FreeType cannot be initialised");
        fonts = FcInitLoadConfigAndFonts();
    }
    ~Library() {
        if (fonts) FcConfigDestroy(fonts);
        FT_Done_FreeType(ft);
    }
};

struct TextEngine::Face {
    FT_Face ft = nullptr;
    ~Face() {
        if (ft) FT_Done_Face(ft);
    }
    // Metrics in em fractions.
    double ascent = 0.9, descent = 0.2, averageWidth = 0.45;
    double underlinePos = -0.1, underlineThickness = 0.07, strikeoutPos = 0.26;
    // The size FreeType's face is set to, and whether each size asked for so
    // far could be set: setting a size re-runs the font's hinting set-up.
    uint32_t setWidth = 0, setHeight = 0;
    std::map<std::pair<uint32_t, uint32_t>, bool> usable;
};

namespace {
// A bound on the memory of the glyphs kept: past it the cache starts afresh.
constexpr size_t kMaxCachedBytes = 32u << 20;

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Calls `use` with each character of a line in drawing order: right-to-left
// text in visual order. ASCII text, the usual case, is taken as it stands.
template <typename Use>
void EachCharacter(std::string_view text, bool visual, Use&& use) {
    if (IsAscii(text)) {
        for (char c : text) use(static_cast<char32_t>(c));
        return;
    }
    // Non-ASCII text is decoded, and reordered to visual order only when `visual` is set
    // (drawing); measuring does not depend on order.
    for (char32_t c : visual ? VisualOrder(DecodeText(text)) : DecodeText(text)) use(c);
}
}  // namespace

// Packs bytes 8*strip..8*strip+7 of one bitmap row into a word, first byte in the top bits, and
// clears columns at or past the glyph width. Example: width 70 and strip 1 give bytes = 9, so only
// byte 8 is read; last = 6 keeps the top 6 bits.
uint64_t TextEngine::StripWord(const Glyph& g, const unsigned char* bitmap, int pitch, int row, int strip) {
    // Eight bytes of a row to a word; bits past the width are never ink.
    const unsigned char* line = bitmap + static_cast<long>(row) * pitch;
    const int bytes = (g.width + 7) / 8;
    uint64_t word = 0;
    for (int b = 0; b < 8 && 8 * strip + b < bytes; ++b)
        word |= static_cast<uint64_t>(line[8 * strip + b]) << (56 - 8 * b);
    const int last = g.width - 64 * strip;
    return last < 64 ? word & ~(~uint64_t{0} >> last) : word;
}

size_t TextEngine::GlyphKeyHash::operator()(const GlyphKey& k) const {
    size_t h = std::hash<const void*>()(k.face);
    for (uint64_t v : {uint64_t{k.width}, uint64_t{k.height}, uint64_t{k.c}})
        h = h * 1000003u ^ std::hash<uint64_t>()(v);
    return h;
}

TextEngine::TextEngine() : lib_(std::make_unique<Library>()) {}
TextEngine::~TextEngine() = default;

TextEngine::Face* TextEngine::face(const FontSpec& font) {
    // Weights of 600 and up share the bold face; every other weight shares the regular one, so 400
    // and 500 map to the same cached face.
    bool bold = font.weight >= 600;
    // A shortcut for the common repeat request: it compares against the last key without a map
    // lookup.
    if (lastFace_ && std::get<0>(lastKey_) == font.face && std::get<1>(lastKey_) == (bold ? 700 : 400) &&
        std::get<2>(lastKey_) == font.italic)
        return lastFace_;
    auto key = std::make_tuple(font.face, bold ? 700 : 400, font.italic);
    // The key is recorded before the lookup; on a miss the new face is stored under this same key
    // below, so lastKey_ and lastFace_ still match.
    lastKey_ = key;
    auto found = faces_.find(key);
    if (found != faces_.end()) return lastFace_ = found->second.get();

    auto f = std::make_unique<Face>();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(lib_->fonts, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = lib_->fonts ? FcFontMatch(lib_->fonts, pattern, &result) : nullptr;
    FcPatternDestroy(pattern);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // On failure ft stays null, but the face is still cached below. The name is not looked
            // up again, its metrics keep the defaults, and measuring with it gives 0.
            if (FT_New_Face(lib_->ft, reinterpret_cast<const char*>(file), index, &f->ft) != 0)
                f->ft = nullptr;
        }
        FcPatternDestroy(match);
    }
    // Metrics become em fractions. The OS/2 Windows ascent and descent win when their sum is
    // non-zero; for example, 1854 of 2048 units gives an ascent of about 0.905.
    if (f->ft && f->ft->units_per_EM > 0) {
        double em = f->ft->units_per_EM;
        f->ascent = f->ft->ascender / em;
        f->descent = -f->ft->descender / em;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->ft, FT_SFNT_OS2))) {
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                f->ascent = os2->usWinAscent / em;
                f->descent = os2->usWinDescent / em;
            }
            if (os2->xAvgCharWidth > 0) f->averageWidth = os2->xAvgCharWidth / em;
            if (os2->yStrikeoutPosition > 0) f->strikeoutPos = os2->yStrikeoutPosition / em;
        }
        if (f->ft->underline_thickness > 0) {
            f->underlinePos = f->ft->underline_position / em;
            f->underlineThickness = f->ft->underline_thickness / em;
        }
    }
    Face* raw = f.get();
    faces_.emplace(key, std::move(f));
    return lastFace_ = raw;
}

// A negative height is the em size itself; a positive one is the cell height (ascent plus
// descent). Example with the default metrics: height 24 gives em 24 / 1.1 = 21.8, rounded to 22,
// which gives ascent round(19.8) = 20 and descent round(4.4) = 4.
ResolvedFont TextEngine::resolveOn(const Face& f, const FontSpec& font) const {
    ResolvedFont r;
    double cell = f.ascent + f.descent;
    // Negated as a double: a height of INT_MIN has no int opposite.
    double em = font.height < 0 ? -static_cast<double>(font.height) : font.height / cell;
    r.emHeight = std::clamp(static_cast<int>(std::lround(em)), 0, kMaxEm);
    // The stretch is the requested average width over the face's average at this em. For example,
    // 5 / (0.45 * 22) gives 51 percent, clamped to 1..1000.
    if (font.averageWidth > 0 && em > 0)
        r.stretchPercent = std::clamp(
            static_cast<int>(std::lround(100.0 * font.averageWidth / (f.averageWidth * em))), 1, 1000);
    r.ascent = static_cast<int>(std::lround(f.ascent * r.emHeight));
    r.descent = static_cast<int>(std::lround(f.descent * r.emHeight));
    return r;
}

ResolvedFont TextEngine::resolve(const FontSpec& font) {
    std::lock_guard lock(mutex_);
    return resolveOn(*face(font), font);
}

TextEngine::PixelSize TextEngine::pixelSize(Face& f, const FontSpec& font) {
    PixelSize size;
    if (!f.ft) return size;
    ResolvedFont r = resolveOn(f, font);
    if (r.emHeight <= 0) return size;
    // The horizontal size carries the stretch (22 at 51 percent gives 11), and it is at least 1
    // pixel.
    size.width = static_cast<uint32_t>(std::max(1, r.emHeight * r.stretchPercent / 100));
    size.height = static_cast<uint32_t>(r.emHeight);
    auto known = f.usable.find({size.width, size.height});
    if (known != f.usable.end()) {
        size.usable = known->second;
    } else {
        // Whether FreeType accepts a size is asked once per size and remembered, so a refused size
        // is not retried on every call.
        size.usable = setSize(f, size);
        f.usable.emplace(std::make_pair(size.width, size.height), size.usable);
    }
    return size;
}

bool TextEngine::setSize(Face& f, const PixelSize& size) {
    // Skipped when the face is already at this size, because each FT_Set_Pixel_Sizes re-runs the
    // hinting set-up.
    if (f.setWidth == size.width && f.setHeight == size.height) return true;
    if (FT_Set_Pixel_Sizes(f.ft, size.width, size.height) != 0) {
        // A failed set clears the recorded size, so the next request for any size calls FreeType
        // again.
        f.setWidth = f.setHeight = 0;
        return false;
    }
    f.setWidth = size.width;
    f.setHeight = size.height;
    return true;
}

const TextEngine::Glyph& TextEngine::glyph(Face& f, const PixelSize& size, char32_t c, bool picture) {
    GlyphKey key{&f, size.width, size.height, c};
    auto found = glyphs_.find(key);
    // A cached entry serves measuring always, but serves drawing only if its bitmap was rendered;
    // a measured-only entry is reloaded with rendering.
    if (found != glyphs_.end() && (!picture || found->second.drawn)) return found->second;
    Glyph g;
    // Measuring needs the advance only: the bitmap is made when the glyph is
    // first drawn.
    const FT_Int32 load =
        picture ? FT_LOAD_RENDER | FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO;
    if (setSize(f, size) && FT_Load_Char(f.ft, c, load) == 0) {
        FT_GlyphSlot slot = f.ft->glyph;
        g.loaded = true;
        g.drawn = picture;
        // The advance is in 26.6 fixed point (1/64 pixel); measure and draw divide it by 64.
        g.advance = slot->advance.x;
        if (picture && slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO && slot->bitmap.width > 0 &&
            slot->bitmap.rows > 0) {
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(slot->bitmap.width);
            g.rows = static_cast<int>(slot->bitmap.rows);
            const size_t strips = static_cast<size_t>((g.width + 63) / 64);
            // Bitmaps needing more than a quarter of the budget (8 MiB of words) are not copied.
            if (strips * static_cast<size_t>(g.rows) * sizeof(uint64_t) > kMaxCachedBytes / 4) {
                // Too large to keep (a huge size): drawn from FreeType's
                // bitmap, only the part inside the box.
                g.raw = slot->bitmap.buffer;
                g.rawPitch = slot->bitmap.pitch;
            } else {
                g.strips.resize(strips * static_cast<size_t>(g.rows));
                for (size_t st = 0; st < strips; ++st)
                    for (int row = 0; row < g.rows; ++row)
                        g.strips[st * static_cast<size_t>(g.rows) + static_cast<size_t>(row)] =
                            StripWord(g, slot->bitmap.buffer, slot->bitmap.pitch, row, static_cast<int>(st));
            }
        }
    }
    const size_t bytes = sizeof(Glyph) + g.strips.size() * sizeof(uint64_t);
    if (found != glyphs_.end()) {
        // An entry being replaced was measured only, so it had no strips and counted sizeof(Glyph)
        // alone.
        cachedBytes_ -= sizeof(Glyph);
        glyphs_.erase(found);
    }
    if (g.raw) {
        // A raw glyph goes to scratch_, not the cache, because its bitmap belongs to FreeType's
        // slot and is overwritten by the next load.
        scratch_ = std::move(g);
        return scratch_;
    }
    // Past the budget the whole cache is dropped. This is one reason a returned reference may go
    // stale after the next glyph call.
    if (cachedBytes_ + bytes > kMaxCachedBytes) {
        glyphs_.clear();
        cachedBytes_ = 0;
    }
    cachedBytes_ += bytes;
    return glyphs_.emplace(key, std::move(g)).first->second;
}

int TextEngine::measure(const FontSpec& font, std::string_view text) {
    std::lock_guard lock(mutex_);
    Face* f = face(font);
    PixelSize size = pixelSize(*f, font);
    if (!size.usable) return 0;
    long width = 0;
    EachCharacter(text, false, [&](char32_t c) { width += glyph(*f, size, c, false).advance; });
    // The 26.6 total is rounded up to whole pixels. For example, three advances of 600 sum to
    // 1800, which gives (1800 + 63) / 64 = 29.
    return static_cast<int>((width + 63) / 64);
}

void TextEngine::draw(const FontSpec& font, std::string_view text, int width, int height, int ascent,
                      InkSink& ink) {
    if (width <= 0 || height <= 0) return;
    std::lock_guard lock(mutex_);
    Face* f = face(font);
    PixelSize size = pixelSize(*f, font);
    if (!size.usable) return;
    long penX = 0;  // 26.6
    // Glyphs go down left to right, so right-to-left text is put in visual order.
    bool full = false;
    EachCharacter(text, true, [&](char32_t c) {
        if (full) return;
        const Glyph& g = glyph(*f, size, c, true);
        if (!g.loaded) return;
        // left is the pen's pixel plus the bearing; top puts the bitmap's top row bitmap_top rows
        // above the baseline at `ascent`.
        const long left = penX / 64 + g.left;
        const long top = ascent - g.top;
        if (g.raw && top < height && top + g.rows > 0) {
            // Only the rows and strips inside the box.
            const long rowLo = std::max(0L, -top), rowHi = std::min<long>(g.rows, height - top);
            const long colLo = std::max(0L, -left), colHi = std::min<long>(g.width, width - left);
            std::vector<uint64_t> words;
            // Visits strips colLo/64 through (colHi-1)/64; it visits none when the glyph lies
            // wholly left or right of the box.
            for (long st = colLo / 64; colLo < colHi && st <= (colHi - 1) / 64; ++st) {
                words.clear();
                for (long row = rowLo; row < rowHi; ++row)
                    words.push_back(
                        StripWord(g, g.raw, g.rawPitch, static_cast<int>(row), static_cast<int>(st)));
                ink.glyph(left + 64 * st, top + rowLo, words.data(), static_cast<int>(words.size()),
                          std::min(64, g.width - 64 * static_cast<int>(st)));
            }
        } else if (!g.strips.empty() && top < height && top + g.rows > 0) {
            // Cached glyphs pass whole strips that overlap the box horizontally; the sink clips
            // rows and columns.
            for (int s = 0; s * 64 < g.width; ++s) {
                const long stripLeft = left + 64L * s;
                const int stripWidth = std::min(64, g.width - 64 * s);
                if (stripLeft < width && stripLeft + stripWidth > 0)
                    ink.glyph(stripLeft, top,
                              g.strips.data() + static_cast<size_t>(s) * static_cast<size_t>(g.rows), g.rows,
                              stripWidth);
            }
        }
        penX += g.advance;
        // Once the pen is past the right edge, the remaining characters are neither loaded nor
        // drawn.
        if (penX / 64 > width) full = true;
    });
    ResolvedFont r = resolveOn(*f, font);
    // The line thickness comes from the face's underline thickness at this em, with at least 1
    // row.
    int thickness = std::max(1, static_cast<int>(std::lround(f->underlineThickness * r.emHeight)));
    // Lines run from column 0 to the pen's end rounded up, capped at the box width.
    const long lineEnd = std::min<long>(width, (penX + 63) / 64);
    auto line = [&](int y0) {
        for (long y = std::max(0, y0); y < std::min<long>(height, static_cast<long>(y0) + thickness); ++y)
            if (lineEnd > 0) ink.span(y, 0, lineEnd);
    };
    // underlinePos is negative below the baseline, so subtracting moves down. For example, ascent
    // 20 and -0.1 at em 22 give row 20 + 2 = 22.
    if (font.underline) line(ascent - static_cast<int>(std::lround(f->underlinePos * r.emHeight)));
    if (font.strikeout) line(ascent - static_cast<int>(std::lround(f->strikeoutPos * r.emHeight)));
}

// A lead byte fixes the sequence length. Bytes below 0xC2 and from 0xF8 up stand alone, and so
// does a lead byte with a short or broken continuation, after which its following bytes are read
// afresh. For example, C3 A9 gives U+00E9, while C3 41 gives U+00C3 then 'A'.
std::u32string DecodeText(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
        if (c >= 0xF8) extra = 0;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra > 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= text.size()) {
                ok = false;
                break;
            }
            unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Sequences that decode above 0x10FFFF are also taken byte by byte.
        if (extra > 0 && ok && cp <= 0x10FFFF) {
            out += cp;
            i += static_cast<size_t>(extra) + 1;
        } else {
            out += static_cast<char32_t>(c);
            ++i;
        }
    }
    return out;
}

}  // namespace orvi::barcode
