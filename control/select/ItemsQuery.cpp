/*
 * Builds the Jet statements of the item selection form over tItems. BuildItemsQuery assembles
 * either the listing SELECT or the UPDATE that time-stamps LastUpdate from the same WHERE clause,
 * ItemsAtOnce turns the box text into the LIMIT, and LikeCondition makes one search condition for
 * the filter passed in.
 */
#include "control/select/ItemsQuery.h"

#include <cctype>
#include <charconv>

#include "platform/jet/Rewrite.h"
#include "platform/jet/Schema.h"

namespace orvi {

// Whitespace is trimmed, then the rest must parse whole as an int: " 20 " gives 20, while "20x",
// "0", "-5" (caught by the leading-digit check), an empty box or a number beyond int's range give
// 500.
int ItemsAtOnce(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, n);
    if (b == e || ec != std::errc() || end != text.data() + e || n < 1 ||
        !std::isdigit(static_cast<unsigned char>(text[b])))
        return 500;
    return n;
}

std::string BuildItemsQuery(const std::string& filter, bool onlyMarked, int sortBy, int sortOrder,
                            bool makeUpdate, const std::string& itemsNum) {
    std::string q =
        makeUpdate ? "UPDATE tItems SET LastUpdate = (Date() + Time())"
                   : "SELECT ItemKey, PrintLabel, Copies, ItemName, BarCode, Price, SuppCatNum FROM tItems";
    q += " WHERE tItems.ItemKey > ''";
    if (onlyMarked) q += " And PrintLabel <> 0";
    if (!filter.empty()) {
        q += filter;
        // Ticked items stay listed whatever the filter; the time stamp goes to
        // the matched items only, so that the marking order is kept.
        if (!makeUpdate) q += " Or PrintLabel <> 0";
    }
    // The UPDATE stops here, because ORDER BY and LIMIT belong to the listing only.
    if (makeUpdate) return q;
    const char* order = sortBy == 1   ? "tItems.ItemName"
                        : sortBy == 2 ? "tItems.LastUpdate"
                                      : "tItems.Itemkey";
    // PrintLabel always sorts ascending and sortOrder reaches only the second key; any sortBy
    // other than 1 or 2 sorts by key, and any sortOrder other than 1 is ASC.
    q += std::string(" ORDER BY tItems.PrintLabel, ") + order + (sortOrder == 1 ? " DESC" : " ASC");
    q += " LIMIT " + std::to_string(ItemsAtOnce(itemsNum));
    return q;
}

std::string LikeCondition(const std::string& field, const std::string& text) {
    return jet::RewriteJetExpression(" And " + field + " Like " + jet::QuoteText(text));
}

}  // namespace orvi
