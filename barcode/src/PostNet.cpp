// PostNet: five bars per digit, tall (p) or short (j), each followed by a space
// (m), between two tall frame bars; optional check digit.
#include <array>
#include <string>
#include <string_view>

#include "Encoders.h"
#include "Errors.h"

namespace orvi::barcode {

namespace {
constexpr std::array<std::string_view, 10> kPatterns = {"11000", "00011", "00101", "00110", "01001",
                                                        "01010", "01100", "10001", "10010", "10100"};
}  // namespace

int EncodePostNet(const EncodeInput& in, Encoded& out) {
    size_t n = in.data.size();
    if (n != 5 && n != 6 && n != 9 && n != 11) return ErrPostNetLength;
    if (!AllDigits(in.data)) return ErrPostNetDigit;
    std::string digits(in.data);
    int sum = 0;
    for (char c : digits) sum += c - '0';
    out = Encoded{};
    out.checkValue = (10 - sum % 10) % 10;
    if (in.checkDigit) digits += static_cast<char>('0' + out.checkValue);
    out.elements = "pm";
    for (char c : digits)
        for (char bit : kPatterns[static_cast<size_t>(c - '0')]) out.elements += bit == '1' ? "pm" : "jm";
    out.elements += "pm";
    // Bars are all one narrow width; the spaces are the wide elements.
    out.narrowCount = out.wideCount = 0;
    for (char c : out.elements) (c == 'm' ? out.wideCount : out.narrowCount) += 1;
    return Ok;
}

}  // namespace orvi::barcode
