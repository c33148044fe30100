/*
 * Turns Variant values, which may be Null, into trimmed text, HTML-safe text, numbers and date
 * serials. Each Nz function checks for Null first and converts only after that, so Null never
 * reaches a conversion. NzHtml reuses EscapeHtml and NzTrimStr reuses TrimBlanks. StrToDate cuts
 * the text at its slashes by character position (through Utf8ToChars) and hands the three numbers
 * to dateSerial.
 */
#include "control/data/Convert.h"

#include <algorithm>
#include <cmath>

#include "control/data/ConvertUtf8.h"

namespace orvi {

std::string TrimBlanks(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    // Empty text, or text made only of blanks, gives "" here, so find_last_not_of below always
    // finds a character.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string NzTrimStr(const Variant& value) {
    return value.isNull() ? std::string() : TrimBlanks(value.toString());
}

std::string NzHtml(const Variant& value) {
    return value.isNull() ? std::string("&nbsp;") : EscapeHtml(value.toString());
}

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

double NzDbl(const Variant& value) {
    if (value.isNull()) return 0;
    try {
        return value.toDouble();
    } catch (const VbError&) {
        return 0;
    }
}

int16_t NzInt(const Variant& value) {
    return value.isNull() ? int16_t{0} : value.toInteger();
}

std::string NzStrDef(const Variant& value, const std::string& def) {
    return value.isNull() ? def : value.toString();
}

std::string RemoveQuotes(const Variant& value) {
    if (value.isNull()) return {};
    std::string s = value.toString();
    std::erase_if(s, [](char c) { return c == '\'' || c == '"' || c == ','; });
    return s;
}

std::string ReplaceDoubleQuotes(std::string text) {
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

int16_t LimitCopies(double number) {
    const double n = roundHalfEven(number);
    // NaN fails both comparisons and also gives 999. Worked: 2.5 gives 2, -3.7 gives 4, and 1500
    // gives 999.
    if (!(n <= 999 && n >= -999)) return 999;
    return static_cast<int16_t>(std::fabs(n));
}

double StrToDate(const std::string& text) {
    const std::u32string s = Utf8ToChars(text);
    // 0-based positions: the first "/" anywhere, the first "/" from the fourth character on.
    const size_t p1 = s.find(U'/');
    // Starting the search at index 3 skips a day of one or two digits: "5/12/03" gives p1 = 1 and
    // p2 = 4, so the day is "5", the month is "12" and the year is 3, which becomes 2003.
    const size_t p2 = s.size() > 3 ? s.find(U'/', 3) : std::u32string::npos;
    const auto notADate = [&] {
        return VbError(5,
                       "Invalid procedure call: \"" + text + "\" is not a date of the form day/month/year");
    };
    if (p1 == std::u32string::npos) throw notADate();
    const auto part = [&](size_t from, size_t count) {
        return Variant(CharsToUtf8(s.substr(from, count))).toInteger();
    };
    // Without a second "/" the year is the whole text, which is not a number.
    int year = part(p2 == std::u32string::npos ? 0 : p2 + 1, std::u32string::npos);
    // This happens whenever the first slash is at index 3 or later, that is, when the day has
    // three or more characters.
    if (p2 == p1) throw notADate();  // the month would have a negative length
    const int month = part(p1 + 1, p2 - p1 - 1);
    const int day = part(0, p1);
    if (year < 80)
        year += 2000;
    else if (year < 100)
        year += 1900;
    return dateSerial(year, month, day);
}

}  // namespace orvi
