// Copying an item parameter into the barcodes of a real items database.
#include <gtest/gtest.h>

#include "control/import/SetBarcodeFromItemPrm.h"
#include "tests/control/import/ImportFixture.h"

namespace orvi {
namespace {

// Item A has PRM01, PRM03 and PRM12, B has only PRM01, and C has no parameter row.
class SetBarcodeFromItemPrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        items = test::MakeItemsDb(folder);
        jet::Database db = jet::Database::Open(items);
        db.Execute("INSERT INTO tItems (ItemKey, BarCode) VALUES ('A', 'a0'), ('B', 'b0'), ('C', 'c0')",
                   jet::dbFailOnError);
        db.Execute(
            "INSERT INTO tItemPrms (ItemKey, PRM01, PRM03, PRM12) VALUES "
            "('A', 'a1', 'a3', 'a12'), ('B', 'b1', NULL, NULL)",
            jet::dbFailOnError);
    }
    // Ordered by ItemKey, so the list reads A, B, C.
    std::vector<std::string> barcodes() {
        return test::Column(items, "SELECT BarCode FROM tItems ORDER BY ItemKey");
    }
    // Any message box fails the test, since no case should show one.
    forms::ScriptedUi ui{[](const std::string& what) { ADD_FAILURE() << what; }};
    ScopedUi scope{ui};
    test::TempFolder folder;
    std::string items;
};

TEST_F(SetBarcodeFromItemPrmTest, CopiesTheChosenParameterWhereItIsSet) {
    struct Case {
        int16_t source;
        const char* prm;
        std::vector<std::string> barcodes;
    };
    // Source 1 with "3" sets A to a3, keeps b0 because B's PRM03 is NULL, and keeps c0 because C
    // has no row. " 3 " and "2.5" give the same result as "3". Numbers outside 1 to 12 change
    // nothing.
    const std::vector<Case> cases = {
        {1, "3", {"a3", "b0", "c0"}},
        {1, "1", {"a1", "b1", "c0"}},
        {1, "12", {"a12", "b0", "c0"}},
        {1, " 3 ", {"a3", "b0", "c0"}},
        {1, "2.5", {"a3", "b0", "c0"}},
        // Another source, a text that is no number, or a number that names no parameter: nothing.
        {0, "3", {"a0", "b0", "c0"}},
        {-1, "3", {"a0", "b0", "c0"}},
        {1, "x", {"a0", "b0", "c0"}},
        {1, "", {"a0", "b0", "c0"}},
        {1, "0", {"a0", "b0", "c0"}},
        {1, "13", {"a0", "b0", "c0"}},
        {1, "-1", {"a0", "b0", "c0"}},
        {1, "3; DELETE FROM tItems", {"a0", "b0", "c0"}},
    };
    for (const Case& c : cases) {
        {
            // Resets every barcode to its key and '0', so each case starts from a0, b0, c0; db
            // leaves scope before the call opens the file.
            jet::Database db = jet::Database::Open(items);
            db.Execute("UPDATE tItems SET BarCode = lower(ItemKey) || '0'", jet::dbFailOnError);
        }
        SetBarcodeFromItemPrm(items, c.source, c.prm);
        EXPECT_EQ(barcodes(), c.barcodes) << c.source << " " << c.prm;
    }
}

TEST_F(SetBarcodeFromItemPrmTest, AMissingDatabaseIsAnError) {
    // A database file that does not exist throws, rather than returning silently.
    EXPECT_ANY_THROW(SetBarcodeFromItemPrm(folder / "none.vdb", 1, "3"));
}

}  // namespace
}  // namespace orvi
