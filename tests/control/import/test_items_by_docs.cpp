// The item import of the document road after a real document import of the
// demo company's sales orders, one of them a child account's.
#include <gtest/gtest.h>

#include "control/card/CompanyLists.h"
#include "control/card/ItemsByDocsReader.h"
#include "control/card/MainCard.h"
#include "control/data/LangText.h"
#include "control/import/ImportItemsAndRelated.h"
#include "tests/control/import/DocImportFixture.h"
#include "tests/support/QtApplication.h"

using namespace orvi;
using namespace orvi::test;

namespace {

// The orders 17001 to 17004; 17003 is of C0039, whose parent account is C0004.
const char* kOrders = "SELECT DocEntry, CardCode FROM ORDR WHERE DocNum BETWEEN 17001 AND 17004";
// A company row of a business partner and item belongs to the orders when
// one of them has the item in a line and is the partner's or its child's.
std::string ofTheOrders(const char* table) {
    return std::string("EXISTS (SELECT 1 FROM RDR1 l JOIN (") + kOrders +
           ") h ON h.DocEntry = l.DocEntry JOIN OCRD c ON c.CardCode = h.CardCode WHERE l.ItemCode = " +
           table + ".ItemCode AND " + table + ".CardCode IN (c.CardCode, c.FatherCard))";
}

// Fixture for the item import that runs after a document import. LangIndex 1 selects the language
// whose LangText messages and literal English titles the tests below expect.
class ItemsByDocsTest : public DocImportTest {
protected:
    ItemsByDocsTest() { shared().LangIndex = 1; }
    // Path of the items temporary database inside the fixture's folder. Each test creates it with
    // CreateTempItemsDB before running the import.
    std::string tempItems = (folder / "orvlabti.tmp").string();
};

}  // namespace

// Reads orders 17001 to 17004 through the document import, then runs the item import on the
// returned Scope. Each target table is compared with the same selection made directly on the demo
// company.
TEST_F(ItemsByDocsTest, TheOrdersItemsAndTheirPartnersKeysAndPricesComeIn) {
    DocImportOptions docOptions;
    docOptions.FromDocNum = "17001";
    docOptions.ToDocNum = "17004";
    // Args(2) is the order kind, which the HeadTable assert confirms. The Scope it returns is what
    // limits the item import to these documents.
    const DocReadResult read = Read(Args(2), docOptions);
    ASSERT_EQ(read.Scope.HeadTable, "ORDR");
    // The import writes into this database, so the test stops here if creating it gave nothing
    // back.
    ASSERT_FALSE(CreateTempItemsDB(tempItems, items).empty());

    ItemImportOptions o;
    o.priceList = 1;
    o.readFrozen = true;
    // Each flag switches on one stage whose table is checked below. tAlterKeys, tAlterPrices and
    // tPriceList stay unfilled without them.
    o.importAlterKeys = o.importAlterPrices = o.readPriceLists = true;
    RecordingProgress stages;
    // Stage messages are recorded in order, so the full sequence can be compared at the end.
    ImportItemsAndRelated(o, companyConnString(demoCompanyFile()), tempItems, tempPath.string(), read.Scope,
                          stages);

    const std::string lineItems =
        std::string("SELECT DISTINCT ItemCode FROM RDR1 WHERE DocEntry IN (SELECT DocEntry FROM (") +
        kOrders + "))";
    // tItems holds exactly the distinct items on the orders' lines, one row each.
    EXPECT_EQ(SqlRows(items, "SELECT ItemKey FROM tItems ORDER BY 1"), Demo(lineItems + " ORDER BY 1"));
    // One key per partner and item: the lowest Substitute, hence the min and the GROUP BY in the
    // expected query.
    EXPECT_EQ(SqlRows(items, "SELECT AccountKey, ItemKey, AlterNum FROM tAlterKeys ORDER BY 1, 2"),
              Demo("SELECT CardCode, ItemCode, min(Substitute) FROM OSCN WHERE " + ofTheOrders("OSCN") +
                   " GROUP BY 1, 2 ORDER BY 1, 2"));
    // Currency arrives as Coin. Rows come from the order partners and their FatherCard accounts
    // alike, per ofTheOrders.
    EXPECT_EQ(SqlRows(items, "SELECT AccountKey, ItemKey, Price, Coin FROM tAlterPrices ORDER BY 1, 2"),
              Demo("SELECT CardCode, ItemCode, Price, Currency FROM OSPP WHERE " + ofTheOrders("OSPP") +
                   " ORDER BY 1, 2"));
    // A null ITM1 price arrives as 0, which the coalesce on the expected side mirrors.
    EXPECT_EQ(SqlRows(items, "SELECT ItemKey, PriceList, Price, Currency FROM tPriceList ORDER BY 1, 2"),
              Demo("SELECT ItemCode, PriceList, coalesce(Price, 0), Currency FROM ITM1 WHERE ItemCode IN (" +
                   lineItems + ") ORDER BY 1, 2"));
    // The parent's and the child's own rows, not the other child's.
    const auto keys = SqlRows(items,
                              "SELECT AccountKey || ' ' || AlterNum FROM tAlterKeys WHERE ItemKey IN "
                              "('A00213', 'A00230') ORDER BY 1");
    // A00213's key is the parent C0004's and A00230's is the child C0039's. This shows that both
    // levels of the account chain are read.
    EXPECT_EQ(keys, (std::vector<std::string>{"C0004 K04-0213", "C0039 K39-0230"}));
    // Only one price row exists for A00230, the parent's, at 19.9.
    EXPECT_EQ(SqlValue(items, "SELECT AccountKey || ' ' || Price FROM tAlterPrices WHERE ItemKey = 'A00230'"),
              "C0004 19.9");
    // No trees on this road; the stages in order.
    EXPECT_EQ(SqlValue(tempItems, "SELECT count(*) FROM tTempItemTree"), "0");
    // Five LangText stage titles, then the barcode step, whose text is a literal and not a
    // LangText.
    EXPECT_EQ(stages.messages,
              (std::vector<std::string>{LangText(46), LangText(47), LangText(48), LangText(49), LangText(50),
                                        "Updating barcode field"}));
}

// The range 17001 to 17012 gives more items than the stop allows. The stop on the fifth pump cuts
// the items stage at 5 rows, but the later stages still write and the barcode step still runs
// last.
TEST_F(ItemsByDocsTest, AStoppedStageLeavesTheOthersARowAndStillMerges) {
    DocImportOptions docOptions;
    docOptions.FromDocNum = "17001";
    docOptions.ToDocNum = "17012";
    const DocReadResult read = Read(Args(2), docOptions);
    ASSERT_FALSE(CreateTempItemsDB(tempItems, items).empty());
    ItemImportOptions o;
    o.priceList = 1;
    o.importAlterKeys = o.readPriceLists = true;
    RecordingProgress stages;
    // The fifth call to the progress pump reports a stop request.
    stages.StopAtPump(5);
    ImportItemsAndRelated(o, companyConnString(demoCompanyFile()), tempItems, tempPath.string(), read.Scope,
                          stages);
    EXPECT_EQ(SqlValue(items, "SELECT count(*) FROM tItems"), "5");
    EXPECT_EQ(SqlValue(items, "SELECT count(*) FROM tPriceList"), "1");
    EXPECT_EQ(stages.messages.back(), "Updating barcode field");
}

// Three failures in turn, each checked by the OperationError title it raises.
TEST_F(ItemsByDocsTest, AReaderFailureKeepsItsTitleAndOtherFailuresGetTheRoadsTitle) {
    const DocReadResult read = Read(Args(2));
    ASSERT_FALSE(CreateTempItemsDB(tempItems, items).empty());
    ItemImportOptions o;
    o.priceList = 1;
    o.importAlterKeys = true;
    RecordingProgress stages;
    DocScope broken = read.Scope;
    // A line table that does not exist makes the items reader fail, and its own title is kept.
    broken.LineTable = "NO_SUCH_LINES";
    try {
        ImportItemsAndRelated(o, companyConnString(demoCompanyFile()), tempItems, tempPath.string(), broken,
                              stages);
        ADD_FAILURE() << "no error";
    } catch (const OperationError& e) {
        EXPECT_EQ(e.Title(), "Error while reading items: ");
    }
    // With the items database gone, the first stage that opens it fails. With alter keys on, that
    // stage is the alter-keys reader.
    std::filesystem::remove(tempItems);
    try {
        ImportItemsAndRelated(o, companyConnString(demoCompanyFile()), tempItems, tempPath.string(),
                              read.Scope, stages);
        ADD_FAILURE() << "no error";
    } catch (const OperationError& e) {
        // The exact title the alter-keys reader gives, trailing comma included.
        EXPECT_EQ(e.Title(), "Error while reading alter. keys:,");
    }
    o.importAlterKeys = false;  // the merge is the first to miss the file
    try {
        ImportItemsAndRelated(o, companyConnString(demoCompanyFile()), tempItems, tempPath.string(),
                              read.Scope, stages);
        ADD_FAILURE() << "no error";
    } catch (const OperationError& e) {
        // With no alter-keys stage, the merge is the first to fail, and the failure carries the
        // road's shared title.
        EXPECT_EQ(e.Title(), kItemsByDocsErrorTitle);
    }
}

// ItemsByDocsReader builds its options from MainCard's controls instead of an ItemImportOptions
// filled by hand. Order 17003 is C0039's, the child of C0004.
TEST_F(ItemsByDocsTest, TheCardsReaderUsesTheCardsOptionsAndShowsWhatItCannotTake) {
    DocImportOptions docOptions;
    docOptions.FromDocNum = "17003";
    docOptions.ToDocNum = "17003";
    const DocReadResult read = Read(Args(2), docOptions);
    ASSERT_FALSE(CreateTempItemsDB(tempItems, items).empty());
    // Shared connection settings point at the demo company file before the card is built.
    shared().ConnServer = demoCompanyFile();
    shared().ConnUID = "manager";
    shared().ConnDataBase = "SBODemo";
    MainCard card;
    const forms::Form c = card.Controls();
    FillCmbPriceList(c.control("cmbPriceField"));
    // Selects the first price list and checks the alter-keys and read-frozen boxes.
    c.control("cmbPriceField").setProperty("ListIndex", Variant(int16_t{0}));
    c.control("ChkImportAlterKeys").setProperty("Value", Variant(int16_t{1}));
    c.control("chkReadFrozen").setProperty("Value", Variant(int16_t{1}));
    c.control("txtCopies").setText("1");
    DocPrepFiles files;
    files.tempDoc = tempPath.string();
    files.tempItems = tempItems;

    // Only the items on DocEntry 3 come in. Alter keys come from both the child and its parent.
    EXPECT_TRUE(ItemsByDocsReader(card)(files, read.Scope));
    EXPECT_EQ(SqlRows(items, "SELECT ItemKey FROM tItems ORDER BY 1"),
              Demo("SELECT DISTINCT ItemCode FROM RDR1 WHERE DocEntry = 3 ORDER BY 1"));
    EXPECT_EQ(SqlRows(items, "SELECT AccountKey, ItemKey FROM tAlterKeys ORDER BY 1, 2"),
              (std::vector<std::string>{"C0004|A00213", "C0039|A00230"}));

    // ListIndex -1 leaves no price list selected. The reader then returns false after one critical
    // message titled LangText(1), answered here with OK.
    c.control("cmbPriceField").setProperty("ListIndex", Variant(int16_t{-1}));
    const auto reader = ItemsByDocsReader(card);
    ui.queueAnswer(forms::MsgAnswer::OK);
    EXPECT_FALSE(reader(files, read.Scope));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, LangText(1));
    EXPECT_EQ(ui.messages()[0].icon, forms::MsgIcon::Critical);
}
