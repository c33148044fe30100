// The card's range-field helpers: copies of "from" into "to", stepping a
// document number, today's date, and what a tab change clears.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "control/card/FieldHelpers.h"
#include "control/card/MainCard.h"
#include "control/data/Shared.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "tests/support/QtApplication.h"

using namespace orvi;

namespace {

// Resets the shared state before and after each test, so neither the card nor other tests see
// leftover settings.
struct FieldHelpers : ::testing::Test {
    FieldHelpers() { shared() = SharedState{}; }
    ~FieldHelpers() override { shared() = SharedState{}; }
    // An index of -1 means the control has no array index.
    forms::Control ctl(const char* name, int index = -1) {
        return index < 0 ? card.Controls().control(name) : card.Controls().control(name, index);
    }
    void clickLabel(const char* name) {
        auto* label = card.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        QTest::mouseClick(label, Qt::LeftButton);
    }
    // Any dialog the code opens fails the test.
    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }};
    // Declared before card, so the card is built with this UI installed and is destroyed before
    // the UI is removed.
    ScopedUi scope{ui};
    MainCard card;
};

}  // namespace

// Steps by ±1 through zero, 0 to -1 and -1 to 0. Empty text, or text that is not wholly a number
// such as "12a", comes back unchanged.
TEST(StepNumberText, NumbersStepAndOtherTextsStay) {
    struct Case {
        const char* text;
        int step;
        const char* expected;
    } cases[] = {
        {"1234", 1, "1235"}, {"1234", -1, "1233"}, {"0", -1, "-1"},    {"-1", 1, "0"},
        {"", 1, ""},         {"abc", 1, "abc"},    {"12a", -1, "12a"},
    };
    for (const auto& c : cases) EXPECT_EQ(StepNumberText(c.text, c.step), c.expected) << c.text;
}

TEST_F(FieldHelpers, ClickedLabelsCopyFromIntoTo) {
    struct Case {
        const char* label;
        const char* from;
        const char* to;
    } cases[] = {
        {"LblToDate", "txtFromDate", "txtToDate"},     {"LblToRef", "txtFromDocNum", "txtToDocNum"},
        {"LblToKey", "txtFromItem", "txtToItem"},      {"Label63", "txtPFromDate", "txtPToDate"},
        {"Label61", "txtPFromDocNum", "txtPToDocNum"},
    };
    // Each label click overwrites "other" with the From text.
    for (const auto& c : cases) {
        ctl(c.from).setText("A-17");
        ctl(c.to).setText("other");
        clickLabel(c.label);
        EXPECT_EQ(ctl(c.to).text(), "A-17") << c.label;
    }
}

TEST_F(FieldHelpers, SteppingTheFirstNumberMovesTheLast) {
    ctl("txtFromDocNum").setText("1234");
    // Setting From copies it into To.
    EXPECT_EQ(ctl("txtToDocNum").text(), "1234");  // typed or set by code, the last number follows
    clickLabel("lblDNumUp");
    EXPECT_EQ(ctl("txtFromDocNum").text(), "1235");
    EXPECT_EQ(ctl("txtToDocNum").text(), "1235");
    // Stepping To leaves From where it is: two ups give 1237, and From stays 1235.
    clickLabel("lblToNumUp");
    clickLabel("lblToNumUp");
    EXPECT_EQ(ctl("txtToDocNum").text(), "1237");
    EXPECT_EQ(ctl("txtFromDocNum").text(), "1235");
    clickLabel("lblToNumDown");
    EXPECT_EQ(ctl("txtToDocNum").text(), "1236");
    ctl("txtFromDocNum").setText("0");
    // 0 stepped down is -1, and To follows it.
    clickLabel("lblDNumDown");
    EXPECT_EQ(ctl("txtFromDocNum").text(), "-1");
    EXPECT_EQ(ctl("txtToDocNum").text(), "-1");

    // Not a number: nothing moves.
    for (const char* text : {"", "abc"}) {
        ctl("txtFromDocNum").setText(text);
        // Set after From, because setting From copies it into To.
        ctl("txtToDocNum").setText("9");
        clickLabel("lblDNumUp");
        clickLabel("lblDNumDown");
        EXPECT_EQ(ctl("txtFromDocNum").text(), text);
        EXPECT_EQ(ctl("txtToDocNum").text(), "9");
    }
}

TEST_F(FieldHelpers, TodayWritesTheDateWithSlashesInBothFields) {
    // Whatever the locale's separator, the import reads dates by "/".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A fixed date, so the result is known in advance.
    cmdToday_Click(card, QDate(2026, 3, 7));
    // Restored before the checks, so a failed check does not leave the German locale to later
    // tests.
    QLocale::setDefault(QLocale::c());
    // Day/month/year with "/": 7 March 2026 becomes "07/03/2026".
    EXPECT_EQ(ctl("txtFromDate").text(), "07/03/2026");
    EXPECT_EQ(ctl("txtToDate").text(), "07/03/2026");
}

TEST_F(FieldHelpers, TabChangeClearsTheStatusAndOnTheDocumentsTabSetsTheLogButton) {
    auto* tabs = card.findChild<QTabWidget*>("MainTab");
    ASSERT_NE(tabs, nullptr);
    ctl("txtDocLabel").setText("/labels/doc.lbl");
    ctl("txtLabelName").setText("/labels/item.lbl");
    struct Case {
        int tab;
        int useLog;
        bool dlogEnabled;
        bool captionsSet;
    } cases[] = {{1, 0, false, true}, {1, 1, true, true}, {3, 0, true, false}, {0, 0, true, false}};
    for (const auto& c : cases) {
        // Starts from another tab, so the next setCurrentIndex is a real change that fires the
        // handler.
        tabs->setCurrentIndex(c.tab == 0 ? 2 : 0);
        ctl("cmdDLog").setProperty("Enabled", Variant(true));
        ctl("lblLabelName", 0).setCaption("");
        ctl("lblLabelName", 1).setCaption("");
        // The log check box decides cmdDLog only on tab 1: 0 disables it and 1 enables it. Other
        // tabs leave it enabled.
        ctl("chkUseDeliverLog").setProperty("Value", Variant(int16_t(c.useLog)));
        ctl("Message1").setCaption("busy");
        ctl("ProgressFill").setProperty("Width", Variant(500));
        tabs->setCurrentIndex(c.tab);
        EXPECT_EQ(ctl("Message1").caption(), "") << c.tab;
        // Every tab change clears the message and sets the progress width to 0.
        EXPECT_EQ(ctl("ProgressFill").width(), 0) << c.tab;
        EXPECT_EQ(ctl("cmdDLog").property("Enabled"), Variant(c.dlogEnabled)) << c.tab;
        // Disabled, never hidden.
        EXPECT_EQ(ctl("cmdDLog").property("Visible"), Variant(true)) << c.tab;
        // Only tab 1 copies the two label paths into the captions.
        EXPECT_EQ(ctl("lblLabelName", 0).caption(), c.captionsSet ? "/labels/doc.lbl" : "") << c.tab;
        EXPECT_EQ(ctl("lblLabelName", 1).caption(), c.captionsSet ? "/labels/item.lbl" : "") << c.tab;
    }
}
