/*
 * Writes the packing control document as an HTML page: a style block, then a right-to-left table.
 * The table's first three rows carry the reference, customer name and date across the full grid
 * width, and the grid rows follow, with row 0 styled as captions. The body's onload asks the
 * browser to print the page as soon as it opens. The path-only overload prepares the page folder
 * and writes a fixed file name there, and ShowPackDocFile hands a written file to the page
 * display.
 */
#include "control/dlog/CreatePackDocFile.h"

#include "control/data/LangText.h"
#include "control/output/HtmlText.h"
#include "control/output/PageDisplay.h"
#include "control/output/PageWriter.h"
#include "control/output/TempFolder.h"

namespace orvi {

void CreatePackDocFile(const std::filesystem::path& file, const PackDocPage& page) {
    PageWriter out(file);
    for (const char* line : {"<HTML>", "<HEAD>", "<TITLE>Packing control document</TITLE>"}) out.Line(line);
    out.Line("<meta http-equiv='Content-Type' content='text/html; charset=" + LangCharset() + "'>");
    for (const char* line : {
             "<style>",
             "  TD{font-size:10pt; font-weight=200; color: '#000000';font-family: arial (Hebrew);}",
             "  .TD1{font-size : 9pt; font-weight=600; color: #000000;}",
             "  .TD2{font-size : 10pt; font-weight=600; color: #000000;}",
             "  .TD3{font-size : 12pt; font-weight=600; color: #000000;}",
             "  .TD4{font-size : 16pt; font-weight=600; color: #000000;}",
             "  .TD5{font-size : 10pt; font-weight=800; color: #000000;font-family: arial (Hebrew); "
             "background: "
             "#EBEBEB}",
             "  .BreakBefore{page-break-before: always;}",
             "  .BreakAfter{page-break-after: always;}",
             "</style>",
             "</HEAD>",
             "<BODY onload='window.print()'",
             " BGCOLOR='#FFFFFF'>",
             "<table dir=rtl rules='all' border='1' bordercolor='#000000'",
             " width='100%' cellspacing='0'>",
         })
        out.Line(line);
    // Heading cells span as many columns as the first grid row has cells; an empty grid gives
    // colspan=0.
    const size_t cols = page.rows.empty() ? 0 : page.rows.front().size();
    const std::string heading =
        "    <td class=TD3 dir=rtl colspan=" + std::to_string(cols) + " align='right' class=TD5>";
    // Each value refers into page, which is valid here because the array lives only for this call.
    const struct {
        const char* align;
        const char* title;
        const std::string& value;
    } headings[] = {{"right", "מספר מסמך: ", page.reference},
                    {"right", "שם הלקוח: ", page.cardName},
                    {"center", "תאריך: ", page.docDate}};
    for (const auto& h : headings) {
        out.Line(std::string("  <tr align='") + h.align + "'>");
        // Titles are fixed markup written as they are; only the page's values are escaped.
        out.Line(heading + h.title + EscapeHtml(h.value) + "</td>");
        out.Line("  </tr>");
    }
    for (size_t r = 0; r < page.rows.size(); ++r) {
        // Row 0 gets the shaded caption class TD5, and every later row gets plain right-aligned
        // cells.
        out.Line(r == 0 ? "  <tr align='right'>" : "  <tr valign='middle' align='right'>");
        for (const std::string& cell : page.rows[r])
            out.Line(std::string(r == 0 ? "    <td align='right' class=TD5>" : "    <td align='right'>") +
                     EscapeHtml(cell) + "</td>");
        out.Line("  </tr>");
    }
    for (const char* line : {"</table>", "</BODY>", "</HTML>"}) out.Line(line);
    out.Close();
}

std::filesystem::path CreatePackDocFile(const PackDocPage& page) {
    // The file name is fixed, so each call replaces the page written by the previous one.
    const std::filesystem::path file = PreparePageFolder(kPackDocFolderName) / "orh7lab5.htm";
    CreatePackDocFile(file, page);
    return file;
}

void ShowPackDocFile(const std::filesystem::path& file) {
    ShowPage(file);
}

}  // namespace orvi
