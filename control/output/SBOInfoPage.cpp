#include "control/output/SBOInfoPage.h"

#include <exception>

#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/output/PageWriter.h"
#include "control/output/SBOInfo.h"
#include "platform/jet/VbFormat.h"

namespace orvi::sboinfo {

void WriteHead(PageWriter& page, const std::string& title, const std::string& titleRow) {
    page.Line("<HTML>");
    page.Line("<HEAD>");
    page.Line("<TITLE>" + title + "</TITLE>");
    page.Line("<meta http-equiv='Content-Type' content='text/html; charset=" + LangCharset() + "'>");
    page.Line("<style>");
    SBOInfo::CreateHTMLStyle(page);
    page.Line("</style>");
    page.Line("</HEAD>");
    page.Line("<BODY TEXT='#000000' LINK='#0000FF' VLINK='#800080'>");
    page.Line("<table class=TblClean width='100%' border='0' cellpadding='3' cellspacing='3'>");
    page.Line("<tr valign='top'><td class=Title1 align='right' colspan=2>" + titleRow + "</td></tr>");
}

void WriteFooter(PageWriter& page) {
    page.Line("</table>");
    page.Line("<p class=Varnok align='center'>ורנוק מערכות מידע</p>");
    page.Line("</BODY>");
    page.Line("</HTML>");
}

void WriteInnerTable(PageWriter& page, const std::vector<Column>& columns, const std::string& cellLine,
                     bool closeCell) {
    page.Line("  <tr align='right'>");
    page.Line(cellLine);
    page.Line("   <table class=TblClean width='100%' border='0' cellpadding='2' cellspacing='2'>");
    page.Line("    <tr align='right'>");
    for (const Column& c : columns) page.Line("     <td class=Cap>" + c.caption + "</td>");
    page.Line("    </tr>");
    page.Line("    <tr align='right'>");
    for (const Column& c : columns)
        page.Line(c.bold ? "     <td><b>" + c.value + "</b></td>" : "     <td>" + c.value + "</td>");
    page.Line("    </tr>");
    if (!closeCell) {
        page.Line("   </table>");
        page.Line("   </td>");
        return;
    }
    page.Line("    </table>");
    page.Line("   </td>");
    page.Line("  </tr>");
}

std::vector<bool> PropertyFlags(const ado::Recordset& rs) {
    std::vector<bool> flags(65, false);
    for (int n = 1; n <= 64; ++n) {
        const Variant& v = rs.field("QryGroup" + std::to_string(n));
        flags[n] = !v.isNull() && v.toString() == "Y";
    }
    return flags;
}

std::string PropertyColumns(const std::string& alias) {
    std::string columns;
    for (int n = 1; n <= 64; ++n) columns += ", " + alias + ".QryGroup" + std::to_string(n);
    return columns;
}

std::string PropertyText(ado::Connection& company, const std::string& sql, const std::string& codeField,
                         const std::string& nameField, const std::vector<bool>& flags) {
    std::string text;
    ado::Recordset rs = company.openRecordset(sql);
    for (; !rs.eof(); rs.moveNext()) {
        const Variant& code = rs.field(codeField);
        if (code.isNull() || !code.looksNumeric()) continue;
        const double n = code.toDouble();
        // A property number the card has no flag for names nothing.
        if (n < 1 || n > 64 || n != static_cast<int>(n) || !flags[static_cast<int>(n)]) continue;
        const Variant& name = rs.field(nameField);
        text += (text.empty() ? "" : ", ") + (name.isNull() ? std::string{} : name.toString());
    }
    rs.close();
    return text;
}

namespace {

std::string Formatted(const Variant& value, const char* pattern) {
    if (value.isNull()) return {};
    const Variant f = jet::VbFormat(value, pattern);
    return f.isNull() ? std::string{} : f.toString();
}

}  // namespace

std::string Money(const Variant& value) {
    return Formatted(value, "#,##0.00");
}

std::string TreeQuantity(const Variant& value) {
    return Formatted(value, "#,##0.0");
}

void WriteCardFile(const std::filesystem::path& file, const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (const auto* typed = dynamic_cast<const OperationError*>(&e)) throw *typed;
        throw OperationError(kSBOInfoTitle, e.what());
    }
}

}  // namespace orvi::sboinfo
