// The label program choice on the real card, the file dialogs through the
// scripted user, and the grid captions on a real table view in both languages.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <map>

#include "control/card/MainCard.h"
#include "control/data/GridCaptions.h"
#include "control/data/LabelProgramChoice.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/Shared.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/jet/Database.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/support/QtApplication.h"

using namespace orvi;

namespace {

// Fixture shared by the label tests. The scripted user is given a callback that records a test
// failure naming the dialog, so a dialog the test did not queue an answer for fails the test
// instead of passing silently.
struct LabelProgramTest : ::testing::Test {
    LabelProgramTest() : ui([](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }) {
        // The shared state is reset here and again in the destructor, because tests set LangIndex
        // on it and that value would otherwise carry into the next test.
        shared() = SharedState{};
    }
    ~LabelProgramTest() override { shared() = SharedState{}; }
    forms::Form form() { return card.Controls(); }
    // Clears all five OptOLE elements and then sets the chosen one. A negative element leaves none
    // set, which the last row of the option table uses to expect code 0.
    void choose(int element) {
        for (int i = 0; i < 5; ++i) form().control("OptOLE", i).setProperty("Value", Variant(false));
        if (element >= 0) form().control("OptOLE", element).setProperty("Value", Variant(true));
    }
    MainCard card;
    forms::ScriptedUi ui;
};

}  // namespace

// Each row picks an option, checks the code read back from the card, then opens the label file
// dialog and the program dialog with queued answers. It checks the filters both dialogs were
// given.
TEST_F(LabelProgramTest, TheChosenOptionGivesTheProgramsCodeAndItsDialogs) {
    // Element of OptOLE, code, label file filter, program filter.
    const struct {
        int element;
        int16_t code;
        const char* files;
        const char* programs;
    } rows[] = {
        {0, 5, "All Files (*.*)|*.*|NiceLabel Files (*.lbl)|*.lbl",
         "All Software (*.exe)|*.exe|NiceLabel Software|Nice3.exe"},
        {1, 2, "All Files (*.*)|*.*|CodeSoft Files (*.lab)|*.lab",
         "All Software (*.exe)|*.exe|CodeSoft Software|Lppa.exe"},
        {2, 4, "All Files (*.*)|*.*|BarTender Files (*.btw)|*.btw",
         "All Software (*.exe)|*.exe|BarTender Software|Bartend.exe"},
        {3, 6, "", ""},
        {4, 7, "All Files (*.*)|*.*|FastLabel Files (*.lbl)|*.lbl",
         "All Software (*.exe)|*.exe|FastLabel Software|fastlbl.exe"},
        {-1, 0, "", ""},
    };
    // The loop goes through every row on the same fixture. Each row sets all five options again,
    // so the previous row's choice never stays selected.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.element);
        choose(r.element);
        EXPECT_EQ(GetLabelSoftwareType(form()), r.code);
        ui.queueFile("/labels/a.lbl");
        EXPECT_EQ(SelectLabelFile(r.code, ui), "/labels/a.lbl");
        ui.queueFile("/opt/prog");
        EXPECT_EQ(SelectLabelSoftware(form(), ui), "/opt/prog");
        // The list holds every dialog opened so far across all rows. The label file dialog is
        // therefore second to last and the program dialog is last; the size check guards that
        // indexing.
        const auto& asked = ui.fileDialogs();
        ASSERT_GE(asked.size(), 2u);
        EXPECT_EQ(asked[asked.size() - 2].filter, r.files);
        EXPECT_EQ(asked.back().filter, r.programs);
        // Index 2 picks the second description|pattern pair of the filter string, which is the
        // program's own entry rather than All Software.
        EXPECT_EQ(asked.back().filterIndex, 2);
        EXPECT_FALSE(asked.back().save);
    }
    // Code 21 is not one of the program codes above, yet SelectLabelFile still opens a dialog,
    // here with a sound file filter.
    ui.queueFile("/sounds/ding.wav");
    EXPECT_EQ(SelectLabelFile(21, ui), "/sounds/ding.wav");
    EXPECT_EQ(ui.fileDialogs().back().filter, "All Files (*.*)|*.*|Sound files (*.wav)|*.wav");
    EXPECT_EQ(ui.fileDialogs().back().filterIndex, 2);
}

// A cancelled dialog (nullopt) and an empty answer both come back as an empty string. Option 2 is
// chosen so the program dialog has a real filter to show.
TEST_F(LabelProgramTest, CancelOrAnEmptyChoiceGivesNothing) {
    choose(2);
    ui.queueFile(std::nullopt);
    EXPECT_EQ(SelectLabelFile(4, ui), "");
    ui.queueFile(std::string());
    EXPECT_EQ(SelectLabelSoftware(form(), ui), "");
}

// QtNameFilters turns each description|pattern pair into one Qt filter string. The pattern list is
// appended in brackets, with semicolons turned into spaces, as the CodeSoft entry shows.
TEST(FileFilters, AllFilesMatchesEveryNameAsItDid) {
    const std::vector<std::string> filters =
        forms::QtNameFilters("All Files (*.*)|*.*|CodeSoft Files (*.lab)|*.lab;*.LAB");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[1], "CodeSoft Files (*.lab) (*.lab *.LAB)");
    // What Qt's dialog takes as the patterns: the last bracketed part.
    auto patterns = [](const std::string& f) {
        const QString s = QString::fromStdString(f);
        // Takes the text between the last '(' and the closing ')' at the end. For example,
        // "CodeSoft Files (*.lab) (*.lab *.LAB)" gives "*.lab *.LAB", which splits into two
        // patterns.
        const qsizetype open = s.lastIndexOf('(');
        return s.mid(open + 1, s.size() - open - 2).split(' ');
    };
    // The All Files entry must accept names with no dot and with several dots.
    for (const char* name : {"README", "label.lab", "a.b.c"})
        EXPECT_TRUE(QDir::match(patterns(filters[0]), name)) << name;
    EXPECT_FALSE(QDir::match(patterns(filters[1]), "README"));
}

namespace {

// A table view with the grid operations the caption procedures use, over a
// model of plain cells; the first FixedCols columns are fixed.
class TableGrid : public QTableView {
public:
    // Every cell gets the text "v" plus its column number, so each column has content for sizing.
    // The view is given a fixed size before the tests read any widths.
    TableGrid(int cols, int fixed, int rows = 3) : model_(rows, cols), fixed_(fixed) {
        setModel(&model_);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) model_.setItem(r, c, new QStandardItem(QString("v%1").arg(c)));
        resize(900, 300);
    }
    int Cols() const { return model_.columnCount(); }
    int FixedCols() const { return fixed_; }
    // Only row 0, the header row, can be written. Any other row or a column outside the model
    // throws VbError 381, and the narrow-grid test relies on that throw.
    void SetTextMatrix(int row, int col, const std::string& text) {
        if (row != 0 || col < 0 || col >= Cols()) throw VbError(381, "Subscript out of range");
        model_.setHeaderData(col, Qt::Horizontal, QString::fromStdString(text));
    }
    std::string Header(int col) const {
        return model_.headerData(col, Qt::Horizontal).toString().toStdString();
    }
    // Records the code and aligns every cell in the column. Codes whose value divided by 3 is 2
    // (6, 7 and 8) align right; all others align left. For example, 7/3 = 2 gives right, and 1/3 =
    // 0 gives left.
    void SetColAlignment(int col, int code) {
        alignment_[col] = code;
        for (int r = 0; r < model_.rowCount(); ++r)
            model_.item(r, col)->setTextAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                                                  (code / 3 == 2 ? Qt::AlignRight : Qt::AlignLeft));
    }
    // A column that was never aligned reports 9. The tests use that value to show a column was
    // left untouched.
    int ColAlignment(int col) const { return alignment_.count(col) ? alignment_.at(col) : 9; }
    void AutoSize(int col) { resizeColumnToContents(col); }

private:
    QStandardItemModel model_;
    int fixed_;
    std::map<int, int> alignment_;
};

}  // namespace

// For each language: column 2 of the edit grid is shrunk to 3 pixels first, so only the caption
// procedure's sizing can make it wide enough for its header. Hebrew expects alignment code 7 and
// English expects 1.
TEST_F(LabelProgramTest, GridCaptionsFollowTheLanguageAndSizeTheColumns) {
    const struct {
        int16_t lang;
        std::vector<std::string> edit, alter;
        int editAlignment;
    } rows[] = {
        {0,
         {"מפתח פריט", "שם פריט", "מידה", "ברקוד", "מחיר"},
         {"לקוח/ספק", "מפתח פריט", "מפתח חליפי", "ברקוד חליפי"},
         7},
        {1,
         {"Item Code", "Item Name", "Unit", "Barcode", "Price"},
         {"Biz Partner", "Item Code", "Alt.Item Code", "Alt.BarCode"},
         1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lang);
        shared().LangIndex = r.lang;
        TableGrid edit(6, 1);
        edit.setColumnWidth(2, 3);
        SetEditItemsCaptions(edit);
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(edit.Header(c), r.edit[c - 1]);
            EXPECT_EQ(edit.ColAlignment(c), r.editAlignment);
        }
        EXPECT_EQ(edit.ColAlignment(0), 9) << "the fixed column keeps its alignment";
        EXPECT_GE(edit.columnWidth(2),
                  edit.horizontalHeader()->fontMetrics().horizontalAdvance(QString::fromStdString(r.edit[1])))
            << "sized to its header";

        // The alternate-items grid has four captions after one fixed column, and it is
        // right-aligned whatever the language.
        TableGrid alter(5, 1);
        SetAlterItemsCaptions(alter);
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(alter.Header(c), r.alter[c - 1]);
            EXPECT_EQ(alter.ColAlignment(c), 7) << "right-aligned in both languages";
        }
    }
}

// When all six columns are fixed, the captions are still written, but every width stays at 40 and
// every alignment stays at 9. A three-column grid is too small for the four alternate captions, so
// writing a header throws.
TEST_F(LabelProgramTest, AGridOfFixedColumnsGetsItsCaptionsOnlyAndOneWithoutThemFails) {
    shared().LangIndex = 1;
    TableGrid fixed(6, 6);
    for (int c = 0; c < 6; ++c) fixed.setColumnWidth(c, 40);
    SetEditItemsCaptions(fixed);
    EXPECT_EQ(fixed.Header(5), "Price");
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(fixed.columnWidth(c), 40);
        EXPECT_EQ(fixed.ColAlignment(c), 9);
    }
    TableGrid narrow(3, 1);
    EXPECT_THROW(SetAlterItemsCaptions(narrow), VbError);
}

// Same caption procedure on a data-bound grid over a freshly created items database. The inserted
// item name is long, so its content, not its header, decides the width of column 2.
TEST_F(LabelProgramTest, TheItemEditingGridOfTheItemsDatabaseGetsItsCaptions) {
    forms::ScopedUi scoped(ui);
    test::TempFolder folder;
    const std::string items = (folder / "zurivor.vdb").string();
    // A non-empty result from CreateItemsDB is taken as the database having been created.
    ASSERT_FALSE(CreateItemsDB(items).empty());
    {
        // The inner scope ends this Database object before the data control opens the same file.
        jet::Database db = jet::Database::Open(items);
        db.Execute(
            "INSERT INTO tItems (ItemKey, ItemName, Unit, BarCode, Price) VALUES ('A1', 'A name long "
            "enough to be wider than any header of the grid', 'u', '7290011000015', 12.5)",
            jet::dbFailOnError);
    }
    for (int16_t lang : {0, 1}) {
        SCOPED_TRACE(lang);
        shared().LangIndex = lang;
        forms::DataControl data;
        forms::Grid grid;
        data.SetDatabaseName(items);
        data.SetRecordSource(
            "SELECT ItemKey, ItemName, Unit, BarCode, Price FROM tItems ORDER BY tItems.Itemkey");
        data.SetBaseTable("tItems", {"ItemKey"});
        grid.SetDataSource(&data);
        data.Refresh();
        grid.SetColWidth(2, 300);
        // The fixed column's alignment is read before the captions are set, so the test can show
        // the procedure leaves it as it was.
        const int fixedAlignment = grid.ColAlignment(0);
        SetEditItemsCaptions(grid);
        // Indexes into the language text table for the five captions. The expected headers
        // therefore come from LangText in the current language, not from literal strings.
        const int texts[] = {14, 15, 20, 21, 22};
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(grid.TextMatrix(0, c), LangText(texts[c - 1]));
            EXPECT_EQ(grid.ColAlignment(c), lang == 0 ? 7 : 1);
        }
        EXPECT_EQ(grid.ColAlignment(0), fixedAlignment);
        EXPECT_GT(grid.ColWidth(2), 300) << "sized to the long name";
    }
}
