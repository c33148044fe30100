// The local item details page: the item of tItems, its local price lists,
// customer special prices and alternate codes, and one customer's label
// definition, in the interface language.
#include <functional>
#include <string>
#include <vector>

#include "control/data/Convert.h"
#include "control/output/FormattedText.h"
#include "control/output/InfoPageLook.h"
#include "control/output/InnerTable.h"
#include "control/output/OrviInfo.h"
#include "control/output/PageWriter.h"
#include "control/output/WholePage.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/Schema.h"

namespace orvi {

namespace {

// caption is a language text number, resolved only when the table is written; value is already
// HTML.
struct Column {
    int caption;
    std::string value;
    bool bold = false;
};

// An inner table in the local pages' look, its captions language texts.
void WriteInnerTable(PageWriter& page, const std::string& a, const OrviPageWords& w,
                     const std::vector<Column>& columns) {
    std::vector<InnerColumn> inner;
    // Each caption number is turned into the current language's text before the shared inner table
    // writer, which uses the local look, receives it.
    for (const Column& c : columns) inner.push_back({w(c.caption), c.value, c.bold});
    orvi::WriteInnerTable(page, {a, kLocalInnerTable}, inner);
}

// A section of rows with its title and caption row; nothing for no rows.
// Each cell is given whole ("    <td>…</td>").
void WriteSection(PageWriter& page, jet::Recordset& rs, const std::string& a, const std::string& captionAlign,
                  const std::string& title, const std::vector<std::string>& captions,
                  const std::function<std::vector<std::string>(jet::Recordset&)>& cells) {
    // An empty record set writes nothing, not even the title; a non-empty one is left at Eof after
    // the rows.
    if (rs.Eof()) return;
    page.Line(" <table width='100%' border='0'>");
    // The title spans three columns, matching the three captions that every caller passes.
    page.Line("  <tr><td colspan=3 class=GCap align=" + a + ">" + title + "</td></tr>");
    page.Line("  <tr valign='middle' align='" + captionAlign + "'>");
    for (const std::string& c : captions) page.Line("   <td class=Cap>" + c + "</td>");
    page.Line("  </tr>");
    for (; !rs.Eof(); rs.MoveNext()) {
        page.Line("  <tr align='" + a + "'>");
        // cells is called once per row and reads the current record, so the lambdas must not move
        // the record set.
        for (const std::string& c : cells(rs)) page.Line(c);
        page.Line("  </tr>");
    }
    page.Line(" </table>");
}

// One whole cell line, the value passed through NzHtml.
std::string Cell(const Variant& v) {
    return "    <td>" + NzHtml(v) + "</td>";
}

void WriteItemPage(PageWriter& page, const OrviItemPageOptions& o, jet::Database& db) {
    const OrviPageWords& w = o.words;
    const std::string& a = w.align;
    // The key is quoted once and appended to every query, so a key containing quotes cannot break
    // the SQL.
    const std::string code = jet::QuoteText(o.itemKey);
    // The style rules come from a temporary OrviInfo built with these same words, so the direction
    // and alignment match the page.
    WritePageHead(page, "Item Details", [&] { OrviInfo(w).CreateHTMLStyle(page); });
    page.Line("<table class=TblClean width='100%' border='0' cellpadding='3' cellspacing='3'>");
    page.Line("<tr valign='top'><td class=Title1 align='" + a + "' colspan=2>" + w(61) + "</td></tr>");

    {
        jet::Recordset rs = db.OpenRecordset(
            "Select Itm.ItemKey, Itm.ItemName, Itm.ItemSort As SortGroup"
            ", Itm.Filter, Itm.Fname As ForignName, Itm.Unit As SalesUnit"
            ", Itm.Weight, Itm.Volume"
            ", Itm.Local As Localization, Itm.BarCode"
            ", Itm.Price, Itm.Coin As Curr1, Itm.CardCode"
            ", Itm.SuppCatNum, Itm.SalPackUN, Itm.PurPackUN"
            " From tItems Itm"
            " Where Itm.ItemKey =" +
            code);
        if (rs.Eof()) return;  // an unknown item: head and title row only
        // Fields are read by the aliases the query gives them, such as SortGroup for ItemSort.
        auto v = [&](const char* name) { return NzHtml(rs.Field(name)); };
        page.Line("<tr valign='top'><td colspan=2>");
        page.Line(" <table width='100%' border='0'>");
        WriteInnerTable(page, a, w,
                        {{14, v("ItemKey"), true}, {15, v("ItemName"), true}, {62, v("SortGroup")}});
        WriteInnerTable(page, a, w,
                        {{63, v("SalesUnit")}, {64, v("ForignName")}, {65, v("Weight")}, {66, v("Volume")}});
        WriteInnerTable(page, a, w,
                        {{67, v("Localization")},
                         {21, v("BarCode")},
                         {22, v("Price") + " " + v("Curr1")},
                         {68, v("CardCode")}});
        WriteInnerTable(page, a, w, {{54, v("SuppCatNum")}, {69, v("SalPackUN")}, {70, v("PurPackUN")}});
        page.Line(" </table>");
        page.Line("</td></tr>");
    }

    // Price lists fill the left half of this row and special prices the right half.
    page.Line("<tr valign='top'><td width='50%' colspan=1>");
    {
        jet::Recordset rs = db.OpenRecordset(
            "SELECT PL.PriceList As PriceListNumber, PL.PriceList As PriceName"
            ", PL.Price As LastPrice, PL.Currency As LastCurrency"
            " FROM tPriceList PL"
            " WHERE Not (PL.Price Is Null)"
            " AND PL.ItemKey = " +
            code + PriceListFilter(o.exclusion, "PL.PriceList") + " ORDER BY PL.PriceList");
        WriteSection(page, rs, a, a, w(25), {w(25), w(22), w(71)}, [](jet::Recordset& r) {
            return std::vector<std::string>{Cell(r.Field("PriceName")),
                                            "    <td>" + MoneyText(r.Field("LastPrice")) + "</td>",
                                            Cell(r.Field("LastCurrency"))};
        });
    }
    page.Line("</td>");
    page.Line("<td width='50%' colspan=1>");
    {
        jet::Recordset rs = db.OpenRecordset(
            "SELECT AP.AccountKey"
            ", AP.Price, AP.Coin As CurrencyCode"
            " FROM tAlterPrices AP"
            " WHERE AP.ItemKey = " +
            code + " ORDER BY AP.AccountKey");
        // Customer special prices, one row per account, sorted by account key.
        WriteSection(page, rs, a, a, w(72), {w(10), w(22), w(71)}, [](jet::Recordset& r) {
            return std::vector<std::string>{Cell(r.Field("AccountKey")),
                                            "    <td>" + MoneyText(r.Field("Price")) + "</td>",
                                            Cell(r.Field("CurrencyCode"))};
        });
    }
    page.Line("</td></tr>");

    page.Line("<tr valign='top'><td width='50%' colspan=1>");
    {
        jet::Recordset rs = db.OpenRecordset(
            "SELECT AK.AccountKey, AK.AlterNum As AlterKey"
            ", AK.AlterBar"
            " FROM tAlterKeys AK"
            " WHERE AK.ItemKey = " +
            code + " ORDER BY AK.AccountKey");
        // The caption row of the alternate codes is right-aligned in both languages.
        WriteSection(page, rs, a, "right", w(73), {w(10), w(23), w(24)}, [](jet::Recordset& r) {
            return std::vector<std::string>{Cell(r.Field("AccountKey")), Cell(r.Field("AlterKey")),
                                            Cell(r.Field("AlterBar"))};
        });
    }
    page.Line("</td>");
    // The right half of the alternate codes row is left empty.
    page.Line("<td width='50%' colspan=1>");
    page.Line("</td></tr>");

    page.Line("<tr valign='top'><td colspan=2>");
    // Without an account key, the row's cell is still written, only empty.
    if (!o.accountKey.empty()) {
        jet::Recordset rs = db.OpenRecordset(
            "SELECT AD.AccountKey, AD.PriceList"
            ", AD.LabelName"
            " FROM tAccountDef AD"
            " WHERE AD.AccountKey = " +
            jet::QuoteText(o.accountKey));
        // The title reuses text 73. The label name cell is always left to right, whatever the page
        // direction.
        WriteSection(page, rs, a, a, w(73), {w(10), w(25), w(26)}, [](jet::Recordset& r) {
            return std::vector<std::string>{Cell(r.Field("AccountKey")), Cell(r.Field("PriceList")),
                                            "    <td dir=ltr>" + NzHtml(r.Field("LabelName")) + "</td>"};
        });
    }
    page.Line("</td></tr>");
    page.Line("</table>");
    WritePageFooter(page, kLocalSignature);
}

}  // namespace

void WriteOrviItemPage(const std::filesystem::path& file, const OrviItemPageOptions& options,
                       jet::Database& db) {
    // WriteWholePage titles any failure with text 1 and, as the header states, removes a
    // half-written page.
    WriteWholePage(file, options.words(1), [&](PageWriter& page) { WriteItemPage(page, options, db); });
}

}  // namespace orvi
