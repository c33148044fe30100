// Codabar: seven elements per character (four bars, three spaces), start and
// stop A to D, an A added where the data brings none. No check character.
#include <array>
#include <cctype>
#include <string_view>

#include "Encoders.h"
#include "Errors.h"

namespace orvi::barcode {

namespace {
constexpr std::string_view kCharacters = "0123456789-$:/.+ABCD";
// Element widths, bar first, 1 = wide; position as in kCharacters.
constexpr std::array<std::string_view, 20> kPatterns = {
    "0000011", "0000110", "0001001", "1100000",
    "0010010", "1000010", "0100001", "0100100",  // 0-7
    "0110000", "1001000", "0001100", "0011000",
    "1000101", "1010001", "1010100", "0010101",  // 8 9 - $ : / . +
    "0011010", "0101001", "0001011", "0001110",  // A B C D
};

bool isStartStop(char c) {
    return c >= 'A' && c <= 'D';
}

void writeCharacter(char c, Encoded& out) {
    appendTwoWidth(kPatterns[kCharacters.find(c)], '1', out);
}
}  // namespace

int EncodeCodabar(const EncodeInput& in, Encoded& out) {
    std::string chars;
    for (unsigned char c : in.data) {
        char u = static_cast<char>(c >= 'a' && c <= 'd' ? std::toupper(c) : c);
        if (c >= 0x80 || kCharacters.find(u) == std::string_view::npos) return ErrCodabarChar;
        chars += u;
    }
    if (chars.empty() || !isStartStop(chars.front())) chars.insert(chars.begin(), 'A');
    if (chars.size() < 2 || !isStartStop(chars.back())) chars += 'A';
    out = Encoded{};
    for (char c : chars) writeCharacter(c, out);
    countElements(out);
    return Ok;
}

}  // namespace orvi::barcode
