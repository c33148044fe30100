// The label query: its text for the cases that show each rule, and for every
// kind of query with every field ticked, a statement the engine compiles on
// the real local schema with a column for every field the label output reads.
#include <gtest/gtest.h>

#include "control/data/LabelFields.h"
#include "control/data/LabelsQuery.h"
#include "control/data/LocalDbCreators.h"
#include "tests/control/doc_prep/DocPrepFixture.h"
#include "tests/control/localdb/LocalDbFixture.h"

namespace orvi::test {
namespace {

// The default inputs build an item-label query. The tests treat the defaults as the Items type,
// with fields ticked only where a test ticks them.
LabelQueryInputs itemInputs() {
    return LabelQueryInputs{};
}

LabelQueryInputs lineInputs() {
    LabelQueryInputs in;
    in.type = LabelQueryType::DocLines;
    return in;
}

// The inputs are taken by value, so the caller's copy is left unchanged. The result has the listed
// field indexes ticked as well as any ticked before.
LabelQueryInputs withTicked(LabelQueryInputs in, std::initializer_list<int> fields) {
    for (int i : fields) in.ticked[static_cast<size_t>(i)] = true;
    return in;
}

// The text between the head's fixed columns and FROM: what the ticked fields add.
std::string fieldColumns(const std::string& sql, const std::string& afterHead) {
    // Returns the text after the head marker up to " FROM ". For example, "... '' As OrigAccLabel,
    // tItems.Coin2 FROM ..." gives ", tItems.Coin2". If either marker is missing, it returns the
    // whole statement with a prefix, so the failed comparison shows it.
    const size_t from = sql.find(afterHead);
    const size_t to = sql.find(" FROM ");
    if (from == std::string::npos || to == std::string::npos) return "<no head> " + sql;
    return sql.substr(from + afterHead.size(), to - from - afterHead.size());
}
// Item queries end their fixed head with a constant empty OrigAccLabel. Line queries end it with
// the subquery on the document's original account.
const std::string kItemsHeadEnd = "'' As OrigAccLabel";
const std::string kLinesHeadEnd = "TH.OrigAccKey) As OrigAccLabel";

// Order direction 1 with no order field set falls back to tItems.Itemkey ASC. The WHERE clause
// opens with (1 > 0), so each condition after it, such as PrintLabel <> 0, can start with And.
TEST(LabelsQuery, WorkedExampleOfItemLabels) {
    LabelQueryInputs in = withTicked(itemInputs(), {8, 21});
    in.orderDir = 1;
    EXPECT_EQ(BuildLabelsQuery(in),
              "SELECT tItems.ItemKey, tItems.ItemName, tItems.ItemSort, tItems.FName, tItems.BarCode, "
              "tItems.Local, tItems.Unit, tItems.Coin, tCurrencies.WizSign AS CoinSign, tItems.Price, "
              "tItems.Copies, '' As AccountLabel, 0 As FldID, 0 As FldMaxLen, '' As Label2Name, '' As "
              "OrigAccLabel, 'NoSerial' AS SerialNum, 1 AS PackStart FROM (tCurrencies INNER JOIN tItems ON "
              "tCurrencies.Currency = tItems.Coin) WHERE (1 > 0) And tItems.PrintLabel <> 0 ORDER BY "
              "tItems.Itemkey ASC");
}

// With serials on, copies become line copies times serial copies. Each extra source (headers,
// lines, packs, item parameters, serials) joins FROM with a comma and adds its link conditions to
// WHERE. The set order field replaces the line number in the third sort key, and serial number
// then pack number are added after it.
TEST(LabelsQuery, DocumentLinesWithSerialsPacksAndAnItemParameter) {
    LabelQueryInputs in = withTicked(lineInputs(), {10, 14, 61});
    in.expressions[61] = "I.U_Size";
    in.useLineSerials = true;
    in.packSplit = true;
    in.linesOrderBy = "TL.LineNum";
    EXPECT_EQ(
        BuildLabelsQuery(in),
        "SELECT tItems.ItemKey, tItems.ItemName, tItems.ItemSort, tItems.FName, tItems.BarCode, "
        "tItems.Local, tItems.Unit, tItems.Coin, tCurrencies.WizSign AS CoinSign, TL.Price, TH.WizFileID, "
        "TH.Number, (TL.Copies * LS.Copies) As Copies, (Select LabelName From tAccountDef Where "
        "tAccountDef.AccountKey = TH.AccountKey) As AccountLabel, (Select FldID From tAccountDef Where "
        "tAccountDef.AccountKey = TH.AccountKey) As FldID, (Select FldMaxLen From tAccountDef Where "
        "tAccountDef.AccountKey = TH.AccountKey) As FldMaxLen, (Select Label2Name From tAccountDef Where "
        "tAccountDef.AccountKey = TH.AccountKey) As Label2Name, (Select LabelName From tAccountDef Where "
        "tAccountDef.AccountKey = TH.OrigAccKey) As OrigAccLabel, TH.Reference1, TL.CardPrice, IP.PRM04, "
        "TP.PackQty, TP.PackNum FROM (tCurrencies INNER JOIN tItems ON tCurrencies.Currency = tItems.Coin) "
        ", tTempDocHeaders TH, tTempDocLines TL , tDocLinePacks TP, tItemPrms IP, tTempLineSerials LS "
        "WHERE (1 > 0) And TL.WizFileID = TH.WizFileID And TL.HeadNumber = TH.Number And tItems.Itemkey = "
        "TL.Itemkey And (TH.Include <> 0) And (TL.Include <> 0) And TP.LineRecID = TL.RecID And IP.ItemKey "
        "= tItems.ItemKey And LS.WizFileID = TL.WizFileID And LS.HeadNumber = TL.HeadNumber And LS.LineNum "
        "= TL.LineNum And LS.Include <> 0 ORDER BY TL.WizFileID ASC, TL.HeadNumber ASC, TL.LineNum ASC, "
        "LS.Number ASC, TP.PackNum ASC");
}

// What ticked fields add, one row per rule.
TEST(LabelsQuery, ColumnsOfTickedFields) {
    struct Case {
        const char* what;
        LabelQueryInputs in;
        std::string columns;
    };
    // Item inputs with the account option on and the given key.
    auto account = [](std::string key, std::initializer_list<int> fields) {
        LabelQueryInputs in = withTicked(itemInputs(), fields);
        in.useAccountKey = true;
        in.accountKey = std::move(key);
        return in;
    };
    // Ticks one field and sets its expression text.
    auto expr = [](LabelQueryInputs in, int field, std::string text) {
        in.ticked[static_cast<size_t>(field)] = true;
        in.expressions[static_cast<size_t>(field)] = std::move(text);
        return in;
    };
    // The account option is on, but no key is given. The case expects the NoCode and NoName
    // constants instead of the account's values.
    LabelQueryInputs boxOnly = withTicked(itemInputs(), {9, 15});
    boxOnly.useAccountKey = true;
    // Field 55 names the L source and becomes TL.PRM01. Field 56 has no source letter and becomes
    // the constant PRM02, even though an alias was already used.
    LabelQueryInputs twoParams = expr(expr(lineInputs(), 55, "L.U_Colour"), 56, "U_Size");
    // Each case expects the exact text the ticked fields add after the head. The column order
    // follows the builder, not the field numbers: ticking 11, 12 and 13 puts AlterKey before
    // SpecialPrice. Expressions have & turned into || and double-quoted text turned into
    // single-quoted text with apostrophes doubled. A leading ~ marks a document-only expression:
    // on items it becomes the constant '.', and on lines the ~ is dropped.
    const Case cases[] = {
        {"11 after 12", withTicked(itemInputs(), {11, 12, 13}),
         ", tItems.ItemKey As AlterKey, tItems.Price AS SpecialPrice, tItems.BarCode AS AlterBar"},
        {"account key quoted with its quotes doubled", account("O'Brien", {9, 15}),
         ", 'O''Brien' As CardCode, 'O''Brien' As CardName"},
        {"account needs the key as well as the box", boxOnly, ", 'NoCode' AS CardCode, 'NoName' AS CardName"},
        {"account alternate key", account("C1", {12}),
         ", (Select AlterNum From tAlterKeys Where AccountKey = 'C1' And ItemKey = tItems.ItemKey) AS "
         "AlterKey"},
        {"lines take the document's account", withTicked(lineInputs(), {9, 11}),
         ", TH.AccountKey As CardCode, (Select Price From tAlterPrices Where AccountKey = TH.AccountKey And "
         "ItemKey = tItems.ItemKey) AS SpecialPrice"},
        {"currency 2 alone gets its column", withTicked(itemInputs(), {50}), ", tItems.Coin2"},
        {"currency 3 alone gets its column", withTicked(itemInputs(), {52}), ", tItems.Coin3"},
        {"a price brings its currency once", withTicked(itemInputs(), {49, 50, 51}),
         ", tItems.Price2, tItems.Coin2, tItems.Price3, tItems.Coin3"},
        {"company name without quotes and commas",
         [] {
             LabelQueryInputs in = withTicked(itemInputs(), {41});
             // Double quotes, commas and apostrophes are all removed, giving 'Varnok Systems
             // OHara'.
             in.companyName = "Varnok \"Systems\", O'Hara";
             return in;
         }(),
         ", 'Varnok Systems OHara' As CompName"},
        {"copies and identifier add nothing", withTicked(itemInputs(), {27, 31}), ""},
        {"expressions and parameters stand after the line number",
         expr(withTicked(lineInputs(), {42, 47}), 43, "TL.Quantity * 2"),
         ", TL.LineNum, (TL.Quantity * 2) AS EX1, TL.AlterNum AS LineAltNum"},
        {"empty expression", expr(itemInputs(), 44, ""), ", ('') AS EX2"},
        {"document-only expression on items", expr(itemInputs(), 45, "~TH.Comments"), ", ('.') AS EX3"},
        {"document-only expression on lines", expr(lineInputs(), 45, "~TH.Comments"),
         ", (TH.Comments) AS EX3"},
        {"text joined with & and double quotes",
         expr(itemInputs(), 46, "tItems.ItemKey & \"-\" & \"O'Brien\""),
         ", (tItems.ItemKey || '-' || 'O''Brien') AS EX4"},
        {"header parameter on items is a constant", expr(itemInputs(), 64, "H.U_Route"), ", '.' As PRM07"},
        {"header parameter on lines", expr(lineInputs(), 64, "H.U_Route"), ", TH.PRM07"},
        {"a source without its letter takes no earlier alias", twoParams, ", TL.PRM01, '.' As PRM02"},
        {"an unknown letter gives the constant", expr(lineInputs(), 57, "X.U_A"), ", '.' As PRM03"},
        {"serial columns without serial mode", withTicked(lineInputs(), {58, 59}),
         ", '0' As IntrSerial, '0' As SuppSerial"},
    };
    for (const Case& c : cases) {
        // The head marker depends on the query type, because the two types end their fixed columns
        // differently.
        const std::string head = c.in.type == LabelQueryType::Items ? kItemsHeadEnd : kLinesHeadEnd;
        EXPECT_EQ(fieldColumns(BuildLabelsQuery(c.in), head), c.columns) << c.what;
    }
}

// The direction codes give: 2 gives Itemkey DESC; 0 gives Itemkey with no direction word, keeping
// the trailing space; 1 uses the form's item order field and direction. On lines, direction 1
// applies the form's direction to all three keys, falls back to ASC when it is empty, and lets
// linesOrderBy replace TL.LineNum.
TEST(LabelsQuery, OrderWords) {
    struct Case {
        LabelQueryType type;
        uint8_t dir;
        const char* field;
        const char* formDir;
        const char* lines;
        const char* orderBy;
    };
    const Case cases[] = {
        {LabelQueryType::Items, 2, "", "", "", " ORDER BY tItems.Itemkey DESC"},
        {LabelQueryType::Items, 0, "", "", "", " ORDER BY tItems.Itemkey "},
        {LabelQueryType::Items, 1, "tItems.ItemName", "DESC", "", " ORDER BY tItems.ItemName DESC"},
        {LabelQueryType::DocLines, 1, "", "DESC", "TL.PRM03",
         " ORDER BY TL.WizFileID DESC, TL.HeadNumber DESC, TL.PRM03 DESC"},
        {LabelQueryType::DocLines, 1, "", "", "",
         " ORDER BY TL.WizFileID ASC, TL.HeadNumber ASC, TL.LineNum ASC"},
    };
    for (const Case& c : cases) {
        LabelQueryInputs in;
        in.type = c.type;
        in.orderDir = c.dir;
        in.itemsOrderField = c.field;
        in.itemsOrderDir = c.formDir;
        in.linesOrderBy = c.lines;
        const std::string sql = BuildLabelsQuery(in);
        // Compares everything from " ORDER BY" to the end, so any text after the sort keys would
        // also fail the check.
        EXPECT_EQ(sql.substr(sql.find(" ORDER BY")), c.orderBy);
    }
}

// The item filter is appended straight after the PrintLabel condition on item queries and does not
// appear at all in line queries.
TEST(LabelsQuery, ItemFilterFollowsTheConditions) {
    LabelQueryInputs in;
    in.itemsFilter = " And tItems.ItemKey >= 'A'";
    EXPECT_NE(BuildLabelsQuery(in).find("PrintLabel <> 0 And tItems.ItemKey >= 'A' ORDER BY"),
              std::string::npos);
    in.type = LabelQueryType::DocLines;
    EXPECT_EQ(BuildLabelsQuery(in).find("tItems.ItemKey >= 'A'"), std::string::npos);
}

// Every kind of query with every field ticked runs on the real tables and
// has every column the label output reads.
class LabelsQuerySchema : public LocalDbTest {};

// Builds the items database, upgrades it, and creates the temporary document database from it. It
// then runs all sixteen combinations of type, account, serials and packs with every field ticked.
// Opening the recordset proves the engine compiles the statement. Eof is expected because the
// newly created tables hold no rows.
TEST_F(LabelsQuerySchema, EveryKindCompilesWithEveryField) {
    ASSERT_EQ(CreateItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
    ASSERT_EQ(UpgradeItemsDB(path(ItemsDBFileName)), path(ItemsDBFileName));
    ASSERT_EQ(CreateTempDocDB(path(MainDBFileName), path(ItemsDBFileName), path(TempDocDBFileName), ""),
              path(TempDocDBFileName));
    jet::Database db = jet::Database::Open(path(TempDocDBFileName));
    for (auto type : {LabelQueryType::Items, LabelQueryType::DocLines}) {
        for (bool account : {false, true}) {
            for (bool serials : {false, true}) {
                for (bool packs : {false, true}) {
                    LabelQueryInputs in;
                    in.type = type;
                    in.useAccountKey = account;
                    in.accountKey = "O'Brien";
                    in.useLineSerials = serials;
                    in.packSplit = packs;
                    in.companyName = "Varnok";
                    in.ticked.fill(true);
                    // The expressions cover & joining, a ~ document-only expression, an IIf call
                    // and an empty text.
                    in.expressions[43] = "tItems.ItemKey & \"/\" & tItems.Unit";
                    in.expressions[44] = "~TL.Quantity * 2";
                    in.expressions[45] = "IIf(tItems.Price > 10, \"big\", \"small\")";
                    in.expressions[46] = "";
                    const char* sources[] = {"I.U_A", "C.U_B", "H.U_C", "L.U_D"};
                    // Only parameter fields of kind "7" get a source, picked by i % 4. For
                    // example, 55 % 4 = 3 gives "L.U_D" and 56 % 4 = 0 gives "I.U_A", so all four
                    // source letters are used.
                    for (int i = 55; i < 70; ++i)
                        if (std::string_view(kLabelFields[static_cast<size_t>(i)].kind) == "7")
                            in.expressions[static_cast<size_t>(i)] = sources[i % 4];
                    const std::string sql = BuildLabelsQuery(in);
                    SCOPED_TRACE(sql);
                    jet::Recordset rs = db.OpenRecordset(sql);
                    EXPECT_TRUE(rs.Eof());
                    // Every record name the label output reads must resolve to a column in every
                    // combination. The pack columns are only required when the query splits by
                    // packs.
                    for (const LabelField& f : kLabelFields) {
                        EXPECT_NO_THROW(rs.FieldIndex(f.record)) << f.record;
                    }
                    if (packs) {
                        EXPECT_NO_THROW(rs.FieldIndex("PackQty"));
                        EXPECT_NO_THROW(rs.FieldIndex("PackNum"));
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvi::test

namespace orvi::test {
namespace {

// The query run on a small set of rows made for it. The currency signs are
// those the shipped main database lists (ILS, USD and EUR only).
//   items: A (ILS, printed, 2 copies, second price 3 in USD), B (USD, not
//   printed), C (GBP: a currency the main database does not list, printed),
//   D (EUR, printed); A has parameter PRM04 "p4", D none.
//   account O'Brien: label "obr.lbl", price list 2 (A costs 9.5 there),
//   alternate key ALT-A of A.
//   document 5/1 included, of O'Brien: line 0 A (2 copies, included, two
//   included serial numbers 1 and 2 with 1 and 3 copies, one left out, two
//   packs), line 1 D (left out), line 2 C (included); document 5/2 left out
//   with its line 0 A included.
class LabelsQueryRows : public DocPrepTest {
protected:
    void SetUp() override {
        DocPrepTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* sql : {
                 "INSERT INTO tItems (ItemKey, ItemName, Coin, Price, Copies, PrintLabel, Coin2, Price2) "
                 "VALUES "
                 "('A', 'Item A', 'ILS', 10, 2, -1, 'USD', 3), ('B', 'Item B', 'USD', 20, 1, 0, NULL, NULL), "
                 "('C', 'Item C', 'GBP', 30, 1, -1, NULL, NULL), ('D', 'Item D', 'EUR', 40, 1, -1, NULL, "
                 "NULL)",
                 "INSERT INTO tItemPrms (ItemKey, PRM04) VALUES ('A', 'p4')",
                 "INSERT INTO tAccountDef (AccountKey, PriceList, LabelName) VALUES ('O''Brien', 2, "
                 "'obr.lbl')",
                 "INSERT INTO tPriceList (ItemKey, PriceList, Price) VALUES ('A', 2, 9.5), ('A', 1, 8)",
                 "INSERT INTO tAlterKeys (AccountKey, ItemKey, AlterNum, AlterBar) VALUES ('O''Brien', 'A', "
                 "'ALT-A', '111')",
                 "INSERT INTO tTempDocHeaders (WizFileID, Number, Reference1, AccountKey, CardName, Include) "
                 "VALUES (5, 1, 101, 'O''Brien', 'Brien Ltd', -1), (5, 2, 102, 'O''Brien', 'Brien Ltd', 0)",
                 "INSERT INTO tTempDocLines (WizFileID, HeadNumber, LineNum, ItemKey, Quantity, Copies, "
                 "Include, "
                 "Price) VALUES (5, 1, 0, 'A', 4, 2, -1, 11), (5, 1, 1, 'D', 1, 1, 0, 41), (5, 1, 2, 'C', 1, "
                 "1, "
                 "-1, 31), (5, 2, 0, 'A', 1, 1, -1, 11)",
                 "INSERT INTO tTempLineSerials (WizFileID, HeadNumber, LineNum, Number, IntrSerial, Copies, "
                 "Include) VALUES (5, 1, 0, 2, 'S2', 3, -1), (5, 1, 0, 1, 'S1', 1, -1), (5, 1, 0, 3, 'S3', "
                 "1, 0)",
                 "INSERT INTO tDocLinePacks (LineRecID, PackNum, PackQty) VALUES (1, 2, 2), (1, 1, 2)",
             })
            db.Execute(sql, jet::dbFailOnError);
    }

    // Each record's values of the columns, joined by "|".
    std::vector<std::string> rows(const LabelQueryInputs& in, std::initializer_list<const char*> columns) {
        // Reads each record's named columns in order and writes Null for a null value. For
        // example, item D's missing second currency shows as "D|...|Null".
        std::vector<std::string> out;
        jet::Recordset rs = db.OpenRecordset(BuildLabelsQuery(in));
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string row;
            for (const char* c : columns) {
                const Variant v = rs.Field(c);
                row += (row.empty() ? "" : "|") + (v.isNull() ? std::string("Null") : v.toString());
            }
            out.push_back(row);
        }
        return out;
    }
};

using Rows = std::vector<std::string>;

// B drops out because it is not printed, and C drops out because its GBP currency has no row in
// the currency join. Without an account, CardPrice is the item price (A costs 10) and CardName is
// NoName. With O'Brien, CardPrice comes from price list 2 (9.5 for A, Null for D) and A gets its
// alternate key ALT-A.
TEST_F(LabelsQueryRows, ItemLabels) {
    LabelQueryInputs in = withTicked(itemInputs(), {15, 14, 50});
    EXPECT_EQ(rows(in, {"ItemKey", "CoinSign", "Copies", "CardName", "CardPrice", "Coin2"}),
              (Rows{"A|₪|2|NoName|10|USD", "D|€|1|NoName|40|Null"}));
    in.useAccountKey = true;
    in.accountKey = "O'Brien";
    in.ticked[12] = true;
    EXPECT_EQ(rows(in, {"ItemKey", "AccountLabel", "CardName", "CardPrice", "AlterKey"}),
              (Rows{"A|obr.lbl|O'Brien|9.5|ALT-A", "D|obr.lbl|O'Brien|Null|Null"}));
}

TEST_F(LabelsQueryRows, ItemLabelsWithExpressionsAndParameters) {
    LabelQueryInputs in = itemInputs();
    for (const auto& [field, text] : {std::pair{43, "tItems.ItemKey & \"-\" & \"x\""},
                                      {44, "~TH.Comments"},
                                      {61, "I.U_Size"},
                                      {62, "H.U_Route"}}) {
        in.ticked[static_cast<size_t>(field)] = true;
        in.expressions[static_cast<size_t>(field)] = text;
    }
    // The item parameter joins tItemPrms: D, without a row there, drops out.
    EXPECT_EQ(rows(in, {"ItemKey", "EX1", "EX2", "PRM04", "PRM05"}), (Rows{"A|A-x|.|p4|."}));
}

TEST_F(LabelsQueryRows, DocumentLineLabels) {
    LabelQueryInputs in = withTicked(lineInputs(), {9, 15, 14, 60, 12});
    EXPECT_EQ(rows(in, {"ItemKey", "Number", "Copies", "Price", "CardCode", "CardName", "AlterKey",
                        "AccountLabel"}),
              (Rows{"A|1|2|11|O'Brien|Brien Ltd|ALT-A|obr.lbl"}));
    in.useLineSerials = true;
    in.ticked[58] = true;
    EXPECT_EQ(rows(in, {"ItemKey", "IntrSerial", "Copies"}), (Rows{"A|S1|2", "A|S2|6"}));
    in.useLineSerials = false;
    in.packSplit = true;
    EXPECT_EQ(rows(in, {"ItemKey", "PackNum", "PackQty", "Copies"}), (Rows{"A|1|2|2", "A|2|2|2"}));
}

}  // namespace
}  // namespace orvi::test
