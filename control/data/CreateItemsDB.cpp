// The items database in its first generation; UpgradeItemsDB adds the rest.
#include "control/data/ItemsTableDefs.h"
#include "control/data/LocalDbCreators.h"
#include "control/data/LocalDbFiles.h"

namespace orvi {

namespace {

using jet::FieldDef;

// Item master table, one row per ItemKey through its key index; the selection queries below read
// its Copies and PrintLabel.
jet::TableDef items() {
    return {
        "tItems",
        {FieldDef::Text("ItemKey", 20), FieldDef::Text("ItemName", 100), FieldDef::Integer("ItemSort"),
         FieldDef::Text("Filter", 7),   FieldDef::Text("Unit", 30),      FieldDef::Text("PurchaseUnit", 30),
         FieldDef::Text("Fname", 100),  FieldDef::Text("Local", 20),     FieldDef::Text("BarCode", 20),
         FieldDef::Text("Coin", 3),     FieldDef::Double("Price"),       FieldDef::Double("Weight"),
         FieldDef::Double("Volume"),    FieldDef::Date("LastUpdate"),    FieldDef::Text("Version", 50),
         FieldDef::Integer("Copies"),   FieldDef::Boolean("PrintLabel"), FieldDef::Text("SuppCatNum", 20),
         FieldDef::Double("SalPackUN"), FieldDef::Double("PurPackUN"),   FieldDef::Boolean("IgnoreInDoc")},
        {{"PrimaryKey", {"ItemKey"}, true, true}}};
}

// Per-account settings, one row per AccountKey.
jet::TableDef accountDef() {
    return {"tAccountDef",
            {FieldDef::Text("AccountKey", 15), FieldDef::Integer("PriceList"),
             FieldDef::Text("LabelName", 50), FieldDef::Boolean("Include")},
            {{"PrimaryKey", {"AccountKey"}, true, true}}};
}

}  // namespace

// Creates the file through CreateLocalDatabase and returns its result; the callback fills the new
// database with five tables and three saved queries.
std::string CreateItemsDB(const std::string& ItemsDBFile) {
    return CreateLocalDatabase(ItemsDBFile, [](jet::Database& db) {
        // The definitions of tAlterKeys, tAlterPrices and tPriceList come from ItemsTableDefs; the
        // other two are defined above.
        for (const auto& t : {items(), AlterKeysTable("tAlterKeys"), AlterPricesTable("tAlterPrices"),
                              accountDef(), PriceListTable("tPriceList")})
            db.CreateTable(t);
        // The ascending sort on PrintLabel puts marked items (-1) before unmarked ones (0), with
        // each group ordered by key.
        db.CreateQueryDef(
            "qSelectItems",
            "SELECT ItemKey, ItemName, Copies, PrintLabel FROM tItems ORDER BY tItems.PrintLabel, "
            "tItems.Itemkey");
        // True is -1: marked items are those whose flag is not 0.
        db.CreateQueryDef(
            "qSelectMarkedItems",
            "SELECT ItemKey, ItemName, Copies, PrintLabel FROM tItems Where PrintLabel <> 0 ORDER BY "
            "tItems.PrintLabel, tItems.Itemkey");
        // Every item, ordered by key, with its unit, bar code and price.
        db.CreateQueryDef(
            "qEditItems",
            "SELECT ItemKey, ItemName, Unit, BarCode, Price FROM tItems ORDER BY tItems.Itemkey");
    });
}

}  // namespace orvi
