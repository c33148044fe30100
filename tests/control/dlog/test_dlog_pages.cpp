// The delivery log's operations over a small temporary database with its log
// linked: logging (a table of headers), the route page of what is not yet
// logged and the report page of the log, with an unlinked log refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/data/Convert.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/dlog/DLogPages.h"
#include "platform/jet/Database.h"
#include "tests/control/dlog/DLogFiles.h"
#include "tests/control/select/SelectFixture.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingProgress.h"

namespace orvi::test {
namespace {

// Counts every occurrence, overlapping ones too, since each search resumes one past the last hit:
// Count("aaa", "aa") is 2.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The char fields are pasted into the INSERT as they stand, so "Null" writes NULL and text values
// carry their own quotes; the defaults make every header the same partner C1 at one address.
struct Header {
    int number;
    const char* include;  // SQL literals
    const char* trnspCode;
    const char* boxes;
    const char* account = "'C1'";
    const char* name = "'Cust One'";
    const char* address = "'Main 1'";
    const char* city = "'Haifa'";
    int docDate = 39146;  // 5 March 2007
};

// Each test gets fresh files and transports 1 and 2; today is fixed so the route page's date cell
// can be checked.
class DLog : public ::testing::Test, public DLogFiles {
protected:
    DLog() {
        MakeDLogFiles();
        Exec(temp, "INSERT INTO tTransports (TrnspCode, TrnspName) VALUES (1, 'Fast'), (2, 'שליח')");
        options.today = 46368;  // 12 December 2026
    }
    // Reference1 is 1000 plus the number, and TrnspName is looked up from tTransports by the code,
    // so a code with no transport row (-1, 9 or Null) gets a NULL name.
    void Add(const std::vector<Header>& headers) {
        for (const Header& h : headers)
            Exec(temp,
                 "INSERT INTO tTempDocHeaders (WizFileID, Number, DocType, Reference1, DocDate, Include, "
                 "TrnspCode, TrnspName, Boxes, AccountKey, CardName, Address, City, Phone1) VALUES (3, " +
                     std::to_string(h.number) + ", 3, " + std::to_string(1000 + h.number) + ", " +
                     std::to_string(h.docDate) + ", " + h.include + ", " + h.trnspCode +
                     ", (SELECT TrnspName FROM tTransports WHERE TrnspCode = " + h.trnspCode + "), " +
                     h.boxes + ", " + h.account + ", " + h.name + ", " + h.address + ", " + h.city +
                     ", '04-1')");
    }
    // Each log row as "number:boxes:shiporder", by number.
    std::vector<std::string> Logged() {
        return Rows(log, "SELECT Number || ':' || Boxes || ':' || ShipOrder FROM tStockLog ORDER BY Number");
    }
    // A fresh connection per call; returns how many rows AddToLog added.
    long AddToLogNow() {
        jet::Database db = jet::Database::Open(temp);
        return AddToLog(db, options);
    }
    // Writes the page into the folder and reads its bytes back; Report does the same with the
    // report page.
    std::string Route() {
        jet::Database db = jet::Database::Open(temp);
        CreateHTMLDRoute(folder / "orvlab2.htm", db, options, progress);
        return FileBytes(folder / "orvlab2.htm");
    }
    std::string Report() {
        jet::Database db = jet::Database::Open(temp);
        CreateHTMLReport(folder / "orvlab3.htm", db, options, progress);
        return FileBytes(folder / "orvlab3.htm");
    }

    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }};
    ScopedUi scope{ui};
    DLogOptions options;
    RecordingProgress progress;
};

TEST_F(DLog, AddToLogTakesIncludedHeadersWithAShipperAndPacks) {
    // Only 1 and 7 are logged: 2 and 3 have shipper -1 and Null, 4 and 5 have zero and Null boxes,
    // and 6 is not included.
    Add({{1, "-1", "1", "3"},
         {2, "-1", "-1", "3"},
         {3, "-1", "Null", "3"},
         {4, "-1", "2", "0"},
         {5, "-1", "2", "Null"},
         {6, "0", "2", "3"},
         {7, "-1", "2", "2"}});
    EXPECT_EQ(AddToLogNow(), 2);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"1:3:0", "7:2:0"}));
    // Subtracting 2415018.5 from julianday turns the local date into the day number the DocDate
    // values use, so both rows carry today as LogDate.
    EXPECT_EQ(Value(log,
                    "SELECT count(*) FROM tStockLog WHERE LogDate = CAST(julianday('now', 'localtime') - "
                    "2415018.5 AS INTEGER)"),
              "2");
    EXPECT_EQ(AddToLogNow(), 0);  // a second run adds nothing
    EXPECT_EQ(Logged().size(), 2u);
}

TEST_F(DLog, AddToLogByShipper) {
    Add({{1, "-1", "1", "3"}, {2, "-1", "2", "3"}});
    // routeShipper 2 keeps only header 2, of shipper 2.
    options.routeShipper = 2;
    EXPECT_EQ(AddToLogNow(), 1);
    EXPECT_EQ(Logged(), std::vector<std::string>{"2:3:0"});
}

TEST_F(DLog, AddToLogWritesAllOrNone) {
    Add({{1, "-1", "1", "3"}, {2, "-1", "1", "4"}});
    // A log row the second header cannot be written over fails the statement.
    Exec(log,
         "CREATE TRIGGER refuse BEFORE INSERT ON tStockLog WHEN NEW.Number = 2 "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The trigger aborts the second insert; the call throws, and header 1's row, written before
    // it, is not left in the log either.
    EXPECT_ANY_THROW(AddToLogNow());
    EXPECT_TRUE(Logged().empty());
}

TEST_F(DLog, UnlinkedLogIsRefused) {
    const std::string dir = folder.path().string();
    const std::string other = (folder.path() / "nolog.tmp").string();
    // A temporary database made with an empty log path: each of the three calls throws
    // DLogNotLinked, and the route file is not created.
    CreateTempDocDB(LocalDbPath(dir, MainDBFileName), items, other, "");
    jet::Database db = jet::Database::Open(other);
    EXPECT_THROW(AddToLog(db, options), DLogNotLinked);
    EXPECT_THROW(CreateHTMLDRoute(folder / "r.htm", db, options, progress), DLogNotLinked);
    EXPECT_THROW(CreateHTMLReport(folder / "p.htm", db, options, progress), DLogNotLinked);
    EXPECT_FALSE(std::filesystem::exists(folder / "r.htm"));
}

TEST_F(DLog, RoutePage) {
    // Shipper 1 carries headers 2 and 3 (partner C1, 2 + 5 packs in one row), 4 (7 packs, Null
    // name) and 5, which is logged below; shipper 2 carries header 1 (3 packs), so the totals are
    // 14 and 3.
    Add({{1, "-1", "2", "3", "'C9'", "'Zed'", "'Main 1'", "'Haifa'"},
         {2, "-1", "1", "2", "'C1'", "'A <&\"> partner with a very long name indeed'", "'Main 1'", "'Acre'"},
         {3, "-1", "1", "5", "'C1'", "'A <&\"> partner with a very long name indeed'", "'Main 1'", "'Acre'"},
         {4, "-1", "1", "7", "'C2'", "Null", "'Side 2'", "'Acre'"},
         {5, "-1", "1", "9", "'C3'", "'Logged'", "'X'", "'Acre'"}});
    // This log row marks header 5 as logged, so the route leaves it out.
    Exec(log,
         "INSERT INTO tStockLog (WizFileID, Number, DocType, TrnspCode, Boxes, ShipOrder) "
         "VALUES (3, 5, 3, 1, 9, 0)");
    const std::string page = Route();
    // Every line ending is CRLF.
    EXPECT_EQ(Count(page, "\r\n"), Count(page, "\n"));
    // One route heading per shipper group, with a page break only before the second group.
    EXPECT_EQ(Count(page, "<td colspan=6 class=TD3>מסלול חלוקה</td>"), 2);
    EXPECT_EQ(Count(page, "  <tr style='page-break-before: always'\r\n align='right'>\r\n"), 1);
    // The date cell comes from options.today.
    EXPECT_NE(page.find("<td align=left class=TD3>12/12/26</td>"), std::string::npos);
    // The partner's two documents are one row of 7 packs; the name cut to 30 characters, then escaped.
    EXPECT_NE(page.find("    <td>7</td>\r\n    <td>Acre</td>\r\n    <td>Main 1</td>\r\n"
                        "    <td>A &lt;&amp;&quot;&gt; partner with a very lon</td>"),
              std::string::npos);
    // A Null name is written as a non-breaking space.
    EXPECT_NE(page.find("    <td>&nbsp;</td>\r\n  </tr>"), std::string::npos);  // the Null name
    EXPECT_EQ(page.find("Logged"), std::string::npos);
    // Shipper 1 (14 packs) then shipper 2 (3), each with its total.
    const size_t first = page.find("<td colspan=4 class=TD1>14</td>");
    const size_t second = page.find("<td colspan=4 class=TD1>3</td>");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, page.find("style='page-break-before"));
    EXPECT_LT(page.find("style='page-break-before"), second);
    EXPECT_TRUE(page.ends_with("</table>\r\n</BODY>\r\n</HTML>\r\n"));
    // The progress sink receives exactly 0, then 1, then 0 while the route is written.
    EXPECT_EQ(progress.fractions, (std::vector<double>{0, 1, 0}));
}

// With no headers and an empty log both pages stop right after the opening BODY tag; the report's
// head is 16 CRLF lines.
TEST_F(DLog, EmptyPagesHoldTheHeadOnly) {
    const std::string body =
        "<BODY class=MyClass1 BGCOLOR='#FFFFFF' TEXT='#000000' LINK='#0000FF' VLINK='#800080'>\r\n";
    EXPECT_TRUE(Route().ends_with(body));
    EXPECT_TRUE(Report().ends_with(body));
    EXPECT_EQ(Count(Report(), "\r\n"), 16);
}

TEST_F(DLog, ReportByDateAndByShipper) {
    // Shipper 9 has no tTransports row; the report shows no row with its 6 packs.
    Add({{1, "-1", "1", "3"},
         {2, "-1", "2", "4"},
         {3, "-1", "1", "5"},
         {4, "-1", "9", "6"}});  // a shipper not in tTransports
    // Header 3 moves one day past the others, printed as 06/03/2007 on the report.
    Exec(temp, "UPDATE tTempDocHeaders SET DocDate = 39147 WHERE Number = 3");
    AddToLogNow();
    // orderBy 0 groups by date: headers 1 and 2 (3 + 4 = 7) then header 3 (5); the first group's
    // total label ends in a colon, the last one's does not.
    options.orderBy = 0;
    std::string page = Report();
    EXPECT_EQ(page.find("<td>6</td>"), std::string::npos);
    EXPECT_EQ(Count(page, "<td class=TD1 colspan=4>סך הכל לקבוצה:</td>"), 1);
    EXPECT_EQ(Count(page, "<td class=TD1 colspan=4>סך הכל לקבוצה</td>"), 1);
    EXPECT_NE(page.find("<td class=TD1>7</td>\r\n    <td class=TD1 colspan=4>סך הכל לקבוצה:"),
              std::string::npos);
    EXPECT_NE(page.find("<td class=TD1>5</td>\r\n    <td class=TD1 colspan=4>סך הכל לקבוצה</td>"),
              std::string::npos);
    EXPECT_NE(page.find("    <td>שליח</td>\r\n    <td>05/03/2007</td>"), std::string::npos);

    // orderBy 1 groups by shipper: shipper 1 has 3 + 5 = 8 and shipper 2 has 4.
    options.orderBy = 1;
    page = Report();
    EXPECT_NE(page.find("<td class=TD1>8</td>\r\n    <td class=TD1 colspan=4>סך הכל לקבוצה:"),
              std::string::npos);
    EXPECT_NE(page.find("<td class=TD1>4</td>\r\n    <td class=TD1 colspan=4>סך הכל לקבוצה</td>"),
              std::string::npos);

    // Dates typed as the user types them.
    options.fromDate = static_cast<int32_t>(StrToDate("6/3/07"));
    page = Report();
    EXPECT_EQ(Count(page, "<td>05/03/2007</td>"), 0);
    EXPECT_EQ(Count(page, "<td>06/03/2007</td>"), 1);
    options.fromDate.reset();
    options.toDate = static_cast<int32_t>(StrToDate("5/3/07"));
    options.reportShipper = 1;
    page = Report();
    EXPECT_EQ(Count(page, "<td>05/03/2007</td>"), 1);
    EXPECT_EQ(page.find("שליח"), std::string::npos);
}

}  // namespace
}  // namespace orvi::test
