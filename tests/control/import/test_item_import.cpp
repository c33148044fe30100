// The item import's operations on the demo company through the SQLite ODBC
// driver, into fresh local databases; every expected value is the test's own
// SQL on the company file.
#include <gtest/gtest.h>

#include <thread>

#include "ItemImportFixture.h"
#include "control/data/OperationError.h"
#include "control/import/ImportItemsFromSBO.h"
#include "control/import/ItemImportOptions.h"
#include "control/import/ItemTableReaders.h"
#include "control/import/MergeImportedTables.h"
#include "tests/support/RecordingProgress.h"

using namespace orvi;
using namespace orvi::test;

namespace {

// Turns on every optional column: list 1 as the main price, lists 2 and 5 as the second and third,
// the supplier, property group 3, the version, copies from on-hand, frozen items, and two user
// fields written to PRM01 and PRM02.
ItemImportOptions allOptions() {
    ItemImportOptions o;
    o.priceList = 1;
    o.price2 = 2;
    o.price3 = 5;
    o.readSupplier = true;
    o.propertyGroup = 3;
    o.readVersion = true;
    o.copiesSource = CopiesSource::OnHand;
    o.readFrozen = true;
    o.userFields = {{"U_Color", "PRM01"},
                    {"(SELECT ItmsGrpNam FROM OITB WHERE OITB.ItmsGrpCod = OITM.ItmsGrpCod)", "PRM02"}};
    return o;
}

}  // namespace

TEST_F(ItemImportTest, EveryItemFieldAndParameterIsWhatTheCompanyHolds) {
    RecordingProgress progress;
    ImportItemsFromSBO(allOptions(), demoConn(), tempDoc(), progress);
    Rows expected = SqlRows(demo(), kExpectedItems);
    const long companyItems = SqlCount(demo(), "SELECT * FROM OITM");
    // At least 300 items make sure the every-20th-row check below covers many moves.
    ASSERT_GE(companyItems, 300);
    ASSERT_EQ(static_cast<long>(expected.size()), companyItems);
    EXPECT_EQ(SqlRows(items(), kItemRow), expected);
    EXPECT_EQ(
        SqlRows(items(), "SELECT ItemKey, PRM01, PRM02, PRM03 FROM tItemPrms ORDER BY ItemKey"),
        SqlRows(demo(),
                "SELECT ItemCode, nullif(trim(U_Color), ''), (SELECT nullif(trim(ItmsGrpNam), '') FROM OITB"
                " WHERE OITB.ItmsGrpCod = OITM.ItmsGrpCod), NULL FROM OITM ORDER BY ItemCode"));

    // The bar moved every 20th row, the user interface ran on every row, and
    // the bar was emptied at the end.
    EXPECT_EQ(progress.pumps, companyItems);
    // Only positive fractions are bar moves; the final 0 is the reset. For example, 305 items give
    // 15 moves, from 20/305 up to 300/305.
    std::vector<double> moved;
    for (double f : progress.fractions)
        if (f > 0) moved.push_back(f);
    ASSERT_EQ(static_cast<long>(moved.size()), companyItems / 20);
    EXPECT_DOUBLE_EQ(moved.front(), 20.0 / companyItems);
    EXPECT_DOUBLE_EQ(moved.back(), 20.0 * (companyItems / 20) / companyItems);
    EXPECT_EQ(progress.fractions.back(), 0.0);

    // A second read finds every item by its key and changes nothing.
    ImportItemsFromSBO(allOptions(), demoConn(), tempDoc(), progress);
    EXPECT_EQ(SqlRows(items(), kItemRow), expected);
}

// Each case starts from fresh databases with list 1, sets one option set, and compares the
// imported keys and the keys marked IgnoreInDoc with the test's SQL. By default frozen items
// (FrozenFor not 'N') stay out. Filtering drops items whose field is empty, while Reading keeps
// them and marks them. Marks from a property and from a field add up.
TEST_F(ItemImportTest, OptionsChooseTheItemsAndTheirIgnoreMark) {
    struct Case {
        const char* what;
        void (*set)(ItemImportOptions&);
        // Each query gets " ORDER BY 1" appended, so it must end where an ORDER BY can follow.
        const char* expectedKeys;     // the company's items the import must bring
        const char* expectedIgnored;  // of them, those marked IgnoreInDoc
    } cases[] = {
        {"frozen items left out", [](ItemImportOptions&) {},
         "SELECT ItemCode FROM OITM WHERE FrozenFor = 'N'", "SELECT ItemCode FROM OITM WHERE 0"},
        {"frozen items read", [](ItemImportOptions& o) { o.readFrozen = true; }, "SELECT ItemCode FROM OITM",
         "SELECT ItemCode FROM OITM WHERE 0"},
        {"filtering by barcode",
         [](ItemImportOptions& o) { o.readFrozen = true, o.ignoreByField = IgnoreByField::Filtering; },
         "SELECT ItemCode FROM OITM WHERE CodeBars > ''", "SELECT ItemCode FROM OITM WHERE 0"},
        {"marking by supplier number",
         [](ItemImportOptions& o) {
             o.readFrozen = true, o.ignoreByField = IgnoreByField::Reading, o.ignoreField = "SuppCatNum";
         },
         "SELECT ItemCode FROM OITM", "SELECT ItemCode FROM OITM WHERE coalesce(SuppCatNum, '') = ''"},
        {"marking by barcode",
         [](ItemImportOptions& o) { o.readFrozen = true, o.ignoreByField = IgnoreByField::Reading; },
         "SELECT ItemCode FROM OITM", "SELECT ItemCode FROM OITM WHERE coalesce(CodeBars, '') = ''"},
        {"property 5 marks Y",
         [](ItemImportOptions& o) { o.readFrozen = true, o.propertyGroup = 5, o.propertyByFlag = true; },
         "SELECT ItemCode FROM OITM", "SELECT ItemCode FROM OITM WHERE QryGroup5 = 'Y'"},
        {"property 64 marks N, barcode marks too",
         [](ItemImportOptions& o) {
             o.readFrozen = true, o.propertyGroup = 64, o.ignoreByField = IgnoreByField::Reading;
         },
         "SELECT ItemCode FROM OITM",
         "SELECT ItemCode FROM OITM WHERE QryGroup64 = 'N' OR coalesce(CodeBars, '') = ''"},
        {"a code range, ends included",
         [](ItemImportOptions& o) { o.fromKey = "A00010", o.toKey = "A00020"; },
         "SELECT ItemCode FROM OITM WHERE ItemCode BETWEEN 'A00010' AND 'A00020' AND FrozenFor = 'N'",
         "SELECT ItemCode FROM OITM WHERE 0"},
        {"a range key with a quote", [](ItemImportOptions& o) { o.fromKey = "A0029'"; },
         "SELECT ItemCode FROM OITM WHERE ItemCode >= 'A0029''' AND FrozenFor = 'N'",
         "SELECT ItemCode FROM OITM WHERE 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh databases for each case, so one case's items cannot pass or fail another.
        freshDatabases();
        ItemImportOptions o;
        o.priceList = 1;
        c.set(o);
        RecordingProgress progress;
        ImportItemsFromSBO(o, demoConn(), tempDoc(), progress);
        EXPECT_EQ(SqlRows(items(), "SELECT ItemKey FROM tItems ORDER BY ItemKey"),
                  SqlRows(demo(), std::string(c.expectedKeys) + " ORDER BY 1"));
        EXPECT_EQ(SqlRows(items(), "SELECT ItemKey FROM tItems WHERE IgnoreInDoc <> 0 ORDER BY ItemKey"),
                  SqlRows(demo(), std::string(c.expectedIgnored) + " ORDER BY 1"));
    }
}

// Edits six demo items to cover the edges of copies and coin: on-hand with halves, a value above
// the copies cap, a negative value, a missing list-1 price row and an empty currency. It also adds
// two items whose codes hold a single and a double quote.
TEST_F(ItemImportTest, EdgeRowsOfTheCompany) {
    const std::string company = companyCopy(
        "UPDATE OITM SET OnHand = 12.5 WHERE ItemCode = 'A00001';"
        "UPDATE OITM SET OnHand = 20000 WHERE ItemCode = 'A00002';"
        "UPDATE OITM SET OnHand = -3 WHERE ItemCode = 'A00003';"
        "UPDATE OITM SET OnHand = 13.5 WHERE ItemCode = 'A00004';"
        "DELETE FROM ITM1 WHERE ItemCode = 'A00005' AND PriceList = 1;"
        "UPDATE ITM1 SET Currency = '' WHERE ItemCode = 'A00006' AND PriceList = 1;"
        "INSERT INTO OITM (ItemCode, ItemName, FrgnName) VALUES ('Q''1', 'quote', 'Quote'), ('Q\"2', 'dq', "
        "'Dq');");
    const std::string conn = companyConnString(company);
    ItemImportOptions o;
    o.priceList = 1;
    o.copiesSource = CopiesSource::OnHand;
    o.fromKey = "A00001";
    o.toKey = "A00006";
    RecordingProgress progress;
    ImportItemsFromSBO(o, conn, tempDoc(), progress);
    // On-hand 12.5 rounds to 12 and 13.5 to 14, 20000 is capped at 10000, and -3 becomes 0. The
    // two items whose list-1 row is gone or has no currency get a coin other than ILS.
    EXPECT_EQ(SqlRows(items(), "SELECT ItemKey, Copies, Coin FROM tItems ORDER BY ItemKey"),
              (Rows{{"A00001", "12", "ILS"},  // halves go to the even number
                    {"A00002", "10000", "ILS"},
                    {"A00003", "0", "ILS"},
                    {"A00004", "14", "ILS"},
                    {"A00005", "65", "¦"},  // on-hand of the demo items: 13 times the number
                    {"A00006", "78", "¦"}}));
    // Price comes from list 1, and 0 where the item has no list-1 row.
    EXPECT_EQ(SqlRows(items(), "SELECT ItemKey, Price FROM tItems ORDER BY ItemKey"),
              SqlRows(company,
                      "SELECT i.ItemCode, CAST(coalesce(p.Price, 0) AS REAL) FROM OITM i LEFT JOIN ITM1 p ON "
                      "p.ItemCode = i.ItemCode AND p.PriceList = 1 WHERE i.ItemCode BETWEEN 'A00001' AND "
                      "'A00006' ORDER BY 1"));

    // An empty foreign name keeps the name the item has.
    SqlExec(company, "UPDATE OITM SET FrgnName = '' WHERE ItemCode = 'A00001'");
    // With useForeignName the foreign name becomes the item name, except where it is empty, as for
    // A00001 now; Fname holds the foreign name either way.
    o.useForeignName = true;
    ImportItemsFromSBO(o, conn, tempDoc(), progress);
    EXPECT_EQ(SqlRows(items(),
                      "SELECT ItemName, Fname FROM tItems WHERE ItemKey IN ('A00001', 'A00002') ORDER BY 1"),
              SqlRows(demo(),
                      "SELECT CASE ItemCode WHEN 'A00001' THEN ItemName ELSE FrgnName END, FrgnName "
                      "FROM OITM WHERE ItemCode IN ('A00001', 'A00002') ORDER BY 1"));

    // Codes with quotes come in, and come in again onto the same rows.
    o.fromKey = "Q";
    // The range Q to Q~ takes both quoted codes and no demo item.
    o.toKey = "Q~";
    // The second run must update the same two rows rather than add copies.
    for (int run = 0; run < 2; ++run) ImportItemsFromSBO(o, conn, tempDoc(), progress);
    EXPECT_EQ(
        SqlRows(items(), "SELECT ItemKey, ItemName FROM tItems WHERE ItemKey LIKE 'Q%' ORDER BY ItemKey"),
        (Rows{{"Q\"2", "Dq"}, {"Q'1", "Quote"}}));
}

// The local 'a00007' matches the company's A00007 despite the case: its name is updated, while its
// barcode 111 and its PrintLabel stay. LOCAL1 is untouched, so the total is the company's count
// plus one.
TEST_F(ItemImportTest, AReImportUpdatesByKeyWhateverTheCaseAndLeavesLocalItems) {
    SqlExec(items(),
            "INSERT INTO tItems (ItemKey, ItemName, BarCode, PrintLabel) VALUES ('a00007', 'local name', "
            "'111', -1), ('LOCAL1', 'only here', '222', 0)");
    // The company barcode for A00007 is null, and the local 111 must still be there afterwards.
    const std::string company = companyCopy("UPDATE OITM SET CodeBars = NULL WHERE ItemCode = 'A00007'");
    ItemImportOptions o;
    o.priceList = 1;
    o.readFrozen = true;
    RecordingProgress progress;
    ImportItemsFromSBO(o, companyConnString(company), tempDoc(), progress);
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tItems"), SqlCount(demo(), "SELECT * FROM OITM") + 1);
    EXPECT_EQ(SqlRows(items(),
                      "SELECT ItemKey, ItemName, BarCode, PrintLabel FROM tItems WHERE ItemKey IN "
                      "('A00007', 'LOCAL1') ORDER BY ItemKey"),
              (Rows{{"a00007", SqlRows(demo(), "SELECT ItemName FROM OITM WHERE ItemCode = 'A00007'")[0][0],
                     "111", "-1"},
                    {"LOCAL1", "only here", "222", "0"}}));
}

TEST_F(ItemImportTest, AStopKeepsTheItemsReadSoFar) {
    ItemImportOptions o;
    o.priceList = 1;
    o.readFrozen = true;
    RecordingProgress progress;
    // Stopping at the 42nd pump keeps exactly the 42 items read so far and pumps no more.
    progress.StopAtPump(42);
    ImportItemsFromSBO(o, demoConn(), tempDoc(), progress);
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tItems"), 42);
    EXPECT_EQ(progress.pumps, 42);
}

// Each case sets one option the query cannot take: property group 0 or 65, a user field that is a
// statement rather than a column, a target that is no parameter field, or PRM13. The import must
// throw an OptionsError before writing anything, and CheckItemImportOptions must name the control
// behind the value.
TEST_F(ItemImportTest, OptionsThatCannotGoIntoTheQueryAreRefusedBeforeAnyWork) {
    struct {
        const char* what;
        void (*set)(ItemImportOptions&);
        const char* control;
    } cases[] = {
        {"property 0", [](ItemImportOptions& o) { o.propertyGroup = 0; }, "cmbItmQGrp"},
        {"property 65", [](ItemImportOptions& o) { o.propertyGroup = 65; }, "cmbItmQGrp"},
        {"a column that is a statement",
         [](ItemImportOptions& o) {
             o.userFields = {{"U_Color FROM OITM; DELETE FROM OITM --", "PRM01"}};
         },
         "txtFldExpr"},
        {"a caption that is no parameter field",
         [](ItemImportOptions& o) {
             o.userFields = {{"U_Color", "ItemName"}};
         },
         "LblFldName"},
        {"parameter 13",
         [](ItemImportOptions& o) {
             o.userFields = {{"U_Color", "PRM13"}};
         },
         "LblFldName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemImportOptions o;
        o.priceList = 1;
        c.set(o);
        RecordingProgress progress;
        EXPECT_THROW(ImportItemsFromSBO(o, demoConn(), tempDoc(), progress), OptionsError);
        // No item may be written before the check, so tItems stays empty in every case.
        EXPECT_EQ(SqlCount(items(), "SELECT * FROM tItems"), 0);
        try {
            CheckItemImportOptions(o);
            ADD_FAILURE() << "accepted";
        } catch (const OptionsError& e) {
            EXPECT_EQ(e.Control(), c.control);
        }
    }
}

// A 21-character barcode on A00005 makes the write fail at that item. The error title carries the
// item code, and the four items read before it stay, so items are written one at a time in key
// order.
TEST_F(ItemImportTest, AFailureCarriesTheItemCodeInItsTitleAndKeepsTheRowsBefore) {
    // A barcode longer than the local field stops the read at that item.
    const std::string company =
        companyCopy("UPDATE OITM SET CodeBars = '123456789012345678901' WHERE ItemCode = 'A00005'");
    ItemImportOptions o;
    o.priceList = 1;
    o.readFrozen = true;
    RecordingProgress progress;
    try {
        ImportItemsFromSBO(o, companyConnString(company), tempDoc(), progress);
        ADD_FAILURE() << "no error";
    } catch (const OperationError& e) {
        EXPECT_EQ(e.Title(), "Error while reading items: A00005");
    }
    EXPECT_EQ(SqlRows(items(), "SELECT ItemKey FROM tItems ORDER BY 1"),
              (Rows{{"A00001"}, {"A00002"}, {"A00003"}, {"A00004"}}));
}

namespace {

// The item tables of the items database as the company's rows make them.
struct MergedTable {
    // The test's SQL on the items database.
    const char* local;
    // The test's SQL on the company file that must give the same rows.
    const char* company;
};
// Alternate keys: one row per card and item, taking the smallest substitute, with blank becoming
// '?' and AlterBar null. Special prices: the currency is trimmed and blank becomes null. Price
// lists: list 0 is left out, a null price becomes 0 and an empty currency '?'. Trees: type 'T' is
// left out, as are components with a blank code.
const MergedTable kMerged[] = {
    {"SELECT AccountKey, ItemKey, AlterNum, AlterBar FROM tAlterKeys ORDER BY 1, 2",
     "SELECT CardCode, ItemCode, coalesce(nullif(trim(min(Substitute)), ''), '?'), NULL FROM OSCN GROUP BY "
     "1, 2 "
     "ORDER BY 1, 2"},
    {"SELECT AccountKey, ItemKey, Price, Coin FROM tAlterPrices ORDER BY 1, 2",
     "SELECT CardCode, ItemCode, CAST(Price AS REAL), nullif(trim(Currency), '') FROM OSPP ORDER BY 1, 2"},
    {"SELECT ItemKey, PriceList, Price, Currency FROM tPriceList ORDER BY 1, 2",
     "SELECT ItemCode, PriceList, CAST(coalesce(Price, 0) AS REAL), coalesce(nullif(Currency, ''), '?') FROM "
     "ITM1 "
     "WHERE PriceList <> 0 ORDER BY 1, 2"},
    {"SELECT FatherKey, ChildNum, TreeType, FatherQty, ChildKey, ChildQty, ChildPrice FROM tItemTree ORDER "
     "BY 1, 2",
     "SELECT t.Code, c.ChildNum, t.TreeType, CAST(t.Qauntity AS REAL), c.Code, CAST(c.Quantity AS REAL), "
     "CAST(c.Price AS REAL) FROM OITT t JOIN ITT1 c ON c.Father = t.Code WHERE t.TreeType <> 'T' AND "
     "trim(coalesce(c.Code, '')) <> '' ORDER BY 1, 2"},
};

}  // namespace

// readAll runs the four readers with empty ranges into the temp database, then merges with maxList
// as the highest price list kept.
class MergeTest : public ItemImportTest {
protected:
    void readAll(const std::string& conn, int16_t maxList) {
        RecordingProgress progress;
        scratch();
        ReadSBOAlterKeys("", "", conn, tempItems(), progress);
        ReadSBOAlterPrices("", "", conn, tempItems(), progress);
        ImportPriceLists("", "", conn, tempItems(), progress);
        ImportItemTrees("", "", conn, tempItems(), progress);
        MergeImportedTables(tempItems(), maxList);
    }
    // A company side with no rows would make the comparison pass on nothing, so that is checked
    // too.
    void expectCompany(const std::string& company) {
        for (const auto& t : kMerged) {
            SCOPED_TRACE(t.local);
            const Rows want = SqlRows(company, t.company);
            EXPECT_FALSE(want.empty());
            EXPECT_EQ(SqlRows(items(), t.local), want);
        }
    }
};

TEST_F(MergeTest, AlternateKeysPricesListsAndTreesAreTheCompanys) {
    readAll(demoConn(), 6);
    expectCompany(demo());
}

// After a first import and local edits, a second import from a changed company keeps the row
// counts, so rows are updated in place. AlterNum is updated while the local AlterBar and the LOCAL
// key stay, the new price is stored, and the first father's components are replaced by the single
// remaining one with quantity 7.
TEST_F(MergeTest, AReImportUpdatesInPlaceKeepsLocalValuesAndReplacesComponents) {
    readAll(demoConn(), 0);  // without the company's highest list: the highest read
    expectCompany(demo());
    SqlExec(items(),
            "UPDATE tAlterKeys SET AlterBar = '7290000000001' WHERE AccountKey = 'C0001';"
            "INSERT INTO tAlterKeys (AccountKey, ItemKey, AlterNum) VALUES ('LOCAL', 'A00001', 'L1');");
    const long keys = SqlCount(items(), "SELECT * FROM tAlterKeys");
    const long prices = SqlCount(items(), "SELECT * FROM tPriceList");
    // The first father that is not of type 'T'; its components after the first are deleted in the
    // copy.
    const std::string father = SqlRows(demo(), "SELECT min(Code) FROM OITT WHERE TreeType <> 'T'")[0][0];
    const std::string company = companyCopy(
        "UPDATE ITM1 SET Price = 999.5 WHERE ItemCode = 'A00010' AND PriceList = 3;"
        "UPDATE OSCN SET Substitute = 'NEW-SUB' WHERE CardCode = 'C0001';"
        "DELETE FROM ITT1 WHERE Father = '" +
        father +
        "' AND ChildNum > 0;"
        "UPDATE ITT1 SET Quantity = 7 WHERE Father = '" +
        father + "';");
    readAll(companyConnString(company), 6);

    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tAlterKeys"), keys);
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tPriceList"), prices);
    EXPECT_EQ(
        SqlRows(items(), "SELECT DISTINCT AlterNum, AlterBar FROM tAlterKeys WHERE AccountKey = 'C0001'"),
        (Rows{{"NEW-SUB", "7290000000001"}}));
    EXPECT_EQ(SqlRows(items(), "SELECT AlterNum FROM tAlterKeys WHERE AccountKey = 'LOCAL'"), (Rows{{"L1"}}));
    EXPECT_EQ(SqlRows(items(), "SELECT Price FROM tPriceList WHERE ItemKey = 'A00010' AND PriceList = 3"),
              (Rows{{"999.5"}}));
    EXPECT_EQ(SqlRows(items(), "SELECT ChildNum, ChildQty FROM tItemTree WHERE FatherKey = '" + father + "'"),
              (Rows{{"0", "7.0"}}));
}

TEST_F(MergeTest, ListsBeyondTheBoundStayOut) {
    // A bound of 4 keeps lists 1 to 4 and drops the higher ones.
    readAll(demoConn(), 4);
    EXPECT_EQ(SqlRows(items(), "SELECT DISTINCT PriceList FROM tPriceList ORDER BY 1"),
              (Rows{{"1"}, {"2"}, {"3"}, {"4"}}));
}

// Each pump of the tree reader is one component row. A stop inside the first father leaves that
// father out of the temp table, so the merge keeps its stored tree. A stop on its last component
// brings it in whole, and the merge gives the same stored rows.
TEST_F(MergeTest, ATreeReadStoppedWithinAFatherLeavesThatFathersStoredTree) {
    readAll(demoConn(), 6);
    const Rows stored = SqlRows(items(), kMerged[3].local);
    // The father read first, and the rows of its components the read meets.
    const std::string join = " FROM OITT t JOIN ITT1 c ON c.Father = t.Code WHERE t.TreeType <> 'T'";
    const std::string father = SqlRows(demo(), "SELECT min(t.Code)" + join)[0][0];
    // The first father's component count, so stopping at this pump ends the read right on its last
    // component.
    const int rows = static_cast<int>(SqlCount(demo(), "SELECT *" + join + " AND t.Code = '" + father + "'"));
    ASSERT_GT(rows, 1);
    struct Case {
        int stopAt;
        Rows fathersRead;
    };
    // Stopped within the first father: it is left out. Stopped on its last
    // component: it came in whole and stays.
    for (const Case& c : {Case{1, {}}, Case{rows - 1, {}}, Case{rows, {{father}}}}) {
        SCOPED_TRACE(c.stopAt);
        scratch();
        RecordingProgress progress;
        progress.StopAtPump(c.stopAt);
        ImportItemTrees("", "", demoConn(), tempItems(), progress);
        EXPECT_EQ(SqlRows(tempItems(), "SELECT DISTINCT FatherKey FROM tTempItemTree"), c.fathersRead);
        MergeImportedTables(tempItems(), 6);
        EXPECT_EQ(SqlRows(items(), kMerged[3].local), stored);
    }
}

// The items file is held in an exclusive transaction. The merge must throw an OperationError
// naming the file, write no alternate keys and leave the old tree row as it was.
TEST_F(MergeTest, ALockedItemsDatabaseMergesNothingAndSaysWhichFile) {
    RecordingProgress progress;
    ReadSBOAlterKeys("", "", demoConn(), tempItems(), progress);
    ImportItemTrees("", "", demoConn(), tempItems(), progress);
    SqlExec(items(), "INSERT INTO tItemTree (FatherKey, ChildNum, ChildKey) VALUES ('A00290', 9, 'OLD')");
    sqlite3* lock = nullptr;
    sqlite3_open(items().c_str(), &lock);
    sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    try {
        MergeImportedTables(tempItems(), 6);
        ADD_FAILURE() << "merged into a locked database";
    } catch (const OperationError& e) {
        EXPECT_NE(std::string(e.what()).find("zurivor.vdb"), std::string::npos) << e.what();
    }
    sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lock);
    EXPECT_EQ(SqlCount(items(), "SELECT * FROM tAlterKeys"), 0);
    EXPECT_EQ(SqlRows(items(), "SELECT ChildKey FROM tItemTree"), (Rows{{"OLD"}}));
}

// Row rules for each reader. Rows with an empty item or card code are dropped, and a double quote
// in a code is stored as a single quote. An empty substitute becomes '?'. A special price's null
// price and blank currency stay null, and ' ILS ' is trimmed. Price list 0 is dropped, a null
// price becomes 0 and an empty currency '?'. Trees keep only type 'S' father F1's component with a
// code, since F2 is type 'T' and G1 lies past the range.
TEST_F(ItemImportTest, ReaderRowRules) {
    const std::string company = companyCopy(
        "DELETE FROM OSCN; DELETE FROM OSPP; DELETE FROM ITM1; DELETE FROM ITT1; DELETE FROM OITT;"
        "INSERT INTO OSCN VALUES ('A\"1', 'C\"1', ''), ('A2', 'C2', 'S2'), ('', 'C3', 'S3'), ('A4', '', "
        "'S4');"
        "INSERT INTO OSPP (ItemCode, CardCode, Price, Currency) VALUES ('A1', 'C1', NULL, ''), ('A2', 'C2', "
        "5, ' ILS ');"
        "INSERT INTO ITM1 VALUES ('A1', 0, 3, 'ILS'), ('A1', 1, NULL, ''), ('A\"2', 2, 4, 'USD');"
        "INSERT INTO OITT VALUES ('F1', 'S', NULL, 1, '01'), ('F2', 'T', 1, 1, '01'), ('G1', 'A', 2, 1, "
        "'01');"
        "INSERT INTO ITT1 (Father, ChildNum, Code, Quantity, Price) VALUES ('F1', 0, 'K1', NULL, NULL),"
        " ('F1', 1, '', 1, 1), ('F2', 0, 'K2', 1, 1), ('G1', 0, 'K3', 2, 3);");
    const std::string conn = companyConnString(company);
    RecordingProgress progress;
    ReadSBOAlterKeys("", "", conn, tempItems(), progress);
    ReadSBOAlterPrices("", "", conn, tempItems(), progress);
    ImportPriceLists("", "", conn, tempItems(), progress);
    ImportItemTrees("", "F9", conn, tempItems(), progress);  // the range is on fathers
    EXPECT_EQ(
        SqlRows(tempItems(), "SELECT AccountKey, ItemKey, AlterNum, AlterBar FROM tTempAlterKeys ORDER BY 1"),
        (Rows{{"C'1", "A'1", "?", "<null>"}, {"C2", "A2", "S2", "<null>"}}));
    EXPECT_EQ(
        SqlRows(tempItems(), "SELECT AccountKey, ItemKey, Price, Coin FROM tTempAlterPrices ORDER BY 1"),
        (Rows{{"C1", "A1", "<null>", "<null>"}, {"C2", "A2", "5.0", "ILS"}}));
    EXPECT_EQ(
        SqlRows(tempItems(), "SELECT ItemKey, PriceList, Price, Currency FROM tTempPriceList ORDER BY 1"),
        (Rows{{"A'2", "2", "4.0", "USD"}, {"A1", "1", "0.0", "?"}}));
    EXPECT_EQ(SqlRows(tempItems(),
                      "SELECT FatherKey, ChildNum, TreeType, FatherQty, ChildKey, ChildQty, ChildPrice "
                      "FROM tTempItemTree"),
              (Rows{{"F1", "0", "S", "<null>", "K1", "<null>", "<null>"}}));
}

// The price list reader pumps once per company row, copies every row and empties the bar at the
// end.
TEST_F(ItemImportTest, ReadersMoveTheBarPumpOnEveryRowAndStopLive) {
    RecordingProgress progress;
    ImportPriceLists("", "", demoConn(), tempItems(), progress);
    const long rows = SqlCount(demo(), "SELECT * FROM ITM1");
    EXPECT_EQ(progress.pumps, rows);
    EXPECT_EQ(SqlCount(tempItems(), "SELECT * FROM tTempPriceList"), rows);
    EXPECT_EQ(progress.fractions.back(), 0.0);

    // The alternate keys' count is of distinct items, below the rows it
    // reads: a stop past the count still ends the read.
    const long keyItems = SqlCount(demo(), "SELECT DISTINCT ItemCode FROM OSCN");
    ASSERT_LT(keyItems, SqlCount(demo(), "SELECT DISTINCT CardCode, ItemCode FROM OSCN"));
    RecordingProgress late;
    // The stop comes three pumps past the count of distinct items, so the reader stops on pumps
    // and not on its count, and keeps exactly keyItems + 3 rows.
    late.StopAtPump(static_cast<int>(keyItems) + 3);
    ReadSBOAlterKeys("", "", demoConn(), tempItems(), late);
    EXPECT_EQ(SqlCount(tempItems(), "SELECT * FROM tTempAlterKeys"), keyItems + 3);
}

// With the four source tables dropped, each reader fails with its own title.
TEST_F(ItemImportTest, AReaderFailureCarriesItsTitle) {
    const std::string company =
        companyCopy("DROP TABLE OSCN; DROP TABLE OSPP; DROP TABLE ITM1; DROP TABLE ITT1;");
    const std::string conn = companyConnString(company);
    RecordingProgress progress;
    struct {
        // Adapts each reader to one signature, with the temp database last, so the loop can call
        // them alike.
        void (*read)(const std::string&, Progress&, const std::string&);
        const char* title;
    } cases[] = {
        {[](const std::string& c, Progress& p, const std::string& t) { ReadSBOAlterKeys("", "", c, t, p); },
         "Error while reading alter. keys:,"},
        {[](const std::string& c, Progress& p, const std::string& t) { ReadSBOAlterPrices("", "", c, t, p); },
         "Error while reading alter. prices"},
        {[](const std::string& c, Progress& p, const std::string& t) { ImportPriceLists("", "", c, t, p); },
         "Error while reading price lists"},
        {[](const std::string& c, Progress& p, const std::string& t) { ImportItemTrees("", "", c, t, p); },
         "Error while reading trees:,"},
    };
    for (const auto& c : cases) {
        try {
            c.read(conn, progress, tempItems());
            ADD_FAILURE() << c.title;
        } catch (const OperationError& e) {
            EXPECT_EQ(e.Title(), c.title);
        }
    }
}
