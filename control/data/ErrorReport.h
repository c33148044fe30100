// The error box of the data-store procedures: the error's text, an OK
// button and the critical icon, through the user-interface services (the Qt
// dialogs, or the double a test installed).
#pragma once

#include <string>

namespace orvi {

void ReportError(const std::string& title, const std::string& text);

}  // namespace orvi
