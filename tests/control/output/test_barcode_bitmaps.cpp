// The barcode bitmaps of a label run, first against a recording library
// (calls, order, names, refusals), then against the real library, whose
// files are decoded by zbar.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "control/output/BarcodeBitmaps.h"
#include "tests/barcode/Decode.h"
#include "tests/control/output/LabelRecords.h"
#include "tests/support/RecordingBarcodeApi.h"
#include "tests/support/RecordingProgress.h"

using namespace orvi;
namespace fs = std::filesystem;

namespace {

// Each run gets a fresh temporary folder, recording library and progress, so one run's files and
// calls never mix with another's; go also keeps its result in `result` for later checks.
struct CellRun {
    test::TempFolder folder;
    test::RecordingBarcodeApi api;
    test::RecordingProgress progress;
    BitmapRunResult result;
    // Defaults draw column Code as field 4 on one thread; the records are read in RecID order,
    // which fixes each record's ordinal.
    BitmapRunResult go(test::LabelRecords& records, const LabelBarDef& bar, int field = 4,
                       const std::string& column = "Code", unsigned threads = 1) {
        jet::Recordset rs = records.Open();
        return result = CreateBarcodeBitmaps({folder.path(), column, field}, bar, rs, api, progress, threads);
    }
    // Sorted, so the comparison does not depend on the order the directory is listed in.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

// Field and ordinal are zero-padded to two and five digits, and wider values widen the name: field
// 100 gives "B100…", ordinal 123456 gives "…123456.BMP".
TEST(BarcodeBmpNameTest, FieldAndOrdinalKeepTheirLeastDigits) {
    EXPECT_EQ(BarcodeBmpName(3, 12), "B0300012.BMP");
    EXPECT_EQ(BarcodeBmpName(0, 1), "B0000001.BMP");
    EXPECT_EQ(BarcodeBmpName(100, 99999), "B10099999.BMP");
    EXPECT_EQ(BarcodeBmpName(4, 40000), "B0440000.BMP");
    EXPECT_EQ(BarcodeBmpName(4, 123456), "B04123456.BMP");
}

// Flags reach the library as "-1" for true and "0" for false; bar type 1 asks for ASCII even when
// storedAscii is false, while types 5 and 9 both give library type 9.
TEST(BarcodeBitmapsTest, TheDesignersBarTypesMapToTheLibrarysSymbologies) {
    const struct {
        int16_t barType;
        bool storedAscii;
        std::string libraryType;
        std::string ascii;
    } cases[] = {
        {0, false, "0", "0"},  {0, true, "0", "-1"},  {1, false, "0", "-1"},  {2, false, "1", "0"},
        {3, false, "14", "0"}, {4, false, "15", "0"}, {5, false, "9", "0"},   {6, false, "10", "0"},
        {7, false, "4", "0"},  {9, false, "9", "0"},  {12, false, "12", "0"},
    };
    for (const auto& c : cases) {
        test::LabelRecords records("Code TEXT");
        records.Row("'1234'");
        CellRun run;
        LabelBarDef bar;
        bar.BarType = c.barType;
        bar.C39Ascii = c.storedAscii;
        run.go(records, bar);
        EXPECT_EQ(run.api.Args("V1SetBarType"), std::vector<std::string>{c.libraryType}) << c.barType;
        EXPECT_EQ(run.api.Args("V1SetC39Ascii"), std::vector<std::string>{c.ascii}) << c.barType;
    }
}

// The full call sequence is one open, then the same 21 calls per record, then one close; a DimX of
// 0 goes out as 0.01 and a WideBarRatio of -1 as 2.2, and bar type 6 goes out as library type 10.
TEST(BarcodeBitmapsTest, OneInstanceSetsFlagsBeforeTheDataForEveryBitmap) {
    test::LabelRecords records("Code TEXT");
    records.Row("'7290000000015'").Row("'12345'");
    CellRun run;
    LabelBarDef bar;
    bar.BarType = 6;
    bar.DimX = 0;
    bar.WideBarRatio = -1;
    bar.BarHeight = 0.5f;
    bar.C128User = true;
    bar.CheckDigit = false;
    bar.ShowDesc = true;
    run.go(records, bar);
    // Output paths are the folder, a slash and the bitmap name.
    const std::string folder = run.folder.path().string() + "/";
    const auto bitmap = [&](const std::string& data, const std::string& name) {
        return std::vector<std::string>{
            "V1SetUnit 0",           "V1SetBarType 10",    "V1SetC128User -1",
            "V1SetC39Ascii 0",       "V1SetCheckDigit 0",  "V1SetUPCEUser 0",
            "V1SetData " + data,     "V1SetDesc " + data,  "V1SetDimX 0.01",
            "V1SetWideBarRatio 2.2", "V1SetBarHeight 0.5", "V1SetHoriAlign 1",
            "V1SetVertAlign 1",      "V1SetRotation 0",    "V1SetMatchDesc 0",
            "V1SetMatchFrame 0",     "V1SetMultiLine 0",   "V1SetShowDesc -1",
            "V1SetUserResoX 200",    "V1SetUserResoY 200", "V1OutputBitmap " + folder + name};
    };
    std::vector<std::string> expected{"V1OpenInstance "};
    for (const auto& step : bitmap("7290000000015", "B0400001.BMP")) expected.push_back(step);
    for (const auto& step : bitmap("12345", "B0400002.BMP")) expected.push_back(step);
    expected.push_back("V1CloseInstance ");
    EXPECT_EQ(run.api.Calls(), expected);
}

// Ordinals 1 to 7: a value, NULL, empty, a refused value, a repeat of ordinal 1, digits and Hebrew
// letters; NULL and empty rows never reach V1SetData, yet ordinal 5 still names B0400005.
TEST(BarcodeBitmapsTest, RecordsWithoutAUsableValueGetNoFileButKeepTheirOrdinal) {
    test::LabelRecords records("Code TEXT, Num REAL");
    records.Row("'AB12', 1")
        .Row("NULL, 2")
        .Row("'', 3")
        .Row("'REFUSED', 4")
        .Row("'AB12', 5")
        .Row("'1234567', 6")
        .Row("'אבגדה', 7");
    CellRun run;
    LabelBarDef bar;
    bar.BarType = 2;
    // The recording library refuses only this exact data, with this code.
    run.api.refuse["REFUSED"] = -2019;
    run.go(records, bar);
    EXPECT_EQ(run.files(),
              (std::vector<std::string>{"B0400001.BMP", "B0400005.BMP", "B0400006.BMP", "B0400007.BMP"}));
    ASSERT_EQ(run.result.rejected.size(), 1u);
    EXPECT_EQ(run.result.rejected[0].ordinal, 4);
    EXPECT_EQ(run.result.rejected[0].value, "REFUSED");
    EXPECT_EQ(run.result.rejected[0].code, -2019);
    // The same value is drawn once and its further names share the file.
    EXPECT_EQ(run.result.drawn, 3);
    EXPECT_EQ(run.result.linked, 1);
    EXPECT_EQ(fs::hard_link_count(run.folder.path() / "B0400005.BMP"), 2u);
    // The refused value is still sent as data, so four V1SetData calls against three outputs.
    EXPECT_EQ(run.api.Args("V1SetData"), (std::vector<std::string>{"AB12", "REFUSED", "1234567", "אבגדה"}));
    EXPECT_EQ(run.api.Args("V1OutputBitmap").size(), 3u);  // nothing written for the refused value

    // A numeric column is drawn from its text; LeftLen counts characters.
    CellRun numbers;
    // LeftLen keeps the first 4 characters before LeftPrefix is put in front: "REFUSED" becomes
    // "29REFU", which the recorder no longer refuses.
    bar.LeftLen = 4;
    bar.LeftPrefix = "29";
    // Every row has a Num, so all seven ordinals are drawn, "1" giving "291".
    numbers.go(records, bar, 7, "Num");
    EXPECT_EQ(numbers.api.Args("V1SetData"),
              (std::vector<std::string>{"291", "292", "293", "294", "295", "296", "297"}));
    CellRun cut;
    // Field 3 changes only the name's field digits, as the first file B0300001 shows.
    cut.go(records, bar, 3);
    EXPECT_EQ(cut.api.Args("V1SetData"), (std::vector<std::string>{"29AB12", "29REFU", "291234", "29אבגד"}));
    EXPECT_EQ(cut.files().front(), "B0300001.BMP");
}

// With no record, not even V1OpenInstance is called.
TEST(BarcodeBitmapsTest, NoRecordOpensNoInstance) {
    test::LabelRecords records("Code TEXT");
    CellRun run;
    run.go(records, LabelBarDef{});
    EXPECT_TRUE(run.api.Calls().empty());
    // Records whose values are all empty do not need one either.
    records.Row("NULL").Row("''");
    CellRun empty;
    empty.go(records, LabelBarDef{});
    EXPECT_TRUE(empty.api.Calls().empty());
}

// Stop is asked before the run starts; with 300 records on four threads the run must throw
// RunStopped rather than finish.
TEST(BarcodeBitmapsTest, AStopRequestEndsTheRun) {
    test::LabelRecords records("Code TEXT");
    for (int i = 0; i < 300; ++i) records.Row("'" + std::to_string(100000 + i) + "'");
    CellRun run;
    run.progress.stop = true;
    EXPECT_THROW(run.go(records, LabelBarDef{}, 4, "Code", 4), RunStopped);
}

// Ordinal 3 repeats ordinal 1, so the linked file is decoded too; each symbology writes into its
// own folder on three threads.
TEST(BarcodeBitmapsTest, TheRealLibraryWritesBitmapsThatDecodeToTheirValues) {
    test::LabelRecords records("Code TEXT");
    const std::vector<std::string> ean = {"7290000000015", "4006381333931", "7290000000015", "5901234123457"};
    for (const auto& v : ean) records.Row("'" + v + "'");
    std::unique_ptr<BarcodeApi> lib = OpenVostBC();
    for (const auto& [barType, symbology, values] :
         {std::tuple<int16_t, std::string, std::vector<std::string>>{6, "EAN-13", ean},
          {2, "Code 128", ean}}) {
        test::TempFolder folder;
        test::RecordingProgress progress;
        LabelBarDef bar;
        bar.BarType = barType;
        bar.CheckDigit = barType != 6;  // EAN values carry their own; Code 128 needs its check symbol
        jet::Recordset rs = records.Open();
        const BitmapRunResult r =
            CreateBarcodeBitmaps({folder.path(), "Code", 4}, bar, rs, *lib, progress, 3);
        EXPECT_TRUE(r.rejected.empty()) << symbology;
        // Ordinal i+1 is read back as a 1-bit bitmap and padded with WithQuietZone before zbar
        // decodes it.
        for (size_t i = 0; i < values.size(); ++i) {
            const test::Gray g =
                test::ReadBmp1(folder.path() / BarcodeBmpName(4, static_cast<int32_t>(i + 1)));
            EXPECT_EQ(test::DecodeZbar(test::WithQuietZone(g, 20)), std::vector<std::string>{values[i]})
                << symbology << " " << values[i];
            // At 0.01 inch and 200 dots per inch every bar and space is a whole
            // number of 2-pixel modules.
            const int y = g.height / 3;
            // Run lengths are counted along one row a third of the way down; x goes one past the
            // width so the last run is closed, and only black runs are checked, so a 4-pixel bar
            // passes and a 3-pixel bar fails.
            int run = 0;
            bool colour = g.black(0, y);
            for (int x = 0; x <= g.width; ++x) {
                const bool b = x < g.width && g.black(x, y);
                if (x < g.width && b == colour) {
                    ++run;
                    continue;
                }
                if (colour) {
                    EXPECT_EQ(run % 2, 0) << symbology << " bar at " << x;
                }
                colour = b;
                run = 1;
            }
        }
    }
}

TEST(BarcodeBitmapsTest, TheRealLibraryRefusesAValueAndNoFileIsWritten) {
    // With the check digit to be added, EAN-13 takes twelve digits.
    test::LabelRecords records("Code TEXT");
    // The 13-digit value is refused at ordinal 1; the 12-digit value gets check digit 5 added and
    // decodes as 7290000000015.
    records.Row("'7290000000015'").Row("'729000000001'");
    std::unique_ptr<BarcodeApi> lib = OpenVostBC();
    test::TempFolder folder;
    test::RecordingProgress progress;
    LabelBarDef bar;
    bar.BarType = 6;
    jet::Recordset rs = records.Open();
    const BitmapRunResult r = CreateBarcodeBitmaps({folder.path(), "Code", 4}, bar, rs, *lib, progress);
    ASSERT_EQ(r.rejected.size(), 1u);
    EXPECT_EQ(r.rejected[0].ordinal, 1);
    // BarcodeErrorText turns the library's code into this message.
    EXPECT_EQ(BarcodeErrorText(r.rejected[0].code), "barcode library error 2040: wrong length for EAN-13");
    // The refused record leaves no file, but ordinal 2 keeps its own name.
    EXPECT_FALSE(fs::exists(folder.path() / "B0400001.BMP"));
    const test::Gray g = test::ReadBmp1(folder.path() / "B0400002.BMP");
    EXPECT_EQ(test::DecodeZbar(test::WithQuietZone(g, 20)), std::vector<std::string>{"7290000000015"});
}

// Opening a library file that is not there must throw, and FAIL is only reached when nothing is
// thrown; the message has to name the file.
TEST(BarcodeBitmapsTest, AMissingLibraryIsNamed) {
    try {
        OpenVostBC("libNoSuchVostBC.so");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("libNoSuchVostBC.so"), std::string::npos) << e.what();
    }
}
