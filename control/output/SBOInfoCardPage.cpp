// The business-partner card of the company database: general data and
// properties, the addresses (kept in the card itself in older company
// databases, in CRD1 in newer ones) and the contact persons.
#include <initializer_list>
#include <string>
#include <vector>

#include "control/data/Convert.h"
#include "control/output/PageWriter.h"
#include "control/output/SBOInfo.h"
#include "control/output/SBOInfoPage.h"
#include "control/output/WholePage.h"

namespace orvi {

namespace {

// The heading of an address or contact block with its caption row.
void WriteBlockHead(PageWriter& page, const std::string& title, const std::vector<std::string>& captions) {
    // The title takes its own row of the outer table; the rest opens a cell holding a nested table
    // whose first row is the captions, which WriteBlockRow fills and WriteBlockEnd closes, so the
    // three are called in that order.
    page.Line("<tr><td class=GCap align=right>" + title + "</td></tr>");
    page.Line("<tr><td>");
    page.Line(" <table width='100%' border='0' cellpadding='2' cellspacing='2'>");
    page.Line("  <tr bgcolor='#FFFFFF' align='right'>");
    for (const std::string& c : captions) page.Line("    <td class=Cap>" + c + "</td>");
    page.Line("  </tr>");
}

// One cell per string in the given order; the caller keeps the cells in step with the captions of
// WriteBlockHead.
void WriteBlockRow(PageWriter& page, const std::vector<std::string>& cells) {
    page.Line("  <tr valign='middle' bgcolor='#FFFFFF' align='right'>");
    for (const std::string& c : cells) page.Line("    <td>" + c + "</td>");
    page.Line("  </tr>");
}

// Closes the nested table and the outer cell and row that WriteBlockHead opened.
void WriteBlockEnd(PageWriter& page) {
    page.Line(" </table>");
    page.Line("</td></tr>");
}

// Addresses kept in the card: ship-to and mailing address.
void WriteCardAddresses(PageWriter& page, ado::Connection& company, const std::string& code) {
    // code is already a literal from textLiteral and is pasted as it stands; both country joins
    // are left joins, so a card without a country or mail country still gives its row, with Null
    // country names.
    ado::Recordset rs = company.openRecordset(
        "Select C.Address, C.ZipCode, C.City, C.County, C1.Name NCountry"
        ", C.MailAddres, C.MailZipCod, C.MailCity, MailCounty, C2.Name NMailCountr"
        " From (OCRD C Left Join OCRY C1 On C1.Code = C.Country)"
        " Left Join OCRY C2 On (C2.Code = C.MailCountr)"
        " Where C.CardCode = " +
        code);
    // A card the query does not find writes no address block at all.
    if (rs.eof()) return;
    const Variant& address = rs.field("Address");
    const Variant& mailAddress = rs.field("MailAddres");
    // A side counts as present when its street or city holds text; e.g. a Null street with a city
    // gives the city's text, and the row is written with an empty street cell.
    const std::string shipTo = NzStrDef(address, "") + NzStrDef(rs.field("City"), "");
    const std::string mailTo = NzStrDef(mailAddress, "") + NzStrDef(rs.field("MailCity"), "");
    // With neither side present no heading is written, so no empty address block appears.
    if (shipTo.empty() && mailTo.empty()) return;
    auto cell = [&](const char* name) { return NzHtml(rs.field(name)); };
    WriteBlockHead(page, "כתובות", {"סוג", "רחוב/תא דואר", "עיר", "מיקוד", "מחוז", "ארץ"});
    if (!shipTo.empty())
        WriteBlockRow(page, {"כתובת למשלוח", cell("Address"), cell("City"), cell("ZipCode"), cell("County"),
                             cell("NCountry")});
    // The mailing row is written unless it repeats the ship-to street; a
    // missing (Null) street on either side is no repetition.
    const bool repeats =
        !address.isNull() && !mailAddress.isNull() && address.toString() == mailAddress.toString();
    // Example: the same street text on both sides writes the ship-to row only; a Null ship-to
    // street and a mailing street writes the mailing row.
    if (!mailTo.empty() && !repeats)
        WriteBlockRow(page, {"כתובת לדואר", cell("MailAddres"), cell("MailCity"), cell("MailZipCod"),
                             cell("MailCounty"), cell("NMailCountr")});
    // Reached whenever either side had text, so the block opened above is always closed, whether
    // one row or two was written.
    WriteBlockEnd(page);
}

// A block of one row per row of the query, a cell per field; nothing when
// the query has no rows.
void WriteQueryBlock(PageWriter& page, ado::Connection& company, const std::string& sql,
                     const std::string& title, const std::vector<std::string>& captions,
                     std::initializer_list<const char*> fields) {
    // The query runs before anything is written, so an empty result leaves no heading behind.
    ado::Recordset rs = company.openRecordset(sql);
    if (rs.eof()) return;
    WriteBlockHead(page, title, captions);
    // Fields are read in the order given, so fields and captions must match one for one; the
    // recordset is read to its end.
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<std::string> cells;
        for (const char* f : fields) cells.push_back(NzHtml(rs.field(f)));
        WriteBlockRow(page, cells);
    }
    WriteBlockEnd(page);
}

// Addresses of the address table, one row each.
void WriteAddressTable(PageWriter& page, ado::Connection& company, const std::string& code) {
    // The address table of newer databases; the state is matched on both its code and the
    // address's country, so a state code is looked up within that country.
    WriteQueryBlock(page, company,
                    "Select CRD1.Address, CRD1.Street, CRD1.Block"
                    ", CRD1.City, CRD1.ZipCode, CRD1.County"
                    ", OCST.Name NState, OCRY.Name NCountry"
                    " From (CRD1 Left Join OCRY On OCRY.Code = CRD1.Country)"
                    " Left Join OCST On (OCST.Code = CRD1.State And OCST.Country = CRD1.Country)"
                    " Where CRD1.CardCode = " +
                        code,
                    "כתובות", {"סוג", "רחוב/תא דואר", "גוש", "עיר", "מיקוד", "מחוז", "מדינה", "ארץ"},
                    {"Address", "Street", "Block", "City", "ZipCode", "County", "NState", "NCountry"});
}

// One row per contact person of the card; the seventh caption "EMail" pairs with the seventh field
// E_MailL, as each caption pairs with the field at its place.
void WriteContacts(PageWriter& page, ado::Connection& company, const std::string& code) {
    WriteQueryBlock(
        page, company,
        "Select OCPR.Name, OCPR.Position, OCPR.Address, OCPR.E_MailL"
        ", OCPR.Tel1, OCPR.Tel2, OCPR.Cellolar, OCPR.Fax"
        ", OCPR.Pager, OCPR.Notes1, OCPR.Notes2"
        " From OCPR"
        " Where OCPR.CardCode = " +
            code,
        "אנשי קשר",
        {"שם", "תפקיד", "טל. 1", "טל. 2", "טל. נייד", "פקס", "EMail", "זימונית", "הערות 1", "הערות 2"},
        {"Name", "Position", "Tel1", "Tel2", "Cellolar", "Fax", "E_MailL", "Pager", "Notes1", "Notes2"});
}

void WriteCardPage(PageWriter& page, const SBOCardPageOptions& options, ado::Connection& company) {
    // The code is made a literal once and reused by every query of the page.
    const std::string code = company.textLiteral(options.cardCode);
    // Opens the page and the outer table that WriteFooter closes at the end.
    sboinfo::WriteHead(page, "BP Card", "כרטיס לקוח/ספק - Sap Business One");

    // Run before the card's data: it tells whether the card exists and, when any flag is set, the
    // names of its set properties from OCQG.
    const sboinfo::Properties properties = sboinfo::ReadProperties(
        company, "C", "OCRD C Where C.CardCode = " + code,
        {"Select OCQG.GroupCode, OCQG.GroupName From OCQG", "GroupCode", "GroupName"});
    if (!properties.known) return;  // a card the company does not know: head and title row only

    {
        // OCRG is an inner join, so a card whose GroupCode has no OCRG row gives no row here and
        // the page ends after the head.
        ado::Recordset rs = company.openRecordset(
            "Select C.CardCode, C.CardName, C.CardFName"
            ", C.CardType, OCRG.GroupName, C.LicTradNum"
            ", C.Phone1, C.Phone2, C.Cellular"
            ", C.Fax, C.E_Mail, C.Notes"
            ", C.Free_Text"
            " From OCRD C, OCRG"
            " Where C.CardCode = " +
            code + " And OCRG.GroupCode = C.GroupCode");
        if (rs.eof()) return;
        auto cell = [&](const char* name) { return NzHtml(rs.field(name)); };
        page.Line("<tr><td>");
        page.Line(" <table width='100%' border='0' cellpadding='2' cellspacing='2'>");
        // Three inner tables of four columns; CardType is written through SBOInfo::CardTypeName of
        // its raw text rather than through NzHtml like the other cells.
        sboinfo::WriteInnerTable(page, {{"קוד כרטיס", cell("CardCode"), true},
                                        {"שם כרטיס", cell("CardName"), true},
                                        {"סיווג", SBOInfo::CardTypeName(NzStrDef(rs.field("CardType"), ""))},
                                        {"השתייכות", cell("GroupName")}});
        sboinfo::WriteInnerTable(page, {{"טלפון 1", cell("Phone1")},
                                        {"טלפון 2", cell("Phone2")},
                                        {"טלפון נייד", cell("Cellular")},
                                        {"פקס", cell("Fax")}});
        sboinfo::WriteInnerTable(page, {{"שם לועזי", cell("CardFName")},
                                        {"עוסק מורשה", cell("LicTradNum")},
                                        {"דואל", cell("E_Mail")},
                                        {"הערות", cell("Notes")}});
        // text has a value whenever any flag is set, even as "", so the properties row can be
        // written with an empty cell; it spans two columns and goes through EscapeHtml.
        if (properties.text)
            sboinfo::WriteInnerTable(page, {{"מאפיינים", EscapeHtml(*properties.text)}}, "   <td colspan=2>");
        page.Line(" </table>");
        page.Line("</td></tr>");
    }

    // Layout 0 reads the two addresses from columns of the card itself; any other value reads the
    // rows of CRD1.
    if (options.addressLayout == 0)
        WriteCardAddresses(page, company, code);
    else
        WriteAddressTable(page, company, code);
    // Contacts follow the addresses in either layout, and the footer closes the outer table last.
    WriteContacts(page, company, code);
    sboinfo::WriteFooter(page);
}

}  // namespace

// WriteWholePage writes to file under kSBOInfoTitle, the callback supplying the body.
void WriteSBOCardPage(const std::filesystem::path& file, const SBOCardPageOptions& options,
                      ado::Connection& company) {
    WriteWholePage(file, kSBOInfoTitle, [&](PageWriter& page) { WriteCardPage(page, options, company); });
}

}  // namespace orvi
