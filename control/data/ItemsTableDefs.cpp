/*
 * Builds the shared table shapes, each under a name the caller gives and with a two-column primary
 * key, and the twelve PRM parameter fields. All twelve field names come from one zero-padded
 * format. PrmFieldOfText maps typed text to one of those names, or to empty when it names none.
 */
#include "control/data/ItemsTableDefs.h"

#include <cmath>
#include <cstdio>

#include "platform/variant/Variant.h"

namespace orvi {

using jet::FieldDef;

namespace {

// The number of parameter fields: PrmFields builds this many, and PrmFieldOfText checks against
// it.
constexpr int kPrmFields = 12;

}  // namespace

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
    for (int i = 1; i <= kPrmFields; ++i) out.push_back(FieldDef::Text(PrmFieldName(i), 100));
    return out;
}

std::string PrmFieldName(int n) {
    char name[16];
    // %02d pads to two digits: 3 gives PRM03 and 12 gives PRM12.
    std::snprintf(name, sizeof name, "PRM%02d", n);
    return name;
}

std::string PrmFieldOfText(const std::string& text) {
    double number = 0;
    // Text that parseVbNumber rejects names no field.
    if (!parseVbNumber(text, number)) return {};
    // Basic's two-digit format rounds a half away from zero (2.5 gives 03).
    number = std::round(number);
    // The range is checked after rounding: 0.5 rounds to 1 and passes, while 12.5 rounds to 13 and
    // fails.
    if (number < 1 || number > kPrmFields) return {};
    return PrmFieldName(static_cast<int>(number));
}

}  // namespace orvi
