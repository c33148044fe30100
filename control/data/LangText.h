// The numbered texts that code shows, in Hebrew or English by the shared
// language (LangIndex 1 is English; 0 and -1 are Hebrew).
#pragma once

#include <cstdint>
#include <string>

#include "control/data/Shared.h"

namespace orvi {

// Text number n (1 to 89) in the current language; empty outside that range.
std::string LangText(int n);

// Grid cell alignment for the language: 7 (right, centred) for Hebrew,
// 1 (left, centred) for English.
int16_t LangGridAlign();

// HtmlAlignWord and HtmlDirWord: "right"/"rtl" for Hebrew (0 or -1),
// "left"/"ltr" for English (1); other values change nothing.
void SetLangDirection(int16_t language);

// The character set every page declares. Pages are written in UTF-8 in both
// languages (an English page still carries Hebrew data).
std::string LangCharset();

}  // namespace orvi
