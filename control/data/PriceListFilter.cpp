/*
 * Turns the ExcludePL option text into a kind and a list of whole numbers, then turns that into an
 * SQL condition on a price-list column. A list with any malformed item comes back with valid
 * false, and PriceListFilter then adds no condition at all.
 */
#include "control/data/PriceListFilter.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "control/data/Convert.h"

namespace orvi {

PriceListExclusion ParseExcludePL(std::string_view text) {
    PriceListExclusion x;
    if (text.empty()) return x;
    if (text == "All") {
        x.kind = PriceListExclusion::Kind::All;
        return x;
    }
    std::string_view list = text;
    x.kind = PriceListExclusion::Kind::AllBut;
    // The size must exceed 5: "Only:" alone stays AllBut with the list "Only:", which is not a
    // number and so is refused.
    if (text.size() > 5 && text.substr(0, 5) == "Only:") {
        x.kind = PriceListExclusion::Kind::Only;
        list = text.substr(5);
    }
    size_t start = 0;
    // Runs while start <= size, so a trailing comma yields an empty last item: "1,3," is refused
    // as a whole.
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        const std::string item = TrimBlanks(
            list.substr(start, comma == std::string_view::npos ? list.size() - start : comma - start));
        int value = 0;
        const char* first = item.data();
        const char* last = item.data() + item.size();
        const bool digits =
            !item.empty() && std::all_of(item.begin() + (item[0] == '-' ? 1 : 0), item.end(),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        auto [ptr, ec] = std::from_chars(first, last, value);
        // Overflow such as "99999999999" fails from_chars. Any bad item resets the whole result,
        // so the numbers taken before it are dropped too.
        if (!digits || ec != std::errc() || ptr != last) {
            x = PriceListExclusion{};
            x.valid = false;
            return x;
        }
        x.lists.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return x;
}

std::string PriceListFilter(const PriceListExclusion& exclusion, std::string_view column) {
    using Kind = PriceListExclusion::Kind;
    if (!exclusion.valid || exclusion.kind == Kind::None) return {};
    const std::string col(column);
    // Price-list numbers are compared as less than 0, so a non-negative number never passes and
    // every list is left out.
    if (exclusion.kind == Kind::All) return " AND " + col + " < 0";
    std::string list;
    // Joins the numbers with commas: Only with [1,3] on column PL gives " AND PL In (1,3)".
    for (int n : exclusion.lists) list += (list.empty() ? "" : ",") + std::to_string(n);
    return " AND " + col + (exclusion.kind == Kind::Only ? " In (" : " Not In (") + list + ")";
}

}  // namespace orvi
