// The one rule by which a scanned code matches a document line's key, used by
// the scan, by the search for a line in the grid and by the marking of a line
// for printing: equal when the texts are equal without regard to case; with
// the document reference as key (kind 3) a code of digits only compares as a
// number, so "00123" matches the reference 123.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/variant/Variant.h"

namespace orvi {

inline constexpr int16_t kPackKeyReference = 3;

bool PackKeyMatches(const Variant& lineKey, std::string_view scanned, int16_t keyKind);

}  // namespace orvi
