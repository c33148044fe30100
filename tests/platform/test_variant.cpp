/*
 * Checks how Variant turns values into text, integers, numbers and dates, and which Basic error
 * each bad conversion raises. Each test lists cases in a table and runs one check over every row;
 * errorNumberOf wraps a call so a raised VbError becomes its number and a normal return becomes 0.
 * The date tests also exercise dateSerial, timeSerial and civilFromSerial directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/variant/Variant.h"
#include "tests/support/ErrorNumber.h"

using orvi::Variant;
using orvi::VbError;

TEST(Variant, TextOfEachKind) {
    // Each row pairs a value with the exact text toString must give; the value is built before the
    // loop, so a constructor that throws fails the whole test.
    struct Case {
        Variant v;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(int16_t{-12}), "-12"},
        {Variant(int32_t{123456}), "123456"},
        {Variant(2.5), "2.5"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1e15), "1E+15"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant("שלום"), "שלום"},
        {Variant::date(orvi::dateSerial(2007, 3, 5)), "05/03/2007"},
        {Variant::date(orvi::dateSerial(2007, 3, 5) + 0.5), "05/03/2007 12:00:00"},
        {Variant(-0.5), "-0.5"},
        {Variant(int16_t{-32768}), "-32768"},
        {Variant(0.0025), "0.0025"},
        {Variant(1234567890123456.0), "1.23456789012346E+15"},  // 15 significant digits
        {Variant::date(orvi::dateSerial(2007, 3, 5) + orvi::timeSerial(23, 59, 59)), "05/03/2007 23:59:59"},
        {Variant::date(0.75), "18:00:00"},  // no day part: the time alone
        // Before day 0 the fraction still counts forward from midnight.
        {Variant::date(-1.25), "29/12/1899 06:00:00"},
    };
    // Comparing whole strings means a stray blank or a different number of digits fails the row.
    for (const auto& c : cases) EXPECT_EQ(c.v.toString(), c.text);
}

TEST(Variant, NullIsAnErrorWhereAValueIsNeeded) {
    const Variant n = Variant::null();
    EXPECT_TRUE(n.isNull());
    // Both calls must raise the null error rather than hand back an empty text or zero.
    EXPECT_EQ(orvi::test::errorNumberOf([&] { (void)n.toString(); }), VbError::InvalidUseOfNull);
    EXPECT_EQ(orvi::test::errorNumberOf([&] { (void)n.toDouble(); }), VbError::InvalidUseOfNull);
}

TEST(Variant, IntegerConversionRoundsHalfToEvenAndOverflows) {
    struct Case {
        Variant v;
        int expected;  // value, or -(error number) when it must fail
    } cases[] = {
        {Variant(2.5), 2},       {Variant(3.5), 4},           {Variant(-2.5), -2},
        {Variant("  7 "), 7},    {Variant(true), -1},         {Variant(32767.4), 32767},
        {Variant(32767.5), -6},  {Variant(-32768.5), -32768}, {Variant("abc"), -13},
        {Variant("1e3"), 1000},  {Variant("&H10"), 16},       {Variant(""), -13},
        {Variant(0.5), 0},       {Variant(1.5), 2},           {Variant(-0.5), 0},
        {Variant(false), 0},     {Variant(" "), -13},         {Variant("&O17"), 15},
        {Variant(-32768.6), -6}, {Variant::date(3.5), 4},
    };
    // Rows that must fail say so with a negative number: {Variant(32767.5), -6} expects error
    // number 6.
    for (const auto& c : cases) {
        int got = 0;
        const int err = orvi::test::errorNumberOf([&] { got = c.v.toInteger(); });
        // The err check matters because -1 is also a real result: Variant(true) gives -1 with err
        // 0, so that row takes the value branch. Likewise -32768 lies below -100 and is always
        // read as a value.
        if (c.expected < 0 && c.expected > -100 && err) {
            EXPECT_EQ(-err, c.expected) << c.v.toString();
        } else {
            EXPECT_EQ(err, 0) << c.v.toString();
            EXPECT_EQ(got, c.expected) << c.v.toString();
        }
    }
    // toLong has its own range, so 3e9 overflows it too.
    EXPECT_EQ(orvi::test::errorNumberOf([] { (void)Variant(3e9).toLong(); }), VbError::Overflow);
}

TEST(Variant, ValTakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12abc", 12}, {" 1 2 3", 123}, {"-3.5x", -3.5}, {"abc", 0},  {"", 0},       {"2e2", 200},
                 {"&HFF", 255}, {"1.2.3", 1.2},  {"7e", 7},       {".5", 0.5}, {"-.5", -0.5}, {"+5", 5},
                 {"1d2", 100},  {"&O17", 15},    {"12,5", 12},    {"--5", 0},  {"\t4", 4}};
    // Parsed values such as -3.5 and 0.5 are compared with a floating tolerance, not bit for bit.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(orvi::vbVal(c.text), c.value) << c.text;
}

TEST(Variant, DaySerialsRollOverAsDateSerialDoes) {
    // Serial 0 is 30 December 1899, so 1 January 1900 is day 2.
    EXPECT_EQ(orvi::dateSerial(1899, 12, 30), 0);
    EXPECT_EQ(orvi::dateSerial(1900, 1, 1), 2);
    EXPECT_EQ(orvi::dateSerial(2000, 1, 1), 36526);
    // Out-of-range months and days roll over: month 13 becomes January of the next year, and day 0
    // is the previous month's last day.
    EXPECT_EQ(orvi::dateSerial(2007, 13, 1), orvi::dateSerial(2008, 1, 1));
    EXPECT_EQ(orvi::dateSerial(2007, 3, 0), orvi::dateSerial(2007, 2, 28));
    EXPECT_EQ(orvi::dateSerial(2007, 2, 31), orvi::dateSerial(2007, 3, 3));
    // A leap day plus a time of day must come back with every field intact.
    const auto c = orvi::civilFromSerial(orvi::dateSerial(2024, 2, 29) + orvi::timeSerial(13, 45, 30));
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 29);
    EXPECT_EQ(c.hour, 13);
    EXPECT_EQ(c.minute, 45);
    EXPECT_EQ(c.second, 30);
    // Under the two-digit rule, 99 falls outside 00-29 and so reads as 1999.
    EXPECT_EQ(Variant("31/12/99").toDate(), orvi::dateSerial(1999, 12, 31));
    EXPECT_EQ(Variant("2005-02-01").toDate(), orvi::dateSerial(2005, 2, 1));
    EXPECT_EQ(orvi::test::errorNumberOf([] { (void)Variant("not a date").toDate(); }), VbError::TypeMismatch);
    // Day 0 of the serials, the leap day that 1900 did not have, two-digit
    // years (00-29 are 2000-2029), and dates or times that do not exist.
    EXPECT_EQ(orvi::dateSerial(1900, 3, 1), 61);
    EXPECT_EQ(orvi::dateSerial(1900, 2, 29), 61);
    EXPECT_EQ(orvi::dateSerial(1899, 12, 29), -1);
    EXPECT_EQ(orvi::dateSerial(2007, -1, 1), orvi::dateSerial(2006, 11, 1));
    EXPECT_EQ(orvi::dateSerial(2007, 1, -1), orvi::dateSerial(2006, 12, 30));
    struct Text {
        const char* text;
        double serial;  // -1 when it is no date (type mismatch)
    } texts[] = {
        {"29/02/2024", orvi::dateSerial(2024, 2, 29)},
        {"1/1/29", orvi::dateSerial(2029, 1, 1)},
        {"1/1/30", orvi::dateSerial(1930, 1, 1)},
        {"31/12/2023 23:59:59", orvi::dateSerial(2023, 12, 31) + orvi::timeSerial(23, 59, 59)},
        {"29/02/2023", -1},
        {"31/04/2023", -1},
        {"31/02/2024", -1},
        {"1/1/2023 24:00", -1},
        {"1/1/2023 10:60", -1},
        {"1/1/2023 10:00:60", -1},
    };
    // got starts at -1, so a failed toDate leaves it equal to a row's -1 serial, and the error is
    // then required to be a type mismatch; every other row must convert with no error.
    for (const auto& t : texts) {
        double got = -1;
        const int err = orvi::test::errorNumberOf([&] { got = Variant(t.text).toDate(); });
        EXPECT_EQ(got, t.serial) << t.text;
        EXPECT_EQ(err, t.serial == -1 ? VbError::TypeMismatch : 0) << t.text;
    }
    // The first and last days a date can hold: 1 January 100 and
    // 31 December 9999.
    EXPECT_EQ(orvi::dateSerial(100, 1, 1), -657434);
    EXPECT_EQ(orvi::dateSerial(9999, 12, 31), 2958465);
    // Noon on the last day is still in range; one whole day later overflows.
    EXPECT_EQ(orvi::civilFromSerial(2958465.5).day, 31);
    EXPECT_EQ(orvi::test::errorNumberOf([] { (void)orvi::civilFromSerial(2958466); }), VbError::Overflow);
    EXPECT_EQ(orvi::test::errorNumberOf([] { (void)orvi::civilFromSerial(-657435); }), VbError::Overflow);
    // dateSerial keeps year 99 as written, which lies before the first day a date can hold.
    EXPECT_EQ(orvi::test::errorNumberOf([] { (void)orvi::civilFromSerial(orvi::dateSerial(99, 12, 31)); }),
              VbError::Overflow);
}
