// Database values written into a page in a number or date format.
#pragma once

#include <string>

#include "platform/variant/Variant.h"

namespace orvi {

// The value in the format (jet::VbFormat); Null, or a value the format turns
// into Null, gives "".
std::string FormattedText(const Variant& value, const char* format);

// "#,##0.00": the pages' money cells.
std::string MoneyText(const Variant& value);

}  // namespace orvi
