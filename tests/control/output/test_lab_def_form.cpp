// The label designer on real widgets over the real card: the record shown on
// activation, moved back by OK (all or nothing), the row commands, the third
// tab's captions, the reset clicks and the English layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "control/card/LabDesignCommand.h"
#include "control/card/MainCard.h"
#include "control/data/LangText.h"
#include "control/data/Shared.h"
#include "control/output/frmLabDefM.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "tests/support/QtApplication.h"

using namespace orvi;

namespace {

// Every stored field of the record, for whole-record comparisons.
std::string Dump(const LabelDefinition& d) {
    // Builds one line per cell in array order, then one line for the bar, then one for the page
    // fields, joined by commas. Only the fields written here are compared by the tests. Floats go
    // through std::to_string with six decimals, so a BarHeight of 0.5f dumps as "0.500000".
    std::string s;
    for (const LabelCell& c : d.Cells)
        s += std::to_string(c.UseCell) + "," + std::to_string(c.FldID) + "," + std::to_string(c.ViewType) +
             "," + std::to_string(c.Font) + "," + std::to_string(c.FontSize) + "," +
             std::to_string(c.FontWeight) + "," + std::to_string(c.FontUL) + "," +
             std::to_string(c.FontItalic) + "," + std::to_string(c.Align) + "," +
             std::to_string(c.Direction) + "," + c.Prefix + "," + std::to_string(c.Height) + "," +
             std::to_string(c.Border) + "\n";
    const LabelBarDef& b = d.Bar;
    s += std::to_string(b.BarType) + "," + b.LeftPrefix + "," + std::to_string(b.LeftLen) + "," +
         std::to_string(b.DimX) + "," + std::to_string(b.WideBarRatio) + "," + std::to_string(b.BarHeight) +
         "," + std::to_string(b.C128User) + "," + std::to_string(b.C39Ascii) + "," +
         std::to_string(b.UserResoX) + "," + std::to_string(b.UserResoY) + "," +
         std::to_string(b.CheckDigit) + "," + std::to_string(b.ShowDesc) + "\n";
    s += std::to_string(d.PageRows) + "," + std::to_string(d.PageCols) + "," +
         std::to_string(d.PageAutoPrint) + "," + std::to_string(d.MaxTextLen) + "," +
         std::to_string(d.LabTop) + "," + std::to_string(d.LabBottom);
    return s;
}

class LabDefFormTest : public ::testing::Test {
protected:
    // The scripted UI fails the test on any dialog nobody queued an answer for, and scope makes it
    // the current UI. Shared state is reset before the card is built, so the card starts from a
    // fresh state. The record is then filled in over that state.
    LabDefFormTest()
        : ui([](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }), scope(ui) {
        shared() = SharedState{};
        card = std::make_unique<MainCard>();
        LabelDefinition& d = shared().CurrentLabelDef;
        // Each row gets its own values so a shifted or swapped row shows up. For example, row 1
        // becomes unchecked, FldID 4, view type 1, font 1, size 9, prefix "p1", height 10 and
        // direction 1.
        for (int i = 0; i < 7; ++i) {
            LabelCell& c = d.Cells[size_t(i)];
            c.UseCell = i % 2 == 0;
            c.FldID = static_cast<int16_t>(i + 3);
            c.ViewType = i == 1 ? 1 : 0;
            c.Font = static_cast<uint8_t>(i % 3);
            c.FontSize = static_cast<uint8_t>(8 + i);
            c.FontWeight = static_cast<uint8_t>(i % 3);
            c.FontUL = i == 2;
            c.FontItalic = i == 3;
            c.Align = static_cast<uint8_t>(i % 3);
            c.Direction = static_cast<uint8_t>(i % 2);
            c.Prefix = "p" + std::to_string(i);
            c.Height = static_cast<int16_t>(10 * i);
            c.Border = i == 4;
        }
        d.Bar.BarType = 6;
        d.Bar.BarHeight = 0.5f;
        d.Bar.DimX = 0.02f;
        d.Bar.LeftPrefix = "L";
        d.Bar.C128User = true;  // no control: must survive OK
        d.PageRows = 8;
        d.PageCols = 3;
        d.PageAutoPrint = true;
        d.MaxTextLen = 20;
        // This copy is the reference that every test's final dump is compared against.
        before = d;
    }
    // The card is destroyed first, and only then is the shared state cleared, so the next test
    // starts from defaults.
    ~LabDefFormTest() override {
        card.reset();
        shared() = SharedState{};
    }

    // Opens the designer as the card's command does and runs the body while it is shown.
    frmLabDefM& Open(const std::function<void(frmLabDefM&)>& body) {
        // The designer opens modally inside the card command, so the body runs while it is shown.
        // The body must close it with OK or Cancel so that cmdLabDesign_Click can return.
        ui.onShowForm([&](QWidget& w, bool modal) {
            EXPECT_TRUE(modal);
            body(static_cast<frmLabDefM&>(w));
        });
        cmdLabDesign_Click(*card);
        // After the command returns, the form is looked up among the card's direct children so
        // tests can check its result.
        auto* form = card->findChild<frmLabDefM*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_NE(form, nullptr);
        return *form;
    }

    // An index below zero addresses a single control, and any other index addresses one element of
    // a control array.
    static forms::Control C(frmLabDefM& f, const char* name, int index = -1) {
        return index < 0 ? f.form().control(name) : f.form().control(name, index);
    }

    forms::ScriptedUi ui;
    forms::ScopedUi scope;
    std::unique_ptr<MainCard> card;
    LabelDefinition before;
};

}  // namespace

TEST_F(LabDefFormTest, ActivationShowsTheRecordAndOkUnchangedKeepsIt) {
    Open([&](frmLabDefM& f) {
        // The field lists are expected to hold exactly as many entries as the card has LblFldDesc
        // labels.
        const int fields = static_cast<int>(card->Controls().indexes("LblFldDesc").size());
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            const LabelCell& c = before.Cells[size_t(i)];
            EXPECT_EQ(C(f, "chkXCell", i).property("Value").toInteger(), c.UseCell ? 1 : 0);
            EXPECT_EQ(C(f, "cmbXFld", i).listCount(), fields);
            // The field list shows the caption of the card label whose index is the stored FldID.
            // For row 0 that is LblFldDesc(3).
            EXPECT_EQ(C(f, "cmbXFld", i).text(), card->Controls().control("LblFldDesc", c.FldID).caption());
            EXPECT_EQ(C(f, "cmbVType", i).listIndex(), c.ViewType);
            const char* const fonts[] = {"Arial", "David", "Miriam"};
            // Font is an index into these three names, so row 2 (Font 2) shows "Miriam".
            EXPECT_EQ(C(f, "CmbFont", i).text(), fonts[c.Font]);
            EXPECT_EQ(C(f, "txtFontSize", i).text(), std::to_string(c.FontSize));
            EXPECT_EQ(C(f, "ChkUL", i).property("Value").toInteger(), c.FontUL ? 1 : 0);
            EXPECT_EQ(C(f, "txtPrefix", i).text(), c.Prefix);
            EXPECT_EQ(C(f, "txtHeight", i).text(), std::to_string(c.Height));
        }
        // The direction's caption is what the page writes for the stored value.
        EXPECT_EQ(C(f, "CmbDirection", 0).list(0), LangText(84));
        EXPECT_EQ(C(f, "CmbDirection", 0).list(1), LangText(83));
        // Row 1 stores Direction 1, so it shows the second entry, LangText(83).
        EXPECT_EQ(C(f, "CmbDirection", 1).text(), LangText(83));
        EXPECT_EQ(C(f, "cmbVType", 0).list(0), LangText(76) + ":");
        EXPECT_EQ(C(f, "cmbXBarType").text(), "EAN-13");
        // The bar height shows as "0.5", not as a six-decimal float text.
        EXPECT_EQ(C(f, "txtXBarH").text(), "0.5");
        EXPECT_EQ(C(f, "txtDimX").text(), "0.02");
        EXPECT_EQ(C(f, "txtRows").text(), "8");
        EXPECT_EQ(C(f, "chkOpenPrintDlg").property("Value").toInteger(), 1);
        // The designer opens on the first tab.
        EXPECT_EQ(C(f, "SSTab1").property("Tab").toInteger(), 0);
        f.cmdClose_Click();
    });
    // The record comes back exactly as it was, including C128User, which no control shows.
    EXPECT_EQ(Dump(shared().CurrentLabelDef), Dump(before));
    EXPECT_EQ(shared().MainCardRef, nullptr);
}

// A stored value that a list has no entry for (a view type that prints
// nothing, a field the card no longer has) leaves that list without a choice;
// every other control still shows the record, so OK unchanged keeps it whole.
TEST_F(LabDefFormTest, AStoredValueNoListEntryHoldsStillShowsTheRestOfTheRecord) {
    const int fields = static_cast<int>(card->Controls().indexes("LblFldDesc").size());
    LabelDefinition& d = shared().CurrentLabelDef;
    // This is a view type and a field index that have no list entry.
    d.Cells[0].ViewType = 2;
    d.Cells[3].FldID = static_cast<int16_t>(fields + 5);
    before = d;
    Open([&](frmLabDefM& f) {
        // A list with no matching entry is left at ListIndex -1, while the neighbouring controls
        // below still show their values.
        EXPECT_EQ(C(f, "cmbVType", 0).listIndex(), -1);
        EXPECT_EQ(C(f, "cmbXFld", 3).listIndex(), -1);
        EXPECT_EQ(C(f, "txtFontSize", 0).text(), "8");
        EXPECT_EQ(C(f, "txtPrefix", 3).text(), "p3");
        EXPECT_EQ(C(f, "txtHeight", 6).text(), "60");
        EXPECT_EQ(C(f, "txtRows").text(), "8");
        f.cmdClose_Click();
    });
    EXPECT_EQ(Dump(shared().CurrentLabelDef), Dump(before));
}

TEST_F(LabDefFormTest, OkTakesTheControlsButAListWithoutChoiceKeepsItsField) {
    Open([&](frmLabDefM& f) {
        // Clearing the field choice of row 1 must not clear its FldID, so the expected record
        // keeps 4.
        C(f, "cmbXFld", 1).setProperty("ListIndex", Variant(int16_t{-1}));
        // Markup in a prefix is stored exactly as typed.
        C(f, "txtPrefix", 2).setText("<b>new</b>");
        // Row 1 starts unchecked (1 is odd), so checking it changes UseCell to true.
        C(f, "chkXCell", 1).setProperty("Value", Variant(int16_t{1}));
        C(f, "txtWideBarRatio").setText("2.5");
        f.cmdClose_Click();
    });
    LabelDefinition want = before;
    want.Cells[2].Prefix = "<b>new</b>";
    want.Cells[1].UseCell = true;
    want.Bar.WideBarRatio = 2.5f;
    EXPECT_EQ(Dump(shared().CurrentLabelDef), Dump(want));
}

// Each case puts a value into the form that the field cannot hold. FontSize is a uint8_t, so "300"
// is out of its range, and "abc" and "x" are not numbers. OK must then leave the whole record
// untouched.
TEST_F(LabDefFormTest, AValueItsFieldCannotTakeLeavesTheRecordWhole) {
    const struct {
        const char* control;
        int index;
        const char* text;
    } cases[] = {{"txtFontSize", 3, "300"}, {"txtFontSize", 3, "abc"}, {"txtHeight", 5, "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        shared().CurrentLabelDef = before;
        // The number of boxes is counted first so that exactly one new box is expected. The queued
        // OK answers that box.
        const size_t boxes = ui.messages().size();
        ui.queueAnswer(forms::MsgAnswer::OK);
        Open([&](frmLabDefM& f) {
            // This valid change is made before the bad one. If OK wrote fields one by one, the
            // dump would show it.
            C(f, "txtPrefix", 0).setText("changed first");
            C(f, c.control, c.index).setText(c.text);
            f.cmdClose_Click();
            EXPECT_EQ(f.result(), 0);  // still open, not accepted
            f.cmdCancel_Click();
        });
        ASSERT_EQ(ui.messages().size(), boxes + 1);
        EXPECT_EQ(ui.messages().back().title, LangText(1));
        EXPECT_EQ(ui.messages().back().icon, forms::MsgIcon::Critical);
        EXPECT_EQ(Dump(shared().CurrentLabelDef), Dump(before));
    }
}

// An index of -1 is the same as omitting it: txtRows is a single control.
TEST_F(LabDefFormTest, CancelLeavesTheRecord) {
    Open([&](frmLabDefM& f) {
        C(f, "txtRows", -1).setText("2");
        C(f, "chkXCell", 0).setProperty("Value", Variant(int16_t{0}));
        f.cmdCancel_Click();
    });
    EXPECT_EQ(Dump(shared().CurrentLabelDef), Dump(before));
}

TEST_F(LabDefFormTest, RowCommands) {
    // The field, view type and font size of each row after the command.
    const auto rows = [&](frmLabDefM& f) {
        std::vector<std::string> r;
        for (int i = 0; i < 7; ++i)
            r.push_back(std::to_string(C(f, "chkXCell", i).property("Value").toInteger()) + " " +
                        std::to_string(C(f, "cmbXFld", i).listIndex()) + " " +
                        std::to_string(C(f, "cmbVType", i).listIndex()) + " " +
                        C(f, "txtFontSize", i).text());
        return r;
    };
    using R = std::vector<std::string>;
    Open([&](frmLabDefM& f) {
        const R start = rows(f);
        // Because FldID is i+3 here, each row's field list index equals its stored FldID.
        EXPECT_EQ(start,
                  (R{"1 3 0 8", "0 4 1 9", "1 5 0 10", "0 6 0 11", "1 7 0 12", "0 8 0 13", "1 9 0 14"}));
        // Adding and then deleting at the last row must give back all seven rows unchanged.
        f.lblAdd_Click(6);
        f.lblDel_Click(6);
        EXPECT_EQ(rows(f), start);
        // Inserting at row 0 moves every row down one, and old row 6 ("1 9 0 14") falls off. The
        // new row is unchecked with no field and view type 0, and it shows size 8.
        f.lblAdd_Click(0);
        EXPECT_EQ(rows(f),
                  (R{"0 -1 0 8", "1 3 0 8", "0 4 1 9", "1 5 0 10", "0 6 0 11", "1 7 0 12", "0 8 0 13"}));
        f.cmdCancel_Click();
    });
    // The row commands act only on the controls, so Cancel leaves the stored record as set up.
    EXPECT_EQ(Dump(shared().CurrentLabelDef), Dump(before));
    Open([&](frmLabDefM& f) {
        // Deleting row 2 moves rows 3 to 6 up one. The new last row is unchecked with no field,
        // and it shows the size 14 of the old last row.
        f.lblDel_Click(2);
        EXPECT_EQ(rows(f),
                  (R{"1 3 0 8", "0 4 1 9", "0 6 0 11", "1 7 0 12", "0 8 0 13", "1 9 0 14", "0 -1 0 14"}));
        f.cmdCancel_Click();
    });
}

TEST_F(LabDefFormTest, ThirdTabCaptionsAndResetClicks) {
    Open([&](frmLabDefM& f) {
        // Clearing row 4's field choice before the third tab is shown makes that row's caption
        // empty.
        C(f, "cmbXFld", 4).setProperty("ListIndex", Variant(int16_t{-1}));
        C(f, "SSTab1").setProperty("Tab", Variant(int16_t{2}));
        // Setting the Tab property does not fill the captions by itself, so the click handler is
        // called directly.
        f.SSTab1_Click();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(C(f, "lblFCap", i).caption(),
                      i == 4 ? "" : card->Controls().control("LblFldDesc", i + 3).caption());
        C(f, "txtDimX").setText("0.3");
        C(f, "txtWideBarRatio").setText("2.9");
        // The two label clicks reset their boxes to the fixed values 0.01 and 2.2, whatever was
        // typed before.
        f.lblDimX_Click();
        f.lblWideBarRatio_Click();
        EXPECT_EQ(C(f, "txtDimX").text(), "0.01");
        EXPECT_EQ(C(f, "txtWideBarRatio").text(), "2.2");
        // The line-width box's tooltip gives its allowed range.
        EXPECT_EQ(C(f, "txtDimX").widget()->toolTip().toStdString(), "0.005 - 0.5");
        f.cmdCancel_Click();
    });
}

TEST_F(LabDefFormTest, EnglishLayout) {
    // LangIndex 1 selects the English captions and the left-to-right layout.
    shared().LangIndex = 1;
    Open([&](frmLabDefM& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Direct print design and definitions");
        EXPECT_EQ(C(f, "SSTab1").tabCaption(0), "Fields content and design");
        EXPECT_EQ(C(f, "SSTab1").tabCaption(2), "Fields design - More");
        EXPECT_EQ(C(f, "lblAdd", 0).caption(), "Insert");
        EXPECT_EQ(C(f, "lblDimX").caption(), "Line:");
        EXPECT_EQ(C(f, "lblWideBarRatio").caption(), "Ratio:");
        EXPECT_EQ(C(f, "cmdClose").caption(), "OK");
        EXPECT_EQ(C(f, "CmbWeight", 0).list(1), "Bold");
        EXPECT_EQ(C(f, "CmbDirection", 0).list(0), "LtR");
        // Rows read left to right; the buttons outside the tabs stay.
        C(f, "SSTab1").setProperty("Tab", Variant(int16_t{0}));
        // In the English layout the row runs left to right, so the check box sits left of the
        // Delete label.
        EXPECT_LT(C(f, "chkXCell", 0).left(), C(f, "lblDel", 0).left());
        // The OK button, which lies outside the tabs, is expected at its fixed left of 7700.
        EXPECT_EQ(C(f, "cmdClose").left(), 7700);
        f.cmdCancel_Click();
    });
}
