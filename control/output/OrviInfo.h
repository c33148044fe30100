// Information pages from the local databases: the item details page (an item
// of tItems with its price lists, special prices, alternate codes and a
// customer's label definition) and the list of the documents and lines
// prepared for printing. Unlike the company pages they follow the interface
// language. Hosts create the class by "Orvilab.OrviInfo" as well.
//
// The page runs are operations (WriteOrviItemPage, WriteSelectDocPage): typed
// options with the language words, an explicit local database, typed errors.
// The Open… members are the boundary: a failure is shown in a critical box
// titled with language text 1, and the window stays on its wait page.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "control/data/PriceListFilter.h"
#include "platform/automation/Automation.h"
#include "platform/jet/Database.h"

namespace orvi {

class PageWriter;

inline constexpr const char* kOrviInfoProgId = "Orvilab.OrviInfo";
inline constexpr const char* kOrviItemPage = "orvicrd2.htm";
inline constexpr const char* kOrviSelectDocPage = "orvicrd8.htm";

// The words of the interface language the pages use: the direction and
// alignment words and the numbered language texts.
struct OrviPageWords {
    std::string dir = "rtl";
    std::string align = "right";
    std::array<std::string, 90> text;
    // The current language's words (HtmlDirWord, HtmlAlignWord, LangText).
    static OrviPageWords Current();
    const std::string& operator()(int n) const { return text.at(static_cast<size_t>(n)); }
};

struct OrviItemPageOptions {
    std::string itemKey;
    // A customer code whose label definition is shown; empty for none.
    std::string accountKey;
    PriceListExclusion exclusion;
    OrviPageWords words;
};

struct SelectDocPageOptions {
    // Only the included documents and lines (9 columns), else every prepared
    // line with its print flags (11 columns).
    bool onlySelected = true;
    OrviPageWords words;
};

// Writes the item details page from the database (the temporary document
// database, which links the items tables). An unknown item gives the head and
// title row only. Raises OperationError titled with language text 1; a
// half-written page is removed.
void WriteOrviItemPage(const std::filesystem::path& file, const OrviItemPageOptions& options,
                       jet::Database& db);

// Writes the page of the documents and lines prepared in the temporary
// document database, one row per line, the document's cells on its first line.
void WriteSelectDocPage(const std::filesystem::path& file, const SelectDocPageOptions& options,
                        jet::Database& db);

class OrviInfo {
public:
    explicit OrviInfo(OrviPageWords words = OrviPageWords::Current()) : words_(std::move(words)) {}

    // Writes the item page of the item (its key quoted for SQL) from the
    // database at dbName.
    void CreateItemHTML(const std::filesystem::path& file, const std::string& itemKey,
                        const std::string& dbName, const std::string& accountKey = {},
                        const std::string& excludePL = {});

    // The nine lines of the pages' style sheet in the language's direction.
    void CreateHTMLStyle(PageWriter& page) const;

    // The wait page, then the item page of the (trimmed) key in the same
    // window. The excluded price lists are the shared ExcludePL, which every
    // caller passes; the argument is kept for hosts that name it.
    void OpenItemHTML(const std::string& itemKey, const std::string& dbName,
                      const std::string& accountKey = {}, const std::string& excludePL = {});

    void CreateSelectDocHTML(const std::filesystem::path& file, const std::string& dbName, bool onlySelected);

    // The wait page, then the list of the prepared documents in the same window.
    void OpenSelectDocHTML(const std::string& dbName, bool onlySelected);

private:
    // Right to left and centred whatever the language.
    void CreateWaitHTML(const std::filesystem::path& file) const;

    OrviPageWords words_;
};

// Registers "Orvilab.OrviInfo": its members by name with Basic's argument
// checks; CreateHTMLStyle by name raises 445 (it takes an open file of the
// caller's, which a host cannot hand over).
void RegisterOrviInfo(automation::Registry& registry);

}  // namespace orvi
