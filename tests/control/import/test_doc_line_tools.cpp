// Shipping types, card prices, document numbers, line packs and the barcode
// source column.
#include <gtest/gtest.h>

#include "control/import/BuildDocLinePacks.h"
#include "control/import/GetSBODocNum.h"
#include "control/import/ImportTransports.h"
#include "control/import/ItemImportOptions.h"
#include "control/import/SetDocLinesCardPrice.h"
#include "tests/control/import/DocImportFixture.h"

namespace orvi {
namespace {

using Rows = std::vector<std::string>;

// BarcodeSourceField turns a list position into a company column name: 0 and -1 both give
// CodeBars, 1 gives SuppCatNum, and any position past these on either side, such as 2 or -2, gives
// an empty name.
TEST(BarcodeSourceField, ByPosition) {
    EXPECT_EQ(BarcodeSourceField(-1), "CodeBars");
    EXPECT_EQ(BarcodeSourceField(0), "CodeBars");
    EXPECT_EQ(BarcodeSourceField(1), "SuppCatNum");
    EXPECT_EQ(BarcodeSourceField(2), "");
    EXPECT_EQ(BarcodeSourceField(-2), "");
}

// Adds two helpers to the document import fixture: Transports reads the local shipping types back
// as "code|name" rows in code order, and Transport runs ImportTransports, pushing every reported
// error into the caller's vector.
class DocLineTools : public test::DocImportTest {
protected:
    Rows Transports() { return Temp("SELECT TrnspCode, TrnspName FROM tTransports ORDER BY TrnspCode"); }
    bool Transport(std::vector<OperationError>& reports) {
        // The callback only collects errors; success or failure is the bool ImportTransports
        // returns, so a test checks both.
        return ImportTransports(company, tempDb, [&](const OperationError& e) { reports.push_back(e); });
    }
};

TEST_F(DocLineTools, ImportTransportsCopiesTheShippingTypesOnce) {
    std::vector<OperationError> reports;
    EXPECT_TRUE(Transport(reports));
    // The expected rows come from the test's own SQL on the demo company: a name that is null or
    // blank after trimming is replaced by the code. The assert below keeps the comparison from
    // passing on two empty lists.
    const Rows expected = Demo(
        "SELECT TrnspCode, coalesce(nullif(trim(TrnspName), ''), TrnspCode) FROM OSHP ORDER BY TrnspCode");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Transports(), expected);
    // Read again: the codes already there are passed over.
    EXPECT_TRUE(Transport(reports));
    EXPECT_EQ(Transports(), expected);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DocLineTools, AShippingTypeWithoutANameIsNamedByItsCode) {
    // The lowest code gets a name of only spaces and the highest a null name; after the import
    // both rows must carry their code as the name.
    CompanyCopy(
        "UPDATE OSHP SET TrnspName = '   ' WHERE TrnspCode = (SELECT min(TrnspCode) FROM OSHP);"
        "UPDATE OSHP SET TrnspName = NULL WHERE TrnspCode = (SELECT max(TrnspCode) FROM OSHP)");
    std::vector<OperationError> reports;
    EXPECT_TRUE(Transport(reports));
    const Rows rows = Transports();
    ASSERT_GE(rows.size(), 2u);
    for (const std::string& r : {rows.front(), rows.back()}) {
        // Each row is "code|name", so splitting at the first bar and comparing the halves checks
        // that the name equals the code.
        const auto bar = r.find('|');
        EXPECT_EQ(r.substr(0, bar), r.substr(bar + 1));
    }
}

TEST_F(DocLineTools, ImportTransportsReportsAFailureAndGivesFalse) {
    // Gives the highest shipping type a name too long for the local name column, so writing that
    // row fails.
    CompanyCopy(
        "UPDATE OSHP SET TrnspName = printf('%.40c', 'n') WHERE TrnspCode = (SELECT max(TrnspCode) FROM "
        "OSHP)");
    std::vector<OperationError> reports;
    // The failure makes the import return false and gives exactly one report, whose title names
    // the stage and whose text is the database's own message.
    EXPECT_FALSE(Transport(reports));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Title(), "Error while reading transporters");
    EXPECT_EQ(std::string(reports[0].what()),
              "The field is too small to accept the amount of data you attempted to add.");
}

TEST_F(DocLineTools, GetSBODocNumReadsTheDocumentNumber) {
    // GetSBODocNum takes an object type and a document entry: type 15 with entry 7 must match the
    // DocNum the test reads from ODLN, (23, 13) gives 23013, and an entry that does not exist
    // gives 0.
    EXPECT_EQ(std::to_string(GetSBODocNum(company, 15, 7)),
              Demo("SELECT DocNum FROM ODLN WHERE DocEntry = 7")[0]);
    EXPECT_EQ(GetSBODocNum(company, 23, 13), 23013);
    EXPECT_EQ(GetSBODocNum(company, 15, 999), 0);
    // An object type without a table does not reach the company database.
    ado::Connection closed;
    EXPECT_EQ(GetSBODocNum(closed, 99, 1), 0);
    // Type 15 has a table, so this call does use the closed connection and must throw.
    EXPECT_ANY_THROW(GetSBODocNum(closed, 15, 1));
}

// SetDocLinesCardPrice follows each line's header AccountKey to its PriceList in tAccountDef, then
// looks up that list's price for the line's item in tPriceList; a line with no match keeps its
// CardPrice.
TEST_F(DocLineTools, SetDocLinesCardPriceUsesThePartnersPriceList) {
    {
        jet::Database itemsDb = jet::Database::Open(items);
        // Partner C1 uses list 2 and C3 uses list 3; C2 gets no definition at all.
        itemsDb.Execute("INSERT INTO tAccountDef (AccountKey, PriceList) VALUES ('C1', 2), ('C3', 3)",
                        jet::dbFailOnError);
        // Item A has prices in lists 2 and 1, item B only in list 3.
        itemsDb.Execute(
            "INSERT INTO tPriceList (ItemKey, PriceList, Price) VALUES ('A', 2, 12.5), ('A', 1, 9), "
            "('B', 3, 4)",
            jet::dbFailOnError);
    }
    tempDb.Execute(
        "INSERT INTO tTempDocHeaders (WizFileID, Number, AccountKey) VALUES (3, 1, 'C1'), (3, 2, 'C2'), "
        "(5, 1, 'C3')",
        jet::dbFailOnError);
    // Every line starts at CardPrice 1, so a 1 in the result marks a line with no matching price.
    tempDb.Execute(
        "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey, CardPrice) VALUES "
        "(3, 1, 0, 'A', 1), (3, 1, 1, 'B', 1), (3, 2, 0, 'A', 1), (5, 1, 0, 'B', 1), (5, 1, 1, 'a', 1)",
        jet::dbFailOnError);
    SetDocLinesCardPrice(tempDb);
    // Traces: file 3 header 1 is C1, so A takes list 2's 12.5 while B has no list-2 price and
    // keeps 1; header 2 is C2, which has no definition, so it keeps 1; file 5 is C3, so B takes 4,
    // and no list-3 price matches item 'a', so it keeps 1.
    EXPECT_EQ(Temp("SELECT WizFileID, HeadNumber, LineNum, CardPrice FROM tTempDocLines ORDER BY 1, 2, 3"),
              (Rows{"3|1|0|12.5", "3|1|1|1", "3|2|0|1", "5|1|0|4", "5|1|1|1"}));
}

// BuildDocLinePacks splits each included line under an included header into packs of PackUN units,
// with the rest in a last pack. For example 10 by 4 gives 4, 4, 2 and 9 by 2.5 gives four packs of
// 2.5 and one of 1. A zero or null unit gives one pack holding the whole quantity, and a quantity
// of zero or less gives no packs.
TEST_F(DocLineTools, BuildDocLinePacksSplitsIncludedLines) {
    tempDb.Execute("INSERT INTO tTempDocHeaders (WizFileID, Number, Include) VALUES (3, 1, -1), (3, 2, 0)",
                   jet::dbFailOnError);
    // One input line with the packs it must get; include 0 leaves the line out whatever its header
    // says.
    struct Line {
        int recId, head;
        const char *quantity, *packUN;
        int include;
        Rows packs;  // "PackNum|PackQty"
    };
    const std::vector<Line> lines = {
        {1, 1, "10", "4", -1, {"1|4", "2|4", "3|2"}},
        {2, 1, "8", "4", -1, {"1|4", "2|4"}},
        {3, 1, "7", "0", -1, {"1|7"}},
        {4, 1, "7", "NULL", -1, {"1|7"}},
        {5, 1, "0", "4", -1, {}},
        {6, 1, "-3", "4", -1, {}},
        {7, 1, "0", "0", -1, {}},
        // Pack units that round to nothing: the whole line in one pack.
        {8, 1, "5", "0.4", -1, {"1|5"}},
        // Quantity 2.5 rounds half to even: two packs of one.
        {9, 1, "2.5", "1", -1, {"1|1", "2|1"}},
        {10, 1, "9", "2.5", -1, {"1|2.5", "2|2.5", "3|2.5", "4|2.5", "5|1"}},
        {11, 1, "10", "4", 0, {}},
        {12, 2, "10", "4", -1, {}},
    };
    for (const Line& l : lines) {
        // Quantity and PackUN are spliced in as raw SQL text, so "NULL" goes in as a real null and
        // "2.5" as a number.
        tempDb.Execute(
            "INSERT INTO tTempDocLines (RecID, WizFileID, HeadNumber, Number, Quantity, PackUN, Include) "
            "VALUES (" +
                std::to_string(l.recId) + ", 3, " + std::to_string(l.head) + ", " + std::to_string(l.head) +
                ", " + l.quantity + ", " + l.packUN + ", " + std::to_string(l.include) + ")",
            jet::dbFailOnError);
    }
    // A pack row for a line that is not in the input; the check at the end shows the build removes
    // it, so packs are rebuilt rather than added to.
    tempDb.Execute("INSERT INTO tDocLinePacks (LineRecID, PackNum, PackQty) VALUES (99, 1, 1)",
                   jet::dbFailOnError);
    BuildDocLinePacks(tempDb);
    for (const Line& l : lines) {
        EXPECT_EQ(Temp("SELECT PackNum, PackQty FROM tDocLinePacks WHERE LineRecID = " +
                       std::to_string(l.recId) + " ORDER BY PackNum"),
                  l.packs)
            << "line " << l.recId;
    }
    EXPECT_EQ(Temp("SELECT count(*) FROM tDocLinePacks WHERE LineRecID = 99"), Rows{"0"});
}

TEST_F(DocLineTools, TooManyPacksIsAClearErrorAndChangesNothing) {
    tempDb.Execute("INSERT INTO tTempDocHeaders (WizFileID, Number, Include) VALUES (3, 1, -1)",
                   jet::dbFailOnError);
    tempDb.Execute(
        "INSERT INTO tTempDocLines (RecID, WizFileID, HeadNumber, Number, Quantity, PackUN, Include) "
        "VALUES (1, 3, 1, 1, 4, 2, -1), (2, 3, 1, 1, 40000, 1, -1)",
        jet::dbFailOnError);
    tempDb.Execute("INSERT INTO tDocLinePacks (LineRecID, PackNum, PackQty) VALUES (99, 1, 1)",
                   jet::dbFailOnError);
    try {
        BuildDocLinePacks(tempDb);
        ADD_FAILURE() << "no error";
    } catch (const OperationError& e) {
        EXPECT_NE(std::string(e.what()).find("32767"), std::string::npos) << e.what();
    }
    // Only the stale row 99 is left: the build wrote no packs and also did not clear the table
    // before failing.
    EXPECT_EQ(Temp("SELECT LineRecID FROM tDocLinePacks"), Rows{"99"});
}

// However many lines come before the one that cannot be split, the packs
// stay as they were.
TEST_F(DocLineTools, TooManyPacksAfterManyLinesStillChangesNothing) {
    // Both headers are included, so every line below is a candidate for packing.
    tempDb.Execute("INSERT INTO tTempDocHeaders (WizFileID, Number, Include) VALUES (3, 1, -1), (3, 2, -1)",
                   jet::dbFailOnError);
    // The recursive CTE makes 12000 one-unit lines with RecIDs 1 to 12000, all under header 1,
    // each needing one pack.
    tempDb.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
        "INSERT INTO tTempDocLines (RecID, WizFileID, HeadNumber, Number, Quantity, PackUN, Include) "
        "SELECT i, 3, 1, 1, 1, 1, -1 FROM n",
        jet::dbFailOnError);
    // The line that cannot be split comes last, under header 2, after every other pack has been
    // worked out.
    tempDb.Execute(
        "INSERT INTO tTempDocLines (RecID, WizFileID, HeadNumber, Number, Quantity, PackUN, Include) "
        "VALUES (20000, 3, 2, 2, 40000, 1, -1)",
        jet::dbFailOnError);
    tempDb.Execute("INSERT INTO tDocLinePacks (LineRecID, PackNum, PackQty) VALUES (99999, 1, 1)",
                   jet::dbFailOnError);
    EXPECT_THROW(BuildDocLinePacks(tempDb), OperationError);
    // None of the 12000 packs stays, and the stale row is kept.
    EXPECT_EQ(Temp("SELECT LineRecID FROM tDocLinePacks"), Rows{"99999"});
}

}  // namespace
}  // namespace orvi
