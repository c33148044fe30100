// From the label designer to printed labels: a design made on the designer's
// controls, stored by the card's save command and loaded back, prints the
// marked items as the HTML label page; in a real engine the cells show the
// design (Hebrew read in logical order), and the page printed to the PDF
// queue "OrvilabPDF" gives back every item's EAN-13.

#include <QAbstractButton>
#include <QPrinterInfo>
#include <algorithm>
#include <set>

#include "control/card/LabDesignCommand.h"
#include "control/data/LangText.h"
#include "control/output/LabelDefStore.h"
#include "control/output/frmLabDefM.h"
#include "tests/control/output/LabelRunFixture.h"
#include "tests/platform/settings_temp_home.h"
#include "tests/support/PdfQueue.h"
#include "tests/support/TempEnvFolder.h"

using namespace orvi;
using namespace orvi::test;
namespace fs = std::filesystem;

namespace {

// The first new PDF of the label page once the queue has no job left;
// empty when none came.
fs::path WaitForPdf(const std::set<fs::path>& before) {
    fs::path pdf;
    WaitForPdfQueue([&](const fs::path& file) {
        if (before.contains(file) || !file.filename().string().starts_with("Item_labels")) return false;
        pdf = file;
        return true;
    });
    return pdf;
}

}  // namespace

TEST_F(LabelRunTest, DesignedLabelsPrintAsDesigned) {
    if (QPrinterInfo::printerInfo(kPdfQueue).isNull()) GTEST_SKIP() << "no PDF queue (scripts/services.sh)";
    TempConfigHome config;
    TempEnvFolder home("HOME");

    // Two items with Hebrew names and EAN-13 codes.
    const Rows chosen = SqlRows(items(),
                                "SELECT ItemKey, ItemName, BarCode, printf('%.2f', Price) FROM tItems WHERE "
                                "length(BarCode) = 13 AND ItemName GLOB '*[א-ת]*' ORDER BY ItemKey LIMIT 2");
    ASSERT_EQ(chosen.size(), 2u);
    for (const auto& row : chosen) Mark(row[0], 1);

    // The design, made on the designer.
    ui_.onShowForm([](QWidget& w, bool) {
        auto& f = static_cast<frmLabDefM&>(w);
        const auto c = [&](const char* name, int index = -1) {
            return index < 0 ? f.form().control(name) : f.form().control(name, index);
        };
        const auto pick = [&](const char* name, int index, int16_t listIndex) {
            c(name, index).setProperty("ListIndex", Variant(listIndex));
        };
        for (int i = 0; i < 7; ++i) c("chkXCell", i).setProperty("Value", Variant(int16_t{0}));
        // Row 0: the item's name, bold, right to left.
        c("chkXCell", 0).setProperty("Value", Variant(int16_t{1}));
        pick("cmbXFld", 0, 1);
        pick("cmbVType", 0, 0);
        pick("CmbWeight", 0, 1);
        pick("CmbDirection", 0, 1);
        pick("CmbAlign", 0, 0);
        // Row 1: the price; row 2: the barcode as EAN-13.
        c("chkXCell", 1).setProperty("Value", Variant(int16_t{1}));
        pick("cmbXFld", 1, 6);
        pick("cmbVType", 1, 0);
        c("chkXCell", 2).setProperty("Value", Variant(int16_t{1}));
        pick("cmbXFld", 2, 4);
        pick("cmbVType", 2, 1);
        pick("cmbXBarType", -1, 6);
        c("chkCDigit").setProperty("Value", Variant(int16_t{0}));
        c("txtUserResoX").setText("0");
        c("txtUserResoY").setText("0");
        c("txtRows").setText("2");
        c("txtCols").setText("2");
        c("chkOpenPrintDlg").setProperty("Value", Variant(int16_t{1}));
        f.cmdClose_Click();
    });
    cmdLabDesign_Click(*card);

    // Stored by the card's save command and loaded back.
    const forms::Form f = card->Controls();
    qobject_cast<QAbstractButton*>(f.control("cmdSaveDef1").widget())->click();
    shared().CurrentLabelDef = LabelDefinition{};
    GetSetRegLabDef(RegMode::Load);
    const LabelDefinition& def = shared().CurrentLabelDef;
    EXPECT_EQ(def.Cells[0].FldID, 1);
    EXPECT_EQ(def.Cells[0].Direction, 1);
    EXPECT_EQ(def.Cells[2].ViewType, 1);
    EXPECT_EQ(def.Bar.BarType, 6);
    EXPECT_TRUE(def.PageAutoPrint);

    ChoosePrinter(kPdfQueue);
    cmdPrintItmes_Click(*card);
    ASSERT_EQ(windows.pages.size(), 1u) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);

    const std::set<fs::path> before = PdfFiles();
    browser::PageWindow w;
    ASSERT_NO_FATAL_FAILURE(PrintInWindow(w, windows.pages[0]));

    // The cells as the engine lays them out.
    const QStringList names =
        Js(w, "Array.from(document.querySelectorAll('td.L0')).map(t => t.textContent)").toStringList();
    ASSERT_EQ(names.size(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(names[i].toStdString(), chosen[size_t(i)][1]);
    EXPECT_EQ(Js(w, "getComputedStyle(document.querySelector('td.L0')).direction").toString(), "rtl");
    EXPECT_GE(Js(w, "Number(getComputedStyle(document.querySelector('td.L0')).fontWeight)").toInt(), 600);
    EXPECT_EQ(Js(w, "getComputedStyle(document.querySelector('td.L0')).textAlign").toString(), "right");
    const QStringList prices =
        Js(w, "Array.from(document.querySelectorAll('td.L1')).map(t => t.textContent)").toStringList();
    ASSERT_EQ(prices.size(), 2);
    EXPECT_TRUE(prices[0].startsWith(QString::fromStdString(chosen[0][3]) + " ")) << prices[0].toStdString();
    EXPECT_EQ(Js(w, "document.querySelectorAll('td.L2 img').length").toInt(), 2);

    // The printed page gives back both codes.
    const fs::path pdf = WaitForPdf(before);
    ASSERT_FALSE(pdf.empty()) << "no PDF from the queue";
    TempFolder pages;
    std::vector<std::string> decoded;
    for (const fs::path& image : PdfPageImages(pdf, pages))
        for (std::string& line : ZbarLines(image, {"-q", "--raw"})) decoded.push_back(std::move(line));
    std::sort(decoded.begin(), decoded.end());
    std::vector<std::string> expected{chosen[0][2], chosen[1][2]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(decoded, expected) << pdf;
}
