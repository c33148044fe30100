// The exported interface: handles, settings and their error codes, data
// validation, output names and files, drawing onto a target.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Decode.h"
#include "Instance.h"
#include "TempDir.h"
#include "VostBC.h"

namespace orvi::test {
namespace {

namespace fs = std::filesystem;

TEST(VostBCExports, HandlesAreUniqueAndPositive) {
    int first = V1OpenInstance();
    EXPECT_EQ(first, 1);
    std::vector<int> open;
    for (int i = 0; i < 100; ++i) {
        int h = V1OpenInstance();
        EXPECT_GT(h, 1);
        EXPECT_LE(h, 32767);
        for (int o : open) EXPECT_NE(o, h);
        open.push_back(h);
    }
    EXPECT_EQ(V1CloseInstance(first), 0);
    EXPECT_EQ(V1CloseInstance(first), -2);
    EXPECT_EQ(V1SetData(first, "1"), -2);
    // Only the handle itself reaches an instance, not a value with the same low 16 bits.
    EXPECT_EQ(V1SetData(open[0] + 65536, "1"), -2);
    for (int h : open) EXPECT_EQ(V1CloseInstance(h), 0);
    EXPECT_EQ(V1OpenInstance(), 1);
    V1CloseInstance(1);
}

TEST(VostBCExports, UnknownHandle) {
    const int h = 4242;
    int i = 77;
    float f = 7.0f;
    char buf[81] = "x";
    std::vector<std::pair<const char*, int>> calls = {
        {"CloseInstance", V1CloseInstance(h)},
        {"ResetDefault", V1ResetDefault(h)},
        {"SetBarType", V1SetBarType(h, 1)},
        {"GetBarType", V1GetBarType(h, &i)},
        {"SetData", V1SetData(h, "1")},
        {"GetData", V1GetData(h, buf)},
        {"SetDesc", V1SetDesc(h, "1")},
        {"GetDesc", V1GetDesc(h, buf)},
        {"SetBarHeight", V1SetBarHeight(h, 1)},
        {"GetBarHeight", V1GetBarHeight(h, &f)},
        {"SetDimX", V1SetDimX(h, 0.01f)},
        {"GetDimX", V1GetDimX(h, &f)},
        {"SetWideBarRatio", V1SetWideBarRatio(h, 2)},
        {"GetWideBarRatio", V1GetWideBarRatio(h, &f)},
        {"SetUnit", V1SetUnit(h, 0)},
        {"GetUnit", V1GetUnit(h, &i)},
        {"SetRotation", V1SetRotation(h, 0)},
        {"GetRotation", V1GetRotation(h, &i)},
        {"SetHoriAlign", V1SetHoriAlign(h, 0)},
        {"GetHoriAlign", V1GetHoriAlign(h, &i)},
        {"SetVertAlign", V1SetVertAlign(h, 0)},
        {"GetVertAlign", V1GetVertAlign(h, &i)},
        {"SetUserResoX", V1SetUserResoX(h, 200)},
        {"GetUserResoX", V1GetUserResoX(h, &i)},
        {"SetUserResoY", V1SetUserResoY(h, 200)},
        {"GetUserResoY", V1GetUserResoY(h, &i)},
        {"SetBackColor", V1SetBackColor(h, 0)},
        {"SetForeColor", V1SetForeColor(h, 0)},
        {"SetFont", V1SetFont(h, "ARIAL", 10, 0, 0, 0, 400)},
        {"GetFont", V1GetFont(h, buf, &i, &i, &i, &i, &i)},
        {"SetShowDesc", V1SetShowDesc(h, 1)},
        {"SetMultiLine", V1SetMultiLine(h, 1)},
        {"SetMatchDesc", V1SetMatchDesc(h, 1)},
        {"SetMatchFrame", V1SetMatchFrame(h, 1)},
        {"SetCheckDigit", V1SetCheckDigit(h, 1)},
        {"SetC39Ascii", V1SetC39Ascii(h, 1)},
        {"SetC128User", V1SetC128User(h, 1)},
        {"SetUPCEUser", V1SetUPCEUser(h, 1)},
        {"SetITFBearer", V1SetITFBearer(h, 1)},
        {"DrawImage", V1DrawImage(h, nullptr, 0, 0, 10, 10)},
        {"OutputMetaFile", V1OutputMetaFile(h, "x", nullptr)},
        {"OutputBitmap", V1OutputBitmap(h, "x", nullptr)},
        {"ClipBoardCopy", V1ClipBoardCopy(h)},
        {"GetImageWidth", V1GetImageWidth(h)},
        {"GetImageHeight", V1GetImageHeight(h)},
    };
    for (auto [name, result] : calls) EXPECT_EQ(result, -2) << name;
    EXPECT_EQ(i, 77);
    EXPECT_EQ(f, 7.0f);
    EXPECT_EQ(V1GetBarDensity(h), -2.0f);
    // The nine flag getters answer 0 and leave the value alone.
    for (auto get : {V1GetShowDesc, V1GetMultiLine, V1GetMatchDesc, V1GetMatchFrame, V1GetCheckDigit,
                     V1GetC39Ascii, V1GetC128User, V1GetUPCEUser, V1GetITFBearer}) {
        EXPECT_EQ(get(h, &i), 0);
        EXPECT_EQ(i, 77);
    }
    // The colour getters write 0.
    EXPECT_EQ(V1GetBackColor(h, &i), -2);
    EXPECT_EQ(i, 0);
    i = 5;
    EXPECT_EQ(V1GetForeColor(h, &i), -2);
    EXPECT_EQ(i, 0);
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(VostBCExports, SettingRanges) {
    Instance h;
    struct Case {
        const char* what;
        std::function<int()> call;
        int expected;
    };
    const std::vector<Case> cases = {
        {"type 15", [&] { return V1SetBarType(h, 15); }, 0},
        {"type 16", [&] { return V1SetBarType(h, 16); }, -2006},
        {"type -1", [&] { return V1SetBarType(h, -1); }, -2006},
        {"height 0.1", [&] { return V1SetBarHeight(h, 0.1f); }, 0},
        {"height 508", [&] { return V1SetBarHeight(h, 508); }, 0},
        {"height 0.09", [&] { return V1SetBarHeight(h, 0.09f); }, -2007},
        {"height 508.1", [&] { return V1SetBarHeight(h, 508.1f); }, -2007},
        {"x 0.005", [&] { return V1SetDimX(h, 0.005f); }, 0},
        {"x 12.7", [&] { return V1SetDimX(h, 12.7f); }, 0},
        {"x 0.004", [&] { return V1SetDimX(h, 0.004f); }, -2008},
        {"x 12.8", [&] { return V1SetDimX(h, 12.8f); }, -2008},
        {"ratio 2", [&] { return V1SetWideBarRatio(h, 2); }, 0},
        {"ratio 3", [&] { return V1SetWideBarRatio(h, 3); }, 0},
        {"ratio 1.9", [&] { return V1SetWideBarRatio(h, 1.9f); }, -2014},
        {"ratio 3.1", [&] { return V1SetWideBarRatio(h, 3.1f); }, -2014},
        {"unit 2", [&] { return V1SetUnit(h, 2); }, -2015},
        {"rotation 4", [&] { return V1SetRotation(h, 4); }, -2012},
        {"rotation -1", [&] { return V1SetRotation(h, -1); }, -2012},
        {"hori 3", [&] { return V1SetHoriAlign(h, 3); }, -2011},
        {"vert 3", [&] { return V1SetVertAlign(h, 3); }, -2013},
        {"reso x -300", [&] { return V1SetUserResoX(h, -300); }, 0},
        {"reso x 9999", [&] { return V1SetUserResoX(h, 9999); }, 0},
        {"reso x 10000", [&] { return V1SetUserResoX(h, 10000); }, -2055},
        {"reso y -10000", [&] { return V1SetUserResoY(h, -10000); }, -2056},
        // Out of range before any narrowing: not taken as 65535 or 200.
        {"reso x INT_MAX", [&] { return V1SetUserResoX(h, INT_MAX); }, -2055},
        {"reso y 65736", [&] { return V1SetUserResoY(h, 65536 + 200); }, -2056},
        {"data null", [&] { return V1SetData(h, nullptr); }, -2016},
        {"data 81", [&] { return V1SetData(h, std::string(81, 'A').c_str()); }, -2009},
        {"desc 80", [&] { return V1SetDesc(h, std::string(80, 'A').c_str()); }, 0},
        {"desc 81", [&] { return V1SetDesc(h, std::string(81, 'A').c_str()); }, -2010},
        // The limit counts characters: 80 Hebrew letters are 160 bytes.
        {"desc 80 Hebrew", [&] { return V1SetDesc(h, Repeat("\xd7\x90", 80).c_str()); }, 0},
        {"desc 81 Hebrew", [&] { return V1SetDesc(h, Repeat("\xd7\x90", 81).c_str()); }, -2010},
        {"data 81 with a two-byte letter",
         [&] { return V1SetData(h, (std::string(80, 'A') + "\xc3\xa9").c_str()); }, -2009},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
    // Rejected values leave the stored ones.
    float f = 0;
    V1GetBarHeight(h, &f);
    EXPECT_FLOAT_EQ(f, 508);
    int i = 0;
    V1GetUserResoX(h, &i);
    EXPECT_EQ(i, 9999);
    V1SetUserResoX(h, -300);
    V1GetUserResoX(h, &i);
    EXPECT_EQ(i, -300);
    // The whole Hebrew description comes back.
    char desc[321];
    EXPECT_EQ(V1GetDesc(h, desc), 160);
    EXPECT_EQ(std::string(desc), Repeat("\xd7\x90", 80));
}

struct DataCase {
    int type;
    int checkDigit;
    int c39Ascii;
    int c128User;
    int upceUser;
    std::string data;
    int expected;
};

TEST(VostBCExports, DataValidation) {
    const std::vector<DataCase> cases = {
        {1, 1, 0, 0, 1, std::string(80, 'A'), 0},
        {0, 1, 0, 0, 1, "abc", -2020},
        {0, 1, 0, 0, 1, "A*B", -2020},
        {0, 1, 1, 0, 1, "abc", 0},
        {0, 1, 1, 0, 1, "\xc3\xa9", -2021},
        {2, 1, 0, 0, 1, "any text: a/b", 0},
        {2, 1, 0, 0, 1, "\xe9", -2021},
        {3, 0, 0, 0, 1, "A12-34:B", 0},
        {3, 0, 0, 0, 1, "12E4", -2025},
        {4, 1, 0, 0, 1, "12A", -2023},
        {5, 1, 0, 0, 1, "12.3", -2024},
        {6, 1, 0, 0, 1, "1234567", -2046},
        {6, 1, 0, 0, 1, "1234A", -2047},
        {6, 1, 0, 0, 1, "123456", 0},
        {7, 1, 0, 0, 1, "0360002914A", -2041},
        {7, 1, 0, 0, 1, "036000291452", -2026},
        {7, 1, 0, 0, 1, "0360002914512", 0},
        {7, 0, 0, 0, 1, "03600029145", -2027},
        {7, 0, 0, 0, 1, "036000291452", 0},
        {8, 1, 0, 0, 1, "12345", -2029},
        {8, 0, 0, 0, 1, "123456", -2031},
        {8, 0, 0, 0, 1, "1234565", 0},
        {8, 1, 0, 0, 0, "012000003", -2034},
        {8, 1, 0, 0, 0, "01200000341", -2030},
        {8, 1, 0, 0, 0, "1200012345", -2032},
        {8, 1, 0, 0, 0, "A120000034", -2042},
        {9, 1, 0, 0, 1, "963850", -2035},
        {9, 1, 0, 0, 1, "96385074", -2037},
        {9, 0, 0, 0, 1, "9638507", -2038},
        {9, 0, 0, 0, 1, "963850741", -2037},
        {10, 1, 0, 0, 1, "59012341234", -2036},
        {10, 1, 0, 0, 1, "5901234123457", -2040},
        {10, 0, 0, 0, 1, "590123412345", -2039},
        {10, 0, 0, 0, 1, "5901234123457", 0},
        {10, 1, 0, 0, 1, "59012341234X", -2043},
        {13, 1, 0, 0, 1, "AB", -2053},
        {13, 1, 0, 0, 1, "D", -2054},
        {13, 1, 0, 0, 1, "b", 0},
        {1, 1, 0, 1, 1, "X%7", -2018},
        {1, 1, 0, 1, 1, "X%Z", -2017},
        {15, 1, 0, 0, 1, "A\tB", -2019},
        {14, 1, 0, 0, 1, "Ab", -2019},
        // UCC/EAN-128 data is checked with its framing: an escape the caller
        // asked for must be a known one.
        {11, 1, 0, 1, 1, "10%Z", -2017},
        {11, 1, 0, 0, 1, "10%Z", 0},
    };
    for (const DataCase& c : cases) {
        Instance h;
        V1SetUPCEUser(h, c.upceUser);
        ASSERT_EQ(V1SetBarType(h, c.type), 0);
        V1SetCheckDigit(h, c.checkDigit);
        V1SetC39Ascii(h, c.c39Ascii);
        V1SetC128User(h, c.c128User);
        EXPECT_EQ(V1SetData(h, c.data.c_str()), c.expected) << "type " << c.type << " data " << c.data;
        char buf[81];
        if (c.expected == 0) {
            EXPECT_EQ(V1GetData(h, buf), static_cast<int>(c.data.size()));
            EXPECT_EQ(std::string(buf), c.data);
        }
    }
}

TEST(VostBCExports, BarTypeSideEffects) {
    Instance h;
    char buf[81];
    ASSERT_EQ(V1SetData(h, "ABC"), 0);
    EXPECT_EQ(V1SetBarType(h, 1), 0);
    EXPECT_EQ(V1GetData(h, buf), 3);  // same code keeps the data
    EXPECT_EQ(V1SetBarType(h, 0), 0);
    EXPECT_EQ(V1GetData(h, buf), 0);  // another code empties it
    // UPC-E with six digits given off forces the check digit on for good.
    V1SetUPCEUser(h, 0);
    V1SetCheckDigit(h, 0);
    V1SetBarType(h, 8);
    int on = 0;
    V1GetCheckDigit(h, &on);
    EXPECT_EQ(on, 1);
    V1SetCheckDigit(h, 0);
    V1GetCheckDigit(h, &on);
    EXPECT_EQ(on, 1);
    // The bar height rises to the symbology's minimum; PostNet turns the description off.
    float height = 0;
    V1GetBarHeight(h, &height);
    EXPECT_FLOAT_EQ(height, 1.0f);
    V1SetBarType(h, 6);
    V1GetShowDesc(h, &on);
    EXPECT_EQ(on, 0);
    V1SetBarType(h, 1);
    V1GetShowDesc(h, &on);
    EXPECT_EQ(on, 0);
}

TEST(VostBCExports, UnitsDescriptionAndFont) {
    Instance h;
    V1SetUnit(h, 1);
    float x = 0;
    V1GetDimX(h, &x);
    EXPECT_NEAR(x, 0.254f, 1e-5);
    EXPECT_NEAR(V1GetBarDensity(h), 1 / (0.01 * 11) * 0.03937008, 1e-3);
    V1SetUnit(h, 0);
    EXPECT_NEAR(V1GetBarDensity(h), 1 / (0.01 * 11), 1e-2);
    // Code 39: six narrow and three wide elements of 2.2 X per character.
    V1SetBarType(h, 0);
    EXPECT_NEAR(V1GetBarDensity(h), 1 / (0.01 * (6 + 3 * 2.2)), 1e-2);
    V1SetBarType(h, 1);

    char buf[81];
    V1SetData(h, "ABC");
    EXPECT_EQ(V1GetDesc(h, buf), 3);  // the description follows the data
    V1SetDesc(h, "label");
    int on = 1;
    V1GetMatchDesc(h, &on);
    EXPECT_EQ(on, 0);
    V1SetData(h, "XYZ");
    V1GetDesc(h, buf);
    EXPECT_EQ(std::string(buf), "label");
    V1SetMatchDesc(h, 1);
    V1GetDesc(h, buf);
    EXPECT_EQ(std::string(buf), "XYZ");

    char face[32];
    int size, italic, strike, under, weight;
    V1SetFont(h, "A face name longer than thirty-one characters", 12, 5, 0, -1, 700);
    V1GetFont(h, face, &size, &italic, &strike, &under, &weight);
    EXPECT_EQ(std::string(face), std::string("A face name longer than thirty-one characters").substr(0, 31));
    EXPECT_EQ(size, 12);
    EXPECT_EQ(italic, 1);
    EXPECT_EQ(strike, 0);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(weight, 700);

    // Absurd point sizes give a picture, or an error, but nothing undefined.
    for (int points : {INT_MAX, -INT_MAX, INT_MIN}) {
        Instance big;
        TempDir dir;
        ASSERT_EQ(V1SetData(big, "ABC"), 0);
        EXPECT_EQ(V1SetFont(big, "ARIAL", points, 0, 0, 0, 400), 0);
        V1GetFont(big, face, &size, &italic, &strike, &under, &weight);
        EXPECT_EQ(size, points);
        V1SetUserResoX(big, 9999);
        V1SetUserResoY(big, 9999);
        int r = V1OutputBitmap(big, (dir / "BIG.BMP").c_str(), nullptr);
        EXPECT_TRUE(r == 0 || r == -2052) << r;
    }

    int c = 0;
    V1SetBackColor(h, 0x123456);
    V1GetBackColor(h, &c);
    EXPECT_EQ(c, 0x123456);
}

// Writes the symbol of `h` as `name` in `dir`; returns the result and the files there.
std::pair<int, std::vector<std::string>> Output(int h, const TempDir& dir, const std::string& name,
                                                bool meta) {
    std::string path = dir / name;
    int r = meta ? V1OutputMetaFile(h, path.c_str(), nullptr) : V1OutputBitmap(h, path.c_str(), nullptr);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
    return {r, files};
}

TEST(VostBCExports, OutputNames) {
    struct Case {
        std::string name;
        bool meta;
        std::string file;
        std::string magic;
    } cases[] = {
        {"label.wmf", true, "LABEL.WMF", std::string("\x02\x00\x09\x00", 4)},
        {"label", true, "LABEL.EMF", std::string("\x01\x00\x00\x00", 4)},
        {"a.emf.wmf", true, "A.EMF.WMF", std::string("\x02\x00\x09\x00", 4)},
        {"pic.tif", false, "PIC.TIF", "II*"},
        {"pic.gif", false, "PIC.GIF.BMP", "BM"},
        {"b0300012.bmp", false, "B0300012.BMP", "BM"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Instance h;
        V1SetUserResoX(h, 200);
        V1SetUserResoY(h, 200);
        V1SetData(h, "ABC123");
        auto [r, files] = Output(h, dir, c.name, c.meta);
        EXPECT_EQ(r, 0) << c.name;
        ASSERT_EQ(files, std::vector<std::string>{c.file}) << c.name;
        std::vector<uint8_t> bytes = ReadBytes(dir.path() / c.file);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(c.magic.size())), c.magic)
            << c.name;
    }
    // Only the file name is upper-cased: the folders keep their case.
    TempDir dir;
    fs::create_directory(dir.path() / "Sub.bmp.d");
    Instance h;
    V1SetData(h, "A");
    EXPECT_EQ(V1OutputBitmap(h, (dir / "Sub.bmp.d/x").c_str(), nullptr), 0);
    EXPECT_TRUE(fs::exists(dir.path() / "Sub.bmp.d" / "X.BMP"));
}

TEST(VostBCExports, OutputFailures) {
    TempDir dir;
    Instance h;
    EXPECT_EQ(V1OutputBitmap(h, nullptr, nullptr), -2050);
    EXPECT_EQ(V1OutputBitmap(h, "", nullptr), -2050);
    EXPECT_EQ(V1OutputMetaFile(h, nullptr, nullptr), -2003);
    EXPECT_EQ(V1OutputMetaFile(h, "", nullptr), -2003);
    // Empty data: no file, an error.
    EXPECT_EQ(Output(h, dir, "E.BMP", false), std::make_pair(-2016, std::vector<std::string>{}));
    EXPECT_EQ(Output(h, dir, "E.EMF", true), std::make_pair(-2016, std::vector<std::string>{}));
    EXPECT_EQ(V1ClipBoardCopy(h), -2016);
    // Rejected data: no picture of the earlier data under the new name.
    V1SetBarType(h, 10);
    ASSERT_EQ(V1SetData(h, "590123412345"), 0);
    EXPECT_EQ(V1SetData(h, "12345"), -2036);
    EXPECT_EQ(Output(h, dir, "R.BMP", false), std::make_pair(-2036, std::vector<std::string>{}));
    ASSERT_EQ(V1SetData(h, "590123412345"), 0);
    // Data that no longer fits the flags is refused at output time.
    V1SetCheckDigit(h, 0);
    EXPECT_EQ(Output(h, dir, "F.BMP", false), std::make_pair(-2039, std::vector<std::string>{}));
    V1SetCheckDigit(h, 1);
    // A missing folder, and an existing name that cannot be removed.
    EXPECT_EQ(V1OutputBitmap(h, (dir / "none/X.BMP").c_str(), nullptr), -2052);
    fs::create_directory(dir.path() / "D.BMP");
    EXPECT_EQ(V1OutputBitmap(h, (dir / "D.BMP").c_str(), nullptr), -2051);
    fs::create_directory(dir.path() / "D.EMF");
    EXPECT_EQ(V1OutputMetaFile(h, (dir / "D.EMF").c_str(), nullptr), -2004);
    // An existing file is replaced.
    EXPECT_EQ(V1OutputBitmap(h, (dir / "OK.BMP").c_str(), nullptr), 0);
    EXPECT_EQ(V1OutputBitmap(h, (dir / "OK.BMP").c_str(), nullptr), 0);
    // No clipboard in a process without the control library's clipboard.
    EXPECT_EQ(V1ClipBoardCopy(h), -2000);
}

TEST(VostBCExports, NarrowWidthFromXAndResolution) {
    // Code 128 ABC123456 is 112 modules plus one narrow width; the narrow width
    // is X in dots, rounded down, at least 0.005 inch (1.5 dots at 300 dpi: 2).
    struct Case {
        int unit;
        float x;
        int dpi;
        int narrow;
    } cases[] = {
        {0, 0.01f, 200, 2},                      // 0.01 inch at 200 dpi is 2 dots, not 1.99
        {1, 0.005f, 300, 2},                     // below the minimum: the minimum, rounded up
        {1, 0.1f, 300, 1},                       // 1.18 dots
        {0, 0.02f, 300, 6},  {1, 0.5f, 203, 3},  // 3.99 dots
    };
    TempDir dir;
    for (const Case& c : cases) {
        Instance h;
        V1SetUnit(h, c.unit);
        V1SetUserResoX(h, c.dpi);
        V1SetUserResoY(h, c.dpi);
        ASSERT_EQ(V1SetDimX(h, c.x), 0);
        V1SetShowDesc(h, 0);
        ASSERT_EQ(V1SetData(h, "ABC123456"), 0);
        std::string file = dir / "N.BMP";
        ASSERT_EQ(V1OutputBitmap(h, file.c_str(), nullptr), 0);
        EXPECT_EQ(Le32(ReadBytes(file), 18), 113u * static_cast<unsigned>(c.narrow))
            << c.x << " at " << c.dpi;
    }
}

TEST(VostBCExports, BitmapGeometryAt200Dpi) {
    TempDir dir;
    Instance h;
    V1SetUserResoX(h, 200);
    V1SetUserResoY(h, 200);
    V1SetShowDesc(h, 0);
    ASSERT_EQ(V1SetData(h, "ABC123456"), 0);
    std::string file = dir / "G.BMP";
    ASSERT_EQ(V1OutputBitmap(h, file.c_str(), nullptr), 0);
    std::vector<uint8_t> b = ReadBytes(file);
    // Start A, A B C, Code C, 12 34 56, check, stop: 10 values of 11 modules and
    // a 2-module final bar, plus one narrow module; X 0.01 inch is 2 dots.
    int width = static_cast<int>(Le32(b, 18));
    EXPECT_EQ(width, (10 * 11 + 2 + 1) * 2);
    EXPECT_EQ(Le32(b, 22), 60u);  // 0.3 inch
    EXPECT_EQ(Le32(b, 38), 7874u);
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(V1GetImageWidth(h), width * 1000 / 200);
    // Every bar is a whole number of modules of 2 dots.
    Gray g = ReadBmp1(file);
    int run = 1;
    for (int x = 1; x < g.width; ++x, ++run)
        if (g.black(x, 30) != g.black(x - 1, 30)) {
            EXPECT_EQ(run % 2, 0) << x;
            run = 0;
        }
}

// A drawing target that records what it is asked to draw.
struct Recorder {
    std::vector<std::vector<int>> rects;
    std::vector<std::string> texts;
    static void fill(void* u, int l, int t, int r, int b, unsigned c) {
        static_cast<Recorder*>(u)->rects.push_back({l, t, r, b, static_cast<int>(c)});
    }
    static void text(void* u, const V1TextRun* run) { static_cast<Recorder*>(u)->texts.push_back(run->text); }
};

TEST(VostBCExports, DrawImageOnTarget) {
    Recorder rec;
    V1DrawTarget target{&rec, 200, 200, &Recorder::fill, &Recorder::text};
    Instance h;
    V1SetUserResoX(h, 200);
    V1SetUserResoY(h, 200);
    ASSERT_EQ(V1SetData(h, "ABC"), 0);
    // An empty rectangle draws nothing.
    EXPECT_EQ(V1DrawImage(h, &target, 10, 10, 10, 50), 0);
    EXPECT_TRUE(rec.rects.empty());
    // A reversed rectangle is normalised; the frame is filled with the background
    // first and the symbol is centred in it.
    EXPECT_EQ(V1DrawImage(h, &target, 1010, 510, 10, 10), 0);
    ASSERT_GT(rec.rects.size(), 2u);
    EXPECT_EQ(rec.rects[0], (std::vector<int>{10, 10, 1010, 510, 0xFFFFFF}));
    int left = 1 << 30, right = 0;
    for (size_t i = 1; i < rec.rects.size(); ++i)
        left = std::min(left, rec.rects[i][0]), right = std::max(right, rec.rects[i][2]);
    EXPECT_NEAR((left - 10) - (1010 - right), 0, 4);
    EXPECT_EQ(rec.texts, std::vector<std::string>{"ABC"});
    // A frame shorter than the symbol: 2044, nothing drawn.
    rec.rects.clear();
    EXPECT_EQ(V1DrawImage(h, &target, 0, 0, 20, 100), -2044);
    EXPECT_TRUE(rec.rects.empty());
    // The same call again still reports the error.
    EXPECT_EQ(V1DrawImage(h, &target, 0, 0, 20, 100), -2044);
    EXPECT_TRUE(rec.rects.empty());
    // Fitting to the frame stays strictly inside it.
    V1SetMatchFrame(h, 1);
    EXPECT_EQ(V1DrawImage(h, &target, 0, 0, 300, 100), 0);
    int maxRight = 0;
    for (size_t i = 1; i < rec.rects.size(); ++i) maxRight = std::max(maxRight, rec.rects[i][2]);
    EXPECT_LT(maxRight, 300);
    // UPC/EAN: its own code for a short frame; fitted, one module is the frame over 113.
    V1SetMatchFrame(h, 0);
    V1SetBarType(h, 10);
    ASSERT_EQ(V1SetData(h, "590123412345"), 0);
    EXPECT_EQ(V1DrawImage(h, &target, 0, 0, 200, 300), -2045);
    V1SetMatchFrame(h, 1);
    rec.rects.clear();
    EXPECT_EQ(V1DrawImage(h, &target, 0, 0, 339, 300), 0);
    maxRight = 0;
    for (size_t i = 1; i < rec.rects.size(); ++i) maxRight = std::max(maxRight, rec.rects[i][2]);
    EXPECT_EQ(maxRight, (113 - 9) * 3);  // the last bar ends before the 9 blank modules

    // An absurd target resolution, or a frame at the end of the coordinate
    // range, draws without overflowing a coordinate.
    Instance wild;
    ASSERT_EQ(V1SetData(wild, "ABC"), 0);
    for (int dpi : {INT_MAX, 1}) {
        V1DrawTarget far{&rec, dpi, dpi, &Recorder::fill, &Recorder::text};
        for (auto [l, t, r, b] : {std::array<int, 4>{0, 0, 1000, 1000},
                                  std::array<int, 4>{INT_MAX - 100, INT_MAX - 100, INT_MAX, INT_MAX},
                                  std::array<int, 4>{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}) {
            rec.rects.clear();
            int res = V1DrawImage(wild, &far, l, t, r, b);
            EXPECT_TRUE(res == 0 || res == -2044) << dpi << " " << l << " " << res;
            for (const auto& rect : rec.rects) EXPECT_LE(rect[0], rect[2]);
        }
    }
}

TEST(VostBCExports, RotationTurnsThePicture) {
    TempDir dir;
    for (int r = 0; r < 4; ++r) {
        Instance h;
        V1SetUserResoX(h, 200);
        V1SetUserResoY(h, 200);
        V1SetRotation(h, r);
        ASSERT_EQ(V1SetData(h, "ROT123"), 0);
        std::string file = dir / ("R" + std::to_string(r) + ".BMP");
        ASSERT_EQ(V1OutputBitmap(h, file.c_str(), nullptr), 0);
        Gray g = ReadBmp1(file);
        if (r % 2) {
            EXPECT_GT(g.height, g.width);
        } else {
            EXPECT_GT(g.width, g.height);
        }
        // zbar reads turned symbols as well.
        EXPECT_EQ(DecodeZbar(WithQuietZone(g, 30)), std::vector<std::string>{"ROT123"}) << r;
    }
}

TEST(VostBCExports, MetafileRecords) {
    TempDir dir;
    Instance h;
    V1SetUserResoX(h, 300);
    V1SetUserResoY(h, 300);
    ASSERT_EQ(V1SetData(h, "ABC"), 0);
    std::string file = dir / "M.EMF";
    ASSERT_EQ(V1OutputMetaFile(h, file.c_str(), nullptr), 0);
    std::vector<uint8_t> b = ReadBytes(file);
    ASSERT_GE(b.size(), 108u);
    EXPECT_EQ(Le32(b, 40), 0x464D4520u);  // " EMF"
    EXPECT_EQ(Le32(b, 48), b.size());
    // Walk the records: sizes add up, EOF last, one rectangle per bar and the background.
    size_t at = 0, records = 0, rectangles = 0, texts = 0;
    uint32_t last = 0;
    while (at < b.size()) {
        last = Le32(b, at);
        uint32_t size = Le32(b, at + 4);
        ASSERT_EQ(size % 4, 0u);
        ASSERT_GE(size, 8u);
        rectangles += last == 43;
        texts += last == 84;
        at += size;
        ++records;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(records, Le32(b, 52));
    EXPECT_EQ(last, 14u);
    // Start A, A, B, C, check and stop: 3 bars each, the stop 4, plus the background.
    EXPECT_EQ(rectangles, 5u * 3 + 4 + 1);
    EXPECT_EQ(texts, 1u);
}

}  // namespace
}  // namespace orvi::test

namespace orvi::test {
namespace {

TEST(VostBCExports, BitmapWithoutUserResolutionFollowsTheDevice) {
    // Laid out in 0.01 mm and drawn at the device's resolution: the target's
    // when one is given, otherwise the finest printer's (or the display's).
    TempDir dir;
    Instance h;
    V1SetShowDesc(h, 0);
    ASSERT_EQ(V1SetData(h, "DEVICE-128"), 0);
    V1DrawTarget printer{nullptr, 300, 300, nullptr, nullptr};
    std::string file = dir / "P.BMP";
    ASSERT_EQ(V1OutputBitmap(h, file.c_str(), &printer), 0);
    std::vector<uint8_t> b = ReadBytes(file);
    EXPECT_EQ(Le32(b, 38), 11811u);
    // X 0.01 inch is 25 units of 0.01 mm, about 3 dots at 300 dpi.
    EXPECT_NEAR(static_cast<double>(Le32(b, 18)), V1GetImageWidth(h) * 300 / 1000.0, 2);
    EXPECT_EQ(DecodeZbar(WithQuietZone(ReadBmp1(file), 40)), std::vector<std::string>{"DEVICE-128"});
    EXPECT_EQ(V1OutputBitmap(h, (dir / "R.BMP").c_str(), nullptr), 0);
}

}  // namespace
}  // namespace orvi::test

namespace orvi::test {
namespace {

struct TextRecorder {
    std::vector<std::string> lines;
    std::vector<int> xs;
    int barsLeft = 1 << 30;
    static void fill(void* u, int l, int, int, int, unsigned c) {
        if (c == 0)
            static_cast<TextRecorder*>(u)->barsLeft = std::min(static_cast<TextRecorder*>(u)->barsLeft, l);
    }
    static void text(void* u, const V1TextRun* run) {
        static_cast<TextRecorder*>(u)->lines.push_back(run->text);
        static_cast<TextRecorder*>(u)->xs.push_back(run->x);
    }
};

TextRecorder DrawDescription(const char* data, const char* desc, int multiLine) {
    TextRecorder rec;
    V1DrawTarget target{&rec, 200, 200, &TextRecorder::fill, &TextRecorder::text};
    Instance h;
    V1SetUserResoX(h, 200);
    V1SetUserResoY(h, 200);
    V1SetMultiLine(h, multiLine);
    EXPECT_EQ(V1SetData(h, data), 0);
    V1SetDesc(h, desc);
    EXPECT_EQ(V1DrawImage(h, &target, 0, 0, 4000, 2000), 0);
    return rec;
}

TEST(VostBCExports, DescriptionLines) {
    // Words fill lines as wide as the bars or one inch, whichever is more.
    const char* words = "one two three four five six seven eight nine ten eleven twelve";
    TextRecorder rec = DrawDescription("A", words, 1);
    ASSERT_GT(rec.lines.size(), 1u);
    std::string joined;
    for (const std::string& l : rec.lines) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, words);
    // CR and LF end a line; without line breaking the text is one line.
    EXPECT_EQ(DrawDescription("A", "AB\r\nCD", 1).lines, (std::vector<std::string>{"AB", "CD"}));
    EXPECT_EQ(DrawDescription("A", words, 0).lines, std::vector<std::string>{words});
    // A description wider than the bars: the bars are centred under it.
    TextRecorder wide = DrawDescription("A", words, 0);
    EXPECT_GT(wide.barsLeft, wide.xs[0]);
    // A word longer than a line is cut and goes on.
    std::string longWord(60, 'W');
    TextRecorder cut = DrawDescription("A", longWord.c_str(), 1);
    ASSERT_GT(cut.lines.size(), 1u);
    std::string rejoined;
    for (const std::string& l : cut.lines) rejoined += l;
    EXPECT_EQ(rejoined, longWord);
}

TEST(VostBCExports, Code128DescriptionWithoutEscapes) {
    // With escapes in the data, a description that follows the data shows "%%"
    // as "%" and leaves the others out; redrawing does not clean it twice.
    TextRecorder rec;
    V1DrawTarget target{&rec, 200, 200, &TextRecorder::fill, &TextRecorder::text};
    Instance h;
    V1SetUserResoX(h, 200);
    V1SetUserResoY(h, 200);
    V1SetC128User(h, 1);
    ASSERT_EQ(V1SetData(h, "A%%0B%0C"), 0);
    EXPECT_EQ(V1DrawImage(h, &target, 0, 0, 2000, 1000), 0);
    EXPECT_EQ(V1DrawImage(h, &target, 0, 0, 2000, 1000), 0);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"A%0BC", "A%0BC"}));
    char buf[81];
    V1GetDesc(h, buf);
    EXPECT_EQ(std::string(buf), "A%%0B%0C");
}

}  // namespace
}  // namespace orvi::test

namespace orvi::test {
namespace {

TEST(VostBCExports, WindowsMetafileRecords) {
    TempDir dir;
    Instance h;
    V1SetUserResoX(h, 200);
    V1SetUserResoY(h, 200);
    ASSERT_EQ(V1SetData(h, "ABC"), 0);
    V1SetDesc(h, "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d ABC");  // Hebrew and Latin
    std::string file = dir / "M.WMF";
    ASSERT_EQ(V1OutputMetaFile(h, file.c_str(), nullptr), 0);
    std::vector<uint8_t> b = ReadBytes(file);
    ASSERT_GE(b.size(), 18u);
    EXPECT_EQ(Le16(b, 0), 2u);  // on disk
    EXPECT_EQ(Le16(b, 2), 9u);
    EXPECT_EQ(Le32(b, 6) * 2, b.size());
    size_t at = 18, rectangles = 0;
    uint16_t function = 0xFFFF;
    uint32_t size = 0, largest = 0;
    std::string text;
    while (at < b.size()) {
        size = Le32(b, at);
        function = Le16(b, at + 4);
        ASSERT_GE(size, 3u);
        largest = std::max(largest, size);
        rectangles += function == 0x041B;
        if (function == 0x0A32) {
            uint16_t n = Le16(b, at + 10);
            text.assign(b.begin() + static_cast<long>(at + 22), b.begin() + static_cast<long>(at + 22 + n));
        }
        at += size * 2;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(function, 0u);  // the end record comes last
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(Le32(b, 12), largest);
    EXPECT_EQ(rectangles, 5u * 3 + 4 + 1);
    EXPECT_EQ(text, "\xf9\xec\xe5\xed ABC");  // the Hebrew code page
}

TEST(VostBCExports, NegativeUserResolutionActsAsItsSize) {
    TempDir dir;
    std::vector<std::vector<uint8_t>> files;
    for (int dpi : {200, -200}) {
        Instance h;
        V1SetUserResoX(h, dpi);
        V1SetUserResoY(h, dpi);
        ASSERT_EQ(V1SetData(h, "NEG"), 0);
        std::string file = dir / "N.BMP";
        ASSERT_EQ(V1OutputBitmap(h, file.c_str(), nullptr), 0);
        files.push_back(ReadBytes(file));
    }
    EXPECT_EQ(files[0], files[1]);
}

}  // namespace
}  // namespace orvi::test

namespace orvi::test {
namespace {

// The lines of a reader's report that start with one of `keys` (leading
// blanks dropped), in the report's order.
std::vector<std::string> ReportLines(const std::string& report, std::initializer_list<const char*> keys) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < report.size()) {
        size_t end = report.find('\n', at);
        if (end == std::string::npos) end = report.size();
        std::string line = report.substr(at, end - at);
        line.erase(0, line.find_first_not_of(' '));
        for (const char* key : keys)
            if (line.rfind(key, 0) == 0) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

TEST(VostBCExports, BitmapHeadersReadByIndependentReaders) {
    // Code 128 "a1" without text: start B, a, 1, check, stop are 58 modules
    // with the closing narrow space. Pixels per centimetre are the dots per
    // inch over 2.54, to two places.
    struct Case {
        const char* name;
        int dpiX, dpiY, rotation;
        float x;
        std::vector<std::string> report;
    } cases[] = {
        {"A.BMP",
         300,
         200,
         0,
         0.01f,
         {"Geometry: 174x60+0+0", "Resolution: 118.11x78.74", "Units: PixelsPerCentimeter", "Type: Bilevel",
          "Depth: 1-bit"}},
        {"B.BMP",
         200,
         300,
         1,  // turned: the modules run down at 300 dpi, the bars 0.3 inch across at 200
         0.01f,
         {"Geometry: 60x174+0+0", "Resolution: 78.74x118.11", "Units: PixelsPerCentimeter", "Type: Bilevel",
          "Depth: 1-bit"}},
        {"C.TIF",
         300,
         200,
         0,
         0.01f,
         {"Image Width: 174 Image Length: 60", "Resolution: 118.11, 78.74 pixels/cm", "Bits/Sample: 1",
          "Photometric Interpretation: min-is-black", "Rows/Strip: 60"}},
        {"D.TIF",
         203,
         203,
         0,
         0.01f,  // 2.03 dots: 2; the bars 60.9 dots: 60; 7992 pixels per metre
         {"Image Width: 116 Image Length: 60", "Resolution: 79.92, 79.92 pixels/cm", "Bits/Sample: 1",
          "Photometric Interpretation: min-is-black", "Rows/Strip: 60"}},
        {"E.TIF",
         200,
         200,
         0,
         10.0f,  // 2000 dots a module: wider than a 16-bit field holds
         {"Image Width: 116000 Image Length: 60", "Resolution: 78.74, 78.74 pixels/cm", "Bits/Sample: 1",
          "Photometric Interpretation: min-is-black", "Rows/Strip: 60"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Instance h;
        V1SetUserResoX(h, c.dpiX);
        V1SetUserResoY(h, c.dpiY);
        V1SetRotation(h, c.rotation);
        V1SetDimX(h, c.x);
        V1SetShowDesc(h, 0);
        ASSERT_EQ(V1SetData(h, "a1"), 0);
        const std::string file = dir / c.name;
        ASSERT_EQ(V1OutputBitmap(h, file.c_str(), nullptr), 0) << c.name;
        const bool tiff = std::string(c.name).ends_with(".TIF");
        const std::string report =
            CommandOutput((tiff ? "tiffinfo '" : "identify -verbose '") + file + "' 2>&1");
        EXPECT_EQ(
            ReportLines(report, {"Geometry:", "Resolution:", "Units:", "Type:", "Depth:", "Image Width:",
                                 "Bits/Sample:", "Photometric Interpretation:", "Rows/Strip:"}),
            c.report)
            << c.name << "\n"
            << report;
    }
}

// The bars of a metafile at their coordinates: the runs of zint's module row
// for the same data, X = 2 pixels, 60 pixels high (0.3 inch at 200 dpi).
TEST(VostBCExports, MetafileRectanglesAtTheirCoordinates) {
    std::vector<std::string> zint = ZintRows("-b CODE128 -d a1");
    ASSERT_EQ(zint.size(), 1u);
    std::vector<std::vector<int>> bars;  // left, top, right, bottom in pixels
    for (size_t i = 0; i < zint[0].size();) {
        size_t k = i;
        while (k < zint[0].size() && zint[0][k] == zint[0][i]) ++k;
        if (zint[0][i] == '1') bars.push_back({2 * static_cast<int>(i), 0, 2 * static_cast<int>(k), 60});
        i = k;
    }
    std::vector<std::vector<int>> expected = {{0, 0, 116, 60}};  // the background first
    expected.insert(expected.end(), bars.begin(), bars.end());
    TempDir dir;
    for (const char* name : {"R.EMF", "R.WMF"}) {
        Instance h;
        V1SetUserResoX(h, 200);
        V1SetUserResoY(h, 200);
        V1SetShowDesc(h, 0);
        ASSERT_EQ(V1SetData(h, "a1"), 0);
        const std::string file = dir / name;
        ASSERT_EQ(V1OutputMetaFile(h, file.c_str(), nullptr), 0);
        const std::vector<uint8_t> b = ReadBytes(file);
        // Without a pen a rectangle leaves out its right and bottom edges:
        // both are one beyond the filled pixels.
        std::vector<std::vector<int>> rects;
        if (name[2] == 'E') {
            for (size_t at = 0; at < b.size(); at += Le32(b, at + 4))
                if (Le32(b, at) == 43)
                    rects.push_back({static_cast<int>(Le32(b, at + 8)), static_cast<int>(Le32(b, at + 12)),
                                     static_cast<int>(Le32(b, at + 16)) - 1,
                                     static_cast<int>(Le32(b, at + 20)) - 1});
        } else {
            for (size_t at = 18; at < b.size(); at += 2 * Le32(b, at))
                if (Le16(b, at + 4) == 0x041B)  // bottom, right, top, left
                    rects.push_back(
                        {Le16(b, at + 12), Le16(b, at + 10), Le16(b, at + 8) - 1, Le16(b, at + 6) - 1});
        }
        EXPECT_EQ(rects, expected) << name;
    }
}

}  // namespace
}  // namespace orvi::test
