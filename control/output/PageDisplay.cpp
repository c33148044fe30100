/*
 * Opens page windows through the "InternetExplorer.Application" class created from
 * shared().Classes. ShowPage sets up the window before navigating. OpenPageWindow navigates first
 * and hands the window back, so NavigatePage can send it on later.
 */
#include "control/output/PageDisplay.h"

#include <memory>

#include "control/data/Shared.h"

namespace orvi {

namespace {

// A normal visible page window with its menu and without its address bar.
void ShowAsNormalWindow(automation::Object& window) {
    // FullScreen is turned off first, then the menu and address bar are set, and the window is
    // made visible last.
    window.put("FullScreen", Variant(false));
    window.put("MenuBar", Variant(true));
    window.put("AddressBar", Variant(false));
    window.put("Visible", Variant(true));
}

}  // namespace

void ShowPage(const std::filesystem::path& page) {
    std::unique_ptr<automation::Object> window = shared().Classes.create("InternetExplorer.Application");
    ShowAsNormalWindow(*window);
    NavigatePage(*window, page);
}

std::unique_ptr<automation::Object> OpenPageWindow(const std::filesystem::path& page) {
    std::unique_ptr<automation::Object> window = shared().Classes.create("InternetExplorer.Application");
    NavigatePage(*window, page);
    ShowAsNormalWindow(*window);
    return window;
}

void NavigatePage(automation::Object& window, const std::filesystem::path& page) {
    // Navigate is called with one argument, the path as a string.
    const Variant target(page.string());
    window.call("Navigate", std::span<const Variant>(&target, 1));
}

}  // namespace orvi
