/*
 * Builds the printable label page and its barcode bitmaps from a label query. MakeLabelPage checks
 * the definition, prepares the label folder, opens the query, runs CreateBarcodeBitmaps once per
 * barcode cell, then has CreateLabFile write the page with its style sheet from WriteLabelStyles.
 * Each sheet is a PageRows by PageCols grid, each label a small table of the used cells, and every
 * record fills as many positions as its copies.
 */
#include "control/output/LabelPage.h"

#include <cmath>

#include "control/data/ConvertUtf8.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/data/Progress.h"
#include "control/output/HtmlText.h"
#include "control/output/PageWriter.h"
#include "control/output/TempFolder.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/VbFormat.h"

namespace orvi {

namespace fs = std::filesystem;

namespace {

// Any index outside 0 to 2, negative included, gives an empty value instead of reading outside the
// table.
const char* Pick(const char* const (&table)[3], int i) {
    return i >= 0 && i < 3 ? table[i] : "";
}

// 100 divided by n with the pattern "00.0".
std::string Percent(int n) {
    // For example 3 gives 33.3 and 4 gives 25.0.
    return jet::VbFormat(Variant(100.0 / n), "00.0").toString();
}

// Copies of a record: Null is none.
int32_t CopiesOf(jet::Recordset& rs) {
    // Null or Empty counts as zero; a negative count is returned as it is and the callers treat it
    // as none.
    const Variant v = rs.Field("Copies");
    return v.isNull() || v.isEmpty() ? 0 : v.toLong();
}

// The value of a text cell, escaped, with the cell's prefix as the user typed
// it; the whole cut to MaxTextLen characters before escaping.
std::string CellText(const LabelCell& cell, const LabelPageOptions& o, jet::Recordset& rs) {
    const Variant value = rs.Field(cell.ColumnName);
    std::string text;
    if (value.isNull() || value.isEmpty()) {
        text.clear();
    } else if (cell.IsPrice && value.looksNumeric()) {
        const char* coin = cell.ColumnName == "Price2"   ? "Coin2"
                           : cell.ColumnName == "Price3" ? "Coin3"
                                                         : "CoinSign";
        const Variant currency = rs.Field(coin);
        text = jet::VbFormat(value, o.priceFormat).toString() + " " +
               (currency.isNull() ? std::string() : currency.toString());
    } else if (value.type() == Variant::Type::Date) {
        text = jet::VbFormat(value, "dd/mm/yy").toString();
    } else {
        text = value.toString();
    }
    // Lengths count characters, not UTF-8 bytes, so a cut never splits a character; the prefix and
    // its space count toward the limit.
    std::u32string prefix = cell.Prefix.empty() ? std::u32string() : Utf8ToChars(cell.Prefix + " ");
    std::u32string rest = Utf8ToChars(text);
    // With MaxTextLen 10, prefix "Size" (5 characters with its space) and value "Extra large", the
    // value is cut to "Extra"; a prefix of 10 or more characters is itself cut and the value
    // dropped.
    if (o.def.MaxTextLen > 0) {
        const size_t limit = static_cast<size_t>(o.def.MaxTextLen);
        if (prefix.size() >= limit) {
            prefix.resize(limit);
            rest.clear();
        } else if (prefix.size() + rest.size() > limit) {
            rest.resize(limit - prefix.size());
        }
    }
    return CharsToUtf8(prefix) + EscapeHtml(CharsToUtf8(rest));
}

}  // namespace

// Each used cell gets a class .L<index> from its indexed font, weight, alignment and direction
// choices; unused cells get none. The fixed row, cell and table rules follow, and .Lab carries the
// label margins LabTop and LabBottom.
void WriteLabelStyles(PageWriter& page, const LabelDefinition& def) {
    static const char* const kFonts[3] = {"Arial (Hebrew)", "David", "Miriam"};
    static const char* const kWeights[3] = {"Normal", "Bolder", "Bold"};
    static const char* const kAligns[3] = {"Right", "Center", "Left"};
    static const char* const kDirections[3] = {"ltr", "rtl", ""};
    for (int i = 0; i < LabelDefinition::kCellCount; ++i) {
        const LabelCell& c = def.Cells[static_cast<size_t>(i)];
        if (!c.UseCell) continue;
        std::string line = "       .L" + std::to_string(i) + " {font-family:" + Pick(kFonts, c.Font) +
                           "; font-weight:" + Pick(kWeights, c.FontWeight) +
                           "; font-size:" + std::to_string(c.FontSize) + "pt" +
                           "; font-style:" + (c.FontItalic ? "Italic" : "Normal");
        if (c.FontUL) line += "; text-decoration: underline";
        line += std::string("; text-align:") + Pick(kAligns, c.Align) +
                "; direction:" + Pick(kDirections, c.Direction);
        if (c.Height > 0) line += "; height: " + std::to_string(c.Height) + "pt";
        if (c.Border) line += "; border: thin solid black";
        line += "; color:black;}";
        page.Line(line);
    }
    page.Line("       TR {vertical-align: middle; }");
    page.Line("       TD {vertical-align: middle; }");
    page.Line("       TABLE {border: none; direction: rtl; padding: 0; word-spacing: 0; letter-spacing: 0}");
    page.Line(
        "       .Lab {border: none; direction: rtl; padding: 1; word-spacing: 0; letter-spacing: 0; "
        "margin-top: " +
        std::to_string(def.LabTop) + "; margin-bottom: " + std::to_string(def.LabBottom) + "}");
}

// Fills each sheet row by row, column by column, walking the records in query order with each
// repeated for its copies; positions after the last label get a blank cell.
void CreateLabFile(const fs::path& path, const LabelPageOptions& o, jet::Recordset& rs, Progress& progress) {
    const LabelDefinition& def = o.def;
    if (def.PageRows <= 0 || def.PageCols <= 0)
        throw OptionsError("PageRows", "The label page needs at least one row and one column of labels.");
    const int32_t perSheet = int32_t{def.PageRows} * def.PageCols;
    const std::string width = "width='" + Percent(def.PageCols) + "%'";
    const std::string height = "height='" + Percent(def.PageRows) + "%'";
    // UserResoX and UserResoY set the barcode image's size; zero or less leaves that attribute
    // out.
    std::string imageSize = " ";
    if (def.Bar.UserResoX > 0) imageSize += " width=" + std::to_string(def.Bar.UserResoX);
    if (def.Bar.UserResoY > 0) imageSize += " height=" + std::to_string(def.Bar.UserResoY);

    PageWriter page(path);
    page.Line("<HTML>");
    page.Line("<HEAD>");
    page.Line("<TITLE>Item labels</TITLE>");
    page.Line("<meta http-equiv='Content-Type' content='text/html; charset=" + LangCharset() + "'>");
    page.Line("<style>");
    WriteLabelStyles(page, def);
    page.Line("</style>");
    page.Line("</HEAD>");
    if (def.PageAutoPrint) {
        page.Line("<BODY onload='window.print()'");
        page.Line(" BGCOLOR='#FFFFFF'>");
    } else {
        page.Line("<BODY BGCOLOR='#FFFFFF'>");
    }

    progress.Fraction(0);
    // With no records the page is closed right after the body tag and no sheet is written.
    if (rs.Bof() && rs.Eof()) return page.Close();

    // Labels: the positive copies of every record (Null counts as none).
    int64_t total = 0;
    // Copies 3, Null and 5 on a 2 by 2 grid give a total of 8 and so 2 sheets by the rounding-up
    // division below.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) total += std::max(CopiesOf(rs), 0);
    rs.MoveFirst();
    const int64_t sheets = (total + perSheet - 1) / perSheet;

    // recordCounter is the record's 1-based position in the query, passed to BarcodeBmpName; it
    // rises for skipped records too, so it keeps matching that position.
    int32_t recordCounter = 1;
    int32_t copyIndex = 0;
    int32_t copies = CopiesOf(rs);
    // A record with no copies takes no label position; its ordinal still counts.
    const auto skipEmpty = [&] {
        while (!rs.Eof() && copies <= 0) {
            rs.MoveNext();
            ++recordCounter;
            copies = rs.Eof() ? 0 : CopiesOf(rs);
        }
    };
    skipEmpty();

    for (int64_t sheet = 1; sheet <= sheets; ++sheet) {
        page.Line("<table height='100%' width='100%' border='0'>");
        for (int r = 0; r < def.PageRows; ++r) {
            page.Line("  <tr>");
            for (int c = 0; c < def.PageCols; ++c) {
                page.Line("    <td " + width + " " + height + " align='center'>");
                page.Line("     <table class=Lab border='0'>");
                if (!rs.Eof()) {
                    for (int i = 0; i < LabelDefinition::kCellCount; ++i) {
                        const LabelCell& cell = def.Cells[static_cast<size_t>(i)];
                        if (!cell.UseCell) continue;
                        const std::string cls =
                            "    <tr align='center'><td class='L" + std::to_string(i) + "'>";
                        // ViewType 1 writes the cell's barcode image and 0 its text; any other
                        // value writes nothing for that cell.
                        if (cell.ViewType == 1)
                            page.Line(cls + "<img src='" + BarcodeBmpName(cell.FldID, recordCounter) + "'" +
                                      imageSize + "></img></td></tr>");
                        else if (cell.ViewType == 0)
                            page.Line(cls + CellText(cell, o, rs) + "</td></tr>");
                    }
                    // After the record's last copy the walk moves on and skips records without
                    // copies; a record with 2 copies takes two positions first.
                    if (++copyIndex >= copies) {
                        copyIndex = 0;
                        rs.MoveNext();
                        ++recordCounter;
                        copies = rs.Eof() ? 0 : CopiesOf(rs);
                        skipEmpty();
                    }
                } else {
                    page.Line("    <tr><td nowrap>&nbsp;</td></tr>");
                }
                page.Line("     </table>");
                page.Line("    </td>");
            }
            page.Line("  </tr>");
        }
        page.Line("</table>");
        progress.Fraction(static_cast<double>(sheet) / static_cast<double>(sheets));
        progress.Pump();
        // Progress and stop requests are handled once per sheet; a stop throws RunStopped and the
        // rest of the page is not written.
        if (progress.StopRequested()) throw RunStopped();
    }
    page.Line("</BODY>");
    page.Line("</HTML>");
    page.Close();
    progress.Fraction(0);
}

LabelPageResult MakeLabelPage(const LabelPageOptions& o, jet::Database& db, const std::string& query,
                              const std::function<std::unique_ptr<BarcodeApi>()>& openLibrary,
                              Progress& progress) {
    const LabelDefinition& def = o.def;
    if (def.PageRows <= 0 || def.PageCols <= 0)
        throw OptionsError("PageRows", "The label page needs at least one row and one column of labels.");
    // A used cell with no field id or column name could not be filled, so it stops the run before
    // the label folder is prepared.
    for (const LabelCell& cell : def.Cells)
        if (cell.UseCell && (cell.FldID < 0 || cell.ColumnName.empty()))
            throw OptionsError("FldID",
                               "A used label cell has no label field; choose its field in the label design.");

    const fs::path folder = PreparePageFolder(kLabelFolderName);
    jet::Recordset rs = db.OpenRecordset(query);
    LabelPageResult result;
    result.page = folder / kLabelPageName;

    // Bitmaps are made only with a barcode type chosen and at least one record; the library opens
    // once, on the first barcode cell, so without such a cell it is never opened.
    if (def.Bar.BarType >= 0 && !(rs.Bof() && rs.Eof())) {
        std::unique_ptr<BarcodeApi> library;
        for (const LabelCell& cell : def.Cells) {
            if (!(cell.ViewType == 1 && cell.UseCell && cell.FldID >= 0)) continue;
            if (!library) library = openLibrary();
            BitmapRunResult r = CreateBarcodeBitmaps({folder, cell.ColumnName, cell.FldID}, def.Bar, rs,
                                                     *library, progress, o.threads);
            // Rejections from every pass are gathered into the result rather than stopping the
            // page.
            for (BitmapRejection& x : r.rejected) result.rejected.push_back(std::move(x));
        }
    }
    // The page comes last, after the bitmaps its image cells refer to.
    CreateLabFile(result.page, o, rs, progress);
    return result;
}

}  // namespace orvi
