// A pack label printed by a scan: the packing form over delivery notes the
// document import read from the demo company, printing after every good read
// through the card's own document labels (the HTML label page with the item's
// EAN-13, printing itself) to the PDF queue "OrvilabPDF" (scripts/services.sh).
// Every barcode read back from the printed pages (300 dpi) is the scanned
// line's, as the demo company holds it.

#include <QLineEdit>
#include <QPrinterInfo>
#include <QTest>
#include <algorithm>
#include <regex>
#include <set>

#include "control/card/DocCommands.h"
#include "control/dlog/frmDocPacking.h"
#include "control/import/ReadSBODocuments.h"
#include "platform/ado/Connection.h"
#include "tests/control/output/LabelRunFixture.h"
#include "tests/support/PdfQueue.h"

using namespace orvi;
using namespace orvi::test;
namespace fs = std::filesystem;

namespace {

// Every barcode zbarimg reads on the pages of a PDF, page by page.
std::vector<std::string> DecodePdf(const fs::path& pdf) {
    TempFolder pages;
    std::vector<std::string> decoded;
    for (const fs::path& image : PdfPageImages(pdf, pages))
        for (std::string& line : ZbarLines(image, {"-q"})) decoded.push_back(std::move(line));
    return decoded;
}

// Waits for a new PDF once the queue has no job left and gives what its
// pages decode to.
std::vector<std::string> WaitForPrintedPdf(const std::set<fs::path>& before) {
    std::vector<std::string> decoded;
    if (WaitForPdfQueue([&](const fs::path& file) {
            if (before.contains(file) || file.extension() != ".pdf") return false;
            decoded = DecodePdf(file);
            return true;
        }))
        return decoded;
    ADD_FAILURE() << "no PDF printed";
    return {};
}

}  // namespace

TEST_F(LabelRunTest, AScanPrintsThePackLabelOfItsLine) {
    if (QPrinterInfo::printerInfo(kPdfQueue).isNull()) GTEST_SKIP() << "no PDF queue (scripts/services.sh)";
    TempConfigHome config;
    ReadDeliveryNotes(false);

    // A line whose item is alone in its document and has an EAN-13 in the
    // demo company.
    int kind = 0, number = 0;
    std::string itemKey, ean;
    for (const auto& row :
         SqlRows(tempDoc(),
                 "SELECT WizFileID, HeadNumber, ItemKey FROM tTempDocLines WHERE Quantity >= 1 "
                 "GROUP BY WizFileID, HeadNumber, ItemKey HAVING count(*) = 1 "
                 "ORDER BY WizFileID, HeadNumber, ItemKey")) {
        const Rows codes =
            SqlRows(demoCompanyFile(), "SELECT CodeBars FROM OITM WHERE ItemCode = '" + row[2] + "'");
        if (codes.size() != 1 || !std::regex_match(codes[0][0], std::regex("[0-9]{13}"))) continue;
        if (SqlRows(items(), "SELECT ItemKey FROM tItems WHERE ItemKey = '" + row[2] + "'").empty()) continue;
        kind = std::stoi(row[0]);
        number = std::stoi(row[1]);
        itemKey = row[2];
        ean = codes[0][0];
        break;
    }
    ASSERT_FALSE(itemKey.empty()) << "no delivery line with an EAN-13 item";
    ASSERT_GT(SqlCount(tempDoc(), "SELECT RecID FROM tTempDocLines WHERE WizFileID = " +
                                      std::to_string(kind) + " AND HeadNumber = " + std::to_string(number)),
              1);  // other lines that must not print

    // The HTML label page: the item's barcode as EAN-13, printing itself on
    // the card's chosen printer.
    ChoosePrinter(kPdfQueue);
    LabelDefinition& def = shared().CurrentLabelDef;
    def = LabelDefinition{};
    def.PageRows = def.PageCols = 2;
    def.PageAutoPrint = true;
    def.Cells[0] = Cell(4, 1);  // BarCode as a barcode
    def.Bar.BarType = 6;        // EAN-13
    def.Bar.CheckDigit = false;
    def.Bar.UserResoX = def.Bar.UserResoY = 0;

    shared().DBPath = folder();
    shared().PackDocNumber = number;
    shared().PackKeyKind = 0;
    shared().SoundFiles = {};
    frmDocPacking form;
    form.WizFileID = kind;
    form.PrintByDoc = [this](int16_t index, int16_t copies) { PrintByDoc(*card, index, copies); };
    form.PlaySound = [](const std::string&) {};
    form.Show();
    form.form().control("chkPrintEveryGoodRead").setProperty("Value", Variant(int16_t{1}));
    auto* key = qobject_cast<QLineEdit*>(form.form().control("txtSearchKey").widget());
    ASSERT_NE(key, nullptr);
    qobject_cast<QLineEdit*>(form.form().control("txtQuantity").widget())->setText("1");
    windows.pages.clear();
    QTest::keyClicks(key, QString::fromStdString(itemKey));
    QTest::keyClick(key, Qt::Key_Return);
    ASSERT_EQ(windows.pages.size(), 1u) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);

    const std::set<fs::path> before = PdfFiles();
    browser::PageWindow w;
    ASSERT_NO_FATAL_FAILURE(PrintInWindow(w, windows.pages[0]));
    const std::vector<std::string> decoded = WaitForPrintedPdf(before);
    ASSERT_FALSE(decoded.empty());
    for (const std::string& d : decoded) EXPECT_EQ(d, "EAN-13:" + ean);
}
