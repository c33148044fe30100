// What the two company cards write alike: the page head and footer, the inner
// tables of the general block, the property names and the tree quantities.
#pragma once

#include <string>
#include <vector>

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
struct Column {
    std::string caption;
    // The cell's text as it goes into the markup (already escaped).
    std::string value;
    bool bold = false;
};

// An inner table: its outer row and cell, the caption row, the value row.
// cellLine is the line that opens the outer cell ("   <td>", or
// "   <td colspan=2>" for the properties); closeCell false leaves the outer
// row open after "   </table>" and "   </td>" (the item's picture follows).
void WriteInnerTable(PageWriter& page, const std::vector<Column>& columns,
                     const std::string& cellLine = "   <td>", bool closeCell = true);

// The flags QryGroup1 to QryGroup64 of the current row, set when "Y".
std::vector<bool> PropertyFlags(const ado::Recordset& rs);
// ", QryGroup1" … ", QryGroup64" with the table's alias.
std::string PropertyColumns(const std::string& alias);

// The names of the set properties, joined by ", ", from a query of property
// numbers and names. Numbers outside 1 to 64 (and Null) are passed over.
std::string PropertyText(ado::Connection& company, const std::string& sql, const std::string& codeField,
                         const std::string& nameField, const std::vector<bool>& flags);

// "#,##0.0" of a number (the product tree's quantities); Null gives "".
std::string TreeQuantity(const Variant& value);

}  // namespace sboinfo
}  // namespace orvi
