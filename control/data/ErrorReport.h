// The one seam through which the data-store procedures show an error box
// (critical icon, OK button only). The user interface points it at its
// message box; until then, and in tests that set nothing, the box goes to
// the standard error stream.
#pragma once

#include <functional>
#include <string>

namespace orvi {

using ErrorReporterFn = std::function<void(const std::string& title, const std::string& text)>;

void ReportError(const std::string& title, const std::string& text);
// Installs the reporter and returns the one it replaces.
ErrorReporterFn SetErrorReporter(ErrorReporterFn reporter);

}  // namespace orvi
