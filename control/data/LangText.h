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

}  // namespace orvi
