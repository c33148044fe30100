// The page of the documents and lines prepared for printing in the temporary
// document database: one row per line, the document's own cells on its first
// line and a filler cell on the others.
#include <optional>
#include <string>
#include <utility>

#include "control/data/Convert.h"
#include "control/output/FormattedText.h"
#include "control/output/InfoPageLook.h"
#include "control/output/OrviInfo.h"
#include "control/output/PageWriter.h"
#include "control/output/WholePage.h"
#include "platform/jet/Recordset.h"

namespace orvi {

namespace {

// One value cell; the value's text goes through NzHtml.
std::string Cell(const Variant& v) {
    return "    <td>" + NzHtml(v) + "</td>";
}

// A date cell in day/month/four-digit-year form.
std::string DateCell(const Variant& v) {
    return "    <td>" + FormattedText(v, "dd/mm/yyyy") + "</td>";
}

// A Yes/No column of the database: true for any value but 0 (and Null).
bool Ticked(const Variant& v) {
    return !v.isNull() && v.toDouble() != 0;
}

// Writes the head, one table of the joined header and line rows, and the footer. The onlySelected
// option both filters rows and drops the two included columns.
void WriteSelectDocs(PageWriter& page, const SelectDocPageOptions& o, jet::Database& db) {
    const OrviPageWords& w = o.words;
    // The head's style lines come from OrviInfo's CreateHTMLStyle, using the same words as the
    // page.
    WritePageHead(page, "Documents", [&] { OrviInfo(w).CreateHTMLStyle(page); });

    std::string sql =
        "SELECT tDocTypes.DocDesc , TH.Reference1, TH.DocDate"
        ", TH.AccountKey, TH.Include, TH.CardName"
        ", TL.LineNum, TL.ItemKey, ITM.ItemName"
        ", TL.Quantity, TL.Warehouse, TL.Copies, TL.Include As LInclude"
        ", TH.Number, TH.WizFileID"
        " FROM tDocTypes, tTempDocHeaders TH , tTempDocLines TL, tItems ITM"
        " WHERE tDocTypes.DocType = TH.DocType"
        " And TL.WizFileID = TH.WizFileID"
        " And TL.HeadNumber = TH.Number"
        " And ITM.Itemkey = TL.Itemkey";
    // Keeps only rows whose header and line are both included; the Include columns are then not
    // shown.
    if (o.onlySelected) sql += " And (TH.Include <> 0) And (TL.Include <> 0)";
    // Keeps each document's lines together and in line order, which the previous-document test
    // below depends on.
    sql += " ORDER BY TL.WizFileID, TL.HeadNumber, TL.LineNum";
    jet::Recordset rs = db.OpenRecordset(sql);
    // With no rows, the page has its head and footer but no table.
    if (!rs.Eof()) {
        page.Line(" <table class=TblClean width='100%' border='0'>");
        page.Line("  <tr><td colspan=6 class=GCap align=right>" + w(57) + "</td></tr>");
        page.Line("  <tr valign='middle' align='right'>");
        // The header row has five document captions, plus one for header inclusion, then four line
        // captions, plus one for line inclusion: 9 columns when filtered, 11 otherwise.
        for (int n : {7, 8, 9, 10, 12}) page.Line("   <td class=Cap>" + w(n) + "</td>");
        if (!o.onlySelected) page.Line("   <td class=Cap>" + w(11) + "</td>");
        for (int n : {14, 15, 16, 18}) page.Line("   <td class=Cap>" + w(n) + "</td>");
        if (!o.onlySelected) page.Line("   <td class=Cap>" + w(19) + "</td>");
        page.Line("  </tr>");
        // A document is its kind and number together: two kinds may use the
        // same number, and a number may be 0.
        std::optional<std::pair<double, double>> previous;
        for (; !rs.Eof(); rs.MoveNext()) {
            page.Line("  <tr align='right'>");
            const std::pair<double, double> document{NzDbl(rs.Field("WizFileID")), NzDbl(rs.Field("Number"))};
            // An empty previous never equals a pair, so the first row always writes its document
            // cells.
            if (document != previous) {
                page.Line(Cell(rs.Field("DocDesc")));
                page.Line(Cell(rs.Field("Reference1")));
                page.Line(DateCell(rs.Field("DocDate")));
                page.Line(Cell(rs.Field("AccountKey")));
                page.Line(Cell(rs.Field("CardName")));
                if (!o.onlySelected)
                    page.Line("   <td>" + w(Ticked(rs.Field("Include")) ? 58 : 59) + "</td>");
                previous = document;
            } else {
                // The filler spans the document columns (5 when filtered, 6 otherwise) so the line
                // cells stay under their captions.
                page.Line(std::string("    <td colspan=") + (o.onlySelected ? "5" : "6") + ">&nbsp;</td>");
            }
            page.Line(Cell(rs.Field("ItemKey")));
            page.Line(Cell(rs.Field("ItemName")));
            page.Line(Cell(rs.Field("Quantity")));
            page.Line(Cell(rs.Field("Copies")));
            if (!o.onlySelected) page.Line("   <td>" + w(Ticked(rs.Field("LInclude")) ? 58 : 59) + "</td>");
            page.Line("  </tr>");
        }
        page.Line(" </table>");
    }
    // The recordset is closed on both paths, with or without a table, before the footer is
    // written.
    rs.Close();
    WritePageFooter(page, kLocalSignature);
}

}  // namespace

// WriteWholePage is given the page title, words(1), and a callback that writes the body into the
// file.
void WriteSelectDocPage(const std::filesystem::path& file, const SelectDocPageOptions& options,
                        jet::Database& db) {
    WriteWholePage(file, options.words(1), [&](PageWriter& page) { WriteSelectDocs(page, options, db); });
}

}  // namespace orvi
