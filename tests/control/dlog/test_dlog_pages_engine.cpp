// The delivery log's route and report pages read back in a real Qt
// WebEngine: Hebrew in logical order, a partner name holding markup
// characters shown as text and creating no element. The pages keep the
// engine's left-to-right direction and lay their columns out mirrored, each
// cell aligned right, so the name column is the rightmost one.
#include <sqlite3.h>

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <string>
#include <vector>

#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/dlog/DLogPages.h"
#include "platform/browser/PageWindow.h"
#include "platform/jet/Database.h"
#include "tests/control/dlog/DLogFiles.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/PageEngine.h"
#include "tests/support/WebEngineApp.h"

namespace orvi::test {
namespace {

void Exec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

using Engine = PageEngine;

class DLogEngine : public ::testing::Test, public DLogFiles {
protected:
    DLogEngine() {
        MakeDLogFiles();
        // Two shipments of a partner whose name holds markup characters, by
        // a shipper with a Hebrew name, to a Hebrew city.
        Exec(temp, "INSERT INTO tTransports (TrnspCode, TrnspName) VALUES (2, 'שליח')");
        for (int number : {1, 2})
            Exec(temp,
                 "INSERT INTO tTempDocHeaders (WizFileID, Number, DocType, Reference1, DocDate, Include, "
                 "TrnspCode, TrnspName, Boxes, AccountKey, CardName, Address, City, Phone1) VALUES (3, " +
                     std::to_string(number) + ", 3, 100" + std::to_string(number) +
                     ", 39146, -1, 2, 'שליח', 2, 'C1', 'A <&\"> B', 'הרצל 1', 'עכו', '04-1')");
        options.today = 46368;
    }

    DLogOptions options;
    RecordingProgress progress;
};

TEST_F(DLogEngine, RouteAndReportPages) {
    jet::Database db = jet::Database::Open(temp);
    CreateHTMLDRoute(folder / "orvlab2.htm", db, options, progress);
    {
        Engine e(folder / "orvlab2.htm");
        EXPECT_EQ(e.Text("document.characterSet"), "UTF-8");
        EXPECT_EQ(e.Text("getComputedStyle(document.body).direction"), "ltr");
        EXPECT_EQ(e.Text("getComputedStyle(document.querySelectorAll('tr')[3].cells[6]).textAlign"),
                  "-webkit-right");  // the rows' align
        // The data row: the name rightmost, the address left of it.
        EXPECT_GT(e.Js("document.querySelectorAll('tr')[3].cells[6].getBoundingClientRect().left -"
                       " document.querySelectorAll('tr')[3].cells[5].getBoundingClientRect().left")
                      .toDouble(),
                  0);
        EXPECT_EQ(e.Text("document.querySelectorAll('tr')[3].cells[6].textContent"), "A <&\"> B");
        const auto cells = e.Texts("td");
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "מסלול חלוקה"), 1);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "שליח"), 1);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "עכו"), 1);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "הרצל 1"), 1);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "A <&\"> B"), 1);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "4"), 2);  // the partner's packs together, the total
        EXPECT_EQ(e.Tags(), (std::vector<std::string>{"TABLE", "TBODY", "TD", "TR"}));
    }
    AddToLog(db, options);
    CreateHTMLReport(folder / "orvlab3.htm", db, options, progress);
    {
        Engine e(folder / "orvlab3.htm");
        EXPECT_EQ(e.Text("document.characterSet"), "UTF-8");
        EXPECT_EQ(e.Text("getComputedStyle(document.body).direction"), "ltr");
        const auto cells = e.Texts("td");
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "דוח יומן חלוקה"), 1);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "שליח"), 2);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), "05/03/2007"), 2);
        EXPECT_EQ(e.Tags(), (std::vector<std::string>{"TABLE", "TBODY", "TD", "TR"}));
    }
}

}  // namespace
}  // namespace orvi::test
