#include "control/output/SBOInfo.h"

#include <exception>
#include <memory>

#include "control/data/ConnString.h"
#include "control/data/Convert.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/output/PageDisplay.h"
#include "control/output/PageWriter.h"
#include "control/output/TempFolder.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

namespace {

// Login time-out of the cards' connection (the version test has its own 10).
constexpr int kCardTimeout = 15;

void ShowFailure(const std::exception& e) {
    const auto* typed = dynamic_cast<const OperationError*>(&e);
    CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical,
                       typed ? typed->Title() : std::string(kSBOInfoTitle));
}

}  // namespace

void SBOInfo::OpenItemHTML(const std::string& itemCode, const std::string& connString, int16_t connKind,
                           const std::string& excludePL) {
    try {
        std::filesystem::path card;
        {
            forms::WaitCursor wait(CurrentUi());
            card = UserTempFolder() / kSBOCardPage;
            // A failed version test has shown its box; the previous card in
            // the file is not the one asked for, so nothing is shown.
            if (!CreateItemHTML(card, TrimBlanks(itemCode), connString, connKind, excludePL)) return;
        }
        OpenPageWindow(card);
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
}

void SBOInfo::OpenCardHTML(const std::string& cardCode, const std::string& connString, int16_t connKind) {
    try {
        const std::filesystem::path folder = UserTempFolder();
        const std::filesystem::path wait = folder / kSBOWaitPage;
        const std::filesystem::path card = folder / kSBOCardPage;
        CreateWaitHTML(wait);
        const std::unique_ptr<automation::Object> window = OpenPageWindow(wait);
        // On a failed version test (box shown) or any error the window stays
        // on its wait page rather than show an earlier card.
        if (!CreateCardHTML(card, TrimBlanks(cardCode), connString, connKind)) return;
        NavigatePage(*window, card);
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
}

void SBOInfo::CreateHTMLStyle(PageWriter& page) {
    page.Line(
        "  BODY {direction:rtl; background:#FFFFFF ;margin-top:10; margin-left:10; margin-right:10; "
        "vertical-align:top;}");
    page.Line(
        "  TABLE {border: thin solid #ADD6EA; padding: 2 2 2 2; border-spacing: 2; border-collapse: "
        "seperate}");
    page.Line("  TD {font-size : 9pt; color: black; font-family: arial; text-align: right}");
    page.Line("  A {text-decoration: none}");
    page.Line("  .TblClean {border: none}");
    page.Line(
        "  .Cap {background:#5F8EBE; font-size : 9pt; color: white; font-family: Arial; font-weight: bold}");
    page.Line("  .GCap {font-size : 9pt; color: #5F8EBE; font-family: Arial; font-weight: bold}");
    page.Line("  .Title1 {font-size : 10pt; color: #5F8EBE; font-family: arial; font-weight : bold;}");
    page.Line("  .Varnok {font-size : 8pt; color: black; font-family: arial;}");
}

void SBOInfo::CreateWaitHTML(const std::filesystem::path& file) {
    PageWriter page(file);
    page.Line("<HTML>");
    page.Line("<HEAD>");
    page.Line("<TITLE>Varnok Information Systems</TITLE>");
    page.Line("<meta http-equiv='Content-Type' content='text/html; charset=" + LangCharset() + "'>");
    page.Line("<style>");
    page.Line(
        "  BODY {direction:rtl; background:#FFFFFF ;margin-top:10; margin-left:10; margin-right:10; "
        "vertical-align:top;}");
    page.Line(
        "  TABLE {border: thin solid #5F8EBE; padding: 2 2 2 2; border-spacing: 2; border-collapse: "
        "seperate}");
    page.Line("  TD {font-size : 9pt; color: black; font-family: arial; text-align: center}");
    page.Line("  A {text-decoration: none}");
    page.Line("  .TblClean {border: none}");
    page.Line("  .Title1 {font-size : 12pt; color: #5F8EBE; font-family: arial; font-weight : bold;}");
    page.Line("  .Varnok {font-size : 8pt; color: black; font-family: arial;}");
    page.Line("</style>");
    page.Line("</HEAD>");
    page.Line("<BODY TEXT='#000000' LINK='#0000FF' VLINK='#800080'>");
    page.Line("<table height='100%' width='100%' border='0' cellpadding='3' cellspacing='3'>");
    page.Line("<tr width='100%' valign='middle'>");
    page.Line("<td width='100%' class=Title1>אוסף נתונים. נא להמתין...</td>");
    page.Line("</tr>");
    page.Line("</table>");
    page.Line("</BODY>");
    page.Line("</HTML>");
    page.Close();
}

bool SBOInfo::CreateCardHTML(const std::filesystem::path& file, const std::string& cardCode,
                             const std::string& connString, int16_t /*connKind*/) {
    const int16_t version = GetDBVersion(connString, false);
    if (version < 0) return false;
    ado::Connection company;
    try {
        company = OpenCompanyConnection(connString, kCardTimeout);
    } catch (const std::exception& e) {
        throw OperationError(kSBOInfoTitle, e.what());
    }
    WriteSBOCardPage(file, SBOCardPageOptions{cardCode, version}, company);
    return true;
}

int16_t SBOInfo::GetDBVersion(const std::string& connString, bool silent) {
    try {
        ado::Connection connection = OpenCompanyConnection(connString, 10);
        ado::Recordset rs = connection.openRecordset("SELECT Version FROM CINF");
        const int32_t version = rs.field("Version").toLong();
        rs.close();
        return version / 1000 >= 62 ? 1 : 0;
    } catch (const std::exception& e) {
        if (!silent)
            CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, kSBOInfoTitle);
        return -1;
    }
}

void SBOInfo::WriteTD(PageWriter& page, const Variant& text, const Variant& className) {
    const std::string cls = className.isNull() || className.isEmpty() ? std::string{} : className.toString();
    page.Line("<td" + (cls.empty() ? std::string{} : " class=" + cls) + ">" + NzHtml(text) + "</td>");
}

std::string SBOInfo::CardTypeName(std::string_view cardType) {
    if (cardType == "C") return "לקוח";
    if (cardType == "S") return "ספק";
    if (cardType == "L") return "ליד";
    return {};
}

bool SBOInfo::CreateItemHTML(const std::filesystem::path& file, const std::string& itemCode,
                             const std::string& connString, int16_t /*connKind*/,
                             const std::string& excludePL) {
    if (GetDBVersion(connString, false) < 0) return false;
    ado::Connection company;
    try {
        company = OpenCompanyConnection(connString, kCardTimeout);
    } catch (const std::exception& e) {
        throw OperationError(kSBOInfoTitle, e.what());
    }
    WriteSBOItemCard(file, SBOItemCardOptions{itemCode, ParseExcludePL(excludePL)}, company);
    return true;
}

}  // namespace orvi
