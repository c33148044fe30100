/*
 * Converts between UTF-8 bytes and one code point per character, and from the Windows Hebrew code
 * page to UTF-8. decodeOne reads one well-formed sequence and is shared by Utf8ToChars and
 * IsValidUtf8, so both agree on what counts as valid. appendUtf8 writes code points for
 * CharsToUtf8 and Windows1255ToUtf8. A byte that decodeOne rejects goes into the character string
 * as kRawByteBase plus its value, and CharsToUtf8 turns exactly that range back into the byte.
 */
#include "control/data/ConvertUtf8.h"

namespace orvi {

namespace {

// decodeOne rejects surrogates, so decoded text never yields U+DC80..U+DCFF as a real character,
// and values in that range are known to be raw bytes.
constexpr char32_t kRawByteBase = 0xDC00;

// windows-1255, bytes 0x80 to 0xFF (0x00 to 0x7F are ASCII).
constexpr char16_t kWindows1255High[128] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0xFFFD, 0x2039, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD,  // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0xFFFD, 0x203A, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD,  // 0x98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6, 0x00A7,  // 0xA0, 0xA4 new sheqel sign
    0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // 0xB8
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7,  // 0xC0 points
    0x05B8, 0x05B9, 0x05BA, 0x05BB, 0x05BC, 0x05BD, 0x05BE, 0x05BF,  // 0xC8
    0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3,  // 0xD0
    0x05F4, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD,  // 0xD8
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7,  // 0xE0 alef ...
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF,  // 0xE8
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7,  // 0xF0
    0x05E8, 0x05E9, 0x05EA, 0xFFFD, 0xFFFD, 0x200E, 0x200F, 0xFFFD,  // 0xF8 ... tav, LRM, RLM
};

// Decodes one well-formed sequence at text[i]; returns its length, 0 when the
// bytes there are not valid UTF-8.
size_t decodeOne(std::string_view text, size_t i, char32_t& out) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char c = b(0);
    size_t len;
    char32_t cp, min;
    if (c < 0x80) {
        out = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this check also keeps b(k) from
    // reading past the end.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Rejects overlong forms (for example C0 80 for U+0000, which is below min), values above
    // U+10FFFF, and surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u32string Utf8ToChars(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        if (const size_t len = decodeOne(text, i, cp)) {
            out += cp;
            i += len;
        } else {
            // Bytes below 0x80 always decode, so only 0x80..0xFF reach this branch; each such byte
            // becomes exactly one character.
            out += kRawByteBase + static_cast<unsigned char>(text[i]);
            ++i;
        }
    }
    return out;
}

std::string CharsToUtf8(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t cp : chars) {
        // This is exactly the range Utf8ToChars produces for raw bytes, so invalid input comes
        // back byte for byte.
        if (cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF)
            out += static_cast<char>(cp - kRawByteBase);
        else
            appendUtf8(out, cp);
    }
    return out;
}

std::string Windows1255ToUtf8(std::string_view text) {
    std::string out;
    // Every high byte maps to a value at or above 0x80 and below 0x10000, so it grows to two or
    // three bytes; twice the input size is the first guess.
    out.reserve(text.size() * 2);
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        appendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{kWindows1255High[b - 0x80]});
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        const size_t len = decodeOne(text, i, cp);
        if (!len) return false;
        i += len;
    }
    return true;
}

}  // namespace orvi
