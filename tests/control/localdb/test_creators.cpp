// Each creator's file, reopened, holds exactly its tables, fields, keys, links
// and saved queries, and the saved queries mean what they should.
#include <map>

#include "control/data/LocalDbCreators.h"
#include "tests/control/localdb/LocalDbFixture.h"

namespace orvi::test {
namespace {

using jet::Database;
using jet::dbFailOnError;

// Twelve parameter fields, each text of length 100, appended to the field lists of tItemPrms,
// tTempDocHeaders and tTempDocLines. In these lists ":T30" means text of size 30, and B, I, D and
// DT mean boolean, integer, double and date, as the parser in UpgradeAddsOnlyWhatIsMissing reads
// them.
const std::string kPrm =
    "PRM01:T100 PRM02:T100 PRM03:T100 PRM04:T100 PRM05:T100 PRM06:T100 PRM07:T100 PRM08:T100 PRM09:T100 "
    "PRM10:T100 PRM11:T100 PRM12:T100";

// One table as the reopened file must show it. The fields are compared as one text with FieldList,
// and the indexes as one text with IndexList. fields is a std::string so it can be built with +
// kPrm.
struct Expected {
    const char* table;
    std::string fields;
    const char* indexes;
};

// The local tables of an upgraded items file, in the order the file lists them, because
// expectTables compares that order too. Entries 0 (tItems) and 3 (tAccountDef) are read by index
// further down, so adding or moving an entry shifts them.
const std::vector<Expected> kItemsTables = {
    {"tItems",
     "ItemKey:T20 ItemName:T100 ItemSort:I Filter:T7 Unit:T30 PurchaseUnit:T30 Fname:T100 Local:T20 "
     "BarCode:T20 "
     "Coin:T3 Price:D Weight:D Volume:D LastUpdate:DT Version:T50 Copies:I PrintLabel:B SuppCatNum:T20 "
     "SalPackUN:D "
     "PurPackUN:D IgnoreInDoc:B CardCode:T20 Coin2:T3 Price2:D Coin3:T3 Price3:D SuppCode:T15 SuppName:T100",
     "PrimaryKey(ItemKey)!"},
    {"tAlterKeys", "AccountKey:T15 ItemKey:T20 AlterNum:T20 AlterBar:T20", "PrimaryKey(AccountKey,ItemKey)!"},
    {"tAlterPrices", "AccountKey:T15 ItemKey:T20 Price:D Coin:T3", "PrimaryKey(AccountKey,ItemKey)!"},
    {"tAccountDef", "AccountKey:T15 PriceList:I LabelName:T50 Include:B FldID:I FldMaxLen:I Label2Name:T200",
     "PrimaryKey(AccountKey)!"},
    {"tPriceList", "ItemKey:T20 PriceList:I Price:D Currency:T3", "PrimaryKey(ItemKey,PriceList)!"},
    {"tItemTree", "FatherKey:T20 ChildNum:L TreeType:T1 FatherQty:D ChildKey:T20 ChildQty:D ChildPrice:D",
     "PrimaryKey(FatherKey,ChildNum)!"},
    {"tItemPrms", "ItemKey:T20 " + kPrm, "PrimaryKey(ItemKey)!"},
};

// Checks each expected table's fields and indexes. It then checks that the tables with no link
// source are exactly the expected ones, in the same order. Linked tables are skipped, so a file
// may link any number of tables and still pass here.
void expectTables(Database& db, const std::vector<Expected>& expected) {
    std::vector<std::string> names;
    for (const auto& e : expected) {
        names.push_back(e.table);
        auto def = db.TableDefOf(e.table);
        // In a void helper a failed ASSERT returns only from the helper, not from the test. The
        // table name streamed after it tells which table was missing.
        ASSERT_TRUE(def) << e.table;
        EXPECT_EQ(FieldList(*def), e.fields) << e.table;
        EXPECT_EQ(IndexList(*def), e.indexes) << e.table;
    }
    // A table counts as local when LinkSource gives nothing. A missing or extra local table, or
    // the same tables in another order, makes this vector differ from names.
    std::vector<std::string> local;
    for (const auto& n : db.TableNames()) {
        if (!db.LinkSource(n)) local.push_back(n);
    }
    EXPECT_EQ(local, names);
}

// Saved query names in the order QueryDefs yields them, so the tests below also check that order.
std::vector<std::string> queryNames(Database& db) {
    std::vector<std::string> out;
    for (const auto& q : db.QueryDefs()) out.push_back(q.first);
    return out;
}

class CreatorsTest : public LocalDbTest {
protected:
    // The items file is usable only after both steps. TempDocDatabaseNeverUpgraded-style linking
    // fails when only CreateItemsDB ran. An assertion failing here ends only this helper, and the
    // calling test carries on.
    void makeItems() {
        ASSERT_EQ(CreateItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
        ASSERT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
    }
};

TEST_F(CreatorsTest, ItemsDatabaseCreatedAndUpgraded) {
    ASSERT_EQ(CreateItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
    {
        auto db = Database::Open(path(ItemsDBFileName));
        // Before the upgrade tItems has 21 of its 28 final fields, and tAccountDef has 4 of its 7.
        // tItemTree does not exist until UpgradeItemsDB adds it.
        EXPECT_EQ(FieldList(*db.TableDefOf("tItems")).substr(0, 11), "ItemKey:T20");
        EXPECT_EQ(db.TableDefOf("tItems")->fields.size(), 21u);
        EXPECT_EQ(db.TableDefOf("tAccountDef")->fields.size(), 4u);
        EXPECT_FALSE(db.HasTable("tItemTree"));
        EXPECT_EQ(queryNames(db),
                  (std::vector<std::string>{"qSelectItems", "qSelectMarkedItems", "qEditItems"}));
        // PrintLabel -1 is True and 0 is False, so B and C are marked and A is not. Rows are
        // written before the upgrade to show that they survive it.
        db.Execute("INSERT INTO tItems (ItemKey, ItemName, PrintLabel) VALUES ('B', 'second', -1)",
                   dbFailOnError);
        db.Execute("INSERT INTO tItems (ItemKey, ItemName, PrintLabel) VALUES ('A', 'first', 0)",
                   dbFailOnError);
        db.Execute("INSERT INTO tItems (ItemKey, ItemName, PrintLabel) VALUES ('C', 'third', -1)",
                   dbFailOnError);
    }
    ASSERT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
    auto db = Database::Open(path(ItemsDBFileName));
    expectTables(db, kItemsTables);
    // Marked items first (True is -1), then by key; the marked list filters.
    auto all = db.OpenRecordset("qSelectItems");
    std::string order;
    for (; !all.Eof(); all.MoveNext()) order += all.Field("ItemKey").toString();
    EXPECT_EQ(order, "BCA");
    EXPECT_EQ(db.OpenRecordset("qSelectMarkedItems").RecordCount(), 2);
    EXPECT_EQ(db.OpenRecordset("qEditItems").FieldCount(), 5);
}

TEST_F(CreatorsTest, UpgradeTwiceKeepsSchemaAndRows) {
    // makeItems already upgraded once, so the call at the next upgrade is the second. The rows go
    // into SuppName and tItemTree, which only the first upgrade created, so losing them would show
    // a rebuild rather than an upgrade.
    makeItems();
    {
        auto db = Database::Open(path(ItemsDBFileName));
        db.Execute("INSERT INTO tItems (ItemKey, SuppName) VALUES ('X1', 'vendor')", dbFailOnError);
        db.Execute("INSERT INTO tItemTree (FatherKey, ChildNum, ChildKey) VALUES ('X1', 1, 'C1')",
                   dbFailOnError);
    }
    EXPECT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
    EXPECT_TRUE(boxes().empty());
    auto db = Database::Open(path(ItemsDBFileName));
    expectTables(db, kItemsTables);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM tItems WHERE SuppName = 'vendor'").RecordCount(), 1);
    EXPECT_EQ(db.OpenRecordset("tItemTree").RecordCount(), 1);
}

TEST_F(CreatorsTest, UpgradeAddsOnlyWhatIsMissing) {
    // A file of the generation before the last two item fields.
    {
        auto db = Database::Create(path(ItemsDBFileName));
        jet::TableDef items{"tItems", {}, {{"PrimaryKey", {"ItemKey"}, true, true}}};
        std::istringstream fieldList(kItemsTables[0].fields);
        // rfind with position 0 tests whether f starts with "SuppCode". Reading stops at the first
        // such entry, so every later entry is left out too.
        for (std::string f; fieldList >> f && f.rfind("SuppCode", 0) != 0;) {
            // "Unit:T30" splits into name "Unit" and type "T30". Text types fall to the last
            // branch, where substr(1) gives the size, 30.
            const auto name = f.substr(0, f.find(':'));
            const auto type = f.substr(f.find(':') + 1);
            if (type == "B")
                items.fields.push_back(jet::FieldDef::Boolean(name));
            else if (type == "I")
                items.fields.push_back(jet::FieldDef::Integer(name));
            else if (type == "D")
                items.fields.push_back(jet::FieldDef::Double(name));
            else if (type == "DT")
                items.fields.push_back(jet::FieldDef::Date(name));
            else
                items.fields.push_back(jet::FieldDef::Text(name, std::stoi(type.substr(1))));
        }
        db.CreateTable(items);
        db.CreateTable({"tAccountDef",
                        {jet::FieldDef::Text("AccountKey", 15), jet::FieldDef::Integer("PriceList"),
                         jet::FieldDef::Text("LabelName", 50), jet::FieldDef::Boolean("Include"),
                         jet::FieldDef::Integer("FldID"), jet::FieldDef::Integer("FldMaxLen"),
                         jet::FieldDef::Text("Label2Name", 200)},
                        {{"PrimaryKey", {"AccountKey"}, true, true}}});
    }
    ASSERT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
    auto db = Database::Open(path(ItemsDBFileName));
    // The whole list must match, so both the order and the sizes of the upgraded fields are
    // checked, not just their presence.
    EXPECT_EQ(FieldList(*db.TableDefOf("tItems")), kItemsTables[0].fields);
    EXPECT_EQ(FieldList(*db.TableDefOf("tAccountDef")), kItemsTables[3].fields);
}

TEST_F(CreatorsTest, TempDocDatabaseWithLinksAndQueries) {
    makeItems();
    ASSERT_EQ(CreateLogDB(path(LogDBFileName)), path(LogDBFileName));
    ASSERT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), path(TempDocDBFileName),
                              path(LogDBFileName)),
              path(TempDocDBFileName));
    EXPECT_TRUE(boxes().empty());
    auto db = Database::Open(path(TempDocDBFileName));
    expectTables(
        db,
        {{"tTempDocHeaders",
          "WizFileID:L Number:L DocType:I Reference1:L DocDate:DT DocDueDate:DT AccountKey:T15 "
          "OrigAccKey:T15 "
          "Include:B CardName:T100 Address:T254 City:T100 ZipCode:T254 CntctPrsn:T90 TotalCrates:I Copies:I "
          "Phone1:T20 Phone2:T20 NumAtCard:T100 MailAddress:T100 MailZipCod:T20 MailCity:T50 MailCounty:T50 "
          "MailCountry:T50 IsDraft:B StampNum:T20 TrackNo:T30 Boxes:I TrnspCode:I TrnspName:T30 "
          "CntctName:T50 "
          "CntctTel1:T20 CntctTel2:T20 CntctNotes1:T100 CntctMobile:T50 Comments:T254 ObjType:I " +
              kPrm,
          "PrimaryKey(WizFileID,Number)!"},
         {"tTempDocLines",
          "RecID:A WizFileID:L HeadNumber:L LineNum:I Number:L ChildNum:L ItemKey:T20 ItemName:T100 "
          "Quantity:D "
          "SuppliedQty:D BalanceQty:D Price:D Warehouse:T10 Copies:I Include:B AlterNum:T20 SerialNum:T20 "
          "PackUN:D "
          "SubPackUN:D PackCopies:L BlockNum:T100 CodeBars:T50 VendorNum:T50 Length1:D Width1:D Weight1:D "
          "BaseRef:T20 BaseRef2:T20 CardPrice:D ObjType:I " +
              kPrm + " GrpCopies:I",
          "PrimaryKey(RecID)! SecondKey(WizFileID,HeadNumber)"},
         {"tTempLineSerials",
          "RecID:A WizFileID:L HeadNumber:L LineNum:I Number:L SysSerial:L SuppSerial:T32 IntrSerial:T32 "
          "BatchID:T32 Quantity:D Copies:I Include:B",
          "PrimaryKey(RecID)! SecondKey(WizFileID,HeadNumber,LineNum)"},
         {"tDocLinePacks", "LineRecID:L PackNum:L PackQty:D", "PrimaryKey(LineRecID,PackNum)!"},
         {"tTransports", "TrnspCode:I TrnspName:T30", "PrimaryKey(TrnspCode)!"}});
    std::map<std::string, std::string> links;
    for (const auto& n : db.TableNames())
        if (auto src = db.LinkSource(n)) links[n] = *src;
    // The temp document file links 12 tables. The three checked here come from the main, items and
    // log files, while tWizDesc from the main file is never linked.
    EXPECT_EQ(links.size(), 12u);
    EXPECT_EQ(links["tDocTypes"], path(MainDBFileName));
    EXPECT_EQ(links["tItemPrms"], path(ItemsDBFileName));
    EXPECT_EQ(links["tStockLog"], path(LogDBFileName));
    EXPECT_EQ(links.count("tWizDesc"), 0u);
    EXPECT_EQ(queryNames(db), (std::vector<std::string>{"qSelectDocHeaders", "qSelectDocLines"}));

    // Headers of unknown kinds drop out; the date reads day/month/two-digit
    // year; rows come by kind, then number.
    db.Execute("INSERT INTO tItems (ItemKey, ItemName) VALUES ('I1', 'Bolt')", dbFailOnError);
    // Kinds 3 and 5 have document types, but kind 99 does not, so its header is left out and 3 of
    // the 4 rows remain. Reading the later checks, header 12 (Reference1 200, DocDate 45002 shown
    // as "17/03/23") comes first and the kind-5 header 10 comes last.
    db.Execute(
        "INSERT INTO tTempDocHeaders (WizFileID, Number, DocType, Reference1, DocDate) VALUES "
        "(5, 10, 5, 500, 45000), (3, 11, 3, 300, 45001), (3, 12, 3, 200, 45002), (99, 1, 99, 1, 45000)",
        dbFailOnError);
    db.Execute(
        "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey) VALUES "
        "(3, 12, 1, 'I1'), (3, 11, 0, 'i1'), (3, 12, 0, 'I1'), (3, 11, 1, 'missing')",
        dbFailOnError);
    auto heads = db.OpenRecordset("qSelectDocHeaders");
    ASSERT_EQ(heads.RecordCount(), 3);
    EXPECT_EQ(heads.Field("MyDocDesc"), Variant("תעודת משלוח"));
    EXPECT_EQ(heads.Field("Reference1"), Variant(int32_t{200}));
    EXPECT_EQ(heads.Value(2), Variant("17/03/23"));
    heads.MoveLast();
    EXPECT_EQ(heads.Field("Number"), Variant(int32_t{10}));
    auto lines = db.OpenRecordset("qSelectDocLines");
    std::string order;
    for (; !lines.Eof(); lines.MoveNext()) order += lines.Field("LineNum").toString();
    EXPECT_EQ(order, "001");  // header 11 line 0, header 12 lines 0 and 1; the unknown item drops out
    db.Close();

    // Rows written through the links reach their own files.
    auto items = Database::Open(path(ItemsDBFileName));
    EXPECT_EQ(items.OpenRecordset("tItems").RecordCount(), 1);
}

TEST_F(CreatorsTest, TempDocDatabaseRebuiltEmptyAndWithoutLogLink) {
    makeItems();
    const auto temp = path(TempDocDBFileName);
    // An empty log path yields a file without the tStockLog link. The second call must rebuild the
    // file rather than keep it, so the Truck row disappears.
    ASSERT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), temp, ""), temp);
    Database::Open(temp).Execute("INSERT INTO tTransports VALUES (1, 'Truck')", dbFailOnError);
    ASSERT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), temp, ""), temp);
    auto db = Database::Open(temp);
    EXPECT_EQ(db.OpenRecordset("tTransports").RecordCount(), 0);
    EXPECT_FALSE(db.HasTable("tStockLog"));
}

TEST_F(CreatorsTest, TempItemsDatabaseMergesIntoItems) {
    makeItems();
    const auto temp = path(TempItemsDBFileName);
    ASSERT_EQ(CreateTempItemsDB(temp, path(ItemsDBFileName)), temp);
    auto db = Database::Open(temp);
    // The temp item tables are narrower than the items tables, for example Unit is T20 and Local
    // is T16. tTempItems also lacks CardCode and the second and third prices.
    expectTables(
        db,
        {{"tTempItems",
          "ItemKey:T20 ItemName:T100 ItemSort:I Filter:T7 Unit:T20 PurchaseUnit:T20 Fname:T100 Local:T16 "
          "BarCode:T16 Coin:T3 Price:D Weight:D Volume:D LastUpdate:DT Version:T50 Copies:I PrintLabel:B "
          "SuppCatNum:T20 SalPackUN:D PurPackUN:D IgnoreInDoc:B SuppCode:T15 SuppName:T100",
          "PrimaryKey(ItemKey)!"},
         {"tTempAlterKeys", "AccountKey:T15 ItemKey:T20 AlterNum:T20 AlterBar:T20",
          "PrimaryKey(AccountKey,ItemKey)!"},
         {"tTempAlterPrices", "AccountKey:T15 ItemKey:T20 Price:D Coin:T3",
          "PrimaryKey(AccountKey,ItemKey)!"},
         {"tTempPriceList", "ItemKey:T20 PriceList:I Price:D Currency:T3", "PrimaryKey(ItemKey,PriceList)!"},
         {"tTempItemTree",
          "FatherKey:T20 ChildNum:L TreeType:T1 FatherQty:D ChildKey:T20 ChildQty:D ChildPrice:D",
          "PrimaryKey(FatherKey,ChildNum)!"}});
    EXPECT_EQ(queryNames(db), (std::vector<std::string>{"qAddUpdateAlterKeys", "qAddUpdateAlterPrices",
                                                        "qAddUpdatePriceList", "qAddUpdateItemTree"}));

    // tPriceList is reached from the temp file, although expectTables sees only the local temp
    // tables. The existing rows A and B are priced in ILS before the merge.
    db.Execute("INSERT INTO tPriceList VALUES ('A', 1, 10, 'ILS'), ('B', 1, 20, 'ILS')", dbFailOnError);
    db.Execute("INSERT INTO tTempPriceList VALUES ('a', 1, 11, 'USD'), ('C', 2, 30, 'EUR')", dbFailOnError);
    // Traced: temp 'a' matches key 'A', so that row takes key text 'a', price 11 and USD. B has no
    // temp row and stays as it was, and C is added, giving "a11USD B20ILS C30EUR ".
    db.Execute("qAddUpdatePriceList");
    auto prices = db.OpenRecordset("SELECT ItemKey, Price, Currency FROM tPriceList ORDER BY ItemKey");
    std::string seen;
    for (; !prices.Eof(); prices.MoveNext())
        seen += prices.Field("ItemKey").toString() + prices.Field("Price").toString() +
                prices.Field("Currency").toString() + " ";
    EXPECT_EQ(seen, "a11USD B20ILS C30EUR ");

    db.Execute("INSERT INTO tAlterKeys VALUES ('C1', 'A', 'old', 'BAR1')", dbFailOnError);
    db.Execute("INSERT INTO tTempAlterKeys VALUES ('C1', 'A', 'new', 'X'), ('C1', 'B', 'nb', 'Y')",
               dbFailOnError);
    // The existing (C1, A) takes AlterNum 'new' but keeps AlterBar BAR1, and the new (C1, B) gets
    // a null AlterBar. So the merge writes AlterNum but not AlterBar.
    db.Execute("qAddUpdateAlterKeys");
    auto keys = db.OpenRecordset("SELECT * FROM tAlterKeys ORDER BY ItemKey");
    ASSERT_EQ(keys.RecordCount(), 2);
    EXPECT_EQ(keys.Field("AlterNum"), Variant("new"));
    EXPECT_EQ(keys.Field("AlterBar"), Variant("BAR1"));  // kept
    keys.MoveNext();
    EXPECT_TRUE(keys.Field("AlterBar").isNull());

    db.Execute("INSERT INTO tTempAlterPrices VALUES ('C1', 'A', 5, 'ILS')", dbFailOnError);
    db.Execute("INSERT INTO tTempItemTree VALUES ('F', 1, 'S', 1, 'K', 2, 3.5)", dbFailOnError);
    // Execute returns the number of rows the query touched. The second item-tree run finds the key
    // (F, 1) already there, so it changes that row instead of adding one, and the table still
    // holds 1 row.
    EXPECT_EQ(db.Execute("qAddUpdateAlterPrices"), 1);
    EXPECT_EQ(db.Execute("qAddUpdateItemTree"), 1);
    EXPECT_EQ(db.Execute("qAddUpdateItemTree"), 1);  // the second time an update
    EXPECT_EQ(db.OpenRecordset("tItemTree").RecordCount(), 1);
}

TEST_F(CreatorsTest, LogDatabase) {
    ASSERT_EQ(CreateLogDB(path(LogDBFileName)), path(LogDBFileName));
    auto db = Database::Open(path(LogDBFileName));
    expectTables(db,
                 {{"tStockLog",
                   "WizFileID:L Number:L DocType:I Reference1:L DocDate:DT LogDate:DT TrnspCode:I Boxes:I "
                   "ShipOrder:I",
                   "PrimaryKey(WizFileID,Number)!"}});
    db.Execute("INSERT INTO tStockLog (WizFileID, Number, LogDate) VALUES (3, 7, Date())", dbFailOnError);
    // With dbFailOnError, the second (3, 7) must throw JetError with DuplicateKey, which shows
    // that WizFileID and Number form the key. If nothing is thrown, FAIL marks the test as failed.
    try {
        db.Execute("INSERT INTO tStockLog (WizFileID, Number) VALUES (3, 7)", dbFailOnError);
        FAIL() << "no error";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), jet::err::DuplicateKey);
    }
    // The file is closed first because CreateLogDB leaves a file that is open elsewhere in place
    // and returns "". Recreating it here must give an empty log, not keep the earlier row.
    db.Close();
    // Called again, the old log is replaced by an empty one.
    ASSERT_EQ(CreateLogDB(path(LogDBFileName)), path(LogDBFileName));
    EXPECT_EQ(Database::Open(path(LogDBFileName)).OpenRecordset("tStockLog").RecordCount(), 0);
}

}  // namespace
}  // namespace orvi::test
