// Encoders against published values and against zint, the public reference
// encoder: element strings, symbol values and check characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BitmapFile.h"
#include "Decode.h"
#include "Encoders.h"
#include "Errors.h"
#include "Symbology.h"
#include "VisualOrder.h"

namespace orvi::barcode {
namespace {

// The modules of an element string with narrow = 1 and wide = 2 modules.
std::string Modules(const std::string& elements) {
    std::string m;
    for (char c : elements) m += c == 'j' ? "1" : c == 'l' ? "0" : c == 'p' ? "11" : "00";
    return m;
}

std::string TrimZeros(std::string s) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

using test::ZintRows;

Encoded Encode(int (*fn)(const EncodeInput&, Encoded&), const std::string& data, bool check, int type = 0) {
    EncodeInput in;
    in.data = data;
    in.checkDigit = check;
    in.barType = type;
    Encoded out;
    EXPECT_EQ(fn(in, out), 0) << data;
    return out;
}

TEST(VostBCEncoders, MsiMatchesZint) {
    // zint: --vers=1 is the modulo-10 check digit; wide elements are two modules.
    for (std::string data : {"1234", "0", "9876543210", "1111111111111111", "80523"}) {
        for (bool check : {false, true}) {
            std::vector<std::string> rows =
                ZintRows("-b MSI_PLESSEY " + std::string(check ? "--vers=1 " : "") + "-d " + data);
            ASSERT_EQ(rows.size(), 1u) << data;
            EXPECT_EQ(TrimZeros(Modules(Encode(EncodeMsi, data, check).elements)), rows[0])
                << data << " check " << check;
        }
    }
}

TEST(VostBCEncoders, PostNetMatchesZint) {
    // zint draws every bar and every space one module wide: the first row holds
    // the tall bars, the second every bar.
    for (std::string data : {"12345", "123456789", "12345678901", "00000", "98765"}) {
        std::vector<std::string> rows = ZintRows("-b POSTNET -d " + data);
        ASSERT_EQ(rows.size(), 2u) << data;
        std::string tall, all;
        for (char c : Encode(EncodePostNet, data, true).elements) {
            tall += c == 'p' ? '1' : '0';
            all += c == 'm' ? '0' : '1';
        }
        EXPECT_EQ(TrimZeros(tall), rows[0]) << data;
        EXPECT_EQ(TrimZeros(all), rows[1]) << data;
    }
}

TEST(VostBCEncoders, FimMatchesZint) {
    for (std::string data : {"A", "B", "C"}) {
        std::vector<std::string> rows = ZintRows("-b FIM -d " + data);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(TrimZeros(Modules(Encode(EncodeFim, data, true).elements)), rows[0]) << data;
    }
    // Lower case draws the same marks.
    EXPECT_EQ(Encode(EncodeFim, "b", true).elements, Encode(EncodeFim, "B", true).elements);
}

TEST(VostBCEncoders, Code93MatchesZint) {
    // Check characters C and K, full ASCII with '/' as a character of its own
    // and ':' as (/)Z.
    for (std::string data : {"TEST93", "CODE93", "A B-C.D", "12345678901234567890123", "a/b:c"}) {
        std::vector<std::string> rows = ZintRows("-b CODE93 -d '" + data + "'");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(TrimZeros(Modules(Encode(EncodeCode93, data, true).elements)), rows[0]) << data;
    }
}

// Every byte value from `first` to `last`.
std::string Range(int first, int last) {
    std::string s;
    for (int c = first; c <= last; ++c) s += static_cast<char>(c);
    return s;
}

// The data as zint's escapes, so that no character meets the shell.
std::string ZintEscaped(const std::string& data) {
    std::string s;
    char hex[8];
    for (unsigned char c : data) {
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        s += hex;
    }
    return s;
}

std::string Trimmed(std::string s) {
    s = TrimZeros(s);
    return s.substr(std::min(s.size(), s.find('1')));
}

// Our modules of a symbol: bars and spaces of an element string (a wide
// element `wide` modules), or the retail segments one after the other.
std::string OurModules(const Encoded& e, int wide) {
    std::string m;
    for (const RetailSegment& s : e.segments) m += s.modules;
    for (char c : e.elements)
        m += c == 'j' ? "1" : c == 'l' ? "0" : c == 'p' ? std::string(wide, '1') : std::string(wide, '0');
    return Trimmed(m);
}

TEST(VostBCEncoders, EveryTableEntryMatchesZint) {
    // Each row's data takes every character of a table once (or, for the
    // retail symbols, every parity pattern); zint draws the same modules.
    struct Row {
        const char* zint;  // symbology and options
        int type;
        std::string data;
        bool check = false;
        bool fullAscii = false;
        std::string zintData = "";  // when zint is given the data otherwise
        int wide = 2;
    };
    std::string pairs;
    for (int i = 0; i < 100; ++i) pairs += std::to_string(i / 10) + std::to_string(i % 10);
    std::vector<Row> rows = {
        {"CODE39", 0, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"},
        {"CODE39 --vers=1", 0, "CODE39-1", true},
        // Full ASCII: every character but NUL, in symbols zint takes (at
        // most 85 characters once spelled as pairs).
        {"EXCODE39", 0, Range(1, 32), false, true},
        {"EXCODE39", 0, Range(33, 64), false, true},
        {"EXCODE39", 0, Range(65, 96), false, true},
        {"EXCODE39", 0, Range(97, 127), false, true},
        {"CODE93", 2, Range(1, 32), true},
        {"CODE93", 2, Range(33, 64), true},
        {"CODE93", 2, Range(65, 96), true},
        {"CODE93", 2, Range(97, 127), true},
        {"CODABAR", 3, "A0123456789-$:/.+B"},
        {"CODABAR", 3, "C-$:/.+D"},
        {"CODABAR", 3, "D5A"},
        {"C25INTER", 4, "01234567899876543210", false, false, "", 3},
        // Code 128: set B from a lower-case letter on, set A for control
        // characters, set C for digit pairs; and where the sets change.
        {"CODE128", 1, "a" + Range(32, 47) + Range(58, 90), true},
        {"CODE128", 1, "a" + Range(91, 127), true},
        {"CODE128", 1, "a0a1a2a3a4a5a6a7a8a9", true},
        {"CODE128", 1, Range(1, 31), true},
        {"CODE128", 1, pairs.substr(0, 80), true},
        {"CODE128", 1, pairs.substr(80, 80), true},
        {"CODE128", 1, pairs.substr(160), true},
        {"CODE128", 1, "1234a", true},
        {"CODE128", 1, "ab123456", true},
        {"CODE128", 1, "12345678", true},
        // EAN-13: the ten parity patterns of the first digit.
        {"EANX", 10, "012345678901", true},
        {"EANX", 10, "112345678901", true},
        {"EANX", 10, "212345678901", true},
        {"EANX", 10, "312345678901", true},
        {"EANX", 10, "412345678901", true},
        {"EANX", 10, "512345678901", true},
        {"EANX", 10, "612345678901", true},
        {"EANX", 10, "712345678901", true},
        {"EANX", 10, "812345678901", true},
        {"EANX", 10, "912345678901", true},
        {"EANX", 9, "0123456", true},
        {"EANX", 9, "7890123", true},
        {"UPCA", 7, "01234567890", true},
        {"UPCA", 7, "98765432109", true},
        // UPC-E: the ten parity patterns of the check digit (number system 0),
        // check digits 0 to 9 in turn.
        {"UPCE", 8, "123464", true},
        {"UPCE", 8, "123492", true},
        {"UPCE", 8, "123457", true},
        {"UPCE", 8, "123520", true},
        {"UPCE", 8, "123611", true},
        {"UPCE", 8, "123450", true},
        {"UPCE", 8, "123534", true},
        {"UPCE", 8, "123478", true},
        {"UPCE", 8, "123471", true},
        {"UPCE", 8, "123562", true},
        // Two-digit add-ons: the four parities (value mod 4).
        {"EANX --addongap=9", 10, "59012341234500", true, false, "590123412345+00"},
        {"EANX --addongap=9", 10, "59012341234501", true, false, "590123412345+01"},
        {"EANX --addongap=9", 10, "59012341234502", true, false, "590123412345+02"},
        {"EANX --addongap=9", 10, "59012341234503", true, false, "590123412345+03"},
        // Five-digit add-ons: the ten check values (0 to 9 in turn).
        {"EANX --addongap=9", 10, "59012341234500000", true, false, "590123412345+00000"},
        {"EANX --addongap=9", 10, "59012341234500052", true, false, "590123412345+00052"},
        {"EANX --addongap=9", 10, "59012341234500325", true, false, "590123412345+00325"},
        {"EANX --addongap=9", 10, "59012341234500117", true, false, "590123412345+00117"},
        {"EANX --addongap=9", 10, "59012341234500039", true, false, "590123412345+00039"},
        {"EANX --addongap=9", 10, "59012341234500104", true, false, "590123412345+00104"},
        {"EANX --addongap=9", 10, "59012341234500026", true, false, "590123412345+00026"},
        {"EANX --addongap=9", 10, "59012341234500078", true, false, "590123412345+00078"},
        {"EANX --addongap=9", 10, "59012341234500013", true, false, "590123412345+00013"},
        {"EANX --addongap=9", 10, "59012341234500065", true, false, "590123412345+00065"},
        {"UPCA --addongap=9", 7, "0360002914512", true, false, "03600029145+12"},
        {"UPCE --addongap=9", 8, "12346412345", true, false, "123464+12345"},
    };
    for (const Row& row : rows) {
        EncodeInput in;
        in.data = row.data;
        in.barType = row.type;
        in.checkDigit = row.check;
        in.c39Ascii = row.fullAscii;
        in.upceUser = true;
        Encoded e;
        EXPECT_EQ(SymbologyOf(row.type).encode(in, e), 0) << row.zint << " " << ZintEscaped(row.data);
        const std::string zintData = row.zintData.empty() ? ZintEscaped(row.data) : row.zintData;
        std::vector<std::string> z = ZintRows("-b " + std::string(row.zint) + " --esc -d '" + zintData + "'");
        EXPECT_EQ(z.size(), 1u) << row.zint << " " << zintData;
        if (z.size() == 1) {
            EXPECT_EQ(OurModules(e, row.wide), z[0]) << row.zint << " " << zintData;
        }
    }
}

TEST(VostBCEncoders, CheckCharacters) {
    struct Case {
        int (*fn)(const EncodeInput&, Encoded&);
        int type;
        std::string data;
        int check;
    } cases[] = {
        {EncodeCode39, 0, "CODE39", (12 + 24 + 13 + 14 + 3 + 9) % 43},  // sum of the six values mod 43
        {EncodeInterleaved25, 4, "1234", 8},                            // weights 1 3 1 3 from the left: 22
        {EncodeMsi, 5, "1234", 4},                                      // 24 doubled 48: 12, plus 1 + 3
        {EncodeMsi, 5, "19", 0},                                        // 18: 9, plus 1: 10
        {EncodeUpcA, 7, "03600029145", 2},
        {EncodeEan, 10, "590123412345", 7},
        {EncodeEan, 9, "9638507", 4},
        {EncodePostNet, 6, "12345", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(Encode(c.fn, c.data, true, c.type).checkValue, c.check) << c.data;
}

TEST(VostBCEncoders, InterleavedPadsToEvenLength) {
    // 123 without check digit is 0123: start, two pairs, stop.
    Encoded e = Encode(EncodeInterleaved25, "123", false, 4);
    EXPECT_EQ(e.elements.size(), 1u + 4 + 2 * 10 + 4);
    EXPECT_EQ(e.elements, Encode(EncodeInterleaved25, "0123", false, 4).elements);
    EXPECT_EQ(Encode(EncodeInterleaved25, "1234", true, 4).elements,
              Encode(EncodeInterleaved25, "012348", false, 4).elements);
}

TEST(VostBCEncoders, CodabarAddsStartAndStop) {
    EXPECT_EQ(Encode(EncodeCodabar, "123", false).elements, Encode(EncodeCodabar, "A123A", false).elements);
    EXPECT_EQ(Encode(EncodeCodabar, "a123b", false).elements, Encode(EncodeCodabar, "A123B", false).elements);
}

TEST(VostBCEncoders, Code39FullAsciiSpellsPairs) {
    EncodeInput in;
    in.data = "abc";
    in.c39Ascii = true;
    in.checkDigit = false;
    Encoded ascii;
    ASSERT_EQ(EncodeCode39(in, ascii), 0);
    EXPECT_EQ(ascii.elements, Encode(EncodeCode39, "+A+B+C", false).elements);
}

struct ValuesCase {
    std::string text;
    int type;
    bool escapes;
    std::vector<int> values;  // or the error code as the only entry, negated
};

TEST(VostBCEncoders, Code128Values) {
    // Start A 103, B 104, C 105; Code C 99, Code B 100, Code A 101; FNC1 102.
    const std::vector<ValuesCase> cases = {
        {"123456", 1, false, {105, 12, 34, 56}},
        {"12345", 1, false, {103, 17, 99, 23, 45}},
        {"AB1234", 1, false, {103, 33, 34, 99, 12, 34}},
        {"AB123", 1, false, {103, 33, 34, 17, 18, 19}},
        {"abc", 1, false, {104, 65, 66, 67}},
        {"\tA", 1, false, {103, 73, 33}},
        {"%9%01234", 1, true, {105, 102, 12, 34}},
        // A lone digit after a start in set C goes out in set A, not as "05".
        {"%95", 1, true, {105, 101, 21}},
        {"%9A", 1, true, {105, 101, 33}},
        {"X%7", 1, true, {-ErrC128StartEscape}},
        {"X%Z", 1, true, {-ErrC128Escape}},
        {"A\tB", 15, false, {-ErrC128OutsideSet}},
        {"Ab", 14, false, {-ErrC128OutsideSet}},
        {"abc", 15, false, {104, 65, 66, 67}},
        {"1234", 14, false, {103, 17, 18, 19, 20}},
        {"\xe9", 1, false, {-ErrC128OutsideSet}},
    };
    for (const ValuesCase& c : cases) {
        std::vector<int> values;
        int e = BuildCode128Values(c.text, c.type, c.escapes, values);
        if (c.values.size() == 1 && c.values[0] < 0) {
            EXPECT_EQ(e, -c.values[0]) << c.text;
        } else {
            EXPECT_EQ(e, 0) << c.text;
            EXPECT_EQ(values, c.values) << c.text;
        }
    }
}

TEST(VostBCEncoders, UccFraming) {
    // Start C and FNC1 first; a group separator in the middle is FNC1, one in
    // front is dropped; a percent sign stays a percent sign.
    auto encoded = [](const std::string& data) {
        EncodeInput in;
        in.data = data;
        in.barType = 11;
        Encoded e;
        EXPECT_EQ(EncodeCode128(in, e), 0);
        return e.elements;
    };
    auto plain = [](const std::string& text) {
        EncodeInput in;
        in.data = text;
        in.c128User = true;
        Encoded e;
        EXPECT_EQ(EncodeCode128(in, e), 0);
        return e.elements;
    };
    EXPECT_EQ(encoded("0112"), plain("%9%00112"));
    EXPECT_EQ(encoded("10AB\x1d"
                      "21"),
              plain("%9%010AB%021"));
    EXPECT_EQ(encoded("\x1d"
                      "10AB"),
              plain("%9%010AB"));
    EXPECT_EQ(encoded("10A%5"), plain("%9%010A%%5"));
}

TEST(VostBCEncoders, UpcEZeroSuppression) {
    struct Case {
        std::string data;
        int error;
        std::string same;  // the same symbol given as six UPC-E digits and check digit
    } cases[] = {
        {"0120000034", 0, "0103420"},                // M4 M5 zero, M3 = 2: M1 M2 P3 P4 P5 M3
        {"0130000012", 0, "0131237"},                // M3 = 3: M1 M2 M3 P4 P5 3
        {"0123000005", 0, "0123541"},                // M5 zero: M1 M2 M3 M4 P5 4
        {"0123400007", 0, "0123471"},                // P5 of 5 to 9
        {"1200012345", ErrUpceNotSuppressible, ""},  // product 12345 has no short form
        {"0123400003", ErrUpceNotSuppressible, ""},  // a last digit below 5 would read as another rule
    };
    for (const Case& c : cases) {
        EncodeInput in;
        in.data = c.data;
        in.upceUser = false;
        Encoded e;
        EXPECT_EQ(EncodeUpcE(in, e), c.error) << c.data;
        if (c.error) continue;
        EncodeInput given;
        given.data = c.same;
        given.upceUser = true;
        given.checkDigit = false;
        Encoded g;
        ASSERT_EQ(EncodeUpcE(given, g), 0);
        ASSERT_EQ(e.segments.size(), g.segments.size());
        for (size_t i = 0; i < e.segments.size(); ++i)
            EXPECT_EQ(e.segments[i].modules, g.segments[i].modules) << c.data;
    }
}

TEST(VostBCEncoders, AddOnParity) {
    // Add-on 34: 34 mod 4 = 2, parities B A; its digits come after the start 1011.
    EncodeInput in;
    in.data =
        "03600029145"
        "34";
    in.barType = 7;
    Encoded e;
    ASSERT_EQ(EncodeUpcA(in, e), 0);
    std::vector<std::string> addOn;
    for (const RetailSegment& s : e.segments)
        if (s.addOn && s.printed && s.printed != '>') addOn.push_back(s.modules);
    ASSERT_EQ(addOn.size(), 2u);
    EXPECT_EQ(addOn[0], "0100001");  // 3 in set B
    EXPECT_EQ(addOn[1], "0100011");  // 4 in set A
}

TEST(VostBCEncoders, RetailModuleCounts) {
    auto modules = [](int (*fn)(const EncodeInput&, Encoded&), int type, const std::string& data) {
        EncodeInput in;
        in.data = data;
        in.barType = type;
        Encoded e;
        EXPECT_EQ(fn(in, e), 0);
        size_t n = 0;
        for (const RetailSegment& s : e.segments) n += s.modules.size();
        return n;
    };
    EXPECT_EQ(modules(EncodeUpcA, 7, "03600029145"), 113u);
    EXPECT_EQ(modules(EncodeUpcE, 8, "123456"), 69u);
    EXPECT_EQ(modules(EncodeEan, 9, "9638507"), 85u);
    EXPECT_EQ(modules(EncodeEan, 10, "590123412345"), 113u);
    EXPECT_EQ(modules(EncodeEan, 10,
                      "590123412345"
                      "12"),
              113u + 9 * 2 + 9);
    EXPECT_EQ(modules(EncodeEan, 10,
                      "590123412345"
                      "12345"),
              113u + 9 * 5 + 9);
}

TEST(VostBCBitmapFile, RowPaddingAndResolution) {
    Raster r(33, 2);
    r.set(0, 0, false);  // top-left black
    std::vector<uint8_t> bmp = BmpBytes(r, 11811, 11811);
    ASSERT_EQ(bmp.size(), 62u + 2 * 8);  // 33 pixels: 8-byte rows
    EXPECT_EQ(test::Le32(bmp, 2), bmp.size());
    EXPECT_EQ(test::Le32(bmp, 10), 62u);
    EXPECT_EQ(test::Le32(bmp, 38), 11811u);
    EXPECT_EQ(test::Le32(bmp, 54), 0u);
    EXPECT_EQ(test::Le32(bmp, 58), 0xFFFFFFu);
    EXPECT_EQ(bmp[62 + 8], 0x7F);  // the last row in the file is the top one
    EXPECT_EQ(bmp[62], 0xFF);
    std::vector<uint8_t> tiff = TiffBytes(r, 11811, 11811);
    ASSERT_EQ(tiff.size(), 210u + 2 * 5);  // 5-byte rows
    EXPECT_EQ(test::Le16(tiff, 8), 15u);
    EXPECT_EQ(test::Le32(tiff, 194), 11811u);
    EXPECT_EQ(test::Le32(tiff, 198), 100u);
    EXPECT_EQ(test::Le32(tiff, 202), 11811u);
    EXPECT_EQ(tiff[210], 0x7F);
}

}  // namespace
}  // namespace orvi::barcode

namespace orvi::barcode {
namespace {

TEST(VostBCText, RightToLeftLinesInVisualOrder) {
    struct Case {
        std::u32string logical, visual;
    } cases[] = {
        {U"ABC 123", U"ABC 123"},       {U"שלום", U"םולש"},
        {U"שלום 123", U"123 םולש"},      // a number keeps its order inside Hebrew
        {U"AB שלום CD", U"AB םולש CD"},  // Hebrew inside a left-to-right line
        {U"מק\"ט (12)", U"(12) ט\"קמ"},  // brackets turn with the line
    };
    for (const Case& c : cases) EXPECT_EQ(VisualOrder(c.logical), c.visual);
}

}  // namespace
}  // namespace orvi::barcode
