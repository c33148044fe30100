// Every symbology that zbar or ZXing reads, written as a 200-dpi bitmap through
// the exported interface and read back by both decoders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Decode.h"
#include "Instance.h"
#include "TempDir.h"
#include "VostBC.h"

namespace orvi::test {
namespace {

struct Row {
    int type;
    std::string data;
    int checkDigit;
    int c39Ascii;
    int c128User;
    int bearer;
    // What each decoder reports: the data, with the check character where the
    // symbology shows it; an add-on may come as a symbol of its own.
    std::vector<std::string> zbar;
    std::vector<std::string> zxing;
};

std::string Describe(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& t : v) s += "[" + t + "]";
    return s;
}

void WriteAndDecode(const Row& row, const std::string& file, bool tiff) {
    // The settings of the HTML label run: inch, 200 x 200 dpi.
    Instance in;
    V1SetUnit(in.h(), 0);
    V1SetUserResoX(in.h(), 200);
    V1SetUserResoY(in.h(), 200);
    ASSERT_EQ(V1SetBarType(in.h(), row.type), 0);
    V1SetCheckDigit(in.h(), row.checkDigit);
    V1SetC39Ascii(in.h(), row.c39Ascii);
    V1SetC128User(in.h(), row.c128User);
    V1SetITFBearer(in.h(), row.bearer);
    V1SetUPCEUser(in.h(), 0);
    ASSERT_EQ(V1SetData(in.h(), row.data.c_str()), 0) << row.data;
    ASSERT_EQ(V1OutputBitmap(in.h(), file.c_str(), nullptr), 0);
    Gray g = WithQuietZone(tiff ? ReadTiff1(file) : ReadBmp1(file), 30);
    EXPECT_EQ(Describe(DecodeZbar(g)), Describe(row.zbar))
        << "zbar, type " << row.type << " data " << row.data;
    if (!tiff) {
        EXPECT_EQ(Describe(DecodeZxing(g, row.c39Ascii != 0)), Describe(row.zxing))
            << "ZXing, type " << row.type << " data " << row.data;
    }
}

const std::vector<Row> kRows = {
    // Code 39: the modulo-43 check character is shown by both decoders.
    {0, "CODE39", 0, 0, 0, 0, {"CODE39"}, {"CODE39"}},
    {0, "CODE39", 1, 0, 0, 0, {"CODE39W"}, {"CODE39W"}},
    {0, "AB-12 $/+%.", 0, 0, 0, 0, {"AB-12 $/+%."}, {"AB-12 $/+%."}},
    // Full ASCII, with ':' as /Z (the published table), ';' .. '?' as %F .. %J:
    // zbar shows the pairs, ZXing the characters.
    {0, "abc:;<=>?@", 0, 1, 0, 0, {"+A+B+C/Z%F%G%H%I%J%V"}, {"abc:;<=>?@"}},
    // Code 93: C and K are not part of the text.
    {2, "TEST93", 1, 0, 0, 0, {"TEST93"}, {"TEST93"}},
    {2, "Code 93: a/b", 1, 0, 0, 0, {"Code 93: a/b"}, {"Code 93: a/b"}},
    // Codabar: zbar shows the start and stop characters, ZXing does not.
    {3, "A123B", 0, 0, 0, 0, {"A123B"}, {"123"}},
    {3, "40156", 0, 0, 0, 0, {"A40156A"}, {"40156"}},
    // Interleaved 2 of 5, with the check digit 8 of 1234 and a leading 0.
    {4, "1234", 1, 0, 0, 0, {"012348"}, {"012348"}},
    {4, "12345678", 0, 0, 0, 1, {"12345678"}, {"12345678"}},
    {4, "1234567", 1, 0, 0, 1, {"12345670"}, {"12345670"}},
    // Code 128, automatic sets.
    {1, "ABC123456", 1, 0, 0, 0, {"ABC123456"}, {"ABC123456"}},
    {1, "abc\tXYZ 12345", 1, 0, 0, 0, {"abc\tXYZ 12345"}, {"abc\tXYZ 12345"}},
    // A lone last digit after a start in set C is written in set A, not as "05".
    {1, "%95", 1, 0, 1, 0, {"5"}, {"5"}},
    {1, "%912345", 1, 0, 1, 0, {"12345"}, {"12345"}},
    // Forced sets.
    {14,
     "HELLO\x01"
     "12",
     1,
     0,
     0,
     0,
     {"HELLO\x01"
      "12"},
     {"HELLO\x01"
      "12"}},
    {15, "hello 12", 1, 0, 0, 0, {"hello 12"}, {"hello 12"}},
    // UCC/EAN-128: FNC1 after the start, group separators as FNC1; a "%" of the data is kept.
    {11, "0112345678901231", 1, 0, 0, 0, {"0112345678901231"}, {"0112345678901231"}},
    {12,
     "10AB%5X\x1d"
     "21Z",
     1,
     0,
     0,
     0,
     {"10AB%5X\x1d"
      "21Z"},
     {"10AB%5X\x1d"
      "21Z"}},
    // UPC and EAN; zbar joins an add-on to the main number, ZXing also reads
    // the main symbol alone on the lines above the add-on's bars.
    {7, "03600029145", 1, 0, 0, 0, {"036000291452"}, {"036000291452"}},
    // UPC-E from the ten digits 01200 00034: number system 0, 010342, check digit 0.
    {8, "0120000034", 1, 0, 0, 0, {"00103420"}, {"00103420"}},
    {9, "9638507", 1, 0, 0, 0, {"96385074"}, {"96385074"}},
    {10, "590123412345", 1, 0, 0, 0, {"5901234123457"}, {"5901234123457"}},
    {10, "4006381333931", 0, 0, 0, 0, {"4006381333931"}, {"4006381333931"}},
    {10, "59012341234512", 1, 0, 0, 0, {"590123412345712"}, {"5901234123457", "5901234123457 12"}},
    {10,
     "590123412345"
     "86104",
     1,
     0,
     0,
     0,
     {"590123412345786104"},
     {"5901234123457", "5901234123457 86104"}},
};

void WriteAndDecodeAll(const std::string& prefix, bool tiff) {
    TempDir dir;
    int i = 0;
    for (const Row& row : kRows) {
        SCOPED_TRACE("row " + std::to_string(i));
        WriteAndDecode(row, dir / (prefix + std::to_string(i++) + (tiff ? ".TIF" : ".BMP")), tiff);
    }
}

TEST(VostBCDecode, BmpAt200DpiReadsBackInBothDecoders) {
    WriteAndDecodeAll("B", false);
}

TEST(VostBCDecode, TiffReadsBackInZbar) {
    WriteAndDecodeAll("T", true);
}

}  // namespace
}  // namespace orvi::test
