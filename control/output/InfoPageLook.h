// The look the information pages share, the local pages in their colours and
// the company cards in theirs: the page head with its style sheet, the
// closing signature, and the wait page shown while a page is collected.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace orvi {

class PageWriter;

// The colours of one family of pages.
struct InfoPageColours {
    std::string_view border;   // the tables' border
    std::string_view caption;  // the background of caption cells (.Cap)
    std::string_view heading;  // group captions and titles (.GCap, .Title1)
};

inline constexpr InfoPageColours kLocalPageColours{"#287B00", "#669999", "#287B00"};
inline constexpr InfoPageColours kCompanyPageColours{"#ADD6EA", "#5F8EBE", "#5F8EBE"};

// The signature under the local pages and under the company cards.
inline constexpr const char* kLocalSignature = "Varnok Information Systems LTD";
inline constexpr const char* kCompanySignature = "ורנוק מערכות מידע";

// The nine lines of the pages' style sheet: the body in the direction dir
// ("rtl" or "ltr"), table cells aligned by align.
void WriteInfoStyle(PageWriter& page, const InfoPageColours& colours, std::string_view dir,
                    std::string_view align);

// "<HTML>" to the body's opening tag: the title, the language's character
// set, and the style sheet that style writes.
void WritePageHead(PageWriter& page, std::string_view title, const std::function<void()>& style);

// The signature line under the page and the page's closing tags.
void WritePageFooter(PageWriter& page, std::string_view signature);

// The wait page: right to left, the text centred in the heading colour.
void WriteWaitPage(const std::filesystem::path& file, const InfoPageColours& colours, std::string_view text);

}  // namespace orvi
