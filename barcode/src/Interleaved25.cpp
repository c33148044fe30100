// Interleaved 2 of 5: digit pairs, bars from the first digit and spaces from the
// second, an optional modulo-10 check digit, a leading 0 for even length.
#include <array>
#include <string>
#include <string_view>

#include "Encoders.h"
#include "Errors.h"

namespace orvi::barcode {

namespace {
// Five elements per digit, 1 = wide.
constexpr std::array<std::string_view, 10> kPatterns = {"00110", "10001", "01001", "11000", "00101",
                                                        "10100", "01100", "00011", "10010", "01010"};
}  // namespace

// Check digit of a digit string: weight 3 on the rightmost digit and on every
// second one to its left, 1 on the others.
int Mod10Weight3Right(std::string_view digits) {
    int sum = 0;
    bool three = true;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, three = !three)
        sum += (*it - '0') * (three ? 3 : 1);
    return (10 - sum % 10) % 10;
}

int EncodeInterleaved25(const EncodeInput& in, Encoded& out) {
    if (!AllDigits(in.data)) return ErrItfDigit;
    std::string digits(in.data);
    out = Encoded{};
    if (in.checkDigit) {
        out.checkValue = Mod10Weight3Right(digits);
        digits += static_cast<char>('0' + out.checkValue);
    }
    if (digits.size() % 2 == 1) digits.insert(digits.begin(), '0');
    out.elements =
        "l"
        "jljl";
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        std::string_view bars = kPatterns[static_cast<size_t>(digits[i] - '0')];
        std::string_view spaces = kPatterns[static_cast<size_t>(digits[i + 1] - '0')];
        for (size_t k = 0; k < 5; ++k) {
            out.elements += bars[k] == '1' ? 'p' : 'j';
            out.elements += spaces[k] == '1' ? 'm' : 'l';
        }
    }
    out.elements += "pljl";
    out.bearer = true;
    countElements(out);
    return Ok;
}

}  // namespace orvi::barcode
