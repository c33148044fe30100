// The page window in a real Qt WebEngine: created by its program identifier,
// its four properties, Navigate to awkward local names and again, window.print()
// of a page, and a print with no printer to go to.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
#include <QWebEngineView>
#include <fstream>

#include "platform/browser/PageWindow.h"
#include "platform/forms/CurrentUi.h"
#include "platform/forms/ScriptedUi.h"
#include "platform/printers/Printers.h"
#include "tests/platform/jet/TempFolder.h"
#include "tests/platform/settings_temp_home.h"
#include "tests/support/WebEngineApp.h"

using namespace orvi;
using test::WaitFor;
namespace fs = std::filesystem;

namespace {

// Creates any missing folders, then writes a page whose title is what the tests wait for. The
// utf-8 declaration covers the body as well as the title.
void WritePage(const fs::path& path, const std::string& title, const std::string& body = "") {
    fs::create_directories(path.parent_path());
    std::ofstream(path)
        << "<HTML><HEAD><TITLE>" << title
        << "</TITLE><meta http-equiv='Content-Type' content='text/html; charset=utf-8'></HEAD>" << body
        << "</HTML>";
}

}  // namespace

TEST(PageWindowTest, CreatedByItsIdentifierItShowsAndOutlivesItsObject) {
    automation::Registry registry;
    browser::RegisterPageWindow(registry);
    test::TempFolder dir;
    // The folder names hold a space, Hebrew letters and a '#', which in a URL would begin a
    // fragment.
    const fs::path first = dir.path() / "a b" / "שלום #1" / "orvlab1.htm";
    const fs::path second = dir.path() / "orvlab2.htm";
    WritePage(first, "first");
    WritePage(second, "second");

    // A QPointer turns null once the window is deleted, so it shows whether the window outlived
    // the object.
    QPointer<browser::PageWindow> window;
    {
        auto object = registry.create("internetexplorer.application");
        // The object created by its identifier exposes its window, which must be a PageWindow.
        window = qobject_cast<browser::PageWindow*>(object->window());
        ASSERT_TRUE(window);
        object->put("FullScreen", Variant(false));
        object->put("MenuBar", Variant(true));
        object->put("AddressBar", Variant(false));
        object->put("Visible", Variant(true));
        const Variant path(first.string());
        object->call("Navigate", std::span<const Variant>(&path, 1));
        // Navigate loads the page asynchronously, so the test waits until the view's title is the
        // page's title.
        EXPECT_TRUE(WaitFor([&] { return window->View()->title() == "first"; }));
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isFullScreen());
        EXPECT_FALSE(window->menuBar()->isHidden());
        // AddressBar set to false hides the window's tool bar, and reading the property gives
        // false back.
        EXPECT_TRUE(window->findChild<QToolBar*>()->isHidden());
        EXPECT_EQ(object->get("AddressBar"), Variant(false));
        // Navigate with no argument, and a property the object does not have, both raise VbError.
        EXPECT_THROW(object->call("Navigate", {}), VbError);
        EXPECT_THROW(object->put("Toolbar", Variant(true)), VbError);

        const Variant again(second.string());
        object->call("Navigate", std::span<const Variant>(&again, 1));
        EXPECT_TRUE(WaitFor([&] { return window->View()->title() == "second"; }));
    }
    ASSERT_TRUE(window);  // the window lives on after the command's object
    EXPECT_TRUE(window->isVisible());
    // Closing the window deletes it, which turns the QPointer null.
    window->close();
    EXPECT_TRUE(WaitFor([&] { return window.isNull(); }));
}

TEST(PageWindowTest, APrintWithNoPrinterSaysWhyAtOnce) {
    test::TempConfigHome config;
    test::TempFolder home;
    // HOME is saved so it can be set back after both cases.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.path().c_str(), 1);
    // CUPS_SERVER points at a socket in the empty temporary home, so no print server answers.
    setenv("CUPS_SERVER", (home.path() / "no-cups.sock").c_str(), 1);
    forms::ScriptedUi ui([](const std::string&) {});
    ScopedUi useUi(ui);

    test::TempFolder dir;
    WritePage(dir.path() / "auto.htm", "auto", "<BODY onload='window.print()'>x</BODY>");
    // No printer chosen and none by default; then a chosen printer with the
    // print server down.
    for (const std::string chosen : {"", "OrvilabPDF"}) {
        // The first case chooses no printer. The second chooses the queue, which cannot be reached
        // with the server down.
        if (!chosen.empty()) SetPageSetupPrinter(chosen);
        browser::PageWindow window;
        QSignalSpy requested(&window, &browser::PageWindow::PrintRequested);
        QSignalSpy done(&window, &browser::PageWindow::PrintDone);
        // The window lives on the stack, so it must not delete itself on close.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.Navigate((dir.path() / "auto.htm").string());
        // The page's onload calls window.print(), which the window reports as PrintRequested.
        EXPECT_TRUE(WaitFor([&] { return requested.count() == 1; }, 30000));
        QElapsedTimer clock;
        clock.start();
        // Counted from the request, PrintDone must come within ten seconds, with false as its
        // result.
        EXPECT_TRUE(WaitFor([&] { return done.count() == 1; }, 30000));
        EXPECT_LT(clock.elapsed(), 10000);
        ASSERT_EQ(done.count(), 1);
        EXPECT_FALSE(done.at(0).at(0).toBool());
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages().back().icon, forms::MsgIcon::Critical);
        // The critical message says No printer, or names the chosen queue in quotes.
        EXPECT_NE(ui.messages().back().text.find(chosen.empty() ? "No printer" : "\"OrvilabPDF\""),
                  std::string::npos)
            << ui.messages().back().text;
    }

    unsetenv("CUPS_SERVER");
    setenv("HOME", oldHome.c_str(), 1);
}

TEST(PageWindowTest, TheHebrewFontsTheLabelPageNamesAreFound) {
    test::TempFolder dir;
    WritePage(dir.path() / "fonts.htm", "fonts");
    browser::PageWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.Navigate((dir.path() / "fonts.htm").string());
    ASSERT_TRUE(WaitFor([&] { return window.View()->title() == "fonts"; }));
    QVariant widths;
    bool done = false;
    // Measures the width of a Hebrew text at 40 px in David, in Miriam, and in a family that does
    // not exist and so falls back.
    window.View()->page()->runJavaScript(
        "(() => { const c = document.createElement('canvas').getContext('2d');"
        " const w = f => { c.font = '40px ' + f; return c.measureText('שלום עולם').width; };"
        " return [w('David'), w('Miriam'), w('NoSuchFontAtAll')]; })()",
        [&](const QVariant& v) {
            widths = v;
            done = true;
        });
    ASSERT_TRUE(WaitFor([&] { return done; }));
    const QVariantList w = widths.toList();
    ASSERT_EQ(w.size(), 3);
    // A family that is found draws with its own widths, not the fallback's.
    EXPECT_NE(w[0].toDouble(), w[2].toDouble()) << "David";
    EXPECT_NE(w[1].toDouble(), w[2].toDouble()) << "Miriam";
}
