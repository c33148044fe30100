/*
 * Shows the text in a critical, OK-only message box of the current user interface.
 */
#include "control/data/ErrorReport.h"

#include "platform/forms/CurrentUi.h"

namespace orvi {

void ReportError(const std::string& title, const std::string& text) {
    CurrentUi().msgBox(text, forms::MsgButtons::OK, forms::MsgIcon::Critical, title);
}

}  // namespace orvi
