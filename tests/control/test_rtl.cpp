/*
 * Tests the right-to-left helpers on a small Hebrew form built in code. MirrorControls flips
 * positions and alignment against a given width. SetCaptionsFromTags and SetCaptionFromTag swap
 * captions for tags, FillComboFromList loads a combo from ";"-separated text, and SetLangDirection
 * sets the page words in shared state. Each test builds its own TestForm, so mirroring in one test
 * cannot carry over into another.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>

#include "control/card/RightToLeft.h"
#include "control/data/Shared.h"
#include "platform/forms/Widgets.h"
#include "tests/support/QtApplication.h"

using namespace orvi;
using forms::Control;
using forms::Form;

namespace {

// A Hebrew form: a frame with a label and an option button in it, a label,
// a centred label, a button without a tag, a text box with a tag, a line.
struct TestForm {
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    template <class W>
    Control add(QWidget* parent, const char* name, int32_t left, int32_t width) {
        auto* w = new W(parent);  // owned by its parent
        w->setObjectName(name);
        // Every control sits at top 100 with height 300; only left and width vary, and those are
        // what mirroring changes.
        forms::setDesignGeometry(w, left, 100, width, 300);
        return Control(w);
    }
    TestForm() {
        root->setProperty("orviForm", true);
        root->setLayoutDirection(Qt::RightToLeft);
        Control frame = add<QGroupBox>(root.get(), "Frame1", 300, 2175);
        frame.setCaption("מסגרת");
        frame.setTag("Frame");
        Control inner = add<forms::Label>(frame.widget(), "lblInner", 100, 500);
        inner.setCaption("פנימי");
        inner.setTag("Inner");
        add<QRadioButton>(root.get(), "optLoose", 600, 900);
        Control right = add<forms::Label>(root.get(), "lblRight", 2500, 1000);
        right.setProperty("Alignment", Variant(int16_t{1}));
        right.setCaption("ימין");
        right.setTag("Right");
        Control centred = add<forms::Label>(root.get(), "lblCentre", 3600, 400);
        centred.setProperty("Alignment", Variant(int16_t{2}));
        add<QPushButton>(root.get(), "cmdNoTag", 100, 800).setCaption("כפתור");
        Control text = add<QLineEdit>(root.get(), "txtTagged", 100, 800);
        text.setText("טקסט");
        text.setTag("English");
        auto* line = new forms::Line(root.get());
        line->setObjectName("Line1");
        line->setEnds(100, 50, 900, 50);
    }
    Form form() const { return Form(root.get()); }
};

}  // namespace

TEST(RightToLeft, MirrorGeometry) {
    TestForm f;
    Form form = f.form();
    const auto all = form.controls();
    // Against a width of 4470 the frame's new left is 4470 - 300 - 2175 = 1995. The line's ends
    // swap as they mirror, so X1 becomes 4470 - 900 = 3570.
    MirrorControls(all, 4470, std::nullopt);
    EXPECT_EQ(form.control("Frame1").left(), 1995);
    EXPECT_EQ(form.control("Line1").property("X1").toLong(), 3570);
    EXPECT_EQ(form.control("optLoose").left(), 600);  // option buttons stay
    // Mirroring undoes itself: a second pass against the same width gives back left 300 and leaves
    // the width untouched.
    MirrorControls(all, 4470, std::nullopt);
    EXPECT_EQ(form.control("Frame1").left(), 300);
    EXPECT_EQ(form.control("Frame1").width(), 2175);

    TestForm g;
    Form other = g.form();
    // With the form as container and a width of 5000, X1 becomes 5000 - 900 = 4100 and X2 becomes
    // 5000 - 100 = 4900.
    MirrorControls(other.controls(), 5000, other.self());
    EXPECT_EQ(other.control("Line1").property("X1").toLong(), 4100);
    EXPECT_EQ(other.control("Line1").property("X2").toLong(), 4900);
    // With the form as container the frame moves, the label inside it does not.
    EXPECT_EQ(other.control("Frame1").left(), 5000 - 2475);
    EXPECT_EQ(other.control("lblInner").left(), 100);
    // Without a container every control moves, the inner label against the same width.
    EXPECT_EQ(form.control("lblInner").left(), 100);  // mirrored twice above
}

TEST(RightToLeft, AlignmentDirectionAndCaptions) {
    TestForm f;
    Form form = f.form();
    form.self().setProperty("RightToLeft", Variant(false));
    const auto all = form.controls();
    // Before any mirroring the label's flag reads false; the next line sets it true so that the
    // mirror's change to it shows.
    EXPECT_EQ(form.control("lblRight").property("RightToLeft"), Variant(false));
    form.control("lblRight").setProperty("RightToLeft", Variant(true));
    // The right-aligned label (1) becomes left-aligned (0) and its RightToLeft flag ends false
    // like the form's. The centred label (2) keeps its alignment.
    MirrorControls(all, 4470, form.self());
    EXPECT_EQ(form.control("lblRight").property("Alignment"), Variant(int16_t{0}));
    EXPECT_EQ(form.control("lblRight").property("RightToLeft"), Variant(false));
    EXPECT_EQ(form.control("lblCentre").property("Alignment"), Variant(int16_t{2}));

    // With the form as container, only controls directly on it take their tags as captions. The
    // button without a tag and the text box keep what they show.
    SetCaptionsFromTags(all, form.self());
    EXPECT_EQ(form.control("lblRight").caption(), "Right");
    EXPECT_EQ(form.control("Frame1").caption(), "Frame");
    EXPECT_EQ(form.control("lblInner").caption(), "פנימי");  // in the frame, not on the container
    EXPECT_EQ(form.control("cmdNoTag").caption(), "כפתור");
    EXPECT_EQ(form.control("txtTagged").text(), "טקסט");
    SetCaptionsFromTags(all, std::nullopt);
    EXPECT_EQ(form.control("lblInner").caption(), "Inner");

    // With no tag and no default the caption stays. A default is used when the tag is empty, but a
    // text box ignores it.
    SetCaptionFromTag(form.control("cmdNoTag"));
    EXPECT_EQ(form.control("cmdNoTag").caption(), "כפתור");
    SetCaptionFromTag(form.control("cmdNoTag"), "Go");
    EXPECT_EQ(form.control("cmdNoTag").caption(), "Go");
    SetCaptionFromTag(form.control("txtTagged"), "Never");
    EXPECT_EQ(form.control("txtTagged").text(), "טקסט");
    // A control on a hidden position keeps its caption.
    form.control("lblRight").setProperty("Left", Variant(int32_t{-75000}));
    form.control("lblRight").setCaption("ימין");
    SetCaptionsFromTags(all, form.self());
    EXPECT_EQ(form.control("lblRight").caption(), "ימין");
}

TEST(RightToLeft, FillComboFromList) {
    QComboBox box;
    box.setObjectName("cmbTest");
    Control combo(&box);
    // The combo starts with two rows and the second chosen, so each case also shows that the old
    // rows and the choice are dropped.
    box.addItems({"א", "ב"});
    box.setCurrentIndex(1);
    struct Case {
        const char* items;
        const char* data;
        std::vector<std::string> rows;
        std::vector<int32_t> itemData;
        int error;
    } cases[] = {
        {"Line 0;All lines", "", {"Line 0", "All lines"}, {0, 0}, 0},
        {"", "", {}, {}, 0},
        {"a;;b", "1;2;3", {"a", "", "b"}, {1, 2, 3}, 0},
        {"a;b", "7;8;9", {"a", "b"}, {7, 8}, 0},
        {"a;b;c", "5;6", {"a", "b", "c"}, {5, 6, 0}, VbError::SubscriptOutOfRange},
    };
    for (const auto& c : cases) {
        int error = 0;
        try {
            // Items and data are both split on ";". Empty data gives 0 for every row and surplus
            // data is ignored. Data shorter than the items raises SubscriptOutOfRange after all
            // rows are added, and the rows left without data keep 0. Empty items give no rows at
            // all.
            FillComboFromList(combo, c.items, c.data);
        } catch (const VbError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, c.error) << c.items;
        // ASSERT stops the case before the row loop can index past a list shorter than expected.
        ASSERT_EQ(combo.listCount(), static_cast<int>(c.rows.size())) << c.items;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(combo.list(static_cast<int>(i)), c.rows[i]);
            EXPECT_EQ(combo.itemData(static_cast<int>(i)), c.itemData[i]);
        }
        EXPECT_EQ(combo.listIndex(), -1) << "the choice is cleared";
    }
}

TEST(RightToLeft, PageWords) {
    struct Case {
        int16_t lang;
        const char* align;
        const char* dir;
    } cases[] = {{1, "left", "ltr"},
                 {7, "left", "ltr"},
                 {-1, "right", "rtl"},
                 {1, "left", "ltr"},
                 {0, "right", "rtl"}};
    for (const auto& c : cases) {
        // Languages 1 and 7 give left and ltr, while -1 and 0 give right and rtl. The second 1,
        // after -1, shows that each call sets both words afresh.
        SetLangDirection(c.lang);
        EXPECT_EQ(shared().HtmlAlignWord, c.align) << c.lang;
        EXPECT_EQ(shared().HtmlDirWord, c.dir) << c.lang;
    }
    EXPECT_EQ(LangCharset(), "utf-8");
}
