// The item editor, the alternate keys editor and the scan positions editor on
// the items and main databases the imports made from the demo company, the
// expected rows read straight through SQLite.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>

#include "control/data/Shared.h"
#include "control/select/EditQueries.h"
#include "control/select/frmAccDef.h"
#include "control/select/frmAlterItems.h"
#include "control/select/frmEditItems.h"
#include "control/select/frmEditRanges.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/GridModel.h"
#include "tests/control/select/SelectFixture.h"
#include "tests/support/PdfQueue.h"

using namespace orvi;
using test::Rows;

namespace {

// Collects the text of one grid column from row 1 down, since row 0 holds the headers (read in the
// checks below), so the result has one entry per data row in the order shown.
std::vector<std::string> column(forms::Grid& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
    return out;
}

// Takes its argument by value and returns it sorted, so two row lists can be compared as sets when
// their order is not part of the check.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Each test starts from these five alternate keys. Between them they cover an item shared by two
// partners (A1000), a Null barcode, a quote and a percent sign in AlterNum, and three partners.
struct EditForms : test::SelectFormTest {
    // The DELETE runs first so the table holds exactly these five rows. DeleteAsksFirst counts on
    // that with its "5" and "4".
    void SetUp() override {
        // Alternate keys of a few partners, some sharing an item.
        test::Exec(Items(),
                   "DELETE FROM tAlterKeys;"
                   "INSERT INTO tAlterKeys (AccountKey, ItemKey, AlterNum, AlterBar) VALUES"
                   " ('C0001', 'A1000', 'X-1', '111'), ('C0001', 'A1001', 'X-2', '112'),"
                   " ('C0002', 'A1000', 'Y-1', NULL), ('C0003', 'A1002', 'it''s', '113'),"
                   " ('C0002', 'A1003', '50%', '114')");
    }
    // Sets a combo's ListIndex, with -1 meaning no entry chosen. An index below 0 addresses a
    // control that is not part of a control array. Otherwise it addresses element index of the
    // array, as with the two alternate key search combos.
    void pick(forms::Form f, const char* combo, int index, int listIndex) {
        (index < 0 ? f.control(combo) : f.control(combo, index))
            .setProperty("ListIndex", Variant(int16_t(listIndex)));
    }
};

}  // namespace

// Each case sets the search field, the search text, the sort field and the order, lists the items,
// and compares the grid with the same filter and order run straight on tItems.
TEST_F(EditForms, ItemsListedByFilterAndSort) {
    frmEditItems form;
    form.Show();
    forms::Form f = form.form();
    // Maps the sort combo's index to the tItems column behind it: 0 ItemKey, 1 ItemName, 2
    // BarCode.
    const char* fields[] = {"ItemKey", "ItemName", "BarCode"};
    // A part of a name and a part of a code that the demo company's items hold.
    const std::string nameValue =
        test::Value(Items(), "SELECT substr(ItemName, 2, 3) FROM tItems ORDER BY ItemKey LIMIT 1");
    // searchBy and sortBy use -1 for no choice. where is the condition the listing must match,
    // empty for all rows. orderBy is the order it must match.
    struct Case {
        int searchBy;
        std::string value;
        int sortBy, order;
        std::string where, orderBy;
    } cases[] = {
        {-1, "", -1, 0, "", "ItemKey"},
        {-1, "A1", -1, 0, "", "ItemKey"},    // a value without a field lists all
        {1, "", 1, 1, "", "ItemName DESC"},  // an empty value lists all
        {1, nameValue, 1, 0, "ItemName LIKE '%" + nameValue + "%'", "ItemName"},
        {0, "100", 0, 1, "ItemKey LIKE '%100%'", "ItemKey DESC"},
        {2, "0", 2, 0, "BarCode LIKE '%0%'", "BarCode"},
        {0, "it's", -1, 0, "ItemKey LIKE '%it''s%'", "ItemKey"},  // nothing breaks, nothing matches
        {1, "50%", -1, 0, "instr(ItemName, '50%') > 0", "ItemKey"},
        {0, "A1*0", 0, 0, "ItemKey GLOB '*A1*0*'", "ItemKey"},  // * is the editor's wildcard
    };
    // All cases run on one open form, so each case's result also shows that nothing stays behind
    // from the case before it.
    for (const auto& c : cases) {
        pick(f, "cmbItmSearchBy", -1, c.searchBy);
        f.control("txtItmSearchValue").setText(c.value);
        pick(f, "cmbItmSortBy", -1, c.sortBy);
        pick(f, "cmbItmSortOrder", -1, c.order);
        form.cmdShowItems_Click();
        // An empty condition adds no WHERE clause, so the expected query returns every item.
        const std::string where = c.where.empty() ? "" : " WHERE " + c.where;
        // Grid column of the sort field: ItemKey is shown in column 1, ItemName in 2 and BarCode
        // in 4. For example, sortBy 2 gives 4, sortBy 1 gives 2, and -1 falls back to the key in
        // column 1.
        const int sortCol = c.sortBy < 0 ? 1 : (c.sortBy == 2 ? 4 : c.sortBy + 1);
        const std::string sortField = c.sortBy < 0 ? "ItemKey" : fields[c.sortBy];
        // ifnull turns Null into '' because an empty cell reads back as empty text. Only the sort
        // column is queried, since rows that tie on it may come in any order.
        auto expected = Rows(
            Items(), "SELECT ifnull(" + sortField + ", '') FROM tItems" + where + " ORDER BY " + c.orderBy);
        // The sort column in grid order must equal the database's order for that field, which
        // checks the sort without fixing how ties are broken.
        EXPECT_EQ(column(form.VSEditItems(), sortCol), expected) << c.value << " " << c.orderBy;
        // The set of keys shown must equal the set the filter selects, which checks the filter
        // independently of the order.
        EXPECT_EQ(sorted(column(form.VSEditItems(), 1)),
                  sorted(Rows(Items(), "SELECT ItemKey FROM tItems" + where)))
            << c.value;
    }
    // None of the cases, including the quote, the percent sign and the asterisk, may raise a
    // message box.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(form.VSEditItems().TextMatrix(0, 1), "מפתח פריט");
}

// Edits typed into the grid must reach tItems without any save command, and must be shown again
// after the form is reopened and relisted.
TEST_F(EditForms, ItemEditsSurviveReopeningAndTheKeyStays) {
    frmEditItems form;
    form.Show();
    form.cmdShowItems_Click();
    forms::Grid& g = form.VSEditItems();
    ASSERT_GT(g.Rows(), 2);
    // The first row's key is kept so the stored row can be read back by key at the end.
    const std::string key = g.TextMatrix(1, 1);
    g.SetTextMatrix(1, 2, "Edited name");
    g.SetTextMatrix(1, 4, "7290000000001");
    // The model's flags show that the key column cannot be edited while the name column can, so
    // the key used to find the row cannot be changed through the grid.
    EXPECT_FALSE(g.Model().flags(g.Model().index(0, 1)) & Qt::ItemIsEditable);  // the item code
    EXPECT_TRUE(g.Model().flags(g.Model().index(0, 2)) & Qt::ItemIsEditable);
    // Showing and listing again reloads the grid from the database, so the edited name must come
    // from the stored row.
    form.Show();
    form.cmdShowItems_Click();
    EXPECT_EQ(form.VSEditItems().TextMatrix(1, 2), "Edited name");
    EXPECT_EQ(
        test::Value(Items(), "SELECT ItemName || '|' || BarCode FROM tItems WHERE ItemKey = '" + key + "'"),
        "Edited name|7290000000001");
}

// The alternate keys editor filters on up to two fields by exact equality, unlike the items
// editor. Each case is checked for the set of rows and for the order of the sort column.
TEST_F(EditForms, AlternateKeysByExactValues) {
    frmAlterItems form;
    form.Show();
    forms::Form f = form.form();
    // Maps the sort combo's index to the tAlterKeys column behind it, which is also the grid
    // column minus one.
    const char* fields[] = {"AccountKey", "ItemKey", "AlterNum", "AlterBar"};
    // Two filter slots, each a field index (-1 for none) and a value. A where of "0" expects an
    // empty grid.
    struct Case {
        int by0;
        std::string v0;
        int by1;
        std::string v1;
        int sortBy, order;
        std::string where, orderBy;
    } cases[] = {
        {0, "", 1, "", -1, 0, "", "AccountKey, ItemKey"},
        {0, "C0001", 1, "", -1, 0, "AccountKey = 'C0001'", "AccountKey, ItemKey"},
        {0, "C0002", 1, "A1000", 0, 0, "AccountKey = 'C0002' AND ItemKey = 'A1000'", "AccountKey, ItemKey"},
        {0, "C0001", 0, "C0002", -1, 0, "0", "AccountKey"},  // one field twice lists nothing
        {-1, "C0001", -1, "", 1, 1, "", "ItemKey DESC, ItemKey"},
        {2, "it's", 1, "", 2, 0, "AlterNum = 'it''s'", "AlterNum, ItemKey"},
        {2, "50%", 1, "", 3, 1, "AlterNum = '50%'", "AlterBar DESC, ItemKey"},
        {2, "X-*", 1, "", -1, 0, "0", "AccountKey"},  // exact: * is no wildcard
    };
    // The same open form is reused for every case, as in the items test.
    for (const auto& c : cases) {
        pick(f, "cmbAltSearchBy", 0, c.by0);
        f.control("txtAltSearchValue", 0).setText(c.v0);
        pick(f, "cmbAltSearchBy", 1, c.by1);
        f.control("txtAltSearchValue", 1).setText(c.v1);
        pick(f, "cmbAltSortBy", -1, c.sortBy);
        pick(f, "cmbAltSortOrder", -1, c.order);
        form.CmdShowAlterKeys_Click();
        const std::string where = c.where.empty() ? "" : " WHERE " + c.where;
        // A row is identified by its partner and item together, because neither is unique alone:
        // A1000 has two partners.
        std::string keys = "AccountKey || ',' || ItemKey";
        auto expected =
            Rows(Items(), "SELECT " + keys + " FROM tAlterKeys" + where + " ORDER BY " + c.orderBy);
        std::vector<std::string> shown;
        forms::Grid& g = form.VSAlterKeys();
        // Grid columns 1 and 2 hold the partner and the item, joined the same way as the expected
        // query.
        for (int r = 1; r < g.Rows(); ++r) shown.push_back(g.TextMatrix(r, 1) + "," + g.TextMatrix(r, 2));
        // The rows are compared as sets here; the order is checked separately below.
        EXPECT_EQ(sorted(shown), sorted(expected)) << c.where;
        // In the order asked for (rows equal in the sort fields in any order).
        const std::string sortField = c.sortBy < 0 ? "AccountKey" : fields[c.sortBy];
        // Example: the case {2, "50%", ..., 3, 1} sorts on AlterBar in grid column 4, descending.
        // Only C0002/A1003 has AlterNum '50%', so the column must be exactly {"114"}.
        EXPECT_EQ(column(g, c.sortBy < 0 ? 1 : c.sortBy + 1),
                  Rows(Items(), "SELECT ifnull(" + sortField + ", '') FROM tAlterKeys" + where +
                                    " ORDER BY " + c.orderBy))
            << c.where;
    }
    EXPECT_TRUE(ui.messages().empty());
}

// The barcode command writes its text to the selected rows only. It changes nothing when the text
// is empty or no row is selected.
TEST_F(EditForms, AlternateBarcodeOnTheSelectedRowsOnly) {
    frmAlterItems form;
    form.Show();
    forms::Form f = form.form();
    pick(f, "cmbAltSortBy", -1, -1);
    form.CmdShowAlterKeys_Click();  // C0001/A1000, C0001/A1001, C0002/A1000, C0002/A1003, C0003/A1002
    forms::Grid& g = form.VSAlterKeys();
    // A snapshot of every barcode in the grid's order, used to prove that the next two clicks
    // changed nothing.
    const auto before =
        Rows(Items(), "SELECT ifnull(AlterBar, '') FROM tAlterKeys ORDER BY AccountKey, ItemKey");

    // An empty box or no selection changes nothing.
    g.clearSelection();
    // A text with no selection changes nothing.
    f.control("txtAltBarCode").setText("999");
    form.cmdSetAltBar_Click();
    // A selection with empty text changes nothing.
    g.selectRow(0);
    f.control("txtAltBarCode").setText("");
    form.cmdSetAltBar_Click();
    EXPECT_EQ(Rows(Items(), "SELECT ifnull(AlterBar, '') FROM tAlterKeys ORDER BY AccountKey, ItemKey"),
              before);

    g.clearSelection();
    // Model rows 1 and 2 are the second and third rows listed above, C0001/A1001 and C0002/A1000,
    // so exactly those two must end up with '999'.
    g.selectionModel()->select(g.Model().index(1, 0),
                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    g.selectionModel()->select(g.Model().index(2, 0),
                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.control("txtAltBarCode").setText("999");
    form.cmdSetAltBar_Click();
    // The query also shows that the first row, C0001/A1000, kept its own barcode '111'.
    EXPECT_EQ(Rows(Items(),
                   "SELECT AccountKey || '/' || ItemKey FROM tAlterKeys WHERE AlterBar = '999' ORDER BY 1"),
              (std::vector<std::string>{"C0001/A1001", "C0002/A1000"}));
}

// Delete removes the current row only after a Yes to its question. A No leaves the table
// untouched.
TEST_F(EditForms, DeleteAsksFirst) {
    frmAlterItems form;
    form.Show();
    form.CmdShowAlterKeys_Click();
    forms::Grid& g = form.VSAlterKeys();
    // Grid row 2 is made current, and its partner and item are kept to show afterwards that
    // exactly this row went.
    g.SetRow(2);
    const std::string key = g.TextMatrix(2, 1) + "/" + g.TextMatrix(2, 2);
    const auto count = [&] { return test::Value(Items(), "SELECT count(*) FROM tAlterKeys"); };
    // Answers are used in order: the first click gets No, the second gets Yes.
    ui.queueAnswer(forms::MsgAnswer::No);
    form.DelAccountDef_Click();
    EXPECT_EQ(count(), "5");
    ui.queueAnswer(forms::MsgAnswer::Yes);
    form.DelAccountDef_Click();
    EXPECT_EQ(count(), "4");
    EXPECT_EQ(test::Value(Items(), "SELECT count(*) FROM tAlterKeys WHERE AccountKey || '/' || ItemKey = '" +
                                       key + "'"),
              "0");
    // Each click asks once, so two questions are recorded, the first with the Hebrew text and
    // title checked next.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "למחוק את השורה?");
    EXPECT_EQ(ui.messages()[0].title, "שימו לב");
    // A header row plus the four remaining rows: the grid is refreshed after the delete.
    EXPECT_EQ(g.Rows(), 5);
}

// Initialize all sets every FromIndx to 0 at once, without asking. An edit typed into the grid is
// written to tWizFileRanges straight away.
TEST_F(EditForms, InitializeAllResetsEveryScanStart) {
    // Gives every row a nonzero FromIndx and a LastIndx of 99 plus its id, so the reset is visible
    // and LastIndx can be checked for staying put.
    test::Exec(Main(), "UPDATE tWizFileRanges SET FromIndx = 100 + WizFileID, LastIndx = 99 + WizFileID");
    frmEditRanges form;
    form.Show();
    forms::Grid& g = form.VSEditRange();
    // One grid row for each tWizFileRanges row, plus the header.
    ASSERT_EQ(g.Rows() - 1, std::stoi(test::Value(Main(), "SELECT count(*) FROM tWizFileRanges")));
    EXPECT_EQ(g.TextMatrix(0, 3), "משיכה הבאה החל מתנועה");
    // The next start of one kind edited by hand.
    g.SetTextMatrix(1, 3, "42");
    // The typed 42 is already stored in the first row by WizFileID before any other command runs.
    EXPECT_EQ(test::Value(Main(), "SELECT FromIndx FROM tWizFileRanges ORDER BY WizFileID LIMIT 1"), "42");
    form.cmdNoneItems_Click();
    EXPECT_EQ(test::Value(Main(), "SELECT count(*) FROM tWizFileRanges WHERE FromIndx <> 0"), "0");
    // No LastIndx falls below 100 afterwards, so the command leaves LastIndx as it was set above
    // and resets only FromIndx.
    EXPECT_EQ(test::Value(Main(), "SELECT count(*) FROM tWizFileRanges WHERE LastIndx < 100"), "0");
    EXPECT_TRUE(ui.messages().empty());  // no question

    // With no rows it does nothing.
    test::Exec(Main(), "DELETE FROM tWizFileRanges");
    // Showing again reloads the now empty table, leaving only the header row. The command must
    // then run on an empty grid without failing.
    form.Show();
    form.cmdNoneItems_Click();
    EXPECT_EQ(form.VSEditRange().Rows(), 1);
}

// BuildAlterKeysQuery starts its condition with (1>0) and drops a filter whose value is empty. It
// doubles a quote inside a value. Sort index 1 with order 1 gives ItemKey DESC, followed by
// ItemKey as the tie breaker.
TEST(EditQueries, TypedValuesAreQuoted) {
    EXPECT_EQ(BuildAlterKeysQuery({AltFilter{0, "O'Neil"}, AltFilter{1, ""}}, 1, 1),
              "Select AccountKey, ItemKey, AlterNum, AlterBar From tAlterKeys Where (1>0) And AccountKey = "
              "'O''Neil' Order By ItemKey DESC, ItemKey");
}

// Scan positions decide where an import starts reading. After Initialize all, kinds 2 and 3 must
// read as many document headers as the temporary database held when the test began.
TEST_F(EditForms, AfterInitializeAllTheImportReadsEveryKindFromTheStart) {
    // One line per WizFileID holding its count of header rows, so both kinds are compared in one
    // list.
    const std::string perKind =
        "SELECT WizFileID || ':' || count(*) FROM tTempDocHeaders GROUP BY WizFileID ORDER BY 1";
    // Taken before anything is read, this is the full set expected once reading starts from the
    // beginning.
    const auto expected = Rows(TempDoc(), perKind);
    ASSERT_EQ(expected.size(), 2u);
    // Empties the document tables, reads kinds 2 and 3 with KeepScanPos set, and returns the
    // per-kind counts. The read therefore starts where tWizFileRanges says, as the two outcomes
    // below show.
    const auto readKinds = [&] {
        test::Exec(TempDoc(), "DELETE FROM tTempDocLines; DELETE FROM tTempDocHeaders");
        jet::Database tempDb = jet::Database::Open(TempDoc());
        ado::Connection company;
        company.open(test::companyConnString(Demo()), 60);
        test::RecordingProgress progress;
        for (int16_t kind : {2, 3}) {
            DocReadArgs a;
            a.DocKind = kind;
            a.FromDate = 46296;
            a.ToDate = 46387;
            a.SBOVer = 4;
            a.AddressFrom = 3;
            a.KeepScanPos = true;
            ReadSBODocuments(tempDb, company, a, DocImportOptions{}, progress, progress.Answers({}));
        }
        // The Jet handle is closed before the file is read with SQLite, so both never hold the
        // file at once.
        tempDb.Close();
        return Rows(TempDoc(), perKind);
    };
    // Every kind's scan has passed the last document: nothing is read.
    test::Exec(Main(), "UPDATE tWizFileRanges SET FromIndx = 1000000000");
    EXPECT_TRUE(readKinds().empty());
    frmEditRanges form;
    form.Show();
    // Initialize all and then Close, the same steps a user takes, before reading again.
    form.cmdNoneItems_Click();
    form.cmdClose_Click();
    EXPECT_EQ(readKinds(), expected);
}

TEST_F(EditForms, PrintsTheListUnderItsDocumentName) {
    frmAlterItems form;
    form.Show();
    form.CmdShowAlterKeys_Click();
    // Files stamped from two seconds before the print onward count as this job's output, which
    // keeps older PDFs in the folder from matching.
    const auto since = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
    // Prints through the named PDF printer. The false argument is passed as the command's first
    // parameter.
    ASSERT_TRUE(form.cmdPrintAltKeys_Click(false, "OrvilabPDF"));
    // The job is looked up by the document name "Alternate_items" that the print gives it.
    const std::filesystem::path pdf = test::WaitForPdfJob("Alternate_items", since);
    ASSERT_FALSE(pdf.empty()) << "no PDF in " << test::PdfFolder();
    // The PDF is removed so it cannot match a later run's search.
    std::filesystem::remove(pdf);
}

// LangIndex 1 switches titles, grid headers, combo lists and captions to English. Each form is
// shown (and listed where needed) so its texts are filled before they are read.
TEST_F(EditForms, EnglishTexts) {
    shared().LangIndex = 1;
    frmEditItems items;
    items.Show();
    items.cmdShowItems_Click();
    EXPECT_EQ(items.windowTitle().toStdString(), "Edit items");
    EXPECT_EQ(items.VSEditItems().TextMatrix(0, 1), "Item Code");
    EXPECT_EQ(items.VSEditItems().TextMatrix(0, 5), "Price");
    EXPECT_EQ(items.form().control("cmbItmSearchBy").list(2), "Bar-code");
    EXPECT_EQ(items.form().control("cmdShowItems").caption(), "Show lines");

    frmAlterItems keys;
    keys.Show();
    keys.CmdShowAlterKeys_Click();
    EXPECT_EQ(keys.windowTitle().toStdString(), "Alternate items");
    EXPECT_EQ(keys.VSAlterKeys().TextMatrix(0, 1), "Biz Partner");
    EXPECT_EQ(keys.form().control("cmbAltSearchBy", 1).list(3), "Alt.Barcode");
    EXPECT_EQ(keys.form().control("cmbAltSortOrder").list(1), "Down");
    EXPECT_EQ(keys.form().control("cmdSetAltBar").caption(), "Set Alt. Barcode");

    frmEditRanges ranges;
    ranges.Show();
    EXPECT_EQ(ranges.windowTitle().toStdString(), "Documents special numerators");
    EXPECT_EQ(ranges.VSEditRange().TextMatrix(0, 3), "Next scan start");
    EXPECT_EQ(ranges.form().control("cmdNoneItems").caption(), "Initialize all");
    EXPECT_TRUE(ui.messages().empty());
}

// Each editor, once closed, must leave its database free and must show the same row count when
// opened again. After that the items database can be deleted and built anew.
TEST_F(EditForms, ClosedEditorsLeaveTheirFilesFreeAndShowTheirRowsWhenOpenedAgain) {
    // The card keeps the editors; closed, they must not hold the files that
    // an import with cleaning or a document preparation deletes and builds anew.
    test::Exec(Items(), "INSERT INTO tAccountDef (AccountKey, LabelName) VALUES ('C0001', 'a.lbl')");
    frmEditItems items;
    frmAlterItems keys;
    frmAccDef accounts;
    frmEditRanges ranges;
    struct Case {
        const char* name;
        QDialog& form;
        std::function<forms::Grid&()> show;  // opens the form, returns the grid with its rows
        std::string file;
    } cases[] = {
        {"items", items,
         [&]() -> forms::Grid& {
             items.Show();
             items.cmdShowItems_Click();
             return items.VSEditItems();
         },
         Items()},
        {"alternate keys", keys,
         [&]() -> forms::Grid& {
             keys.Show();
             keys.CmdShowAlterKeys_Click();
             return keys.VSAlterKeys();
         },
         Items()},
        {"account definitions", accounts,
         [&]() -> forms::Grid& {
             accounts.Show();
             return accounts.VSAccountDef();
         },
         Items()},
        {"scan positions", ranges,
         [&]() -> forms::Grid& {
             ranges.Show();
             return ranges.VSEditRange();
         },
         Main()},
    };
    // Opening, closing, reopening and closing again checks that the file is released after a first
    // opening and after a reopening alike.
    for (const Case& c : cases) {
        const int rows = c.show().Rows();
        ASSERT_GT(rows, 1) << c.name;
        // reject closes the dialog the way its close buttons do, so the check right after covers
        // that path.
        c.form.reject();  // what the close button and the window's button do
        EXPECT_FALSE(jet::DatabaseInUse(c.file)) << c.name;
        EXPECT_EQ(c.show().Rows(), rows) << c.name;
        c.form.reject();
        EXPECT_FALSE(jet::DatabaseInUse(c.file)) << c.name;
    }
    // The items database is built anew by its creator.
    EXPECT_NO_THROW(DeleteOldDatabase(Items()));
    EXPECT_FALSE(CreateItemsDB(Items()).empty());
    EXPECT_TRUE(ui.messages().empty());
}
