// Address text for labels: joining address parts, turning the company
// database's line breaks into the chosen separator, and wrapping long text at
// blanks. The separator is the shared AddressSeparator (a line break or ", ").
#pragma once

#include <cstdint>
#include <string>

#include "platform/variant/Variant.h"

namespace orvi {

// Joins up to five address parts (a part counts when it is not Null and not
// empty): p1; p2 on a new line; p3 after p2 on the same line, or on a new line
// when there is no p2; p4 and p5 each on a new line.
std::string JoinAddress(const Variant& p1, const Variant& p2, const Variant& p3, const Variant& p4,
                        const Variant& p5);

// Null gives ""; otherwise every carriage return becomes AddressSeparator
// (line feeds and everything else stay).
Variant ConvertLineBreaks(const Variant& value);

// Breaks text into lines shorter than width characters at its blanks, with
// AddressSeparator as the line break; a blank where a line is broken goes. A
// word with no blank before the width is cut there. Null gives "".
std::string WrapAtSpaces(const Variant& text, int16_t width);

}  // namespace orvi
