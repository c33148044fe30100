/*
 * Assembles the SELECT text of the label query from LabelQueryInputs alone. QueryText fixes the
 * query kind, account use and serial use at construction. Build then appends, in one fixed order,
 * the head columns, the tabled fields up to 42, the expression and parameter fields, the tabled
 * fields from 47, the pack columns, FROM, WHERE, the items filter and ORDER BY. itemParams_ is the
 * only state carried between steps: a parameter field that reads item parameters sets it, and FROM
 * and WHERE then add that table and its join.
 */
#include "control/data/LabelsQuery.h"

#include <string_view>

#include "control/data/Convert.h"
#include "control/data/LabelFields.h"
#include "platform/jet/Rewrite.h"
#include "platform/jet/Schema.h"

namespace orvi {

namespace {

// The column text a ticked field adds, by kind of query. In the account
// texts "{key}" stands for the account key as a quoted literal. A field
// whose column depends on more than the kind of query (serials, price and
// currency pairs) is written in code below. The rows stand in the order of
// the text: 12 before 11, and the expression and parameter fields (43 to 69)
// after 42.
struct QueryField {
    int index;
    // Column text for item labels tied to an account; kSame means the items text serves here as
    // well.
    const char* itemsAccount;
    const char* items;
    const char* lines;
};

constexpr const char* kSame = nullptr;  // as for items without an account

// clang-format off
constexpr QueryField kFieldsTo42[] = {
    {8, kSame, ", 'NoSerial' AS SerialNum", ", TL.SerialNum"},
    {9, ", {key} As CardCode", ", 'NoCode' AS CardCode", ", TH.AccountKey As CardCode"},
    {10, kSame, ", 'NoRef' AS Reference1", ", TH.Reference1"},
    {12, ", (Select AlterNum From tAlterKeys Where AccountKey = {key} And ItemKey = tItems.ItemKey) AS AlterKey",
         ", tItems.ItemKey As AlterKey",
         ", (Select AlterNum From tAlterKeys Where AccountKey = TH.AccountKey And ItemKey = tItems.ItemKey) AS AlterKey"},
    {11, ", (Select Price From tAlterPrices Where AccountKey = {key} And ItemKey = tItems.ItemKey) AS SpecialPrice",
         ", tItems.Price AS SpecialPrice",
         ", (Select Price From tAlterPrices Where AccountKey = TH.AccountKey And ItemKey = tItems.ItemKey) AS SpecialPrice"},
    {13, ", (Select AlterBar From tAlterKeys Where AccountKey = {key} And ItemKey = tItems.ItemKey) AS AlterBar",
         ", tItems.BarCode AS AlterBar",
         ", (Select AlterBar From tAlterKeys Where AccountKey = TH.AccountKey And ItemKey = tItems.ItemKey) AS AlterBar"},
    {14, ", (Select Price From tAccountDef, tPriceList Where tAccountDef.AccountKey = {key} And tPriceList.ItemKey = tItems.ItemKey And tPriceList.PriceList = tAccountDef.PriceList) As CardPrice",
         ", tItems.Price AS CardPrice", ", TL.CardPrice"},
    {15, ", {key} As CardName", ", 'NoName' AS CardName", ", TH.CardName"},
    {16, kSame, ", 'NoBlock' AS BlockNum", ", TL.BlockNum"},
    {17, kSame, ", 'NoStamp' AS StampNum", ", TH.StampNum"},
    {18, kSame, ", 'NoAddress' AS Address", ", TH.Address"},
    {19, kSame, ", 'NoPhone' AS Phone1", ", TH.Phone1"},
    {20, kSame, ", 'NoTrnsp' AS TrnspName", ", TH.TrnspName"},
    {21, kSame, ", 1 AS PackStart", ", 1 AS PackStart"},
    {22, kSame, ", 'NoCity' AS City", ", TH.City"},
    {23, kSame, ", 'NoContact' AS CntctName", ", TH.CntctName"},
    {24, kSame, ", 'NoContact' AS CntctTel1", ", TH.CntctTel1"},
    {25, kSame, ", 'NoContact' AS CntctNotes1", ", TH.CntctNotes1"},
    {26, kSame, ", 'NoSymbol' AS SymbolHeb", ", (Select SymbolHeb From tWizFiles Where WizFileID = TH.WizFileID) AS SymbolHeb"},
    {28, kSame, ", 'NoDueDate' AS DocDueDate", ", TH.DocDueDate"},
    {29, kSame, ", '0' AS Comments", ", TH.Comments"},
    {30, kSame, ", tItems.SuppCatNum", ", tItems.SuppCatNum"},
    {32, kSame, ", '0' AS CntctMobile", ", TH.CntctMobile"},
    {33, kSame, ", '0' AS NumAtCard", ", TH.NumAtCard"},
    {34, kSame, ", '0' AS Quantity", ", TL.Quantity"},
    {35, kSame, ", tItems.PurPackUn AS PPackUn", ", tItems.PurPackUn AS PPackUn"},
    {36, kSame, ", tItems.SalPackUn AS SPackUn", ", tItems.SalPackUn AS SPackUn"},
    {37, kSame, ", '0' AS LineBar", ", TL.CodeBars AS LineBar"},
    {38, kSame, ", '0' AS LineVNum", ", TL.VendorNum AS LineVNum"},
    {39, kSame, ", '0' AS LineLen1", ", TL.Length1 AS LineLen1"},
    {40, kSame, ", '0' AS LineWidth1", ", TL.Width1 AS LineWidth1"},
    // 41, the company name, is written in code.
    {42, kSame, ", '0' AS LineNum", ", TL.LineNum"},
};

constexpr QueryField kFieldsFrom47[] = {
    {47, kSame, ", '0' AS LineAltNum", ", TL.AlterNum AS LineAltNum"},
    {48, kSame, ", '0' AS BaseRef", ", TL.BaseRef"},
    // 49 to 52, the second and third prices with their currencies, are written in code.
    {53, kSame, ", '0' AS LineWeight1", ", TL.Weight1 AS LineWeight1"},
    {54, kSame, ", tItems.ItemName AS LItemName", ", TL.ItemName AS LItemName"},
    // 58 and 59, the serial numbers, are written in code.
    {60, ", (Select Price From tAccountDef, tPriceList Where tAccountDef.AccountKey = {key} And tPriceList.ItemKey = tItems.ItemKey And tPriceList.PriceList = tAccountDef.PriceList) As OrgCardPrice",
         ", tItems.Price AS OrgCardPrice",
         ", (Select Price From tAccountDef, tPriceList Where tAccountDef.AccountKey = TH.OrigAccKey And tPriceList.ItemKey = tItems.ItemKey And tPriceList.PriceList = tAccountDef.PriceList) As OrgCardPrice"},
};
// clang-format on

constexpr int kFirstExpressionField = 43;

// Replaces every "{key}" with the quoted key, resuming the search after the inserted text so that
// a key containing "{key}" is not expanded again; if the quoted key is 'C1', ", {key} As CardCode"
// becomes ", 'C1' As CardCode".
std::string withKey(std::string_view text, const std::string& keyLiteral) {
    std::string out(text);
    for (size_t at = out.find("{key}"); at != std::string::npos;
         at = out.find("{key}", at + keyLiteral.size()))
        out.replace(at, 5, keyLiteral);
    return out;
}

class QueryText {
public:
    // account_ needs both the flag and a non-empty key; serials_ holds only for document lines, so
    // item labels never join the line serials.
    QueryText(const LabelQueryInputs& in)
        : in_(in),
          items_(in.type == LabelQueryType::Items),
          account_(in.useAccountKey && !in.accountKey.empty()),
          serials_(in.useLineSerials && in.type == LabelQueryType::DocLines),
          keyLiteral_(jet::QuoteText(in.accountKey)) {}

    // The step order is the column order; expressionFields must run before from and where, because
    // it sets itemParams_, which they read.
    std::string Build() {
        head();
        fields(kFieldsTo42);
        expressionFields();
        fields(kFieldsFrom47);
        packs();
        from();
        where();
        // The item filter is appended right after the WHERE conditions, so its text continues
        // them; document lines ignore it.
        if (items_ && !in_.itemsFilter.empty()) sql_ += in_.itemsFilter;
        orderBy();
        return sql_;
    }

private:
    bool ticked(int i) const { return in_.ticked[static_cast<size_t>(i)]; }

    void head() {
        sql_ =
            "SELECT tItems.ItemKey, tItems.ItemName, tItems.ItemSort, tItems.FName, tItems.BarCode, "
            "tItems.Local, tItems.Unit, tItems.Coin, tCurrencies.WizSign AS CoinSign";
        // Item labels take price and copies from tItems. With an account, the four account columns
        // come from subselects on that key; without one, they are constants under the same
        // aliases, so the query always has the same column names.
        if (items_) {
            sql_ += ", tItems.Price, tItems.Copies";
            if (account_) {
                for (const char* column : {"LabelName", "FldID", "FldMaxLen", "Label2Name"}) {
                    const std::string alias =
                        std::string_view(column) == "LabelName" ? "AccountLabel" : column;
                    sql_ += std::string(", (Select ") + column +
                            " From tAccountDef Where tAccountDef.AccountKey = " + keyLiteral_ + ") As " +
                            alias;
                }
            } else {
                sql_ += ", '' As AccountLabel, 0 As FldID, 0 As FldMaxLen, '' As Label2Name";
            }
            sql_ += ", '' As OrigAccLabel";
        } else {
            sql_ += ", TL.Price, TH.WizFileID, TH.Number";
            // With serials, each line record repeats once per serial, and its copies become the
            // line's copies times the serial's copies.
            sql_ += serials_ ? ", (TL.Copies * LS.Copies) As Copies" : ", TL.Copies";
            for (const char* column : {"LabelName", "FldID", "FldMaxLen", "Label2Name"}) {
                const std::string alias = std::string_view(column) == "LabelName" ? "AccountLabel" : column;
                sql_ += std::string(", (Select ") + column +
                        " From tAccountDef Where tAccountDef.AccountKey = TH.AccountKey) As " + alias;
            }
            // The original account's label is looked up by TH.OrigAccKey, while the other account
            // columns use TH.AccountKey.
            sql_ +=
                ", (Select LabelName From tAccountDef Where tAccountDef.AccountKey = TH.OrigAccKey) As "
                "OrigAccLabel";
        }
    }

    template <size_t N>
    void fields(const QueryField (&table)[N]) {
        for (const QueryField& f : table) {
            // The company name is written just before row 42 whether or not 42 is ticked, which
            // keeps it between 40 and 42 in column order; quotes are removed so the single-quoted
            // literal is not cut short.
            if (f.index == 42 && ticked(41))
                sql_ += ", '" + RemoveQuotes(Variant(in_.companyName)) + "' As CompName";
            if (ticked(f.index)) {
                // Document lines use the lines text. Item labels use the account text only when an
                // account is in use and the row has such a text, and otherwise the plain items
                // text.
                if (!items_)
                    sql_ += f.lines;
                else if (account_ && f.itemsAccount)
                    sql_ += withKey(f.itemsAccount, keyLiteral_);
                else
                    sql_ += f.items;
            }
            // These hooks place the price pairs right after 48 and the serial numbers right after
            // 54; both rows are in kFieldsFrom47, so each hook runs once per query.
            if (f.index == 48) pricePairs();
            if (f.index == 54) serialNumbers();
        }
    }

    // A price and its currency come together; a currency ticked alone still
    // gets its column, which the label output reads by name.
    void pricePairs() {
        // Example: with 49 unticked and 50 ticked, only ", tItems.Coin2" is added; these columns
        // come from tItems for document lines too.
        if (ticked(49))
            sql_ += ", tItems.Price2, tItems.Coin2";
        else if (ticked(50))
            sql_ += ", tItems.Coin2";
        if (ticked(51))
            sql_ += ", tItems.Price3, tItems.Coin3";
        else if (ticked(52))
            sql_ += ", tItems.Coin3";
    }

    void serialNumbers() {
        // Item labels get the constant '1'; document lines read the serial's column when serials
        // are used and get the constant '0' otherwise.
        if (ticked(58))
            sql_ += items_ ? ", '1' As IntrSerial" : serials_ ? ", LS.IntrSerial" : ", '0' As IntrSerial";
        if (ticked(59))
            sql_ += items_ ? ", '1' As SuppSerial" : serials_ ? ", LS.SuppSerial" : ", '0' As SuppSerial";
    }

    // Expression fields give their expression under their alias; parameter
    // fields give the parameter column of the table their source names, or
    // the constant "." where item labels have no such table.
    void expressionFields() {
        for (int i = kFirstExpressionField; i < kLabelFieldCount; ++i) {
            if (!ticked(i)) continue;
            const LabelField& field = kLabelFields[static_cast<size_t>(i)];
            const std::string_view kind = field.kind;
            const std::string& text = in_.expressions[static_cast<size_t>(i)];
            if (kind == "5") {
                std::string expression = text;
                // A leading '~' marks an expression meant for document labels only. It is
                // stripped, and item labels get the constant '.' instead, so "~TH.Number" gives
                // ('.') for items and the rewritten TH.Number for document lines.
                const bool documentsOnly = !expression.empty() && expression.front() == '~';
                if (documentsOnly) expression.erase(0, 1);
                if (documentsOnly && items_) expression = "'.'";
                // An empty or blank expression becomes the empty literal, so the parentheses never
                // stay empty.
                if (TrimBlanks(expression).empty()) expression = "''";
                sql_ += ", (" + jet::RewriteJetExpression(expression) + ") AS " + field.english;
            } else if (kind == "7") {
                const std::string alias = parameterAlias(text);
                // Without a usable source, the column is the constant '.' under the field's column
                // name. Otherwise the field's own column is read from the aliased table; the name
                // after the dot is not used here.
                if (alias.empty())
                    sql_ += std::string(", '.' As ") + field.column;
                else
                    sql_ += ", " + alias + "." + field.column;
            }
        }
    }

    std::string parameterAlias(const std::string& source) {
        // The source must have at least two characters with '.' second, as in "L.Weight"; anything
        // else gives no alias.
        if (source.size() < 2 || source[1] != '.') return {};
        switch (source[0]) {
            case 'I':
                // The flag is set for item labels as well, since its join needs only tItems.
                itemParams_ = true;
                return "IP";
            case 'C':
            case 'H':
                // Header and line sources exist only in document-line queries; item labels get no
                // alias and therefore the '.' constant.
                return items_ ? "" : "TH";
            case 'L':
                return items_ ? "" : "TL";
            default:
                return {};
        }
    }

    void packs() {
        if (!in_.packSplit) return;
        // Item labels have no packs, so each item counts as one pack of one; document lines read
        // the pack table that from joins.
        sql_ += items_ ? ", 1 As PackQty, 1 As PackNum" : ", TP.PackQty, TP.PackNum";
    }

    void from() {
        sql_ += " FROM (tCurrencies INNER JOIN tItems ON tCurrencies.Currency = tItems.Coin)";
        if (!items_) {
            sql_ += " , tTempDocHeaders TH, tTempDocLines TL";
            if (in_.packSplit) sql_ += " , tDocLinePacks TP";
        }
        if (itemParams_) sql_ += ", tItemPrms IP";
        if (serials_) sql_ += ", tTempLineSerials LS";
    }

    void where() {
        // The always-true first condition lets every later condition begin with " And".
        sql_ += " WHERE (1 > 0)";
        if (items_) {
            sql_ += " And tItems.PrintLabel <> 0";
        } else {
            // Only included headers and included lines are kept, each line matched to its header
            // by file and number and to its item.
            sql_ +=
                " And TL.WizFileID = TH.WizFileID And TL.HeadNumber = TH.Number And tItems.Itemkey = "
                "TL.Itemkey"
                " And (TH.Include <> 0) And (TL.Include <> 0)";
            if (in_.packSplit) sql_ += " And TP.LineRecID = TL.RecID";
        }
        if (itemParams_) sql_ += " And IP.ItemKey = tItems.ItemKey";
        if (serials_)
            sql_ +=
                " And LS.WizFileID = TL.WizFileID And LS.HeadNumber = TL.HeadNumber And LS.LineNum = "
                "TL.LineNum"
                " And LS.Include <> 0";
    }

    void orderBy() {
        // itemsOrderDir takes precedence for both query kinds; when it is empty, orderDir 1 gives
        // ASC, 2 gives DESC, and any other value no direction word. Example: orderDir 2 on
        // document lines gives " ORDER BY TL.WizFileID DESC, TL.HeadNumber DESC, TL.LineNum DESC".
        std::string direction = in_.itemsOrderDir;
        if (direction.empty()) direction = in_.orderDir == 1 ? "ASC" : in_.orderDir == 2 ? "DESC" : "";
        if (items_) {
            sql_ += in_.itemsOrderField.empty() ? " ORDER BY tItems.Itemkey " + direction
                                                : " ORDER BY " + in_.itemsOrderField + " " + direction;
            return;
        }
        const std::string lines = in_.linesOrderBy.empty() ? "TL.LineNum" : in_.linesOrderBy;
        sql_ += " ORDER BY TL.WizFileID " + direction + ", TL.HeadNumber " + direction + ", " + lines + " " +
                direction;
        // The serials and packs of one line always sort ascending, whatever direction was chosen.
        if (serials_) sql_ += ", LS.Number ASC";
        if (in_.packSplit) sql_ += ", TP.PackNum ASC";
    }

    // This is a reference to the caller's inputs, so a QueryText must not outlive them;
    // BuildLabelsQuery uses it only as a temporary.
    const LabelQueryInputs& in_;
    const bool items_;
    const bool account_;
    const bool serials_;
    const std::string keyLiteral_;
    bool itemParams_ = false;
    std::string sql_;
};

}  // namespace

std::string BuildLabelsQuery(const LabelQueryInputs& in) {
    return QueryText(in).Build();
}

}  // namespace orvi
