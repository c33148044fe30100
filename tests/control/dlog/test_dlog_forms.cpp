// The delivery log form and the log editor on a small temporary database with
// its log linked: the success box, an unlinked log, the to-date label, a bad
// date, and the editor deleting exactly the chosen row (No deleting nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "control/dlog/DLogPages.h"
#include "control/dlog/frmDLog.h"
#include "platform/forms/GridControl.h"
#include "tests/control/dlog/DLogFiles.h"
#include "tests/control/select/SelectFixture.h"
#include "tests/platform/jet/TempFolder.h"

namespace orvi::test {
namespace {

// Each test starts from a reset shared state and fresh files, with one transport and three marked
// headers of kind 3 whose numbers 1 to 3 equal their boxes, so one value names both a logged
// document and its packs.
class DLogForms : public ::testing::Test, public DLogFiles {
protected:
    DLogForms() {
        // Reset before the files are made so values left by an earlier test do not reach the
        // forms; the scripted user is already in place because members are built before this body
        // runs.
        shared() = SharedState{};
        MakeDLogFiles();
        const std::string dir = folder.path().string();
        Exec(temp, "INSERT INTO tTransports (TrnspCode, TrnspName) VALUES (1, 'Fast')");
        for (int n : {1, 2, 3})
            Exec(temp,
                 "INSERT INTO tTempDocHeaders (WizFileID, Number, DocType, Reference1, DocDate, Include, "
                 "TrnspCode, TrnspName, Boxes, CardName) VALUES (3, " +
                     std::to_string(n) + ", 3, " + std::to_string(100 + n) + ", 39146, -1, 1, 'Fast', " +
                     std::to_string(n) + ", 'C" + std::to_string(n) + "')");
        // The forms find their files under DBPath, so it points at this test's folder.
        shared().DBPath = dir;
        shared().ConnServer = "unreachable";
    }
    // Reset again so this test's folder path does not outlive it.
    ~DLogForms() override { shared() = SharedState{}; }

    std::vector<std::string> Logged() { return Rows(log, "SELECT Number FROM tStockLog ORDER BY Number"); }

    // Any dialog that no queued answer covers fails the test, so each click expected to show a box
    // queues its answer first.
    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }};
    ScopedUi scope{ui};
};

TEST_F(DLogForms, AddToLogSaysSoEveryTime) {
    frmDLog form;
    form.Show();
    EXPECT_EQ(form.windowTitle().toStdString(), "ניהול יומן חלוקה");
    // The second run adds nothing, yet the box still shows; the log ends holding each number once.
    for (int run = 0; run < 2; ++run) {
        ui.queueAnswer(forms::MsgAnswer::OK);
        form.cmdAddToLog_Click();
        EXPECT_EQ(ui.messages().back().text, "המשלוחים נרשמו ביומן");
        EXPECT_EQ(ui.messages().back().title, "הודעה");
    }
    EXPECT_EQ(Logged(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(DLogForms, UnlinkedLogWritesNothingAndSaysSo) {
    const std::string dir = folder.path().string();
    // The temporary database is rebuilt with an empty log path, so it carries no linked log.
    std::filesystem::remove(temp);
    CreateTempDocDB(LocalDbPath(dir, MainDBFileName), LocalDbPath(dir, ItemsDBFileName), temp, "");
    frmDLog form;
    form.Show();
    // The page seams keep the form off the real folder and browser; a page shown here fails the
    // test.
    form.PageFolder = [this] { return folder.path(); };
    form.ShowPage = [](const std::filesystem::path&) { ADD_FAILURE() << "page shown"; };
    ui.queueAnswer(forms::MsgAnswer::OK);
    form.cmdAddToLog_Click();
    EXPECT_EQ(ui.messages().back().text, DLogNotLinked().what());
    ui.queueAnswer(forms::MsgAnswer::OK);
    form.cmdRoutePages_Click();
    EXPECT_EQ(ui.messages().back().title, "תקלה");
    EXPECT_TRUE(Logged().empty());
}

TEST_F(DLogForms, DatesOfTheReport) {
    frmDLog form;
    form.Show();
    forms::Form f = form.form();
    f.control("txtFromDate").setText("5/3/07");
    // The label copies the from-date into the to-date; ticking ChkDates makes ReadOptions carry
    // both dates.
    form.LblToDate_Click();
    EXPECT_EQ(f.control("txtToDate").text(), "5/3/07");
    f.control("ChkDates").setProperty("Value", Variant(int16_t{1}));
    const DLogOptions o = form.ReadOptions();
    EXPECT_EQ(o.fromDate, 39146);  // 5 March 2007
    EXPECT_EQ(o.toDate, 39146);
    std::vector<std::filesystem::path> shown;
    form.PageFolder = [this] { return folder.path(); };
    form.ShowPage = [&](const std::filesystem::path& p) { shown.push_back(p); };
    // A to-date that does not parse gives an error box and no page; an empty one is accepted with
    // no box, and the report page is written into the folder and shown.
    f.control("txtToDate").setText("not a date");
    ui.queueAnswer(forms::MsgAnswer::OK);
    form.cmdRunReport_Click();
    EXPECT_EQ(ui.messages().back().title, "תקלה");
    EXPECT_TRUE(shown.empty());
    f.control("txtToDate").setText("");
    form.cmdRunReport_Click();
    EXPECT_EQ(shown, std::vector<std::filesystem::path>{folder.path() / "orvlab3.htm"});
}

TEST_F(DLogForms, EditorDeletesTheChosenRowOnlyOnYes) {
    // All three headers are marked and logged through AddToLog, so the editor's grid has a heading
    // row and three log rows.
    Exec(temp, "UPDATE tTempDocHeaders SET Include = -1");
    {
        jet::Database db = jet::Database::Open(temp);
        AddToLog(db, DLogOptions{});
    }
    frmEditDLog editor;
    editor.Show();
    forms::Grid& g = editor.VSDLog();
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(0, 4), "מספר מסמך");
    EXPECT_TRUE(g.ColHidden(6));
    // Column 7 of row 2 holds a value that is both the document's number and its boxes, e.g. 2,
    // which leaves 1 and 3 logged and a route total of 2.
    g.SetRow(2);
    const std::string chosen = g.TextMatrix(2, 7);
    // No deletes nothing; Yes deletes only the chosen row, from the log and from the grid.
    ui.queueAnswer(forms::MsgAnswer::No);
    editor.DelAccountDef_Click();
    EXPECT_EQ(Logged().size(), 3u);
    ui.queueAnswer(forms::MsgAnswer::Yes);
    editor.DelAccountDef_Click();
    EXPECT_EQ(ui.messages().back().text, "למחוק את השורה?");
    std::vector<std::string> left = {"1", "2", "3"};
    std::erase(left, chosen);
    EXPECT_EQ(Logged(), left);
    EXPECT_EQ(g.Rows(), 3);
    // The deleted document is back on the route.
    jet::Database db = jet::Database::Open(temp);
    jet::Recordset rs = db.OpenRecordset(BuildRouteSQL(DLogOptions{}));
    EXPECT_EQ(rs.Field("TotalPacks").toLong(), std::stol(chosen));
}

}  // namespace
}  // namespace orvi::test
