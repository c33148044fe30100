/*
 * Writes an inner table inside an outer row and cell: a caption row over a value row, both walking
 * the same columns in order, so the n-th caption sits above the n-th value.
 */
#include "control/output/InnerTable.h"

#include "control/output/PageWriter.h"

namespace orvi {

void WriteInnerTable(PageWriter& page, const InnerTableLook& look, const std::vector<InnerColumn>& columns,
                     std::string_view cellLine, bool closeCell) {
    const std::string row = "    <tr align='" + std::string(look.align) + "'>";
    page.Line("  <tr align='" + std::string(look.align) + "'>");
    page.Line(cellLine);
    page.Line(look.table);
    page.Line(row);
    for (const InnerColumn& c : columns) page.Line("     <td class=Cap>" + c.caption + "</td>");
    page.Line("    </tr>");
    page.Line(row);
    for (const InnerColumn& c : columns)
        page.Line(c.bold ? "     <td><b>" + c.value + "</b></td>" : "     <td>" + c.value + "</td>");
    page.Line("    </tr>");
    // Without closeCell only the table and cell close, leaving the outer row open for a following
    // cell.
    if (!closeCell) {
        page.Line("   </table>");
        page.Line("   </td>");
        return;
    }
    page.Line("    </table>");
    page.Line("   </td>");
    page.Line("  </tr>");
}

}  // namespace orvi
