// The scratch database of the item import, with the add-or-update queries
// that merge its tables into the items database.
#include "control/data/AttachTable.h"
#include "control/data/ItemsTableDefs.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"

namespace orvi {

namespace {

using jet::FieldDef;

// The scratch items table, keyed on ItemKey alone, so an import holds at most one row per item
// key. Unlike the four other scratch tables, its columns are spelled out here rather than taken
// from a shared shape in ItemsTableDefs.
jet::TableDef tempItems() {
    return {
        "tTempItems",
        {FieldDef::Text("ItemKey", 20),  FieldDef::Text("ItemName", 100), FieldDef::Integer("ItemSort"),
         FieldDef::Text("Filter", 7),    FieldDef::Text("Unit", 20),      FieldDef::Text("PurchaseUnit", 20),
         FieldDef::Text("Fname", 100),   FieldDef::Text("Local", 16),     FieldDef::Text("BarCode", 16),
         FieldDef::Text("Coin", 3),      FieldDef::Double("Price"),       FieldDef::Double("Weight"),
         FieldDef::Double("Volume"),     FieldDef::Date("LastUpdate"),    FieldDef::Text("Version", 50),
         FieldDef::Integer("Copies"),    FieldDef::Boolean("PrintLabel"), FieldDef::Text("SuppCatNum", 20),
         FieldDef::Double("SalPackUN"),  FieldDef::Double("PurPackUN"),   FieldDef::Boolean("IgnoreInDoc"),
         FieldDef::Text("SuppCode", 15), FieldDef::Text("SuppName", 100)},
        {{"PrimaryKey", {"ItemKey"}, true, true}}};
}

// Each scratch row updates the target row with its key and is added when
// there is none. AlterBar is not carried: kept on existing rows, Null on new.
constexpr const char* kAddUpdateAlterKeys =
    "INSERT INTO tAlterKeys (AccountKey, ItemKey, AlterNum) SELECT AccountKey, ItemKey, AlterNum FROM "
    "tTempAlterKeys WHERE true ON CONFLICT (AccountKey, ItemKey) DO UPDATE SET AccountKey = "
    "excluded.AccountKey, "
    "ItemKey = excluded.ItemKey, AlterNum = excluded.AlterNum";
// The same add-or-update as the alternate keys, on the same (AccountKey, ItemKey) key: a scratch
// row replaces Price and Coin of the matching target row. WHERE true stands between the SELECT and
// ON CONFLICT so that the ON is not read as a join condition of the SELECT.
constexpr const char* kAddUpdateAlterPrices =
    "INSERT INTO tAlterPrices (AccountKey, ItemKey, Price, Coin) SELECT AccountKey, ItemKey, Price, Coin "
    "FROM "
    "tTempAlterPrices WHERE true ON CONFLICT (AccountKey, ItemKey) DO UPDATE SET AccountKey = "
    "excluded.AccountKey, ItemKey = excluded.ItemKey, Price = excluded.Price, Coin = excluded.Coin";
// Keyed on (ItemKey, PriceList), so an item has one price per list; a scratch row overwrites Price
// and Currency of that pair.
constexpr const char* kAddUpdatePriceList =
    "INSERT INTO tPriceList (ItemKey, PriceList, Price, Currency) SELECT ItemKey, PriceList, Price, Currency "
    "FROM "
    "tTempPriceList WHERE true ON CONFLICT (ItemKey, PriceList) DO UPDATE SET ItemKey = excluded.ItemKey, "
    "PriceList = excluded.PriceList, Price = excluded.Price, Currency = excluded.Currency";
// Keyed on (FatherKey, ChildNum): the child at a given position of a father is replaced whole,
// including ChildKey. Target children that the scratch table lacks stay, because no query deletes
// them.
constexpr const char* kAddUpdateItemTree =
    "INSERT INTO tItemTree (FatherKey, ChildNum, TreeType, FatherQty, ChildKey, ChildQty, ChildPrice) SELECT "
    "FatherKey, ChildNum, TreeType, FatherQty, ChildKey, ChildQty, ChildPrice FROM tTempItemTree WHERE true "
    "ON "
    "CONFLICT (FatherKey, ChildNum) DO UPDATE SET FatherKey = excluded.FatherKey, ChildNum = "
    "excluded.ChildNum, "
    "TreeType = excluded.TreeType, FatherQty = excluded.FatherQty, ChildKey = excluded.ChildKey, ChildQty = "
    "excluded.ChildQty, ChildPrice = excluded.ChildPrice";

}  // namespace

// Returns whatever CreateLocalDatabase returns for the new scratch database at TempItemsPath.
std::string CreateTempItemsDB(const std::string& TempItemsPath, const std::string& ItemsPath) {
    return CreateLocalDatabase(TempItemsPath, [&](jet::Database& db) {
        // The four shared shapes give the scratch tables the same columns and keys as their
        // items-database namesakes, only under tTemp names, so the column lists of the queries fit
        // both sides.
        for (const auto& t :
             {tempItems(), AlterKeysTable("tTempAlterKeys"), AlterPricesTable("tTempAlterPrices"),
              PriceListTable("tTempPriceList"), ItemTreeTable("tTempItemTree")}) {
            db.CreateTable(t);
        }
        // Attaching the target tables of ItemsPath lets one stored query read a scratch table and
        // write its target. tItems is attached too, although no query here writes it.
        for (const char* t : {"tItems", "tAlterKeys", "tAlterPrices", "tPriceList", "tItemTree"}) {
            AttachTable(db, ItemsPath, t);
        }
        // The queries are only stored here, not run; when and in what order they run is left to
        // their caller.
        db.CreateQueryDef("qAddUpdateAlterKeys", kAddUpdateAlterKeys);
        db.CreateQueryDef("qAddUpdateAlterPrices", kAddUpdateAlterPrices);
        db.CreateQueryDef("qAddUpdatePriceList", kAddUpdatePriceList);
        db.CreateQueryDef("qAddUpdateItemTree", kAddUpdateItemTree);
    });
}

}  // namespace orvi
