// The card's commands that open the editing forms, browse for files, open a
// label file in its program and pick a user field, on a card whose data
// folder holds the files the imports made from the demo company.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <fstream>
#include <thread>

#include "control/card/CardCommands.h"
#include "control/card/EditorCommands.h"
#include "control/card/MainCard.h"
#include "control/card/ReadUfdLabelFieldRows.h"
#include "control/data/UfdLabelFields.h"
#include "control/select/frmAccDef.h"
#include "control/select/frmAlterItems.h"
#include "control/select/frmEditItems.h"
#include "control/select/frmEditRanges.h"
#include "control/select/frmSelectUFD.h"
#include "platform/forms/GridControl.h"
#include "tests/control/select/SelectFixture.h"

using namespace orvi;

namespace {

// Runs a MainCard whose data folder box points at the test folder before any command is clicked.
struct EditorCommands : test::SelectFormTest {
    EditorCommands() { ctl("txtDBPath").setText(folder.path().string()); }
    // index -1 addresses a control that is not part of a control array. Otherwise it addresses
    // that element of the array.
    forms::Control ctl(const char* name, int index = -1) {
        return index < 0 ? card.Controls().control(name) : card.Controls().control(name, index);
    }
    // Buttons are clicked through QAbstractButton. Other controls, such as the image controls, get
    // a simulated left mouse click on their widget.
    void click(const char* name, int index = -1) {
        QWidget* w = ctl(name, index).widget();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->click();
        else
            QTest::mouseClick(w, Qt::LeftButton);
    }
    // A stand-in label program: writes each argument it gets on a line of
    // its record file.
    std::string standInProgram() {
        const auto path = folder.path() / "label program";
        // The script writes into a .tmp file and then renames it, so args.txt appears only once it
        // is complete and a poll cannot read half of it.
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                   (folder.path() / "args.txt").string() + ".tmp\"\nmv \"" +
                                   (folder.path() / "args.txt").string() + ".tmp\" \"" +
                                   (folder.path() / "args.txt").string() + "\"\n";
        // owner_all includes the execute bit the shell script needs in order to be started.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }
    // The arguments the stand-in program was started with, or nothing when it
    // was not started within a few seconds.
    std::optional<std::vector<std::string>> recordedArguments(int waitMs = 5000) {
        const auto file = folder.path() / "args.txt";
        // Polls every 20 ms, for example 5000 / 20 = 250 tries at most.
        for (int i = 0; i < waitMs / 20 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!std::filesystem::exists(file)) return std::nullopt;
        std::vector<std::string> args;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) args.push_back(line);
        // The record file is removed so the next case waits for a fresh start.
        std::filesystem::remove(file);
        return args;
    }
    MainCard card;
};

}  // namespace

// Each opener shows one modal form with DBPath already set to the data folder. A second round
// reuses the same forms instead of creating more of them.
TEST_F(EditorCommands, EachOpenerShowsItsOneFormWithTheDataFolder) {
    // Clearing DBPath first means that the path recorded at show time must have been set by the
    // opener.
    shared().DBPath.clear();
    ctl("OptOLE", 2).setProperty("Value", Variant(true));  // the third program: code 4
    std::vector<std::string> paths;
    // Records DBPath at the moment each form is shown, one entry per opening.
    ui.onShowForm([&](QWidget&, bool) { paths.push_back(shared().DBPath); });
    for (int round = 0; round < 2; ++round) {
        click("cmdEditItems");
        click("cmdAlterKeys");
        click("cmdAccDef");
        click("cmdRanges", 0);
        // Both elements of cmdRanges open frmEditRanges, which is why it appears twice in each
        // round.
        click("cmdRanges", 1);
    }
    std::vector<std::string> shown;
    for (const auto& f : ui.shownForms()) {
        EXPECT_TRUE(f.modal) << f.name;
        shown.push_back(f.name);
    }
    const std::vector<std::string> once{"frmEditItems", "frmAlterItems", "frmAccDef", "frmEditRanges",
                                        "frmEditRanges"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(shown, twice);
    // Two rounds of five openers give ten shows, each with the folder path.
    EXPECT_EQ(paths, std::vector<std::string>(10, folder.path().string()));
    // One frmEditItems and one frmEditRanges after ten openings: the card keeps its forms and
    // shows them again.
    EXPECT_EQ(card.findChildren<frmEditItems*>().size(), 1u);
    EXPECT_EQ(card.findChildren<frmEditRanges*>().size(), 1u);
    // The chosen third option is handed to the account definitions form as label program code 4.
    EXPECT_EQ(card.findChild<frmAccDef*>()->LabelSoftType, 4);
    EXPECT_GT(card.findChild<frmEditRanges*>()->VSEditRange().Rows(), 1);
    EXPECT_TRUE(ui.messages().empty());

    // The document settings button shows the documents settings tab.
    click("cmdDocDefs");
    // The documents settings tab is index 6 of MainTab.
    EXPECT_EQ(ctl("MainTab").property("Tab").toInteger(), 6);
}

// Without the items database, the account definitions opener reports the missing file by its name,
// zurivor.vdb, and shows no form.
TEST_F(EditorCommands, AMissingItemsDatabaseIsReported) {
    std::filesystem::remove(Items());
    ui.queueAnswer(forms::MsgAnswer::OK);
    click("cmdAccDef");
    EXPECT_TRUE(ui.shownForms().empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("zurivor.vdb"), std::string::npos);
}

// Each CmdDir element fills its own field, and some also fill a caption. A cancelled dialog leaves
// the field as it was.
TEST_F(EditorCommands, BrowseFillsTheFieldOfItsIndex) {
    ctl("OptOLE", 1).setProperty("Value", Variant(true));  // code 2
    struct Case {
        int index;
        const char* field;
        int fieldIndex;
        const char* caption;  // lblLabelName element also set, or -1
        int captionIndex;
        const char* pattern;  // in the dialog's filter
    } cases[] = {
        {0, "txtLabelNameHead", -1, nullptr, -1, "*.lab"},
        {1, "txtLabelName", -1, "lblLabelName", 1, "*.lab"},
        {5, "txtLabelName", -1, "lblLabelName", 1, "*.lab"},
        {2, "txtLabelSoftware", -1, nullptr, -1, ""},
        {3, "txtDocLabel", -1, "lblLabelName", 0, "*.lab"},
        {6, "txtDocLabel", -1, "lblLabelName", 0, "*.lab"},
        {4, "txtLabelNameLine", -1, nullptr, -1, "*.lab"},
        {7, "txtPackingWav", 1, nullptr, -1, "*.wav"},
        {8, "txtPackingWav", 0, nullptr, -1, "*.wav"},
    };
    for (const auto& c : cases) {
        forms::Control field = ctl(c.field, c.fieldIndex);
        field.setText("before");
        // A queued nullopt answers the next file dialog as cancelled.
        ui.queueFile(std::nullopt);  // cancelled: nothing changes
        click("CmdDir", c.index);
        EXPECT_EQ(field.text(), "before") << c.index;
        // The chosen path contains a space, so it must be copied as a whole.
        const std::string chosen = "/chosen/" + std::to_string(c.index) + " file";
        ui.queueFile(chosen);
        click("CmdDir", c.index);
        EXPECT_EQ(field.text(), chosen) << c.index;
        if (c.caption) {
            EXPECT_EQ(ctl(c.caption, c.captionIndex).caption(), chosen) << c.index;
        }
        // An empty pattern skips the filter check: element 2 browses for the label program, with
        // no pattern named here.
        if (*c.pattern) {
            EXPECT_NE(ui.fileDialogs().back().filter.find(c.pattern), std::string::npos)
                << c.index << " " << ui.fileDialogs().back().filter;
        }
    }
    // Every queued answer was used, so each click opened exactly one file dialog.
    EXPECT_EQ(ui.unusedAnswers(), 0u);
}

TEST_F(EditorCommands, LabelFileOpensInTheLabelProgram) {
    const std::string program = standInProgram();
    // A label path with spaces, double quotes and an apostrophe must reach the program unchanged
    // as one argument.
    const std::string label = (folder.path() / "my \"best\" label's file.lbl").string();
    std::ofstream(label) << "label";
    const std::string missing = (folder.path() / "missing.lbl").string();

    // No program: text 39, nothing started.
    ctl("txtLabelSoftware").setText((folder.path() / "none").string());
    ctl("txtLabelName").setText(label);
    ui.queueAnswer(forms::MsgAnswer::OK);
    click("ImgEdit", 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "תוכנת עיצוב המדבקה לא נמצאה");
    EXPECT_EQ(ui.messages()[0].title, "שימו לב");

    ctl("txtLabelSoftware").setText(program);
    struct Case {
        int index;
        const char* field;
        std::string file;
        std::optional<forms::MsgAnswer> answer;  // to "file not found"
        std::optional<std::vector<std::string>> started;
    } cases[] = {
        {0, "txtLabelNameHead", label, std::nullopt, std::vector<std::string>{label}},
        {1, "txtLabelName", label, std::nullopt, std::vector<std::string>{label}},
        {2, "txtLabelNameLine", missing, forms::MsgAnswer::No, std::nullopt},
        {3, "txtDocLabel", missing, forms::MsgAnswer::Yes, std::vector<std::string>{}},
    };
    for (const auto& c : cases) {
        ctl(c.field).setText(c.file);
        // Counting messages before each click shows whether exactly one question was added.
        const size_t before = ui.messages().size();
        if (c.answer) ui.queueAnswer(*c.answer);
        click("ImgEdit", c.index);
        EXPECT_EQ(ui.messages().size(), before + (c.answer ? 1 : 0)) << c.index;
        if (c.answer) {
            EXPECT_EQ(ui.messages().back().buttons, forms::MsgButtons::YesNo);
        }
        // Only 500 ms are spent waiting when nothing should start, since a start that is expected
        // is waited for up to 5 seconds.
        EXPECT_EQ(recordedArguments(c.started ? 5000 : 500), c.started) << c.index;
    }
}

// The picker writes its choice into the field's expression only on OK. Cancel and the window's
// close button keep the text that was there.
TEST_F(EditorCommands, PickedUserFieldGoesIntoTheExpression) {
    const std::vector<int> prms = card.Controls().indexes("ImgPRM");
    ASSERT_FALSE(prms.empty());
    const int i = prms.front();
    ctl("txtFldExpr", i).setText("H.U_Driver");
    // The show hook answers the picker at once, so each click returns only after the picker has
    // closed.
    ui.onShowForm([](QWidget& w, bool) { dynamic_cast<frmSelectUFD&>(w).cmdCancel_Click(); });
    click("ImgPRM", i);
    EXPECT_EQ(ctl("txtFldExpr", i).text(), "H.U_Driver");
    // On OK the picker's table combo stands on entry 0, and the expression becomes I.U_Color,
    // replacing the old text.
    ui.onShowForm([](QWidget& w, bool) {
        auto& picker = dynamic_cast<frmSelectUFD&>(w);
        EXPECT_EQ(picker.form().control("CmbSelectTable").listIndex(), 0);  // items first
        picker.cmdOK_Click();
    });
    click("ImgPRM", i);
    EXPECT_EQ(ctl("txtFldExpr", i).text(), "I.U_Color");
    // Closed with the window's button: a cancel, not the earlier pick.
    ctl("txtFldExpr", i).setText("H.U_Driver");
    // Closing the window directly must count as a cancel, even though the previous opening ended
    // with a pick.
    ui.onShowForm([](QWidget& w, bool) { w.close(); });
    click("ImgPRM", i);
    EXPECT_EQ(ctl("txtFldExpr", i).text(), "H.U_Driver");
}

// While an operation runs, Stop reaches it through Pump, and the editor commands show no form.
// Once it ends they work again.
TEST_F(EditorCommands, StopEndsARunningOperationAndOtherCommandsWait) {
    int pumps = 0;
    bool stopped = false;
    // Runs on every pump. At the third pump it clicks two editors and then Stop, all while the
    // operation is still running.
    ui.onDoEvents([&](int) {
        ++pumps;
        // While the operation runs: the editors do not open, Stop is heard.
        if (pumps == 3) {
            click("cmdEditItems");
            click("cmdRanges", 0);
            click("cmdStop");
        }
    });
    RunOperation(card, "test", [&](Progress& p) {
        // Pumps until a stop is asked for, at most 1000 times.
        for (int i = 0; i < 1000 && !p.StopRequested(); ++i) p.Pump();
        stopped = p.StopRequested();
    });
    EXPECT_TRUE(stopped);
    // Exactly 3 pumps: the Stop clicked during the third pump is seen right after it, before a
    // fourth.
    EXPECT_EQ(pumps, 3);
    EXPECT_TRUE(ui.shownForms().empty());
    click("cmdEditItems");  // after the operation the command works again
    EXPECT_EQ(ui.shownForms().size(), 1u);
}

// CollectUFDLabelFields keeps only ticked parameter fields whose expression starts with the table
// letter and a dot. It drops that prefix and cuts the rest to 250 characters.
TEST_F(EditorCommands, PickedFieldsReachTheImportsUserFieldList) {
    forms::Form f = card.Controls();
    std::vector<int> params, others;
    // A tag of "7" marks a parameter field; every other field goes into others.
    for (int i : f.indexes("LblFldName"))
        (f.control("LblFldName", i).tag() == "7" ? params : others).push_back(i);
    ASSERT_GE(params.size(), 5u);
    ASSERT_GE(params.front(), 55);
    const int picked = params[0];
    // Everything is unticked first, so only the ticks set below count.
    for (int i : f.indexes("ChkFldSend"))
        f.control("ChkFldSend", i).setProperty("Value", Variant(int16_t{0}));
    ui.onShowForm([](QWidget& w, bool) { dynamic_cast<frmSelectUFD&>(w).cmdOK_Click(); });
    click("ImgPRM", picked);
    ASSERT_EQ(ctl("txtFldExpr", picked).text(), "I.U_Color");

    struct Case {
        int index;
        bool ticked;
        std::string expression;
    } cases[] = {
        {picked, true, "I.U_Color"},
        {params[1], false, "I.U_Size"},                                 // unticked
        {params[2], true, "i.U_Lower"},                                 // lower-case prefix
        {params[3], true, "I.(Select " + std::string(300, 'x') + ")"},  // cut at 250
        {params[4], true, "H.U_Driver"},                                // another table
    };
    for (const auto& c : cases) {
        f.control("ChkFldSend", c.index).setProperty("Value", Variant(int16_t(c.ticked ? 1 : 0)));
        f.control("txtFldExpr", c.index).setText(c.expression);
    }
    // A ticked field that is not a parameter field, and one below 55.
    for (int i : others) {
        if (!f.has("txtFldExpr", i)) continue;
        f.control("ChkFldSend", i).setProperty("Value", Variant(int16_t{1}));
        f.control("txtFldExpr", i).setText("I.U_Other");
        break;
    }
    // From the five cases only I.U_Color and the long I. expression qualify: I.U_Size is unticked,
    // i.U_Lower has a lower-case prefix and H.U_Driver names another table. That leaves 2.
    const auto fields = CollectUFDLabelFields(ReadUfdLabelFieldRows(f), 'I');
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].Expression, "U_Color");
    EXPECT_EQ(fields[0].Caption, f.control("LblFldName", picked).caption());
    // The 300-x expression minus its "I." prefix, cut to its first 250 characters.
    EXPECT_EQ(fields[1].Expression, ("(Select " + std::string(300, 'x') + ")").substr(0, 250));
    // No field starts with L., so nothing is collected.
    EXPECT_TRUE(CollectUFDLabelFields(ReadUfdLabelFieldRows(f), 'L').empty());  // none
}
