// The item selection form on the items the item import read from the demo
// company, and the product-tree marking through the SQLite ODBC driver.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "control/data/OperationError.h"
#include "control/select/ItemsQuery.h"
#include "control/select/MarkTreeItemsBySBO.h"
#include "control/select/frmSelectItem.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/GridModel.h"
#include "platform/jet/Database.h"
#include "platform/settings/SettingsStore.h"
#include "tests/control/select/SelectFixture.h"
#include "tests/platform/ado_test_servers.h"

using namespace orvi;
using forms::CellSetting;
using test::Rows;
using test::Value;

namespace {

// The card's callbacks record the sort field and direction found in shared() at the moment the
// form calls back. This shows which print order the form left before each call.
struct RecordingCard : CardCallbacks {
    std::vector<std::string> calls;
    void cmdPreview_Click(int16_t index) override {
        calls.push_back("preview " + std::to_string(index) + " " + shared().ItemsOrderField + " " +
                        shared().ItemsOrderDir);
    }
    void cmdPrintItmes_Click() override {
        calls.push_back("print " + shared().ItemsOrderField + " " + shared().ItemsOrderDir);
    }
};

class SelectItems : public test::SelectFormTest {
protected:
    SelectItems() {
        // Three ticked items, stamped in an order of their own.
        third = Value(Items(), "SELECT min(ItemKey) FROM tItems WHERE ItemKey > 'A00099'");
        // The stamps 46301, 46300 and 46299 give the three ticked items an order by LastUpdate:
        // A00007, then third, then A00210.
        test::Exec(Items(),
                   "UPDATE tItems SET PrintLabel = -1, LastUpdate = 46300 WHERE ItemKey = '" + third +
                       "';"
                       "UPDATE tItems SET PrintLabel = -1, LastUpdate = 46301 WHERE ItemKey = 'A00007';"
                       "UPDATE tItems SET PrintLabel = -1, LastUpdate = 46299 WHERE ItemKey = 'A00210';");
    }
    frmSelectItem& show() {
        form = std::make_unique<frmSelectItem>();
        form->Show();
        return *form;
    }
    forms::Form controls() { return form->form(); }
    // Column 1 holds the item key; row 0 is the title row, so reading starts at 1.
    std::vector<std::string> listed(int col = 1) {
        std::vector<std::string> out;
        forms::Grid& g = form->VSSelectItems();
        for (int r = 1; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
        return out;
    }
    // This calls the widget's click slot through Qt's meta-object system, so a button is pressed
    // by its control name without a direct handle to it.
    void click(const char* name) {
        controls().control(name).widget()->metaObject()->invokeMethod(controls().control(name).widget(),
                                                                      "click");
    }
    // Listed keys that are not ticked in the file.
    std::vector<std::string> unticked() {
        std::vector<std::string> out;
        // Reads PrintLabel for each listed key; keys whose field reads 0 are kept, and sorting
        // them makes the result independent of the grid order.
        for (const std::string& k : listed())
            if (Value(Items(), "SELECT PrintLabel FROM tItems WHERE ItemKey = '" + quoted(k) + "'") == "0")
                out.push_back(k);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Doubles each apostrophe so a key can sit in an SQL literal: TK'02 becomes TK''02.
    static std::string quoted(const std::string& k) {
        std::string out;
        for (char c : k) {
            if (c == '\'') out += '\'';
            out += c;
        }
        return out;
    }
    std::string third;  // the third ticked item, beyond the filter of the tests
    std::unique_ptr<frmSelectItem> form;
    RecordingCard card;
};

}  // namespace

TEST_F(SelectItems, TheItemQueryListsWhatItsArgumentsSay) {
    // This clause is added to the query text as it stands, which is why it begins with And and
    // names the table.
    const std::string filter = " And tItems.ItemKey <= 'A00050'";
    const long all = std::stol(Value(Items(), "SELECT count(*) FROM tItems"));
    const long filtered =
        std::stol(Value(Items(), "SELECT count(*) FROM tItems WHERE ItemKey <= 'A00050' OR PrintLabel <> 0"));
    const struct {
        const char* number;
        long limit;
    } numbers[] = {{"", 500}, {"abc", 500}, {"-5", 500}, {"20", 20}, {"2.5", 500}, {" 7 ", 7}};
    for (const auto& n : numbers)
        for (bool onlyMarked : {false, true})
            for (const std::string& f : {std::string(), filter})
                for (int sortBy = 0; sortBy <= 2; ++sortBy)
                    for (int order = 0; order <= 1; ++order) {
                        // The loops try every combination of count, marked-only, filter, sort
                        // column (0 to 2) and direction (0 ascending, 1 descending), with the last
                        // flag always false.
                        const std::string q = BuildItemsQuery(f, onlyMarked, sortBy, order, false, n.number);
                        const auto rows =
                            Rows(Items(), "SELECT ItemKey, PrintLabel, ItemName FROM (" + q + ")");
                        // Marked-only lists just the three stamped items. Otherwise the list holds
                        // every item, or with the filter, the items it matches plus the ticked
                        // ones.
                        const long matching = onlyMarked ? 3 : f.empty() ? all : filtered;
                        // Each query must return the smaller of the matching count and the limit,
                        // so the limit 7 with the marked-only option still gives 3 rows.
                        ASSERT_EQ(static_cast<long>(rows.size()), std::min(matching, n.limit)) << q;
                        // Ticked rows first, then the sort column in the direction asked.
                        std::vector<std::string> keys;
                        for (size_t i = 0; i < rows.size(); ++i) {
                            // A ticked row reads -1 between its key and its name, so "|-1|" marks
                            // it in the joined text.
                            const bool ticked = rows[i].find("|-1|") != std::string::npos;
                            // Whenever three or more rows come back, the first three must be the
                            // ticked items, whatever the sort.
                            if (i < 3 && rows.size() >= 3) {
                                EXPECT_TRUE(ticked) << q << " row " << i;
                            }
                            if (!ticked) keys.push_back(rows[i].substr(0, rows[i].find('|')));
                        }
                        // Only sort 0, by key, is checked for order. The unticked keys must rise,
                        // or with direction 1 fall.
                        if (sortBy == 0) {
                            auto sorted = keys;
                            std::sort(sorted.begin(), sorted.end());
                            if (order == 1) std::reverse(sorted.begin(), sorted.end());
                            EXPECT_EQ(keys, sorted) << q;
                        }
                    }
    // Ticked rows come first in both directions of the marking time too.
    const auto down = Rows(Items(), BuildItemsQuery("", true, 2, 1, false, ""));
    // The expected row repeats every column of the item query, so the comparison also checks the
    // fields selected and their order.
    EXPECT_EQ(down,
              Rows(Items(),
                   "SELECT ItemKey, PrintLabel, Copies, ItemName, BarCode, Price, SuppCatNum FROM tItems "
                   "WHERE ItemKey IN ('A00007', '" +
                       third + "', 'A00210') ORDER BY LastUpdate DESC"));
}

TEST_F(SelectItems, ShowSelectedListsEveryTickedItemWhateverTheFilter) {
    // The filter keeps keys up to A00050. The list must still hold the third ticked item that lies
    // beyond it.
    shared().ItemsFilter = " And tItems.ItemKey <= 'A00050'";
    show();
    EXPECT_EQ(std::to_string(listed().size()),
              Value(Items(), "SELECT count(*) FROM tItems WHERE ItemKey <= 'A00050' OR PrintLabel <> 0"));
    form->cmdShowMarked_Click();
    // Show marked drops the filter and lists exactly the three ticked items.
    EXPECT_EQ(listed(), (std::vector<std::string>{"A00007", third, "A00210"}));
}

TEST_F(SelectItems, TickAllAndNoneTouchTheListedRowsOnly) {
    show();
    // Ticked rows come first, so the 20 listed rows include the three stamped items and 17 others.
    controls().control("txtItemsNum").setText("20");
    form->cmdShowAll_Click();
    ASSERT_EQ(listed().size(), 20u);
    form->CmdAllItems_Click();
    // Select all ticks only the 20 listed rows; the four lowest keys, A00001 to A00004, are among
    // them.
    EXPECT_EQ(Value(Items(), "SELECT count(*) FROM tItems WHERE PrintLabel <> 0"), "20");
    EXPECT_EQ(Value(Items(),
                    "SELECT group_concat(ItemKey) FROM (SELECT ItemKey FROM tItems WHERE PrintLabel <> 0 "
                    "ORDER BY ItemKey LIMIT 4)"),
              "A00001,A00002,A00003,A00004");
    // All three items ticked before were listed, so clearing the listed rows leaves no tick
    // anywhere in the file.
    form->cmdNoneItems_Click();
    EXPECT_EQ(Value(Items(), "SELECT count(*) FROM tItems WHERE PrintLabel <> 0"), "0");
}

TEST_F(SelectItems, SetCopiesWritesTheTickedRowsOnlyAndOnlyAWholeNumber) {
    show();
    const std::string before = Value(Items(), "SELECT group_concat(Copies) FROM tItems");
    // An empty text, letters, a fraction and 70000 must each leave every Copies value as it was.
    for (const char* bad : {"", "abc", "2.5", "70000"}) {
        controls().control("txtAllCopis").setText(bad);
        form->CmdAllCopies_Click();
        EXPECT_EQ(Value(Items(), "SELECT group_concat(Copies) FROM tItems"), before) << bad;
    }
    controls().control("txtAllCopis").setText("7");
    form->CmdAllCopies_Click();
    // A valid 7 goes to every ticked row, and no unticked row receives it.
    EXPECT_EQ(Value(Items(), "SELECT group_concat(DISTINCT Copies) FROM tItems WHERE PrintLabel <> 0"), "7");
    EXPECT_EQ(Value(Items(), "SELECT count(*) FROM tItems WHERE PrintLabel = 0 AND Copies = 7"), "0");
}

TEST_F(SelectItems, AScannedBarcodeIsListedTickedAndStampedAloneEnterBeingTheScan) {
    const std::string barcode = Value(Items(), "SELECT BarCode FROM tItems WHERE ItemKey = 'A00020'");
    show();
    // List index 1 searches by barcode. This is the barcode of A00020 read from the file.
    controls().control("cmbFindKey").setProperty("ListIndex", Variant(int16_t{1}));
    controls().control("txtToItemKey").setText(barcode);
    // Enter in the search box runs the scan directly; no button is clicked.
    QTest::keyClick(controls().control("txtToItemKey").widget(), Qt::Key_Return);
    forms::Grid& g = form->VSSelectItems();
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), "A00020");
    EXPECT_EQ(Value(Items(), "SELECT PrintLabel FROM tItems WHERE ItemKey = 'A00020'"), "-1");
    // The scan stamps the item later than the highest fixture stamp, 46301, so the new tick is the
    // newest.
    EXPECT_GT(std::stod(Value(Items(), "SELECT LastUpdate FROM tItems WHERE ItemKey = 'A00020'")), 46301);
    // The other ticked items keep their marking order.
    EXPECT_EQ(Value(Items(),
                    "SELECT group_concat(LastUpdate) FROM (SELECT LastUpdate FROM tItems WHERE ItemKey "
                    "IN ('A00007', 'A00210', '" +
                        third + "') ORDER BY ItemKey)"),
              "46301,46300,46299");
    // Ready for the next scan: the whole text is selected.
    EXPECT_EQ(controls().control("txtToItemKey").property("SelLength").toLong(),
              static_cast<int32_t>(barcode.size()));
}

TEST_F(SelectItems, EnterInTheSearchBoxOfTheShownFormRunsTheSearchAndNoButton) {
    const std::string barcode = Value(Items(), "SELECT BarCode FROM tItems WHERE ItemKey = 'A00020'");
    show();
    // The form on the screen, as the user sees it: Enter in a text box must
    // not also press a button of the form.
    form->show();
    QWidget* box = controls().control("txtToItemKey").widget();
    box->activateWindow();
    box->setFocus();
    controls().control("cmbFindKey").setProperty("ListIndex", Variant(int16_t{1}));
    controls().control("txtToItemKey").setText(barcode);
    QTest::keyClick(box, Qt::Key_Return);
    forms::Grid& g = form->VSSelectItems();
    EXPECT_TRUE(form->isVisible());
    // The searched list: the item found and the ticked items, not every item.
    EXPECT_EQ(g.Rows(), 1 + 4);
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), "A00020");
    // Enter on a button that has the focus presses that button.
    QWidget* showAll = controls().control("cmdShowAll").widget();
    showAll->setFocus();
    // With cmdShowAll focused, Enter presses that button and lists more rows, and the form stays
    // open.
    QTest::keyClick(showAll, Qt::Key_Return);
    EXPECT_GT(g.Rows(), 1 + 4);
    EXPECT_TRUE(form->isVisible());
    form->hide();
}

TEST_F(SelectItems, SearchTextIsNeverSqlAndKeepsItsWildcards) {
    show();
    const struct {
        const char* text;
        std::vector<std::string> found;  // unticked items listed
    } cases[] = {
        {"TK'02", {}},  // found, ticked, and so no longer unticked
        {"A0001*",
         {"A00010", "A00011", "A00012", "A00013", "A00014", "A00015", "A00016", "A00017", "A00018",
          "A00019"}},
        {"A0002?",
         {"A00020", "A00021", "A00022", "A00023", "A00024", "A00025", "A00026", "A00027", "A00028",
          "A00029"}},
        {"A%", {}},
        {"A_0001", {}},
    };
    // cmdFindKey runs the same search as a scan. An item it finds is ticked and so drops out of
    // unticked(); any dialog would appear in ui.messages().
    for (const auto& c : cases) {
        controls().control("txtToItemKey").setText(c.text);
        form->cmdFindKey_Click();
        // The text with an apostrophe is matched as text, and * and ? act as wildcards, so A0001*
        // gives A00010 to A00019. The SQL wildcards % and _ match nothing unticked.
        EXPECT_EQ(unticked(), c.found) << c.text;
    }
    // The key with an apostrophe was found, ticked and stamped.
    EXPECT_EQ(Value(Items(), "SELECT PrintLabel FROM tItems WHERE ItemKey = 'TK''02'"), "-1");
    EXPECT_NE(Value(Items(), "SELECT LastUpdate FROM tItems WHERE ItemKey = 'TK''02'"), "<null>");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SelectItems, AnEditOfATickedRowStampsItEvenWithAnApostropheInItsKey) {
    // The key contains an apostrophe and its stamp starts empty, so any stamp seen afterwards
    // comes from the edit.
    test::Exec(Items(), "UPDATE tItems SET PrintLabel = -1, LastUpdate = NULL WHERE ItemKey = 'TK''02'");
    show();
    forms::Grid& g = form->VSSelectItems();
    const int row = g.FindRow("TK'02", 1, 1, false, true);
    ASSERT_GT(row, 0);
    // FindRow returns the grid row, and model row row - 1 is the same item; column 3 is Copies.
    ASSERT_TRUE(g.Model().setData(g.Model().index(row - 1, 3), QString("4"), Qt::EditRole));
    EXPECT_EQ(Value(Items(), "SELECT Copies FROM tItems WHERE ItemKey = 'TK''02'"), "4");
    EXPECT_NE(Value(Items(), "SELECT LastUpdate FROM tItems WHERE ItemKey = 'TK''02'"), "<null>");
}

TEST_F(SelectItems, TheRowJustTickedStaysCurrentWhereverTheRefreshedListPutsIt) {
    show();
    forms::Grid& g = form->VSSelectItems();
    // An unticked item well below the ticked ones, made current and ticked
    // as the mouse or the space bar does; the ticked rows come first, so the
    // refreshed list moves it up.
    const int row = 12;
    ASSERT_LT(row, g.Rows());
    const std::string key = g.TextMatrix(row, 1);
    ASSERT_EQ(Value(Items(), "SELECT PrintLabel FROM tItems WHERE ItemKey = '" + quoted(key) + "'"), "0");
    g.SetRow(row);
    // A check on model column 2 is the mouse or space-bar tick; it writes -1 to PrintLabel at once
    // and refreshes the list.
    ASSERT_TRUE(g.Model().setData(g.Model().index(row - 1, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(Value(Items(), "SELECT PrintLabel FROM tItems WHERE ItemKey = '" + quoted(key) + "'"), "-1");
    // The refreshed list no longer has this key at row 12, since ticked rows now list ahead of it.
    ASSERT_NE(g.TextMatrix(row, 1), key);  // the list did move
    // The current row followed the key to its new place.
    EXPECT_EQ(g.TextMatrix(g.Row(), 1), key);
    // The next keyboard edit of the current row goes to that item.
    ASSERT_TRUE(g.Model().setData(g.Model().index(g.Row() - 1, 3), QString("7"), Qt::EditRole));
    EXPECT_EQ(Value(Items(), "SELECT Copies FROM tItems WHERE ItemKey = '" + quoted(key) + "'"), "7");
}

TEST_F(SelectItems, AClosedFormLeavesTheItemsFileFreeAndShowsItsRowsWhenOpenedAgain) {
    // The card keeps the form; closed, it must not hold the file that an
    // import with cleaning deletes and builds anew.
    show();
    const int rows = form->VSSelectItems().Rows();
    ASSERT_GT(rows, 1);
    form->cmdClose_Click();
    // Closing releases the items file even though the form object lives on.
    EXPECT_FALSE(jet::DatabaseInUse(Items()));
    // Showing the closed form again reopens the file and lists the same rows.
    form->Show();
    EXPECT_EQ(form->VSSelectItems().Rows(), rows);
    form->cmdClose_Click();
    // An import that cleans the items file deletes it; with the form closed the delete must not
    // throw.
    EXPECT_NO_THROW(DeleteOldDatabase(Items()));
}

TEST_F(SelectItems, ThePrintOrderIsLeftByPreviewPrintCloseAndTheCloseButton) {
    // The recording card stands in for MainCardRef, which the form uses to call preview and print.
    shared().MainCardRef = &card;
    show();
    controls().control("cmbItmSortBy").setProperty("ListIndex", Variant(int16_t{1}));
    controls().control("cmbItmSortOrder").setProperty("ListIndex", Variant(int16_t{1}));
    // Sort 1 with direction 1 reaches the card as tItems.ItemName DESC, together with the preview
    // index 1.
    form->cmdPreview_Click();
    controls().control("cmbItmSortBy").setProperty("ListIndex", Variant(int16_t{2}));
    // Only the sort changed to 2, so print sees tItems.LastUpdate with the direction still DESC.
    form->cmdPrint_Click();
    EXPECT_EQ(card.calls,
              (std::vector<std::string>{"preview 1 tItems.ItemName DESC", "print tItems.LastUpdate DESC"}));

    controls().control("cmbItmSortBy").setProperty("ListIndex", Variant(int16_t{0}));
    controls().control("cmbItmSortOrder").setProperty("ListIndex", Variant(int16_t{0}));
    // The close button leaves sort 0, written tItems.Itemkey, with ASC, and clears MainCardRef.
    form->cmdClose_Click();
    EXPECT_EQ(shared().ItemsOrderField, "tItems.Itemkey");
    EXPECT_EQ(shared().ItemsOrderDir, "ASC");
    EXPECT_EQ(shared().MainCardRef, nullptr);

    // Shown again, closed by the window's button.
    shared().MainCardRef = &card;
    show();
    controls().control("cmbItmSortBy").setProperty("ListIndex", Variant(int16_t{1}));
    form->show();
    // QWidget::close, as the window's own button does, leaves the same state as the close button:
    // sort 1 is written and the card pointer is cleared.
    form->close();
    EXPECT_EQ(shared().ItemsOrderField, "tItems.ItemName");
    EXPECT_EQ(shared().MainCardRef, nullptr);
}

TEST_F(SelectItems, SettingsRoundTripAndWidthsInTwips) {
    show();
    forms::Form f = controls();
    f.control("txtItemsNum").setText("40");
    f.control("cmbFindKey").setProperty("ListIndex", Variant(int16_t{4}));
    f.control("cmbItmSortBy").setProperty("ListIndex", Variant(int16_t{2}));
    f.control("cmbItmSortOrder").setProperty("ListIndex", Variant(int16_t{1}));
    f.control("OptItmCard", 1).setProperty("Value", Variant(true));
    // Widths are set and read in twips; the saved value is stored under Col4 of frmSelectItem in
    // the Orvilab settings.
    form->VSSelectItems().SetColWidth(4, 3000);
    form->cmdSaveDef2_Click();
    EXPECT_EQ(GetSetting("Orvilab", "frmSelectItem", "Col4"), "3000");
    // The new form must restore the count, the search kind, the sort, the direction, the option
    // and the width, and list 40 rows because of the saved count.
    show();
    f = controls();
    EXPECT_EQ(f.control("txtItemsNum").text(), "40");
    EXPECT_EQ(f.control("cmbFindKey").listIndex(), 4);
    EXPECT_EQ(f.control("cmbItmSortBy").listIndex(), 2);
    EXPECT_EQ(f.control("cmbItmSortOrder").listIndex(), 1);
    EXPECT_TRUE(f.control("OptItmCard", 1).property("Value").toBool());
    EXPECT_EQ(form->VSSelectItems().ColWidth(4), 3000);
    EXPECT_EQ(listed().size(), 40u);
}

TEST_F(SelectItems, EnglishTextsListsHeadersAndMirroring) {
    shared().LangIndex = 1;
    show();
    forms::Form f = controls();
    EXPECT_EQ(f.self().caption(), "Selecting items for print");
    EXPECT_EQ(f.control("cmdClose").caption(), "Close");
    EXPECT_EQ(f.control("CmdAllItems").caption(), "Select all");
    EXPECT_EQ(f.control("cmbFindKey").list(5), "Foreign Name");
    EXPECT_EQ(f.control("cmbItmSortOrder").list(1), "Down");
    EXPECT_EQ(form->VSSelectItems().TextMatrix(0, 1), "Item Code");
    EXPECT_EQ(form->VSSelectItems().ColAlignment(1), 1);
    // In English the close button mirrors to 11400 - 1620 = 9780.
    EXPECT_EQ(f.control("cmdClose").left(), 11400 - (120 + 1500));
    shared().LangIndex = 0;
    // Switching back to LangIndex 0, a new form shows the Hebrew captions again.
    show();
    EXPECT_EQ(form->form().control("cmdClose").caption(), "סגור");
    EXPECT_EQ(form->VSSelectItems().TextMatrix(0, 1), "מפתח פריט");
}

TEST_F(SelectItems, WithoutImportedItemsTheListIsEmpty) {
    shared().DBPath = (folder / "nothing").string();
    show();
    // The folder has no items file, so only the title row remains.
    EXPECT_EQ(form->VSSelectItems().Rows(), 1);
    // Select all and search run on the empty list; a dialog would fail the test through the
    // fixture's ScriptedUi.
    form->CmdAllItems_Click();
    form->cmdFindKey_Click();
}

// Product-tree marking.

class TreeMarking : public test::SelectFormTest {
protected:
    // Each call opens its own company connection and items file, so every call sees the file as
    // the previous calls left it.
    bool mark(const std::string& key, double copies) {
        ado::Connection company;
        company.open(test::companyConnString(Demo()), 60);
        jet::Database items = jet::Database::Open(Items());
        return MarkTreeItemsBySBO(company, items, key, copies);
    }
    std::string state(const char* key) {
        return Value(
            Items(),
            std::string("SELECT PrintLabel || '/' || Copies FROM tItems WHERE ItemKey = '") + key + "'");
    }
};

TEST_F(TreeMarking, ComponentsAreTickedWithTheirShareOfTheCopies) {
    const std::string untouched = Value(
        Items(),
        "SELECT group_concat(PrintLabel || Copies) FROM tItems WHERE ItemKey NOT IN ('A00011', 'A00012')");
    EXPECT_TRUE(mark("TK01", 3));
    EXPECT_EQ(state("A00011"), "-1/12");  // 3 x 4 / 1
    EXPECT_EQ(state("A00012"), "-1/9");   // listed twice: the last line, 3 x 3
    EXPECT_EQ(Value(Items(),
                    "SELECT group_concat(PrintLabel || Copies) FROM tItems WHERE ItemKey NOT IN ('A00011', "
                    "'A00012')"),
              untouched);
    // Copies 0 still ticks the components, giving 0 copies each.
    EXPECT_TRUE(mark("TK01", 0));
    EXPECT_EQ(state("A00011"), "-1/0");
}

TEST_F(TreeMarking, AFractionRoundsHalfToEvenAndAQuotedKeyIsRead) {
    EXPECT_TRUE(mark("TK'02", 1));
    // 2.5 goes down to the even 2, so rounding half up would fail this case.
    EXPECT_EQ(state("A00013"), "-1/2");  // 1 x 5 / 2 = 2.5
    EXPECT_TRUE(mark("TK'02", 3));
    EXPECT_EQ(state("A00013"), "-1/8");  // 7.5
}

TEST_F(TreeMarking, ATemplateTreeOrNoTreeChangesNothing) {
    const std::string before = Value(Items(), "SELECT group_concat(PrintLabel || Copies) FROM tItems");
    // TK04 and A00001 both return true, yet neither may tick or change any item.
    EXPECT_TRUE(mark("TK04", 3));
    EXPECT_TRUE(mark("A00001", 3));
    EXPECT_EQ(Value(Items(), "SELECT group_concat(PrintLabel || Copies) FROM tItems"), before);
}

TEST_F(TreeMarking, ATreeForNoKitsIsAnErrorNamingTheComponentAndEarlierRowsStay) {
    EXPECT_TRUE(mark("TK01", 3));
    try {
        // TK03 fails on its component A00014, after TK01 already wrote its components.
        mark("TK03", 3);
        FAIL() << "no error";
    } catch (const OperationError& e) {
        // The title joins the fixed text and the failing component with a comma.
        EXPECT_EQ(e.Title(), "Error while reading trees:,A00014");
    }
    EXPECT_EQ(state("A00011"), "-1/12");
    // A00014 keeps its untouched state, with no tick and 1 copy.
    EXPECT_EQ(state("A00014"), "0/1");
}

TEST_F(TreeMarking, TheFormsButtonMarksTheCurrentRowAndShowsTheError) {
    // Ticking TK01 and TK03 with 2 copies lists them at the top, where FindRow can reach them.
    test::Exec(Items(), "UPDATE tItems SET PrintLabel = -1, Copies = 2 WHERE ItemKey IN ('TK01', 'TK03')");
    frmSelectItem form;
    form.Show();
    forms::Grid& g = form.VSSelectItems();
    g.SetRow(g.FindRow("TK01", 1, 1, false, true));
    form.cmdMarkByTree_Click();
    // The button uses the row's Copies, 2, so A00011 gets 2 × 4 = 8, and the refreshed list now
    // shows it.
    EXPECT_EQ(state("A00011"), "-1/8");
    EXPECT_GT(g.FindRow("A00011", 1, 1, false, true), 0);  // listed now, ticked
    g.SetRow(g.FindRow("TK03", 1, 1, false, true));
    ui.queueAnswer(forms::MsgAnswer::OK);
    // The queued OK answers the critical message that carries the error's title.
    form.cmdMarkByTree_Click();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Error while reading trees:,A00014");
    EXPECT_EQ(ui.messages()[0].icon, forms::MsgIcon::Critical);
}

TEST_F(SelectItems, NameSearchesListAndFindWithoutTicking) {
    const std::string name = Value(Items(), "SELECT ItemName FROM tItems WHERE ItemKey = 'A00020'");
    // The word is the name up to its first space; a name without a space gives the whole name.
    const std::string word = name.substr(0, name.find(' '));
    // The expected list holds the names starting with the word and the ticked items, as the key
    // search lists found and ticked items.
    const std::string expected =
        Value(Items(), "SELECT count(*) FROM tItems WHERE ItemName LIKE '" + word + "%' OR PrintLabel <> 0");
    show();
    const std::string ticks = Value(Items(), "SELECT group_concat(PrintLabel) FROM tItems");
    controls().control("cmbFindKey").setProperty("ListIndex", Variant(int16_t{2}));  // name prefix
    controls().control("txtToItemKey").setText(word);
    form->cmdFindKey_Click();
    EXPECT_EQ(std::to_string(listed().size()), expected);
    forms::Grid& g = form->VSSelectItems();
    // Column 4 holds the name, and the current row is a match for the word.
    EXPECT_NE(g.TextMatrix(g.Row(), 4).find(word), std::string::npos);
    // Any part of the name: the last word of the name finds the item too.
    const std::string last = name.substr(name.rfind(' ') + 1);
    controls().control("cmbFindKey").setProperty("ListIndex", Variant(int16_t{3}));
    controls().control("txtToItemKey").setText(last);
    form->cmdFindKey_Click();
    EXPECT_NE(g.TextMatrix(g.Row(), 4).find(last), std::string::npos);
    // The name searches tick nothing, unlike the key and barcode search above.
    EXPECT_EQ(Value(Items(), "SELECT group_concat(PrintLabel) FROM tItems"), ticks);
}

TEST_F(SelectItems, ADoubleClickOnThePictureColumnOpensTheItemPage) {
    std::vector<std::string> pages;
    show();
    // This OpenItemPage takes two arguments. With no option chosen, the company flag comes out
    // true, giving SBO in the result.
    form->OpenItemPage = [&](const std::string& key, bool company) {
        pages.push_back(key + (company ? " SBO" : " local"));
    };
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    forms::Grid& g = form->VSSelectItems();
    // A double click on column 4, the name, opens nothing; only column 0 opens the page, with row
    // 1's key.
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.Model().index(0, 4)).center());
    EXPECT_TRUE(pages.empty());
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.Model().index(0, 0)).center());
    EXPECT_EQ(pages, std::vector<std::string>{g.TextMatrix(1, 1) + " SBO"});
}

TEST_F(TreeMarking, ACompanyDatabaseLostMidResultIsReportedAndTheRowsDoneStay) {
    // A stand-in server that sends the first tree line and then fails.
    adotest::QueryServer server;
    ado::Connection company;
    // The connection points at the QueryServer on the local port and not at the demo company.
    company.open("Provider=sqloledb;Data Source=127.0.0.1," + std::to_string(server.port()) +
                     ";User Id=sa;Password=pw;Initial Catalog=SBODemo",
                 10);
    jet::Database items = jet::Database::Open(Items());
    try {
        MarkTreeItemsBySBO(company, items, "TREEFAIL", 3);
        FAIL() << "no error";
    } catch (const OperationError& e) {
        EXPECT_EQ(e.Title(), "Error while reading trees:,A00011");
    }
    // The query sent for the tree carried the key as the literal N'TREEFAIL' in OITT.Code.
    EXPECT_NE(server.lastQuery().find("OITT.Code = N'TREEFAIL'"), std::string::npos) << server.lastQuery();
    // The component line read before the failure stays written with 12 copies, although the call
    // ended in an error.
    EXPECT_EQ(state("A00011"), "-1/12");
}
