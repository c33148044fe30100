/*
 * Shows information pages in a page window, a wait page first, and reports any failure in a
 * message box instead of letting it escape.
 */
#include "control/output/InfoPageWindow.h"

#include <memory>

#include "control/data/OperationError.h"
#include "control/output/PageDisplay.h"
#include "control/output/TempFolder.h"
#include "platform/forms/CurrentUi.h"

namespace orvi {

void ShowPageFailure(const std::exception& e, const std::string& fallbackTitle) {
    // An OperationError supplies its own box title; any other exception uses the caller's.
    const auto* typed = dynamic_cast<const OperationError*>(&e);
    CurrentUi().msgBox(e.what(), forms::MsgButtons::OK, forms::MsgIcon::Critical,
                       typed ? typed->Title() : fallbackTitle);
}

void ShowPageAfterWait(const std::function<void(const std::filesystem::path&)>& writeWait,
                       const char* pageName, const std::function<bool(const std::filesystem::path&)>& collect,
                       const std::string& failureTitle) {
    try {
        const std::filesystem::path folder = UserTempFolder();
        const std::filesystem::path wait = folder / kInfoWaitPage;
        const std::filesystem::path page = folder / pageName;
        writeWait(wait);
        // The window opens on the wait page before collect runs, so it stays visible while the
        // page is gathered; a false result returns with the window still showing it.
        const std::unique_ptr<automation::Object> window = OpenPageWindow(wait);
        if (!collect(page)) return;
        NavigatePage(*window, page);
    } catch (const std::exception& e) {
        ShowPageFailure(e, failureTitle);
    }
}

}  // namespace orvi
