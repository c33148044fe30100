// Collecting the user fields of the label fields, from rows and from the card.
#include <gtest/gtest.h>

#include "control/card/MainCard.h"
#include "control/card/ReadUfdLabelFieldRows.h"
#include "control/data/OperationError.h"
#include "control/data/UfdLabelFields.h"
#include "tests/support/QtApplication.h"

namespace orvi {
namespace {

// Seventy empty rows (indices 0 to 69), the same count that ReadUfdLabelFieldRows returns for the
// card.
std::vector<UfdLabelFieldRow> seventyRows() {
    return std::vector<UfdLabelFieldRow>(70);
}

// Rows are taken only from index 55 on, only when ticked with tag "7", and only with the exact
// prefix letter and a point. The expression is trimmed and loses its prefix. Rows that do not
// match, such as one without a point, are skipped without error.
TEST(CollectUFDLabelFields, TakesTickedParameterFieldsFrom55WithTheExactPrefix) {
    std::vector<UfdLabelFieldRow> rows = seventyRows();
    rows[54] = {true, "7", "H.U_Early", "PRM00"};      // below 55
    rows[55] = {true, "7", "H.U_Driver", "PRM01"};     // taken
    rows[56] = {false, "7", "H.U_Unticked", "PRM02"};  // not ticked
    rows[57] = {true, "5", "H.U_Kind5", "PRM03"};      // not a parameter field
    rows[58] = {true, "7", "h.U_Lower", "PRM04"};      // prefix in another case
    rows[59] = {true, "7", "  H.U_Boxes  ", "PRM05"};  // blanks around
    rows[60] = {true, "7", "C.U_Area", "PRM06"};       // another table
    rows[61] = {true, "7", "H.(Select 1)", "PRM07"};   // a sub-select
    rows[62] = {true, "7", "HU_NoPoint", "PRM08"};     // no point
    rows[69] = {true, "7", "H.U_Last", "PRM12"};       // the last index
    const std::vector<UfdLabelField> h = CollectUFDLabelFields(rows, 'H');
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].Expression, "U_Driver");
    EXPECT_EQ(h[0].Caption, "PRM01");
    EXPECT_EQ(h[1].Expression, "U_Boxes");
    EXPECT_EQ(h[2].Expression, "(Select 1)");
    EXPECT_EQ(h[3].Caption, "PRM12");
    // Only row 60 has the prefix C.; the L prefix matches no row, and no rows give an empty
    // result.
    const std::vector<UfdLabelField> c = CollectUFDLabelFields(rows, 'C');
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].Expression, "U_Area");
    EXPECT_TRUE(CollectUFDLabelFields(rows, 'L').empty());
    EXPECT_TRUE(CollectUFDLabelFields({}, 'H').empty());
}

TEST(CollectUFDLabelFields, ALongSubSelectIsCutAt250) {
    std::vector<UfdLabelFieldRow> rows = seventyRows();
    // The sub-select is 308 characters long; only its first 250 are kept, cut by position.
    const std::string sub = "(Select " + std::string(300, 'x') + ")";
    rows[60] = {true, "7", "L." + sub, "PRM03"};
    const auto l = CollectUFDLabelFields(rows, 'L');
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Expression, sub.substr(0, 250));
}

TEST(CollectUFDLabelFields, AnExpressionThatIsNeitherColumnNorSubSelectIsRefused) {
    // Each text has the right prefix but is neither a plain column name nor a sub-select, so
    // CollectUFDLabelFields throws.
    for (const char* e : {"H.U_X; DROP TABLE OITM", "H.U X", "H.", "H.1abc", "H.U_X--"}) {
        std::vector<UfdLabelFieldRow> rows = seventyRows();
        rows[63] = {true, "7", e, "PRM09"};
        try {
            CollectUFDLabelFields(rows, 'H');
            // Reached only if nothing was thrown.
            ADD_FAILURE() << e;
        } catch (const OptionsError& err) {
            // The error names the offending row's expression control by its index.
            EXPECT_EQ(err.Control(), "txtFldExpr_63") << e;
        }
    }
}

TEST(ReadUfdLabelFieldRows, ReadsTheCardsLabelFields) {
    MainCard card;
    forms::Form f = card.Controls();
    ASSERT_TRUE(f.has("txtFldExpr", 61));
    // A Value of 1 ticks the row and 0 leaves it unticked; only row 61 then counts.
    f.control("ChkFldSend", 61).setProperty("Value", Variant(int16_t{1}));
    f.control("txtFldExpr", 61).setText("L.U_Color");
    f.control("ChkFldSend", 62).setProperty("Value", Variant(int16_t{0}));
    f.control("txtFldExpr", 62).setText("L.U_Size");
    const std::vector<UfdLabelFieldRow> rows = ReadUfdLabelFieldRows(f);
    ASSERT_EQ(rows.size(), 70u);
    EXPECT_TRUE(rows[61].Ticked);
    EXPECT_FALSE(rows[62].Ticked);
    const auto l = CollectUFDLabelFields(rows, 'L');
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Expression, "U_Color");
    // The caption and the tag "7" come from the card's own row 61, not from the test.
    EXPECT_EQ(l[0].Caption, "PRM04");
    EXPECT_EQ(rows[61].Tag, "7");
}

}  // namespace
}  // namespace orvi
