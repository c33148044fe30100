/*
 * Implements SBOInfo. Each card is made by a version test (GetDBVersion), then a connection of its
 * own opened by OpenCardConnection with a 15-second time-out, then a Write… page operation.
 * OpenItemHTML writes under a wait cursor and then opens a window, showing failures through
 * ShowPageFailure. OpenCardHTML hands ShowPageAfterWait the wait page writer and a card writer.
 */
#include "control/output/SBOInfo.h"

#include <exception>

#include "control/data/ConnString.h"
#include "control/data/Convert.h"
#include "control/data/OperationError.h"
#include "control/output/InfoPageLook.h"
#include "control/output/InfoPageWindow.h"
#include "control/output/PageDisplay.h"
#include "control/output/PageWriter.h"
#include "control/output/TempFolder.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

namespace {

// Login time-out of the cards' connection (the version test has its own 10).
constexpr int kCardTimeout = 15;

// The cards' connection, after the version test; a failure to open it is the
// card's failure.
ado::Connection OpenCardConnection(const std::string& connString) {
    try {
        return OpenCompanyConnection(connString, kCardTimeout);
    } catch (const std::exception& e) {
        // Whatever the connection raises is reported under the cards' title.
        throw OperationError(kSBOInfoTitle, e.what());
    }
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
        ShowPageFailure(e, kSBOInfoTitle);
    }
}

void SBOInfo::OpenCardHTML(const std::string& cardCode, const std::string& connString, int16_t connKind) {
    ShowPageAfterWait(
        &SBOInfo::CreateWaitHTML, kSBOCardPage,
        [&](const std::filesystem::path& card) {
            return CreateCardHTML(card, TrimBlanks(cardCode), connString, connKind);
        },
        kSBOInfoTitle);
}

void SBOInfo::CreateHTMLStyle(PageWriter& page) {
    WriteInfoStyle(page, kCompanyPageColours, "rtl", "right");
}

void SBOInfo::CreateWaitHTML(const std::filesystem::path& file) {
    WriteWaitPage(file, kCompanyPageColours, "אוסף נתונים. נא להמתין...");
}

bool SBOInfo::CreateCardHTML(const std::filesystem::path& file, const std::string& cardCode,
                             const std::string& connString, int16_t /*connKind*/) {
    // A negative version means the test failed and has shown its box; nothing is written.
    const int16_t version = GetDBVersion(connString, false);
    if (version < 0) return false;
    ado::Connection company = OpenCardConnection(connString);
    // The version flag becomes the address layout that the card page reads.
    WriteSBOCardPage(file, SBOCardPageOptions{cardCode, version}, company);
    return true;
}

int16_t SBOInfo::GetDBVersion(const std::string& connString, bool silent) {
    try {
        // The version test uses a separate connection with a 10-second time-out, closed when it
        // goes out of scope.
        ado::Connection connection = OpenCompanyConnection(connString, 10);
        ado::Recordset rs = connection.openRecordset("SELECT Version FROM CINF");
        const int32_t version = rs.field("Version").toLong();
        rs.close();
        // Integer division: 62005 gives 62, so 1; 61999 gives 61, so 0.
        return version / 1000 >= 62 ? 1 : 0;
    } catch (const std::exception& e) {
        // When silent, the failure is only returned as -1, with no box.
        if (!silent)
            CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical, kSBOInfoTitle);
        return -1;
    }
}

void SBOInfo::WriteTD(PageWriter& page, const Variant& text, const Variant& className) {
    // A Null or Empty class writes no attribute; for example, ("x", "Cap") gives <td
    // class=Cap>x</td>.
    const std::string cls = className.isNull() || className.isEmpty() ? std::string{} : className.toString();
    page.Line("<td" + (cls.empty() ? std::string{} : " class=" + cls) + ">" + NzHtml(text) + "</td>");
}

std::string SBOInfo::CardTypeName(std::string_view cardType) {
    // Codes are matched exactly, so "c" gives "".
    if (cardType == "C") return "לקוח";
    if (cardType == "S") return "ספק";
    if (cardType == "L") return "ליד";
    return {};
}

bool SBOInfo::CreateItemHTML(const std::filesystem::path& file, const std::string& itemCode,
                             const std::string& connString, int16_t /*connKind*/,
                             const std::string& excludePL) {
    // The item card only needs the test to pass; the version value itself is not used.
    if (GetDBVersion(connString, false) < 0) return false;
    ado::Connection company = OpenCardConnection(connString);
    // ParseExcludePL turns the ExcludePL text into the exclusion the page applies.
    WriteSBOItemCard(file, SBOItemCardOptions{itemCode, ParseExcludePL(excludePL)}, company);
    return true;
}

}  // namespace orvi
