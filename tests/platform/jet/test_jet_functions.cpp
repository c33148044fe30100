// The Basic functions registered on every connection, and the rewriter of
// typed expressions.
#include <gtest/gtest.h>

#include "platform/jet/Database.h"
#include "platform/jet/Rewrite.h"
#include "platform/jet/VbFormat.h"
#include "tests/platform/jet/TempFolder.h"

namespace orvi::jet {
namespace {

struct Row {
    const char* expr;
    Variant expected;  // Empty when an error is expected
    int error;
};

// Each row runs as a one-column SELECT on a fresh database, so only the functions registered on
// every connection are available. A row passes when it yields `expected` with `error` 0, or when
// it throws a JetError whose number equals `error`.
TEST(JetFunctions, BasicSemanticsIncludingNull) {
    test::TempFolder folder;
    auto db = Database::Create(folder / "f.vdb");
    // Rows whose `expected` is `Variant::null()` want a real Null back, while `Variant()` marks an
    // error row. A few traces: `CInt(2.5)` gives 2 but `CInt(3.5)` gives 4, so halves go to the
    // even neighbour. `Val(' 12 3abc')` skips blanks to read 123, and `Val('1d2')` reads d as an
    // exponent, giving 100. In `Format(-1.25, ...)` the date counts back one day from serial 0,
    // but the .25 still prints as 06:00 rather than being subtracted. The Date() row takes half a
    // day off Now() so that CLng's rounding lands on today's serial; the comparison then comes
    // back as 1.
    const Row rows[] = {
        {"Nz(NULL, 5)", Variant(int32_t{5}), 0},
        {"Nz(NULL)", Variant(""), 0},
        {"Nz('x', 5)", Variant("x"), 0},
        {"Val(' 12 3abc')", Variant(123.0), 0},
        {"Val('abc')", Variant(0.0), 0},
        {"Val(NULL)", Variant(), 94},
        {"CInt(2.5)", Variant(int32_t{2}), 0},
        {"CInt(3.5)", Variant(int32_t{4}), 0},
        {"CInt('x')", Variant(), 13},
        {"CInt(40000)", Variant(), 6},
        {"CInt(NULL)", Variant(), 94},
        {"CLng('12')", Variant(int32_t{12}), 0},
        {"CDbl('1.5')", Variant(1.5), 0},
        {"CStr(12)", Variant("12"), 0},
        {"CStr(NULL)", Variant(), 94},
        {"Left$('שלום', 2)", Variant("של"), 0},
        {"Left$(NULL, 2)", Variant::null(), 0},
        {"Right$('abcdef', 2)", Variant("ef"), 0},
        {"Right$('ab', 5)", Variant("ab"), 0},
        {"Mid('hello', 2, 3)", Variant("ell"), 0},
        {"Mid('hello', 4)", Variant("lo"), 0},
        {"Mid(NULL, 1)", Variant::null(), 0},
        {"Len('אבג')", Variant(int32_t{3}), 0},
        {"Len(NULL)", Variant::null(), 0},
        {"Trim('  a b  ')", Variant("a b"), 0},
        {"LTrim('  a ')", Variant("a "), 0},
        {"RTrim(NULL)", Variant::null(), 0},
        {"UCase('abC')", Variant("ABC"), 0},
        {"LCase$('AbC')", Variant("abc"), 0},
        {"InStr('abcabc', 'C')", Variant(int32_t{3}), 0},
        {"InStr(4, 'abcabc', 'c')", Variant(int32_t{6}), 0},
        {"InStr('abc', 'z')", Variant(int32_t{0}), 0},
        {"InStr(NULL, 'z')", Variant::null(), 0},
        {"Format$(45000, 'dd/mm/yy')", Variant("15/03/23"), 0},
        {"Format(45000.75, 'd/m/yyyy hh:nn')", Variant("15/3/2023 18:00"), 0},
        {"Format(1234.5, '#,##0.00')", Variant("1,234.50"), 0},
        {"Format(2.5, '0')", Variant("3"), 0},
        {"Format(-0.126, '0.00')", Variant("-0.13"), 0},
        {"Format(0.5, '0%')", Variant("50%"), 0},
        {"Format(0.5, '0.0000000000')", Variant("0.5000000000"), 0},
        {"Format(2.25, '0.000000000000#')", Variant("2.250000000000"), 0},
        {"Format(1e19, '0')", Variant("10000000000000000000"), 0},
        {"Format(-12345678901234567, '#,##0')", Variant("-12,345,678,901,234,568"), 0},
        {"Format(NULL, '0.00')", Variant::null(), 0},
        {"Format(2958465, 'dd/mm/yyyy')", Variant("31/12/9999"), 0},
        {"Format(1e300, 'dd/mm/yy')", Variant(), 6},  // no such date: overflow
        {"Format(-657435, 'yyyy')", Variant(), 6},
        {"Format('abc', '0.00')", Variant("abc"), 0},
        {"Format(45000, 'y')", Variant("74"), 0},           // day of the year
        {"Format(45000, 'w ww q')", Variant("4 11 1"), 0},  // weekday from Sunday, week, quarter
        {"Format(45000.75, 'h:m')", Variant("18:0"), 0},    // m after h is the minute
        {"Format(45000.75, 'h A/P')", Variant("6 P"), 0},
        {"Format(45000.25, 'h a/p')", Variant("6 a"), 0},
        {"Format(-1.25, 'dddd d hh:nn')", Variant("Friday 29 06:00"), 0},
        {"Format(0.4, '#')", Variant(""), 0},
        {"Format(-5, '0.0;;zero')", Variant("-5.0"), 0},  // an empty section is the first one's
        {"Format(0, '0.0;(0.0)')", Variant("0.0"), 0},
        {"Format(5, 'Yes/No')", Variant("Yes"), 0},
        {"Format(0, 'On/Off')", Variant("Off"), 0},
        {"Format(1234.5, 'Fixed')", Variant("1234.50"), 0},
        {"Format(0.5, 'Percent')", Variant("50.00%"), 0},
        {"Format(-1234.5, 'Standard')", Variant("-1,234.50"), 0},
        {"Format(45000.75, 'Medium Time')", Variant("06:00 PM"), 0},
        {"Format(1234.5, 'Scientific')", Variant("1.23E+03"), 0},
        {"Format(1234.5, '0.00E+00')", Variant("1.23E+03"), 0},
        {"Format(0.00012, '0.0E-00')", Variant("1.2E-04"), 0},
        {"Format(1234.5, '0.0e-0')", Variant("1.2e3"), 0},
        {"Format(9.996, '0.00E+00')", Variant("1.00E+01"), 0},
        {"InStr('', '')", Variant(int32_t{0}), 0},
        {"InStr('abc', '')", Variant(int32_t{1}), 0},
        {"InStr(4, 'abc', '')", Variant(int32_t{0}), 0},
        {"InStr(0, 'abc', 'a')", Variant(), 5},
        {"Mid('hello', 0)", Variant(), 5},
        {"Mid('hello', 9)", Variant(""), 0},
        {"Mid('אבגד', 2, 2)", Variant("בג"), 0},
        {"Left$('abc', -1)", Variant(), 5},
        {"Right$('אבג', 1)", Variant("ג"), 0},
        {"Trim(char(9) || 'a ')", Variant("\ta"), 0},  // blanks only, not tabs
        {"CLng('2147483648')", Variant(), 6},
        {"CLng(-2147483648.5)", Variant(int32_t{-2147483647 - 1}), 0},
        {"CInt(-32768.5)", Variant(int32_t{-32768}), 0},
        {"Val('1d2')", Variant(100.0), 0},
        {"Len(12.5)", Variant(int32_t{4}), 0},
        {"Nz(0, 5)", Variant(int32_t{0}), 0},
        {"IIf(1 = 1, 'y', 'n')", Variant("y"), 0},
        {"Date() = CLng(Now() - 0.5)", Variant(int32_t{1}), 0},
    };
    // Each row is separate: a failure in one does not stop the rows after it.
    for (const auto& r : rows) {
        // Failures are labelled with the expression, since the rows share one loop.
        SCOPED_TRACE(r.expr);
        try {
            // Builds e.g. "SELECT Nz(NULL, 5) AS v", so the function runs in the engine rather
            // than being called directly.
            auto rs = db.OpenRecordset(std::string("SELECT ") + r.expr + " AS v");
            const Variant v = rs.Field("v");
            // Fails an error row whose query returned instead of throwing.
            EXPECT_EQ(r.error, 0);
            EXPECT_EQ(v, r.expected);
        } catch (const JetError& e) {
            // A success row that throws fails here, because its `error` is 0. Exceptions that are
            // not JetError are not caught and end the test.
            EXPECT_EQ(e.number(), r.error) << e.what();
        }
    }
}

// Checks RewriteJetExpression as a pure text transform with no database. Concatenation `&` becomes
// `||`, and True/False become -1/0. Date literals become day serials, with the time as a fraction
// of a day: 6:30 PM is 18.5 / 24 = 0.7708333333, so the 3/15/2023 row ends at 45000.7708333333. In
// Like patterns, `*` becomes `%` and `?` becomes `_`, and a literal `%` is escaped with an ESCAPE
// clause. Double-quoted strings become single-quoted, with their doubled quotes undone.
TEST(JetFunctions, RewriterTurnsTypedExpressionsIntoSqlite) {
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"ItemKey & \"-\" & ItemName", "ItemKey || '-' || ItemName"},
        {"Include = True And Flag <> False", "Include = -1 And Flag <> 0"},
        {"DocDate >= #3/15/2023#", "DocDate >= 45000"},
        {"DocDate < #2023-03-15 12:00#", "DocDate < 45000.5"},
        {"ItemName Like '*bolt?'", "ItemName Like '%bolt_'"},
        {"ItemName LIKE \"50%*\"", "ItemName LIKE '50\\%%' ESCAPE '\\'"},
        {"Left(ItemKey, 2) = 'AB'", "Left$(ItemKey, 2) = 'AB'"},
        {"Name = 'O''Neil' & \"say \"\"hi\"\"\"", "Name = 'O''Neil' || 'say \"hi\"'"},
        {"[Order Details].True", "[Order Details].True"},
        // What cannot be a date is left as typed (and fails as SQL).
        {"DocDate < #-2147483648/1/2000#", "DocDate < #-2147483648/1/2000#"},
        {"DocDate < #13/1/2000#", "DocDate < #13/1/2000#"},
        {"DocDate < #1/1/2000 25:00#", "DocDate < #1/1/2000 25:00#"},
        {"DocDate < #99999-1-1#", "DocDate < #99999-1-1#"},
        {"DocDate < #2/29/2023#", "DocDate < #2/29/2023#"},  // 2023 had no leap day
        {"DocDate < #4/31/2023#", "DocDate < #4/31/2023#"},
        {"DocDate < #2/29/2024#", "DocDate < 45351"},
        // Two-digit years: 00-29 are 2000-2029, 30-99 are 1930-1999.
        {"DocDate >= #1/1/29#", "DocDate >= 47119"},
        {"DocDate >= #1/1/30#", "DocDate >= 10959"},
        // A twelve-hour clock: 12 AM is midnight, 12 PM noon.
        {"DocDate < #3/15/2023 6:30 PM#", "DocDate < 45000.7708333333"},
        {"DocDate < #3/15/2023 12:30 am#", "DocDate < 45000.0208333333"},
        {"DocDate < #3/15/2023 12:30:00 PM#", "DocDate < 45000.5208333333"},
        {"DocDate < #3/15/2023 13:00 PM#", "DocDate < #3/15/2023 13:00 PM#"},
        {"DocDate < #3/15/2023 6:30 XY#", "DocDate < #3/15/2023 6:30 XY#"},
        // Only whole words change; a "&" or "*" inside a string is text.
        {"Flag = true Or IsTrue = TrueValue", "Flag = -1 Or IsTrue = TrueValue"},
        {"Name & 'a&b*' = \"x\"", "Name || 'a&b*' = 'x'"},
    };
    // `r.in` is printed on failure so the bad row can be found.
    for (const auto& r : rows) EXPECT_EQ(RewriteJetExpression(r.in), r.out) << r.in;
}

TEST(JetFunctions, FormatPatternsDirectly) {
    EXPECT_EQ(VbFormat(Variant::date(45000.25), "dddd d mmm yyyy h:nn AM/PM"),
              Variant("Wednesday 15 Mar 2023 6:00 AM"));
    EXPECT_EQ(VbFormat(Variant(-5.0), "0.0;(0.0);zero"), Variant("(5.0)"));
    EXPECT_EQ(VbFormat(Variant(0.0), "0.0;(0.0);zero"), Variant("zero"));
    // With four sections, Null takes the fourth even though the other three are the same.
    EXPECT_EQ(VbFormat(Variant::null(), "0;0;0;none"), Variant("none"));
    EXPECT_EQ(VbFormat(Variant(1234.5), "Standard"), Variant("1,234.50"));
    // Quoted text in a pattern is copied as is, and "000" pads 7 to three digits.
    EXPECT_EQ(VbFormat(Variant(7.0), "\"No. \"000"), Variant("No. 007"));
}

}  // namespace
}  // namespace orvi::jet
