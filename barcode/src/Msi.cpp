// MSI: each digit as four binary-coded bits (1 = wide bar + narrow space,
// 0 = narrow bar + wide space), optional modulo-10 check digit.
#include <string>

#include "Encoders.h"
#include "Errors.h"

namespace orvi::barcode {

// Luhn-style check digit: the digits in odd positions from the right are doubled
// (per digit, which gives the same digit sum as doubling them read as one number)
// and the digit sums added to the other digits.
int MsiCheckDigit(std::string_view digits) {
    int sum = 0;
    bool odd = true;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, odd = !odd) {
        int d = *it - '0';
        sum += odd ? (2 * d) / 10 + (2 * d) % 10 : d;
    }
    return (10 - sum % 10) % 10;
}

int EncodeMsi(const EncodeInput& in, Encoded& out) {
    if (!AllDigits(in.data)) return ErrMsiDigit;
    std::string digits(in.data);
    out = Encoded{};
    out.checkValue = MsiCheckDigit(digits);
    if (in.checkDigit) digits += static_cast<char>('0' + out.checkValue);
    out.elements = "pl";
    for (char c : digits) {
        int d = c - '0';
        for (int bit = 3; bit >= 0; --bit) out.elements += (d >> bit) & 1 ? "pl" : "jm";
    }
    out.elements += "jmj";
    countElements(out);
    return Ok;
}

}  // namespace orvi::barcode
