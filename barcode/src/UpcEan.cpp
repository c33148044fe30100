// UPC-A, UPC-E, EAN-8 and EAN-13 with optional 2- or 5-digit add-ons: digit
// checks, check digits, zero suppression, and the fixed-width segment lists
// that the retail renderer draws.
#include <array>
#include <string>
#include <string_view>

#include "Encoders.h"
#include "Errors.h"

namespace orvi::barcode {

namespace {
// Character set A (odd parity) of each digit; set C is its complement and set B
// set C reversed.
constexpr std::array<std::string_view, 10> kSetA = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                    "0110001", "0101111", "0111011", "0110111", "0001011"};
// Parity of the six left digits of EAN-13 by the first digit.
constexpr std::array<std::string_view, 10> kEan13Parity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                           "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// Parity of the six UPC-E digits (number system 0) by the check digit.
constexpr std::array<std::string_view, 10> kUpcEParity = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                                          "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
// Parity of a 5-digit add-on by its checksum digit.
constexpr std::array<std::string_view, 10> kAddOn5Parity = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                                            "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
// The parity of a 2-digit add-on comes from its value mod 4; for example, "34" gives 2, so "BA".
constexpr std::array<std::string_view, 4> kAddOn2Parity = {"AA", "AB", "BA", "BB"};

// Set A comes from the table, set C is its complement, and set B is C reversed. For digit 1: A is
// 0011001, C is 1100110 and B is 0110011.
std::string digitPattern(char digit, char set) {
    std::string a(kSetA[static_cast<size_t>(digit - '0')]);
    if (set == 'A') return a;
    std::string c = a;
    for (char& m : c) m = m == '1' ? '0' : '1';
    if (set == 'C') return c;
    return std::string(c.rbegin(), c.rend());
}

// Quiet-zone modules with no bars; `printed` puts a digit under them (the digits outside the
// bars), and `small` picks the small font.
void blank(Encoded& out, int modules, char printed = 0, bool small = false) {
    out.segments.push_back({std::string(static_cast<size_t>(modules), '0'), printed, false, small});
}
void guard(Encoded& out, std::string_view modules) {
    out.segments.push_back({std::string(modules), 0, false, false});
}
void digit(Encoded& out, char d, char set, bool print) {
    out.segments.push_back({digitPattern(d, set), print ? d : char(0), false, false});
}

// Only 0, 2 or 5 digits reach this point: every encoder's length check leaves exactly those
// extras. Segments run as start pattern 1011, the digits split by 01, then 7 blank modules
// carrying '>'. All segments are flagged as add-on so their text goes above the bars.
void addOn(Encoded& out, std::string_view digits) {
    if (digits.empty()) return;
    std::string_view parity;
    if (digits.size() == 2) {
        parity = kAddOn2Parity[static_cast<size_t>(((digits[0] - '0') * 10 + (digits[1] - '0')) % 4)];
    } else {
        // Weights 3 on digits 1, 3 and 5 and 9 on digits 2 and 4. Example: "52495" gives 3*(5+4+5)
        // + 9*(2+9) = 141, so index 1, "BABAA".
        int sum = 3 * ((digits[0] - '0') + (digits[2] - '0') + (digits[4] - '0')) +
                  9 * ((digits[1] - '0') + (digits[3] - '0'));
        parity = kAddOn5Parity[static_cast<size_t>(sum % 10)];
    }
    out.segments.push_back({"1011", 0, true, false});
    for (size_t i = 0; i < digits.size(); ++i) {
        out.segments.push_back({digitPattern(digits[i], parity[i]), digits[i], true, false});
        if (i + 1 < digits.size()) out.segments.push_back({"01", 0, true, false});
    }
    out.segments.push_back({"0000000", '>', true, false});
}

char checkChar(std::string_view digits) {
    // The check character is '0' plus Mod10Weight3Right's result.
    return static_cast<char>('0' + Mod10Weight3Right(digits));
}

// The UPC-A number (without check digit) that six UPC-E digits stand for.
std::string expandUpcE(std::string_view e) {
    char d6 = e[5];
    std::string s = "0";
    // The last UPC-E digit selects the rule. For example, "123453" takes the '3' rule and gives
    // "0" + "123" + "00000" + "45" = "012300000045"; every branch yields 11 digits.
    if (d6 <= '2')
        s += std::string{e[0], e[1], d6} + "0000" + std::string{e[2], e[3], e[4]};
    else if (d6 == '3')
        s += std::string{e[0], e[1], e[2]} + "00000" + std::string{e[3], e[4]};
    else if (d6 == '4')
        s += std::string{e[0], e[1], e[2], e[3]} + "00000" + std::string{e[4]};
    else
        s += std::string{e[0], e[1], e[2], e[3], e[4]} + "0000" + std::string{d6};
    return s;
}

// Zero suppression of manufacturer M1-M5 and product P1-P5. The digits a rule
// drops must be zero and the last digit must not be read by another rule;
// otherwise the number has no UPC-E form and the result is empty.
std::string suppressZeros(std::string_view m, std::string_view p) {
    // Rules are tried in order, and each rule's conditions exclude the others. Example: m =
    // "12000", p = "00345" matches the first rule and gives "123450", which expandUpcE turns back
    // into 0 12000 00345.
    if (m[3] == '0' && m[4] == '0' && m[2] <= '2' && p.substr(0, 2) == "00")
        return std::string{m[0], m[1], p[2], p[3], p[4], m[2]};
    if (m[3] == '0' && m[4] == '0' && m[2] >= '3' && p.substr(0, 3) == "000")
        return std::string{m[0], m[1], m[2], p[3], p[4], '3'};
    if (m[4] == '0' && m[3] != '0' && p.substr(0, 4) == "0000")
        return std::string{m[0], m[1], m[2], m[3], p[4], '4'};
    if (m[4] != '0' && p.substr(0, 4) == "0000" && p[4] >= '5')
        return std::string{m[0], m[1], m[2], m[3], m[4], p[4]};
    return {};
}
}  // namespace

// With checkDigit the data holds 11 digits plus an add-on of 0, 2 or 5, and the check is computed;
// without it, all 12 digits are given. The segments total 113 modules without add-on: 9 quiet
// modules and 3 guard modules at each end, 42 modules per half, and 5 in the centre guard.
int EncodeUpcA(const EncodeInput& in, Encoded& out) {
    std::string_view d = in.data;
    if (!AllDigits(d)) return ErrUpcaDigit;
    std::string main;
    std::string_view extra;
    if (in.checkDigit) {
        if (d.size() != 11 && d.size() != 13 && d.size() != 16) return ErrUpcaLengthCheck;
        main = std::string(d.substr(0, 11));
        main += checkChar(main);
        extra = d.substr(11);
    } else {
        if (d.size() != 12 && d.size() != 14 && d.size() != 17) return ErrUpcaLength;
        main = std::string(d.substr(0, 12));
        extra = d.substr(12);
    }
    out = Encoded{};
    // Taken from the 12th digit whether it was given or computed.
    out.checkValue = main[11] - '0';
    blank(out, 7, main[0], true);
    blank(out, 2);
    guard(out, "101");
    // The first and last digits are encoded in bars but printed small outside them, in the
    // 7-module blanks.
    digit(out, main[0], 'A', false);
    for (size_t i = 1; i < 6; ++i) digit(out, main[i], 'A', true);
    guard(out, "01010");
    for (size_t i = 6; i < 11; ++i) digit(out, main[i], 'C', true);
    digit(out, main[11], 'C', false);
    guard(out, "101");
    blank(out, 2);
    blank(out, 7, main[11], true);
    addOn(out, extra);
    return Ok;
}

int EncodeUpcE(const EncodeInput& in, Encoded& out) {
    std::string_view d = in.data;
    if (!AllDigits(d)) return ErrUpceDigit;
    std::string six;
    char check = 0;
    std::string_view extra;
    // With upceUser the six digits are already in UPC-E form. Otherwise the data is a 10-digit
    // manufacturer and product number, zero-suppressed here, with number system 0 implied.
    if (in.upceUser) {
        if (in.checkDigit) {
            if (d.size() != 6 && d.size() != 8 && d.size() != 11) return ErrUpceLengthCheck;
            six = std::string(d.substr(0, 6));
            check = checkChar(expandUpcE(six));
            extra = d.substr(6);
        } else {
            if (d.size() != 7 && d.size() != 9 && d.size() != 12) return ErrUpceLength;
            six = std::string(d.substr(0, 6));
            check = d[6];
            extra = d.substr(7);
        }
    } else {
        // Data shorter than 10 digits gets its own error before the general length check.
        if (d.size() < 10) return ErrUpceTooShort;
        if (d.size() != 10 && d.size() != 12 && d.size() != 15) return ErrUpceLength10;
        six = suppressZeros(d.substr(0, 5), d.substr(5, 5));
        if (six.empty()) return ErrUpceNotSuppressible;
        check = checkChar(expandUpcE(six));
        extra = d.substr(10);
    }
    out = Encoded{};
    out.checkValue = check - '0';
    // The check digit is not drawn as its own character; it is carried by the parity pattern of
    // the six digits.
    std::string_view parity = kUpcEParity[static_cast<size_t>(check - '0')];
    // 9 quiet modules on each side make the symbol 9 + 3 + 42 + 6 + 9 = 69 modules before any
    // add-on.
    blank(out, 4);
    blank(out, 5);
    guard(out, "101");
    for (size_t i = 0; i < 6; ++i) digit(out, six[i], parity[i], true);
    guard(out, "010101");
    blank(out, 4);
    blank(out, 5);
    addOn(out, extra);
    return Ok;
}

int EncodeEan(const EncodeInput& in, Encoded& out) {
    // Bar type 9 is EAN 8 in the symbology table; the only other code routed here is 10, EAN 13.
    bool ean8 = in.barType == 9;
    std::string_view d = in.data;
    if (!AllDigits(d)) return ErrEanDigit;
    size_t mainLength = ean8 ? 8 : 13;
    std::string main;
    if (in.checkDigit) {
        if (d.size() < mainLength - 1) return ean8 ? ErrEan8TooShortCheck : ErrEan13TooShortCheck;
        if (d.size() != mainLength - 1 && d.size() != mainLength + 1 && d.size() != mainLength + 4)
            return ean8 ? ErrEan8Length : ErrEan13Length;
        main = std::string(d.substr(0, mainLength - 1));
        main += checkChar(main);
    } else {
        if (d.size() < mainLength) return ean8 ? ErrEan8TooShort : ErrEan13TooShort;
        if (d.size() != mainLength && d.size() != mainLength + 2 && d.size() != mainLength + 5)
            return ean8 ? ErrEan8Length : ErrEan13Length;
        main = std::string(d.substr(0, mainLength));
    }
    // What follows the main digits is the add-on: 0, 2 or 5 digits, given the lengths allowed
    // above.
    std::string_view extra = d.substr(in.checkDigit ? mainLength - 1 : mainLength);
    out = Encoded{};
    out.checkValue = main.back() - '0';
    if (ean8) {
        blank(out, 4);
        blank(out, 5);
        guard(out, "101");
        for (size_t i = 0; i < 4; ++i) digit(out, main[i], 'A', true);
        guard(out, "01010");
        for (size_t i = 4; i < 8; ++i) digit(out, main[i], 'C', true);
    } else {
        // The first EAN-13 digit has no bars of its own; it picks the A/B parity of the next six
        // digits (4 gives "ABAABB") and is printed in the left blank.
        std::string_view parity = kEan13Parity[static_cast<size_t>(main[0] - '0')];
        blank(out, 7, main[0]);
        blank(out, 2);
        guard(out, "101");
        for (size_t i = 1; i < 7; ++i) digit(out, main[i], parity[i - 1], true);
        guard(out, "01010");
        for (size_t i = 7; i < 13; ++i) digit(out, main[i], 'C', true);
    }
    // Both EAN forms end with the same right guard and 9 quiet modules: 67 modules for EAN 8 and
    // 95 + 18 for EAN 13, before any add-on.
    guard(out, "101");
    blank(out, 4);
    blank(out, 5);
    addOn(out, extra);
    return Ok;
}

}  // namespace orvi::barcode
