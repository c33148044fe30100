/*
 * Formats a Variant as text by a format pattern. VbFormat splits the pattern into
 * semicolon-separated sections and picks one path. Numeric or date values may match a named format
 * such as Fixed, Short Date or Yes/No. Otherwise a first section holding date or time letters goes
 * to formatDate, and other numbers go to formatNumber, which hands patterns with an exponent to
 * formatScientific. Every call to formatNumber and formatScientific is given a value that is not
 * negative; the caller adds any sign.
 */
#include "platform/jet/VbFormat.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/jet/Session.h"

namespace orvi::jet {

namespace {

// Indexed by month - 1; kDays is indexed by weekday, 0 being Sunday.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Left-pads with zeros and never cuts: pad(7, 2) is "07", and pad(123, 2) is "123".
std::string pad(int v, int width) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

// Splits at semicolons outside double quotes, and quotes stay in the text. A backslash is kept
// together with the character after it, so "\;" stays inside its section. There is always at least
// one section; "0;;" gives three, the last two empty.
std::vector<std::string> sections(std::string_view p) {
    std::vector<std::string> out(1);
    bool inQuote = false;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '"') inQuote = !inQuote;
        if (c == '\\' && i + 1 < p.size()) {
            out.back() += c;
            out.back() += p[++i];
            continue;
        }
        if (c == ';' && !inQuote) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

// True when any of d, m, y, h, n, s, w or q, in either case, appears outside quotes and not after
// a backslash; "#,##0.00" is numeric, but unquoted literal text such as "0 days" also makes a date
// pattern.
bool isDatePattern(std::string_view p) {
    bool inQuote = false;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '"') inQuote = !inQuote;
        if (inQuote) continue;
        if (c == '\\') {
            ++i;
            continue;
        }
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'w' || l == 'q')
            return true;
    }
    return false;
}

// The AM/PM or A/P marker at the start of p, or empty.
std::string_view clockMarker(std::string_view p) {
    // Only these four exact spellings match, so "Am/Pm" is read as ordinary letters.
    for (std::string_view m : {"AM/PM", "am/pm", "A/P", "a/p"})
        if (p.substr(0, m.size()) == m) return m;
    return {};
}

std::string formatDate(double serial, std::string_view p) {
    const CivilDate d = civilFromSerial(serial);
    // The day's own serial: before day 0 the fraction counts forward from
    // midnight, so the floor of the serial would be the day before.
    const double day = dateSerial(d.year, d.month, d.day);
    // Day 0 gives fmod(6, 7) = 6, Saturday. Day -7 gives fmod(-1, 7) = -1, which + 7 and % 7 turn
    // into 6, so negative serials keep the weekly cycle.
    const int weekday =
        static_cast<int>(std::fmod(day + 6.0, 7.0) + 7) % 7;  // 0 Sunday; day 0 was a Saturday
    const int dayOfYear = static_cast<int>(day - dateSerial(d.year, 1, 1)) + 1;
    std::string out;
    bool afterHour = false;
    bool twelveHour = false;
    // A clock marker anywhere in the pattern makes every hour 12-hour, even one written before the
    // marker.
    for (size_t i = 0; i < p.size(); ++i) twelveHour = twelveHour || !clockMarker(p.substr(i)).empty();
    for (size_t i = 0; i < p.size();) {
        const char c = p[i];
        const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The run counts repeats of the letter in either case, so "Mmm" is a run of three.
        size_t run = 1;
        while (i + run < p.size() && std::tolower(static_cast<unsigned char>(p[i + run])) == l) ++run;
        if (c == '"') {
            size_t close = p.find('"', i + 1);
            // An unclosed quote takes the rest of the pattern as literal text; i then passes the
            // end and the loop stops.
            if (close == std::string_view::npos) close = p.size();
            out += p.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (c == '\\' && i + 1 < p.size()) {
            out += p[i + 1];
            i += 2;
            continue;
        }
        if (const std::string_view marker = clockMarker(p.substr(i)); !marker.empty()) {
            // The marker's case is the case of the text it shows.
            const bool am = d.hour < 12;
            const bool upper = marker[0] == 'A';
            if (marker.size() == 5)
                out += upper ? (am ? "AM" : "PM") : (am ? "am" : "pm");
            else
                out += upper ? (am ? "A" : "P") : (am ? "a" : "p");
            i += marker.size();
            continue;
        }
        switch (l) {
            case 'd':
                if (run == 1)
                    out += std::to_string(d.day);
                else if (run == 2)
                    out += pad(d.day, 2);
                else
                    out += run == 3 ? std::string(kDays[weekday]).substr(0, 3) : kDays[weekday];
                afterHour = false;
                break;
            case 'm':
                // An m right after an hour, with only ':' or ' ' between, is the minute, so "h:mm"
                // shows hour and minute. "hh-mm" shows the month, because the default branch
                // clears afterHour for any other literal. mmm and longer are always month names.
                if (afterHour && run <= 2) {
                    out += run == 1 ? std::to_string(d.minute) : pad(d.minute, 2);
                } else if (run == 1)
                    out += std::to_string(d.month);
                else if (run == 2)
                    out += pad(d.month, 2);
                else
                    out += run == 3 ? std::string(kMonths[d.month - 1]).substr(0, 3) : kMonths[d.month - 1];
                afterHour = false;
                break;
            case 'y':
                // y alone is the day of the year, yy the year's last two
                // digits, yyyy the year.
                if (run >= 4)
                    out += std::to_string(d.year);
                else if (run >= 2)
                    out += pad(d.year % 100, 2) + (run == 3 ? std::to_string(dayOfYear) : "");
                else
                    out += std::to_string(dayOfYear);
                afterHour = false;
                break;
            case 'w': {
                // w is the weekday (1 Sunday), ww the week of the year, the
                // week holding 1 January being the first.
                const int jan1 = (weekday - (dayOfYear - 1) % 7 + 7) % 7;
                out +=
                    run == 1 ? std::to_string(weekday + 1) : std::to_string((dayOfYear + jan1 - 1) / 7 + 1);
                afterHour = false;
                break;
            }
            case 'q':
                // Quarter of the year: November gives 10 / 3 + 1 = 4.
                out += std::to_string((d.month - 1) / 3 + 1);
                afterHour = false;
                break;
            case 'h': {
                int h = d.hour;
                // In 12-hour form, midnight and noon show as 12 and 13:00 shows as 1.
                if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
                out += run == 1 ? std::to_string(h) : pad(h, 2);
                afterHour = true;
                break;
            }
            case 'n':
                out += run == 1 ? std::to_string(d.minute) : pad(d.minute, 2);
                afterHour = false;
                break;
            case 's':
                out += run == 1 ? std::to_string(d.second) : pad(d.second, 2);
                afterHour = false;
                break;
            default:
                // Any other character is copied run times; ':' and ' ' leave afterHour unchanged.
                out.append(run, c);
                if (c != ':' && c != ' ') afterHour = afterHour && c == ':';
                break;
        }
        i += run;
    }
    return out;
}

// Inserts a comma before every third digit counted from the right: "1234567" gives "1,234,567",
// and "123" stays as it is.
std::string groupThousands(const std::string& digits) {
    std::string out;
    int n = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (n && n % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++n;
    }
    return out;
}

// Declared ahead because formatScientific formats its mantissa through formatNumber, which in turn
// calls formatScientific.
std::string formatNumber(double v, std::string_view p);

// Where a pattern asks for scientific notation (E-, E+, e-, e+ after a digit
// placeholder), the position of the E; npos otherwise.
size_t exponentAt(std::string_view p) {
    // digit stays false until a 0 or # has been seen, so an E in leading literal text is not an
    // exponent. An unclosed quote means there is no exponent. "0.00E+00" gives 4.
    bool digit = false;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (p[i] == '"') {
            const size_t close = p.find('"', i + 1);
            if (close == std::string_view::npos) return std::string_view::npos;
            i = close;
            continue;
        }
        if (p[i] == '\\') {
            ++i;
            continue;
        }
        digit = digit || p[i] == '0' || p[i] == '#';
        if (digit && (p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-')) return i;
    }
    return std::string_view::npos;
}

// A value (not negative) in scientific notation: the mantissa keeps as many
// whole digits as its pattern has placeholders, the exponent at least as
// many digits as its zeros; E+ shows the sign of every exponent, E- only a
// minus.
std::string formatScientific(double v, std::string_view p, size_t e) {
    const std::string_view mantissa = p.substr(0, e);
    const bool plus = p[e + 1] == '+';
    size_t end = e + 2;
    int expZeros = 0;
    while (end < p.size() && (p[end] == '0' || p[end] == '#')) expZeros += p[end++] == '0';
    const size_t dot = mantissa.find('.');
    int whole = 0, maxFrac = 0;
    for (size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] != '0' && mantissa[i] != '#') continue;
        if (dot == std::string_view::npos || i < dot)
            ++whole;
        else
            ++maxFrac;
    }
    whole = std::max(whole, 1);
    // Take 12345 with "0.00E+00": whole is 1, maxFrac 2, and the exponent is floor(4.09) = 4. Then
    // 123 is below 1000, so nothing carries, and the mantissa 1.2345 prints as "1.23", giving
    // "1.23E+04". Zero keeps exponent 0.
    int exponent = v > 0 ? static_cast<int>(std::floor(std::log10(v))) - (whole - 1) : 0;
    // Rounding the mantissa may carry into one more whole digit (9.996 as
    // 10.00): the exponent then grows by one.
    if (v > 0 &&
        std::round(v / std::pow(10.0, exponent) * std::pow(10.0, maxFrac)) >= std::pow(10.0, whole + maxFrac))
        ++exponent;
    const double m = v > 0 ? v / std::pow(10.0, exponent) : 0;
    // The exponent is padded to the number of zeros after its sign; a # there is consumed but adds
    // no digit.
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < expZeros) digits.insert(digits.begin(), '0');
    const std::string sign = exponent < 0 ? "-" : plus ? "+" : "";
    // Text after the exponent is literal, as text before the digits is.
    return formatNumber(m, mantissa) + p[e] + sign + digits + formatNumber(0, p.substr(end));
}

std::string formatNumber(double v, std::string_view p) {
    if (const size_t e = exponentAt(p); e != std::string_view::npos) return formatScientific(v, p, e);
    // Literal text before the first and after the last digit placeholder.
    std::string prefix, suffix, body;
    size_t first = std::string_view::npos, last = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '0' || p[i] == '#') {
            if (first == std::string_view::npos) first = i;
            last = i;
        }
    }
    auto literal = [](std::string_view s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '"') continue;
            if (s[i] == '\\' && i + 1 < s.size()) {
                out += s[++i];
                continue;
            }
            out += s[i];
        }
        return out;
    };
    if (first == std::string_view::npos) return literal(p);
    prefix = literal(p.substr(0, first));
    body = std::string(p.substr(first, last - first + 1));
    suffix = literal(p.substr(last + 1));
    // Any % in the pattern scales the value by 100; the % itself comes out as part of the literal
    // prefix or suffix.
    const bool percent = p.find('%') != std::string_view::npos;
    if (percent) v *= 100;
    const size_t dot = body.find('.');
    // Only the digits, the dot and the comma flag of the body shape the output; other characters
    // between the first and last placeholder are not shown.
    const std::string intPart = body.substr(0, dot);
    const std::string fracPart = dot == std::string::npos ? "" : body.substr(dot + 1);
    int minInt = 0;
    for (char c : intPart) minInt += c == '0';
    int minFrac = 0, maxFrac = 0;
    for (char c : fracPart) {
        if (c == '0')
            ++minFrac, ++maxFrac;
        else if (c == '#')
            ++maxFrac;
    }
    const bool thousands = intPart.find(',') != std::string::npos;
    // Half away from zero, on the decimal value the digits show; a value
    // too large to have a fraction in a double is whole already.
    const double shown = std::fabs(v) * std::pow(10.0, maxFrac);
    // The 4 * DBL_EPSILON nudge lets decimal halves stored just below the half round up: 1.005
    // with "0.00" gives 100.49999999999999, which the nudge lifts past 100.5, so the result is 101
    // and "1.01".
    const double rounded = shown >= 0x1p53 ? shown : std::round(shown * (1 + 4 * DBL_EPSILON));
    if (!std::isfinite(rounded)) return prefix + formatVbNumber(std::fabs(v)) + suffix;
    // The digits of the whole number rounded, of any size; the last maxFrac
    // of them are the fraction.
    std::string digits(static_cast<size_t>(std::snprintf(nullptr, 0, "%.0f", rounded)), '0');
    std::snprintf(digits.data(), digits.size() + 1, "%.0f", rounded);
    if (static_cast<int>(digits.size()) <= maxFrac)
        digits.insert(0, static_cast<size_t>(maxFrac) + 1 - digits.size(), '0');
    std::string intDigits = digits.substr(0, digits.size() - static_cast<size_t>(maxFrac));
    std::string frac = digits.substr(intDigits.size());
    // A lone zero whole part is dropped so that "#.##" shows 0.5 as ".5"; the minInt zeros restore
    // it, so "0.##" shows "0.5".
    if (intDigits == "0") intDigits.clear();
    while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(intDigits.begin(), '0');
    if (thousands) intDigits = groupThousands(intDigits);
    while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
    std::string out = intDigits;
    // With no fraction digits left and no required zeros, the dot is dropped: 2 with "0.#" shows
    // "2".
    if (dot != std::string::npos && (!frac.empty() || minFrac > 0))
        out += "." + frac;
    else if (dot != std::string::npos && frac.empty() && fracPart.empty())
        out += ".";
    return prefix + out + suffix;
}

// Matches the name case-insensitively against a fixed set and sets known to false when none
// matches. The numeric names format the magnitude and prepend "-" for a negative value.
std::string formatNamed(const Variant& v, std::string_view name, bool& known) {
    known = true;
    auto is = [&](std::string_view n) { return detail::EqualNoCase(name, n); };
    if (is("General Number")) return formatVbNumber(v.toDouble());
    if (is("Fixed"))
        return formatNumber(v.toDouble() < 0 ? -v.toDouble() : v.toDouble(), "0.00")
            .insert(0, v.toDouble() < 0 ? "-" : "");
    if (is("Standard"))
        return formatNumber(std::fabs(v.toDouble()), "#,##0.00").insert(0, v.toDouble() < 0 ? "-" : "");
    if (is("Percent"))
        return formatNumber(std::fabs(v.toDouble()), "0.00%").insert(0, v.toDouble() < 0 ? "-" : "");
    if (is("Short Date")) return formatDate(v.toDate(), "dd/mm/yyyy");
    if (is("Long Date")) return formatDate(v.toDate(), "dddd, mmmm d, yyyy");
    if (is("Scientific"))
        return formatNumber(std::fabs(v.toDouble()), "0.00E+00").insert(0, v.toDouble() < 0 ? "-" : "");
    if (is("Medium Date")) return formatDate(v.toDate(), "dd-mmm-yy");
    if (is("Medium Time")) return formatDate(v.toDate(), "hh:nn AM/PM");
    if (is("Short Time")) return formatDate(v.toDate(), "hh:nn");
    if (is("Long Time")) return formatDate(v.toDate(), "hh:nn:ss");
    if (is("General Date")) return Variant::date(v.toDate()).toString();
    if (is("Yes/No")) return v.toBool() ? "Yes" : "No";
    if (is("True/False")) return v.toBool() ? "True" : "False";
    if (is("On/Off")) return v.toBool() ? "On" : "Off";
    known = false;
    return {};
}

}  // namespace

Variant VbFormat(const Variant& value, std::string_view pattern) {
    const auto parts = sections(pattern);
    // Null uses a fourth section when there is one, formatted with 0, so it is usually literal:
    // with "0;(0);0;-" Null gives "-". Without it the result stays Null.
    if (value.isNull()) {
        if (parts.size() >= 4) return Variant(formatNumber(0, parts[3]));
        return Variant::null();
    }
    if (pattern.empty()) return Variant(value.isEmpty() ? std::string() : value.toString());
    bool known = false;
    // Named formats are tried only for values that look numeric or are dates, and only against the
    // whole pattern, not a single section.
    if (value.looksNumeric() || value.type() == Variant::Type::Date) {
        std::string named = formatNamed(value, pattern, known);
        if (known) return Variant(named);
    }
    // Only the first section decides whether this is a date pattern; a value that has no date
    // reading comes back as its text.
    if (isDatePattern(parts[0])) {
        double serial;
        try {
            serial = value.toDate();
        } catch (const VbError&) {
            return Variant(value.toString());
        }
        return Variant(formatDate(serial, parts[0]));
    }
    if (!value.looksNumeric()) return Variant(value.toString());
    const double d = value.toDouble();
    // A nonempty second or third section formats negatives or zero on its own and is given the
    // magnitude, so that section supplies any sign or brackets; an empty one falls back to the
    // first section.
    if (d < 0 && parts.size() >= 2 && !parts[1].empty()) return Variant(formatNumber(-d, parts[1]));
    if (d == 0 && parts.size() >= 3 && !parts[2].empty()) return Variant(formatNumber(0, parts[2]));
    std::string s = formatNumber(std::fabs(d), parts[0]);
    // A negative number that rounds to zero digits keeps no sign.
    bool nonZero = false;
    // -0.004 with "0.00" prints "0.00" with no minus, because no digit 1 to 9 appears in the
    // result.
    for (char c : s) nonZero = nonZero || (c >= '1' && c <= '9');
    if (d < 0 && nonZero) s.insert(0, "-");
    return Variant(s);
}

}  // namespace orvi::jet
