// What the two company cards write alike: the page head and footer, the inner
// tables of the general block, the properties and the tree quantities.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "control/output/InnerTable.h"
#include "platform/ado/Connection.h"
#include "platform/variant/Variant.h"

namespace orvi {

class PageWriter;

namespace sboinfo {

// "<HTML>" to the title row of the card's outer table.
void WriteHead(PageWriter& page, const std::string& title, const std::string& titleRow);

// The footer and the page's closing tags.
void WriteFooter(PageWriter& page);

// One column of an inner table of the general block.
using Column = InnerColumn;

// An inner table in the cards' look (WriteInnerTable): cellLine is "   <td>",
// or "   <td colspan=2>" for the properties; closeCell false leaves the outer
// row open for the item's picture.
void WriteInnerTable(PageWriter& page, const std::vector<Column>& columns,
                     const std::string& cellLine = "   <td>", bool closeCell = true);

// Where the names of the properties are: the query of their numbers and
// names, and the two fields.
struct PropertyNames {
    const char* sql;
    const char* codeField;
    const char* nameField;
};

// The properties of one record of the company.
struct Properties {
    // The record was found.
    bool known = false;
    // The names of the set properties joined by ", "; no value when none is
    // set, "" when none of the set ones has a name (the properties table is
    // still written then).
    std::optional<std::string> text;
};

// Reads the flags QryGroup1 to QryGroup64 of the record "From " + from
// selects (alias is the table's alias there) and, when any is set, the names
// of the set ones. Numbers outside 1 to 64 (and Null) name nothing.
Properties ReadProperties(ado::Connection& company, const std::string& alias, const std::string& from,
                          const PropertyNames& names);

// "#,##0.0" of a number (the product tree's quantities); Null gives "".
std::string TreeQuantity(const Variant& value);

}  // namespace sboinfo
}  // namespace orvi
