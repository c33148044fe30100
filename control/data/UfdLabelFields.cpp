/*
 * Picks the user fields for one table prefix out of the card's label field rows, and checks that
 * each plain expression is a column name before it can reach a company query.
 */
#include "control/data/UfdLabelFields.h"

#include <cctype>

#include "control/data/Convert.h"
#include "control/data/OperationError.h"

namespace orvi {

namespace {

// Rows before this index are never examined, whatever their tick or kind.
constexpr size_t kFirstUserField = 55;
constexpr size_t kMaxExpression = 250;

// True for a letter or underscore followed only by letters, digits and underscores, so "H1_x"
// passes while "1x", "a.b" and "" fail.
bool isColumnName(const std::string& s) {
    if (s.empty()) return false;
    const auto first = static_cast<unsigned char>(s[0]);
    if (!std::isalpha(first) && s[0] != '_') return false;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_') return false;
    }
    return true;
}

}  // namespace

std::vector<UfdLabelField> CollectUFDLabelFields(const std::vector<UfdLabelFieldRow>& rows, char prefix) {
    std::vector<UfdLabelField> out;
    const std::string head{prefix, '.'};
    for (size_t i = kFirstUserField; i < rows.size(); ++i) {
        const UfdLabelFieldRow& r = rows[i];
        if (!r.Ticked || r.Tag != "7") continue;
        const std::string e = TrimBlanks(r.Expression);
        // On a text shorter than two characters the compare returns nonzero, so an expression such
        // as "H" is skipped rather than thrown for.
        if (e.compare(0, 2, head) != 0) continue;
        // Cuts the prefix and keeps up to 250 characters. "H.(SELECT ...)" keeps the parenthesised
        // sub-select, while "H." alone leaves an empty text, which throws.
        std::string expr = e.substr(2, kMaxExpression);
        if (expr.empty() || (expr[0] != '(' && !isColumnName(expr)))
            throw OptionsError("txtFldExpr_" + std::to_string(i),
                               "Not a column name: " + e + " (" + r.Caption + ")");
        out.push_back({std::move(expr), r.Caption});
    }
    return out;
}

}  // namespace orvi
