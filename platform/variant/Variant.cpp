#include "platform/variant/Variant.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace orvi {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so the leap day falls at the end of the counted year and
    // January and February belong to the year before.
    y -= m <= 2;
    // Floors toward minus infinity for negative years, so each era of 400 years (146097 days)
    // starts on a multiple of 400.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the year counted from 1 March: (153 * month + 2) / 5 is the number of days before
    // each month of that year, e.g. May (month 2 here) starts on day 308 / 5 = 61.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of daysFromCivil: z is a count of days since 1970-01-01, and the date is written to y, m
// and d.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Year of the era, corrected for the leap days before doe, so the last day of every fourth,
    // hundredth and 400th year stays in its own year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 10 and 11 of the March-based year are January and February, which belong to the next
    // calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The day count since 1970 of serial 0, which is -25569. A serial is days since 1970 minus this
// value, e.g. 1 January 2000 is 10957 + 25569 = 36526.
const int64_t kSerialEpoch = daysFromCivil(1899, 12, 30);

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed, never line breaks. The view still points into the caller's
// text.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Pads to at least two digits; larger values keep all their digits, e.g. 5 gives "05" and 123
// gives "123".
std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Reads "d/m/y[ h:m[:s]]" or "y-m-d[ h:m[:s]]"; returns false on any other shape.
bool parseDateText(std::string_view s, double& out) {
    s = trimBlanks(s);
    int a = 0, b = 0, c = 0, h = 0, mi = 0, se = 0;
    char sep1 = 0, sep2 = 0;
    int consumed = 0;
    std::string text(s);
    // %n records where the date part ends and is not counted in the result, so n reaches 5 only
    // when all three numbers were read.
    const int n = std::sscanf(text.c_str(), "%d%c%d%c%d%n", &a, &sep1, &b, &sep2, &c, &consumed);
    // Both separators must be the same one of '/', '-' or '.', so "1/2-2024" is refused.
    if (n < 5 || sep1 != sep2 || (sep1 != '/' && sep1 != '-' && sep1 != '.')) return false;
    std::string_view rest = trimBlanks(std::string_view(text).substr(consumed));
    if (!rest.empty()) {
        std::string r(rest);
        int used = 0;
        // Once anything follows the date, hours and minutes are required, and used marks where
        // they end.
        if (std::sscanf(r.c_str(), "%d:%d%n", &h, &mi, &used) < 2) return false;
        std::string_view tail = std::string_view(r).substr(used);
        if (!tail.empty()) {
            std::string t(tail);
            int used2 = 0;
            // Seconds are optional, but they must be ':' and a number that runs to the very end,
            // so any trailing characters refuse the whole text.
            if (std::sscanf(t.c_str(), ":%d%n", &se, &used2) < 1 || static_cast<size_t>(used2) != t.size())
                return false;
        }
    }
    int year, month, day;
    // Only a '-' date whose first number is above 31 is read year first, e.g. "2024-05-06".
    // "06-05-2024" and "06.05.2024" are read day first.
    if (sep1 == '-' && a > 31) {
        year = a, month = b, day = c;
    } else {
        day = a, month = b, year = c;
    }
    // Two-digit years 0..29 become 2000..2029 and 30..99 become 1930..1999, e.g. "5/6/24" is 5
    // June 2024.
    if (year < 100) year += year < 30 ? 2000 : 1900;
    // A day or time that does not exist is no date, not one rolled over.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
    // An hour above 23, or a minute or second above 59, refuses the text instead of carrying into
    // the next unit.
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return false;
    const double t = timeSerial(h, mi, se);
    out = dateSerial(year, month, day) + t;
    return true;
}

}  // namespace

Variant Variant::null() {
    Variant v;
    v.type_ = Type::Null;
    return v;
}

Variant Variant::date(double daySerial) {
    Variant v(daySerial);
    v.type_ = Type::Date;
    return v;
}

Variant Variant::fromInt64(int64_t v) {
    // Values within the int32 range become Long, e.g. 2147483647. 2147483648 becomes a Double,
    // which holds every integer up to 2^53 exactly.
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int32_t>(v));
    return Variant(static_cast<double>(v));
}

// Null, Empty and String are not numeric here, even a String of digits; looksNumeric handles text.
bool Variant::isNumeric() const noexcept {
    switch (type_) {
        case Type::Boolean:
        case Type::Integer:
        case Type::Long:
        case Type::Double:
        case Type::Date:
            return true;
        default:
            return false;
    }
}

bool Variant::looksNumeric() const {
    // Empty counts as numeric and Date does not, although isNumeric counts Date. Null ends up
    // false.
    if (type_ == Type::Empty) return true;
    if (type_ == Type::String) {
        double d;
        return parseVbNumber(std::get<std::string>(value_), d);
    }
    return isNumeric() && type_ != Type::Date;
}

std::string Variant::toString() const {
    switch (type_) {
        case Type::Empty:
            return {};
        case Type::Null:
            // Null has no text, whereas Empty gives the empty string.
            throw VbError(VbError::InvalidUseOfNull, "Invalid use of Null");
        case Type::Boolean:
            return std::get<bool>(value_) ? "True" : "False";
        case Type::Integer:
        case Type::Long:
            return std::to_string(std::get<int32_t>(value_));
        case Type::Double:
            return formatVbNumber(std::get<double>(value_));
        case Type::Date: {
            const double serial = std::get<double>(value_);
            const CivilDate c = civilFromSerial(serial);
            const bool hasTime = c.hour || c.minute || c.second;
            const std::string time =
                twoDigits(c.hour) + ":" + twoDigits(c.minute) + ":" + twoDigits(c.second);
            // A time on day 0 is printed alone, e.g. serial 0.5 gives "12:00:00". Serial 0 itself
            // prints as the date 30/12/1899.
            if (std::trunc(serial) == 0 && hasTime) return time;
            // Day and month have two digits and the year is not padded, e.g. "06/05/2024". "
            // hh:mm:ss" is added only when the time is not midnight.
            std::string date = twoDigits(c.day) + "/" + twoDigits(c.month) + "/" + std::to_string(c.year);
            return hasTime ? date + " " + time : date;
        }
        case Type::String:
            return std::get<std::string>(value_);
    }
    return {};
}

double Variant::toDouble() const {
    switch (type_) {
        case Type::Empty:
            return 0;
        case Type::Null:
            throw VbError(VbError::InvalidUseOfNull, "Invalid use of Null");
        case Type::Boolean:
            // True is -1, as in Basic, so CLng(True) is -1.
            return std::get<bool>(value_) ? -1 : 0;
        case Type::Integer:
        case Type::Long:
            return std::get<int32_t>(value_);
        case Type::Double:
        case Type::Date:
            return std::get<double>(value_);
        case Type::String: {
            const auto& s = std::get<std::string>(value_);
            double d;
            // Numbers are tried first, then the words True and False in any case with blanks
            // around them, e.g. " TRUE " gives -1.
            if (parseVbNumber(s, d)) return d;
            const auto t = trimBlanks(s);
            if (t.size() == 4 && strncasecmp(t.data(), "true", 4) == 0) return -1;
            if (t.size() == 5 && strncasecmp(t.data(), "false", 5) == 0) return 0;
            throw VbError(VbError::TypeMismatch, "Type mismatch");
        }
    }
    return 0;
}

int32_t Variant::toLong() const {
    return toInt32Checked(toDouble());
}

int16_t Variant::toInteger() const {
    return toInt16Checked(toDouble());
}

bool Variant::toBool() const {
    // Any nonzero number is true, e.g. 0.1 or the text "-1"; text that is neither a number nor
    // True/False raises type mismatch.
    return toDouble() != 0;
}

double Variant::toDate() const {
    if (type_ == Type::String) {
        double d;
        // Date text is tried first. "12.5" has only two parts, so it is no date and is read as
        // serial 12.5.
        if (parseDateText(std::get<std::string>(value_), d)) return d;
        if (parseVbNumber(std::get<std::string>(value_), d)) return d;
        throw VbError(VbError::TypeMismatch, "Type mismatch");
    }
    return toDouble();
}

// Exact halves go to the even neighbour, e.g. 0.5 gives 0, 1.5 gives 2 and -2.5 gives -2.
double roundHalfEven(double x) {
    const double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
    return r;
}

int16_t toInt16Checked(double x) {
    const double r = roundHalfEven(x);
    // The negated test also rejects NaN, which fails every comparison. For example, 32767.5 rounds
    // to 32768 and overflows, while 32766.5 rounds to 32766 and fits.
    if (!(r >= -32768.0 && r <= 32767.0)) throw VbError(VbError::Overflow, "Overflow");
    return static_cast<int16_t>(r);
}

int32_t toInt32Checked(double x) {
    const double r = roundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw VbError(VbError::Overflow, "Overflow");
    return static_cast<int32_t>(r);
}

bool parseVbNumber(std::string_view text, double& out) {
    std::string_view s = trimBlanks(text);
    if (s.empty()) return false;
    // &H means hexadecimal and &O octal, in either case, e.g. "&HFF" gives 255. A bare "&H" is too
    // short and fails on the decimal path.
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        std::string digits(s.substr(2));
        char* end = nullptr;
        const unsigned long long v = std::strtoull(digits.c_str(), &end, base);
        if (end == digits.c_str() || *end != '\0') return false;
        out = static_cast<double>(v);
        return true;
    }
    size_t i = 0;
    std::string buf;
    if (s[i] == '+' || s[i] == '-') buf += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) buf += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        buf += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) buf += s[i++], digits = true;
    }
    // At least one digit is needed before or after the point, so "5." and ".5" are numbers while
    // "." and "-" are not.
    if (!digits) return false;
    // Basic's D exponent is rewritten as e for strtod, e.g. "1.5D3" gives 1500. An exponent must
    // have digits.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        buf += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf += s[i++];
        bool expDigits = false;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            buf += s[i++], expDigits = true;
        if (!expDigits) return false;
    }
    // Anything left over, such as "12abc" or "1 2", refuses the text.
    if (i != s.size()) return false;
    out = std::strtod(buf.c_str(), nullptr);
    // A result beyond the double range, such as "1e400", is refused.
    return std::isfinite(out);
}

// Unlike parseVbNumber, this first removes blanks, tabs and line breaks everywhere, e.g. "1 2 3x"
// gives 123; whatever follows the number is ignored.
double vbVal(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        return static_cast<double>(std::strtoll(s.c_str() + 2, nullptr, base));
    }
    size_t i = 0;
    std::string buf;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf += s[i++];
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) buf += s[i++];
    if (i < s.size() && s[i] == '.') {
        buf += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) buf += s[i++];
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        bool any = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exp += s[j++], any = true;
        // An exponent without digits is dropped, so "3e" and "3e+x" both give 3.
        if (any) buf += exp;
    }
    // With no digits, buf is empty or a bare sign, and strtod reads that as 0. An overflow such as
    // "1e999" also gives 0.
    const double d = std::strtod(buf.c_str(), nullptr);
    return std::isfinite(d) ? d : 0;
}

std::string formatVbNumber(double d) {
    // This also catches -0, which compares equal to 0, so "-0" is never printed.
    if (d == 0) return "0";
    char buf[40];
    // Fifteen significant digits, e.g. 1/3 prints "0.333333333333333". %g switches to an exponent
    // below 0.0001 and from 1e15 upward.
    std::snprintf(buf, sizeof buf, "%.15g", d);
    std::string s(buf);
    const auto e = s.find('e');
    if (e == std::string::npos) return s;
    // 1e+15 -> 1E+15, 1e-05 -> 1E-05
    s[e] = 'E';
    return s;
}

double dateSerial(int year, int month, int day) {
    int64_t y = year;
    int64_t m = month - 1;
    // Floor division of the zero-based month by 12: month 0 (m = -1) moves to December of the year
    // before, and month 13 (m = 12) to January of the next year.
    y += m >= 0 ? m / 12 : -((11 - m) / 12);
    m = ((m % 12) + 12) % 12;
    // Adds day - 1 to the first of the folded month, e.g. dateSerial(2000, 1, 1) is 10957 -
    // (-25569) = 36526.
    const int64_t days = daysFromCivil(y, m + 1, 1) + (day - 1) - kSerialEpoch;
    return static_cast<double>(days);
}

int daysInMonth(int year, int month) {
    // Expects month 1..12, matching the twelve entries of the table.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A century year is a leap year only when it divides by 400, so February 1900 has 28 days and
    // February 2000 has 29.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

double timeSerial(int hour, int minute, int second) {
    // No range check; for example, 12:00:00 gives 0.5 and 18:00:00 gives 0.75.
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

CivilDate civilFromSerial(double serial) {
    // Dates run from 1 January 100 to 31 December 9999; a serial beyond
    // them (or not a number) is no date.
    if (!(serial > -657435.0 && serial < 2958466.0)) throw VbError(VbError::Overflow, "Overflow");
    const double whole = std::trunc(serial);
    // The time is the size of the fraction, counted forward from the start of the day even for
    // negative serials: -1.25 is 29 December 1899 at 06:00.
    double frac = std::fabs(serial - whole);
    int64_t secs = std::llround(frac * 86400.0);
    int64_t day = static_cast<int64_t>(whole);
    // A fraction that rounds up to a whole day carries into the next day, away from serial 0; e.g.
    // 0.999999999 gives 31 December 1899 at 00:00:00.
    if (secs >= 86400) {
        secs -= 86400;
        day += serial < 0 ? -1 : 1;
    }
    CivilDate c{};
    // Serial days plus kSerialEpoch give the days since 1970 that civilFromDays expects.
    civilFromDays(day + kSerialEpoch, c.year, c.month, c.day);
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

}  // namespace orvi
