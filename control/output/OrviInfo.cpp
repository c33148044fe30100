#include "control/output/OrviInfo.h"

#include <exception>
#include <memory>

#include "control/data/Convert.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/data/Shared.h"
#include "control/output/PageDisplay.h"
#include "control/output/PageWriter.h"
#include "control/output/TempFolder.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

namespace {

void ShowFailure(const std::exception& e, const OrviPageWords& words) {
    const auto* typed = dynamic_cast<const OperationError*>(&e);
    CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical,
                       typed ? typed->Title() : words(1));
}

// Opens the local database; a missing or damaged file is the page's failure.
jet::Database OpenLocal(const std::string& dbName, const OrviPageWords& words) {
    try {
        return jet::Database::Open(dbName);
    } catch (const std::exception& e) {
        throw OperationError(words(1), e.what());
    }
}

}  // namespace

OrviPageWords OrviPageWords::Current() {
    OrviPageWords w;
    w.dir = shared().HtmlDirWord;
    w.align = shared().HtmlAlignWord;
    for (size_t n = 1; n < w.text.size(); ++n) w.text[n] = LangText(static_cast<int>(n));
    return w;
}

void OrviInfo::CreateItemHTML(const std::filesystem::path& file, const std::string& itemKey,
                              const std::string& dbName, const std::string& accountKey,
                              const std::string& excludePL) {
    jet::Database db = OpenLocal(dbName, words_);
    WriteOrviItemPage(file, OrviItemPageOptions{itemKey, accountKey, ParseExcludePL(excludePL), words_}, db);
}

void OrviInfo::CreateHTMLStyle(PageWriter& page) const {
    page.Line("  BODY {direction:" + words_.dir +
              "; background:#FFFFFF ;margin-top:10; margin-left:10; margin-right:10; vertical-align:top;}");
    page.Line(
        "  TABLE {border: thin solid #287B00; padding: 2 2 2 2; border-spacing: 2; border-collapse: "
        "seperate}");
    page.Line("  TD {font-size : 9pt; color: black; font-family: arial; text-align: " + words_.align + "}");
    page.Line("  A {text-decoration: none}");
    page.Line("  .TblClean {border: none}");
    page.Line(
        "  .Cap {background:#669999; font-size : 9pt; color: white; font-family: Arial; font-weight: bold}");
    page.Line("  .GCap {font-size : 9pt; color: #287B00; font-family: Arial; font-weight: bold}");
    page.Line("  .Title1 {font-size : 10pt; color: #287B00; font-family: arial; font-weight : bold;}");
    page.Line("  .Varnok {font-size : 8pt; color: black; font-family: arial;}");
}

void OrviInfo::OpenItemHTML(const std::string& itemKey, const std::string& dbName,
                            const std::string& accountKey, const std::string& /*excludePL*/) {
    try {
        const std::filesystem::path folder = UserTempFolder();
        const std::filesystem::path wait = folder / kOrviWaitPage;
        const std::filesystem::path itemPage = folder / kOrviItemPage;
        CreateWaitHTML(wait);
        const std::unique_ptr<automation::Object> window = OpenPageWindow(wait);
        CreateItemHTML(itemPage, TrimBlanks(itemKey), dbName, accountKey, shared().ExcludePL);
        NavigatePage(*window, itemPage);
    } catch (const std::exception& e) {
        ShowFailure(e, words_);
    }
}

void OrviInfo::CreateSelectDocHTML(const std::filesystem::path& file, const std::string& dbName,
                                   bool onlySelected) {
    jet::Database db = OpenLocal(dbName, words_);
    WriteSelectDocPage(file, SelectDocPageOptions{onlySelected, words_}, db);
}

void OrviInfo::OpenSelectDocHTML(const std::string& dbName, bool onlySelected) {
    try {
        const std::filesystem::path folder = UserTempFolder();
        const std::filesystem::path wait = folder / kOrviWaitPage;
        const std::filesystem::path list = folder / kOrviSelectDocPage;
        CreateWaitHTML(wait);
        const std::unique_ptr<automation::Object> window = OpenPageWindow(wait);
        CreateSelectDocHTML(list, dbName, onlySelected);
        NavigatePage(*window, list);
    } catch (const std::exception& e) {
        ShowFailure(e, words_);
    }
}

void OrviInfo::CreateWaitHTML(const std::filesystem::path& file) const {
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
        "  TABLE {border: thin solid #287B00; padding: 2 2 2 2; border-spacing: 2; border-collapse: "
        "seperate}");
    page.Line("  TD {font-size : 9pt; color: black; font-family: arial; text-align: center}");
    page.Line("  A {text-decoration: none}");
    page.Line("  .TblClean {border: none}");
    page.Line("  .Title1 {font-size : 12pt; color: #287B00; font-family: arial; font-weight : bold;}");
    page.Line("  .Varnok {font-size : 8pt; color: black; font-family: arial;}");
    page.Line("</style>");
    page.Line("</HEAD>");
    page.Line("<BODY TEXT='#000000' LINK='#0000FF' VLINK='#800080'>");
    page.Line("<table height='100%' width='100%' border='0' cellpadding='3' cellspacing='3'>");
    page.Line("<tr width='100%' valign='middle'>");
    page.Line("<td width='100%' class=Title1>" + words_(56) + "</td>");
    page.Line("</tr>");
    page.Line("</table>");
    page.Line("</BODY>");
    page.Line("</HTML>");
    page.Close();
}

}  // namespace orvi
