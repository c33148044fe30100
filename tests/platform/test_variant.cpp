#include <gtest/gtest.h>

#include <cmath>

#include "platform/variant/Variant.h"
#include "tests/support/ErrorNumber.h"

using orvi::Variant;
using orvi::VbError;

TEST(Variant, TextOfEachKind) {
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
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.toString(), c.text);
}

TEST(Variant, NullIsAnErrorWhereAValueIsNeeded) {
    const Variant n = Variant::null();
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(orvi::test::errorNumberOf([&] { (void)n.toString(); }), VbError::InvalidUseOfNull);
    EXPECT_EQ(orvi::test::errorNumberOf([&] { (void)n.toDouble(); }), VbError::InvalidUseOfNull);
}

TEST(Variant, IntegerConversionRoundsHalfToEvenAndOverflows) {
    struct Case {
        Variant v;
        int expected;  // value, or -(error number) when it must fail
    } cases[] = {
        {Variant(2.5), 2},     {Variant(3.5), 4},         {Variant(-2.5), -2},    {Variant("  7 "), 7},
        {Variant(true), -1},   {Variant(32767.4), 32767}, {Variant(32767.5), -6}, {Variant(-32768.5), -32768},
        {Variant("abc"), -13}, {Variant("1e3"), 1000},    {Variant("&H10"), 16},  {Variant(""), -13},
    };
    for (const auto& c : cases) {
        int got = 0;
        const int err = orvi::test::errorNumberOf([&] { got = c.v.toInteger(); });
        if (c.expected < 0 && c.expected > -100 && err) {
            EXPECT_EQ(-err, c.expected) << c.v.toString();
        } else {
            EXPECT_EQ(err, 0) << c.v.toString();
            EXPECT_EQ(got, c.expected) << c.v.toString();
        }
    }
    EXPECT_EQ(orvi::test::errorNumberOf([] { (void)Variant(3e9).toLong(); }), VbError::Overflow);
}

TEST(Variant, ValTakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"12abc", 12}, {" 1 2 3", 123}, {"-3.5x", -3.5}, {"abc", 0}, {"", 0},
                 {"2e2", 200},  {"&HFF", 255},   {"1.2.3", 1.2},  {"7e", 7}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(orvi::vbVal(c.text), c.value) << c.text;
}

TEST(Variant, DaySerialsRollOverAsDateSerialDoes) {
    EXPECT_EQ(orvi::dateSerial(1899, 12, 30), 0);
    EXPECT_EQ(orvi::dateSerial(1900, 1, 1), 2);
    EXPECT_EQ(orvi::dateSerial(2000, 1, 1), 36526);
    EXPECT_EQ(orvi::dateSerial(2007, 13, 1), orvi::dateSerial(2008, 1, 1));
    EXPECT_EQ(orvi::dateSerial(2007, 3, 0), orvi::dateSerial(2007, 2, 28));
    EXPECT_EQ(orvi::dateSerial(2007, 2, 31), orvi::dateSerial(2007, 3, 3));
    const auto c = orvi::civilFromSerial(orvi::dateSerial(2024, 2, 29) + orvi::timeSerial(13, 45, 30));
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 29);
    EXPECT_EQ(c.hour, 13);
    EXPECT_EQ(c.minute, 45);
    EXPECT_EQ(c.second, 30);
    EXPECT_EQ(Variant("31/12/99").toDate(), orvi::dateSerial(1999, 12, 31));
    EXPECT_EQ(Variant("2005-02-01").toDate(), orvi::dateSerial(2005, 2, 1));
    EXPECT_EQ(orvi::test::errorNumberOf([] { (void)Variant("not a date").toDate(); }), VbError::TypeMismatch);
}
