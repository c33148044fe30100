// The inner tables of a record's general block on the information pages: a
// row of captions over a row of values, inside a cell of the block's table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvi {

class PageWriter;

// One column of an inner table.
struct InnerColumn {
    std::string caption;
    // The cell's text as it goes into the markup (already escaped).
    std::string value;
    bool bold = false;
};

// How a family of pages sets its inner tables: the rows' alignment and the
// inner table's opening line.
struct InnerTableLook {
    std::string_view align;
    std::string_view table;
};

// The local pages' inner tables (aligned by the language) and the company
// cards' (right-aligned, with cell padding).
inline constexpr std::string_view kLocalInnerTable = "   <table class=TblClean width='100%' border='0'>";
inline constexpr std::string_view kCompanyInnerTable =
    "   <table class=TblClean width='100%' border='0' cellpadding='2' cellspacing='2'>";

// An inner table: its outer row and cell, the caption row, the value row.
// cellLine is the line that opens the outer cell; closeCell false leaves the
// outer row open after "   </table>" and "   </td>" (a picture follows).
void WriteInnerTable(PageWriter& page, const InnerTableLook& look, const std::vector<InnerColumn>& columns,
                     std::string_view cellLine = "   <td>", bool closeCell = true);

}  // namespace orvi
