/*
 * Turns an expression in the engine's syntax into SQLite SQL in a single left-to-right scan,
 * copying anything it does not recognise unchanged. String literals, date literals between #
 * signs, bracketed names, the & operator and words are each taken whole. The only state carried
 * from one token to the next is the last word seen, which decides whether the next string literal
 * is a Like pattern. Date literals go through dateLiteral and timeOfDay to a day serial, and Like
 * patterns go through likePattern.
 */
#include "platform/jet/Rewrite.h"

#include <cctype>
#include <cstdlib>

#include "platform/jet/Schema.h"
#include "platform/jet/Session.h"
#include "platform/variant/Variant.h"

namespace orvi::jet {

namespace {

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// A Like pattern in the engine's wildcards, as an SQLite pattern; sets
// escaped when a literal % or _ had to be escaped.
std::string likePattern(std::string_view body, bool& escaped) {
    std::string out;
    for (char c : body) {
        if (c == '*')
            out += '%';
        else if (c == '?')
            out += '_';
        else if (c == '%' || c == '_' || c == '\\') {
            // The backslash is escaped as well, because the ESCAPE '\' clause added for the
            // pattern would otherwise read a literal backslash as an escape; for example 50%*
            // becomes 50\%%.
            out += '\\';
            out += c;
            escaped = true;
        } else
            out += c;
    }
    return out;
}

// The time of a date literal: h:mm[:ss], then AM or PM when the clock is
// of twelve hours (12 AM is midnight); anything else makes no time.
bool timeOfDay(std::string_view text, int& h, int& mi, int& s) {
    const std::string t(detail::TrimBlanks(text));
    int used = 0;
    if (std::sscanf(t.c_str(), "%d:%d%n", &h, &mi, &used) < 2) return false;
    int more = 0;
    if (std::sscanf(t.c_str() + used, ":%d%n", &s, &more) >= 1) used += more;
    const std::string_view marker = detail::TrimBlanks(std::string_view(t).substr(static_cast<size_t>(used)));
    if (marker.empty()) return true;
    const bool pm = detail::EqualNoCase(marker, "PM");
    if (!pm && !detail::EqualNoCase(marker, "AM")) return false;
    // With a marker, only hours 1 to 12 are accepted: 12:30 AM gives hour 0 and 1:05 PM gives 13.
    // Without a marker, the hour is left for dateLiteral to range-check.
    if (h < 1 || h > 12) return false;
    h = h % 12 + (pm ? 12 : 0);
    return true;
}

// #m/d/yyyy[ h:mm[:ss][ AM|PM]]# or #yyyy-mm-dd# as a day serial.
bool dateLiteral(std::string_view body, double& serial) {
    int a = 0, b = 0, c = 0, h = 0, mi = 0, s = 0;
    std::string text(detail::TrimBlanks(body));
    char sep1 = 0, sep2 = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c%d%n", &a, &sep1, &b, &sep2, &c, &consumed) < 5) return false;
    // Both separators must be the same, so 1/2-2020 makes no date.
    if (sep1 != sep2 || (sep1 != '/' && sep1 != '-')) return false;
    std::string rest = text.substr(static_cast<size_t>(consumed));
    if (!detail::TrimBlanks(rest).empty() && !timeOfDay(rest, h, mi, s)) return false;
    int year, month, day;
    // A first part above 31 can only be a year, which selects the yyyy-mm-dd order. Otherwise the
    // order is m/d/y and a two-digit year is windowed: 1/15/29 is 2029 and 1/15/30 is 1930.
    if (a > 31) {
        year = a, month = b, day = c;
    } else {
        month = a, day = b, year = c;
        if (year >= 0 && year < 30)
            year += 2000;
        else if (year >= 30 && year < 100)
            year += 1900;
    }
    // Parts out of their range make no date: the text stays as typed.
    auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    // Because || stops at the first failure, daysInMonth is reached only after the month has
    // passed its check, so it never sees a month outside 1 to 12.
    if (!within(year, 100, 9999) || !within(month, 1, 12) || !within(day, 1, daysInMonth(year, month)) ||
        !within(h, 0, 23) || !within(mi, 0, 59) || !within(s, 0, 59)) {
        return false;
    }
    serial = dateSerial(year, month, day) + timeSerial(h, mi, s);
    return true;
}

}  // namespace

std::string RewriteJetExpression(std::string_view e) {
    std::string out;
    std::string lastWord;
    size_t i = 0;
    while (i < e.size()) {
        const char c = e[i];
        if (c == '\'' || c == '"') {
            // A string literal; "" or '' inside stands for the quote itself.
            std::string body;
            size_t j = i + 1;
            // The scan stops at the first lone quote. An unclosed literal runs to the end of the
            // expression, and i then moves past the end, which ends the loop.
            for (; j < e.size(); ++j) {
                if (e[j] == c) {
                    if (j + 1 < e.size() && e[j + 1] == c) {
                        body += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                body += e[j];
            }
            // lastWord survives blanks but not other characters, so x NOT LIKE 'a*' has its
            // pattern converted while x LIKE ('a*') does not.
            if (detail::EqualNoCase(lastWord, "LIKE")) {
                bool escaped = false;
                out += QuoteText(likePattern(body, escaped));
                if (escaped) out += " ESCAPE '\\'";
            } else {
                out += QuoteText(body);
            }
            lastWord.clear();
            i = j + 1;
            continue;
        }
        if (c == '#') {
            const size_t close = e.find('#', i + 1);
            double serial = 0;
            // A # with no closing # sign, or with text that is not a valid date, falls through and
            // is copied as an ordinary character.
            if (close != std::string_view::npos && dateLiteral(e.substr(i + 1, close - i - 1), serial)) {
                out += formatVbNumber(serial);
                i = close + 1;
                continue;
            }
        }
        if (c == '[') {
            // The bracketed name is copied with its brackets, so nothing inside it is rewritten;
            // an unclosed [ takes the rest of the expression.
            const size_t close = e.find(']', i + 1);
            const size_t end = close == std::string_view::npos ? e.size() : close + 1;
            out += e.substr(i, end - i);
            lastWord.clear();
            i = end;
            continue;
        }
        if (c == '&') {
            out += "||";
            ++i;
            continue;
        }
        // Only a non-digit can start a word, so the digits of a number pass through one at a time
        // in the final branch and clear lastWord.
        if (isWordChar(c) && !std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < e.size() && isWordChar(e[j])) ++j;
            std::string word(e.substr(i, j - i));
            size_t k = j;
            while (k < e.size() && e[k] == ' ') ++k;
            // Blanks may sit before the parenthesis, so Left (x, 2) becomes Left$ (x, 2).
            const bool call = k < e.size() && e[k] == '(';
            // A word touching a dot is part of a qualified name, so T.True stays a field reference
            // instead of becoming -1.
            const bool qualified = (i > 0 && e[i - 1] == '.') || (j < e.size() && e[j] == '.');
            if (!qualified && detail::EqualNoCase(word, "True"))
                out += "-1";
            else if (!qualified && detail::EqualNoCase(word, "False"))
                out += "0";
            else if (call && (detail::EqualNoCase(word, "Left") || detail::EqualNoCase(word, "Right")))
                out += word + "$";
            else
                out += word;
            lastWord = word;
            i = j;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) lastWord.clear();
        out += c;
        ++i;
    }
    return out;
}

}  // namespace orvi::jet
