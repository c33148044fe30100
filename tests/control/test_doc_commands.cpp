// The card's document, preview and print commands on the real card offscreen:
// the forms and outputs they call are recording doubles, the company readers
// of the preparation stand-ins that write the documents a case needs, the
// databases real files in a folder of the test's own, the printers real CUPS.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "control/card/CompanyDocReaders.h"
#include "control/card/DocCommands.h"
#include "control/card/DocPrepOptionsReader.h"
#include "control/card/LabelQueryReader.h"
#include "control/card/MainCard.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"
#include "control/data/Shared.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/printers/Printers.h"
#include "platform/settings/SettingsStore.h"
#include "tests/control/company_fixture.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/platform/printers_test_home.h"
#include "tests/support/QtApplication.h"

namespace orvi::test {
namespace {

// The variable exists only so the printer environment is registered before any test runs;
// googletest takes ownership of it.
[[maybe_unused]] auto* const kHome = ::testing::AddGlobalTestEnvironment(new PrinterTestHome);

// The arguments of one readDocuments call, compared as a whole so a test can check the exact
// sequence of reads.
struct Read {
    int16_t docType;
    bool drafts;
    bool keep;
    bool operator==(const Read&) const = default;
};

class DocCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The per-user config and data folders point at a fresh temporary store, so settings such
        // as FromDocNum start unset in every test.
        qputenv("XDG_CONFIG_HOME", store.path().toUtf8());
        qputenv("XDG_DATA_HOME", store.path().toUtf8());
        // The shared globals are reset before the card reads them, and again in TearDown.
        shared() = SharedState{};
        // The main database is copied from the build's bin folder, and the items database is
        // created and then upgraded; each call must return the path it was given.
        std::filesystem::copy_file(std::filesystem::path(ORVI_BINARY_DIR) / "bin" / "orvilab.vdb",
                                   file(MainDBFileName));
        ASSERT_EQ(CreateItemsDB(file(ItemsDBFileName)), file(ItemsDBFileName));
        ASSERT_EQ(UpgradeItemsDB(file(ItemsDBFileName)), file(ItemsDBFileName));
        card = std::make_unique<MainCard>();
        set("txtDBPath", folder.path().string());
        set("txtFromDate", "01/01/2026");
        set("txtToDate", "31/12/2026");
        // This must follow the card's creation because it writes into the card's service table.
        recordServices();
    }
    void TearDown() override {
        card.reset();
        shared() = SharedState{};
    }

    // An empty temporary document database, as an earlier import leaves it.
    void makeTempDoc() {
        // The temporary database is built from the main and items files in the same folder.
        ASSERT_EQ(CreateTempDocDB(file(MainDBFileName), file(ItemsDBFileName), file(TempDocDBFileName), ""),
                  file(TempDocDBFileName));
    }
    // Every database path lies in the test's own folder, which the card also receives as
    // txtDBPath.
    std::string file(std::string_view name) const { return LocalDbPath(folder.path().string(), name); }
    forms::Control ctl(const char* name, int index = -1) const {
        // A negative index means a single control; zero or more picks one element of a control
        // array such as OptOLE.
        return index < 0 ? card->Controls().control(name) : card->Controls().control(name, index);
    }
    void set(const char* name, const std::string& text) { ctl(name).setText(text); }
    void tick(const char* name, bool on = true) {
        // Check boxes take 1 or 0 as a 16-bit Value.
        ctl(name).setProperty("Value", Variant(static_cast<int16_t>(on ? 1 : 0)));
    }
    void click(const char* name, int index = -1) {
        // A real click runs the card's own handler, including any check it makes for a command
        // already running; qobject_cast gives null for a control that is not a button.
        qobject_cast<QAbstractButton*>(ctl(name, index).widget())->click();
    }

    // Every form and output records its call; the readers find `found`
    // documents on their first read and none after.
    void recordServices() {
        CardServices& s = card->Services();
        s.frmSelectDocItem = [this](MainCard&) { calls.push_back("frmSelectDocItem"); };
        // MarkedDocRef is recorded as it stands at the moment of the call, which is how the tests
        // see which document was handed on.
        s.frmDocPacking = [this](MainCard&) { calls.push_back("frmDocPacking " + shared().MarkedDocRef); };
        s.frmDLog = [this](MainCard&) { calls.push_back("frmDLog"); };
        s.ShowLabFile = [this](MainCard&, const std::string& db, LabelQueryType t) {
            calls.push_back("ShowLabFile " + std::to_string(static_cast<int>(t)) + " " + db);
        };
        s.ShowListFile = [this](MainCard&, const std::string& db, LabelQueryType t) {
            calls.push_back("ShowListFile " + std::to_string(static_cast<int>(t)) + " " + db);
        };
        s.PrintLabelsByOLE = [this](MainCard&, const PrintLabelsByOLEArgs& a) {
            calls.push_back("PrintLabelsByOLE");
            printed.push_back(a);
        };
        s.OpenSelectDocHTML = [this](const std::string& db, bool selected) {
            calls.push_back("OpenSelectDocHTML " + db + (selected ? " selected" : ""));
        };
        s.DocReaders = [this](MainCard&) {
            DocPrepReaders r;
            // Each call is recorded, and duringRead runs before any rows are written, so a test
            // can act in the middle of a read.
            r.readDocuments = [this](jet::Database& db, const DocPrepFiles&, int16_t type, bool drafts,
                                     bool keep) -> std::optional<DocPrepRead> {
                reads.push_back({type, drafts, keep});
                if (duringRead) duringRead();
                // The size check comes after the push, so only the first call of a test writes
                // rows; later calls, and every call when found is 0, return an empty read.
                if (reads.size() > 1 || found == 0) return DocPrepRead{};
                // Headers are numbered 1 to found, with Reference1 set to 500 plus the number and
                // Include set to -1. With found 1, the single document therefore has reference
                // 501.
                for (int i = 1; i <= found; ++i)
                    db.Execute(
                        "INSERT INTO tTempDocHeaders (WizFileID, Number, Reference1, Include) VALUES (" +
                            std::to_string(type) + ", " + std::to_string(i) + ", " + std::to_string(500 + i) +
                            ", -1)",
                        jet::dbFailOnError);
                return DocPrepRead{found, {}};
            };
            return r;
        };
    }

    QTemporaryDir store;
    TempFolder folder;
    // The script ignores its argument; messages shown through it stay in ui.messages() for the
    // whole test, across loop runs.
    forms::ScriptedUi ui{[](const std::string&) {}};
    // Installs ui as the current interface. Members are destroyed in reverse order, so the card
    // goes before scopedUi, ui and the folder it uses.
    ScopedUi scopedUi{ui};
    std::unique_ptr<MainCard> card;
    std::vector<std::string> calls;
    std::vector<PrintLabelsByOLEArgs> printed;
    std::vector<Read> reads;
    // The number of headers the first read writes.
    int found = 0;
    std::function<void()> duringRead;
};

TEST_F(DocCommandsTest, PackingImportOpensTheFormOnlyForOneDocument) {
    // Zero, one and two documents; only exactly one opens the packing form.
    for (int n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        calls.clear();
        reads.clear();
        found = n;
        set("txtPFromDate", "02/03/2026");
        set("txtPToDate", "31/03/2026");
        set("txtPToDocNum", "900");
        // Index 1 is the packing tab: its own date and number fields are copied into the shared
        // ones before the read, as the next two checks show.
        cmdImportDocs_Click(*card, 1);
        EXPECT_EQ(ctl("txtFromDate").text(), "02/03/2026");
        EXPECT_EQ(ctl("txtToDocNum").text(), "900");
        const forms::Control documents = ctl("cmbDocNumber");
        EXPECT_EQ(documents.listCount(), n);
        // The first document is selected whenever the list has any.
        EXPECT_EQ(documents.listIndex(), n > 0 ? 0 : -1);
        // With one document the form sees reference 501, and PackDocNumber is 1, taken from the
        // row readDocuments wrote.
        EXPECT_EQ(calls, n == 1 ? std::vector<std::string>{"frmDocPacking 501"} : std::vector<std::string>{});
        if (n == 1) {
            EXPECT_EQ(shared().PackDocNumber, 1);
        }
    }
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(qobject_cast<QComboBox*>(ctl("cmbDocNumber").widget())->isEditable());
}

TEST_F(DocCommandsTest, PackingHandsOnTheKindOfTheChosenDocument) {
    makeTempDoc();
    {
        // An invoice and a delivery note under the same number and reference,
        // and a header without a reference, which the list leaves out.
        jet::Database db = jet::Database::Open(file(TempDocDBFileName));
        for (const char* row : {"(3, 5, 905, -1)", "(1, 5, 905, -1)", "(5, 6, Null, -1)"})
            db.Execute(
                std::string("INSERT INTO tTempDocHeaders (WizFileID, Number, Reference1, Include) VALUES ") +
                    row,
                jet::dbFailOnError);
    }
    card->FillCmbDocNumber();
    forms::Control documents = ctl("cmbDocNumber");
    // The header with a Null reference is left out, so two rows remain of the three inserted.
    ASSERT_EQ(documents.listCount(), 2);
    std::vector<int32_t> kinds;
    for (int row = 0; row < 2; ++row) {
        documents.setProperty("ListIndex", Variant(static_cast<int16_t>(row)));
        // Both rows share number 5 and reference 905, so only the kind stored with each row tells
        // them apart; sorting the collected kinds keeps the check independent of list order.
        cmdPackingDoc_Click(*card);
        EXPECT_EQ(shared().MarkedDocRef, "905");
        EXPECT_EQ(shared().PackDocNumber, 5);
        ASSERT_TRUE(shared().MarkedDocKind.has_value());
        kinds.push_back(*shared().MarkedDocKind);
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 3}));
    // Row 2 is past the end of the list and has no kind.
    EXPECT_FALSE(card->DocKindAt(2).has_value());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DocCommandsTest, DocumentImportOpensTheSelectionAndSavesTheFirstNumberOnlyWhenAsked) {
    set("txtFromDocNum", "123");
    // Both boxes are ticked to show that the import copies ChkPackSplit into shared state and
    // clears chkUseFastWay.
    tick("ChkPackSplit");
    tick("chkUseFastWay");
    cmdImportDocs_Click(*card, 0);
    // The first number is saved only when chkAutoSaveFromDoc is ticked, so here the setting still
    // returns its fallback, and after the second import it reads "123".
    EXPECT_EQ(GetSetting("Orvilab", "LabelByDocs", "FromDocNum", "none"), "none");
    EXPECT_EQ(calls, std::vector<std::string>{"frmSelectDocItem"});
    EXPECT_TRUE(shared().PackSplit);
    EXPECT_EQ(shared().DBPath, folder.path().string());
    EXPECT_EQ(ctl("chkUseFastWay").property("Value").toInteger(), 0);
    // The documents tab reads type 3 and then type 5, with neither drafts nor kept positions.
    EXPECT_EQ(reads, (std::vector<Read>{{3, false, false}, {5, false, false}}));
    tick("chkAutoSaveFromDoc");
    cmdImportDocs_Click(*card, 0);
    EXPECT_EQ(GetSetting("Orvilab", "LabelByDocs", "FromDocNum", "none"), "123");
}

TEST_F(DocCommandsTest, StopAtAPumpOpensNothing) {
    // Clicking cmdStop while the first read runs ends the run: no form opens although found is 1,
    // the list stays empty and Message1 shows the caption checked below.
    duringRead = [this] { click("cmdStop"); };
    found = 1;
    set("txtPFromDate", "01/01/2026");
    set("txtPToDate", "31/12/2026");
    cmdImportDocs_Click(*card, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ctl("Message1").caption(), "הקריאה הופסקה");
    EXPECT_EQ(ctl("cmbDocNumber").listCount(), 0);
}

TEST_F(DocCommandsTest, ASecondCommandDuringTheRunDoesNothing) {
    // Each click goes through the real button while an import runs. All are ignored, so the run
    // still makes exactly its two reads and one form call, and OperationRunning is clear once it
    // ends.
    duringRead = [this] {
        click("cmdPreview", 0);
        click("cmdImportDocs", 1);
        click("cmdPrintItmes");
        click("cmdSelectList");
    };
    cmdImportDocs_Click(*card, 0);
    EXPECT_EQ(reads.size(), 2u);
    EXPECT_EQ(calls, std::vector<std::string>{"frmSelectDocItem"});
    EXPECT_FALSE(card->OperationRunning());
}

TEST_F(DocCommandsTest, FastWayImportsFromTheDocumentsTabOnly) {
    makeTempDoc();
    tick("chkUseFastWay");
    ctl("OptOLE", 0).setProperty("Value", Variant(true));
    // With fast way ticked, printing from the packing tab reads nothing, while the documents tab
    // reads both types before printing.
    PrintByDoc(*card, 1);
    EXPECT_TRUE(reads.empty());
    PrintByDoc(*card, 0);
    EXPECT_EQ(reads, (std::vector<Read>{{3, false, false}, {5, false, false}}));
    reads.clear();
    // The preview keeps the stored scan positions.
    cmdPreview_Click(*card, 0);
    EXPECT_EQ(reads, (std::vector<Read>{{3, false, true}, {5, false, true}}));
    // The list file is shown on the temporary database with query type 2.
    EXPECT_EQ(calls.back(), "ShowListFile 2 " + file(TempDocDBFileName));
    EXPECT_TRUE(ui.messages().empty());
}

// The previews of the documents and packing tabs price the lines by their
// partner and, when labels are split into packs, build the packs first.
TEST_F(DocCommandsTest, PreviewsPriceLinesAndBuildPacksWhenSplitting) {
    const std::string temp = file(TempDocDBFileName);
    ASSERT_EQ(CreateTempDocDB(file(MainDBFileName), file(ItemsDBFileName), temp, ""), temp);
    {
        jet::Database db = jet::Database::Open(temp);
        // The temporary database gets one item priced 10 and a customer C1 on price list 2, where
        // the item costs 7.5, plus one included line of 10 units in packs of 4.
        for (const char* sql : {
                 "INSERT INTO tItems (ItemKey, Coin, Price) VALUES ('A', 'ILS', 10)",
                 "INSERT INTO tAccountDef (AccountKey, PriceList) VALUES ('C1', 2)",
                 "INSERT INTO tPriceList (ItemKey, PriceList, Price) VALUES ('A', 2, 7.5)",
                 "INSERT INTO tTempDocHeaders (WizFileID, Number, AccountKey, Include) VALUES (3, 1, 'C1', "
                 "-1)",
                 "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey, Quantity, PackUN, "
                 "Include) "
                 "VALUES (3, 1, 0, 'A', 10, 4, -1)",
             })
            db.Execute(sql, jet::dbFailOnError);
    }
    struct Case {
        int16_t index;
        bool split;
        long packs;
    };
    // Tabs 0 and 2, each with and without splitting. Splitting 10 units in packs of 4 gives 3
    // packs (4, 4 and 2); without splitting no pack rows appear.
    for (const Case& c : {Case{0, false, 0}, Case{0, true, 3}, Case{2, false, 0}, Case{2, true, 3}}) {
        {
            jet::Database db = jet::Database::Open(temp);
            // Packs and prices are cleared before each case, so each case shows only its own
            // effect.
            db.Execute("DELETE FROM tDocLinePacks", jet::dbFailOnError);
            db.Execute("UPDATE tTempDocLines SET CardPrice = NULL", jet::dbFailOnError);
        }
        calls.clear();
        tick("ChkPackSplit", c.split);
        cmdPreview_Click(*card, c.index);
        EXPECT_EQ(calls, std::vector<std::string>{"ShowListFile 2 " + temp}) << c.index << " " << c.split;
        jet::Database db = jet::Database::Open(temp);
        EXPECT_EQ(db.OpenRecordset("SELECT * FROM tDocLinePacks").RecordCount(), c.packs)
            << c.index << " " << c.split;
        // The price is 7.5 from the customer's price list, not the item's own 10.
        EXPECT_EQ(db.OpenRecordset("SELECT CardPrice FROM tTempDocLines").Field("CardPrice").toDouble(), 7.5);
    }
    // No readDocuments call is made: the previews work on the temporary file already there.
    EXPECT_TRUE(reads.empty());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DocCommandsTest, ItemOutputsMakeTheTemporaryFileOnlyWhenMissing) {
    const std::string temp = file(TempDocDBFileName);
    ctl("OptOLE", 3).setProperty("Value", Variant(true));  // the HTML label page
    // The unary plus turns each captureless lambda into a function pointer, so both share one type
    // in the list.
    for (auto command :
         {+[](MainCard& c) { cmdPreview_Click(c, 1); }, +[](MainCard& c) { cmdPrintItmes_Click(c); }}) {
        // With the file gone, the command must create it. The row inserted afterwards survives the
        // second run, which shows that an existing file is reused.
        std::filesystem::remove(temp);
        command(*card);
        ASSERT_TRUE(std::filesystem::exists(temp));
        {
            jet::Database db = jet::Database::Open(temp);
            db.Execute("INSERT INTO tTransports (TrnspCode, TrnspName) VALUES (1, 'kept')",
                       jet::dbFailOnError);
        }
        command(*card);
        jet::Database db = jet::Database::Open(temp);
        EXPECT_EQ(db.OpenRecordset("SELECT * FROM tTransports").RecordCount(), 1);
    }
    // The item preview shows the list file and item printing shows the label file, both with query
    // type 1 on the temporary file.
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowListFile 1 " + temp, "ShowListFile 1 " + temp,
                                               "ShowLabFile 1 " + temp, "ShowLabFile 1 " + temp}));
}

TEST_F(DocCommandsTest, PrinterSwitchNeedsTheBoxAndAChosenPrinter) {
    makeTempDoc();
    ctl("OptOLE", 3).setProperty("Value", Variant(true));
    forms::Control printers = ctl("cmbPrinter");
    printers.clear();
    printers.addItem("OrvilabPDF");
    struct Case {
        bool box;
        int row;
        bool switched;
    };
    // The printer switches only when chkDefPrinter is ticked and a row is chosen; row -1 means
    // none is chosen.
    for (const Case& c : {Case{true, -1, false}, Case{false, 0, false}, Case{true, 0, true}}) {
        // Each case starts from another page-setup printer, so a switch can be seen.
        SetPageSetupPrinter("Other");
        tick("chkDefPrinter", c.box);
        printers.setProperty("ListIndex", Variant(int16_t(c.row)));
        PrintByDoc(*card, 0);
        EXPECT_EQ(PageSetupPrinter(), c.switched ? "OrvilabPDF" : "Other") << c.box << " " << c.row;
        // A switch also makes the chosen printer the system default.
        EXPECT_EQ(DefaultPrinter() == "OrvilabPDF", c.switched) << c.box << " " << c.row;
        EXPECT_EQ(calls.back(), "ShowLabFile 2 " + file(TempDocDBFileName));
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DocCommandsTest, LabelProgramArguments) {
    ctl("OptOLE", 2).setProperty("Value", Variant(true));  // code 4
    set("txtDocLabel", "doc.lbl");
    set("txtLabelName", "item.lbl");
    set("txtHeadCopies", "2");
    tick("chkPrintHeadLabel");
    tick("chkLineLabelBlank");
    tick("chkPrintLineLabel2");
    struct Case {
        bool slashBox;
        const char* slash;
        const char* separator;
    };
    // The separator reaches the label program only when chkSlash is ticked and txtSlash has text;
    // otherwise it is empty.
    for (const Case& c : {Case{true, "/", "/"}, Case{false, "/", ""}, Case{true, "", ""}}) {
        printed.clear();
        tick("chkSlash", c.slashBox);
        set("txtSlash", c.slash);
        // The 3 passed here reappears as the second argument field of the document labels, where
        // the item labels have 0. Document labels take their head copies from txtHeadCopies, while
        // item labels get none.
        PrintByDoc(*card, 1, 3);
        cmdPrintItmes_Click(*card);
        const std::string temp = file(TempDocDBFileName);
        const PrintLabelsByOLEArgs docs{{"doc.lbl", 3, 4, temp, true, false, true, false, c.separator, "2"},
                                        LabelQueryType::DocLines};
        const PrintLabelsByOLEArgs items{{"item.lbl", 0, 4, temp, false, true, false, false, c.separator, ""},
                                         LabelQueryType::Items};
        EXPECT_EQ(printed, (std::vector<PrintLabelsByOLEArgs>{docs, items})) << c.slashBox << " " << c.slash;
    }
}

TEST_F(DocCommandsTest, ABadDateNamesItsFieldAndChangesNothing) {
    ASSERT_EQ(CreateTempDocDB(file(MainDBFileName), file(ItemsDBFileName), file(TempDocDBFileName), ""),
              file(TempDocDBFileName));
    {
        jet::Database db = jet::Database::Open(file(TempDocDBFileName));
        db.Execute("INSERT INTO tTransports (TrnspCode, TrnspName) VALUES (1, 'old')", jet::dbFailOnError);
    }
    // "31/02/2026" is refused here, although StrToDate rolls such a date over, and "abc" is no
    // date at all; each gets a Critical message naming txtFromDate.
    for (const char* text : {"31/02/2026", "abc"}) {
        set("txtFromDate", text);
        cmdImportDocs_Click(*card, 0);
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_NE(ui.messages().back().text.find("txtFromDate"), std::string::npos)
            << ui.messages().back().text;
        EXPECT_EQ(ui.messages().back().icon, forms::MsgIcon::Critical);
    }
    // Nothing is read or opened, and the row in the existing temporary file is still there, so the
    // file was neither recreated nor emptied.
    EXPECT_TRUE(reads.empty());
    EXPECT_TRUE(calls.empty());
    jet::Database db = jet::Database::Open(file(TempDocDBFileName));
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM tTransports").RecordCount(), 1);
}

TEST_F(DocCommandsTest, ATemporaryFileHeldOpenEndsTheImportWithItsMessage) {
    makeTempDoc();
    // This handle stays open to the end of the test, so the import stops before any read and shows
    // one message containing "in use".
    jet::Database holder = jet::Database::Open(file(TempDocDBFileName));
    found = 1;
    cmdImportDocs_Click(*card, 0);
    EXPECT_TRUE(reads.empty());
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("in use"), std::string::npos) << ui.messages()[0].text;
}

TEST_F(DocCommandsTest, PrintingMovesTheFocusToTheTabsNextStep) {
    makeTempDoc();
    ctl("OptOLE", 3).setProperty("Value", Variant(true));
    // The window must be shown and active for focus to land on a widget; processEvents below lets
    // the focus change take effect before it is read.
    card->show();
    card->activateWindow();
    QApplication::setActiveWindow(card.get());
    struct Case {
        void (*command)(MainCard&);
        const char* focused;
    };
    // After printing, focus moves to the tab's next command: selecting document items, packing, or
    // selecting items.
    for (const Case& c : {Case{[](MainCard& m) { PrintByDoc(m, 0); }, "cmdSelectDocItems"},
                          Case{[](MainCard& m) { PrintByDoc(m, 1); }, "cmdPackingDoc"},
                          Case{[](MainCard& m) { cmdPrintItmes_Click(m); }, "cmdSelectItems"}}) {
        c.command(*card);
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr) << c.focused;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focused);
    }
}

TEST_F(DocCommandsTest, TypedCopiesReachTheOptionsOnlyAsANumber) {
    // Copies reach the options only when the whole text reads as a number: "&H10" counts as
    // hexadecimal 16, while a comma decimal or text with a trailing statement gives no number.
    for (const auto& [text, number] :
         {std::pair<const char*, std::optional<double>>{"1); DELETE FROM tItems", std::nullopt},
          {"&H10", 16.0},
          {"1,5", std::nullopt},
          {"4", 4.0}}) {
        set("txtLine0Copies", text);
        EXPECT_EQ(ReadDocPrepOptions(card->Controls(), false).copies.typedNumber, number) << text;
    }
}

TEST_F(DocCommandsTest, AnEmptyServiceIsNotAvailable) {
    // A null service is not called; each command shows a message naming the missing service
    // instead, under the card's error title.
    card->Services().frmSelectDocItem = nullptr;
    card->Services().ShowListFile = nullptr;
    cmdSelectDocItems_Click(*card);
    cmdPreview_Click(*card, 1);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "frmSelectDocItem is not available in this version");
    EXPECT_EQ(ui.messages()[1].text, "ShowListFile is not available in this version");
    EXPECT_EQ(ui.messages()[1].title, "תקלה");
}

TEST_F(DocCommandsTest, PackingWithoutADocumentSaysSo) {
    // With no document chosen, the packing command only shows a message.
    cmdPackingDoc_Click(*card);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "לא בחרת מסמך");
    EXPECT_EQ(ui.messages()[0].title, "שגיאה");
    EXPECT_TRUE(calls.empty());
}

TEST_F(DocCommandsTest, SelectedDocumentsPageAndGoToImport) {
    cmdSelectList_Click(*card);
    // The selection page opens on the temporary file with its selected flag set; cmdGoImportDocs
    // then switches MainTab to tab 1.
    EXPECT_EQ(calls, std::vector<std::string>{"OpenSelectDocHTML " + file(TempDocDBFileName) + " selected"});
    cmdGoImportDocs_Click(*card);
    EXPECT_EQ(ctl("MainTab").property("Tab").toInteger(), 1);
}

TEST_F(DocCommandsTest, LabelQueryInputsComeFromTheCard) {
    // ChkFldSend and txtFldExpr are control arrays, and their indexes line up with ticked and
    // expressions in the inputs.
    ctl("ChkFldSend", 8).setProperty("Value", Variant(int16_t{1}));
    ctl("ChkFldSend", 43).setProperty("Value", Variant(int16_t{1}));
    ctl("txtFldExpr", 43).setText("~TH.Comments");
    tick("ChkUseAccountKey");
    set("txtAccountKey", "C20000");
    set("txtCompanyName", "Varnok");
    tick("ChkPackSplit");
    shared().ItemsOrderField = "tItems.ItemName";
    // DocLinesOrder 2 shows up as the TL.ItemKey ordering, the same column GetDocLinesOrderBy
    // gives for it.
    shared().DocLinesOrder = 2;
    const LabelQueryInputs in = ReadLabelQueryInputs(card->Controls(), LabelQueryType::DocLines, 2);
    EXPECT_EQ(in.type, LabelQueryType::DocLines);
    EXPECT_EQ(in.orderDir, 2);
    EXPECT_TRUE(in.useAccountKey);
    EXPECT_EQ(in.accountKey, "C20000");
    EXPECT_EQ(in.companyName, "Varnok");
    EXPECT_TRUE(in.ticked[8] && in.ticked[43] && !in.ticked[9]);
    EXPECT_EQ(in.expressions[43], "~TH.Comments");
    EXPECT_TRUE(in.packSplit);
    EXPECT_FALSE(in.useLineSerials);
    EXPECT_EQ(in.itemsOrderField, "tItems.ItemName");
    EXPECT_EQ(in.linesOrderBy, "TL.ItemKey");
    // Document line labels get no item filter; item labels take it from txtFromItem as a quoted
    // value.
    EXPECT_EQ(in.itemsFilter, "");
    // Item labels take the item filter of the card.
    set("txtFromItem", "A100");
    const LabelQueryInputs items = ReadLabelQueryInputs(card->Controls(), LabelQueryType::Items, 1);
    EXPECT_NE(items.itemsFilter.find("'A100'"), std::string::npos) << items.itemsFilter;
}

// The packing tab's import through the document import itself, on a copy
// of the demo company: its two customer returns of 15 January 2027 are listed; when
// the reader asks about a row it cannot take and the user answers No, the run
// ends and nothing is listed or opened.
TEST_F(DocCommandsTest, CompanyReadThroughTheDocumentImport) {
    // The real company readers replace the recording ones, and the main database includes document
    // type 4 only.
    card->Services().DocReaders = CompanyDocReaders;
    {
        jet::Database main = jet::Database::Open(file(MainDBFileName));
        main.Execute("UPDATE tDocTypes SET Include = CASE WHEN DocType = 4 THEN -1 ELSE 0 END",
                     jet::dbFailOnError);
    }
    const std::string company = (folder.path() / "company.db").string();
    for (bool broken : {true, false}) {
        SCOPED_TRACE(broken);
        // Each run starts from a fresh copy, so the broken row does not carry into the second run.
        std::filesystem::copy_file(demoCompanyFile(), company,
                                   std::filesystem::copy_options::overwrite_existing);
        if (broken) {
            // A 120-character CardName on document 1501 makes the reader ask a Yes/No question;
            // the queued No answers it and ends the run.
            sqlite3* db = nullptr;
            sqlite3_open(company.c_str(), &db);
            sqlite3_exec(db, "UPDATE ORDN SET CardName = printf('%.120c', 'x') WHERE DocEntry = 1501",
                         nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ui.queueAnswer(forms::MsgAnswer::No);
        }
        // The connection points at the copied company file.
        shared().ConnServer = company;
        shared().ConnUID = "manager";
        shared().ConnDataBase = "SBODemo";
        set("txtPFromDate", "15/01/2027");
        set("txtPToDate", "15/01/2027");
        ctl("cmbSBOVer").setProperty("ListIndex", Variant(int16_t{4}));
        ctl("cmbAddressFrom").setProperty("ListIndex", Variant(int16_t{0}));
        cmdImportDocs_Click(*card, 1);
        EXPECT_TRUE(calls.empty());
        // The broken run comes first so the queued answer is used there; ui keeps its messages
        // across runs, so the second run still counts that one question.
        if (broken) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].buttons, forms::MsgButtons::YesNo);
            EXPECT_EQ(ctl("cmbDocNumber").listCount(), 0);
        } else {
            EXPECT_EQ(ui.messages().size(), 1u);  // only the broken run's question
            const forms::Control documents = ctl("cmbDocNumber");
            ASSERT_EQ(documents.listCount(), 2);
            EXPECT_EQ(documents.list(0), "16501");
        }
    }
}

}  // namespace
}  // namespace orvi::test
