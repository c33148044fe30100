// Text measuring and monochrome glyph rendering with FreeType, faces found by
// name through fontconfig ("ARIAL" resolves to a metric-compatible sans face).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "DisplayList.h"

namespace orvi::barcode {

// A font resolved to sizes in the units it is used in.
struct ResolvedFont {
    int emHeight = 0;          // em size across the baseline
    int stretchPercent = 100;  // horizontal glyph scale
    int ascent = 0;
    int descent = 0;
};

// Receives the ink of a text line in the coordinates of the line's box, to be
// clipped to the box by the receiver.
class InkSink {
public:
    virtual ~InkSink() = default;
    // A strip of at most 64 columns of a glyph's monochrome bitmap, one word
    // a row with column 0 in the most significant bit, its top-left corner
    // at (left, top).
    virtual void glyph(long left, long top, const uint64_t* rows, int rowCount, int width) = 0;
    // Columns [left, right) of one row (underline and strike-out).
    virtual void span(long row, long left, long right) = 0;
};

// One engine serves every thread of the process: each call holds the engine's
// lock, and the glyphs it has drawn once (advance and monochrome coverage per
// face, pixel size and character) are kept for the next call.
class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    ResolvedFont resolve(const FontSpec& font);
    // Advance width of a UTF-8 line.
    int measure(const FontSpec& font, std::string_view text);
    // The ink of the line drawn into a width x height box, baseline at
    // `ascent`; only glyphs that may reach into the box are given.
    void draw(const FontSpec& font, std::string_view text, int width, int height, int ascent, InkSink& ink);

private:
    struct Face;
    // A glyph at one size: its advance (1/64 pixel; none when the face has no
    // such glyph) and its monochrome bitmap, placed relative to the pen, in
    // strips of 64 columns (`rows` words each).
    struct Glyph {
        bool loaded = false;
        bool drawn = false;  // the bitmap is there
        long advance = 0;
        int left = 0, top = 0;
        int width = 0, rows = 0;
        std::vector<uint64_t> strips;
        // A glyph too large to keep: FreeType's bitmap, valid until the next load.
        const unsigned char* raw = nullptr;
        int rawPitch = 0;
    };
    static uint64_t StripWord(const Glyph& g, const unsigned char* bitmap, int pitch, int row, int strip);
    struct GlyphKey {
        const Face* face;
        uint32_t width, height;
        char32_t c;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& k) const;
    };
    // The pixel size of a font on its face.
    struct PixelSize {
        uint32_t width = 0, height = 0;
        bool usable = false;
    };

    Face* face(const FontSpec& font);
    ResolvedFont resolveOn(const Face& f, const FontSpec& font) const;
    PixelSize pixelSize(Face& f, const FontSpec& font);
    // The face set to a size, only when it is not set to it already.
    bool setSize(Face& f, const PixelSize& size);
    // The glyph from the cache, loaded on a miss; with its bitmap when
    // `picture`. Valid until the next call.
    const Glyph& glyph(Face& f, const PixelSize& size, char32_t c, bool picture);

    std::mutex mutex_;
    struct Library;
    std::unique_ptr<Library> lib_;
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<Face>> faces_;
    // The face found last, as most calls ask for the face of the call before.
    Face* lastFace_ = nullptr;
    std::tuple<std::string, int, bool> lastKey_;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    size_t cachedBytes_ = 0;
    Glyph scratch_;
};

// Code points of a UTF-8 text; bytes that are not UTF-8 count as Latin-1.
std::u32string DecodeText(std::string_view text);

}  // namespace orvi::barcode
