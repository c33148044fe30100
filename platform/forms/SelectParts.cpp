/*
 * Splits a SELECT text without a full parser. topLevel walks the characters and passes each
 * position outside quotes, brackets and parentheses to a callback, and wordAt tests for a keyword
 * at that position. SplitSelect uses one walk to find FROM and the first clause keyword after it,
 * and a second walk to cut the select list at top-level commas. makeItem runs a third walk on each
 * item to find its alias. A text that is declined yields nothing rather than partial parts.
 */
#include "platform/forms/SelectParts.h"

#include <cctype>

namespace orvi::forms {

namespace {

// Bytes of 0x80 and above count as word characters, so UTF-8 letters inside a name never end a
// word.
bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// The keyword must be passed in upper case; the text is upper-cased byte by byte. A word character
// on either side rejects the match, so FROM inside MY_FROM or FROMAGE does not count.
bool wordAt(std::string_view sql, size_t i, std::string_view word) {
    if (i + word.size() > sql.size()) return false;
    if (i > 0 && isWordChar(sql[i - 1])) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(sql[i + k])) != word[k]) return false;
    return i + word.size() == sql.size() || !isWordChar(sql[i + word.size()]);
}

// Positions at the top level of the statement, each given to the visitor;
// quoted texts, quoted names and parenthesised parts are skipped.
template <class F>
void topLevel(std::string_view sql, F&& visit) {
    int depth = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // An opening quote or bracket skips ahead to its closer, and the outer ++i then steps past
        // it. An unclosed quote runs to the end of the text, so no later position is visited.
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            for (++i; i < sql.size() && sql[i] != close; ++i) {
            }
            continue;
        }
        if (c == '(') {
            ++depth;
            continue;
        }
        if (c == ')') {
            --depth;
            continue;
        }
        // A visitor that returns false ends the walk at once.
        if (depth == 0 && !visit(i)) return;
    }
}

// Removes only one layer of brackets, double quotes or backticks; single quotes are kept.
std::string unquote(std::string s) {
    if (s.size() >= 2 && ((s.front() == '[' && s.back() == ']') || (s.front() == '"' && s.back() == '"') ||
                          (s.front() == '`' && s.back() == '`')))
        return s.substr(1, s.size() - 2);
    return s;
}

// "t.price * 2 AS total" gives the expression t.price * 2 and the name total. "t.[UnitPrice]" has
// no alias but is plain, so its name is UnitPrice. "a + b" is not plain and gets an empty name.
SelectItem makeItem(const std::string& text) {
    SelectItem item;
    // An alias: the last top-level "AS".
    size_t as = std::string::npos;
    topLevel(text, [&](size_t i) {
        // Each top-level AS overwrites the position, so the last one is kept. An AS inside
        // CAST(...) is nested and never seen.
        if (wordAt(text, i, "AS")) as = i;
        return true;
    });
    if (as != std::string::npos) {
        item.expression = trim(std::string_view(text).substr(0, as));
        // as + 2 skips the two letters of AS.
        item.name = unquote(trim(std::string_view(text).substr(as + 2)));
        return item;
    }
    item.expression = trim(text);
    // A plain column reference, perhaps qualified: its name is the last part.
    bool plain = true;
    for (char c : item.expression)
        if (!isWordChar(c) && c != '.' && c != '[' && c != ']' && c != '"') plain = false;
    if (plain) {
        const auto dot = item.expression.rfind('.');
        item.name = unquote(dot == std::string::npos ? item.expression : item.expression.substr(dot + 1));
    }
    return item;
}

}  // namespace

std::optional<SelectParts> SplitSelect(std::string_view sql) {
    const std::string text = trim(sql);
    // The text is trimmed first, so leading spaces are allowed, and index 6 below falls just after
    // SELECT.
    if (!wordAt(text, 0, "SELECT")) return std::nullopt;
    size_t from = std::string::npos, tail = std::string::npos;
    bool bad = false;
    // Until the first clause keyword after FROM, a top-level ';' marks the text as declined.
    // Before FROM is found, nothing but FROM is looked for.
    topLevel(text, [&](size_t i) {
        if (text[i] == ';') bad = true;
        if (from == std::string::npos) {
            if (wordAt(text, i, "FROM")) from = i;
            return true;
        }
        // GROUP and ORDER are matched on their own, so the tail starts at the keyword and keeps
        // the BY that follows.
        for (std::string_view w : {"WHERE", "GROUP", "ORDER", "LIMIT", "HAVING", "UNION", "WINDOW"})
            if (wordAt(text, i, w)) {
                tail = i;
                return false;
            }
        return true;
    });
    if (bad || from == std::string::npos) return std::nullopt;
    SelectParts parts;
    std::string list = text.substr(6, from - 6);
    // A DISTINCT list is not split; the whole statement is declined.
    if (wordAt(trim(list), 0, "DISTINCT")) return std::nullopt;
    size_t start = 0;
    // Commas inside function calls or quotes are skipped by topLevel, so COUNT(a, b) stays one
    // item.
    topLevel(list, [&](size_t i) {
        if (list[i] == ',') {
            parts.items.push_back(makeItem(list.substr(start, i - start)));
            start = i + 1;
        }
        return true;
    });
    // The last item has no comma after it, so it is added after the walk. An empty list still
    // yields one item with an empty expression and name.
    parts.items.push_back(makeItem(list.substr(start)));
    const size_t fromEnd = tail == std::string::npos ? text.size() : tail;
    // from + 4 skips the letters of FROM.
    parts.from = trim(std::string_view(text).substr(from + 4, fromEnd - from - 4));
    if (tail != std::string::npos) parts.tail = trim(std::string_view(text).substr(tail));
    return parts;
}

}  // namespace orvi::forms
