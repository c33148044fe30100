// The bound grid over real SQLite files: edits by key, check boxes, lists,
// cell buttons, finding rows, failed writes, a long list read by pages, and
// printing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QDateTime>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/GridDelegate.h"
#include "platform/forms/GridModel.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/jet/Database.h"
#include "tests/support/PdfQueue.h"
#include "tests/support/QtApplication.h"

using namespace orvi;
using forms::CellSetting;
using forms::DataControl;
using forms::Grid;
namespace fs = std::filesystem;

namespace {

// One value of the file, read past the layer under test.
std::string sqlValue(const fs::path& file, const std::string& sql) {
    // Opens its own read-only SQLite handle, so the result is what the file holds, not what
    // DataControl or the grid keep in memory.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        // A SQL NULL comes back as the text "NULL", so a NULL value and a missing row give
        // different results.
        out = t ? reinterpret_cast<const char*>(t) : "NULL";
    }
    // Finalize runs even when prepare failed, since SQLite accepts a null statement there.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Each test gets a new temporary folder holding a four-row tLines file, with a grid bound to it
// through a DataControl.
struct GridTest : ::testing::Test {
    void SetUp() override {
        file = fs::path(dir.path().toStdString()) / "lines.vdb";
        jet::Database db = jet::Database::Create(file);
        // Include is a Boolean field, filled with -1 and 0 below. The Kind of 9 on C3 lies outside
        // the list that one test gives column 4.
        db.CreateTable({"tLines",
                        {jet::FieldDef::AutoLong("RecID"), jet::FieldDef::Text("Code", 10),
                         jet::FieldDef::Integer("Qty"), jet::FieldDef::Boolean("Include"),
                         jet::FieldDef::Long("Kind"), jet::FieldDef::Text("Note", 50)},
                        {{"PrimaryKey", {"RecID"}, true, true}}});
        // Rows 2 and 3 are the same line twice: only RecID tells them apart.
        db.Execute(
            "INSERT INTO tLines (Code, Qty, Include, Kind, Note) VALUES "
            "('A1', 1, -1, 1, 'first'), ('B2', 2, 0, 2, 'twin'), ('B2', 2, 0, 2, 'twin'), "
            "('C3', 3, -1, 9, 'Abc def')",
            jet::dbFailOnError);
        db.Close();
        open();
    }
    // Can be called again after grid and data are reset, to reopen the same file. Ordering by Code
    // puts A1 at grid row 1, the B2 twins at rows 2 and 3, and C3 at row 4. RecID is selected
    // last, so it is grid column 6 and is not among the editable columns 1 to 5.
    void open() {
        data = std::make_unique<DataControl>();
        grid = std::make_unique<Grid>();
        data->SetDatabaseName(file.string());
        data->SetRecordSource("SELECT Code, Qty, Include, Kind, Note, RecID FROM tLines ORDER BY Code");
        // Edits are written to tLines by RecID, which is what keeps the two identical B2 lines
        // apart.
        data->SetBaseTable("tLines", {"RecID"});
        grid->SetDataSource(data.get());
        grid->SetEditable(true);
        for (int c = 1; c <= 5; ++c) grid->SetColEditable(c, true);
        grid->SetErrorTitle("Title of text 1");
        data->Refresh();
    }
    // Grid row 0 is the fixed header, so grid row r is model row r - 1. The column passes
    // unchanged, column 0 being the selector. For example, cell(3, 2) is model index (2, 2), the
    // second B2 line's Qty.
    QModelIndex cell(int row, int col) const { return grid->Model().index(row - 1, col); }

    // Declared first, so it is destroyed last, after the grid and DataControl that use the file
    // inside it.
    QTemporaryDir dir;
    fs::path file;
    std::unique_ptr<DataControl> data;
    std::unique_ptr<Grid> grid;
    // The callback turns anything ScriptedUi reports into a test failure. scoped is declared after
    // ui, so it is destroyed before it.
    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << what; }};
    forms::ScopedUi scoped{ui};
};

}  // namespace

TEST_F(GridTest, ShowsTheRowsWithFixedHeaderRowAndSelectorColumn) {
    // Five rows are the header plus the four records. Seven columns are the selector column plus
    // the six selected fields.
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->Cols(), 7);
    EXPECT_EQ(grid->TextMatrix(0, 1), "Code");
    EXPECT_EQ(grid->TextMatrix(1, 1), "A1");
    EXPECT_EQ(grid->TextMatrix(4, 5), "Abc def");
    // The current row starts on the first record, just below the header.
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridTest, AnEditIsWrittenByKeyIntoThatOneOfTwoIdenticalLines) {
    int afterRow = -1, afterCol = -1;
    QObject::connect(grid.get(), &Grid::AfterEdit, [&](int r, int c) {
        afterRow = r;
        afterCol = c;
    });
    // The RecID of grid row 3, read before the edit, picks out the second B2 line in the file.
    const std::string secondId = grid->TextMatrix(3, 6);
    ASSERT_TRUE(grid->Model().setData(cell(3, 2), QString("7"), Qt::EditRole));
    // AfterEdit reports grid coordinates, row 3, not the model's row 2.
    EXPECT_EQ(afterRow, 3);
    EXPECT_EQ(afterCol, 2);
    EXPECT_EQ(grid->TextMatrix(3, 2), "7");
    EXPECT_EQ(grid->TextMatrix(2, 2), "2");
    EXPECT_EQ(sqlValue(file, "SELECT Qty FROM tLines WHERE RecID = " + secondId), "7");
    // Both B2 lines stay in the file, and only one of them changed.
    EXPECT_EQ(sqlValue(file, "SELECT group_concat(Qty) FROM tLines WHERE Code = 'B2'"), "2,7");

    // Closed and opened again, the edit is there.
    grid.reset();
    // The grid was given data.get(), so it is gone before the DataControl it pointed to.
    data.reset();
    // open() builds a new DataControl and grid over the same file, so the value is read from the
    // file again.
    open();
    EXPECT_EQ(grid->TextMatrix(3, 2), "7");
}

TEST_F(GridTest, CheckCellsStoreMinusOneAndZero) {
    // Checking grid row 2, column 3 through the model writes -1 to Include in the line with that
    // row's RecID.
    ASSERT_TRUE(grid->Model().setData(cell(2, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(sqlValue(file, "SELECT Include FROM tLines WHERE RecID = " + grid->TextMatrix(2, 6)), "-1");
    EXPECT_EQ(grid->Cell(CellSetting::Checked, 2, 3).toInteger(), forms::kChecked);

    // Every row at once, in one statement.
    grid->SetCell(CellSetting::Checked, 1, 3, Variant(int16_t{forms::kUnchecked}), grid->Rows() - 1);
    // The last argument of SetCell is the end row. Going from row 1 to Rows() - 1 = 4 covers all
    // four records, so every Include becomes 0.
    EXPECT_EQ(sqlValue(file, "SELECT count(*) FROM tLines WHERE Include = 0"), "4");
    // Rows 2 to 3 are the two B2 lines, RecID 2 and 3. In RecID order the file then reads 0 for
    // A1, -1 and -1 for the twins, and 0 for C3.
    grid->SetCell(CellSetting::Checked, 2, 3, Variant(int16_t{forms::kChecked}), 3);
    EXPECT_EQ(sqlValue(file, "SELECT group_concat(Include) FROM (SELECT Include FROM tLines ORDER BY RecID)"),
              "0,-1,-1,0");
    // Row 4, C3, lies past the end row 3 and stays unchecked.
    EXPECT_EQ(grid->Cell(CellSetting::Checked, 4, 3).toInteger(), forms::kUnchecked);
    // A column that is no check box has no check state.
    EXPECT_EQ(grid->Cell(CellSetting::Checked, 1, 2).toInteger(), 0);
}

TEST_F(GridTest, ADropDownListShowsTheTextAndStoresTheNumber) {
    // Column 4 is Kind. The list gives 1 the text One and 2 the text Two.
    grid->SetColComboList(4, "|#1;One|#2;Two");
    EXPECT_EQ(grid->TextMatrix(1, 4), "One");
    EXPECT_EQ(grid->TextMatrix(2, 4), "Two");
    EXPECT_EQ(grid->TextMatrix(4, 4), "9");  // a number not in the list shows as it is

    // The delegate is used directly, with a default style option, to get the editor for row 1's
    // Kind cell.
    forms::GridDelegate delegate(grid.get());
    // parent is declared before editor, so the unique_ptr deletes the editor first, while parent
    // still exists.
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, cell(1, 4)));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    delegate.setEditorData(combo, cell(1, 4));
    EXPECT_EQ(combo->currentText().toStdString(), "One");
    combo->setCurrentIndex(combo->findText("Two"));
    // Choosing Two writes its number, 2, to A1's Kind, and the cell then shows the text Two.
    delegate.setModelData(combo, &grid->Model(), cell(1, 4));
    EXPECT_EQ(sqlValue(file, "SELECT Kind FROM tLines WHERE Code = 'A1'"), "2");
    EXPECT_EQ(grid->TextMatrix(1, 4), "Two");
}

TEST_F(GridTest, ACellButtonReportsItsRowAndColumn) {
    grid->SetColComboList(5, "...");
    // The grid must be shown and exposed so that visualRect and the mouse click act on a real,
    // laid-out viewport.
    grid->resize(600, 300);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    int row = -1, col = -1;
    QObject::connect(grid.get(), &Grid::CellButtonClick, [&](int r, int c) {
        row = r;
        col = c;
    });
    const QRect r = grid->visualRect(cell(2, 5));
    // The click lands 3 pixels inside the right edge of row 2's Note cell, at its vertical centre.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 3, r.center().y()));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 5);
    EXPECT_FALSE(grid->Model().flags(cell(2, 5)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, FindRowHonoursStartCaseAndWholeText) {
    const struct {
        const char* text;
        int start, col;
        bool caseSensitive, wholeText;
        int row;
    } cases[] = {
        {"B2", 1, 1, false, true, 2},   {"B2", 3, 1, false, true, 3},      {"B2", 4, 1, false, true, -1},
        {"b2", 1, 1, false, true, 2},   {"b2", 1, 1, true, true, -1},      {"def", 1, 5, false, false, 4},
        {"def", 1, 5, false, true, -1}, {"ABC DEF", 1, 5, false, true, 4}, {"od", 0, 1, false, false, 0},
        {"od", 1, 1, false, false, -1}, {"zz", 1, 1, false, false, -1},
    };
    // Traced: B2 from row 3 finds row 3 itself, and from row 4 finds nothing, so the search does
    // not wrap. b2 matches only when case is ignored. def matches Abc def only as part of the
    // text. od from row 0 matches the header Code, and from row 1 matches nothing.
    for (const auto& c : cases)
        EXPECT_EQ(grid->FindRow(c.text, c.start, c.col, c.caseSensitive, c.wholeText), c.row)
            << c.text << " from " << c.start;
}

TEST_F(GridTest, AValueTheCellCannotTakeIsReportedAndTheStoredValueStays) {
    const struct {
        int col;
        const char* text;
    } cases[] = {{2, "abc"}, {2, "70000"}, {1, "ABCDEFGHIJKLMNOP"}};
    for (const auto& c : cases) {
        // Each refused value shows one message, answered here with OK.
        ui.queueAnswer(forms::MsgAnswer::OK);
        const std::string before = grid->TextMatrix(1, c.col);
        // A refusal is a false return, and the cell keeps its old text.
        EXPECT_FALSE(grid->Model().setData(cell(1, c.col), QString(c.text), Qt::EditRole)) << c.text;
        EXPECT_EQ(grid->TextMatrix(1, c.col), before);
    }
    ASSERT_EQ(ui.messages().size(), 3u);
    // The message carries the title set by SetErrorTitle in open().
    EXPECT_EQ(ui.messages()[0].title, "Title of text 1");
    EXPECT_EQ(ui.messages()[0].icon, forms::MsgIcon::Critical);
    // Neither Qty nor Code of A1 changed in the file.
    EXPECT_EQ(sqlValue(file, "SELECT Qty || Code FROM tLines WHERE Code = 'A1'"), "1A1");
    // Code of the grid gets the error itself.
    EXPECT_THROW(grid->SetTextMatrix(1, 2, "abc"), VbError);
}

TEST_F(GridTest, ALockedFileFailsTheEditAfterTheBusyWaitAndLosesNothing) {
    sqlite3* other = nullptr;
    // A second connection takes the write lock with BEGIN IMMEDIATE and holds an uncommitted
    // change to C3 while the grid tries to write.
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE tLines SET Note = 'held' WHERE Code = 'C3';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ui.queueAnswer(forms::MsgAnswer::OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(grid->Model().setData(cell(1, 2), QString("5"), Qt::EditRole));
    // The failure must come within ten seconds, so the wait on the busy file is bounded.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_EQ(ui.messages().size(), 1u);
    // The cell still shows the stored 1, not the refused 5.
    EXPECT_EQ(grid->TextMatrix(1, 2), "1");
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // After the commit, the other connection's change is in the file, so the failed edit cost it
    // nothing.
    EXPECT_EQ(sqlValue(file, "SELECT Note FROM tLines WHERE Code = 'C3'"), "held");
    // With the lock released, the same edit now succeeds.
    ASSERT_TRUE(grid->Model().setData(cell(1, 2), QString("5"), Qt::EditRole));
    EXPECT_EQ(sqlValue(file, "SELECT Qty FROM tLines WHERE Code = 'A1'"), "5");
}

TEST_F(GridTest, ASourceFailingPartWayLeavesNoRows) {
    // A source read whole (it selects no key) that fails after some rows: the
    // engine's error is raised, the grid then shows no rows, and a read of a
    // cell is an error, never a crash. abs() of the lowest 64-bit integer
    // fails on the last row only (Kind 9); the rows come in file order.
    data->SetRecordSource("SELECT Code, abs(-9223372036854775799 - Kind) AS Big FROM tLines");
    EXPECT_ANY_THROW(data->Refresh());
    EXPECT_EQ(data->RowCount(), 0);
    // Only the header row is left after the failed refresh.
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_THROW(data->Value(0, 0), VbError);
    // Setting the usual source back and refreshing brings the rows back, with C3 again at row 4.
    data->SetRecordSource("SELECT Code, Qty, Include, Kind, Note, RecID FROM tLines ORDER BY Code");
    data->Refresh();
    EXPECT_EQ(grid->TextMatrix(4, 1), "C3");
}

TEST_F(GridTest, OrderAndMembershipHoldUntilRefresh) {
    // A row no longer matching the source's condition stays listed.
    data->SetRecordSource(
        "SELECT Code, Qty, Include, Kind, Note, RecID FROM tLines WHERE Include <> 0 ORDER BY Code");
    // Only A1 and C3 have an Include other than 0, so the grid holds the header and two rows.
    data->Refresh();
    ASSERT_EQ(grid->Rows(), 3);
    // Unchecking A1 takes it out of the condition in the file, yet it stays at row 1.
    ASSERT_TRUE(grid->Model().setData(cell(1, 3), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), "A1");
    EXPECT_EQ(grid->Cell(CellSetting::Checked, 1, 3).toInteger(), forms::kUnchecked);
    // Only a refresh of the grid runs the source again and drops A1.
    grid->Refresh();
    EXPECT_EQ(grid->Rows(), 2);
}

TEST(GridLongList, OpeningAndScrollingToTheEndHoldAFewPagesOnly) {
    QTemporaryDir dir;
    const fs::path file = fs::path(dir.path().toStdString()) / "items.vdb";
    {
        jet::Database db = jet::Database::Create(file);
        db.CreateTable({"tItems",
                        {jet::FieldDef::Text("ItemKey", 20), jet::FieldDef::Text("ItemName", 100),
                         jet::FieldDef::Integer("Copies")},
                        {{"PrimaryKey", {"ItemKey"}, true, true}}});
        // Keys K000001 to K100000 are zero-padded, so their text order matches their number order.
        // Copies is i modulo 7.
        db.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO tItems SELECT printf('K%06d', i), 'Item ' || i, i % 7 FROM n",
            jet::dbFailOnError);
    }
    DataControl data;
    Grid grid;
    data.SetDatabaseName(file.string());
    data.SetRecordSource("SELECT ItemKey, ItemName, Copies FROM tItems ORDER BY ItemKey");
    data.SetBaseTable("tItems", {"ItemKey"});
    grid.SetDataSource(&data);
    grid.resize(500, 400);
    grid.show();
    data.Refresh();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // 100000 records plus the header row.
    EXPECT_EQ(grid.Rows(), 100001);
    // Moving to the last row and showing it, then processing events, makes the grid read the end
    // of the list.
    grid.SetRow(grid.Rows() - 1);
    grid.ShowCell(grid.Rows() - 1, 1);
    QApplication::processEvents();
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 2),
              sqlValue(file, "SELECT ItemName FROM tItems ORDER BY ItemKey DESC LIMIT 1"));
    // Grid row 50000 is the 50000th record, which is OFFSET 49999 in SQL.
    EXPECT_EQ(grid.TextMatrix(50000, 1),
              sqlValue(file, "SELECT ItemKey FROM tItems ORDER BY ItemKey LIMIT 1 OFFSET 49999"));
    // The most rows ever held at once stays within kPagesKept pages of kPageRows, though the list
    // has 100000.
    EXPECT_LE(data.PeakRowsHeld(), DataControl::kPageRows * DataControl::kPagesKept);
    EXPECT_GT(data.RowsHeld(), 0);
}

namespace {

std::string pdfText(const fs::path& pdf) {
    QProcess text;
    // Given "-", pdftotext writes the text to standard output. After 20 seconds or a failure to
    // start, whatever was read, possibly nothing, is returned.
    text.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    text.waitForFinished(20000);
    return text.readAllStandardOutput().toStdString();
}

}  // namespace

TEST_F(GridTest, PrintedRowsHoldTheVisibleColumns) {
    // Column 6 is RecID. Once hidden, it must not appear in the print.
    grid->SetColHidden(6, true);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const fs::path pdf = file.parent_path() / "grid.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // Printing goes straight to a PDF file, whose text pdftotext can read back.
    grid->PrintTo(printer);
    const std::string out = pdfText(pdf);
    for (const char* expected : {"Code", "Qty", "A1", "B2", "C3", "Abc def", "twin"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << " in " << out;
    EXPECT_EQ(out.find("RecID"), std::string::npos);
}

TEST_F(GridTest, PrintGridSendsTheRowsToThePrinter) {
    // The time in milliseconds makes the document name, and so the file name in the shared output
    // folder, differ from earlier runs.
    const std::string docName = "GridPrint" + std::to_string(QDateTime::currentMSecsSinceEpoch());
    ASSERT_TRUE(grid->PrintGrid(docName, false, "OrvilabPDF"));
    // The PDF printer writes the job into its output folder, named by the
    // document. (Its text is redrawn there as glyph pictures that text
    // extraction cannot read back; the text is checked on the direct PDF.)
    const fs::path folder = test::PdfFolder();
    fs::path pdf;
    // Polls every 100 ms for up to 600 rounds, about a minute, for a file whose name starts with
    // the document name.
    for (int i = 0; i < 600 && pdf.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // With an error code passed, a folder that does not exist yet ends the scan instead of
        // throwing.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().filename().string().starts_with(docName)) pdf = entry.path();
    }
    ASSERT_FALSE(pdf.empty()) << "no PDF in " << folder;
    // The file is matched as soon as it appears, and the pause gives its writing time to end
    // before pdfinfo reads it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(pdf.string())});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    // The four records fit on one page.
    EXPECT_TRUE(details.contains(QRegularExpression("Pages:\\s+1\\n"))) << details.toStdString();
    EXPECT_FALSE(pdfText(pdf).empty());
    // The job's file is removed so the shared folder does not pile up files across runs.
    fs::remove(pdf);
}
