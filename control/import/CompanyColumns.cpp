/*
 * Finds a column's index in an ADO recordset by comparing the field names letter by letter without
 * regard to case.
 */
#include "control/import/CompanyColumns.h"

#include <cctype>
#include <string>

#include "platform/ado/AdoError.h"

namespace orvi {

int ColumnOf(const ado::Recordset& rs, std::string_view name) {
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const std::string field = rs.fieldName(i);
        // A length mismatch rules a name out before any letters are compared. When names repeat,
        // the first match wins.
        if (field.size() != name.size()) continue;
        bool same = true;
        for (size_t c = 0; c < field.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(field[c])) ==
                   std::tolower(static_cast<unsigned char>(name[c]));
        if (same) return i;
    }
    throw ado::AdoError(
        "Item cannot be found in the collection corresponding to the requested name or ordinal. (" +
        std::string(name) + ")");
}

}  // namespace orvi
