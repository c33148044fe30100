/*
 * Writes the shared markup of the information pages through a PageWriter. WritePageHead opens a
 * page and calls back for its style sheet, which WriteInfoStyle fills for content pages, and
 * WritePageFooter closes it. The rule builders are shared by WriteInfoStyle and the wait page,
 * which differ only in colours, sizes, alignment and which rules they include.
 */
#include "control/output/InfoPageLook.h"

#include <string>

#include "control/data/LangText.h"
#include "control/output/PageWriter.h"

namespace orvi {

namespace {

// The style rules the content pages and the wait page have in common.
std::string BodyRule(std::string_view dir) {
    return "  BODY {direction:" + std::string(dir) +
           "; background:#FFFFFF ;margin-top:10; margin-left:10; margin-right:10; vertical-align:top;}";
}

std::string TableRule(std::string_view border) {
    return "  TABLE {border: thin solid " + std::string(border) +
           "; padding: 2 2 2 2; border-spacing: 2; border-collapse: seperate}";
}

std::string CellRule(std::string_view align) {
    return "  TD {font-size : 9pt; color: black; font-family: arial; text-align: " + std::string(align) + "}";
}

std::string TitleRule(std::string_view size, std::string_view colour) {
    return "  .Title1 {font-size : " + std::string(size) + "; color: " + std::string(colour) +
           "; font-family: arial; font-weight : bold;}";
}

constexpr const char* kLinkRule = "  A {text-decoration: none}";
constexpr const char* kCleanTableRule = "  .TblClean {border: none}";
constexpr const char* kSignatureRule = "  .Varnok {font-size : 8pt; color: black; font-family: arial;}";

}  // namespace

// Writes nine lines in a fixed order; the .Cap and .GCap rules appear only here, not on the wait
// page.
void WriteInfoStyle(PageWriter& page, const InfoPageColours& colours, std::string_view dir,
                    std::string_view align) {
    page.Line(BodyRule(dir));
    page.Line(TableRule(colours.border));
    page.Line(CellRule(align));
    page.Line(kLinkRule);
    page.Line(kCleanTableRule);
    page.Line("  .Cap {background:" + std::string(colours.caption) +
              "; font-size : 9pt; color: white; font-family: Arial; font-weight: bold}");
    page.Line("  .GCap {font-size : 9pt; color: " + std::string(colours.heading) +
              "; font-family: Arial; font-weight: bold}");
    page.Line(TitleRule("10pt", colours.heading));
    page.Line(kSignatureRule);
}

// style runs between the <style> tags and must write to this same page; the body tag is left open
// for the caller's content, which WritePageFooter or the caller closes later.
void WritePageHead(PageWriter& page, std::string_view title, const std::function<void()>& style) {
    page.Line("<HTML>");
    page.Line("<HEAD>");
    page.Line("<TITLE>" + std::string(title) + "</TITLE>");
    page.Line("<meta http-equiv='Content-Type' content='text/html; charset=" + LangCharset() + "'>");
    page.Line("<style>");
    style();
    page.Line("</style>");
    page.Line("</HEAD>");
    page.Line("<BODY TEXT='#000000' LINK='#0000FF' VLINK='#800080'>");
}

void WritePageFooter(PageWriter& page, std::string_view signature) {
    page.Line("<p class=Varnok align='center'>" + std::string(signature) + "</p>");
    page.Line("</BODY>");
    page.Line("</HTML>");
}

// The direction is fixed to rtl, the table border takes the heading colour and the title is 12pt;
// there is no signature line, and the page closes itself, so the file is complete on return.
void WriteWaitPage(const std::filesystem::path& file, const InfoPageColours& colours, std::string_view text) {
    PageWriter page(file);
    WritePageHead(page, "Varnok Information Systems", [&] {
        page.Line(BodyRule("rtl"));
        page.Line(TableRule(colours.heading));
        page.Line(CellRule("center"));
        page.Line(kLinkRule);
        page.Line(kCleanTableRule);
        page.Line(TitleRule("12pt", colours.heading));
        page.Line(kSignatureRule);
    });
    // A table filling the whole window centres the text vertically.
    page.Line("<table height='100%' width='100%' border='0' cellpadding='3' cellspacing='3'>");
    page.Line("<tr width='100%' valign='middle'>");
    page.Line("<td width='100%' class=Title1>" + std::string(text) + "</td>");
    page.Line("</tr>");
    page.Line("</table>");
    page.Line("</BODY>");
    page.Line("</HTML>");
    page.Close();
}

}  // namespace orvi
