// The document number of a company document, found by its object type and entry.
#pragma once

#include <cstdint>

namespace orvi {

namespace ado {
class Connection;
}

// The DocNum of the document docEntry in the header table of objType, read on
// the open connection; 0 when the object type has no known header table (the
// company database is then not asked) or no such document exists.
int32_t GetSBODocNum(ado::Connection& company, int16_t objType, int32_t docEntry);

}  // namespace orvi
