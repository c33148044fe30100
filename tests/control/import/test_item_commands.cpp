// The card's item commands on the real card offscreen, with the demo company
// through the SQLite ODBC driver and a scripted user.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <memory>

#include "ItemImportFixture.h"
#include "control/card/CompanyLists.h"
#include "control/card/ItemCommands.h"
#include "control/card/MainCard.h"
#include "control/data/LangText.h"
#include "control/data/OperationError.h"
#include "control/import/ItemImportOptions.h"
#include "tests/support/QtApplication.h"

using namespace orvi;
using namespace orvi::test;

namespace {

// Builds the real MainCard offscreen on the demo company, fills its price and group lists, clears
// the option boxes and sets one copy. At every user-interface pump it records the status caption
// and the bar width, then runs the test's optional onPump_ hook.
class ItemCommandsTest : public ItemImportTest {
public:
    ItemCommandsTest() {
        shared().LangIndex = 1;
        // Points the shared connection at the demo file before the card is built and its lists are
        // filled.
        useCompany(demo());
        card_ = std::make_unique<MainCard>();
        control("txtDBPath").setText(folder());
        FillCmbPriceList(control("cmbPriceField"));
        card_->CopyPriceFieldLists();
        FillCmbItemGroup(control("cmbItmQGrp"));
        control("cmbPriceField").setProperty("ListIndex", Variant(int16_t{0}));
        // Every optional reader and cleaning box starts unticked, so each test turns on only what
        // it needs.
        for (const char* box : {"ChkClean", "ChkCleanAlterKeys", "ChkImportAlterKeys", "ChkImportAlterPrices",
                                "chkReadPriceList", "chkImportTrees", "chkReadFrozen"})
            tick(box, 0);
        control("txtCopies").setText("1");
        // What the user interface shows at each pump: the status line and the bar.
        ui_.onDoEvents([this](int) {
            seen_.emplace_back(control("Message1").caption(), control("ProgressFill").width());
            if (onPump_) onPump_();
        });
    }
    ~ItemCommandsTest() override { card_.reset(); }

    // Sets the four shared connection values that the card's commands use: the company file, the
    // manager user with an empty password and the SBODemo database name.
    void useCompany(const std::string& file) {
        shared().ConnServer = file;
        shared().ConnUID = "manager";
        shared().ConnPWD = "";
        shared().ConnDataBase = "SBODemo";
    }
    // Controls are looked up by name on each call rather than cached.
    forms::Control control(const char* name) { return card_->Controls().control(name); }
    void tick(const char* name, int value) { control(name).setProperty("Value", Variant(int16_t(value))); }
    // The named control's widget must be a button; the click runs the handler synchronously, pumps
    // included.
    void click(const char* name) { qobject_cast<QAbstractButton*>(control(name).widget())->click(); }
    // The status texts seen at pumps, each once in the order first seen.
    std::vector<std::string> statusTexts() const {
        std::vector<std::string> out;
        for (const auto& [text, width] : seen_)
            if (out.empty() || out.back() != text) out.push_back(text);
        return out;
    }
    // Gives the widest bar recorded while the caption was this text, or 0 if the text was never
    // seen at a pump.
    int32_t widestBarWhile(const std::string& text) const {
        int32_t widest = 0;
        for (const auto& [t, width] : seen_)
            if (t == text) widest = std::max(widest, width);
        return widest;
    }

    // The card under test; the constructor builds it and the destructor destroys it.
    std::unique_ptr<MainCard> card_;
    // One (caption, bar width) pair per pump, in pump order.
    std::vector<std::pair<std::string, int32_t>> seen_;
    // Optional per-pump action that tests use to press stop or lock a file in the middle of a
    // command.
    std::function<void()> onPump_;
};

}  // namespace

TEST_F(ItemCommandsTest, TheCommandImportsEveryItemFieldAsTheCompanyHoldsIt) {
    // List indexes are zero-based, so index 1 is price list 2 and index 4 is price list 5; the
    // asserts below tie each index to its value.
    control("cmbPriceField2").setProperty("ListIndex", Variant(int16_t{1}));  // list 2
    control("cmbPriceField3").setProperty("ListIndex", Variant(int16_t{4}));  // list 5
    tick("ChkReadPrice2", 1);
    tick("chkReadPrice3", 1);
    tick("chkReadItmSupp", 1);
    tick("chkItmQGrp", 1);
    control("cmbItmQGrp").setProperty("ListIndex", Variant(int16_t{2}));  // property 3
    control("cmbItmQGrpBy").setProperty("ListIndex", Variant(int16_t{0}));
    control("cmbSBOVer").setProperty("ListIndex", Variant(int16_t{4}));
    control("cmbCopiesFrom").setProperty("ListIndex", Variant(int16_t{1}));
    tick("chkReadFrozen", 1);
    // Two item user fields among the label fields: a column and a sub-select.
    card_->Controls().control("ChkFldSend", 55).setProperty("Value", Variant(int16_t{1}));
    card_->Controls().control("txtFldExpr", 55).setText("I.U_Color");
    card_->Controls().control("ChkFldSend", 56).setProperty("Value", Variant(int16_t{1}));
    card_->Controls()
        .control("txtFldExpr", 56)
        .setText("I.(SELECT ItmsGrpNam FROM OITB WHERE OITB.ItmsGrpCod = OITM.ItmsGrpCod)");
    // Fails early if the combo's item data no longer matches the list number these comments rely
    // on.
    ASSERT_EQ(control("cmbItmQGrp").itemData(2), 3);
    ASSERT_EQ(control("cmbPriceField3").itemData(4), 5);
    click("CmdImportItems");
    EXPECT_EQ(SqlRows(items(), kItemRow), SqlRows(demo(), kExpectedItems));
    EXPECT_EQ(
        SqlRows(items(), "SELECT ItemKey, PRM01, PRM02, PRM03 FROM tItemPrms ORDER BY ItemKey"),
        SqlRows(demo(),
                "SELECT ItemCode, nullif(trim(U_Color), ''), (SELECT nullif(trim(ItmsGrpNam), '') FROM OITB"
                " WHERE OITB.ItmsGrpCod = OITM.ItmsGrpCod), NULL FROM OITM ORDER BY ItemCode"));
    // After a full run the caption reads finished and the fill spans the whole frame.
    EXPECT_EQ(control("Message1").caption(), "Scan is finished");
    EXPECT_EQ(control("ProgressFill").width(), control("ProgressFrame").width());
}

// With cmbBarcodeFrom at 1 and parameter 1, which is label field 55 (U_Color), each item's barcode
// is that field's value, falling back to CodeBars when it is null.
TEST_F(ItemCommandsTest, TheLastStageTakesTheBarcodeFromAParameter) {
    tick("chkReadFrozen", 1);
    card_->Controls().control("ChkFldSend", 55).setProperty("Value", Variant(int16_t{1}));
    card_->Controls().control("txtFldExpr", 55).setText("I.U_Color");
    control("cmbBarcodeFrom").setProperty("ListIndex", Variant(int16_t{1}));
    control("txtBarCodePrm").setText("1");
    click("CmdImportItems");
    EXPECT_EQ(SqlRows(items(), "SELECT ItemKey, BarCode FROM tItems ORDER BY 1"),
              SqlRows(demo(), "SELECT ItemCode, coalesce(U_Color, CodeBars) FROM OITM ORDER BY 1"));
}

// With all four optional readers ticked, the distinct status texts must be exactly these five in
// this order, and the bar must move during each of them.
TEST_F(ItemCommandsTest, StagesShowTheirTextsAndMoveTheBarInEachReader) {
    for (const char* box :
         {"ChkImportAlterKeys", "ChkImportAlterPrices", "chkReadPriceList", "chkImportTrees"})
        tick(box, 1);
    click("CmdImportItems");
    const std::vector<std::string> readers = {"Scanning items...", "Scanning alternate items...",
                                              "Scanning special prices...", "Scanning all price lists...",
                                              "Reading item trees"};
    EXPECT_EQ(statusTexts(), readers);
    for (const auto& text : readers) EXPECT_GT(widestBarWhile(text), 0) << text;
    EXPECT_EQ(control("Message1").caption(), "Scan is finished");
    EXPECT_EQ(control("ProgressFill").width(), control("ProgressFrame").width());
    EXPECT_GT(SqlCount(items(), "SELECT * FROM tAlterKeys"), 0);
    EXPECT_GT(SqlCount(items(), "SELECT * FROM tItemTree"), 0);
    // The currencies land in the main database, not in the items file.
    EXPECT_GT(SqlCount(path(MainDBFileName), "SELECT * FROM tCurrencies"), 0);
}

// With nothing optional ticked only the item reader runs and every temporary table stays empty.
// The merge still runs, and the alternate key inserted beforehand survives it.
TEST_F(ItemCommandsTest, UntickedReadersAreSkippedAndTheMergeStillRuns) {
    SqlExec(items(), "INSERT INTO tAlterKeys (AccountKey, ItemKey, AlterNum) VALUES ('K', 'A00001', 'X')");
    click("CmdImportItems");
    EXPECT_EQ(statusTexts(), std::vector<std::string>{"Scanning items..."});
    EXPECT_EQ(
        SqlCount(tempItems(),
                 "SELECT ItemKey FROM tTempAlterKeys UNION ALL SELECT ItemKey FROM tTempAlterPrices UNION "
                 "ALL SELECT ItemKey FROM tTempPriceList UNION ALL SELECT FatherKey FROM tTempItemTree"),
        0);
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tAlterKeys"), 1);
    EXPECT_EQ(control("Message1").caption(), "Scan is finished");
}

// The press comes at the 50th pump of the item reader, which pumps once per item, so exactly 50
// items are kept. Each later reader still starts but stops after at most one row, and the merge
// still copies what they read.
TEST_F(ItemCommandsTest, StopInTheItemStageKeepsTheItemsAndLaterReadersTakeARowAtMost) {
    for (const char* box :
         {"ChkImportAlterKeys", "ChkImportAlterPrices", "chkReadPriceList", "chkImportTrees"})
        tick(box, 1);
    int pumps = 0;
    onPump_ = [&] {
        // Counts every pump across all stages; the stop is pressed only once, when the count
        // reaches 50.
        if (++pumps == 50) click("cmdStop");
    };
    click("CmdImportItems");
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tItems"), 50);
    for (const char* t : {"tTempAlterKeys", "tTempAlterPrices", "tTempPriceList", "tTempItemTree"})
        EXPECT_LE(SqlCount(tempItems(), std::string("SELECT * FROM ") + t), 1) << t;
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tAlterKeys"),
              SqlCount(tempItems(), "SELECT * FROM tTempAlterKeys"));
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tPriceList"),
              SqlCount(tempItems(), "SELECT * FROM tTempPriceList"));
    EXPECT_EQ(control("Message1").caption(), "Scan is stopped by the user");
}

// Without OSCN the alternate key reader fails. The command shows one critical box with that
// reader's title, leaves its caption on screen, and neither runs the price list reader after it
// nor merges.
TEST_F(ItemCommandsTest, AReaderErrorShowsItsTitleAndEndsTheCommandBeforeTheMerge) {
    useCompany(companyCopy("DROP TABLE OSCN"));
    tick("ChkImportAlterKeys", 1);
    tick("chkReadPriceList", 1);
    // Answers the error box the command is expected to show.
    ui_.queueAnswer(forms::MsgAnswer::OK);
    click("CmdImportItems");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Error while reading alter. keys:,");
    EXPECT_EQ(ui_.messages()[0].icon, forms::MsgIcon::Critical);
    EXPECT_EQ(control("Message1").caption(), "Scanning alternate items...");
    EXPECT_EQ(SqlCount(tempItems(), "SELECT * FROM tTempPriceList"), 0);
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tPriceList"), 0);
}

// The lock is taken while the trees are read, yet the error names stage 14 and the caption left is
// the merge's. So the lock is met only when the items database is written, and no tree row gets
// in.
TEST_F(ItemCommandsTest, AnotherStageErrorNamesTheStageAndEndsTheCommand) {
    // The items database is locked by another program while the trees are read.
    tick("chkImportTrees", 1);
    sqlite3* lock = nullptr;
    onPump_ = [&] {
        // The lock is opened once, at the first pump showing the tree caption, and then held for
        // the rest of the command.
        if (!lock && control("Message1").caption() == "Reading item trees") {
            sqlite3_open(items().c_str(), &lock);
            sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        }
    };
    ui_.queueAnswer(forms::MsgAnswer::OK);
    click("CmdImportItems");
    // The lock is released after the command so later checks and cleanup can open the file.
    sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lock);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Error in stage 14");
    EXPECT_NE(ui_.messages()[0].text.find("file already in use"), std::string::npos)
        << ui_.messages()[0].text;
    EXPECT_EQ(control("Message1").caption(), "Updating main tables...");
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tItemTree"), 0);
}

// ChkClean alone keeps the items database. Ticking ChkCleanAlterKeys as well asks first: No leaves
// the file untouched and creates no temp file, while Yes makes a new database. Once the file is
// deleted and both boxes are off, the command creates it with the current columns.
TEST_F(ItemCommandsTest, TheItemsDatabaseIsRebuiltOnlyWhenAsked) {
    const char* definition = "INSERT INTO tAccountDef (AccountKey, LabelName) VALUES ('C0001', 'mine.lbl')";
    const auto kept = [&] { return SqlCount(items(), "SELECT * FROM tAccountDef"); };

    SqlExec(items(), definition);
    tick("ChkClean", 1);
    click("CmdImportItems");
    EXPECT_EQ(kept(), 1) << "cleaning the items alone keeps the database";
    EXPECT_GT(SqlCount(items(), "SELECT * FROM tItems"), 0);

    tick("ChkCleanAlterKeys", 1);
    // The file's write time must be the same after the No answer.
    const auto stamp = std::filesystem::last_write_time(items());
    // The temp file is removed so its absence afterwards shows the No path never created it.
    std::filesystem::remove(tempItems());
    ui_.queueAnswer(forms::MsgAnswer::No);
    click("CmdImportItems");
    EXPECT_EQ(ui_.messages().back().text, LangText(29));
    EXPECT_EQ(ui_.messages().back().title, LangText(30));
    EXPECT_EQ(ui_.messages().back().icon, forms::MsgIcon::Question);
    EXPECT_EQ(std::filesystem::last_write_time(items()), stamp);
    EXPECT_FALSE(std::filesystem::exists(tempItems())) << "No touches no file";
    EXPECT_EQ(kept(), 1);

    ui_.queueAnswer(forms::MsgAnswer::Yes);
    click("CmdImportItems");
    EXPECT_EQ(kept(), 0) << "both boxes and Yes make a new database";
    EXPECT_GT(SqlCount(items(), "SELECT * FROM tItems"), 0);

    tick("ChkClean", 0);
    tick("ChkCleanAlterKeys", 0);
    DeleteOldDatabase(items());
    click("CmdImportItems");
    // A freshly created database has 28 columns in tItems and 7 in tAccountDef.
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM pragma_table_info('tItems')"), 28);
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM pragma_table_info('tAccountDef')"), 7);
    EXPECT_EQ(control("Message1").caption(), "Scan is finished");
}

// Copies that are not a number are refused with a plain error box before the items database is
// created.
TEST_F(ItemCommandsTest, CopiesThatAreNoNumberStopTheCommandBeforeAnything) {
    control("txtCopies").setText("many");
    DeleteOldDatabase(items());
    ui_.queueAnswer(forms::MsgAnswer::OK);
    click("CmdImportItems");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "Error");
    EXPECT_FALSE(std::filesystem::exists(items()));
}

// With no file, upgrade reports failure and creates nothing. A database made by CreateItemsDB with
// a 21-column tItems is brought up to 28 columns.
TEST_F(ItemCommandsTest, UpgradeSaysWhetherThereWasADatabaseToUpgrade) {
    DeleteOldDatabase(items());
    click("cmdUpgrade");
    EXPECT_EQ(control("Message1").caption(), "Upgrade failed");
    EXPECT_FALSE(std::filesystem::exists(items()));

    ASSERT_FALSE(CreateItemsDB(items()).empty());
    ASSERT_EQ(SqlCount(items(), "SELECT * FROM pragma_table_info('tItems')"), 21);
    click("cmdUpgrade");
    EXPECT_EQ(control("Message1").caption(), "Upgrade successfull");
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM pragma_table_info('tItems')"), 28);
}

// The clear button empties exactly these six text fields and leaves the ignore box as it was.
TEST_F(ItemCommandsTest, ClearingTheItemRangeEmptiesTheSixFieldsOnly) {
    const char* fields[] = {"txtFromItem",     "txtToItem",      "txtLikeItemKey",
                            "txtLikeItemName", "txtItmCardCode", "txtLikeBarCode"};
    for (const char* f : fields) control(f).setText("x");
    tick("chkIgnInSelect", 1);
    click("cmdClearItmRange");
    for (const char* f : fields) EXPECT_EQ(control(f).text(), "") << f;
    EXPECT_EQ(control("chkIgnInSelect").property("Value").toInteger(), 1);
}

// Selecting items sets DBPath from the folder field and builds ItemsFilter from the range fields.
// Quotes in keys are doubled ('A''1'), and the space in the name pattern appears as % (red%apple).
// The order field and direction are reset, no message is shown and the selection form is shown
// once.
TEST_F(ItemCommandsTest, SelectingItemsSetsTheSharedValuesAndShowsTheSelectionForm) {
    control("txtFromItem").setText("A'1");
    control("txtLikeItemName").setText("red apple");
    shared().ItemsOrderField = "tItems.ItemName";
    shared().ItemsOrderDir = "DESC";
    click("cmdSelectItems");
    EXPECT_EQ(shared().DBPath, folder());
    EXPECT_NE(shared().ItemsFilter.find("tItems.ItemKey >= 'A''1'"), std::string::npos)
        << shared().ItemsFilter;
    EXPECT_NE(shared().ItemsFilter.find("red%apple"), std::string::npos) << shared().ItemsFilter;
    EXPECT_EQ(shared().ItemsOrderField, "");
    EXPECT_EQ(shared().ItemsOrderDir, "");
    EXPECT_TRUE(ui_.messages().empty());
    ASSERT_EQ(ui_.shownForms().size(), 1u);
}

TEST_F(ItemCommandsTest, ACreatorThatFailsEndsTheCommandAfterItsOwnBox) {
    // A folder that does not exist makes database creation fail.
    control("txtDBPath").setText((folder_ / "no such folder").string());
    ui_.queueAnswer(forms::MsgAnswer::OK);
    click("CmdImportItems");
    // The creator shows its own error box and the command ends there: no pump was recorded, so no
    // reader ran.
    ASSERT_EQ(ui_.messages().size(), 1u) << "the creator's box, and no other";
    EXPECT_EQ(ui_.messages()[0].title, "Error");
    EXPECT_TRUE(seen_.empty()) << "no reader ran";
    EXPECT_NE(control("Message1").caption(), "Scan is finished");
}

// ReadItemImportOptions maps controls to options: name type 1 means the foreign name, price field
// index 0 is list 1, and ignore combo index 1 gives SuppCatNum. A readFrozen value of 2 still
// counts as ticked. propertyGroup and price2 stay empty because their boxes are unticked, and
// maxPriceListNum comes from the shared values.
TEST_F(ItemCommandsTest, TheOptionsComeFromTheirControls) {
    control("CmbItemNameType").setProperty("ListIndex", Variant(int16_t{1}));
    control("txtFromItemKey").setText("A1");
    control("txtToItemKey").setText("B9");
    control("txtCopies").setText("3");
    tick("ChkImportAlterPrices", 1);
    tick("chkIgnoreItm", 1);
    control("cmbIgnoreItm").setProperty("ListIndex", Variant(int16_t{1}));
    control("cmbIgnTypeItm").setProperty("ListIndex", Variant(int16_t{0}));
    control("cmbUnitFrom").setProperty("ListIndex", Variant(int16_t{1}));
    tick("chkReadFrozen", 2);  // greyed is not "no"
    shared().MaxPriceListNum = 6;
    const ItemImportOptions o = ReadItemImportOptions(card_->Controls());
    EXPECT_TRUE(o.useForeignName);
    EXPECT_EQ(o.fromKey, "A1");
    EXPECT_EQ(o.toKey, "B9");
    EXPECT_EQ(o.copies, 3);
    EXPECT_EQ(o.priceList, 1);
    EXPECT_TRUE(o.importAlterPrices);
    EXPECT_FALSE(o.importAlterKeys);
    EXPECT_EQ(o.ignoreByField, IgnoreByField::Filtering);
    EXPECT_EQ(o.ignoreField, "SuppCatNum");
    EXPECT_TRUE(o.unitFromSales);
    EXPECT_TRUE(o.readFrozen);
    EXPECT_FALSE(o.propertyGroup.has_value());
    EXPECT_FALSE(o.price2.has_value());
    EXPECT_EQ(o.maxPriceListNum, 6);

    // A control that holds what no option can take is named.
    const struct {
        const char* control;
        void (*spoil)(ItemCommandsTest&);
    } bad[] = {
        {"txtCopies", [](ItemCommandsTest& t) { t.control("txtCopies").setText("40000"); }},
        {"cmbPriceField",
         [](ItemCommandsTest& t) {
             t.control("cmbPriceField").setProperty("ListIndex", Variant(int16_t{-1}));
         }},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.control);
        // Both controls are reset to good values before each spoil, so exactly one control is bad
        // per round.
        control("txtCopies").setText("1");
        control("cmbPriceField").setProperty("ListIndex", Variant(int16_t{0}));
        b.spoil(*this);
        try {
            ReadItemImportOptions(card_->Controls());
            ADD_FAILURE() << "accepted";
        } catch (const OptionsError& e) {
            EXPECT_EQ(e.Control(), b.control);
        }
    }
}
