/*
 * Writes the head, footer and inner tables that the business-partner and item cards share, and
 * reads the properties of one of their records. WriteHead opens an outer table that each card
 * fills with rows and WriteFooter closes, so a card calls them first and last. ReadProperties
 * reads the 64 QryGroup flags of the record in one query and runs the names query only when a flag
 * is set, keeping the names whose numbers are set. TreeQuantity gives the number format of the
 * product tree.
 */
#include "control/output/SBOInfoPage.h"

#include <algorithm>

#include "control/output/FormattedText.h"
#include "control/output/InfoPageLook.h"
#include "control/output/PageWriter.h"
#include "control/output/SBOInfo.h"

namespace orvi::sboinfo {

void WriteHead(PageWriter& page, const std::string& title, const std::string& titleRow) {
    WritePageHead(page, title, [&] { SBOInfo::CreateHTMLStyle(page); });
    page.Line("<table class=TblClean width='100%' border='0' cellpadding='3' cellspacing='3'>");
    page.Line("<tr valign='top'><td class=Title1 align='right' colspan=2>" + titleRow + "</td></tr>");
}

void WriteFooter(PageWriter& page) {
    page.Line("</table>");
    WritePageFooter(page, kCompanySignature);
}

void WriteInnerTable(PageWriter& page, const std::vector<Column>& columns, const std::string& cellLine,
                     bool closeCell) {
    orvi::WriteInnerTable(page, {"right", kCompanyInnerTable}, columns, cellLine, closeCell);
}

namespace {

// The flags QryGroup1 to QryGroup64 of the current row, set when "Y".
std::vector<bool> PropertyFlags(const ado::Recordset& rs) {
    // 65 entries so flag n sits at index n; index 0 stays false.
    std::vector<bool> flags(65, false);
    for (int n = 1; n <= 64; ++n) {
        const Variant& v = rs.field("QryGroup" + std::to_string(n));
        // Only exactly "Y" sets a flag; Null or any other text leaves it false.
        flags[n] = !v.isNull() && v.toString() == "Y";
    }
    return flags;
}

// ", QryGroup1" … ", QryGroup64" with the table's alias.
std::string PropertyColumns(const std::string& alias) {
    std::string columns;
    for (int n = 1; n <= 64; ++n) columns += ", " + alias + ".QryGroup" + std::to_string(n);
    return columns;
}

// The names of the set properties, joined by ", ", from a query of property
// numbers and names. Numbers outside 1 to 64 (and Null) are passed over.
std::string PropertyText(ado::Connection& company, const std::string& sql, const std::string& codeField,
                         const std::string& nameField, const std::vector<bool>& flags) {
    std::string text;
    ado::Recordset rs = company.openRecordset(sql);
    for (; !rs.eof(); rs.moveNext()) {
        const Variant& code = rs.field(codeField);
        // Null and non-numeric codes name nothing.
        if (code.isNull() || !code.looksNumeric()) continue;
        const double n = code.toDouble();
        // A property number the card has no flag for names nothing.
        if (n < 1 || n > 64 || n != static_cast<int>(n) || !flags[static_cast<int>(n)]) continue;
        const Variant& name = rs.field(nameField);
        // A Null name still adds an entry; e.g. names "A" and Null give "A, ".
        text += (text.empty() ? "" : ", ") + (name.isNull() ? std::string{} : name.toString());
    }
    rs.close();
    return text;
}

}  // namespace

Properties ReadProperties(ado::Connection& company, const std::string& alias, const std::string& from,
                          const PropertyNames& names) {
    std::vector<bool> flags;
    {
        ado::Recordset rs =
            company.openRecordset("Select " + alias + ".CardCode" + PropertyColumns(alias) + " From " + from);
        // With no row the default is returned: known false and no text.
        if (rs.eof()) return {};
        flags = PropertyFlags(rs);
    }
    Properties properties;
    properties.known = true;
    // The names query runs only when at least one flag is set, so text has no value when none is
    // set and "" when no set number has a name.
    if (std::find(flags.begin(), flags.end(), true) != flags.end())
        properties.text = PropertyText(company, names.sql, names.codeField, names.nameField, flags);
    return properties;
}

std::string TreeQuantity(const Variant& value) {
    return FormattedText(value, "#,##0.0");
}

}  // namespace orvi::sboinfo
