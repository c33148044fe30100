/*
 * Builds element strings from three notations (module digits, two-width patterns and width
 * digits), each appending to the same string after reserving room once. countElements reads the
 * finished string, so it has to run after the last append.
 */
#include "Encoded.h"

namespace orvi::barcode {

void countElements(Encoded& out) {
    out.narrowCount = 0;
    out.wideCount = 0;
    // Any letter other than j and l counts as wide.
    for (char c : out.elements) (c == 'j' || c == 'l' ? out.narrowCount : out.wideCount) += 1;
}

namespace {
// Room for the elements of a usual symbol, made once per symbol.
void reserveElements(Encoded& out) {
    if (out.elements.capacity() < 256) out.elements.reserve(256);
}
}  // namespace

void appendModules(std::string_view modules, Encoded& out) {
    reserveElements(out);
    for (char m : modules) out.elements += m == '1' ? 'j' : 'l';
}

void appendTwoWidth(std::string_view pattern, char wide, Encoded& out) {
    reserveElements(out);
    for (size_t i = 0; i < pattern.size(); ++i) {
        bool bar = i % 2 == 0;
        bool isWide = pattern[i] == wide;
        // Example: "nnnwwnwnn" with 'w' appends "jljmplplj" and then "l".
        out.elements += bar ? (isWide ? 'p' : 'j') : (isWide ? 'm' : 'l');
    }
    out.elements += 'l';
}

void appendWidths(std::string_view widths, Encoded& out) {
    reserveElements(out);
    size_t total = 0;
    // Each width is one digit; "131112" adds "jllljljll", nine modules.
    for (char w : widths) total += static_cast<size_t>(w - '0');
    const size_t at = out.elements.size();
    out.elements.resize(at + total);
    char* p = out.elements.data() + at;
    bool bar = true;
    for (char w : widths) {
        for (int k = w - '0'; k > 0; --k) *p++ = bar ? 'j' : 'l';
        bar = !bar;
    }
}

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace orvi::barcode
