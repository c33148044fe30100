// The label page and the check list: golden pages for the Parts' edge cases
// (compared as UTF-8 bytes), the grid arithmetic, and the run around them
// (folder, bitmaps, refusals, layout errors, stop).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include "control/data/OperationError.h"
#include "control/output/CheckList.h"
#include "control/output/LabelPage.h"
#include "control/output/TempFolder.h"
#include "tests/control/output/LabelRecords.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingBarcodeApi.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/TempEnvFolder.h"

using namespace orvi;
using test::FileBytes;
namespace fs = std::filesystem;

namespace {

std::string Golden(const std::string& name) {
    return FileBytes(fs::path(ORVI_SOURCE_DIR) / "tests/control/output/golden" / name);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

LabelCell TextCell(int16_t field, const std::string& column) {
    LabelCell c;
    c.UseCell = true;
    c.FldID = field;
    c.ColumnName = column;
    return c;
}

std::string Page(const LabelPageOptions& o, test::LabelRecords& records, const std::string& query = "") {
    test::TempFolder dir;
    test::RecordingProgress progress;
    jet::Recordset rs = query.empty() ? records.Open() : records.Open(query);
    CreateLabFile(dir.path() / "page.htm", o, rs, progress);
    return FileBytes(dir.path() / "page.htm");
}

}  // namespace

// With no records the page must equal the golden empty page byte for byte, so any output past the
// opening of the body would show up as a mismatch.
TEST(LabelPageTest, AQueryWithNoRecordStopsAfterTheBodyTag) {
    test::LabelRecords records("ItemName TEXT, Copies INTEGER");
    LabelPageOptions o;
    o.def.Cells[0] = TextCell(1, "ItemName");
    EXPECT_EQ(Page(o, records), Golden("label_empty.htm"));
}

TEST(LabelPageTest, CopiesPricesEscapingAndStylesAsTheGoldenPage) {
    test::LabelRecords records("ItemName TEXT, Price2 REAL, Coin2 TEXT, BarCode TEXT, Copies INTEGER");
    // Three rows cover the edge cases: a name with markup characters and three copies, a row with
    // zero copies, and a Hebrew name whose price, coin and barcode are all NULL.
    records.Row(R"('Tea <b>&"', 12.5, '$', '7290000000015', 3)")
        .Row("'Zero', 1, '$', 'x', 0")
        .Row("'קפה', NULL, NULL, NULL, 1");
    LabelPageOptions o;
    LabelDefinition& d = o.def;
    // A 2 by 2 grid gives four positions per sheet, so the three copies of the first row fit on
    // one sheet with one empty position left.
    d.PageRows = d.PageCols = 2;
    d.PageAutoPrint = true;
    d.LabTop = 5;
    d.LabBottom = -1;
    d.Bar.UserResoX = d.Bar.UserResoY = 0;
    LabelCell& name = d.Cells[0] = TextCell(1, "ItemName");
    name.Font = 1;
    name.FontSize = 12;
    name.FontWeight = 2;
    name.FontUL = true;
    name.Align = 0;
    name.Prefix = "<i>שם</i>";  // the designer's markup stays markup
    LabelCell& price = d.Cells[2] = TextCell(49, "Price2");
    price.IsPrice = true;
    price.FontItalic = true;
    price.Height = 20;
    price.Border = true;
    LabelCell& bar = d.Cells[3] = TextCell(4, "BarCode");
    bar.ViewType = 1;
    bar.Font = 2;
    bar.FontWeight = 1;
    bar.Align = 2;
    bar.Direction = 0;
    // The whole page, including styles, prices and escaping, is pinned to the golden file's bytes.
    EXPECT_EQ(Page(o, records), Golden("label_copies.htm"));
}

// Each case gives the copies per row, the grid, and the expected sheets and filled labels. For
// example, 25 copies on 6 by 4 (24 positions) need 2 sheets, which is 48 positions, so 23 are
// empty. 300 copies need 13 sheets (312 positions, 12 empty). A NULL count adds no labels, and two
// zero rows give no sheet at all.
TEST(LabelPageTest, SheetsHoldEveryPositiveCopyAndEmptyLabelsFillTheLast) {
    const struct {
        std::vector<std::string> copies;
        int16_t rows, cols;
        size_t sheets, filled;
    } cases[] = {
        {{"25"}, 6, 4, 2, 25},
        {{"30", "-10"}, 6, 4, 2, 30},  // negative copies take nothing from
                                       // the others
        {{"NULL", "2"}, 6, 4, 1, 2},
        {{"300"}, 6, 4, 13, 300},
        {{"0", "0"}, 6, 4, 0, 0},
        {{"1", "1", "1"}, 1, 12, 1, 3},
    };
    for (const auto& c : cases) {
        test::LabelRecords records("ItemName TEXT, Copies INTEGER");
        for (const std::string& n : c.copies) records.Row("'x', " + n);
        LabelPageOptions o;
        o.def.PageRows = c.rows;
        o.def.PageCols = c.cols;
        o.def.Cells[0] = TextCell(1, "ItemName");
        const std::string page = Page(o, records);
        // The empty positions are found by difference: every position on every sheet is either a
        // filled label or an empty cell.
        const size_t positions = c.sheets * static_cast<size_t>(c.rows * c.cols);
        // Three markers are counted: each sheet's full-height table, each label showing "x", and
        // each empty cell. The first row's copy count is streamed so that a failure names its
        // case.
        EXPECT_EQ(Count(page, "<table height='100%'"), c.sheets) << c.copies[0];
        EXPECT_EQ(Count(page, "<td class='L0'>x</td>"), c.filled) << c.copies[0];
        EXPECT_EQ(Count(page, "<td nowrap>&nbsp;</td>"), positions - c.filled) << c.copies[0];
        // The closing tags must come last even when no sheet was written.
        EXPECT_TRUE(page.ends_with("</BODY>\r\n</HTML>\r\n"));
    }
    // A single row of 12 columns checks the width arithmetic. 100 / 12 = 8.33 is written as
    // '08.3%', and one row takes '100.0%' of the height.
    test::LabelRecords one("ItemName TEXT, Copies INTEGER");
    one.Row("'x', 1");
    LabelPageOptions o;
    o.def.PageRows = 1;
    o.def.PageCols = 12;
    EXPECT_NE(Page(o, one).find("<td width='08.3%' height='100.0%' align='center'>"), std::string::npos);
}

// Rows A (2 copies), B (0), C (NULL) and D (1) get ordinals 1 to 4 whether or not they print. Each
// label has images for fields 4 and 7, so A's two labels give four names ending in 00001. B and C
// add nothing, and D's label ends in 00004, which matches the bitmap numbered for its record.
TEST(LabelPageTest, OrdinalsCountEveryRecordSoImagesMatchTheirBitmaps) {
    test::LabelRecords records("BarCode TEXT, Copies INTEGER");
    records.Row("'A', 2").Row("'B', 0").Row("'C', NULL").Row("'D', 1");
    LabelPageOptions o;
    o.def.Cells[1] = TextCell(4, "BarCode");
    o.def.Cells[1].ViewType = 1;
    o.def.Cells[5] = TextCell(7, "BarCode");
    o.def.Cells[5].ViewType = 1;
    const std::string page = Page(o, records);
    std::vector<std::string> images;
    const std::regex img("<img src='([^']+)'");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), img); it != std::sregex_iterator(); ++it)
        images.push_back((*it)[1]);
    EXPECT_EQ(images, (std::vector<std::string>{"B0400001.BMP", "B0700001.BMP", "B0400001.BMP",
                                                "B0700001.BMP", "B0400004.BMP", "B0700004.BMP"}));
    // This pins the exact spacing and the size attributes of an image tag.
    EXPECT_NE(page.find("<img src='B0400001.BMP'  width=100 height=50></img>"), std::string::npos);
}

// The limit counts characters, not bytes. "שלום עולם" keeps its first four letters, which are
// eight UTF-8 bytes. "a&b<c" is cut to "a&b<" and only then escaped to "a&amp;b&lt;", so no entity
// is split.
TEST(LabelPageTest, MaxTextLenCutsCharactersBeforeEscaping) {
    test::LabelRecords records("ItemName TEXT, Copies INTEGER");
    records.Row("'שלום עולם', 1").Row("'a&b<c', 1");
    LabelPageOptions o;
    o.def.MaxTextLen = 4;
    o.def.Cells[0] = TextCell(1, "ItemName");
    const std::string page = Page(o, records);
    EXPECT_NE(page.find("<td class='L0'>שלום</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class='L0'>a&amp;b&lt;</td>"), std::string::npos);
    // With a prefix, some label must read exactly the prefix followed by one space, with none of
    // the value left.
    o.def.Cells[0].Prefix = "<b>";
    const std::string prefixed = Page(o, records);
    EXPECT_NE(prefixed.find("<td class='L0'><b> </td>"), std::string::npos);
}

// TMPDIR is moved so that the label folder is created inside the test's temporary folder. A stale
// bitmap is planted to prove that the run empties the folder first.
TEST(LabelPageTest, ARunEmptiesTheFolderDrawsTheBitmapsAndReportsRefusals) {
    test::TempEnvFolder tmp{"TMPDIR"};
    test::LabelRecords records("BarCode TEXT, Copies INTEGER");
    records.Row("'729', 1").Row("'BAD', 1").Row("NULL, 1");
    const fs::path folder = PreparePageFolder(kLabelFolderName);
    std::ofstream(folder / "B0400009.BMP") << "old";
    LabelPageOptions o;
    o.def.Cells[0] = TextCell(4, "BarCode");
    o.def.Cells[0].ViewType = 1;
    o.def.Bar.BarType = 6;
    test::RecordingBarcodeApi api;
    // The recording library refuses the value "BAD" with this code. The run must report it instead
    // of failing.
    api.refuse["BAD"] = -2040;
    test::RecordingProgress progress;
    int opened = 0;
    // The factory counts its calls, and the run must open the library exactly once for all
    // records.
    const std::function<std::unique_ptr<BarcodeApi>()> open = [&] {
        ++opened;
        return api.Share();
    };
    const LabelPageResult r =
        MakeLabelPage(o, records.Db(), "SELECT * FROM L ORDER BY RecID", open, progress);
    // The label page is orvlab1.htm. Only ordinal 1 gets a bitmap, since "BAD" (ordinal 2) was
    // refused, and the stale file is gone. All three labels still carry an image tag.
    EXPECT_EQ(r.page, folder / "orvlab1.htm");
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(r.rejected.size(), 1u);
    EXPECT_EQ(r.rejected[0].value, "BAD");
    EXPECT_TRUE(fs::exists(folder / "B0400001.BMP"));
    EXPECT_FALSE(fs::exists(folder / "B0400002.BMP"));
    EXPECT_FALSE(fs::exists(folder / "B0400009.BMP"));
    EXPECT_EQ(Count(FileBytes(r.page), "<img"), 3u);

    // No barcode chosen: no library, the images still refer to their names.
    o.def.Bar.BarType = -1;
    opened = 0;
    MakeLabelPage(o, records.Db(), "SELECT * FROM L", open, progress);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(fs::exists(folder / "B0400001.BMP"));
}

// A grid with zero rows and a used cell with no field (FldID -1) are each refused with
// OptionsError. The per-user label folder under TMPDIR must not exist afterward, so the checks
// come before any file is written.
TEST(LabelPageTest, ALayoutThatCannotBeLaidOutIsRefusedBeforeAnyFile) {
    test::TempEnvFolder tmp{"TMPDIR"};
    test::LabelRecords records("ItemName TEXT, Copies INTEGER");
    records.Row("'x', 1");
    test::RecordingProgress progress;
    const auto noLibrary = [] { return std::unique_ptr<BarcodeApi>(); };
    LabelPageOptions rows;
    rows.def.PageRows = 0;
    EXPECT_THROW(MakeLabelPage(rows, records.Db(), "SELECT * FROM L", noLibrary, progress), OptionsError);
    LabelPageOptions field;
    field.def.Cells[2].UseCell = true;  // FldID -1
    EXPECT_THROW(MakeLabelPage(field, records.Db(), "SELECT * FROM L", noLibrary, progress), OptionsError);
    EXPECT_FALSE(fs::exists(tmp.dir.path() / ("orvilab-" + std::to_string(getuid()))));
    LabelPageOptions o;
    o.def.Cells[0] = TextCell(1, "ItemName");
    // A query on a table that does not exist must surface as an exception rather than as a page.
    EXPECT_THROW(MakeLabelPage(o, records.Db(), "SELECT * FROM NoSuchTable", noLibrary, progress),
                 std::exception);
}

// The progress object stops at its second pump. The run throws RunStopped, and the file keeps
// exactly the two sheets written before the stop.
TEST(LabelPageTest, StopEndsTheRunBetweenSheets) {
    test::LabelRecords records("ItemName TEXT, Copies INTEGER");
    records.Row("'x', 100");
    LabelPageOptions o;
    o.def.Cells[0] = TextCell(1, "ItemName");
    test::TempFolder dir;
    test::RecordingProgress progress;
    progress.StopAtPump(2);
    jet::Recordset rs = records.Open();
    EXPECT_THROW(CreateLabFile(dir.path() / "page.htm", o, rs, progress), RunStopped);
    EXPECT_EQ(Count(FileBytes(dir.path() / "page.htm"), "<table height='100%'"), 2u);
}

// One set of records serves three golden lists: the Hebrew list while the table is still empty,
// the Hebrew list after two rows are added, and an English list with no fields, written left to
// right.
TEST(CheckListTest, GoldenPagesInBothLanguages) {
    test::LabelRecords records("ItemName TEXT, Price REAL, DueDate DATETIME, Comments TEXT, Copies INTEGER");
    CheckListOptions hebrew;
    hebrew.title = "רשימת פריטים להדפסה";
    hebrew.copiesCaption = "עותקים";
    hebrew.fields = {{"שם פריט", "ItemName", "1"},
                     {"מחיר", "Price", "2"},
                     {"תאריך אספקה", "DueDate", "3"},
                     {"הערות", "Comments", "2"}};
    test::RecordingProgress progress;
    test::TempFolder dir;
    // The recordset is reopened on each call, so rows added between calls are part of the next
    // list.
    const auto page = [&](const CheckListOptions& o) {
        jet::Recordset rs = records.Open();
        CreateListFile(dir.path() / "list.htm", o, rs, progress);
        return FileBytes(dir.path() / "list.htm");
    };
    EXPECT_EQ(page(hebrew), Golden("list_empty.htm"));
    // These rows cover markup in a name, a numeric date, text in the date column, a "0" comment
    // and NULL copies.
    records.Row(R"('Tea <b>&"', 12.5, 45356, '0', 3)").Row("'קפה', NULL, 'NoDueDate', 'abc', NULL");
    EXPECT_EQ(page(hebrew), Golden("list_hebrew.htm"));
    CheckListOptions english;
    english.title = "Items to print";
    english.copiesCaption = "Copies";
    english.dirWord = "ltr";
    english.alignWord = "left";
    EXPECT_EQ(page(english), Golden("list_english_nofields.htm"));
}

// A check-list run also empties the label folder. The old label page and bitmap disappear, and the
// list is written as orvlab2.htm.
TEST(CheckListTest, ARunEmptiesTheLabelFolder) {
    test::TempEnvFolder tmp{"TMPDIR"};
    const fs::path folder = PreparePageFolder(kLabelFolderName);
    std::ofstream(folder / "orvlab1.htm") << "label page";
    std::ofstream(folder / "B0400001.BMP") << "bitmap";
    test::LabelRecords records("Copies INTEGER");
    test::RecordingProgress progress;
    EXPECT_EQ(MakeCheckList({}, records.Db(), "SELECT * FROM L", progress), folder / "orvlab2.htm");
    EXPECT_FALSE(fs::exists(folder / "orvlab1.htm"));
    EXPECT_FALSE(fs::exists(folder / "B0400001.BMP"));
}

// 40000 records push ordinals past 32767. B0432768.BMP is ordinal 32768, one past the largest
// signed 16-bit value, and B0440000.BMP is the last one. Both must exist and be referenced with no
// wraparound.
TEST(LabelPageTest, FortyThousandRecordsKeepTheirOrdinals) {
    test::TempEnvFolder tmp{"TMPDIR"};
    test::LabelRecords records("BarCode TEXT, Copies INTEGER");
    records.Db().Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO L (BarCode, Copies) SELECT 'C' || i, 1 FROM n");
    LabelPageOptions o;
    o.def.Cells[0] = TextCell(4, "BarCode");
    o.def.Cells[0].ViewType = 1;
    o.def.Bar.BarType = 2;
    test::RecordingBarcodeApi api;
    test::RecordingProgress progress;
    const LabelPageResult r = MakeLabelPage(
        o, records.Db(), "SELECT * FROM L ORDER BY RecID", [&] { return api.Share(); }, progress);
    EXPECT_TRUE(r.rejected.empty());
    const fs::path folder = r.page.parent_path();
    EXPECT_TRUE(fs::exists(folder / "B0432768.BMP"));
    EXPECT_TRUE(fs::exists(folder / "B0440000.BMP"));
    const std::string page = FileBytes(r.page);
    EXPECT_EQ(Count(page, "<img src="), 40000u);
    EXPECT_NE(page.find("<img src='B0440000.BMP'"), std::string::npos);
}

// IsPrice on a text column: "abc" is shown unchanged, "7" becomes "7.00 ₪" with two decimals and
// the coin after a space, and NULL leaves the cell empty.
TEST(LabelPageTest, APriceThatIsNoNumberGetsNoCurrency) {
    test::LabelRecords records("Comments TEXT, CoinSign TEXT, Copies INTEGER");
    records.Row("'abc', '₪', 1").Row("'7', '₪', 1").Row("NULL, '₪', 1");
    LabelPageOptions o;
    o.def.Cells[0] = TextCell(29, "Comments");
    o.def.Cells[0].IsPrice = true;
    const std::string page = Page(o, records);
    EXPECT_NE(page.find("<td class='L0'>abc</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class='L0'>7.00 ₪</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class='L0'></td>"), std::string::npos);
}
