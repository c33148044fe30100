// The item selection form's statements over tItems: the list of items and the
// time stamp of the items a search matched, and the search conditions.
#pragma once

#include <string>

namespace orvi {

// How many items are listed at once for the text of the "items at once" box:
// a positive whole number, else 500.
int ItemsAtOnce(const std::string& text);

// The list (makeUpdate false) or the time stamp (makeUpdate true) of the items
// the filter (conditions on tItems in the local database's dialect, each
// beginning with " And ", as BuildItemsFilter and LikeCondition give them)
// matches. The list shows ticked items first, then by item code
// (sortBy 0), name (1) or marking time (2), up (sortOrder 0) or down (1), at
// most itemsNum of them; under a non-empty filter every ticked item is listed
// too. With onlyMarked only ticked items are listed. The time stamp sets
// LastUpdate to now on the items the filter matches, and on no others.
std::string BuildItemsQuery(const std::string& filter, bool onlyMarked, int sortBy, int sortOrder,
                            bool makeUpdate, const std::string& itemsNum);

// " And <field> Like '<text>'" in the local database's dialect: the text with
// its apostrophes doubled; * and ? are the wildcards, any other character
// (% and _ too) stands for itself.
std::string LikeCondition(const std::string& field, const std::string& text);

}  // namespace orvi
