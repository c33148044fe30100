// The parts of a select statement that a bound grid needs to read its rows by
// key: the items of the select list with their result names, the FROM
// clause, and what follows it (WHERE, GROUP BY, ORDER BY, LIMIT). Only the
// top level of the statement counts: brackets, parentheses and quoted texts
// are passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvi::forms {

struct SelectItem {
    std::string expression;
    std::string name;  // the alias, or the column name of a plain column reference
};

struct SelectParts {
    std::vector<SelectItem> items;
    std::string from;  // without the word FROM
    std::string tail;  // from WHERE (or the first clause after FROM) to the end
};

// Nothing when the text is not a single select statement.
std::optional<SelectParts> SplitSelect(std::string_view sql);

}  // namespace orvi::forms
