// Rows of a company query held in memory. A query read row by row keeps its
// connection busy until its end; the document import reads the next query
// (a document's lines, a base document's number) while it writes the rows of
// the previous one, so it takes each result whole first.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant/Variant.h"

namespace orvi {

namespace ado {
class Recordset;
}

class CompanyRow {
public:
    CompanyRow(std::shared_ptr<const std::vector<std::string>> names, std::vector<Variant> values)
        : names_(std::move(names)), values_(std::move(values)) {}
    // The value of a column by name, ignoring case; ado::AdoError when the row has no such column.
    const Variant& field(std::string_view name) const;

private:
    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<Variant> values_;
};

// Appends every row of rs to rows. When a fetch fails, the rows read before
// it stay in rows and the failure is raised.
void ReadCompanyRows(ado::Recordset& rs, std::vector<CompanyRow>& rows);

}  // namespace orvi
