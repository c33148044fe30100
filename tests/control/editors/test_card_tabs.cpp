// The card's tab bar in both languages: every caption shown whole, inside the
// card, a click on it selecting its tab; the pages keep every control inside.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "control/card/CardDesign.h"
#include "control/card/MainCard.h"
#include "control/data/Shared.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/RowTabs.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/forms/Units.h"
#include "tests/support/QtApplication.h"

using namespace orvi;

namespace {

struct Language {
    const char* commandLine;
    const char* const* captions;
    const char* screenshot;
};

}  // namespace

TEST(CardTabs, EveryCaptionWholeAndClickableInBothLanguages) {
    const Language languages[] = {{"", kTabCaptionsHebrew, "card-tabs-hebrew.png"},
                                  {"/Language:English", kTabCaptionsEnglish, "card-tabs-english.png"}};
    for (const Language& lang : languages) {
        QTemporaryDir store;
        qputenv("XDG_CONFIG_HOME", store.path().toUtf8());
        qputenv("XDG_DATA_HOME", store.path().toUtf8());
        shared() = SharedState{};
        forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << "unexpected dialog: " << what; }};
        ScopedUi scope{ui};
        MainCard card;
        card.SetCommandLine(Variant(lang.commandLine));
        card.InitCard();
        card.show();
        QApplication::processEvents();

        auto* tabs = card.findChild<forms::RowTabWidget*>("MainTab");
        ASSERT_NE(tabs, nullptr);
        forms::RowTabBar* bar = tabs->RowBar();
        const QFontMetrics fm = bar->fontMetrics();
        const QRect cardRect = card.rect();
        for (int i = 0; i < kCardTabs; ++i) {
            const QString caption = QString::fromUtf8(lang.captions[i]);
            EXPECT_EQ(bar->DisplayedText(i), caption) << lang.captions[i];  // a leading blank kept
            const QRect r = bar->RowTabRect(i);
            EXPECT_GE(r.width(), fm.horizontalAdvance(caption)) << lang.captions[i];
            EXPECT_TRUE(cardRect.contains(QRect(bar->mapTo(&card, r.topLeft()), r.size())))
                << lang.captions[i];
        }
        // Hebrew rows run from the right, English ones from the left.
        const QRect first = bar->RowTabRect(0);
        if (lang.commandLine[0] == '\0') {
            EXPECT_GT(first.left(), bar->width() / 2);
        } else {
            EXPECT_LT(first.left(), bar->width() / 2);
        }
        for (int i = kCardTabs - 1; i >= 0; --i) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->RowTabRect(i).center());
            EXPECT_EQ(tabs->currentIndex(), i) << lang.captions[i];
        }
        // The pages keep the height a single row of tabs leaves them (the tab
        // frame takes a few pixels).
        EXPECT_GE(tabs->currentWidget()->height(), forms::twipsToPixels(6600) - bar->RowHeight() - 6);
        // Every control lies inside its page.
        for (const ControlDef& d : CardControls()) {
            if (d.tab < 0 || d.frame) continue;
            QWidget* page = tabs->widget(d.tab);
            tabs->setCurrentIndex(d.tab);
            QApplication::processEvents();
            const forms::Control c =
                d.index >= 0 ? card.Controls().control(d.name, d.index) : card.Controls().control(d.name);
            if (!c.widget()->isVisibleTo(page)) continue;
            EXPECT_TRUE(page->rect().contains(c.widget()->geometry()))
                << d.name << "(" << d.index << ") on tab " << d.tab;
        }
        tabs->setCurrentIndex(0);
        QApplication::processEvents();
        card.grab().save(QString::fromUtf8(ORVI_BINARY_DIR "/") + lang.screenshot);
        shared() = SharedState{};
    }
}
