// The price lists an information page leaves out, from the start-up option
// ExcludePL, and the SQL condition that applies them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvi {

// The price lists an information page is not to show, from the start-up
// option ExcludePL: "" shows all, "All" none, "Only:1,3" only those, "2,5"
// all but those. The lists must be whole numbers separated by commas (blanks
// allowed); anything else is refused (valid false) rather than put into SQL.
struct PriceListExclusion {
    enum class Kind { None, All, Only, AllBut } kind = Kind::None;
    std::vector<int> lists;
    bool valid = true;
};
PriceListExclusion ParseExcludePL(std::string_view text);

// The condition, beginning with " AND ", that applies the exclusion to a
// price-list number column; empty when nothing is excluded. An invalid option
// shows every list, as an empty one does.
std::string PriceListFilter(const PriceListExclusion& exclusion, std::string_view column);

}  // namespace orvi
