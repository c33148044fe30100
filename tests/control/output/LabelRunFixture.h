// A label run over the demo company as the card makes it: the items imported
// into a data folder of the test's own, a few of them marked for printing,
// the real card with the HTML label page chosen, the page window replaced by
// a recording double, and the page then opened in a real Qt WebEngine.
#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdlib>
#include <memory>

#include "control/card/LabelPageCommands.h"
#include "control/card/MainCard.h"
#include "control/import/ImportItemsFromSBO.h"
#include "control/import/ReadSBODocuments.h"
#include "platform/ado/Connection.h"
#include "platform/browser/PageWindow.h"
#include "tests/support/PageEngine.h"
#include "tests/control/import/ItemImportFixture.h"
#include "tests/support/RecordingPageWindow.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/WebEngineApp.h"

namespace orvi::test {

class LabelRunTest : public ItemImportTest {
protected:
    LabelRunTest() {
        if (const char* t = std::getenv("TMPDIR")) oldTmp_ = t;
        setenv("TMPDIR", (folder_.path() / "tmp").c_str(), 1);
        std::filesystem::create_directory(folder_.path() / "tmp");
        RecordingProgress progress;
        ItemImportOptions o;
        o.priceList = 1;
        ImportItemsFromSBO(o, demoConn(), tempDoc(), progress);
        SqlExec(items(), "UPDATE tItems SET PrintLabel = 0");
        windows.Register(shared().Classes);
        card = std::make_unique<MainCard>();
        card->Controls().control("txtDBPath").setText(folder());
        card->Controls().control("OptOLE", 3).setProperty("Value", Variant(true));
    }
    ~LabelRunTest() override {
        card.reset();
        oldTmp_.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", oldTmp_.c_str(), 1);
    }

    // Marks the item for printing with the copies.
    void Mark(const std::string& itemKey, int copies) {
        SqlExec(items(), "UPDATE tItems SET PrintLabel = -1, Copies = " + std::to_string(copies) +
                             " WHERE ItemKey = '" + itemKey + "'");
    }

    static LabelCell Cell(int16_t field, uint8_t viewType) {
        LabelCell c;
        c.UseCell = true;
        c.FldID = field;
        c.ViewType = viewType;
        return c;
    }

    // Reads the demo company's delivery notes of its three months into the
    // temporary document database, as the document preparation reads them;
    // with fastWay every document read is included.
    void ReadDeliveryNotes(bool fastWay) {
        jet::Database temp = jet::Database::Open(tempDoc());
        ado::Connection company;
        company.open(demoConn(), 60);
        DocReadArgs a;
        a.DocKind = 3;  // delivery notes
        a.FromDate = dateSerial(2026, 10, 1);
        a.ToDate = dateSerial(2026, 12, 31);
        a.SBOVer = 4;
        a.AddressFrom = 3;
        a.FastWay = fastWay;
        RecordingProgress progress;
        ReadSBODocuments(temp, company, a, {}, progress, progress.Answers({}));
    }

    // Makes the card print on the printer alone: the card's printer box
    // ticked and its list holding just that printer, chosen.
    void ChoosePrinter(const char* printer) {
        const forms::Form f = card->Controls();
        f.control("chkDefPrinter").setProperty("Value", Variant(int16_t{1}));
        f.control("cmbPrinter").clear();
        f.control("cmbPrinter").addItem(printer);
        f.control("cmbPrinter").setProperty("ListIndex", Variant(int16_t{0}));
    }

    // Opens a page that prints itself in the window and waits up to a minute
    // for its print to end, which must succeed (call it within
    // ASSERT_NO_FATAL_FAILURE).
    static void PrintInWindow(browser::PageWindow& w, const std::string& page) {
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy done(&w, &browser::PageWindow::PrintDone);
        w.Navigate(page);
        ASSERT_TRUE(WaitFor([&] { return done.count() > 0; }, 60000));
        ASSERT_TRUE(done.at(0).at(0).toBool()) << done.at(0).at(1).toString().toStdString();
    }

    // Opens the page in a real engine and waits until it and its images have loaded.
    std::unique_ptr<browser::PageWindow> Open(const std::string& page) {
        auto w = std::make_unique<browser::PageWindow>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy loaded(w->View(), &QWebEngineView::loadFinished);
        w->Navigate(page);
        EXPECT_TRUE(WaitFor([&] { return loaded.count() > 0; }));
        EXPECT_TRUE(loaded.count() > 0 && loaded.at(0).at(0).toBool());
        EXPECT_TRUE(WaitFor([&] {
            return Js(*w,
                      "document.readyState == 'complete' && Array.from(document.images).every(i => "
                      "i.complete)")
                .toBool();
        }));
        return w;
    }

    // The value of a script run in the page.
    static QVariant Js(browser::PageWindow& w, const QString& script) { return RunScript(w, script); }

    RecordingPageWindows windows;
    std::unique_ptr<MainCard> card;

private:
    std::string oldTmp_;
};

}  // namespace orvi::test
