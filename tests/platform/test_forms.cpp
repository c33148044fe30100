/*
 * Tests the Form and Control wrappers over plain Qt widgets. Fixture builds a named widget tree,
 * where a trailing "_n" on a name makes element n of a control array. Form finds controls by name
 * and index. Control reads and writes properties by name with Basic-style conversions, raising
 * numbered errors on bad values. Further tests cover option groups, positions on hidden tabs,
 * lists, labels, click reporting, the ScriptedUi answer queue, and the modal loop of qtUi.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/forms/Control.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/forms/Widgets.h"
#include "tests/support/ErrorNumber.h"
#include "tests/support/QtApplication.h"

using namespace orvi;
using namespace orvi::forms;

namespace {

template <class W>
W* make(QWidget* parent, const char* name) {
    // The object name is what Form looks controls up by; OptA_0 is read as OptA element 0.
    auto* w = new W(parent);  // owned by its parent
    w->setObjectName(name);
    return w;
}

// A small form: a tab control with two tabs, a frame with two option buttons
// on the first, a line, and a few intrinsic controls.
struct Fixture {
    // root owns the whole tree. The tab pages are created without a parent and given to the tab
    // widget by addTab.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QTabWidget* tabs;
    Fixture() {
        root->setProperty("orviForm", true);
        root->setObjectName("frmTest");
        tabs = make<QTabWidget>(root.get(), "MainTab");
        auto* page0 = new QWidget;
        auto* page1 = new QWidget;
        tabs->addTab(page0, "zero");
        tabs->addTab(page1, "one");
        auto* frame = make<QGroupBox>(page0, "Frame1");
        make<QRadioButton>(frame, "OptA_0");
        make<QRadioButton>(frame, "OptA_1");
        make<QCheckBox>(page0, "chkOne");
        auto* combo = make<QComboBox>(page0, "cmbList");
        combo->addItems({"a", "b", "c"});
        // Starts with no row chosen, so ListIndex reads -1.
        combo->setCurrentIndex(-1);
        make<Label>(page1, "lblTitle");
        make<QLineEdit>(page1, "txtName");
        make<Line>(page1, "Line1");
        make<QPushButton>(root.get(), "cmdStop");
    }
    Form form() const { return Form(root.get()); }
};

}  // namespace

TEST(Forms, PropertyConversionsFollowBasic) {
    Fixture fx;
    Form f = fx.form();
    Control combo = f.control("cmbList");
    Control check = f.control("chkOne");
    Control text = f.control("txtName");
    auto* editable = make<QComboBox>(fx.tabs->widget(0), "cmbEdit");
    editable->setEditable(true);
    editable->addItems({"a", "b"});
    Control edit = f.control("cmbEdit");

    // Rows of: control, property, value set, expected read-back, or the error raised.
    struct Case {
        Control c;
        const char* property;
        Variant set;
        Variant expect;
        // 0 means the assignment must succeed and read back as expect; otherwise only the error
        // number is checked.
        int error;
    } cases[] = {
        {combo, "ListIndex", Variant("2"), Variant(int16_t{2}), 0},
        {combo, "ListIndex", Variant(int16_t{-1}), Variant(int16_t{-1}), 0},
        {combo, "ListIndex", Variant(int16_t{3}), {}, kInvalidPropertyValue},
        {combo, "ListIndex", Variant(int16_t{-2}), {}, kInvalidPropertyValue},
        {combo, "ListIndex", Variant("two"), {}, VbError::TypeMismatch},
        {combo, "Text", Variant("B"), Variant("b"), 0},
        {combo, "Text", Variant("zz"), {}, kTextReadOnly},
        {combo, "ListCount", Variant(int16_t{1}), {}, kTextReadOnly},
        {edit, "ListIndex", Variant(int16_t{1}), Variant(int16_t{1}), 0},
        {edit, "Text", Variant("zz"), Variant("zz"), 0},  // no row's text: ListIndex -1, checked below
        {check, "Value", Variant("1"), Variant(int16_t{1}), 0},
        {check, "Value", Variant(int16_t{2}), Variant(int16_t{2}), 0},
        {check, "Value", Variant(int16_t{0}), Variant(int16_t{0}), 0},
        {check, "Value", Variant(true), {}, kInvalidPropertyValue},  // True is -1
        {check, "Text", Variant("x"), {}, kNoSuchMember},
        {text, "Text", Variant("שלום"), Variant("שלום"), 0},
        {text, "Tag", Variant("Name:"), Variant("Name:"), 0},
        {text, "Left", Variant(int32_t{100}), Variant(int32_t{100}), 0},  // not a whole pixel
        {text, "Width", Variant(int32_t{2175}), Variant(int32_t{2175}), 0},
        {text, "Width", Variant(int32_t{-1}), {}, kInvalidPropertyValue},
        {text, "Caption", Variant("x"), {}, kNoSuchMember},
        {text, "Alignment", Variant(int16_t{1}), Variant(int16_t{1}), 0},
        {text, "Alignment", Variant(int16_t{5}), {}, kInvalidPropertyValue},
    };
    // txtName is on tab 1. While that tab is hidden its Left reads shifted by kHiddenTabOffset, so
    // tab 1 is shown first.
    fx.tabs->setCurrentIndex(1);  // so that txtName's Left reads as designed
    for (auto& c : cases) {
        // Every set is attempted and its error number compared; the value is read back only when
        // the set was meant to succeed.
        const int err = test::errorNumberOf([&] { c.c.setProperty(c.property, c.set); });
        EXPECT_EQ(err, c.error) << c.c.name() << "." << c.property;
        if (c.error == 0) {
            EXPECT_EQ(c.c.property(c.property), c.expect) << c.c.name() << "." << c.property;
        }
    }
    // A failed assignment leaves the control as it was.
    EXPECT_EQ(combo.listIndex(), 1);
    // Text "zz" on the editable combo matches no row, so ListIndex is -1 until setText("B")
    // matches row 1.
    EXPECT_EQ(edit.listIndex(), -1);
    edit.setText("B");
    EXPECT_EQ(edit.listIndex(), 1);

    // Clicks on a check box greyed by code tick it, then toggle; never grey again.
    check.setProperty("Value", Variant(int16_t{2}));
    std::vector<int> afterClicks;
    for (int i = 0; i < 3; ++i) {
        static_cast<QCheckBox*>(check.widget())->click();
        afterClicks.push_back(check.property("Value").toInteger());
    }
    EXPECT_EQ(afterClicks, (std::vector<int>{1, 0, 1}));
}

TEST(Forms, OptionButtonsCanAllBeCleared) {
    Fixture fx;
    Form f = fx.form();
    Control a = f.control("OptA", 0), b = f.control("OptA", 1);
    // Value accepts "True" and -1 as true. Setting one button clears the others of its group, and
    // setting the chosen one false leaves none set.
    a.setProperty("Value", Variant("True"));
    EXPECT_EQ(a.property("Value"), Variant(true));
    b.setProperty("Value", Variant(true));
    EXPECT_EQ(a.property("Value"), Variant(false));  // still exclusive
    b.setProperty("Value", Variant(false));
    EXPECT_EQ(b.property("Value"), Variant(false));
    a.setProperty("Value", Variant(int16_t{-1}));
    EXPECT_EQ(a.property("Value"), Variant(true));

    // The option buttons directly on the tab page are a group of their own,
    // apart from the frame's: each group keeps exactly one set.
    make<QRadioButton>(fx.tabs->widget(0), "optPage_0");
    make<QRadioButton>(fx.tabs->widget(0), "optPage_1");
    Control p0 = f.control("optPage", 0), p1 = f.control("optPage", 1);
    p0.setProperty("Value", Variant(true));
    p1.setProperty("Value", Variant(true));
    EXPECT_EQ(p0.property("Value"), Variant(false));
    EXPECT_EQ(a.property("Value"), Variant(true));
    b.setProperty("Value", Variant(true));
    EXPECT_EQ(p1.property("Value"), Variant(true));
    EXPECT_EQ(a.property("Value"), Variant(false));
}

TEST(Forms, NamesArraysContainersAndHiddenTabs) {
    Fixture fx;
    Form f = fx.form();
    EXPECT_EQ(test::errorNumberOf([&] { f.control("nothere"); }), kControlNotFound);
    EXPECT_EQ(test::errorNumberOf([&] { f.control("OptA", 7); }), kNoArrayElement);
    // indexes lists the existing elements of an array in order.
    EXPECT_EQ(f.indexes("OptA"), (std::vector<int>{0, 1}));
    EXPECT_EQ(f.control("OptA", 1).name(), "OptA");
    EXPECT_EQ(f.control("OptA", 1).index(), 1);

    std::vector<std::string> order;
    // controls() walks the tree depth first in creation order, so tab page children follow MainTab
    // and frame children follow Frame1.
    for (const Control& c : f.controls()) order.push_back(c.widget()->objectName().toStdString());
    EXPECT_EQ(order, (std::vector<std::string>{"MainTab", "Frame1", "OptA_0", "OptA_1", "chkOne", "cmbList",
                                               "lblTitle", "txtName", "Line1", "cmdStop"}));

    // Controls on a tab belong to the tab control; those in a frame to the frame.
    EXPECT_TRUE(f.control("chkOne").container() == f.control("MainTab"));
    EXPECT_TRUE(f.control("OptA", 0).container() == f.control("Frame1"));
    EXPECT_TRUE(f.control("cmdStop").container() == f.self());
    EXPECT_FALSE(f.self().hasContainer());

    // A hidden tab's controls read at negative positions; writing keeps the offset.
    Control frame = f.control("Frame1"), line = f.control("Line1");
    frame.setProperty("Left", Variant(int32_t{300}));
    // While tab 0 is shown, Line1's tab is hidden, so its X values are written with the offset
    // included. After Tab = 1 they read 100 and 900, and Frame1, now on a hidden tab, reads 300 -
    // kHiddenTabOffset.
    line.setProperty("X1", Variant(int32_t{100 - kHiddenTabOffset}));  // its tab is hidden
    line.setProperty("X2", Variant(int32_t{900 - kHiddenTabOffset}));
    EXPECT_EQ(frame.left(), 300);
    EXPECT_EQ(line.property("X1").toLong(), 100 - kHiddenTabOffset);
    f.control("MainTab").setProperty("Tab", Variant(int16_t{1}));
    EXPECT_EQ(frame.left(), 300 - kHiddenTabOffset);
    EXPECT_EQ(line.property("X1").toLong(), 100);
    EXPECT_EQ(line.property("X2").toLong(), 900);
    // With two tabs, only 0 and 1 are valid values for Tab.
    EXPECT_EQ(test::errorNumberOf([&] { f.control("MainTab").setProperty("Tab", Variant(int16_t{2})); }),
              kInvalidPropertyValue);
    EXPECT_EQ(test::errorNumberOf([&] { line.property("RightToLeft"); }), kNoSuchMember);
}

TEST(Forms, ListsLabelsAndDirection) {
    Fixture fx;
    Form f = fx.form();
    Control combo = f.control("cmbList");
    combo.clear();
    // addItem returns the new row's index and leaves ListIndex unchanged.
    EXPECT_EQ(combo.addItem("x"), 0);
    EXPECT_EQ(combo.addItem("y"), 1);
    EXPECT_EQ(combo.listIndex(), -1);  // adding never chooses a row
    combo.setItemData(1, 42);
    EXPECT_EQ(combo.itemData(1), 42);
    // A row with no data set reads 0; row 2 lies past the end and raises 381.
    EXPECT_EQ(combo.itemData(0), 0);
    EXPECT_EQ(combo.list(1), "y");
    EXPECT_EQ(test::errorNumberOf([&] { combo.itemData(2); }), 381);

    Control label = f.control("lblTitle");
    label.setCaption("כותרת");
    EXPECT_EQ(label.caption(), "כותרת");
    for (int16_t a : {0, 1, 2}) {
        label.setProperty("Alignment", Variant(a));
        EXPECT_EQ(label.property("Alignment"), Variant(a));
    }
    // Alignment keeps its value when RightToLeft is turned on and off.
    label.setProperty("RightToLeft", Variant(true));
    EXPECT_EQ(label.property("RightToLeft"), Variant(true));
    label.setProperty("Alignment", Variant(int16_t{1}));
    EXPECT_EQ(label.property("Alignment"), Variant(int16_t{1}));  // alignment is not mirrored
    label.setProperty("RightToLeft", Variant(false));
    EXPECT_EQ(label.property("Alignment"), Variant(int16_t{1}));

    Control stop = f.control("cmdStop");
    stop.setProperty("Visible", Variant(false));
    EXPECT_EQ(stop.property("Visible"), Variant(false));
    stop.setProperty("Enabled", Variant(false));
    EXPECT_EQ(stop.property("Enabled"), Variant(false));
    // Visible reflects the property, not whether the widget is on screen; chkOne sits on a hidden
    // tab yet reads true.
    EXPECT_EQ(f.control("chkOne").property("Visible"), Variant(true));  // on a hidden tab, still Visible
}

TEST(Forms, LabelsAndImagesReportClicks) {
    Fixture fx;
    Form f = fx.form();
    auto* image = make<Image>(fx.root.get(), "imgLogo");
    image->setGeometry(0, 0, 40, 20);
    auto* label = static_cast<Label*>(f.control("lblTitle").widget());
    label->setGeometry(0, 0, 40, 20);
    EXPECT_EQ(f.control("imgLogo").kind(), ControlKind::Image);
    EXPECT_EQ(f.control("lblTitle").kind(), ControlKind::Label);

    // Rows of: where the button is released, which button, clicks reported.
    struct Case {
        QPointF at;
        Qt::MouseButton button;
        int clicks;
    } cases[] = {{{5, 5}, Qt::LeftButton, 1}, {{5, 5}, Qt::RightButton, 0}, {{60, 5}, Qt::LeftButton, 0}};
    for (ClickableLabel* w : {static_cast<ClickableLabel*>(image), static_cast<ClickableLabel*>(label)}) {
        for (const Case& c : cases) {
            int clicks = 0;
            // Connected and disconnected for each case so counts never carry over between rows or
            // widgets.
            const auto connection = QObject::connect(w, &ClickableLabel::clicked, [&] { ++clicks; });
            QMouseEvent release(QEvent::MouseButtonRelease, c.at, c.at, c.button, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(w, &release);
            QObject::disconnect(connection);
            EXPECT_EQ(clicks, c.clicks) << w->objectName().toStdString() << " at " << c.at.x();
        }
    }
}

TEST(ScriptedUi, AnswersInOrderAndReportsSurprises) {
    std::vector<std::string> surprises;
    // A call with no fitting queued answer is passed to this callback as a surprise and gets a
    // default answer.
    ScriptedUi ui([&](const std::string& m) { surprises.push_back(m); });
    ui.queueAnswer(MsgAnswer::No);
    ui.queueFile(std::string("/tmp/a.vds"));
    // ask takes the queued No. It is recorded with YesNo buttons and the title, as messages()
    // checks below.
    EXPECT_FALSE(ui.ask("Continue?", "Attention"));
    EXPECT_EQ(ui.fileDialog({}), std::optional<std::string>("/tmp/a.vds"));
    EXPECT_TRUE(surprises.empty());
    // Nothing is queued, so the OK box is a surprise answered Cancel, and the next file dialog
    // gets nullopt.
    EXPECT_EQ(ui.msgBox("Boom", MsgButtons::OK, MsgIcon::Critical, "Error"), MsgAnswer::Cancel);
    EXPECT_EQ(ui.fileDialog({}), std::nullopt);
    ASSERT_EQ(surprises.size(), 2u);
    EXPECT_NE(surprises[0].find("Boom"), std::string::npos);
    // An answer meant for a question does not pass for an OK box.
    ui.queueAnswer(MsgAnswer::Yes);
    // The queued Yes fits only a question, so this OK box is still reported as a surprise.
    ui.msgBox("Done", MsgButtons::OK, MsgIcon::Information, "Info");
    ASSERT_EQ(surprises.size(), 3u);
    EXPECT_NE(surprises[2].find("Done"), std::string::npos);
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[0].title, "Attention");
    EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::YesNo);
    {
        // WaitCursor turns the wait cursor on for its scope and off when it ends.
        WaitCursor wait(ui);
        EXPECT_TRUE(ui.waitCursorOn());
    }
    EXPECT_FALSE(ui.waitCursorOn());
}

TEST(QtUi, ModalFormReturnsWhenClosed) {
    QWidget form;
    form.setObjectName("frmModal");
    // Minimising the form does not end its modal loop; closing it does.
    bool closed = false;
    // Timers with the form as context fire inside the modal loop, so minimising and closing happen
    // while showForm is waiting.
    QTimer::singleShot(20, &form, [&] { form.showMinimized(); });
    QTimer::singleShot(80, &form, [&] {
        closed = true;
        form.close();
    });
    qtUi().showForm(form, true);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form.isVisible());
    // Clears the minimised state before the form is shown again.
    form.setWindowState(Qt::WindowNoState);
    qtUi().showForm(form, false);  // modeless: returns at once, shown
    EXPECT_TRUE(form.isVisible());
    qtUi().showForm(form, true);  // already shown: brought forward, no second loop
    EXPECT_TRUE(form.isVisible());
}
