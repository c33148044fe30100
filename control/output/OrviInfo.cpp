/*
 * Implements OrviInfo's members by handing the writing to the item page and document-list
 * operations. Each Create member opens the named local database for that one page and passes on
 * the words captured at construction. Each Open member hands ShowPageAfterWait the wait-page
 * writer, the page file name, a builder that calls the matching Create member, and language text 1
 * as the failure title.
 */
#include "control/output/OrviInfo.h"

#include <exception>

#include "control/data/Convert.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/data/Shared.h"
#include "control/output/InfoPageLook.h"
#include "control/output/InfoPageWindow.h"

namespace orvi {

namespace {

// Opens the local database; a missing or damaged file is the page's failure.
jet::Database OpenLocal(const std::string& dbName, const OrviPageWords& words) {
    // Any std::exception from opening becomes an OperationError titled with text 1, keeping the
    // original message as its detail.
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
    // Index 0 is never filled, so texts 1 to 89 come from LangText; operator() uses at(), so 90 or
    // more throws.
    for (size_t n = 1; n < w.text.size(); ++n) w.text[n] = LangText(static_cast<int>(n));
    return w;
}

void OrviInfo::CreateItemHTML(const std::filesystem::path& file, const std::string& itemKey,
                              const std::string& dbName, const std::string& accountKey,
                              const std::string& excludePL) {
    // A new database is opened for every call; nothing stays open between pages.
    jet::Database db = OpenLocal(dbName, words_);
    // The excluded price lists arrive as text and are parsed here into the exclusion the query
    // filter uses.
    WriteOrviItemPage(file, OrviItemPageOptions{itemKey, accountKey, ParseExcludePL(excludePL), words_}, db);
}

void OrviInfo::CreateHTMLStyle(PageWriter& page) const {
    WriteInfoStyle(page, kLocalPageColours, words_.dir, words_.align);
}

void OrviInfo::OpenItemHTML(const std::string& itemKey, const std::string& dbName,
                            const std::string& accountKey, const std::string& /*excludePL*/) {
    ShowPageAfterWait([this](const std::filesystem::path& wait) { CreateWaitHTML(wait); }, kOrviItemPage,
                      [&](const std::filesystem::path& page) {
                          // The key is trimmed only on this path; CreateItemHTML uses its key as
                          // given.
                          CreateItemHTML(page, TrimBlanks(itemKey), dbName, accountKey, shared().ExcludePL);
                          return true;
                      },
                      words_(1));
}

void OrviInfo::CreateSelectDocHTML(const std::filesystem::path& file, const std::string& dbName,
                                   bool onlySelected) {
    jet::Database db = OpenLocal(dbName, words_);
    WriteSelectDocPage(file, SelectDocPageOptions{onlySelected, words_}, db);
}

void OrviInfo::OpenSelectDocHTML(const std::string& dbName, bool onlySelected) {
    ShowPageAfterWait([this](const std::filesystem::path& wait) { CreateWaitHTML(wait); }, kOrviSelectDocPage,
                      [&](const std::filesystem::path& page) {
                          CreateSelectDocHTML(page, dbName, onlySelected);
                          return true;
                      },
                      words_(1));
}

void OrviInfo::CreateWaitHTML(const std::filesystem::path& file) const {
    // Text 56 is the wait message; the colours are the local pages' fixed ones.
    WriteWaitPage(file, kLocalPageColours, words_(56));
}

}  // namespace orvi
