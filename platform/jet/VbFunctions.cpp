/*
 * Registers Basic-style functions on an SQLite connection. Each table entry pairs a name and an
 * argument count with a function over Variants. One shared callback turns SQLite's arguments into
 * Variants, calls that function, and turns its Variant or its error back into the SQL result. Text
 * functions count characters, not bytes, through helpers that step over UTF-8 continuation bytes.
 * Date, Time and Now are the only entries not marked deterministic, since they read the clock.
 */
#include "platform/jet/VbFunctions.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "platform/jet/JetError.h"
#include "platform/jet/Values.h"
#include "platform/jet/VbFormat.h"

namespace orvi::jet {

namespace {

using Args = std::vector<Variant>;
using Fn = Variant (*)(const Args&);

// Byte offset of the character with the given 0-based index (or the end).
size_t byteOffset(const std::string& s, size_t chars) {
    // Each step moves past one lead byte and then any continuation bytes (10xxxxxx); for "éa" and
    // 1 character it stops at byte 2, past both bytes of "é". An index past the end yields
    // s.size().
    size_t i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

std::string substrChars(const std::string& s, size_t start, size_t count) {
    const size_t a = byteOffset(s, start);
    // The count is measured from the start's own byte offset, so adding a gives an absolute end; a
    // start past the end gives an empty result.
    const size_t b = a + byteOffset(s.substr(a), count);
    return s.substr(a, b - a);
}

long lengthArg(const Variant& v) {
    // A negative length raises Basic error 5; zero is allowed and gives an empty string.
    const long n = v.toLong();
    if (n < 0) throw VbError(5, "Invalid procedure call or argument");
    return n;
}

std::string trimmed(const std::string& s, bool left, bool right) {
    size_t a = 0, b = s.size();
    if (left)
        while (a < b && s[a] == ' ') ++a;
    if (right)
        while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

std::string asciiCase(std::string s, bool upper) {
    for (auto& c : s)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return s;
}

double nowSerial(bool date, bool time) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // The time is local, not UTC, and localtime_r fills the caller's struct rather than shared
    // static storage.
    localtime_r(&t, &local);
    double serial = 0;
    // With only the date, the serial is a whole day; with only the time, it is what timeSerial
    // gives for the time alone; Now adds both.
    if (date) serial += dateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    if (time) serial += timeSerial(local.tm_hour, local.tm_min, local.tm_sec);
    return serial;
}

Variant fVal(const Args& a) {
    if (a[0].isNull()) throw VbError(VbError::InvalidUseOfNull, "Invalid use of Null");
    return Variant(vbVal(a[0].toString()));
}
Variant fCInt(const Args& a) {
    return Variant(a[0].toInteger());
}
Variant fCLng(const Args& a) {
    return Variant(a[0].toLong());
}
Variant fCDbl(const Args& a) {
    return Variant(a[0].toDouble());
}
Variant fCStr(const Args& a) {
    return Variant(a[0].toString());
}
Variant fNz(const Args& a) {
    // A non-Null first argument comes back unchanged, whatever its type.
    if (!a[0].isNull()) return a[0];
    return a.size() > 1 ? a[1] : Variant(std::string());
}
Variant fFormat(const Args& a) {
    // A missing or Null pattern becomes an empty pattern.
    return VbFormat(a[0], a.size() > 1 && !a[1].isNull() ? a[1].toString() : "");
}
Variant fLeft(const Args& a) {
    if (a[0].isNull()) return Variant::null();
    return Variant(substrChars(a[0].toString(), 0, static_cast<size_t>(lengthArg(a[1]))));
}
Variant fRight(const Args& a) {
    if (a[0].isNull()) return Variant::null();
    const std::string s = a[0].toString();
    const size_t len = Utf8Length(s), n = static_cast<size_t>(lengthArg(a[1]));
    // For "abcd" and 2, len is 4 and the copy starts at character 2, giving "cd"; a length at or
    // past the text's length gives the whole text.
    return Variant(n >= len ? s : substrChars(s, len - n, n));
}
Variant fMid(const Args& a) {
    if (a[0].isNull()) return Variant::null();
    const long start = a[1].toLong();
    if (start < 1) throw VbError(5, "Invalid procedure call or argument");
    const std::string s = a[0].toString();
    // Without a count, the byte size is an upper bound on the characters left, so the rest of the
    // text is taken.
    const size_t count = a.size() > 2 ? static_cast<size_t>(lengthArg(a[2])) : s.size();
    return Variant(substrChars(s, static_cast<size_t>(start - 1), count));
}
Variant fLen(const Args& a) {
    if (a[0].isNull()) return Variant::null();
    return Variant(static_cast<int32_t>(Utf8Length(a[0].toString())));
}
Variant fTrim(const Args& a) {
    return a[0].isNull() ? Variant::null() : Variant(trimmed(a[0].toString(), true, true));
}
Variant fLTrim(const Args& a) {
    return a[0].isNull() ? Variant::null() : Variant(trimmed(a[0].toString(), true, false));
}
Variant fRTrim(const Args& a) {
    return a[0].isNull() ? Variant::null() : Variant(trimmed(a[0].toString(), false, true));
}
Variant fUCase(const Args& a) {
    return a[0].isNull() ? Variant::null() : Variant(asciiCase(a[0].toString(), true));
}
Variant fLCase(const Args& a) {
    return a[0].isNull() ? Variant::null() : Variant(asciiCase(a[0].toString(), false));
}
// InStr([start,] text, sought): 1-based position, 0 when absent; compares
// without regard to case, as the database's text comparison does.
Variant fInStr(const Args& a) {
    // Only a third argument means a start was given; the registered arities are 2 and 3.
    const bool withStart = a.size() == 3;
    const Variant& hay = a[withStart ? 1 : 0];
    const Variant& needle = a[withStart ? 2 : 1];
    long start = 1;
    if (withStart) {
        if (a[0].isNull()) throw VbError(VbError::InvalidUseOfNull, "Invalid use of Null");
        start = a[0].toLong();
        if (start < 1) throw VbError(5, "Invalid procedure call or argument");
    }
    if (hay.isNull() || needle.isNull()) return Variant::null();
    // Both sides are lowered in ASCII only, so byte lengths and character boundaries stay as in
    // the text given.
    const std::string h = asciiCase(hay.toString(), false), n = asciiCase(needle.toString(), false);
    const size_t hLen = Utf8Length(h);
    // A start past the text gives 0 even when the sought text is empty; otherwise an empty sought
    // text is found at the start itself.
    if (static_cast<size_t>(start) > hLen) return Variant(int32_t{0});
    if (n.empty()) return Variant(static_cast<int32_t>(start));
    const size_t from = byteOffset(h, static_cast<size_t>(start - 1));
    const size_t at = h.find(n, from);
    if (at == std::string::npos) return Variant(int32_t{0});
    // The byte position is turned back into a 1-based character position: for "aXbx" and "x" the
    // lowered text is "axbx", find gives byte 1, so the result is 2.
    return Variant(static_cast<int32_t>(Utf8Length(h.substr(0, at)) + 1));
}
Variant fDate(const Args&) {
    return Variant::date(nowSerial(true, false));
}
Variant fTime(const Args&) {
    return Variant::date(nowSerial(false, true));
}
Variant fNow(const Args&) {
    return Variant::date(nowSerial(true, true));
}

void call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The user data is the table entry's function pointer, given at registration.
    auto fn = reinterpret_cast<Fn>(sqlite3_user_data(ctx));
    try {
        Args args;
        args.reserve(static_cast<size_t>(argc));
        for (int i = 0; i < argc; ++i) args.push_back(ValueVariant(argv[i]));
        // Any error from converting the arguments, from the function or from setting the result is
        // caught below and becomes an SQL error for the statement.
        ResultVariant(ctx, fn(args));
    } catch (const VbError& e) {
        // Basic errors keep their number in the text FunctionErrorText builds.
        sqlite3_result_error(ctx, FunctionErrorText(e.number(), e.what()).c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

struct Entry {
    const char* name;
    int argc;
    Fn fn;
    bool deterministic;
};

// SQLite registers a function per name and argument count, so each arity gets its own entry
// pointing to the same function.
const Entry kFunctions[] = {
    {"Val", 1, fVal, true},        {"CInt", 1, fCInt, true},      {"CLng", 1, fCLng, true},
    {"CDbl", 1, fCDbl, true},      {"CStr", 1, fCStr, true},      {"Nz", 1, fNz, true},
    {"Nz", 2, fNz, true},          {"Format", 1, fFormat, true},  {"Format", 2, fFormat, true},
    {"Format$", 1, fFormat, true}, {"Format$", 2, fFormat, true}, {"Left$", 2, fLeft, true},
    {"Right$", 2, fRight, true},   {"Mid", 2, fMid, true},        {"Mid", 3, fMid, true},
    {"Mid$", 2, fMid, true},       {"Mid$", 3, fMid, true},       {"Len", 1, fLen, true},
    {"Trim", 1, fTrim, true},      {"Trim$", 1, fTrim, true},     {"LTrim", 1, fLTrim, true},
    {"LTrim$", 1, fLTrim, true},   {"RTrim", 1, fRTrim, true},    {"RTrim$", 1, fRTrim, true},
    {"UCase", 1, fUCase, true},    {"UCase$", 1, fUCase, true},   {"LCase", 1, fLCase, true},
    {"LCase$", 1, fLCase, true},   {"InStr", 2, fInStr, true},    {"InStr", 3, fInStr, true},
    {"Date", 0, fDate, false},     {"Time", 0, fTime, false},     {"Now", 0, fNow, false},
};

}  // namespace

void RegisterVbFunctions(sqlite3* db) {
    for (const auto& f : kFunctions) {
        // The deterministic flag lets SQLite treat calls with equal arguments as giving equal
        // results; the clock functions must not get it.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        int rc = sqlite3_create_function_v2(db, f.name, f.argc, flags, reinterpret_cast<void*>(f.fn), call,
                                            nullptr, nullptr, nullptr);
        // The first failure stops registration; entries registered before it stay on the
        // connection.
        if (rc != SQLITE_OK) ThrowSqlite(db, rc);
    }
}

}  // namespace orvi::jet
