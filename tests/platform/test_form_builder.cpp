/*
 * Tests building Qt controls from a ControlDef table. BuildControls creates a widget per row under
 * its name, with array index, container, caption, tag and ";"-separated list items. ClearControls
 * removes them, so building again restores design values. EnglishLayout mirrors positions within
 * the design width and takes captions from tags. The event helpers attach handlers by control
 * name, and SetEventGate filters them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Events.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/RightToLeft.h"
#include "tests/support/QtApplication.h"

using namespace orvi;
using forms::Control;
using forms::ControlKind;
using forms::Form;

namespace {

using K = CtlKind;

// clang-format off
const ControlDef kDesign[] = {
    {K::Frame, "fraBox", -1, -1, 100, 100, 3000, 1000, "מסגרת", "Box"},
    {K::Option, "optWay", 0, -1, 100, 300, 1200, 285, "א", "A", nullptr, "fraBox"},
    {K::Label, "lblName", -1, -1, 3200, 100, 1000, 285, "שם:", "Name:"},
    {K::Text, "txtName", -1, -1, 100, 1200, 2000, 315, ""},
    {K::Combo, "cmbWay", -1, -1, 100, 1600, 2000, 315, "", "", "עולה;יורד"},
    {K::Button, "cmdGo", -1, -1, 100, 2000, 1000, 400, "סע", "Go"},
    {K::Button, "cmdStop", -1, -1, 1200, 2000, 1000, 400, "עצור", "Stop"},
    {K::Check, "chkAll", -1, -1, 2300, 2000, 1000, 285, "הכל", "All"},
    {K::PictureButton, "cmdSave", -1, -1, 3400, 2000, 400, 400, "שמור הגדרות"},
    {K::Grid, "VSGrid", -1, -1, 100, 2500, 4000, 2000, ""},
    {K::Data, "DataGrid", -1, -1, 100, 4600, 1000, 300, ""},
};
// clang-format on

}  // namespace

TEST(FormBuilder, BuildsEveryKindUnderItsNameWithCaptionsTagsAndLists) {
    QDialog dialog;
    dialog.setProperty("orviForm", true);
    forms::BuildControls(&dialog, kDesign);
    const Form f(&dialog);
    const struct {
        const char* name;
        int index;
        ControlKind kind;
    } cases[] = {
        {"fraBox", -1, ControlKind::Frame},    {"optWay", 0, ControlKind::OptionButton},
        {"lblName", -1, ControlKind::Label},   {"txtName", -1, ControlKind::TextBox},
        {"cmbWay", -1, ControlKind::ComboBox}, {"cmdGo", -1, ControlKind::CommandButton},
        {"chkAll", -1, ControlKind::CheckBox}, {"cmdSave", -1, ControlKind::CommandButton},
        {"VSGrid", -1, ControlKind::Grid},     {"DataGrid", -1, ControlKind::DataControl},
    };
    for (const auto& c : cases) {
        // A negative index means a plain control, otherwise an element of a control array.
        const Control control = c.index < 0 ? f.control(c.name) : f.control(c.name, c.index);
        EXPECT_EQ(control.kind(), c.kind) << c.name;
    }
    // The row's last field names the container, so optWay 0 sits in the frame fraBox.
    EXPECT_EQ(f.control("optWay", 0).container(), f.control("fraBox"));
    EXPECT_EQ(f.control("lblName").caption(), "שם:");
    EXPECT_EQ(f.control("lblName").tag(), "Name:");
    EXPECT_EQ(f.control("cmbWay").listCount(), 2);
    // Index 1 is the second ";"-separated item of the design list.
    EXPECT_EQ(f.control("cmbWay").list(1), "יורד");
    EXPECT_EQ(f.control("lblName").left(), 3200);
    // A PictureButton becomes a QToolButton whose caption is shown as its tooltip.
    EXPECT_EQ(dialog.findChild<QToolButton*>("cmdSave")->toolTip().toStdString(), "שמור הגדרות");

    // Built again as designed: a caption changed at run time comes back.
    f.control("lblName").setCaption("שם:123");
    // Run-time changes are not kept: after ClearControls and a rebuild, the design caption
    // returns.
    forms::ClearControls(&dialog);
    EXPECT_FALSE(f.has("lblName"));
    forms::BuildControls(&dialog, kDesign);
    EXPECT_EQ(f.control("lblName").caption(), "שם:");
}

TEST(FormBuilder, EnglishLayoutMirrorsAndTakesCaptionsFromTags) {
    QDialog dialog;
    dialog.setProperty("orviForm", true);
    // The design width of 4500 is what EnglishLayout mirrors within.
    forms::setDesignGeometry(&dialog, 0, 0, 4500, 5000);
    forms::BuildControls(&dialog, kDesign);
    const Form f(&dialog);
    forms::EnglishLayout(f);
    EXPECT_EQ(f.control("lblName").caption(), "Name:");
    EXPECT_EQ(f.control("cmdGo").caption(), "Go");
    // The label spans 3200 to 4200; mirrored in 4500, its left edge becomes 4500 - 4200 = 300.
    EXPECT_EQ(f.control("lblName").left(), 4500 - (3200 + 1000));
    EXPECT_FALSE(f.self().property("RightToLeft").toBool());
}

TEST(FormEvents, HandlersAreFoundByNameAndPassTheGate) {
    QDialog dialog;
    forms::BuildControls(&dialog, kDesign);
    std::vector<std::string> calls;
    // Each On* helper returns true when a control of that name took the handler.
    EXPECT_TRUE(forms::OnClick(&dialog, "cmdGo", -1, [&] { calls.push_back("go"); }));
    EXPECT_TRUE(forms::OnClick(&dialog, "cmdStop", -1, [&] { calls.push_back("stop"); }));
    EXPECT_TRUE(forms::OnClick(&dialog, "cmdSave", -1, [&] { calls.push_back("save"); }));
    EXPECT_TRUE(forms::OnChange(&dialog, "chkAll", -1, [&] { calls.push_back("all"); }));
    EXPECT_TRUE(
        forms::OnKeyDown(&dialog, "txtName", -1, [&](int key) { calls.push_back(std::to_string(key)); }));
    // False for a name with no control, and for a text box, which takes no click handler.
    EXPECT_FALSE(forms::OnClick(&dialog, "cmdMissing", -1, [&] { calls.push_back("missing"); }));
    EXPECT_FALSE(forms::OnClick(&dialog, "txtName", -1, [&] { calls.push_back("text"); }));

    dialog.findChild<QPushButton*>("cmdGo")->click();
    dialog.findChild<QToolButton*>("cmdSave")->click();
    dialog.findChild<QCheckBox*>("chkAll")->click();
    // The key handler receives key codes: Return as 13, A as 65.
    QTest::keyClick(dialog.findChild<QLineEdit*>("txtName"), Qt::Key_Return);
    QTest::keyClick(dialog.findChild<QLineEdit*>("txtName"), Qt::Key_A);
    EXPECT_EQ(calls, (std::vector<std::string>{"go", "save", "all", "13", "65"}));

    // Only Stop gets through the gate.
    calls.clear();
    // The gate is asked with the control's name before each handler; only cmdStop passes, so the
    // Go click is dropped.
    forms::SetEventGate(&dialog, [](std::string_view control) { return control == "cmdStop"; });
    dialog.findChild<QPushButton*>("cmdGo")->click();
    dialog.findChild<QPushButton*>("cmdStop")->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
}

// The unload handler runs once for the window's close and once more for reject, so both ways of
// closing are covered.
TEST(FormEvents, UnloadRunsWhenTheFormClosesEitherWay) {
    QDialog dialog;
    forms::BuildControls(&dialog, kDesign);
    int unloads = 0;
    forms::OnUnload(&dialog, [&] { ++unloads; });
    dialog.show();
    dialog.close();  // the window's close button
    EXPECT_EQ(unloads, 1);
    dialog.show();
    dialog.reject();  // Escape, or a close command
    EXPECT_EQ(unloads, 2);
}
