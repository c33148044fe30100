/*
 * Writes the checkup list page: an HTML table with a column for each configured field plus a
 * copies column, and one row per record of the query. MakeCheckList opens the query and writes the
 * page into the label folder. CreateListFile writes the head, then the title and table only when
 * the record set has records. ListText formats each cell by its field kind.
 */
#include "control/output/CheckList.h"

#include "control/data/LangText.h"
#include "control/data/Progress.h"
#include "control/output/BarcodeBitmaps.h"
#include "control/output/HtmlText.h"
#include "control/output/PageWriter.h"
#include "control/output/TempFolder.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/VbFormat.h"

namespace orvi {

namespace fs = std::filesystem;

namespace {

// A value of the list by its kind; what the pattern cannot take passes unchanged.
std::string ListText(const Variant& value, const std::string& kind, const std::string& priceFormat) {
    if (value.isNull() || value.isEmpty()) return {};
    // Kind "2" applies the price pattern only to a value that looks numeric; anything else stays
    // plain text.
    if (kind == "2" && value.looksNumeric()) return jet::VbFormat(value, priceFormat).toString();
    if (kind == "3") {
        if (value.isNumeric()) return jet::VbFormat(value, "dd/mm/yy").toString();
        if (value.type() == Variant::Type::String) {
            try {
                // A text that cannot be read as a date throws here and is then written unchanged.
                return jet::VbFormat(Variant::date(value.toDate()), "dd/mm/yy").toString();
            } catch (const std::exception&) {
            }
        }
    }
    return value.toString();
}

}  // namespace

void CreateListFile(const fs::path& path, const CheckListOptions& o, jet::Recordset& rs, Progress& progress) {
    PageWriter page(path);
    for (const std::string& line : {
             std::string("<HTML>"),
             std::string("<HEAD>"),
             std::string("<TITLE>Checkup list</TITLE>"),
             "<meta http-equiv='Content-Type' content='text/html; charset=" + LangCharset() + "'>",
             std::string("<style>"),
             std::string(" .Title1 {font-size : 9pt; color: blue; font-family: Arial; font-weight : bold;}"),
             std::string(" .TDCaption {font-size : 8pt; color: white; background: blue; font-family: Arial; "
                         "font-weight : bold;}"),
             " TD {font-size : 8pt; color: black; font-family: Arial; text-align:" + o.alignWord + "}",
             " TR {text-align:" + o.alignWord + "}",
             std::string("</style>"),
             std::string("</HEAD>"),
             std::string("<BODY BGCOLOR='#FFFFFF'>"),
         })
        page.Line(line);
    progress.Fraction(0);
    // With no records, the page ends after the BODY tag, with no title or table.
    if (rs.Bof() && rs.Eof()) return page.Close();

    page.Line("<p class=Title1 align='center'>" + o.title + "</p>");
    page.Line("<table width='100%' border='0' cellpadding='1' cellspacing='1' dir='" + o.dirWord + "'>");
    page.Line(" <tr>");
    for (const CheckListField& f : o.fields) page.Line("  <td class=TDCaption>" + f.caption + "</td>");
    page.Line("  <td class=TDCaption>" + o.copiesCaption + "</td>");
    page.Line(" </tr>");
    long row = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const Variant copies = rs.Field("Copies");
        page.Line(" <tr>");
        for (const CheckListField& f : o.fields)
            page.Line("  <td>" + EscapeHtml(ListText(rs.Field(f.column), f.kind, o.priceFormat)) + "</td>");
        // A Null or empty Copies is shown as 0.
        page.Line("  <td>" + std::to_string(copies.isNull() || copies.isEmpty() ? 0 : copies.toLong()) +
                  "</td>");
        page.Line(" </tr>");
        // Every 256 rows the user interface runs. A stop request throws RunStopped with the table
        // only partly written.
        if (++row % 256 == 0) {
            progress.Pump();
            if (progress.StopRequested()) throw RunStopped();
        }
    }
    page.Line("</table>");
    page.Line("</BODY>");
    page.Line("</HTML>");
    page.Close();
    progress.Fraction(0);
}

fs::path MakeCheckList(const CheckListOptions& o, jet::Database& db, const std::string& query,
                       Progress& progress) {
    // The list always gets the same file name in the label folder, so each run writes to the same
    // path.
    const fs::path page = PreparePageFolder(kLabelFolderName) / kCheckListPageName;
    jet::Recordset rs = db.OpenRecordset(query);
    CreateListFile(page, o, rs, progress);
    return page;
}

}  // namespace orvi
