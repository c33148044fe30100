// A value with the semantics of a Basic Variant: Empty, Null, Boolean,
// Integer (16-bit), Long (32-bit), Double, Date (day serial) or String (UTF-8).
// Conversions follow the Basic rules the rest of the system relies on:
// numbers round half to even, out-of-range numbers raise overflow (6),
// text that is not a number raises type mismatch (13) and Null where a value
// is required raises invalid use of Null (94).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace orvi {

// An error carrying a Basic run-time error number.
class VbError : public std::runtime_error {
public:
    VbError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
    int number() const noexcept { return number_; }

    static constexpr int Overflow = 6;
    static constexpr int SubscriptOutOfRange = 9;
    static constexpr int TypeMismatch = 13;
    static constexpr int InvalidUseOfNull = 94;

private:
    int number_;
};

class Variant {
public:
    enum class Type { Empty, Null, Boolean, Integer, Long, Double, Date, String };

    Variant() = default;
    Variant(bool b) : type_(Type::Boolean), value_(b) {}
    Variant(int16_t i) : type_(Type::Integer), value_(int32_t{i}) {}
    Variant(int32_t l) : type_(Type::Long), value_(l) {}
    Variant(double d) : type_(Type::Double), value_(d) {}
    Variant(std::string s) : type_(Type::String), value_(std::move(s)) {}
    Variant(std::string_view s) : Variant(std::string(s)) {}
    Variant(const char* s) : Variant(std::string(s)) {}

    static Variant null();
    static Variant date(double daySerial);
    // A 64-bit count from a database column: Long when it fits, Double otherwise.
    static Variant fromInt64(int64_t v);

    Type type() const noexcept { return type_; }
    bool isNull() const noexcept { return type_ == Type::Null; }
    bool isEmpty() const noexcept { return type_ == Type::Empty; }
    bool isNumeric() const noexcept;  // Boolean, Integer, Long, Double, Date
    // True when the value is a number or a text that converts to one (IsNumeric).
    bool looksNumeric() const;

    // CStr: Null raises 94; Empty gives ""; Boolean gives "True"/"False".
    std::string toString() const;
    // CDbl / CLng / CInt / CBool: Empty is 0, Null raises 94.
    double toDouble() const;
    int32_t toLong() const;
    int16_t toInteger() const;
    bool toBool() const;
    // The day serial of a Date, or of a number, or of a d/m/y or y-m-d text.
    double toDate() const;

    // Value equality of the stored type and content (not Basic's comparison).
    bool operator==(const Variant& other) const = default;

private:
    Type type_ = Type::Empty;
    std::variant<std::monostate, bool, int32_t, double, std::string> value_;
};

// Banker's rounding to a whole number, as Basic's CInt/CLng and Round do.
double roundHalfEven(double x);
// Range-checked narrowing after rounding half to even; raises overflow (6).
int16_t toInt16Checked(double x);
int32_t toInt32Checked(double x);

// Parses a whole text as a number the way CDbl does (blanks around it allowed,
// optional sign, decimal point, exponent, &H/&O prefixes). Returns false when
// the text is not a number.
bool parseVbNumber(std::string_view text, double& out);
// Val: the number at the start of the text; blanks inside are skipped, no
// number gives 0.
double vbVal(std::string_view text);
// Shortest text that reads back to the same double, as CStr writes numbers
// (up to 15 significant digits, no exponent for ordinary magnitudes).
std::string formatVbNumber(double d);

// Day serials: days since 30 December 1899, time of day as the fraction.
// dateSerial rolls months and days over as DateSerial does (month 13 is
// January of the next year, day 0 is the last day of the previous month).
double dateSerial(int year, int month, int day);
double timeSerial(int hour, int minute, int second);
// Days of a month of the Gregorian calendar (month 1..12).
int daysInMonth(int year, int month);
struct CivilDate {
    int year, month, day, hour, minute, second;
};
// Raises overflow (6) for a serial outside 1 January 100 .. 31 December 9999.
CivilDate civilFromSerial(double serial);

}  // namespace orvi
