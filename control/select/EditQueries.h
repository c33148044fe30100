// The statements of the item editor and of the alternate keys editor: a list
// of tItems or tAlterKeys filtered by the user's values and sorted by the
// chosen field. Typed values enter the statement quoted, never as SQL.
#pragma once

#include <array>
#include <string>

namespace orvi {

// Items: the value is looked for anywhere in the field chosen by searchBy
// (0 ItemKey, 1 ItemName, 2 BarCode; -1 none), its * and ? being wildcards;
// an empty value or no field lists every item. sortBy -1 orders by ItemKey,
// else by the field of that index, descending with sortOrder 1.
std::string BuildEditItemsQuery(int searchBy, const std::string& value, int sortBy, int sortOrder);

// Alternate keys: each of the two filters (field index 0 AccountKey,
// 1 ItemKey, 2 AlterNum, 3 AlterBar; -1 none) with a non-empty value keeps
// the rows whose field equals the value exactly. sortBy -1 orders by
// AccountKey, ItemKey, else by that field (descending with sortOrder 1),
// then ItemKey.
struct AltFilter {
    int field = -1;
    std::string value;
};
std::string BuildAlterKeysQuery(const std::array<AltFilter, 2>& filters, int sortBy, int sortOrder);

// The text as a quoted literal of the local database's dialect.
std::string SqlText(const std::string& text);

}  // namespace orvi
