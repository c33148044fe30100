/*
 * Runs the delivery log work against the temporary document database: AddToLog copies included
 * headers into tStockLog, and two HTML pages are built from queries. The route page covers headers
 * not yet logged, grouped by shipper, and the report page covers the log itself, grouped by date
 * or shipper. AddToLog and both page builders first check that tStockLog is linked and throw
 * DLogNotLinked otherwise. Both pages share writeLogPage, which writes the common head from a
 * PageLook, opens the query and passes the open recordset to a row writer. Each row writer keeps
 * the current group in local state, writes a total row whenever the group changes and once more
 * after the last row, and reports progress as it goes.
 */
#include "control/dlog/DLogPages.h"

#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "control/data/Convert.h"
#include "control/data/LangText.h"
#include "control/output/PageWriter.h"

namespace orvi {

namespace {

// Called before any file is opened or any row is inserted, so a missing log leaves both the page
// and the log untouched.
void requireLog(jet::Database& db) {
    if (!db.HasTable("tStockLog")) throw DLogNotLinked();
}

// Formats a day serial as day/month/year. With fullYear the year keeps four digits; otherwise only
// its last two are printed with %02d, so a remainder of 5 prints as 05.
std::string shortDate(double serial, bool fullYear) {
    const CivilDate d = civilFromSerial(serial);
    // snprintf truncates rather than overflowing if a field turns out wider than expected.
    char text[16];
    if (fullYear)
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.day, d.month, d.year % 100);
    return text;
}

// The first n characters of a value's text (characters, not bytes), Null kept.
Variant firstChars(const Variant& value, int n) {
    if (value.isNull()) return value;
    // QString::left counts UTF-16 code units, so a Hebrew or Latin name is cut by letter rather
    // than inside a multi-byte UTF-8 sequence.
    return Variant(QString::fromStdString(value.toString()).left(n).toStdString());
}

// Rows done of the count, reported after every third row; the share never
// passes the whole bar.
void rowDone(Progress& progress, long done, long count) {
    // Example: with count 10, rows 3, 6 and 9 report 0.3, 0.6 and 0.9. Row 10 reports nothing, and
    // the emptying in writeLogPage follows it.
    if (done % 3 != 0) return;
    // A count of zero or less reports the whole bar instead of dividing by it.
    progress.Fraction(count > 0 ? std::min(1.0, static_cast<double>(done) / static_cast<double>(count))
                                : 1.0);
}

// What sets the two pages apart in their frame: the title, the cells' font
// size, the tables' style and the opening tag of the page's table.
struct PageLook {
    const char* title;
    const char* tdSize;
    const char* tableStyle;
    const char* table;
};

// The .TD2 headings get 11pt when the cells are 10pt, as on the route page, and keep the cell size
// otherwise, which is 9pt on the report page.
void head(PageWriter& page, const PageLook& look) {
    const std::string tdSize = look.tdSize;
    page.Line("<HTML>");
    page.Line("<HEAD>");
    page.Line(std::string("<TITLE>") + look.title + "</TITLE>");
    page.Line("<meta http-equiv='Content-Type' content='text/html; charset=" + LangCharset() + "'>");
    page.Line("<style>.MyClass1{font-size : 10pt; color: blue;}");
    page.Line("       .Title1 {font-size : 12pt; color: blue; font-weight : bold;}");
    page.Line("       TD {font-family: Arial; font-size : " + tdSize + ";}");
    page.Line("       .TD1 {font-family: Arial; font-size : " + tdSize +
              "; font-weight : bold; color: black; background: #DDDDDD}");
    page.Line("       .TD2 {font-family: Arial; font-size : " +
              (tdSize == "10pt" ? std::string("11pt") : tdSize) + "; font-weight : bold; color: black;}");
    page.Line("       .TD3 {font-family: Arial; font-size : 12pt; font-weight : bold; color: Blue;}");
    page.Line("       .BreakBefore { page-break-before: always;}");
    page.Line("       .BreakAfter { page-break-after: always;}");
    page.Line(std::string("       TABLE {") + look.tableStyle + "}");
    page.Line("</style>");
    page.Line("</HEAD>");
    page.Line("<BODY class=MyClass1 BGCOLOR='#FFFFFF' TEXT='#000000' LINK='#0000FF' VLINK='#800080'>");
}

// The route table draws borders between rows with cell padding and spacing, while the report table
// has no border and no cell spacing.
constexpr PageLook kRouteLook{
    "Distribution route", "10pt", "font-family: Arial; font-size : 10pt; color: black; border:none;",
    "<table width='100%' border='1' cellpadding=2 cellspacing=2 rules=rows bordercolor=black>"};
constexpr PageLook kReportLook{"Distribution Report", "9pt",
                               "font-family: Arial; font-size : 8pt; color: black;",
                               "<table width='100%' border='0' cellpadding='1' cellspacing='0'>"};

// The frame of both pages: the progress bar emptied, the head, and when the
// query has rows, its table with the rows that rows writes (given the row
// count) and the page's closing tags; a page without rows keeps its head
// only. The page is closed and the bar emptied again.
void writeLogPage(const std::filesystem::path& file, const PageLook& look, jet::Database& db,
                  const std::string& sql, Progress& progress,
                  const std::function<void(PageWriter&, jet::Recordset&, long)>& rows) {
    progress.Fraction(0);
    PageWriter page(file);
    head(page, look);
    jet::Recordset rs = db.OpenRecordset(sql);
    // An empty result leaves the file with only the head, without the table or the closing tags.
    if (!rs.Eof()) {
        // The count is read before rows moves the cursor and is used only for the progress
        // fraction.
        const long count = rs.RecordCount();
        page.Line(look.table);
        rows(page, rs, count);
        page.Line("</table>");
        page.Line("</BODY>");
        page.Line("</HTML>");
    }
    rs.Close();
    page.Close();
    // The bar is emptied again after the page is closed, so a finished page leaves no partial
    // progress on screen.
    progress.Fraction(0);
}

// Every data cell goes through NzHtml, so no field value is written into the page raw.
std::string cell(const Variant& v) {
    return "    <td>" + NzHtml(v) + "</td>";
}

// The route's rows: per shipper its heading rows, a row per partner and
// the shipper's total of packs.
void writeRouteRows(PageWriter& page, jet::Recordset& rs, long count, const DLogOptions& options,
                    Progress& progress) {
    // Empty until the first row, so the first shipper opens its block without a total or a page
    // break before it.
    std::optional<Variant> shipper;
    long total = 0, done = 0;
    auto totalRow = [&] {
        page.Line("  <tr align='right'>");
        page.Line("    <td colspan=4 class=TD1>" + std::to_string(total) + "</td>");
        page.Line("    <td colspan=3 class=TD1>:סך הכל למשלח</td>");
        page.Line("  </tr>");
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const Variant code = rs.Field("TrnspCode");
        // Rows arrive ordered by TrnspCode, so a change of code means that all of the previous
        // shipper's partners have been written.
        if (!shipper || !(code == *shipper)) {
            if (shipper) {
                totalRow();
                // Each shipper after the first starts on a new printed page, right after the
                // previous shipper's total row.
                page.Line("  <tr style='page-break-before: always'");
                page.Line(" align='right'>");
            } else {
                page.Line("  <tr align='right'>");
            }
            page.Line("    <td align=left class=TD3>" + shortDate(options.today, false) + "</td>");
            page.Line("    <td colspan=6 class=TD3>מסלול חלוקה</td>");
            page.Line("  </tr>");
            page.Line("  <tr align='right'>");
            page.Line("    <td colspan=6 class=TD2>" + NzHtml(rs.Field("TrnspName")) + "</td>");
            page.Line("    <td class=TD2>:משלח</td>");
            page.Line("  </tr>");
            page.Line("  <tr align='right'>");
            for (const char* title : {"הערות", "סדר", "טלפון", "חבילות", "עיר", "כתובת", "שם"})
                page.Line(std::string("    <td class=TD1>") + title + "</td>");
            page.Line("  </tr>");
            // The new shipper's packs are counted from zero.
            shipper = code;
            total = 0;
        }
        ++done;
        const Variant packs = rs.Field("TotalPacks");
        page.Line("  <tr bgcolor='#FFFFFF' align='right'>");
        page.Line("    <td>___________</td>");
        page.Line("    <td>_____</td>");
        page.Line(cell(rs.Field("Phone1")));
        page.Line(cell(packs));
        page.Line(cell(rs.Field("City")));
        page.Line(cell(rs.Field("Address")));
        // Cut before escaping, so that a character reference is never split.
        page.Line(cell(firstChars(rs.Field("CardName"), 30)));
        page.Line("  </tr>");
        // Packs are added as whole numbers rounded half to even, so 2.5 adds 2 and 3.5 adds 4; a
        // Null sum adds nothing.
        if (!packs.isNull()) total += static_cast<long>(roundHalfEven(packs.toDouble()));
        rowDone(progress, done, count);
    }
    // The last shipper has no following change of code, so its total is written here; rows is
    // called only when the query has a row, so a shipper is always set by now.
    totalRow();
}

// The report's heading rows, a row per logged document and a total per group
// of documents with the same value of the group field.
void writeReportRows(PageWriter& page, jet::Recordset& rs, long count, const DLogOptions& options,
                     const char* group, Progress& progress) {
    page.Line("  <tr align='right'>");
    page.Line("    <td align=left class=TD3>" + shortDate(options.today, false) + "</td>");
    page.Line("    <td colspan=4 class=TD3>דוח יומן חלוקה</td>");
    page.Line("  </tr>");
    page.Line("  <tr align='right'>");
    for (const char* title : {"חבילות", "מס. מסמך", "סוג מסמך", "משלח", "תאריך"})
        page.Line(std::string("    <td class=TD1>") + title + "</td>");
    page.Line("  </tr>");
    // Empty before the first row, so no group total is written ahead of the first document.
    std::optional<int64_t> previous;
    long total = 0, done = 0;
    auto totalRow = [&](const char* title) {
        page.Line("  <tr align='right'>");
        page.Line("    <td class=TD1>" + std::to_string(total) + "</td>");
        page.Line(std::string("    <td class=TD1 colspan=4>") + title + "</td>");
        page.Line("  </tr>");
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const Variant g = rs.Field(group);
        // Groups are compared as rounded integers, with Null as -1: the day serial when ordering
        // by date, the shipper code when ordering by shipper.
        const int64_t value = g.isNull() ? -1 : static_cast<int64_t>(roundHalfEven(g.toDouble()));
        // The query orders by the same field as the group, so each group's rows are contiguous and
        // one change closes that group for good.
        if (previous && value != *previous) {
            totalRow("סך הכל לקבוצה:");
            total = 0;
        }
        ++done;
        const Variant date = rs.Field("DocDate");
        page.Line("  <tr align='right'>");
        page.Line(cell(rs.Field("Boxes")));
        page.Line(cell(rs.Field("Reference1")));
        page.Line(cell(rs.Field("DocDesc")));
        page.Line(cell(rs.Field("TrnspName")));
        // Document dates show four-digit years, unlike the two-digit date in the page heading.
        page.Line(date.isNull() ? cell(date) : "    <td>" + shortDate(date.toDate(), true) + "</td>");
        page.Line("  </tr>");
        // Boxes is rounded half to even before it is added, so 1.5 adds 2 and 2.5 adds 2.
        total += static_cast<long>(roundHalfEven(NzDbl(rs.Field("Boxes"))));
        previous = value;
        rowDone(progress, done, count);
    }
    // Writes the last group's total once the rows run out, since no change of value follows it.
    totalRow("סך הכל לקבוצה");
}

}  // namespace

DLogNotLinked::DLogNotLinked()
    : std::runtime_error("יומן החלוקה אינו מקושר: יש לקלוט מסמכים עם יומן חלוקה") {}

// The NOT EXISTS test on WizFileID and Number makes a second run over the same headers add
// nothing. LogDate takes the engine's Date() at insert time, and ShipOrder starts at 0.
long AddToLog(jet::Database& db, const DLogOptions& options) {
    requireLog(db);
    std::string sql =
        "INSERT INTO tStockLog ( WizFileID, [Number], DocType, Reference1, DocDate, LogDate, TrnspCode, "
        "Boxes, "
        "ShipOrder ) SELECT tTempDocHeaders.WizFileID, tTempDocHeaders.Number, tTempDocHeaders.DocType, "
        "tTempDocHeaders.Reference1, tTempDocHeaders.DocDate, Date() AS Expr1, tTempDocHeaders.TrnspCode, "
        "tTempDocHeaders.Boxes, 0 AS Expr3 FROM tTempDocHeaders"
        " WHERE tTempDocHeaders.Include <> 0 And tTempDocHeaders.TrnspCode > -1 And (tTempDocHeaders.Boxes > "
        "0)"
        " And NOT EXISTS (SELECT 1 FROM tStockLog L WHERE L.WizFileID = tTempDocHeaders.WizFileID"
        " And L.Number = tTempDocHeaders.Number)";
    // BuildRouteSQL applies the same shipper filter, so logging covers the same headers the route
    // page lists.
    if (options.routeShipper)
        sql += " And tTempDocHeaders.TrnspCode = " + std::to_string(*options.routeShipper);
    // dbFailOnError makes the single insert stop on any row error instead of skipping that row;
    // the count returned is the one Execute reports.
    return db.Execute(sql, jet::dbFailOnError);
}

// The LEFT JOIN with tStockLog.Number Is Null keeps only headers not yet logged, and the inner
// join with tDocTypes drops headers whose kind has no row there. Grouping by partner and address
// sums all that partner's Boxes into TotalPacks. Ordering by TrnspCode first is what lets
// writeRouteRows detect each new shipper.
std::string BuildRouteSQL(const DLogOptions& options) {
    std::string sql =
        "SELECT tTempDocHeaders.TrnspCode, tTempDocHeaders.TrnspName, tTempDocHeaders.AccountKey, "
        "tTempDocHeaders.CardName, tTempDocHeaders.Address, tTempDocHeaders.Phone1, tTempDocHeaders.City, "
        "Sum(tTempDocHeaders.Boxes) As TotalPacks"
        " FROM (tTempDocHeaders INNER JOIN tDocTypes ON tTempDocHeaders.DocType = tDocTypes.DocType)"
        " LEFT JOIN tStockLog ON (tTempDocHeaders.Number = tStockLog.Number) AND (tTempDocHeaders.WizFileID "
        "= "
        "tStockLog.WizFileID)"
        " Where (tTempDocHeaders.Include <> 0) And (tTempDocHeaders.TrnspCode > -1) And (tStockLog.Number Is "
        "Null) And tTempDocHeaders.Boxes > 0";
    if (options.routeShipper)
        sql += " And tTempDocHeaders.TrnspCode = " + std::to_string(*options.routeShipper);
    sql +=
        " GROUP BY tTempDocHeaders.TrnspCode, tTempDocHeaders.TrnspName, tTempDocHeaders.AccountKey, "
        "tTempDocHeaders.CardName, tTempDocHeaders.Address, tTempDocHeaders.Phone1, tTempDocHeaders.City"
        " ORDER BY tTempDocHeaders.TrnspCode, tTempDocHeaders.City, tTempDocHeaders.Address, "
        "tTempDocHeaders.CardName";
    return sql;
}

void CreateHTMLDRoute(const std::filesystem::path& file, jet::Database& db, const DLogOptions& options,
                      Progress& progress) {
    requireLog(db);
    writeLogPage(file, kRouteLook, db, BuildRouteSQL(options), progress,
                 [&](PageWriter& page, jet::Recordset& rs, long count) {
                     writeRouteRows(page, rs, count, options, progress);
                 });
}

// The implicit joins drop log rows whose document kind or shipper has no matching row. Dates are
// compared as the day numbers held in the options, and an orderBy other than 0 or 1 adds no ORDER
// BY.
std::string BuildReportSQL(const DLogOptions& options) {
    std::string sql =
        "SELECT tStockLog.DocDate, tStockLog.TrnspCode, tTransports.TrnspName, tDocTypes.DocDesc, "
        "tStockLog.Reference1, tStockLog.Boxes FROM tStockLog, tDocTypes, tTransports"
        " Where tDocTypes.DocType = tStockLog.DocType And tTransports.TrnspCode = tStockLog.TrnspCode";
    if (options.reportShipper) sql += " And tStockLog.TrnspCode = " + std::to_string(*options.reportShipper);
    if (options.fromDate) sql += " And tStockLog.DocDate >= " + std::to_string(*options.fromDate);
    if (options.toDate) sql += " And tStockLog.DocDate <= " + std::to_string(*options.toDate);
    if (options.orderBy == 0) sql += " ORDER BY tStockLog.DocDate";
    if (options.orderBy == 1) sql += " ORDER BY tStockLog.TrnspCode, tStockLog.DocDate";
    return sql;
}

void CreateHTMLReport(const std::filesystem::path& file, jet::Database& db, const DLogOptions& options,
                      Progress& progress) {
    requireLog(db);
    // The group field follows the order: DocDate for 0 and TrnspCode for 1. Any other order has no
    // group and throws before the page file is opened.
    const char* group = options.orderBy == 0 ? "DocDate" : options.orderBy == 1 ? "TrnspCode" : nullptr;
    if (!group) throw std::runtime_error("Item not found in this collection.");
    writeLogPage(file, kReportLook, db, BuildReportSQL(options), progress,
                 [&](PageWriter& page, jet::Recordset& rs, long count) {
                     writeReportRows(page, rs, count, options, group, progress);
                 });
}

}  // namespace orvi
