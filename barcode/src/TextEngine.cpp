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
};

TextEngine::TextEngine() : lib_(std::make_unique<Library>()) {}
TextEngine::~TextEngine() = default;

TextEngine::Face* TextEngine::face(const FontSpec& font) {
    bool bold = font.weight >= 600;
    auto key = std::make_tuple(font.face, bold ? 700 : 400, font.italic);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();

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
            if (FT_New_Face(lib_->ft, reinterpret_cast<const char*>(file), index, &f->ft) != 0)
                f->ft = nullptr;
        }
        FcPatternDestroy(match);
    }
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
    return raw;
}

ResolvedFont TextEngine::resolve(const FontSpec& font) {
    Face* f = face(font);
    ResolvedFont r;
    double cell = f->ascent + f->descent;
    // Negated as a double: a height of INT_MIN has no int opposite.
    double em = font.height < 0 ? -static_cast<double>(font.height) : font.height / cell;
    r.emHeight = std::clamp(static_cast<int>(std::lround(em)), 0, kMaxEm);
    if (font.averageWidth > 0 && em > 0)
        r.stretchPercent = std::clamp(
            static_cast<int>(std::lround(100.0 * font.averageWidth / (f->averageWidth * em))), 1, 1000);
    r.ascent = static_cast<int>(std::lround(f->ascent * r.emHeight));
    r.descent = static_cast<int>(std::lround(f->descent * r.emHeight));
    return r;
}

bool TextEngine::setSize(Face& f, const FontSpec& font) {
    if (!f.ft) return false;
    ResolvedFont r = resolve(font);
    if (r.emHeight <= 0) return false;
    FT_UInt w = static_cast<FT_UInt>(std::max(1, r.emHeight * r.stretchPercent / 100));
    return FT_Set_Pixel_Sizes(f.ft, w, static_cast<FT_UInt>(r.emHeight)) == 0;
}

int TextEngine::measure(const FontSpec& font, std::string_view text) {
    Face* f = face(font);
    if (!setSize(*f, font)) return 0;
    long width = 0;
    for (char32_t c : DecodeText(text)) {
        if (FT_Load_Char(f->ft, c, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) continue;
        width += f->ft->glyph->advance.x;
    }
    return static_cast<int>((width + 63) / 64);
}

TextMask TextEngine::render(const FontSpec& font, std::string_view text, int width, int height, int ascent) {
    TextMask mask;
    mask.width = std::max(0, width);
    mask.height = std::max(0, height);
    mask.ink.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0);
    Face* f = face(font);
    if (mask.ink.empty() || !setSize(*f, font)) return mask;
    auto plot = [&](long x, long y) {
        if (x >= 0 && y >= 0 && x < mask.width && y < mask.height)
            mask.ink[static_cast<size_t>(y) * static_cast<size_t>(mask.width) + static_cast<size_t>(x)] = 1;
    };
    long penX = 0;  // 26.6
    // Glyphs go down left to right, so right-to-left text is put in visual order.
    for (char32_t c : VisualOrder(DecodeText(text))) {
        if (FT_Load_Char(f->ft, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
        FT_GlyphSlot g = f->ft->glyph;
        if (g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            long left = penX / 64 + g->bitmap_left;
            long top = ascent - g->bitmap_top;
            // Only the part of the glyph that falls inside the mask: a glyph
            // far larger than its box must not cost its whole area.
            const long rowEnd = std::min<long>(g->bitmap.rows, mask.height - top);
            const long colEnd = std::min<long>(g->bitmap.width, mask.width - left);
            for (long row = std::max(0L, -top); row < rowEnd; ++row) {
                const unsigned char* line = g->bitmap.buffer + row * g->bitmap.pitch;
                for (long col = std::max(0L, -left); col < colEnd; ++col)
                    if (line[col / 8] & (0x80 >> (col % 8))) plot(left + col, top + row);
            }
        }
        penX += g->advance.x;
        if (penX / 64 > mask.width) break;
    }
    ResolvedFont r = resolve(font);
    int thickness = std::max(1, static_cast<int>(std::lround(f->underlineThickness * r.emHeight)));
    auto line = [&](int y0) {
        for (int y = y0; y < y0 + thickness; ++y)
            for (long x = 0; x < std::min<long>(mask.width, (penX + 63) / 64); ++x) plot(x, y);
    };
    if (font.underline) line(ascent - static_cast<int>(std::lround(f->underlinePos * r.emHeight)));
    if (font.strikeout) line(ascent - static_cast<int>(std::lround(f->strikeoutPos * r.emHeight)));
    return mask;
}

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
