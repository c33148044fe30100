/*
 * Reads items from OITM, narrowed by key range, frozen flag, an ignore field and an optional
 * document scope. It upserts them into tItems, and their user-field values into tItemPrms, of the
 * local database. buildQueries forms a count and an item query that share one FROM/WHERE tail;
 * Columns finds each column's position once. Each row then binds a parameter list, in kItemFields
 * order, to one prepared upsert; a Null parameter keeps the stored value through coalesce. The
 * loop runs under a KeptTransaction that is committed after it ends. Any failure after the option
 * check becomes an OperationError naming the last item code.
 */
#include "control/import/ImportItemsFromSBO.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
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

// The currency an item gets when its price list has none.
constexpr const char* kNoCurrency = "\u00A6";

// Price and currency are correlated sub-selects on ITM1, so an item with no row for the list still
// comes back, with Nulls. List 2 with suffix "2" gives ItemPrice2 and ItemCurrency2.
std::string priceColumns(int16_t list, const std::string& suffix) {
    const std::string n = std::to_string(list);
    return ", (SELECT Price FROM ITM1 WHERE ITM1.ItemCode = OITM.ItemCode AND PriceList = " + n +
           ") AS ItemPrice" + suffix +
           ", (SELECT Currency FROM ITM1 WHERE ITM1.ItemCode = OITM.ItemCode AND " + "PriceList = " + n +
           ") AS ItemCurrency" + suffix;
}

ItemImportQueries buildQueries(const ItemImportOptions& o, const ado::Connection& connection,
                               const CompanySource& src) {
    std::string where;
    // Every condition starts with " And" and follows "(1 > 0)", so any subset of them can be
    // appended; the keys pass through textLiteral.
    if (!o.fromKey.empty()) where += " And OITM.ItemCode >= " + connection.textLiteral(o.fromKey);
    if (!o.toKey.empty()) where += " And OITM.ItemCode <= " + connection.textLiteral(o.toKey);
    if (!o.readFrozen) where += " And OITM.FrozenFor = 'N'";
    // In Filtering mode only items whose ignore field is greater than '' are read. In Reading mode
    // the items are kept and marked in the row loop.
    if (o.ignoreByField == IgnoreByField::Filtering) where += " And OITM." + o.ignoreField + " > ''";
    const std::string tables = " FROM OITM" + src.tables;
    const std::string tail = tables + " WHERE (1 > 0)" + where + src.join;

    ItemImportQueries q;
    // The count uses Count(Distinct ...) over the same tail as the item query, so it matches the
    // distinct rows that RowProgress walks.
    q.count = "SELECT Count(Distinct OITM.ItemCode) As ItemCount" + tail;
    std::string s =
        "SELECT Distinct OITM.ItemCode, OITM.ItemName, OITM.ItmsGrpCod, OITM.FrgnName, OITM.BuyUnitMsr, "
        "OITM.CodeBars, OITM.SuppCatNum, OITM.SalPackUN, OITM.PurPackUN, OITM.CardCode, OITM.SalUnitMsr";
    // Copies is either the stock on hand or the fixed number written into the query as a literal.
    s += o.copiesSource == CopiesSource::OnHand ? ", OITM.OnHand As Copies"
                                                : ", " + std::to_string(o.copies) + " As Copies";
    if (o.propertyGroup) s += ", OITM.QryGroup" + std::to_string(*o.propertyGroup) + " As IgnInDoc";
    if (o.readVersion) s += ", OITM.SWW";
    for (const UfdLabelField& f : o.userFields) {
        const bool subSelect = !f.Expression.empty() && f.Expression.front() == '(';
        s += ", " + std::string(subSelect ? "" : "OITM.") + f.Expression + " As " + f.Caption;
    }
    s += priceColumns(o.priceList, "");
    if (o.price2) s += priceColumns(*o.price2, "2");
    if (o.price3) s += priceColumns(*o.price3, "3");
    if (o.readSupplier)
        s += ", OITM.CardCode As SuppCode, (SELECT CardName FROM OCRD C WHERE C.CardCode = OITM.CardCode) AS "
             "SuppName";
    q.items = s + tail + " Order By OITM.ItemCode";
    return q;
}

// Every field of tItems the import writes, in the order of the statement's
// parameters. A Null parameter leaves the stored value (or the new row's
// default) as it is: that is how "written only when not empty" is kept.
constexpr const char* kItemFields[] = {
    "ItemKey",  "ItemName", "Fname", "ItemSort",  "Unit",      "BarCode",     "SuppCatNum",
    "Copies",   "Price",    "Coin",  "SalPackUN", "PurPackUN", "IgnoreInDoc", "Local",
    "CardCode", "Price2",   "Coin2", "Price3",    "Coin3",     "SuppCode",    "SuppName"};

// fields[0] is the conflict key and is left out of SET; every other field takes
// coalesce(excluded.x, x). For {ItemKey, A, B} this gives "INSERT INTO t (ItemKey, A, B) VALUES
// (?1, ?2, ?3) ON CONFLICT (ItemKey) DO UPDATE SET A = coalesce(excluded.A, A), B =
// coalesce(excluded.B, B)".
std::string upsertSql(const std::string& table, const std::vector<std::string>& fields) {
    std::string names, params, sets;
    for (size_t i = 0; i < fields.size(); ++i) {
        names += (i ? ", " : "") + fields[i];
        params += (i ? ", ?" : "?") + std::to_string(i + 1);
        if (i)
            sets += std::string(i > 1 ? ", " : "") + fields[i] + " = coalesce(excluded." + fields[i] + ", " +
                    fields[i] + ")";
    }
    return "INSERT INTO " + table + " (" + names + ") VALUES (" + params + ") ON CONFLICT (" + fields[0] +
           ") DO UPDATE SET " + sets;
}

Variant textOrNull(const std::string& s) {
    // A blank text becomes Null, so a blank company value does not overwrite a stored one.
    return s.empty() ? Variant::null() : Variant(s);
}

// The number of copies from a company value: whole (halves to even), 0 to 10000.
int16_t copiesOf(const Variant& v) {
    // Under the default rounding mode nearbyint takes halves to even: 2.5 gives 2 and 3.5 gives 4.
    // The clamp turns -3 into 0 and 12000 into 10000, which keeps the value within int16_t.
    const double n = std::nearbyint(NzDbl(v));
    return static_cast<int16_t>(std::clamp(n, 0.0, 10000.0));
}

double packUnits(const Variant& v, bool read) {
    // Unread or Null pack units give 1; a stored 0 stays 0.
    if (!read || v.isNull()) return 1;
    return NzDbl(v);
}

std::string currencyOf(const Variant& v) {
    const std::string c = NzTrimStr(v);
    // A blank currency becomes kNoCurrency, so the currency fields are never written as Null.
    return c.empty() ? kNoCurrency : c;
}

// Positions of the item query's columns.
struct Columns {
    int code, name, group, foreign, buyUnit, codeBars, suppCat, salPack, purPack, cardCode, salUnit, copies;
    std::optional<int> ignInDoc, sww, price2, currency2, price3, currency3, suppCode, suppName;
    int price, currency, ignoreField;
    std::vector<std::pair<int, std::string>> userFields;  // column, parameter field

    // Positions are looked up by name once, so each row reads its fields by index. The optional
    // ones stay empty when their option is off, and they are then bound as Null.
    Columns(const ado::Recordset& rs, const ItemImportOptions& o) {
        code = ColumnOf(rs, "ItemCode");
        name = ColumnOf(rs, "ItemName");
        group = ColumnOf(rs, "ItmsGrpCod");
        foreign = ColumnOf(rs, "FrgnName");
        buyUnit = ColumnOf(rs, "BuyUnitMsr");
        codeBars = ColumnOf(rs, "CodeBars");
        suppCat = ColumnOf(rs, "SuppCatNum");
        salPack = ColumnOf(rs, "SalPackUN");
        purPack = ColumnOf(rs, "PurPackUN");
        cardCode = ColumnOf(rs, "CardCode");
        salUnit = ColumnOf(rs, "SalUnitMsr");
        copies = ColumnOf(rs, "Copies");
        price = ColumnOf(rs, "ItemPrice");
        currency = ColumnOf(rs, "ItemCurrency");
        // Any ignoreField other than "SuppCatNum" makes Reading mode test the CodeBars column.
        ignoreField = o.ignoreField == "SuppCatNum" ? suppCat : codeBars;
        if (o.propertyGroup) ignInDoc = ColumnOf(rs, "IgnInDoc");
        if (o.readVersion) sww = ColumnOf(rs, "SWW");
        if (o.price2) price2 = ColumnOf(rs, "ItemPrice2"), currency2 = ColumnOf(rs, "ItemCurrency2");
        if (o.price3) price3 = ColumnOf(rs, "ItemPrice3"), currency3 = ColumnOf(rs, "ItemCurrency3");
        if (o.readSupplier) suppCode = ColumnOf(rs, "SuppCode"), suppName = ColumnOf(rs, "SuppName");
        for (const UfdLabelField& f : o.userFields)
            userFields.emplace_back(ColumnOf(rs, f.Caption), f.Caption);
    }
};

// The parameter fields the user fields fill, each once, upper case.
std::vector<std::string> prmFields(const ItemImportOptions& o) {
    // Captions are upper-cased and kept at their first occurrence, so "prm01" and "PRM01" fill one
    // tItemPrms column. Their order is the order of the parameters that follow ItemKey.
    std::vector<std::string> out;
    for (const UfdLabelField& f : o.userFields) {
        std::string name = f.Caption;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    return out;
}

}  // namespace

ItemImportQueries BuildItemImportQueries(const ItemImportOptions& options, const ado::Connection& connection,
                                         const DocScope* scope) {
    // The scope may be null; it is passed on to CompanySource, which supplies the extra tables and
    // the join text used in the tail.
    return buildQueries(options, connection, CompanySource::Of("OITM", false, scope));
}

void ImportItemsFromSBO(const ItemImportOptions& o, const std::string& connString, const std::string& dbPath,
                        Progress& progress, const DocScope* scope) {
    // The check runs before the try, so an option error goes up unwrapped and before any
    // connection opens.
    CheckItemImportOptions(o);
    std::string code;
    try {
        progress.Fraction(0);
        jet::Database db = jet::Database::Open(dbPath);
        ado::Connection connection = OpenCompanyConnection(connString, 60);
        const ItemImportQueries q = BuildItemImportQueries(o, connection, scope);
        const int64_t count = connection.openRecordset(q.count).field("ItemCount").toLong();
        ado::Recordset rs = connection.openRecordset(q.items);
        const Columns col(rs, o);

        LocalStatement items(db, upsertSql("tItems", {std::begin(kItemFields), std::end(kItemFields)}));
        const std::vector<std::string> prms = prmFields(o);
        std::optional<LocalStatement> itemPrms;
        // The tItemPrms statement is prepared only when there are user fields.
        if (!prms.empty()) {
            std::vector<std::string> fields{"ItemKey"};
            fields.insert(fields.end(), prms.begin(), prms.end());
            itemPrms.emplace(db, upsertSql("tItemPrms", fields));
        }

        KeptTransaction kept(db);
        RowProgress rows(progress, count);
        for (; !rs.eof(); rs.moveNext()) {
            code = NzTrimStr(rs.field(col.code));
            // A row with a blank code writes nothing but is still counted for progress.
            if (!code.empty()) {
                const auto v = [&](int c) -> const Variant& { return rs.field(c); };
                const auto text = [&](int c) { return textOrNull(NzTrimStr(v(c))); };
                Variant ignore = Variant::null();
                if (col.ignInDoc) {
                    const std::string flag = NzTrimStr(v(*col.ignInDoc));
                    // propertyByFlag decides which flag means "ignore": with it, "Y" sets true;
                    // without it, "N" does. Either way a boolean is bound, so the group flag
                    // always overwrites the stored value.
                    ignore = Variant(o.propertyByFlag ? flag == "Y" : flag == "N");
                }
                if (o.ignoreByField == IgnoreByField::Reading) {
                    const Variant& f = v(col.ignoreField);
                    // An empty ignore field forces true over the group flag; a non-empty one
                    // leaves the flag, or Null.
                    if (f.isNull() || f.toString().empty()) ignore = Variant(true);
                }
                const bool frgn = o.useForeignName;
                // The order must match kItemFields: ItemName takes the foreign name when
                // useForeignName is set, and ItemSort takes the group. Copies, Price, Coin and the
                // pack units are never Null, so they always overwrite; Local takes SWW.
                items.Run({Variant(code),
                           text(frgn ? col.foreign : col.name),
                           text(col.foreign),
                           Variant(NzInt(v(col.group))),
                           text(o.unitFromSales ? col.salUnit : col.buyUnit),
                           text(col.codeBars),
                           text(col.suppCat),
                           Variant(copiesOf(v(col.copies))),
                           Variant(NzDbl(v(col.price))),
                           Variant(currencyOf(v(col.currency))),
                           Variant(packUnits(v(col.salPack), o.readPackUnits)),
                           Variant(packUnits(v(col.purPack), o.readPackUnits)),
                           ignore,
                           col.sww ? text(*col.sww) : Variant::null(),
                           text(col.cardCode),
                           col.price2 ? Variant(NzDbl(v(*col.price2))) : Variant::null(),
                           col.currency2 ? Variant(currencyOf(v(*col.currency2))) : Variant::null(),
                           col.price3 ? Variant(NzDbl(v(*col.price3))) : Variant::null(),
                           col.currency3 ? Variant(currencyOf(v(*col.currency3))) : Variant::null(),
                           col.suppCode ? text(*col.suppCode) : Variant::null(),
                           col.suppName ? text(*col.suppName) : Variant::null()});
                if (itemPrms) {
                    // The last non-empty value of a field wins, as when each is stored in turn.
                    std::map<std::string, std::string> values;
                    for (size_t i = 0; i < col.userFields.size(); ++i) {
                        const std::string value = NzTrimStr(v(col.userFields[i].first));
                        std::string name = col.userFields[i].second;
                        std::transform(name.begin(), name.end(), name.begin(),
                                       [](unsigned char c) { return std::toupper(c); });
                        if (!value.empty()) values[name] = value;
                    }
                    std::vector<Variant> bound{Variant(code)};
                    for (const std::string& f : prms)
                        bound.push_back(values.count(f) ? Variant(values[f]) : Variant::null());
                    itemPrms->RunAll(bound);
                }
            }
            // A true result from Row() ends the loop; the rows written up to then are still
            // committed.
            if (rows.Row()) break;
        }
        kept.Commit();
    } catch (const std::exception& e) {
        // code lives outside the try, so the title names the item being handled when the failure
        // came.
        throw OperationError("Error while reading items: " + code, e.what());
    }
    // The bar is reset only after a run without failure.
    progress.Fraction(0);
}

}  // namespace orvi
