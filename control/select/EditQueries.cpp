/*
 * Builds the SELECT statements of the item editor and the alternate keys editor. Field and sort
 * indexes pass through fixed name tables, so only listed column names enter the SQL text, while
 * typed values go in through LikeCondition or jet::QuoteText.
 */
#include "control/select/EditQueries.h"

#include "control/select/ItemsQuery.h"
#include "platform/jet/Schema.h"

namespace orvi {

namespace {

// Any index outside the table, -1 included, gives nullptr, which callers take as no filter or the
// default order.
const char* itemField(int index) {
    static const char* const names[] = {"ItemKey", "ItemName", "BarCode"};
    return index >= 0 && index < 3 ? names[index] : nullptr;
}

const char* altField(int index) {
    static const char* const names[] = {"AccountKey", "ItemKey", "AlterNum", "AlterBar"};
    return index >= 0 && index < 4 ? names[index] : nullptr;
}

}  // namespace

std::string SqlText(const std::string& text) {
    return jet::QuoteText(text);
}

std::string BuildEditItemsQuery(int searchBy, const std::string& value, int sortBy, int sortOrder) {
    std::string q = "SELECT ItemKey, ItemName, Unit, BarCode, Price FROM tItems Where (1>0)";
    if (const char* field = itemField(searchBy); field && !value.empty())
        q += LikeCondition(field, "*" + value + "*");
    if (const char* field = itemField(sortBy)) {
        q += std::string(" Order By ") + field;
        if (sortOrder == 1) q += " DESC";
    } else {
        q += " Order By ItemKey";
    }
    return q;
}

std::string BuildAlterKeysQuery(const std::array<AltFilter, 2>& filters, int sortBy, int sortOrder) {
    // The always-true (1>0) lets every filter be added as an And clause, whether or not another
    // came before it.
    std::string q = "Select AccountKey, ItemKey, AlterNum, AlterBar From tAlterKeys Where (1>0)";
    for (const AltFilter& f : filters)
        if (const char* field = altField(f.field); field && !f.value.empty())
            q += std::string(" And ") + field + " = " + SqlText(f.value);
    if (const char* field = altField(sortBy)) {
        q += std::string(" Order By ") + field;
        if (sortOrder == 1) q += " DESC";
        // ItemKey breaks ties; with sortBy 1 the statement orders by ItemKey twice.
        q += ", ItemKey";
    } else {
        q += " Order By AccountKey, ItemKey";
    }
    return q;
}

}  // namespace orvi
