// Item labels of the demo company through the card, the page read back in a
// real Qt WebEngine: quirks mode and UTF-8, the grid, the labels each record
// gives, the images in label order at their bitmaps' own width, Hebrew as
// stored and right to left, and a print request only when asked for.
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>

#include "control/output/BarcodeBitmaps.h"
#include "tests/barcode/Decode.h"
#include "tests/control/output/LabelRunFixture.h"
#include "tests/support/TempEnvFolder.h"

using namespace orvi;
using namespace orvi::test;
namespace fs = std::filesystem;

namespace {

// Converts a JavaScript array result, delivered as a QVariant, into a string list for direct
// comparison.
QStringList Strings(const QVariant& v) {
    return v.toStringList();
}

}  // namespace

// Items are marked with 3, 0, 1 and 2 copies, which gives 6 labels. On a 2 by 2 grid that is 2
// sheets.
TEST_F(LabelRunTest, ItemLabelsInTheEngine) {
    Mark("A00001", 3);
    Mark("A00002", 0);
    Mark("A00003", 1);
    Mark("A00004", 2);
    LabelDefinition& def = shared().CurrentLabelDef;
    def = LabelDefinition{};
    def.PageRows = 2;
    def.PageCols = 2;
    def.Cells[0] = Cell(1, 0);  // item name, text
    def.Cells[1] = Cell(4, 1);  // barcode, image
    def.Cells[1].Direction = 0;
    def.Bar.BarType = 6;
    def.Bar.CheckDigit = false;
    def.Bar.UserResoX = def.Bar.UserResoY = 0;

    // The run must open exactly one page window. If it does not, the first message box text is
    // printed to explain why.
    cmdPrintItmes_Click(*card);
    ASSERT_EQ(windows.pages.size(), 1u) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(card->Controls().control("ChkFldSend", 4).property("Value").toInteger(), 1);  // stays ticked

    // What the labels must show, from the items database itself.
    const Rows marked = SqlRows(
        items(), "SELECT ItemName, BarCode, Copies FROM tItems WHERE PrintLabel <> 0 ORDER BY ItemKey");
    QStringList names, barcodes, images;
    int labels = 0;
    for (size_t r = 0; r < marked.size(); ++r)
        for (int c = 0; c < std::stoi(marked[r][2]); ++c, ++labels) {
            names << QString::fromStdString(marked[r][0]);
            barcodes << QString::fromStdString(marked[r][1]);
            images << QString::fromStdString(BarcodeBmpName(4, static_cast<int32_t>(r + 1)));
        }
    ASSERT_EQ(labels, 6);

    auto w = Open(windows.pages[0]);
    // The page must load in quirks mode and be read as UTF-8, or the Hebrew and the table layout
    // would differ.
    EXPECT_EQ(Js(*w, "document.compatMode").toString(), "BackCompat");
    EXPECT_EQ(Js(*w, "document.characterSet").toString(), "UTF-8");
    const int sheets = Js(*w, "document.querySelectorAll(\"table[height='100%']\").length").toInt();
    EXPECT_EQ(sheets, 2);
    // Every grid position is a Lab table, whether filled or empty: 2 sheets × 4 = 8.
    EXPECT_EQ(Js(*w, "document.querySelectorAll('table.Lab').length").toInt(), sheets * 2 * 2);
    EXPECT_EQ(Strings(Js(*w, "Array.from(document.querySelectorAll('td.L0')).map(t => t.textContent)")),
              names);
    EXPECT_EQ(Strings(Js(*w, "Array.from(document.images).map(i => i.getAttribute('src'))")), images);
    // The item name cell runs right to left. The barcode cell, whose Direction is 0, runs left to
    // right.
    EXPECT_EQ(Js(*w, "getComputedStyle(document.querySelector('td.L0')).direction").toString(), "rtl");
    EXPECT_EQ(Js(*w, "getComputedStyle(document.querySelector('td.L1')).direction").toString(), "ltr");

    // Every image is its bitmap, shown at the bitmap's own width, and decodes to the item's barcode.
    const QVariantList widths =
        Js(*w, "Array.from(document.images).map(i => [i.naturalWidth, i.width])").toList();
    ASSERT_EQ(widths.size(), images.size());
    const fs::path folder = fs::path(windows.pages[0]).parent_path();
    for (int i = 0; i < images.size(); ++i) {
        const Gray g = ReadBmp1(folder / images[i].toStdString());
        EXPECT_EQ(widths[i].toList()[0].toInt(), g.width) << i;
        EXPECT_EQ(widths[i].toList()[1].toInt(), g.width) << i;
        EXPECT_EQ(DecodeZbar(WithQuietZone(g, 20)), std::vector<std::string>{barcodes[i].toStdString()});
    }
}

// CUPS_SERVER points at a socket that does not exist, so any print fails. The queued OK answers
// the box that the failure raises.
TEST_F(LabelRunTest, APrintRequestOnlyWhenThePagePrintsItself) {
    TempConfigHome config;
    TempEnvFolder home("HOME");
    setenv("CUPS_SERVER", (home.dir.path() / "no-cups.sock").c_str(), 1);
    Mark("A00001", 1);
    shared().CurrentLabelDef = LabelDefinition{};
    shared().CurrentLabelDef.Cells[0] = Cell(1, 0);
    ui_.queueAnswer(forms::MsgAnswer::OK);  // the failed print's box
    for (bool autoPrint : {false, true}) {
        shared().CurrentLabelDef.PageAutoPrint = autoPrint;
        windows.pages.clear();
        cmdPrintItmes_Click(*card);
        ASSERT_EQ(windows.pages.size(), 1u);
        browser::PageWindow w;
        // The window lives on the stack, so closing it must not delete it.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy requested(&w, &browser::PageWindow::PrintRequested);
        QSignalSpy done(&w, &browser::PageWindow::PrintDone);
        w.Navigate(windows.pages[0]);
        QSignalSpy loaded(w.View(), &QWebEngineView::loadFinished);
        EXPECT_TRUE(WaitFor([&] { return loaded.count() > 0; }));
        // With auto-print the wait allows up to 20 seconds for the print to finish. Without it, a
        // short 1.5-second wait gives a stray print the chance to show up.
        WaitFor([&] { return done.count() > 0; }, autoPrint ? 20000 : 1500);
        EXPECT_EQ(requested.count(), autoPrint ? 1 : 0);
        // With no printer to go to, the print says why.
        EXPECT_EQ(done.count(), autoPrint ? 1 : 0);
    }
    // The variable is removed so later tests reach the normal print server.
    unsetenv("CUPS_SERVER");
}

// Fields 0, 1 and 6 are ticked, and the expected cells come from the database with the price
// formatted to two decimals.
TEST_F(LabelRunTest, CheckListInTheEngine) {
    Mark("A00001", 3);
    Mark("A00002", 0);
    Mark("A00003", 1);
    const forms::Form f = card->Controls();
    for (int field : {0, 1, 6}) f.control("ChkFldSend", field).setProperty("Value", Variant(int16_t{1}));
    const Rows expected = SqlRows(items(),
                                  "SELECT ItemKey, ItemName, printf('%.2f', Price), Copies FROM tItems WHERE "
                                  "PrintLabel <> 0 ORDER BY ItemKey");

    // Language 0 is Hebrew, written right to left and aligned right. Language 1 is English,
    // written left to right and aligned left.
    for (int language : {0, 1}) {
        shared().LangIndex = static_cast<int16_t>(language);
        shared().HtmlDirWord = language == 0 ? "rtl" : "ltr";
        shared().HtmlAlignWord = language == 0 ? "right" : "left";
        windows.pages.clear();
        cmdPreview_Click(*card, 1);
        ASSERT_EQ(windows.pages.size(), 1u);
        auto w = Open(windows.pages[0]);
        const QVariantList rows = Js(*w,
                                     "Array.from(document.querySelectorAll('tr')).map(r => "
                                     "Array.from(r.cells).map(c => c.textContent))")
                                      .toList();
        // The list has a header row followed by one row per marked record.
        ASSERT_EQ(rows.size(), static_cast<int>(expected.size()) + 1);
        // The header shows the card's captions for the ticked fields, then the copies caption in
        // the current language.
        EXPECT_EQ(rows[0].toStringList(),
                  (QStringList{QString::fromStdString(f.control("LblFldDesc", 0).caption()),
                               QString::fromStdString(f.control("LblFldDesc", 1).caption()),
                               QString::fromStdString(f.control("LblFldDesc", 6).caption()),
                               language == 0 ? QString("עותקים") : QString("Copies")}));
        for (size_t r = 0; r < expected.size(); ++r) {
            QStringList want;
            for (const std::string& v : expected[r]) want << QString::fromStdString(v);
            EXPECT_EQ(rows[static_cast<int>(r) + 1].toStringList(), want);
        }
        EXPECT_EQ(Js(*w, "getComputedStyle(document.querySelector('table')).direction").toString(),
                  language == 0 ? "rtl" : "ltr");
        EXPECT_EQ(Js(*w, "getComputedStyle(document.querySelectorAll('td')[5]).textAlign").toString(),
                  language == 0 ? "right" : "left");

        // The engine's own print of the list: one page for three rows.
        const QString pdf = QString::fromStdString((folder_.path() / "list.pdf").string());
        QSignalSpy printed(w->View(), &QWebEngineView::pdfPrintingFinished);
        w->View()->printToPdf(pdf);
        ASSERT_TRUE(WaitFor([&] { return printed.count() > 0; }));
        QProcess info;
        info.start("pdfinfo", {pdf});
        info.waitForFinished();
        EXPECT_NE(info.readAllStandardOutput().indexOf(QByteArray("Pages:           1\n")), -1);
    }
    // The language is reset so later tests start in Hebrew.
    shared().LangIndex = 0;
}
