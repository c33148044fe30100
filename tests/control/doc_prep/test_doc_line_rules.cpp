// The rules the document preparation applies to the read lines, each on a
// small set of lines made for it. Expected values are worked out by hand
// from the rows below with the engine's rules: a whole number rounds half
// to even, and a row whose expression fails (Null, or a copies count beyond
// 16 bits) keeps its values.
#include <gtest/gtest.h>

#include "control/import/DocLineRules.h"
#include "tests/control/doc_prep/DocPrepFixture.h"

namespace orvi::test {
namespace {

using Column = std::vector<std::string>;

// Items A (sales pack 6, purchase pack 12) and B (sales pack 0, no purchase
// pack); document 1 with stamp "3", tracking "12" and 4 packages, document 2
// with stamp "abc" and neither tracking number nor packages. Lines, all with
// 7 copies and included:
//   a: document 1, line 0, A, quantity 2.5
//   b: document 1, line 1, B, quantity 3.5
//   c: document 2, line 0, B, quantity 40000
//   d: document 2, line 1, A, quantity 0.5
class CopiesRuleTest : public DocPrepTest {
protected:
    void SetUp() override {
        DocPrepTest::SetUp();
        if (HasFatalFailure()) return;
        exec(
            "INSERT INTO tItems (ItemKey, ItemName, Coin, Price, SalPackUN, PurPackUN) VALUES "
            "('A', 'Item A', 'ILS', 10, 6, 12), ('B', 'Item B', 'ILS', 20, 0, NULL)");
        exec(
            "INSERT INTO tTempDocHeaders (WizFileID, Number, Reference1, StampNum, TrackNo, Boxes, Include) "
            "VALUES "
            "(5, 1, 101, '3', '12', 4, -1), (5, 2, 102, 'abc', NULL, NULL, -1)");
        exec(
            "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey, Quantity, Copies, Include, "
            "ChildNum, GrpCopies) VALUES (5, 1, 0, 'A', 2.5, 7, -1, -1, -1), (5, 1, 1, 'B', 3.5, 7, -1, -1, "
            "-1), "
            "(5, 2, 0, 'B', 40000, 7, -1, -1, -1), (5, 2, 1, 'A', 0.5, 7, -1, -1, -1)");
    }
};

TEST_F(CopiesRuleTest, AllLines) {
    struct Case {
        int source;
        std::optional<double> typed;
        Column copies;
    };
    const Case cases[] = {
        {0, std::nullopt, {"1", "1", "1", "1"}},
        {0, 3, {"3", "3", "3", "3"}},
        {1, std::nullopt, {"3", "3", "0", "0"}},    // Val("abc") is 0
        {2, std::nullopt, {"2", "4", "7", "0"}},    // 2.5 -> 2, 3.5 -> 4, 40000 beyond 16 bits
        {3, std::nullopt, {"12", "7", "7", "12"}},  // no purchase pack: kept
        {4, std::nullopt, {"6", "7", "7", "6"}},    // sales pack 0: kept
        {5, std::nullopt, {"2", "4", "7", "0"}},    // plus 0
        {5, 1, {"4", "4", "7", "2"}},               // 3.5 -> 4, 4.5 -> 4, 1.5 -> 2
        {6, std::nullopt, {"12", "12", "7", "7"}},  // no tracking number: kept
        {7, std::nullopt, {"2", "4", "7", "0"}},    // times 1
        {7, 2, {"5", "7", "7", "1"}},
        {8, std::nullopt, {"7", "350", "7", "7"}},  // 2.5 / 6.01 rounds to 0: kept
        {9, std::nullopt, {"4", "4", "7", "7"}},    // no packages: kept
        {10, std::nullopt, {"7", "7", "7", "7"}},   // no such source
    };
    for (const Case& c : cases) {
        exec("UPDATE tTempDocLines SET Copies = 7, Include = -1");
        ApplyCopiesRule(db, {static_cast<int>(CopiesAt::AllLines), false, c.source, c.typed});
        EXPECT_EQ(column("Copies"), c.copies) << "source " << c.source;
        EXPECT_EQ(column("Include"), Column({"True", "True", "True", "True"})) << "source " << c.source;
    }
}

TEST_F(CopiesRuleTest, FirstLineOnly) {
    struct Case {
        int source;
        Column copies;
        Column include;
    };
    const Case cases[] = {
        {0, {"1", "7", "1", "7"}, {"True", "False", "True", "False"}},
        {2, {"2", "7", "7", "7"}, {"True", "False", "True", "False"}},  // line c fails: the row is kept whole
        {4, {"6", "7", "7", "7"}, {"True", "True", "True", "False"}},   // tested per line: B's lines stay
        {6, {"12", "7", "7", "7"}, {"True", "False", "True", "False"}},
        {9, {"4", "7", "7", "7"}, {"True", "False", "True", "False"}},
    };
    for (const Case& c : cases) {
        exec("UPDATE tTempDocLines SET Copies = 7, Include = -1");
        ApplyCopiesRule(db, {static_cast<int>(CopiesAt::FirstLine), true, c.source, std::nullopt});
        EXPECT_EQ(column("Copies"), c.copies) << "source " << c.source;
        EXPECT_EQ(column("Include"), c.include) << "source " << c.source;
    }
}

TEST_F(CopiesRuleTest, OtherCombinationsChangeNothing) {
    for (const CopiesRule& rule :
         {CopiesRule{1, true, 0, 3.0}, CopiesRule{0, false, 0, 3.0}, CopiesRule{-1, false, 0, 3.0}}) {
        ApplyCopiesRule(db, rule);
        EXPECT_EQ(column("Copies"), Column({"7", "7", "7", "7"}));
        EXPECT_EQ(column("Include"), Column({"True", "True", "True", "True"}));
    }
}

TEST(TypedCopies, OnlyANumberIsTaken) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"3", 3},
        {" 2.5 ", 2.5},
        {"&H10", 16},
        {"1e2", 100},
        {"-2", -2},
        {"1,5", std::nullopt},
        {"1); DELETE FROM tItems", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedCopiesNumber(c.text), c.number) << c.text;
}

TEST_F(CopiesRuleTest, GroupCopiesWin) {
    exec("UPDATE tTempDocLines SET GrpCopies = 0 WHERE RecID = 1");
    exec("UPDATE tTempDocLines SET GrpCopies = 5 WHERE RecID = 2");
    ApplyCopiesRule(db, {static_cast<int>(CopiesAt::AllLines), false, 0, 3.0});
    ApplyGroupCopies(db);
    EXPECT_EQ(column("Copies"), Column({"0", "5", "3", "3"}));
}

TEST_F(CopiesRuleTest, ItemsNotForDocumentsAreLeftOut) {
    exec("UPDATE tItems SET IgnoreInDoc = -1 WHERE ItemKey = 'B'");
    ExcludeItemsNotForDocuments(db);
    EXPECT_EQ(column("Include"), Column({"True", "False", "False", "True"}));
}

TEST_F(CopiesRuleTest, PricesPackUnitsAndQuantityFromCopies) {
    exec(
        "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey, Quantity, Copies, Include, "
        "Price, "
        "PackUN) VALUES (5, 2, 2, 'NoSuchItem', 1, 3, -1, 9, 9)");
    SetLinePrices(db);
    SetLinePackUnits(db);
    EXPECT_EQ(column("Price"), Column({"10", "20", "20", "10", "9"}));
    EXPECT_EQ(column("PackUN"), Column({"6", "0", "0", "6", "9"}));
    ApplyCopiesRule(db, {static_cast<int>(CopiesAt::AllLines), false, 2, std::nullopt});
    QuantityAsCopies(db);
    EXPECT_EQ(column("Quantity"), Column({"2", "4", "7", "0", "1"}));
    EXPECT_EQ(column("BalanceQty"), Column({"2", "4", "7", "0", "1"}));
}

TEST_F(CopiesRuleTest, OrderParameterFillsOnlyEmptyValues) {
    exec("INSERT INTO tItemPrms (ItemKey, PRM07) VALUES ('A', 'a7'), ('B', 'b7')");
    exec("UPDATE tTempDocLines SET PRM07 = 'own' WHERE RecID = 4");
    struct Case {
        int16_t order;
        const char* prm;
        Column prm07;
    };
    const Case cases[] = {
        {3, "x", {"Null", "Null", "Null", "own"}},
        {3, "13", {"Null", "Null", "Null", "own"}},
        {2, "7", {"Null", "Null", "Null", "own"}},
        // 6.5 names PRM07, the column the lines are then ordered by.
        {3, "6.5", {"a7", "b7", "b7", "own"}},
        {3, "7", {"a7", "b7", "b7", "own"}},
    };
    for (const Case& c : cases) {
        FillOrderParameter(db, c.order, c.prm);
        EXPECT_EQ(column("PRM07"), c.prm07) << c.order << " " << c.prm;
    }
}

// Trees: F is the father of an S tree (component X twice per F, component Y
// missing from the items, component Z of a father quantity 0), G of a T tree,
// H of an A tree of two fathers to one component.
class TreeTest : public DocPrepTest {
protected:
    void SetUp() override {
        DocPrepTest::SetUp();
        if (HasFatalFailure()) return;
        exec(
            "INSERT INTO tItems (ItemKey, ItemName, Coin, Price) VALUES ('F', 'Father', 'ILS', 100), "
            "('G', 'Template', 'ILS', 50), ('H', 'Assembly', 'ILS', 70), ('X', 'Part X', 'ILS', 5)");
        exec(
            "INSERT INTO tItemTree (FatherKey, ChildNum, TreeType, FatherQty, ChildKey, ChildQty, "
            "ChildPrice) "
            "VALUES ('F', 1, 'S', 1, 'X', 2, 4.5), ('F', 2, 'S', 1, 'Y', 1, 3), ('F', 3, 'S', 0, 'X', 1, 1), "
            "('G', 1, 'T', 1, 'X', 1, 2), ('H', 1, 'A', 2, 'X', 1, 6)");
        exec(
            "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, Number, ItemKey, Quantity, Copies, "
            "Include, ChildNum, Warehouse, PRM01) VALUES (5, 1, 0, 10, 'F', 3, 3, -1, -1, 'W1', 'p'), "
            "(5, 1, 1, 11, 'G', 1, 1, -1, -1, 'W1', NULL), (5, 1, 2, 12, 'H', 3, 3, 0, -1, 'W2', NULL)");
    }
};

TEST_F(TreeTest, ComponentsTakeTheirShare) {
    SpreadProductTrees(db, false);
    EXPECT_EQ(column("ItemKey"), Column({"F", "G", "H", "X", "Y", "X"}));
    EXPECT_EQ(column("ItemName"), Column({"Null", "Null", "Null", "Part X", "Null", "Part X"}));
    EXPECT_EQ(column("ChildNum"), Column({"-1", "-1", "-1", "1", "2", "1"}));
    EXPECT_EQ(column("LineNum"), Column({"0", "1", "2", "0", "0", "2"}));
    EXPECT_EQ(column("Quantity"), Column({"3", "1", "3", "6", "3", "1.5"}));
    EXPECT_EQ(column("Copies"), Column({"3", "1", "3", "6", "3", "2"}));  // 1.5 -> 2
    EXPECT_EQ(column("Price"), Column({"Null", "Null", "Null", "4.5", "3", "6"}));
    // Fathers of every tree are left out; components keep their father's inclusion.
    EXPECT_EQ(column("Include"), Column({"False", "False", "False", "True", "True", "False"}));
    EXPECT_EQ(column("PRM01"), Column({"p", "Null", "Null", "p", "p", "Null"}));
}

TEST_F(TreeTest, MarkedFathersStay) {
    SpreadProductTrees(db, true);
    EXPECT_EQ(column("Include"), Column({"True", "True", "False", "True", "True", "False"}));
}

}  // namespace
}  // namespace orvi::test
