// The item card of the company database: general data with the picture,
// purchase and sales units, properties, price lists, special prices,
// alternate keys and the product tree.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/data/Convert.h"
#include "control/output/FormattedText.h"
#include "control/output/PageWriter.h"
#include "control/output/SBOInfo.h"
#include "control/output/SBOInfoPage.h"
#include "control/output/WholePage.h"

namespace orvi {

namespace {

using sboinfo::Column;

// A value written inside a single-quoted attribute: the apostrophe is
// escaped as well, so a path holding one cannot end the attribute.
std::string AttributeText(const std::string& text) {
    // EscapeHtml runs first, then each apostrophe left in its output becomes &#39;; e.g.
    // "O'Neil.bmp" gives "O&#39;Neil.bmp".
    std::string out;
    for (char c : EscapeHtml(text)) out += c == '\'' ? std::string("&#39;") : std::string(1, c);
    return out;
}

// A section of rows under a title and a caption row; nothing for no rows.
// cellIndent is the blanks before each value cell.
void WriteSection(PageWriter& page, ado::Recordset& rs, const std::string& title,
                  const std::vector<std::string>& captions, const std::string& cellIndent,
                  const std::function<std::vector<std::string>(const ado::Recordset&)>& cells) {
    // Given a freshly opened recordset; an empty one writes nothing, not even the title.
    if (rs.eof()) return;
    page.Line(" <table width='100%' border='0'>");
    // The title spans as many columns as there are captions, e.g. 3 for the price lists.
    page.Line("  <tr><td colspan=" + std::to_string(captions.size()) + " class=GCap align=right>" + title +
              "</td></tr>");
    page.Line("  <tr valign='middle' align='right'>");
    for (const std::string& c : captions) page.Line("   <td class=Cap>" + c + "</td>");
    page.Line("  </tr>");
    // Reads the recordset to its end, calling cells once per row before moveNext; cells must
    // return as many strings as there are captions.
    for (; !rs.eof(); rs.moveNext()) {
        page.Line("  <tr align='right'>");
        for (const std::string& v : cells(rs)) page.Line(cellIndent + "<td>" + v + "</td>");
        page.Line("  </tr>");
    }
    page.Line(" </table>");
}

// Writes the item's general block in one outer cell: four inner tables and the picture. The first
// inner table passes closeCell false so its row stays open, the picture cell is added to it and
// the row is closed by the "  </tr>" after the picture.
void WriteGeneralBlock(PageWriter& page, const ado::Recordset& item, const std::string& pictureFolder,
                       const std::optional<std::string>& properties) {
    auto cell = [&](const char* name) { return NzHtml(item.field(name)); };
    page.Line("<tr><td colspan=2>");
    page.Line(" <table width='100%' border='0' cellpadding='2' cellspacing='2'>");
    sboinfo::WriteInnerTable(page,
                             {{"קוד פריט", cell("ItemCode"), true},
                              {"שם פריט", cell("ItemName"), true},
                              {"ברקוד", cell("CodeBars")},
                              {"קבוצת השתייכות", cell("ItmsGrpNam")}},
                             "   <td>", false);
    // An item without a picture name shows a non-breaking space in the picture cell.
    const std::string name = NzStrDef(item.field("PicturName"), "");
    std::string picture = "&nbsp;";
    if (!name.empty()) {
        // Folder and name are joined as text with no separator added; e.g. a folder ending in a
        // separator and "a.jpg" give the folder followed directly by "a.jpg". The same escaped
        // path is used as src, alt and title.
        const std::string path = AttributeText(pictureFolder + name);
        picture = "<img align='center' src='" + path + "' alt='" + path + "' title='" + path + "'>";
    }
    page.Line("   <td valign=top rowspan=4>");
    page.Line("   <table class=TblClean width='100%' border='0' cellpadding='2' cellspacing='2'>");
    page.Line("    <tr align='right'>");
    page.Line("     <td class=Cap>תמונה</td>");
    page.Line("    </tr>");
    page.Line("    <tr align='right'>");
    page.Line("     <td dir=ltr>" + picture + "     </td>");
    page.Line("    </tr>");
    page.Line("    </table>");
    page.Line("   </td>");
    page.Line("  </tr>");
    sboinfo::WriteInnerTable(
        page, {{"פירמה", cell("FirmName")}, {"תאור לועזי", cell("FrgnName")}, {"מאפיין זהות", cell("SWW")}});
    page.Line("  <tr><td class=GCap align=right>הגדרות קניה</td></tr>");
    sboinfo::WriteInnerTable(page, {{"ספק ראשי", cell("CardName")},
                                    {"מקט יצרן", cell("SuppCatNum")},
                                    {"יח מידה", cell("BuyUnitMsr")},
                                    {"פריטים ביחידה", cell("NumInBuy")},
                                    {"יח' אריזה", cell("PurPackMsr")},
                                    {"יח' באריזה", cell("PurPackUN")}});
    page.Line("  <tr><td class=GCap align=right>הגדרות מכירה</td></tr>");
    sboinfo::WriteInnerTable(page, {{"יח מידה", cell("SalUnitMsr")},
                                    {"פריטים ביחידה", cell("NumInSale")},
                                    {"יח' אריזה", cell("SalPackMsr")},
                                    {"יח' באריזה", cell("SalPackUN")}});
    if (properties)
        sboinfo::WriteInnerTable(page, {{"מאפיינים", EscapeHtml(*properties)}}, "   <td colspan=2>");
    page.Line(" </table>");
    page.Line("</td></tr>");
}

void WriteItemCard(PageWriter& page, const SBOItemCardOptions& options, ado::Connection& company) {
    // The code is made a literal once and reused by every query of the page.
    const std::string code = company.textLiteral(options.itemCode);
    sboinfo::WriteHead(page, "Item Card", "כרטיס פריט - Sap Business One");

    // Stays empty when OADP has no row or a Null BitmapPath, and the picture path is then the name
    // alone.
    std::string pictureFolder;
    {
        ado::Recordset rs = company.openRecordset("Select OADP.BitmapPath From OADP");
        if (!rs.eof() && !rs.field("BitmapPath").isNull()) pictureFolder = rs.field("BitmapPath").toString();
    }

    // Decides whether the item exists and gives the names of its set properties from OITG.
    const sboinfo::Properties properties = sboinfo::ReadProperties(
        company, "OITM", "OITM Where OITM.ItemCode = " + code,
        {"Select OITG.ItmsTypCod, OITG.ItmsGrpNam From OITG", "ItmsTypCod", "ItmsGrpNam"});
    if (!properties.known) return;  // an item the company does not know: head and title row only

    {
        // OITB is an inner join, so an item whose group is missing gives no row and the page ends
        // here; the left joins keep items without a manufacturer or main supplier, with Null
        // names.
        ado::Recordset rs = company.openRecordset(
            "Select OITM.ItemCode, OITM.ItemName, OITM.CodeBars, OITM.FrgnName, OITB.ItmsGrpNam, "
            "OMRC.FirmName"
            ", OITM.SWW, C.CardName, OITM.SuppCatNum, OITM.PicturName"
            ", OITM.BuyUnitMsr, OITM.NumInBuy, OITM.PurPackMsr, OITM.PurPackUn"
            ", OITM.SalUnitMsr, OITM.NumInSale, OITM.SalPackMsr, OITM.SalPackUn"
            " From ((OITM INNER JOIN OITB ON OITB.ItmsGrpCod = OITM.ItmsGrpCod)"
            " LEFT JOIN OMRC ON OMRC.FirmCode = OITM.FirmCode)"
            " LEFT JOIN OCRD C ON C.CardCode = OITM.CardCode"
            " Where OITM.ItemCode = " +
            code);
        if (rs.eof()) return;
        // The general block is written while the item's recordset is still open, before the
        // sections below.
        WriteGeneralBlock(page, rs, pictureFolder, properties.text);
    }

    // Price lists and special prices sit side by side in two half-width cells of one row.
    page.Line("<tr valign='top'><td width='50%' colspan=1>");
    {
        // Only rows with a price; PriceListFilter adds the condition of options.exclusion on
        // PL.PriceList, and rows come in price-list order.
        ado::Recordset rs = company.openRecordset(
            "SELECT PL.PriceList, PLN.ListName As PriceName, PL.Price As LastPrice, PL.Currency As "
            "LastCurrency"
            " FROM ITM1 PL, OPLN PLN WHERE PLN.ListNum = PL.PriceList AND Not (PL.Price Is Null)"
            " AND PL.ItemCode = " +
            code + PriceListFilter(options.exclusion, "PL.PriceList") + " ORDER BY PL.PriceList");
        WriteSection(page, rs, "מחירונים", {"מחירון", "מחיר", "מטבע"}, "    ", [](const ado::Recordset& r) {
            return std::vector<std::string>{NzHtml(r.field("PriceName")), MoneyText(r.field("LastPrice")),
                                            NzHtml(r.field("LastCurrency"))};
        });
    }
    page.Line("</td>");
    page.Line("<td width='50%' colspan=1>");
    {
        // Special prices in card-code order; the inner join with OCRD drops a row whose card is
        // not found.
        ado::Recordset rs = company.openRecordset(
            "SELECT OSPP.CardCode As AccountKey, C.CardName As FullName, OSPP.Price, OSPP.Currency As "
            "CurrencyCode"
            " FROM OSPP, OCRD C WHERE C.CardCode = OSPP.CardCode AND Not (OSPP.Price Is Null)"
            " AND OSPP.ItemCode = " +
            code + " ORDER BY OSPP.CardCode");
        WriteSection(page, rs, "מחירים מיוחדים", {"קוד לקוח", "שם לקוח", "מחיר", "מטבע"}, "    ",
                     [](const ado::Recordset& r) {
                         return std::vector<std::string>{
                             NzHtml(r.field("AccountKey")), NzHtml(r.field("FullName")),
                             MoneyText(r.field("Price")), NzHtml(r.field("CurrencyCode"))};
                     });
    }
    page.Line("</td></tr>");

    page.Line("<tr valign='top'><td width='50%' colspan=1>");
    {
        // Alternate keys with a non-Null substitute, in card-code order, in the left half of a new
        // row.
        ado::Recordset rs = company.openRecordset(
            "SELECT OSCN.CardCode As AccountKey, C.CardName As FullName, OSCN.Substitute As AlterKey"
            " FROM OSCN, OCRD C WHERE C.CardCode = OSCN.CardCode AND Not (OSCN.Substitute Is Null)"
            " AND OSCN.ItemCode = " +
            code + " ORDER BY OSCN.CardCode");
        WriteSection(page, rs, "מפתחות חליפיים", {"קוד לקוח/ספק", "שם לקוח/ספק", "מפתח חליפי"}, "    ",
                     [](const ado::Recordset& r) {
                         return std::vector<std::string>{NzHtml(r.field("AccountKey")),
                                                         NzHtml(r.field("FullName")),
                                                         NzHtml(r.field("AlterKey"))};
                     });
    }
    page.Line("</td>");
    // The right half stays empty so the row keeps its two columns.
    page.Line("<td width='50%' colspan=1>");
    page.Line("</td></tr>");

    page.Line("<tr valign='top'><td colspan=2>");
    {
        // The item is the parent: each ITT1 row whose Father is its code, joined to the child's
        // OITM row, in ChildNum order.
        ado::Recordset rs = company.openRecordset(
            "SELECT OITT.TreeType As TreeTypeName, OITT.Qauntity As Quantity"
            ", OITM.ItemCode As ItemKey, OITM.ItemName"
            ", ITT1.Quantity As SonQuant, OITT.TreeType"
            ", ITT1.Price, ITT1.Currency"
            " FROM OITT, ITT1, OITM"
            " WHERE ITT1.Father = OITT.Code"
            " AND OITM.ItemCode = ITT1.Code"
            " AND OITT.Code = " +
            code + " ORDER BY ITT1.ChildNum");
        // The type of the row before, shared with the lambda by reference; it starts empty.
        std::string previousType;
        WriteSection(page, rs, "עצי מוצר",
                     {"סוג עץ", "כמות האב", "קוד הבן", "שם הבן", "כמות הבן", "מחיר הבן", "מטבע"}, "     ",
                     [&](const ado::Recordset& r) {
                         const std::string type = NzStrDef(r.field("TreeType"), "");
                         std::vector<std::string> cells{
                             type != previousType ? NzHtml(r.field("TreeTypeName")) : std::string("."),
                             sboinfo::TreeQuantity(r.field("Quantity")),
                             NzHtml(r.field("ItemKey")),
                             NzHtml(r.field("ItemName")),
                             sboinfo::TreeQuantity(r.field("SonQuant")),
                             MoneyText(r.field("Price")),
                             NzHtml(r.field("Currency"))};
                         previousType = type;
                         return cells;
                     });
    }
    page.Line("</td>");
    page.Line("</tr>");
    // Closes the outer table opened by WriteHead and ends the page.
    sboinfo::WriteFooter(page);
}

}  // namespace

// WriteWholePage writes to file under kSBOInfoTitle, the callback supplying the body.
void WriteSBOItemCard(const std::filesystem::path& file, const SBOItemCardOptions& options,
                      ado::Connection& company) {
    WriteWholePage(file, kSBOInfoTitle, [&](PageWriter& page) { WriteItemCard(page, options, company); });
}

}  // namespace orvi
