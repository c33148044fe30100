/*
 * Tests the main card: the controls its design holds, start-up in Hebrew and in English, and how
 * the command line, host elements and stored settings pick the settings set and the language.
 * Other tests check the order of the start-up steps through the hooks, the lists filled from the
 * temporary database and the price fields, access through the automation registry, and error
 * reporting. Each CardTest points the settings store and the data folder at a fresh temporary
 * directory, clears the shared state and builds a new card. Tests that need a second clean start
 * call SetUp again in the middle of the test. start stores settings before it sets the command
 * line and calls InitCard, because InitCard reads both.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "control/card/CardDesign.h"
#include "platform/forms/CurrentUi.h"
#include "control/card/MainCard.h"
#include "control/card/MainCardObject.h"
#include "control/data/ErrorReport.h"
#include "control/data/Shared.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/jet/Database.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/QtApplication.h"

using namespace orvi;
using forms::Control;
using forms::Form;

namespace {

// Fixture giving each test its own card, its own empty settings store and cleared shared state;
// SetUp can be called again inside a test to start over.
struct CardTest : ::testing::Test {
    void SetUp() override {
        // A settings store of the test's own, empty.
        store = std::make_unique<QTemporaryDir>();
        // Settings saved with SaveSetting and the default data folder both end up in this
        // temporary directory (see the data-folder test), so one test never sees another's
        // settings or files.
        qputenv("XDG_CONFIG_HOME", store->path().toUtf8());
        qputenv("XDG_DATA_HOME", store->path().toUtf8());
        // Shared state such as LangIndex, AppRegName and HtmlDirWord would otherwise carry over
        // from an earlier start-up.
        shared() = SharedState{};
        // The card is built only after the environment points at the new store; assigning here
        // also destroys any card from an earlier SetUp.
        card = std::make_unique<MainCard>();
    }
    void TearDown() override {
        // The card is destroyed first, then the shared state is cleared, so nothing it leaves
        // behind reaches the next test.
        card.reset();
        shared() = SharedState{};
    }
    // Starts the card with a command line, optional host elements and
    // settings stored beforehand ("Section.Key" of settings set "Orvilab").
    void start(const std::string& commandLine, std::optional<std::map<std::string, std::string>> host = {},
               const std::map<std::string, std::string>& stored = {}) {
        // Host elements are set before the command line; in the start-up cases a host value wins
        // over the same command-line switch.
        if (host) card->SetHostElements(*host);
        for (const auto& [name, value] : stored) {
            // "GeneralParams.Language" splits into section "GeneralParams" and key "Language"; a
            // name without a dot gives npos, and npos + 1 wraps to 0, so the whole name becomes
            // both the section and the key.
            const auto dot = name.find('.');
            SaveSetting("Orvilab", name.substr(0, dot), name.substr(dot + 1), value);
        }
        // The command line must be in place before InitCard, which parses it.
        card->SetCommandLine(Variant(commandLine));
        card->InitCard();
    }
    Form form() const { return card->Controls(); }
    std::unique_ptr<QTemporaryDir> store;
    std::unique_ptr<MainCard> card;
};

}  // namespace

// Checks the design alone, without InitCard.
TEST_F(CardTest, DesignHoldsEveryNamedControl) {
    Form f = form();
    for (const char* name :
         {"MainTab",       "cmdStop",     "Message1",      "ProgressFrame", "ProgressFill",  "Label13",
          "Label30",       "Label24",     "lblVarnokName", "txtFromItem",   "chkUseFastWay", "cmbLang",
          "cmbDefaultTab", "ComDlg1",     "cmbDocNumber",  "Label61",       "Label63",       "cmdUpgrade",
          "DDEorOLE",      "PrinterType", "txtSlash",      "cmbPrinter"})
        EXPECT_TRUE(f.has(name)) << name;
    EXPECT_EQ(f.indexes("ChkFldSend").size(), 70u);
    EXPECT_EQ(f.indexes("LblFldDesc").size(), 70u);
    // Expression text boxes exist at these 19 indexes only, not for all 70 fields.
    EXPECT_EQ(f.indexes("txtFldExpr"),
              (std::vector<int>{43, 44, 45, 46, 53, 54, 55, 56, 57, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69}));
    EXPECT_EQ(f.indexes("CmdDir"), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(f.indexes("OptOLE"), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f.indexes("cmdPreview"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(f.control("LblFldName", 31).caption(), "IDQualify");
    EXPECT_EQ(f.control("LblFldName", 31).tag(), "1");
    EXPECT_EQ(f.control("LblFldDesc", 31).tag(), "Local");
    EXPECT_EQ(f.control("ChkFldSend", 44).tag(), "EX2");
    // List lengths are fixed by the design, before any language is applied.
    EXPECT_EQ(f.control("cmbLine0From").listCount(), 10);
    EXPECT_EQ(f.control("cmbSBOVer").listCount(), 5);
    // The boxes come from the stamp number, the tracking number or the
    // document column named in txtBoxesFld (position 2).
    EXPECT_EQ(f.control("cmbBoxesFrom").listCount(), 3);
    EXPECT_EQ(f.control("OptOLE", 3).caption(), "Direct");
    // Label output tells the printer kinds by these captions.
    EXPECT_EQ(f.control("OptPrinter", 0).caption(), "A4");
    EXPECT_EQ(f.control("OptPrinter", 1).caption(), "Thermal");
    EXPECT_EQ(f.control("MainTab").width(), kMainTabWidth);
    // Each tab holds its own controls.
    EXPECT_EQ(f.control("txtFromItem").container(), f.control("MainTab"));
    EXPECT_EQ(f.control("OptOLE", 0).container(), f.control("DDEorOLE"));
    EXPECT_EQ(f.control("cmdStop").container(), f.self());
}

TEST_F(CardTest, HebrewStart) {
    // An empty command line with nothing stored starts in Hebrew, right to left, with LangIndex 0.
    start("");
    Form f = form();
    Control tab = f.control("MainTab");
    for (int i = 0; i < kCardTabs; ++i) EXPECT_EQ(tab.tabCaption(i), kTabCaptionsHebrew[i]);
    EXPECT_EQ(tab.tabCaption(0), " מדבקות לפריטים");
    EXPECT_EQ(f.control("cmbDefaultTab").listCount(), 10);
    EXPECT_EQ(f.control("cmbDefaultTab").list(8), " ביקורת אריזה");
    EXPECT_EQ(f.control("cmdStop").caption(), "עצור");
    // 6200 is the design position in twips; in Hebrew it is not mirrored.
    EXPECT_EQ(f.control("txtFromItem").left(), 6200);
    EXPECT_EQ(f.control("Label30").property("Visible"), Variant(true));
    EXPECT_EQ(f.control("lblVarnokName").property("Visible"), Variant(false));
    EXPECT_EQ(shared().HtmlDirWord, "rtl");
    EXPECT_EQ(f.control("cmbLang").listIndex(), 0);  // nothing stored
}

TEST_F(CardTest, FirstStartSeedsTheDataFolderWithTheMainDatabase) {
    // Nothing stored: the data folder is the default one under XDG_DATA_HOME.
    start("");
    const std::filesystem::path folder = form().control("txtDBPath").text();
    EXPECT_EQ(folder, std::filesystem::path(store->path().toStdString()) / "orvilab");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "orvilab.vdb"));

    // A folder of another system's shape is left alone, not created here.
    SetUp();
    const std::filesystem::path here = std::filesystem::current_path();
    // Working from inside the temporary directory keeps the existence check below confined to it,
    // whatever the path string would mean as a relative name; the old working directory is
    // restored at the end.
    std::filesystem::current_path(store->path().toStdString());
    SaveSetting("Orvilab", "GeneralParams", "DBPath", "c:\\program files\\orvilab");
    start("");
    EXPECT_EQ(form().control("txtDBPath").text(), "c:\\program files\\orvilab");
    EXPECT_FALSE(std::filesystem::exists("c:\\program files\\orvilab"));
    std::filesystem::current_path(here);
}

TEST_F(CardTest, LanguageSavedInTheSettingsSet) {
    // Settings set 3 keeps its settings under "Orvilab3", so its stored language 1 (English)
    // applies.
    SaveSetting("Orvilab3", "GeneralParams", "Language", "1");
    card->SetCommandLine(Variant("/SettingID:3"));
    card->InitCard();
    EXPECT_EQ(shared().AppRegName, "Orvilab3");
    EXPECT_EQ(shared().LangIndex, 1);
    EXPECT_EQ(form().control("MainTab").tabCaption(0), "Labels by Items");

    SetUp();
    // The same value under the default set "Orvilab" is not read when /SettingID:3 picks set 3.
    SaveSetting("Orvilab", "GeneralParams", "Language", "1");
    card->SetCommandLine(Variant("/SettingID:3"));  // another settings set: nothing stored there
    card->InitCard();
    EXPECT_EQ(shared().LangIndex, 0);
}

TEST_F(CardTest, EnglishStartTurnsTheDesignAround) {
    start("/Language:English");
    Form f = form();
    Control tab = f.control("MainTab");
    ASSERT_EQ(shared().LangIndex, 1);
    for (int i = 0; i < kCardTabs; ++i) EXPECT_EQ(tab.tabCaption(i), kTabCaptionsEnglish[i]);
    EXPECT_EQ(f.control("cmbDefaultTab").list(3), "Item / Cust. Definitions");
    EXPECT_EQ(shared().HtmlDirWord, "ltr");
    EXPECT_EQ(f.self().property("RightToLeft"), Variant(false));

    // Tab 0 is shown before the positions of its controls are read.
    tab.setProperty("Tab", Variant(int16_t{0}));
    // Mirrored within 10215 twips: a text box at 6200 wide 2100 goes to 1915.
    EXPECT_EQ(f.control("txtFromItem").left(), kCardMirrorWidth - (6200 + 2100));
    // A line's endpoints are mirrored one by one: X1 from 9900 and X2 from 300.
    EXPECT_EQ(f.control("Line1").property("X1").toLong(), kCardMirrorWidth - 9900);
    EXPECT_EQ(f.control("Line1").property("X2").toLong(), kCardMirrorWidth - 300);
    EXPECT_EQ(f.control("Label1").caption(), "From item:");
    EXPECT_EQ(f.control("Label1").property("Alignment"), Variant(int16_t{0}));  // was right-aligned
    EXPECT_EQ(f.control("CmdDir", 5).caption(), "...");                         // no tag: kept
    tab.setProperty("Tab", Variant(int16_t{4}));
    // The frame moves; its option buttons keep their place and captions in it.
    EXPECT_EQ(f.control("DDEorOLE").left(), kCardMirrorWidth - (7900 + 2200));
    // Positions inside a frame are relative to the frame, so mirroring the frame leaves 200
    // unchanged.
    EXPECT_EQ(f.control("OptOLE", 0).left(), 200);
    EXPECT_EQ(f.control("PrinterType").caption(), "Printer type");
    EXPECT_EQ(f.control("OptPrinter", 1).caption(), "Thermal");
    EXPECT_EQ(f.control("cmbLang").list(1), "English");
    // Controls off the tab control stay where they are.
    EXPECT_EQ(f.control("cmdStop").left(), 9100);
    EXPECT_EQ(f.control("cmdStop").caption(), "Stop");
    // Label13 is off the tab control, so its alignment is not flipped.
    EXPECT_EQ(f.control("Label13").property("Alignment"), Variant(int16_t{2}));
    // Visibility swaps compared with the Hebrew start: Label30 and Label24 are hidden and
    // lblVarnokName is shown.
    EXPECT_EQ(f.control("Label30").property("Visible"), Variant(false));
    EXPECT_EQ(f.control("Label24").property("Visible"), Variant(false));
    EXPECT_EQ(f.control("lblVarnokName").property("Visible"), Variant(true));
    // Label fields: descriptions in English, column names and kinds untouched.
    EXPECT_EQ(f.control("LblFldDesc", 0).caption(), "Item code");
    EXPECT_EQ(f.control("LblFldDesc", 45).caption(), "EX3");
    EXPECT_EQ(f.control("LblFldName", 0).caption(), "ItemKey");
    EXPECT_EQ(f.control("Label14", 1).caption(), "Label fields");
    EXPECT_EQ(f.control("cmdUpgrade").caption(), "Upgrade items database");
    // English lists keep the Hebrew lists' order and length.
    EXPECT_EQ(f.control("cmbLine0From").listCount(), 10);
    EXPECT_EQ(f.control("cmbLine0From").list(5), "Quantity plus:");
    EXPECT_EQ(f.control("cmbLineOrder").list(3), "Field No.:");
    EXPECT_EQ(f.control("cmbBoxesFrom").listCount(), 3);
    EXPECT_EQ(f.control("cmbBoxesFrom").list(1), "Followup number");
    // A combo box with no English list keeps its Hebrew entries.
    EXPECT_EQ(f.control("cmbMatchField").list(0), "מפתח פריט");  // no English list
    // Every tab's controls were mirrored exactly once.
    tab.setProperty("Tab", Variant(int16_t{9}));
    EXPECT_EQ(f.control("txtSlash").left(), kCardMirrorWidth - (6900 + 1100));
    tab.setProperty("Tab", Variant(int16_t{5}));
    // Tab 5's label-field check boxes are mirrored as well.
    EXPECT_EQ(f.control("ChkFldSend", 0).left(), kCardMirrorWidth - (6780 + 3100 + 250));

    // A second start-up of the same card leaves the English layout as it is.
    card->InitCard();
    tab.setProperty("Tab", Variant(int16_t{0}));
    EXPECT_EQ(f.control("txtFromItem").left(), kCardMirrorWidth - (6200 + 2100));
}

// Each case starts clean and checks the settings set name, the language, cmbLang's index and
// ExcludePL. In "set not numeric" the set number is dropped. Lower-case "english", "=" instead of
// ":", and a lower-case switch name are all ignored. A host value is trimmed, and it wins over the
// command line without changing cmbLang. A blank host element is ignored, so the command line's
// set 4 applies. A stored language of 9 gives LangIndex 0 and no cmbLang selection.
TEST_F(CardTest, StartupOptions) {
    using Store = std::map<std::string, std::string>;
    using Host = std::optional<Store>;
    struct Case {
        const char* what;
        const char* commandLine;
        Host host;
        Store stored;
        const char* appRegName;
        int lang;
        int langCombo;  // cmbLang's list index after start-up
        const char* excludePL;
    } cases[] = {
        {"settings set 3", "/SettingID:3 /Language:Hebrew", {}, {}, "Orvilab3", 0, 0, ""},
        {"set not numeric", "/SettingID:x3", {}, {}, "Orvilab", 0, 0, ""},
        {"lower-case english", "/Language:english", {}, {}, "Orvilab", 0, 0, ""},
        {"host wins", "/Language:Hebrew", Host(Store{{"Language", " English "}}), {}, "Orvilab", 1, 0, ""},
        {"empty host element", "/SettingID:4", Host(Store{{"SettingID", "  "}}), {}, "Orvilab4", 0, 0, ""},
        {"nothing stored", "", {}, {}, "Orvilab", 0, 0, ""},
        {"stored English", "", {}, Store{{"GeneralParams.Language", "1"}}, "Orvilab", 1, 1, ""},
        {"stored rubbish", "", {}, Store{{"GeneralParams.Language", "9"}}, "Orvilab", 0, -1, ""},
        {"exclude", "/ExcludePL:1,2 /Language:Hebrew", {}, {}, "Orvilab", 0, 0, "1,2"},
        {"malformed switches",
         "/ /: /Language /SettingID: /Language=English /language:English",
         {},
         {},
         "Orvilab",
         0,
         0,
         ""},
    };
    // Every case gets a fresh card and store, so stored settings from one case never reach the
    // next.
    for (const auto& c : cases) {
        SetUp();
        // Seeding ExcludePL proves that start-up overwrites it, with "" when /ExcludePL is absent.
        shared().ExcludePL = "left over";
        start(c.commandLine, c.host, c.stored);
        EXPECT_EQ(shared().AppRegName, c.appRegName) << c.what;
        EXPECT_EQ(shared().LangIndex, c.lang) << c.what;
        EXPECT_EQ(form().control("cmbLang").listIndex(), c.langCombo) << c.what;
        EXPECT_EQ(shared().ExcludePL, c.excludePL) << c.what;
    }
}

// The printer step throws and group 2 raises a Basic error, yet every later step still runs. That
// gives 24 steps: printers, connect, groups 1 to 20, doc types, label definition.
TEST_F(CardTest, StepsRunInOrderAndSkipFailures) {
    std::vector<std::string> steps;
    CardStartupHooks& h = card->StartupHooks();
    h.FillCmbPrinters = [&](Control) {
        steps.push_back("printers");
        throw std::runtime_error("no printers");
    };
    h.ConnectAndFillLists = [&](MainCard&) { steps.push_back("connect"); };
    h.LoadSettingsGroup = [&](MainCard& c, int group) {
        steps.push_back("group" + std::to_string(group));
        // Group 1 stands for loading the saved default tab; InitCard then opens tab 3 from
        // cmbDefaultTab.
        if (group == 1) c.Controls().control("cmbDefaultTab").setProperty("ListIndex", Variant(int16_t{3}));
        if (group == 2) throw VbError(380, "Invalid property value");
    };
    h.UpdateDocTypeDescs = [&](const std::string&) { steps.push_back("doctypes"); };
    h.LoadLabelDefinition = [&] { steps.push_back("labeldef"); };
    card->InitCard();
    // ASSERT, because the checks below index into steps.
    ASSERT_EQ(steps.size(), 24u);
    EXPECT_EQ(steps.front(), "printers");
    EXPECT_EQ(steps[1], "connect");
    EXPECT_EQ(steps[2], "group1");
    EXPECT_EQ(steps[21], "group20");
    EXPECT_EQ(steps[22], "doctypes");
    EXPECT_EQ(steps[23], "labeldef");
    EXPECT_EQ(form().control("MainTab").property("Tab"), Variant(int16_t{3}));  // the saved default tab
}

TEST_F(CardTest, FastWayOpensTheDocumentsTab) {
    // With the fast way on, the documents tab (1) opens instead of the saved default tab 4;
    // without it, tab 4 opens.
    start("/Language:English", {}, {{"GeneralParams.DefaultTab", "4"}, {"LabelByDocs.UseFastWay", "1"}});
    EXPECT_EQ(form().control("MainTab").property("Tab"), Variant(int16_t{1}));
    SetUp();
    start("", {}, {{"GeneralParams.DefaultTab", "4"}});
    EXPECT_EQ(form().control("MainTab").property("Tab"), Variant(int16_t{4}));
}

TEST_F(CardTest, DocumentNumbersFromTheTemporaryDatabase) {
    QTemporaryDir folder;
    Form f = form();
    f.control("txtDBPath").setText(folder.path().toStdString());
    Control docs = f.control("cmbDocNumber");
    docs.addItem("old");
    // With no temporary database in the folder, the list is still cleared, so "old" goes.
    card->FillCmbDocNumber();  // no database: nothing listed, nothing raised
    EXPECT_EQ(docs.listCount(), 0);

    jet::Database db = jet::Database::Create(folder.filePath("vovurodo.tmp").toStdString());
    db.CreateTable(
        {"tTempDocHeaders",
         {jet::FieldDef::Long("WizFileID"), jet::FieldDef::Long("Number"), jet::FieldDef::Long("Reference1")},
         {}});
    card->FillCmbDocNumber();  // empty
    EXPECT_EQ(docs.listCount(), 0);
    // The row whose Reference1 is NULL is left out. The other two are listed by reference, 25
    // before 170, each with its WizFileID as item data and as the card's document kind.
    db.Execute(
        "INSERT INTO tTempDocHeaders (WizFileID, Number, Reference1) VALUES (3, 1, NULL), (2, 2, 170), (3, 3, 25)");
    card->FillCmbDocNumber();
    ASSERT_EQ(docs.listCount(), 2);
    EXPECT_EQ(docs.list(0), "25");
    EXPECT_EQ(docs.itemData(0), 3);
    EXPECT_EQ(card->DocKindAt(0), 3);
    EXPECT_EQ(docs.list(1), "170");
    EXPECT_EQ(docs.itemData(1), 2);
    EXPECT_EQ(card->DocKindAt(1), 2);
}

TEST_F(CardTest, PriceListsCopiedWithTheirNumbers) {
    Form f = form();
    Control prices = f.control("cmbPriceField");
    f.control("cmbPriceField2").addItem("design entry");
    prices.setItemData(prices.addItem("מחירון בסיס"), 1);
    prices.setItemData(prices.addItem("Wholesale"), 7);
    // The second and third price combos get cmbPriceField's entries and item data in place of
    // their own, so "design entry" is gone and the count is 2, not 3.
    card->CopyPriceFieldLists();
    for (const char* name : {"cmbPriceField2", "cmbPriceField3"}) {
        Control c = f.control(name);
        ASSERT_EQ(c.listCount(), 2) << name;
        EXPECT_EQ(c.list(1), "Wholesale");
        EXPECT_EQ(c.itemData(1), 7);
    }
}

TEST_F(CardTest, ReachedByProgramIdentifier) {
    // The fixture's card is dropped so only the object made by the registry acts on the shared
    // state.
    card.reset();
    automation::Registry classes;
    RegisterClasses(classes);
    auto object = classes.create("Orvilab.MainCard");
    ASSERT_NE(object->window(), nullptr);
    object->put("CommandLine", Variant(int32_t{5}));
    // The integer put into CommandLine reads back as the string "5", and member names match
    // regardless of case.
    EXPECT_EQ(object->get("commandline"), Variant("5"));
    object->put("CommandLine", Variant("/Language:English /SettingID:2"));
    // Called through the registry, InitCard reads the same switches as a direct call: English and
    // settings set 2.
    object->call("InitCard", {});
    EXPECT_EQ(shared().LangIndex, 1);
    EXPECT_EQ(shared().AppRegName, "Orvilab2");
    // The label output members are reached; called without their
    // arguments they say so as Basic does.
    for (const char* member : {"PrintByDoc", "cmdPreview_Click", "CreateLabFile"}) {
        try {
            object->call(member, {});
            ADD_FAILURE() << member;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 449) << member;
        }
    }
    try {
        // An unknown member raises the registry's own error number rather than a Basic argument
        // error.
        object->call("Nonsense", {});
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), automation::kNoSuchMember);
    }
}

TEST(CardUi, DataStoreErrorsGoToTheMessageBox) {
    // The callback fails the test for any message the scripted UI reports to it.
    forms::ScriptedUi ui([](const std::string& m) { ADD_FAILURE() << m; });
    ScopedUi scoped(ui);
    // An OK answer is queued so the critical message box has a reply.
    ui.queueAnswer(forms::MsgAnswer::OK);
    ReportError("תקלה", "The file is not a database");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "תקלה");
    EXPECT_EQ(ui.messages()[0].text, "The file is not a database");
    EXPECT_EQ(ui.messages()[0].icon, forms::MsgIcon::Critical);
    EXPECT_EQ(ui.messages()[0].buttons, forms::MsgButtons::OK);
}
