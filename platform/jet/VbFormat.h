// Format / Format$: a value as text by a pattern, as Basic formats it.
// Date patterns (d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss AM/PM,
// "/" and ":" as written) apply to dates and to numbers read as day serials;
// number patterns (0 # . , % and literal text, up to four sections: positive;
// negative; zero; Null) round half away from zero; the named formats
// "General Number", "Fixed", "Standard", "Percent", "Short Date",
// "Long Date", "General Date", "Short Time", "Long Time", "Yes/No",
// "True/False" and "On/Off" are known. Null gives Null unless the pattern
// has a fourth section.
#pragma once

#include <string_view>

#include "platform/variant/Variant.h"

namespace orvi::jet {

Variant VbFormat(const Variant& value, std::string_view pattern);

}  // namespace orvi::jet
