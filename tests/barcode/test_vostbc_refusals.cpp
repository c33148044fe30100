// Outputs that cannot be made: each is refused at once with the library's own
// code, and a file already under the output's name is left as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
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

enum Output { Bitmap, Metafile, Draw };

// The drawing target handed over: none, a whole one, or one without its fill callback.
enum TargetKind { NoTarget, FullTarget, NoFill };

struct Row {
    const char* what;
    std::function<void(int)> setup;
    Output output;
    const char* file;  // the name written to (completed by the library)
    TargetKind target;
    int dpi;       // the target's resolution
    int expected;  // the export's answer
    int height;    // V1GetImageHeight afterwards in thousandths of an inch; -1: not checked
};

void At(int h, int dpiX, int dpiY) {
    V1SetUserResoX(h, dpiX);
    V1SetUserResoY(h, dpiY);
}

void Fill(void*, int, int, int, int, unsigned) {}

const std::vector<Row> kRows = {
    // A sound output for comparison: the prepared file is replaced.
    {"code 128 at 200 dpi",
     [](int h) {
         At(h, 200, 200);
         V1SetShowDesc(h, 0);
         V1SetData(h, "A1");
     },
     Bitmap, "OK.BMP", NoTarget, 0, 0, 300},
    // No data, and data refused: no picture, the old file stays.
    {"no data", [](int h) { At(h, 200, 200); }, Bitmap, "E.BMP", NoTarget, 0, -2016, -1},
    {"no data, metafile", [](int h) { At(h, 200, 200); }, Metafile, "E.EMF", NoTarget, 0, -2016, -1},
    {"data refused by the flags",
     [](int h) {
         V1SetBarType(h, 10);
         V1SetCheckDigit(h, 1);
         V1SetData(h, "590123412345");
         V1SetCheckDigit(h, 0);
     },
     Bitmap, "R.BMP", NoTarget, 0, -2039, -1},
    // 9,999 dpi and a bar of 508 inches: 5,079,492 rows. The image height in
    // thousandths of an inch is worked out in 64 bits (508,000, not a wrapped
    // negative number); the picture is far beyond what a bitmap is made of.
    {"9999 dpi, 508-inch bars",
     [](int h) {
         At(h, 9999, 9999);
         V1SetShowDesc(h, 0);
         V1SetBarHeight(h, 508);
         V1SetData(h, "A");
     },
     Bitmap, "TALL.BMP", NoTarget, 0, -2052, 508000},
    // At 2 dpi a 0.3-inch bar has no row: no empty bitmap is reported written.
    {"no row at 2 dpi",
     [](int h) {
         At(h, 2, 2);
         V1SetShowDesc(h, 0);
         V1SetData(h, "A");
     },
     Bitmap, "FLAT.BMP", NoTarget, 0, -2052, 0},
    {"no row at 3 dpi, TIFF",
     [](int h) {
         At(h, 3, 3);
         V1SetShowDesc(h, 0);
         V1SetData(h, "A");
     },
     Bitmap, "FLAT.TIF", NoTarget, 0, -2052, 0},
    // A target resolution of INT_MAX: refused at once, not minutes of drawing.
    {"target at INT_MAX dpi", [](int h) { V1SetData(h, "ABC"); }, Bitmap, "HUGE.BMP", FullTarget, INT_MAX,
     -2052, -1},
    {"target at INT_MAX dpi, metafile", [](int h) { V1SetData(h, "ABC"); }, Metafile, "HUGE.EMF", FullTarget,
     INT_MAX, -2052, -1},
    // A symbol wider than the 16 bits of a Windows metafile: 72,500 pixels of
    // Code 128 (145 modules of 0.05 inch at 9999 dpi). The enhanced metafile
    // holds it.
    {"wider than a WMF holds",
     [](int h) {
         At(h, 9999, 9999);
         V1SetDimX(h, 0.05f);
         V1SetData(h, "ABCDEFGHIJ");
     },
     Metafile, "WIDE.WMF", NoTarget, 0, -2052, -1},
    {"as wide in an EMF",
     [](int h) {
         At(h, 9999, 9999);
         V1SetDimX(h, 0.05f);
         V1SetData(h, "ABCDEFGHIJ");
     },
     Metafile, "WIDE.EMF", NoTarget, 0, 0, -1},
    // EAN-13 with X of 12.7 inches over 0.1-inch bars: a strip of 287,020 by
    // 20 pixels whose digits are 20,000 pixels high. Made at once: only the
    // parts of the glyphs inside the picture are drawn.
    {"digits far larger than the picture",
     [](int h) {
         At(h, 200, 200);
         V1SetBarType(h, 10);
         V1SetDimX(h, 12.7f);
         V1SetBarHeight(h, 0.1f);
         V1SetData(h, "590123412345");
     },
     Bitmap, "BIGX.BMP", NoTarget, 0, 0, 100},
    // Drawing targets that cannot be drawn on: the code of a picture that
    // cannot be made, not the unknown-handle code.
    {"draw without a target", [](int h) { V1SetData(h, "A"); }, Draw, "", NoTarget, 200, -2052, -1},
    {"draw without a fill callback", [](int h) { V1SetData(h, "A"); }, Draw, "", NoFill, 200, -2052, -1},
    {"draw at 0 dpi", [](int h) { V1SetData(h, "A"); }, Draw, "", FullTarget, 0, -2052, -1},
    {"draw at -200 dpi", [](int h) { V1SetData(h, "A"); }, Draw, "", FullTarget, -200, -2052, -1},
};

TEST(VostBCRefusals, RefusedAtOnceLeavingTheOldFile) {
    TempDir dir;
    const std::vector<uint8_t> prepared = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
    for (const Row& row : kRows) {
        Instance h;
        row.setup(h);
        const std::string file = dir / row.file;
        if (row.output != Draw) {
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(prepared.data()),
                       static_cast<std::streamsize>(prepared.size()));
        }
        V1DrawTarget target{nullptr, row.dpi, row.dpi, row.target == NoFill ? nullptr : &Fill, nullptr};
        const V1DrawTarget* t = row.target == NoTarget ? nullptr : &target;
        const auto start = std::chrono::steady_clock::now();
        int result = 0;
        switch (row.output) {
            case Bitmap:
                result = V1OutputBitmap(h, file.c_str(), t);
                break;
            case Metafile:
                result = V1OutputMetaFile(h, file.c_str(), t);
                break;
            case Draw:
                result = V1DrawImage(h, t, 0, 0, 400, 200);
                break;
        }
        // A refusal comes at once; the unchecked sizes took fifteen seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << row.what;
        EXPECT_EQ(result, row.expected) << row.what;
        if (row.height >= 0) {
            EXPECT_EQ(V1GetImageHeight(h), row.height) << row.what;
        }
        if (row.output == Draw) continue;
        // Refused: the old file unchanged. Written: the new one in its place.
        if (row.expected != 0) {
            EXPECT_EQ(ReadBytes(file), prepared) << row.what;
        } else {
            EXPECT_NE(ReadBytes(file), prepared) << row.what;
        }
        // No temporary file is left beside it.
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().rfind('.', 0), std::string::npos) << e.path();
    }
}

// A file that cannot be written in place of the old one (its folder is not
// writable) leaves the old one; an output that succeeds replaces it whole.
TEST(VostBCRefusals, ExistingFileReplacedOnlyWhenTheNewOneIsWhole) {
    TempDir dir;
    fs::create_directory(dir.path() / "ro");
    const std::string file = dir / "ro/KEEP.BMP";
    std::ofstream(file) << "old file";
    Instance h;
    At(h, 200, 200);
    ASSERT_EQ(V1SetData(h, "A1"), 0);
    fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const bool enforced = ::access((dir / "ro").c_str(), W_OK) != 0;  // root writes anyway
    if (enforced) {
        EXPECT_EQ(V1OutputBitmap(h, file.c_str(), nullptr), -2051);
        EXPECT_EQ(ReadBytes(file), (std::vector<uint8_t>{'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'}));
    }
    fs::permissions(dir.path() / "ro", fs::perms::owner_all);
    EXPECT_EQ(V1OutputBitmap(h, file.c_str(), nullptr), 0);
    EXPECT_EQ(ReadBmp1(file).width, 2 * (5 * 11 + 2 + 1));  // start, A, 1, check, stop at 2 dots a module
    // A symbolic link under the name is replaced by the file, not followed.
    const std::string link = dir / "LINK.BMP";
    fs::create_symlink(file, link);
    EXPECT_EQ(V1OutputBitmap(h, link.c_str(), nullptr), 0);
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(link), ReadBytes(file));
}

// Writing fails half-way (the process may write no more than 100 bytes to a
// file): an existing file keeps its bytes, a new name is left free, and no
// temporary file stays behind.
TEST(VostBCRefusals, WriteFailingHalfWay) {
    TempDir dir;
    const std::string old = dir / "OLD.BMP", fresh = dir / "NEW.BMP";
    std::ofstream(old) << "old file";
    Instance h;
    At(h, 200, 200);
    ASSERT_EQ(V1SetData(h, "A1"), 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int replaced = V1OutputBitmap(h, old.c_str(), nullptr);
    const int created = V1OutputBitmap(h, fresh.c_str(), nullptr);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(replaced, -2051);
    EXPECT_EQ(created, -2052);
    EXPECT_EQ(ReadBytes(old), (std::vector<uint8_t>{'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'}));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"OLD.BMP"});
    // With room again both are written.
    EXPECT_EQ(V1OutputBitmap(h, old.c_str(), nullptr), 0);
    EXPECT_EQ(V1OutputBitmap(h, fresh.c_str(), nullptr), 0);
    EXPECT_EQ(ReadBytes(old), ReadBytes(fresh));
}

}  // namespace
}  // namespace orvi::test
