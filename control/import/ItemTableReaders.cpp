#include "control/import/ItemTableReaders.h"

#include <functional>
#include <vector>

#include "control/data/ConnString.h"
#include "control/data/Convert.h"
#include "control/data/OperationError.h"
#include "control/import/CompanyColumns.h"
#include "control/import/CompanySource.h"
#include "control/import/LocalStatement.h"
#include "control/import/RowProgress.h"
#include "platform/jet/Database.h"

namespace orvi {

namespace {

// A row of the company query, by the member's columns.
using Row = std::vector<Variant>;

struct Member {
    const char* target;
    std::vector<const char*> fields;   // the scratch table's, in the order the mapping gives them
    std::vector<const char*> columns;  // the query's, in the order the mapping reads them
    // The count and row queries for a range and a road.
    std::function<std::pair<std::string, std::string>(const std::string& range, const CompanySource&)>
        queries;
    const char* rangeColumn;
    bool withCard;
    // The row test and mapping: false leaves the row out.
    std::function<bool(const Row& in, Row& out)> map;
    // The error title, from the row being read (empty before the first).
    std::function<std::string(const Row& in)> title;
    // The position (in columns and in fields alike) of the code whose rows
    // make one whole, or -1: a whole cut short by a stop is left out.
    int wholeBy = -1;
};

std::string code(const Variant& v) {
    const std::string c = NzTrimStr(v);
    return c.empty() ? c : ReplaceDoubleQuotes(c);
}

// The count and row query of a member over one company table: the head, the
// road's tables, the range and the road's join; the row query ends with the tail.
auto familyQueries(const char* countHead, const char* rowHead, const char* rowTail) {
    return [=](const std::string& range, const CompanySource& src) {
        const std::string rest = src.tables + " WHERE (1 > 0)" + range + src.join;
        return std::make_pair(countHead + rest, rowHead + rest + rowTail);
    };
}

const Member kAlterKeys{
    "tTempAlterKeys",
    {"AccountKey", "ItemKey", "AlterNum"},
    {"CardCode", "ItemCode", "AlterItem"},
    familyQueries("SELECT Count(Distinct OSCN.ItemCode) As ItemCount FROM OSCN",
                  "SELECT Distinct OSCN.CardCode, OSCN.ItemCode, MIN(OSCN.Substitute) AS AlterItem FROM OSCN",
                  " GROUP BY OSCN.CardCode, OSCN.ItemCode ORDER BY OSCN.CardCode, OSCN.ItemCode"),
    "OSCN.ItemCode",
    true,
    [](const Row& in, Row& out) {
        const std::string card = code(in[0]), item = code(in[1]);
        if (card.empty() || item.empty()) return false;
        const std::string alter = NzTrimStr(in[2]);
        out = {Variant(card), Variant(item), Variant(alter.empty() ? std::string("?") : alter)};
        return true;
    },
    [](const Row& in) {
        return "Error while reading alter. keys:" + (in.empty() ? "" : code(in[1])) + "," +
               (in.empty() ? "" : code(in[0]));
    }};

const Member kAlterPrices{
    "tTempAlterPrices",
    {"AccountKey", "ItemKey", "Price", "Coin"},
    {"CardCode", "ItemCode", "Price", "Currency"},
    familyQueries("SELECT Count(Distinct OSPP.ItemCode) As ItemCount FROM OSPP",
                  "SELECT Distinct OSPP.CardCode, OSPP.ItemCode, OSPP.Price, OSPP.Currency FROM OSPP",
                  " ORDER BY OSPP.CardCode, OSPP.ItemCode"),
    "OSPP.ItemCode",
    true,
    [](const Row& in, Row& out) {
        const std::string card = NzTrimStr(in[0]), item = code(in[1]);
        if (card.empty() || item.empty()) return false;
        const std::string coin = NzTrimStr(in[3]);
        out = {Variant(card), Variant(item), in[2].isNull() ? Variant::null() : Variant(in[2].toDouble()),
               coin.empty() ? Variant::null() : Variant(coin)};
        return true;
    },
    [](const Row&) { return std::string("Error while reading alter. prices"); }};

const Member kPriceLists{
    "tTempPriceList",
    {"ItemKey", "PriceList", "Price", "Currency"},
    {"ItemCode", "PriceList", "Price", "Currency"},
    familyQueries("SELECT Count(ITM1.ItemCode) As ItemCount FROM ITM1",
                  "SELECT Distinct ITM1.ItemCode, ITM1.PriceList, ITM1.Price, ITM1.Currency FROM ITM1",
                  " ORDER BY ITM1.ItemCode, ITM1.PriceList"),
    "ITM1.ItemCode",
    false,
    [](const Row& in, Row& out) {
        const std::string item = code(in[0]);
        const int16_t list = NzInt(in[1]);
        if (item.empty() || list == 0) return false;
        const std::string currency = in[3].isNull() ? std::string() : in[3].toString();
        out = {Variant(item), Variant(list), Variant(NzDbl(in[2])),
               Variant(currency.empty() ? std::string("?") : currency)};
        return true;
    },
    [](const Row&) { return std::string("Error while reading price lists"); }};

const Member kItemTrees{
    "tTempItemTree",
    {"FatherKey", "ChildNum", "TreeType", "FatherQty", "ChildKey", "ChildQty", "ChildPrice"},
    {"Code", "ChildNum", "TreeType", "Qauntity", "ChildCode", "Quantity", "Price"},
    [](const std::string& range, const CompanySource&) {
        const std::string q =
            " FROM OITT, ITT1 WHERE OITT.Code = ITT1.Father And OITT.TreeType <> 'T'" + range;
        return std::make_pair("SELECT Count(ITT1.Code) As ItemCount" + q,
                              "SELECT OITT.Code, OITT.TreeType, OITT.Qauntity, ITT1.ChildNum, ITT1.Code AS "
                              "ChildCode, ITT1.Quantity, ITT1.Price" +
                                  q + " ORDER BY OITT.Code, ITT1.ChildNum");
    },
    "OITT.Code",
    false,
    [](const Row& in, Row& out) {
        const std::string father = code(in[0]), child = code(in[4]);
        if (father.empty() || child.empty()) return false;
        out = {Variant(father), in[1], in[2], in[3], Variant(child), in[5], in[6]};
        return true;
    },
    [](const Row& in) {
        return "Error while reading trees:" + (in.empty() ? "" : code(in[0])) + "," +
               (in.empty() ? "" : code(in[4]));
    },
    // The merge replaces every component of a father read: a father read in
    // part would lose the components after the stop.
    0};

// After a stop on row `last`: when the next row has the same whole code (or
// cannot be read), the rows of that code appended so far are taken out.
void dropCutWhole(const Member& m, jet::Database& db, ado::Recordset& rs, const std::vector<int>& cols,
                  const Row& last) {
    const std::string whole = code(last[static_cast<size_t>(m.wholeBy)]);
    if (whole.empty()) return;
    bool cut = true;
    try {
        rs.moveNext();
        cut = !rs.eof() && code(rs.field(cols[static_cast<size_t>(m.wholeBy)])) == whole;
    } catch (const std::exception&) {
        // Whether the whole was complete cannot be known: it is left out.
    }
    if (!cut) return;
    LocalStatement drop(db, std::string("DELETE FROM ") + m.target + " WHERE " +
                                m.fields[static_cast<size_t>(m.wholeBy)] + " = ?1");
    drop.Run({Variant(whole)});
}

void readTable(const Member& m, const std::string& fromKey, const std::string& toKey,
               const std::string& connString, const std::string& tempItemsPath, Progress& progress,
               const DocScope* scope) {
    Row in;
    try {
        progress.Fraction(0);
        jet::Database db = jet::Database::Open(tempItemsPath);
        ado::Connection connection = OpenCompanyConnection(connString, 60);
        std::string range;
        if (!fromKey.empty())
            range += std::string(" And ") + m.rangeColumn + " >= " + connection.textLiteral(fromKey);
        if (!toKey.empty())
            range += std::string(" And ") + m.rangeColumn + " <= " + connection.textLiteral(toKey);
        const std::string itemTable =
            std::string(m.rangeColumn).substr(0, std::string(m.rangeColumn).find('.'));
        const auto [countSql, rowSql] = m.queries(range, CompanySource::Of(itemTable, m.withCard, scope));
        const int64_t count = connection.openRecordset(countSql).field("ItemCount").toLong();
        ado::Recordset rs = connection.openRecordset(rowSql);
        std::vector<int> cols;
        for (const char* c : m.columns) cols.push_back(ColumnOf(rs, c));

        std::string names, params;
        for (size_t i = 0; i < m.fields.size(); ++i) {
            names += std::string(i ? ", " : "") + m.fields[i];
            params += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        LocalStatement append(
            db, std::string("INSERT INTO ") + m.target + " (" + names + ") VALUES (" + params + ")");
        KeptTransaction kept(db);
        RowProgress rows(progress, count);
        Row out;
        for (; !rs.eof(); rs.moveNext()) {
            in.clear();
            for (int c : cols) in.push_back(rs.field(c));
            if (m.map(in, out)) append.RunAll(out);
            if (rows.Row()) {
                if (m.wholeBy >= 0) dropCutWhole(m, db, rs, cols, in);
                break;
            }
        }
        kept.Commit();
    } catch (const std::exception& e) {
        throw OperationError(m.title(in), e.what());
    }
    progress.Fraction(0);
}

}  // namespace

void ReadSBOAlterKeys(const std::string& fromKey, const std::string& toKey, const std::string& connString,
                      const std::string& tempItemsPath, Progress& progress, const DocScope* scope) {
    readTable(kAlterKeys, fromKey, toKey, connString, tempItemsPath, progress, scope);
}

void ReadSBOAlterPrices(const std::string& fromKey, const std::string& toKey, const std::string& connString,
                        const std::string& tempItemsPath, Progress& progress, const DocScope* scope) {
    readTable(kAlterPrices, fromKey, toKey, connString, tempItemsPath, progress, scope);
}

void ImportPriceLists(const std::string& fromKey, const std::string& toKey, const std::string& connString,
                      const std::string& tempItemsPath, Progress& progress, const DocScope* scope) {
    readTable(kPriceLists, fromKey, toKey, connString, tempItemsPath, progress, scope);
}

void ImportItemTrees(const std::string& fromKey, const std::string& toKey, const std::string& connString,
                     const std::string& tempItemsPath, Progress& progress) {
    readTable(kItemTrees, fromKey, toKey, connString, tempItemsPath, progress, nullptr);
}

}  // namespace orvi
