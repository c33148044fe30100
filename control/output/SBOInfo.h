// Information pages from the company database: the item card and the
// business-partner card, written to the user's temporary folder and shown in
// a page window, and the version test of the company database that start-up
// and the cards use. An SBOInfo object lives for one call and keeps nothing.
//
// The page runs are operations (WriteSBOItemCard, WriteSBOCardPage): typed
// options, an explicit company connection, typed errors. The Open… members
// are the boundary: they show a failure in a critical box titled "תקלה".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "control/data/PriceListFilter.h"
#include "platform/ado/Connection.h"
#include "platform/variant/Variant.h"

namespace orvi {

class PageWriter;

// The title of every box of the company pages.
inline constexpr const char* kSBOInfoTitle = "תקלה";
// The card's file in the temporary folder (item and business partner share
// it; the wait page is kInfoWaitPage).
inline constexpr const char* kSBOCardPage = "orvicrd1.htm";

struct SBOItemCardOptions {
    // The item code as the company knows it (already trimmed).
    std::string itemCode;
    // The price lists the page leaves out (ParseExcludePL of ExcludePL).
    PriceListExclusion exclusion;
};

struct SBOCardPageOptions {
    std::string cardCode;
    // The company database's version flag (GetDBVersion): 0 reads the
    // addresses kept in the card itself, 1 the address table CRD1.
    int16_t addressLayout = 1;
};

// Writes the item card of the company item into the file (the old file is
// deleted first). An item the company does not know gives the page's head
// and title row only. A failed query or write raises OperationError titled
// "תקלה"; the half-written file is then removed.
void WriteSBOItemCard(const std::filesystem::path& file, const SBOItemCardOptions& options,
                      ado::Connection& company);

// The same for the business-partner card.
void WriteSBOCardPage(const std::filesystem::path& file, const SBOCardPageOptions& options,
                      ado::Connection& company);

class SBOInfo {
public:
    // The item card of the (trimmed) code, under the wait cursor, then shown
    // in a new page window. No wait page is shown for the item card. When the
    // version test fails (its box already shown) no window is opened; any
    // other failure is shown in a box and opens no window either.
    void OpenItemHTML(const std::string& itemCode, const std::string& connString, int16_t connKind,
                      const std::string& excludePL);

    // The wait page is written and shown in a new page window, the card is
    // collected, and the same window is sent on to it. On a failure (or a
    // failed version test) the window stays on its wait page.
    void OpenCardHTML(const std::string& cardCode, const std::string& connString, int16_t connKind);

    // The nine lines of the cards' style sheet.
    static void CreateHTMLStyle(PageWriter& page);

    // The wait page ("אוסף נתונים. נא להמתין...", right to left and centred).
    static void CreateWaitHTML(const std::filesystem::path& file);

    // Tests the version, then writes the business-partner card over a
    // connection of its own. False, with nothing written, when the version
    // test failed (its box shown). The code's literal takes the N prefix
    // where the server takes it (the connection knows; the kind callers pass
    // is always 2). Raises OperationError on any other failure.
    bool CreateCardHTML(const std::filesystem::path& file, const std::string& cardCode,
                        const std::string& connString, int16_t connKind);

    // Opens the company database with the string (10-second time-out) and
    // reads CINF.Version: 1 when the version divided by 1000 is 62 or more,
    // 0 when less, -1 when any step fails. Unless silent, a failure is shown
    // in a critical message box titled "תקלה" with the error's description.
    int16_t GetDBVersion(const std::string& connString, bool silent);

    // One table cell on one line: "<td", " class=" and the class when it is
    // a non-empty text, ">", the text as NzHtml gives it, "</td>".
    static void WriteTD(PageWriter& page, const Variant& text, const Variant& className);

    // "C" לקוח, "S" ספק, "L" ליד (exact case); any other code "".
    static std::string CardTypeName(std::string_view cardType);

    // As CreateCardHTML, for the item card with the excluded price lists.
    bool CreateItemHTML(const std::filesystem::path& file, const std::string& itemCode,
                        const std::string& connString, int16_t connKind, const std::string& excludePL);
};

}  // namespace orvi
