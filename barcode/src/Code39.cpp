// Code 39: nine elements per character (three of them wide), start and stop
// '*', optional modulo-43 check character, optional full-ASCII mode.
#include <array>
#include <string_view>

#include "Encoders.h"
#include "Errors.h"
#include "FullAscii.h"

namespace orvi::barcode {

namespace {
// Position = character value; value 43 is the start/stop character.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr int kStartStop = 43;
// Element widths bar, space, bar, ... of each value (w wide, n narrow).
constexpr std::array<std::string_view, 44> kPatterns = {
    "nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn",
    "nnnwwnnnw", "wnnwwnnnn", "nnwwwnnnn",  // 0-6
    "nnnwnnwnw", "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw",
    "nnwnnwnnw", "wnwnnwnnn", "nnnnwwnnw",  // 7-D
    "wnnnwwnnn", "nnwnwwnnn", "nnnnnwwnw", "wnnnnwwnn",
    "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww",  // E-K
    "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww", "wnnnwnnwn",
    "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn",  // L-R
    "nnwnnnwwn", "nnnnwnwwn", "wwnnnnnnw", "nwwnnnnnw",
    "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn",  // S-Y
    "nwwnwnnnn", "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn",
    "nwnwnwnnn", "nwnwnnnwn", "nwnnnwnwn",  // Z - . sp $ / +
    "nnnwnwnwn", "nwnnwnwnn",               // % *
};

void writeCharacter(int value, Encoded& out) {
    appendTwoWidth(kPatterns[static_cast<size_t>(value)], 'w', out);
}
}  // namespace

int EncodeCode39(const EncodeInput& in, Encoded& out) {
    std::string chars;
    for (unsigned char c : in.data) {
        if (in.c39Ascii) {
            if (c >= 0x80) return ErrC39AsciiChar;
            chars += FullAsciiCode39(c);
        } else {
            if (c == '*' || kAlphabet.find(static_cast<char>(c)) == std::string_view::npos) return ErrC39Char;
            chars += static_cast<char>(c);
        }
    }
    out = Encoded{};
    writeCharacter(kStartStop, out);
    int sum = 0;
    for (char c : chars) {
        int value = static_cast<int>(kAlphabet.find(c));
        sum += value;
        writeCharacter(value, out);
    }
    out.checkValue = sum % 43;
    if (in.checkDigit) writeCharacter(out.checkValue, out);
    writeCharacter(kStartStop, out);
    countElements(out);
    return Ok;
}

}  // namespace orvi::barcode
