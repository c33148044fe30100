// Conversion, address and name helpers, one table of cases per helper.
#include <gtest/gtest.h>

#include <optional>

#include "control/data/Address.h"
#include "control/data/Convert.h"
#include "control/data/ConvertUtf8.h"
#include "control/data/Names.h"
#include "control/data/Shared.h"

using namespace orvi;

namespace {

// A shared Null; the tables treat it apart from the default-constructed Variant, which behaves as
// empty.
const Variant kNull = Variant::null();

// Restores the shared values the helpers read.
class ConvertTest : public ::testing::Test {
protected:
    // The helpers read these globals, so a test that changes them would leak into the next one;
    // these are the values every test starts from.
    void TearDown() override {
        shared().AddressSeparator = "\r\n";
        shared().PackKeyKind = 0;
        shared().DocLinesOrder = 0;
        shared().DocLinesPRM.clear();
    }
};

}  // namespace

TEST_F(ConvertTest, NullConverters) {
    struct Case {
        Variant v;
        const char* trim;
        const char* html;
        double dbl;
        std::optional<int16_t> integer;  // none: CInt raises
        // The expected NzStrDef result when "dflt" is the default.
        const char* strDef;
    } cases[] = {
        {kNull, "", "&nbsp;", 0, 0, "dflt"},
        {Variant(), "", "", 0, 0, ""},
        {Variant("  Main St  "), "Main St", "  Main St  ", 0, std::nullopt, "  Main St  "},
        {Variant(" 2.5 "), "2.5", " 2.5 ", 2.5, 2, " 2.5 "},
        {Variant(3.5), "3.5", "3.5", 3.5, 4, "3.5"},
        {Variant("abc"), "abc", "abc", 0, std::nullopt, "abc"},
        {Variant(int32_t{40000}), "40000", "40000", 40000, std::nullopt, "40000"},
        {Variant(true), "True", "True", -1, -1, "True"},
        {Variant("A&B <x> \"q\""), "A&B <x> \"q\"", "A&amp;B &lt;x&gt; &quot;q&quot;", 0, std::nullopt,
         "A&B <x> \"q\""},
        {Variant("\tשלום "), "\tשלום", "\tשלום ", 0, std::nullopt, "\tשלום "},
    };
    // Null and Empty differ: Null gives "&nbsp;" as HTML and the default from NzStrDef, while
    // Empty gives empty text for both. NzInt rounds halves to even (" 2.5 " to 2, 3.5 to 4) and
    // turns True into -1. It raises on text that is not a number and on 40000, which is outside
    // the 16-bit range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trim);
        EXPECT_EQ(NzTrimStr(c.v), c.trim);
        EXPECT_EQ(NzHtml(c.v), c.html);
        EXPECT_EQ(NzDbl(c.v), c.dbl);
        if (c.integer)
            EXPECT_EQ(NzInt(c.v), *c.integer);
        else
            EXPECT_THROW(NzInt(c.v), VbError);
        EXPECT_EQ(NzStrDef(c.v, "dflt"), c.strDef);
    }
}

TEST_F(ConvertTest, QuoteCleaners) {
    // RemoveQuotes drops single quotes, double quotes and commas and keeps everything else, so
    // "O'Neil, B" keeps its blank and becomes "ONeil B".
    EXPECT_EQ(RemoveQuotes(Variant("O'Neil, B")), "ONeil B");
    EXPECT_EQ(RemoveQuotes(Variant("a\"b\"c,,'")), "abc");
    EXPECT_EQ(RemoveQuotes(kNull), "");
    EXPECT_EQ(RemoveQuotes(Variant("")), "");
    EXPECT_EQ(RemoveQuotes(Variant("גד\"ל")), "גדל");
    // ReplaceDoubleQuotes only swaps each double quote for a single one; single quotes and commas
    // stay.
    EXPECT_EQ(ReplaceDoubleQuotes("12\" pipe, 'x'"), "12' pipe, 'x'");
    EXPECT_EQ(ReplaceDoubleQuotes(""), "");
}

TEST_F(ConvertTest, LimitCopies) {
    const struct {
        double in;
        int16_t out;
    } cases[] = {
        {2.5, 2},    {3.5, 4}, {-7, 7},   {999.4, 999}, {1000, 999}, {-1000, 999},
        {-999, 999}, {0, 0},   {-0.5, 0}, {1e12, 999},  {-2.5, 2},   {998.5, 998},
    };
    // The cases expect the magnitude of the count, rounded with halves going to the even neighbour
    // (2.5 to 2, 3.5 to 4, 998.5 to 998) and capped at 999, so -1000 and 1e12 both give 999.
    for (const auto& c : cases) EXPECT_EQ(LimitCopies(c.in), c.out) << c.in;
}

TEST_F(ConvertTest, StrToDate) {
    const struct {
        const char* text;
        int y, m, d;
    } cases[] = {
        {"5/3/07", 2007, 3, 5},   {"31/12/99", 1999, 12, 31},  {"01/02/2005", 2005, 2, 1},
        {"1/12/80", 1980, 12, 1}, {"1/1/79", 2079, 1, 1},      {"1/1/00", 2000, 1, 1},
        {"31/02/07", 2007, 3, 3},  // rolls over as DateSerial does
        {"5/13/07", 2008, 1, 5},  {"15/06/1999", 1999, 6, 15},
    };
    // The text is read as day/month/year. A two-digit year from 80 to 99 falls in the 1900s and
    // one from 00 to 79 in the 2000s. A month or day out of range carries forward, so 5/13/07
    // becomes 5 January 2008.
    for (const auto& c : cases) EXPECT_EQ(StrToDate(c.text), dateSerial(c.y, c.m, c.d)) << c.text;
    // Refused: empty text, a missing or empty part, letters, a four-digit first part, and anything
    // after the year.
    for (const char* bad : {"", "2007-03-05", "5/3", "5/3/", "a/b/c", "2005/3/1", "1234/5", "5/3/07 x"})
        EXPECT_THROW(StrToDate(bad), VbError) << bad;
}

TEST_F(ConvertTest, JoinAddress) {
    // A visible separator shows exactly where each line break goes.
    shared().AddressSeparator = "|";
    const Variant e("");
    const struct {
        Variant p1, p2, p3, p4, p5;
        const char* out;
    } cases[] = {
        {Variant("Main St"), Variant("12345"), Variant("Tel Aviv"), Variant("Israel"), kNull,
         "Main St|12345 Tel Aviv|Israel"},
        // Without a second part the third starts its own line instead of being
        // glued to the first ("Main StTel Aviv").
        {Variant("Main St"), e, Variant("Tel Aviv"), kNull, kNull, "Main St|Tel Aviv"},
        {kNull, kNull, Variant("Tel Aviv"), e, Variant("IL"), "Tel Aviv|IL"},
        {kNull, Variant("12345"), kNull, kNull, kNull, "12345"},
        {e, e, e, e, e, ""},
        {Variant("רחוב הרצל 1"), kNull, kNull, Variant("חיפה"), kNull, "רחוב הרצל 1|חיפה"},
    };
    // Parts 2 and 3 share one line, joined by a blank; parts 1, 4 and 5 each take a line of their
    // own. Null or empty parts add neither text nor separator, so all-empty input gives "".
    for (const auto& c : cases) EXPECT_EQ(JoinAddress(c.p1, c.p2, c.p3, c.p4, c.p5), c.out);
}

TEST_F(ConvertTest, ConvertLineBreaks) {
    shared().AddressSeparator = ", ";
    // Every carriage return becomes the separator while line feeds stay, so a lone "\r" becomes ",
    // " and "\r\n" becomes ", \n".
    EXPECT_EQ(ConvertLineBreaks(Variant("a\rb\r\nc\nd")).toString(), "a, b, \nc\nd");
    EXPECT_EQ(ConvertLineBreaks(kNull).toString(), "");
    shared().AddressSeparator = "\r\n";
    // With the default separator, a "\r\n" therefore gains a second line feed.
    EXPECT_EQ(ConvertLineBreaks(Variant("a\r\nb")).toString(), "a\r\n\nb");
}

TEST_F(ConvertTest, WrapAtSpaces) {
    shared().AddressSeparator = "|";
    const struct {
        const char* text;
        int16_t width;
        const char* out;
    } cases[] = {
        {"hello world foo bar", 8, "hello|world|foo bar"},
        {"short", 8, "short"},
        {"ab cd", 5, "ab|cd"},               // a line holds fewer than width characters
        {"ab cdef gh", 8, "ab|cdef gh"},     // broken at the line's last blank
        {"abcdef gh", 7, "abcdef|gh"},       // the blank read at the width is the break
        {"abcdefghij", 4, "abc|def|ghi|j"},  // a long word is cut, nothing lost
        {"a verylongword b", 5, "a|very|long|word|b"},
        {"שלום עולם יפה", 9, "שלום|עולם יפה"},  // characters, not bytes
        {"", 5, ""},
        {"a b c", 0, "a b c"},
        {"abc", 1, "a|b|c"},
    };
    // Width counts characters and a line holds at most width minus one of them, so "abcdefghij" at
    // width 4 breaks after every three. Width 0 leaves the text whole, and width 1 puts each
    // character on a line of its own.
    for (const auto& c : cases) EXPECT_EQ(WrapAtSpaces(Variant(c.text), c.width), c.out) << c.text;
    EXPECT_EQ(WrapAtSpaces(kNull, 5), "");
    shared().AddressSeparator = "\r\n";
    EXPECT_EQ(WrapAtSpaces(Variant("hello world"), 8), "hello\r\nworld");
}

TEST_F(ConvertTest, CodeNames) {
    const char* packFields[] = {"tTempDocLines.ItemKey", "tTempDocLines.AlterNum", "tItems.BarCode",
                                "tTempDocHeaders.Reference1", "tItems.SuppCatNum"};
    // Each PackKeyKind from 0 to 4 names one field; any other value gives an empty name.
    for (int16_t k = 0; k < 5; ++k) {
        shared().PackKeyKind = k;
        EXPECT_EQ(GetPackKeyField(), packFields[k]);
    }
    for (int16_t k : {-1, 5, 100}) {
        shared().PackKeyKind = k;
        EXPECT_EQ(GetPackKeyField(), "");
    }

    const struct {
        int16_t type;
        const char* table;
    } tables[] = {{0, "ODRF"},  {13, "OINV"}, {14, "ORIN"}, {15, "ODLN"}, {16, "ORDN"}, {17, "ORDR"},
                  {18, "OPCH"}, {19, "ORPC"}, {20, "OPDN"}, {21, "ORPD"}, {22, "OPOR"}, {23, "OQUT"},
                  {59, "OIGN"}, {60, "OIGE"}, {67, "OWTR"}, {1, ""},      {24, ""},     {-1, ""}};
    // Each listed document type maps to a table name; types outside the list give an empty name.
    for (const auto& t : tables) EXPECT_EQ(GetDocTableName(t.type), t.table) << t.type;

    const struct {
        int16_t order;
        const char* prm;
        const char* column;
    } orders[] = {
        {-1, "", "TL.LineNum"},
        {0, "7", "TL.LineNum"},
        {1, "", "TL.Warehouse"},
        {2, "", "TL.ItemKey"},
        {3, "7", "TL.PRM07"},
        {3, "12", "TL.PRM12"},
        {3, " 1 ", "TL.PRM01"},
        {3, "abc", "TL.LineNum"},
        {3, "", "TL.LineNum"},
        {3, "-3", "TL.LineNum"},
        {3, "13", "TL.LineNum"},
        {3, "0", "TL.LineNum"},
        {3, "7.6", "TL.PRM08"},
        {3, "2.5", "TL.PRM03"},
        {3, "0.5", "TL.PRM01"},
        {3, "12.5", "TL.LineNum"},
        {3, "1;drop", "TL.LineNum"},
        {4, "", ""},
        {-2, "", ""},
    };
    // Orders -1 and 0 sort by line number, 1 by warehouse and 2 by item key. Order 3 trims
    // DocLinesPRM, reads it as a number with halves going up (2.5 to 3, 0.5 to 1) and gives PRM01
    // to PRM12 in two digits. It falls back to the line number when the text is not a number or
    // lands outside 1 to 12. Orders 4 and -2 give an empty column.
    for (const auto& o : orders) {
        shared().DocLinesOrder = o.order;
        shared().DocLinesPRM = o.prm;
        EXPECT_EQ(GetDocLinesOrderBy(), o.column) << o.order << " " << o.prm;
    }
}

TEST_F(ConvertTest, Utf8CharactersRoundTrip) {
    const std::string texts[] = {"",
                                 "abc",
                                 "שלום",
                                 "a\xff"
                                 "b\xd7",
                                 "\xe2\x82\xac 5",
                                 "\xc0\xaf"};
    // Byte strings that are not valid UTF-8 must still survive the round trip, so Utf8ToChars
    // keeps such bytes in a form that CharsToUtf8 writes back unchanged.
    for (const auto& t : texts) EXPECT_EQ(CharsToUtf8(Utf8ToChars(t)), t);
    // Four Hebrew letters take eight bytes but count as four characters.
    EXPECT_EQ(Utf8ToChars("שלום").size(), 4u);
    EXPECT_TRUE(IsValidUtf8("שלום abc"));
    EXPECT_FALSE(IsValidUtf8("\xf9\xec\xe5\xed"));  // "shalom" in windows-1255
    EXPECT_FALSE(IsValidUtf8("\xc0\xaf"));          // overlong "/"
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));      // a surrogate
}
