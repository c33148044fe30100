// Item labels printed through the page window to the PDF queue
// "OrvilabPDF" (scripts/services.sh): the page prints itself to the printer
// chosen on the card, the job completes, and every barcode read back from
// the printed pages (300 dpi) is the item's, in label order: sheet by sheet,
// rows down, columns right to left (the sheets are right to left).

#include <QPrinterInfo>
#include <set>

#include "tests/control/output/LabelRunFixture.h"
#include "tests/support/PdfQueue.h"
#include "tests/support/TempEnvFolder.h"

using namespace orvi;
using namespace orvi::test;
namespace fs = std::filesystem;

namespace {

// The barcodes of a printed PDF in label order: each page is one sheet, its
// labels are the quarters of the page, and the sheet runs right to left.
std::vector<std::string> DecodeSheets(const fs::path& pdf, size_t* pageCount) {
    TempFolder pages;
    const std::vector<fs::path> images = PdfPageImages(pdf, pages);
    *pageCount = images.size();
    std::vector<std::string> decoded;
    for (const fs::path& image : images) {
        RunTool("convert",
                {QString::fromStdString(image.string()), "-crop", "2x2@", "+repage",
                 QString::fromStdString((pages.path() / (image.stem().string() + "-q%d.pgm")).string())});
        for (int tile : {1, 0, 3, 2}) {
            const fs::path q = pages.path() / (image.stem().string() + "-q" + std::to_string(tile) + ".pgm");
            std::string text = RunTool("zbarimg", {"-q", "--raw", QString::fromStdString(q.string())});
            while (!text.empty() && text.back() == '\n') text.pop_back();
            if (!text.empty()) decoded.push_back(text);
        }
    }
    return decoded;
}

// Waits for the job's PDF among the label pages the queue writes, once the
// queue has no job left: the first new one whose barcodes are the expected
// ones, else what the last new one read gave.
std::vector<std::string> WaitForPrintedLabels(const std::set<fs::path>& before,
                                              const std::vector<std::string>& expected, size_t* pageCount) {
    std::set<fs::path> read = before;
    std::vector<std::string> last;
    WaitForPdfQueue([&](const fs::path& file) {
        if (read.contains(file) || !file.filename().string().starts_with("Item_labels")) return false;
        read.insert(file);
        last = DecodeSheets(file, pageCount);
        return last == expected;
    });
    return last;
}

}  // namespace

TEST_F(LabelRunTest, PrintedLabelsDecodeInLabelOrder) {
    if (QPrinterInfo::printerInfo(kPdfQueue).isNull()) GTEST_SKIP() << "no PDF queue (scripts/services.sh)";
    TempConfigHome config;
    TempEnvFolder home("HOME");

    const struct {
        int16_t barType;
        int16_t field;
        const char* column;
    } runs[] = {{6, 4, "BarCode"}, {2, 0, "ItemKey"}};
    Mark("A00001", 3);
    Mark("A00003", 1);
    Mark("A00004", 2);
    Mark("A00002", 0);
    ChoosePrinter(kPdfQueue);

    for (const auto& r : runs) {
        LabelDefinition& def = shared().CurrentLabelDef;
        def = LabelDefinition{};
        def.PageRows = def.PageCols = 2;
        def.PageAutoPrint = true;
        def.Cells[0] = Cell(r.field, 1);
        def.Bar.BarType = r.barType;
        def.Bar.CheckDigit = r.barType != 6;
        def.Bar.UserResoX = def.Bar.UserResoY = 0;
        windows.pages.clear();
        cmdPrintItmes_Click(*card);
        ASSERT_EQ(windows.pages.size(), 1u);

        std::vector<std::string> expected;
        for (const auto& row :
             SqlRows(items(), std::string("SELECT ") + r.column +
                                  ", Copies FROM tItems WHERE PrintLabel <> 0 ORDER BY ItemKey"))
            for (int c = 0; c < std::stoi(row[1]); ++c) expected.push_back(row[0]);

        const std::set<fs::path> before = PdfFiles();
        browser::PageWindow w;
        ASSERT_NO_FATAL_FAILURE(PrintInWindow(w, windows.pages[0]));
        size_t pages = 0;
        const std::vector<std::string> decoded = WaitForPrintedLabels(before, expected, &pages);
        EXPECT_EQ(decoded, expected);
        EXPECT_EQ(pages, (expected.size() + 3) / 4);
    }
}
