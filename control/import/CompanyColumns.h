// Columns of a company query found once by name, so that a long read takes
// each row's values by position.
#pragma once

#include <string_view>

#include "platform/ado/Recordset.h"

namespace orvi {

// The position of the named column (names compare without regard to case);
// raises AdoError when the query has none.
int ColumnOf(const ado::Recordset& rs, std::string_view name);

}  // namespace orvi
