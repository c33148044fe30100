// The item filter run on a real items table, the document condition and the
// document join as text.
#include <gtest/gtest.h>

#include "control/data/DocFilters.h"
#include "control/data/OperationError.h"
#include "tests/control/import/ImportFixture.h"

namespace orvi {
namespace {

using test::Column;

// Filter fields with one text set.
ItemsFilterFields With(std::string ItemsFilterFields::*field, std::string value) {
    // A pointer to member lets one helper set any single text field, while the other fields keep
    // their defaults.
    ItemsFilterFields f;
    f.*field = std::move(value);
    return f;
}
ItemsFilterFields Range(std::string from, std::string to) {
    ItemsFilterFields f;
    f.FromItem = std::move(from);
    f.ToItem = std::move(to);
    return f;
}
ItemsFilterFields Ignoring() {
    ItemsFilterFields f;
    f.IgnInSelect = true;
    return f;
}
using F = ItemsFilterFields;

// Each test gets its own folder and a fresh items database with five rows. Any dialog shown fails
// the test through the scripted user.
class ItemsFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        items = test::MakeItemsDb(folder);
        jet::Database db = jet::Database::Open(items);
        // The rows hold the edge cases: a quote in a card code and in a key, an underscore and a
        // percent sign in text, one row marked -1 to be ignored, and one row with Null card and
        // barcode.
        db.Execute(
            "INSERT INTO tItems (ItemKey, ItemName, CardCode, BarCode, IgnoreInDoc) VALUES "
            "('A100', 'red apple', 'AB''C', '7290000000011', 0),"
            "('A200', 'red big apple', 'X1', '7290000000028', -1),"
            "('B100', 'green apple', 'AB', '7290000000035', 0),"
            "('B_1', 'pear 50%', 'X1', '123', 0),"
            "('C''Q', 'quote', NULL, NULL, 0)",
            jet::dbFailOnError);
    }
    std::vector<std::string> keys(const ItemsFilterFields& f) {
        // The filter is appended right after WHERE 1=1, so it must carry its own leading
        // connector, and an empty filter leaves the query unchanged.
        return Column(items,
                      "SELECT ItemKey FROM tItems WHERE 1=1" + BuildItemsFilter(f) + " ORDER BY ItemKey");
    }
    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << what; }};
    ScopedUi scope{ui};
    test::TempFolder folder;
    std::string items;
};

TEST_F(ItemsFilterTest, NoFieldGivesNoCondition) {
    EXPECT_EQ(BuildItemsFilter({}), "");
}

TEST_F(ItemsFilterTest, EachFieldSelectsItsRows) {
    struct Case {
        ItemsFilterFields f;
        std::vector<std::string> keys;
    };
    // Bounds are inclusive and compared as text, so From A2 starts at A200. Name matching ignores
    // case, and "red apple" also finds "red big apple", so the words need not stand side by side.
    // The card code must match whole, so AB'C leaves out AB.
    const std::vector<Case> cases = {
        {With(&F::FromItem, "A2"), {"A200", "B100", "B_1", "C'Q"}},
        {With(&F::ToItem, "B100"), {"A100", "A200", "B100"}},
        {Range("A100", "A200"), {"A100", "A200"}},
        {Ignoring(), {"A100", "B100", "B_1", "C'Q"}},
        {With(&F::LikeItemKey, "100"), {"A100", "B100"}},
        {With(&F::LikeItemName, "red apple"), {"A100", "A200"}},
        {With(&F::LikeItemName, "RED"), {"A100", "A200"}},
        {With(&F::ItmCardCode, "AB'C"), {"A100"}},
        {With(&F::LikeBarCode, "0000000"), {"A100", "A200", "B100"}},
        // A literal percent or underscore typed by the user is no wildcard.
        {With(&F::LikeItemName, "50%"), {"B_1"}},
        {With(&F::LikeItemKey, "_"), {"B_1"}},
        // A quote typed into a bound or a pattern stays text.
        {With(&F::FromItem, "C'Q"), {"C'Q"}},
        {With(&F::LikeItemKey, "'"), {"C'Q"}},
        {With(&F::ToItem, "x' OR '1'='1"), {"A100", "A200", "B100", "B_1", "C'Q"}},
        {With(&F::ItmCardCode, "x' OR '1'='1"), {}},
    };
    // A bound such as x' OR '1'='1 acts only as text: every key sorts below it, so all five rows
    // come back, and as a card code it matches no row. The built filter is streamed with each
    // failure so its SQL can be read.
    for (const Case& c : cases) EXPECT_EQ(keys(c.f), c.keys) << BuildItemsFilter(c.f);
}

TEST(DocFilter, PiecesInOrder) {
    const double from = dateSerial(2026, 10, 1), to = dateSerial(2026, 12, 31);
    // The pieces come in a fixed order: entry bound, type, date range, then number bounds. Kind 2
    // at version 4 uses DocType, and with no document numbers there are no number bounds.
    EXPECT_EQ(BuildDocFilter("H", from, to, "", "", false, 0, 57, 2, 4),
              " AND H.DocEntry >= 57 And H.DocType = 'I' And H.DocDate Between {d '2026-10-01'} And {d "
              "'2026-12-31'}");
    // With the flag set and 13 passed, an ObjType condition takes the place of the entry bound.
    // Kind 13 at version 0 names its type column Type.
    EXPECT_EQ(
        BuildDocFilter("H", from, to, "1005", "1010", true, 13, 57, 13, 0),
        " AND H.ObjType = 13 And H.Type = 'I' And H.DocDate Between {d '2026-10-01'} And {d '2026-12-31'}"
        " And H.DocNum >= 1005 And H.DocNum <= 1010");
    // A kind without a type column, with its own key, date and number columns.
    EXPECT_EQ(BuildDocFilter("H", from, from, "", "7", false, 0, 0, 16, 4),
              " AND H.OrderNum >= 0 And H.OrderDate Between {d '2026-10-01'} And {d '2026-10-01'}"
              " And H.OrderNum <= 7");
}

TEST(DocFilter, NumbersThatAreNotNumbersAreRefusedNamingTheirBox) {
    const double d = dateSerial(2026, 10, 1);
    struct Case {
        const char *from, *to, *control;
    };
    // Letters, a quote, a trailing condition, a minus sign and a leading space are each refused.
    // The error names the box the text came from.
    for (const Case& c : {Case{"10a", "", "txtFromDocNum"}, Case{"1'0", "", "txtFromDocNum"},
                          Case{"", "5 OR 1=1", "txtToDocNum"}, Case{"1", "-3", "txtToDocNum"},
                          Case{" 1", "", "txtFromDocNum"}}) {
        try {
            BuildDocFilter("H", d, d, c.from, c.to, false, 0, 0, 2, 4);
            // This line is reached only when no exception was thrown.
            ADD_FAILURE() << c.from << "/" << c.to;
        } catch (const OptionsError& e) {
            EXPECT_EQ(e.Control(), c.control);
        }
    }
}

TEST(DocItemsJoin, JoinsLinesHeadersAndTheScopesCondition) {
    const DocScope scope{"ORDR", "RDR1", 2, " AND H.DocEntry >= 3"};
    // The first argument is the items table's alias. With the flag set, the partner is joined too,
    // and the item's card code may match either the partner or its father card. The scope's
    // condition comes last, as given.
    EXPECT_EQ(BuildDocItemsJoin("OITM", false, scope),
              " And L.DocEntry = H.DocEntry And L.ItemCode = OITM.ItemCode AND H.DocEntry >= 3");
    EXPECT_EQ(BuildDocItemsJoin("OITM", true, scope),
              " And L.DocEntry = H.DocEntry And C.CardCode = H.CardCode And (C.CardCode = OITM.CardCode"
              " Or C.FatherCard = OITM.CardCode) And L.ItemCode = OITM.ItemCode AND H.DocEntry >= 3");
    const DocScope workOrders{"OWKO", "WKO1", 16, ""};
    // Kind 16 links lines to headers by OrderNum, and an empty scope condition adds nothing.
    EXPECT_EQ(BuildDocItemsJoin("I", false, workOrders),
              " And L.OrderNum = H.OrderNum And L.ItemCode = I.ItemCode");
}

}  // namespace
}  // namespace orvi
