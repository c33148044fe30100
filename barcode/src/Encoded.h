// What an encoder makes of the data: an element string for the common renderer,
// or a list of fixed-width segments for the retail (UPC/EAN) renderer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvi::barcode {

// The settings an encoder reads.
struct EncodeInput {
    std::string_view data;
    int barType = 1;
    bool checkDigit = true;
    bool c39Ascii = false;
    bool c128User = false;
    bool upceUser = true;

    bool operator==(const EncodeInput&) const = default;
};

// One retail segment: modules as '1' (bar) and '0' (space), the character printed
// under it (or over it in an add-on), 0 for none.
struct RetailSegment {
    std::string modules;
    char printed = 0;
    bool addOn = false;
    bool smallFont = false;
};

struct Encoded {
    // Element letters: j narrow bar, l narrow space, p wide bar, m wide space.
    // PostNet: p tall bar, j short bar, m space.
    std::string elements;
    int narrowCount = 0;
    int wideCount = 0;
    int checkValue = 0;
    bool bearer = false;
    // Non-empty for UPC/EAN.
    std::vector<RetailSegment> segments;
};

// Counts the narrow (j, l) and wide (p, m) letters of an element string.
void countElements(Encoded& out);
// Appends single-module elements: '1' a bar, '0' a space.
void appendModules(std::string_view modules, Encoded& out);
// Appends a character of a two-width symbology: its elements alternate bar and
// space from a bar, `wide` marking a wide one; then one narrow space.
void appendTwoWidth(std::string_view pattern, char wide, Encoded& out);
// Appends a character given as bar and space widths in modules, bar first.
void appendWidths(std::string_view widths, Encoded& out);
// True when every character is a decimal digit.
bool AllDigits(std::string_view s);

}  // namespace orvi::barcode
