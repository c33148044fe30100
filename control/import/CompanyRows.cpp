/*
 * Copies a recordset's rows into memory. The column names are captured once, before the first
 * fetch, and shared by every row, while each row keeps its own values in the same order. Lookups
 * then scan those shared names without regard to case.
 */
#include "control/import/CompanyRows.h"

#include <strings.h>

#include "platform/ado/AdoError.h"
#include "platform/ado/Recordset.h"

namespace orvi {

const Variant& CompanyRow::field(std::string_view name) const {
    const std::string wanted(name);
    // A linear scan; when two columns share a name, the first one wins.
    for (size_t i = 0; i < names_->size(); ++i)
        if (strcasecmp((*names_)[i].c_str(), wanted.c_str()) == 0) return values_[i];
    throw ado::AdoError("Item cannot be found in the collection corresponding to the requested name: " +
                        wanted);
}

void ReadCompanyRows(ado::Recordset& rs, std::vector<CompanyRow>& rows) {
    auto names = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < rs.fieldCount(); ++i) names->push_back(rs.fieldName(i));
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<Variant> values;
        values.reserve(names->size());
        for (int i = 0; i < rs.fieldCount(); ++i) values.push_back(rs.field(i));
        rows.emplace_back(names, std::move(values));
    }
}

}  // namespace orvi
