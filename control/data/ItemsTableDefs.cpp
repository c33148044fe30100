#include "control/data/ItemsTableDefs.h"

namespace orvi {

using jet::FieldDef;

jet::TableDef AlterKeysTable(std::string name) {
    return {std::move(name),
            {FieldDef::Text("AccountKey", 15), FieldDef::Text("ItemKey", 20), FieldDef::Text("AlterNum", 20),
             FieldDef::Text("AlterBar", 20)},
            {{"PrimaryKey", {"AccountKey", "ItemKey"}, true, true}}};
}

jet::TableDef AlterPricesTable(std::string name) {
    return {std::move(name),
            {FieldDef::Text("AccountKey", 15), FieldDef::Text("ItemKey", 20), FieldDef::Double("Price"),
             FieldDef::Text("Coin", 3)},
            {{"PrimaryKey", {"AccountKey", "ItemKey"}, true, true}}};
}

jet::TableDef PriceListTable(std::string name) {
    return {std::move(name),
            {FieldDef::Text("ItemKey", 20), FieldDef::Integer("PriceList"), FieldDef::Double("Price"),
             FieldDef::Text("Currency", 3)},
            {{"PrimaryKey", {"ItemKey", "PriceList"}, true, true}}};
}

jet::TableDef ItemTreeTable(std::string name) {
    return {std::move(name),
            {FieldDef::Text("FatherKey", 20), FieldDef::Long("ChildNum"), FieldDef::Text("TreeType", 1),
             FieldDef::Double("FatherQty"), FieldDef::Text("ChildKey", 20), FieldDef::Double("ChildQty"),
             FieldDef::Double("ChildPrice")},
            {{"PrimaryKey", {"FatherKey", "ChildNum"}, true, true}}};
}

std::vector<FieldDef> PrmFields() {
    std::vector<FieldDef> out;
    for (int i = 1; i <= 12; ++i)
        out.push_back(FieldDef::Text(std::string("PRM") + (i < 10 ? "0" : "") + std::to_string(i), 100));
    return out;
}

}  // namespace orvi
