// The card opens the selection forms, each kept and loaded anew, and the
// item selection calls the card back through MainCardRef.
#include <gtest/gtest.h>

#include <QPushButton>

#include "control/card/CardServices.h"
#include "control/card/MainCard.h"
#include "control/select/frmDocType.h"
#include "control/select/frmSelectDocItem.h"
#include "control/select/frmSelectItem.h"
#include "platform/forms/GridControl.h"
#include "tests/control/select/SelectFixture.h"

using namespace orvi;

namespace {

// Each test gets a MainCard whose database path box holds this test's folder, so the forms the
// card opens read the files copied there and not the shared import folder.
class CardOpensForms : public test::SelectFormTest {
protected:
    CardOpensForms() { card.Controls().control("txtDBPath").setText(folder.path().string()); }
    // Looks the button up by object name and clicks it; a name the card lacks gives a null pointer
    // here, so the names must match the card's buttons.
    void click(const char* name) { card.findChild<QPushButton*>(name)->click(); }
    MainCard card;
};

}  // namespace

TEST_F(CardOpensForms, EachFormIsKeptAndShownModallyWithItsRows) {
    click("cmdSelectItems");
    click("cmdSelectDocItems");
    click("cmdDocType");
    click("cmdSelectItems");
    std::vector<std::string> shown;
    for (const auto& f : ui.shownForms()) {
        EXPECT_TRUE(f.modal) << f.name;
        shown.push_back(f.name);
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"frmSelectItem", "frmSelectDocItem", "frmDocType", "frmSelectItem"}));
    // The second click on cmdSelectItems reused the form kept from the first click, so the card
    // still has a single frmSelectItem child although four forms were shown.
    EXPECT_EQ(card.findChildren<frmSelectItem*>().size(), 1u);
    auto* items = card.findChild<frmSelectItem*>();
    EXPECT_GT(items->VSSelectItems().Rows(), 1);
    EXPECT_GT(card.findChild<frmSelectDocItem*>()->VSDocHeaders().Rows(), 1);
    EXPECT_GT(card.findChild<frmDocType*>()->VSDocTypes().Rows(), 1);

    // The form reaches the card's check list of the items through MainCardRef.
    std::vector<std::string> lists;
    card.Services().ShowListFile = [&](MainCard&, const std::string& db, LabelQueryType type) {
        lists.push_back(db + (type == LabelQueryType::Items ? " items" : " lines"));
    };
    ASSERT_NE(shared().MainCardRef, nullptr);
    // Preview reaches the card through shared().MainCardRef, set while the form is open, and lands
    // in ShowListFile, which the test replaced above to record the database and the query type.
    items->cmdPreview_Click();
    EXPECT_EQ(lists, std::vector<std::string>{TempDoc() + " items"});
    items->cmdClose_Click();
    // Closing the form clears MainCardRef, so a later preview cannot call back into a card through
    // a stale pointer.
    EXPECT_EQ(shared().MainCardRef, nullptr);
}
